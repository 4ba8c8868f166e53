#pragma once

#include "core/appcontext.h"
#include "core/settings.h"

namespace kerfa::mastertables {

// Slots of the settings store that the master tables and their stock services read and write.
namespace slot {
constexpr int KesselHinweis = 22;
constexpr int KesselKorrigieren = 23;
constexpr int KesselTzahl = 101;          // last number of straws typed in the semen tank
constexpr int KesselListeErste = 102;     // 102..108: columns of the semen-tank stock list
constexpr int MedizinListeErste = 109;    // 109..115: first seven columns of the medicine list
constexpr int MedizinListeVorrat = 212;
constexpr int MedizinListeMindestvorrat = 213;
constexpr int MindestvorratHinweisAus = 214;
constexpr int LoeschenNachfrage = 203;
constexpr int Quittungston = 216;
} // namespace slot

inline int einstellwert(const AppContext &ctx, int slot)
{
    return ctx.settings ? ctx.settings->Einstellwerte.value(slot) : 0;
}

inline void setzeEinstellwert(AppContext &ctx, int slot, int value)
{
    if (ctx.settings && slot >= 0 && slot < ctx.settings->Einstellwerte.size())
        ctx.settings->Einstellwerte[slot] = value;
}

} // namespace kerfa::mastertables
