#pragma once

#include "core/widgets/grundfenster.h"
#include "milkrecording/mlpgrafik.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPrinter;

namespace kerfa {
struct AppContext;
}

namespace kerfa::milkrecording {

class Twipsflaeche;

// "Grafische Auswertung der MLP-Messungen": the latest tests of the herd grid's current
// animal as a line chart. The window holds no animal of its own.
class KB_MLPGrafik : public Grundfenster
{
    Q_OBJECT
public:
    explicit KB_MLPGrafik(AppContext &ctx, QWidget *parent = nullptr);
    ~KB_MLPGrafik() override;

    // The help window; set by the opener (tests count the calls).
    std::function<void()> hilfeAnzeigen;
    // The printer "&Drucken" prints on: the default printer, or none (then a message).
    std::function<std::unique_ptr<QPrinter>()> druckerWaehlen;

    // Draws the whole chart for the herd grid's current animal.
    void zeichnen();
    // "&Vorheriger" (0) and "&Nächster" (1): the previous or next female animal, then a redraw.
    void schritt(int richtung);
    // The window's client area as shown, on one page, scaled to it; false with a German
    // message when printing failed.
    bool drucken(QPrinter &drucker);
    void druckenGeklickt();

    Twipsflaeche *flaeche() const { return m_bild; }
    // What the last drawing showed.
    const MlpGrafikDaten &daten() const { return m_daten; }

private:
    AppContext &m_ctx;
    Twipsflaeche *m_bild = nullptr;
    QCheckBox *m_kon = nullptr;
    MlpGrafikDaten m_daten;
};

// The default printer of the system; none when no printer is set up.
std::unique_ptr<QPrinter> standarddrucker();

} // namespace kerfa::milkrecording
