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

WindowRegistry alleFenster()
{
    // A registration that opens windows of others keeps the registry as it stands at its call,
    // so the order matters: the help before everything; the animal register before the
    // milk-recording import (milking days); the performance grouping before the settings
    // dialog; the settings dialog before the feed types; the event window last, as it opens
    // the windows registered before it.
    WindowRegistry fenster;
    output::fensterRegistrieren(fenster);
    tierregister::fensterRegistrieren(fenster);
    mastertables::fensterRegistrieren(fenster);
    reports::fensterRegistrieren(fenster);
    hitadis::fensterRegistrieren(fenster);
    milkrecording::fensterRegistrieren(fenster);
    fensterRegistrieren(fenster);
    feeding::fensterRegistrieren(fenster);
    bookkeeping::fensterRegistrieren(fenster);
    herdstats::fensterRegistrieren(fenster);
    maintenance::fensterRegistrieren(fenster);
    workplan::fensterRegistrieren(fenster);
    handheld::fensterRegistrieren(fenster);
    booking::fensterRegistrieren(fenster);
    return fenster;
}

} // namespace kerfa
