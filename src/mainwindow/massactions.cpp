// The mass actions of the main window: selections, deletion of marked animals, stall places,
// compaction of the database and the HIT notices of the current animal.
#include "massenaktionen.h"

#include "kerfagrid.h"

#include "core/appcontext.h"
#include "core/sitzung.h"

#include "core/kxsubs.h"
#include "core/numberformat.h"
#include "core/rueckgewinnung.h"

#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/hitmeldung.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

namespace kerfa::mainwindow {

namespace {

// These nine tables refer to an animal through the column Kennung, which holds the animal's
// Tierdaten ID. markierteTiereLoeschen clears them in this order before it deletes the animals
// themselves.
const char *const kEventTables[] = {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung",
                                    "Geburtenzugang", "MLPDaten", "Gesundheitsdaten", "Futterdaten",
                                    "Tierbezogenetermine"};

} // namespace

// ctx, grid and sitzung are held as references, so they must outlive this object. datenkerfalesen
// is the reload that each successful write action runs at its end.
Massenaktionen::Massenaktionen(AppContext &ctx, HerdGrid &grid, Sitzung &sitzung, std::function<void()> datenkerfalesen)
    : m_ctx(ctx), m_grid(grid), m_sitzung(sitzung), m_datenkerfalesen(std::move(datenkerfalesen))
{
}

void Massenaktionen::neuLaden()
{
    // An empty callback is allowed and makes the reload do nothing.
    if (m_datenkerfalesen)
        m_datenkerfalesen();
}

void Massenaktionen::bestandSelektieren()
{
    const QString br = m_ctx.Zeilenumbruch;
    // Declining the question leaves every selection as it is.
    if (!m_ctx.ui->yesDefaultNo(
            QStringLiteral("Sie können jetzt alle im Bestand befindlichen Tiere (alle Tiere ohne Abgangsdatum) "
                           "selektieren. Wenn Sie dann die Berichte auf die 'selektierten Tiere' einschränken, dann "
                           "werden in sämtlichen Listen und Berechnungen nur noch die aktuell im Bestand befindlichen "
                           "Tiere berücksichtigt.")
            + br + br
            + QStringLiteral("Sollen die im Bestand befindlichen Tiere (ohne Abgangsdatum) jetzt selektiert werden?")))
        return;
    // Both updates share one transaction, so clearing the old selection and marking the animals
    // without an Abgangsdatum succeed or fail together. When schreibaktion reports a failure, the
    // grid is not reloaded.
    if (!schreibaktion(
            *m_ctx.ui,
            [this] {
                db::Transaction tx(*m_ctx.db);
                m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = ''"));
                m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X' WHERE Abgangsdatum IS NULL"));
                tx.commit();
            },
            QStringLiteral("Die Selektion der Tiere")))
        return;
    neuLaden();
}

void Massenaktionen::markierteSelektieren()
{
    // No question is asked here. With no marked rows the transaction only clears every selection.
    // Each marked row's ID is read from the grid's ID column and gets its 'X' in its own update.
    if (!schreibaktion(
            *m_ctx.ui,
            [this] {
                db::Transaction tx(*m_ctx.db);
                m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = ''"));
                for (int row : m_grid.markedRows())
                    m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X' WHERE ID = ?"),
                                   {m_grid.cell(row, QStringLiteral("ID")).toLongLong()});
                tx.commit();
            },
            QStringLiteral("Die Selektion der Tiere")))
        return;
    neuLaden();
}

void Massenaktionen::markierteTiereLoeschen()
{
    Ui &ui = *m_ctx.ui;
    const QList<int> marked = m_grid.markedRows();
    // n counts marked grid rows, not database rows. With none marked, the question names 0 animals
    // and the delete runs over an empty list.
    const int n = int(marked.size());
    if (!ui.yesDefaultNo(QStringLiteral("Möchten Sie die ") + QString::number(n) + QStringLiteral(" markierten Tiere wirklich löschen?")))
        return;
    // One animal needs only the yes/no answer. For two or more, the user must also type JA in any
    // case, because the input is upper-cased: "ja" passes, "J" does not.
    QString answer = QStringLiteral("JA");
    if (n > 1)
        answer = ui.input(QStringLiteral("Sie haben mehr als ein Tier (") + QString::number(n)
                              + QStringLiteral(" Tiere) markiert. Die Löschung wird nur ausgeführt, wenn Sie jetzt JA "
                                               "eingeben!"),
                          QStringLiteral("Achtung!"))
                     .toUpper();
    if (answer != QStringLiteral("JA")) {
        ui.message(QStringLiteral("Es wurden keine Tiere gelöscht!"));
        return;
    }
    // The animals' bookings and the animals go in one transaction: all or nothing.
    m_loeschenErlaubt = 1;
    const bool geloescht = schreibaktion(
        ui,
        [&] {
            db::Transaction tx(*m_ctx.db);
            // Each marked animal's bookings are deleted from all nine event tables before any
            // Tierdaten row goes. For example, two marked animals give eighteen DELETE statements
            // and then two more.
            for (int row : marked) {
                const QVariant id = m_grid.cell(row, QStringLiteral("ID")).toLongLong();
                for (const char *table : kEventTables)
                    m_ctx.db->exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)
                                       + QStringLiteral(" WHERE Kennung = ?"),
                                   {id});
            }
            if (m_loeschenErlaubt == 1)
                for (int row : marked)
                    m_ctx.db->exec(QStringLiteral("DELETE FROM Tierdaten WHERE ID = ?"),
                                   {m_grid.cell(row, QStringLiteral("ID")).toLongLong()});
            tx.commit();
        },
        QStringLiteral("Das Löschen der markierten Tiere"));
    m_loeschenErlaubt = 0;
    // On failure the grid keeps its rows, and no row removal, beep or reload follows.
    if (!geloescht)
        return;
    // The grid drops the rows at once, also when no reload follows.
    if (auto *raster = dynamic_cast<KerfaHerdGrid *>(&m_grid))
        raster->removeRows(marked);
    // The confirmation beep sounds only when the setting quittungston is exactly 1.
    if (m_ctx.settings->quittungston() == 1)
        ui.beep();
    neuLaden();
}

void Massenaktionen::stallplaetzeAusLebensnummer()
{
    stallplaetze(true);
}

void Massenaktionen::stallplaetzeOptimieren()
{
    stallplaetze(false);
}

// This is the shared body of the two stall-place actions. When ausLebensnummer is true, each
// StallPlatz is built from the right end of Lebensnr; when false, the current StallPlatz is
// reshaped to a fixed width. Both ask first, read a width of 2 to 10 and then rewrite every
// Tierdaten row.
void Massenaktionen::stallplaetze(bool ausLebensnummer)
{
    Ui &ui = *m_ctx.ui;
    const QString question =
        ausLebensnummer
            ? QStringLiteral("Mit dieser Funktion können Sie die Stall-Platznummern mit der Lebensnummer angleichen. "
                             "Die Stall-Platznummer kann aus den x rechten Stellen der Lebensnummer angepasst werden. "
                             "Soll diese Anpassung gestartet werden?")
            : QStringLiteral("Mit dieser Funktion können Sie die Stall-Platznummern auf eine identische Größe "
                             "anpassen, so dass eine Sortierung nach der Stallplatz-Nummer möglich ist. Soll diese "
                             "Optimierung gestartet werden?");
    if (!ui.yesDefaultNo(question))
        return;
    const QString prompt =
        ausLebensnummer
            ? QStringLiteral("Bitte geben Sie ein, aus wie vielen Stellen der Lebensnummer (2 bis 10) die "
                             "Stall-Platznummer erstellt werden soll. Wenn Sie hier z.B. 3 eingeben, dann werden alle "
                             "Stall-Platznummern den rechten 3 Stellen der Lebensnummern entsprechen.")
            : QStringLiteral("Bitte geben Sie ein, auf wieviele Stellen (2 bis 10) die Stall-Platznummer optimiert "
                             "werden soll. Wenn Sie hier z.B. 3 eingeben, dann werden alle Stall-Platznummern "
                             "3-stellig optimiert. Stall-Platznummern, die bereits jetzt über der angegeben "
                             "Zeichenzahl liegen, werden entsprechend verkürzt.");
    // Halves go to the even neighbour (the default rounding mode), as the program always did.
    const qint64 w = roundToInteger(leadingNumber(leerzeichenentfernen(ui.input(prompt))), Rounding::HalfEven);
    // Only 2 to 10 pass. For example, a number of 3.5 rounds to 4, 2.5 rounds to 2 and 10.5 rounds
    // to 10, and all three are used. A number of 1.4 becomes 1 and is refused without any change.
    if (w < 2 || w > 10) {
        ui.message(QStringLiteral("Es sind nur die Eingaben 2 bis 10 erlaubt. Die Aktion wird nicht ausgeführt."));
        return;
    }
    const int width = int(w);
    if (!schreibaktion(
            ui,
            [&] {
                // The rows are read before the transaction starts. Every row of Tierdaten is
                // rewritten, animals with an Abgangsdatum included.
                const db::Recordset rs =
                    m_ctx.db->query(QStringLiteral("SELECT ID, Lebensnr, StallPlatz FROM Tierdaten"));
                db::Transaction tx(*m_ctx.db);
                for (int r = 0; r < rs.recordCount(); ++r) {
                    // Column 1 of the SELECT is Lebensnr and column 2 is StallPlatz. right(width)
                    // keeps the last width characters, so longer values are cut from the left.
                    QString s = feldtext(rs.valueAt(r, ausLebensnummer ? 1 : 2)).right(width);
                    // Shorter values get leading zeros. With width 3, Lebensnr "0912345678" gives
                    // "678", StallPlatz "7" gives "007" and StallPlatz "12345" gives "345".
                    s = s.rightJustified(width, u'0');
                    if (s == QString(width, u'?'))
                        s = QStringLiteral("Z") + QString(width - 1, u'?');
                    m_ctx.db->exec(QStringLiteral("UPDATE Tierdaten SET StallPlatz = ? WHERE ID = ?"),
                                   {s, rs.valueAt(r, 0)});
                }
                tx.commit();
            },
            QStringLiteral("Die Anpassung der Stall-Platznummern")))
        return;
    // The reload comes before the confirmation, so the grid already shows the new numbers when the
    // message appears.
    neuLaden();
    if (ausLebensnummer)
        ui.message(QStringLiteral("Die Stall-Platznummern wurden alle auf die rechten ") + QString::number(width)
                   + QStringLiteral(" Stellen der Lebensnummer angepasst."));
    else
        ui.message(QStringLiteral("Die Stall-Platznummern wurden alle auf die Länge von ") + QString::number(width)
                   + QStringLiteral(" Stellen angepasst."));
}

// Compacts the open database with VACUUM INTO into a file beside it and lets the session swap that
// file in. On success the program ends, so the user restarts to work with the compacted data.
void Massenaktionen::datenbankKomprimieren()
{
    Ui &ui = *m_ctx.ui;
    const QString br = m_ctx.Zeilenumbruch;
    if (!ui.yesDefaultNo(QStringLiteral("Soll die Datenbasis wirklich komprimiert werden?") + br + br
                + QStringLiteral("Durch das komprimieren werden alle als gelöscht markierten Datensätze endgültig aus "
                                 "der Datenbank entfernt. Eine Komprimierung ist nur erforderlich, wenn Sie einige "
                                 "(oder eher viele) Tierdaten gelöscht haben!")))
        return;
    const QString failure = QStringLiteral(
        "Bei der Komprimierung ist ein Fehler aufgetreten! Bitte beachten Sie, daß Sie nur Access-Dateien packen "
        "können und diese Dateien von keinem Nutzer geöffnet sein darf (auch nicht von Ihnen selbst)!");
    // target sits in the database's own folder: the database path minus its file name, plus the
    // name komprimatname gives. For "C:/daten/kerfa.mdb" that prefix is "C:/daten/".
    const QString dbname = QFileInfo(m_ctx.Datenbankpfad).fileName();
    const QString target =
        m_ctx.Datenbankpfad.left(m_ctx.Datenbankpfad.size() - dbname.size()) + rueckgewinnung::komprimatname(dbname);
    // The compacted copy is written beside the database and then renamed over it in one step,
    // so the database file stays whole until the copy is complete and in place.
    QFile::remove(target);
    // SQLite's VACUUM INTO refuses a target that already exists and is not empty, which is why any
    // leftover copy is removed just above. A missing database is sent down the same DbError path
    // as a failed statement.
    try {
        if (!m_ctx.db)
            throw db::DbError(QStringLiteral("Die Datenbank ist nicht geöffnet."));
        m_ctx.db->exec(QStringLiteral("VACUUM INTO ?"), {target});
    } catch (const db::DbError &e) {
        // The user reads the compaction's own sentence; SQLite's text and the statement go to the
        // log, as for every other failure.
        fehlergrund(e, QStringLiteral("Die Komprimierung der Datenbank"));
        // A partly written copy is removed, so the next attempt starts without it.
        QFile::remove(target);
        ui.message(failure);
        return;
    }
    // The session closes the database and renames the copy over it; the program ends next, so
    // the database stays closed. On a failed rename the database file was not touched and work goes
    // on with it.
    QString grund;
    // datenbankErsetzen returns an empty reason on success and a reason text when the copy could
    // not replace the database. A DbError here means the swapped-in file could not be opened; the
    // program then ends right after the critical message.
    try {
        grund = m_sitzung.datenbankErsetzen(target, false);
    } catch (const db::DbError &e) {
        ui.message(m_sitzung.abweisungstext(fehlergrund(e, QStringLiteral("Das Öffnen der komprimierten Datenbank"))),
                   Ui::Icon::Critical);
        m_sitzung.programmBeenden();
        return;
    }
    // A non-empty reason goes only to the debug log. The user sees the general failure text, and
    // the unused copy is deleted.
    if (!grund.isEmpty()) {
        qWarning("kerfa: the compacted copy %s could not replace the database: %s", qPrintable(target),
                 qPrintable(grund));
        QFile::remove(target);
        ui.message(failure);
        return;
    }
    ui.message(QStringLiteral("Die Komprimierung wurde erfolgreich abgeschlossen.") + br + br
               + QStringLiteral("KERFA 9.0 wird nun beendet. Bitte starten Sie KERFA neu, damit die Datenbasis "
                                "geladen wird!"));
    // The program also ends after success, and the replaced database is not reopened here.
    m_sitzung.programmBeenden();
}

// Writes a HIT arrival (index 0) or departure (any other index) for the grid's current animal
// after asking for a date. The user gets a confirmation only when hitmeldungschreiben returns
// true.
void Massenaktionen::hitMeldung(int index)
{
    Ui &ui = *m_ctx.ui;
    betriebsnummerpruefen(m_ctx);
    const QString a = m_grid.current(QStringLiteral("Betriebsnummer")).toString();
    const QString o = m_ctx.settings->eigeneBetriebsnummer();
    // The refusal appears only when neither the animal's Betriebsnummer nor the user's own one is
    // 12 characters long. When both are, the animal's number is the one used in the notice.
    if (a.size() != 12 && o.size() != 12) {
        ui.message(QStringLiteral("Die Meldung kann nicht ausgeführt werden, weil die Betriebsnummer nicht korrekt ist "
                                  "(keine 12 Zeichen lang ist)"));
        return;
    }
    const QString b = a.size() == 12 ? a : o;
    const bool zugang = index == 0;
    const QString l1 = zugang ? QStringLiteral("Bitte tragen Sie das Datum ein, zu dem das Tier bei HIT angemeldet "
                                               "werden soll!")
                              : QStringLiteral("Bitte tragen Sie das Datum ein, zu dem das Tier bei HIT abgemeldet "
                                               "werden soll!");
    const QString l2 = zugang ? QStringLiteral("WICHTIG!!! Durch die Neueingabe eines Tieres wird dieses automatisch "
                                               "angemeldet.")
                              : QStringLiteral("WICHTIG!!! Das Tier wird mit einer Standard-Abmeldung gemeldet (z.B. "
                                               "ohne Todesart). Durch das Eintragen eines Abgangsdatum beim Tier wird "
                                               "dieses automatisch abgemeldet.");
    const QString br = m_ctx.Zeilenumbruch;
    const QString answer = ui.input(
        l1 + br + br + l2
        + QStringLiteral(" Achten Sie deshalb darauf, daß es nicht zu einer Doppelmeldung kommt. Außerdem sollten Sie "
                         "beachten, daß die Meldungen nach Hit erst mit dem Hai-Tier-Programm ausgeführt werden!")
        + br + br + QStringLiteral("Die Meldung bezieht sich auf die Betriebsnummer ") + b);
    // datumergaenzen yields an empty string for an answer it cannot turn into a date, and the
    // notice stops here.
    const QString d = datumergaenzen(m_ctx, answer);
    if (d.isEmpty()) {
        ui.message(QStringLiteral("Das Datum war nicht korrekt. Die An- bzw. Abmeldung wurde nicht akzeptiert."));
        return;
    }
    // The notice line has three fields joined by semicolons: the trimmed Lebensnr, the chosen
    // 12-character Betriebsnummer and the completed date.
    const QString line = m_grid.current(QStringLiteral("Lebensnr")).toString().trimmed() + u';' + b + u';' + d;
    const bool written =
        hitmeldungschreiben(m_ctx, QString::fromLatin1(zugang ? HitZugang : HitAbgang), line);
    // Confirmed only when the notice writer really appended the line.
    if (!written)
        return;
    ui.message(QStringLiteral("Das Tier wurde zum ") + d
               + (zugang ? QStringLiteral(" angemeldet. Starten Sie später noch Hai-Tier, um die Abmeldung zu "
                                          "übertragen.")
                         : QStringLiteral(" abgemeldet. Starten Sie später noch Hai-Tier, um die Abmeldung zu "
                                          "übertragen.")));
}

} // namespace kerfa::mainwindow
