// Herd files as an independent ISO 11787 writer lays them out: a header entity 990001, the farm
// number and the herd membership in the dictionary layout (key 800001 before 800004), "?" for an
// unknown and "|" for a value that was not delivered, "EN"/"ZN" end lines. The expected values
// follow the reading rules named in each test.
#include "hitadis/adisexport.h"
#include "hitadis/herdimport.h"

#include "core/kxsubs.h"
#include "core/settings.h"
#include "synthherd.h"
#include "herdimportabfragen.h"
#include "testcontext.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

using test::wert;
using test::tierFeld;

QByteArray partnerdatei()
{
    QFile f(QStringLiteral(HITADIS_TESTDATA "/herde_partner.ads"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

HerdimportOptionen mitBetriebspruefung()
{
    HerdimportOptionen o;
    o.ohneBetriebspruefung = false;
    return o;
}

const QString Rosi = QStringLiteral("DE 01 234 56789");
const QString Zweite = QStringLiteral("DE 01 234 56790");

} // namespace

// The farm test finds item 800004 through each entity's definition: the farm number stands
// after the key 800001 in 880001 and 880003, not at the export's fixed characters.
TEST(HerdimportPartner, FarmTestFindsTheFarmNumberByItem)
{
    const HerdimportDaten d = herdimportAusBytes({partnerdatei()}, mitBetriebspruefung());
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.betriebsnummer.trimmed(), QStringLiteral("276091234567"));
    EXPECT_EQ(d.stammdaten.size(), 2);
    EXPECT_EQ(d.mlp.size(), 2);
    EXPECT_EQ(d.besamungen.size(), 2);
    EXPECT_EQ(d.bullen.size(), 2);
}

// A failed farm test names both farm numbers instead of reporting that no master data exist.
TEST(HerdimportPartner, FailedFarmTestNamesBothFarmNumbers)
{
    QByteArray datei = partnerdatei();
    datei.replace("VN8800014711      276091234567", "VN8800014711      276099999999");
    const HerdimportDaten d = herdimportAusBytes({datei}, mitBetriebspruefung());
    EXPECT_NE(d.abbruch, keineStammdatenText());
    EXPECT_TRUE(d.abbruch.contains(QStringLiteral("276099999999"))) << d.abbruch.toStdString();
    EXPECT_TRUE(d.abbruch.contains(QStringLiteral("276091234567"))) << d.abbruch.toStdString();
    EXPECT_TRUE(d.abbruch.contains(QStringLiteral("stimmen nicht überein")));
}

// "?" (unknown) and "|" (not delivered) are no value: no text, no number, no date. New animals
// get nothing from such a field; stored animals keep what they had, as for a blank field.
TEST(HerdimportPartner, UnknownAndNotDeliveredValuesAreNoValue)
{
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, herdimportAusBytes({partnerdatei()}, {}), {}, false);
    EXPECT_EQ(e.neueTiere, 2);
    // Stall place "||||||", dam "???????????????", name "??????????" are stored as nothing.
    EXPECT_EQ(tierFeld(t, Rosi, QStringLiteral("TierName")), QStringLiteral("ROSI"));
    EXPECT_EQ(tierFeld(t, Rosi, QStringLiteral("StallPlatz")), QString());
    EXPECT_EQ(tierFeld(t, Rosi, QStringLiteral("LNrMutter")), QString());
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("TierName")), QString());
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("StallPlatz")), QStringLiteral("B7"));
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("LNrMutter")), QStringLiteral("DE 01 111 22222"));
    // An unknown departure date is no departure: both animals are in stock.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM Tierdaten WHERE Abgangsdatum IS NOT NULL")).toInt(), 0);
    // The bull names "||||||||||" and "??????????" are taken from entity 880014.
    EXPECT_EQ(feldtext(wert(t, QStringLiteral("SELECT NameBulle FROM Besamung WHERE LNrBulle = ?"),
                            {QStringLiteral("DE 09 111 22233")})),
              QStringLiteral("ROMEO"));
    EXPECT_EQ(feldtext(wert(t, QStringLiteral("SELECT NameBulle FROM Besamung WHERE LNrBulle = ?"),
                            {QStringLiteral("DE 09 111 22244")})),
              QStringLiteral("HANNIBAL"));
    // The test day with every value unknown is stored with its date and empty values, never 0.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten")).toInt(), 2);
    const QVariantList leer{QDate(2020, 2, 5)};
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Datum = ? AND Menge IS NULL AND Fett IS NULL "
                                     "AND Eiweiss IS NULL AND Zellzahl IS NULL"),
                   leer)
                  .toInt(),
              1);
    EXPECT_FLOAT_EQ(wert(t, QStringLiteral("SELECT Menge FROM MLPDaten WHERE Datum = ?"), {QDate(2020, 1, 5)}).toFloat(),
                    31.5f);
}

TEST(HerdimportPartner, AStoredAnimalKeepsItsValuesForUnknownFields)
{
    test::TestContext t;
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), Zweite},
                                                {QStringLiteral("TierName"), QStringLiteral("FRIEDA")},
                                                {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                {QStringLiteral("Geburtsdatum"), QDate(2016, 4, 1)}});
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, herdimportAusBytes({partnerdatei()}, {}), {}, false);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    EXPECT_EQ(e.geburtsdatumErsetzt, 0);
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("TierName")), QStringLiteral("FRIEDA"));
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("Geburtsdatum")), QStringLiteral("01.04.2016"));
}

// Each definition applies to the lines after it up to the next one or "EN"; a line before any
// definition of its entity is passed over and named with its line.
TEST(HerdimportPartner, EachDefinitionForTheLinesAfterIt)
{
    const QByteArray datei = "DN880005009000801500080002910000800111010\r\n"
                             "VN880005DE 01 234 56789ANNA      2\r\n"
                             "EN\r\n"
                             "VN880005DE 01 234 56790BERTA     2\r\n"
                             "DN88000500800029100009000801500080011101\r\n"
                             "VN880005CLARA     DE 01 234 567912\r\n"
                             "ZN\r\n";
    const HerdimportDaten d = herdimportAusBytes({datei}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    ASSERT_EQ(d.stammdaten.size(), 2);
    EXPECT_EQ(d.stammdaten[0].textWert(ItemName), QStringLiteral("ANNA"));
    EXPECT_EQ(d.stammdaten[1].textWert(ItemName), QStringLiteral("CLARA"));
    EXPECT_EQ(d.stammdaten[1].textWert(ItemLebensnummer), QStringLiteral("DE 01 234 56791"));
    EXPECT_EQ(d.ohneDefinition, 1);
    EXPECT_EQ(d.ohneDefinition.zeilen(false), QStringLiteral("4"));
    test::TestContext t;
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.ohneDefinition, 1);
    EXPECT_TRUE(uebergangenText(e, QStringLiteral("\n")).contains(QStringLiteral("(Item 900080) (Zeile 4)")));
}

// A width written with a blank is read as its digits; a width without any digit refuses the
// whole file before anything is written, naming the line and the item.
TEST(HerdimportPartner, WidthsWithBlanksAndAWidthWithoutDigits)
{
    const QByteArray mitLeerzeichen = "DN880005" "00900080150" "0080002910 " "00800111 10\r\n"
                                      "VN880005DE 01 234 56789ANNA      2\r\n";
    const HerdimportDaten gut = herdimportAusBytes({mitLeerzeichen}, {});
    ASSERT_TRUE(gut.abbruch.isEmpty()) << gut.abbruch.toStdString();
    ASSERT_EQ(gut.stammdaten.size(), 1);
    EXPECT_EQ(gut.stammdaten[0].textWert(ItemName), QStringLiteral("ANNA"));
    EXPECT_EQ(gut.stammdaten[0].textWert(ItemGeschlecht), QStringLiteral("2"));

    const QByteArray ohneZiffer = "DN880005" "00900080150" "00800029  0" "00800111010\r\n"
                                  "VN880005DE 01 234 56789ANNA      2\r\n";
    const HerdimportDaten schlecht = herdimportAusBytes({ohneZiffer}, {});
    EXPECT_TRUE(schlecht.abbruch.startsWith(QStringLiteral("Zeile 1: "))) << schlecht.abbruch.toStdString();
    EXPECT_TRUE(schlecht.abbruch.contains(QStringLiteral("800029")));
    EXPECT_TRUE(schlecht.stammdaten.isEmpty());
}

// Our own export, read back by our import: every value the file carries arrives unchanged (names
// as the export writes them: upper case, apostrophes as backticks, "ß" kept), a number that did not
// fit its width or had no value arrives as no value, and the file ends with "ZN".
TEST(HerdimportPartner, OwnExportReadsBackWithEveryValue)
{
    test::TestContext quelle;
    ASSERT_EQ(bench::austauschGrenzfaelleEinfuegen(quelle.db()), 5);
    AdisExportAuswahl alle;
    alle.abgegangene = true;
    const AdisExportDaten exportiert =
        adisExportErstellen(quelle.db(), QStringLiteral("276091234567"), QDate(2000, 1, 1), alle, QDate(2009, 6, 15));
    ASSERT_TRUE(exportiert.bytes.endsWith("\r\nZN\r\n"));

    test::TestContext ziel;
    // The export writes herd-membership lines for departed animals only, so the farm test would
    // pass over the animals in stock.
    HerdimportOptionen o;
    o.abgegangene = true;
    const HerdimportDaten d = herdimportAusBytes({exportiert.bytes}, o);
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(ziel.ctx, d, o, false);
    EXPECT_EQ(e.uebergangen(), 0) << uebergangenText(e, QStringLiteral("\n")).toStdString();

    const auto tiere = [](test::TestContext &t) {
        QStringList z;
        t.db().forEachRow(QStringLiteral("SELECT Lebensnr, TierName, Geschlecht, Geburtsdatum, LNrMutter, Abgangsdatum "
                                         "FROM Tierdaten ORDER BY Lebensnr"),
                          {}, [&](const db::RowReader &r) {
                              QStringList f;
                              for (int i = 0; i < 6; ++i)
                                  f << feldtext(r.value(i));
                              f[1] = grossCp1252(f[1]).replace(QLatin1Char('\''), QLatin1Char('`'));
                              z << f.join(QLatin1Char('|'));
                          });
        return z;
    };
    // The departed cow has a herd-membership line only (the export writes master data for the
    // animals in stock): the import has no animal to take her events to.
    const QString abgegangen = QStringLiteral("DE 01 999 00004|");
    const auto ohneAbgang = [&](QStringList z) {
        z.removeIf([&](const QString &zeile) { return zeile.startsWith(abgegangen); });
        return z;
    };
    EXPECT_EQ(tiere(ziel), ohneAbgang(tiere(quelle)));

    const auto tests = [](test::TestContext &t) {
        QStringList z;
        t.db().forEachRow(QStringLiteral("SELECT t.Lebensnr, m.Datum, m.Menge, m.Fett, m.Eiweiss, m.Zellzahl, m.Harnstoff "
                                         "FROM MLPDaten m JOIN Tierdaten t ON t.ID = m.Kennung ORDER BY t.Lebensnr, m.Datum"),
                          {}, [&](const db::RowReader &r) {
                              QStringList f{feldtext(r.value(0)), feldtext(r.value(1))};
                              for (int i = 2; i < 7; ++i)
                                  f << (r.isNull(i) ? QStringLiteral("leer") : QString::number(r.value(i).toFloat()));
                              z << f.join(QLatin1Char('|'));
                          });
        return z;
    };
    // 100 kg milk, 12,345 cells and urea 1,000 did not fit: they are "?" in the file and no value
    // after the import, like the values of the empty test day.
    QStringList erwartet = ohneAbgang(tests(quelle));
    for (QString &z : erwartet)
        z.replace(QStringLiteral("|100|"), QStringLiteral("|leer|"))
            .replace(QStringLiteral("|12345|1000"), QStringLiteral("|leer|leer"));
    EXPECT_EQ(tests(ziel), erwartet);

    const auto ereignisse = [](test::TestContext &t) {
        QStringList z;
        t.db().forEachRow(QStringLiteral("SELECT t.Lebensnr, b.Datum, b.LNrBulle, b.NameBulle FROM Besamung b "
                                         "JOIN Tierdaten t ON t.ID = b.Kennung ORDER BY t.Lebensnr, b.Datum"),
                          {}, [&](const db::RowReader &r) {
                              z << QStringList{feldtext(r.value(0)), feldtext(r.value(1)), feldtext(r.value(2)),
                                               grossCp1252(feldtext(r.value(3)))}
                                       .join(QLatin1Char('|'));
                          });
        t.db().forEachRow(QStringLiteral("SELECT DISTINCT t.Lebensnr, g.Datum FROM Geburtenzugang g "
                                         "JOIN Tierdaten t ON t.ID = g.Kennung ORDER BY t.Lebensnr, g.Datum"),
                          {}, [&](const db::RowReader &r) {
                              z << feldtext(r.value(0)) + QLatin1Char('|') + feldtext(r.value(1));
                          });
        return z;
    };
    EXPECT_EQ(ereignisse(ziel), ohneAbgang(ereignisse(quelle)));
}
