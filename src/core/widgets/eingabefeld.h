#pragma once

#include <functional>

class QLineEdit;

namespace kerfa {

// Key filter of an entry box: the shared filters tasteziffer, tastedezimal and tastetext.
enum class Tastenfilter { Keiner, Ziffern, Dezimal, Text };

// Gives a line edit the behaviour of the program's entry boxes: typed characters pass through
// its key filter (a swallowed key does nothing, a changed key is typed as the new one, e.g. ","
// as "."); with enterWieTab, Enter moves to the next field as Tab does; the whole text is
// selected when the box gets the focus; `betreten` runs when it gets the focus and `verlassen`
// when it loses it to another control of the program (not when another application or a
// message box takes the focus). Editing keys (arrows, Delete, shortcuts) are never filtered.
void eingabefeldEinrichten(QLineEdit *feld, Tastenfilter filter, bool enterWieTab,
                           std::function<void()> verlassen = {}, std::function<void()> betreten = {});

} // namespace kerfa
