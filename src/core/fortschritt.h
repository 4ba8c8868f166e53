#pragma once

#include <functional>

namespace kerfa {

// Progress of a long run (a report, an import, a recalculation): called with the steps done and
// the steps in all, which may be 0. A window turns it into its progress bar; an empty function
// reports nothing.
using Fortschritt = std::function<void(int erledigt, int gesamt)>;

} // namespace kerfa
