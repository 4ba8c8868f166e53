#include "buchungsregeln.h"

#include "abschnitte.h"

#include "booking/dienst.h"

#include "core/appcontext.h"
#include "core/findings.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/zeichensatz.h"
#include "core/ziffern.h"

#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <limits>

namespace kerfa::handheld {

namespace {

enum class Umwandlung {
    Text,            // text n
    Ohrmarke,        // text n of an ear tag, as it looks (sichtbareOhrmarke)
    Zahl,            // number
    Ganzzahl,        // whole number
    ErstesZeichen    // text 1, replaced; the column gets the whole number of that character
};

struct Regel
{
    int position;
    const char *spalte;
    Umwandlung umwandlung;
    int breite = 0;
    bool ersetzt = false;
};

using U = Umwandlung;

const QList<Regel> &regeln(int abschnitt)
{
    static const QList<Regel> tabellen[6] = {
        // #RINDERN#
        {{1, "Bemerkung", U::Text, 50}, {2, "Kosten", U::Zahl}},
        // #BESAMUNG#
        {{1, "LNrBulle", U::Ohrmarke, 16, true},
         {2, "NameBulle", U::Text, 10, true},
         {3, "NK", U::Text, 1},
         {4, "BesamNr", U::Ganzzahl},
         {5, "Embryo", U::Text, 1},
         {6, "Bemerkung", U::Text, 50},
         {7, "Kosten", U::Zahl}},
        // #TRAECHTIG#
        {{1, "Erfolgreich", U::Text, 1}, {2, "Diagnose", U::Text, 30}, {3, "Bemerkung", U::Text, 50}, {4, "Kosten", U::Zahl}},
        // #TROCKEN#
        {{1, "Diagnose", U::Text, 30}, {2, "Bemerkung", U::Text, 50}, {3, "Kosten", U::Zahl}},
        // #KALBUNG#
        {{1, "Geschlecht", U::Text, 1},
         {2, "LNrKalb", U::Ohrmarke, 16, true},
         {3, "NameKalb", U::Text, 10},
         {4, "LNrVater", U::Ohrmarke, 16},
         {5, "NameVater", U::Text, 10},
         {6, "Laktation", U::Ganzzahl},
         {7, "RasseHit", U::Text, 30, true},
         {8, "VerlaufHit", U::ErstesZeichen, 1, true},
         {9, "VerbleibHit", U::ErstesZeichen, 1, true},
         {10, "Mehrling", U::ErstesZeichen, 1, true},
         {11, "Gewicht", U::Zahl},
         {12, "Wert", U::Zahl},
         {13, "Diagnose", U::Text, 30},
         {14, "Embryo", U::Text, 1, true},
         {15, "Bemerkung", U::Text, 50},
         {16, "Kosten", U::Zahl}},
        // #BEHANDLUNG#
        {{1, "Medikament", U::Text, 20, true},
         {2, "Menge", U::Zahl},
         {3, "Einheit", U::Text, 5},
         {4, "Arzt", U::Text, 1},
         {5, "NameArzt", U::Text, 20},
         {6, "Beleg_Nr", U::Text, 20},
         {7, "Diagnose", U::Text, 30},
         {-1, "Behandlungsort", U::Text, 30},
         {8, "WartezeitMilch", U::Ganzzahl},
         {9, "WartezeitFleisch", U::Ganzzahl},
         {10, "Bemerkung", U::Text, 50},
         {11, "Kosten", U::Zahl}},
    };
    return tabellen[abschnitt];
}

// A whole number for a SHORT column, or nothing when it lies outside -32768..32767.
std::optional<qint64> kurzzahl(double wert)
{
    const qint64 n = roundToInteger(wert, Rounding::HalfEven);
    if (!std::isfinite(wert) || n < -32768 || n > 32767)
        return std::nullopt;
    return n;
}

bool alleZiffern(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString textfeld(const QString &feld, int n)
{
    return feldtext(feld).left(n);
}

double zahlfeld(const QString &feld)
{
    QString text = feldtext(feld);
    return double(zahllesen(text));
}

double ganzzahlwert(const QString &feld)
{
    return fuehrendeZahl(feldtext(feld), Zahlform::Dezimal);
}

// The column names of a section's rules as texts, made once: every converted line names them.
const QStringList &spaltennamen(int abschnitt)
{
    static const std::array<QStringList, 6> namen = [] {
        std::array<QStringList, 6> n;
        for (int a = 0; a < 6; ++a)
            for (const Regel &r : regeln(a))
                n[size_t(a)].append(QString::fromLatin1(r.spalte));
        return n;
    }();
    return namen.at(size_t(abschnitt));
}

std::optional<Bereichsfehler> zeileUmwandeln(int abschnitt, QStringList &felder, db::Fields &spalten,
                                             QStringList *protokoll)
{
    const QList<Regel> &liste = regeln(abschnitt);
    const QStringList &namen = spaltennamen(abschnitt);
    spalten.clear();
    spalten.reserve(size_t(liste.size()));
    // The replacements are written back once every rule passed, so that nothing is replaced when
    // one fails.
    QVarLengthArray<std::pair<int, QString>, 8> ersetzt;
    // The texts as stored, for the log; a cut one with its mark.
    QVarLengthArray<std::pair<int, QString>, 16> gespeichert;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const Regel &r = liste.at(i);
        const QString &name = namen.at(i);
        if (r.position < 0) {
            spalten.emplace_back(name, QString(QLatin1String("")));
            continue;
        }
        const QString &feld = felder.at(r.position);
        switch (r.umwandlung) {
        case U::Text:
        case U::Ohrmarke: {
            // An ear tag typed or copied with a no-break space or a soft hyphen is the tag it looks
            // like: the semen tank, the ear-tag stock and the birth notice find it so.
            const QString ganz = feldtext(r.umwandlung == U::Ohrmarke ? sichtbareOhrmarke(feld) : feld);
            const QString text = ganz.left(r.breite);
            if (r.ersetzt)
                ersetzt.append({r.position, text});
            if (protokoll)
                gespeichert.append(
                    {r.position, ganz.size() > r.breite ? text + kuerzungsmarke() : text});
            spalten.emplace_back(name, text);
            break;
        }
        case U::Zahl:
            spalten.emplace_back(name, zahlfeld(feld));
            break;
        case U::Ganzzahl:
        case U::ErstesZeichen: {
            QString text = feld;
            if (r.umwandlung == U::ErstesZeichen) {
                text = textfeld(feld, 1);
                ersetzt.append({r.position, text});
            }
            const auto wert = kurzzahl(ganzzahlwert(text));
            if (!wert)
                return Bereichsfehler{r.position, name, feld};
            spalten.emplace_back(name, *wert);
            break;
        }
        }
    }
    for (const auto &[position, text] : ersetzt)
        felder[position] = text;
    if (protokoll) {
        // The log shares the line's fields unless a text is logged otherwise than it is kept.
        *protokoll = felder;
        for (const auto &[position, text] : gespeichert)
            if (protokoll->at(position) != text)
                (*protokoll)[position] = text;
    }
    return std::nullopt;
}

Folgen geburtsmeldungVorbereiten(AppContext &ctx, const QStringList &felder, const QString &lebensnrMutter)
{
    Folgen folgen;
    const int modus = ctx.settings->hitMeldemodus();
    const QString ziffern = ziffernHerausziehen(ctx.settings->eigeneBetriebsnummer());
    if (ziffern.size() != 12) {
        folgen.betriebsnummerHinweis = modus != 2;
        return folgen;
    }
    const QString &rasse = felder.at(7);
    if (modus != 1 || rasse.isEmpty() || !alleZiffern(rasse.right(2)))
        return folgen;
    Geburtsmeldung m;
    m.lnrKalb = felder.at(2);
    // Always the farm's 12 digits: a number typed with blanks would give a notice line that the
    // reporting program refuses.
    m.betriebsnummer = ziffern;
    m.geburtsdatum = felder.at(0);
    m.rasse = rasse;
    m.geschlecht = felder.at(1) == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("W");
    m.lebensnrMutter = feldtext(lebensnrMutter);
    m.verlauf = felder.at(8);
    m.verbleib = felder.at(9);
    m.embryo = felder.at(14) == QLatin1String("J") ? QStringLiteral("J") : QString();
    folgen.geburtsmeldung = geburtsmeldesatz(m);
    return folgen;
}

// A calving: the calf's ear tag by the service's rule, then the import's birth notice from the
// fields of the booking's line.
class Importfolgen::Kalbung : public booking::KindHook
{
public:
    Kalbung(Importfolgen &folgen, std::shared_ptr<booking::KindHook> ohrmarke)
        : m_folgen(folgen), m_ohrmarke(std::move(ohrmarke))
    {
    }

    void afterRow(booking::BookingStep &step) override
    {
        m_ohrmarke->afterRow(step);
        Zeile &zeile = m_folgen.m_zeilen.at(size_t(step.nummer));
        const Folgen f = geburtsmeldungVorbereiten(step.app, *zeile.felder, *zeile.lebensnrMutter);
        if (f.betriebsnummerHinweis)
            ++m_folgen.m_hinweise;
        zeile.geburtsmeldung = f.geburtsmeldung;
    }

    void afterCommit(const booking::BookingStep &step) override { m_ohrmarke->afterCommit(step); }
    bool nachDemCommit() const override { return m_ohrmarke->nachDemCommit(); }
    bool liestEintrag() const override { return m_ohrmarke->liestEintrag(); }

private:
    Importfolgen &m_folgen;
    std::shared_ptr<booking::KindHook> m_ohrmarke;
};

Importfolgen::Importfolgen() = default;
Importfolgen::~Importfolgen() = default;

void Importfolgen::buchungMerken(const QStringList &felder, const QString &lebensnrMutter)
{
    m_zeilen.push_back({&felder, &lebensnrMutter, {}});
}

booking::BookingHooks Importfolgen::hooks()
{
    booking::Nebenwirkungen was;
    was.samenkessel = true;
    was.medizin = true;
    was.ohrmarken = true;
    booking::BookingHooks hooks = booking::stilleHooks(was, booking::uebergehendeRueckfragen());
    hooks.kinds[4] = std::make_shared<Kalbung>(*this, hooks.kinds[4]);
    return hooks;
}

QString betriebsnummerHinweistext(const QString &z)
{
    return QStringLiteral("Wichtiger Hinweis:") + z + z
        + QStringLiteral("Die Bestandsänderung kann nicht für den Export nach HI-Tier vorbereitet werden, weil die "
                         "Betriebsnummer nicht existiert oder nicht korrekt ist. Die Betriebsnummer muß genau 12 "
                         "Zeichen (nur Zahlen 0-9) beinhalten!");
}

} // namespace kerfa::handheld
