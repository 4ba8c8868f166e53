// The takeover from the previous version on a LegacySource held in memory.
#include "maintenance/uebernahme.h"

#include "core/betrag.h"
#include "core/settings.h"
#include "testcontext.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::maintenance;
using db::JetType;

namespace {

// tabelle bundles name, columns and rows into an AltTabelle in the form SpeicherLegacySource
// takes.
AltTabelle tabelle(const QString &name, std::vector<AltSpalte> spalten, std::vector<QVector<QVariant>> zeilen = {})
{
    return AltTabelle{name, std::move(spalten), std::move(zeilen)};
}

// Text columns default to width 50. The width matters, because a too long value is refused during
// the takeover.
AltSpalte text(const QString &name, int breite = 50)
{
    return {name, JetType::Text, breite};
}

// Columns other than text carry width 0.
AltSpalte spalte(const QString &name, JetType typ)
{
    return {name, typ, 0};
}

// betrag wraps a Betrag in a QVariant, matching how MdbLegacySource returns Currency values.
QVariant betrag(qint64 zehntausendstel)
{
    return QVariant::fromValue(Betrag::ausZehntausendsteln(zehntausendstel));
}

// A default QVariant stands for Null in the rows below.
const QVariant Null;

// The old installation: its folder with the two files of the old version and its database in
// memory.
struct Alt
{
    // The two files the folder check looks for, with upper-case extensions. Their contents are
    // never parsed, because Lauf replaces the opener.
    Alt()
    {
        datei(QStringLiteral("KERFA8.EXE"), "MZ");
        datei(QStringLiteral("Kerfa.MDB"), "jet");
    }
    void datei(const QString &name, const QByteArray &inhalt)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Animals: old ID, ear tag; further columns optional.
    void tiere(std::vector<QVector<QVariant>> zeilen, std::vector<AltSpalte> weitere = {})
    {
        // Every Tierdaten row lists its values in this column order: ID, Lebensnr, then the extra
        // columns.
        std::vector<AltSpalte> s{spalte(QStringLiteral("ID"), JetType::Counter), text(QStringLiteral("Lebensnr"), 16)};
        for (auto &w : weitere)
            s.push_back(w);
        quelle.tabelleSetzen(tabelle(QStringLiteral("Tierdaten"), s, std::move(zeilen)));
    }
    QTemporaryDir dir;
    SpeicherLegacySource quelle;
};

struct Lauf
{
    // The opener copy-constructs alt.quelle on each call, so the takeover sees the rows as they
    // stand when it starts. alt must outlive the Lauf.
    explicit Lauf(Alt &alt) : logik(t.ctx)
    {
        logik.setOeffner([&alt](const QString &) { return std::make_unique<SpeicherLegacySource>(alt.quelle); });
        // Rows of an earlier state that the takeover replaces.
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE ALT")}});
        // The DE ALT animal (ID 1) and this Medizin row make up the earlier state: gone after a
        // success, back after an abort.
        t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), QStringLiteral("Altes")}});
    }
    UebernahmeErgebnis starten(Alt &alt)
    {
        // Clearing first leaves gemeldeteTabellen holding only what this run reports.
        t.gemeldeteTabellen.clear();   // what the test wrote before
        // ausfuehren takes the old folder, a log callback and a progress callback; the two lambdas
        // collect into log and schritte.
        return logik.ausfuehren(alt.dir.path(), [this](const QString &z) { log << z; },
                                [this](int erledigt, int gesamt) { schritte << QPair<int, int>(erledigt, gesamt); });
    }
    int anzahl(const QString &tab) { return t.db().scalar(QStringLiteral("SELECT count(*) FROM ") + tab).toInt(); }
    db::Recordset rs(const QString &sql) { return t.db().query(sql); }

    test::TestContext t;
    // The constructor builds logik from t.ctx. That works because t is declared above and members
    // are built in declaration order.
    UebernahmeLogik logik;
    QStringList log;
    QList<QPair<int, int>> schritte; // the progress told: animals done, animals
};

// These are the nine step lines the log shows after the animals, in this order.
QStringList schrittzeilen()
{
    return {QStringLiteral("Die Futteroptionen wurden kopiert."),      QStringLiteral("Die Kesseldaten wurden kopiert."),
            QStringLiteral("Die Bestandsoptionen wurden kopiert."),    QStringLiteral("Die Arbeitsplanoptionen wurden kopiert."),
            QStringLiteral("Der Lebensnummernvorrat wurden kopiert."), QStringLiteral("Die Medikamente wurden kopiert."),
            QStringLiteral("Die Milchverkäufe wurden kopiert."),       QStringLiteral("Die Betriebskosten wurden kopiert."),
            QStringLiteral("Die Ein- und Verkäufe wurden kopiert.")};
}

} // namespace

TEST(Uebernahme, HerdeMitNeuenZaehlernUndFolgendenEreignissen)
{
    Alt alt;
    // Old IDs come in the order 7, 3, 5; DE 0'5 carries an apostrophe.
    alt.tiere({{qint64(7), QStringLiteral("DE 07")}, {qint64(3), QStringLiteral("DE 03")}, {qint64(5), QStringLiteral("DE 0'5")}});
    // Two Besamung rows belong to animal 7 (old ids 20 and 10, B2 listed first), one to animal 3,
    // and one to KENNUNG 99, for which no animal exists.
    alt.quelle.tabelleSetzen(tabelle(
        QStringLiteral("Besamung"),
        {spalte(QStringLiteral("Datum"), JetType::DateTime), text(QStringLiteral("LNrBulle"), 16),
         spalte(QStringLiteral("Kosten"), JetType::Currency), spalte(QStringLiteral("KENNUNG"), JetType::Long),
         spalte(QStringLiteral("id"), JetType::Counter)},
        {{QDate(2008, 2, 1), QStringLiteral("B2"), betrag(123456), qint64(7), qint64(20)},
         {QDate(2008, 1, 1), QStringLiteral("B1"), betrag(5), qint64(7), qint64(10)},
         {QDate(2008, 3, 1), QStringLiteral("B3"), Null, qint64(3), qint64(30)},
         {QDate(2008, 4, 1), QStringLiteral("Waise"), Null, qint64(99), qint64(40)}}));
    // The lower-case name mlpdaten still fills MLPDaten, which is read below, and its Kennung 5
    // points to animal DE 0'5.
    alt.quelle.tabelleSetzen(tabelle(QStringLiteral("mlpdaten"),
                                     {spalte(QStringLiteral("Kennung"), JetType::Long), spalte(QStringLiteral("Menge"), JetType::Single),
                                      spalte(QStringLiteral("ID"), JetType::Counter)},
                                     {{qint64(5), 0.1f, qint64(1)}}));
    Lauf lauf(alt);
    const auto erg = lauf.starten(alt);
    ASSERT_TRUE(erg.erfolgreich()) << qPrintable(erg.fehler);
    EXPECT_EQ(lauf.t.gemeldeteTabellen, QList<QStringList>{UebernahmeLogik::geleerteTabellen()});

    // The animals are logged in ascending old ID, 3, 5, 7. In the log the apostrophe becomes a
    // backtick; the table keeps it.
    QStringList erwartet{QStringLiteral("Die Datenübernahme wurde angestartet."),
                         QStringLiteral("Alle Tabelleninhalte in Kerfa 9.0 werden gelöscht"),
                         QStringLiteral("Die Tabelleninhalte wurden gelöscht"),
                         QStringLiteral("Die Tierdaten von folgenden Tieren werden eingelesen:"),
                         QStringLiteral("DE 03"), QStringLiteral("DE 0`5"), QStringLiteral("DE 07")};
    erwartet << schrittzeilen() << QStringLiteral("Die Hoftorbilanzdaten wurden kopiert.")
             << QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen.");
    EXPECT_EQ(lauf.log, erwartet);
    // Progress is told once per animal as (done, total), so three animals give (1,3), (2,3),
    // (3,3).
    EXPECT_EQ(lauf.schritte, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    // New counters after the old rows' (never reused), in ascending old ID.
    const auto tiere = lauf.rs(QStringLiteral("SELECT ID, Lebensnr FROM Tierdaten ORDER BY ID"));
    // Sorted by new ID the animals come out 3, 5, 7, so new IDs follow ascending old IDs.
    ASSERT_EQ(tiere.recordCount(), 3);
    EXPECT_EQ(tiere.valueAt(0, 1).toString(), QStringLiteral("DE 03"));
    EXPECT_EQ(tiere.valueAt(1, 1).toString(), QStringLiteral("DE 0'5")); // the apostrophe stays in the table
    EXPECT_EQ(tiere.valueAt(2, 1).toString(), QStringLiteral("DE 07"));
    const qint64 id3 = tiere.valueAt(0, 0).toLongLong(), id5 = tiere.valueAt(1, 0).toLongLong(),
                 id7 = tiere.valueAt(2, 0).toLongLong();
    // The new IDs lie above the ID 1 of the replaced DE ALT, and old ID 3 is not reused as a key.
    EXPECT_GT(id3, 1); // the replaced animal had ID 1
    EXPECT_NE(id3, 3);

    const auto bes = lauf.rs(QStringLiteral("SELECT LNrBulle, Kennung, Kosten, ID FROM Besamung ORDER BY ID"));
    // The row for KENNUNG 99 has no animal and is dropped, leaving three.
    ASSERT_EQ(bes.recordCount(), 3); // the orphan row stays behind
    EXPECT_EQ(bes.valueAt(0, 0).toString(), QStringLiteral("B3"));
    // Kennung is rewritten from old ID 3 to the new id3. Animal 3's row comes first because rows
    // are inserted animal by animal in ascending old ID.
    EXPECT_EQ(bes.valueAt(0, 1).toLongLong(), id3);
    EXPECT_TRUE(bes.valueAt(0, 2).isNull());
    // Within animal 7 the rows go in by ascending old id: 10 (B1) before 20 (B2), although B2
    // comes first in the source.
    EXPECT_EQ(bes.valueAt(1, 0).toString(), QStringLiteral("B1")); // ascending old ID within the animal
    EXPECT_EQ(bes.valueAt(2, 0).toString(), QStringLiteral("B2"));
    EXPECT_EQ(bes.valueAt(1, 1).toLongLong(), id7);
    // Currency keeps every ten-thousandth: 123456 stays 12.3456.
    EXPECT_EQ(Betrag::ausWert(bes.valueAt(2, 2)), Betrag::ausZehntausendsteln(123456));
    EXPECT_EQ(Betrag::ausWert(bes.valueAt(1, 2)), Betrag::ausZehntausendsteln(5));
    // The Besamung ID is a new counter, so the old id 10 does not appear.
    EXPECT_NE(bes.valueAt(1, 3).toLongLong(), 10);

    const auto mlp = lauf.rs(QStringLiteral("SELECT Kennung, Menge FROM MLPDaten"));
    ASSERT_EQ(mlp.recordCount(), 1);
    EXPECT_EQ(mlp.valueAt(0, 0).toLongLong(), id5);
    // The Single 0.1f is read back through a double and matches once cast to float.
    EXPECT_EQ(float(mlp.valueAt(0, 1).toDouble()), 0.1f);
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Medizin")), 0);
    // Tierrassen is not emptied: the 72 rows of the fresh database stay.
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Tierrassen")), 72); // the breeds stay
}

TEST(Uebernahme, LeereAlteDatenbankLeertDieTabellenUndMeldetJedenSchritt)
{
    // With no old table at all, every table counts as empty: the present rows are still deleted
    // and each step line still comes.
    Alt alt; // no table at all: each counts as empty
    Lauf lauf(alt);
    const auto erg = lauf.starten(alt);
    ASSERT_TRUE(erg.erfolgreich()) << qPrintable(erg.fehler);
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Tierdaten")), 0);
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Medizin")), 0);
    // Entries 3 and 4 of the log: the animal header is followed at once by the first step line,
    // since no animal names come between.
    EXPECT_EQ(lauf.log.mid(3, 2), (QStringList{QStringLiteral("Die Tierdaten von folgenden Tieren werden eingelesen:"),
                                               schrittzeilen().first()}));
}

// name becomes the test name's suffix, einstellung is the setting, and erwartet is the farm number
// expected in Tierdaten.
struct BetriebsnummerFall
{
    const char *name;
    QString einstellung;
    QString erwartet;
};

class Betriebsnummer : public testing::TestWithParam<BetriebsnummerFall>
{
};

TEST_P(Betriebsnummer, KommtAusDerEinstellungNieAusDerAltenZeile)
{
    Alt alt;
    // The old farm number is longer than the column: it is replaced, so it does not matter.
    alt.tiere({{qint64(1), QStringLiteral("DE 1"), QStringLiteral("DE 111111111111")}}, {text(QStringLiteral("Betriebsnummer"), 20)});
    Lauf lauf(alt);
    // The farm number is taken from this setting, and the old row's own Betriebsnummer is not
    // used.
    lauf.t.settings.setEigeneBetriebsnummer(GetParam().einstellung);
    ASSERT_TRUE(lauf.starten(alt).erfolgreich());
    const auto rs = lauf.rs(QStringLiteral("SELECT Betriebsnummer FROM Tierdaten"));
    // A setting of exactly 12 characters after trimming is stored; empty, 11 or 13 characters give
    // an empty string, which must not be stored as Null.
    EXPECT_EQ(rs.valueAt(0, 0).toString(), GetParam().erwartet);
    EXPECT_FALSE(rs.valueAt(0, 0).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Betriebsnummer,
    testing::Values(BetriebsnummerFall{"leer", QString(), QString()},
                    BetriebsnummerFall{"zwoelf", QStringLiteral("276091234567"), QStringLiteral("276091234567")},
                    BetriebsnummerFall{"mitLeerzeichen", QStringLiteral("  276091234567 "), QStringLiteral("276091234567")},
                    BetriebsnummerFall{"zuKurz", QStringLiteral("27609123456"), QString()},
                    BetriebsnummerFall{"zuLang", QStringLiteral("2760912345678"), QString()}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Uebernahme, StammtabellenMitIhrenRegelnUndNullUndLeerGetrennt)
{
    Alt alt;
    // In this row TierName is Null, StallPlatz an empty string and NotizText padded with blanks.
    // Uralt, with value 4, is a column that only the old table has.
    alt.tiere({{qint64(1), QStringLiteral("DE 1"), Null, QString(), QStringLiteral("  mit Blanks "), qint64(4)}},
              {text(QStringLiteral("TierName"), 10), text(QStringLiteral("StallPlatz"), 10), spalte(QStringLiteral("NotizText"), JetType::Memo),
               spalte(QStringLiteral("Uralt"), JetType::Long)});
    // The old column name medikament differs in case from the new one. Vorrat and Mindestvorrat
    // are expected as 0.0 afterwards, not 12 and 5.
    alt.quelle.tabelleSetzen(tabelle(
        QStringLiteral("Medizin"),
        {text(QStringLiteral("medikament"), 20), spalte(QStringLiteral("Vorrat"), JetType::Single),
         spalte(QStringLiteral("Mindestvorrat"), JetType::Single), spalte(QStringLiteral("Behandl_Kosten"), JetType::Currency),
         spalte(QStringLiteral("WartezeitMilch"), JetType::Short)},
        {{QStringLiteral("Penicillin"), 12.0f, 5.0f, betrag(19900), qint64(3)}}));
    // Lebensnummern: blanks are trimmed and ' becomes `; a Null comes out as an empty string.
    alt.quelle.tabelleSetzen(tabelle(QStringLiteral("Lebensnummern"), {text(QStringLiteral("Lebensnummer"), 15)},
                                     {{QStringLiteral("  DE 1'2  ")}, {Null}}));
    // Kesseldaten: Lebensnummer is trimmed while Name keeps its blanks. Alt is unknown to the new
    // table and is named once in the log.
    alt.quelle.tabelleSetzen(tabelle(QStringLiteral("Kesseldaten"),
                                     {text(QStringLiteral("Lebensnummer"), 20), text(QStringLiteral("Name"), 10),
                                      spalte(QStringLiteral("Anzahl"), JetType::Long), spalte(QStringLiteral("Alt"), JetType::Long)},
                                     {{QStringLiteral("  DE 99 "), QStringLiteral(" Bulle "), qint64(7), qint64(1)},
                                      {QStringLiteral("DE 98"), QStringLiteral("B"), qint64(1), qint64(2)}}));
    // A negative amount, -10001 ten-thousandths, must arrive unchanged.
    alt.quelle.tabelleSetzen(tabelle(QStringLiteral("Betriebskosten"),
                                     {spalte(QStringLiteral("Datum"), JetType::DateTime), spalte(QStringLiteral("Ausgaben"), JetType::Currency)},
                                     {{QDate(2009, 1, 2), betrag(-10001)}}));
    Lauf lauf(alt);
    const auto erg = lauf.starten(alt);
    ASSERT_TRUE(erg.erfolgreich()) << qPrintable(erg.fehler);

    const auto tier = lauf.rs(QStringLiteral("SELECT TierName, StallPlatz, NotizText, Geschlecht FROM Tierdaten"));
    // Null stays Null and an empty string stays an empty string, so the two are kept apart.
    EXPECT_TRUE(tier.valueAt(0, 0).isNull());
    EXPECT_FALSE(tier.valueAt(0, 1).isNull());
    EXPECT_EQ(tier.valueAt(0, 1).toString(), QString());
    EXPECT_EQ(tier.valueAt(0, 2).toString(), QStringLiteral("  mit Blanks ")); // a text keeps its blanks
    // Geschlecht is a column only the new table has, so it stays Null.
    EXPECT_TRUE(tier.valueAt(0, 3).isNull());                                   // only the new table has it

    // A column only the old table has: skipped and named once.
    EXPECT_EQ(lauf.log.filter(QStringLiteral("Uralt")).size(), 1);
    EXPECT_EQ(lauf.log.filter(QStringLiteral("Die Spalte Alt der Tabelle Kesseldaten")).size(), 1);

    const auto med = lauf.rs(QStringLiteral("SELECT Medikament, Vorrat, Mindestvorrat, Behandl_Kosten, WartezeitMilch FROM Medizin"));
    ASSERT_EQ(med.recordCount(), 1);
    EXPECT_EQ(med.valueAt(0, 0).toString(), QStringLiteral("Penicillin"));
    EXPECT_EQ(med.valueAt(0, 1).toDouble(), 0.0);
    EXPECT_EQ(med.valueAt(0, 2).toDouble(), 0.0);
    EXPECT_EQ(Betrag::ausWert(med.valueAt(0, 3)), Betrag::ausZehntausendsteln(19900));
    EXPECT_EQ(med.valueAt(0, 4).toInt(), 3);

    const auto lnr = lauf.rs(QStringLiteral("SELECT Lebensnummer FROM Lebensnummern ORDER BY ID"));
    ASSERT_EQ(lnr.recordCount(), 2);
    EXPECT_EQ(lnr.valueAt(0, 0).toString(), QStringLiteral("DE 1`2"));
    EXPECT_EQ(lnr.valueAt(1, 0).toString(), QString());

    const auto kessel = lauf.rs(QStringLiteral("SELECT Lebensnummer, Name, Anzahl FROM Kesseldaten ORDER BY ID"));
    ASSERT_EQ(kessel.recordCount(), 2);
    EXPECT_EQ(kessel.valueAt(0, 0).toString(), QStringLiteral("DE 99"));
    EXPECT_EQ(kessel.valueAt(0, 1).toString(), QStringLiteral(" Bulle "));
    EXPECT_EQ(kessel.valueAt(0, 2).toInt(), 7);

    const auto kosten = lauf.rs(QStringLiteral("SELECT Datum, Ausgaben FROM Betriebskosten"));
    EXPECT_EQ(kosten.valueAt(0, 0).toDate(), QDate(2009, 1, 2));
    EXPECT_EQ(Betrag::ausWert(kosten.valueAt(0, 1)), Betrag::ausZehntausendsteln(-10001));
}

TEST(Uebernahme, WerteWerdenWieVonJetUmgewandelt)
{
    Alt alt;
    alt.tiere({{qint64(1), QStringLiteral("DE 1")}});
    // The old column types deliberately differ from the new table's: Menge is text, Medikament and
    // Kosten are numbers, and Bemerkung is a date. The second row holds empty and Null values.
    alt.quelle.tabelleSetzen(tabelle(
        QStringLiteral("Gesundheitsdaten"),
        {spalte(QStringLiteral("Kennung"), JetType::Long), text(QStringLiteral("Menge")), spalte(QStringLiteral("Medikament"), JetType::Long),
         spalte(QStringLiteral("WartezeitMilch"), JetType::Double), text(QStringLiteral("Datum")),
         spalte(QStringLiteral("Kosten"), JetType::Long), spalte(QStringLiteral("Bemerkung"), JetType::DateTime)},
        {{qint64(1), QStringLiteral("2,5"), qint64(42), 2.5, QStringLiteral("01.03.2005"), qint64(3), QDate(2005, 3, 1)},
         {qint64(1), QStringLiteral(""), qint64(-7), 3.5, QString(), Null, Null}}));
    Lauf lauf(alt);
    ASSERT_TRUE(lauf.starten(alt).erfolgreich());
    const auto rs = lauf.rs(QStringLiteral("SELECT Menge, Medikament, WartezeitMilch, Datum, Kosten, Bemerkung FROM "
                                           "Gesundheitsdaten ORDER BY ID"));
    ASSERT_EQ(rs.recordCount(), 2);
    // The text "2,5" with a decimal comma goes into a number column as 2.5.
    EXPECT_EQ(rs.valueAt(0, 0).toDouble(), 2.5);                   // numeric text into SINGLE
    EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("42"));  // number into text
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(rs.valueAt(0, 2).toInt(), 2);                        // halves to the even neighbour
    EXPECT_EQ(rs.valueAt(1, 2).toInt(), 4);
    // The text 01.03.2005 is read day first into a date.
    EXPECT_EQ(rs.valueAt(0, 3).toDate(), QDate(2005, 3, 1));       // date text into a date
    // The whole number 3 in a currency column becomes Betrag::ausEuro(3).
    EXPECT_EQ(Betrag::ausWert(rs.valueAt(0, 4)), Betrag::ausEuro(3));
    // A DateTime written into a text column takes the form dd.MM.yyyy.
    EXPECT_EQ(rs.valueAt(0, 5).toString(), QStringLiteral("01.03.2005")); // date into text
    // An empty text in a number column becomes Null, and so does the Null in Datum.
    EXPECT_TRUE(rs.valueAt(1, 0).isNull());                         // "" into a number: no value
    EXPECT_EQ(rs.valueAt(1, 1).toString(), QStringLiteral("-7"));
    EXPECT_TRUE(rs.valueAt(1, 3).isNull());
}

// tabelle and spalten describe the old table holding the bad value, and zeile is its row. The
// error text must contain spalte and wert.
struct AbbruchFall
{
    const char *name;
    QString tabelle;
    std::vector<AltSpalte> spalten;
    QVector<QVariant> zeile;
    QString spalte;  // named in the message
    QString wert;    // named in the message
};

class Abbruch : public testing::TestWithParam<AbbruchFall>
{
};

TEST_P(Abbruch, RolltAllesZurueckUndNenntDenWert)
{
    const auto &fall = GetParam();
    Alt alt;
    // Two valid animals come first. For the Tierdaten cases the table is set again below with a
    // valid animal and then the bad row.
    alt.tiere({{qint64(1), QStringLiteral("DE 1"), QStringLiteral("Kurz")}, {qint64(2), QStringLiteral("DE 2"), QStringLiteral("Kurz")}},
              {text(QStringLiteral("TierName"), 20)});
    if (fall.tabelle == QLatin1String("Tierdaten"))
        alt.tiere({{qint64(1), QStringLiteral("DE 1"), Null}, fall.zeile}, fall.spalten);
    else
        alt.quelle.tabelleSetzen(tabelle(fall.tabelle, fall.spalten, {fall.zeile}));
    // On success 0.hof would be copied. Its absence afterwards shows the file step never ran.
    alt.datei(QStringLiteral("0.hof"), "neu");
    Lauf lauf(alt);
    lauf.t.gemeldeteTabellen.clear();
    const auto erg = lauf.starten(alt);
    // uebernommen is false, and the error names table, column and value together with unverändert.
    EXPECT_FALSE(erg.uebernommen);
    EXPECT_FALSE(erg.erfolgreich());
    EXPECT_TRUE(erg.fehler.contains(fall.tabelle)) << qPrintable(erg.fehler);
    EXPECT_TRUE(erg.fehler.contains(fall.spalte)) << qPrintable(erg.fehler);
    EXPECT_TRUE(erg.fehler.contains(fall.wert)) << qPrintable(erg.fehler);
    EXPECT_TRUE(erg.fehler.contains(QStringLiteral("unverändert")));
    EXPECT_TRUE(lauf.log.last().contains(QStringLiteral("unverändert")));
    // Everything as before: the earlier animal and medicine, no copied file, no reload.
    const auto tiere = lauf.rs(QStringLiteral("SELECT Lebensnr FROM Tierdaten"));
    // The DE ALT animal and the Medizin row are back, so the emptying was undone along with the
    // failed inserts.
    ASSERT_EQ(tiere.recordCount(), 1);
    EXPECT_EQ(tiere.valueAt(0, 0).toString(), QStringLiteral("DE ALT"));
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Medizin")), 1);
    EXPECT_FALSE(QFile::exists(lauf.t.ctx.path(QStringLiteral("0.hof"))));
    // After a rollback no emptied tables are reported.
    EXPECT_TRUE(lauf.t.gemeldeteTabellen.isEmpty());
    EXPECT_FALSE(lauf.log.contains(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen.")));
}

// The cases are an 11-character TierName, text in a number column (the message names the animal DE
// 2), 40000 in AnzLakt, the impossible date 31.02.2009, and 51 characters in Abnehmer, where the
// message names Zeile 1 instead of the value.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Abbruch,
    testing::Values(
        AbbruchFall{"zuLangerText", QStringLiteral("Tierdaten"),
                    {text(QStringLiteral("TierName"), 20)},
                    {qint64(2), QStringLiteral("DE 2"), QStringLiteral("Elfzeichen!")},
                    QStringLiteral("TierName"), QStringLiteral("Elfzeichen!")},
        AbbruchFall{"keineZahl", QStringLiteral("Tierdaten"),
                    {text(QStringLiteral("AnzLakt"))},
                    {qint64(2), QStringLiteral("DE 2"), QStringLiteral("viele")},
                    QStringLiteral("AnzLakt"), QStringLiteral("DE 2")},
        AbbruchFall{"ausserhalbDesBereichs", QStringLiteral("Tierdaten"),
                    {spalte(QStringLiteral("AnzLakt"), JetType::Long)},
                    {qint64(2), QStringLiteral("DE 2"), qint64(40000)},
                    QStringLiteral("AnzLakt"), QStringLiteral("40000")},
        AbbruchFall{"keinDatum", QStringLiteral("Einverkauf"),
                    {text(QStringLiteral("Datum"))},
                    {QStringLiteral("31.02.2009")},
                    QStringLiteral("Datum"), QStringLiteral("31.02.2009")},
        AbbruchFall{"zuLangImLedger", QStringLiteral("Milchverkauf"),
                    {text(QStringLiteral("Abnehmer"), 80)},
                    {QString(51, QLatin1Char('x'))},
                    QStringLiteral("Abnehmer"), QStringLiteral("Zeile 1")}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Uebernahme, UnlesbareAlteDatenbankAendertNichts)
{
    Alt alt;
    Lauf lauf(alt);
    // The opener throws before any table is touched, so the log has exactly three lines: start,
    // abort with the reason, unchanged.
    lauf.logik.setOeffner([](const QString &) -> std::unique_ptr<LegacySource> {
        throw AltDatenFehler(QStringLiteral("Die Datei X ist keine Datenbank von Kerfa 8.0."));
    });
    const auto erg = lauf.starten(alt);
    EXPECT_FALSE(erg.uebernommen);
    EXPECT_TRUE(erg.fehler.contains(QStringLiteral("keine Datenbank von Kerfa 8.0")));
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Tierdaten")), 1);
    EXPECT_FALSE(lauf.log.contains(QStringLiteral("Die Tabelleninhalte wurden gelöscht")));
    // Nothing was deleted, so the log never announces a deletion.
    EXPECT_EQ(lauf.log, (QStringList{QStringLiteral("Die Datenübernahme wurde angestartet."),
                                     QStringLiteral("Die Datenübernahme wurde abgebrochen: Die Datei X ist keine "
                                                    "Datenbank von Kerfa 8.0."),
                                     QStringLiteral("Der Datenbestand von Kerfa 9.0 ist unverändert.")}));
}

TEST(Uebernahme, TerminzeilenNachZeichenstellen)
{
    // Fixed columns: the type is padded to 30, then two blanks and a 10-character date, two blanks
    // and a 15-character rhythm. The trailing Rest is not read.
    const QByteArray monatlich = QByteArray("Klauenpflege").leftJustified(30, ' ') + "  01.03.2005  "
        + QByteArray("Monatlich").leftJustified(15, ' ') + "Rest";
    struct Fall
    {
        const char *name;
        QByteArray inhalt;
        std::vector<AltTermin> erwartet;
    };
    // The first line is a header and is skipped. Lines with an empty type, an impossible date, no
    // content or too few characters are dropped. ' becomes `, the byte \xe4 is read as ä, and a
    // line ending after the date gives an empty rhythm.
    const std::vector<Fall> faelle{
        {"monatlich", "Kopf\r\n" + monatlich + "\r\n",
         {{QStringLiteral("Klauenpflege"), QDate(2005, 3, 1), QStringLiteral("Monatlich")}}},
        {"ersteZeileNie", monatlich + "\r\n", {}},
        {"nurKopf", "Kopf\r\n", {}},
        {"leer", "", {}},
        {"schlechteZeilen",
         "Kopf\r\n" + QByteArray(30, ' ') + "  01.03.2005  x\r\n" + QByteArray("Art").leftJustified(30, ' ')
             + "  31.02.2005\r\n\r\nKurz\r\n" + QByteArray("Tierarzt's").leftJustified(30, ' ') + "  02.04.2006  J\xe4hrlich",
         {{QStringLiteral("Tierarzt`s"), QDate(2006, 4, 2), QStringLiteral("Jährlich")}}},
        {"kurzeZeileOhneRhythmus", "K\r\n" + QByteArray("Impfen").leftJustified(30, ' ') + "  05.05.2007",
         {{QStringLiteral("Impfen"), QDate(2007, 5, 5), QString()}}},
    };
    for (const auto &f : faelle) {
        const auto t = UebernahmeLogik::termineLesen(f.inhalt);
        ASSERT_EQ(t.size(), f.erwartet.size()) << f.name;
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].art, f.erwartet[i].art) << f.name;
            EXPECT_EQ(t[i].datum, f.erwartet[i].datum) << f.name;
            EXPECT_EQ(t[i].wiederholung, f.erwartet[i].wiederholung) << f.name;
        }
    }
}

TEST(Uebernahme, TermineUndDateienKommenUnterDenNamenDesProgramms)
{
    Alt alt;
    // The date-only part of this line must end up in Termine; the other old files are copied under
    // the names checked below, whatever their case.
    alt.datei(QStringLiteral("a_terminplaner.k80"),
              "Kopf\r\n" + QByteArray("Melken").leftJustified(30, ' ') + "  01.03.2005  " + "Monatlich\r\n");
    alt.datei(QStringLiteral("d_neues_tier_standard.TXT"), "standard\r\n");
    alt.datei(QStringLiteral("V_BETRIEBSDATEN.K80"), QByteArray("betrieb\x00\xff", 9));
    alt.datei(QStringLiteral("2009.TGB"), "tagebuch");
    alt.datei(QStringLiteral("0.HOF"), "katalog");
    alt.datei(QStringLiteral("2009.ho1"), "zaehler");
    // A name starting with a dot is not copied.
    alt.datei(QStringLiteral(".versteckt.hof"), "nein");
    Lauf lauf(alt);
    const auto erg = lauf.starten(alt);
    ASSERT_TRUE(erg.erfolgreich()) << qPrintable(erg.fehler);
    const auto inhalt = [&](const QString &name) {
        QFile f(lauf.t.ctx.path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    };
    // Two files get new names. Files ending in TGB, HOF or ho1 keep their base name with a
    // lower-case extension, and binary bytes, NUL and 0xff included, are copied unchanged.
    EXPECT_EQ(inhalt(QStringLiteral("KD_NeuesTier_Standard.txt")), QByteArray("standard\r\n"));
    EXPECT_EQ(inhalt(QStringLiteral("KV_Betriebsdaten.K90")), QByteArray("betrieb\x00\xff", 9));
    EXPECT_EQ(inhalt(QStringLiteral("2009.tgb")), QByteArray("tagebuch"));
    EXPECT_EQ(inhalt(QStringLiteral("0.hof")), QByteArray("katalog"));
    EXPECT_EQ(inhalt(QStringLiteral("2009.ho1")), QByteArray("zaehler"));
    EXPECT_FALSE(QFile::exists(lauf.t.ctx.path(QStringLiteral(".versteckt.hof"))));
    // A file the old folder lacks is not created in the program folder.
    EXPECT_FALSE(QFile::exists(lauf.t.ctx.path(QStringLiteral("KB_MLPLeistungsgruppierung.K90"))));
    const auto termine = lauf.rs(QStringLiteral("SELECT Terminart, Datum, Wiederholung FROM Termine"));
    ASSERT_EQ(termine.recordCount(), 1);
    EXPECT_EQ(termine.valueAt(0, 1).toDate(), QDate(2005, 3, 1));
    // The last six log lines fix the order of the file steps.
    const QStringList ende = lauf.log.mid(lauf.log.size() - 6);
    EXPECT_EQ(ende, (QStringList{QStringLiteral("Die globalen Termine wurden kopiert."),
                                 QStringLiteral("Die Standardeinstellung für neue Tiere wurde kopiert."),
                                 QStringLiteral("Die Tagebücher wurden kopiert."), QStringLiteral("Die Betriebsdaten wurden kopiert."),
                                 QStringLiteral("Die Hoftorbilanzdaten wurden kopiert."),
                                 QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen.")}));
}

TEST(Uebernahme, EineMisslungeneKopieLaesstDieDatenbankStehen)
{
    Alt alt;
    alt.tiere({{qint64(1), QStringLiteral("DE 1")}});
    alt.datei(QStringLiteral("V_Betriebsdaten.K80"), "neu");
    Lauf lauf(alt);
    // A folder in the target's place: the copy cannot be written.
    ASSERT_TRUE(QDir(lauf.t.ctx.Programmpfad).mkdir(QStringLiteral("KV_Betriebsdaten.K90")));
    const auto erg = lauf.starten(alt);
    // uebernommen stays true and the new animal remains, but dateienKopiert is false and the run
    // counts as failed.
    EXPECT_TRUE(erg.uebernommen);
    EXPECT_FALSE(erg.dateienKopiert);
    EXPECT_FALSE(erg.erfolgreich());
    EXPECT_TRUE(erg.fehler.contains(QStringLiteral("V_Betriebsdaten.K80"))) << qPrintable(erg.fehler);
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Tierdaten")), 1);
    EXPECT_EQ(lauf.t.gemeldeteTabellen, QList<QStringList>{UebernahmeLogik::geleerteTabellen()});
    EXPECT_FALSE(lauf.log.contains(QStringLiteral("Die Betriebsdaten wurden kopiert.")));
    EXPECT_FALSE(lauf.log.contains(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen.")));
    // The Hoftorbilanz step still runs after the failed Betriebsdaten copy.
    EXPECT_TRUE(lauf.log.contains(QStringLiteral("Die Hoftorbilanzdaten wurden kopiert.")));
}

TEST(Uebernahme, OrdnerpruefungOhneRuecksichtAufGrossschreibung)
{
    QTemporaryDir dir;
    const auto datei = [&](const QString &name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // kerfa8Vorhanden needs both files, ignores the case of their names, does not count a folder
    // named like the database, and is false for an empty path.
    EXPECT_FALSE(UebernahmeLogik::kerfa8Vorhanden(dir.path()));
    datei(QStringLiteral("Kerfa8.Exe"));
    EXPECT_FALSE(UebernahmeLogik::kerfa8Vorhanden(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kerfa.mdb"))); // a folder is no file
    EXPECT_FALSE(UebernahmeLogik::kerfa8Vorhanden(dir.path()));
    QDir(dir.path()).rmdir(QStringLiteral("kerfa.mdb"));
    datei(QStringLiteral("KERFA.MDB"));
    EXPECT_TRUE(UebernahmeLogik::kerfa8Vorhanden(dir.path()));
    EXPECT_FALSE(UebernahmeLogik::kerfa8Vorhanden(QString()));
}

TEST(Uebernahme, EineFehlendeTabelleDiesesProgrammsRolltZurueck)
{
    Alt alt;
    alt.tiere({{qint64(1), QStringLiteral("DE 1")}});
    Lauf lauf(alt);
    // With a table of the new database missing, the run fails, names the table and rolls back, so
    // DE ALT is still there.
    lauf.t.db().exec(QStringLiteral("DROP TABLE Einverkauf"));
    const auto erg = lauf.starten(alt);
    EXPECT_FALSE(erg.uebernommen);
    EXPECT_TRUE(erg.fehler.contains(QStringLiteral("Einverkauf"))) << qPrintable(erg.fehler);
    const auto tiere = lauf.rs(QStringLiteral("SELECT Lebensnr FROM Tierdaten"));
    ASSERT_EQ(tiere.recordCount(), 1);
    EXPECT_EQ(tiere.valueAt(0, 0).toString(), QStringLiteral("DE ALT"));
}

// A herd large enough that the emptied tables are filled with their indexes set aside: all
// indexes are there afterwards, and a value refused at the last animal leaves tables and
// indexes as they were.
TEST(Uebernahme, GrosseHerdeBehaeltAlleIndizes)
{
    // indexe lists every index as table:sql in a fixed order, so lists taken before and after can
    // be compared directly.
    const auto indexe = [](Lauf &lauf) {
        QStringList out;
        lauf.t.db().forEachRow(QStringLiteral("SELECT tbl_name || ':' || sql FROM sqlite_master WHERE type = 'index' "
                                              "ORDER BY tbl_name, name"),
                               {}, [&](const db::RowReader &r) { out << r.value(0).toString(); });
        return out;
    };
    // 1500 animals with two Rindern rows each give 3000 rows.
    constexpr int tiere = 1500;
    const auto herde = [](Alt &alt, const QString &letzterName) {
        std::vector<QVector<QVariant>> zeilen;
        std::vector<QVector<QVariant>> rindern;
        for (int i = 1; i <= tiere; ++i) {
            // Only the last animal's name can differ. With the 11-character name, the run is
            // refused at the very last animal.
            zeilen.push_back({qint64(i), QStringLiteral("DE %1").arg(i), i == tiere ? letzterName : QStringLiteral("K")});
            for (int n = 0; n < 2; ++n)
                rindern.push_back({qint64(i), QDate(2009, 1, 1).addDays(i % 300 + n)});
        }
        alt.tiere(std::move(zeilen), {text(QStringLiteral("TierName"), 20)});
        alt.quelle.tabelleSetzen(tabelle(QStringLiteral("Rindern"),
                                         {spalte(QStringLiteral("Kennung"), JetType::Long),
                                          spalte(QStringLiteral("Datum"), JetType::DateTime)},
                                         std::move(rindern)));
    };

    Alt gut;
    herde(gut, QStringLiteral("Letzte"));
    Lauf lauf(gut);
    const QStringList vorher = indexe(lauf);
    ASSERT_TRUE(lauf.starten(gut).uebernommen);
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Tierdaten")), tiere);
    EXPECT_EQ(lauf.anzahl(QStringLiteral("Rindern")), 2 * tiere);
    EXPECT_EQ(indexe(lauf), vorher);
    EXPECT_EQ(lauf.t.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The join through the new IDs finds the two Rindern rows of DE 777.
    const auto r = lauf.rs(QStringLiteral("SELECT count(*) FROM Rindern r JOIN Tierdaten t ON t.ID = r.Kennung "
                                          "WHERE t.Lebensnr = 'DE 777'"));
    EXPECT_EQ(r.valueAt(0, 0).toInt(), 2);

    Alt schlecht;
    herde(schlecht, QStringLiteral("Elfzeichen!"));
    Lauf zweiter(schlecht);
    const QStringList leer = indexe(zweiter);
    // After the refusal the indexes, the single DE ALT row and the empty Rindern table are all as
    // before.
    EXPECT_FALSE(zweiter.starten(schlecht).uebernommen);
    EXPECT_EQ(indexe(zweiter), leer);
    EXPECT_EQ(zweiter.anzahl(QStringLiteral("Tierdaten")), 1);
    EXPECT_EQ(zweiter.anzahl(QStringLiteral("Rindern")), 0);
}
