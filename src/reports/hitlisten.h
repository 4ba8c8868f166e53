#pragma once

// KB_Hitlisten: top-N lists. The bookings, animals or ledger rows with the highest or lowest
// value of one key figure, at most N of them: milk-recording values, costs of event bookings,
// feed totals per animal and season, calving values, ledger amounts and the time spans between
// two dates of an animal.

#include "berichtsteile.h"

#include <QDate>

namespace kerfa::reports {

// The five button frames. The cost group holds the event costs (0..5), the feed totals (6, 7)
// and the calving values (8, 9, shown in the frame "Sonstiges").
enum class Hitgruppe : int {
    Mlp = 0,      // mlp(0..8), "MLP-Werte"
    Kosten = 1,   // kosten(0..9), "Kosten aus..." and "Sonstiges"
    Einaus = 2,   // einaus(0..4), "Einnahmen/Ausgaben"
    Tage = 3      // tage(0..10), "Zeit-Abstände"
};

// The number of buttons of a group and their captions.
int hitlistenAnzahlKnoepfe(Hitgruppe gruppe);
QString hitlistenKnopf(Hitgruppe gruppe, int index);

// Indices of the cost group with a meaning of their own.
inline constexpr int kSommerfutter = 6;
inline constexpr int kWinterfutter = 7;

struct HitlistenOptionen
{
    bool absteigend = false;      // optisort(1) "Absteigend": Einstellwerte(84)
    QString anzahl;               // tzahl: Einstelltexte(50), up to 5 characters
    bool nurSelektierte = false;  // konlist: NurSelektierteTiere, Einstellwerte(2)
};

inline const QString kMindestensEinDatensatz =
    QStringLiteral("Die zu listenden Datensätze dürfen 1 nicht unterschreiten!");

// The whole number in tzahl (its leading digits; 0 for an empty text, "*" or no digits).
int hitlistenZahl(const QString &tzahl);
// Every activation: a box that reads 0 (an empty box included) shows "1000".
QString tzahlBeimAktivieren(const QString &tzahl);
// Leaving the box: a number below 1 becomes "1"; true when the box was corrected, and the
// window then shows kMindestensEinDatensatz.
bool tzahlPruefen(QString &tzahl);

// One click of a list button: the list of that kind with the options, or "Keine zu listenden
// Daten gefunden". Ties of the ranked value are ordered by the row's ID (the animal's ID for
// feed totals and time spans), so that the rows kept at the boundary of N are always the same.
// The time spans 9 and 10 count to arbeitsdatum.
Berichtsausgang hitliste(Hitgruppe gruppe, int index, const HitlistenOptionen &optionen, db::Database &db,
                         const QDate &arbeitsdatum, const Fortschritt &fortschritt = {});

} // namespace kerfa::reports
