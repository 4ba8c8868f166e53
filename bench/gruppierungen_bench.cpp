// Every button of the groupings window on the benchmark herd, each grouped by the first entry of
// its list (Lebensnr where there is a choice: one row per animal, the largest tables), and the
// bull numbers by Gruppe, the widest table.
#include "herdstats/gruppierungen.h"

#include "core/clock.h"
#include "core/db/database.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

void messen(const QString &name, const std::function<kerfa::herdstats::Gruppierung()> &lauf)
{
    QElapsedTimer t;
    t.start();
    QString detail;
    try {
        const kerfa::herdstats::Gruppierung g = lauf();
        detail = QStringLiteral("%1 rows, %2 columns").arg(g.liste.anzahlZeilen()).arg(g.liste.anzahlSpalten());
    } catch (const kerfa::db::DbError &e) {
        detail = QStringLiteral("refused: ") + e.message();
    }
    std::printf("groupings %s: %lld ms (%s)\n", qPrintable(name), static_cast<long long>(t.elapsed()), qPrintable(detail));
    std::fflush(stdout);
}

} // namespace

void benchGruppierungen(kerfa::db::Database &db)
{
    using namespace kerfa::herdstats;
    const kerfa::SystemClock uhr;
    const GruppierungenLogik logik(db, uhr);
    for (int k = 0; k < kopfzahlKnoepfe().size(); ++k)
        messen(kopfzahlKnoepfe().at(k), [&] { return logik.kopfzahl(k); });
    for (int k = 0; k < kostenKnoepfe().size(); ++k)
        messen(QStringLiteral("Kosten ") + kostenKnoepfe().at(k) + QStringLiteral(" by Lebensnr"),
               [&] { return logik.kosten(k, gruppierfelder().at(0)); });
    for (int k = 0; k < bestandsalterKnoepfe().size(); ++k)
        messen(bestandsalterKnoepfe().at(k) + QStringLiteral(" by StallPlatz"),
               [&] { return logik.bestandsalter(k, pivotfelder().at(0)); });
    for (int k = 0; k < auswertungKnoepfe().size(); ++k)
        messen(auswertungKnoepfe().at(k) + QStringLiteral(" by Lebensnr"), [&] { return logik.auswertung(k, gruppierfelder().at(0)); });
    // The widest table that is built: every bull number a column, grouped by Gruppe.
    messen(auswertungKnoepfe().at(0) + QStringLiteral(" by Gruppe"), [&] { return logik.auswertung(0, QStringLiteral("Gruppe")); });
}
