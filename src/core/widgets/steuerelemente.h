#pragma once

#include "core/widgets/eingabefeld.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

// An editable drop-down (its line edit gets the behaviour), with its label's text as accessible name.
QComboBox *auswahlfeld(const QString &name, const QString &beschriftung, QWidget *parent,
                       Eingabeverhalten verhalten = {});

// Centres a window on the screen it stands on (the program's windows open in the middle).
void aufBildschirmZentrieren(QWidget *fenster);

// A label for a control: its buddy is the control, so a screen reader announces the caption.
QLabel *beschriftung(const QString &text, QWidget *feld, QWidget *parent);

} // namespace kerfa
