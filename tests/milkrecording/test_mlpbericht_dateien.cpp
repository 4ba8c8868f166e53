// Milk-recording report: the result file of each mode over a small herd, byte for byte against
// the expected files in tests/data/milkrecording/ergebnisse. Each run leaves the files it made in
// the build folder (mlpbericht_ist); scripts/ergebnisse-erneuern.sh copies them over the expected
// files when a change of the report is meant (then read them through before committing them).
#include "milkrecording/mlpbericht.h"

#include "testcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

// Parses a "dd.MM.yyyy" text such as "10.09.2019"; a text not in that form gives an invalid QDate.
QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// An unreadable or missing file gives an empty array, so a missing expected file makes the
// comparison fail, with the written text shown.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs once for each report mode passed as the parameter, from 0 to 7 as listed by the
// instantiation at the end.
class MlpBerichtDatei : public ::testing::TestWithParam<int>
{
protected:
    qint64 tier(const char *lnr, const char *name, const char *platz)
    {
        return t.db().insert(QStringLiteral("Tierdaten"),
                             {{QStringLiteral("Lebensnr"), QString::fromUtf8(lnr)},
                              {QStringLiteral("TierName"), QString::fromUtf8(name)},
                              {QStringLiteral("StallPlatz"), QString::fromUtf8(platz)},
                              {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
    }
    // Every test row gets 30 milking days, so each mode's file depends only on the dates and
    // values given here.
    void test(qint64 id, const char *datum, double menge, const QVariant &fett, const QVariant &eiweiss,
              const QVariant &lactose = {}, const QVariant &zellzahl = {}, const QVariant &harnstoff = {})
    {
        t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), d(datum)},
                                                   {QStringLiteral("Menge"), menge},
                                                   {QStringLiteral("Fett"), fett},
                                                   {QStringLiteral("Eiweiss"), eiweiss},
                                                   {QStringLiteral("Lactose"), lactose},
                                                   {QStringLiteral("Zellzahl"), zellzahl},
                                                   {QStringLiteral("Harnstoff"), harnstoff},
                                                   {QStringLiteral("Melktage"), 30},
                                                   {QStringLiteral("Kennung"), id}});
    }
    void kalbung(qint64 id, const char *datum, int laktation)
    {
        t.db().insert(QStringLiteral("Geburtenzugang"), {{QStringLiteral("Datum"), d(datum)},
                                                         {QStringLiteral("Laktation"), laktation},
                                                         {QStringLiteral("Kennung"), id}});
    }
    void trocken(qint64 id, const char *datum)
    {
        t.db().insert(QStringLiteral("Trockenstellung"), {{QStringLiteral("Datum"), d(datum)},
                                                          {QStringLiteral("Kennung"), id}});
    }
    // Erna: two lactations across two milk-recording years; Frieda: a first lactation in the
    // running year; Ohne: one test and no calving.
    void herde()
    {
        const qint64 erna = tier("DE 09", "Erna", "4");
        kalbung(erna, "10.09.2019", 2);
        test(erna, "05.10.2019", 30, 4.0, 3.5, 4.8, 120, 25);
        test(erna, "09.11.2019", 28, 4.2, 3.4, 4.7, 140, 22);
        test(erna, "10.12.2019", 26, 4.3, 3.5, 4.7, 160, 24);
        trocken(erna, "15.07.2020");
        kalbung(erna, "01.09.2020", 3);
        test(erna, "01.10.2020", 32, 3.8, 3.3, 4.9, 90, 20);
        const qint64 frieda = tier("DE 11", "Frieda", "6");
        kalbung(frieda, "01.03.2020", 1);
        test(frieda, "20.03.2020", 25, 4.1, 3.4, 4.8, 150, 28);
        test(frieda, "20.04.2020", 27, 4.0, 3.3, 4.9, 110, 26);
        // Ohne's test has fat and protein as null QVariants, so its milk has no content values.
        test(tier("DE 10", "Ohne", "5"), "01.10.2020", 20, {}, {});
    }

    test::TestContext t;
};

TEST_P(MlpBerichtDatei, GleichDerErwartetenDatei)
{
    herde();
    MlpBerichtOptionen o;
    // Only the mode varies between runs. The identification boxes and working year stay fixed, so
    // a change in a file comes from that mode alone.
    o.art = GetParam();
    o.kontier = {true, true, false, false};
    o.einstellungen.arbeitsjahr = 2021;
    const reports::Berichtsausgang a = mlpBericht(o, t.db());
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QString fehler;
    // The report writes its result into the temporary folder, which is removed when `ordner` goes
    // out of scope. Only gridli.txt is read back from it.
    ASSERT_TRUE(reports::ergebnisSpeichern(a, ordner.path(), &fehler)) << fehler.toStdString();
    const QByteArray geschrieben = lesen(QDir(ordner.path()).filePath(QStringLiteral("gridli.txt")));
    // An empty read means the file was never written. The test stops here rather than comparing
    // nothing.
    ASSERT_FALSE(geschrieben.isEmpty());

    // For example, mode 3 is compared with ergebnisse/mlpbericht_art3.txt under MLP_TESTDATA.
    const QString erwartet = QDir(QStringLiteral(MLP_TESTDATA)).filePath(QStringLiteral("ergebnisse/mlpbericht_art%1.txt").arg(o.art));
    const QDir ist(QStringLiteral(MLP_ERGEBNISSE_IST));
    // The made file is written before the comparison, so it stays in MLP_ERGEBNISSE_IST even when
    // the test fails. Truncate keeps a shorter run from leaving old bytes at its end.
    ASSERT_TRUE(ist.mkpath(QStringLiteral(".")));
    QFile gemacht(ist.filePath(QFileInfo(erwartet).fileName()));
    ASSERT_TRUE(gemacht.open(QIODevice::WriteOnly | QIODevice::Truncate));
    gemacht.write(geschrieben);
    gemacht.close();
    // The bytes are compared as std::string, so a failure prints both texts and the expected
    // file's path.
    EXPECT_EQ(geschrieben.toStdString(), lesen(erwartet).toStdString()) << erwartet.toStdString();
}

// Each run is named Art0 to Art7 after its mode, so a failing mode can be picked out by name.
INSTANTIATE_TEST_SUITE_P(Arten, MlpBerichtDatei, ::testing::Range(0, 8),
                         [](const auto &p) { return "Art" + std::to_string(p.param); });

} // namespace
