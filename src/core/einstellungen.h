#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kerfa {

struct AppContext;

// The logic of the settings dialog KO_Einstellungen: the controls of its eight tabs held as
// values (the window shows them and hands back what the user typed), filled from the settings
// store when it opens and stored back at every tab change and when it is closed. There is no
// cancel: closing always stores and writes EINSTELL.K90.
//
// Option groups hold the index of the chosen button, -1 when none is chosen (a slot value
// outside the group); a group without a chosen button leaves its slot unchanged.
class EinstellungenLogik
{
public:
    explicit EinstellungenLogik(AppContext &ctx);

    // ---- Controls, named as in the window ----
    // Tab 0 "&Betriebsdaten + HIT"
    std::array<QString, 6> t;           // farm number, owner, street, zip + town, phone, remark
    int optihit = -1;                   // HIT notices: 0 after a question, 1 always, 2 never
    // Tab 1 "Zyklusdaten" (tzahl 7 is on tab 6, tzahl 8 on tab 4)
    std::array<QString, 9> tzahl;
    std::array<bool, 2> kon{};
    // Tab 2 "Milchdaten MLP"
    std::array<QString, 9> tzahlmlp;
    // Tab 3 "Futterdaten"
    std::array<QString, 7> tzahlfutter;
    // Tabs 4 and 6
    std::array<bool, 11> konsonst{};
    int optix = -1;                     // semen-tank hint
    QString tdat;                       // working date
    bool calendSichtbar = false;
    int opti = -1;                      // where result lists go
    QString tsonst0;                    // extra report header text
    QString kom;                        // column separator (combo box with free text)
    // Tab 7 "Standard-Vorgaben"
    std::array<QString, 6> tzahlvorgabe;
    std::array<QStringList, 3> komvorListe;
    std::array<int, 3> komvor{-1, -1, -1}; // chosen entry of each list, -1 = none
    int sstab = 0;                      // the tab shown

    // Maximum lengths of the number fields (also the widths of their formatting).
    static constexpr std::array<int, 9> tzahlLaenge{3, 3, 3, 3, 3, 3, 3, 3, 2};
    static constexpr std::array<int, 9> tzahlmlpLaenge{3, 3, 3, 7, 5, 5, 7, 7, 3};
    static constexpr std::array<int, 7> tzahlfutterLaenge{3, 5, 3, 5, 4, 5, 4};
    static constexpr int tzahlvorgabeLaenge = 7;
    static constexpr int tdatLaenge = 10;
    // Decimal fields (typed with tastedezimal); the others take digits only.
    static bool tzahlmlpDezimal(int i) { return i >= 3 && i <= 7; }
    static bool tzahlfutterDezimal(int i) { return i != 0 && i != 2 && i != 6; }

    static QStringList komEintraege();
    static QStringList geburtsverlaufEintraege();
    static QStringList verbleibEintraege();

    // ---- Actions ----
    // Fills the controls from the settings (reads the breeds for the calving default).
    void oeffnen();
    // Stores every control of every tab into the settings (tab change and closing).
    void speichern();
    // Closing with "&Schließen": store, the Hai-Tier hint, write EINSTELL.K90. Returns whether
    // the file was written (a failure has been shown to the user).
    bool schliessen();

    // Leaving a field: the range checks and reformatting of its tab.
    void tzahlVerlassen(int i);
    void tzahlmlpVerlassen(int i);
    void tzahlfutterVerlassen(int i);
    void tzahlvorgabeVerlassen(int i);
    void tdatVerlassen();
    // The calendar: the button shows or hides it; a picked day goes into tdat.
    void calenderKlick();
    void calendTagGewaehlt(const QDate &tag);
    QDate calendDatum() const;

    // "Standard-Einstellung" button k (0..3) after the question; false when not confirmed.
    bool standard(int k);
    // "Betriebsnr. auf alle selektierten Tiere kopieren".
    void betriebsnummerZuordnen();
    // "Hit-Exportdaten prüfen": repairs geburt.in in the notice folder.
    void exportdatenPruefen();
    // "&Hilfe" and "Leistungsgruppen definieren und zuordnen": the windows of other parts of
    // the program are opened through these hooks, which the main window sets.
    void hilfe();
    void leistungsgruppen();
    std::function<void()> hilfeAnzeigen;
    std::function<void()> leistungsgruppierungAnzeigen;

    static constexpr int TabCount = 8;

private:
    void zahlfelderMlpPruefen();
    void zahlfelderFutterPruefen();

    AppContext &m_ctx;
};

// Result of the repair of a birth notice file.
enum class GeburtsdateiErgebnis { Korrekt, Korrigiert, Fehler };

// Repairs the birth notice file: in every line, each field holding a whole list text such as
// "1 = ohne Hilfe oder Helfer" is cut back to its code: the text from " = " up to the next ";"
// is removed. A " = " without a ";" after it in its line is left as it stands. Works on the
// bytes, so a file in another encoding comes through unchanged apart from the cuts, and line
// ends stay as they were. The file is replaced atomically and only when a line changed; on
// failure it stays untouched and *fehler holds a German reason. A missing file is Korrekt.
GeburtsdateiErgebnis geburtsdateikorrigieren(const QString &pfad, QString *fehler = nullptr);
// The cut of one line (no line end inside); *geaendert tells whether anything was cut.
QByteArray geburtszeilekorrigieren(const QByteArray &zeile, bool *geaendert = nullptr);

} // namespace kerfa
