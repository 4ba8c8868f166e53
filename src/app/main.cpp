// The program's entry: builds the application context, hands every window of the program
// (alleFenster) to the main window and runs it.
#include "allefenster.h"
#include "app/kerfaanwendung.h"
#include "app/programm.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/widgets/grundfenster.h"
#include "core/widgets/qtui.h"
#include "mainwindow/kerfalogik.h"
#include "mainwindow/widgets/ka_kerfa.h"
#include "output/hilfe.h"
#include "output/widgets/ausgabe.h"
#include "register/zyklusdaten.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Its notify() is the last catch around the event loop.
    kerfa::KerfaAnwendung app(argc, argv);
    // Names, desktop entry and symbol, before the first window.
    kerfa::programmEinrichten();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    kerfa::QtUi ui;
    app.setUi(&ui);
    kerfa::SystemClock clock;
    kerfa::AppContext ctx;
    // Owner of the database, the single-instance lock and the settings for the whole run.
    kerfa::Sitzung sitzung(ctx);
    // Every connection the session opens sets the cycle-date bookkeeping aside in large writes.
    sitzung.verbindungEinrichten = [](kerfa::db::Database &db) { kerfa::tierregister::zyklusmarkenpauseAnmelden(db); };
    ctx.Programmpfad = kerfa::defaultProgrammpfad();
    // The help file ships inside the program and is put into the data folder for the help window.
    kerfa::output::hilfedateiBereitstellen(ctx.Programmpfad);
    ctx.ui = &ui;
    ctx.clock = &clock;
    // The help button of every window opens the help window for the key the window set.
    kerfa::Grundfenster::hilfefensterSetzen(
        [](kerfa::AppContext &c, QWidget *parent) { kerfa::output::hilfeZeigen(c, c.Hilfeschluessel, parent); });

    kerfa::mainwindow::KerfaEnvironment env;
    env.printerInstalled = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    if (QScreen *screen = QGuiApplication::primaryScreen())
        env.screenSize = screen->size();

    kerfa::mainwindow::KerfaServices services;
    services.zyklusdatenberechnen = [](kerfa::AppContext &c) { kerfa::tierregister::zyklusdatenberechnen(c); };

    kerfa::mainwindow::KerfaLogik logic(ctx, env, services);
    kerfa::mainwindow::KA_Kerfa window(logic, kerfa::alleFenster());
    ui.setDefaultParent(&window);
    try {
        if (!window.starten())
            return 1;
        return app.exec();
    } catch (...) {
        // Only reached when an error escaped even the per-event catch (e.g. while starting).
        app.fehlerZeigen(QStringLiteral("KERFA wird jetzt beendet."));
        return 1;
    }
}
