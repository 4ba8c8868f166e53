#pragma once

#include "core/widgets/eingabefeld.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kerfa {

// The one factory for the named controls of the program's windows: every control carries its
// control name as object name and a name a screen reader receives; entry boxes get the shared
// entry-box behaviour (eingabefeldEinrichten: key filter, Enter as Tab, select-all on focus).

// A button; Enter in an entry box never presses it (no auto-default).
QPushButton *knopf(const QString &name, const QString &text, QWidget *parent = nullptr);

// A text box with its label's text as accessible name; maxLaenge 0 leaves the length open.
QLineEdit *eingabefeld(const QString &name, const QString &beschriftung, QWidget *parent,
                       Eingabeverhalten verhalten = {}, int maxLaenge = 0);

// The width a text box needs to show `ziffern` digits whole in its font: the digits, the room the
// box keeps beside its text (its text margins, the cursor) and its style's frame.
int ziffernbreite(const QLineEdit *feld, int ziffern);

// An editable drop-down (its line edit gets the behaviour), with its label's text as accessible name.
QComboBox *auswahlfeld(const QString &name, const QString &beschriftung, QWidget *parent,
                       Eingabeverhalten verhalten = {});

// Centres a window on the screen it stands on (the program's windows open in the middle).
void aufBildschirmZentrieren(QWidget *fenster);

// A label for a control: its buddy is the control, so a screen reader announces the caption.
QLabel *beschriftung(const QString &text, QWidget *feld, QWidget *parent);

// An option button, with its text as accessible name.
QRadioButton *optionsfeld(const QString &name, const QString &text, QWidget *parent);

// A check box, with its text as accessible name; `an` ticks it.
QCheckBox *ankreuzfeld(const QString &name, const QString &text, QWidget *parent, bool an = false);

// A label showing a text (an empty name leaves the object name unset); a screen reader reads the
// text it shows at the time, as Qt's label does.
QLabel *textanzeige(const QString &name, const QString &text, QWidget *parent);

// A label with a fixed caption: the caption is also its accessible name.
QLabel *bezeichnungsfeld(const QString &name, const QString &text, QWidget *parent);

// A label that shows a value the program puts into it (wertanzeige): a screen reader announces
// the caption followed by the text, and every change of the text.
QLabel *wertfeld(const QString &name, const QString &beschriftung, QWidget *parent, const QString &text = {});

// A list of rows, with its caption as accessible name.
QListWidget *listenfeld(const QString &name, const QString &beschriftung, QWidget *parent);

// The progress bar of a long action: hidden until the action shows it.
QProgressBar *fortschrittsbalken(const QString &name, QWidget *parent,
                                 const QString &beschriftung = QStringLiteral("Fortschritt"));

} // namespace kerfa
