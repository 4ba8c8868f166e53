#pragma once

#include "legacysource.h"

#include "core/fortschritt.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kerfa {
struct AppContext;
}

namespace kerfa::maintenance {

// What a takeover run did.
struct UebernahmeErgebnis
{
    // The database holds the previous version's data (the transaction was committed).
    bool uebernommen = false;
    // Every file of the old folder that was to be copied arrived.
    bool dateienKopiert = false;
    // German message of what went wrong; empty when everything was taken over.
    QString fehler;
    bool erfolgreich() const { return uebernommen && dateienKopiert && fehler.isEmpty(); }
};

// One appointment of the old appointment file "A_Terminplaner.K80".
struct AltTermin
{
    QString art;
    QDate datum;
    QString wiederholung;
};

// The takeover of the previous version (Kerfa 8.0): its database and files in the folder the
// user chose replace the whole content of kerfa.mdb but the breeds.
//
// Everything the run needs of the old database and the appointment file is read into memory
// first; then every table is emptied and filled inside one transaction. A value that does not
// fit its new column, a table this database lacks or a write error takes the whole run back:
// the database stays as it was. The data files are copied after the commit.
class UebernahmeLogik
{
public:
    using Protokoll = std::function<void(const QString &zeile)>;
    // Opens the old database of a folder; throws AltDatenFehler when it cannot.
    using Oeffner = std::function<std::unique_ptr<LegacySource>(const QString &datenbankpfad)>;

    explicit UebernahmeLogik(AppContext &ctx);

    // Whether the folder holds "kerfa8.exe" and "kerfa.mdb" as regular, non-hidden files (names
    // without regard to case).
    static bool kerfa8Vorhanden(const QString &ordner);
    // The folder "c:\programme\kerfa8" of the default Wine prefix, found without regard to case,
    // when the previous version is installed there; else empty.
    static QString standardordner();

    // The rows of an appointment file: line 1 skipped, kind in characters 1-30, date 33-42,
    // rhythm 45-59; only lines with a valid date and a kind.
    static std::vector<AltTermin> termineLesen(const QByteArray &inhalt);

    // The run, after the user's Yes: the lines of the log go to protokoll in order. The old
    // database is opened through oeffner (the libmdb reader unless a test gives another).
    // `fortschritt` is told after each animal copied (animals done, animals of the old herd).
    UebernahmeErgebnis ausfuehren(const QString &altordner, const Protokoll &protokoll,
                                  const Fortschritt &fortschritt = {});
    void setOeffner(Oeffner oeffner) { m_oeffner = std::move(oeffner); }

    // The tables emptied by the run, in order (the breeds are kept).
    static const QStringList &geleerteTabellen();
    // The nine event tables of an animal, in the order they are copied.
    static const QStringList &ereignistabellen();

private:
    AppContext &m_ctx;
    Oeffner m_oeffner;
};

} // namespace kerfa::maintenance
