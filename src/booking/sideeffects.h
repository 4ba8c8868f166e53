#pragma once

#include "hooks.h"
#include "rueckfragen.h"

#include <memory>

namespace kerfa::booking {

// Side effects of the event kinds on the master tables and the HIT notices. Each rule is written
// once; where it asks or tells, it goes through fragen (the window's or the write service's form).
std::shared_ptr<KindHook> besamungHook(std::shared_ptr<Rueckfragen> fragen);    // kind 1: semen tank
std::shared_ptr<KindHook> behandlungHook(std::shared_ptr<Rueckfragen> fragen);  // kind 6: medicine stock
// Kind 4: the ear tag leaves the stock (ohrmarken), the birth notice (meldung).
std::shared_ptr<KindHook> kalbungHook(std::shared_ptr<Rueckfragen> fragen, bool ohrmarken = true, bool meldung = true);
std::shared_ptr<KindHook> futterHook();                                         // kind 8: new feed types (window only)

// Value of a column among the fields a booking writes; null when the column is not there.
QVariant feldwert(const db::Fields &fields, const QString &field);

} // namespace kerfa::booking
