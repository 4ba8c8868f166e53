/*
 * Logic behind the Bestandsoptionen table, whose rows define animal groups by age range, time
 * unit, sex, value, minimum lactations and an insemination flag. Form values travel as text in
 * BestandsgruppeEingabe. zeileuebernehmen turns stored codes back into list texts, and speichern
 * validates, clamps and stores them, keeping sex and insemination as their first letter. Four
 * standard groups can be seeded on request, or when the table is empty at activation. listen
 * builds a result list from the columns flagged in a BestandsKonlist, whose flags are kept in
 * eight settings slots.
 */
#include "bestandsoptionen.h"

#include "reports/berichtsteile.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

#include <algorithm>
#include <cmath>

namespace kerfa::herdstats {

namespace {

const QString kTabelle = QStringLiteral("Bestandsoptionen");

// listen picks the entry at the same position as each set flag in the BestandsKonlist, so this
// order ties each flag and settings slot to its column.
const std::array<const char *, 8> kListenfelder{"Tiergruppe", "Altervon", "Alterbis", "Zeit",
                                                "Geschlecht", "Wert", "Mindestlakt", "Mitbesamung"};

struct Standardgruppe
{
    const char *name;
    int von, bis;
    // One-letter codes E, W and M, the first letters of the texts in geschlechter(), as speichern
    // stores them.
    const char *geschlecht;
};

// Written in this order; all in years, without value, lactations or insemination.
const Standardgruppe kStandardgruppen[] = {
    {"Alle Tiere", 0, 99, "E"},
    {"Alle weibl. Tiere", 0, 99, "W"},
    {"Alle männl. Tiere", 0, 99, "M"},
    {"Alle Tiere bis 2 Jahre", 0, 2, "E"},
};

// A whole number as the boxes hold it: the number at the start of the text, rounded as the
// conversion to a whole number rounds (halves to even), within 0..hoechstens. "*" passes the key
// filter and reads 0.
int ganzzahl(const QString &text, int hoechstens)
{
    // Example of the rounding: a reading of 2.5 gives 2 and 3.5 gives 4. A reading of -3 clamps to
    // 0, and 1500 with hoechstens 999 gives 999.
    QString kopie = feldtext(text);
    const qint64 v = roundToInteger(double(zahllesen(kopie)), Rounding::HalfEven, Precision::Single);
    return int(std::clamp<qint64>(v, 0, hoechstens));
}

// The first letter of a list item, or the fallback when nothing is picked.
QString ersterBuchstabe(const QString &text, const QString &sonst)
{
    // Example: " Männlich" yields "M". An empty or blank text yields the fallback.
    const QString t = text.trimmed();
    return t.isEmpty() ? sonst : t.left(1);
}

} // namespace

BestandsoptionenLogik::BestandsoptionenLogik(AppContext &ctx) : m_ctx(ctx) {}

// speichern falls back to the first entry, "Tage", for any unit not in this list.
QStringList BestandsoptionenLogik::zeiteinheiten()
{
    return {QStringLiteral("Tage"), QStringLiteral("Wochen"), QStringLiteral("Monate"), QStringLiteral("Jahre")};
}

// The first letters, W, M and E, are the codes stored in the Geschlecht column.
QStringList BestandsoptionenLogik::geschlechter()
{
    return {QStringLiteral("Weiblich"), QStringLiteral("Männlich"), QStringLiteral("Egal")};
}

QStringList BestandsoptionenLogik::besamungsauswahl()
{
    return {QStringLiteral("Nein"), QStringLiteral("Ja")};
}

db::Recordset BestandsoptionenLogik::gruppenlesen() const
{
    // ID comes last so each grid row can be mapped back to its record. ID also breaks ties between
    // equal group names.
    return m_ctx.db->query(QStringLiteral("SELECT Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, Mindestlakt, "
                                          "Mitbesamung, ID FROM Bestandsoptionen ORDER BY Tiergruppe COLLATE DE, ID"));
}

bool BestandsoptionenLogik::tabelleLeer() const
{
    return m_ctx.db->scalar(QStringLiteral("SELECT count(*) FROM Bestandsoptionen")).toInt() == 0;
}

// Returns a default-constructed input when no row has this ID. A time unit or sex that matches no
// list entry leaves that field at its default.
BestandsgruppeEingabe BestandsoptionenLogik::zeileuebernehmen(qint64 id) const
{
    BestandsgruppeEingabe e;
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, Mindestlakt, Mitbesamung "
                       "FROM Bestandsoptionen WHERE ID = ?"),
        {id});
    if (rs.isEmpty())
        return e;
    e.tiergruppe = feldtext(rs.valueAt(0, 0));
    e.altervon = feldtext(rs.valueAt(0, 1));
    e.alterbis = feldtext(rs.valueAt(0, 2));
    e.mindestlakt = feldtext(rs.valueAt(0, 6));
    const QString zeit = feldtext(rs.valueAt(0, 3));
    if (zeiteinheiten().contains(zeit))
        e.zeit = zeit;
    const QString geschlecht = feldtext(rs.valueAt(0, 4));
    // Matches on the first letter only, so a stored "W" selects "Weiblich". An empty value leaves
    // the default.
    for (const QString &g : geschlechter())
        if (!geschlecht.isEmpty() && g.startsWith(geschlecht.left(1)))
            e.geschlecht = g;
    e.wert = Betrag::ausWert(rs.valueAt(0, 5)).deutsch(2, false);
    // Any stored value other than "N", including an empty one, shows as "Ja".
    e.mitbesamung = feldtext(rs.valueAt(0, 7)) == QLatin1String("N") ? QStringLiteral("Nein") : QStringLiteral("Ja");
    return e;
}

// Mode 1 edits the row aktuelleId, and any other mode writes a new row in the duplicate check. The
// method returns 0 when it refuses or finds faults, and otherwise returns whatever zeileSchreiben
// returns.
qint64 BestandsoptionenLogik::speichern(int modus, const BestandsgruppeEingabe &e, qint64 aktuelleId)
{
    if (aenderungOhneZeile(m_ctx, modus, aktuelleId))
        return 0;
    Findings befunde;
    // The name is cut to 30 characters before the duplicate check, so the check compares the form
    // that would be stored.
    const QString name = feldtext(e.tiergruppe).left(30);
    if (name.isEmpty())
        befunde.add(QStringLiteral("...die Tiergruppe eingegeben werden muß."));
    else if (schonVorhanden(*m_ctx.db, kTabelle, QStringLiteral("Tiergruppe"), name, modus == 1 ? aktuelleId : 0))
        befunde.add(QStringLiteral("...die Tiergruppe ") + name + QStringLiteral(" bereits existiert."));
    // All faults are collected before any is shown. For example, empty ages give 0 and 0 and are
    // refused, and von 5 with bis 2 is refused.
    const int von = ganzzahl(e.altervon, 999);
    const int bis = ganzzahl(e.alterbis, 999);
    if (von == 0 && bis == 0)
        befunde.add(QStringLiteral("...Alter_von oder Alter_bis größer als 0 sein muß."));
    if (von > bis)
        befunde.add(QStringLiteral("...das Alter_von muß kleiner sein als das Alter_bis."));
    if (!befunde.isEmpty()) {
        befundeZeigen(m_ctx, befunde);
        return 0;
    }
    const QString zeit = zeiteinheiten().contains(e.zeit) ? e.zeit : zeiteinheiten().constFirst();
    const db::Fields fields{{QStringLiteral("Tiergruppe"), name},
                            {QStringLiteral("Altervon"), von},
                            {QStringLiteral("Alterbis"), bis},
                            {QStringLiteral("Zeit"), zeit},
                            {QStringLiteral("Geschlecht"), ersterBuchstabe(e.geschlecht, QStringLiteral("W"))},
                            // Exact to the cent and beyond: the amount as typed, not a float.
                            {QStringLiteral("Wert"), wertLesen(e.wert).alsWert()},
                            {QStringLiteral("Mindestlakt"), ganzzahl(e.mindestlakt, 99)},
                            {QStringLiteral("Mitbesamung"), ersterBuchstabe(e.mitbesamung, QStringLiteral("N"))}};
    return zeileSchreiben(m_ctx, kTabelle, modus, aktuelleId, fields);
}

bool BestandsoptionenLogik::loeschen(qint64 aktuelleId)
{
    return zeileLoeschen(m_ctx, kTabelle, aktuelleId);
}

// Asks first, then inserts only the standard groups whose names are not taken. All inserts are
// committed together by the transaction, and the method returns the number of rows written.
int BestandsoptionenLogik::standardgruppenEintragen()
{
    const QString frage =
        QStringLiteral("Hierdurch werden die Standardbestandsoptionen für ein paar Beispiels-Tiergruppen angelegt. Falls Sie "
                       "bereits eine Bestandsoption mit dieser Tiergruppe existiert, wird die Bestandsoption nicht eingetragen.")
        + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch
        + QStringLiteral("Sollen die Standard-Bestandsoptionen wirklich erstellt werden?");
    if (!m_ctx.ui->yes(frage))
        return 0;
    int geschrieben = 0;
    db::Transaction tx(*m_ctx.db);
    for (const Standardgruppe &g : kStandardgruppen) {
        const QString name = QString::fromUtf8(g.name);
        // A group of that name, in whatever case, keeps its own values.
        if (schonVorhanden(*m_ctx.db, kTabelle, QStringLiteral("Tiergruppe"), name, 0))
            continue;
        m_ctx.db->insert(kTabelle, {{QStringLiteral("Tiergruppe"), name},
                                    {QStringLiteral("Altervon"), g.von},
                                    {QStringLiteral("Alterbis"), g.bis},
                                    {QStringLiteral("Zeit"), QStringLiteral("Jahre")},
                                    {QStringLiteral("Geschlecht"), QString::fromLatin1(g.geschlecht)},
                                    {QStringLiteral("Wert"), 0},
                                    {QStringLiteral("Mindestlakt"), 0},
                                    {QStringLiteral("Mitbesamung"), QStringLiteral("N")}});
        ++geschrieben;
    }
    tx.commit();
    return geschrieben;
}

// Acts only on an empty table. The user is asked twice, here and again inside
// standardgruppenEintragen, and the result is true only if at least one row was written.
bool BestandsoptionenLogik::beimAktivieren()
{
    if (!tabelleLeer())
        return false;
    if (!m_ctx.ui->yes(kBestandLeerFrage))
        return false;
    return standardgruppenEintragen() > 0;
}

std::optional<output::Ergebnisliste> BestandsoptionenLogik::listen(bool gridHatZeilen, BestandsKonlist &konlist)
{
    if (!gridHatZeilen) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Bestandsoptionen ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    // When no column is flagged, all columns are flagged, and this change is written back into the
    // caller's konlist.
    if (std::none_of(konlist.begin(), konlist.end(), [](bool b) { return b; }))
        konlist.fill(true);
    QStringList felder;
    for (size_t i = 0; i < konlist.size(); ++i)
        if (konlist[i])
            felder << QString::fromLatin1(kListenfelder[i]);
    // The column list comes only from the fixed kListenfelder names, never from user text.
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT %1 FROM Bestandsoptionen ORDER BY Tiergruppe COLLATE DE, ID")
                                                 .arg(felder.join(QStringLiteral(", "))));
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    output::Ergebnisliste liste;
    // Each field name serves as both the column key and the header.
    for (int c = 0; c < rs.fieldCount(); ++c)
        liste.spalteHinzufuegen(rs.fieldName(c), rs.fieldName(c));
    for (const auto &zeile : rs.rows()) {
        QStringList zellen;
        for (int c = 0; c < rs.fieldCount(); ++c)
            zellen << reports::zelltextFormatiert(zeile[c], rs.fieldType(c));
        liste.zeileHinzufuegen(zellen);
    }
    return liste;
}

QString BestandsoptionenLogik::schritt(const QString &text, int schritt, int hoechstens)
{
    QString kopie = text;
    // Steps a number field by schritt within 0..hoechstens. For example, "3" stepped by +1 gives
    // "4", and "0" stepped by -1 stays "0".
    const qint64 v = roundToInteger(double(zahllesen(kopie)), Rounding::HalfEven, Precision::Single) + schritt;
    return QString::number(std::clamp<qint64>(v, 0, hoechstens));
}

QString BestandsoptionenLogik::wertAnzeigen(const QString &text)
{
    // Turns a typed value into the German display with two decimals.
    return wertLesen(text).deutsch(2, false);
}

Betrag BestandsoptionenLogik::wertLesen(const QString &text)
{
    return Betrag::ausDouble(dezimalzahllesen(text));
}

BestandsKonlist BestandsoptionenLogik::optionenLaden() const
{
    BestandsKonlist k{};
    // A settings slot counts as on only when it holds exactly 1. Any other value, including an
    // unset slot, means off.
    for (int i = 0; i < 8; ++i)
        k[size_t(i)] = m_ctx.settings->bestandsoptionenSpalte(i) == 1;
    return k;
}

void BestandsoptionenLogik::optionenSpeichern(const BestandsKonlist &k)
{
    for (int i = 0; i < 8; ++i)
        m_ctx.settings->setBestandsoptionenSpalte(i, k[size_t(i)] ? 1 : 0);
}

} // namespace kerfa::herdstats
