#include "fensterregistrieren.h"

#include "kd_bewegungsdaten.h"

#include "core/appcontext.h"
#include "register/widgets/fensterregistrieren.h"

namespace kerfa::booking {

std::optional<tierregister::Kalbdaten> kalbAusBewegungsdaten(const AppContext &ctx, QWidget *parent)
{
    auto *bew = qobject_cast<KD_Bewegungsdaten *>(parent);
    if (!bew || ctx.Uebergabetext != QStringLiteral("gezu_an_tiereingabe"))
        return std::nullopt;
    tierregister::Kalbdaten k;
    k.LNrKalb = bew->aktuelleListenzelle(QStringLiteral("LNrKalb"));
    k.NameKalb = bew->aktuelleListenzelle(QStringLiteral("NameKalb"));
    k.NameVater = bew->aktuelleListenzelle(QStringLiteral("NameVater"));
    k.LNrVater = bew->aktuelleListenzelle(QStringLiteral("LNrVater"));
    k.Datum = bew->aktuelleListenzelle(QStringLiteral("Datum"));
    k.Geschlecht = bew->aktuelleListenzelle(QStringLiteral("Geschlecht"));
    k.RasseHit = bew->aktuelleListenzelle(QStringLiteral("RasseHit"));
    k.LebensnrMutter = bew->beztier(0);
    k.NameMutter = bew->beztier(1);
    return k;
}

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KD_NeuesTier"), [](AppContext &ctx, QWidget *parent) {
        tierregister::neuesTierZeigen(ctx, kalbAusBewegungsdaten(ctx, parent), parent);
    });
    const WindowRegistry others = registry;
    registry.add(QStringLiteral("KD_Bewegungsdaten"), [others](AppContext &ctx, QWidget *parent) {
        FensterOeffner fenster;
        for (const QString &name : others.windows())
            fenster.insert(name, [&ctx, others, name](QWidget *p) { others.open(name, ctx, p); });
        KD_Bewegungsdaten w(ctx, fenster, parent);
        w.exec();
    });
}

} // namespace kerfa::booking
