// Herd import: an ADIS file of 5,000 animals with 55,000 test days, 15,000 inseminations and
// 10,000 calvings, written by the ADIS export from a herd built for it, imported with the
// renumbering into an empty database, again into the herd that holds it, and once more with the
// German ear-tag conversion on; then an ADIS file of 5,000 animals from a UTF-8 writer that pads
// by bytes into an empty database; then a HIT herd list of 5,000 animals with 10,000 births into an
// empty database. Goal: each under 1 s.
#include "synthherd.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/schema.h"
#include "core/settings.h"
#include "hitadis/adisexport.h"
#include "hitadis/herdimport.h"
#include "register/zyklusdaten.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

constexpr int Tiere = 5000;
constexpr int Pruefungen = 55000;
constexpr int Besamungen = 15000;
constexpr int Kalbungen = 10000;

QString ohrmarke(int i)
{
    return QStringLiteral("27600") + QString::number(1000000000LL + i);
}

// A fresh database in the folder under this name.
std::unique_ptr<kerfa::db::Database> leereDatenbank(const QString &ordner, const QString &name)
{
    const QString pfad = QDir(ordner).filePath(name);
    QFile::remove(pfad);
    kerfa::datenbankanlegen(pfad);
    return kerfa::db::Database::open(pfad);
}

// An empty file as the program leaves it after its first start, with the start-up pass's
// bookkeeping: the file an import runs on.
std::unique_ptr<kerfa::db::Database> gestarteteDatenbank(const QString &ordner, const QString &name)
{
    auto db = leereDatenbank(ordner, name);
    kerfa::tierregister::zyklusdatenStartlauf(*db, kerfa::tierregister::Zyklusintervalle{}, QDate(2009, 6, 15));
    return db;
}

// The herd the file is exported from: every animal female and in stock, its events on
// distinct days.
QByteArray adisDateiBauen(const QString &ordner)
{
    using namespace kerfa;
    auto db = leereDatenbank(ordner, QStringLiteral("kerfa_herdimport_quelle.mdb"));
    bench::Random zufall(23);
    db::Transaction tx(*db);
    db::PreparedStatement tier(*db, QStringLiteral("INSERT INTO Tierdaten (Lebensnr, TierName, Geschlecht, Geburtsdatum, "
                                                   "Rasse, AnzLakt) VALUES (?, ?, 'W', ?, 'Fleckvieh 11', 0)"));
    for (int i = 0; i < Tiere; ++i)
        tier.exec({ohrmarke(i), QStringLiteral("KUH%1").arg(i), QDate(2000, 1, 1).addDays(zufall.below(1500))});
    db::PreparedStatement mlp(*db, QStringLiteral("INSERT INTO MLPDaten (Kennung, Datum, Menge, Fett, Eiweiss, Zellzahl, "
                                                  "Harnstoff, Melktage) VALUES (?, ?, ?, 4.12, 3.45, ?, 25, 30)"));
    for (int i = 0; i < Pruefungen; ++i)
        mlp.exec({i % Tiere + 1, QDate(2005, 1, 10).addDays(30 * (i / Tiere)), 15.0 + zufall.below(200) / 10.0,
                  zufall.below(9999)});
    db::PreparedStatement besamung(*db, QStringLiteral("INSERT INTO Besamung (Kennung, Datum, LNrBulle, NameBulle, BesamNr, "
                                                       "NK, Embryo) VALUES (?, ?, ?, ?, 1, 'K', 'N')"));
    for (int i = 0; i < Besamungen; ++i)
        besamung.exec({i % Tiere + 1, QDate(2005, 3, 1).addDays(40 * (i / Tiere)), ohrmarke(900000 + i % 50),
                       QStringLiteral("BULLE%1").arg(i % 50)});
    db::PreparedStatement kalbung(*db, QStringLiteral("INSERT INTO Geburtenzugang (Kennung, Datum, Laktation, Mehrling, "
                                                      "VerlaufHit) VALUES (?, ?, 1, 1, 0)"));
    for (int i = 0; i < Kalbungen; ++i)
        kalbung.exec({i % Tiere + 1, QDate(2006, 1, 1).addDays(400 * (i / Tiere))});
    tx.commit();
    const hitadis::AdisExportDaten daten =
        hitadis::adisExportErstellen(*db, QStringLiteral("276091234567"), QDate(1990, 1, 1), hitadis::AdisExportAuswahl{},
                                     QDate(2009, 6, 15));
    return daten.bytes;
}

struct Lauf
{
    kerfa::AppContext ctx;
    kerfa::Settings settings;
    kerfa::FixedClock clock{QDate(2009, 6, 15)};
    std::unique_ptr<kerfa::db::Database> db;

    explicit Lauf(std::unique_ptr<kerfa::db::Database> datenbank) : db(std::move(datenbank))
    {
        ctx.db = db.get();
        ctx.settings = &settings;
        ctx.clock = &clock;
        ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    }

    void importieren(const char *was, const QList<QByteArray> &dateien, const kerfa::hitadis::HerdimportOptionen &o,
                     const QByteArray *geburten = nullptr)
    {
        using namespace kerfa::hitadis;
        QElapsedTimer t;
        t.start();
        const HerdimportDaten daten = herdimportAusBytes(dateien, o, geburten);
        const HerdimportErgebnis e = herdimportSchreiben(ctx, daten, o, o.deFormat);
        std::printf("herd import, %s: %.1f ms (animals %d new, %d present; inseminations %d new, %d present; "
                    "calvings %d new, %d present; test days %d new, %d present)\n",
                    was, double(t.nsecsElapsed()) / 1e6, e.neueTiere, e.vorhandeneTiere, e.neueBesamungen,
                    e.vorhandeneBesamungen, e.neueKalbungen, e.vorhandeneKalbungen, e.neueMlp, e.vorhandeneMlp);
        std::fflush(stdout);
    }
};

} // namespace

void benchHerdimport(const QString &ordner)
{
    using namespace kerfa;
    using namespace kerfa::hitadis;
    const QByteArray adis = adisDateiBauen(ordner);
    std::printf("herd import: ADIS file of %lld bytes\n", static_cast<long long>(adis.size()));

    Lauf lauf(gestarteteDatenbank(ordner, QStringLiteral("kerfa_herdimport.mdb")));
    HerdimportOptionen o;
    lauf.importieren("ADIS into an empty database", {adis}, o);
    lauf.importieren("ADIS again, everything present", {adis}, o);
    o.deFormat = true;
    lauf.importieren("ADIS again with the DE conversion of stored and read ear tags", {adis}, o);

    // A UTF-8 writer that pads its fields by bytes: every line fits by bytes and is read field by
    // field; the names hold umlauts and letters code page 1252 lacks, a fifth of them decomposed.
    const char *namen[] = {"J\xC3\xB6\xC3\x9Fi", "Gr\xC3\xBC\xC3\x9F" "e", "\xC5\x81ucja", "Kv\xC4\x9Bta",
                           "Mu\xCC\x88ller"};
    QByteArray utf8 = "DH99000100900001200\r\nVH990001LKV MUSTERLAND      \r\n"
                      "DN8800010080000110000800004150\r\nVN8800014711      276091234567   \r\n"
                      "DN8800050090008015000800029200009000530800080011101000900070060\r\n";
    for (int i = 0; i < Tiere; ++i) {
        const QByteArray name = namen[i % 5];
        utf8 += "VN880005" + ohrmarke(i).toLatin1() + name + QByteArray(20 - name.size(), ' ') + "201701012Nord1 \r\n";
    }
    utf8 += "ZN\r\n";
    Lauf utf8Lauf(gestarteteDatenbank(ordner, QStringLiteral("kerfa_herdimport_utf8.mdb")));
    utf8Lauf.importieren("ADIS file of 5,000 animals from a UTF-8 writer padded by bytes into an empty database",
                         {utf8}, HerdimportOptionen{});

    QByteArray liste = "LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\r\n";
    QByteArray geburten = "LOMMUTT;DATUM;LOM;GESCHL;MEHRLING;RASSE\r\n";
    for (int i = 0; i < Tiere; ++i)
        liste += ohrmarke(i).toLatin1() + ";01.02.2003;1;2;;03.04.2003;\r\n";
    for (int i = 0; i < 2 * Tiere; ++i)
        geburten += ohrmarke(i % Tiere).toLatin1() + ";" + QDate(2005, 1, 1).addDays(400 * (i / Tiere)).toString(
                        QStringLiteral("dd.MM.yyyy")).toLatin1()
            + ";" + ohrmarke(100000 + i).toLatin1() + ";1;1;1\r\n";
    Lauf hit(gestarteteDatenbank(ordner, QStringLiteral("kerfa_herdimport_hit.mdb")));
    HerdimportOptionen h;
    h.format = Einleseformat::Hit;
    hit.importieren("HIT list of 5,000 animals with 10,000 births into an empty database", {liste}, h, &geburten);
}
