// Every window the main window's command table names is registered by the list of all windows,
// so no menu entry, toolbar button or popup entry stays disabled for want of a registration.
#include "app/allefenster.h"
#include "mainwindow/befehle.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

// The search and the selection belong to the main window itself, which registers them.
const QSet<QString> hauptfensterEigene = {QStringLiteral("KA_Suchen"), QStringLiteral("KA_Tiereselektieren")};

TEST(AlleFenster, JedesFensterDerBefehlstabelleIstRegistriert)
{
    const WindowRegistry fenster = alleFenster();
    int benannt = 0;
    for (const mainwindow::Befehl &b : mainwindow::befehlstabelle()) {
        if (b.fenster.isEmpty() || hauptfensterEigene.contains(b.fenster))
            continue;
        ++benannt;
        EXPECT_TRUE(fenster.has(b.fenster)) << b.steuerelement.toStdString() << " -> " << b.fenster.toStdString();
    }
    EXPECT_GT(benannt, 0);
    for (const QString &eigenes : hauptfensterEigene)
        EXPECT_FALSE(fenster.has(eigenes)) << eigenes.toStdString();
}

// The event window's calf takeover opens the animal editor of the register through the list with
// the calf as its argument: the list registers the editor for that.
TEST(AlleFenster, DieTiereingabeNimmtDasKalbDesEreignisfensters)
{
    const WindowRegistry fenster = alleFenster();
    EXPECT_TRUE(fenster.has(QStringLiteral("KD_Bewegungsdaten")));
    EXPECT_TRUE(fenster.takesArgument(QStringLiteral("KD_NeuesTier")));
}

} // namespace
