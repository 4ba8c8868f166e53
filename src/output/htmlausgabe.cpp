/*
 * Turns a result list into a chain of linked HTML pages in one folder. ausEinstellungen gathers
 * the title, the rows per page and the two footer flags from the settings. htmlSeitenSchreiben
 * first deletes the old further pages, then cuts the rows into pages and builds each page as one
 * string: the shared head row, escaped cells, an optional page indicator and record count, and
 * previous/next links. It writes each page through AtomicFile. The links use the same
 * htmlSeitenname as the file names, so each link matches its neighbour page's file.
 */
#include "htmlausgabe.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/settings.h"
#include "listenausgabe.h"

#include <QDir>
#include <QFile>

namespace kerfa::output {

namespace {

QString esc(const QString &text)
{
    // Every cell, caption and the title pass through here, so a '<' or '&' in the data shows as
    // text instead of being read as markup.
    return text.toHtmlEscaped();
}

const char *ausrichtungKlasse(int ausrichtung)
{
    // Any other value gives no class attribute, so the cell keeps its default alignment; the
    // classes r and z are defined in each page's style block.
    switch (ausrichtung) {
    case Rechts: return " class=\"r\"";
    case Zentriert: return " class=\"z\"";
    default: return "";
    }
}
} // namespace

HtmlOptionen HtmlOptionen::ausEinstellungen(const AppContext &ctx)
{
    HtmlOptionen o;
    o.titel = htmlTitel(Listenkopf::ausEinstellungen(ctx));
    o.zeilenProSeite = ctx.settings->zeilenProSeite();
    // The settings hold these flags as integers; only the value 1 switches them on.
    o.seitenAngabe = ctx.settings->seitenAngabe() == 1;
    o.anzahlLetzteSeite = ctx.settings->anzahlLetzteSeite() == 1;
    return o;
}

QString htmlTitel(const Listenkopf &kopf)
{
    QString titel;
    // With neither the date nor a head text the title is empty, and the page then gets no h3
    // heading.
    if (kopf.datumImKopf)
        titel = kopf.arbeitsdatum + QStringLiteral("   ");
    if (!kopf.kopfzeilentext.isEmpty())
        titel += kopf.kopfzeilentext;
    return titel;
}

QString htmlSeitenname(int seite)
{
    // Page 1 and anything below it give report.htm, which the pattern report-*.htm does not match,
    // so htmlFolgeseitenLoeschen never deletes the first page.
    return seite <= 1 ? QStringLiteral("report.htm") : QStringLiteral("report-%1.htm").arg(seite);
}

int htmlSeitenzahl(int zeilen, int zeilenProSeite)
{
    // The settings dialog keeps at least 30 rows per page; a broken value falls back to 60.
    const int proSeite = zeilenProSeite > 0 ? zeilenProSeite : 60;
    // Example: 130 rows at 60 per page give (130 + 59) / 60 = 3 pages; 0 rows give 0, raised to 1,
    // so an empty list still gets one page.
    return std::max(1, (zeilen + proSeite - 1) / proSeite);
}

void htmlFolgeseitenLoeschen(const QString &ordner)
{
    QDir dir(ordner);
    // A failed remove is ignored.
    const QStringList alte = dir.entryList({QStringLiteral("report-*.htm")}, QDir::Files);
    for (const QString &name : alte)
        dir.remove(name);
}

bool htmlSeitenSchreiben(const Ergebnisliste &liste, const HtmlOptionen &optionen, const QString &ordner,
                         QString *fehler)
{
    // Without this an earlier, longer list would leave its pages behind; an old list of 5 pages
    // followed by one of 2 would keep report-3.htm to report-5.htm.
    htmlFolgeseitenLoeschen(ordner);
    // The same fallback as in htmlSeitenzahl is repeated here because proSeite also bounds the row
    // ranges below.
    const int proSeite = optionen.zeilenProSeite > 0 ? optionen.zeilenProSeite : 60;
    const int zeilen = liste.anzahlZeilen();
    const int seiten = htmlSeitenzahl(zeilen, proSeite);
    const QDir dir(ordner);

    QString kopfzeile = QStringLiteral("<tr>");
    for (const ErgebnisSpalte &s : liste.spalten())
        kopfzeile += QStringLiteral("<th%1>%2</th>").arg(QLatin1String(ausrichtungKlasse(s.ausrichtung)), esc(s.beschriftung));
    kopfzeile += QStringLiteral("</tr>\n");

    for (int seite = 1; seite <= seiten; ++seite) {
        QString html;
        html.reserve(4096 + proSeite * liste.anzahlSpalten() * 24);
        html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>")
                + esc(optionen.titel) + QStringLiteral("</title>\n")
                + QStringLiteral("<style>body{font-family:sans-serif}table{border-collapse:collapse}"
                                 "th,td{border:1px solid #999;padding:2px 6px;white-space:pre-wrap}"
                                 "th{background:#eee}.r{text-align:right}.z{text-align:center}"
                                 "h3,.seite,.anzahl{white-space:pre-wrap}</style>\n"
                                 "</head>\n<body>\n");
        if (!optionen.titel.isEmpty())
            html += QStringLiteral("<h3>") + esc(optionen.titel) + QStringLiteral("</h3>\n");
        if (optionen.seitenAngabe && seiten > 1)
            html += QStringLiteral("<p class=\"seite\">Seite %1 von %2</p>\n").arg(seite).arg(seiten);
        html += QStringLiteral("<table>\n") + kopfzeile;
        // Example: page 3 of 130 rows at 60 per page covers rows 120 to 129, because ende is
        // min(130, 180).
        const int ende = std::min(zeilen, seite * proSeite);
        for (int r = (seite - 1) * proSeite; r < ende; ++r) {
            const QStringList &z = liste.zeilen().at(r);
            html += QStringLiteral("<tr>");
            for (int i = 0; i < liste.anzahlSpalten(); ++i) {
                html += QStringLiteral("<td");
                html += QLatin1String(ausrichtungKlasse(liste.spalten().at(i).ausrichtung));
                html += QLatin1Char('>');
                // A row shorter than the column list gets empty cells, so every row has as many
                // cells as the head row.
                if (i < z.size())
                    html += esc(z.at(i));
                html += QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
        // The count is that of all rows, shown once on the last page.
        if (optionen.anzahlLetzteSeite && seite == seiten)
            html += QStringLiteral("<p class=\"anzahl\">Anzahl Datensätze:  %1</p>\n").arg(zeilen);
        if (seiten > 1) {
            html += QStringLiteral("<p class=\"blaettern\">");
            // The first page has no back link and the last page has no forward link.
            if (seite > 1)
                html += QStringLiteral("<a href=\"%1\">&lt;&lt; vorherige Seite</a> ").arg(htmlSeitenname(seite - 1));
            if (seite < seiten)
                html += QStringLiteral("<a href=\"%1\">nächste Seite &gt;&gt;</a>").arg(htmlSeitenname(seite + 1));
            html += QStringLiteral("</p>\n");
        }
        html += QStringLiteral("</body>\n</html>\n");

        const QByteArray bytes = html.toUtf8();
        // Each page replaces its old copy only when it is whole, so a full disk never leaves a
        // truncated page behind. No wait for the disk per page: a list of 100,000 rows gives
        // some 1,700 pages, and the pages are only a view of the list.
        AtomicFile f(dir.filePath(htmlSeitenname(seite)));
        f.setSyncToDisk(false);
        // The first page that fails stops the run; pages already written stay, later ones are not
        // written.
        if (!f.open() || !f.write(bytes) || !f.commit()) {
            if (fehler)
                *fehler = QStringLiteral("Die HTML-Seite %1 konnte nicht geschrieben werden: %2")
                              .arg(QDir::toNativeSeparators(f.path()), f.reason());
            return false;
        }
    }
    return true;
}

} // namespace kerfa::output
