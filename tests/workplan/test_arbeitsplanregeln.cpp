/*
 * Tests for ArbeitsplanregelnLogik against a test database: saving rules with validation,
 * overwriting a marked row, adding the standard plans, building the list data and deleting after a
 * question. The Regeln fixture owns a TestContext and a logic object built on its context, so
 * every test starts with an empty Arbeitsplanoptionen table. Messages and the queued answers go
 * through the context's ui, whose last text carries the refusal reasons.
 */
#include "testcontext.h"

#include "workplan/arbeitsplanregeln.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::workplan;

namespace {

const QString kWeil = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n");

class Regeln : public ::testing::Test
{
protected:
    // Builds an input with only the name and tolerance days set. The defaults 20 and 22 pass the
    // checks, so a caller changes just the field under test.
    RegelEingabe eingabe(const QString &name, const QString &von = QStringLiteral("20"),
                         const QString &bis = QStringLiteral("22"))
    {
        RegelEingabe e;
        e.arbeitsart = name;
        e.tageVon = von;
        e.tageBis = bis;
        return e;
    }
    // Row count of the rules table, used to show whether a save or delete reached the database.
    int anzahl() { return t.db().scalar(QStringLiteral("SELECT count(*) FROM Arbeitsplanoptionen")).toInt(); }

    test::TestContext t;
    ArbeitsplanregelnLogik logik{t.ctx};
};

struct Pruefung
{
    const char *name;
    const char *arbeitsart, *von, *bis;
    const char *gruende;   // empty: stored
};

class RegelPruefung : public Regeln, public ::testing::WithParamInterface<Pruefung>
{
};

// Kälberimpfung is stored first, so the duplicate case has a row to clash with. On refusal
// speichern returns 0 and the count stays 1. On success it returns the new ID and the count
// becomes 2.
TEST_P(RegelPruefung, GruendeInDerReihenfolge)
{
    const Pruefung &p = GetParam();
    logik.speichern(0, eingabe(QStringLiteral("Kälberimpfung")), 0);
    t.ui.clear();
    const qint64 id = logik.speichern(0, eingabe(QString::fromUtf8(p.arbeitsart), QString::fromUtf8(p.von),
                                                 QString::fromUtf8(p.bis)), 0);
    const QString gruende = QString::fromUtf8(p.gruende);
    if (gruende.isEmpty()) {
        EXPECT_GT(id, 0);
        EXPECT_EQ(anzahl(), 2);
    } else {
        EXPECT_EQ(id, 0);
        EXPECT_EQ(anzahl(), 1);
        EXPECT_EQ(t.ui.lastText(), kWeil + gruende);
    }
}

// Reasons come in a fixed order: name, then days above 0, then von below bis. Equal days of 30 and
// 30 pass despite the wording. A name of only blanks counts as missing, an empty von fails the
// above-0 check, and the duplicate check ignores case, umlauts included.
INSTANTIATE_TEST_SUITE_P(
    Editor, RegelPruefung,
    ::testing::Values(
        Pruefung{"Gleich", "Bürsten", "30", "30", ""},
        Pruefung{"VonUeberBis", "Bürsten", "31", "30", "...die Tage von müssen kleiner sein als die Tage bis.\n"},
        Pruefung{"LeerUndNull", "  ", "", "0",
                 "...die Arbeitsart eingegeben werden muß.\n"
                 "...Toleranztage von und Toleranztage bis größer als 0 sein muß.\n"},
        Pruefung{"AndereSchreibweise", "KÄLBERIMPFUNG", "1", "2",
                 "...die Arbeitsart KÄLBERIMPFUNG bereits existiert.\n"},
        Pruefung{"NullUndVerkehrt", "Neu", "5", "0",
                 "...Toleranztage von und Toleranztage bis größer als 0 sein muß.\n"
                 "...die Tage von müssen kleiner sein als die Tage bis.\n"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(Regeln, UeberschreibenBehaeltEigenenNamenUndVerlangtEineZeile)
{
    // An apostrophe in the name is stored as a backtick, as the read-back shows.
    const qint64 a = logik.speichern(0, eingabe(QStringLiteral("Bob's Kontrolle")), 0);
    ASSERT_GT(a, 0);
    EXPECT_EQ(logik.regel(a)->arbeitsart, QStringLiteral("Bob`s Kontrolle"));
    const qint64 b = logik.speichern(0, eingabe(QStringLiteral("Zweite")), 0);
    // Mode 1 overwrites the given ID. The row's own name in other case is not a duplicate, so the
    // save returns a and updates the days.
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("bob`s kontrolle"), QStringLiteral("3"), QStringLiteral("4")), a), a);
    EXPECT_EQ(logik.regel(a)->tageBis, QStringLiteral("4"));
    // Taking the other row's name is refused: 0 is returned and b keeps its name.
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("Zweite")), a), 0);
    EXPECT_EQ(logik.regel(b)->arbeitsart, QStringLiteral("Zweite"));
    t.ui.clear();
    // Mode 1 with ID 0 means no row was marked. Nothing is written, so the table still holds two
    // rows.
    EXPECT_EQ(logik.speichern(1, eingabe(QStringLiteral("Dritte")), 0), 0);
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(Regeln, StandardplaeneNurDieFehlenden)
{
    RegelEingabe eigen = eingabe(QStringLiteral("kalbung"), QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_GT(logik.speichern(0, eigen, 0), 0);
    // A No to the question adds nothing. After a Yes, 7 plans are added beside the own kalbung
    // row, giving 8. The own row counts as present despite its case and keeps its TageBis of 2. A
    // second run finds nothing missing.
    t.ui.answers = {Ui::Answer::No};
    EXPECT_EQ(logik.standardplaeneEintragen(), 0);
    EXPECT_EQ(anzahl(), 1);
    t.ui.answers = {Ui::Answer::Yes};
    EXPECT_EQ(logik.standardplaeneEintragen(), 7);
    t.ui.answers = {Ui::Answer::Yes};
    EXPECT_EQ(logik.standardplaeneEintragen(), 0);
    EXPECT_EQ(anzahl(), 8);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT TageBis FROM Arbeitsplanoptionen WHERE Arbeitsart = 'kalbung'")).toInt(), 2);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Aktiv_klein FROM Arbeitsplanoptionen WHERE Arbeitsart = ?"),
                            {QStringLiteral("Trockenstellung")}).toString(),
              QStringLiteral("Letztes Kalbedatum"));
}

TEST_F(Regeln, ListenOhneHakenNimmtAlleSpalten)
{
    // listen takes the column ticks by reference. With no rules it returns no value and shows a
    // hint. With rules, an all-false array is set to all true and the result has eight columns.
    std::array<bool, 8> spalten{};
    EXPECT_FALSE(logik.listen(spalten).has_value());
    EXPECT_EQ(t.ui.lastText(), QStringLiteral("Bitte geben Sie zuerst Arbeitsplanoptionen ein!"));
    logik.speichern(0, eingabe(QStringLiteral("B")), 0);
    logik.speichern(0, eingabe(QStringLiteral("a")), 0);
    const auto l = logik.listen(spalten);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(spalten, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
    EXPECT_EQ(l->anzahlSpalten(), 8);
    // Rows sort without regard to case, so "a" comes before "B". The fourth column shows Letztes
    // Besamungsdatum, although eingabe sets no reference date.
    EXPECT_EQ(l->zeilen().at(0).at(0), QStringLiteral("a"));
    EXPECT_EQ(l->zeilen().at(1).mid(0, 4), (QStringList{"B", "20", "22", "Letztes Besamungsdatum"}));
}

TEST_F(Regeln, LoeschenMitFrage)
{
    const qint64 a = logik.speichern(0, eingabe(QStringLiteral("Weg")), 0);
    // With the delete question switched on, a No keeps the row and returns false. A Yes removes
    // it, and regel then finds nothing for its ID.
    t.settings.setLoeschenNachfrage(1);
    t.ui.answers = {Ui::Answer::No};
    EXPECT_FALSE(logik.loeschen(a));
    EXPECT_EQ(anzahl(), 1);
    t.ui.answers = {Ui::Answer::Yes};
    EXPECT_TRUE(logik.loeschen(a));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_FALSE(logik.regel(a).has_value());
}

} // namespace
