// The herd grid's load: display filters, counts line, sort, saved screens, column widths, the
// due-date list of the first activation and the handling of stored queries.
#include "kerfafixture.h"

#include "mainwindow/gridquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

using namespace kerfa::mainwindow;

using namespace kerfa;
using namespace kerfa::test;

namespace {

// Field whose column identifies each row in the expected lists.
const QString F = QStringLiteral("Lebensnr");

// AnzLakt is 1 exactly when a calving date is given, so in the Herd the two animals with a calving
// date are also the two with a lactation.
db::Fields animal(const QString &lnr, const QString &name, const QString &sex, const QVariant &calving = {},
                  const QVariant &exit = {}, const QString &sel = {})
{
    return {{QStringLiteral("Lebensnr"), lnr},          {QStringLiteral("TierName"), name},
            {QStringLiteral("Geschlecht"), sex},        {QStringLiteral("L_Kalbung"), calving},
            {QStringLiteral("AnzLakt"), calving.isNull() ? 0 : 1},
            {QStringLiteral("Abgangsdatum"), exit},     {QStringLiteral("Selektiert"), sel}};
}

// Grid rows are numbered from 1, so the loop runs from 1 to rowCount.
QStringList column(const HerdGrid &g, const QString &field)
{
    QStringList out;
    for (int r = 1; r <= g.rowCount(); ++r)
        out.append(g.cell(r, field).toString());
    return out;
}

// The due-date list is switched off before start-up so activation shows nothing. The animals are
// added after start, bypassing the change notice, and activate() then loads them. The herd: DE 01
// with a calving date, DE 02 with none, DE 03 male and gone, DE 04 without a sex and selected, DE
// 05 with a calving date and gone.
struct Herd : KerfaFixture
{
    Herd()
    {
        einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        start();
        tier(animal(QStringLiteral("DE 01"), QStringLiteral("Berta"), QStringLiteral("W"), d(QStringLiteral("01.02.2009"))));
        tier(animal(QStringLiteral("DE 02"), QStringLiteral("Anna"), QStringLiteral("W")));   // heifer
        tier(animal(QStringLiteral("DE 03"), QStringLiteral("Max"), QStringLiteral("M"), {}, d(QStringLiteral("01.05.2009"))));
        tier(animal(QStringLiteral("DE 04"), QStringLiteral("Xaver"), QString(), {}, {}, QStringLiteral("X")));
        tier(animal(QStringLiteral("DE 05"), QStringLiteral("Clara"), QStringLiteral("W"), d(QStringLiteral("03.03.2008")),
                    d(QStringLiteral("02.06.2009"))));
        logic->activate();
    }
};

} // namespace

// Worked from the Herd: females are DE 01, 02 and 05, making 3. Males are DE 03 and DE 04, whose
// sex is empty, making 2. Cows are DE 01 and 05, selected is DE 04, and gone are DE 03 and 05.
TEST(KerfaGrid, CountsLine)
{
    Herd f;
    EXPECT_EQ(f.logic->grid().rowCount(), 5);
    // An empty sex counts as male; a heifer is female but no cow.
    EXPECT_EQ(f.logic->countsLine(),
              QStringLiteral("Tabellenübersicht:  Anzahl Tiere: 5    Weibliche Tiere: 3    Männliche Tiere: 2    "
                             "Kühe: 2     Selektierte Tiere: 1    Abgegangene Tiere: 2"));
}

// Each chosen filter is stored in anzeigefilter, and none shows a message because each finds
// animals. Filter 4 gives only DE 03: unlike the counts line, it leaves out DE 04 with its empty
// sex.
TEST(KerfaGrid, DisplayFilters)
{
    struct Case { int filter; QStringList lnr; };
    const QList<Case> cases = {
        {1, {QStringLiteral("DE 04")}},
        {2, {QStringLiteral("DE 01")}},
        {3, {QStringLiteral("DE 01"), QStringLiteral("DE 02"), QStringLiteral("DE 05")}},
        {4, {QStringLiteral("DE 03")}},
        {5, {QStringLiteral("DE 01"), QStringLiteral("DE 02"), QStringLiteral("DE 04")}},
        {6, {QStringLiteral("DE 03"), QStringLiteral("DE 05")}},
        {9, {QStringLiteral("DE 05")}},
        {10, {QStringLiteral("DE 03")}},
    };
    Herd f;
    for (const Case &c : cases) {
        f.logic->chooseDisplayFilter(c.filter);
        EXPECT_EQ(column(f.logic->grid(), F), c.lnr) << c.filter;
        EXPECT_EQ(f.settings.anzeigefilter(), c.filter);
    }
    EXPECT_TRUE(f.ui.shown.isEmpty());
}

// With no animal gone, filter 6 finds nothing. The logic says so, resets the stored filter to 0
// and shows all five.
TEST(KerfaGrid, FilterWithoutAnimalsFallsBackToAll)
{
    Herd f;
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Abgangsdatum = NULL"));
    f.logic->chooseDisplayFilter(6);
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("In der aktuellen Einstellung konnten keine Tiere gefunden werden. Es "
                                              "werden deshalb alle Tiere angezeigt!"));
    EXPECT_EQ(f.settings.anzeigefilter(), 0);
    EXPECT_EQ(f.logic->grid().rowCount(), 5);
}

// An empty herd under filter 0 is not taken as a failed filter, so no message appears.
TEST(KerfaGrid, EmptyHerdUnderAllAnimalsShowsNoMessage)
{
    KerfaFixture f;
    f.started();
    f.logic->chooseDisplayFilter(0);
    EXPECT_TRUE(f.ui.shown.isEmpty());
    EXPECT_EQ(f.logic->grid().rowCount(), 0);
}

// A stored sort column outside 1 to 44 becomes 1, so 45 and 0 both end at 1; 44 is the column
// count of the default field list, as the checks further down show.
TEST(KerfaGrid, SortColumnIsKeptWithinTheFieldList)
{
    struct Case { int stored; int kept; };
    for (const Case c : {Case{44, 44}, Case{45, 1}, Case{0, 1}, Case{2, 2}}) {
        KerfaFixture f;
        f.einstellungen([&](Settings &s) {
            s.setSortSpalte(c.stored);
            s.setTermineBeimStart(0);
        });
        f.started();
        EXPECT_EQ(f.settings.sortSpalte(), c.kept) << c.stored;
    }
}

// Sort column 2 is Tiername and direction 2 is descending; the load builds the query from both.
TEST(KerfaGrid, LoadSortsByTheStoredColumnAndDirection)
{
    Herd f;
    f.settings.setSortSpalte(2);
    f.settings.setSortRichtung(2);
    f.logic->datenkerfalesen();
    EXPECT_EQ(column(f.logic->grid(), QStringLiteral("Tiername")),
              (QStringList{QStringLiteral("Xaver"), QStringLiteral("Max"), QStringLiteral("Clara"),
                           QStringLiteral("Berta"), QStringLiteral("Anna")}));
    EXPECT_TRUE(f.logic->aktuelleAbfrage().endsWith(QStringLiteral(" from Tierdaten order by Tiername DESC")));
}

// Grid columns count from 0, so column 1 is Tiername and is stored as sort column 2. Choosing
// screen 6 remembers the current query, and the queued input gives the slot number.
TEST(KerfaGrid, RememberedScreenKeepsItsOrder)
{
    Herd f;
    f.logic->userSorted(1, 2);   // click on the Tiername head: descending
    EXPECT_EQ(f.settings.sortSpalte(), 2);
    EXPECT_EQ(f.settings.sortRichtung(), 2);
    f.ui.inputs.push_back(QStringLiteral("2"));
    f.logic->chooseScreen(6);
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Der aktuelle Bildschirminhalt wurde unter dem Bildschirm 2 gemerkt."));
    EXPECT_TRUE(f.settings.bildschirmabfrage(2).endsWith(QStringLiteral("  order by Tiername DESC")));
    EXPECT_EQ(f.logic->aktuellerBildschirm(), 2);

    // Leaving screen 2 first and then changing the stored direction shows that the standard screen
    // uses the settings, now ascending with Anna first, while screen 2 keeps its own DESC order.
    f.logic->chooseScreen(0);
    f.settings.setSortRichtung(1);
    f.logic->chooseScreen(0);
    EXPECT_EQ(column(f.logic->grid(), QStringLiteral("Tiername")).first(), QStringLiteral("Anna"));
    f.logic->chooseScreen(2);
    EXPECT_EQ(column(f.logic->grid(), QStringLiteral("Tiername")).first(), QStringLiteral("Xaver"));
    // Any display filter returns to the standard screen.
    f.logic->chooseDisplayFilter(0);
    EXPECT_EQ(f.logic->aktuellerBildschirm(), 0);
}

// Each case gets a fresh Herd so the remembered slots do not carry over. 10 is accepted, while 6,
// 0 and an empty input are refused with the same message.
TEST(KerfaGrid, RememberAnswers)
{
    struct Case { QString answer; int screen; QString message; };
    const QList<Case> cases = {
        {QStringLiteral("10"), 1, QStringLiteral("Der aktuelle Bildschirminhalt wurde unter dem Bildschirm 10 gemerkt.")},
        {QStringLiteral("6"), 0, QStringLiteral("Der Bildschirm wurde nicht gemerkt!")},
        {QStringLiteral("0"), 0, QStringLiteral("Der Bildschirm wurde nicht gemerkt!")},
        {QString(), 0, QStringLiteral("Der Bildschirm wurde nicht gemerkt!")},
    };
    for (const Case &c : cases) {
        Herd f;
        f.ui.inputs.push_back(c.answer);
        f.logic->chooseScreen(6);
        EXPECT_EQ(f.ui.lastText(), c.message) << c.answer.toStdString();
        EXPECT_EQ(f.logic->aktuellerBildschirm(), c.screen);
    }
}

// Choosing an occupied slot asks first with No as the default, and answering No keeps the earlier
// query word for word.
TEST(KerfaGrid, ReplacingARememberedScreenIsAsked)
{
    Herd f;
    f.settings.setBildschirmabfrage(3, QStringLiteral("select Lebensnr, ID from Tierdaten"));
    f.ui.inputs.push_back(QStringLiteral("3"));
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->chooseScreen(6);
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Unter dem Bildschirm 3 ist bereits eine Bildschirmeinstellung gemerkt. "
                                              "Soll diese ersetzt werden?"));
    EXPECT_EQ(f.ui.shown.last().defaultAnswer, Ui::Answer::No);
    EXPECT_EQ(f.settings.bildschirmabfrage(3), QStringLiteral("select Lebensnr, ID from Tierdaten"));
}

// Choosing a slot with nothing remembered is refused, and the standard screen stays current.
TEST(KerfaGrid, EmptyScreenIsRefused)
{
    Herd f;
    f.logic->chooseScreen(4);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Unter diesem Bildschirm ist noch keine Einstellung gemerkt.")));
    EXPECT_EQ(f.logic->aktuellerBildschirm(), 0);
}

// Only a single select over Tierdaten with known fields and a recognized shape is shown. Each
// rejected text gives the message and the standard screen with 44 columns and 5 rows. The Besamung
// table still exists and all five animals remain, so nothing in the text was executed.
TEST(KerfaGrid, StoredQueryThatIsNotASingleSelectFallsBackToTheStandardScreen)
{
    const QStringList bad = {
        QStringLiteral("select Lebensnr, ID from Tierdaten; DROP TABLE Besamung"),
        QStringLiteral("select Lebensnr, ID from Tierdaten where 1=1 or Lebensnr = ''"),
        QStringLiteral("select Lebensnr, (select count(*) from Besamung) from Tierdaten"),
        QStringLiteral("select Lebensnr, ID from Besamung"),
        QStringLiteral("delete from Tierdaten"),
        QStringLiteral("select Lebensnr, Gibtsnicht from Tierdaten"),
    };
    for (const QString &q : bad) {
        Herd f;
        f.settings.setBildschirmabfrage(1, q);
        f.logic->chooseScreen(1);
        EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Die unter dem Bildschirm 1 gemerkte Einstellung kann "
                                                              "nicht angezeigt werden.")))
            << q.toStdString();
        EXPECT_EQ(f.logic->aktuellerBildschirm(), 0);
        EXPECT_EQ(f.logic->grid().rowCount(), 5);
        EXPECT_EQ(f.logic->grid().columnCount(), 44);
        EXPECT_TRUE(f.db().tableExists(QStringLiteral("Besamung")));
        EXPECT_EQ(f.tierzahl(), 5);
    }
}

// A field list naming an unknown field, here Kuhname, is replaced by the default list of 44
// columns, with a message.
TEST(KerfaGrid, BrokenFieldListFallsBackToTheDefaultList)
{
    Herd f;
    f.settings.setRasterabfrage(QStringLiteral("select Lebensnr, Betriebsnummer, N_Traechtigkeit, Kuhname from Tierdaten"));
    f.logic->datenkerfalesen();
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Die gespeicherte Datenfelder-Reihenfolge kann nicht "
                                                          "angezeigt werden.")));
    EXPECT_EQ(f.logic->grid().columnCount(), 44);
    EXPECT_EQ(f.logic->grid().rowCount(), 5);
}

// A valid reordered list is shown as stored with no message, in five columns whose order follows
// the query.
TEST(KerfaGrid, ReorderedFieldListIsShownInItsOrder)
{
    Herd f;
    f.settings.setRasterabfrage(QStringLiteral("select Tiername, Lebensnr, N_Traechtigkeit, Betriebsnummer, ID from Tierdaten"));
    f.logic->datenkerfalesen();
    EXPECT_TRUE(f.ui.shown.isEmpty());
    ASSERT_EQ(f.logic->grid().columnCount(), 5);
    EXPECT_EQ(f.logic->grid().fieldName(0), QStringLiteral("Tiername"));
    // Cells are found by name without regard to case.
    EXPECT_EQ(f.logic->grid().cell(1, QStringLiteral("TIERNAME")), f.logic->grid().cell(1, 0));
}

// Widths under 25 pixels are raised to 25, so 10 becomes 25. They are stored in twips, 25 * 15 =
// 375 and 140 * 15 = 2100, under the datali section of the standard screen, and a reload shows the
// stored width again.
TEST(KerfaGrid, ColumnWidthsPerScreenAndAtLeast25)
{
    Herd f;
    EXPECT_EQ(f.logic->columnResized(0, 10), 25);
    EXPECT_EQ(f.logic->columnResized(1, 140), 140);
    QSettings store(f.env.columnWidthsFile, QSettings::IniFormat);
    // Stored in twips at 15 per pixel, like every grid's widths.
    EXPECT_EQ(store.value(QStringLiteral("ColWidths/datali/lebensnr")).toInt(), 25 * 15);
    EXPECT_EQ(store.value(QStringLiteral("ColWidths/datali/tiername")).toInt(), 140 * 15);
    f.logic->datenkerfalesen();
    EXPECT_EQ(f.logic->grid().columnWidth(1), 140);
    EXPECT_FALSE(store.contains(QStringLiteral("ColWidths/datali1/tiername")));
}

// Pixel values written earlier, 140 and 90, still load as pixels. The next resize rewrites the
// whole section in twips, 150 * 15 = 2250 and 90 * 15 = 1350, and a reload still gives 150 and 90.
TEST(KerfaGrid, WidthsSavedInPixelsByEarlierVersionsStillLoad)
{
    Herd f;
    {
        QSettings alt(f.env.columnWidthsFile, QSettings::IniFormat);
        alt.setValue(QStringLiteral("ColWidths/datali/tiername"), 140);
        alt.setValue(QStringLiteral("ColWidths/datali/lebensnr"), 90);
    }
    f.logic->datenkerfalesen();
    const int name = f.logic->grid().columnOf(QStringLiteral("Tiername"));
    const int lnr = f.logic->grid().columnOf(QStringLiteral("Lebensnr"));
    EXPECT_EQ(f.logic->grid().columnWidth(name), 140);
    EXPECT_EQ(f.logic->grid().columnWidth(lnr), 90);
    // The next save turns the whole section into twips, the untouched widths included.
    f.logic->columnResized(name, 150);
    QSettings store(f.env.columnWidthsFile, QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("ColWidths/datali/tiername")).toInt(), 150 * 15);
    EXPECT_EQ(store.value(QStringLiteral("ColWidths/datali/lebensnr")).toInt(), 90 * 15);
    f.logic->datenkerfalesen();
    EXPECT_EQ(f.logic->grid().columnWidth(name), 150);
    EXPECT_EQ(f.logic->grid().columnWidth(lnr), 90);
}

// Cells read back as text: a date as dd.MM.yyyy, an empty value as an empty string, and an integer
// as its digits.
TEST(KerfaGrid, CellsAreTexts)
{
    Herd f;
    const HerdGrid &g = f.logic->grid();
    f.logic->grid().findFirst(QStringLiteral("Lebensnr = 'DE 01'"));
    EXPECT_EQ(g.current(QStringLiteral("L_Kalbung")).toString(), QStringLiteral("01.02.2009"));
    EXPECT_EQ(g.current(QStringLiteral("Abgangsdatum")).toString(), QString());
    EXPECT_EQ(g.current(QStringLiteral("AnzLakt")).toString(), QStringLiteral("1"));
}

// LIKE criteria use * and ? as wildcards and ignore case. findFirst searches from row 1 whatever
// row is current, while findNext and findPrevious search from the current row. A failed search
// leaves the current row unchanged, and an unknown field just fails.
TEST(KerfaGrid, FindByLikeCriterionAsTheSearchWindowPassesIt)
{
    Herd f;
    HerdGrid &g = f.logic->grid();
    auto name = [&] { return g.current(QStringLiteral("Tiername")).toString(); };
    ASSERT_EQ(name(), QStringLiteral("Berta"));
    g.setCurrentRow(3);
    EXPECT_TRUE(g.findFirst(QStringLiteral("Tiername LIKE '*a*'")));   // from row 1, not after the current row
    EXPECT_EQ(name(), QStringLiteral("Berta"));
    EXPECT_TRUE(g.findNext(QStringLiteral("Tiername LIKE '*A*'")));    // without regard to case
    EXPECT_EQ(name(), QStringLiteral("Anna"));
    EXPECT_TRUE(g.findNext(QStringLiteral("TierName like '*r*'")));
    EXPECT_EQ(name(), QStringLiteral("Xaver"));
    EXPECT_FALSE(g.findNext(QStringLiteral("Tiername LIKE '*Berta*'")));
    EXPECT_EQ(name(), QStringLiteral("Xaver"));                        // nothing after it: the row stays
    EXPECT_TRUE(g.findPrevious(QStringLiteral("Tiername LIKE 'B?rta'")));
    EXPECT_EQ(name(), QStringLiteral("Berta"));
    // A pattern holding "and" or "=" stays a pattern.
    EXPECT_FALSE(g.findFirst(QStringLiteral("Tiername LIKE '*x and Tiername = `Anna*'")));
    EXPECT_EQ(name(), QStringLiteral("Berta"));
    EXPECT_FALSE(g.findFirst(QStringLiteral("Unbekannt LIKE '*a*'")));
    // The other criteria of the system are unchanged.
    EXPECT_TRUE(g.findNext(QStringLiteral("Geschlecht = 'W'")));
    EXPECT_EQ(name(), QStringLiteral("Anna"));
}

// A shape is accepted only if each field is known and named once, the where clause matches a known
// filter and nothing follows the order clause. The where clause above maps to filter 2, while an
// unknown value such as 'X', a duplicate field, * and a second statement are all rejected.
TEST(GridQuery, ParsesOnlyKnownShapes)
{
    const QStringList known = {QStringLiteral("Lebensnr"), QStringLiteral("TierName"), QStringLiteral("ID"),
                               QStringLiteral("Geschlecht"), QStringLiteral("Abgangsdatum"), QStringLiteral("AnzLakt"),
                               QStringLiteral("Selektiert")};
    auto q = parseGridQuery(QStringLiteral("select Lebensnr, Tiername, ID from Tierdaten where Geschlecht = 'W' and "
                                           "AnzLakt > 0 and Abgangsdatum IS NULL  order by Tiername DESC"),
                            known);
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->fields, (QStringList{QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("ID")}));
    EXPECT_EQ(q->filter, 2);
    EXPECT_EQ(q->orderField, QStringLiteral("Tiername"));
    EXPECT_TRUE(q->descending);
    EXPECT_FALSE(parseGridQuery(QStringLiteral("select Lebensnr from Tierdaten where Geschlecht = 'X'"), known));
    EXPECT_FALSE(parseGridQuery(QStringLiteral("select Lebensnr, Lebensnr from Tierdaten"), known));
    EXPECT_FALSE(parseGridQuery(QStringLiteral("select * from Tierdaten"), known));
    EXPECT_FALSE(parseGridQuery(QStringLiteral("select Lebensnr from Tierdaten order by 1; drop table x"), known));
}

// The window runs from the working date 15.06.2009 to 22.06.2009, both ends included, so DE 3 (one
// day before) and DE 4 (8 days ahead) are left out. TermineOhneNachfrage 1 shows the list without
// asking, in a text window that does not block.
TEST(KerfaDueDates, WindowOfSevenDaysBothEndsIncluded)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) { s.setTermineOhneNachfrage(1); });
    f.start();
    auto due = [&](const QString &lnr, const QString &field, const QString &date) {
        f.tier({{QStringLiteral("Lebensnr"), lnr}, {QStringLiteral("TierName"), QStringLiteral("Kuh")},
                {QStringLiteral("StallPlatz"), QStringLiteral("7")}, {field, d(date)}});
    };
    due(QStringLiteral("DE 1"), QStringLiteral("N_Rindern"), QStringLiteral("15.06.2009"));       // working date
    due(QStringLiteral("DE 2"), QStringLiteral("N_Besamung"), QStringLiteral("22.06.2009"));      // + 7 days
    due(QStringLiteral("DE 3"), QStringLiteral("N_Trocken"), QStringLiteral("14.06.2009"));       // a day before
    due(QStringLiteral("DE 4"), QStringLiteral("N_Traechtigkeit"), QStringLiteral("23.06.2009")); // 8 days ahead
    due(QStringLiteral("DE 5"), QStringLiteral("N_Kalbung"), QStringLiteral("20.06.2009"));
    f.logic->activate();
    auto line = [](const QString &lnr, int slot, const QString &date) {
        // Five date slots of 10 blanks, in the header's order from RINDERN to KALBUNG; the
        // animal's date goes into its field's slot, so N_Kalbung fills slot 4.
        QStringList fields(5, QString(10, u' '));
        fields[slot] = date;
        // The Lebensnr is padded to 18 characters, and the date slots are joined by two blanks.
        return lnr.leftJustified(18) + QStringLiteral("Kuh         7            ") + fields.join(QStringLiteral("  "));
    };
    EXPECT_EQ(f.logic->terminzeilen(), (QStringList{line(QStringLiteral("DE 1"), 0, QStringLiteral("15.06.2009")),
                                                    line(QStringLiteral("DE 2"), 1, QStringLiteral("22.06.2009")),
                                                    line(QStringLiteral("DE 5"), 4, QStringLiteral("20.06.2009"))}));
    EXPECT_TRUE(f.ui.shown.isEmpty());   // shown without asking
    EXPECT_EQ(f.shownWindows, QStringList{QStringLiteral("KA_Textausgabe (nichtmodal)")});
    EXPECT_EQ(f.ctx.Listendatei, f.file(QStringLiteral("LISTE.TXT")));
    QFile list(f.ctx.Listendatei);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Splitting at LF leaves the CR of each CRLF at the line's end, and the final CRLF leaves an
    // empty last part.
    const QList<QByteArray> lines = list.readAll().split('\n');
    // The common report header comes first (date and header text of the default settings).
    ASSERT_EQ(lines[0], QByteArray("Datum: 15.06.2009\r"));
    // The list heading comes after the common report header, so it must not be the first line.
    const int at = int(lines.indexOf(QByteArray("Termine vom 15.06.2009 bis 22.06.2009\r")));
    ASSERT_GT(at, 0);
    ASSERT_GE(lines.size(), at + 8);
    // The file is compared as raw bytes, and the header holds one byte outside ASCII.
    EXPECT_EQ(lines[at + 1], QByteArray("LEBENSNUMMER      TIERNAME    STALL/PLATZ  RINDERN     BESAMUNG    TR\xc4"
                                        "CHTIG    TROCKEN     KALBUNG   \r"));
    // The rule line is 101 dashes wide.
    EXPECT_EQ(lines[at + 2], QByteArray(101, '-') + '\r');
    EXPECT_TRUE(lines[at + 3].startsWith("DE 1 "));
    // The three due rows take at+3 to at+5, followed by one empty CRLF line; the empty part at
    // at+7 shows the file ends right there.
    EXPECT_EQ(lines[at + 6], QByteArray("\r"));
    EXPECT_EQ(lines[at + 7], QByteArray());
}

// With filter 4 stored, the due list follows the display filter, so only the male DE M remains.
// Without TermineOhneNachfrage the question comes first, and answering No opens no window and
// writes no LISTE.TXT.
TEST(KerfaDueDates, AskedFirstAndFollowsTheDisplayFilter)
{
    KerfaFixture f;
    f.einstellungen([](Settings &s) { s.setAnzeigefilter(4); s.setFilterHinweisAus(1); });
    f.start();
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE W")}, {QStringLiteral("Geschlecht"), QStringLiteral("W")},
            {QStringLiteral("N_Rindern"), d(QStringLiteral("16.06.2009"))}});
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE M")}, {QStringLiteral("Geschlecht"), QStringLiteral("M")},
            {QStringLiteral("N_Rindern"), d(QStringLiteral("16.06.2009"))}});
    f.ui.answers.push_back(Ui::Answer::No);
    f.logic->activate();
    ASSERT_EQ(f.logic->terminzeilen().size(), 1);
    EXPECT_TRUE(f.logic->terminzeilen().first().startsWith(QStringLiteral("DE M")));
    ASSERT_EQ(f.ui.shown.size(), 1);
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Es wurden innerhalb der nächsten Woche anstehende Termine "
                                                          "gefunden. Sollen diese jetzt angezeigt werden?\n\nHinweis:")));
    EXPECT_TRUE(f.shownWindows.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral("LISTE.TXT"))));
}

// The grid keeps the loaded values and makes a cell's text when it is read; a sort still orders
// by that text as read back: empty first, numbers by value, dates by date, texts in German order
// without case. Equal cells keep their order and the current animal stays current.
namespace {

struct SortFall
{
    const char *feld;
    int richtung;
    // Last character of each Lebensnr, read top to bottom after the sort, e.g. "51234" means DE 15
    // first.
    const char *reihenfolge;   // Lebensnr endings after the sort
};

class KerfaGridSort : public ::testing::TestWithParam<SortFall>
{
};

} // namespace

// DE 14 is made current before the sort and must still be current after it, and sortState must
// report the chosen direction for the sorted column.
TEST_P(KerfaGridSort, OrdersByTheShownTextAndKeepsTheCurrentAnimal)
{
    const SortFall &fall = GetParam();
    KerfaFixture f;
    f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
    f.start();
    const auto tier = [&](const char *lnr, const QString &name, const QVariant &laktationen, const QVariant &kalbung,
                          const QVariant &gewicht) {
        f.tier({{QStringLiteral("Lebensnr"), QString::fromLatin1(lnr)}, {QStringLiteral("TierName"), name},
                {QStringLiteral("Geschlecht"), QStringLiteral("W")}, {QStringLiteral("AnzLakt"), laktationen},
                {QStringLiteral("L_Kalbung"), kalbung}, {QStringLiteral("Zugangsgewicht"), gewicht}});
    };
    tier("DE 11", QStringLiteral("Ärmel"), 10, d(QStringLiteral("01.02.2009")), 450.5);
    tier("DE 12", QStringLiteral("armin"), 2, {}, 99.25);
    tier("DE 13", QStringLiteral("Zenzi"), {}, d(QStringLiteral("15.03.2008")), {});
    tier("DE 14", QStringLiteral("zeta"), 1, d(QStringLiteral("01.02.2009")), 1000);
    tier("DE 15", QString(), 2, d(QStringLiteral("31.12.2007")), 450.5);
    f.logic->activate();
    KerfaHerdGrid &g = f.logic->grid();
    ASSERT_EQ(g.rowCount(), 5);
    ASSERT_TRUE(g.findFirst(QStringLiteral("Lebensnr = 'DE 14'")));

    f.logic->userSorted(g.columnOf(QString::fromLatin1(fall.feld)), fall.richtung);
    QString reihenfolge;
    for (int r = 1; r <= g.rowCount(); ++r)
        reihenfolge += g.cell(r, QStringLiteral("Lebensnr")).toString().right(1);
    EXPECT_EQ(reihenfolge, QString::fromLatin1(fall.reihenfolge));
    EXPECT_EQ(g.current(QStringLiteral("Lebensnr")).toString(), QStringLiteral("DE 14"));
    EXPECT_EQ(g.sortState(g.columnOf(QString::fromLatin1(fall.feld))), fall.richtung);
    // The texts as the grid shows them.
    ASSERT_TRUE(g.findFirst(QStringLiteral("Lebensnr = 'DE 11'")));
    // Numbers are shown with a decimal comma, so 450.5 reads "450,5".
    EXPECT_EQ(g.current(QStringLiteral("Zugangsgewicht")).toString(), QStringLiteral("450,5"));
    EXPECT_EQ(g.current(QStringLiteral("L_Kalbung")).toString(), QStringLiteral("01.02.2009"));
    EXPECT_EQ(g.current(QStringLiteral("AnzLakt")).toString(), QStringLiteral("10"));
}

// Traced: Tiername ascending puts the empty DE 15 first, then Ärmel before armin because case and
// umlaut are ignored. AnzLakt ascending gives empty, 1, 2, 2, 10, sorted by value, with DE 12 kept
// before DE 15. L_Kalbung sorts by date, so 31.12.2007 comes before 15.03.2008, and the equal
// dates of DE 11 and DE 14 keep their order. Zugangsgewicht gives empty, 99.25, 450.5, 450.5,
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Spalten, KerfaGridSort,
    ::testing::Values(SortFall{"Tiername", 1, "51234"}, SortFall{"Tiername", 2, "43215"},
                      SortFall{"AnzLakt", 1, "34251"}, SortFall{"AnzLakt", 2, "12543"},
                      SortFall{"L_Kalbung", 1, "25314"}, SortFall{"L_Kalbung", 2, "14352"},
                      SortFall{"Zugangsgewicht", 1, "32154"}, SortFall{"Zugangsgewicht", 2, "41523"}),
    [](const auto &p) { return std::string(p.param.feld) + (p.param.richtung == 2 ? "Absteigend" : "Aufsteigend"); });
