#include "fensterregistrieren.h"

#include "kd_melktage.h"
#include "kd_neuestier.h"

namespace kerfa::tierregister {

void registerRegisterWindows(WindowRegistry &registry, KalbQuelle kalb)
{
    registry.add(QStringLiteral("KD_NeuesTier"), [kalb](AppContext &ctx, QWidget *parent) {
        KD_NeuesTier w(ctx, kalb ? kalb(ctx, parent) : std::nullopt, parent);
        w.exec();
    });
    registry.add(QStringLiteral("KD_Melktage"), [](AppContext &ctx, QWidget *parent) {
        KD_Melktage w(ctx, parent);
        w.exec();
    });
}

} // namespace kerfa::tierregister
