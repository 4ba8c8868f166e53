#pragma once
// The handheld export's actions: step 1 writes the exchange files into the data folder, step 2
// copies them onto the handheld.
#include <QString>

#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::handheld {

class DeviceTransfer;

class PocketexportLogik
{
public:
    PocketexportLogik(AppContext &ctx, DeviceTransfer &transfer);

    static QString standardordner();
    // PocketOrdner, else the standard folder.
    QString ordnerVorgabe() const;
    // SortierungTier; a value outside 0..2 counts 0.
    int sortierungVorgabe() const;

    // Step 1. Refused (nothing deleted or written) while returned files of the handheld wait
    // with bookings not yet imported; otherwise the older exchange files are deleted and the new
    // ones written. fortschritt(done, total) while the event files are written. True when files
    // were written.
    bool schritt1(int auswahl, int sortierung, const std::function<void(int, int)> &fortschritt = {});
    // Step 2: copies every exchange file of the data folder into the handheld folder.
    void schritt2(const QString &ordnertext);
    // "&Schließen": stores the folder text as it is.
    void schliessen(const QString &ordnertext);

private:
    AppContext &m_ctx;
    DeviceTransfer &m_transfer;
};

} // namespace kerfa::handheld
