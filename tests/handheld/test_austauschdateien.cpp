// Exchange files for the handheld: the files of a small herd, byte for byte; the export's
// choices, orders and refusals; the copy to and from the device folder.
#include "handheld/abschnitte.h"
#include "handheld/austauschdateien.h"
#include "handheld/geraetetransfer.h"
#include "handheld/pocketexport.h"
#include "testtransfer.h"

#include "core/db/database.h"
#include "core/listfile.h"
#include "core/settings.h"
#include "support/testcontext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::handheld;
using kerfa::db::Fields;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QStringList p90(const QString &ordner)
{
    return austauschdateien(ordner);
}

// A small herd: Anna (with history), Berta (without dates or events), Clara (left the herd,
// selected), Dora (male); master tables with one ear tag, one medicine and two breeds.
struct Herde : ::testing::Test
{
    kerfa::test::TestContext t;
    db::Database &db = t.db();

    void SetUp() override
    {
        db.exec(s("DELETE FROM Tierrassen"));
        db.insert(s("Tierrassen"), {{s("Tierrasse"), s("Fleckvieh 11")}});
        db.insert(s("Tierrassen"), {{s("Tierrasse"), s("Angus 12")}});
        db.insert(s("Tierdaten"), {{s("ID"), 1}, {s("Lebensnr"), s("DE 01 111")}, {s("TierName"), s("Jörg")},
                                   {s("StallPlatz"), s("10")}, {s("AnzLakt"), 2}, {s("Geschlecht"), s("W")},
                                   {s("Geburtsdatum"), QDate(2005, 3, 1)}, {s("N_Rindern"), QDate(2009, 7, 1)},
                                   {s("N_Kalbung"), QDate(2009, 12, 15)}});
        db.insert(s("Tierdaten"), {{s("ID"), 2}, {s("Lebensnr"), s("DE 02 222")}, {s("TierName"), s("Berta")},
                                   {s("Geschlecht"), s("W")}});
        db.insert(s("Tierdaten"), {{s("ID"), 3}, {s("Lebensnr"), s("DE 00 333")}, {s("TierName"), s("Clara")},
                                   {s("StallPlatz"), s("9")}, {s("AnzLakt"), 1}, {s("Geschlecht"), s("W")},
                                   {s("Selektiert"), s("X")}, {s("Abgangsdatum"), QDate(2009, 1, 2)}});
        db.insert(s("Tierdaten"), {{s("ID"), 4}, {s("Lebensnr"), s("DE 03 444")}, {s("TierName"), s("Dora")},
                                   {s("StallPlatz"), s("2")}, {s("Geschlecht"), s("M")}});
        db.insert(s("Rindern"), {{s("Kennung"), 1}, {s("Datum"), QDate(2009, 5, 1)}, {s("Bemerkung"), s("Brunst")},
                                 {s("Kosten"), 12.5}});
        db.insert(s("Rindern"), {{s("Kennung"), 1}, {s("Datum"), QDate(2009, 5, 20)}});
        db.insert(s("Rindern"), {{s("Kennung"), 1}, {s("Datum"), QDate(2009, 4, 1)}, {s("Bemerkung"), s("")},
                                 {s("Kosten"), 3}});
        db.insert(s("Besamung"), {{s("Kennung"), 1}, {s("Datum"), QDate(2009, 5, 2)}, {s("LNrBulle"), s("DE 77")},
                                  {s("NameBulle"), s("Max")}, {s("NK"), s("K")}, {s("Bemerkung"), s("O'Neil")},
                                  {s("Kosten"), 20}});
        db.insert(s("Gesundheitsdaten"),
                  {{s("Kennung"), 1}, {s("Datum"), QDate(2009, 5, 10)}, {s("Medikament"), s("Wehenmittel")},
                   {s("Menge"), 1.5}, {s("Einheit"), s("ml")}, {s("Arzt"), s("J")}, {s("NameArzt"), s("Dr. Huber")},
                   {s("Beleg_Nr"), s("B1")}, {s("Diagnose"), s("Mastitis")}, {s("Behandlungsort"), s("Stall")},
                   {s("WartezeitMilch"), 3}, {s("WartezeitFleisch"), 5}, {s("Bemerkung"), s("links\tvorn")},
                   {s("Kosten"), 7.25}});
        db.insert(s("Geburtenzugang"), {{s("Kennung"), 3}, {s("Datum"), QDate(2008, 9, 9)}, {s("Diagnose"), s("Zwilling")}});
        db.insert(s("Lebensnummern"), {{s("Lebensnummer"), s("DE 09 999")}});
        db.insert(s("Medizin"), {{s("Medikament"), s("Wehenmittel")}, {s("Behandl_Menge"), 2.5}, {s("Behandl_Einheit"), s("ml")},
                                 {s("Behandl_Kosten"), 1.2}, {s("Bei_Diagnose"), s("")}, {s("WartezeitMilch"), 1},
                                 {s("WartezeitFleisch"), 2}});
    }
    QString pfad(const QString &name) const { return t.ctx.path(name); }
};

TEST_F(Herde, WritesTheGoldenFilesByteForByte)
{
    const Exportergebnis e = austauschdateienSchreiben(db, t.ctx.Programmpfad, AlleImBestand, NachLebensnummer);
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.tiere, 3);

    const QString tiere = s("#TIERE#\r\n"
                            "DE 01 111\tJörg\t10\t2\tW\t01.03.2005\t01.07.2009\t\t\t\t15.12.2009\t1\r\n"
                            "DE 02 222\tBerta\t\t\tW\t\t\t\t\t\t\t2\r\n"
                            "DE 03 444\tDora\t2\t\tM\t\t\t\t\t\t\t4\r\n"
                            "#LNR#\r\n"
                            "DE 09 999\r\n"
                            "#MEDIZIN#\r\n"
                            "Wehenmittel\t2,50\tml\t1,20\t\t1\t2\r\n"
                            "#BEM_RIND#\r\n"
                            "\r\n"
                            "\r\n"
                            "Brunst\r\n"
                            "#BEM_BESAM#\r\n"
                            "O`Neil\r\n"
                            "#RASSEHIT#\r\n"
                            "Angus 12\r\n"
                            "Fleckvieh 11\r\n"
                            "#DIA_KALB#\r\n"
                            "Zwilling\r\n"
                            "#BEM_KALB#\r\n"
                            "\r\n"
                            "#NAMEARZT#\r\n"
                            "Dr. Huber\r\n"
                            "#DIA_BEHA#\r\n"
                            "Mastitis\r\n"
                            "#BEM_BEHA#\r\n"
                            "links vorn\r\n");
    EXPECT_EQ(lesen(pfad(s("00__Tiere.P90"))), encodeCp1252(tiere));
    EXPECT_TRUE(lesen(pfad(s("00__Tiere.P90"))).contains("J\xF6rg")) << "code page 1252";

    const QString anna = s("#RINDERN#\r\n"
                           "20.05.2009\t\t0,00\r\n"
                           "01.05.2009\tBrunst\t12,50\r\n"
                           "01.04.2009\t\t3,00\r\n"
                           "#BESAMUNG#\r\n"
                           "02.05.2009\tDE 77\tMax\tK\t\t\tO`Neil\t20,00\r\n"
                           "#BEHANDLUNG#\r\n"
                           "10.05.2009\tWehenmittel\t1,50\tml\tJ\tDr. Huber\tB1\tMastitis\t3\t5\tlinks vorn\t7,25\r\n");
    EXPECT_EQ(lesen(pfad(s("00_1.P90"))), encodeCp1252(anna));
    EXPECT_TRUE(QFileInfo::exists(pfad(s("00_2.P90"))));
    EXPECT_EQ(QFileInfo(pfad(s("00_2.P90"))).size(), 0);
    EXPECT_EQ(lesen(pfad(s("00_4.P90"))), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(pfad(s("00_3.P90")))) << "an animal that left the herd is not exported";
    EXPECT_EQ(p90(t.ctx.Programmpfad), (QStringList{s("00_1.P90"), s("00_2.P90"), s("00_4.P90"), s("00__Tiere.P90")}));
}

TEST_F(Herde, EmptyTankGivesNoBullSectionAndATankRowGivesOne)
{
    ASSERT_TRUE(austauschdateienSchreiben(db, t.ctx.Programmpfad, AlleImBestand, NachLebensnummer).ok());
    EXPECT_FALSE(lesen(pfad(s("00__Tiere.P90"))).contains("#BULLEN#"));
    db.insert(s("Kesseldaten"), {{s("Lebensnummer"), s("DE 9")}, {s("Name"), s("Zorro")}, {s("Anzahl"), 3}});
    db.insert(s("Kesseldaten"), {{s("Lebensnummer"), s("DE 1")}, {s("Name"), s("Adam")}, {s("Anzahl"), 3}});
    ASSERT_TRUE(austauschdateienSchreiben(db, t.ctx.Programmpfad, AlleImBestand, NachLebensnummer).ok());
    const QByteArray datei = lesen(pfad(s("00__Tiere.P90")));
    EXPECT_TRUE(datei.contains("\r\n#BULLEN#\r\nDE 1\tAdam\r\nDE 9\tZorro\r\n#LNR#\r\n")) << datei.toStdString();
}

TEST_F(Herde, AFolderThatCannotBeWrittenGivesTheReasonAndNoFile)
{
    // A file where the folder should be: nothing can be created in it, whoever runs the test.
    const QString keinOrdner = pfad(s("kein_ordner"));
    schreiben(keinOrdner, "x");
    const Exportergebnis e = austauschdateienSchreiben(db, keinOrdner, AlleImBestand, NachLebensnummer);
    EXPECT_FALSE(e.ok());
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_TRUE(e.dateien.isEmpty());
    EXPECT_EQ(e.tiere, 0);
}

struct Auswahlfall
{
    const char *name;
    int auswahl;
    int sortierung;
    QStringList lebensnummern;
};

class Auswahl : public Herde, public ::testing::WithParamInterface<Auswahlfall>
{
};

TEST_P(Auswahl, ChoosesAndOrdersTheAnimals)
{
    const Auswahlfall &f = GetParam();
    ASSERT_TRUE(austauschdateienSchreiben(db, t.ctx.Programmpfad, f.auswahl, f.sortierung).ok());
    QStringList nummern;
    const QStringList zeilen = decodeCp1252(lesen(pfad(s("00__Tiere.P90")))).split(s("\r\n"));
    for (int i = 1; i < zeilen.size() && !zeilen.at(i).startsWith(u'#'); ++i)
        nummern.append(zeilen.at(i).section(u'\t', 0, 0));
    EXPECT_EQ(nummern, f.lebensnummern);
}

INSTANTIATE_TEST_SUITE_P(
    Export, Auswahl,
    ::testing::Values(
        Auswahlfall{"alle_nach_lebensnummer", 0, 0, {s("DE 01 111"), s("DE 02 222"), s("DE 03 444")}},
        Auswahlfall{"selektierte_auch_abgegangene", 1, 0, {s("DE 00 333")}},
        Auswahlfall{"weibliche", 2, 0, {s("DE 01 111"), s("DE 02 222")}},
        Auswahlfall{"maennliche", 3, 0, {s("DE 03 444")}},
        Auswahlfall{"kuehe", 4, 0, {s("DE 01 111")}},
        Auswahlfall{"nach_name", 0, 1, {s("DE 02 222"), s("DE 03 444"), s("DE 01 111")}},
        // Text order of the stall place: "10" before "2"; no stall place first.
        Auswahlfall{"nach_stallplatz", 0, 2, {s("DE 02 222"), s("DE 01 111"), s("DE 03 444")}},
        Auswahlfall{"sortierung_ausserhalb_zaehlt_0", 0, 7, {s("DE 01 111"), s("DE 02 222"), s("DE 03 444")}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- export steps

struct Export : Herde
{
    QTemporaryDir geraet;
    handheld::testhilfe::TestTransfer transfer{geraet.path()};
    PocketexportLogik logik{t.ctx, transfer};
};

TEST_F(Export, Step1DeletesOldFilesAndReportsTheDataFolder)
{
    schreiben(pfad(s("00_77.P90")), "#RINDERN#\r\n01.01.2009\t\t0,00\r\n");
    schreiben(pfad(s("00_X.p90")), "alt");
    std::vector<std::pair<int, int>> schritte;
    ASSERT_TRUE(logik.schritt1(AlleImBestand, NachLebensnummer, [&](int a, int b) { schritte.emplace_back(a, b); }));
    EXPECT_EQ(p90(t.ctx.Programmpfad), (QStringList{s("00_1.P90"), s("00_2.P90"), s("00_4.P90"), s("00__Tiere.P90")}));
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(t.ui.lastText(), s("Die Exportdaten wurden vorbereitet. Die Daten sind alle unter dem Dateinamen 00*.P90 im "
                                 "Installtionsverzeichnis ")
                                   + QDir::toNativeSeparators(t.ctx.Programmpfad + u'/')
                                   + s(" abgelegt. Mit dem Schritt 2 können diese direkt auf den Pocket-PC kopiert werden. "
                                       "Die Daten können auch mit dem Windows-Explorer in das Installationsverzeichnis "
                                       "des Pocket-PC kopiert werden."));
    EXPECT_EQ(t.ui.busyDepth, 0);
}

TEST_F(Export, Step1WithoutAnimalsLeavesNoExchangeFile)
{
    schreiben(pfad(s("00__Tiere.P90")), "alt");
    db.exec(s("UPDATE Tierdaten SET Geschlecht = 'W'"));
    EXPECT_FALSE(logik.schritt1(MaennlicheImBestand, NachLebensnummer));
    EXPECT_TRUE(p90(t.ctx.Programmpfad).isEmpty());
    EXPECT_EQ(t.ui.texts(), QStringList{s("Es wurden lt. den aktuellen Einstellungen keine Tiere gefunden! Ein Export zum "
                                          "Pocket macht mit den aktuellen Einstellungen keinen Sinn.")});
}

TEST_F(Export, Step1IsRefusedWhileReturnedBookingsWaitForTheImport)
{
    const QByteArray zurueck = "#RINDERN#\r\n01.06.2009\tvom Pocket\t0,00\tN\r\n";
    schreiben(pfad(s("00_1.P90")), zurueck);
    schreiben(pfad(s("00__Tiere.P90")), "alt");
    EXPECT_FALSE(logik.schritt1(AlleImBestand, NachLebensnummer));
    EXPECT_EQ(lesen(pfad(s("00_1.P90"))), zurueck);
    EXPECT_EQ(lesen(pfad(s("00__Tiere.P90"))), QByteArray("alt"));
    EXPECT_EQ(p90(t.ctx.Programmpfad), (QStringList{s("00_1.P90"), s("00__Tiere.P90")}));
    ASSERT_EQ(t.ui.texts().size(), 1);
    EXPECT_TRUE(t.ui.lastText().contains(s("00_1.P90")));
    EXPECT_TRUE(t.ui.lastText().contains(s("Datenimport von Pocket-KERFA")));

    // Lines the import would not book do not hold the export back: another flag, a line too
    // short for its flag, a file of an animal not in the herd, the animal file.
    schreiben(pfad(s("00_1.P90")), "#RINDERN#\r\n01.06.2009\tx\t0,00\tJ\r\n01.06.2009\tN\r\n");
    schreiben(pfad(s("00_55.P90")), "#RINDERN#\r\n01.06.2009\tx\t0,00\tN\r\n");
    schreiben(pfad(s("00__Tiere.P90")), "#RINDERN#\r\n01.06.2009\tx\t0,00\tN\r\n");
    EXPECT_TRUE(logik.schritt1(AlleImBestand, NachLebensnummer));
    EXPECT_FALSE(QFileInfo::exists(pfad(s("00_55.P90"))));
}

TEST_F(Export, Step2CopiesEveryExchangeFileAndStoresNothingUntilClosed)
{
    ASSERT_TRUE(logik.schritt1(AlleImBestand, NachLebensnummer));
    t.ui.clear();
    logik.schritt2(s("Programme\\Pocket_Kerfa"));
    EXPECT_EQ(transfer.aufrufe, QStringList{s("auf:Programme\\Pocket_Kerfa")});
    EXPECT_EQ(p90(geraet.path()), (QStringList{s("00_1.P90"), s("00_2.P90"), s("00_4.P90"), s("00__Tiere.P90")}));
    EXPECT_EQ(lesen(QDir(geraet.path()).filePath(s("00_1.P90"))), lesen(pfad(s("00_1.P90"))));
    EXPECT_TRUE(t.ui.lastText().contains(s("4 Dateien")));
    EXPECT_TRUE(t.settings.pocketOrdner().isEmpty());
    logik.schliessen(s(" Ordner\\X "));
    EXPECT_EQ(t.settings.pocketOrdner(), s(" Ordner\\X "));

    transfer.fehler = s("Der Datenträger ist voll.");
    t.ui.clear();
    logik.schritt2(s("x"));
    EXPECT_TRUE(t.ui.lastText().contains(s("Der Datenträger ist voll.")));
}

TEST_F(Export, PresetsComeFromTheSettings)
{
    EXPECT_EQ(logik.ordnerVorgabe(), s("Programme\\Pocket_Kerfa"));
    t.settings.setPocketOrdner(s("Eigene\\Pocket"));
    EXPECT_EQ(logik.ordnerVorgabe(), s("Eigene\\Pocket"));
    for (const auto &[wert, vorgabe] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
        t.settings.setSortierungTier(wert);
        EXPECT_EQ(logik.sortierungVorgabe(), vorgabe) << wert;
    }
}

// ---------------------------------------------------------------- device folder

TEST(Geraeteordner, FindsThePartsWithoutRegardToCase)
{
    QTemporaryDir wurzel;
    ASSERT_TRUE(QDir(wurzel.path()).mkpath(s("programme/POCKET_kerfa")));
    bool gefunden = false;
    EXPECT_EQ(geraeteordner(wurzel.path(), s("Programme\\Pocket_Kerfa"), &gefunden),
              QDir(wurzel.path()).filePath(s("programme/POCKET_kerfa")));
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(geraeteordner(wurzel.path(), s(""), &gefunden), QDir::cleanPath(wurzel.path()));
    EXPECT_TRUE(gefunden);
    geraeteordner(wurzel.path(), s("Programme\\Fehlt"), &gefunden);
    EXPECT_FALSE(gefunden);
}

TEST(Geraeteordner, CopyReplacesFilesOfTheSameNameInAnySpelling)
{
    QTemporaryDir von, nach;
    schreiben(QDir(von.path()).filePath(s("00_7.P90")), "neu");
    schreiben(QDir(von.path()).filePath(s("00__Tiere.P90")), "tiere");
    schreiben(QDir(von.path()).filePath(s("andere.txt")), "nein");
    schreiben(QDir(nach.path()).filePath(s("00_7.p90")), "alt");
    const Transferergebnis e = austauschdateienKopieren(von.path(), nach.path());
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.dateien, 2);
    EXPECT_EQ(QDir(nach.path()).entryList(QDir::Files), (QStringList{s("00_7.p90"), s("00__Tiere.P90")}));
    EXPECT_EQ(lesen(QDir(nach.path()).filePath(s("00_7.p90"))), QByteArray("neu"));
}

TEST(Geraeteordner, ACopyThatCannotBeWrittenNamesTheFile)
{
    QTemporaryDir von, nach;
    schreiben(QDir(von.path()).filePath(s("00_7.P90")), "neu");
    schreiben(QDir(von.path()).filePath(s("00_8.P90")), "neu");
    // The target "folder" is a file: nothing can be created in it, whoever runs the test.
    const QString keinOrdner = QDir(nach.path()).filePath(s("datei"));
    schreiben(keinOrdner, "x");
    const Transferergebnis e = austauschdateienKopieren(von.path(), keinOrdner);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.dateien, 0);
    EXPECT_TRUE(e.fehler.startsWith(s("Die Datei 00_7.P90 konnte nicht nach "))) << e.fehler.toStdString();
    // The file is named once, with the writer's reason.
    EXPECT_EQ(e.fehler, s("Die Datei 00_7.P90 konnte nicht nach %1 kopiert werden: Der Ordner existiert nicht. Es "
                          "wurden 0 Dateien kopiert.")
                            .arg(e.ziel));
}

TEST(Geraeteordner, TheFolderTransferAsksForTheRootOnceAndKeepsIt)
{
    kerfa::test::TestContext t;
    QTemporaryDir wurzel;
    ASSERT_TRUE(QDir(wurzel.path()).mkpath(s("Programme/Pocket_Kerfa")));
    OrdnerTransfer::wurzelSpeichern(QString());
    schreiben(t.ctx.path(s("00_1.P90")), "x");
    OrdnerTransfer transfer(t.ctx);

    t.ui.files.push_back(QString()); // cancelled: nothing copied, nothing said
    EXPECT_TRUE(transfer.aufsGeraet(t.ctx.Programmpfad, s("Programme\\Pocket_Kerfa")).abgebrochen);

    t.ui.files.push_back(wurzel.path());
    const Transferergebnis e = transfer.aufsGeraet(t.ctx.Programmpfad, s("programme\\pocket_kerfa"));
    EXPECT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(OrdnerTransfer::gespeicherteWurzel(), wurzel.path());
    EXPECT_TRUE(QFileInfo::exists(QDir(wurzel.path()).filePath(s("Programme/Pocket_Kerfa/00_1.P90"))));

    // Kept: no second choice of the root; a missing folder is named when the user does not
    // pick another root.
    t.ui.clear();
    t.ui.answers.push_back(Ui::Answer::No);
    const Transferergebnis fehlt = transfer.vomGeraet(s("Programme\\Anderswo"), t.ctx.Programmpfad);
    EXPECT_FALSE(fehlt.ok);
    EXPECT_FALSE(fehlt.abgebrochen);
    EXPECT_TRUE(fehlt.fehler.contains(s("wurde auf dem Pocket-PC nicht gefunden")));
    ASSERT_EQ(t.ui.shown.size(), 1);
    EXPECT_TRUE(t.ui.lastText().endsWith(s("Möchten Sie den Ordner des Pocket-PC neu wählen?")));
    EXPECT_EQ(OrdnerTransfer::gespeicherteWurzel(), wurzel.path());

    // The device mounted elsewhere: the new root is picked, kept and used at once.
    ASSERT_TRUE(QDir(QDir(wurzel.path()).filePath(s("Programme"))).removeRecursively());
    QTemporaryDir anderswo;
    ASSERT_TRUE(QDir(anderswo.path()).mkpath(s("PROGRAMME/Pocket_Kerfa")));
    schreiben(QDir(anderswo.path()).filePath(s("PROGRAMME/Pocket_Kerfa/00_5.P90")), "vom Pocket");
    t.ui.answers.push_back(Ui::Answer::Yes);
    t.ui.files.push_back(anderswo.path());
    const Transferergebnis neu = transfer.vomGeraet(s("Programme\\Pocket_Kerfa"), t.ctx.Programmpfad);
    EXPECT_TRUE(neu.ok);
    EXPECT_EQ(neu.dateien, 1);
    EXPECT_EQ(lesen(t.ctx.path(s("00_5.P90"))), QByteArray("vom Pocket"));
    EXPECT_EQ(OrdnerTransfer::gespeicherteWurzel(), anderswo.path());
    OrdnerTransfer::wurzelSpeichern(QString());
}

} // namespace
