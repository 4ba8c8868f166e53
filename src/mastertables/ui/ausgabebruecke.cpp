/*
 * hilfeAnzeigen records the window's name as the context's help key and does not use the parent
 * widget.
 */
#include "ausgabebruecke.h"

#include "core/appcontext.h"

namespace kerfa::mastertables {

void listeAnzeigen(AppContext &ctx, const Ergebnisliste &liste, QWidget *parent)
{
    Q_UNUSED(ctx);
    Q_UNUSED(liste);
    Q_UNUSED(parent);
}

void hilfeAnzeigen(AppContext &ctx, const QString &fenstername, QWidget *parent)
{
    Q_UNUSED(parent);
    ctx.Hilfeschluessel = fenstername;
}

} // namespace kerfa::mastertables
