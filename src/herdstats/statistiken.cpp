/*
 * Builds the herd statistics reports: per cow, per year, per calving number, per bull and bulls
 * per year. statistik checks the four range texts and fills an empty figure selection with every
 * figure. It then lays out the columns in a Tabellenbau and hands over to jeKuh, jeJahr,
 * jeKalbung, jeBulle or bullenJeJahr, which append one row per cow, year, calving number or bull,
 * with the cells of the chosen figures in the order of the columns. Each of those functions reads
 * only the tables its chosen figures need, mostly in one grouped pass per table, and joins the
 * results in memory by animal ID or by year. A mean row computed from the cells' own text closes
 * every report except the one per calving number, and statistikLaden and statistikSpeichern carry
 * the ranges and chosen figures through Settings.
 */
#include "statistiken.h"

#include "core/kesselzuordnung.h"
#include "core/kxsubs.h"
#include "core/ohrmarkenschluessel.h"
#include "core/numberformat.h"
#include "core/settings.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace kerfa::herdstats {

using reports::Berichtsausgang;
using reports::Berichtstabelle;

namespace {

// Cow figures in the order of enum Kuh, which indexes this array; selection, column order and cell
// order all follow it. The cost figures' column keys begin with Kost, which mittelzeile uses to
// show their mean as money.
constexpr std::array<Kennzahl, kAnzahlKuhKennzahlen> kKuh = {{
    {"Durchschn. Tragedauer", "Tragedauer"},
    {"Anzahl Besamungen", "Besamungen"},
    {"Besamungen seit letzter Kalbung", "L_Besamung"},
    {"Anzahl Kalbungen", "Kalbungen"},
    {"Durchschn. Zwischenkalbezeit", "ZW_Kalbezeit"},
    {"Gesamt Kälberzahl", "G_Kälber"},
    {"Durchschn. Kälberzahl", "D_Kälber"},
    {"Anz. weibl. Kälber", "Kälber_W"},
    {"Anz. männl. Kälber", "Kälber_M"},
    {"Anzahl Kalbungen je Jahr", "Kalbungen/J"},
    {"Erfolgreiche Trächtigkeit", "Trächtig_J"},
    {"Nicht erfolgr. Trächtigkeit", "Trächtig_N"},
    {"Durchschn. Milchmenge", "Milchmenge"},
    {"Durchschn. Melktage", "Melktage"},
    {"Durchschn. Fettgehalt", "Fett%"},
    {"Durchschn. Eiweißgehalt", "Eiw%"},
    {"Durchschn. Lactose", "Lact%"},
    {"Durchschn. Zellzahl", "Zellzahl"},
    {"Durchschn. Harnstoff", "Harnst"},
    {"Durchschn. Bakterienzahl", "Bakterien"},
    {"Kosten Rindern", "Kost_Rindern"},
    {"Kosten Besamung", "Kost_Besamung"},
    {"Kosten Trächtigkeitsuntersuchung", "Kost_Trächt"},
    {"Kosten Trockenstellung", "Kost_Trocken"},
    {"Kosten Kalbungen", "Kost_Kalbung"},
    {"Kosten Behandlungen", "Kost_Behandlung"},
}};

// Bull figures in the order of enum Bulle. The three success figures stand last, so a test f >=
// BErfolg tells whether the insemination checks must be read.
constexpr std::array<Kennzahl, kAnzahlBullenKennzahlen> kBulle = {{
    {"Anzahl Besamungen", "Besamungen"},
    {"Anzahl Besamungen je Monat", "Besamung/Monat"},
    {"Erste Besamung", "Erste_Besamung"},
    {"Letzte Besamung", "Letzte_Besamung"},
    {"Erfolgreiche Besamung (bis 3 Monate)", "Erf_Besamung"},
    {"Nicht erfolgr. Besamung (bis 3 Monate)", "N_Erf_Besamung"},
    {"Nicht erfolgr. Besamung %", "N_Erf_Besamung%"},
}};

// Figure numbers (index into kKuh).
enum Kuh : int {
    // Milchmenge to Bakterien must stay consecutive in the order of kMlpFelder, and KostRindern to
    // KostBehandlung consecutive and last in the order of kKostenTabellen: the row builders index
    // those arrays with f - Milchmenge and f - KostRindern, and the default case in jeKuh treats
    // every value past Bakterien as a cost figure.
    Tragedauer, Besamungen, LBesamung, Kalbungen, ZwKalbezeit, GKaelber, DKaelber, KaelberW, KaelberM,
    KalbungenJahr, TraechtigJ, TraechtigN, Milchmenge, Melktage, Fett, Eiweiss, Lactose, Zellzahl, Harnstoff,
    Bakterien, KostRindern, KostBesamung, KostTraecht, KostTrocken, KostKalbung, KostBehandlung
};
// BErste and BLetzte are the only bull figures shown as dates; statistik marks every other bull
// column numeric.
enum Bulle : int { BAnzahl, BMonat, BErste, BLetzte, BErfolg, BNichtErfolg, BProzent };

// The milk-recording fields behind figures 13 to 20, in that order.
constexpr const char *kMlpFelder[8] = {"Menge", "Melktage", "Fett", "Eiweiss", "Lactose", "Zellzahl", "Harnstoff",
                                       "Bakterienzahl"};
// The tables behind the cost figures 21 to 26, in that order.
constexpr const char *kKostenTabellen[6] = {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung",
                                            "Geburtenzugang", "Gesundheitsdaten"};

// Converts the UTF-8 literals of this file, which contain umlauts, to QString.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// "0.0" with the decimal comma, halves away from zero.
QString eineStelle(double wert)
{
    return formatGerman(wert, 1);
}

// Whole ten-thousandths divided by a divisor, rounded half away from zero.
qint64 geteiltGerundet(qint64 zaehler, qint64 nenner)
{
    // Works on magnitudes and puts the sign back afterwards, so rounding is symmetric: 7/2 gives 4
    // and -7/2 gives -4. The divisor must not be zero; mittelzeile only calls it with a positive
    // count.
    const bool negativ = (zaehler < 0) != (nenner < 0);
    const qint64 a = zaehler < 0 ? -zaehler : zaehler;
    const qint64 b = nenner < 0 ? -nenner : nenner;
    // A remainder of at least half the divisor rounds up: 5/4 has remainder 1, and 1*2 < 4 gives
    // 1; 6/4 has remainder 2, and 2*2 >= 4 gives 2.
    const qint64 q = (a / b) + ((a % b) * 2 >= b ? 1 : 0);
    return negativ ? -q : q;
}

// Leading blanks, then digits.
int ziffernAmAnfang(const QString &text)
{
    // Only ASCII digits count, so digits of other scripts end the scan, and a text without leading
    // digits, or an empty one, gives 0. Example: "  12 Jahre" gives 12, while "-5" gives 0 because
    // the sign is neither blank nor digit.
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    qint64 v = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        v = v * 10 + (text.at(i).unicode() - '0');
        // Reading stops as soon as the value exceeds one billion, so a long run of digits is not
        // read to its end.
        if (v > 1000000000)
            break;
    }
    return int(v);
}

// ---- Rows read in one pass each ----

struct Kalb
{
    // Invalid when the calf row has no date.
    QDate datum;
    QChar geschlecht;   // 'W', 'M' (as compared, without regard to case) or none
};

// Events of one animal gathered from the Besamung and Geburtenzugang passes; only the lists whose
// figures are chosen get filled, the others stay empty.
struct Tierereignisse
{
    int besamungen = 0;           // rows, dated or not
    std::vector<QDate> besamt;    // the dated inseminations, ascending
    std::vector<Kalb> kaelber;    // calf rows, undated first, then ascending
};

using Ereignisse = std::unordered_map<qint64, Tierereignisse>;

// Subquery limiting the event reads to animals with a last calving date, the same animals jeKuh
// lists.
const QString kMitKalbung = QStringLiteral("select ID from Tierdaten where L_Kalbung is not null");

// Only the exact one-letter values w, W, m and M are recognised; anything else, including blanks
// around the letter, gives a null QChar, which neither sex count matches.
QChar geschlechtLesen(const QVariant &v)
{
    const QString t = v.toString().toUpper();
    if (t == QLatin1String("W"))
        return QLatin1Char('W');
    if (t == QLatin1String("M"))
        return QLatin1Char('M');
    return {};
}

void besamungenLesen(db::Database &db, Ereignisse &e)
{
    // Ordered by Kennung and Datum, so each besamt list comes out ascending, as the binary
    // searches in letzteBesamungVor and jeKuh require. Undated rows are counted in besamungen but
    // kept out of besamt.
    db.forEachRow(QStringLiteral("select Kennung, Datum from Besamung where Kennung in (") + kMitKalbung +
                      QStringLiteral(") order by Kennung, Datum"),
                  {}, [&](const db::RowReader &r) {
                      Tierereignisse &t = e[r.integer(0)];
                      ++t.besamungen;
                      const QDate d = r.date(1);
                      if (d.isValid())
                          t.besamt.push_back(d);
                  });
}

void kaelberLesen(db::Database &db, Ereignisse &e)
{
    // Same ordering: within one animal the undated calf rows come first and the dated ones ascend,
    // which ZwKalbezeit, DKaelber and KalbungenJahr rely on.
    db.forEachRow(QStringLiteral("select Kennung, Datum, Geschlecht from Geburtenzugang where Kennung in (") +
                      kMitKalbung + QStringLiteral(") order by Kennung, Datum"),
                  {}, [&](const db::RowReader &r) {
                      e[r.integer(0)].kaelber.push_back({r.date(1), geschlechtLesen(r.value(2))});
                  });
}

// The newest insemination strictly before a day, in a sorted list.
std::optional<QDate> letzteBesamungVor(const std::vector<QDate> &besamt, const QDate &tag)
{
    // lower_bound finds the first insemination on or after the day, so the one before it is the
    // newest strictly earlier one; an insemination on the calving day itself is not used. With no
    // earlier insemination the result is nullopt.
    auto it = std::lower_bound(besamt.begin(), besamt.end(), tag);
    if (it == besamt.begin())
        return std::nullopt;
    return *(it - 1);
}

// Sum and count of the gestation days of calf rows.
struct Tragesumme
{
    qint64 tage = 0;
    qint64 anzahl = 0;
    void hinzu(const Tierereignisse &t, const Kalb &k)
    {
        // Undated calf rows have no gestation and are skipped; so is a calving with no
        // insemination before it.
        if (!k.datum.isValid())
            return;
        if (const auto b = letzteBesamungVor(t.besamt, k.datum)) {
            tage += b->daysTo(k.datum);
            ++anzahl;
        }
    }
    // Mean in days to one decimal; example: gestations of 280 and 285 days give 282,5. With no
    // measured pair the cell reads 0,0 rather than staying empty.
    QString zelle() const { return anzahl > 0 ? eineStelle(double(tage) / double(anzahl)) : QStringLiteral("0,0"); }
};

// Exact sums of Kosten per key (ten-thousandths summed by the database as whole numbers). The
// groups per animal are formed over one pass of the table ("group by +Kennung"), which is
// faster than walking the Kennung index row by row.
QString kostenAusdruck(const QString &spalte)
{
    // Each amount is rounded to whole ten-thousandths before summing, so the integer sum is exact;
    // a group in which every Kosten is null gives a null sum.
    return QStringLiteral("sum(cast(round(%1 * 10000) as integer))").arg(spalte);
}

Betrag betragAus(const QVariant &v)
{
    // A null sum becomes the default Betrag, the same as for an animal or year without a row.
    return v.isNull() ? Betrag() : Betrag::ausZehntausendsteln(v.toLongLong());
}

// ---- Columns and the mean row ----

struct Tabellenbau
{
    Berichtstabelle tabelle;
    // Runs parallel to the table's columns, one flag per spalte call, and tells mittelzeile which
    // columns to average.
    std::vector<bool> numerisch;

    void spalte(const QString &schluessel, const QString &beschriftung, bool zahl)
    {
        tabelle.spalteHinzufuegen(schluessel, beschriftung, zahl ? output::Rechts : output::Links);
        numerisch.push_back(zahl);
    }
};

// Indexes of the chosen figures in ascending order, so columns and cells follow the order of kKuh
// or kBulle, not the order in which the figures were ticked.
template <size_t N> std::vector<int> gewaehlt(const std::array<bool, N> &wahl)
{
    std::vector<int> out;
    for (size_t i = 0; i < N; ++i)
        if (wahl[i])
            out.push_back(int(i));
    return out;
}

// An empty selection means every figure: then all are set and true is returned. With at least one
// figure chosen the selection is left unchanged and false is returned. statistik passes the
// caller's options, so the caller sees the filled selection afterwards.
template <size_t N> bool wahlVervollstaendigen(std::array<bool, N> &wahl)
{
    if (std::any_of(wahl.begin(), wahl.end(), [](bool b) { return b; }))
        return false;
    wahl.fill(true);
    return true;
}

// ---- Per cow ----

void jeKuh(Tabellenbau &bau, const std::vector<int> &figuren, db::Database &db, const Fortschritt &fortschritt)
{
    // True when any chosen figure is in the list; used so that only the tables the chosen figures
    // need are read.
    auto hat = [&](std::initializer_list<int> f) {
        return std::any_of(figuren.begin(), figuren.end(), [&](int x) { return std::find(f.begin(), f.end(), x) != f.end(); });
    };

    // Animals with a last calving date, sorted by Lebensnr in the DE collation with ID breaking
    // ties; these form the report's rows.
    const db::Recordset tiere = db.query(QStringLiteral("select ID, Lebensnr, TierName, StallPlatz, AnzLakt, L_Kalbung from "
                                                        "Tierdaten where L_Kalbung is not null order by Lebensnr COLLATE DE, ID"));
    Ereignisse e;
    if (hat({Tragedauer, Besamungen, LBesamung, KalbungenJahr}))
        besamungenLesen(db, e);
    if (hat({Tragedauer, ZwKalbezeit, GKaelber, DKaelber, KaelberW, KaelberM, KalbungenJahr}))
        kaelberLesen(db, e);

    // Per animal, the number of checks whose Erfolgreich is J and the number whose Erfolgreich is
    // N, compared without regard to case; other values count in neither.
    std::unordered_map<qint64, std::pair<qint64, qint64>> traechtig;
    if (hat({TraechtigJ, TraechtigN}))
        db.forEachRow(QStringLiteral("select Kennung, sum(Erfolgreich = 'J' COLLATE NOCASEDE), sum(Erfolgreich = 'N' COLLATE "
                                     "NOCASEDE) from Traechtigkeitsfeststellung group by +Kennung"),
                      {}, [&](const db::RowReader &r) { traechtig[r.integer(0)] = {r.integer(1), r.integer(2)}; });

    // Per animal, the database's mean of each milk-recording field in the order of kMlpFelder; a
    // field with no values stays a null QVariant and gives an empty cell.
    std::unordered_map<qint64, std::array<QVariant, 8>> mlp;
    if (hat({Milchmenge, Melktage, Fett, Eiweiss, Lactose, Zellzahl, Harnstoff, Bakterien})) {
        QString sql = QStringLiteral("select Kennung");
        for (const char *f : kMlpFelder)
            sql += QStringLiteral(", avg(%1)").arg(s(f));
        db.forEachRow(sql + QStringLiteral(" from MLPDaten group by +Kennung"), {}, [&](const db::RowReader &r) {
            auto &werte = mlp[r.integer(0)];
            for (int i = 0; i < 8; ++i)
                werte[size_t(i)] = r.isNull(i + 1) ? QVariant() : r.value(i + 1);
        });
    }

    // One map per cost table, indexed like kKostenTabellen; a table is read only when its cost
    // figure is chosen. A Kennung whose Kosten are all null maps to the default Betrag.
    std::array<std::unordered_map<qint64, Betrag>, 6> kosten;
    for (int k = 0; k < 6; ++k) {
        if (!hat({KostRindern + k}))
            continue;
        db.forEachRow(QStringLiteral("select Kennung, %1 from %2 group by +Kennung").arg(kostenAusdruck(QStringLiteral("Kosten")), s(kKostenTabellen[k])),
                      {}, [&](const db::RowReader &r) {
                          kosten[size_t(k)][r.integer(0)] = r.isNull(1) ? Betrag() : Betrag::ausZehntausendsteln(r.integer(1));
                      });
    }

    // Shared empty event set for animals with no insemination or calf row, so the cases below need
    // no null checks.
    const Tierereignisse keine;
    const int gesamt = tiere.recordCount();
    for (int z = 0; z < gesamt; ++z) {
        const QVector<QVariant> &tier = tiere.row(z);
        const qint64 id = tier.at(0).toLongLong();
        const auto it = e.find(id);
        const Tierereignisse &t = it == e.end() ? keine : it->second;
        const QDate lKalbung = tier.at(5).toDate();

        // The three fixed leading cells, matching the Lebensnr, Tiername and StallPlatz columns
        // that statistik lays out before the figure columns.
        QStringList zeile{feldtext(tier.at(1)), feldtext(tier.at(2)), feldtext(tier.at(3))};
        for (int f : figuren) {
            switch (f) {
            case Tragedauer: {
                Tragesumme ts;
                for (const Kalb &k : t.kaelber)
                    ts.hinzu(t, k);
                // An animal without calf rows gets an empty cell; one with calf rows but no
                // measurable gestation gets 0,0.
                zeile << (t.kaelber.empty() ? QString() : ts.zelle());
                break;
            }
            case Besamungen:
                zeile << (t.besamungen > 0 ? QString::number(t.besamungen) : QString());
                break;
            case LBesamung: {
                // Counts the dated inseminations on or after the last calving date, found by
                // binary search in the ascending list. Example: inseminations on 1 February, 1
                // June and 20 June with L_Kalbung on 1 June give 2.
                const auto ab = std::lower_bound(t.besamt.begin(), t.besamt.end(), lKalbung);
                zeile << QString::number(t.besamt.end() - ab);
                break;
            }
            case Kalbungen:
                // Taken from AnzLakt as shown, not counted from the calf rows.
                zeile << feldtext(tier.at(4));
                break;
            case ZwKalbezeit: {
                // Mean days between consecutive distinct calving dates. Rows on the same day
                // (twins) add no pair, and because undated rows come first they never sit between
                // two dated ones. Example: calves on 10 Jan 2020, 10 Jan 2020 and 4 Jan 2021 give
                // one pair of 360 days, shown as 360,0.
                qint64 summe = 0, paare = 0;
                QDate vorher;
                for (const Kalb &k : t.kaelber) {
                    if (k.datum.isValid() && vorher.isValid() && k.datum != vorher) {
                        summe += vorher.daysTo(k.datum);
                        ++paare;
                    }
                    vorher = k.datum;
                }
                zeile << (paare > 0 ? eineStelle(double(summe) / double(paare)) : QStringLiteral("0,0"));
                break;
            }
            case GKaelber:
                zeile << (t.kaelber.empty() ? QString() : QString::number(t.kaelber.size()));
                break;
            case DKaelber: {
                if (t.kaelber.empty()) {
                    zeile << QStringLiteral("0,0");
                    break;
                }
                // Distinct days; an undated row counts as one value of its own.
                qint64 tage = 0;
                for (size_t i = 0; i < t.kaelber.size(); ++i)
                    if (i == 0 || t.kaelber[i].datum != t.kaelber[i - 1].datum)
                        ++tage;
                // Example: three calf rows on two distinct days give 1,5.
                zeile << eineStelle(double(t.kaelber.size()) / double(tage));
                break;
            }
            case KaelberW:
            case KaelberM: {
                const QChar g = f == KaelberW ? QLatin1Char('W') : QLatin1Char('M');
                // Rows whose sex is neither W nor M count in neither column.
                zeile << QString::number(std::count_if(t.kaelber.begin(), t.kaelber.end(), [g](const Kalb &k) { return k.geschlecht == g; }));
                break;
            }
            case KalbungenJahr: {
                // The rows ascend, so the last dated calf row holds the newest calving date.
                QDate letzteKalbung;
                for (const Kalb &k : t.kaelber)
                    if (k.datum.isValid())
                        letzteKalbung = k.datum;
                if (t.besamt.empty() || !letzteKalbung.isValid()) {
                    zeile << QStringLiteral("0,0");
                    break;
                }
                // Days from the first dated insemination to the newest calving; the lactation
                // count read from AnzLakt is scaled to one year over that span. Example: AnzLakt 3
                // over 730 days gives 3 * 365 / 730 = 1,5. A span of zero gives an empty cell.
                const qint64 d = t.besamt.front().daysTo(letzteKalbung);
                if (d == 0)
                    zeile << QString();
                else
                    zeile << eineStelle(double(val(feldtext(tier.at(4)))) * 365.0 / double(d));
                break;
            }
            case TraechtigJ:
            case TraechtigN: {
                const auto tr = traechtig.find(id);
                // Animals without checks show 0.
                const qint64 n = tr == traechtig.end() ? 0 : (f == TraechtigJ ? tr->second.first : tr->second.second);
                zeile << QString::number(n);
                break;
            }
            case Milchmenge: case Melktage: case Fett: case Eiweiss: case Lactose: case Zellzahl: case Harnstoff: case Bakterien: {
                const auto m = mlp.find(id);
                // f - Milchmenge picks the field's slot, relying on the enum order matching
                // kMlpFelder.
                const QVariant v = m == mlp.end() ? QVariant() : m->second[size_t(f - Milchmenge)];
                zeile << (v.isNull() ? QString() : eineStelle(v.toDouble()));
                break;
            }
            default: {   // the cost figures
                // f - KostRindern picks the table's map; an animal without a row in that table, or
                // a table that was not read, shows the default Betrag.
                const auto &tabelle = kosten[size_t(f - KostRindern)];
                const auto k = tabelle.find(id);
                zeile << (k == tabelle.end() ? Betrag() : k->second).waehrung();
                break;
            }
            }
        }
        bau.tabelle.zeileHinzufuegen(zeile);
        // Reports one finished row out of gesamt when a progress callback is set.
        if (fortschritt)
            fortschritt(z + 1, gesamt);
    }
}

// ---- Per year ----

// The year condition: the row's own date in the range, its animal with a calving date. The range
// is read in one pass over the table ("+" keeps the date index out): over years the index would
// fetch nearly every row one by one.
const QString kJahrBedingung = QStringLiteral(
    " X where X.Kennung in (select ID from Tierdaten where L_Kalbung is not null) and +X.Datum >= ? and +X.Datum <= ?");

// One grouped query per table: per year the values of the expressions.
std::map<int, QVector<QVariant>> jeJahrLesen(db::Database &db, const QString &tabelle, const QStringList &ausdruecke, int von, int bis)
{
    std::map<int, QVector<QVariant>> out;
    // Takes the year from the first four characters of X.Datum, which relies on the stored dates
    // beginning with the year, and groups by it; the expressions refer to the table's columns
    // through the alias X that kJahrBedingung introduces.
    const QString sql = QStringLiteral("select cast(substr(X.Datum, 1, 4) as integer) as jahr, ") + ausdruecke.join(QStringLiteral(", ")) +
                        QStringLiteral(" from ") + tabelle + kJahrBedingung + QStringLiteral(" group by jahr");
    // The range covers whole calendar years, from 1 January of von to 31 December of bis.
    db.forEachRow(sql, {QDate(von, 1, 1), QDate(bis, 12, 31)}, [&](const db::RowReader &r) {
        QVector<QVariant> werte;
        for (int i = 0; i < int(ausdruecke.size()); ++i)
            werte << (r.isNull(i + 1) ? QVariant() : r.value(i + 1));
        out[int(r.integer(0))] = werte;
    });
    return out;
}

QVariant jahrwert(const std::map<int, QVector<QVariant>> &werte, int jahr, int i)
{
    const auto it = werte.find(jahr);
    // A year without rows, or an index past the row's values, gives a null QVariant, because
    // QVector::value returns a default-constructed value for an index out of range.
    return it == werte.end() ? QVariant() : it->second.value(i);
}

void jeJahr(Tabellenbau &bau, const std::vector<int> &figuren, int von, int bis, db::Database &db, const Fortschritt &fortschritt)
{
    auto hat = [&](std::initializer_list<int> f) {
        return std::any_of(figuren.begin(), figuren.end(), [&](int x) { return std::find(f.begin(), f.end(), x) != f.end(); });
    };

    // Calf rows of the range: gestation, calves by sex, the calving count (distinct animal-days)
    // and the calving costs.
    struct Kalbjahr
    {
        Tragesumme trage;
        qint64 kaelber = 0, weiblich = 0, maennlich = 0;
        // A set of (animal, day) pairs, so twins of one cow on one day count as a single calving.
        std::set<std::pair<qint64, QDate>> kalbungen;
        Betrag kosten;
    };
    std::map<int, Kalbjahr> kalbjahre;
    if (hat({Tragedauer, Kalbungen, GKaelber, DKaelber, KaelberW, KaelberM, KostKalbung})) {
        Ereignisse e;
        // Only gestation needs the inseminations. They are read for every dated insemination of
        // the animals with a calving, not only those in the range, so a calving early in year von
        // can still find an insemination from the year before.
        if (hat({Tragedauer}))
            besamungenLesen(db, e);
        db.forEachRow(QStringLiteral("select X.Kennung, X.Datum, X.Geschlecht, cast(round(X.Kosten * 10000) as integer) from "
                                     "Geburtenzugang") + kJahrBedingung,
                      {QDate(von, 1, 1), QDate(bis, 12, 31)}, [&](const db::RowReader &r) {
                          const qint64 id = r.integer(0);
                          const Kalb k{r.date(1), geschlechtLesen(r.value(2))};
                          // A calf row counts in the year of its own date; undated rows have no
                          // year and are dropped.
                          if (!k.datum.isValid())
                              return;
                          Kalbjahr &j = kalbjahre[k.datum.year()];
                          const auto it = e.find(id);
                          // A calving whose animal has no dated insemination adds to the counts
                          // but not to the gestation mean.
                          if (it != e.end())
                              j.trage.hinzu(it->second, k);
                          ++j.kaelber;
                          j.weiblich += k.geschlecht == QLatin1Char('W');
                          j.maennlich += k.geschlecht == QLatin1Char('M');
                          j.kalbungen.insert({id, k.datum});
                          // Calving costs are summed from this same pass; a null Kosten adds
                          // nothing.
                          if (!r.isNull(3))
                              j.kosten += Betrag::ausZehntausendsteln(r.integer(3));
                      });
    }

    // One pass per table; a table's counts and its costs come from the same pass.
    using Jahreswerte = std::map<int, QVector<QVariant>>;
    Jahreswerte besamungen, traechtig, mlp;
    std::array<Jahreswerte, 6> kostenTabelle;
    // For each cost figure, the year table and the column index that hold its sum. An entry stays
    // null when its figure is not chosen, and KostKalbung is taken from kalbjahre instead.
    std::array<std::pair<const Jahreswerte *, int>, 6> kostenQuelle{};
    const QString kostenSumme = kostenAusdruck(QStringLiteral("X.Kosten"));
    if (hat({Besamungen, KostBesamung})) {
        // Column 0 counts the inseminations, column 1 sums their costs.
        besamungen = jeJahrLesen(db, QStringLiteral("Besamung"), {QStringLiteral("count(*)"), kostenSumme}, von, bis);
        kostenQuelle[size_t(KostBesamung - KostRindern)] = {&besamungen, 1};
    }
    if (hat({TraechtigJ, TraechtigN, KostTraecht})) {
        // Columns 0 and 1 count the J and N checks with case ignored; column 2 sums the costs.
        traechtig = jeJahrLesen(db, QStringLiteral("Traechtigkeitsfeststellung"),
                                {QStringLiteral("sum(X.Erfolgreich = 'J' COLLATE NOCASEDE)"),
                                 QStringLiteral("sum(X.Erfolgreich = 'N' COLLATE NOCASEDE)"), kostenSumme},
                                von, bis);
        kostenQuelle[size_t(KostTraecht - KostRindern)] = {&traechtig, 2};
    }
    if (hat({Milchmenge, Melktage, Fett, Eiweiss, Lactose, Zellzahl, Harnstoff, Bakterien})) {
        QStringList a;
        for (const char *f : kMlpFelder)
            a << QStringLiteral("avg(X.%1)").arg(s(f));
        mlp = jeJahrLesen(db, QStringLiteral("MLPDaten"), a, von, bis);
    }
    // The three cost tables without count figures of their own are read only for their sums, each
    // into its own slot of kostenTabelle.
    for (int k : {KostRindern, KostTrocken, KostBehandlung}) {
        if (!hat({k}))
            continue;
        const size_t i = size_t(k - KostRindern);
        kostenTabelle[i] = jeJahrLesen(db, s(kKostenTabellen[i]), {kostenSumme}, von, bis);
        kostenQuelle[i] = {&kostenTabelle[i], 0};
    }

    const Kalbjahr keinJahr;
    // Every year of the range gets a row, including years without data; bereichePruefen has
    // already rejected a bis below von.
    const int gesamt = bis - von + 1;
    for (int y = von; y <= bis; ++y) {
        const auto kj = kalbjahre.find(y);
        const Kalbjahr &j = kj == kalbjahre.end() ? keinJahr : kj->second;
        // The number of distinct calvings in the year.
        const qint64 c = qint64(j.kalbungen.size());
        QStringList zeile{QString::number(y)};
        for (int f : figuren) {
            switch (f) {
            case Tragedauer:
                zeile << j.trage.zelle();
                break;
            case Besamungen:
                // A year without inseminations shows 0, because the null QVariant reads as zero.
                zeile << QString::number(jahrwert(besamungen, y, 0).toLongLong());
                break;
            case LBesamung:
            case ZwKalbezeit:
            case KalbungenJahr:
                // These per-cow figures have no per-year value here and show a dash.
                zeile << QStringLiteral("-");
                break;
            case Kalbungen:
                zeile << (c > 0 ? QString::number(c) : QString());
                break;
            case GKaelber:
                zeile << QString::number(j.kaelber);
                break;
            case DKaelber:
                // Calves per calving; example: 5 calves from 4 calvings give 1,25, shown as 1,3
                // after rounding half away from zero.
                zeile << (j.kaelber > 0 && c > 0 ? eineStelle(double(j.kaelber) / double(c)) : QString());
                break;
            case KaelberW:
                zeile << QString::number(j.weiblich);
                break;
            case KaelberM:
                zeile << QString::number(j.maennlich);
                break;
            case TraechtigJ:
            case TraechtigN:
                zeile << QString::number(jahrwert(traechtig, y, f == TraechtigJ ? 0 : 1).toLongLong());
                break;
            case Milchmenge: case Melktage: case Fett: case Eiweiss: case Lactose: case Zellzahl: case Harnstoff: case Bakterien: {
                const QVariant v = jahrwert(mlp, y, f - Milchmenge);
                zeile << (v.isNull() ? QString() : eineStelle(v.toDouble()));
                break;
            }
            case KostKalbung:
                zeile << j.kosten.waehrung();
                break;
            default: {
                // Cost figures other than KostKalbung: a null source, meaning the table was not
                // read, or a year without rows gives the default Betrag.
                const auto &[quelle, spalte] = kostenQuelle[size_t(f - KostRindern)];
                zeile << (quelle ? betragAus(jahrwert(*quelle, y, spalte)) : Betrag()).waehrung();
                break;
            }
            }
        }
        bau.tabelle.zeileHinzufuegen(zeile);
        if (fortschritt)
            fortschritt(y - von + 1, gesamt);
    }
}

// ---- Per calving number ----

void jeKalbung(Tabellenbau &bau, int von, int bis, db::Database &db, const Fortschritt &fortschritt)
{
    std::map<int, std::array<qint64, 3>> zahlen;
    // Calf rows grouped by Laktation within [von, bis]. The sex sums compare without regard to
    // case and are null only when no comparison in the group has a value, which is then read as 0.
    db.forEachRow(QStringLiteral("select Laktation, count(*), sum(Geschlecht = 'W' COLLATE NOCASEDE), sum(Geschlecht = 'M' "
                                 "COLLATE NOCASEDE) from Geburtenzugang where Laktation >= ? and Laktation <= ? group by Laktation"),
                  {von, bis}, [&](const db::RowReader &r) {
                      zahlen[int(r.integer(0))] = {r.integer(1), r.isNull(2) ? 0 : r.integer(2), r.isNull(3) ? 0 : r.integer(3)};
                  });
    const int gesamt = bis - von + 1;
    for (int n = von; n <= bis; ++n) {
        const auto it = zahlen.find(n);
        // Every lactation number in the range gets a row, with zeros where no calf row carries it.
        const std::array<qint64, 3> z = it == zahlen.end() ? std::array<qint64, 3>{} : it->second;
        bau.tabelle.zeileHinzufuegen(QStringList{QString::number(n), QString::number(z[0]), QString::number(z[1]), QString::number(z[2])});
        if (fortschritt)
            fortschritt(n - von + 1, gesamt);
    }
}

// ---- Bulls ----

struct Besamungsfall
{
    qint64 kennung = 0;
    QDate datum;
    int erfolg = 0;   // 1 successful, -1 unsuccessful, 0 no check in its window
};

struct Pruefung
{
    QDate datum;
    // True only when Erfolgreich, trimmed, is exactly J; any other value counts as an unsuccessful
    // check.
    bool erfolgreich = false;
};

// The check that decides an insemination: the earliest in its window (the same day up to the same
// day three months later, a missing day clamped to the month's end), then the lowest ID.
int erfolgBestimmen(const std::unordered_map<qint64, std::vector<Pruefung>> &pruefungen, const Besamungsfall &b)
{
    // An undated insemination, or an animal without dated checks, stays undecided.
    if (!b.datum.isValid())
        return 0;
    const auto it = pruefungen.find(b.kennung);
    if (it == pruefungen.end())
        return 0;
    const std::vector<Pruefung> &p = it->second;
    // The animal's checks are sorted by date and then ID, so lower_bound yields the earliest check
    // on or after the insemination day, and the lowest ID among checks on the same day.
    const auto erste = std::lower_bound(p.begin(), p.end(), b.datum, [](const Pruefung &x, const QDate &d) { return x.datum < d; });
    // QDate::addMonths clamps to the month's end, so an insemination on 30 November 2023 has its
    // window up to 29 February 2024. If the first check falls after the window, the insemination
    // stays undecided even when later checks exist.
    if (erste == p.end() || erste->datum > b.datum.addMonths(3))
        return 0;
    return erste->erfolgreich ? 1 : -1;
}

struct Bullensumme
{
    qint64 n = 0;
    QDate erste, letzte;
    qint64 erfolgreich = 0, nichtErfolgreich = 0;

    void hinzu(const Besamungsfall &b)
    {
        // n counts every insemination, dated or not; only dated ones move the first and last date.
        ++n;
        if (b.datum.isValid()) {
            if (!erste.isValid() || b.datum < erste)
                erste = b.datum;
            if (!letzte.isValid() || b.datum > letzte)
                letzte = b.datum;
        }
        // Undecided inseminations count in neither total.
        erfolgreich += b.erfolg > 0;
        nichtErfolgreich += b.erfolg < 0;
    }

    QString prozent() const
    {
        // Example: 3 successful and 1 unsuccessful give 1 * 100 / 4 = 25,0. With no decided
        // insemination the cell is empty.
        const qint64 mit = erfolgreich + nichtErfolgreich;
        return mit > 0 ? eineStelle(double(nichtErfolgreich) * 100.0 / double(mit)) : QString();
    }
};

struct Bullendaten
{
    // By the tank row the insemination's straw came from (Kesselzuordnung: the key of its bull's
    // tag, then name and spelling), 0 for a bull the tank does not hold; undated rows included,
    // rows whose bull tag has no key (blank, or only characters nobody sees) left out.
    std::unordered_map<qint64, std::vector<Besamungsfall>> jeBulle;
};

Bullendaten bullendatenLesen(db::Database &db, bool mitErfolg)
{
    // Read only when a success figure is chosen; rows without a date are excluded in the SQL.
    std::unordered_map<qint64, std::vector<Pruefung>> pruefungen;
    if (mitErfolg)
        db.forEachRow(QStringLiteral("select Kennung, Datum, Erfolgreich from Traechtigkeitsfeststellung where Datum is not null "
                                     "order by Kennung, Datum, ID"),
                      {}, [&](const db::RowReader &r) {
                          pruefungen[r.integer(0)].push_back({r.date(1), r.value(2).toString().trimmed() == QLatin1String("J")});
                      });
    Bullendaten d;
    const Kesselzuordnung zuordnung(db);
    db.forEachRow(QStringLiteral("select Kennung, Datum, LNrBulle, NameBulle from Besamung where LNrBulle is not null"), {},
                  [&](const db::RowReader &r) {
                      const QString lnr = r.value(2).toString();
                      // A null NameBulle is passed as an empty text.
                      const qint64 bulle = zuordnung.bulle(lnr, r.isNull(3) ? QString() : r.value(3).toString());
                      if (bulle == 0 && lebensnummerSchluessel(lnr).isEmpty())
                          return;
                      Besamungsfall b{r.integer(0), r.date(1), 0};
                      // The success of each insemination is decided once here, so both bull
                      // reports share the same decision.
                      if (mitErfolg)
                          b.erfolg = erfolgBestimmen(pruefungen, b);
                      d.jeBulle[bulle].push_back(b);
                  });
    return d;
}

void jeBulle(Tabellenbau &bau, const std::vector<int> &figuren, db::Database &db, const Fortschritt &fortschritt)
{
    // The success figures are BErfolg and later, so the checks are read only when one of them is
    // chosen.
    const bool mitErfolg = std::any_of(figuren.begin(), figuren.end(), [](int f) { return f >= BErfolg; });
    // Every bull of the tank forms a row, sorted by Lebensnummer in the DE collation and then ID,
    // including bulls without inseminations; their inseminations are looked up by the tank row's
    // ID.
    const db::Recordset bullen =
        db.query(QStringLiteral("select Lebensnummer, Name, RasseHit, ID from Kesseldaten order by Lebensnummer COLLATE DE, ID"));
    const Bullendaten d = bullendatenLesen(db, mitErfolg);
    const int gesamt = bullen.recordCount();
    for (int z = 0; z < gesamt; ++z) {
        const QVector<QVariant> &bulle = bullen.row(z);
        const QString nummer = feldtext(bulle.at(0));
        Bullensumme summe;
        const auto it = d.jeBulle.find(bulle.at(3).toLongLong());
        if (it != d.jeBulle.end())
            for (const Besamungsfall &b : it->second)
                summe.hinzu(b);
        QStringList zeile{nummer, feldtext(bulle.at(1)), feldtext(bulle.at(2))};
        for (int f : figuren) {
            switch (f) {
            case BAnzahl:
                zeile << QString::number(summe.n);
                break;
            case BMonat: {
                QString zelle;
                if (summe.n > 0 && summe.erste.isValid() && summe.letzte.isValid()) {
                    // Counts calendar-month boundaries between the first and last dated
                    // insemination, while n also counts undated ones. Example: 12 inseminations
                    // from 15 January to 2 July of one year give m = 6 and 2,0; if all fall in one
                    // month, m = 0 and the cell stays empty.
                    const int m = (summe.letzte.year() - summe.erste.year()) * 12 + summe.letzte.month() - summe.erste.month();
                    if (m != 0)
                        zelle = eineStelle(double(summe.n) / double(m));
                }
                zeile << zelle;
                break;
            }
            case BErste:
                zeile << datumtext(summe.erste);
                break;
            case BLetzte:
                zeile << datumtext(summe.letzte);
                break;
            case BErfolg:
                zeile << QString::number(summe.erfolgreich);
                break;
            case BNichtErfolg:
                zeile << QString::number(summe.nichtErfolgreich);
                break;
            case BProzent:
                zeile << summe.prozent();
                break;
            }
        }
        bau.tabelle.zeileHinzufuegen(zeile);
        if (fortschritt)
            fortschritt(z + 1, gesamt);
    }
}

void bullenJeJahr(Tabellenbau &bau, const std::vector<int> &figuren, int von, int bis, db::Database &db, const Fortschritt &fortschritt)
{
    const bool mitErfolg = std::any_of(figuren.begin(), figuren.end(), [](int f) { return f >= BErfolg; });
    const Bullendaten d = bullendatenLesen(db, mitErfolg);
    std::map<int, Bullensumme> jahre;
    // Inseminations under every bull key count, including key 0 for bulls outside the tank;
    // undated ones and years outside the range are left out.
    for (const auto &eintrag : d.jeBulle) {
        for (const Besamungsfall &b : eintrag.second)
            if (b.datum.isValid() && b.datum.year() >= von && b.datum.year() <= bis)
                jahre[b.datum.year()].hinzu(b);
    }
    const Bullensumme keine;
    const int gesamt = bis - von + 1;
    for (int y = von; y <= bis; ++y) {
        const auto it = jahre.find(y);
        const Bullensumme &summe = it == jahre.end() ? keine : it->second;
        QStringList zeile{QString::number(y)};
        for (int f : figuren) {
            switch (f) {
            case BAnzahl:
                zeile << QString::number(summe.n);
                break;
            case BMonat:
                // Per year the monthly rate divides by twelve, whatever the spread of the dates.
                zeile << (summe.n > 0 ? eineStelle(double(summe.n) / 12.0) : QString());
                break;
            case BErfolg:
                zeile << QString::number(summe.erfolgreich);
                break;
            case BNichtErfolg:
                zeile << QString::number(summe.nichtErfolgreich);
                break;
            case BProzent:
                zeile << summe.prozent();
                break;
            default:   // the two dates have no per-year column
                break;
            }
        }
        bau.tabelle.zeileHinzufuegen(zeile);
        if (fortschritt)
            fortschritt(y - von + 1, gesamt);
    }
}

} // namespace

const std::array<Kennzahl, kAnzahlKuhKennzahlen> &kuhKennzahlen()
{
    return kKuh;
}

const std::array<Kennzahl, kAnzahlBullenKennzahlen> &bullenKennzahlen()
{
    return kBulle;
}

// The entries in figure order; statistikLaden and statistikSpeichern match stored selections by
// these texts.
QStringList kuhEintraege()
{
    QStringList l;
    for (const Kennzahl &k : kKuh)
        l << s(k.eintrag);
    return l;
}

QStringList bullenEintraege()
{
    QStringList l;
    for (const Kennzahl &k : kBulle)
        l << s(k.eintrag);
    return l;
}

// Leading blanks are skipped and the digits that follow are read: "2010" gives 2010, while "abc"
// and an empty text give 0.
int val(const QString &text)
{
    return ziffernAmAnfang(text);
}

StatistikOptionen statistikLaden(Settings &st)
{
    // Stored years below 1901 and calving numbers below 1 are replaced by defaults and written
    // back before the options are built.
    if (st.statistikJahrVon() < 1901)
        st.setStatistikJahrVon(2002);
    if (st.statistikJahrBis() < 1901)
        st.setStatistikJahrBis(2006);
    if (st.statistikKalbungVon() < 1)
        st.setStatistikKalbungVon(1);
    if (st.statistikKalbungBis() < 1)
        st.setStatistikKalbungBis(10);
    StatistikOptionen o;
    // The four range texts come from four consecutive stored values, in the order of bereich: year
    // from, year to, calving from, calving to.
    for (int i = 0; i < 4; ++i)
        o.bereich[size_t(i)] = QString::number(st.wert(208 + i));
    const QString kuh = st.statistikListe(0);
    const QString bulle = st.statistikListe(1);
    for (int i = 0; i < kAnzahlKuhKennzahlen; ++i)
        o.kuh[size_t(i)] = reports::feldGewaehlt(kuh, s(kKuh[size_t(i)].eintrag));
    for (int i = 0; i < kAnzahlBullenKennzahlen; ++i)
        o.bulle[size_t(i)] = reports::feldGewaehlt(bulle, s(kBulle[size_t(i)].eintrag));
    return o;
}

void statistikSpeichern(const StatistikOptionen &o, Settings &st)
{
    // The range texts are stored as the numbers they begin with, so "2010x" is kept as 2010 and an
    // unreadable text as 0.
    for (int i = 0; i < 4; ++i)
        st.setWert(208 + i, val(o.bereich[size_t(i)]));
    QStringList kuh, bulle;
    for (int i = 0; i < kAnzahlKuhKennzahlen; ++i)
        if (o.kuh[size_t(i)])
            kuh << s(kKuh[size_t(i)].eintrag);
    for (int i = 0; i < kAnzahlBullenKennzahlen; ++i)
        if (o.bulle[size_t(i)])
            bulle << s(kBulle[size_t(i)].eintrag);
    // Only the chosen entries are written, in figure order, and statistikLaden reads them back
    // through feldGewaehlt.
    st.setStatistikListe(0, reports::feldauswahlText(kuh));
    st.setStatistikListe(1, reports::feldauswahlText(bulle));
}

Findings bereichePruefen(Statistikart art, const std::array<QString, 4> &bereich)
{
    const int jv = val(bereich[0]), jb = val(bereich[1]), kv = val(bereich[2]), kb = val(bereich[3]);
    Findings f;
    // The year checks apply only to the reports with a year range. Example: 2000 to 2025 spans 25
    // years and adds kJahrSpanne; 2010 to 2005 adds kJahrVertauscht.
    if (art == Statistikart::JeJahr || art == Statistikart::BullenJeJahr) {
        if (jb < jv)
            f.add(kJahrVertauscht);
        if (jb - jv > 20)
            f.add(kJahrSpanne);
        if (jv < 1900 || jb > 2099)
            f.add(kJahrZeitraum);
    }
    if (art == Statistikart::JeKalbung) {
        if (kb < kv)
            f.add(kKalbungVertauscht);
        if (kb - kv > 20)
            f.add(kKalbungSpanne);
        // A text without leading digits reads as 0 and is flagged here.
        if (kv == 0 || kb == 0)
            f.add(kKalbungNull);
    }
    // Checked for every kind of report, not only the one per calving.
    if (kb > 20)
        f.add(kKalbungBisUeber20);
    return f;
}

std::optional<Betrag> zellwertLesen(const QString &zelle)
{
    QString t = zelle;
    // Removes the euro sign and surrounding blanks, so a currency cell and a plain number both
    // reach Betrag::lesen in the same form.
    t.remove(QChar(0x20AC));
    t = t.trimmed();
    return Betrag::lesen(t);
}

QStringList mittelzeile(const Berichtstabelle &tabelle, const std::vector<bool> &numerisch)
{
    QStringList zeile{QStringLiteral("SCHNITT")};
    const int n = tabelle.anzahlZeilen();
    // Starts at column 1, because the first column holds the SCHNITT caption.
    for (int c = 1; c < tabelle.anzahlSpalten(); ++c) {
        // Text columns, and columns without a flag, get an empty cell.
        if (size_t(c) >= numerisch.size() || !numerisch[size_t(c)]) {
            zeile << QString();
            continue;
        }
        qint64 summe = 0, anzahl = 0;
        for (int z = 0; z < n; ++z) {
            const auto w = zellwertLesen(tabelle.zellText(z, c));
            // Cells Betrag::lesen cannot read are skipped, as are those for which istNull holds,
            // so they change neither the sum nor the count.
            if (!w || w->istNull())
                continue;
            summe += w->zehntausendstel();
            ++anzahl;
        }
        const bool kosten = tabelle.spalten().at(c).schluessel.startsWith(QLatin1String("Kost"));
        if (kosten) {
            // Cost columns are averaged to whole cents: the sum in ten-thousandths divided by
            // count * 100. Example: 12,34 and 10,00 give 223400 / 200 = 1117 cents, i.e. 11,17,
            // shown through waehrung.
            zeile << Betrag::ausCent(anzahl > 0 ? geteiltGerundet(summe, anzahl * 100) : 0).waehrung();
        } else {
            // Other columns are averaged to tenths by dividing by count * 1000. Example: 3,5 and
            // 4,0 give 75000 / 2000 = 37.5, rounded to 38 tenths and written 3,8. With no readable
            // cell the result is 0,0.
            const qint64 zehntel = anzahl > 0 ? geteiltGerundet(summe, anzahl * 1000) : 0;
            const qint64 betragZehntel = zehntel < 0 ? -zehntel : zehntel;
            // Sign and magnitude are written separately so a mean of -0,3 keeps its minus: zehntel
            // -3 gives "-", 0 and 3.
            zeile << QStringLiteral("%1%2,%3").arg(zehntel < 0 ? QStringLiteral("-") : QString()).arg(betragZehntel / 10).arg(betragZehntel % 10);
        }
    }
    return zeile;
}

Berichtsausgang statistik(Statistikart art, StatistikOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    const Findings befunde = bereichePruefen(art, o.bereich);
    // With any finding no data is read, and the caller gets the findings as the message.
    if (!befunde.isEmpty()) {
        // The report frame's form under the statistics' own heading.
        Berichtsausgang a = reports::befundAusgang(befunde);
        a.meldung = kStatistikKopf + QStringLiteral("\n\n");
        for (const Finding &f : befunde)
            a.meldung += f.text + QLatin1Char('\n');
        return a;
    }
    const bool kuhReiter = art == Statistikart::JeKuh || art == Statistikart::JeJahr || art == Statistikart::JeKalbung;
    // Only the selection of the chosen tab is completed; JeKalbung completes the cow selection
    // although its columns are fixed.
    if (kuhReiter)
        wahlVervollstaendigen(o.kuh);
    else
        wahlVervollstaendigen(o.bulle);

    QStringList hinweise;
    // The hints travel with both the list output and the error output.
    if (art == Statistikart::BullenJeJahr)
        hinweise << kBullenJahrHinweis;

    const int jahrVon = val(o.bereich[0]), jahrBis = val(o.bereich[1]);
    const int kalbVon = val(o.bereich[2]), kalbBis = val(o.bereich[3]);
    Tabellenbau bau;
    const std::vector<int> kuh = gewaehlt(o.kuh);
    std::vector<int> bulle = gewaehlt(o.bulle);
    switch (art) {
    case Statistikart::JeKuh:
        // The leading columns must match the fixed cells that each row builder puts first in its
        // rows.
        bau.spalte(QStringLiteral("Lebensnr"), QStringLiteral("Lebensnr"), false);
        bau.spalte(QStringLiteral("Tiername"), QStringLiteral("Tiername"), false);
        bau.spalte(QStringLiteral("StallPlatz"), QStringLiteral("StallPlatz"), false);
        break;
    case Statistikart::JeBulle:
        bau.spalte(QStringLiteral("Lebensnr"), QStringLiteral("Lebensnr"), false);
        bau.spalte(QStringLiteral("Tiername"), QStringLiteral("Tiername"), false);
        bau.spalte(QStringLiteral("RasseHit"), QStringLiteral("RasseHit"), false);
        break;
    case Statistikart::JeJahr:
    case Statistikart::BullenJeJahr:
        bau.spalte(QStringLiteral("Jahr"), QStringLiteral("Jahr"), false);
        break;
    case Statistikart::JeKalbung:
        bau.spalte(QStringLiteral("Laktation"), QStringLiteral("Laktation"), false);
        // The calf counts per lactation are numeric but get no mean row.
        bau.spalte(QStringLiteral("kälber"), QStringLiteral("Kälber"), true);
        bau.spalte(QStringLiteral("weiblich"), QStringLiteral("Kälber_W"), true);
        bau.spalte(QStringLiteral("männlich"), QStringLiteral("Kälber_M"), true);
        break;
    }
    if (art == Statistikart::JeKuh || art == Statistikart::JeJahr)
        for (int f : kuh)
            bau.spalte(s(kKuh[size_t(f)].schluessel), s(kKuh[size_t(f)].schluessel), true);
    if (art == Statistikart::BullenJeJahr)
        bulle.erase(std::remove_if(bulle.begin(), bulle.end(), [](int f) { return f == BErste || f == BLetzte; }), bulle.end());
    if (art == Statistikart::JeBulle || art == Statistikart::BullenJeJahr)
        for (int f : bulle)
            bau.spalte(s(kBulle[size_t(f)].schluessel), s(kBulle[size_t(f)].schluessel), f != BErste && f != BLetzte);

    try {
        switch (art) {
        case Statistikart::JeKuh:
            jeKuh(bau, kuh, db, fortschritt);
            break;
        case Statistikart::JeJahr:
            jeJahr(bau, kuh, jahrVon, jahrBis, db, fortschritt);
            break;
        case Statistikart::JeKalbung:
            jeKalbung(bau, kalbVon, kalbBis, db, fortschritt);
            break;
        case Statistikart::JeBulle:
            jeBulle(bau, bulle, db, fortschritt);
            break;
        case Statistikart::BullenJeJahr:
            bullenJeJahr(bau, bulle, jahrVon, jahrBis, db, fortschritt);
            break;
        }
    } catch (const db::DbError &e) {
        // A database error while reading ends in the error output, and the table built so far is
        // dropped.
        return reports::fehlerAusgang(QStringLiteral("Das Lesen der Statistikdaten"), e, hinweise);
    }
    if (art != Statistikart::JeKalbung)
        bau.tabelle.zeileHinzufuegen(mittelzeile(bau.tabelle, bau.numerisch));
    return reports::listeOderLeer(std::move(bau.tabelle), hinweise);
}

} // namespace kerfa::herdstats
