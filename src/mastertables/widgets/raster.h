#pragma once

#include "core/recordsetmodell.h"
#include "core/widgets/datensatzraster.h"

namespace kerfa::mastertables {

// The master tables use the shared record-set grid.
using Raster = kerfa::Datensatzraster;
using kerfa::RecordsetModell;

} // namespace kerfa::mastertables
