/*
 * Tests the ADIS export end to end. Each test builds a test::TestContext, fills the Tierdaten,
 * MLPDaten, Geburtenzugang and Besamung tables, and runs AdisExportLogik::exportieren with a farm
 * number, a start date and an AdisExportAuswahl. It then checks the written bytes, the counts in
 * daten, the findings and the user message. The helpers above the tests insert animals, build
 * dates and read files back. kleineHerde is the fixture compared against the stored
 * export_klein.ads. Other tests cover refusals, an unwritable folder, tierstatus, the settings
 * round trip and how test rows are ordered and numbered.
 */
#include "hitadis/adis.h"
#include "hitadis/adisexport.h"

#include "testcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file shows up as a mismatch
// in the comparisons that follow.
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The returned row id becomes the Kennung that the MLP, calving and insemination rows point back
// to.
qint64 tier(db::Database &db, const db::Fields &felder)
{
    return db.insert(QStringLiteral("Tierdaten"), felder);
}

// Wraps the date in a QVariant so it fits into the db::Fields initialiser lists.
QVariant d(int y, int m, int t)
{
    return QDate(y, m, t);
}

// A small herd with one of each case: a departed animal, a name with an apostrophe, a male
// exactly 365 days old on the working date 15.06.2009, tests before and after the start date,
// a twin calving, inseminations, values that do not fit and an ear tag of 16 characters.
void kleineHerde(db::Database &db)
{
    // Berta has both parents, a last calving and a last insemination, so every animal item is
    // filled for her.
    const qint64 berta = tier(db, {{"Lebensnr", "DE 01 234 56789"}, {"TierName", "Berta"}, {"Rasse", "Fleckvieh 11"},
                                   {"Geschlecht", "W"}, {"Geburtsdatum", d(2005, 3, 1)},
                                   {"LNrVater", "DE 09 876 54321"}, {"LNrMutter", "276000912345678"},
                                   {"L_Kalbung", d(2009, 2, 10)}, {"L_Besamung", d(2009, 5, 1)}});
    const qint64 ohara = tier(db, {{"Lebensnr", "276000987654321"}, {"TierName", "O'Hara"}, {"Rasse", "Holstein"},
                                   {"Geschlecht", "W"}, {"Geburtsdatum", d(2007, 1, 1)}, {"L_Besamung", d(2009, 4, 1)}});
    // Max was born 15.06.2008, exactly 365 days before 15.06.2009, because the leap day of 2008
    // falls before June. No other row refers to him, so his id is not kept.
    tier(db, {{"Lebensnr", "DE 01 111 22222"}, {"TierName", "Max"}, {"Rasse", "Fleckvieh 11"}, {"Geschlecht", "M"},
              {"Geburtsdatum", d(2008, 6, 15)}});
    // Jößi left on 30.11.2008, before the start date 01.01.2009, and is still exported because
    // alle() ticks departed animals.
    const qint64 jossi = tier(db, {{"Lebensnr", "DE 01 333 44444"}, {"TierName", "Jößi"}, {"Geschlecht", "W"},
                                   {"Geburtsdatum", d(2003, 1, 1)}, {"Zugangsdatum", d(2003, 1, 2)},
                                   {"Abgangsdatum", d(2008, 11, 30)}, {"L_Kalbung", d(2008, 1, 1)}});
    const qint64 lang = tier(db, {{"Lebensnr", "DE 01 234 567890"}, {"TierName", "Lang"}, {"Geschlecht", "W"}});

    auto mlp = [&](qint64 id, QVariant datum, QVariant menge, QVariant fett, QVariant eiweiss, QVariant zellen,
                   QVariant harnstoff) {
        db.insert(QStringLiteral("MLPDaten"), {{"Kennung", id}, {"Datum", datum}, {"Menge", menge}, {"Fett", fett},
                                               {"Eiweiss", eiweiss}, {"Zellzahl", zellen}, {"Harnstoff", harnstoff}});
    };
    // Berta's tests are inserted out of date order. The 15.12.2008 test lies before the start
    // date, which leaves 3 exported tests: two of Berta's and O'Hara's.
    mlp(berta, d(2008, 12, 15), 20.0, 4.0, 3.3, 100, 20);
    // The cell count 12345 is too wide and becomes "?". The missing urea value is not among the
    // two counted unknown or blank values.
    mlp(berta, d(2009, 3, 10), 8.0, 4.2, 3.45, 12345, QVariant());
    mlp(berta, d(2009, 1, 20), 25.3, 4.25, 3.4, 123, 25);
    mlp(ohara, d(2009, 2, 1), 100.0, 3.9, 3.2, 80, 30);
    mlp(lang, d(2009, 2, 1), 20.0, 3.9, 3.2, 80, 30);

    auto kalbung = [&](qint64 id, QVariant datum, int laktation) {
        db.insert(QStringLiteral("Geburtenzugang"), {{"Kennung", id}, {"Datum", datum}, {"Laktation", laktation},
                                                     {"VerlaufHit", 1}, {"Mehrling", 2}});
    };
    // The two identical rows are one twin calving (Mehrling 2) and give kalbungen 2. The 2008
    // calvings lie before the start date.
    kalbung(berta, d(2009, 2, 10), 3);
    kalbung(berta, d(2009, 2, 10), 3);
    kalbung(berta, d(2008, 2, 1), 2);
    kalbung(jossi, d(2008, 1, 1), 4);

    // The bull name d'Artagnan on the second insemination checks an apostrophe in a bull's name.
    db.insert(QStringLiteral("Besamung"), {{"Kennung", berta}, {"Datum", d(2009, 5, 1)}, {"BesamNr", 1},
                                           {"LNrBulle", "DE 09 111 22233"}, {"NameBulle", "Romeo"}});
    db.insert(QStringLiteral("Besamung"), {{"Kennung", ohara}, {"Datum", d(2009, 4, 1)}, {"BesamNr", 2},
                                           {"LNrBulle", "276000111222333"}, {"NameBulle", "d'Artagnan"}});
}

AdisExportAuswahl alle()
{
    AdisExportAuswahl a;
    a.abgegangene = true;
    return a;
}

} // namespace

TEST(AdisExport, SmallHerdMatchesTheExpectedFileByteForByte)
{
    test::TestContext t;
    kleineHerde(t.db());
    AdisExportLogik logik(t.ctx);
    // The farm number is passed with surrounding blanks, and the stored file is still matched byte
    // for byte.
    const AdisExportErgebnis e = logik.exportieren(QStringLiteral(" 276091234567 "), QStringLiteral("01.01.2009"), alle());
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString();
    // The export always writes the fixed name KERFAADS.ADS in Programmpfad.
    EXPECT_EQ(e.pfad, QDir(t.ctx.Programmpfad).filePath(QStringLiteral("KERFAADS.ADS")));
    const QByteArray soll = lies(QStringLiteral(HITADIS_TESTDATA "/export_klein.ads"));
    // Guards against a missing test data file, which would otherwise read as empty.
    ASSERT_FALSE(soll.isEmpty());
    EXPECT_EQ(lies(e.pfad), soll);

    // The one departure is Jößi. The 3 animals are Berta, O'Hara and Max, since Lang is skipped.
    EXPECT_EQ(e.daten.abgaenge, 1);
    EXPECT_EQ(e.daten.tiere, 3);
    EXPECT_EQ(e.daten.pruefungen, 3);
    EXPECT_EQ(e.daten.kalbungen, 2);
    EXPECT_EQ(e.daten.besamungen, 2);
    // 100 kg of milk and a cell count of 12345 were written as unknown ("?"); the 16-character ear
    // tag left out.
    EXPECT_EQ(e.daten.unbekannteWerte, 2);
    EXPECT_EQ(e.daten.leereWerte, 0);
    EXPECT_EQ(e.daten.ausgelasseneTiere, QStringList{QStringLiteral("DE 01 234 567890")});
    EXPECT_TRUE(e.meldung.startsWith(QStringLiteral("Die Daten wurden im ADIS-Format exportiert. Die Datei ist im Ordner ") +
                                     QDir::toNativeSeparators(t.ctx.Programmpfad) +
                                     QStringLiteral(" abgelegt und hat den Dateinamen KERFAADS.ADS")));
    // The words say what the file holds: "?" over the width, not blanks.
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("als unbekannt (?) exportiert wurden: 2")));
    EXPECT_FALSE(e.meldung.contains(QStringLiteral("leer exportiert")));
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("DE 01 234 567890")));
    // The blanked values are named with their line in the file and their item.
    bool milch = false;
    for (const Finding &f : e.befunde)
        if (f.field == QStringLiteral("800044") && f.line == 10 && f.text.contains(QStringLiteral("276000987654321"))
            && f.text.endsWith(QStringLiteral("wurde als unbekannt (?) exportiert.")))
            milch = true;
    EXPECT_TRUE(milch) << e.befunde.message().toStdString();

    // The one reader reads the export back.
    const AdisDatei gelesen = adisLesen(lies(e.pfad));
    EXPECT_TRUE(gelesen.befunde.isEmpty());
    EXPECT_EQ(gelesen.werte(EntitaetTier).size(), 3);
    EXPECT_EQ(gelesen.werte(EntitaetMlp).value(1).zahl(ItemMilchmenge), 25.3);
}

TEST(AdisExport, TooLongTextIsNamedAsLeftBlank)
{
    // A text that does not fit (a sire's ear tag of 16 characters) is written as blanks, and the
    // words say so; a number that does not fit is written as "?" and named as unknown.
    test::TestContext t;
    // The sire's ear tag "DE 09 876 543210" has 16 characters against a width of 15. A text field
    // like this is left blank and counted in leereWerte.
    const qint64 id = tier(t.db(), {{"Lebensnr", "DE 01 234 56789"}, {"TierName", "Berta"}, {"Geschlecht", "W"},
                                    {"Geburtsdatum", d(2005, 3, 1)}, {"LNrVater", "DE 09 876 543210"}});
    // 100.0 does not fit a 3-character number field, so it becomes "?" and is counted in
    // unbekannteWerte.
    t.db().insert(QStringLiteral("MLPDaten"), {{"Kennung", id}, {"Datum", d(2009, 3, 10)}, {"Menge", 100.0}});
    const AdisExportErgebnis e =
        AdisExportLogik(t.ctx).exportieren(QStringLiteral("276091234567"), QStringLiteral("01.01.2009"), alle());
    ASSERT_TRUE(e.geschrieben) << e.meldung.toStdString();
    EXPECT_EQ(e.daten.leereWerte, 1);
    EXPECT_EQ(e.daten.unbekannteWerte, 1);
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("als unbekannt (?) exportiert wurden: 1")));
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("leer exportiert wurden: 1")));
    QStringList texte;
    for (const Finding &f : e.befunde)
        texte << f.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Tier DE 01 234 56789: Der Wert \"DE 09 876 543210\" (800032) passt nicht "
                                              "in 15 Zeichen und wurde leer gelassen.")))
        << texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Tier DE 01 234 56789: Der Wert \"100\" (800044) passt nicht in 3 Zeichen "
                                              "und wurde als unbekannt (?) exportiert.")))
        << texte.join(QLatin1Char('\n')).toStdString();
}

TEST(AdisExport, NoBoxTickedExportsBoxesOneToFour)
{
    test::TestContext t;
    kleineHerde(t.db());
    AdisExportAuswahl keine;
    // With all four boxes off, the export fills in the selection itself and reports this through
    // auswahlErgaenzt.
    keine.bestand = keine.mlp = keine.besamungen = keine.kalbungen = false;
    const AdisExportErgebnis e =
        AdisExportLogik(t.ctx).exportieren(QStringLiteral("276091234567"), QStringLiteral("01.01.2009"), keine);
    ASSERT_TRUE(e.geschrieben);
    EXPECT_TRUE(e.auswahlErgaenzt);
    EXPECT_EQ(e.auswahl, AdisExportAuswahl());
    const QByteArray datei = lies(e.pfad);
    // The departed-animal entity 880003 is absent because the default selection leaves departed
    // animals out.
    EXPECT_FALSE(datei.contains("880003"));
    for (const char *entitaet : {"DN880005", "DN880006", "DN880012", "DN880013"})
        EXPECT_TRUE(datei.contains(entitaet)) << entitaet;
}

TEST(AdisExport, DepartedAnimalsWhateverTheStartDate)
{
    test::TestContext t;
    kleineHerde(t.db());
    AdisExportAuswahl nurAbgang;
    nurAbgang.abgegangene = true;
    nurAbgang.bestand = nurAbgang.mlp = nurAbgang.besamungen = nurAbgang.kalbungen = false;
    const AdisExportErgebnis e =
        AdisExportLogik(t.ctx).exportieren(QStringLiteral("276091234567"), QStringLiteral("01.06.2009"), nurAbgang);
    ASSERT_TRUE(e.geschrieben);
    const QByteArray soll = lies(QStringLiteral(HITADIS_TESTDATA "/export_klein.ads"));
    // Splitting on '\n' keeps the '\r' at each line end, so joining with '\n' rebuilds the CRLF
    // endings. The first four lines are the two farm lines plus the departed animal's lines.
    const QList<QByteArray> zeilen = soll.split('\n');
    // The departed animal's lines and the end line "ZN".
    EXPECT_EQ(lies(e.pfad), zeilen.mid(0, 4).join('\n') + "\nZN\r\n");
}

TEST(AdisExport, AnEmptyDatabaseGivesTheFarmRecordOnly)
{
    test::TestContext t;
    const AdisExportErgebnis e =
        AdisExportLogik(t.ctx).exportieren(QStringLiteral("276091234567"), QStringLiteral("01.01.2009"), alle());
    ASSERT_TRUE(e.geschrieben);
    // With no data, only the farm record's definition and value line and the end line are written,
    // each ending in CRLF.
    EXPECT_EQ(lies(e.pfad), QByteArray("DN88000100800004140\r\nVN880001  276091234567\r\nZN\r\n"));
    EXPECT_TRUE(e.befunde.isEmpty());
}

TEST(AdisExport, RefusalsLeaveAnExistingFileUntouched)
{
    test::TestContext t;
    kleineHerde(t.db());
    AdisExportLogik logik(t.ctx);
    {
        // A file is written first so that each refused export can be shown to leave it as it was.
        QFile alt(logik.dateipfad());
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alte Datei\r\n");
    }
    struct Fall
    {
        QString betrieb;
        QString datum;
        QStringList gruende;
    };
    const QString bnrFehlt = QStringLiteral("...die Betriebsnummer fehlt.");
    const QString datumFalsch = QStringLiteral("...das Datum nicht korrekt ist, ab dem die Daten gelistet werden sollen.");
    // A blank-only farm number counts as missing, and 31.02.2009 is not a valid date. With both
    // wrong, the reasons come in that order, farm number first.
    const QVector<Fall> faelle = {{QStringLiteral("   "), QStringLiteral("01.01.2009"), {bnrFehlt}},
                                  {QStringLiteral("276091234567"), QStringLiteral("31.02.2009"), {datumFalsch}},
                                  {QString(), QString(), {bnrFehlt, datumFalsch}}};
    for (const Fall &f : faelle) {
        const AdisExportErgebnis e = logik.exportieren(f.betrieb, f.datum, alle());
        EXPECT_FALSE(e.geschrieben);
        EXPECT_EQ(e.befunde.texts(), f.gruende);
        // The message is the fixed header followed by each reason on its own line, in the same
        // order as the findings.
        QString meldung = QStringLiteral("Die Daten können nicht exportiert werden, weil...\n\n");
        for (const QString &g : f.gruende)
            meldung += g + QLatin1Char('\n');
        EXPECT_EQ(e.meldung, meldung);
        EXPECT_EQ(lies(logik.dateipfad()), QByteArray("alte Datei\r\n"));
    }
}

TEST(AdisExport, AFolderThatCannotBeWrittenGivesAMessage)
{
    test::TestContext t;
    kleineHerde(t.db());
    t.ctx.Programmpfad = QDir(t.dir.path()).filePath(QStringLiteral("fehlt/auch"));
    const AdisExportErgebnis e =
        AdisExportLogik(t.ctx).exportieren(QStringLiteral("276091234567"), QStringLiteral("01.01.2009"), alle());
    EXPECT_FALSE(e.geschrieben);
    EXPECT_TRUE(e.befunde.hasErrors());
    EXPECT_TRUE(e.meldung.startsWith(QStringLiteral("Die Daten konnten nicht exportiert werden.")));
    // The file and the existing file's fate are said once each.
    EXPECT_EQ(e.meldung, QStringLiteral("Die Daten konnten nicht exportiert werden. Eine vorhandene Datei KERFAADS.ADS "
                                        "bleibt unverändert.\n\nDie Datei %1 konnte nicht geschrieben werden (Der "
                                        "Ordner existiert nicht).")
                             .arg(QDir::toNativeSeparators(e.pfad)));
    EXPECT_FALSE(QFile::exists(e.pfad));
}

TEST(AdisExport, StatusLetter)
{
    const QDate heute(2009, 6, 15);
    struct Fall
    {
        const char *geschlecht;
        QDate geburt, besamung, kalbung;
        char status;
    };
    // Under 365 days old gives 'K' and a missing birth date counts as grown. At 365 days a male
    // gives 'B' and a female 'A'. A female with an insemination and no calving gives 'F'; with a
    // calving she gives 'A'. A young male's insemination date does not change his 'K'.
    const QVector<Fall> faelle = {
        {"M", heute.addDays(-364), {}, {}, 'K'},
        {"M", heute.addDays(-365), {}, {}, 'B'},
        {"M", {}, {}, {}, 'B'},
        {"M", heute.addDays(-10), QDate(2009, 6, 1), {}, 'K'},
        {"W", heute.addDays(-800), QDate(2009, 5, 1), {}, 'F'},
        {"W", heute.addDays(-800), QDate(2009, 5, 1), QDate(2008, 5, 1), 'A'},
        {"W", heute.addDays(-800), {}, QDate(2008, 5, 1), 'A'},
        {"W", heute.addDays(-364), {}, {}, 'K'},
        {"W", heute.addDays(-365), {}, {}, 'A'},
        {"W", {}, {}, {}, 'A'},
        {"", heute.addDays(-5), {}, {}, 'K'},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(tierstatus(QString::fromLatin1(f.geschlecht), f.geburt, f.besamung, f.kalbung, heute),
                  QLatin1Char(f.status))
            << f.geschlecht << " " << f.geburt.toString().toStdString();
}

TEST(AdisExport, SettingsAreReadAndStoredUnchanged)
{
    test::TestContext t;
    AdisExportLogik logik(t.ctx);
    t.settings.setText(18, QStringLiteral("2760 9123"));
    t.settings.setText(19, QStringLiteral("31.02.2009"));
    EXPECT_EQ(logik.einstellungenLaden().betriebsnummer, QStringLiteral("2760 9123"));
    EXPECT_EQ(logik.einstellungenLaden().startdatum, QString());
    // Saving stores both texts exactly as given, leading blank and short date included.
    logik.einstellungenSpeichern(QStringLiteral(" 276091234567"), QStringLiteral("1.1.09"));
    EXPECT_EQ(t.settings.text(18), QStringLiteral(" 276091234567"));
    EXPECT_EQ(t.settings.text(19), QStringLiteral("1.1.09"));
    t.settings.setText(19, QStringLiteral("01.01.2009"));
    EXPECT_EQ(logik.einstellungenLaden().startdatum, QStringLiteral("01.01.2009"));
}

TEST(AdisExport, TestsOfOneEarTagAreNumberedTogetherAndRowsOfNoAnimalAreLeftOut)
{
    test::TestContext t;
    auto &db = t.db();
    // The same ear tag twice (an animal bought back), and an ear tag that sorts before both.
    const qint64 alt = tier(db, {{"Lebensnr", "DE 01 555 66666"}, {"Abgangsdatum", d(2009, 2, 1)}});
    const qint64 neu = tier(db, {{"Lebensnr", "DE 01 555 66666"}});
    const qint64 erste = tier(db, {{"Lebensnr", "AT 1"}});
    auto mlp = [&](qint64 id, QVariant datum, double menge) {
        db.insert(QStringLiteral("MLPDaten"), {{"Kennung", id}, {"Datum", datum}, {"Menge", menge}});
    };
    mlp(neu, d(2009, 5, 1), 30.0);
    mlp(alt, d(2009, 1, 10), 10.0);
    mlp(alt, d(2009, 3, 1), 20.0);
    mlp(erste, d(2009, 4, 1), 40.0);
    // No Tierdaten row has this id, so the test row is dropped.
    mlp(erste + 10, d(2009, 4, 1), 50.0); // a row of no animal
    AdisExportAuswahl nurMlp;
    nurMlp.bestand = nurMlp.besamungen = nurMlp.kalbungen = false;
    const AdisExportErgebnis e =
        AdisExportLogik(t.ctx).exportieren(QStringLiteral("276091234567"), QStringLiteral("01.01.2009"), nurMlp);
    ASSERT_TRUE(e.geschrieben);
    const QList<QByteArray> zeilen = lies(e.pfad).split('\n');
    // Two farm lines, one definition, four test lines, ZN, and the empty piece after the final
    // '\n' give 9.
    ASSERT_EQ(zeilen.size(), 9); // 2 farm lines, definition, 4 tests, "ZN", empty rest
    // The values the rows lack are "?" over their widths, the mark of an unknown value.
    EXPECT_EQ(zeilen[3], QByteArray("VN880006           AT 120090401 1400" + QByteArray(13, '?') + "\r"));
    // The number after the date runs 1, 2, 3 across both animals with ear tag DE 01 555 66666,
    // ordered by date.
    EXPECT_EQ(zeilen[4], QByteArray("VN880006DE 01 555 6666620090110 1100" + QByteArray(13, '?') + "\r"));
    EXPECT_EQ(zeilen[5], QByteArray("VN880006DE 01 555 6666620090301 2200" + QByteArray(13, '?') + "\r"));
    EXPECT_EQ(zeilen[6], QByteArray("VN880006DE 01 555 6666620090501 3300" + QByteArray(13, '?') + "\r"));
    EXPECT_EQ(zeilen[7], QByteArray("ZN\r"));
}
