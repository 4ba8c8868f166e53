/*
 * GoogleTest cases for HoftorbilanzLogik's three list reports, chosen by index: 0 is the overall
 * balance, 1 is by product, and 2 lists single bookings; each writes LISTE.TXT into the context
 * directory. kleinesJahr fills the year file "2003-04" with ten bookings, and the Bericht fixture
 * presets the year, item and area settings before logik.laden reads them. vergleichen checks a
 * whole report byte for byte against a stored expectation under KERFA_BOOKKEEPING_DATA. The other
 * cases cover single lines of output: a one-booking product report, refusals that leave the list
 * file untouched, an unwritable list file, and numbers wider than their columns.
 */
#include "hoftortest.h"

#include "bookkeeping/hoftorbilanzlogik.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;
using namespace kerfa::bookkeeping::test;

namespace {

// A small fiscal year whose removals exceed its inputs, with one record of no known kind.
void kleinesJahr(const QString &ordner)
{
    // The rows include an empty date (Weizen), a lower-case "milch" beside "Milch", and dates out
    // of order, so the reports must cope with all of these.
    Jahresdatei jahr(ordner, QStringLiteral("2003-04"));
    const std::vector<Hoftorbuchung> buchungen = {
        buchung(0, QStringLiteral("Milch"), QStringLiteral("15.08.2003"), {1000, 1, 1000, 0.53f, 0.21f, 0.17f, 0}, {530, 210, 170, 0}),
        buchung(5, QStringLiteral("Sojaschrot"), QStringLiteral("01.09.2003"), {20, 0, 0, 7.22f, 1.47f, 2.59f, 0}, {144.4f, 29.4f, 51.8f, 0}),
        buchung(0, QStringLiteral("Bullen"), QStringLiteral("01.10.2003"), {10, 6, 60, 2.45f, 1.37f, 0.24f, 0}, {147, 82.2f, 14.4f, 0}),
        buchung(3, QString::fromUtf8("Milchkühe"), QStringLiteral("01.11.2003"), {50, 10, 20, 100, 0, 0, 0}, {1500, 0, 0, 0}),
        buchung(9, QStringLiteral("Erbsen"), QStringLiteral("01.06.2004"), {2, 40, 80, 4.4f, 0, 0, 0}, {352, 0, 0, 0}),
        buchung(0, QStringLiteral("Milch"), QStringLiteral("15.02.2004"), {500, 1, 500, 0.53f, 0.21f, 0.17f, 0}, {265, 105, 85, 0}),
        buchung(7, QStringLiteral("NPK 10+15+20"), QStringLiteral("01.03.2004"), {5, 0, 0, 10, 15, 20, 0}, {50, 75, 100, 0}),
        buchung(12, QStringLiteral("Fremd"), QStringLiteral("01.01.2004"), {1, 0, 0, 0, 0, 0, 0}, {9999, 9999, 9999, 9999}),
        buchung(1, QStringLiteral("Weizen"), {}, {10, 70, 700, 2.4f, 0.8f, 3.25f, 0}, {1680, 560, 2275, 0}),
        buchung(0, QStringLiteral("milch"), QStringLiteral("20.02.2004"), {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1}),
    };
    // ASSERT_EQ in a void helper returns only from the helper; an empty QString from anhaengen
    // means the record was appended.
    for (const Hoftorbuchung &b : buchungen)
        ASSERT_EQ(jahr.anhaengen(b), QString());
}

class Bericht : public ::testing::Test
{
protected:
    // Declared before logik, so t.ctx is already built when logik is initialised with it.
    kerfa::test::TestContext t;
    HoftorbilanzLogik logik{t.ctx};

    void oeffnen(const QString &flaeche)
    {
        // laden picks up the year 13, the item 0 and the area text; the padded " 50 " used by one
        // case is also accepted.
        t.settings.setHoftorbilanzJahr(13);
        t.settings.setHoftorbilanzPosten(0);
        t.settings.setHoftorbilanzText(flaeche);
        logik.laden();
    }

    // The list file compared whole with the stored expectation; on a difference the actual file
    // is kept beside the test binary for review.
    void vergleichen(const QString &name)
    {
        const QByteArray ist = dateiBytes(t.dir.filePath(QStringLiteral("LISTE.TXT")));
        const QByteArray soll = dateiBytes(QStringLiteral(KERFA_BOOKKEEPING_DATA "/") + name);
        if (ist != soll) {
            QFile f(QStringLiteral("ist_") + name);
            if (f.open(QIODevice::WriteOnly))
                f.write(ist);
        }
        // An empty expectation means the stored file is missing, which fails explicitly instead of
        // passing against an empty report.
        EXPECT_FALSE(soll.isEmpty()) << name.toStdString();
        EXPECT_EQ(ist, soll) << name.toStdString();
    }
};

} // namespace

TEST_F(Bericht, OverallBalanceWithNegativeComparison)
{
    kleinesJahr(t.dir.path());
    oeffnen(QStringLiteral(" 50 "));
    const BerichtErgebnis e = logik.bericht(0);
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString() << e.fehler.toStdString();
    EXPECT_EQ(t.ctx.Listendatei, t.dir.filePath(QStringLiteral("LISTE.TXT")));
    vergleichen(QStringLiteral("hoftorbilanz_gesamt.txt"));
}

TEST_F(Bericht, BookingsByProductSortTheYearFirst)
{
    kleinesJahr(t.dir.path());
    oeffnen(QStringLiteral("50"));
    EXPECT_EQ(produktberichtHinweis(),
              QString::fromUtf8("Vor der Berechnung der Düngeverordnung und Auflistung einer Buchungsübersicht werden die "
                                "Datensätze Produkt-Sortiert"));
    const BerichtErgebnis e = logik.bericht(1);
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString() << e.fehler.toStdString();
    vergleichen(QStringLiteral("hoftorbilanz_produkte.txt"));
    // The year stays in kind and product order; the list of the current kind follows it.
    const QVector<Hoftorbuchung> alle = logik.jahr().alleLesen();
    EXPECT_EQ(alle.first().produkt.trimmed(), QStringLiteral("Bullen"));
    EXPECT_TRUE(logik.zeilen().first().startsWith(QStringLiteral("Bullen")));
    EXPECT_EQ(logik.buchungszahl(), 10);
}

TEST_F(Bericht, SingleBookingsInFileOrder)
{
    kleinesJahr(t.dir.path());
    oeffnen(QStringLiteral("50"));
    const BerichtErgebnis e = logik.bericht(2);
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString() << e.fehler.toStdString();
    vergleichen(QStringLiteral("hoftorbilanz_einzeln.txt"));
}

TEST_F(Bericht, ProductReportOfASingleBooking)
{
    Jahresdatei jahr(t.dir.path(), QStringLiteral("2003-04"));
    // With an area of 2, the Gesamt of 3.80 equals twice the 1.90 per hectare in the expected
    // tail.
    ASSERT_EQ(jahr.anhaengen(buchung(9, QStringLiteral("Luzerne"), {}, {1, 2, 2, 1.9f}, {3.8f})), QString());
    oeffnen(QStringLiteral("2"));
    ASSERT_TRUE(logik.bericht(1).geschrieben);
    const QByteArray ist = dateiBytes(t.dir.filePath(QStringLiteral("LISTE.TXT")));
    EXPECT_TRUE(ist.endsWith("Zufuhr Leguminosen                N        N\r\n" + QByteArray(26, ' ') +
                             "    je ha   Gesamt\r\n" + QByteArray(98, '-') + "\r\n" +
                             QByteArray("Luzerne").leftJustified(26) + "     1.90     3.80\r\n" + QByteArray(98, '-') +
                             "\r\nSumme" + QByteArray(21, ' ') + "     1.90     3.80\r\n\r\n\r\n\r\n"))
        << ist.toStdString();
}

TEST_F(Bericht, RefusalsWriteNothing)
{
    // LISTE.TXT is preset to "alt", so any refused report that wrote the file would show.
    ASSERT_TRUE(dateiSchreiben(t.dir.filePath(QStringLiteral("LISTE.TXT")), "alt"));
    oeffnen(QStringLiteral("50"));
    EXPECT_EQ(logik.bericht(0).meldung, QStringLiteral("Im aktuellen Wirtschaftsjahr wurden keine Buchungen gefunden!"));
    kleinesJahr(t.dir.path());
    // Each of these area texts is refused for all three reports; jahrWaehlen reloads the year
    // after each area change.
    for (const char *flaeche : {"0", "", "abc", "-5"}) {
        logik.setFlaeche(QString::fromLatin1(flaeche));
        logik.jahrWaehlen(13);
        for (int index = 0; index < 3; ++index) {
            const BerichtErgebnis e = logik.bericht(index);
            EXPECT_FALSE(e.geschrieben);
            EXPECT_EQ(e.meldung, QString::fromUtf8("Die zu berechnende Größe muß größer als 0 Hektar sein")) << flaeche;
        }
    }
    EXPECT_EQ(dateiBytes(t.dir.filePath(QStringLiteral("LISTE.TXT"))), QByteArray("alt"));
    // The refused product report did not sort the year.
    EXPECT_EQ(logik.jahr().lesen(1).produkt.trimmed(), QStringLiteral("Milch"));
}

TEST_F(Bericht, UnwritableListFileIsReported)
{
    kleinesJahr(t.dir.path());
    oeffnen(QStringLiteral("50"));
    // A directory under the list file's name makes writing fail; the result carries an error text
    // and geschrieben stays false.
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("LISTE.TXT")));
    const BerichtErgebnis e = logik.bericht(0);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_FALSE(e.fehler.isEmpty());
}

TEST_F(Bericht, NumbersWiderThanTheirColumnKeepEveryIntegerDigit)
{
    Jahresdatei jahr(t.dir.path(), QStringLiteral("2003-04"));
    // Values of a million and a milliard, so the overall and single reports both get numbers wider
    // than their columns.
    ASSERT_EQ(jahr.anhaengen(buchung(7, QStringLiteral("Viel"), {}, {100000, 0, 0, 1, 0, 0, 0},
                                     {1234567, 1e9f, 100000, 0})),
              QString());
    oeffnen(QStringLiteral("1"));
    ASSERT_TRUE(logik.bericht(0).geschrieben);
    const QByteArray gesamt = dateiBytes(t.dir.filePath(QStringLiteral("LISTE.TXT")));
    // One million loses its last decimal in 9 characters; a milliard is written whole.
    EXPECT_TRUE(gesamt.contains(QByteArray("Zufuhr Mineral" "d\xfcnger").leftJustified(27) +
                                "1234567.01000000000100000.00     0.001234567.01000000000100000.00     0.00\r\n"))
        << gesamt.toStdString();
    // The single-booking report is written to the same LISTE.TXT, replacing the overall report
    // read just before.
    ASSERT_TRUE(logik.bericht(2).geschrieben);
    const QByteArray einzeln = dateiBytes(t.dir.filePath(QStringLiteral("LISTE.TXT")));
    EXPECT_TRUE(einzeln.contains(QByteArray("Viel").leftJustified(26) + QByteArray(10, ' ') + " 100000.0    1.00    0.00    0.00"
                                 "    0.001234567.1000000000100000.0    0.00\r\n"))
        << einzeln.toStdString();
}
