#include "zyklusdaten.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/db/notices.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/zyklusdatenpruefen.h"

#include <QStringList>

#include <array>

namespace kerfa::tierregister {

namespace {

// One candidate for "the newest row": a later date wins; on the same date the higher ID wins,
// so that the result does not depend on the order in which the engine returns the rows. Rows
// without a date count only when the kind has no dated row at all.
struct Kandidat
{
    qint64 tag = 0; // Julian day, 0 = no date
    qint64 id = -1;
    QVariant laktation;

    bool vorhanden() const { return id >= 0; }
    bool schlaegt(qint64 andererTag, qint64 andereId) const
    {
        return !vorhanden() || andererTag > tag || (andererTag == tag && andereId > id);
    }
};

struct Kandidaten
{
    std::array<Kandidat, 6> art; // Rindern, Besamung, Traechtigkeit, Trocken, Kalbung, MLP
};

QDate tagDatum(const Kandidat &k)
{
    return k.vorhanden() && k.tag != 0 ? QDate::fromJulianDay(k.tag) : QDate();
}

// A date shifted by whole days; no date stays no date.
QDate plus(const QDate &d, int tage)
{
    return d.isValid() ? d.addDays(tage) : QDate();
}

// "Later" on whole days; the same day is not later.
bool spaeter(const QDate &a, const QDate &b)
{
    return a.isValid() && b.isValid() && a > b;
}

bool gleich(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toLongLong() == b.toLongLong();
}

// A date the date columns cannot hold (past 31.12.9999, e.g. a due date computed from the
// placeholder 31.12.9999) is stored empty, like no date.
QVariant datumWert(const QDate &d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999 ? QVariant(d) : QVariant();
}

QDate alsDatum(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

const QStringList &zyklusfelder()
{
    static const QStringList felder{
        QStringLiteral("L_Rindern"), QStringLiteral("L_Besamung"), QStringLiteral("L_Traechtigkeit"),
        QStringLiteral("L_Trocken"), QStringLiteral("L_Kalbung"), QStringLiteral("L_MLPMessung"),
        QStringLiteral("N_Rindern"), QStringLiteral("N_Besamung"), QStringLiteral("N_Traechtigkeit"),
        QStringLiteral("N_Trocken"), QStringLiteral("N_Kalbung"), QStringLiteral("AnzLakt")};
    return felder;
}

QVariantList werte(const Zyklusdaten &z)
{
    return {datumWert(z.L_Rindern), datumWert(z.L_Besamung), datumWert(z.L_Traechtigkeit),
            datumWert(z.L_Trocken), datumWert(z.L_Kalbung), datumWert(z.L_MLPMessung),
            datumWert(z.N_Rindern), datumWert(z.N_Besamung), datumWert(z.N_Traechtigkeit),
            datumWert(z.N_Trocken), datumWert(z.N_Kalbung), z.AnzLakt};
}

} // namespace

Zyklusintervalle Zyklusintervalle::aus(const Settings &settings)
{
    Zyklusintervalle i;
    i.TageKalbungRindern = settings.tageKalbungRindern();
    i.TageKalbungBesamung = settings.tageKalbungBesamung();
    i.TageBesamungTraechtigkeit = settings.tageBesamungTraechtigkeit();
    i.TageBesamungTrocken = settings.tageBesamungTrocken();
    i.Tragezeit = settings.tragezeit();
    i.TageGeburtBesamung = settings.tageGeburtBesamung();
    return i;
}

Zyklusdaten zyklusregel(const NeuesteEreignisse &e, const QDate &geburtsdatum, const QString &geschlecht,
                        const Zyklusintervalle &iv, Zykluslauf lauf)
{
    Zyklusdaten z;
    z.L_Rindern = e.rindern;
    z.L_Besamung = e.besamung;
    z.L_Traechtigkeit = e.traechtigkeit;
    z.L_Trocken = e.trocken;
    z.L_Kalbung = e.kalbung;
    z.L_MLPMessung = e.mlpMessung;

    if (!e.hatKalbung)
        z.AnzLakt = 0;
    else if (e.laktation.isNull())
        // The event window reads the number from the text, so an empty value gives 0 there;
        // the other runs store the empty value as it is.
        z.AnzLakt = lauf == Zykluslauf::Ereignisfenster ? QVariant(0) : QVariant();
    else
        z.AnzLakt = e.laktation.toInt();

    if (lauf == Zykluslauf::NurLetzte)
        return z;

    const bool weiblich = geschlecht.trimmed() == QLatin1String("W");
    // The heifer offset for the first heat: with the defaults 500 + 40 - 42 = 498 days.
    const int tageGeburtRindern = iv.TageGeburtBesamung + iv.TageKalbungRindern - iv.TageKalbungBesamung;

    // The bulk fill gives a female without lactations her heifer dates first, whether or not
    // she has been inseminated or seen in heat; a calving below overwrites them.
    if (lauf == Zykluslauf::LetzteUndNaechste && !z.AnzLakt.isNull() && z.AnzLakt.toInt() == 0
        && geburtsdatum.isValid() && weiblich) {
        z.N_Besamung = geburtsdatum.addDays(iv.TageGeburtBesamung);
        z.N_Rindern = geburtsdatum.addDays(tageGeburtRindern);
    }

    if (z.L_Kalbung.isValid()) {
        z.N_Rindern = plus(z.L_Kalbung, iv.TageKalbungRindern);
        z.N_Besamung = plus(z.L_Kalbung, iv.TageKalbungBesamung);
    }
    if (z.L_Besamung.isValid()) {
        z.N_Traechtigkeit = plus(z.L_Besamung, iv.TageBesamungTraechtigkeit);
        z.N_Trocken = plus(z.L_Besamung, iv.TageBesamungTrocken);
        z.N_Kalbung = plus(z.L_Besamung, iv.Tragezeit);
    }

    // Due dates already met.
    if (spaeter(z.L_Rindern, z.L_Kalbung))
        z.N_Rindern = QDate();
    if (z.L_Besamung.isValid()) {
        if (spaeter(z.L_Besamung, z.L_Kalbung))
            z.N_Besamung = QDate();
        if (spaeter(z.L_Traechtigkeit, z.L_Besamung))
            z.N_Traechtigkeit = QDate();
        if (spaeter(z.L_Trocken, z.L_Besamung))
            z.N_Trocken = QDate();
        if (spaeter(z.L_Kalbung, z.L_Besamung))
            z.N_Kalbung = QDate();
    }

    // Heifer dates: a female with a birth date that has not calved yet.
    if (weiblich && geburtsdatum.isValid() && !z.L_Kalbung.isValid()) {
        if (!z.L_Besamung.isValid())
            z.N_Besamung = geburtsdatum.addDays(iv.TageGeburtBesamung);
        if (!z.L_Rindern.isValid())
            z.N_Rindern = geburtsdatum.addDays(tageGeburtRindern);
    }
    return z;
}

QHash<qint64, NeuesteEreignisse> neuesteEreignisseLesen(db::Database &db, std::optional<qint64> id,
                                                      bool nurErfolgreiche)
{
    static const std::array<const char *, 6> tabellen{"Rindern", "Besamung", "Traechtigkeitsfeststellung",
                                                      "Trockenstellung", "Geburtenzugang", "MLPDaten"};
    constexpr int Traechtigkeit = 2;
    constexpr int Kalbung = 4;

    QHash<qint64, Kandidaten> kandidaten;
    for (int art = 0; art < int(tabellen.size()); ++art) {
        QString sql = QStringLiteral("SELECT Kennung, Datum, ID");
        if (art == Kalbung)
            sql += QStringLiteral(", Laktation");
        sql += QStringLiteral(" FROM ") + QLatin1String(tabellen[size_t(art)]);
        QStringList bedingungen;
        QVariantList parameter;
        if (id) {
            bedingungen << QStringLiteral("Kennung = ?");
            parameter << *id;
        } else {
            bedingungen << QStringLiteral("Kennung IS NOT NULL");
        }
        if (art == Traechtigkeit && nurErfolgreiche) {
            bedingungen << QStringLiteral("Erfolgreich = ?");
            parameter << QStringLiteral("J");
        }
        sql += QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" AND "));

        db.forEachRow(sql, parameter, [&](const db::RowReader &row) {
            const qint64 kennung = row.integer(0);
            const QDate datum = row.date(1);
            const qint64 tag = datum.isValid() ? datum.toJulianDay() : 0;
            const qint64 rowId = row.integer(2);
            Kandidat &k = kandidaten[kennung].art[size_t(art)];
            if (k.schlaegt(tag, rowId)) {
                k.tag = tag;
                k.id = rowId;
                if (art == Kalbung)
                    k.laktation = row.value(3);
            }
        });
    }

    QHash<qint64, NeuesteEreignisse> ergebnis;
    ergebnis.reserve(kandidaten.size());
    for (auto it = kandidaten.cbegin(); it != kandidaten.cend(); ++it) {
        const auto &a = it.value().art;
        NeuesteEreignisse e;
        e.rindern = tagDatum(a[0]);
        e.besamung = tagDatum(a[1]);
        e.traechtigkeit = tagDatum(a[2]);
        e.trocken = tagDatum(a[3]);
        e.kalbung = tagDatum(a[4]);
        e.mlpMessung = tagDatum(a[5]);
        e.hatKalbung = a[Kalbung].vorhanden();
        e.laktation = a[Kalbung].laktation;
        ergebnis.insert(it.key(), e);
    }
    return ergebnis;
}

Verkaufssperren verkaufssperrenBerechnen(db::Database &db, qint64 id)
{
    Verkaufssperren s;
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Datum, WartezeitMilch, WartezeitFleisch FROM Gesundheitsdaten WHERE Kennung = ?"),
        {id});
    for (const auto &row : rs.rows()) {
        if (row[0].isNull())
            continue;
        const QDate datum = row[0].toDate();
        if (!row[1].isNull() && row[1].toInt() != 0) {
            const QDate ende = datum.addDays(row[1].toInt());
            if (!s.Milchverkaufssperre.isValid() || ende > s.Milchverkaufssperre)
                s.Milchverkaufssperre = ende;
        }
        if (!row[2].isNull() && row[2].toInt() != 0) {
            const QDate ende = datum.addDays(row[2].toInt());
            if (!s.Fleischverkaufssperre.isValid() || ende > s.Fleischverkaufssperre)
                s.Fleischverkaufssperre = ende;
        }
    }
    return s;
}

namespace {

// An animal whose row the database refused: its ID and ear tag.
struct Abgelehnt
{
    qint64 id;
    QString lebensnr;
};

// The rule over the animals of Tierdaten, all of them or those of `nur`, written where a stored
// value differs. Runs in the caller's transaction.
std::vector<Abgelehnt> zyklusdatenSchreiben(db::Database &db, const Zyklusintervalle &intervalle, Zykluslauf lauf,
                                            const std::vector<qint64> *nur)
{
    const bool nurErfolgreiche = lauf != Zykluslauf::Start;
    QHash<qint64, NeuesteEreignisse> ereignisse;
    if (nur) {
        for (const qint64 id : *nur) {
            const auto eines = neuesteEreignisseLesen(db, id, nurErfolgreiche);
            if (const auto it = eines.constFind(id); it != eines.cend())
                ereignisse.insert(id, it.value());
        }
    } else {
        ereignisse = neuesteEreignisseLesen(db, std::nullopt, nurErfolgreiche);
    }

    const QStringList &felder = zyklusfelder();
    QString update = QStringLiteral("UPDATE Tierdaten SET ");
    for (int i = 0; i < felder.size(); ++i)
        update += (i ? QStringLiteral(", ") : QString()) + felder[i] + QStringLiteral(" = ?");
    update += QStringLiteral(" WHERE ID = ?");
    db::PreparedStatement schreiben(db, update);

    // The rows to write are collected first: the table is not changed while it is being read.
    struct Aenderung
    {
        QVariantList werte;
        Abgelehnt tier;
    };
    std::vector<Aenderung> aenderungen;
    static const NeuesteEreignisse keine;
    const auto tier = [&](const db::RowReader &row) {
        const qint64 id = row.integer(0);
        const auto it = ereignisse.constFind(id);
        const Zyklusdaten z = zyklusregel(it == ereignisse.cend() ? keine : it.value(), row.date(1),
                                          row.value(2).toString(), intervalle, lauf);
        QVariantList neu = werte(z);
        // Most animals are unchanged at a start; they are not written again.
        bool geaendert = false;
        for (int i = 0; i < neu.size() && !geaendert; ++i) {
            if (i < 11)
                geaendert = row.date(3 + i) != alsDatum(neu[i]) || (row.isNull(3 + i) != neu[i].isNull());
            else
                geaendert = !gleich(row.value(3 + i), neu[i]);
        }
        if (geaendert) {
            neu << id;
            aenderungen.push_back({std::move(neu), {id, row.value(3 + int(felder.size())).toString().trimmed()}});
        }
    };
    const QString lesen = QStringLiteral("SELECT ID, Geburtsdatum, Geschlecht, ") + felder.join(QStringLiteral(", "))
                          + QStringLiteral(", Lebensnr FROM Tierdaten");
    if (nur) {
        for (const qint64 id : *nur)
            db.forEachRow(lesen + QStringLiteral(" WHERE ID = ?"), {id}, tier);
    } else {
        db.forEachRow(lesen, {}, tier);
    }
    // One animal's row that the database refuses must not cost the herd its dates: that row
    // alone is undone and named, the others are written.
    std::vector<Abgelehnt> abgelehnt;
    for (const auto &neu : aenderungen) {
        try {
            schreiben.exec(neu.werte);
        } catch (const db::DbError &e) {
            // Only a refusal of the row's values (SQLite's TOOBIG, CONSTRAINT, MISMATCH) leaves
            // the transaction intact; anything else ends the pass.
            const int grund = e.code() & 0xff;
            if (grund != 18 && grund != 19 && grund != 20)
                throw;
            abgelehnt.push_back(neu.tier);
        }
    }
    return abgelehnt;
}

QStringList lebensnummern(const std::vector<Abgelehnt> &tiere)
{
    QStringList out;
    for (const Abgelehnt &t : tiere)
        out << t.lebensnr;
    return out;
}

// ---- The bookkeeping of the start-up pass ----
//
// The start-up rule reads, per animal, the newest rows of the six cycle event tables, the birth
// date and sex, and compares with the twelve stored fields; with the intervals it gives the same
// result on any day (it reads no working date). So an animal needs the pass only when one of
// those inputs or stored fields changed since the last start-up pass, or the intervals did.
//
// - Zyklusmarken holds the ID of every animal touched since the last start-up pass. Triggers on
//   the six event tables (insert, update with the old and the new Kennung, delete) and on
//   Tierdaten (insert; update of ID, Geburtsdatum, Geschlecht or one of the twelve fields) add
//   it, in the same transaction as the change: the marks hold after a crash as after a clean
//   close, and whatever program or connection writes the file fires them.
// - Zyklusstand (one row) holds the rule's version with the intervals the last pass used and the
//   date of that pass (kept for the record: as the rule reads no date, no animal is recomputed
//   because a day passed).
//
// The pass skips every unmarked animal when the stand row matches and all triggers are there;
// otherwise (a file from before the bookkeeping, other intervals, a trigger missing, a table
// rebuilt) it runs over every animal. Either way it then empties the marks, marks again the
// animals whose row the database refused (so they are tried at the next start), and writes the
// stand row, all in its one transaction. Tables and triggers are made with IF NOT EXISTS.

constexpr const char *kZyklusRegelstand = "Zyklusregel 1";

const std::array<const char *, 6> &markentabellen()
{
    static const std::array<const char *, 6> t{"Rindern", "Besamung", "Traechtigkeitsfeststellung",
                                               "Trockenstellung", "Geburtenzugang", "MLPDaten"};
    return t;
}

// The statements that make the bookkeeping, each idempotent.
QStringList markenSchema()
{
    QStringList sql{
        QStringLiteral("CREATE TABLE IF NOT EXISTS Zyklusmarken (Kennung INTEGER NOT NULL PRIMARY KEY) WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Zyklusstand (ID INTEGER PRIMARY KEY, Regel TEXT, Letzterlauf TEXT)")};
    const auto marke = [](const char *wer) {
        return QStringLiteral("INSERT OR IGNORE INTO Zyklusmarken (Kennung) SELECT %1.Kennung WHERE %1.Kennung IS NOT NULL;")
            .arg(QLatin1String(wer));
    };
    for (const char *t : markentabellen()) {
        const QString tabelle = QLatin1String(t);
        sql << QStringLiteral("CREATE TRIGGER IF NOT EXISTS Zyklusmarke_%1_neu AFTER INSERT ON %1 BEGIN %2 END")
                   .arg(tabelle, marke("NEW"))
            << QStringLiteral("CREATE TRIGGER IF NOT EXISTS Zyklusmarke_%1_aenderung AFTER UPDATE ON %1 BEGIN %2 %3 END")
                   .arg(tabelle, marke("OLD"), marke("NEW"))
            << QStringLiteral("CREATE TRIGGER IF NOT EXISTS Zyklusmarke_%1_loeschung AFTER DELETE ON %1 BEGIN %2 END")
                   .arg(tabelle, marke("OLD"));
    }
    const QString tier = QStringLiteral("INSERT OR IGNORE INTO Zyklusmarken (Kennung) VALUES (NEW.ID);");
    sql << QStringLiteral("CREATE TRIGGER IF NOT EXISTS Zyklusmarke_Tierdaten_neu AFTER INSERT ON Tierdaten "
                          "WHEN NEW.ID IS NOT NULL BEGIN %1 END")
               .arg(tier)
        << QStringLiteral("CREATE TRIGGER IF NOT EXISTS Zyklusmarke_Tierdaten_aenderung AFTER UPDATE OF ID, "
                          "Geburtsdatum, Geschlecht, %1 ON Tierdaten WHEN NEW.ID IS NOT NULL BEGIN %2 END")
               .arg(zyklusfelder().join(QStringLiteral(", ")), tier);
    return sql;
}

int markenTriggerAnzahl()
{
    return int(markentabellen().size()) * 3 + 2;
}

QString regelstand(const Zyklusintervalle &iv)
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
        .arg(QLatin1String(kZyklusRegelstand))
        .arg(iv.TageKalbungRindern)
        .arg(iv.TageKalbungBesamung)
        .arg(iv.TageBesamungTraechtigkeit)
        .arg(iv.TageBesamungTrocken)
        .arg(iv.Tragezeit)
        .arg(iv.TageGeburtBesamung);
}

// A large write (an import, a takeover) does not pay a trigger per row: its guard
// (db::BulkWrite) drops the triggers and the stand row inside its transaction and makes the
// triggers again before the commit. Without the stand row the next start runs over every animal,
// as it would anyway once an eighth of the herd is marked; a crash between the two leaves either
// the old file or the new one without stand row, both read right by the next start. Below a
// thousand rows, or when the rows are few against the herd (the marks would spare the next start
// most animals), the triggers stay.
db::BulkWrite::Finish markenAussetzen(db::Database &db, qint64 neueZeilen)
{
    constexpr qint64 mindestens = 1000;
    if (neueZeilen < mindestens || !db.tableExists(QStringLiteral("Tierdaten")))
        return {};
    if (neueZeilen * 8 < db.scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toLongLong())
        return {};
    QStringList trigger;
    db.forEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, 12) = ?"),
                  {QStringLiteral("Zyklusmarke_")}, [&](const db::RowReader &row) { trigger << row.value(0).toString(); });
    // None there: the program never started on the file, or an enclosing run set them aside.
    if (trigger.isEmpty())
        return {};
    for (const QString &name : std::as_const(trigger))
        db.exec(QStringLiteral("DROP TRIGGER ") + db::quoteIdentifier(name));
    if (db.tableExists(QStringLiteral("Zyklusstand")))
        db.exec(QStringLiteral("DELETE FROM Zyklusstand"));
    return [](db::Database &d) {
        for (const QString &sql : markenSchema())
            d.exec(sql);
    };
}

} // namespace

void zyklusmarkenpauseAnmelden(db::Database &db)
{
    db::BulkWrite::registerHook(db, QStringLiteral("Zyklusmarken"), &markenAussetzen);
}

QStringList zyklusdatenAlleBerechnen(db::Database &db, const Zyklusintervalle &intervalle, Zykluslauf lauf)
{
    db::Transaction tx(db);
    const std::vector<Abgelehnt> abgelehnt = zyklusdatenSchreiben(db, intervalle, lauf, nullptr);
    tx.commit();
    return lebensnummern(abgelehnt);
}

QStringList zyklusdatenStartlauf(db::Database &db, const Zyklusintervalle &intervalle, const QDate &heute,
                                 Startlaufumfang umfang, Startlaufbericht *bericht)
{
    zyklusmarkenpauseAnmelden(db);
    db::Transaction tx(db);
    // Is the bookkeeping complete and made for this rule and these intervals?
    bool stand = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                                          "substr(name, 1, 12) = ?"),
                           {QStringLiteral("Zyklusmarke_")})
                         .toInt()
                     == markenTriggerAnzahl()
                 && db.tableExists(QStringLiteral("Zyklusmarken")) && db.tableExists(QStringLiteral("Zyklusstand"));
    QDate letzterLauf;
    if (stand) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT Regel, Letzterlauf FROM Zyklusstand WHERE ID = 1"));
        stand = !rs.isEmpty() && rs.valueAt(0, 0).toString() == regelstand(intervalle);
        if (stand)
            letzterLauf = QDate::fromString(rs.valueAt(0, 1).toString().left(10), Qt::ISODate);
    }
    if (!stand)
        for (const QString &sql : markenSchema())
            db.exec(sql);

    std::vector<qint64> markiert;
    bool vollstaendig = umfang == Startlaufumfang::Alle || !stand;
    if (!vollstaendig) {
        db.forEachRow(QStringLiteral("SELECT Kennung FROM Zyklusmarken"), {},
                      [&](const db::RowReader &row) { markiert.push_back(row.integer(0)); });
        // Six lookups per marked animal against one read of each table: past about an eighth of
        // the herd the whole pass is quicker.
        if (!markiert.empty()) {
            const qint64 herde = db.scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toLongLong();
            vollstaendig = qint64(markiert.size()) * 8 > herde;
        }
    }
    std::vector<Abgelehnt> abgelehnt;
    if (vollstaendig || !markiert.empty())
        abgelehnt = zyklusdatenSchreiben(db, intervalle, Zykluslauf::Start, vollstaendig ? nullptr : &markiert);
    if (bericht) {
        bericht->vollstaendig = vollstaendig;
        bericht->gerechnet = vollstaendig ? -1 : int(markiert.size());
    }

    // The pass's own writes marked the animals it changed; they now hold the rule's result. With
    // nothing to do and the stand row of today nothing is written.
    if (vollstaendig || !markiert.empty()) {
        db.exec(QStringLiteral("DELETE FROM Zyklusmarken"));
        for (const Abgelehnt &t : abgelehnt)
            db.exec(QStringLiteral("INSERT OR IGNORE INTO Zyklusmarken (Kennung) VALUES (?)"), {t.id});
    }
    if (!stand || letzterLauf != heute)
        db.exec(QStringLiteral("INSERT OR REPLACE INTO Zyklusstand (ID, Regel, Letzterlauf) VALUES (1, ?, ?)"),
                {regelstand(intervalle), heute});
    tx.commit();
    return lebensnummern(abgelehnt);
}

bool zyklusdatenberechnen(AppContext &ctx)
{
    BusyCursor busy(*ctx.ui);
    const auto abgelehnt = schreibaktionMitErgebnis(
        *ctx.ui,
        [&] {
            return zyklusdatenStartlauf(*ctx.db, Zyklusintervalle::aus(*ctx.settings),
                                        ctx.clock ? ctx.clock->today() : QDate::currentDate());
        },
        QStringLiteral("Die Berechnung der Zyklusdaten"));
    if (!abgelehnt)
        return false;
    if (!abgelehnt->isEmpty()) {
        const QString &z = ctx.Zeilenumbruch;
        ctx.ui->message(QStringLiteral("Die Zyklusdaten folgender Tiere konnten nicht gespeichert werden:") + z + z
                            + abgelehnt->join(QStringLiteral(", ")) + z + z
                            + QStringLiteral("Bitte prüfen Sie die Daten dieser Tiere. Die Zyklusdaten der "
                                             "übrigen Tiere sind gespeichert."),
                        Ui::Icon::Warning);
    }
    return true;
}

bool zyklusdatenNeuBerechnen(db::Database &db, const Settings &settings, qint64 id)
{
    const Zyklusintervalle iv = Zyklusintervalle::aus(settings);
    const auto ereignisse = neuesteEreignisseLesen(db, id, true);
    const Verkaufssperren sperren = verkaufssperrenBerechnen(db, id);
    const db::Recordset tier =
        db.query(QStringLiteral("SELECT Geburtsdatum, Geschlecht FROM Tierdaten WHERE ID = ?"), {id});
    if (tier.isEmpty())
        return false;
    const Zyklusdaten z = zyklusregel(ereignisse.value(id), alsDatum(tier.valueAt(0, 0)), tier.valueAt(0, 1).toString(),
                                      iv, Zykluslauf::Ereignisfenster);
    db::Fields f;
    const QStringList &felder = zyklusfelder();
    const QVariantList w = werte(z);
    for (int i = 0; i < felder.size(); ++i)
        f.emplace_back(felder[i], w[i]);
    f.emplace_back(QStringLiteral("Milchverkaufssperre"), datumWert(sperren.Milchverkaufssperre));
    f.emplace_back(QStringLiteral("Fleischverkaufssperre"), datumWert(sperren.Fleischverkaufssperre));
    db::Transaction tx(db);
    db.update(QStringLiteral("Tierdaten"), id, f);
    tx.commit();
    return true;
}

bool tierzyklusdatenberechnen(AppContext &ctx, qint64 id, bool &geaendert, const QString &notizdatum,
                              const QString &notiztext, db::Database *verbindung)
{
    if (!geaendert)
        return false;
    // The mark is cleared whatever happens below, also when the animal is gone.
    struct MarkeLoeschen
    {
        bool &marke;
        ~MarkeLoeschen() { marke = false; }
    } loeschen{geaendert};

    db::Database &db = verbindung ? *verbindung : *ctx.db;
    const Zyklusintervalle iv = Zyklusintervalle::aus(*ctx.settings);
    const auto ereignisse = neuesteEreignisseLesen(db, id, true);
    const Verkaufssperren sperren = verkaufssperrenBerechnen(db, id);

    const db::Recordset tier =
        db.query(QStringLiteral("SELECT Geburtsdatum, Geschlecht FROM Tierdaten WHERE ID = ?"), {id});
    if (tier.isEmpty()) {
        // Nothing to write; the herd grid is told of the pass all the same.
        db::noteChanged(db, QStringLiteral("Tierdaten"));
        return false;
    }
    const QDate geburtsdatum = alsDatum(tier.valueAt(0, 0));
    const Zyklusdaten z = zyklusregel(ereignisse.value(id), geburtsdatum, tier.valueAt(0, 1).toString(), iv,
                                      Zykluslauf::Ereignisfenster);

    // The note date is typed as "dd.mm.yyyy"; anything that is not a date is stored empty.
    const QDate notiz = datumlesen(notizdatum);

    db::Fields f;
    const QStringList &felder = zyklusfelder();
    const QVariantList w = werte(z);
    for (int i = 0; i < felder.size(); ++i)
        f.emplace_back(felder[i], w[i]);
    f.emplace_back(QStringLiteral("Milchverkaufssperre"), datumWert(sperren.Milchverkaufssperre));
    f.emplace_back(QStringLiteral("Fleischverkaufssperre"), datumWert(sperren.Fleischverkaufssperre));
    f.emplace_back(QStringLiteral("Notizdatum"), datumWert(notiz));
    f.emplace_back(QStringLiteral("NotizText"), notiztext);
    {
        db::Transaction tx(db);
        db.update(QStringLiteral("Tierdaten"), id, f);
        tx.commit();
    }

    if (z.L_Rindern.isValid() || z.L_Besamung.isValid() || z.L_Traechtigkeit.isValid() || z.L_Trocken.isValid()
        || z.L_Kalbung.isValid()) {
        zyklusdatenpruefen(ctx, datumtext(z.L_Rindern), datumtext(z.L_Besamung), datumtext(z.L_Traechtigkeit),
                           datumtext(z.L_Trocken), datumtext(z.L_Kalbung), datumtext(geburtsdatum),
                           ctx.settings->toleranztage());
    }
    return true;
}

} // namespace kerfa::tierregister
