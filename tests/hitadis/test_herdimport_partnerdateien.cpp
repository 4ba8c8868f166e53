// Herd files of partners, second round: two logical files of different test-day layouts, ear tags
// in small letters, files saved as UTF-8 with and without a byte order mark, and the reader's
// notes about lines longer or shorter than their definition. The fixtures were written with an
// independent ISO 11787 writer (the UTF-8 ones converted from its code page 1252 afterwards, so
// their widths count characters). Each test names the reading rule its expected values show.
#include "hitadis/adis.h"
#include "hitadis/adiseinlesen.h"
#include "hitadis/herdimport.h"
#include "hitadis/lebensnummer.h"
#include "core/ohrmarkenschluessel.h"

#include "core/kxsubs.h"
#include "herdimportabfragen.h"
#include "testcontext.h"
#include "testdatei.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

using test::wert;
using test::tierFeld;

QByteArray datei(const char *name)
{
    return test::testdateiLesen(HITADIS_TESTDATA, name);
}

qint64 tierAnlegen(test::TestContext &t, const QString &lnr, const QString &name)
{
    return t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                       {QStringLiteral("TierName"), name},
                                                       {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                       {QStringLiteral("Geburtsdatum"), QDate(2016, 4, 1)}});
}

const QString Erste = QStringLiteral("DE 09 111 00001");
const QString Zweite = QStringLiteral("DE 09 111 00002");

} // namespace

// Rule: an item the governing 880006 definition does not hold is no value (stored empty), and in
// the master data it keeps what is stored, as a blank field does; a blank field of a defined item
// still reads 0. The second logical file defines milk and fat only.
TEST(HerdimportPartnerdateien, AnItemTheDefinitionLacksIsNoValue)
{
    test::TestContext t;
    tierAnlegen(t, Zweite, QStringLiteral("BELLA"));
    const HerdimportDaten d = herdimportAusBytes({datei("herde_zwei_layouts.ads")}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    EXPECT_EQ(e.neueMlp, 2);

    // The first layout holds every value.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Datum = ? AND Eiweiss > 3.39 AND Eiweiss < 3.41 "
                                     "AND Lactose > 4.79 AND Lactose < 4.81 AND Zellzahl = 100 AND Harnstoff = 20"),
                   {QDate(2020, 1, 5)})
                  .toInt(),
              1);
    // The second layout has no protein, lactose, cells or urea: empty, not 0.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Datum = ? AND Menge > 24.99 AND Menge < 25.01 "
                                     "AND Fett > 4.49 AND Fett < 4.51 AND Eiweiss IS NULL AND Lactose IS NULL "
                                     "AND Zellzahl IS NULL AND Harnstoff IS NULL"),
                   {QDate(2020, 3, 5)})
                  .toInt(),
              1);
    // The stored animal of the second logical file keeps its name: its layout has no name item.
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("TierName")), QStringLiteral("BELLA"));
    EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("Geburtsdatum")), QStringLiteral("01.04.2016"));
    EXPECT_EQ(tierFeld(t, Erste, QStringLiteral("TierName")), QStringLiteral("ALMA"));
}

// Rule: the letters of an ear tag name the same animal in either case. "de 09 111 00001" finds the
// stored "DE 09 111 00001" (no second animal, its tag stays in capitals), the new "de 09 111 00002"
// is stored as "DE 09 111 00002" and takes the test line written "DE 09 111 00002".
TEST(HerdimportPartnerdateien, EarTagsInSmallLettersMatchAndNewOnesAreStoredInCapitals)
{
    test::TestContext t;
    const qint64 alma = tierAnlegen(t, Erste, QStringLiteral("ALMA"));
    const HerdimportDaten d = herdimportAusBytes({datei("herde_kleinbuchstaben.ads")}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(), 2);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM Tierdaten WHERE Lebensnr = ?"), {Erste}).toInt(), 1);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM Tierdaten WHERE Lebensnr = ?"), {Zweite}).toInt(), 1);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM Tierdaten WHERE Lebensnr <> upper(Lebensnr)")).toInt(), 0);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Kennung = ?"), {alma}).toInt(), 1);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten m JOIN Tierdaten t ON t.ID = m.Kennung "
                                     "WHERE t.Lebensnr = ?"),
                   {Zweite})
                  .toInt(),
              1);
}

// Rule: the national-number key and the DE conversion take the letters in either case.
TEST(HerdimportPartnerdateien, KeyAndConversionWithoutRegardToCase)
{
    EXPECT_EQ(lebensnummerSchluessel(QStringLiteral("de 09 876 54321")), lebensnummerSchluessel(QStringLiteral("DE 09 876 54321")));
    EXPECT_EQ(lebensnummerSchluessel(QStringLiteral("de0987654321")), lebensnummerSchluessel(QStringLiteral("276000987654321")));
    EXPECT_EQ(lebensnummerSchluessel(QStringLiteral("at 123")), lebensnummerSchluessel(QStringLiteral("AT 123")));
    EXPECT_NE(lebensnummerSchluessel(QStringLiteral("at 123")), lebensnummerSchluessel(QStringLiteral("AT 124")));
    // A tag that begins with "de" is German already and stays as it is.
    EXPECT_EQ(lebensnummerindeformat(QStringLiteral("de0987654321123"), true), QStringLiteral("de0987654321123"));
}

// Rule: a file with a byte order mark, or valid UTF-8 holding a multi-byte sequence, is read as
// UTF-8 with widths in characters: "Jößi" arrives whole and the birth date, sex and dam after it
// stand where they stood; the result says the file was read as UTF-8.
TEST(HerdimportPartnerdateien, UtfEightWithAndWithoutByteOrderMark)
{
    for (const char *name : {"herde_utf8.ads", "herde_utf8_bom.ads"}) {
        SCOPED_TRACE(name);
        test::TestContext t;
        const HerdimportDaten d = herdimportAusBytes({datei(name)}, {});
        ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
        EXPECT_EQ(d.befunde.message(), utf8GelesenText());
        const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, {}, false);
        EXPECT_EQ(e.neueTiere, 2);
        EXPECT_EQ(e.hinweise.texts(), QStringList{utf8GelesenText()});
        EXPECT_EQ(tierFeld(t, Erste, QStringLiteral("TierName")), QStringLiteral("Jößi"));
        EXPECT_EQ(tierFeld(t, Erste, QStringLiteral("Geburtsdatum")), QStringLiteral("01.03.2015"));
        EXPECT_EQ(tierFeld(t, Erste, QStringLiteral("LNrMutter")), QStringLiteral("DE 09 111 00009"));
        EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("TierName")), QStringLiteral("Änne"));
        EXPECT_EQ(tierFeld(t, Zweite, QStringLiteral("LNrMutter")), QStringLiteral("DE 09 111 00008"));
        EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM MLPDaten WHERE Fett > 4.09 AND Fett < 4.11")).toInt(), 1);
    }
}

// Rule: a file in code page 1252 reads as before, byte for byte: the same name's bytes in code
// page 1252 are "Jößi", and no note is given.
TEST(HerdimportPartnerdateien, CodePageFileReadsAsBefore)
{
    QByteArray cp = datei("herde_utf8.ads");
    cp.replace("J\xC3\xB6\xC3\x9Fi", "J\xF6\xDFi");
    cp.replace("\xC3\x84nne", "\xC4nne");
    test::TestContext t;
    const HerdimportDaten d = herdimportAusBytes({cp}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_TRUE(d.befunde.isEmpty()) << d.befunde.message().toStdString();
    herdimportSchreiben(t.ctx, d, {}, false);
    EXPECT_EQ(tierFeld(t, Erste, QStringLiteral("TierName")), QStringLiteral("Jößi"));
    EXPECT_EQ(tierFeld(t, Erste, QStringLiteral("LNrMutter")), QStringLiteral("DE 09 111 00009"));
}

// Rule: no line longer or shorter than its definition passes in silence. The reader counts them
// per entity and names the first lines; the window shows the notes before its question.
TEST(HerdimportPartnerdateien, LinesLongerOrShorterThanTheirDefinitionAreNamed)
{
    const QByteArray text = "DN880005009000801500080002910000800111010\r\n"
                            "VN880005DE 09 111 00001ALMA      2\r\n"
                            "VN880005DE 09 111 00002BELLA\r\n"
                            "VN880005DE 09 111 00003CILLY     2XYZ\r\n"
                            "VN880005DE 09 111 00004DORA\r\n"
                            "ZN\r\n";
    const HerdimportDaten d = herdimportAusBytes({text}, {});
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    EXPECT_EQ(d.befunde.texts(),
              (QStringList{QStringLiteral("2 Wertesätze der Entität 880005 sind kürzer als ihr Definitionssatz; die "
                                          "fehlenden Werte bleiben leer (Zeile 3, 5)."),
                           QStringLiteral("1 Wertesätze der Entität 880005 sind länger als ihr Definitionssatz; die "
                                          "Zeichen danach werden nicht gelesen (Zeile 4).")}));

    // The window's logic shows them, the question follows.
    test::TestContext t;
    const QString ordner = t.dir.path();
    QFile f(ordner + QStringLiteral("/ADR.ADS"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    t.ui.answers = {Ui::Answer::No};
    AdiseinlesenLogik logik(t.ctx);
    AdiseinlesenLogik::Auswahl auswahl{ordner, QStringLiteral("ADR.ADS"), {}};
    HerdimportOptionen o;
    EXPECT_EQ(logik.einlesen(auswahl, o), AdiseinlesenLogik::Ausgang::Abgebrochen);
    const QStringList gezeigt = t.ui.texts();
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_TRUE(gezeigt.first().startsWith(QStringLiteral("Hinweise zur Datei:"))) << gezeigt.first().toStdString();
    EXPECT_TRUE(gezeigt.first().contains(QStringLiteral("(Zeile 3, 5)")));
    EXPECT_EQ(gezeigt.last(), uebernahmeFrage(herdimportAusBytes({text}, {}), o, t.ctx.Zeilenumbruch));
}

// Rule: every reader drops the byte order mark and decodes UTF-8 only when the mark stands first
// or the text is valid UTF-8 with a multi-byte sequence; anything else is code page 1252.
TEST(AdisZeichensatz, WhichFilesAreReadAsUtfEight)
{
    struct Fall
    {
        QByteArray bytes;
        bool utf8;
        QString text;
    };
    const QVector<Fall> faelle = {
        {"ABC", false, QStringLiteral("ABC")},
        {"\xEF\xBB\xBF" "ABC", true, QStringLiteral("ABC")},
        {"J\xC3\xB6\xC3\x9Fi", true, QStringLiteral("Jößi")},
        {"J\xF6\xDFi", false, QStringLiteral("Jößi")},
        // A lead byte without its continuation, an overlong form, a surrogate: code page 1252.
        {"\xC3 A", false, QStringLiteral("Ã A")},
        {"\xC0\xAF", false, QStringLiteral("À¯")},
        {"\xED\xA0\x80", false, QString::fromUtf8("í\u00A0€")},
        {"\x80 Euro", false, QStringLiteral("€ Euro")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.bytes.toHex().toStdString());
        bool utf8 = !f.utf8;
        const QVector<Textzeile> zeilen = textzeilenLesen(f.bytes, &utf8);
        EXPECT_EQ(utf8, f.utf8);
        ASSERT_EQ(zeilen.size(), 1);
        EXPECT_EQ(zeilen.first().text, f.text);
    }
}

// Rule: the ADIS reader drops the mark too (before, the first line "DN…" was not seen behind it)
// and says the file was read as UTF-8; widths count characters.
TEST(AdisZeichensatz, AdisReaderTakesUtfEight)
{
    const QByteArray text = "\xEF\xBB\xBF" "DN880005009000801500080002910000800111010\r\n"
                            "VN880005DE 09 111 00001J\xC3\xB6\xC3\x9Fi      2\r\n";
    const AdisDatei a = adisLesen(text);
    EXPECT_TRUE(a.utf8);
    EXPECT_EQ(a.befunde.message(), utf8GelesenText());
    const QVector<AdisSatz> tiere = a.werte(EntitaetTier);
    ASSERT_EQ(tiere.size(), 1);
    EXPECT_EQ(tiere[0].textWert(ItemName), QStringLiteral("Jößi"));
    EXPECT_EQ(tiere[0].textWert(ItemGeschlecht), QStringLiteral("2"));

    const AdisDatei cp = adisLesen("DN880005009000801500080002910" "0\r\nVN880005DE 09 111 00001J\xF6\xDFi      \r\n");
    EXPECT_FALSE(cp.utf8);
    EXPECT_TRUE(cp.befunde.isEmpty()) << cp.befunde.message().toStdString();
    EXPECT_EQ(cp.werte(EntitaetTier).value(0).textWert(ItemName), QStringLiteral("Jößi"));
}
