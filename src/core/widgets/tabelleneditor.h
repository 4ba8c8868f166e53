#pragma once

#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QCheckBox;
class QPushButton;
class QWidget;

namespace kerfa {

struct AppContext;
class Datensatzraster;

// What a table-editor window itself supplies to the skeleton: its fields as an entry and back,
// its list boxes and how it shows a list, and what it does after a step. The logic
// (core/tabellenlogik.h) does the reading, checking, storing, deleting and listing.
template <class Eingabe, class Liste>
class Tabellenfenster
{
public:
    // The entry fields as the logic's entry.
    virtual Eingabe eingabeAblesen() = 0;
    // A row taken into the entry fields.
    virtual void eingabeZeigen(const Eingabe &eingabe) = 0;
    // After a store was tried: the entry as the logic left it, the stored ID (0 refused).
    virtual void eingabeGespeichert(int modus, const Eingabe &eingabe, qint64 id)
    {
        Q_UNUSED(modus);
        Q_UNUSED(eingabe);
        Q_UNUSED(id);
    }
    // The list boxes handed to the logic's list, in order.
    virtual QList<QCheckBox *> listenKaestchen() const { return {}; }
    // A list the logic made.
    virtual void listeZeigen(const Liste &liste) { Q_UNUSED(liste); }
    // After every row click, whether the row could be shown or not.
    virtual void nachUebernehmen() {}
    // After a store, once the grid was read again (e.g. focus the first field).
    virtual void nachSpeichern() {}
    // After the grid was read (e.g. hide columns).
    virtual void nachLaden() {}

protected:
    ~Tabellenfenster() = default;
};

// The skeleton of a table-editor window: a record-set grid, the window's entry fields and the
// buttons "&Einfügen", "&Überschreiben", "&Löschen" and "&Listen". The window's logic implements
// Tabellenlogik (read the rows, a row for the fields, check and store, delete, list) and the
// window Tabellenfenster (its fields, list boxes and list display); the skeleton carries what
// every such window shares:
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

    // The actions of a logic and its window. A window may replace one of them before it hands
    // them to the skeleton (the ear-tag list deletes every marked row).
    template <class Eingabe, class Liste>
    static Aktionen aktionenAus(Datensatzraster *raster, Tabellenlogik<Eingabe, Liste> &logik,
                                Tabellenfenster<Eingabe, Liste> &fenster);

    // was: the subject of the failure message ("… konnte nicht gespeichert werden.").
    Tabelleneditor(AppContext &ctx, Datensatzraster *raster, Aktionen aktionen, QWidget *fenster,
                   const QString &was = QStringLiteral("Der Datensatz"));
    template <class Eingabe, class Liste>
    Tabelleneditor(AppContext &ctx, Datensatzraster *raster, Tabellenlogik<Eingabe, Liste> &logik,
                   Tabellenfenster<Eingabe, Liste> &fenster, QWidget *parent,
                   const QString &was = QStringLiteral("Der Datensatz"))
        : Tabelleneditor(ctx, raster, aktionenAus(raster, logik, fenster), parent, was)
    {
    }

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
    // A write on the grid's current row (the stock change "Eingekauft"/"Aussortiert" of the
    // medicines and the semen tank), through the error boundary: aendern gets the current row's
    // ID (0 when none, for its own message) and tells whether it changed the row; then the grid
    // is read again and that row reselected and taken into the fields.
    void aktuelleZeileAendern(const std::function<bool(qint64 id)> &aendern);

    // The ID of the row taken into the fields, 0 when none.
    qint64 genommeneId() const { return m_genommeneId; }

private:
    static QList<bool> kaestchenLesen(const QList<QCheckBox *> &kaestchen);
    static void kaestchenSetzen(const QList<QCheckBox *> &kaestchen, const QList<bool> &werte);
    static bool rasterHatZeilen(const Datensatzraster *raster);

    AppContext &m_ctx;
    Datensatzraster *m_raster;
    Aktionen m_aktionen;
    QString m_was;
    qint64 m_genommeneId = 0;
};

template <class Eingabe, class Liste>
Tabelleneditor::Aktionen Tabelleneditor::aktionenAus(Datensatzraster *raster, Tabellenlogik<Eingabe, Liste> &logik,
                                                     Tabellenfenster<Eingabe, Liste> &fenster)
{
    Aktionen a;
    a.lesen = [&logik] { return logik.zeilenLesen(); };
    a.uebernehmen = [&logik, &fenster](qint64 id) {
        if (const auto e = logik.zeileHolen(id))
            fenster.eingabeZeigen(*e);
        fenster.nachUebernehmen();
    };
    a.speichern = [&logik, &fenster](int modus, qint64 id) {
        Eingabe e = fenster.eingabeAblesen();
        const qint64 gespeichert = logik.eingabeSpeichern(modus, e, id);
        fenster.eingabeGespeichert(modus, e, gespeichert);
        return gespeichert;
    };
    a.loeschen = [&logik](qint64 id) { return logik.zeileEntfernen(id); };
    a.listen = [raster, &logik, &fenster] {
        const QList<QCheckBox *> kaestchen = fenster.listenKaestchen();
        QList<bool> werte = kaestchenLesen(kaestchen);
        const auto liste = logik.zeilenListen(rasterHatZeilen(raster), werte);
        kaestchenSetzen(kaestchen, werte);
        if (liste)
            fenster.listeZeigen(*liste);
    };
    a.nachSpeichern = [&fenster] { fenster.nachSpeichern(); };
    a.nachLaden = [&fenster] { fenster.nachLaden(); };
    return a;
}

} // namespace kerfa
