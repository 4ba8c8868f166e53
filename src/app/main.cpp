#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/widgets/qtui.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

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
    ctx.Datenbankpfad = ctx.path(QStringLiteral("kerfa.mdb"));
    ctx.ui = &ui;
    ctx.clock = &clock;
    ctx.settings = &settings;

    std::unique_ptr<kerfa::db::Database> db;
    try {
        db = kerfa::datenbankoeffnenOderAnlegen(ctx.Datenbankpfad);
    } catch (const kerfa::db::DbError &e) {
        ui.message(e.message(), kerfa::Ui::Icon::Critical);
        return 1;
    }
    ctx.db = db.get();

    QMainWindow w;
    w.setObjectName(QStringLiteral("KA_Kerfa"));
    w.setWindowTitle(QStringLiteral("KERFA"));
    ui.setDefaultParent(&w);
    w.resize(1024, 700);
    w.show();
    return app.exec();
}
