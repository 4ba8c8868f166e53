/*
 * Tests the help-file module. hilfetext takes a section from a list of lines, starting after a
 * line that equals the key exactly and running until a lowercase "#ende#" line or the end of the
 * list. hilfetextLesen does the same from the help file in a directory, and returns an empty
 * optional when that file is missing. hilfedateiBereitstellen and hilfedateiAbgleichen place the
 * shipped file. Using a SHA-256 note beside the file, or the content of a known earlier shipped
 * text, they decide whether an existing copy is current, renewed or left as the user's. Each test
 * works in its own fresh QTemporaryDir.
 */
#include "output/hilfe.h"
#include "output/textdatei.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kerfa::output;

using namespace kerfa;

namespace {

// A file that cannot be opened yields the marker "<fehlt>" rather than an empty array, so it never
// compares equal to expected empty content.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

struct HilfeFall
{
    const char *name;
    QStringList zeilen;
    QString schluessel;
    QString erwartet;
};

class Hilfetext : public ::testing::TestWithParam<HilfeFall> {};

TEST_P(Hilfetext, Abschnitte)
{
    // The expected text holds each kept line followed by "\n", so a section with lines "a" and "b"
    // gives "a\nb\n".
    EXPECT_EQ(hilfetext(GetParam().zeilen, GetParam().schluessel), GetParam().erwartet);
}

// A key line with a trailing blank does not match. Only lowercase "#ende#" ends a section. Another
// key line such as "KA_Y" is kept as text. Two sections with the same key are joined ("a\nb\n").
// Key matching is case-sensitive. Empty lines inside a topic section survive ("x\n\ny\n"). An
// unknown key gives "".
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
    // A missing help file gives nullopt, which is distinct from an empty section.
    EXPECT_FALSE(hilfetextLesen(dir.path(), "KA_X").has_value());
}

TEST(Hilfe, MitgelieferteDateiIstCp1252UndHatAlleThemen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(hilfedateiBereitstellen(dir.path()));
    QFile f(hilfedateiPfad(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    // The shipped file must have no UTF-8 byte order mark and must use CRLF line ends.
    EXPECT_FALSE(roh.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(roh.contains("\r\n"));
    EXPECT_TRUE(roh.contains("f\xFCr")); // "für" in code page 1252
    // Every listed key must have a non-blank section. "KB_Rentabelitätsbericht" is turned into a
    // QString via fromUtf8, so its lookup only succeeds if the file's bytes decode to the same
    // "ä".
    const auto keys = {"#Inhalte von Kerfa#", "#Das Startmodul#", "#Wichtige Infos#", "#Wie fangen Sie an#",
                       "KA_Zwischenliste", "KA_Textausgabe", "KO_Einstellungen", "KO_Datenfeldfolge",
                       "KA_Suchen", "KA_Tiereselektieren", "KD_NeuesTier", "KD_Melktage", "KD_Bewegungsdaten",
                       "KV_Tierrassen", "KV_Kesselverwaltung", "KV_Lebensnummern", "KO_Medizin",
                       "KB_Tierinformationsbericht", "KB_Gesundheitsbericht", "KB_Bewegungsbericht",
                       "KB_Anzahlbuchungen", "KO_Futteroptionen", "KB_Futterrationen",
                       "KB_Flaechenberechnung", "KA_Adisexport", "KA_Hitmeldungen", "KV_Hitummeldung",
                       "KA_MLPeinlesen", "KB_MLPLeistungsgruppierung", "KV_Milchverkauf", "KV_Einverkauf",
                       "KV_Betriebsdaten", "KV_Tagebuch", "KV_Hoftorbilanz", "KA_Datensicherung",
                       "KV_Betriebskosten", "KB_Sonstigerbericht", "KB_Statusplan", "KB_MLPDaten",
                       "KB_Hitlisten", "KB_Rentabelitätsbericht",
                       "KO_Arbeitsplan", "KB_Arbeitsplantabellarisch", "KA_Terminplaner",
                       "KB_Statistiken",
                       "KB_MLP_Index", "KB_MLPGrafik",
                       "KO_Bestandsoptionen", "KB_Bestandstandard", "KB_Bestandspeziell",
                       "KA_Adiseinlesen",
                       "KB_Gruppierungen",
                       "KA_Pocketexport", "KA_Pocketimport",
                       "KV_Updatemanager",
                       "KB_Milchkontingent",
                       "KZ_Update",
                       };
    for (const char *key : keys) {
        const auto text = hilfetextLesen(dir.path(), QString::fromUtf8(key));
        ASSERT_TRUE(text.has_value());
        EXPECT_FALSE(text->trimmed().isEmpty()) << key;
        // An "#ende#" inside the returned text would mean a section end was read past.
        EXPECT_FALSE(text->contains("#ende#")) << key;
        // A section ends before the next one begins: no window's key line inside its text.
        for (const QString &zeile : text->split(QLatin1Char('\n')))
            EXPECT_FALSE(zeile.startsWith(QLatin1String("KB_")) || zeile.startsWith(QLatin1String("KA_")) ||
                         zeile.startsWith(QLatin1String("KV_")) || zeile.startsWith(QLatin1String("KO_")) ||
                         zeile.startsWith(QLatin1String("KD_")))
                << key << ": " << zeile.toStdString();
        // This second check compares whole lines against every listed key. It also catches the
        // "#...#" topic keys, which the prefix test above does not cover.
        const QStringList zeilen = text->split(QLatin1Char('\n'));
        for (const char *anderer : keys)
            EXPECT_FALSE(zeilen.contains(QString::fromUtf8(anderer))) << key << " runs into " << anderer;
    }
    // an equal one is left alone; a changed copy is the user's and is never overwritten
    f.close();
    // Right after placing, the file equals the shipped one, so the result is Aktuell.
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Aktuell);
    // The file now differs from the shipped text. Bereitstellen still reports success but keeps
    // the bytes "alt\r\n".
    ASSERT_TRUE(listentextSchreiben(hilfedateiPfad(dir.path()), "alt\r\n"));
    ASSERT_TRUE(hilfedateiBereitstellen(dir.path()));
    EXPECT_EQ(lesen(hilfedateiPfad(dir.path())), QByteArray("alt\r\n"));
}

TEST(Hilfe, DateiDesBenutzersWirdGezeigtWieSieIst)
{
    QTemporaryDir dir;
    const QString pfad = hilfedateiPfad(dir.path());
    // The user's file is written as raw bytes, with "ü" as the single byte 0xFC.
    const QByteArray eigene = "KA_Textausgabe\r\nMeine eigene Hilfe f\xFCr den Stall\r\n#ende#\r\n";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(eigene);
    }
    // The start-up's step leaves a file it did not place as it stands, at every start.
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Belassen);
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Belassen);
    EXPECT_EQ(lesen(pfad), eigene);
    EXPECT_FALSE(QFile::exists(hilfedateiVermerkPfad(dir.path())));
    // Reading the file decodes 0xFC as "ü" and returns lines joined by "\n", with CRLF removed.
    EXPECT_EQ(*hilfetextLesen(dir.path(), "KA_Textausgabe"), QStringLiteral("Meine eigene Hilfe für den Stall\n"));
}

TEST(Hilfe, EigeneUnveraenderteKopieWirdErneuertGeaenderteNicht)
{
    QTemporaryDir dir;
    const QString pfad = hilfedateiPfad(dir.path());
    // In an empty directory the shipped file is written, Abgelegt is reported and a note file
    // appears.
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Abgelegt);
    const QByteArray mitgeliefert = lesen(pfad);
    ASSERT_FALSE(mitgeliefert.isEmpty());
    EXPECT_TRUE(QFile::exists(hilfedateiVermerkPfad(dir.path())));

    // An older copy that the program placed itself (its checksum noted when placed) and nobody
    // changed since: brought up to the shipped version, so new help sections arrive.
    const QByteArray aelter = "KA_Textausgabe\r\nalte Fassung\r\n#ende#\r\n";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(aelter);
        QFile v(hilfedateiVermerkPfad(dir.path()));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The note is the hex SHA-256 of the file's bytes plus CRLF. It matches the file, so the
        // copy counts as unchanged and is renewed.
        v.write(QCryptographicHash::hash(aelter, QCryptographicHash::Sha256).toHex() + "\r\n");
    }
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Erneuert);
    EXPECT_EQ(lesen(pfad), mitgeliefert);

    // The same older copy changed by the user afterwards: left alone.
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(aelter + "meine Notiz\r\n");
        QFile v(hilfedateiVermerkPfad(dir.path()));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The note still holds the hash of the older text, but the file has an extra line. The
        // hashes differ, so the copy is left alone.
        v.write(QCryptographicHash::hash(aelter, QCryptographicHash::Sha256).toHex() + "\r\n");
    }
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Belassen);
    EXPECT_EQ(lesen(pfad), aelter + "meine Notiz\r\n");
}

TEST(Hilfe, FrueherAbgelegteKopieOhneVermerkWirdErneuert)
{
    // Earlier versions placed the help file without noting it. Such a copy, unchanged, still
    // gets the new sections; the first shipped text is rebuilt here as it was placed.
    QTemporaryDir dir;
    // KERFA_OUTPUT_TESTDATA is a string-literal macro that is concatenated with the file name.
    QFile alt(QStringLiteral(KERFA_OUTPUT_TESTDATA "/K_KERFA_HLP_erste.txt"));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(alt.readAll());
    // Converting to LF first and then to CRLF gives exactly CRLF line ends whether the data file
    // uses LF or CRLF, without producing "\r\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    ASSERT_TRUE(listentextSchreiben(hilfedateiPfad(dir.path()), text));
    ASSERT_FALSE(QFile::exists(hilfedateiVermerkPfad(dir.path())));
    // Without a note, the unchanged first shipped text is recognised by its content and renewed.
    // The next call reports Aktuell because the file now equals the shipped one.
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Erneuert);
    EXPECT_TRUE(hilfetextLesen(dir.path(), "KD_Bewegungsdaten").has_value());
    EXPECT_FALSE(hilfetextLesen(dir.path(), "KD_Bewegungsdaten")->isEmpty());
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Aktuell);
}

TEST(Hilfe, KopieDerZweitenFassungOhneVermerkBekommtDieBerichtsabschnitte)
{
    // The second shipped text (with the event window and the master tables), placed unchanged
    // and without a note, is renewed with the sections of the report windows.
    QTemporaryDir dir;
    QFile alt(QStringLiteral(KERFA_OUTPUT_TESTDATA "/K_KERFA_HLP_zweite.txt"));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(alt.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    ASSERT_TRUE(listentextSchreiben(hilfedateiPfad(dir.path()), text));
    // value_or makes a missing section count as not containing the heading, so the check holds
    // before renewal either way.
    EXPECT_FALSE(hilfetextLesen(dir.path(), "KB_Bewegungsbericht").value_or(QString()).contains("BEWEGUNGSDATEN LISTEN"));
    EXPECT_EQ(hilfedateiAbgleichen(dir.path()), HilfedateiStand::Erneuert);
    EXPECT_TRUE(hilfetextLesen(dir.path(), "KB_Bewegungsbericht").value_or(QString()).contains("BEWEGUNGSDATEN LISTEN"));
}

} // namespace
