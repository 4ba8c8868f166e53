/*
 * Reads Tierdaten once for the herd reports. bestandsherdeLesen selects every column and filters
 * and sorts as the Bestandsabfrage asks. For each row it keeps the formatted cells of the chosen
 * fields, plus the dates, sex, performance group and lactation count that the group tests need.
 * bestandsspaltenAnlegen lays out report columns from the same chosen indexes, so each row's cells
 * line up with them. tageBis gives the day count that both age texts use.
 */
#include "bestandtiere.h"

#include "core/kxsubs.h"

#include <array>

namespace kerfa::herdstats {

using db::JetType;

namespace {

const std::array<const char *, 4> kSortfelder{"Lebensnr", "Tiername", "StallPlatz", "Geburtsdatum"};

int spalte(const reports::Tabellenfelder &f, const char *name)
{
    const QString n = reports::feldname(f, QString::fromLatin1(name));
    // A field the table lacks gives -1; the readers below then return an empty date or text.
    return n.isEmpty() ? -1 : int(f.namen.indexOf(n));
}

} // namespace

Bestandsherde bestandsherdeLesen(db::Database &db, const Bestandsabfrage &abfrage)
{
    Bestandsherde h;
    h.felder = reports::tabellenfelder(db, QStringLiteral("Tierdaten"));
    // Chosen indexes follow the table's order, whatever order abfrage.felder has.
    for (int i = 0; i < h.felder.namen.size(); ++i)
        if (abfrage.felder.contains(h.felder.namen.at(i)))
            h.gewaehlt.push_back(i);

    const int geburt = spalte(h.felder, "Geburtsdatum");
    const int geschlecht = spalte(h.felder, "Geschlecht");
    const int leistungsgruppe = spalte(h.felder, "Leistungsgruppe");
    const int zugang = spalte(h.felder, "Zugangsdatum");
    const int abgang = spalte(h.felder, "Abgangsdatum");
    const int anzLakt = spalte(h.felder, "AnzLakt");
    const int lBesamung = spalte(h.felder, "L_Besamung");
    const int lTraechtigkeit = spalte(h.felder, "L_Traechtigkeit");
    const int lKalbung = spalte(h.felder, "L_Kalbung");
    const int lTrocken = spalte(h.felder, "L_Trocken");

    // All columns are selected, so the fixed fields are available even when the user did not
    // choose them.
    QStringList spalten;
    for (const QString &n : h.felder.namen)
        spalten << db::quoteIdentifier(n);
    QString sql = QStringLiteral("select %1 from Tierdaten").arg(spalten.join(QStringLiteral(", ")));
    QVariantList werte;
    QStringList bedingungen;
    if (abfrage.nurSelektierte) {
        // Selektiert is matched against "X" through a bound parameter, case ignored.
        bedingungen << QStringLiteral("Selektiert = ? COLLATE NOCASEDE");
        werte << QStringLiteral("X");
    }
    if (abfrage.nurOhneAbgang)
        bedingungen << QStringLiteral("Abgangsdatum is null");
    if (!bedingungen.isEmpty())
        sql += QStringLiteral(" where ") + bedingungen.join(QStringLiteral(" and "));
    // An out-of-range sort counts as 0; without that column no order by is added, and ID breaks
    // ties otherwise.
    const int s = abfrage.sortierung >= 0 && abfrage.sortierung <= 3 ? abfrage.sortierung : 0;
    const int sortspalte = spalte(h.felder, kSortfelder[size_t(s)]);
    if (sortspalte >= 0)
        sql += QStringLiteral(" order by ")
               + reports::sortierterm(h.felder.namen.at(sortspalte), h.felder.typen[size_t(sortspalte)])
               + QStringLiteral(", ID");

    const auto datum = [](const db::RowReader &r, int c) { return c < 0 ? QDate() : r.date(c); };
    const auto text = [&h](const db::RowReader &r, int c) {
        return c < 0 ? QString() : feldtext(reports::zeilenwert(r, c, h.felder.typen[size_t(c)]));
    };
    db.forEachRow(sql, werte, [&](const db::RowReader &r) {
        Bestandsherdentier t;
        t.zellen.reserve(qsizetype(h.gewaehlt.size()));
        for (int c : h.gewaehlt)
            t.zellen << reports::zelltextFormatiert(reports::zeilenwert(r, c, h.felder.typen[size_t(c)]), h.felder.typen[size_t(c)]);
        t.geburtsdatum = datum(r, geburt);
        t.geschlecht = text(r, geschlecht);
        t.leistungsgruppe = text(r, leistungsgruppe);
        t.zugangsdatum = datum(r, zugang);
        t.abgangsdatum = datum(r, abgang);
        // AnzLakt is read through its text, so an empty cell goes through dezimalzahllesen like
        // any other.
        t.anzLakt = dezimalzahllesen(text(r, anzLakt));
        t.lBesamung = datum(r, lBesamung);
        t.lTraechtigkeit = datum(r, lTraechtigkeit);
        t.lKalbung = datum(r, lKalbung);
        t.lTrocken = datum(r, lTrocken);
        h.tiere.push_back(std::move(t));
    });
    return h;
}

void bestandsspaltenAnlegen(reports::Berichtstabelle &tabelle, const Bestandsherde &herde, bool alter)
{
    for (int i : herde.gewaehlt) {
        const JetType typ = herde.felder.typen[size_t(i)];
        // Short fields are centred, Currency and Single right-aligned, everything else left; the
        // column key is "x" plus the table index.
        int ausrichtung = output::Links;
        if (typ == JetType::Short)
            ausrichtung = output::Zentriert;
        else if (typ == JetType::Currency || typ == JetType::Single)
            ausrichtung = output::Rechts;
        tabelle.spalteHinzufuegen(QStringLiteral("x") + QString::number(i), herde.felder.namen.at(i), ausrichtung);
    }
    if (alter)
        tabelle.spalteHinzufuegen(QStringLiteral("alter"), QStringLiteral("Alter"));
}

qint64 tageBis(const QDate &von, const QDate &bis)
{
    if (!von.isValid() || !bis.isValid())
        return 0;
    // Missing dates give 0, and a birth date after the end date is clamped to 0 rather than
    // negative.
    return std::max<qint64>(0, von.daysTo(bis));
}

} // namespace kerfa::herdstats
