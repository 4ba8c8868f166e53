// The program's entry: builds the application context, registers the windows of every built
// subsystem with the main window and runs it.
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/widgets/qtui.h"
#include "mainwindow/kerfa/ka_kerfa.h"
#include "mainwindow/kerfa/kerfalogic.h"
#include "mastertables/ui/stammdaten.h"
#include "register/zyklusdaten.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>
#include <QTranslator>

namespace {

kerfa::WindowOpeners windowOpeners()
{
    kerfa::WindowOpeners openers;
    openers.add(QStringLiteral("KV_Kesselverwaltung"), kerfa::mastertables::kesselverwaltungZeigen);
    openers.add(QStringLiteral("KO_Medizin"), kerfa::mastertables::medizinZeigen);
    openers.add(QStringLiteral("KV_Lebensnummern"), kerfa::mastertables::lebensnummernZeigen);
    openers.add(QStringLiteral("KV_Tierrassen"), kerfa::mastertables::tierrassenZeigen);
    return openers;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerfa"));
    QApplication::setOrganizationName(QStringLiteral("Kerfa90"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    kerfa::QtUi ui;
    kerfa::SystemClock clock;
    kerfa::Settings settings;
    kerfa::AppContext ctx;
    ctx.Programmpfad = kerfa::defaultProgrammpfad();
    ctx.ui = &ui;
    ctx.clock = &clock;
    ctx.settings = &settings;

    kerfa::KerfaEnvironment env;
    env.printerInstalled = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    if (QScreen *screen = QGuiApplication::primaryScreen())
        env.screenSize = screen->size();

    kerfa::KerfaServices services;
    services.zyklusdatenberechnen = [](kerfa::AppContext &c) { kerfa::zyklusdatenberechnen(c); };

    kerfa::KerfaLogic logic(ctx, env, services);
    kerfa::KA_Kerfa window(logic, windowOpeners());
    ui.setDefaultParent(&window);
    if (!window.starten())
        return 1;
    return app.exec();
}
