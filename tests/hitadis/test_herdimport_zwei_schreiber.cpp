// Herd files joined from two writers: lines padded by bytes beside lines padded by characters, a
// code page 1252 part followed by a UTF-8 part, a character that takes no width inside a name, a
// byte code page 1252 does not define. The fixtures were written with an independent ISO 11787
// writer (placeholder names) and their names then put in by hand, each line in its writer's way.
// Each test names the rule its expected values show.
#include "hitadis/adis.h"
#include "hitadis/herdimport.h"

#include "core/kxsubs.h"
#include "herdimportabfragen.h"
#include "testcontext.h"
#include "testdatei.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

using test::tierFeld;

QByteArray datei(const char *name)
{
    return test::testdateiLesen(HITADIS_TESTDATA, name);
}

// What the herd import stored of an animal: every item that stands after the name in the
// fixtures, so that a name read a place too long or too short moves at least one of them.
struct Tier
{
    QString name, rasse, geburt, mutter, geschlecht;
    bool operator==(const Tier &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Tier &t)
{
    return o << t.name.toStdString() << " / " << t.rasse.toStdString() << " / " << t.geburt.toStdString() << " / "
             << t.mutter.toStdString() << " / " << t.geschlecht.toStdString();
}

Tier gespeichert(test::TestContext &t, int nummer)
{
    const QString lnr = QStringLiteral("DE 09 111 0009%1").arg(nummer);
    return {tierFeld(t, lnr, QStringLiteral("TierName")), tierFeld(t, lnr, QStringLiteral("Rasse")),
            tierFeld(t, lnr, QStringLiteral("Geburtsdatum")), tierFeld(t, lnr, QStringLiteral("LNrMutter")),
            tierFeld(t, lnr, QStringLiteral("Geschlecht"))};
}

// The values the fixtures give animal 1 to 5 (DE 09 111 00091 to 00095), with its name: breeds
// 11 and 01 by turns, births a year apart, dams 00009 down to 00005, every one a cow.
Tier erwartet(int nummer, const QString &name)
{
    static const QString geburt[] = {QStringLiteral("01.03.2015"), QStringLiteral("01.04.2016"), QStringLiteral("01.05.2017"),
                                     QStringLiteral("01.06.2018"), QStringLiteral("01.07.2019")};
    return {name, hitrassetext(nummer % 2 == 1 ? QStringLiteral("11") : QStringLiteral("1")), geburt[nummer - 1],
            QStringLiteral("DE 09 111 0000%1").arg(10 - nummer), QStringLiteral("W")};
}

// Imports the fixture; every animal and both tests are stored. Gives the notes.
QStringList einlesen(test::TestContext &t, const QByteArray &inhalt)
{
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    EXPECT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueTiere, 5);
    EXPECT_EQ(e.neueMlp, 2);
    EXPECT_EQ(e.geburtsdatumErsetzt, 0);
    EXPECT_EQ(e.nichtEingelesen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();
    return e.hinweise.texts();
}

// The note of a value line read another way than its file.
QString andereLesart(Lesart lesart)
{
    return QStringLiteral("Der Wertesatz wurde %1 gelesen, anders als die Datei: Nur so hat er die Länge seiner "
                          "Definition.")
        .arg(lesart == Lesart::Utf8Bytes ? QStringLiteral("als UTF-8 mit Breiten in Bytes") : QStringLiteral("als UTF-8"));
}

} // namespace

// Rule: each line that holds a UTF-8 sequence is read the way its own length fits its definition.
// Three names are padded by characters, "Jößi" and "Grüße" by bytes (a second writer): the file is
// UTF-8 by characters, those two lines by bytes, each named in a note. Before, both were read by
// characters: their names took the breed's blanks, their breed the birth date's digits, and both
// were stored as bulls born on the working date, without breed.
TEST(HerdimportZweiSchreiber, BytePaddedLinesInACharacterPaddedFile)
{
    const QByteArray inhalt = datei("herde_zwei_schreiber_zeichen.ads");
    ASSERT_TRUE(inhalt.contains("J\xC3\xB6\xC3\x9Fi              01"));   // 20 bytes, 18 characters
    ASSERT_TRUE(inhalt.contains("D\xC3\xB6rte               11"));        // 20 characters
    test::TestContext t;
    const QStringList hinweise = einlesen(t, inhalt);
    EXPECT_EQ(hinweise, (QStringList{utf8GelesenText(), andereLesart(Lesart::Utf8Bytes), andereLesart(Lesart::Utf8Bytes)}));
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Utf8Zeichen);
    ASSERT_EQ(a.befunde.size(), 3);
    EXPECT_EQ(a.befunde.at(1).line, 7);
    EXPECT_EQ(a.befunde.at(2).line, 8);
    EXPECT_EQ(a.befunde.at(2).field, QStringLiteral("880005"));

    EXPECT_EQ(gespeichert(t, 1), erwartet(1, QStringLiteral("Bärbel")));
    EXPECT_EQ(gespeichert(t, 2), erwartet(2, QStringLiteral("Cäcilie")));
    EXPECT_EQ(gespeichert(t, 3), erwartet(3, QStringLiteral("Dörte")));
    EXPECT_EQ(gespeichert(t, 4), erwartet(4, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, 5), erwartet(5, QStringLiteral("Grüße")));
}

// Rule: the same with the majority the other way: four names padded by bytes, "Bärbel" by
// characters. The file is UTF-8 by bytes, her line by characters: her breed is the file's 11
// (before, read by bytes, the breed field began a place early and gave "21" with the name's last
// blank).
TEST(HerdimportZweiSchreiber, CharacterPaddedLineInABytePaddedFile)
{
    const QByteArray inhalt = datei("herde_zwei_schreiber_bytes.ads");
    ASSERT_TRUE(inhalt.contains("B\xC3\xA4rbel              11"));   // 20 characters
    test::TestContext t;
    EXPECT_EQ(einlesen(t, inhalt), (QStringList{lesartText(Lesart::Utf8Bytes, false), andereLesart(Lesart::Utf8Zeichen)}));
    EXPECT_EQ(adisLesen(inhalt).lesart, Lesart::Utf8Bytes);

    EXPECT_EQ(gespeichert(t, 1), erwartet(1, QStringLiteral("Bärbel")));
    EXPECT_EQ(gespeichert(t, 2), erwartet(2, QStringLiteral("Cäcilie")));
    EXPECT_EQ(gespeichert(t, 3), erwartet(3, QStringLiteral("Dörte")));
    EXPECT_EQ(gespeichert(t, 4), erwartet(4, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, 5), erwartet(5, QStringLiteral("Grüße")));
}

// Rule: a code page 1252 part followed by a UTF-8 part padded by bytes. The 1252 part holds more
// bytes outside UTF-8 (four) than the UTF-8 part sequences (two), which made the whole file code
// page 1252: "Bärbel" and "Mühle" became "BÃ¤rbel" and "MÃ¼hle", and the note said the file was
// read so because only so its lines fit. Now the UTF-8 lines decide the file's way (UTF-8 by
// bytes) and read as UTF-8; the 1252 lines hold no UTF-8 sequence, keep their code page 1252
// characters and are named, byte and position, as before.
TEST(HerdimportZweiSchreiber, CodePagePartFollowedByAUtfEightPart)
{
    const QByteArray inhalt = datei("herde_cp1252_dann_utf8.ads");
    ASSERT_TRUE(inhalt.contains("Gr\xFC\xDF" "e"));
    ASSERT_TRUE(inhalt.contains("M\xC3\xBChle"));
    test::TestContext t;
    const QStringList hinweise = einlesen(t, inhalt);
    ASSERT_EQ(hinweise.size(), 3) << hinweise.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hinweise.at(0), lesartText(Lesart::Utf8Bytes, false));
    EXPECT_EQ(hinweise.at(1), QStringLiteral("Die Bytes F6 DF an Position 25 sind kein gültiges UTF-8; sie wurden im "
                                             "Zeichensatz Windows-1252 gelesen (\u201Eöß\u201C)."));
    EXPECT_EQ(hinweise.at(2), QStringLiteral("Die Bytes FC DF an Position 26 sind kein gültiges UTF-8; sie wurden im "
                                             "Zeichensatz Windows-1252 gelesen (\u201Eüß\u201C)."));

    EXPECT_EQ(gespeichert(t, 1), erwartet(1, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, 2), erwartet(2, QStringLiteral("Grüße")));
    EXPECT_EQ(gespeichert(t, 3), erwartet(3, QStringLiteral("Anna")));
    EXPECT_EQ(gespeichert(t, 4), erwartet(4, QStringLiteral("Bärbel")));
    EXPECT_EQ(gespeichert(t, 5), erwartet(5, QStringLiteral("Mühle")));
}

// Rule: a character that takes no width moves no field. "Jö", U+FEFF, "ßi" fills 20 characters
// with its blanks, U+FEFF one of them. The decoder dropped it while counting it, so every later
// field of the line moved one place: the breed took a digit of the birth date, the birth date
// became the working date and the dam was cut. Now the character stays a position of the line;
// the stored name is without it.
TEST(HerdimportZweiSchreiber, ZeroWidthCharacterInANameMovesNoField)
{
    const QByteArray inhalt = datei("herde_utf8_feff.ads");
    ASSERT_TRUE(inhalt.contains("J\xC3\xB6\xEF\xBB\xBF\xC3\x9Fi               01"));
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.befunde.texts(), QStringList{utf8GelesenText()});
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 5);
    EXPECT_EQ(tiere[1].textWert(ItemName), QStringLiteral("Jö\uFEFFßi"));
    EXPECT_EQ(tiere[1].textWert(ItemRasse), QStringLiteral("01"));
    EXPECT_EQ(zeichenzahl(tiere[1].text()), 69);

    test::TestContext t;
    EXPECT_EQ(einlesen(t, inhalt), QStringList{utf8GelesenText()});
    EXPECT_EQ(gespeichert(t, 1), erwartet(1, QStringLiteral("Bärbel")));
    EXPECT_EQ(gespeichert(t, 2), erwartet(2, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, 3), erwartet(3, QStringLiteral("Dörte")));
}

// Rule: a byte code page 1252 does not define is named, with its line and position, as "kein
// Zeichen in Windows-1252", by the herd import as by the milk-recording reader (adisLesen); the
// herd import stored "M", U+0081, "LLER" without a word. The byte is kept, one position, so no
// field moves. In a UTF-8 file the same byte is no UTF-8 either: the note names it and never
// quotes the invisible character it was read as.
TEST(HerdimportZweiSchreiber, ByteTheCodePageDoesNotDefineIsNamed)
{
    const QByteArray inhalt = datei("herde_cp1252_81.ads");
    ASSERT_TRUE(inhalt.contains("M\x81LLER"));
    const QString hinweis = QStringLiteral("Das Byte 81 an Position 25 ist kein Zeichen in Windows-1252; es wurde als "
                                           "unsichtbares Steuerzeichen übernommen.");
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.befunde.items(), (QVector<Finding>{{hinweis, 4, QStringLiteral("880005"), Finding::Severity::Warning}}));

    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.hinweise.items(), a.befunde.items());
    EXPECT_EQ(e.neueTiere, 5);
    EXPECT_EQ(gespeichert(t, 1), erwartet(1, QStringLiteral("M\u0081LLER")));
    EXPECT_EQ(gespeichert(t, 2), erwartet(2, QStringLiteral("JÖSSI")));

    // The same byte in a file read as UTF-8 (an umlaut of another line makes it so).
    QByteArray utf8 = inhalt;
    utf8.replace("J\xD6SSI", "J\xC3\x96SSI");
    const AdisDatei u = adisLesen(utf8);
    ASSERT_EQ(u.lesart, Lesart::Utf8Zeichen);
    ASSERT_EQ(u.befunde.size(), 2);
    EXPECT_EQ(u.befunde.at(1), (Finding{QStringLiteral("Das Byte 81 an Position 25 ist kein gültiges UTF-8 und kein Zeichen "
                                                       "in Windows-1252; es wurde als unsichtbares Steuerzeichen übernommen."),
                                        4, QStringLiteral("880005"), Finding::Severity::Note}));
    EXPECT_FALSE(u.befunde.at(1).text.contains(QChar(0x81)));
}

// Rule: with two HIT files, the herd list and the births list beside it, the herd list's notes name
// their file as the births list's do ("HITgeb.csv: "): before, only the second said which it was.
TEST(HerdimportZweiSchreiber, NotesOfTheFirstOfTwoHitFilesNameIt)
{
    HerdimportOptionen o;
    o.format = Einleseformat::Hit;
    const QByteArray liste = "LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\r\n"
                             "DE 09 111 00091;01.03.2015;01;2;;;\r\n"
                             "DE 09 111 00092;01.03.2015;01;2;M\x81LLER;;\r\n";
    const QByteArray geburten = "LOMMUTT;DATUM;LOM\r\nDE 09 111 00091;01.03.2020;DE 09 111 0009\x81\r\n";
    const HerdimportDaten d = herdimportAusBytes({liste}, o, &geburten, {QStringLiteral("HITbestd.csv")});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const QString text = QStringLiteral("Das Byte 81 an Position %1 ist kein Zeichen in Windows-1252; es wurde als "
                                        "unsichtbares Steuerzeichen übernommen.");
    EXPECT_EQ(d.befunde.items(),
              (QVector<Finding>{{QStringLiteral("HITbestd.csv: ") + text.arg(34), 3, {}, Finding::Severity::Warning},
                                {QStringLiteral("HITgeb.csv: ") + text.arg(42), 2, {}, Finding::Severity::Warning}}));
    // One file alone needs no name.
    EXPECT_EQ(herdimportAusBytes({liste}, o, nullptr, {QStringLiteral("HITbestd.csv")}).befunde.texts(),
              QStringList{text.arg(34)});
}
