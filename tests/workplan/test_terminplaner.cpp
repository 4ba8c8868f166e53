/*
 * Tests the appointment planner logic against a test context that provides a database, settings
 * and a UI stub that records every message. The fixture owns that context and a logic object bound
 * to it. Its helpers insert and count rows with plain SQL, so tests can set up and check state
 * without going through the logic under test. A parameterized suite checks which refusal reasons
 * `speichern` gives and in what order. Other tests cover shortening the kind, overwriting rows,
 * unknown repetition words, bulk and single deletion, and the kind list.
 */
#include "testcontext.h"

#include "workplan/terminplaner.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::workplan;

namespace {

// Every refusal message starts with this prefix, followed by one reason per line, each ending in a
// newline.
const QString kWeil = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n");

class Termine : public ::testing::Test
{
protected:
    static TerminEingabe eingabe(const QString &art, const QString &datum,
                                 const QString &wort = QStringLiteral("Einmalig"))
    {
        return {art, datum, wort};
    }
    int anzahl() { return t.db().scalar(QStringLiteral("SELECT count(*) FROM Termine")).toInt(); }
    // Inserts without any validation and returns the new row id; the date is passed as a QDate,
    // not as the dotted text the logic accepts.
    qint64 anlegen(const QString &art, const QDate &datum, const QString &wort)
    {
        return t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), art},
                                                         {QStringLiteral("Datum"), datum},
                                                         {QStringLiteral("Wiederholung"), wort}});
    }

    test::TestContext t;
    // Declared after `t`, so `t` is constructed first and `t.ctx` exists when the logic binds to
    // it.
    TerminplanerLogik logik{t.ctx};
};

struct Pruefung
{
    const char *name;
    const char *art, *datum, *wort;
    // Reason lines in the expected order, without the `kWeil` prefix.
    const char *gruende; // empty: stored
};

class TerminPruefung : public Termine, public ::testing::WithParamInterface<Pruefung>
{
};

TEST_P(TerminPruefung, GruendeInDerReihenfolge)
{
    const Pruefung &p = GetParam();
    // Every case runs against this one stored row, so the duplicate check has something to match.
    anlegen(QStringLiteral("Tierarzt Müller"), QDate(2009, 7, 1), QStringLiteral("Monatlich"));
    // Zero as both mode and id means a new entry; the overwrite test below passes 1 with a row id
    // to edit instead.
    const TerminGespeichert r =
        logik.speichern(0, eingabe(QString::fromUtf8(p.art), QString::fromUtf8(p.datum), QString::fromUtf8(p.wort)), 0);
    const QString gruende = QString::fromUtf8(p.gruende);
    if (gruende.isEmpty()) {
        EXPECT_GT(r.id, 0);
        EXPECT_EQ(anzahl(), 2);
        EXPECT_TRUE(t.ui.shown.isEmpty());
    } else {
        EXPECT_EQ(r.id, 0);
        EXPECT_EQ(anzahl(), 1);
        EXPECT_EQ(t.ui.lastText(), kWeil + gruende);
        EXPECT_EQ(t.ui.shown.last().icon, Ui::Icon::None);
    }
}

// The upper-case kind still counts as a duplicate, so kinds are compared without regard to case,
// and repetition is ignored. A blank kind counts as missing, and the date reason comes before the
// kind reason. With a bad date, no duplicate reason appears even though the kind matches.
INSTANTIATE_TEST_SUITE_P(
    Editor, TerminPruefung,
    ::testing::Values(
        Pruefung{"AndererTag", "Tierarzt Müller", "02.07.2009", "Monatlich", ""},
        Pruefung{"GleicherTagAndereWiederholung", "TIERARZT MÜLLER", "01.07.2009", "Einmalig",
                 "...dieser Termin bereits (ggf. mit anderer Wiederholung) existiert.\n"},
        Pruefung{"DatumUndArtFehlen", "   ", "31.02.2009", "Einmalig",
                 "...das Datum nicht korrekt ist.\n...die Terminart muss eingegeben werden.\n"},
        Pruefung{"FalschesDatumKeinDoppeltest", "Tierarzt Müller", "", "Jährlich",
                 "...das Datum nicht korrekt ist.\n"},
        Pruefung{"NurArtFehlt", "", "01.07.2009", "Einmalig", "...die Terminart muss eingegeben werden.\n"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(Termine, ArtGekuerztUndMitBacktick)
{
    const QString lang = QStringLiteral("Melkmaschine Wartung O'Brien und Söhne GmbH"); // longer than 30
    const TerminGespeichert r = logik.speichern(0, eingabe(lang, QStringLiteral("15.06.2009")), 0);
    ASSERT_GT(r.id, 0);
    // The apostrophe becomes a backtick and the text is cut to 30 characters: "Melkmaschine" (12)
    // + space + "Wartung" (20) + space + "O`Brien" (28) + space + "u" = 30.
    EXPECT_EQ(r.terminart, QStringLiteral("Melkmaschine Wartung O`Brien u"));
    EXPECT_EQ(logik.termin(r.id)->terminart, r.terminart);
    // Refused for another reason: the cut kind comes back all the same.
    const TerminGespeichert z = logik.speichern(0, eingabe(QStringLiteral("  ") + lang, QStringLiteral("x")), 0);
    EXPECT_EQ(z.id, 0);
    // The leading spaces are stripped before the cut, so the refused call returns the same 30
    // characters.
    EXPECT_EQ(z.terminart, r.terminart);
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(Termine, UeberschreibenNurDieGenommeneZeile)
{
    const qint64 a = anlegen(QStringLiteral("Klauenpflege"), QDate(2009, 5, 1), QStringLiteral("Vierteljährlich"));
    const qint64 b = anlegen(QStringLiteral("Futterlieferung"), QDate(2009, 5, 1), QStringLiteral("Wöchentlich"));
    // Its own kind and date pass; another row's kind and date are refused.
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("klauenpflege"), QStringLiteral("01.05.2009"),
                                         QStringLiteral("Halbjährlich")), a).id, a);
    // The row's own kind and date, in any case, do not count as a duplicate of itself.
    EXPECT_EQ(logik.termin(a)->wiederholung, QStringLiteral("Halbjährlich"));
    // Giving row a the kind and date of b is refused, and b keeps its repetition.
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("Futterlieferung"), QStringLiteral("01.05.2009")), a).id, 0);
    EXPECT_EQ(logik.termin(b)->wiederholung, QStringLiteral("Wöchentlich"));
    // Cleared so that `lastText` shows only the message from the next call.
    t.ui.clear();
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("Neu"), QStringLiteral("01.05.2009")), 0).id, 0);
    // Edit mode with no selected row shows this hint instead of inserting.
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
    EXPECT_EQ(t.ui.shown.last().icon, Ui::Icon::Information);
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(Termine, FremdesWiederholungswortWirdEinmalig)
{
    const qint64 a = anlegen(QStringLiteral("Besuch"), QDate(2009, 5, 1), QStringLiteral("täglich"));
    const auto e = logik.termin(a);
    ASSERT_TRUE(e.has_value());
    // "täglich" is not one of the accepted words, so it is reported as "Einmalig".
    EXPECT_EQ(e->wiederholung, QStringLiteral("Einmalig"));
    EXPECT_EQ(e->datum, QStringLiteral("01.05.2009"));
    EXPECT_EQ(logik.speichern(1, *e, a).id, a);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Wiederholung FROM Termine WHERE ID = ?"), {a}).toString(),
              QStringLiteral("Einmalig"));
    // An unknown id gives an empty optional rather than a default entry.
    EXPECT_FALSE(logik.termin(a + 100).has_value());
}

TEST_F(Termine, AbgelaufeneEinmaligeVorDemArbeitsdatum)
{
    t.ctx.Arbeitsdatum = QStringLiteral("15.03.2009");
    const qint64 vorher = anlegen(QStringLiteral("A"), QDate(2009, 3, 14), QStringLiteral("Einmalig"));
    const qint64 amTag = anlegen(QStringLiteral("B"), QDate(2009, 3, 15), QStringLiteral("Einmalig"));
    const qint64 jaehrlich = anlegen(QStringLiteral("C"), QDate(2000, 1, 1), QStringLiteral("Jährlich"));
    const qint64 ohneDatum = t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), QStringLiteral("D")},
                                                                       {QStringLiteral("Wiederholung"), QStringLiteral("Einmalig")}});
    // The stub answers the confirmation question from this queue; "No" deletes nothing and returns
    // 0.
    t.ui.answers = {Ui::Answer::No};
    EXPECT_EQ(logik.abgelaufeneLoeschen(), 0);
    EXPECT_EQ(t.ui.lastText(),
              QStringLiteral("Sollen wirklich alle Termine ohne Wiederholung (Einmalig) vor dem 15.03.2009 gelöscht werden?"));
    EXPECT_EQ(anzahl(), 4);
    t.ui.answers = {Ui::Answer::Yes};
    // Only the one-time row strictly before the working date is removed; the same-day, yearly and
    // dateless rows stay.
    EXPECT_EQ(logik.abgelaufeneLoeschen(), 1);
    EXPECT_FALSE(logik.termin(vorher).has_value());
    EXPECT_TRUE(logik.termin(amTag).has_value());
    EXPECT_TRUE(logik.termin(jaehrlich).has_value());
    EXPECT_TRUE(logik.termin(ohneDatum).has_value());
    EXPECT_EQ(t.ui.beeps, 0);
}

TEST_F(Termine, LoeschenMitFrageUndOhneZeile)
{
    const qint64 a = anlegen(QStringLiteral("Weg"), QDate(2009, 5, 1), QStringLiteral("Einmalig"));
    t.settings.setQuittungston(1);
    // With no row selected, nothing is deleted and the hint is shown.
    EXPECT_FALSE(logik.loeschen(0));
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte wählen Sie erst den zu löschenden Termin aus. Mit der ENTF-Taste "
                                              "kann der ausgewählte Datensatz ebenfalls gelöscht werden!"));
    t.settings.setLoeschenNachfrage(1);
    t.ui.answers = {Ui::Answer::No};
    EXPECT_FALSE(logik.loeschen(a));
    EXPECT_EQ(anzahl(), 1);
    // A refused confirmation also gives no acknowledgement beep.
    EXPECT_EQ(t.ui.beeps, 0);
    t.ui.answers = {Ui::Answer::Yes};
    EXPECT_TRUE(logik.loeschen(a));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(t.ui.beeps, 1);
}

TEST_F(Termine, ArtenlisteEinmalJeArtUndWachsend)
{
    anlegen(QStringLiteral("Zählerablesung"), QDate(2009, 5, 1), QStringLiteral("Einmalig"));
    anlegen(QStringLiteral("Ärztebesuch"), QDate(2009, 5, 1), QStringLiteral("Einmalig"));
    anlegen(QStringLiteral("ärztebesuch"), QDate(2009, 5, 2), QStringLiteral("Einmalig"));
    // Kinds that differ only in case appear once, and "Ärztebesuch" sorts before "Zählerablesung".
    QStringList arten = logik.terminarten();
    ASSERT_EQ(arten.size(), 2);
    EXPECT_EQ(arten.at(1), QStringLiteral("Zählerablesung"));
    TerminplanerLogik::terminartErgaenzen(QStringLiteral("Zählerablesung"), arten);
    EXPECT_EQ(arten.size(), 2);
    // Unlike `terminarten`, adding is case-sensitive, so the lower-case spelling becomes a third
    // entry.
    TerminplanerLogik::terminartErgaenzen(QStringLiteral("zählerablesung"), arten);
    EXPECT_EQ(arten.size(), 3);
}

} // namespace
