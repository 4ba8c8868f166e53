// Milk-recording files as an independent ISO 11787 writer lays them out, and the reports over a
// test day whose values are all unknown. The expected values follow the reading rules named in
// each test: "?" is an unknown value, "|" an item that was not delivered, both are no value; each
// definition applies to the value lines after it up to the next definition or "EN".
#include "milkrecording/mlpbericht.h"
#include "milkrecording/mlpgrafik.h"
#include "milkrecording/mlpimport.h"
#include "milkrecording/mlpindex.h"

#include "core/kxsubs.h"
#include "herdstats/statistiken.h"
#include "reports/hitlisten.h"
#include "testcontext.h"
#include "testdatei.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

QByteArray lies(const char *name)
{
    return test::testdateiLesen(MLP_TESTDATA, name);
}

const QString Rosi = QStringLiteral("DE 01 234 56789");
const QString Zweite = QStringLiteral("DE 01 234 56790");

class MlpPartner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rosi = kuh(Rosi);
        zweite = kuh(Zweite);
        t.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), QDate(2019, 9, 10)},
                                                         {QStringLiteral("Laktation"), 2},
                                                         {QStringLiteral("Kennung"), rosi}});
        t.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), QDate(2019, 9, 20)},
                                                         {QStringLiteral("Laktation"), 1},
                                                         {QStringLiteral("Kennung"), zweite}});
    }
    qint64 kuh(const QString &lnr)
    {
        return t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                           {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                           {QStringLiteral("Geburtsdatum"), QDate(2015, 3, 1)},
                                                           {QStringLiteral("L_Kalbung"), QDate(2019, 9, 10)}});
    }
    QVariant wert(const QString &sql, const QVariantList &p = {}) { return t.db().scalar(sql, p); }

    static QStringList zeilen(const reports::Berichtsausgang &a)
    {
        QStringList z;
        for (int i = 0; i < a.tabelle.anzahlZeilen(); ++i)
            z << a.tabelle.zeile(i).join(QLatin1Char('|'));
        return z;
    }

    // Every report that reads test days, as text: the milk-recording report in all its modes,
    // the herd index, the rankings of the test values, the herd statistics per cow and year and
    // the points of each cow's lactation chart.
    QStringList berichte()
    {
        QStringList alles;
        for (int art = 0; art <= 7; ++art) {
            MlpBerichtOptionen o;
            o.art = art;
            o.kontier = {true, true, true, true};
            o.einstellungen.arbeitsjahr = 2021;
            for (const QString &z : zeilen(mlpBericht(o, t.db())))
                alles << QStringLiteral("Bericht %1: ").arg(art) + z;
        }
        const MlpIndex index = mlpIndexBerechnen(t.db(), QDate(2020, 3, 1));
        for (int i = 0; i < index.liste.anzahlZeilen(); ++i)
            alles << QStringLiteral("Index: ") + index.liste.zeilen().at(i).join(QLatin1Char('|'));
        reports::HitlistenOptionen h;
        h.anzahl = QStringLiteral("100");
        // Milk, fat, protein, cell count and urea: the values a test day's "?" leaves empty. (The
        // file defines no lactose, which is stored empty on every test day, and the import stores
        // 0 for the other values itself: those lists rank every imported test day alike.)
        for (int i : {0, 1, 2, 3, 5})
            for (const QString &z : zeilen(reports::hitliste(reports::Hitgruppe::Mlp, i, h, t.db(), QDate(2021, 1, 1))))
                alles << QStringLiteral("Rangliste %1: ").arg(i) + z;
        for (auto art : {herdstats::Statistikart::JeKuh, herdstats::Statistikart::JeJahr}) {
            herdstats::StatistikOptionen s;
            s.bereich = {QStringLiteral("2019"), QStringLiteral("2021"), QStringLiteral("1"), QStringLiteral("10")};
            s.kuh.fill(true);
            for (const QString &z : zeilen(herdstats::statistik(art, s, t.db())))
                alles << QStringLiteral("Statistik %1: ").arg(int(art)) + z;
        }
        for (qint64 id : {rosi, zweite})
            for (const Testtag &p : mlpGrafikLesen(t.db(), id, false).tests) {
                QStringList w;
                for (double v : p.werte)
                    w << QString::number(v);
                alles << QStringLiteral("Grafik: ") + p.datum + QLatin1Char('|') + w.join(QLatin1Char('|'));
            }
        return alles;
    }

    test::TestContext t;
    qint64 rosi = 0, zweite = 0;
};

} // namespace

TEST_F(MlpPartner, UnknownValuesAreStoredEmptyAndEachDefinitionCutsTheLinesAfterIt)
{
    const MlpDatei d = mlpDatenLesen(lies("mlp_partner.ads"));
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    ASSERT_EQ(d.saetze.size(), 4);
    // The header entity 990001 and the second logical file's own layout give no note.
    EXPECT_TRUE(d.hinweise.isEmpty()) << d.hinweise.message().toStdString();
    const MlpImportErgebnis r = mlpImportieren(t.ctx, d, false);
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt, 4);

    // The ear tag stands after the key 800001 and the farm number 800004 (dictionary layout).
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ? AND Datum = ?"),
                         {rosi, QDate(2020, 1, 5)})
                        .toFloat(),
                    31.5f);
    EXPECT_EQ(wert(QStringLiteral("SELECT Zellzahl FROM MLPDaten WHERE Kennung = ? AND Datum = ?"), {rosi, QDate(2020, 1, 5)})
                  .toInt(),
              120);
    // Milk, fat, protein and cell count all "?": stored with its date and empty fields, not 0.
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Kennung = ? AND Datum = ? AND Menge IS NULL AND "
                                  "Fett IS NULL AND Eiweiss IS NULL AND Zellzahl IS NULL AND Harnstoff IS NULL"),
                   {rosi, QDate(2020, 2, 5)})
                  .toInt(),
              1);
    // Fat unknown ("?") and protein not delivered ("|") are empty; the rest is read.
    EXPECT_EQ(wert(QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Kennung = ? AND Datum = ? AND Fett IS NULL AND "
                                  "Eiweiss IS NULL AND Zellzahl = 95 AND Harnstoff = 30"),
                   {zweite, QDate(2020, 1, 5)})
                  .toInt(),
              1);
    // After "EN" the second logical file's layout cuts its line: 25.3 kg on 10.02.2020.
    EXPECT_FLOAT_EQ(wert(QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ? AND Datum = ?"),
                         {zweite, QDate(2020, 2, 10)})
                        .toFloat(),
                    25.3f);
}

// Every report that reads test days treats the empty values of the unknown test day as missing:
// with it and without it they list and compute the same, but for the test-day list's own row.
TEST_F(MlpPartner, ReportsTreatAnUnknownTestDayAsMissing)
{
    const MlpImportErgebnis r = mlpImportieren(t.ctx, mlpDatenLesen(lies("mlp_partner.ads")), false);
    ASSERT_TRUE(r.gespeichert) << r.fehler.toStdString();
    const QStringList mit = berichte();
    QStringList mitOhneListenzeile;
    QString listenzeile;
    for (const QString &z : mit) {
        if (z.startsWith(QStringLiteral("Bericht 0: ")) && z.contains(QStringLiteral("05.02.2020")))
            listenzeile = z;
        else
            mitOhneListenzeile << z;
    }
    ASSERT_FALSE(listenzeile.isEmpty());

    t.db().exec(QStringLiteral("DELETE FROM MLPDaten WHERE Menge IS NULL"));
    const QStringList ohne = berichte();
    EXPECT_FALSE(ohne.isEmpty());
    for (const QString &z : mitOhneListenzeile)
        EXPECT_TRUE(ohne.contains(z)) << "nur mit: " << z.toStdString();
    for (const QString &z : ohne)
        EXPECT_TRUE(mitOhneListenzeile.contains(z)) << "nur ohne: " << z.toStdString();
    EXPECT_EQ(mitOhneListenzeile.size(), ohne.size());
}

// The import reads entity 880006 only: lines and definitions of other entities give no note.
TEST(MlpPartnerHinweise, OnlyFindingsAboutTestDays)
{
    const QByteArray datei = "DN880005009000801500080002910\r\n"
                             "VN880005DE 01 234 56789AN\r\n"
                             "VN880012DE 01 234 5678920200101\r\n"
                             "DN880006" "00900080150" "00900032 8 " "00800044 31\r\n"
                             "VN880006DE 01 234 5678920200105253\r\n"
                             "ZN\r\n";
    const MlpDatei d = mlpDatenLesen(datei);
    ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    EXPECT_TRUE(d.hinweise.isEmpty()) << d.hinweise.message().toStdString();
    ASSERT_EQ(d.saetze.size(), 1);
    // Widths written " 8" and " 3", and blank decimals, are read as their digits (blank: 0).
    EXPECT_EQ(d.saetze[0].datumWert(kerfa::hitadis::ItemPruefdatum), QDate(2020, 1, 5));
    EXPECT_DOUBLE_EQ(d.saetze[0].zahl(kerfa::hitadis::ItemMilchmenge), 25.3);
}

// A width with no digit at all would shift every later value: the file is refused before
// anything is written, with the line and the item.
TEST(MlpPartnerHinweise, AWidthWithoutDigitsRefusesTheFile)
{
    const QByteArray datei = "DN880006" "00900080150" "00900032080" "00800044  1" "00900077032\r\n"
                             "VN880006DE 01 234 5678920200105315412\r\n";
    const MlpDatei d = mlpDatenLesen(datei);
    EXPECT_FALSE(d.importierbar());
    const QString text = d.fehler.message();
    EXPECT_TRUE(text.contains(QStringLiteral("Zeile 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("800044"))) << text.toStdString();
}
