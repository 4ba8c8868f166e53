#pragma once

#include "core/db/database.h"
#include "core/tabellenlogik.h"
#include "output/ergebnisliste.h"

#include <QString>

#include <array>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::workplan {

// The rule editor's fields as typed (t(0) to t(2)) and as shown in the five lists (kom(0) to kom(4)).
struct RegelEingabe
{
    QString arbeitsart;
    QString tageVon;
    QString tageBis;
    QString bezugstermin = QStringLiteral("Letztes Besamungsdatum");
    QString aktivKlein, aktivGross, erledigtKlein, erledigtGross;
};

// The rules of the work plan: checks and writes one rule, deletes one, enters the standard
// plans and lists the table. Every dialog goes through the context's Ui.
class ArbeitsplanregelnLogik : public Tabellenlogik<RegelEingabe, output::Ergebnisliste>
{
public:
    explicit ArbeitsplanregelnLogik(AppContext &ctx) : m_ctx(ctx) {}

    // The table editor's steps (core/tabellenlogik.h).
    std::optional<RegelEingabe> zeileHolen(qint64 id) const override { return regel(id); }
    qint64 eingabeSpeichern(int modus, RegelEingabe &e, qint64 id) override { return speichern(modus, e, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }
    std::optional<output::Ergebnisliste> zeilenListen(bool, QList<bool> &kaestchen) override
    {
        return mitKaestchen<std::array<bool, 8>>(kaestchen, [&](std::array<bool, 8> &k) { return listen(k); });
    }

    // "&Einfügen" (modus 0) or "&Überschreiben" (modus 1) of the row taken into the editor.
    // The ID of the stored row; 0 when refused (the messages have been shown, nothing stored).
    qint64 speichern(int modus, const RegelEingabe &e, qint64 genommeneId);
    // "&Löschen" with its question; true when the row is gone.
    bool loeschen(qint64 genommeneId);
    // The question, then the missing of the eight standard plans; the number added
    // (0 also when the user said No).
    int standardplaeneEintragen();
    // "&Listen": the chosen columns (none chosen: all, and spalten is set so); nullopt after a message.
    std::optional<output::Ergebnisliste> listen(std::array<bool, 8> &spalten);
    // The rule with that ID as the editor shows it; nullopt when it is gone.
    std::optional<RegelEingabe> regel(qint64 id) const;
    // The grid's rows: the eight columns by Arbeitsart in the German order, then the ID.
    db::Recordset zeilenLesen() const override;
    bool leer() const;

private:
    AppContext &m_ctx;
};

} // namespace kerfa::workplan
