#pragma once

// What the tests of every window share: the fixture every registered window opens on, opening a
// window by its name as the main window does, and the check that a shown window lies inside its
// screen with its buttons.

#include "output/ergebnisliste.h"
#include "testcontext.h"

#include "core/appcontext.h"
#include "core/widgets/windowregistry.h"

#include <QMargins>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kerfa::a11y {

// Files of an import folder, in the order a file list sorts them.
extern const QStringList kImportdateien;

// A folder "Import" of the test's data folder holding those files.
QString importordner(test::TestContext &t);

// A result list of two rows: a date, an amount and a name.
output::Ergebnisliste zweiZeilen();

// The fixture every registered window opens on: a herd of one cow, the current animal, with a
// test day, a calving and an insemination; a farm appointment, a work-plan rule and a herd group;
// the "Aktuelles Tier" pieces with their step buttons and the milk quota's animal choice; a list
// file for the text window, a saved result list, an import folder and a notice folder; the help
// file placed as at start-up.
void fensterFixture(test::TestContext &t);

// The entry mode the main window sets before it opens a window (the animal editor for a new
// animal, the event window for its first kind); empty for every other window.
QString eingabemodus(const QString &fenster);

// The window opening a name shows: the window of that name; the feed tables show their text in
// the text window.
QString gezeigtesFenster(const QString &name);

// What opening a window by its name showed: the names of the windows checked, in order, and one
// line per fault.
struct PerNamen
{
    QStringList fenster;
    QStringList luecken;
};

// The checks of one shown window, given its name: one line per fault.
using Fensterpruefung = std::function<QStringList(QWidget *fenster, const QString &name)>;

// Opens a registered window by its name as the main window does and checks what shows: a modal
// window while it is open, a window that opens without blocking (the feed tables' text window)
// once the opening returned. Each checked window is closed as the user closes it.
PerNamen perNamenOeffnen(const WindowRegistry &registry, const QString &name, AppContext &ctx,
                         const Fensterpruefung &pruefen);

// The rows of a test of every window: a column "fenster" and one row per window the registry
// knows, by name in alphabetical order.
void jedesFensterAlsZeile(const WindowRegistry &registry);

// A shown window lies, frame and all, inside the free area of its screen; each of its shown push
// buttons shows whole in it, none of it clipped by a parent (a scroll area's viewport: a part
// scrolled away); each other shown button (a check box, a radio button) stands inside the window,
// one in a scroll area through that area. The frame is the one the window system reports, on each
// side at least `mindestrahmen`.
QStringList bildschirmLuecken(QWidget *window, const QString &fenster, const QMargins &mindestrahmen = {});

} // namespace kerfa::a11y
