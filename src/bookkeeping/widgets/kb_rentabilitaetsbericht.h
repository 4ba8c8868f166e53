#pragma once

#include "bookkeeping/rentabilitaet.h"
#include "output/widgets/berichtsrahmen.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kerfa {
class Settings;
}

namespace kerfa::bookkeeping {

// The choices of the profitability window as the settings store keeps them.
struct RentabilitaetsOptionen
{
    int tierauswahl = 0;                        // integer 152, shared with the report windows
    int buchung = 0;                            // integer 88: 0 all bookings, 1 by years
    int milchkorrektur = 0;                     // integer 87
    std::array<bool, 17> werte{};               // integers 179..195: kontier(0..16)
    std::array<bool, 5> betrieb{};              // integers 196..200: kontier(20..24)
    std::array<bool, 3> tierspalten{};          // integers 154..156, shared with the report windows
    QString jahrVon, jahrBis;                   // texts 58, 59
    std::array<QString, 4> zahlen;              // texts 52..55: tzahl(0..3)
};

RentabilitaetsOptionen rentabilitaetsoptionenLaden(const Settings &s);
void rentabilitaetsoptionenSpeichern(const RentabilitaetsOptionen &o, Settings &s);

// "Rentabilitätsberechnung": per animal the chosen costs and income, their sums and difference,
// optionally a sum row and the farm rows of the three ledgers. Only reads the database.
class KB_Rentabelitaetsbericht : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Rentabelitaetsbericht(AppContext &ctx, QWidget *parent = nullptr);

    RentabilitaetsOptionen optionen() const;
    void optionenZeigen(const RentabilitaetsOptionen &o);

protected:
    reports::Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    // The leave rules of the boxes.
    void jahrVerlassen(int i);
    void futterVerlassen(int i);
    void pauschaleVerlassen(int i);
    void wertspaltenSetzen(bool an);
    void betriebSetzen(bool an);

    QButtonGroup *m_buchung;
    QButtonGroup *m_milch;
    std::array<QCheckBox *, 25> m_kontier{};    // kontier(0..24)
    std::array<QLineEdit *, 2> m_t{};
    std::array<QLineEdit *, 4> m_tzahl{};
};

} // namespace kerfa::bookkeeping
