/*
 * Tests sonstigerBericht, which works out per-animal figures from calving (Geburtenzugang) and
 * insemination (Besamung) dates, plus two herd-wide figures that come back as a text box instead
 * of a table. The helpers write rows straight into the test database, with dates given as day
 * offsets from 01.01.2008. werte reduces each result to its value column, or to the bracketed
 * message, so every case compares against a plain string list. The parameterised EinTier suite
 * runs one animal's history per case. The plain tests cover columns, sorting, the lactation
 * filter, animal choice, the herd boxes, and a run of every figure on the fixture herd. The report
 * date is always 15.06.2009.
 */
#include "berichtsherde.h"

#include "reports/gesundheitsbericht.h"
#include "reports/sonstigerbericht.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

// Days counted from 01.01.2008; -1 stores a row without a date.
QVariant tag(int versatz)
{
    // A null QVariant is stored as SQL NULL, which is how LeereDatenUebersprungen gets rows
    // without a date.
    if (versatz < 0)
        return QVariant();
    // For example, tag(366) gives "2009-01-01" because 2008 has 366 days.
    return QDate(2008, 1, 1).addDays(versatz).toString(Qt::ISODate);
}

// The name is always "Kuh<id>", the stall place "S<id>" and the sex 'W'. The column tests read
// these back as "Kuh1" and "S1". Lactations, leaving date and selection default to NULL.
void tierAnlegen(db::Database &db, qint64 id, const QString &lnr, const QVariant &anzLakt = QVariant(),
                 const QVariant &abgang = QVariant(), const QVariant &selektiert = QVariant())
{
    db.exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, TierName, StallPlatz, AnzLakt, Abgangsdatum, Selektiert, Geschlecht)"
                           " values (?, ?, ?, ?, ?, ?, ?, 'W')"),
            {id, lnr, QStringLiteral("Kuh%1").arg(id), QStringLiteral("S%1").arg(id), anzLakt, abgang, selektiert});
}

void buchen(db::Database &db, const QString &tabelle, qint64 id, const std::vector<int> &tage)
{
    // Each offset becomes its own row, so a repeated offset yields a duplicate event on the same
    // day, as the twin cases need.
    for (int t : tage)
        db.exec(QStringLiteral("insert into %1 (Kennung, Datum) values (?, ?)").arg(tabelle), {id, tag(t)});
}

// The value column of a list, or the message of a run that is no list.
L werte(const Berichtsausgang &a)
{
    // The message is wrapped in angle brackets so that it can sit in the same list type as values
    // and be compared with kLeer.
    if (!a.istListe())
        return {QStringLiteral("<") + a.meldung + QStringLiteral(">")};
    L out;
    // The value is the last column because the animal columns come before it, as in
    // SpaltenUndZeilenMitTierfeldern, where "wert" is column 3.
    const int s = a.tabelle.anzahlSpalten() - 1;
    for (int z = 0; z < a.tabelle.anzahlZeilen(); ++z)
        out << a.tabelle.zellText(z, s);
    return out;
}

const QString kLeer = QStringLiteral("<") + kKeineDaten + QStringLiteral(">");

// This is one animal's history. The name becomes the test name, kennzahl selects the figure, the
// two vectors are day offsets, and erwartet is the value column, where empty means no data.
struct Geschichte
{
    const char *name;
    int kennzahl;
    std::vector<int> kalbungen;
    std::vector<int> besamungen;
    L erwartet;
    // Setting a leaving day also switches the animal choice to Tierwahl::Selektiert in the test
    // body.
    std::optional<int> abgang = std::nullopt;
};

class EinTier : public ::testing::TestWithParam<Geschichte>
{
};

TEST_P(EinTier, Kennzahl)
{
    const Geschichte &g = GetParam();
    test::TestContext c;
    // The animal has two lactations and only leaves when the case gives a day.
    tierAnlegen(c.db(), 1, QStringLiteral("DE 1"), 2, g.abgang ? tag(*g.abgang) : QVariant());
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 1, g.kalbungen);
    buchen(c.db(), QStringLiteral("Besamung"), 1, g.besamungen);
    SonstigeOptionen o;
    // Only the first animal column is switched on, so the value sits in column 1.
    o.tierspalten = {true, false, false};
    o.tierauswahl.option = g.abgang ? int(Tierwahl::Selektiert) : int(Tierwahl::ImBestand);
    const Berichtsausgang a = sonstigerBericht(g.kennzahl, o, c.db(), QDate(2009, 6, 15));
    const L ist = werte(a);
    // An empty list on either side is mapped to kLeer, so an empty table and a kKeineDaten message
    // count as the same outcome.
    EXPECT_EQ(ist.isEmpty() ? L{kLeer} : ist, g.erwartet.isEmpty() ? L{kLeer} : g.erwartet);
}

// 2008 is a leap year: 01.01.2008 to 01.01.2009 are 366 days.
const std::vector<Geschichte> kGeschichten = {
    {"ZwillingeEineKalbung", Zwischenkalbezeiten, {0, 0, 366}, {}, {L{QStringLiteral(" 366")}}},
    {"ZwillingeMittel", ZwischenkalbezeitMittel, {0, 0, 366, 366, 700}, {}, {L{QStringLiteral("350,0")}}},
    {"ZwillingeIndex", Besamungsindex, {0, 0, 366}, {30, 30, 60}, {L{QStringLiteral("1,0")}}},
    {"IndexDreiZuZwei", Besamungsindex, {0, 366}, {30, 60, 400}, {L{QStringLiteral("1,5")}}},
    {"IndexOhneKalbung", Besamungsindex, {}, {30, 60}, {}},
    {"EineKalbungKeinIntervall", Zwischenkalbezeiten, {10}, {40}, {}},
    {"EineKalbungKeinMittel", ZwischenkalbezeitMittel, {10}, {40}, {}},
    {"EineKalbungRastzeit", Rastzeiten, {10}, {5, 40}, {L{QStringLiteral(" 30")}}},
    {"EineKalbungRastzeitMittel", RastzeitMittel, {10}, {40}, {L{QStringLiteral("30,0")}}},
    {"EineKalbungKeineZwischentragezeit", Zwischentragezeiten, {10}, {40}, {}},
    {"KalbungOhneBesamungDanach", Rastzeiten, {10}, {5}, {}},
    {"Luecken4_5_150_151", Zwischenbesamungszeiten, {}, {0, 4, 9, 159, 310}, {L{QStringLiteral(" 5"), QStringLiteral(" 150")}}},
    {"LueckenSumme", Verzoegerungszeit, {}, {0, 4, 9, 159, 310}, {L{QStringLiteral("155")}}},
    {"LueckenMittel", ZwischenbesamungMittel, {}, {0, 4, 9, 159, 310}, {L{QStringLiteral("77,5")}}},
    {"ZweiBesamungen200TageSumme", Verzoegerungszeit, {}, {0, 200}, {L{QStringLiteral("0")}}},
    {"ZweiBesamungen200TageKeinMittel", ZwischenbesamungMittel, {}, {0, 200}, {}},
    {"EineBesamungKeineVerzoegerung", Verzoegerungszeit, {}, {0}, {}},
    {"DoppelteBesamungEinTag", Zwischenbesamungszeiten, {}, {0, 0, 20}, {L{QStringLiteral(" 20")}}},
    {"RastzeitUeberNaechsteKalbung", Rastzeiten, {0, 366}, {425}, {L{QStringLiteral(" 425"), QStringLiteral(" 59")}}},
    {"RastzeitUeberNaechsteKalbungMittel", RastzeitMittel, {0, 366}, {425}, {L{QStringLiteral("242,0")}}},
    {"ZwischentragezeitOhneBesamungDazwischen", Zwischentragezeiten, {0, 366}, {425}, {}},
    {"ZwischentragezeitLetzteBesamung", Zwischentragezeiten, {0, 366}, {31, 60, 366, 400}, {L{QStringLiteral(" 60")}}},
    {"ZwischentragezeitBesamungAmKalbetag", Zwischentragezeiten, {0, 366}, {0, 366}, {}},
    {"ZwischentragezeitMittel", ZwischentragezeitMittel, {0, 366, 700}, {60, 400}, {L{QStringLiteral("47,0")}}},
    {"MittelHalbNachOben", ZwischenbesamungMittel, {}, {0, 20, 40, 60, 85}, {L{QStringLiteral("21,3")}}},
    {"LeereDatenUebersprungen", Zwischenkalbezeiten, {-1, 0, 366}, {-1}, {L{QStringLiteral(" 366")}}},
    {"NutzungsdauerZweiJahre", Nutzungsdauer, {}, {-1, 100, 200}, {L{QStringLiteral("2,00")}}, 830},
    {"NutzungsdauerOhneBesamung", Nutzungsdauer, {}, {}, {}, 830},
};

// The case name is used as the gtest parameter name, so each name must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sonstigerbericht, EinTier, ::testing::ValuesIn(kGeschichten),
                         [](const auto &p) { return std::string(p.param.name); });

// Passing the default options with no animal column checked must switch all three on inside o,
// because o is taken by reference.
TEST(Sonstigerbericht, SpaltenUndZeilenMitTierfeldern)
{
    test::TestContext c;
    tierAnlegen(c.db(), 1, QStringLiteral("DE 'B'"));
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 1, {0, 366});
    SonstigeOptionen o;   // no animal column: all three are checked
    const Berichtsausgang a = sonstigerBericht(Zwischenkalbezeiten, o, c.db(), QDate(2009, 6, 15));
    ASSERT_TRUE(a.istListe()) << qPrintable(a.meldung);
    EXPECT_EQ(o.tierspalten, (std::array<bool, 3>{true, true, true}));
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 4);
    const auto &s = a.tabelle.spalten();
    EXPECT_EQ(s.at(0).schluessel, QStringLiteral("lebensnr"));
    EXPECT_EQ(s.at(1).beschriftung, QStringLiteral("Tiername"));
    EXPECT_EQ(s.at(2).beschriftung, QStringLiteral("StallPlatz"));
    EXPECT_EQ(s.at(3).schluessel, QStringLiteral("wert"));
    EXPECT_EQ(s.at(3).beschriftung, QStringLiteral("Zwischenkalbezeit(Tage)"));
    EXPECT_EQ(s.at(3).ausrichtung, int(output::Rechts));
    // The apostrophes in "DE 'B'" come out as backticks in the list.
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{L{QStringLiteral("DE `B`"), QStringLiteral("Kuh1"), QStringLiteral("S1"), QStringLiteral(" 366")}}));
}

// Sorting by name (1) must switch on the name column. The result "anna" before "Zora" shows that
// the order is not raw character code order, where 'Z' comes before 'a'.
TEST(Sonstigerbericht, SortierungKreuztIhreSpalteAn)
{
    test::TestContext c;
    tierAnlegen(c.db(), 1, QStringLiteral("DE 1"));
    tierAnlegen(c.db(), 2, QStringLiteral("DE 2"));
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 1, {0, 366});
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 2, {0, 300});
    c.db().exec(QStringLiteral("update Tierdaten set TierName = 'Zora' where ID = 1"));
    c.db().exec(QStringLiteral("update Tierdaten set TierName = 'anna' where ID = 2"));
    SonstigeOptionen o;
    o.tierspalten = {true, false, false};
    o.sortierung = 1;   // "Name" with the name column unchecked
    const Berichtsausgang a = sonstigerBericht(Zwischenkalbezeiten, o, c.db(), QDate(2009, 6, 15));
    ASSERT_TRUE(a.istListe());
    EXPECT_EQ(o.tierspalten, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{L{QStringLiteral("DE 2"), QStringLiteral("anna"), QStringLiteral(" 300")},
                                                 L{QStringLiteral("DE 1"), QStringLiteral("Zora"), QStringLiteral(" 366")}}));
}

TEST(Sonstigerbericht, WertsortierungNachZahlAbsteigendUndStabil)
{
    test::TestContext c;
    tierAnlegen(c.db(), 1, QStringLiteral("DE 1"));
    tierAnlegen(c.db(), 2, QStringLiteral("DE 2"));
    tierAnlegen(c.db(), 3, QStringLiteral("DE 3"));
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 1, {0, 400});
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 2, {0, 1000});
    buchen(c.db(), QStringLiteral("Geburtenzugang"), 3, {0, 400});
    SonstigeOptionen o;
    o.tierspalten = {true, false, false};
    // The stored value 7 is read as 3, which sorts by value descending. The two 400s keep their
    // insertion order (DE 1 before DE 3), which shows the sort is stable.
    o.sortierung = 7;   // a stored value above 3 reads as 3
    Berichtsausgang a = sonstigerBericht(Zwischenkalbezeiten, o, c.db(), QDate(2009, 6, 15));
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{L{QStringLiteral("DE 2"), QStringLiteral(" 1000")},
                                                 L{QStringLiteral("DE 1"), QStringLiteral(" 400")},
                                                 L{QStringLiteral("DE 3"), QStringLiteral(" 400")}}));

    // Means 12,5 and 9,0: by number, not by text.
    c.db().exec(QStringLiteral("delete from Geburtenzugang"));
    // Gaps of 9 and 9 give a mean of 9,0, and gaps of 12 and 13 give 12,5. Compared as text, "9,0"
    // would come first in descending order.
    buchen(c.db(), QStringLiteral("Besamung"), 1, {0, 9, 18});
    buchen(c.db(), QStringLiteral("Besamung"), 2, {0, 12, 25});
    a = sonstigerBericht(ZwischenbesamungMittel, o, c.db(), QDate(2009, 6, 15));
    EXPECT_EQ(werte(a), (L{QStringLiteral("12,5"), QStringLiteral("9,0")}));
}

TEST(Sonstigerbericht, TiereAbLaktationen)
{
    test::TestContext c;
    tierAnlegen(c.db(), 1, QStringLiteral("DE 1"), 0);
    tierAnlegen(c.db(), 2, QStringLiteral("DE 2"), 1);
    tierAnlegen(c.db(), 3, QStringLiteral("DE 3"), 3);
    tierAnlegen(c.db(), 4, QStringLiteral("DE 4"));
    SonstigeOptionen o;
    o.tierspalten = {true, false, false};
    // An empty, "0" or "*" threshold is read as 1 and written back into o. The animals with 0 or
    // NULL lactations drop out, and the listed values are the lactation counts 1 and 3.
    for (const QString &leer : {QString(), QStringLiteral("0"), QStringLiteral("*")}) {
        o.laktationen = leer;
        EXPECT_EQ(werte(sonstigerBericht(TiereAbLaktationen, o, c.db(), QDate(2009, 6, 15))), (L{QStringLiteral("1"), QStringLiteral("3")}))
            << qPrintable(leer);
        EXPECT_EQ(o.laktationen, QStringLiteral("1"));
    }
    o.laktationen = QStringLiteral("3");
    EXPECT_EQ(werte(sonstigerBericht(TiereAbLaktationen, o, c.db(), QDate(2009, 6, 15))), L{QStringLiteral("3")});
    EXPECT_EQ(o.laktationen, QStringLiteral("3"));
    o.laktationen = QStringLiteral("99");
    // No animal has 99 or more lactations, so the run gives the no-data message.
    EXPECT_EQ(werte(sonstigerBericht(TiereAbLaktationen, o, c.db(), QDate(2009, 6, 15))), L{kLeer});
}

TEST(Sonstigerbericht, TierauswahlUndAbgaenge)
{
    test::TestContext c;
    tierAnlegen(c.db(), 1, QStringLiteral("DE 1"), 1);
    tierAnlegen(c.db(), 2, QStringLiteral("DE 2"), 1, tag(500), QStringLiteral("X"));
    tierAnlegen(c.db(), 3, QStringLiteral("DE 3"), 1, tag(565));
    buchen(c.db(), QStringLiteral("Besamung"), 1, {0});
    buchen(c.db(), QStringLiteral("Besamung"), 2, {135});
    buchen(c.db(), QStringLiteral("Besamung"), 3, {200});
    SonstigeOptionen o;
    o.tierspalten = {true, false, false};
    // Column 0 holds the Lebensnr, because only the first animal column is checked.
    auto lnr = [](const Berichtsausgang &a) {
        L out;
        for (int z = 0; z < a.tabelle.anzahlZeilen(); ++z)
            out << a.tabelle.zellText(z, 0);
        return out;
    };
    // "Selektierte Tiere" includes the selected animal that left.
    o.tierauswahl.option = int(Tierwahl::Selektiert);
    // Only animal 2 carries a selection mark, so animals 1 and 3 are not listed.
    EXPECT_EQ(lnr(sonstigerBericht(TiereAbLaktationen, o, c.db(), QDate(2009, 6, 15))), L{QStringLiteral("DE 2")});
    // Figure 13 takes every animal that left, whatever the choice: 365 days are 1,00 year.
    o.tierauswahl.option = int(Tierwahl::AktuellesTier);
    o.tierauswahl.aktuellesTier = 1;
    const Berichtsausgang a = sonstigerBericht(Nutzungsdauer, o, c.db(), QDate(2009, 6, 15));
    EXPECT_EQ(lnr(a), (L{QStringLiteral("DE 2"), QStringLiteral("DE 3")}));
    // Both animals that left have their first insemination 365 days before leaving: 500 - 135 and
    // 565 - 200.
    EXPECT_EQ(werte(a), (L{QStringLiteral("1,00"), QStringLiteral("1,00")}));
    // No animal for the choice.
    o.tierauswahl.aktuellesTier.reset();
    // With no current animal the message is kKeineDatenGefunden, not the kKeineDaten of an empty
    // list.
    EXPECT_EQ(werte(sonstigerBericht(Zwischenkalbezeiten, o, c.db(), QDate(2009, 6, 15))),
              L{QStringLiteral("<") + kKeineDatenGefunden + QStringLiteral(">")});
}

// ---- The herd-wide boxes ----

void zyklus(db::Database &db, qint64 id, const QVariant &kalbung, const QVariant &besamung, const QVariant &traechtig,
            const QVariant &abgang = QVariant())
{
    // These rows hold only the last calving, last insemination, last pregnancy check and leaving
    // date, which is all the herd boxes read.
    db.exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, L_Kalbung, L_Besamung, L_Traechtigkeit, Abgangsdatum)"
                           " values (?, ?, ?, ?, ?, ?)"),
            {id, QStringLiteral("DE %1").arg(id), kalbung, besamung, traechtig, abgang});
}

QString kasten(const QString &kopf, const QString &erklaerung, const QString &zeile1, const QString &zeile2)
{
    // The box has six lines joined with CRLF: heading, blank line, explanation, blank line, then
    // the two counts.
    return L{kopf, QString(), erklaerung, QString(), zeile1, zeile2}.join(QStringLiteral("\r\n"));
}

// Animal 1 was inseminated exactly 90 days before the work date and animal 2 89 days before, so n
// = 2 and k = 1, giving 50,00. Animal 4's insemination precedes its calving and animal 5 has left,
// so neither counts.
TEST(Sonstigerbericht, NonReturnRate90ZaehltBisArbeitsdatum)
{
    test::TestContext c;
    const QDate arbeitsdatum(2009, 6, 15);
    const QString kalbung = QStringLiteral("2009-01-01");
    zyklus(c.db(), 1, kalbung, arbeitsdatum.addDays(-90).toString(Qt::ISODate), QVariant());   // counted in k
    zyklus(c.db(), 2, kalbung, arbeitsdatum.addDays(-89).toString(Qt::ISODate), QVariant());   // in n only
    zyklus(c.db(), 3, QVariant(), QStringLiteral("2009-01-02"), QVariant());                   // no calving: neither
    zyklus(c.db(), 4, kalbung, QStringLiteral("2008-12-01"), QVariant());                      // before the calving
    zyklus(c.db(), 5, kalbung, QStringLiteral("2009-01-02"), QVariant(), QStringLiteral("2009-05-01"));   // left
    SonstigeOptionen o;
    const Berichtsausgang a = sonstigerBericht(NonReturnRate90, o, c.db(), arbeitsdatum);
    EXPECT_EQ(a.art, Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung,
              kasten(QStringLiteral("Der Wert Non-Return_Rate 90 beträgt: 50,00"),
                     QStringLiteral("Dieser Wert sagt aus, wieviele Tiere des aktuellen Bestandes mit Erstbesamung prozentual seit "
                                    "90 Tagen besamt sind. Es wurden hierfür folgende Daten ermittelt:"),
                     QStringLiteral("Anzahl Tiere mit Besamung (ohne Kalbung): 2"), QStringLiteral("Anzahl Tiere davon über 90 Tage besamt: 1")));
    // One day later both count.
    EXPECT_TRUE(sonstigerBericht(NonReturnRate90, o, c.db(), arbeitsdatum.addDays(1)).meldung.startsWith(
        QStringLiteral("Der Wert Non-Return_Rate 90 beträgt: 100,00\r\n")));
    // Nobody inseminated after calving.
    c.db().exec(QStringLiteral("delete from Tierdaten where ID in (1, 2)"));
    // Without an animal inseminated after calving, the whole result is the single message instead
    // of a box.
    EXPECT_EQ(sonstigerBericht(NonReturnRate90, o, c.db(), arbeitsdatum).meldung, kKeineBesamtenTiere);
}

TEST(Sonstigerbericht, AnteilTragenderMitFaersenImNenner)
{
    test::TestContext c;
    const QString erklaerung = QStringLiteral("Dieser Wert sagt aus, wieviele Tiere des aktuellen Bestandes mit mindestens einer Besamung "
                                              "prozentual tragend sind. Es wurden hierfür folgende Daten ermittelt:");
    SonstigeOptionen o;
    // No inseminated animal in stock: nothing to divide by, the share reads 0.
    zyklus(c.db(), 9, QVariant(), QVariant(), QStringLiteral("2009-03-01"));   // a check but no insemination
    // The denominator is 0 here, yet the share reads 0,00 and the box is still built.
    EXPECT_EQ(sonstigerBericht(AnteilTragender, o, c.db(), QDate(2009, 6, 15)).meldung,
              kasten(QStringLiteral("Anzahl tragender Tiere in Prozent: 0,00"), erklaerung,
                     QStringLiteral("Anzahl Tiere mit mindestens einer Besamung: 0"),
                     QStringLiteral("Anzahl Tiere mit Trächtigkeitsfeststellung und ohne Kalbung: 0")));

    zyklus(c.db(), 1, QStringLiteral("2009-01-01"), QStringLiteral("2009-02-01"), QStringLiteral("2009-03-01"));   // pregnant
    zyklus(c.db(), 2, QStringLiteral("2009-01-01"), QStringLiteral("2009-02-01"), QVariant());
    zyklus(c.db(), 3, QVariant(), QStringLiteral("2009-02-01"), QStringLiteral("2009-03-01"));   // heifer: denominator only
    zyklus(c.db(), 4, QStringLiteral("2009-01-01"), QStringLiteral("2009-02-01"), QStringLiteral("2009-03-01"),
           QStringLiteral("2009-04-01"));   // left
    // Animals 1, 2 and 3 are in stock with an insemination, so 3 form the denominator. Only animal
    // 1 counts as pregnant, giving 1/3 = 33,33. Animal 4 has left and counts in neither.
    const Berichtsausgang a = sonstigerBericht(AnteilTragender, o, c.db(), QDate(2009, 6, 15));
    EXPECT_EQ(a.art, Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung, kasten(QStringLiteral("Anzahl tragender Tiere in Prozent: 33,33"), erklaerung,
                                QStringLiteral("Anzahl Tiere mit mindestens einer Besamung: 3"),
                                QStringLiteral("Anzahl Tiere mit Trächtigkeitsfeststellung und ohne Kalbung: 1")));
}

TEST(Sonstigerbericht, BerichtsherdeLaeuftFuerJedeKennzahl)
{
    test::Berichtsherde h;
    // Every figure index from 0 below kAnzahlKennzahlen must run on the fixture herd without an
    // Fehler result and must have a button text.
    for (int k = 0; k < kAnzahlKennzahlen; ++k) {
        SonstigeOptionen o;
        const Berichtsausgang a = sonstigerBericht(k, o, h.db(), QDate(2009, 6, 15));
        EXPECT_NE(a.art, Berichtsausgang::Art::Fehler) << k << qPrintable(a.meldung);
        EXPECT_FALSE(kennzahlKnopf(k).isEmpty());
    }
}

} // namespace
