/*
 * Declares the booking-count report window, a Berichtsrahmen subclass holding ten column check
 * boxes and a sort button group. It converts between them and AnzahlOptionen, and it overrides the
 * run and save hooks.
 */
#pragma once

#include "output/widgets/berichtsrahmen.h"

#include "reports/anzahlbuchungen.h"

#include <array>

class QButtonGroup;
class QCheckBox;

namespace kerfa::reports {

// "Buchungsübersicht (Anzahl Buchungen) listen": per animal the number of its bookings.
class KB_Anzahlbuchungen : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Anzahlbuchungen(AppContext &ctx, QWidget *parent = nullptr);

    AnzahlOptionen optionen() const;
    void optionenZeigen(const AnzahlOptionen &o);

protected:
    Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    std::array<QCheckBox *, 10> m_kontier{};
    QButtonGroup *m_sort;
};

} // namespace kerfa::reports
