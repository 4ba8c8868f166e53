#include "milkrecording/milchkontingent.h"

#include "milkrecording/mlpbericht.h"

#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <QHash>

namespace kerfa::milkrecording {

int kontingentAnzahl(const QString &text)
{
    const double x = dezimalzahllesen(text);
    // The box holds at most three characters; anything wider comes from a hand-edited file.
    if (!(x > -1e6 && x < 1e6))
        return 0;
    return int(roundToInteger(x, Rounding::HalfEven));
}

int kontingentTage(const QString &von, const QString &bis)
{
    const QDate a = datumlesen(von.trimmed());
    const QDate b = datumlesen(bis.trimmed());
    if (!a.isValid() || !b.isValid())
        return 0;
    return int(a.daysTo(b));
}

namespace {

// A stored value taken at two decimals, as the list shows it.
double zweiStellen(const QVariant &wert)
{
    return zahlformatieren(wert, 2, 1).toDouble();
}

} // namespace

KontingentMittel kontingentMittel(const QVector<KontingentPruefung> &neuesteZuerst, int n)
{
    KontingentMittel m;
    double milch = 0;
    double milchMitFett = 0;
    double fett = 0;
    std::optional<double> neuesterFett;   // fat % of the newest test that has one
    for (const KontingentPruefung &p : neuesteZuerst) {
        if (!neuesterFett && !p.fett.isNull())
            neuesterFett = zweiStellen(p.fett);
        if (m.tests >= n) {
            if (neuesterFett)
                break;
            continue;
        }
        // An empty value is missing, not 0: a test without milk is no test of the average, and
        // one without fat leaves the fat %.
        if (p.menge.isNull())
            continue;
        const double menge = zweiStellen(p.menge);
        milch += menge;
        if (!p.fett.isNull()) {
            fett += menge * zweiStellen(p.fett) / 100.0;
            milchMitFett += menge;
            ++m.mitFett;
        }
        ++m.tests;
    }
    if (m.tests == 0)
        return m;
    m.milch = milch / m.tests;
    if (milchMitFett > 0)
        m.fettProzent = fett * 100.0 / milchMitFett;
    else
        m.fettProzent = neuesterFett;
    if (m.fettProzent)
        m.fett = m.milch * *m.fettProzent / 100.0;
    return m;
}

reports::Berichtsausgang milchkontingent(KontingentOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    if (!o.kontier[0] && !o.kontier[1] && !o.kontier[2])
        o.kontier = {true, true, true};
    const bool mehrere = o.basis == 1;
    if (mehrere && dezimalzahllesen(o.anzahl) < 1)
        o.anzahl = QStringLiteral("5");

    Findings befunde;
    const QDate von = datumlesen(o.von.trimmed());
    const QDate bis = datumlesen(o.bis.trimmed());
    if (!von.isValid() || !bis.isValid())
        befunde.add(kKontingentZeitraumFalsch);
    else if (bis < von)
        befunde.add(kKontingentZeitraumVertauscht);
    if (!befunde.isEmpty())
        return reports::befundAusgang(befunde);

    const reports::SqlTeil tiere = mlpTierBedingung(o.tierauswahl, o.aktuellesTier);
    db::Recordset tierRs;
    db::Recordset pruefRs;
    try {
        tierRs = db.query(QStringLiteral("select ID, Lebensnr, TierName, StallPlatz from Tierdaten where %1 order by ID")
                              .arg(tiere.sql),
                          tiere.werte);
        if (tierRs.rows().empty())
            return reports::meldungAusgang(kKeineTiere);
        // The tests of all chosen animals at once, each animal's newest first.
        pruefRs = db.query(QStringLiteral("select Kennung, Menge, Fett from MLPDaten where Kennung in "
                                          "(select ID from Tierdaten where %1) order by Kennung, Datum desc, ID desc")
                               .arg(tiere.sql),
                           tiere.werte);
    } catch (const db::DbError &e) {
        return reports::fehlerAusgang(QStringLiteral("Das Lesen der MLP-Daten"), e);
    }

    QHash<qint64, QVector<KontingentPruefung>> tests;
    for (const QVector<QVariant> &r : pruefRs.rows())
        tests[r.value(0).toLongLong()].append({r.value(1), r.value(2)});

    reports::Berichtstabelle tabelle;
    static const char *const kIdent[3][2] = {{"lebensnr", "Lebensnr"}, {"tiername", "Tiername"}, {"stallplatz", "StallPlatz"}};
    int identSpalten = 0;
    for (int i = 0; i < 3; ++i) {
        if (o.kontier[size_t(i)]) {
            tabelle.spalteHinzufuegen(QString::fromLatin1(kIdent[i][0]), QString::fromLatin1(kIdent[i][1]));
            ++identSpalten;
        }
    }
    tabelle.spalteHinzufuegen(QStringLiteral("milchkg"), QStringLiteral("Milch (kg)"), output::Rechts);
    tabelle.spalteHinzufuegen(QStringLiteral("fettkg"), QStringLiteral("Fett (kg)"), output::Rechts);

    const int tage = int(von.daysTo(bis));
    const int n = mehrere ? qMax(1, kontingentAnzahl(o.anzahl)) : 1;
    double milchSumme = 0;
    double fettSumme = 0;
    QVector<QStringList> ohneFett;   // identification cells of the animals left out of the fat
    const auto &tierRows = tierRs.rows();
    const int gesamt = int(tierRows.size());
    for (int ti = 0; ti < gesamt; ++ti) {
        const QVector<QVariant> &tier = tierRows[size_t(ti)];
        const auto it = tests.constFind(tier.value(0).toLongLong());
        if (it != tests.constEnd()) {
            const KontingentMittel m = kontingentMittel(*it, n);
            milchSumme += m.milch;
            fettSumme += m.fett;
            QStringList zeile;
            for (int i = 0; i < 3; ++i)
                if (o.kontier[size_t(i)])
                    zeile << feldtext(tier.value(1 + i));
            // A figure of no value (no test with milk, or no test with fat at all) is an empty
            // cell; it adds nothing to the sums. An animal whose milk is in the sums without fat
            // is named under them.
            const bool mitFett = m.tests > 0 && m.fettProzent;
            if (m.tests > 0 && !mitFett)
                ohneFett.append(zeile);
            zeile << (m.tests > 0 ? zahl2(m.milch) : QString()) << (mitFett ? zahl2(m.fett) : QString());
            tabelle.zeileHinzufuegen(zeile);
        }
        if (fortschritt)
            fortschritt(ti + 1, gesamt);
    }

    tabelle.leerzeileHinzufuegen();
    QStringList summen{QStringLiteral("Summen:")};
    for (int i = 1; i < identSpalten; ++i)
        summen << QString();
    summen << zahl2(milchSumme) << zahl2(fettSumme);
    tabelle.zeileHinzufuegen(summen);
    tabelle.leerzeileHinzufuegen();
    tabelle.zeileHinzufuegen({QStringLiteral("Kontingent für %1 Tage").arg(tage)});
    tabelle.zeileHinzufuegen({QStringLiteral("Bei Milch (kg):  ") + zahl2(milchSumme * tage)});
    tabelle.zeileHinzufuegen({QStringLiteral("Bei Fett (kg):  ") + zahl2(fettSumme * tage)});
    // The animals whose milk is in the sums without fat (no test with fat at all), by their
    // identification cells.
    ohneGehaltAnhaengen(tabelle, kOhneFettgehalt, ohneFett);
    return reports::listeOderLeer(std::move(tabelle));
}

} // namespace kerfa::milkrecording
