/*
 * Runs bench::synthHerdEinfuegen on fresh test databases and checks its output. One test fills two
 * databases with the same options and compares dumps of their tables. It then checks the returned
 * counts against the real row counts, and every event date against its animal's dates and the
 * requested years. The other test checks the Kesseldaten rows and how many Besamung rows name one
 * of them.
 */
#include "testcontext.h"

#include "synthherd.h"

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

// Joins every value of the listed tables, ordered by ID, into one string with a bar after each
// value. Two databases compare equal only if their rows and values match in the same order.
QString dump(db::Database &d)
{
    QString out;
    for (const char *table : {"Tierdaten", "Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung",
                              "Geburtenzugang", "Gesundheitsdaten", "MLPDaten", "Futterdaten", "Tierbezogenetermine"}) {
        const db::Recordset rs = d.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QString::fromUtf8(table)));
        for (const auto &row : rs.rows())
            for (const QVariant &v : row)
                out += v.toString() + u'|';
    }
    return out;
}

} // namespace

TEST(SynthHerd, SameOptionsGiveTheSameHerdWithinItsDates)
{
    bench::HerdOptions o;
    o.animals = 40;
    o.events = 1003;
    o.years = 3;
    // Two separate contexts, so determinism is checked between two databases rather than by
    // rerunning on one.
    test::TestContext a, b;
    const bench::HerdCounts counts = bench::synthHerdEinfuegen(a.db(), o);
    bench::synthHerdEinfuegen(b.db(), o);
    EXPECT_EQ(dump(a.db()), dump(b.db()));
    EXPECT_EQ(counts.animals, 40);
    EXPECT_EQ(counts.totalEvents(), 1003);

    int rows = 0;
    for (size_t k = 0; k < bench::kEventTables.size(); ++k) {
        const QString table = QString::fromUtf8(bench::kEventTables[k]);
        EXPECT_EQ(a.db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(), counts.events[k]);
        rows += counts.events[k];
        // Every event lies within its animal's life and within the years asked for.
        EXPECT_EQ(a.db().scalar(QStringLiteral("SELECT count(*) FROM %1 e JOIN Tierdaten t ON t.ID = e.Kennung "
                                               "WHERE e.Datum < t.Geburtsdatum OR e.Datum > coalesce(t.Abgangsdatum, ?) "
                                               "OR e.Datum < ?").arg(table),
                                {o.lastDay, o.lastDay.addYears(-o.years)}).toInt(), 0) << table.toStdString();
    }
    EXPECT_EQ(rows, 1003);
}

TEST(SynthHerd, TankBullsAndInseminationsNamingThem)
{
    bench::HerdOptions o;
    o.animals = 40;
    o.events = 3000;
    o.years = 3;
    test::TestContext a;
    const bench::HerdCounts counts = bench::synthHerdEinfuegen(a.db(), o);
    // The tankBulls count returned must equal the Kesseldaten rows actually written.
    EXPECT_EQ(counts.tankBulls, a.db().scalar(QStringLiteral("SELECT count(*) FROM Kesseldaten")).toInt());
    EXPECT_GT(counts.tankBulls, 10);
    const int besamungen = a.db().scalar(QStringLiteral("SELECT count(*) FROM Besamung")).toInt();
    const int mitTankbulle = a.db().scalar(QStringLiteral("SELECT count(*) FROM Besamung WHERE LNrBulle IN "
                                                          "(SELECT Lebensnummer FROM Kesseldaten)")).toInt();
    // Most, but not all, inseminations name a bull of the tank.
    EXPECT_GT(mitTankbulle, besamungen / 2);
    EXPECT_LT(mitTankbulle, besamungen);
}
