/*
 * Checks how a help section is cut out of a help file's lines and how the bundled help file is
 * written to and read from a folder. hilfetext works on lines already read. hilfetextLesen reads
 * the file in a folder and returns no value when it is missing. hilfedateiBereitstellen writes the
 * bundled copy there and must run before any topic can be read.
 */
#include "mainwindow/output/hilfe.h"
#include "mainwindow/output/textdatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kerfa;

namespace {

struct HilfeFall
{
    const char *name;
    QStringList zeilen;
    QString schluessel;
    // Expected text: each line of the section followed by a bare LF.
    QString erwartet;
};

class Hilfetext : public ::testing::TestWithParam<HilfeFall> {};

TEST_P(Hilfetext, Abschnitte)
{
    EXPECT_EQ(hilfetext(GetParam().zeilen, GetParam().schluessel), GetParam().erwartet);
}

// From the cases, a section starts only at a line equal to the key, where case and a trailing
// blank count. It ends at a line that is exactly "#ende#" or at the last line. All sections with
// that key are joined, and other keys inside a section are kept as ordinary lines.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Hilfetext,
    ::testing::Values(
        HilfeFall{"EinAbschnitt", {"vorher", "KA_X", "a", "b", "#ende#", "nachher"}, "KA_X", "a\nb\n"},
        HilfeFall{"BlankNachSchluessel", {"KA_X ", "a", "#ende#"}, "KA_X", ""},
        HilfeFall{"GrossEndeBeendetNicht", {"KA_X", "a", "#Ende#", "b", "#ende#", "c"}, "KA_X", "a\n#Ende#\nb\n"},
        HilfeFall{"BisDateiende", {"KA_X", "a", "b"}, "KA_X", "a\nb\n"},
        HilfeFall{"ZweiAbschnitte", {"KA_X", "a", "#ende#", "zwischen", "KA_X", "b", "#ende#"}, "KA_X", "a\nb\n"},
        HilfeFall{"FolgeschluesselOhneEnde", {"KA_X", "a", "KA_Y", "b", "#ende#"}, "KA_X", "a\nKA_Y\nb\n"},
        HilfeFall{"GrossKleinZaehlt", {"ka_x", "a", "#ende#"}, "KA_X", ""},
        HilfeFall{"Thema", {"#Wichtige Infos#", "x", "", "y", "#ende#"}, "#Wichtige Infos#", "x\n\ny\n"},
        HilfeFall{"Unbekannt", {"KA_X", "a", "#ende#"}, "KA_Z", ""}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Hilfe, DateiFehlt)
{
    QTemporaryDir dir;
    // A missing file gives no value rather than an empty text, so callers can tell it apart from
    // an empty section.
    EXPECT_FALSE(hilfetextLesen(dir.path(), "KA_X").has_value());
}

TEST(Hilfe, MitgelieferteDateiIstCp1252UndHatAlleThemen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(hilfedateiBereitstellen(dir.path()));
    QFile f(hilfedateiPfad(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    // The bundled file has no UTF-8 byte-order mark and uses CRLF breaks.
    EXPECT_FALSE(roh.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(roh.contains("\r\n"));
    EXPECT_TRUE(roh.contains("f\xFCr")); // "für" in code page 1252
    for (const char *key : {"#Inhalte von Kerfa#", "#Das Startmodul#", "#Wichtige Infos#", "#Wie fangen Sie an#",
                            "KA_Zwischenliste", "KA_Textausgabe", "KO_Einstellungen", "KO_Datenfeldfolge",
                            "KA_Suchen", "KA_Tiereselektieren", "KD_NeuesTier", "KD_Melktage", "KD_Bewegungsdaten",
                            "KV_Tierrassen", "KV_Kesselverwaltung", "KV_Lebensnummern", "KO_Medizin"}) {
        const auto text = hilfetextLesen(dir.path(), QString::fromUtf8(key));
        ASSERT_TRUE(text.has_value());
        EXPECT_FALSE(text->trimmed().isEmpty()) << key;
        EXPECT_FALSE(text->contains("#ende#")) << key;
    }
    // a changed copy is replaced, an equal one left alone
    f.close();
    // Overwrites the copy with other text. Providing the file again must restore the bundled
    // content, which the check for "Seite" then shows.
    ASSERT_TRUE(listentextSchreiben(hilfedateiPfad(dir.path()), "alt\r\n"));
    ASSERT_TRUE(hilfedateiBereitstellen(dir.path()));
    EXPECT_TRUE(hilfetextLesen(dir.path(), "KA_Textausgabe")->contains("Seite"));
}

} // namespace
