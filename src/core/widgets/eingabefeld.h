#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace kerfa {

// Key filter of an entry box: the shared filters tasteziffer, tastedezimal and tastetext.
enum class Tastenfilter { Keiner, Ziffern, Dezimal, Text };

// How an entry box of the program behaves: typed characters pass through its key filter (a
// swallowed key does nothing, a changed key is typed as the new one, e.g. "," as "."); with
// enterWieTab, Enter moves to the next field as Tab does (not while a combo box's list is open);
// with allesMarkieren, the whole text is selected when the box gets the focus; `betreten` runs
// when it gets the focus and `verlassen` when it loses it to another control of the program (not
// when another application or a message box takes the focus). Editing keys (arrows, Delete,
// Escape, shortcuts) are never filtered.
struct Eingabeverhalten
{
    Tastenfilter filter = Tastenfilter::Keiner;
    bool enterWieTab = true;
    bool allesMarkieren = true;
    std::function<void()> verlassen = {};
    std::function<void()> betreten = {};
};

// For a line edit or an editable combo box (its line edit gets the key filter).
void eingabefeldEinrichten(QWidget *feld, Eingabeverhalten verhalten);

void eingabefeldEinrichten(QLineEdit *feld, Tastenfilter filter, bool enterWieTab,
                           std::function<void()> verlassen = {}, std::function<void()> betreten = {});

} // namespace kerfa
