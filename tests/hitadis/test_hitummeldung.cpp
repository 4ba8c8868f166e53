/*
 * Tests HitUmmeldungLogik, which moves an animal from one farm number to another. It appends an
 * arrival line for the new farm to zugang.in and a departure line for the old farm to abgang.in,
 * and it stores the new farm number and stall place in the animal's Tierdaten row. The fixture
 * Umgebung sets up a temporary notice folder Kerfa, the own farm number and one animal row, and
 * reads that row back with zeile(). The tests cover the success path, input checks that refuse
 * before anything is written, and notices the writer itself would refuse. They also cover a
 * departure or store that fails after an earlier step succeeded, where files and row must be left
 * as they were before. The last test covers the farm list and the choice of the old farm.
 */
#include "hitadis/hitummeldung.h"

#include "testcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one. Tests that must tell the two apart use QFile::exists instead.
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Umgebung
{
    test::TestContext t;
    qint64 id = 0;

    Umgebung()
    {
        // The notice folder is a subfolder that is created here, so notice files can be written
        // into it from the start.
        t.ctx.HitMeldeordner = QDir(t.dir.path()).filePath(QStringLiteral("Kerfa"));
        QDir(t.dir.path()).mkdir(QStringLiteral("Kerfa"));
        t.settings.setEigeneBetriebsnummer(QStringLiteral("276091234567"));
        // The animal starts at farm 276091234567 with stall place A1. Every refusal test expects
        // to find exactly this state unchanged.
        id = t.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 234 56789"},
                                                        {"TierName", "Berta"},
                                                        {"StallPlatz", "A1"},
                                                        {"Betriebsnummer", "276091234567"}});
        t.gemeldeteTabellen.clear();   // the animal above
    }

    // Builds the path of a notice file inside the notice folder.
    QString datei(const char *name) const { return QDir(t.ctx.HitMeldeordner).filePath(QLatin1String(name)); }

    // A move that passes every check: a valid date and two different 12-character farm numbers.
    // The apostrophe in the stall place must reach the row unchanged, as the first test checks.
    UmmeldungEingabe eingabe() const
    {
        UmmeldungEingabe e;
        e.tierId = id;
        e.lebensnr = QStringLiteral("DE 01 234 56789");
        e.alterBetrieb = QStringLiteral("276091234567");
        e.neuerBetrieb = QStringLiteral("276099876543");
        e.datum = QStringLiteral("15.06.2009");
        e.stallPlatz = QStringLiteral("B'7");
        return e;
    }

    // Reads the stored farm number and stall place of the fixture's animal by its ID.
    QPair<QString, QString> zeile()
    {
        const db::Recordset rs = t.db().query(QStringLiteral("SELECT Betriebsnummer, StallPlatz FROM Tierdaten WHERE ID = ?"),
                                              {id});
        return {rs.value(0).toString(), rs.value(1).toString()};
    }
};

} // namespace

TEST(HitUmmeldung, AMoveAppendsArrivalThenDepartureAndStoresTheRow)
{
    Umgebung u;
    HitUmmeldungLogik logik(u.t.ctx);
    const UmmeldungErgebnis r = logik.ummelden(u.eingabe());
    // The returned message is streamed out, so a failure shows why the move was refused.
    ASSERT_TRUE(r.ausgefuehrt) << r.meldung.toStdString();
    EXPECT_TRUE(r.befunde.isEmpty());
    // Each file is created with its own header. The arrival line carries the new farm, the
    // departure line the old farm, and both carry the same date.
    EXPECT_EQ(lies(u.datei("zugang.in")), QByteArray("LOM;BNR15;ZUGA_DAT\r\nDE 01 234 56789;276099876543;15.06.2009\r\n"));
    EXPECT_EQ(lies(u.datei("abgang.in")), QByteArray("LOM;BNR15;ABGA_DAT\r\nDE 01 234 56789;276091234567;15.06.2009\r\n"));
    EXPECT_EQ(u.zeile(), qMakePair(QStringLiteral("276099876543"), QStringLiteral("B'7")));
    // A successful store reports the Tierdaten table exactly once.
    EXPECT_EQ(u.t.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
    EXPECT_EQ(r.meldung, QStringLiteral("Die Ummeldung wurde (sofern Sie keine Fehlerhinweise erhalten haben) vorbereitet "
                                        "und wird nach dem Start des HIT-Programmes übertragen.\n\nDie neue Betriebsnummer "
                                        "und Stall-Platznummer wurde dem Tier zugeordnet."));
    // On success no dialog is shown; the text is returned in meldung instead.
    EXPECT_TRUE(u.t.ui.shown.isEmpty());

    // A second move appends to the existing files, without a second header; an empty stall
    // place empties the row's.
    UmmeldungEingabe zurueck = u.eingabe();
    // Swapping the two farm numbers sends the animal back to its first farm.
    std::swap(zurueck.alterBetrieb, zurueck.neuerBetrieb);
    zurueck.stallPlatz.clear();
    ASSERT_TRUE(logik.ummelden(zurueck).ausgefuehrt);
    EXPECT_EQ(lies(u.datei("zugang.in")), QByteArray("LOM;BNR15;ZUGA_DAT\r\nDE 01 234 56789;276099876543;15.06.2009\r\n"
                                                     "DE 01 234 56789;276091234567;15.06.2009\r\n"));
    // The cleared stall place is stored as an empty value rather than keeping B'7.
    EXPECT_EQ(u.zeile(), qMakePair(QStringLiteral("276091234567"), QString()));
}

TEST(HitUmmeldung, RefusalsOfTheChecksWriteNothing)
{
    struct Fall
    {
        QString datum, alt, neu;
        QStringList gruende;
    };
    const QString datum = QStringLiteral("...das Datum nicht korrekt ist.");
    const QString alt = QStringLiteral("...die Betriebsnummer alt nicht korrekt ist (12 Zeichen lang).");
    const QString neu = QStringLiteral("...die Betriebsnummer neu nicht korrekt ist (12 Zeichen lang).");
    const QString gleich = QStringLiteral("...die alte und neue Betriebsnummer nicht identisch sein dürfen.");
    const QString a = QStringLiteral("276091234567");
    const QString b = QStringLiteral("276099876543");
    // The cases are: an empty date, February 31, a new number one character too short and one too
    // long, an old number too short, the same number twice, a letter in the twelfth place, and all
    // three fields empty.
    const QVector<Fall> faelle = {
        {QString(), a, b, {datum}},
        {QStringLiteral("31.02.2009"), a, b, {datum}},
        {QStringLiteral("15.06.2009"), a, QStringLiteral("27609987654"), {neu}},
        {QStringLiteral("15.06.2009"), a, QStringLiteral("2760998765431"), {neu}},
        {QStringLiteral("15.06.2009"), QStringLiteral("27609123456"), b, {alt}},
        {QStringLiteral("15.06.2009"), a, a, {gleich}},
        {QStringLiteral("15.06.2009"), a, QStringLiteral("27609987654x"), {neu}},
        {QString(), QString(), QString(), {datum, alt, neu}},
    };
    for (const Fall &f : faelle) {
        // A fresh fixture per case keeps one case's files and row from affecting the next.
        Umgebung u;
        UmmeldungEingabe e = u.eingabe();
        e.datum = f.datum;
        e.alterBetrieb = f.alt;
        e.neuerBetrieb = f.neu;
        const UmmeldungErgebnis r = HitUmmeldungLogik(u.t.ctx).ummelden(e);
        EXPECT_FALSE(r.ausgefuehrt);
        // The reasons are compared as a list, so their order and count matter: date, then old,
        // then new. In the all-empty case the two numbers are equal, yet only the length reasons
        // appear and not the "identical" one.
        EXPECT_EQ(r.befunde.texts(), f.gruende);
        EXPECT_TRUE(r.meldung.startsWith(QStringLiteral("Die Ummeldung kann nicht ausgeführt werden, weil...\n\n")));
        EXPECT_FALSE(QFile::exists(u.datei("zugang.in")));
        EXPECT_FALSE(QFile::exists(u.datei("abgang.in")));
        // A refused move leaves the row and the table reports untouched.
        EXPECT_EQ(u.zeile(), qMakePair(a, QStringLiteral("A1")));
        EXPECT_TRUE(u.t.gemeldeteTabellen.isEmpty());
    }
}

TEST(HitUmmeldung, ANoticeTheWriterWouldRefuseWritesNeitherNotice)
{
    struct Fall
    {
        QString lebensnr;
        QString teil;
    };
    // Both inputs pass the move's own checks but would be refused by the notice writer. The
    // semicolon is the field separator in the notice lines.
    const QVector<Fall> faelle = {{QStringLiteral("DE 0123"), QStringLiteral("...die Lebensnummer DE 0123 zu kurz ist.")},
                                  {QStringLiteral("DE 01;234 56789"), QStringLiteral("ein Semikolon enthält")}};
    for (const Fall &f : faelle) {
        Umgebung u;
        UmmeldungEingabe e = u.eingabe();
        e.lebensnr = f.lebensnr;
        const UmmeldungErgebnis r = HitUmmeldungLogik(u.t.ctx).ummelden(e);
        EXPECT_FALSE(r.ausgefuehrt);
        // Both notices share the reason: it is given once, under a heading that names both.
        EXPECT_TRUE(r.meldung.startsWith(
            QStringLiteral("Die Zugangs- und die Abgangsmeldung konnten nicht für HIT übernommen werden, weil...\n\n")))
            << r.meldung.toStdString();
        // The reason appears once, even though both notices would be refused for it.
        EXPECT_EQ(r.meldung.count(f.teil), 1) << r.meldung.toStdString();
        EXPECT_TRUE(r.meldung.endsWith(QStringLiteral("\n\nDie Ummeldung wurde nicht ausgeführt.")));
        EXPECT_FALSE(QFile::exists(u.datei("zugang.in")));
        EXPECT_FALSE(QFile::exists(u.datei("abgang.in")));
        EXPECT_EQ(u.zeile().second, QStringLiteral("A1"));
    }

    // Without a notice folder the move is refused with a single not-found message, and the row
    // keeps A1.
    Umgebung ohneOrdner;
    ohneOrdner.t.ctx.HitMeldeordner.clear();
    const UmmeldungErgebnis r = HitUmmeldungLogik(ohneOrdner.t.ctx).ummelden(ohneOrdner.eingabe());
    EXPECT_FALSE(r.ausgefuehrt);
    EXPECT_EQ(r.meldung.count(QStringLiteral("HAI-TIER nicht gefunden")), 1);
    EXPECT_EQ(ohneOrdner.zeile().second, QStringLiteral("A1"));
}

TEST(HitUmmeldung, AFailedDepartureTakesTheArrivalBack)
{
    Umgebung u;
    // The arrival file already holds one earlier notice. It must come back byte for byte after the
    // arrival line is taken back.
    const QByteArray vorher("LOM;BNR15;ZUGA_DAT\r\nDE 01 999 99999;276091234567;01.06.2009\r\n");
    {
        QFile f(u.datei("zugang.in"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vorher);
    }
    // abgang.in can be read but not written, whatever the rights of the test: it stands for a
    // kernel file that refuses every write.
    const QString abgang = u.datei("abgang.in");
    // The link makes abgang.in readable but impossible to write, so only the departure step fails.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), abgang));
    const UmmeldungErgebnis r = HitUmmeldungLogik(u.t.ctx).ummelden(u.eingabe());
    EXPECT_FALSE(r.ausgefuehrt);
    // The arrival line appended for this move is gone again. The earlier notice remains, and the
    // row keeps its old values.
    EXPECT_EQ(lies(u.datei("zugang.in")), vorher);
    EXPECT_EQ(u.zeile(), qMakePair(QStringLiteral("276091234567"), QStringLiteral("A1")));
    EXPECT_TRUE(r.befunde.texts().join(QLatin1Char(' ')).contains(QStringLiteral("Abgangsmeldung")));
    // Taking back must leave the link in place, not replace it with a regular file.
    EXPECT_TRUE(QFileInfo(abgang).isSymLink());
    // The notice writer told the user why the departure failed.
    EXPECT_EQ(u.t.ui.shown.size(), 1);
    // No table is reported, because nothing was stored.
    EXPECT_TRUE(u.t.gemeldeteTabellen.isEmpty());
}

TEST(HitUmmeldung, ANoticeFileThatCannotBeReadIsNotTouched)
{
    Umgebung u;
    // A directory named zugang.in cannot be read as a notice file.
    ASSERT_TRUE(QDir(u.t.ctx.HitMeldeordner).mkdir(QStringLiteral("zugang.in")));
    const UmmeldungErgebnis r = HitUmmeldungLogik(u.t.ctx).ummelden(u.eingabe());
    EXPECT_FALSE(r.ausgefuehrt);
    EXPECT_TRUE(r.meldung.contains(QStringLiteral("zugang.in")));
    // The refusal comes before anything is written: abgang.in is never created, and no dialog is
    // shown.
    EXPECT_FALSE(QFile::exists(u.datei("abgang.in")));
    EXPECT_EQ(u.zeile().second, QStringLiteral("A1"));
    EXPECT_TRUE(u.t.ui.shown.isEmpty());
}

TEST(HitUmmeldung, AFailedStoreTakesBothNoticesBack)
{
    Umgebung u;
    UmmeldungEingabe e = u.eingabe();
    // No row has this ID, so storing fails. The folder started empty, so neither notice file may
    // be left behind.
    e.tierId = u.id + 100; // the animal was deleted meanwhile
    const UmmeldungErgebnis r = HitUmmeldungLogik(u.t.ctx).ummelden(e);
    EXPECT_FALSE(r.ausgefuehrt);
    EXPECT_FALSE(QFile::exists(u.datei("zugang.in")));
    EXPECT_FALSE(QFile::exists(u.datei("abgang.in")));
    EXPECT_TRUE(r.meldung.contains(QStringLiteral("nicht mehr in der Datenbank")));
}

TEST(HitUmmeldung, FarmListsAndTheOldFarm)
{
    Umgebung u;
    u.t.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 234 00001"}, {"Betriebsnummer", "276000000001"}});
    u.t.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 234 00002"}, {"Betriebsnummer", "276000000001"}});
    u.t.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 234 00003"}});
    HitUmmeldungLogik logik(u.t.ctx);
    // Two rows carry 276000000001, yet it appears once in the list. The row without a farm number
    // adds nothing, and 276091234567 appears twice.
    EXPECT_EQ(logik.betriebsliste(), (QStringList{QStringLiteral("276000000001"), QStringLiteral("276091234567"),
                                                  QStringLiteral("276091234567")}));
    EXPECT_EQ(logik.alterBetrieb(QStringLiteral("276000000001")), QStringLiteral("276091234567"));
    // The first argument has only 11 characters, so the second one is returned. With both
    // arguments empty the result is empty.
    EXPECT_EQ(HitUmmeldungLogik::alterBetrieb(QStringLiteral("27609123456"), QStringLiteral("276000000001")),
              QStringLiteral("276000000001"));
    EXPECT_EQ(HitUmmeldungLogik::alterBetrieb(QString(), QString()), QString());
}
