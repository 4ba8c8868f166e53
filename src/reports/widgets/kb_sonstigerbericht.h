#pragma once

#include "output/widgets/berichtsrahmen.h"

#include "reports/sonstigerbericht.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kerfa::reports {

// "Sonstige Berichte": fourteen buttons ok(0..13), one fertility or lifetime key figure each.
class KB_Sonstigerbericht : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Sonstigerbericht(AppContext &ctx, QWidget *parent = nullptr);

    SonstigeOptionen optionen() const;
    void optionenZeigen(const SonstigeOptionen &o);
    // The click of ok(kennzahl): one complete run of that figure.
    void kennzahlListen(int kennzahl);

protected:
    Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    std::array<QCheckBox *, 3> m_kontier{};
    QButtonGroup *m_sort;
    QLineEdit *m_x;
    std::array<QPushButton *, kAnzahlKennzahlen> m_ok{};
    int m_kennzahl = 0;
};

} // namespace kerfa::reports
