/*
 * Tests the result list's save and load, its reaction to damaged or foreign files, how column
 * types are derived from the rows, and how rows are sorted. A round trip saves a list to the path
 * from ergebnisdateiPfad, loads it back and demands an equal list with no message. Damaged files
 * must still load whatever is readable, with every row padded or cut to the column count and a
 * message set. Sorting is checked against std::stable_sort and a German QCollator, both on held
 * rows and on a separate Sortierschluessel.
 */
#include "output/ergebnisliste.h"

#include <QCollator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kerfa;
using namespace kerfa::output;

namespace {

// Parameter for Rundreise: name becomes the test name, liste is what gets saved and must come back
// equal.
struct RundreiseFall
{
    const char *name;
    Ergebnisliste liste;
};

// Covers all three alignments (default, Rechts, Zentriert), a separator line, and a row given as a
// list with an empty middle cell.
Ergebnisliste beispiel()
{
    Ergebnisliste l;
    l.spalteHinzufuegen(QStringLiteral("Lebensnr"), QStringLiteral("Lebensnummer"));
    l.spalteHinzufuegen(QStringLiteral("Betrag"), QStringLiteral("Betrag"), Rechts);
    l.spalteHinzufuegen(QStringLiteral("Anz"), QStringLiteral("Anzahl"), Zentriert);
    l.zeileHinzufuegen(QStringLiteral("DE 01 234 56789\t1.234,50\t3"));
    l.trennzeileHinzufuegen();
    l.zeileHinzufuegen(QStringList{QStringLiteral("Kuh 12"), QString(), QStringLiteral("17")});
    return l;
}

// Puts tabs, CR/LF, backslashes, markup characters, non-Latin letters, surrounding blanks and
// empty cells into keys, titles and cells. The round trip demands all of them back unchanged, so
// the tab- and line-based file has to carry tabs and line breaks inside cells intact.
Ergebnisliste sonderzeichen()
{
    Ergebnisliste l;
    l.spalteHinzufuegen(QStringLiteral("a\\b"), QStringLiteral("<Name> & \"Zitat\""));
    l.spalteHinzufuegen(QStringLiteral("tab\tkey"), QStringLiteral("Grüße; ß €"), Rechts);
    l.zeileHinzufuegen(QStringList{QStringLiteral("Tab\there"), QStringLiteral("Zeile\r\numbruch\\n")});
    l.zeileHinzufuegen(QStringList{QStringLiteral("Ωμέγα ✓ 牛"), QStringLiteral("\\t\\")});
    l.zeileHinzufuegen(QStringList{QStringLiteral(" führende und folgende Blanks "), QStringLiteral("")});
    l.zeileHinzufuegen(QStringList{QStringLiteral(""), QStringLiteral("")});
    return l;
}

// Alignment cycles through i % 3, giving 0, 1, 2. Every cell is "row/column", e.g. row 2, column 5
// gives "2/5", so a cell shifted on load breaks the equality.
Ergebnisliste breit(int spalten, int zeilen)
{
    Ergebnisliste l;
    for (int i = 0; i < spalten; ++i)
        l.spalteHinzufuegen(QStringLiteral("S%1").arg(i), QStringLiteral("Spalte %1").arg(i), i % 3);
    for (int r = 0; r < zeilen; ++r) {
        QStringList z;
        for (int i = 0; i < spalten; ++i)
            z.append(QStringLiteral("%1/%2").arg(r).arg(i));
        l.zeileHinzufuegen(z);
    }
    return l;
}

class Rundreise : public ::testing::TestWithParam<RundreiseFall> {};

// The loaded list is compared with operator== against the saved one, after gelesen is confirmed
// and the message is empty.
TEST_P(Rundreise, LadenGibtGespeichertesZurueck)
{
    QTemporaryDir dir;
    const QString pfad = ergebnisdateiPfad(dir.path());
    QString fehler;
    ASSERT_TRUE(ergebnislisteSpeichern(GetParam().liste, pfad, &fehler)) << fehler.toStdString();
    const ErgebnislisteGeladen g = ergebnislisteLaden(pfad);
    EXPECT_TRUE(g.gelesen);
    EXPECT_TRUE(g.meldung.isEmpty()) << g.meldung.toStdString();
    EXPECT_TRUE(g.liste == GetParam().liste);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Rundreise,
                         ::testing::Values(RundreiseFall{"Beispiel", beispiel()},
                                           RundreiseFall{"Sonderzeichen", sonderzeichen()},
                                           RundreiseFall{"OhneZeilen", breit(3, 0)},
                                           RundreiseFall{"SechzigSpalten", breit(60, 5)},
                                           RundreiseFall{"EineSpalteLeer", [] {
                                               // Two rows whose only cell is empty must survive
                                               // loading and not be dropped as blank lines.
                                               Ergebnisliste l;
                                               l.spalteHinzufuegen("k", "K");
                                               l.zeileHinzufuegen(QStringList{QString()});
                                               l.zeileHinzufuegen(QStringList{QString()});
                                               return l;
                                           }()}),
                         [](const auto &p) { return std::string(p.param.name); });

// A string row is split at tabs and fitted to the column count: with two columns "1\t2\t3" keeps
// ["1","2"] and "x" becomes ["x",""]. ausrichtungSetzen returns false for an unknown key. A first
// cell of "." marks a separator, but " ." does not.
TEST(Ergebnisliste, ZeilenWerdenAufSpaltenzahlGebracht)
{
    Ergebnisliste l;
    l.spalteHinzufuegen("a", "A");
    l.spalteHinzufuegen("b", "B");
    l.zeileHinzufuegen(QStringLiteral("1\t2\t3"));
    l.zeileHinzufuegen(QStringLiteral("x"));
    EXPECT_EQ(l.zeilen().at(0), (QStringList{"1", "2"}));
    EXPECT_EQ(l.zeilen().at(1), (QStringList{"x", ""}));
    EXPECT_TRUE(l.ausrichtungSetzen("b", Rechts));
    EXPECT_FALSE(l.ausrichtungSetzen("c", Rechts));
    EXPECT_EQ(l.spalten().at(1).ausrichtung, Rechts);
    EXPECT_TRUE(Ergebnisliste::istTrennzeile({".", "x"}));
    EXPECT_FALSE(Ergebnisliste::istTrennzeile({" .", "x"}));
}

// gelesen, zeilen and meldung are the expected load result, the row count, and whether a message
// must be present.
struct KaputtFall
{
    const char *name;
    QByteArray inhalt; // empty name of file content; "<fehlt>" = no file
    bool gelesen;
    int zeilen;
    bool meldung;
};

class KaputteDatei : public ::testing::TestWithParam<KaputtFall> {};

// Every loaded row must have exactly anzahlSpalten cells, even when the file lines were longer or
// shorter.
TEST_P(KaputteDatei, MeldetUndZeigtWasLesbarIst)
{
    QTemporaryDir dir;
    const QString pfad = ergebnisdateiPfad(dir.path());
    if (GetParam().inhalt != "<fehlt>") {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().inhalt);
    }
    const ErgebnislisteGeladen g = ergebnislisteLaden(pfad);
    EXPECT_EQ(g.gelesen, GetParam().gelesen);
    EXPECT_EQ(g.liste.anzahlZeilen(), GetParam().zeilen);
    EXPECT_EQ(!g.meldung.isEmpty(), GetParam().meldung);
    for (const QStringList &z : g.liste.zeilen())
        EXPECT_EQ(z.size(), g.liste.anzahlSpalten());
}

// Shape of the expected results. Three columns announced but one given is not read. A complete
// column part without a ZEILEN line is read with 0 rows and a message. Three rows announced with
// two present, the last without a line end, gives 2 rows and a message. An alignment of "x" and
// rows of 3 and 1 cells still give 2 rows, plus a message. LF-only line ends load silently.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KaputteDatei,
    ::testing::Values(
        KaputtFall{"Fehlt", "<fehlt>", false, 0, true},
        KaputtFall{"Leer", "", false, 0, true},
        KaputtFall{"Fremd", "Lebensnr\tName\r\n1\t2\r\n", false, 0, true},
        KaputtFall{"SpaltenAbgeschnitten", "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 3\r\na\tA\t0\r\n", false, 0, true},
        KaputtFall{"OhneZeilenkopf", "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 1\r\na\tA\t0\r\n", true, 0, true},
        KaputtFall{"ZeilenAbgeschnitten",
                   "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 2\r\na\tA\t0\r\nb\tB\t1\r\nZEILEN 3\r\n1\t2\r\n3\t4", true, 2, true},
        KaputtFall{"Ungleich",
                   "KERFA-ERGEBNISLISTE 1\r\nSPALTEN 2\r\na\tA\t0\r\nb\tB\tx\r\nZEILEN 2\r\n1\t2\t3\r\n4\r\n", true, 2, true},
        KaputtFall{"NurLF", "KERFA-ERGEBNISLISTE 1\nSPALTEN 1\na\tA\t1\nZEILEN 1\nx\n", true, 1, false}),
    [](const auto &p) { return std::string(p.param.name); });

// The folder "fehlt" does not exist inside the temporary dir, so saving fails and the error text
// must begin with "Die Ergebnisliste".
TEST(Ergebnisliste, SpeichernInNichtVorhandenenOrdnerMeldetFehler)
{
    QTemporaryDir dir;
    QString fehler;
    EXPECT_FALSE(ergebnislisteSpeichern(beispiel(), dir.filePath("fehlt/gridli.txt"), &fehler));
    EXPECT_TRUE(fehler.startsWith("Die Ergebnisliste")) << fehler.toStdString();
}

// Row index 1 is zweite; every other row is the fixed date, number and two texts. The column count
// follows zweite's size.
Ergebnisliste mitZweiterZeile(int zeilen, const QStringList &zweite)
{
    Ergebnisliste l;
    for (int i = 0; i < zweite.size(); ++i)
        l.spalteHinzufuegen(QString::number(i), QString::number(i));
    for (int r = 0; r < zeilen; ++r)
        l.zeileHinzufuegen(r == 1 ? zweite : QStringList{"01.01.2001", "5", "x", "y"});
    return l;
}

// With only two rows every column stays Text, although row 1 holds a date and numbers.
TEST(Spaltentypen, ZweiZeilenBekommenKeineTypen)
{
    EXPECT_EQ(spaltentypenAbleiten(mitZweiterZeile(2, {"01.02.2009", "12,5", "Kuh 12", ""})),
              (QList<int>{Text, Text, Text, Text}));
}

// With three rows the types follow row 1: "01.02.2009" is Datum, "12,5" and "1.234,50" are Zahl.
// "31.02.2009" is no real date, so that column stays Text.
TEST(Spaltentypen, DreiZeilenNehmenDieZweite)
{
    EXPECT_EQ(spaltentypenAbleiten(mitZweiterZeile(3, {"01.02.2009", "12,5", "Kuh 12", "1.234,50"})),
              (QList<int>{Datum, Zahl, Text, Zahl}));
    // the first row holds a date and a number, yet the second row decides
    EXPECT_EQ(spaltentypenAbleiten(mitZweiterZeile(3, {"x", "y", "z", "31.02.2009"})),
              (QList<int>{Text, Text, Text, Text}));
}

// The three sorts reorder the same rows one after the other. Datum puts the empty cell first and
// orders by real date, so "02.03.2008" precedes "10.01.2009". Zahl descending reads "1.000" as
// 1000 and "9,5" as 9.5, with "x" last. Text puts "ä" between "A" and "b".
TEST(Sortieren, NachTyp)
{
    QList<QStringList> z{{"10.01.2009", "10", "b"}, {"02.03.2008", "9,5", "A"}, {"", "1.000", "ä"}, {"01.01.2010", "x", "c"}};
    auto spalte = [&](int i) {
        QStringList out;
        for (const auto &r : z)
            out << r.at(i);
        return out;
    };
    ergebnislisteSortieren(z, 0, Datum, false);
    EXPECT_EQ(spalte(0), (QStringList{"", "02.03.2008", "10.01.2009", "01.01.2010"}));
    ergebnislisteSortieren(z, 1, Zahl, true);
    EXPECT_EQ(spalte(1), (QStringList{"1.000", "10", "9,5", "x"}));
    ergebnislisteSortieren(z, 2, Text, false);
    EXPECT_EQ(spalte(2), (QStringList{"A", "ä", "b", "c"}));
}

// Every row arrives once, whole, and equal keys keep their order, both ways, as a stable sort of
// a copy has them.
TEST(Sortieren, JedeZeileEinmalUndStabil)
{
    // 7919 leaves 1 when divided by 37, so the key is i % 37; for example i = 38 gives 1. That
    // spreads 500 rows over 37 keys, about 13 each, and the second cell records the original
    // position.
    QList<QStringList> z;
    for (int i = 0; i < 500; ++i)
        z.append({QString::number((i * 7919) % 37), QStringLiteral("Zeile %1").arg(i)});
    for (const bool absteigend : {false, true}) {
        QList<QStringList> erwartet = z;
        // Descending swaps the comparison rather than reversing the result, so equal keys keep
        // their input order both ways.
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](const QStringList &a, const QStringList &b) {
            return absteigend ? b.at(0).toInt() < a.at(0).toInt() : a.at(0).toInt() < b.at(0).toInt();
        });
        QList<QStringList> sortiert = z;
        ergebnislisteSortieren(sortiert, 0, Zahl, absteigend);
        EXPECT_EQ(sortiert, erwartet) << (absteigend ? "absteigend" : "aufsteigend");
    }
}

// Text columns sort as German text, letter case aside and numbers by their value: the order of
// QCollator with those settings, both for rows held and for rows sorted by their keys, both ways,
// equal texts in the order they came.
TEST(Sortieren, TexteInDeutscherOrdnung)
{
    // Mixes case, accents, ß and ss, numbers of different length, a combining diaeresis beside a
    // precomposed letter, and "Ähre" twice, so ties and collation rules both matter.
    const QStringList texte{"Kuh 10", "kuh 9", "Kuh 9a", "Ähre", "Ahorn", "Öl", "Ol", "ß", "ss", "Straße",
                            "Strasse", "", " ", "Zeile-1", "Zeile 1", "é", "E", "e", "10", "9", "Müller",
                            "Mueller", "Muller", "<Kuh 3> & Co", "& Co", "DE 01 234", "de 01 234", "Äpfel",
                            "apfel", "Z", "z", "Ø", "1.000", "1,5", "Kuh 9", "KUH 10", "Ähre", "Æther",
                            "Jürgen-Hof", "Jurgenhof", "x\u0308", "ẍ", "Bulle 007", "Bulle 7", "Bulle 70"};
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    for (const bool absteigend : {false, true}) {
        std::vector<int> erwartet(std::size_t(texte.size()));
        for (std::size_t i = 0; i < erwartet.size(); ++i)
            erwartet[i] = int(i);
        // v > 0 for descending keeps ties in input order, as the stable sort requires.
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](int a, int b) {
            const int v = collator.compare(texte.at(a), texte.at(b));
            return absteigend ? v > 0 : v < 0;
        });

        // The first cell carries each text's index, so the order after sorting can be read back as
        // indices.
        QList<QStringList> zeilen;
        for (int i = 0; i < texte.size(); ++i)
            zeilen.append({QString::number(i), texte.at(i)});
        ergebnislisteSortieren(zeilen, 1, Text, absteigend);
        std::vector<int> gehalten;
        for (const QStringList &z : std::as_const(zeilen))
            gehalten.push_back(z.at(0).toInt());
        EXPECT_EQ(gehalten, erwartet) << (absteigend ? "absteigend" : "aufsteigend");

        // The key object gets one slot per text, filled by setzen. sortieren then reorders an
        // index vector, which must match the same expected order.
        Sortierschluessel schluessel(Text, int(texte.size()));
        for (int i = 0; i < texte.size(); ++i)
            schluessel.setzen(i, texte.at(i));
        std::vector<int> reihenfolge(std::size_t(texte.size()));
        for (std::size_t i = 0; i < reihenfolge.size(); ++i)
            reihenfolge[i] = int(i);
        schluessel.sortieren(reihenfolge, absteigend);
        EXPECT_EQ(reihenfolge, erwartet) << (absteigend ? "absteigend" : "aufsteigend");
    }
}

} // namespace
