/*
 * Tests BuchungsjournalLogik with the milk-sales and purchase/sales configurations. It covers the
 * save reasons and amount rules, the totals line, exact cent sums, text trimming, the pick list,
 * deleting marked rows and the stored options. A parameterised suite passes each input through
 * speichern and expects either one stored row with a beep or no row with the reasons message.
 * Other tests seed tables with buchen, which skips all checks. Each test has its own TestContext
 * holding the database, the settings and a Ui that records texts, beeps and queued answers.
 */
#include "bookkeeping/buchungsjournal.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;

namespace {

// One save case. konfiguration is a function pointer, called inside the test, so the configuration
// is read only when the test runs.
struct Fall
{
    const char *name;
    const JournalKonfiguration &(*konfiguration)();
    QString datum;
    QStringList betraege;
    QStringList gruende; // empty: stored
};

class Speichern : public testing::TestWithParam<Fall>
{
};

// Reason lines start with '...' and are listed under a fixed heading.
const QString DatumFalsch = QStringLiteral("...das Datum nicht korrekt ist.");
const QString MilchRegel = QStringLiteral("...die Einnahmen größer als 0 sein müssen.");
const QString EinVerkaufRegel = QStringLiteral("...entweder Einnahmen oder Ausgaben eingetragen werden müssen.");

TEST_P(Speichern, GruendeInIhrerOrdnungUndBetragsregel)
{
    const Fall &f = GetParam();
    test::TestContext t;
    BuchungsjournalLogik logik(t.ctx, f.konfiguration());
    BuchungEingabe e{f.datum, f.betraege, {QStringLiteral("Molkerei"), QStringLiteral("x")}};
    // Mode 0 inserts and returns the new ID, or 0 when nothing was stored; mode 1, used below,
    // overwrites the row given as the third argument.
    const qint64 id = logik.speichern(0, e, 0);
    // Counting rows confirms that a rejected input left the table untouched.
    const int anzahl = t.db().scalar(QStringLiteral("SELECT count(*) FROM ") + f.konfiguration().tabelle).toInt();
    if (f.gruende.isEmpty()) {
        EXPECT_GT(id, 0);
        EXPECT_EQ(anzahl, 1);
        // A successful save beeps once with the fresh context's settings.
        EXPECT_EQ(t.ui.beeps, 1);
    } else {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(anzahl, 0);
        // Reasons come in a fixed order, date first, and each line ends with a newline.
        EXPECT_EQ(t.ui.lastText(),
                  QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n") + f.gruende.join(u'\n') + u'\n');
    }
}

// Milk needs income above 0, so 0,00 fails and one cent passes. 31.02. and '1.2.' are not valid
// dates. '-3' and '12a' give the invalid-amount reason, not the above-zero rule. For purchases one
// nonzero side is enough, and two empty amounts fail the either-or rule. Each case is named after
// its name field.
INSTANTIATE_TEST_SUITE_P(
    Konfigurationen, Speichern,
    testing::Values(
        Fall{"MilchNull", milchverkaufKonfiguration, "01.02.2004", {"0,00"}, {MilchRegel}},
        Fall{"MilchEinCent", milchverkaufKonfiguration, "01.02.2004", {"0,01"}, {}},
        Fall{"MilchDatumUndBetrag", milchverkaufKonfiguration, "", {"0"}, {DatumFalsch, MilchRegel}},
        Fall{"Milch31Februar", milchverkaufKonfiguration, "31.02.2004", {"5"}, {DatumFalsch}},
        Fall{"MilchMinus", milchverkaufKonfiguration, "01.02.2004", {"-3"},
             {QStringLiteral("...die Einnahmen keinen gültigen Betrag enthalten.")}},
        Fall{"MilchBuchstaben", milchverkaufKonfiguration, "01.02.2004", {"12a"},
             {QStringLiteral("...die Einnahmen keinen gültigen Betrag enthalten.")}},
        Fall{"EinVerkaufBeideNull", einverkaufKonfiguration, "01.02.2004", {"0,00", "0,00"}, {EinVerkaufRegel}},
        Fall{"EinVerkaufNurAusgaben", einverkaufKonfiguration, "01.02.2004", {"0,00", "5,00"}, {}},
        Fall{"EinVerkaufBeide", einverkaufKonfiguration, "01.02.2004", {"3", "5"}, {}},
        Fall{"EinVerkaufDatumUndBetrag", einverkaufKonfiguration, "1.2.", {"", ""}, {DatumFalsch, EinVerkaufRegel}}),
    [](const testing::TestParamInfo<Fall> &i) { return std::string(i.param.name); });

// Inserts a booking straight into the table.
void buchen(db::Database &db, const QString &tabelle, QDate datum, Betrag ein, Betrag aus = {})
{
    db::Fields f{{QStringLiteral("Datum"), datum}, {QStringLiteral("Einnahmen"), ein.alsWert()}};
    // Milk rows get no Ausgaben field; rows for every other table do.
    if (tabelle != QStringLiteral("Milchverkauf"))
        f.emplace_back(QStringLiteral("Ausgaben"), aus.alsWert());
    db.insert(tabelle, f);
}

TEST(Summenzeile, LeeresJournalUndBeispiel)
{
    test::TestContext t;
    BuchungsjournalLogik milch(t.ctx, milchverkaufKonfiguration());
    BuchungsjournalLogik ev(t.ctx, einverkaufKonfiguration());
    // The milk line shows only count and income; the purchase line adds expenses and Gesamt as
    // income minus expenses.
    EXPECT_EQ(milch.summenzeile(), QStringLiteral("Anzahl Buchungen: 0    Summe Einnahmen: 0,00"));
    EXPECT_EQ(ev.summenzeile(), QStringLiteral("Anzahl Buchungen: 0    Summe Einnahmen: 0,00    Summe Ausgaben: 0,00    "
                                               "Gesamt: 0,00"));
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2004, 1, 15), Betrag::ausEuro(100));
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2004, 1, 20), {}, Betrag::ausEuro(50));
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2004, 2, 3), Betrag::ausEuro(30));
    // 100 + 30 income, 50 expenses, Gesamt 130 - 50 = 80,00.
    EXPECT_EQ(ev.summenzeile(), QStringLiteral("Anzahl Buchungen: 3    Summe Einnahmen: 130,00    Summe Ausgaben: 50,00    "
                                               "Gesamt: 80,00"));
    buchen(t.db(), QStringLiteral("Milchverkauf"), QDate(2004, 1, 15), Betrag::ausEuro(100));
    buchen(t.db(), QStringLiteral("Milchverkauf"), QDate(2004, 2, 3), Betrag::ausEuro(30));
    EXPECT_EQ(milch.summenzeile(), QStringLiteral("Anzahl Buchungen: 2    Summe Einnahmen: 130,00"));
}

TEST(Summenzeile, VieleCentBleibenExakt)
{
    test::TestContext t;
    BuchungsjournalLogik ev(t.ctx, einverkaufKonfiguration());
    // 1000 rows of 1 and 10 cents must sum exactly to 10,00 and 100,00 with no drift; Gesamt is 10
    // - 100 = -90,00.
    for (int i = 0; i < 1000; ++i)
        buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2004, 1, 1), Betrag::ausCent(1), Betrag::ausCent(10));
    const JournalSummen s = ev.summen();
    EXPECT_EQ(s.summen.value(0), Betrag::ausEuro(10));
    EXPECT_EQ(s.summen.value(1), Betrag::ausEuro(100));
    EXPECT_EQ(ev.summenzeile(), QStringLiteral("Anzahl Buchungen: 1000    Summe Einnahmen: 10,00    Summe Ausgaben: 100,00    "
                                               "Gesamt: -90,00"));
}

TEST(Speichern, GrosserBetragBleibtBeimUeberschreiben)
{
    test::TestContext t;
    BuchungsjournalLogik logik(t.ctx, milchverkaufKonfiguration());
    // Thousands separators are accepted, and speichern writes the normalised form back into e:
    // separators gone, comma as decimal.
    BuchungEingabe e{QStringLiteral("15.01.2004"), {QStringLiteral("1.234.567,89")}, {}};
    const qint64 id = logik.speichern(0, e, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(e.betraege.value(0), QStringLiteral("1234567,89"));
    auto geladen = logik.uebernehmen(id);
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->betraege.value(0), QStringLiteral("1234567,89"));
    // Overwriting with mode 1 keeps the same ID and all 123456789 cents.
    ASSERT_EQ(logik.speichern(1, *geladen, id), id);
    EXPECT_EQ(Betrag::ausWert(t.db().scalar(QStringLiteral("SELECT Einnahmen FROM Milchverkauf WHERE ID = ?"), {id})),
              Betrag::ausCent(123456789));
    // More than two decimals: stored as the field shows it, to the cent.
    BuchungEingabe d{QStringLiteral("15.01.2004"), {QStringLiteral("12.345")}, {}};
    const qint64 id2 = logik.speichern(0, d, 0);
    EXPECT_EQ(d.betraege.value(0), QStringLiteral("12,35"));
    EXPECT_EQ(Betrag::ausWert(t.db().scalar(QStringLiteral("SELECT Einnahmen FROM Milchverkauf WHERE ID = ?"), {id2})),
              Betrag::ausCent(1235));
}

TEST(Speichern, TexteGekuerztMitBacktickUndUeberschreibenOhneZeile)
{
    test::TestContext t;
    BuchungsjournalLogik logik(t.ctx, einverkaufKonfiguration());
    // Both texts are trimmed, the apostrophe becomes a backtick, and each is cut to 50 characters;
    // e is updated in place.
    BuchungEingabe e{QStringLiteral("15.01.2004"), {QStringLiteral("1"), QStringLiteral("0")},
                     {QStringLiteral("  Bauer's Heu  "), QString(60, QLatin1Char('x'))}};
    const qint64 id = logik.speichern(0, e, 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(e.texte.value(0), QStringLiteral("Bauer`s Heu"));
    EXPECT_EQ(e.texte.value(1), QString(50, QLatin1Char('x')));
    // The table holds the same normalised texts that were written back into e.
    const db::Recordset rs = t.db().query(QStringLiteral("SELECT Produkt, Handelspartner FROM Einverkauf"));
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("Bauer`s Heu"));
    EXPECT_EQ(rs.valueAt(0, 1).toString().size(), 50);

    t.ui.clear();
    // Mode 1 with ID 0 means no row is marked, so nothing is saved and a prompt is shown.
    EXPECT_EQ(logik.speichern(1, e, 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
}

TEST(Auswahlliste, DeutscheOrdnungUndExaktesErgaenzen)
{
    test::TestContext t;
    BuchungsjournalLogik logik(t.ctx, milchverkaufKonfiguration());
    // The names include an empty one and two spellings that differ only in case.
    for (const char *a : {"Zentrale", "Äpfelhof", "molkerei", "Molkerei", ""}) {
        BuchungEingabe e{QStringLiteral("15.01.2004"), {QStringLiteral("1")}, {QString::fromUtf8(a), QString()}};
        ASSERT_GT(logik.speichern(0, e, 0), 0);
    }
    // The empty value comes first, Äpfelhof sorts next in German order, Zentrale is last, and both
    // case variants of Molkerei stay, for 5 entries.
    QStringList liste = logik.auswahlliste(QStringLiteral("Abnehmer"));
    EXPECT_EQ(liste.size(), 5);
    EXPECT_EQ(liste.first(), QString());
    EXPECT_EQ(liste.at(1), QStringLiteral("Äpfelhof"));
    EXPECT_EQ(liste.last(), QStringLiteral("Zentrale"));
    // A value is added only if it isn't present by exact comparison: 'Zentrale' exists, while
    // 'zentrale' is appended at the end and returns true.
    EXPECT_FALSE(BuchungsjournalLogik::auswahllisteergaenzen(liste, QStringLiteral("Zentrale")));
    EXPECT_TRUE(BuchungsjournalLogik::auswahllisteergaenzen(liste, QStringLiteral("zentrale")));
    EXPECT_EQ(liste.last(), QStringLiteral("zentrale"));
}

TEST(MarkierteLoeschen, EineOhneFrageMehrereMitFrageInEinerTransaktion)
{
    test::TestContext t;
    t.settings.setQuittungston(1);
    BuchungsjournalLogik logik(t.ctx, milchverkaufKonfiguration());
    QList<qint64> ids;
    // Six rows with amounts 1 to 6; their IDs are kept for the deletions.
    for (int i = 1; i <= 6; ++i) {
        BuchungEingabe e{QStringLiteral("15.01.2004"), {QString::number(i)}, {}};
        ids << logik.speichern(0, e, 0);
    }
    t.ui.clear();
    t.ui.beeps = 0;
    // An empty selection is refused with a prompt and returns false.
    EXPECT_FALSE(logik.markierteLoeschen({}));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst die zu löschenden Datensätze aus!"));

    t.ui.clear();
    // A single row is deleted without asking, then a beep follows.
    EXPECT_TRUE(logik.markierteLoeschen({ids.at(0)}));
    EXPECT_TRUE(t.ui.texts().isEmpty());
    EXPECT_EQ(t.ui.beeps, 1);

    // Five rows need confirmation; after No nothing is deleted, but the call still returns true.
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_TRUE(logik.markierteLoeschen(ids.mid(1)));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Sollen wirklich alle 5 Datensätze gelöscht werden?"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Milchverkauf")).toInt(), 5);
    EXPECT_EQ(t.ui.beeps, 2); // the beep follows the No too

    t.ui.answers.push_back(Ui::Answer::Yes);
    // With Yes all five remaining rows are deleted.
    EXPECT_TRUE(logik.markierteLoeschen(ids.mid(1)));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Milchverkauf")).toInt(), 0);
}

TEST(Optionen, RundlaufMitGeteiltenSlots)
{
    test::TestContext t;
    BuchungsjournalLogik milch(t.ctx, milchverkaufKonfiguration());
    BuchungsjournalLogik ev(t.ctx, einverkaufKonfiguration());
    // Fresh options: sort 0 and one extra flag, one for each extra column of the milk journal.
    JournalOptionen o = milch.optionenLaden();
    EXPECT_EQ(o.sortierung, 0);
    EXPECT_EQ(o.zusatz.size(), 1);
    o.sortierung = 3;
    o.buchungsauswahl = 1;
    o.monatlich = true;
    o.zusatz = {true};
    o.jahrVon = QStringLiteral("2003");
    o.jahrBis = QStringLiteral("*");
    milch.optionenSpeichern(o);
    // The sort value is read back from slot 82 and buchungsauswahl from slot 83.
    EXPECT_EQ(t.settings.wert(82), 3);
    EXPECT_EQ(t.settings.wert(83), 1);

    // The purchase journal shares the period choice, the monthly flag and the years with milk. Its
    // sort value is its own, and its two extra flags stay false.
    JournalOptionen e = ev.optionenLaden();
    EXPECT_EQ(e.sortierung, 0);   // its own sort slot
    EXPECT_EQ(e.buchungsauswahl, 1);
    EXPECT_TRUE(e.monatlich);
    EXPECT_EQ(e.zusatz, (QList<bool>{false, false}));
    EXPECT_EQ(e.jahrVon, QStringLiteral("2003"));
    EXPECT_EQ(e.jahrBis, QStringLiteral("*"));

    // Values outside the options count as 0.
    t.settings.setEinverkaufSortierung(9);
    // Sort 9 and period 2 are out of range for this journal and load as 0.
    t.settings.setBuchhaltungZeitraum(2);
    e = ev.optionenLaden();
    EXPECT_EQ(e.sortierung, 0);
    EXPECT_EQ(e.buchungsauswahl, 0);
}

} // namespace
