/*
 * Holds the semen-tank table's logic. It reads the Kesseldaten rows, fills and checks the entry
 * fields before writing them through zeileSchreiben, changes a bull's straw count and builds two
 * result lists. Checks that fail return 0, false or nullopt after a message through ctx.ui. Where
 * several checks can fail, the storing path collects them in Findings so they are shown together.
 * Window options go to and from the Settings object in ctx, which must be set for optionenLaden
 * and optionenSpeichern.
 */
#include "kesselverwaltung.h"

#include "eingabe.h"
#include "core/settings.h"
#include "stock.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/kesselzuordnung.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"
#include "core/zeichensatz.h"

#include <QHash>

#include <cmath>

namespace kerfa::mastertables {

namespace {

// Column names in the order of konlist's seven ticks. kesselbestandlisten builds its SELECT from
// them, so entry i here must match tick i.
const std::array<const char *, 7> kListenfelder{"Lebensnummer", "Name", "RasseHit", "Datum",
                                                "Anzahl", "Mindestbestand", "Kosten"};

int ganzzahl(const QString &text)
{
    // lround rounds halfway cases away from zero: "2.5" gives 3, "-2.5" gives -3.
    return int(std::lround(zahl(text)));
}

} // namespace

KesselverwaltungLogik::KesselverwaltungLogik(AppContext &ctx) : m_ctx(ctx) {}

db::Recordset KesselverwaltungLogik::kesseldatenladen() const
{
    // ID is selected last and breaks ties between equal life numbers, so the grid's order stays
    // stable.
    return m_ctx.db->query(QStringLiteral("SELECT Lebensnummer, Name, RasseHit, Datum, Anzahl, Mindestbestand, Kosten, ID "
                                          "FROM Kesseldaten ORDER BY Lebensnummer COLLATE DE, ID"));
}

QStringList KesselverwaltungLogik::rassenliste() const
{
    QStringList out;
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT DISTINCT Tierrasse FROM Tierrassen ORDER BY Tierrasse COLLATE DE"));
    for (const auto &row : rs.rows()) {
        const QString t = row.value(0).toString();
        if (!t.isEmpty() && !out.contains(t, Qt::CaseInsensitive)) // one entry per breed, whatever its case
            out << t;
    }
    return out;
}

KesselEingabe KesselverwaltungLogik::kesselzeileuebernehmen(qint64 id) const
{
    KesselEingabe e;
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT Lebensnummer, Name, RasseHit, Datum, Anzahl, Mindestbestand, Kosten FROM Kesseldaten WHERE ID = ?"),
        {id});
    // An unknown ID returns every field empty.
    if (rs.isEmpty())
        return e;
    e.lebensnummer = rs.valueAt(0, 0).toString();
    e.name = rs.valueAt(0, 1).toString();
    e.rasse = rs.valueAt(0, 2).toString();
    e.datum = feldtext(rs.valueAt(0, 3));
    e.anzahl = feldtext(rs.valueAt(0, 4));
    e.mindestbestand = feldtext(rs.valueAt(0, 5));
    // Costs are read as a number and re-rendered through zahl2, not copied as text like the count
    // fields.
    e.kosten = zahl2(zahl(feldtext(rs.valueAt(0, 6))));
    return e;
}

qint64 KesselverwaltungLogik::kesselspeichern(int modus, KesselEingabe &e, qint64 aktuelleId)
{
    // When aenderungOhneZeile refuses this mode and ID, nothing is checked or stored.
    if (aenderungOhneZeile(m_ctx, modus, aktuelleId))
        return 0;
    Findings befunde;

    // A bull's number or name pasted from a web page is taken as it looks: the check for a second
    // row of the number, the insemination's straw and the calf's sire meet it so.
    const QString lnr = feldtext(sichtbareOhrmarke(e.lebensnummer)).left(16);
    // The number is cut to 16 characters after cleaning, so the duplicate check below sees the
    // form that will be stored.
    if (lnr.isEmpty()) {
        befunde.add(QStringLiteral("...die Lebensnummer eingegeben werden muß."));
    } else {
        // A second row of the number is refused also in another spelling ("DE 09 111 00062" beside
        // "DE0911100062"): the tank meets a bull by the tag's key.
        if (findBullByNumber(*m_ctx.db, lnr, modus == 1 ? aktuelleId : 0) > 0)
            befunde.add(QStringLiteral("...die Lebensnummer ") + lnr + QStringLiteral(" bereits existiert."));
    }
    // The name is cleaned by its own rule and cut to 10 characters before the empty check.
    const QString name = feldtext(sichtbarerText(e.name)).left(10);
    if (name.isEmpty())
        befunde.add(QStringLiteral("...der Name eingegeben werden muß."));
    const QString rasse = feldtext(e.rasse);
    if (rasse.isEmpty())
        befunde.add(QStringLiteral("...die Rasse angegeben werden muß."));
    else if (rasse.size() < 2 || nurziffern(rasse.right(2)) != 1)
        befunde.add(QStringLiteral("...die Rasse lt. Hit rechts zweistellig mit der Rassennummer enden muß."));
    // An empty result from datumergaenzen, which works against Arbeitsdatum, means the date could
    // not be completed.
    const QString datum = datumergaenzen(e.datum, m_ctx.Arbeitsdatum);
    if (datum.isEmpty())
        befunde.add(QStringLiteral("...das Datum nicht korrekt ist."));

    // Every check runs before anything is shown, so the user sees all reasons at once, and nothing
    // is written back into e on refusal.
    if (!befunde.isEmpty()) {
        befundeZeigen(m_ctx, befunde);
        return 0;
    }

    e.lebensnummer = lnr;
    e.name = name;
    // The breed is cut to 30 characters only here, after its checks passed on the full text.
    e.rasse = rasse.left(30);
    e.datum = datum;
    // Counts are rounded and floored at 0, so "-3" stores 0 and "4.6" stores 5. Costs are floored
    // at 0.0.
    const db::Fields fields{{QStringLiteral("Lebensnummer"), lnr},
                            {QStringLiteral("Name"), name},
                            {QStringLiteral("RasseHit"), e.rasse},
                            {QStringLiteral("Datum"), datumlesen(datum)},
                            {QStringLiteral("Anzahl"), std::max(0, ganzzahl(e.anzahl))},
                            {QStringLiteral("Mindestbestand"), std::max(0, ganzzahl(e.mindestbestand))},
                            {QStringLiteral("Kosten"), std::max(0.0, double(zahl(e.kosten)))}};
    return zeileSchreiben(m_ctx, QStringLiteral("Kesseldaten"), modus, aktuelleId, fields);
}

bool KesselverwaltungLogik::loeschen(qint64 aktuelleId)
{
    // Inseminations booked with the bull stay as they are.
    return zeileLoeschen(m_ctx, QStringLiteral("Kesseldaten"), aktuelleId);
}

bool KesselverwaltungLogik::kesselvorrataendern(int modus, const QString &tzahl, qint64 aktuelleId)
{
    // An ID of 0 or below means no current row.
    if (aktuelleId <= 0) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, um die Einheiten zu ändern!"),
                          Ui::Icon::Information);
        return false;
    }
    const int n = ganzzahl(tzahl);
    if (n < 1 || n > 999) {
        m_ctx.ui->message(QStringLiteral("Die Eingabe wird nicht akzeptiert, weil nur Einheiten zwischen 1 und 999 "
                                         "eingekauft bzw. aussortiert werden dürfen!"),
                          Ui::Icon::Information);
        return false;
    }
    // modus 0 adds the straws and any other mode removes them: modus 1 with "12" changes the stock
    // by -12.
    changeStraws(m_ctx, aktuelleId, modus == 0 ? n : -n);
    quittungston(m_ctx);
    return true;
}

std::optional<output::Ergebnisliste> KesselverwaltungLogik::kesselbestandlisten(bool gridHatZeilen, std::array<bool, 7> &konlist,
                                                                       bool nurUnterschritten)
{
    if (!gridHatZeilen) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Kesseldaten ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    // When no column is ticked, all are ticked in the caller's array, so the change is visible
    // after the call.
    if (std::none_of(konlist.begin(), konlist.end(), [](bool b) { return b; }))
        konlist.fill(true);
    QStringList felder;
    // The columns follow kListenfelder order, whatever order they were ticked in.
    for (size_t i = 0; i < konlist.size(); ++i)
        if (konlist[i])
            felder << QString::fromLatin1(kListenfelder[i]);
    QString sql = QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) + QStringLiteral(" FROM Kesseldaten");
    // Restricts the list to rows whose Anzahl is below their Mindestbestand.
    if (nurUnterschritten)
        sql += QStringLiteral(" WHERE Anzahl < Mindestbestand");
    sql += QStringLiteral(" ORDER BY Lebensnummer COLLATE DE, ID");
    const db::Recordset rs = m_ctx.db->query(sql);
    // Also reached when every row meets its minimum under nurUnterschritten.
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    return ergebnislisteAusRecordset(rs);
}

std::optional<output::Ergebnisliste> KesselverwaltungLogik::kesselzuordnunglisten()
{
    output::Ergebnisliste liste;
    liste.spalteHinzufuegen(QStringLiteral("lnrbuller"), QStringLiteral("Lebensnr Bulle"));
    liste.spalteHinzufuegen(QStringLiteral("namebulle"), QStringLiteral("Name Bulle"));
    liste.spalteHinzufuegen(QStringLiteral("datum"), QStringLiteral("Besamungsdatum"));
    liste.spalteHinzufuegen(QStringLiteral("Lnrkuh"), QStringLiteral("Lebensnr Kuh"));
    liste.spalteHinzufuegen(QStringLiteral("namekuh"), QStringLiteral("Name Kuh"));
    const db::Recordset bullen = m_ctx.db->query(
        QStringLiteral("SELECT ID, Lebensnummer, Name FROM Kesseldaten ORDER BY Lebensnummer COLLATE DE, ID"));
    if (bullen.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Es sind keine Kesseldaten vorhanden!"), Ui::Icon::Information);
        return std::nullopt;
    }
    {
        // The busy cursor lasts only for this block, so it is gone before the messages below.
        BusyCursor busy(*m_ctx.ui);
        // Each insemination is listed under the tank row its straw came from (Kesselzuordnung:
        // its tag's key, then name and spelling), in one pass over the inseminations; only
        // animals still in Tierdaten are listed, the newest insemination first.
        const Kesselzuordnung zuordnung(*m_ctx.db);
        // Maps a tank row's ID to its insemination rows, in query order (newest first).
        QHash<qint64, QList<QStringList>> jeBulle;
        m_ctx.db->forEachRow(
            QStringLiteral("SELECT b.LNrBulle, b.NameBulle, b.Datum, t.Lebensnr, t.TierName FROM Besamung b "
                           "JOIN Tierdaten t ON t.ID = b.Kennung WHERE b.LNrBulle IS NOT NULL "
                           "ORDER BY b.Datum DESC, b.ID DESC"),
            {}, [&](const db::RowReader &r) {
                // A NULL bull name is passed as an empty QString. An ID of 0 means no tank row
                // matched, so the insemination is skipped.
                const qint64 id = zuordnung.bulle(r.value(0).toString(), r.isNull(1) ? QString() : r.value(1).toString());
                if (id == 0)
                    return;
                const QDate datum = r.date(2);
                // An invalid date becomes feldtext of an empty QVariant.
                jeBulle[id].append(QStringList{feldtext(datum.isValid() ? QVariant(datum) : QVariant()),
                                               feldtext(r.value(3)), feldtext(r.value(4))});
            });
        // Output follows the tank's life-number order; tank rows without a matched insemination
        // add no rows.
        for (const auto &bulle : bullen.rows()) {
            const auto it = jeBulle.constFind(bulle.value(0).toLongLong());
            if (it == jeBulle.cend())
                continue;
            const QString lnr = feldtext(bulle.value(1));
            const QString name = feldtext(bulle.value(2));
            for (const QStringList &b : it.value())
                liste.zeileHinzufuegen(QStringList{lnr, name} + b);
        }
    }
    // Reached when tank rows exist but no insemination matched any of them.
    if (liste.anzahlZeilen() == 0) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    return liste;
}

QString KesselverwaltungLogik::anzahlschritt(const QString &text, int schritt)
{
    // "12" stepped by 1 gives "13"; "0" stepped by -1 is held at "1"; "10000" stepped by 1 is held
    // at "9999".
    long long v = std::llround(double(zahl(text))) + schritt;
    v = std::clamp(v, 1LL, 9999LL);
    return QString::number(v);
}

KesselOptionen KesselverwaltungLogik::optionenLaden() const
{
    KesselOptionen o;
    const Settings &s = *m_ctx.settings;
    o.tzahl = s.kesselEinheiten();
    for (size_t i = 0; i < o.konlist.size(); ++i)
        o.konlist[i] = s.kesselSpalte(int(i)) == 1;
    o.konsonst = s.kesselKorrigieren() == 1;
    return o;
}

void KesselverwaltungLogik::optionenSpeichern(const KesselOptionen &o)
{
    Settings &s = *m_ctx.settings;
    s.setKesselEinheiten(o.tzahl);
    for (size_t i = 0; i < o.konlist.size(); ++i)
        s.setKesselSpalte(int(i), o.konlist[i] ? 1 : 0);
    s.setKesselKorrigieren(o.konsonst ? 1 : 0);
}

} // namespace kerfa::mastertables
