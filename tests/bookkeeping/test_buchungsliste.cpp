/*
 * Tests the booking lists. buchungsliste turns a journal's recordset into rows with monthly
 * subtotals, blank separators and a grand total. listenPruefen checks a year range, and
 * gruppierteListe counts and sums bookings per text column.
 * BuchungslisteLogik::buchungslisteerstellen combines the options, the user messages and the list
 * building. Tables are seeded directly with buchen, and amount cells are compared as formatted
 * strings.
 */
#include "bookkeeping/buchungsliste.h"

#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::bookkeeping;

namespace {

// Suffix of every amount cell: a space and the euro sign.
const QString E = QStringLiteral(" \u20AC");

QString eur(const char *betrag)
{
    return QString::fromUtf8(betrag) + E;
}

// Milk rows carry Abnehmer and Bemerkung; all other rows carry Ausgaben, Produkt and
// Handelspartner.
void buchen(db::Database &db, const QString &tabelle, QDate datum, Betrag ein, Betrag aus = {}, const QString &text1 = {},
            const QString &text2 = {})
{
    db::Fields f{{QStringLiteral("Datum"), datum}, {QStringLiteral("Einnahmen"), ein.alsWert()}};
    if (tabelle == QStringLiteral("Milchverkauf")) {
        f.emplace_back(QStringLiteral("Abnehmer"), text1);
        f.emplace_back(QStringLiteral("Bemerkung"), text2);
    } else {
        f.emplace_back(QStringLiteral("Ausgaben"), aus.alsWert());
        // A null text1 stores NULL as the product, which is how the empty group cell is tested.
        f.emplace_back(QStringLiteral("Produkt"), text1.isNull() ? QVariant() : QVariant(text1));
        f.emplace_back(QStringLiteral("Handelspartner"), text2);
    }
    db.insert(tabelle, f);
}

// The example ledger: 15.01.2004 income 100, 20.01.2004 expenses 50, 03.02.2004 income 30.
void beispiel(db::Database &db)
{
    buchen(db, QStringLiteral("Einverkauf"), QDate(2004, 1, 15), Betrag::ausEuro(100), {}, QStringLiteral("Weizen"),
           QStringLiteral("Müller"));
    buchen(db, QStringLiteral("Einverkauf"), QDate(2004, 1, 20), {}, Betrag::ausEuro(50), QStringLiteral("Diesel"),
           QStringLiteral("müller"));
    buchen(db, QStringLiteral("Einverkauf"), QDate(2004, 2, 3), Betrag::ausEuro(30), {}, QStringLiteral("Weizen"),
           QStringLiteral("Schmidt"));
}

QList<QStringList> zeilen(const output::Ergebnisliste &l)
{
    return l.zeilen();
}

TEST(Buchungsliste, MonatssummenDesBeispiels)
{
    test::TestContext t;
    beispiel(t.db());
    BuchungsjournalLogik logik(t.ctx, einverkaufKonfiguration());
    // Monthly subtotals with the first extra column, Produkt, on and the second off.
    const output::Ergebnisliste l = buchungsliste(einverkaufKonfiguration(), logik.buchungenlesen(), {{}, 0, true, {true, false}});
    ASSERT_EQ(l.anzahlSpalten(), 4);
    EXPECT_EQ(l.spalten().at(0).schluessel, QStringLiteral("datum"));
    EXPECT_EQ(l.spalten().at(2).beschriftung, QStringLiteral("Ausgaben"));
    EXPECT_EQ(l.spalten().at(3).beschriftung, QStringLiteral("Produkt"));
    const QList<QStringList> soll{
        {"15.01.2004", eur("100,00"), eur("0,00"), "Weizen"},
        {"20.01.2004", eur("0,00"), eur("50,00"), "Diesel"},
        {"Zwischensumme:", eur("100,00"), eur("50,00"), ""},
        {"", "", "", ""},
        {"03.02.2004", eur("30,00"), eur("0,00"), "Weizen"},
        {"Zwischensumme:", eur("30,00"), eur("0,00"), ""},
        {"", "", "", ""},
        {"", "", "", ""},
        {"Gesamtsumme:", eur("130,00"), eur("50,00"), ""},
    };
    // Each subtotal row leaves its text cell empty and is followed by a blank row, and one more
    // blank precedes the grand total, so two blanks follow February.
    EXPECT_EQ(zeilen(l), soll);
}

TEST(Buchungsliste, JanuarZweierJahreUndNullregeln)
{
    test::TestContext t;
    // Milk sales: a month with income 0 has no subtotal; January 2004 and January 2005 are two months.
    buchen(t.db(), QStringLiteral("Milchverkauf"), QDate(2004, 1, 10), Betrag::ausEuro(10), {}, QStringLiteral("A"));
    buchen(t.db(), QStringLiteral("Milchverkauf"), QDate(2005, 1, 10), Betrag::ausEuro(20), {}, QStringLiteral("B"));
    BuchungsjournalLogik milch(t.ctx, milchverkaufKonfiguration());
    output::Ergebnisliste l = buchungsliste(milchverkaufKonfiguration(), milch.buchungenlesen(), {{}, 0, true, {false}});
    QList<QStringList> soll{
        {"10.01.2004", eur("10,00"), "A"},  {"Zwischensumme:", eur("10,00"), ""}, {"", "", ""},
        {"10.01.2005", eur("20,00"), "B"},  {"Zwischensumme:", eur("20,00"), ""}, {"", "", ""},
        {"", "", ""},                       {"Gesamtsumme:", eur("30,00"), ""},
    };
    EXPECT_EQ(zeilen(l), soll);

    // Purchases: a month with income 0 and expenses above 0 keeps its subtotal; both 0 drop it.
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2004, 3, 1), {}, Betrag::ausEuro(5));
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2004, 4, 1), {}, {});
    BuchungsjournalLogik ev(t.ctx, einverkaufKonfiguration());
    l = buchungsliste(einverkaufKonfiguration(), ev.buchungenlesen(), {{}, 0, true, {false, false}});
    soll = {
        {"01.03.2004", eur("0,00"), eur("5,00")}, {"Zwischensumme:", eur("0,00"), eur("5,00")}, {"", "", ""},
        {"01.04.2004", eur("0,00"), eur("0,00")}, {"", "", ""},
        {"Gesamtsumme:", eur("0,00"), eur("5,00")},
    };
    // April has no subtotal and no blank of its own; only the blank before the total follows it.
    EXPECT_EQ(zeilen(l), soll);
}

TEST(Buchungsliste, WirtschaftsjahrLeererZeitraumUndSortierung)
{
    test::TestContext t;
    beispiel(t.db());
    // An extra 2003 row lets the year filter show its effect.
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2003, 12, 31), Betrag::ausEuro(7));
    BuchungsjournalLogik logik(t.ctx, einverkaufKonfiguration());
    const db::Recordset rs = logik.buchungenlesen();

    // Years 2004 to 2004 drop the 7 from 31.12.2003, so the 9 rows and the totals match the
    // example.
    output::Ergebnisliste l = buchungsliste(einverkaufKonfiguration(), rs, {{true, 2004, 2004}, 0, true, {false, false}});
    ASSERT_EQ(l.anzahlZeilen(), 9);
    EXPECT_EQ(l.zeilen().at(0).at(0), QStringLiteral("15.01.2004")); // no subtotal before the first listed booking
    EXPECT_EQ(l.zeilen().last(), (QStringList{"Gesamtsumme:", eur("130,00"), eur("50,00")}));

    // A range with no bookings gives only the blank row and a zero grand total.
    l = buchungsliste(einverkaufKonfiguration(), rs, {{true, 2010, 2011}, 0, true, {false, false}});
    EXPECT_EQ(zeilen(l), (QList<QStringList>{{"", "", ""}, {"Gesamtsumme:", eur("0,00"), eur("0,00")}}));

    // Sorted by income, highest first, without subtotals.
    l = buchungsliste(einverkaufKonfiguration(), rs, {{}, 1, false, {false, true}});
    QStringList daten;
    for (const QStringList &z : l.zeilen())
        daten << z.value(0);
    EXPECT_EQ(daten, (QStringList{"15.01.2004", "03.02.2004", "31.12.2003", "20.01.2004", "", "Gesamtsumme:"}));
    EXPECT_EQ(l.zeilen().at(0).value(3), QStringLiteral("Müller"));
}

// One year-check case: business-year flag, von and bis as typed, the bis expected after the check,
// and the expected reasons.
struct Pruefung
{
    bool wj;
    const char *von;
    const char *bis;
    const char *bisDanach;
    QStringList gruende;
};

class Listenpruefung : public testing::TestWithParam<Pruefung>
{
};

const QString Ordnung = QStringLiteral("...das 'Wirtschaftsjahr von' größer ist als das 'Wirtschaftsjahr bis'!");
const QString Bereich = QStringLiteral("...der Jahreszeitraum zwischen 1901 und 2099 liegen muß.");

TEST_P(Listenpruefung, OrdnungUndWorte)
{
    const Pruefung &p = GetParam();
    QString bis = QString::fromUtf8(p.bis);
    // listenPruefen may change bis in place, so a copy is passed and compared afterwards.
    EXPECT_EQ(listenPruefen(p.wj, QString::fromUtf8(p.von), bis).texts(), p.gruende);
    EXPECT_EQ(bis, QString::fromUtf8(p.bisDanach));
}

// An empty bis takes von's value when the business-year flag is set. Without the flag, empty
// fields fail the range but a reversed range passes. 1901 and 2099 are inclusive bounds; '*',
// letters and five digits fail. A reversed range lists the order reason first.
INSTANTIATE_TEST_SUITE_P(Faelle, Listenpruefung,
                         testing::Values(Pruefung{true, "2003", "", "2003", {}},
                                         Pruefung{false, "", "", "", {Bereich}},
                                         Pruefung{true, "1901", "2099", "2099", {}},
                                         Pruefung{true, "1900", "2004", "2004", {Bereich}},
                                         Pruefung{true, "2004", "2100", "2100", {Bereich}},
                                         Pruefung{true, "2100", "2004", "2004", {Ordnung, Bereich}},
                                         Pruefung{true, "*", "2004", "2004", {Bereich}},
                                         Pruefung{true, "abc", "2004", "2004", {Bereich}},
                                         Pruefung{true, "20041", "20041", "20041", {Bereich}},
                                         Pruefung{false, "2005", "2004", "2004", {}}));

TEST(Listenpruefung, Meldungstext)
{
    QString bis = QStringLiteral("2004");
    // The heading, a blank line, then each reason followed by the given separator.
    EXPECT_EQ(listenPruefungText(listenPruefen(true, QStringLiteral("2100"), bis), QStringLiteral("\n")),
              QStringLiteral("Die Daten können nicht gelistet werden, weil...\n\n") + Ordnung + u'\n' + Bereich + u'\n');
}

TEST(GruppierteListe, GebundeneJahreGrossKleinUndWaehrung)
{
    test::TestContext t;
    beispiel(t.db());
    buchen(t.db(), QStringLiteral("Einverkauf"), QDate(2005, 6, 1), Betrag::ausCent(1), {}, QString(), QStringLiteral("Müller"));
    // Grouped by Handelspartner for 2004, Müller and müller form one group of 2 bookings with 100
    // income and 50 expenses, while the 2005 row is outside. The group name is compared in lower
    // case only.
    const auto l = gruppierteListe(t.db(), einverkaufKonfiguration(), 1, {true, 2004, 2004});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->spalten().at(0).beschriftung, QStringLiteral("Handelspartner"));
    EXPECT_EQ(l->spalten().at(1).beschriftung, QStringLiteral("Anzahl"));
    EXPECT_EQ(l->spalten().at(2).beschriftung, QStringLiteral("Einnahme"));
    EXPECT_EQ(l->spalten().at(3).beschriftung, QStringLiteral("Ausgabe"));
    ASSERT_EQ(l->anzahlZeilen(), 2);
    EXPECT_EQ(l->zeilen().at(0).mid(1), (QStringList{"2", eur("100,00"), eur("50,00")}));
    EXPECT_EQ(l->zeilen().at(0).at(0).toLower(), QStringLiteral("müller"));
    EXPECT_EQ(l->zeilen().at(1), (QStringList{"Schmidt", "1", eur("30,00"), eur("0,00")}));

    // No value in the group column: one row with an empty group cell.
    const auto p = gruppierteListe(t.db(), einverkaufKonfiguration(), 2, {false, 0, 0});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->zeilen().at(0), (QStringList{"", "1", eur("0,01"), eur("0,00")}));

    // No bookings in the range gives no list at all.
    EXPECT_FALSE(gruppierteListe(t.db(), einverkaufKonfiguration(), 1, {true, 2010, 2010}));
}

TEST(Buchungslistenklick, LeeresJournalErzwungeneOrdnungUndKeineGruppen)
{
    test::TestContext t;
    BuchungslisteLogik liste(t.ctx, milchverkaufKonfiguration());
    BuchungsjournalLogik logik(t.ctx, milchverkaufKonfiguration());
    JournalOptionen o;
    o.jahrVon = QStringLiteral("2004");
    // With no bookings, all three list kinds show the same message and return nothing; the empty
    // jahrBis is set to 2004 on the way.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(liste.buchungslisteerstellen(i, logik.buchungenlesen(), o));
        EXPECT_EQ(t.ui.lastText(), QStringLiteral("Es existieren noch keine Datensätze (Buchungen)."));
    }
    EXPECT_EQ(o.jahrBis, QStringLiteral("2004"));

    buchen(t.db(), QStringLiteral("Milchverkauf"), QDate(2004, 1, 10), Betrag::ausEuro(10), {}, QStringLiteral("A"));
    o.monatlich = true;
    o.sortierung = 1;
    t.ui.clear();
    // A monthly list needs date order: o.sortierung 1 is reset to 0 with a notice, and the list is
    // still built.
    const auto l = liste.buchungslisteerstellen(0, logik.buchungenlesen(), o);
    ASSERT_TRUE(l);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Die monatliche Abrechnung ist nur sortiert nach Datum möglich. Die Sortierung "
                                              "wird deshalb umgestellt!"));
    EXPECT_EQ(o.sortierung, 0);

    o.buchungsauswahl = 1;
    o.jahrVon = o.jahrBis = QStringLiteral("2010");
    // Period choice 1 with 2010 to 2010 matches no booking, which gives a different message from
    // an empty journal.
    EXPECT_FALSE(liste.buchungslisteerstellen(2, logik.buchungenlesen(), o));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
}

} // namespace
