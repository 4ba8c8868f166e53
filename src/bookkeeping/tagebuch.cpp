/*
 * Loads, saves, deletes and lists one diary text per year. Loading decodes the code page 1252
 * bytes, turns every line break into "\n" and drops the one trailing break. Saving reverses this:
 * CR LF breaks, one break appended, and "?" for each character the code page lacks; the file is
 * written atomically, or deleted for a blank text. Listing writes the text below the report header
 * into LISTE.TXT.
 */
#include "tagebuch.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/ui.h"

#include <QFile>

namespace kerfa::bookkeeping {

QString TagebuchLogik::ueberschrift(int jahr)
{
    return QStringLiteral("Tagebuch für das Jahr ") + QString::number(jahr);
}

QString TagebuchLogik::dateipfad(const AppContext &ctx, int jahr)
{
    return ctx.path(QString::number(jahr) + QStringLiteral(".tgb"));
}

int TagebuchLogik::startjahr(const AppContext &ctx)
{
    // The last four characters of the working date text are read as the year; toInt gives 0 when
    // they are not digits.
    return ctx.Arbeitsdatum.right(4).toInt();
}

std::optional<int> TagebuchLogik::jahrWechseln(int jahr, int richtung)
{
    // Direction 0 goes back a year and any other value forward; from 1000 backwards gives 999,
    // which is refused.
    const int neu = richtung == 0 ? jahr - 1 : jahr + 1;
    if (neu < 1000 || neu > 9999)
        return std::nullopt;
    return neu;
}

TagebuchGelesen TagebuchLogik::ausInhalt(const QByteArray &inhalt)
{
    TagebuchGelesen g;
    // A nonzero result is recorded as the finding's line, but decoding still goes on so the text
    // can be shown.
    if (const int zeile = cp1252UnlesbareZeile(inhalt))
        g.befunde.add(QStringLiteral("Die Datei enthält Zeichen, die nicht gelesen werden können."), zeile);
    QString text = decodeCp1252(inhalt);
    // CR LF is replaced before lone CRs, so each pair becomes one "\n" and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.contains(QLatin1Char('\r')))
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The line break that saving appends.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    g.text = text;
    return g;
}

TagebuchGelesen TagebuchLogik::laden(const QString &pfad)
{
    QFile f(pfad);
    // A missing file is a year without text: empty text and no findings.
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        TagebuchGelesen g;
        g.befunde.add(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, f.errorString()));
        return g;
    }
    return ausInhalt(f.readAll());
}

QByteArray TagebuchLogik::dateiinhalt(const QString &text)
{
    QString t = text;
    // Breaks are first brought to "\n", so an existing CR LF does not end up as CR CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Each character the code page lacks becomes "?" (the window names them before).
    for (const QChar c : nichtDarstellbar(t))
        t.replace(c, QLatin1Char('?'));
    return encodeCp1252(t + QStringLiteral("\r\n"));
}

bool TagebuchLogik::speichern(const QString &pfad, const QString &text, QString *fehler)
{
    if (text.trimmed().isEmpty()) {
        QFile f(pfad);
        // Deleting a file that does not exist counts as success.
        if (f.exists() && !f.remove()) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei %1 kann nicht gelöscht werden: %2").arg(pfad, f.errorString());
            return false;
        }
        return true;
    }
    return writeFileAtomically(pfad, dateiinhalt(text), fehler);
}

QString TagebuchLogik::nichtDarstellbar(const QString &text)
{
    QString fehlend;
    for (const QChar c : text) {
        // Breaks are skipped because dateiinhalt writes them as CR LF itself.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        const QString s(c);
        // A character passes only if it survives encoding and decoding unchanged; each half of a
        // surrogate pair is listed on its own.
        if (c.isSurrogate() || decodeCp1252(encodeCp1252(s)) != s) {
            if (!fehlend.contains(c))
                fehlend += c;
        }
    }
    return fehlend;
}

bool TagebuchLogik::listen(AppContext &ctx, const QString &ueberschrift, const QString &text)
{
    ctx.Listendatei = ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter w = berichtskopfschreiben(ctx);
    if (w.isOpen()) {
        w.line(ueberschrift);
        w.line();
        w.line(text);
    }
    // Both a failed open and a failed close show the writer's error and return false.
    if (!w.isOpen() || !w.close()) {
        ctx.ui->message(w.errorString(), Ui::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace kerfa::bookkeeping
