/*
 * Tests for the herd-stock statistics. The first part checks `istMitglied`, which decides whether
 * one animal belongs to one user group on a reference date, plus the date, age and total helpers
 * it builds on. The middle part runs the standard and special reports against a fresh test
 * database through the `BestandStandard` fixture. The last part checks the group editor
 * `BestandsoptionenLogik`, whose dialogs go to `c.ui` and whose settings go to `c.settings`. The
 * report tests take the working date from `c.ctx.Arbeitsdatum`, which, as the expected output
 * shows, reads 15.06.2009.
 */
#include "testcontext.h"

#include "herdstats/bestandsoptionen.h"
#include "herdstats/bestandspeziell.h"
#include "herdstats/bestandstandard.h"

#include <gtest/gtest.h>

#include <set>

using namespace kerfa;
using namespace kerfa::herdstats;
using L = QStringList;

namespace {

// Parses only the dd.MM.yyyy form. An empty or malformed text gives an invalid QDate, which
// `tier("")` uses for an animal without a birth date.
QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// Copies every row in order, so a whole report can be compared in one EXPECT_EQ; blank separator
// rows come out as empty lists.
QList<QStringList> zeilenVon(const reports::Berichtstabelle &t)
{
    QList<QStringList> out;
    for (int i = 0; i < t.anzahlZeilen(); ++i)
        out << t.zeile(i);
    return out;
}

// Defaults describe the widest group: sex "E" takes any animal, no minimum lactation count, and
// "N" needs no insemination. The unit text is read as UTF-8 and the sex and insemination codes as
// Latin-1.
Bestandsgruppe gruppe(qint64 von, qint64 bis, const char *zeit, const char *geschlecht = "E", double mindestlakt = 0,
                      const char *mitbesamung = "N")
{
    Bestandsgruppe g;
    g.name = QStringLiteral("G");
    g.altervon = von;
    g.alterbis = bis;
    g.zeit = QString::fromUtf8(zeit);
    g.geschlecht = QString::fromLatin1(geschlecht);
    g.mindestlakt = mindestlakt;
    g.mitbesamung = QString::fromLatin1(mitbesamung);
    return g;
}

// Only the birth date and sex are set. All other fields keep their defaults, which the cases below
// treat as no lactation count, no entry or exit date and not inseminated.
Bestandstier tier(const char *geburt, const char *geschlecht = "W")
{
    Bestandstier t;
    t.geburtsdatum = d(geburt);
    t.geschlecht = QString::fromLatin1(geschlecht);
    return t;
}

// ---- Membership of one animal in one user group ----

struct Mitgliedsfall
{
    // Becomes the gtest case name, so it must be unique and made only of letters, digits and
    // underscores.
    const char *name;
    Bestandsgruppe gruppe;
    Bestandstier tier;
    // The reference date in dd.MM.yyyy, parsed with `d`.
    const char *bezugsdatum;
    // Whether the animal must also be in the herd on the reference date, judged by its entry and
    // exit dates.
    bool imBetrieb;
    bool mitglied;
};

// Takes the animal by value, lets the lambda change the copy and returns it, so one table entry
// can set an extra field inside a const array initializer.
Bestandstier mit(Bestandstier t, const std::function<void(Bestandstier &)> &aendern)
{
    aendern(t);
    return t;
}

// Same as `mit`, for a group, for example to clear a bound.
Bestandsgruppe mitGruppe(Bestandsgruppe g, const std::function<void(Bestandsgruppe &)> &aendern)
{
    aendern(g);
    return g;
}

class Mitgliedschaft : public ::testing::TestWithParam<Mitgliedsfall>
{
};

TEST_P(Mitgliedschaft, Test)
{
    const Mitgliedsfall &f = GetParam();
    EXPECT_EQ(istMitglied(f.gruppe, f.tier, d(f.bezugsdatum), f.imBetrieb), f.mitglied);
}

const Mitgliedsfall kMitgliedsfaelle[] = {
    // The age window, both ends inclusive.
    {"GeborenAmBezugstag", gruppe(0, 2, "Jahre"), tier("15.06.2009"), "15.06.2009", false, true},
    {"GeborenNachBezugstag", gruppe(0, 2, "Jahre"), tier("16.06.2009"), "15.06.2009", false, false},
    {"GenauAlterbisAlt", gruppe(0, 2, "Jahre"), tier("15.06.2007"), "15.06.2009", false, true},
    {"EinenTagAelter", gruppe(0, 2, "Jahre"), tier("14.06.2007"), "15.06.2009", false, false},
    {"Schalttag_BisEndeFebruar", gruppe(0, 2, "Jahre"), tier("29.02.2016"), "28.02.2018", false, true},
    {"Schalttag_ErsterMaerzDraussen", gruppe(0, 2, "Jahre"), tier("29.02.2016"), "01.03.2018", false, false},
    {"Monatsende_31Januar_plusEinMonat", gruppe(1, 1, "Monate"), tier("31.01.2009"), "28.02.2009", false, true},
    {"Monatsende_TagDavorNochNicht", gruppe(1, 1, "Monate"), tier("31.01.2009"), "27.02.2009", false, false},
    {"Monatsende_ErsterMaerzNichtMehr", gruppe(1, 1, "Monate"), tier("31.01.2009"), "01.03.2009", false, false},
    {"Altervon_untereGrenze", gruppe(6, 12, "Monate"), tier("15.12.2008"), "15.06.2009", false, true},
    {"Altervon_einenTagZuJung", gruppe(6, 12, "Monate"), tier("16.12.2008"), "15.06.2009", false, false},
    {"Wochen", gruppe(2, 3, "Wochen"), tier("25.05.2009"), "15.06.2009", false, true},
    {"Wochen_zuAlt", gruppe(2, 2, "Wochen"), tier("31.05.2009"), "15.06.2009", false, false},
    {"Tage", gruppe(10, 10, "Tage"), tier("05.06.2009"), "15.06.2009", false, true},
    {"UnbekannteEinheitZaehltInTagen", gruppe(10, 10, "Stunden"), tier("05.06.2009"), "15.06.2009", false, true},
    {"OhneGeburtsdatum", gruppe(0, 99, "Jahre"), tier(""), "15.06.2009", false, false},
    // The sex, compared exactly; "E" takes any animal.
    {"Egal_ohneGeschlecht", gruppe(0, 99, "Jahre", "E"), tier("01.01.2005", ""), "15.06.2009", false, true},
    {"Weiblich_ohneGeschlecht", gruppe(0, 99, "Jahre", "W"), tier("01.01.2005", ""), "15.06.2009", false, false},
    {"Maennlich_weiblichesTier", gruppe(0, 99, "Jahre", "M"), tier("01.01.2005", "W"), "15.06.2009", false, false},
    {"Weiblich_kleingeschrieben", gruppe(0, 99, "Jahre", "W"), tier("01.01.2005", "w"), "15.06.2009", false, false},
    // In the herd on the reference date: no entry since 01.01.1901, no exit until 12.12.2099.
    {"ImBetrieb_Standardgrenzen_12122099", gruppe(0, 999, "Jahre"), tier("01.01.2005"), "12.12.2099", true, true},
    {"ImBetrieb_Standardgrenzen_13122099", gruppe(0, 999, "Jahre"), tier("01.01.2005"), "13.12.2099", true, false},
    {"OhneImBetrieb_13122099", gruppe(0, 999, "Jahre"), tier("01.01.2005"), "13.12.2099", false, true},
    {"ImBetrieb_AbgangAmBezugstag", gruppe(0, 99, "Jahre"),
     mit(tier("01.01.2005"), [](Bestandstier &t) { t.abgangsdatum = d("15.06.2009"); }), "15.06.2009", true, true},
    {"ImBetrieb_AbgangDavor", gruppe(0, 99, "Jahre"),
     mit(tier("01.01.2005"), [](Bestandstier &t) { t.abgangsdatum = d("14.06.2009"); }), "15.06.2009", true, false},
    {"OhneImBetrieb_AbgegangenZaehlt", gruppe(0, 99, "Jahre"),
     mit(tier("01.01.2005"), [](Bestandstier &t) { t.abgangsdatum = d("14.06.2009"); }), "15.06.2009", false, true},
    {"ImBetrieb_ZugangDanach", gruppe(0, 99, "Jahre"),
     mit(tier("01.01.2005"), [](Bestandstier &t) { t.zugangsdatum = d("16.06.2009"); }), "15.06.2009", true, false},
    // The minimum lactation count.
    {"Mindestlakt_erreicht", gruppe(0, 99, "Jahre", "E", 2),
     mit(tier("01.01.2005"), [](Bestandstier &t) { t.anzLakt = 2; }), "15.06.2009", false, true},
    {"Mindestlakt_nichtErreicht", gruppe(0, 99, "Jahre", "E", 2),
     mit(tier("01.01.2005"), [](Bestandstier &t) { t.anzLakt = 1; }), "15.06.2009", false, false},
    {"Mindestlakt_ohneAnzLakt", gruppe(0, 99, "Jahre", "E", 1), tier("01.01.2005"), "15.06.2009", false, false},
    // The insemination: "J" needs one, whenever it was (also after the reference date).
    {"MitBesamung_BesamungNachBezugstag", gruppe(0, 99, "Jahre", "E", 0, "J"),
     mit(tier("01.01.2008"), [](Bestandstier &t) { t.besamt = true; }), "15.06.2009", false, true},
    {"MitBesamung_ohne", gruppe(0, 99, "Jahre", "E", 0, "J"), tier("01.01.2008"), "15.06.2009", false, false},
    {"Mitbesamung_wederJnochN", gruppe(0, 99, "Jahre", "E", 0, "X"),
     mit(tier("01.01.2008"), [](Bestandstier &t) { t.besamt = true; }), "15.06.2009", false, false},
    {"Mitbesamung_kleinesN", gruppe(0, 99, "Jahre", "E", 0, "n"), tier("01.01.2008"), "15.06.2009", false, false},
    // A missing bound: no member.
    {"OhneAltervon", mitGruppe(gruppe(0, 99, "Jahre"), [](Bestandsgruppe &g) { g.altervon.reset(); }),
     tier("01.01.2008"), "15.06.2009", false, false},
};

// Names each instance after its case, so a failure reports which row broke.
INSTANTIATE_TEST_SUITE_P(Bestand, Mitgliedschaft, ::testing::ValuesIn(kMitgliedsfaelle),
                         [](const auto &p) { return std::string(p.param.name); });

// Months and years land on the last valid day when the day doesn't exist: 31.01 plus one month
// gives 28.02 in 2009 but 29.02 in the leap year 2008. 29.02.2016 plus 2 years gives 28.02.2018,
// plus 4 gives 29.02.2020. Weeks add seven days each: 15.06 plus 21 days is 06.07. Even 999 years
// gives a valid date.
TEST(BestandDatum, MonateUndJahreBleibenImMonat)
{
    EXPECT_EQ(datumPlus(d("31.01.2009"), 1, Alterseinheit::Monate), d("28.02.2009"));
    EXPECT_EQ(datumPlus(d("31.01.2008"), 1, Alterseinheit::Monate), d("29.02.2008"));
    EXPECT_EQ(datumPlus(d("29.02.2016"), 2, Alterseinheit::Jahre), d("28.02.2018"));
    EXPECT_EQ(datumPlus(d("29.02.2016"), 4, Alterseinheit::Jahre), d("29.02.2020"));
    EXPECT_EQ(datumPlus(d("15.06.2009"), 3, Alterseinheit::Wochen), d("06.07.2009"));
    EXPECT_EQ(datumPlus(d("15.06.2009"), 999, Alterseinheit::Jahre), d("15.06.3008"));
}

// The age is printed with one decimal, right-aligned in six characters, followed by the unit. For
// example, 669 days read as 22.0 months and 730 days as 2.0 years.
TEST(BestandAlter, EinheitenUndBreite)
{
    const QDate arbeit = d("15.06.2009");
    EXPECT_EQ(alterText(arbeit.addDays(-669), arbeit, QStringLiteral("Monate")), QStringLiteral("  22.0 Monate"));
    EXPECT_EQ(alterText(arbeit.addDays(-14), arbeit, QStringLiteral("Wochen")), QStringLiteral("   2.0 Wochen"));
    EXPECT_EQ(alterText(arbeit.addDays(-730), arbeit, QStringLiteral("Jahre")), QStringLiteral("   2.0 Jahre"));
    EXPECT_EQ(alterText(arbeit.addDays(-5), arbeit, QStringLiteral("Tage")), QStringLiteral("   5.0 Tage"));
    // Born after the working date: 0. Ten thousand days and more stand without blanks.
    EXPECT_EQ(alterText(arbeit.addDays(3), arbeit, QStringLiteral("Jahre")), QStringLiteral("   0.0 Jahre"));
    EXPECT_EQ(alterText(arbeit.addDays(-12345), arbeit, QStringLiteral("Tage")), QStringLiteral("12345.0 Tage"));
}

// A count of 0 gives the single row "Kein Bestand". Otherwise the total is count times the
// per-animal value: 2 × 150.50 = 301.00, and 3 × 999999.99 = 2999999.97 exactly, because `Betrag`
// is built from whole cents.
TEST(BestandAbschluss, AnzahlUndGesamtwertGenau)
{
    EXPECT_EQ(gruppenabschluss(0, Betrag::ausCent(15050)), L{QStringLiteral("Kein Bestand")});
    EXPECT_EQ(gruppenabschluss(2, Betrag::ausCent(15050)),
              (L{QStringLiteral("Anzahl Tiere:  2"), QStringLiteral("Gesamtwert: 301.00")}));
    // Far above what a single-precision value holds to the cent.
    EXPECT_EQ(gruppenabschluss(3, Betrag::ausCent(99999999)),
              (L{QStringLiteral("Anzahl Tiere:  3"), QStringLiteral("Gesamtwert: 2999999.97")}));
    EXPECT_EQ(gruppenabschluss(1, Betrag::ausCent(0)), (L{QStringLiteral("Anzahl Tiere:  1"), QStringLiteral("Gesamtwert: 0.00")}));
}

// ---- The herd-group report over the database ----

class BestandStandard : public ::testing::Test
{
protected:
    // A new context for each test. The tests rely on `Bestandsoptionen` and `Tierdaten` holding
    // only the rows the test itself inserts.
    test::TestContext c;

    // Binds the values by position in column order and derives TierName from the number. An empty
    // `selektiert` is stored as NULL, so only a non-empty text marks the animal as selected. Exit
    // date and lactation count default to an empty QVariant.
    void tierAnlegen(qint64 id, const QString &lnr, const QVariant &geburt, const QString &geschlecht,
                     const QVariant &abgang = {}, const QVariant &lakt = {}, const QString &selektiert = {})
    {
        c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, TierName, Geburtsdatum, Geschlecht, Abgangsdatum, "
                                   "AnzLakt, Selektiert) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {id, lnr, QStringLiteral("Tier ") + lnr, geburt, geschlecht, abgang, lakt,
                     selektiert.isEmpty() ? QVariant() : QVariant(selektiert)});
    }
    // The bounds are QVariants so a test can store a NULL bound, as the group without a lower
    // bound does.
    void gruppeAnlegen(const QString &name, const QVariant &von, const QVariant &bis, const QString &zeit,
                       const QString &geschlecht, double wert, int lakt = 0, const QString &besamung = QStringLiteral("N"))
    {
        c.db().insert(QStringLiteral("Bestandsoptionen"),
                      {{QStringLiteral("Tiergruppe"), name}, {QStringLiteral("Altervon"), von}, {QStringLiteral("Alterbis"), bis},
                       {QStringLiteral("Zeit"), zeit}, {QStringLiteral("Geschlecht"), geschlecht}, {QStringLiteral("Wert"), wert},
                       {QStringLiteral("Mindestlakt"), lakt}, {QStringLiteral("Mitbesamung"), besamung}});
    }
};

TEST_F(BestandStandard, BlockZeileFuerZeile)
{
    // 669 days give 22.0 months and 400 days give 13.2 months, both inside 0–24 months. The male
    // DE 3 is outside "Färsen", and at 400 days it is far below the 5-year lower bound of "Bullen
    // alt".
    const QDate arbeit = d("15.06.2009");
    tierAnlegen(1, QStringLiteral("DE 2"), arbeit.addDays(-669), QStringLiteral("W"));
    tierAnlegen(2, QStringLiteral("DE 1"), arbeit.addDays(-400), QStringLiteral("W"));
    tierAnlegen(3, QStringLiteral("DE 3"), arbeit.addDays(-400), QStringLiteral("M"));
    gruppeAnlegen(QStringLiteral("Färsen"), 0, 24, QStringLiteral("Monate"), QStringLiteral("W"), 150.50);
    gruppeAnlegen(QStringLiteral("Bullen alt"), 5, 10, QStringLiteral("Jahre"), QStringLiteral("M"), 10);

    // No reference date is set here, so the report fills it in from the working date, as the final
    // check shows.
    BestandStandardOptionen o;
    o.gruppen = L{QStringLiteral("Färsen"), QStringLiteral("Bullen alt")};
    o.felder = L{QStringLiteral("Lebensnr")};
    o.alter = true;
    // The names come back sorted, and the report walks this list, not `o.gruppen`, so "Bullen alt"
    // comes first although it was chosen second.
    const L liste = bestandsgruppenNamen(c.db());
    EXPECT_EQ(liste, (L{QStringLiteral("Bullen alt"), QStringLiteral("Färsen")}));
    // The chosen field gets column key "x0", and `o.alter` adds the "alter" column after it.
    const reports::Berichtsausgang a = bestandStandardBericht(o, liste, c.db(), c.ctx.Arbeitsdatum);
    ASSERT_TRUE(a.istListe()) << a.meldung.toStdString();
    ASSERT_EQ(a.tabelle.anzahlSpalten(), 2);
    EXPECT_EQ(a.tabelle.spalten().at(0).schluessel, QStringLiteral("x0"));
    EXPECT_EQ(a.tabelle.spalten().at(0).beschriftung, QStringLiteral("Lebensnr"));
    EXPECT_EQ(a.tabelle.spalten().at(1).schluessel, QStringLiteral("alter"));
    // Each block is: name, the "Von … bis …" row, one row per member (sorted by Lebensnr, so DE 1
    // before DE 2 despite its higher ID) or "Kein Bestand", then count and total rows, then two
    // blank rows. An empty group skips the count and total rows.
    const QList<L> erwartet{
        {QStringLiteral("Bullen alt")}, {QStringLiteral("Von 5 bis 10 Jahre")}, {QStringLiteral("Kein Bestand")}, {}, {},
        {QStringLiteral("Färsen")}, {QStringLiteral("Von 0 bis 24 Monate")},
        {QStringLiteral("DE 1"), QStringLiteral("  13.2 Monate")},
        {QStringLiteral("DE 2"), QStringLiteral("  22.0 Monate")},
        {QStringLiteral("Anzahl Tiere:  2")}, {QStringLiteral("Gesamtwert: 301.00")}, {}, {}};
    EXPECT_EQ(zeilenVon(a.tabelle), erwartet);
    EXPECT_EQ(o.bezugsdatum, QStringLiteral("15.06.2009"));
}

// The options are changed in place: an empty group choice becomes every listed group, an empty
// field choice becomes every Tierdaten field, and an unreadable reference date becomes the working
// date.
TEST_F(BestandStandard, LeereWahlenWerdenVervollstaendigt)
{
    tierAnlegen(1, QStringLiteral("DE 1"), QDate(2008, 1, 1), QStringLiteral("W"));
    gruppeAnlegen(QStringLiteral("Alle"), 0, 99, QStringLiteral("Jahre"), QStringLiteral("E"), 0);
    BestandStandardOptionen o;
    o.bezugsdatum = QStringLiteral("kein Datum");
    const reports::Berichtsausgang a = bestandStandardBericht(o, bestandsgruppenNamen(c.db()), c.db(), c.ctx.Arbeitsdatum);
    ASSERT_TRUE(a.istListe());
    EXPECT_EQ(o.gruppen, L{QStringLiteral("Alle")});
    EXPECT_EQ(o.felder, tierdatenFelder(c.db()));
    EXPECT_EQ(a.tabelle.anzahlSpalten(), tierdatenFelder(c.db()).size());
    EXPECT_EQ(o.bezugsdatum, c.ctx.Arbeitsdatum);
    // "1.3" is completed from the working date's year.
    o.bezugsdatum = QStringLiteral("1.3");
    // A day and month without a year take the working date's year and are written back in full
    // form.
    bestandStandardBericht(o, bestandsgruppenNamen(c.db()), c.db(), c.ctx.Arbeitsdatum);
    EXPECT_EQ(o.bezugsdatum, QStringLiteral("01.03.2009"));
}

// Checks the messages in order: no groups listed, a group but no animals, and only unselected
// animals while `nurSelektierte` is set.
TEST_F(BestandStandard, MeldungenOhneGruppenOhneTiereUndGeloeschteGruppe)
{
    BestandStandardOptionen o;
    EXPECT_EQ(bestandStandardBericht(o, {}, c.db(), c.ctx.Arbeitsdatum).meldung, kBestandKeineGruppenLauf);
    gruppeAnlegen(QStringLiteral("Alle"), 0, 99, QStringLiteral("Jahre"), QStringLiteral("E"), 0);
    EXPECT_EQ(bestandStandardBericht(o, {QStringLiteral("Alle")}, c.db(), c.ctx.Arbeitsdatum).meldung, kKeineTiereGefunden);
    tierAnlegen(1, QStringLiteral("DE 1"), QDate(2008, 1, 1), QStringLiteral("W"));
    o.nurSelektierte = true;
    EXPECT_EQ(bestandStandardBericht(o, {QStringLiteral("Alle")}, c.db(), c.ctx.Arbeitsdatum).meldung, kKeineTiereGefunden);
    o.nurSelektierte = false;
    // A group deleted since the list was loaded is skipped without a word.
    const L liste{QStringLiteral("Alle"), QStringLiteral("Weg")};
    o.gruppen = L{QStringLiteral("Weg")};
    // With only the vanished group chosen nothing is printed, so the result is the general no-data
    // message rather than a list.
    const reports::Berichtsausgang nurWeg = bestandStandardBericht(o, liste, c.db(), c.ctx.Arbeitsdatum);
    EXPECT_EQ(nurWeg.art, reports::Berichtsausgang::Art::Meldung);
    EXPECT_EQ(nurWeg.meldung, reports::kKeineDaten);
    o.gruppen = liste;
    o.felder = L{QStringLiteral("Lebensnr")};
    // "Weg" adds no rows, so seven remain: name, range, DE 1, count, total and two blank rows.
    const reports::Berichtsausgang beide = bestandStandardBericht(o, liste, c.db(), c.ctx.Arbeitsdatum);
    ASSERT_TRUE(beide.istListe());
    EXPECT_EQ(zeilenVon(beide.tabelle).constFirst(), L{QStringLiteral("Alle")});
    EXPECT_EQ(beide.tabelle.anzahlZeilen(), 7);
}

// A group with a NULL lower bound is still printed, with an empty bound in its range row, but it
// has no members. The case-insensitive name lookup keeps the list's spelling in the heading. The
// total 10.00 is one animal at 10.
TEST_F(BestandStandard, GruppeOhneGrenzeUndNameOhneRuecksichtAufGrossschreibung)
{
    tierAnlegen(1, QStringLiteral("DE 1"), QDate(2008, 1, 1), QStringLiteral("W"));
    gruppeAnlegen(QStringLiteral("Ohne Grenze"), QVariant(), 5, QStringLiteral("Jahre"), QStringLiteral("E"), 10);
    gruppeAnlegen(QStringLiteral("Kühe"), 0, 5, QStringLiteral("Jahre"), QStringLiteral("E"), 10);
    BestandStandardOptionen o;
    o.felder = L{QStringLiteral("Lebensnr")};
    // The list item spelled in another case still finds its row.
    o.gruppen = L{QStringLiteral("KÜHE"), QStringLiteral("Ohne Grenze")};
    const reports::Berichtsausgang a =
        bestandStandardBericht(o, {QStringLiteral("KÜHE"), QStringLiteral("Ohne Grenze")}, c.db(), c.ctx.Arbeitsdatum);
    ASSERT_TRUE(a.istListe());
    const QList<L> erwartet{{QStringLiteral("KÜHE")}, {QStringLiteral("Von 0 bis 5 Jahre")}, {QStringLiteral("DE 1")},
                            {QStringLiteral("Anzahl Tiere:  1")}, {QStringLiteral("Gesamtwert: 10.00")}, {}, {},
                            {QStringLiteral("Ohne Grenze")}, {QStringLiteral("Von  bis 5 Jahre")},
                            {QStringLiteral("Kein Bestand")}, {}, {}};
    EXPECT_EQ(zeilenVon(a.tabelle), erwartet);
}

// All four heifers are about 1.7 years old on 01.02.2009. DE 1 was inseminated after that date and
// still counts, DE 2 was never inseminated. DE 3 enters after the reference date and DE 4 left the
// day before it, so both drop out only once `imBetrieb` is set.
TEST_F(BestandStandard, MitBesamungVergleichtKeinDatumUndImBetriebLiestZugangUndAbgang)
{
    // A heifer inseminated only after the reference date is a member of a "J" group.
    c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geburtsdatum, Geschlecht, L_Besamung, Zugangsdatum, "
                               "Abgangsdatum) values (1, 'DE 1', '2007-06-01', 'W', '2009-06-01', NULL, NULL), "
                               "(2, 'DE 2', '2007-06-01', 'W', NULL, NULL, NULL), "
                               "(3, 'DE 3', '2007-06-01', 'W', '2008-01-01', '2009-03-01', NULL), "
                               "(4, 'DE 4', '2007-06-01', 'W', '2008-01-01', NULL, '2009-01-31')"));
    gruppeAnlegen(QStringLiteral("Besamt"), 0, 5, QStringLiteral("Jahre"), QStringLiteral("W"), 0, 0, QStringLiteral("J"));
    BestandStandardOptionen o;
    o.felder = L{QStringLiteral("Lebensnr")};
    o.bezugsdatum = QStringLiteral("01.02.2009");
    // Captures `o` by reference, so setting `imBetrieb` before the second call changes its result.
    // It keeps only member rows, recognized by the "DE " prefix.
    const auto mitglieder = [&] {
        L out;
        for (const L &z : zeilenVon(bestandStandardBericht(o, {QStringLiteral("Besamt")}, c.db(), c.ctx.Arbeitsdatum).tabelle))
            if (!z.isEmpty() && z.at(0).startsWith(QStringLiteral("DE ")))
                out << z.at(0);
        return out;
    };
    EXPECT_EQ(mitglieder(), (L{QStringLiteral("DE 1"), QStringLiteral("DE 3"), QStringLiteral("DE 4")}));
    o.imBetrieb = true;
    EXPECT_EQ(mitglieder(), L{QStringLiteral("DE 1")});
}

// Animal C has no birth date, so it never becomes a member and only A and B are compared.
TEST_F(BestandStandard, SortierungUndSpaltenausrichtung)
{
    c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, TierName, Geburtsdatum, Geschlecht, AnzLakt) values "
                               "(1, 'B', 'anton', '2008-01-01', 'W', 1), (2, 'A', 'Ärger', '2007-01-01', 'W', 2), "
                               "(3, 'C', 'Zora', NULL, 'W', 3)"));
    gruppeAnlegen(QStringLiteral("Alle"), 0, 99, QStringLiteral("Jahre"), QStringLiteral("E"), 0);
    BestandStandardOptionen o;
    o.felder = L{QStringLiteral("Lebensnr"), QStringLiteral("AnzLakt")};
    // With two chosen fields, a member row has two cells while headings and totals have one. That
    // is how the lambda picks out the Lebensnr values.
    const auto lebensnummern = [&](int sortierung) {
        o.sortierung = sortierung;
        const reports::Berichtsausgang a = bestandStandardBericht(o, {QStringLiteral("Alle")}, c.db(), c.ctx.Arbeitsdatum);
        L out;
        for (const L &z : zeilenVon(a.tabelle))
            if (z.size() == 2)
                out << z.at(0);
        return std::make_pair(out, a.tabelle.spalten());
    };
    EXPECT_EQ(lebensnummern(0).first, (L{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(lebensnummern(1).first, (L{QStringLiteral("B"), QStringLiteral("A")}));   // anton before Ärger
    EXPECT_EQ(lebensnummern(3).first, (L{QStringLiteral("A"), QStringLiteral("B")}));
    const auto spalten = lebensnummern(0).second;
    ASSERT_EQ(spalten.size(), 2);
    // The first lambda call ran with sorting 0, and its columns show AnzLakt centered.
    EXPECT_EQ(spalten.at(1).ausrichtung, output::Zentriert);   // AnzLakt is SHORT
}

// Both reports format the weight with German digit grouping and two decimals, and the price with a
// euro sign.
TEST_F(BestandStandard, GewichtUndPreisRechtsbuendigUndNachTypFormatiert)
{
    c.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geburtsdatum, Geschlecht, Zugangsgewicht, Einkaufspreis) "
                               "values (1, 'DE 1', '2008-01-01', 'W', 1234.5, 1234567.89)"));
    gruppeAnlegen(QStringLiteral("Alle"), 0, 99, QStringLiteral("Jahre"), QStringLiteral("E"), 0);
    const L felder{QStringLiteral("Lebensnr"), QStringLiteral("Zugangsgewicht"), QStringLiteral("Einkaufspreis")};
    const L zeile{QStringLiteral("DE 1"), QStringLiteral("1.234,50"), QStringLiteral("1.234.567,89 €")};
    // ASSERT inside a lambda returning void ends only the lambda, not the test, on failure.
    const auto pruefen = [&](const reports::Berichtstabelle &t) {
        ASSERT_EQ(t.anzahlSpalten(), 3);
        EXPECT_EQ(t.spalten().at(0).ausrichtung, output::Links);
        EXPECT_EQ(t.spalten().at(1).ausrichtung, output::Rechts);   // SINGLE
        EXPECT_EQ(t.spalten().at(2).ausrichtung, output::Rechts);   // CURRENCY
    };

    BestandStandardOptionen standard;
    standard.felder = felder;
    const reports::Berichtsausgang a = bestandStandardBericht(standard, {QStringLiteral("Alle")}, c.db(), c.ctx.Arbeitsdatum);
    ASSERT_TRUE(a.istListe());
    // Name row, "Von … bis …" row, then the member.
    EXPECT_EQ(zeilenVon(a.tabelle).at(2), zeile);
    pruefen(a.tabelle);

    BestandSpeziellOptionen speziell;
    speziell.felder = felder;
    // Only fixed group 0 is chosen. In every case of the fixed-group table below, an animal
    // without an exit date is in group 0.
    speziell.gruppen[0] = true;
    // The last argument is the line separator that the report puts into hint texts.
    const reports::Berichtsausgang b = bestandSpeziellBericht(speziell, c.db(), c.ctx.Arbeitsdatum, QStringLiteral("\n"));
    ASSERT_TRUE(b.istListe());
    // Heading row, then the member.
    EXPECT_EQ(zeilenVon(b.tabelle).at(1), zeile);
    pruefen(b.tabelle);
}

// ---- The twelve fixed groups ----

struct Festfall
{
    // Becomes the gtest case name.
    const char *name;
    // Fills in a default-constructed animal.
    std::function<void(Bestandsherdentier &)> setzen;
    // The exact set of fixed-group indices the animal must belong to.
    std::set<int> gruppen;
};

class FesteGruppen : public ::testing::TestWithParam<Festfall>
{
};

// Every index is tested and the whole set is compared, so an extra membership fails as surely as a
// missing one.
TEST_P(FesteGruppen, Zugehoerigkeit)
{
    Bestandsherdentier t;
    GetParam().setzen(t);
    std::set<int> drin;
    for (int g = 0; g < kFesteGruppen; ++g)
        if (festeGruppeEnthaelt(g, t))
            drin.insert(g);
    EXPECT_EQ(drin, GetParam().gruppen);
}

// The sex code is compared exactly: "W" adds group 1, "M" adds group 2, and lower-case "w" adds
// neither. In these cases group 3 appears only with a Leistungsgruppe set, and group 4 only
// without one. An animal with an exit date belongs to group 11 alone.
const Festfall kFestfaelle[] = {
    {"NurGeschlechtW", [](Bestandsherdentier &t) { t.geschlecht = QStringLiteral("W"); }, {0, 1, 4}},
    {"NurGeschlechtM", [](Bestandsherdentier &t) { t.geschlecht = QStringLiteral("M"); }, {0, 2, 4}},
    {"KleinesWZaehltNicht", [](Bestandsherdentier &t) { t.geschlecht = QStringLiteral("w"); }, {0, 4}},
    {"MitLeistungsgruppe", [](Bestandsherdentier &t) { t.leistungsgruppe = QStringLiteral("1"); }, {0, 3}},
    {"BesamungAmKalbetag",
     [](Bestandsherdentier &t) {
         t.geschlecht = QStringLiteral("W");
         t.anzLakt = 1;
         // Calving and insemination on the same day put the animal in group 10 as well as 5 and 6.
         t.lKalbung = d("01.03.2009");
         t.lBesamung = d("01.03.2009");
     },
     {0, 1, 4, 5, 6, 9, 10}},
    {"GekalbtNieBesamt",
     [](Bestandsherdentier &t) {
         t.geschlecht = QStringLiteral("W");
         t.anzLakt = 1;
         t.lKalbung = d("01.03.2009");
     },
     {0, 1, 4, 9}},
    {"OhneGeschlecht_BesamtVorKalbung",
     [](Bestandsherdentier &t) {
         // With no sex and no lactation count the animal misses groups 1 and 9, although it has
         // calved.
         t.lKalbung = d("01.03.2009");
         t.lBesamung = d("01.02.2009");
     },
     {0, 4, 5, 6, 10}},
    {"BesamtOhneTraechtigkeitspruefung",
     [](Bestandsherdentier &t) {
         t.geschlecht = QStringLiteral("W");
         t.lBesamung = d("01.05.2009");
     },
     {0, 1, 4, 5, 6}},
    {"TraechtigOhneKalbung_TrockenOhneKalbung",
     [](Bestandsherdentier &t) {
         // The pregnancy check after the insemination takes the animal out of group 6. Dry without
         // any calving puts it in 8.
         t.lBesamung = d("01.05.2008");
         t.lTraechtigkeit = d("01.07.2008");
         t.lTrocken = d("01.01.2009");
     },
     {0, 4, 5, 7, 8}},
    {"NachKalbungNeuBesamt",
     [](Bestandsherdentier &t) {
         t.geschlecht = QStringLiteral("W");
         t.anzLakt = 2;
         t.lKalbung = d("01.03.2009");
         t.lBesamung = d("01.05.2009");
         // This check predates the insemination of 01.05, and the animal still stays in group 6.
         // Insemination after calving leaves it out of group 10.
         t.lTraechtigkeit = d("01.04.2009");
         t.lTrocken = d("01.01.2009");
     },
     {0, 1, 4, 5, 6, 7, 9}},
    {"AbgangNurInGruppe11",
     [](Bestandsherdentier &t) {
         t.geschlecht = QStringLiteral("W");
         t.leistungsgruppe = QStringLiteral("2");
         t.anzLakt = 3;
         t.lKalbung = d("01.03.2009");
         t.lBesamung = d("01.03.2009");
         t.lTrocken = d("01.04.2009");
         t.abgangsdatum = d("01.06.2009");
     },
     {11}},
};

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Bestand, FesteGruppen, ::testing::ValuesIn(kFestfaelle),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(BestandSpeziell, BeschriftungenUndUeberschriften)
{
    EXPECT_EQ(festeGruppeBeschriftung(6),
              QStringLiteral("Alle besamten Tiere, bei denen noch keine Trächtigkeitsprüfung getätigt wurde"));
    EXPECT_EQ(festeGruppeUeberschrift(6), QStringLiteral("Besamte Tiere ohne Trächt."));
    EXPECT_EQ(festeGruppeUeberschrift(11), QStringLiteral("Abgegangene Tiere"));
    // 15.12.2005 to 15.06.2009 is three and a half years. An invalid birth date gives an empty
    // text, and a birth after the date gives 0.0.
    EXPECT_EQ(jahreText(d("15.12.2005"), d("15.06.2009")), QStringLiteral("   3.5 Jahre"));
    EXPECT_EQ(jahreText(QDate(), d("15.06.2009")), QString());
    EXPECT_EQ(jahreText(d("16.06.2009"), d("15.06.2009")), QStringLiteral("   0.0 Jahre"));
}

// DE 2 has an exit date and no birth date, while DE 1 has a lactation count of 1.
TEST_F(BestandStandard, SpeziellerBerichtBloeckeUndHinweis)
{
    tierAnlegen(1, QStringLiteral("DE 1"), QDate(2005, 12, 15), QStringLiteral("W"), {}, 1);
    tierAnlegen(2, QStringLiteral("DE 2"), QVariant(), QStringLiteral("M"), QDate(2009, 1, 1));
    BestandSpeziellOptionen o;
    o.alter = true;
    o.nurOhneAbgang = true;
    // With `nurOhneAbgang` set, only DE 1 is read, and the report adds a hint about the exit-date
    // option.
    const reports::Berichtsausgang a = bestandSpeziellBericht(o, c.db(), c.ctx.Arbeitsdatum, QStringLiteral("\n"));
    ASSERT_TRUE(a.istListe());
    // Nothing chosen: all twelve groups and all fields, and the choice stays so.
    EXPECT_TRUE(std::all_of(o.gruppen.begin(), o.gruppen.end(), [](bool b) { return b; }));
    EXPECT_EQ(o.felder, tierdatenFelder(c.db()));
    ASSERT_EQ(a.hinweise.size(), 1);
    // The hint is "Hinweis: ", the separator passed in twice, then the fixed text.
    EXPECT_EQ(a.hinweise.at(0), QStringLiteral("Hinweis: \n\n") + kBestandAbgangHinweis);
    EXPECT_TRUE(kBestandAbgangHinweis.contains(QStringLiteral("die Tire mit")));
    // Twelve blocks; only the animal without exit date was read.
    EXPECT_EQ(a.tabelle.anzahlZeilen(), 12 * 4 + 4);
    const QList<L> z = zeilenVon(a.tabelle);
    EXPECT_EQ(z.at(0), L{QStringLiteral("Alle Tiere")});
    EXPECT_EQ(z.at(1).constFirst(), QStringLiteral("DE 1"));
    EXPECT_EQ(z.at(1).constLast(), QStringLiteral("   3.5 Jahre"));
    EXPECT_EQ(z.at(2), L{QStringLiteral("Anzahl Tiere:  1")});
    EXPECT_EQ(z.last(), L{});
    EXPECT_EQ(z.at(z.size() - 4), L{QStringLiteral("Abgegangene Tiere")});
    EXPECT_EQ(z.at(z.size() - 3), L{QStringLiteral("Kein Bestand")});

    // Without the option the departed animal is listed in group 11 only, with an empty age.
    o.nurOhneAbgang = false;
    // Assigning an empty brace list clears every choice before groups 0 and 11 are set again.
    o.gruppen = {};
    o.gruppen[0] = o.gruppen[11] = true;
    o.felder = L{QStringLiteral("Lebensnr")};
    const reports::Berichtsausgang b = bestandSpeziellBericht(o, c.db(), c.ctx.Arbeitsdatum, QStringLiteral("\n"));
    EXPECT_TRUE(b.hinweise.isEmpty());
    // Unlike the standard report, special blocks have no total row. DE 2 appears only in group 11,
    // and its age cell is empty because it has no birth date.
    const QList<L> erwartet{{QStringLiteral("Alle Tiere")}, {QStringLiteral("DE 1"), QStringLiteral("   3.5 Jahre")},
                            {QStringLiteral("Anzahl Tiere:  1")}, {}, {},
                            {QStringLiteral("Abgegangene Tiere")}, {QStringLiteral("DE 2"), QString()},
                            {QStringLiteral("Anzahl Tiere:  1")}, {}, {}};
    EXPECT_EQ(zeilenVon(b.tabelle), erwartet);
}

// With `nurSelektierte` and no selected animal, the result is the no-animals message. Marking
// every row selected turns it into a list.
TEST_F(BestandStandard, SpeziellerBerichtNurSelektierteOhneTreffer)
{
    tierAnlegen(1, QStringLiteral("DE 1"), QDate(2005, 12, 15), QStringLiteral("W"));
    BestandSpeziellOptionen o;
    o.nurSelektierte = true;
    const reports::Berichtsausgang a = bestandSpeziellBericht(o, c.db(), c.ctx.Arbeitsdatum, QStringLiteral("\n"));
    EXPECT_EQ(a.art, reports::Berichtsausgang::Art::Meldung);
    EXPECT_EQ(a.meldung, kKeineTiereGefunden);
    c.db().exec(QStringLiteral("update Tierdaten set Selektiert = 'x'"));
    EXPECT_TRUE(bestandSpeziellBericht(o, c.db(), c.ctx.Arbeitsdatum, QStringLiteral("\n")).istListe());
}

// ---- The group editor's logic ----

class BestandEditor : public ::testing::Test
{
protected:
    // Declared before `logik` because members are initialized in declaration order, and `logik` is
    // built from `c.ctx`.
    test::TestContext c;
    BestandsoptionenLogik logik{c.ctx};

    // The form's texts, as typed: the sex as "Weiblich" and insemination as "Nein". The listing
    // test below shows they are stored as "W" and "N".
    BestandsgruppeEingabe eingabe(const QString &name, const QString &von = QStringLiteral("0"),
                                  const QString &bis = QStringLiteral("2"), const QString &wert = QStringLiteral("0"))
    {
        return {name, von, bis, QStringLiteral("Jahre"), QStringLiteral("Weiblich"), wert, QStringLiteral("0"), QStringLiteral("Nein")};
    }
    // Counts the stored groups, to check that rejected saves wrote nothing.
    int anzahl() { return c.db().scalar(QStringLiteral("select count(*) from Bestandsoptionen")).toInt(); }
};

TEST_F(BestandEditor, PruefungenInReihenfolgeUndWortlaut)
{
    // Mode 0 creates a row. Success returns the new ID (greater than 0), a rejection returns 0 and
    // shows a message.
    ASSERT_GT(logik.speichern(0, eingabe(QStringLiteral("Kälber")), 0), 0);
    // Drops the recorded dialogs so `lastText` only sees what follows.
    c.ui.clear();
    // Every failed check goes into one message, in a fixed order: a blank name, then both bounds
    // 0.
    EXPECT_EQ(logik.speichern(0, eingabe(QStringLiteral("  "), QStringLiteral("0"), QStringLiteral("0")), 0), 0);
    EXPECT_EQ(c.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                              "...die Tiergruppe eingegeben werden muß.\n"
                                              "...Alter_von oder Alter_bis größer als 0 sein muß.\n"));
    // The duplicate check ignores case ("KÄLBER" matches "Kälber"), and a lower bound above the
    // upper one is rejected in the same message.
    EXPECT_EQ(logik.speichern(0, eingabe(QStringLiteral("KÄLBER"), QStringLiteral("5"), QStringLiteral("3")), 0), 0);
    EXPECT_EQ(c.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                              "...die Tiergruppe KÄLBER bereits existiert.\n"
                                              "...das Alter_von muß kleiner sein als das Alter_bis.\n"));
    EXPECT_EQ(anzahl(), 1);
    // Equal bounds pass; "*" reads 0.
    EXPECT_GT(logik.speichern(0, eingabe(QStringLiteral("Fünfjährige"), QStringLiteral("5"), QStringLiteral("5")), 0), 0);
    EXPECT_GT(logik.speichern(0, eingabe(QStringLiteral("Stern"), QStringLiteral("*"), QStringLiteral("999")), 0), 0);
    EXPECT_EQ(c.db().scalar(QStringLiteral("select Altervon from Bestandsoptionen where Tiergruppe = 'Stern'")).toInt(), 0);
    EXPECT_EQ(anzahl(), 3);
}

// Mode 1 overwrites the row with the given ID. A save keeping its own name in a different case is
// allowed, taking another row's name is not, and mode 1 with ID 0 asks the user to select a row
// first.
TEST_F(BestandEditor, UeberschreibenUnterEigenemNamenUndOhneZeile)
{
    const qint64 id = logik.speichern(0, eingabe(QStringLiteral("Kälber")), 0);
    const qint64 andere = logik.speichern(0, eingabe(QStringLiteral("Rinder")), 0);
    c.ui.clear();
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("kälber"), QStringLiteral("1"), QStringLiteral("3")), id), id);
    EXPECT_EQ(c.db().scalar(QStringLiteral("select Tiergruppe from Bestandsoptionen where ID = ?"), {id}).toString(),
              QStringLiteral("kälber"));
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("RINDER")), id), 0);
    EXPECT_TRUE(c.ui.lastText().contains(QStringLiteral("...die Tiergruppe RINDER bereits existiert.")));
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("Neu")), 0), 0);
    EXPECT_EQ(c.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
    EXPECT_GT(andere, 0);
}

// An apostrophe is stored as a backtick, while quotes and "#" stay. A 30-character name is kept in
// full.
TEST_F(BestandEditor, NamenWerdenUnversehrtGespeichert)
{
    for (const QString &name : {QStringLiteral("O'Neills Kühe"), QStringLiteral("\"Zitat\" #1"),
                                QStringLiteral("123456789012345678901234567890")}) {
        ASSERT_GT(logik.speichern(0, eingabe(name), 0), 0) << name.toStdString();
    }
    const db::Recordset rs = c.db().query(QStringLiteral("select Tiergruppe from Bestandsoptionen order by ID"));
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("O`Neills Kühe"));
    EXPECT_EQ(rs.valueAt(1, 0).toString(), QStringLiteral("\"Zitat\" #1"));
    EXPECT_EQ(rs.valueAt(2, 0).toString().size(), 30);
}

// `wertLesen` gives ten-thousandths: a comma or a lone dot is the decimal mark, dots before a
// comma are grouping, and text that isn't a number reads 0. `wertAnzeigen` shows two decimals with
// a comma and no grouping. The saved value round-trips to 999999999 cents and back to
// "9999999,99".
TEST_F(BestandEditor, WertGenau)
{
    struct Fall { const char *text; qint64 zehntausendstel; const char *anzeige; };
    const Fall faelle[] = {{"12,5", 125000, "12,50"},           {"1.234,50", 12345000, "1234,50"},
                           {"12.5", 125000, "12,50"},           {"abc", 0, "0,00"},
                           {"1234567890", 12345678900000, "1234567890,00"}, {"9999999.99", 99999999900, "9999999,99"}};
    for (const Fall &f : faelle) {
        const QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(BestandsoptionenLogik::wertLesen(text).zehntausendstel(), f.zehntausendstel) << f.text;
        EXPECT_EQ(BestandsoptionenLogik::wertAnzeigen(text), QString::fromLatin1(f.anzeige)) << f.text;
    }
    const qint64 id = logik.speichern(0, eingabe(QStringLiteral("Wert"), QStringLiteral("0"), QStringLiteral("2"),
                                                 QStringLiteral("9999999.99")), 0);
    EXPECT_EQ(Betrag::ausWert(c.db().scalar(QStringLiteral("select Wert from Bestandsoptionen where ID = ?"), {id})),
              Betrag::ausCent(999999999));
    EXPECT_EQ(logik.zeileuebernehmen(id).wert, QStringLiteral("9999999,99"));
}

TEST_F(BestandEditor, StandardgruppenZweimalUndMitEigenerGruppe)
{
    // An own group whose name matches a standard name apart from case.
    logik.speichern(0, eingabe(QStringLiteral("ALLE TIERE"), QStringLiteral("1"), QStringLiteral("3")), 0);
    // Queued answers are used by the next questions in order.
    c.ui.answers.push_back(Ui::Answer::Yes);
    // Three of the four standard groups are inserted. The one matching "ALLE TIERE" without regard
    // to case is skipped, and the own row keeps its upper bound of 3.
    EXPECT_EQ(logik.standardgruppenEintragen(), 3);
    EXPECT_TRUE(c.ui.lastText().endsWith(QStringLiteral("\n\nSollen die Standard-Bestandsoptionen wirklich erstellt werden?")));
    c.ui.answers.push_back(Ui::Answer::Yes);
    // A second run finds all names present and inserts nothing.
    EXPECT_EQ(logik.standardgruppenEintragen(), 0);
    EXPECT_EQ(anzahl(), 4);
    EXPECT_EQ(c.db().scalar(QStringLiteral("select Alterbis from Bestandsoptionen where Tiergruppe = 'ALLE TIERE'")).toInt(), 3);
    // "ALLE TIERE" falls between names spelled "Alle …", so the order ignores case.
    const db::Recordset rs = logik.gruppenlesen();
    L namen;
    for (const auto &z : rs.rows())
        namen << z[0].toString();
    EXPECT_EQ(namen, (L{QStringLiteral("Alle männl. Tiere"), QStringLiteral("ALLE TIERE"), QStringLiteral("Alle Tiere bis 2 Jahre"),
                        QStringLiteral("Alle weibl. Tiere")}));
    const db::Recordset m = c.db().query(QStringLiteral("select Altervon, Alterbis, Zeit, Geschlecht, Wert, Mindestlakt, Mitbesamung "
                                                        "from Bestandsoptionen where Tiergruppe = 'Alle männl. Tiere'"));
    EXPECT_EQ(m.valueAt(0, 1).toInt(), 99);
    EXPECT_EQ(m.valueAt(0, 2).toString(), QStringLiteral("Jahre"));
    EXPECT_EQ(m.valueAt(0, 3).toString(), QStringLiteral("M"));
    EXPECT_EQ(m.valueAt(0, 6).toString(), QStringLiteral("N"));
}

// On an empty table, the first question is `kBestandLeerFrage`, and only two Yes answers insert
// the four standard groups and return true. Once rows exist, no dialog is shown and the result is
// false.
TEST_F(BestandEditor, AktivierenFragtNurBeiLeererTabelle)
{
    c.ui.answers.push_back(Ui::Answer::No);
    EXPECT_FALSE(logik.beimAktivieren());
    EXPECT_EQ(c.ui.lastText(), kBestandLeerFrage);
    EXPECT_EQ(anzahl(), 0);
    c.ui.answers = {Ui::Answer::Yes, Ui::Answer::No};
    EXPECT_FALSE(logik.beimAktivieren());   // the second question ("wirklich") said No
    c.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
    EXPECT_TRUE(logik.beimAktivieren());
    EXPECT_EQ(anzahl(), 4);
    c.ui.clear();
    EXPECT_FALSE(logik.beimAktivieren());
    EXPECT_TRUE(c.ui.shown.isEmpty());
}

// The result is clamped to 0 and the given maximum. An empty text or "*" counts as 0, so one step
// up gives "1".
TEST_F(BestandEditor, AufAbGrenzen)
{
    EXPECT_EQ(BestandsoptionenLogik::schritt(QStringLiteral("999"), 1, 999), QStringLiteral("999"));
    EXPECT_EQ(BestandsoptionenLogik::schritt(QStringLiteral("998"), 1, 999), QStringLiteral("999"));
    EXPECT_EQ(BestandsoptionenLogik::schritt(QStringLiteral("0"), -1, 999), QStringLiteral("0"));
    EXPECT_EQ(BestandsoptionenLogik::schritt(QString(), 1, 99), QStringLiteral("1"));
    EXPECT_EQ(BestandsoptionenLogik::schritt(QStringLiteral("99"), 1, 99), QStringLiteral("99"));
    EXPECT_EQ(BestandsoptionenLogik::schritt(QStringLiteral("*"), 1, 99), QStringLiteral("1"));
}

// The first call, made before any group exists, returns an empty result with a prompt. With every
// box unchecked, all eight are switched on in `k` itself, giving eight columns with the value
// formatted as currency.
TEST_F(BestandEditor, ListenMitKeinemKaestchenListetAlleAchtFelder)
{
    BestandsKonlist k{};
    EXPECT_FALSE(logik.listen(false, k));
    EXPECT_EQ(c.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst Bestandsoptionen ein!"));
    logik.speichern(0, eingabe(QStringLiteral("Kälber"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1234,5")), 0);
    const auto liste = logik.listen(true, k);
    ASSERT_TRUE(liste);
    EXPECT_TRUE(std::all_of(k.begin(), k.end(), [](bool b) { return b; }));
    ASSERT_EQ(liste->anzahlSpalten(), 8);
    EXPECT_EQ(liste->spalten().at(5).beschriftung, QStringLiteral("Wert"));
    EXPECT_EQ(liste->zeilen().at(0),
              (L{QStringLiteral("Kälber"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Jahre"), QStringLiteral("W"),
                 QStringLiteral("1.234,50 €"), QStringLiteral("0"), QStringLiteral("N")}));
    BestandsKonlist zwei{};
    zwei[0] = zwei[5] = true;
    const auto kurz = logik.listen(true, zwei);
    ASSERT_TRUE(kurz);
    EXPECT_EQ(kurz->zeilen().at(0), (L{QStringLiteral("Kälber"), QStringLiteral("1.234,50 €")}));
    // Box i is stored at settings key 132 + i: boxes 0 and 5 give 1 at 132 and 137, box 1 gives 0
    // at 133. Loading reads the same choice back.
    logik.optionenSpeichern(zwei);
    EXPECT_EQ(c.settings.wert(132), 1);
    EXPECT_EQ(c.settings.wert(137), 1);
    EXPECT_EQ(c.settings.wert(133), 0);
    EXPECT_EQ(logik.optionenLaden(), zwei);
}

} // namespace
