#include "settings.h"

namespace kerfa {

Settings::Settings()
    : Einstellwerte(WerteCount, 0), Einstelltexte(TexteCount), Einstellfaktoren(FaktorenCount, 0.0)
{
}

} // namespace kerfa
