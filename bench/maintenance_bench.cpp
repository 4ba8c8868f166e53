// Backup of the benchmark's whole data folder into one archive, and the restore of the folder from
// it, each as the user's action runs it (snapshot of the database, compression, rename; unpack,
// checks, renames). Last of all: the restore leaves the database closed.
#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "maintenance/datensicherung.h"
#include "support/scriptedui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

void zeit(const char *label, QElapsedTimer &t, const QString &detail)
{
    std::printf("%s: %lld ms (%s)\n", label, static_cast<long long>(t.elapsed()), qPrintable(detail));
    std::fflush(stdout);
}

double megabyte(qint64 bytes)
{
    return double(bytes) / 1048576.0;
}

} // namespace

void benchDatensicherung(const QString &ordner, const QString &datenbankpfad)
{
    using namespace kerfa;
    ScriptedUi ui;
    Settings settings;
    AppContext ctx;
    ctx.Programmpfad = ordner;
    ctx.Datenbankpfad = datenbankpfad;
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    ctx.ui = &ui;
    ctx.settings = &settings;
    Sitzung sitzung(ctx);
    sitzung.datenbankOeffnen();
    ctx.db = sitzung.datenbank();
    maintenance::DatensicherungLogik logik(ctx);

    qint64 ordnergroesse = 0;
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files);
    for (const QFileInfo &f : dateien)
        ordnergroesse += f.size();

    QElapsedTimer t;
    t.start();
    const bool gesichert = logik.sicherungErstellen();
    const QString archiv = QDir(ordner).filePath(maintenance::DatensicherungLogik::archivname(ctx.Arbeitsdatum));
    zeit("backup of the data folder", t,
         gesichert ? QStringLiteral("%1 files, %2 MB, database %3 MB, archive %4 MB")
                         .arg(dateien.size())
                         .arg(megabyte(ordnergroesse), 0, 'f', 1)
                         .arg(megabyte(QFileInfo(datenbankpfad).size()), 0, 'f', 1)
                         .arg(megabyte(QFileInfo(archiv).size()), 0, 'f', 1)
                   : QStringLiteral("FAILED: ") + ui.lastText());
    if (!gesichert)
        return;

    ui.clear();
    // The question before the restore opens on "Nein" (it overwrites the data): it is answered
    // "Ja", as the user does who restores. The end of the program is only recorded.
    ui.answers = {Ui::Answer::Yes};
    t.restart();
    const bool zurueck = logik.sicherungRueckgewinnen(QString());
    zeit("restore of the data folder", t,
         zurueck ? QStringLiteral("program end requested: %1").arg(sitzung.beendet() ? u"yes" : u"no")
                 : QStringLiteral("FAILED: ") + ui.lastText());
}
