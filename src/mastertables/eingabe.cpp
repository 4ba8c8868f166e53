#include "eingabe.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/ui.h"

namespace kerfa::mastertables {

float zahl(const QString &text)
{
    QString kopie = text;
    return zahllesen(kopie);
}

void quittungston(AppContext &ctx)
{
    if (ctx.settings->quittungston() == 1)
        ctx.ui->beep();
}

bool aenderungOhneZeile(AppContext &ctx, int modus, qint64 aktuelleId)
{
    if (modus != 1 || aktuelleId > 0)
        return false;
    ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"), Ui::Icon::Information);
    return true;
}

bool schonVorhanden(db::Database &db, const QString &tabelle, const QString &feld, const QString &text, qint64 ausserId)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? COLLATE NOCASEDE AND ID <> ?")
                         .arg(db::quoteIdentifier(tabelle), db::quoteIdentifier(feld)),
                     {text, ausserId})
               .toInt()
        > 0;
}

void befundeZeigen(AppContext &ctx, const QString &befunde)
{
    ctx.ui->message(QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...") + ctx.Zeilenumbruch
                        + ctx.Zeilenumbruch + befunde,
                    Ui::Icon::None);
}

qint64 zeileSchreiben(AppContext &ctx, const QString &tabelle, int modus, qint64 aktuelleId, const db::Fields &fields)
{
    qint64 id = aktuelleId;
    if (modus == 1) {
        if (ctx.db->update(tabelle, aktuelleId, fields) == 0)
            return 0;
    } else {
        id = ctx.db->insert(tabelle, fields);
    }
    quittungston(ctx);
    return id;
}

bool zeileLoeschen(AppContext &ctx, const QString &tabelle, qint64 aktuelleId)
{
    if (aktuelleId <= 0) {
        ctx.ui->message(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste kann "
                                       "der ausgewählte Datensatz ebenfalls gelöscht werden!"),
                        Ui::Icon::Information);
        return false;
    }
    if (!loeschenbestaetigen(ctx))
        return false;
    const bool geloescht = ctx.db->remove(tabelle, aktuelleId) > 0;
    quittungston(ctx);
    return geloescht;
}

} // namespace kerfa::mastertables
