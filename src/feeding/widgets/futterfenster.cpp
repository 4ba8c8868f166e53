/*
 * Shows a feed table in a text window. The table is first written to the list file, and any error
 * ends the call with a critical message. One window is remembered in a function-local QPointer,
 * which becomes null once that window is deleted. While it is visible it reloads the file and
 * comes to the front; otherwise a new window that deletes itself on close is made.
 */
#include "futterfenster.h"

#include "kb_flaechenberechnung.h"
#include "kb_futterrationen.h"
#include "ko_futteroptionen.h"

#include "feeding/futtertabellen.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/windowregistry.h"
#include "output/widgets/ausgabe.h"
#include "output/widgets/textausgabe.h"

#include <QPointer>

namespace kerfa::feeding {

namespace {

QPointer<output::KA_Textausgabe> &tabellenfenster()
{
    static QPointer<output::KA_Textausgabe> fenster;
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
    QPointer<output::KA_Textausgabe> &offen = tabellenfenster();
    if (offen && offen->isVisible()) {
        offen->dateiLaden();
        offen->raise();
        offen->activateWindow();
        return;
    }
    auto *w = new output::KA_Textausgabe(ctx, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A window that could not load the file is discarded rather than shown, and it is not
    // remembered.
    if (!w->geladen()) {
        w->deleteLater();
        return;
    }
    offen = w;
    w->show();
}

} // namespace kerfa::feeding
