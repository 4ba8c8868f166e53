#include "fensterregistrieren.h"

#include "futterfenster.h"
#include "kb_flaechenberechnung.h"
#include "kb_futterrationen.h"
#include "ko_futteroptionen.h"

#include "feeding/futtertabellen.h"

namespace kerfa::feeding {

void fensterRegistrieren(WindowRegistry &openers)
{
    const WindowRegistry bisher = openers;
    openers.add(QStringLiteral("KO_Futteroptionen"), [bisher](AppContext &ctx, QWidget *parent) {
        KO_Futteroptionen w(ctx, parent);
        if (bisher.has(QStringLiteral("KO_Einstellungen")))
            w.einstellungsfenster = [bisher](AppContext &c, QWidget *p) { bisher.open(QStringLiteral("KO_Einstellungen"), c, p); };
        w.exec();
    });
    openers.add(QStringLiteral("KB_Futterrationen"), [](AppContext &ctx, QWidget *parent) {
        KB_Futterrationen w(ctx, parent);
        w.exec();
    });
    openers.add(QStringLiteral("KB_Flaechenberechnung"), [](AppContext &ctx, QWidget *parent) {
        KB_Flaechenberechnung w(ctx, parent);
        w.exec();
    });
    for (int n = 0; n < FuttertabellenAnzahl; ++n) {
        const QString name = QStringLiteral("futtertabelle") + QString::number(n);
        const auto zeigen = [n](AppContext &ctx, QWidget *parent) { futtertabelleZeigen(ctx, n, parent); };
        openers.add(name, zeigen);
        openers.addModeless(name, zeigen);
    }
}

} // namespace kerfa::feeding
