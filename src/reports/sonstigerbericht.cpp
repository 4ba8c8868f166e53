/*
 * Computes the fertility and lifetime figures of the report dialog. The two herd-wide figures are
 * counted by single queries and returned as message text. Every other figure first completes the
 * options and reads the chosen animals into Tier records, with an index from ID to position. It
 * then reads all their calving and insemination days in two passes into those records.
 * zeilenEinesTiers turns each animal into zero or more Wertzeile rows, which are optionally sorted
 * by value and laid out beside the checked animal columns. The day lists must be sorted and
 * distinct before that step, because its binary searches depend on it.
 */
#include "sonstigerbericht.h"

#include "gesundheitsbericht.h"

#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kerfa::reports {

namespace {

// Captions indexed by Kennzahl, so their order must follow the enum; kennzahlKnopf guards the
// index.
const std::array<const char *, kAnzahlKennzahlen> kKnoepfe = {
    "Zwischenkalbezeiten",
    "Durchschnittliche Zwischenkalbezeiten",
    "Tiere ab x Laktationen",
    "Rastzeiten",
    "Durchschnittliche Rastzeiten",
    "Zwischenbesamungszeiten (ab 1. Kalbung)",
    "Durchschn. Zwischenbes. (ab 1. Kalbung)",
    "Verzögerungszeit",
    "Zwischentragezeiten",
    "Durchschnittliche Zwischentragezeiten",
    "Besamungsindex  (Anz.Besam. / Anz.Kalb)",
    "Non-Return-Rate 90",
    "Anteil Tragender Kühe",
    "Nutzungsdauer Kühe",
};

// Value-column headings, indexed like kKnoepfe; entries 11 and 12 stay empty because those figures
// return a message instead of a list.
const std::array<const char *, kAnzahlKennzahlen> kSpalten = {
    "Zwischenkalbezeit(Tage)",
    "Durchschn.Zwischenkalbezeit(Tage)",
    "Laktationen",
    "Rastzeit(Tage)",
    "Durchschn.Rastzeit(Tage)",
    "Zwischenbesamungszeit(Tage)",
    "Durchschn.ZwischenbesZeit(Tage)",
    "Verzögerungszeit(Tage)",
    "Zwischentragzeit(Tage)",
    "Durchschn.Zwischentragzeit(Tage)",
    "Besamungsindex",
    "",
    "",
    "Nutzungsdauer(Jahre)",
};

// These three arrays run in parallel and are indexed like SonstigeOptionen::tierspalten and
// sortierung 0 to 2: the result column key, its heading and the Tierdaten field read for it.
const std::array<const char *, 3> kSpaltenSchluessel = {"lebensnr", "tiername", "stallplatz"};
const std::array<const char *, 3> kSpaltenKopf = {"Lebensnr", "Tiername", "StallPlatz"};
const std::array<const char *, 3> kTierfelder = {"Lebensnr", "TierName", "StallPlatz"};

// Joins the lines of the message texts of the two herd-wide figures.
const QString kZeilenumbruch = QStringLiteral("\r\n");

// One animal as the figures need it, filled in two stages: first from Tierdaten, then by
// datenLesen.
struct Tier
{
    qint64 id = 0;
    // Same order as the table's animal columns, so each row's cells line up under their headings.
    QStringList felder;     // texts of the checked animal columns
    QString anzLakt;        // feldtext of AnzLakt
    // Invalid when the animal has no readable departure date; Nutzungsdauer then gives no row for
    // it.
    QDate abgang;
    std::vector<QDate> kalbungen;     // distinct, ascending, dates only
    // Kept sorted and distinct like kalbungen; the upper_bound and lower_bound calls below rely on
    // that.
    std::vector<QDate> besamungen;
};

// One output row; several rows may belong to the same animal.
struct Wertzeile
{
    int tier = 0;     // index into the animals
    // Rounded to the decimals shown, so values that print alike tie and keep their read order in
    // the stable value sort.
    double wert = 0;  // the number the value sort uses
    QString text;
};

// Whole days as list text, using the same number formatting as the counts in the message boxes.
QString tage(qint64 d)
{
    return zahlMitVorzeichenstelle(d);
}

// Arithmetic mean; mittelZeile checks for an empty vector first, because the division needs at
// least one value.
double mittel(const std::vector<qint64> &werte)
{
    double summe = 0;
    for (qint64 w : werte)
        summe += double(w);
    return summe / double(werte.size());
}

// Distinct calendar days of one column per animal, read for all chosen animals at once and
// handed to the animals in memory. Values that are no date are skipped: a pair holding one
// gives no interval.
void datenLesen(db::Database &db, const QString &tabelle, const SqlTeil &bedingung,
                std::unordered_map<qint64, int> &index, std::vector<Tier> &tiere, bool kalbung)
{
    // The animal condition is spliced into the subquery and its bound values are reused, so the
    // same selection applies as for tiere; ordering by Kennung, Datum makes each list arrive
    // ascending.
    const QString sql = QStringLiteral("select distinct Kennung, Datum from %1 where Kennung in (select ID from Tierdaten%2)"
                                       " order by Kennung, Datum")
                            .arg(tabelle, bedingung.sql);
    db.forEachRow(sql, bedingung.werte, [&](const db::RowReader &r) {
        // Rows without an animal, or of an animal that was not read (not in index), are ignored.
        if (r.isNull(0))
            return;
        const auto it = index.find(r.integer(0));
        if (it == index.end())
            return;
        const QDate d = r.date(1);
        if (!d.isValid())
            return;
        std::vector<QDate> &liste = kalbung ? tiere[size_t(it->second)].kalbungen : tiere[size_t(it->second)].besamungen;
        liste.push_back(d);
    });
    // Several stored forms of one day (with and without a time) are still one day.
    for (Tier &t : tiere) {
        std::vector<QDate> &liste = kalbung ? t.kalbungen : t.besamungen;
        // unique only drops adjacent duplicates, so the sort must come first.
        std::sort(liste.begin(), liste.end());
        liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    }
}

// Appends the rows of one figure for one animal; nr is its position in tiere and x the least
// lactation count of figure 2. Each interval figure collects its day gaps in d, then writes either
// one row per gap or a single mean row, rounded and printed with one decimal.
void zeilenEinesTiers(int kennzahl, int x, int nr, const Tier &t, std::vector<Wertzeile> &out)
{
    const auto &k = t.kalbungen;
    const auto &b = t.besamungen;
    auto tageZeile = [&](qint64 d) { out.push_back({nr, double(d), tage(d)}); };
    auto mittelZeile = [&](const std::vector<qint64> &werte) {
        if (werte.empty())
            return;
        const double m = mittel(werte);
        out.push_back({nr, roundDecimal(m, 1), formatGerman(m, 1)});
    };

    switch (kennzahl) {
    case Zwischenkalbezeiten:
    case ZwischenkalbezeitMittel: {
        std::vector<qint64> d;
        for (size_t i = 1; i < k.size(); ++i)
            d.push_back(k[i - 1].daysTo(k[i]));
        if (kennzahl == Zwischenkalbezeiten)
            for (qint64 w : d)
                tageZeile(w);
        else
            mittelZeile(d);
        break;
    }
    case TiereAbLaktationen: {
        // AnzLakt is text; it is read as a number and truncated, and empty counts as 0. With x =
        // 2, a value of 3 gives a row showing the stored text, while a value of 1 gives none.
        const int lakt = t.anzLakt.isEmpty() ? 0 : int(t.anzLakt.toDouble());
        if (lakt >= x)
            out.push_back({nr, double(lakt), t.anzLakt.isEmpty() ? QStringLiteral("0") : t.anzLakt});
        break;
    }
    case Rastzeiten:
    case RastzeitMittel: {
        // The first insemination after each calving, wherever it lies (also after the next calving).
        std::vector<qint64> d;
        for (const QDate &c : k) {
            // upper_bound finds the first insemination strictly after the calving day, so one on
            // the calving day itself is passed over: a calving on day 10 with inseminations on
            // days 10 and 60 gives 50.
            const auto it = std::upper_bound(b.begin(), b.end(), c);
            if (it != b.end())
                d.push_back(c.daysTo(*it));
        }
        if (kennzahl == Rastzeiten)
            for (qint64 w : d)
                tageZeile(w);
        else
            mittelZeile(d);
        break;
    }
    case Zwischenbesamungszeiten:
    case ZwischenbesamungMittel:
    case Verzoegerungszeit: {
        // Gaps of 5 to 150 days between consecutive inseminations, those before the first calving too.
        std::vector<qint64> d;
        for (size_t i = 1; i < b.size(); ++i) {
            const qint64 g = b[i - 1].daysTo(b[i]);
            // Only gaps of 5 to 150 days count; a 3-day or a 200-day gap is dropped.
            if (g > 4 && g <= 150)
                d.push_back(g);
        }
        if (kennzahl == Zwischenbesamungszeiten) {
            for (qint64 w : d)
                tageZeile(w);
        } else if (b.size() >= 2) {
            if (kennzahl == ZwischenbesamungMittel) {
                mittelZeile(d);
            } else {
                qint64 summe = 0;
                for (qint64 w : d)
                    summe += w;
                out.push_back({nr, double(summe), QString::number(summe)});
            }
        }
        break;
    }
    case Zwischentragezeiten:
    case ZwischentragezeitMittel: {
        // From a calving to the last insemination strictly before the next one.
        std::vector<qint64> d;
        for (size_t i = 1; i < k.size(); ++i) {
            // lower_bound gives the first insemination on or after the next calving, so it - 1 is
            // the last one before it, and that one must also lie after the earlier calving.
            // Calvings on days 0 and 380 with inseminations on days 60 and 85 give 85.
            const auto it = std::lower_bound(b.begin(), b.end(), k[i]);
            if (it != b.begin() && *(it - 1) > k[i - 1])
                d.push_back(k[i - 1].daysTo(*(it - 1)));
        }
        if (kennzahl == Zwischentragezeiten)
            for (qint64 w : d)
                tageZeile(w);
        else
            mittelZeile(d);
        break;
    }
    case Besamungsindex:
        if (!k.empty() && !b.empty()) {
            // Inseminations per calving over the whole history: 5 inseminations and 2 calvings
            // give 2.5, shown with one decimal.
            const double i = double(b.size()) / double(k.size());
            out.push_back({nr, roundDecimal(i, 1), formatGerman(i, 1)});
        }
        break;
    case Nutzungsdauer:
        if (!b.empty() && t.abgang.isValid()) {
            // Years from the first insemination to the departure, counted in 365-day years: 730
            // days give 2.00.
            const double jahre = double(b.front().daysTo(t.abgang)) / 365.0;
            out.push_back({nr, roundDecimal(jahre, 2), formatGerman(jahre, 2)});
        }
        break;
    default:
        break;
    }
}

// Counts the animals in stock whose last insemination lies after their last calving (n) and, of
// those, the ones inseminated at least 90 days before arbeitsdatum (k). The rate is k * 100 / n,
// so 6 of 8 give 75 with two decimals.
QString nonReturnRate(db::Database &db, const QDate &arbeitsdatum)
{
    int n = 0;
    int k = 0;
    db.forEachRow(QStringLiteral("select L_Besamung from Tierdaten where L_Besamung > L_Kalbung and L_Besamung is not null"
                                 " and Abgangsdatum is null"),
                  {}, [&](const db::RowReader &r) {
                      ++n;
                      const QDate b = r.date(0);
                      // An unreadable insemination date or working date still counts in n but
                      // never in k.
                      if (b.isValid() && arbeitsdatum.isValid() && b.daysTo(arbeitsdatum) >= 90)
                          ++k;
                  });
    // With no such animal the fixed message is returned, and no division takes place.
    if (n == 0)
        return kKeineBesamtenTiere;
    return QStringList{QStringLiteral("Der Wert Non-Return_Rate 90 beträgt: ") + formatGerman(double(k) * 100.0 / double(n), 2),
                       QString(),
                       QStringLiteral("Dieser Wert sagt aus, wieviele Tiere des aktuellen Bestandes mit Erstbesamung prozentual "
                                      "seit 90 Tagen besamt sind. Es wurden hierfür folgende Daten ermittelt:"),
                       QString(),
                       QStringLiteral("Anzahl Tiere mit Besamung (ohne Kalbung):") + zahlMitVorzeichenstelle(n),
                       QStringLiteral("Anzahl Tiere davon über 90 Tage besamt:") + zahlMitVorzeichenstelle(k)}
        .join(kZeilenumbruch);
}

QString anteilTragender(db::Database &db)
{
    // Animals in stock with a pregnancy finding after their last calving, set against the animals
    // in stock with any insemination; 30 of 40 give 75 percent.
    const qint64 p = db.scalar(QStringLiteral("select count(*) from Tierdaten where L_Traechtigkeit > L_Kalbung"
                                              " and L_Traechtigkeit is not null and Abgangsdatum is null"))
                         .toLongLong();
    const qint64 b = db.scalar(QStringLiteral("select count(*) from Tierdaten where L_Besamung is not null"
                                              " and Abgangsdatum is null"))
                         .toLongLong();
    // Without an inseminated animal in stock there is nothing to divide by: the share reads 0.
    const double anteil = b > 0 ? double(p) * 100.0 / double(b) : 0.0;
    return QStringList{QStringLiteral("Anzahl tragender Tiere in Prozent: ") + formatGerman(anteil, 2),
                       QString(),
                       QStringLiteral("Dieser Wert sagt aus, wieviele Tiere des aktuellen Bestandes mit mindestens einer "
                                      "Besamung prozentual tragend sind. Es wurden hierfür folgende Daten ermittelt:"),
                       QString(),
                       QStringLiteral("Anzahl Tiere mit mindestens einer Besamung:") + zahlMitVorzeichenstelle(b),
                       QStringLiteral("Anzahl Tiere mit Trächtigkeitsfeststellung und ohne Kalbung:") + zahlMitVorzeichenstelle(p)}
        .join(kZeilenumbruch);
}

} // namespace

// Both lookups return an empty string for a number outside the figures.
QString kennzahlKnopf(int kennzahl)
{
    if (kennzahl < 0 || kennzahl >= kAnzahlKennzahlen)
        return {};
    return QString::fromUtf8(kKnoepfe[size_t(kennzahl)]);
}

QString kennzahlSpalte(int kennzahl)
{
    if (kennzahl < 0 || kennzahl >= kAnzahlKennzahlen)
        return {};
    return QString::fromUtf8(kSpalten[size_t(kennzahl)]);
}

Berichtsausgang sonstigerBericht(int kennzahl, SonstigeOptionen &o, db::Database &db, const QDate &arbeitsdatum,
                                 const Fortschritt &fortschritt)
{
    // A number outside the figures gives the plain no-data message without touching the options.
    if (kennzahl < 0 || kennzahl >= kAnzahlKennzahlen)
        return meldungAusgang(kKeineDaten);
    // schritt names the step in progress, so a database error caught below reports where it
    // happened; it is updated before each read.
    QString schritt = QStringLiteral("Das Lesen der Tiere");
    try {
        // The herd-wide figures return before the options are completed, so they leave the options
        // unchanged and use neither the animal choice nor the sort.
        if (kennzahl == NonReturnRate90) {
            schritt = QStringLiteral("Das Zählen der besamten Tiere");
            return meldungAusgang(nonReturnRate(db, arbeitsdatum));
        }
        if (kennzahl == AnteilTragender) {
            schritt = QStringLiteral("Das Zählen der tragenden Tiere");
            return meldungAusgang(anteilTragender(db));
        }

        // 1. Figure 2 lists from at least one lactation on.
        int x = 0;
        if (kennzahl == TiereAbLaktationen) {
            // The text of t(0) is read as a number; any value below 1 becomes 1 and is written
            // back, so the dialog shows what was used.
            x = int(dezimalzahllesen(o.laktationen));
            if (x < 1) {
                x = 1;
                o.laktationen = QStringLiteral("1");
            }
        }
        // 2. No animal column checks all three; the sort choice checks its own column.
        if (!o.tierspalten[0] && !o.tierspalten[1] && !o.tierspalten[2])
            o.tierspalten = {true, true, true};
        // Sort choices above 3 read as 3, the value sort. Choices 0 to 2 name an animal column,
        // which is then shown even if unchecked, so the sort key stays visible.
        const int sortierung = std::clamp(o.sortierung, 0, 3);
        if (sortierung < 3)
            o.tierspalten[size_t(sortierung)] = true;

        // 3. The animals. Figure 13 looks at the animals that left, whatever the choice.
        SqlTeil bedingung;
        // Productive life needs a departure date, so figure 13 takes every departed animal
        // regardless of the animal choice.
        if (kennzahl == Nutzungsdauer)
            bedingung.sql = QStringLiteral(" where Abgangsdatum is not null");
        else
            bedingung = tierauswahlBedingung(o.tierauswahl, Bedingungsform::Allein, 5);
        QStringList sel;
        for (int i = 0; i < 3; ++i)
            if (o.tierspalten[size_t(i)])
                sel << QString::fromLatin1(kTierfelder[size_t(i)]);
        // The checked fields come first, so AnzLakt, Abgangsdatum and ID sit at nFelder, nFelder +
        // 1 and nFelder + 2 in each row.
        const int nFelder = int(sel.size());
        sel << QStringLiteral("AnzLakt") << QStringLiteral("Abgangsdatum") << QStringLiteral("ID");
        // Read in the order of the chosen sort column, so that rows of equal keys keep the order
        // of the animals' IDs; the value sort below is stable on top of that.
        QString ordnung = QStringLiteral(" order by ");
        if (sortierung < 3)
            ordnung += sortierterm(QString::fromLatin1(kTierfelder[size_t(sortierung)]), db::JetType::Text) + QStringLiteral(", ");
        ordnung += QStringLiteral("ID");
        std::vector<Tier> tiere;
        std::unordered_map<qint64, int> index;
        db.forEachRow(QStringLiteral("select %1 from Tierdaten%2%3").arg(sel.join(QStringLiteral(", ")), bedingung.sql, ordnung),
                      bedingung.werte, [&](const db::RowReader &r) {
                          Tier t;
                          for (int c = 0; c < nFelder; ++c)
                              t.felder << feldtext(r.value(c));
                          t.anzLakt = feldtext(r.value(nFelder));
                          t.abgang = r.date(nFelder + 1);
                          t.id = r.integer(nFelder + 2);
                          // index maps each ID to its position in tiere for datenLesen; emplace
                          // keeps the first position if an ID comes twice.
                          index.emplace(t.id, int(tiere.size()));
                          tiere.push_back(std::move(t));
                      });
        // 4. No animal.
        if (tiere.empty())
            return meldungAusgang(kKeineDatenGefunden);

        // Calving and insemination days of all chosen animals in two passes.
        schritt = QStringLiteral("Das Lesen der Kalbungen");
        // Both passes must finish before any row is built; each one sorts and deduplicates its
        // lists.
        datenLesen(db, QStringLiteral("Geburtenzugang"), bedingung, index, tiere, true);
        schritt = QStringLiteral("Das Lesen der Besamungen");
        datenLesen(db, QStringLiteral("Besamung"), bedingung, index, tiere, false);

        // 5./6. The rows of every animal.
        std::vector<Wertzeile> zeilen;
        // Animals are taken in read order, so rows follow the sort column; the progress callback,
        // when set, gets the count done and the total after each animal.
        const int gesamt = int(tiere.size());
        for (int i = 0; i < gesamt; ++i) {
            zeilenEinesTiers(kennzahl, x, i, tiere[size_t(i)], zeilen);
            if (fortschritt)
                fortschritt(i + 1, gesamt);
        }
        // 7. The value sort: descending by number, equal values in the order above.
        if (sortierung == 3)
            std::stable_sort(zeilen.begin(), zeilen.end(), [](const Wertzeile &a, const Wertzeile &b) { return a.wert > b.wert; });

        Berichtstabelle t;
        // Columns are added in the same order in which Tier::felder was filled, which keeps each
        // row's cells under their headings; the value column comes last and is right-aligned.
        for (int i = 0; i < 3; ++i)
            if (o.tierspalten[size_t(i)])
                t.spalteHinzufuegen(QString::fromLatin1(kSpaltenSchluessel[size_t(i)]), QString::fromLatin1(kSpaltenKopf[size_t(i)]));
        t.spalteHinzufuegen(QStringLiteral("wert"), kennzahlSpalte(kennzahl), output::Rechts);
        for (const Wertzeile &z : zeilen) {
            t.zeileBeginnen();
            for (const QString &f : tiere[size_t(z.tier)].felder)
                t.zelle(f);
            t.zelle(z.text);
        }
        return listeOderLeer(std::move(t));
    } catch (const db::DbError &e) {
        // Any database error ends the run with a message naming the step in schritt.
        return fehlerAusgang(schritt, e);
    }
}

} // namespace kerfa::reports
