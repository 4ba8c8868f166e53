/*
 * Turns a database record set into an output result list, with one column per field and one row
 * per record.
 */
#include "ergebnisliste.h"

#include "eingabe.h"

#include "core/db/database.h"
#include "core/kxsubs.h"


namespace kerfa::mastertables {

QString listenzelle(const QVariant &value, db::JetType type)
{
    QString text = feldtext(value);
    // Only Single and Currency are reformatted; every other type, numeric ones included, keeps the
    // text feldtext gives.
    switch (type) {
    case db::JetType::Single:
        return feldwertformatieren(text, FeldtypSingle);
    case db::JetType::Currency:
        return feldwertformatieren(text, FeldtypCurrency);
    default:
        return text;
    }
}

output::Ergebnisliste ergebnislisteAusRecordset(const db::Recordset &rs)
{
    output::Ergebnisliste liste;
    // All columns are added before any row, so each row's cells line up in field order. An empty
    // record set still yields every column and no rows.
    for (int c = 0; c < rs.fieldCount(); ++c)
        liste.spalteHinzufuegen(rs.fieldName(c), rs.fieldName(c), db::isNumeric(rs.fieldType(c)) ? output::Rechts : output::Links);
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList zeile;
        for (int c = 0; c < rs.fieldCount(); ++c)
            zeile << listenzelle(rs.valueAt(r, c), rs.fieldType(c));
        liste.zeileHinzufuegen(zeile);
    }
    return liste;
}

} // namespace kerfa::mastertables
