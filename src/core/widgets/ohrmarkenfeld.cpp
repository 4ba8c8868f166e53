/*
 * Carries out the ear-tag checks: the validator reduces input to its visible form and refuses
 * overlong text, and the two set-up helpers attach it to a line edit or an editable list box.
 */
#include "ohrmarkenfeld.h"

#include "core/zeichensatz.h"

#include <QComboBox>
#include <QLineEdit>

namespace kerfa {

Ohrmarkenpruefer::Ohrmarkenpruefer(int laenge, QObject *parent) : QValidator(parent), m_laenge(laenge) {}

QValidator::State Ohrmarkenpruefer::validate(QString &text, int &position) const
{
    const QString sichtbar = sichtbareOhrmarke(text);
    if (sichtbar.size() > m_laenge)
        return Invalid;
    if (sichtbar != text) {
        // The cursor stays behind the same visible character.
        position = int(sichtbareOhrmarke(text.left(position)).size());
        text = sichtbar;
    }
    return Acceptable;
}

Ohrmarkenpruefer *ohrmarkenfeldEinrichten(QLineEdit *feld, int laenge)
{
    auto *pruefer = new Ohrmarkenpruefer(laenge, feld);
    // 32767 is the line edit's default maximum, so only the check's limit counts.
    feld->setMaxLength(32767);
    feld->setValidator(pruefer);
    return pruefer;
}

void ohrmarkenlisteEinrichten(QComboBox *liste, bool ohrmarke)
{
    // Reuses the check made by an earlier call, so switching back and forth creates no second one.
    auto *pruefer = liste->findChild<Ohrmarkenpruefer *>(QString(), Qt::FindDirectChildrenOnly);
    if (ohrmarke && !pruefer)
        pruefer = new Ohrmarkenpruefer(32767, liste);
    const QValidator *soll = ohrmarke ? pruefer : nullptr;
    if (liste->validator() != soll)
        liste->setValidator(soll);
}

} // namespace kerfa
