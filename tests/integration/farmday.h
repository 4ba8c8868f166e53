#pragma once

#include "booking/bewegungsdaten.h"
#include "core/appcontext.h"
#include "core/clock.h"
#include "support/scriptedui.h"
#include "core/settings.h"
#include "mainwindow/kerfalogik.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace kerfa::test {

using mainwindow::KerfaLogik;
using mainwindow::KerfaHerdGrid;

// One run of the program on a data folder: the application context as main() builds it, with
// scripted dialogs, a fixed clock (15.06.2009) and the main window's logic running the real
// start-up pass of the cycle dates.
struct Programmlauf
{
    Programmlauf(const QString &datenordner, const QString &breitenordner);
    ~Programmlauf();

    ScriptedUi ui;
    FixedClock clock{QDate(2009, 6, 15)};
    Settings settings;
    AppContext ctx;
    QStringList gezeigteFenster;   // windows the main window's logic asked to show
    std::unique_ptr<KerfaLogik> logic;
};

// A farm's data folder through one or more runs of the program. Each step goes through the logic
// classes the windows sit on, in the order the windows call them.
class Hof
{
public:
    Hof();
    ~Hof();

    // Start-up and first activation of the main window; asserts that the program came up. The
    // answers are queued for the start-up's questions; any other question gets its default.
    KerfaLogik &starten(std::initializer_list<Ui::Answer> antworten = {});
    // "Beenden": the shut-down steps (every question answered by its default), then the run ends.
    void beenden();

    Programmlauf &lauf() { return *m_lauf; }
    AppContext &ctx() { return m_lauf->ctx; }
    ScriptedUi &ui() { return m_lauf->ui; }
    Settings &settings() { return m_lauf->settings; }
    KerfaLogik &logic() { return *m_lauf->logic; }
    KerfaHerdGrid &raster() { return m_lauf->logic->grid(); }
    db::Database &db() { return *m_lauf->ctx.db; }
    QString datei(const QString &name) const;

    // A child window returned to the main window: its activation steps.
    void fensterZurueck();

    // "Neues Tier" in the animal editor, stored with "&OK und Schließen". Returns the new ID.
    qint64 neuesTier(const QString &lebensnr, const QString &name, const QString &geschlecht,
                     const QString &geburtsdatum);

    // The herd grid's row of the animal, 0 when not shown.
    int zeile(const QString &lebensnr);
    // Makes the animal the grid's current row; asserts that it is shown.
    void waehlen(const QString &lebensnr);
    QString rasterzelle(const QString &lebensnr, const QString &feld);
    QString tierfeld(const QString &lebensnr, const QString &feld);

    // A booking menu of the main window: opens the event window on the kind for the grid's current
    // animal, runs the steps, closes the window and returns to the main window as KA_Kerfa does
    // (activation, which reloads the grid when the window's close told a change).
    void buchen(int kind, const std::function<void(booking::Bewegungsdaten &)> &schritte);

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_breiten;
    std::unique_ptr<Programmlauf> m_lauf;
};

QString tag(int tage);   // the working date plus days, "dd.mm.yyyy"

} // namespace kerfa::test
