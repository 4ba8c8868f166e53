#pragma once

class QWidget;

namespace kerfa {
struct AppContext;
}

namespace kerfa::feeding {

// Writes feed reference table n into the list file and shows it in the text window without
// blocking; while a table window opened here is still open, the new table is shown in it.
void futtertabelleZeigen(AppContext &ctx, int n, QWidget *parent);

} // namespace kerfa::feeding
