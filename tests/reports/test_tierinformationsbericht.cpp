/*
 * Tests of tierinformationsbericht. Each test fills TierinfoOptionen, runs the report against the
 * test herd's database and compares the table, read through test::zeilen, with the expected rows.
 * The tests cover the per-animal sections, the event report, the time window, the tabular form and
 * its conflict with the other forms, and the input checks. They also cover the cause-of-leaving
 * choice, the sort field fallback and the helpers that tick the table boxes. A parametrised test
 * on a synthetic herd checks that the portion size never changes the saved result file.
 */
#include "berichtsherde.h"

#include "reports/tierinformationsbericht.h"
#include "synthherd.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

// Options that select Tierwahl::AktuellesTier with 1 as second value; the tests below expect this
// to yield Anna's rows only.
TierinfoOptionen anna()
{
    TierinfoOptionen o;
    o.tierauswahl = {int(Tierwahl::AktuellesTier), 1, {}};
    return o;
}

TEST(Tierinformationsbericht, AbschnitteZeileFuerZeile)
{
    test::Berichtsherde h;
    TierinfoOptionen o = anna();
    // The fields are given out of order on purpose: the expected lines come out as Lebensnr,
    // TierName, Zugangsgewicht, so field lines follow an order of their own and not that of
    // felder.
    o.felder = {QStringLiteral("Zugangsgewicht"), QStringLiteral("Lebensnr"), QStringLiteral("TierName")};
    // Tables 1 and 4 give the Besamungen and Kalbungen sections. Each section is a title row, a
    // column row, its data rows and an empty row, and the report ends with one more empty row.
    o.tabellen[1] = o.tabellen[4] = true;
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste) << qPrintable(a.meldung);
    // The Kalbungen column row is read from the Geburtenzugang table, so the test follows whatever
    // columns that table has.
    const L kalbfelder = h.db().columns(QStringLiteral("Geburtenzugang"));
    const QList<L> erwartet = {
        {"Lebensnr", "DE 01 000 00001"},
        {"TierName", "Anna"},
        {"Zugangsgewicht", "45,5"},   // the field lines are unformatted
        {},
        {"Besamungen"},
        {"Datum", "LNrBulle", "NameBulle", "NK", "BesamNr", "Embryo", "Bemerkung", "Kosten", "Kennung", "ID"},
        {"05.01.2009", "DE 09 111", "Bulli", "", "1", "", "", "15,50 €", "1", "1"},
        {"01.02.2009", "DE 09 111", "Bulli", "", "2", "", "", "15,50 €", "1", "2"},
        {},
        {"Kalbungen"},
        kalbfelder,
        {"10.03.2009", "W", "DE 01 000 00101", "Zwilling1", "", "", "2", "", "", "", "2", "38,50", "100,00 €", "", "", "", "0,00 €", "1", "1"},
        {"10.03.2009", "M", "DE 01 000 00102", "Zwilling2", "", "", "2", "", "", "", "2", "41,00", "120,00 €", "", "", "", "0,00 €", "1", "2"},
        {},
        {},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
    // As many columns as the widest row, keys x0 ..., empty captions.
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 19);
    EXPECT_EQ(a.tabelle.spalten().first().schluessel, QStringLiteral("x0"));
    EXPECT_TRUE(a.tabelle.spalten().last().beschriftung.isEmpty());
}

// Rule: a test day's value that was not measured is an empty cell, not "0,00"; a value there
// keeps its type's form. Anna's test of 01.05.2009 has milk 31,4 and nothing else.
TEST(Tierinformationsbericht, MlpAbschnittOhneWertLeer)
{
    test::Berichtsherde h;
    TierinfoOptionen o = anna();
    o.felder = {QStringLiteral("Lebensnr")};
    // Table 8 is the MLP section. The rows are Lebensnr, an empty row, the title, the column row
    // and the values, hence at least five.
    o.tabellen[8] = true;
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste) << qPrintable(a.meldung);
    const QList<L> z = test::zeilen(a.tabelle);
    ASSERT_GE(z.size(), 5);
    EXPECT_EQ(z.at(2), L{QStringLiteral("MLP-Prüfungsdaten")});
    const L felder = z.at(3);
    L erwartet;
    // The expected value row is built from the column row, so the test holds for any column set.
    // Only Datum, Menge, Kennung and ID are filled; Menge 31,4 shows as 31,40 in its two-decimal
    // form.
    for (const QString &f : felder) {
        if (f == QLatin1String("Datum"))
            erwartet << QStringLiteral("01.05.2009");
        else if (f == QLatin1String("Menge"))
            erwartet << QStringLiteral("31,40");
        else if (f == QLatin1String("Kennung") || f == QLatin1String("ID"))
            erwartet << QStringLiteral("1");
        else
            erwartet << QString();
    }
    EXPECT_EQ(z.at(4), erwartet);
}

TEST(Tierinformationsbericht, EreignisberichtNachDatumUndArt)
{
    test::Berichtsherde h;
    TierinfoOptionen o = anna();
    o.felder = {QStringLiteral("Lebensnr")};
    o.ereignisbericht = true;
    o.tabellen.fill(true);
    // With every box ticked, clicking the event report must untick the Futterdaten box, which the
    // event report does not offer.
    tierinfoEreignisberichtGeklickt(o);
    EXPECT_FALSE(o.tabellen[kFutterdatenBox]);
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    // One row per booking, sorted by date with the undated booking first. A date with several
    // bookings, such as the two calvings of 10.03.2009, gives one row each.
    const QList<L> erwartet = {
        {"Lebensnr", "DE 01 000 00001"},
        {},
        {"", "Terbezogener Termin"},   // a booking without a date: empty date cell
        {"31.12.2008", "Gesundheitsdatensatz"},
        {"01.01.2009", "Gesundheitsdatensatz"},
        {"05.01.2009", "Besamung"},
        {"05.01.2009", "Rindern"},
        {"05.01.2009", "Terbezogener Termin"},
        {"01.02.2009", "Besamung"},
        {"01.03.2009", "Trächtigkeitsfeststellung"},
        {"10.03.2009", "Kalbung"},
        {"10.03.2009", "Kalbung"},
        {"20.04.2009", "Trockenstellung"},
        {"01.05.2009", "MLP-Prüfung"},
        {"01.01.2010", "Gesundheitsdatensatz"},
        {},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Tierinformationsbericht, ZeitraumBeschraenktNurDieBuchungen)
{
    test::Berichtsherde h;
    TierinfoOptionen o = anna();
    o.felder = {QStringLiteral("Lebensnr")};
    o.ereignisbericht = true;
    o.tabellen[5] = o.tabellen[6] = true;
    // Tables 5 and 6 give the health and appointment rows. The window 2009 keeps 01.01.2009 and
    // 05.01.2009 and drops 31.12.2008, 01.01.2010 and the undated booking, while the field line
    // stays.
    o.zeitraum = {true, QStringLiteral("01.01.2009"), QStringLiteral("31.12.2009")};
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    const QList<L> erwartet = {
        {"Lebensnr", "DE 01 000 00001"}, {}, {"01.01.2009", "Gesundheitsdatensatz"}, {"05.01.2009", "Terbezogener Termin"}, {},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Tierinformationsbericht, EreignisberichtOhneTabelleGibtFeldzeilenUndZweiLeerzeilen)
{
    test::Berichtsherde h;
    TierinfoOptionen o;
    // Tierwahl::Maennlich selects Max alone; with no table ticked the event report is his field
    // lines followed by two empty rows.
    o.tierauswahl = {int(Tierwahl::Maennlich), {}, {}};
    o.felder = {QStringLiteral("TierName"), QStringLiteral("ID")};
    o.ereignisbericht = true;
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"TierName", "Max"}, {}, {}}));   // ID is never a line
}

TEST(Tierinformationsbericht, OhneFeldWerdenAlleGewaehltUndIdNieGezeigt)
{
    test::Berichtsherde h;
    TierinfoOptionen o = anna();
    // An empty field list is filled in place: o is passed by reference and afterwards holds every
    // Tierdaten field.
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    const L alle = tierdatenFelder(h.db());
    EXPECT_EQ(o.felder, alle);
    // Every field except ID gives one line, plus the two closing empty rows. With 20 fields, for
    // example, that makes 19 + 2 = 21 rows.
    EXPECT_EQ(a.tabelle.anzahlZeilen(), alle.size() - 1 + 2);
    for (int z = 0; z < alle.size() - 1; ++z)
        EXPECT_NE(a.tabelle.zellText(z, 0), QStringLiteral("ID"));
    // The note keeps its TAB and line break inside its one cell.
    const int notiz = int(alle.indexOf(QStringLiteral("NotizText")));
    EXPECT_EQ(a.tabelle.zeile(notiz), (L{"NotizText", QStringLiteral("Klaue\tlinks\r\nprüfen")}));
}

TEST(Tierinformationsbericht, TabellarischMitFormkonflikt)
{
    test::Berichtsherde h;
    TierinfoOptionen o;
    o.tabellarisch = true;
    o.ereignisbericht = true;
    // Tabular form, event report and a table all at once is a conflict. The report returns the
    // conflict hint, unticks every table and clears ereignisbericht, and the tabular form stays.
    o.tabellen[0] = true;
    o.felder = {QStringLiteral("Lebensnr"), QStringLiteral("Zugangsgewicht"), QStringLiteral("Einkaufspreis")};
    const Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(a.hinweise, L{tierinfoFormkonflikt()});
    EXPECT_TRUE(std::none_of(o.tabellen.begin(), o.tabellen.end(), [](bool b) { return b; }));
    EXPECT_TRUE(o.tabellarisch);
    EXPECT_FALSE(o.ereignisbericht);
    // The tabular form has one column per field, captioned with the field's name, and one row per
    // animal. Its values are formatted by field type: 45,50 here against the unformatted 45,5 of a
    // field line.
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 3);
    EXPECT_EQ(a.tabelle.spalten().at(1).beschriftung, QStringLiteral("Zugangsgewicht"));
    const QList<L> erwartet = {
        {"DE 01 000 00001", "45,50", "1.250,00 €"},   // formatted by field type
        {"DE 01 000 00002", "0,00", "0,00 €"},
        {"DE 01 000 00004", "0,00", "0,00 €"},
        {"DE 01 000 00005", "0,00", "0,00 €"},
        {"DE 01 000 00006", "0,00", "0,00 €"},
        {"DE 01 000 00006", "0,00", "0,00 €"},
    };
    EXPECT_EQ(test::zeilen(a.tabelle), erwartet);
}

TEST(Tierinformationsbericht, PruefungenUndKeineTiere)
{
    test::Berichtsherde h;
    TierinfoOptionen o;
    // A blank cause and a from-date after the to-date are both reported at once, as Befunde in
    // that order, instead of a list.
    o.tierauswahl = {int(Tierwahl::Abgangsursache), {}, QStringLiteral("  ")};
    o.zeitraum = {true, QStringLiteral("31.02.2009"), QStringLiteral("01.01.2009")};
    Berichtsausgang a = tierinformationsbericht(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Befunde);
    EXPECT_EQ(a.befunde.texts(), (L{kZeitraumFalsch, kKeineAbgangsursache}));

    o.zeitraum = {};
    // Unbekannt is a well-formed cause that abgangsursachen does not list, so no animal matches
    // and the result is the no-animals message.
    o.tierauswahl.abgangsursache = QStringLiteral("Unbekannt");
    a = tierinformationsbericht(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung, kTierinfoKeineTiere);
}

TEST(Tierinformationsbericht, AbgangsursacheMitApostrophUndSortierung)
{
    test::Berichtsherde h;
    const L ursachen = abgangsursachen(h.db());
    // The causes come back sorted, with the empty cause first; the one with apostrophes must still
    // select exactly Carla.
    EXPECT_EQ(ursachen, (L{"", "Tod", "Verkauf 'Zucht'"}));
    TierinfoOptionen o;
    o.tierauswahl = {int(Tierwahl::Abgangsursache), {}, ursachen.at(2)};
    o.felder = {QStringLiteral("TierName")};
    o.tabellarisch = true;
    Berichtsausgang a = tierinformationsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Carla"}}));

    // A sort field that Tierdaten does not have sorts by Lebensnr, as no choice does.
    const L felder = tierdatenFelder(h.db());
    // Index -1 falls back to Lebensnr and index 1 gives TierName.
    EXPECT_EQ(tierinfoSortierfeld(felder, -1), QStringLiteral("Lebensnr"));
    EXPECT_EQ(tierinfoSortierfeld(felder, 1), QStringLiteral("TierName"));
    o.tierauswahl = {int(Tierwahl::Kuehe), {}, {}};
    // A sort field that is not a Tierdaten field sorts by Lebensnr, giving Anna, Berta, Erna,
    // Frida.
    o.sortierfeld = QStringLiteral("Lebensnr; drop table Tierdaten");
    a = tierinformationsbericht(o, h.db());
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"Anna"}, {"Berta"}, {"Erna"}, {"Frida"}}));
    o.sortierfeld = QStringLiteral("StallPlatz");
    o.felder = {QStringLiteral("StallPlatz")};
    a = tierinformationsbericht(o, h.db());
    // Sorting by StallPlatz gives A1, A2, C2, C3.
    EXPECT_EQ(test::zeilen(a.tabelle), (QList<L>{{"A1"}, {"A2"}, {"C2"}, {"C3"}}));
}

TEST(Tierinformationsbericht, AlleUndKeineUnterDenTabellen)
{
    TierinfoOptionen o;
    o.ereignisbericht = true;
    // Ticking all with the event report set ticks all nine boxes except Futterdaten and clears the
    // tabular form. Unticking all clears every box and sets the tabular form again.
    tierinfoAlleTabellen(o, true);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(o.tabellen[size_t(i)], i != kFutterdatenBox) << i;
    EXPECT_FALSE(o.tabellarisch);
    tierinfoAlleTabellen(o, false);
    EXPECT_TRUE(std::none_of(o.tabellen.begin(), o.tabellen.end(), [](bool b) { return b; }));
    EXPECT_TRUE(o.tabellarisch);
}

} // namespace

namespace {

// The report's result file is the same whether the animals are built in one portion or in many,
// in every per-animal form, over a herd with bookings in every table.
struct PortionenFall
{
    // Becomes the test's name suffix through the name generator of INSTANTIATE_TEST_SUITE_P.
    const char *name;
    // Runs the report in event-report form instead of sections.
    bool ereignisbericht;
    // Restricts bookings to 2000 through 2005.
    bool zeitraum;
};

class PortionenAendernDieListeNicht : public ::testing::TestWithParam<PortionenFall>
{
};

TEST_P(PortionenAendernDieListeNicht, ErgebnisdateiGleich)
{
    test::TestContext h;
    bench::HerdOptions herde;
    // 300 animals with 15000 events; no ledger rows are inserted.
    herde.animals = 300;
    herde.events = 15000;
    herde.ledgerRows = 0;
    bench::synthHerdEinfuegen(h.db(), herde);

    // Runs the report with the given portion size, saves its table to a file named after the
    // portion and returns the file's bytes, or empty bytes if it cannot be read.
    const auto datei = [&](int portion) {
        TierinfoOptionen o;
        o.tabellen.fill(true);
        o.ereignisbericht = GetParam().ereignisbericht;
        if (GetParam().zeitraum)
            o.zeitraum = {true, QStringLiteral("01.01.2000"), QStringLiteral("31.12.2005")};
        o.sortierfeld = QStringLiteral("TierName");
        const Berichtsausgang a = tierinformationsbericht(o, h.db(), {}, portion);
        EXPECT_EQ(a.art, Berichtsausgang::Art::Liste) << qPrintable(a.meldung);
        const QString pfad = QDir(h.dir.path()).filePath(QStringLiteral("portion%1.txt").arg(portion));
        EXPECT_TRUE(a.tabelle.speichern(pfad));
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // 1000000 exceeds the 300 animals, so this is the one-portion reference. More than 3000 lines
    // make sure the comparison is not between near-empty files.
    const QByteArray eine = datei(1000000);
    ASSERT_GT(eine.count('\n'), 3000);
    // Sizes 1 and 299 give the extremes: every animal alone, and one full portion plus a single
    // animal. Size 7 gives 42 full portions and 6 left over.
    for (int portion : {1, 7, 64, 299})
        EXPECT_EQ(datei(portion), eine) << "portion " << portion;
}

INSTANTIATE_TEST_SUITE_P(Formen, PortionenAendernDieListeNicht,
                         ::testing::Values(PortionenFall{"Abschnitte", false, false}, PortionenFall{"Ereignisbericht", true, false},
                                           PortionenFall{"AbschnitteImZeitraum", false, true}),
                         [](const auto &fall) { return std::string(fall.param.name); });

} // namespace
