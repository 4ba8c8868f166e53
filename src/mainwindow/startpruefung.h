#pragma once

#include "core/appcontext.h"

#include <QLocale>
#include <QSize>
#include <QString>
#include <functional>

namespace kerfa {
class Sitzung;
}

namespace kerfa::mainwindow {

// What the start-up asks of the machine. Tests replace every part.
struct KerfaEnvironment
{
    // True when a printer is installed and can be asked.
    std::function<bool()> printerInstalled = [] { return true; };
    // The regional settings the program works with. The program formats dates and numbers
    // itself in German, so this is the fixed German locale; the check stays for other builds.
    QLocale locale = QLocale(QLocale::German, QLocale::Germany);
    QSize screenSize = QSize(1280, 1024);
    // File of the grid column widths; empty = the per-user settings store.
    QString columnWidthsFile;
};

// The checks of the start-up, each with its own messages, in the order the main window runs them.
// The ones returning false end the start.
class Startpruefung
{
public:
    Startpruefung(AppContext &ctx, const KerfaEnvironment &env, Sitzung &sitzung);

    // The single-instance lock of the data folder: refused for a second instance, or for a data
    // folder that cannot be written (each with its message).
    bool einzigeInstanz();
    // A message when no printer is installed; the start goes on.
    void druckerpruefen();
    // Offers to clear the write protection of the data folder's files.
    void schreibschutzpruefen();
    // Opens kerfa.mdb through the session (created when missing); a refused file gives the
    // start-up refusal text with its path. Before, a restore cut short is finished or undone and
    // what a killed backup left is removed; after a successful opening the files a finished
    // restore replaced are removed (core/rueckgewinnung.h).
    bool datenbankoeffnen();
    // The regional settings: false (with the long message) when dates or numbers are not German.
    bool regionalsettingspruefen();
    // The screen-size message for a screen narrower than 800 pixels; the start goes on.
    void bildschirmpruefen();

private:
    AppContext &m_ctx;
    const KerfaEnvironment &m_env;
    Sitzung &m_sitzung;
};

} // namespace kerfa::mainwindow
