/*
 * Tests for the health report on the shared test herd. Empty options are filled with every animal
 * column and every field, and cells are formatted by field type. The three text filters (index 0
 * diagnosis, 1 doctor, 2 medicine in the test data) add a column and compare their text only as a
 * value. The sort order must come from a fixed list, and a reversed time span is reported as a
 * finding. The helper spalte reads one column by its label, and the parametrized cases check that
 * quotes and wildcard characters never widen or change the result.
 */
#include "berichtsherde.h"

#include "reports/gesundheitsbericht.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

// Uses the last column whose label matches. If no column matches, every row gives "<keine
// Spalte>", so a missing column fails the comparison visibly instead of indexing out of range. A
// table with no rows gives an empty list.
L spalte(const Berichtstabelle &t, const QString &beschriftung)
{
    int s = -1;
    for (int i = 0; i < t.anzahlSpalten(); ++i)
        if (t.spalten().at(i).beschriftung == beschriftung)
            s = i;
    L out;
    for (int z = 0; z < t.anzahlZeilen(); ++z)
        out << (s < 0 ? QStringLiteral("<keine Spalte>") : t.zellText(z, s));
    return out;
}

TEST(Gesundheitsbericht, NichtsGewaehltListetAllesFormatiert)
{
    test::Berichtsherde h;
    GesundheitsOptionen o;
    const Berichtsausgang a = gesundheitsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste) << qPrintable(a.meldung);
    // With nothing chosen, the report writes back all three animal columns and the full field list
    // into the options.
    EXPECT_EQ(o.tierspalten, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(o.felder, gesundheitFelder(h.db()));
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 18);
    EXPECT_EQ(a.tabelle.spalten().at(1).beschriftung, QStringLiteral("Tiername"));
    EXPECT_EQ(a.tabelle.spalten().at(3).ausrichtung, int(output::Links));    // Datum
    EXPECT_EQ(a.tabelle.spalten().at(5).ausrichtung, int(output::Rechts));   // Menge, Single
    EXPECT_EQ(a.tabelle.spalten().at(12).ausrichtung, int(output::Rechts));  // WartezeitMilch, Integer
    EXPECT_EQ(a.tabelle.spalten().at(15).ausrichtung, int(output::Rechts));  // Kosten, Currency
    EXPECT_EQ(a.tabelle.spalten().at(7).ausrichtung, int(output::Links));    // Arzt, Text
    // Animals in stock only (Carla has left); in the order the treatments were entered.
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("ID")), (L{"1", "2", "3", "5", "6"}));
    // The stored doctor's name keeps its backtick. An empty unit or date stays an empty cell, not
    // a placeholder.
    EXPECT_EQ(a.tabelle.zeile(0),
              (L{"DE 01 000 00001", "Anna", "A1", "31.12.2008", "Peni%*#", "2,50", "ml", "", "Dr. O`Neil", "", "Mastitis", "",
                 "5", "", "", "12,00 €", "1", "1"}));
    // Amounts get a dot as thousands separator and a decimal comma (1234.5 becomes "1.234,50");
    // the last two rows show "0,00".
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Menge")), (L{"2,50", "1.234,50", "1,00", "0,00", "0,00"}));
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Kosten")).at(1), QStringLiteral("0,00 €"));
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Einheit")).at(3), QString());
}

// A filter whose text is only spaces is switched off in the options. It adds no column and leaves
// all five rows.
TEST(Gesundheitsbericht, FilterMitLeeremTextWirdAbgehakt)
{
    test::Berichtsherde h;
    GesundheitsOptionen o;
    o.filterAktiv = {true, false, false};
    o.filterText[0] = QStringLiteral("   ");
    o.felder = {QStringLiteral("Datum")};
    const Berichtsausgang a = gesundheitsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_FALSE(o.filterAktiv[0]);
    EXPECT_EQ(o.felder, L{"Datum"});
    EXPECT_EQ(a.tabelle.anzahlZeilen(), 5);
}

TEST(Gesundheitsbericht, ArztfilterWirdSpalteUndVergleichtWieDieDatenbank)
{
    test::Berichtsherde h;
    GesundheitsOptionen o;
    o.tierspalten = {false, true, false};
    o.felder = {QStringLiteral("Datum")};
    // An active doctor filter appends its field NameArzt to o.felder, which the expectation below
    // shows.
    o.filterAktiv[1] = true;
    o.filterText[1] = QStringLiteral("Dr. O'Neil");
    const Berichtsausgang a = gesundheitsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(o.felder, (L{"Datum", "NameArzt"}));
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Tiername")), (L{"Anna", "Anna", "Berta"}));
    // "Dr. O'Neil" with an apostrophe matches names stored with a backtick and in capitals, so the
    // match is not a plain string equality.
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("NameArzt")), (L{"Dr. O`Neil", "Dr. O`Neil", "DR. O`NEIL"}));
}

struct FeindFall
{
    int filter;
    QString text;
    // The IDs of the selected-animals run come first, then those of the in-stock run.
    L erwarteteIds;   // empty: no row
};

class FeindlicheTexte : public ::testing::TestWithParam<FeindFall>
{
};

// Quotes, "%", "*" and "#" are only ever compared as values.
TEST_P(FeindlicheTexte, NurAlsWertVerglichen)
{
    test::Berichtsherde h;
    GesundheitsOptionen o;
    o.felder = {QStringLiteral("ID")};
    o.filterAktiv[size_t(GetParam().filter)] = true;
    o.filterText[size_t(GetParam().filter)] = GetParam().text;
    o.tierauswahl.option = 1;   // selected: Berta and Carla, who has left
    const Berichtsausgang sel = gesundheitsbericht(o, h.db());
    o.tierauswahl.option = 0;
    const Berichtsausgang bestand = gesundheitsbericht(o, h.db());
    L ids;
    // A run with no match must give kKeineDatenGefunden and adds no IDs. A treatment found in both
    // runs is listed twice, as 6 is for "MASTITIS".
    for (const Berichtsausgang *a : {&sel, &bestand}) {
        if (a->art == Berichtsausgang::Art::Liste)
            ids += spalte(a->tabelle, QStringLiteral("ID"));
        else
            EXPECT_EQ(a->meldung, kKeineDatenGefunden);
    }
    EXPECT_EQ(ids, GetParam().erwarteteIds);
    // The table still holds all six treatments after every filter text, so no filter text changed
    // the data.
    EXPECT_EQ(h.db().scalar(QStringLiteral("select count(*) from Gesundheitsdaten")).toInt(), 6);
}

// "%" matches no row, "Peni%*#" and "Peni*" each match different rows, and "' or ''='" matches
// nothing. The wildcard and quote characters therefore act only as ordinary characters.
INSTANTIATE_TEST_SUITE_P(Filter, FeindlicheTexte,
                         ::testing::Values(FeindFall{0, QStringLiteral("Euter'entzündung"), {"4"}},
                                           FeindFall{0, QStringLiteral("MASTITIS"), {"6", "1", "3", "6"}},
                                           FeindFall{2, QStringLiteral("Peni%*#"), {"1", "3"}},
                                           FeindFall{2, QStringLiteral("Peni*"), {"6", "6"}},
                                           FeindFall{2, QStringLiteral("%"), {}},
                                           FeindFall{2, QStringLiteral("Salbe #1"), {"4"}},
                                           FeindFall{1, QStringLiteral("Dr. \"Q\""), {"4"}},
                                           FeindFall{1, QStringLiteral("' or ''='"), {}}));

TEST(Gesundheitsbericht, SortierungNurAusDerFestenListe)
{
    test::Berichtsherde h;
    // The list starts with an empty entry, which means no sort, followed by the animal fields.
    EXPECT_EQ(gesundheitSortierliste(h.db()).mid(0, 5), (L{"", "Lebensnr", "Tiername", "StallPlatz", "Datum"}));
    GesundheitsOptionen o;
    o.tierspalten = {true, false, false};
    o.felder = {QStringLiteral("Datum")};
    // Tiername is not among the columns, yet the rows still come ordered by it.
    o.sortierung = QStringLiteral("Tiername");   // sorts by a field that is no column
    Berichtsausgang a = gesundheitsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Lebensnr")),
              (L{"DE 01 000 00001", "DE 01 000 00001", "DE 01 000 00001", "DE 01 000 00002", "DE 01 000 00004"}));

    // Sorting by a treatment field that is not chosen appends that field to o.felder as a new
    // column.
    o.sortierung = QStringLiteral("Kosten");   // a field of the treatments becomes a column
    a = gesundheitsbericht(o, h.db());
    EXPECT_EQ(o.felder, (L{"Datum", "Kosten"}));
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Kosten")), (L{"0,00 €", "0,00 €", "0,00 €", "0,00 €", "12,00 €"}));

    o.sortierung = QStringLiteral("Datum desc; drop table Tierdaten");   // not in the list: no sort
    a = gesundheitsbericht(o, h.db());
    // The rejected text does not sort at all, so the rows keep the order in which they were
    // entered.
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Datum")), (L{"31.12.2008", "01.01.2009", "01.01.2010", "03.03.2009", "31.12.2009"}));
}

TEST(Gesundheitsbericht, ZeitraumBefundeUndGrenzen)
{
    test::Berichtsherde h;
    GesundheitsOptionen o;
    // A start date after the end date gives the finding kZeitraumVertauscht. The options are still
    // filled beforehand, as the next line checks.
    o.zeitraum = {true, QStringLiteral("01.01.2009"), QStringLiteral("31.12.2008")};
    Berichtsausgang a = gesundheitsbericht(o, h.db());
    EXPECT_EQ(a.art, Berichtsausgang::Art::Befunde);
    EXPECT_EQ(a.befunde.texts(), L{kZeitraumVertauscht});
    EXPECT_EQ(o.felder, gesundheitFelder(h.db()));   // the preparation before the check stays
    o.felder = {QStringLiteral("Datum")};
    // Equal start and end dates include that single day.
    o.zeitraum = {true, QStringLiteral("31.12.2009"), QStringLiteral("31.12.2009")};
    a = gesundheitsbericht(o, h.db());
    ASSERT_EQ(a.art, Berichtsausgang::Art::Liste);
    EXPECT_EQ(spalte(a.tabelle, QStringLiteral("Datum")), L{"31.12.2009"});
}

TEST(Gesundheitsbericht, AuswahllistenAusDenGespeichertenWerten)
{
    test::Berichtsherde h;
    const L diagnosen = gesundheitAuswahlwerte(h.db(), 0);
    EXPECT_EQ(diagnosen.first(), QStringLiteral("Euter'entzündung"));
    // Values are distinct and ordered, with "Euter'entzündung" first and "Milchfieber" last. Index
    // 3 yields no values.
    EXPECT_EQ(diagnosen.size(), 4);   // "Mastitis" and "mastitis" are one value, as the database compares texts
    EXPECT_EQ(diagnosen.last(), QStringLiteral("Milchfieber"));
    const L medikamente = gesundheitAuswahlwerte(h.db(), 2);
    EXPECT_TRUE(medikamente.contains(QStringLiteral("Peni%*#")));
    EXPECT_TRUE(gesundheitAuswahlwerte(h.db(), 3).isEmpty());
}

} // namespace
