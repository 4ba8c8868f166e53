#include "milkrecording/mlpbericht.h"

#include "core/kxsubs.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <limits>

namespace kerfa::milkrecording {

using reports::Berichtsausgang;
using reports::Berichtstabelle;

const QStringList &mlpTierauswahlTexte()
{
    static const QStringList t{QStringLiteral("Alle (weiblichen) Tiere im Bestand"), QStringLiteral("Selektierte Tiere"),
                               QStringLiteral("Alle Kühe im Bestand"), QStringLiteral("Aktuelles Tier")};
    return t;
}

const QStringList &mlpArtTexte()
{
    static const QStringList t{QStringLiteral("MLP-Prüfungsdaten"),
                               QStringLiteral("Jahresleistungen"),
                               QStringLiteral("Laktationsleistungen"),
                               QStringLiteral("305-Tage-Leistungen"),
                               QStringLiteral("Durchschnittliche Jahresleistungen"),
                               QStringLiteral("Durchschnittliche Laktationsleistungen"),
                               QStringLiteral("Durchschnittliche 305-Tage-Leistungen"),
                               QStringLiteral("Bestandsleistung")};
    return t;
}

const QStringList &mlpSortierTexte()
{
    static const QStringList t{QStringLiteral("Lebensnummer"), QStringLiteral("Name"), QStringLiteral("Datum"),
                               QStringLiteral("Milchleistung")};
    return t;
}

const QStringList &mlpBuchungTexte()
{
    static const QStringList t{QStringLiteral("Alle Buchungen"), QStringLiteral("Datum von"),
                               QStringLiteral("Nur die letzte (aktuellste) Buchung")};
    return t;
}

// The animal condition of optitieraus, every value bound.
reports::SqlTeil mlpTierBedingung(int tierauswahl, std::optional<qint64> aktuellesTier)
{
    switch (tierauswahl) {
    case 1: return {QStringLiteral("Selektiert = ?"), {QStringLiteral("X")}};
    case 2: return {QStringLiteral("AnzLakt > 0 and Abgangsdatum is null"), {}};
    case 3:
        if (!aktuellesTier)
            return {QStringLiteral("0 = 1"), {}};
        return {QStringLiteral("ID = ?"), {*aktuellesTier}};
    default: return {QStringLiteral("Geschlecht = ? and Abgangsdatum is null"), {QStringLiteral("W")}};
    }
}

void ohneGehaltAnhaengen(reports::Berichtstabelle &tabelle, const QString &hinweis, const QVector<QStringList> &zeilen)
{
    if (zeilen.isEmpty())
        return;
    tabelle.leerzeileHinzufuegen();
    tabelle.zeileHinzufuegen({hinweis});
    for (const QStringList &zeile : zeilen)
        tabelle.zeileHinzufuegen(zeile);
}

namespace {

enum class Sortart { Text, Datum, Zahl };

struct Spalte
{
    const char *schluessel;
    const char *beschriftung;
};

std::optional<double> wahlweise(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// Value of a result cell ("1.234,50" or "12,5"), 0 for an empty or non-numeric text.
double zellzahl(const QString &text)
{
    return dezimalzahllesen(text);
}

// A stored decimal value with two decimals; no value is an empty cell, not "0,00".
QString zweiStellenOderLeer(const QVariant &v)
{
    return v.isNull() ? QString() : zahlformatieren(v, 2, 0);
}

// One average of the summary rows: the sum of the values it takes and how many they are. Each
// average divides by the count of exactly the values its sum holds.
struct Mittel
{
    double summe = 0;
    int anzahl = 0;

    void hinzu(double wert)
    {
        summe += wert;
        ++anzahl;
    }
};

// The summary of a run. Test-day list: each average runs over the listed tests that have its
// value; a test of milk 0 (a dry test) counts in none, and a test of unknown milk leaves the milk
// average only (its contents were measured). Yield modes: the milk and kilogram sums and the
// averages of the percentages over the rows that show one.
struct Totale
{
    Mittel milch, fettProzent, eiweissProzent, lactose, zellzahl, harnstoff, bakterien;
    double fettKg = 0, eiweissKg = 0;
};

} // namespace

namespace {

// The rows a run reads: the chosen animals and their event rows, all ordered by Kennung.
struct Ereignisdaten
{
    db::Recordset tiere;
    db::Recordset pruefungen;
    db::Recordset kalbungen;
    db::Recordset trockenstellungen;
};

// The end date taken from the start when empty; the three identification columns ticked when
// none is.
void optionenVervollstaendigen(MlpBerichtOptionen &o)
{
    if (o.bis.trimmed().isEmpty())
        o.bis = o.von;
    if (!o.kontier[0] && !o.kontier[1] && !o.kontier[2])
        o.kontier[0] = o.kontier[1] = o.kontier[2] = true;
}

// Reads the chosen animals and the event rows of all of them at once (grouped by animal
// afterwards). An output when the run ends here: no animal, or a database error.
std::optional<Berichtsausgang> ereignisseLesen(db::Database &db, const reports::SqlTeil &tiere,
                                               const reports::SqlTeil &zeit, int art, Ereignisdaten &daten)
{
    const auto ereignisAbfrage = [&](const QString &felder, const QString &tabelle, QVariantList &werte) {
        QString sql = QStringLiteral("select Kennung, %1 from %2 where Kennung in (select ID from Tierdaten where %3)")
                          .arg(felder, tabelle, tiere.sql);
        werte = tiere.werte;
        if (!zeit.sql.isEmpty()) {
            sql += QStringLiteral(" and ") + zeit.sql;
            werte += zeit.werte;
        }
        return sql + QStringLiteral(" order by Kennung, Datum, ID");
    };

    try {
        daten.tiere = db.query(QStringLiteral("select ID, Lebensnr, TierName, StallPlatz, Leistungsgruppe, Abgangsdatum "
                                              "from Tierdaten where %1 order by ID").arg(tiere.sql),
                               tiere.werte);
        if (daten.tiere.rows().empty())
            return reports::meldungAusgang(kKeineTiere);
        QVariantList werte;
        QString sql = ereignisAbfrage(QStringLiteral("Datum, Menge, Fett, Eiweiss, Lactose, Zellzahl, Harnstoff, "
                                                     "Bakterienzahl, Melktage, Sonst1, Sonst2, Bemerkung"),
                                      QStringLiteral("MLPDaten"), werte);
        daten.pruefungen = db.query(sql, werte);
        if (art != 0) {
            sql = ereignisAbfrage(QStringLiteral("Datum, Laktation"), QStringLiteral("Geburtenzugang"), werte);
            daten.kalbungen = db.query(sql, werte);
            sql = ereignisAbfrage(QStringLiteral("Datum"), QStringLiteral("Trockenstellung"), werte);
            daten.trockenstellungen = db.query(sql, werte);
        }
    } catch (const db::DbError &e) {
        return reports::fehlerAusgang(QStringLiteral("Das Lesen der MLP-Daten"), e);
    }
    return std::nullopt;
}

// Row ranges of each animal in an event set ordered by Kennung.
QHash<qint64, std::pair<int, int>> bereiche(const db::Recordset &rs)
{
    QHash<qint64, std::pair<int, int>> b;
    const auto &rows = rs.rows();
    for (int i = 0; i < int(rows.size()); ++i) {
        const qint64 k = rows[size_t(i)].value(0).toLongLong();
        auto it = b.find(k);
        if (it == b.end())
            b.insert(k, {i, i + 1});
        else
            it->second = i + 1;
    }
    return b;
}

// One run: the table being laid out and the rows gathered for it.
class MlpLauf
{
public:
    MlpLauf(const MlpBerichtOptionen &o, int art) : m_o(o), m_art(art) {}

    // The columns of the mode.
    void spaltenAnlegen()
    {
        static const Spalte ident[4] = {{"lebensnr", "Lebensnr"}, {"tiername", "Tiername"},
                                        {"stallplatz", "StallPlatz"}, {"leistgruppe", "LeistGruppe"}};
        if (m_art != 7) {
            for (int i = 0; i < 4; ++i) {
                if (m_o.kontier[size_t(i)]) {
                    m_tabelle.spalteHinzufuegen(QString::fromLatin1(ident[i].schluessel),
                                                QString::fromLatin1(ident[i].beschriftung), m_art >= 4 ? output::Rechts : output::Links);
                }
            }
        }
        if (m_art == 0)
            pruefspaltenAnlegen();
        else if (m_art <= 3)
            leistungsspaltenAnlegen();
        else
            mittelspaltenAnlegen();
    }

    void zeilenBilden(const Ereignisdaten &daten, const Fortschritt &fortschritt)
    {
        const auto pruefBereich = bereiche(daten.pruefungen);
        const auto kalbBereich = bereiche(daten.kalbungen);
        const auto trockenBereich = bereiche(daten.trockenstellungen);
        LeistungsLogik engine(m_art == 0 ? Leistungsart::Jahr : static_cast<Leistungsart>(m_art), m_o.buchung == 2,
                              m_o.einstellungen);
        const auto &tierRows = daten.tiere.rows();
        const int gesamt = int(tierRows.size());
        QVector<QStringList> tierzeilen;   // one animal's rows from the engine
        for (int ti = 0; ti < gesamt; ++ti) {
            const QVector<QVariant> &tier = tierRows[size_t(ti)];
            const qint64 id = tier.value(0).toLongLong();
            QStringList praefix;
            for (int i = 0; i < 4; ++i)
                if (m_o.kontier[size_t(i)])
                    praefix << feldtext(tier.value(1 + i));
            const auto pb = pruefBereich.value(id, {0, 0});
            if (m_art == 0) {
                pruefzeilen(praefix, daten.pruefungen, pb);
            } else {
                TierEreignisse e;
                for (int r = pb.first; r < pb.second; ++r) {
                    const QVector<QVariant> &p = daten.pruefungen.rows()[size_t(r)];
                    e.pruefungen.append({p.value(1).toDate(), wahlweise(p.value(2)), wahlweise(p.value(3)), wahlweise(p.value(4))});
                }
                const auto kb = kalbBereich.value(id, {0, 0});
                for (int r = kb.first; r < kb.second; ++r) {
                    const QVector<QVariant> &k = daten.kalbungen.rows()[size_t(r)];
                    e.kalbungen.append({k.value(1).toDate(), wahlweise(k.value(2))});
                }
                const auto tb = trockenBereich.value(id, {0, 0});
                for (int r = tb.first; r < tb.second; ++r)
                    e.trockenstellungen.append(daten.trockenstellungen.rows()[size_t(r)].value(1).toDate());
                e.abgang = tier.value(5).toDate();
                engine.tierAuswerten(praefix, e, tierzeilen);
                for (const QStringList &z : std::as_const(tierzeilen))
                    m_zeilen.zeileHinzufuegen(z);
                tierzeilen.clear();
            }
            if (fortschritt)
                fortschritt(ti + 1, gesamt);
        }
        if (m_art == 7)
            m_zeilen.zeileHinzufuegen(engine.bestandszeile());
        if (m_art >= 1 && m_art <= 3) {
            const Berichtssummen &s = engine.berichtssummen();
            m_tot.milch.summe = s.milchKg;
            m_tot.fettProzent = {s.fettProzent, s.mitFettProzent};
            m_tot.fettKg = s.fettKg;
            m_tot.eiweissProzent = {s.eiweissProzent, s.mitEiweissProzent};
            m_tot.eiweissKg = s.eiweissKg;
        }
    }

    // Final sort: stable; a key that is no column of the mode is passed over.
    void zeilenSortieren()
    {
        QStringList schluessel;
        bool absteigend = false;
        switch (m_o.sortierung) {
        case 1: schluessel = {QStringLiteral("tiername"), QStringLiteral("datum")}; break;
        case 2: schluessel = {QStringLiteral("datum")}; absteigend = true; break;
        case 3: schluessel = {QStringLiteral("menge")}; absteigend = true; break;
        default: schluessel = {QStringLiteral("lebensnr"), QStringLiteral("datum")}; break;
        }
        struct Schluessel
        {
            int spalte;
            Sortart sortart;
        };
        QVector<Schluessel> keys;
        for (const QString &k : schluessel) {
            for (int c = 0; c < m_tabelle.anzahlSpalten(); ++c)
                if (m_tabelle.spalten()[c].schluessel == k)
                    keys.append({c, m_sortarten.value(k, Sortart::Text)});
        }
        const int anzahl = m_zeilen.anzahlZeilen();
        m_reihe.resize(static_cast<size_t>(anzahl));
        for (int r = 0; r < anzahl; ++r)
            m_reihe[size_t(r)] = r;
        if (keys.isEmpty() || anzahl == 0)
            return;
        // Each row's keys are worked out once: collation keys of texts, values of dates and numbers.
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        struct Wert
        {
            std::optional<QCollatorSortKey> text;
            double zahl = 0;
        };
        std::vector<std::vector<Wert>> werte(static_cast<size_t>(anzahl));
        for (int r = 0; r < anzahl; ++r) {
            for (const Schluessel &k : keys) {
                const QString x = m_zeilen.zellText(r, k.spalte);
                Wert w;
                if (k.sortart == Sortart::Datum) {
                    const QDate dx = QDate::fromString(x, QStringLiteral("dd.MM.yyyy"));
                    w.zahl = dx.isValid() ? double(dx.toJulianDay()) : -1e300;
                } else if (k.sortart == Sortart::Zahl) {
                    w.zahl = zellzahl(x);
                } else {
                    w.text = collator.sortKey(x);
                }
                werte[size_t(r)].push_back(std::move(w));
            }
        }
        const auto vergleich = [&](int a, int b) {
            const std::vector<Wert> &wa = werte[size_t(a)];
            const std::vector<Wert> &wb = werte[size_t(b)];
            for (size_t i = 0; i < wa.size(); ++i) {
                int c = 0;
                if (wa[i].text)
                    c = wa[i].text->compare(*wb[i].text);
                else
                    c = wa[i].zahl < wb[i].zahl ? -1 : (wb[i].zahl < wa[i].zahl ? 1 : 0);
                if (c != 0)
                    return absteigend ? c > 0 : c < 0;
            }
            return false;
        };
        std::stable_sort(m_reihe.begin(), m_reihe.end(), vergleich);
    }

    // The gathered rows into the table, then the summary rows and, in the yield modes with sums,
    // the notes that name the rows left out of the fat and protein kilograms.
    Berichtsausgang abschliessen()
    {
        // A yield row whose milk had no fat (protein) content at all shows an empty kilogram cell
        // and adds nothing to "Fettmenge kg" ("Eiweissmenge kg"), while its milk is in "Summe der
        // Milchmengen". Such a row is named under the sums by its cells up to its milk (the
        // animal, the year or lactation, the days and the milk), in the order of the list.
        const bool mitSummen = m_art >= 1 && m_art <= 3;
        const int milchSpalte = spaltennummer(QStringLiteral("menge"));
        const int fettSpalte = spaltennummer(QStringLiteral("mengefett"));
        const int eiweissSpalte = spaltennummer(QStringLiteral("mengeeiweiss"));
        QVector<QStringList> ohneFett, ohneEiweiss;
        const auto bisZurMilch = [&](int r) {
            QStringList z;
            for (int c = 0; c <= milchSpalte; ++c)
                z << m_zeilen.zellText(r, c);
            return z;
        };
        for (int r : m_reihe) {
            m_tabelle.zeileKopieren(m_zeilen, r);
            if (!mitSummen)
                continue;
            if (m_zeilen.zellText(r, fettSpalte).isEmpty())
                ohneFett.append(bisZurMilch(r));
            if (m_zeilen.zellText(r, eiweissSpalte).isEmpty())
                ohneEiweiss.append(bisZurMilch(r));
        }
        summenzeilenAnhaengen();
        ohneGehaltAnhaengen(m_tabelle, kOhneFettgehalt, ohneFett);
        ohneGehaltAnhaengen(m_tabelle, kOhneEiweissgehalt, ohneEiweiss);
        return reports::listeOderLeer(std::move(m_tabelle));
    }

private:
    // The index of the column with this key; -1 when the mode has none.
    int spaltennummer(const QString &schluessel) const
    {
        for (int c = 0; c < m_tabelle.anzahlSpalten(); ++c)
            if (m_tabelle.spalten()[c].schluessel == schluessel)
                return c;
        return -1;
    }

    void pruefspaltenAnlegen()
    {
        static const Spalte werte0[] = {{"datum", "Datum"},         {"menge", "Menge"},         {"fett", "Fett"},
                                        {"eiweiss", "Eiweiss"},     {"lactose", "Lactose"},     {"zellzahl", "Zellzahl"},
                                        {"harnstoff", "Harnstoff"}, {"bakterien", "Bakterien"}, {"melktage", "Melktage"},
                                        {"sonst1", "Sonst1"},       {"sonst2", "Sonst2"},       {"bemerkung", "Bemerkung"}};
        for (const Spalte &s : werte0) {
            const QString key = QString::fromLatin1(s.schluessel);
            const bool rechts = key != QLatin1String("datum") && key != QLatin1String("bemerkung");
            m_tabelle.spalteHinzufuegen(key, QString::fromLatin1(s.beschriftung), rechts ? output::Rechts : output::Links);
        }
        m_sortarten.insert(QStringLiteral("datum"), Sortart::Datum);
        m_sortarten.insert(QStringLiteral("menge"), Sortart::Zahl);
    }

    void leistungsspaltenAnlegen()
    {
        const char *erste = m_art == 1 ? "Jahr" : "Laktation";
        const char *menge = m_art == 1 ? "Mengejahr(kg)" : m_art == 2 ? "MengeLakt.(kg)" : "Menge(kg)";
        const Spalte werte13[] = {{"jahr", erste},    {"melktage", "Melktage"},         {"menge", menge},
                                  {"fett", "Fett%"},  {"mengefett", "MengeFett(kg)"},   {"eiweiss", "Eiweiss%"},
                                  {"mengeeiweiss", "MengeEiw.(kg)"}};
        bool erstes = true;
        for (const Spalte &s : werte13) {
            m_tabelle.spalteHinzufuegen(QString::fromLatin1(s.schluessel), QString::fromUtf8(s.beschriftung),
                                        erstes ? output::Links : output::Rechts);
            erstes = false;
        }
        if (m_art != 1)
            m_sortarten.insert(QStringLiteral("jahr"), Sortart::Zahl);
        // Milk amounts sort by value, also here: "Milchleistung" means the highest yield first.
        m_sortarten.insert(QStringLiteral("menge"), Sortart::Zahl);
    }

    void mittelspaltenAnlegen()
    {
        const char *erste = m_art == 4   ? "Durch.Jahresleist.(kg)"
                            : m_art == 5 ? "Durch.Laktleist.(kg)"
                            : m_art == 6 ? "Durch.305Tage.(kg)"
                                         : "Bestandsleist.(kg)";
        const Spalte werte47[] = {{"jahr", erste},       {"melktage", "Melktage"}, {"fett", "Fett%"},
                                  {"mengefett", "MengeFett(kg)"}, {"eiweiss", "Eiweiss%"},
                                  {"mengeeiweiss", "MengeEiw.(kg)"}};
        for (const Spalte &s : werte47)
            m_tabelle.spalteHinzufuegen(QString::fromLatin1(s.schluessel), QString::fromLatin1(s.beschriftung), output::Rechts);
    }

    // The test days of one animal in the range `pb` of the test rows, with their totals.
    void pruefzeilen(const QStringList &praefix, const db::Recordset &pruefRs, std::pair<int, int> pb)
    {
        const int von = (m_o.buchung == 2 && pb.second > pb.first) ? pb.second - 1 : pb.first;
        for (int r = von; r < pb.second; ++r) {
            const QVector<QVariant> &p = pruefRs.rows()[size_t(r)];
            QStringList z = praefix;
            z << feldtext(p.value(1)) << zweiStellenOderLeer(p.value(2)) << zweiStellenOderLeer(p.value(3))
              << zweiStellenOderLeer(p.value(4)) << zweiStellenOderLeer(p.value(5)) << feldtext(p.value(6))
              << feldtext(p.value(7)) << feldtext(p.value(8)) << feldtext(p.value(9))
              << zweiStellenOderLeer(p.value(10)) << zweiStellenOderLeer(p.value(11)) << feldtext(p.value(12));
            const std::optional<double> milch = wahlweise(p.value(2));
            if (!milch || *milch != 0) {
                if (milch)
                    m_tot.milch.hinzu(*milch);
                Mittel *const gehalte[] = {&m_tot.fettProzent, &m_tot.eiweissProzent, &m_tot.lactose,
                                           &m_tot.zellzahl,    &m_tot.harnstoff,      &m_tot.bakterien};
                for (int f = 0; f < 6; ++f)
                    if (const std::optional<double> w = wahlweise(p.value(3 + f)))
                        gehalte[f]->hinzu(*w);
            }
            m_zeilen.zeileHinzufuegen(z);
        }
    }

    void summenzeilenAnhaengen()
    {
        // An average of no value, or whose sum is 0, is not written.
        const auto mittel = [&](const char *text, const Mittel &m) {
            if (m.summe != 0 && m.anzahl != 0)
                m_tabelle.zeileHinzufuegen({QString::fromUtf8(text), zahl2(m.summe / m.anzahl)});
        };
        const auto summe = [&](const char *text, double wert) {
            if (wert != 0)
                m_tabelle.zeileHinzufuegen({QString::fromUtf8(text), zahl2(wert)});
        };
        if (m_art == 0)
            mittel("Durchschn. Milchmengen:", m_tot.milch);
        else
            summe("Summe der Milchmengen: ", m_tot.milch.summe);
        mittel("Durchschn. Fett%", m_tot.fettProzent);
        mittel("Durchschn. Eiw%", m_tot.eiweissProzent);
        summe("Fettmenge kg:", m_tot.fettKg);
        summe("Eiweissmenge kg:", m_tot.eiweissKg);
        mittel("Durchschn. Laktose:", m_tot.lactose);
        mittel("Durchschn. Zellzahl:", m_tot.zellzahl);
        mittel("Durchschn. Harnstoff:", m_tot.harnstoff);
        mittel("Durchschn. Bakterien:", m_tot.bakterien);
    }

    const MlpBerichtOptionen &m_o;
    const int m_art;
    Berichtstabelle m_tabelle;
    QHash<QString, Sortart> m_sortarten;
    // The rows gathered, in the order they were made, held as compactly as the table holds them
    // (a row as a list of texts costs several times its text). Kept in memory whatever their
    // size: the sort takes them out in any order. m_reihe is their order after the sort.
    Berichtstabelle m_zeilen{std::numeric_limits<std::size_t>::max()};
    std::vector<int> m_reihe;
    Totale m_tot;
};

} // namespace

Berichtsausgang mlpBericht(MlpBerichtOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    const int art = (o.art >= 0 && o.art <= 7) ? o.art : 0;
    optionenVervollstaendigen(o);

    const reports::Zeitraum zeitraum{o.buchung == 1, o.von, o.bis};
    const Findings befunde = reports::zeitraumPruefen(zeitraum);
    if (!befunde.isEmpty())
        return reports::befundAusgang(befunde);

    const reports::SqlTeil tiere = mlpTierBedingung(o.tierauswahl, o.aktuellesTier);
    const reports::SqlTeil zeit = reports::zeitraumBedingung(zeitraum, QStringLiteral("Datum"));
    Ereignisdaten daten;
    if (std::optional<Berichtsausgang> ende = ereignisseLesen(db, tiere, zeit, art, daten))
        return std::move(*ende);

    MlpLauf lauf(o, art);
    lauf.spaltenAnlegen();
    lauf.zeilenBilden(daten, fortschritt);
    lauf.zeilenSortieren();
    return lauf.abschliessen();
}

} // namespace kerfa::milkrecording
