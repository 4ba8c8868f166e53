// The handheld exchange on the benchmark herd: export step 1 for every animal (the event tables
// read once each), and import step 2 of one returned file per animal holding 55,000 new lines
// with the one-booking-per-day test on, into a copy of the benchmark database. Goal: step 1
// under 2 s, step 2 under 1 s.
#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/listfile.h"
#include "core/settings.h"
#include "handheld/austauschdateien.h"
#include "handheld/pocketimport.h"
#include "register/zyklusdaten.h"
#include "support/scriptedui.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

void benchHandheld(kerfa::db::Database &herde, const QString &ordner)
{
    using namespace kerfa;
    namespace hh = kerfa::handheld;

    // Export step 1: every animal chosen (selected for the run only, taken back afterwards).
    const QString exportOrdner = QDir(ordner).filePath(QStringLiteral("pocket_export"));
    QDir(exportOrdner).removeRecursively();
    QDir().mkpath(exportOrdner);
    {
        db::Transaction auswahl(herde);
        herde.exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X'"));
        QElapsedTimer t;
        t.start();
        const hh::Exportergebnis e = hh::austauschdateienSchreiben(herde, exportOrdner, hh::Selektierte, hh::NachLebensnummer);
        std::printf("handheld export step 1: %.0f ms (%d animals, %lld files%s)\n", ms(t), e.tiere,
                    static_cast<long long>(e.dateien.size()), e.ok() ? "" : qPrintable(QStringLiteral(", ") + e.fehler));
        std::fflush(stdout);
    }
    QDir(exportOrdner).removeRecursively();

    // Import step 2 into a copy: one file per animal, 11 new lines each, dated after the herd's
    // last day so that every line is booked.
    const QString importOrdner = QDir(ordner).filePath(QStringLiteral("pocket_import"));
    QDir(importOrdner).removeRecursively();
    QDir().mkpath(importOrdner);
    const QString kopie = QDir(importOrdner).filePath(QStringLiteral("kerfa.mdb"));
    herde.exec(QStringLiteral("VACUUM INTO ?"), {kopie});
    auto db = db::Database::open(kopie);
    // As the program's session sets up each connection: the import sets the cycle-date
    // bookkeeping aside.
    tierregister::zyklusmarkenpauseAnmelden(*db);
    ScriptedUi ui;
    Settings settings;
    AppContext ctx;
    ctx.Programmpfad = importOrdner;
    ctx.Datenbankpfad = kopie;
    ctx.Arbeitsdatum = QStringLiteral("15.06.2010");
    ctx.ui = &ui;
    ctx.settings = &settings;
    ctx.db = db.get();

    std::vector<qint64> ids;
    db->forEachRow(QStringLiteral("SELECT ID FROM Tierdaten ORDER BY ID"), {},
                   [&](const db::RowReader &r) { ids.push_back(r.integer(0)); });
    int zeilen = 0;
    for (qint64 id : ids) {
        const QDate tag = QDate(2010, 1, 1).addDays(int(id % 300));
        auto d = [&](int n) { return tag.addDays(n).toString(QStringLiteral("dd.MM.yyyy")); };
        const QString text =
            QStringLiteral("#RINDERN#\r\n%1\tBrunst\t0,00\tN\r\n%2\t\t0,00\tN\r\n"
                           "#BESAMUNG#\r\n%3\tDE 09 12345\tBulle\tK\t1\t\tPocket\t12,50\tN\r\n%4\tDE 09 12345\tBulle\tK\t2\t\t\t12,50\tN\r\n"
                           "#TRAECHTIG#\r\n%5\tJ\t\t\t0,00\tN\r\n%6\tJ\t\t\t0,00\tN\r\n"
                           "#TROCKEN#\r\n%7\t\tTrocken\t0,00\tN\r\n"
                           "#KALBUNG#\r\n%8\tW\t\tKalb\t\t\t1\tFleckvieh 11\t1\t1\t1\t40\t300\t\t\t\t0,00\tN\r\n"
                           "#BEHANDLUNG#\r\n%9\tMittel\t1,5\tml\tN\t\t\tMastitis\t3\t5\t\t7,25\tN\r\n"
                           "%10\tMittel\t1,5\tml\tN\t\t\tMastitis\t3\t5\t\t7,25\tN\r\n"
                           "%11\tMittel\t1,5\tml\tN\t\t\tMastitis\t3\t5\t\t7,25\tN\r\n")
                .arg(d(0), d(1), d(2), d(3), d(4), d(5), d(6), d(7), d(8))
                .arg(d(9), d(10));
        zeilen += 11;
        QFile f(QDir(importOrdner).filePath(QStringLiteral("00_%1.P90").arg(id)));
        if (f.open(QIODevice::WriteOnly))
            f.write(encodeCp1252(text));
    }
    const QStringList dateien = hh::importdateienlisten(importOrdner);
    QElapsedTimer t;
    t.start();
    const hh::Importergebnis e = hh::pocketImportieren(ctx, dateien, true);
    int gebucht = 0;
    for (int n : e.anzahl)
        gebucht += n;
    std::printf("handheld import step 2: %.0f ms (%lld files, %d lines, %d booked%s)\n", ms(t),
                static_cast<long long>(dateien.size()), zeilen, gebucht,
                e.fehler.isEmpty() ? "" : qPrintable(QStringLiteral(", ") + e.fehler));
    std::fflush(stdout);
    db.reset();
    QDir(importOrdner).removeRecursively();
}
