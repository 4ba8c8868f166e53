#pragma once

namespace kerfa::output {
class Berichtsrahmen;
}

namespace kerfa::milkrecording {

// The animal choice of the milk-recording report windows on the shared report frame: the
// frame's choices 0..2 take the milk-recording captions, its 3 and 4 are not offered, and its
// "Aktuelles Tier" carries the number 3.
void mlpTierauswahlEinrichten(output::Berichtsrahmen &rahmen);

} // namespace kerfa::milkrecording
