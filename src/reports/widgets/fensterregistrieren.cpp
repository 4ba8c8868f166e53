/*
 * Registers each per-animal report window class with the window registry, under a key written out
 * as a string.
 */
#include "fensterregistrieren.h"

#include "kb_anzahlbuchungen.h"
#include "kb_bewegungsbericht.h"
#include "kb_gesundheitsbericht.h"
#include "kb_hitlisten.h"
#include "kb_sonstigerbericht.h"
#include "kb_tierinformationsbericht.h"

namespace kerfa::reports {

// The keys match the a.name values set in each window's art(); they are literal strings, so
// renaming a class leaves its key unchanged.
void fensterRegistrieren(WindowRegistry &openers)
{
    openers.add<KB_Tierinformationsbericht>(QStringLiteral("KB_Tierinformationsbericht"));
    openers.add<KB_Gesundheitsbericht>(QStringLiteral("KB_Gesundheitsbericht"));
    openers.add<KB_Bewegungsbericht>(QStringLiteral("KB_Bewegungsbericht"));
    openers.add<KB_Anzahlbuchungen>(QStringLiteral("KB_Anzahlbuchungen"));
    openers.add<KB_Sonstigerbericht>(QStringLiteral("KB_Sonstigerbericht"));
    openers.add<KB_Hitlisten>(QStringLiteral("KB_Hitlisten"));
}

} // namespace kerfa::reports
