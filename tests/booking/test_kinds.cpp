#include "booking/kinds.h"

#include <gtest/gtest.h>

#include <set>

using namespace kerfa::booking;

namespace {

struct Row
{
    int kind;
    int row;
    const char *caption;
    const char *control;
    const char *field;
};

// Each kind's entry rows: caption, control and column, as the entry area lays them out.
const Row expected[] = {
    {0, 1, "Bemerkung:", "kom(0)", "Bemerkung"}, {0, 2, "Kosten:", "t(0)", "Kosten"},
    {1, 1, "Lebensnummer Bulle:", "kom(0)", "LNrBulle"}, {1, 2, "Name Bulle:", "kom(1)", "NameBulle"},
    {1, 3, "Besamungsart N/K:", "kom(2)", "NK"}, {1, 4, "Besamungs-Nr:", "t(0)", "BesamNr"},
    {1, 5, "Embryotransfer J/N:", "kom(3)", "Embryo"}, {1, 6, "Bemerkung:", "kom(4)", "Bemerkung"},
    {1, 7, "Kosten:", "t(1)", "Kosten"},
    {2, 1, "Erfolgreich J/N:", "kom(0)", "Erfolgreich"}, {2, 2, "Diagnose:", "kom(1)", "Diagnose"},
    {2, 3, "Bemerkung:", "kom(2)", "Bemerkung"}, {2, 4, "Kosten:", "t(0)", "Kosten"},
    {3, 1, "Diagnose:", "kom(0)", "Diagnose"}, {3, 2, "Bemerkung:", "kom(1)", "Bemerkung"},
    {3, 3, "Kosten:", "t(0)", "Kosten"},
    {4, 1, "Geschlecht:", "kom(0)", "Geschlecht"}, {4, 2, "Lebensnr. Kalb:", "kom(1)", "LNrKalb"},
    {4, 3, "Name Kalb:", "kom(2)", "NameKalb"}, {4, 4, "Lebensnr. Vater:", "kom(3)", "LNrVater"},
    {4, 5, "Name Vater:", "kom(4)", "NameVater"}, {4, 6, "Laktation:", "t(0)", "Laktation"},
    {4, 7, "Rasse lt. Hit:", "kom(5)", "RasseHit"}, {4, 8, "Geburtsverlauf lt. Hit:", "kom(6)", "VerlaufHit"},
    {4, 9, "Verbleib lt. Hit:", "kom(7)", "VerbleibHit"}, {4, 10, "Mehrling:", "kom(8)", "Mehrling"},
    {4, 11, "Gewicht kg:", "t(1)", "Gewicht"}, {4, 12, "Wert des Kalbes:", "t(2)", "Wert"},
    {4, 13, "Diagnose:", "kom(9)", "Diagnose"}, {4, 14, "Embryo J/N:", "kom(10)", "Embryo"},
    {4, 15, "Bemerkung:", "kom(11)", "Bemerkung"}, {4, 16, "Kosten:", "t(3)", "Kosten"},
    {5, 1, "Menge kg:", "t(0)", "Menge"}, {5, 2, "Fett %:", "t(1)", "Fett"}, {5, 3, "Eiweiss %:", "t(2)", "Eiweiss"},
    {5, 4, "Lactose %:", "t(3)", "Lactose"}, {5, 5, "Zellzahl:", "t(4)", "Zellzahl"},
    {5, 6, "Harnstoff:", "t(5)", "Harnstoff"}, {5, 7, "Bakterienzahl:", "t(6)", "Bakterienzahl"},
    {5, 8, "Melktage:", "t(7)", "Melktage"}, {5, 9, "Sonstiges (1):", "t(8)", "Sonst1"},
    {5, 10, "Sonstiges (2):", "t(9)", "Sonst2"}, {5, 11, "Bemerkung:", "kom(0)", "Bemerkung"},
    {6, 1, "Medikament:", "kom(0)", "Medikament"}, {6, 2, "Menge:", "t(0)", "Menge"},
    {6, 3, "Einheit:", "kom(1)", "Einheit"}, {6, 4, "Arzt J/N:", "kom(2)", "Arzt"},
    {6, 5, "Name des Arztes:", "kom(3)", "NameArzt"}, {6, 6, "Beleg-Nummer:", "kom(4)", "Beleg_Nr"},
    {6, 7, "Diagnose:", "kom(5)", "Diagnose"}, {6, 8, "Behandlungsort:", "kom(6)", "Behandlungsort"},
    {6, 9, "Wartezeit Milch Tage:", "t(1)", "WartezeitMilch"},
    {6, 10, "Wartezeit Fleisch Tage:", "t(2)", "WartezeitFleisch"}, {6, 11, "Bemerkung:", "kom(7)", "Bemerkung"},
    {6, 12, "Kosten:", "t(3)", "Kosten"},
    {7, 1, "Art:", "kom(0)", "Art"},
    {8, 1, "Futterart:", "kom(0)", "Futterart"}, {8, 2, "Menge (kg):", "t(0)", "Menge"},
    {8, 3, "Trockensubst. g:", "t(1)", "Trocken"}, {8, 4, "Rohfaser g:", "t(2)", "Rohfaser"},
    {8, 5, "Rohprotein VE:", "t(3)", "Rohprotein"}, {8, 6, "MegaJoule NEL:", "t(4)", "MegaJoule"},
    {8, 7, "Sommerfutter J/N:", "kom(1)", "Sommer"}, {8, 8, "Kosten:", "t(5)", "Kosten"},
};

class FieldTable : public ::testing::TestWithParam<Row>
{
};

TEST_P(FieldTable, RowMapsCaptionControlAndColumn)
{
    const Row &e = GetParam();
    const KindSpec &spec = kindSpec(e.kind);
    const FieldSpec *f = spec.byField(QString::fromUtf8(e.field));
    ASSERT_NE(f, nullptr) << e.field;
    EXPECT_EQ(f->row, e.row);
    EXPECT_EQ(f->caption, QString::fromUtf8(e.caption));
    EXPECT_EQ(f->controlName(), QString::fromUtf8(e.control));
    EXPECT_EQ(spec.byCaption(QString::fromUtf8(e.caption)), f);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FieldTable, ::testing::ValuesIn(expected));

TEST(FieldTable, EveryKindHasExactlyItsRowsAndNoControlTwice)
{
    for (int k = 0; k < KindCount; ++k) {
        const KindSpec &spec = kindSpec(k);
        int rows = 0;
        for (const Row &e : expected)
            rows += e.kind == k ? 1 : 0;
        EXPECT_EQ(int(spec.fields.size()), rows) << "kind " << k;
        std::set<QString> controls;
        int lastRow = 0;
        for (const FieldSpec &f : spec.fields) {
            EXPECT_TRUE(controls.insert(f.controlName()).second) << "kind " << k << " " << f.controlName().toStdString();
            EXPECT_GT(f.row, lastRow) << "rows in order";
            lastRow = f.row;
        }
    }
}

TEST(FieldTable, ListColumnsEveryBookingColumnAndTheKeys)
{
    for (int k = 0; k <= 8; ++k) {
        const KindSpec &spec = kindSpec(k);
        for (const FieldSpec &f : spec.fields) {
            bool listed = false;
            for (const ListColumn &c : spec.columns)
                listed = listed || c.name.compare(f.field, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(listed) << k << " " << f.field.toStdString();
        }
        EXPECT_EQ(spec.columns.front().name, QStringLiteral("Datum"));
        EXPECT_EQ(spec.columns.back().name, QStringLiteral("ID"));
    }
    EXPECT_EQ(kindSpec(7).listSelect(), QStringLiteral("select Datum, Art, Kennung, ID from Tierbezogenetermine"));
}

TEST(FieldTable, CollectiveAndFemaleOnlyKinds)
{
    const bool collective[] = {true, true, true, true, false, false, true, true, true};
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(kindSpec(k).collective(), collective[k]) << k;
        EXPECT_EQ(kindSpec(k).femaleOnly(), k <= 5) << k;
    }
}

} // namespace
