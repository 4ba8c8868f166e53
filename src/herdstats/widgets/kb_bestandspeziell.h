/*
 * The window for the reports on fixed herd groups: one check box per fixed group and three option
 * boxes, with index accessors. The index i must lie in 0..kFesteGruppen-1 for gruppenfeld and in
 * 0..2 for option.
 */
#pragma once

#include "bestandsfenster.h"

#include "herdstats/bestandspeziell.h"

#include <array>

class QCheckBox;

namespace kerfa::herdstats {

// "Bestände (fest definierte) listen": the animals of the twelve fixed herd groups.
class KB_Bestandspeziell : public Bestandsfenster
{
    Q_OBJECT

public:
    explicit KB_Bestandspeziell(AppContext &ctx, QWidget *parent = nullptr);

    QCheckBox *gruppenfeld(int i) const { return m_konbest[size_t(i)]; }
    QCheckBox *option(int i) const { return m_konlist[size_t(i)]; }

protected:
    reports::Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    // Null until the constructor fills every slot.
    std::array<QCheckBox *, kFesteGruppen> m_konbest{};
    std::array<QCheckBox *, 3> m_konlist{};
};

} // namespace kerfa::herdstats
