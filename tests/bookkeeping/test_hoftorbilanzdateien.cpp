/*
 * Tests the single-precision booking files, their count files and the text catalogues of the
 * farm-gate balance. Each booking is one fixed 83-byte record in a year's `.hof` file, and the
 * matching `.ho1` file holds the number of valid records as text. Records past that count stay on
 * disk until an append overwrites them. Catalogues `0.hof` to `9.hof` hold one 58-character line
 * per product, written in code page 1252 with CR LF. `zahlRechts`, `ganzzahlStellen` and
 * `zahlAmAnfang` format numbers into those fixed columns and read them back.
 */
#include "hoftortest.h"

#include "bookkeeping/hoftorbilanzzahlen.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

using namespace kerfa;
using namespace kerfa::bookkeeping;
using namespace kerfa::bookkeeping::test;

namespace {

// Reads four bytes at `offset` as a little-endian 32-bit pattern and copies it into a float, so
// the check does not depend on host byte order. `offset` must leave four bytes in `b`.
float floatAn(const QByteArray &b, int offset)
{
    const quint32 bits = qFromLittleEndian<quint32>(b.constData() + offset);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Expected bytes of one record with kind `art`, the given product and date, and `n` as the first
// entry of both value arrays. It goes through the same encoder, so the tests can compare whole
// files byte for byte.
QByteArray satz(int art, const char *produkt, const char *datum, float n = 0)
{
    return satzKodieren(buchung(art, QString::fromUtf8(produkt), QString::fromLatin1(datum), {n}, {n}));
}

// Gives each test a fresh temporary folder, removed afterwards. `pfad` turns a file name into a
// path inside it.
class Jahr : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString pfad(const QString &name) const { return dir.filePath(name); }
};

} // namespace

// The record is 4 + 25 + 10 + 7·4 + 4·4 = 83 bytes. The kind float is at 0 and the product,
// blank-padded to 25 in code page 1252, is at 4, so "ü" takes one byte. The date is at 29, the
// seven values at 39 and the four totals at 67. Decoding gives back the same booking.
TEST(HoftorbilanzSatz, FieldsLieAtTheirOffsetsLittleEndianInCodePage1252)
{
    const Hoftorbuchung b = buchung(7, QString::fromUtf8("Kühe"), QStringLiteral("15.12.1999"),
                                    {1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11.5f});
    const QByteArray s = satzKodieren(b);
    ASSERT_EQ(s.size(), 83);
    EXPECT_EQ(s.mid(0, 4), QByteArray::fromHex("0000e040")); // 7.0f
    EXPECT_EQ(s.mid(4, 25), QByteArray("K\xfc" "he                     "));
    EXPECT_EQ(s.mid(29, 10), QByteArray("15.12.1999"));
    // Value i lies at 39 + 4i, so the seventh (i = 6) is at 63 and ends at 67, where the totals
    // begin.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(floatAn(s, 39 + 4 * i), float(i + 1));
    EXPECT_EQ(floatAn(s, 67), 8.0f);
    // The fourth total is at 67 + 3·4 = 79, filling the record to 83.
    EXPECT_EQ(floatAn(s, 79), 11.5f);
    EXPECT_EQ(satzDekodieren(s.constData()), b);
    // No date is ten blanks.
    EXPECT_EQ(satzKodieren(buchung(0, QStringLiteral("X"), {})).mid(29, 10), QByteArray(10, ' '));
}

// `art()` yields the stored float as an integer only when it is a whole number from 0 to 9. Any
// other value, such as 10 or 2.5, gives -1.
TEST(HoftorbilanzSatz, KindsOutsideZeroToNineAreNoKind)
{
    Hoftorbuchung b;
    b.buchungsart = 9;
    EXPECT_EQ(b.art(), 9);
    b.buchungsart = 10;
    EXPECT_EQ(b.art(), -1);
    b.buchungsart = 2.5f;
    EXPECT_EQ(b.art(), -1);
}

// Entry i names the year 1990 + i followed by the next year's last two digits. Index 9 therefore
// wraps to "1999-00", and index 109 ends the list with "2099-00".
TEST(HoftorbilanzJahre, HundredAndTenNamesFrom1990To2099)
{
    const QStringList &j = wirtschaftsjahre();
    ASSERT_EQ(j.size(), 110);
    EXPECT_EQ(j.first(), QStringLiteral("1990-91"));
    EXPECT_EQ(j.at(9), QStringLiteral("1999-00"));
    EXPECT_EQ(j.at(10), QStringLiteral("2000-01"));
    EXPECT_EQ(j.last(), QStringLiteral("2099-00"));
}

// The count file holds a blank, the number and CR LF, and the booking file holds only the raw
// records. A second `Jahresdatei` on the same folder reads record 1 back, since record numbers
// start at 1.
TEST_F(Jahr, FirstAppendWritesCountOneAndOneRecord)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    EXPECT_EQ(jahr.buchungszahl(), 0);
    const Hoftorbuchung b = buchung(1, QStringLiteral("Weizen"), QStringLiteral("01.08.2003"), {2, 50, 100, 2.4f}, {240});
    ASSERT_EQ(jahr.anhaengen(b), QString());
    EXPECT_EQ(jahr.buchungszahl(), 1);
    EXPECT_EQ(dateiBytes(pfad("2003-04.ho1")), QByteArray(" 1\r\n"));
    EXPECT_EQ(dateiBytes(pfad("2003-04.hof")), satzKodieren(b));
    EXPECT_EQ(Jahresdatei(dir.path(), QStringLiteral("2003-04")).lesen(1), b);
}

// Deleting record 2 moves the later records forward but keeps the file length: 3 · 83 = 249 bytes
// remain. The last record now appears twice, with the copy lying beyond the count.
TEST_F(Jahr, DeletingTheSecondOfThreeLeaves249BytesWithTheNewSecondRepeated)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    for (const char *p : {"A", "B", "C"})
        ASSERT_EQ(jahr.anhaengen(buchung(0, QString::fromLatin1(p), {})), QString());
    ASSERT_EQ(jahr.loeschen(2), QString());
    EXPECT_EQ(jahr.buchungszahl(), 2);
    EXPECT_EQ(dateiBytes(pfad("2003-04.ho1")), QByteArray(" 2\r\n"));
    EXPECT_EQ(dateiBytes(pfad("2003-04.hof")), satz(0, "A", "") + satz(0, "C", "") + satz(0, "C", ""));
    // The next append overwrites the left-over record.
    ASSERT_EQ(jahr.anhaengen(buchung(0, QStringLiteral("D"), {})), QString());
    EXPECT_EQ(dateiBytes(pfad("2003-04.hof")), satz(0, "A", "") + satz(0, "C", "") + satz(0, "D", ""));
    EXPECT_EQ(dateiBytes(pfad("2003-04.ho1")), QByteArray(" 3\r\n"));
}

// After the only deletion the count is 0 but the bytes stay, and `alleLesen` reads only up to the
// count. The next append writes at offset 0, replacing the old record.
TEST_F(Jahr, DeletingTheOnlyBookingLeavesCountZeroAndTheNextAppendIsRecordOne)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("1999-00"));
    ASSERT_EQ(jahr.anhaengen(buchung(2, QStringLiteral("Rindermist"), {})), QString());
    ASSERT_EQ(jahr.loeschen(1), QString());
    EXPECT_EQ(jahr.buchungszahl(), 0);
    EXPECT_EQ(dateiBytes(pfad("1999-00.ho1")), QByteArray(" 0\r\n"));
    EXPECT_EQ(dateiBytes(pfad("1999-00.hof")), satz(2, "Rindermist", ""));
    EXPECT_TRUE(jahr.alleLesen().isEmpty());
    ASSERT_EQ(jahr.anhaengen(buchung(5, QStringLiteral("Heu"), {})), QString());
    EXPECT_EQ(dateiBytes(pfad("1999-00.hof")), satz(5, "Heu", ""));
}

// Overwriting uses 1-based numbers and leaves the count file unchanged.
TEST_F(Jahr, OverwriteChangesOneRecordAndLeavesTheCount)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    for (const char *p : {"A", "B"})
        ASSERT_EQ(jahr.anhaengen(buchung(0, QString::fromLatin1(p), {})), QString());
    ASSERT_EQ(jahr.ueberschreiben(2, buchung(4, QStringLiteral("Z"), QStringLiteral("02.02.2004"))), QString());
    EXPECT_EQ(dateiBytes(pfad("2003-04.hof")), satz(0, "A", "") + satz(4, "Z", "02.02.2004"));
    EXPECT_EQ(dateiBytes(pfad("2003-04.ho1")), QByteArray(" 2\r\n"));
    // A number past the count (3 of 2) is refused with a message rather than extending the file.
    EXPECT_FALSE(jahr.ueberschreiben(3, buchung(0, QStringLiteral("X"), {})).isEmpty());
}

// Key 0 compares dates by year, month and day rather than as text, so 15.12.1999 comes before
// 10.01.2000 and a blank date comes first. Equal dates keep their order, so "Dez" stays before
// "Dez2". Only the counted records are reordered.
TEST_F(Jahr, DateSortPutsNoDateFirstAndCrossesTheTurnOfTheYear)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("1999-00"));
    ASSERT_EQ(jahr.anhaengen(buchung(0, QStringLiteral("Jan"), QStringLiteral("10.01.2000"))), QString());
    ASSERT_EQ(jahr.anhaengen(buchung(0, QStringLiteral("Dez"), QStringLiteral("15.12.1999"))), QString());
    ASSERT_EQ(jahr.anhaengen(buchung(0, QStringLiteral("Ohne"), {})), QString());
    ASSERT_EQ(jahr.anhaengen(buchung(1, QStringLiteral("Dez2"), QStringLiteral("15.12.1999"))), QString());
    // A left-over record behind the valid ones stays where it is.
    ASSERT_EQ(jahr.anhaengen(buchung(0, QStringLiteral("Rest"), {})), QString());
    // Deleting record 5 leaves "Rest" as a left-over record beyond the count of 4.
    ASSERT_EQ(jahr.loeschen(5), QString());
    ASSERT_EQ(jahr.sortieren(0), QString());
    EXPECT_EQ(dateiBytes(pfad("1999-00.hof")), satz(0, "Ohne", "") + satz(0, "Dez", "15.12.1999") +
                                                   satz(1, "Dez2", "15.12.1999") + satz(0, "Jan", "10.01.2000") +
                                                   satz(0, "Rest", ""));
    EXPECT_EQ(dateiBytes(pfad("1999-00.ho1")), QByteArray(" 4\r\n"));
}

// Key 1 orders by kind and then by the product's code page 1252 bytes. Each booking's first value
// holds the count before its append (0 to 6), which exposes the original positions of equal keys.
TEST_F(Jahr, ProductSortOrdersByKindThenByByteCode)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    for (const auto &[art, p] : std::vector<std::pair<int, const char *>>{
             {5, "heu"}, {1, "Äpfel"}, {5, "Heu"}, {1, "Zwiebeln"}, {0, "Milch"}, {1, "apfel"}, {5, "Heu"}})
        ASSERT_EQ(jahr.anhaengen(buchung(art, QString::fromUtf8(p), {}, {float(jahr.buchungszahl())})), QString());
    ASSERT_EQ(jahr.sortieren(1), QString());
    QStringList reihe;
    for (const Hoftorbuchung &b : jahr.alleLesen())
        reihe << QString::number(b.art()) + b.produkt.trimmed() + QString::number(b.wert[0]);
    // Capitals before small letters, an umlaut after every plain letter; equal keys keep order.
    EXPECT_EQ(reihe, (QStringList{QStringLiteral("0Milch4"), QStringLiteral("1Zwiebeln3"), QStringLiteral("1apfel5"),
                                  QString::fromUtf8("1Äpfel1"), QStringLiteral("5Heu2"), QStringLiteral("5Heu6"),
                                  QStringLiteral("5heu0")}));
}

// A damaged record's kind (far beyond any integer, NaN, a fraction, below 0) is no kind: it
// sorts as -1 after every sound record, by its product like the others.
TEST_F(Jahr, ProductSortPutsDamagedKindsLast)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    // Each kind fails to be a whole number from 0 to 9 differently: too large for an integer, NaN,
    // a fraction, hugely negative, or a negative whole number.
    const std::vector<std::pair<float, const char *>> saetze{
        {4.4e21f, "Riesig"}, {std::numeric_limits<float>::quiet_NaN(), "Nan"}, {2.0f, "Heu"},
        {-4.4e21f, "Minus"},  {2.5f, "Halb"}, {0.0f, "Milch"}, {-3.0f, "Negativ"}};
    for (const auto &[art, p] : saetze) {
        Hoftorbuchung b = buchung(0, QString::fromUtf8(p), {});
        b.buchungsart = art;
        ASSERT_EQ(jahr.anhaengen(b), QString());
    }
    ASSERT_EQ(jahr.sortieren(1), QString());
    QStringList reihe;
    for (const Hoftorbuchung &b : jahr.alleLesen())
        reihe << QString::number(b.art()) + b.produkt.trimmed();
    EXPECT_EQ(reihe, (QStringList{QStringLiteral("0Milch"), QStringLiteral("2Heu"), QStringLiteral("-1Halb"),
                                  QStringLiteral("-1Minus"), QStringLiteral("-1Nan"), QStringLiteral("-1Negativ"),
                                  QStringLiteral("-1Riesig")}));
    // The damaged kinds are kept as they were, bit for bit.
    const QList<Hoftorbuchung> alle = jahr.alleLesen();
    // In the sorted order, index 6 is "Riesig" and index 4 is "Nan". Their raw kind floats survive
    // the sort unchanged.
    EXPECT_EQ(alle.at(6).buchungsart, 4.4e21f);
    EXPECT_TRUE(std::isnan(alle.at(4).buchungsart));
}

// With no bookings the sort reports no error and does not create the booking file.
TEST_F(Jahr, SortOfFewerThanTwoBookingsWritesNothing)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    EXPECT_EQ(jahr.sortieren(0), QString());
    EXPECT_FALSE(QFile::exists(pfad("2003-04.hof")));
}

// One case for reading the count. `erwartet` is the count `Jahresdatei` should arrive at.
struct ZaehlerFall
{
    const char *name;
    int saetze;       // whole records in the booking file
    int rest;         // extra bytes after them
    const char *zaehler; // count file content; nullptr: no count file
    int erwartet;
};

class Zaehler : public ::testing::TestWithParam<ZaehlerFall>
{
};

// The count used is the smaller of the count file's number and the whole 83-byte records in the
// booking file. Text that is not a number, a negative number or an empty file gives 0, and a
// missing count file gives the whole records. For example, "notMultipleOf83" has 2·83 + 40 = 206
// bytes and 2 whole records, so a count of 3 becomes 2.
TEST_P(Zaehler, CountIsNeverLargerThanTheWholeRecords)
{
    const ZaehlerFall f = GetParam();
    QTemporaryDir dir;
    QByteArray inhalt;
    // Giving record i the first value i lets the check after the append confirm that the first
    // `erwartet` records are unchanged.
    for (int i = 0; i < f.saetze; ++i)
        inhalt += satz(0, "P", "", float(i));
    inhalt += QByteArray(f.rest, 'x');
    ASSERT_TRUE(dateiSchreiben(dir.filePath(QStringLiteral("2010-11.hof")), inhalt));
    if (f.zaehler) {
        ASSERT_TRUE(dateiSchreiben(dir.filePath(QStringLiteral("2010-11.ho1")), QByteArray(f.zaehler)));
    }
    Jahresdatei jahr(dir.path(), QStringLiteral("2010-11"));
    EXPECT_EQ(jahr.buchungszahl(), f.erwartet);
    EXPECT_EQ(jahr.alleLesen().size(), f.erwartet);
    // An append never overwrites a valid booking.
    ASSERT_EQ(jahr.anhaengen(buchung(9, QStringLiteral("Neu"), {})), QString());
    // A fresh object reads from disk. The new booking lands at record `erwartet` + 1, overwriting
    // whatever lay there, such as the second record in "smaller" or the stray bytes in
    // "notMultipleOf83".
    const QVector<Hoftorbuchung> alle = Jahresdatei(dir.path(), QStringLiteral("2010-11")).alleLesen();
    ASSERT_EQ(alle.size(), f.erwartet + 1);
    for (int i = 0; i < f.erwartet; ++i)
        EXPECT_EQ(alle.at(i).wert[0], float(i));
    EXPECT_EQ(alle.last().produkt.trimmed(), QStringLiteral("Neu"));
}

// Each instance is named after its case's `name`.
INSTANTIATE_TEST_SUITE_P(
    Hoftorbilanz, Zaehler,
    ::testing::Values(ZaehlerFall{"plain", 3, 0, " 3\r\n", 3}, ZaehlerFall{"larger", 2, 0, " 7\r\n", 2},
                      ZaehlerFall{"notMultipleOf83", 2, 40, " 3\r\n", 2}, ZaehlerFall{"letters", 2, 0, "abc\r\n", 0},
                      ZaehlerFall{"negative", 2, 0, "-4\r\n", 0}, ZaehlerFall{"missing", 3, 10, nullptr, 3},
                      ZaehlerFall{"empty", 2, 0, "", 0}, ZaehlerFall{"smaller", 3, 0, " 1\r\n", 1}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(Jahr, FailedCountWriteKeepsFileAndCount)
{
    Jahresdatei jahr(dir.path(), QStringLiteral("2003-04"));
    for (const char *p : {"A", "B", "C"})
        ASSERT_EQ(jahr.anhaengen(buchung(0, QString::fromLatin1(p), {})), QString());
    const QByteArray vorher = dateiBytes(pfad("2003-04.hof"));
    // A folder in place of the count file: it cannot be written.
    ASSERT_TRUE(QFile::remove(pfad("2003-04.ho1")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("2003-04.ho1")));
    // The count is still 3 although the count file cannot be read as a file.
    Jahresdatei kaputt(dir.path(), QStringLiteral("2003-04"));
    ASSERT_EQ(kaputt.buchungszahl(), 3);
    // The message gives the native path, the reason and the fact that the old data stays, each
    // once.
    const QString fehler = kaputt.loeschen(1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden"))) << fehler.toStdString();
    // The file and the old data's fate are said once each.
    EXPECT_EQ(fehler, QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (Unter diesem Namen besteht ein "
                                     "Ordner). Die bisherigen Daten bleiben unverändert.")
                          .arg(QDir::toNativeSeparators(pfad("2003-04.ho1"))));
    EXPECT_EQ(kaputt.buchungszahl(), 3);
    EXPECT_EQ(dateiBytes(pfad("2003-04.hof")), vorher);
    // An append also fails while the count file is a folder, and the count and records stay as
    // before.
    EXPECT_FALSE(kaputt.anhaengen(buchung(0, QStringLiteral("D"), {})).isEmpty());
    EXPECT_EQ(kaputt.buchungszahl(), 3);
    EXPECT_EQ(kaputt.alleLesen().size(), 3);
    EXPECT_EQ(kaputt.alleLesen().at(0).produkt.trimmed(), QStringLiteral("A"));
}

// The folder does not exist. The message names the booking file, and the count stays 0.
TEST_F(Jahr, AppendIntoAMissingFolderIsReported)
{
    Jahresdatei jahr(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("2003-04"));
    const QString fehler = jahr.anhaengen(buchung(0, QStringLiteral("A"), {}));
    EXPECT_TRUE(fehler.contains(QStringLiteral("2003-04.hof"))) << fehler.toStdString();
    EXPECT_EQ(jahr.buchungszahl(), 0);
}

// ---------------------------------------------------------------- catalogues

TEST(HoftorbilanzKatalog, LinesHave58CharactersWithValuesInTheirOwnEight)
{
    // A catalogue line is the name left-justified to 26 characters, then four values each
    // right-aligned in 8 characters with two decimals: 26 + 4·8 = 58.
    EXPECT_EQ(katalogzeile(QStringLiteral("Schweine"), 2.56f, 1.17f, 0.24f, 0),
              QStringLiteral("Schweine                      2.56    1.17    0.24    0.00"));
    // 100000 needs six integer digits, so only one decimal fits in 8 characters. The two fields
    // then touch without a blank, yet `katalogwert` still splits them by column.
    const QString gross = katalogzeile(QStringLiteral("Gross"), 10000, 100000, 1, 2);
    EXPECT_EQ(gross, QStringLiteral("Gross").leftJustified(26) + QStringLiteral("10000.00100000.0    1.00    2.00"));
    EXPECT_EQ(gross.size(), 58);
    EXPECT_EQ(katalogwert(gross, 0), 10000.0f);
    EXPECT_EQ(katalogwert(gross, 1), 100000.0f);
    EXPECT_EQ(katalogwert(gross, 2), 1.0f);
    // The "Kurz" line is 31 characters long, so field 0 (characters 26 to 33) is only partly
    // present and still reads 2.5. Field 1 starts past the end and gives 0, and so do text that is
    // not a number and an empty line.
    EXPECT_EQ(katalogwert(QStringLiteral("Kurz                        2.5"), 0), 2.5f);
    EXPECT_EQ(katalogwert(QStringLiteral("Kurz                        2.5"), 1), 0.0f);
    EXPECT_EQ(katalogwert(QStringLiteral("Text                        abc     1.00"), 0), 0.0f);
    EXPECT_EQ(katalogwert(QString(), 3), 0.0f);
}

// Default catalogues are written only where a file is missing and never for kind 6, and success
// returns an empty message. The empty `1.hof` stays empty.
TEST(HoftorbilanzKatalog, DefaultsAreWrittenOnlyForMissingFilesAndNeverSix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dateiSchreiben(dir.filePath(QStringLiteral("1.hof")), {}));
    EXPECT_TRUE(standardkatalogeAnlegen(dir.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("6.hof"))));
    EXPECT_EQ(dateiBytes(dir.filePath(QStringLiteral("1.hof"))), QByteArray());
    const QByteArray null = dateiBytes(dir.filePath(QStringLiteral("0.hof")));
    EXPECT_TRUE(null.startsWith("Schweine                      2.56    1.17    0.24    0.00\r\n"
                                "Bullen                        2.45    1.37    0.24    0.00\r\n"));
    EXPECT_EQ(null.count("\r\n"), 14);
    // Each line is 58 characters plus CR LF, giving 60 bytes, and there are 14 lines.
    EXPECT_EQ(null.size(), 14 * 60);
    EXPECT_TRUE(null.contains(QByteArray("K\xfche").leftJustified(26) + "    2.45    1.37    0.24    0.00\r\n"));
    // Expected line count per kind, indexed by kind. The loop checks kinds 2 to 9 and skips 6.
    const int zeilen[] = {14, 36, 8, 13, 7, 15, 0, 6, 3, 6};
    for (int art = 2; art < 10; ++art) {
        if (art != 6) {
            EXPECT_EQ(dateiBytes(dir.filePath(katalogdateiname(art))).count("\r\n"), zeilen[art]) << art;
        }
    }
    EXPECT_TRUE(dateiBytes(dir.filePath(QStringLiteral("3.hof")))
                    .contains(QByteArray("Mastg\xe4nse (100 Pl\xe4tze)").leftJustified(26) + "   80.00   20.00  100.00    0.00\r\n"));
    EXPECT_TRUE(dateiBytes(dir.filePath(QStringLiteral("8.hof")))
                    .endsWith(QByteArray("Kl\xe4rschlamm (fl\xfcssig)").leftJustified(26) + "    2.70    2.50    0.30    0.00\r\n"));
    // A second opening changes nothing.
    const QByteArray vorher = dateiBytes(dir.filePath(QStringLiteral("0.hof")));
    // Running it again leaves existing files byte for byte as they were.
    EXPECT_TRUE(standardkatalogeAnlegen(dir.path()).isEmpty());
    EXPECT_EQ(dateiBytes(dir.filePath(QStringLiteral("0.hof"))), vorher);
}

// Kind 6 maps to `2.hof`, so loading and saving for kind 6 both act on kind 2's file and `6.hof`
// never appears.
TEST(HoftorbilanzKatalog, KindSixSharesTheCatalogueOfKindTwo)
{
    QTemporaryDir dir;
    EXPECT_EQ(katalogdateiname(6), QStringLiteral("2.hof"));
    standardkatalogeAnlegen(dir.path());
    EXPECT_EQ(katalogLaden(dir.path(), 6), katalogLaden(dir.path(), 2));
    QStringList l = katalogLaden(dir.path(), 6);
    l.removeFirst();
    ASSERT_EQ(katalogSpeichern(dir.path(), 6, l), QString());
    EXPECT_EQ(katalogLaden(dir.path(), 2), l);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("6.hof"))));
}

// Empty lines are kept and sort first. Case is ignored and Ä sorts with A, so "alpaka" < "Äsche" <
// "Rind" < "Zebu". A kind without a file loads as an empty list.
TEST(HoftorbilanzKatalog, LoadingKeepsEmptyLinesAndSortsInGermanOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dateiSchreiben(dir.filePath(QStringLiteral("0.hof")), "Zebu\r\n\r\n\xc4sche  1\r\nalpaka\r\nRind\r\n"));
    EXPECT_EQ(katalogLaden(dir.path(), 0),
              (QStringList{QString(), QStringLiteral("alpaka"), QString::fromUtf8("Äsche  1"), QStringLiteral("Rind"),
                           QStringLiteral("Zebu")}));
    EXPECT_TRUE(katalogLaden(dir.path(), 4).isEmpty());
    // Written back sorted, in code page 1252 with CR LF.
    ASSERT_EQ(katalogSpeichern(dir.path(), 0, katalogLaden(dir.path(), 0)), QString());
    EXPECT_EQ(dateiBytes(dir.filePath(QStringLiteral("0.hof"))), QByteArray("\r\nalpaka\r\n\xc4sche  1\r\nRind\r\nZebu\r\n"));
}

// The name is compared case-sensitively, so "Heu" is replaced and "heu" is kept, while an unknown
// name such as "Gerste" is added. `produktname` cuts to 25 characters before trimming: the input's
// two leading blanks count, which leaves "Ein sehr langer Produkt" padded back to 25.
TEST(HoftorbilanzKatalog, BookedLineReplacesTheLastEqualNameCaseCounting)
{
    QStringList l{katalogzeile(QStringLiteral("Heu"), 1, 1, 1, 1), katalogzeile(QStringLiteral("heu"), 2, 2, 2, 2)};
    katalogzeileEintragen(l, katalogzeile(QStringLiteral("Heu"), 5, 0, 0, 0));
    EXPECT_EQ(l.size(), 2);
    EXPECT_TRUE(l.contains(katalogzeile(QStringLiteral("Heu"), 5, 0, 0, 0)));
    EXPECT_TRUE(l.contains(katalogzeile(QStringLiteral("heu"), 2, 2, 2, 2)));
    katalogzeileEintragen(l, katalogzeile(QStringLiteral("Gerste"), 1, 0, 0, 0));
    EXPECT_EQ(l.size(), 3);
    EXPECT_TRUE(l.first().startsWith(QStringLiteral("Gerste")));
    // Names agreeing in their first 25 characters are one product.
    EXPECT_EQ(produktname(QStringLiteral("  Ein sehr langer Produktname mit Rest  ")), QStringLiteral("Ein sehr langer Produkt  "));
}

// A folder named `4.hof` makes saving return a message naming the file. Creating defaults in a
// folder that does not exist returns a non-empty message.
TEST(HoftorbilanzKatalog, UnwritableCatalogueIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("4.hof")));
    const QString fehler = katalogSpeichern(dir.path(), 4, {QStringLiteral("x")});
    EXPECT_TRUE(fehler.contains(QStringLiteral("4.hof"))) << fehler.toStdString();
    EXPECT_FALSE(standardkatalogeAnlegen(dir.filePath(QStringLiteral("fehlt"))).isEmpty());
}

TEST(HoftorbilanzZahlen, DecimalsAreCutButNeverIntegerDigits)
{
    EXPECT_EQ(zahlRechts(2.5f, 8), QStringLiteral("    2.50"));
    EXPECT_EQ(zahlRechts(-3.125f, 9), QStringLiteral("    -3.13"));
    EXPECT_EQ(zahlRechts(10000, 8), QStringLiteral("10000.00"));
    EXPECT_EQ(zahlRechts(100000, 8), QStringLiteral("100000.0"));
    EXPECT_EQ(zahlRechts(1000000, 8), QStringLiteral("1000000."));
    // Single-precision values count at their 7 significant digits.
    EXPECT_EQ(zahlRechts(12345678, 7), QStringLiteral("12345680"));
    EXPECT_EQ(zahlRechts(1234567, 7), QStringLiteral("1234567"));
    // The minus sign counts as a digit: -12.5 has 3.
    EXPECT_EQ(ganzzahlStellen(12345678), 8);
    EXPECT_EQ(ganzzahlStellen(-12.5f), 3);
    // Leading blanks are skipped and the longest number at the start is read, with the rest
    // ignored. Text that starts with no number gives 0.
    EXPECT_EQ(zahlAmAnfang(QStringLiteral("  12.5kg")), 12.5f);
    EXPECT_EQ(zahlAmAnfang(QStringLiteral("x1")), 0.0f);
    EXPECT_EQ(zahlAmAnfang(QStringLiteral(".5")), 0.5f);
    EXPECT_EQ(zahlAmAnfang(QStringLiteral("-")), 0.0f);
}

// Ö is read from code page 1252 as one character, so the values stay in their columns and anything
// past 58 characters is ignored. "kurz" sorts before "Ölkuchen" because Ö sorts as O.
TEST(HoftorbilanzKatalog, OverlongAndUmlautLinesAreReadFieldByField)
{
    QTemporaryDir dir;
    const QByteArray lang = QByteArray("\xd6lkuchen").leftJustified(26) + "    5.50   12.00    1.25    0.50XYZ 99.00";
    ASSERT_TRUE(dateiSchreiben(dir.filePath(QStringLiteral("5.hof")), lang + "\r\nkurz\r\n"));
    const QStringList l = katalogLaden(dir.path(), 5);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0), QStringLiteral("kurz"));
    EXPECT_TRUE(l.at(1).startsWith(QString::fromUtf8("Ölkuchen")));
    EXPECT_EQ(katalogwert(l.at(1), 0), 5.5f);
    EXPECT_EQ(katalogwert(l.at(1), 1), 12.0f);
    EXPECT_EQ(katalogwert(l.at(1), 3), 0.5f);
    EXPECT_EQ(katalogwert(l.at(0), 0), 0.0f);
}
