#pragma once

#include "core/widgets/windowregistry.h"

namespace kerfa {

// The main window's name for the window registry.
using WindowOpeners = WindowRegistry;

} // namespace kerfa
