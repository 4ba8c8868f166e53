#include "fensterregistrieren.h"

#include "kb_rentabilitaetsbericht.h"
#include "kv_betriebsdaten.h"
#include "kv_buchungsjournal.h"
#include "kv_hoftorbilanz.h"
#include "kv_tagebuch.h"

#include "core/widgets/windowregistry.h"

namespace kerfa::bookkeeping {

void fensterRegistrieren(WindowRegistry &openers)
{
    openers.add(QStringLiteral("KV_Milchverkauf"), milchverkaufZeigen);
    openers.add(QStringLiteral("KV_Einverkauf"), einverkaufZeigen);
    openers.add(QStringLiteral("KV_Betriebskosten"), betriebskostenZeigen);
    openers.add(QStringLiteral("KV_Betriebsdaten"), betriebsdatenZeigen);
    openers.add(QStringLiteral("KV_Tagebuch"), tagebuchZeigen);
    openers.add(QStringLiteral("KV_Hoftorbilanz"), [](AppContext &ctx, QWidget *parent) {
        KV_Hoftorbilanz w(ctx, parent);
        w.exec();
    });
    openers.add(QStringLiteral("KB_Rentabelitätsbericht"), rentabilitaetsberichtZeigen);
}

} // namespace kerfa::bookkeeping
