#pragma once

#include <QString>

#include <functional>

class QAccessibleEvent;
class QComboBox;
class QLabel;

namespace kerfa {

// What a screen reader and every other accessibility client (the accessibility bus) receive from
// the program's windows, beyond what Qt's own accessible interfaces give:
// - a label that shows a value (wertanzeige) is announced as its caption followed by the text it
//   shows, and every setText is announced as a change of its name;
// - a list view exposes every row under its root folder or item as an item of its own with its
//   text (Qt's list interface counts the rows of the model's top level only, so a file list over
//   a folder of a file-system model showed one item), with its state (selected, current) and
//   an action that makes it the chosen row;
// - a frame (group box) is named by its own caption (Qt names a frame inside a frame by the
//   outer one's caption);
// - a drop-down is named by its accessible name or the label it is the buddy of, as every other
//   input, and its text is its value (Qt names a drop-down on Linux by its current text); one the
//   user only picks from offers its entry as a text of its own (the Text interface a screen
//   reader reads it from) and announces every new entry as a change of that text, once the
//   change's own handling (a reload of the form for it) is done.
// Installed once for the application, after QApplication exists (factories installed later are
// asked first); every call after the first does nothing.
void bedienhilfenEinrichten();

// Makes label a value display: its name for a screen reader is the caption, then the text the
// program puts into it, and follows every change of that text. An empty caption leaves the text
// alone as its name. Installs the accessibility helpers when not yet done.
void wertanzeige(QLabel *label, const QString &beschriftung);

// The caption a value display was given (empty for any other label).
QString wertanzeigeBeschriftung(const QLabel *label);

// Gives a drop-down the entry `text` only when it holds another one. A text line announces every
// text it is given, the one it holds as well, as a change to a screen reader, which reads it out:
// a window that shows its values anew after the user picked an entry (the reload after the pick)
// had the entry read twice.
void eintragSetzen(QComboBox *auswahl, const QString &text);

// While an object of this class lives, the controls without the focus send no text notice (no
// caret move, no text inserted, removed or changed, no text selection): a window holds one while it
// shows its values anew, as it does after the user picked a year, a kind or a row. A screen reader
// takes a caret that moves as the place the user works at: the reload for the year picked cleared
// the text line of the product list beside it, which the user had left a moment before (and which
// the screen reader still held as focused), its point of focus went to that line, and the new year,
// announced after the reload, belonged to a control no longer followed and went unread. What such a
// control holds is read when the user goes to it. Notices of the control with the focus, and every
// other notice, go on as before; held in nested reloads, the outermost one counts.
class StilleNeuanzeige
{
public:
    StilleNeuanzeige();
    ~StilleNeuanzeige();
    StilleNeuanzeige(const StilleNeuanzeige &) = delete;
    StilleNeuanzeige &operator=(const StilleNeuanzeige &) = delete;
};

// Where the helpers send the notices they make themselves (a pick-only drop-down's new entry):
// the platform's bridge unless replaced; returns the one it replaces. Tests record the notices
// here, which the offscreen platform does not hand on.
using Bedienhilfenmeldung = std::function<void(QAccessibleEvent *)>;
Bedienhilfenmeldung bedienhilfenmeldungSetzen(Bedienhilfenmeldung weg);

} // namespace kerfa
