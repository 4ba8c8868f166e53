#pragma once

#include "hooks.h"

#include <memory>

namespace kerfa::booking {

// Side effects of the event kinds on the master tables and the HIT notices.
std::shared_ptr<KindHook> besamungHook();        // kind 1: semen tank
std::shared_ptr<KindHook> kalbungHook();         // kind 4: ear-tag stock, birth notice
std::shared_ptr<KindHook> behandlungHook();      // kind 6: medicine stock
std::shared_ptr<KindHook> futterHook();          // kind 8: new feed types

// Value of a column among the fields a booking writes; null when the column is not there.
QVariant feldwert(const db::Fields &fields, const QString &field);

} // namespace kerfa::booking
