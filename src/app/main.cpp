// The program's entry: builds the application context, registers the windows of every built
// subsystem with the main window and runs it.
#include "app/programm.h"
#include "booking/widgets/fensterregistrieren.h"
#include "bookkeeping/widgets/buchhaltungsfenster.h"
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/widgets/fensterregistrieren.h"
#include "feeding/widgets/futterfenster.h"
#include "handheld/widgets/fenster.h"
#include "core/widgets/qtui.h"
#include "herdstats/widgets/kb_statusplan.h"
#include "hitadis/widgets/fenster.h"
#include "mainwindow/kerfa/ka_kerfa.h"
#include "mainwindow/kerfa/kerfaanwendung.h"
#include "mainwindow/kerfa/kerfalogik.h"
#include "mainwindow/output/fensterregistrieren.h"
#include "mainwindow/output/hilfe.h"
#include "maintenance/widgets/ka_datensicherung.h"
#include "mastertables/widgets/fensterregistrieren.h"
#include "register/widgets/fensterregistrieren.h"
#include "milkrecording/widgets/fenster.h"
#include "register/zyklusdaten.h"
#include "reports/widgets/berichtsfenster.h"
#include "workplan/widgets/arbeitsplanfenster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>
#include <QTranslator>

namespace {

// Every built subsystem registers its own windows. The event window goes last: it opens the
// windows registered before it.
kerfa::WindowRegistry windowOpeners()
{
    kerfa::WindowRegistry openers;
    kerfa::registerOutputWindows(openers);
    kerfa::registerCoreWindows(openers, kerfa::hilfeZeigen, kerfa::milkrecording::leistungsgruppierungZeigen);
    kerfa::registerRegisterWindows(openers, kerfa::kalbAusBewegungsdaten);
    kerfa::mastertables::registerMastertablesWindows(openers);
    kerfa::feeding::registerFeedingWindows(openers);
    kerfa::reports::registerReportWindows(openers);
    kerfa::hitadis::fensterAnmelden(
        [&openers](const QString &fenster, kerfa::hitadis::Fensteroeffner oeffner) { openers.add(fenster, std::move(oeffner)); });
    kerfa::milkrecording::registerMilkrecordingWindows(openers);
    kerfa::bookkeeping::registerBookkeepingWindows(openers);
    kerfa::herdstats::registerHerdstatsWindows(openers);
    kerfa::maintenance::registerMaintenanceWindows(openers);
    kerfa::workplan::registerWorkplanWindows(openers);
    kerfa::handheld::registerHandheldWindows(openers);
    kerfa::registerBookingWindows(openers);
    return openers;
}

} // namespace

int main(int argc, char *argv[])
{
    // Its notify() is the last catch around the event loop.
    kerfa::mainwindow::KerfaAnwendung app(argc, argv);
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
    ctx.Programmpfad = kerfa::defaultProgrammpfad();
    // The help file ships inside the program and is put into the data folder for the help window.
    kerfa::mainwindow::hilfedateiBereitstellen(ctx.Programmpfad);
    ctx.ui = &ui;
    ctx.clock = &clock;

    kerfa::mainwindow::KerfaEnvironment env;
    env.printerInstalled = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    if (QScreen *screen = QGuiApplication::primaryScreen())
        env.screenSize = screen->size();

    kerfa::mainwindow::KerfaServices services;
    services.zyklusdatenberechnen = [](kerfa::AppContext &c) { kerfa::tierregister::zyklusdatenberechnen(c); };

    kerfa::mainwindow::KerfaLogik logic(ctx, env, services);
    kerfa::mainwindow::KA_Kerfa window(logic, windowOpeners());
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
