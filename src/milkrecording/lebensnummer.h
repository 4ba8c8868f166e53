#pragma once

// The ear-tag conversion lives beside the ADIS codec; the milk-recording import uses it there.
#include "hitadis/lebensnummer.h"

namespace kerfa::milkrecording {

using hitadis::lebensnummerindeformat;

} // namespace kerfa::milkrecording
