// Which animal an ear tag names, asked by the three imports that look an animal up by its tag: the
// herd import's event lines (a test day of an ADIS herd file), the HIT births (the dam of a line of
// the births list) and the milk-recording import (a test line against the stored cows). All three
// use one key, lebensnummerSchluessel. The ADIS fixtures were written with an independent ISO
// 11787 writer with placeholders for the two tags, put in by the test. A tag with characters
// nobody sees is the tag it looks like in those three and in the handheld import.
#include "milkrecording/mlpimport.h"

#include "core/kxsubs.h"
#include "core/zeichensatz.h"
#include "handheld/pocketimport.h"
#include "hitadis/herdimport.h"
#include "core/ohrmarkenschluessel.h"
#include "testcontext.h"
#include "testdatei.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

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

// ---- Characters nobody sees in an ear tag ----

namespace {

// A tag as a partner's file carries it, with characters nobody sees, and the tag as it looks.
struct Unsichtbar
{
    const char *name;
    QString marke;
    QString sichtbar;
};

std::ostream &operator<<(std::ostream &o, const Unsichtbar &f)
{
    return o << f.name;
}

// The animal of every case: DE 09 111 00062 in one spelling or another.
const QString Alma = QStringLiteral("DE 09 111 00062");

// The text in a file's bytes: code page 1252 when it can hold every character (a no-break space is
// its byte A0), else UTF-8.
QByteArray dateibytes(const QString &text, bool cp1252)
{
    return cp1252 ? encodeCp1252(text) : text.toUtf8();
}

bool inCp1252(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return kerfa::inCp1252(c); });
}

// An ADIS template with each placeholder replaced by its tag, left-aligned in 15 characters (code
// points, not bytes nor UTF-16 units: a UTF-8 writer pads by characters, and a character outside
// the basic plane is one), in the file's code page.
QByteArray adisMitMarken(const char *vorlage, const char *ordner, const QList<QPair<const char *, QString>> &marken, bool cp1252)
{
    QString text = QString::fromLatin1(test::testdateiLesen(ordner, vorlage));
    for (const auto &[platzhalter, marke] : marken) {
        EXPECT_TRUE(text.contains(QLatin1String(platzhalter)));
        text.replace(QLatin1String(platzhalter), marke + QString(qMax<qsizetype>(0, 15 - zeichenzahl(marke)), QLatin1Char(' ')));
    }
    return dateibytes(text, cp1252);
}

QByteArray herdendatei(const QString &tier, const QString &test, bool cp1252)
{
    return adisMitMarken("herde_ohrmarke_vorlage.ads", HITADIS_TESTDATA,
                         {{"TTTTTTTTTTTTTTT", tier}, {"XXXXXXXXXXXXXXX", test}}, cp1252);
}

HerdimportErgebnis herdeEinlesen(test::TestContext &t, const QByteArray &inhalt, bool de)
{
    HerdimportOptionen o;
    o.deFormat = de;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, o);
    EXPECT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    return herdimportSchreiben(t.ctx, d, o, false);
}

int anzahl(test::TestContext &t, const char *sql, const QVariantList &werte = {})
{
    return t.db().scalar(QString::fromLatin1(sql), werte).toInt();
}

class UnsichtbareZeichen : public ::testing::TestWithParam<Unsichtbar>
{
};

} // namespace

// Rule: an ear tag is what it looks like, by the class of its characters. A format character
// (U+FEFF, U+200B to U+200F, U+2060, a soft hyphen U+00AD) names nothing, a space separator
// (U+00A0, U+202F, a thin space U+2009) and a tab are a blank, full-width digits are digits: at
// the tag's start, between "DE" and the number and inside the number. The herd import stores the tag
// as it looks (before: the characters went into Lebensnr, the cow was not found by her number and
// a second import of the same herd without them made a second animal without a word), and an
// animal an earlier import stored with them is met and stored as its tag looks; its test
// line, the milk-recording import's test line (check box on and off), the HIT births' dam and the
// handheld import's calf and bull (semen tank, ear-tag stock) meet their animal as the tag without
// them does, in UTF-8 and, where the code page holds the character, in code page 1252.
TEST_P(UnsichtbareZeichen, DieVierImporteLesenDieMarkeWieSieAussieht)
{
    const Unsichtbar &f = GetParam();
    EXPECT_EQ(lebensnummerSchluessel(f.marke), lebensnummerSchluessel(Alma));
    QList<bool> codepages{false};
    if (inCp1252(f.marke))
        codepages << true;
    for (const bool cp1252 : codepages)
        for (const bool de : {false, true}) {
            SCOPED_TRACE(testing::Message() << (cp1252 ? "Windows-1252" : "UTF-8") << ", DE-Format " << de);
            // The herd file: the animal and its test line with the characters, then the same herd
            // without them. One animal, one test day.
            test::TestContext t;
            const HerdimportErgebnis mit = herdeEinlesen(t, herdendatei(f.marke, f.marke, cp1252), de);
            EXPECT_EQ(mit.neueTiere, 1);
            EXPECT_EQ(mit.neueMlp, 1);
            EXPECT_EQ(mit.nichtEingelesen(), 0) << uebergangenText(mit, QStringLiteral("\n")).toStdString();
            EXPECT_EQ(feldtext(t.db().scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten"))), f.sichtbar);
            EXPECT_EQ(anzahl(t, "SELECT count(*) FROM Tierdaten WHERE Lebensnr = ?", {f.sichtbar}), 1);
            const HerdimportErgebnis ohne = herdeEinlesen(t, herdendatei(f.sichtbar, f.sichtbar, cp1252), de);
            EXPECT_EQ(ohne.neueTiere, 0);
            EXPECT_EQ(ohne.vorhandeneTiere, 1);
            EXPECT_EQ(ohne.vorhandeneMlp, 1);
            EXPECT_EQ(anzahl(t, "SELECT count(*) FROM Tierdaten"), 1);
            EXPECT_EQ(anzahl(t, "SELECT count(*) FROM MLPDaten"), 1);

            // An animal an earlier import stored with the characters is met by the herd without
            // them, and its tag is stored as it looks.
            test::TestContext frueher;
            frueher.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), f.marke},
                                                             {QStringLiteral("TierName"), QStringLiteral("ALMA")},
                                                             {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                             {QStringLiteral("Geburtsdatum"), QDate(2015, 3, 1)}});
            const HerdimportErgebnis wieder = herdeEinlesen(frueher, herdendatei(f.sichtbar, f.sichtbar, cp1252), de);
            EXPECT_EQ(wieder.neueTiere, 0);
            EXPECT_EQ(wieder.vorhandeneTiere, 1);
            EXPECT_EQ(anzahl(frueher, "SELECT count(*) FROM Tierdaten"), 1);
            EXPECT_EQ(feldtext(frueher.db().scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten"))), f.sichtbar);

            // A test line with the characters meets the animal written without them.
            test::TestContext u;
            const HerdimportErgebnis test = herdeEinlesen(u, herdendatei(Alma, f.marke, cp1252), de);
            EXPECT_EQ(test.neueMlp, 1);
            EXPECT_EQ(test.ohneTier, 0);

            // The HIT lists: the herd list's animal and a birth whose dam is the tag with the
            // characters, and a birth of that dam beside an animal written without them.
            for (const QString &tier : {f.marke, Alma}) {
                HerdimportOptionen o;
                o.format = Einleseformat::Hit;
                o.deFormat = de;
                const QByteArray liste = dateibytes(
                    QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\r\n") + tier
                        + QStringLiteral(";01.03.2015;01;2;;;\r\n"),
                    cp1252);
                const QByteArray geburten = dateibytes(
                    QStringLiteral("LOMMUTT;DATUM;LOM\r\n") + f.marke + QStringLiteral(";05.01.2020;DE 09 111 00099\r\n"),
                    cp1252);
                test::TestContext h;
                const HerdimportDaten d = herdimportAusBytes({liste}, o, &geburten);
                ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
                const HerdimportErgebnis e = herdimportSchreiben(h.ctx, d, o, false);
                EXPECT_EQ(e.neueTiere, 1);
                EXPECT_EQ(e.neueKalbungen, 1);
                EXPECT_EQ(e.ohneTier, 0);
                EXPECT_EQ(feldtext(h.db().scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten"))),
                          tier == Alma ? Alma : f.sichtbar);
            }
        }

    // The milk-recording import: the stored cow, a test line with the characters.
    for (const bool cp1252 : codepages)
        for (const bool umwandeln : {false, true}) {
            SCOPED_TRACE(testing::Message() << (cp1252 ? "Windows-1252" : "UTF-8") << ", Abgleich " << umwandeln);
            test::TestContext t;
            t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), Alma},
                                                        {QStringLiteral("TierName"), QStringLiteral("ALMA")},
                                                        {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                        {QStringLiteral("Geburtsdatum"), QDate(2015, 3, 1)}});
            const milkrecording::MlpDatei d = milkrecording::mlpDatenLesen(
                adisMitMarken("mlp_ohrmarke_vorlage.ads", MLP_TESTDATA, {{"XXXXXXXXXXXXXXX", f.marke}}, cp1252));
            ASSERT_TRUE(d.importierbar()) << d.fehler.message().toStdString();
            const milkrecording::MlpImportErgebnis r = milkrecording::mlpImportieren(t.ctx, d, umwandeln);
            EXPECT_EQ(r.hinzugefuegt, 1);
            EXPECT_EQ(r.ohneTier, 0);
        }

    // The handheld import reads its files in code page 1252: a calf's and a bull's tag with a
    // no-break space or a soft hyphen are stored as they look, the calf's tag leaves the ear-tag
    // stock, the straw leaves the semen tank. Its fields are parted by tabs, so a tab is no
    // character of a tag there.
    if (codepages.contains(true) && !f.marke.contains(QLatin1Char('\t'))) {
        test::TestContext t;
        t.settings.setKesselKorrigieren(1);
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("ID"), 7}, {QStringLiteral("Lebensnr"), QStringLiteral("DE 0100007777")}});
        t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), f.sichtbar},
                                                      {QStringLiteral("Name"), QStringLiteral("Max")},
                                                      {QStringLiteral("Anzahl"), 5}});
        t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), f.sichtbar}});
        QFile datei(t.ctx.path(QStringLiteral("00_7.P90")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(encodeCp1252(QStringLiteral("#BESAMUNG#\r\n01.05.2004\t") + f.marke
                                 + QStringLiteral("\tMax\tK\t1\t\t\t0\tN\r\n#KALBUNG#\r\n02.05.2004\tW\t") + f.marke
                                 + QStringLiteral("\t\t") + f.marke + QStringLiteral("\t\t1\t\t\t\t\t\t\t\t\t\t\tN\r\n")));
        datei.close();
        const handheld::Importergebnis e = handheld::pocketImportieren(t.ctx, {QStringLiteral("00_7.P90")}, true);
        ASSERT_EQ(e.ausgang, handheld::Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
        EXPECT_EQ(feldtext(t.db().scalar(QStringLiteral("SELECT LNrBulle FROM Besamung"))), f.sichtbar);
        EXPECT_EQ(feldtext(t.db().scalar(QStringLiteral("SELECT LNrKalb FROM Geburtenzugang"))), f.sichtbar);
        EXPECT_EQ(feldtext(t.db().scalar(QStringLiteral("SELECT LNrVater FROM Geburtenzugang"))), f.sichtbar);
        EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten")).toDouble(), 4);
        EXPECT_EQ(anzahl(t, "SELECT count(*) FROM Lebensnummern"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichen, UnsichtbareZeichen,
    ::testing::Values(
        // The tag of the partner's herd file: a byte order mark before it, a no-break space after "DE".
        Unsichtbar{"feff_vorn_nbsp_nach_de", QStringLiteral("\uFEFFDE\u00A00911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"feff_vorn", QStringLiteral("\uFEFFDE 0911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"nbsp_vorn", QStringLiteral("\u00A0DE 0911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"wortverbinder_vorn", QStringLiteral("\u2060DE0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"nbsp_nach_de", QStringLiteral("DE\u00A009 111 00062"), QStringLiteral("DE 09 111 00062")},
        Unsichtbar{"schmales_nbsp_nach_de", QStringLiteral("DE\u202F0911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"verbinder_nach_de", QStringLiteral("DE\u200D0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"nbsp_in_der_nummer", QStringLiteral("DE 09\u00A0111\u00A000062"), QStringLiteral("DE 09 111 00062")},
        Unsichtbar{"feff_in_der_nummer", QStringLiteral("DE 0911\uFEFF100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"nullbreite_in_der_nummer", QStringLiteral("DE 0911\u200B100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"nichtverbinder_in_der_nummer", QStringLiteral("DE 09111\u200C00062"), QStringLiteral("DE 0911100062")},
        // The same kinds by their class: a soft hyphen (byte AD in code page 1252, C2 AD in UTF-8)
        // and the marks of the writing direction are format characters, a tab and a thin space
        // blanks, full-width digits the digits they look like.
        Unsichtbar{"weiches_trennzeichen_nach_de", QStringLiteral("DE\u00AD0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"weiches_trennzeichen_in_der_nummer", QStringLiteral("DE 09 111\u00AD00062"), QStringLiteral("DE 09 11100062")},
        Unsichtbar{"links_rechts_marke_nach_de", QStringLiteral("DE\u200E0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"rechts_links_marke_nach_de", QStringLiteral("DE\u200F0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"tab_nach_de", QStringLiteral("DE\t0911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"schmales_leerzeichen_nach_de", QStringLiteral("DE\u20090911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"vollbreite_ziffern", QStringLiteral("DE\uFF10\uFF19\uFF11\uFF11\uFF11\uFF10\uFF10\uFF10\uFF16\uFF12"),
                   QStringLiteral("DE0911100062")},
        // The characters Unicode marks Default_Ignorable_Code_Point outside class Cf show nothing
        // either and are dropped: the variation selectors (U+FE0F after the digits, as phones and
        // messaging programs write it; U+FE00; U+E0100 outside the basic plane), U+034F, U+17B4,
        // U+180B, the Hangul fillers U+115F, U+1160, U+3164, U+FFA0 (NFKC would fold the last two
        // into U+1160), and the blank Braille pattern U+2800. Line and paragraph separators are a
        // blank. Before, each was stored in the tag and the clean re-import made a second animal.
        Unsichtbar{"variantenwahl_nach_den_ziffern", QStringLiteral("DE 0911100062\uFE0F"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"variantenwahl_fe00", QStringLiteral("DE\uFE000911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"variantenwahl_e0100", QStringLiteral("DE 09111\U000E010000062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"graphemverbinder_034f", QStringLiteral("DE\u034F0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"khmer_17b4", QStringLiteral("DE 0911\u17B4100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"mongolisch_180b", QStringLiteral("DE\u180B0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"hangul_115f", QStringLiteral("\u115FDE0911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"hangul_1160", QStringLiteral("DE\u11600911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"hangul_3164", QStringLiteral("DE\u31640911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"hangul_ffa0", QStringLiteral("DE 0911100062\uFFA0"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"braille_2800", QStringLiteral("DE\u28000911100062"), QStringLiteral("DE0911100062")},
        Unsichtbar{"zeilentrenner_2028", QStringLiteral("DE\u20280911100062"), QStringLiteral("DE 0911100062")},
        Unsichtbar{"absatztrenner_2029", QStringLiteral("DE 09 111\u202900062"), QStringLiteral("DE 09 111 00062")}),
    [](const auto &p) { return std::string(p.param.name); });
