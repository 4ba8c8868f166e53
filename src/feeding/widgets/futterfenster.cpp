#include "futterfenster.h"

#include "kb_flaechenberechnung.h"
#include "kb_futterrationen.h"
#include "ko_futteroptionen.h"

#include "feeding/futtertabellen.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/windowregistry.h"
#include "mainwindow/output/ausgabe.h"
#include "mainwindow/output/textausgabe.h"

#include <QPointer>

namespace kerfa::feeding {

namespace {

QPointer<mainwindow::KA_Textausgabe> &tabellenfenster()
{
    static QPointer<mainwindow::KA_Textausgabe> fenster;
    return fenster;
}

} // namespace

void futtertabelleZeigen(AppContext &ctx, int n, QWidget *parent)
{
    const Findings f = futtertabelleSchreiben(ctx, n);
    if (f.hasErrors()) {
        ctx.ui->message(f.message(), Ui::Icon::Critical);
        return;
    }
    QPointer<mainwindow::KA_Textausgabe> &offen = tabellenfenster();
    if (offen && offen->isVisible()) {
        offen->dateiLaden();
        offen->raise();
        offen->activateWindow();
        return;
    }
    auto *w = new mainwindow::KA_Textausgabe(ctx, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->hilfefensterOeffnen = [](AppContext &c, QWidget *p) { hilfeZeigen(c, QStringLiteral("KA_Textausgabe"), p); };
    if (!w->geladen()) {
        w->deleteLater();
        return;
    }
    offen = w;
    w->show();
}

void registerFeedingWindows(WindowRegistry &openers)
{
    // --- feeding windows (to be moved into the command table) ---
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
    // --- end of feeding windows ---
}

} // namespace kerfa::feeding
