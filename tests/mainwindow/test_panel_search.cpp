// Animal panel, search window and selection window logic.
#include "kerfafixture.h"

#include "mainwindow/suchen.h"
#include "mainwindow/tierpanel.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kerfa::mainwindow;

using namespace kerfa;
using namespace kerfa::test;

namespace {

// Fixture for a started main window over an empty herd. The grid is read during start(), before
// any test adds rows, so each test inserts its rows through tier() or db() and then calls load()
// so the grid shows them.
struct Herd : KerfaFixture
{
    Herd()
    {
        // The setting is written before start() so that the start already reads TermineBeimStart
        // as 0.
        einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        start();
    }
    // The grid is read again so rows inserted after start() appear in it. The recorded messages
    // are then cleared, so later lastText() checks see only what the test itself triggers.
    void load() { logic->datenkerfalesen(); ui.clear(); }
    // Returns the Lebensnr of every row whose Selektiert column holds 'X', in ID order, which is
    // insertion order here. The expected lists below are written in that order.
    QStringList selected()
    {
        QStringList out;
        const auto rs = db().query(QStringLiteral("SELECT Lebensnr FROM Tierdaten WHERE Selektiert = 'X' ORDER BY ID"));
        for (const auto &r : rs.rows())
            out.append(r.value(0).toString());
        return out;
    }
};

} // namespace

// Builds the panel text for one animal with events in several tables and checks its layout: the
// header block of fields, the block of actions from the last two years counted back from the
// working date 15.06.2009, and one titled section per table that has rows.
TEST(KerfaPanel, AnimalBlockTwoYearBlockAndSections)
{
    Herd f;
    // AnzLakt is set to 0 so the test can check that a zero value produces no field line.
    const qint64 id = f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 0123")},
                              {QStringLiteral("TierName"), QStringLiteral("Berta")},
                              {QStringLiteral("AnzLakt"), 0},
                              {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
    // The only Rindern row inside the two-year block; its cost and remark reappear in the Rindern
    // section table.
    f.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Datum"), d(QStringLiteral("05.03.2009"))},
                                              {QStringLiteral("Kosten"), 12.5},
                                              {QStringLiteral("Bemerkung"), QStringLiteral("stark")},
                                              {QStringLiteral("Kennung"), id}});
    // Exactly two years before the working date: not in the two-year block; a day later: in it.
    f.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Datum"), d(QStringLiteral("15.06.2007"))},
                                              {QStringLiteral("Kennung"), id}});
    // 16.06.2007 is one day after the two-year limit, so this insemination is listed in the block.
    f.db().insert(QStringLiteral("Besamung"), {{QStringLiteral("Datum"), d(QStringLiteral("16.06.2007"))},
                                               {QStringLiteral("LNrBulle"), QStringLiteral("DE 999")},
                                               {QStringLiteral("NameBulle"), QStringLiteral("Bob")},
                                               {QStringLiteral("NK"), QStringLiteral("K")},
                                               {QStringLiteral("BesamNr"), 1},
                                               {QStringLiteral("Kennung"), id}});
    // Same day: "Behandlung" before "Besamung".
    f.db().insert(QStringLiteral("Gesundheitsdaten"), {{QStringLiteral("Datum"), d(QStringLiteral("16.06.2007"))},
                                                       {QStringLiteral("Kennung"), id}});
    // Only Menge is set. Fat, protein and lactose stay unset, so their columns must print as
    // blanks.
    f.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), d(QStringLiteral("01.06.2009"))},
                                               {QStringLiteral("Menge"), 30.2},
                                               {QStringLiteral("Kennung"), id}});
    f.load();
    // Row 1 is the first data row of the grid. Row 0 selects no animal, as the print test below
    // shows.
    const QString text = tierpaneltext(f.ctx, 1);
    const QStringList lines = text.split(u'\n');
    // Labels are padded to a fixed width so that values start in the same column.
    EXPECT_EQ(lines[0], QStringLiteral("TIERDATEN"));
    EXPECT_EQ(lines[1], QStringLiteral("Lebensnr:                DE 0123"));
    EXPECT_FALSE(text.contains(QStringLiteral("AnzLakt:")));    // "0" gives no line
    EXPECT_FALSE(text.contains(QStringLiteral("\nID:")));        // the last column is never listed
    // The block is sorted by date and holds exactly these three entries between its header and the
    // blank line. The MLP row of 01.06.2009 is not listed in it, although it lies within two
    // years.
    EXPECT_TRUE(text.contains(QStringLiteral("\nDie letzten 2 Jahre\nDATUM       AKTION\n16.06.2007  Behandlung\n"
                                             "16.06.2007  Besamung\n05.03.2009  Rindern\n\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("15.06.2007  Rindern")));
    EXPECT_FALSE(text.contains(QStringLiteral("  MLP-Messung\n")));
    // Both Rindern rows appear, newest first, with the cost in German decimal form. A missing cost
    // prints 0,00 and a missing remark leaves the column empty.
    EXPECT_TRUE(text.contains(QStringLiteral("\nRindern\n=======\nDATUM        KOSTEN  BEMERKUNG\n05.03.2009    12,50  stark\n"
                                             "15.06.2007     0,00  \n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nBesamungen\n==========\n")));
    // Columns of the Besamungen section: date, bull Lebensnr and bull name, each padded, then NK
    // and BesamNr.
    EXPECT_TRUE(text.contains(QStringLiteral("16.06.2007  DE 999           Bob        K   1  ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nMLP-Messung\n===========\n")));
    // Fat, protein and lactose were not measured: blank, not 0,00 (their widths 6, 5 and 6).
    const QString mlp = lines.filter(QStringLiteral("01.06.2009  ")).value(0);
    // 17 is 6 + 5 + 6: Menge is followed only by padding for the three unmeasured columns.
    EXPECT_TRUE(mlp.startsWith(QStringLiteral("01.06.2009  30,20") + QString(17, u' '))) << mlp.toStdString();
    EXPECT_FALSE(mlp.contains(QStringLiteral("0,00"))) << mlp.toStdString();
    // No Trockenstellung rows were inserted, so that section and its title are absent.
    EXPECT_FALSE(text.contains(QStringLiteral("Trockenstellung\n")));
}

// With no event rows, neither the two-year block nor any section appears. Only the header block
// and three further line breaks remain.
TEST(KerfaPanel, NoEventsGiveTheAnimalBlockAndThreeBreaks)
{
    Herd f;
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
    f.load();
    EXPECT_EQ(tierpaneltext(f.ctx, 1), QStringLiteral("TIERDATEN\nLebensnr:                DE 1\n\n\n\n"));
}

// Printing writes the panel text to LISTE.TXT with CRLF line ends and one byte per character (ö as
// the byte 0xF6). It hands the same text over in Uebergabetext and asks the caller to show
// KA_Textausgabe.
TEST(KerfaPanel, PrintWritesTheListFileAndShowsTheTextWindow)
{
    Herd f;
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}, {QStringLiteral("TierName"), QStringLiteral("Jörg")}});
    f.load();
    Tierpanel panel(f.ctx);
    QStringList shown;
    // drucken receives a callback with the name of the window to show. The test records the name
    // instead of opening a window.
    ASSERT_TRUE(panel.drucken([&](const QString &w) { shown.append(w); }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("KA_Textausgabe")});
    EXPECT_EQ(f.ctx.Uebergabetext, panel.text());
    QFile list(f.file(QStringLiteral("LISTE.TXT")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Each line end of the panel text becomes \r\n in the file.
    EXPECT_EQ(list.readAll(), QByteArray("TIERDATEN\r\nLebensnr:                DE 1\r\nTiername:                J\xf6rg\r\n"
                                         "\r\n\r\n\r\n\r\n"));

    // Row 0 leaves no animal selected. Both fuellen and drucken then refuse, each with its own
    // message, and return false.
    f.logic->grid().setCurrentRow(0);
    EXPECT_FALSE(panel.fuellen());
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Bitte markieren Sie erst das Tier, von dem Sie die verschiedenen Daten "
                                              "anzeigen möchten oder machen Sie einen Doppelklick auf das entsprechende "
                                              "Tier."));
    EXPECT_FALSE(panel.drucken({}));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Sie müssen zuerst ein Tier auswählen, bevor Sie die Daten "
                                              "listen/drucken können."));
}

// sucheTrifft ignores case, reads * as any run of characters and ? as one character. %, [ and ]
// are plain characters, so "*0%*" needs a literal percent sign and "*[b]*" needs the brackets
// themselves.
TEST(KerfaSearch, Patterns)
{
    struct Case { QString text; QString pattern; bool match; };
    const QList<Case> cases = {
        {QStringLiteral("Hofmann"), QStringLiteral("*mann*"), true},
        {QStringLiteral("HOFMANN"), QStringLiteral("*mann*"), true},
        {QStringLiteral("Hofmeister"), QStringLiteral("*mann*"), false},
        {QStringLiteral("Hofmann"), QStringLiteral("*h*n*"), true},
        {QStringLiteral("Berta"), QStringLiteral("*b?rta*"), true},
        {QStringLiteral("100%"), QStringLiteral("*0%*"), true},
        {QStringLiteral("1000"), QStringLiteral("*0%*"), false},
        {QStringLiteral("a[b]"), QStringLiteral("*[b]*"), true},
        {QStringLiteral("ab"), QStringLiteral("*[b]*"), false},
    };
    // The streamed text and pattern name the failing case in the test output.
    for (const Case &c : cases)
        EXPECT_EQ(sucheTrifft(c.text, c.pattern), c.match) << c.text.toStdString() << " " << c.pattern.toStdString();
}

// Search mode 0 finds the first match from the top and mode 1 the next match after the current
// row. A search that finds nothing shows a message, returns false and leaves the current row
// unchanged.
TEST(KerfaSearch, FirstNextAndNothingFound)
{
    Herd f;
    // Four names, three of which contain "mann" in some case; Berta is the one that never matches.
    for (const char *name : {"Hofmann", "Berta", "Neumann", "O'Mann"})
        f.tier({{QStringLiteral("TierName"), QString::fromUtf8(name)}});
    // Inside the SQL literal, '' stands for one apostrophe, so the update hits the stored O'Mann
    // and turns it into O`Mann.
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET TierName = 'O`Mann' WHERE TierName = 'O''Mann'"));
    f.load();
    SuchenLogik s(f.ctx);
    // felder() lists the searchable grid columns; index 1 must be Tiername for the searches below.
    ASSERT_GE(s.felder().size(), 2);
    EXPECT_EQ(s.felder()[1], QStringLiteral("Tiername"));
    HerdGrid &g = f.logic->grid();
    EXPECT_TRUE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("mann")));
    EXPECT_EQ(g.current(QStringLiteral("Tiername")).toString(), QStringLiteral("Hofmann"));
    EXPECT_TRUE(s.suchen(1, QStringLiteral("Tiername"), QStringLiteral("mann")));
    EXPECT_EQ(g.current(QStringLiteral("Tiername")).toString(), QStringLiteral("Neumann"));
    EXPECT_TRUE(s.suchen(1, QStringLiteral("Tiername"), QStringLiteral("mann")));   // the apostrophe reads as backtick
    EXPECT_EQ(g.current(QStringLiteral("Tiername")).toString(), QStringLiteral("O`Mann"));
    // O`Mann is the last match, so the next search has nothing left and must keep this row.
    const int row = g.currentRow();
    EXPECT_FALSE(s.suchen(1, QStringLiteral("Tiername"), QStringLiteral("mann")));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Keine weiteren Datensätze vorhanden."));
    EXPECT_EQ(g.currentRow(), row);
    // A first search for O'M lands on the O`Mann row again: the apostrophe in the typed text
    // matches the backtick in the cell.
    EXPECT_TRUE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("O'M")));
    EXPECT_EQ(g.currentRow(), row);
    // Quotes and SQL words in the text are matched as plain characters. No name contains this
    // text, so nothing is found.
    EXPECT_FALSE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Kein Datensatz mit den angegebenen Kriterien gefunden!"));
    // Text that is blank after trimming is refused before any search runs.
    EXPECT_FALSE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("   ")));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Bitte zuerst einen Suchtext eingeben!"));
    // A text shaped like an extra condition is refused or finds nothing. The count of 4 shows that
    // no row was added or removed.
    EXPECT_FALSE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("a and Tiername = 'Berta")));
    EXPECT_EQ(f.tierzahl(), 4);
}

namespace {

// One parameter set. k is the comparison passed to bedingung (0 contains, 1 is, 2 from, 3 up to,
// as the cases show), feld the column, text the user's text, expected the Lebensnr of the rows
// that end up selected in ID order, and name the generated test name.
struct SelectCase
{
    const char *name;
    int k;
    QString feld;
    QString text;
    QStringList expected;
};

class KerfaSelectCondition : public ::testing::TestWithParam<SelectCase>
{
};

} // namespace

// Each case starts from four animals that are all marked 'X'. bedingung is called without keeping
// the previous marks, so it must replace them with exactly the matching rows, and it must never
// add or delete animals.
TEST_P(KerfaSelectCondition, Selects)
{
    const SelectCase &c = GetParam();
    Herd f;
    // Every animal is stored already selected, so a case that selects nothing proves that the old
    // marks were cleared.
    auto add = [&](const QString &lnr, const QVariant &geb, const QVariant &preis, const QString &name) {
        f.tier({{QStringLiteral("Lebensnr"), lnr}, {QStringLiteral("Geburtsdatum"), geb},
                {QStringLiteral("Einkaufspreis"), preis}, {QStringLiteral("TierName"), name},
                {QStringLiteral("Selektiert"), QStringLiteral("X")}});
    };
    add(QStringLiteral("A"), d(QStringLiteral("05.03.2009")), 900.0, QStringLiteral("Berta"));
    add(QStringLiteral("B"), d(QStringLiteral("06.03.2009")), 1000.5, QStringLiteral("Anna"));
    // C has no birth date, price or name. The cases show that "up to" comparisons take such empty
    // cells, while "contains" and "from" skip them.
    add(QStringLiteral("C"), QVariant(), QVariant(), QString());
    // D's name ends in an apostrophe, and its price 99 serves the case where "contains" on a
    // number column acts as equality.
    add(QStringLiteral("D"), d(QStringLiteral("01.01.2008")), 99.0, QStringLiteral("berta'"));
    f.load();
    // The callback reloads the grid after the selection has been written.
    TiereselektierenLogik s(f.ctx, [&] { f.logic->datenkerfalesen(); });
    // false means the previous selection is not kept. On failure, the streamed message shows why
    // bedingung refused.
    EXPECT_TRUE(s.bedingung(c.k, c.feld, c.text, false)) << f.ui.lastText().toStdString();
    EXPECT_EQ(f.selected(), c.expected) << c.name;
    EXPECT_EQ(f.tierzahl(), 4);
}

// Worked cases: "5.3.2009" is read as a date and equals A's 05.03.2009. "abc" is no date, so
// contains on a date column takes every row that has a date (A, B, D). ID compared as text from
// "3" takes IDs 3 and 4, which are C and D. Text up to "B" takes Anna and C's empty name, but not
// Berta or berta'.
INSTANTIATE_TEST_SUITE_P(
    Conditions, KerfaSelectCondition,
    ::testing::Values(
        SelectCase{"date_is", 1, QStringLiteral("Geburtsdatum"), QStringLiteral("5.3.2009"), {QStringLiteral("A")}},
        SelectCase{"date_ge", 2, QStringLiteral("Geburtsdatum"), QStringLiteral("06.03.2009"), {QStringLiteral("B")}},
        SelectCase{"date_le_takes_empty", 3, QStringLiteral("Geburtsdatum"), QStringLiteral("05.03.2009"),
                   {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}},
        SelectCase{"date_contains_no_date", 0, QStringLiteral("Geburtsdatum"), QStringLiteral("abc"),
                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")}},
        SelectCase{"number_order", 2, QStringLiteral("Einkaufspreis"), QStringLiteral("950"), {QStringLiteral("B")}},
        SelectCase{"number_contains_is_equal", 0, QStringLiteral("Einkaufspreis"), QStringLiteral("99"),
                   {QStringLiteral("D")}},
        SelectCase{"text_contains_caps", 0, QStringLiteral("Tiername"), QStringLiteral("bert"),
                   {QStringLiteral("A"), QStringLiteral("D")}},
        SelectCase{"text_is", 1, QStringLiteral("Tiername"), QStringLiteral("berta"), {QStringLiteral("A")}},
        SelectCase{"text_le_takes_empty", 3, QStringLiteral("Tiername"), QStringLiteral("B"),
                   {QStringLiteral("B"), QStringLiteral("C")}},
        SelectCase{"id_as_text", 2, QStringLiteral("ID"), QStringLiteral("3"), {QStringLiteral("C"), QStringLiteral("D")}},
        SelectCase{"sql_words_only_select", 1, QStringLiteral("Lebensnr"), QStringLiteral("A' OR '1'='1"), {}},
        SelectCase{"percent_is_a_character", 0, QStringLiteral("Tiername"), QStringLiteral("%"), {}}),
    [](const ::testing::TestParamInfo<SelectCase> &i) { return std::string(i.param.name); });

// alleselekt replaces the marks on each call. In the order called, mode 2 leaves B and C marked,
// mode 3 leaves A and C, mode 0 marks all three and mode 1 clears all.
TEST(KerfaSelectAll, Buttons)
{
    Herd f;
    for (const char *lnr : {"A", "B", "C"})
        f.tier({{QStringLiteral("Lebensnr"), QString::fromLatin1(lnr)}});
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X' WHERE Lebensnr = 'A'"));
    f.db().exec(QStringLiteral("UPDATE Tierdaten SET Abgangsdatum = '2009-01-01' WHERE Lebensnr = 'B'"));
    f.load();
    TiereselektierenLogik s(f.ctx, [&] { f.logic->datenkerfalesen(); });
    s.alleselekt(2);   // C holds no value and becomes selected
    EXPECT_EQ(f.selected(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    s.alleselekt(3);
    EXPECT_EQ(f.selected(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    s.alleselekt(0);
    EXPECT_EQ(f.selected().size(), 3);
    s.alleselekt(1);
    EXPECT_TRUE(f.selected().isEmpty());
    // After the reloads, the counts line still reports B, the one animal with an exit date.
    EXPECT_TRUE(f.logic->countsLine().endsWith(QStringLiteral("Abgegangene Tiere: 1")));
}

// With keep set to true, matches are added to the existing marks; with false, the marks are
// replaced even when nothing matches. Blank text and a non-date text for a date column are refused
// with a message. schliessen(true) stores the keep choice in the settings, where a new
// TiereselektierenLogik reads it back.
TEST(KerfaSelectAll, KeepPreviousAndRefusals)
{
    Herd f;
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("A")}, {QStringLiteral("Selektiert"), QStringLiteral("X")}});
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("B")}});
    f.load();
    // An empty reload callback is enough here, because the checks read the database directly
    // rather than the grid.
    TiereselektierenLogik s(f.ctx, {});
    // "b" selects B, so "is" on text ignores case, and A keeps its earlier mark.
    EXPECT_TRUE(s.bedingung(1, QStringLiteral("Lebensnr"), QStringLiteral("b"), true));
    EXPECT_EQ(f.selected(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(s.bedingung(1, QStringLiteral("Lebensnr"), QStringLiteral("Z"), false));
    EXPECT_TRUE(f.selected().isEmpty());
    EXPECT_FALSE(s.bedingung(0, QStringLiteral("Lebensnr"), QStringLiteral("  "), false));
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst den Selektiertext ein!"));
    // N_Kalbung is compared as a date, and "morgen" is not a date, so the selection is refused.
    EXPECT_FALSE(s.bedingung(1, QStringLiteral("N_Kalbung"), QStringLiteral("morgen"), false));
    EXPECT_TRUE(f.ui.lastText().startsWith(QStringLiteral("Sie suchen einen Datumbegriff")));
    s.schliessen(true);
    EXPECT_EQ(f.settings.vorherigeSelektierungBelassen(), 1);
    EXPECT_TRUE(TiereselektierenLogik(f.ctx, {}).selektbelassenGespeichert());
}

// vergleichsart picks the comparison from the column name: AnzLakt is a number; N_Kalbung,
// Milchverkaufssperre and Notizdatum are dates; Datumsfeld and Lebensnr are compared as text.
TEST(KerfaSelectAll, ComparisonKinds)
{
    using V = TiereselektierenLogik::Vergleich;
    EXPECT_EQ(TiereselektierenLogik::vergleichsart(QStringLiteral("AnzLakt")), V::Zahl);
    EXPECT_EQ(TiereselektierenLogik::vergleichsart(QStringLiteral("N_Kalbung")), V::Datum);
    EXPECT_EQ(TiereselektierenLogik::vergleichsart(QStringLiteral("Milchverkaufssperre")), V::Datum);
    EXPECT_EQ(TiereselektierenLogik::vergleichsart(QStringLiteral("Notizdatum")), V::Datum);
    EXPECT_EQ(TiereselektierenLogik::vergleichsart(QStringLiteral("Datumsfeld")), V::Text);   // exact case
    EXPECT_EQ(TiereselektierenLogik::vergleichsart(QStringLiteral("Lebensnr")), V::Text);
}

// The animal editor stores a name as typed, apostrophe included (a bound value, not rewritten).
// Search and selection read both the typed text and the cell the same way, so either spelling
// finds it.
TEST(KerfaSearch, ApostropheStoredAsTypedIsFoundBySearchAndSelection)
{
    Herd f;
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("A")}, {QStringLiteral("TierName"), QStringLiteral("Berta")}});
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("B")}, {QStringLiteral("TierName"), QStringLiteral("O'Brien")}});
    f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("C")}, {QStringLiteral("TierName"), QStringLiteral("O`Neill")}});
    // The stored cell keeps the apostrophe, so both search and selection must treat apostrophe and
    // backtick alike on the cell side as well as in the typed text.
    ASSERT_EQ(f.db().scalar(QStringLiteral("SELECT TierName FROM Tierdaten WHERE Lebensnr = 'B'")).toString(),
              QStringLiteral("O'Brien"));
    f.load();
    HerdGrid &g = f.logic->grid();

    SuchenLogik s(f.ctx);
    EXPECT_TRUE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("O'Brien"))) << f.ui.lastText().toStdString();
    EXPECT_EQ(g.current(QStringLiteral("Lebensnr")).toString(), QStringLiteral("B"));
    // Lower case and a backtick in the typed text still find O'Brien.
    EXPECT_TRUE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("o`b")));
    EXPECT_EQ(g.current(QStringLiteral("Lebensnr")).toString(), QStringLiteral("B"));
    // An apostrophe in the typed text finds O`Neill, which is stored with a backtick.
    EXPECT_TRUE(s.suchen(0, QStringLiteral("Tiername"), QStringLiteral("O'Neill")));
    EXPECT_EQ(g.current(QStringLiteral("Lebensnr")).toString(), QStringLiteral("C"));
    // The search goes on from C, the last row, and no further O'Brien follows, so it returns
    // false.
    EXPECT_FALSE(s.suchen(1, QStringLiteral("Tiername"), QStringLiteral("O'Brien")));

    TiereselektierenLogik sel(f.ctx, {});
    EXPECT_TRUE(sel.bedingung(1, QStringLiteral("Tiername"), QStringLiteral("o'brien"), false));
    EXPECT_EQ(f.selected(), QStringList{QStringLiteral("B")});
    // Contains "O'" takes both names, whether stored with an apostrophe or a backtick.
    EXPECT_TRUE(sel.bedingung(0, QStringLiteral("Tiername"), QStringLiteral("O'"), false));
    EXPECT_EQ(f.selected(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    // A backtick in the typed text selects the name stored with an apostrophe.
    EXPECT_TRUE(sel.bedingung(1, QStringLiteral("Tiername"), QStringLiteral("O`Brien"), false));
    EXPECT_EQ(f.selected(), QStringList{QStringLiteral("B")});
}
