/*
 * Builds, checks and rebuilds the herd grid's SELECT statements over Tierdaten. A fixed table
 * pairs each display-filter caption with its WHERE condition, and index 0 has an empty condition.
 * parseGridQuery splits a stored text into a GridQuery: its fields, its filter index, and its
 * order field and direction. It accepts only known fields and only the conditions of this table.
 * GridQuery then writes the parts back either as the plain text that is stored and shown (text) or
 * as the statement that is run, with quoted identifiers and German collation (sql).
 */
#include "gridquery.h"

#include "core/db/database.h"

#include <QRegularExpression>

namespace kerfa::mainwindow {

namespace {

struct Filter
{
    const char *caption;
    const char *condition;
};

// Indices are the filter numbers kept in the settings and in GridQuery::filter; each condition
// starts with a blank so it can follow "from Tierdaten" directly.
const Filter kFilters[] = {
    {"Alle Tiere", ""},
    {"Selektierte Tiere", " where Selektiert = 'X'"},
    {"Nur Kühe (ohne Abgangsdatum)", " where Geschlecht = 'W' and AnzLakt > 0 and Abgangsdatum IS NULL"},
    {"Nur weibliche Tiere", " where Geschlecht = 'W'"},
    {"Nur männliche Tiere", " where Geschlecht = 'M'"},
    {"Tiere ohne Abgangsdatum", " where Abgangsdatum IS NULL"},
    {"Tiere mit Abgangsdatum", " where Abgangsdatum IS NOT NULL"},
    {"Tiere ohne Abgangsdatum (weiblich)", " where Abgangsdatum IS NULL and Geschlecht = 'W'"},
    {"Tiere ohne Abgangsdatum (männlich)", " where Abgangsdatum IS NULL and Geschlecht = 'M'"},
    {"Tiere mit Abgangsdatum (weiblich)", " where Abgangsdatum IS NOT NULL and Geschlecht = 'W'"},
    {"Tiere mit Abgangsdatum (männlich)", " where Abgangsdatum IS NOT NULL and Geschlecht = 'M'"},
};

// Collapses runs of whitespace and trims, so a stored " where  Geschlecht = 'W'" and the table's "
// where Geschlecht = 'W'" compare equal.
QString simplified(const QString &s)
{
    return s.simplified();
}

} // namespace

int displayFilterCount()
{
    return int(std::size(kFilters));
}

QString displayFilterCaption(int index)
{
    if (index < 0 || index >= displayFilterCount())
        return {};
    return QString::fromUtf8(kFilters[index].caption);
}

QString displayFilterCondition(int index)
{
    if (index < 0 || index >= displayFilterCount())
        return {};
    return QString::fromUtf8(kFilters[index].condition);
}

QString defaultRasterabfrage()
{
    return QStringLiteral(
        "select Lebensnr, Tiername, StallPlatz, Selektiert, AnzLakt, Geburtsdatum, Geschlecht, L_Rindern, "
        "L_Besamung, L_Traechtigkeit, L_Trocken, L_Kalbung, L_MLPMessung, N_Rindern, N_Besamung, N_Traechtigkeit, "
        "N_Trocken, N_Kalbung, Gruppe, Rasse, Linie, Tierbeurteilung, Betriebsnummer, LNrMutter, NameMutter, "
        "RasseMutter, LNrVater, NameVater, RasseVater, Zugangsdatum, Zugangsgewicht, Einkaufspreis, Herkunft, "
        "Abgangsdatum, Abgangsgewicht, Verkaufspreis, Abnehmer, Abgangsursache, Ersatzohrmarke, "
        "Milchverkaufssperre, Fleischverkaufssperre, Abgangsart_bei_Tod, Leistungsgruppe, ID from Tierdaten");
}

QString GridQuery::text() const
{
    QString q = QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" from Tierdaten")
                + displayFilterCondition(filter);
    if (!orderField.isEmpty()) {
        q += QStringLiteral(" order by ") + orderField;
        if (descending)
            q += QStringLiteral(" DESC");
    }
    return q;
}

QString GridQuery::sql() const
{
    QStringList quoted;
    // Each field is aliased to its own name, so the result columns carry the field names as
    // written in the stored text.
    for (const QString &f : fields)
        quoted.append(db::quoteIdentifier(f) + QStringLiteral(" AS ") + db::quoteIdentifier(f));
    QString q = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM Tierdaten")
                + displayFilterCondition(filter);
    if (!orderField.isEmpty()) {
        q += QStringLiteral(" ORDER BY ") + db::quoteIdentifier(orderField) + QStringLiteral(" COLLATE DE");
        if (descending)
            q += QStringLiteral(" DESC");
    }
    return q;
}

std::optional<GridQuery> parseGridQuery(const QString &text, const QStringList &knownFields)
{
    // Groups: 1 the field list, 2 the where clause with its leading blank, 3 the order field, 4
    // the direction. Example: "select Lebensnr, Tiername from Tierdaten where Geschlecht = 'W'
    // order by Tiername desc" gives fields Lebensnr and Tiername, filter 3, order field Tiername
    // and descending.
    static const QRegularExpression shape(
        QStringLiteral("^select\\s+(.+?)\\s+from\\s+Tierdaten(\\s+where\\s+.+?)?(?:\\s+order\\s+by\\s+(\\S+)(\\s+(?:desc|asc))?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;

    // Returns the field as written rather than the spelling in knownFields, so the text keeps its
    // own case; an empty result means unknown.
    auto known = [&](const QString &f) -> QString {
        for (const QString &k : knownFields)
            if (k.compare(f, Qt::CaseInsensitive) == 0)
                return f;
        return {};
    };

    GridQuery q;
    for (const QString &part : m.captured(1).split(u',')) {
        const QString f = part.trimmed();
        // An empty part such as in "A,,B", an unknown field, or a field named twice in any case
        // refuses the whole text.
        if (f.isEmpty() || known(f).isEmpty() || q.fields.contains(f, Qt::CaseInsensitive))
            return std::nullopt;
        q.fields.append(f);
    }
    const QString where = m.captured(2);
    if (!where.isEmpty()) {
        q.filter = -1;
        // Starts at 1 because condition 0 is empty; a where clause that matches none of the other
        // ten refuses the text.
        for (int i = 1; i < displayFilterCount(); ++i)
            if (simplified(where).compare(simplified(displayFilterCondition(i)), Qt::CaseInsensitive) == 0) {
                q.filter = i;
                break;
            }
        if (q.filter < 0)
            return std::nullopt;
    }
    const QString order = m.captured(3);
    if (!order.isEmpty()) {
        if (known(order).isEmpty())
            return std::nullopt;
        q.orderField = order;
        // "asc" or no direction at all gives ascending.
        q.descending = m.captured(4).trimmed().compare(QStringLiteral("desc"), Qt::CaseInsensitive) == 0;
    }
    return q;
}

} // namespace kerfa::mainwindow
