/*
 * Builds the program's full window registry: it gathers the window registration function of every
 * subsystem and calls each one on a single WindowRegistry, which is then returned whole.
 */
#include "allefenster.h"

#include "booking/widgets/fensterregistrieren.h"
#include "bookkeeping/widgets/fensterregistrieren.h"
#include "core/widgets/fensterregistrieren.h"
#include "feeding/widgets/fensterregistrieren.h"
#include "handheld/widgets/fensterregistrieren.h"
#include "herdstats/widgets/fensterregistrieren.h"
#include "hitadis/widgets/fensterregistrieren.h"
#include "output/widgets/fensterregistrieren.h"
#include "maintenance/widgets/fensterregistrieren.h"
#include "mastertables/widgets/fensterregistrieren.h"
#include "milkrecording/widgets/fensterregistrieren.h"
#include "register/widgets/fensterregistrieren.h"
#include "reports/widgets/fensterregistrieren.h"
#include "workplan/widgets/fensterregistrieren.h"

namespace kerfa {

std::vector<Fensterregistrierung> alleRegistrierungen()
{
    // Fourteen function pointers, one per subsystem header included above; the unqualified
    // fensterRegistrieren resolves in namespace kerfa itself, and the register subsystem's lives
    // in tierregister.
    return {
        booking::fensterRegistrieren,
        bookkeeping::fensterRegistrieren,
        fensterRegistrieren, // the core's: settings and field order
        feeding::fensterRegistrieren,
        handheld::fensterRegistrieren,
        herdstats::fensterRegistrieren,
        hitadis::fensterRegistrieren,
        maintenance::fensterRegistrieren,
        mastertables::fensterRegistrieren,
        milkrecording::fensterRegistrieren,
        output::fensterRegistrieren,
        tierregister::fensterRegistrieren,
        reports::fensterRegistrieren,
        workplan::fensterRegistrieren,
    };
}

WindowRegistry alleFenster()
{
    WindowRegistry fenster;
    // Each registration is called once, in list order, on the same registry, so every window ends
    // up in one object that is returned by value.
    for (const Fensterregistrierung registrieren : alleRegistrierungen())
        registrieren(fenster);
    return fenster;
}

} // namespace kerfa
