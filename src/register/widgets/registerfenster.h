#pragma once

class QWidget;

namespace kerfa {

struct AppContext;

// Opens the animal editor KD_NeuesTier modally with the hand-over values the opener has set
// (Eingabemodus "Neu" or "Ändern", Uebergabetext). For the calf takeover (Uebergabetext
// "gezu_an_tiereingabe") parent is the event window KD_Bewegungsdaten, whose calving list and
// header give the calf. Returns the dialog's result.
int neuesTierZeigen(AppContext &ctx, QWidget *parent = nullptr);

// Opens KD_Melktage modally.
int melktageZeigen(AppContext &ctx, QWidget *parent = nullptr);

} // namespace kerfa
