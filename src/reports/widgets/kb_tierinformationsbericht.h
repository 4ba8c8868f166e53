#pragma once

#include "output/widgets/berichtsrahmen.h"

#include "reports/tierinformationsbericht.h"

#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kerfa::reports {

// "Tierinformationen listen": fields of the chosen animals with their bookings, per animal, as
// an event report or as a table.
class KB_Tierinformationsbericht : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Tierinformationsbericht(AppContext &ctx, QWidget *parent = nullptr);

    // The options as the controls hold them, and the controls set from options.
    TierinfoOptionen optionen() const;
    void optionenZeigen(const TierinfoOptionen &o);

protected:
    Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    void ereignisberichtGeklickt();
    void alleTabellen(bool alle);

    QStringList m_felder;   // the fields of Tierdaten in table order
    QRadioButton *m_option6;
    QComboBox *m_kom;
    QComboBox *m_komsort;
    QCheckBox *m_kontabelle;
    QCheckBox *m_konereignis;
    std::array<QCheckBox *, 9> m_konlist{};
    QListWidget *m_liste;
};

} // namespace kerfa::reports
