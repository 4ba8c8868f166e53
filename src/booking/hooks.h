#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace kerfa {
struct AppContext;
}

namespace kerfa::booking {

struct EntryState;
struct KindSpec;

// One row that the store writes, as a kind's hook sees it. The hook runs inside the
// transaction of this animal's booking: anything it writes is stored together with the row or
// not at all. It may throw db::DbError (or any std::exception) to refuse; the store then rolls
// the animal's booking back and reports the failure.
struct BookingStep
{
    AppContext &app;
    db::Database &db;
    const KindSpec &art;
    EntryState &entry;       // cleaned texts already written back
    bool change = false;     // "&Überschreiben"
    qint64 animalId = 0;     // Kennung of the row
    QString animalLebensnr;  // as the herd grid shows it
    qint64 rowId = 0;        // 0 before the row is inserted (beforeRow of a new booking)
    db::Fields &fields;      // the columns about to be written; a hook may add or change some
    QVariantMap storedRow;   // change: the row as it was before (column -> value); empty for new rows
    int nummer = -1;         // the booking's place in the list handed to buchungenSchreiben (dienst.h)
};

// A booking row about to be deleted.
struct DeleteStep
{
    AppContext &app;
    db::Database &db;
    const KindSpec &art;
    const EntryState &entry; // the entry fields as they stand (the bull and medicine named there)
    qint64 rowId = 0;
    QVariantMap storedRow;   // the row being deleted
};

// Side effects of one event kind (semen tank, medicines, ear tags, HIT notices). Each call but
// afterCommit runs inside the booking's transaction.
class KindHook
{
public:
    virtual ~KindHook() = default;
    // Before the row is written: master-table changes that the row depends on.
    virtual void beforeRow(BookingStep &) {}
    // After the row is written (rowId set), before the commit.
    virtual void afterRow(BookingStep &) {}
    // After the commit: work outside the database (notice files). Failures are the hook's to report.
    virtual void afterCommit(const BookingStep &) {}
    // Whether afterCommit has work to do: a hook without any keeps nothing of its bookings until
    // the commit, and afterCommit is not called.
    virtual bool nachDemCommit() const { return true; }
    // Whether the hook reads BookingStep::entry. Without the window's entry, the write service
    // fills an entry that mirrors the booking for a hook that reads it, and only for such a hook.
    virtual bool liestEintrag() const { return true; }
    virtual void beforeDelete(DeleteStep &) {}
    virtual void afterDeleteCommit(const DeleteStep &) {}
};

// The hooks of the kinds 0..8; an empty slot has no side effects.
struct BookingHooks
{
    std::array<std::shared_ptr<KindHook>, 9> kinds;

    KindHook *forKind(int kind) const
    {
        return kind >= 0 && kind < int(kinds.size()) ? kinds[size_t(kind)].get() : nullptr;
    }
};

// The side effects every event window uses.
BookingHooks standardHooks();

} // namespace kerfa::booking
