/*
 * Entry points that open the output windows of reports. Each builds its dialog on the stack and
 * runs it modally, except the non-blocking text window, which is created on the heap and deletes
 * itself when closed. ergebnislisteZeigen checks for rows and saves the list before it opens the
 * intermediate list.
 */
#include "ausgabe.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "hilfefenster.h"
#include "textausgabe.h"
#include "zwischenliste.h"

#include <QWidget>

namespace kerfa::output {

bool ergebnislisteZeigen(AppContext &ctx, const Ergebnisliste &liste, QWidget *parent)
{
    // With no rows nothing is saved, so an older gridli.txt stays as it was.
    if (liste.anzahlZeilen() == 0) {
        ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return false;
    }
    QString fehler;
    // The list is saved first because KA_Zwischenliste shows the saved file.
    if (!ergebnislisteSpeichern(liste, ergebnisdateiPfad(ctx.Programmpfad), &fehler)) {
        ctx.ui->message(fehler, Ui::Icon::Critical);
        return false;
    }
    zwischenlisteZeigen(ctx, parent);
    return true;
}

void zwischenlisteZeigen(AppContext &ctx, QWidget *parent)
{
    KA_Zwischenliste fenster(ctx, parent);
    fenster.exec();
}

void ergebnisdateiZeigen(AppContext &ctx, QWidget *parent)
{
    // KA_Zwischenliste runs the output of Listenausgabe when it is shown.
    zwischenlisteZeigen(ctx, parent);
}

void textausgabeZeigen(AppContext &ctx, QWidget *parent, Anzeige anzeige)
{
    if (anzeige == Anzeige::Modal) {
        KA_Textausgabe fenster(ctx, parent);
        fenster.exec();
        return;
    }
    auto *fenster = new KA_Textausgabe(ctx, parent);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    // A window that could not load is never shown and is deleted later by the event loop.
    if (!fenster->geladen()) {
        fenster->deleteLater();
        return;
    }
    fenster->show();
}

void hilfeZeigen(AppContext &ctx, const QString &schluessel, QWidget *parent)
{
    // KZ_Hilfe takes its key from the context, so the key is set before the window is built.
    ctx.Hilfeschluessel = schluessel;
    KZ_Hilfe fenster(ctx, parent);
    fenster.exec();
}

void systeminformationenZeigen(QWidget *parent)
{
    KV_Systeminformationen fenster(parent);
    fenster.exec();
}

} // namespace kerfa::output
