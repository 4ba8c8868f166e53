/*
 * Checks the Excel output from three sides: which cell texts excelZahl turns into numbers, how
 * column numbers become letters, and what excelDateiSchreiben puts into the workbook. The workbook
 * tests write a file, read single entries back with libzip through zipEintrag, and split the sheet
 * XML into cells keyed by their reference with zellen, so each assertion looks at one cell's
 * element. Further tests cover the choice of a file name next to an open workbook's lock file and
 * the message when writing fails.
 */
#include "output/excelausgabe.h"
#include "output/listenausgabe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace kerfa::output;

using namespace kerfa;

namespace {

// One case for excelZahl: name becomes the test name, zelle is the cell text and erwartet the
// expected number, or nullopt where the text must stay text.
struct ZahlFall
{
    const char *name;
    QString zelle;
    std::optional<double> erwartet;
};

class ExcelZahl : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(ExcelZahl, Regel)
{
    EXPECT_EQ(excelZahl(GetParam().zelle), GetParam().erwartet);
}

// A comma decimal counts, while a thousands point, a dot decimal, a unit, a second comma and a
// leading zero as in "0815" keep the text; "0" and "0,5" still count, and 15 digits pass while 16
// do not.
INSTANTIATE_TEST_SUITE_P(Faelle, ExcelZahl,
                         ::testing::Values(ZahlFall{"Komma", "12,5", 12.5}, ZahlFall{"Ganz", "17", 17.0},
                                           ZahlFall{"Negativ", "-3,25", -3.25}, ZahlFall{"Null", "0", 0.0},
                                           ZahlFall{"NullKomma", "0,5", 0.5},
                                           ZahlFall{"Tausenderpunkt", "1.234,50", std::nullopt},
                                           ZahlFall{"Datum", "01.02.2009", std::nullopt},
                                           ZahlFall{"MitEinheit", "3,5 kg", std::nullopt},
                                           ZahlFall{"Punkt", "12.5", std::nullopt},
                                           ZahlFall{"Leer", "", std::nullopt},
                                           ZahlFall{"Text", "Kuh 12", std::nullopt},
                                           ZahlFall{"ZweiKommas", "1,2,3", std::nullopt},
                                           ZahlFall{"FuehrendeNull", "0815", std::nullopt},
                                           ZahlFall{"Ohrmarke", "276000912345678", 276000912345678.0},
                                           ZahlFall{"SechzehnZiffern", "2760009123456789", std::nullopt}),
                         [](const auto &p) { return std::string(p.param.name); });

// Columns run A to Z and then AA to AZ; 53 has no letters and yields an empty string.
TEST(Excel, Spaltenbuchstaben)
{
    EXPECT_EQ(excelSpaltenbuchstaben(1), "A");
    EXPECT_EQ(excelSpaltenbuchstaben(3), "C");
    EXPECT_EQ(excelSpaltenbuchstaben(26), "Z");
    EXPECT_EQ(excelSpaltenbuchstaben(27), "AA");
    EXPECT_EQ(excelSpaltenbuchstaben(52), "AZ");
    EXPECT_EQ(excelSpaltenbuchstaben(53), "");
}

// Reads one archive entry in 64 KiB chunks; a missing archive or entry gives an empty array, which
// the callers' emptiness checks catch.
QByteArray zipEintrag(const QString &pfad, const char *name)
{
    int err = 0;
    // QFile::encodeName turns the path into the file system's 8-bit form for the C library.
    zip_t *z = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    if (zip_file_t *f = zip_fopen(z, name, 0)) {
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            out.append(buf, n);
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

// Cell "A1" -> its XML element.
QMap<QString, QString> zellen(const QByteArray &sheet)
{
    QMap<QString, QString> out;
    // The reference such as "B4" is group 1; the lazy match ends each cell at its first "</c>" or
    // at a self-closing "/>", so neighbouring cells are not merged.
    static const QRegularExpression re(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"[^>]*?(/>|>.*?</c>)"));
    auto it = re.globalMatch(QString::fromUtf8(sheet));
    while (it.hasNext()) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(0));
    }
    return out;
}

// The first row carries XML special characters and a non-ASCII letter, the second a leading-zero
// text, an amount with a thousands point and a plain integer, and a separator row follows.
Ergebnisliste liste()
{
    Ergebnisliste l;
    l.spalteHinzufuegen("a", "Name");
    l.spalteHinzufuegen("b", "Betrag", Rechts);
    l.spalteHinzufuegen("c", "Datum", Zentriert);
    l.zeileHinzufuegen(QStringLiteral("Kuh <1> & \"Ω\"\t12,5\t01.02.2009"));
    l.zeileHinzufuegen(QStringLiteral("0815\t1.234,50\t17"));
    l.trennzeileHinzufuegen();
    return l;
}

// beschriftungZeile is the sheet row where the captions are expected once the head rows chosen by
// datum and kopftext are written.
struct KopfFall
{
    const char *name;
    bool datum;
    QString kopftext;
    int beschriftungZeile;
};

class ExcelKopf : public ::testing::TestWithParam<KopfFall> {};

TEST_P(ExcelKopf, KopfzeilenBeschriftungUndDaten)
{
    QTemporaryDir dir;
    const QString pfad = excelDateiname(dir.path());
    QString fehler;
    // The head options are the date flag, the date text and the head text, in that order.
    ASSERT_TRUE(excelDateiSchreiben(liste(), {GetParam().datum, "15.06.2009", GetParam().kopftext}, pfad, &fehler))
        << fehler.toStdString();
    // A successful write leaves no ".part" file beside the workbook.
    EXPECT_FALSE(QFile::exists(pfad + ".part"));
    const QByteArray sheet = zipEintrag(pfad, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty());
    const auto c = zellen(sheet);
    const int b = GetParam().beschriftungZeile;
    if (GetParam().datum) {
        EXPECT_TRUE(c.value("A1").contains("15.06.2009"));
    }
    if (!GetParam().kopftext.isEmpty()) {
        EXPECT_TRUE(c.value(GetParam().datum ? "A2" : "A1").contains("KERFA 8.0"));
    }
    EXPECT_TRUE(c.value(QStringLiteral("A%1").arg(b)).contains(">Name<"));
    EXPECT_TRUE(c.value(QStringLiteral("B%1").arg(b)).contains(">Betrag<"));
    // captions carry the bold format, plain text cells of a left column none
    EXPECT_TRUE(c.value(QStringLiteral("A%1").arg(b)).contains(" s=\""));
    EXPECT_FALSE(c.value(QStringLiteral("A%1").arg(b + 1)).contains(" s=\""));
    EXPECT_TRUE(c.value(QStringLiteral("A%1").arg(b + 1)).contains("Kuh &lt;1&gt; &amp; \"Ω\""))
        << c.value(QStringLiteral("A%1").arg(b + 1)).toStdString();
    // "12,5" is stored as the number 12.5 with a dot, not as text.
    EXPECT_TRUE(c.value(QStringLiteral("B%1").arg(b + 1)).contains("<v>12.5</v>"));
    EXPECT_TRUE(c.value(QStringLiteral("C%1").arg(b + 1)).contains("01.02.2009"));
    EXPECT_TRUE(c.value(QStringLiteral("A%1").arg(b + 2)).contains(">0815<"));
    // "1.234,50" fails excelZahl, so it stays text.
    EXPECT_TRUE(c.value(QStringLiteral("B%1").arg(b + 2)).contains("1.234,50"));
    // The plain "17" in the centred date column becomes a number too.
    EXPECT_TRUE(c.value(QStringLiteral("C%1").arg(b + 2)).contains("<v>17</v>"));
    // The separator row shows as a single "." in column A and is the last row written.
    EXPECT_TRUE(c.value(QStringLiteral("A%1").arg(b + 3)).contains(">.<"));
    EXPECT_FALSE(c.contains(QStringLiteral("A%1").arg(b + 4)));
    // nothing between the head rows and the captions
    for (int r = 1; r < b; ++r)
        EXPECT_FALSE(c.contains(QStringLiteral("B%1").arg(r)));
    EXPECT_TRUE(zipEintrag(pfad, "xl/styles.xml").contains("#,##0.00"));
}

// With date and text the head takes rows 1 and 2 and the captions land in row 4; one head line
// puts them in row 3, no head in row 1.
INSTANTIATE_TEST_SUITE_P(Faelle, ExcelKopf,
                         ::testing::Values(KopfFall{"DatumUndText", true, "KERFA 8.0", 4},
                                           KopfFall{"NurDatum", true, "", 3}, KopfFall{"NurText", false, "KERFA 8.0", 3},
                                           KopfFall{"OhneKopf", false, "", 1}),
                         [](const auto &p) { return std::string(p.param.name); });

// 55 columns with only 27 and 53 right-aligned, so the column format is checked on both sides of
// the 52-column limit.
TEST(Excel, FormatNurFuerRechtsbuendigeSpaltenBis52)
{
    QTemporaryDir dir;
    Ergebnisliste l;
    for (int i = 1; i <= 55; ++i)
        l.spalteHinzufuegen(QString::number(i), QStringLiteral("S%1").arg(i), (i == 27 || i == 53) ? Rechts : Links);
    QStringList z;
    for (int i = 1; i <= 55; ++i)
        z << QStringLiteral("%1,5").arg(i);
    l.zeileHinzufuegen(z);
    const QString pfad = dir.filePath("x.xlsx");
    ASSERT_TRUE(excelDateiSchreiben(l, {}, pfad));
    const QString sheet = QString::fromUtf8(zipEintrag(pfad, "xl/worksheets/sheet1.xml"));
    // A col element may cover a range from min to max; the loop below gives each column of the
    // range that element.
    static const QRegularExpression colRe(QStringLiteral("<col min=\"(\\d+)\" max=\"(\\d+)\"[^>]*?/>"));
    QMap<int, QString> cols;
    auto it = colRe.globalMatch(sheet);
    while (it.hasNext()) {
        const auto m = it.next();
        for (int i = m.captured(1).toInt(); i <= m.captured(2).toInt(); ++i)
            cols.insert(i, m.captured(0));
    }
    EXPECT_TRUE(cols.value(27).contains("style=")) << cols.value(27).toStdString();
    EXPECT_FALSE(cols.value(26).contains("style="));
    EXPECT_FALSE(cols.value(53).contains("style="));
    const auto c = zellen(sheet.toUtf8());
    // BA is column 53, as B is 2 and 2*26+1 is 53; its cell "53,5" is still written as 53.5.
    EXPECT_TRUE(c.value("BA2").contains("<v>53.5</v>")); // column 53 is written, unformatted
    EXPECT_FALSE(c.value("BA2").contains(" s="));
    EXPECT_TRUE(c.value("AA2").contains(" s="));
}

TEST(Excel, DateinameUeberspringtGeoeffneteDatei)
{
    QTemporaryDir dir;
    // Without a lock file the name is "Excel-Auswertung.xlsx" in the given folder.
    EXPECT_TRUE(excelDateiname(dir.path()).endsWith("/Excel-Auswertung.xlsx"));
    // A ".~lock.<name>#" file beside the workbook marks it as open, so the next call moves on to
    // the "-2" name.
    QFile lock(dir.filePath(".~lock.Excel-Auswertung.xlsx#"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(excelDateiname(dir.path()).endsWith("/Excel-Auswertung-2.xlsx"));
}

TEST(Excel, SchreibfehlerWirdGemeldet)
{
    QTemporaryDir dir;
    QString fehler;
    // The target lies in a folder that does not exist, so the write fails and fills the message.
    EXPECT_FALSE(excelDateiSchreiben(liste(), {}, dir.filePath("fehlt/x.xlsx"), &fehler));
    EXPECT_TRUE(fehler.startsWith("Die Excel-Datei")) << fehler.toStdString();
}

} // namespace
