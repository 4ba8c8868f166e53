// Herd import from ADIS and HIT files: reading, matching, animals, events, renumbering, the click
// flow with its questions and messages, and the one transaction.
#include "hitadis/adiseinlesen.h"
#include "hitadis/adisexport.h"
#include "hitadis/einlesehinweise.h"
#include "hitadis/herdimport.h"
#include "hitadis/lebensnummer.h"
#include "core/ohrmarkenschluessel.h"

#include "herdimportklick.h"
#include "herdimportabfragen.h"
#include "testcontext.h"

#include "core/atomicwrite.h"
#include "core/kxsubs.h"
#include "core/sitzung.h"
#include "support/dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

namespace {

using test::wert;
using test::tierFeld;

// ---- building ADIS files ----

QString r(const QString &t, int breite)
{
    // Pads t with blanks on the left to exactly breite characters. The true argument cuts longer
    // text to its first breite characters, so no value can push the fixed columns behind it:
    // r("12345", 3) gives "123".
    return t.rightJustified(breite, QLatin1Char(' '), true);
}

// The left-aligned counterpart of r for names. It also cuts: l("EINE NAME IST ZU LANG", 10) gives
// "EINE NAME ", which is why SchlechteZeilenWerdenUebergangenUndGezaehlt finds "EINE NAME" stored.
QString l(const QString &t, int breite)
{
    return t.leftJustified(breite, QLatin1Char(' '), true);
}

// A null pointer gives eight blanks, as wide as a yyyymmdd date, so a record without a date keeps
// every later field in its column.
QString tag(const char *yyyymmdd)
{
    return yyyymmdd ? QString::fromLatin1(yyyymmdd) : QString(8, QLatin1Char(' '));
}

// The farm number that betrieb() and abgang() write by default. The fixture test also sets it as
// the own farm number in the settings, so the farm check accepts the file.
const QString Betrieb = QStringLiteral("276091234567");

struct Adis
{
    // The lines without their line ends; bytes() adds CRLF between them and after the last.
    QStringList zeilen;

    // Appends the farm entity's definition and one value line with the number right-aligned to 14
    // characters. Calling it twice gives two farm numbers, which
    // BetriebspruefungUnabhaengigVonDerReihenfolge uses to trigger the abort.
    Adis &betrieb(const QString &nummer = Betrieb)
    {
        zeilen << exportLayout(EntitaetBetrieb).definitionssatz() << QStringLiteral("VN880001") + r(nummer, 14);
        return *this;
    }
    // Takes the definition lines of the five entities from exportLayout, so the value lines built
    // below must fit those layouts. The bull entity has no export layout and is written by hand.
    Adis &definitionen()
    {
        for (int e : {EntitaetAbgang, EntitaetTier, EntitaetMlp, EntitaetKalbung, EntitaetBesamung})
            zeilen << exportLayout(e).definitionssatz();
        // bull entity: ear tag 15, name 20
        zeilen << QStringLiteral("DN88001400900080150") + QStringLiteral("00900045200");
        return *this;
    }
    // The departure record: ear tag 15, farm 14, a fixed "A", a blank first date, the departure
    // date, then ten blanks. A null abgangsdatum leaves the date blank, which the tests treat as
    // an animal still in stock.
    Adis &abgang(const QString &lnr, const char *abgangsdatum, const QString &betrieb = Betrieb)
    {
        zeilen << QStringLiteral("VN880003") + r(lnr, 15) + r(betrieb, 14) + QStringLiteral("A") + tag(nullptr)
                + tag(abgangsdatum) + l(QString(), 10);
        return *this;
    }
    // The master record, in the order of the fields below. Sex defaults to "2", which is stored as
    // "W"; "1" is stored as "M".
    Adis &tier(const QString &lnr, const QString &name, const char *geburt, const QString &geschlecht = QStringLiteral("2"),
               const QString &rasse = QStringLiteral("01"), const QString &vater = {}, const QString &mutter = {})
    {
        zeilen << QStringLiteral("VN880005") + r(lnr, 15) + l(name, 10) + r(rasse, 2) + tag(geburt) + r(vater, 15)
                + r(mutter, 15) + QStringLiteral("A") + geschlecht;
        return *this;
    }
    // The test-day record. The file carries no decimal point: the fixture reads "253" as 25.3 kg,
    // "412" as 4.12 and "345" as 3.45. The cell count "0123" is stored as 123.
    Adis &mlp(const QString &lnr, const char *datum, const QString &menge = QStringLiteral("253"),
              const QString &zellen = QStringLiteral("0123"))
    {
        zeilen << QStringLiteral("VN880006") + r(lnr, 15) + tag(datum) + QStringLiteral(" 1") + r(menge, 3)
                + QStringLiteral("412") + QStringLiteral("345") + r(zellen, 4) + QStringLiteral(" 25");
        return *this;
    }
    // The calving record: ear tag, date and a fixed tail that the fixture finds stored as
    // lactation 1, single birth and sex "W".
    Adis &kalbung(const QString &lnr, const char *datum)
    {
        zeilen << QStringLiteral("VN880012") + r(lnr, 15) + tag(datum) + QStringLiteral(" 1 11");
        return *this;
    }
    // The insemination record. nummer fills the two-character count field, and bull and name are
    // padded to 15 and 10. An empty name lets the bull entity supply one.
    Adis &besamung(const QString &lnr, const char *datum, const QString &bulle = {}, const QString &name = {},
                   const QString &nummer = QStringLiteral(" 1"))
    {
        zeilen << QStringLiteral("VN880013") + r(lnr, 15) + tag(datum) + r(nummer, 2) + r(bulle, 15) + l(name, 10);
        return *this;
    }
    // The bull record, 15 for the ear tag and 20 for the name, as the hand-written definition in
    // definitionen() expects.
    Adis &bulle(const QString &lnr, const QString &name)
    {
        zeilen << QStringLiteral("VN880014") + r(lnr, 15) + l(name, 20);
        return *this;
    }
    // Adds a line exactly as given. This is for broken lines and definitions whose widths differ
    // from the export layouts.
    Adis &zeile(const QString &z)
    {
        zeilen << z;
        return *this;
    }
    // Ends with a trailing CRLF as well, so the last record is a complete line like the others.
    QByteArray bytes() const { return adisBytes(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }
};

// ---- running the import ----

HerdimportOptionen adisOptionen()
{
    // Default options, i.e. the ADIS format with the farm check switched off:
    // BetriebspruefungUnabhaengigVonDerReihenfolge lets all three lines pass with these options
    // and sets ohneBetriebspruefung = false to check.
    return {};
}

HerdimportOptionen hitOptionen()
{
    // Identical to the defaults except for the format, so the HIT tests differ from the ADIS ones
    // only in the reader used.
    HerdimportOptionen o;
    o.format = Einleseformat::Hit;
    return o;
}

// Runs both stages the way the program does: herdimportAusBytes parses into HerdimportDaten, then
// herdimportSchreiben writes it. wandeln is passed straight to the write stage, and geburten is
// the optional HIT birth list.
HerdimportErgebnis importieren(test::TestContext &t, const QList<QByteArray> &dateien, const HerdimportOptionen &o = {},
                               bool wandeln = false, const QByteArray *geburten = nullptr)
{
    const HerdimportDaten d = herdimportAusBytes(dateien, o, geburten);
    // A non-empty abbruch means the parse refused the file. It is reported here so a test that
    // expects animals fails with the reason.
    EXPECT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    return herdimportSchreiben(t.ctx, d, o, wandeln);
}

qint64 tierId(test::TestContext &t, const QString &lnr)
{
    // Gives 0 when no row has that number; the fixture uses this to show that a departed animal
    // was never stored.
    return wert(t, QStringLiteral("SELECT ID FROM Tierdaten WHERE Lebensnr = ?"), {lnr}).toLongLong();
}

int anzahl(test::TestContext &t, const QString &tabelle)
{
    // The table name is put into the text because names cannot be bound as parameters. Only the
    // fixed names of these tests are passed.
    return wert(t, QStringLiteral("SELECT count(*) FROM %1").arg(tabelle)).toInt();
}

// Every row of the tables the import writes, as text.
std::string bestand(test::TestContext &t)
{
    QStringList zeilen;
    for (const char *tabelle : {"Tierdaten", "Besamung", "Geburtenzugang", "MLPDaten"}) {
        const db::Recordset rs = t.db().query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(tabelle)));
        for (const auto &row : rs.rows()) {
            QStringList z{QLatin1String(tabelle)};
            for (const QVariant &v : row)
                z << v.toString();
            zeilen << z.join(QLatin1Char('|'));
        }
    }
    return zeilen.join(QLatin1Char('\n')).toStdString();
}

// Stores a row directly, without the import, so tests can start from an existing herd. Returns the
// new ID.
qint64 tierAnlegen(test::TestContext &t, const db::Fields &f)
{
    return t.db().insert(QStringLiteral("Tierdaten"), f);
}

// ---- ear tags ----

struct DeFall
{
    const char *eingabe;
    // Passed as the second argument of lebensnummerindeformat; with false every input comes back
    // unchanged.
    bool umwandeln;
    const char *ergebnis;
};

// Parameterised fixture; each DeFall runs the single Regel test below.
class DeFormat : public ::testing::TestWithParam<DeFall>
{
};

TEST_P(DeFormat, Regel)
{
    const DeFall &f = GetParam();
    // Compares the converted number with the expected text exactly, blanks included.
    EXPECT_EQ(lebensnummerindeformat(QString::fromUtf8(f.eingabe), f.umwandeln), QString::fromUtf8(f.ergebnis));
}

// Only a 15-character number not starting with DE or de is rewritten, from its last ten characters
// in groups of 2, 3 and 5. "276000987654321" ends in "0987654321" and gives "DE 09 876 54321";
// "AT1234567890123" ends in "4567890123" and gives "DE 45 678 90123". Twelve digits, 14 digits
// plus a blank, and the empty string stay as they are.
INSTANTIATE_TEST_SUITE_P(Lebensnummern, DeFormat,
                         ::testing::Values(DeFall{"276000987654321", true, "DE 09 876 54321"},
                                           DeFall{"276000987654321", false, "276000987654321"},
                                           DeFall{"276000987654", true, "276000987654"},
                                           DeFall{"27600098765432 ", true, "27600098765432 "},
                                           DeFall{"DE0987654321000", true, "DE0987654321000"},
                                           // "de" in small letters is German already, as "DE" is
                                           DeFall{"de0987654321000", true, "de0987654321000"},
                                           DeFall{"AT1234567890123", true, "DE 45 678 90123"},
                                           DeFall{"", true, ""}));

// Two ear tags and whether their keys must be equal.
struct SchluesselFall
{
    const char *a;
    const char *b;
    bool gleich;
};

// Parameterised fixture; every SchluesselFall runs NationaleNummer.
class Schluessel : public ::testing::TestWithParam<SchluesselFall>
{
};

TEST_P(Schluessel, NationaleNummer)
{
    const SchluesselFall &f = GetParam();
    // Only the keys' equality is checked, not their text, so the key format can change as long as
    // these pairs keep matching or not matching.
    EXPECT_EQ(lebensnummerSchluessel(QString::fromUtf8(f.a)) == lebensnummerSchluessel(QString::fromUtf8(f.b)), f.gleich)
        << f.a << " / " << f.b;
}

// The key ignores outer blanks and the grouping and compares the last ten digits together with the
// country. "040001234567890" ends in "1234567890" like "DE 12 345 67890" but stays apart, because
// its prefix is not 276. Characters such as *, ?, [ are compared as plain characters, not as
// patterns.
INSTANTIATE_TEST_SUITE_P(Lebensnummern, Schluessel,
                         ::testing::Values(SchluesselFall{"276000987654321", "DE 09 876 54321", true},
                                           SchluesselFall{"DE 09 876 54321", "DE0987654321", true},
                                           SchluesselFall{" DE 09 876 54321 ", "DE 09 876 54321", true},
                                           // two state codes never merge
                                           SchluesselFall{"DE 09 876 54321", "DE 10 876 54321", false},
                                           SchluesselFall{"276000987654321", "276001087654321", false},
                                           // never a substring
                                           SchluesselFall{"DE 09 876 5432", "DE 09 876 54321", false},
                                           SchluesselFall{"0987654321", "DE 09 876 54321", false},
                                           SchluesselFall{"AT 123*?[#'", "AT 123*?[#'", true},
                                           SchluesselFall{"AT 123*", "AT 1234", false},
                                           SchluesselFall{"040001234567890", "DE 12 345 67890", false}));

// ---- ADIS: the fixture herd ----

TEST(HerdimportAdis, FixtureMitAbgaengenBullenUndUngueltigemDatum)
{
    // TestContext supplies the database, the settings and today's date, which is 15.06.2009 here:
    // OHNE, which has no birth date, gets it below.
    test::TestContext t;
    t.settings.setEigeneBetriebsnummer(Betrieb);
    // The line numbers follow from the builder: 2 farm lines, 6 definitions, 4 departures at 9–12,
    // animals at 13–16, inseminations 17–18, bull 19, calving 20 and test days 21–23.
    const QByteArray datei =
        Adis()
            .betrieb()
            .definitionen()
            .abgang(QStringLiteral("276000100000001"), "20081130")    // departed
            .abgang(QStringLiteral("276000100000002"), nullptr)        // in stock
            .abgang(QStringLiteral("276000100000003"), nullptr)
            .abgang(QStringLiteral("276000100000004"), nullptr)
            .tier(QStringLiteral("276000100000001"), QStringLiteral("WEG"), "20030101")
            .tier(QStringLiteral("276000100000002"), QStringLiteral("ANNA"), "20070301", QStringLiteral("2"),
                  QStringLiteral("01"), QStringLiteral("276000900000009"), QStringLiteral("276000100000009"))
            .tier(QStringLiteral("276000100000003"), QStringLiteral("OHNE"), nullptr)
            .tier(QStringLiteral("276000100000004"), QStringLiteral("BULLI"), "20080101", QStringLiteral("1"))
            .besamung(QStringLiteral("276000100000002"), "20080601", QStringLiteral("276000900000009"), {})
            .besamung(QStringLiteral("276000100000002"), "20090301", QStringLiteral("276000900000010"), QStringLiteral("NAME"))
            .bulle(QStringLiteral("276000900000009"), QStringLiteral("RAMBO"))
            .kalbung(QStringLiteral("276000100000002"), "20090310")
            .mlp(QStringLiteral("276000100000002"), "20090320")
            .mlp(QStringLiteral("276000100000002"), "20040231")    // 31.02.: passed over
            .mlp(QStringLiteral("276000100000001"), "20090320")    // departed: never looked at
            .bytes();
    HerdimportOptionen o;
    // Switches the farm check on, so the betrieb() lines and the own farm number in the settings
    // take part.
    o.ohneBetriebspruefung = false;
    const HerdimportErgebnis e = importieren(t, {datei}, o);

    // ANNA, OHNE and BULLI are new; WEG has a departure date and is not stored because abgegangene
    // is not set.
    EXPECT_EQ(e.neueTiere, 3);
    EXPECT_EQ(e.vorhandeneTiere, 0);
    EXPECT_EQ(e.abgegangen, 1);
    EXPECT_EQ(e.geburtsdatumErsetzt, 1);
    EXPECT_EQ(e.neueBesamungen, 2);
    EXPECT_EQ(e.neueKalbungen, 1);
    EXPECT_EQ(e.neueMlp, 1);
    // The test day of 31.02. is passed over and counted with its line.
    EXPECT_EQ(e.ohneDatum, 1);
    EXPECT_EQ(e.uebergangen(), 1);
    EXPECT_EQ(e.ohneDatum.orte, (QVector<Zeilenort>{{1, 22}}));
    // The departed animal and its test day are passed over and named with their lines.
    EXPECT_EQ(e.abgegangen.orte, (QVector<Zeilenort>{{1, 13}}));
    EXPECT_EQ(e.abgegangeneEreignisse, 1);
    EXPECT_EQ(e.abgegangeneEreignisse.orte, (QVector<Zeilenort>{{1, 23}}));
    // The master lines balance: 3 new + 0 existing + 1 departed + 1 passed over − 1 = 4 tier
    // lines. The passed-over line is a test day and not an animal, so it is taken back out.
    EXPECT_EQ(e.neueTiere + e.vorhandeneTiere + e.abgegangen + e.uebergangen() - e.ohneDatum, e.tierzeilen);

    // The departed animal has no row, so tierId returns 0.
    EXPECT_EQ(tierId(t, QStringLiteral("276000100000001")), 0);
    const QString anna = QStringLiteral("276000100000002");
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("TierName")), QStringLiteral("ANNA"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("Geschlecht")), QStringLiteral("W"));
    // The file's breed "01" gives the same text as the HIT code "1".
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("Rasse")), hitrassetext(QStringLiteral("1")));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("Geburtsdatum")), QStringLiteral("01.03.2007"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("LNrVater")), QStringLiteral("276000900000009"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("LNrMutter")), QStringLiteral("276000100000009"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("Betriebsnummer")), Betrieb);
    // heifer dates from slot 16 (500), 8 (40) and 9 (42) are set by the register's rule; the
    // renumbering sets AnzLakt after the calving
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("AnzLakt")), QStringLiteral("1"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("L_Besamung")), QStringLiteral("01.03.2009"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("L_Kalbung")), QStringLiteral("10.03.2009"));
    EXPECT_EQ(tierFeld(t, anna, QStringLiteral("L_MLPMessung")), QStringLiteral("20.03.2009"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000003"), QStringLiteral("Geburtsdatum")), QStringLiteral("15.06.2009"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000004"), QStringLiteral("Geschlecht")), QStringLiteral("M"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000004"), QStringLiteral("N_Besamung")), QString());

    // ID of the stored cow, used to read her events from the event tables.
    const qint64 id = tierId(t, anna);
    // the bull entity names the first insemination's bull
    EXPECT_EQ(feldtext(wert(t, QStringLiteral("SELECT NameBulle FROM Besamung WHERE Kennung = ? AND Datum = '2008-06-01'"), {id})),
              QStringLiteral("RAMBO"));
    const db::Recordset b = t.db().query(QStringLiteral("SELECT NK, Embryo, Kosten, BesamNr FROM Besamung WHERE Kennung = ? "
                                                        "ORDER BY Datum"),
                                         {id});
    // Two rows, one per insemination date, ordered by Datum.
    ASSERT_EQ(b.recordCount(), 2);
    // The file carries no such fields: the import fills NK with "K" and Embryo with "N" on the
    // first row.
    EXPECT_EQ(b.valueAt(0, 0).toString(), QStringLiteral("K"));
    EXPECT_EQ(b.valueAt(0, 1).toString(), QStringLiteral("N"));
    // From 2008-06-01 to 2009-03-01 is 273 days. The renumbering starts again at 1 once 100 or
    // more days lie between two inseminations, as HerdimportNummerierung shows.
    EXPECT_EQ(b.valueAt(1, 3).toInt(), 1);   // 273 days later: a new count
    // the calving's sire is the last insemination strictly before it
    const db::Recordset k = t.db().query(
        QStringLiteral("SELECT LNrVater, NameVater, Laktation, Mehrling, Geschlecht, Embryo FROM Geburtenzugang WHERE Kennung = ?"),
        {id});
    ASSERT_EQ(k.recordCount(), 1);
    // Inseminations were on 2008-06-01 and 2009-03-01 and the calving on 2009-03-10, so the
    // 2009-03-01 one with bull 276000900000010 and the file's name "NAME" gives the sire.
    EXPECT_EQ(k.valueAt(0, 0).toString(), QStringLiteral("276000900000010"));
    EXPECT_EQ(k.valueAt(0, 1).toString(), QStringLiteral("NAME"));
    EXPECT_EQ(k.valueAt(0, 2).toInt(), 1);
    EXPECT_EQ(k.valueAt(0, 3).toInt(), 1);
    EXPECT_EQ(k.valueAt(0, 4).toString(), QStringLiteral("W"));
    const db::Recordset m =
        t.db().query(QStringLiteral("SELECT Menge, Fett, Eiweiss, Zellzahl, Harnstoff, Melktage, Bakterienzahl, Sonst1, "
                                    "Sonst2 FROM MLPDaten WHERE Kennung = ?"),
                     {id});
    ASSERT_EQ(m.recordCount(), 1);
    // The implied decimals of the test-day layout: 253 → 25.3, 412 → 4.12, 345 → 3.45.
    EXPECT_NEAR(m.valueAt(0, 0).toDouble(), 25.3, 1e-4);
    EXPECT_NEAR(m.valueAt(0, 1).toDouble(), 4.12, 1e-4);
    EXPECT_NEAR(m.valueAt(0, 2).toDouble(), 3.45, 1e-4);
    EXPECT_EQ(m.valueAt(0, 3).toInt(), 123);
    EXPECT_EQ(m.valueAt(0, 4).toInt(), 25);
    EXPECT_EQ(m.valueAt(0, 5).toInt(), 30);
    // No layout carries the bacteria count and the two other values: no value, not 0.
    EXPECT_TRUE(m.valueAt(0, 6).isNull());
    EXPECT_TRUE(m.valueAt(0, 7).isNull());
    EXPECT_TRUE(m.valueAt(0, 8).isNull());

    // the same file again adds and changes nothing
    const std::string vorher = bestand(t);
    const HerdimportErgebnis zweit = importieren(t, {datei}, o);
    EXPECT_EQ(bestand(t), vorher);
    EXPECT_EQ(zweit.neueTiere + zweit.neueBesamungen + zweit.neueKalbungen + zweit.neueMlp, 0);
    // On the second run every record matches a stored one, so each count moves from neue… to
    // vorhandene….
    EXPECT_EQ(zweit.vorhandeneTiere, 3);
    EXPECT_EQ(zweit.vorhandeneBesamungen, 2);
    EXPECT_EQ(zweit.vorhandeneKalbungen, 1);
    EXPECT_EQ(zweit.vorhandeneMlp, 1);
}

TEST(HerdimportAdis, AbgegangeneMitEinlesen)
{
    // The stored animal uses the DE form of the second number in the file.
    test::TestContext t;
    const qint64 alt = tierAnlegen(t, {{"Lebensnr", "DE 01 000 00002"}, {"TierName", "Alt"}, {"Geschlecht", "W"}});
    // No farm line is needed: the default options skip the farm check.
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .abgang(QStringLiteral("276000100000001"), "20081130")
                                 .abgang(QStringLiteral("276000100000002"), "20090101")
                                 .abgang(QStringLiteral("276000100000002"), "20090202")   // the last line decides
                                 .tier(QStringLiteral("276000100000001"), QStringLiteral("WEG"), "20030101")
                                 .tier(QStringLiteral("276000100000002"), {}, "20030101")
                                 .mlp(QStringLiteral("276000100000001"), "20090320")
                                 .bytes();
    HerdimportOptionen o;
    // With this option the departed animals and their events are read and stored too, together
    // with their departure date.
    o.abgegangene = true;
    const HerdimportErgebnis e = importieren(t, {datei}, o);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    // WEG's test day of 2009-03-20 lies after its departure on 2008-11-30 and is stored all the
    // same.
    EXPECT_EQ(e.neueMlp, 1);   // events after the departure too
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000001"), QStringLiteral("Abgangsdatum")), QStringLiteral("30.11.2008"));
    // the stored DE form and the file's 15-digit form are one animal: it takes the file's form,
    // its departure date, and keeps its name (the file's is blank)
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnr FROM Tierdaten WHERE ID = ?"), {alt}).toString(),
              QStringLiteral("276000100000002"));
    // The second animal has two departure lines; the later one of 2009-02-02 is stored.
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000002"), QStringLiteral("Abgangsdatum")), QStringLiteral("02.02.2009"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000002"), QStringLiteral("TierName")), QStringLiteral("Alt"));
}

// ---- matching ----

TEST(HerdimportAdis, AbgleichNachNationalerNummer)
{
    // erste and zweite have the same national key; the file must update only one of them.
    test::TestContext t;
    const qint64 erste = tierAnlegen(t, {{"Lebensnr", "DE 09 876 54321"}, {"TierName", "Erste"}});
    const qint64 zweite = tierAnlegen(t, {{"Lebensnr", "276000987654321"}, {"TierName", "Zweite"}});
    // stern and andere differ only where stern has *? characters, which must not act as wildcards.
    const qint64 stern = tierAnlegen(t, {{"Lebensnr", "AT 12*?[#'"}, {"TierName", "Stern"}});
    const qint64 andere = tierAnlegen(t, {{"Lebensnr", "AT 12xx[#'"}, {"TierName", "Andere"}});
    // fremd differs from erste's number in the last digit and must stay untouched, fields
    // included.
    const qint64 fremd = tierAnlegen(t, {{"Lebensnr", "DE 09 876 54320"}, {"TierName", "Fremd"}, {"Geschlecht", "W"},
                                         {"Geburtsdatum", QDate(2004, 4, 4)}, {"StallPlatz", "B7"}});
    // A whole Tierdaten row as text, for comparing before and after.
    auto zeile = [&](qint64 id) {
        const db::Recordset rs = t.db().query(QStringLiteral("SELECT * FROM Tierdaten WHERE ID = ?"), {id});
        QStringList werte;
        for (const QVariant &v : rs.row(0))
            werte << v.toString();
        return werte.join(QLatin1Char('|')).toStdString();
    };
    const std::string zweiteVorher = zeile(zweite);
    const std::string andereVorher = zeile(andere);
    const std::string fremdVorher = zeile(fremd);
    // Each file line tests one rule of the match, as the trailing comments name.
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(QStringLiteral("DE 10 876 54321"), QStringLiteral("LAND"), "20050101")   // other state
                                 .tier(QStringLiteral("276000987654321"), QStringLiteral("NEU"), "20050101")    // lowest ID
                                 .tier(QStringLiteral("AT 12*?[#'"), QStringLiteral("STERNNEU"), "20050101")    // literal
                                 .tier(QStringLiteral("87654321"), QStringLiteral("TEIL"), "20050101")          // no substring
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    // New: LAND (other state) and TEIL (not a substring of any number). Existing: NEU matched to
    // erste, STERNNEU matched to stern.
    EXPECT_EQ(e.neueTiere, 2);
    EXPECT_EQ(e.vorhandeneTiere, 2);
    // NEU lands on erste, the lower of the two matching IDs, and writes the file's form of the
    // number there.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT TierName FROM Tierdaten WHERE ID = ?"), {erste}).toString(), QStringLiteral("NEU"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnr FROM Tierdaten WHERE ID = ?"), {erste}).toString(),
              QStringLiteral("276000987654321"));
    // The second animal with the same key is left as it was.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT TierName FROM Tierdaten WHERE ID = ?"), {zweite}).toString(), QStringLiteral("Zweite"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT TierName FROM Tierdaten WHERE ID = ?"), {stern}).toString(), QStringLiteral("STERNNEU"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT TierName FROM Tierdaten WHERE ID = ?"), {andere}).toString(), QStringLiteral("Andere"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("DE 10 876 54321"), QStringLiteral("TierName")), QStringLiteral("LAND"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("87654321"), QStringLiteral("TierName")), QStringLiteral("TEIL"));
    // no animal changes unless its ear tag is in the file
    EXPECT_EQ(zeile(zweite), zweiteVorher);
    EXPECT_EQ(zeile(andere), andereVorher);
    EXPECT_EQ(zeile(fremd), fremdVorher);
}

TEST(HerdimportAdis, LetzteEreignisdatenWerdenNurAngehoben)
{
    // One cow with stored last dates after the file's dates, and one with dates before them.
    test::TestContext t;
    const QString spaet = QStringLiteral("276000100000002");
    const QString frueh = QStringLiteral("276000100000003");
    tierAnlegen(t, {{"Lebensnr", spaet}, {"Geschlecht", "W"}, {"Geburtsdatum", QDate(2004, 1, 1)},
                    {"L_Besamung", QDate(2010, 1, 1)}, {"L_Kalbung", QDate(2010, 2, 1)}, {"L_MLPMessung", QDate(2010, 3, 1)}});
    tierAnlegen(t, {{"Lebensnr", frueh}, {"Geschlecht", "W"}, {"Geburtsdatum", QDate(2004, 1, 1)},
                    {"L_Besamung", QDate(2001, 1, 1)}, {"L_Kalbung", QDate(2001, 2, 1)}, {"L_MLPMessung", QDate(2001, 3, 1)}});
    Adis a;
    a.definitionen();
    // Each cow gets one insemination, one calving and one test day in 2009.
    for (const QString &lnr : {spaet, frueh})
        a.tier(lnr, {}, "20040101").besamung(lnr, "20090101").kalbung(lnr, "20090201").mlp(lnr, "20090301");
    const HerdimportErgebnis e = importieren(t, {a.bytes()});
    // Every event row is new, whatever the stored last dates say.
    EXPECT_EQ(e.neueBesamungen, 2);
    EXPECT_EQ(e.neueKalbungen, 2);
    EXPECT_EQ(e.neueMlp, 2);
    // a later stored date stays, an earlier one is raised
    EXPECT_EQ(tierFeld(t, spaet, QStringLiteral("L_Besamung")), QStringLiteral("01.01.2010"));
    EXPECT_EQ(tierFeld(t, spaet, QStringLiteral("L_Kalbung")), QStringLiteral("01.02.2010"));
    EXPECT_EQ(tierFeld(t, spaet, QStringLiteral("L_MLPMessung")), QStringLiteral("01.03.2010"));
    EXPECT_EQ(tierFeld(t, frueh, QStringLiteral("L_Besamung")), QStringLiteral("01.01.2009"));
    EXPECT_EQ(tierFeld(t, frueh, QStringLiteral("L_Kalbung")), QStringLiteral("01.02.2009"));
    EXPECT_EQ(tierFeld(t, frueh, QStringLiteral("L_MLPMessung")), QStringLiteral("01.03.2009"));
}

// The file line below carries only blanks or invalid values where the stored row has data.
TEST(HerdimportAdis, LeereWerteBehaltenGespeicherte)
{
    test::TestContext t;
    tierAnlegen(t, {{"Lebensnr", "276000100000002"}, {"TierName", "Berta"}, {"StallPlatz", "A1"}, {"Rasse", "Fleckvieh 11"},
                    {"Geschlecht", "W"}, {"Geburtsdatum", QDate(2005, 3, 1)}, {"LNrVater", "V1"}, {"LNrMutter", "M1"}});
    // Blank name, birth date 31.02. (not a date), sex " ", breed "  ", no parents.
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(QStringLiteral("276000100000002"), {}, "20040231", QStringLiteral(" "), QStringLiteral("  "))
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    EXPECT_EQ(e.vorhandeneTiere, 1);
    // The invalid date is not replaced with today's, because a birth date is already stored.
    EXPECT_EQ(e.geburtsdatumErsetzt, 0);
    const QString n = QStringLiteral("276000100000002");
    // Blank file values never overwrite stored ones.
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("TierName")), QStringLiteral("Berta"));
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("StallPlatz")), QStringLiteral("A1"));
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("Rasse")), QStringLiteral("Fleckvieh 11"));
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("Geschlecht")), QStringLiteral("W"));
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("Geburtsdatum")), QStringLiteral("01.03.2005"));
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("LNrVater")), QStringLiteral("V1"));
    EXPECT_EQ(tierFeld(t, n, QStringLiteral("LNrMutter")), QStringLiteral("M1"));
}

// ---- bad input ----

TEST(HerdimportAdis, SchlechteZeilenWerdenUebergangenUndGezaehlt)
{
    // Each odd line below must be counted or passed over, while the rest of the file is still
    // read.
    test::TestContext t;
    Adis a;
    // A value line before any definition of its entity.
    a.zeile(QStringLiteral("VN880013") + r(QStringLiteral("276000100000002"), 15) + QStringLiteral("20090101"))   // before its definition
        .definitionen()
        .zeile(QStringLiteral("DN8800050090008015000800029100"))        // a second definition: this one counts
        .tier(QStringLiteral(""), QStringLiteral("LEER"), nullptr)        // blank ear tag
        .tier(QStringLiteral("276000100000002"), QStringLiteral("EINE NAME IST ZU LANG"), nullptr)
        .zeile(QStringLiteral("VN880005276000100000003"))                    // truncated
        .besamung(QStringLiteral("276000100000002"), "20090101", QStringLiteral("BULLE"), {}, QStringLiteral("99"))
        .zeile(QStringLiteral("DN88000700900080150"))   // an entity the import does not read
        .zeile(QStringLiteral("VN880007xyz"));
    // a number too large for BesamNr (16 bits) through a wider definition
    a.zeile(QStringLiteral("DN880013") + QStringLiteral("00900080150") + QStringLiteral("00900030080")
            + QStringLiteral("00800116050"))
        .zeile(QStringLiteral("VN880013") + r(QStringLiteral("276000100000002"), 15) + QStringLiteral("20090201") + QStringLiteral("40000"))
        .zeile(QStringLiteral("VN880013") + r(QStringLiteral("276000100000002"), 15) + QStringLiteral("20090301") + QStringLiteral("00007"));
    const HerdimportDaten d = herdimportAusBytes({a.bytes()}, adisOptionen());
    ASSERT_TRUE(d.abbruch.isEmpty()) << d.abbruch.toStdString();
    // Three master lines reach the data: the one without an ear tag, the long name and the
    // truncated line. The truncated one gives animal 276000100000003.
    EXPECT_EQ(d.stammdaten.size(), 3);
    const HerdimportErgebnis e = herdimportSchreiben(t.ctx, d, adisOptionen(), false);
    // The blank ear tag is the line counted here; the other two are new.
    EXPECT_EQ(e.ohneLebensnummer, 1);
    EXPECT_EQ(e.neueTiere, 2);
    // One number fails the check on the BesamNr column.
    EXPECT_EQ(e.ungueltigeZahlen, 1);
    EXPECT_EQ(e.neueBesamungen, 2);   // the line read with the last definition and the line before it
    // Balance of the three master lines: 2 new + 1 without ear tag = 3.
    EXPECT_EQ(e.neueTiere + e.vorhandeneTiere + e.abgegangen + e.ohneLebensnummer + e.lebensnummerZuLang, e.tierzeilen);
    // The builder had already cut the name to ten characters. The stored value ends without the
    // trailing blank.
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000002"), QStringLiteral("TierName")), QStringLiteral("EINE NAME"));
    // every stored text fits its column: the checks of the schema would have refused it
    EXPECT_EQ(anzahl(t, QStringLiteral("Tierdaten")), 2);
}

TEST(HerdimportAdis, ZuLangeLebensnummerWirdNichtGekuerzt)
{
    test::TestContext t;
    // A hand-written master definition whose ear tag field is 20 wide; both value lines are built
    // to it.
    const QByteArray datei = Adis()
                                 .zeile(QStringLiteral("DN880005") + QStringLiteral("00900080200") + QStringLiteral("00800029100"))
                                 .zeile(QStringLiteral("VN880005") + r(QStringLiteral("12345678901234567"), 20) + l(QStringLiteral("X"), 10))
                                 .zeile(QStringLiteral("VN880005") + r(QStringLiteral("276000100000007"), 20) + l(QStringLiteral("Y"), 10))
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    // The 17-digit number is counted and the line is passed over, not cut down to fit.
    EXPECT_EQ(e.lebensnummerZuLang, 1);
    EXPECT_EQ(e.neueTiere, 1);
    EXPECT_EQ(anzahl(t, QStringLiteral("Tierdaten")), 1);
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000007"), QStringLiteral("TierName")), QStringLiteral("Y"));
    // The passed-over line shows up in the text listing skipped lines.
    EXPECT_FALSE(uebergangenText(e, QStringLiteral("\n")).isEmpty());
}

TEST(HerdimportAdis, ZuLangeBullennummerUebergehtDieBesamung)
{
    test::TestContext t;
    const QString kuh = QStringLiteral("276000100000002");
    // an insemination entity whose bull ear tag is 20 characters wide
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(kuh, QStringLiteral("KUH"), "20050101")
                                 .zeile(QStringLiteral("DN880013") + QStringLiteral("00900080150") + QStringLiteral("00900030080")
                                        + QStringLiteral("00800116020") + QStringLiteral("00800117200"))
                                 .zeile(QStringLiteral("VN880013") + r(kuh, 15) + QStringLiteral("20090101") + QStringLiteral(" 1")
                                        + r(QStringLiteral("12345678901234567"), 20))
                                 .zeile(QStringLiteral("VN880013") + r(kuh, 15) + QStringLiteral("20090301") + QStringLiteral(" 1")
                                        + r(QStringLiteral("1234567890123456"), 20))
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    // Only the 17-character bull number is passed over; the 16-character one is stored in full.
    EXPECT_EQ(e.bullennummerZuLang, 1);
    EXPECT_EQ(e.neueBesamungen, 1);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT LNrBulle || '|' || Datum FROM Besamung")).toString(),
              QStringLiteral("1234567890123456|2009-03-01"));
    EXPECT_TRUE(uebergangenText(e, QStringLiteral("\n"))
                    .endsWith(QStringLiteral("1 Besamungen mit einer Bullen-Lebensnummer von mehr als 16 Zeichen (Zeile 9)")));
}

TEST(HerdimportAdis, ZellzahlUndHarnstoffNehmenWasDieDateiHaelt)
{
    test::TestContext t;
    const QString kuh = QStringLiteral("276000100000002");
    // a test-day entity with six digits for the cell count and the urea
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(kuh, QStringLiteral("KUH"), "20050101")
                                 .zeile(QStringLiteral("DN880006") + QStringLiteral("00900080150") + QStringLiteral("00900032080")
                                        + QStringLiteral("00900047060") + QStringLiteral("00900026060"))
                                 .zeile(QStringLiteral("VN880006") + r(kuh, 15) + QStringLiteral("20090301")
                                        + QStringLiteral("123456") + QStringLiteral("040000"))
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    // 123456 and 40000 are stored as read, not counted as invalid.
    EXPECT_EQ(e.neueMlp, 1);
    EXPECT_EQ(e.ungueltigeZahlen, 0);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Zellzahl || '|' || Harnstoff FROM MLPDaten")).toString(),
              QStringLiteral("123456|40000"));
}

TEST(HerdimportAdis, DefinitionOhneLebensnummerWirdAbgewiesen)
{
    // A master definition without item 900080 (ear tag) aborts the whole file with the message
    // below.
    const QByteArray datei = Adis()
                                 .zeile(QStringLiteral("DN8800050080002910000800111010"))
                                 .zeile(QStringLiteral("VN880005NAME      2"))
                                 .bytes();
    const HerdimportDaten d = herdimportAusBytes({datei}, adisOptionen());
    EXPECT_EQ(d.abbruch, QStringLiteral("Der Definitionssatz der Tierstammdaten (Entität 880005) enthält keine "
                                        "Lebensnummer (Item 900080). Die Datei kann nicht eingelesen werden."));
    // A value line with no definition at all: nothing is read, the abort says no master data were
    // found, and the line is counted.
    const HerdimportDaten ohne = herdimportAusBytes({Adis().zeile(QStringLiteral("VN880005276000100000003")).bytes()},
                                                    adisOptionen());
    EXPECT_EQ(ohne.abbruch, keineStammdatenText());
    EXPECT_EQ(ohne.ohneDefinition, 1);
}

TEST(HerdimportAdis, BetriebspruefungUnabhaengigVonDerReihenfolge)
{
    HerdimportOptionen o;
    o.ohneBetriebspruefung = false;
    const QString a = QStringLiteral("276000100000001");
    const QString b = QStringLiteral("276000100000002");
    const QString c = QStringLiteral("276000100000003");
    // the 880005 line before its 880003 line, the 880003 line of b in the second file, c of another farm
    const QByteArray eins = Adis()
                                .definitionen()
                                .tier(a, {}, "20050101")
                                .tier(b, {}, "20050101")
                                .tier(c, {}, "20050101")
                                .abgang(a, nullptr)
                                .abgang(c, nullptr, QStringLiteral("276099999999"))
                                .betrieb()
                                .bytes();
    // The second file holds only b's departure line, which carries the default farm.
    const QByteArray zwei = Adis().definitionen().abgang(b, nullptr).bytes();
    const HerdimportDaten d = herdimportAusBytes({eins, zwei}, o);
    ASSERT_TRUE(d.abbruch.isEmpty());
    // c is dropped because its departure line names another farm. a and b stay, b through the
    // second file.
    ASSERT_EQ(d.stammdaten.size(), 2);
    EXPECT_EQ(d.stammdaten.at(0).wert(ItemLebensnummer), a);
    EXPECT_EQ(d.stammdaten.at(1).wert(ItemLebensnummer), b);
    // with the box ticked every line passes
    EXPECT_EQ(herdimportAusBytes({eins}, adisOptionen()).stammdaten.size(), 3);

    // With the check on, a file without a farm line aborts.
    EXPECT_EQ(herdimportAusBytes({Adis().definitionen().tier(a, {}, nullptr).bytes()}, o).abbruch, keineBetriebsnummerText());
    // Two different farm lines abort with the count named in the message.
    const HerdimportDaten zweiBetriebe = herdimportAusBytes(
        {Adis().betrieb().betrieb(QStringLiteral("276099999999")).definitionen().tier(a, {}, nullptr).bytes()}, o);
    EXPECT_EQ(zweiBetriebe.abbruch,
              QStringLiteral("Es wurden 2 Betriebsnummern gefunden. Die Daten können nur eingelesen werden, wenn nur eine "
                             "Betriebsnummer in der Datei enthalten ist. Die Betriebsnummer beginnt mit dem Vorsatz "
                             "'VN880001'."));
}

TEST(HerdimportAdis, UnlesbareDateiWirdGenannt)
{
    test::TestContext t;
    // A path in the test's temporary folder that was never created.
    const QString pfad = QDir(t.dir.path()).filePath(QStringLiteral("fehlt.ads"));
    const HerdimportDaten d = herdimportLesen({pfad}, adisOptionen());
    EXPECT_TRUE(d.abbruch.contains(QStringLiteral("fehlt.ads"))) << d.abbruch.toStdString();
    // Nothing was read, so the count of animals is 0.
    EXPECT_EQ(d.anzahlTiere(), 0);
}

// ---- ADIS events ----

TEST(HerdimportAdis, VorhandeneBesamungBehaeltKostenUndBulle)
{
    test::TestContext t;
    const qint64 id = tierAnlegen(t, {{"Lebensnr", "276000100000002"}, {"Geschlecht", "W"}});
    // A hand-entered insemination with cost, bull and a remark, on the same date as the file's
    // lines.
    t.db().insert(QStringLiteral("Besamung"), {{"Kennung", id}, {"Datum", QDate(2009, 1, 1)}, {"LNrBulle", "DE 01 999 99999"},
                                               {"NameBulle", "HAND"}, {"Kosten", 12.5}, {"Bemerkung", "von Hand"}});
    // Two lines for 2009-01-01: the first without a bull, the second with one.
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(QStringLiteral("276000100000002"), {}, nullptr)
                                 .besamung(QStringLiteral("276000100000002"), "20090101", {}, {})
                                 .besamung(QStringLiteral("276000100000002"), "20090101", QStringLiteral("276000900000009"), {})
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    // Both lines match the stored date, so no row is added.
    EXPECT_EQ(e.neueBesamungen, 0);
    EXPECT_EQ(e.vorhandeneBesamungen, 2);
    const db::Recordset b = t.db().query(QStringLiteral("SELECT LNrBulle, NameBulle, Kosten, Bemerkung FROM Besamung"));
    ASSERT_EQ(b.recordCount(), 1);
    // The bull number comes from the file line that has one; name, cost and remark stay as
    // entered.
    EXPECT_EQ(b.valueAt(0, 0).toString(), QStringLiteral("276000900000009"));
    EXPECT_EQ(b.valueAt(0, 1).toString(), QStringLiteral("HAND"));
    EXPECT_DOUBLE_EQ(b.valueAt(0, 2).toDouble(), 12.5);
    EXPECT_EQ(b.valueAt(0, 3).toString(), QStringLiteral("von Hand"));
}

TEST(HerdimportAdis, GleichesBesamungsdatumUndBullennamenAusDerBullenentitaet)
{
    test::TestContext t;
    const QString kuh = QStringLiteral("276000100000002");
    // Two inseminations on 2009-01-01 and one on 2009-03-01. The bull DE B9 has two bull lines, of
    // which the later one, LETZTER, names it.
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(kuh, {}, nullptr)
                                 .besamung(kuh, "20090101", QStringLiteral("DE B9"), {})
                                 .besamung(kuh, "20090101", QStringLiteral("DE B10"), {})
                                 .besamung(kuh, "20090301", QStringLiteral("DE B10"), {})
                                 .bulle(QStringLiteral("DE B9"), QStringLiteral("ERSTER"))
                                 .bulle(QStringLiteral("DE B9"), QStringLiteral("LETZTER"))
                                 // the same number with other blanks names no bull
                                 .zeile(QStringLiteral("VN880014") + l(QStringLiteral("DE B10"), 15) + l(QStringLiteral("X"), 20))
                                 .bytes();
    const HerdimportErgebnis e = importieren(t, {datei});
    // New: the first 2009-01-01 line and the 2009-03-01 line. The second 2009-01-01 line counts as
    // existing because it meets the row just created.
    EXPECT_EQ(e.neueBesamungen, 2);
    EXPECT_EQ(e.vorhandeneBesamungen, 1);
    const db::Recordset b =
        t.db().query(QStringLiteral("SELECT LNrBulle, NameBulle, BesamNr FROM Besamung ORDER BY Datum"));
    ASSERT_EQ(b.recordCount(), 2);
    // the second line of the day takes the row over; its bull has no name, so the first one's stays
    EXPECT_EQ(b.valueAt(0, 0).toString(), QStringLiteral("DE B10"));
    EXPECT_EQ(b.valueAt(0, 1).toString(), QStringLiteral("LETZTER"));
    EXPECT_EQ(b.valueAt(1, 1).toString(), QString());
    // 2009-01-01 to 2009-03-01 is 59 days, under the 100 at which the count starts again.
    EXPECT_EQ(b.valueAt(1, 2).toInt(), 2);   // 59 days later: the count goes on
}

TEST(HerdimportAdis, UmwandlungDerGespeichertenUndEingelesenenNummern)
{
    // Stored numbers in 15-digit form in every table that holds ear tags. The mother has one and
    // the father is empty.
    test::TestContext t;
    const qint64 id = tierAnlegen(t, {{"Lebensnr", "276000100000002"}, {"LNrMutter", "276000100000009"}, {"LNrVater", ""}});
    t.db().insert(QStringLiteral("Besamung"), {{"Kennung", id}, {"Datum", QDate(2008, 1, 1)}, {"LNrBulle", "276000900000009"}});
    t.db().insert(QStringLiteral("Geburtenzugang"),
                  {{"Kennung", id}, {"Datum", QDate(2008, 10, 1)}, {"LNrKalb", "276000200000001"}, {"LNrVater", "12345"}});
    // Lebensnummern and Kesseldaten are written by neither file nor event; only the conversion of
    // stored numbers reaches them.
    t.db().insert(QStringLiteral("Lebensnummern"), {{"Lebensnummer", "276000300000001"}});
    t.db().insert(QStringLiteral("Kesseldaten"), {{"Lebensnummer", "276000900000009"}});
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(QStringLiteral("276000100000002"), {}, nullptr)
                                 .tier(QStringLiteral("276000100000005"), {}, nullptr, QStringLiteral("2"), QStringLiteral("01"),
                                       QStringLiteral("276000900000009"))
                                 .besamung(QStringLiteral("276000100000005"), "20090101", QStringLiteral("276000900000010"))
                                 .bytes();
    // deFormat converts the file's numbers; the true passed to importieren (wandeln) converts the
    // stored ones.
    HerdimportOptionen o;
    o.deFormat = true;
    const HerdimportErgebnis e = importieren(t, {datei}, o, true);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    EXPECT_EQ(e.neueTiere, 1);
    // "276000100000002" becomes "DE 01 000 00002"; the empty father stays empty.
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnr || '|' || LNrMutter || '|' || LNrVater FROM Tierdaten WHERE ID = ?"), {id})
                  .toString(),
              QStringLiteral("DE 01 000 00002|DE 01 000 00009|"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT LNrBulle FROM Besamung WHERE Kennung = ?"), {id}).toString(),
              QStringLiteral("DE 09 000 00009"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT LNrKalb || '|' || LNrVater FROM Geburtenzugang")).toString(),
              QStringLiteral("DE 02 000 00001|12345"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnummer FROM Lebensnummern")).toString(), QStringLiteral("DE 03 000 00001"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnummer FROM Kesseldaten")).toString(), QStringLiteral("DE 09 000 00009"));
    // The new animal and its file values are stored in DE form too.
    const QString neu = QStringLiteral("DE 01 000 00005");
    EXPECT_EQ(tierFeld(t, neu, QStringLiteral("LNrVater")), QStringLiteral("DE 09 000 00009"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT LNrBulle FROM Besamung WHERE Kennung = ?"), {tierId(t, neu)}).toString(),
              QStringLiteral("DE 09 000 00010"));
}

// ---- renumbering ----

TEST(HerdimportNummerierung, BesamungenUndKalbungen)
{
    test::TestContext t;
    // a starts with 5 lactations, which the renumbering must replace.
    const qint64 a = tierAnlegen(t, {{"Lebensnr", "A"}, {"AnzLakt", 5}});
    const qint64 b = tierAnlegen(t, {{"Lebensnr", "B"}});
    // Every insemination starts with BesamNr 9 and every calving with lactation 3, so each value
    // checked below was set by the renumbering.
    auto besamung = [&](qint64 id, QDate d) {
        return t.db().insert(QStringLiteral("Besamung"), {{"Kennung", id}, {"Datum", d}, {"BesamNr", 9}});
    };
    auto kalbung = [&](qint64 id, QDate d) {
        return t.db().insert(QStringLiteral("Geburtenzugang"), {{"Kennung", id}, {"Datum", d}, {"Laktation", 3}});
    };
    // inserted out of order: the walk goes by animal, date and ID
    const qint64 b4 = besamung(a, QDate(2003, 6, 1));
    const qint64 b1 = besamung(a, QDate(2003, 1, 1));
    const qint64 b2 = besamung(a, QDate(2003, 1, 20));
    const qint64 b3 = besamung(a, QDate(2003, 2, 10));
    const qint64 c1 = besamung(b, QDate(2003, 6, 2));
    // 2003-06-02 to 2003-09-10 is 100 days, so the count starts again.
    const qint64 c2 = besamung(b, QDate(2003, 9, 10));   // 100 days: 1
    // 2003-09-10 to 2003-12-18 is 99 days, so it goes on.
    const qint64 c3 = besamung(b, QDate(2003, 12, 18));  // 99 days: 2
    const qint64 c4 = besamung(b, QDate(2003, 12, 18));  // same date: 3
    // Two calvings on one day are a single lactation.
    const qint64 k1 = kalbung(a, QDate(2002, 3, 1));
    const qint64 k2 = kalbung(a, QDate(2002, 3, 1));
    const qint64 k3 = kalbung(a, QDate(2003, 4, 15));
    // Runs the renumbering on its own, without an import.
    besamungenUndKalbungenNummerieren(t.db());
    auto nr = [&](const char *tabelle, const char *spalte, qint64 id) {
        return wert(t, QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(spalte), QLatin1String(tabelle)), {id})
            .toInt();
    };
    EXPECT_EQ(nr("Besamung", "BesamNr", b1), 1);
    EXPECT_EQ(nr("Besamung", "BesamNr", b2), 2);
    EXPECT_EQ(nr("Besamung", "BesamNr", b3), 3);
    // 2003-02-10 to 2003-06-01 is 111 days, so b4, inserted first, starts a new count.
    EXPECT_EQ(nr("Besamung", "BesamNr", b4), 1);
    EXPECT_EQ(nr("Besamung", "BesamNr", c1), 1);
    EXPECT_EQ(nr("Besamung", "BesamNr", c2), 1);
    EXPECT_EQ(nr("Besamung", "BesamNr", c3), 2);
    EXPECT_EQ(nr("Besamung", "BesamNr", c4), 3);
    EXPECT_EQ(nr("Geburtenzugang", "Laktation", k1), 1);
    EXPECT_EQ(nr("Geburtenzugang", "Laktation", k2), 1);
    EXPECT_EQ(nr("Geburtenzugang", "Laktation", k3), 2);
    // a's two calving days give AnzLakt 2, not the 5 stored before.
    EXPECT_EQ(nr("Tierdaten", "AnzLakt", a), 2);
}

// ---- HIT ----

QByteArray text(const QString &t)
{
    // The HIT lists are written as Latin-1 bytes, the encoding the reader is fed in these tests.
    return t.toLatin1();
}

TEST(HerdimportHit, BestandslisteUndGeburtenliste)
{
    test::TestContext t;
    // Stored in DE form; the list below names it in that form, with an invalid birth date and sex
    // 1.
    const qint64 bekannt = tierAnlegen(t, {{"Lebensnr", "DE 01 000 00002"}, {"TierName", "Bekannt"}, {"Geschlecht", "W"},
                                           {"Geburtsdatum", QDate(2001, 1, 1)}});
    // a BOM, columns in another order among others, a line with "GEBURT" in a value, a short
    // line, bare line feeds
    const QByteArray liste = QByteArray("\xEF\xBB\xBF")
        + text(QStringLiteral("X;ABGADAT;LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT\n"
                              "x;;276000100000001;01.02.2005;1;2;276000100000009;03.04.2005\n"
                              "x;;276000100000012;01.02.2005;1;1;;\n"
                              "x;;DE 01 000 00002;31.02.2005;01;1;;\n"
                              "x;01.01.2009;DE 01 000 00004;01.02.2005;1;2;;\n"
                              "x;;NACHGEBURT;01.02.2005;1;2;;\n"
                              "x;;276000100000006\n"
                              "x;;;01.02.2005;1;2;;\n"));
    // The birth list: mother, date, calf, sex, multiple birth, breed.
    const QByteArray geburten = text(QStringLiteral("LOMMUTT;DATUM;LOM;GESCHL;MEHRLING;RASSE\r\n"
                                                    "276000100000001;01.03.2008;276000500000001;1;2;1\r\n"
                                                    "276000100000001;01.03.2008;276000500000002;2;2;1\r\n"   // twin
                                                    "276000100000001;31.02.2008;276000500000003;2;1;1\r\n"   // no date
                                                    "276000100000012;05.05.2008;276000500000004;2;;01\r\n"
                                                    "276000100000012;05.05.2009\r\n"));                       // short
    const HerdimportErgebnis e = importieren(t, {liste}, hitOptionen(), false, &geburten);
    // New: …001 and …012. Existing: the DE animal. Departed: …004, which has a departure date.
    EXPECT_EQ(e.neueTiere, 2);
    EXPECT_EQ(e.vorhandeneTiere, 1);
    EXPECT_EQ(e.abgegangen, 1);
    // One short line in each list: "x;;276000100000006" in the stock list and the last line of the
    // birth list.
    EXPECT_EQ(e.kurzeZeilen, 2);
    EXPECT_EQ(e.ohneLebensnummer, 1);
    // The twins are two rows; the line with 31.02. and the short line are not calvings.
    EXPECT_EQ(e.neueKalbungen, 3);
    // The stock list's six counted lines: 2 + 1 + 1 + 1 + 2 − 1. The − 1 removes the birth list's
    // short line, which is no animal line.
    EXPECT_EQ(e.neueTiere + e.vorhandeneTiere + e.abgegangen + e.ohneLebensnummer + e.kurzeZeilen - 1, e.tierzeilen);

    const QString kuh = QStringLiteral("276000100000001");
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("Geschlecht")), QStringLiteral("W"));
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("Geburtsdatum")), QStringLiteral("01.02.2005"));
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("Zugangsdatum")), QStringLiteral("03.04.2005"));
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("LNrMutter")), QStringLiteral("276000100000009"));
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("Rasse")), hitrassetext(QStringLiteral("1")));
    // Her first calving in the birth list gives one lactation and the last calving date.
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("AnzLakt")), QStringLiteral("1"));
    EXPECT_EQ(tierFeld(t, kuh, QStringLiteral("L_Kalbung")), QStringLiteral("01.03.2008"));
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000012"), QStringLiteral("Geschlecht")), QStringLiteral("M"));
    // the known animal keeps everything but its number
    EXPECT_EQ(wert(t, QStringLiteral("SELECT TierName || '|' || Geburtsdatum || '|' || Geschlecht FROM Tierdaten WHERE ID = ?"),
                   {bekannt})
                  .toString(),
              QStringLiteral("Bekannt|2001-01-01|W"));
    const db::Recordset k = t.db().query(
        QStringLiteral("SELECT LNrKalb, Geschlecht, Mehrling, RasseHit, Laktation FROM Geburtenzugang WHERE Kennung = ? ORDER BY ID"),
        {tierId(t, kuh)});
    // Two rows for one date: they differ by calf number, so the second is not a duplicate.
    ASSERT_EQ(k.recordCount(), 2);   // both twins
    EXPECT_EQ(k.valueAt(0, 0).toString(), QStringLiteral("276000500000001"));
    EXPECT_EQ(k.valueAt(0, 1).toString(), QStringLiteral("M"));
    EXPECT_EQ(k.valueAt(0, 2).toInt(), 2);
    EXPECT_EQ(k.valueAt(1, 0).toString(), QStringLiteral("276000500000002"));
    // The twin on the same day is the same lactation.
    EXPECT_EQ(k.valueAt(1, 4).toInt(), 1);
    // a code with a leading zero gives no breed
    EXPECT_EQ(feldtext(wert(t, QStringLiteral("SELECT RasseHit FROM Geburtenzugang WHERE LNrKalb = '276000500000004'"))), QString());

    // Running both lists a second time must store nothing new.
    const std::string vorher = bestand(t);
    const HerdimportErgebnis zweit = importieren(t, {liste}, hitOptionen(), false, &geburten);
    EXPECT_EQ(bestand(t), vorher);
    EXPECT_EQ(zweit.neueTiere + zweit.neueKalbungen, 0);
    EXPECT_EQ(zweit.vorhandeneKalbungen, 3);
}

TEST(Herdimport, FaersenBekommenIhreErstenTermineAusDenEinstellungen)
{
    // The same rule runs once per format in a fresh context each time.
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "HIT" : "ADIS");
        test::TestContext t;
        // 400 days from birth to the first insemination; the calving and insemination days give
        // the second date below.
        t.settings.setTageGeburtBesamung(400);
        t.settings.setTageKalbungRindern(30);
        t.settings.setTageKalbungBesamung(45);
        // K3 is already stored with two lactations and is not a heifer.
        tierAnlegen(t, {{"Lebensnr", "K3"}, {"Geschlecht", "W"}, {"Geburtsdatum", QDate(2001, 1, 1)}, {"AnzLakt", 2}});
        if (hit) {
            const QByteArray liste = text(QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\n"
                                                         "K1;01.01.2005;1;2;;;\nK2;01.01.2005;1;1;;;\nK3;01.01.2001;1;2;;;\n"));
            importieren(t, {liste}, hitOptionen());
        } else {
            importieren(t, {Adis()
                                .definitionen()
                                .tier(QStringLiteral("K1"), QStringLiteral("F"), "20050101")
                                .tier(QStringLiteral("K2"), QStringLiteral("B"), "20050101", QStringLiteral("1"))
                                .tier(QStringLiteral("K3"), QStringLiteral("K"), "20010101")
                                .bytes()});
        }
        const QDate geburt(2005, 1, 1);
        // 2005-01-01 + 400 days = 2006-02-05.
        EXPECT_EQ(tierFeld(t, QStringLiteral("K1"), QStringLiteral("N_Besamung")),
                  geburt.addDays(400).toString(QStringLiteral("dd.MM.yyyy")));
        // 2005-01-01 + 400 + 30 − 45 = 385 days = 2006-01-21.
        EXPECT_EQ(tierFeld(t, QStringLiteral("K1"), QStringLiteral("N_Rindern")),
                  geburt.addDays(400 + 30 - 45).toString(QStringLiteral("dd.MM.yyyy")));
        // a bull and a cow with lactations get none
        EXPECT_EQ(tierFeld(t, QStringLiteral("K2"), QStringLiteral("N_Besamung")), QString());
        EXPECT_EQ(tierFeld(t, QStringLiteral("K3"), QStringLiteral("N_Besamung")), QString());
        EXPECT_EQ(tierFeld(t, QStringLiteral("K3"), QStringLiteral("N_Rindern")), QString());
    }
}

TEST(HerdimportHit, HandgebuchteKalbungOhneKalbnummerIstDieselbe)
{
    test::TestContext t;
    // A cow with a calving entered by hand on 2008-03-01 without a calf number.
    const qint64 kuh = tierAnlegen(t, {{"Lebensnr", "K1"}, {"Geschlecht", "W"}, {"Geburtsdatum", QDate(2000, 1, 1)}});
    t.db().insert(QStringLiteral("Geburtenzugang"), {{"Kennung", kuh}, {"Datum", QDate(2008, 3, 1)}, {"LNrKalb", ""}, {"Laktation", 1}});
    const QByteArray liste = text(QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\nK1;01.01.2000;1;2;;;\n"));
    const QByteArray geburten = text(QStringLiteral("LOMMUTT;DATUM;LOM\nK1;01.03.2008;KALB1\n"));
    // The birth list names the same cow and date with calf KALB1.
    const HerdimportErgebnis e = importieren(t, {liste}, hitOptionen(), false, &geburten);
    EXPECT_EQ(e.neueKalbungen, 0);
    // A stored calving with an empty calf number matches the listed calving of that date; no row
    // is added.
    EXPECT_EQ(e.vorhandeneKalbungen, 1);
    EXPECT_EQ(anzahl(t, QStringLiteral("Geburtenzugang")), 1);
    // the calving already present still raises the last calving date
    EXPECT_EQ(tierFeld(t, QStringLiteral("K1"), QStringLiteral("L_Kalbung")), QStringLiteral("01.03.2008"));
}

TEST(HerdimportHit, KopfzeileUndLeereDateien)
{
    // Each call checks one abort or one header rule of the HIT reader.
    const HerdimportOptionen o = hitOptionen();
    // an empty file is said to be empty
    EXPECT_EQ(herdimportAusBytes({QByteArray()}, o).abbruch, leereDateiText({}));
    // A header with "lom" in small letters is not recognised: column names match only in capitals.
    EXPECT_EQ(herdimportAusBytes({text(QStringLiteral("lom;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\n1;;;;;;\n"))}, o).abbruch,
              hitKopfText());
    // A valid header without any animal line.
    EXPECT_EQ(herdimportAusBytes({text(QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\n"))}, o).abbruch,
              keineStammdatenText());
    // LOM appears twice and the value "1" is in quotes; the file is still read.
    const HerdimportDaten doppelt = herdimportAusBytes(
        {text(QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT;LOM\n\"1\";;;;;;;2\n"))}, o);
    ASSERT_TRUE(doppelt.abbruch.isEmpty());
    // The later LOM is column index 7 counting from 0, so that column gives the ear tag.
    EXPECT_EQ(doppelt.bestandSpalten.lom, 7);   // the later column counts
    EXPECT_FALSE(hitKopfText().contains(QStringLiteral("Euro")));
    EXPECT_FALSE(hitKopfText().contains(QStringLiteral("Windows")));
}

TEST(HerdimportHit, GeburtenlisteOhneRasseUndMehrling)
{
    test::TestContext t;
    // The stock list has an empty breed; the birth list has only three columns.
    const QByteArray liste = text(QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\nK1;01.01.2000;;2;;;\n"));
    const QByteArray geburten = text(QStringLiteral("LOMMUTT;DATUM;LOM\nK1;01.03.2008;KALB1\n"));
    const HerdimportErgebnis e = importieren(t, {liste}, hitOptionen(), false, &geburten);
    EXPECT_EQ(e.neueKalbungen, 1);
    // Missing columns give multiple birth 0 and an empty breed; the calf's sex is stored as "W".
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Mehrling || '|' || RasseHit || '|' || Geschlecht FROM Geburtenzugang")).toString(),
              QStringLiteral("0||W"));
}

// ---- one transaction ----

TEST(Herdimport, FehlerMittenImImportLaesstDieDatenbankUnveraendert)
{
    test::TestContext t;
    // A stored animal in 15-digit form with a mother, both to be converted by wandeln.
    tierAnlegen(t, {{"Lebensnr", "276000987654321"}, {"LNrMutter", "276000100000009"}});
    const std::string vorher = bestand(t);
    // Fails every calving insert, so the write stops after animals and inseminations have been
    // stored in the open transaction.
    t.db().exec(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Geburtenzugang "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const QByteArray datei = Adis()
                                 .definitionen()
                                 .tier(QStringLiteral("276000100000001"), QStringLiteral("A"), "20050101")
                                 .tier(QStringLiteral("276000987654321"), QStringLiteral("B"), "20050101")
                                 .besamung(QStringLiteral("276000100000001"), "20080101")
                                 .kalbung(QStringLiteral("276000100000001"), "20090101")
                                 .bytes();
    HerdimportOptionen o;
    o.deFormat = true;
    // The parse runs before the two inserts below, so those rows exist only when the write stage
    // converts stored numbers.
    const HerdimportDaten d = herdimportAusBytes({datei}, o);
    t.db().insert(QStringLiteral("Kesseldaten"), {{"Lebensnummer", "276000900000009"}});
    t.db().insert(QStringLiteral("Lebensnummern"), {{"Lebensnummer", "276000300000001"}});
    // The database error reaches the caller.
    EXPECT_THROW(herdimportSchreiben(t.ctx, d, o, true), db::DbError);
    EXPECT_EQ(bestand(t), vorher);
    // The failed write leaves no transaction open, so later writes are not caught in it.
    EXPECT_FALSE(t.db().inTransaction());
    // the conversion of the stored numbers went back with the rest
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnummer FROM Kesseldaten")).toString(), QStringLiteral("276000900000009"));
    EXPECT_EQ(wert(t, QStringLiteral("SELECT Lebensnummer FROM Lebensnummern")).toString(), QStringLiteral("276000300000001"));
}

// A herd large enough that the import fills the empty tables with their indexes set aside: the
// result is the same as row by row, every index is there again afterwards, and a failure late
// in the run leaves tables and indexes as they were.
TEST(Herdimport, GrosserBestandInLeereTabellenBehaeltAlleIndizes)
{
    // Every index as table name and its CREATE statement, sorted, for an exact comparison before
    // and after.
    const auto indexe = [](test::TestContext &t) {
        QStringList out;
        t.db().forEachRow(QStringLiteral("SELECT tbl_name || ':' || sql FROM sqlite_master WHERE type = 'index' "
                                         "ORDER BY tbl_name, name"),
                          {}, [&](const db::RowReader &r) { out << r.value(0).toString(); });
        return out;
    };
    Adis adis;
    adis.definitionen();
    constexpr int tiere = 1200;
    for (int i = 0; i < tiere; ++i) {
        // "2760001" and eight digits give 15 characters: i = 777 gives "276000100000777".
        const QString lnr = QStringLiteral("2760001%1").arg(i, 8, 10, QLatin1Char('0'));
        // The milk quantity varies per animal: 100 + i % 300 tenths of a kilogram.
        adis.tier(lnr, QStringLiteral("K%1").arg(i), "20050101")
            .mlp(lnr, "20090115", QString::number(100 + i % 300))
            .besamung(lnr, "20080301", QStringLiteral("276000900000001"), QStringLiteral("Bulle"));
    }
    const QByteArray datei = adis.bytes();

    test::TestContext t;
    const QStringList vorher = indexe(t);
    // The schema has indexes; otherwise the comparison below would prove nothing.
    ASSERT_FALSE(vorher.isEmpty());
    const HerdimportErgebnis e = importieren(t, {datei});
    EXPECT_EQ(e.neueTiere, tiere);
    EXPECT_EQ(e.neueMlp, tiere);
    EXPECT_EQ(e.neueBesamungen, tiere);
    // The same indexes exist afterwards, with the same definitions.
    EXPECT_EQ(indexe(t), vorher);
    EXPECT_EQ(wert(t, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const qint64 id = tierId(t, QStringLiteral("276000100000777"));
    // For i = 777: 100 + 777 % 300 = 100 + 177 = 277, read as 27.7.
    EXPECT_NEAR(wert(t, QStringLiteral("SELECT Menge FROM MLPDaten WHERE Kennung = ?"), {id}).toDouble(), 27.7, 1e-4);
    EXPECT_EQ(wert(t, QStringLiteral("SELECT count(*) FROM Besamung WHERE Kennung = ? AND Datum = '2008-03-01'"), {id})
                  .toInt(),
              1);
    EXPECT_EQ(tierFeld(t, QStringLiteral("276000100000777"), QStringLiteral("TierName")), QStringLiteral("K777"));

    // The same into a fresh database whose last test-day row fails.
    test::TestContext f;
    // With 1199 rows already written, the next test-day insert fails, which is the last of the
    // 1200.
    f.db().exec(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON MLPDaten WHEN (SELECT count(*) FROM MLPDaten) >= %1 "
                               "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                    .arg(tiere - 1));
    const QStringList leer = indexe(f);
    const HerdimportDaten d = herdimportAusBytes({datei}, adisOptionen());
    // The same parsed data into the empty database must fail on the last test day.
    EXPECT_THROW(herdimportSchreiben(f.ctx, d, adisOptionen(), false), db::DbError);
    EXPECT_FALSE(f.db().inTransaction());
    // After the rollback the indexes are as they were in the empty database.
    EXPECT_EQ(indexe(f), leer);
    for (const char *tabelle : {"Tierdaten", "Besamung", "MLPDaten"})
        EXPECT_EQ(anzahl(f, QLatin1String(tabelle)), 0) << tabelle;
}

// ---- the click (Klick: herdimportklick.h) ----

TEST(AdiseinlesenKlick, MeldungenUndEndeOhneEinstellungen)
{
    Klick k;
    HerdimportOptionen o;
    // No file is chosen: the click stops with the no-file message and asks nothing.
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Abgebrochen);
    EXPECT_EQ(k.t.ui.lastText(), keineDateiText());

    const QByteArray inhalt = Adis()
                                  .definitionen()
                                  .tier(QStringLiteral("276000100000001"), QStringLiteral("A"), nullptr)
                                  .tier(QStringLiteral("276000100000002"), QStringLiteral("B"), "20050101")
                                  .mlp(QStringLiteral("276000100000002"), "20090101")
                                  .bytes();
    // The file is made available under the name the selection uses.
    k.datei(QStringLiteral("ADR.ADS"), inhalt);
    k.t.settings.setAdisImportformat(0);
    k.t.settings.setLebensnrDEFormat(0);
    k.auswahl.datei = QStringLiteral("ADR.ADS");
    // The second file names the same file as the first, which produces the first message below and
    // clears datei2.
    k.auswahl.datei2 = QStringLiteral("ADR.ADS");
    k.t.ui.clear();
    // One Yes answers the count question. The empty register asks nothing else, and the conversion
    // is off.
    k.t.ui.answers = {Ui::Answer::Yes};
    // The context's line break, used in every message below.
    const QString z = k.t.ctx.Zeilenumbruch;
    o.deFormat = false;
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Beendet);
    EXPECT_TRUE(k.auswahl.datei2.isEmpty());
    // The click ends the program once, through the session.
    EXPECT_EQ(k.beendet, 1);
    EXPECT_TRUE(k.sitzung.beendet());
    const QStringList texte = k.t.ui.texts();
    // Same-file note, count question, birth-date note and result, in that order.
    ASSERT_EQ(texte.size(), 4) << texte.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(texte.at(0), gleicheDateiText());
    EXPECT_EQ(texte.at(1), QStringLiteral("Es wurden insgesamt (inkl. abgegangener Tiere) folgende Datenbestände gefunden:") + z
                               + z + QStringLiteral(" 2 Tiere") + z + QStringLiteral(" 1 MLP-Prüfungsdaten") + z
                               + QStringLiteral(" 0 Kalbungen") + z + QStringLiteral(" 0 Besamungen") + z + z
                               + QStringLiteral("Sollen die Daten wirklich übernommen werden?"));
    // Only A has no birth date; the date shown is the context's date.
    EXPECT_EQ(texte.at(2), QStringLiteral("Bei 1 Tieren war in den ADIS-ADET-Daten kein Geburtsdatum vorhanden. Da dieses "
                                          "Datum für verschiedene Berechnungen unbedingt benötigt wird, wurde bei den "
                                          "entsprechenden Tieren das aktuelle Datum (15.06.2009) als Geburtsdatum eingefügt!"));
    EXPECT_EQ(texte.at(3).split(z),
              (QStringList{QStringLiteral("Die Dateneinlesung war erfolgreich. Das Programm wird nun beendet. Bei einem "
                                          "erneuten Programmstart werden die Daten endgültig übernommen. Da die ADIS-Daten "
                                          "keine künftigen Termine beinhalten, können Sie diese später automatisch berechnen "
                                          "lassen unter Bewegungsdaten / Melktage u. Zyklusdaten aktualisieren."),
                           QString(), QStringLiteral("Es wurden folgende Datensätze neu übernommen:"),
                           QStringLiteral(" 2 Tiere"), QStringLiteral(" 0 Besamungen"), QStringLiteral(" 0 Kalbungen"),
                           QStringLiteral(" 1 Milchleistungsdaten"), QString(),
                           QStringLiteral("Folgende Datensätze waren bereits vorhanden:"), QStringLiteral(" 0 Tiere"),
                           QStringLiteral(" 0 Besamungen"), QStringLiteral(" 0 Kalbungen"),
                           QStringLiteral(" 0 Milchleistungsdaten.")}));
    // the window's slots stay as they were; no settings file was written
    EXPECT_EQ(k.t.settings.adisImportformat(), 0);
    EXPECT_EQ(k.t.settings.lebensnrDEFormat(), 0);
    EXPECT_FALSE(QFile::exists(k.t.ctx.path(QStringLiteral("EINSTELL.K90"))));
}

TEST(AdiseinlesenKlick, UebergangeneZeilenInEinerEigenenMeldungVorDemErgebnis)
{
    Klick k;
    k.datei(QStringLiteral("ADR.ADS"), Adis()
                                           .definitionen()
                                           .tier(QStringLiteral(""), QStringLiteral("LEER"), "20050101")
                                           .tier(QStringLiteral("276000100000001"), QStringLiteral("A"), "20050101")
                                           .bytes());
    k.auswahl.datei = QStringLiteral("ADR.ADS");
    HerdimportOptionen o;
    const QString z = k.t.ctx.Zeilenumbruch;
    k.t.ui.answers = {Ui::Answer::Yes};
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Beendet);
    const QStringList texte = k.t.ui.texts();
    // Count question, skipped lines, result.
    ASSERT_EQ(texte.size(), 3) << texte.join(QStringLiteral("\n---\n")).toStdString();
    // The count, then the line of the file that was passed over.
    EXPECT_EQ(texte.at(1), QStringLiteral("Folgende Zeilen der Dateien wurden übergangen:") + z + z
                               + QStringLiteral("1 Tiere ohne Lebensnummer (Zeile 7)"));
    EXPECT_TRUE(texte.at(2).startsWith(QStringLiteral("Die Dateneinlesung war erfolgreich.")));
    // Only the animal with an ear tag is new.
    EXPECT_TRUE(texte.at(2).contains(z + QStringLiteral(" 1 Tiere") + z));
    EXPECT_EQ(anzahl(k.t, QStringLiteral("Tierdaten")), 1);
    EXPECT_EQ(k.beendet, 1);
}

TEST(AdiseinlesenKlick, FragenUndNeinAntworten)
{
    Klick k;
    // The stored animal makes the click ask "Achtung!" before anything else.
    tierAnlegen(k.t, {{"Lebensnr", "276000100000001"}});
    k.datei(QStringLiteral("adr.ads"), Adis().definitionen().tier(QStringLiteral("276000100000001"), {}, nullptr).bytes());
    k.auswahl.datei = QStringLiteral("adr.ads");
    HerdimportOptionen o;
    const QString z = k.t.ctx.Zeilenumbruch;
    // the register holds an animal: "Achtung!" first, No stops
    k.t.ui.answers = {Ui::Answer::No};
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Abgebrochen);
    EXPECT_EQ(k.t.ui.lastText(), bestandVorhandenFrage(z));
    EXPECT_TRUE(bestandVorhandenFrage(z).startsWith(QStringLiteral("Achtung!") + z + z));
    // the conversion answered No: the box is unticked and the numbers stay as they are
    k.t.ui.clear();
    // Achtung: Yes, count: Yes, conversion: No.
    k.t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::No};
    o.deFormat = true;
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Beendet);
    // The No to the conversion unticks the option in the caller's options.
    EXPECT_FALSE(o.deFormat);
    EXPECT_EQ(k.t.ui.texts().at(2), umwandlungsFrage(z));
    for (const ScriptedUi::Shown &gezeigt : std::as_const(k.t.ui.shown)) {
        if (gezeigt.text == umwandlungsFrage(z)) {
            // The conversion question offers No as its default answer.
            EXPECT_EQ(gezeigt.defaultAnswer, Ui::Answer::No); // it rewrites every stored ear tag
        }
    }
    // The stored animal keeps ID 1 and its number in 15-digit form.
    EXPECT_EQ(tierId(k.t, QStringLiteral("276000100000001")), 1);
    EXPECT_EQ(k.beendet, 1);
}

TEST(AdiseinlesenKlick, FehlerWirdGemeldetUndDasProgrammLaeuftWeiter)
{
    Klick k;
    // Every Tierdaten insert fails, so the write fails on the first animal.
    k.t.db().exec(QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON Tierdaten "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    k.datei(QStringLiteral("ADR.ADS"), Adis().definitionen().tier(QStringLiteral("276000100000001"), {}, nullptr).bytes());
    k.auswahl.datei = QStringLiteral("ADR.ADS");
    HerdimportOptionen o;
    k.t.ui.answers = {Ui::Answer::Yes};
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Fehlgeschlagen);
    EXPECT_TRUE(k.t.ui.lastText().startsWith(QStringLiteral("Der Datenbestand konnte nicht gespeichert werden.")))
        << k.t.ui.lastText().toStdString();
    // After the failure the program is not ended.
    EXPECT_EQ(k.beendet, 0);
    // The failed run stored no animal.
    EXPECT_EQ(anzahl(k.t, QStringLiteral("Tierdaten")), 0);
}

// A full disk (a child whose files may not grow beyond a limit) at any point of the import: the
// one transaction is taken back, so the message names the part that failed and the reason, says
// once that nothing was read in, and never that the bookings of earlier animals are stored (which
// the booking service says of a run in a transaction of its own). The limit grows by 4 KB from run
// to run: on its way the disk fills while the animals are written, while their inseminations and
// calvings go through the booking service, while their test days do, and once every part is
// written (the renumbering). Without a limit the same import goes through.
TEST(AdiseinlesenKlick, VolleFestplatteSpeichertNichtsUndSagtEsEinmal)
{
    Klick k;
    // An animal with inseminations on 1200 days and as many bulls: the new inseminations fall
    // between them, so each booking of the run changes pages of the table's indexes that the
    // file already holds, and the disk can fill at any booking, after others of the run.
    const qint64 alt = tierAnlegen(k.t, {{"Lebensnr", "276000100000999"}, {"TierName", "ALT"}});
    {
        db::Transaction tx(k.t.db());
        for (int i = 0; i < 1200; ++i)
            k.t.db().insert(QStringLiteral("Besamung"),
                            {{"Kennung", alt}, {"Datum", QDate(2005, 1, 1).addDays(i)},
                             {"LNrBulle", QStringLiteral("27600090%1").arg(i * 37 % 1200, 7, 10, QLatin1Char('0'))}});
        tx.commit();
    }
    Adis adis;
    adis.definitionen();
    // 60 animals, each with one insemination, one calving and one test day.
    for (int i = 0; i < 60; ++i) {
        const QString lnr = QStringLiteral("2760001%1").arg(i, 8, 10, QLatin1Char('0'));
        // Every 20 days from 2005-01-01, inside the range of the stored insemination days.
        const QByteArray tag = QDate(2005, 1, 1).addDays(i * 20).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        adis.tier(lnr, QStringLiteral("K%1").arg(i), "20030101")
            .besamung(lnr, tag.constData(), QStringLiteral("27600090%1").arg(i * 20, 7, 10, QLatin1Char('0')),
                      QStringLiteral("BULLE"))
            .kalbung(lnr, "20090101")
            .mlp(lnr, "20090115");
    }
    k.datei(QStringLiteral("ADR.ADS"), adis.bytes());
    k.auswahl.datei = QStringLiteral("ADR.ADS");
    // One click run. It returns true when the click ended the program and leaves the last message
    // in meldung.
    const auto einlesen = [&k](QString *meldung) {
        k.t.ui.clear();
        // the register holds an animal: "Achtung!", then the count
        k.t.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
        HerdimportOptionen o;
        const auto ausgang = k.logik.einlesen(k.auswahl, o);
        *meldung = k.t.ui.lastText();
        return ausgang == AdiseinlesenLogik::Ausgang::Beendet;
    };
    const std::string vorher = bestand(k.t);
    const QString nichts = QStringLiteral("Es wurde nichts eingelesen; der Datenbestand ist unverändert.");
    // The closing sentence of every failure message below.
    ASSERT_EQ(nichtsGespeichertText(), nichts);

    // The parts the messages named, in the order met, and the animals whose booking failed.
    QStringList teile;
    QSet<QString> buchungen;
    const QStringList benannt{QStringLiteral("Das Tier 2760001"), QStringLiteral("Die Buchung beim Tier 2760001"),
                              QStringLiteral("Die MLP-Daten konnten nicht gespeichert werden.")};
    // Raises the limit 4 KB at a time until a run fails after every named part, i.e. in the
    // renumbering. The loop is capped at 4 MiB.
    for (rlim_t grenze = 4096; !teile.contains(QStringLiteral("danach")); grenze += 4096) {
        ASSERT_LT(grenze, rlim_t(4 * 1024 * 1024));
        const test::BegrenzterLauf lauf = test::mitDateigroessengrenze(grenze, einlesen);
        // Every run under a limit comes to an end and fails.
        ASSERT_TRUE(lauf.beendet) << grenze;
        ASSERT_FALSE(lauf.ok) << grenze;
        const QString &m = lauf.meldung;
        // Every failure below names the limit and the message.
        SCOPED_TRACE(QStringLiteral("%1 Bytes: %2").arg(grenze).arg(m).toStdString());
        const QString kopf = QStringLiteral("Der Datenbestand konnte nicht gespeichert werden.\n\n");
        ASSERT_TRUE(m.startsWith(kopf));
        ASSERT_TRUE(m.endsWith(QStringLiteral("\n\n") + nichts));
        // What failed and why, between the two.
        EXPECT_TRUE(m.endsWith(festplatteVollText() + QStringLiteral("\n\n") + nichts));
        EXPECT_EQ(m.count(QStringLiteral("nichts eingelesen")), 1);
        EXPECT_FALSE(m.contains(QStringLiteral("davor sind gespeichert")));
        EXPECT_FALSE(m.contains(QStringLiteral("gebucht")));
        // every table as before
        ASSERT_EQ(bestand(k.t), vorher);
        // The part named first in the message; "danach" if it names none of the three.
        QString teil = QStringLiteral("danach");
        for (const QString &b : benannt)
            if (m.mid(kopf.size()).startsWith(b))
                teil = b;
        // A part is added only when it differs from the last one, so teile holds the parts in the
        // order the growing limit reaches them.
        if (teile.isEmpty() || teile.last() != teil)
            teile << teil;
        if (teil == benannt.at(1))
            buchungen << m.mid(kopf.size()).section(u' ', 4, 4);
    }
    // The disk fills first at the animals, then at the bookings, then at the test days, then after
    // all three.
    EXPECT_EQ(teile, benannt + QStringList{QStringLiteral("danach")});
    // not only the first booking of the run
    EXPECT_GT(buchungen.size(), 3) << QStringList(buchungen.cbegin(), buchungen.cend()).join(u' ').toStdString();

    QString meldung;
    // Without a limit the same import ends normally.
    ASSERT_TRUE(einlesen(&meldung)) << meldung.toStdString();
    EXPECT_EQ(anzahl(k.t, QStringLiteral("Tierdaten")), 61);
    // 1200 stored inseminations and one new one for each of the 60 animals.
    EXPECT_EQ(anzahl(k.t, QStringLiteral("Besamung")), 1260);
    EXPECT_EQ(anzahl(k.t, QStringLiteral("Geburtenzugang")), 60);
    EXPECT_EQ(anzahl(k.t, QStringLiteral("MLPDaten")), 60);
}

TEST(AdiseinlesenKlick, HitMitGeburtenlisteInBeliebigerSchreibweise)
{
    Klick k;
    // Neither name is in the usual capitals; only the stock list is chosen.
    k.datei(QStringLiteral("HITbestd.csv"),
            text(QStringLiteral("LOM;GEBURT;RASSE;GESCHL;LOMMUTTER;ZUGADAT;ABGADAT\nK1;01.01.2000;1;2;;;\n")));
    // The birth list is not set in the selection, yet its two calvings are stored, so the click
    // finds it by its name in any mix of capitals.
    k.datei(QStringLiteral("hitgeb.CSV"), text(QStringLiteral("LOMMUTT;DATUM;LOM\nK1;01.03.2008;KALB1\nK1;01.03.2009;KALB2\n")));
    k.auswahl.datei = QStringLiteral("HITbestd.csv");
    HerdimportOptionen o = hitOptionen();
    // The empty register asks no "Achtung!", so one Yes answers the count.
    k.t.ui.answers = {Ui::Answer::Yes};
    EXPECT_EQ(k.logik.einlesen(k.auswahl, o), AdiseinlesenLogik::Ausgang::Beendet);
    // A HIT list has no test days, so the count shows 0.
    EXPECT_TRUE(k.t.ui.texts().at(0).contains(QStringLiteral(" 0 MLP-Prüfungsdaten")));
    EXPECT_TRUE(k.t.ui.texts().at(0).contains(QStringLiteral(" 2 Kalbungen")));
    EXPECT_EQ(anzahl(k.t, QStringLiteral("Geburtenzugang")), 2);
}

// ---- export, import, export ----

TEST(Herdimport, ExportImportExportBehaeltNummernDatenUndWerte)
{
    test::TestContext quelle;
    // An animal in DE form with every field the export writes, and one event of each kind.
    const qint64 id = tierAnlegen(quelle, {{"Lebensnr", "DE 09 876 54321"}, {"TierName", "BERTA"}, {"Geschlecht", "W"},
                                           {"Rasse", "Fleckvieh 11"}, {"Geburtsdatum", QDate(2004, 2, 29)},
                                           {"LNrVater", "DE 01 111 11111"}, {"LNrMutter", "DE 01 222 22222"},
                                           {"L_Besamung", QDate(2008, 5, 1)}, {"L_Kalbung", QDate(2009, 2, 6)},
                                           {"L_MLPMessung", QDate(2009, 3, 10)}});
    quelle.db().insert(QStringLiteral("MLPDaten"), {{"Kennung", id}, {"Datum", QDate(2009, 3, 10)}, {"Menge", 25.3}, {"Fett", 4.12},
                                                    {"Eiweiss", 3.45}, {"Zellzahl", 123}, {"Harnstoff", 25}});
    quelle.db().insert(QStringLiteral("Besamung"), {{"Kennung", id}, {"Datum", QDate(2008, 5, 1)}, {"LNrBulle", "DE 05 555 55555"},
                                                    {"NameBulle", "RAMBO"}, {"BesamNr", 1}});
    quelle.db().insert(QStringLiteral("Geburtenzugang"), {{"Kennung", id}, {"Datum", QDate(2009, 2, 6)}, {"Laktation", 1},
                                                          {"Mehrling", 1}, {"VerlaufHit", 0}});
    // The start date and the export date are fixed, so both exports are built from the same dates.
    const AdisExportDaten eins =
        adisExportErstellen(quelle.db(), Betrieb, QDate(2000, 1, 1), AdisExportAuswahl{}, QDate(2009, 6, 15));

    test::TestContext ziel;
    // The export of the first database is the only input of the second.
    importieren(ziel, {eins.bytes});
    const AdisExportDaten zwei =
        adisExportErstellen(ziel.db(), Betrieb, QDate(2000, 1, 1), AdisExportAuswahl{}, QDate(2009, 6, 15));
    // Comparing as Latin-1 text shows the first differing character if the test fails. Equal files
    // mean numbers, dates and values came through the round trip unchanged.
    EXPECT_EQ(QString::fromLatin1(zwei.bytes), QString::fromLatin1(eins.bytes));
}

} // namespace
