#pragma once

// KO_Bestandsoptionen: the herd groups of Bestandsoptionen, each an age window in a time unit,
// a sex, a value per head, a minimum lactation count and whether an insemination is required.
// The herd-group report counts the animals of these groups at a reference date.

#include "output/ergebnisliste.h"

#include "core/betrag.h"
#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::herdstats {

// The entry fields of the group editor, as typed or picked.
struct BestandsgruppeEingabe
{
    QString tiergruppe;   // t(0)
    QString altervon;     // t(1)
    QString alterbis;     // t(2)
    QString zeit;         // kom(0): "Tage", "Wochen", "Monate", "Jahre"
    QString geschlecht;   // kom(1): "Weiblich", "Männlich", "Egal"
    QString wert;         // t(3)
    QString mindestlakt;  // t(4)
    QString mitbesamung;  // kom(2): "Nein", "Ja"

    bool operator==(const BestandsgruppeEingabe &) const = default;
};

// The list boxes konlist(0..7): Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert,
// Mindestlakt, Mitbesamung; kept in Einstellwerte(132..139).
using BestandsKonlist = std::array<bool, 8>;

inline const QString kBestandLeerFrage = QStringLiteral(
    "Es sind noch keine Bestandsoptionen vorhanden. Sollen nun einige Standard-Bestandsoptionen eingetragen werden?");

class BestandsoptionenLogik : public Tabellenlogik<BestandsgruppeEingabe, output::Ergebnisliste>
{
public:
    explicit BestandsoptionenLogik(AppContext &ctx);

    // The table editor's steps (core/tabellenlogik.h).
    db::Recordset zeilenLesen() const override { return gruppenlesen(); }
    std::optional<BestandsgruppeEingabe> zeileHolen(qint64 id) const override { return zeileuebernehmen(id); }
    qint64 eingabeSpeichern(int modus, BestandsgruppeEingabe &e, qint64 id) override { return speichern(modus, e, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }
    std::optional<output::Ergebnisliste> zeilenListen(bool gridHatZeilen, QList<bool> &kaestchen) override
    {
        return mitKaestchen<BestandsKonlist>(kaestchen, [&](BestandsKonlist &k) { return listen(gridHatZeilen, k); });
    }

    static QStringList zeiteinheiten();       // kom(0)
    static QStringList geschlechter();        // kom(1)
    static QStringList besamungsauswahl();    // kom(2)

    // The grid's rows: the eight fields and ID, in the German order of Tiergruppe.
    db::Recordset gruppenlesen() const;
    bool tabelleLeer() const;

    // The fields of a row, as the grid shows them; Wert with two decimals and the decimal comma.
    // A value that matches no list item leaves that item empty (the window keeps its choice).
    BestandsgruppeEingabe zeileuebernehmen(qint64 id) const;

    // "&Einfügen" (modus 0) or "&Überschreiben" (modus 1) of the row aktuelleId: the checks in
    // their order, the findings box, the write and the beep. The stored ID, 0 when refused.
    qint64 speichern(int modus, const BestandsgruppeEingabe &eingabe, qint64 aktuelleId);
    // "&Löschen": the question as set, the delete and the beep; true when deleted.
    bool loeschen(qint64 aktuelleId);

    // "Standardbestandsdaten eintragen": the question, then the four default groups in one
    // transaction, each skipped when a group of its name exists (case and umlaut case ignored).
    // The number of groups written (0 also after "Nein").
    int standardgruppenEintragen();
    // The window's activation: while the table is empty, the question whether to write the
    // default groups; "Ja" runs standardgruppenEintragen. True when groups were written.
    bool beimAktivieren();

    // "&Listen". Ticks all eight boxes when none is ticked. Empty when refused or nothing to list.
    std::optional<output::Ergebnisliste> listen(bool gridHatZeilen, BestandsKonlist &konlist);

    // The up/down buttons: the box's whole number stepped by schritt and held within 0..hoechstens.
    static QString schritt(const QString &text, int schritt, int hoechstens);
    // Leaving the Wert box: the amount with two decimals and the decimal comma ("12,5" gives "12,50").
    static QString wertAnzeigen(const QString &text);
    // The amount a Wert text stands for, read as zahllesen reads it, exact to 1/10,000.
    static Betrag wertLesen(const QString &text);

    BestandsKonlist optionenLaden() const;
    void optionenSpeichern(const BestandsKonlist &konlist);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::herdstats
