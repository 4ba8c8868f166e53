// Which animal an ear tag names, asked by the three imports that look an animal up by its tag: the
// herd import's event lines (a test day of an ADIS herd file), the HIT births (the dam of a line of
// the births list) and the milk-recording import (a test line against the stored cows). All three
// use one key, lebensnummerSchluessel. The ADIS fixtures were written with an independent ISO
// 11787 writer with placeholders for the two tags, put in by the test.
#include "milkrecording/mlpimport.h"

#include "hitadis/herdimport.h"
#include "hitadis/lebensnummer.h"
#include "testcontext.h"
#include "testdatei.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

// An ADIS placeholder replaced by a tag, left-aligned in its 15 characters.
QByteArray mitMarke(QByteArray inhalt, const char *platzhalter, const char *marke)
{
    const QByteArray feld = QByteArray(marke).leftJustified(15, ' ');
    EXPECT_TRUE(inhalt.contains(platzhalter));
    return inhalt.replace(platzhalter, feld);
}

// The herd import of an ADIS file: the animal's master-data line and a test line of the event's
// tag. True when the test is booked to the animal.
bool herde(const char *tier, const char *ereignis, bool de)
{
    QByteArray inhalt = test::testdateiLesen(HITADIS_TESTDATA, "herde_ohrmarke_vorlage.ads");
    inhalt = mitMarke(mitMarke(inhalt, "TTTTTTTTTTTTTTT", tier), "XXXXXXXXXXXXXXX", ereignis);
    HerdimportOptionen o;
    o.deFormat = de;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, o);
    EXPECT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, o, false);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(e.neueMlp + e.ohneTier, 1);
    return e.neueMlp == 1;
}

// The herd import of the HIT lists: the animal in the herd list, a birth whose dam is the event's
// tag. True when the birth is booked to her.
bool hitGeburt(const char *tier, const char *ereignis, bool de)
{
    HerdimportOptionen o;
    o.format = Einleseformat::Hit;
    o.deFormat = de;
    const QByteArray liste = QByteArray("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\r\n") + tier + ";01.03.2015;01;2;;;\r\n";
    const QByteArray geburten = QByteArray("LOMMUTT;DATUM;LOM\r\n") + ereignis + ";05.01.2020;DE 09 111 00099\r\n";
    const HerdimportDaten d = herdimportAusBytes({liste}, o, &geburten);
    EXPECT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, o, false);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(e.neueKalbungen + e.ohneTier, 1);
    return e.neueKalbungen == 1;
}

// The milk-recording import: the stored cow, a test line of the event's tag. True when the test is
// stored for her.
bool mlp(const char *tier, const char *ereignis, bool umwandeln)
{
    test::TestContext t;
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QString::fromLatin1(tier)},
                                                {QStringLiteral("TierName"), QStringLiteral("ALMA")},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                {QStringLiteral("Geburtsdatum"), QDate(2015, 3, 1)}});
    const QByteArray inhalt =
        mitMarke(test::testdateiLesen(MLP_TESTDATA, "mlp_ohrmarke_vorlage.ads"), "XXXXXXXXXXXXXXX", ereignis);
    const milkrecording::MlpDatei d = milkrecording::mlpDatenLesen(inhalt);
    EXPECT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
    const milkrecording::MlpImportErgebnis r = milkrecording::mlpImportieren(t.ctx, d, umwandeln);
    EXPECT_TRUE(r.gespeichert) << r.fehler.toStdString();
    EXPECT_EQ(r.hinzugefuegt + r.ohneTier, 1);
    return r.hinzugefuegt == 1;
}

struct Fall
{
    const char *tier;       // the animal's tag (master data, herd list, stored cow)
    const char *ereignis;   // the tag of the event line, the dam of the birth, the test line
    bool trifft;            // the herd import and the HIT births, with and without the DE form
    bool mlpOhne;           // the milk-recording import without its conversion
    bool mlpMit;            // and with it
};

std::ostream &operator<<(std::ostream &o, const Fall &f)
{
    return o << '"' << f.tier << "\" / \"" << f.ereignis << '"';
}

class Ohrmarkenschluessel : public ::testing::TestWithParam<Fall>
{
};

} // namespace

// Rule: one key for every import. Blanks and letter case do not count ("AT 123 456 789" is
// "AT123456789", the milk-recording import's rule, now the herd import's and the HIT births' too);
// a German tag meets its national number in every spelling ("DE0911100072" is "DE 09 111 00072",
// where the HIT births compared the text and found "zu keinem Tier"); the 15-digit national form
// "276000911100072" meets it in the herd import always, in the milk-recording import only with its
// conversion (its check box). Another number meets no animal.
TEST_P(Ohrmarkenschluessel, DreiImporte)
{
    const Fall &f = GetParam();
    for (const bool de : {false, true}) {
        SCOPED_TRACE(testing::Message() << "DE-Format " << de);
        EXPECT_EQ(herde(f.tier, f.ereignis, de), f.trifft);
        EXPECT_EQ(hitGeburt(f.tier, f.ereignis, de), f.trifft);
    }
    EXPECT_EQ(mlp(f.tier, f.ereignis, false), f.mlpOhne);
    EXPECT_EQ(mlp(f.tier, f.ereignis, true), f.mlpMit);
    EXPECT_EQ(lebensnummerSchluessel(QString::fromLatin1(f.tier)) == lebensnummerSchluessel(QString::fromLatin1(f.ereignis)),
              f.trifft);
}

INSTANTIATE_TEST_SUITE_P(
    Schreibweisen, Ohrmarkenschluessel,
    ::testing::Values(Fall{"DE 09 111 00072", "DE 09 111 00072", true, true, true},
                      Fall{"DE 09 111 00072", "DE0911100072", true, true, true},
                      Fall{"DE 09 111 00072", "de 09 111 00072", true, true, true},
                      Fall{"DE 09 111 00072", "DE 0911100072", true, true, true},
                      Fall{"DE 09 111 00072", "276000911100072", true, false, true},
                      Fall{"276000911100072", "DE0911100072", true, false, true},
                      Fall{"DE 09 111 00072", "DE 09 111 00073", false, false, false},
                      Fall{"AT 123 456 789", "AT123456789", true, true, true},
                      Fall{"AT 123 456 789", "at 123 456 789", true, true, true},
                      Fall{"AT 123 456 789", "AT 123 456 780", false, false, false}));
