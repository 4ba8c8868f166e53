#include "stammdaten.h"

#include "ko_medizin.h"
#include "kv_kesselverwaltung.h"
#include "kv_lebensnummern.h"
#include "kv_tierrassen.h"

#include "core/appcontext.h"
#include "core/ui.h"

namespace kerfa::mastertables {

namespace {

template <typename Fenster>
void zeigen(AppContext &ctx, QWidget *parent)
{
    ctx.ui->setBusy(true);
    Fenster fenster(ctx, parent);
    ctx.ui->setBusy(false);
    fenster.exec();
}

} // namespace

void kesselverwaltungZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KV_Kesselverwaltung>(ctx, parent);
}

void medizinZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KO_Medizin>(ctx, parent);
}

void lebensnummernZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KV_Lebensnummern>(ctx, parent);
}

void tierrassenZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KV_Tierrassen>(ctx, parent);
}

} // namespace kerfa::mastertables
