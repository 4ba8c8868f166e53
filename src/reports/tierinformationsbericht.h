#pragma once

// KB_Tierinformationsbericht: chosen fields of the animals with their bookings, per animal
// (field lines and one section per event table, or the bookings as a dated event report) or
// as one table row per animal.

#include "berichtsteile.h"

#include <array>

namespace kerfa::reports {

// The nine event tables of the report, by box index konlist(0..8).
struct TierinfoTabelle
{
    const char *box;        // caption of the check box
    const char *tabelle;    // table name
    const char *abschnitt;  // section title (per-animal form)
    const char *art;        // kind label in the event report; empty: not in the event report
};
const std::array<TierinfoTabelle, 9> &tierinfoTabellen();
inline constexpr int kFutterdatenBox = 7;

struct TierinfoOptionen
{
    Tierauswahl tierauswahl;            // optitieraus 0..6: Einstellwerte(141); kom (not stored)
    Zeitraum zeitraum;                  // optibuch: Einstellwerte(140); t: DatumVon, DatumBis
    std::array<bool, 9> tabellen{};     // konlist(i): Einstellwerte(142 + i)
    bool ereignisbericht = false;       // konereignis: Einstellwerte(156) (shared with "Stall/Platz")
    bool tabellarisch = false;          // kontabelle: Einstellwerte(151)
    QString sortierfeld;                // komsort: a field of Tierdaten; Einstellwerte(160) its index
    QStringList felder;                 // liste: Einstelltexte(11) via feldauswahlText
};

inline const QString kTierinfoKeineTiere = QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Tiere gefunden!");
inline const QString kKeineAbgangsursache = QStringLiteral("...keine Abgangsursache ausgewählt ist.");
QString tierinfoFormkonflikt();

// The fields of Tierdaten in table order (the list `liste` and the sort choice `komsort`).
QStringList tierdatenFelder(db::Database &db);
// The departure reasons for `kom`: the distinct stored values, ascending, an absent reason as an
// empty entry. The values are the stored texts (not shown through feldtext), so that a reason
// holding an apostrophe still finds its animals.
QStringList abgangsursachen(db::Database &db);
// The sort field of a stored index into tierdatenFelder; -1 or out of range: "Lebensnr".
QString tierinfoSortierfeld(const QStringList &tierdatenFelder, int index);

// Box couplings. konereignis: the event report clears "Futterdaten" and the tabular form.
void tierinfoEreignisberichtGeklickt(TierinfoOptionen &o);
// allelist(0) "Alle": every box that is enabled, tabular form off; allelist(1) "Keine": no box,
// tabular form on.
void tierinfoAlleTabellen(TierinfoOptionen &o, bool alle);

// A run ("&Listen"). Changes the options as the run does (all fields chosen when none is, event
// boxes cleared in the tabular form, event report off in the tabular form); the window shows
// them and stores them on closing.
//
// The per-animal forms read and build the animals in portions (kTierinfoPortion animals with
// their bookings at a time), so that a run over a large herd holds only one portion's bookings;
// the list does not depend on the portion size. Each portion reads every chosen table through
// its index on Kennung; the animals of a portion are spread over the whole table, so nearly every
// page of a table is read once a portion: few large portions read far fewer pages than many
// small ones (8,000 animals with their bookings take about 80 MB on the benchmark herd, with 50
// bookings an animal).
inline constexpr int kTierinfoPortion = 8000;
Berichtsausgang tierinformationsbericht(TierinfoOptionen &optionen, db::Database &db, const Fortschritt &fortschritt = {},
                                        int tiereJePortion = kTierinfoPortion);

} // namespace kerfa::reports
