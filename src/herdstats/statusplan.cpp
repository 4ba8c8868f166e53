/*
 * Builds the five status lists of the females in stock. statuslistenLeer gives each list its
 * columns: the animal columns first, then that list's own. statusplaeneLaden then makes four
 * passes. Three of them keep the newest insemination, calving and dry-off row per animal. One
 * picks the pregnancy check that follows the newest insemination. A last pass over the animals
 * compares the three newest dates and appends the animal to none, one or several lists. The row
 * cells must be appended in the same order as the columns that spalten added, or cells land under
 * the wrong caption.
 */
#include "statusplan.h"

#include "core/kxsubs.h"

#include <unordered_map>
#include <vector>

namespace kerfa::herdstats {

namespace {

// One column of a list. typ goes into Statusliste::typen, so a header click knows whether to sort
// that column as text, number or date.
struct SpaltenDef
{
    const char *beschriftung;
    const char *schluessel;
    int ausrichtung;
    int typ;
};

// Every list starts with these four columns; their cells are the `basis` row that
// statusplaeneLaden builds, in this order.
constexpr SpaltenDef kTier[] = {
    {"Lebensnr", "nummer", output::Links, output::Text},
    {"Name", "tiername", output::Links, output::Text},
    {"Stallplatz", "stallnr", output::Links, output::Text},
    {"Laktation", "lakt", output::Rechts, output::Zahl},
};
// The date, then the four Besamung fields in the order that neuesteLesen is asked for them
// (LNrBulle, NameBulle, NK, BesamNr).
constexpr SpaltenDef kBesamung[] = {
    {"Besamungsdatum", "datum", output::Links, output::Datum},
    {"LNr_Bulle", "lnrbulle", output::Links, output::Text},
    {"Name_Bulle", "namebulle", output::Links, output::Text},
    {"NK", "nk", output::Zentriert, output::Text},
    {"Besamungs_Nr", "besamnr", output::Rechts, output::Zahl},
};
// Only Besamt and Traechtig get these three columns after the insemination ones. Their cells are
// the days since the insemination, the due date and the days until it.
constexpr SpaltenDef kTragezeit[] = {
    {"Trag_Tag", "tragtag", output::Rechts, output::Zahl},
    {"Kalbung_Termin", "kalbetermin", output::Links, output::Datum},
    {"Kalbung_Tage", "kalbetage", output::Rechts, output::Zahl},
};
constexpr SpaltenDef kTrocken[] = {
    {"Trockenstelldatum", "datum", output::Links, output::Datum},
    {"Kalbung_Termin", "kalbetermin", output::Links, output::Datum},
    {"Kalbung_Tage", "kalbetage", output::Rechts, output::Zahl},
};
// The calving date and the four Geburtenzugang fields, then the days since calving, the
// insemination due date and the days until it.
constexpr SpaltenDef kKalbung[] = {
    {"Kalbedatum", "datum", output::Links, output::Datum},
    {"LNr_Kalb", "lnrkalb", output::Links, output::Text},
    {"Name_Kalb", "namekalb", output::Links, output::Text},
    {"LNr_Vater", "lnrvater", output::Links, output::Text},
    {"Name_Vater", "namevater", output::Links, output::Text},
    {"Kalbe_Tag", "kalbetag", output::Rechts, output::Zahl},
    {"Besamungs_Termin", "besamtermin", output::Links, output::Datum},
    {"Besamung_Tage", "besamtage", output::Rechts, output::Zahl},
};

// Appends the columns in array order and one type per column, so liste and typen always grow
// together; the order of the calls decides the column order.
template <size_t N> void spalten(Statusliste &l, const SpaltenDef (&defs)[N])
{
    for (const SpaltenDef &d : defs) {
        l.liste.spalteHinzufuegen(QString::fromLatin1(d.schluessel), QString::fromLatin1(d.beschriftung), d.ausrichtung);
        l.typen << d.typ;
    }
}

// The newest row of an event kind: its date and the texts of its further fields.
struct Neueste
{
    QDate datum;
    // The texts of the requested fields, in the order of the `felder` argument; empty when no
    // fields are asked for.
    QStringList felder;
};

// The females in stock, the filter of every pass.
const QString kWeiblichImBestand =
    QStringLiteral("select ID from Tierdaten where Geschlecht = 'W' and Abgangsdatum is null");

// One ordered pass over an event table: the first row per animal is its newest (latest date,
// on one date the highest ID, as the register's recomputation takes it).
std::unordered_map<qint64, Neueste> neuesteLesen(db::Database &db, const QString &tabelle, const QStringList &felder)
{
    std::unordered_map<qint64, Neueste> out;
    QString sql = QStringLiteral("select Kennung, Datum");
    for (const QString &f : felder)
        sql += QStringLiteral(", ") + f;
    // The subquery limits the pass to females in stock. Sorting by date descending and then by ID
    // descending puts each animal's newest row first.
    sql += QStringLiteral(" from %1 where Kennung in (%2) order by Kennung, Datum desc, ID desc").arg(tabelle, kWeiblichImBestand);
    const int n = int(felder.size());
    db.forEachRow(sql, {}, [&](const db::RowReader &r) {
        // A row without Kennung belongs to no animal and is skipped.
        if (r.isNull(0))
            return;
        const qint64 id = r.integer(0);
        // Every further row of the same animal is older than the one already kept, so it is
        // dropped.
        if (out.count(id))
            return;
        Neueste x;
        x.datum = r.date(1);
        // The extra fields start at column 2, after Kennung and Datum.
        for (int c = 0; c < n; ++c)
            x.felder << feldtext(r.value(2 + c));
        out.emplace(id, std::move(x));
    });
    return out;
}

// The day count as decimal text, sign included; for example -3 gives "-3" when the date has
// already passed.
QString tage(qint64 d)
{
    return QString::number(d);
}

} // namespace

// The resulting column counts are 12 for Besamt and Traechtig, 9 for NichtTraechtig, 7 for Trocken
// and 12 for Gekalbt.
std::array<Statusliste, kAnzahlReiter> statuslistenLeer()
{
    std::array<Statusliste, kAnzahlReiter> l;
    l[Besamt] = {QStringLiteral("libesamt"), QStringLiteral("Besamt"),
                 QStringLiteral("Alle Tiere, die besamt sind und noch nicht gekalbt haben"), {}, {}};
    l[NichtTraechtig] = {QStringLiteral("linichtträcht"), QStringLiteral("Besamt (nicht trächtig)"),
                         QStringLiteral("Alle Tiere, die besamt wurden und seit der letzten Besamung keine Trächtigkeitsbuchung  "
                                        "oder eine nicht erfolgreiche Trächtigkeitsfeststellung vorliegt"),
                         {}, {}};
    l[Traechtig] = {QStringLiteral("liträcht"), QStringLiteral("Besamt (trächtig)"),
                    QStringLiteral("Alle Tiere, die besamt wurden und nach der letzten Besamung eine erfolgreiche "
                                   "Trächtigkeitsfeststellung vorliegt"),
                    {}, {}};
    l[Trocken] = {QStringLiteral("litrocken"), QStringLiteral("Trockengestellt"),
                  QStringLiteral("Alle trockengestellten Tiere die noch nicht gekalbt haben"), {}, {}};
    l[Gekalbt] = {QStringLiteral("likalbung"), QStringLiteral("Gekalbt / nicht besamt"),
                  QStringLiteral("Alle Kühe, die seit der letzten Kalbung noch nicht wieder besamt wurden"), {}, {}};
    for (Statusliste &s : l)
        spalten(s, kTier);
    // NichtTraechtig stops after these nine columns, because its rows are added before the
    // due-date cells are appended.
    for (Reiter r : {Besamt, NichtTraechtig, Traechtig})
        spalten(l[r], kBesamung);
    spalten(l[Besamt], kTragezeit);
    spalten(l[Traechtig], kTragezeit);
    spalten(l[Trocken], kTrocken);
    spalten(l[Gekalbt], kKalbung);
    return l;
}

std::array<Statusliste, kAnzahlReiter> statusplaeneLaden(db::Database &db, const QDate &arbeitsdatum, const Zyklustage &t)
{
    std::array<Statusliste, kAnzahlReiter> l = statuslistenLeer();

    const auto besamungen = neuesteLesen(db, QStringLiteral("Besamung"),
                                         {QStringLiteral("LNrBulle"), QStringLiteral("NameBulle"), QStringLiteral("NK"),
                                          QStringLiteral("BesamNr")});
    const auto kalbungen = neuesteLesen(db, QStringLiteral("Geburtenzugang"),
                                        {QStringLiteral("LNrKalb"), QStringLiteral("NameKalb"), QStringLiteral("LNrVater"),
                                         QStringLiteral("NameVater")});
    // No further fields are read for dry-off; only its date is used.
    const auto trocken = neuesteLesen(db, QStringLiteral("Trockenstellung"), {});

    // The newest pregnancy check on or after the newest insemination, per animal: the checks
    // come newest first, so the first one not before that day decides.
    std::unordered_map<qint64, QString> befund;
    db.forEachRow(QStringLiteral("select Kennung, Datum, Erfolgreich from Traechtigkeitsfeststellung where Kennung in (%1)"
                                 " order by Kennung, Datum desc, ID desc")
                      .arg(kWeiblichImBestand),
                  {}, [&](const db::RowReader &r) {
                      if (r.isNull(0))
                          return;
                      const qint64 id = r.integer(0);
                      if (befund.count(id))
                          return;
                      const auto b = besamungen.find(id);
                      const QDate d = r.date(1);
                      // A check dated before the newest insemination is skipped without an entry.
                      // Any later row of the same animal is older, so that animal ends with no
                      // entry and counts as not pregnant. An animal without a valid insemination
                      // date also gets no entry.
                      if (b == besamungen.end() || !b->second.datum.isValid() || !d.isValid() || d < b->second.datum)
                          return;
                      // A null Erfolgreich is stored as an empty text. At the list step only a
                      // missing entry or "N" counts as not pregnant, so an empty text lands the
                      // animal in Traechtig.
                      befund.emplace(id, r.isNull(2) ? QString() : r.value(2).toString());
                  });

    // Without a valid working date, the days since insemination are left empty; abstand already
    // gives an empty text whenever either date is invalid.
    const bool mitDatum = arbeitsdatum.isValid();
    // A positive result when bis lies after von. For example, a working date ten days before the
    // due date gives "10".
    auto abstand = [&](const QDate &von, const QDate &bis) { return von.isValid() && bis.isValid() ? tage(von.daysTo(bis)) : QString(); };

    // Rows are appended in this order, so every list shows the animals in German order of
    // Lebensnr, then by ID.
    db.forEachRow(QStringLiteral("select ID, Lebensnr, TierName, StallPlatz, AnzLakt from Tierdaten"
                                 " where Geschlecht = 'W' and Abgangsdatum is null order by Lebensnr COLLATE DE, ID"),
                  {}, [&](const db::RowReader &r) {
                      const qint64 id = r.integer(0);
                      const QStringList basis{feldtext(r.value(1)), feldtext(r.value(2)), feldtext(r.value(3)), feldtext(r.value(4))};
                      const auto bi = besamungen.find(id);
                      const auto ki = kalbungen.find(id);
                      const auto ti = trocken.find(id);
                      // A missing row or a value that is no date compares below every date.
                      const QDate I = bi != besamungen.end() ? bi->second.datum : QDate();
                      const QDate C = ki != kalbungen.end() ? ki->second.datum : QDate();
                      const QDate D = ti != trocken.end() ? ti->second.datum : QDate();
                      // An invalid a is never later than anything; a valid a is later than an
                      // invalid b. So an animal that has never calved but has an insemination goes
                      // to the insemination lists.
                      auto spaeter = [](const QDate &a, const QDate &b) { return a.isValid() && (!b.isValid() || a > b); };

                      // Inseminated after the newest calving. When the insemination and the
                      // calving fall on the same day, neither this block nor the Gekalbt block
                      // takes the animal.
                      if (spaeter(I, C)) {
                          QStringList zeile = basis;
                          // The date plus the four insemination fields fill the nine columns that
                          // NichtTraechtig has, so it takes the row at this point.
                          zeile << datumtext(I) << bi->second.felder;
                          const auto f = befund.find(id);
                          const bool nichtTraechtig = f == befund.end() || f->second == QStringLiteral("N");
                          if (nichtTraechtig)
                              l[NichtTraechtig].liste.zeileHinzufuegen(zeile);
                          // The due date is the insemination date plus the gestation days; with
                          // the default 285, an insemination on day 0 is due on day 285.
                          const QDate termin = I.addDays(t.tragezeit);
                          zeile << (mitDatum ? tage(I.daysTo(arbeitsdatum)) : QString()) << datumtext(termin)
                                << (mitDatum ? abstand(arbeitsdatum, termin) : QString());
                          // Besamt gets every animal of this block, so each row of NichtTraechtig
                          // and Traechtig also appears in Besamt.
                          l[Besamt].liste.zeileHinzufuegen(zeile);
                          if (!nichtTraechtig)
                              l[Traechtig].liste.zeileHinzufuegen(zeile);
                      }
                      // Dried off after the newest calving. The newest insemination is not
                      // compared here, so an animal can be in Besamt and in Trocken at once.
                      if (spaeter(D, C)) {
                          // With the defaults, 285 - 245 = 40, so the due date lies 40 days after
                          // the dry-off.
                          const QDate termin = D.addDays(qint64(t.tragezeit) - t.besamungTrocken);
                          QStringList zeile = basis;
                          // No mitDatum check is needed here, because abstand leaves the cell
                          // empty when the working date is invalid.
                          zeile << datumtext(D) << datumtext(termin) << abstand(arbeitsdatum, termin);
                          l[Trocken].liste.zeileHinzufuegen(zeile);
                      }
                      // Calved after the newest insemination, or calved and never inseminated.
                      if (spaeter(C, I)) {
                          // The insemination due date is the calving date plus the configured days
                          // (42 by default).
                          const QDate termin = C.addDays(t.kalbungBesamung);
                          QStringList zeile = basis;
                          // Kalbe_Tag counts from the calving to the working date. Besamung_Tage
                          // counts from the working date to the insemination due date and is
                          // negative once that date has passed.
                          zeile << datumtext(C) << ki->second.felder << abstand(C, arbeitsdatum) << datumtext(termin)
                                << abstand(arbeitsdatum, termin);
                          l[Gekalbt].liste.zeileHinzufuegen(zeile);
                      }
                  });
    return l;
}

} // namespace kerfa::herdstats
