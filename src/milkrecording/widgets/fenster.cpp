/*
 * Each function builds its dialog on the stack, sets a callback that opens a related window with
 * the dialog as parent, and runs it modally with exec. The lambdas capture the dialog and context
 * by reference, which holds because the callbacks can only run inside exec while those locals
 * still live.
 */
#include "fenster.h"

#include "ka_mlpeinlesen.h"
#include "kb_mlp_index.h"
#include "kb_mlpgrafik.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/windowregistry.h"
#include "output/widgets/hilfefenster.h"

namespace kerfa::milkrecording {

void mlpEinlesenZeigen(const WindowRegistry &fenster, AppContext &ctx, QWidget *parent)
{
    KA_MLPeinlesen w(ctx, parent);
    w.melktageOeffnen = [&ctx, &w, &fenster] {
        // The busy cursor is a scoped object, held until the registry's open call returns.
        BusyCursor busy(*ctx.ui);
        fenster.open(QStringLiteral("KD_Melktage"), ctx, &w);
    };
    w.exec();
}

void mlpGrafikZeigen(AppContext &ctx, QWidget *parent)
{
    KB_MLPGrafik w(ctx, parent);
    w.hilfeAnzeigen = [&ctx, &w] {
        output::KZ_Hilfe h(ctx, &w);
        h.exec();
    };
    w.exec();
}

void mlpIndexZeigen(AppContext &ctx, QWidget *parent)
{
    KB_MLP_Index w(ctx, parent);
    w.grafikOeffnen = [&ctx, &w] { mlpGrafikZeigen(ctx, &w); };
    w.exec();
}

} // namespace kerfa::milkrecording
