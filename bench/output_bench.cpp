// Writing a result list of 100,000 rows to each of its outputs.
#include "output/ergebnisliste.h"
#include "output/excelausgabe.h"
#include "output/htmlausgabe.h"
#include "output/listenausgabe.h"
#include "output/textdatei.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

using namespace kerfa::output;

// Builds a 100,000-row list in memory, then times each step in turn: saving it to gridli.txt,
// loading it back, sorting the loaded copy, and writing it as text, HTML pages and .xlsx into the
// given folder.
void benchListenausgabe(const QString &ordner)
{
    using namespace kerfa;
    Ergebnisliste liste;
    liste.spalteHinzufuegen(QStringLiteral("Lebensnr"), QStringLiteral("Lebensnummer"));
    liste.spalteHinzufuegen(QStringLiteral("Name"), QStringLiteral("Name"));
    liste.spalteHinzufuegen(QStringLiteral("Datum"), QStringLiteral("Kalbung"));
    liste.spalteHinzufuegen(QStringLiteral("Lakt"), QStringLiteral("Lakt."), Zentriert);
    liste.spalteHinzufuegen(QStringLiteral("Milch"), QStringLiteral("Milch kg"), Rechts);
    liste.spalteHinzufuegen(QStringLiteral("Betrag"), QStringLiteral("Betrag"), Rechts);
    // Each row is one tab-separated string with six fields for the six columns. Each arg() fills
    // the lowest remaining placeholder, so r = 1234 gives DE 01 100001234, Kuh <1234> & Co,
    // 03.11.2009, 1, 1234,5 and 1.234,50. The day stays within 1 to 28, so every date exists.
    for (int r = 0; r < 100000; ++r)
        liste.zeileHinzufuegen(QStringLiteral("DE 01 %1\tKuh <%2> & Co\t%3.%4.2009\t%5\t%6,5\t1.%7,50")
                                   .arg(100000000 + r)
                                   .arg(r)
                                   .arg(1 + r % 28, 2, 10, QLatin1Char('0'))
                                   .arg(1 + r % 12, 2, 10, QLatin1Char('0'))
                                   .arg(r % 9)
                                   .arg(r % 9000)
                                   .arg(r % 1000, 3, 10, QLatin1Char('0')));
    const QDir dir(ordner);
    QElapsedTimer t;
    const Listenkopf kopf{true, QStringLiteral("15.06.2009"), QStringLiteral("KERFA 8.0")};

    t.start();
    // Each t.restart() returns the time since the last start and starts again, so every printed
    // figure covers only the step just before it.
    ergebnislisteSpeichern(liste, ergebnisdateiPfad(ordner));
    std::printf("result list: save 100000 rows to gridli.txt: %lld ms\n", static_cast<long long>(t.restart()));
    const ErgebnislisteGeladen geladen = ergebnislisteLaden(ergebnisdateiPfad(ordner));
    std::printf("result list: load 100000 rows from gridli.txt: %lld ms (%d rows)\n",
                static_cast<long long>(t.restart()), geladen.liste.anzahlZeilen());
    // The sort works on a copy of the loaded list, so the text, HTML and .xlsx outputs below still
    // get liste in the order its rows were added; column 1 is Name.
    Ergebnisliste sortiert = geladen.liste;
    ergebnislisteSortieren(sortiert.zeilen(), 1, Text, false);
    std::printf("result list: sort 100000 rows by a text column: %lld ms\n", static_cast<long long>(t.restart()));
    listentextSchreiben(dir.filePath(QStringLiteral("LISTE.TXT")), listeAlsText(liste, kopf, QStringLiteral(" | ")));
    std::printf("result list: write 100000 rows to LISTE.TXT: %lld ms\n", static_cast<long long>(t.restart()));
    HtmlOptionen html;
    html.titel = htmlTitel(kopf);
    htmlSeitenSchreiben(liste, html, ordner);
    std::printf("result list: write 100000 rows as HTML pages: %lld ms\n", static_cast<long long>(t.restart()));
    excelDateiSchreiben(liste, kopf, dir.filePath(QStringLiteral("Excel-Auswertung.xlsx")));
    std::printf("result list: write 100000 rows as .xlsx: %lld ms\n", static_cast<long long>(t.restart()));
}
