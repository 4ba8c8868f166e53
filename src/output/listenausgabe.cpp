/*
 * Renders the result list as column-aligned text for LISTE.TXT. listeAlsText first measures each
 * column over its caption and every cell. It then writes the optional head lines, the caption row,
 * a dash line and the data rows, and turns break rows into dash lines or empty lines.
 * listeTextSchreiben fills in a default separator, sets ctx.Listendatei and hands the text to
 * listentextSchreiben. Listenkopf carries the settings the head lines need.
 */
#include "listenausgabe.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "textdatei.h"

#include <QDir>

namespace kerfa::output {

namespace {
// The text holds at most this many columns; later ones are left out.
constexpr int kMaxTextspalten = 52;

// A cell never should hold a TAB or a line break; if one does, a blank keeps the columns intact.
QString einzeilig(const QString &text)
{
    QString t = text;
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

void fuellen(QString &zeile, const QString &text, int breite, int ausrichtung)
{
    const QString t = einzeilig(text);
    // fehlt is negative when the text is longer than the width; then no padding is added and the
    // text is not cut.
    const qsizetype fehlt = breite - t.size();
    if (ausrichtung == Links) {
        zeile += t;
        if (fehlt > 0)
            zeile += QString(fehlt, QLatin1Char(' '));
    } else {
        if (fehlt > 0)
            zeile += QString(fehlt, QLatin1Char(' '));
        zeile += t;
    }
}
} // namespace

Listenkopf Listenkopf::ausEinstellungen(const AppContext &ctx)
{
    Listenkopf k;
    k.datumImKopf = ctx.settings->datumImKopf() == 1;
    k.arbeitsdatum = ctx.Arbeitsdatum;
    k.kopfzeilentext = ctx.settings->kopfzeilentext();
    return k;
}

QString listendateiPfad(const QString &programmpfad)
{
    return QDir(programmpfad).filePath(QStringLiteral("LISTE.TXT"));
}

QString listeAlsText(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &trenner)
{
    const QString crlf = QStringLiteral("\r\n");
    // Columns past 52 are neither measured nor printed.
    const int n = std::min<int>(liste.anzahlSpalten(), kMaxTextspalten);
    QList<int> breite(n);
    QList<int> ausrichtung(n);
    for (int i = 0; i < n; ++i) {
        breite[i] = liste.spalten().at(i).beschriftung.size();
        ausrichtung[i] = liste.spalten().at(i).ausrichtung;
    }
    // Cells past column n are ignored; a short row only measures the cells it has.
    for (const QStringList &z : liste.zeilen())
        for (int i = 0; i < n && i < z.size(); ++i)
            breite[i] = std::max<int>(breite[i], z.at(i).size());

    // Example: widths 5, 8 and 4 with the separator " | " give 2 * 3 + 17 = 23 dashes.
    qsizetype strichlaenge = n > 0 ? (n - 1) * trenner.size() : 0;
    for (int b : breite)
        strichlaenge += b;
    const QString strich = QString(strichlaenge, QLatin1Char('-'));

    QString out;
    bool kopfzeile = false;
    // The empty line after the head lines is written only when at least one head line was written.
    if (kopf.datumImKopf) {
        out += QStringLiteral("Datum: ") + kopf.arbeitsdatum + crlf;
        kopfzeile = true;
    }
    if (!kopf.kopfzeilentext.isEmpty()) {
        out += kopf.kopfzeilentext + crlf;
        kopfzeile = true;
    }
    if (kopfzeile)
        out += crlf;

    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += trenner;
        fuellen(out, liste.spalten().at(i).beschriftung, breite[i], ausrichtung[i]);
    }
    out += crlf + strich + crlf;

    const QList<QStringList> &zeilen = liste.zeilen();
    for (qsizetype r = 0; r < zeilen.size(); ++r) {
        const QStringList &z = zeilen.at(r);
        // A single break row becomes a dash line; two break rows in a row, or one at the end,
        // become two empty lines.
        if (Ergebnisliste::istTrennzeile(z)) {
            const bool letzte = r + 1 >= zeilen.size();
            if (letzte || Ergebnisliste::istTrennzeile(zeilen.at(r + 1))) {
                out += crlf + crlf;
                // Skipping r consumes the second break row, so in a run of three break rows the
                // third is judged against its own successor.
                ++r; // a pair of break rows counts as one
            } else {
                out += strich + crlf;
            }
            continue;
        }
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                out += trenner;
            // Missing cells of a short row are padded as empty text so the separators still line
            // up.
            fuellen(out, i < z.size() ? z.at(i) : QString(), breite[i], ausrichtung[i]);
        }
        out += crlf;
    }
    return out;
}

bool listeTextSchreiben(AppContext &ctx, const Ergebnisliste &liste, QString *fehler)
{
    // The replacement is stored in the settings before the text is formatted.
    if (ctx.settings->spaltentrenner().isEmpty())
        ctx.settings->setSpaltentrenner(QStringLiteral(" | "));
    // Listendatei is set before the write, so it names LISTE.TXT even when the write fails.
    ctx.Listendatei = listendateiPfad(ctx.Programmpfad);
    return listentextSchreiben(ctx.Listendatei,
                               listeAlsText(liste, Listenkopf::ausEinstellungen(ctx), ctx.settings->spaltentrenner()),
                               fehler);
}

} // namespace kerfa::output
