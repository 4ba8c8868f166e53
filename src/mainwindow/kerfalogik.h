#pragma once

#include "gridquery.h"
#include "kerfagrid.h"
#include "massenaktionen.h"
#include "rastersteuerung.h"
#include "startpruefung.h"

#include "core/appcontext.h"
#include "core/sitzung.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace kerfa {
namespace db { class Database; }
}

namespace kerfa::mainwindow {

// The procedures of other subsystems that the main window calls. main() fills them; tests fill
// them with the real procedures or with recorders. An empty function is skipped.
struct KerfaServices
{
    // The start-up pass of the cycle dates over every animal.
    std::function<void(AppContext &)> zyklusdatenberechnen;
    // Shows a window of the program: modal, or without blocking (text window).
    std::function<void(const QString &window, bool modal)> showWindow;
    // Ends the program at once, without the shut-down steps.
    std::function<void()> quit;
};

// Logic of the main window `KA_Kerfa`: start-up, activation and shut-down. It puts together the
// start-up checks (Startpruefung), the herd grid (Rastersteuerung), the mass actions
// (Massenaktionen) and the command states (befehle.h), each usable and tested on its own, and
// forwards to them for the window. The window class shows it; tests drive it without a screen.
class KerfaLogik
{
public:
    KerfaLogik(AppContext &ctx, KerfaEnvironment env, KerfaServices services);
    ~KerfaLogik();

    AppContext &context() { return m_ctx; }
    KerfaHerdGrid &grid() { return m_raster.grid(); }
    Rastersteuerung &raster() { return m_raster; }
    Massenaktionen &massenaktionen() { return m_massen; }
    KerfaServices &services() { return m_services; }

    // --- life cycle ---
    // Start-up; false when the program must end (second instance, no database, wrong locale).
    bool startup();
    // Activation: after start-up (once) and after every window opened from the main window
    // returned. The first call also runs the due-date list and the update reminder.
    void activate();
    bool firstActivationDone() const { return m_firstActivationDone; }
    // Shut-down (closing the window or "Beenden").
    void shutdown();

    // --- herd grid ---
    void datenkerfalesen();
    void chooseDisplayFilter(int index);      // Z_Anzeigen
    void chooseScreen(int index);             // Z_Bildschirm 0..6
    // The user sorted by a column (from 0) in a direction (1 ascending, 2 descending).
    void userSorted(int column, int direction);
    // A column was resized to a width; returns the width it keeps (at least 25).
    int columnResized(int column, int width);
    void spaltenbreitenspeichern();
    int aktuellerBildschirm() const { return m_raster.aktuellerBildschirm(); }
    QString aktuelleAbfrage() const { return m_raster.aktuelleAbfrage(); }
    QString countsLine() const { return m_raster.countsLine(); }
    int anzeigefilter() const;
    // The due-date lines of the next seven days (without header), from the grid's rows.
    QStringList terminzeilen() const;

    // --- command states (befehlefreischalten) ---
    static const QStringList &animalGroupMenus();
    static const QStringList &animalGroupTools();
    static const QStringList &herdGroupMenus();
    static const QStringList &herdGroupTools();
    bool animalGroupEnabled() const { return m_raster.grid().currentRow() != 0; }
    bool herdGroupEnabled() const { return m_raster.grid().rowCount() > 0; }

    // --- guards of commands ---
    bool popupAllowed(int index);             // popup guard
    bool chartAllowed();                      // "MLP-Grafikübersicht"
    bool takeoverAllowed();                   // "Datenübernahme von Kerfa 8.0"

    // --- mass actions ---
    void bestandSelektieren();
    void markierteSelektieren();
    void markierteTiereLoeschen();
    void stallplaetzeAusLebensnummer();
    void stallplaetzeOptimieren();
    void datenbankKomprimieren();
    void hitMeldung(int index);               // 0 arrival, 1 departure

    // --- layout ---
    int textfeldBreit() const;
    void linksrechts();

    // Notifications to the window.
    std::function<void()> onCommandsChanged;  // run befehlefreischalten
    std::function<void()> onChecksChanged;    // filter / screen check marks
    std::function<void()> onCountsChanged;    // counts line
    std::function<void()> onLayoutChanged;    // panel width
    std::function<void()> onCaptionChanged;   // window caption
    std::function<void()> onSaveWidths;       // push the view's widths into the grid

    QString caption() const { return m_caption; }
    bool databaseOpen() const { return m_ctx.db != nullptr; }
    // The run this logic works in: the context's session, or one of its own when it had none.
    Sitzung &sitzung();
    QStringList tierdatenFields() const { return m_raster.tierdatenFields(); }

private:
    void termineanzeigen();
    void updateerinnerung();
    void sicherungserinnerung();
    void befehlefreischalten();
    void endProgram();

    AppContext &m_ctx;
    KerfaEnvironment m_env;
    KerfaServices m_services;
    std::unique_ptr<Sitzung> m_eigeneSitzung;
    Sitzung *m_sitzung = nullptr;
    bool m_setztBeenden = false;
    Rastersteuerung m_raster;
    Startpruefung m_start;
    Massenaktionen m_massen;
    bool m_firstActivationDone = false;
    // Context of the connection to the change notifier; it ends with the logic.
    QObject m_aenderungsempfaenger;
    QString m_caption = QStringLiteral("Stallora KERFA 9.0");
};

} // namespace kerfa::mainwindow
