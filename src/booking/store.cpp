/*
 * Checks, stores and deletes bookings made from the event window's entry. bewegungsbefunde
 * corrects the flag letters and gathers findings. bewegungspeichern then chooses the target
 * animals from the herd grid and turns the entry texts into stored values. It hands one Buchung
 * per animal, with the kind hooks, to buchungenSchreiben. The entry is written back along the way:
 * corrected letters, cleaned texts and grown choice lists show what was stored. bewegungloeschen
 * removes one stored row in a transaction, calling the hook's beforeDelete before the remove and
 * afterDeleteCommit only after the commit.
 */
#include "store.h"
#include "dienst.h"

#include "core/kxsubs.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QHash>

#include <deque>
#include <vector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerfa::booking {

namespace {

// The text is built once, on first use, and shared by every later call.
const QString &maleFinding()
{
    static const QString s = QStringLiteral(
        "Sie haben ein männliches Tier ausgewählt. Zyklusdaten (Rindern, Besamungen, Trächtigkeitsfeststellungen, "
        "Trockenstellungen, Kalbungen und MLP-Daten) können nur bei weiblichen Tieren eingetragen werden.");
    return s;
}

// Upper-cases a one-letter flag and replaces anything but the two allowed letters.
void correctFlag(EntryState &entry, int kind, const QString &field, const QString &a, const QString &b,
                 const QString &fallback)
{
    // Upper-casing comes first, so "j" becomes "J". An empty value or any other letter becomes the
    // fallback.
    QString v = entry.value(kind, field).toUpper();
    if (v != a && v != b)
        v = fallback;
    entry.setValue(kind, field, v);
}

float number(const EntryState &entry, int kind, const QString &field)
{
    return zahlwert(entry.value(kind, field));
}

// Whole-number columns and the range their type holds (SHORT 16 bits, INTEGER and LONG 32 bits).
constexpr qint64 Min32 = std::numeric_limits<qint32>::min();
// Max32 and Min32 bound the 32-bit columns; the 16-bit columns use their own literal bounds.
constexpr qint64 Max32 = std::numeric_limits<qint32>::max();
struct Range
{
    qint64 low;
    qint64 high;
};

// Only the columns listed here are rounded to whole numbers when stored and range-checked against
// their type. Any other Number column is stored as a double.
const QHash<QString, Range> &wholeRanges()
{
    static const QHash<QString, Range> r{
        {QStringLiteral("BesamNr"), {-32768, 32767}},       {QStringLiteral("Laktation"), {-32768, 32767}},
        {QStringLiteral("WartezeitMilch"), {-32768, 32767}}, {QStringLiteral("WartezeitFleisch"), {-32768, 32767}},
        {QStringLiteral("Zellzahl"), {Min32, Max32}},        {QStringLiteral("Harnstoff"), {Min32, Max32}},
        {QStringLiteral("Melktage"), {Min32, Max32}},        {QStringLiteral("Bakterienzahl"), {Min32, Max32}},
    };
    return r;
}

// The match is exact and case-sensitive: only "Kosten" and "Wert" are treated as currency.
bool isCurrency(const QString &field)
{
    return field == u"Kosten" || field == u"Wert";
}

QString captionWithoutColon(const FieldSpec &f)
{
    QString c = f.caption;
    if (c.endsWith(u':'))
        c.chop(1);
    return c;
}

// Whole-number columns are rounded to the nearest integer (2.5 gives 3). Currency is rounded to
// four decimals (1.23456 gives 1.2346). Any other column keeps the float value, widened to double.
QVariant storedNumber(const FieldSpec &f, const QString &text)
{
    const float v = zahlwert(text);
    if (wholeRanges().contains(f.field))
        return QVariant(qint64(std::llround(double(v))));
    if (isCurrency(f.field))
        return QVariant(std::round(double(v) * 10000.0) / 10000.0);
    return QVariant(double(v));
}

int codeOf(const QString &text)
{
    // Only an ASCII digit as the first character gives a code: "3 …" gives 3, while an empty text
    // or a leading letter gives 0. The check above 127 keeps out digits from other scripts, which
    // isDigit also accepts.
    if (text.isEmpty() || !text.at(0).isDigit() || text.at(0).unicode() > 127)
        return 0;
    return text.at(0).unicode() - '0';
}

QString cleaned(const QString &text, int width)
{
    return feldtext(text).trimmed().left(width);
}

// The sex of a herd-grid row: the grid's cell, or, when the grid's field list lacks the column
// (a list kept from an older settings file), the animal's row in Tierdaten. Without it a bull
// would pass the female-only checks.
QString sexOfRow(db::Database &db, const HerdGrid &grid, int row)
{
    // An invalid cell means the grid lacks the column. A row below 1 has no animal, so its cell
    // text, which may be empty, is returned.
    const QVariant cell = grid.cell(row, QStringLiteral("Geschlecht"));
    if (cell.isValid() || row < 1)
        return cell.toString();
    bool ok = false;
    const qint64 id = grid.cell(row, QStringLiteral("ID")).toLongLong(&ok);
    // Without a valid ID the sex is empty. Empty is not "M", so the female-only checks do not
    // refuse the row.
    if (!ok || id <= 0)
        return {};
    return db.scalar(QStringLiteral("select Geschlecht from Tierdaten where ID = ?"), {id}).toString();
}

QString countText(qsizetype n)
{
    return u' ' + QString::number(n);
}

// The heading, then a blank line, then one finding per line, shown without an icon.
void showFindings(Ui &ui, const QStringList &findings, const QString &z)
{
    QString text = findingsHeading() + z + z;
    for (const QString &f : findings)
        text += f + z;
    ui.message(text, Ui::Icon::None);
}

} // namespace

QString findingsHeading()
{
    return QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...");
}

void auswahllisteergaenzen(EntryState &entry, int komIndex, const QString &text)
{
    // An index outside the ListCount lists is ignored. The duplicate test is case-sensitive, so
    // "Kuh" and "kuh" both join the list.
    if (komIndex < 0 || komIndex >= ListCount)
        return;
    QStringList &items = entry.komItems[size_t(komIndex)];
    if (!items.contains(text, Qt::CaseSensitive))
        items << text;
}

void kennbuchstabenkorrigieren(int kind, EntryState &entry)
{
    const QString J = QStringLiteral("J"), N = QStringLiteral("N");
    // Kinds 1, 2, 4, 6 and 8 have flags; every other kind keeps its texts. For kind 4, Geschlecht
    // is only upper-cased here, and bewegungsbefunde refuses anything but W or M.
    switch (kind) {
    case 1:
        correctFlag(entry, kind, QStringLiteral("NK"), QStringLiteral("K"), N, QStringLiteral("K"));
        correctFlag(entry, kind, QStringLiteral("Embryo"), N, J, N);
        break;
    case 2:
        correctFlag(entry, kind, QStringLiteral("Erfolgreich"), N, J, J);
        break;
    case 4:
        entry.setValue(kind, QStringLiteral("Geschlecht"), entry.value(kind, QStringLiteral("Geschlecht")).toUpper());
        correctFlag(entry, kind, QStringLiteral("Embryo"), N, J, N);
        break;
    case 6:
        correctFlag(entry, kind, QStringLiteral("Arzt"), N, J, N);
        break;
    case 8:
        correctFlag(entry, kind, QStringLiteral("Sommer"), N, J, J);
        break;
    default:
        break;
    }
}

Findings bewegungsbefunde(int kind, EntryState &entry, const QString &currentSex)
{
    Findings findings;
    // A bad date adds a finding but does not stop the checks, so all the other findings are still
    // gathered.
    if (!datumlesen(entry.tdat).isValid())
        findings.add(QStringLiteral("...das Datum nicht korrekt ist."), 0, QStringLiteral("Datum"));
    // For kinds 0 to 5, a male current animal returns with only the date and male findings, before
    // the letters are corrected.
    if (kind >= 0 && kind <= 5 && currentSex.trimmed() == u"M") {
        findings.add(maleFinding(), 0, QStringLiteral("Geschlecht"));
        return findings;
    }
    // The letters are corrected before anything else is decided, so that every path (one
    // animal, a collective booking, a refused store) sees and shows the corrected letters.
    kennbuchstabenkorrigieren(kind, entry);
    switch (kind) {
    case 1:
        if (number(entry, kind, QStringLiteral("BesamNr")) < 1)
            findings.add(QStringLiteral("...die Besamungsnummer 1 oder höher sein muß."), 0, QStringLiteral("BesamNr"));
        break;
    case 4: {
        const QString sex = entry.value(kind, QStringLiteral("Geschlecht"));
        if (sex != u"W" && sex != u"M")
            findings.add(QStringLiteral("...das Geschlecht (M)ännlich oder (W)eiblich ausgewählt werden muß."), 0,
                         QStringLiteral("Geschlecht"));
        if (number(entry, kind, QStringLiteral("Laktation")) < 1)
            findings.add(QStringLiteral("...die Laktation 1 oder höher sein muß."), 0, QStringLiteral("Laktation"));
        const QString rasse = entry.value(kind, QStringLiteral("RasseHit"));
        if (!feldtext(rasse).trimmed().isEmpty() && nurziffern(rasse.right(2)) != 1)
            findings.add(QStringLiteral("...die Rasse lt. Hit rechts zweistellig mit der Rassennummer enden muß."), 0,
                         QStringLiteral("RasseHit"));
        break;
    }
    case 5:
        if (number(entry, kind, QStringLiteral("Melktage")) <= 0)
            findings.add(QStringLiteral("...die Melktage höher als 0 sein müssen."), 0, QStringLiteral("Melktage"));
        break;
    case 7:
        if (feldtext(entry.value(kind, QStringLiteral("Art"))).trimmed().isEmpty())
            findings.add(QStringLiteral("...die Terminart angegeben werden muß."), 0, QStringLiteral("Art"));
        break;
    case 8:
        if (feldtext(entry.value(kind, QStringLiteral("Futterart"))).trimmed().isEmpty())
            findings.add(QStringLiteral("...das Futtermittel eingegeben werden muß."), 0, QStringLiteral("Futterart"));
        if (number(entry, kind, QStringLiteral("Menge")) <= 0)
            findings.add(QStringLiteral("...die Futtermenge eingegeben werden muß."), 0, QStringLiteral("Menge"));
        break;
    default:
        break;
    }
    // Whole numbers beyond what their column holds would make the database refuse the row.
    // The same for amounts beyond what a CURRENCY or SINGLE column holds.
    for (const FieldSpec &f : kindSpec(kind).fields) {
        if (f.storeAs != StoreAs::Number)
            continue;
        const double v = std::round(double(zahlwert(entry.text(f))));
        const auto r = wholeRanges().constFind(f.field);
        bool outside = !std::isfinite(v);
        if (r != wholeRanges().cend())
            outside = outside || v < double(r->low) || v > double(r->high);
        else if (isCurrency(f.field))
            outside = outside || std::abs(v) > 922337203685477.0;
        if (outside)
            findings.add(QStringLiteral("...der Wert bei \"%1\" außerhalb des erlaubten Bereichs liegt.")
                             .arg(captionWithoutColon(f)),
                         0, f.field);
    }
    return findings;
}

QStringList bewegungpruefen(int kind, EntryState &entry, const QString &currentSex)
{
    return bewegungsbefunde(kind, entry, currentSex).texts();
}

StoreResult bewegungspeichern(AppContext &app, EntryState &entry, const StoreRequest &request,
                              const BookingHooks &hooks)
{
    StoreResult result;
    Ui &ui = *app.ui;
    HerdGrid &grid = *app.herdGrid;
    const QString &z = app.Zeilenumbruch;
    const KindSpec &art = kindSpec(request.kind);
    // Index 1 marks a change of a stored booking; any other index books anew.
    const bool change = request.index == 1;

    if (!validKind(request.kind) || request.kind > 8)
        return result;

    // 1. A change needs the booking that was taken into the fields.
    if (change && request.changeId <= 0) {
        ui.message(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        return result;
    }

    const int current = grid.currentRow();
    bool idOk = false;
    const qint64 currentId = current > 0 ? grid.cell(current, QStringLiteral("ID")).toLongLong(&idOk) : 0;
    // A change writes to its stored row (animalId 0 below), so it does not need a current animal.
    if (!change && (current < 1 || !idOk || currentId <= 0)) {
        ui.message(QStringLiteral("Es ist kein aktuelles Tier ausgewählt. Bitte wählen Sie in der Tierliste zuerst "
                                  "das Tier aus, bei dem die Buchung eingetragen werden soll."));
        return result;
    }

    // 2. Checks.
    QString currentSex;
    if (!leseaktion(ui, [&] { currentSex = current > 0 ? sexOfRow(*app.db, grid, current) : QString(); },
                    QStringLiteral("Die Tierdaten")))
        return result;
    // Any finding stops the store before anything is written, and the findings stay in the result
    // for the caller.
    result.befunde = bewegungsbefunde(request.kind, entry, currentSex);
    if (!result.befunde.isEmpty()) {
        showFindings(ui, result.befunde.texts(), z);
        return result;
    }

    // 3. The animals to book.
    // The current animal is booked whether or not it is marked; a change has its one row.
    QList<int> targets;
    // A new booking reaches this point only with a current row above 0, so targets starts with
    // that row. A change never gets more targets.
    if (current > 0 || change)
        targets << current;
    // Sorting and removing duplicates make n count each marked row once. Only more than one mark
    // can widen the booking, so a single mark on another animal still books only the current
    // animal.
    QList<int> marked = grid.markedRows();
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    const qsizetype n = marked.size();
    const QString currentLebensnr = current > 0 ? grid.cell(current, QStringLiteral("Lebensnr")).toString() : QString();
    if (n > 1) {
        if (change) {
            ui.message(QStringLiteral("Es sind ") + countText(n)
                       + QStringLiteral("Tiere ausgewählt. Beachten Sie, daß Sammelbuchungen nur bei neuen "
                                        "Dateneingabem möglich sind.")
                       + z + z + QStringLiteral("Die Buchung wird deshalb nur beim aktuellen Tier ") + currentLebensnr
                       + QStringLiteral(" vorgenommen."));
        } else if (!art.collective()) {
            ui.message(QStringLiteral("Es sind ") + countText(n)
                       + QStringLiteral("Tiere ausgewählt. Beachten Sie, daß Sammelbuchungen bei Kalbungen und "
                                        "MLP-Daten nicht möglich sind.")
                       + z + z + QStringLiteral("Die Buchung wird deshalb nur beim aktuellen Tier ") + currentLebensnr
                       + QStringLiteral(" vorgenommen."));
        } else if (ui.ask(QStringLiteral("Es sind mehere Tiere ausgewählt. Soll die Buchung bei allen") + countText(n)
                          + QStringLiteral(" Tieren vorgenommen werden?"))
                   == Ui::Answer::Yes) {
            // On yes, the target list is replaced by the marked rows.
            targets = marked;
        }
    }

    // Every target of a collective booking of a female-only kind must be female.
    if (art.femaleOnly() && targets.size() > 1) {
        QStringList males;
        // Each target's sex is read separately, so the refusal can name every male animal at once.
        if (!leseaktion(
                ui,
                [&] {
                    for (int r : std::as_const(targets))
                        if (sexOfRow(*app.db, grid, r).trimmed() == u"M")
                            males << grid.cell(r, QStringLiteral("Lebensnr")).toString().trimmed();
                },
                QStringLiteral("Die Tierdaten")))
            return result;
        if (!males.isEmpty()) {
            result.befunde.add(QStringLiteral("...die ausgewählten Tiere %1 männlich sind. Zyklusdaten (Rindern, "
                                              "Besamungen, Trächtigkeitsfeststellungen, Trockenstellungen, Kalbungen "
                                              "und MLP-Daten) können nur bei weiblichen Tieren eingetragen werden.")
                                   .arg(males.join(QStringLiteral(", "))), 0, QStringLiteral("Geschlecht"));
            showFindings(ui, result.befunde.texts(), z);
            return result;
        }
    }

    // The entry as it is stored: texts cleaned and written back, so the fields show what is stored.
    db::Fields values;
    // The values are built once and shared by every target's Buchung.
    for (const FieldSpec &f : art.fields) {
        QString &text = entry.text(f);
        switch (f.storeAs) {
        case StoreAs::Clean:
            // An ear tag or a name pasted from a web page is stored as it looks.
            text = cleaned(f.wieEsAussieht(text), f.width);
            values.emplace_back(f.field, text);
            break;
        // A flag is cut to the field's width but is not written back to the entry.
        case StoreAs::Flag:
            values.emplace_back(f.field, text.left(f.width));
            break;
        // Number and Code fields keep their typed text in the entry; only the stored value is
        // converted.
        case StoreAs::Number:
            values.emplace_back(f.field, storedNumber(f, text));
            break;
        case StoreAs::Code:
            values.emplace_back(f.field, codeOf(text));
            break;
        }
    }

    QList<Buchung> buchungen;
    for (int r : std::as_const(targets)) {
        Buchung b;
        b.kind = request.kind;
        // A change carries changeId instead of an animal ID; a new booking carries no changeId.
        b.animalId = change ? 0 : grid.cell(r, QStringLiteral("ID")).toLongLong();
        b.lebensnr = grid.cell(r, QStringLiteral("Lebensnr")).toString().trimmed();
        b.datum = datumlesen(entry.tdat);
        b.felder = values;
        b.changeId = change ? request.changeId : 0;
        buchungen << b;
    }
    // The entry is passed on so that hooks which read the entry's texts, such as the calving
    // notice, can read them.
    const StoreResult written = buchungenSchreiben(app, buchungen, hooks, &entry);
    result.outcome = written.outcome;
    result.animalIds = written.animalIds;
    result.rowIds = written.rowIds;
    result.failure = written.failure;
    result.grund = written.grund;
    // The findings from writing are appended after the findings from the checks.
    result.befunde.append(written.befunde);
    if (result.outcome == StoreResult::Outcome::Failed)
        ui.message(result.failure, Ui::Icon::Critical);

    // The choice lists grow only when at least one booking was stored, in growOrder, and only for
    // Kom fields.
    if (result.storedAny())
        for (const QString &field : art.growOrder)
            if (const FieldSpec *f = art.byField(field); f && f->control == Control::Kom)
                auswahllisteergaenzen(entry, f->index, entry.text(*f));

    // Any outcome other than Failed is reported as Stored.
    if (result.outcome != StoreResult::Outcome::Failed) {
        result.outcome = StoreResult::Outcome::Stored;
        // The confirmation beep needs settings and a quittungston of 1.
        if (app.settings && app.settings->quittungston() == 1)
            ui.beep();
    }
    return result;
}

} // namespace kerfa::booking

namespace kerfa::booking {

// Returns true only after the deletion has committed. Every refusal or error returns false.
bool bewegungloeschen(AppContext &app, const EntryState &entry, int kind, qint64 rowId, const BookingHooks &hooks)
{
    Ui &ui = *app.ui;
    if (!validKind(kind) || kind > 8)
        return false;
    if (rowId <= 0) {
        ui.message(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste kann der "
                                  "ausgewählte Datensatz ebenfalls gelöscht werden!"));
        return false;
    }
    // Only a confirmation result of 1 goes on.
    if (loeschenbestaetigen(app) != 1)
        return false;
    const KindSpec &art = kindSpec(kind);
    db::Database &db = *app.db;
    KindHook *hook = hooks.forKind(kind);
    DeleteStep step{app, db, art, entry, rowId, {}};
    if (!schreibaktion(
            ui,
            [&] {
                db::Transaction tx(db);
                // The stored row is read in the same transaction. A missing row throws, so nothing
                // is removed and false is returned.
                step.storedRow = gespeicherteZeile(db, art.table, rowId);
                if (step.storedRow.isEmpty())
                    throw db::DbError(QStringLiteral("Die Buchung ist nicht mehr gespeichert."));
                // The hook runs before the remove, so it still sees the stored row, and its writes
                // commit or roll back together with the deletion.
                if (hook)
                    hook->beforeDelete(step);
                db.remove(art.table, rowId);
                tx.commit();
            },
            QStringLiteral("Das Löschen der Buchung")))
        return false;
    // afterDeleteCommit runs only once the transaction has committed.
    if (hook)
        hook->afterDeleteCommit(step);
    if (app.settings && app.settings->quittungston() == 1)
        ui.beep();
    return true;
}

} // namespace kerfa::booking
