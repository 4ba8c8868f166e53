#include "testcontext.h"

#include "core/schema.h"
#include "core/aenderungsmelder.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <memory>

namespace kerfa::test {

namespace {

// A new kerfa.mdb (datenbankanlegen) is made once per test program and copied for every test:
// building the 21 tables with their indexes and rows every time cost most of a short test.
QString vorlage()
{
    static QMutex sperre;
    static std::unique_ptr<QTemporaryDir> ordner;
    QMutexLocker locker(&sperre);
    if (!ordner) {
        ordner = std::make_unique<QTemporaryDir>();
        if (!ordner->isValid())
            throw db::DbError(QStringLiteral("Kein temporärer Ordner für die Vorlage der Testdatenbank."));
        datenbankanlegen(QDir(ordner->path()).filePath(QStringLiteral("kerfa.mdb")));
    }
    return QDir(ordner->path()).filePath(QStringLiteral("kerfa.mdb"));
}

} // namespace

TestContext::TestContext()
{
    ctx.Programmpfad = dir.path();
    ctx.Datenbankpfad = QDir(dir.path()).filePath(QStringLiteral("kerfa.mdb"));
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    if (!QFile::copy(vorlage(), ctx.Datenbankpfad))
        throw db::DbError(QStringLiteral("Die Vorlage der Testdatenbank konnte nicht kopiert werden."));
    database = db::Database::open(ctx.Datenbankpfad);
    ctx.ui = &ui;
    ctx.clock = &clock;
    ctx.settings = &settings;
    ctx.db = database.get();
    ctx.herdGrid = &grid;
    // The commits tell the change notifier, bound as the session binds its database.
    aenderungenMelden(*database, ctx.aenderungen);
    QObject::connect(&ctx.aenderungen, &Aenderungsmelder::tabellenGeaendert, &ctx.aenderungen,
                     [this](const QStringList &tabellen) { gemeldeteTabellen << tabellen; });
}

TestContext::~TestContext() = default;

} // namespace kerfa::test
