/*
 * Reads and writes the farm master data file as alternating label and value lines in code page
 * 1252 with CR LF endings, and renders the same data as a text list. dateiinhalt and ausInhalt
 * turn a Betriebsdaten into bytes and back; lesen and schreiben wrap them around the file. While
 * reading, every deviation from the layout becomes a finding with its line number instead of
 * stopping the read. A missing file yields the default labels, while a file that cannot be opened
 * yields empty rows marked as present, with the error as a finding.
 */
#include "betriebsdaten.h"

#include "tagebuch.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/ui.h"

#include <QFile>

namespace kerfa::bookkeeping {

Betriebsdaten Betriebsdaten::standard()
{
    // Only the first 20 rows get a default label; rows 20 to 33 and all values stay empty strings.
    static const char *const bezeichnungen[] = {
        "Betriebsinhaber", "Betriebs-Nr.", "Straße", "Wohnort", "Telefon", "Bank", "Bankleitzahl",
        "Konto-Nummer", "Nadelwald", "Laubwald", "Gesamtwald", "Wasserschutzgebiet", "Grünland",
        "Ackerland", "Hochstammbäume", "Weizenanbau", "Gerstenanbau", "Rübenanbau", "Rapsanbau", "Maisanbau"};
    Betriebsdaten d;
    for (int i = 0; i < 20; ++i)
        d.bezeichnung[size_t(i)] = QString::fromUtf8(bezeichnungen[i]);
    return d;
}

namespace {

// CR LF is replaced first so that it becomes one blank, not two; for example "a\r\nb\nc" gives "a
// b c".
QString einzeilig(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QByteArray BetriebsdatenLogik::dateiinhalt(const Betriebsdaten &d)
{
    QString text;
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i) {
        text += einzeilig(d.bezeichnung[size_t(i)]) + QStringLiteral("\r\n");
        text += einzeilig(d.wert[size_t(i)]) + QStringLiteral("\r\n");
    }
    // Each character reported by TagebuchLogik::nichtDarstellbar is replaced by '?' before
    // encoding.
    for (const QChar c : TagebuchLogik::nichtDarstellbar(text))
        text.replace(c, QLatin1Char('?'));
    return encodeCp1252(text);
}

BetriebsdatenGelesen BetriebsdatenLogik::ausInhalt(const QByteArray &inhalt)
{
    BetriebsdatenGelesen g;
    g.vorhanden = true;
    // A nonzero result is recorded as a finding at that line; the text is still decoded and read.
    if (const int zeile = cp1252UnlesbareZeile(inhalt))
        g.befunde.add(QStringLiteral("Die Datei enthält Zeichen, die nicht gelesen werden können."), zeile);
    QString text = decodeCp1252(inhalt);
    // Only one trailing line end is dropped, so the last value line does not add an extra empty
    // line; a file ending in two line ends keeps one empty last line.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QStringList zeilen;
    // An empty file yields no lines at all (splitting an empty text would give one empty line), so
    // it is reported as 0 of 68 lines.
    if (!inhalt.isEmpty()) {
        const QStringList roh = text.split(QStringLiteral("\r\n"));
        for (const QString &z : roh) {
            // A piece that still holds a lone CR or LF came from a bare line end; it is split
            // there as well, and the finding names the line number where that piece starts.
            if (z.contains(QLatin1Char('\n')) || z.contains(QLatin1Char('\r'))) {
                g.befunde.add(QStringLiteral("Ein Zeilenende ohne Wagenrücklauf wurde als Zeilenende gelesen."),
                              int(zeilen.size()) + 1);
                QString t = z;
                t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                zeilen += t.split(QLatin1Char('\n'));
            } else {
                zeilen << z;
            }
        }
    }
    const int erwartet = 2 * Betriebsdaten::Zeilen;
    if (zeilen.size() < erwartet)
        g.befunde.add(QStringLiteral("Die Datei hat nur %1 von %2 Zeilen; die übrigen Felder bleiben leer.")
                          .arg(zeilen.size())
                          .arg(erwartet));
    else if (zeilen.size() > erwartet)
        g.befunde.add(QStringLiteral("Die Datei hat %1 Zeilen; nur die ersten %2 wurden gelesen.")
                          .arg(zeilen.size())
                          .arg(erwartet),
                      erwartet + 1);
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i) {
        // value() gives an empty string past the end, which is what leaves the missing rows empty.
        g.daten.bezeichnung[size_t(i)] = zeilen.value(2 * i);
        g.daten.wert[size_t(i)] = zeilen.value(2 * i + 1);
    }
    return g;
}

BetriebsdatenGelesen BetriebsdatenLogik::lesen(const QString &pfad)
{
    QFile f(pfad);
    // No file: the defaults, with vorhanden left false.
    if (!f.exists()) {
        BetriebsdatenGelesen g;
        g.daten = Betriebsdaten::standard();
        return g;
    }
    // An unreadable file gives empty rows, not the defaults, and is marked as present so the
    // caller can tell it apart from a missing file.
    if (!f.open(QIODevice::ReadOnly)) {
        BetriebsdatenGelesen g;
        g.vorhanden = true;
        g.befunde.add(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(pfad, f.errorString()));
        return g;
    }
    return ausInhalt(f.readAll());
}

bool BetriebsdatenLogik::schreiben(const QString &pfad, const Betriebsdaten &d, QString *fehler)
{
    return writeFileAtomically(pfad, dateiinhalt(d), fehler);
}

bool BetriebsdatenLogik::doppelteBezeichnung(const Betriebsdaten &d, int k)
{
    if (k < 0 || k >= Betriebsdaten::Zeilen)
        return false;
    const QString &b = d.bezeichnung[size_t(k)];
    if (b.trimmed().isEmpty())
        return false;
    // The comparison is exact and case-sensitive, so "Bank" and "Bank " are not duplicates.
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i)
        if (i != k && d.bezeichnung[size_t(i)] == b)
            return true;
    return false;
}

QString BetriebsdatenLogik::doppeltMeldung()
{
    return QStringLiteral("ACHTUNG!!!\n\nDie Betriebsdatenart, die Sie soeben eingegeben haben, existiert bereits. "
                          "Bitte ändern Sie die Betriebsdatenart ab!");
}

QStringList BetriebsdatenLogik::listenzeilen(const Betriebsdaten &d)
{
    QStringList zeilen{QStringLiteral("Die Betriebsdaten"), QString(17, QLatin1Char('='))};
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i) {
        const QString b = d.bezeichnung[size_t(i)].trimmed();
        const QString &w = d.wert[size_t(i)];
        // A row is skipped only when both its label and its value are blank.
        if (b.isEmpty() && w.trimmed().isEmpty())
            continue;
        // Example: "Bank" is followed by ":" and 18 blanks, 23 characters in all, so its value
        // starts at character 24; a label of 22 or more characters gets no padding.
        zeilen << b + QLatin1Char(':') + QString(qMax(0, 22 - int(b.size())), QLatin1Char(' ')) + einzeilig(w);
    }
    return zeilen;
}

bool BetriebsdatenLogik::listen(AppContext &ctx, const Betriebsdaten &d)
{
    // The list always goes to LISTE.TXT under the context's path, stored in the context before the
    // header writer is created.
    ctx.Listendatei = ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter w = berichtskopfschreiben(ctx);
    if (w.isOpen())
        for (const QString &z : listenzeilen(d))
            w.line(z);
    // close() is tried only when the writer opened; either failure shows the writer's error text
    // and returns false.
    if (!w.isOpen() || !w.close()) {
        ctx.ui->message(w.errorString(), Ui::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace kerfa::bookkeeping
