// Rankings: every list kind on a small herd of its own, the count N at its edges, direction,
// the females-only and selected-only filters, feed totals of zero and below, time spans of zero
// and below and after a change of the working date, the count box and the kept options.
#include "testcontext.h"

#include "reports/berichtsoptionen.h"
#include "reports/hitlisten.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::reports;
using L = QStringList;

namespace {

// 1 Anna and 3 Carla are selected; 3 Carla and 5 Dora have left; 4 Max is male, 5 Dora has no
// sex, 6 Erna no birth date. Kennung 99 belongs to no animal.
const char *const kHerde = R"SQL(
INSERT INTO Tierdaten (ID, Lebensnr, TierName, StallPlatz, Selektiert, Geschlecht, Geburtsdatum, Zugangsdatum, Abgangsdatum,
                       L_Rindern, L_Besamung, L_Traechtigkeit, L_Trocken, L_Kalbung) VALUES
 (1, 'DE 01', 'Anna', 'A1', 'X', 'W', '2004-03-01', NULL, NULL, '2009-01-05', '2009-02-01', '2009-03-01', '2009-04-20', '2009-03-10'),
 (2, 'DE 02', 'Berta', 'A2', NULL, 'W', '2005-04-02', '2005-04-02', NULL, NULL, '2009-06-15', NULL, NULL, '2009-05-01'),
 (3, 'DE 03', 'Carla', 'B1', 'X', 'W', '2003-05-03', '2003-06-02', '2008-11-30', '2008-05-20', '2008-06-01', '2008-05-01', NULL, '2007-05-01'),
 (4, 'DE 04', 'Max', 'B2', NULL, 'M', '2008-01-04', '2008-02-03', NULL, '2009-01-01', '2009-02-01', '2009-03-01', NULL, '2009-03-01'),
 (5, 'DE 05', 'Dora', 'C1', NULL, NULL, '2008-02-05', '2008-02-04', '2009-01-01', NULL, '2009-01-01', NULL, NULL, NULL),
 (6, 'DE 06', 'Erna', 'C2', NULL, 'W', NULL, NULL, NULL, NULL, '2009-03-01', NULL, NULL, NULL);

INSERT INTO MLPDaten (ID, Kennung, Datum, Menge, Fett, Zellzahl) VALUES
 (1, 1, '2009-05-01', 31.4, NULL, 150),
 (2, 1, '2009-06-01', 28.25, 4.125, 95),
 (3, 3, '2008-05-01', 31.4, 2.675, 90),
 (4, 4, '2009-05-01', 10, 3, NULL),
 (5, 2, '2009-05-02', NULL, 3.5, 1200),
 (6, 99, '2009-05-03', 50, 5, 7);

INSERT INTO Rindern (ID, Kennung, Datum, Kosten) VALUES
 (1, 1, '2009-01-05', 12.5), (2, 4, '2009-02-01', 99), (3, 3, '2008-04-01', NULL), (4, 5, '2008-12-01', 5);

INSERT INTO Besamung (ID, Kennung, Datum, Kosten) VALUES
 (1, 1, '2005-06-01', 20), (2, 1, '2005-05-01', 15.5), (3, 3, '2004-07-01', 15.5), (4, 4, '2008-10-01', 1), (5, 6, '2009-03-01', 3);

INSERT INTO Gesundheitsdaten (ID, Kennung, Datum, Kosten) VALUES
 (1, 4, '2009-03-03', 30.005), (2, 1, '2008-12-31', 12), (3, 5, '2008-06-01', 40);

INSERT INTO Geburtenzugang (ID, Kennung, Datum, Gewicht, Wert, Kosten) VALUES
 (1, 1, '2009-03-10', 38.5, 100, NULL), (2, 1, '2009-03-10', 41, 120, NULL), (3, 3, '2007-05-01', NULL, 80.5, 7),
 (4, 4, '2009-01-01', 60, 500, 9);

INSERT INTO Futterdaten (ID, Kennung, Datum, Sommer, Kosten) VALUES
 (1, 1, '2009-05-01', 'J', 1.005), (2, 1, '2009-05-02', 'J', 1.005), (3, 1, '2009-01-01', 'N', 18),
 (4, 2, '2009-05-01', 'J', 5), (5, 2, '2009-05-02', 'J', -5), (6, 4, '2009-05-01', 'J', 3.5),
 (7, 3, '2008-05-01', 'J', -2), (8, 99, '2009-05-01', 'J', 70), (9, 5, '2008-06-01', 'J', NULL);

INSERT INTO Einverkauf (ID, Datum, Einnahmen, Ausgaben, Produkt) VALUES
 (1, '2009-01-01', NULL, 100, 'Kraftfutter'), (2, '2009-02-01', 250.5, NULL, 'Kalb'), (3, '2009-03-01', 0, 0, 'Stroh');
INSERT INTO Betriebskosten (ID, Datum, Einnahmen, Ausgaben, Bemerkung) VALUES
 (1, '2009-01-15', 10, 20, 'Strom'), (2, NULL, NULL, 5.555, 'Diesel');
INSERT INTO Milchverkauf (ID, Datum, Einnahmen, Abnehmer) VALUES
 (1, '2009-01-31', 1234.56, 'Molkerei'), (2, '2009-02-28', 999.99, 'Molkerei');
)SQL";

class Hitherde : public test::TestContext
{
public:
    Hitherde() { db().execScript(QString::fromUtf8(kHerde)); }
};

HitlistenOptionen opt(bool absteigend = false, const QString &n = QStringLiteral("1000"), bool nurSelektierte = false)
{
    return {absteigend, n, nurSelektierte};
}

QList<L> zeilen(const Berichtsausgang &a)
{
    QList<L> out;
    for (int z = 0; z < a.tabelle.anzahlZeilen(); ++z)
        out << a.tabelle.zeile(z);
    return out;
}

QString tage(const QDate &a, const QDate &b)
{
    return QLatin1Char(' ') + QString::number(a.daysTo(b));
}

const QDate kArbeitsdatum(2009, 6, 15);

struct Fall
{
    const char *name;
    Hitgruppe gruppe;
    int index;
    HitlistenOptionen optionen;
    QList<L> erwartet;   // empty: "Keine zu listenden Daten gefunden"
};

void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.name;
}

class HitlistenFall : public ::testing::TestWithParam<Fall>
{
};

TEST_P(HitlistenFall, ZeilenUndZellen)
{
    Hitherde h;
    const Fall &f = GetParam();
    const Berichtsausgang a = hitliste(f.gruppe, f.index, f.optionen, h.db(), kArbeitsdatum);
    if (f.erwartet.isEmpty()) {
        EXPECT_EQ(a.art, Berichtsausgang::Art::Meldung);
        EXPECT_EQ(a.meldung, kKeineDaten);
        return;
    }
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    EXPECT_EQ(zeilen(a), f.erwartet);
}

const L anna{QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("A1")};
const L berta{QStringLiteral("DE 02"), QStringLiteral("Berta"), QStringLiteral("A2")};
const L carla{QStringLiteral("DE 03"), QStringLiteral("Carla"), QStringLiteral("B1")};
const L max{QStringLiteral("DE 04"), QStringLiteral("Max"), QStringLiteral("B2")};
const L dora{QStringLiteral("DE 05"), QStringLiteral("Dora"), QStringLiteral("C1")};
const L erna{QStringLiteral("DE 06"), QStringLiteral("Erna"), QStringLiteral("C2")};

L z(const QString &wert, const QString &datum, const L &tier)
{
    return L{wert, datum} + tier;
}

L sp(const QString &tageText, const L &tier)
{
    return L{tageText} + tier;
}

const QString leer;

INSTANTIATE_TEST_SUITE_P(
    Hitlisten, HitlistenFall,
    ::testing::Values(
        // Every test day of every animal, whatever its sex; an empty value counts as 0 and
        // sorts first ascending, last descending; equal values by the booking's ID.
        // A test day whose value is empty (unknown) is no measurement and ranks nowhere.
        Fall{"MilchAufsteigend", Hitgruppe::Mlp, 0, opt(),
             {z("10,00", "01.05.2009", max), z("28,25", "01.06.2009", anna),
              z("31,40", "01.05.2009", anna), z("31,40", "01.05.2008", carla)}},
        Fall{"MilchAbsteigend", Hitgruppe::Mlp, 0, opt(true),
             {z("31,40", "01.05.2009", anna), z("31,40", "01.05.2008", carla), z("28,25", "01.06.2009", anna),
              z("10,00", "01.05.2009", max)}},
        Fall{"MilchEinSatz", Hitgruppe::Mlp, 0, opt(true, QStringLiteral("1")), {z("31,40", "01.05.2009", anna)}},
        Fall{"MilchNurSelektierte", Hitgruppe::Mlp, 0, opt(false, QStringLiteral("1000"), true),
             {z("28,25", "01.06.2009", anna), z("31,40", "01.05.2009", anna), z("31,40", "01.05.2008", carla)}},
        // Halves round away from zero, also for a value kept as a single-precision number.
        Fall{"FettZweiStellen", Hitgruppe::Mlp, 1, opt(true),
             {z("4,13", "01.06.2009", anna), z("3,50", "02.05.2009", berta), z("3,00", "01.05.2009", max),
              z("2,68", "01.05.2008", carla)}},
        Fall{"ZellzahlGanzeZahlen", Hitgruppe::Mlp, 3, opt(false, QStringLiteral("3")),
             {z(" 90", "01.05.2008", carla), z(" 95", "01.06.2009", anna), z(" 150", "01.05.2009", anna)}},
        // No test day has a bacteria count: there is nothing to rank.
        Fall{"BakterienzahlLeer", Hitgruppe::Mlp, 8, opt(false, QStringLiteral("2")), {}},

        // Females only: Max and Dora (no sex) are left out; an empty cost is 0,00.
        Fall{"RindernNurWeiblich", Hitgruppe::Kosten, 0, opt(),
             {z("0,00", "01.04.2008", carla), z("12,50", "05.01.2009", anna)}},
        Fall{"BesamungenAbsteigend", Hitgruppe::Kosten, 1, opt(true),
             {z("20,00", "01.06.2005", anna), z("15,50", "01.05.2005", anna), z("15,50", "01.07.2004", carla),
              z("3,00", "01.03.2009", erna)}},
        Fall{"BesamungenNurSelektiertEinerZuviel", Hitgruppe::Kosten, 1, opt(false, QStringLiteral("99999"), true),
             {z("15,50", "01.05.2005", anna), z("15,50", "01.07.2004", carla), z("20,00", "01.06.2005", anna)}},
        Fall{"TraechtigkeitOhneBuchung", Hitgruppe::Kosten, 2, opt(), {}},
        Fall{"GeburtenzugangKosten", Hitgruppe::Kosten, 4, opt(true),
             {z("7,00", "01.05.2007", carla), z("0,00", "10.03.2009", anna), z("0,00", "10.03.2009", anna)}},
        // Treatments: every sex; the amount is exact (30.005 is 30,01).
        Fall{"BehandlungenAlleGeschlechter", Hitgruppe::Kosten, 5, opt(true),
             {z("40,00", "01.06.2008", dora), z("30,01", "03.03.2009", max), z("12,00", "31.12.2008", anna)}},
        Fall{"Geburtsgewichte", Hitgruppe::Kosten, 8, opt(true),
             {z("41,00", "10.03.2009", anna), z("38,50", "10.03.2009", anna), z("0,00", "01.05.2007", carla)}},
        Fall{"Kaelbergeldwerte", Hitgruppe::Kosten, 9, opt(),
             {z("80,50", "01.05.2007", carla), z("100,00", "10.03.2009", anna), z("120,00", "10.03.2009", anna)}},

        // Feed totals: each row rounded to cents (1.005 + 1.005 is 2,02); a total of 0 and an
        // animal without rows of the season give no row; negative totals and males are listed.
        Fall{"SommerfutterAufsteigend", Hitgruppe::Kosten, kSommerfutter, opt(),
             {z("-2,00", leer, carla), z("2,02", leer, anna), z("3,50", leer, max)}},
        Fall{"SommerfutterAbsteigendZwei", Hitgruppe::Kosten, kSommerfutter, opt(true, QStringLiteral("2")),
             {z("3,50", leer, max), z("2,02", leer, anna)}},
        Fall{"SommerfutterNurSelektiert", Hitgruppe::Kosten, kSommerfutter, opt(true, QStringLiteral("1000"), true),
             {z("2,02", leer, anna), z("-2,00", leer, carla)}},
        Fall{"Winterfutter", Hitgruppe::Kosten, kWinterfutter, opt(), {z("18,00", leer, anna)}},

        // Ledger rows: every row takes part, empty amounts first ascending; "only selected"
        // has no effect.
        Fall{"Einkaeufe", Hitgruppe::Einaus, 0, opt(false, QStringLiteral("1000"), true),
             {L{"0,00", "01.02.2009", "Kalb"}, L{"0,00", "01.03.2009", "Stroh"}, L{"100,00", "01.01.2009", "Kraftfutter"}}},
        Fall{"VerkaeufeAbsteigend", Hitgruppe::Einaus, 1, opt(true),
             {L{"250,50", "01.02.2009", "Kalb"}, L{"0,00", "01.03.2009", "Stroh"}, L{"0,00", "01.01.2009", "Kraftfutter"}}},
        Fall{"BetriebskostenOhneDatum", Hitgruppe::Einaus, 2, opt(true),
             {L{"20,00", "15.01.2009", "Strom"}, L{"5,56", "", "Diesel"}}},
        Fall{"Betriebseinnahmen", Hitgruppe::Einaus, 3, opt(), {L{"0,00", "", "Diesel"}, L{"10,00", "15.01.2009", "Strom"}}},
        Fall{"Milchverkaeufe", Hitgruppe::Einaus, 4, opt(true, QStringLiteral("1")), {L{"1234,56", "31.01.2009", "Molkerei"}}},

        // Time spans. 0..2: the earliest booking, whatever the order of entry; a female without
        // a booking or without a birth date gives no row; males never.
        Fall{"GeburtErsteBesamung", Hitgruppe::Tage, 0, opt(),
             {sp(" 425", carla), sp(" 426", anna)}},
        Fall{"GeburtErsteKalbung", Hitgruppe::Tage, 1, opt(true),
             {sp(tage({2004, 3, 1}, {2009, 3, 10}), anna), sp(tage({2003, 5, 3}, {2007, 5, 1}), carla)}},
        Fall{"GeburtErsteMlp", Hitgruppe::Tage, 2, opt(true, QStringLiteral("1000"), true),
             {sp(" 1887", anna), sp(" 1825", carla)}},
        // Spans 3 and 4 take every animal: 0 days (Berta) and -1 day (Dora) give no row; equal
        // spans by the animal's ID.
        Fall{"GeburtZugang", Hitgruppe::Tage, 3, opt(true), {sp(" 30", carla), sp(" 30", max)}},
        Fall{"GeburtAbgang", Hitgruppe::Tage, 4, opt(),
             {sp(" 331", dora), sp(tage({2003, 5, 3}, {2008, 11, 30}), carla)}},
        Fall{"RindernBesamung", Hitgruppe::Tage, 5, opt(), {sp(" 12", carla), sp(" 27", anna)}},
        Fall{"BesamungTraechtigkeitNegativ", Hitgruppe::Tage, 6, opt(), {sp(" 28", anna)}},
        Fall{"BesamungTrocken", Hitgruppe::Tage, 7, opt(), {sp(" 78", anna)}},
        Fall{"BesamungKalbung", Hitgruppe::Tage, 8, opt(), {sp(" 37", anna)}},
        Fall{"BesamungArbeitsdatum", Hitgruppe::Tage, 9, opt(true),
             {sp(" 379", carla), sp(" 134", anna), sp(" 106", erna)}},
        Fall{"KalbungArbeitsdatumEiner", Hitgruppe::Tage, 10, opt(false, QStringLiteral("1")), {sp(" 45", berta)}},
        Fall{"KalbungArbeitsdatumNurSelektiert", Hitgruppe::Tage, 10, opt(true, QStringLiteral("1000"), true),
             {sp(" 776", carla), sp(" 97", anna)}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Hitlisten, SpaltenJeArt)
{
    Hitherde h;
    auto spalten = [&](Hitgruppe g, int i) {
        QList<output::ErgebnisSpalte> s = hitliste(g, i, opt(), h.db(), kArbeitsdatum).tabelle.spalten();
        return s;
    };
    // One protein value: a list of no measurement would have no rows to show.
    h.db().exec(QStringLiteral("UPDATE MLPDaten SET Eiweiss = 3.3 WHERE ID = 2"));
    const auto mlp = spalten(Hitgruppe::Mlp, 2);
    ASSERT_EQ(mlp.size(), 5);
    EXPECT_EQ(mlp[0], (output::ErgebnisSpalte{"einaus", "Eiweiss", output::Rechts}));
    EXPECT_EQ(mlp[1], (output::ErgebnisSpalte{"datum", "Datum", output::Zentriert}));
    EXPECT_EQ(mlp[2], (output::ErgebnisSpalte{"lnr", "Lebensnummer", output::Links}));
    EXPECT_EQ(mlp[3], (output::ErgebnisSpalte{"name", "Name", output::Links}));
    EXPECT_EQ(mlp[4], (output::ErgebnisSpalte{"stallplatz", "Stall/Platz", output::Links}));

    const auto kosten = spalten(Hitgruppe::Kosten, 8);
    ASSERT_EQ(kosten.size(), 5);
    EXPECT_EQ(kosten[0], (output::ErgebnisSpalte{"einaus", "Geburtsgewicht(kg)", output::Rechts}));
    EXPECT_EQ(kosten[1], (output::ErgebnisSpalte{"datum", "Datum", output::Links}));
    EXPECT_EQ(spalten(Hitgruppe::Kosten, 9)[0].beschriftung, QStringLiteral("Geldwert"));
    EXPECT_EQ(spalten(Hitgruppe::Kosten, kSommerfutter)[0].beschriftung, QStringLiteral("Kosten"));

    const auto einaus = spalten(Hitgruppe::Einaus, 4);
    ASSERT_EQ(einaus.size(), 3);
    EXPECT_EQ(einaus[0], (output::ErgebnisSpalte{"einaus", "Einnahmen", output::Rechts}));
    EXPECT_EQ(einaus[1], (output::ErgebnisSpalte{"datum", "Datum", output::Links}));
    EXPECT_EQ(einaus[2], (output::ErgebnisSpalte{"produkt", "Produkt/Abnehmer", output::Links}));
    EXPECT_EQ(spalten(Hitgruppe::Einaus, 0)[0].beschriftung, QStringLiteral("Ausgaben"));

    const auto tage = spalten(Hitgruppe::Tage, 9);
    ASSERT_EQ(tage.size(), 4);
    EXPECT_EQ(tage[0], (output::ErgebnisSpalte{"tage", "Tage", output::Rechts}));
    EXPECT_EQ(tage[1], (output::ErgebnisSpalte{"lnr", "Lebensnummer", output::Links}));
    EXPECT_EQ(tage[3], (output::ErgebnisSpalte{"stallplatz", "Stall/Platz", output::Links}));
}

TEST(Hitlisten, KnoepfeDerFuenfRahmen)
{
    EXPECT_EQ(hitlistenAnzahlKnoepfe(Hitgruppe::Mlp), 9);
    EXPECT_EQ(hitlistenAnzahlKnoepfe(Hitgruppe::Kosten), 10);
    EXPECT_EQ(hitlistenAnzahlKnoepfe(Hitgruppe::Einaus), 5);
    EXPECT_EQ(hitlistenAnzahlKnoepfe(Hitgruppe::Tage), 11);
    EXPECT_EQ(hitlistenKnopf(Hitgruppe::Mlp, 2), QStringLiteral("Eiweißgehalt (%)"));
    EXPECT_EQ(hitlistenKnopf(Hitgruppe::Kosten, 7), QStringLiteral("Winterfutter-Rationen"));
    EXPECT_EQ(hitlistenKnopf(Hitgruppe::Kosten, 9), QStringLiteral("Kälbergeldwerte"));
    EXPECT_EQ(hitlistenKnopf(Hitgruppe::Einaus, 4), QStringLiteral("Milchverkäufen"));
    EXPECT_EQ(hitlistenKnopf(Hitgruppe::Tage, 6), QStringLiteral("Letzte Besamung - Letzte Trächtigk."));
    EXPECT_TRUE(hitlistenKnopf(Hitgruppe::Tage, 11).isEmpty());
    // A button beyond the group lists nothing.
    Hitherde h;
    EXPECT_EQ(hitliste(Hitgruppe::Einaus, 5, opt(), h.db(), kArbeitsdatum).meldung, kKeineDaten);
}

// Spans 9 and 10 count to the working date: a later date lengthens them and lists Berta, whose
// last insemination lay on the old working date.
TEST(Hitlisten, ZeitspannenNachNeuemArbeitsdatum)
{
    Hitherde h;
    const QDate spaeter(2009, 7, 15);
    EXPECT_EQ(zeilen(hitliste(Hitgruppe::Tage, 9, opt(true), h.db(), spaeter)),
              (QList<L>{sp(" 409", carla), sp(" 164", anna), sp(" 136", erna), sp(" 30", berta)}));
    EXPECT_EQ(zeilen(hitliste(Hitgruppe::Tage, 10, opt(), h.db(), spaeter)),
              (QList<L>{sp(" 75", berta), sp(" 127", anna), sp(" 806", carla)}));
    // Before every last insemination: nothing above 0 days.
    EXPECT_EQ(hitliste(Hitgruppe::Tage, 9, opt(), h.db(), QDate(2008, 1, 1)).meldung, kKeineDaten);
}

// A booking without a date comes first in date order, so the span from the birth has no end.
TEST(Hitlisten, ErsteBuchungOhneDatum)
{
    Hitherde h;
    h.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum) values (3, NULL)"));
    EXPECT_EQ(zeilen(hitliste(Hitgruppe::Tage, 0, opt(), h.db(), kArbeitsdatum)),
              (QList<L>{sp(" 426", anna)}));
}

// Two runs with the same options give the same rows, ties included, and a second kind replaces
// the columns of the first.
TEST(Hitlisten, GleicheLaeufeGleicheListen)
{
    Hitherde h;
    for (int i = 0; i < 20; ++i)
        h.db().exec(QStringLiteral("insert into MLPDaten (Kennung, Datum, Menge) values (?, '2009-01-01', 31.4)"), {1 + i % 3});
    const auto erste = zeilen(hitliste(Hitgruppe::Mlp, 0, opt(true, QStringLiteral("7")), h.db(), kArbeitsdatum));
    EXPECT_EQ(erste.size(), 7);
    EXPECT_EQ(zeilen(hitliste(Hitgruppe::Mlp, 0, opt(true, QStringLiteral("7")), h.db(), kArbeitsdatum)), erste);
    EXPECT_EQ(hitliste(Hitgruppe::Tage, 3, opt(), h.db(), kArbeitsdatum).tabelle.anzahlSpalten(), 4);
}

// The progress runs up to the rows listed (ranked in the query) or the animals visited.
TEST(Hitlisten, Fortschritt)
{
    Hitherde h;
    int letzter = 0;
    int gesamt = 0;
    auto f = [&](int e, int g) {
        letzter = e;
        gesamt = g;
    };
    hitliste(Hitgruppe::Mlp, 0, opt(false, QStringLiteral("3")), h.db(), kArbeitsdatum, f);
    EXPECT_EQ(letzter, 3);
    EXPECT_EQ(gesamt, 3);
    hitliste(Hitgruppe::Tage, 4, opt(), h.db(), kArbeitsdatum, f);
    EXPECT_EQ(letzter, 6);
    EXPECT_EQ(gesamt, 6);
}

struct ZahlFall
{
    const char *text;
    int zahl;
    const char *beimAktivieren;
    const char *nachPruefung;   // the box after losing the focus
    bool meldung;
};

class TzahlFall : public ::testing::TestWithParam<ZahlFall>
{
};

TEST_P(TzahlFall, ZahlAktivierungUndPruefung)
{
    const ZahlFall &f = GetParam();
    const QString text = QString::fromUtf8(f.text);
    EXPECT_EQ(hitlistenZahl(text), f.zahl);
    EXPECT_EQ(tzahlBeimAktivieren(text), QString::fromUtf8(f.beimAktivieren));
    QString box = text;
    EXPECT_EQ(tzahlPruefen(box), f.meldung);
    EXPECT_EQ(box, QString::fromUtf8(f.nachPruefung));
}

INSTANTIATE_TEST_SUITE_P(Hitlisten, TzahlFall,
                         ::testing::Values(ZahlFall{"", 0, "1000", "1", true}, ZahlFall{"0", 0, "1000", "1", true},
                                           ZahlFall{"00000", 0, "1000", "1", true}, ZahlFall{"*", 0, "1000", "1", true},
                                           ZahlFall{"1", 1, "1", "1", false}, ZahlFall{"25", 25, "25", "25", false},
                                           ZahlFall{"12*", 12, "12*", "12*", false},
                                           ZahlFall{"99999", 99999, "99999", "99999", false}),
                         [](const auto &p) { return "Fall" + std::to_string(p.index); });

// N is at least 1 even when a run starts without the box's check; N = 99999 lists every row.
TEST(Hitlisten, AnzahlUnterEinsUndGross)
{
    Hitherde h;
    EXPECT_EQ(hitliste(Hitgruppe::Einaus, 4, opt(false, QString()), h.db(), kArbeitsdatum).tabelle.anzahlZeilen(), 1);
    EXPECT_EQ(hitliste(Hitgruppe::Einaus, 4, opt(false, QStringLiteral("99999")), h.db(), kArbeitsdatum).tabelle.anzahlZeilen(), 2);
    EXPECT_EQ(hitliste(Hitgruppe::Tage, 3, opt(false, QStringLiteral("*")), h.db(), kArbeitsdatum).tabelle.anzahlZeilen(), 1);
}

TEST(Hitlisten, OptionenHinUndZurueck)
{
    Settings s;
    HitlistenOptionen o = hitlistenLaden(s);
    EXPECT_FALSE(o.absteigend);
    EXPECT_TRUE(o.anzahl.isEmpty());
    EXPECT_FALSE(o.nurSelektierte);

    hitlistenSpeichern({true, QStringLiteral("250"), true}, s);
    EXPECT_EQ(s.wert(84), 1);
    EXPECT_EQ(s.text(50), QStringLiteral("250"));
    EXPECT_EQ(s.nurSelektierteTiere(), 1);
    o = hitlistenLaden(s);
    EXPECT_TRUE(o.absteigend);
    EXPECT_EQ(o.anzahl, QStringLiteral("250"));
    EXPECT_TRUE(o.nurSelektierte);

    // A hand-edited direction reads as ascending.
    s.setHitlistenRichtung(7);
    EXPECT_FALSE(hitlistenLaden(s).absteigend);
}

} // namespace
