#pragma once

#include "core/betrag.h"
#include "core/db/database.h"
#include "core/tabellenlogik.h"
#include "core/findings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

// What a ledger accepts as the amounts of one booking.
enum class Betragsregel {
    EinnahmenGroesserNull,  // the income must be above 0
    EinnahmenOderAusgaben,  // income and expenses must not both be 0
};

// An entry field of the booking frame, top to bottom in Tab order.
struct JournalFeld
{
    QString name;        // control name: "tdat", "t(2)", "t(3)", "kom(0)", "kom(1)"
    QString beschriftung;
    QString spalte;      // table column it fills
};

// A text column with a pick list: its column and the index of its drop-down kom(i).
struct JournalTextspalte
{
    QString spalte;
    int kom = 0;
};

// A sort option of the booking list: caption, grid column, direction.
struct JournalSortierung
{
    QString beschriftung;
    QString spalte;
    bool absteigend = false;
};

// An optional column of the booking list with its check box kontier(i) and settings slot.
struct JournalZusatzspalte
{
    QString beschriftung;
    QString spalte;
    int slot = 0;
};

// A grouped list: button caption and group column.
struct JournalGruppierung
{
    QString beschriftung;
    QString spalte;
};

// One ledger. The ledger window and its list report are built once and read everything that
// differs between the ledgers from here; a further ledger is a further configuration.
struct JournalKonfiguration
{
    QString fenster;          // window name, also the help key
    QString titel;            // window caption
    QString tabEingabe;       // caption of the entry tab
    QString tabListen;        // caption of the list tab
    QString ueberschrift;     // heading of the entry frame
    QString tabelle;
    QStringList rasterspalten;                 // grid columns in order, ID last
    QList<QPair<QString, int>> startbreiten;   // default widths in twips
    QString raster;                            // grid name, section of its column widths
    QStringList betragsspalten;                // amount columns, "Einnahmen" first
    QList<JournalFeld> felder;                 // entry fields in Tab order
    QList<JournalTextspalte> textspalten;      // in the order written and pick lists filled
    Betragsregel regel = Betragsregel::EinnahmenGroesserNull;
    QString regelGrund;                        // the refusal line of the amount rule
    QString auswahlRahmen;                     // caption of the booking-choice frame ("" = none)
    QString sortierRahmen;                     // caption of the sort frame ("" = no frame caption)
    QList<JournalSortierung> sortierungen;
    int sortierSlot = 0;                       // Einstellwerte slot of the sort option
    QString zusatzRahmen;                      // caption of the frame of the optional columns
    QList<JournalZusatzspalte> zusatzspalten;
    QString festeTextspalte;                   // text column always listed, or empty
    QList<JournalGruppierung> gruppierungen;   // listen(1), listen(2)
    // Month zero rule: true leaves a month's subtotal out when its income sum is 0 (milk sales);
    // false only when every amount sum of the month is 0.
    bool monatNurEinnahmen = false;
    // The purchases and milk-sales ledgers beep after a No to the multi-delete question too.
    bool piepNachNein = true;
};

// The three ledgers: milk sales, purchases and sales, and operating costs and income (table
// Betriebskosten, grid "libetrkost", sort slot 64, its remark column on slot 66, one grouped
// list and the beep after a deletion only).
const JournalKonfiguration &milchverkaufKonfiguration();
const JournalKonfiguration &einverkaufKonfiguration();
const JournalKonfiguration &betriebskostenKonfiguration();

// The settings slots all ledgers share.
namespace journalslots {
constexpr int Buchungsauswahl = 65; // 0 all bookings, 1 fiscal-year range
constexpr int Monatlich = 67;       // monthly subtotals
constexpr int JahrVon = 48;         // Einstelltexte
constexpr int JahrBis = 49;
} // namespace journalslots

// The options of the list tab.
struct JournalOptionen
{
    int sortierung = 0;
    int buchungsauswahl = 0;
    bool monatlich = false;
    QList<bool> zusatz;
    QString jahrVon;
    QString jahrBis;
};

// The texts of the entry fields as typed.
struct BuchungEingabe
{
    QString datum;
    QStringList betraege;  // per amount column of the configuration
    QStringList texte;     // per text column, in the configuration's order
};

// The count and exact sums of a whole ledger.
struct JournalSummen
{
    qint64 anzahl = 0;
    QList<Betrag> summen;  // per amount column
};

// The logic of the ledger window: reading, the sums line, storing, deleting, pick lists and
// the options. No widgets; refusals and questions go through the context's dialogs.
class BuchungsjournalLogik : public Tabellenlogik<BuchungEingabe, KeineListe>
{
public:
    static constexpr int MaxTextLaenge = 50;

    BuchungsjournalLogik(AppContext &ctx, const JournalKonfiguration &konfiguration);

    // The table editor's steps (core/tabellenlogik.h).
    db::Recordset zeilenLesen() const override { return buchungenlesen(); }
    std::optional<BuchungEingabe> zeileHolen(qint64 id) const override { return uebernehmen(id); }
    qint64 eingabeSpeichern(int modus, BuchungEingabe &e, qint64 id) override { return speichern(modus, e, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }

    const JournalKonfiguration &konfiguration() const { return m_k; }

    // All bookings, newest first, bookings of one date newest entry first.
    db::Recordset buchungenlesen() const;
    JournalSummen summen() const;
    // "Anzahl Buchungen: 3    Summe Einnahmen: 130,00 ..." as the configuration asks.
    QString summenzeile() const;
    static QString summenzeile(const JournalKonfiguration &k, const JournalSummen &s);

    // The fields of a booking from its stored values, by ID (dates "dd.mm.yyyy", amounts "0,00").
    std::optional<BuchungEingabe> uebernehmen(qint64 id) const;

    // The text an amount field shows after it was left: the amount exact to the cent, "0,00"
    // for an empty field; an unreadable text stays as typed.
    static QString betragstext(const QString &text);
    // The reasons that forbid storing, in order, each as its line.
    Findings pruefen(const BuchungEingabe &e) const;
    // "&Einfügen" (modus 0) or "&Überschreiben" (modus 1) of the booking genommeneId. The texts
    // and amounts are set to what was stored. Returns the booking's ID, 0 when refused.
    qint64 speichern(int modus, BuchungEingabe &e, qint64 genommeneId);
    // "&Löschen" of the booking taken last. True when deleted.
    bool loeschen(qint64 genommeneId);
    // "Alle markierten Buchungen löschen": one transaction. True when the grid is to be read again.
    bool markierteLoeschen(const QList<qint64> &ids);

    // The distinct values of a text column in German order (no value left out).
    QStringList auswahlliste(const QString &spalte) const;
    // Appends text to liste unless an item equals it exactly; true when appended.
    static bool auswahllisteergaenzen(QStringList &liste, const QString &text);

    JournalOptionen optionenLaden() const;
    void optionenSpeichern(const JournalOptionen &o);

private:
    AppContext &m_ctx;
    const JournalKonfiguration &m_k;
};

// A text as the ledgers store it: feldtext (trimmed, apostrophes as backticks), cut to 50.
QString journaltext(const QString &text);

} // namespace kerfa::bookkeeping
