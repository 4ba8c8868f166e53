/*
 * Registers a factory for the event window: when opened, it maps every registered window name to
 * an opener and runs the dialog modally.
 */
#include "fensterregistrieren.h"

#include "kd_bewegungsdaten.h"

#include "core/appcontext.h"

namespace kerfa::booking {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KD_Bewegungsdaten"), [](const WindowRegistry &alle, AppContext &ctx, QWidget *parent) {
        FensterOeffner fenster;
        // Names are captured by value; the registry and context by reference, so both must outlive
        // the dialog.
        for (const QString &name : alle.windows())
            fenster.insert(name, [&ctx, &alle, name](QWidget *p) { alle.open(name, ctx, p); });
        // The calf takeover opens the animal editor of the register with the calf as its argument.
        Tiereingabe tiereingabe;
        // Otherwise tiereingabe stays empty and the calf takeover button does nothing.
        if (alle.takesArgument(QStringLiteral("KD_NeuesTier")))
            tiereingabe = [&ctx, &alle](const tierregister::Kalbdaten &kalb, QWidget *p) {
                alle.open(QStringLiteral("KD_NeuesTier"), ctx, p, std::any(kalb));
            };
        KD_Bewegungsdaten w(ctx, fenster, parent, standardHooks(), Bewegungsdaten::standardRecompute(), tiereingabe);
        w.exec();
    });
}

} // namespace kerfa::booking
