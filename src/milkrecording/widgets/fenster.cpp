#include "fenster.h"

#include "ka_mlpeinlesen.h"
#include "kb_milchkontingent.h"
#include "kb_mlp_index.h"
#include "kb_mlpdaten.h"
#include "kb_mlpgrafik.h"
#include "kb_mlpleistungsgruppierung.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/windowregistry.h"
#include "mainwindow/output/hilfefenster.h"
#include "register/widgets/kd_melktage.h"

namespace kerfa::milkrecording {

void mlpEinlesenZeigen(AppContext &ctx, QWidget *parent)
{
    KA_MLPeinlesen w(ctx, parent);
    w.hilfeAnzeigen = [&ctx, &w] {
        mainwindow::KZ_Hilfe h(ctx, &w);
        h.exec();
    };
    w.melktageOeffnen = [&ctx, &w] {
        BusyCursor busy(*ctx.ui);
        tierregister::KD_Melktage m(ctx, &w);
        m.exec();
    };
    w.exec();
}

void leistungsgruppierungZeigen(AppContext &ctx, QWidget *parent)
{
    KB_MLPLeistungsgruppierung w(ctx, parent);
    w.hilfeAnzeigen = [&ctx, &w] {
        mainwindow::KZ_Hilfe h(ctx, &w);
        h.exec();
    };
    w.exec();
}

void mlpDatenZeigen(AppContext &ctx, QWidget *parent)
{
    KB_MLPDaten w(ctx, parent);
    w.exec();
}

void milchkontingentZeigen(AppContext &ctx, QWidget *parent)
{
    KB_Milchkontingent w(ctx, parent);
    w.exec();
}

void mlpGrafikZeigen(AppContext &ctx, QWidget *parent)
{
    KB_MLPGrafik w(ctx, parent);
    w.hilfeAnzeigen = [&ctx, &w] {
        mainwindow::KZ_Hilfe h(ctx, &w);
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

void registerMilkrecordingWindows(WindowRegistry &openers)
{
    openers.add(QStringLiteral("KB_MLP_Index"), mlpIndexZeigen);
    openers.add(QStringLiteral("KB_MLPGrafik"), mlpGrafikZeigen);
    openers.add(QStringLiteral("KB_MLPDaten"), mlpDatenZeigen);
    openers.add(QStringLiteral("KB_Milchkontingent"), milchkontingentZeigen);
    openers.add(QStringLiteral("KA_MLPeinlesen"), mlpEinlesenZeigen);
    openers.add(QStringLiteral("KB_MLPLeistungsgruppierung"), leistungsgruppierungZeigen);
}

} // namespace kerfa::milkrecording
