#pragma once

#include "core/betrag.h"
#include "core/db/database.h"
#include "core/findings.h"
#include "core/tabellenlogik.h"
#include "output/ergebnisliste.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace kerfa {
struct AppContext;
class Settings;
namespace db { class Database; }
}

namespace kerfa::feeding {

// One feed type of FutterOptionen. Nutrient values are per kg of feed as fed; the price is per
// decitonne (100 kg); `menge` is the usual daily ration of one animal in kg.
struct Futterart
{
    qint64 id = 0;
    QString futterart;
    Betrag kosten;
    float menge = 0;
    float trocken = 0;    // g dry matter per kg
    float rohfaser = 0;   // g crude fibre per kg
    float rohprotein = 0; // protein per kg, in the unit of the requirement settings
    float megajoule = 0;  // MJ NEL per kg
    QString sommerfutter; // "J" summer, "N" winter; may be empty in old data
};

// The eight entry fields of the feed-types window as typed.
struct FutterEingabe
{
    QString futterart;    // t(0)
    QString kosten;       // t(1) .. t(6)
    QString menge;
    QString trocken;
    QString rohfaser;
    QString rohprotein;
    QString megajoule;
    QString sommerfutter; // text of the drop-down: "Ja" or "Nein"
};

// What a store or a delete did: the new or changed row's ID, or why nothing was written.
struct FutterSpeicherErgebnis
{
    bool gespeichert = false;
    qint64 id = 0;
    // The reasons (errors) or the single refusal message; empty after a store.
    Findings befunde;
    // The text to show in the message box when nothing was stored; empty otherwise.
    QString meldung;
};

// The options of the feed-types window kept in the settings store.
struct FutteroptionenZustand
{
    bool mitMenge = false;        // box "Mit übl. Futterration" of the reorganisation (slot 116)
    std::array<bool, 8> spalten{}; // column boxes of the list report (slots 117..124)

    static FutteroptionenZustand ausEinstellungen(const Settings &s);
    void inEinstellungen(Settings &s) const;
};

// The list report of the feed types, or why there is none (a database error included).
struct FutteroptionenListe
{
    output::Ergebnisliste liste;
    QString meldung;
};

// Logic of the feed-types window: the catalogue, its checks and stores, its list report.
// The window hands over what the user typed and the ID of the row it took into the fields by
// the last row click; every action is one call that checks, writes and says what happened.
class FutteroptionenLogik : public Tabellenlogik<FutterEingabe, FutteroptionenListe>
{
public:
    explicit FutteroptionenLogik(db::Database &db);
    // With the session, whose dialogs the table editor's store and delete use.
    explicit FutteroptionenLogik(AppContext &ctx);

    // The table editor's steps (core/tabellenlogik.h). The store and the delete give their
    // messages, the question before a delete and the beep through the session's dialogs.
    std::optional<FutterEingabe> zeileHolen(qint64 id) const override;
    qint64 eingabeSpeichern(int modus, FutterEingabe &e, qint64 id) override;
    bool zeileEntfernen(qint64 id) override;
    std::optional<FutteroptionenListe> zeilenListen(bool gridHatZeilen, QList<bool> &kaestchen) override;

    static const QString &ueberschrift(); // "Ihre Eingabe kann nicht gespeichert werden, weil..."

    // All types in the grid's order: by name in the German order without regard to case.
    QVector<Futterart> futterartenladen() const;
    // The grid's rows in that order: the eight columns, then the ID.
    db::Recordset zeilenLesen() const override;
    // The type with that ID; no value when it no longer exists.
    std::optional<Futterart> futterart(qint64 id) const;

    // The fields a row click fills: the name as stored, the six numbers as "0,00".
    static FutterEingabe eingabeAus(const Futterart &art);
    // What a value field shows after it is left: its number as "0,00" (empty gives "0,00").
    static QString wertfeldVerlassen(const QString &text);

    // The reasons that forbid a store, in the window's order (name, ration, nutrient values).
    // `ausserId` is the row being overwritten (its own name is allowed), 0 for a new type.
    Findings pruefen(const FutterEingabe &eingabe, qint64 ausserId) const;
    // Stores a new type (ueberschreiben false) or overwrites the type `id`; `id` 0 with
    // ueberschreiben gives the marking message. One transaction.
    FutterSpeicherErgebnis speichern(bool ueberschreiben, const FutterEingabe &eingabe, qint64 id);
    // Deletes the type `id` (the caller asked loeschenbestaetigen before). `id` 0 gives the
    // choosing message. Booked feed rows of the type stay.
    FutterSpeicherErgebnis loeschen(qint64 id);

    // The list report of the ticked columns in box order; with no box ticked all eight are
    // ticked (in `spalten` too) and listed. `meldung` says why there is no list; a failed read
    // throws db::DbError, which the window's read boundary shows.
    using Liste = FutteroptionenListe;
    Liste listen(std::array<bool, 8> &spalten) const;

    // Sets the page of the settings dialog to the feed page (slot 92 := 3).
    static void einstellungsseiteFutter(Settings &s);

private:
    Liste listeBauen(std::array<bool, 8> &spalten) const;

    db::Database &m_db;
    AppContext *m_ctx = nullptr;
};

// Refusal texts joined as the windows show them: the heading, two line breaks, then each
// reason followed by a line break.
QString meldungstext(const QString &ueberschrift, const Findings &gruende, const QString &zeilenumbruch = QStringLiteral("\n"));

} // namespace kerfa::feeding
