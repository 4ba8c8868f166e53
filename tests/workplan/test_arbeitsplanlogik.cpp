/*
 * Tests arbeitsplanBerechnen and terminvorkommenImZeitraum on a fresh TestContext database per
 * test. The fixture inserts animals, rules and farm appointments through small helpers, builds
 * inputs for the four-week period 01.06.2009 to 28.06.2009 and compares the result rows as string
 * lists. Two parameterised suites cover the edges of a due window against the period and the
 * repeat words of farm appointments. The other tests check exclusion by active and done date
 * pairs, sales locks, animal appointments, sorting and the day-table form (form 1) with its header
 * rows.
 */
#include "testcontext.h"

#include "workplan/arbeitsplanlogik.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::workplan;
using L = QStringList;

namespace {

// A text that does not match dd.MM.yyyy gives an invalid QDate.
QDate tag(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }

// A four-week period, Monday 01.06.2009 to Sunday 28.06.2009.
const QDate kStart = tag("01.06.2009");
const QDate kEnde = tag("28.06.2009");

class Arbeitsplan : public ::testing::Test
{
protected:
    // Adds the ear tag to the given fields and returns the new row's id, which animal appointments
    // refer to as Kennung.
    qint64 tier(const QString &lnr, db::Fields felder = {})
    {
        felder.push_back({QStringLiteral("Lebensnr"), lnr});
        return t.db().insert(QStringLiteral("Tierdaten"), felder);
    }
    // One Arbeitsplanoptionen row: the rule name, the day offsets from the reference date, and two
    // pairs of date names (active, done); an empty name leaves that side of a pair unset.
    void regel(const QString &name, const QVariant &von, const QVariant &bis, const QString &bezug,
               const QString &aktivK = {}, const QString &aktivG = {}, const QString &erlK = {},
               const QString &erlG = {})
    {
        t.db().insert(QStringLiteral("Arbeitsplanoptionen"),
                      {{QStringLiteral("Arbeitsart"), name},
                       {QStringLiteral("TageVon"), von},
                       {QStringLiteral("TageBis"), bis},
                       {QStringLiteral("Bezugstermin"), bezug},
                       {QStringLiteral("Aktiv_klein"), aktivK},
                       {QStringLiteral("Aktiv_gross"), aktivG},
                       {QStringLiteral("Erledigt_klein"), erlK},
                       {QStringLiteral("Erledigt_gross"), erlG}});
    }
    // The repeat word is stored as written; the Wiederholungen cases show that its case and
    // umlauts decide whether it is recognised.
    void termin(const QString &art, const QVariant &datum, const QString &wiederholung)
    {
        t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), art},
                                                  {QStringLiteral("Datum"), datum},
                                                  {QStringLiteral("Wiederholung"), wiederholung}});
    }
    // Only the period and the selected rule names are set; every other option keeps
    // ArbeitsplanEingaben's default.
    ArbeitsplanEingaben liste(const QStringList &regeln = {}) const
    {
        ArbeitsplanEingaben e;
        e.zeitraumStart = kStart;
        e.zeitraumEnde = kEnde;
        e.regeln = regeln;
        return e;
    }
    // Only the rows are compared; the day-table tests read the columns from the full list where
    // they need them.
    QList<L> zeilen(const ArbeitsplanEingaben &e) { return arbeitsplanBerechnen(e, t.db()).zeilen(); }

    // The due marks of a day-table row as one text (one character per day).
    static QString marken(const L &zeile, int kennungen)
    {
        // Drops the first `kennungen` identity cells and the last cell (the notes), so a 30-cell
        // day row with one identity cell joins its 28 day cells.
        return zeile.mid(kennungen, zeile.size() - kennungen - 1).join(QString());
    }

    // Each test gets its own context and so its own copy of the database.
    test::TestContext t;
    // As the expectations show, rules with this reference date count from the animal's L_Besamung
    // field.
    const QString besamung = QStringLiteral("Letztes Besamungsdatum");
};

// ---- due window against the period ----

struct Fenster
{
    const char *name;
    const char *besamung;
    // Day offsets added to the insemination date.
    int von, bis;
    // The complete expected result, empty when the window misses the period.
    QList<L> erwartet;
};

// Combines the fixture with the parameter, so each case runs on its own fresh database.
class Ueberlappung : public Arbeitsplan, public ::testing::WithParamInterface<Fenster>
{
};

TEST_P(Ueberlappung, ListetFensterMitEigenenDaten)
{
    const Fenster &f = GetParam();
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), tag(f.besamung)}});
    regel(QStringLiteral("Kontrolle"), f.von, f.bis, besamung);
    EXPECT_EQ(zeilen(liste({QStringLiteral("Kontrolle")})), f.erwartet);
}

// Offsets from 01.05.2009: day 30 is 31.05 and day 31 is 01.06, the first day of the period; day
// 58 is 28.06, the last, and day 59 is 29.06. So 10..30 and 59..70 each miss the period by one
// day, while 10..31 and 58..70 just touch it.
INSTANTIATE_TEST_SUITE_P(
    Grenzen, Ueberlappung,
    ::testing::Values(
        Fenster{"EndetVorDemZeitraum", "01.05.2009", 10, 30, {}},
        Fenster{"EndetAmErstenTag", "01.05.2009", 10, 31, {{"11.05.2009", "01.06.2009", "Kontrolle", "DE 1"}}},
        Fenster{"BeginntNachDemZeitraum", "01.05.2009", 59, 70, {}},
        Fenster{"BeginntAmLetztenTag", "01.05.2009", 58, 70, {{"28.06.2009", "10.07.2009", "Kontrolle", "DE 1"}}},
        Fenster{"UmfasstDenZeitraum", "01.05.2009", 1, 90, {{"02.05.2009", "30.07.2009", "Kontrolle", "DE 1"}}},
        Fenster{"ZehnTageDavorBisDritterTag", "01.05.2009", 21, 33,
                {{"22.05.2009", "03.06.2009", "Kontrolle", "DE 1"}}},
        // Von above Bis: listed when either end lies in the period, dates as computed.
        Fenster{"VonUeberBis", "01.05.2009", 40, 20, {{"10.06.2009", "21.05.2009", "Kontrolle", "DE 1"}}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(Arbeitsplan, NaechstesKalbedatumZaehltVonDerErwartetenKalbungZurueck)
{
    // 271 days after 01.09.2008 is 30.05.2009, 285 days after it 13.06.2009; the stored
    // next-calving date is not read.
    tier(QStringLiteral("DE 1"),
         {{QStringLiteral("L_Besamung"), tag("01.09.2008")}, {QStringLiteral("N_Kalbung"), tag("01.01.2010")}});
    // Offsets count back from the expected calving: with the default gestation, offset 0 is the
    // 285th day after insemination (13.06) and offset 14 the 271st (30.05), and the date stored in
    // N_Kalbung plays no part.
    regel(QStringLiteral("Abkalben"), 0, 14, QStringLiteral("Nächstes Kalbedatum"));
    EXPECT_EQ(zeilen(liste({QStringLiteral("Abkalben")})), (QList<L>{{"30.05.2009", "13.06.2009", "Abkalben", "DE 1"}}));
    ArbeitsplanEingaben e = liste({QStringLiteral("Abkalben")});
    e.tragezeit = 300;   // 286..300 days: 14.06. to 28.06.
    EXPECT_EQ(zeilen(e), (QList<L>{{"14.06.2009", "28.06.2009", "Abkalben", "DE 1"}}));
}

TEST_F(Arbeitsplan, AusschlussDurchAktivUndErledigtPaar)
{
    const QString kalbung = QStringLiteral("Letztes Kalbedatum");
    // Active only once inseminated on or after the last calving; done when the drying off
    // lies before the last heat.
    regel(QStringLiteral("Aktivregel"), 0, 10, besamung, kalbung, besamung);
    regel(QStringLiteral("Erledigtregel"), 0, 10, besamung, {}, {}, QStringLiteral("Letzte Trockenstellung"),
          QStringLiteral("Letztes Rinderndatum"));
    // Unnamed and unknown names switch a test off.
    regel(QStringLiteral("Offen"), 0, 10, besamung, QStringLiteral("letztes kalbedatum"), besamung);
    const QVariant b = tag("05.06.2009");
    tier(QStringLiteral("DE 1 aktiv"), {{QStringLiteral("L_Besamung"), b}, {QStringLiteral("L_Kalbung"), b}});
    tier(QStringLiteral("DE 2 inaktiv"), {{QStringLiteral("L_Besamung"), b}, {QStringLiteral("L_Kalbung"), tag("06.06.2009")}});
    tier(QStringLiteral("DE 3 ohne Kalb"), {{QStringLiteral("L_Besamung"), b}});
    tier(QStringLiteral("DE 4 erledigt"), {{QStringLiteral("L_Besamung"), b},
                                           {QStringLiteral("L_Kalbung"), tag("06.06.2009")},
                                           {QStringLiteral("L_Trocken"), tag("01.01.2009")},
                                           {QStringLiteral("L_Rindern"), tag("02.01.2009")}});
    // Window 0..10 from 05.06 gives 05.06 to 15.06. DE 1's calving equals its insemination, so
    // Aktivregel stays active; DE 2 calved after it, so Aktivregel drops out. DE 3 has no calving
    // date, which excludes nothing. DE 4 is inactive like DE 2 and also dried off (01.01) before
    // its heat (02.01), so Erledigtregel is done. The lower-case date name of Offen is unknown, so
    // no test applies and Offen lists every animal.
    const QList<L> erwartet = {
        {"05.06.2009", "15.06.2009", "Aktivregel | Erledigtregel | Offen", "DE 1 aktiv"},
        {"05.06.2009", "15.06.2009", "Erledigtregel | Offen", "DE 2 inaktiv"},
        {"05.06.2009", "15.06.2009", "Aktivregel | Erledigtregel | Offen", "DE 3 ohne Kalb"},
        {"05.06.2009", "15.06.2009", "Offen", "DE 4 erledigt"},
    };
    EXPECT_EQ(zeilen(liste({QStringLiteral("Aktivregel"), QStringLiteral("Erledigtregel"), QStringLiteral("Offen")})),
              erwartet);
}

TEST_F(Arbeitsplan, AusgeschlosseneRegelBringtKeineDaten)
{
    regel(QStringLiteral("Früh"), 0, 1, besamung, {}, {}, QStringLiteral("Letztes Kalbedatum"), besamung);
    regel(QStringLiteral("Spät"), 20, 21, besamung);
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), tag("02.06.2009")},
                                  {QStringLiteral("L_Kalbung"), tag("01.01.2009")}});
    // Früh would fall on 02.06 to 03.06, but the last calving (01.01) lies before the
    // insemination, so the rule counts as done. Its dates do not widen the row, which therefore
    // starts at Spät's day 20 (22.06).
    EXPECT_EQ(zeilen(liste({QStringLiteral("Früh"), QStringLiteral("Spät")})),
              (QList<L>{{"22.06.2009", "23.06.2009", "Spät", "DE 1"}}));
}

TEST_F(Arbeitsplan, NurWeiblicheSchliesstNurRegelnAus)
{
    regel(QStringLiteral("Kontrolle"), 0, 0, besamung);
    const QVariant b = tag("03.06.2009");
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), b}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
    tier(QStringLiteral("DE 2"), {{QStringLiteral("L_Besamung"), b},
                                  {QStringLiteral("Geschlecht"), QStringLiteral("M")},
                                  {QStringLiteral("Milchverkaufssperre"), tag("10.06.2009")}});
    tier(QStringLiteral("DE 3"), {{QStringLiteral("L_Besamung"), b}});
    ArbeitsplanEingaben e = liste({QStringLiteral("Kontrolle")});
    e.nurWeiblich = true;
    e.milchsperre = true;
    // The male DE 2 loses only the rule and keeps its milk lock, which runs from the period start
    // to the lock date. DE 3 has no sex at all and is not excluded.
    const QList<L> erwartet = {
        {"03.06.2009", "03.06.2009", "Kontrolle", "DE 1"},
        {"01.06.2009", "10.06.2009", "Milchverkaufssperre", "DE 2"},
        {"03.06.2009", "03.06.2009", "Kontrolle", "DE 3"},
    };
    EXPECT_EQ(zeilen(e), erwartet);
}

TEST_F(Arbeitsplan, FehlendeOderFremdeRegelnUndLeereTage)
{
    regel(QStringLiteral("Leer"), QVariant(), QVariant(), besamung);          // both 0
    regel(QStringLiteral("Fremd"), 0, 5, QStringLiteral("Irgendein Datum"));  // no reference date
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), tag("04.06.2009")}});
    tier(QStringLiteral("DE 2"));                                            // no date at all
    // Fehlt has no rule row and Fremd names an unknown reference date, so neither lists anything.
    // Leer's null offsets act as 0, giving a one-day window on 04.06. DE 2 has no dates and gets
    // no row.
    EXPECT_EQ(zeilen(liste({QStringLiteral("Fehlt"), QStringLiteral("Fremd"), QStringLiteral("Leer")})),
              (QList<L>{{"04.06.2009", "04.06.2009", "Leer", "DE 1"}}));
}

TEST_F(Arbeitsplan, AbgegangeneTiereZaehlenNicht)
{
    regel(QStringLiteral("Kontrolle"), 0, 0, besamung);
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), tag("04.06.2009")},
                                  {QStringLiteral("Abgangsdatum"), tag("05.06.2009")}});
    // An animal with a departure date is left out, even though it departs after its due day.
    EXPECT_TRUE(zeilen(liste({QStringLiteral("Kontrolle")})).isEmpty());
}

TEST_F(Arbeitsplan, ZusammengefasstUndSeparatImTagesplan)
{
    regel(QStringLiteral("A"), 1, 2, besamung);
    regel(QStringLiteral("B"), 8, 9, besamung);
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), tag("01.06.2009")}});
    ArbeitsplanEingaben e = liste({QStringLiteral("A"), QStringLiteral("B")});
    e.form = 1;
    const output::Ergebnisliste l = arbeitsplanBerechnen(e, t.db());
    // Five header rows plus one merged row for DE 1.
    ASSERT_EQ(l.anzahlZeilen(), 6);
    EXPECT_EQ(l.anzahlSpalten(), 1 + 28 + 1);
    EXPECT_EQ(l.spalten().at(1), (output::ErgebnisSpalte{QStringLiteral("1"), QStringLiteral("WT"), output::Zentriert}));
    EXPECT_EQ(l.spalten().last(), (output::ErgebnisSpalte{QStringLiteral("terminhinweis"), QStringLiteral("Terminhinweise"), output::Links}));
    // A runs from day 1 to 2 (02.06 to 03.06) and B from day 8 to 9 (09.06 to 10.06). The merged
    // row marks the whole span from 02.06 to 10.06, nine days, gaps included.
    EXPECT_EQ(marken(l.zeilen().at(5), 1), QStringLiteral(".XXXXXXXXX..................").left(28));
    EXPECT_EQ(l.zeilen().at(5).last(), QStringLiteral("A | B"));

    // With separate rows, each rule marks only its own days, using the custom due and free marks.
    e.separat = true;
    e.markeFaellig = QStringLiteral("#");
    e.markeFrei = QStringLiteral("-");
    const QList<L> z = zeilen(e);
    ASSERT_EQ(z.size(), 7);
    EXPECT_EQ(marken(z.at(5), 1), QStringLiteral("-##-------------------------"));
    EXPECT_EQ(marken(z.at(6), 1), QStringLiteral("--------##------------------"));
    EXPECT_EQ(z.at(5).first(), QStringLiteral("DE 1"));
    EXPECT_EQ(z.at(6).last(), QStringLiteral("B"));
}

TEST_F(Arbeitsplan, KopfzeilenDesTagesplans)
{
    termin(QStringLiteral("Tankreinigung"), tag("30.06.2009"), QStringLiteral("Einmalig"));
    ArbeitsplanEingaben e;
    e.form = 1;
    e.zeitraumStart = tag("28.06.2009");
    e.zeitraumEnde = tag("01.07.2009");
    e.zeigeName = true;
    e.betriebstermine = true;
    // The header rows are weekday, day, month, two-digit year and an empty row. The two leading
    // cells (ear tag and name) and the notes cell stay empty in them. The one-off appointment on
    // 30.06 marks only the third day.
    const QList<L> erwartet = {
        {"", "", "So", "Mo", "Di", "Mi", ""},
        {"", "", "28", "29", "30", "01", ""},
        {"", "", "06", "06", "06", "07", ""},
        {"", "", "09", "09", "09", "09", ""},
        {"", "", "", "", "", "", ""},
        {"", "", ".", ".", "X", ".", "Tankreinigung"},
    };
    EXPECT_EQ(zeilen(e), erwartet);
}

TEST_F(Arbeitsplan, SperrenBeginnenAmZeitraumstart)
{
    regel(QStringLiteral("Früher"), 0, 0, besamung);
    tier(QStringLiteral("DE 1"), {{QStringLiteral("Milchverkaufssperre"), tag("30.07.2009")}});
    tier(QStringLiteral("DE 2"), {{QStringLiteral("Fleischverkaufssperre"), tag("31.05.2009")}});
    tier(QStringLiteral("DE 3"), {{QStringLiteral("Fleischverkaufssperre"), tag("01.06.2009")},
                                  {QStringLiteral("Milchverkaufssperre"), tag("05.06.2009")}});
    // A rule that started earlier still gives way to the period start.
    tier(QStringLiteral("DE 4"), {{QStringLiteral("L_Besamung"), tag("01.05.2009")},
                                  {QStringLiteral("Milchverkaufssperre"), tag("02.06.2009")}});
    regel(QStringLiteral("Lang"), 0, 40, besamung);
    ArbeitsplanEingaben e = liste({QStringLiteral("Lang")});
    e.milchsperre = true;
    e.fleischsperre = true;
    // Only Lang is selected, so the stored rule Früher plays no part. DE 2's meat lock ended
    // before the period and gives no row. Lang on DE 4 would start on 01.05 and ends on day 40
    // (10.06), but its row still starts at 01.06, like every lock. DE 3 ends with its later milk
    // lock.
    const QList<L> erwartet = {
        {"01.06.2009", "30.07.2009", "Milchverkaufssperre", "DE 1"},
        {"01.06.2009", "05.06.2009", "Milchverkaufssperre | Fleischverkaufssperre", "DE 3"},
        {"01.06.2009", "10.06.2009", "Lang | Milchverkaufssperre", "DE 4"},
    };
    EXPECT_EQ(zeilen(e), erwartet);

    e.form = 1;
    e.zeigeLebensnr = true;
    const QList<L> z = zeilen(e);
    // Five header rows plus three animals; DE 1's lock outlasts the period, so all 28 days are
    // marked.
    ASSERT_EQ(z.size(), 8);
    EXPECT_EQ(marken(z.at(5), 1), QString(28, QLatin1Char('X')));
}

TEST_F(Arbeitsplan, TierbezogeneTermineDesZeitraums)
{
    const qint64 id = tier(QStringLiteral("DE 1"));
    tier(QStringLiteral("DE 2"));
    const auto tiertermin = [&](qint64 kennung, const char *datum, const char *art) {
        t.db().insert(QStringLiteral("Tierbezogenetermine"), {{QStringLiteral("Kennung"), kennung},
                                                              {QStringLiteral("Datum"), tag(datum)},
                                                              {QStringLiteral("Art"), QString::fromUtf8(art)}});
    };
    tiertermin(id, "20.06.2009", "Klauenpflege");
    tiertermin(id, "31.05.2009", "Vorher");
    tiertermin(id, "03.06.2009", "Impfung");
    tiertermin(id, "29.06.2009", "Nachher");
    ArbeitsplanEingaben e = liste();
    e.tiertermine = true;
    e.zeigeName = true;
    // Only the appointments inside the period count, and DE 2 has none. Merged, the row runs from
    // the earliest to the latest date, with the names in the order they were inserted; separate
    // rows keep that order too, not the date order.
    EXPECT_EQ(zeilen(e), (QList<L>{{"03.06.2009", "20.06.2009", "Klauenpflege | Impfung", "DE 1", ""}}));
    e.separat = true;
    EXPECT_EQ(zeilen(e), (QList<L>{{"20.06.2009", "20.06.2009", "Klauenpflege", "DE 1", ""},
                                   {"03.06.2009", "03.06.2009", "Impfung", "DE 1", ""}}));
}

TEST_F(Arbeitsplan, SortierungNachStartterminDannLebensnummer)
{
    regel(QStringLiteral("K"), 0, 0, besamung);
    tier(QStringLiteral("DE 3"), {{QStringLiteral("L_Besamung"), tag("05.06.2009")}, {QStringLiteral("TierName"), QStringLiteral("Anna")}});
    tier(QStringLiteral("DE 1"), {{QStringLiteral("L_Besamung"), tag("10.06.2009")}, {QStringLiteral("TierName"), QStringLiteral("Ölke")}});
    tier(QStringLiteral("DE 2"), {{QStringLiteral("L_Besamung"), tag("05.06.2009")}, {QStringLiteral("TierName"), QStringLiteral("Paula")}});
    termin(QStringLiteral("Hofbegehung"), tag("02.06.2009"), QStringLiteral("Einmalig"));
    ArbeitsplanEingaben e = liste({QStringLiteral("K")});
    e.zeigeName = true;
    e.betriebstermine = true;
    e.sortierung = 3;
    // Option 3 sorts by start date and then by ear tag: the farm appointment comes first by its
    // date, and DE 2 comes before DE 3 on the same 05.06.
    EXPECT_EQ(zeilen(e), (QList<L>{{"02.06.2009", "02.06.2009", "Hofbegehung", "", ""},
                                   {"05.06.2009", "05.06.2009", "K", "DE 2", "Paula"},
                                   {"05.06.2009", "05.06.2009", "K", "DE 3", "Anna"},
                                   {"10.06.2009", "10.06.2009", "K", "DE 1", "Ölke"}}));
    // By name in German order: the umlaut sorts with its base letter.
    e.sortierung = 1;
    const QList<L> nachName = zeilen(e);
    ASSERT_EQ(nachName.size(), 4);
    // Row 0 is the farm appointment with its empty name; the names follow in German order.
    EXPECT_EQ(nachName.at(1).at(4), QStringLiteral("Anna"));
    EXPECT_EQ(nachName.at(2).at(4), QStringLiteral("Ölke"));
    EXPECT_EQ(nachName.at(3).at(4), QStringLiteral("Paula"));
    // Option 3 in the day table sorts by ear tag; without the ear-tag column the produced order stays.
    e.form = 1;
    e.sortierung = 3;
    QList<L> z = zeilen(e);
    ASSERT_EQ(z.size(), 9);
    EXPECT_EQ(z.at(6).first(), QStringLiteral("DE 1"));
    // Without the ear-tag column the first cell is the name, and the rows stay in the order they
    // were produced, with the farm appointment last.
    e.zeigeLebensnr = false;
    z = zeilen(e);
    ASSERT_EQ(z.size(), 9);
    EXPECT_EQ((L{z.at(5).first(), z.at(6).first(), z.at(7).first(), z.at(8).first()}),
              (L{"Ölke", "Paula", "Anna", ""}));
}

TEST_F(Arbeitsplan, OhneZeileLeereListe)
{
    termin(QStringLiteral("Ohne Datum"), QVariant(), QStringLiteral("Wöchentlich"));
    termin(QStringLiteral("Unbekannt"), tag("02.06.2009"), QStringLiteral("täglich"));
    termin(QStringLiteral("Leer"), tag("02.06.2009"), QString());
    ArbeitsplanEingaben e = liste({QStringLiteral("Nichts")});
    e.betriebstermine = true;
    int gesamt = -1;
    // The callback receives the count done and the total; it is still called when nothing is
    // listed, with a total of 0.
    const output::Ergebnisliste l = arbeitsplanBerechnen(e, t.db(), [&](int, int g) { gesamt = g; });
    EXPECT_EQ(l.anzahlZeilen(), 0);
    EXPECT_EQ(gesamt, 0);
}

// ---- repeats of farm appointments ----

struct Wiederholung
{
    const char *name;
    const char *datum;
    const char *wort;
    const char *start, *ende;
    QList<const char *> erwartet;
};

class Wiederholungen : public ::testing::TestWithParam<Wiederholung>
{
};

TEST_P(Wiederholungen, VorkommenImZeitraum)
{
    const Wiederholung &w = GetParam();
    QStringList erwartet;
    for (const char *d : w.erwartet)
        erwartet << QString::fromLatin1(d);
    QStringList ist;
    // Takes the first date, the repeat word and the inclusive period, and returns the occurrences
    // in date order.
    for (const QDate &d : terminvorkommenImZeitraum(tag(w.datum), QString::fromUtf8(w.wort), tag(w.start), tag(w.ende)))
        ist << d.toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(ist, erwartet);
}

// Monthly from the 31st clamps to the month's last day but returns to the 31st in March, so each
// step counts from the first date. Yearly from 29.02 gives 28.02 outside leap years. Weekly dates
// keep the first date's weekday, even from 1800. Two-weekly from 14.05 reaches 11.06, the
// inclusive period end. Quarterly from 31.08 and half-yearly from 30.08 both clamp to 28.02 in
// 2009. A lower-case word and a first date after the period give nothing.
INSTANTIATE_TEST_SUITE_P(
    Termine, Wiederholungen,
    ::testing::Values(
        Wiederholung{"MonatlichVom31Januar", "31.01.2024", "Monatlich", "01.02.2024", "30.05.2024",
                     {"29.02.2024", "31.03.2024", "30.04.2024"}},
        Wiederholung{"JaehrlichVom29Februar", "29.02.2024", "Jährlich", "01.01.2025", "31.03.2028",
                     {"28.02.2025", "28.02.2026", "28.02.2027", "29.02.2028"}},
        Wiederholung{"WoechentlichVorZweiJahren", "03.06.2007", "Wöchentlich", "01.06.2009", "28.06.2009",
                     {"07.06.2009", "14.06.2009", "21.06.2009", "28.06.2009"}},
        Wiederholung{"WoechentlichVor1900", "07.01.1800", "Wöchentlich", "01.06.2009", "14.06.2009",
                     {"02.06.2009", "09.06.2009"}},
        Wiederholung{"ZweiwoechentlichAmEnde", "14.05.2009", "Zweiwöchentlich", "01.06.2009", "11.06.2009",
                     {"11.06.2009"}},
        Wiederholung{"VierteljaehrlichVom31", "31.08.1990", "Vierteljährlich", "01.01.2009", "31.12.2009",
                     {"28.02.2009", "31.05.2009", "31.08.2009", "30.11.2009"}},
        Wiederholung{"HalbjaehrlichVom30", "30.08.1990", "Halbjährlich", "01.01.2009", "31.12.2009",
                     {"28.02.2009", "30.08.2009"}},
        Wiederholung{"EinmaligImZeitraum", "05.06.2009", "Einmalig", "01.06.2009", "28.06.2009", {"05.06.2009"}},
        Wiederholung{"EinmaligDavor", "31.05.2009", "Einmalig", "01.06.2009", "28.06.2009", {}},
        Wiederholung{"KleinbuchstabeZaehltNicht", "05.06.2009", "wöchentlich", "01.06.2009", "28.06.2009", {}},
        Wiederholung{"SpaeterAlsDerZeitraum", "05.07.2009", "Monatlich", "01.06.2009", "28.06.2009", {}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(Arbeitsplan, BetriebstermineAlsEigeneZeilen)
{
    termin(QStringLiteral("Melkmaschine"), tag("03.06.2007"), QStringLiteral("Wöchentlich"));
    termin(QStringLiteral("Ohne"), QVariant(), QStringLiteral("Monatlich"));
    ArbeitsplanEingaben e = liste();
    e.betriebstermine = true;
    e.zeigeStallplatz = true;
    // The weekly appointment from 2007 gives one row per Sunday in the period, each starting and
    // ending on that day. The appointment without a date gives no rows. The stall-place option
    // adds a fifth cell, empty for farm appointments.
    EXPECT_EQ(zeilen(e), (QList<L>{{"07.06.2009", "07.06.2009", "Melkmaschine", "", ""},
                                   {"14.06.2009", "14.06.2009", "Melkmaschine", "", ""},
                                   {"21.06.2009", "21.06.2009", "Melkmaschine", "", ""},
                                   {"28.06.2009", "28.06.2009", "Melkmaschine", "", ""}}));
}

} // namespace
