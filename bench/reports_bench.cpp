// The per-animal reports on the synthetic herd, each timed from "&Listen" to the saved result
// file gridli.txt, with the peak resident memory of the run (the peak is reset before each run);
// "rows held" are the rows in memory, the others lie in the report's temporary file.
#include "reports/anzahlbuchungen.h"
#include "reports/bewegungsbericht.h"
#include "reports/gesundheitsbericht.h"
#include "reports/tierinformationsbericht.h"

#include "core/db/database.h"
#include "output/ergebnislistemodel.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

using namespace kerfa;
using namespace kerfa::reports;

// Resets the peak resident set size of the process to the current one (Linux "clear_refs").
void spitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// "VmHWM" (peak) or "VmRSS" (current) of /proc/self/status, in MB.
double speicherMb(const char *feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(int(qstrlen(feld)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

void lauf(const QString &name, const QString &ordner, const std::function<Berichtsausgang()> &bericht)
{
    spitzeZuruecksetzen();
    const double vorher = speicherMb("VmRSS:");
    QElapsedTimer t;
    t.start();
    const Berichtsausgang a = bericht();
    QString fehler;
    const bool gespeichert = ergebnisSpeichern(a, ordner, &fehler);
    const qint64 ms = t.elapsed();
    std::printf("report %s: %lld ms (%d rows, %s; peak RSS %.0f MB, before %.0f MB, rows held %.1f MB, rows in the "
                "temporary file %d)\n",
                qPrintable(name), static_cast<long long>(ms), a.tabelle.anzahlZeilen(),
                gespeichert ? "gridli.txt saved" : qPrintable(a.meldung.isEmpty() ? fehler : a.meldung.left(60)),
                speicherMb("VmHWM:"), vorher, double(a.tabelle.speicherbedarf()) / (1024.0 * 1024.0),
                a.tabelle.ausgelagerteZeilen());
    std::fflush(stdout);
}

// The result list window's grid on the saved gridli.txt: opening it and a sort by the first
// column (texts), with the peak resident memory from the opening on.
void ergebnislisteOeffnen(const QString &ordner)
{
    spitzeZuruecksetzen();
    const double vorher = speicherMb("VmRSS:");
    QElapsedTimer t;
    t.start();
    output::ErgebnislisteModel modell;
    const output::Ergebnisdatei::Geoeffnet g = modell.dateiOeffnen(output::ergebnisdateiPfad(ordner));
    const qint64 oeffnen = t.restart();
    modell.sort(0);
    const qint64 sortieren = t.elapsed();
    std::printf("result list window on it: open %lld ms, sort by column 1 %lld ms (%d rows%s; peak RSS %.0f MB, before %.0f MB)\n",
                static_cast<long long>(oeffnen), static_cast<long long>(sortieren), modell.rowCount(),
                g.gelesen ? "" : ", not read", speicherMb("VmHWM:"), vorher);
    std::fflush(stdout);
}

} // namespace

void benchTierinfoAbschnitte(db::Database &db, const QString &ordner)
{
    lauf(QStringLiteral("animal information, sections"), ordner, [&] {
        TierinfoOptionen o;   // whole herd in stock, every field
        o.tabellen.fill(true);
        return tierinformationsbericht(o, db);
    });
    ergebnislisteOeffnen(ordner);
}

void benchBerichte(db::Database &db, const QString &ordner)
{
    const auto tierinfo = [&](bool ereignis, bool tabellarisch) {
        TierinfoOptionen o;   // whole herd in stock, every field
        o.tabellen.fill(true);
        o.ereignisbericht = ereignis;
        o.tabellarisch = tabellarisch;
        if (tabellarisch)
            o.tabellen.fill(false);
        return tierinformationsbericht(o, db);
    };
    lauf(QStringLiteral("animal information, sections"), ordner, [&] { return tierinfo(false, false); });
    ergebnislisteOeffnen(ordner);
    lauf(QStringLiteral("animal information, event report"), ordner, [&] { return tierinfo(true, false); });
    lauf(QStringLiteral("animal information, tabular"), ordner, [&] { return tierinfo(false, true); });
    lauf(QStringLiteral("treatments, all"), ordner, [&] {
        GesundheitsOptionen o;
        o.sortierung = QStringLiteral("Lebensnr");
        return gesundheitsbericht(o, db);
    });
    for (int buchung : {int(Buchungswahl::Alle), int(Buchungswahl::Letzte)}) {
        for (int k = 0; k < 11; ++k) {
            lauf(QStringLiteral("event list %1, %2").arg(QString::fromUtf8(bewegungTabellen()[size_t(k)].beschriftung),
                                                         buchung == 0 ? QStringLiteral("all") : QStringLiteral("latest")),
                 ordner, [&] {
                     BewegungsOptionen o;
                     o.tabelle = k;
                     o.buchung = buchung;
                     o.leerzeile = true;
                     return bewegungsbericht(o, db);
                 });
        }
    }
    lauf(QStringLiteral("booking counts, all boxes"), ordner, [&] {
        AnzahlOptionen o;
        o.spalten.fill(true);
        return anzahlbuchungen(o, db);
    });
}
