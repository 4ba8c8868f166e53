#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kerfa::mainwindow {

// When a command of the main window may run.
enum class Befehlsgruppe {
    Immer,          // always (as far as its window is built)
    AktuellesTier,  // only with a current animal in the herd grid
    Herde,          // only when the herd grid shows at least one animal
};

// One command of the main window, as the menu, the toolbar, the popup menu and the command
// states (befehlefreischalten) know it. Adding a window to the program is one row here (and its
// registration in its subsystem's window library): the main window builds its menus from this
// table, and a row without an action of its own opens its window modally.
struct Befehl
{
    QString steuerelement;   // control name: object name of the menu entry, e.g. "Z_Tierrassen"
    QString beschriftung;    // caption of the menu entry
    QString fenster;         // window it opens by registry name; empty for an action of the main window
    Befehlsgruppe gruppe = Befehlsgruppe::Immer;
    QString symbolleiste;    // key of the toolbar button that runs it; empty when there is none
    QString menue;           // object name of the menu the entry sits in (see menueliste())
    QString strichDavor;     // object name of the separator just above the entry; empty when none
    // The toolbar button (rows with a toolbar key only): its tooltip, which is also its
    // accessible name, the sign drawn on it, and its place from left to right. The hundreds of
    // the place are the button's group; a separator stands between two groups.
    QString tastentext = {};
    QString tastenzeichen = {};
    int tastenplatz = 0;
};

// A menu of the main window. A menu whose name is also a control name of the table (the
// submenu "Bewegungsdaten") is that command's entry; any other submenu sits in its parent where
// its first entry comes in table order.
struct Menue
{
    QString beschriftung;    // caption
    QString oberes;          // object name of the menu it sits in; empty for the menu bar
    QString name;            // object name (of the submenu's entry in its parent for a submenu)
};

// Every menu, menu bar ones in their order from left to right.
const std::vector<Menue> &menueliste();
// Every command, in menu order.
const std::vector<Befehl> &befehlstabelle();
// The command of a control name or of a toolbar key; nullptr when there is none.
const Befehl *befehl(const QString &steuerelement);
const Befehl *befehlZurTaste(const QString &symbolleiste);
// The commands with a toolbar button, from left to right.
std::vector<const Befehl *> symbolleiste();
// The control names and the toolbar keys of a group, in table order.
QStringList steuerelemente(Befehlsgruppe gruppe);
QStringList tasten(Befehlsgruppe gruppe);

} // namespace kerfa::mainwindow
