// The field-order dialog's logic: moves, the rewritten herd-grid query, and what stays unchanged.
#include "core/datenfeldfolge.h"
#include "core/settings.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using kerfa::DatenfeldfolgeLogik;
using kerfa::Settings;
using kerfa::Ui;
using kerfa::test::TestContext;

namespace {

// The fields of a query "select a, b from Tierdaten".
QStringList felderVon(const QString &abfrage)
{
    // "select " is seven characters long, so the comma list follows it up to " from Tierdaten".
    // For example, "select a, b from Tierdaten" gives ["a", "b"].
    QString mitte = abfrage.mid(7);
    mitte.chop(QStringLiteral(" from Tierdaten").size());
    return mitte.split(QStringLiteral(", "));
}

class Datenfeldfolge : public ::testing::Test
{
protected:
    Datenfeldfolge()
    {
        // The grid starts with the columns of the standard query, which the fresh settings also
        // hold, so each test begins with the stored layout on screen.
        tc.grid.setContent(felderVon(Settings::standardRasterabfrage()), {});
    }
    TestContext tc;
    // It is declared after tc, so it is built from a context that already exists.
    DatenfeldfolgeLogik logik{tc.ctx};
};

} // namespace

TEST_F(Datenfeldfolge, ListShowsTheGridColumns)
{
    logik.oeffnen();
    // The standard query names 44 fields. The value -1 means that no field is selected yet.
    ASSERT_EQ(logik.li.size(), 44);
    EXPECT_EQ(logik.li.first(), QStringLiteral("Lebensnr"));
    EXPECT_EQ(logik.li.last(), QStringLiteral("ID"));
    EXPECT_EQ(logik.auswahl, -1);
}

TEST_F(Datenfeldfolge, OpenAndCloseWithoutMoveChangesNothing)
{
    logik.oeffnen();
    EXPECT_TRUE(logik.beenden());
    EXPECT_EQ(tc.settings.rasterabfrage(), Settings::standardRasterabfrage());
    // ListeNeuLesen counts requests to reload the herd list, so 0 means the grid was not
    // refreshed.
    EXPECT_EQ(tc.ctx.ListeNeuLesen, 0);
    EXPECT_TRUE(tc.ui.shown.isEmpty());
}

TEST_F(Datenfeldfolge, SavedScreenWithoutMoveLeavesTheStoredQuery)
{
    // The grid shows a saved screen with other columns; without a move nothing is written.
    tc.grid.setContent({QStringLiteral("Lebensnr"), QStringLiteral("Tiername")}, {});
    logik.oeffnen();
    EXPECT_TRUE(logik.beenden());
    EXPECT_EQ(tc.settings.rasterabfrage(), Settings::standardRasterabfrage());
    EXPECT_EQ(tc.ctx.ListeNeuLesen, 0);
}

TEST_F(Datenfeldfolge, MovingTheFirstFieldDown)
{
    logik.oeffnen();
    logik.auswahl = 0;
    // Direction 1 moves the selected field one place down and the selection follows it. Direction
    // 0 moves it up.
    logik.aufwaerts(1);
    EXPECT_EQ(logik.auswahl, 1);
    EXPECT_TRUE(logik.beenden());
    const QString neu = tc.settings.rasterabfrage();
    // Only Lebensnr and Tiername change places. The other 42 fields keep their order.
    EXPECT_TRUE(neu.startsWith(QStringLiteral("select Tiername, Lebensnr, StallPlatz, "))) << neu.toStdString();
    EXPECT_TRUE(neu.endsWith(QStringLiteral(", Leistungsgruppe, ID from Tierdaten")));
    EXPECT_EQ(felderVon(neu).size(), 44);
    EXPECT_EQ(tc.ctx.ListeNeuLesen, 1);
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Bitte passen Sie im Hauptmodul ggf. noch die Spaltenbreite an. Sie "
                                               "können die Spaltenbreite ändern, indem Sie die Spaltenbreite bei "
                                               "gedrückter Maustaste im Listenkopf verschieben!"));
    // The stored query survives the next start.
    Settings s;
    // normalise leaves the rewritten query as it is, so the new order holds after a restart.
    s.setRasterabfrage(neu);
    s.normalise();
    EXPECT_EQ(s.rasterabfrage(), neu);
}

TEST_F(Datenfeldfolge, MovingBackAndForthGivesTheOldTextWithoutMessage)
{
    logik.oeffnen();
    logik.auswahl = 3;
    logik.aufwaerts(0);
    // Moving up and then down restores the old order. beenden then finds the stored text
    // unchanged, so it writes nothing, reloads nothing and shows no message.
    logik.aufwaerts(1);
    EXPECT_EQ(logik.auswahl, 3);
    EXPECT_TRUE(logik.beenden());
    EXPECT_EQ(tc.settings.rasterabfrage(), Settings::standardRasterabfrage());
    EXPECT_EQ(tc.ctx.ListeNeuLesen, 0);
    EXPECT_TRUE(tc.ui.shown.isEmpty());
}

TEST_F(Datenfeldfolge, EndsDoNothingAndNoSelectionGivesTheHint)
{
    logik.oeffnen();
    const QStringList vorher = logik.li;
    logik.auswahl = 0;
    // The first field cannot move up and the last cannot move down, so both calls do nothing and
    // show nothing.
    logik.aufwaerts(0);
    logik.auswahl = int(logik.li.size()) - 1;
    logik.aufwaerts(1);
    EXPECT_EQ(logik.li, vorher);
    EXPECT_TRUE(tc.ui.shown.isEmpty());
    logik.auswahl = -1;
    // With no selection, each call shows the hint, so two messages are expected.
    logik.aufwaerts(0);
    logik.aufwaerts(1);
    ASSERT_EQ(tc.ui.shown.size(), 2);
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst das zu verschiebende Datenfeld!"));
    EXPECT_EQ(logik.li, vorher);
}

TEST_F(Datenfeldfolge, RequiredFieldsAreKept)
{
    // A saved screen without the two fields the stored query must name.
    tc.grid.setContent({QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("n_traechtigkeit")}, {});
    logik.oeffnen();
    logik.auswahl = 1;
    // The lowercase n_traechtigkeit is written as N_Traechtigkeit. Betriebsnummer, which the grid
    // lacks, is appended as the last field.
    logik.aufwaerts(0);
    logik.beenden();
    EXPECT_EQ(tc.settings.rasterabfrage(),
              QStringLiteral("select Tiername, Lebensnr, N_Traechtigkeit, Betriebsnummer from Tierdaten"));
    Settings s;
    s.setRasterabfrage(tc.settings.rasterabfrage());
    s.normalise();
    EXPECT_EQ(s.rasterabfrage(), tc.settings.rasterabfrage());
}

TEST_F(Datenfeldfolge, EmptyFieldListIsRefused)
{
    // With no columns, beenden still returns true, but it keeps the stored query and shows the
    // reason.
    tc.grid.setContent({}, {});
    logik.oeffnen();
    EXPECT_TRUE(logik.beenden());
    EXPECT_EQ(tc.settings.rasterabfrage(), Settings::standardRasterabfrage());
    EXPECT_EQ(tc.ctx.ListeNeuLesen, 0);
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Die Herdenliste zeigt keine Datenfelder. Die Reihenfolge der "
                                               "Datenfelder bleibt unverändert."));
}

TEST_F(Datenfeldfolge, CancelAsksAndKeepsTheQuery)
{
    logik.oeffnen();
    logik.auswahl = 0;
    logik.aufwaerts(1);
    // The answers are used in order. The first question gets No, so abbrechen returns false and
    // the move stays in the list. The second gets Yes, and the dialog closes without storing the
    // moved order.
    tc.ui.answers = {Ui::Answer::No, Ui::Answer::Yes};
    EXPECT_FALSE(logik.abbrechen());
    EXPECT_EQ(logik.li.at(0), QStringLiteral("Tiername"));
    EXPECT_TRUE(logik.abbrechen());
    EXPECT_EQ(tc.settings.rasterabfrage(), Settings::standardRasterabfrage());
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Hinweis!\n\nWenn Sie dieses Modul mit [Abbrechen] schließen, werden "
                                               "alle ggf. vorgenommenen Änderungen nicht übernommen.\n\nSoll das Modul "
                                               "wirklich geschlossen werden?"));
}

TEST_F(Datenfeldfolge, HelpSetsTheKey)
{
    // hilfe stores the module's help key in the shared context.
    logik.hilfe();
    EXPECT_EQ(tc.ctx.Hilfeschluessel, QStringLiteral("KO_Datenfeldfolge"));
}
