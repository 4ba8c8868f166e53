/*
 * Reads, splits, checks and stores the rows of the Tierrassen table, whose single text column
 * holds a breed's name, a blank and its two-character HIT code. zerlegen takes such a text apart
 * into the two window boxes, and speichern joins them back after checking them. speichern collects
 * every finding first, shows them all at once and returns 0. Only input without findings reaches
 * zeileSchreiben. listen reads the table again, this time without the ID column, and builds the
 * result list from it.
 */
#include "tierrassen.h"

#include "eingabe.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

namespace kerfa::mastertables {

TierrassenLogik::TierrassenLogik(AppContext &ctx) : m_ctx(ctx) {}

db::Recordset TierrassenLogik::tierrassenlesen() const
{
    return m_ctx.db->query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen ORDER BY Tierrasse COLLATE DE, ID"));
}

RasseEingabe TierrassenLogik::zerlegen(const QString &tierrasse)
{
    RasseEingabe e;
    // The name is everything except the last three characters, which are the blank and the code:
    // "Holstein 01" (11 characters) gives "Holstein". A text of three characters or fewer gives an
    // empty name.
    e.name = tierrasse.size() > 3 ? tierrasse.left(tierrasse.size() - 3) : QString();
    // right(2) returns the whole text when it is shorter than two characters.
    e.code = tierrasse.right(2);
    return e;
}

RasseEingabe TierrassenLogik::zeileuebernehmen(qint64 id) const
{
    return zerlegen(m_ctx.db->scalar(QStringLiteral("SELECT Tierrasse FROM Tierrassen WHERE ID = ?"), {id}).toString());
}

qint64 TierrassenLogik::speichern(int modus, RasseEingabe &e, qint64 aktuelleId)
{
    // A refusal from aenderungOhneZeile ends with 0, the same value as any other refusal.
    if (aenderungOhneZeile(m_ctx, modus, aktuelleId))
        return 0;
    // The name is cut to 27 characters before it is trimmed, so the stored text "name code" is at
    // most 30 characters long.
    const QString name = feldtext(e.name).left(MaxNameLaenge).trimmed();
    const QString code = feldtext(e.code);
    Findings gruende;
    if (name.isEmpty())
        gruende.add(QStringLiteral("...die Tierrasse eingegeben werden muß."));
    // The HIT code is two digits; the code box would also let "*" through. A wrong length and
    // two characters that are not both digits are told apart.
    if (code.size() != 2)
        gruende.add(QStringLiteral("...die Kennung lt. HIT genau 2 Zeichen lang sein muß."), 0, QStringLiteral("t(1)"));
    else if (nurziffern(code) != 1)
        gruende.add(QStringLiteral("...die Kennung lt. HIT aus 2 Ziffern bestehen muß."), 0, QStringLiteral("t(1)"));
    const QString rasse = name + u' ' + code;
    // The duplicate lookup runs only when there are no other findings. It passes the current ID
    // only when overwriting (modus 1) and 0 otherwise.
    if (gruende.isEmpty()
        && schonVorhanden(*m_ctx.db, QStringLiteral("Tierrassen"), QStringLiteral("Tierrasse"), rasse,
                          modus == 1 ? aktuelleId : 0))
        gruende.add(QStringLiteral("...die Tierrasse ") + rasse + QStringLiteral(" bereits existiert."));
    if (!gruende.isEmpty()) {
        befundeZeigen(m_ctx, gruende);
        return 0;
    }
    // The single column written is the joined text, for example "Holstein 01".
    return zeileSchreiben(m_ctx, QStringLiteral("Tierrassen"), modus, aktuelleId, {{QStringLiteral("Tierrasse"), rasse}});
}

bool TierrassenLogik::loeschen(qint64 aktuelleId)
{
    // Animals, calvings and bulls keep the text of a deleted breed.
    return zeileLoeschen(m_ctx, QStringLiteral("Tierrassen"), aktuelleId);
}

std::optional<output::Ergebnisliste> TierrassenLogik::listen(bool gridHatZeilen)
{
    // With an empty grid, no query runs and the user gets a hint instead of a list.
    if (!gridHatZeilen) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Tierrassen ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    // The ID is left out of this query so that the list shows only the breed texts, in the same
    // order as the grid.
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT Tierrasse FROM Tierrassen ORDER BY Tierrasse COLLATE DE, ID"));
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    return ergebnislisteAusRecordset(rs);
}

} // namespace kerfa::mastertables
