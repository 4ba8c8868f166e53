#include "fensterregistrieren.h"

#include "kd_melktage.h"
#include "kd_neuestier.h"

namespace kerfa::tierregister {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add<KD_NeuesTier>(QStringLiteral("KD_NeuesTier"), std::optional<Kalbdaten>());
    // The event window hands over the calf of its calving list; its calf takeover shows the
    // editor without the hourglass.
    registry.addWithArgument(QStringLiteral("KD_NeuesTier"), [](AppContext &ctx, QWidget *parent, const std::any &argument) {
        const auto *kalb = std::any_cast<Kalbdaten>(&argument);
        KD_NeuesTier w(ctx, kalb ? std::optional<Kalbdaten>(*kalb) : std::nullopt, parent);
        w.exec();
    });
    registry.add<KD_Melktage>(QStringLiteral("KD_Melktage"));
}

} // namespace kerfa::tierregister
