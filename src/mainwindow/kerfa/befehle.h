#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kerfa {

// When a command of the main window may run.
enum class Befehlsgruppe {
    Immer,          // always (as far as its window is built)
    AktuellesTier,  // only with a current animal in the herd grid
    Herde,          // only when the herd grid shows at least one animal
};

// One command of the main window, as the menu, the toolbar, the popup menu and the command
// states (befehlefreischalten) know it. Adding a window to the program is one row here (and its
// registration in its subsystem's window library).
struct Befehl
{
    QString steuerelement;   // control name: object name of the menu entry, e.g. "Z_Tierrassen"
    QString beschriftung;    // caption of the menu entry
    QString fenster;         // window it opens by registry name; empty for an action of the main window
    Befehlsgruppe gruppe = Befehlsgruppe::Immer;
    QString symbolleiste;    // key of the toolbar button that runs it; empty when there is none
};

// Every command, in menu order.
const std::vector<Befehl> &befehlstabelle();
// The command of a control name or of a toolbar key; nullptr when there is none.
const Befehl *befehl(const QString &steuerelement);
const Befehl *befehlZurTaste(const QString &symbolleiste);
// The control names and the toolbar keys of a group, in table order.
QStringList steuerelemente(Befehlsgruppe gruppe);
QStringList tasten(Befehlsgruppe gruppe);

} // namespace kerfa
