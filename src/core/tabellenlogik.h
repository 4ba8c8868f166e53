#pragma once

#include "core/db/database.h"

#include <QList>

#include <cstddef>
#include <optional>

namespace kerfa {

// What the logic of a table-editor window offers the window skeleton (core/widgets/tabelleneditor.h):
// the grid's rows, a row as the entry fields show it, the store of an entry, the delete of a row
// and the list report. Eingabe is the logic's own entry (the texts of the fields), Liste what its
// list report returns. Every call may throw db::DbError; the skeleton runs the writes inside the
// error boundary. No widgets: logic tests call these directly.
template <class Eingabe, class Liste>
class Tabellenlogik
{
public:
    using EingabeTyp = Eingabe;
    using ListeTyp = Liste;

    // The grid's rows, the ID in the last column.
    virtual db::Recordset zeilenLesen() const = 0;
    // The row with that ID as the entry fields show it; no value when there is nothing to show
    // (the row is gone, or the window has no entry fields). The row counts as taken either way.
    virtual std::optional<Eingabe> zeileHolen(qint64 id) const = 0;
    // modus 0 "&Einfügen", 1 "&Überschreiben" of the row taken last (genommeneId, 0 when none).
    // The stored row's ID, 0 when refused (the messages have been given). eingabe comes back as
    // the logic checked it.
    virtual qint64 eingabeSpeichern(int modus, Eingabe &eingabe, qint64 genommeneId) = 0;
    // "&Löschen" of the row taken last, with its question; true when the row is gone.
    virtual bool zeileEntfernen(qint64 genommeneId) = 0;
    // "&Listen": kaestchen holds the window's list boxes in order and comes back as the logic
    // ticked them (none ticked lists all). No value after a message, or when there is no list.
    virtual std::optional<Liste> zeilenListen(bool gridHatZeilen, QList<bool> &kaestchen)
    {
        Q_UNUSED(gridHatZeilen);
        Q_UNUSED(kaestchen);
        return std::nullopt;
    }

protected:
    ~Tabellenlogik() = default;
};

// The list type of an editor without a list report.
struct KeineListe
{
};

// Calls a list function that takes its boxes as a fixed array (Feld, std::array<bool, N>) with the
// first N of the window's boxes, and writes back what it ticked.
template <class Feld, class Funktion>
auto mitKaestchen(QList<bool> &kaestchen, Funktion &&listen)
{
    Feld feld{};
    for (std::size_t i = 0; i < feld.size() && qsizetype(i) < kaestchen.size(); ++i)
        feld[i] = kaestchen[qsizetype(i)];
    auto liste = listen(feld);
    for (std::size_t i = 0; i < feld.size() && qsizetype(i) < kaestchen.size(); ++i)
        kaestchen[qsizetype(i)] = feld[i];
    return liste;
}

} // namespace kerfa
