// The handheld import: which returned lines are booked and how the log shows them, the
// conversions and follow-up effects of the booking rules, and the refusals that keep every file.
#include "handheld/abschnitte.h"
#include "handheld/buchungsregeln.h"
#include "handheld/pocketimport.h"
#include "testtransfer.h"

#include "core/abbruchpunkt.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/hitmeldung.h"
#include "core/listfile.h"
#include "core/migration.h"
#include "core/settings.h"
#include "support/testcontext.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace kerfa;
using namespace kerfa::handheld;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

struct Importbasis
{
    kerfa::test::TestContext t;
    db::Database &db = t.db();

    Importbasis()
    {
        db.insert(s("Tierdaten"), {{s("ID"), 7}, {s("Lebensnr"), s("DE 0100007777")}});
        db.insert(s("Tierdaten"), {{s("ID"), 10}, {s("Lebensnr"), s("DE 0100001010")}});
    }
    void datei(const QString &name, const QByteArray &inhalt) { schreiben(t.ctx.path(name), inhalt); }
    int zeilen(const char *tabelle) const
    {
        return t.database->scalar(s("SELECT count(*) FROM %1").arg(QLatin1String(tabelle))).toInt();
    }
    QStringList datenzeilen(const Importergebnis &e) const { return e.protokoll.mid(7); }
};

// ---------------------------------------------------------------- the import table

struct Importfall
{
    const char *name;
    std::map<QString, QByteArray> dateien;
    bool einBuchungJeTag;
    QStringList log;                 // data lines of the log
    std::array<int, 6> anzahl;
    QStringList bleiben;             // files left in the folder afterwards
    QString vorhandenerRindernTag;   // "yyyy-MM-dd": a heat of animal 7 stored before
    QStringList anhang = {};         // the log's lines after the booked ones
};

class Importtabelle : public ::testing::TestWithParam<Importfall>
{
};

TEST_P(Importtabelle, BooksLogsAndCountsTheFlaggedLines)
{
    const Importfall &f = GetParam();
    Importbasis b;
    if (!f.vorhandenerRindernTag.isEmpty())
        b.db.insert(s("Rindern"), {{s("Kennung"), 7}, {s("Datum"), QDate::fromString(f.vorhandenerRindernTag, Qt::ISODate)}});
    for (const auto &[name, inhalt] : f.dateien)
        b.datei(name, inhalt);
    const int vorher = b.zeilen("Rindern");

    const Importergebnis e = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), f.einBuchungJeTag);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(b.datenzeilen(e), f.log + f.anhang);
    EXPECT_EQ(e.anzahl, f.anzahl);
    EXPECT_EQ(b.zeilen("Rindern") - vorher, f.anzahl[0]);
    EXPECT_EQ(b.zeilen("Gesundheitsdaten"), f.anzahl[5]);
    EXPECT_EQ(austauschdateien(b.t.ctx.Programmpfad), f.bleiben);

    // The log file holds the head lines and the data lines, CR LF, code page 1252.
    QStringList erwartet = protokollkopf() + f.log + f.anhang;
    EXPECT_EQ(lesen(b.t.ctx.path(s("LISTE.TXT"))), encodeCp1252(erwartet.join(s("\r\n")) + s("\r\n")));
}

QStringList gekuerztAnhang()
{
    return {QString(), s("[gekürzt]: Der Text war länger als sein Datenfeld und wurde gekürzt gespeichert.")};
}

std::array<int, 6> rindern(int n)
{
    return {n, 0, 0, 0, 0, 0};
}

INSTANTIATE_TEST_SUITE_P(
    Import, Importtabelle,
    ::testing::Values(
        Importfall{"eine_brunst", {{s("00_7.P90"), "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n"}}, true,
                   {s("7         RINDERN    03.05.2004;Brunst;0,00;N;;")}, rindern(1), {}, {}},
        Importfall{"nur_N_mit_flagge_an_ihrer_stelle",
                   {{s("00_7.P90"), "#RINDERN#\r\n01.05.2004\ta\t0\tn\r\n02.05.2004\tb\t0\t\r\n03.05.2004\tc\t0\r\n"
                                    "04.05.2004\tc\r\n05.05.2004\td\t0\tN \r\n06.05.2004\te\t0\tJ\r\n"
                                    "07.05.2004\tf\t0\tN\tweiter\r\n"}},
                   true, {s("7         RINDERN    07.05.2004;f;0;N;weiter;;")}, rindern(1), {}, {}},
        Importfall{"datum_gelesen_und_umgeschrieben",
                   {{s("00_7.P90"), "#RINDERN#\r\n31.02.2004\ta\t0\tN\r\n2004-05-03\tb\t1,5\tN\r\nkein\tc\t0\tN\r\n"
                                    "4.6.2004\td\t0\tN\r\n"}},
                   true,
                   {s("7         RINDERN    03.05.2004;b;1,5;N;;"), s("7         RINDERN    04.06.2004;d;0;N;;")},
                   rindern(2), {}, {}},
        Importfall{"doppelt_in_tabelle_und_lauf",
                   {{s("00_7.P90"), "#RINDERN#\r\n03.05.2004\ta\t0\tN\r\n04.05.2004\tb\t0\tN\r\n04.05.2004\tc\t0\tN\r\n"}},
                   true, {s("7         RINDERN    04.05.2004;b;0;N;;")}, rindern(1), {}, s("2004-05-03")},
        Importfall{"doppelt_erlaubt_ohne_test",
                   {{s("00_7.P90"), "#RINDERN#\r\n03.05.2004\ta\t0\tN\r\n03.05.2004\tb\t0\tN\r\n"}},
                   false,
                   {s("7         RINDERN    03.05.2004;a;0;N;;"), s("7         RINDERN    03.05.2004;b;0;N;;")},
                   rindern(2), {}, s("2004-05-03")},
        // "00_10.P90" comes before "00_7.P90" in text order; the second file's first line still
        // belongs to the first file's last section.
        Importfall{"abschnitt_geht_in_die_naechste_datei",
                   {{s("00_10.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n#BEHANDLUNG#\r\n"},
                    {s("00_7.P90"), "02.05.2004\tMittel\t2\tml\tJ\tDr. A\tB7\tDia\t1\t2\tBem\t5\tN\r\n"}},
                   true,
                   {s("10        RINDERN    01.05.2004;x;0;N;;"),
                    s("7         BEHANDLUNG 02.05.2004;Mittel;2;ml;J;Dr. A;B7;Dia;1;2;Bem;5;N;;")},
                   {1, 0, 0, 0, 0, 1}, {}, {}},
        // Rows are written table by table; the log still follows the files line by line.
        Importfall{"protokoll_in_dateifolge",
                   {{s("00_10.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n#BEHANDLUNG#\r\n"
                                     "02.05.2004\tMittel\t2\tml\tJ\tDr. A\tB7\tDia\t1\t2\tBem\t5\tN\r\n"},
                    {s("00_7.P90"), "#RINDERN#\r\n03.05.2004\ty\t0\tN\r\n"}},
                   true,
                   {s("10        RINDERN    01.05.2004;x;0;N;;"),
                    s("10        BEHANDLUNG 02.05.2004;Mittel;2;ml;J;Dr. A;B7;Dia;1;2;Bem;5;N;;"),
                    s("7         RINDERN    03.05.2004;y;0;N;;")},
                   {2, 0, 0, 0, 0, 1}, {}, {}},
        Importfall{"unbekannte_tiere_und_namen_bleiben",
                   {{s("00_99.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n"},
                    {s("00_x7.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n"},
                    {s("00_.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n"},
                    {s("00_99999999999.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n"},
                    {s("00_00000000000000000007.p90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n"},
                    {s("00__TIERE.p90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n"}},
                   true, {s("0000000000RINDERN    01.05.2004;x;0;N;;")},
                   rindern(1),
                   {s("00_.P90"), s("00_99.P90"), s("00_99999999999.P90"), s("00__TIERE.p90"), s("00_x7.P90")}, {}},
        Importfall{"andere_abschnitte_und_leere_dateien",
                   {{s("00_7.P90"), "vor dem ersten\tN\r\n#FOO#\r\n01.05.2004\tx\t0\tN\r\n#\r\n02.05.2004\tx\t0\tN\r\n"},
                    {s("00_10.P90"), ""}},
                   true, {}, rindern(0), {}, {}},
        Importfall{"ersetzte_felder_erscheinen_umgewandelt",
                   {{s("00_7.P90"), "#BESAMUNG#\r\n05.05.2004\t  DE 12345678901234567  \tMaximilian-Ochs\tKX\t2,7\tN"
                                    "\tlang\t1.234,5\tN\r\n"
                                    "#KALBUNG#\r\n06.05.2004\tW\tDE 0987654321098765\tKalb\tDE V\tVater\t3\tFleckvieh 11"
                                    "\t3 = tierärztliche Geburtshilfe\t\t1\t42,5\t300\tDia\tJa\tBem\t0\tN\r\n"}},
                   true,
                   // Every text as stored, a cut one marked; numbers as read.
                   {s("7         BESAMUNG   05.05.2004;DE 1234567890123[gekürzt];Maximilian[gekürzt];K[gekürzt];2,7;N;"
                      "lang;1.234,5;N;;"),
                    s("7         KALBUNG    06.05.2004;W;DE 0987654321098[gekürzt];Kalb;DE V;Vater;3;Fleckvieh 11;3;;1;"
                      "42,5;300;Dia;J[gekürzt];Bem;0;N;;")},
                   {0, 1, 0, 0, 1, 0}, {}, {}, gekuerztAnhang()},
        // The log shows what was stored: apostrophes as backticks, blanks trimmed, a text cut to
        // its 50 characters marked.
        Importfall{"texte_wie_gespeichert",
                   {{s("00_7.P90"), "#RINDERN#\r\n03.05.2004\t  O'Neil sagt 'ja'  \t0\tN\r\n"
                                    "04.05.2004\t" + QByteArray(50, 'x') + "\t0\tN\r\n"
                                    "05.05.2004\t" + QByteArray(50, 'y') + "'\t0\tN\r\n"}},
                   true,
                   {s("7         RINDERN    03.05.2004;O`Neil sagt `ja`;0;N;;"),
                    s("7         RINDERN    04.05.2004;") + QString(50, u'x') + s(";0;N;;"),
                    s("7         RINDERN    05.05.2004;") + QString(50, u'y') + s("[gekürzt];0;N;;")},
                   rindern(3), {}, {}, gekuerztAnhang()}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- stored values

// ---------------------------------------------------------------- reading alone

// The reading takes the herd and the files booked before as plain values: it needs no database
// and leaves the folder as it was.
TEST(Importlesen, ReadsTheFlaggedLinesOfKnownAnimalsWithoutADatabase)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QByteArray frueher = "#RINDERN#\r\n02.05.2004\tvorher\t0\tN\r\n";
    schreiben(ordner.filePath(s("00_10.P90")), frueher);
    schreiben(ordner.filePath(s("00_7.P90")),
              "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n04.05.2004\talt\t0\tJ\r\n"
              "#BESAMUNG#\r\n05.05.2004\tDE 1\tMax\tK\t2.6\tN\t\t0\tN\r\n");
    schreiben(ordner.filePath(s("00_99.P90")), "#RINDERN#\r\n06.05.2004\tfremd\t0\tN\r\n");
    const Pockettiere tiere{{7, s("DE 0100007777")}, {10, s("DE 0100001010")}};
    GebuchteDateien gebucht;
    const QString pruefsumme = QString::fromLatin1(QCryptographicHash::hash(frueher, QCryptographicHash::Sha256).toHex());
    gebucht.eintraege.insert(s("00_10.P90/") + pruefsumme, {41});
    gebucht.namen.insert(41, s("00_10.P90"));
    gebucht.namen.insert(42, s("00_3.P90")); // booked before, gone from the folder
    std::vector<std::pair<int, int>> schritte;

    const Pocketdaten d = pocketdateienLesen(ordner.path(), {s("00_10.P90"), s("00_7.P90"), s("00_99.P90")}, tiere,
                                             gebucht, s("\n"),
                                             [&schritte](int erledigt, int gesamt) { schritte.emplace_back(erledigt, gesamt); });

    ASSERT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
    ASSERT_EQ(d.dateien.size(), 2u) << "the file of an animal outside the herd is not read";
    EXPECT_EQ(d.dateien[0].name, s("00_10.P90"));
    EXPECT_TRUE(d.dateien[0].bereitsGebucht);
    EXPECT_EQ(d.dateien[0].eintraege, QList<qint64>{41});
    EXPECT_EQ(d.dateien[1].name, s("00_7.P90"));
    EXPECT_FALSE(d.dateien[1].bereitsGebucht);
    EXPECT_EQ(d.dateien[1].tierId, 7);
    EXPECT_EQ(d.dateien[1].lebensnr, s("DE 0100007777"));
    ASSERT_EQ(d.zeilen.size(), 2u) << "only the lines flagged N of the file not booked before";
    EXPECT_EQ(d.zeilen[0].datei, 1);
    EXPECT_EQ(d.zeilen[0].zeile, 2);
    EXPECT_EQ(d.zeilen[0].abschnitt, 0);
    EXPECT_EQ(d.zeilen[0].datum, QDate(2004, 5, 3));
    EXPECT_EQ(protokollzeile(s("7"), s("RINDERN"), d.zeilen[0].protokoll), s("7         RINDERN    03.05.2004;Brunst;0,00;N;;"));
    EXPECT_EQ(d.zeilen[1].abschnitt, 1);
    EXPECT_EQ(d.zeilen[1].zeile, 5);
    EXPECT_FALSE(d.zeilen[1].spalten.empty());
    EXPECT_EQ(d.erledigteEintraege, QList<qint64>{42});
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(lesen(ordner.filePath(s("00_10.P90"))), frueher);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{s("00_10.P90"), s("00_7.P90"), s("00_99.P90")}));

    // A number out of range: the German message, nothing to book.
    schreiben(ordner.filePath(s("00_7.P90")), "#BESAMUNG#\r\n05.05.2004\tDE 1\tMax\tK\t40000\t\t\t0\tN\r\n");
    const Pocketdaten abgelehnt = pocketdateienLesen(ordner.path(), {s("00_7.P90")}, tiere, {}, s("\n"));
    EXPECT_TRUE(abgelehnt.fehler.startsWith(s("In der Datei 00_7.P90, Zeile 2, steht im 5. Feld (BesamNr)")))
        << abgelehnt.fehler.toStdString();
}

TEST(Importwerte, TheRowsHoldTheConvertedValues)
{
    Importbasis b;
    const QByteArray bemerkung(60, 'b');
    b.datei(s("00_7.P90"), "#BESAMUNG#\r\n05.05.2004\tDE 1\tMax\tK\t2.6\tN\t" + bemerkung + "\t12abc\tN\r\n"
                           "#BEHANDLUNG#\r\n07.05.2004\tO'Mittel\t1.234,5\tml\tJ\tDr\tB\tD\t4\t\t\t7,5\tN\r\n"
                           "#KALBUNG#\r\n06.05.2004\tM\tDE K\tKalb\t\t\t3\tRasse\t\t9x\t\t\t\t\t\t\t\tN\r\n");
    const Importergebnis e = pocketImportieren(b.t.ctx, {s("00_7.P90")}, true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();

    auto rs = b.db.query(s("SELECT Datum, LNrBulle, NameBulle, NK, BesamNr, Embryo, Bemerkung, Kosten, Kennung FROM Besamung"));
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.value(0).toDate(), QDate(2004, 5, 5));
    EXPECT_EQ(rs.value(4).toInt(), 3) << "2.6 rounded";
    EXPECT_EQ(rs.value(6).toString(), QString(50, u'b'));
    EXPECT_DOUBLE_EQ(rs.value(7).toDouble(), 12.0);
    EXPECT_EQ(rs.value(8).toLongLong(), 7);

    rs = b.db.query(s("SELECT Medikament, Menge, Behandlungsort, WartezeitMilch, WartezeitFleisch, Kosten FROM Gesundheitsdaten"));
    rs.moveFirst();
    EXPECT_EQ(rs.value(0).toString(), s("O`Mittel"));
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 1234.5);
    EXPECT_EQ(rs.value(2).toString(), s(""));
    EXPECT_FALSE(rs.value(2).isNull());
    EXPECT_EQ(rs.value(3).toInt(), 4);
    EXPECT_EQ(rs.value(4).toInt(), 0);
    EXPECT_DOUBLE_EQ(rs.value(5).toDouble(), 7.5);

    rs = b.db.query(s("SELECT Geschlecht, LNrKalb, Laktation, VerlaufHit, VerbleibHit, Mehrling FROM Geburtenzugang"));
    rs.moveFirst();
    EXPECT_EQ(rs.value(0).toString(), s("M"));
    EXPECT_EQ(rs.value(2).toInt(), 3);
    EXPECT_EQ(rs.value(3).toInt(), 0) << "an empty course stores 0";
    EXPECT_EQ(rs.value(4).toInt(), 9);
    EXPECT_EQ(rs.value(5).toInt(), 0);
}

TEST(Importwerte, BytesTheCodePageLacksAreBookedWithoutAMessage)
{
    Importbasis b;
    b.datei(s("00_7.P90"), QByteArray("#RINDERN#\r\n03.05.2004\tBr\x81nst\x9D\t0\tN\r\n"));
    const Importergebnis e = pocketImportieren(b.t.ctx, {s("00_7.P90")}, true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl[0], 1);
    const QString bemerkung = b.db.scalar(s("SELECT Bemerkung FROM Rindern")).toString();
    EXPECT_EQ(bemerkung.size(), 7) << bemerkung.toStdString();
    EXPECT_TRUE(bemerkung.startsWith(s("Br")) && bemerkung.mid(3, 3) == s("nst")) << bemerkung.toStdString();
    EXPECT_TRUE(b.t.ui.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(b.t.ctx.path(s("00_7.P90"))));
}

TEST(Importwerte, WholeNumbersReadTheLeadingNumber)
{
    EXPECT_EQ(ganzzahlwert(s("12abc")), 12);
    EXPECT_EQ(ganzzahlwert(s("2.5.1")), 2.5);
    EXPECT_EQ(ganzzahlwert(s("3,7")), 3);
    EXPECT_EQ(ganzzahlwert(s("abc")), 0);
    EXPECT_EQ(ganzzahlwert(s(" -4 ")), -4);
    EXPECT_EQ(ganzzahlwert(s("")), 0);
    EXPECT_EQ(zahlfeld(s("1.234,5")), 1234.5);
    EXPECT_EQ(zahlfeld(s("1,5")), 1.5);
    EXPECT_EQ(textfeld(s(" O'Neil und mehr "), 6), s("O`Neil"));
}

// ---------------------------------------------------------------- follow-up effects

struct Folgefall
{
    const char *name;
    QByteArray zeile;           // section line and data line
    int kesselKorrigieren = 1;
    double erwarteteAnzahl = 5; // Kesseldaten.Anzahl of bull DE 5 / Max afterwards
    double erwarteterVorrat = 2;
    int erwarteteOhrmarken = 2;
    double anfangsAnzahl = 5;
};

class Folgeeffekte : public ::testing::TestWithParam<Folgefall>
{
};

TEST_P(Folgeeffekte, CorrectTheStocks)
{
    const Folgefall &f = GetParam();
    Importbasis b;
    b.t.settings.setKesselKorrigieren(f.kesselKorrigieren);
    b.db.insert(s("Kesseldaten"), {{s("Lebensnummer"), s("DE 5")}, {s("Name"), s("Max")}, {s("Anzahl"), f.anfangsAnzahl}});
    b.db.insert(s("Medizin"), {{s("Medikament"), s("Wehenmittel")}, {s("Vorrat"), 2}});
    b.db.insert(s("Lebensnummern"), {{s("Lebensnummer"), s("DE K1")}});
    b.db.insert(s("Lebensnummern"), {{s("Lebensnummer"), s("DE K1")}});
    b.datei(s("00_7.P90"), f.zeile);
    const Importergebnis e = pocketImportieren(b.t.ctx, {s("00_7.P90")}, true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(b.db.scalar(s("SELECT Anzahl FROM Kesseldaten")).toDouble(), f.erwarteteAnzahl);
    EXPECT_DOUBLE_EQ(b.db.scalar(s("SELECT Vorrat FROM Medizin")).toDouble(), f.erwarteterVorrat);
    EXPECT_EQ(b.zeilen("Lebensnummern"), f.erwarteteOhrmarken);
    EXPECT_TRUE(b.t.ui.shown.isEmpty()) << "the import warns of nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Import, Folgeeffekte,
    ::testing::Values(
        Folgefall{"kessel_5_wird_4", "#BESAMUNG#\r\n01.05.2004\tde 5\tMAX\tK\t1\t\t\t0\tN\r\n", 1, 4},
        Folgefall{"kessel_0_bleibt_0", "#BESAMUNG#\r\n01.05.2004\tDE 5\tMax\tK\t1\t\t\t0\tN\r\n", 1, 0, 2, 2, 0},
        Folgefall{"kessel_ohne_korrektur", "#BESAMUNG#\r\n01.05.2004\tDE 5\tMax\tK\t1\t\t\t0\tN\r\n", 0, 5},
        Folgefall{"kessel_leerer_bullenname", "#BESAMUNG#\r\n01.05.2004\tDE 5\t\tK\t1\t\t\t0\tN\r\n", 1, 5},
        Folgefall{"kessel_unbekannter_bulle", "#BESAMUNG#\r\n01.05.2004\tDE 6\tMax\tK\t1\t\t\t0\tN\r\n", 1, 5},
        Folgefall{"vorrat_2_minus_3_wird_0",
                  "#BEHANDLUNG#\r\n01.05.2004\twehenmittel\t3\tml\t\t\t\t\t\t\t\t\tN\r\n", 1, 5, 0},
        Folgefall{"vorrat_komma", "#BEHANDLUNG#\r\n01.05.2004\tWehenmittel\t1,5\tml\t\t\t\t\t\t\t\t\tN\r\n", 1, 5, 0.5},
        Folgefall{"vorrat_tausenderpunkt",
                  "#BEHANDLUNG#\r\n01.05.2004\tWehenmittel\t1.234,5\tml\t\t\t\t\t\t\t\t\tN\r\n", 1, 5, 0},
        Folgefall{"ohrmarke_einmal_entfernt",
                  "#KALBUNG#\r\n01.05.2004\tW\tde k1\t\t\t\t1\t\t\t\t\t\t\t\t\t\t\tN\r\n", 1, 5, 2, 1}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- birth notices

struct Meldefall
{
    const char *name;
    int modus;
    QString betriebsnummer;
    QString rasse;
    QString geschlecht;
    QString erwarteteZeile;       // the notice in geburt.in; empty: none written
    int hinweise = 0;             // "Wichtiger Hinweis" messages due
};

class Geburtsmeldung : public ::testing::TestWithParam<Meldefall>
{
};

TEST_P(Geburtsmeldung, IsWrittenAfterTheCommitAsTheModeSays)
{
    const Meldefall &f = GetParam();
    Importbasis b;
    QTemporaryDir hit;
    b.t.ctx.HitMeldeordner = hit.path();
    b.t.settings.setHitMeldemodus(f.modus);
    b.t.settings.setEigeneBetriebsnummer(f.betriebsnummer);
    b.datei(s("00_7.P90"), encodeCp1252(s("#KALBUNG#\r\n06.05.2004\t") + f.geschlecht
                                        + s("\tDE 0987654321\tKalb\t\t\t3\t") + f.rasse
                                        + s("\t3 = tierärztliche Geburtshilfe\t1\t\t\t\t\tJ\t\t\tN\r\n")));
    const Importergebnis e = pocketImportieren(b.t.ctx, {s("00_7.P90")}, true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl[4], 1) << "the calving is booked in every case";
    EXPECT_EQ(e.betriebsnummerHinweise, f.hinweise);
    const QByteArray datei = lesen(QDir(hit.path()).filePath(s("geburt.in")));
    if (f.erwarteteZeile.isEmpty()) {
        EXPECT_TRUE(datei.isEmpty()) << datei.toStdString();
    } else {
        EXPECT_TRUE(decodeCp1252(datei).split(s("\r\n")).contains(f.erwarteteZeile)) << datei.toStdString();
        EXPECT_EQ(b.t.settings.eigeneBetriebsnummer(), s("276091234567")) << "kept as digits only";
    }
    EXPECT_TRUE(e.meldebefunde.isEmpty()) << e.meldebefunde.message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Import, Geburtsmeldung,
    ::testing::Values(
        Meldefall{"modus_1_schreibt", 1, s("276091234567"), s("Fleckvieh 11"), s("W"),
                  s("DE 0987654321;276091234567;06.05.2004;11;2;DE 0100007777;3;1;1;"), 0},
        Meldefall{"modus_1_maennlich", 1, s("276091234567"), s("Fleckvieh 11"), s("M"),
                  s("DE 0987654321;276091234567;06.05.2004;11;1;DE 0100007777;3;1;1;"), 0},
        Meldefall{"kleines_m_gibt_2", 1, s("276091234567"), s("Fleckvieh 11"), s("m"),
                  s("DE 0987654321;276091234567;06.05.2004;11;2;DE 0100007777;3;1;1;"), 0},
        Meldefall{"rasse_ohne_zahl_keine_meldung", 1, s("276091234567"), s("Fleckvieh"), s("W"), {}, 0},
        Meldefall{"modus_0_keine_meldung", 0, s("276091234567"), s("Fleckvieh 11"), s("W"), {}, 0},
        Meldefall{"modus_2_keine_meldung", 2, s("276091234567"), s("Fleckvieh 11"), s("W"), {}, 0},
        // The notice carries the 12 digits, not the blanks typed into the setting.
        Meldefall{"betriebsnummer_mit_leerzeichen", 1, s(" 27 609 123 4567 "), s("Fleckvieh 11"), s("W"),
                  s("DE 0987654321;276091234567;06.05.2004;11;2;DE 0100007777;3;1;1;"), 0},
        Meldefall{"betriebsnummer_zu_kurz_hinweis", 1, s("12345"), s("Fleckvieh 11"), s("W"), {}, 1},
        Meldefall{"betriebsnummer_zu_kurz_modus_0", 0, s("12345"), s("Fleckvieh 11"), s("W"), {}, 1},
        Meldefall{"betriebsnummer_zu_kurz_modus_2", 2, s("12345"), s("Fleckvieh 11"), s("W"), {}, 0}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- refusals that keep every file

TEST(Importfehler, AFailingWriteBooksNothingAndKeepsEveryFile)
{
    Importbasis b;
    b.db.insert(s("Medizin"), {{s("Medikament"), s("Wehenmittel")}, {s("Vorrat"), 10}});
    b.db.insert(s("Lebensnummern"), {{s("Lebensnummer"), s("DE K1")}});
    b.db.execScript(s("CREATE TRIGGER kaputt BEFORE INSERT ON Trockenstellung BEGIN "
                      "SELECT RAISE(ABORT, 'Platte voll'); END;"));
    const QByteArray a = "#BEHANDLUNG#\r\n01.05.2004\tWehenmittel\t3\tml\t\t\t\t\t\t\t\t\tN\r\n"
                         "#KALBUNG#\r\n02.05.2004\tW\tDE K1\t\t\t\t1\t\t\t\t\t\t\t\t\t\t\tN\r\n";
    const QByteArray c = "#TROCKEN#\r\n03.05.2004\t\t\t0\tN\r\n";
    b.datei(s("00_10.P90"), a);
    b.datei(s("00_7.P90"), c);
    schreiben(b.t.ctx.path(s("LISTE.TXT")), "alte Liste");

    const Importergebnis e = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), true);
    EXPECT_EQ(e.ausgang, Importergebnis::Ausgang::Fehlgeschlagen);
    EXPECT_TRUE(e.fehler.contains(s("alle Dateien bleiben erhalten"))) << e.fehler.toStdString();
    EXPECT_EQ(b.zeilen("Gesundheitsdaten"), 0);
    EXPECT_EQ(b.zeilen("Geburtenzugang"), 0);
    EXPECT_EQ(b.zeilen("Lebensnummern"), 1);
    EXPECT_DOUBLE_EQ(b.db.scalar(s("SELECT Vorrat FROM Medizin")).toDouble(), 10);
    EXPECT_EQ(lesen(b.t.ctx.path(s("00_10.P90"))), a);
    EXPECT_EQ(lesen(b.t.ctx.path(s("00_7.P90"))), c);
    EXPECT_EQ(lesen(b.t.ctx.path(s("LISTE.TXT"))), QByteArray("alte Liste"));
}

namespace {

// A clock that fails with an error the program does not expect; the import reads it inside its
// transaction, after the bookings, for the date of the files it marks as read.
class WerfendeUhr : public Clock
{
public:
    QDateTime now() const override { throw std::runtime_error("x"); }
};

} // namespace

// An exception that is not a database error: its own text goes to the log, the user reads the one
// sentence for an unexpected error, and nothing is booked.
TEST(Importfehler, AnUnexpectedErrorShowsTheFixedSentenceAndNotItsText)
{
    Importbasis b;
    WerfendeUhr uhr;
    b.t.ctx.clock = &uhr;
    const QByteArray c = "#TROCKEN#\r\n03.05.2004\t\t\t0\tN\r\n";
    b.datei(s("00_7.P90"), c);
    const Importergebnis e = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), true);
    EXPECT_EQ(e.ausgang, Importergebnis::Ausgang::Fehlgeschlagen);
    EXPECT_EQ(e.fehler, s("Der Import konnte nicht gespeichert werden:\nEin unerwarteter Fehler ist aufgetreten.\n\n"
                          "Es wurde nichts gebucht; alle Dateien bleiben erhalten."));
    EXPECT_FALSE(e.fehler.contains(u'x')) << e.fehler.toStdString();
    EXPECT_EQ(b.zeilen("Trockenstellung"), 0);
    EXPECT_EQ(b.zeilen("Pocketimportdateien"), 0);
    EXPECT_EQ(lesen(b.t.ctx.path(s("00_7.P90"))), c);
}

TEST(Importfehler, AWholeNumberOutOfRangeStopsBeforeAnythingIsBooked)
{
    Importbasis b;
    b.datei(s("00_10.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n");
    b.datei(s("00_7.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n#BESAMUNG#\r\n05.05.2004\tDE 1\tMax\tK\t40000\t\t\t0\tN\r\n");
    const Importergebnis e = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), true);
    EXPECT_EQ(e.ausgang, Importergebnis::Ausgang::Abgelehnt);
    EXPECT_EQ(e.fehler, s("In der Datei 00_7.P90, Zeile 4, steht im 5. Feld (BesamNr) die Zahl \"40000\", die dieses "
                          "Feld nicht aufnehmen kann (erlaubt sind -32768 bis 32767).\n\nEs wurde nichts importiert; "
                          "alle Dateien bleiben erhalten."));
    EXPECT_EQ(b.zeilen("Rindern"), 0);
    EXPECT_EQ(importdateienlisten(b.t.ctx.Programmpfad), (QStringList{s("00_10.P90"), s("00_7.P90")}));
}

TEST(Importfehler, AnUnreadableFileStopsBeforeAnythingIsBooked)
{
    Importbasis b;
    b.datei(s("00_10.P90"), "#RINDERN#\r\n01.05.2004\tx\t0\tN\r\n");
    // A folder of the file's name cannot be read as a file, whoever runs the test.
    ASSERT_TRUE(QDir(b.t.ctx.Programmpfad).mkdir(s("00_7.P90")));
    const Importergebnis e = pocketImportieren(b.t.ctx, {s("00_10.P90"), s("00_7.P90")}, true);
    EXPECT_EQ(e.ausgang, Importergebnis::Ausgang::Abgelehnt);
    EXPECT_TRUE(e.fehler.startsWith(s("Die Datei "))) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains(s("00_7.P90"))) << e.fehler.toStdString();
    EXPECT_EQ(b.zeilen("Rindern"), 0);
    EXPECT_TRUE(QFileInfo::exists(b.t.ctx.path(s("00_10.P90"))));
}

// ---------------------------------------------------------------- a crash after the commit

// Runs the action in a child process that ends at the named point, as a kill or a power cut
// would end the program there. Returns the child's exit status (-1 when it did not exit).
int imKindBisZumAbbruch(const char *punkt, const std::function<void()> &aktion)
{
    const pid_t kind = ::fork();
    if (kind < 0)
        return -1;
    if (kind == 0) {
        ::setenv("KERFA_ABBRUCHPUNKT", punkt, 1);
        aktion();
        ::_exit(0); // the point was not reached
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Absturz : ::testing::Test
{
    Importbasis b;
    QTemporaryDir hit;
    const QStringList dateien{s("00_10.P90"), s("00_7.P90")};
    const QString meldung = s("DE 0987654321;276091234567;06.05.2004;11;2;DE 0100007777;3;1;0;");

    void SetUp() override
    {
        b.t.ctx.HitMeldeordner = hit.path();
        b.t.settings.setHitMeldemodus(1);
        b.t.settings.setEigeneBetriebsnummer(s("276091234567"));
        b.datei(s("00_10.P90"), "#RINDERN#\r\n01.05.2004\tBrunst\t0\tN\r\n");
        b.datei(s("00_7.P90"), "#RINDERN#\r\n02.05.2004\tBrunst\t0\tN\r\n#KALBUNG#\r\n06.05.2004\tW\tDE 0987654321"
                               "\tKalb\t\t\t3\tFleckvieh 11\t3\t1\t\t\t\t\t\t\t\tN\r\n");
    }
    QString geburtIn() const { return QDir(hit.path()).filePath(s("geburt.in")); }
    // The notice lines of geburt.in, without its header.
    QStringList meldezeilen() const
    {
        QStringList z = decodeCp1252(lesen(geburtIn())).split(s("\r\n"), Qt::SkipEmptyParts);
        if (!z.isEmpty())
            z.removeFirst();
        return z;
    }
    int zeilenIn(const char *tabelle) const { return b.zeilen(tabelle); }
};

TEST_F(Absturz, NachDemCommitBuchtDerNaechsteImportNichtsZweimal)
{
    const int status = imKindBisZumAbbruch("pocketimport-nach-commit", [this] {
        pocketImportieren(b.t.ctx, dateien, false);
    });
    ASSERT_EQ(status, AbbruchpunktStatus);
    // The bookings are stored with the files read and the notice due; nothing after the commit ran.
    EXPECT_EQ(zeilenIn("Rindern"), 2);
    EXPECT_EQ(zeilenIn("Geburtenzugang"), 1);
    EXPECT_EQ(zeilenIn("Pocketimportdateien"), 2);
    EXPECT_EQ(zeilenIn("Offenemeldungen"), 1);
    EXPECT_EQ(importdateienlisten(b.t.ctx.Programmpfad), dateien);
    EXPECT_FALSE(QFileInfo::exists(geburtIn()));

    // The next import, with the duplicate test off: the files are known, deleted and named; the
    // notice is written once.
    const Importergebnis e = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), false);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl, (std::array<int, 6>{}));
    EXPECT_EQ(zeilenIn("Rindern"), 2);
    EXPECT_EQ(zeilenIn("Geburtenzugang"), 1);
    EXPECT_EQ(e.bereitsGebucht, dateien);
    EXPECT_TRUE(e.gelesen.isEmpty());
    EXPECT_TRUE(importdateienlisten(b.t.ctx.Programmpfad).isEmpty());
    EXPECT_EQ(meldezeilen(), QStringList{meldung});
    EXPECT_TRUE(e.meldebefunde.isEmpty()) << e.meldebefunde.message().toStdString();
    EXPECT_EQ(zeilenIn("Pocketimportdateien"), 0);
    EXPECT_EQ(zeilenIn("Offenemeldungen"), 0);
    EXPECT_EQ(bereitsGebuchtText(e, s("\n")),
              s("2 Dateien waren schon bei einem früheren Import gebucht worden, der danach unterbrochen wurde:\n"
                "00_10.P90\n00_7.P90\n\nSie wurden jetzt gelöscht und nicht noch einmal gebucht."));
    const QString log = decodeCp1252(lesen(b.t.ctx.path(s("LISTE.TXT"))));
    EXPECT_TRUE(log.contains(s("nicht noch einmal gebucht:\r\n  00_10.P90\r\n  00_7.P90\r\n"))) << log.toStdString();

    // A new file of the same name from the handheld is booked as any other.
    b.datei(s("00_7.P90"), "#RINDERN#\r\n09.05.2004\tBrunst\t0\tN\r\n");
    const Importergebnis neu = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), false);
    EXPECT_EQ(neu.anzahl[0], 1);
    EXPECT_TRUE(neu.bereitsGebucht.isEmpty());
    EXPECT_EQ(zeilenIn("Rindern"), 3);
    EXPECT_EQ(meldezeilen(), QStringList{meldung});
}

TEST_F(Absturz, ZwischenAnhaengenUndAbhakenWirdDieMeldungNichtZweimalGeschrieben)
{
    const int status = imKindBisZumAbbruch("hitmeldung-nach-anhaengen", [this] {
        pocketImportieren(b.t.ctx, dateien, true);
    });
    ASSERT_EQ(status, AbbruchpunktStatus);
    EXPECT_EQ(meldezeilen(), QStringList{meldung});
    EXPECT_EQ(zeilenIn("Offenemeldungen"), 1);
    EXPECT_TRUE(importdateienlisten(b.t.ctx.Programmpfad).isEmpty()) << "the files were deleted before";

    // The start of the program finds the notice in its place and only ticks it off.
    Findings befunde;
    EXPECT_EQ(offeneHitmeldungenSchreiben(b.t.ctx, befunde), 1);
    EXPECT_TRUE(befunde.isEmpty());
    EXPECT_EQ(meldezeilen(), QStringList{meldung});
    EXPECT_EQ(zeilenIn("Offenemeldungen"), 0);
    EXPECT_EQ(zeilenIn("Rindern"), 2);
}

TEST_F(Absturz, OhneAbbruchLaeuftAllesInEinemImport)
{
    const Importergebnis e = pocketImportieren(b.t.ctx, dateien, true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(e.gelesen, dateien);
    EXPECT_TRUE(e.bereitsGebucht.isEmpty());
    EXPECT_EQ(meldezeilen(), QStringList{meldung});
    EXPECT_EQ(zeilenIn("Pocketimportdateien"), 0);
    EXPECT_EQ(zeilenIn("Offenemeldungen"), 0);
}

// A file of version 2 without the bookkeeping tables gets them from the migration chain when it
// is opened; the import relies on them.
TEST_F(Absturz, EineDateiVonFrueherBekommtDieVerwaltungstabellenDurchDieMigration)
{
    b.db.execScript(s("DROP TABLE Offenemeldungen; DROP TABLE Pocketimportdateien; PRAGMA user_version = 2;"));
    ASSERT_EQ(datenbankMigrieren(b.db), 2);
    const Importergebnis e = pocketImportieren(b.t.ctx, dateien, true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl[0], 2);
    EXPECT_EQ(meldezeilen(), QStringList{meldung});
    EXPECT_TRUE(b.db.tableExists(s("Pocketimportdateien")));
    EXPECT_TRUE(b.db.tableExists(s("Offenemeldungen")));
}

// ---------------------------------------------------------------- files that cannot be deleted

TEST(NichtGeloescht, CountFirstNamesAndTheAdviceOnceEveryFileInTheLog)
{
    Importergebnis e;
    for (int i = 1; i <= 600; ++i)
        e.nichtGeloescht.append({s("/daten/00_%1.P90").arg(i), s("keine Berechtigung, im Ordner zu löschen")});
    const QString text = nichtGeloeschtText(e, s("/daten"), s("\n"));
    EXPECT_EQ(text,
              s("600 Dateien konnten nach dem Import nicht gelöscht werden:\n"
                "00_1.P90 (keine Berechtigung, im Ordner zu löschen)\n"
                "00_2.P90 (keine Berechtigung, im Ordner zu löschen)\n"
                "00_3.P90 (keine Berechtigung, im Ordner zu löschen)\n"
                "00_4.P90 (keine Berechtigung, im Ordner zu löschen)\n"
                "00_5.P90 (keine Berechtigung, im Ordner zu löschen)\n"
                "und 595 weitere\n\n"
                "Alle Dateien stehen mit ihrem Grund in der Informationsdatei zum Import.\n\n"
                "Ihre Buchungen sind gespeichert. Bitte löschen Sie die Dateien aus dem Ordner /daten. Solange sie "
                "unverändert sind, erkennt der nächste Import sie als gebucht und bucht sie nicht noch einmal."));
    EXPECT_LT(text.count(u'\n'), 20) << "a box that fits the screen";

    const QStringList anhang = protokollanhang(e);
    ASSERT_EQ(anhang.size(), 602);
    EXPECT_EQ(anhang.at(1), s("Folgende Dateien konnten nicht gelöscht werden (ihre Buchungen sind gespeichert):"));
    EXPECT_EQ(anhang.at(2), s("  /daten/00_1.P90 (keine Berechtigung, im Ordner zu löschen)"));
    EXPECT_EQ(anhang.last(), s("  /daten/00_600.P90 (keine Berechtigung, im Ordner zu löschen)"));

    Importergebnis eine;
    eine.nichtGeloescht.append({s("/daten/00_7.P90"), s("die Datei ist in Benutzung")});
    eine.protokollFehler = s("Datenträger voll");
    EXPECT_EQ(nichtGeloeschtText(eine, s("/daten"), s("\n")),
              s("Eine Datei konnte nach dem Import nicht gelöscht werden:\n00_7.P90 (die Datei ist in Benutzung)\n\n"
                "Ihre Buchungen sind gespeichert. Bitte löschen Sie die Dateien aus dem Ordner /daten. Solange sie "
                "unverändert sind, erkennt der nächste Import sie als gebucht und bucht sie nicht noch einmal."));
    EXPECT_TRUE(nichtGeloeschtText(Importergebnis{}, s("/daten"), s("\n")).isEmpty());
}

// The whole way through a folder whose files cannot be deleted; root deletes them all the same.
TEST(NichtGeloescht, EinOrdnerOhneSchreibrechtBehaeltDieDateienUndDerNaechsteImportErkenntSie)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may delete in a folder without write permission";
    Importbasis b;
    // The returned files in a folder of their own, so that the database beside stays writable.
    const QString ordner = b.t.ctx.path(s("hand"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    b.t.ctx.Programmpfad = ordner;
    b.datei(s("00_7.P90"), "#RINDERN#\r\n03.05.2004\tBrunst\t0\tN\r\n");
    const QFile::Permissions rechte = QFile::permissions(ordner);
    ASSERT_TRUE(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner));
    const Importergebnis e = pocketImportieren(b.t.ctx, {s("00_7.P90")}, false);
    const Importergebnis zweiter = pocketImportieren(b.t.ctx, {s("00_7.P90")}, false);
    QFile::setPermissions(ordner, rechte);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    ASSERT_EQ(e.nichtGeloescht.size(), 1);
    EXPECT_EQ(e.nichtGeloescht.at(0).grund, s("keine Berechtigung, im Ordner zu löschen"));
    EXPECT_EQ(zweiter.anzahl[0], 0) << "the file kept is known as booked";
    EXPECT_EQ(zweiter.nichtGeloescht.size(), 1);
    EXPECT_EQ(b.zeilen("Rindern"), 1);
}

// ---------------------------------------------------------------- the window's steps

struct Schritte : ::testing::Test
{
    Schritte() { b.t.gemeldeteTabellen.clear(); }   // what the fixture wrote
    Importbasis b;
    QTemporaryDir geraet;
    handheld::testhilfe::TestTransfer transfer{geraet.path()};
    PocketimportLogik logik{b.t.ctx, transfer};
};

TEST_F(Schritte, Step2WithoutFilesSaysSoAndWritesNoLog)
{
    b.datei(s("00__Tiere.P90"), "#TIERE#\r\n");
    EXPECT_EQ(logik.schritt2(true), PocketimportLogik::Schritt2::Nichts);
    EXPECT_EQ(b.t.ui.texts(), QStringList{s("Es sind noch keine zu importierende Dateien vorhanden. Bitte kopieren Sie "
                                            "zuerst die Daten vom Pocket-PC auf den Home-PC.")});
    EXPECT_FALSE(QFileInfo::exists(b.t.ctx.path(s("LISTE.TXT"))));
    EXPECT_TRUE(b.t.gemeldeteTabellen.isEmpty());
}

TEST_F(Schritte, Step2WithoutDuplicateTestAsksFirst)
{
    b.datei(s("00_7.P90"), "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n");
    b.t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(logik.schritt2(false), PocketimportLogik::Schritt2::Nichts);
    EXPECT_EQ(b.zeilen("Rindern"), 0);
    EXPECT_TRUE(QFileInfo::exists(b.t.ctx.path(s("00_7.P90"))));

    b.t.ui.clear();
    b.t.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_EQ(logik.schritt2(false), PocketimportLogik::Schritt2::Gebucht);
    EXPECT_EQ(b.zeilen("Rindern"), 1);
    ASSERT_EQ(b.t.gemeldeteTabellen.size(), 1);
    EXPECT_TRUE(b.t.gemeldeteTabellen[0].contains(s("Rindern")));
    EXPECT_EQ(b.t.ctx.Listendatei, b.t.ctx.path(s("LISTE.TXT")));
    EXPECT_TRUE(logik.protokollBereit());
    ASSERT_EQ(b.t.ui.texts().size(), 2);
    EXPECT_EQ(b.t.ui.lastText(),
              s("Der Import wurde abgeschlossen. Insgesamt wurden folgende Buchungen eingelesen:\nRindern: 1\nBesamung: 0\n"
                "Trächtigkeit: 0\nTrockenstellung: 0\nKalbung: 0\nBehandlung: 0\n\nBevor die Daten in das Hauptmodul "
                "übernommen werden, ist es ggf. erforderlich, Kerfa nochmals zu beenden und neu zu starten.\n\nEs wird "
                "jetzt eine Datei geöffnet mit Informationen zum Datenimport."));
    EXPECT_EQ(b.t.ui.busyDepth, 0);
}

TEST_F(Schritte, Step2KeepsTheBookingsAndSaysSoWhenTheLogCannotBeWritten)
{
    // A folder in the log's place: the log cannot be written, whatever the rights of the user.
    ASSERT_TRUE(QDir().mkpath(b.t.ctx.path(s("LISTE.TXT"))));
    b.datei(s("00_7.P90"), "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n");
    EXPECT_EQ(logik.schritt2(true), PocketimportLogik::Schritt2::Gebucht);
    EXPECT_EQ(b.zeilen("Rindern"), 1);
    EXPECT_FALSE(QFileInfo::exists(b.t.ctx.path(s("00_7.P90"))));
    EXPECT_FALSE(logik.protokollBereit());
    const QStringList texte = b.t.ui.texts();
    ASSERT_EQ(texte.size(), 2) << texte.join(s("\n---\n")).toStdString();
    EXPECT_TRUE(texte.at(0).startsWith(s("Die Buchungen sind gespeichert, aber die Informationsdatei zum Import "
                                         "konnte nicht geschrieben werden:\n")))
        << texte.at(0).toStdString();
    EXPECT_TRUE(texte.at(1).contains(s("Rindern: 1")));
}

TEST_F(Schritte, Step2ShowsTheFarmNumberHintOncePerCalving)
{
    b.t.settings.setHitMeldemodus(1);
    b.t.settings.setEigeneBetriebsnummer(s("123"));
    b.datei(s("00_7.P90"), "#KALBUNG#\r\n01.05.2004\tW\tDE 1\t\t\t\t1\tR 11\t\t\t\t\t\t\t\t\t\tN\r\n"
                           "02.05.2004\tM\tDE 2\t\t\t\t1\tR 11\t\t\t\t\t\t\t\t\t\tN\r\n");
    EXPECT_EQ(logik.schritt2(true), PocketimportLogik::Schritt2::Gebucht);
    const QString hinweis = s("Wichtiger Hinweis:\n\nDie Bestandsänderung kann nicht für den Export nach HI-Tier "
                              "vorbereitet werden, weil die Betriebsnummer nicht existiert oder nicht korrekt ist. Die "
                              "Betriebsnummer muß genau 12 Zeichen (nur Zahlen 0-9) beinhalten!");
    ASSERT_EQ(b.t.ui.texts().size(), 3);
    EXPECT_EQ(b.t.ui.texts().at(0), hinweis);
    EXPECT_EQ(b.t.ui.texts().at(1), hinweis);
    EXPECT_TRUE(b.t.ui.texts().at(2).contains(s("Kalbung: 2")));
    EXPECT_EQ(b.zeilen("Geburtenzugang"), 2);
}

TEST_F(Schritte, Step2NamesTheFilesAnInterruptedImportHadBooked)
{
    const QByteArray inhalt = "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n";
    b.datei(s("00_7.P90"), inhalt);
    // What an import that ended right after its commit leaves behind: the file and its entry.
    b.db.insert(s("Pocketimportdateien"),
                {{s("Dateiname"), s("00_7.P90")},
                 {s("Pruefsumme"), QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex())},
                 {s("Gebucht"), QDate(2009, 6, 14)}});
    EXPECT_EQ(logik.schritt2(true), PocketimportLogik::Schritt2::Gebucht);
    EXPECT_EQ(b.zeilen("Rindern"), 0);
    EXPECT_FALSE(QFileInfo::exists(b.t.ctx.path(s("00_7.P90"))));
    const QStringList texte = b.t.ui.texts();
    ASSERT_EQ(texte.size(), 2) << texte.join(s("\n---\n")).toStdString();
    EXPECT_EQ(texte.at(0), s("Eine Datei war schon bei einem früheren Import gebucht worden, der danach unterbrochen "
                             "wurde:\n00_7.P90\n\nSie wurde jetzt gelöscht und nicht noch einmal gebucht."));
    EXPECT_TRUE(texte.at(1).contains(s("Rindern: 0")));
    EXPECT_EQ(b.zeilen("Pocketimportdateien"), 0);
}

// The entries of earlier imports: one whose file is gone is done with; one whose name is in the
// folder again with other bytes stays until that file is gone too. The run's own entries go with
// its files.
TEST_F(Schritte, Step2DropsTheEntriesOfFilesNoLongerThere)
{
    const auto eintrag = [this](const char *name, const char *pruefsumme) {
        b.db.insert(s("Pocketimportdateien"),
                    {{s("Dateiname"), QString::fromLatin1(name)},
                     {s("Pruefsumme"), QString::fromLatin1(pruefsumme)},
                     {s("Gebucht"), QDate(2009, 6, 14)}});
    };
    eintrag("00_8.P90", "aa");
    eintrag("00_7.P90", "bb");
    b.datei(s("00_7.P90"), "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n");
    b.datei(s("00_10.P90"), "#RINDERN#\r\n04.05.2004\tBrunst\t0,00\tN\r\n");
    const Importergebnis e = pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), true);
    ASSERT_EQ(e.ausgang, Importergebnis::Ausgang::Gebucht) << e.fehler.toStdString();
    EXPECT_EQ(e.anzahl[0], 2);
    const db::Recordset rs = b.db.query(s("SELECT Dateiname, Pruefsumme FROM Pocketimportdateien"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, 0).toString(), s("00_7.P90"));
    EXPECT_EQ(rs.valueAt(0, 1).toString(), s("bb"));

    // The next import finds no 00_7.P90 in the folder: its entry goes.
    b.datei(s("00_10.P90"), "#RINDERN#\r\n05.05.2004\tBrunst\t0,00\tN\r\n");
    pocketImportieren(b.t.ctx, importdateienlisten(b.t.ctx.Programmpfad), true);
    EXPECT_EQ(b.zeilen("Pocketimportdateien"), 0);
}

TEST_F(Schritte, Step1CopiesTheReturnedFilesIn)
{
    schreiben(QDir(geraet.path()).filePath(s("00_7.P90")), "#RINDERN#\r\n");
    schreiben(QDir(geraet.path()).filePath(s("00__Tiere.P90")), "#TIERE#\r\n");
    b.datei(s("00_7.p90"), "alt");
    logik.schritt1(s("Programme\\Pocket_Kerfa"));
    EXPECT_EQ(transfer.aufrufe, QStringList{s("von:Programme\\Pocket_Kerfa")});
    EXPECT_EQ(lesen(b.t.ctx.path(s("00_7.p90"))), QByteArray("#RINDERN#\r\n"));
    EXPECT_TRUE(b.t.ui.lastText().startsWith(s("Es wurden 2 Dateien vom Pocket-PC"))) << b.t.ui.lastText().toStdString();
    EXPECT_EQ(logik.importdateienlisten(), QStringList{s("00_7.p90")});

    transfer.fehler = s("Der Pocket-PC ist nicht angeschlossen.");
    logik.schritt1(s("x"));
    EXPECT_TRUE(b.t.ui.lastText().contains(s("Der Pocket-PC ist nicht angeschlossen."))) << b.t.ui.lastText().toStdString();
}

} // namespace
