#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace kerfa {

// The store of grid column widths, in place of the registry: application "Kerfa90", key
// "ColWidths", one section per grid. The returned settings object has that section open.
// A file name other than empty puts the store into that file (tests).
std::unique_ptr<QSettings> spaltenbreitenspeicher(const QString &abschnitt, const QString &datei = {});

} // namespace kerfa
