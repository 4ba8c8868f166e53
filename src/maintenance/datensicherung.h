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

    // Whether a file of this name is one of the program's data files, which a restore takes: the
    // database, the settings files of the program and its windows (.K90, .K80), the
    // nutrient-balance and diary files (.hof, .ho1, .tgb), the handheld, ADIS and HIT exchange
    // files (.P90, .ADS, .csv). Case is ignored.
    static bool datendatei(const QString &name, const QString &datenbankname);

    struct Auspackauftrag
    {
        QString archiv;          // path of the archive
        QString ziel;            // an empty folder on the data folder's file system
        QString datenordner;     // the folder the files will replace files in
        QString datenbankname;   // "kerfa.mdb"
        qint64 freierPlatz = -1; // bytes free for ziel; -1: asked of the file system
    };
    struct Auspackergebnis
    {
        QStringList namen;       // the files unpacked into ziel, in the archive's order
        QStringList uebergangen; // entries that are none of the program's data files: not unpacked
        QString fehler;          // the German reason when the archive is refused; empty otherwise
    };
    // Checks an archive and unpacks the program's data files into the working folder: every entry
    // a plain name, none twice, no entry whose target in the data folder is anything but a file,
    // the database present, the unpacked size within the free space; then the database unpacked
    // must pass the start-up's opening check. Nothing of the data folder is touched.
    static Auspackergebnis archivAuspacken(const Auspackauftrag &auftrag);

    // The free bytes for a folder; tests replace it. Empty: asked of the file system.
    std::function<qint64(const QString &ordner)> freierPlatz;

private:
    AppContext &m_ctx;
};

} // namespace kerfa::maintenance
