// The straws a bull gave and his lists agree: every insemination whose straw came from a tank row
// is listed and counted under that row, in the tank's list of inseminations
// ("Kesseldaten-Zuordnungsliste") and in the herd statistics per bull, whatever spelling of the
// bull's tag was typed.
#include "bookingfixture.h"

#include "booking/bewegungsdaten.h"
#include "booking/dienst.h"
#include "core/settings.h"
#include "herdstats/statistiken.h"
#include "mastertables/kesselverwaltung.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::booking;

namespace {

class Kessellisten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kerfa::test::showHerd(t, {{QStringLiteral("DE 09 111 00001"), QStringLiteral("W"), 2, {}}});
        t.db().exec(QStringLiteral("UPDATE Tierdaten SET TierName = 'Alma'"));
        t.settings.setQuittungston(0);
        t.settings.setMeldungTieruebernahme(0);
        t.settings.setKesselKorrigieren(1);
        t.settings.setKesselHinweis(0);
    }

    qint64 bulle(const QString &lnr)
    {
        return t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), lnr},
                                                             {QStringLiteral("Name"), QStringLiteral("Zeus")},
                                                             {QStringLiteral("RasseHit"), QStringLiteral("Holstein 01")},
                                                             {QStringLiteral("Anzahl"), 5}});
    }

    int anzahl(qint64 id) { return t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {id}).toInt(); }

    // The insemination as the event window stores it, the tag typed as given.
    void imFensterBesamen(const QString &lnr)
    {
        t.ctx.Eingabemodus = QStringLiteral("1");
        Bewegungsdaten w(t.ctx, standardHooks(), [](AppContext &, qint64, const QString &, const QString &) {});
        w.open();
        w.activate();
        w.entry().setValue(1, QStringLiteral("LNrBulle"), lnr);
        w.entry().setValue(1, QStringLiteral("NameBulle"), QStringLiteral("Zeus"));
        const StoreResult r = w.store(0);
        ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored) << t.ui.texts().join(u'\n').toStdString();
    }

    // The same through the write service (the handheld import's door), on a day of its own.
    void imDienstBesamen(const QString &lnr, const QDate &datum)
    {
        Buchung b;
        b.kind = 1;
        b.animalId = t.grid.cell(1, QStringLiteral("ID")).toLongLong();
        b.lebensnr = QStringLiteral("DE 09 111 00001");
        b.datum = datum;
        b.felder = {{QStringLiteral("LNrBulle"), lnr}, {QStringLiteral("NameBulle"), QStringLiteral("Zeus")}};
        Nebenwirkungen was;
        was.samenkessel = true;
        const StoreResult r = buchungenSpeichern(t.ctx, {b}, was);
        ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored) << r.befunde.message().toStdString();
    }

    // The tank's list: per row the bull's tag and name and the cow's tag.
    QList<QStringList> zuordnungsliste()
    {
        mastertables::KesselverwaltungLogik k(t.ctx);
        const auto liste = k.kesselzuordnunglisten();
        QList<QStringList> zeilen;
        if (liste)
            for (const QStringList &z : liste->zeilen())
                zeilen << QStringList{z.at(0), z.at(1), z.at(3)};
        return zeilen;
    }

    // The herd statistics per bull: tag, name and count of inseminations, the mean row left out.
    QList<QStringList> statistikJeBulle()
    {
        herdstats::StatistikOptionen o;
        o.bereich = {QStringLiteral("2000"), QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("3")};
        o.bulle[0] = true;
        const reports::Berichtsausgang a = herdstats::statistik(herdstats::Statistikart::JeBulle, o, t.db());
        QList<QStringList> zeilen;
        for (int z = 0; z < a.tabelle.anzahlZeilen(); ++z)
            if (a.tabelle.zeile(z).at(0) != QLatin1String("SCHNITT"))
                zeilen << QStringList{a.tabelle.zeile(z).at(0), a.tabelle.zeile(z).at(1), a.tabelle.zeile(z).at(3)};
        return zeilen;
    }

    kerfa::test::TestContext t;
};

} // namespace

// Rule: "DE 09 111 00062", "DE0911100062" and "de0911100062" each take a straw from Zeus stored
// "DE0911100062" (5 -> 2), and the tank's list and the statistics show all three. Before, the
// list and the statistics compared the stored spelling and missed "DE 09 111 00062".
TEST_F(Kessellisten, DreiSchreibweisenDreiBesamungenFuerZeus)
{
    const qint64 zeus = bulle(QStringLiteral("DE0911100062"));
    imFensterBesamen(QStringLiteral("DE 09 111 00062"));
    imDienstBesamen(QStringLiteral("DE0911100062"), QDate(2009, 7, 1));
    imDienstBesamen(QStringLiteral("de0911100062"), QDate(2009, 7, 2));
    EXPECT_EQ(anzahl(zeus), 2);
    const QStringList zeile{QStringLiteral("DE0911100062"), QStringLiteral("Zeus"), QStringLiteral("DE 09 111 00001")};
    EXPECT_EQ(zuordnungsliste(), (QList<QStringList>{zeile, zeile, zeile}));
    EXPECT_EQ(statistikJeBulle(),
              (QList<QStringList>{{QStringLiteral("DE0911100062"), QStringLiteral("Zeus"), QStringLiteral("3")}}));
}

// Rule: a tank holding two rows of one key (written before the tank refused it): the tag typed
// exactly as the second row's, or so once it is read as it looks (a no-break space), takes the
// second row's straw and is listed there; another spelling takes the first row's. Before, every
// spelling took the first row's straw, and each list counted by its own spelling.
TEST_F(Kessellisten, ZweiZeilenEinesSchluesselsJedeSchreibweiseBeiIhrerZeile)
{
    const qint64 erste = bulle(QStringLiteral("DE0911100062"));
    const qint64 zweite = bulle(QStringLiteral("DE 09 111 00062"));
    imFensterBesamen(QStringLiteral("DE 09 111 00062"));
    imDienstBesamen(QStringLiteral("DE\u00A009 111 00062"), QDate(2009, 7, 1));
    imDienstBesamen(QStringLiteral("de0911100062"), QDate(2009, 7, 2));
    EXPECT_EQ(anzahl(erste), 4);
    EXPECT_EQ(anzahl(zweite), 3);
    const QStringList z1{QStringLiteral("DE 09 111 00062"), QStringLiteral("Zeus"), QStringLiteral("DE 09 111 00001")};
    const QStringList z2{QStringLiteral("DE0911100062"), QStringLiteral("Zeus"), QStringLiteral("DE 09 111 00001")};
    EXPECT_EQ(zuordnungsliste(), (QList<QStringList>{z1, z1, z2}));
    EXPECT_EQ(statistikJeBulle(),
              (QList<QStringList>{{QStringLiteral("DE 09 111 00062"), QStringLiteral("Zeus"), QStringLiteral("2")},
                                  {QStringLiteral("DE0911100062"), QStringLiteral("Zeus"), QStringLiteral("1")}}));
}
