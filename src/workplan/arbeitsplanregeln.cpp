/*
 * Maintains the work-plan rules in the table Arbeitsplanoptionen. Each row names a kind of work, a
 * day window TageVon..TageBis counted from a reference date, and date names for when the rule is
 * active and when it is done. speichern checks the typed input and writes through the shared table
 * helpers. standardplaeneEintragen adds the fixed rules that are missing by name, all within one
 * transaction. listen and zeilenLesen read the table sorted by name in German order, with the ID
 * breaking ties, and regel loads one row back as editor text.
 */
#include "workplan/arbeitsplanregeln.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/findings.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

#include <cmath>

namespace kerfa::workplan {

namespace {

// The table and its name column, shared by the duplicate checks and the writes.
const QString kTabelle = QStringLiteral("Arbeitsplanoptionen");
const QString kArbeitsart = QStringLiteral("Arbeitsart");

// One fixed rule; its fields follow the column order of kSpalten.
struct Standardplan
{
    const char *name;
    int von, bis;
    const char *bezug, *aktivK, *aktivG, *erlK, *erlG;
};

// Every entry keeps the editor's rules: both day counts above 0 and von not above bis
// (Trockenstellung uses 245 for both).
constexpr Standardplan kStandardplaene[] = {
    {"Erstbesamung", 490, 510, "Geburtsdatum", "", "", "Geburtsdatum", "Letztes Besamungsdatum"},
    {"1. Besamungskontrolle", 20, 22, "Letztes Besamungsdatum", "", "", "Letztes Kalbedatum", "Letztes Trächtigkeitsdatum"},
    {"2. Besamungskontrolle", 40, 44, "Letztes Besamungsdatum", "", "", "Letztes Kalbedatum", "Letztes Trächtigkeitsdatum"},
    {"Trockenstellung", 245, 245, "Letztes Besamungsdatum", "Letztes Kalbedatum", "Letztes Besamungsdatum",
     "Letztes Besamungsdatum", "Letzte Trockenstellung"},
    {"Kalbung", 280, 290, "Letztes Besamungsdatum", "", "", "Letztes Besamungsdatum", "Letztes Kalbedatum"},
    {"Besamung", 40, 44, "Letztes Kalbedatum", "", "", "Letztes Kalbedatum", "Letztes Besamungsdatum"},
    {"Trächtigkeitskontrolle", 58, 62, "Letztes Besamungsdatum", "", "", "Letztes Besamungsdatum", "Letztes Trächtigkeitsdatum"},
    {"Rindern", 38, 42, "Letztes Kalbedatum", "", "", "Letztes Kalbedatum", "Letztes Rinderndatum"},
};

// The listable columns; index i of the check boxes in listen selects kSpalten[i].
const char *const kSpalten[8] = {"Arbeitsart", "TageVon", "TageBis", "Bezugstermin",
                                 "Aktiv_klein", "Aktiv_gross", "Erledigt_klein", "Erledigt_gross"};

// Whole days as the editor reads them: the number the text stands for, rounded.
int tage(const QString &text)
{
    // std::lround rounds halves away from zero, so a value of 2.5 gives 3 days.
    QString kopie = feldtext(text);
    return int(std::lround(zahllesen(kopie)));
}

} // namespace

qint64 ArbeitsplanregelnLogik::speichern(int modus, const RegelEingabe &e, qint64 genommeneId)
{
    // When the helper reports a change with no row taken, the call returns 0 before any check
    // runs.
    if (aenderungOhneZeile(m_ctx, modus, genommeneId))
        return 0;
    // The check uses the trimmed name cut to 30 characters, so duplicates are judged on the text
    // that would be stored.
    const QString name = feldtext(e.arbeitsart).left(30);
    Findings gruende;
    if (name.isEmpty())
        gruende.add(QStringLiteral("...die Arbeitsart eingegeben werden muß."));
    else if (schonVorhanden(*m_ctx.db, kTabelle, kArbeitsart, name, modus == 1 ? genommeneId : 0))
        gruende.add(QStringLiteral("...die Arbeitsart ") + name + QStringLiteral(" bereits existiert."));
    const int von = tage(e.tageVon);
    const int bis = tage(e.tageBis);
    // Findings are gathered before any message, so one message lists every reason; von "0" with
    // bis "5" adds only this finding, while von 10 with bis 5 adds only the next.
    if (von <= 0 || bis <= 0)
        gruende.add(QStringLiteral("...Toleranztage von und Toleranztage bis größer als 0 sein muß."));
    if (von > bis)
        gruende.add(QStringLiteral("...die Tage von müssen kleiner sein als die Tage bis."));
    if (!gruende.isEmpty()) {
        befundeZeigen(m_ctx, gruende);
        return 0;
    }
    // The helper's result is returned as the stored row's ID.
    return zeileSchreiben(m_ctx, kTabelle, modus, genommeneId,
                          {{kArbeitsart, name},
                           {QStringLiteral("TageVon"), von},
                           {QStringLiteral("TageBis"), bis},
                           {QStringLiteral("Bezugstermin"), e.bezugstermin},
                           {QStringLiteral("Aktiv_klein"), e.aktivKlein},
                           {QStringLiteral("Aktiv_gross"), e.aktivGross},
                           {QStringLiteral("Erledigt_klein"), e.erledigtKlein},
                           {QStringLiteral("Erledigt_gross"), e.erledigtGross}});
}

bool ArbeitsplanregelnLogik::loeschen(qint64 genommeneId)
{
    return zeileLoeschen(m_ctx, kTabelle, genommeneId);
}

int ArbeitsplanregelnLogik::standardplaeneEintragen()
{
    const QString frage = QStringLiteral(
        "Hierdurch werden die Standardarbeitspläne für die Erstbesamung, Besamung, 1. Besamungskontrolle, "
        "2. Besamungskontrolle, Trockenstellung und Kalbung eingetragen. Falls bereits ein Arbeitsplan mit "
        "dieser Arbeitsplanart existiert, wird der Arbeitsplan nicht eingetragen.\n\n"
        "Sollen die Standard-Arbeitspläne wirklich erstellt werden?");
    if (m_ctx.ui->ask(frage) != Ui::Answer::Yes)
        return 0;
    int neu = 0;
    // All inserts become visible together at commit.
    db::Transaction tx(*m_ctx.db);
    for (const Standardplan &p : kStandardplaene) {
        const QString name = QString::fromUtf8(p.name);
        // The editor's comparison: a rule differing only in case counts as present.
        if (schonVorhanden(*m_ctx.db, kTabelle, kArbeitsart, name, 0))
            continue;
        m_ctx.db->insert(kTabelle, {{kArbeitsart, name},
                                    {QStringLiteral("TageVon"), p.von},
                                    {QStringLiteral("TageBis"), p.bis},
                                    {QStringLiteral("Bezugstermin"), QString::fromUtf8(p.bezug)},
                                    {QStringLiteral("Aktiv_klein"), QString::fromUtf8(p.aktivK)},
                                    {QStringLiteral("Aktiv_gross"), QString::fromUtf8(p.aktivG)},
                                    {QStringLiteral("Erledigt_klein"), QString::fromUtf8(p.erlK)},
                                    {QStringLiteral("Erledigt_gross"), QString::fromUtf8(p.erlG)}});
        // Counts only the plans actually inserted; skipped names do not count.
        ++neu;
    }
    tx.commit();
    return neu;
}

std::optional<output::Ergebnisliste> ArbeitsplanregelnLogik::listen(std::array<bool, 8> &spalten)
{
    // An empty table gets a message and no query.
    if (leer()) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Arbeitsplanoptionen ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    bool irgendeine = false;
    for (bool s : spalten)
        irgendeine = irgendeine || s;
    // The reference is filled too, so the caller's boxes show every column after a run with none
    // chosen.
    if (!irgendeine)
        spalten.fill(true);
    QStringList felder;
    for (int i = 0; i < 8; ++i)
        if (spalten[size_t(i)])
            felder << QString::fromLatin1(kSpalten[i]);
    // The field names are fixed texts of this file, never input.
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT ") + felder.join(QStringLiteral(", "))
                                             + QStringLiteral(" FROM Arbeitsplanoptionen ORDER BY Arbeitsart COLLATE DE, ID"));
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    output::Ergebnisliste liste;
    // Each column uses its field name as both key and heading.
    for (const QString &f : felder)
        liste.spalteHinzufuegen(f, f);
    for (const auto &z : rs.rows()) {
        QStringList zellen;
        // The cells follow felder's order, because the SELECT lists the fields in that order.
        for (const QVariant &v : z)
            zellen << feldtext(v);
        liste.zeileHinzufuegen(zellen);
    }
    return liste;
}

db::Recordset ArbeitsplanregelnLogik::zeilenLesen() const
{
    // The ID comes last, so the first eight columns line up with kSpalten and the ID sits at index
    // 8.
    return m_ctx.db->query(QStringLiteral(
        "SELECT Arbeitsart, TageVon, TageBis, Bezugstermin, Aktiv_klein, Aktiv_gross, Erledigt_klein, Erledigt_gross,"
        " ID FROM Arbeitsplanoptionen ORDER BY Arbeitsart COLLATE DE, ID"));
}

std::optional<RegelEingabe> ArbeitsplanregelnLogik::regel(qint64 id) const
{
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT Arbeitsart, TageVon, TageBis, Bezugstermin, Aktiv_klein, Aktiv_gross, Erledigt_klein,"
                       " Erledigt_gross FROM Arbeitsplanoptionen WHERE ID = ?"),
        {id});
    // A row deleted since the grid was read yields nullopt.
    if (rs.isEmpty())
        return std::nullopt;
    const auto &z = rs.row(0);
    RegelEingabe e;
    e.arbeitsart = z[0].toString();
    // The day counts are turned back into text, the form the editor's boxes take.
    e.tageVon = feldtext(z[1]);
    e.tageBis = feldtext(z[2]);
    e.bezugstermin = z[3].toString();
    e.aktivKlein = z[4].toString();
    e.aktivGross = z[5].toString();
    e.erledigtKlein = z[6].toString();
    e.erledigtGross = z[7].toString();
    return e;
}

bool ArbeitsplanregelnLogik::leer() const
{
    return m_ctx.db->scalar(QStringLiteral("SELECT count(*) FROM Arbeitsplanoptionen")).toInt() == 0;
}

} // namespace kerfa::workplan
