#include "fensterregistrieren.h"

#include "ka_adiseinlesen.h"
#include "ka_adisexport.h"
#include "ka_hitmeldungen.h"
#include "kv_hitummeldung.h"

namespace kerfa::hitadis {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KA_Adiseinlesen"), adiseinlesenZeigen);
    registry.add(QStringLiteral("KA_Adisexport"), adisexportZeigen);
    registry.add(QStringLiteral("KA_Hitmeldungen"), [](AppContext &ctx, QWidget *parent) {
        KA_Hitmeldungen fenster(ctx, parent);
        fenster.exec();
    });
    registry.add(QStringLiteral("KV_Hitummeldung"), hitummeldungZeigen);
}

} // namespace kerfa::hitadis
