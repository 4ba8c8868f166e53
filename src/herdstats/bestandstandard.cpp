/*
 * Builds the report of the user's herd groups from Bestandsoptionen. bestandStandardBericht
 * completes the options, reads the herd once and converts each animal to the Bestandstier that
 * istMitglied reads. For each chosen name it then re-reads that group's row through gruppeSuchen,
 * writes the heading and the "Von … bis …" row, tests every animal at the reference date and
 * closes the block with gruppenabschluss. alterseinheit and datumPlus turn the group's unit into
 * calendar steps for the age window, while tageJeEinheit turns it into a divisor for the age
 * column. A database error is reported under the step that was running.
 */
#include "bestandstandard.h"

#include "bestandtiere.h"

#include "core/kxsubs.h"

#include <array>

namespace kerfa::herdstats {

namespace {

// Days, weeks, months and years in days, for the age column.
double tageJeEinheit(Alterseinheit e)
{
    switch (e) {
    case Alterseinheit::Wochen: return 7.0;
    // Average month: 365 days read as 12.0 Monate.
    case Alterseinheit::Monate: return 365.0 / 12.0;
    case Alterseinheit::Jahre: return 365.0;
    case Alterseinheit::Tage: break;
    }
    return 1.0;
}

// NULL, invalid or empty text gives nullopt, which leaves the group without members; a fractional
// reading is truncated toward zero by the cast.
std::optional<qint64> ganzzahlOderNichts(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QString t = feldtext(v);
    if (t.isEmpty())
        return std::nullopt;
    return qint64(dezimalzahllesen(t));
}

// Column positions must match the select in gruppeSuchen: 0 Tiergruppe through 7 Mitbesamung.
Bestandsgruppe gruppeAusZeile(const db::Recordset &rs, int zeile)
{
    Bestandsgruppe g;
    g.name = feldtext(rs.valueAt(zeile, 0));
    g.altervon = ganzzahlOderNichts(rs.valueAt(zeile, 1));
    g.alterbis = ganzzahlOderNichts(rs.valueAt(zeile, 2));
    g.zeit = feldtext(rs.valueAt(zeile, 3));
    g.geschlecht = feldtext(rs.valueAt(zeile, 4));
    // Wert stays a Betrag so gruppenabschluss multiplies the exact amount.
    g.wert = Betrag::ausWert(rs.valueAt(zeile, 5));
    g.mindestlakt = dezimalzahllesen(feldtext(rs.valueAt(zeile, 6)));
    g.mitbesamung = feldtext(rs.valueAt(zeile, 7));
    return g;
}

// The groups' own texts for the "Von … bis …" row.
struct Gruppenzeile
{
    // von and bis keep the stored texts, so the heading shows what was entered rather than the
    // parsed whole numbers.
    Bestandsgruppe gruppe;
    QString von, bis;
};

std::optional<Gruppenzeile> gruppeSuchen(db::Database &db, const QString &name)
{
    // Case-insensitive match; with several rows of the same name the lowest ID wins.
    const db::Recordset rs = db.query(
        QStringLiteral("select Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, Mindestlakt, Mitbesamung "
                       "from Bestandsoptionen where Tiergruppe = ? COLLATE NOCASEDE order by ID limit 1"),
        {name});
    if (rs.isEmpty())
        return std::nullopt;
    return Gruppenzeile{gruppeAusZeile(rs, 0), feldtext(rs.valueAt(0, 1)), feldtext(rs.valueAt(0, 2))};
}

// Copies only what istMitglied reads; besamt is just whether L_Besamung holds a date.
Bestandstier alsBestandstier(const Bestandsherdentier &t)
{
    Bestandstier b;
    b.geburtsdatum = t.geburtsdatum;
    b.geschlecht = t.geschlecht;
    b.zugangsdatum = t.zugangsdatum;
    b.abgangsdatum = t.abgangsdatum;
    b.anzLakt = t.anzLakt;
    b.besamt = t.lBesamung.isValid();
    return b;
}

} // namespace

// Exact, case-sensitive comparison; any other text, empty included, counts as days.
Alterseinheit alterseinheit(const QString &zeit)
{
    if (zeit == QLatin1String("Wochen"))
        return Alterseinheit::Wochen;
    if (zeit == QLatin1String("Monate"))
        return Alterseinheit::Monate;
    if (zeit == QLatin1String("Jahre"))
        return Alterseinheit::Jahre;
    return Alterseinheit::Tage;
}

QDate datumPlus(const QDate &von, qint64 anzahl, Alterseinheit einheit)
{
    // An invalid start gives an invalid date, which makes istMitglied refuse the animal.
    if (!von.isValid())
        return {};
    switch (einheit) {
    case Alterseinheit::Wochen: return von.addDays(anzahl * 7);
    // Both clamps cap the step at 10,000 years (120,000 months) so the int cast cannot wrap.
    case Alterseinheit::Monate: return von.addMonths(int(std::clamp<qint64>(anzahl, -120000, 120000)));
    case Alterseinheit::Jahre: return von.addYears(int(std::clamp<qint64>(anzahl, -10000, 10000)));
    case Alterseinheit::Tage: break;
    }
    return von.addDays(anzahl);
}

// Example: group 12 to 24 Monate, "W", Mindestlakt 0, "N"; a female born 15.03.2022, reference
// 01.06.2023: the window is 15.03.2023..15.03.2024, the date lies inside, so she is a member.
bool istMitglied(const Bestandsgruppe &g, const Bestandstier &t, const QDate &bezugsdatum, bool imBetrieb)
{
    // A missing bound excludes everyone before any animal field is looked at.
    if (!g.altervon || !g.alterbis)
        return false;
    // 1. A birth date.
    if (!t.geburtsdatum.isValid())
        return false;
    // 2. The sex: exactly the stored texts; an animal without sex only in "E" groups.
    if (g.geschlecht != QLatin1String("E") && t.geschlecht != g.geschlecht)
        return false;
    // 3. The age window, both bounds inclusive.
    const Alterseinheit e = alterseinheit(g.zeit);
    const QDate von = datumPlus(t.geburtsdatum, *g.altervon, e);
    const QDate bis = datumPlus(t.geburtsdatum, *g.alterbis, e);
    // An invalid reference date excludes every animal.
    if (!bezugsdatum.isValid() || !von.isValid() || !bis.isValid() || von > bezugsdatum || bezugsdatum > bis)
        return false;
    // 4. In the herd on the reference date. The defaults are the program's own, 12.12.2099 included.
    if (imBetrieb) {
        const QDate zugang = t.zugangsdatum.isValid() ? t.zugangsdatum : QDate(1901, 1, 1);
        const QDate abgang = t.abgangsdatum.isValid() ? t.abgangsdatum : QDate(2099, 12, 12);
        if (zugang > bezugsdatum || bezugsdatum > abgang)
            return false;
    }
    // 5. The minimum lactation count.
    if (g.mindestlakt > t.anzLakt)
        return false;
    // 6. The insemination, whenever it was.
    if (g.mitbesamung == QLatin1String("N"))
        return true;
    // Any Mitbesamung other than "N" or "J" gives false.
    return g.mitbesamung == QLatin1String("J") && t.besamt;
}

QString alterText(const QDate &geburtsdatum, const QDate &arbeitsdatum, const QString &zeit)
{
    // Example: 100 days with zeit "Wochen" gives 100 ÷ 7 = 14.29, shown as "14.3" padded to six,
    // then " Wochen". An unknown zeit divides by 1 but still prints its own text.
    const double tage = double(tageBis(geburtsdatum, arbeitsdatum));
    return zahl1rechtsbuendig(tage / tageJeEinheit(alterseinheit(zeit)), 6) + QLatin1Char(' ') + zeit;
}

QStringList gruppenabschluss(qint64 anzahl, const Betrag &wert)
{
    if (anzahl == 0)
        return {QStringLiteral("Kein Bestand")};
    // The product is computed on Betrag: 3 head at 1250.50 give "Gesamtwert: 3751.50".
    return {QStringLiteral("Anzahl Tiere: ") + reports::zahlMitVorzeichenstelle(anzahl),
            QStringLiteral("Gesamtwert: ") + (wert * anzahl).fest(2)};
}

QStringList bestandsgruppenNamen(db::Database &db)
{
    QStringList namen;
    // Same-named groups keep their insert order through the ID tie-break.
    const db::Recordset rs = db.query(QStringLiteral("select Tiergruppe from Bestandsoptionen order by Tiergruppe COLLATE DE, ID"));
    for (const auto &zeile : rs.rows())
        namen << feldtext(zeile[0]);
    return namen;
}

QStringList tierdatenFelder(db::Database &db)
{
    return db.columns(QStringLiteral("Tierdaten"));
}

QString bestandSortierfeld(int sortierung)
{
    static const std::array<const char *, 4> felder{"Lebensnr", "Tiername", "StallPlatz", "Geburtsdatum"};
    // An out-of-range choice falls back to Lebensnr.
    return QString::fromLatin1(felder[size_t(sortierung >= 0 && sortierung <= 3 ? sortierung : 0)]);
}

reports::Berichtsausgang bestandStandardBericht(BestandStandardOptionen &o, const QStringList &liste, db::Database &db,
                                                const QString &arbeitsdatum, const Fortschritt &fortschritt)
{
    // Names the phase for the error message: the animal reading until the group loop starts, the
    // options after that.
    QString schritt = QStringLiteral("Das Lesen der Tierdaten");
    try {
        // 1. Groups.
        if (liste.isEmpty())
            return reports::meldungAusgang(kBestandKeineGruppenLauf);
        QStringList gruppen;
        // Chosen names keep the list's order, and names not in the list are dropped.
        for (const QString &g : liste)
            if (o.gruppen.contains(g))
                gruppen << g;
        if (gruppen.isEmpty())
            gruppen = liste;
        o.gruppen = gruppen;
        // 2. Fields.
        const QStringList alleFelder = tierdatenFelder(db);
        QStringList felder;
        for (const QString &f : alleFelder)
            if (o.felder.contains(f))
                felder << f;
        if (felder.isEmpty())
            felder = alleFelder;
        o.felder = felder;
        // 3. The reference date; an empty or unreadable one is the working date.
        QString bezug = datumergaenzen(o.bezugsdatum.trimmed(), arbeitsdatum);
        if (bezug.isEmpty())
            bezug = arbeitsdatum;
        o.bezugsdatum = bezug;
        const QDate bezugsdatum = datumlesen(bezug);
        const QDate arbeitstag = datumlesen(arbeitsdatum);

        // 4. The animals, read once.
        const Bestandsherde herde =
            bestandsherdeLesen(db, Bestandsabfrage{o.felder, o.nurSelektierte, false, o.sortierung});
        if (herde.tiere.empty())
            return reports::meldungAusgang(kKeineTiereGefunden);
        std::vector<Bestandstier> tiere;
        tiere.reserve(herde.tiere.size());
        for (const Bestandsherdentier &t : herde.tiere)
            tiere.push_back(alsBestandstier(t));

        const int n = int(herde.tiere.size());
        // erledigt advances only for found groups with both age bounds, so it can end below
        // gesamt.
        const int gesamt = int(gruppen.size()) * n;
        int erledigt = 0;
        if (fortschritt)
            fortschritt(0, gesamt);

        reports::Berichtstabelle t;
        bestandsspaltenAnlegen(t, herde, o.alter);
        schritt = QStringLiteral("Das Lesen der Bestandsoptionen");
        for (const QString &name : gruppen) {
            const std::optional<Gruppenzeile> gz = gruppeSuchen(db, name);
            if (!gz)
                continue;   // deleted since the window loaded
            const Bestandsgruppe &g = gz->gruppe;
            t.zeileHinzufuegen({name});
            t.zeileHinzufuegen({QStringLiteral("Von ") + gz->von + QStringLiteral(" bis ") + gz->bis + QLatin1Char(' ') + g.zeit});
            qint64 anzahl = 0;
            // A group with a missing bound still gets its heading and "Kein Bestand".
            if (g.altervon && g.alterbis) {
                for (int i = 0; i < n; ++i) {
                    // tiere and herde.tiere share the index: the test reads the converted animal,
                    // the cells come from the original.
                    if (istMitglied(g, tiere[size_t(i)], bezugsdatum, o.imBetrieb)) {
                        ++anzahl;
                        t.zeileBeginnen();
                        for (const QString &z : herde.tiere[size_t(i)].zellen)
                            t.zelle(z);
                        if (o.alter)
                            t.zelle(alterText(herde.tiere[size_t(i)].geburtsdatum, arbeitstag, g.zeit));
                    }
                }
                erledigt += n;
                if (fortschritt)
                    fortschritt(erledigt, gesamt);
            }
            for (const QString &z : gruppenabschluss(anzahl, g.wert))
                t.zeileHinzufuegen({z});
            t.leerzeileHinzufuegen();
            t.leerzeileHinzufuegen();
        }
        return reports::listeOderLeer(std::move(t));
    } catch (const db::DbError &e) {
        return reports::fehlerAusgang(schritt, e);
    }
}

} // namespace kerfa::herdstats
