/*
 * Checks the booking kinds table against the database schema and the settings. A parameterised
 * suite runs over kinds 0 to 8 and checks each row against the same rules: every field is a column
 * of its kind's table with a type that fits how it is stored, controls are numbered in row order,
 * and lists carry items or a source column. Defaults must point at existing items or settings
 * slots. Plain tests then pin kind 9, the headings and option labels, the list columns, and which
 * kinds are collective or female-only. The lookup helpers scan the schema by exact, case-sensitive
 * name.
 */
#include "booking/kinds.h"

#include "core/schema.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>

using namespace kerfa;
using namespace kerfa::booking;

namespace {

// The kinds table is the one place that says which control holds which field; these checks hold
// for every row of it, so a row added or changed there cannot break the entry area, the store or
// the pick lists unnoticed.

const TabellenDefinition *tabelle(const QString &name)
{
    // Returns the first table whose name matches exactly, or null when none does.
    for (const TabellenDefinition &t : datenbankschema())
        if (t.name == name)
            return &t;
    return nullptr;
}

const FeldDefinition *spalte(const QString &table, const QString &field)
{
    // A missing table yields null just as a missing column does, so callers see one "not found"
    // case.
    const TabellenDefinition *t = tabelle(table);
    if (!t)
        return nullptr;
    for (const FeldDefinition &f : t->felder)
        if (f.name == field)
            return &f;
    return nullptr;
}

bool istZahl(const FeldDefinition &f)
{
    // Every type other than these three counts as numeric, so any further column type passes as a
    // number.
    return f.typ != QLatin1String("TEXT") && f.typ != QLatin1String("MEMO") && f.typ != QLatin1String("DATETIME");
}

std::string name(int kind, const FieldSpec &f)
{
    // Labels a failure, e.g. kind 4 and field "LNrKalb" give "kind 4 LNrKalb".
    return "kind " + std::to_string(kind) + " " + f.field.toStdString();
}

class KindInvariants : public ::testing::TestWithParam<int>
{
};

// Clean text must match the column width, a Flag is one character in a text column of width at
// least 1, and Number and Code go into numeric columns with width 0.
TEST_P(KindInvariants, EveryFieldIsAColumnOfTheKindsTableStoredByItsType)
{
    const KindSpec &art = kindSpec(GetParam());
    ASSERT_NE(tabelle(art.table), nullptr) << art.table.toStdString();
    // Kinds 0 to 8 must each have fields; kind 9 is tested separately below.
    ASSERT_FALSE(art.fields.empty());
    for (const FieldSpec &f : art.fields) {
        const FeldDefinition *c = spalte(art.table, f.field);
        ASSERT_NE(c, nullptr) << name(art.kind, f);
        switch (f.storeAs) {
        case StoreAs::Clean:
            EXPECT_EQ(c->typ, QStringLiteral("TEXT")) << name(art.kind, f);
            EXPECT_EQ(f.width, c->breite) << name(art.kind, f);
            break;
        case StoreAs::Flag:
            EXPECT_EQ(c->typ, QStringLiteral("TEXT")) << name(art.kind, f);
            EXPECT_EQ(f.width, 1) << name(art.kind, f);
            EXPECT_GE(c->breite, 1) << name(art.kind, f);
            break;
        case StoreAs::Number:
        case StoreAs::Code:
            EXPECT_TRUE(istZahl(*c)) << name(art.kind, f) << " " << c->typ.toStdString();
            EXPECT_EQ(f.width, 0) << name(art.kind, f);
            break;
        }
    }
}

// Rows start at 1 with no gaps. Text boxes and lists are counted separately from 0 in field order,
// e.g. fields T, list, T get t(0), kom(0), t(1).
TEST_P(KindInvariants, ControlsFollowTheRowsWithoutGapsAndFindTheirField)
{
    const KindSpec &art = kindSpec(GetParam());
    int textBoxes = 0;
    int lists = 0;
    int row = 0;
    for (const FieldSpec &f : art.fields) {
        EXPECT_EQ(f.row, ++row) << name(art.kind, f);
        EXPECT_LE(f.row, RowCount) << name(art.kind, f);
        EXPECT_TRUE(f.caption.endsWith(u':')) << name(art.kind, f);
        if (f.control == Control::T) {
            EXPECT_EQ(f.index, textBoxes++) << name(art.kind, f);
            EXPECT_LT(f.index, TextBoxCount) << name(art.kind, f);
            EXPECT_EQ(f.controlName(), QStringLiteral("t(%1)").arg(f.index));
        } else {
            EXPECT_EQ(f.index, lists++) << name(art.kind, f);
            EXPECT_LT(f.index, ListCount) << name(art.kind, f);
            EXPECT_EQ(f.controlName(), QStringLiteral("kom(%1)").arg(f.index));
        }
        // The lookups are compared by address, so each must return this very row, not another row
        // with the same name, caption or control.
        EXPECT_EQ(art.byField(f.field), &f) << name(art.kind, f);
        EXPECT_EQ(art.byCaption(f.caption), &f) << name(art.kind, f);
        EXPECT_EQ(art.byControl(f.control, f.index), &f) << name(art.kind, f);
    }
}

// Text boxes only ever hold typed numbers. A list never stores a Number.
TEST_P(KindInvariants, TextBoxesTakeNumbersAndListsOfferTheirItems)
{
    const KindSpec &art = kindSpec(GetParam());
    for (const FieldSpec &f : art.fields) {
        if (f.control == Control::T) {
            EXPECT_EQ(f.storeAs, StoreAs::Number) << name(art.kind, f);
            EXPECT_TRUE(f.input == Input::Decimal || f.input == Input::Whole) << name(art.kind, f);
            EXPECT_GT(f.maxLength, 0) << name(art.kind, f);
            EXPECT_EQ(f.list, ListKind::None) << name(art.kind, f);
            continue;
        }
        EXPECT_NE(f.list, ListKind::None) << name(art.kind, f);
        EXPECT_NE(f.storeAs, StoreAs::Number) << name(art.kind, f);
        // A pick list reads its items from a source column that must exist, so it has no fixed
        // items. Any other list needs fixed items and must not grow.
        if (f.list == ListKind::Pick) {
            EXPECT_NE(spalte(f.sourceTable, f.sourceField), nullptr)
                << name(art.kind, f) << " " << f.sourceTable.toStdString() << "." << f.sourceField.toStdString();
            EXPECT_TRUE(f.fixedItems.isEmpty()) << name(art.kind, f);
        } else {
            EXPECT_FALSE(f.fixedItems.isEmpty()) << name(art.kind, f);
            EXPECT_FALSE(f.grows) << name(art.kind, f);
        }
        for (const QString &item : f.fixedItems) {
            if (f.storeAs == StoreAs::Flag) {
                EXPECT_EQ(item.size(), 1) << name(art.kind, f);
            }
            if (f.storeAs == StoreAs::Code) {
                // A Code item is a digit followed by " = ", e.g. "3 = x": front() is '3' and
                // mid(1, 3) is " = ".
                EXPECT_TRUE(item.front().isDigit() && item.mid(1, 3) == QLatin1String(" = ")) << name(art.kind, f);
            }
            if (f.storeAs == StoreAs::Clean) {
                // Clean items must fit the column width, which the first test ties to f.width.
                EXPECT_LE(item.size(), f.width) << name(art.kind, f);
            }
        }
        if (f.storeAs == StoreAs::Code) {
            // Code fields accept only picked items.
            EXPECT_EQ(f.input, Input::PickOnly) << name(art.kind, f);
        }
    }
}

// Empty and Laktation need no data here. A Literal must be non-empty and, on a fixed list, one of
// its items. SecondItem needs at least two items. Slot defaults must index inside their settings
// array.
TEST_P(KindInvariants, DefaultsComeFromTheirListOrAnExistingSettingsSlot)
{
    const KindSpec &art = kindSpec(GetParam());
    for (const FieldSpec &f : art.fields) {
        switch (f.defaultKind) {
        case Default::Empty:
        case Default::Laktation:
            break;
        case Default::Literal:
            EXPECT_FALSE(f.defaultText.isEmpty()) << name(art.kind, f);
            if (f.list == ListKind::Fixed) {
                EXPECT_TRUE(f.fixedItems.contains(f.defaultText)) << name(art.kind, f);
            }
            break;
        case Default::SecondItem:
            EXPECT_GE(f.fixedItems.size(), 2) << name(art.kind, f);
            break;
        case Default::Faktor:
            EXPECT_TRUE(f.slot >= 0 && f.slot < Settings::FaktorenCount) << name(art.kind, f);
            break;
        case Default::TextItem:
            EXPECT_TRUE(f.slot >= 0 && f.slot < Settings::TexteCount) << name(art.kind, f);
            EXPECT_NE(f.list, ListKind::None) << name(art.kind, f);
            break;
        case Default::Melktage:
            EXPECT_TRUE(f.slot >= 0 && f.slot < Settings::WerteCount) << name(art.kind, f);
            break;
        }
    }
}

// The ASSERT ends the test at the first name that is not a field of the kind.
TEST_P(KindInvariants, GrowOrderNamesFieldsWhoseTextsGrowTheirList)
{
    const KindSpec &art = kindSpec(GetParam());
    for (const QString &field : art.growOrder) {
        const FieldSpec *f = art.byField(field);
        ASSERT_NE(f, nullptr) << field.toStdString();
        EXPECT_TRUE(f->grows) << field.toStdString();
    }
}

// Range is half-open, so this runs kinds 0 to 8.
INSTANTIATE_TEST_SUITE_P(Bookings, KindInvariants, ::testing::Range(0, 9));

TEST(FieldTable, TheNotesKindHasNoTableAndNoFields)
{
    // Kind 9 is a valid kind but has no table and no fields, so the per-kind rules above would
    // fail on it.
    EXPECT_TRUE(validKind(9));
    EXPECT_FALSE(validKind(KindCount));
    EXPECT_TRUE(kindSpec(9).table.isEmpty());
    EXPECT_TRUE(kindSpec(9).fields.empty());
}

TEST(FieldTable, HeadingsOptionsAndGrowOrder)
{
    const char *headings[] = {"Rindern", "Besamung", "Trächtigkeitsprüfung", "Trockenstellung", "Kalbung",
                              "MLP-Daten", "Behandlungen", "Termine", "Futterdaten"};
    const char *options[] = {"Rindern", "Besamung", "Trächtigkeit", "Trockenst.", "Kalbung",
                             "MLP-Daten", "Behandlung", "Termine", "Futterdaten", "Notizen"};
    // The options array has ten labels and the headings array nine, so headings are checked only
    // up to kind 8.
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_EQ(kindSpec(k).option, QString::fromUtf8(options[k])) << k;
        if (k <= 8) {
            EXPECT_EQ(kindSpec(k).heading, QString::fromUtf8(headings[k])) << k;
        }
    }
    EXPECT_EQ(kindSpec(4).growOrder, (QStringList{QStringLiteral("Diagnose"), QStringLiteral("Bemerkung"),
                                                  QStringLiteral("NameKalb")}));
    EXPECT_EQ(kindSpec(8).listenCaption, QStringLiteral("Futterrationen berechnen"));
    EXPECT_EQ(kindSpec(6).optionenCaption, QStringLiteral("Medizinverwaltung"));
}

TEST(FieldTable, ListColumnsEveryBookingColumnAndTheKeys)
{
    for (int k = 0; k <= 8; ++k) {
        const KindSpec &art = kindSpec(k);
        for (const FieldSpec &f : art.fields) {
            bool listed = false;
            // The comparison ignores case, so a column "datum" lists field "Datum".
            for (const ListColumn &c : art.columns)
                listed = listed || c.name.compare(f.field, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(listed) << k << " " << f.field.toStdString();
        }
        // Datum must come first and ID last among the list columns.
        EXPECT_EQ(art.columns.front().name, QStringLiteral("Datum"));
        EXPECT_EQ(art.columns.back().name, QStringLiteral("ID"));
    }
    // For kind 7 the query names its list columns in order, then its table.
    EXPECT_EQ(kindSpec(7).listSelect(), QStringLiteral("select Datum, Art, Kennung, ID from Tierbezogenetermine"));
}

TEST(FieldTable, CollectiveAndFemaleOnlyKinds)
{
    // Kinds 4 and 5 are the only ones that are not collective. Kinds 0 to 5 are female-only.
    const bool collective[] = {true, true, true, true, false, false, true, true, true};
    for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(kindSpec(k).collective(), collective[k]) << k;
        EXPECT_EQ(kindSpec(k).femaleOnly(), k <= 5) << k;
    }
}

} // namespace
