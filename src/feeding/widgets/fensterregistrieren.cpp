/*
 * Registers the feeding windows by name with the WindowRegistry. The feed-types window is built by
 * hand so it can take the registry's KO_Einstellungen opener when one exists. The two calculation
 * windows use the typed add, and each of the nine tables gets one show function under both the
 * normal and the modeless entry.
 */
#include "fensterregistrieren.h"

#include "futterfenster.h"
#include "kb_flaechenberechnung.h"
#include "kb_futterrationen.h"
#include "ko_futteroptionen.h"

#include "feeding/futtertabellen.h"

namespace kerfa::feeding {

void fensterRegistrieren(WindowRegistry &openers)
{
    openers.add(QStringLiteral("KO_Futteroptionen"), [](const WindowRegistry &alle, AppContext &ctx, QWidget *parent) {
        KO_Futteroptionen w(ctx, parent);
        if (WindowRegistry::Opener einstellungen = alle.openerFor(QStringLiteral("KO_Einstellungen")))
            w.einstellungsfenster = std::move(einstellungen);
        w.exec();
    });
    openers.add<KB_Futterrationen>(QStringLiteral("KB_Futterrationen"));
    openers.add<KB_Flaechenberechnung>(QStringLiteral("KB_Flaechenberechnung"));
    for (int n = 0; n < FuttertabellenAnzahl; ++n) {
        const QString name = QStringLiteral("futtertabelle") + QString::number(n);
        // n is captured by value, so each entry keeps its own table number.
        const auto zeigen = [n](AppContext &ctx, QWidget *parent) { futtertabelleZeigen(ctx, n, parent); };
        openers.add(name, zeigen);
        openers.addModeless(name, zeigen);
    }
}

} // namespace kerfa::feeding
