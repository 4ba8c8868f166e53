#include "fensterregistrieren.h"

#include "fenster.h"

namespace kerfa::milkrecording {

void fensterRegistrieren(WindowRegistry &openers)
{
    const WindowRegistry bisher = openers;
    openers.add(QStringLiteral("KB_MLP_Index"), mlpIndexZeigen);
    openers.add(QStringLiteral("KB_MLPGrafik"), mlpGrafikZeigen);
    openers.add(QStringLiteral("KB_MLPDaten"), mlpDatenZeigen);
    openers.add(QStringLiteral("KB_Milchkontingent"), milchkontingentZeigen);
    openers.add(QStringLiteral("KA_MLPeinlesen"), [bisher](AppContext &ctx, QWidget *parent) {
        mlpEinlesenZeigen(ctx, parent, bisher);
    });
    openers.add(QStringLiteral("KB_MLPLeistungsgruppierung"), leistungsgruppierungZeigen);
}

} // namespace kerfa::milkrecording
