#include "hooks.h"

#include "sideeffects.h"

namespace kerfa::booking {

BookingHooks standardHooks()
{
    // The kinds' stock and notice couplings register here.
    BookingHooks hooks;
    const std::shared_ptr<Rueckfragen> fragen = fensterRueckfragen();
    hooks.kinds[1] = besamungHook(fragen);
    hooks.kinds[4] = kalbungHook(fragen);
    hooks.kinds[6] = behandlungHook(fragen);
    hooks.kinds[8] = futterHook();
    return hooks;
}

} // namespace kerfa::booking
