#pragma once

#include "output/widgets/berichtsrahmen.h"

#include "reports/gesundheitsbericht.h"

#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace kerfa::reports {

// "Gesundheitsdaten (Behandlungen) listen": the treatments of the chosen animals, optionally of
// a period and of one diagnosis, vet or medicine.
class KB_Gesundheitsbericht : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Gesundheitsbericht(AppContext &ctx, QWidget *parent = nullptr);

    GesundheitsOptionen optionen() const;
    void optionenZeigen(const GesundheitsOptionen &o);

protected:
    Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    std::array<QCheckBox *, 3> m_kontier{};
    QListWidget *m_liste;
    std::array<QCheckBox *, 3> m_konsonst{};
    std::array<QComboBox *, 4> m_kom{};
};

} // namespace kerfa::reports
