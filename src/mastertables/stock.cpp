/*
 * Books the stock of three master tables: straws per bull in Kesseldaten, medicine amounts in
 * Medizin and spare ear-tag numbers in Lebensnummern. Each stock service reads its row by ID into
 * a small struct, computes the new stock, writes it through writeStraws or writeMedicine and
 * reports a StockChange. The straw services that take or give back are gated by the
 * KesselKorrigieren setting, and the medicine hint by medizinKeinHinweis. Hints go through hint,
 * which shows a message or records a note when a Findings pointer is given, so each public pair of
 * overloads shares one static implementation. Bulls and ear tags are found by the key of their
 * life number.
 */
#include "stock.h"

#include "core/settings.h"
#include "eingabe.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/findings.h"
#include "core/kxsubs.h"
#include "core/ohrmarkenschluessel.h"
#include "core/ui.h"

#include <algorithm>
#include <cmath>

namespace kerfa::mastertables {

namespace {

// Cuts a cleaned text to its column width.
QString cut(const QString &text, int width)
{
    // Trims before cutting, so leading blanks never use up the width: "  Abc" cut to 2 gives "Ab".
    return text.trimmed().left(width);
}

QString zweiZeilen(const AppContext &ctx)
{
    // Two of the context's line breaks, separating the parts of a hint.
    return ctx.Zeilenumbruch + ctx.Zeilenumbruch;
}

struct BullRow
{
    // Stays false when no row was read, which the services take as "do nothing".
    bool found = false;
    QString name;
    qint64 anzahl = 0;
    qint64 mindestbestand = 0;
};

BullRow readBull(db::Database &db, qint64 id)
{
    BullRow row;
    // A non-positive ID returns a not-found row without a query.
    if (id <= 0)
        return row;
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Name, Anzahl, Mindestbestand FROM Kesseldaten WHERE ID = ?"), {id});
    if (rs.isEmpty())
        return row;
    row.found = true;
    row.name = rs.valueAt(0, 0).toString();
    row.anzahl = rs.valueAt(0, 1).toLongLong();
    row.mindestbestand = rs.valueAt(0, 2).toLongLong();
    return row;
}

struct MedicineRow
{
    bool found = false;
    QString name;
    double vorrat = 0;
    double mindestvorrat = 0;
};

MedicineRow readMedicine(db::Database &db, qint64 id)
{
    MedicineRow row;
    if (id <= 0)
        return row;
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Medikament, Vorrat, Mindestvorrat FROM Medizin WHERE ID = ?"), {id});
    if (rs.isEmpty())
        return row;
    row.found = true;
    row.name = rs.valueAt(0, 0).toString();
    row.vorrat = rs.valueAt(0, 1).toDouble();
    row.mindestvorrat = rs.valueAt(0, 2).toDouble();
    return row;
}

// Vorrat is a single-precision column: compare and report what the column will hold.
double asSingle(double v)
{
    return double(float(v));
}

StockChange writeStraws(AppContext &ctx, qint64 id, const BullRow &row, qint64 newCount, bool withDate)
{
    StockChange change;
    change.id = id;
    // before comes from the row as read and after from the intended count.
    change.before = double(row.anzahl);
    change.after = double(newCount);
    db::Fields fields{{QStringLiteral("Anzahl"), newCount}};
    // Only the tank window's purchase or discard stamps the working date; insemination bookings
    // leave Datum alone.
    if (withDate)
        fields.emplace_back(QStringLiteral("Datum"), datumlesen(ctx.Arbeitsdatum));
    change.changed = ctx.db->update(QStringLiteral("Kesseldaten"), id, fields) > 0;
    // When the update touches no row, changed is false and id becomes 0, matching StockChange's
    // contract.
    if (!change.changed)
        change.id = 0;
    return change;
}

StockChange writeMedicine(AppContext &ctx, qint64 id, const MedicineRow &row, double newStock)
{
    StockChange change;
    change.id = id;
    change.before = row.vorrat;
    // after holds the single-precision value that is written, while before keeps the value as
    // read.
    change.after = asSingle(newStock);
    change.changed = ctx.db->update(QStringLiteral("Medizin"), id, {{QStringLiteral("Vorrat"), change.after}}) > 0;
    if (!change.changed)
        change.id = 0;
    return change;
}

// The hint that KesselHinweis asks for after an insemination of a tank bull (1: below the
// minimum, 2: always). True when a hint was shown.
// A hint is shown, or, in the quiet forms (hints not null), returned as a note.
void hint(AppContext &ctx, const QString &text, Findings *hints)
{
    // With a Findings sink the text becomes a note and no window appears; without one it is shown
    // at once.
    if (hints)
        hints->add(text, 0, {}, Finding::Severity::Note);
    else
        ctx.ui->message(text, Ui::Icon::Information);
}

bool strawHint(AppContext &ctx, const QString &name, qint64 anzahl, qint64 mindestbestand, Findings *hints)
{
    // Level 1 hints only when the count is strictly below the minimum: count 4 with minimum 5
    // shows it, count 5 does not. Level 2 hints for every count; any other level shows nothing.
    const int hinweis = ctx.settings->kesselHinweis();
    if (hinweis == 1 && anzahl < mindestbestand) {
        hint(ctx, QStringLiteral("Hinweis:") + zweiZeilen(ctx)
                            + QStringLiteral("Die Anzahl der Mindest-Kesselvorräte für den aktuellen Bullen wurde unterschritten!")
                            + zweiZeilen(ctx) + QStringLiteral("Der Mindestbestand liegt bei ")
                            + QString::number(mindestbestand) + QStringLiteral(" und die aktuelle Anzahl liegt bei ")
                            + QString::number(anzahl) + QStringLiteral(" Einheiten."),
             hints);
        return true;
    }
    if (hinweis == 2) {
        hint(ctx, QStringLiteral("Hinweis:") + zweiZeilen(ctx) + QStringLiteral("Die Anzahl der Kesseleinheiten des Bullen ")
                            + name + QStringLiteral(" liegt bei ") + QString::number(anzahl)
                            + QStringLiteral(". Die Anzahl der Mindest-Kesselvorräte liegt bei ")
                            + QString::number(mindestbestand) + QStringLiteral(" Einheiten."),
             hints);
        return true;
    }
    return false;
}

// The ID of the table's row whose Lebensnummer has the key of the given tag, other than
// ausserId: the row spelt as the tag, else the lowest ID; 0 for none or a tag without a key.
qint64 ersteIdZurLebensnummer(db::Database &db, const QString &tabelle, const QString &lebensnummer,
                              qint64 ausserId)
{
    const QString schluessel = lebensnummerSchluessel(lebensnummer);
    // A tag whose key is empty matches nothing, so 0 is returned without a query.
    if (schluessel.isEmpty())
        return 0;
    // The table name is quoted as an identifier. schreibweiseZuerstSql appends the ordering
    // clause, and its values are bound after the key and ausserId.
    return db.scalar(QStringLiteral("SELECT ID FROM ") + db::quoteIdentifier(tabelle)
                         + QStringLiteral(" WHERE lebensnummerschluessel(Lebensnummer) = ? AND ID <> ?")
                         + schreibweiseZuerstSql(),
                     QVariantList{schluessel, ausserId} + schreibweiseZuerstWerte(lebensnummer)).toLongLong();
}

} // namespace

// Declared ahead so the public overloads below can forward to them; a null Findings pointer means
// hints are shown.
static StockChange takeStrawWith(AppContext &ctx, qint64 bullId, Findings *hints);
static StockChange takeMedicineWith(AppContext &ctx, qint64 medicineId, double amount, double credit,
                                    const QString &shownName, Findings *hints);

// ---------------------------------------------------------------- semen tank

qint64 findBull(db::Database &db, const QString &lebensnummer, const QString &name)
{
    // The name is trimmed, but the number goes to the key function as passed; if either is empty
    // the result is 0. The name must match under the NOCASEDE collation.
    const QString schluessel = lebensnummerSchluessel(lebensnummer);
    const QString n = name.trimmed();
    if (schluessel.isEmpty() || n.isEmpty())
        return 0;
    return db.scalar(QStringLiteral("SELECT ID FROM Kesseldaten WHERE lebensnummerschluessel(Lebensnummer) = ? "
                                    "AND Name = ? COLLATE NOCASEDE")
                         + schreibweiseZuerstSql(),
                     QVariantList{schluessel, n} + schreibweiseZuerstWerte(lebensnummer)).toLongLong();
}

qint64 findBullByNumber(db::Database &db, const QString &lebensnummer, qint64 ausserId)
{
    return ersteIdZurLebensnummer(db, QStringLiteral("Kesseldaten"), lebensnummer, ausserId);
}

StockChange takeStraw(AppContext &ctx, qint64 bullId)
{
    return takeStrawWith(ctx, bullId, nullptr);
}

StockChange takeStraw(AppContext &ctx, qint64 bullId, Findings &hints)
{
    return takeStrawWith(ctx, bullId, &hints);
}

static StockChange takeStrawWith(AppContext &ctx, qint64 bullId, Findings *hints)
{
    // With KesselKorrigieren other than 1, nothing is read or written and an empty StockChange
    // comes back.
    if (ctx.settings->kesselKorrigieren() != 1)
        return {};
    const BullRow row = readBull(*ctx.db, bullId);
    if (!row.found)
        return {};
    // The count drops by one but never below 0, so a count of 0 is written back as 0.
    StockChange change = writeStraws(ctx, bullId, row, std::max<qint64>(0, row.anzahl - 1), false);
    // The hint is judged on the new count: with count 5 and minimum 5, taking one straw leaves 4,
    // and level 1 shows the hint.
    if (change.changed)
        change.hintShown = strawHint(ctx, row.name, qint64(change.after), row.mindestbestand, hints);
    return change;
}

bool showStrawHint(AppContext &ctx, qint64 bullId)
{
    if (ctx.settings->kesselKorrigieren() != 1)
        return false;
    const BullRow row = readBull(*ctx.db, bullId);
    // Uses the stored count as it is, since no straw is taken here.
    return row.found && strawHint(ctx, row.name, row.anzahl, row.mindestbestand, nullptr);
}

StockChange giveBackStraw(AppContext &ctx, qint64 bullId)
{
    if (ctx.settings->kesselKorrigieren() != 1)
        return {};
    const BullRow row = readBull(*ctx.db, bullId);
    if (!row.found)
        return {};
    // Adds one without any limit and leaves Datum unchanged.
    return writeStraws(ctx, bullId, row, row.anzahl + 1, false);
}

StockChange changeStraws(AppContext &ctx, qint64 bullId, int delta)
{
    const BullRow row = readBull(*ctx.db, bullId);
    if (!row.found)
        return {};
    // Not gated by the settings. The count is clamped at 0, so discarding 10 of 3 leaves 0, and
    // Datum is set.
    return writeStraws(ctx, bullId, row, std::max<qint64>(0, row.anzahl + delta), true);
}

qint64 offerNewBull(AppContext &ctx, const QString &lebensnummer, const QString &name, double kosten)
{
    // Number and name are trimmed and cut to 16 and 10 characters before they are asked about and
    // stored, so the question names what will be written.
    const QString lnr = cut(lebensnummer, 16);
    const QString n = cut(name, 10);
    if (!ctx.ui->yes(QStringLiteral("In der Kesselverwaltung ist noch kein Bulle mit der Lebensnummer ") + lnr
                     + QStringLiteral(" und dem Namen ") + n
                     + QStringLiteral(" eingetragen. Soll dieser Bulle in die Kesselverwaltung aufgenommen werden?")))
        return 0;
    // The new row starts with 0 straws; no straw is taken for the insemination that led to the
    // offer.
    const qint64 id = ctx.db->insert(QStringLiteral("Kesseldaten"),
                                     {{QStringLiteral("Lebensnummer"), lnr},
                                      {QStringLiteral("Name"), n},
                                      {QStringLiteral("RasseHit"), QStringLiteral("?")},
                                      {QStringLiteral("Datum"), datumlesen(ctx.Arbeitsdatum)},
                                      {QStringLiteral("Anzahl"), 0},
                                      {QStringLiteral("Mindestbestand"), 0},
                                      {QStringLiteral("Kosten"), kosten}});
    ctx.ui->message(QStringLiteral("Der Bulle wurde in die Kesselverwaltung aufgenommen. Bitte korrigieren Sie in der "
                                   "Kesselverwaltung bei Bedarf noch die Rasse und die Kesselbestände!"),
                    Ui::Icon::Information);
    return id;
}

qint64 bookInseminationStraw(AppContext &ctx, const QString &lebensnummer, const QString &name, double kosten)
{
    // Returns 0 before any lookup when number or name is blank.
    if (lebensnummer.trimmed().isEmpty() || name.trimmed().isEmpty())
        return 0;
    const qint64 id = findBull(*ctx.db, lebensnummer, name);
    if (id == 0)
        return offerNewBull(ctx, lebensnummer, name, kosten);
    // The StockChange is ignored: the bull's ID is returned even when KesselKorrigieren switched
    // the change off.
    takeStraw(ctx, id);
    return id;
}

// ---------------------------------------------------------------- medicines

qint64 findMedicine(db::Database &db, const QString &medikament)
{
    // Trims the name, compares it under NOCASEDE and takes the lowest ID among the matches.
    const QString n = medikament.trimmed();
    if (n.isEmpty())
        return 0;
    return db.scalar(QStringLiteral("SELECT ID FROM Medizin WHERE Medikament = ? COLLATE NOCASEDE ORDER BY ID LIMIT 1"),
                     {n}).toLongLong();
}

StockChange takeMedicine(AppContext &ctx, qint64 medicineId, double amount, double credit, const QString &shownName)
{
    return takeMedicineWith(ctx, medicineId, amount, credit, shownName, nullptr);
}

StockChange takeMedicine(AppContext &ctx, qint64 medicineId, double amount, double credit, const QString &shownName,
                         Findings &hints)
{
    return takeMedicineWith(ctx, medicineId, amount, credit, shownName, &hints);
}

static StockChange takeMedicineWith(AppContext &ctx, qint64 medicineId, double amount, double credit,
                                    const QString &shownName, Findings *hints)
{
    const MedicineRow row = readMedicine(*ctx.db, medicineId);
    if (!row.found)
        return {};
    // The new stock is the old stock minus amount plus credit, floored at 0. With stock 10 and a
    // treatment changed from 2 to 3, the stock becomes 10 - 3 + 2 = 9; taking 12 of 10 gives 0.
    StockChange change = writeMedicine(ctx, medicineId, row, std::max(0.0, row.vorrat - amount + credit));
    // The hint needs a written change, medizinKeinHinweis at 0 and a new stock strictly below the
    // minimum. Both sides are compared at single precision, so a stock equal to its minimum raises
    // no hint.
    if (change.changed && ctx.settings->medizinKeinHinweis() == 0
        && change.after < asSingle(row.mindestvorrat)) {
        hint(ctx, QStringLiteral("Hinweis:") + zweiZeilen(ctx) + QStringLiteral("Der Mindestvorrat der Medizin ")
                            + (shownName.isEmpty() ? row.name : shownName) + QStringLiteral(" ist unterschritten!") + zweiZeilen(ctx)
                            + QStringLiteral("Der Mindestbestand liegt bei ") + zahl2(row.mindestvorrat)
                            + QStringLiteral(" und der aktuelle Vorrat liegt bei ") + zahl2(change.after)
                            + QStringLiteral(" Einheiten."),
             hints);
        change.hintShown = true;
    }
    return change;
}

StockChange giveBackMedicine(AppContext &ctx, qint64 medicineId, double amount)
{
    const MedicineRow row = readMedicine(*ctx.db, medicineId);
    if (!row.found)
        return {};
    // Adds the amount back without a limit and raises no hint.
    return writeMedicine(ctx, medicineId, row, row.vorrat + amount);
}

StockChange changeMedicineStock(AppContext &ctx, qint64 medicineId, double delta)
{
    const MedicineRow row = readMedicine(*ctx.db, medicineId);
    if (!row.found)
        return {};
    // Clamped at 0 like a treatment, but never raises a hint.
    return writeMedicine(ctx, medicineId, row, std::max(0.0, row.vorrat + delta));
}

qint64 offerNewMedicine(AppContext &ctx, const NewMedicine &medicine)
{
    // Texts are trimmed and cut to the register's widths (20, 5 and 30), and the amount is rounded
    // to single precision. The cost and the withdrawal periods are stored as given.
    const QString name = cut(medicine.medikament, 20);
    if (!ctx.ui->yes(QStringLiteral("In den Medizindaten ist das Medikament ") + name
                     + QStringLiteral(" noch nicht eingetragen. Soll diesers Medikament in den Medizindaten aufgenommen werden?")))
        return 0;
    const qint64 id = ctx.db->insert(QStringLiteral("Medizin"),
                                     {{QStringLiteral("Medikament"), name},
                                      {QStringLiteral("Behandl_Menge"), asSingle(medicine.behandlMenge)},
                                      {QStringLiteral("Behandl_Einheit"), cut(medicine.behandlEinheit, 5)},
                                      {QStringLiteral("Behandl_Kosten"), medicine.behandlKosten},
                                      {QStringLiteral("Bei_Diagnose"), cut(medicine.beiDiagnose, 30)},
                                      {QStringLiteral("WartezeitMilch"), medicine.wartezeitMilch},
                                      {QStringLiteral("WartezeitFleisch"), medicine.wartezeitFleisch},
                                      {QStringLiteral("Vorrat"), 0.0},
                                      {QStringLiteral("Mindestvorrat"), 0.0}});
    ctx.ui->message(QStringLiteral("Das Medikament wurde in die Medizindaten aufgenommen."), Ui::Icon::Information);
    return id;
}

// ---------------------------------------------------------------- ear tags

qint64 findEarTag(db::Database &db, const QString &lebensnummer, qint64 ausserId)
{
    // The same key matching as for the tank, on the Lebensnummern table.
    return ersteIdZurLebensnummer(db, QStringLiteral("Lebensnummern"), lebensnummer, ausserId);
}

bool removeEarTag(db::Database &db, const QString &lebensnummer)
{
    // Only the single row chosen by findEarTag is removed; a number without a key finds no row and
    // returns false.
    const qint64 id = findEarTag(db, lebensnummer);
    return id > 0 && db.remove(QStringLiteral("Lebensnummern"), id) > 0;
}

} // namespace kerfa::mastertables
