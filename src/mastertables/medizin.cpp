/*
 * Implements the medicine register's window steps over the Medizin table: reading the grid,
 * loading one row into the entry fields, checking and storing an entry, deleting, changing the
 * stock, listing chosen columns and keeping the list options. Every write is addressed by row ID.
 * Storing first cleans the typed texts to the column widths and number ranges. Stock changes go
 * through changeMedicineStock in stock.cpp, so its floor of 0 and single-precision rounding apply.
 * The list options are an eleven-box array: boxes 0..8 pick columns in kListenfelder order, box 9
 * filters rows and box 10 has its own settings slot.
 */
#include "medizin.h"

#include "eingabe.h"
#include "core/settings.h"
#include "stock.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

#include <cmath>

namespace kerfa::mastertables {

namespace {

// Column names in the order of list boxes 0..8; listen takes entry i when box i is ticked.
const std::array<const char *, 9> kListenfelder{"Medikament", "Behandl_Menge", "Behandl_Einheit",
                                                "Behandl_Kosten", "Bei_Diagnose", "WartezeitMilch",
                                                "WartezeitFleisch", "Vorrat", "Mindestvorrat"};

// Box k of the list options (9 is kept nowhere) and its settings slot.
int listenSlot(int box)
{
    // Boxes 0..6 map to slots 109..115 (box 3 to 112), boxes 7 and 8 to 212 and 213, and anything
    // else to 214. The callers skip box 9, so only box 10 reaches 214.
    if (box <= 6)
        return 109 + box;
    if (box == 7 || box == 8)
        return 212 + (box - 7);
    return 214; // MindestvorratHinweisAus
}

// Amounts and periods are never negative: the boxes take no minus sign.
double betrag(const QString &text)
{
    // A negative parse result becomes 0; a positive value passes unchanged.
    return std::max(0.0, double(zahl(text)));
}

// Rounds to whole days and clamps to 0..32767: a parsed 12.6 gives 13, and -3 gives 0.
int tage(const QString &text)
{
    return int(std::clamp(std::lround(zahl(text)), 0L, 32767L));
}

} // namespace

MedizinLogik::MedizinLogik(AppContext &ctx) : m_ctx(ctx) {}

db::Recordset MedizinLogik::medizinlesen() const
{
    // Rows are sorted by the DE collation, with ID breaking ties between names that collate equal;
    // ID is the tenth column.
    return m_ctx.db->query(QStringLiteral("SELECT Medikament, Behandl_Menge, Behandl_Einheit, Behandl_Kosten, Bei_Diagnose, "
                                          "WartezeitMilch, WartezeitFleisch, Vorrat, Mindestvorrat, ID FROM Medizin "
                                          "ORDER BY Medikament COLLATE DE, ID"));
}

QStringList MedizinLogik::einheitenliste()
{
    return {QStringLiteral("l"), QStringLiteral("ml"), QStringLiteral("kg"),
            QStringLiteral("g"), QStringLiteral("mg"), QStringLiteral("St")};
}

QStringList MedizinLogik::diagnoseliste() const
{
    QStringList out;
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT DISTINCT Bei_Diagnose FROM Medizin WHERE Bei_Diagnose IS NOT NULL ORDER BY Bei_Diagnose COLLATE DE"));
    // The database's DISTINCT tells case apart; the list holds each diagnosis once, whatever
    // its case, as text compares do everywhere else (the first in German order wins).
    for (const auto &row : rs.rows())
        if (!out.contains(row.value(0).toString(), Qt::CaseInsensitive))
            out << row.value(0).toString();
    return out;
}

MedizinEingabe MedizinLogik::zeileuebernehmen(qint64 id) const
{
    MedizinEingabe e;
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT Medikament, Behandl_Menge, Behandl_Einheit, Behandl_Kosten, Bei_Diagnose, WartezeitMilch, "
                       "WartezeitFleisch, Vorrat, Mindestvorrat FROM Medizin WHERE ID = ?"),
        {id});
    // An unknown ID yields an entry with every field empty.
    if (rs.isEmpty())
        return e;
    e.medikament = feldtext(rs.valueAt(0, 0));
    // The numeric columns pass through zahl2, while the withdrawal periods are taken as text.
    e.behandlMenge = zahl2(rs.valueAt(0, 1).toDouble());
    e.behandlEinheit = feldtext(rs.valueAt(0, 2));
    e.behandlKosten = zahl2(rs.valueAt(0, 3).toDouble());
    e.beiDiagnose = feldtext(rs.valueAt(0, 4));
    e.wartezeitMilch = feldtext(rs.valueAt(0, 5));
    e.wartezeitFleisch = feldtext(rs.valueAt(0, 6));
    e.vorrat = zahl2(rs.valueAt(0, 7).toDouble());
    e.mindestvorrat = zahl2(rs.valueAt(0, 8).toDouble());
    return e;
}

qint64 MedizinLogik::medikamentspeichern(int modus, MedizinEingabe &e, qint64 aktuelleId)
{
    // An overwrite that aenderungOhneZeile rejects returns 0 before any check.
    if (aenderungOhneZeile(m_ctx, modus, aktuelleId))
        return 0;
    Findings befunde;
    // The name is cleaned and cut to 20 characters before both the empty check and the duplicate
    // check, so a too-long name is compared in its stored form.
    const QString name = feldtext(e.medikament).left(20);
    if (name.isEmpty()) {
        befunde.add(QStringLiteral("...das Medikament eingegeben werden muß."));
    } else {
        // On overwrite (modus 1) the current row is left out of the duplicate search, so keeping
        // the same name is allowed; on insert no row is left out.
        if (schonVorhanden(*m_ctx.db, QStringLiteral("Medizin"), QStringLiteral("Medikament"), name,
                           modus == 1 ? aktuelleId : 0))
            befunde.add(QStringLiteral("...das Medikament ") + name + QStringLiteral(" bereits existiert."));
    }
    // All findings are collected first and shown together, and then nothing is written.
    if (!befunde.isEmpty()) {
        befundeZeigen(m_ctx, befunde);
        return 0;
    }
    // Only the name is written back into the entry; the other fields keep their typed text.
    e.medikament = name;
    // Menge, Vorrat and Mindestvorrat are rounded through float, while Kosten stays double. Unit
    // and diagnosis are cut to 5 and 30 characters, and the periods are clamped by tage.
    const db::Fields fields{{QStringLiteral("Medikament"), name},
                            {QStringLiteral("Behandl_Menge"), double(float(betrag(e.behandlMenge)))},
                            {QStringLiteral("Behandl_Einheit"), feldtext(e.behandlEinheit).left(5)},
                            {QStringLiteral("Behandl_Kosten"), betrag(e.behandlKosten)},
                            {QStringLiteral("Bei_Diagnose"), feldtext(e.beiDiagnose).left(30)},
                            {QStringLiteral("WartezeitMilch"), tage(e.wartezeitMilch)},
                            {QStringLiteral("WartezeitFleisch"), tage(e.wartezeitFleisch)},
                            {QStringLiteral("Vorrat"), double(float(betrag(e.vorrat)))},
                            {QStringLiteral("Mindestvorrat"), double(float(betrag(e.mindestvorrat)))}};
    return zeileSchreiben(m_ctx, QStringLiteral("Medizin"), modus, aktuelleId, fields);
}

bool MedizinLogik::loeschen(qint64 aktuelleId)
{
    // Treatments that name the medicine stay as they are.
    return zeileLoeschen(m_ctx, QStringLiteral("Medizin"), aktuelleId);
}

bool MedizinLogik::vorrataendern(int modus, const QString &tzahl, qint64 aktuelleId)
{
    // Without a marked row nothing is read or written.
    if (aktuelleId <= 0) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst einen Datensatz, um die Einheiten zu ändern!"),
                          Ui::Icon::Information);
        return false;
    }
    const double n = zahl(tzahl);
    // The negated test also refuses a value that is not a number, since NaN fails n > 0.
    if (!(n > 0)) {
        m_ctx.ui->message(QStringLiteral("Die Eingabe wird nicht akzeptiert, weil nur Einheiten größer 0 eingekauft bzw. "
                                         "aussortiert werden dürfen!"),
                          Ui::Icon::Information);
        return false;
    }
    // modus 0 adds the units and any other value takes them off. changeMedicineStock keeps the
    // stock at 0 or above, so discarding 5 of 3 leaves 0.
    changeMedicineStock(m_ctx, aktuelleId, modus == 0 ? n : -n);
    return true;
}

std::optional<output::Ergebnisliste> MedizinLogik::listen(bool gridHatZeilen, MedizinKonlist &konlist)
{
    if (!gridHatZeilen) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Medizinarten ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    // When no column box is ticked, all nine are ticked in the caller's array, so the caller sees
    // the changed options.
    if (std::none_of(konlist.begin(), konlist.begin() + 9, [](bool b) { return b; }))
        std::fill(konlist.begin(), konlist.begin() + 9, true);
    QStringList felder;
    for (int i = 0; i < 9; ++i)
        if (konlist[size_t(i)])
            felder << QString::fromLatin1(kListenfelder[size_t(i)]);
    QString sql = QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) + QStringLiteral(" FROM Medizin");
    // Box 9 restricts the list to rows below their minimum stock.
    if (konlist[9])
        sql += QStringLiteral(" WHERE Vorrat < Mindestvorrat");
    // The sort uses Medikament even when that column is not listed.
    sql += QStringLiteral(" ORDER BY Medikament COLLATE DE, ID");
    const db::Recordset rs = m_ctx.db->query(sql);
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    return ergebnislisteAusRecordset(rs);
}

QString MedizinLogik::wartezeitschritt(const QString &text, int schritt)
{
    // Rounds the current text, steps it and clamps it: "98" stepped by +1 gives 99, "99" stays 99,
    // and "0" stepped by -1 stays 0.
    long long v = std::llround(double(zahl(text))) + schritt;
    return QString::number(std::clamp(v, 0LL, 99LL));
}

MedizinKonlist MedizinLogik::optionenLaden() const
{
    MedizinKonlist k{};
    // Box 9 is skipped and keeps the false of the zero-initialised array; any other box is ticked
    // only when its slot holds exactly 1.
    for (int i = 0; i <= 10; ++i)
        if (i != 9)
            k[size_t(i)] = m_ctx.settings->wert(listenSlot(i)) == 1;
    return k;
}

void MedizinLogik::optionenSpeichern(const MedizinKonlist &k)
{
    // Writes 1 or 0 for each box. Box 9 is never stored, so the below-minimum filter comes back
    // unticked after every load.
    for (int i = 0; i <= 10; ++i)
        if (i != 9)
            m_ctx.settings->setWert(listenSlot(i), k[size_t(i)] ? 1 : 0);
}

} // namespace kerfa::mastertables
