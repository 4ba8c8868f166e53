// An ear tag typed or pasted at the keyboard's doors: the animal editor, the event window, the
// ear-tag stock and the semen tank take it as it looks before they check and store it. A tag
// copied from a web page carries characters nobody sees (a byte order mark, a no-break space, a
// soft hyphen); the entry boxes' key filter sees key presses, never a paste. Each door compares a
// tag with the stored ones by the tag's key (core/ohrmarkenschluessel.h), as the imports meet an
// animal: typed with blanks or in small letters, it meets the tag stored "DE0911100062".
#include "bookingfixture.h"

#include "booking/bewegungsdaten.h"
#include "booking/dienst.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/settings.h"
#include "mastertables/kesselverwaltung.h"
#include "mastertables/lebensnummern.h"
#include "mastertables/stock.h"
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

// A tag as it was typed or pasted and the tag it looks like (the doors store it so).
struct Eingefuegt
{
    const char *name;
    QString marke;
    QString aussieht = QStringLiteral("DE 09 111 00062");
};

std::ostream &operator<<(std::ostream &o, const Eingefuegt &f)
{
    return o << f.name;
}

// The calf's and the bull's tag as the stock and the tank hold it.
const QString Kalb = QStringLiteral("DE 09 111 00062");
// The same tag as another spelling has stored it: every form meets it.
const QString Gespeichert = QStringLiteral("DE0911100062");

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
    const QString &aussieht = GetParam().aussieht;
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
    EXPECT_EQ(gespeichert("Lebensnr"), aussieht);
    EXPECT_EQ(gespeichert("TierName"), QStringLiteral("Alma II"));
    EXPECT_EQ(gespeichert("LNrMutter"), aussieht);
    EXPECT_EQ(gespeichert("LNrVater"), aussieht);

    // The same tag pasted again: the warning names it, "Nein" stores nothing.
    tierregister::NeuesTier zweit(t.ctx);
    eingeben(zweit);
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(zweit.tierspeichern(0), tierregister::NeuesTier::Weiter::Bleiben);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Lebensnummer existiert bereits.")))
        << t.ui.lastText().toStdString();
    EXPECT_EQ(zweit.t[0], aussieht);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Tierdaten"), QStringLiteral("Lebensnr = ?"), {aussieht}), 1);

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
    EXPECT_EQ(text("SELECT Lebensnr FROM Tierdaten WHERE ID = ?", {r.id}), aussieht);
    EXPECT_EQ(text("SELECT LNrMutter FROM Tierdaten WHERE ID = ?", {r.id}), aussieht);
}

// Rule: the event window stores a calf's, a sire's and a bull's tag as it looks and shows it so:
// the calf's tag leaves the ear-tag stock, the birth notice carries the tag's own characters (before:
// byte A0 for the no-break space, "?" for a byte order mark or a soft hyphen), the insemination's
// straw leaves the tank bull of that number.
TEST_P(Ohrmarkentueren, DasBewegungsfensterSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    const QString &aussieht = GetParam().aussieht;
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
    EXPECT_EQ(text("SELECT LNrKalb FROM Geburtenzugang"), aussieht);
    EXPECT_EQ(text("SELECT LNrVater FROM Geburtenzugang"), aussieht);
    EXPECT_EQ(text("SELECT NameKalb FROM Geburtenzugang"), QStringLiteral("Alma II"));
    EXPECT_EQ(kalbung.entry().value(4, QStringLiteral("LNrKalb")), aussieht);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
    const QList<QByteArray> meldung = geburtIn().split('\n');
    ASSERT_GE(meldung.size(), 2);
    EXPECT_TRUE(meldung.at(1).startsWith(encodeCp1252(aussieht + QStringLiteral(";276091234567;15.06.2009;01;2;"))))
        << meldung.at(1).toHex(' ').toStdString();

    Bewegungsdaten besamung = fenster(1);
    besamung.entry().setValue(1, QStringLiteral("LNrBulle"), marke);
    besamung.entry().setValue(1, QStringLiteral("NameBulle"), QStringLiteral("Max"));
    const StoreResult b = besamung.store(0);
    ASSERT_EQ(b.outcome, StoreResult::Outcome::Stored) << t.ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT LNrBulle FROM Besamung"), aussieht);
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
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung"), QStringLiteral("LNrBulle = ?"), {aussieht}), 2);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {bulle}).toInt(), 3);
}

// Rule: the ear-tag stock takes a pasted number as it looks, one by one and as a run; its double
// check meets the stored number (before: the pasted number was a second, different row).
TEST_P(Ohrmarkentueren, DerOhrmarkenvorratPrueftUndSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    const QString &aussieht = GetParam().aussieht;
    mastertables::LebensnummernLogik vorrat(t.ctx);
    const qint64 id = vorrat.zellespeichern(marke, 0);
    ASSERT_GT(id, 0) << t.ui.lastText().toStdString();
    EXPECT_EQ(text("SELECT Lebensnummer FROM Lebensnummern WHERE ID = ?", {id}), aussieht);

    EXPECT_EQ(vorrat.zellespeichern(marke, 0), 0);
    EXPECT_EQ(t.ui.lastText(),
              QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. Doppeleingaben sind nicht erlaubt!"));
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 1);

    // A run from the pasted number up to the next: refused, its first number is in the stock.
    QString von = marke;
    QString bis = QStringLiteral("DE 09 111 00063");
    EXPECT_EQ(vorrat.sammeleingabe(von, bis), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("bereits existiert"))) << t.ui.lastText().toStdString();
    EXPECT_EQ(von, aussieht);
    t.db().exec(QStringLiteral("DELETE FROM Lebensnummern"));
    EXPECT_EQ(vorrat.sammeleingabe(von, bis), 2) << t.ui.lastText().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern"), QStringLiteral("Lebensnummer = ?"), {aussieht}), 1);
}

// Rule: the semen tank stores a pasted bull's number as it looks and its check for a second row
// of the number meets the stored one.
TEST_P(Ohrmarkentueren, DerSamenkesselSpeichertDieMarkeWieSieAussieht)
{
    const QString &marke = GetParam().marke;
    const QString &aussieht = GetParam().aussieht;
    mastertables::KesselverwaltungLogik kessel(t.ctx);
    mastertables::KesselEingabe e;
    e.lebensnummer = marke;
    e.name = QStringLiteral("Max\u00A0I");
    e.rasse = QStringLiteral("Holstein-Schwarzbunt 01");
    e.datum = QStringLiteral("01.06.2009");
    e.anzahl = QStringLiteral("5");
    const qint64 id = kessel.kesselspeichern(0, e, 0);
    ASSERT_GT(id, 0) << t.ui.lastText().toStdString();
    EXPECT_EQ(text("SELECT Lebensnummer FROM Kesseldaten WHERE ID = ?", {id}), aussieht);
    EXPECT_EQ(text("SELECT Name FROM Kesseldaten WHERE ID = ?", {id}), QStringLiteral("Max I"));
    EXPECT_EQ(e.lebensnummer, aussieht);

    mastertables::KesselEingabe zweite = e;
    zweite.lebensnummer = marke;
    EXPECT_EQ(kessel.kesselspeichern(0, zweite, 0), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Lebensnummer %1 bereits existiert.").arg(aussieht)))
        << t.ui.lastText().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Kesseldaten")), 1);
}

// Rule: the animal editor meets an animal stored in another spelling by the tag's key: its
// warning "...die Lebensnummer existiert bereits." (with the word on wrong bookings at imports)
// and the register's check (tierPruefen, which the editor runs) fire, "Nein" stores nothing. So
// does a calf of the event window taken into the herd (the calving's new animal), whose sire's
// breed comes from the tank and dam's breed from the herd by the key too. Before, the editor
// compared the stored spelling and took "DE 09 111 00062" beside "DE0911100062" without a word.
TEST_P(Ohrmarkentueren, DerTiereditorWarntVorDerGespeichertenSchreibweise)
{
    const QString &marke = GetParam().marke;
    t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), Gespeichert},
                                              {QStringLiteral("TierName"), QStringLiteral("Alma")},
                                              {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                              {QStringLiteral("Rasse"), QStringLiteral("Jersey 03")}});
    t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), Gespeichert},
                                                {QStringLiteral("Name"), QStringLiteral("Zeus")},
                                                {QStringLiteral("RasseHit"), QStringLiteral("Angler 05")}});
    const int tiere = countRows(t.db(), QStringLiteral("Tierdaten"));
    const QString warnung = QStringLiteral(
        "Hinweis:\n...die Lebensnummer existiert bereits.\n\nSollen die Daten trotzdem übernommen werden?\n\n"
        "WICHTIG: Da die Lebensnummer bereits existiert, kann es beim Datenimporten zu Fehlbuchungen kommen!");

    t.ctx.Eingabemodus = QStringLiteral("Neu");
    tierregister::NeuesTier neu(t.ctx);
    neu.laden();
    neu.tierladen();
    neu.t[0] = marke;
    neu.t[1] = QStringLiteral("Berta");
    neu.tdat[0] = QStringLiteral("01.05.2009");
    neu.kom[0] = QStringLiteral("W");
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(neu.tierspeichern(0), tierregister::NeuesTier::Weiter::Bleiben);
    EXPECT_EQ(t.ui.lastText(), warnung);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Tierdaten")), tiere);

    Tier tier;
    tier.lebensnr = marke;
    tier.tierName = QStringLiteral("Berta");
    const Findings pruefung = tierPruefen(t.db(), tier);
    ASSERT_EQ(pruefung.size(), 1);
    EXPECT_EQ(pruefung.at(0).text, QStringLiteral("...die Lebensnummer existiert bereits."));

    // The calf of a calving taken into the herd: its number, its sire's and its dam's in this spelling.
    t.ui.clear();
    const tierregister::Kalbdaten kalb{marke,  QStringLiteral("Kalb"), QStringLiteral("Zeus"),
                                       marke,  QStringLiteral("03.04.2009"), QStringLiteral("W"),
                                       QStringLiteral("Holstein-Schwarzbunt 01"), marke, QStringLiteral("Alma")};
    tierregister::NeuesTier uebernahme(t.ctx, kalb);
    uebernahme.laden();
    uebernahme.tierladen();
    EXPECT_EQ(uebernahme.kom[7], QStringLiteral("Angler 05"));
    EXPECT_EQ(uebernahme.kom[6], QStringLiteral("Jersey 03"));
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(uebernahme.tierspeichern(0), tierregister::NeuesTier::Weiter::Bleiben);
    EXPECT_EQ(t.ui.lastText(), warnung);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Tierdaten")), tiere);
}

// Rule: the event window meets the tank's bull and the stock's number stored in another spelling
// by the tag's key: leaving the bull's box fills "Name Bulle" from the tank and the insemination
// takes the bull's straw; a calving's "Lebensnr. Vater:" fills "Name Vater:" and its calf's number
// leaves the stock. Before, "DE 09 111 00062" met no tank bull "DE0911100062": no name, no straw.
TEST_P(Ohrmarkentueren, DasBewegungsfensterFindetDieGespeicherteSchreibweise)
{
    const QString &marke = GetParam().marke;
    const QString &aussieht = GetParam().aussieht;
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), Gespeichert}});
    const qint64 bulle = t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), Gespeichert},
                                                                     {QStringLiteral("Name"), QStringLiteral("Zeus")},
                                                                     {QStringLiteral("Anzahl"), 5}});
    const auto fenster = [&](int art) {
        t.ctx.Eingabemodus = QString::number(art);
        Bewegungsdaten w(t.ctx, standardHooks(), [](AppContext &, qint64, const QString &, const QString &) {});
        w.open();
        w.activate();
        return w;
    };

    Bewegungsdaten besamung = fenster(1);
    besamung.entry().setValue(1, QStringLiteral("LNrBulle"), marke);
    EXPECT_TRUE(besamung.leaveList(0));
    EXPECT_EQ(besamung.entry().value(1, QStringLiteral("LNrBulle")), aussieht);
    EXPECT_EQ(besamung.entry().value(1, QStringLiteral("NameBulle")), QStringLiteral("Zeus"));
    const StoreResult b = besamung.store(0);
    ASSERT_EQ(b.outcome, StoreResult::Outcome::Stored) << t.ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT LNrBulle FROM Besamung"), aussieht);
    EXPECT_EQ(text("SELECT NameBulle FROM Besamung"), QStringLiteral("Zeus"));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {bulle}).toInt(), 4);

    Bewegungsdaten kalbung = fenster(4);
    kalbung.entry().setValue(4, QStringLiteral("LNrKalb"), marke);
    EXPECT_TRUE(kalbung.leaveList(1));
    EXPECT_EQ(kalbung.entry().value(4, QStringLiteral("LNrKalb")), aussieht);
    kalbung.entry().setValue(4, QStringLiteral("LNrVater"), marke);
    EXPECT_TRUE(kalbung.leaveList(3));
    EXPECT_EQ(kalbung.entry().value(4, QStringLiteral("LNrVater")), aussieht);
    EXPECT_EQ(kalbung.entry().value(4, QStringLiteral("NameVater")), QStringLiteral("Zeus"));
    EXPECT_FALSE(kalbung.leaveList(2)) << "the calf's name is no ear tag";
    kalbung.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
    kalbung.entry().setValue(4, QStringLiteral("RasseHit"), QStringLiteral("Holstein-Schwarzbunt 01"));
    const StoreResult k = kalbung.store(0);
    ASSERT_EQ(k.outcome, StoreResult::Outcome::Stored) << t.ui.texts().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT NameVater FROM Geburtenzugang"), QStringLiteral("Zeus"));
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
}

// Rule: the ear-tag stock refuses a number it holds in another spelling, as a cell of its own or
// of another row and as the first number of a run. Before, it stored it as a second number.
TEST_P(Ohrmarkentueren, DerOhrmarkenvorratVerweigertDieGespeicherteSchreibweise)
{
    const QString &marke = GetParam().marke;
    const QString &aussieht = GetParam().aussieht;
    const QString doppelt =
        QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. Doppeleingaben sind nicht erlaubt!");
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), Gespeichert}});
    const qint64 andere = t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0911100099")}});
    mastertables::LebensnummernLogik vorrat(t.ctx);
    EXPECT_EQ(vorrat.zellespeichern(marke, 0), 0);
    EXPECT_EQ(t.ui.lastText(), doppelt);
    t.ui.clear();
    EXPECT_EQ(vorrat.zellespeichern(marke, andere), 0);
    EXPECT_EQ(t.ui.lastText(), doppelt);

    QString von = marke;
    QString bis = aussieht.chopped(1) + QLatin1Char('3');
    EXPECT_EQ(vorrat.sammeleingabe(von, bis), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("bereits existiert"))) << t.ui.lastText().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 2);
    EXPECT_EQ(text("SELECT Lebensnummer FROM Lebensnummern WHERE ID = ?", {andere}), QStringLiteral("DE0911100099"));
}

// Rule: the semen tank refuses a second row of a bull it holds in another spelling, and its bull
// lookup (findBull) meets the bull by the number in any spelling and its name in any case.
// Before, the tank stored a second bull "DE 09 111 00062" beside "DE0911100062".
TEST_P(Ohrmarkentueren, DerSamenkesselVerweigertDieGespeicherteSchreibweise)
{
    const QString &marke = GetParam().marke;
    const QString &aussieht = GetParam().aussieht;
    const qint64 bulle = t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), Gespeichert},
                                                                     {QStringLiteral("Name"), QStringLiteral("Zeus")}});
    mastertables::KesselverwaltungLogik kessel(t.ctx);
    mastertables::KesselEingabe e;
    e.lebensnummer = marke;
    e.name = QStringLiteral("Hermes");
    e.rasse = QStringLiteral("Holstein-Schwarzbunt 01");
    e.datum = QStringLiteral("01.06.2009");
    e.anzahl = QStringLiteral("5");
    EXPECT_EQ(kessel.kesselspeichern(0, e, 0), 0);
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Lebensnummer %1 bereits existiert.").arg(aussieht)))
        << t.ui.lastText().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Kesseldaten")), 1);
    EXPECT_EQ(mastertables::findBull(t.db(), marke, QStringLiteral("zeus")), bulle);
    EXPECT_EQ(mastertables::findBull(t.db(), marke, QStringLiteral("Hermes")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Eingefuegt, Ohrmarkentueren,
    ::testing::Values(Eingefuegt{"feff_vorn", QStringLiteral("\uFEFFDE 09 111 00062")},
                      Eingefuegt{"nbsp_nach_de", QStringLiteral("DE\u00A009 111 00062")},
                      Eingefuegt{"weiches_trennzeichen", QStringLiteral("DE 09 111 000\u00AD62")},
                      Eingefuegt{"alle_drei", QStringLiteral("\uFEFFDE\u00A009 111 000\u00AD62")},
                      Eingefuegt{"mit_leerzeichen", QStringLiteral("DE 09 111 00062")},
                      Eingefuegt{"kleinbuchstaben", QStringLiteral("de 09 111 00062"), QStringLiteral("de 09 111 00062")}),
    [](const auto &p) { return std::string(p.param.name); });
