/*
 * Holds the shared steps of the table-editor windows, all working through the context's ui,
 * settings and db. aenderungOhneZeile and zeileLoeschen refuse with a message when no row is
 * taken. schonVorhanden is the uniqueness check run before a store, and befundetext builds the
 * text that befundeZeigen shows for refused input. zeileSchreiben and zeileLoeschen do the write
 * and end with quittungston.
 */
#include "tabellenpflege.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"

namespace kerfa {

void quittungston(AppContext &ctx)
{
    // Only the value 1 beeps; any other setting stays silent.
    if (ctx.settings->quittungston() == 1)
        ctx.ui->beep();
}

bool aenderungOhneZeile(AppContext &ctx, int modus, qint64 genommeneId)
{
    // Only modus 1 without a row (ID 0 or less) is refused; an insert never needs a taken row.
    if (modus != 1 || genommeneId > 0)
        return false;
    ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"), Ui::Icon::Information);
    return true;
}

bool schonVorhanden(db::Database &db, const QString &tabelle, const QString &feld, const QString &text, qint64 ausserId)
{
    // Table and field are quoted identifiers while the text and ID are bound. NOCASEDE compares
    // without case, and the row's own ID is left out so re-storing an unchanged key passes.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? COLLATE NOCASEDE AND ID <> ?")
                         .arg(db::quoteIdentifier(tabelle), db::quoteIdentifier(feld)),
                     {text, ausserId})
               .toInt()
        > 0;
}

QString befundetext(const QString &ueberschrift, const Findings &befunde, const QString &zeilenumbruch)
{
    QString text = ueberschrift + zeilenumbruch + zeilenumbruch;
    for (const Finding &f : befunde)
        text += (f.line > 0 ? QStringLiteral("Zeile %1: %2").arg(f.line).arg(f.text) : f.text) + zeilenumbruch;
    return text;
}

void befundeZeigen(AppContext &ctx, const Findings &befunde)
{
    ctx.ui->message(befundetext(QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil..."), befunde,
                                ctx.Zeilenumbruch),
                    Ui::Icon::None);
}

qint64 zeileSchreiben(AppContext &ctx, const QString &tabelle, int modus, qint64 genommeneId, const db::Fields &fields)
{
    qint64 id = genommeneId;
    if (modus == 1) {
        // The row was deleted meanwhile (by another window or program): nothing to change.
        if (ctx.db->update(tabelle, genommeneId, fields) == 0) {
            // Passing 0 forces the mark-first message, and returning 0 without the beep marks the
            // store as refused.
            aenderungOhneZeile(ctx, modus, 0);
            return 0;
        }
    } else {
        // Any modus other than 1 inserts a new row.
        id = ctx.db->insert(tabelle, fields);
    }
    quittungston(ctx);
    return id;
}

bool zeileLoeschen(AppContext &ctx, const QString &tabelle, qint64 genommeneId)
{
    if (genommeneId <= 0) {
        ctx.ui->message(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste kann "
                                       "der ausgewählte Datensatz ebenfalls gelöscht werden!"),
                        Ui::Icon::Information);
        return false;
    }
    if (!loeschenbestaetigen(ctx))
        return false;
    // The result is true only when at least one row went; the beep sounds even when the row was
    // already gone.
    const bool geloescht = ctx.db->remove(tabelle, genommeneId) > 0;
    quittungston(ctx);
    return geloescht;
}

} // namespace kerfa
