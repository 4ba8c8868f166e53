/*
 * Column lookup, the exception carrying its German text, and the in-memory source: tables are
 * stored under their lower-cased name, so a lookup ignores case, and every lookup is appended to
 * gelesen, including names that were not found.
 */
#include "legacysource.h"

namespace kerfa::maintenance {

int AltTabelle::spalte(const QString &gesucht) const
{
    for (size_t i = 0; i < spalten.size(); ++i)
        if (spalten[i].name.compare(gesucht, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

AltDatenFehler::AltDatenFehler(const QString &meldung)
    : std::runtime_error(meldung.toStdString()), m_meldung(meldung)
{
}

void SpeicherLegacySource::tabelleSetzen(AltTabelle tabelle)
{
    // A second table whose name differs only in case replaces the first.
    const QString schluessel = tabelle.name.toLower();
    m_tabellen.insert(schluessel, std::move(tabelle));
}

std::optional<AltTabelle> SpeicherLegacySource::tabelleLesen(const QString &name)
{
    gelesen.push_back(name);
    const auto it = m_tabellen.constFind(name.toLower());
    if (it == m_tabellen.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace kerfa::maintenance
