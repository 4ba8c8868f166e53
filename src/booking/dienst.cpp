#include "dienst.h"

#include "entry.h"
#include "kinds.h"
#include "sideeffects.h"

#include "core/appcontext.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "register/zyklusdaten.h"

#include <QSet>

#include <deque>
#include <optional>
#include <vector>

namespace kerfa::booking {

namespace {

QString reason(const std::exception &e)
{
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    return dbError ? dbError->message() : QString::fromLocal8Bit(e.what());
}

} // namespace

BookingHooks stilleHooks(const Nebenwirkungen &was, Findings &befunde)
{
    BookingHooks hooks;
    const std::shared_ptr<Rueckfragen> fragen = stilleRueckfragen(befunde);
    if (was.samenkessel)
        hooks.kinds[1] = besamungHook(fragen);
    if (was.ohrmarken || was.geburtsmeldung)
        hooks.kinds[4] = kalbungHook(fragen, was.ohrmarken, was.geburtsmeldung);
    if (was.medizin)
        hooks.kinds[6] = behandlungHook(fragen);
    return hooks;
}

StoreResult buchungenSchreiben(AppContext &app, const QList<Buchung> &buchungen, const BookingHooks &hooks,
                               EntryState *entry)
{
    StoreResult result;
    const QString &z = app.Zeilenumbruch;
    db::Database &db = *app.db;
    // Each animal's row with its side effects is one unit (a savepoint): a failure undoes that
    // animal's booking alone and ends the loop. The units before it are committed together.
    // A booking without a hook writes exactly one statement (one INSERT or one UPDATE), which
    // SQLite takes back by itself when it fails; it needs no savepoint of its own, and the
    // savepoint per row would cost most of a large import's time.
    // A booking with a hook keeps its step (fields and entry state included) until its
    // afterCommit; one without keeps only its two IDs, so a large import holds no per-row copies.
    struct Gebucht
    {
        qint64 animalId = 0;
        qint64 rowId = 0;
        int schritt = -1;   // index into `schritte`, or -1 without a hook
    };
    std::deque<db::Fields> fieldsOfAnimals;
    std::deque<EntryState> entries;
    std::deque<BookingStep> schritte;
    std::vector<KindHook *> schrittHooks;
    std::vector<Gebucht> gebucht;
    gebucht.reserve(size_t(buchungen.size()));
    EntryState ohneHook;   // the entry state of hookless bookings, which nothing reads
    db::Fields felder;     // the fields of a hookless booking, reused from row to row
    bool failed = false;
    try {
        db::Transaction all(db);
        // A large batch writes its rows without the per-row bookkeeping of other layers.
        db::BulkWrite gross(db, buchungen.size());
        for (const Buchung &b : buchungen) {
            if (!validKind(b.kind) || b.kind > 8) {
                failed = true;
                result.failure = QStringLiteral("Die Buchung beim Tier %1 konnte nicht gespeichert werden.").arg(b.lebensnr)
                    + z + z + QStringLiteral("Unbekannte Bewegungsart %1.").arg(b.kind);
                break;
            }
            const KindSpec &art = kindSpec(b.kind);
            KindHook *hook = hooks.forKind(b.kind);
            const bool change = b.changeId > 0;
            db::Fields &fields = hook ? fieldsOfAnimals.emplace_back() : felder;
            fields.clear();
            fields.reserve(b.felder.size() + 2);
            fields.emplace_back(QStringLiteral("Datum"), b.datum.isValid() ? QVariant(b.datum) : QVariant());
            for (const auto &feld : b.felder)
                fields.push_back(feld);
            if (!change)
                fields.emplace_back(QStringLiteral("Kennung"), b.animalId);
            EntryState *sicht = entry;
            if (!sicht && hook) {
                // Without the window's entry, the hook sees an entry that mirrors the booking.
                sicht = &entries.emplace_back();
                sicht->tdat = datumtext(b.datum);
                for (const auto &[feld, wert] : b.felder)
                    sicht->setValue(b.kind, feld, wert.isNull() ? QString() : wert.toString());
            } else if (!sicht) {
                sicht = &ohneHook;
            }
            BookingStep step{app, db, art, *sicht, change, b.animalId, b.lebensnr, change ? b.changeId : 0, fields, {}};
            try {
                std::optional<db::Savepoint> unit;
                if (hook)
                    unit.emplace(db);
                if (change) {
                    step.storedRow = gespeicherteZeile(db, art.table, b.changeId);
                    if (step.storedRow.isEmpty())
                        throw db::DbError(QStringLiteral("Die zu ändernde Buchung ist nicht mehr gespeichert."));
                    step.animalId = step.storedRow.value(QStringLiteral("Kennung")).toLongLong();
                }
                if (hook)
                    hook->beforeRow(step);
                if (change) {
                    if (db.update(art.table, b.changeId, fields) != 1)
                        throw db::DbError(QStringLiteral("Die zu ändernde Buchung ist nicht mehr gespeichert."));
                } else {
                    step.rowId = db.insert(art.table, fields);
                }
                if (hook)
                    hook->afterRow(step);
                if (unit)
                    unit->release();
            } catch (const std::exception &e) {
                failed = true;
                result.failure = QStringLiteral("Die Buchung beim Tier %1 konnte nicht gespeichert werden.").arg(b.lebensnr)
                    + z + z + reason(e);
                break;
            }
            Gebucht g{step.animalId, step.rowId, -1};
            if (hook) {
                g.schritt = int(schritte.size());
                schritte.push_back(step);
                schrittHooks.push_back(hook);
            }
            gebucht.push_back(g);
        }
        gross.finish();
        all.commit();
    } catch (const std::exception &e) {
        failed = true;
        gebucht.clear();
        result.failure = QStringLiteral("Die Buchung konnte nicht gespeichert werden.") + z + z + reason(e);
    }
    if (failed) {
        if (!gebucht.empty())
            result.failure += z + z
                + QStringLiteral("Die Buchungen der Tiere davor sind gespeichert; die übrigen Tiere wurden nicht "
                                 "gebucht.");
        result.befunde.add(result.failure);
        result.outcome = StoreResult::Outcome::Failed;
    }
    result.animalIds.reserve(qsizetype(gebucht.size()));
    result.rowIds.reserve(qsizetype(gebucht.size()));
    for (const Gebucht &g : gebucht) {
        result.animalIds << g.animalId;
        result.rowIds << g.rowId;
        if (g.schritt >= 0)
            schrittHooks[size_t(g.schritt)]->afterCommit(schritte[size_t(g.schritt)]);
    }
    if (!failed)
        result.outcome = StoreResult::Outcome::Stored;
    return result;
}

StoreResult buchungenSpeichern(AppContext &app, const QList<Buchung> &buchungen, const Nebenwirkungen &was)
{
    Findings befunde;
    StoreResult result = buchungenSchreiben(app, buchungen, stilleHooks(was, befunde));
    // The side effects' findings come before the failure, in the order they arose.
    befunde.append(result.befunde);
    result.befunde = befunde;
    if (was.zyklusdaten && result.storedAny()) {
        QSet<qint64> gerechnet;
        for (qint64 id : std::as_const(result.animalIds)) {
            if (gerechnet.contains(id))
                continue;
            gerechnet.insert(id);
            try {
                tierregister::zyklusdatenNeuBerechnen(*app.db, *app.settings, id);
            } catch (const db::DbError &e) {
                result.befunde.add(QStringLiteral("Die Zyklusdaten konnten nicht berechnet werden: ") + e.message(), 0,
                                   QStringLiteral("Zyklusdaten"), Finding::Severity::Warning);
            }
        }
    }
    return result;
}

QVariantMap gespeicherteZeile(db::Database &db, const QString &table, qint64 id)
{
    QVariantMap m;
    db::Recordset rs = db.query(QStringLiteral("select * from %1 where ID = ?").arg(db::quoteIdentifier(table)), {id});
    if (rs.isEmpty())
        return m;
    rs.moveFirst();
    for (int c = 0; c < rs.fieldCount(); ++c)
        m.insert(rs.fieldName(c), rs.value(c));
    return m;
}

} // namespace kerfa::booking
