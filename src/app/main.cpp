// The program's entry: builds the application context, registers the windows of every built
// subsystem with the main window and runs it.
#include "mainwindow/output/hilfe.h"
#include "bookkeeping/widgets/buchhaltungsfenster.h"
#include "booking/ui/kd_bewegungsdaten.h"
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/widgets/ko_datenfeldfolge.h"
#include "core/widgets/ko_einstellungen.h"
#include "core/widgets/qtui.h"
#include "mainwindow/kerfa/ka_kerfa.h"
#include "mainwindow/kerfa/kerfalogic.h"
#include "mainwindow/output/hilfefenster.h"
#include "mainwindow/output/textausgabe.h"
#include "mastertables/ui/stammdaten.h"
#include "register/widgets/kd_melktage.h"
#include "register/widgets/kd_neuestier.h"
#include "register/zyklusdaten.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QScreen>
#include <QTranslator>

namespace {

using kerfa::AppContext;

// A window that is built on the context and shown modally.
template <typename W> kerfa::WindowOpeners::Opener modal()
{
    return [](AppContext &ctx, QWidget *parent) {
        W w(ctx, parent);
        w.exec();
    };
}

void showHelp(AppContext &ctx, QWidget *parent)
{
    kerfa::KZ_Hilfe w(ctx, parent);
    w.exec();
}

// The calf the event window hands over to the animal editor: its calving list's current row
// and the dam in the window's header.
std::optional<kerfa::Kalbdaten> kalbAusBewegungsdaten(const AppContext &ctx, QWidget *parent)
{
    auto *bew = qobject_cast<kerfa::KD_Bewegungsdaten *>(parent);
    if (!bew || ctx.Uebergabetext != QStringLiteral("gezu_an_tiereingabe"))
        return std::nullopt;
    kerfa::Kalbdaten k;
    k.LNrKalb = bew->aktuelleListenzelle(QStringLiteral("LNrKalb"));
    k.NameKalb = bew->aktuelleListenzelle(QStringLiteral("NameKalb"));
    k.NameVater = bew->aktuelleListenzelle(QStringLiteral("NameVater"));
    k.LNrVater = bew->aktuelleListenzelle(QStringLiteral("LNrVater"));
    k.Datum = bew->aktuelleListenzelle(QStringLiteral("Datum"));
    k.Geschlecht = bew->aktuelleListenzelle(QStringLiteral("Geschlecht"));
    k.RasseHit = bew->aktuelleListenzelle(QStringLiteral("RasseHit"));
    k.LebensnrMutter = bew->beztier(0);
    k.NameMutter = bew->beztier(1);
    return k;
}

kerfa::WindowOpeners windowOpeners()
{
    kerfa::WindowOpeners openers;
    openers.add(QStringLiteral("KZ_Hilfe"), showHelp);
    openers.add(QStringLiteral("KV_Systeminformationen"), [](AppContext &, QWidget *parent) {
        kerfa::KV_Systeminformationen w(parent);
        w.exec();
    });
    openers.add(QStringLiteral("KA_Textausgabe"), [](AppContext &ctx, QWidget *parent) {
        kerfa::KA_Textausgabe w(ctx, parent);
        w.hilfefensterOeffnen = showHelp;
        if (w.geladen())
            w.exec();
    });
    // The due-date list at start and the feed tables open the text window without blocking.
    openers.addModeless(QStringLiteral("KA_Textausgabe"), [](AppContext &ctx, QWidget *parent) {
        auto *w = new kerfa::KA_Textausgabe(ctx, parent);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->hilfefensterOeffnen = showHelp;
        if (w->geladen())
            w->show();
        else
            w->deleteLater();
    });
    openers.add(QStringLiteral("KD_NeuesTier"), [](AppContext &ctx, QWidget *parent) {
        kerfa::KD_NeuesTier w(ctx, kalbAusBewegungsdaten(ctx, parent), parent);
        w.exec();
    });
    openers.add(QStringLiteral("KD_Melktage"), modal<kerfa::KD_Melktage>());
    openers.add(QStringLiteral("KV_Kesselverwaltung"), kerfa::mastertables::kesselverwaltungZeigen);
    openers.add(QStringLiteral("KO_Medizin"), kerfa::mastertables::medizinZeigen);
    openers.add(QStringLiteral("KV_Lebensnummern"), kerfa::mastertables::lebensnummernZeigen);
    openers.add(QStringLiteral("KV_Tierrassen"), kerfa::mastertables::tierrassenZeigen);
    // Bookkeeping: the ledgers, the farm master data and the farm diary of "&Verwaltung".
    kerfa::bookkeeping::registerBookkeepingWindows(openers);
    openers.add(QStringLiteral("KO_Einstellungen"), [](AppContext &ctx, QWidget *parent) {
        kerfa::KO_Einstellungen w(ctx, parent);
        w.logik().hilfeAnzeigen = [&ctx, &w] { showHelp(ctx, &w); };
        w.exec();
    });
    openers.add(QStringLiteral("KO_Datenfeldfolge"), [](AppContext &ctx, QWidget *parent) {
        kerfa::KO_Datenfeldfolge w(ctx, parent);
        w.logik().hilfeAnzeigen = [&ctx, &w] { showHelp(ctx, &w); };
        w.exec();
    });
    // The event window opens further windows of the registry (animal editor, reports, options).
    openers.add(QStringLiteral("KD_Bewegungsdaten"), [openers](AppContext &ctx, QWidget *parent) {
        kerfa::FensterOeffner fenster;
        for (const QString &name : openers.windows())
            fenster.insert(name, [&ctx, openers, name](QWidget *p) { openers.open(name, ctx, p); });
        kerfa::KD_Bewegungsdaten w(ctx, fenster, parent);
        w.exec();
    });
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
    // The help file ships inside the program and is put into the data folder for the help window.
    kerfa::hilfedateiBereitstellen(ctx.Programmpfad);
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
