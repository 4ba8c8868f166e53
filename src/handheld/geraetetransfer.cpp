/*
 * Copies the exchange files between the data folder and the handheld's mounted storage.
 * OrdnerTransfer first finds the device root, using the one kept in QSettings while it still
 * exists and asking the user otherwise. It then resolves the handheld folder below that root
 * through geraeteordner, and when that folder is missing it offers to pick the root again once.
 * austauschdateienKopieren then copies file by file. Both directions share this path and differ
 * only in which folder is the source.
 */
#include "geraetetransfer.h"

#include "abschnitte.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/dateisuche.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace kerfa::handheld {

namespace {

const QString Schluessel = QStringLiteral("Pocket/Geraeteordner");

} // namespace

Transferergebnis austauschdateienKopieren(const QString &von, const QString &nach)
{
    Transferergebnis e;
    // The target is set before any copy so that every error text and the result name the folder,
    // even when the first file fails.
    e.ziel = QDir::toNativeSeparators(QDir::cleanPath(nach));
    const QDir quelle(von);
    // The copy stops at the first failure and the files already copied stay in place; e.dateien
    // counts them, so a failure on the third file reports 2.
    for (const QString &name : austauschdateien(von)) {
        QFile datei(quelle.filePath(name));
        if (!datei.open(QIODevice::ReadOnly)) {
            e.fehler = QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2). Es wurden %3 Dateien kopiert.")
                           .arg(QDir::toNativeSeparators(datei.fileName()), datei.errorString())
                           .arg(e.dateien);
            return e;
        }
        const QByteArray inhalt = datei.readAll();
        // readAll gives back whatever it read before an error, so the error is checked to keep a
        // partial read from being written as a whole file.
        if (datei.error() != QFileDevice::NoError) {
            e.fehler = QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2). Es wurden %3 Dateien kopiert.")
                           .arg(QDir::toNativeSeparators(datei.fileName()), datei.errorString())
                           .arg(e.dateien);
            return e;
        }
        // An existing target whose name differs only in spelling is reused so that it is replaced
        // instead of a second file appearing beside it; otherwise the name is used as given.
        QString ziel = eintragSuchen(QDir(nach), name);
        if (ziel.isEmpty())
            ziel = QDir(nach).filePath(name);
        QString grund;
        if (!writeFileAtomically(ziel, inhalt, nullptr, &grund)) {
            // The file named once, with the writer's bare reason.
            e.fehler = QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden: %3 Es wurden %4 Dateien kopiert.")
                           .arg(name, e.ziel, grundsatz(grund))
                           .arg(e.dateien);
            return e;
        }
        ++e.dateien;
    }
    e.ok = true;
    return e;
}

QString geraeteordner(const QString &wurzel, const QString &ordnertext, bool *gefunden)
{
    // Backslashes become slashes and empty parts are skipped, so "\Programme\\Pocket_Kerfa\"
    // yields the parts Programme and Pocket_Kerfa.
    QString relativ = ordnertext.trimmed();
    relativ.replace(u'\\', u'/');
    const QStringList teile = relativ.split(u'/', Qt::SkipEmptyParts);
    if (teile.isEmpty()) {
        if (gefunden)
            *gefunden = QFileInfo(wurzel).isDir();
        return QDir::cleanPath(wurzel);
    }
    bool da = false;
    const QString pfad = pfadSuchen(wurzel, teile.join(u'/'), &da);
    // It counts as found only when pfadSuchen reports a match that is a directory, so a plain file
    // of that name does not count.
    if (gefunden)
        *gefunden = da && QFileInfo(pfad).isDir();
    return pfad;
}

OrdnerTransfer::OrdnerTransfer(AppContext &ctx) : m_ctx(ctx) {}

QString OrdnerTransfer::gespeicherteWurzel()
{
    return QSettings().value(Schluessel).toString();
}

void OrdnerTransfer::wurzelSpeichern(const QString &wurzel)
{
    QSettings().setValue(Schluessel, wurzel);
}

QString OrdnerTransfer::wurzel()
{
    const QString gespeichert = gespeicherteWurzel();
    // The kept root is used only while it is still a folder; otherwise the dialog starts at the
    // kept path, or at the home folder when none is kept.
    if (!gespeichert.isEmpty() && QFileInfo(gespeichert).isDir())
        return gespeichert;
    const QString gewaehlt = m_ctx.ui->folderName(
        QStringLiteral("Ordner des Pocket-PC wählen (dort, wo sein Speicher eingehängt ist)"),
        gespeichert.isEmpty() ? QDir::homePath() : gespeichert);
    // A cancelled dialog returns empty and leaves the kept root unchanged.
    if (!gewaehlt.isEmpty())
        wurzelSpeichern(gewaehlt);
    return gewaehlt;
}

QString OrdnerTransfer::handheldordner(QString &w, const QString &ordnertext, bool *gefunden)
{
    const QString ordner = geraeteordner(w, ordnertext, gefunden);
    // gefunden is dereferenced here, so callers must pass a valid pointer.
    if (*gefunden)
        return ordner;
    // The device may be mounted elsewhere this time: the user can pick its folder again.
    if (!m_ctx.ui->yes(QStringLiteral("Der Ordner %1 wurde auf dem Pocket-PC nicht gefunden.")
                           .arg(QDir::toNativeSeparators(ordner))
                       + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch
                       + QStringLiteral("Möchten Sie den Ordner des Pocket-PC neu wählen?")))
        return ordner;
    const QString neu = m_ctx.ui->folderName(
        QStringLiteral("Ordner des Pocket-PC wählen (dort, wo sein Speicher eingehängt ist)"), w);
    if (neu.isEmpty()) {
        // Emptying w tells aufsGeraet and vomGeraet to treat this as a cancel rather than a
        // missing folder.
        w.clear();
        return ordner;
    }
    wurzelSpeichern(neu);
    w = neu;
    // The folder is resolved once more below the new root; if it is still missing, gefunden stays
    // false and the caller reports it without asking a second time.
    return geraeteordner(w, ordnertext, gefunden);
}

Transferergebnis OrdnerTransfer::ordnerFehlt(const QString &ordner) const
{
    Transferergebnis e;
    e.ziel = QDir::toNativeSeparators(ordner);
    e.fehler = QStringLiteral("Der Ordner %1 wurde auf dem Pocket-PC nicht gefunden. Bitte prüfen Sie, ob der "
                              "Pocket-PC angeschlossen ist und ob der Installationsordner von Pocket-Kerfa "
                              "richtig eingetragen ist.")
                   .arg(e.ziel);
    return e;
}

Transferergebnis OrdnerTransfer::aufsGeraet(const QString &datenordner, const QString &ordnertext)
{
    QString w = wurzel();
    // The result has ok false and abgebrochen true, so schritt2 returns without any message.
    if (w.isEmpty())
        return Transferergebnis{false, true, 0, {}, {}};
    bool gefunden = false;
    const QString ziel = handheldordner(w, ordnertext, &gefunden);
    // An empty w here means the new root was cancelled; otherwise the folder is still missing and
    // the user gets the hint to check the connection and the folder text.
    if (!gefunden)
        return w.isEmpty() ? Transferergebnis{false, true, 0, {}, {}} : ordnerFehlt(ziel);
    return austauschdateienKopieren(datenordner, ziel);
}

// This is the same path as aufsGeraet with source and target swapped.
Transferergebnis OrdnerTransfer::vomGeraet(const QString &ordnertext, const QString &datenordner)
{
    QString w = wurzel();
    if (w.isEmpty())
        return Transferergebnis{false, true, 0, {}, {}};
    bool gefunden = false;
    const QString quelle = handheldordner(w, ordnertext, &gefunden);
    if (!gefunden)
        return w.isEmpty() ? Transferergebnis{false, true, 0, {}, {}} : ordnerFehlt(quelle);
    return austauschdateienKopieren(quelle, datenordner);
}

} // namespace kerfa::handheld
