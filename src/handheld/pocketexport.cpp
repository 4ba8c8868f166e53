/*
 * Carries the handheld export window's logic. It takes the folder and sort defaults from the
 * settings, and step 1 prepares the exchange files in the program folder. Step 1 first refuses
 * while returned files wait with unimported bookings, then deletes the older exchange files,
 * writes the new ones and reports. Step 2 hands whatever the data folder then holds to the
 * DeviceTransfer and reports the count or the reason. Closing the window stores the folder text
 * for the next default.
 */
#include "pocketexport.h"

#include "abschnitte.h"
#include "austauschdateien.h"
#include "geraetetransfer.h"
#include "pocketimport.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>

namespace kerfa::handheld {

PocketexportLogik::PocketexportLogik(AppContext &ctx, DeviceTransfer &transfer) : m_ctx(ctx), m_transfer(transfer) {}

QString PocketexportLogik::standardordner()
{
    return QStringLiteral("Programme\\Pocket_Kerfa");
}

QString PocketexportLogik::ordnerVorgabe() const
{
    const QString ordner = m_ctx.settings->pocketOrdner();
    return ordner.isEmpty() ? standardordner() : ordner;
}

int PocketexportLogik::sortierungVorgabe() const
{
    const int s = m_ctx.settings->sortierungTier();
    // A stored order of 5 or -1 falls back to 0, the order by Lebensnummer.
    return s >= 0 && s <= 2 ? s : 0;
}

bool PocketexportLogik::schritt1(int auswahl, int sortierung, const std::function<void(int, int)> &fortschritt)
{
    const QString z = m_ctx.Zeilenumbruch;
    const QDir ordner(m_ctx.Programmpfad);

    // Returned files whose bookings are not yet imported would be lost with the export's
    // deletion, and the handheld would get its old history back over them.
    const QStringList wartend = dateienMitNeuenBuchungen(m_ctx, importdateienlisten(m_ctx.Programmpfad));
    // The check runs before any deletion, so a refusal leaves both the old exchange files and the
    // waiting returned files untouched.
    if (!wartend.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Im Installationsverzeichnis liegen noch Dateien vom Pocket-PC mit Buchungen, "
                                         "die noch nicht importiert wurden:")
                              + z + wartend.join(QStringLiteral(", ")) + z + z
                              + QStringLiteral("Bitte führen Sie zuerst den Datenimport von Pocket-KERFA durch. Es "
                                               "wurden keine Dateien gelöscht und keine Exportdateien erstellt."),
                          Ui::Icon::Warning);
        return false;
    }

    // Deletion stops at the first file that cannot be removed; the files already deleted stay
    // deleted and no new ones are written.
    for (const QString &name : austauschdateien(m_ctx.Programmpfad)) {
        QFile alt(ordner.filePath(name));
        if (!alt.remove()) {
            m_ctx.ui->message(QStringLiteral("Die alte Exportdatei %1 konnte nicht gelöscht werden (%2). Der Export "
                                             "wurde abgebrochen.")
                                  .arg(QDir::toNativeSeparators(alt.fileName()), alt.errorString()),
                              Ui::Icon::Warning);
            return false;
        }
    }

    Exportergebnis e;
    {
        // The busy cursor is scoped to the writing alone, so it is gone before any message box
        // appears.
        BusyCursor sanduhr(*m_ctx.ui);
        e = austauschdateienSchreiben(*m_ctx.db, m_ctx.Programmpfad, auswahl, sortierung, fortschritt);
    }
    // A failure is checked before the count, because on failure the files of this run were removed
    // again and the count does not apply.
    if (!e.ok()) {
        m_ctx.ui->message(QStringLiteral("Die Exportdateien konnten nicht geschrieben werden:") + z + e.fehler,
                          Ui::Icon::Critical);
        return false;
    }
    // No animal matched, so nothing was written, yet the older exchange files are already deleted
    // at this point.
    if (e.tiere == 0) {
        m_ctx.ui->message(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Tiere gefunden! Ein Export "
                                         "zum Pocket macht mit den aktuellen Einstellungen keinen Sinn."));
        return false;
    }
    m_ctx.ui->message(QStringLiteral("Die Exportdaten wurden vorbereitet. Die Daten sind alle unter dem Dateinamen "
                                     "00*.P90 im Installtionsverzeichnis ")
                      + QDir::toNativeSeparators(m_ctx.Programmpfad + u'/')
                      + QStringLiteral(" abgelegt. Mit dem Schritt 2 können diese direkt auf den Pocket-PC kopiert "
                                       "werden. Die Daten können auch mit dem Windows-Explorer in das "
                                       "Installationsverzeichnis des Pocket-PC kopiert werden."));
    return true;
}

void PocketexportLogik::schritt2(const QString &ordnertext)
{
    const Transferergebnis r = m_transfer.aufsGeraet(m_ctx.Programmpfad, ordnertext);
    // A cancelled folder choice ends step 2 silently.
    if (r.abgebrochen)
        return;
    const QString z = m_ctx.Zeilenumbruch;
    if (!r.ok) {
        m_ctx.ui->message(QStringLiteral("Die Daten konnten nicht auf den Pocket-PC kopiert werden.") + z + z + r.fehler,
                          Ui::Icon::Warning);
        return;
    }
    m_ctx.ui->message(QStringLiteral("Die Übertragung ist abgeschlossen: Es wurden %1 Dateien in den Ordner %2 auf "
                                     "dem Pocket-PC kopiert.")
                          .arg(r.dateien)
                          .arg(r.ziel)
                      + z + z + QStringLiteral("Sie können Pocket-Kerfa auf dem Pocket-PC jetzt starten."));
}

void PocketexportLogik::schliessen(const QString &ordnertext)
{
    // The text is stored untrimmed; an empty text makes ordnerVorgabe fall back to the standard
    // folder next time.
    m_ctx.settings->setPocketOrdner(ordnertext);
}

} // namespace kerfa::handheld
