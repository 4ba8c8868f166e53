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

namespace {

// Every value line of a file as its entity followed by its fields in the order of its definition,
// each trimmed.
QList<QStringList> alleWerte(const AdisDatei &a)
{
    QList<QStringList> zeilen;
    for (const QString &entitaet : a.entitaeten)
        for (const AdisSatz &s : a.saetze.value(entitaet)) {
            QStringList z{entitaet};
            for (const Verzeichniseintrag &e : s.verzeichnis().eintraege())
                z << s.textWert(e.item.toInt());
            zeilen << z;
        }
    return zeilen;
}

} // namespace

// Rule: a value line whose bytes give it its definition's length fits code page 1252 and UTF-8 by
// bytes alike, so its own bytes decide: valid UTF-8 reads as UTF-8. A code page 1252 part of three
// names with umlauts, followed by a smaller UTF-8 part padded by bytes ("Jößi", "Änne"): the file
// is code page 1252 by most of its lines, and each of the two UTF-8 lines is read as UTF-8 and
// named. Before, those lines followed the file and "JÃ¶ÃŸi" and "Ã„nne" were stored, with one
// note that named no line. All 40 values of the file stand in place.
TEST(HerdimportZweiSchreiber, SmallerUtfEightPartAfterACodePagePart)
{
    const QByteArray inhalt = datei("herde_cp1252_dann_kleiner_utf8.ads");
    ASSERT_TRUE(inhalt.contains("D\xF6rte               11"));               // 20 bytes and characters
    ASSERT_TRUE(inhalt.contains("J\xC3\xB6\xC3\x9Fi              01"));   // 20 bytes, 18 characters
    ASSERT_TRUE(inhalt.contains("\xC3\x84nne               11"));           // 20 bytes, 19 characters
    const QString utf8Zeile = QStringLiteral("Der Wertesatz wurde als UTF-8 mit Breiten in Bytes gelesen, anders als die "
                                             "Datei: Seine Bytes über 127 sind alle gültiges UTF-8.");
    const QVector<Finding> hinweise{{lesartText(Lesart::Cp1252, false), 0, {}, Finding::Severity::Note},
                                    {utf8Zeile, 7, QStringLiteral("880005"), Finding::Severity::Note},
                                    {utf8Zeile, 8, QStringLiteral("880005"), Finding::Severity::Note}};
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Cp1252);
    EXPECT_EQ(a.befunde.items(), hinweise) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
    const QList<QStringList> werte{
        {"880001", "4711", "276091234567"},
        {"880005", "DE 09 111 00091", "Bärbel", "11", "20150301", "DE 09 111 00009", "2"},
        {"880005", "DE 09 111 00092", "Grüße", "01", "20160401", "DE 09 111 00008", "2"},
        {"880005", "DE 09 111 00093", "Dörte", "11", "20170501", "DE 09 111 00007", "2"},
        {"880005", "DE 09 111 00094", "Jößi", "01", "20180601", "DE 09 111 00006", "2"},
        {"880005", "DE 09 111 00095", "Änne", "11", "20190701", "DE 09 111 00005", "2"},
        {"880006", "DE 09 111 00091", "20200105", "280", "410"},
        {"880006", "DE 09 111 00095", "20200105", "240", "390"},
    };
    EXPECT_EQ(alleWerte(a), werte);

    test::TestContext t;
    QStringList texte;
    for (const Finding &f : hinweise)
        texte << f.text;
    EXPECT_EQ(einlesen(t, inhalt), texte);
    EXPECT_EQ(gespeichert(t, 1), erwartet(1, QStringLiteral("Bärbel")));
    EXPECT_EQ(gespeichert(t, 2), erwartet(2, QStringLiteral("Grüße")));
    EXPECT_EQ(gespeichert(t, 3), erwartet(3, QStringLiteral("Dörte")));
    EXPECT_EQ(gespeichert(t, 4), erwartet(4, QStringLiteral("Jößi")));
    EXPECT_EQ(gespeichert(t, 5), erwartet(5, QStringLiteral("Änne")));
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

namespace {

// A HIT list joined from two writers: the header, then one line per name, each name in its
// writer's bytes (Latin-1 literals are code page 1252, the others UTF-8). The lists carry a name
// column beside the columns the import reads.
QByteArray hitListe(const char *kopf, const char *vorsatz, const QList<QByteArray> &namen)
{
    QByteArray liste = QByteArray(kopf) + "\r\n";
    for (int i = 0; i < namen.size(); ++i)
        liste += QByteArray(vorsatz).replace('#', QByteArray::number(i + 1)) + namen.at(i) + "\r\n";
    return liste;
}

QStringList spalte(const QVector<Eingabezeile> &zeilen, int nummer)
{
    QStringList werte;
    for (const Eingabezeile &z : zeilen)
        werte << z.text.section(QLatin1Char(';'), nummer, nummer);
    return werte;
}

} // namespace

// Rule: each line of a HIT list tells by its own bytes. A line whose bytes above 127 are all
// well-formed UTF-8 reads as UTF-8, one whose bytes are no UTF-8 as code page 1252, whichever part
// of the file is larger. Before, the file chose once: in a list whose code page 1252 part was the
// larger, "Bärbel" and "Mühle" of the UTF-8 part became "BÃ¤rbel" and "MÃ¼hle". A UTF-8 line in a
// code page 1252 list is named by a note; a code page 1252 line in a UTF-8 list by the stray-byte
// note, as before.
TEST(HerdimportZweiSchreiber, HitListsReadEachLineItsOwnWay)
{
    const char *bestandKopf = "LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT;NAME";
    const char *bestandZeile = "DE 09 111 0009#;01.03.2015;01;2;DE 09 111 00001;;;";
    const char *geburtenKopf = "LOMMUTT;DATUM;LOM;NAME";
    const char *geburtenZeile = "DE 09 111 00091;01.03.2020;DE 09 111 0010#;";
    const QByteArray joessi1252("J\xF6\xDFi"), gruesse1252("Gr\xFC\xDF" "e"), aenne1252("\xC4nne");
    const QByteArray baerbel("B\xC3\xA4rbel"), muehle("M\xC3\xBChle"), joessi("J\xC3\xB6\xC3\x9Fi");
    const QString utf8Zeile = QStringLiteral("Die Zeile wurde als UTF-8 gelesen, anders als die Datei: Ihre Bytes über "
                                             "127 sind alle gültiges UTF-8.");
    const QString aenneHinweis = QStringLiteral("Das Byte C4 an Position %1 ist kein gültiges UTF-8; es wurde im "
                                                "Zeichensatz Windows-1252 gelesen (\u201EÄ\u201C).");
    const QString bestand = QStringLiteral("HITbestd.csv: "), geburten = QStringLiteral("HITgeb.csv: ");
    struct Fall
    {
        const char *name;
        QList<QByteArray> bestandNamen, geburtenNamen;
        QStringList bestandErwartet, geburtenErwartet;
        QVector<Finding> hinweise;
    };
    const QVector<Fall> faelle = {
        // Herd list: five bytes outside UTF-8 against two sequences, a code page 1252 file.
        // Births list: four sequences against one byte, a UTF-8 file.
        {"Bestand 1252, Geburten UTF-8",
         {joessi1252, gruesse1252, aenne1252, baerbel, muehle},
         {aenne1252, joessi, baerbel},
         {QStringLiteral("Jößi"), QStringLiteral("Grüße"), QStringLiteral("Änne"), QStringLiteral("Bärbel"),
          QStringLiteral("Mühle")},
         {QStringLiteral("Änne"), QStringLiteral("Jößi"), QStringLiteral("Bärbel")},
         {{bestand + utf8Zeile, 5, {}, Finding::Severity::Note},
          {bestand + utf8Zeile, 6, {}, Finding::Severity::Note},
          {geburten + utf8GelesenText(), 0, {}, Finding::Severity::Note},
          {geburten + aenneHinweis.arg(44), 2, {}, Finding::Severity::Note}}},
        // The other way round: the herd list UTF-8, the births list code page 1252.
        {"Bestand UTF-8, Geburten 1252",
         {aenne1252, baerbel, muehle, joessi},
         {joessi1252, gruesse1252, baerbel},
         {QStringLiteral("Änne"), QStringLiteral("Bärbel"), QStringLiteral("Mühle"), QStringLiteral("Jößi")},
         {QStringLiteral("Jößi"), QStringLiteral("Grüße"), QStringLiteral("Bärbel")},
         {{bestand + utf8GelesenText(), 0, {}, Finding::Severity::Note},
          {bestand + aenneHinweis.arg(51), 2, {}, Finding::Severity::Note},
          {geburten + utf8Zeile, 4, {}, Finding::Severity::Note}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        HerdimportOptionen o;
        o.format = Einleseformat::Hit;
        const QByteArray liste = hitListe(bestandKopf, bestandZeile, f.bestandNamen);
        const QByteArray geburtenliste = hitListe(geburtenKopf, geburtenZeile, f.geburtenNamen);
        const HerdimportDaten d = herdimportAusBytes({liste}, o, &geburtenliste, {QStringLiteral("HITbestd.csv")});
        ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
        EXPECT_EQ(spalte(d.hitTiere, 7), f.bestandErwartet) << spalte(d.hitTiere, 7).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(spalte(d.hitGeburten, 3), f.geburtenErwartet)
            << spalte(d.hitGeburten, 3).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(d.befunde.items(), f.hinweise) << d.befunde.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// Rule: a list of one kind reads as before: code page 1252 throughout without a note, and a list
// of ASCII only the same under both ways; a line of both kinds (a UTF-8 sequence beside a byte
// outside UTF-8) goes the file's way, here code page 1252.
TEST(HerdimportZweiSchreiber, HitListOfOneKindReadsAsBefore)
{
    bool utf8 = true;
    Findings befunde;
    const QVector<Textzeile> zeilen =
        textzeilenLesen(QByteArray("LOM;NAME\r\nDE 1;J\xF6\xDFi\r\nDE 2;Anna\r\nDE 3;\xC3\xA4\xFC\r\n"), &utf8, &befunde);
    EXPECT_FALSE(utf8);
    EXPECT_TRUE(befunde.isEmpty()) << befunde.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen.at(1).text, QStringLiteral("DE 1;Jößi"));
    EXPECT_EQ(zeilen.at(2).text, QStringLiteral("DE 2;Anna"));
    EXPECT_EQ(zeilen.at(3).text, QStringLiteral("DE 3;Ã¤ü"));
}

// ---- A byte order mark at the head of a line ----

// Rule: a UTF-8 byte order mark at the head of a line is dropped before the line's kind is read.
// Two marked UTF-8 files joined: the second begins straight with its definition line after the
// first's end line "ZN". The mark before "DN880005" hid the definition, and the second file's four
// animals were passed over "ohne Definitionssatz". Now all six are stored with their names and
// birth dates, the milk-recording reader binds every value line to its definition, and the mark
// is no note of its own.
TEST(HerdimportZweiSchreiber, ByteOrderMarkBeforeTheSecondFilesDefinition)
{
    const QByteArray inhalt = datei("herde_zwei_marken.ads");
    ASSERT_TRUE(inhalt.startsWith("\xEF\xBB\xBF" "DH990001"));
    ASSERT_TRUE(inhalt.contains("ZN\r\n\xEF\xBB\xBF" "DN880005"));
    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.ohneDefinition.anzahl, 0);
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.nichtEingelesen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();
    EXPECT_EQ(e.neueTiere, 6);
    EXPECT_EQ(e.hinweise.texts(), QStringList{utf8GelesenText()}) << e.hinweise.texts().join(QLatin1Char('\n')).toStdString();
    const QStringList namen{QStringLiteral("Bärbel"), QStringLiteral("Cäcilie"), QStringLiteral("Dörte"),
                            QStringLiteral("Jößi"),   QStringLiteral("Grüße"),   QStringLiteral("Änne")};
    for (int i = 0; i < namen.size(); ++i) {
        const QString lnr = QStringLiteral("DE 09 111 0000%1").arg(i + 1);
        EXPECT_EQ(tierFeld(t, lnr, QStringLiteral("TierName")), namen.at(i))
            << lnr.toStdString() << ": " << tierFeld(t, lnr, QStringLiteral("TierName")).toStdString();
        EXPECT_EQ(tierFeld(t, lnr, QStringLiteral("Geburtsdatum")), QStringLiteral("01.%1.2016").arg(i + 1, 2, 10, QLatin1Char('0')));
    }

    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.befunde.texts(), QStringList{utf8GelesenText()}) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 6);
    for (const AdisSatz &s : tiere)
        EXPECT_TRUE(s.hat(ItemName)) << s.zeilennummer();
    EXPECT_EQ(tiere.at(2).textWert(ItemName), QStringLiteral("Dörte"));
    EXPECT_EQ(tiere.at(2).zeilennummer(), 10);
}

// Rule: the same at the start of a file that a second writer marked again (the mark twice), and
// before an end line: the definition after the marks, and "ZN" after one, are read as such.
TEST(HerdimportZweiSchreiber, ByteOrderMarkTwiceAndBeforeAnEndLine)
{
    const QByteArray zeilen = "DN88000500900080150008000291000090005308000800111010\r\n"
                              "VN880005DE 09 111 00001ALMA      201503012\r\n";
    const AdisDatei zweimal = adisLesen("\xEF\xBB\xBF\xEF\xBB\xBF" + zeilen);
    ASSERT_EQ(zweimal.werte(EntitaetTier).size(), 1);
    EXPECT_EQ(zweimal.werte(EntitaetTier).first().textWert(ItemName), QStringLiteral("ALMA"));
    EXPECT_EQ(zweimal.befunde.texts(), QStringList{utf8GelesenText()});

    // After "EN" behind a mark the definition no longer applies: the value line after it is
    // passed over.
    const AdisDatei ende = adisLesen(zeilen + "\xEF\xBB\xBF" "EN\r\nVN880005DE 09 111 00002BERTA     201603012\r\n");
    const QVector<AdisSatz> tiere = ende.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 2);
    EXPECT_TRUE(tiere.at(0).hat(ItemName));
    EXPECT_FALSE(tiere.at(1).hat(ItemName));
}

// Rule: the HIT lists drop a mark at the head of a line too, before the line is read. A herd list
// marked twice keeps its header (before, its first name "LOM" followed a U+FEFF and the list was
// refused as without its header). A code page 1252 list joined with a marked part of ASCII only
// reads every line in code page 1252 without a note (before, the mark made the header of the
// second part a UTF-8 line "anders als die Datei").
TEST(HerdimportZweiSchreiber, HitListsDropAMarkAtTheHeadOfALine)
{
    HerdimportOptionen o;
    o.format = Einleseformat::Hit;
    const QByteArray kopf = "LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT;NAME\r\n";
    const QByteArray zweimal = "\xEF\xBB\xBF\xEF\xBB\xBF" + kopf + "DE 09 111 00091;01.03.2015;01;2;;;;J\xC3\xB6\xC3\x9Fi\r\n";
    const HerdimportDaten d = herdimportAusBytes({zweimal}, o);
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    ASSERT_EQ(d.hitTiere.size(), 1);
    EXPECT_EQ(spalte(d.hitTiere, 7), QStringList{QStringLiteral("Jößi")});
    test::TestContext t;
    EXPECT_EQ(herdimportSchreiben(t.ctx, d, o, false).neueTiere, 1);
    EXPECT_EQ(tierFeld(t, QStringLiteral("DE 09 111 00091"), QStringLiteral("Geburtsdatum")), QStringLiteral("01.03.2015"));

    const QByteArray verbunden = kopf + "DE 09 111 00092;01.04.2016;01;2;;;;Gr\xFC\xDF" "e\r\n"
                               + "\xEF\xBB\xBF" + kopf + "DE 09 111 00093;01.05.2017;01;2;;;;Anna\r\n";
    bool utf8 = true;
    Findings befunde;
    const QVector<Textzeile> gelesen = textzeilenLesen(verbunden, &utf8, &befunde);
    EXPECT_FALSE(utf8);
    EXPECT_TRUE(befunde.isEmpty()) << befunde.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(gelesen.size(), 4);
    EXPECT_EQ(gelesen.at(1).text.section(QLatin1Char(';'), 7), QStringLiteral("Grüße"));
    EXPECT_EQ(gelesen.at(2).text, QString::fromLatin1(kopf.trimmed()));
    EXPECT_EQ(gelesen.at(2).nummer, 3);
}
