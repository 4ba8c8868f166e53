#include "kerfafixture.h"

#include <QDir>

namespace kerfa::test {

QDate d(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

KerfaFixture::KerfaFixture()
{
    ctx.Programmpfad = dir.path();
    ctx.ui = &ui;
    ctx.clock = &clock;
    ctx.settings = &settings;
    env.columnWidthsFile = QDir(widthsDir.path()).filePath(QStringLiteral("colwidths.ini"));
    services.showWindow = [this](const QString &w, bool modal) {
        shownWindows.append(modal ? w : w + QStringLiteral(" (nichtmodal)"));
    };
    services.quit = [this] { quitCalled = true; };
    services.zyklusdatenberechnen = [this](AppContext &) { ++cyclePasses; };
}

KerfaFixture::~KerfaFixture()
{
    logic.reset();
}

KerfaLogik &KerfaFixture::make()
{
    logic = std::make_unique<KerfaLogik>(ctx, env, services);
    return *logic;
}

bool KerfaFixture::start()
{
    make();
    return logic->startup();
}

KerfaLogik &KerfaFixture::started()
{
    start();
    logic->activate();
    return *logic;
}

qint64 KerfaFixture::tier(const db::Fields &fields)
{
    // Through a connection of its own, as a tool beside the program would: the program's change
    // notifier hears nothing, so the tests decide when the grid is told.
    return db::Database::open(ctx.Datenbankpfad)->insert(QStringLiteral("Tierdaten"), fields);
}

void KerfaFixture::einstellungen(const std::function<void(Settings &)> &change)
{
    Settings s;
    change(s);
    s.einstellungenspeichern(file(Settings::dateiname()));
}

QString KerfaFixture::file(const QString &name) const
{
    return QDir(dir.path()).filePath(name);
}

} // namespace kerfa::test
