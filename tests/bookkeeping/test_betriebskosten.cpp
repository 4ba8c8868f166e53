/*
 * Tests the Betriebskosten journal, which has income, expenses and one remark column. It covers
 * the journal's configuration, the totals line, the save rules, deletion with confirmation and
 * beep, and the monthly and grouped lists. Rows come either from BuchungsjournalLogik::speichern,
 * which checks and normalises the input, or from buchen, which writes straight into the table
 * without checks. The flat lists are built by buchungsliste from buchungenlesen's recordset; the
 * grouped list is built by gruppierteListe directly from the database.
 */
#include "bookkeeping/buchungsjournal.h"
#include "bookkeeping/buchungsliste.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;

namespace {

// Read at test time: the configuration's statics are set up with the library's.
const JournalKonfiguration &K()
{
    return betriebskostenKonfiguration();
}

// Expected currency cell: the amount, a space and the euro sign.
QString eur(const char *betrag)
{
    return QString::fromUtf8(betrag) + QStringLiteral(" \u20AC");
}

// Direct insert that bypasses speichern's checks; {} amounts are default Betrag values stored
// through alsWert.
void buchen(db::Database &db, QDate datum, Betrag ein, Betrag aus, const QString &bemerkung = {})
{
    db.insert(QStringLiteral("Betriebskosten"), {{QStringLiteral("Datum"), datum},
                                                 {QStringLiteral("Einnahmen"), ein.alsWert()},
                                                 {QStringLiteral("Ausgaben"), aus.alsWert()},
                                                 {QStringLiteral("Bemerkung"), bemerkung}});
}

TEST(Betriebskosten, Konfiguration)
{
    EXPECT_EQ(K().fenster, QStringLiteral("KV_Betriebskosten"));
    EXPECT_EQ(K().titel, QStringLiteral("Betriebskosten / Betriebseinnahmen"));
    EXPECT_EQ(K().raster, QStringLiteral("libetrkost"));
    EXPECT_EQ(K().rasterspalten, (QStringList{"Datum", "Einnahmen", "Ausgaben", "Bemerkung", "ID"}));
    EXPECT_EQ(K().sortierSlot, 64);
    ASSERT_EQ(K().zusatzspalten.size(), 1);
    EXPECT_EQ(K().zusatzspalten.at(0).slot, 66);
    ASSERT_EQ(K().gruppierungen.size(), 1);
    EXPECT_EQ(K().gruppierungen.at(0).beschriftung, QStringLiteral("Liste gruppiert nach &Bemerkungen"));
}

TEST(Betriebskosten, SummenzeileLeerUndAusgabenUeberEinnahmen)
{
    test::TestContext t;
    BuchungsjournalLogik logik(t.ctx, K());
    // With no rows every sum is 0,00. After 100 income and 300 expenses, Gesamt is 100 - 300 =
    // -200,00, so the total may be negative.
    EXPECT_EQ(logik.summenzeile(),
              QStringLiteral("Anzahl Buchungen: 0    Summe Einnahmen: 0,00    Summe Ausgaben: 0,00    Gesamt: 0,00"));
    buchen(t.db(), QDate(2004, 1, 15), Betrag::ausEuro(100), {});
    buchen(t.db(), QDate(2004, 1, 20), {}, Betrag::ausEuro(300));
    EXPECT_EQ(logik.summenzeile(),
              QStringLiteral("Anzahl Buchungen: 2    Summe Einnahmen: 100,00    Summe Ausgaben: 300,00    Gesamt: -200,00"));
}

TEST(Betriebskosten, BetragsregelBeideGruendeUndSpeichern)
{
    test::TestContext t;
    BuchungsjournalLogik logik(t.ctx, K());
    // An empty date and both amounts at 0,00 fail with both reasons at once, date first; speichern
    // returns 0 when nothing is stored.
    BuchungEingabe leer{QString(), {QStringLiteral("0,00"), QStringLiteral("0,00")}, {QString()}};
    EXPECT_EQ(logik.speichern(0, leer, 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                              "...das Datum nicht korrekt ist.\n"
                                              "...entweder Einnahmen oder Ausgaben eingetragen werden müssen.\n"));

    // Income 0 with expenses 12.5 passes, since one side above zero is enough. The remark is
    // trimmed, its apostrophe becomes a backtick, and it is cut to 50 characters.
    BuchungEingabe nurAusgabe{QStringLiteral("01.02.2004"), {QStringLiteral("0"), QStringLiteral("12.5")},
                              {QStringLiteral("  Diesel's Tank ") + QString(60, u'x')}};
    const qint64 id = logik.speichern(0, nurAusgabe, 0);
    ASSERT_GT(id, 0);
    // '1.234,5' reads as 1234,50. Sums: income 0 + 1234,50; expenses 12,50 + 40,00 = 52,50; Gesamt
    // 1182,00.
    BuchungEingabe beide{QStringLiteral("02.02.2004"), {QStringLiteral("1.234,5"), QStringLiteral("40")}, {QString()}};
    ASSERT_GT(logik.speichern(0, beide, 0), 0);
    const auto gelesen = logik.uebernehmen(id);
    ASSERT_TRUE(gelesen);
    // uebernehmen returns amounts formatted with a comma and two decimals.
    EXPECT_EQ(gelesen->betraege, (QStringList{"0,00", "12,50"}));
    EXPECT_EQ(gelesen->texte.at(0).size(), 50);
    EXPECT_TRUE(gelesen->texte.at(0).startsWith(QStringLiteral("Diesel`s Tank x")));
    EXPECT_EQ(logik.summenzeile(),
              QStringLiteral("Anzahl Buchungen: 2    Summe Einnahmen: 1234,50    Summe Ausgaben: 52,50    Gesamt: 1182,00"));
}

TEST(Betriebskosten, PiepNurNachLoeschen)
{
    test::TestContext t;
    // With setQuittungston(1), a completed deletion beeps.
    t.settings.setQuittungston(1);
    BuchungsjournalLogik logik(t.ctx, K());
    buchen(t.db(), QDate(2004, 1, 1), Betrag::ausEuro(1), {});
    buchen(t.db(), QDate(2004, 1, 2), Betrag::ausEuro(2), {});
    // IDs 1 and 2 rely on the fresh table numbering its rows from 1.
    const QList<qint64> ids{1, 2};
    t.ui.beeps = 0;
    // Two rows need confirmation. The queued No keeps both rows and gives no beep here, unlike the
    // milk journal, yet the call still returns true.
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_TRUE(logik.markierteLoeschen(ids));
    EXPECT_EQ(t.ui.beeps, 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Betriebskosten")).toInt(), 2);
    t.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_TRUE(logik.markierteLoeschen(ids));
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Betriebskosten")).toInt(), 0);
}

TEST(Betriebskosten, MonatssummenDesBeispiels)
{
    test::TestContext t;
    buchen(t.db(), QDate(2004, 1, 15), Betrag::ausEuro(100), {}, QStringLiteral("Milchgeld"));
    buchen(t.db(), QDate(2004, 1, 20), {}, Betrag::ausEuro(50), QStringLiteral("Diesel"));
    buchen(t.db(), QDate(2004, 2, 3), Betrag::ausEuro(30), {}, QStringLiteral("Milchgeld"));
    buchen(t.db(), QDate(2004, 3, 3), {}, {}, QStringLiteral("leer"));
    BuchungsjournalLogik logik(t.ctx, K());
    // No year filter, sort 0, monthly subtotals and the one extra column off, so only date, income
    // and expenses remain.
    const output::Ergebnisliste l = buchungsliste(K(), logik.buchungenlesen(), {{}, 0, true, {false}});
    ASSERT_EQ(l.anzahlSpalten(), 3);
    EXPECT_EQ(l.spalten().at(1).schluessel, QStringLiteral("einnahmen"));
    EXPECT_EQ(l.spalten().at(2).schluessel, QStringLiteral("ausgaben"));
    // March sums to 0 on both sides, so it gets no subtotal.
    const QList<QStringList> soll{
        {"15.01.2004", eur("100,00"), eur("0,00")},
        {"20.01.2004", eur("0,00"), eur("50,00")},
        {"Zwischensumme:", eur("100,00"), eur("50,00")},
        {"", "", ""},
        {"03.02.2004", eur("30,00"), eur("0,00")},
        {"Zwischensumme:", eur("30,00"), eur("0,00")},
        {"", "", ""},
        {"03.03.2004", eur("0,00"), eur("0,00")},
        {"", "", ""},
        {"Gesamtsumme:", eur("130,00"), eur("50,00")},
    };
    // Each subtotal is followed by a blank row. A month without a subtotal gets no blank of its
    // own, and one blank always precedes the grand total of 100 + 30 income and 50 expenses.
    EXPECT_EQ(l.zeilen(), soll);

    // Without subtotals the second row is the 20.01. booking, and the extra column shows its
    // remark, Diesel.
    const output::Ergebnisliste mit = buchungsliste(K(), logik.buchungenlesen(), {{}, 0, false, {true}});
    ASSERT_EQ(mit.anzahlSpalten(), 4);
    EXPECT_EQ(mit.spalten().at(3).schluessel, QStringLiteral("bemerkung"));
    EXPECT_EQ(mit.zeilen().at(1).at(3), QStringLiteral("Diesel"));
}

TEST(Betriebskosten, GruppierteListeZweiJahreMitRaendern)
{
    test::TestContext t;
    buchen(t.db(), QDate(2002, 12, 31), Betrag::ausEuro(1000), {}, QStringLiteral("Milchgeld"));
    buchen(t.db(), QDate(2003, 1, 1), Betrag::ausEuro(100), {}, QStringLiteral("Milchgeld"));
    buchen(t.db(), QDate(2003, 6, 1), {}, Betrag::ausEuro(40), QStringLiteral("Diesel"));
    buchen(t.db(), QDate(2004, 12, 31), Betrag::ausEuro(20), Betrag::ausEuro(5), QStringLiteral("Milchgeld"));
    buchen(t.db(), QDate(2004, 3, 1), {}, Betrag::ausEuro(7), QString());
    buchen(t.db(), QDate(2005, 1, 1), Betrag::ausEuro(500), {}, QStringLiteral("Diesel"));
    // Grouping 1 groups by remark for the years 2003 to 2004. The 31.12.2002 and 01.01.2005 rows
    // fall outside and both edge dates inside, so Milchgeld has 2 bookings with 100 + 20 income
    // and 5 expenses.
    const auto l = gruppierteListe(t.db(), K(), 1, {true, 2003, 2004});
    ASSERT_TRUE(l);
    ASSERT_EQ(l->anzahlSpalten(), 4);
    EXPECT_EQ(l->spalten().at(0).beschriftung, QStringLiteral("Bemerkung"));
    EXPECT_EQ(l->spalten().at(3).beschriftung, QStringLiteral("Ausgabe"));
    QList<QStringList> ist = l->zeilen();
    // Rows are sorted before comparing so the check doesn't depend on group order; the empty
    // remark forms its own group.
    std::sort(ist.begin(), ist.end());
    const QList<QStringList> soll{
        {"", "1", eur("0,00"), eur("7,00")},
        {"Diesel", "1", eur("0,00"), eur("40,00")},
        {"Milchgeld", "2", eur("120,00"), eur("5,00")},
    };
    EXPECT_EQ(ist, soll);
}

} // namespace
