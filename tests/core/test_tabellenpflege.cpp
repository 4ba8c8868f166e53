// The shared table-editor steps without a window: the error boundary, the width conversion,
// the record-set model and the findings box.
#include "protokollfaenger.h"
#include "testcontext.h"

#include "core/fehlergrenze.h"
#include "core/recordsetmodell.h"
#include "core/spaltenbreiten.h"
#include "core/tabellenpflege.h"
#include "reports/berichtsteile.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace kerfa;

// schreibaktion returns true and shows nothing on success. On DbError it shows "<was> konnte nicht
// gespeichert werden.", a blank line and the error's message. On any other exception it shows the
// fixed sentence under the default subject "Die Eingabe".
TEST(Fehlergrenze, ShowsTheLayersReasonAndKeepsTheProgramRunning)
{
    test::TestContext t;
    EXPECT_TRUE(schreibaktion(t.ui, [] {}));
    EXPECT_TRUE(t.ui.shown.isEmpty());

    // The code 13 given to DbError never appears in the shown text; only the message does.
    EXPECT_FALSE(schreibaktion(t.ui, [] { throw db::DbError(QStringLiteral("Die Festplatte ist voll."), 13); },
                               QStringLiteral("Der Bulle")));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Der Bulle konnte nicht gespeichert werden.\n\nDie Festplatte ist voll."));

    // The runtime_error's own text is not shown.
    EXPECT_FALSE(schreibaktion(t.ui, [] { throw std::runtime_error("bad_alloc somewhere"); }));
    EXPECT_EQ(t.ui.lastText(),
              QStringLiteral("Die Eingabe konnte nicht gespeichert werden.\n\nEin unerwarteter Fehler ist aufgetreten."));

    // schreibaktionMitErgebnis hands back the lambda's value in an optional when nothing throws.
    const auto ergebnis = schreibaktionMitErgebnis(t.ui, [] { return 42; });
    ASSERT_TRUE(ergebnis.has_value());
    EXPECT_EQ(*ergebnis, 42);
}

// leseaktion mirrors schreibaktion, using "gelesen" and the default subject "Die Daten". Here the
// DbError comes from a real query on a column that does not exist.
TEST(Fehlergrenze, ReadsShowTheLayersReasonAndKeepTheProgramRunning)
{
    test::TestContext t;
    EXPECT_TRUE(leseaktion(t.ui, [] {}));
    EXPECT_TRUE(t.ui.shown.isEmpty());

    EXPECT_FALSE(leseaktion(t.ui, [&] { t.db().query(QStringLiteral("SELECT Gibtsnicht FROM Tierdaten WHERE ID = ?"), {1}); },
                            QStringLiteral("Die Tiere")));
    EXPECT_TRUE(t.ui.lastText().startsWith(QStringLiteral("Die Tiere konnten nicht gelesen werden.\n\n")))
        << t.ui.lastText().toStdString();
    // The driver's wording is not fixed, so the test only checks that some text follows the
    // heading.
    EXPECT_GT(t.ui.lastText().size(), QStringLiteral("Die Tiere konnten nicht gelesen werden.\n\n").size());

    EXPECT_FALSE(leseaktion(t.ui, [] { throw std::runtime_error("bad_alloc somewhere"); }));
    EXPECT_EQ(t.ui.lastText(),
              QStringLiteral("Die Daten konnten nicht gelesen werden.\n\nEin unerwarteter Fehler ist aufgetreten."));
    // A thrown int, which is not derived from std::exception, is caught and shown the same way.
    EXPECT_FALSE(leseaktion(t.ui, [] { throw 7; }));
    EXPECT_EQ(t.ui.lastText(),
              QStringLiteral("Die Daten konnten nicht gelesen werden.\n\nEin unerwarteter Fehler ist aufgetreten."));

    const auto ergebnis = leseaktionMitErgebnis(t.ui, [] { return QStringLiteral("Anna"); });
    ASSERT_TRUE(ergebnis.has_value());
    EXPECT_EQ(*ergebnis, QStringLiteral("Anna"));
    // A failing leseaktionMitErgebnis shows the message and returns an empty optional.
    EXPECT_FALSE(leseaktionMitErgebnis(t.ui, []() -> int { throw db::DbError(QStringLiteral("weg")); }).has_value());
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die Daten konnten nicht gelesen werden.\n\nweg"));
}

namespace {

using test::Protokollfaenger;

// A report's run as every report ends it: a database error becomes the run's output
// (reports::fehlerAusgang), which the report's window shows.
bool berichtslauf(Ui &ui, const std::function<void()> &aktion, const QString &was)
{
    try {
        aktion();
        return true;
    } catch (const db::DbError &e) {
        // Only DbError is caught; any other exception leaves berichtslauf, unlike the two
        // boundaries.
        ui.message(reports::fehlerAusgang(was, e).meldung, Ui::Icon::Critical);
        return false;
    }
}

} // namespace

// Each boundary must show only the German reason. The log must get the failed statement and the
// column name, but never the bound value.
TEST(Fehlergrenze, BothBoundariesLogTheFailedStatementAndShowOnlyTheGermanReason)
{
    test::TestContext t;
    const QString sql = QStringLiteral("SELECT Gibtsnicht FROM Tierdaten WHERE Ohrmarke = ?");
    const QString geheim = QStringLiteral("DE 09 876 54321");
    QString grund;
    // Reads the reason of the failing query once, directly, so each expected message can be built
    // from it.
    try {
        t.db().query(sql, {geheim});
    } catch (const db::DbError &e) {
        grund = e.message();
    }
    ASSERT_FALSE(grund.isEmpty());

    struct Fall
    {
        // This signature is shared with berichtslauf, so schreibaktion, leseaktion and the local
        // helper fit in one table.
        bool (*grenze)(Ui &, const std::function<void()> &, const QString &);
        QString meldung;
    };
    const std::vector<Fall> faelle{
        {schreibaktion, QStringLiteral("Der Bulle konnte nicht gespeichert werden.\n\n") + grund},
        {leseaktion, QStringLiteral("Der Bulle konnten nicht gelesen werden.\n\n") + grund},
        {berichtslauf, QStringLiteral("Die Liste konnte nicht erstellt werden: Der Bulle ist fehlgeschlagen.\n\n") + grund},
    };
    for (const Fall &f : faelle) {
        // A new catcher for each case, so zeilen() holds only the lines this boundary logged.
        Protokollfaenger faenger;
        EXPECT_FALSE(f.grenze(t.ui, [&] { t.db().query(sql, {geheim}); }, QStringLiteral("Der Bulle")));
        EXPECT_EQ(t.ui.lastText(), f.meldung);
        EXPECT_FALSE(t.ui.lastText().contains(sql));
        const QString zeilen = Protokollfaenger::zeilen().join(u'\n');
        EXPECT_TRUE(zeilen.contains(sql)) << zeilen.toStdString();
        EXPECT_TRUE(zeilen.contains(QStringLiteral("Gibtsnicht"))) << zeilen.toStdString();
        // geheim is a bound parameter and must not reach the log.
        EXPECT_FALSE(zeilen.contains(geheim)) << zeilen.toStdString();
    }

    // Any other exception: the fixed German text at both boundaries, and a line in the log.
    const std::vector<Fall> andere{
        {schreibaktion, QStringLiteral("Die Eingabe konnte nicht gespeichert werden.\n\nEin unerwarteter Fehler ist aufgetreten.")},
        {leseaktion, QStringLiteral("Die Daten konnten nicht gelesen werden.\n\nEin unerwarteter Fehler ist aufgetreten.")},
    };
    for (const Fall &f : andere) {
        for (const std::function<void()> &wurf : std::vector<std::function<void()>>{
                 [] { throw std::runtime_error("kaputt"); }, [] { throw 7; }}) {
            Protokollfaenger faenger;
            // Passes each boundary its own default subject, so the expected texts in andere hold.
            const QString was = f.grenze == schreibaktion ? QStringLiteral("Die Eingabe") : QStringLiteral("Die Daten");
            EXPECT_FALSE(f.grenze(t.ui, wurf, was));
            EXPECT_EQ(t.ui.lastText(), f.meldung);
            // Even a thrown int must leave a line in the log.
            EXPECT_FALSE(Protokollfaenger::zeilen().isEmpty());
        }
    }
}

// The reason a catch shows: a database error's German reason; for any other exception the fixed
// sentence, its own text in the log only, under the name of what failed.
TEST(Fehlergrenze, TheReasonOfACaughtExceptionIsTheLayersOrTheFixedSentence)
{
    {
        Protokollfaenger faenger;
        // fehlergrund returns only the first argument. The third and fourth arguments, the driver
        // text and the statement, go only to the log.
        EXPECT_EQ(fehlergrund(db::DbError(QStringLiteral("Die Festplatte ist voll."), 13, QStringLiteral("disk full"),
                                          QStringLiteral("INSERT INTO Rindern"))),
                  QStringLiteral("Die Festplatte ist voll."));
        const QString zeilen = Protokollfaenger::zeilen().join(u'\n');
        EXPECT_TRUE(zeilen.contains(QStringLiteral("disk full"))) << zeilen.toStdString();
        EXPECT_TRUE(zeilen.contains(QStringLiteral("INSERT INTO Rindern"))) << zeilen.toStdString();
    }
    {
        Protokollfaenger faenger;
        EXPECT_EQ(fehlergrund(std::runtime_error("x"), QStringLiteral("Der Import")), unerwarteterFehlertext());
        ASSERT_EQ(Protokollfaenger::zeilen().size(), 1);
        // The log line for a non-database exception is "kerfa: ", then the subject, then " failed:
        // ", then what().
        EXPECT_EQ(Protokollfaenger::zeilen().at(0), QStringLiteral("kerfa: Der Import failed: x"));
    }
}

TEST(Fehlergrenze, AFailedWriteOfTheRealDatabaseLeavesItUnchanged)
{
    test::TestContext t;
    const int vorher = t.db().scalar(QStringLiteral("SELECT count(*) FROM Tierrassen")).toInt();
    // query_only makes SQLite refuse every write on this connection, so the insert fails inside
    // the database layer.
    t.db().query(QStringLiteral("PRAGMA query_only = 1"));
    EXPECT_FALSE(schreibaktion(t.ui, [&] {
        t.db().insert(QStringLiteral("Tierrassen"), {{QStringLiteral("Tierrasse"), QStringLiteral("Neu 98")}});
    }));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die Eingabe konnte nicht gespeichert werden.\n\n"
                                              "Die Datenbank ist schreibgeschützt. Die Daten konnten nicht gespeichert werden."));
    // Switched back before the count; the unchanged count shows that the refused insert left no
    // row.
    t.db().query(QStringLiteral("PRAGMA query_only = 0"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Tierrassen")).toInt(), vorher);
}

// 1500 twips at the standard character width give 100 pixels, i.e. 15 twips per pixel.
// twipsInPixel(25) rounds 25 / 15 = 1.67 up to 2.
TEST(Spaltenbreiten, DefaultsScaleWithTheFontSavedWidthsStay)
{
    // At the earlier versions' 8-point font a default keeps its pixels; a font twice as wide
    // doubles it; a narrower font never makes it narrower.
    EXPECT_EQ(standardbreiteInPixel(1500, Spaltenbreiten::Standardzeichenbreite), 100);
    EXPECT_EQ(standardbreiteInPixel(1500, 2 * Spaltenbreiten::Standardzeichenbreite), 200);
    EXPECT_EQ(standardbreiteInPixel(1500, 3.0), 100);
    EXPECT_EQ(twipsInPixel(25), 2);

    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("breiten.ini"));
    {
        // b goes out of scope before wieder opens the same file. A key never set reads 0, and a
        // 1-pixel width comes back raised to the MindestTwips minimum.
        Spaltenbreiten b(QStringLiteral("raster"), datei);
        EXPECT_EQ(b.pixel(QStringLiteral("feld")), 0);
        b.setzePixel(QStringLiteral("feld"), 80);
        b.setzePixel(QStringLiteral("schmal"), 1);
    }
    const Spaltenbreiten wieder(QStringLiteral("raster"), datei);
    EXPECT_EQ(wieder.pixel(QStringLiteral("feld")), 80);
    EXPECT_EQ(wieder.pixel(QStringLiteral("schmal")), twipsInPixel(Spaltenbreiten::MindestTwips));
    // The file stores twips: 80 pixels times 15 gives 1200.
    EXPECT_EQ(spaltenbreitenspeicher(QStringLiteral("raster"), datei)->value(QStringLiteral("feld")).toInt(), 1200);
}

TEST(Spaltenbreiten, SectionsOfEarlierVersionsLoadInTheirUnitAndAreConvertedOnSave)
{
    struct Fall
    {
        Spaltenbreiten::AlteEinheit alt;
        int gespeichert;
        int pixel;
    };
    // The master tables wrote twips at 15 per pixel, the herd grid pixels, the event window twips
    // at 12 per pixel.
    const std::vector<Fall> faelle{
        {Spaltenbreiten::AlteEinheit::Twips, 1500, 100},
        {Spaltenbreiten::AlteEinheit::Twips, 10, 2},
        {Spaltenbreiten::AlteEinheit::Pixel, 140, 140},
        {Spaltenbreiten::AlteEinheit::Pixel, 1, 2},
        {Spaltenbreiten::AlteEinheit::Twips12, 1440, 120},
        {Spaltenbreiten::AlteEinheit::Twips12, 1500, 125},
        {Spaltenbreiten::AlteEinheit::Twips12, 25, 3},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.gespeichert);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("breiten.ini"));
        {
            const auto alt = spaltenbreitenspeicher(QStringLiteral("raster"), datei);
            // Writes raw numbers through the store in an earlier unit. "alt" is read before the
            // conversion, "anderes" only after it.
            alt->setValue(QStringLiteral("alt"), fall.gespeichert);
            alt->setValue(QStringLiteral("anderes"), fall.gespeichert);
        }
        {
            Spaltenbreiten b(QStringLiteral("raster"), datei, fall.alt);
            EXPECT_EQ(b.pixel(QStringLiteral("alt")), fall.pixel);
            // Saving one width converts the whole section to twips, which is why "anderes" and
            // "alt" keep their pixel widths below.
            b.setzePixel(QStringLiteral("neu"), 70);
            // The section is now in twips: the old key keeps its width.
            EXPECT_EQ(b.pixel(QStringLiteral("alt")), fall.pixel);
        }
        const auto store = spaltenbreitenspeicher(QStringLiteral("raster"), datei);
        EXPECT_EQ(store->value(QStringLiteral("neu")).toInt(), 70 * Spaltenbreiten::TwipsJePixel);
        EXPECT_EQ(twipsInPixel(store->value(QStringLiteral("anderes")).toInt()), fall.pixel);
        // Read in any earlier unit, a converted section stays as it is.
        for (auto einheit : {Spaltenbreiten::AlteEinheit::Pixel, Spaltenbreiten::AlteEinheit::Twips12}) {
            const Spaltenbreiten wieder(QStringLiteral("raster"), datei, einheit);
            EXPECT_EQ(wieder.pixel(QStringLiteral("anderes")), fall.pixel);
            EXPECT_EQ(wieder.pixel(QStringLiteral("neu")), 70);
        }
    }
}

// The tester is fatal, so any breach of Qt's item model rules during setRecordset or row changes
// aborts the test.
TEST(RecordsetModell, PassesTheModelTesterAndFindsRowsById)
{
    test::TestContext t;
    RecordsetModell m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setRecordset(t.db().query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen ORDER BY ID")));
    ASSERT_GT(m.rowCount(), 2);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tierrasse"));
    // id reads the ID column of a row, and zeileVon maps an ID back to its row. An ID no row has,
    // such as 0, gives -1.
    const qint64 id = m.id(1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(m.zeileVon(id), 1);
    EXPECT_EQ(m.zeileVon(0), -1);
    // neueZeile appends a row that has no ID yet, so id returns 0 for it.
    const int r = m.neueZeile();
    EXPECT_EQ(m.id(r), 0);
    m.entferneNeueZeile();
    // A recordset without rows leaves the model empty.
    m.setRecordset(t.db().query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen WHERE ID < 0")));
    EXPECT_EQ(m.rowCount(), 0);
}

// befundetext writes the intro, the separator twice, then each finding followed by the separator.
// The extra arguments of the second add do not change the text.
TEST(Tabellenpflege, FindingsBoxKeepsItsForm)
{
    Findings f;
    f.add(QStringLiteral("...der Name eingegeben werden muß."));
    f.add(QStringLiteral("...das Datum nicht korrekt ist."), 0, QStringLiteral("tdat"));
    EXPECT_EQ(befundetext(QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil..."), f, QStringLiteral("\n")),
              QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                             "...der Name eingegeben werden muß.\n...das Datum nicht korrekt ist.\n"));
}
