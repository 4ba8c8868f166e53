#pragma once

// The click on "Datenbestand einlesen" of the herd import window, without the window: the checks,
// questions and messages in their order through the dialog interface, the import in one
// transaction, and the end of the program after a completed import.

#include "hitadis/herdimport.h"

#include <QString>

#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::hitadis {

class AdiseinlesenLogik
{
public:
    explicit AdiseinlesenLogik(AppContext &ctx);

    // The choice of the window: the folder of the lists and the file names chosen in "datei"
    // and "datei2" (empty: none).
    struct Auswahl
    {
        QString ordner;
        QString datei;
        QString datei2;
    };

    enum class Ausgang {
        Abgebrochen,      // a message or a No stopped the run, or it took no animal; nothing was written
        Fehlgeschlagen,   // the import failed and was taken back; the program goes on
        Beendet,          // the import is stored and the program ends
    };

    // Runs one import. The logic may clear auswahl.datei2 (the same file twice) and untick
    // optionen.deFormat (the conversion answered No); the window shows both. `beginn` is told the
    // number of animal lines before the first animal, `fortschritt` the animals done.
    Ausgang einlesen(Auswahl &auswahl, HerdimportOptionen &optionen, const std::function<void(int)> &beginn = {},
                     const Fortschritt &fortschritt = {});

    // The result of the last completed import.
    const HerdimportErgebnis &ergebnis() const { return m_ergebnis; }

    // The window's settings: the format (slot 201) and the ear-tag conversion (slot 220).
    Einleseformat gespeichertesFormat() const;
    bool gespeicherteUmwandlung() const;
    void einstellungenSpeichern(Einleseformat format, bool deFormat);

private:
    AppContext &m_ctx;
    HerdimportErgebnis m_ergebnis;
};

} // namespace kerfa::hitadis
