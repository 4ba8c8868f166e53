/*
 * Registers the six milk-recording window names with the main window's registry.
 */
#include "fensterregistrieren.h"

#include "fenster.h"
#include "kb_milchkontingent.h"
#include "kb_mlpdaten.h"
#include "kb_mlpleistungsgruppierung.h"

namespace kerfa::milkrecording {

void fensterRegistrieren(WindowRegistry &openers)
{
    // The names given a function go through the show functions of fenster.cpp, which wire each
    // dialog's callbacks; the others are registered by type alone.
    openers.add(QStringLiteral("KB_MLP_Index"), mlpIndexZeigen);
    openers.add(QStringLiteral("KB_MLPGrafik"), mlpGrafikZeigen);
    openers.add<KB_MLPDaten>(QStringLiteral("KB_MLPDaten"));
    openers.add<KB_Milchkontingent>(QStringLiteral("KB_Milchkontingent"));
    openers.add(QStringLiteral("KA_MLPeinlesen"), mlpEinlesenZeigen);
    openers.add<KB_MLPLeistungsgruppierung>(QStringLiteral("KB_MLPLeistungsgruppierung"));
}

} // namespace kerfa::milkrecording
