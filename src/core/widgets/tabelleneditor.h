#pragma once

#include "core/db/database.h"

#include <QObject>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace kerfa {

struct AppContext;
class Datensatzraster;

// The skeleton of a table-editor window: a record-set grid, the window's entry fields and the
// buttons "&Einfügen", "&Überschreiben", "&Löschen" and "&Listen". The window supplies what is
// its own (read the rows, fill the fields from a row, check and store, delete, list); the
// skeleton carries what every such window shares:
// - a row click takes that row into the fields; "&Überschreiben" and "&Löschen" act on the row
//   taken last, never on a row a keyboard move or a reload made current since;
// - with no row taken, or that row gone meanwhile, "&Überschreiben" answers "Bitte markieren
//   Sie zuerst den Datensatz, den Sie ändern möchten!" (the store's own check, see
//   core/tabellenpflege.h);
// - after a store the grid is read again and the stored row reselected by its ID;
// - every write runs through the error boundary (core/fehlergrenze.h): a failed write shows
//   its message and the window stays usable.
// A window whose rows are typed into the grid itself (the ear-tag stock) has no entry fields:
// its cell editor stores through zelleSpeichern, which acts on the row whose cell is open.
class Tabelleneditor : public QObject
{
    Q_OBJECT

public:
    struct Aktionen
    {
        std::function<db::Recordset()> lesen;                            // the grid's rows
        std::function<void(qint64 id)> uebernehmen;                      // fill the fields from a row
        std::function<qint64(int modus, qint64 genommeneId)> speichern;  // 0 "&Einfügen", 1 "&Überschreiben"; stored ID, 0 refused
        std::function<bool(qint64 genommeneId)> loeschen;                // true when the row was deleted
        std::function<void()> listen = {};                               // "&Listen"
        std::function<void()> nachSpeichern = {};                        // after a store (e.g. focus the first field)
        std::function<void()> nachLaden = {};                            // after the grid was read (e.g. hide columns)
    };

    // was: the subject of the failure message ("… konnte nicht gespeichert werden.").
    Tabelleneditor(AppContext &ctx, Datensatzraster *raster, Aktionen aktionen, QWidget *fenster,
                   const QString &was = QStringLiteral("Der Datensatz"));

    // The buttons under the control names the windows share, wired to the actions.
    QPushButton *einfuegenKnopf(QWidget *parent);                // "einfügen(0)"
    QPushButton *ueberschreibenKnopf(QWidget *parent);           // "einfügen(1)"
    QPushButton *loeschenKnopf(QWidget *parent);                 // "entfernen"
    QPushButton *listenKnopf(QWidget *parent, const QString &text = QStringLiteral("&Listen")); // "listen"

    // Reads the grid again; the taken row stays taken while it is still shown.
    void laden();
    // The row click: takes the current row into the fields.
    void zeileUebernehmen();
    void speichern(int modus);
    // The store of a row typed into the grid: id is the row whose cell is open, 0 for a new row
    // (speichern then gets modus 1 with that ID, or modus 0). True when it was stored; false
    // keeps the cell open. The grid is read again and the stored row reselected once the cell
    // editor has closed, since the model must not be reset under an open editor.
    bool zelleSpeichern(qint64 id);
    void loeschen();
    void listen();

    // A further write of the window (e.g. a stock change) through the error boundary.
    bool schreiben(const std::function<void()> &aktion);

    // The ID of the row taken into the fields, 0 when none.
    qint64 genommeneId() const { return m_genommeneId; }

private:
    AppContext &m_ctx;
    Datensatzraster *m_raster;
    Aktionen m_aktionen;
    QString m_was;
    qint64 m_genommeneId = 0;
};

} // namespace kerfa
