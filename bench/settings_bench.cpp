/*
 * Measures the average cost of reading and writing the settings file. It fills every empty text
 * slot so the file has content, saves it once as the input, then loads it 100 times and saves it
 * 100 times, printing milliseconds per call for each.
 */
#include "settings_bench.h"

#include "core/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

void benchSettings(const QString &folder)
{
    const QString datei = QDir(folder).filePath(kerfa::Settings::dateiname());
    kerfa::Settings settings;
    // A file to read: the defaults with every text slot in use.
    for (int i = 0; i < kerfa::Settings::TexteCount; ++i)
        if (settings.text(i).isEmpty())
            settings.setText(i, QStringLiteral(";Feld %1;Feld %2;").arg(i).arg(i + 1));
    QString fehler;
    // A failed first save ends the run before any timing, so the loads never run against a missing
    // file; the later timed saves do not check for errors.
    if (!settings.einstellungenspeichern(datei, &fehler)) {
        std::printf("settings: cannot write %s: %s\n", qPrintable(datei), qPrintable(fehler));
        return;
    }
    constexpr int runden = 100;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runden; ++i)
        settings.einstellungenladen(datei);
    std::printf("load settings: %.3f ms\n", double(t.nsecsElapsed()) / 1e6 / runden);
    t.restart();
    for (int i = 0; i < runden; ++i)
        settings.einstellungenspeichern(datei);
    std::printf("save settings: %.3f ms\n", double(t.nsecsElapsed()) / 1e6 / runden);
}
