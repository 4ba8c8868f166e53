/*
 * Produces top-N lists for four button groups from fixed tables that pair each button with its
 * table, field and cell format. hitliste checks the index and dispatches by group. Milk-recording
 * values, event costs and ledger rows are ranked and cut in SQL with a bound limit. Feed totals
 * and time spans are computed per animal in memory, then sorted and cut by sortierenUndKuerzen.
 * Ties are broken by ID in both paths, so the rows kept at the N boundary are stable. The
 * count-box helpers read the leading digits of tzahl, capped at 1000000000.
 */
#include "hitlisten.h"

#include "core/betrag.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kerfa::reports {

namespace {

using db::JetType;

// How the ranked value is written into its cell.
enum class Wertform {
    Zweistellig,   // a SINGLE measurement rounded to two decimals, "0,00"
    Betrag,        // a CURRENCY amount rounded to two decimals, exact
    Ganzzahl       // a whole number with the blank of its sign place
};

// One milk-recording button: its caption, the MLPDaten column ranked (also used as the value
// heading) and how the value is written.
struct MlpArt
{
    const char *knopf;
    const char *feld;
    Wertform form;
};

// Array order is the button index mlp(0..8).
const std::array<MlpArt, 9> kMlp = {{
    {"Milchmenge (kg)", "Menge", Wertform::Zweistellig},
    {"Fettgehalt (%)", "Fett", Wertform::Zweistellig},
    {"Eiweißgehalt (%)", "Eiweiss", Wertform::Zweistellig},
    {"Zellzahlen (in TSD)", "Zellzahl", Wertform::Ganzzahl},
    {"Laktose", "Lactose", Wertform::Zweistellig},
    {"Harnstoff", "Harnstoff", Wertform::Ganzzahl},
    {"Sonstiges (1)", "Sonst1", Wertform::Zweistellig},
    {"Sonstiges (2)", "Sonst2", Wertform::Zweistellig},
    {"Bakterienzahl", "Bakterienzahl", Wertform::Ganzzahl},
}};

// One cost button: the booking table, the ranked column, the value heading, whether only animals
// with Geschlecht "W" count, and the cell format.
struct KostenArt
{
    const char *knopf;
    const char *tabelle;   // empty for the feed totals
    const char *feld;
    const char *spalte;
    // When true, the query binds "W" against Tierdaten.Geschlecht.
    bool nurWeiblich;
    Wertform form;
};

// Entries 6 and 7 have no table and are handled by futterListe through kSommerfutter and
// kWinterfutter, so they must stay at those indices.
const std::array<KostenArt, 10> kKosten = {{
    {"Rindern-Daten", "Rindern", "Kosten", "Kosten", true, Wertform::Betrag},
    {"Besamungen", "Besamung", "Kosten", "Kosten", true, Wertform::Betrag},
    {"Trächtigkeitsfeststellungen", "Traechtigkeitsfeststellung", "Kosten", "Kosten", true, Wertform::Betrag},
    {"Trockenstellungen", "Trockenstellung", "Kosten", "Kosten", true, Wertform::Betrag},
    {"Geburtenzugängen", "Geburtenzugang", "Kosten", "Kosten", true, Wertform::Betrag},
    {"Gesundheitsdaten", "Gesundheitsdaten", "Kosten", "Kosten", false, Wertform::Betrag},
    {"Sommerfutter-Rationen", "", "Kosten", "Kosten", false, Wertform::Betrag},
    {"Winterfutter-Rationen", "", "Kosten", "Kosten", false, Wertform::Betrag},
    {"Geburtenzugangsgewichte", "Geburtenzugang", "Gewicht", "Geburtsgewicht(kg)", true, Wertform::Zweistellig},
    {"Kälbergeldwerte", "Geburtenzugang", "Wert", "Geldwert", true, Wertform::Betrag},
}};

// One ledger button: the table, the amount column, and the third column shown under
// "Produkt/Abnehmer".
struct EinausArt
{
    const char *knopf;
    const char *tabelle;
    const char *feld;
    const char *dritte;
};

const std::array<EinausArt, 5> kEinaus = {{
    {"Einkäufen", "Einverkauf", "Ausgaben", "Produkt"},
    {"Verkäufen", "Einverkauf", "Einnahmen", "Produkt"},
    {"Betriebskosten", "Betriebskosten", "Ausgaben", "Bemerkung"},
    {"Betriebseinnahmen", "Betriebskosten", "Einnahmen", "Bemerkung"},
    {"Milchverkäufen", "Milchverkauf", "Einnahmen", "Abnehmer"},
}};

// The two dates of a time span: fields of Tierdaten, the first booking of a table, or the
// working date.
enum Datumsquelle : int {
    // Geburt..LKalbung (0..7) double as indices into Daten::d. Their order must match the date
    // columns that tageListe requests after Geschlecht. Arbeitsdatum and ErsteBuchung never index
    // d.
    Geburt, Zugang, Abgang, LRindern, LBesamung, LTraechtigkeit, LTrocken, LKalbung, Arbeitsdatum, ErsteBuchung
};

// The span counts the days from date a to date b of one animal.
struct Spanne
{
    const char *knopf;
    Datumsquelle a;
    Datumsquelle b;
    const char *buchungen;   // the table of the first booking (b = ErsteBuchung)
    bool nurWeiblich;
};

const std::array<Spanne, 11> kSpannen = {{
    {"Geburtstag - Erste Besamung", Geburt, ErsteBuchung, "Besamung", true},
    {"Geburtstag - Erste Kalbung", Geburt, ErsteBuchung, "Geburtenzugang", true},
    {"Geburtstag - Erste MLP-Ablesung", Geburt, ErsteBuchung, "MLPDaten", true},
    {"Geburtstag - Zugangsdatum", Geburt, Zugang, "", false},
    {"Geburtstag - Abgangsdatum", Geburt, Abgang, "", false},
    {"Letztes Rindern - Letzte Besamung", LRindern, LBesamung, "", true},
    {"Letzte Besamung - Letzte Trächtigk.", LBesamung, LTraechtigkeit, "", true},
    {"Letzte Besamung - Letzte Trockenst.", LBesamung, LTrocken, "", true},
    {"Letzte Besamung - Letzte Kalbung", LBesamung, LKalbung, "", true},
    {"Letzte Besamung - Aktuelles Datum", LBesamung, Arbeitsdatum, "", true},
    {"Letzte Kalbung - Aktuelles Datum", LKalbung, Arbeitsdatum, "", true},
}};

// Captions contain umlauts and ß, so the tables are decoded as UTF-8.
QString utf8(const char *s)
{
    return QString::fromUtf8(s);
}

QString richtung(const HitlistenOptionen &o)
{
    return o.absteigend ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

// N of a run: the box keeps it at 1 or more; a run started without that check lists one row.
int anzahlDerLaeufe(const HitlistenOptionen &o)
{
    // An empty box or one without digits reads 0, which is raised to 1.
    return std::max(1, hitlistenZahl(o.anzahl));
}

// The value cell. An empty field counts as 0.
QString wertzelle(const QVariant &wert, Wertform form)
{
    // A Betrag is rounded to cents as a decimal amount. The other two formats go through double:
    // two decimals in single precision, or a whole number rounded away from the value.
    switch (form) {
    case Wertform::Betrag:
        return Betrag::ausWert(wert).gerundet(2).deutsch(2, false);
    case Wertform::Zweistellig:
        return formatGerman(wert.isNull() ? 0.0 : wert.toDouble(), 2, false, Rounding::HalfAwayFromZero, Precision::Single);
    case Wertform::Ganzzahl:
        return zahlMitVorzeichenstelle(wert.isNull() ? 0 : roundToInteger(wert.toDouble()));
    }
    // Reached only for a value outside the enum.
    return {};
}

QString datumszelle(const db::RowReader &r, int spalte)
{
    return datumtext(r.date(spalte));
}

// The columns of the lists over bookings of animals.
void tierspalten(Berichtstabelle &t, const QString &wertSpalte, int datumAusrichtung)
{
    // The column keys are fixed. Only the value heading and the date alignment differ: centred for
    // milk recording, left for costs.
    t.spalteHinzufuegen(QStringLiteral("einaus"), wertSpalte, output::Rechts);
    t.spalteHinzufuegen(QStringLiteral("datum"), QStringLiteral("Datum"), datumAusrichtung);
    t.spalteHinzufuegen(QStringLiteral("lnr"), QStringLiteral("Lebensnummer"));
    t.spalteHinzufuegen(QStringLiteral("name"), QStringLiteral("Name"));
    t.spalteHinzufuegen(QStringLiteral("stallplatz"), QStringLiteral("Stall/Platz"));
}

// A list ranked and cut in the query. Each row of the query gives its cells through zellen.
Berichtsausgang sqlRangliste(db::Database &db, Berichtstabelle &&t, const QString &sql, const QVariantList &werte,
                             const std::function<QStringList(const db::RowReader &)> &zellen, const Fortschritt &fortschritt)
{
    // All rows are collected first, so progress can report the final total.
    std::vector<QStringList> zeilen;
    db.forEachRow(sql, werte, [&](const db::RowReader &r) { zeilen.push_back(zellen(r)); });
    const int gesamt = int(zeilen.size());
    for (int i = 0; i < gesamt; ++i) {
        t.zeileHinzufuegen(zeilen[size_t(i)]);
        if (fortschritt)
            fortschritt(i + 1, gesamt);
    }
    return listeOderLeer(std::move(t));
}

// anfang is "and " or "where ", depending on whether the caller's query already has a where
// clause. The "X" is appended to werte at the point where this placeholder appears.
QString nurSelektiertSql(const HitlistenOptionen &o, QVariantList &werte, const QString &anfang)
{
    if (!o.nurSelektierte)
        return {};
    werte << QStringLiteral("X");
    return anfang + QStringLiteral("Tierdaten.Selektiert = ? COLLATE NOCASEDE ");
}

Berichtsausgang mlpListe(int index, const HitlistenOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    // The index was range-checked by hitliste.
    const MlpArt &art = kMlp[size_t(index)];
    const QString f = QStringLiteral("MLPDaten.") + utf8(art.feld);
    QVariantList werte;
    QString sql = QStringLiteral("select Tierdaten.Lebensnr, Tierdaten.TierName, Tierdaten.StallPlatz, MLPDaten.Datum, ") + f
                  + QStringLiteral(" from Tierdaten, MLPDaten where MLPDaten.Kennung = Tierdaten.ID ");
    // A test day whose value is unknown (an empty field) is no measurement: it ranks nowhere.
    sql += QStringLiteral("and ") + f + QStringLiteral(" is not null ");
    sql += nurSelektiertSql(o, werte, QStringLiteral("and "));
    // A tie on the value falls back to MLPDaten.ID. The limit is the last bound value, after any
    // selection value.
    sql += QStringLiteral("order by ") + f + richtung(o) + QStringLiteral(", MLPDaten.ID limit ?");
    werte << anzahlDerLaeufe(o);

    Berichtstabelle t;
    tierspalten(t, utf8(art.feld), output::Zentriert);
    // The query's columns are mapped to the table's order: value (4), date (3), then the animal's
    // number, name and place (0..2).
    return sqlRangliste(db, std::move(t), sql, werte, [&](const db::RowReader &r) {
        return QStringList{wertzelle(r.value(4), art.form), datumszelle(r, 3), feldtext(r.value(0)), feldtext(r.value(1)),
                           feldtext(r.value(2))};
    }, fortschritt);
}

Berichtsausgang kostenListe(int index, const HitlistenOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    const KostenArt &art = kKosten[size_t(index)];
    const QString tab = utf8(art.tabelle);
    const QString f = tab + QLatin1Char('.') + utf8(art.feld);
    QVariantList werte;
    // QString::arg fills every %1 with the table name, so the select, from and join all use the
    // same table.
    QString sql = QStringLiteral("select Tierdaten.Lebensnr, Tierdaten.TierName, Tierdaten.StallPlatz, %1.Datum, %2 from Tierdaten, %1 "
                                 "where %1.Kennung = Tierdaten.ID ")
                      .arg(tab, f);
    // "W" is bound before the selection value and the limit, matching the order of their
    // placeholders.
    if (art.nurWeiblich) {
        sql += QStringLiteral("and Tierdaten.Geschlecht = ? COLLATE NOCASEDE ");
        werte << QStringLiteral("W");
    }
    sql += nurSelektiertSql(o, werte, QStringLiteral("and "));
    // A tie falls back to the booking table's ID.
    sql += QStringLiteral("order by ") + f + richtung(o) + QStringLiteral(", ") + tab + QStringLiteral(".ID limit ?");
    werte << anzahlDerLaeufe(o);

    Berichtstabelle t;
    tierspalten(t, utf8(art.spalte), output::Links);
    return sqlRangliste(db, std::move(t), sql, werte, [&](const db::RowReader &r) {
        return QStringList{wertzelle(r.value(4), art.form), datumszelle(r, 3), feldtext(r.value(0)), feldtext(r.value(1)),
                           feldtext(r.value(2))};
    }, fortschritt);
}

struct Tierzeile
{
    qint64 id = 0;
    QStringList felder;   // Lebensnr, Tiername, StallPlatz
};

// The animals of a per-animal list, in the order of their IDs.
std::vector<Tierzeile> tiereLesen(db::Database &db, const HitlistenOptionen &o, const QString &weitere,
                                  const std::function<void(const db::RowReader &, Tierzeile &)> &mehr = {})
{
    QVariantList werte;
    // The extra columns come after the four fixed ones, so a mehr callback reads them from index
    // 4.
    const QString sql = QStringLiteral("select ID, Lebensnr, TierName, StallPlatz") + weitere + QStringLiteral(" from Tierdaten ")
                        + nurSelektiertSql(o, werte, QStringLiteral("where ")) + QStringLiteral("order by ID");
    std::vector<Tierzeile> tiere;
    db.forEachRow(sql, werte, [&](const db::RowReader &r) {
        Tierzeile t;
        t.id = r.integer(0);
        t.felder = {feldtext(r.value(1)), feldtext(r.value(2)), feldtext(r.value(3))};
        if (mehr)
            mehr(r, t);
        tiere.push_back(std::move(t));
    });
    return tiere;
}

struct Rangzeile
{
    qint64 id = 0;      // tie-break
    qint64 schluessel;  // the ranked value (ten-thousandths or days)
    QStringList zellen;
};

// The list sort by the ranked value in direction D (equal values by ID), then cut at N.
void sortierenUndKuerzen(std::vector<Rangzeile> &zeilen, const HitlistenOptionen &o)
{
    const bool ab = o.absteigend;
    // Example in descending order: keys 5, 9, 9 with IDs 3, 1, 2 come out as 9 (ID 1), 9 (ID 2), 5
    // (ID 3).
    std::sort(zeilen.begin(), zeilen.end(), [ab](const Rangzeile &x, const Rangzeile &y) {
        if (x.schluessel != y.schluessel)
            return ab ? x.schluessel > y.schluessel : x.schluessel < y.schluessel;
        return x.id < y.id;
    });
    // n is at least 1, so at most that many rows remain.
    const size_t n = size_t(anzahlDerLaeufe(o));
    if (zeilen.size() > n)
        zeilen.resize(n);
}

Berichtsausgang rangzeilenAusgang(Berichtstabelle &&t, const std::vector<Rangzeile> &zeilen)
{
    for (const Rangzeile &z : zeilen)
        t.zeileHinzufuegen(z.zellen);
    return listeOderLeer(std::move(t));
}

// Feed totals per animal and season: each row's cost rounded to cents, summed exactly.
Berichtsausgang futterListe(int index, const HitlistenOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    Berichtstabelle t;
    tierspalten(t, QStringLiteral("Kosten"), output::Links);

    const std::vector<Tierzeile> tiere = tiereLesen(db, o, {});
    // Pre-filled with a zero for each listed animal. Bookings of animals outside the list, for
    // example unselected ones, are skipped at the find below.
    std::unordered_map<qint64, Betrag> summen;
    summen.reserve(tiere.size());
    for (const Tierzeile &tier : tiere)
        summen.emplace(tier.id, Betrag{});
    // Futterdaten.Sommer holds "J" for the summer rations and "N" for the winter rations.
    const QString saison = index == kSommerfutter ? QStringLiteral("J") : QStringLiteral("N");
    db.forEachRow(QStringLiteral("select Kennung, Kosten from Futterdaten where Sommer = ? COLLATE NOCASEDE and Kennung is not null"),
                  {saison}, [&](const db::RowReader &r) {
                      const auto it = summen.find(r.integer(0));
                      if (it != summen.end())
                          it->second += Betrag::ausWert(r.value(1)).gerundet(2);
                  });

    std::vector<Rangzeile> zeilen;
    const int gesamt = int(tiere.size());
    for (int i = 0; i < gesamt; ++i) {
        const Tierzeile &tier = tiere[size_t(i)];
        const Betrag summe = summen[tier.id];
        // A total of zero leaves the animal out, including when its costs cancel out.
        if (!summe.istNull())
            zeilen.push_back({tier.id, summe.zehntausendstel(),
                              QStringList{summe.deutsch(2, false), QString(), tier.felder[0], tier.felder[1], tier.felder[2]}});
        if (fortschritt)
            fortschritt(i + 1, gesamt);
    }
    sortierenUndKuerzen(zeilen, o);
    return rangzeilenAusgang(std::move(t), zeilen);
}

Berichtsausgang einausListe(int index, const HitlistenOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    const EinausArt &art = kEinaus[size_t(index)];
    const QString f = utf8(art.feld);
    // No join to Tierdaten, so nurSelektierte has no effect here. Example: "order by Ausgaben
    // DESC, ID limit ?".
    const QString sql = QStringLiteral("select Datum, %1, %2 from %3 order by %1%4, ID limit ?")
                            .arg(f, utf8(art.dritte), utf8(art.tabelle), richtung(o));
    Berichtstabelle t;
    t.spalteHinzufuegen(QStringLiteral("einaus"), f, output::Rechts);
    t.spalteHinzufuegen(QStringLiteral("datum"), QStringLiteral("Datum"));
    t.spalteHinzufuegen(QStringLiteral("produkt"), QStringLiteral("Produkt/Abnehmer"));
    return sqlRangliste(db, std::move(t), sql, {anzahlDerLaeufe(o)}, [](const db::RowReader &r) {
        return QStringList{wertzelle(r.value(1), Wertform::Betrag), datumszelle(r, 0), feldtext(r.value(2))};
    }, fortschritt);
}

// The date of the first booking per animal, from one grouped pass. A booking without a date
// comes first in date order, so an animal that has one gets no date (and no span).
std::unordered_map<qint64, QDate> ersteBuchungen(db::Database &db, const QString &tabelle)
{
    std::unordered_map<qint64, QDate> erste;
    // count(*) - count(Datum) is the number of undated bookings. Example: three bookings, two of
    // them dated, give 1, so the animal gets an invalid date.
    db.forEachRow(QStringLiteral("select Kennung, min(Datum), count(*) - count(Datum) from %1 where Kennung is not null group by Kennung")
                      .arg(tabelle),
                  {}, [&](const db::RowReader &r) {
                      erste.emplace(r.integer(0), r.integer(2) > 0 ? QDate() : r.date(1));
                  });
    return erste;
}

Berichtsausgang tageListe(int index, const HitlistenOptionen &o, db::Database &db, const QDate &arbeitsdatum,
                          const Fortschritt &fortschritt)
{
    const Spanne &s = kSpannen[size_t(index)];
    Berichtstabelle t;
    t.spalteHinzufuegen(QStringLiteral("tage"), QStringLiteral("Tage"), output::Rechts);
    t.spalteHinzufuegen(QStringLiteral("lnr"), QStringLiteral("Lebensnummer"));
    t.spalteHinzufuegen(QStringLiteral("name"), QStringLiteral("Name"));
    t.spalteHinzufuegen(QStringLiteral("stallplatz"), QStringLiteral("Stall/Platz"));

    // Columns 4.. of the animal query, in the order of Datumsquelle up to LKalbung.
    struct Daten
    {
        bool weiblich = false;
        // Indexed by Datumsquelle 0..7.
        std::array<QDate, 8> d;
    };
    std::unordered_map<qint64, Daten> daten;
    const std::vector<Tierzeile> tiere = tiereLesen(
        db, o,
        QStringLiteral(", Geschlecht, Geburtsdatum, Zugangsdatum, Abgangsdatum, L_Rindern, L_Besamung, L_Traechtigkeit, "
                       "L_Trocken, L_Kalbung"),
        [&](const db::RowReader &r, Tierzeile &tier) {
            Daten x;
            // Column 4 is Geschlecht, the first extra column. The dates follow from column 5, so
            // Geburt (0) reads Geburtsdatum.
            x.weiblich = feldtext(r.value(4)) == QLatin1String("W");
            for (int i = 0; i < 8; ++i)
                x.d[size_t(i)] = r.date(5 + i);
            daten.emplace(tier.id, x);
        });
    std::unordered_map<qint64, QDate> erste;
    // Only first-booking spans need the grouped pass over the booking table.
    if (s.b == ErsteBuchung)
        erste = ersteBuchungen(db, utf8(s.buchungen));

    // Gives nullopt when the animal has no booking in that table, and an invalid date when one of
    // its bookings is undated. Both cases are excluded by the validity check below.
    auto datum = [&](Datumsquelle q, qint64 id, const Daten &x) -> std::optional<QDate> {
        if (q == Arbeitsdatum)
            return arbeitsdatum;
        if (q == ErsteBuchung) {
            const auto it = erste.find(id);
            if (it == erste.end())
                return std::nullopt;
            return it->second;
        }
        return x.d[size_t(q)];
    };

    std::vector<Rangzeile> zeilen;
    const int gesamt = int(tiere.size());
    for (int i = 0; i < gesamt; ++i) {
        const Tierzeile &tier = tiere[size_t(i)];
        // Every animal in tiere got an entry through the callback, so this lookup finds one.
        const Daten &x = daten[tier.id];
        if (!s.nurWeiblich || x.weiblich) {
            const std::optional<QDate> a = datum(s.a, tier.id, x);
            const std::optional<QDate> b = datum(s.b, tier.id, x);
            if (a && b && a->isValid() && b->isValid()) {
                // daysTo counts from a to b. Only positive spans rank; if b is 30 days after a the
                // key is 30, while the same day or b before a gives no row.
                const qint64 tage = a->daysTo(*b);
                if (tage > 0)
                    zeilen.push_back({tier.id, tage,
                                      QStringList{zahlMitVorzeichenstelle(tage), tier.felder[0], tier.felder[1], tier.felder[2]}});
            }
        }
        if (fortschritt)
            fortschritt(i + 1, gesamt);
    }
    sortierenUndKuerzen(zeilen, o);
    return rangzeilenAusgang(std::move(t), zeilen);
}

} // namespace

int hitlistenAnzahlKnoepfe(Hitgruppe gruppe)
{
    switch (gruppe) {
    case Hitgruppe::Mlp:
        return int(kMlp.size());
    case Hitgruppe::Kosten:
        return int(kKosten.size());
    case Hitgruppe::Einaus:
        return int(kEinaus.size());
    case Hitgruppe::Tage:
        return int(kSpannen.size());
    }
    // Fallback for a value outside the enum.
    return 0;
}

QString hitlistenKnopf(Hitgruppe gruppe, int index)
{
    // A caption outside the group's range is empty.
    if (index < 0 || index >= hitlistenAnzahlKnoepfe(gruppe))
        return {};
    switch (gruppe) {
    case Hitgruppe::Mlp:
        return utf8(kMlp[size_t(index)].knopf);
    case Hitgruppe::Kosten:
        return utf8(kKosten[size_t(index)].knopf);
    case Hitgruppe::Einaus:
        return utf8(kEinaus[size_t(index)].knopf);
    case Hitgruppe::Tage:
        return utf8(kSpannen[size_t(index)].knopf);
    }
    return {};
}

int hitlistenZahl(const QString &tzahl)
{
    const QString s = tzahl.trimmed();
    qint64 n = 0;
    // Stops at the first non-digit, so " 25x3" gives 25 and "-5" gives 0.
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Clamping at each step keeps n at or below 1000000000, so n * 10 never overflows qint64.
        n = std::min<qint64>(n * 10 + (c.unicode() - '0'), 1000000000);
    }
    return int(n);
}

QString tzahlBeimAktivieren(const QString &tzahl)
{
    // Any other text, including one like "25x", is returned unchanged.
    return hitlistenZahl(tzahl) == 0 ? QStringLiteral("1000") : tzahl;
}

bool tzahlPruefen(QString &tzahl)
{
    // A count of 1 or more leaves the box unchanged; "0", "" or "*" become "1".
    if (hitlistenZahl(tzahl) >= 1)
        return false;
    tzahl = QStringLiteral("1");
    return true;
}

Berichtsausgang hitliste(Hitgruppe gruppe, int index, const HitlistenOptionen &o, db::Database &db, const QDate &arbeitsdatum,
                         const Fortschritt &fortschritt)
{
    // A bad index gives the "no data" message without querying.
    if (index < 0 || index >= hitlistenAnzahlKnoepfe(gruppe))
        return meldungAusgang(kKeineDaten);
    try {
        switch (gruppe) {
        case Hitgruppe::Mlp:
            return mlpListe(index, o, db, fortschritt);
        case Hitgruppe::Kosten:
            // Indices 6 and 7 have no booking table, so they are summed per animal instead.
            if (index == kSommerfutter || index == kWinterfutter)
                return futterListe(index, o, db, fortschritt);
            return kostenListe(index, o, db, fortschritt);
        case Hitgruppe::Einaus:
            return einausListe(index, o, db, fortschritt);
        case Hitgruppe::Tage:
            return tageListe(index, o, db, arbeitsdatum, fortschritt);
        }
    } catch (const db::DbError &e) {
        return fehlerAusgang(QStringLiteral("Das Lesen der Hitliste"), e);
    }
    // Reached only for a gruppe value outside the enum.
    return meldungAusgang(kKeineDaten);
}

} // namespace kerfa::reports
