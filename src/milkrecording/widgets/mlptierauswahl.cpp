/*
 * Relabels the shared report frame's animal radio buttons: those named optitieraus(0) to (2) take
 * the milk-recording captions, (3) and (4) are renamed and hidden, and the current-animal button
 * takes the name optitieraus(3).
 */
#include "mlptierauswahl.h"

#include "milkrecording/mlpbericht.h"
#include "output/widgets/berichtsrahmen.h"

#include <QRadioButton>

namespace kerfa::milkrecording {

void mlpTierauswahlEinrichten(output::Berichtsrahmen &rahmen)
{
    const QStringList tiertexte = mlpTierauswahlTexte();
    QRadioButton *aktuell = rahmen.aktuellesTier()->option();
    const QList<QRadioButton *> knoepfe = rahmen.findChildren<QRadioButton *>();
    for (QRadioButton *b : knoepfe) {
        const QString n = b->objectName();
        for (int i = 0; i < 5; ++i) {
            if (n != QStringLiteral("optitieraus(%1)").arg(i) || b == aktuell)
                continue;
            if (i < 3) {
                b->setText(tiertexte.at(i));
                b->setAccessibleName(tiertexte.at(i));
            } else {
                b->setObjectName(QStringLiteral("rahmenTierauswahl(%1)").arg(i));
                b->hide();
            }
        }
    }
    // Done after the loop, so the former optitieraus(3) is already renamed and the name is not
    // held twice.
    aktuell->setObjectName(QStringLiteral("optitieraus(3)"));
}

} // namespace kerfa::milkrecording
