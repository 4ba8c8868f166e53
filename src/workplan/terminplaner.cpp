/*
 * Maintains the farm appointments in the table Termine: each row holds a kind, a date and one of
 * seven repeat words. speichern cleans the kind, checks the date and the kind, and refuses a
 * second row with the same kind (letter case ignored) and date before writing. loeschen and
 * abgelaufeneLoeschen remove rows only after a question. lesen, terminarten and termin read rows
 * back for the grid, the pick list and the editor.
 */
#include "workplan/terminplaner.h"

#include "core/appcontext.h"
#include "core/findings.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

namespace kerfa::workplan {

namespace {

const QString kTabelle = QStringLiteral("Termine");

} // namespace

const QStringList &TerminplanerLogik::wiederholungen()
{
    // The order counts: the first word is the fallback wherever a word is not one of these.
    static const QStringList worte = {QStringLiteral("Einmalig"),        QStringLiteral("Jährlich"),
                                      QStringLiteral("Halbjährlich"),    QStringLiteral("Vierteljährlich"),
                                      QStringLiteral("Monatlich"),       QStringLiteral("Zweiwöchentlich"),
                                      QStringLiteral("Wöchentlich")};
    return worte;
}

QString TerminplanerLogik::terminartBereinigt(const QString &text)
{
    // Trimmed by feldtext, then cut to 30 characters.
    return feldtext(text).left(30);
}

void TerminplanerLogik::terminartErgaenzen(const QString &art, QStringList &liste)
{
    // The comparison is exact and case-sensitive, so "Impfung" and "impfung" would both be listed.
    if (!liste.contains(art))
        liste.push_back(art);
}

TerminGespeichert TerminplanerLogik::speichern(int modus, const TerminEingabe &e, qint64 genommeneId)
{
    TerminGespeichert r;
    // The kind is cleaned before any refusal, so the caller gets it back even when nothing is
    // stored.
    r.terminart = terminartBereinigt(e.terminart);
    if (aenderungOhneZeile(m_ctx, modus, genommeneId))
        return r;
    const QDate datum = datumlesen(e.datum);
    Findings gruende;
    if (!datum.isValid())
        gruende.add(QStringLiteral("...das Datum nicht korrekt ist."));
    if (r.terminart.isEmpty())
        gruende.add(QStringLiteral("...die Terminart muss eingegeben werden."));
    if (datum.isValid() && !r.terminart.isEmpty()) {
        // A kind and a date name one appointment, whatever its repeat word.
        const int gleiche = m_ctx.db
                                ->scalar(QStringLiteral("SELECT count(*) FROM Termine WHERE Terminart = ? COLLATE NOCASEDE"
                                                        " AND Datum = ? AND ID <> ?"),
                                         {r.terminart, datum, modus == 1 ? genommeneId : qint64(0)})
                                .toInt();
        if (gleiche > 0)
            gruende.add(QStringLiteral("...dieser Termin bereits (ggf. mit anderer Wiederholung) existiert."));
    }
    if (!gruende.isEmpty()) {
        befundeZeigen(m_ctx, gruende);
        return r;
    }
    // A repeat word that is not in the list is stored as "Einmalig".
    const QString wort = wiederholungen().contains(e.wiederholung) ? e.wiederholung : wiederholungen().first();
    r.id = zeileSchreiben(m_ctx, kTabelle, modus, genommeneId,
                          {{QStringLiteral("Terminart"), r.terminart},
                           {QStringLiteral("Datum"), datum},
                           {QStringLiteral("Wiederholung"), wort}});
    return r;
}

bool TerminplanerLogik::loeschen(qint64 genommeneId)
{
    // An ID of 0 or below means no row has been taken into the editor.
    if (genommeneId <= 0) {
        m_ctx.ui->message(QStringLiteral("Bitte wählen Sie erst den zu löschenden Termin aus. Mit der ENTF-Taste kann "
                                         "der ausgewählte Datensatz ebenfalls gelöscht werden!"),
                          Ui::Icon::Information);
        return false;
    }
    if (!loeschenbestaetigen(m_ctx))
        return false;
    // Returns true only when a row went; the beep sounds either way.
    const bool geloescht = m_ctx.db->remove(kTabelle, genommeneId) > 0;
    quittungston(m_ctx);
    return geloescht;
}

int TerminplanerLogik::abgelaufeneLoeschen()
{
    const QString frage = QStringLiteral("Sollen wirklich alle Termine ohne Wiederholung (Einmalig) vor dem ")
                          + m_ctx.Arbeitsdatum + QStringLiteral(" gelöscht werden?");
    if (!m_ctx.ui->yesDefaultNo(frage))
        return 0;
    // An unreadable working date deletes nothing, even after a Yes.
    const QDate stichtag = datumlesen(m_ctx.Arbeitsdatum);
    if (!stichtag.isValid())
        return 0;
    // Appointments of the working date itself stay, and so does every repeating one.
    return m_ctx.db->exec(QStringLiteral("DELETE FROM Termine WHERE Wiederholung = ? AND Datum < ?"),
                          {QStringLiteral("Einmalig"), stichtag});
}

db::Recordset TerminplanerLogik::lesen() const
{
    // The ID breaks ties between equal kinds, keeping the grid order stable.
    return m_ctx.db->query(
        QStringLiteral("SELECT Terminart, Datum, Wiederholung, ID FROM Termine ORDER BY Terminart COLLATE DE, ID"));
}

QStringList TerminplanerLogik::terminarten() const
{
    QStringList arten;
    const db::Recordset rs = m_ctx.db->query(QStringLiteral(
        "SELECT DISTINCT Terminart COLLATE NOCASEDE AS Terminart FROM Termine WHERE Terminart IS NOT NULL"
        " AND Terminart <> '' ORDER BY 1 COLLATE DE"));
    for (const auto &z : rs.rows())
        arten << z[0].toString();
    return arten;
}

std::optional<TerminEingabe> TerminplanerLogik::termin(qint64 id) const
{
    const db::Recordset rs =
        m_ctx.db->query(QStringLiteral("SELECT Terminart, Datum, Wiederholung FROM Termine WHERE ID = ?"), {id});
    if (rs.isEmpty())
        return std::nullopt;
    const auto &z = rs.row(0);
    TerminEingabe e;
    e.terminart = z[0].toString();
    e.datum = feldtext(z[1]);
    const QString wort = z[2].toString();
    // Falls back to the first word, as speichern does.
    e.wiederholung = wiederholungen().contains(wort) ? wort : wiederholungen().first();
    return e;
}

} // namespace kerfa::workplan
