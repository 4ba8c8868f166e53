#pragma once

#include <QString>

// Times loading and saving EINSTELL.K90 in the given folder and prints one line for each.
void benchSettings(const QString &folder);
