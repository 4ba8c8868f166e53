// Herd files joined from two writers: lines padded by bytes beside lines padded by characters, a
// code page 1252 part followed by a UTF-8 part, a character that takes no width inside a name, a
// byte code page 1252 does not define. The fixtures were written with an independent ISO 11787
// writer (placeholder names) and their names then put in by hand, each line in its writer's way.
// Each test names the rule its expected values show.
#include "hitadis/adis.h"
#include "hitadis/adisexport.h"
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

// The note of a value line read another way than its file. A line read by characters has its
// definition's length only so; one read as UTF-8 by bytes in a file read by characters only so as
// UTF-8 (code page 1252 gives it its length too, so the note does not say "only so" of it).
QString andereLesart(Lesart lesart)
{
    if (lesart == Lesart::Utf8Bytes)
        return QStringLiteral("Der Wertesatz wurde als UTF-8 mit Breiten in Bytes gelesen, anders als die Datei: Nur so "
                              "hat er als UTF-8 die Länge seiner Definition.");
    return QStringLiteral("Der Wertesatz wurde als UTF-8 gelesen, anders als die Datei: Nur so hat er die Länge seiner "
                          "Definition.");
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

// ---- A line that fits by bytes: each field read by its own bytes ----

namespace {

// The fixtures of this part: herd files whose animals (880005) have an ear tag of 15, a name of 20,
// a birth date of 8, the sex in 1 and a stall place in 6 places.
struct Stalltier
{
    QString name, geburt, geschlecht, stallplatz;
    bool operator==(const Stalltier &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Stalltier &t)
{
    return o << t.name.toStdString() << " / " << t.geburt.toStdString() << " / " << t.geschlecht.toStdString() << " / "
             << t.stallplatz.toStdString();
}

QVector<Stalltier> gespeicherteStalltiere(test::TestContext &t, int erste, int anzahl)
{
    QVector<Stalltier> tiere;
    for (int i = 0; i < anzahl; ++i) {
        const QString lnr = QStringLiteral("DE 09 111 %1").arg(erste + i, 5, 10, QLatin1Char('0'));
        tiere.append({tierFeld(t, lnr, QStringLiteral("TierName")), tierFeld(t, lnr, QStringLiteral("Geburtsdatum")),
                      tierFeld(t, lnr, QStringLiteral("Geschlecht")), tierFeld(t, lnr, QStringLiteral("StallPlatz"))});
    }
    return tiere;
}

} // namespace

// Rule: a value line that fits its definition by bytes is read field by field, each field by its
// own bytes: in a file named code page 1252, UTF-8 when they are valid UTF-8 with a multi-byte
// sequence and every character they give is one code page 1252 holds; else code page 1252. The
// characters such text forms by chance count for code page 1252 in the file's vote. A partner's code page 1252 writer put
// three names whose bytes happen to be valid UTF-8 among six umlaut names: "JOSÉ" A0 "II" (C9 A0,
// U+0260 "ɠ" as UTF-8), "ANDRÉ’S" (C9 92, U+0252 "ɒ"), "STRAUß" A0 "II" (DF A0, U+07E0), and "Ä" AD
// "nne" (C4 AD, U+012D "ĭ"). Before, each such line was read whole as UTF-8: "JOSɠII", "ANDRɒS",
// "STRAUߠII" and "ĭnne" were stored, each with a note "anders als die Datei". Now every field
// reads in code page 1252 like the file, without a line note; the stored names are as they look
// (the no-break space a blank, the soft hyphen dropped). The same three in a file whose other
// names are ASCII were read as a UTF-8 file with the note "…Nur so haben ihre Wertesätze die Länge
// ihrer Definition.", though code page 1252 gives them the same length: now it is a code page
// 1252 file whose note says why.
TEST(HerdimportZweiSchreiber, CodePageNamesWhoseBytesHappenToBeUtfEight)
{
    const auto zeile = [](const char *tag, const QString &name, const char *geburt, const char *geschlecht,
                          const char *platz) {
        return QStringList{QStringLiteral("880005"), QString::fromLatin1(tag), name, QString::fromLatin1(geburt),
                           QString::fromLatin1(geschlecht), QString::fromLatin1(platz)};
    };
    const QStringList betrieb{QStringLiteral("880001"), QStringLiteral("4711"), QStringLiteral("276091234567")};
    const QString josef = QStringLiteral("JOS\u00C9\u00A0II"), andre = QStringLiteral("ANDR\u00C9\u2019S"),
                  strauss = QStringLiteral("STRAU\u00DF\u00A0II"), aenne = QStringLiteral("\u00C4\u00ADnne");
    struct Fall
    {
        const char *datei;
        QVector<Finding> hinweise;
        QList<QStringList> werte;
        QVector<Stalltier> gespeichert;
    };
    const QVector<Fall> faelle{
        {"herde_cp1252_zufaellig_utf8.ads",
         {{cp1252TrotzUtf8Text(false), 0, {}, Finding::Severity::Note}},
         {betrieb, zeile("DE 09 111 00121", QStringLiteral("MÜLLER"), "20150101", "2", "A1"),
          zeile("DE 09 111 00122", QStringLiteral("JÖßI"), "20150201", "2", "A2"),
          zeile("DE 09 111 00123", QStringLiteral("GRÜßE"), "20150301", "2", "A3"),
          zeile("DE 09 111 00124", josef, "20150401", "1", "A4"),
          zeile("DE 09 111 00125", QStringLiteral("KÄTHE"), "20150501", "2", "A5"),
          zeile("DE 09 111 00126", andre, "20150601", "1", "A6"),
          zeile("DE 09 111 00127", QStringLiteral("BÄRBEL"), "20150701", "2", "A7"),
          zeile("DE 09 111 00128", strauss, "20150801", "1", "A8"),
          zeile("DE 09 111 00129", QStringLiteral("WEIß"), "20150901", "2", "A9"),
          zeile("DE 09 111 00130", aenne, "20151001", "2", "B1")},
         {{QStringLiteral("MÜLLER"), QStringLiteral("01.01.2015"), QStringLiteral("W"), QStringLiteral("A1")},
          {QStringLiteral("JÖßI"), QStringLiteral("01.02.2015"), QStringLiteral("W"), QStringLiteral("A2")},
          {QStringLiteral("GRÜßE"), QStringLiteral("01.03.2015"), QStringLiteral("W"), QStringLiteral("A3")},
          {QStringLiteral("JOSÉ II"), QStringLiteral("01.04.2015"), QStringLiteral("M"), QStringLiteral("A4")},
          {QStringLiteral("KÄTHE"), QStringLiteral("01.05.2015"), QStringLiteral("W"), QStringLiteral("A5")},
          {QStringLiteral("ANDRÉ\u2019S"), QStringLiteral("01.06.2015"), QStringLiteral("M"), QStringLiteral("A6")},
          {QStringLiteral("BÄRBEL"), QStringLiteral("01.07.2015"), QStringLiteral("W"), QStringLiteral("A7")},
          {QStringLiteral("STRAUß II"), QStringLiteral("01.08.2015"), QStringLiteral("M"), QStringLiteral("A8")},
          {QStringLiteral("WEIß"), QStringLiteral("01.09.2015"), QStringLiteral("W"), QStringLiteral("A9")},
          {QStringLiteral("Änne"), QStringLiteral("01.10.2015"), QStringLiteral("W"), QStringLiteral("B1")}}},
        {"herde_ascii_zufaellig_utf8.ads",
         {{cp1252TrotzUtf8Text(true), 0, {}, Finding::Severity::Note}},
         {betrieb, zeile("DE 09 111 00121", QStringLiteral("ALMA"), "20150101", "2", "A1"),
          zeile("DE 09 111 00122", QStringLiteral("BELLA"), "20150201", "2", "A2"),
          zeile("DE 09 111 00123", QStringLiteral("CORA"), "20150301", "2", "A3"),
          zeile("DE 09 111 00124", josef, "20150401", "1", "A4"),
          zeile("DE 09 111 00125", QStringLiteral("DORA"), "20150501", "2", "A5"),
          zeile("DE 09 111 00126", andre, "20150601", "1", "A6"),
          zeile("DE 09 111 00127", QStringLiteral("EMMA"), "20150701", "2", "A7"),
          zeile("DE 09 111 00128", strauss, "20150801", "1", "A8"),
          zeile("DE 09 111 00129", QStringLiteral("FRIDA"), "20150901", "2", "A9")},
         {{QStringLiteral("ALMA"), QStringLiteral("01.01.2015"), QStringLiteral("W"), QStringLiteral("A1")},
          {QStringLiteral("BELLA"), QStringLiteral("01.02.2015"), QStringLiteral("W"), QStringLiteral("A2")},
          {QStringLiteral("CORA"), QStringLiteral("01.03.2015"), QStringLiteral("W"), QStringLiteral("A3")},
          {QStringLiteral("JOSÉ II"), QStringLiteral("01.04.2015"), QStringLiteral("M"), QStringLiteral("A4")},
          {QStringLiteral("DORA"), QStringLiteral("01.05.2015"), QStringLiteral("W"), QStringLiteral("A5")},
          {QStringLiteral("ANDRÉ\u2019S"), QStringLiteral("01.06.2015"), QStringLiteral("M"), QStringLiteral("A6")},
          {QStringLiteral("EMMA"), QStringLiteral("01.07.2015"), QStringLiteral("W"), QStringLiteral("A7")},
          {QStringLiteral("STRAUß II"), QStringLiteral("01.08.2015"), QStringLiteral("M"), QStringLiteral("A8")},
          {QStringLiteral("FRIDA"), QStringLiteral("01.09.2015"), QStringLiteral("W"), QStringLiteral("A9")}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        const QByteArray inhalt = datei(f.datei);
        ASSERT_TRUE(inhalt.contains("VN880005DE 09 111 00124JOS\xC9\xA0II             201504011A4    \r\n"));
        ASSERT_TRUE(inhalt.contains("ANDR\xC9\x92S"));
        ASSERT_TRUE(inhalt.contains("STRAU\xDF\xA0II"));
        const AdisDatei a = adisLesen(inhalt);
        EXPECT_EQ(a.lesart, Lesart::Cp1252);
        EXPECT_EQ(a.befunde.items(), f.hinweise) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(a.befunde.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Nur so")));
        EXPECT_EQ(alleWerte(a), f.werte);

        test::TestContext t;
        const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
        ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
        const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
        EXPECT_EQ(e.neueTiere, f.gespeichert.size());
        EXPECT_EQ(e.nichtEingelesen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();
        EXPECT_EQ(e.hinweise.texts(), QStringList{f.hinweise.first().text});
        EXPECT_EQ(gespeicherteStalltiere(t, 121, int(f.gespeichert.size())), f.gespeichert);
    }
}

// Rule: the same field by field in a UTF-8 file padded by bytes. Its sixth animal's line holds the
// UTF-8 name "Bärbel" and, from a code page 1252 writer, the stall place "Süd1" (byte FC). Before,
// the line was read whole in code page 1252 and "BÃ¤rbel" was stored; now the name reads as UTF-8
// and the stall place in code page 1252, and the note names the line and how each field was read.
// The file stays UTF-8 by bytes, and its note no longer says that only so its lines fit.
TEST(HerdimportZweiSchreiber, UtfEightNameBesideACodePageStallPlace)
{
    const QByteArray inhalt = datei("herde_utf8_bytes_stall_cp1252.ads");
    ASSERT_TRUE(inhalt.contains("VN880005DE 09 111 00146B\xC3\xA4rbel             201606012S\xFC" "d1  \r\n"));
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Utf8Bytes);
    const QVector<Finding> hinweise{
        {lesartText(Lesart::Utf8Bytes, false), 0, {}, Finding::Severity::Note},
        {QStringLiteral("Der Wertesatz wurde Feld für Feld gelesen, wie die Bytes über 127 jedes Feldes es zeigen: das "
                        "Feld 800029 als UTF-8 mit Breiten in Bytes, das Feld 900070 im Zeichensatz Windows-1252."),
         11, QStringLiteral("880005"), Finding::Severity::Note}};
    EXPECT_EQ(a.befunde.items(), hinweise) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(lesartText(Lesart::Utf8Bytes, false).contains(QStringLiteral("Nur so")));
    const QStringList betrieb{QStringLiteral("880001"), QStringLiteral("4711"), QStringLiteral("276091234567")};
    const QList<QStringList> werte{
        betrieb,
        {"880005", "DE 09 111 00141", "Jößi", "20160101", "2", "Nord1"},
        {"880005", "DE 09 111 00142", "Grüße", "20160201", "2", "Nord2"},
        {"880005", "DE 09 111 00143", "Dörte", "20160301", "2", "Nord3"},
        {"880005", "DE 09 111 00144", "Änne", "20160401", "2", "Nord4"},
        {"880005", "DE 09 111 00145", "Cäcilie", "20160501", "2", "Nord5"},
        {"880005", "DE 09 111 00146", "Bärbel", "20160601", "2", "Süd1"},
    };
    EXPECT_EQ(alleWerte(a), werte);
    for (const AdisSatz &s : a.werte(EntitaetTier))
        EXPECT_EQ(zeichenzahl(s.text()), 58) << s.zeilennummer();

    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueTiere, 6);
    QStringList texte;
    for (const Finding &f : hinweise)
        texte << f.text;
    EXPECT_EQ(e.hinweise.texts(), texte);
    const QVector<Stalltier> gespeichert = gespeicherteStalltiere(t, 141, 6);
    EXPECT_EQ(gespeichert.at(0), (Stalltier{QStringLiteral("Jößi"), QStringLiteral("01.01.2016"), QStringLiteral("W"),
                                            QStringLiteral("Nord1")}));
    EXPECT_EQ(gespeichert.at(4).name, QStringLiteral("Cäcilie"));
    EXPECT_EQ(gespeichert.at(5), (Stalltier{QStringLiteral("Bärbel"), QStringLiteral("01.06.2016"), QStringLiteral("W"),
                                            QStringLiteral("Süd1")}));
}

// Rule: a character that shows nothing or a blank of another width, in a field of a UTF-8 writer
// that pads by bytes, counts for UTF-8: code page 1252 text never forms such a sequence ("â€‹" is
// U+200B read in code page 1252). A tag with a U+200B after the number and one with a thin space
// after "DE" read as UTF-8 and are the tags they look like, as in a file padded by characters.
TEST(HerdimportZweiSchreiber, InvisibleCharacterInAFieldPaddedByBytes)
{
    const QByteArray inhalt = "DN880005009000801500080002920000800111010\r\n"
                              "VN880005DE0911100062\xE2\x80\x8BJ\xC3\xB6\xC3\x9Fi              2\r\n"
                              "VN880005DE\xE2\x80\x89" "0911100063Gr\xC3\xBC\xC3\x9F" "e             2\r\n";
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Utf8Bytes);
    EXPECT_EQ(a.befunde.texts(), QStringList{lesartText(Lesart::Utf8Bytes, false)});
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 2);
    EXPECT_EQ(tiere.at(0).wert(ItemLebensnummer), QStringLiteral("DE0911100062\u200B  "));
    EXPECT_EQ(sichtbareOhrmarke(tiere.at(0).wert(ItemLebensnummer)).trimmed(), QStringLiteral("DE0911100062"));
    EXPECT_EQ(sichtbareOhrmarke(tiere.at(1).wert(ItemLebensnummer)).trimmed(), QStringLiteral("DE 0911100063"));
    EXPECT_EQ(tiere.at(0).textWert(ItemName), QStringLiteral("Jößi"));
    EXPECT_EQ(tiere.at(1).textWert(ItemName), QStringLiteral("Grüße"));
    EXPECT_EQ(tiere.at(1).textWert(ItemGeschlecht), QStringLiteral("2"));
}

// Rule: a name is stored as it looks, composed (NFC), as the tags are folded (NFKC). A partner's
// system writes umlauts decomposed, "Mu" U+0308 "ller" (7 characters padded to 20): before, the
// name was stored so, our export wrote "MU?LLER" without a word and a search for "Müller" did not
// find her. Now "Müller" is stored, found and exported as "MÜLLER".
TEST(HerdimportZweiSchreiber, DecomposedNameIsStoredComposed)
{
    const QByteArray inhalt = "DN880005009000801500080002920000800111010\r\n"
                              "VN880005DE 09 111 00151Mu\xCC\x88ller             2\r\n";
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.befunde.texts(), QStringList{utf8GelesenText()});
    ASSERT_EQ(a.werte(EntitaetTier).size(), 1);
    EXPECT_EQ(a.werte(EntitaetTier).first().textWert(ItemName), QStringLiteral("Mu\u0308ller"));
    EXPECT_EQ(a.werte(EntitaetTier).first().textWert(ItemGeschlecht), QStringLiteral("2"));

    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(herdimportSchreiben(t.ctx, d, {}, false).neueTiere, 1);
    EXPECT_EQ(tierFeld(t, QStringLiteral("DE 09 111 00151"), QStringLiteral("TierName")), QStringLiteral("M\u00FCller"));
    EXPECT_EQ(test::zahl(t, QStringLiteral("SELECT count(*) FROM Tierdaten WHERE TierName = ?"), {QStringLiteral("Müller")}), 1);

    const AdisExportDaten exportiert =
        adisExportErstellen(t.db(), QStringLiteral("276091234567"), QDate(1900, 1, 1), {}, QDate(2024, 6, 1));
    EXPECT_TRUE(exportiert.bytes.contains("VN880005DE 09 111 00151M\xDCLLER    ")) << exportiert.bytes.toStdString();
    EXPECT_FALSE(exportiert.bytes.contains("MU?LLER"));
    // A name an earlier build stored decomposed is exported composed too.
    EXPECT_EQ(nameKodieren(QStringLiteral("Mu\u0308ller"), 10).text, QStringLiteral("M\u00DCLLER    "));
}

// Rule: the one test of a UTF-8 writer's bytes (bytesart) serves the HIT lists too: in a
// code page 1252 list a line whose bytes are valid UTF-8 but would give a character code page 1252
// does not hold is read in code page 1252 like the file, without a note ("JOSÉ" A0 "II", "Ä" AD
// "nne"; before: "JOSɠII" and "ĭnne", each named as a UTF-8 line); a UTF-8 line of German names
// ("Müller") still reads as UTF-8, named.
TEST(HerdimportZweiSchreiber, HitListLineOfCodePageBytesThatHappenToBeUtfEight)
{
    bool utf8 = true;
    Findings befunde;
    const QVector<Textzeile> zeilen = textzeilenLesen(QByteArray("LOM;NAME\r\nDE 1;J\xD6\xDFI\r\nDE 2;GR\xDC\xDF" "E\r\n"
                                                                 "DE 3;JOS\xC9\xA0II\r\nDE 4;\xC4\xADnne\r\nDE 5;M\xC3\xBCller\r\n"),
                                                      &utf8, &befunde);
    EXPECT_FALSE(utf8);
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_EQ(zeilen.at(1).text, QStringLiteral("DE 1;JÖßI"));
    EXPECT_EQ(zeilen.at(3).text, QStringLiteral("DE 3;JOS\u00C9\u00A0II"));
    EXPECT_EQ(zeilen.at(4).text, QStringLiteral("DE 4;\u00C4\u00ADnne"));
    EXPECT_EQ(zeilen.at(5).text, QStringLiteral("DE 5;Müller"));
    EXPECT_EQ(befunde.items(), (QVector<Finding>{{QStringLiteral("Die Zeile wurde als UTF-8 gelesen, anders als die Datei: "
                                                                 "Ihre Bytes über 127 sind alle gültiges UTF-8."),
                                                  6, {}, Finding::Severity::Note}}))
        << befunde.texts().join(QLatin1Char('\n')).toStdString();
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

// ---- Letters code page 1252 lacks, from a UTF-8 writer that pads by bytes ----

// Rule: in a file named UTF-8 a field of well-formed UTF-8 is UTF-8 whatever its letters, and the
// file's vote counts such lines as UTF-8. The first file holds four German names, "Łucja" (C5 81),
// "Květa", "Çiğdem" and "Mu" U+0308 "ller"; before, each of the last four was read in code page
// 1252 ("Å" U+0081 "ucja" with a warning "Das Byte 81 … ist kein Zeichen in Windows-1252",
// "KvÄ›ta", "Ã‡iÄŸdem", "MuÌˆller"). The second holds six Polish names: before, four of its lines
// voted code page 1252 and the file was read so, only "Gül" right. Now both are UTF-8 by bytes,
// every name is stored as written (the decomposed one composed), and the only note names the way.
// Our export writes "Łucja" as "?UCJA", the letter code page 1252 lacks as "?".
TEST(HerdimportZweiSchreiber, LettersTheCodePageLacksInAUtfEightFilePaddedByBytes)
{
    struct Fall
    {
        const char *datei;
        int erste;
        const char *stall;
        QStringList namen;     // as read, each field trimmed
        QStringList gespeichert;
    };
    const QVector<Fall> faelle{
        {"herde_utf8_bytes_fremde_buchstaben.ads", 161, "Nord",
         {QStringLiteral("Jößi"), QStringLiteral("Grüße"), QStringLiteral("Dörte"), QStringLiteral("Änne"),
          QStringLiteral("Łucja"), QStringLiteral("Květa"), QStringLiteral("Çiğdem"), QStringLiteral("Mu\u0308ller")},
         {QStringLiteral("Jößi"), QStringLiteral("Grüße"), QStringLiteral("Dörte"), QStringLiteral("Änne"),
          QStringLiteral("Łucja"), QStringLiteral("Květa"), QStringLiteral("Çiğdem"), QStringLiteral("M\u00FCller")}},
        {"herde_utf8_bytes_polnisch.ads", 171, "Ost",
         {QStringLiteral("Łucja"), QStringLiteral("Bożena"), QStringLiteral("Małgosia"), QStringLiteral("Żaneta"),
          QStringLiteral("Gül"), QStringLiteral("Jadwiga")},
         {QStringLiteral("Łucja"), QStringLiteral("Bożena"), QStringLiteral("Małgosia"), QStringLiteral("Żaneta"),
          QStringLiteral("Gül"), QStringLiteral("Jadwiga")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        const QByteArray inhalt = datei(f.datei);
        ASSERT_TRUE(inhalt.contains("\xC5\x81ucja              2017"));   // 20 bytes, 19 characters
        const AdisDatei a = adisLesen(inhalt);
        EXPECT_EQ(a.lesart, Lesart::Utf8Bytes);
        const QVector<Finding> hinweise{{lesartText(Lesart::Utf8Bytes, false), 0, {}, Finding::Severity::Note}};
        EXPECT_EQ(a.befunde.items(), hinweise) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
        QList<QStringList> werte{{QStringLiteral("880001"), QStringLiteral("4711"), QStringLiteral("276091234567")}};
        QVector<Stalltier> tiere;
        for (int i = 0; i < f.namen.size(); ++i) {
            const QString geburt = QStringLiteral("2017%1").arg(i + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("01");
            const QString stall = QStringLiteral("%1%2").arg(QLatin1String(f.stall)).arg(i + 1);
            werte << QStringList{QStringLiteral("880005"), QStringLiteral("DE 09 111 %1").arg(f.erste + i, 5, 10, QLatin1Char('0')),
                                 f.namen.at(i), geburt, QStringLiteral("2"), stall};
            tiere << Stalltier{f.gespeichert.at(i), QStringLiteral("01.%1.2017").arg(i + 1, 2, 10, QLatin1Char('0')),
                               QStringLiteral("W"), stall};
        }
        EXPECT_EQ(alleWerte(a), werte);
        for (const AdisSatz &s : a.werte(EntitaetTier))
            EXPECT_EQ(zeichenzahl(s.text()), 58) << s.zeilennummer();

        test::TestContext t;
        const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
        ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
        const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
        EXPECT_EQ(e.neueTiere, f.namen.size());
        EXPECT_EQ(e.nichtEingelesen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();
        EXPECT_EQ(e.hinweise.items(), hinweise) << e.hinweise.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(gespeicherteStalltiere(t, f.erste, int(f.namen.size())), tiere);

        const AdisExportDaten exportiert =
            adisExportErstellen(t.db(), QStringLiteral("276091234567"), QDate(1900, 1, 1), {}, QDate(2024, 6, 1));
        const int lucja = int(f.namen.indexOf(QStringLiteral("Łucja")));
        EXPECT_TRUE(exportiert.bytes.contains(
            QStringLiteral("VN880005DE 09 111 %1?UCJA     ").arg(f.erste + lucja, 5, 10, QLatin1Char('0')).toLatin1()))
            << exportiert.bytes.toStdString();
    }
}

// Rule: a field whose well-formed UTF-8 holds a byte code page 1252 does not define (81, 8D, 8F,
// 90, 9D) is UTF-8 in any file, without a stray-byte warning: no code page 1252 writer puts such a
// byte in a text. In the code page 1252 file of the names whose bytes happen to be UTF-8, "KÄTHE"
// replaced by "Łucja" (C5 81) is read as UTF-8 and named as such a line; before, "Å" U+0081 "ucja"
// was stored under "Das Byte 81 … ist kein Zeichen in Windows-1252". "Květa" (C4 9B, a byte the
// code page holds) in such a file stays code page 1252, as the file is named, like "JOSÉ II".
TEST(HerdimportZweiSchreiber, UndefinedCodePageByteInsideAUtfEightSequenceInACodePageFile)
{
    QByteArray inhalt = datei("herde_cp1252_zufaellig_utf8.ads");
    ASSERT_TRUE(inhalt.contains("K\xC4THE               20150501"));
    ASSERT_TRUE(inhalt.contains("WEI\xDF                20150901"));
    inhalt.replace("K\xC4THE ", "\xC5\x81ucja");
    inhalt.replace("WEI\xDF  ", "Kv\xC4\x9Bta");
    const AdisDatei a = adisLesen(inhalt);
    EXPECT_EQ(a.lesart, Lesart::Cp1252);
    // Four lines of bytes outside UTF-8 against three of a writer's letters and three of the
    // characters code page 1252 text forms by chance.
    const QVector<Finding> hinweise{
        {cp1252TrotzUtf8Text(true), 0, {}, Finding::Severity::Note},
        {QStringLiteral("Der Wertesatz wurde als UTF-8 mit Breiten in Bytes gelesen, anders als die Datei: Seine Bytes "
                        "über 127 sind alle gültiges UTF-8."),
         10, QStringLiteral("880005"), Finding::Severity::Note}};
    EXPECT_EQ(a.befunde.items(), hinweise) << a.befunde.texts().join(QLatin1Char('\n')).toStdString();
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 10);
    EXPECT_EQ(tiere.at(4).textWert(ItemName), QStringLiteral("Łucja"));
    EXPECT_EQ(tiere.at(4).textWert(ItemGeschlecht), QStringLiteral("2"));
    EXPECT_EQ(tiere.at(8).textWert(ItemName), QStringLiteral("Kv\u00C4\u203Ata"));
    EXPECT_EQ(tiere.at(3).textWert(ItemName), QStringLiteral("JOS\u00C9\u00A0II"));

    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({inhalt}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.hinweise.items(), hinweise);
    EXPECT_EQ(gespeicherteStalltiere(t, 125, 1).first(),
              (Stalltier{QStringLiteral("Łucja"), QStringLiteral("01.05.2015"), QStringLiteral("W"), QStringLiteral("A5")}));
}

// Rule: a line of a code page 1252 HIT list is decided by the cells the import reads where they hold
// bytes from 0x80 on. A UTF-8 writer's line whose ear tag holds a U+200B (E2 80 8B) and whose name
// is "Łucja" reads as UTF-8: the tag is stored as it looks, "DE09 111 00065", one animal, and the
// birth on "DE 09 111 00065" in the births list is hers. Before, the line was read in code page 1252 ("DEÂ€‹09 111
// 0006" stored, a second animal, the birth without an animal). The same with "Květa" beside the
// tag, a name whose letters as a whole line would have left the line to the file's way.
TEST(HerdimportZweiSchreiber, HitListLineDecidedByTheCellsTheImportReads)
{
    const QByteArray liste = datei("hitbestd_cp1252_utf8_zeile.csv");
    const QByteArray geburten = datei("hitgeb_utf8_zeile.csv");
    ASSERT_TRUE(liste.contains("DE\xE2\x80\x8B" "09 111 00065;"));
    ASSERT_TRUE(liste.contains(";\xC5\x81ucja\r\n"));
    ASSERT_TRUE(geburten.contains("DE 09 111 00065;01.03.2020;DE 09 111 00184"));
    QByteArray kveta = liste;
    kveta.replace("\xC5\x81ucja", "Kv\xC4\x9Bta");
    const QString bestand = QStringLiteral("HITbestd.csv: ");
    const QString utf8Zeile = QStringLiteral("Die Zeile wurde als UTF-8 gelesen, anders als die Datei: Ihre Bytes über "
                                             "127 sind alle gültiges UTF-8.");
    for (const auto &[fall, name] : {std::pair{liste, QStringLiteral("Łucja")}, std::pair{kveta, QStringLiteral("Květa")}}) {
        SCOPED_TRACE(name.toStdString());
        HerdimportOptionen o;
        o.format = Einleseformat::Hit;
        const HerdimportDaten d = herdimportAusBytes({fall}, o, &geburten, {QStringLiteral("HITbestd.csv")});
        ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
        EXPECT_EQ(spalte(d.hitTiere, 7), (QStringList{QStringLiteral("Jößi"), QStringLiteral("Grüße"), name,
                                                      QStringLiteral("Dörte")}));
        EXPECT_EQ(spalte(d.hitTiere, 0).at(2), QStringLiteral("DE\u200B09 111 00065"));
        EXPECT_EQ(d.befunde.items(), (QVector<Finding>{{bestand + utf8Zeile, 4, {}, Finding::Severity::Note}}))
            << d.befunde.texts().join(QLatin1Char('\n')).toStdString();

        test::TestContext t;
        const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, o, false);
        EXPECT_EQ(e.neueTiere, 4);
        EXPECT_EQ(e.neueKalbungen, 1);
        EXPECT_EQ(e.nichtEingelesen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();
        // The tag as it looks, the U+200B dropped.
        EXPECT_EQ(tierFeld(t, QStringLiteral("DE09 111 00065"), QStringLiteral("Geburtsdatum")), QStringLiteral("01.05.2017"));
        EXPECT_EQ(test::zahl(t, QStringLiteral("SELECT count(*) FROM Tierdaten")), 4);
    }
}
