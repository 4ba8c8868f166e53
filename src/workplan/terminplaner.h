#pragma once

#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::workplan {

// The farm appointment editor's fields as typed: "Art des Termins:", "Datum:", "Wiederholung:".
struct TerminEingabe
{
    QString terminart;
    QString datum;
    QString wiederholung = QStringLiteral("Einmalig");
};

// What a store did: the stored row's ID (0 when refused) and the kind as it was checked
// (trimmed, apostrophes as backticks, cut to 30 characters), which the kind box shows from then
// on whether or not the store went through.
struct TerminGespeichert
{
    qint64 id = 0;
    QString terminart;
};

// The farm appointments (table Termine): checks and writes one appointment, deletes one, purges
// the past one-off appointments. Every dialog goes through the context's Ui.
class TerminplanerLogik : public Tabellenlogik<TerminEingabe, KeineListe>
{
public:
    explicit TerminplanerLogik(AppContext &ctx) : m_ctx(ctx) {}

    // The table editor's steps (core/tabellenlogik.h).
    // The store gives back the kind as it was checked, stored or not.
    db::Recordset zeilenLesen() const override { return lesen(); }
    std::optional<TerminEingabe> zeileHolen(qint64 id) const override { return termin(id); }
    qint64 eingabeSpeichern(int modus, TerminEingabe &e, qint64 id) override
    {
        const TerminGespeichert r = speichern(modus, e, id);
        e.terminart = r.terminart;
        return r.id;
    }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }

    // The seven repeat words in the order of the list; the first is the default.
    static const QStringList &wiederholungen();
    // The kind as it is checked and stored.
    static QString terminartBereinigt(const QString &text);
    // Adds the kind to the pick list unless an entry with exactly that text is there.
    static void terminartErgaenzen(const QString &art, QStringList &liste);

    // "&Einfügen" (modus 0) or "&Überschreiben" (modus 1) of the row taken into the editor.
    TerminGespeichert speichern(int modus, const TerminEingabe &e, qint64 genommeneId);
    // "&Löschen": the message without a row, else the question, the delete and the beep.
    bool loeschen(qint64 genommeneId);
    // "Abgelaufene (einmalige) Termine löschen": the question, then the one-off appointments dated
    // before the working date go. The number deleted (0 also when the user said No).
    int abgelaufeneLoeschen();

    // The grid's rows: every field of Termine, by kind in German order.
    db::Recordset lesen() const;
    // The kinds in use, for the pick list, in German order, each once (letter case ignored).
    QStringList terminarten() const;
    // The appointment as the editor shows it (a repeat word that is not one of the seven shows as
    // "Einmalig"); nullopt when it is gone.
    std::optional<TerminEingabe> termin(qint64 id) const;

private:
    AppContext &m_ctx;
};

} // namespace kerfa::workplan
