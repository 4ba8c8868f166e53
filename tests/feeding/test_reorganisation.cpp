/*
 * Tests futterreorganisieren, which recomputes the Trocken, Rohfaser, Rohprotein, MegaJoule,
 * Kosten and Sommer columns of each Futterdaten row from the catalogue type with the same name.
 * When its second argument is true, it also replaces the amount with the type's usual ration.
 * katalog builds the catalogue and test::futterzeileAnlegen adds rows with placeholder values,
 * while zeileLesen and alleZeilen read the rows back for comparison. The result reports whether
 * the run took effect, the counts of types and rows, and any findings, and an optional callback
 * reports progress per type. Further tests cover a repeated run, an empty catalogue, rollback
 * after a failing update, the question texts and the shared row arithmetic.
 */
#include "booking/futterzeile.h"
#include "feeding/reorganisation.h"

#include "feedingtest.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::feeding;

namespace {

// Heu: 20 per dt, usual ration 10 kg, 860 / 250 / 90 / 5.2 per kg, summer feed.
// Kraftfutter: no price and no usual ration, winter feed. A type without a name.
void katalog(db::Database &db)
{
    test::futterartAnlegen(db, QStringLiteral("Heu"), 20.0, 10.0, 860.0, 250.0, 90.0, 5.2);
    test::futterartAnlegen(db, QStringLiteral("Kraftfutter"), QVariant(), QVariant(), 900.0, 60.0, 180.0, 7.0, QStringLiteral("N"));
    // This type has an empty name, and the "empty name" case below expects a row with an empty
    // type name to stay untouched.
    test::futterartAnlegen(db, QString(), 50.0, 1.0, 1.0, 1.0, 1.0, 1.0);
}

struct Zeile
{
    // The columns are kept as QVariant so that a NULL amount can be told apart from 0.
    QVariant menge, trocken, rohfaser, rohprotein, megajoule, kosten, sommer;
};

Zeile zeileLesen(db::Database &db, qint64 id)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Menge, Trocken, Rohfaser, Rohprotein, MegaJoule, Kosten, Sommer FROM Futterdaten WHERE ID = ?"), {id});
    // Takes its values from the first result row of the query.
    return {rs.valueAt(0, 0), rs.valueAt(0, 1), rs.valueAt(0, 2), rs.valueAt(0, 3), rs.valueAt(0, 4), rs.valueAt(0, 5),
            rs.valueAt(0, 6)};
}

QList<QVariantList> alleZeilen(db::Database &db)
{
    QList<QVariantList> out;
    // Taking every column of every row, ordered by ID, gives a snapshot that compares equal only
    // if nothing at all changed.
    const db::Recordset rs = db.query(QStringLiteral("SELECT * FROM Futterdaten ORDER BY ID"));
    for (const auto &r : rs.rows())
        out << QVariantList(r.begin(), r.end());
    return out;
}

} // namespace

TEST(Reorganisation, RowsAreRecomputedFromTheirType)
{
    struct Fall
    {
        const char *name;
        const char *art;
        QVariant menge;
        bool mitMenge;
        Zeile erwartet;
    };
    const QVariant leer;
    // Heu at 5 kg gives Trocken 5*860=4300, Rohfaser 5*250=1250, Rohprotein 5*90=450, MegaJoule
    // 5*5.2=26 and Kosten 20/100*5=1.0. Type names match regardless of letter case. With mitMenge
    // the amount becomes the usual ration of 10 kg, even when it was empty. A type without a usual
    // ration then gives amount 0 and all zeros. Rows whose type is not found keep their 9.0 values
    // and "X".
    const Fall faelle[] = {
        {"amount kept", "Heu", 5.0, false, {5.0, 4300.0, 1250.0, 450.0, 26.0, 1.0, "J"}},
        {"other letter case", "hEU", 2.0, false, {2.0, 1720.0, 500.0, 180.0, 10.4, 0.4, "J"}},
        {"usual ration", "Heu", 5.0, true, {10.0, 8600.0, 2500.0, 900.0, 52.0, 2.0, "J"}},
        {"empty amount stays empty", "Heu", leer, false, {leer, 0.0, 0.0, 0.0, 0.0, 0.0, "J"}},
        {"empty amount takes the usual ration", "Heu", leer, true, {10.0, 8600.0, 2500.0, 900.0, 52.0, 2.0, "J"}},
        {"amount 0", "Heu", 0.0, false, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "J"}},
        {"type without price", "Kraftfutter", 4.0, false, {4.0, 3600.0, 240.0, 720.0, 28.0, 0.0, "N"}},
        {"type without usual ration", "Kraftfutter", 4.0, true, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "N"}},
        {"no such type", "Stroh", 3.0, true, {3.0, 9.0, 9.0, 9.0, 9.0, 9.0, "X"}},
        {"empty name", "", 3.0, true, {3.0, 9.0, 9.0, 9.0, 9.0, 9.0, "X"}},
    };
    // Each case gets a fresh context and catalogue, so one case cannot affect another.
    for (const Fall &f : faelle) {
        test::TestContext t;
        katalog(t.db());
        // The placeholders 9.0 and "X" differ from every computed result, so a row left untouched
        // shows up in the comparison.
        const qint64 id = test::futterzeileAnlegen(t.db(), 7, QString::fromLatin1(f.art), f.menge, 9.0, 9.0, 9.0, 9.0, 9.0,
                                                   QStringLiteral("X"));
        const ReorganisationErgebnis r = futterreorganisieren(t.db(), f.mitMenge);
        ASSERT_TRUE(r.ausgefuehrt) << f.name;
        const Zeile z = zeileLesen(t.db(), id);
        // Nullness must always match. Strings compare exactly, and numbers compare as floats so
        // that float rounding, such as 5.2*5, does not fail the test.
        auto gleich = [&](const QVariant &ist, const QVariant &soll, const char *feld) {
            EXPECT_EQ(ist.isNull(), soll.isNull()) << f.name << " " << feld;
            if (soll.typeId() == QMetaType::QString) {
                EXPECT_EQ(ist.toString(), soll.toString()) << f.name << " " << feld;
            } else if (!soll.isNull()) {
                EXPECT_FLOAT_EQ(float(ist.toDouble()), float(soll.toDouble())) << f.name << " " << feld;
            }
        };
        gleich(z.menge, f.erwartet.menge, "Menge");
        gleich(z.trocken, f.erwartet.trocken, "Trocken");
        gleich(z.rohfaser, f.erwartet.rohfaser, "Rohfaser");
        gleich(z.rohprotein, f.erwartet.rohprotein, "Rohprotein");
        gleich(z.megajoule, f.erwartet.megajoule, "MegaJoule");
        gleich(z.kosten, f.erwartet.kosten, "Kosten");
        gleich(z.sommer, f.erwartet.sommer, "Sommer");
    }
}

TEST(Reorganisation, SecondRunChangesNothingAndProgressCountsTypes)
{
    test::TestContext t;
    katalog(t.db());
    for (int k = 1; k <= 3; ++k) {
        test::futterzeileAnlegen(t.db(), k, QStringLiteral("Heu"), 3.3, 1.0, 1.0, 1.0, 1.0, 1.0);
        test::futterzeileAnlegen(t.db(), k, QStringLiteral("Kraftfutter"), 1.7, 1.0, 1.0, 1.0, 1.0, 1.0);
    }
    QList<std::pair<int, int>> schritte;
    // The callback receives (done, total) over feed types, not rows. It is called with 0 first and
    // then once after each of the three types, the nameless one included, while six rows are
    // updated.
    ReorganisationErgebnis r = futterreorganisieren(t.db(), false, [&](int n, int max) { schritte.append({n, max}); });
    ASSERT_TRUE(r.ausgefuehrt);
    EXPECT_EQ(r.futterarten, 3);
    EXPECT_EQ(r.zeilen, 6);
    EXPECT_EQ(schritte, (QList<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    const QList<QVariantList> nachErstem = alleZeilen(t.db());
    // A second run on already recomputed data must leave every column of every row identical.
    r = futterreorganisieren(t.db(), false);
    ASSERT_TRUE(r.ausgefuehrt);
    EXPECT_EQ(alleZeilen(t.db()), nachErstem);
}

TEST(Reorganisation, EmptyCatalogueSucceedsWithoutChange)
{
    test::TestContext t;
    // No catalogue is created, so this Heu row has no type to match.
    test::futterzeileAnlegen(t.db(), 1, QStringLiteral("Heu"), 3.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    const QList<QVariantList> vorher = alleZeilen(t.db());
    // Even with mitMenge true, the run counts as executed and reports zero types.
    const ReorganisationErgebnis r = futterreorganisieren(t.db(), true);
    EXPECT_TRUE(r.ausgefuehrt);
    EXPECT_EQ(r.futterarten, 0);
    EXPECT_EQ(alleZeilen(t.db()), vorher);
}

TEST(Reorganisation, FailureRollsBackEverythingAndARerunCompletes)
{
    test::TestContext t;
    katalog(t.db());
    test::futterzeileAnlegen(t.db(), 1, QStringLiteral("Heu"), 3.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    const qint64 zweite = test::futterzeileAnlegen(t.db(), 2, QStringLiteral("Kraftfutter"), 2.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    // The trigger aborts any update of the Kraftfutter row. Since the table must be unchanged
    // afterwards, the Heu row's update has to be undone along with it.
    t.db().execScript(QStringLiteral("CREATE TRIGGER stoerung BEFORE UPDATE ON Futterdaten WHEN OLD.ID = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;")
                          .arg(zweite));
    const QList<QVariantList> vorher = alleZeilen(t.db());
    ReorganisationErgebnis r = futterreorganisieren(t.db(), false);
    EXPECT_FALSE(r.ausgefuehrt);
    ASSERT_TRUE(r.befunde.hasErrors());
    EXPECT_TRUE(r.befunde.at(0).text.startsWith(QStringLiteral("Die Futterreorganisation wurde abgebrochen")));
    EXPECT_EQ(alleZeilen(t.db()), vorher);

    t.db().execScript(QStringLiteral("DROP TRIGGER stoerung;"));
    r = futterreorganisieren(t.db(), false);
    EXPECT_TRUE(r.ausgefuehrt);
    // Kraftfutter at 2 kg times 7.0 gives 14 MegaJoule, which shows the rerun finished once the
    // trigger was dropped.
    EXPECT_FLOAT_EQ(float(zeileLesen(t.db(), zweite).megajoule.toDouble()), 14.0f);
}

TEST(Reorganisation, QuestionAndArithmetic)
{
    // The question mentions amounts only when the amounts are also to be replaced.
    EXPECT_EQ(reorganisationsfrage(false), QStringLiteral("Sollen die Futterkosten von allen Tieren auf die aktuellen "
                                                          "Futteroptionen (obige Liste) abgeglichen werden?"));
    EXPECT_EQ(reorganisationsfrage(true), QStringLiteral("Sollen die Futterkosten und die Futtermengen von allen Tieren auf "
                                                         "die aktuellen Futteroptionen (obige Liste) abgeglichen werden?"));
    EXPECT_EQ(reorganisationErfolgreich(), QStringLiteral("Die Futterreorganisation wurde erfolgreich ausgeführt!"));
    // The reorganisation computes its rows with the feed booking's arithmetic.
    booking::Futterart typ;
    // 2550 cents means 25.50 per dt, and 12.5 kg is 0.125 dt.
    typ.kosten = Betrag::ausCent(2550);
    typ.trocken = 880;
    typ.megaJoule = 6.7f;
    const booking::Futterzeile w = booking::futterzeileBerechnen(typ, 12.5f);
    EXPECT_EQ(w.betrag, Betrag::ausZehntausendsteln(31875)); // 25.50 per dt for 12.5 kg: exactly 3.1875
    // Trocken is 880*12.5=11000 and MegaJoule is 6.7*12.5=83.75. Rohfaser was not set and is
    // expected to give 0.
    EXPECT_FLOAT_EQ(w.trocken, 11000.0f);
    EXPECT_FLOAT_EQ(w.megaJoule, 83.75f);
    EXPECT_FLOAT_EQ(w.rohfaser, 0.0f);
}
