/*
 * Opens the animal editor or the milking-days window modally and returns the exec result. For the
 * calf takeover, the calf's values come from the event window's current list row and the mother's
 * ear tag and name from beztier(0) and beztier(1).
 */
#include "registerfenster.h"

#include "booking/ui/kd_bewegungsdaten.h"
#include "kd_melktage.h"
#include "kd_neuestier.h"

#include "core/appcontext.h"

namespace kerfa {

int neuesTierZeigen(AppContext &ctx, QWidget *parent)
{
    std::optional<Kalbdaten> kalb;
    if (ctx.Uebergabetext == QLatin1String(NeuesTier::KalbUebernahme)) {
        // With any other parent the takeover text alone adds no calf, and the editor opens with no
        // calf data.
        if (auto *bw = qobject_cast<KD_Bewegungsdaten *>(parent)) {
            Kalbdaten k;
            k.LNrKalb = bw->aktuelleListenzelle(QStringLiteral("LNrKalb"));
            k.NameKalb = bw->aktuelleListenzelle(QStringLiteral("NameKalb"));
            k.NameVater = bw->aktuelleListenzelle(QStringLiteral("NameVater"));
            k.LNrVater = bw->aktuelleListenzelle(QStringLiteral("LNrVater"));
            k.Datum = bw->aktuelleListenzelle(QStringLiteral("Datum"));
            k.Geschlecht = bw->aktuelleListenzelle(QStringLiteral("Geschlecht"));
            k.RasseHit = bw->aktuelleListenzelle(QStringLiteral("RasseHit"));
            k.LebensnrMutter = bw->beztier(0);
            k.NameMutter = bw->beztier(1);
            kalb = k;
        }
    }
    KD_NeuesTier fenster(ctx, kalb, parent);
    return fenster.exec();
}

int melktageZeigen(AppContext &ctx, QWidget *parent)
{
    KD_Melktage fenster(ctx, parent);
    return fenster.exec();
}

} // namespace kerfa
