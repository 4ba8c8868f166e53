#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::tierregister {

// The calf chosen in the event window's calving list, handed to the animal editor for a takeover:
// the row's cell texts and the dam's Lebensnr and name from the event window's header.
struct Kalbdaten
{
    QString LNrKalb;
    QString NameKalb;
    QString NameVater;
    QString LNrVater;
    QString Datum;      // "dd.mm.yyyy"
    QString Geschlecht; // "M" or "W"
    QString RasseHit;
    QString LebensnrMutter;
    QString NameMutter;
};

// The logic of the animal editor KD_NeuesTier: its inputs as texts, indexed as the window's
// control arrays, the three ways in, the sex rule, the default inputs and the store. The window
// copies its controls into these members before each operation and shows them again afterwards.
class NeuesTier
{
public:
    static QString standarddateiname() { return QStringLiteral("KD_NeuesTier_Standard.txt"); }

    // What the window does after tierspeichern.
    enum class Weiter { Bleiben, Schliessen, NaechstesTier };

    // kalb: the calf the event window hands over (the calf takeover); none for a new or changed
    // animal.
    NeuesTier(AppContext &ctx, std::optional<Kalbdaten> kalb = std::nullopt);

    // Window load: pick lists and the visibility of "OK und &Vorheriger".
    void laden();
    // Activation: fills the inputs for the way in (kept when coming back from the help window).
    void tierladen();
    void eingabenleeren();
    // The sex rule on kom(0); may ask whether the cycle data of a male are to be deleted.
    void geschlechtpruefen();
    void auswahllisteergaenzen(const QString &text, int index);
    void standardvorgabespeichern();
    void standardvorgabeloeschen();
    // Stores the animal (knopf 0 "&OK und Schließen", 1 "OK und &Vorheriger", 2 "OK und &Nächster").
    Weiter tierspeichern(int knopf);
    // Help: sets Hilfeschluessel; the window then shows the help window.
    void hilfe();

    // The ear tags t(0), t(5), t(6), t(7) as they look (sichtbareOhrmarke, core/zeichensatz.h),
    // the names t(1), t(3), t(4) by the name's rule (sichtbarerText): a tag or a name pasted from
    // a web page carries characters nobody sees, which the keyboard's filter never met. Blanks
    // stay where they are (the editor stores Lebensnr and the name as typed). The store and the
    // calf takeover run it first.
    void wieEsAussieht();

    // Input rules applied when an input loses the focus.
    static QString nameVerlassen(const QString &text);
    QString datumVerlassen(const QString &text) const;
    static QString zahlVerlassen(const QString &text, int breite);
    // Width of the number input tzahl(index) on leaving.
    static int zahlbreite(int index) { return index == 3 ? 10 : 8; }
    // The most characters each input takes from the keyboard.
    static int tLimit(int index);
    static int tzahlLimit(int index) { return index == 3 ? 10 : 8; }

    // True when the text stands for a date the editor accepts (1900 to 2099).
    static bool istDatum(const QString &text);

    // Inputs (texts as on the window).
    std::array<QString, 8> t;
    std::array<QString, 11> kom;
    std::array<QString, 15> tdat;
    std::array<QString, 4> tzahl;
    bool kontod = false;
    int todart = 0;
    // Items of the pick lists kom(0) .. kom(10).
    std::array<QStringList, 11> listen;
    bool ok1Sichtbar = true;
    bool ok2Sichtbar = true;

    // Window state.
    QString lMLPMessung;           // stored L_MLPMessung of the animal being changed
    QString geladenesZugangsdatum; // tdat(1) after the change fill
    QString geladenesAbgangsdatum; // tdat(7) after the change fill
    // The sex rule was answered with "Ja" while an animal is changed: its cycle events are
    // deleted together with the store (not before, so that "&Abbrechen" loses nothing).
    bool zyklusereignisseLoeschen = false;

    bool neu() const;
    bool kalbUebernahme() const;

private:
    void standardvorgabelesen();
    void kalbuebernehmen();
    void tierfuellen();
    qint64 aktuelleTierId() const;
    void hitmeldungen();
    bool hitMelden(const QString &frage) const;

    AppContext &m_ctx;
    std::optional<Kalbdaten> m_kalb;
};

} // namespace kerfa::tierregister
