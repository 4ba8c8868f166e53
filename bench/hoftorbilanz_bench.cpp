// The nutrient balance on a fiscal year of 20,000 bookings: a kind choice (list rebuild), both
// sorts and the three reports.
#include "bookkeeping/hoftorbilanzdateien.h"
#include "bookkeeping/hoftorbilanzlogik.h"
#include "core/appcontext.h"
#include "core/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

namespace {

// A year file of `anzahl` bookings of every kind in random order (fixed seed) with its count file.
void jahrFuellen(const QString &ordner, const QString &jahr, int anzahl)
{
    using namespace kerfa::bookkeeping;
    // The fixed seed makes every run write the same bookings, so timings compare across runs.
    QRandomGenerator zufall(4711);
    QByteArray inhalt;
    // Reserves the whole file up front, sized as anzahl times SatzLaenge, so the appends below
    // need not grow the buffer.
    inhalt.reserve(qsizetype(anzahl) * SatzLaenge);
    for (int n = 0; n < anzahl; ++n) {
        Hoftorbuchung b;
        // bounded(10) gives kinds 0 to 9, so kind 5, chosen later, holds about a tenth of the
        // random bookings.
        b.buchungsart = float(zufall.bounded(10));
        b.produkt = aufLaenge(QStringLiteral("Produkt %1").arg(zufall.bounded(40)), ProduktLaenge);
        // Days stop at 28 so every month gives a real date; years are 2003 or 2004, matching the
        // year file "2003-04" (e.g. "07.03.2004").
        b.datum = QStringLiteral("%1.%2.%3")
                      .arg(zufall.bounded(1, 29), 2, 10, QLatin1Char('0'))
                      .arg(zufall.bounded(1, 13), 2, 10, QLatin1Char('0'))
                      .arg(2003 + zufall.bounded(2));
        // Values run 0.0 to 99.9 in steps of 0.1; the ges fields below run 0.00 to 999.99.
        for (float &w : b.wert)
            w = float(zufall.bounded(1000)) / 10;
        for (float &g : b.ges)
            g = float(zufall.bounded(100000)) / 100;
        inhalt += satzKodieren(b);
    }
    // The .hof file holds the encoded records and the .ho1 file the count text for the same
    // anzahl.
    QFile f(QDir(ordner).filePath(jahr + QStringLiteral(".hof")));
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
    QFile z(QDir(ordner).filePath(jahr + QStringLiteral(".ho1")));
    if (z.open(QIODevice::WriteOnly))
        z.write(zaehlerText(anzahl));
}

} // namespace

void benchHoftorbilanz(const QString &ordner)
{
    using namespace kerfa;
    using namespace kerfa::bookkeeping;
    const QString hofOrdner = QDir(ordner).filePath(QStringLiteral("hoftor"));
    QDir().mkpath(hofOrdner);
    constexpr int buchungen = 20000;
    jahrFuellen(hofOrdner, QStringLiteral("2003-04"), buchungen);

    Settings settings;
    settings.setHoftorbilanzJahr(13);
    settings.setHoftorbilanzPosten(0);
    settings.setHoftorbilanzText(QStringLiteral("120"));
    AppContext ctx;
    // Programmpfad is the folder jahrFuellen wrote into, where the logic looks for the year file.
    ctx.Programmpfad = hofOrdner;
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    ctx.settings = &settings;
    HoftorbilanzLogik logik(ctx);

    // nsecsElapsed keeps sub-millisecond steps visible, printed with one decimal.
    auto zeit = [](const char *label, const std::function<QString()> &schritt) {
        QElapsedTimer t;
        t.start();
        const QString detail = schritt();
        std::printf("%s: %.1f ms (%s)\n", label, double(t.nsecsElapsed()) / 1e6, qPrintable(detail));
        std::fflush(stdout);
    };

    zeit("nutrient balance, opening on 20,000 bookings", [&] {
        // laden must come first: the kind choice, sorts and reports below all work on the bookings
        // it loaded.
        logik.laden();
        return QStringLiteral("%1 bookings, %2 lines of kind 0").arg(logik.buchungszahl()).arg(logik.zeilen().size());
    });
    zeit("nutrient balance, kind choice (list rebuild)", [&] {
        logik.artWaehlen(5);
        return QStringLiteral("%1 lines of kind 5").arg(logik.zeilen().size());
    });
    zeit("nutrient balance, Produkt-Sortieren", [&] {
        const Ergebnis e = logik.sortieren(1);
        return e.fehler ? e.meldung : QStringLiteral("%1 bookings").arg(logik.buchungszahl());
    });
    // The date sort runs last so the reports start from date order, as report 1's label says.
    zeit("nutrient balance, Datum-Sortieren", [&] {
        const Ergebnis e = logik.sortieren(0);
        return e.fehler ? e.meldung : QStringLiteral("%1 bookings").arg(logik.buchungszahl());
    });
    const char *namen[] = {"nutrient balance, report 0 overall balance",
                           "nutrient balance, report 1 by product (with its sort from date order)",
                           "nutrient balance, report 2 single bookings"};
    for (int index = 0; index < 3; ++index) {
        zeit(namen[index], [&] {
            const BerichtErgebnis e = logik.bericht(index);
            // An unwritten report prints its message followed by its error text instead of the
            // file size.
            if (!e.geschrieben)
                return e.meldung + e.fehler;
            return QStringLiteral("%1 bytes").arg(QFileInfo(e.listendatei).size());
        });
    }
}
