#pragma once

#include "legacysource.h"

#include "core/betrag.h"

#include <memory>

namespace kerfa::maintenance {

// The previous version's Jet database (Jet 3 or Jet 4), read through mdbtools' libmdb. The file
// is opened read-only and never changed; it may lie on a read-only medium. Texts arrive as UTF-8
// from code page 1252, CURRENCY exactly, SINGLE and DOUBLE from their stored bytes, and a text
// keeps Null and "" apart.
//
// libmdb is not hardened against damaged files: the takeover reads every table it needs before
// it writes anything, so that a failure here changes nothing.
class MdbLegacySource : public LegacySource
{
public:
    // Opens the file. Throws AltDatenFehler with a German reason when it is missing, cannot be
    // read, is no Jet database, or is empty or truncated.
    explicit MdbLegacySource(const QString &pfad);
    ~MdbLegacySource() override;
    MdbLegacySource(const MdbLegacySource &) = delete;
    MdbLegacySource &operator=(const MdbLegacySource &) = delete;

    std::optional<AltTabelle> tabelleLesen(const QString &name) override;

    // An exact CURRENCY text as libmdb prints it ("-3.5000") as an amount; no value when the
    // text is not of that form.
    static std::optional<Betrag> betragAusText(const QByteArray &text);

private:
    struct Handle;
    std::unique_ptr<Handle> m_h;
    QString m_pfad;
};

} // namespace kerfa::maintenance
