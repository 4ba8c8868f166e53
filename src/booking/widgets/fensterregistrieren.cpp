#include "fensterregistrieren.h"

#include "kd_bewegungsdaten.h"

#include "core/appcontext.h"

namespace kerfa::booking {

void fensterRegistrieren(WindowRegistry &registry)
{
    const WindowRegistry others = registry;
    registry.add(QStringLiteral("KD_Bewegungsdaten"), [others](AppContext &ctx, QWidget *parent) {
        FensterOeffner fenster;
        for (const QString &name : others.windows())
            fenster.insert(name, [&ctx, others, name](QWidget *p) { others.open(name, ctx, p); });
        // The calf takeover opens the animal editor of the register with the calf as its argument.
        Tiereingabe tiereingabe;
        if (others.takesArgument(QStringLiteral("KD_NeuesTier")))
            tiereingabe = [&ctx, others](const tierregister::Kalbdaten &kalb, QWidget *p) {
                others.open(QStringLiteral("KD_NeuesTier"), ctx, p, std::any(kalb));
            };
        KD_Bewegungsdaten w(ctx, fenster, parent, standardHooks(), Bewegungsdaten::standardRecompute(), tiereingabe);
        w.exec();
    });
}

} // namespace kerfa::booking
