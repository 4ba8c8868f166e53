#pragma once

#include "core/fortschritt.h"
#include "core/betrag.h"
#include "core/findings.h"
#include "output/ergebnisliste.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>

namespace kerfa {
class HerdGrid;
class Settings;
namespace db { class Database; }
}

namespace kerfa::feeding {

// The requirement model of the settings (Einstellfaktoren 5..11), as single values.
struct Bedarfsmodell
{
    float rpErhaltung = 450;        // protein for maintenance per animal and day
    float mjErhaltung = 35.5f;      // MJ NEL for maintenance
    float rpJeLiter = 85;           // protein per litre of milk
    float mjJeLiter = 3.17f;        // MJ NEL per litre; a run computes with its own value
    float maxMilchmenge = 25;       // litres
    float maxTrockensubstanz = 11.5f; // kg dry matter per animal and day
    float minRohfaser = 5000;       // g crude fibre per animal and day

    static Bedarfsmodell ausEinstellungen(const Settings &s);
};

// One booked feed row as stored; empty values are null.
struct Rationszeile
{
    QString futterart;
    QVariant menge, kosten, trocken, rohfaser, rohprotein, megajoule;
};

// The ration totals of one animal. Each row adds its amount, cost and energy rounded to two
// decimals and its dry matter, fibre and protein with the fraction dropped; the totals stay
// single values after every addition. The cost is exact money.
struct Rationssummen
{
    float menge = 0;
    Betrag kosten;
    float trocken = 0;    // g
    float rohfaser = 0;   // g
    float rohprotein = 0;
    float megajoule = 0;
};
Rationssummen rationssummen(const QVector<Rationszeile> &zeilen);

// MJ NEL per litre of milk from fat and protein %: fat x 0.37 + 0.95 + protein x 0.21, worked
// out in double and kept as a single value (4.00 and 3.50 give 3.165).
float mjJeLiterAus(float fett, float eiweiss);

// Rests after maintenance and the milk they cover (kinds 1 to 3).
struct Milchdeckung
{
    float rpRest = 0;
    float mjRest = 0;
    float milchNachRp = 0;
    float milchNachMj = 0;
};
// `ohneNegative` (kind 3) shows negative milk as 0.
Milchdeckung milchdeckung(const Rationssummen &summen, const Bedarfsmodell &m, float mjJeLiter, bool ohneNegative);

// The warning lines of kinds 1 and 2, in their fixed order; equality never warns.
QStringList rationswarnungen(const Rationssummen &summen, const Milchdeckung &d, const Bedarfsmodell &m);

// The requirement of a given amount of milk (kind 4).
struct Milchbedarf
{
    float milch = 0;
    float rpMilch = 0;   // milch x RpJeLiter
    float rpGesamt = 0;  // + RpErhaltung
    float mjMilch = 0;   // milch x MjJeLiter
    float mjGesamt = 0;  // + MjErhaltung
};
Milchbedarf milchbedarf(float milch, const Bedarfsmodell &m, float mjJeLiter);

// The supplement of one chosen feed type that closes the gap to a target milk (kinds 5, 6).
struct Zufuetterung
{
    float soll = 0;
    float rpBedarf = 0;
    float mjBedarf = 0;
    float milchNachRp = 0;
    float milchNachMj = 0;
    float rpLuecke = 0;
    float mjLuecke = 0;
    float futterNachRp = 0;  // kg of the chosen feed
    float futterNachMj = 0;
};
// `futterRp` and `futterMj` are the chosen type's values per kg; they are rounded to two decimals
// and a supplement is 0 when its divisor rounds to 0 or its gap is not above 0.
Zufuetterung zufuetterung(const Rationssummen &summen, const Bedarfsmodell &m, float mjJeLiter, float soll,
                          float futterRp, float futterMj);

// The choices of the feed-ration window, kept in settings slots 57, 58, 61, 62, 154..156, 159 and
// texts 42..47.
struct FutterrationAuswahl
{
    enum Tierauswahl { AlleImBestand = 0, Selektierte = 1, Weibliche = 2, Maennliche = 3, Kuehe = 4, AktuellesTier = 5 };

    int tierauswahl = AlleImBestand;
    std::array<bool, 3> spalten{};   // Lebensnr, Tiername, StallPlatz
    int saison = 0;                  // 0 summer, 1 winter
    int sortierung = 0;              // 0 Lebensnr, 1 Tiername, 2 StallPlatz
    int art = 0;                     // calculation kind 0..6
    bool warnungen = false;
    QString futter5;                 // feed type chosen for kind 5 ("" none)
    QString futter6;                 // feed type chosen for kind 6
    QString liter4;                  // field texts as typed
    QString liter6;
    QString fett;
    QString eiweiss;

    // A slot outside its option group's range selects the first option.
    static FutterrationAuswahl ausEinstellungen(const Settings &s);
    void inEinstellungen(Settings &s) const;

    // Choosing kind 3..6 while the male animals are chosen switches to all animals in stock.
    void artWaehlen(int neueArt);
    // Typing in a litre field or picking a feed type chooses that field's kind.
    void liter4Geaendert(const QString &text);
    void liter6Geaendert(const QString &text);
    void futter5Gewaehlt(const QString &name);
    void futter6Gewaehlt(const QString &name);
    // "Aktuelles Tier" without a current animal falls back to all animals in stock.
    void aktuellesTierVerfuegbar(bool verfuegbar);
};

// The caption of the option "Aktuelles Tier": while it is chosen and the herd grid has a current
// row, that animal as "Lebensnr, Tiername, StallPlatz"; otherwise "Aktuelles Tier".
QString aktuellesTierBeschriftung(const HerdGrid *grid, bool gewaehlt);
// The herd grid's current animal (its cell "ID"), 0 when there is none.
qint64 aktuellesTierKennung(const HerdGrid *grid);

// What a litre field shows when left: one decimal and a point ("25" gives "25.0").
QString literfeldVerlassen(const QString &text);
// What the fat and protein fields show when left: two decimals, a point, cut to four characters.
QString prozentfeldVerlassen(const QString &text);

// Result of one click on "&Listen".
struct FutterrationLauf
{
    // The list to show; empty when `meldung` is set.
    output::Ergebnisliste liste;
    // The information text to show instead of a list; empty when the list is ready.
    QString meldung;
    // The input reasons (kinds 4 to 6), when the run was refused for them.
    Findings befunde;
    int tiere = 0;        // animals of the selection
    int gelistet = 0;     // animals with output
    // Animals of kind 5 without a milk-recording test (listed with target milk 0).
    QStringList ohnePruefung;
};

// The ration calculation of the feed-ration window. Reads only; the settings slot MjJeLiter is
// never changed: a run computes with a run-local value.
class FutterrationLogik
{
public:
    FutterrationLogik(db::Database &db, const Settings &settings);

    // Feed types for the two drop-down lists, in the order the table holds them.
    QStringList futterarten() const;

    // futterrationberechnen: checks the inputs of the chosen kind, ticks all animal columns when
    // none is, sets the fat and protein fields to their defaults when below 1, then lists.
    // `aktuellesTierId` is the herd grid's current animal (0 none). `fortschritt`(done, total)
    // counts animals. A failed read throws db::DbError, which the window's read boundary
    // shows.
    FutterrationLauf berechnen(FutterrationAuswahl &auswahl, qint64 aktuellesTierId,
                               const Fortschritt &fortschritt = {});

private:
    FutterrationLauf listeBerechnen(FutterrationAuswahl &auswahl, qint64 aktuellesTierId, const Fortschritt &fortschritt);

    db::Database &m_db;
    Bedarfsmodell m_modell;
};

} // namespace kerfa::feeding
