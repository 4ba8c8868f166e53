#include "lebensnummern.h"

#include "eingabe.h"
#include "stock.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"
#include "core/zeichensatz.h"

#include <QSet>

namespace kerfa::mastertables {

LebensnummernLogik::LebensnummernLogik(AppContext &ctx) : m_ctx(ctx) {}

db::Recordset LebensnummernLogik::lebensnummernlesen() const
{
    return m_ctx.db->query(QStringLiteral("SELECT Lebensnummer, ID FROM Lebensnummern ORDER BY Lebensnummer COLLATE DE, ID"));
}

std::optional<QString> LebensnummernLogik::zellepruefen(const QString &text, qint64 eigeneId)
{
    const QString zu = m_ctx.Zeilenumbruch;
    // A number pasted from a web page is the number it looks like: its length, the double check
    // and the store see it without the characters nobody sees.
    const QString nummer = sichtbareOhrmarke(text).trimmed();
    if (nummer.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Die Lebensnummer muß eingegeben werden!") + zu + zu
                              + QStringLiteral("Mit ESC brechen Sie die Eingabe ab!"),
                          Ui::Icon::Information);
        return std::nullopt;
    }
    if (nummer.size() > MaxLaenge) {
        m_ctx.ui->message(QStringLiteral("Die Lebensnummer darf höchstens 15 Zeichen lang sein!") + zu + zu
                              + QStringLiteral("Mit ESC brechen Sie die Eingabe ab!"),
                          Ui::Icon::Information);
        return std::nullopt;
    }
    // Compared by the tag's key (stock.h): the stock holds the numbers as they were typed and
    // look, and "DE 09 111 00062" is the number stored "DE0911100062".
    if (findEarTag(*m_ctx.db, nummer, eigeneId) > 0) {
        m_ctx.ui->message(QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. Doppeleingaben sind nicht erlaubt!"),
                          Ui::Icon::Information);
        return std::nullopt;
    }
    return nummer;
}

qint64 LebensnummernLogik::zellespeichern(const QString &text, qint64 id)
{
    const std::optional<QString> nummer = zellepruefen(text, id);
    if (!nummer)
        return 0;
    if (id > 0) {
        if (m_ctx.db->update(QStringLiteral("Lebensnummern"), id, {{QStringLiteral("Lebensnummer"), *nummer}}) == 0)
            return 0;
    } else {
        id = m_ctx.db->insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), *nummer}});
    }
    quittungston(m_ctx);
    return id;
}

bool LebensnummernLogik::loeschen(const QList<qint64> &ids)
{
    if (ids.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Bitte wählen Sie erst die zu löschenden Datensätze aus!"), Ui::Icon::Information);
        return false;
    }
    if (ids.size() > 1
        && !m_ctx.ui->yesDefaultNo(QStringLiteral("Sollen wirklich alle ") + QString::number(ids.size())
                          + QStringLiteral(" Datensätze gelöscht werden?")))
        return false;
    db::Transaction tx(*m_ctx.db);
    for (qint64 id : ids)
        m_ctx.db->remove(QStringLiteral("Lebensnummern"), id);
    tx.commit();
    quittungston(m_ctx);
    return true;
}

int LebensnummernLogik::sammeleingabe(QString &von, QString &bis)
{
    von = sichtbareOhrmarke(von).trimmed();
    bis = sichtbareOhrmarke(bis).trimmed();
    const QString zu = m_ctx.Zeilenumbruch;
    Findings gruende;

    // The counter is the last four characters; a shorter number whose characters are all digits
    // still gives a counter for the range checks (123 to 1234 is refused for all three reasons).
    const bool zaehlbar = !von.isEmpty() && !bis.isEmpty() && nurziffern(von.right(4)) == 1
        && nurziffern(bis.right(4)) == 1;
    const bool endenNumerisch = zaehlbar && von.size() >= 4 && bis.size() >= 4;
    const int v = zaehlbar ? von.right(4).toInt() : 0;
    const int b = zaehlbar ? bis.right(4).toInt() : 0;

    if (von.isEmpty() || bis.isEmpty()) {
        gruende.add(QStringLiteral("...die Lebensnummer von... und bis... eingegeben werden muß."));
    } else {
        // Any stock number between von and bis in character order blocks the run; besides, every
        // number the run would form is looked up itself by its key (stock.h), since the prefix of
        // von is kept even when bis begins differently and the stock may hold it in another spelling.
        bool vorhanden = m_ctx.db->scalar(
            QStringLiteral("SELECT count(*) FROM Lebensnummern WHERE Lebensnummer >= ? COLLATE BINARY "
                           "AND Lebensnummer <= ? COLLATE BINARY"),
            {von, bis}).toInt() > 0;
        if (!vorhanden && endenNumerisch && v <= b && b - v < MaxLauf) {
            const QString praefix = von.left(von.size() - 4);
            for (int n = v; n <= b && !vorhanden; ++n)
                vorhanden = findEarTag(*m_ctx.db, praefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))) > 0;
        }
        if (vorhanden)
            gruende.add(QStringLiteral("...die eingegebene Lebensnummer (oder Teilbereiche aus dem Kontingent) bereits existiert."));
    }
    if (!endenNumerisch)
        gruende.add(QStringLiteral("...die rechten 4 Zeichen der Lebensnummer numerische (1..9) sein müssen."));
    if (zaehlbar && v > b)
        gruende.add(QStringLiteral("...die 'Lebensnummer von' kleiner sein muß als die 'Lebensnummer bis'."));
    if (zaehlbar && b - v + 1 > MaxLauf)
        gruende.add(QStringLiteral("...max. 100 Lebensnummern auf einmal in das Kontingent aufgenommen werden können."));
    if (von.size() != bis.size())
        gruende.add(QStringLiteral("...die 'Lebensnummer von' die gleiche Länge haben muß wie die 'Lebensnummer bis'"));
    if (von.size() > MaxLaenge || bis.size() > MaxLaenge)
        gruende.add(QStringLiteral("...die Lebensnummer höchstens 15 Zeichen lang sein darf."));

    if (!gruende.isEmpty()) {
        m_ctx.ui->message(befundetext(QStringLiteral("Die Eingabe kann nicht übernommen werden, weil..."), gruende, zu),
                          Ui::Icon::Information);
        return 0;
    }
    const QString praefix = von.left(von.size() - 4);
    db::Transaction tx(*m_ctx.db);
    for (int n = v; n <= b; ++n)
        m_ctx.db->insert(QStringLiteral("Lebensnummern"),
                         {{QStringLiteral("Lebensnummer"), praefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))}});
    tx.commit();
    von.clear();
    bis.clear();
    quittungston(m_ctx);
    return b - v + 1;
}

std::optional<output::Ergebnisliste> LebensnummernLogik::listen(bool gridHatZeilen)
{
    if (!gridHatZeilen) {
        m_ctx.ui->message(QStringLiteral("Bitte geben Sie zuerst Lebensnummern ein!"), Ui::Icon::Information);
        return std::nullopt;
    }
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT Lebensnummer FROM Lebensnummern ORDER BY Lebensnummer COLLATE DE, ID"));
    if (rs.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return std::nullopt;
    }
    return ergebnislisteAusRecordset(rs);
}

} // namespace kerfa::mastertables
