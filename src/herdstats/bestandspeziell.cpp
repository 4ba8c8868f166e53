/*
 * Lists the animals of twelve fixed herd groups. bestandSpeziellBericht completes the options and
 * reads the herd once through bestandsherdeLesen. For each ticked group it then walks every
 * animal, asks festeGruppeEnthaelt, and writes the animal's formatted cells (and the age from
 * jahreText) under the group's heading from kGruppen. Each block closes with a count row and two
 * blank rows. Membership is judged only from fields already loaded into each Bestandsherdentier,
 * so no query runs per group.
 */
#include "bestandspeziell.h"

#include "bestandstandard.h"

#include "core/kxsubs.h"

#include <algorithm>

namespace kerfa::herdstats {

namespace {

// One entry per group index: the long caption for the check box and the shorter heading printed
// above the block.
struct FesteGruppe
{
    const char *beschriftung;
    const char *ueberschrift;
};

// The array position is the index festeGruppeEnthaelt switches on, so reordering entries changes
// which test a caption stands for.
const std::array<FesteGruppe, kFesteGruppen> kGruppen{{
    {"Alle Tiere", "Alle Tiere"},
    {"Alle weiblichen Tiere", "Alle weiblichen Tiere"},
    {"Alle männlichen Tiere", "Alle männlichen Tiere"},
    {"Alle Tiere, die eine Leistungsgruppe zugeordnet haben", "Tiere mit Leistungsgruppe"},
    {"Alle Tiere, die keine Leistungsgruppe zugeordnet haben", "Tiere ohne Leistungsgruppe"},
    {"Alle Tiere mit mindestens einer Besamung", "Alle Tiere mit Besamung"},
    {"Alle besamten Tiere, bei denen noch keine Trächtigkeitsprüfung getätigt wurde", "Besamte Tiere ohne Trächt."},
    {"Alle Tiere, bei denen eine Trächtigkeit geprüft wurde und die noch nicht gekalbt haben", "Trächt. Tiere ohne Kalbung"},
    {"Alle trockengestellten Tiere", "Alle trockengestellten Tiere"},
    {"Alle Tiere mit mindestens einer Laktation", "Tiere mit Laktation"},
    {"Alle Tiere, die gekalbt haben und noch nicht besamt sind", "Tiere ohne Besamung"},
    {"Alle Tiere mit einem eingetragenen Abgangsdatum", "Abgegangene Tiere"},
}};

// Strictly later, an empty date being earlier than every date.
bool spaeter(const QDate &a, const QDate &b)
{
    // An empty a is never later, even when b is empty too, so two missing dates give false.
    if (!a.isValid())
        return false;
    // A valid a beats an empty b: an insemination with no pregnancy check recorded yet counts as
    // later.
    return !b.isValid() || a > b;
}

} // namespace

QString festeGruppeBeschriftung(int index)
{
    // An index outside 0..11 gives an empty text instead of reading past the array.
    return index >= 0 && index < kFesteGruppen ? QString::fromUtf8(kGruppen[size_t(index)].beschriftung) : QString();
}

QString festeGruppeUeberschrift(int index)
{
    return index >= 0 && index < kFesteGruppen ? QString::fromUtf8(kGruppen[size_t(index)].ueberschrift) : QString();
}

bool festeGruppeEnthaelt(int index, const Bestandsherdentier &t)
{
    // Group 11 is decided before the rest because every other group excludes animals with an exit
    // date; when the query already dropped them (nurOhneAbgang), group 11 stays empty.
    const bool abgegangen = t.abgangsdatum.isValid();
    if (index == 11)
        return abgegangen;
    if (abgegangen)
        return false;
    switch (index) {
    case 0: return true;
    // Exact text match, so an animal with an empty or other sex text falls into neither group 1
    // nor group 2.
    case 1: return t.geschlecht == QLatin1String("W");
    case 2: return t.geschlecht == QLatin1String("M");
    case 3: return !t.leistungsgruppe.isEmpty();
    case 4: return t.leistungsgruppe.isEmpty();
    case 5: return t.lBesamung.isValid();
    // Last insemination after the last pregnancy check, or no check at all.
    case 6: return spaeter(t.lBesamung, t.lTraechtigkeit);
    case 7: return spaeter(t.lTraechtigkeit, t.lKalbung);
    case 8: return spaeter(t.lTrocken, t.lKalbung);
    // AnzLakt was parsed from text into a double; any non-zero value counts.
    case 9: return t.anzLakt != 0;
    case 10:
        // An insemination on the calving day counts as none since.
        return t.geschlecht != QLatin1String("M") && t.lKalbung.isValid() && t.lBesamung.isValid()
               && !spaeter(t.lBesamung, t.lKalbung);
    default: return false;
    }
}

QString jahreText(const QDate &geburtsdatum, const QDate &arbeitsdatum)
{
    if (!geburtsdatum.isValid())
        return {};
    // tageBis clamps to 0, so a birth date after the working date gives 0.0. Example: 548 days ÷
    // 365 = 1.501, shown as "1.5" padded to six, then " Jahre".
    return zahl1rechtsbuendig(double(tageBis(geburtsdatum, arbeitsdatum)) / 365.0, 6) + QStringLiteral(" Jahre");
}

reports::Berichtsausgang bestandSpeziellBericht(BestandSpeziellOptionen &o, db::Database &db, const QString &arbeitsdatum,
                                                const QString &zeilenumbruch, const Fortschritt &fortschritt)
{
    try {
        // 1. No group checks all twelve.
        if (std::none_of(o.gruppen.begin(), o.gruppen.end(), [](bool b) { return b; }))
            o.gruppen.fill(true);
        // 2. No field chooses all.
        const QStringList alleFelder = tierdatenFelder(db);
        // Keeps the table's column order, not the order the user chose; names no longer in
        // Tierdaten are dropped.
        QStringList felder;
        for (const QString &f : alleFelder)
            if (o.felder.contains(f))
                felder << f;
        if (felder.isEmpty())
            felder = alleFelder;
        o.felder = felder;
        // 3. Departed animals asked for while only animals without exit date count.
        QStringList hinweise;
        // Only a hint; the run continues, and group 11's block will report "Kein Bestand".
        if (o.nurOhneAbgang && o.gruppen[11])
            hinweise << QStringLiteral("Hinweis: ") + zeilenumbruch + zeilenumbruch + kBestandAbgangHinweis;

        // 4./5. The animals, read once.
        const Bestandsherde herde =
            bestandsherdeLesen(db, Bestandsabfrage{o.felder, o.nurSelektierte, o.nurOhneAbgang, o.sortierung});
        if (herde.tiere.empty())
            return reports::meldungAusgang(kKeineTiereGefunden, hinweise);

        const int n = int(herde.tiere.size());
        // Progress runs over ticked groups × animals: 3 groups and 200 animals give 600, and
        // erledigt reaches it after the last block.
        const int gesamt = int(std::count(o.gruppen.begin(), o.gruppen.end(), true)) * n;
        int erledigt = 0;
        if (fortschritt)
            fortschritt(0, gesamt);
        // An unreadable working date gives an invalid QDate, which tageBis turns into an age of 0.
        const QDate arbeitstag = datumlesen(arbeitsdatum);

        reports::Berichtstabelle t;
        // Columns come first: each row below writes one cell per chosen field plus one age cell
        // when o.alter, matching what bestandsspaltenAnlegen set up.
        bestandsspaltenAnlegen(t, herde, o.alter);
        for (int g = 0; g < kFesteGruppen; ++g) {
            if (!o.gruppen[size_t(g)])
                continue;
            t.zeileHinzufuegen({festeGruppeUeberschrift(g)});
            qint64 anzahl = 0;
            for (const Bestandsherdentier &tier : herde.tiere) {
                if (!festeGruppeEnthaelt(g, tier))
                    continue;
                ++anzahl;
                t.zeileBeginnen();
                for (const QString &z : tier.zellen)
                    t.zelle(z);
                if (o.alter)
                    t.zelle(jahreText(tier.geburtsdatum, arbeitstag));
            }
            erledigt += n;
            if (fortschritt)
                fortschritt(erledigt, gesamt);
            t.zeileHinzufuegen({anzahl == 0 ? QStringLiteral("Kein Bestand")
                                            : QStringLiteral("Anzahl Tiere:  ") + QString::number(anzahl)});
            t.leerzeileHinzufuegen();
            t.leerzeileHinzufuegen();
        }
        return reports::listeOderLeer(std::move(t), hinweise);
    } catch (const db::DbError &e) {
        return reports::fehlerAusgang(QStringLiteral("Das Lesen der Tierdaten"), e);
    }
}

} // namespace kerfa::herdstats
