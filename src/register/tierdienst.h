#pragma once

// Write service of the animal register without a window: an animal as a value in, the row of
// Tierdaten out, with the register's rules (sex, lactation count, heifer dates) and nothing
// shown. The animal editor stores through it; the imports and the takeover create animals with it.

#include "core/db/database.h"
#include "core/findings.h"

#include <QDate>
#include <QString>

namespace kerfa {
class Settings;
}

namespace kerfa::tierregister {

// One animal as a value.
struct Tier
{
    qint64 id = 0;              // 0: a new animal; else the stored animal that is changed
    QString lebensnr;           // within the column width (16)
    QString tierName;
    QDate geburtsdatum;         // invalid: no birth date
    QString geschlecht;         // "M" is male, anything else is stored as "W"
    // Further columns of Tierdaten as stored (Rasse, Zugangsdatum, LNrMutter, ...). A cycle
    // column given here is stored as given unless the rules below set it.
    db::Fields weitere;
    // A change to a male deletes the animal's cycle events (heat, insemination, pregnancy check,
    // drying off, calving, milk recording) in the same transaction.
    bool zyklusereignisseLoeschen = false;
};

struct TierErgebnis
{
    qint64 id = 0;              // the stored row; 0 when nothing was stored
    Findings befunde;           // why not, or the warnings of tierPruefen that were passed over
    bool gespeichert() const { return id > 0; }
};

// The register's checks of an animal value: errors (neither ear tag nor name) and warnings
// (ear tag, name or stall place already used by another animal; exit or arrival before birth),
// in the editor's words. The ear tag and the name are checked as they look, as tierSpeichern
// stores them. Reads only.
Findings tierPruefen(db::Database &db, const Tier &tier);

// Stores the animal in the caller's transaction or one of its own, its ear tags (Lebensnr,
// LNrMutter, LNrVater, Ersatzohrmarke) as they look (sichtbareOhrmarke, core/zeichensatz.h: a
// pasted U+FEFF or soft hyphen dropped, a no-break space a blank, blanks where they stand), its
// names (TierName, NameMutter, NameVater) by the name's rule (sichtbarerText); sex "M"/"W"; a male loses his
// cycle dates and lactations; the lactation count of a changed animal stays, a new one starts
// at 0; a female with a birth date and no lactations gets her heifer dates (N_Besamung = birth
// + TageGeburtBesamung, N_Rindern = birth + TageGeburtBesamung + TageKalbungRindern -
// TageKalbungBesamung). Asks nothing, shows nothing; a changed animal that is gone and a database
// failure are findings (nothing written then).
TierErgebnis tierSpeichern(db::Database &db, const Settings &settings, const Tier &tier);

// The heifer dates of a female born on `geburtsdatum` (settings slots 8, 9, 16).
QDate faerseNaechsteBesamung(const Settings &settings, const QDate &geburtsdatum);
QDate faerseNaechstesRindern(const Settings &settings, const QDate &geburtsdatum);

} // namespace kerfa::tierregister

// The window-free animal store is what the importers of other subsystems call: its names stay
// reachable in kerfa, where they were first offered.
namespace kerfa {
using tierregister::Tier;
using tierregister::TierErgebnis;
using tierregister::tierPruefen;
using tierregister::tierSpeichern;
using tierregister::faerseNaechsteBesamung;
using tierregister::faerseNaechstesRindern;
} // namespace kerfa
