/*
 * Builds the feed-ration list of the feed-ration window from settings, window choices and the herd
 * database. Bedarfsmodell holds the requirement numbers from settings, and FutterrationAuswahl
 * holds the window's choices, stored in and restored from settings slots.
 * FutterrationLogik::berechnen runs a fixed sequence: check the inputs of the chosen kind, read
 * the chosen feed's values, apply the fat and protein defaults, select the animals, and lay out
 * the columns. Kind 4 then lists only the milk requirement. The other kinds read all ration rows
 * (and, for kind 5, the milk tests) once, and a Tierliste writes each animal's rows into the
 * shared FutterrationLauf. The pure functions rationssummen, milchdeckung, rationswarnungen,
 * milchbedarf and zufuetterung do the arithmetic, in single precision.
 */
#include "futterration.h"

#include "core/db/database.h"
#include "core/herdgrid.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "feeding/futteroptionen.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace kerfa::feeding {

namespace {

// Rounds half away from zero to two decimals and keeps a single value, e.g. 2.125 gives 2.13 and
// -2.125 gives -2.13.
float zweiStellen(float v)
{
    return float(roundDecimal(double(v), 2, Rounding::HalfAwayFromZero, Precision::Single));
}

// Null gives 0. The value is narrowed to float first, so a double too large for float turns into
// infinity and is then replaced by 0, as NaN is.
float einzel(const QVariant &v)
{
    if (v.isNull())
        return 0.0f;
    const float f = float(v.toDouble());
    return std::isfinite(f) ? f : 0.0f;
}

// "two decimals": 1234,50, no grouping.
QString zwei(float v)
{
    return formatGerman(double(v), 2, false, Rounding::HalfAwayFromZero, Precision::Single);
}

// "general": the single value's shortest form, at most seven significant digits (25; 3,165).
QString allgemein(float v)
{
    return feldtext(QVariant(v));
}

// A stored single value as text, empty when it has none.
QString einzeltext(const QVariant &v)
{
    // Unlike einzel, a non-null value is not checked for finiteness; it is narrowed to float so
    // the text shows the single value, not the stored double.
    return v.isNull() ? QString() : feldtext(QVariant(float(v.toDouble())));
}

// Reads a field text as typed (liter, fat, protein); surrounding blanks are dropped and a
// non-finite result counts as 0, so unreadable input behaves like an empty field.
float feldZahl(const QString &text)
{
    QString t = text.trimmed();
    const float v = zahllesen(t);
    return std::isfinite(v) ? v : 0.0f;
}

// Any value outside 0..hoechstens, negatives included, falls back to option 0, e.g. imBereich(7,
// 6) and imBereich(-1, 2) both give 0.
int imBereich(int wert, int hoechstens)
{
    return wert >= 0 && wert <= hoechstens ? wert : 0;
}

// The heading that meldungstext puts above the input reasons collected by eingabenPruefen.
const QString kListenUeberschrift = QStringLiteral("Die Daten können nicht gelistet werden, weil...");

} // namespace

// All seven struct defaults are replaced by the settings, narrowed to float. mjJeLiter is copied
// too, but listings use the run's own value from fettUndEiweissEinrichten instead.
Bedarfsmodell Bedarfsmodell::ausEinstellungen(const Settings &s)
{
    Bedarfsmodell m;
    m.rpErhaltung = float(s.rpErhaltung());
    m.mjErhaltung = float(s.mjErhaltung());
    m.rpJeLiter = float(s.rpJeLiter());
    m.mjJeLiter = float(s.mjJeLiter());
    m.maxMilchmenge = float(s.maxMilchmenge());
    m.maxTrockensubstanz = float(s.maxTrockensubstanz());
    m.minRohfaser = float(s.minRohfaser());
    return m;
}

Rationssummen rationssummen(const QVector<Rationszeile> &zeilen)
{
    Rationssummen s;
    for (const Rationszeile &z : zeilen) {
        s.menge = s.menge + zweiStellen(einzel(z.menge));
        s.kosten += Betrag::ausWert(z.kosten).gerundet(2);
        // Dry matter, fibre and protein count whole grams of each row: the fraction is dropped.
        s.trocken = s.trocken + std::trunc(einzel(z.trocken));
        s.rohfaser = s.rohfaser + std::trunc(einzel(z.rohfaser));
        s.rohprotein = s.rohprotein + std::trunc(einzel(z.rohprotein));
        s.megajoule = s.megajoule + zweiStellen(einzel(z.megajoule));
    }
    return s;
}

// No range check here: in kind 5 a test's own fat or protein reaches it unchanged, even below 1.
float mjJeLiterAus(float fett, float eiweiss)
{
    // The fat factor is 0.37 (not the 0.38 some tables give); double arithmetic, single result.
    return float(double(fett) * 0.37 + 0.95 + double(eiweiss) * 0.21);
}

// Example: 2000 protein minus 450 maintenance leaves 1550, and 1550 / 85 is about 18.24 litres.
// 100 MJ minus 35.5 leaves 64.5, and 64.5 / 3.165 is about 20.38 litres. A zero rest or a zero
// divisor gives 0 instead of dividing.
Milchdeckung milchdeckung(const Rationssummen &summen, const Bedarfsmodell &m, float mjJeLiter, bool ohneNegative)
{
    Milchdeckung d;
    d.rpRest = summen.rohprotein - m.rpErhaltung;
    d.mjRest = summen.megajoule - m.mjErhaltung;
    d.milchNachRp = d.rpRest != 0 && m.rpJeLiter != 0 ? d.rpRest / m.rpJeLiter : 0.0f;
    d.milchNachMj = d.mjRest != 0 && mjJeLiter != 0 ? d.mjRest / mjJeLiter : 0.0f;
    // Only the milk values are clamped; the rests keep their sign, so a negative rest still shows
    // in kind 3.
    if (ohneNegative) {
        d.milchNachRp = std::max(d.milchNachRp, 0.0f);
        d.milchNachMj = std::max(d.milchNachMj, 0.0f);
    }
    return d;
}

// Each check is independent, so several lines can appear in this fixed order. The two milk-below-0
// warnings can only fire when milchdeckung ran without ohneNegative, as kinds 1 and 2 do.
QStringList rationswarnungen(const Rationssummen &summen, const Milchdeckung &d, const Bedarfsmodell &m)
{
    QStringList w;
    if (d.rpRest < 0)
        w << QStringLiteral("Rohprotein sind unter 0");
    if (d.mjRest < 0)
        w << QStringLiteral("MegaJoule sind unter 0");
    if (d.milchNachRp < 0)
        w << QStringLiteral("Milchmenge nach RP unter 0");
    if (d.milchNachMj < 0)
        w << QStringLiteral("Milchmenge nach MJ/NEL unter 0");
    if (d.milchNachRp > m.maxMilchmenge || d.milchNachMj > m.maxMilchmenge)
        w << QStringLiteral("Max. Milchmenge lt. Einstellung überschritten");
    // A ration without any crude fibre gives no fibre warning.
    if (summen.rohfaser != 0 && summen.rohfaser < m.minRohfaser)
        w << QStringLiteral("Mindest-Rohfaser lt. Einstellung unterschritten");
    // Dry matter is summed in grams but the limit is in kg: 12000 g gives 12 kg, which exceeds
    // 11.5.
    const float kg = summen.trocken / 1000.0f;
    if (kg > m.maxTrockensubstanz)
        w << QStringLiteral("Max. Trockensubst. lt. Einstellung überschritten");
    return w;
}

Milchbedarf milchbedarf(float milch, const Bedarfsmodell &m, float mjJeLiter)
{
    Milchbedarf b;
    b.milch = milch;
    b.rpMilch = milch * m.rpJeLiter;
    b.rpGesamt = b.rpMilch + m.rpErhaltung;
    b.mjMilch = milch * mjJeLiter;
    b.mjGesamt = b.mjMilch + m.mjErhaltung;
    return b;
}

// Example: a target of 25 litres needs 25 x 85 + 450 = 2575 protein. A ration with 2000 protein
// leaves a gap of 575, which a feed with 150 per kg closes with about 3.83 kg. Unlike
// milchdeckung, the milk values divide even a zero rest and are never clamped, so they can be
// negative.
Zufuetterung zufuetterung(const Rationssummen &summen, const Bedarfsmodell &m, float mjJeLiter, float soll,
                          float futterRp, float futterMj)
{
    Zufuetterung z;
    z.soll = soll;
    const float rpMilch = soll * m.rpJeLiter;
    z.rpBedarf = rpMilch + m.rpErhaltung;
    const float mjMilch = soll * mjJeLiter;
    z.mjBedarf = mjMilch + m.mjErhaltung;
    const float rpRest = summen.rohprotein - m.rpErhaltung;
    const float mjRest = summen.megajoule - m.mjErhaltung;
    z.milchNachRp = m.rpJeLiter != 0 ? rpRest / m.rpJeLiter : 0.0f;
    z.milchNachMj = mjJeLiter != 0 ? mjRest / mjJeLiter : 0.0f;
    z.rpLuecke = z.rpBedarf - summen.rohprotein;
    z.mjLuecke = z.mjBedarf - summen.megajoule;
    // The feed values are rounded before dividing, so a value such as 0.004 rounds to 0 and yields
    // no supplement even though futterwerteLesen accepted it as above 0.
    const float rpJeKg = zweiStellen(futterRp);
    const float mjJeKg = zweiStellen(futterMj);
    z.futterNachRp = z.rpLuecke > 0 && rpJeKg != 0 ? z.rpLuecke / rpJeKg : 0.0f;
    z.futterNachMj = z.mjLuecke > 0 && mjJeKg != 0 ? z.mjLuecke / mjJeKg : 0.0f;
    return z;
}

// ---------------------------------------------------------------- choices

FutterrationAuswahl FutterrationAuswahl::ausEinstellungen(const Settings &s)
{
    // Each option slot is clamped to its own group's range: season 0..1, animals 0..5, kind 0..6,
    // sort order 0..2. Only the value 1 switches a flag on; any other value switches it off.
    FutterrationAuswahl a;
    a.saison = imBereich(s.wert(57), 1);
    a.warnungen = s.wert(58) == 1;
    a.tierauswahl = imBereich(s.wert(61), 5);
    a.art = imBereich(s.wert(62), 6);
    // The three animal-column flags sit in consecutive slots 154, 155 and 156, in the order
    // Lebensnr, Tiername, StallPlatz.
    for (int i = 0; i < 3; ++i)
        a.spalten[size_t(i)] = s.wert(154 + i) == 1;
    a.sortierung = imBereich(s.wert(159), 2);
    a.futter5 = s.text(42);
    a.futter6 = s.text(43);
    a.liter4 = s.text(44);
    a.liter6 = s.text(45);
    a.fett = s.text(46);
    a.eiweiss = s.text(47);
    return a;
}

void FutterrationAuswahl::inEinstellungen(Settings &s) const
{
    // Writes the values as held, without clamping, into the same slots that ausEinstellungen
    // reads.
    s.setWert(57, saison);
    s.setWert(58, warnungen ? 1 : 0);
    s.setWert(61, tierauswahl);
    s.setWert(62, art);
    for (int i = 0; i < 3; ++i)
        s.setWert(154 + i, spalten[size_t(i)] ? 1 : 0);
    s.setWert(159, sortierung);
    s.setText(42, futter5);
    s.setText(43, futter6);
    s.setText(44, liter4);
    s.setText(45, liter6);
    s.setText(46, fett);
    s.setText(47, eiweiss);
}

// Only the pairing of kinds 3 to 6 with male animals is changed; every other animal choice stays
// as it is.
void FutterrationAuswahl::artWaehlen(int neueArt)
{
    art = imBereich(neueArt, 6);
    if (art >= 3 && tierauswahl == Maennliche)
        tierauswahl = AlleImBestand;
}

// The text is stored before the kind changes, so typing in the kind-4 litre field selects kind 4.
// The kind-6 field and the feed choices below do the same for their kinds.
void FutterrationAuswahl::liter4Geaendert(const QString &text)
{
    liter4 = text;
    artWaehlen(4);
}

void FutterrationAuswahl::liter6Geaendert(const QString &text)
{
    liter6 = text;
    artWaehlen(6);
}

void FutterrationAuswahl::futter5Gewaehlt(const QString &name)
{
    futter5 = name;
    artWaehlen(5);
}

void FutterrationAuswahl::futter6Gewaehlt(const QString &name)
{
    futter6 = name;
    artWaehlen(6);
}

// Only ever moves away from AktuellesTier; a later call with true does not restore the earlier
// choice.
void FutterrationAuswahl::aktuellesTierVerfuegbar(bool verfuegbar)
{
    if (!verfuegbar && tierauswahl == AktuellesTier)
        tierauswahl = AlleImBestand;
}

// A current row below 1 counts as no current animal, the same rule aktuellesTierKennung uses.
QString aktuellesTierBeschriftung(const HerdGrid *grid, bool gewaehlt)
{
    if (!gewaehlt || !grid || grid->currentRow() < 1)
        return QStringLiteral("Aktuelles Tier");
    return feldtext(grid->current(QStringLiteral("Lebensnr"))) + QStringLiteral(", ")
           + feldtext(grid->current(QStringLiteral("Tiername"))) + QStringLiteral(", ")
           + feldtext(grid->current(QStringLiteral("StallPlatz")));
}

// The ID cell is converted with toLongLong, so a cell that is not a number also gives 0.
qint64 aktuellesTierKennung(const HerdGrid *grid)
{
    if (!grid || grid->currentRow() < 1)
        return 0;
    return grid->current(QStringLiteral("ID")).toLongLong();
}

QString literfeldVerlassen(const QString &text)
{
    QString t = text;
    return formatFixed(double(zahllesen(t)), 1, Rounding::HalfAwayFromZero, Precision::Single);
}

QString prozentfeldVerlassen(const QString &text)
{
    QString t = text;
    // Cutting to four characters keeps both decimals below 10 and only one above: 3.5 gives
    // "3.50", while 12.5 gives "12.50", which is cut to "12.5".
    return formatFixed(double(zahllesen(t)), 2, Rounding::HalfAwayFromZero, Precision::Single).left(4);
}

// ---------------------------------------------------------------- the run

FutterrationLogik::FutterrationLogik(db::Database &db, const Settings &settings)
    : m_db(db), m_modell(Bedarfsmodell::ausEinstellungen(settings))
{
}

// One name per row in ID order, duplicates included; an empty table gives an empty list.
QStringList FutterrationLogik::futterarten() const
{
    QStringList namen;
    const db::Recordset rs = m_db.query(QStringLiteral("SELECT Futterart FROM FutterOptionen ORDER BY ID"));
    for (int r = 0; r < rs.recordCount(); ++r)
        namen << feldtext(rs.valueAt(r, 0));
    return namen;
}

// Only forwards to listeBerechnen, which holds the whole run.
FutterrationLauf FutterrationLogik::berechnen(FutterrationAuswahl &a, qint64 aktuellesTierId,
                                              const Fortschritt &fortschritt)
{
    return listeBerechnen(a, aktuellesTierId, fortschritt);
}

namespace {

// Only the inputs of the chosen kind are checked, giving at most one reason; false with the
// reason and its message in the run.
bool eingabenPruefen(const FutterrationAuswahl &a, FutterrationLauf &lauf)
{
    // Zero or unreadable litre text counts as missing, because feldZahl yields 0 for both. Kinds 0
    // to 3 never add a reason here.
    if (a.art == 4 && feldZahl(a.liter4) == 0)
        lauf.befunde.add(QStringLiteral("...bei der gewählten Futterberechnungsart die Milchmenge fehlt!"), 0,
                          QStringLiteral("tzahl0"));
    else if (a.art == 5 && a.futter5.isEmpty())
        lauf.befunde.add(QStringLiteral("...bei der gewählten Futterberechnungsart die Futterart fehlt!"), 0,
                          QStringLiteral("kom0"));
    else if (a.art == 6 && (a.futter6.isEmpty() || feldZahl(a.liter6) == 0))
        lauf.befunde.add(
            QStringLiteral("...bei der gewählten Futterberechnungsart die Futterart und die Milchmenge angegeben werden muß!"),
            0, QStringLiteral("kom1"));
    // Any reason refuses the run; meldungstext joins the heading with the collected reasons.
    if (!lauf.befunde.isEmpty()) {
        lauf.meldung = meldungstext(kListenUeberschrift, lauf.befunde);
        return false;
    }
    return true;
}

// The chosen feed type's values per kg (kinds 5 and 6).
struct Futterwerte
{
    float rp = 0;
    float mj = 0;
};

// Reads the chosen feed type of kinds 5 and 6; false with the message in the run when it lacks
// protein or energy.
bool futterwerteLesen(db::Database &db, const FutterrationAuswahl &a, Futterwerte &futter, FutterrationLauf &lauf)
{
    // Only kinds 5 and 6 need feed values; all other kinds pass with the Futterwerte left at 0.
    if (a.art != 5 && a.art != 6)
        return true;
    // The name matches without regard to case under NOCASEDE. When several rows share it, the one
    // with the lowest ID is used.
    const db::Recordset typ = db.query(
        QStringLiteral("SELECT Rohprotein, MegaJoule FROM FutterOptionen WHERE Futterart = ? COLLATE NOCASEDE ORDER BY ID LIMIT 1"),
        {a.art == 5 ? a.futter5 : a.futter6});
    if (!typ.isEmpty()) {
        futter.rp = einzel(typ.valueAt(0, 0));
        futter.mj = einzel(typ.valueAt(0, 1));
    }
    // The negated comparisons reject 0, negatives and NaN alike, and a null value has already
    // become 0 through einzel, so a missing value is rejected too.
    if (typ.isEmpty() || !(futter.rp > 0) || !(futter.mj > 0)) {
        lauf.meldung = QStringLiteral("Die benötigte Futtermenge des ausgewählten Futters kann nicht berechnet werden, "
                                      "weil die Eingabe der Rohproteine (RP) und MegaJoule (MJ) enthalten sein müssen!");
        return false;
    }
    return true;
}

// Run set-up: fat and protein below 1 take their defaults, which the fields then show. Returns
// the run's MJ NEL per litre.
float fettUndEiweissEinrichten(FutterrationAuswahl &a)
{
    // Example: a fat field of "0.5" becomes "4.00" and computes with 4. A value of 1 or more keeps
    // the field text exactly as typed.
    float fett = feldZahl(a.fett);
    if (fett < 1) {
        a.fett = QStringLiteral("4.00");
        fett = 4.0f;
    }
    float eiweiss = feldZahl(a.eiweiss);
    if (eiweiss < 1) {
        a.eiweiss = QStringLiteral("3.50");
        eiweiss = 3.5f;
    }
    return mjJeLiterAus(fett, eiweiss);
}

// The animals of choice `wahl` in the chosen order.
db::Recordset tiereLesen(db::Database &db, const FutterrationAuswahl &a, int wahl, qint64 aktuellesTierId)
{
    // The six conditions follow the Tierauswahl order 0..5; only the last one takes a parameter.
    // The caller clamps wahl to this range.
    static const char *const bedingungen[6] = {
        " WHERE Abgangsdatum IS NULL",
        " WHERE Selektiert = 'X'",
        " WHERE Geschlecht = 'W' AND Abgangsdatum IS NULL",
        " WHERE Geschlecht = 'M' AND Abgangsdatum IS NULL",
        " WHERE AnzLakt > 0 AND Abgangsdatum IS NULL",
        " WHERE ID = ?",
    };
    // The sort field index is clamped again here, and ID as the second key fixes the order of
    // animals whose sort field is equal.
    static const char *const sortfelder[3] = {"Lebensnr", "Tiername", "StallPlatz"};
    QString sql = QStringLiteral("SELECT Lebensnr, Tiername, StallPlatz, ID FROM Tierdaten")
                  + QString::fromLatin1(bedingungen[wahl]) + QStringLiteral(" ORDER BY ")
                  + QString::fromLatin1(sortfelder[imBereich(a.sortierung, 2)]) + QStringLiteral(" COLLATE DE, ID");
    return db.query(sql, wahl == 5 ? QVariantList{aktuellesTierId} : QVariantList{});
}

// The chosen animal columns (not for kind 4), then the columns of the kind.
void spaltenAnlegen(output::Ergebnisliste &liste, const FutterrationAuswahl &a)
{
    // Kind 4 lists requirement notes rather than animals, so it has no animal columns. Each
    // column's key is its name in lower case.
    static const char *const tierspalten[3] = {"Lebensnr", "Tiername", "StallPlatz"};
    if (a.art != 4)
        for (int i = 0; i < 3; ++i)
            if (a.spalten[size_t(i)])
                liste.spalteHinzufuegen(QString::fromLatin1(tierspalten[i]).toLower(), QString::fromLatin1(tierspalten[i]), output::Links);
    // Each pair is (heading, key). All value columns are right-aligned and added in list order,
    // which must match the order in which Tierliste writes its cells.
    auto spalten = [&liste](std::initializer_list<std::pair<const char *, const char *>> s) {
        for (const auto &[beschriftung, schluessel] : s)
            liste.spalteHinzufuegen(QString::fromLatin1(schluessel), QString::fromUtf8(beschriftung), output::Rechts);
    };
    // Kinds are clamped to 0..6, so the default branch serves only kinds 5 and 6.
    switch (a.art) {
    case 0:
        spalten({{"Menge(kg)", "menge"}, {"Kosten", "kosten"}, {"Trockensub.(g)", "trocken"}, {"Rohfaser(g)", "rohfaser"},
                 {"Rohprotein", "rohprotein"}, {"MegaJoule/NEL", "mjnel"}});
        break;
    case 1:
    case 2:
        liste.spalteHinzufuegen(QStringLiteral("hinweise"), QStringLiteral("Futter / Hinweise"), output::Links);
        spalten({{"Menge (kg)", "menge"}, {"Trockensub. (g)", "ts"}, {"Rohfaser (g)", "rf"}, {"Rohprotein", "rp"},
                 {"MegaJoule/NEL", "mj"}});
        break;
    case 3:
        spalten({{"RP ohne Selbsterhaltung", "rpselbst"}, {"ergibt Milch (kg)", "rpergibt"},
                 {"MJ/NEL ohne Selbsterh.", "mjselbst"}, {"ergibt Milch (kg)", "mjergibt"}});
        break;
    case 4:
        liste.spalteHinzufuegen(QStringLiteral("hinweis"), QStringLiteral("Hinweis"), output::Links);
        liste.spalteHinzufuegen(QStringLiteral("wert"), QStringLiteral("Wert"), output::Rechts);
        break;
    default:
        spalten({{"RP (Fütterung)", "rpfutter"}, {"MJ/NEL (Fütterung)", "mjfutter"}, {"Milch (nach RP)", "rpmenge"},
                 {"Milch (nach MJ)", "mjmenge"}, {"Milch (Soll)", "soll"}, {"Futter nach RP (kg)", "rpfutter1"},
                 {"Futter nach MJ/NEL (kg)", "rpfutter2"}});
        break;
    }
}

// Kind 4: the requirement of the given milk, by protein and by energy.
void milchbedarfAuflisten(output::Ergebnisliste &liste, const FutterrationAuswahl &a, const Bedarfsmodell &modell, float mjLauf)
{
    // The numbers use the parsed field value, while the heading below repeats the field text
    // exactly as typed.
    const float milch = feldZahl(a.liter4);
    const Milchbedarf b = milchbedarf(milch, modell, mjLauf);
    liste.zeileHinzufuegen(QStringList{QStringLiteral("Futterwerte, um ") + a.liter4 + QStringLiteral(" Liter Milch zu erzeugen:")});
    liste.zeileHinzufuegen(QStringList{});
    liste.zeileHinzufuegen(QStringList{QStringLiteral("Berechnung nach RP (Rohprotein)")});
    liste.zeileHinzufuegen({QStringLiteral("Milchmenge (kg):"), allgemein(milch)});
    liste.zeileHinzufuegen({QStringLiteral("Rohproteinbedarf je kg Milch:"), allgemein(modell.rpJeLiter)});
    liste.zeileHinzufuegen({QStringLiteral("Rohproteinbedarf für Milch (Milchmenge * RP je kg):"), allgemein(b.rpMilch)});
    liste.zeileHinzufuegen({QStringLiteral("+ RP Selbsterhaltungsbedarf:"), allgemein(modell.rpErhaltung)});
    liste.zeileHinzufuegen({QStringLiteral("= Gesamt-Rohproteinbedarf:"), allgemein(b.rpGesamt)});
    liste.zeileHinzufuegen(QStringList{});
    liste.zeileHinzufuegen(QStringList{QStringLiteral("Berechnung nach MJ/NEL (MegaJoule)")});
    liste.zeileHinzufuegen({QStringLiteral("Milchmenge (kg):"), allgemein(milch)});
    liste.zeileHinzufuegen({QStringLiteral("MegaJoule-Bedarf je kg Milch:"), allgemein(mjLauf)});
    liste.zeileHinzufuegen({QStringLiteral("MegaJoule-Bedarf für Milch (Milchmenge * MJ/NEL je kg):"), allgemein(b.mjMilch)});
    liste.zeileHinzufuegen({QStringLiteral("+ MJ/NEL Selbsterhaltungsbedarf:"), allgemein(modell.mjErhaltung)});
    liste.zeileHinzufuegen({QStringLiteral("= Gesamt-MegaJoule-Bedarf:"), allgemein(b.mjGesamt)});
}

// The season's ration rows of all animals in one pass, by animal and feed name; the booking
// date plays no part.
QHash<qint64, QVector<Rationszeile>> rationenLesen(db::Database &db, const FutterrationAuswahl &a, int wahl,
                                                   qint64 aktuellesTierId)
{
    // Season 1 matches rows with Sommer 'N'; every other season matches 'J'. One query serves all
    // animals. Rows are grouped per Kennung and, within an animal, sorted by feed name, so kind 1
    // lists the feeds in that order.
    QHash<qint64, QVector<Rationszeile>> rationen;
    QString rsql = QStringLiteral("SELECT Kennung, Futterart, Menge, Kosten, Trocken, Rohfaser, Rohprotein, MegaJoule "
                                  "FROM Futterdaten WHERE Sommer = ? COLLATE NOCASEDE");
    QVariantList params{a.saison == 1 ? QStringLiteral("N") : QStringLiteral("J")};
    if (wahl == 5) {
        rsql += QStringLiteral(" AND Kennung = ?");
        params << aktuellesTierId;
    }
    rsql += QStringLiteral(" ORDER BY Kennung, Futterart COLLATE DE, ID");
    const db::Recordset rs = db.query(rsql, params);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto &z = rs.row(r);
        // Columns are mapped to Rationszeile fields by position, and the values stay raw QVariants
        // so that nulls survive until einzel or einzeltext reads them.
        rationen[z[0].toLongLong()].append(Rationszeile{feldtext(z[1]), z[2], z[3], z[4], z[5], z[6], z[7]});
    }
    return rationen;
}

// An empty fat or protein value is missing, not 0: the run's value stands for it.
struct Pruefung { float menge; std::optional<float> fett, eiweiss; };

// Null stays empty so the field's value can stand in; any other value is rounded to two decimals.
std::optional<float> zweiStellenOderNichts(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<float>(zweiStellen(einzel(v)));
}

// Kind 5: each animal's newest milk-recording test with milk (a test day without milk is no
// measurement of it).
QHash<qint64, Pruefung> pruefungenLesen(db::Database &db)
{
    // Sorting by animal and then by newest date means the first row seen for each animal is its
    // newest test, and contains skips all later ones. On an equal date, the lowest ID wins.
    QHash<qint64, Pruefung> pruefungen;
    const db::Recordset rs = db.query(QStringLiteral(
        "SELECT Kennung, Menge, Fett, Eiweiss FROM MLPDaten WHERE Menge IS NOT NULL ORDER BY Kennung, Datum DESC, ID"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto &z = rs.row(r);
        const qint64 k = z[0].toLongLong();
        if (!pruefungen.contains(k))
            pruefungen.insert(k, Pruefung{zweiStellen(einzel(z[1])), zweiStellenOderNichts(z[2]), zweiStellenOderNichts(z[3])});
    }
    return pruefungen;
}

// The rows of one animal with rations (kinds 0 to 3, 5 and 6).
class Tierliste
{
public:
    Tierliste(const FutterrationAuswahl &a, const Bedarfsmodell &modell, float mjLauf, const Futterwerte &futter,
              const QHash<qint64, Pruefung> &pruefungen, FutterrationLauf &lauf)
        : m_a(a), m_modell(modell), m_mjLauf(mjLauf), m_futter(futter), m_pruefungen(pruefungen), m_lauf(lauf)
    {
    }

    // Increments gelistet for each animal passed in. The animal cells and the empty cells are
    // rebuilt together, so both lists always have the same length and every row of an animal lines
    // up under the same columns.
    void auflisten(const db::Recordset &tiere, int t, qint64 id, const QVector<Rationszeile> &ration)
    {
        ++m_lauf.gelistet;
        m_tierzellen.clear();
        m_leerzellen.clear();
        for (int i = 0; i < 3; ++i)
            if (m_a.spalten[size_t(i)]) {
                m_tierzellen << feldtext(tiere.valueAt(t, i));
                m_leerzellen << QString();
            }
        const Rationssummen s = rationssummen(ration);
        switch (m_a.art) {
        case 0:
            zeile(m_tierzellen, {zwei(s.menge), s.kosten.waehrung(), zwei(s.trocken), zwei(s.rohfaser), zwei(s.rohprotein),
                                 zwei(s.megajoule)});
            break;
        case 1:
        case 2:
            deckungAuflisten(ration, s);
            break;
        case 3: {
            const Milchdeckung d = milchdeckung(s, m_modell, m_mjLauf, true);
            zeile(m_tierzellen, {allgemein(d.rpRest), zwei(d.milchNachRp), zwei(d.mjRest), zwei(d.milchNachMj)});
            break;
        }
        default:
            zufuetterungAuflisten(tiere, t, id, s);
            break;
        }
    }

private:
    // The cells are taken by value, so appending the values never alters m_tierzellen or
    // m_leerzellen between rows.
    void zeile(QStringList zellen, const QStringList &werte)
    {
        zellen += werte;
        m_lauf.liste.zeileHinzufuegen(zellen);
    }

    // Kinds 1 and 2: (the feed rows, for kind 1) the totals, what maintenance leaves and the
    // milk it covers, the warnings when asked for, and a blank row.
    void deckungAuflisten(const QVector<Rationszeile> &ration, const Rationssummen &s)
    {
        // Only kind 1 lists the single feed rows, each under empty animal cells, with the feed
        // name in the hints column.
        if (m_a.art == 1)
            for (const Rationszeile &r : ration)
                zeile(m_leerzellen, {r.futterart, einzeltext(r.menge), einzeltext(r.trocken), einzeltext(r.rohfaser),
                                     einzeltext(r.rohprotein), einzeltext(r.megajoule)});
        // Not clamped, so negative milk shows here and can trigger the milk warnings.
        const Milchdeckung d = milchdeckung(s, m_modell, m_mjLauf, false);
        zeile(m_tierzellen, {QStringLiteral("Summe der Futterwerte"), zwei(s.menge), allgemein(s.trocken),
                             allgemein(s.rohfaser), allgemein(s.rohprotein), zwei(s.megajoule)});
        // The three empty cells skip the amount, dry matter and fibre columns, so the values land
        // in the protein and MJ columns.
        zeile(m_leerzellen, {QStringLiteral("- Selbsterh. Bedarf"), {}, {}, {}, allgemein(m_modell.rpErhaltung),
                             zwei(m_modell.mjErhaltung)});
        zeile(m_leerzellen, {QStringLiteral("Zwischensumme"), {}, {}, {}, allgemein(d.rpRest), zwei(d.mjRest)});
        zeile(m_leerzellen, {QStringLiteral("Bedarf je Liter Milch"), {}, {}, {}, allgemein(m_modell.rpJeLiter), zwei(m_mjLauf)});
        zeile(m_leerzellen, {QStringLiteral("Reicht für Liter Milch"), {}, {}, {}, zwei(d.milchNachRp), zwei(d.milchNachMj)});
        // Each warning fills only the hints column of its own row.
        if (m_a.warnungen)
            for (const QString &w : rationswarnungen(s, d, m_modell))
                zeile(m_leerzellen, {w});
        // A blank row separates one animal's block from the next.
        m_lauf.liste.zeileHinzufuegen(QStringList{});
    }

    // Kinds 5 and 6: the supplement of the chosen feed towards the target milk (kind 5: the
    // animal's newest test).
    void zufuetterungAuflisten(const db::Recordset &tiere, int t, qint64 id, const Rationssummen &s)
    {
        // Kind 6 uses the one target from the litre field and the run's MJ value for every animal;
        // kind 5 replaces both per animal below.
        float soll = feldZahl(m_a.liter6);
        float mj = m_mjLauf;
        if (m_a.art == 5) {
            soll = 0;
            const auto p = m_pruefungen.constFind(id);
            if (p != m_pruefungen.constEnd()) {
                soll = p->menge;
                // A missing test value falls back to the field, which the run set-up has already
                // raised to at least 1. Example: fat 4.2 with no protein and a field of 3.50 gives
                // 4.2 x 0.37 + 0.95 + 3.5 x 0.21, about 3.239.
                mj = mjJeLiterAus(p->fett.value_or(feldZahl(m_a.fett)), p->eiweiss.value_or(feldZahl(m_a.eiweiss)));
            } else {
                // No test: target milk 0 and the window's fat and protein; the animal is named.
                m_lauf.ohnePruefung << feldtext(tiere.valueAt(t, 0));
            }
        }
        const Zufuetterung z = zufuetterung(s, m_modell, mj, soll, m_futter.rp, m_futter.mj);
        zeile(m_tierzellen, {allgemein(s.rohprotein), zwei(s.megajoule), zwei(z.milchNachRp), zwei(z.milchNachMj),
                             zwei(z.soll), zwei(z.futterNachRp), zwei(z.futterNachMj)});
    }

    // All references point at the run's locals and the owner's model, so a Tierliste must not
    // outlive the listeBerechnen call that creates it.
    const FutterrationAuswahl &m_a;
    const Bedarfsmodell &m_modell;
    const float m_mjLauf;
    const Futterwerte &m_futter;
    const QHash<qint64, Pruefung> &m_pruefungen;
    FutterrationLauf &m_lauf;
    QStringList m_tierzellen;   // the animal's chosen cells
    QStringList m_leerzellen;   // as many empty cells
};

} // namespace

// The steps run in a fixed order: each check that refuses returns the run with only its message
// set. Fat and protein defaults are written into the choices only after both checks pass.
FutterrationLauf FutterrationLogik::listeBerechnen(FutterrationAuswahl &a, qint64 aktuellesTierId,
                                         const Fortschritt &fortschritt)
{
    FutterrationLauf lauf;
    // Ticking all columns changes the caller's choices and happens before any check, so even a
    // refused run leaves them ticked.
    if (std::none_of(a.spalten.begin(), a.spalten.end(), [](bool b) { return b; }))
        a.spalten.fill(true);

    if (!eingabenPruefen(a, lauf))
        return lauf;
    Futterwerte futter;
    if (!futterwerteLesen(m_db, a, futter, lauf))
        return lauf;
    const float mjLauf = fettUndEiweissEinrichten(a);

    // Clamped again because tiereLesen indexes its condition table with this value.
    const int wahl = imBereich(a.tierauswahl, 5);
    const db::Recordset tiere = tiereLesen(m_db, a, wahl, aktuellesTierId);
    // The animal count is set before the empty check, so it reads 0 in that message case.
    lauf.tiere = tiere.recordCount();
    if (tiere.isEmpty()) {
        lauf.meldung = QStringLiteral("In der aktuellen Einstellung wurden keine Tiere gefunden!");
        return lauf;
    }

    spaltenAnlegen(lauf.liste, a);
    // Kind 4 still requires at least one selected animal but lists none; progress reports
    // completion in one step.
    if (a.art == 4) {
        milchbedarfAuflisten(lauf.liste, a, m_modell, mjLauf);
        if (fortschritt)
            fortschritt(lauf.tiere, lauf.tiere);
        return lauf;
    }

    // Rations and, for kind 5 only, the tests are each read in one query before the loop, rather
    // than once per animal.
    const QHash<qint64, QVector<Rationszeile>> rationen = rationenLesen(m_db, a, wahl, aktuellesTierId);
    const QHash<qint64, Pruefung> pruefungen = a.art == 5 ? pruefungenLesen(m_db) : QHash<qint64, Pruefung>{};
    Tierliste tierliste(a, m_modell, mjLauf, futter, pruefungen, lauf);
    for (int t = 0; t < tiere.recordCount(); ++t) {
        const qint64 id = tiere.valueAt(t, 3).toLongLong();
        const auto it = rationen.constFind(id);
        // Animals without ration rows produce no output and are not counted in gelistet, but they
        // still advance the progress count.
        if (it != rationen.constEnd() && !it->isEmpty())
            tierliste.auflisten(tiere, t, id, *it);
        if (fortschritt)
            fortschritt(t + 1, lauf.tiere);
    }
    // When no rows were written, the list is cleared of its columns as well, so the message is
    // shown instead of an empty table.
    if (lauf.liste.anzahlZeilen() == 0) {
        lauf.liste.leeren();
        lauf.meldung = QStringLiteral("Keine zu listenden Daten gefunden");
    }
    return lauf;
}

} // namespace kerfa::feeding
