#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kerfa {
class Settings;
class Ui;
}

namespace kerfa::workplan {

// The options of the work-plan window as its controls hold them, with the settings slots they
// are kept in between two uses of the window.
struct ArbeitsplanOptionen
{
    int zeitraumlaenge = 20;            // I25: days from start to end (6, 13, 20, 27, 55, 363)
    bool milchsperre = false;           // I75
    bool fleischsperre = false;         // I76
    bool tiertermine = false;           // I77
    bool betriebstermine = false;       // I205
    bool nurWeiblich = false;           // I162
    std::array<bool, 4> spalten{};      // I163..I166: Lebensnummer, Name, Stall/Platz, Termininformationen
    int sortierung = 0;                 // I167: 0..3
    bool separat = false;               // I168
    QStringList gewaehlt;               // T12: the chosen rules
    QString markeFaellig = QStringLiteral("X"); // T25
    QString markeFrei = QStringLiteral(".");    // T26

    // The days a week button sets, by button 0..5.
    static constexpr std::array<int, 6> Wochentage = {6, 13, 20, 27, 55, 363};

    // Restores the slots. A sort index outside 0..3 chooses 0; a period length outside 0..363
    // (only an edited settings file holds one) is bounded into that range; an empty due mark
    // keeps "X".
    static ArbeitsplanOptionen ausEinstellungen(const Settings &s);
    // Stores every slot (as "&Schließen" does).
    void inEinstellungen(Settings &s) const;

    // T12: ";" and each name followed by ";".
    static QString regelnAlsText(const QStringList &namen);
    // The names of liste whose name framed by semicolons occurs in text (exact comparison).
    static QStringList regelnAusText(const QStringList &liste, const QString &text);
};

// The steps before a run, in their order: empty marks, equal marks (message, standard marks),
// the period findings (message, no run), the identification columns, the rule choice (all when
// none; message and no run when there is no rule), the sort column. The corrections are made in
// o and stay (the window shows them). alleRegeln: the rule list in its order; gewaehlt in o is
// put into that order. True when the run may go on.
bool vorDemLauf(ArbeitsplanOptionen &o, int form, const QString &startText, const QStringList &alleRegeln, Ui &ui,
                const QString &zeilenumbruch = QStringLiteral("\n"));

} // namespace kerfa::workplan
