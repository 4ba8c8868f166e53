#include "testcontext.h"

#include "core/schema.h"

#include <QDir>

namespace kerfa::test {

TestContext::TestContext()
{
    ctx.Programmpfad = dir.path();
    ctx.Datenbankpfad = QDir(dir.path()).filePath(QStringLiteral("kerfa.mdb"));
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    datenbankanlegen(ctx.Datenbankpfad);
    database = db::Database::open(ctx.Datenbankpfad);
    ctx.ui = &ui;
    ctx.clock = &clock;
    ctx.settings = &settings;
    ctx.db = database.get();
    ctx.herdGrid = &grid;
}

TestContext::~TestContext() = default;

} // namespace kerfa::test
