// Booking in the event window's logic: one insemination with the cow's recomputation, and a heat
// booked collectively for 500 marked animals. The keyboard's doors compare a typed tag with the
// stored ones by the tag's key (lebensnummerschluessel in SQL): the animal editor's checks over the
// whole herd and the tank's bull lookup, each with a tag the herd and the tank do not hold, so every
// row is read. Goal: as fast as the compares without regard to case they replaced. The tank's list
// of inseminations sorts every insemination to its tank row in one pass.
#include "booking/bewegungsdaten.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/herdgrid.h"
#include "mastertables/kesselverwaltung.h"
#include "mastertables/stock.h"
#include "register/tierdienst.h"
#include "support/scriptedui.h"
#include "core/settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

void benchBuchung(kerfa::db::Database &db, const QString &ordner)
{
    using namespace kerfa;
    ScriptedUi ui;
    Settings settings;
    MemoryHerdGrid grid;
    AppContext ctx;
    ctx.Programmpfad = ordner;
    ctx.Datenbankpfad = QDir(ordner).filePath(QStringLiteral("kerfa.mdb"));
    ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
    ctx.ui = &ui;
    ctx.settings = &settings;
    ctx.db = &db;
    ctx.herdGrid = &grid;

    const QStringList fields{QStringLiteral("ID"),         QStringLiteral("Lebensnr"),   QStringLiteral("Geschlecht"),
                             QStringLiteral("AnzLakt"),    QStringLiteral("N_Rindern"),  QStringLiteral("N_Besamung"),
                             QStringLiteral("N_Traechtigkeit"), QStringLiteral("N_Trocken"), QStringLiteral("N_Kalbung")};
    const db::Recordset rs = db.query(QStringLiteral("select %1 from Tierdaten order by ID").arg(fields.join(u',')));
    QList<QVariantList> rows;
    QList<int> females;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << rs.valueAt(r, c);
        rows << row;
        if (row.value(2).toString() == u"W")
            females << r + 1;
    }
    grid.setContent(fields, rows);
    if (females.size() < 500) {
        std::printf("booking: herd has fewer than 500 females, skipped\n");
        return;
    }
    grid.setCurrentRow(females.front());

    QElapsedTimer t;
    ctx.Eingabemodus = QStringLiteral("1");
    booking::Bewegungsdaten fenster(ctx);
    fenster.open();
    fenster.activate();
    fenster.entry().setValue(1, QStringLiteral("LNrBulle"), QStringLiteral("DE 09 123 45678"));
    fenster.entry().setValue(1, QStringLiteral("NameBulle"), QStringLiteral("Bench"));
    t.start();
    const booking::StoreResult eine = fenster.store(0);
    fenster.tierzyklusdatenberechnen();
    std::printf("booking: one insemination with the cow's recomputation: %lld ms (%lld rows)\n",
                static_cast<long long>(t.elapsed()), static_cast<long long>(eine.rowIds.size()));

    grid.setMarked(females.mid(0, 500));
    ui.answers.push_back(Ui::Answer::Yes);
    fenster.switchKind(0);
    t.restart();
    const booking::StoreResult alle = fenster.store(0);
    fenster.tierzyklusdatenberechnen();
    std::printf("booking: collective heat for 500 marked animals with their recomputation: %lld ms (%lld rows)\n",
                static_cast<long long>(t.elapsed()), static_cast<long long>(alle.rowIds.size()));

    constexpr int Runden = 200;
    Tier tier;
    tier.lebensnr = QStringLiteral("de 09 999 99999");
    tier.tierName = QStringLiteral("Bench");
    tier.weitere = {{QStringLiteral("StallPlatz"), QStringLiteral("Z 99")}};
    int warnungen = 0;
    t.restart();
    for (int i = 0; i < Runden; ++i)
        warnungen += tierPruefen(db, tier).size();
    std::printf("booking: animal editor's checks (tierPruefen) over %lld animals, %d times: %lld ms (%d warnings)\n",
                static_cast<long long>(rows.size()), Runden, static_cast<long long>(t.elapsed()), warnungen);
    const qint64 bullen = db.scalar(QStringLiteral("select count(*) from Kesseldaten")).toLongLong();
    qint64 gefunden = 0;
    t.restart();
    for (int i = 0; i < Runden; ++i)
        gefunden += mastertables::findBull(db, QStringLiteral("DE 09 999 99999"), QStringLiteral("Bench"));
    std::printf("booking: tank bull lookup (findBull) over %lld bulls, %d times: %lld ms (%lld found)\n",
                static_cast<long long>(bullen), Runden, static_cast<long long>(t.elapsed()),
                static_cast<long long>(gefunden));

    // The tank's list of inseminations ("Kesseldaten-Zuordnungsliste"): every insemination under
    // the tank row its straw came from.
    mastertables::KesselverwaltungLogik kessel(ctx);
    t.restart();
    const auto zuordnung = kessel.kesselzuordnunglisten();
    std::printf("booking: tank's list of inseminations over %lld bulls: %lld ms (%d rows)\n",
                static_cast<long long>(bullen), static_cast<long long>(t.elapsed()),
                zuordnung ? zuordnung->anzahlZeilen() : 0);
}
