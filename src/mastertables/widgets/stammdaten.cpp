/*
 * Each function opens one master-table window modally by passing the shared context and parent to
 * modalZeigen with that window's class; none of them returns a result.
 */
#include "stammdaten.h"

#include "ko_medizin.h"
#include "kv_kesselverwaltung.h"
#include "kv_lebensnummern.h"
#include "kv_tierrassen.h"

#include "core/appcontext.h"
#include "core/ui.h"

namespace kerfa::mastertables {

void kesselverwaltungZeigen(AppContext &ctx, QWidget *parent)
{
    modalZeigen<KV_Kesselverwaltung>(ctx, parent);
}

void medizinZeigen(AppContext &ctx, QWidget *parent)
{
    modalZeigen<KO_Medizin>(ctx, parent);
}

void lebensnummernZeigen(AppContext &ctx, QWidget *parent)
{
    modalZeigen<KV_Lebensnummern>(ctx, parent);
}

void tierrassenZeigen(AppContext &ctx, QWidget *parent)
{
    modalZeigen<KV_Tierrassen>(ctx, parent);
}

} // namespace kerfa::mastertables
