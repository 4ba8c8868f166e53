#pragma once

#include <QValidator>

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

} // namespace kerfa
