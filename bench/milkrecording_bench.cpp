// Milk-recording import of 55,000 test lines into a copy of the benchmark database, once with
// new tests and once more with everything present; then the performance grouping with five bands
// over all tests, with the write-back; the milk-recording report in every mode and the milk-quota
// estimate. Goal: each under 1 s.
#include "synthherd.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/herdgrid.h"
#include "support/scriptedui.h"
#include "core/settings.h"
#include "milkrecording/leistungsgruppierung.h"
#include "milkrecording/milchkontingent.h"
#include "milkrecording/mlpbericht.h"
#include "milkrecording/mlpimport.h"
#include "milkrecording/mlpindex.h"
#include "milkrecording/mlpindexgrafik.h"
#include "register/zyklusdaten.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

void benchMlpImport(kerfa::db::Database &herde, const QString &ordner)
{
    using namespace kerfa;
    namespace mr = kerfa::milkrecording;
    const QString kopie = QDir(ordner).filePath(QStringLiteral("kerfa_mlp.mdb"));
    QFile::remove(kopie);
    herde.exec(QStringLiteral("VACUUM INTO ?"), {kopie});
    auto db = db::Database::open(kopie);
    // As the program's session sets up each connection: the import sets the cycle-date
    // bookkeeping aside.
    tierregister::zyklusmarkenpauseAnmelden(*db);

    // The females, every third one with a German ear tag of ten digits, which the file gives in
    // the 15-digit form.
    struct Kuh
    {
        qint64 id;
        QString tag;
    };
    QVector<Kuh> kuehe;
    db->forEachRow(QStringLiteral("SELECT ID, Lebensnr FROM Tierdaten WHERE Geschlecht = 'W' ORDER BY ID"), {},
                   [&kuehe](const db::RowReader &r) { kuehe.append({r.integer(0), r.value(1).toString()}); });
    if (kuehe.isEmpty())
        return;
    {
        db::Transaction tx(*db);
        db::PreparedStatement lnr(*db, QStringLiteral("UPDATE Tierdaten SET Lebensnr = ? WHERE ID = ?"));
        for (int i = 0; i < kuehe.size(); i += 3) {
            const QString ziffern = kuehe[i].tag.right(10);
            kuehe[i].tag = QStringLiteral("DE %1 %2 %3").arg(ziffern.left(2), ziffern.mid(2, 3), ziffern.mid(5));
            lnr.exec({kuehe[i].tag, kuehe[i].id});
        }
        tx.commit();
    }

    constexpr int zeilen = 55000;
    QByteArray datei = "DN880006" "00900080150" "00900032080" "00800044031" "00900077032" "00800046032" "00800047032"
                       "00900047040" "00900026030\r\n";
    datei.reserve(zeilen * 64);
    bench::Random zufall(19);
    {
        db::Transaction tx(*db);
        db::PreparedStatement alt(*db, QStringLiteral("INSERT INTO MLPDaten (Datum, Menge, Melktage, Kennung) "
                                                      "VALUES (?, 20, 30, ?)"));
        for (int i = 0; i < zeilen; ++i) {
            const Kuh &k = kuehe[i % kuehe.size()];
            const QDate tag = QDate(2000, 1, 10).addDays(30 * (i / int(kuehe.size())));
            const bool deutsch = k.tag.size() == 15;
            const QString lnr = deutsch ? QStringLiteral("27600") + k.tag.mid(3).remove(QLatin1Char(' '))
                                        : k.tag.leftJustified(15).left(15);
            datei += "VN880006" + lnr.toLatin1() + tag.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                + QByteArray::number(100 + zufall.below(300)).rightJustified(3, ' ') + "412345480"
                + QByteArray::number(zufall.below(9999)).rightJustified(4, '0') + "250\r\n";
            // A quarter of the tests are stored already.
            if (i % 4 == 0) {
                alt.exec({tag, k.id});
            }
        }
        tx.commit();
    }
    const QString pfad = QDir(ordner).filePath(QStringLiteral("MLP.ADS"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(datei) != datei.size())
            return;
    }

    ScriptedUi ui;
    Settings settings;
    MemoryHerdGrid grid;
    AppContext ctx;
    ctx.Programmpfad = ordner;
    ctx.Datenbankpfad = kopie;
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    ctx.ui = &ui;
    ctx.settings = &settings;
    ctx.db = db.get();
    ctx.herdGrid = &grid;

    for (const char *lauf : {"new", "again"}) {
        QElapsedTimer t;
        t.start();
        const mr::MlpDatei gelesen = mr::mlpDateiLesen(pfad);
        const double lesen = ms(t);
        const mr::MlpImportErgebnis r = mr::mlpImportieren(ctx, gelesen, true);
        std::printf("Milk-recording import (%s), %d lines: %.1f ms (reading %.1f ms; %d added, %d present%s)\n", lauf,
                    int(gelesen.saetze.size()), ms(t), lesen, r.hinzugefuegt, r.vorhanden,
                    r.gespeichert ? "" : ", failed");
        std::fflush(stdout);
    }

    mr::Gruppierungsoptionen o;
    o.ersetzen = true;
    o.spalten.fill(true);
    o.gruppen = {{QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("10")},
                 {QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("20")},
                 {QStringLiteral("C"), QStringLiteral("20"), QStringLiteral("30")},
                 {QStringLiteral("D"), QStringLiteral("30"), QStringLiteral("40")},
                 {QStringLiteral("E"), QStringLiteral("40"), QStringLiteral("999")}};
    QElapsedTimer t;
    t.start();
    const mr::Gruppierungsergebnis e = mr::gruppieren(*db, o);
    const bool ok = mr::gruppenSpeichern(ctx, e);
    std::printf("Performance grouping, five bands, all tests, with write-back: %.1f ms (%d rows%s)\n", ms(t),
                e.liste.anzahlZeilen(), ok ? "" : ", not stored");
    std::fflush(stdout);

    // The milk-recording report over all females in stock, every mode, with the result file.
    for (int art = 0; art <= 7; ++art) {
        mr::MlpBerichtOptionen mo;
        mo.art = art;
        mo.kontier = {true, true, true, false};
        mo.einstellungen.arbeitsjahr = QDate::currentDate().year();
        QElapsedTimer tb;
        tb.start();
        const kerfa::reports::Berichtsausgang a = mr::mlpBericht(mo, *db);
        const bool gespeichert = a.istListe() && a.tabelle.speichern(kopie + QStringLiteral(".gridli.txt"));
        std::printf("Milk-recording report, mode %d, all females in stock, with gridli.txt: %.1f ms (%d rows%s)\n", art,
                    ms(tb), a.tabelle.anzahlZeilen(), gespeichert ? "" : ", not written");
        std::fflush(stdout);
    }
    // The milk-quota estimate over all females in stock from each one's newest five tests.
    {
        mr::KontingentOptionen ko;
        ko.basis = 1;
        ko.anzahl = QStringLiteral("5");
        ko.von = QStringLiteral("01.01.2003");
        ko.bis = QStringLiteral("31.12.2003");
        QElapsedTimer tk;
        tk.start();
        const kerfa::reports::Berichtsausgang a = mr::milchkontingent(ko, *db);
        const bool gespeichert = a.istListe() && a.tabelle.speichern(kopie + QStringLiteral(".gridli.txt"));
        std::printf("Milk-quota estimate, x = 5, all females in stock, with gridli.txt: %.1f ms (%d rows%s)\n", ms(tk),
                    a.tabelle.anzahlZeilen(), gespeichert ? "" : ", not written");
        std::fflush(stdout);
    }
    QFile::remove(kopie + QStringLiteral(".gridli.txt"));
    db.reset();
    QFile::remove(kopie);
}

// The herd index over the whole benchmark herd, built three times; then the judgement and
// marker places of the four graphs over its rows. Goal: the index under 1 s (aim 200 ms).
void benchMlpIndex(kerfa::db::Database &herde)
{
    namespace mr = kerfa::milkrecording;
    mr::MlpIndex index;
    for (int lauf = 1; lauf <= 3; ++lauf) {
        QElapsedTimer t;
        t.start();
        index = mr::mlpIndexBerechnen(herde, QDate(2009, 6, 15));
        std::printf("Herd index (run %d): %.1f ms (%d rows)\n", lauf, ms(t), index.liste.anzahlZeilen());
        std::fflush(stdout);
    }
    for (int g = 0; g < 4; ++g) {
        QElapsedTimer t;
        t.start();
        const mr::Grafikergebnis e = mr::grafikBerechnen(mr::Indexgrafik(g), index.liste.zeilen(), false);
        std::printf("Herd index graph %d, judgement and places: %.1f ms (%d markers)\n", g, ms(t), int(e.marker.size()));
        std::fflush(stdout);
    }
}
