#pragma once

#include "ergebnisliste.h"

#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// The entry fields of the semen-tank window, as typed.
struct KesselEingabe
{
    QString lebensnummer;   // t(0)
    QString name;           // t(1)
    QString rasse;          // kom(0)
    QString datum;          // tdat
    QString anzahl;         // t(2)
    QString mindestbestand; // t(3)
    QString kosten;         // t(4)
};

// Options of the window kept in the settings store.
struct KesselOptionen
{
    int tzahl = 0;
    std::array<bool, 7> konlist{};
    bool konsonst = false; // KesselKorrigieren
};

// The logic of KV_Kesselverwaltung: the bulls of the semen tank, their straws and the two lists.
// Every operation takes the ID of the grid's current row (0 = none).
class KesselverwaltungLogik : public Tabellenlogik<KesselEingabe, output::Ergebnisliste>
{
public:
    explicit KesselverwaltungLogik(AppContext &ctx);

    // The table editor's steps (core/tabellenlogik.h).
    // The list boxes: the seven columns, then "only stocks below the minimum".
    db::Recordset zeilenLesen() const override { return kesseldatenladen(); }
    std::optional<KesselEingabe> zeileHolen(qint64 id) const override { return kesselzeileuebernehmen(id); }
    qint64 eingabeSpeichern(int modus, KesselEingabe &e, qint64 id) override { return kesselspeichern(modus, e, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }
    std::optional<output::Ergebnisliste> zeilenListen(bool gridHatZeilen, QList<bool> &kaestchen) override
    {
        const bool nurUnterschritten = kaestchen.value(7);
        return mitKaestchen<std::array<bool, 7>>(kaestchen, [&](std::array<bool, 7> &k) {
            return kesselbestandlisten(gridHatZeilen, k, nurUnterschritten);
        });
    }

    // The rows of the grid likessel in life-number order.
    db::Recordset kesseldatenladen() const;
    // Pick list of the breed box: every distinct non-empty breed text, ascending.
    QStringList rassenliste() const;
    // The entry fields filled from a tank row.
    KesselEingabe kesselzeileuebernehmen(qint64 id) const;

    // modus 0 "&Einfügen", 1 "&Überschreiben". Checks and stores, the bull's number as it looks
    // (sichtbareOhrmarke, core/zeichensatz.h), its name by the name's rule (sichtbarerText); the
    // cleaned texts are written back into eingabe; a number another row holds in any spelling (by
    // the tag's key, findBullByNumber in stock.h) is refused. Returns the stored row's ID, 0 when refused.
    qint64 kesselspeichern(int modus, KesselEingabe &eingabe, qint64 aktuelleId);
    // "&Löschen": true when the row was deleted.
    bool loeschen(qint64 aktuelleId);
    // modus 0 "Eingekauft", 1 "Aussortiert" of the number typed in tzahl; true when the stock
    // change was made (the window then reloads and refills the fields).
    bool kesselvorrataendern(int modus, const QString &tzahl, qint64 aktuelleId);

    // "&Listen": the stock list; ticks all columns when none is ticked. Empty when refused.
    std::optional<output::Ergebnisliste> kesselbestandlisten(bool gridHatZeilen, std::array<bool, 7> &konlist,
                                                     bool nurUnterschritten);
    // "Kesseldaten-Zuordnungsliste": the tank's bulls with the cows inseminated with them.
    std::optional<output::Ergebnisliste> kesselzuordnunglisten();

    // Up/down arrows of the count boxes: the value stepped and held within 1..9999.
    static QString anzahlschritt(const QString &text, int schritt);

    KesselOptionen optionenLaden() const;
    void optionenSpeichern(const KesselOptionen &optionen);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::mastertables
