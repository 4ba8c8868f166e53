/*
 * Tests for the forage area calculation and its class table file. gruenflaecheberechnen takes a
 * class table, a reference date, a working date and a list of animals and returns counts, areas,
 * report lines and a refusal message; gruenflaecheListen reads the herd from the database, runs
 * the same calculation and writes the lines to Listendatei. The table file tests cover writing
 * with CRLF lines, reading back, a missing file, short or garbled content with line-numbered
 * findings, and a write failure. Ages are whole calendar months between birth and reference date.
 */
#include "feeding/flaechenberechnung.h"

#include "core/listfile.h"
#include "core/settings.h"
#include "feedingtest.h"
#include "testcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::feeding;

namespace {

// Heading of every animal list in the report, 71 characters wide like the animal rows.
const QString kKopf = QStringLiteral("Lebensnummer      Name        Stall/Pl.   GebDatum    G   Monate  Jahre");
// Rule lines: 59 characters under the class table, 71 under the animal lists.
const QString k59(59, QLatin1Char('-'));
const QString k71(71, QLatin1Char('-'));

// Six classes with the sex index last: 0 is shown as W, 1 as M, 2 as E, and -1 leaves the column
// blank. Bullen and Überlappung overlap Jungrinder in age, so some animals land in two classes.
Flaecheneinstellungen tabelle()
{
    Flaecheneinstellungen e;
    auto setze = [&e](int k, const char *bez, const char *von, const char *bis, int g, const char *ha) {
        e.klassen[size_t(k)] = {QString::fromLatin1(von), QString::fromLatin1(bis), QString::fromLatin1(ha),
                                QString::fromUtf8(bez), g};
    };
    setze(0, "Kälber", "0", "6", 2, "0.10");
    setze(1, "Jungrinder", "6", "24", 0, "0.30");
    setze(2, "Kühe", "24", "240", 0, "0.50");
    setze(3, "Bullen", "12", "30", 1, "0.40");
    setze(4, "Überlappung", "20", "26", 0, "0.20");
    // A class without bounds, sex or hectares is still printed, with count 0 and area 0.00.
    setze(5, "Reserve", "", "", -1, "");
    return e;
}

// The small herd of the report test, reference date 15.06.2009.
void herdeAnlegen(db::Database &db)
{
    // Animals are created with zero lactations and no selection mark. Missing entry and leaving
    // dates are stored as null.
    auto tier = [&db](const char *lnr, const char *name, const char *stall, const char *sex, QVariant geburt, QVariant zugang = {},
                      QVariant abgang = {}) {
        test::tierAnlegen(db, {QString::fromLatin1(lnr), QString::fromLatin1(name), QString::fromLatin1(stall),
                               QString::fromLatin1(sex), 0, geburt, zugang, abgang, QString()});
    };
    // The comments give each animal's expected fate on the reference date 15.06.2009.
    tier("DE 08", "Hanna", "8", "W", QDate(2000, 1, 1), {}, QDate(2009, 6, 15)); // leaves on the day: still counted
    tier("DE 01", "Anna", "1", "W", QDate(2009, 1, 10));
    tier("DE 02", "Bodo", "2", "M", QDate(2009, 6, 15));                         // age 0: no class
    tier("DE 03", "Cilly", "3", "W", QDate(2008, 5, 31));
    // 01.07.2007 to 15.06.2009 is 2*12 + (6-7) = 23 months, inside both Jungrinder (6 to 24) and
    // Überlappung (20 to 26).
    tier("DE 04", "Doris", "4", "W", QDate(2007, 7, 1));                         // 23 months: two classes
    tier("DE 05", "Emma", "5", "W", QDate(2005, 6, 1));
    tier("DE 06", "Fritz", "6", "M", QDate(2008, 1, 1));
    tier("DE 07", "Gerda", "7", "W", QDate(2000, 1, 1), {}, QDate(2009, 6, 14)); // left the day before
    tier("DE 09", "Ilse", "9", "W", QDate(2009, 1, 1), QDate(2009, 6, 16));      // arrives the day after
    tier("DE 10", "Ohne", "10", "W", {});                                        // no birth date: nowhere
    // Born after the reference date: -1 month, so Max is listed as not recorded instead of as
    // outside the stock.
    tier("DE 12", "Max", "12", "M", QDate(2009, 7, 20));                         // born later, no entry date
}

// Returns an empty array when the file cannot be opened.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Flaechenberechnung, ReportOfASmallHerd)
{
    test::TestContext t;
    // Header date, header text and page numbers are switched off so the list file holds only the
    // report lines.
    t.settings.setDatumImKopf(0);
    t.settings.setKopfzeilentext(QString());
    t.settings.setSeitenAngabe(0);
    herdeAnlegen(t.db());
    Flaecheneinstellungen e = tabelle();
    e.einzelnAuflisten = true;
    // einzelnAuflisten adds one animal list per class after the problem sections.
    const FlaechenErgebnis r = gruenflaecheListen(t.ctx, e, QStringLiteral("15.06.2009"));
    ASSERT_TRUE(r.ausgefuehrt) << r.meldung.toStdString();
    // Years are months divided by 12 with two decimals: Anna 5 months gives 0,42, Gerda 113 months
    // gives 9,42.
    const QString anna = QStringLiteral("DE 01             Anna        1           10.01.2009  W     5,00   0,42");
    const QString bodo = QStringLiteral("DE 02             Bodo        2           15.06.2009  M     0,00   0,00");
    const QString cilly = QStringLiteral("DE 03             Cilly       3           31.05.2008  W    13,00   1,08");
    const QString doris = QStringLiteral("DE 04             Doris       4           01.07.2007  W    23,00   1,92");
    const QString emma = QStringLiteral("DE 05             Emma        5           01.06.2005  W    48,00   4,00");
    const QString fritz = QStringLiteral("DE 06             Fritz       6           01.01.2008  M    17,00   1,42");
    const QString gerda = QStringLiteral("DE 07             Gerda       7           01.01.2000  W   113,00   9,42");
    const QString hanna = QStringLiteral("DE 08             Hanna       8           01.01.2000  W   113,00   9,42");
    const QString ilse = QStringLiteral("DE 09             Ilse        9           01.01.2009  W     5,00   0,42");
    const QString max = QStringLiteral("DE 12             Max         12          20.07.2009  M    -1,00  -0,08");
    // Counts per class: Kälber Anna, Jungrinder Cilly and Doris, Kühe Emma and Hanna, Bullen Fritz
    // (male, so not in Jungrinder), Überlappung Doris. The total of 7 counts Doris twice, and 0.10
    // + 0.60 + 1.00 + 0.40 + 0.20 = 2.30 hectares.
    const QStringList erwartet{
        "Flächenübersicht",
        "(Anz=Anzahl   Avon/Abis=Alter von/bis (Monate)   G=Geschlecht)",
        "Bezeichnung           Anz  Avon  Abis  G  Fläche  GesFl(ha)",
        k59,
        "Kälber                  1     0     6  E    0.10       0.10",
        "Jungrinder              2     6    24  W    0.30       0.60",
        "Kühe                    2    24   240  W    0.50       1.00",
        "Bullen                  1    12    30  M    0.40       0.40",
        "Überlappung             1    20    26  W    0.20       0.20",
        "Reserve                 0                   0.00       0.00",
        k59,
        "Gesamt:                 7                              2.30",
        "",
        "",
        "ACHTUNG: Die Berechnung ist nicht korrekt, weil...",
        "",
        "...folgende Tiere (aufgrund einer falschen Tabelle) doppelt erfaßt wurden:",
        kKopf, k71, doris, "",
        "...folgende Tiere (aufgrund einer falschen Tabelle) nicht erfaßt wurden:",
        kKopf, k71, bodo, max, "",
        "Folgende Tiere wurden nicht berücksichtigt, da diese Tiere",
        "zum Berechnungstag noch nicht bzw. nicht mehr im Tierbestand waren.",
        kKopf, k71, gerda, ilse, "",
        "",
        "Kälber von 0 bis 6 Monate alt", kKopf, k71, anna, "",
        "Jungrinder von 6 bis 24 Monate alt", kKopf, k71, cilly, doris, "",
        "Kühe von 24 bis 240 Monate alt", kKopf, k71, emma, hanna, "",
        "Bullen von 12 bis 30 Monate alt", kKopf, k71, fritz, "",
        "Überlappung von 20 bis 26 Monate alt", kKopf, k71, doris, "",
    };
    EXPECT_EQ(r.zeilen, erwartet);
    EXPECT_EQ(r.zeilen.at(2).size(), 59);
    EXPECT_EQ(kKopf.size(), 71);
    EXPECT_EQ(anna.size(), 71);
    QString text;
    for (const QString &z : erwartet)
        text += z + QStringLiteral("\r\n");
    // The file holds the same lines joined with CRLF and encoded by encodeCp1252.
    EXPECT_EQ(lesen(t.ctx.Listendatei), encodeCp1252(text));
    EXPECT_EQ(t.ctx.Listendatei, QDir(t.ctx.Programmpfad).filePath(QStringLiteral("LISTE.TXT")));
}

TEST(Flaechenberechnung, WithoutProblemsOnlyTheTableAndTotal)
{
    Flaecheneinstellungen e;
    e.klassen[3] = {QStringLiteral("0"), QStringLiteral("999"), QStringLiteral("0.5"), QStringLiteral("Alle"), 2};
    // The second animal has no sex; class index 2 takes it as well as the female one.
    const QVector<FlaechenTier> tiere{{QStringLiteral("DE 1"), {}, {}, QStringLiteral("W"), QDate(2008, 1, 1), {}, {}},
                                      {QStringLiteral("DE 2"), {}, {}, {}, QDate(2008, 1, 1), {}, {}}};
    // Without double, missing or out-of-stock animals the report ends after the total and three
    // empty lines.
    const FlaechenErgebnis r = gruenflaecheberechnen(e, QStringLiteral("15.06.2009"), QStringLiteral("01.01.2009"), tiere);
    ASSERT_TRUE(r.ausgefuehrt);
    EXPECT_EQ(r.zeilen.mid(4),
              QStringList({"Alle                    2     0   999  E    0.50       1.00", k59,
                           "Gesamt:                 2                              1.00", "", "", ""}));
}

TEST(Flaechenberechnung, MonthsCountCalendarMonthsOnly)
{
    // Only the month difference counts: (year difference) * 12 + (month difference), days ignored,
    // so 31.01 to 01.02 is 1 and 31.12.2007 to 01.01.2009 is 24 - 11 = 13.
    EXPECT_EQ(altersmonate(QDate(2009, 1, 31), QDate(2009, 2, 1)), 1);
    EXPECT_EQ(altersmonate(QDate(2009, 1, 1), QDate(2009, 1, 31)), 0);
    EXPECT_EQ(altersmonate(QDate(2007, 12, 31), QDate(2009, 1, 1)), 13);
    // A birth after the reference date gives a negative age: 6 - 8 = -2.
    EXPECT_EQ(altersmonate(QDate(2009, 8, 1), QDate(2009, 6, 15)), -2);
}

TEST(Flaechenberechnung, SexMatching)
{
    // Class 0 "Egal" takes every animal, class 1 (no sex chosen) only animals without a sex.
    Flaecheneinstellungen e;
    e.klassen[0] = {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("Egal"), 2};
    e.klassen[1] = {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("Leer"), -1};
    e.klassen[2] = {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("Männlich"), 1};
    const QVector<FlaechenTier> tiere{{QStringLiteral("DE 1"), {}, {}, QStringLiteral("W"), QDate(2008, 1, 1), {}, {}},
                                      {QStringLiteral("DE 2"), {}, {}, QStringLiteral("M"), QDate(2008, 1, 1), {}, {}},
                                      {QStringLiteral("DE 3"), {}, {}, {}, QDate(2008, 1, 1), {}, {}},
                                      {QStringLiteral("DE 4"), {}, {}, QStringLiteral("m"), QDate(2008, 1, 1), {}, {}}};
    // An empty working date is passed here; the reference date alone decides the ages.
    const FlaechenErgebnis r = gruenflaecheberechnen(e, QStringLiteral("15.06.2009"), QString(), tiere);
    ASSERT_TRUE(r.ausgefuehrt) << r.meldung.toStdString();
    EXPECT_EQ(r.anzahl[0], 4);
    EXPECT_EQ(r.anzahl[1], 1);
    EXPECT_EQ(r.anzahl[2], 1); // the sex letter must match exactly
    // Area is count times hectares: 4 animals * 1 ha.
    EXPECT_FLOAT_EQ(r.flaeche[0], 4.0f);
}

TEST(Flaechenberechnung, NoCompleteRowIsRefusedAndABadDateIsReplaced)
{
    // Each case puts a single incomplete class into slot 7; every other slot stays empty.
    struct Fall { const char *name; Flaechenklasse klasse; };
    const Fall faelle[] = {
        {"empty table", {}},
        {"no sex", {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("A"), -1}},
        {"no hectares", {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("A"), 0}},
        {"age to 0", {QStringLiteral("0"), QStringLiteral(""), QStringLiteral("1"), QStringLiteral("A"), 0}},
    };
    for (const Fall &f : faelle) {
        test::TestContext t;
        Flaecheneinstellungen e;
        e.klassen[7] = f.klasse;
        const FlaechenErgebnis r = gruenflaecheListen(t.ctx, e, QStringLiteral("31.02.2009"));
        EXPECT_FALSE(r.ausgefuehrt) << f.name;
        EXPECT_EQ(r.meldung, QStringLiteral("Die Grünflächenberechnung kann nicht ausgeführt werden, weil...\n\n...keine "
                                            "Bestandsart ausgewählt wurde (Alter von...bis, Geschlecht und Grünfläche)!\n"))
            << f.name;
        // The bad date 31.02.2009 comes back as the context's working date.
        EXPECT_EQ(r.datum, t.ctx.Arbeitsdatum) << f.name;
        // A refused run writes no list file.
        EXPECT_FALSE(QFile::exists(QDir(t.ctx.Programmpfad).filePath(QStringLiteral("LISTE.TXT")))) << f.name;
    }
}

TEST(Flaechenberechnung, RowsWithoutHectaresCountButAddNoArea)
{
    Flaecheneinstellungen e;
    e.klassen[0] = {QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("Mit"), 0};
    // A null hectare text counts the animals but gives a per-animal area of 0.00.
    e.klassen[1] = {QStringLiteral("0"), QStringLiteral("100"), QString(), QStringLiteral("Ohne"), 0};
    QVector<FlaechenTier> tiere;
    for (int i = 0; i < 1000; ++i)
        tiere.append({QStringLiteral("DE %1").arg(i, 4, 10, QLatin1Char('0')), {}, {}, QStringLiteral("W"), QDate(2008, 1, 1), {}, {}});
    const FlaechenErgebnis r = gruenflaecheberechnen(e, QStringLiteral("15.06.2009"), QString(), tiere);
    ASSERT_TRUE(r.ausgefuehrt);
    // A count of 1000 is written in full; the animals in both classes are listed as doubles.
    EXPECT_EQ(r.zeilen.at(4), QStringLiteral("Mit                   1000     0   100  W    1.00    1000.00"));
    EXPECT_EQ(r.zeilen.at(5), QStringLiteral("Ohne                  1000     0   100  W    0.00       0.00"));
    // Counts add across classes (1000 + 1000), while the area comes only from "Mit": 1000 * 1.00.
    EXPECT_EQ(r.zeilen.at(7), QStringLiteral("Gesamt:              2000                           1000.00"));
}

TEST(Flaecheneinstellungen, FileRoundTrip)
{
    test::TestContext t;
    Flaecheneinstellungen e = tabelle();
    e.einzelnAuflisten = true;
    const QString pfad = t.ctx.path(Flaecheneinstellungen::dateiname());
    QString fehler;
    ASSERT_TRUE(flaecheneinstellungenSchreiben(pfad, e, &fehler)) << fehler.toStdString();
    const QByteArray inhalt = lesen(pfad);
    // 61 CRLF lines fit five lines per class plus the closing einzelnAuflisten flag.
    EXPECT_EQ(inhalt.count("\r\n"), 61);
    // Non-negative sex indexes and the flag are written with a leading space, while -1 has none.
    EXPECT_TRUE(inhalt.startsWith(QByteArray("0\r\n6\r\n0.10\r\nK\xe4lber\r\n 2\r\n6\r\n24\r\n")));
    EXPECT_TRUE(inhalt.contains("\r\nReserve\r\n-1\r\n"));
    EXPECT_TRUE(inhalt.endsWith(QByteArray("\r\n\r\n\r\n-1\r\n 1\r\n")));
    const FlaecheneinstellungenGelesen g = flaecheneinstellungenLesen(pfad);
    EXPECT_TRUE(g.vorhanden);
    EXPECT_TRUE(g.befunde.isEmpty());
    // Reading back gives an equal table with no findings.
    EXPECT_EQ(g.werte, e);
}

TEST(Flaecheneinstellungen, MissingFileGivesTheEmptyTable)
{
    test::TestContext t;
    const FlaecheneinstellungenGelesen g = flaecheneinstellungenLesen(t.ctx.path(Flaecheneinstellungen::dateiname()));
    EXPECT_FALSE(g.vorhanden);
    EXPECT_TRUE(g.befunde.isEmpty());
    // A missing file is not an error: no findings, and the default table, whose classes have sex
    // -1.
    EXPECT_EQ(g.werte, Flaecheneinstellungen());
    EXPECT_EQ(g.werte.klassen[0].geschlecht, -1);
}

TEST(Flaecheneinstellungen, ShortOrGarbledFileKeepsWhatWasRead)
{
    // Two whole rows and a piece of the third, LF only; a sex index out of range; an overlong name.
    const QByteArray inhalt("0\n12\n1.5\nK\xe4lber und Jungrinder 2009\n 7\n12\n24\n0.3\nRinder\n 0\n24\n");
    // The reader takes LF as well as CRLF and keeps every value it could read.
    const FlaecheneinstellungenGelesen g = flaecheneinstellungenAusText(inhalt);
    // Names are cut to 20 characters.
    EXPECT_EQ(g.werte.klassen[0].bezeichnung, QStringLiteral("Kälber und Jungrinde"));
    EXPECT_EQ(g.werte.klassen[0].bezeichnung.size(), 20);
    // The sex value 7 is out of range and read as -1.
    EXPECT_EQ(g.werte.klassen[0].geschlecht, -1);
    EXPECT_EQ(g.werte.klassen[0].hektar, QStringLiteral("1.5"));
    EXPECT_EQ(g.werte.klassen[1], (Flaechenklasse{QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("0.3"),
                                                  QStringLiteral("Rinder"), 0}));
    // The third class is cut off after von, so bis stays empty and sex -1.
    EXPECT_EQ(g.werte.klassen[2].von, QStringLiteral("24"));
    EXPECT_EQ(g.werte.klassen[2].bis, QString());
    EXPECT_EQ(g.werte.klassen[2].geschlecht, -1);
    EXPECT_FALSE(g.werte.einzelnAuflisten);
    QList<int> zeilen;
    for (const Finding &f : g.befunde) {
        zeilen << f.line;
        EXPECT_EQ(f.severity, Finding::Severity::Warning);
    }
    EXPECT_EQ(zeilen, QList<int>({0, 4, 5}));

    QByteArray voll = flaecheneinstellungenText(Flaecheneinstellungen());
    voll.replace(voll.size() - 4, 2, "xy");
    const FlaecheneinstellungenGelesen h = flaecheneinstellungenAusText(voll);
    ASSERT_EQ(h.befunde.size(), 1);
    EXPECT_EQ(h.befunde.at(0).line, 61);
}

TEST(Flaecheneinstellungen, WriteFailureKeepsTheOldFile)
{
    test::TestContext t;
    // The directory "fehlt" does not exist, so the file cannot be created.
    const QString pfad = QDir(t.dir.path()).filePath(QStringLiteral("fehlt/KB_Flaechenberechnung.K80"));
    QString fehler;
    EXPECT_FALSE(flaecheneinstellungenSchreiben(pfad, tabelle(), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(QFile::exists(pfad));
}

TEST(Flaecheneinstellungen, HectareFieldOnLeaving)
{
    // Leaving the hectare field gives two decimals, and an empty field becomes "0.00".
    EXPECT_EQ(hektarfeldVerlassen(QStringLiteral("1.5")), QStringLiteral("1.50"));
    EXPECT_EQ(hektarfeldVerlassen(QString()), QStringLiteral("0.00"));
    // The long value is kept only up to "12345", with no decimals.
    EXPECT_EQ(hektarfeldVerlassen(QStringLiteral("12345.678")), QStringLiteral("12345"));
}
