#pragma once

// Yield engine of the milk-recording report: turns each animal's test days, calvings and
// dry-offs into yearly, lactation and 305-day yields, their per-animal averages and the herd
// yield. Pure logic: the report reads the tables once per run and hands each animal's events in.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace kerfa::milkrecording {

// One stored test day; an empty field is std::nullopt. A test day without milk is passed over
// (no measurement); an empty fat or protein content credits no fat or protein, and its
// interval's milk leaves the average content (an empty value is missing, not 0). A yield's fat
// (protein) kilograms are its content applied to all of its milk, as milk recording estimates
// a content a test lacks, so the kilograms agree with the percentage beside them. A yield whose
// milk had no fat (or protein) content at all shows empty fat (protein) cells, not 0.
struct Pruefung
{
    QDate datum;
    std::optional<double> menge;   // kg milk per day
    std::optional<double> fett;    // fat %
    std::optional<double> eiweiss; // protein %
};

struct Kalbung
{
    QDate datum;
    std::optional<double> laktation; // empty or 0 = not given
};

// Everything the engine needs of one animal, each list in the order the tables were read
// (by date). Events without a date are passed over.
struct TierEreignisse
{
    QVector<Pruefung> pruefungen;
    QVector<Kalbung> kalbungen;
    QVector<QDate> trockenstellungen;
    QDate abgang; // invalid = still in stock
};

// The yield modes of the report (0 is the test-day list, which the engine does not serve).
enum class Leistungsart {
    Jahr = 1,
    Laktation = 2,
    Tage305 = 3,
    MittelJahr = 4,
    MittelLaktation = 5,
    Mittel305 = 6,
    Bestand = 7,
};

struct LeistungsEinstellungen
{
    int melktageLeistung305 = 305; // most days credited to the 305-day totals; 0 credits nothing
    int maxMelktage = 365;         // most days credited to one lactation; 0 credits nothing
    int maxPruefabstand = 0;       // most days of one interval; 0 = any length
    int arbeitsjahr = 0;           // year of the working date; year ends run up to 31.10. of the year before
};

// Sums of the listed rows (modes 1 to 3), which the report turns into its summary rows. The
// percentages are summed over the rows that show one, and counted, so that their average runs
// over exactly those rows.
struct Berichtssummen
{
    double milchKg = 0;
    double fettProzent = 0;
    double fettKg = 0;
    double eiweissProzent = 0;
    double eiweissKg = 0;
    int mitFettProzent = 0;     // rows with a fat % cell
    int mitEiweissProzent = 0;  // rows with a protein % cell
};

class LeistungsLogik
{
public:
    LeistungsLogik(Leistungsart art, bool nurLetzteBuchung, const LeistungsEinstellungen &einstellungen);

    // Adds the rows of one animal to `zeilen`; `praefix` is the animal's identification cells.
    void tierAuswerten(const QStringList &praefix, const TierEreignisse &ereignisse,
                       QVector<QStringList> &zeilen);

    // The one row of the whole herd (mode Bestand), written even when nothing was credited.
    QStringList bestandszeile() const;

    const Berichtssummen &berichtssummen() const { return m_summen; }

private:
    struct Summen
    {
        int tage = 0;
        double milch = 0;
        double fett = 0;      // kg measured: over milchMitFett only
        double eiweiss = 0;   // the same for protein
        double fettProzent = 0;
        double eiweissProzent = 0;
        double milchMitFett = 0;      // milk of the intervals whose test has a fat content
        double milchMitEiweiss = 0;   // the same for protein
    };
    struct Periode
    {
        QString schluessel; // lactation number or year text
        Summen s;
    };
    // The sums of an animal's closed periods. Fat and protein are summed and counted over the
    // periods that have a content, so each average runs over the periods it adds.
    struct Mittelsummen
    {
        qint64 tage = 0;
        double milch = 0, fettProzent = 0, fett = 0, eiweissProzent = 0, eiweiss = 0;
        qint64 anzahl = 0;
        qint64 mitFett = 0, mitEiweiss = 0;
    };

    void anrechnen(const QDate &bis);
    void laktationAbschliessen();
    void jahrAbschliessen();
    static void gutschreiben(Summen &s, int tage, double milch, double fett, double eiweiss);
    static double fettKg(const Summen &s);
    static double eiweissKg(const Summen &s);
    static QStringList periodenzeile(const QStringList &praefix, const QString &schluessel, const Summen &s);
    static void mitteln(Mittelsummen &m, const Summen &s);
    static QStringList mittelzeile(const QStringList &praefix, const Mittelsummen &m);

    Leistungsart m_art;
    bool m_nurLetzte;
    LeistungsEinstellungen m_einst;

    // running state of the current animal
    const QStringList *m_praefix = nullptr;
    double m_milch = 0, m_fett = 0, m_eiweiss = 0;
    bool m_melkend = false;
    int m_laktation = 0;
    QDate m_vorher;
    bool m_abschluss = false;
    int m_laktNr = 0, m_305Nr = 0;
    Summen m_lakt, m_305, m_jahr;
    QString m_jahrText;

    QVector<QStringList> m_lijahr, m_lilakt, m_li305;
    Mittelsummen m_mJahr, m_mLakt, m_m305;
    Summen m_bestand;
    Berichtssummen m_summen;
};

} // namespace kerfa::milkrecording
