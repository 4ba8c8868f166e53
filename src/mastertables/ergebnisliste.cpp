#include "ergebnisliste.h"

#include "eingabe.h"

#include <QLocale>

namespace kerfa::mastertables {

QString feldwertformatieren(const QVariant &value, db::JetType type)
{
    const QString text = feldtext(value);
    static const QLocale german(QLocale::German, QLocale::Germany);
    switch (type) {
    case db::JetType::Single:
        return german.toString(double(zahllesen(text)), 'f', 2);
    case db::JetType::Currency:
        return german.toString(double(zahllesen(text)), 'f', 2) + QStringLiteral(" €");
    case db::JetType::DateTime:
        return datumText(value);
    default:
        return text;
    }
}

Ergebnisliste ergebnislisteAusRecordset(const db::Recordset &rs)
{
    Ergebnisliste liste;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        const db::JetType t = rs.fieldType(c);
        liste.spalten.append({rs.fieldName(c), rs.fieldName(c), db::isNumeric(t) ? 1 : 0});
    }
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList zeile;
        for (int c = 0; c < rs.fieldCount(); ++c)
            zeile << feldwertformatieren(rs.valueAt(r, c), rs.fieldType(c));
        liste.zeilen.append(zeile);
    }
    return liste;
}

} // namespace kerfa::mastertables
