/*
 * Runs the main window's life cycle and wires its parts together. The constructor picks the
 * session, connects the change notifier, forwards the grid control's notifications to the window's
 * callbacks and puts the grid into the context. startup() runs its checks in a fixed order,
 * opening the database before the animals' field list is read, and wraps its writing steps in
 * startschritt. activate() reloads the grid while ListeNeuLesen is 1, and its first call also
 * shows due dates, the caption and the update reminder. shutdown() stops after any step that ended
 * the session. The remaining methods forward to Rastersteuerung and Massenaktionen, or guard
 * commands that need a current animal, a female one or an empty animals' table.
 */
#include "kerfalogik.h"

#include "befehle.h"

#include "core/fehlergrenze.h"
#include "core/spaltenbreiten.h"

#include "core/kxsubs.h"

#include "core/clock.h"
#include "core/db/database.h"
#include "core/hitmeldung.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringEncoder>

namespace kerfa::mainwindow {

namespace {

// The application hands its session in through the context; a logic made without one (tests,
// benchmark) runs its own.
// A step of the start-up inside the write boundary; silent when the session ended the program
// over a damaged file (it told the user itself).
void startschritt(Ui &ui, const Sitzung &sitzung, const QString &was, const std::function<void()> &schritt)
{
    // The step runs inside schreibaktion, which gets the ui and the description `was`.
    schreibaktion(
        ui,
        [&] {
            try {
                // Any exception other than db::DbError passes through unchanged.
                schritt();
            } catch (const db::DbError &) {
                // A DbError is swallowed only when the session has already ended. Otherwise it is
                // rethrown to schreibaktion.
                if (!sitzung.beendet())
                    throw;
            }
        },
        was);
}

// `eigene` receives the session this logic makes for itself. The caller keeps it alive.
Sitzung &sitzungFuer(AppContext &ctx, std::unique_ptr<Sitzung> &eigene)
{
    // A session made by an earlier main window is not reused. A fresh one is made and flagged the
    // same way.
    if (!ctx.sitzung || ctx.sitzung->vonHauptfensterAngelegt) {
        eigene = std::make_unique<Sitzung>(ctx);
        eigene->vonHauptfensterAngelegt = true;
    }
    // The reference is read from the context after that step, not from `eigene`.
    return *ctx.sitzung;
}

} // namespace

// The member order in the header matters. m_eigeneSitzung and m_sitzung come before m_raster,
// m_start and m_massen, so the session exists before they take it. The mass actions get
// datenkerfalesen as their way to reload the grid.
KerfaLogik::KerfaLogik(AppContext &ctx, KerfaEnvironment env, KerfaServices services)
    : m_ctx(ctx), m_env(std::move(env)), m_services(std::move(services)),
      m_sitzung(&sitzungFuer(m_ctx, m_eigeneSitzung)), m_raster(m_ctx, m_env.columnWidthsFile),
      m_start(m_ctx, m_env, *m_sitzung), m_massen(m_ctx, m_raster.grid(), *m_sitzung, [this] { datenkerfalesen(); })
{
    // An existing beenden callback is kept. m_setztBeenden records that this one is ours, so the
    // destructor clears only ours.
    if (!m_sitzung->beenden) {
        m_sitzung->beenden = [this] {
            // The callback is checked when it runs, so services.quit may be empty or filled in
            // later.
            if (m_services.quit)
                m_services.quit();
        };
        m_setztBeenden = true;
    }
    // A commit that changed the animals' table, which the herd grid shows (its field list and
    // saved screens are queries of it): the grid is reloaded at the next activation.
    QObject::connect(&m_ctx.aenderungen, &Aenderungsmelder::tabellenGeaendert, &m_aenderungsempfaenger,
                     [this](const QStringList &tabellen) {
                         // Table names are compared without case, so "TIERDATEN" also marks the
                         // list for reloading.
                         if (tabellen.contains(QStringLiteral("Tierdaten"), Qt::CaseInsensitive))
                             m_ctx.ListeNeuLesen = 1;
                     });
    // Like the wrappers below, these check the window's callback when they run. The window may
    // therefore set its callbacks after construction.
    m_raster.onCommandsChanged = [this] { befehlefreischalten(); };
    m_raster.onChecksChanged = [this] {
        if (onChecksChanged)
            onChecksChanged();
    };
    m_raster.onCountsChanged = [this] {
        if (onCountsChanged)
            onCountsChanged();
    };
    m_raster.onSaveWidths = [this] {
        if (onSaveWidths)
            onSaveWidths();
    };
    // Other windows reach the grid through the context. The destructor clears this pointer, but
    // only if it still points here.
    m_ctx.herdGrid = &m_raster.grid();
}

KerfaLogik::~KerfaLogik()
{
    if (m_ctx.herdGrid == &m_raster.grid())
        m_ctx.herdGrid = nullptr;
    // Clearing our callback keeps the session from calling a captured `this` after the logic is
    // gone.
    if (m_setztBeenden)
        m_sitzung->beenden = nullptr;
    // Does nothing when the context supplied the session.
    m_eigeneSitzung.reset();
}

Sitzung &KerfaLogik::sitzung()
{
    return *m_sitzung;
}

int KerfaLogik::textfeldBreit() const
{
    return m_ctx.settings->textfeldBreit();
}

// ---------------------------------------------------------------- start-up

bool KerfaLogik::startup()
{
    Ui &ui = *m_ctx.ui;
    // A second instance stops the start at once, before any path or database is touched.
    if (!m_start.einzigeInstanz())
        return false;
    m_start.druckerpruefen();

    m_ctx.Datenbankpfad = m_ctx.path(QStringLiteral("kerfa.mdb"));
    m_ctx.ListeNeuLesen = 1;
    // The working date is stored as "dd.MM.yyyy" text, the form datumlesen reads back in
    // termineanzeigen.
    m_ctx.Arbeitsdatum = m_ctx.clock->today().toString(QStringLiteral("dd.MM.yyyy"));

    m_start.schreibschutzpruefen();
    if (!m_start.datenbankoeffnen())
        return false;
    // This needs the open database, so it cannot move above datenbankoeffnen.
    m_raster.setTierdatenFields(m_ctx.db->columns(QStringLiteral("Tierdaten")));
    if (!m_start.regionalsettingspruefen())
        return false;
    befehlefreischalten();
    verzeichnishaitier(m_ctx);
    // A damaged settings file has been kept aside by the load; say so once.
    if (const QString meldung = einstellungenladen(m_ctx).meldung(m_ctx.Zeilenumbruch); !meldung.isEmpty())
        ui.message(meldung, Ui::Icon::Warning);
    Settings &settings = *m_ctx.settings;
    // Without a notification folder, the notification mode is set to 2.
    if (m_ctx.HitMeldeordner.isEmpty())
        settings.setHitMeldemodus(2);
    // Notices of a handheld import that ended between its commit and their append.
    startschritt(ui, *m_sitzung, QStringLiteral("Das Anfügen der offenen HIT-Meldungen"), [this] {
        Findings meldebefunde;
        // Findings are gathered first, then shown together.
        offeneHitmeldungenSchreiben(m_ctx, meldebefunde);
        hitmeldebefundeZeigen(m_ctx, meldebefunde);
    });
    if (settings.filterHinweisAus() == 0 && settings.anzeigefilter() != 0)
        ui.message(QStringLiteral("In der momentanen Einstellung werden nicht alle Tiere angezeigt. Mit ANZEIGEN / "
                                  "Alle können Sie alle Tiere anzeigen lassen."));
    if (onChecksChanged)
        onChecksChanged();
    if (onLayoutChanged)
        onLayoutChanged();
    // The cycle-date pass is skipped when no procedure was supplied.
    m_start.bildschirmpruefen();
    if (m_services.zyklusdatenberechnen)
        startschritt(ui, *m_sitzung, QStringLiteral("Die Berechnung der Zyklusdaten"),
                     [this] { m_services.zyklusdatenberechnen(m_ctx); });
    // A step may have ended the session without throwing. The start then counts as failed.
    return !m_sitzung->beendet();
}


// ---------------------------------------------------------------- activation

void KerfaLogik::activate()
{
    // Set by startup, by an animals' table commit or by other windows. Reset after the reload, so
    // each request reloads once.
    if (m_ctx.ListeNeuLesen == 1)
        datenkerfalesen();
    m_ctx.ListeNeuLesen = 0;
    // A one-shot request for a row: the value is applied, then cleared.
    if (m_ctx.AktuelleTierzeile != 0) {
        m_raster.grid().setCurrentRow(m_ctx.AktuelleTierzeile);
        m_ctx.AktuelleTierzeile = 0;
    }
    if (m_firstActivationDone)
        return;
    if (m_ctx.settings->termineBeimStart() == 1)
        termineanzeigen();
    m_caption = QStringLiteral("Stallora KERFA ") + QStringLiteral("9.0.69");
    if (onCaptionChanged)
        onCaptionChanged();
    // Set before updateerinnerung, so the first-call steps run at most once even if a later step
    // throws.
    m_firstActivationDone = true;
    updateerinnerung();
}

void KerfaLogik::termineanzeigen()
{
    const QStringList lines = terminzeilen();
    if (lines.isEmpty())
        return;
    const QString br = m_ctx.Zeilenumbruch;
    // Any value other than 0 shows the list without asking.
    if (m_ctx.settings->termineOhneNachfrage() == 0) {
        const QString q =
            QStringLiteral("Es wurden innerhalb der nächsten Woche anstehende Termine gefunden. Sollen diese jetzt "
                           "angezeigt werden?")
            + br + br
            + QStringLiteral("Hinweis: Die Kontrolle der Termine beim Programmstart können Sie in den Einstellungen "
                             "deaktivieren. Diese Terminkontrolle bezieht sich lediglich auf die tagesgenaue "
                             "Berechnung für die Termine Rindern, Besamung, Trächtigkeit, Trockenstellung und Kalbung");
        if (!m_ctx.ui->yes(q))
            return;
    }
    m_ctx.Listendatei = m_ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter out = berichtskopfschreiben(m_ctx);
    // The list covers the working date up to the date seven days later.
    const QDate bis = datumlesen(m_ctx.Arbeitsdatum).addDays(7);
    out.line(QStringLiteral("Termine vom ") + m_ctx.Arbeitsdatum + QStringLiteral(" bis ") + datumtext(bis));
    out.line(QStringLiteral("LEBENSNUMMER      TIERNAME    STALL/PLATZ  RINDERN     BESAMUNG    TRÄCHTIG    "
                            "TROCKEN     KALBUNG   "));
    // 101 dashes underline the header line.
    out.line(QString(101, u'-'));
    for (const QString &l : lines)
        out.line(l);
    out.line();
    // The text window opens only when the file was written completely.
    if (!out.close()) {
        m_ctx.ui->message(QStringLiteral("Die Terminliste konnte nicht geschrieben werden.") + m_ctx.Zeilenumbruch
                              + out.errorString(),
                          Ui::Icon::Warning);
        return;
    }
    if (m_services.showWindow)
        m_services.showWindow(QStringLiteral("KA_Textausgabe"), false);
}

void KerfaLogik::updateerinnerung()
{
    Settings &settings = *m_ctx.settings;
    // The counter wraps so it cannot grow without bound: 30001 becomes 1, then the increment below
    // makes it 2.
    if (settings.programmstarts() > 30000)
        settings.setProgrammstarts(1);
    settings.setProgrammstarts(settings.programmstarts() + 1);
    // The reminder comes on every 20th start, for example when the count goes from 19 to 20.
    if (settings.programmstarts() % 20 == 0) {
        m_ctx.ui->message(QStringLiteral("Bitte [OK] klicken, um zu prüfen, ob Updates verfügbar sind."),
                          Ui::Icon::None);
        if (m_services.showWindow)
            m_services.showWindow(QStringLiteral("KV_Updatemanager"), true);
    }
}

// ---------------------------------------------------------------- shut-down

void KerfaLogik::shutdown()
{
    // Each step may end the program (a damaged database found, a restore of a backup started
    // from the reminder): the steps after it would write over what that step did.
    if (m_sitzung->beendet())
        return;
    spaltenbreitenspeichern();
    if (m_sitzung->beendet())
        return;
    // The HTML output's further pages; each is tried once, so a page that is in use or cannot
    // be deleted never holds up the end of the program.
    const QDir dir(m_ctx.Programmpfad);
    // The result of remove is ignored.
    for (const QString &f : dir.entryList({QStringLiteral("report-*.htm")}, QDir::Files))
        QFile::remove(dir.filePath(f));
    sicherungserinnerung();
    if (m_sitzung->beendet())
        return;
    // A failure is shown to the user there; the old file stays as it was.
    einstellungenspeichern(m_ctx);
}

void KerfaLogik::sicherungserinnerung()
{
    const QString last = m_ctx.settings->letzteSicherung().trimmed();
    const QDate lastDate = datumlesen(last);
    QString text;
    // An empty or unreadable date counts as never backed up.
    if (last.isEmpty() || !lastDate.isValid())
        text = QStringLiteral("Sie haben noch nie ein Backup (Datensicherung) gemacht.");
    else if (lastDate.daysTo(m_ctx.clock->today()) >= m_ctx.settings->sicherungsIntervall())
        text = QStringLiteral("Sie haben seit dem ") + m_ctx.settings->letzteSicherung()
               + QStringLiteral(" keine Datensicherung mehr gemacht.");
    if (text.isEmpty())
        return;
    const QString br = m_ctx.Zeilenumbruch;
    // The backup window opens modally, and only when the user agrees and showWindow is set.
    if (m_ctx.ui->yes(text + br + br + QStringLiteral("Soll jetzt eine Datensicherung gemacht werden?"))
        && m_services.showWindow)
        m_services.showWindow(QStringLiteral("KA_Datensicherung"), true);
}

void KerfaLogik::endProgram()
{
    m_sitzung->programmBeenden();
}

// ---------------------------------------------------------------- mass actions

void KerfaLogik::bestandSelektieren()
{
    // These mass actions forward unchanged to Massenaktionen, which also gets the grid and the
    // session.
    m_massen.bestandSelektieren();
}

void KerfaLogik::markierteSelektieren()
{
    m_massen.markierteSelektieren();
}

void KerfaLogik::markierteTiereLoeschen()
{
    m_massen.markierteTiereLoeschen();
}

void KerfaLogik::stallplaetzeAusLebensnummer()
{
    m_massen.stallplaetzeAusLebensnummer();
}

void KerfaLogik::stallplaetzeOptimieren()
{
    m_massen.stallplaetzeOptimieren();
}

void KerfaLogik::datenbankKomprimieren()
{
    m_massen.datenbankKomprimieren();
}

void KerfaLogik::hitMeldung(int index)
{
    m_massen.hitMeldung(index);
}

// ---------------------------------------------------------------- herd grid

int KerfaLogik::anzeigefilter() const
{
    // The herd-grid methods forward unchanged to Rastersteuerung.
    return m_raster.anzeigefilter();
}

void KerfaLogik::datenkerfalesen()
{
    m_raster.datenkerfalesen();
}

void KerfaLogik::chooseDisplayFilter(int index)
{
    m_raster.chooseDisplayFilter(index);
}

void KerfaLogik::chooseScreen(int index)
{
    m_raster.chooseScreen(index);
}

void KerfaLogik::userSorted(int column, int direction)
{
    m_raster.userSorted(column, direction);
}

int KerfaLogik::columnResized(int column, int width)
{
    return m_raster.columnResized(column, width);
}

void KerfaLogik::spaltenbreitenspeichern()
{
    m_raster.spaltenbreitenspeichern();
}

QStringList KerfaLogik::terminzeilen() const
{
    return m_raster.terminzeilen();
}

// ---------------------------------------------------------------- command states

// The groups come from the one command table (befehle.h).
const QStringList &KerfaLogik::animalGroupMenus()
{
    // Each list is built once on first use and shared afterwards, so the command table is read
    // only once per group.
    static const QStringList names = steuerelemente(Befehlsgruppe::AktuellesTier);
    return names;
}

const QStringList &KerfaLogik::animalGroupTools()
{
    static const QStringList names = tasten(Befehlsgruppe::AktuellesTier);
    return names;
}

const QStringList &KerfaLogik::herdGroupMenus()
{
    static const QStringList names = steuerelemente(Befehlsgruppe::Herde);
    return names;
}

const QStringList &KerfaLogik::herdGroupTools()
{
    static const QStringList names = tasten(Befehlsgruppe::Herde);
    return names;
}

void KerfaLogik::befehlefreischalten()
{
    if (onCommandsChanged)
        onCommandsChanged();
}

bool KerfaLogik::popupAllowed(int index)
{
    // Index 0 stays allowed without a current animal. Every other entry needs one.
    if (m_raster.grid().currentRow() == 0 && index > 0) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst das Tier, das Sie ändern oder löschen möchten oder "
                                         "bei dem Sie Buchungen eintragen möchten!"));
        return false;
    }
    return true;
}

bool KerfaLogik::chartAllowed()
{
    if (m_raster.grid().currentRow() == 0) {
        tiermarkierenhinweis(m_ctx);
        return false;
    }
    // The sex is read from the current row's "Geschlecht" cell. Only the text "W" passes.
    if (m_raster.grid().current(QStringLiteral("Geschlecht")).toString() != QStringLiteral("W")) {
        nurweiblichhinweis(m_ctx);
        return false;
    }
    return true;
}

bool KerfaLogik::takeoverAllowed()
{
    // Counted in the table, not in the grid: a display filter can hide every animal.
    const std::optional<qint64> gezaehlt = leseaktionMitErgebnis(
        *m_ctx.ui,
        [&] { return m_ctx.db ? m_ctx.db->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toLongLong() : 0; },
        QStringLiteral("Die Tierdaten"));
    // An empty result means the count was not obtained, and the takeover is refused. With no
    // database open the count is 0, so the takeover is allowed.
    if (!gezaehlt)
        return false;
    const qint64 animals = *gezaehlt;
    if (animals > 0) {
        m_ctx.ui->message(QStringLiteral(
            "Eine Datenübernahme von KERFA 8.0 ist nur möglich, wenn noch keine Tiere eingetragen wurden. Falls Sie "
            "den Datenbestand von KERFA 8.0 übernehmen möchten, dann löschen Sie bitte vorher alle Tiere und starten "
            "Sie diese Aktion nochmals an."));
        return false;
    }
    return true;
}

void KerfaLogik::linksrechts()
{
    Settings &settings = *m_ctx.settings;
    // Any value other than 0 turns into 0, so the width toggles between 0 and 1.
    settings.setTextfeldBreit(settings.textfeldBreit() == 0 ? 1 : 0);
    if (onLayoutChanged)
        onLayoutChanged();
}

} // namespace kerfa::mainwindow
