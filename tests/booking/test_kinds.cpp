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
    const KindSpec &art = kindSpec(e.kind);
    const FieldSpec *f = art.byField(QString::fromUtf8(e.field));
    ASSERT_NE(f, nullptr) << e.field;
    EXPECT_EQ(f->row, e.row);
    EXPECT_EQ(f->caption, QString::fromUtf8(e.caption));
    EXPECT_EQ(f->controlName(), QString::fromUtf8(e.control));
    EXPECT_EQ(art.byCaption(QString::fromUtf8(e.caption)), f);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FieldTable, ::testing::ValuesIn(expected));

// What a field takes, offers, stores and shows first: "input | list | stored as | default".
QString describe(const FieldSpec &f)
{
    QString input;
    if (f.control == Control::T)
        input = QStringLiteral("%1 %2").arg(f.input == Input::Decimal ? "decimal" : "whole").arg(f.maxLength);
    else
        input = f.input == Input::PickOnly ? QStringLiteral("pick only") : QStringLiteral("text");
    QString list = QStringLiteral("-");
    if (f.list == ListKind::Fixed)
        list = QStringLiteral("fixed ") + f.fixedItems.join(u',');
    else if (f.list == ListKind::Pick)
        list = f.sourceTable + u'.' + f.sourceField + (f.grows ? QStringLiteral(" grows") : QString());
    QString stored;
    switch (f.storeAs) {
    case StoreAs::Clean: stored = QStringLiteral("clean %1").arg(f.width); break;
    case StoreAs::Number: stored = QStringLiteral("number"); break;
    case StoreAs::Flag: stored = QStringLiteral("flag"); break;
    case StoreAs::Code: stored = QStringLiteral("code"); break;
    }
    QString def;
    switch (f.defaultKind) {
    case Default::Empty: break;
    case Default::Literal: def = f.defaultText; break;
    case Default::Faktor: def = QStringLiteral("faktor %1").arg(f.slot); break;
    case Default::TextItem: def = QStringLiteral("texte %1").arg(f.slot); break;
    case Default::SecondItem: def = f.fixedItems.value(1); break;
    case Default::Laktation: def = QStringLiteral("AnzLakt+1"); break;
    case Default::Melktage: def = QStringLiteral("werte %1").arg(f.slot); break;
    }
    return QStringList{input, list, stored, def}.join(QStringLiteral(" | "));
}

struct Take
{
    int kind;
    const char *field;
    const char *description;
};

const Take takes[] = {
    {0, "Bemerkung", "text | Rindern.Bemerkung grows | clean 50 | "},
    {0, "Kosten", "decimal 8 | - | number | faktor 12"},
    {1, "LNrBulle", "text | Kesseldaten.Lebensnummer grows | clean 16 | "},
    {1, "NameBulle", "text | Kesseldaten.Name grows | clean 10 | "},
    {1, "NK", "text | fixed K,N | flag | K"},
    {1, "BesamNr", "whole 2 | - | number | 1"},
    {1, "Embryo", "text | fixed N,J | flag | N"},
    {1, "Bemerkung", "text | Besamung.Bemerkung grows | clean 50 | "},
    {1, "Kosten", "decimal 8 | - | number | 0,00"},
    {2, "Erfolgreich", "text | fixed J,N | flag | J"},
    {2, "Diagnose", "text | Traechtigkeitsfeststellung.Diagnose grows | clean 30 | "},
    {2, "Bemerkung", "text | Traechtigkeitsfeststellung.Bemerkung grows | clean 50 | "},
    {2, "Kosten", "decimal 8 | - | number | faktor 13"},
    {3, "Diagnose", "text | Trockenstellung.Diagnose grows | clean 30 | "},
    {3, "Bemerkung", "text | Trockenstellung.Bemerkung grows | clean 50 | "},
    {3, "Kosten", "decimal 8 | - | number | faktor 14"},
    {4, "Geschlecht", "text | fixed M,W | flag | M"},
    {4, "LNrKalb", "text | Lebensnummern.Lebensnummer | clean 16 | "},
    {4, "NameKalb", "text | Geburtenzugang.NameKalb grows | clean 10 | "},
    {4, "LNrVater", "text | Kesseldaten.Lebensnummer | clean 16 | "},
    {4, "NameVater", "text | Kesseldaten.Name | clean 10 | "},
    {4, "Laktation", "whole 2 | - | number | AnzLakt+1"},
    {4, "RasseHit", "text | Tierrassen.Tierrasse | clean 30 | texte 61"},
    {4, "VerlaufHit",
     "pick only | fixed 0 = keine Angabe,1 = ohne Hilfe oder Helfer,2 = zwei oder mehr Helfer,"
     "3 = tierärztliche Geburtshilfe,4 = Operation | code | texte 62"},
    {4, "VerbleibHit",
     "pick only | fixed 0 = unbekannt,1 = zur Zucht im eigenen Betrieb,2 = zur Mast im eigenen Betrieb,"
     "3 = zur Zucht verkauft,4 = zur Mast verkauft,5 = Verbleib im Verkäuferbetrieb,6 = tot geboren,"
     "7 = verendet innerhalb 48 Stunden,8 = verendet ab 3. Tag,9 = Missgeburt | code | texte 63"},
    {4, "Mehrling",
     "pick only | fixed 0 = keine Angabe,1 = Einling,2 = Zwilling,3 = Drilling,4 = Vierling | code | 1 = Einling"},
    {4, "Gewicht", "decimal 8 | - | number | faktor 15"},
    {4, "Wert", "decimal 8 | - | number | faktor 16"},
    {4, "Diagnose", "text | Geburtenzugang.Diagnose grows | clean 30 | "},
    {4, "Embryo", "text | fixed N,J | flag | N"},
    {4, "Bemerkung", "text | Geburtenzugang.Bemerkung grows | clean 50 | "},
    {4, "Kosten", "decimal 8 | - | number | faktor 17"},
    {5, "Menge", "decimal 5 | - | number | "},
    {5, "Fett", "decimal 5 | - | number | "},
    {5, "Eiweiss", "decimal 5 | - | number | "},
    {5, "Lactose", "decimal 5 | - | number | "},
    {5, "Zellzahl", "whole 4 | - | number | "},
    {5, "Harnstoff", "whole 4 | - | number | "},
    {5, "Bakterienzahl", "whole 6 | - | number | "},
    {5, "Melktage", "whole 3 | - | number | werte 204"},
    {5, "Sonst1", "decimal 8 | - | number | "},
    {5, "Sonst2", "decimal 8 | - | number | "},
    {5, "Bemerkung", "text | MLPDaten.Bemerkung grows | clean 50 | "},
    {6, "Medikament", "text | Medizin.Medikament grows | clean 20 | "},
    {6, "Menge", "decimal 8 | - | number | "},
    {6, "Einheit", "text | fixed l,ml,kg,g,mg,Stück | clean 5 | "},
    {6, "Arzt", "text | fixed N,J | flag | N"},
    {6, "NameArzt", "text | Gesundheitsdaten.NameArzt grows | clean 20 | "},
    {6, "Beleg_Nr", "text | Gesundheitsdaten.Beleg_Nr grows | clean 20 | "},
    {6, "Diagnose", "text | Gesundheitsdaten.Diagnose grows | clean 30 | "},
    {6, "Behandlungsort", "text | Gesundheitsdaten.Behandlungsort grows | clean 30 | "},
    {6, "WartezeitMilch", "whole 3 | - | number | 0"},
    {6, "WartezeitFleisch", "whole 3 | - | number | 0"},
    {6, "Bemerkung", "text | Gesundheitsdaten.Bemerkung grows | clean 50 | "},
    {6, "Kosten", "decimal 8 | - | number | 0,00"},
    {7, "Art", "text | Tierbezogenetermine.Art grows | clean 30 | "},
    {8, "Futterart", "text | FutterOptionen.Futterart | clean 20 | "},
    {8, "Menge", "decimal 8 | - | number | "},
    {8, "Trocken", "decimal 8 | - | number | "},
    {8, "Rohfaser", "decimal 8 | - | number | "},
    {8, "Rohprotein", "decimal 8 | - | number | "},
    {8, "MegaJoule", "decimal 8 | - | number | "},
    {8, "Sommer", "text | fixed J,N | flag | J"},
    {8, "Kosten", "decimal 8 | - | number | 0,00"},
};

class FieldTakes : public ::testing::TestWithParam<Take>
{
};

TEST_P(FieldTakes, InputListStorageAndDefault)
{
    const Take &e = GetParam();
    const FieldSpec *f = kindSpec(e.kind).byField(QString::fromUtf8(e.field));
    ASSERT_NE(f, nullptr) << e.field;
    EXPECT_EQ(describe(*f), QString::fromUtf8(e.description));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FieldTakes, ::testing::ValuesIn(takes));

TEST(FieldTable, HeadingsOptionsAndGrowOrder)
{
    const char *headings[] = {"Rindern", "Besamung", "Trächtigkeitsprüfung", "Trockenstellung", "Kalbung",
                              "MLP-Daten", "Behandlungen", "Termine", "Futterdaten"};
    const char *options[] = {"Rindern", "Besamung", "Trächtigkeit", "Trockenst.", "Kalbung",
                             "MLP-Daten", "Behandlung", "Termine", "Futterdaten", "Notizen"};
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

TEST(FieldTable, EveryKindHasExactlyItsRowsAndNoControlTwice)
{
    for (int k = 0; k < KindCount; ++k) {
        const KindSpec &art = kindSpec(k);
        int rows = 0;
        for (const Row &e : expected)
            rows += e.kind == k ? 1 : 0;
        EXPECT_EQ(int(art.fields.size()), rows) << "kind " << k;
        std::set<QString> controls;
        int lastRow = 0;
        for (const FieldSpec &f : art.fields) {
            EXPECT_TRUE(controls.insert(f.controlName()).second) << "kind " << k << " " << f.controlName().toStdString();
            EXPECT_GT(f.row, lastRow) << "rows in order";
            lastRow = f.row;
        }
    }
}

TEST(FieldTable, ListColumnsEveryBookingColumnAndTheKeys)
{
    for (int k = 0; k <= 8; ++k) {
        const KindSpec &art = kindSpec(k);
        for (const FieldSpec &f : art.fields) {
            bool listed = false;
            for (const ListColumn &c : art.columns)
                listed = listed || c.name.compare(f.field, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(listed) << k << " " << f.field.toStdString();
        }
        EXPECT_EQ(art.columns.front().name, QStringLiteral("Datum"));
        EXPECT_EQ(art.columns.back().name, QStringLiteral("ID"));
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
