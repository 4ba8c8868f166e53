#pragma once

#include "core/betrag.h"
#include "core/db/database.h"
#include "core/findings.h"
#include "output/ergebnisliste.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace kerfa::bookkeeping {

// The value columns of an animal: 0..8 costs, 9..12 income, 13 cost sum, 14 income sum,
// 15 income minus costs.
constexpr int AnzahlTierwerte = 16;
using Tierwerte = std::array<Betrag, AnzahlTierwerte>;

// The choices of one profitability run.
struct Rentabilitaetsauswahl
{
    int tierauswahl = 0;        // 0 in herd, 1 selected, 2 female, 3 male, 4 cows, 5 current animal
    qint64 aktuellesTier = 0;   // ID of the current animal (choice 5)
    bool nachZeitraum = false;  // false: all bookings
    int jahrVon = 0;            // whole calendar years
    int jahrBis = 0;
    std::array<bool, AnzahlTierwerte> gewuenscht{};
    double sommeranteil = 50;   // percent of the feeding days on the summer ration
    double winteranteil = 50;
    Betrag pauschaleKosten;     // per animal
    Betrag pauschaleEinnahmen;
    bool milchzuschlaege = false;
};

// Milk price and the fat and protein premiums (per 0.1 % above the base).
struct Milchpreise
{
    double milchpreis = 0;
    double fettBasis = 0;
    double eiweissBasis = 0;
    double fettZuschlag = 0;
    double eiweissZuschlag = 0;
};

// An animal of the run.
struct RentabilitaetsTier
{
    QString lebensnr;
    QString tiername;
    QString stallplatz;
    QDate geburtsdatum;   // invalid when none
    QDate abgangsdatum;   // invalid when none
    qint64 id = 0;
    Betrag einkaufspreis; // rounded to cents, 0 when none
    Betrag verkaufspreis;
};

// The farm amounts of the run, by check box 20..24: table, field and the sign in the farm total.
struct Betriebsbetrag
{
    int index;
    const char *tabelle;
    const char *feld;
    int vorzeichen;
};
inline constexpr std::array<Betriebsbetrag, 5> Betriebsbetraege{{{20, "Einverkauf", "Einnahmen", 1},
                                                                 {21, "Einverkauf", "Ausgaben", -1},
                                                                 {22, "Betriebskosten", "Einnahmen", 1},
                                                                 {23, "Betriebskosten", "Ausgaben", -1},
                                                                 {24, "Milchverkauf", "Einnahmen", 1}}};

// The profitability calculation. Only reads. Every sum, average and price is taken rounded once
// to cents (halves away from zero); a sum without rows counts 0. The years reach the statements
// only as bound dates from 1 January of the first to the end of 31 December of the last year.
class RentabilitaetLogik
{
public:
    RentabilitaetLogik(db::Database &db, QDate arbeitsdatum, const Milchpreise &preise);

    // The animals of a choice in ID order.
    QList<RentabilitaetsTier> tierauswahlabfrage(int auswahl, qint64 aktuellesTier) const;
    // The 16 values of one animal.
    Tierwerte tierwerteberechnen(const RentabilitaetsTier &tier, const Rentabilitaetsauswahl &a) const;
    // The 16 values of every animal, each table read once for all of them; same results as
    // tierwerteberechnen per animal.
    QList<Tierwerte> alleTierwerte(const QList<RentabilitaetsTier> &tiere, const Rentabilitaetsauswahl &a) const;
    // One farm amount: the sum of a ledger column over the run's period, rounded to cents.
    Betrag betriebsbetraglesen(const QString &tabelle, const QString &feld, const Rentabilitaetsauswahl &a) const;

    // Feeding days: with all bookings from birth to exit or working date (0 without birth date,
    // never below 0); by period 365 per year, the working year shortened by the days after the
    // working date.
    static int futtertage(const RentabilitaetsTier &tier, const Rentabilitaetsauswahl &a, QDate arbeitsdatum);
    // Milking days: 30, plus the days from the first to the last test day.
    static int melktage(QDate erster, QDate letzter);
    // The price of a litre for average fat and protein (already rounded to two decimals).
    static double milchpreis(const Milchpreise &p, bool zuschlaege, double fett, double eiweiss);
    // A money value computed in double precision, brought to cents once.
    static Betrag cent(double wert);
    // A double read from the database, to two decimals, halves away from zero.
    static double zweiStellen(double wert);

private:
    struct Summen;
    Summen lesen(const QList<qint64> *nurId, const Rentabilitaetsauswahl &a) const;
    Tierwerte werte(const RentabilitaetsTier &tier, const Rentabilitaetsauswahl &a, const Summen &s) const;

    db::Database &m_db;
    QDate m_arbeitsdatum;
    Milchpreise m_preise;
};

// Captions of the value columns 0..15 in the list; their keys are the indices.
extern const std::array<const char *, AnzahlTierwerte> Wertspalten;
// Labels of the farm rows 20..24.
extern const std::array<const char *, 5> Betriebszeilen;

// What one run lists besides the calculation's choices.
struct Rentabilitaetslauf
{
    Rentabilitaetsauswahl auswahl;
    std::array<bool, 3> tierspalten{};  // Lebensnr, Tiername, StallPlatz (check boxes 17..19)
    bool summenzeile = false;           // check box 16
    std::array<bool, 5> betrieb{};      // check boxes 20..24
};

// The list of a run: animal columns, then the ticked value columns; one row per animal, the
// "Summe" row after the animals when asked, the farm rows when any farm box is ticked. Money in
// the fixed German currency format; "Zwischensumme Tiere" as a plain number with two decimals.
// Totals add the cents of the rows. No rows when nothing is to be listed.
output::Ergebnisliste rentabilitaetsliste(const RentabilitaetLogik &logik, const Rentabilitaetslauf &lauf);

// The texts of the report window's boxes as a run finds them.
struct RentabilitaetsEingabe
{
    bool nachZeitraum = false;
    QString jahrVon, jahrBis;                  // t(0), t(1)
    std::array<bool, AnzahlTierwerte> werte{}; // kontier(0..15)
    std::array<bool, 3> tierspalten{};         // kontier(17..19)
    QString sommer, winter;                    // tzahl(0), tzahl(1)
};

// Completes a run's choices in place (no value column: all sixteen; no animal column: all
// three; an empty year box: the working year; both feed boxes empty: 50 and 50) and returns the
// reasons against the period, only with a period chosen: first year above the last, last year
// above the working year, and a year box that does not hold a year from 1901 to 2099.
Findings rentabilitaetVervollstaendigen(RentabilitaetsEingabe &e, QDate arbeitsdatum);

// The number of a box: its leading number with a point as decimal mark; 0 when there is none.
double kastenzahl(const QString &text);
// A feed share box left: {its text, the other box's text}: clamped to 100, the other the rest.
std::pair<QString, QString> futteranteile(const QString &text);
// A flat amount box left: the number with two decimals and a point, no leading blanks.
QString pauschaltext(const QString &text);

} // namespace kerfa::bookkeeping
