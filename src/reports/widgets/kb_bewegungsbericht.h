#pragma once

#include "output/widgets/berichtsrahmen.h"

#include "reports/bewegungsbericht.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QListWidget;

namespace kerfa::reports {

// "Bewegungsdaten listen": the bookings of one event table (or the notes) of the chosen animals.
class KB_Bewegungsbericht : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Bewegungsbericht(AppContext &ctx, QWidget *parent = nullptr);

    BewegungsOptionen optionen() const;
    void optionenZeigen(const BewegungsOptionen &o);
    // Choosing table k (a click of optibeweg(k)): stored at once, the field list follows.
    void tabelleWaehlen(int k);

protected:
    Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    QCheckBox *m_tierleer;
    QButtonGroup *m_beweg;
    QButtonGroup *m_sort;
    std::array<QCheckBox *, 3> m_kontier{};
    QListWidget *m_liste;
};

} // namespace kerfa::reports
