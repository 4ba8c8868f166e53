// Performance grouping: settings file, group-table checks, averages, bands, listing, write-back.
#include "milkrecording/leistungsgruppierung.h"

#include "testcontext.h"

#include "core/kxsubs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::milkrecording;

namespace {

// ---- Settings file ----

TEST(Gruppierungsdatei, RundlaufUndZeilenform)
{
    // Options are built, encoded to bytes, decoded again and compared, then written to and read
    // from a real file.
    Gruppierungsoptionen o;
    o.buchungen = 1;
    o.sortierung = 2;
    o.von = QStringLiteral("01.01.2004");
    o.bis = QStringLiteral("31.12.2004");
    // Eleven box states, one per optional list column.
    o.spalten = {false, true, false, true, false, false, false, false, false, false, true};
    o.gruppen = {{QStringLiteral("Hoch ä"), QStringLiteral("30"), QStringLiteral("99")},
                 {QStringLiteral("Niedrig"), QStringLiteral("0"), QStringLiteral("20,5")}};
    o.ersetzen = true;
    const QByteArray b = einstellungenKodieren(o);
    // The numbers are written as " n ", each line ends in CR LF, and each box state is written as
    // " 0 " or " 1 ".
    EXPECT_TRUE(b.startsWith(" 1 \r\n 2 \r\n01.01.2004\r\n31.12.2004\r\n 0 \r\n 1 \r\n"));
    // Each group is one line of name, from and to separated by TABs, and "ä" is written as a
    // single byte.
    EXPECT_TRUE(b.endsWith("Hoch \xe4\t30\t99\r\nNiedrig\t0\t20,5\r\n"));
    Gruppierungsoptionen zurueck = einstellungenDekodieren(b);
    // box 11 is never kept
    o.ersetzen = false;
    // The decoded options equal the encoded ones except for the replace box.
    EXPECT_EQ(zurueck, o);

    QTemporaryDir dir;
    // The file lives in a temporary directory under the name einstellungsdateiName gives.
    const QString pfad = QDir(dir.path()).filePath(einstellungsdateiName());
    // A file that does not exist reads as the default options.
    EXPECT_EQ(einstellungenLesen(pfad), Gruppierungsoptionen());
    QString fehler;
    // einstellungenSchreiben reports failure by returning false and filling the error text.
    ASSERT_TRUE(einstellungenSchreiben(pfad, o, &fehler)) << fehler.toStdString();
    EXPECT_EQ(einstellungenLesen(pfad), o);
}

TEST(Gruppierungsdatei, BeschaedigteDateiBehaeltDieVorgaben)
{
    const Gruppierungsoptionen vorgabe;
    // short file
    Gruppierungsoptionen o = einstellungenDekodieren(" 2 \r\n");
    // A file that ends early keeps the values read so far and leaves the rest at their defaults.
    EXPECT_EQ(o.buchungen, 2);
    EXPECT_EQ(o.sortierung, 0);
    EXPECT_EQ(o.spalten, vorgabe.spalten);
    // letters, indexes out of range, box states other than 0 and 1, group lines without two TABs
    QByteArray b = "abc\r\n 7 \r\n01.01.2004\r\n\r\n 2 \r\nx\r\n 1 \r\n";
    for (int i = 0; i < 8; ++i)
        b += " 0 \r\n";
    b += "Ohne Tab\r\nEin\tTab\r\nGut\t1\t2\r\n\t1\t2\r\n";
    o = einstellungenDekodieren(b);
    // Unreadable text and an out-of-range index both end as 0; the valid from-date is kept, and
    // the empty to-line is read as the to-date.
    EXPECT_EQ(o.buchungen, 0);
    EXPECT_EQ(o.sortierung, 0);
    EXPECT_EQ(o.von, QStringLiteral("01.01.2004"));
    // A box value other than " 0 " or " 1 " leaves that box at its default, ticked for the first
    // two, while " 1 " and " 0 " are taken as given.
    EXPECT_TRUE(o.spalten[0]);    // "2" is no box state
    EXPECT_TRUE(o.spalten[1]);    // "x" neither
    EXPECT_TRUE(o.spalten[2]);
    EXPECT_FALSE(o.spalten[3]);
    // Of the four group lines only "Gut" survives: lines with no TAB, with one TAB or with an
    // empty name are dropped.
    ASSERT_EQ(o.gruppen.size(), 1);
    EXPECT_EQ(o.gruppen.at(0), (Leistungsgruppe{QStringLiteral("Gut"), QStringLiteral("1"), QStringLiteral("2")}));
    // binary rubbish loads the defaults
    EXPECT_EQ(einstellungenDekodieren(QByteArray("\x00\xff\x01", 3)).spalten, vorgabe.spalten);
}

// ---- Group table ----

TEST(Gruppentabelle, PruefungDerEintraege)
{
    const QString esc = QStringLiteral("\n\nMit ESC brechen Sie die Eingabe ab!");
    QString t = QStringLiteral("  ");
    // Column 1 is the group name; a name of blanks counts as empty.
    EXPECT_EQ(gruppeneintragPruefen(1, t, {}), QStringLiteral("Die Leistungsgruppe muß eingegeben werden!") + esc);
    t = QStringLiteral("  Eine sehr lange Gruppenbezeichnung  ");
    EXPECT_EQ(gruppeneintragPruefen(1, t, {}), QString());
    // The text is passed by reference, trimmed and cut to 20 characters in place.
    EXPECT_EQ(t, QStringLiteral("Eine sehr lange Grup"));
    t = QStringLiteral("Hoch ");
    // The duplicate check compares the trimmed name, so "Hoch " matches the existing "Hoch".
    EXPECT_EQ(gruppeneintragPruefen(1, t, {QStringLiteral("Hoch")}),
              QStringLiteral("Die Leistungsgruppe wurde bereits einmal eingegeben. Doppeleingaben sind nicht erlaubt!"));
    // exact comparison: another case is another name
    t = QStringLiteral("hoch");
    EXPECT_EQ(gruppeneintragPruefen(1, t, {QStringLiteral("Hoch")}), QString());
    // Column 2 refuses empty and blank text and any negative value, "-0" included.
    for (const char *grenze : {"", " ", "-1", "-0"}) {
        t = QString::fromLatin1(grenze);
        EXPECT_EQ(gruppeneintragPruefen(2, t, {}),
                  QStringLiteral("Die Mengen von... bis... müssen größer oder gleich 0 sein!") + esc)
            << grenze;
    }
    // Column 3 accepts text, a decimal comma and 0 as they are.
    for (const char *grenze : {"abc", "5,5", "0"}) {
        t = QString::fromLatin1(grenze);
        EXPECT_EQ(gruppeneintragPruefen(3, t, {}), QString()) << grenze;
    }
    // A TAB in a name or a line break in a bound is refused; the settings file uses both as
    // separators.
    t = QStringLiteral("a\tb");
    EXPECT_FALSE(gruppeneintragPruefen(1, t, {}).isEmpty());
    t = QStringLiteral("1\n2");
    EXPECT_FALSE(gruppeneintragPruefen(2, t, {}).isEmpty());
}

TEST(Gruppentabelle, Grenzwerte)
{
    // Bounds use the decimal comma, a leading number is read up to the first other character as in
    // "12kg", and text or empty input gives 0.
    EXPECT_DOUBLE_EQ(grenzwert(QStringLiteral("5,5")), 5.5);
    EXPECT_DOUBLE_EQ(grenzwert(QStringLiteral("30")), 30.0);
    EXPECT_DOUBLE_EQ(grenzwert(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(grenzwert(QStringLiteral("12kg")), 12.0);
    EXPECT_DOUBLE_EQ(grenzwert(QString()), 0.0);
}

// ---- The run ----

TEST(Gruppierungslauf, StandardhaekchenUndPruefung)
{
    Gruppierungsoptionen o;
    o.spalten.fill(false);
    // With no box ticked, all boxes are ticked.
    standardspaltenSetzen(o);
    for (bool b : o.spalten)
        EXPECT_TRUE(b);
    o.spalten.fill(false);
    o.spalten[7] = true;
    // With box 7 ticked, boxes 0, 1 and 2 are added, box 7 stays, and boxes such as 3, 4 and 10
    // stay off.
    standardspaltenSetzen(o);
    EXPECT_TRUE(o.spalten[0] && o.spalten[1] && o.spalten[2] && o.spalten[7]);
    EXPECT_FALSE(o.spalten[3] || o.spalten[4] || o.spalten[10]);

    o.buchungen = 1;
    o.von = QStringLiteral("31.02.2004");
    // The check gathers every reason into one message: a date that does not exist, "31.02", and an
    // empty group table.
    EXPECT_EQ(laufPruefen(o), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n...die Datumeingaben für "
                                             "den Zeitraum nicht korrekt sind.\n...noch keine Leistungsgruppen definiert "
                                             "sind."));
    o.gruppen = {{QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("10")}};
    o.von = QStringLiteral("02.01.2004");
    o.bis = QStringLiteral("01.01.2004");
    // A from-date after the to-date is refused.
    EXPECT_EQ(laufPruefen(o), QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n...der 'Zeitraum von' "
                                             "größer ist als der 'Zeitraum bis'\n"));
    o.bis = o.von;
    // Equal dates pass, so a one-day period is allowed.
    EXPECT_EQ(laufPruefen(o), QString());

    o.spalten.fill(false);
    o.sortierung = 2;
    o.ersetzen = true;
    // Sorting 2 with replacing ticks boxes 0 and 3 but not 4.
    benoetigteSpaltenSetzen(o);
    EXPECT_TRUE(o.spalten[0] && o.spalten[3]);
    EXPECT_FALSE(o.spalten[4]);
    o.spalten.fill(false);
    o.ersetzen = false;
    o.sortierung = 1;
    benoetigteSpaltenSetzen(o);
    // Sorting 1, by animal name as the run test shows, ticks box 1 and leaves box 0 off.
    EXPECT_TRUE(o.spalten[1]);
    EXPECT_FALSE(o.spalten[0]);
}

class Gruppierung : public ::testing::Test
{
protected:
    // Inserts a female animal with an optional performance group and returns its ID.
    qint64 tier(const QString &lnr, const QString &name, const QString &gruppe = {})
    {
        return t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                            {QStringLiteral("TierName"), name},
                                                            {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                            {QStringLiteral("Leistungsgruppe"), gruppe}});
    }
    // Inserts one test day linked to the animal through Kennung; milk and fat are QVariants so a
    // test can store a null value.
    void test(qint64 id, const QDate &d, const QVariant &menge, const QVariant &fett = 4.0)
    {
        t.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), d},
                                                   {QStringLiteral("Menge"), menge},
                                                   {QStringLiteral("Fett"), fett},
                                                   {QStringLiteral("Zellzahl"), 100},
                                                   {QStringLiteral("Kennung"), id}});
    }
    QString gruppe(qint64 id)
    {
        return feldtext(t.db().scalar(QStringLiteral("select Leistungsgruppe from Tierdaten where ID = ?"), {id}));
    }
    // Collects one column by key over every listed row, count and blank lines included.
    static QStringList spalte(const Gruppierungsergebnis &e, const QString &key)
    {
        QStringList out;
        const int i = e.liste.spaltenIndex(key);
        for (const QStringList &z : e.liste.zeilen())
            out << z.value(i);
        return out;
    }

    test::TestContext t;
};

TEST_F(Gruppierung, DurchschnitteBaenderUndZaehlzeilen)
{
    const qint64 a = tier(QStringLiteral("DE 01"), QStringLiteral("Anna"));
    const qint64 b = tier(QStringLiteral("DE 02"), QStringLiteral("Berta"));
    const qint64 c = tier(QStringLiteral("DE 03"), QStringLiteral("Cilly"));
    test(a, QDate(2004, 1, 1), 20.0);
    // Anna averages (20 + 40) / 2 = 30.0, which misses "Mittel" [5, 30) and lands in "Hoch".
    test(a, QDate(2004, 2, 1), 40.0);          // average 30.0: the upper bound of "Mittel" is exclusive
    test(b, QDate(2004, 1, 1), 29.96);         // shows as 30,0 and falls into "Hoch"
    test(c, QDate(2004, 1, 1), 10.0);
    test(c, QDate(2004, 2, 1), QVariant());    // no value is missing, not 0: average 10.0
    Gruppierungsoptionen o;
    o.spalten = {true, true, false, true, true, false, false, false, false, false, false};
    o.gruppen = {{QStringLiteral("Mittel"), QStringLiteral("5"), QStringLiteral("30")},
                 {QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")},
                 {QStringLiteral("Leer"), QStringLiteral("200"), QStringLiteral("100")}};
    const Gruppierungsergebnis e = gruppieren(t.db(), o);
    ASSERT_TRUE(e.testsGefunden);
    QStringList keys;
    for (const auto &s : e.liste.spalten())
        keys << s.schluessel;
    EXPECT_EQ(keys, (QStringList{"lebensnr", "tiername", "lgr1", "lgr2", "menge"}));
    EXPECT_EQ(spalte(e, QStringLiteral("lebensnr")),
              (QStringList{"DE 03", "Anzahl:  1", "", "DE 01", "DE 02", "Anzahl:  2", ""}));
    EXPECT_EQ(spalte(e, QStringLiteral("menge")), (QStringList{"10,0", "", "", "30,0", "30,0", "", ""}));
    EXPECT_EQ(spalte(e, QStringLiteral("lgr2")), (QStringList{"Mittel", "", "", "Hoch", "Hoch", "", ""}));
    // Count and blank lines carry the ID 0, so only animal lines point back to an animal.
    EXPECT_EQ(e.tierIds, (QVector<qint64>{c, 0, 0, a, b, 0, 0}));
}

// Rule: an animal without a milk value (its tests all of unknown milk) has no average milk and
// is in no band, not in the band from 0; its other averages are still there. With "ersetzen" it
// keeps an empty group like every animal not listed.
TEST_F(Gruppierung, OhneMilchwertInKeinemBand)
{
    const qint64 a = tier(QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("Alt"));
    const qint64 b = tier(QStringLiteral("DE 02"), QStringLiteral("Berta"), QStringLiteral("Alt"));
    test(a, QDate(2004, 1, 1), 3.0);
    test(b, QDate(2004, 1, 1), QVariant(), 4.2);
    test(b, QDate(2004, 2, 1), QVariant(), 3.8);
    Gruppierungsoptionen o;
    o.ersetzen = true;
    benoetigteSpaltenSetzen(o);
    o.gruppen = {{QStringLiteral("Trocken"), QStringLiteral("0"), QStringLiteral("5")}};
    const Gruppierungsergebnis e = gruppieren(t.db(), o);
    ASSERT_TRUE(e.testsGefunden);
    // Berta has only fat values, so she is not listed; Anna's 3,0 lies in "Trocken" [0, 5).
    EXPECT_EQ(spalte(e, QStringLiteral("lebensnr")), (QStringList{"DE 01", "Anzahl:  1", ""}));
    EXPECT_EQ(e.tierIds, (QVector<qint64>{a, 0, 0}));
    QString fehler;
    ASSERT_TRUE(gruppenSpeichern(t.ctx, e, &fehler)) << fehler.toStdString();
    EXPECT_EQ(gruppe(a), QStringLiteral("Trocken"));
    // Berta was not listed, so replacing clears her old group "Alt".
    EXPECT_EQ(gruppe(b), QString());
}

TEST_F(Gruppierung, ZeitraumLetzteBuchungUndSortierung)
{
    const qint64 a = tier(QStringLiteral("DE 01"), QStringLiteral("Zora"));
    const qint64 b = tier(QStringLiteral("DE 02"), QStringLiteral("Anna"));
    test(a, QDate(2004, 1, 1), 10.0);
    test(a, QDate(2004, 3, 1), 30.0);
    test(b, QDate(2004, 1, 1), 25.0);
    test(b, QDate(2004, 3, 1), 15.0);
    Gruppierungsoptionen o;
    o.spalten = {true, true, false, false, true, false, false, false, false, false, false};
    o.gruppen = {{QStringLiteral("Alle"), QStringLiteral("0"), QStringLiteral("100")}};

    o.sortierung = 1;
    // Sorting 1 lists by animal name in ascending order.
    EXPECT_EQ(spalte(gruppieren(t.db(), o), QStringLiteral("tiername")), (QStringList{"Anna", "Zora", "", ""}));
    o.sortierung = 2;
    o.buchungen = 2;   // only the latest test: Zora 30, Anna 15
    // Sorting 2 lists by milk in descending order.
    EXPECT_EQ(spalte(gruppieren(t.db(), o), QStringLiteral("menge")), (QStringList{"30,0", "15,0", "", ""}));
    o.buchungen = 1;   // both ends inclusive
    o.von = o.bis = QStringLiteral("01.01.2004");
    // With a period, only the tests dated inside it count, here those of the single day.
    EXPECT_EQ(spalte(gruppieren(t.db(), o), QStringLiteral("menge")), (QStringList{"25,0", "10,0", "", ""}));
    o.von = o.bis = QStringLiteral("01.01.2010");
    // A period without any test reports that nothing was found.
    EXPECT_FALSE(gruppieren(t.db(), o).testsGefunden);
}

TEST_F(Gruppierung, GleicheLebensnummerBleibtZweiTiere)
{
    const qint64 a = tier(QStringLiteral("DE 01"), QStringLiteral("Anna"));
    const qint64 b = tier(QStringLiteral("DE 01"), QStringLiteral("Berta"));
    test(a, QDate(2004, 1, 1), 10.0);
    test(b, QDate(2004, 1, 1), 30.0);
    Gruppierungsoptionen o;
    o.spalten = {true, true, false, false, true, false, false, false, false, false, false};
    o.gruppen = {{QStringLiteral("Alle"), QStringLiteral("0"), QStringLiteral("100")}};
    // Two animals with one number are averaged apart, by ID, rather than merged into 20,0.
    EXPECT_EQ(spalte(gruppieren(t.db(), o), QStringLiteral("menge")), (QStringList{"10,0", "30,0", "", ""}));
}

TEST_F(Gruppierung, RueckschreibenNachIdNichtNachEndung)
{
    const qint64 kurz = tier(QStringLiteral("DE 01"), QStringLiteral("Kurz"), QStringLiteral("Alt"));
    const qint64 lang = tier(QStringLiteral("XDE 01"), QStringLiteral("Lang"), QStringLiteral("Alt"));
    const qint64 ohne = tier(QStringLiteral("DE 99"), QStringLiteral("Ohne"), QStringLiteral("Alt"));
    // Kurz's 35 lies in both bands; Lang's 10 lies in neither, so Lang is not listed; Ohne has no
    // test at all.
    test(kurz, QDate(2004, 1, 1), 35.0);
    test(lang, QDate(2004, 1, 1), 10.0);
    Gruppierungsoptionen o;
    o.ersetzen = true;
    benoetigteSpaltenSetzen(o);
    // overlapping bands: the group further down the table wins
    o.gruppen = {{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")},
                 {QStringLiteral("Alle hoch"), QStringLiteral("20"), QStringLiteral("99")}};
    const Gruppierungsergebnis e = gruppieren(t.db(), o);
    QString fehler;
    t.gemeldeteTabellen.clear();   // the animals and test days above
    ASSERT_TRUE(gruppenSpeichern(t.ctx, e, &fehler)) << fehler.toStdString();
    EXPECT_EQ(gruppe(kurz), QStringLiteral("Alle hoch"));
    // its tag ends with the listed one, but it was not listed
    EXPECT_EQ(gruppe(lang), QString());
    EXPECT_EQ(gruppe(ohne), QString());
    // After the write, only the animal table is reported as changed, and only once.
    EXPECT_EQ(t.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
}

TEST_F(Gruppierung, FehlgeschlagenesSpeichernLaesstAlleGruppen)
{
    const qint64 a = tier(QStringLiteral("DE 01"), QStringLiteral("A"), QStringLiteral("Alt A"));
    const qint64 b = tier(QStringLiteral("DE 02"), QStringLiteral("B"), QStringLiteral("Alt B"));
    test(a, QDate(2004, 1, 1), 35.0);
    test(b, QDate(2004, 1, 1), 35.0);
    // The trigger aborts only the setting of a non-empty group on B, so clearing passes but
    // writing "Hoch" to B fails.
    t.db().exec(QStringLiteral("CREATE TRIGGER voll BEFORE UPDATE OF Leistungsgruppe ON Tierdaten WHEN NEW.ID = %1 AND "
                               "NEW.Leistungsgruppe <> '' BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                    .arg(b));
    Gruppierungsoptionen o;
    o.ersetzen = true;
    benoetigteSpaltenSetzen(o);
    o.gruppen = {{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")}};
    QString fehler;
    t.gemeldeteTabellen.clear();   // the animals and test days above
    // Both animals are in "Hoch", so the write reaches B and fails there.
    EXPECT_FALSE(gruppenSpeichern(t.ctx, gruppieren(t.db(), o), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // A's group is back at "Alt A" after B failed, so the whole write-back is rolled back
    // together.
    EXPECT_EQ(gruppe(a), QStringLiteral("Alt A"));
    EXPECT_EQ(gruppe(b), QStringLiteral("Alt B"));
    // A failed write reports no changed table.
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());
}

} // namespace
