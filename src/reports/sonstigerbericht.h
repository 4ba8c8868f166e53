#pragma once

// KB_Sonstigerbericht: fertility and lifetime key figures. Twelve figures are lists with one value
// column per row (intervals between calvings and inseminations, their means per animal, the
// insemination index, the lactation count and the productive life); two are herd-wide figures
// shown in an information box (non-return rate 90, share of pregnant animals).

#include "berichtsteile.h"

#include <QDate>

#include <array>

namespace kerfa::reports {

// Button numbers of the figures (the index of ok(i)).
enum Kennzahl : int {
    Zwischenkalbezeiten = 0,
    ZwischenkalbezeitMittel = 1,
    TiereAbLaktationen = 2,
    Rastzeiten = 3,
    RastzeitMittel = 4,
    Zwischenbesamungszeiten = 5,
    ZwischenbesamungMittel = 6,
    Verzoegerungszeit = 7,
    Zwischentragezeiten = 8,
    ZwischentragezeitMittel = 9,
    Besamungsindex = 10,
    NonReturnRate90 = 11,
    AnteilTragender = 12,
    Nutzungsdauer = 13
};
inline constexpr int kAnzahlKennzahlen = 14;

struct SonstigeOptionen
{
    Tierauswahl tierauswahl;             // optitieraus 0..5: TierauswahlBericht (152)
    int sortierung = 0;                  // optisort 0..3: Einstellwerte(91); above 3 reads as 3
    std::array<bool, 3> tierspalten{};   // kontier "Lebensnummer", "Name", "Stall/Platz": 154..156
    QString laktationen;                 // t(0): least number of lactations of figure 2, not stored
};

// The button captions ok(0..13) and the captions of the value column (empty for 11 and 12).
QString kennzahlKnopf(int kennzahl);
QString kennzahlSpalte(int kennzahl);

inline const QString kKeineBesamtenTiere =
    QStringLiteral("Es wurden keine Tiere gefunden, die seit über 90 Tagen besamt sind!");

// One click of ok(kennzahl). A list figure completes the options as the run shows them (the
// animal columns, "1" in t(0) for figure 2) and gives a list or a message; the herd-wide figures
// give their information box as a message (lines joined by CR LF) and count to arbeitsdatum.
Berichtsausgang sonstigerBericht(int kennzahl, SonstigeOptionen &optionen, db::Database &db,
                                 const QDate &arbeitsdatum, const Fortschritt &fortschritt = {});

} // namespace kerfa::reports
