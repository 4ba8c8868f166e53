#include "hooks.h"

#include "sideeffects.h"

namespace kerfa::booking {

BookingHooks standardHooks()
{
    // The kinds' stock and notice couplings register here.
    BookingHooks hooks;
    hooks.kinds[1] = besamungHook();
    hooks.kinds[4] = kalbungHook();
    hooks.kinds[6] = behandlungHook();
    hooks.kinds[8] = futterHook();
    return hooks;
}

} // namespace kerfa::booking
