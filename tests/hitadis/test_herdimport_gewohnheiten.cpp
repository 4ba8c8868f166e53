// Herd files of partners, third round: the writers' habits. Event lines that spell their animal's
// ear tag another way than its master-data line, farm numbers padded with zeros or with blanks,
// and the character sets of the files (widths in characters or in bytes, files that are almost
// UTF-8). The fixtures were written with an independent ISO 11787 writer and then changed by hand
// where the habit is the point. Each test names the rule its expected values show.
#include "hitadis/adis.h"
#include "hitadis/herdimport.h"
#include "hitadis/lebensnummer.h"

#include "core/kxsubs.h"
#include "testcontext.h"
#include "testdatei.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

QByteArray datei(const char *name)
{
    return test::testdateiLesen(HITADIS_TESTDATA, name);
}

QVariant wert(test::TestContext &t, const QString &sql, const QVariantList &p = {})
{
    return t.db().scalar(sql, p);
}

QString tierFeld(test::TestContext &t, const QString &lnr, const QString &spalte)
{
    return feldtext(wert(t, QStringLiteral("SELECT %1 FROM Tierdaten WHERE Lebensnr = ?").arg(spalte), {lnr}));
}

int zahl(test::TestContext &t, const QString &sql, const QVariantList &p = {})
{
    return wert(t, sql, p).toInt();
}

HerdimportOptionen optionen(bool betriebspruefung, bool deFormat = false)
{
    HerdimportOptionen o;
    o.ohneBetriebspruefung = !betriebspruefung;
    o.deFormat = deFormat;
    return o;
}

const QString Frieda = QStringLiteral("DE 09 111 00061");

} // namespace

// ---- Ear tags of event lines in another spelling ----

// Rule: the event lines of a file meet its animals by the key under which the register matches ear
// tags, not by equal text. FRIEDA is "DE 09 111 00061" in the master data; her test line says
// "DE0911100061", her calving "de0911100061", her insemination "276000911100061", her
// herd-membership line "DE0911100061". With the farm test on and off, with and without the
// conversion to the DE form, each of the three is booked to her and none is counted as matching
// no animal of the file. Her dam's tag "de 09 111 00009" and the bull's are stored in capitals.
TEST(HerdimportGewohnheiten, EventLinesMeetTheirAnimalInAnySpelling)
{
    for (const bool pruefung : {false, true})
        for (const bool de : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Betriebsprüfung " << pruefung << ", DE-Format " << de);
            test::TestContext t;
            const HerdimportDaten d = herdimportAusBytes({datei("herde_schreibweisen.ads")}, optionen(pruefung, de));
            ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
            ASSERT_EQ(d.stammdaten.size(), 1);
            const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, optionen(pruefung, de), false);
            EXPECT_EQ(e.neueTiere, 1);
            EXPECT_EQ(e.neueMlp, 1);
            EXPECT_EQ(e.neueKalbungen, 1);
            EXPECT_EQ(e.neueBesamungen, 1);
            EXPECT_EQ(e.ohneTier, 0);
            EXPECT_EQ(e.nichtEingelesen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();
            const qint64 id = wert(t, QStringLiteral("SELECT ID FROM Tierdaten WHERE Lebensnr = ?"), {Frieda}).toLongLong();
            ASSERT_GT(id, 0);
            EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Kennung = ? AND Datum = ?"),
                           {id, QDate(2020, 1, 5)}),
                      1);
            EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Geburtenzugang WHERE Kennung = ? AND Datum = ?"),
                           {id, QDate(2019, 10, 20)}),
                      1);
            EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Besamung WHERE Kennung = ? AND Datum = ?"),
                           {id, QDate(2019, 1, 15)}),
                      1);
            EXPECT_EQ(tierFeld(t, Frieda, QStringLiteral("LNrMutter")), QStringLiteral("DE 09 111 00009"));
            EXPECT_EQ(feldtext(wert(t, QStringLiteral("SELECT LNrBulle FROM Besamung WHERE Kennung = ?"), {id})),
                      de ? QStringLiteral("DE 09 000 00009") : QStringLiteral("276000900000009"));
        }
}

// Rule: what the change leaves alone: an event line whose ear tag is another animal's in any
// spelling still matches no animal of the file ("DE0911100062" is not FRIEDA), and a tag that is
// no national number meets only its own text, in either letter case.
TEST(HerdimportGewohnheiten, AnotherNumberStillMatchesNoAnimal)
{
    QByteArray inhalt = datei("herde_schreibweisen.ads");
    const QByteArray test = "VN880006DE0911100061   20200105280395";
    ASSERT_TRUE(inhalt.contains(test));
    inhalt.replace(test, "VN880006DE0911100062   20200105280395");
    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueMlp, 0);
    EXPECT_EQ(e.neueKalbungen, 1);
    EXPECT_EQ(e.ohneTier.anzahl, 1);
    EXPECT_EQ(e.ohneTier.orte, (QVector<Zeilenort>{{1, 10}}));

    EXPECT_NE(lebensnummerSchluessel(QStringLiteral("DE0911100061")), lebensnummerSchluessel(QStringLiteral("DE0911100062")));
    EXPECT_EQ(lebensnummerSchluessel(QStringLiteral("at 0911100061")), lebensnummerSchluessel(QStringLiteral("AT 0911100061")));
    EXPECT_NE(lebensnummerSchluessel(QStringLiteral("AT 0911100061")), lebensnummerSchluessel(QStringLiteral("AT0911100061")));
}

// ---- Farm numbers with zeros and with blanks ----

// Rule: the farm number is a number: its blanks and leading zeros do not count. The file's farm
// record (880001) pads "276091234567" with blanks, its herd-membership lines (880003) with zeros
// ("000276091234567"): with the farm test both animals pass it and are stored.
TEST(HerdimportGewohnheiten, FarmNumberWithZerosAndWithBlanksIsOneFarm)
{
    const QByteArray inhalt = datei("herde_betriebsnummer_nullen.ads");
    ASSERT_TRUE(inhalt.contains("VN8800014711         276091234567\r\n"));
    ASSERT_TRUE(inhalt.contains("VN8800034711      000276091234567DE 09 111 00071"));
    const HerdimportDaten d = herdimportAusBytes({inhalt}, optionen(true));
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.stammdaten.size(), 2);
    EXPECT_EQ(d.betriebsfremd.anzahl, 0);
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, optionen(true), false);
    EXPECT_EQ(e.neueTiere, 2);
    EXPECT_EQ(e.nichtEingelesen(), 0);

    // Another number is still another farm, whatever its padding; the message names both numbers
    // as the file writes them.
    QByteArray fremd = inhalt;
    fremd.replace("000276091234567DE", "000276099999999DE");
    const HerdimportDaten f = herdimportAusBytes({fremd}, optionen(true));
    EXPECT_EQ(f.abbruch, betriebsnummernVerschiedenText(QStringLiteral("276091234567"),
                                                        {QStringLiteral("000276099999999")}, f.betriebsfremd));
    EXPECT_TRUE(f.abbruch.contains(QStringLiteral("(276091234567, Satz VN880001)"))) << f.abbruch.toStdString();
}

// Rule: two logical files of one farm, whose farm records write the number once with blanks and
// once with zeros, hold one farm number (the count of the farm test compares numbers); the list
// keeps the first spelling. Two different numbers are still two.
TEST(HerdimportGewohnheiten, TwoLogicalFilesOfOneFarmEachWay)
{
    const QByteArray inhalt = datei("herde_betriebsnummer_zwei_dateien.ads");
    ASSERT_TRUE(inhalt.contains("VN8800014711         276091234567\r\n"));
    ASSERT_TRUE(inhalt.contains("VN8800014711      000276091234567\r\n"));
    const HerdimportDaten d = herdimportAusBytes({inhalt}, optionen(true));
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.betriebsnummern, QStringList{QStringLiteral("276091234567")});
    EXPECT_EQ(d.stammdaten.size(), 2);
    test::TestContext t;
    EXPECT_EQ(herdimportSchreiben(t.ctx, d, optionen(true), false).neueTiere, 2);

    QByteArray zwei = inhalt;
    zwei.replace("VN8800014711      000276091234567\r\n", "VN8800014711      000276091234568\r\n");
    EXPECT_EQ(herdimportAusBytes({zwei}, optionen(true)).abbruch, mehrereBetriebsnummernText(2));
}
