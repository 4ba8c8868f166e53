/*
 * Computes the work plan as a result list. `arbeitsplanDatenLesen` reads the rules, the per-animal
 * appointments, the animals still present and the farm appointments. `arbeitsplanBerechnen`
 * resolves the chosen rules by name, and `Planlauf` applies them to each animal's eight dates.
 * Each hit is a from/to window that `Aufbau` merges into one row per animal, or writes one row per
 * entry when `separat` is set. Rows are either a list of appointments (form 0) or a day table with
 * one marker per day of the period (form 1). All dates are compared as "yyyymmdd" strings, where
 * string order equals date order. Farm appointments are expanded with their repeats, and finally
 * the rows are sorted and the day table gets its head rows.
 */
#include "workplan/arbeitsplanlogik.h"

#include "core/db/database.h"
#include "core/kxsubs.h"

#include <QHash>

#include <array>
#include <vector>

namespace kerfa::workplan {

namespace {

// The date names a rule may use, in the order of the animal fields read below.
struct Datumsname
{
    // Text stored in the rule table's date columns and matched by `datumsindex`.
    const char *anzeige;
    // Column of Tierdaten holding that date.
    const char *feld;
};
// The order must match the columns 7..14 of the Tierdaten query and `Tier::daten`, because a date
// name's index picks the animal date directly.
constexpr std::array<Datumsname, 8> kDatumsnamen = {{
    {"Geburtsdatum", "Geburtsdatum"},
    {"Zugangsdatum", "Zugangsdatum"},
    {"Letztes Rinderndatum", "L_Rindern"},
    {"Letztes Besamungsdatum", "L_Besamung"},
    {"Letztes Trächtigkeitsdatum", "L_Traechtigkeit"},
    {"Letzte Trockenstellung", "L_Trocken"},
    {"Letztes Kalbedatum", "L_Kalbung"},
    {"Nächstes Kalbedatum", "N_Kalbung"},
}};
// Positions in `kDatumsnamen` used by `regelnLesen` to turn an expected-calving rule into an
// insemination rule.
constexpr int kBesamung = 3;
constexpr int kNaechsteKalbung = 7;

// Index into kDatumsnamen, -1 for an unknown or empty name.
int datumsindex(const QString &anzeigename)
{
    for (int i = 0; i < int(kDatumsnamen.size()); ++i)
        if (anzeigename == QString::fromUtf8(kDatumsnamen[size_t(i)].anzeige))
            return i;
    return -1;
}

// A rule with its names resolved once per run.
struct Regel
{
    QString name;
    int tageVon = 0;
    int tageBis = 0;
    // -1 means no known reference date; `tierdatum` then gives an empty string and the rule never
    // lists anything.
    int bezug = -1;
    bool bezugKalbung = false;
    // Each may be -1. A comparison between two of these dates is made only when both exist for the
    // animal.
    int aktivKlein = -1, aktivGross = -1, erledigtKlein = -1, erledigtGross = -1;
};

struct Tier
{
    qint64 id = 0;
    QString lebensnr, name, stallplatz, geschlecht;
    // Indexed like `kDatumsnamen`.
    std::array<QString, 8> daten;   // "yyyymmdd" or empty
    QString milchsperre, fleischsperre;
};

struct Tiertermin
{
    QString datum;   // "yyyymmdd" or empty
    QString art;
};

// The fixed-width year-month-day form makes plain string comparison order dates correctly, which
// every window test below uses.
QString sortierbar(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }
QDate ausSortierbar(const QString &s) { return QDate::fromString(s, QStringLiteral("yyyyMMdd")); }
QString anzeige(const QString &sortierbarText) { return datumtext(ausSortierbar(sortierbarText)); }

// A null or non-numeric day count counts as 0.
int tage(const QVariant &v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : 0;
}

// Sentinels: `vom` starts later and `bis` earlier than any real date, so the first `eintrag`
// replaces both.
const QString kVomLeer = QStringLiteral("20991231");
const QString kBisLeer = QStringLiteral("19000101");

// The row being gathered for one animal (or one entry) and the rows written so far.
class Aufbau
{
public:
    Aufbau(const ArbeitsplanEingaben &e, output::Ergebnisliste &liste) : m_e(e), m_liste(liste)
    {
        // One string per day from start to end inclusive. An invalid start or an end before the
        // start gives no days.
        for (QDate d = e.zeitraumStart; d.isValid() && d <= e.zeitraumEnde; d = d.addDays(1))
            m_tage.push_back(sortierbar(d));
    }

    void zuruecksetzen()
    {
        vom = kVomLeer;
        bis = kBisLeer;
        text.clear();
    }

    // Widens the pending window to cover every entry and joins names with " | ". For example, "A"
    // 20240301–20240305 and then "B" 20240303–20240310 give 20240301–20240310 with the text "A |
    // B".
    void eintrag(const QString &von, const QString &nach, const QString &name)
    {
        if (von < vom)
            vom = von;
        if (nach > bis)
            bis = nach;
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text += name;
    }

    // Emits the pending row when it names anything; an empty one only loses its text.
    void schreiben(const Tier *tier)
    {
        if (text.isEmpty()) {
            text.clear();
            return;
        }
        QStringList zellen;
        const auto kennung = [&] {
            if (m_e.zeigeLebensnr)
                zellen << (tier ? tier->lebensnr : QString());
            if (m_e.zeigeName)
                zellen << (tier ? tier->name : QString());
            if (m_e.zeigeStallplatz)
                zellen << (tier ? tier->stallplatz : QString());
        };
        // The cell order must match the columns made by `spaltenAnlegen` for the same form.
        if (m_e.form == 0) {
            zellen << anzeige(vom) << anzeige(bis) << text;
            kennung();
        } else {
            kennung();
            for (const QString &tag : m_tage)
                zellen << (vom <= tag && tag <= bis ? m_e.markeFaellig : m_e.markeFrei);
            zellen << text;
        }
        m_liste.zeileHinzufuegen(zellen);
        // Resets to the sentinels so the next row starts with an empty window.
        zuruecksetzen();
    }

    const std::vector<QString> &tageImZeitraum() const { return m_tage; }

    QString vom = kVomLeer;
    QString bis = kBisLeer;
    QString text;

private:
    const ArbeitsplanEingaben &m_e;
    output::Ergebnisliste &m_liste;
    std::vector<QString> m_tage;
};

// Months (or years, as 12 months) from the stored date: QDate keeps the day of the month and
// falls back to the month's last day.
int monateJeSchritt(QChar c)
{
    switch (c.unicode()) {
    case 'J': return 12;
    case 'H': return 6;
    case 'V': return 3;
    case 'M': return 1;
    // Any other letter gives 0, meaning the repeat is not month-based.
    default: return 0;
    }
}

int tageJeSchritt(QChar c)
{
    // "Z" steps by 14 days and "W" by 7. Other letters are not day-based.
    if (c == QLatin1Char('Z'))
        return 14;
    if (c == QLatin1Char('W'))
        return 7;
    return 0;
}

} // namespace

QString feldnameZuAnzeigename(const QString &anzeigename)
{
    // Maps a display name to its Tierdaten column; an unknown name gives an empty string.
    const int i = datumsindex(anzeigename);
    return i < 0 ? QString() : QString::fromLatin1(kDatumsnamen[size_t(i)].feld);
}

QDate terminvorkommen(const QDate &datum, const QString &wiederholung, int k)
{
    // Returns the k-th occurrence, counted from the stored date and not chained from the previous
    // one. Monthly from 2024-01-31 gives 2024-02-29 for k = 1 and 2024-03-31 for k = 2.
    if (!datum.isValid() || wiederholung.isEmpty() || k < 0)
        return {};
    const QChar c = wiederholung.at(0);
    if (c == QLatin1Char('E'))
        return k == 0 ? datum : QDate();
    if (const int m = monateJeSchritt(c))
        return datum.addMonths(m * k);
    // The multiplication is done in 64 bits so large k cannot overflow int.
    if (const int t = tageJeSchritt(c))
        return datum.addDays(qint64(t) * k);
    return {};
}

QList<QDate> terminvorkommenImZeitraum(const QDate &datum, const QString &wiederholung, const QDate &start,
                                       const QDate &ende)
{
    QList<QDate> ergebnis;
    if (!datum.isValid() || wiederholung.isEmpty() || !start.isValid() || !ende.isValid())
        return ergebnis;
    const QChar c = wiederholung.at(0);
    // First step worth looking at: occurrences only grow with k, so those before the period
    // start can neither be listed nor end the expansion; skip them arithmetically.
    int k = 0;
    if (datum < start) {
        if (const int t = tageJeSchritt(c)) {
            // Day steps round up to the first occurrence not before start. For weekly from 1 March
            // with a start of 20 March: daysTo = 19, (19 + 6) / 7 = 3, which gives 22 March.
            k = int((datum.daysTo(start) + t - 1) / t);
        } else if (const int m = monateJeSchritt(c)) {
            const int monate = (start.year() - datum.year()) * 12 + (start.month() - datum.month());
            // Month steps start one step early because clamping to the month's end can move an
            // occurrence. Monthly from 2024-01-31 with a start of 2024-05-10: monate = 4, so k = 3
            // gives 2024-04-30, which is skipped, and k = 4 gives 2024-05-31.
            k = qMax(0, monate / m - 1);
        }
    }
    // Stops at the first invalid occurrence or the first one on or after the end. An occurrence
    // falling exactly on the end is still listed.
    for (;; ++k) {
        const QDate d = terminvorkommen(datum, wiederholung, k);
        if (!d.isValid())
            break;
        if (d >= start && d <= ende)
            ergebnis.push_back(d);
        if (d >= ende)
            break;
    }
    return ergebnis;
}

QStringList arbeitsplanRegelnamen(db::Database &db)
{
    // The DE collation belongs to the database layer, and the names come back sorted by it.
    const db::Recordset rs = db.query(QStringLiteral(
        "SELECT DISTINCT Arbeitsart FROM Arbeitsplanoptionen WHERE Arbeitsart IS NOT NULL"
        " ORDER BY Arbeitsart COLLATE DE"));
    QStringList namen;
    for (const auto &z : rs.rows())
        namen << z[0].toString();
    return namen;
}

ArbeitsplanDaten arbeitsplanDatenLesen(db::Database &db)
{
    ArbeitsplanDaten d;
    d.regeln = db.query(QStringLiteral(
        "SELECT Arbeitsart, TageVon, TageBis, Bezugstermin, Aktiv_klein, Aktiv_gross, Erledigt_klein,"
        " Erledigt_gross FROM Arbeitsplanoptionen ORDER BY ID"));
    d.tiertermine = db.query(QStringLiteral("SELECT Kennung, Datum, Art FROM Tierbezogenetermine ORDER BY ID"));
    // Only animals with no departure date are read. Columns 7..14 follow `kDatumsnamen`, and the
    // order by Lebensnr then ID is the row order before any sorting.
    d.tiere = db.query(QStringLiteral(
        "SELECT ID, Lebensnr, TierName, StallPlatz, Geschlecht, Milchverkaufssperre, Fleischverkaufssperre,"
        " Geburtsdatum, Zugangsdatum, L_Rindern, L_Besamung, L_Traechtigkeit, L_Trocken, L_Kalbung, N_Kalbung"
        " FROM Tierdaten WHERE Abgangsdatum IS NULL OR Abgangsdatum = '' ORDER BY Lebensnr, ID"));
    d.termine = db.query(QStringLiteral("SELECT Terminart, Datum, Wiederholung FROM Termine ORDER BY ID"));
    return d;
}

output::Ergebnisliste arbeitsplanBerechnen(const ArbeitsplanEingaben &e, db::Database &db, const Fortschritt &fortschritt)
{
    // Reads everything first, then uses the overload that works only on the data read.
    return arbeitsplanBerechnen(e, arbeitsplanDatenLesen(db), fortschritt);
}

namespace {

// Rules by name; of rows sharing a name the first stored one counts.
QHash<QString, Regel> regelnLesen(const db::Recordset &rs, int tragezeit)
{
    QHash<QString, Regel> regeln;
    for (const auto &z : rs.rows()) {
        Regel r;
        r.name = z[0].toString();
        // The query is ordered by ID, so the first stored row of a name wins and later duplicates
        // are ignored.
        if (regeln.contains(r.name))
            continue;
        const int von = tage(z[1]);
        const int bis = tage(z[2]);
        r.bezug = datumsindex(z[3].toString());
        // Stored days count back from the expected calving. With a gestation of 285 days, TageVon
        // 10 and TageBis 20 become 265 and 275 days after the last insemination, which is 20 to 10
        // days before calving.
        if (r.bezug == kNaechsteKalbung) {
            // Counted back from the expected calving: last insemination + gestation.
            r.bezugKalbung = true;
            r.bezug = kBesamung;
            r.tageVon = tragezeit - bis;
            r.tageBis = tragezeit - von;
        } else {
            r.tageVon = von;
            r.tageBis = bis;
        }
        r.aktivKlein = datumsindex(z[4].toString());
        r.aktivGross = datumsindex(z[5].toString());
        r.erledigtKlein = datumsindex(z[6].toString());
        r.erledigtGross = datumsindex(z[7].toString());
        regeln.insert(r.name, r);
    }
    return regeln;
}

// Animal appointments by animal, in stored order.
QHash<qint64, std::vector<Tiertermin>> tiertermineLesen(const db::Recordset &rs)
{
    QHash<qint64, std::vector<Tiertermin>> tiertermine;
    for (const auto &z : rs.rows())
        tiertermine[z[0].toLongLong()].push_back({datumsortierbar(z[1]), z[2].toString()});
    return tiertermine;
}

std::vector<Tier> tiereLesen(const db::Recordset &rs)
{
    std::vector<Tier> tiere;
    tiere.reserve(size_t(rs.recordCount()));
    for (const auto &z : rs.rows()) {
        Tier t;
        t.id = z[0].toLongLong();
        t.lebensnr = feldtext(z[1]);
        t.name = feldtext(z[2]);
        t.stallplatz = feldtext(z[3]);
        t.geschlecht = z[4].toString();
        t.milchsperre = datumsortierbar(z[5]);
        t.fleischsperre = datumsortierbar(z[6]);
        for (int i = 0; i < 8; ++i)
            t.daten[size_t(i)] = datumsortierbar(z[7 + i]);
        tiere.push_back(std::move(t));
    }
    return tiere;
}

// The appointment list: from, to, kind, then the animal; the day table: the animal, one column
// per day, the notes.
void spaltenAnlegen(output::Ergebnisliste &liste, const ArbeitsplanEingaben &e, int anzahlTage)
{
    const auto kennungsspalten = [&] {
        if (e.zeigeLebensnr)
            liste.spalteHinzufuegen(QStringLiteral("lebensnr"), QStringLiteral("Lebensnr"));
        if (e.zeigeName)
            liste.spalteHinzufuegen(QStringLiteral("name"), QStringLiteral("Name"));
        if (e.zeigeStallplatz)
            liste.spalteHinzufuegen(QStringLiteral("stallplatz"), QStringLiteral("Stall/Platz"));
    };
    if (e.form == 0) {
        liste.spalteHinzufuegen(QStringLiteral("vom"), QStringLiteral("Vom"));
        liste.spalteHinzufuegen(QStringLiteral("bis"), QStringLiteral("Bis"));
        liste.spalteHinzufuegen(QStringLiteral("termin"), QStringLiteral("Terminart"));
        kennungsspalten();
    } else {
        kennungsspalten();
        // One column per day, keyed "1".."n", so the count must equal `Aufbau`'s day list.
        for (int i = 1; i <= anzahlTage; ++i)
            liste.spalteHinzufuegen(QString::number(i), QStringLiteral("WT"), output::Zentriert);
        liste.spalteHinzufuegen(QStringLiteral("terminhinweis"), QStringLiteral("Terminhinweise"));
    }
}

QString tierdatum(const Tier &t, int i)
{
    // Index -1 (no date named) gives an empty date.
    return i < 0 ? QString() : t.daten[size_t(i)];
}

// The entries of the animals and of the farm, written through the row being gathered.
class Planlauf
{
public:
    Planlauf(const ArbeitsplanEingaben &e, Aufbau &a, const std::vector<const Regel *> &gewaehlt,
             const QHash<qint64, std::vector<Tiertermin>> &tiertermine, const Fortschritt &fortschritt, int gesamt)
        : m_e(e), m_a(a), m_gewaehlt(gewaehlt), m_tiertermine(tiertermine), m_fortschritt(fortschritt),
          m_gesamt(gesamt), m_S(sortierbar(e.zeitraumStart)), m_E(sortierbar(e.zeitraumEnde))
    {
    }

    void fortschrittMelden(int erledigt)
    {
        // The callback is optional; without one, progress is not reported.
        if (m_fortschritt)
            m_fortschritt(erledigt, m_gesamt);
    }

    // One animal: its rules in the chosen order, its sale bans, its own appointments.
    void tier(const Tier &t)
    {
        // With `separat`, every rule starts from an empty window and each hit is written at once.
        // Otherwise, all hits, bans and appointments of the animal merge into one row written at
        // the end.
        m_a.zuruecksetzen();
        for (const Regel *r : m_gewaehlt) {
            if (m_e.separat) {
                m_a.vom = kVomLeer;
                m_a.bis = kBisLeer;
            }
            // Names not found are null. They are skipped and not counted, matching the total
            // computed from found rules only.
            if (!r)
                continue;
            ++m_erledigt;
            regelAnwenden(t, *r);
            fortschrittMelden(m_erledigt);
        }
        sperre(t, m_e.milchsperre, t.milchsperre, QStringLiteral("Milchverkaufssperre"));
        sperre(t, m_e.fleischsperre, t.fleischsperre, QStringLiteral("Fleischverkaufssperre"));
        if (m_e.tiertermine)
            eigeneTermine(t);
        if (!m_e.separat)
            m_a.schreiben(&t);
    }

    // The farm appointments with their repeats in the period, one row each.
    void betriebstermine(const db::Recordset &rs)
    {
        for (const auto &z : rs.rows()) {
            const QString gespeichert = datumsortierbar(z[1]);
            if (gespeichert.isEmpty())
                continue;
            const QString art = z[0].toString();
            for (const QDate &d : terminvorkommenImZeitraum(ausSortierbar(gespeichert), z[2].toString(),
                                                            m_e.zeitraumStart, m_e.zeitraumEnde)) {
                // Each occurrence becomes its own row without an animal, so its identity cells are
                // empty.
                m_a.vom = m_a.bis = sortierbar(d);
                m_a.text = art;
                m_a.schreiben(nullptr);
            }
        }
    }

private:
    // A rule's window from its reference date, listed when it touches the period; the rule's
    // active and done dates may exclude the animal.
    void regelAnwenden(const Tier &t, const Regel &r)
    {
        // An empty sex counts as female when only female animals are wanted.
        const bool maennlichOderAnders = !t.geschlecht.isEmpty() && t.geschlecht != QLatin1String("W");
        bool ausgeschlossen = m_e.nurWeiblich && maennlichOderAnders;
        const QString ak = tierdatum(t, r.aktivKlein), ag = tierdatum(t, r.aktivGross);
        // The rule is excluded when its "aktiv klein" date is after its "aktiv gross" date, or its
        // "erledigt klein" date is before its "erledigt gross" date.
        if (!ak.isEmpty() && !ag.isEmpty() && ak > ag)
            ausgeschlossen = true;
        const QString ek = tierdatum(t, r.erledigtKlein), eg = tierdatum(t, r.erledigtGross);
        if (!ek.isEmpty() && !eg.isEmpty() && ek < eg)
            ausgeschlossen = true;
        const QString bezug = tierdatum(t, r.bezug);
        if (!ausgeschlossen && !bezug.isEmpty()) {
            const QDate b = ausSortierbar(bezug);
            const QString ws = sortierbar(b.addDays(r.tageVon));
            const QString we = sortierbar(b.addDays(r.tageBis));
            // Listed when the window starts in the period, ends in it, or spans it. For a period
            // 20240301–20240331, the window 20240225–20240405 passes by the third test.
            const bool gelistet = (m_S <= ws && ws <= m_E) || (m_S <= we && we <= m_E) || (ws < m_S && we > m_E);
            if (gelistet) {
                m_a.eintrag(ws, we, r.name);
                if (m_e.separat)
                    m_a.schreiben(&t);
            }
        }
    }

    void sperre(const Tier &t, bool an, const QString &bis, const QString &name)
    {
        // Skipped when the ban is off, has no date or ended before the period starts. Otherwise
        // the window runs from the period start to at least the ban's end.
        if (!an || bis.isEmpty() || bis < m_S)
            return;
        m_a.vom = m_S;
        if (bis > m_a.bis)
            m_a.bis = bis;
        if (!m_a.text.isEmpty())
            m_a.text += QStringLiteral(" | ");
        m_a.text += name;
        if (m_e.separat)
            m_a.schreiben(&t);
    }

    void eigeneTermine(const Tier &t)
    {
        const auto it = m_tiertermine.constFind(t.id);
        if (it == m_tiertermine.constEnd())
            return;
        for (const Tiertermin &tt : it.value()) {
            // Only appointments dated inside the period are listed.
            if (tt.datum.isEmpty() || tt.datum < m_S || tt.datum > m_E)
                continue;
            m_a.eintrag(tt.datum, tt.datum, tt.art);
            if (m_e.separat)
                m_a.schreiben(&t);
        }
    }

    const ArbeitsplanEingaben &m_e;
    Aufbau &m_a;
    const std::vector<const Regel *> &m_gewaehlt;
    const QHash<qint64, std::vector<Tiertermin>> &m_tiertermine;
    const Fortschritt &m_fortschritt;
    const int m_gesamt;
    int m_erledigt = 0;
    const QString m_S;   // period start, "yyyymmdd"
    const QString m_E;   // period end
};

// Stable sorts, the minor key first; a key whose column is not shown is passed over.
void zeilenSortieren(output::Ergebnisliste &liste, const ArbeitsplanEingaben &e)
{
    auto &zeilen = liste.zeilen();
    const auto sortiere = [&](const QString &schluessel, int typ) {
        const int spalte = liste.spaltenIndex(schluessel);
        if (spalte >= 0)
            output::ergebnislisteSortieren(zeilen, spalte, typ, false);
    };
    // In case 3 the vom sort runs last, so form 0 rows end up ordered by date, with ties kept in
    // Lebensnr order. If a chosen column is hidden, rows keep their creation order.
    switch (e.sortierung) {
    case 1: sortiere(QStringLiteral("name"), output::Text); break;
    case 2: sortiere(QStringLiteral("stallplatz"), output::Text); break;
    case 3:
        sortiere(QStringLiteral("lebensnr"), output::Text);
        if (e.form == 0)
            sortiere(QStringLiteral("vom"), output::Datum);
        break;
    default: sortiere(QStringLiteral("lebensnr"), output::Text); break;
    }
}

// The day table's head rows on top: weekday, day, month and year of each day, and an empty row.
void kopfzeilenVoranstellen(output::Ergebnisliste &liste, const ArbeitsplanEingaben &e)
{
    static const char *const kWochentage[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    const int anzahlKennungen = int(e.zeigeLebensnr) + int(e.zeigeName) + int(e.zeigeStallplatz);
    // Five head rows; the fifth stays empty.
    QList<QStringList> kopf(5);
    // Blank cells under the identity columns, so the dates line up with the day columns.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < anzahlKennungen; ++j)
            kopf[i] << QString();
    for (QDate d = e.zeitraumStart; d <= e.zeitraumEnde; d = d.addDays(1)) {
        const QString text = datumtext(d);
        // `dayOfWeek()` is 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0, which is "So".
        kopf[0] << QString::fromLatin1(kWochentage[d.dayOfWeek() % 7]);
        // Day, month and year are cut from fixed positions of `datumtext`'s result.
        kopf[1] << text.mid(0, 2);
        kopf[2] << text.mid(3, 2);
        kopf[3] << text.mid(8, 2);
    }
    const int breite = liste.anzahlSpalten();
    // Pads each head row to the full width, which covers the notes column.
    for (QStringList &k : kopf)
        while (k.size() < breite)
            k << QString();
    auto &zeilen = liste.zeilen();
    // Prepended after sorting so the head rows stay on top.
    zeilen = kopf + zeilen;
}

} // namespace

output::Ergebnisliste arbeitsplanBerechnen(const ArbeitsplanEingaben &e, const ArbeitsplanDaten &daten,
                                   const Fortschritt &fortschritt)
{
    output::Ergebnisliste liste;

    const QHash<QString, Regel> regeln = regelnLesen(daten.regeln, e.tragezeit);
    std::vector<const Regel *> gewaehlt;
    for (const QString &name : e.regeln) {
        const auto it = regeln.constFind(name);
        // Keeps the user's rule order. An unknown name is kept as null so the position is
        // preserved.
        gewaehlt.push_back(it == regeln.constEnd() ? nullptr : &it.value());
    }
    int gefunden = 0;
    for (const Regel *r : gewaehlt)
        gefunden += r ? 1 : 0;
    const QHash<qint64, std::vector<Tiertermin>> tiertermine =
        e.tiertermine ? tiertermineLesen(daten.tiertermine) : QHash<qint64, std::vector<Tiertermin>>{};
    const std::vector<Tier> tiere = tiereLesen(daten.tiere);

    Aufbau a(e, liste);
    spaltenAnlegen(liste, e, int(a.tageImZeitraum().size()));

    // The total is found rules × animals, the same count `tier()` advances per applied rule.
    Planlauf lauf(e, a, gewaehlt, tiertermine, fortschritt, gefunden * int(tiere.size()));
    lauf.fortschrittMelden(0);
    for (const Tier &t : tiere)
        lauf.tier(t);
    if (e.betriebstermine)
        lauf.betriebstermine(daten.termine);
    lauf.fortschrittMelden(0);

    // With no rows, an empty list without columns is returned.
    if (liste.anzahlZeilen() == 0)
        return {};
    zeilenSortieren(liste, e);
    if (e.form == 1)
        kopfzeilenVoranstellen(liste, e);
    return liste;
}

} // namespace kerfa::workplan
