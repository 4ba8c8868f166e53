/*
 * Tests HTML list output. htmlSeitenSchreiben splits the rows of an Ergebnisliste into pages of
 * zeilenProSeite rows, named by htmlSeitenname (report.htm, then report-N.htm). It optionally adds
 * "Seite s von n" and a record count on the last page, escapes all text, and removes follow-up
 * pages left over from a longer earlier run. htmlTitel builds the title from an optional date and
 * a text.
 */
#include "output/htmlausgabe.h"
#include "output/listenausgabe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kerfa::output;

using namespace kerfa;

namespace {

// Builds two columns, the second right-aligned. Row r holds "Z<r>" and "<r>,00", separated by a
// tab.
Ergebnisliste liste(int zeilen)
{
    Ergebnisliste l;
    l.spalteHinzufuegen("n", "Nr");
    l.spalteHinzufuegen("b", "Betrag", Rechts);
    for (int r = 1; r <= zeilen; ++r)
        l.zeileHinzufuegen(QStringLiteral("Z%1\t%2,00").arg(r).arg(r));
    return l;
}

// A missing page gives an empty string, which fails the isEmpty assertion in the caller.
QString seite(const QTemporaryDir &dir, int n)
{
    QFile f(QDir(dir.path()).filePath(htmlSeitenname(n)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct SeitenFall
{
    const char *name;
    int zeilen;
    int proSeite;
    bool seitenAngabe;
    bool anzahl;
    int seiten;
};

class HtmlSeiten : public ::testing::TestWithParam<SeitenFall> {};

TEST_P(HtmlSeiten, ZeilenSeitenangabeUndAnzahl)
{
    const SeitenFall &p = GetParam();
    QTemporaryDir dir;
    HtmlOptionen o;
    o.titel = "T";
    o.zeilenProSeite = p.proSeite;
    o.seitenAngabe = p.seitenAngabe;
    o.anzahlLetzteSeite = p.anzahl;
    ASSERT_TRUE(htmlSeitenSchreiben(liste(p.zeilen), o, dir.path()));
    const QStringList dateien = QDir(dir.path()).entryList({"report*.htm"}, QDir::Files, QDir::Name);
    EXPECT_EQ(dateien.size(), p.seiten);
    int gesehen = 0;
    for (int s = 1; s <= p.seiten; ++s) {
        const QString html = seite(dir, s);
        ASSERT_FALSE(html.isEmpty()) << s;
        const int zeilen = html.count("<tr>") - 1; // caption row on every page
        // Expected rows per page are the smaller of the page size and the rows left. For example,
        // 130 rows at 60 per page give 60, 60 and 10.
        EXPECT_EQ(zeilen, std::min(p.proSeite, p.zeilen - gesehen)) << "Seite " << s;
        if (zeilen > 0) {
            // The first data cell of each page continues the numbering from the page before.
            EXPECT_TRUE(html.contains(QStringLiteral("<td>Z%1</td>").arg(gesehen + 1)));
        }
        gesehen += zeilen;
        // The page line appears only when it is enabled and there is more than one page.
        EXPECT_EQ(html.contains(QStringLiteral("Seite %1 von %2").arg(s).arg(p.seiten)), p.seitenAngabe && p.seiten > 1);
        // The count line, with two spaces after the colon, appears only on the last page.
        EXPECT_EQ(html.contains("Anzahl Datensätze:  " + QString::number(p.zeilen)), p.anzahl && s == p.seiten);
        EXPECT_TRUE(html.contains("<th class=\"r\">Betrag</th>"));
    }
    EXPECT_EQ(gesehen, p.zeilen);
}

// 60 rows at 30 per page give exactly two pages with no empty third page. Zero rows still give one
// page.
INSTANTIATE_TEST_SUITE_P(Faelle, HtmlSeiten,
                         ::testing::Values(SeitenFall{"DreiSeiten", 130, 60, true, true, 3},
                                           SeitenFall{"EineSeiteOhneSeitenzeile", 40, 60, true, true, 1},
                                           SeitenFall{"OhneAnzahl", 130, 60, false, false, 3},
                                           SeitenFall{"GenauVoll", 60, 30, true, true, 2},
                                           SeitenFall{"Leer", 0, 60, true, true, 1}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(HtmlAusgabe, EscapingUndZeichensatz)
{
    QTemporaryDir dir;
    Ergebnisliste l;
    l.spalteHinzufuegen("a", "<Name> & Co");
    l.zeileHinzufuegen(QStringList{QStringLiteral("<script>alert(\"x\")</script>; Ωμ ö")});
    HtmlOptionen o;
    o.titel = "15.06.2009   A&B";
    ASSERT_TRUE(htmlSeitenSchreiben(l, o, dir.path()));
    const QString html = seite(dir, 1);
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("<title>15.06.2009   A&amp;B</title>"));
    EXPECT_TRUE(html.contains("<th>&lt;Name&gt; &amp; Co</th>"));
    // Quotes become &quot;, while "Ω" and "ö" stay literal because the page declares utf-8.
    EXPECT_TRUE(html.contains("<td>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;; Ωμ ö</td>"));
    EXPECT_FALSE(html.contains("<script>"));
}

TEST(HtmlAusgabe, AlteFolgeseitenVerschwinden)
{
    QTemporaryDir dir;
    HtmlOptionen o;
    o.zeilenProSeite = 30;
    ASSERT_TRUE(htmlSeitenSchreiben(liste(150), o, dir.path()));
    EXPECT_TRUE(QFile::exists(dir.filePath("report-5.htm")));
    // Rewriting with 10 rows leaves only report.htm; report-2 to report-5 from the 150-row run are
    // gone.
    ASSERT_TRUE(htmlSeitenSchreiben(liste(10), o, dir.path()));
    EXPECT_EQ(QDir(dir.path()).entryList({"report*.htm"}, QDir::Files), QStringList{"report.htm"});
    // Deleting follow-up pages keeps the first page.
    htmlFolgeseitenLoeschen(dir.path());
    EXPECT_TRUE(QFile::exists(dir.filePath("report.htm")));
}

TEST(HtmlAusgabe, Titel)
{
    // With the flag set, the date and text are joined by three spaces. An empty text still keeps
    // the separator.
    EXPECT_EQ(htmlTitel({true, "15.06.2009", "KERFA 8.0"}), QStringLiteral("15.06.2009   KERFA 8.0"));
    EXPECT_EQ(htmlTitel({false, "15.06.2009", "KERFA 8.0"}), QStringLiteral("KERFA 8.0"));
    EXPECT_EQ(htmlTitel({true, "15.06.2009", ""}), QStringLiteral("15.06.2009   "));
}

TEST(HtmlAusgabe, SchreibfehlerGibtFalse)
{
    QTemporaryDir dir;
    QString fehler;
    // The target directory does not exist, so the call returns false and fills the error text.
    EXPECT_FALSE(htmlSeitenSchreiben(liste(3), HtmlOptionen{}, dir.filePath("fehlt"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

} // namespace
