#include "hooks.h"

namespace kerfa::booking {

BookingHooks standardHooks()
{
    // The kinds' stock and notice couplings register here.
    return {};
}

} // namespace kerfa::booking
