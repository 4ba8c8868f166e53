/*
 * Tests the shared parts of the reports against a prepared test herd and temporary folders: the
 * animal choice and the period as SQL conditions with their values, period checks and their
 * messages, the semicolon field choice text, cell text formatting by column type, and stepping
 * through the current animal of a herd grid. Most tests cover Berichtstabelle, which collects rows
 * of varying width, moves rows to temporary files once past a memory limit, and must write the
 * same result file as the result list code. A last test drops a table to follow the error path of
 * a report run.
 */
#include "berichtsherde.h"

#include "reports/anzahlbuchungen.h"
#include "reports/berichtsteile.h"

#include "core/herdgrid.h"
#include "dateigrenze.h"
#include "output/ergebnislistemodel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;

namespace {

// Runs the query with its values and collects the first column of every row as a number, in the
// order the query returns them.
QList<qint64> ids(db::Database &db, const QString &sql, const QVariantList &werte)
{
    QList<qint64> out;
    const db::Recordset rs = db.query(sql, werte);
    for (const auto &row : rs.rows())
        out << row[0].toLongLong();
    return out;
}

// One case of the animal choice table: option number, the current animal's ID if a row is current,
// the reason text used by option 6, and the expected IDs in ascending order.
struct AuswahlFall
{
    int option;
    std::optional<qint64> aktuell;
    QString ursache;
    QList<qint64> erwartet;
};

class Tierauswahltabelle : public ::testing::TestWithParam<AuswahlFall>
{
};

// Each option in its three forms chooses the same animals.
TEST_P(Tierauswahltabelle, DreiFormenWaehlenDieselbenTiere)
{
    test::Berichtsherde h;
    const AuswahlFall &f = GetParam();
    const Tierauswahl a{f.option, f.aktuell, f.ursache};
    // Allein gives a whole where clause on unqualified columns, to follow a bare select.
    const SqlTeil allein = tierauswahlBedingung(a, Bedingungsform::Allein);
    EXPECT_EQ(ids(h.db(), QStringLiteral("select ID from Tierdaten") + allein.sql + QStringLiteral(" order by ID"), allein.werte),
              f.erwartet);
    // Qualifiziert and Angehaengt both prefix columns with Tierdaten; Angehaengt starts with and,
    // to follow a where the caller already wrote, as the 1 = 1 below does.
    const SqlTeil qual = tierauswahlBedingung(a, Bedingungsform::Qualifiziert);
    EXPECT_TRUE(qual.sql.startsWith(QStringLiteral(" where Tierdaten.")));
    EXPECT_EQ(ids(h.db(), QStringLiteral("select Tierdaten.ID from Tierdaten") + qual.sql + QStringLiteral(" order by 1"), qual.werte),
              f.erwartet);
    const SqlTeil ang = tierauswahlBedingung(a, Bedingungsform::Angehaengt);
    EXPECT_TRUE(ang.sql.startsWith(QStringLiteral(" and Tierdaten.")));
    EXPECT_EQ(ids(h.db(), QStringLiteral("select Tierdaten.ID from Tierdaten where 1 = 1") + ang.sql + QStringLiteral(" order by 1"),
                  ang.werte),
              f.erwartet);
}

// Option 0 leaves out IDs 3 and 8, the animals later cases find by reason. Reasons with quotes, a
// % or an or-clause match nothing, so the reason is compared as one whole value, not as a pattern
// or as SQL text.
INSTANTIATE_TEST_SUITE_P(
    Optionen, Tierauswahltabelle,
    ::testing::Values(AuswahlFall{0, {}, {}, {1, 2, 4, 5, 6, 7}},
                      AuswahlFall{1, {}, {}, {2, 3}},                 // selected, departed Carla included
                      AuswahlFall{2, {}, {}, {1, 2, 5, 6, 7}},
                      AuswahlFall{3, {}, {}, {4}},
                      AuswahlFall{4, {}, {}, {1, 2, 6, 7}},
                      AuswahlFall{5, 3, {}, {3}},                     // the current animal, departed or not
                      AuswahlFall{5, {}, {}, {}},                     // no current row: no animal
                      AuswahlFall{6, {}, QStringLiteral("Verkauf 'Zucht'"), {3}},
                      AuswahlFall{6, {}, QStringLiteral("TOD"), {8}}, // the database's text comparison
                      AuswahlFall{6, {}, QStringLiteral("x' or '1'='1"), {}},
                      AuswahlFall{6, {}, QStringLiteral("%"), {}},
                      AuswahlFall{6, {}, QStringLiteral("\"Tod\""), {}},
                      AuswahlFall{9, {}, {}, {1, 2, 4, 5, 6, 7}}));   // out of range: the first button

TEST(Tierauswahl, OptionSechsGibtEsNurImTierinformationsbericht)
{
    // With 5 as the last argument, option 6 gives the first button's condition, which needs no
    // values.
    const SqlTeil s = tierauswahlBedingung({6, {}, QStringLiteral("Tod")}, Bedingungsform::Allein, 5);
    EXPECT_EQ(s.sql, QStringLiteral(" where Abgangsdatum is null"));
    EXPECT_TRUE(s.werte.isEmpty());
}

TEST(Zeitraum, BefundeInDenWortenDerBerichte)
{
    // An inactive period is not checked at all, so a junk start date gives no finding.
    EXPECT_TRUE(zeitraumPruefen({false, QStringLiteral("abc"), {}}).isEmpty());
    EXPECT_EQ(zeitraumPruefen({true, QStringLiteral(""), QStringLiteral("31.12.2009")}).texts(), QStringList{kZeitraumFalsch});
    // 31.02 is no calendar date and is reported like an empty one.
    EXPECT_EQ(zeitraumPruefen({true, QStringLiteral("31.02.2009"), QStringLiteral("31.12.2009")}).texts(), QStringList{kZeitraumFalsch});
    EXPECT_EQ(zeitraumPruefen({true, QStringLiteral("01.01.2009"), QStringLiteral("31.12.2008")}).texts(),
              QStringList{kZeitraumVertauscht});
    // Equal start and end is a one-day period, not a reversed one.
    EXPECT_TRUE(zeitraumPruefen({true, QStringLiteral("05.05.2009"), QStringLiteral("05.05.2009")}).isEmpty());
    // befundAusgang writes the check header, a blank line, then the finding and a line break.
    const Berichtsausgang a = befundAusgang(zeitraumPruefen({true, {}, {}}));
    EXPECT_EQ(a.art, Berichtsausgang::Art::Befunde);
    EXPECT_EQ(a.meldung, kPruefKopf + QStringLiteral("\n\n") + kZeitraumFalsch + QStringLiteral("\n"));
}

TEST(Zeitraum, BeideEndenGehoerenDazu)
{
    test::Berichtsherde h;
    const SqlTeil s = zeitraumBedingung({true, QStringLiteral("01.01.2009"), QStringLiteral("31.12.2009")}, QStringLiteral("Datum"));
    // Rows 2, 5 and 6 of the test herd fall in 2009, both ends of the period included.
    EXPECT_EQ(ids(h.db(), QStringLiteral("select ID from Gesundheitsdaten where ") + s.sql + QStringLiteral(" order by ID"), s.werte),
              (QList<qint64>{2, 5, 6}));
    // A one-day period still finds row 1, so start equal to end matches that day.
    const SqlTeil tag = zeitraumBedingung({true, QStringLiteral("31.12.2008"), QStringLiteral("31.12.2008")}, QStringLiteral("Datum"));
    EXPECT_EQ(ids(h.db(), QStringLiteral("select ID from Gesundheitsdaten where ") + tag.sql, tag.werte), (QList<qint64>{1}));
    // An inactive period gives empty SQL, so the caller decides whether to write a where at all.
    EXPECT_TRUE(zeitraumBedingung({false, {}, {}}, QStringLiteral("Datum")).sql.isEmpty());
}

TEST(Feldauswahl, TextUndWahlGrossUndKleinGenau)
{
    // An empty choice is a lone semicolon, not two.
    EXPECT_EQ(feldauswahlText({}), QStringLiteral(";"));
    EXPECT_EQ(feldauswahlText({QStringLiteral("Datum"), QStringLiteral("Menge")}), QStringLiteral(";Datum;Menge;"));
    const QString t = QStringLiteral(";Datum;Menge2;");
    // feldGewaehlt looks for the name between semicolons and matches case exactly, so Menge is not
    // found inside Menge2.
    EXPECT_TRUE(feldGewaehlt(t, QStringLiteral("Datum")));
    EXPECT_FALSE(feldGewaehlt(t, QStringLiteral("datum")));
    EXPECT_FALSE(feldGewaehlt(t, QStringLiteral("Menge")));
    // The result keeps the order of the given field list, not of the text, and drops names the
    // text lacks.
    EXPECT_EQ(feldauswahlLesen(t, {QStringLiteral("Menge2"), QStringLiteral("Gibtsnicht"), QStringLiteral("Datum")}),
              (QStringList{QStringLiteral("Menge2"), QStringLiteral("Datum")}));
}

TEST(Zelltexte, NachSpaltentyp)
{
    using db::JetType;
    // Single and Currency use a comma for decimals, a dot for thousands and two places; a null
    // number prints as 0,00.
    EXPECT_EQ(zelltextFormatiert(2.5, JetType::Single), QStringLiteral("2,50"));
    EXPECT_EQ(zelltextFormatiert(1234.5, JetType::Single), QStringLiteral("1.234,50"));
    EXPECT_EQ(zelltextFormatiert(QVariant(), JetType::Single), QStringLiteral("0,00"));
    EXPECT_EQ(zelltextFormatiert(12.0, JetType::Currency), QStringLiteral("12,00 €"));
    EXPECT_EQ(zelltextFormatiert(QDate(2009, 1, 5), JetType::DateTime), QStringLiteral("05.01.2009"));
    // Text cells turn an apostrophe into a backtick; a null text gives an empty string.
    EXPECT_EQ(zelltextFormatiert(QStringLiteral("O'Neil"), JetType::Text), QStringLiteral("O`Neil"));
    EXPECT_EQ(zelltextFormatiert(QVariant(), JetType::Text), QString());
    // A single leading space is added, zero included.
    EXPECT_EQ(zahlMitVorzeichenstelle(0), QStringLiteral(" 0"));
    EXPECT_EQ(zahlMitVorzeichenstelle(12), QStringLiteral(" 12"));
    // Short and Counter are right-aligned; Double and DateTime are not.
    EXPECT_TRUE(rechtsbuendig(JetType::Short));
    EXPECT_TRUE(rechtsbuendig(JetType::Counter));
    EXPECT_FALSE(rechtsbuendig(JetType::Double));
    EXPECT_FALSE(rechtsbuendig(JetType::DateTime));
}

// The short cuts of zelltextFormatiert give exactly what feldtext and feldwertformatieren give.
TEST(Zelltexte, AbkuerzungenGleichDemAllgemeinenWeg)
{
    using db::JetType;
    // Hand-picked values include halves at the third decimal (0.005, 2.125, 999999.995), a value
    // above 1e11 and texts with spaces or commas, at the edge of two-place rounding and parsing.
    QList<QVariant> werte = {QVariant(), QDate(2009, 1, 5), QDate(1999, 12, 31), qint64(0), qint64(-7), qint64(123456789),
                             0.0, -0.005, 0.005, 2.125, -2.125, 31.4, 1234.5, 999999.995, 1e11 + 0.5, 12.3456,
                             QStringLiteral("  O'Neil "), QStringLiteral("12,5"), QStringLiteral("1.234,5")};
    // A fixed seed gives the same 2000 rounds of values on each run.
    std::uint64_t x = 90;
    for (int i = 0; i < 2000; ++i) {
        // 64-bit linear congruential step; unsigned overflow wraps, which is defined.
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // x >> 20 is below 2^44 and not negative, so the remainder lies in [0, 200000000); divided
        // by 1000 and shifted, values fall in [-100000, 100000) with three decimals. Example:
        // remainder 100000123 gives 0.123.
        const double v = double(std::int64_t(x >> 20) % 200000000) / 1000.0 - 100000.0;
        // Each value is also added rounded through float, plus a date up to 19999 days after the
        // start day.
        werte << v << double(float(v)) << QDate(1990, 1, 1).addDays(int(x % 20000));
    }
    for (const QVariant &w : werte)
        for (JetType t : {JetType::Single, JetType::Currency, JetType::Long, JetType::Short, JetType::DateTime, JetType::Text,
                          JetType::Double})
            EXPECT_EQ(zelltextFormatiert(w, t), zelltextAllgemein(w, t)) << qPrintable(w.toString()) << " " << int(t);
}

// Three rows with IDs 1, 2 and 4; Berta's StallPlatz is null.
MemoryHerdGrid herdgrid()
{
    return MemoryHerdGrid({QStringLiteral("Lebensnr"), QStringLiteral("TierName"), QStringLiteral("StallPlatz"), QStringLiteral("ID")},
                          {{QStringLiteral("DE 01 000 00001"), QStringLiteral("Anna"), QStringLiteral("A1"), 1},
                           {QStringLiteral("DE 01 000 00002"), QStringLiteral("Berta"), QVariant(), 2},
                           {QStringLiteral("DE 01 000 00004"), QStringLiteral("Max"), QStringLiteral("B2"), 4}});
}

TEST(AktuellesTier, BeschriftungUndSchritteMitUmlauf)
{
    MemoryHerdGrid g = herdgrid();
    // Rows count from 1 here: row 1 is Anna and row 3, the last, is Max.
    g.setCurrentRow(1);
    EXPECT_EQ(aktuellesTierBeschriftung(g), QStringLiteral("DE 01 000 00001, Anna, A1"));
    EXPECT_EQ(aktuellesTierId(g), std::optional<qint64>(1));
    // Step 0 moves back one row and step 1 forward; both wrap round the ends.
    EXPECT_EQ(tierWechseln(g, 0), QStringLiteral("DE 01 000 00004, Max, B2"));   // from the first row to the last
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(tierWechseln(g, 1), QStringLiteral("DE 01 000 00001, Anna, A1"));  // from the last row to the first
    // A null StallPlatz leaves the label ending in a comma and a space.
    EXPECT_EQ(tierWechseln(g, 1), QStringLiteral("DE 01 000 00002, Berta, "));
    // With rows present, option 5, the current animal, is kept.
    EXPECT_EQ(tierauswahlBeimAktivieren(5, g), 5);
}

TEST(AktuellesTier, LeeresHerdenrasterWaehltDieErsteOption)
{
    MemoryHerdGrid leer;
    // With no rows the label is the plain button text and there is no ID.
    EXPECT_EQ(aktuellesTierBeschriftung(leer), QStringLiteral("Aktuelles Tier"));
    EXPECT_FALSE(aktuellesTierId(leer).has_value());
    // On an empty grid option 5 falls back to 0, as do -1 and 6 unless 6 is also the third
    // argument; 3 is kept.
    EXPECT_EQ(tierauswahlBeimAktivieren(5, leer), 0);
    EXPECT_EQ(tierauswahlBeimAktivieren(3, leer), 3);
    EXPECT_EQ(tierauswahlBeimAktivieren(6, leer), 0);
    EXPECT_EQ(tierauswahlBeimAktivieren(6, leer, 6), 6);
    EXPECT_EQ(tierauswahlBeimAktivieren(-1, leer), 0);
    // Stepping on an empty grid leaves currentRow at 0.
    tierWechseln(leer, 1);   // nothing to step
    EXPECT_EQ(leer.currentRow(), 0);
}

QByteArray lesen(const QString &pfad)
{
    // Gives the whole file, or empty bytes if it cannot be opened, so a missing file compares as
    // empty.
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The compact table writes exactly what the result list writes, rows of any width included.
TEST(Berichtstabelle, SchreibtDieErgebnisdateiWieDieErgebnisliste)
{
    test::TestContext h;
    Berichtstabelle t;
    // Rows of 2, 0, 4 and 1 cells; the widest one sets the column count.
    t.zeileHinzufuegen({QStringLiteral("Lebensnr"), QStringLiteral("DE 1")});
    t.leerzeileHinzufuegen();
    // Tabs, line breaks, a backslash, quotes and %*# must survive writing and reading back.
    t.zeileHinzufuegen({QStringLiteral("a\tb"), QStringLiteral("c\r\nd"), QStringLiteral("\\x"), QStringLiteral("Ü'\"%*#")});
    t.zeileHinzufuegen({QStringLiteral("eins")});
    // Builds one column per cell of the widest row once all rows are in, keyed x0 to x3.
    t.spaltenNachBreiteAnlegen();
    ASSERT_EQ(t.anzahlSpalten(), 4);
    EXPECT_EQ(t.spalten().at(3).schluessel, QStringLiteral("x3"));
    EXPECT_EQ(t.zeile(2).at(0), QStringLiteral("a\tb"));   // a TAB stays inside its cell

    const QString eigen = QDir(h.dir.path()).filePath(QStringLiteral("eigen.txt"));
    const QString liste = QDir(h.dir.path()).filePath(QStringLiteral("liste.txt"));
    ASSERT_TRUE(t.speichern(eigen));
    ASSERT_TRUE(output::ergebnislisteSpeichern(t.alsErgebnisliste(), liste));
    // Both paths must write the same bytes.
    EXPECT_EQ(lesen(eigen), lesen(liste));
    const output::ErgebnislisteGeladen zurueck = output::ergebnislisteLaden(eigen);
    ASSERT_TRUE(zurueck.gelesen);
    // Reading the file back gives the same list, so the special characters round trip.
    EXPECT_EQ(zurueck.liste, t.alsErgebnisliste());
}

TEST(Berichtstabelle, OhneZeilenBleibtEineFruehereDateiUnberuehrt)
{
    test::TestContext h;
    // An older result file is planted to show that a run with no rows leaves it unchanged.
    const QString pfad = output::ergebnisdateiPfad(h.dir.path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alt");
    f.close();
    // An empty table becomes a message, not a list; ergebnisSpeichern writes nothing for it and
    // returns false.
    Berichtsausgang leer = listeOderLeer(Berichtstabelle());
    EXPECT_EQ(leer.art, Berichtsausgang::Art::Meldung);
    EXPECT_EQ(leer.meldung, kKeineDaten);
    EXPECT_FALSE(ergebnisSpeichern(leer, h.dir.path()));
    EXPECT_EQ(lesen(pfad), QByteArray("alt"));
}

TEST(Berichtstabelle, SchreibfehlerWirdGemeldet)
{
    test::TestContext h;
    Berichtstabelle t;
    t.zeileHinzufuegen({QStringLiteral("x")});
    QString fehler;
    // The folder fehlt does not exist, so opening the file fails.
    EXPECT_FALSE(t.speichern(QDir(h.dir.path()).filePath(QStringLiteral("fehlt/gridli.txt")), &fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Ergebnisliste konnte nicht gespeichert werden.")));
}

// Rows of varied width and text, as a long report adds them: field lines, empty rows, sections.
void zeilenAnfuegen(Berichtstabelle &t, int anzahl)
{
    // Source for copied rows: zeileKopieren takes its row 1, three cells.
    Berichtstabelle kopf;
    kopf.zeileHinzufuegen({QStringLiteral("Besamungen")});
    kopf.zeileHinzufuegen({QStringLiteral("Datum"), QStringLiteral("LNrBulle"), QStringLiteral("Kosten")});
    for (int i = 0; i < anzahl; ++i) {
        // Five row kinds in turn, so any block of rows mixes widths from 0 to 4; i % 7 gives rows
        // of 0 to 6 letters, the empty one included.
        switch (i % 5) {
        case 0: t.zeileHinzufuegen({QStringLiteral("Lebensnr"), QStringLiteral("DE 01 %1").arg(i, 9, 10, QLatin1Char('0'))}); break;
        case 1: t.leerzeileHinzufuegen(); break;
        case 2: t.zeileKopieren(kopf, 1); break;
        case 3:
            // Four cells, with a TAB and quotes inside one and an empty third cell; this is the
            // widest kind.
            t.zeileHinzufuegen({QStringLiteral("%1.01.2009").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                QStringLiteral("Ü\t\"%1\tx").arg(i), QString(), QStringLiteral("15,50 €")});
            break;
        default: t.zeileHinzufuegen({QString(i % 7, QLatin1Char('a'))}); break;
        }
    }
}

// Rows beyond the limit go to a temporary file in the temp folder and come back unchanged: cell
// by cell, as a result list, as the result file and as the source of copied rows. Nothing is
// left in the temp folder when the table goes.
TEST(Berichtstabelle, AusgelagerteZeilenKommenUnveraendertZurueck)
{
    test::TestContext h;
    QTemporaryDir temp;
    // TMPDIR points the spill files at a folder of this test, so the check at the end sees only
    // its files; the old value is put back after.
    const QByteArray altesTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QStringList filter{QStringLiteral("kerfa-liste-*")};
    {
        // A limit of 1 << 30 keeps every row in memory; 2048 forces spilling.
        Berichtstabelle imSpeicher(std::size_t(1) << 30);
        Berichtstabelle ausgelagert(2048);
        zeilenAnfuegen(imSpeicher, 3000);
        zeilenAnfuegen(ausgelagert, 3000);
        imSpeicher.spaltenNachBreiteAnlegen();
        ausgelagert.spaltenNachBreiteAnlegen();
        EXPECT_EQ(imSpeicher.ausgelagerteZeilen(), 0);
        // More than 2000 of the 3000 rows must be in the file while memory use stays below 8192.
        EXPECT_GT(ausgelagert.ausgelagerteZeilen(), 2000);
        EXPECT_LT(ausgelagert.speicherbedarf(), std::size_t(8192));

        ASSERT_EQ(ausgelagert.anzahlZeilen(), 3000);
        EXPECT_EQ(ausgelagert.maximaleBreite(), 4);
        // Rows are compared in order first; the loop after reads cells out of order, and column 4
        // lies past the widest row, where both tables must agree too.
        EXPECT_EQ(test::zeilen(ausgelagert), test::zeilen(imSpeicher));
        // Cells asked for out of order, across the blocks.
        for (int z : {2999, 3, 1500, 0, 2998, 8})
            for (int s = 0; s < 5; ++s)
                EXPECT_EQ(ausgelagert.zellText(z, s), imSpeicher.zellText(z, s)) << z << " " << s;
        EXPECT_EQ(ausgelagert.alsErgebnisliste(), imSpeicher.alsErgebnisliste());

        const QString a = QDir(h.dir.path()).filePath(QStringLiteral("a.txt"));
        const QString b = QDir(h.dir.path()).filePath(QStringLiteral("b.txt"));
        ASSERT_TRUE(imSpeicher.speichern(a));
        ASSERT_TRUE(ausgelagert.speichern(b));
        // Writing from spilled rows gives the same bytes as writing from memory.
        EXPECT_EQ(lesen(b), lesen(a));

        // Copies of spilled rows, and a copy of the table, read the same rows.
        Berichtstabelle kopie(2048);
        // Copies row by row into another table with its own 2048 limit.
        for (int z = 0; z < ausgelagert.anzahlZeilen(); ++z)
            kopie.zeileKopieren(ausgelagert, z);
        EXPECT_EQ(test::zeilen(kopie), test::zeilen(imSpeicher));
        // A copy of the whole table must still read the spilled rows.
        const Berichtstabelle zweite = ausgelagert;
        EXPECT_EQ(test::zeilen(zweite), test::zeilen(imSpeicher));
    }
    // The tables are gone at the inner closing brace, so their spill files must be removed by
    // then.
    EXPECT_TRUE(QDir(temp.path()).entryList(filter, QDir::Files).isEmpty());
    // isNull tells an unset TMPDIR from an empty one, so the old state is put back exactly.
    if (altesTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", altesTemp);
}

// The result list window on the result file of a spilled table shows the table's rows, and
// sorts them as it sorts the held list.
TEST(Berichtstabelle, ListenfensterZeigtAusgelagerteZeilenUnveraendert)
{
    test::TestContext h;
    Berichtstabelle t(2048);
    zeilenAnfuegen(t, 3000);
    t.spaltenNachBreiteAnlegen();
    ASSERT_GT(t.ausgelagerteZeilen(), 0);
    const QString pfad = output::ergebnisdateiPfad(h.dir.path());
    ASSERT_TRUE(t.speichern(pfad));

    output::ErgebnislisteModel datei;
    output::ErgebnislisteModel gehalten;
    // Fatal testers stop the test on any breach of the item model rules during the steps below.
    QAbstractItemModelTester t1(&datei, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester t2(&gehalten, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // One model reads the result file written from spilled rows; the other holds the list
    // directly.
    const output::Ergebnisdatei::Geoeffnet g = datei.dateiOeffnen(pfad);
    ASSERT_TRUE(g.gelesen);
    EXPECT_TRUE(g.meldung.isEmpty()) << qPrintable(g.meldung);
    gehalten.setListe(t.alsErgebnisliste());
    // 4 columns: the widest row kind of zeilenAnfuegen.
    ASSERT_EQ(datei.rowCount(), 3000);
    ASSERT_EQ(datei.columnCount(), 4);
    for (int z : {0, 1, 2, 3, 4, 1499, 2999})
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(datei.data(datei.index(z, s)).toString(), t.zellText(z, s)) << z << " " << s;
    EXPECT_EQ(datei.liste(), t.alsErgebnisliste());
    for (int s = 0; s < 4; ++s) {
        // Descending sorts on each column must order the file-backed and the held model alike.
        datei.sort(s, Qt::DescendingOrder);
        gehalten.sort(s, Qt::DescendingOrder);
        EXPECT_EQ(datei.liste(), gehalten.liste()) << s;
    }
}

// A full disk while spilling: the rows the file could not take stay in memory; nothing is lost
// and the run does not fail.
TEST(Berichtstabelle, VolleFestplatteBehaeltDieZeilenImSpeicher)
{
    // Runs the lambda under a 64 KiB file size limit; the result, a verdict and a message come
    // back in lauf.
    const auto lauf = test::mitDateigroessengrenze(64 * 1024, [](QString *meldung) {
        Berichtstabelle imSpeicher(std::size_t(1) << 30);
        // 4096 spills early, and 20000 rows outgrow a 64 KiB file, so some rows must stay in
        // memory.
        Berichtstabelle ausgelagert(4096);
        zeilenAnfuegen(imSpeicher, 20000);
        zeilenAnfuegen(ausgelagert, 20000);
        // Some rows, but not all, must have spilled: 0 would mean no spilling, 20000 that the file
        // kept every row.
        if (ausgelagert.ausgelagerteZeilen() == 0 || ausgelagert.ausgelagerteZeilen() >= 20000) {
            *meldung = QStringLiteral("ausgelagert: %1").arg(ausgelagert.ausgelagerteZeilen());
            return false;
        }
        if (test::zeilen(ausgelagert) != test::zeilen(imSpeicher)) {
            *meldung = QStringLiteral("Zeilen verschieden");
            return false;
        }
        return ausgelagert.alsErgebnisliste() == imSpeicher.alsErgebnisliste();
    });
    // beendet must be true, so reaching the file limit did not end the run.
    ASSERT_TRUE(lauf.beendet);
    EXPECT_TRUE(lauf.ok) << lauf.meldung.toStdString();
}

// A failing query ends the run with a message naming what failed; nothing is listed.
TEST(Datenbankfehler, BeendenDenLaufMitKlarerMeldung)
{
    test::Berichtsherde h;
    // Dropping MLPDaten makes the booking count query fail.
    h.db().execScript(QStringLiteral("DROP TABLE MLPDaten"));
    AnzahlOptionen o;
    const Berichtsausgang a = anzahlbuchungen(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Fehler);
    EXPECT_TRUE(a.meldung.startsWith(QStringLiteral("Die Liste konnte nicht erstellt werden: Das Zählen der Buchungen in MLPDaten ist fehlgeschlagen.")))
        << qPrintable(a.meldung);
    // No rows from before the failure are kept.
    EXPECT_EQ(a.tabelle.anzahlZeilen(), 0);
    // A failed run writes no result file at all.
    EXPECT_FALSE(ergebnisSpeichern(a, h.dir.path()));
    EXPECT_FALSE(QFile::exists(output::ergebnisdateiPfad(h.dir.path())));
}

} // namespace
