#include "dienst.h"

#include "entry.h"
#include "kinds.h"
#include "sideeffects.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/zeichensatz.h"
#include "register/zyklusdaten.h"

#include <QSet>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace kerfa::booking {

namespace {

// The bulk path of the bookings without a hook: a new booking is one INSERT of its kind's table
// with Datum, its fields and Kennung. The statement is prepared once per table and field list and
// reused for every such booking of the run; a large import uses a handful of them. The values are
// converted for their columns as Database::insert converts them.
class Einfueger
{
public:
    explicit Einfueger(db::Database &db) : m_db(db) {}

    qint64 schreiben(const KindSpec &art, const Buchung &b)
    {
        Einfuegung &e = fuer(art.table, b.felder);
        m_werte.clear();
        m_werte.reserve(qsizetype(b.felder.size()) + 2);
        m_werte << (b.datum.isValid() ? QVariant(b.datum) : QVariant());
        for (size_t i = 0; i < b.felder.size(); ++i)
            m_werte << db::Database::toStorage(b.felder[i].second, e.typen[i]);
        m_werte << b.animalId;
        e.insert->exec(m_werte);
        return m_db.lastInsertId();
    }

private:
    struct Einfuegung
    {
        QString table;
        QStringList namen;               // the booking's fields, without Datum and Kennung
        std::vector<db::JetType> typen;  // their column types
        std::unique_ptr<db::PreparedStatement> insert;
    };

    static bool passt(const Einfuegung &e, const QString &table, const db::Fields &felder)
    {
        if (e.namen.size() != qsizetype(felder.size()) || e.table != table)
            return false;
        for (size_t i = 0; i < felder.size(); ++i)
            if (e.namen.at(qsizetype(i)) != felder[i].first)
                return false;
        return true;
    }

    Einfuegung &fuer(const QString &table, const db::Fields &felder)
    {
        // Row after row of one table comes with the same fields: the last statement first.
        if (m_letzte && passt(*m_letzte, table, felder))
            return *m_letzte;
        for (const auto &e : m_einfuegungen)
            if (passt(*e, table, felder))
                return *(m_letzte = e.get());
        auto e = std::make_unique<Einfuegung>();
        e->table = table;
        QStringList spalten{QStringLiteral("Datum")};
        QStringList marken{QStringLiteral("?")};
        for (const auto &feld : felder) {
            e->namen << feld.first;
            e->typen.push_back(m_db.columnType(table, feld.first));
            spalten << db::quoteIdentifier(feld.first);
            marken << QStringLiteral("?");
        }
        spalten << QStringLiteral("Kennung");
        marken << QStringLiteral("?");
        e->insert = std::make_unique<db::PreparedStatement>(
            m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::quoteIdentifier(table), spalten.join(u','), marken.join(u',')));
        m_einfuegungen.push_back(std::move(e));
        return *(m_letzte = m_einfuegungen.back().get());
    }

    db::Database &m_db;
    std::vector<std::unique_ptr<Einfuegung>> m_einfuegungen;
    Einfuegung *m_letzte = nullptr;
    QVariantList m_werte; // the values of one row, reused from row to row
};

// The bookings with their ear tags and names as they look (FieldSpec::wieEsAussieht), the
// animal's tag too (it names the dam in a birth notice): a tag pasted from a web page or read from
// a file carries characters nobody sees, and the semen tank, the ear-tag stock and the birth notice
// are to meet the tag it looks like. The list itself, shared, when every text already looks so: a
// large import of test days has no such field and copies nothing.
QList<Buchung> wieSieAussehen(const QList<Buchung> &buchungen)
{
    QList<Buchung> ergebnis = buchungen;
    for (qsizetype i = 0; i < buchungen.size(); ++i) {
        const Buchung &b = buchungen.at(i);
        if (!validKind(b.kind) || !kindSpec(b.kind).mitZeichenregel)
            continue;
        const KindSpec &art = kindSpec(b.kind);
        const QString lebensnr = sichtbareOhrmarke(b.lebensnr).trimmed();
        if (lebensnr != b.lebensnr)
            ergebnis[i].lebensnr = lebensnr;
        for (size_t j = 0; j < b.felder.size(); ++j) {
            const auto &[feld, wert] = b.felder[j];
            const FieldSpec *f = art.byField(feld);
            if (!f || f->zeichen == Zeichenregel::Text || wert.typeId() != QMetaType::QString)
                continue;
            const QString text = wert.toString();
            const QString sauber = f->wieEsAussieht(text);
            if (sauber != text)
                ergebnis[i].felder[j].second = sauber;
        }
    }
    return ergebnis;
}

} // namespace

BookingHooks stilleHooks(const Nebenwirkungen &was, Findings &befunde)
{
    return stilleHooks(was, stilleRueckfragen(befunde));
}

BookingHooks stilleHooks(const Nebenwirkungen &was, const std::shared_ptr<Rueckfragen> &fragen)
{
    BookingHooks hooks;
    if (was.samenkessel)
        hooks.kinds[1] = besamungHook(fragen);
    if (was.ohrmarken || was.geburtsmeldung)
        hooks.kinds[4] = kalbungHook(fragen, was.ohrmarken, was.geburtsmeldung);
    if (was.medizin)
        hooks.kinds[6] = behandlungHook(fragen);
    return hooks;
}

StoreResult buchungenSchreiben(AppContext &app, const QList<Buchung> &eingabe, const BookingHooks &hooks,
                               EntryState *entry, Einheit einheit)
{
    const QList<Buchung> buchungen = wieSieAussehen(eingabe);
    StoreResult result;
    const QString &z = app.Zeilenumbruch;
    db::Database &db = *app.db;
    // Inside a caller's transaction the caller's commit decides what stays of the run: a failure
    // then claims nothing about the bookings before it.
    const bool eigeneTransaktion = !db.inTransaction();
    // Each animal's row with its side effects is one unit (a savepoint): a failure undoes that
    // animal's booking alone and ends the loop. The units before it are committed together.
    // Under Einheit::Lauf the run is the unit: no savepoints, and a failure keeps nothing.
    // A booking without a hook writes exactly one statement (one INSERT or one UPDATE), which
    // SQLite takes back by itself when it fails; it needs no savepoint of its own, and the
    // savepoint per row would cost most of a large import's time. A new one takes the bulk path
    // (Einfueger): its table's INSERT for its field list, prepared once for the run.
    // A booking with a hook keeps what its afterCommit sees (IDs, stored row) and a copy of its
    // fields only when the hook changed them; otherwise they are built again from the booking. A
    // hook without work after the commit (KindHook::nachDemCommit) keeps nothing.
    // One without keeps only its two IDs. Without the window's entry, a hook that reads the entry
    // (KindHook::liestEintrag) sees one entry state that mirrors the booking at hand, filled anew
    // for each booking's calls, afterCommit included. A large import so holds no per-row copies:
    // kept to the end, they cost it more than its rows.
    struct Gebucht
    {
        qint64 animalId = 0;
        qint64 rowId = 0;
        int schritt = -1;   // index into `schritte`, or -1 without a hook
    };
    // What a hooked booking's afterCommit needs besides the booking itself.
    struct Schritt
    {
        KindHook *hook = nullptr;
        qsizetype nummer = 0;
        qint64 animalId = 0;
        qint64 rowId = 0;
        QString lebensnr;
        QVariantMap storedRow;
        int felderKopie = -1; // index into `geaenderteFelder` when the hook changed the fields
    };
    std::deque<db::Fields> geaenderteFelder;
    // The columns a booking writes: Datum, its fields, Kennung for a new one.
    const auto spalten = [](const Buchung &b, db::Fields &fields) {
        fields.clear();
        fields.reserve(b.felder.size() + 2);
        fields.emplace_back(QStringLiteral("Datum"), b.datum.isValid() ? QVariant(b.datum) : QVariant());
        for (const auto &feld : b.felder)
            fields.push_back(feld);
        if (b.changeId <= 0)
            fields.emplace_back(QStringLiteral("Kennung"), b.animalId);
    };
    EntryState spiegel;
    const auto spiegeln = [&spiegel](const Buchung &b) {
        spiegel = EntryState();
        spiegel.tdat = datumtext(b.datum);
        for (const auto &[feld, wert] : b.felder)
            spiegel.setValue(b.kind, feld, wert.isNull() ? QString() : wert.toString());
    };
    std::deque<Schritt> schritte;
    std::vector<Gebucht> gebucht;
    gebucht.reserve(size_t(buchungen.size()));
    EntryState ohneHook;   // the entry state of bookings whose hook reads none, which nothing reads
    db::Fields felder;     // the fields of the booking at hand, reused from row to row
    db::Fields wieGebucht; // the same built again, to see whether a hook changed them
    Einfueger einfueger(db);
    bool failed = false;
    // The first failing booking ends the run: its animal and the reason.
    const auto scheitern = [&](const Buchung &b, const QString &grund) {
        failed = true;
        result.grund = grund;
        result.failure = QStringLiteral("Die Buchung beim Tier %1 konnte nicht gespeichert werden.").arg(b.lebensnr)
            + z + z + grund;
    };
    try {
        db::Transaction all(db);
        // A large batch writes its rows without the per-row bookkeeping of other layers.
        db::BulkWrite gross(db, buchungen.size());
        for (qsizetype nummer = 0; nummer < buchungen.size(); ++nummer) {
            const Buchung &b = buchungen.at(nummer);
            if (!validKind(b.kind) || b.kind > 8) {
                scheitern(b, QStringLiteral("Unbekannte Bewegungsart %1.").arg(b.kind));
                break;
            }
            const KindSpec &art = kindSpec(b.kind);
            KindHook *hook = hooks.forKind(b.kind);
            const bool change = b.changeId > 0;
            if (!hook && !change) {
                try {
                    gebucht.push_back({b.animalId, einfueger.schreiben(art, b), -1});
                } catch (const std::exception &e) {
                    scheitern(b, fehlergrund(e, QStringLiteral("Die Buchung beim Tier ") + b.lebensnr));
                    break;
                }
                continue;
            }
            db::Fields &fields = felder;
            spalten(b, fields);
            EntryState *sicht = entry;
            if (!sicht && hook && hook->liestEintrag()) {
                // Without the window's entry, the hook sees an entry that mirrors the booking.
                spiegeln(b);
                sicht = &spiegel;
            } else if (!sicht) {
                sicht = &ohneHook;
            }
            BookingStep step{app, db, art, *sicht, change, b.animalId, b.lebensnr, change ? b.changeId : 0, fields, {},
                             int(nummer)};
            try {
                std::optional<db::Savepoint> unit;
                if (hook && einheit == Einheit::Buchung)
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
                scheitern(b, fehlergrund(e, QStringLiteral("Die Buchung beim Tier ") + b.lebensnr));
                break;
            }
            Gebucht g{step.animalId, step.rowId, -1};
            if (hook && hook->nachDemCommit()) {
                g.schritt = int(schritte.size());
                Schritt &nachher = schritte.emplace_back();
                nachher.hook = hook;
                nachher.nummer = nummer;
                nachher.animalId = step.animalId;
                nachher.rowId = step.rowId;
                nachher.lebensnr = step.animalLebensnr;
                nachher.storedRow = step.storedRow;
                spalten(b, wieGebucht);
                if (fields != wieGebucht) {
                    nachher.felderKopie = int(geaenderteFelder.size());
                    geaenderteFelder.push_back(fields);
                }
            }
            gebucht.push_back(g);
        }
        if (failed && einheit == Einheit::Lauf) {
            // Nothing of the run stays: the guards take it back (or leave the caller's
            // transaction unable to commit).
            gebucht.clear();
        } else {
            gross.finish();
            all.commit();
        }
    } catch (const std::exception &e) {
        failed = true;
        gebucht.clear();
        result.grund = fehlergrund(e, QStringLiteral("Die Buchung"));
        result.failure = QStringLiteral("Die Buchung konnte nicht gespeichert werden.") + z + z + result.grund;
    }
    if (failed) {
        if (!gebucht.empty() && eigeneTransaktion)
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
        if (g.schritt >= 0) {
            const Schritt &nachher = schritte[size_t(g.schritt)];
            const Buchung &b = buchungen.at(nachher.nummer);
            db::Fields *fields = &felder;
            if (nachher.felderKopie >= 0)
                fields = &geaenderteFelder[size_t(nachher.felderKopie)];
            else
                spalten(b, felder);
            const bool liest = !entry && nachher.hook->liestEintrag();
            if (liest)
                spiegeln(b);
            const BookingStep step{app, db, kindSpec(b.kind), entry ? *entry : liest ? spiegel : ohneHook, b.changeId > 0,
                                   nachher.animalId, nachher.lebensnr, nachher.rowId, *fields, nachher.storedRow,
                                   int(nachher.nummer)};
            nachher.hook->afterCommit(step);
        }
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
                result.befunde.add(QStringLiteral("Die Zyklusdaten konnten nicht berechnet werden: ")
                                       + fehlergrund(e, QStringLiteral("Die Berechnung der Zyklusdaten")),
                                   0,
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
