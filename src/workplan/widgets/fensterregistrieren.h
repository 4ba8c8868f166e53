#pragma once

namespace kerfa {
class WindowRegistry;
}

namespace kerfa::workplan {

// Registers KO_Arbeitsplan, KB_Arbeitsplantabellarisch and KA_Terminplaner with the main
// window's openers; the farm appointments open the work-plan window and that one the rules
// editor through the same registry.
void fensterRegistrieren(WindowRegistry &registry);

} // namespace kerfa::workplan
