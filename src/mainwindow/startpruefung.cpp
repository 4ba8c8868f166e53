// The checks of the start-up: single instance, printer, write protection, the database, the
// regional settings and the screen size. Each shows its own messages.
#include "startpruefung.h"

#include "core/clock.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/rueckgewinnung.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kerfa::mainwindow {

namespace {

QString num(qint64 n)
{
    return QString::number(n);
}

} // namespace

Startpruefung::Startpruefung(AppContext &ctx, const KerfaEnvironment &env, Sitzung &sitzung)
    : m_ctx(ctx), m_env(env), m_sitzung(sitzung)
{
}

// Asks the session for the data folder's lock. Only the result Erhalten lets the start go on.
// Another instance gets the hint about the task list. Any other refusal is taken to mean the
// folder cannot be written and gets the critical message with the folder path. Both refusals
// return false.
bool Startpruefung::einzigeInstanz()
{
    Ui &ui = *m_ctx.ui;
    // The lock result lives only inside this if. Any value other than Erhalten counts as a
    // refusal, so a new Sitzung::Sperre value would fall into the unwritable-folder branch.
    if (const Sitzung::Sperre sperre = m_sitzung.sperren(); sperre != Sitzung::Sperre::Erhalten) {
        if (sperre == Sitzung::Sperre::AndereInstanz)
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
    return true;
}

void Startpruefung::druckerpruefen()
{
    bool installed = false;
    try {
        // With no printer callback in the environment, a printer is assumed. A callback that
        // throws counts as no printer, so a failing printer query gives the message instead of
        // ending the start.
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

// Lists every file directly in the data folder that lacks owner write permission, hidden and
// system files included but not subfolders. When there are none, nothing is shown. Otherwise the
// user is asked once for all of them.
void Startpruefung::schreibschutzpruefen()
{
    // Read-only means: the owner may not write the file.
    QStringList readOnly;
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
    if (!m_ctx.ui->yes(text))
        return;
    QStringList failed;
    for (const QString &f : readOnly) {
        QFile file(f);
        // The owner read and write bits are added to the file's current permissions, so its other
        // bits stay. A file that refuses is remembered by file name only. All of them are reported
        // together in one warning after every file was tried.
        if (!file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner))
            failed.append(QFileInfo(f).fileName());
    }
    if (!failed.isEmpty())
        m_ctx.ui->message(QStringLiteral("Der Schreibschutz folgender Dateien konnte nicht aufgehoben werden:") + br
                              + failed.join(br),
                          Ui::Icon::Warning);
}

// Derives the short date format and requires three things: two test dates on either side of the
// year 2000 must parse with it, and a number formatted with three decimals must contain a decimal
// comma. If any test fails, the long settings message is shown and false ends the start. Otherwise
// the two later checks only warn.
bool Startpruefung::regionalsettingspruefen()
{
    const QLocale &loc = m_env.locale;
    QString dateFormat = loc.dateFormat(QLocale::ShortFormat);
    // A two-digit year pattern such as "dd.MM.yy" becomes "dd.MM.yyyy", so the four-digit test
    // dates can parse. A format that already holds yyyy is left as it is.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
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
    // Only a warning: the currency string of zero is checked for the two letters DM at its end.
    // The start goes on either way.
    if (loc.toCurrencyString(0.0).right(2) == QStringLiteral("DM"))
        ui.message(QStringLiteral("Ihr Rechner ist noch auf die Währung DM eingestellt. Bitte stellen Sie in den "
                                  "Systemeinstellungen (Ländereinstellung) die Währung auf Euro ein!"));
    const QString now = loc.toString(m_ctx.clock->now(), dateFormat + QStringLiteral(" HH:mm:ss"));
    // With TT.MM.JJJJ the date part is exactly ten characters, so the space before the time sits
    // at index 10. A two-digit year or an unpadded day moves it and gives the warning. The check
    // still returns true.
    if (now.indexOf(u' ') != 10)
        ui.message(QStringLiteral("Achtung!") + br + br
                   + QStringLiteral("In den Systemsteuerungen ist das Datumformat nicht auf TT.MM.JJJJ eingestellt. "
                                    "Bei datumspezifischen Berechnungen kann es deshalb zu fehlerhaften Berechnungen "
                                    "kommen. Um dies auszuschließen, sollten Sie in den Systemsteuerungen das "
                                    "Datumformat auf TT.MM.JJJJ einstellen."));
    return true;
}

// Cleans up a cut-short restore or backup, then opens the database through the session. Any
// std::exception becomes the session's refusal text; that text is built by fehlergrund from the
// exception and the action name. The second cleanup runs only after a successful opening, so after
// a failed opening the replaced files are still there.
bool Startpruefung::datenbankoeffnen()
{
    // A restore or a backup cut short by a crash is finished or undone before the file is opened.
    rueckgewinnung::beimStartAufraeumen(m_ctx);
    try {
        m_sitzung.datenbankOeffnen();
    } catch (const std::exception &e) {
        m_ctx.ui->message(m_sitzung.abweisungstext(fehlergrund(e, QStringLiteral("Das Öffnen der Datenbank"))),
                          Ui::Icon::Critical);
        return false;
    }
    // The restored database has opened: the files it replaced are no longer needed.
    rueckgewinnung::nachDemOeffnenAufraeumen(m_ctx);
    return true;
}

// Only the width is compared. A screen at least 800 pixels wide returns silently whatever its
// height. A narrower one gets the instructions, and the start goes on.
void Startpruefung::bildschirmpruefen()
{
    Ui &ui = *m_ctx.ui;
    if (m_env.screenSize.width() >= 800)
        return;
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

} // namespace kerfa::mainwindow
