/*
 * Checks the feed-type logic against a fresh test database per test: saving new and overwritten
 * types with their refusal reasons, case-free unique names, the length cut, the list order,
 * deletion, the list report and the settings slots. Each test builds a FutteroptionenLogik on its
 * own test::TestContext. speichern takes an overwrite flag, the form fields as text and the row
 * id, and returns whether it stored, the row id, a message and the findings. The helper eingabe
 * gives fields that pass every check, so a test changes only the field it examines.
 */
#include "feeding/futteroptionen.h"

#include "core/settings.h"
#include "feedingtest.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::feeding;

namespace {

// Heading the save message puts before its reason lines, each starting with three dots.
const QString kKopf = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n");

// Fields as the window holds them, as text; fibre, protein and MJ are fixed nonzero and summer
// feed is Ja, so only the arguments can break a rule.
FutterEingabe eingabe(const char *name, const char *menge = "2", const char *trocken = "880", const char *kosten = "25.5")
{
    FutterEingabe e;
    e.futterart = QString::fromUtf8(name);
    e.kosten = QString::fromLatin1(kosten);
    e.menge = QString::fromLatin1(menge);
    e.trocken = QString::fromLatin1(trocken);
    e.rohfaser = QStringLiteral("60");
    e.rohprotein = QStringLiteral("160");
    e.megajoule = QStringLiteral("6.7");
    e.sommerfutter = QStringLiteral("Ja");
    return e;
}

// Counts rows straight from the table, so a refused save or a delete can be seen to leave no row
// behind.
int anzahl(test::TestContext &t)
{
    return t.db().scalar(QStringLiteral("SELECT count(*) FROM FutterOptionen")).toInt();
}

} // namespace

TEST(Futteroptionen, StoresANewTypeTrimmedWithBacktickAndSingleValues)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    // Surrounding spaces, an apostrophe and a comma decimal at once: the name comes back trimmed
    // with a backtick, and 12,5 is read as 12.5.
    FutterEingabe e = eingabe("  Bauer's Mix  ", "12,5", "880");
    e.sommerfutter = QStringLiteral("Nein");
    // Overwrite flag false means a new row, so the id 0 is not used.
    const FutterSpeicherErgebnis r = logik.speichern(false, e, 0);
    ASSERT_TRUE(r.gespeichert) << r.meldung.toStdString();
    EXPECT_TRUE(r.befunde.isEmpty());
    const auto art = logik.futterart(r.id);
    ASSERT_TRUE(art.has_value());
    EXPECT_EQ(art->futterart, QStringLiteral("Bauer`s Mix"));
    // The price text 25.5 is kept exactly, as 2550 cents.
    EXPECT_EQ(art->kosten, Betrag::ausCent(2550));
    EXPECT_FLOAT_EQ(art->menge, 12.5f);
    EXPECT_FLOAT_EQ(art->megajoule, 6.7f);
    // The combo text Nein is stored as the letter N.
    EXPECT_EQ(art->sommerfutter, QStringLiteral("N"));
    // The row click gives the fields back as the window shows them.
    const FutterEingabe zurueck = FutteroptionenLogik::eingabeAus(*art);
    // Numbers come back with a comma and two decimals, so 25.5 reads 25,50.
    EXPECT_EQ(zurueck.kosten, QStringLiteral("25,50"));
    EXPECT_EQ(zurueck.menge, QStringLiteral("12,50"));
    EXPECT_EQ(zurueck.megajoule, QStringLiteral("6,70"));
    EXPECT_EQ(zurueck.sommerfutter, QStringLiteral("Nein"));
}

TEST(Futteroptionen, AllThreeReasonsInOrderAndNothingStored)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    // Blank name, ration 0 and dry matter 0 break all three rules, so the reasons appear in the
    // order name, ration, nutrient values.
    FutterEingabe e = eingabe("   ", "0", "0");
    const FutterSpeicherErgebnis r = logik.speichern(false, e, 0);
    EXPECT_FALSE(r.gespeichert);
    EXPECT_EQ(r.meldung, kKopf + QStringLiteral("...die Futterart eingegeben werden muß.\n"
                                                "...die übliche Futterration größer als 0 sein muß.\n"
                                                "...die Werte für Rohfaser, Trockensubstanz, Rohprotein und MegaJoule dürfen "
                                                "nicht 0 sein.\n"));
    EXPECT_EQ(r.befunde.size(), 3);
    EXPECT_EQ(anzahl(t), 0);
}

TEST(Futteroptionen, ValueChecks)
{
    // gruende is the expected number of findings; 0 also means the save must succeed.
    struct Fall { const char *name; const char *menge, *trocken, *rohfaser, *rohprotein, *megajoule, *kosten; int gruende; };
    // Price 0 or empty passes; the ration must be a positive number; any nutrient at 0, or an
    // empty MJ field, gives one reason however many are zero.
    const Fall faelle[] = {
        {"price 0 is accepted", "2", "880", "60", "160", "6.7", "0", 0},
        {"empty price is accepted", "2", "880", "60", "160", "6.7", "", 0},
        {"ration 0", "0", "880", "60", "160", "6.7", "1", 1},
        {"ration letters", "abc", "880", "60", "160", "6.7", "1", 1},
        {"ration negative", "-2", "880", "60", "160", "6.7", "1", 1},
        {"one nutrient 0", "2", "880", "0", "160", "6.7", "1", 1},
        {"all four nutrients 0 give one reason", "2", "0", "0", "0", "0", "1", 1},
        {"ration and nutrients", "0", "880", "60", "160", "", "1", 2},
    };
    for (const Fall &f : faelle) {
        // A fresh database per case, since each case saves the name Heu and a second save would be
        // refused as a duplicate.
        test::TestContext t;
        FutteroptionenLogik logik(t.db());
        FutterEingabe e = eingabe("Heu");
        e.menge = QString::fromLatin1(f.menge);
        e.trocken = QString::fromLatin1(f.trocken);
        e.rohfaser = QString::fromLatin1(f.rohfaser);
        e.rohprotein = QString::fromLatin1(f.rohprotein);
        e.megajoule = QString::fromLatin1(f.megajoule);
        e.kosten = QString::fromLatin1(f.kosten);
        const FutterSpeicherErgebnis r = logik.speichern(false, e, 0);
        EXPECT_EQ(r.befunde.size(), f.gruende) << f.name;
        EXPECT_EQ(r.gespeichert, f.gruende == 0) << f.name;
    }
}

TEST(Futteroptionen, NamesAreUniqueWithoutRegardToCase)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    const qint64 heu = logik.speichern(false, eingabe("Heu"), 0).id;
    // The umlaut name makes the case test cover letters beyond ASCII.
    const qint64 oel = logik.speichern(false, eingabe("Ölkuchen"), 0).id;
    ASSERT_GT(heu, 0);
    ASSERT_GT(oel, 0);
    for (const char *name : {"heu", "HEU", " Heu ", "ölkuchen", "ÖLKUCHEN"}) {
        const FutterSpeicherErgebnis r = logik.speichern(false, eingabe(name), 0);
        EXPECT_FALSE(r.gespeichert) << name;
        // The finding quotes the entered name trimmed, in the case it was typed.
        EXPECT_EQ(r.befunde.texts(), QStringList{QStringLiteral("...die Futterart ") + QString::fromUtf8(name).trimmed()
                                                  + QStringLiteral(" bereits existiert.")})
            << name;
    }
    // Overwriting a type with its own name passes; with another type's name it is refused.
    FutterSpeicherErgebnis r = logik.speichern(true, eingabe("Heu", "3"), heu);
    EXPECT_TRUE(r.gespeichert);
    EXPECT_FLOAT_EQ(logik.futterart(heu)->menge, 3.0f);
    r = logik.speichern(true, eingabe("ölkuchen"), heu);
    EXPECT_FALSE(r.gespeichert);
    // The refused overwrite left the row's name untouched.
    EXPECT_EQ(logik.futterart(heu)->futterart, QStringLiteral("Heu"));
    // An apostrophe is compared in its stored form.
    ASSERT_TRUE(logik.speichern(false, eingabe("Bauer's"), 0).gespeichert);
    EXPECT_FALSE(logik.speichern(false, eingabe("Bauer`s"), 0).gespeichert);
    // Heu, Ölkuchen and the apostrophe name: no duplicate attempt stored a row.
    EXPECT_EQ(anzahl(t), 3);
}

TEST(Futteroptionen, OverwriteActsOnTheGivenRowOnly)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    const qint64 a = logik.speichern(false, eingabe("Heu"), 0).id;
    const qint64 b = logik.speichern(false, eingabe("Stroh"), 0).id;
    // Overwriting keeps the row id and leaves the other row alone.
    FutterSpeicherErgebnis r = logik.speichern(true, eingabe("Stroh gehäckselt", "4"), b);
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(r.id, b);
    EXPECT_EQ(logik.futterart(a)->futterart, QStringLiteral("Heu"));
    EXPECT_EQ(logik.futterart(b)->futterart, QStringLiteral("Stroh gehäckselt"));

    // Overwrite with id 0 means no row is marked, so the hint replaces the findings.
    r = logik.speichern(true, eingabe("Neu"), 0);
    EXPECT_FALSE(r.gespeichert);
    EXPECT_EQ(r.meldung, QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
    // A row deleted meanwhile is not silently recreated.
    logik.loeschen(a);
    EXPECT_FALSE(logik.speichern(true, eingabe("Heu"), a).gespeichert);
    // Only the renamed straw row is left: the refused overwrite did not bring Heu back.
    EXPECT_EQ(anzahl(t), 1);
}

TEST(Futteroptionen, OverlongNameIsCutToTheColumn)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    const FutterSpeicherErgebnis r = logik.speichern(false, eingabe("Maissilage erster Schnitt 2009"), 0);
    ASSERT_TRUE(r.gespeichert);
    // Cut to the first 20 characters instead of being refused.
    EXPECT_EQ(logik.futterart(r.id)->futterart, QStringLiteral("Maissilage erster Sc"));
}

TEST(Futteroptionen, ListIsOrderedByNameInGermanOrder)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    for (const char *n : {"Stroh", "ölkuchen", "Heu", "Apfeltrester"})
        ASSERT_TRUE(logik.speichern(false, eingabe(n), 0).gespeichert);
    QStringList namen;
    for (const Futterart &a : logik.futterartenladen())
        namen << a.futterart;
    // The umlaut sorts like its base letter and case is ignored, so ölkuchen lands between Heu and
    // Stroh.
    EXPECT_EQ(namen, QStringList({"Apfeltrester", "Heu", "ölkuchen", "Stroh"}));
}

TEST(Futteroptionen, DeleteNeedsARowAndKeepsBookedRows)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    const qint64 id = logik.speichern(false, eingabe("Heu"), 0).id;
    // A booked feed row for animal 1 under the same name, to show deletion does not reach
    // Futterdaten.
    test::futterzeileAnlegen(t.db(), 1, QStringLiteral("Heu"), 2.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    FutterSpeicherErgebnis r = logik.loeschen(0);
    EXPECT_FALSE(r.gespeichert);
    EXPECT_EQ(r.meldung, QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste kann der "
                                        "ausgewählte Datensatz ebenfalls gelöscht werden!"));
    r = logik.loeschen(id);
    EXPECT_TRUE(r.gespeichert);
    EXPECT_EQ(anzahl(t), 0);
    // The feed type is gone but the booked row stays.
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Futterdaten")).toInt(), 1);
}

TEST(Futteroptionen, ListReportColumnsAndFormats)
{
    test::TestContext t;
    FutteroptionenLogik logik(t.db());
    std::array<bool, 8> spalten{};
    // With no feed types the report gives only this message and leaves the ticks unticked.
    EXPECT_EQ(logik.listen(spalten).meldung, QStringLiteral("Bitte geben Sie zuerst Futterarten ein!"));
    EXPECT_EQ(spalten, (std::array<bool, 8>{}));

    // Ration 1234.5 and price 1250 bring in the thousands separator.
    ASSERT_TRUE(logik.speichern(false, eingabe("Heu", "1234.5", "880", "1250"), 0).gespeichert);
    FutteroptionenLogik::Liste l = logik.listen(spalten);
    // No column was ticked, so listen ticks all eight.
    EXPECT_EQ(spalten, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    QStringList keys;
    for (const output::ErgebnisSpalte &s : l.liste.spalten())
        keys << s.schluessel;
    EXPECT_EQ(keys, QStringList({"Futterart", "Kosten", "Menge", "Trocken", "Rohfaser", "Rohprotein", "MegaJoule", "Sommerfutter"}));
    ASSERT_EQ(l.liste.anzahlZeilen(), 1);
    // Price gets the euro sign and numbers two decimals with German separators, 1250 becoming
    // 1.250,00 €; summer feed shows the stored letter J.
    EXPECT_EQ(l.liste.zeilen().at(0),
              QStringList({"Heu", "1.250,00 €", "1.234,50", "880,00", "60,00", "160,00", "6,70", "J"}));

    // Only the last tick set, so the report holds the summer-feed column alone.
    spalten = {false, false, false, false, false, false, false, true};
    l = logik.listen(spalten);
    ASSERT_EQ(l.liste.anzahlSpalten(), 1);
    EXPECT_EQ(l.liste.zeilen().at(0), QStringList{"J"});
}

TEST(Futteroptionen, FieldsAndSlots)
{
    // A dot decimal becomes a comma with two places; empty or unreadable text becomes 0,00.
    EXPECT_EQ(FutteroptionenLogik::wertfeldVerlassen(QStringLiteral("12.5")), QStringLiteral("12,50"));
    EXPECT_EQ(FutteroptionenLogik::wertfeldVerlassen(QString()), QStringLiteral("0,00"));
    EXPECT_EQ(FutteroptionenLogik::wertfeldVerlassen(QStringLiteral("x")), QStringLiteral("0,00"));

    test::TestContext t;
    FutteroptionenZustand z;
    z.mitMenge = true;
    z.spalten = {true, false, false, true, false, false, false, true};
    // Slot numbers are checked as they stand; reading back must give the same flag and ticks.
    z.inEinstellungen(t.settings);
    EXPECT_EQ(t.settings.wert(116), 1);
    EXPECT_EQ(t.settings.wert(120), 1);
    EXPECT_EQ(t.settings.wert(121), 0);
    const FutteroptionenZustand w = FutteroptionenZustand::ausEinstellungen(t.settings);
    EXPECT_TRUE(w.mitMenge);
    EXPECT_EQ(w.spalten, z.spalten);
    FutteroptionenLogik::einstellungsseiteFutter(t.settings);
    EXPECT_EQ(t.settings.wert(92), 3);
}
