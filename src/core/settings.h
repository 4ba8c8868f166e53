#pragma once

#include <QString>
#include <QVector>

namespace kerfa {

// The settings store: three arrays, indexed as the program numbers its slots
// (Einstellwerte 0..301, Einstelltexte 0..101, Einstellfaktoren 0..21).
class Settings
{
public:
    static constexpr int WerteCount = 302;
    static constexpr int TexteCount = 102;
    static constexpr int FaktorenCount = 22;

    Settings();

    QVector<int> Einstellwerte;
    QVector<QString> Einstelltexte;
    QVector<double> Einstellfaktoren;
};

} // namespace kerfa
