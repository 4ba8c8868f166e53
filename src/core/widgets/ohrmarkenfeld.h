#pragma once

#include <QValidator>

class QComboBox;
class QLineEdit;

namespace kerfa {

// The check of an entry box for an ear tag. What comes in, typed or pasted (the key filter sees
// key presses only, never a paste, a drop or the middle button's selection), is taken as it looks
// (sichtbareOhrmarke, core/zeichensatz.h: a U+FEFF or a soft hyphen dropped, a no-break space a
// blank), and the box holds at most `laenge` characters of it. A text longer than that is refused
// whole: a tag cut at the box's end would be another animal's.
class Ohrmarkenpruefer : public QValidator
{
    Q_OBJECT

public:
    Ohrmarkenpruefer(int laenge, QObject *parent);

    int laenge() const { return m_laenge; }
    void setLaenge(int laenge) { m_laenge = laenge; }

    State validate(QString &text, int &position) const override;

private:
    int m_laenge;
};

// Sets up `feld` for an ear tag of at most `laenge` characters: the check above in place of the
// box's own length limit, which would cut a pasted tag before its invisible characters are gone.
// The limit holds for what is typed and pasted; a longer text the program puts in (a stored tag)
// is shown whole. Returns the check, whose limit the window may widen for such a text.
Ohrmarkenpruefer *ohrmarkenfeldEinrichten(QLineEdit *feld, int laenge);

// Sets up the text line of the editable list box `liste` for an ear tag (`ohrmarke` true) or for
// any text again (false), for a box that holds a tag in one use and another field in the next
// (the event window's lists, one control for a field of each kind). An ear tag typed or pasted
// into it is taken as it looks, whole: the box has no length of its own (the column's width cuts
// the stored tag), so nothing is refused. A tag the program puts in is shown as it is.
void ohrmarkenlisteEinrichten(QComboBox *liste, bool ohrmarke);

} // namespace kerfa
