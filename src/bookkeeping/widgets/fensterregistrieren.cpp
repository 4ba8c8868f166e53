/*
 * Adds each bookkeeping window to the registry under its menu name as the window type to build,
 * some with an extra argument; the ledger configurations go through std::cref, so a reference to
 * each is handed on and not a copy.
 */
#include "fensterregistrieren.h"

#include "kb_rentabilitaetsbericht.h"
#include "kv_betriebsdaten.h"
#include "kv_buchungsjournal.h"
#include "kv_hoftorbilanz.h"
#include "kv_tagebuch.h"

#include "core/widgets/windowregistry.h"

namespace kerfa::bookkeeping {

void fensterRegistrieren(WindowRegistry &openers)
{
    // The three ledgers are one window over the configuration of their table.
    openers.add<Buchungsjournal>(QStringLiteral("KV_Milchverkauf"), std::cref(milchverkaufKonfiguration()));
    openers.add<Buchungsjournal>(QStringLiteral("KV_Einverkauf"), std::cref(einverkaufKonfiguration()));
    openers.add<Buchungsjournal>(QStringLiteral("KV_Betriebskosten"), std::cref(betriebskostenKonfiguration()));
    openers.add<KV_Betriebsdaten>(QStringLiteral("KV_Betriebsdaten"));
    openers.add<KV_Tagebuch>(QStringLiteral("KV_Tagebuch"));
    openers.add<KV_Hoftorbilanz>(QStringLiteral("KV_Hoftorbilanz"));
    openers.add<KB_Rentabelitaetsbericht>(QStringLiteral("KB_Rentabelitätsbericht"));
}

} // namespace kerfa::bookkeeping
