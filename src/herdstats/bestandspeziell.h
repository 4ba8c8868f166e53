#pragma once

// KB_Bestandspeziell: the animals of twelve fixed herd groups, judged from each animal's
// register row as it stands (sex, performance group, last event dates, lactation count, exit
// date), each group as a block with its head count.

#include "bestandtiere.h"

#include "reports/berichtsteile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kerfa::herdstats {

inline constexpr int kFesteGruppen = 12;

// The caption of group box konbest(index) and the heading of its block.
QString festeGruppeBeschriftung(int index);
QString festeGruppeUeberschrift(int index);

// Whether the animal belongs to the fixed group 0..11. Dates compare as days, an empty date
// before every date; groups 0 to 10 never hold an animal with an exit date, group 11 only such.
bool festeGruppeEnthaelt(int index, const Bestandsherdentier &tier);

// The age cell: days from the birth date to the working date (0 when negative) ÷ 365, one
// decimal with ".", padded to six, then " Jahre"; empty without a birth date.
QString jahreText(const QDate &geburtsdatum, const QDate &arbeitsdatum);

struct BestandSpeziellOptionen
{
    std::array<bool, kFesteGruppen> gruppen{};   // konbest(0..11): Einstellwerte(33..44)
    QStringList felder;                          // litiere: Einstelltexte(14)
    bool nurSelektierte = false;                 // konlist(0): Einstellwerte(2)
    bool alter = false;                          // konlist(1): Einstellwerte(4)
    bool nurOhneAbgang = false;                  // konlist(2): Einstellwerte(206)
    int sortierung = 0;                          // optisort: Einstellwerte(32)
};

inline const QString kBestandAbgangHinweis = QStringLiteral(
    "Sie haben momentan eine Einstellung gewählt, um die Tire mit dem Abgangsdatum aufzulisten und gleichzeitig sollten "
    "nur Tiere ohne Abgangsdatum berücksichtigt werden. Es werden deshalb bei den Tiere mit Abgangsdatum keine Tiere in "
    "der Liste enthalten sein.");

// A run ("&Listen"). No group checks all twelve, no field chooses all; both changes stay in the
// options. The hint of "only without exit date" together with group 11 comes back in hinweise.
reports::Berichtsausgang bestandSpeziellBericht(BestandSpeziellOptionen &optionen, db::Database &db,
                                                const QString &arbeitsdatum, const QString &zeilenumbruch,
                                                const Fortschritt &fortschritt = {});

} // namespace kerfa::herdstats
