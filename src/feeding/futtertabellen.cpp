/*
 * Writes one of the fixed feed reference tables to the list file. The number is checked against
 * FuttertabellenAnzahl, ctx.Listendatei is pointed at LISTE.TXT, the writer from
 * berichtskopfschreiben is checked, and then each table line follows.
 */
#include "futtertabellen.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"

namespace kerfa::feeding {

Findings futtertabelleSchreiben(AppContext &ctx, int n)
{
    Findings findings;
    if (n < 0 || n >= FuttertabellenAnzahl) {
        findings.add(QStringLiteral("Die Futtertabelle %1 gibt es nicht.").arg(n));
        return findings;
    }
    // This is set before the writer is opened, so ctx.Listendatei names LISTE.TXT even when the
    // writing fails later.
    ctx.Listendatei = ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter liste = berichtskopfschreiben(ctx);
    if (!liste.isOpen()) {
        // When the writer gives no reason of its own, a message naming the file is used, so the
        // finding never has empty text.
        findings.add(liste.errorString().isEmpty()
                         ? QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(ctx.Listendatei)
                         : liste.errorString());
        return findings;
    }
    for (const QString &zeile : futtertabelle(n))
        liste.line(zeile);
    if (!liste.close())
        findings.add(liste.errorString());
    return findings;
}

} // namespace kerfa::feeding
