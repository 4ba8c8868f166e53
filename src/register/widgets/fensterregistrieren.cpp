#include "fensterregistrieren.h"

#include "kd_melktage.h"
#include "kd_neuestier.h"

namespace kerfa::tierregister {

void neuesTierZeigen(AppContext &ctx, std::optional<Kalbdaten> kalb, QWidget *parent)
{
    KD_NeuesTier w(ctx, std::move(kalb), parent);
    w.exec();
}

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KD_NeuesTier"), [](AppContext &ctx, QWidget *parent) {
        neuesTierZeigen(ctx, std::nullopt, parent);
    });
    // The event window hands over the calf of its calving list.
    registry.addWithArgument(QStringLiteral("KD_NeuesTier"), [](AppContext &ctx, QWidget *parent, const std::any &argument) {
        const auto *kalb = std::any_cast<Kalbdaten>(&argument);
        neuesTierZeigen(ctx, kalb ? std::optional<Kalbdaten>(*kalb) : std::nullopt, parent);
    });
    registry.add(QStringLiteral("KD_Melktage"), [](AppContext &ctx, QWidget *parent) {
        KD_Melktage w(ctx, parent);
        w.exec();
    });
}

} // namespace kerfa::tierregister
