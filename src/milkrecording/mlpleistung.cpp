#include "milkrecording/mlpleistung.h"

#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <algorithm>
#include <cmath>

namespace kerfa::milkrecording {

namespace {

// The points of one animal's event list, in the order they are added for one date: tests,
// calvings, dry-offs, departure, year ends. The stable sort keeps that order within a day.
enum class Art { Pruefung, Kalbung, Trocken, Abgang, Jahresende };

struct Ereignis
{
    QDate datum;
    Art art;
    double milch = 0, fett = 0, eiweiss = 0;
    int laktation = 0;
};

double wert(const std::optional<double> &v)
{
    return v && std::isfinite(*v) ? *v : 0.0;
}

// A fat or protein content the test day does not have: missing, not 0 (below every content).
constexpr double OhneWert = -1.0;

double gehaltOderOhne(const std::optional<double> &v)
{
    return v ? wert(v) : OhneWert;
}

// Lactation numbers are whole numbers; a stored fraction loses its decimals.
int laktationsnummer(const std::optional<double> &v)
{
    const double d = wert(v);
    if (d >= 2147483647.0 || d <= -2147483648.0)
        return 0;
    return static_cast<int>(std::trunc(d));
}

// Numeric value of a cell written by zahl2 ("8642,00").
double zellwert(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0.0;
}

QString tagetext(qint64 tage)
{
    return QLatin1Char(' ') + QString::number(tage);
}

} // namespace

LeistungsLogik::LeistungsLogik(Leistungsart art, bool nurLetzteBuchung,
                               const LeistungsEinstellungen &einstellungen)
    : m_art(art), m_nurLetzte(nurLetzteBuchung), m_einst(einstellungen)
{
}

void LeistungsLogik::gutschreiben(Summen &s, int tage, double milch, double fett, double eiweiss)
{
    s.tage += tage;
    if (milch > 0) {
        s.milch += milch * tage;
        // A content is averaged over the milk of the intervals that have it: a missing one is
        // not 0.
        if (fett != OhneWert)
            s.milchMitFett += milch * tage;
        if (eiweiss != OhneWert)
            s.milchMitEiweiss += milch * tage;
        if (fett > 0)
            s.fett += milch * tage * fett / 100.0;
        if (eiweiss > 0)
            s.eiweiss += milch * tage * eiweiss / 100.0;
    }
    if (s.milchMitFett > 0)
        s.fettProzent = s.fett * 100.0 / s.milchMitFett;
    if (s.milchMitEiweiss > 0)
        s.eiweissProzent = s.eiweiss * 100.0 / s.milchMitEiweiss;
}

void LeistungsLogik::anrechnen(const QDate &bis)
{
    if (m_vorher.isValid() && m_melkend) {
        qint64 tage = m_vorher.daysTo(bis);
        if (m_einst.maxPruefabstand != 0 && tage > m_einst.maxPruefabstand)
            tage = m_einst.maxPruefabstand;
        if (tage > 0) {
            const int t = static_cast<int>(tage);
            // The lactation limits cut only the lactation and 305-day totals.
            m_laktNr = m_laktation;
            int d = t;
            if (m_lakt.tage + t > m_einst.maxMelktage)
                d = m_einst.maxMelktage - m_lakt.tage;
            if (d > 0)
                gutschreiben(m_lakt, d, m_milch, m_fett, m_eiweiss);
            m_305Nr = m_laktation;
            d = t;
            if (m_305.tage + t > m_einst.melktageLeistung305)
                d = m_einst.melktageLeistung305 - m_305.tage;
            if (d > 0)
                gutschreiben(m_305, d, m_milch, m_fett, m_eiweiss);
            m_jahrText = QStringLiteral("%1").arg(bis.year(), 4, 10, QLatin1Char('0'));
            gutschreiben(m_jahr, t, m_milch, m_fett, m_eiweiss);
            gutschreiben(m_bestand, t, m_milch, m_fett, m_eiweiss);
        }
    }
    m_vorher = bis;
}

// The kilograms of a content over all of the milk: its percentage (over the milk of the intervals
// whose test had the content) applied to the whole milk, as milk recording estimates a content a
// test lacks. With every test measured this is the measured sum itself.
double LeistungsLogik::fettKg(const Summen &s)
{
    return s.milchMitFett > 0 ? s.fett * s.milch / s.milchMitFett : 0.0;
}

double LeistungsLogik::eiweissKg(const Summen &s)
{
    return s.milchMitEiweiss > 0 ? s.eiweiss * s.milch / s.milchMitEiweiss : 0.0;
}

QStringList LeistungsLogik::periodenzeile(const QStringList &praefix, const QString &schluessel,
                                          const Summen &s)
{
    // Fat and protein of a period whose milk had no such content are no value: empty cells.
    const bool fett = s.milchMitFett > 0;
    const bool eiweiss = s.milchMitEiweiss > 0;
    QStringList z = praefix;
    z << schluessel << tagetext(s.tage) << zahl2(s.milch) << (fett ? zahl2(s.fettProzent) : QString())
      << (fett ? zahl2(fettKg(s)) : QString()) << (eiweiss ? zahl2(s.eiweissProzent) : QString())
      << (eiweiss ? zahl2(eiweissKg(s)) : QString());
    return z;
}

void LeistungsLogik::mitteln(Mittelsummen &m, const Summen &s)
{
    m.tage += s.tage;
    m.milch += s.milch;
    // The kilograms of the period as its row shows them (over all of its milk).
    if (s.milchMitFett > 0) {
        m.fettProzent += s.fettProzent;
        m.fett += fettKg(s);
        ++m.mitFett;
    }
    if (s.milchMitEiweiss > 0) {
        m.eiweissProzent += s.eiweissProzent;
        m.eiweiss += eiweissKg(s);
        ++m.mitEiweiss;
    }
    ++m.anzahl;
}

QStringList LeistungsLogik::mittelzeile(const QStringList &praefix, const Mittelsummen &m)
{
    const double n = static_cast<double>(m.anzahl);
    const double nFett = static_cast<double>(m.mitFett);
    const double nEiweiss = static_cast<double>(m.mitEiweiss);
    QStringList z = praefix;
    z << zahl2(m.milch / n)
      << tagetext(roundToInteger(static_cast<double>(m.tage) / n, Rounding::HalfEven))
      << (m.mitFett > 0 ? zahl2(m.fettProzent / nFett) : QString())
      << (m.mitFett > 0 ? zahl2(m.fett / nFett) : QString())
      << (m.mitEiweiss > 0 ? zahl2(m.eiweissProzent / nEiweiss) : QString())
      << (m.mitEiweiss > 0 ? zahl2(m.eiweiss / nEiweiss) : QString());
    return z;
}

void LeistungsLogik::laktationAbschliessen()
{
    if (m_lakt.milch != 0 && m_laktNr != 0) {
        m_lilakt.append(periodenzeile(*m_praefix, tagetext(m_laktNr), m_lakt));
        if (!m_abschluss)
            mitteln(m_mLakt, m_lakt);
    }
    if (m_305.milch != 0 && m_305Nr != 0) {
        m_li305.append(periodenzeile(*m_praefix, tagetext(m_305Nr), m_305));
        if (!m_abschluss)
            mitteln(m_m305, m_305);
    }
    m_lakt = {};
    m_305 = {};
    m_laktNr = 0;
    m_305Nr = 0;
}

void LeistungsLogik::jahrAbschliessen()
{
    if (m_jahr.milch != 0 && !m_jahrText.isEmpty()) {
        m_lijahr.append(periodenzeile(*m_praefix, m_jahrText, m_jahr));
        if (!m_abschluss)
            mitteln(m_mJahr, m_jahr);
    }
    m_jahr = {};
    m_jahrText.clear();
}

void LeistungsLogik::tierAuswerten(const QStringList &praefix, const TierEreignisse &ereignisse,
                                   QVector<QStringList> &zeilen)
{
    m_praefix = &praefix;
    m_abschluss = false;

    QVector<Ereignis> liste;
    bool pruefungDa = false;
    for (const Pruefung &p : ereignisse.pruefungen) {
        // A test day without milk (unknown or not delivered) is no measurement: it neither
        // sets the day's yield to 0 nor ends an interval.
        if (!p.datum.isValid() || !p.menge)
            continue;
        liste.append({p.datum, Art::Pruefung, wert(p.menge), gehaltOderOhne(p.fett), gehaltOderOhne(p.eiweiss), 0});
        pruefungDa = true;
    }
    if (pruefungDa) {
        for (const Kalbung &k : ereignisse.kalbungen)
            if (k.datum.isValid())
                liste.append({k.datum, Art::Kalbung, 0, 0, 0, laktationsnummer(k.laktation)});
        for (const QDate &t : ereignisse.trockenstellungen)
            if (t.isValid())
                liste.append({t, Art::Trocken, 0, 0, 0, 0});
        if (ereignisse.abgang.isValid())
            liste.append({ereignisse.abgang, Art::Abgang, 0, 0, 0, 0});
        const auto nachDatum = [](const Ereignis &a, const Ereignis &b) { return a.datum < b.datum; };
        std::stable_sort(liste.begin(), liste.end(), nachDatum);

        // Year ends on 31 October from the first point's year up to the year before the
        // working year; the working year itself is never closed by one.
        const int y0 = liste.first().datum.year();
        for (int y = y0; y <= m_einst.arbeitsjahr - 1; ++y)
            liste.append({QDate(y, 10, 31), Art::Jahresende, 0, 0, 0, 0});
        std::stable_sort(liste.begin(), liste.end(), nachDatum);

        m_melkend = false;
        m_laktation = 0;
        m_milch = m_fett = m_eiweiss = 0;
        m_vorher = QDate();

        // Crediting starts at the latest calving before the first test and ends on the last test.
        qsizetype anfang = 0;
        while (anfang < liste.size() && liste[anfang].art != Art::Pruefung) {
            if (liste[anfang].art == Art::Kalbung) {
                m_laktation = liste[anfang].laktation;
                m_vorher = liste[anfang].datum;
                m_melkend = true;
            }
            ++anfang;
        }
        qsizetype ende = liste.size();
        while (ende > anfang && liste[ende - 1].art != Art::Pruefung)
            --ende;

        for (qsizetype i = anfang; i < ende; ++i) {
            const Ereignis &e = liste[i];
            switch (e.art) {
            case Art::Kalbung:
                anrechnen(e.datum);
                m_melkend = true;
                if (m_laktation != 0)
                    laktationAbschliessen();
                m_laktation = e.laktation;
                m_milch = m_fett = m_eiweiss = 0;
                break;
            case Art::Trocken:
                anrechnen(e.datum);
                m_melkend = false;
                break;
            case Art::Pruefung:
                m_milch = e.milch;
                m_fett = e.fett;
                m_eiweiss = e.eiweiss;
                anrechnen(e.datum);
                break;
            case Art::Jahresende:
                anrechnen(e.datum);
                jahrAbschliessen();
                break;
            case Art::Abgang:
                break;
            }
        }

        // The running lactation and year are listed but never averaged.
        m_abschluss = true;
        if (m_laktation != 0)
            laktationAbschliessen();
        jahrAbschliessen();
        m_lakt = {};
        m_305 = {};
        m_jahr = {};
        m_laktNr = m_305Nr = 0;
        m_jahrText.clear();
        m_milch = m_fett = m_eiweiss = 0;
    }

    const int n = static_cast<int>(praefix.size());
    const auto ausgeben = [&](const QVector<QStringList> &ertrag) {
        const qsizetype von = m_nurLetzte ? std::max<qsizetype>(0, ertrag.size() - 1) : 0;
        for (qsizetype i = von; i < ertrag.size(); ++i) {
            const QStringList &z = ertrag[i];
            zeilen.append(z);
            m_summen.milchKg += zellwert(z.value(n + 2));
            m_summen.fettKg += zellwert(z.value(n + 4));
            m_summen.eiweissKg += zellwert(z.value(n + 6));
            if (!z.value(n + 3).isEmpty()) {
                m_summen.fettProzent += zellwert(z.value(n + 3));
                ++m_summen.mitFettProzent;
            }
            if (!z.value(n + 5).isEmpty()) {
                m_summen.eiweissProzent += zellwert(z.value(n + 5));
                ++m_summen.mitEiweissProzent;
            }
        }
    };
    const auto mittelAusgeben = [&](const Mittelsummen &m) {
        if (m.milch != 0 && m.anzahl != 0)
            zeilen.append(mittelzeile(praefix, m));
    };
    switch (m_art) {
    case Leistungsart::Jahr: ausgeben(m_lijahr); break;
    case Leistungsart::Laktation: ausgeben(m_lilakt); break;
    case Leistungsart::Tage305: ausgeben(m_li305); break;
    case Leistungsart::MittelJahr: mittelAusgeben(m_mJahr); break;
    case Leistungsart::MittelLaktation: mittelAusgeben(m_mLakt); break;
    case Leistungsart::Mittel305: mittelAusgeben(m_m305); break;
    case Leistungsart::Bestand: break;
    }
    // Nothing of one animal is read for the next: the lists and average sums start empty.
    m_lijahr.clear();
    m_lilakt.clear();
    m_li305.clear();
    m_mJahr = {};
    m_mLakt = {};
    m_m305 = {};
    m_praefix = nullptr;
}

QStringList LeistungsLogik::bestandszeile() const
{
    // Each content over the milk that had it (the period sums hold it so), its kilograms over all
    // of the herd's milk, as a period row has them; none is an empty cell.
    const bool fett = m_bestand.milchMitFett > 0;
    const bool eiweiss = m_bestand.milchMitEiweiss > 0;
    return {zahl2(m_bestand.milch), tagetext(m_bestand.tage), fett ? zahl2(m_bestand.fettProzent) : QString(),
            fett ? zahl2(fettKg(m_bestand)) : QString(), eiweiss ? zahl2(m_bestand.eiweissProzent) : QString(),
            eiweiss ? zahl2(eiweissKg(m_bestand)) : QString()};
}

} // namespace kerfa::milkrecording
