/*
 * Opens each of the six per-animal report windows as a modal dialog through one shared template,
 * so each public function only picks the window class to open.
 */
#include "berichtsfenster.h"

#include "kb_anzahlbuchungen.h"
#include "kb_bewegungsbericht.h"
#include "kb_gesundheitsbericht.h"
#include "kb_hitlisten.h"
#include "kb_sonstigerbericht.h"
#include "kb_tierinformationsbericht.h"

namespace kerfa::reports {

namespace {

template <typename W> void zeigen(AppContext &ctx, QWidget *parent)
{
    // The window lives on the stack and exec() blocks until it is closed, so it is destroyed when
    // the function returns and nothing of it outlives the call.
    W fenster(ctx, parent);
    fenster.exec();
}

} // namespace

void tierinformationsberichtZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KB_Tierinformationsbericht>(ctx, parent);
}

void gesundheitsberichtZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KB_Gesundheitsbericht>(ctx, parent);
}

void bewegungsberichtZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KB_Bewegungsbericht>(ctx, parent);
}

void anzahlbuchungenZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KB_Anzahlbuchungen>(ctx, parent);
}

void sonstigerberichtZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KB_Sonstigerbericht>(ctx, parent);
}

void hitlistenZeigen(AppContext &ctx, QWidget *parent)
{
    zeigen<KB_Hitlisten>(ctx, parent);
}

} // namespace kerfa::reports
