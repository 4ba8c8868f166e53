/*
 * Computes the costs and incomes of each animal as a Tierwerte array. Indexes 0 to 8 are costs, 9
 * to 12 are incomes, and 13 to 15 are their totals. tierauswahlabfrage picks the animals and lesen
 * fills one Summen with grouped database sums, either for one animal or for all of them. werte
 * then combines these sums with feeding days, milk days and the milk price. rentabilitaetsliste
 * runs these steps for a report and adds a sum row and farm-wide rows read by betriebsbetraglesen.
 * The free functions fill in input defaults and check the year range.
 */
#include "rentabilitaet.h"

#include "core/kxsubs.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kerfa::bookkeeping {

namespace {

// The per-animal cost and income sums: value index, table, field.
struct Tiersumme
{
    int index;
    const char *tabelle;
    const char *feld;
};
// Only these seven values are plain sums per animal; werte derives indexes 6 to 9, 11 and 12 from
// other sources.
constexpr std::array<Tiersumme, 7> Tiersummen{{{0, "Rindern", "Kosten"},
                                               {1, "Besamung", "Kosten"},
                                               {2, "Traechtigkeitsfeststellung", "Kosten"},
                                               {3, "Trockenstellung", "Kosten"},
                                               {4, "Geburtenzugang", "Kosten"},
                                               {5, "Gesundheitsdaten", "Kosten"},
                                               {10, "Geburtenzugang", "Wert"}}};

// A CURRENCY sum, exact: the stored values hold at most four decimals.
QString exakteSumme(const QString &feld)
{
    // Rounds each value to ten-thousandths before summing, so the sum adds integers; 1.2345 is
    // summed as 12345.
    return QStringLiteral("sum(CAST(round(%1 * 10000) AS INTEGER))").arg(db::quoteIdentifier(feld));
}

Betrag summeLesen(const QVariant &v)
{
    // The sum is in ten-thousandths, so 123400 becomes 12.34.
    return Betrag::ausZehntausendsteln(v.toLongLong()).gerundet(2);
}

QDate datumLesen(const QVariant &v)
{
    // A text date uses only its first ten characters, so a time part is dropped; an unreadable
    // text gives an invalid QDate.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

// Each map is keyed by the animal id (Kennung). It is read once and looked up per animal, so an
// animal without rows gets a default Betrag.
struct RentabilitaetLogik::Summen
{
    std::array<QHash<qint64, Betrag>, AnzahlTierwerte> summen; // by value index
    QHash<qint64, Betrag> sommer, winter;
    struct Milch
    {
        QDate erster, letzter;
        // Stays true only when no MLP row of the animal lacks a date.
        bool alleDatiert = true;
        double menge = 0, fett = 0, eiweiss = 0;
    };
    QHash<qint64, Milch> milch;
};

RentabilitaetLogik::RentabilitaetLogik(db::Database &db, QDate arbeitsdatum, const Milchpreise &preise)
    : m_db(db), m_arbeitsdatum(arbeitsdatum), m_preise(preise)
{
}

QList<RentabilitaetsTier> RentabilitaetLogik::tierauswahlabfrage(int auswahl, qint64 aktuellesTier) const
{
    static const QString Bedingungen[] = {
        QStringLiteral(" WHERE Abgangsdatum IS NULL"),
        QStringLiteral(" WHERE Selektiert = 'X'"),
        QStringLiteral(" WHERE Geschlecht = 'W' AND Abgangsdatum IS NULL"),
        QStringLiteral(" WHERE Geschlecht = 'M' AND Abgangsdatum IS NULL"),
        QStringLiteral(" WHERE AnzLakt > 0 AND Abgangsdatum IS NULL"),
        QStringLiteral(" WHERE ID = ?"),
    };
    // An out-of-range choice is clamped: 7 becomes 5 (one animal by ID), and -1 becomes 0.
    auswahl = std::clamp(auswahl, 0, 5);
    QVariantList werte;
    // Only condition 5 has a placeholder, so the id is bound only then.
    if (auswahl == 5)
        werte << aktuellesTier;
    const db::Recordset rs = m_db.query(
        QStringLiteral("SELECT Lebensnr, TierName, StallPlatz, Geburtsdatum, Abgangsdatum, ID, Einkaufspreis, "
                       "Verkaufspreis FROM Tierdaten")
            + Bedingungen[auswahl] + QStringLiteral(" ORDER BY ID"),
        werte);
    QList<RentabilitaetsTier> tiere;
    tiere.reserve(rs.recordCount());
    for (const auto &z : rs.rows()) {
        RentabilitaetsTier t;
        t.lebensnr = z.value(0).toString();
        t.tiername = z.value(1).toString();
        t.stallplatz = z.value(2).toString();
        t.geburtsdatum = datumLesen(z.value(3));
        t.abgangsdatum = datumLesen(z.value(4));
        t.id = z.value(5).toLongLong();
        t.einkaufspreis = Betrag::ausWert(z.value(6)).gerundet(2);
        t.verkaufspreis = Betrag::ausWert(z.value(7)).gerundet(2);
        tiere << t;
    }
    return tiere;
}

RentabilitaetLogik::Summen RentabilitaetLogik::lesen(const QList<qint64> *nurId, const Rentabilitaetsauswahl &a) const
{
    // The same condition for every table: one animal or all, and the period as bound dates.
    QString bedingung = QStringLiteral(" WHERE 1 = 1");
    QVariantList werte;
    // Exactly one id narrows every query to that animal. Null or several ids read all animals.
    if (nurId && nurId->size() == 1) {
        bedingung += QStringLiteral(" AND Kennung = ?");
        werte << nurId->first();
    }
    if (a.nachZeitraum) {
        // Up to the start of the next year, so a stored time of day on 31 December counts too.
        bedingung += QStringLiteral(" AND Datum >= ? AND Datum < ?");
        // For the years 2020 to 2021, this binds 2020-01-01 and 2022-01-01.
        werte << QDate(a.jahrVon, 1, 1) << QDate(a.jahrBis + 1, 1, 1);
    }
    Summen s;
    for (const Tiersumme &t : Tiersummen) {
        if (!a.gewuenscht[t.index])
            continue;
        const db::Recordset rs = m_db.query(QStringLiteral("SELECT Kennung, %1 FROM %2%3 GROUP BY Kennung")
                                                .arg(exakteSumme(QString::fromLatin1(t.feld)),
                                                     QString::fromLatin1(t.tabelle), bedingung),
                                            werte);
        for (const auto &z : rs.rows())
            s.summen[t.index].insert(z.value(0).toLongLong(), summeLesen(z.value(1)));
    }
    // Feed costs are summed separately for summer ('J') and winter ('N'). Rows with any other flag
    // are left out.
    if (a.gewuenscht[6]) {
        const db::Recordset rs = m_db.query(
            QStringLiteral("SELECT Kennung, Sommer, %1 FROM Futterdaten%2 AND Sommer IN ('J', 'N') GROUP BY Kennung, Sommer")
                .arg(exakteSumme(QStringLiteral("Kosten")), bedingung),
            werte);
        for (const auto &z : rs.rows())
            (z.value(1).toString() == QStringLiteral("J") ? s.sommer : s.winter)
                .insert(z.value(0).toLongLong(), summeLesen(z.value(2)));
    }
    // count(*) - count(Datum) counts the test days without a date, because count(Datum) skips
    // NULLs.
    if (a.gewuenscht[9]) {
        const db::Recordset rs = m_db.query(
            QStringLiteral("SELECT Kennung, min(Datum), max(Datum), count(*) - count(Datum), avg(Menge), avg(Fett), "
                           "avg(Eiweiss) FROM MLPDaten%1 GROUP BY Kennung")
                .arg(bedingung),
            werte);
        for (const auto &z : rs.rows()) {
            Summen::Milch m;
            m.erster = datumLesen(z.value(1));
            m.letzter = datumLesen(z.value(2));
            // A test day without date sorts first, and the days then are not counted.
            m.alleDatiert = z.value(3).toLongLong() == 0;
            // The averages are rounded to two decimals before they reach the milk price.
            m.menge = zweiStellen(z.value(4).toDouble());
            m.fett = zweiStellen(z.value(5).toDouble());
            m.eiweiss = zweiStellen(z.value(6).toDouble());
            s.milch.insert(z.value(0).toLongLong(), m);
        }
    }
    return s;
}

Tierwerte RentabilitaetLogik::werte(const RentabilitaetsTier &tier, const Rentabilitaetsauswahl &a, const Summen &s) const
{
    // Value-initialised to zero, so unrequested values stay zero and add nothing to the totals.
    Tierwerte w{};
    for (const Tiersumme &t : Tiersummen)
        if (a.gewuenscht[t.index])
            w[t.index] = s.summen[t.index].value(tier.id);
    if (a.gewuenscht[6]) {
        const double tage = futtertage(tier, a, m_arbeitsdatum);
        // Daily feed costs are scaled by the days and the percentage shares. For example, winter
        // 2.00, summer 1.00, 365 days and 50/50 give 365 + 182.5 = 547.50.
        w[6] = cent(s.winter.value(tier.id).alsDouble() * tage * a.winteranteil / 100.0
                    + s.sommer.value(tier.id).alsDouble() * tage * a.sommeranteil / 100.0);
    }
    if (a.gewuenscht[7])
        w[7] = tier.einkaufspreis;
    if (a.gewuenscht[8])
        w[8] = a.pauschaleKosten;
    if (a.gewuenscht[9]) {
        const auto m = s.milch.constFind(tier.id);
        if (m != s.milch.cend()) {
            // When any test day has no date, the milking period falls back to 30 days.
            const int tage = m->alleDatiert ? melktage(m->erster, m->letzter) : 30;
            // The milk income is the average amount times the days times the price per unit.
            w[9] = cent(m->menge * tage * milchpreis(m_preise, a.milchzuschlaege, m->fett, m->eiweiss));
        }
    }
    if (a.gewuenscht[11])
        w[11] = tier.verkaufspreis;
    if (a.gewuenscht[12])
        w[12] = a.pauschaleEinnahmen;
    // Totals: 13 is the costs 0 to 8, 14 is the incomes 9 to 12, and 15 is the incomes minus the
    // costs.
    for (int i = 0; i <= 8; ++i)
        w[13] += w[i];
    for (int i = 9; i <= 12; ++i)
        w[14] += w[i];
    w[15] = w[14] - w[13];
    return w;
}

Tierwerte RentabilitaetLogik::tierwerteberechnen(const RentabilitaetsTier &tier, const Rentabilitaetsauswahl &a) const
{
    // A one-element list makes lesen read only this animal.
    const QList<qint64> id{tier.id};
    return werte(tier, a, lesen(&id, a));
}

QList<Tierwerte> RentabilitaetLogik::alleTierwerte(const QList<RentabilitaetsTier> &tiere,
                                                   const Rentabilitaetsauswahl &a) const
{
    QList<Tierwerte> ergebnis;
    if (tiere.isEmpty())
        return ergebnis;
    QList<qint64> ids;
    // One animal narrows the queries. Otherwise, all animals are summed in one pass per table and
    // picked by id, which is not limited to the listed animals.
    if (tiere.size() == 1)
        ids << tiere.first().id;
    const Summen s = lesen(tiere.size() == 1 ? &ids : nullptr, a);
    ergebnis.reserve(tiere.size());
    for (const RentabilitaetsTier &t : tiere)
        ergebnis << werte(t, a, s);
    return ergebnis;
}

Betrag RentabilitaetLogik::betriebsbetraglesen(const QString &tabelle, const QString &feld,
                                               const Rentabilitaetsauswahl &a) const
{
    // Farm-wide total over the whole table; only the period narrows it.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(exakteSumme(feld), db::quoteIdentifier(tabelle));
    QVariantList werte;
    if (a.nachZeitraum) {
        sql += QStringLiteral(" WHERE Datum >= ? AND Datum < ?");
        werte << QDate(a.jahrVon, 1, 1) << QDate(a.jahrBis + 1, 1, 1);
    }
    const db::Recordset rs = m_db.query(sql, werte);
    // No result row gives a zero Betrag.
    return rs.isEmpty() ? Betrag() : summeLesen(rs.valueAt(0, 0));
}

int RentabilitaetLogik::futtertage(const RentabilitaetsTier &tier, const Rentabilitaetsauswahl &a, QDate arbeitsdatum)
{
    qint64 tage = 0;
    if (a.nachZeitraum) {
        // Counts 365 days per year. When the period ends in the working year, the days still to
        // come up to 31 December are taken off. For 2023 with working date 2023-03-01, that is 365
        // - 305 = 60.
        tage = qint64(a.jahrBis - a.jahrVon + 1) * 365;
        if (a.jahrBis == arbeitsdatum.year())
            tage -= arbeitsdatum.daysTo(QDate(arbeitsdatum.year(), 12, 31));
    } else if (tier.geburtsdatum.isValid()) {
        // Without a period, the days run from birth to the exit date, or else to the working date.
        // Without a valid birth date, there are 0 days.
        const QDate ende = tier.abgangsdatum.isValid() ? tier.abgangsdatum : arbeitsdatum;
        tage = tier.geburtsdatum.daysTo(ende);
    }
    // An exit or working date before the birth feeds no days rather than negative ones.
    return int(std::clamp<qint64>(tage, 0, 1000000));
}

int RentabilitaetLogik::melktage(QDate erster, QDate letzter)
{
    // 30 plus the days between the first and last test. For 2023-01-10 to 2023-03-11, that is 30 +
    // 60 = 90.
    if (erster.isValid() && letzter.isValid() && erster != letzter)
        return 30 + int(erster.daysTo(letzter));
    return 30;
}

double RentabilitaetLogik::milchpreis(const Milchpreise &p, bool zuschlaege, double fett, double eiweiss)
{
    double preis = p.milchpreis;
    if (zuschlaege) {
        // A surcharge is paid per tenth above the base, and nothing is taken off below it. Fat 4.2
        // on a base of 4.0 with a surcharge of 0.01 adds 0.2 × 10 × 0.01 = 0.02.
        const double f = fett - p.fettBasis;
        if (f > 0)
            preis += f * 10 * p.fettZuschlag;
        const double e = eiweiss - p.eiweissBasis;
        if (e > 0)
            preis += e * 10 * p.eiweissZuschlag;
    }
    return preis;
}

Betrag RentabilitaetLogik::cent(double wert)
{
    // NaN or infinity gives the default Betrag instead of a rounded one.
    if (!std::isfinite(wert))
        return {};
    return Betrag::ausDouble(wert).gerundet(2);
}

double RentabilitaetLogik::zweiStellen(double wert)
{
    return cent(wert).alsDouble();
}

// Column titles by value index, in the order of Tierwerte.
const std::array<const char *, AnzahlTierwerte> Wertspalten{
    "K-Rindern",  "K-Besamung", "K-Trächtig", "K-Trocken",  "K-GeburtZu", "K-Gesund", "K-Futter",
    "K-Tiereink", "K-Pauschal", " E-Milch",   "E-Kälber",   "E-Tierverk", "E-Pauschal", "K-Summe",
    "E-Summe",    "KE-Gesamt"};

const std::array<const char *, 5> Betriebszeilen{"Verkäufe", "Einkäufe", "Betriebseinnahmen", "Betriebsausgaben",
                                                 "Milchverkäufe"};

output::Ergebnisliste rentabilitaetsliste(const RentabilitaetLogik &logik, const Rentabilitaetslauf &lauf)
{
    // Animal columns are keyed 17 to 19, after the value indexes, which key their own columns.
    static const char *const Tierschluessel[] = {"Lebensnr", "Tiername", "StallPlatz"};
    output::Ergebnisliste liste;
    QStringList praefix; // one empty cell per animal column, so labels stand in the first column
    for (int i = 0; i < 3; ++i)
        if (lauf.tierspalten[i]) {
            liste.spalteHinzufuegen(QString::number(17 + i), QString::fromUtf8(Tierschluessel[i]), output::Links);
            praefix << QString();
        }
    for (int i = 0; i < AnzahlTierwerte; ++i)
        if (lauf.auswahl.gewuenscht[i])
            liste.spalteHinzufuegen(QString::number(i), QString::fromUtf8(Wertspalten[i]), output::Rechts);

    const QList<RentabilitaetsTier> tiere = logik.tierauswahlabfrage(lauf.auswahl.tierauswahl, lauf.auswahl.aktuellesTier);
    const QList<Tierwerte> werte = logik.alleTierwerte(tiere, lauf.auswahl);
    Tierwerte summen{};
    for (int t = 0; t < tiere.size(); ++t) {
        const RentabilitaetsTier &tier = tiere.at(t);
        const QString felder[] = {tier.lebensnr, tier.tiername, tier.stallplatz};
        QStringList zellen;
        for (int i = 0; i < 3; ++i)
            if (lauf.tierspalten[i])
                zellen << felder[i];
        for (int i = 0; i < AnzahlTierwerte; ++i) {
            // Sums every index, requested or not; unrequested ones are zero.
            summen[i] += werte.at(t)[i];
            if (lauf.auswahl.gewuenscht[i])
                zellen << werte.at(t)[i].waehrung();
        }
        liste.zeileHinzufuegen(zellen);
    }
    const auto beschriftet = [&](const QString &titel, const QStringList &betraege) {
        // The label takes the first animal column, the amounts start at the first value column.
        // A run always lists an animal column; without one the label stands ahead of the amounts.
        QStringList zellen{titel};
        // The label takes one animal column, and the remaining animal columns stay empty. With two
        // animal columns, a row is the title, one empty cell, then the amounts.
        zellen += praefix.mid(1);
        zellen += betraege;
        liste.zeileHinzufuegen(zellen);
    };
    if (!tiere.isEmpty() && lauf.summenzeile) {
        liste.zeileHinzufuegen(QString());
        QStringList betraege;
        for (int i = 0; i < AnzahlTierwerte; ++i)
            if (lauf.auswahl.gewuenscht[i])
                betraege << summen[i].waehrung();
        beschriftet(QStringLiteral("Summe"), betraege);
    }
    if (std::any_of(lauf.betrieb.begin(), lauf.betrieb.end(), [](bool b) { return b; })) {
        // Starts from the sum of the animals' overall balances, even when no sum row is listed.
        Betrag gesamt = summen[15];
        liste.zeileHinzufuegen(QString());
        beschriftet(QStringLiteral("Zwischensumme Tiere"), {gesamt.deutsch(2, false)});
        for (int i = 0; i < 5; ++i) {
            if (!lauf.betrieb[i])
                continue;
            const Betriebsbetrag &b = Betriebsbetraege[i];
            const Betrag betrag = logik.betriebsbetraglesen(QString::fromLatin1(b.tabelle), QString::fromLatin1(b.feld),
                                                            lauf.auswahl);
            beschriftet(QString::fromUtf8(Betriebszeilen[i]), {betrag.waehrung()});
            // The sign of each farm amount comes from Betriebsbetraege: positive adds, and
            // anything else subtracts.
            gesamt += b.vorzeichen > 0 ? betrag : -betrag;
        }
        liste.zeileHinzufuegen(QString());
        beschriftet(QStringLiteral("Gesamtsumme"), {gesamt.waehrung()});
    }
    return liste;
}

Findings rentabilitaetVervollstaendigen(RentabilitaetsEingabe &e, QDate arbeitsdatum)
{
    // Choosing no value means all values; the same holds for the animal columns below.
    if (std::none_of(e.werte.begin(), e.werte.end(), [](bool b) { return b; }))
        e.werte.fill(true);
    if (std::none_of(e.tierspalten.begin(), e.tierspalten.end(), [](bool b) { return b; }))
        e.tierspalten.fill(true);
    const QString jahr = QString::number(arbeitsdatum.year());
    if (e.jahrVon.trimmed().isEmpty())
        e.jahrVon = jahr;
    if (e.jahrBis.trimmed().isEmpty())
        e.jahrBis = jahr;
    // The 50/50 default applies only when both shares are empty.
    if (e.sommer.trimmed().isEmpty() && e.winter.trimmed().isEmpty()) {
        e.sommer = QStringLiteral("50");
        e.winter = QStringLiteral("50");
    }
    Findings f;
    if (!e.nachZeitraum)
        return f;
    // The years compare as texts, as the boxes hold them.
    if (e.jahrVon > e.jahrBis)
        f.add(QStringLiteral("...das 'Wirtschaftsjahr von' größer ist als das 'Wirtschaftsjahr bis'!"));
    // Four-digit years order as texts the same way as numbers, so "2025" > "2024".
    if (e.jahrBis > jahr)
        f.add(QStringLiteral("...das 'Wirtschaftsjahr bis' nicht höher sein darf als das aktuelle Jahr ") + jahr);
    // A box that holds no year (a "*", pasted text) never reaches the calculation.
    static const QRegularExpression vierZiffern(QStringLiteral("^[0-9]{4}$"));
    const auto istJahr = [](const QString &t) {
        // Four ASCII digits between 1901 and 2099; toInt is reached only after the pattern
        // matched.
        return vierZiffern.match(t).hasMatch() && t.toInt() >= 1901 && t.toInt() <= 2099;
    };
    if (!istJahr(e.jahrVon) || !istJahr(e.jahrBis))
        f.add(QStringLiteral("...der Jahreszeitraum zwischen 1901 und 2099 liegen muß."));
    return f;
}

double kastenzahl(const QString &text)
{
    // Sign, digits with an optional point, or a point then digits. " 12.5kg" gives 12.5, and "abc"
    // gives 0.
    static const QRegularExpression zahl(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)"));
    const QRegularExpressionMatch m = zahl.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

std::pair<QString, QString> futteranteile(const QString &text)
{
    // The other share is the rest of 100. "70" gives ("70", "30"), "150" gives ("100", "0"), and
    // "abc" keeps its text and gives "100".
    double n = kastenzahl(text);
    QString eigen = text;
    if (n > 100) {
        n = 100;
        eigen = QStringLiteral("100");
    }
    return {eigen, QString::number(100 - n)};
}

QString pauschaltext(const QString &text)
{
    // Written at width 9, then the surrounding blanks are dropped.
    return zahl2rechtsbuendig(kastenzahl(text), 9).trimmed();
}

} // namespace kerfa::bookkeeping
