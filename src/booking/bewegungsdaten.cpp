/*
 * Holds the state of the event window for the herd grid's current animal: the event kind (kind 9
 * is the notes page, with no fields and no list), the entry fields, and the listed bookings. open
 * reads the kind, and activate or switchKind build the fields, run any pending recomputation and
 * list the bookings. takeRow copies a listed booking into the fields, and pickItem fills related
 * fields from the master tables. store and entfernen write through bewegungspeichern and
 * bewegungloeschen and mark the animals as changed. m_datenGeaendert and m_changedAnimals hold
 * those marks until tierzyklusdatenberechnen recomputes the cycle data on a kind switch, a move to
 * another animal, or close.
 */
#include "bewegungsdaten.h"
#include "futterzeile.h"

#include "core/kxsubs.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/db/notices.h"
#include "core/herdgrid.h"
#include "core/settings.h"
#include "core/ui.h"
#include "mastertables/stock.h"
#include "register/zyklusdaten.h"

#include <algorithm>

namespace kerfa::booking {

namespace {

QString cellText(const QVariant &v)
{
    return feldtext(v);
}

// A cell as the list shows it: SINGLE columns with the precision they hold (3,85, not
// 3,84999990463257).
QString cellText(const db::Recordset &rs, int row, int column)
{
    // A SINGLE read back as a Double is narrowed to float before formatting; every other type goes
    // to feldtext unchanged.
    const QVariant v = rs.valueAt(row, column);
    if (rs.fieldType(column) == db::JetType::Single && v.typeId() == QMetaType::Double)
        return feldtext(QVariant(float(v.toDouble())));
    return feldtext(v);
}

} // namespace

// Without a database no notice batch is made, and m_eineMeldung stays null.
Bewegungsdaten::Bewegungsdaten(AppContext &app, BookingHooks hooks, Recompute recompute)
    : m_app(app), m_eineMeldung(app.db ? std::make_unique<db::NoticeBatch>(*app.db) : nullptr),
      m_hooks(std::move(hooks)), m_recompute(std::move(recompute))
{
}

void Bewegungsdaten::open()
{
    bool ok = false;
    // For example, " 4 " gives kind 4; text that is not a number, or a number validKind rejects,
    // falls back to kind 0.
    const int k = m_app.Eingabemodus.trimmed().toInt(&ok);
    m_kind = ok && validKind(k) ? k : 0;
}

void Bewegungsdaten::activate()
{
    // A set return mark skips one rebuild, so the fields keep what was typed; the mark is cleared
    // on both paths.
    if (m_returnMark) {
        m_returnMark = false;
        return;
    }
    switchKind(m_kind);
    m_returnMark = false;
}

void Bewegungsdaten::switchKind(int kind)
{
    // The pass must run before bewegungenlisten, because the listing overwrites m_shownId, the
    // note boxes and m_notizGeaendert, which the pass reads for the animal shown so far.
    m_kind = validKind(kind) ? kind : 0;
    bewegungsarteinrichten();
    tierzyklusdatenberechnen();
    bewegungenlisten();
}

QString Bewegungsdaten::defaultFor(const FieldSpec &f) const
{
    const Settings *s = m_app.settings;
    switch (f.defaultKind) {
    case Default::Empty:
        return {};
    case Default::Literal:
        return f.defaultText;
    case Default::Faktor:
        // With no settings the factor defaults to zahl2(0.0).
        return zahl2(s ? s->faktor(f.slot) : 0.0);
    case Default::Melktage:
        return s ? QString::number(s->wert(f.slot)) : QString();
    case Default::Laktation: {
        const HerdGrid *g = m_app.herdGrid;
        const QString anz = g ? cellText(g->current(QStringLiteral("AnzLakt"))) : QString();
        // The herd grid's lactation count plus one: AnzLakt 3 gives 4.
        return QString::number(qint64(zahlwert(anz)) + 1);
    }
    case Default::TextItem: {
        const QString wanted = s ? s->text(f.slot) : QString();
        // The setting's text is used only when it is one of the box's items, so the list must be
        // filled first; bewegungsarteinrichten fills Fixed and Pick lists before it asks for the
        // default.
        const QStringList &items = m_entry.komItems[size_t(f.index)];
        for (const QString &item : items)
            if (item == wanted)
                return item;
        return {};
    }
    case Default::SecondItem:
        // An empty string when the list has fewer than two items.
        return f.fixedItems.value(1);
    }
    return {};
}

void Bewegungsdaten::bewegungsarteinrichten()
{
    // Every box is hidden first, so only the fields of the new kind show.
    m_entry.beziVisible.fill(false);
    m_entry.tVisible.fill(false);
    m_entry.komVisible.fill(false);
    m_entry.komPickOnly.fill(false);
    m_entry.tdat = m_app.Arbeitsdatum;
    // The notes page keeps only the reset visibility and the working date; captions and the
    // heading are left as they were.
    if (m_kind == 9)
        return;
    const KindSpec &art = kindSpec(m_kind);
    m_entry.bezueber = art.heading;
    for (const FieldSpec &f : art.fields) {
        m_entry.bezi[size_t(f.row)] = f.caption;
        m_entry.beziVisible[size_t(f.row)] = true;
        const auto i = size_t(f.index);
        // Text boxes take a length, an input mode and a default; continue skips the list handling
        // below.
        if (f.control == Control::T) {
            m_entry.maxLength[i] = f.maxLength;
            m_entry.tVisible[i] = true;
            m_entry.eingabeart[i] = int(f.input);
            m_entry.t[i] = defaultFor(f);
            continue;
        }
        // Fixed lists come from the spec and Pick lists from the database; any other list kind
        // keeps its items.
        if (f.list == ListKind::Fixed) {
            m_entry.komItems[i] = f.fixedItems;
            m_entry.komVisible[i] = true;
        } else if (f.list == ListKind::Pick) {
            auswahllistefuellen(f.index, f.sourceTable, f.sourceField);
        }
        m_entry.komPickOnly[i] = f.input == Input::PickOnly;
        m_entry.kom[i] = defaultFor(f);
    }
    // For kind 5 the days since the last MLP date overwrite the Melktage default.
    if (m_kind == 5)
        applyMelktage();
    m_focusRequest = true;
}

void Bewegungsdaten::auswahllistefuellen(int komIndex, const QString &table, const QString &field)
{
    // Items and the box text are cleared first, so a failed read leaves an empty list, which is
    // still made visible below.
    QStringList &items = m_entry.komItems[size_t(komIndex)];
    items.clear();
    m_entry.kom[size_t(komIndex)].clear();
    const QString f = db::quoteIdentifier(field);
    leseaktion(
        *m_app.ui,
        [&] {
            const db::Recordset rs = m_app.db->query(
                // Each text once whatever its case, in German order, as the lists of a Jet database were.
                QStringLiteral("select distinct %1 collate NOCASEDE as %1 from %2 order by %1 collate DE")
                    .arg(f, db::quoteIdentifier(table)));
            for (int r = 0; r < rs.recordCount(); ++r) {
                const QVariant v = rs.valueAt(r, 0);
                // NULL values give no item.
                if (!v.isNull())
                    items << v.toString();
            }
        },
        QStringLiteral("Die Einträge der Auswahlliste"));
    m_entry.komVisible[size_t(komIndex)] = true;
}

void Bewegungsdaten::bewegungenlisten()
{
    HerdGrid *grid = m_app.herdGrid;
    const int current = grid ? grid->currentRow() : 0;
    bool ok = false;
    // With no grid, no current row or an unreadable ID, the shown animal is 0.
    m_shownId = current > 0 ? grid->cell(current, QStringLiteral("ID")).toLongLong(&ok) : 0;
    if (!ok)
        m_shownId = 0;

    db::Database &db = *m_app.db;
    QVariantMap animal;
    leseaktion(
        *m_app.ui,
        [&] {
            const db::Recordset rs = db.query(
                QStringLiteral("select Lebensnr, TierName, StallPlatz, NotizText from Tierdaten where ID = ?"), {m_shownId});
            if (!rs.isEmpty()) {
                m_beztier[0] = feldtext(rs.valueAt(0, 0)).trimmed();
                m_beztier[1] = feldtext(rs.valueAt(0, 1)).trimmed();
                m_beztier[2] = feldtext(rs.valueAt(0, 2)).trimmed();
                animal.insert(QStringLiteral("NotizText"), rs.valueAt(0, 3));
            }
        },
        QStringLiteral("Die Tierdaten"));
    // The note's date box always starts with the working date; the stored date is not shown.
    m_tx[0] = m_app.Arbeitsdatum;
    // The boxes now show the stored note, so the edit mark from another animal is dropped.
    m_tx[1] = feldtext(animal.value(QStringLiteral("NotizText")));
    m_notizGeaendert = false;
    // The notes page has no booking list.
    if (m_kind == 9)
        return;

    const KindSpec &art = kindSpec(m_kind);
    m_columns.clear();
    for (const ListColumn &c : art.columns)
        m_columns << c.name;
    m_rows.clear();
    leseaktion(
        *m_app.ui,
        [&] {
            const db::Recordset rs = db.query(art.listSelect() + QStringLiteral(" where Kennung = ?"), {m_shownId});
            // The ID column is found by name, so its place in listSelect does not matter.
            const int idCol = rs.fieldIndex(QStringLiteral("ID"));
            for (int r = 0; r < rs.recordCount(); ++r) {
                ListRow row;
                for (int c = 0; c < rs.fieldCount(); ++c)
                    row.cells << cellText(rs, r, c);
                row.id = rs.valueAt(r, idCol).toLongLong();
                m_rows.push_back(std::move(row));
            }
            // A nonzero setting sorts newest first; ties on the date fall back to the row ID in
            // the same direction.
            const bool descending = m_app.settings && m_app.settings->buchungenAbsteigend() != 0;
            std::stable_sort(m_rows.begin(), m_rows.end(), [descending](const ListRow &a, const ListRow &b) {
                // For example, ascending, 15.02. comes before 01.03.; on the same date, ID 7 comes
                // before ID 9.
                const QDate da = datumlesen(a.cells.value(0)), dbb = datumlesen(b.cells.value(0));
                if (da != dbb)
                    return descending ? dbb < da : da < dbb;
                return descending ? b.id < a.id : a.id < b.id;
            });
        },
        QStringLiteral("Die Buchungen"));
    // The booking taken into the fields stays selected when it is still listed (after a store);
    // any other list content (another animal) forgets it.
    m_currentListRow = 0;
    // m_currentListRow is 1-based: the taken booking at vector index 2 becomes row 3.
    if (m_takenId > 0) {
        const auto it = std::find_if(m_rows.begin(), m_rows.end(), [this](const ListRow &r) { return r.id == m_takenId; });
        if (it == m_rows.end())
            m_takenId = 0;
        else
            m_currentListRow = int(it - m_rows.begin()) + 1;
    }

    if (m_kind == 8)
        futtersummen();

    m_nextDateTip.clear();
    // The tip comes only for kinds 0 to 4 and only when the grid has a current animal; it is the
    // grid's cell named by the kind's nextDateField.
    if (m_kind <= 4 && current > 0)
        m_nextDateTip = cellText(grid->cell(current, art.nextDateField)).trimmed();

    // For calvings the next lactation is the highest listed plus one (listed 1 and 2 give 3), or 1
    // when none are listed.
    if (m_kind == 4) {
        int highest = 0;
        for (int r = 1; r <= int(m_rows.size()); ++r)
            highest = std::max(highest, int(zahlwert(listCell(r, QStringLiteral("Laktation")))));
        m_entry.setValue(4, QStringLiteral("Laktation"), QString::number(m_rows.empty() ? 1 : highest + 1));
        leseaktion(
            *m_app.ui,
            [&] {
                // The newest insemination's bull becomes the proposed sire.
                const db::Recordset rs = db.query(
                    QStringLiteral("select LNrBulle, NameBulle from Besamung where Kennung = ? order by Datum DESC"),
                    {m_shownId});
                if (!rs.isEmpty()) {
                    m_entry.setValue(4, QStringLiteral("LNrVater"), feldtext(rs.valueAt(0, 0)));
                    m_entry.setValue(4, QStringLiteral("NameVater"), feldtext(rs.valueAt(0, 1)));
                }
            },
            QStringLiteral("Die Besamungen"));
    }
    if (m_kind == 5)
        applyMelktage();
    m_focusRequest = true;
}

QString Bewegungsdaten::listCell(int row, const QString &column) const
{
    // Rows are 1-based and column names are matched without regard to case; an unknown column or
    // row gives an empty string.
    if (row < 1 || row > int(m_rows.size()))
        return {};
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].compare(column, Qt::CaseInsensitive) == 0)
            return m_rows[size_t(row - 1)].cells.value(c);
    return {};
}

void Bewegungsdaten::futtersummen()
{
    // Order of each season's six sums: Kosten, Menge, Trocken, Rohfaser, Rohprotein, MegaJoule.
    static const QStringList fields{QStringLiteral("Kosten"),   QStringLiteral("Menge"),
                                    QStringLiteral("Trocken"),  QStringLiteral("Rohfaser"),
                                    QStringLiteral("Rohprotein"), QStringLiteral("MegaJoule")};
    std::array<float, 6> summer{}, winter{};
    leseaktion(
        *m_app.ui,
        [&] {
            const db::Recordset rs = m_app.db->query(
                QStringLiteral("select Sommer, Kosten, Menge, Trocken, Rohfaser, Rohprotein, MegaJoule from Futterdaten "
                               "where Kennung = ?"),
                {m_shownId});
            for (int r = 0; r < rs.recordCount(); ++r) {
                // Only "J" counts as summer; any other value, NULL included, goes to winter.
                auto &sums = rs.valueAt(r, 0).toString() == u"J" ? summer : winter;
                // Column i+1 of the query is sum i, because column 0 is Sommer.
                for (int i = 0; i < 6; ++i)
                    sums[size_t(i)] += zahlwert(feldtext(rs.valueAt(r, i + 1)));
            }
        },
        QStringLiteral("Die Futterdaten"));
    // Each line is the season's name followed by its six sums, tab-separated; the padding from
    // zahl2rechtsbuendig is trimmed away.
    auto line = [](const QString &head, const std::array<float, 6> &sums) {
        QString s = head;
        for (float v : sums)
            s += u'\t' + zahl2rechtsbuendig(v, 10).trimmed();
        return s;
    };
    m_feedTotals = {line(QStringLiteral("Sommer"), summer), line(QStringLiteral("Winter"), winter)};
}

void Bewegungsdaten::setCode(const FieldSpec &f, const QString &cell)
{
    // A stored code's first digit picks the item: "2..." gives fixedItems[2]. Empty or non-digit
    // text picks item 0, and a digit past the list gives an empty string.
    const int code = cell.isEmpty() || !cell.at(0).isDigit() ? 0 : cell.at(0).digitValue();
    m_entry.text(f) = f.fixedItems.value(code);
}

void Bewegungsdaten::takeRow(int row)
{
    // The notes page and rows outside 1..count are ignored.
    if (row < 1 || row > int(m_rows.size()) || m_kind == 9)
        return;
    m_currentListRow = row;
    // The taken ID is what store(1) changes and entfernen deletes.
    m_takenId = m_rows[size_t(row - 1)].id;
    m_entry.tdat = listCell(row, QStringLiteral("Datum"));
    const KindSpec &art = kindSpec(m_kind);
    for (const FieldSpec &f : art.fields) {
        const QString cell = listCell(row, f.field);
        // Decimal fields are reformatted with two places, except kind 5's Melktage, which keeps
        // the listed text.
        if (f.storeAs == StoreAs::Code)
            setCode(f, cell);
        else if (f.input == Input::Decimal && !(m_kind == 5 && f.field == u"Melktage"))
            m_entry.text(f) = zahl2(zahlwert(cell));
        else
            m_entry.text(f) = cell;
    }
    // For kind 6 the amount before editing is kept; the window reads it through alteMenge.
    if (m_kind == 6)
        m_alteMenge = zahlwert(m_entry.value(6, QStringLiteral("Menge")));
}

void Bewegungsdaten::pickItem(int komIndex)
{
    const KindSpec &art = kindSpec(m_kind);
    // Only Kom boxes that the kind's spec names react to a pick.
    const FieldSpec *picked = art.byControl(Control::Kom, komIndex);
    if (!picked)
        return;
    const QString text = m_entry.text(*picked);
    if (text.isEmpty())
        return;
    // Returns the first row as a map from field name to value, empty when nothing matches or the
    // read fails.
    auto first = [this](const QString &sql, const QVariant &value) -> QVariantMap {
        QVariantMap m;
        leseaktion(
            *m_app.ui,
            [&] {
                const db::Recordset rs = m_app.db->query(sql, {value});
                if (!rs.isEmpty())
                    for (int c = 0; c < rs.fieldCount(); ++c)
                        m.insert(rs.fieldName(c), rs.valueAt(0, c));
            });
        return m;
    };
    auto amount = [](const QVariant &v) { return zahl2(zahlwert(feldtext(v))); };
    const QString &f = picked->field;
    // Picking a bull by number or name fills the other from the semen tank (kind 1 also the
    // straw's cost); names are compared without regard to case, as the tank keeps them, and as
    // they look, numbers by the tag's key as the straw's booking finds the bull (findBull): a
    // number typed "DE 09 111 00062" or pasted with a no-break space meets the tank's "DE0911100062".
    auto bulleUebernehmen = [&](int kind, const QString &lnrFeld, const QString &nameFeld) {
        const bool byNumber = f == lnrFeld;
        QVariantMap row;
        // A number goes through findBullByNumber and then the tank row with that ID; a name is
        // matched as it looks, without regard to case.
        if (byNumber) {
            qint64 id = 0;
            leseaktion(*m_app.ui, [&] { id = mastertables::findBullByNumber(*m_app.db, text); });
            if (id > 0)
                row = first(QStringLiteral("select * from Kesseldaten where ID = ?"), id);
        } else {
            row = first(QStringLiteral("select * from Kesseldaten where Name = ? collate NOCASEDE"),
                        picked->wieEsAussieht(text));
        }
        // When no tank row matches, the fields stay as they are.
        if (row.isEmpty())
            return;
        if (byNumber)
            m_entry.setValue(kind, nameFeld, feldtext(row.value(QStringLiteral("Name"))));
        else
            m_entry.setValue(kind, lnrFeld, feldtext(row.value(QStringLiteral("Lebensnummer"))));
        if (kind == 1)
            m_entry.setValue(1, QStringLiteral("Kosten"), amount(row.value(QStringLiteral("Kosten"))));
    };
    if (m_kind == 1 && (f == u"LNrBulle" || f == u"NameBulle")) {
        bulleUebernehmen(1, QStringLiteral("LNrBulle"), QStringLiteral("NameBulle"));
    } else if (m_kind == 4 && (f == u"LNrVater" || f == u"NameVater")) {
        bulleUebernehmen(4, QStringLiteral("LNrVater"), QStringLiteral("NameVater"));
    } else if (m_kind == 6 && f == u"Medikament") {
        const QVariantMap row = first(QStringLiteral("select * from Medizin where Medikament = ? collate NOCASEDE"), text);
        if (row.isEmpty())
            return;
        m_entry.setValue(6, QStringLiteral("Menge"), amount(row.value(QStringLiteral("Behandl_Menge"))));
        m_entry.setValue(6, QStringLiteral("Einheit"), feldtext(row.value(QStringLiteral("Behandl_Einheit"))));
        m_entry.setValue(6, QStringLiteral("Diagnose"), feldtext(row.value(QStringLiteral("Bei_Diagnose"))));
        m_entry.setValue(6, QStringLiteral("WartezeitMilch"), feldtext(row.value(QStringLiteral("WartezeitMilch"))));
        m_entry.setValue(6, QStringLiteral("WartezeitFleisch"),
                         feldtext(row.value(QStringLiteral("WartezeitFleisch"))));
        m_entry.setValue(6, QStringLiteral("Kosten"), amount(row.value(QStringLiteral("Behandl_Kosten"))));
    } else if (m_kind == 8 && f == u"Futterart") {
        const QVariantMap row = first(QStringLiteral("select * from FutterOptionen where Futterart = ? collate NOCASEDE"), text);
        if (row.isEmpty())
            return;
        // The feed line is computed at the quantity stored with the feed type; Kosten is set only
        // when the line carries costs.
        const Futterart futter = futterartAusZeile(row);
        const Futterzeile z = futterzeileBerechnen(futter, futter.menge);
        m_entry.setValue(8, QStringLiteral("Futterart"), z.futterart);
        m_entry.setValue(8, QStringLiteral("Menge"), zahl2(z.menge));
        m_entry.setValue(8, QStringLiteral("Trocken"), zahl2(z.trocken));
        m_entry.setValue(8, QStringLiteral("Rohfaser"), zahl2(z.rohfaser));
        m_entry.setValue(8, QStringLiteral("Rohprotein"), zahl2(z.rohprotein));
        m_entry.setValue(8, QStringLiteral("MegaJoule"), zahl2(z.megaJoule));
        m_entry.setValue(8, QStringLiteral("Sommer"), z.sommer);
        if (z.mitKosten)
            m_entry.setValue(8, QStringLiteral("Kosten"), zahl2(z.kosten));
    }
}

bool Bewegungsdaten::leaveList(int komIndex)
{
    const FieldSpec *f = kindSpec(m_kind).byControl(Control::Kom, komIndex);
    // Only ear-tag boxes are normalised. The result is true even when pickItem then finds no
    // matching row.
    if (!f || f->zeichen != Zeichenregel::Ohrmarke)
        return false;
    QString &text = m_entry.text(*f);
    text = f->wieEsAussieht(text);
    pickItem(komIndex);
    return true;
}

void Bewegungsdaten::applyMelktage()
{
    HerdGrid *grid = m_app.herdGrid;
    const QVariant id = grid ? grid->current(QStringLiteral("ID")) : QVariant();
    db::Recordset rs;
    // When the read fails, Melktage stays as it is.
    if (!leseaktion(
            *m_app.ui,
            [&] {
                rs = m_app.db->query(QStringLiteral("select Datum from MLPDaten where Kennung = ? order by Datum DESC limit 1"),
                                     {id.toLongLong()});
            },
            QStringLiteral("Die MLP-Daten")))
        return;
    if (rs.isEmpty()) {
        // With no MLP record the setting's standard is used, or 0 without settings.
        m_entry.setValue(5, QStringLiteral("Melktage"),
                         QString::number(m_app.settings ? m_app.settings->melktageStandard() : 0));
        return;
    }
    const QDate last = rs.valueAt(0, 0).toDate();
    const QDate box = datumlesen(m_entry.tdat);
    // Days from the last MLP date to the booking date, for example 01.03. to 15.03. gives 14; when
    // either date is invalid the field is left unchanged.
    if (last.isValid() && box.isValid())
        m_entry.setValue(5, QStringLiteral("Melktage"), QString::number(last.daysTo(box)));
}

void Bewegungsdaten::leaveDate()
{
    // The typed text is passed to datumergaenzen with the working date. Melktage depends on the
    // date, so kind 5 recomputes it.
    m_entry.tdat = datumergaenzen(m_entry.tdat, m_app.Arbeitsdatum);
    if (m_kind == 5)
        applyMelktage();
}

void Bewegungsdaten::leaveTextBox(int index)
{
    // Only decimal text boxes are reformatted; indexes outside the boxes are ignored.
    if (index < 0 || index >= TextBoxCount || m_entry.eingabeart[size_t(index)] != int(Input::Decimal))
        return;
    m_entry.t[size_t(index)] = zahl2(zahlwert(m_entry.t[size_t(index)]));
}

void Bewegungsdaten::nextDate()
{
    // When no tip was found, this clears the date box.
    m_entry.tdat = m_nextDateTip;
}

void Bewegungsdaten::calendarPicked(const QDate &date)
{
    // Invalid dates are ignored; a valid one is formatted as dd.MM.yyyy and then completed like
    // typed text.
    if (date.isValid())
        m_entry.tdat = datumergaenzen(date.toString(QStringLiteral("dd.MM.yyyy")), m_app.Arbeitsdatum);
}

void Bewegungsdaten::moveTo(bool next, const std::function<bool(int)> &test, const QString &none)
{
    HerdGrid *grid = m_app.herdGrid;
    int r = grid ? grid->currentRow() : 0;
    // The pending pass runs while m_shownId still names the animal being left.
    tierzyklusdatenberechnen();
    const int count = grid ? grid->rowCount() : 0;
    if (count < 1)
        return;
    // Scanning all rows first means the loop below ends on a match, and a herd with no match shows
    // the message and keeps the current row.
    if (test) {
        bool any = false;
        for (int i = 1; i <= count && !any; ++i)
            any = test(i);
        if (!any) {
            m_app.ui->message(none);
            return;
        }
    }
    // Moves wrap around: with 5 rows, next from row 5 goes to row 1, and previous from row 0 goes
    // to row 5. When the only match is the current row, count steps bring it back there.
    for (int steps = 0; steps < count; ++steps) {
        r += next ? 1 : -1;
        if (r > count)
            r = 1;
        if (r < 1)
            r = count;
        if (!test || test(r))
            break;
    }
    grid->setCurrentRow(r);
    bewegungenlisten();
}

void Bewegungsdaten::moveAnimal(bool next)
{
    moveTo(next, {}, {});
}

void Bewegungsdaten::moveFemale(bool next)
{
    HerdGrid *grid = m_app.herdGrid;
    // Females are rows whose Geschlecht is "W" after trimming.
    moveTo(next, [grid](int r) { return grid->cell(r, QStringLiteral("Geschlecht")).toString().trimmed() == u"W"; },
           QStringLiteral("Keine weiblichen Tiere gefunden!"));
}

void Bewegungsdaten::moveCow(bool next)
{
    HerdGrid *grid = m_app.herdGrid;
    // Cows are rows whose lactation count is nonzero.
    moveTo(next, [grid](int r) { return zahlwert(feldtext(grid->cell(r, QStringLiteral("AnzLakt")))) != 0; },
           QStringLiteral("Keine Kühe gefunden!"));
}

StoreResult Bewegungsdaten::store(int index)
{
    StoreRequest request;
    request.kind = m_kind;
    request.index = index;
    // Only index 1 changes the taken booking; every other index stores a new one.
    request.changeId = index == 1 ? m_takenId : 0;
    StoreResult result = bewegungspeichern(m_app, m_entry, request, m_hooks);
    if (result.storedAny()) {
        m_datenGeaendert = 1;
        for (qint64 id : std::as_const(result.animalIds))
            m_changedAnimals.insert(id);
        // The changed booking's new row ID becomes the taken one, so it stays selected after the
        // relisting below.
        if (index == 1 && !result.rowIds.isEmpty())
            m_takenId = result.rowIds.front();
        bewegungenlisten();
    }
    return result;
}

bool Bewegungsdaten::entfernen()
{
    // A failed delete leaves every mark and the list unchanged.
    if (!bewegungloeschen(m_app, m_entry, m_kind, m_takenId, m_hooks))
        return false;
    m_datenGeaendert = 1;
    m_changedAnimals.insert(m_shownId);
    const qint64 gone = m_takenId;
    m_takenId = 0;
    // The row is removed locally instead of being read again. Calvings are relisted because the
    // proposed lactation depends on the rows, and feed recomputes its sums.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [gone](const ListRow &r) { return r.id == gone; }),
                 m_rows.end());
    m_currentListRow = 0;
    if (m_kind == 4)
        bewegungenlisten();
    else if (m_kind == 8)
        futtersummen();
    return true;
}

bool Bewegungsdaten::deleteKey(int row)
{
    if (row < 1 || row > int(m_rows.size()))
        return false;
    // takeRow sets the taken ID and the fields that entfernen then deletes.
    takeRow(row);
    return entfernen();
}

bool Bewegungsdaten::canTakeOverCalf() const
{
    if (m_kind == 4 && m_currentListRow > 0)
        return true;
    m_app.ui->message(QStringLiteral(
        "Bitte markieren Sie zuerst das Kalb in den Kalbungen, welches in des Bestand übernommen werden soll!"));
    return false;
}

void Bewegungsdaten::close()
{
    // The pending pass runs before the notice batch is released, so its writes are among those it
    // reports.
    tierzyklusdatenberechnen();
    m_eineMeldung.reset();
}

void Bewegungsdaten::tierzyklusdatenberechnen()
{
    // Without a booking, a deletion or a notes edit since the last pass, nothing is recomputed.
    if (m_datenGeaendert == 0)
        return;
    // The shown animal is always included, because a notes edit sets the mark without adding an
    // animal.
    m_changedAnimals.insert(m_shownId);
    QList<qint64> ids(m_changedAnimals.begin(), m_changedAnimals.end());
    // Sorting gives the animals a fixed order within the commit.
    std::sort(ids.begin(), ids.end());
    // All animals under one commit; each is its own unit, so a failing one keeps the others.
    schreibaktion(*m_app.ui, [&] {
        db::Transaction all(*m_app.db);
        // The pass tells the herd grid to reload, whatever it finds to write.
        db::noteChanged(*m_app.db, QStringLiteral("Tierdaten"));
        for (qint64 id : std::as_const(ids)) {
            // IDs of 0 or less, and a missing recompute function, are skipped.
            if (id <= 0 || !m_recompute)
                continue;
            // The note is taken from the notes boxes only when it was edited; otherwise the stored
            // note is written back unchanged, so that a booking does not replace the stored note
            // date by the working date the date box starts with.
            QString notizdatum, notiztext;
            if (id == m_shownId && m_notizGeaendert) {
                notizdatum = m_tx[0];
                notiztext = m_tx[1];
            } else {
                // When the stored note cannot be read, this animal is skipped instead of writing
                // an empty note.
                if (!leseaktion(
                        *m_app.ui,
                        [&] {
                            const db::Recordset rs = m_app.db->query(
                                QStringLiteral("select Notizdatum, NotizText from Tierdaten where ID = ?"), {id});
                            if (!rs.isEmpty()) {
                                notizdatum = feldtext(rs.valueAt(0, 0));
                                notiztext = rs.valueAt(0, 1).toString();
                            }
                        },
                        QStringLiteral("Die Tierdaten")))
                    continue;
            }
            schreibaktion(
                *m_app.ui,
                [&] {
                    db::Savepoint unit(*m_app.db);
                    m_recompute(m_app, id, notizdatum, notiztext);
                    unit.release();
                },
                QStringLiteral("Die Berechnung der Zyklusdaten des Tieres"));
        }
        all.commit();
    }, QStringLiteral("Die Zyklusdaten"));
    // The marks are cleared after the pass even when single animals failed.
    m_changedAnimals.clear();
    m_notizGeaendert = false;
    m_datenGeaendert = 0;
}

Bewegungsdaten::Recompute Bewegungsdaten::standardRecompute()
{
    return [](AppContext &app, qint64 id, const QString &notizdatum, const QString &notiztext) {
        // geaendert is passed as true; its value after the call is not used.
        bool geaendert = true;
        tierregister::tierzyklusdatenberechnen(app, id, geaendert, notizdatum, notiztext);
    };
}

} // namespace kerfa::booking
