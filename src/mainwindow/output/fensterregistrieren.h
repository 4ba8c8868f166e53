#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa::mainwindow {

// Shows the help window KZ_Hilfe modally over parent, at the context's help key.
void hilfeZeigen(AppContext &ctx, QWidget *parent);

// Registers the windows of the list output and help: KZ_Hilfe, KV_Systeminformationen and the
// text window KA_Textausgabe (modal, and without blocking for the due-date list and feed tables).
void registerOutputWindows(WindowRegistry &registry);

} // namespace kerfa::mainwindow

// main() registers the windows of every subsystem under kerfa; the help is handed to the core's
// windows from there.
namespace kerfa {
using mainwindow::hilfeZeigen;
using mainwindow::registerOutputWindows;
} // namespace kerfa
