// An ear tag typed or pasted at the keyboard's doors: the animal editor, the event window, the
// ear-tag stock and the semen tank take it as it looks before they check and store it. A tag
// copied from a web page carries characters nobody sees (a byte order mark, a no-break space, a
// soft hyphen); the entry boxes' key filter sees key presses, never a paste.
#include "bookingfixture.h"

#include "booking/bewegungsdaten.h"
#include "booking/dienst.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/settings.h"
#include "mastertables/kesselverwaltung.h"
#include "mastertables/lebensnummern.h"
#include "register/neuestier.h"
#include "register/tierdienst.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::booking;
using kerfa::test::countRows;

namespace {

// A tag as it was pasted and the tag it looks like.
struct Eingefuegt
{
    const char *name;
    QString marke;
};

std::ostream &operator<<(std::ostream &o, const Eingefuegt &f)
{
    return o << f.name;
}

// What every pasted form looks like: the calf's tag as the stock, the tank and the herd hold it.
const QString Kalb = QStringLiteral("DE 09 111 00062");

class Ohrmarkentueren : public ::testing::TestWithParam<Eingefuegt>
{
protected:
    void SetUp() override
    {
        kerfa::test::showHerd(t, {{QStringLiteral("DE 09 111 00001"), QStringLiteral("W"), 2, {}}});
        t.settings.setQuittungston(0);
        t.settings.setMeldungTieruebernahme(0);
        t.settings.setKesselKorrigieren(1);
        t.settings.setKesselHinweis(2);
        t.settings.setHitMeldemodus(1);
        t.settings.setEigeneBetriebsnummer(QStringLiteral("276091234567"));
        ASSERT_TRUE(ordner.isValid());
        t.ctx.HitMeldeordner = ordner.path();
    }

    QString text(const char *sql, const QVariantList &werte = {})
    {
        return t.db().scalar(QString::fromLatin1(sql), werte).toString();
    }

    QByteArray geburtIn() const
    {
        QFile f(QDir(ordner.path()).filePath(QStringLiteral("geburt.in")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    kerfa::test::TestContext t;
    QTemporaryDir ordner;
};

} // namespace

// Rule: the animal editor stores a pasted tag as it looks, the animal's own and its parents' (the
// parents' right-aligned to 15 as before), a pasted name by the name's rule, and shows them so;
// its "...die Lebensnummer existiert bereits." and the register's check (tierPruefen) meet the
// stored tag. Before, the tag went into Lebensnr with its characters and the warning did not fire.
TEST_P(Ohrmarkentueren, DerTiereditorSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    t.ctx.Eingabemodus = QStringLiteral("Neu");
    const auto eingeben = [&](tierregister::NeuesTier &n) {
        n.laden();
        n.tierladen();
        n.t[0] = marke;
        n.t[1] = QStringLiteral("Alma\u00A0II");
        n.t[6] = marke;
        n.t[7] = marke;
        n.tdat[0] = QStringLiteral("01.05.2009");
        n.kom[0] = QStringLiteral("W");
    };
    tierregister::NeuesTier erst(t.ctx);
    eingeben(erst);
    ASSERT_EQ(erst.tierspeichern(0), tierregister::NeuesTier::Weiter::Schliessen) << t.ui.lastText().toStdString();
    EXPECT_TRUE(t.ui.texts().isEmpty()) << t.ui.lastText().toStdString();
    const char *neuestes = "SELECT %1 FROM Tierdaten ORDER BY ID DESC LIMIT 1";
    const auto gespeichert = [&](const char *spalte) {
        return text(QString::fromLatin1(neuestes).arg(QLatin1String(spalte)).toLatin1().constData());
    };
    EXPECT_EQ(gespeichert("Lebensnr"), Kalb);
    EXPECT_EQ(gespeichert("TierName"), QStringLiteral("Alma II"));
    EXPECT_EQ(gespeichert("LNrMutter"), Kalb);
    EXPECT_EQ(gespeichert("LNrVater"), Kalb);

    // The same tag pasted again: the warning names it, "Nein" stores nothing.
    tierregister::NeuesTier zweit(t.ctx);
    eingeben(zweit);
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(zweit.tierspeichern(0), tierregister::NeuesTier::Weiter::Bleiben);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Lebensnummer existiert bereits.")))
        << t.ui.lastText().toStdString();
    EXPECT_EQ(zweit.t[0], Kalb);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Tierdaten"), QStringLiteral("Lebensnr = ?"), {Kalb}), 1);

    // The register's service without the editor: its check and its store alike.
    Tier tier;
    tier.lebensnr = marke;
    tier.tierName = QStringLiteral("Berta");
    tier.weitere = {{QStringLiteral("LNrMutter"), marke}};
    const Findings pruefung = tierPruefen(t.db(), tier);
    ASSERT_EQ(pruefung.size(), 1);
    EXPECT_EQ(pruefung.at(0).text, QStringLiteral("...die Lebensnummer existiert bereits."));
    const TierErgebnis r = tierSpeichern(t.db(), t.settings, tier);
    ASSERT_TRUE(r.gespeichert());
    EXPECT_EQ(text("SELECT Lebensnr FROM Tierdaten WHERE ID = ?", {r.id}), Kalb);
    EXPECT_EQ(text("SELECT LNrMutter FROM Tierdaten WHERE ID = ?", {r.id}), Kalb);
}

// Rule: the event window stores a calf's, a sire's and a bull's tag as it looks and shows it so:
// the calf's tag leaves the ear-tag stock, the birth notice carries the tag's own characters (before:
// byte A0 for the no-break space, "?" for a byte order mark or a soft hyphen), the insemination's
// straw leaves the tank bull of that number.
TEST_P(Ohrmarkentueren, DasBewegungsfensterSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), Kalb}});
    const qint64 bulle = t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), Kalb},
                                                                     {QStringLiteral("Name"), QStringLiteral("Max")},
                                                                     {QStringLiteral("Anzahl"), 5}});
    const auto fenster = [&](int art) {
        t.ctx.Eingabemodus = QString::number(art);
        Bewegungsdaten w(t.ctx, standardHooks(), [](AppContext &, qint64, const QString &, const QString &) {});
        w.open();
        w.activate();
        return w;
    };

    Bewegungsdaten kalbung = fenster(4);
    kalbung.entry().setValue(4, QStringLiteral("LNrKalb"), marke);
    kalbung.entry().setValue(4, QStringLiteral("NameKalb"), QStringLiteral("Alma\u00A0II"));
    kalbung.entry().setValue(4, QStringLiteral("LNrVater"), marke);
    kalbung.entry().setValue(4, QStringLiteral("NameVater"), QStringLiteral("Max"));
    kalbung.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
    kalbung.entry().setValue(4, QStringLiteral("RasseHit"), QStringLiteral("Holstein-Schwarzbunt 01"));
    const StoreResult k = kalbung.store(0);
    ASSERT_EQ(k.outcome, StoreResult::Outcome::Stored) << t.ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT LNrKalb FROM Geburtenzugang"), Kalb);
    EXPECT_EQ(text("SELECT LNrVater FROM Geburtenzugang"), Kalb);
    EXPECT_EQ(text("SELECT NameKalb FROM Geburtenzugang"), QStringLiteral("Alma II"));
    EXPECT_EQ(kalbung.entry().value(4, QStringLiteral("LNrKalb")), Kalb);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
    const QList<QByteArray> meldung = geburtIn().split('\n');
    ASSERT_GE(meldung.size(), 2);
    EXPECT_TRUE(meldung.at(1).startsWith(encodeCp1252(Kalb + QStringLiteral(";276091234567;15.06.2009;01;2;"))))
        << meldung.at(1).toHex(' ').toStdString();

    Bewegungsdaten besamung = fenster(1);
    besamung.entry().setValue(1, QStringLiteral("LNrBulle"), marke);
    besamung.entry().setValue(1, QStringLiteral("NameBulle"), QStringLiteral("Max"));
    const StoreResult b = besamung.store(0);
    ASSERT_EQ(b.outcome, StoreResult::Outcome::Stored) << t.ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT LNrBulle FROM Besamung"), Kalb);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {bulle}).toInt(), 4);

    // The write service by itself, as a caller without the window hands it the pasted tags.
    Buchung dienst;
    dienst.kind = 1;
    dienst.animalId = t.grid.cell(1, QStringLiteral("ID")).toLongLong();
    dienst.lebensnr = QStringLiteral("DE 09 111 00001");
    dienst.datum = QDate(2009, 7, 1);
    dienst.felder = {{QStringLiteral("LNrBulle"), marke}, {QStringLiteral("NameBulle"), QStringLiteral("Max")}};
    Nebenwirkungen was;
    was.samenkessel = true;
    const StoreResult d = buchungenSpeichern(t.ctx, {dienst}, was);
    ASSERT_EQ(d.outcome, StoreResult::Outcome::Stored) << d.befunde.message().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung"), QStringLiteral("LNrBulle = ?"), {Kalb}), 2);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {bulle}).toInt(), 3);
}

// Rule: the ear-tag stock takes a pasted number as it looks, one by one and as a run; its double
// check meets the stored number (before: the pasted number was a second, different row).
TEST_P(Ohrmarkentueren, DerOhrmarkenvorratPrueftUndSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    mastertables::LebensnummernLogik vorrat(t.ctx);
    const qint64 id = vorrat.zellespeichern(marke, 0);
    ASSERT_GT(id, 0) << t.ui.lastText().toStdString();
    EXPECT_EQ(text("SELECT Lebensnummer FROM Lebensnummern WHERE ID = ?", {id}), Kalb);

    EXPECT_EQ(vorrat.zellespeichern(marke, 0), 0);
    EXPECT_EQ(t.ui.lastText(),
              QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. Doppeleingaben sind nicht erlaubt!"));
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 1);

    // A run from the pasted number up to the next: refused, its first number is in the stock.
    QString von = marke;
    QString bis = QStringLiteral("DE 09 111 00063");
    EXPECT_EQ(vorrat.sammeleingabe(von, bis), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("bereits existiert"))) << t.ui.lastText().toStdString();
    EXPECT_EQ(von, Kalb);
    t.db().exec(QStringLiteral("DELETE FROM Lebensnummern"));
    EXPECT_EQ(vorrat.sammeleingabe(von, bis), 2) << t.ui.lastText().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern"), QStringLiteral("Lebensnummer = ?"), {Kalb}), 1);
}

// Rule: the semen tank stores a pasted bull's number as it looks and its check for a second row
// of the number meets the stored one.
TEST_P(Ohrmarkentueren, DerSamenkesselSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    mastertables::KesselverwaltungLogik kessel(t.ctx);
    mastertables::KesselEingabe e;
    e.lebensnummer = marke;
    e.name = QStringLiteral("Max\u00A0I");
    e.rasse = QStringLiteral("Holstein-Schwarzbunt 01");
    e.datum = QStringLiteral("01.06.2009");
    e.anzahl = QStringLiteral("5");
    const qint64 id = kessel.kesselspeichern(0, e, 0);
    ASSERT_GT(id, 0) << t.ui.lastText().toStdString();
    EXPECT_EQ(text("SELECT Lebensnummer FROM Kesseldaten WHERE ID = ?", {id}), Kalb);
    EXPECT_EQ(text("SELECT Name FROM Kesseldaten WHERE ID = ?", {id}), QStringLiteral("Max I"));
    EXPECT_EQ(e.lebensnummer, Kalb);

    mastertables::KesselEingabe zweite = e;
    zweite.lebensnummer = marke;
    EXPECT_EQ(kessel.kesselspeichern(0, zweite, 0), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Lebensnummer DE 09 111 00062 bereits existiert.")))
        << t.ui.lastText().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Kesseldaten")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Eingefuegt, Ohrmarkentueren,
    ::testing::Values(Eingefuegt{"feff_vorn", QStringLiteral("\uFEFFDE 09 111 00062")},
                      Eingefuegt{"nbsp_nach_de", QStringLiteral("DE\u00A009 111 00062")},
                      Eingefuegt{"weiches_trennzeichen", QStringLiteral("DE 09 111 000\u00AD62")},
                      Eingefuegt{"alle_drei", QStringLiteral("\uFEFFDE\u00A009 111 000\u00AD62")}),
    [](const auto &p) { return std::string(p.param.name); });
