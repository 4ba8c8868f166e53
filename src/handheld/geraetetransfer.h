#pragma once
// Copying the exchange files to and from the handheld. The handheld's storage is reached as a
// folder (where the device is mounted); its root is picked once by the user and kept. The
// folder text of the windows ("Programme\Pocket_Kerfa") lies below that root, its parts
// separated by "\" and found without regard to case.
//
// The copy runs in the program and is finished when a call returns; no outside tool, command
// line or shell is involved.
#include <QString>
#include <QStringList>

namespace kerfa {
struct AppContext;
}

namespace kerfa::handheld {

struct Transferergebnis
{
    bool ok = false;
    bool abgebrochen = false; // the user did not pick a device folder
    int dateien = 0;          // files copied
    QString ziel;             // the folder copied into
    QString fehler;           // German: the file and the reason of the failure
};

class DeviceTransfer
{
public:
    virtual ~DeviceTransfer() = default;
    // Every "00_*.P90" of the data folder into the handheld folder.
    virtual Transferergebnis aufsGeraet(const QString &datenordner, const QString &ordnertext) = 0;
    // Every "00_*.P90" of the handheld folder into the data folder, replacing files of the
    // same name (in any spelling).
    virtual Transferergebnis vomGeraet(const QString &ordnertext, const QString &datenordner) = 0;
};

// Copies every exchange file of `von` into `nach`; a file of the same name in any spelling is
// replaced through the atomic writer. Stops at the first failure.
Transferergebnis austauschdateienKopieren(const QString &von, const QString &nach);

// The handheld folder below a device root: the parts of `ordnertext` ("\" or "/" separated)
// found without regard to case. Empty text: the root. `gefunden` tells whether it exists.
QString geraeteordner(const QString &wurzel, const QString &ordnertext, bool *gefunden = nullptr);

// The device as a mounted folder.
class OrdnerTransfer : public DeviceTransfer
{
public:
    // The root is asked for (through ctx.ui) when none is kept or the kept one is gone.
    explicit OrdnerTransfer(AppContext &ctx);

    Transferergebnis aufsGeraet(const QString &datenordner, const QString &ordnertext) override;
    Transferergebnis vomGeraet(const QString &ordnertext, const QString &datenordner) override;

    // The kept device root (QSettings key "Pocket/Geraeteordner").
    static QString gespeicherteWurzel();
    static void wurzelSpeichern(const QString &wurzel);

private:
    // The root folder, asked for when needed; empty when the user cancelled.
    QString wurzel();
    // The handheld folder below the root `w`; when it is missing, the user may pick another root
    // (then kept and put into w; w is emptied when the choice is cancelled).
    QString handheldordner(QString &w, const QString &ordnertext, bool *gefunden);
    Transferergebnis ordnerFehlt(const QString &ordner) const;

    AppContext &m_ctx;
};

} // namespace kerfa::handheld
