#pragma once

#include "ergebnisliste.h"

#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QList>
#include <QString>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// The logic of KV_Lebensnummern: the stock of ear-tag numbers not yet given out.
class LebensnummernLogik : public Tabellenlogik<QString, output::Ergebnisliste>
{
public:
    static constexpr int MaxLaenge = 15;   // width of Lebensnummern.Lebensnummer
    static constexpr int MaxLauf = 100;    // numbers of one run

    explicit LebensnummernLogik(AppContext &ctx);

    // The table editor's steps (core/tabellenlogik.h).
    // The entry is the text of the cell being stored; there are no entry fields to fill. The
    // window deletes every marked row, not only the taken one.
    db::Recordset zeilenLesen() const override { return lebensnummernlesen(); }
    std::optional<QString> zeileHolen(qint64) const override { return std::nullopt; }
    qint64 eingabeSpeichern(int, QString &text, qint64 id) override { return zellespeichern(text, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id > 0 ? QList<qint64>{id} : QList<qint64>{}); }
    std::optional<output::Ergebnisliste> zeilenListen(bool gridHatZeilen, QList<bool> &) override { return listen(gridHatZeilen); }

    // Number and ID of every row, in ascending number order.
    db::Recordset lebensnummernlesen() const;

    // Cell check before a typed number is taken: takes it as it looks (sichtbareOhrmarke,
    // core/zeichensatz.h: a pasted U+FEFF or soft hyphen dropped, a no-break space a blank) and
    // trims it; refuses (with the message) an empty
    // or too long number and one that another row already holds in any spelling (by the tag's
    // key, findEarTag in stock.h: "DE 09 111 00062" beside "DE0911100062"). eigeneId is the row being
    // changed, 0 for a new row. Returns the number to store, or nothing when refused.
    std::optional<QString> zellepruefen(const QString &text, qint64 eigeneId);
    // Cell check and store of a new (id 0) or changed row; returns the row's ID, 0 when refused.
    qint64 zellespeichern(const QString &text, qint64 id);

    // "&Löschen" of the marked rows: asks for more than one; true when rows were deleted.
    bool loeschen(const QList<qint64> &markierteIds);

    // "Sammeleingabe von...bis...": von and bis are taken as they look and trimmed in place; on success both are emptied
    // and the number of stored rows is returned; 0 when refused.
    int sammeleingabe(QString &von, QString &bis);

    // "&Listen"; empty when refused.
    std::optional<output::Ergebnisliste> listen(bool gridHatZeilen);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::mastertables
