#include "fensterregistrieren.h"

#include "berichtsfenster.h"

namespace kerfa::reports {

void fensterRegistrieren(WindowRegistry &openers)
{
    openers.add(QStringLiteral("KB_Tierinformationsbericht"), tierinformationsberichtZeigen);
    openers.add(QStringLiteral("KB_Gesundheitsbericht"), gesundheitsberichtZeigen);
    openers.add(QStringLiteral("KB_Bewegungsbericht"), bewegungsberichtZeigen);
    openers.add(QStringLiteral("KB_Anzahlbuchungen"), anzahlbuchungenZeigen);
    openers.add(QStringLiteral("KB_Sonstigerbericht"), sonstigerberichtZeigen);
    openers.add(QStringLiteral("KB_Hitlisten"), hitlistenZeigen);
}

} // namespace kerfa::reports
