// The work plan on the synthetic herd: the eight standard plans, 50 farm appointments of every
// repeat word (some stored in 1990), an animal appointment for every tenth animal and sale locks;
// the appointment list with every rule, both locks and both kinds of appointment, and the 4-week
// day table, each run including the write of gridli.txt.
#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/settings.h"
#include "output/ergebnisliste.h"
#include "support/scriptedui.h"
#include "workplan/arbeitsplanlogik.h"
#include "workplan/arbeitsplanregeln.h"
#include "workplan/terminplaner.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

// Fills db with plans, farm and animal appointments and sale locks, then times three work plan
// runs on it; the working date 15.06.2009 is the same day as start.
void benchArbeitsplan(kerfa::db::Database &db, const QString &ordner)
{
    using namespace kerfa;
    ScriptedUi ui;
    Settings settings;
    AppContext ctx;
    ctx.Programmpfad = ordner;
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    ctx.ui = &ui;
    ctx.settings = &settings;
    ctx.db = &db;

    const QDate start(2009, 6, 15);
    {
        // One Yes is queued before standardplaeneEintragen, for a question it may put through the
        // scripted ui.
        ui.answers = {Ui::Answer::Yes};
        workplan::ArbeitsplanregelnLogik(ctx).standardplaeneEintragen();
        db::Transaction tx(db);
        const QStringList &worte = workplan::TerminplanerLogik::wiederholungen();
        // i % 3 == 0 picks the 1990 dates: i = 0 gives 01.01.1990, i = 3 gives 04.04.1990. Month
        // 1..12 and day 1..28 keep every such date valid. The others go back five days per step: i
        // = 1 gives 10.06.2009, i = 49 gives 13.10.2008. The repeat words cycle by i %
        // worte.size().
        for (int i = 0; i < 50; ++i) {
            // Every seventh one of each repeat word stored in 1990, the others this spring.
            const QDate datum = i % 3 == 0 ? QDate(1990, 1 + i % 12, 1 + i % 28) : start.addDays(-(i * 5));
            db.insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), QStringLiteral("Betriebstermin %1").arg(i)},
                                                  {QStringLiteral("Datum"), datum},
                                                  {QStringLiteral("Wiederholung"), worte.at(i % worte.size())}});
        }
        // r is the row position in ID order, not the ID. Every tenth row gets a Klauenpflege
        // appointment at start + r % 28 (r = 30 gives 17.06.2009). Every seventh row gets a milk
        // sale lock and every eleventh a meat sale lock. Row 0 gets all three.
        const db::Recordset tiere = db.query(QStringLiteral("SELECT ID FROM Tierdaten ORDER BY ID"));
        for (int r = 0; r < tiere.recordCount(); ++r) {
            const qint64 id = tiere.valueAt(r, 0).toLongLong();
            if (r % 10 == 0)
                db.insert(QStringLiteral("Tierbezogenetermine"), {{QStringLiteral("Datum"), start.addDays(r % 28)},
                                                                  {QStringLiteral("Art"), QStringLiteral("Klauenpflege")},
                                                                  {QStringLiteral("Kennung"), id}});
            if (r % 7 == 0)
                db.exec(QStringLiteral("UPDATE Tierdaten SET Milchverkaufssperre = ? WHERE ID = ?"), {start.addDays(r % 9), id});
            if (r % 11 == 0)
                db.exec(QStringLiteral("UPDATE Tierdaten SET Fleischverkaufssperre = ? WHERE ID = ?"), {start.addDays(r % 30), id});
        }
        tx.commit();
    }
    QStringList regeln;
    // Every rule name, sorted with the DE collation, goes into each run's regeln.
    const db::Recordset namen =
        db.query(QStringLiteral("SELECT Arbeitsart FROM Arbeitsplanoptionen ORDER BY Arbeitsart COLLATE DE"));
    for (const auto &z : namen.rows())
        regeln << z[0].toString();

    // form 0 is the appointment list and 1 the day table. The period ends laenge days after start:
    // 55 gives 09.08.2009, 27 gives 12.07.2009.
    auto lauf = [&](const char *label, int form, int laenge, bool separat) {
        QElapsedTimer t;
        t.start();
        workplan::ArbeitsplanEingaben e;
        e.form = form;
        e.zeitraumStart = start;
        e.zeitraumEnde = start.addDays(laenge);
        e.regeln = regeln;
        e.separat = separat;
        e.zeigeLebensnr = e.zeigeName = e.zeigeStallplatz = true;
        e.milchsperre = e.fleischsperre = e.tiertermine = e.betriebstermine = true;
        const output::Ergebnisliste liste = workplan::arbeitsplanBerechnen(e, db);
        QString fehler;
        // The timing includes writing the result file; a failed write throws DbError with its
        // message and ends the benchmark.
        if (!output::ergebnislisteSpeichern(liste, output::ergebnisdateiPfad(ordner), &fehler))
            throw db::DbError(fehler);
        std::printf("%s: %.1f ms (%d rows, %d rules)\n", label, double(t.nsecsElapsed()) / 1e6, liste.anzahlZeilen(),
                    int(regeln.size()));
        std::fflush(stdout);
    };
    lauf("work plan, appointment list, 8 weeks, every rule, locks and appointments", 0, 55, false);
    lauf("work plan, appointment list, one row per entry", 0, 55, true);
    lauf("work plan, day table, 4 weeks", 1, 27, false);
}
