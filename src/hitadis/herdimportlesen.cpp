// Herd import, reading: the chosen ADIS file(s) or HIT lists into plain lists, with the checks that
// stop a run before its first question. Nothing is written here.

#include "herdimport.h"

#include "einlesehinweise.h"

#include "core/dateisuche.h"
#include "core/ohrmarkenschluessel.h"
#include "core/zeichensatz.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <memory>

namespace kerfa::hitadis {

namespace {

// The columns of a HIT list the import reads, by their names in the header line.
struct HitSpalte
{
    QLatin1StringView name;
    int HitSpalten::*position;
};
constexpr HitSpalte kHitSpalten[] = {
    {QLatin1StringView("LOM"), &HitSpalten::lom},           {QLatin1StringView("GEBURT"), &HitSpalten::geburt},
    {QLatin1StringView("RASSE"), &HitSpalten::rasse},       {QLatin1StringView("GESCHL"), &HitSpalten::geschl},
    {QLatin1StringView("LOMMUTTER"), &HitSpalten::lommutter}, {QLatin1StringView("ZUGADAT"), &HitSpalten::zugadat},
    {QLatin1StringView("ABGADAT"), &HitSpalten::abgadat},   {QLatin1StringView("DATUM"), &HitSpalten::datum},
    {QLatin1StringView("LOMMUTT"), &HitSpalten::lommutt},   {QLatin1StringView("MEHRLING"), &HitSpalten::mehrling},
};

} // namespace

HitSpalten HitSpalten::ausKopf(const QString &kopfzeile)
{
    HitSpalten s;
    const QStringList namen = kopfzeile.split(QLatin1Char(';'));
    for (int i = 0; i < namen.size(); ++i)
        for (const HitSpalte &spalte : kHitSpalten)
            if (namen.at(i) == spalte.name)
                s.*spalte.position = i;
    return s;
}

const QStringList &HitSpalten::namen()
{
    static const QStringList namen = [] {
        QStringList n;
        for (const HitSpalte &spalte : kHitSpalten)
            n << spalte.name;
        return n;
    }();
    return namen;
}

bool HitSpalten::bestandVollstaendig() const
{
    return lom >= 0 && geburt >= 0 && rasse >= 0 && geschl >= 0 && lommutter >= 0 && zugadat >= 0 && abgadat >= 0;
}

bool Zeilenort::operator<(const Zeilenort &b) const
{
    // The births list is read after the herd lists.
    const int a1 = datei == 0 ? 3 : datei;
    const int b1 = b.datei == 0 ? 3 : b.datei;
    return a1 != b1 ? a1 < b1 : zeile < b.zeile;
}

QString Zeilenort::text(bool zweiDateien) const
{
    if (datei == 0)
        return QStringLiteral("HITgeb.csv/%1").arg(zeile);
    return zweiDateien ? QStringLiteral("%1/%2").arg(datei).arg(zeile) : QString::number(zeile);
}

void Uebergangen::merken(const Zeilenort &ort)
{
    ++anzahl;
    if (orte.size() == Erste && !(ort < orte.last()))
        return;
    orte.insert(std::upper_bound(orte.begin(), orte.end(), ort), ort);
    if (orte.size() > Erste)
        orte.removeLast();
}

void Uebergangen::hinzu(const Uebergangen &andere)
{
    const int bisher = anzahl;
    for (const Zeilenort &o : andere.orte)
        merken(o);
    anzahl = bisher + andere.anzahl;
}

QString Uebergangen::zeilen(bool zweiDateien) const
{
    QStringList t;
    for (const Zeilenort &o : orte)
        t << o.text(zweiDateien);
    return t.join(QStringLiteral(", ")) + (anzahl > orte.size() ? QStringLiteral(" …") : QString());
}

Zeilenort HerdimportDaten::ort(const QVector<AdisSatz> &liste, qsizetype index) const
{
    qsizetype ausDatei1 = liste.size();
    if (&liste == &stammdaten)
        ausDatei1 = stammdatenAusDatei1;
    else if (&liste == &mlp)
        ausDatei1 = mlpAusDatei1;
    else if (&liste == &kalbungen)
        ausDatei1 = kalbungenAusDatei1;
    else if (&liste == &besamungen)
        ausDatei1 = besamungenAusDatei1;
    return {dateien > 1 && index >= ausDatei1 ? 2 : 1, liste.at(index).zeilennummer()};
}

namespace {

bool istAdisEntitaet(const QString &entitaet)
{
    static const QSet<QString> gelesen{nummertext(EntitaetAbgang),   nummertext(EntitaetTier),
                                       nummertext(EntitaetMlp),      nummertext(EntitaetKalbung),
                                       nummertext(EntitaetBesamung), nummertext(EntitaetBulle)};
    return gelesen.contains(entitaet);
}

// The characters of an item through a line's directory, or at the fixed position of the export's
// layout when the directory lacks the item.
QString perItemOderFest(const QString &text, const Satzverzeichnis *v, int item, int start, int breite)
{
    if (v)
        if (const Verzeichniseintrag *e = v->eintrag(item))
            return ausschnitt(text, e->start, e->breite);
    return ausschnitt(text, start, breite);
}

// The farm number as a number: the item is numeric and writers pad it with blanks or with zeros,
// so "   276091234567" and "000276091234567" are one farm. Blanks are dropped and, when only
// digits remain, the leading zeros ("0" for a number of zeros only); a number holding anything
// else is compared as it stands, without its blanks.
QString betriebsnummerSchluessel(const QString &nummer)
{
    QString t = nummer;
    t.remove(QLatin1Char(' '));
    for (QChar c : std::as_const(t))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return t;
    qsizetype null = 0;
    while (null + 1 < t.size() && t.at(null) == QLatin1Char('0'))
        ++null;
    return t.mid(null);
}

// The reader's notes about the characters of a file (the way it was read, bytes that are no
// UTF-8); each note begins with `vorsatz`, which names the file when the run read more than one.
void zeichenVermerken(HerdimportDaten &d, const Findings &befunde, const QString &vorsatz)
{
    for (Finding f : befunde) {
        f.text = vorsatz + f.text;
        d.befunde.add(f);
    }
}

// What names a file in the notes of a run of more than one file: "Datei 2: " for two herd
// files; with a births list beside one herd list, the herd list's name ("HITbestd.csv: ", or
// "Datei 1: " when the name is not known). Nothing when the run read one file.
QString dateivorsatz(int datei, int dateien, bool mitGeburtenliste, const QString &name)
{
    if (dateien > 1 || (mitGeburtenliste && name.isEmpty()))
        return QStringLiteral("Datei %1: ").arg(datei);
    return mitGeburtenliste ? name + QStringLiteral(": ") : QString();
}

// Value lines longer or shorter than their definition, per entity: how many, and the first of
// their lines, so that no such line passes in silence.
class Zeilenlaengen
{
public:
    void pruefen(const QString &entitaet, int laenge, int soll, const QString &zeile)
    {
        if (laenge == soll)
            return;
        Anzahl &a = (laenge < soll ? m_kurz : m_lang)[entitaet];
        ++a.anzahl;
        if (a.zeilen.size() < 5)
            a.zeilen << zeile;
    }

    void vermerken(Findings &befunde) const
    {
        for (const auto &[art, text] : {std::pair{&m_kurz, QStringLiteral("kürzer als ihr Definitionssatz; die fehlenden "
                                                                          "Werte bleiben leer")},
                                        std::pair{&m_lang, QStringLiteral("länger als ihr Definitionssatz; die Zeichen "
                                                                          "danach werden nicht gelesen")}})
            for (auto it = art->cbegin(); it != art->cend(); ++it)
                befunde.add(QStringLiteral("%1 Wertesätze der Entität %2 sind %3 (Zeile %4%5).")
                                .arg(it->anzahl)
                                .arg(it.key(), text, it->zeilen.join(QStringLiteral(", ")),
                                     it->anzahl > it->zeilen.size() ? QStringLiteral(" …") : QString()),
                            0, it.key(), Finding::Severity::Note);
    }

private:
    struct Anzahl
    {
        int anzahl = 0;
        QStringList zeilen;
    };
    QMap<QString, Anzahl> m_kurz, m_lang;   // by entity, in the order of their numbers
};

void adisLesenInDaten(HerdimportDaten &d, const QList<QByteArray> &dateien, const HerdimportOptionen &opt)
{
    struct Roh
    {
        int datei;
        int zeile;
        QString entitaet;
        QString text;
        std::shared_ptr<const Satzverzeichnis> verzeichnis;   // the definition before it
    };
    QVector<Roh> werte;
    // The definition of each entity that applies to the lines that follow it, up to the next
    // definition of the entity or the end of the logical file ("EN"); each file starts afresh.
    QHash<QString, std::shared_ptr<const Satzverzeichnis>> gueltig;
    QHash<QString, int> gueltigSeit;
    QHash<QString, std::shared_ptr<const Satzverzeichnis>> letzte;
    const QString betrieb = nummertext(EntitaetBetrieb);
    QSet<QString> betriebsschluessel;
    for (int i = 0; i < dateien.size(); ++i) {
        gueltig.clear();
        gueltigSeit.clear();
        // The lines decide how the file is read (code page 1252, UTF-8 by characters or by bytes).
        const AdisText text = adisTextLesen(dateien.at(i));
        zeichenVermerken(d, text.befunde, dateivorsatz(i + 1, int(dateien.size()), false, {}));
        for (const Textzeile &z : text.zeilen) {
            const QString &t = z.text;
            const QString art = t.left(2);
            if (art == QLatin1String("EN") || art == QLatin1String("ZN")) {
                gueltig.clear();
                gueltigSeit.clear();
                continue;
            }
            const QString entitaet = t.mid(2, 6);
            if (entitaet == betrieb && art == QLatin1String("VN")) {
                if (i == 0) {
                    // The farm number through the farm entity's definition when it names item
                    // 800004, else at the export's fixed characters 9-22. Each number counts
                    // once, compared as a number: two logical files of one farm each carry its
                    // header, padded with blanks or zeros. The list keeps each one's first spelling.
                    d.betriebsnummer = perItemOderFest(t, gueltig.value(betrieb).get(), ItemBetriebsnummer, 9, 14);
                    const QString schluessel = betriebsnummerSchluessel(d.betriebsnummer);
                    if (!betriebsschluessel.contains(schluessel)) {
                        betriebsschluessel.insert(schluessel);
                        d.betriebsnummern.append(d.betriebsnummer.trimmed());
                    }
                }
                continue;
            }
            if (entitaet != betrieb && !istAdisEntitaet(entitaet))
                continue;
            if (art == QLatin1String("DN")) {
                Findings befunde;
                auto v = std::make_shared<const Satzverzeichnis>(Satzverzeichnis::ausDefinitionssatz(t, &befunde, z.nummer));
                for (const Finding &f : befunde) {
                    if (f.severity == Finding::Severity::Error && d.abbruch.isEmpty())
                        d.abbruch = (dateien.size() > 1 ? QStringLiteral("Datei %1, Zeile %2: ").arg(i + 1).arg(z.nummer)
                                                        : QStringLiteral("Zeile %1: ").arg(z.nummer))
                            + f.text;
                    d.befunde.add(f);
                }
                const auto bisher = gueltig.value(entitaet);
                if (bisher && !(*bisher == *v))
                    d.befunde.add(QStringLiteral("Die Entität %1 wird in Zeile %2 anders definiert als zuvor in Zeile %3; "
                                                  "die neue Definition gilt für ihre Wertesätze ab Zeile %2.")
                                       .arg(entitaet)
                                       .arg(z.nummer)
                                       .arg(gueltigSeit.value(entitaet)),
                                   z.nummer, entitaet, Finding::Severity::Note);
                if (!bisher || !(*bisher == *v)) {
                    gueltig.insert(entitaet, v);
                    gueltigSeit.insert(entitaet, z.nummer);
                }
                letzte.insert(entitaet, gueltig.value(entitaet));
            } else if (art == QLatin1String("VN")) {
                werte.append({i + 1, z.nummer, entitaet, t, gueltig.value(entitaet)});
            }
        }
    }
    // A width without a digit would shift every later value: nothing is read.
    if (!d.abbruch.isEmpty())
        return;
    if (!opt.ohneBetriebspruefung) {
        if (d.betriebsnummern.isEmpty()) {
            d.abbruch = keineBetriebsnummerText();
            return;
        }
        if (d.betriebsnummern.size() > 1) {
            d.abbruch = mehrereBetriebsnummernText(int(d.betriebsnummern.size()));
            return;
        }
    }
    const QString tier = nummertext(EntitaetTier);
    if (const auto v = letzte.value(tier); v && !v->hat(ItemLebensnummer)) {
        d.abbruch = QStringLiteral("Der Definitionssatz der Tierstammdaten (Entität 880005) enthält keine Lebensnummer "
                                   "(Item 900080). Die Datei kann nicht eingelesen werden.");
        return;
    }
    // The farm test, decided after every file was read: the ear tags of the herd-membership
    // lines of the file's farm, in either file. Ear tag and farm number are found through each
    // line's definition (items 900080 and 800004); a definition that lacks one of them leaves it
    // at the fixed characters of the export's layout.
    const QString abgang = nummertext(EntitaetAbgang);
    // Farm numbers meet as numbers (see betriebsnummerSchluessel), ear tags by their key, as the
    // register matches them: "DE0911100061" in 880003 puts "DE 09 111 00061" of 880005 in the farm.
    QSet<QString> imBetrieb;
    QStringList andereBetriebe;
    QSet<QString> andereSchluessel;
    const QString eigenerBetrieb = d.betriebsnummer.trimmed();
    const QString eigenerSchluessel = betriebsnummerSchluessel(eigenerBetrieb);
    if (!opt.ohneBetriebspruefung)
        for (const Roh &r : std::as_const(werte)) {
            if (r.entitaet != abgang)
                continue;
            const QString nummer = perItemOderFest(r.text, r.verzeichnis.get(), ItemBetriebsnummer, 24, 14).trimmed();
            const QString schluessel = betriebsnummerSchluessel(nummer);
            if (schluessel == eigenerSchluessel) {
                imBetrieb.insert(lebensnummerSchluessel(perItemOderFest(r.text, r.verzeichnis.get(), ItemLebensnummer, 9, 15)));
            } else if (!nummer.isEmpty() && !andereSchluessel.contains(schluessel)) {
                andereSchluessel.insert(schluessel);
                andereBetriebe.append(nummer);
            }
        }

    const auto zeilenname = [&dateien](const Roh &r) {
        return dateien.size() > 1 ? QStringLiteral("%1/%2").arg(r.datei).arg(r.zeile) : QString::number(r.zeile);
    };
    Zeilenlaengen laengen;
    int tierzeilen = 0;
    // The lines of the first file come first in every list: where each list stands when the
    // second file's lines begin.
    bool zweiteDatei = false;
    auto ersteDateiGrenzen = [&d] {
        d.stammdatenAusDatei1 = d.stammdaten.size();
        d.mlpAusDatei1 = d.mlp.size();
        d.kalbungenAusDatei1 = d.kalbungen.size();
        d.besamungenAusDatei1 = d.besamungen.size();
    };
    for (const Roh &r : std::as_const(werte)) {
        if (r.entitaet == betrieb)
            continue;
        const auto &v = r.verzeichnis;
        if (!v || !v->hat(ItemLebensnummer)) {
            d.ohneDefinition.merken({r.datei, r.zeile});
            continue;
        }
        if (r.datei == 2 && !zweiteDatei) {
            zweiteDatei = true;
            ersteDateiGrenzen();
        }
        laengen.pruefen(r.entitaet, int(zeichenzahl(r.text)), v->zeilenlaenge(), zeilenname(r));
        const AdisSatz satz(r.zeile, r.entitaet, r.text, v);
        const int entitaet = r.entitaet.toInt();
        switch (entitaet) {
        case EntitaetAbgang:
            d.abgaenge.append(satz);
            break;
        case EntitaetTier: {
            ++tierzeilen;
            const QString lebensnr =
                grossCp1252(sichtbareOhrmarke(perItemOderFest(r.text, v.get(), ItemLebensnummer, 9, 15)).trimmed());
            if (opt.ohneBetriebspruefung || imBetrieb.contains(lebensnummerSchluessel(lebensnr))) {
                d.stammdaten.append(satz);
            } else {
                // Refused with its events, which the write counts by this ear tag.
                d.betriebsfremd.merken({r.datei, r.zeile});
                if (!d.betriebsfremdeTiere.contains(lebensnr))
                    d.betriebsfremdeTiere.append(lebensnr);
            }
            break;
        }
        case EntitaetMlp:
            d.mlp.append(satz);
            break;
        case EntitaetKalbung:
            d.kalbungen.append(satz);
            break;
        case EntitaetBesamung:
            d.besamungen.append(satz);
            break;
        case EntitaetBulle:
            d.bullen.append(satz);
            break;
        default:
            break;
        }
    }
    if (!zweiteDatei)
        ersteDateiGrenzen();
    laengen.vermerken(d.befunde);
    // Master data that all failed the farm test: the farm numbers differ, say so with both and
    // name the lines refused.
    if (!opt.ohneBetriebspruefung && tierzeilen > 0 && d.stammdaten.isEmpty())
        d.abbruch = betriebsnummernVerschiedenText(eigenerBetrieb, andereBetriebe, d.betriebsfremd, d.dateien > 1);
}

void hitLesenInDaten(HerdimportDaten &d, const QList<QByteArray> &dateien, const QByteArray *geburtenliste,
                     const QStringList &namen)
{
    for (int i = 0; i < dateien.size(); ++i) {
        bool utf8 = false;
        Findings zeichen;
        const QVector<Textzeile> zeilen = textzeilenLesen(dateien.at(i), &utf8, &zeichen, HitSpalten::namen());
        // Each note names its file as soon as a second file is read, the births list too.
        const QString vorsatz = dateivorsatz(i + 1, int(dateien.size()), geburtenliste != nullptr, namen.value(i));
        if (utf8)
            d.befunde.add(vorsatz + utf8GelesenText(), 0, {}, Finding::Severity::Note);
        zeichenVermerken(d, zeichen, vorsatz);
        if (i == 0) {
            if (zeilen.isEmpty()) {
                d.abbruch = hitKopfText();
                return;
            }
            d.bestandSpalten = HitSpalten::ausKopf(zeilen.first().text);
            if (!d.bestandSpalten.bestandVollstaendig()) {
                d.abbruch = hitKopfText();
                return;
            }
        }
        // The header holds "GEBURT" and so passes over like every line that holds it.
        for (const Textzeile &z : zeilen)
            if (!z.text.contains(QLatin1String("GEBURT")))
                d.hitTiere.append({i + 1, z.nummer, z.text});
    }
    if (geburtenliste) {
        bool utf8 = false;
        Findings zeichen;
        const QVector<Textzeile> zeilen = textzeilenLesen(*geburtenliste, &utf8, &zeichen, HitSpalten::namen());
        if (utf8)
            d.befunde.add(QStringLiteral("HITgeb.csv: ") + utf8GelesenText(), 0, {}, Finding::Severity::Note);
        zeichenVermerken(d, zeichen, QStringLiteral("HITgeb.csv: "));
        d.geburtenlisteGelesen = true;
        if (!zeilen.isEmpty())
            d.geburtenSpalten = HitSpalten::ausKopf(zeilen.first().text);
        for (int i = 1; i < zeilen.size(); ++i)
            d.hitGeburten.append({0, zeilen.at(i).nummer, zeilen.at(i).text});
    }
}

} // namespace

HerdimportDaten herdimportAusBytes(const QList<QByteArray> &dateien, const HerdimportOptionen &optionen,
                                   const QByteArray *geburtenliste, const QStringList &namen)
{
    HerdimportDaten d;
    d.format = optionen.format;
    d.dateien = int(dateien.size());
    // An empty file is said to be empty, not to lack its header or its master data.
    for (int i = 0; i < dateien.size(); ++i)
        if (leereDatei(dateien.at(i))) {
            d.abbruch = leereDateiText(namen.value(i));
            return d;
        }
    if (optionen.format == Einleseformat::Adis)
        adisLesenInDaten(d, dateien, optionen);
    else
        hitLesenInDaten(d, dateien, geburtenliste, namen);
    if (d.abbruch.isEmpty() && d.anzahlTiere() == 0)
        d.abbruch = keineStammdatenText();
    return d;
}

HerdimportDaten herdimportLesen(const QStringList &dateien, const HerdimportOptionen &optionen,
                                const QString &geburtenliste)
{
    QList<QByteArray> inhalte;
    QStringList namen;
    for (const QString &pfad : dateien) {
        namen << QFileInfo(pfad).fileName();
        QByteArray bytes;
        QString fehler;
        if (!dateiLesen(pfad, &bytes, &fehler)) {
            HerdimportDaten d;
            d.format = optionen.format;
            d.abbruch = fehler + QStringLiteral(" Es wurde nichts eingelesen.");
            return d;
        }
        inhalte.append(bytes);
    }
    QByteArray geburten;
    const bool mitGeburten = optionen.format == Einleseformat::Hit && !geburtenliste.isEmpty();
    if (mitGeburten) {
        QString fehler;
        if (!dateiLesen(geburtenliste, &geburten, &fehler)) {
            HerdimportDaten d;
            d.format = optionen.format;
            d.abbruch = fehler + QStringLiteral(" Es wurde nichts eingelesen.");
            return d;
        }
    }
    return herdimportAusBytes(inhalte, optionen, mitGeburten ? &geburten : nullptr, namen);
}

QString geburtenlisteSuchen(const QString &ordner)
{
    const QString pfad = eintragSuchen(QDir(ordner), QStringLiteral("HITgeb.csv"));
    return !pfad.isEmpty() && QFileInfo(pfad).isFile() ? pfad : QString();
}

} // namespace kerfa::hitadis
