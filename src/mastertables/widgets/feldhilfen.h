#pragma once

#include "core/widgets/aufab.h"
#include "core/widgets/steuerelemente.h"

namespace kerfa::mastertables {

// A button of a master-table window under its control name (the shared factory).
using kerfa::knopf;

} // namespace kerfa::mastertables
