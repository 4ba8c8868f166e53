#include "tierrassen.h"

#include "eingabe.h"

#include "core/appcontext.h"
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
    e.name = tierrasse.size() > 3 ? tierrasse.left(tierrasse.size() - 3) : QString();
    e.code = tierrasse.right(2);
    return e;
}

RasseEingabe TierrassenLogik::zeileuebernehmen(qint64 id) const
{
    return zerlegen(m_ctx.db->scalar(QStringLiteral("SELECT Tierrasse FROM Tierrassen WHERE ID = ?"), {id}).toString());
}

qint64 TierrassenLogik::speichern(int modus, RasseEingabe &e, qint64 aktuelleId)
{
    if (modus == 1 && aktuelleId <= 0) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"),
                          Ui::Icon::Information);
        return 0;
    }
    const QString zu = m_ctx.Zeilenumbruch;
    const QString name = feldtext(e.name).left(MaxNameLaenge).trimmed();
    const QString code = feldtext(e.code);
    QString gruende;
    if (name.isEmpty())
        gruende += QStringLiteral("...die Tierrasse eingegeben werden muß.") + zu;
    // The HIT code is two digits; the code box would also let "*" through.
    const bool codeOk = code.size() == 2 && nurziffern(code) == 1;
    if (!codeOk)
        gruende += QStringLiteral("...die Kennung lt. HIT genau 2 Zeichen lang sein muß.") + zu;
    const QString rasse = name + u' ' + code;
    if (gruende.isEmpty()) {
        QString sql = QStringLiteral("SELECT count(*) FROM Tierrassen WHERE Tierrasse = ? COLLATE NOCASEDE");
        QVariantList params{rasse};
        if (modus == 1) {
            sql += QStringLiteral(" AND ID <> ?");
            params << aktuelleId;
        }
        if (m_ctx.db->scalar(sql, params).toInt() > 0)
            gruende += QStringLiteral("...die Tierrasse ") + rasse + QStringLiteral(" bereits existiert.") + zu;
    }
    if (!gruende.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...") + zu + zu + gruende,
                          Ui::Icon::None);
        return 0;
    }
    qint64 id = aktuelleId;
    if (modus == 1) {
        if (m_ctx.db->update(QStringLiteral("Tierrassen"), aktuelleId, {{QStringLiteral("Tierrasse"), rasse}}) == 0)
            return 0;
    } else {
        id = m_ctx.db->insert(QStringLiteral("Tierrassen"), {{QStringLiteral("Tierrasse"), rasse}});
    }
    quittungston(m_ctx);
    return id;
}

bool TierrassenLogik::loeschen(qint64 aktuelleId)
{
    if (aktuelleId <= 0) {
        m_ctx.ui->message(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste kann "
                                         "der ausgewählte Datensatz ebenfalls gelöscht werden!"),
                          Ui::Icon::Information);
        return false;
    }
    if (!loeschenbestaetigen(m_ctx))
        return false;
    const bool geloescht = m_ctx.db->remove(QStringLiteral("Tierrassen"), aktuelleId) > 0;
    quittungston(m_ctx);
    return geloescht;
}

std::optional<Ergebnisliste> TierrassenLogik::listen(bool gridHatZeilen)
{
    if (!gridHatZeilen) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Tierrassen ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT Tierrasse FROM Tierrassen ORDER BY Tierrasse COLLATE DE, ID"));
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    return ergebnislisteAusRecordset(rs);
}

} // namespace kerfa::mastertables
