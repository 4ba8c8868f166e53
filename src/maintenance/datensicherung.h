#pragma once

#include "core/fortschritt.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::maintenance {

// Backup of the data folder into one ZIP archive per working date, restore of the folder from
// an archive, copies of archives to and from another folder, and pruning of old archives.
// Every question and message goes through ctx.ui.
class DatensicherungLogik
{
public:
    explicit DatensicherungLogik(AppContext &ctx);

    // "kerfa90_backup_yyyy_mm_dd.zip" from a working date "dd.mm.yyyy".
    static QString archivname(const QString &arbeitsdatum);
    // False for program, help and text files and the archives themselves: the last three
    // characters of the whole name, case ignored.
    static bool gehoertInSicherung(const QString &dateiname);

    // The data folder's regular, non-hidden files, by name.
    QStringList dateien() const;
    // The archives "kerfa90_backup_*.zip" in the data folder, ascending (the newest last).
    QStringList sicherungen() const;

    // Creates the archive of the working date. True when a complete archive is in place.
    // fortschritt, when given, is called with (done, total) after each file.
    bool sicherungErstellen(const Fortschritt &fortschritt = {});
    // Restores the folder from the archive (a name in the data folder; empty = the newest) and
    // ends the program. False when nothing was changed.
    bool sicherungRueckgewinnen(const QString &markiert);
    // Richtung 0: copies the archive (empty = the newest) into zielordner; 1: copies every
    // archive of zielordner into the data folder.
    void sicherungKopieren(int richtung, const QString &markiert, const QString &zielordner);
    // Offers to delete the oldest archives down to three.
    void alteSicherungenLoeschen();

    // Checks an archive and unpacks it into ziel (an empty folder). Returns the names unpacked,
    // or an empty list and the German reason in fehler.
    static QStringList archivAuspacken(const QString &archiv, const QString &ziel, const QString &datenbankname,
                                       QString *fehler);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::maintenance
