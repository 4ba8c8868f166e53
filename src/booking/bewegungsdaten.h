#pragma once

#include "entry.h"
#include "hooks.h"
#include "store.h"

#include "core/db/notices.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kerfa {
struct AppContext;
}

namespace kerfa::booking {

// The logic of the event window KD_Bewegungsdaten: everything but the widgets. The window
// forwards its events here and shows the state it reads back.
class Bewegungsdaten
{
public:
    // Recomputes one animal's cycle dates from its event rows and stores its note; throws db::DbError.
    using Recompute = std::function<void(AppContext &, qint64 animalId, const QString &notizdatum,
                                         const QString &notiztext)>;
    // The register's event-window pass.
    static Recompute standardRecompute();

    struct ListRow
    {
        QStringList cells;   // as shown, in the order of columns
        qint64 id = 0;
    };

    explicit Bewegungsdaten(AppContext &app, BookingHooks hooks = standardHooks(),
                            Recompute recompute = standardRecompute());

    // ---- opening, activation, kind switch (the window's load and activation)
    void open();
    void activate();
    void switchKind(int kind);
    void setReturnMark() { m_returnMark = true; }
    bool returnMark() const { return m_returnMark; }

    void bewegungsarteinrichten();
    void auswahllistefuellen(int komIndex, const QString &table, const QString &field);
    void bewegungenlisten();
    void futtersummen();

    // ---- entry
    void takeRow(int row);              // click on a row of li (1-based)
    void pickItem(int komIndex);        // an item was picked in kom(komIndex)
    // kom(komIndex) left after the user typed or pasted into it: an ear tag's box takes the tag
    // as it looks, without blanks at either end, and a bull's or a sire's number fills its name
    // from the tank as picking it does (by the tag's key: "DE 09 111 00062" meets the tank's
    // "DE0911100062"). False for any other box, whose entry stays as it is.
    bool leaveList(int komIndex);
    void leaveDate();                   // tdat left
    void leaveTextBox(int index);       // t(index) left
    void nextDate();                    // berechdatum
    void calendarPicked(const QDate &date);
    void notesEdited() { m_datenGeaendert = 1; m_notizGeaendert = true; }

    // ---- moving between animals
    void moveAnimal(bool next);
    void moveFemale(bool next);
    void moveCow(bool next);

    // ---- storing and deleting
    StoreResult store(int index);
    bool entfernen();
    // The Del key in the list: takes the list's current row and deletes it the same way.
    bool deleteKey(int row);

    void close();                       // cmdschließen and the title bar's close
    void tierzyklusdatenberechnen();

    // ---- calf takeover
    bool canTakeOverCalf() const;       // a calving is selected; shows the message otherwise

    // ---- state read by the window
    int bewegungsart() const { return m_kind; }
    int datenGeaendert() const { return m_datenGeaendert; }
    qint64 shownId() const { return m_shownId; }
    qint64 takenId() const { return m_takenId; }
    float alteMenge() const { return m_alteMenge; }
    EntryState &entry() { return m_entry; }
    const EntryState &entry() const { return m_entry; }
    const std::array<QString, 3> &beztier() const { return m_beztier; }
    QString &noteDate() { return m_tx[0]; }
    QString &noteText() { return m_tx[1]; }
    const QStringList &listColumns() const { return m_columns; }
    const std::vector<ListRow> &listRows() const { return m_rows; }
    int currentListRow() const { return m_currentListRow; }
    void setCurrentListRow(int row) { m_currentListRow = row; }
    QString listCell(int row, const QString &column) const;
    const QStringList &feedTotals() const { return m_feedTotals; }
    QString nextDateTip() const { return m_nextDateTip; }
    bool notesPage() const { return m_kind == 9; }
    bool calfButtonVisible() const { return m_kind == 4; }
    QString listenCaption() const { return kindSpec(m_kind).listenCaption; }
    QString optionenCaption() const { return kindSpec(m_kind).optionenCaption; }
    bool animalButtonsVisible() const { return m_kind >= 6; }
    int listHeight() const { return m_kind == 8 ? 5235 : 6135; }
    bool focusDate() const { return m_kind != 9; }
    // True once after a set-up or list load that ends with the focus in the date box.
    bool takeFocusRequest() { return std::exchange(m_focusRequest, false); }

private:
    QString defaultFor(const FieldSpec &f) const;
    void applyMelktage();
    void moveTo(bool next, const std::function<bool(int)> &test, const QString &none);
    void setCode(const FieldSpec &f, const QString &cell);

    AppContext &m_app;
    // The window's writes (bookings, deletions, the pass) are told to the change notifier once,
    // when it closes: its opener learns of them on its return.
    std::unique_ptr<db::NoticeBatch> m_eineMeldung;
    BookingHooks m_hooks;
    Recompute m_recompute;

    int m_kind = 0;
    int m_datenGeaendert = 0;
    bool m_notizGeaendert = false;
    bool m_returnMark = false;
    bool m_focusRequest = false;
    qint64 m_shownId = 0;
    QSet<qint64> m_changedAnimals;   // animals booked since the last recomputation
    qint64 m_takenId = 0;
    float m_alteMenge = 0;
    EntryState m_entry;
    std::array<QString, 3> m_beztier{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    std::array<QString, 2> m_tx;
    QStringList m_columns;
    std::vector<ListRow> m_rows;
    int m_currentListRow = 0;
    QStringList m_feedTotals;
    QString m_nextDateTip;
};

} // namespace kerfa::booking
