#pragma once

// The test-day store lives beside the ADIS codec, for the milk-recording and the herd import.
#include "hitadis/pruefungstage.h"

namespace kerfa::milkrecording {

using hitadis::Pruefungstag;
using hitadis::PruefungstagSpeicher;
using hitadis::Pruefwerte;

} // namespace kerfa::milkrecording
