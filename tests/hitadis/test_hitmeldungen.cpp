/*
 * Tests reading the notice folder into a Meldungsuebersicht with hitmeldungenLesen, writing
 * notices with hitmeldungschreiben, and the fixed message texts. The overview always holds four
 * slots in a fixed order: births (geburt.in), arrivals (zugang.in), departures (abgang.in) and
 * deaths (tod.in). Each slot keeps its heading even when its file is absent. The first test writes
 * through the real writer and reads the result back. The second places raw files with schreibe to
 * check how lines are split and how empty, large and unreadable files are reported. The last two
 * cover folder paths that are empty or missing, and the exact wording and line breaks of the
 * texts.
 */
#include "hitadis/hitmeldungen.h"

#include "core/hitmeldung.h"

#include "testcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

// Writes the bytes exactly as given and replaces any earlier file. ASSERT_TRUE in a void helper
// only leaves the helper, so an open failure is reported and the test carries on to its later
// checks.
void schreibe(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(HitMeldungen, AWrittenFileShowsItsHeaderAndEveryNotice)
{
    test::TestContext t;
    // Writing and reading must use the same folder, so the context's notice folder is pointed at
    // the temporary directory.
    t.ctx.HitMeldeordner = t.dir.path();
    ASSERT_TRUE(hitmeldungschreiben(t.ctx, QLatin1String(HitZugang),
                                    QStringList{"DE 01 234 56789", "276091234567", "15.06.2009"}));
    // The second call appends to the file the first one created, so the read-back below holds one
    // header line followed by both rows.
    ASSERT_TRUE(hitmeldungschreiben(t.ctx, QLatin1String(HitZugang),
                                    QStringList{"DE 01 234 56780", "276091234567", "16.06.2009"}));
    const Meldungsuebersicht u = hitmeldungenLesen(t.ctx.HitMeldeordner);
    EXPECT_TRUE(u.ordnerBekannt);
    // Every file here is either readable or absent, so no finding is expected.
    EXPECT_TRUE(u.befunde.isEmpty());
    ASSERT_EQ(u.dateien.size(), 4);
    EXPECT_EQ(u.dateien[1].art, QStringLiteral("ZUGANG"));
    EXPECT_EQ(u.dateien[1].ueberschrift, QStringLiteral("Zugänge"));
    EXPECT_EQ(u.dateien[1].zeilen, (QStringList{QStringLiteral("LOM;BNR15;ZUGA_DAT"),
                                                QStringLiteral("DE 01 234 56789;276091234567;15.06.2009"),
                                                QStringLiteral("DE 01 234 56780;276091234567;16.06.2009")}));
    // Slots 0, 2 and 3 were never written: they are marked absent and have no lines, but their
    // headings are still filled in.
    for (int i : {0, 2, 3}) {
        EXPECT_FALSE(u.dateien[i].vorhanden);
        EXPECT_TRUE(u.dateien[i].zeilen.isEmpty());
    }
    EXPECT_EQ(u.dateien[0].ueberschrift, QStringLiteral("Geburtenzugänge"));
    EXPECT_EQ(u.dateien[2].ueberschrift, QStringLiteral("Abgänge"));
    EXPECT_EQ(u.dateien[3].ueberschrift, QStringLiteral("Tod"));
}

TEST(HitMeldungen, DamagedAndOddFilesAreShownLineByLine)
{
    test::TestContext t;
    const QDir ordner(t.dir.path());
    // Mixed line ends, an empty line inside, bytes outside the code page, no final line end.
    QByteArray geburt("LOM;BNR15;GEB_DATR\r\nA\rB\n\r\nC");
    // The trailing bytes follow C with no line end. Only the last one is checked: it must come
    // back as U+00E4.
    geburt += char(0x81);
    geburt += char(0x00);
    geburt += char(0xE4);
    schreibe(ordner.filePath(QStringLiteral("geburt.in")), geburt);
    // An empty zugang.in still counts as present; it simply has no lines.
    schreibe(ordner.filePath(QStringLiteral("zugang.in")), QByteArray());
    QByteArray lang;
    // Each line is 41 bytes, so the file is about 820000 bytes, and every one of its 20000 lines
    // must be read.
    for (int i = 0; i < 20000; ++i)
        lang += "DE 01 234 56789;276091234567;15.06.2009\r\n";
    schreibe(ordner.filePath(QStringLiteral("abgang.in")), lang);
    // A notice "file" that cannot be read.
    ASSERT_TRUE(ordner.mkdir(QStringLiteral("tod.in")));

    const Meldungsuebersicht u = hitmeldungenLesen(t.dir.path());
    ASSERT_EQ(u.dateien.size(), 4);
    const QStringList g = u.dateien[0].zeilen;
    // Trace: the text splits at "\r\n", "\r", "\n" and "\r\n", giving the header, A, B, the empty
    // line between "\n" and "\r\n", and C with its trailing bytes. "\r\n" must count as one break,
    // or there would be extra empty lines. The missing final line end still yields the last line.
    ASSERT_EQ(g.size(), 5);
    EXPECT_EQ(g[0], QStringLiteral("LOM;BNR15;GEB_DATR"));
    EXPECT_EQ(g[1], QStringLiteral("A"));
    EXPECT_EQ(g[2], QStringLiteral("B"));
    EXPECT_EQ(g[3], QString());
    EXPECT_TRUE(g[4].startsWith(QLatin1Char('C')));
    EXPECT_TRUE(g[4].endsWith(QChar(0xE4)));
    EXPECT_TRUE(u.dateien[1].vorhanden);
    EXPECT_TRUE(u.dateien[1].zeilen.isEmpty());
    EXPECT_EQ(u.dateien[2].zeilen.size(), 20000);
    // The directory named tod.in is marked unreadable. It produces the only finding, and that
    // finding names the file.
    EXPECT_FALSE(u.dateien[3].lesbar);
    ASSERT_EQ(u.befunde.size(), 1);
    EXPECT_TRUE(u.befunde.at(0).text.contains(QStringLiteral("tod.in")));
}

TEST(HitMeldungen, UnknownOrMissingFolder)
{
    // An empty path means no folder is configured. That is not an error: there is no finding, and
    // there are still four empty slots.
    const Meldungsuebersicht leer = hitmeldungenLesen(QString());
    EXPECT_FALSE(leer.ordnerBekannt);
    EXPECT_TRUE(leer.befunde.isEmpty());
    ASSERT_EQ(leer.dateien.size(), 4);
    for (const Meldedatei &d : leer.dateien)
        EXPECT_TRUE(d.zeilen.isEmpty());

    // A configured folder that does not exist gives one finding for the whole folder, not one per
    // file.
    const Meldungsuebersicht fehlt = hitmeldungenLesen(QStringLiteral("/nonexistent/Import/Kerfa"));
    EXPECT_TRUE(fehlt.ordnerBekannt);
    ASSERT_EQ(fehlt.befunde.size(), 1);
    EXPECT_TRUE(fehlt.befunde.at(0).text.contains(QStringLiteral("nicht vorhanden")));
    for (const Meldedatei &d : fehlt.dateien)
        EXPECT_TRUE(d.zeilen.isEmpty());
}

TEST(HitMeldungen, Texts)
{
    // The line break is passed in, and both texts are built with it.
    const QString zb = QStringLiteral("\r\n");
    // The settings file and the folder are named where the program looks for them: in the Wine
    // prefix of the ini file, not as the Windows paths c:\windows\wvonline.ini and c:\hai-tier.
    EXPECT_EQ(ordnerFehltText(zb, QStringLiteral("/srv/wine/drive_c/windows/wvonline.ini")).toStdString(),
              QStringLiteral("ACHTUNG!!!\r\n\r\nDie Daten können nicht exportiert werden, weil das Hai-Tier-Programm nicht "
                             "installiert bzw. gefunden wurde.\r\n\r\nWenn Sie Hai-Tier installiert haben und dennoch diese "
                             "Meldung erscheint, dann beachten Sie bitte folgendes:\r\n1. Es muß die Datei "
                             "/srv/wine/drive_c/windows/wvonline.ini mit einem Texteditor angelegt werden.\r\n2. Es muß in "
                             "diesem Textfile der Text  [Hai-Tier]  vorhanden sein.\r\n3. Direkt nach diesem Text muß das "
                             "Verzeichnis von Haitier stehen. Wenn z.B. Haitier unter c:\\hai-tier installiert wurde (hier "
                             "der Ordner /srv/wine/drive_c/hai-tier), dann muß hier  Ort=c:\\hai-tier  stehen.")
                  .toStdString());
    const QString e = erklaerungstext(zb);
    EXPECT_TRUE(e.startsWith(QStringLiteral("Hinweise für den Bestandsmeldungen zu HI-Tier:\r\n\r\n")));
    EXPECT_TRUE(e.contains(QStringLiteral("\r\n\r\nAnwender, die bereits mit dem Hai-Tier-Programm arbeiten, brauchen "
                                          "lediglich das Update ab Version 1.5.")));
    EXPECT_TRUE(e.contains(QStringLiteral("\r\n\r\nDer Datenexport läuft immer nach folgendem Schema ab:\r\n\r\n1. Die "
                                          "Bestandsänderungen")));
    EXPECT_TRUE(e.contains(QStringLiteral("\r\n\r\nWichtiger Hinweis zum Demo:\r\nSie können mit dem Demo")));
    EXPECT_TRUE(e.contains(QStringLiteral("die Vollversion von Hai-Tier.\r\n\r\n")));
    EXPECT_TRUE(e.endsWith(QStringLiteral(".\r\n")));
    EXPECT_FALSE(e.endsWith(QStringLiteral("\r\n\r\n")));
}
