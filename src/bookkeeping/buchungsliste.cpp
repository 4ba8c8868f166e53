/*
 * Builds a ledger's list reports. It checks the year boxes first, then produces one of two lists:
 * the loaded bookings as a sorted booking list with optional month subtotals and a grand total, or
 * a list grouped by one column, queried from the database with counts and exact sums.
 * BuchungslisteLogik::buchungslisteerstellen is the entry point. It shows the refusal text of
 * listenPruefen, refuses an empty record set, resets the sort for monthly lists, and then calls
 * buchungsliste for listen(0) or gruppierteListe for the others. Amounts stay in Betrag
 * throughout, and the grouped sums are taken as whole ten-thousandths.
 */
#include "buchungsliste.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/ui.h"

#include <algorithm>
#include <numeric>

namespace kerfa::bookkeeping {

// Reads at most nine leading ASCII digits after trimming, so the value always fits an int; a
// non-ASCII digit stops the scan like any other character. " 2003x" gives 2003, "x2003" gives 0.
int jahrzahl(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    while (i < t.size() && i < 9 && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    return i == 0 ? 0 : t.left(i).toInt();
}

// bis is written before any check, so the caller keeps the filled to-year: von "2003", bis ""
// gives bis "2003" and no reasons. The range check runs in both modes, so a from-year without a
// leading number (0) is refused even for all bookings; the order check runs only for the
// fiscal-year range.
Findings listenPruefen(bool wirtschaftsjahr, const QString &von, QString &bis)
{
    if (bis.trimmed().isEmpty())
        bis = von;
    const int v = jahrzahl(von);
    const int b = jahrzahl(bis);
    Findings f;
    if (wirtschaftsjahr && v > b)
        f.add(QStringLiteral("...das 'Wirtschaftsjahr von' größer ist als das 'Wirtschaftsjahr bis'!"));
    const auto ausserhalb = [](int j) { return j < 1901 || j > 2099; };
    if (ausserhalb(v) || ausserhalb(b))
        f.add(QStringLiteral("...der Jahreszeitraum zwischen 1901 und 2099 liegen muß."));
    return f;
}

// Every reason line ends with the break, so the text ends with one too.
QString listenPruefungText(const Findings &gruende, const QString &zeilenumbruch)
{
    QString text = QStringLiteral("Die Daten können nicht gelistet werden, weil...") + zeilenumbruch + zeilenumbruch;
    for (const Finding &g : gruende)
        text += g.text + zeilenumbruch;
    return text;
}

namespace {

// One loaded booking, copied out of the record set so the bookings can be sorted without touching
// it.
struct Buchung
{
    QDate datum;
    QList<Betrag> betraege;
    // Every field of the record, indexed like the record set's fields, with null as an empty
    // string; a text column is found through fieldIndex.
    QStringList texte; // by the grid's columns
    qint64 id = 0;
    int zeile = 0;
};

// Output keys are the lower-cased column names ("Einnahmen" gives "einnahmen"); the captions keep
// their case.
QString spaltenschluessel(const QString &spalte)
{
    return spalte.toLower();
}

} // namespace

output::Ergebnisliste buchungsliste(const JournalKonfiguration &k, const db::Recordset &buchungen, const Listenoptionen &o)
{
    const int datumSpalte = buchungen.fieldIndex(QStringLiteral("Datum"));
    const int idSpalte = buchungen.fieldIndex(QStringLiteral("ID"));
    QList<int> betragSpalten;
    for (const QString &b : k.betragsspalten)
        betragSpalten << buchungen.fieldIndex(b);

    std::vector<Buchung> zeilen;
    zeilen.reserve(size_t(buchungen.recordCount()));
    for (int r = 0; r < buchungen.recordCount(); ++r) {
        Buchung b;
        b.datum = buchungen.valueAt(r, datumSpalte).toDate();
        for (int s : betragSpalten)
            b.betraege << Betrag::ausWert(buchungen.valueAt(r, s));
        for (int s = 0; s < buchungen.fieldCount(); ++s) {
            const QVariant v = buchungen.valueAt(r, s);
            b.texte << (v.isNull() ? QString() : v.toString());
        }
        // Without an ID column the row index serves as the ID, so the last tie-break keeps load
        // order.
        b.id = idSpalte >= 0 ? buchungen.valueAt(r, idSpalte).toLongLong() : r;
        b.zeile = r;
        zeilen.push_back(std::move(b));
    }

    // The sort of the booking list; bookings that compare equal keep date and entry order.
    const JournalSortierung sortierung = k.sortierungen.value(o.monatlich ? 0 : o.sortierung, k.sortierungen.value(0));
    const int betragIndex = int(k.betragsspalten.indexOf(sortierung.spalte));
    const int textIndex = buchungen.fieldIndex(sortierung.spalte);
    // The literal column "Datum" compares dates, an amount column compares exact Betrag values
    // through <=>, and any other column compares its text in German order. A column missing from
    // the record set gives index -1 and empty texts, so all bookings compare equal and only the
    // tie-break orders them.
    const auto vergleich = [&](const Buchung &a, const Buchung &b) -> int {
        if (sortierung.spalte == QStringLiteral("Datum"))
            return a.datum < b.datum ? -1 : (b.datum < a.datum ? 1 : 0);
        if (betragIndex >= 0) {
            const auto c = a.betraege.value(betragIndex) <=> b.betraege.value(betragIndex);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        return db::compareGerman(a.texte.value(textIndex), b.texte.value(textIndex));
    };
    // Only the primary key follows absteigend; date and ID always break ties ascending. Example:
    // descending by Einnahmen, two bookings of 50,00 dated 3.2. and 1.2. list 1.2. first.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Buchung &a, const Buchung &b) {
        const int c = vergleich(a, b);
        if (c != 0)
            return sortierung.absteigend ? c > 0 : c < 0;
        if (a.datum != b.datum)
            return a.datum < b.datum;
        return a.id < b.id;
    });

    // Columns: the date, each amount column right-aligned, then the fixed text column and the
    // ticked optional columns in configuration order. A missing tick in o.zusatz counts as
    // unticked.
    output::Ergebnisliste liste;
    liste.spalteHinzufuegen(QStringLiteral("datum"), QStringLiteral("Datum"), output::Links);
    for (const QString &b : k.betragsspalten)
        liste.spalteHinzufuegen(spaltenschluessel(b), b, output::Rechts);
    QStringList textspalten;
    if (!k.festeTextspalte.isEmpty())
        textspalten << k.festeTextspalte;
    for (int i = 0; i < k.zusatzspalten.size(); ++i)
        if (o.zusatz.value(i))
            textspalten << k.zusatzspalten.at(i).spalte;
    QList<int> textIndizes;
    for (const QString &t : textspalten) {
        liste.spalteHinzufuegen(spaltenschluessel(t), t, output::Links);
        textIndizes << buchungen.fieldIndex(t);
    }

    const int n = int(k.betragsspalten.size());
    QList<Betrag> monat(n), gesamt(n);
    // A sum row puts its title in the date column and one currency text per amount column.
    const auto summenzeile = [&](const QString &titel, const QList<Betrag> &summen) {
        QStringList zellen{titel};
        for (const Betrag &b : summen)
            zellen << b.waehrung();
        liste.zeileHinzufuegen(zellen);
    };
    // With monatNurEinnahmen, a month of 0,00 income and 12,00 expenses gets no subtotal; without
    // it, it gets one. The month sums restart at zero after every close, whether shown or not.
    const auto monatAbschliessen = [&] {
        const bool leer = k.monatNurEinnahmen
                              ? monat.value(0).istNull()
                              : std::all_of(monat.begin(), monat.end(), [](Betrag b) { return b.istNull(); });
        if (!leer) {
            summenzeile(QStringLiteral("Zwischensumme:"), monat);
            liste.zeileHinzufuegen(QString());
        }
        monat = QList<Betrag>(n);
    };
    // A month is year and month: January of two years are two months.
    const auto monatsschluessel = [](const QDate &d) { return d.year() * 100 + d.month(); };

    bool gelistet = false;
    for (size_t r = 0; r < zeilen.size(); ++r) {
        const Buchung &b = zeilen[r];
        const int jahr = b.datum.year();
        // A booking outside the period adds to neither the month nor the grand sums. Years are
        // calendar years: von 2003, bis 2004 keeps 31.12.2004 and drops 01.01.2005.
        const bool imZeitraum = !o.zeitraum.wirtschaftsjahr || (o.zeitraum.von <= jahr && jahr <= o.zeitraum.bis);
        if (!imZeitraum)
            continue;
        // The month closes against the booking before in the sorted bookings, listed or not;
        // before the first listed booking the month sums are still 0 and no subtotal follows.
        if (o.monatlich && r > 0 && monatsschluessel(zeilen[r - 1].datum) != monatsschluessel(b.datum))
            monatAbschliessen();
        QStringList zellen{datumtext(b.datum)};
        // Row, month sum and grand sum are filled in the same pass, so a subtotal is exactly the
        // sum of its listed rows.
        for (int i = 0; i < n; ++i) {
            zellen << b.betraege.value(i).waehrung();
            monat[i] += b.betraege.value(i);
            gesamt[i] += b.betraege.value(i);
        }
        for (int t : textIndizes)
            zellen << (t >= 0 ? b.texte.value(t) : QString());
        liste.zeileHinzufuegen(zellen);
        gelistet = true;
    }
    // The last month closes only when something was listed; with no booking in the period the list
    // holds an empty row and a Gesamtsumme of zeros.
    if (gelistet && o.monatlich)
        monatAbschliessen();
    liste.zeileHinzufuegen(QString());
    summenzeile(QStringLiteral("Gesamtsumme:"), gesamt);
    return liste;
}

std::optional<output::Ergebnisliste> gruppierteListe(db::Database &db, const JournalKonfiguration &k, int index,
                                             const Listenzeitraum &zeitraum)
{
    // listen(index) counts from 1, so listen(1) uses gruppierungen[0].
    const JournalGruppierung g = k.gruppierungen.value(index - 1);
    const QString spalte = db::quoteIdentifier(g.spalte);
    // The result columns are named as the list shows them: "Anzahl", "Einnahme", "Ausgabe".
    QStringList namen{g.spalte, QStringLiteral("Anzahl")};
    QStringList teile{spalte, QStringLiteral("count(*)")};
    for (const QString &b : k.betragsspalten) {
        namen << b.left(b.size() - 1); // Einnahmen -> Einnahme, Ausgaben -> Ausgabe
        // Each amount is rounded to whole ten-thousandths before summing, so the sums are exact
        // integers: 12,345 becomes 123450, and 0,1 + 0,2 gives 3000, which ausZehntausendsteln
        // turns back into 0,30.
        teile << QStringLiteral("sum(CAST(round(%1 * 10000) AS INTEGER))").arg(db::quoteIdentifier(b));
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(teile.join(QStringLiteral(", ")), db::quoteIdentifier(k.tabelle));
    QVariantList werte;
    if (zeitraum.wirtschaftsjahr) {
        sql += QStringLiteral(" WHERE Datum >= ? AND Datum <= ?");
        // The period runs from 1 January of von to 31 December of bis, bound as parameters.
        werte << QDate(zeitraum.von, 1, 1) << QDate(zeitraum.bis, 12, 31);
    }
    // Groups ignore letter case, as the key texts of the program do everywhere.
    sql += QStringLiteral(" GROUP BY %1 COLLATE NOCASEDE").arg(spalte);
    const db::Recordset rs = db.query(sql, werte);
    if (rs.isEmpty())
        return std::nullopt;
    output::Ergebnisliste liste;
    liste.spalteHinzufuegen(namen.at(0), namen.at(0), output::Links);
    liste.spalteHinzufuegen(namen.at(1), namen.at(1), output::Links);
    for (int i = 2; i < namen.size(); ++i)
        liste.spalteHinzufuegen(namen.at(i), namen.at(i), output::Rechts);
    for (const auto &zeile : rs.rows()) {
        // Each row holds the group value as feldtext renders it, the count as a plain integer,
        // then each sum as currency text.
        QStringList zellen{feldtext(zeile.value(0)), QString::number(zeile.value(1).toLongLong())};
        for (int i = 2; i < namen.size(); ++i)
            zellen << Betrag::ausZehntausendsteln(zeile.value(i).toLongLong()).waehrung();
        liste.zeileHinzufuegen(zellen);
    }
    return liste;
}

BuchungslisteLogik::BuchungslisteLogik(AppContext &ctx, const JournalKonfiguration &k) : m_ctx(ctx), m_k(k) {}

std::optional<output::Ergebnisliste> BuchungslisteLogik::buchungslisteerstellen(int index, const db::Recordset &buchungen,
                                                                         JournalOptionen &o)
{
    // The year checks come before the empty-set check, so bad year boxes are reported even for an
    // empty ledger; listenPruefen also writes the filled to-year back into o.jahrBis.
    const bool wj = o.buchungsauswahl == 1;
    const Findings gruende = listenPruefen(wj, o.jahrVon, o.jahrBis);
    if (!gruende.isEmpty()) {
        m_ctx.ui->message(listenPruefungText(gruende, m_ctx.Zeilenumbruch), Ui::Icon::Information);
        return std::nullopt;
    }
    // This refusal also covers the grouped lists, although they query the table themselves.
    if (buchungen.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Es existieren noch keine Datensätze (Buchungen)."), Ui::Icon::Information);
        return std::nullopt;
    }
    const Listenzeitraum zeitraum{wj, jahrzahl(o.jahrVon), jahrzahl(o.jahrBis)};
    if (index == 0) {
        // The reset is written into the caller's options, which come back changed.
        if (o.monatlich && o.sortierung != 0) {
            m_ctx.ui->message(QStringLiteral("Die monatliche Abrechnung ist nur sortiert nach Datum möglich. Die "
                                             "Sortierung wird deshalb umgestellt!"),
                              Ui::Icon::Information);
            o.sortierung = 0;
        }
        // The busy cursor lives to the end of this block, so it covers building the whole list.
        BusyCursor sanduhr(*m_ctx.ui);
        return buchungsliste(m_k, buchungen, {zeitraum, o.sortierung, o.monatlich, o.zusatz});
    }
    // Grouped lists read the stored table, not the loaded record set, with the period applied in
    // SQL.
    auto liste = gruppierteListe(*m_ctx.db, m_k, index, zeitraum);
    if (!liste)
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
    return liste;
}

} // namespace kerfa::bookkeeping
