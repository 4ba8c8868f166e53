#pragma once

#include "core/widgets/grundfenster.h"
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kerfa {
struct AppContext;
class Monatskalender;
}

namespace kerfa::hitadis {

class AdisExportLogik;

// "Bestand im ADIS-Format exportieren": farm number, start date and the five sections; writes
// KERFAADS.ADS in the data folder. Farm number and start date are kept in the settings when the
// window is closed with "&Schließen"; the boxes start in their fixed states at every opening.
class KA_Adisexport : public Grundfenster
{
    Q_OBJECT
public:
    explicit KA_Adisexport(AppContext &ctx, QWidget *parent = nullptr);
    ~KA_Adisexport() override;

    // "&Export starten": one call to the export, its message shown.
    void exportStarten();
    // "&Schließen": stores farm number and start date unchanged, closes the window.
    void schliessen();

protected:
    // Escape leaves the window the one way it has, with the settings stored.
    void optionenSpeichern() override;

private:
    AppContext &m_ctx;
    AdisExportLogik *m_logik;
    QLineEdit *m_betrieb = nullptr;  // t(0)
    QLineEdit *m_datum = nullptr;    // t(1)
    Monatskalender *m_kalender = nullptr;
    QVector<QCheckBox *> m_kontier;
    QPushButton *m_ok = nullptr;
    QPushButton *m_beenden = nullptr;
};

} // namespace kerfa::hitadis
