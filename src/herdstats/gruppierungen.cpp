#include "gruppierungen.h"

#include "core/clock.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/ohrmarkenschluessel.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace kerfa::herdstats {

namespace {

using db::quoteIdentifier;

// The event table and field of a crosstab button, and the caption of its row total.
struct Auswertung
{
    const char16_t *tabelle;
    const char16_t *feld;
    const char16_t *summe;
    bool ohrmarke = false; // the field holds a bull's ear tag: its columns are the tags' keys
};

// In the order of auswertungKnoepfe(). The fields of Geburtenzugang are qualified with their
// table everywhere, so that Tierdaten's fields of the same name (Geschlecht, LNrVater,
// NameVater) never stand in for them.
constexpr Auswertung kAuswertungen[] = {
    {u"Besamung", u"LNrBulle", u"Anzahl", true},
    {u"Besamung", u"NameBulle", u"Anzahl"},
    {u"Besamung", u"NK", u"Anzahl"},
    {u"Traechtigkeitsfeststellung", u"Erfolgreich", u"Anzahl"},
    {u"Geburtenzugang", u"Geschlecht", u"Anzahl"},
    {u"Geburtenzugang", u"LNrVater", u"Anzahl", true},
    {u"Geburtenzugang", u"NameVater", u"Anzahl"},
    {u"Geburtenzugang", u"VerlaufHit", u"Anzahl"},
    {u"Geburtenzugang", u"VerbleibHit", u"Anzahl"},
    {u"Geburtenzugang", u"Mehrling", u"Anzahl"},
    {u"Gesundheitsdaten", u"Medikament", u"Anzahl"},
    {u"Gesundheitsdaten", u"Arzt", u"Buchungen"},
    {u"Gesundheitsdaten", u"NameArzt", u"Buchungen"},
    {u"Gesundheitsdaten", u"Diagnose", u"Buchungen"},
};

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

void knopfPruefen(int knopf, const QStringList &knoepfe)
{
    if (knopf < 0 || knopf >= knoepfe.size())
        throw std::invalid_argument("unbekannter Knopf");
}

// The field as its list spells it; a text not in the list never reaches the SQL.
QString feldAusListe(const QString &feld, const QStringList &liste)
{
    const qsizetype i = liste.indexOf(feld);
    if (i < 0)
        throw std::invalid_argument("Feld nicht in der Auswahlliste");
    return liste.at(i);
}

// A grouping value as it is shown, compared and folded.
struct Wert
{
    QString text;       // feldtext: what the cell shows
    bool zahl = false;
    double zahlwert = 0;
};

Wert wertVon(const QVariant &v)
{
    Wert w;
    w.text = feldtext(v);
    const int typ = v.typeId();
    if (!w.text.isEmpty()
        && (typ == QMetaType::LongLong || typ == QMetaType::Int || typ == QMetaType::Double || typ == QMetaType::Float)) {
        w.zahl = true;
        w.zahlwert = v.toDouble();
    }
    return w;
}

// Ascending, the empty value first; numbers by value, texts in the German order.
bool vor(const Wert &a, const Wert &b)
{
    if (a.text.isEmpty() != b.text.isEmpty())
        return a.text.isEmpty();
    if (a.zahl && b.zahl && a.zahlwert != b.zahlwert)
        return a.zahlwert < b.zahlwert;
    if (a.zahl != b.zahl)
        return a.zahl;
    return db::compareGerman(a.text, b.text) < 0;
}

// The distinct values of one grouping, without regard to case: each raw value is given the
// index of its folded value; ear tags (ohrmarken) are folded to their key (lebensnummerSchluessel),
// so that every spelling of one bull's tag counts under that bull, as his straws do. The value
// shown is the spelling that sorts first by code point, so that the result does not depend on the
// order in which the database returns the groups.
class Faltung
{
public:
    explicit Faltung(bool ohrmarken = false) : m_ohrmarken(ohrmarken) {}

    int einordnen(const QVariant &v)
    {
        Wert w = wertVon(v);
        const QString schluessel = m_ohrmarken ? lebensnummerSchluessel(w.text) : w.text.toCaseFolded();
        const auto it = m_index.constFind(schluessel);
        if (it != m_index.constEnd()) {
            Wert &bisher = m_werte[size_t(*it)];
            if (QString::compare(w.text, bisher.text) < 0)
                bisher = std::move(w);
            return *it;
        }
        const int i = int(m_werte.size());
        m_index.insert(schluessel, i);
        m_werte.push_back(std::move(w));
        return i;
    }

    int anzahl() const { return int(m_werte.size()); }
    const Wert &wert(int i) const { return m_werte[size_t(i)]; }

    // The indexes in ascending order of their values.
    std::vector<int> reihenfolge() const
    {
        std::vector<int> r(m_werte.size());
        std::iota(r.begin(), r.end(), 0);
        std::stable_sort(r.begin(), r.end(), [this](int a, int b) { return vor(m_werte[size_t(a)], m_werte[size_t(b)]); });
        return r;
    }

    // Zahl when every value shown is a number (the empty one aside), else Text.
    int spaltentyp() const
    {
        bool eine = false;
        for (const Wert &w : m_werte) {
            if (w.text.isEmpty())
                continue;
            if (!w.zahl)
                return output::Text;
            eine = true;
        }
        return eine ? output::Zahl : output::Text;
    }

private:
    bool m_ohrmarken;
    QHash<QString, int> m_index;
    std::vector<Wert> m_werte;
};

int ausrichtungFuer(int typ)
{
    return typ == output::Text ? output::Links : output::Rechts;
}

// A column keyed by its caption, as the result file names its columns; a caption met before
// (a pivot value equal to the caption of the total, or another "(leer)") gets a key of its own.
class Spalten
{
public:
    explicit Spalten(Gruppierung &g) : m_g(g) {}
    void operator()(const QString &beschriftung, int typ)
    {
        QString schluessel = beschriftung;
        for (int n = 2; m_schluessel.contains(schluessel); ++n)
            schluessel = beschriftung + QStringLiteral("#%1").arg(n);
        m_schluessel.insert(schluessel);
        m_g.liste.spalteHinzufuegen(schluessel, beschriftung, ausrichtungFuer(typ));
        m_g.typen.append(typ);
    }

private:
    Gruppierung &m_g;
    QSet<QString> m_schluessel;
};

// An amount in 1/10000 as the database engine's number, which feldtext writes.
QVariant betragswert(qint64 zehntausendstel)
{
    return double(zehntausendstel) / 10000.0;
}

// Mean in 1/10000, halves away from zero.
qint64 mittelwert(qint64 summe, qint64 anzahl)
{
    const qint64 doppelt = 2 * summe;
    return (doppelt + (summe < 0 ? -anzahl : anzahl)) / (2 * anzahl);
}

} // namespace

const QStringList &kopfzahlKnoepfe()
{
    static const QStringList k = {
        QStringLiteral("StallPlatz"), QStringLiteral("Gruppe"),          QStringLiteral("Rasse"),
        QStringLiteral("Linie"),      QStringLiteral("Herkunft"),        QStringLiteral("Abnehmer"),
        QStringLiteral("AnzLakt"),    QStringLiteral("Tierbeurteilung"), QStringLiteral("Leistungsgruppe"),
        QStringLiteral("Abgangsursache"),
    };
    return k;
}

const QStringList &kostenKnoepfe()
{
    static const QStringList k = {
        QStringLiteral("Rindern"),  QStringLiteral("Besamung"),   QStringLiteral("Trächtigkeitsuntersuchung"),
        QStringLiteral("Trockenstellung"), QStringLiteral("Kalbung"), QStringLiteral("Behandlung"),
        QStringLiteral("Futterdaten"),
    };
    return k;
}

const QStringList &bestandsalterKnoepfe()
{
    static const QStringList k = {QStringLiteral("Bestandsalter nach Jahren"), QStringLiteral("Bestandsalter nach Monaten")};
    return k;
}

const QStringList &auswertungKnoepfe()
{
    static const QStringList k = {
        QStringLiteral("Besam/LNrBulle"),   QStringLiteral("Besam/NameBulle"),  QStringLiteral("Besam/NK"),
        QStringLiteral("Trächt/Erfolgr."),  QStringLiteral("Kalbung/Geschl."),  QStringLiteral("Kalbung/LNrVater"),
        QStringLiteral("Kalbung/NameV."),   QStringLiteral("Kalbung/Verlauf"),  QStringLiteral("Kalbung/Verbleib"),
        QStringLiteral("Kalbung/Mehrl."),   QStringLiteral("Behandl/Medikam."), QStringLiteral("Behandl/Arzt JN"),
        QStringLiteral("Behandl/Tierarzt"), QStringLiteral("Behandl/Diagnose"),
    };
    return k;
}

const QStringList &gruppierfelder()
{
    static const QStringList f = {
        QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("StallPlatz"), QStringLiteral("Gruppe"),
        QStringLiteral("Rasse"),    QStringLiteral("Linie"),    QStringLiteral("Leistungsgruppe"),
    };
    return f;
}

const QStringList &pivotfelder()
{
    static const QStringList f = {
        QStringLiteral("StallPlatz"), QStringLiteral("Gruppe"), QStringLiteral("Rasse"), QStringLiteral("Linie"),
        QStringLiteral("Leistungsgruppe"),
    };
    return f;
}

Gruppierung kreuztabelleBilden(const QString &zeilenspalte, const QString &summenspalte,
                               const std::vector<Gruppenzaehlung> &gruppen, bool pivotOhrmarken)
{
    Faltung zeilen;
    Faltung pivots(pivotOhrmarken);
    struct Zelle
    {
        int zeile;
        int pivot;
        qint64 anzahl;
    };
    std::vector<Zelle> zellen;
    zellen.reserve(gruppen.size());
    for (const Gruppenzaehlung &g : gruppen)
        zellen.push_back({zeilen.einordnen(g.zeile), pivots.einordnen(g.pivot), g.anzahl});

    const bool mitSumme = !summenspalte.isEmpty();
    const int spalten = 1 + (mitSumme ? 1 : 0) + pivots.anzahl();
    if (qint64(zeilen.anzahl()) * spalten > kHoechstensZellen)
        throw db::DbError(QStringLiteral("Die Auswertung ergäbe eine Tabelle mit %1 Zeilen und %2 Spalten, zu groß zum Anzeigen. "
                                         "Bitte gruppieren Sie nach einem Feld mit weniger verschiedenen Werten.")
                              .arg(zeilen.anzahl())
                              .arg(spalten));

    // Counts per row and pivot, in the order of first appearance; placed in sorted order below.
    const int p = pivots.anzahl();
    std::vector<qint64> anzahlen(size_t(zeilen.anzahl()) * size_t(p), 0);
    std::vector<qint64> summen(size_t(zeilen.anzahl()), 0);
    std::vector<bool> belegt(anzahlen.size(), false);
    for (const Zelle &z : zellen) {
        const size_t i = size_t(z.zeile) * size_t(p) + size_t(z.pivot);
        anzahlen[i] += z.anzahl;
        belegt[i] = true;
        summen[size_t(z.zeile)] += z.anzahl;
    }

    Gruppierung g;
    Spalten spalte(g);
    spalte(zeilenspalte, zeilen.spaltentyp());
    if (mitSumme)
        spalte(summenspalte, output::Zahl);
    const std::vector<int> pivotfolge = pivots.reihenfolge();
    for (int pv : pivotfolge) {
        const Wert &w = pivots.wert(pv);
        spalte(w.text.isEmpty() ? kOhneWert : w.text, output::Zahl);
    }

    for (int r : zeilen.reihenfolge()) {
        QStringList zeile;
        zeile.reserve(spalten);
        zeile.append(zeilen.wert(r).text);
        if (mitSumme)
            zeile.append(QString::number(summen[size_t(r)]));
        for (int pv : pivotfolge) {
            const size_t i = size_t(r) * size_t(p) + size_t(pv);
            zeile.append(belegt[i] ? QString::number(anzahlen[i]) : QString());
        }
        g.liste.zeileHinzufuegen(zeile);
    }
    return g;
}

GruppierungenLogik::GruppierungenLogik(db::Database &db, const Clock &clock) : m_db(db), m_clock(clock)
{
}

Gruppierung GruppierungenLogik::kopfzahl(int knopf) const
{
    knopfPruefen(knopf, kopfzahlKnoepfe());
    const QString c = kopfzahlKnoepfe().at(knopf);
    // The exit fields count the departed animals, every other field the stock.
    const bool abgang = c.startsWith(QStringLiteral("Ab"));
    const QString feld = quoteIdentifier(c);
    const QString sql = QStringLiteral("SELECT %1, count(*) FROM Tierdaten WHERE Abgangsdatum IS %2 GROUP BY %1")
                            .arg(feld, abgang ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"));
    Faltung werte;
    std::vector<qint64> anzahl;
    m_db.forEachRow(sql, {}, [&](const db::RowReader &r) {
        const int i = werte.einordnen(r.value(0));
        if (size_t(i) >= anzahl.size())
            anzahl.resize(size_t(i) + 1, 0);
        anzahl[size_t(i)] += r.integer(1);
    });

    Gruppierung g;
    Spalten spalte(g);
    spalte(c, db::isNumeric(m_db.columnType(QStringLiteral("Tierdaten"), c)) ? output::Zahl : output::Text);
    spalte(QStringLiteral("Anzahl"), output::Zahl);
    for (int i : werte.reihenfolge())
        g.liste.zeileHinzufuegen(QStringList{werte.wert(i).text, QString::number(anzahl[size_t(i)])});
    return g;
}

Gruppierung GruppierungenLogik::kosten(int knopf, const QString &feldname) const
{
    knopfPruefen(knopf, kostenKnoepfe());
    const QString f = feldAusListe(feldname, gruppierfelder());
    const QString caption = kostenKnoepfe().at(knopf);
    // The caption names its table, but for three that are named after what they hold.
    QString tabelle = caption;
    if (caption.startsWith(QStringLiteral("Trä")))
        tabelle = QStringLiteral("Traechtigkeitsfeststellung");
    else if (caption.startsWith(QStringLiteral("Kal")))
        tabelle = QStringLiteral("Geburtenzugang");
    else if (caption.startsWith(QStringLiteral("Beh")))
        tabelle = QStringLiteral("Gesundheitsdaten");
    const QString t = quoteIdentifier(tabelle);
    // Amounts are stored to 1/10000; summed as whole 1/10000 they stay exact. Rows without
    // Kosten count as bookings but not in the sum and the mean.
    const QString sql = QStringLiteral(
                            "SELECT Tierdaten.%1, count(*), count(%2.Kosten), sum(CAST(round(%2.Kosten * 10000) AS INTEGER)) "
                            "FROM Tierdaten JOIN %2 ON %2.Kennung = Tierdaten.ID "
                            "WHERE Tierdaten.Abgangsdatum IS NULL GROUP BY Tierdaten.%1")
                            .arg(quoteIdentifier(f), t);
    struct Summen
    {
        qint64 buchungen = 0;
        qint64 mitKosten = 0;
        qint64 kosten = 0;
    };
    Faltung werte;
    std::vector<Summen> summen;
    m_db.forEachRow(sql, {}, [&](const db::RowReader &r) {
        const int i = werte.einordnen(r.value(0));
        if (size_t(i) >= summen.size())
            summen.resize(size_t(i) + 1);
        Summen &su = summen[size_t(i)];
        su.buchungen += r.integer(1);
        su.mitKosten += r.integer(2);
        if (!r.isNull(3))
            su.kosten += r.integer(3);
    });

    Gruppierung g;
    Spalten spalte(g);
    spalte(f, output::Text);
    spalte(QStringLiteral("Buchungen"), output::Zahl);
    spalte(QStringLiteral("Kosten_") + caption, output::Zahl);
    spalte(QStringLiteral("Durchschnitt"), output::Zahl);
    for (int i : werte.reihenfolge()) {
        const Summen &su = summen[size_t(i)];
        const bool ohne = su.mitKosten == 0;
        g.liste.zeileHinzufuegen(QStringList{
            werte.wert(i).text,
            QString::number(su.buchungen),
            ohne ? QString() : feldtext(betragswert(su.kosten)),
            ohne ? QString() : feldtext(betragswert(mittelwert(su.kosten, su.mitKosten))),
        });
    }
    return g;
}

Gruppierung GruppierungenLogik::auswertung(int knopf, const QString &feldname) const
{
    knopfPruefen(knopf, auswertungKnoepfe());
    const QString f = feldAusListe(feldname, gruppierfelder());
    const Auswertung &a = kAuswertungen[knopf];
    const QString t = quoteIdentifier(s(a.tabelle));
    const QString sql = QStringLiteral("SELECT Tierdaten.%1, %2.%3, count(*) FROM Tierdaten JOIN %2 ON %2.Kennung = Tierdaten.ID "
                                       "WHERE Tierdaten.Abgangsdatum IS NULL GROUP BY Tierdaten.%1, %2.%3")
                            .arg(quoteIdentifier(f), t, quoteIdentifier(s(a.feld)));
    std::vector<Gruppenzaehlung> gruppen;
    m_db.forEachRow(sql, {}, [&](const db::RowReader &r) { gruppen.push_back({r.value(0), r.value(1), r.integer(2)}); });
    return kreuztabelleBilden(f, s(a.summe), gruppen, a.ohrmarke);
}

Gruppierung GruppierungenLogik::bestandsalter(int knopf, const QString &feldname) const
{
    knopfPruefen(knopf, bestandsalterKnoepfe());
    const QString g = feldAusListe(feldname, pivotfelder());
    const QDate heute = m_clock.today();
    // Boundaries passed, not completed spans: born on 31 December, one year old on 1 January.
    // Dates are stored as "yyyy-mm-dd"; no date gives no age.
    QString alter;
    QVariantList werte;
    QString spaltenname;
    if (knopf == 0) {
        alter = QStringLiteral("? - CAST(substr(Geburtsdatum, 1, 4) AS INTEGER)");
        werte = {heute.year()};
        spaltenname = QStringLiteral("Alter_Jahre");
    } else {
        alter = QStringLiteral("? - (CAST(substr(Geburtsdatum, 1, 4) AS INTEGER) * 12 + CAST(substr(Geburtsdatum, 6, 2) AS INTEGER))");
        werte = {heute.year() * 12 + heute.month()};
        spaltenname = QStringLiteral("Alter_Monate");
    }
    const QString sql = QStringLiteral("SELECT %1, %2, count(*) FROM Tierdaten WHERE Abgangsdatum IS NULL GROUP BY 1, 2")
                            .arg(alter, quoteIdentifier(g));
    std::vector<Gruppenzaehlung> gruppen;
    m_db.forEachRow(sql, werte, [&](const db::RowReader &r) { gruppen.push_back({r.value(0), r.value(1), r.integer(2)}); });
    return kreuztabelleBilden(spaltenname, QString(), gruppen);
}

} // namespace kerfa::herdstats
