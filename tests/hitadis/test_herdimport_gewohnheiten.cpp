// Herd files of partners, third round: the writers' habits. Event lines that spell their animal's
// ear tag another way than its master-data line, farm numbers padded with zeros or with blanks,
// and the character sets of the files (widths in characters or in bytes, files that are almost
// UTF-8). The fixtures were written with an independent ISO 11787 writer and then changed by hand
// where the habit is the point. Each test names the rule its expected values show.
#include "hitadis/adis.h"
#include "hitadis/herdimport.h"
#include "core/ohrmarkenschluessel.h"

#include "core/kxsubs.h"
#include "herdimportabfragen.h"
#include "testcontext.h"
#include "testdatei.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

using test::wert;
using test::tierFeld;
using test::zahl;

QByteArray datei(const char *name)
{
    return test::testdateiLesen(HITADIS_TESTDATA, name);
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
// no national number meets only its own text, in either letter case and with or without blanks.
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
    // One key for every import: the blanks of a foreign number do not count (the milk-recording
    // import's rule, the wider one), so "AT 0911100061" is "AT0911100061"; another number is not.
    EXPECT_EQ(lebensnummerSchluessel(QStringLiteral("AT 0911100061")), lebensnummerSchluessel(QStringLiteral("AT0911100061")));
    EXPECT_NE(lebensnummerSchluessel(QStringLiteral("AT 0911100061")), lebensnummerSchluessel(QStringLiteral("AT0911100062")));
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

// ---- Widths in characters or in bytes, files that are almost UTF-8 ----

namespace {

// What the herd import stored of an animal: name, birth date, sex and dam, the fields that stand
// after the name in the fixtures (a shift of the name's field moves every one of them).
struct Gespeichert
{
    QString name, geburt, geschlecht, mutter;
    bool operator==(const Gespeichert &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Gespeichert &g)
{
    return o << g.name.toStdString() << " / " << g.geburt.toStdString() << " / " << g.geschlecht.toStdString() << " / "
             << g.mutter.toStdString();
}

Gespeichert gespeichert(test::TestContext &t, const QString &lnr)
{
    return {tierFeld(t, lnr, QStringLiteral("TierName")), tierFeld(t, lnr, QStringLiteral("Geburtsdatum")),
            tierFeld(t, lnr, QStringLiteral("Geschlecht")), tierFeld(t, lnr, QStringLiteral("LNrMutter"))};
}

// Imports the fixture and gives the notes of the result; every animal is stored.
QStringList einlesen(test::TestContext &t, const QByteArray &inhalt)
{
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    EXPECT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueTiere, 3);
    EXPECT_EQ(e.neueMlp, 1);
    return e.hinweise.texts();
}

const QString Tier1 = QStringLiteral("DE 09 111 00081");
const QString Tier2 = QStringLiteral("DE 09 111 00082");
const QString Tier3 = QStringLiteral("DE 09 111 00083");

// The birth dates, dams and sex the fixtures give their three animals.
Gespeichert erwartet(int tier, const QString &name)
{
    static const QString geburt[] = {QStringLiteral("01.03.2015"), QStringLiteral("01.04.2016"), QStringLiteral("01.05.2017")};
    static const QString mutter[] = {QStringLiteral("DE 09 111 00009"), QStringLiteral("DE 09 111 00008"),
                                     QStringLiteral("DE 09 111 00007")};
    return {name, geburt[tier - 1], QStringLiteral("W"), mutter[tier - 1]};
}

} // namespace

// Rule: a UTF-8 writer that pads its fields by bytes is read by bytes, because only so its value
// lines have their definitions' lengths. The third name "Lühe von Bärenfels" is 20 bytes and 18
// characters: read by characters it took two digits of the birth date and the cow became a bull
// born on the working date. Each field stands where its definition puts it; the note says the
// widths were counted in bytes. The register keeps ten characters of a name.
TEST(HerdimportGewohnheiten, UtfEightPaddedByBytesIsReadByBytes)
{
    const QByteArray inhalt = datei("herde_utf8_bytes.ads");
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Utf8Bytes);
    EXPECT_EQ(a.befunde.texts(), QStringList{lesartText(Lesart::Utf8Bytes, false)});
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 3);
    EXPECT_EQ(tiere[2].textWert(ItemName), QStringLiteral("Lühe von Bärenfels"));
    EXPECT_EQ(tiere[2].datum(ItemGeburtsdatum), QStringLiteral("01.05.2017"));
    EXPECT_EQ(tiere[2].textWert(ItemGeschlecht), QStringLiteral("2"));

    test::TestContext t;
    EXPECT_EQ(einlesen(t, inhalt), QStringList{lesartText(Lesart::Utf8Bytes, false)});
    EXPECT_EQ(gespeichert(t, Tier1), erwartet(1, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, Tier2), erwartet(2, QStringLiteral("Änne")));
    EXPECT_EQ(gespeichert(t, Tier3), erwartet(3, QStringLiteral("Lühe von B")));
}

// Rule: a code page 1252 file whose only high bytes happen to form UTF-8 ("MÃ¼ller": C3 BC) is byte
// for byte a UTF-8 file padded by bytes; its lines fit by bytes, not by characters, so it is no
// longer read by characters (which moved every later field one place) but by bytes: every field
// stands in place and the bytes read as the UTF-8 they form, "Müller". Each line is read by its
// own bytes: a code page 1252 "Ü" in another line (a file joined from two writers) leaves that
// line as it is, "BÜLLA", named in a note, and "Müller" still reads as the UTF-8 its line holds.
TEST(HerdimportGewohnheiten, CodePageFileThatLooksLikeUtfEight)
{
    const QByteArray inhalt = datei("herde_cp1252_wie_utf8.ads");
    ASSERT_TRUE(inhalt.contains("M\xC3\xBCller             20150301"));
    {
        test::TestContext t;
        EXPECT_EQ(einlesen(t, inhalt), QStringList{lesartText(Lesart::Utf8Bytes, false)});
        EXPECT_EQ(gespeichert(t, Tier1), erwartet(1, QStringLiteral("Müller")));
        EXPECT_EQ(gespeichert(t, Tier2), erwartet(2, QStringLiteral("BELLA")));
    }
    QByteArray mitCp1252 = inhalt;
    mitCp1252.replace("BELLA", "B\xDCLLA");
    test::TestContext t;
    EXPECT_EQ(einlesen(t, mitCp1252),
              (QStringList{lesartText(Lesart::Utf8Bytes, false),
                           QStringLiteral("Das Byte DC an Position 25 ist kein gültiges UTF-8; es wurde im Zeichensatz "
                                          "Windows-1252 gelesen (\u201EÜ\u201C).")}));
    EXPECT_EQ(gespeichert(t, Tier1), erwartet(1, QStringLiteral("Müller")));
    EXPECT_EQ(gespeichert(t, Tier2), erwartet(2, QStringLiteral("BÜLLA")));
}

// Rule: a line whose length fits code page 1252 and UTF-8 by bytes alike decides nothing by its
// length; its own bytes decide, and what the file is the lines with bytes above 127 say by their
// bytes. Seven names of code page 1252 ("Jößi", F6 DF: no UTF-8) and one "Müller" whose bytes are
// UTF-8 (C3 BC, "MÃ¼ller" in code page 1252): 7 : 1, a code page 1252 file with its one note, and
// that line is read as the UTF-8 it is, "Müller", named by a note of its own. Two builds ago the
// one line made the file UTF-8 by bytes and each of the seven true lines got a note that its bytes
// were no UTF-8; the last build read the line as the file, "MÃ¼ller". Every field after the name
// stands in place either way.
TEST(HerdimportGewohnheiten, OneLineLikeUtfEightAmongCodePageLines)
{
    const QByteArray inhalt = datei("herde_cp1252_ein_name_wie_utf8.ads");
    ASSERT_EQ(inhalt.count("J\xF6\xDF"), 7);
    ASSERT_TRUE(inhalt.contains("VN880005DE 09 111 00104M\xC3\xBCller             201504012A4    \r\n"));
    const QString hinweis = QStringLiteral("Die Datei wurde im Zeichensatz Windows-1252 gelesen, obwohl sie Zeichenfolgen "
                                           "wie UTF-8 enthält: Die meisten ihrer Zeilen mit Bytes über 127 sind kein "
                                           "gültiges UTF-8.");
    const Finding zeile{QStringLiteral("Der Wertesatz wurde als UTF-8 mit Breiten in Bytes gelesen, anders als die "
                                       "Datei: Seine Bytes über 127 sind alle gültiges UTF-8."),
                        9, QStringLiteral("880005"), Finding::Severity::Note};
    const QVector<Finding> hinweise{{hinweis, 0, {}, Finding::Severity::Note}, zeile};
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Cp1252);
    EXPECT_EQ(a.befunde.items(), hinweise) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 8);
    EXPECT_EQ(tiere.at(3).textWert(ItemName), QStringLiteral("Müller"));
    EXPECT_EQ(tiere.at(3).textWert(ItemStallPlatz), QStringLiteral("A4"));

    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueTiere, 8);
    EXPECT_EQ(e.hinweise.texts(), (QStringList{hinweis, zeile.text})) << e.hinweise.texts().join(QLatin1Char('\n')).toStdString();
    const QStringList namen{QStringLiteral("Jößi"),   QStringLiteral("Jößa"),    QStringLiteral("Jößel"),
                            QStringLiteral("Müller"), QStringLiteral("Jößmine"), QStringLiteral("Jößle"),
                            QStringLiteral("Jößra"),  QStringLiteral("Jößanna")};
    for (int i = 0; i < namen.size(); ++i) {
        const QString lnr = QStringLiteral("DE 09 111 00%1").arg(101 + i);
        SCOPED_TRACE(lnr.toStdString());
        EXPECT_EQ(tierFeld(t, lnr, QStringLiteral("TierName")), namen.at(i))
            << tierFeld(t, lnr, QStringLiteral("TierName")).toStdString();
        EXPECT_EQ(tierFeld(t, lnr, QStringLiteral("Geburtsdatum")), QStringLiteral("01.%1.2015").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(tierFeld(t, lnr, QStringLiteral("Geschlecht")), QStringLiteral("W"));
        EXPECT_EQ(tierFeld(t, lnr, QStringLiteral("StallPlatz")), QStringLiteral("A%1").arg(i + 1));
    }

    // The majority the other way: seven names typed in UTF-8 padded by bytes beside the one line
    // of code page 1252. The file is UTF-8 by bytes, and only that line is named.
    QByteArray utf8 = inhalt;
    utf8.replace("J\xF6\xDF", "J\xC3\xB6");   // "Jö", two bytes a character less: the padding by bytes stays
    utf8.replace("M\xC3\xBCller", "M\xFCller ");
    const AdisDatei u = adisLesen(utf8);
    EXPECT_EQ(u.lesart, Lesart::Utf8Bytes);
    EXPECT_EQ(u.befunde.texts(),
              (QStringList{lesartText(Lesart::Utf8Bytes, false),
                           QStringLiteral("Das Byte FC an Position 25 ist kein gültiges UTF-8; es wurde im Zeichensatz "
                                          "Windows-1252 gelesen (\u201Eü\u201C).")}))
        << u.befunde.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(u.werte(EntitaetTier).at(0).textWert(ItemName), QStringLiteral("Jöi"));
    EXPECT_EQ(u.werte(EntitaetTier).at(3).textWert(ItemName), QStringLiteral("Müller"));
    EXPECT_EQ(u.werte(EntitaetTier).at(3).textWert(ItemStallPlatz), QStringLiteral("A4"));
}

// Rule: one stray byte that is no UTF-8 (a name from a code page 1252 source, "M" FC "ller") no
// longer sends a UTF-8 file down the code page path, where every umlaut of the other lines moved
// their later fields. The file is read as UTF-8 by characters, the stray byte as its code page
// 1252 character "ü" (one byte, one position: the line fits), and a note names the line, the byte
// and its position; nothing is replaced silently.
TEST(HerdimportGewohnheiten, UtfEightWithOneInvalidByte)
{
    const QByteArray inhalt = datei("herde_utf8_ungueltig.ads");
    const QString hinweis = QStringLiteral("Das Byte FC an Position 25 ist kein gültiges UTF-8; es wurde im Zeichensatz "
                                           "Windows-1252 gelesen (\u201Eü\u201C).");
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Utf8Zeichen);
    ASSERT_EQ(a.befunde.size(), 2);
    EXPECT_EQ(a.befunde.at(0).text, utf8GelesenText());
    EXPECT_EQ(a.befunde.at(1), (Finding{hinweis, 8, QStringLiteral("880005"), Finding::Severity::Note}));

    test::TestContext t;
    EXPECT_EQ(einlesen(t, inhalt), (QStringList{utf8GelesenText(), hinweis}));
    EXPECT_EQ(gespeichert(t, Tier1), erwartet(1, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, Tier2), erwartet(2, QStringLiteral("Änne")));
    EXPECT_EQ(gespeichert(t, Tier3), erwartet(3, QStringLiteral("Müller")));
}

// Rule: positions count characters (code points). "Lotte 🐄" holds U+1F404, one character of four
// bytes and two UTF-16 units: it is one position, so the line has its definition's length (no note
// of a longer line) and the birth date, sex and dam after it stand in place.
TEST(HerdimportGewohnheiten, FourByteCharacterIsOnePosition)
{
    test::TestContext t;
    EXPECT_EQ(einlesen(t, datei("herde_utf8_vierbyte.ads")), QStringList{utf8GelesenText()});
    EXPECT_EQ(gespeichert(t, Tier1), erwartet(1, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, Tier2), erwartet(2, QString::fromUtf8("Lotte \U0001F404")));
    EXPECT_EQ(gespeichert(t, Tier3), erwartet(3, QStringLiteral("Änne")));

    // The cut of a line by positions, with and without such a character before the field.
    const QString zeile = QString::fromUtf8("ab\U0001F404cd");
    EXPECT_EQ(zeichenzahl(zeile), 5);
    EXPECT_EQ(ausschnitt(zeile, 3, 1), QString::fromUtf8("\U0001F404"));
    EXPECT_EQ(ausschnitt(zeile, 4, 2), QStringLiteral("cd"));
    EXPECT_EQ(ausschnitt(zeile, 1, 2), QStringLiteral("ab"));
    EXPECT_EQ(ausschnitt(zeile, 6, 1), QString());
}

// Rule: a UTF-8 byte order mark does not make a code page 1252 file UTF-8: it holds no UTF-8
// sequence, so it is read in code page 1252 and "Jößi", "Änne" and "Müller" arrive whole (before,
// each umlaut became U+FFFD without a word); the note says the file carries the mark but is
// written in code page 1252.
TEST(HerdimportGewohnheiten, CodePageFileBehindAByteOrderMark)
{
    const QByteArray inhalt = datei("herde_cp1252_bom.ads");
    ASSERT_TRUE(inhalt.startsWith("\xEF\xBB\xBF"));
    test::TestContext t;
    EXPECT_EQ(einlesen(t, inhalt), QStringList{lesartText(Lesart::Cp1252, true)});
    EXPECT_EQ(gespeichert(t, Tier1), erwartet(1, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, Tier2), erwartet(2, QStringLiteral("Änne")));
    EXPECT_EQ(gespeichert(t, Tier3), erwartet(3, QStringLiteral("Müller")));
    EXPECT_EQ(zahl(t, QStringLiteral("SELECT count(*) FROM Tierdaten WHERE instr(TierName, ?) > 0"), {QString(QChar(0xFFFD))}), 0);
}

// Rule: where no way gives a line its definition's length, the file is read as before (valid UTF-8
// by characters) with the notes of before about the line's length; a file of ASCII only and our
// own export (code page 1252, widths in bytes) are read in code page 1252 without a note.
TEST(HerdimportGewohnheiten, WhereNoWayFitsTheNotesOfBefore)
{
    // Three characters too many, and five bytes: neither way fits (34 characters are defined).
    const QByteArray text = "DN880005009000801500080002910000800111010\r\n"
                            "VN880005DE 09 111 00001J\xC3\xB6\xC3\x9Fi      2XYZ\r\n";
    const AdisDatei a = adisLesen(text);
    EXPECT_EQ(a.lesart, Lesart::Utf8Zeichen);
    EXPECT_EQ(a.befunde.texts(),
              (QStringList{utf8GelesenText(), QStringLiteral("Der Wertesatz ist 37 statt 34 Zeichen lang; die Zeichen "
                                                             "danach werden nicht gelesen.")}));
    EXPECT_EQ(a.werte(EntitaetTier).value(0).textWert(ItemName), QStringLiteral("Jößi"));

    const AdisDatei ascii = adisLesen("DN8800050090008015000800029100\r\nVN880005DE 09 111 00001ALMA      \r\n");
    EXPECT_EQ(ascii.lesart, Lesart::Cp1252);
    EXPECT_TRUE(ascii.befunde.isEmpty()) << ascii.befunde.message().toStdString();
    const AdisDatei cp = adisLesen("DN8800050090008015000800029100\r\nVN880005DE 09 111 00001J\xD6\xDFI      \r\n");
    EXPECT_EQ(cp.lesart, Lesart::Cp1252);
    EXPECT_TRUE(cp.befunde.isEmpty()) << cp.befunde.message().toStdString();
    EXPECT_EQ(cp.werte(EntitaetTier).value(0).textWert(ItemName), QStringLiteral("JÖßI"));
}

// Rule: the HIT lists have no widths; their reader takes a file as UTF-8 on the same signs as the
// ADIS reader (more UTF-8 sequences than bytes outside them; a mark only before UTF-8 or ASCII), a
// stray byte as its code page 1252 character with a note, and code page 1252 behind a mark as
// code page 1252: no character becomes U+FFFD.
TEST(HerdimportGewohnheiten, HitListsReadTheSameCharacters)
{
    struct Fall
    {
        QByteArray bytes;
        bool utf8;
        QString text;
        int hinweise;
    };
    const QVector<Fall> faelle = {
        {"\xEF\xBB\xBF" "J\xF6\xDFi;M\xFCller", false, QStringLiteral("Jößi;Müller"), 0},
        {"J\xC3\xB6\xC3\x9Fi;M\xFCller", true, QStringLiteral("Jößi;Müller"), 1},
        {"\xEF\xBB\xBF" "J\xC3\xB6\xC3\x9Fi", true, QStringLiteral("Jößi"), 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.bytes.toHex().toStdString());
        bool utf8 = !f.utf8;
        Findings befunde;
        const QVector<Textzeile> zeilen = textzeilenLesen(f.bytes, &utf8, &befunde);
        EXPECT_EQ(utf8, f.utf8);
        ASSERT_EQ(zeilen.size(), 1);
        EXPECT_EQ(zeilen.first().text, f.text);
        EXPECT_EQ(befunde.size(), f.hinweise) << befunde.message().toStdString();
    }
}
