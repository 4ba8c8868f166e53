/*
 * Drives the main window without any widget of its own. It runs the start-up checks, reads the
 * herd into its KerfaHerdGrid, and keeps the column widths, display filter, sort and remembered
 * screens in the settings; it also runs the steps at the end of the program. It shares state
 * through AppContext, where it publishes its grid and database, and reports changes to the window
 * only through optional callbacks. It opens other windows or quits through KerfaServices. startup
 * must run first, since it opens the database and reads the Tierdaten columns that every herd
 * query is checked against; activate then reads the herd whenever ListeNeuLesen asks for it.
 */
#include "kerfalogic.h"

#include "core/spaltenbreiten.h"

#include "core/kxsubs.h"

#include "core/clock.h"
#include "core/db/database.h"
#include "core/hitmeldung.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringEncoder>

namespace kerfa {


namespace {

QString num(qint64 n)
{
    return QString::number(n);
}

} // namespace

KerfaLogic::KerfaLogic(AppContext &ctx, KerfaEnvironment env, KerfaServices services)
    : m_ctx(ctx), m_env(std::move(env)), m_services(std::move(services))
{
    // The grid is published in the shared context for the life of this object; the destructor
    // withdraws the grid and the database only while the context still points at them.
    m_ctx.herdGrid = &m_grid;
}

KerfaLogic::~KerfaLogic()
{
    if (m_ctx.herdGrid == &m_grid)
        m_ctx.herdGrid = nullptr;
    if (m_db && m_ctx.db == m_db.get())
        m_ctx.db = nullptr;
}

int KerfaLogic::anzeigefilter() const
{
    return m_ctx.settings->anzeigefilter();
}

int KerfaLogic::textfeldBreit() const
{
    return m_ctx.settings->textfeldBreit();
}

// ---------------------------------------------------------------- start-up

bool KerfaLogic::startup()
{
    Ui &ui = *m_ctx.ui;
    // A second running copy and an unwritable data folder both make the lock fail; m_lockError
    // tells the two apart for the message.
    if (!checkSingleInstance()) {
        if (m_lockError == QLockFile::LockFailedError)
            ui.message(QStringLiteral("Die Anwendung wurde bereits gestartet. Mit der Tastenkombination CTRL+ESC "
                                      "können Sie alle aktiven Programme auflisten und auswählen."));
        else
            // No other instance holds the lock: the data folder itself cannot be written.
            ui.message(QStringLiteral("KERFA kann im Datenordner ") + QDir::toNativeSeparators(m_ctx.Programmpfad)
                           + QStringLiteral(" nicht schreiben. Bitte prüfen Sie, ob der Ordner vorhanden und "
                                            "beschreibbar ist. KERFA wird jetzt beendet."),
                       Ui::Icon::Critical);
        return false;
    }
    // A missing printer only warns, and start-up goes on.
    druckerpruefen();

    m_ctx.Datenbankpfad = m_ctx.path(QStringLiteral("kerfa.mdb"));
    // The value 1 makes the first activate read the herd.
    m_ctx.ListeNeuLesen = 1;
    // The working date is kept as dd.MM.yyyy text, which terminzeilen and termineanzeigen read
    // back with datumlesen.
    m_ctx.Arbeitsdatum = m_ctx.clock->today().toString(QStringLiteral("dd.MM.yyyy"));

    schreibschutzpruefen();
    // Without a database, or with unusable regional settings, start-up stops and returns false.
    if (!openDatabase())
        return false;
    if (!regionalsettingspruefen())
        return false;
    // Command states are published here while the grid is still empty; datenkerfalesen publishes
    // them again once the herd has been read.
    befehlefreischalten();
    verzeichnishaitier(m_ctx);
    // A damaged settings file has been kept aside by the load; say so once.
    if (const QString meldung = einstellungenladen(m_ctx).meldung(m_ctx.Zeilenumbruch); !meldung.isEmpty())
        ui.message(meldung, Ui::Icon::Warning);
    Settings &settings = *m_ctx.settings;
    // With no HIT report folder configured, the report mode is set to 2.
    if (m_ctx.HitMeldeordner.isEmpty())
        settings.setHitMeldemodus(2);
    if (settings.filterHinweisAus() == 0 && settings.anzeigefilter() != 0)
        ui.message(QStringLiteral("In der momentanen Einstellung werden nicht alle Tiere angezeigt. Mit ANZEIGEN / "
                                  "Alle können Sie alle Tiere anzeigen lassen."));
    if (onChecksChanged)
        onChecksChanged();
    if (onLayoutChanged)
        onLayoutChanged();
    // Only the width is checked; a screen narrower than 800 pixels gets the instructions.
    if (m_env.screenSize.width() < 800) {
        const QString br = m_ctx.Zeilenumbruch;
        ui.message(QStringLiteral("KERFA erfordert eine Bildschirmeinstellung von mindestens 800x600 Bildpunkten. Ihr "
                                  "Monitor ist auf 640x480 Bildpunkte eingestellt. Bitte stellen Sie Ihren Monitor auf "
                                  "mindestens 800x600 Bildpunkte ein, damit Sie effizient mit KERFA arbeiten können. "
                                  "Wenn Sie die Monitoreinstellung auf 640x480 Bildpunkten belassen, dann werden Ihnen "
                                  "nicht alle Module in vollem Umfang sichtbar dargestellt.")
                   + br + br + QStringLiteral("Sie stellen den Monitor wie folgt auf 800x600 Bildpunkte ein:") + br
                   + QStringLiteral("1. Öffnen Sie das Modul Start-Einstellungen-Systemsteuerung.") + br
                   + QStringLiteral("2. Doppelklicken Sie auf das Icon 'Anzeige'") + br
                   + QStringLiteral("3. Wählen Sie das Register 'Einstellungen' aus.") + br
                   + QStringLiteral("4. Verschieben Sie den Regler für die Auflösung auf 800x600 Bildpunkte."));
    }
    // The cycle data service is optional. A database error there only warns and start-up still
    // succeeds; other exceptions are not caught here.
    if (m_services.zyklusdatenberechnen) {
        try {
            m_services.zyklusdatenberechnen(m_ctx);
        } catch (const db::DbError &e) {
            ui.message(e.message(), Ui::Icon::Warning);
        }
    }
    return true;
}

bool KerfaLogic::checkSingleInstance()
{
    m_lock = std::make_unique<QLockFile>(m_ctx.path(QStringLiteral("kerfa.lock")));
    m_lock->setStaleLockTime(0);
    // A timeout of 0 makes tryLock return at once instead of waiting.
    if (m_lock->tryLock(0))
        return true;
    // A lock left behind by a crashed run belongs to no running process.
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile() && m_lock->tryLock(0))
        return true;
    // The error is kept for the message in startup, and the failed lock object is dropped; after a
    // success the lock stays held in m_lock.
    m_lockError = m_lock->error();
    m_lock.reset();
    return false;
}

void KerfaLogic::druckerpruefen()
{
    bool installed = false;
    try {
        // Without a probe the printer counts as installed; a probe that throws counts as no
        // printer.
        installed = m_env.printerInstalled ? m_env.printerInstalled() : true;
    } catch (...) {
        installed = false;
    }
    if (!installed)
        m_ctx.ui->message(QStringLiteral(
            "Es ist kein Drucker installiert bzw. eingerichtet. Bitte installieren Sie einen Drucker, bevor Sie mit "
            "KERFA arbeiten, weil es sonst zu Programmabbrüchen kommen kann! Falls Sie keinen Drucker verwenden, "
            "installieren Sie bitte trotzdem einen beliebigen Druckertreiber."));
}

void KerfaLogic::schreibschutzpruefen()
{
    // Read-only means: the owner may not write the file.
    QStringList readOnly;
    // Hidden and system files are counted as well.
    const QFileInfoList files = QDir(m_ctx.Programmpfad).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : files)
        if (!(fi.permissions() & QFileDevice::WriteOwner))
            readOnly.append(fi.absoluteFilePath());
    if (readOnly.isEmpty())
        return;
    const QString br = m_ctx.Zeilenumbruch;
    const QString text = QStringLiteral("ACHTUNG!!!") + br + br
                         + QStringLiteral("Im Installationsverzeichnis von KERFA befinden sich ") + num(readOnly.size())
                         + QStringLiteral(" Dateien, die mit einem Schreibschutz versehen sind. Dadurch kann es bei "
                                          "KERFA zu Funktionsstörungen kommen. Soll der Schreibschutz an den Dateien "
                                          "aufgehoben werden?");
    // Nothing is changed unless the user agrees; files that still cannot be made writable are
    // listed by name afterwards.
    if (!m_ctx.ui->yes(text))
        return;
    QStringList failed;
    for (const QString &f : readOnly) {
        QFile file(f);
        if (!file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner))
            failed.append(QFileInfo(f).fileName());
    }
    if (!failed.isEmpty())
        m_ctx.ui->message(QStringLiteral("Der Schreibschutz folgender Dateien konnte nicht aufgehoben werden:") + br
                              + failed.join(br),
                          Ui::Icon::Warning);
}

bool KerfaLogic::openDatabase()
{
    try {
        // Any std::exception from opening or creating the file ends start-up; a DbError adds its
        // own message, and any other exception adds its what() text.
        m_db = datenbankoeffnenOderAnlegen(m_ctx.Datenbankpfad);
    } catch (const std::exception &e) {
        const auto *dbe = dynamic_cast<const db::DbError *>(&e);
        m_ctx.ui->message(QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(m_ctx.Datenbankpfad)
                              + QStringLiteral(" kann nicht geöffnet werden. KERFA wird jetzt beendet.")
                              + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch
                              + (dbe ? dbe->message() : QString::fromLocal8Bit(e.what())),
                          Ui::Icon::Critical);
        return false;
    }
    m_ctx.db = m_db.get();
    // These columns are the known fields against which parseGridQuery checks every stored herd
    // query.
    m_tierdatenFields = m_db->columns(QStringLiteral("Tierdaten"));
    return true;
}

bool KerfaLogic::regionalsettingspruefen()
{
    const QLocale &loc = m_env.locale;
    QString dateFormat = loc.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    // Usable means that both test dates parse in that format and that 1.0 is written with a
    // decimal comma.
    const bool ok = loc.toDate(QStringLiteral("01.01.1999"), dateFormat).isValid()
                    && loc.toDate(QStringLiteral("01.01.2001"), dateFormat).isValid()
                    && loc.toString(1.0, 'f', 3).contains(u',');
    const QString br = m_ctx.Zeilenumbruch;
    Ui &ui = *m_ctx.ui;
    if (!ok) {
        ui.message(QStringLiteral("WICHTIG!!! Die Datumsberechnung oder Zahlenumrechnung kann nicht korrekt erkannt "
                                  "werden. Bitte stellen Sie unter Start/Einstellungen/Systemsteuerung/"
                                  "Ländereinstellung folgende Werte ein!")
                   + br + br + QStringLiteral("Ländereinstellung = Deutsch (Standard)") + br + br
                   + QStringLiteral("Zahlen:") + br + QStringLiteral("Dezimaltrennzeichen = ,") + br
                   + QStringLiteral("Anzahl Dezimalstellen = 2") + br
                   + QStringLiteral("Symbol für Zifferngruppierung = .") + br
                   + QStringLiteral("Anzahl Ziffern je Gruppe = 3") + br + br
                   + QStringLiteral("Währung: (siehe Zahlen)") + br + br + QStringLiteral("Uhrzeit:") + br
                   + QStringLiteral("Zeitformat = HH:mm:ss") + br + QStringLiteral("Zeittrennzeichen = :") + br + br
                   + QStringLiteral("Datum:") + br + QStringLiteral("Datumformat = TT.MM.JJ oder TT.MM.JJJJ") + br
                   + QStringLiteral("Trennzeichen = .") + br + br
                   + QStringLiteral("Da diese Einstellung Standard sind und für KERFA zwingend erforderlich sind, "
                                    "wird KERFA jetzt beendet!"));
        return false;
    }
    // A currency string ending in DM only warns.
    if (loc.toCurrencyString(0.0).right(2) == QStringLiteral("DM"))
        ui.message(QStringLiteral("Ihr Rechner ist noch auf die Währung DM eingestellt. Bitte stellen Sie in den "
                                  "Systemeinstellungen (Ländereinstellung) die Währung auf Euro ein!"));
    const QString now = loc.toString(m_ctx.clock->now(), dateFormat + QStringLiteral(" HH:mm:ss"));
    // The blank sits at index 10 only when the date part is 10 characters long, as dd.MM.yyyy is;
    // any other length warns, but start-up goes on.
    if (now.indexOf(u' ') != 10)
        ui.message(QStringLiteral("Achtung!") + br + br
                   + QStringLiteral("In den Systemsteuerungen ist das Datumformat nicht auf TT.MM.JJJJ eingestellt. "
                                    "Bei datumspezifischen Berechnungen kann es deshalb zu fehlerhaften Berechnungen "
                                    "kommen. Um dies auszuschließen, sollten Sie in den Systemsteuerungen das "
                                    "Datumformat auf TT.MM.JJJJ einstellen."));
    return true;
}

// ---------------------------------------------------------------- activation

void KerfaLogic::activate()
{
    // The herd is read again only when ListeNeuLesen is 1, and the flag is cleared either way.
    if (m_ctx.ListeNeuLesen == 1)
        datenkerfalesen();
    m_ctx.ListeNeuLesen = 0;
    // A nonzero AktuelleTierzeile is a row number to make current; it is used once and then reset
    // to 0.
    if (m_ctx.AktuelleTierzeile != 0) {
        m_grid.setCurrentRow(m_ctx.AktuelleTierzeile);
        m_ctx.AktuelleTierzeile = 0;
    }
    // Everything below runs on the first activation only.
    if (m_firstActivationDone)
        return;
    if (m_ctx.settings->termineBeimStart() == 1)
        termineanzeigen();
    m_caption = QStringLiteral("Stallora KERFA ") + QStringLiteral("9.0.69");
    if (onCaptionChanged)
        onCaptionChanged();
    m_firstActivationDone = true;
    updateerinnerung();
}

QStringList KerfaLogic::terminzeilen() const
{
    // The window runs from the working date to seven days later, both days included; the dates are
    // compared as datumsortierbar strings.
    const QDate arbeitsdatum = datumlesen(m_ctx.Arbeitsdatum);
    const QString from = datumsortierbar(QVariant(arbeitsdatum));
    const QString to = datumsortierbar(QVariant(arbeitsdatum.addDays(7)));
    static const char *const dueFields[] = {"N_Rindern", "N_Besamung", "N_Traechtigkeit", "N_Trocken", "N_Kalbung"};
    int cols[5];
    for (int i = 0; i < 5; ++i)
        cols[i] = m_grid.columnOf(QString::fromLatin1(dueFields[i]));
    const int cLnr = m_grid.columnOf(QStringLiteral("Lebensnr"));
    const int cName = m_grid.columnOf(QStringLiteral("Tiername"));
    const int cStall = m_grid.columnOf(QStringLiteral("StallPlatz"));

    QStringList lines;
    // A row is listed when at least one of its five next-event dates falls in the window; a date
    // outside the window leaves ten blanks, so the columns stay aligned.
    for (int r = 1; r <= m_grid.rowCount(); ++r) {
        QStringList dates;
        bool any = false;
        for (int i = 0; i < 5; ++i) {
            const QString cell = m_grid.cell(r, cols[i]).toString();
            const QString s = datumsortierbar(QVariant(cell));
            if (!cell.isEmpty() && !s.isEmpty() && from <= s && s <= to) {
                dates.append(cell);
                any = true;
            } else {
                dates.append(QString(10, u' '));
            }
        }
        if (!any)
            continue;
        // The widths 18, 12 and 13 match the header line in termineanzeigen. With five
        // 10-character date columns and two blanks between them, a line is 101 characters long,
        // the length of the dashed rule.
        lines.append(textlinksbuendig(m_grid.cell(r, cLnr).toString(), 18)
                     + textlinksbuendig(m_grid.cell(r, cName).toString(), 12)
                     + textlinksbuendig(m_grid.cell(r, cStall).toString(), 13)
                     + dates.join(QStringLiteral("  ")));
    }
    return lines;
}

void KerfaLogic::termineanzeigen()
{
    const QStringList lines = terminzeilen();
    // When nothing is due within the week, there is neither a question nor a list.
    if (lines.isEmpty())
        return;
    const QString br = m_ctx.Zeilenumbruch;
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
    // The list goes to LISTE.TXT and is then shown in the text output window; a failed write warns
    // and shows nothing.
    m_ctx.Listendatei = m_ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter out = berichtskopfschreiben(m_ctx);
    const QDate bis = datumlesen(m_ctx.Arbeitsdatum).addDays(7);
    out.line(QStringLiteral("Termine vom ") + m_ctx.Arbeitsdatum + QStringLiteral(" bis ") + datumtext(bis));
    out.line(QStringLiteral("LEBENSNUMMER      TIERNAME    STALL/PLATZ  RINDERN     BESAMUNG    TRÄCHTIG    "
                            "TROCKEN     KALBUNG   "));
    out.line(QString(101, u'-'));
    for (const QString &l : lines)
        out.line(l);
    out.line();
    if (!out.close()) {
        m_ctx.ui->message(QStringLiteral("Die Terminliste konnte nicht geschrieben werden.") + m_ctx.Zeilenumbruch
                              + out.errorString(),
                          Ui::Icon::Warning);
        return;
    }
    if (m_services.showWindow)
        m_services.showWindow(QStringLiteral("KA_Textausgabe"), false);
}

void KerfaLogic::updateerinnerung()
{
    Settings &settings = *m_ctx.settings;
    // Above 30000 the start counter goes back to 1 before it is raised, so it becomes 2. Every
    // 20th start asks to check for updates; for example, a stored 19 is raised to 20 and triggers
    // the question.
    if (settings.programmstarts() > 30000)
        settings.setProgrammstarts(1);
    settings.setProgrammstarts(settings.programmstarts() + 1);
    if (settings.programmstarts() % 20 == 0) {
        m_ctx.ui->message(QStringLiteral("Bitte [OK] klicken, um zu prüfen, ob Updates verfügbar sind."),
                          Ui::Icon::None);
        if (m_services.showWindow)
            m_services.showWindow(QStringLiteral("KV_Updatemanager"), true);
    }
}

// ---------------------------------------------------------------- shut-down

void KerfaLogic::shutdown()
{
    // Widths are saved first, and the settings are saved last, after the backup reminder.
    spaltenbreitenspeichern();
    // The HTML output's further pages; each is tried once, so a page that is in use or cannot
    // be deleted never holds up the end of the program.
    const QDir dir(m_ctx.Programmpfad);
    for (const QString &f : dir.entryList({QStringLiteral("report-*.htm")}, QDir::Files))
        QFile::remove(dir.filePath(f));
    sicherungserinnerung();
    // A failure is shown to the user there; the old file stays as it was.
    einstellungenspeichern(m_ctx);
}

void KerfaLogic::sicherungserinnerung()
{
    const QString last = m_ctx.settings->letzteSicherung().trimmed();
    const QDate lastDate = datumlesen(last);
    QString text;
    // An empty or unreadable last-backup date counts as never. Otherwise a reminder comes once the
    // days since the backup reach the interval: with an interval of 7, a backup 7 days ago reminds
    // and one 6 days ago does not.
    if (last.isEmpty() || !lastDate.isValid())
        text = QStringLiteral("Sie haben noch nie ein Backup (Datensicherung) gemacht.");
    else if (lastDate.daysTo(m_ctx.clock->today()) >= m_ctx.settings->sicherungsIntervall())
        text = QStringLiteral("Sie haben seit dem ") + m_ctx.settings->letzteSicherung()
               + QStringLiteral(" keine Datensicherung mehr gemacht.");
    if (text.isEmpty())
        return;
    const QString br = m_ctx.Zeilenumbruch;
    if (m_ctx.ui->yes(text + br + br + QStringLiteral("Soll jetzt eine Datensicherung gemacht werden?"))
        && m_services.showWindow)
        m_services.showWindow(QStringLiteral("KA_Datensicherung"), true);
}

void KerfaLogic::endProgram()
{
    if (m_services.quit)
        m_services.quit();
}

// ---------------------------------------------------------------- herd grid

QString KerfaLogic::widthsSection() const
{
    // Each remembered screen keeps its own widths: screen 0 uses the section datali, and screen 3
    // uses datali3.
    return m_aktuellerBildschirm == 0 ? QStringLiteral("datali")
                                      : QStringLiteral("datali") + num(m_aktuellerBildschirm);
}

void KerfaLogic::loadWidths()
{
    const auto store = spaltenbreitenspeicher(widthsSection(), m_env.columnWidthsFile);
    for (int c = 0; c < m_grid.columnCount(); ++c) {
        // Keys are the lower-case field names; a missing or zero width leaves the column as it is.
        const int w = store->value(m_grid.fieldName(c).toLower(), 0).toInt();
        if (w > 0)
            m_grid.setColumnWidth(c, w);
    }
}

void KerfaLogic::spaltenbreitenspeichern()
{
    // onSaveWidths runs before writeWidths reads the widths from the grid.
    if (onSaveWidths)
        onSaveWidths();
    writeWidths();
}

void KerfaLogic::writeWidths()
{
    // An empty grid writes nothing, so the stored widths stay untouched.
    if (m_grid.columnCount() == 0)
        return;
    const auto store = spaltenbreitenspeicher(widthsSection(), m_env.columnWidthsFile);
    for (int c = 0; c < m_grid.columnCount(); ++c)
        if (m_grid.columnWidth(c) > 0)
            store->setValue(m_grid.fieldName(c).toLower(), m_grid.columnWidth(c));
}

int KerfaLogic::columnResized(int column, int width)
{
    // No column is narrower than 25; a drag to 10 stores 25 and returns 25 for the view to apply.
    const int w = std::max(width, 25);
    if (onSaveWidths)
        onSaveWidths();
    m_grid.setColumnWidth(column, w);
    writeWidths();
    return w;
}

bool KerfaLogic::showGridQuery(const GridQuery &q, bool sortInGrid)
{
    db::Recordset rs = m_db->query(q.sql());
    // An empty result under a display filter is refused so that the caller can fall back to all
    // animals; with filter 0, an empty herd is shown.
    if (rs.isEmpty() && anzeigefilter() != 0)
        return false;
    m_grid.load(rs);
    loadWidths();
    Settings &settings = *m_ctx.settings;
    // The sort column is 1-based, and a value of 0 or past the last column resets to 1; a
    // direction of 0 or above 2 becomes 0.
    if (settings.sortSpalte() == 0 || settings.sortSpalte() > m_grid.columnCount())
        settings.setSortSpalte(1);
    if (settings.sortRichtung() == 0 || settings.sortRichtung() > 2)
        settings.setSortRichtung(0);
    const int sortColumn = settings.sortSpalte() - 1;
    // A remembered screen keeps the order its own statement produced; only the standard screen is
    // sorted here.
    if (sortInGrid && m_grid.columnCount() > 0)
        m_grid.sort(sortColumn, settings.sortRichtung());
    // The order clause is added to the text that a later "remember screen" stores, for example "
    // order by Tiername DESC".
    m_aktuelleAbfrage += QStringLiteral(" order by ") + m_grid.fieldName(sortColumn);
    if (settings.sortRichtung() == 2)
        m_aktuelleAbfrage += QStringLiteral(" DESC");
    return true;
}

void KerfaLogic::datenkerfalesen()
{
    if (!m_db)
        return;
    m_ctx.BewegungsdatenGeaendert = 0;
    Settings &settings = *m_ctx.settings;
    bool standardFields = false;
    // Each pass either shows the herd or falls back one step: the filter to "Alle Tiere", a
    // remembered screen to the standard screen, a broken field list to the default list.
    for (int pass = 0; pass < 6; ++pass) {
        const int filter = settings.anzeigefilter();
        const QString raster = standardFields ? defaultRasterabfrage() : settings.rasterabfrage();
        const QString standard = raster + displayFilterCondition(filter);
        m_aktuelleAbfrage = standard;
        QString text = standard;
        // A remembered screen is used only when one is chosen and its stored text is not empty;
        // otherwise the text is the field list plus the filter condition.
        const bool saved = m_aktuellerBildschirm != 0
                           && !settings.bildschirmabfrage(m_aktuellerBildschirm).isEmpty();
        if (saved)
            text = settings.bildschirmabfrage(m_aktuellerBildschirm);
        if (onChecksChanged)
            onChecksChanged();

        // A text that does not parse goes straight to the fallbacks below, with no database
        // message.
        const auto parsed = parseGridQuery(text, m_tierdatenFields);
        QString failure;
        if (parsed) {
            try {
                if (showGridQuery(*parsed, !saved)) {
                    befehlefreischalten();
                    writeCounts();
                    return;
                }
                m_ctx.ui->message(QStringLiteral("In der aktuellen Einstellung konnten keine Tiere gefunden werden. "
                                                 "Es werden deshalb alle Tiere angezeigt!"));
                // The filter is reset, and the next pass retries with all animals.
                settings.setAnzeigefilter(0);
                continue;
            } catch (const db::DbError &e) {
                failure = e.message();
            }
        }
        // A stored query that cannot be run.
        const QString br = m_ctx.Zeilenumbruch;
        // A DbError's text is appended to the warning when there is one; when the default list
        // also fails, the grid is cleared, and the commands and counts are still updated.
        if (saved) {
            m_ctx.ui->message(QStringLiteral("Die unter dem Bildschirm ") + num(m_aktuellerBildschirm)
                                  + QStringLiteral(" gemerkte Einstellung kann nicht angezeigt werden. Es wird der "
                                                   "Standardbildschirm angezeigt.")
                                  + (failure.isEmpty() ? QString() : br + br + failure),
                              Ui::Icon::Warning);
            m_aktuellerBildschirm = 0;
        } else if (!standardFields) {
            m_ctx.ui->message(QStringLiteral("Die gespeicherte Datenfelder-Reihenfolge kann nicht angezeigt werden. "
                                             "Es wird die Standard-Reihenfolge angezeigt.")
                                  + (failure.isEmpty() ? QString() : br + br + failure),
                              Ui::Icon::Warning);
            standardFields = true;
        } else {
            m_ctx.ui->message(QStringLiteral("Die Tierdaten können nicht gelesen werden.") + br + br + failure,
                              Ui::Icon::Critical);
            m_grid.clear();
            befehlefreischalten();
            writeCounts();
            return;
        }
    }
}

void KerfaLogic::writeCounts()
{
    const int n = m_grid.rowCount();
    const int cSex = m_grid.columnOf(QStringLiteral("Geschlecht"));
    const int cCalv = m_grid.columnOf(QStringLiteral("L_Kalbung"));
    const int cSel = m_grid.columnOf(QStringLiteral("Selektiert"));
    const int cExit = m_grid.columnOf(QStringLiteral("Abgangsdatum"));
    // Males are all animals not marked W, so 10 animals with 6 marked W give 4 males; cows are
    // animals with a last-calving date.
    int w = 0, k = 0, s = 0, a = 0;
    for (int r = 1; r <= n; ++r) {
        if (m_grid.cell(r, cSex).toString() == QStringLiteral("W"))
            ++w;
        if (!m_grid.cell(r, cCalv).toString().isEmpty())
            ++k;
        if (m_grid.cell(r, cSel).toString() == QStringLiteral("X"))
            ++s;
        if (!m_grid.cell(r, cExit).toString().isEmpty())
            ++a;
    }
    m_countsLine = QStringLiteral("Tabellenübersicht:  Anzahl Tiere: ") + num(n) + QStringLiteral("    Weibliche Tiere: ")
                   + num(w) + QStringLiteral("    Männliche Tiere: ") + num(n - w) + QStringLiteral("    Kühe: ")
                   + num(k);
    // Selected and departed animals appear in the line only when there are any.
    if (s > 0)
        m_countsLine += QStringLiteral("     Selektierte Tiere: ") + num(s);
    if (a > 0)
        m_countsLine += QStringLiteral("    Abgegangene Tiere: ") + num(a);
    if (onCountsChanged)
        onCountsChanged();
}

void KerfaLogic::chooseDisplayFilter(int index)
{
    m_ctx.settings->setAnzeigefilter(index);
    // Choosing a filter always returns to the standard screen.
    m_aktuellerBildschirm = 0;
    datenkerfalesen();
}

void KerfaLogic::chooseScreen(int index)
{
    Settings &settings = *m_ctx.settings;
    // Indices 0 to 5 show a screen, with 0 being the standard one; 6 remembers the current screen,
    // and any other index does nothing.
    if (index >= 0 && index <= 5) {
        if (index == 0 || !settings.bildschirmabfrage(index).trimmed().isEmpty()) {
            m_aktuellerBildschirm = index;
            datenkerfalesen();
        } else {
            m_ctx.ui->message(QStringLiteral(
                "Unter diesem Bildschirm ist noch keine Einstellung gemerkt. Bitte legen Sie eine "
                "Datenfelderreihenfolge und die Sortierung fest und wählen Sie dann unter 'Anzeigen' den Punkt "
                "'Aktuellen Bildschirm merken' aus. Dann geben Sie den Bildschirm 1 bis 5 ein, unter dem die "
                "Einstellung gemerkt werden soll."));
        }
        return;
    }
    if (index != 6)
        return;
    const QString t = m_ctx.ui->input(QStringLiteral("Bitte geben Sie ein, unter welcher Position (1 bis 5) der "
                                                     "Inhalt der aktuellen Bildschirmeinstellung gemerkt werden soll!"));
    // The answer is compared as text with "1" and "5", and the screen number is the digit value of
    // its first character.
    if (t > QStringLiteral("5") || t < QStringLiteral("1")) {
        m_ctx.ui->message(QStringLiteral("Der Bildschirm wurde nicht gemerkt!"));
        return;
    }
    const int n = t.at(0).digitValue();
    // An occupied screen is replaced only after the user agrees.
    if (!settings.bildschirmabfrage(n).isEmpty()
        && !m_ctx.ui->yes(QStringLiteral("Unter dem Bildschirm ") + t
                          + QStringLiteral(" ist bereits eine Bildschirmeinstellung gemerkt. Soll diese ersetzt "
                                           "werden?")))
        return;
    // What is stored is the current query text with its order clause, not the SQL, so it is parsed
    // again whenever the screen is chosen.
    settings.setBildschirmabfrage(n, m_aktuelleAbfrage);
    m_ctx.ui->message(QStringLiteral("Der aktuelle Bildschirminhalt wurde unter dem Bildschirm ") + t
                          + QStringLiteral(" gemerkt."),
                      Ui::Icon::None);
    if (onSaveWidths)
        onSaveWidths();
    // The screen becomes current before the widths are saved, so the widths go into that screen's
    // own section.
    m_aktuellerBildschirm = n;
    spaltenbreitenspeichern();
    if (onChecksChanged)
        onChecksChanged();
}

void KerfaLogic::userSorted(int column, int direction)
{
    m_grid.sort(column, direction);
    Settings &settings = *m_ctx.settings;
    // The settings take the column that the grid reports as sorted; if more than one column
    // reports a state, the last one wins.
    for (int c = 0; c < m_grid.columnCount(); ++c)
        if (m_grid.sortState(c) != 0) {
            settings.setSortSpalte(c + 1);
            settings.setSortRichtung(m_grid.sortState(c));
        }
    const int at = m_aktuelleAbfrage.indexOf(QStringLiteral("order by"));
    // Only an existing order clause is rewritten. The text before "order by" is kept, and the new
    // field and direction follow, so sorting on Tiername descending ends the text with "order by
    // Tiername DESC".
    if (m_aktuelleAbfrage.contains(QStringLiteral(" order by")) && at >= 0) {
        m_aktuelleAbfrage = m_aktuelleAbfrage.left(at) + QStringLiteral(" order by ")
                            + m_grid.fieldName(settings.sortSpalte() - 1);
        if (settings.sortRichtung() == 2)
            m_aktuelleAbfrage += QStringLiteral(" DESC");
    }
}

// ---------------------------------------------------------------- command states

const QStringList &KerfaLogic::animalGroupMenus()
{
    // Each list is built once on the first call and returned by reference.
    static const QStringList names = {QStringLiteral("Z_Tier_ändern"), QStringLiteral("Z_Tier_löschen"),
                                      QStringLiteral("Z_Bewegungsdaten"), QStringLiteral("bakttierhitmeld(0)"),
                                      QStringLiteral("bakttierhitmeld(1)"), QStringLiteral("bakttierummeld")};
    return names;
}

const QStringList &KerfaLogic::animalGroupTools()
{
    static const QStringList names = {
        QStringLiteral("ML_Tieraendern"), QStringLiteral("ML_Rindern"), QStringLiteral("ML_Besamung"),
        QStringLiteral("ML_Traecht"), QStringLiteral("ML_Trocken"), QStringLiteral("ML_Kalbung"),
        QStringLiteral("ML_MLPEingabe"), QStringLiteral("ML_Gesundheitsdaten"), QStringLiteral("ML_Tiertermin"),
        QStringLiteral("ML_Futter"), QStringLiteral("ML_Notizen")};
    return names;
}

const QStringList &KerfaLogic::herdGroupMenus()
{
    static const QStringList names = {
        QStringLiteral("Z_Tiere_selektieren"), QStringLiteral("Z_Tiere_suchen"), QStringLiteral("Z_MLP_einlesen"),
        QStringLiteral("Z_Kuhinformationsbericht"), QStringLiteral("Z_Bewegungsdatenliste"),
        QStringLiteral("Z_Sonstigeberichte"), QStringLiteral("Z_Tabellarischer_Arbeitsplan"),
        QStringLiteral("Z_Bestandsbericht_Standard"), QStringLiteral("Z_Bestandsbericht_Speziell"),
        QStringLiteral("Z_Gesundheitsdaten"), QStringLiteral("Z_MLP_Bericht"),
        QStringLiteral("Z_MLP_Leistungsgruppierung"), QStringLiteral("Z_Grafikübersicht"),
        QStringLiteral("Z_Futterrationsberechnung"), QStringLiteral("Z_Buchungsübersicht"),
        QStringLiteral("Z_Rentabelitätsberechnung"), QStringLiteral("bmelktageaktualisieren"),
        QStringLiteral("Z_MarkSelektieren"), QStringLiteral("Z_Bestandselektieren"), QStringLiteral("Z_Statistiken"),
        QStringLiteral("Z_Statuspläne"), QStringLiteral("Z_Gruppierungen")};
    return names;
}

const QStringList &KerfaLogic::herdGroupTools()
{
    static const QStringList names = {
        QStringLiteral("ML_Suchen"), QStringLiteral("ML_Kuhinfoliste"), QStringLiteral("ML_Bewegungsdatenliste"),
        QStringLiteral("ML_Arbeitspläne"), QStringLiteral("ML_Bestandsbericht"), QStringLiteral("ML_Gesundheitsbericht"),
        QStringLiteral("ML_MLPBericht"), QStringLiteral("ML_Rentabelitätsbericht")};
    return names;
}

void KerfaLogic::befehlefreischalten()
{
    // Only notifies the window; no command state is kept here.
    if (onCommandsChanged)
        onCommandsChanged();
}

bool KerfaLogic::popupAllowed(int index)
{
    // Entry 0 of the popup menu is allowed without a current animal; every other entry needs one.
    if (m_grid.currentRow() == 0 && index > 0) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst das Tier, das Sie ändern oder löschen möchten oder "
                                         "bei dem Sie Buchungen eintragen möchten!"));
        return false;
    }
    return true;
}

bool KerfaLogic::chartAllowed()
{
    if (m_grid.currentRow() == 0) {
        tiermarkierenhinweis(m_ctx);
        return false;
    }
    // Only female animals, those marked W in Geschlecht, pass.
    if (m_grid.current(QStringLiteral("Geschlecht")).toString() != QStringLiteral("W")) {
        nurweiblichhinweis(m_ctx);
        return false;
    }
    return true;
}

bool KerfaLogic::takeoverAllowed()
{
    // Counted in the table, not in the grid: a display filter can hide every animal.
    qint64 animals = 0;
    try {
        // With no database the count is 0 and the takeover is allowed; a DbError warns and
        // refuses.
        animals = m_db ? m_db->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toLongLong() : 0;
    } catch (const db::DbError &e) {
        m_ctx.ui->message(e.message(), Ui::Icon::Warning);
        return false;
    }
    if (animals > 0) {
        m_ctx.ui->message(QStringLiteral(
            "Eine Datenübernahme von KERFA 8.0 ist nur möglich, wenn noch keine Tiere eingetragen wurden. Falls Sie "
            "den Datenbestand von KERFA 8.0 übernehmen möchten, dann löschen Sie bitte vorher alle Tiere und starten "
            "Sie diese Aktion nochmals an."));
        return false;
    }
    return true;
}

void KerfaLogic::linksrechts()
{
    Settings &settings = *m_ctx.settings;
    // Toggles between 0 and 1; any stored value other than 0 becomes 0.
    settings.setTextfeldBreit(settings.textfeldBreit() == 0 ? 1 : 0);
    if (onLayoutChanged)
        onLayoutChanged();
}

} // namespace kerfa
