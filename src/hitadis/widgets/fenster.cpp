/*
 * Hands the caller one name and opener for each of the four windows. Three openers are shown
 * functions; the HIT notices window is opened by a lambda.
 */
#include "fenster.h"

#include "ka_adiseinlesen.h"
#include "ka_adisexport.h"
#include "ka_hitmeldungen.h"
#include "kv_hitummeldung.h"

namespace kerfa::hitadis {

void fensterAnmelden(const std::function<void(const QString &fenster, Fensteroeffner oeffner)> &anmelden)
{
    anmelden(QStringLiteral("KA_Adiseinlesen"), adiseinlesenZeigen);
    anmelden(QStringLiteral("KA_Adisexport"), adisexportZeigen);
    // Built on the stack and shown modally; the opener returns only after the window closes.
    anmelden(QStringLiteral("KA_Hitmeldungen"), [](AppContext &ctx, QWidget *parent) {
        KA_Hitmeldungen fenster(ctx, parent);
        fenster.exec();
    });
    anmelden(QStringLiteral("KV_Hitummeldung"), hitummeldungZeigen);
}

} // namespace kerfa::hitadis
