#include "spaltenbreiten.h"

namespace kerfa {

std::unique_ptr<QSettings> spaltenbreitenspeicher(const QString &abschnitt, const QString &datei)
{
    auto store = datei.isEmpty()
        ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kerfa90"),
                                      QStringLiteral("Kerfa90"))
        : std::make_unique<QSettings>(datei, QSettings::IniFormat);
    store->beginGroup(QStringLiteral("ColWidths"));
    store->beginGroup(abschnitt);
    return store;
}

} // namespace kerfa
