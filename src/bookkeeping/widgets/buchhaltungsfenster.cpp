/*
 * Binds four bookkeeping window names to the functions that show them, each added to the main
 * window's openers under the name its menu entry uses.
 */
#include "buchhaltungsfenster.h"

#include "kv_betriebsdaten.h"
#include "kv_buchungsjournal.h"
#include "kv_tagebuch.h"

#include "mainwindow/kerfa/windowopeners.h"

namespace kerfa::bookkeeping {

void registerBookkeepingWindows(WindowOpeners &openers)
{
    openers.add(QStringLiteral("KV_Milchverkauf"), milchverkaufZeigen);
    openers.add(QStringLiteral("KV_Einverkauf"), einverkaufZeigen);
    openers.add(QStringLiteral("KV_Betriebsdaten"), betriebsdatenZeigen);
    openers.add(QStringLiteral("KV_Tagebuch"), tagebuchZeigen);
}

} // namespace kerfa::bookkeeping
