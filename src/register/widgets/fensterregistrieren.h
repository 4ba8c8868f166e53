#pragma once

#include "core/widgets/windowregistry.h"
#include "register/neuestier.h"

#include <functional>
#include <optional>

namespace kerfa::tierregister {

// The calf that the window opening the animal editor hands over (the event window's calving
// list); nullopt when the editor is opened for a new or changed animal.
using KalbQuelle = std::function<std::optional<Kalbdaten>(const AppContext &ctx, QWidget *parent)>;

// Registers the windows of the animal register: the animal editor KD_NeuesTier and the bulk
// update KD_Melktage.
void registerRegisterWindows(WindowRegistry &registry, KalbQuelle kalb);

} // namespace kerfa::tierregister

// main() registers the windows of every subsystem under kerfa.
namespace kerfa {
using tierregister::registerRegisterWindows;
} // namespace kerfa
