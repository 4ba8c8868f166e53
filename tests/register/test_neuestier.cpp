// The animal editor's logic: ways in, sex rule, default inputs, checks, the stored row and the
// HIT notices, driven with scripted dialogs.
#include "registertest.h"

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "register/neuestier.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kerfa::tierregister;

using namespace kerfa;
using namespace kerfa::test;

namespace {

// Fixture around the editor logic NeuesTier. Each test starts from a fresh TestContext in Neu
// mode, with the acknowledgement tone on and the success message off, and reads its results from
// the database, the scripted dialogs in t.ui and the notice folder.
class Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t.ctx.Eingabemodus = "Neu";
        // Quittungston 1 gives one beep per successful store, counted in t.ui.beeps.
        t.settings.setQuittungston(1);
        t.settings.setMeldungTieruebernahme(0);
    }

    // A herd grid over the animals in ID order.
    void gridFuellen()
    {
        // Columns ID and Lebensnr, with one grid row per animal in ID order; the tests then pick
        // rows with setCurrentRow, which counts from 1.
        QList<QVariantList> rows;
        const db::Recordset rs = t.db().query("SELECT ID, Lebensnr FROM Tierdaten ORDER BY ID");
        for (const auto &r : rs.rows())
            rows << QVariantList{r[0], r[1]};
        t.grid.setContent({"ID", "Lebensnr"}, rows);
    }

    // Builds the editor and loads it with laden, then tierladen; passing a calf makes it a
    // takeover, for which the default file is not read.
    std::unique_ptr<NeuesTier> oeffnen(std::optional<Kalbdaten> kalb = std::nullopt)
    {
        auto n = std::make_unique<NeuesTier>(t.ctx, std::move(kalb));
        n->laden();
        n->tierladen();
        return n;
    }

    // A valid new female.
    void gueltig(NeuesTier &n)
    {
        n.t[0] = "DE 0123456789";
        n.t[1] = "Berta";
        // The birth date is required, while either Lebensnr or name is enough for the first check.
        n.tdat[0] = "01.05.2007";
        n.kom[0] = "W";
    }

    db::Recordset zeile(qint64 id) { return t.db().query("SELECT * FROM Tierdaten WHERE ID = ?", {id}); }
    qint64 letzteId() { return t.db().scalar("SELECT MAX(ID) FROM Tierdaten").toLongLong(); }
    int anzahl() { return t.db().scalar("SELECT COUNT(*) FROM Tierdaten").toInt(); }

    // Reads a HIT notice file from the notice folder as Windows-1252 text split at CRLF, dropping
    // empty pieces such as the one after the last line; a missing file gives an empty list.
    QStringList meldezeilen(const QString &datei)
    {
        QFile f(QDir(t.ctx.HitMeldeordner).filePath(datei));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList z = decodeCp1252(f.readAll()).split("\r\n");
        z.removeAll(QString());
        return z;
    }

    void hitEinrichten(int modus)
    {
        // Notices go to the test's temporary directory, and the farm's own number is set. Modus 0
        // asks before writing, 1 writes without asking, and 2 writes nothing.
        t.ctx.HitMeldeordner = t.dir.path();
        t.settings.setEigeneBetriebsnummer("276000000001");
        t.settings.setHitMeldemodus(modus);
    }

    TestContext t;
};

// ---- errors and warnings ----

struct FehlerFall
{
    const char *name;
    QString lebensnr, tiername, geburt, zugang, abgang;
    // The expected lines of the error message, in order, each followed by a line break after the
    // fixed heading.
    QStringList zeilen;
};

void PrintTo(const FehlerFall &f, std::ostream *os)
{
    *os << f.name;
}

class EditorFehler : public Editor, public ::testing::WithParamInterface<FehlerFall>
{
};

TEST_P(EditorFehler, VerweigertDasSpeichern)
{
    const FehlerFall &f = GetParam();
    auto n = oeffnen();
    n->t[0] = f.lebensnr;
    n->t[1] = f.tiername;
    n->tdat[0] = f.geburt;
    n->tdat[1] = f.zugang;
    n->tdat[7] = f.abgang;
    // Bleiben keeps the editor open; nothing is stored, and no table is reported as changed.
    EXPECT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Bleiben);
    EXPECT_EQ(anzahl(), 0);
    QString erwartet = "Bitte korrigieren Sie folgende Fehleingaben:\n\n";
    for (const auto &z : f.zeilen)
        erwartet += z + "\n";
    EXPECT_EQ(t.ui.lastText(), erwartet);
    EXPECT_EQ(n->t[1], f.tiername); // inputs stay for correction
    EXPECT_TRUE(t.gemeldeteTabellen.isEmpty());
}

// AllesLeer passes a single space as Lebensnr, which counts as empty. 31.02.2007 and the years
// 1850 and 2307 are refused as birth dates. A wrong arrival date and a wrong departure date give
// one shared line.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EditorFehler,
    ::testing::Values(
        FehlerFall{"AllesLeer", " ", "", "", "", "",
                   {"...die Lebensnr. oder der Name muß eingegeben werden.", "...das Geburtsdatum ist nicht korrekt."}},
        FehlerFall{"Buchstaben", "DE 1", "", "abc", "", "", {"...das Geburtsdatum ist nicht korrekt."}},
        FehlerFall{"DreissigsterFebruar", "DE 1", "", "31.02.2007", "", "", {"...das Geburtsdatum ist nicht korrekt."}},
        FehlerFall{"VorAchtzehnhundert", "DE 1", "", "01.05.1850", "", "", {"...das Geburtsdatum ist nicht korrekt."}},
        FehlerFall{"FerneZukunft", "DE 1", "", "01.05.2307", "", "", {"...das Geburtsdatum ist nicht korrekt."}},
        FehlerFall{"FalscherZugang", "", "Berta", "01.05.2007", "31.02.2008", "",
                   {"...verschiedene Datumangaben nicht stimmen."}},
        FehlerFall{"ZweiFalscheDatenEineZeile", "", "Berta", "01.05.2007", "xx", "32.01.2009",
                   {"...verschiedene Datumangaben nicht stimmen."}}),
    [](const ::testing::TestParamInfo<FehlerFall> &p) { return std::string(p.param.name); });

TEST_F(Editor, NeuesTierWirdMitAllenFeldernGespeichert)
{
    t.settings.setMeldungTieruebernahme(1);
    auto n = oeffnen();
    gueltig(*n);
    // The leading space is kept in the stored Lebensnr.
    n->t[0] = " DE 0123456789";
    n->t[1] = "O'Neil";
    n->t[2] = "A12";
    n->t[5] = "DE 1";
    n->t[6] = "DE 012345678"; // 12 characters
    n->t[7] = "DE 012345678901"; // 15 characters
    // The group is trimmed and cut to 18 characters: Gruppe mit sehr la.
    n->kom[1] = "  Gruppe mit sehr langem Namen  ";
    n->kom[2] = "Holstein-Schwarzbunt 01";
    n->kom[10] = "276000000009";
    n->tzahl[0] = "  12.50";
    n->tzahl[1] = "1234.5";
    // A sale price that is not a number is stored as 0.0.
    n->tzahl[3] = "abc";
    n->tdat[1] = "01.06.2007";
    n->kontod = true;
    // todart 3 with the death box on is stored as Abgangsart_bei_Tod 13; the Ändern test loads 12
    // as todart 2.
    n->todart = 3;
    EXPECT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Schliessen);

    ASSERT_EQ(anzahl(), 1);
    const db::Recordset r = zeile(letzteId());
    EXPECT_EQ(r.value("Lebensnr").toString(), " DE 0123456789");
    EXPECT_EQ(r.value("TierName").toString(), "O'Neil");
    EXPECT_EQ(r.value("StallPlatz").toString(), "A12");
    EXPECT_EQ(text(r.value("Geburtsdatum")), "01.05.2007");
    EXPECT_EQ(r.value("Geschlecht").toString(), "W");
    // A new animal starts with a lactation count of 0.
    EXPECT_EQ(text(r.value("AnzLakt")), "0");
    EXPECT_EQ(r.value("Gruppe").toString(), "Gruppe mit sehr la");
    EXPECT_EQ(r.value("Rasse").toString(), "Holstein-Schwarzbunt 01");
    EXPECT_EQ(r.value("Betriebsnummer").toString(), "276000000009");
    // Parent and replacement tags are right-aligned to 15 characters: the 12-character dam number
    // gets three spaces, DE 1 gets eleven, and the 15-character sire number gets none.
    EXPECT_EQ(r.value("LNrMutter").toString(), "   DE 012345678");
    EXPECT_EQ(r.value("LNrVater").toString(), "DE 012345678901");
    EXPECT_EQ(r.value("Ersatzohrmarke").toString(), "           DE 1");
    EXPECT_DOUBLE_EQ(r.value("Zugangsgewicht").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(r.value("Einkaufspreis").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(r.value("Verkaufspreis").toDouble(), 0.0);
    EXPECT_EQ(text(r.value("Zugangsdatum")), "01.06.2007");
    EXPECT_TRUE(r.value("Abgangsdatum").isNull());
    EXPECT_EQ(r.value("Abgangsart_bei_Tod").toString(), "13");
    // Heifer rule with the default intervals.
    EXPECT_EQ(text(r.value("N_Besamung")), "12.09.2008");
    // Both dates follow from the birth date 01.05.2007: 12.09.2008 is 500 days later and
    // 10.09.2008 is 498.
    EXPECT_EQ(text(r.value("N_Rindern")), "10.09.2008");
    EXPECT_TRUE(r.value("Selektiert").isNull());

    // One change report, naming Tierdaten.
    EXPECT_EQ(t.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
    EXPECT_TRUE(t.ui.texts().contains("Das Tier wurde erfolgreich gespeichert."));
    EXPECT_EQ(t.ui.beeps, 1);
    // The pick lists offer the new texts; the inputs are emptied for the next animal.
    EXPECT_EQ(n->listen[1].count("Gruppe mit sehr la"), 1);
    EXPECT_EQ(n->kom[0], "W");
    EXPECT_TRUE(n->t[0].isEmpty());
}

TEST_F(Editor, OhneQuittungstonUndMeldungKeinPiepUndKeinText)
{
    t.settings.setQuittungston(0);
    auto n = oeffnen();
    gueltig(*n);
    n->tierspeichern(0);
    // With both settings at 0, a store neither beeps nor shows a text.
    EXPECT_EQ(t.ui.beeps, 0);
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

TEST_F(Editor, DoppelteNamenWarnenUndNeinSpeichertNichts)
{
    const qint64 alt = tierAnlegen(t.db(), "W", "01.01.2005", "DE 0123456789");
    // An existing animal with the same Lebensnr, name and stall place as the one about to be
    // stored.
    t.db().exec("UPDATE Tierdaten SET TierName = 'Berta', StallPlatz = 'A1' WHERE ID = ?", {alt});
    auto n = oeffnen();
    gueltig(*n);
    n->t[0] = "de 0123456789 "; // trimmed and without regard to case
    n->t[2] = "A1";
    // No to the duplicate question keeps the editor open. The question lists each duplicate and
    // adds the import warning because the Lebensnr is among them.
    t.ui.answers.push_back(Ui::Answer::No);
    EXPECT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Bleiben);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(t.ui.lastText(),
              "Hinweis:\n...die Lebensnummer existiert bereits.\n...der Name existiert bereits.\n"
              "...die Stall-/Platznr. existiert bereits.\n\nSollen die Daten trotzdem übernommen werden?\n\n"
              "WICHTIG: Da die Lebensnummer bereits existiert, kann es beim Datenimporten zu Fehlbuchungen kommen!");

    // The same inputs answered with Yes store a second animal with the duplicated data.
    t.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Schliessen);
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(Editor, DatumsreihenfolgeWarnt)
{
    struct Fall
    {
        QString zugang, abgang, warnung;
    };
    // The birth date is 01.05.2007 from gueltig: an arrival on the birth day and a departure on
    // the arrival day pass, while one day earlier warns.
    const std::vector<Fall> faelle{
        {"30.04.2007", "", "...das Zugangsdatum liegt vor dem Geburtsdatum.\n"},
        {"01.05.2007", "", ""},
        {"", "30.04.2007", "...das Abgangsdatum liegt vor dem Geburtsdatum.\n"},
        {"10.05.2007", "09.05.2007", "...das Abgangsdatum liegt vor dem Zugangsdatum.\n"},
        {"10.05.2007", "10.05.2007", ""},
    };
    for (const auto &f : faelle) {
        t.ui.clear();
        auto n = oeffnen();
        gueltig(*n);
        // Lebensnr and name are built from the dates, so an animal stored earlier in the loop does
        // not trigger the duplicate warning.
        n->t[0] = "DE " + f.zugang + f.abgang; // unique
        n->t[1] = "N" + f.zugang + f.abgang;
        n->tdat[1] = f.zugang;
        n->tdat[7] = f.abgang;
        // A No to a warning keeps the editor open; a case without a warning stores and closes.
        t.ui.answers.push_back(Ui::Answer::No);
        const auto w = n->tierspeichern(0);
        if (f.warnung.isEmpty()) {
            EXPECT_EQ(w, NeuesTier::Weiter::Schliessen) << f.zugang.toStdString() << f.abgang.toStdString();
        } else {
            EXPECT_EQ(w, NeuesTier::Weiter::Bleiben);
            EXPECT_EQ(t.ui.lastText(), "Hinweis:\n" + f.warnung + "\nSollen die Daten trotzdem übernommen werden?");
        }
    }
}

TEST_F(Editor, AendernOhneAenderungWarntNichtUndBehaeltAbgeleiteteFelder)
{
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005", "DE 1");
    // A cow with calving dates, a price, death kind 12, a selection mark and a note; the second
    // animal gives the grid two rows.
    t.db().exec("UPDATE Tierdaten SET TierName = 'Berta', AnzLakt = 2, L_Kalbung = ?, N_Kalbung = ?, "
                "Einkaufspreis = 350, Abgangsart_bei_Tod = '12', Selektiert = 'X', NotizText = 'n' WHERE ID = ?",
                {QDate(2009, 1, 1), QDate(2009, 10, 1), id});
    tierAnlegen(t.db(), "W", "01.05.2005", "DE 2");
    gridFuellen();
    t.grid.setCurrentRow(1);
    t.ctx.Eingabemodus = "Ändern";
    auto n = oeffnen();
    EXPECT_EQ(n->t[0], "DE 1");
    // tdat[6] shows L_Kalbung.
    EXPECT_EQ(n->tdat[6], "01.01.2009");
    // Numbers load with two decimals: 350 as 350.00, and the weight that was never set as 0.00.
    EXPECT_EQ(n->tzahl[1], "350.00");
    EXPECT_EQ(n->tzahl[0], "0.00");
    EXPECT_TRUE(n->kontod);
    // Abgangsart_bei_Tod 12 loads as the death box on with todart 2.
    EXPECT_EQ(n->todart, 2);
    // ok(1) is offered when changing an animal.
    EXPECT_TRUE(n->ok1Sichtbar);

    EXPECT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Schliessen);
    // No question and no text: the unchanged inputs raise no warning.
    EXPECT_TRUE(t.ui.texts().isEmpty());
    const db::Recordset r = zeile(id);
    EXPECT_EQ(text(r.value("AnzLakt")), "2");
    EXPECT_EQ(text(r.value("L_Kalbung")), "01.01.2009");
    EXPECT_EQ(text(r.value("N_Kalbung")), "01.10.2009");
    EXPECT_TRUE(r.value("N_Besamung").isNull()); // a cow gets no heifer dates
    // Columns that the editor does not show keep their values.
    EXPECT_EQ(r.value("Selektiert").toString(), "X");
    EXPECT_EQ(r.value("NotizText").toString(), "n");
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(Editor, BetriebsnummerMitFalscherLaengeWirdNichtAngenommen)
{
    hitEinrichten(1);
    auto n = oeffnen();
    gueltig(*n);
    // Five digits instead of twelve.
    n->kom[10] = "12345";
    n->tdat[1] = "01.05.2009";
    n->tierspeichern(0);
    EXPECT_TRUE(t.ui.texts().contains("Die Betriebsnummer muß 12-stellig sein. Da dies nicht der Fall ist, wird die "
                                      "Betriebsnummer nicht angenommen."));
    EXPECT_EQ(zeile(letzteId()).value("Betriebsnummer").toString(), "");
    // The arrival notice has a header line and one semicolon-separated line of Lebensnr, farm
    // number and date; without a valid farm number for the animal, the farm's own number is used.
    EXPECT_EQ(meldezeilen("zugang.in"), (QStringList{"LOM;BNR15;ZUGA_DAT", "DE 0123456789;276000000001;01.05.2009"}));
}

TEST_F(Editor, HitMeldungenNachMeldemodus)
{
    // Mode 1 writes without asking; the animal's own farm number wins.
    hitEinrichten(1);
    auto n = oeffnen();
    gueltig(*n);
    n->kom[10] = "276000000009";
    n->tdat[1] = "01.05.2009";
    n->tierspeichern(0);
    // value(1) is the line after the header.
    EXPECT_EQ(meldezeilen("zugang.in").value(1), "DE 0123456789;276000000009;01.05.2009");
    EXPECT_TRUE(t.ui.texts().isEmpty());

    // A new animal without arrival date gets no arrival notice.
    auto n2 = oeffnen();
    gueltig(*n2);
    n2->t[0] = "DE 0123456780";
    n2->t[1] = "Name0";
    n2->tierspeichern(0);
    // The file still holds only the header and the first notice.
    EXPECT_EQ(meldezeilen("zugang.in").size(), 2);

    // Mode 0 asks; "Nein" writes nothing.
    t.settings.setHitMeldemodus(0);
    auto n3 = oeffnen();
    gueltig(*n3);
    n3->t[0] = "DE 0123456781";
    n3->t[1] = "Name1";
    n3->tdat[1] = "02.05.2009";
    t.ui.answers.push_back(Ui::Answer::No);
    n3->tierspeichern(0);
    EXPECT_EQ(t.ui.lastText(), "Soll der Neuzugang in die Exportdatei für HIT-Meldungen geschrieben werden?");
    EXPECT_EQ(meldezeilen("zugang.in").size(), 2);

    // Mode 2 neither asks nor writes.
    t.settings.setHitMeldemodus(2);
    t.ui.clear();
    auto n4 = oeffnen();
    gueltig(*n4);
    n4->t[0] = "DE 0123456782";
    n4->t[1] = "Name2";
    n4->tdat[1] = "03.05.2009";
    n4->tierspeichern(0);
    EXPECT_TRUE(t.ui.texts().isEmpty());
    EXPECT_EQ(meldezeilen("zugang.in").size(), 2);
}

TEST_F(Editor, KeineEigeneBetriebsnummerKeineMeldung)
{
    hitEinrichten(1);
    // Without the farm's own number nothing is written, even in mode 1.
    t.settings.setEigeneBetriebsnummer("");
    auto n = oeffnen();
    gueltig(*n);
    n->tdat[1] = "01.05.2009";
    n->tierspeichern(0);
    EXPECT_TRUE(meldezeilen("zugang.in").isEmpty());
}

TEST_F(Editor, AbgangUndTodBeimAendern)
{
    hitEinrichten(1);
    const qint64 id = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0123456789");
    // The stored arrival date equals what the editor loads, so storing does not count it as a
    // change.
    t.db().exec("UPDATE Tierdaten SET Zugangsdatum = ? WHERE ID = ?", {QDate(2005, 5, 1), id});
    gridFuellen();
    t.grid.setCurrentRow(1);
    t.ctx.Eingabemodus = "Ändern";

    // Unchanged arrival: no arrival notice; a departure date: one departure notice.
    auto n = oeffnen();
    n->tdat[7] = "01.06.2009";
    n->tierspeichern(0);
    EXPECT_TRUE(meldezeilen("zugang.in").isEmpty());
    EXPECT_EQ(meldezeilen("abgang.in"), (QStringList{"LOM;BNR15;ABGA_DAT", "DE 0123456789;276000000001;01.06.2009"}));

    // The same departure again: nothing new. A changed one with the death box: a death notice.
    auto n2 = oeffnen();
    // Stored again with the loaded departure date 01.06.2009 unchanged.
    n2->tierspeichern(0);
    EXPECT_EQ(meldezeilen("abgang.in").size(), 2);
    auto n3 = oeffnen();
    n3->tdat[7] = "02.06.2009";
    // With the death box on, the changed date goes to tod.in, and abgang.in gets no new line.
    n3->kontod = true;
    n3->tierspeichern(0);
    EXPECT_EQ(meldezeilen("tod.in"), (QStringList{"LOM;BNR15;TOD_DAT", "DE 0123456789;276000000001;02.06.2009"}));
    EXPECT_EQ(meldezeilen("abgang.in").size(), 2);

    // Removing the departure date: no notice.
    auto n4 = oeffnen();
    // Clearing the date stores a null departure and writes to neither file.
    n4->tdat[7].clear();
    n4->tierspeichern(0);
    EXPECT_EQ(meldezeilen("tod.in").size(), 2);
    EXPECT_TRUE(zeile(id).value("Abgangsdatum").isNull());
}

// ---- sex rule ----

TEST_F(Editor, GeschlechtsregelOhneZyklusdaten)
{
    auto n = oeffnen();
    // x, w and empty text become W, and m is raised to M.
    const std::vector<std::pair<QString, QString>> faelle{{"m", "M"}, {"x", "W"}, {"w", "W"}, {"", "W"}, {"M", "M"}};
    for (const auto &[ein, aus] : faelle) {
        n->kom[0] = ein;
        n->geschlechtpruefen();
        EXPECT_EQ(n->kom[0], aus) << ein.toStdString();
    }
    // Without cycle data the rule asks nothing.
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

class GeschlechtsregelKuh : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        kuh = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0123456789");
        // A female with one lactation, cycle dates and a sale lock, a row in each event table and
        // one health record, opened in Ändern mode on grid row 1.
        t.db().exec("UPDATE Tierdaten SET AnzLakt = 1, L_Kalbung = ?, N_Rindern = ?, Milchverkaufssperre = ? WHERE ID = ?",
                    {QDate(2009, 1, 1), QDate(2009, 2, 10), QDate(2009, 3, 1), kuh});
        for (const char *tab : {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung", "Geburtenzugang",
                                "MLPDaten", "Gesundheitsdaten"})
            t.db().insert(tab, {{"Datum", QDate(2009, 1, 1)}, {"Kennung", kuh}});
        gridFuellen();
        t.grid.setCurrentRow(1);
        t.ctx.Eingabemodus = "Ändern";
    }
    // Counts the rows in the six cycle event tables, leaving Gesundheitsdaten out; the count is 6
    // before any deletion.
    int ereignisse()
    {
        int n = 0;
        for (const char *tab : {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung",
                                "Geburtenzugang", "MLPDaten"})
            n += t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kennung = ?").arg(tab), {kuh}).toInt();
        return n;
    }
    qint64 kuh = 0;
};

TEST_F(GeschlechtsregelKuh, NeinSchaltetZurueckAufWeiblich)
{
    auto n = oeffnen();
    n->kom[0] = "m";
    t.ui.answers.push_back(Ui::Answer::No);
    n->geschlechtpruefen();
    EXPECT_EQ(n->kom[0], "W");
    // The loaded calving date is still shown.
    EXPECT_EQ(n->tdat[6], "01.01.2009");
    EXPECT_EQ(t.ui.lastText(), "Sie haben bei einem männlichen Tier Zyklusdaten eingegeben!\n\nMit 'Ja' werden alle "
                               "Zyklusdaten gelöscht.\nMit 'Nein' schalten Sie das Geschlecht wieder zurück auf weiblich!");
    // The question defaults to No.
    EXPECT_EQ(t.ui.shown.last().defaultAnswer, Ui::Answer::No);
    // No event row was deleted.
    EXPECT_EQ(ereignisse(), 6);
}

TEST_F(GeschlechtsregelKuh, JaUndAbbrechenLoeschtNichts)
{
    auto n = oeffnen();
    n->kom[0] = "M";
    t.ui.answers.push_back(Ui::Answer::Yes);
    n->geschlechtpruefen();
    EXPECT_EQ(n->kom[0], "M");
    // Yes empties the cycle dates in the editor at once.
    EXPECT_TRUE(n->tdat[6].isEmpty());
    EXPECT_TRUE(n->tdat[9].isEmpty());
    EXPECT_EQ(n->tdat[8], "01.03.2009"); // sale locks stay
    n.reset();                           // "&Abbrechen"
    // Destroying the editor without storing deletes nothing.
    EXPECT_EQ(ereignisse(), 6);
}

TEST_F(GeschlechtsregelKuh, JaUndSpeichernLoeschtDieZyklusereignisse)
{
    auto n = oeffnen();
    n->kom[0] = "M";
    t.ui.answers.push_back(Ui::Answer::Yes);
    n->geschlechtpruefen();
    n->tierspeichern(0);
    // Storing after Yes deletes the six cycle events but keeps the health record, and stores M
    // with a lactation count of 0 and the cycle dates cleared.
    EXPECT_EQ(ereignisse(), 0);
    EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM Gesundheitsdaten WHERE Kennung = ?", {kuh}).toInt(), 1);
    const db::Recordset r = zeile(kuh);
    EXPECT_EQ(r.value("Geschlecht").toString(), "M");
    EXPECT_EQ(text(r.value("AnzLakt")), "0");
    for (const char *f : {"L_Kalbung", "N_Rindern", "L_MLPMessung", "N_Besamung"})
        EXPECT_TRUE(r.value(f).isNull()) << f;
}

// ---- stepping through the herd ----

TEST_F(Editor, NaechsterUndVorherigerLaufenUmDenBestand)
{
    for (int i = 1; i <= 3; ++i)
        tierAnlegen(t.db(), "W", "01.05.2005", QStringLiteral("DE 000000000%1").arg(i));
    gridFuellen();
    t.ctx.Eingabemodus = "Ändern";
    // From the last of three rows, tierspeichern(2) moves on to row 1, and tierspeichern(1) from
    // row 1 moves to row 3; each step loads that animal.
    t.grid.setCurrentRow(3);
    auto n = oeffnen();
    EXPECT_EQ(n->tierspeichern(2), NeuesTier::Weiter::NaechstesTier);
    EXPECT_EQ(t.grid.currentRow(), 1);
    EXPECT_EQ(t.ctx.AktuelleTierzeile, 1);
    EXPECT_EQ(n->t[0], "DE 0000000001");
    EXPECT_EQ(n->tierspeichern(1), NeuesTier::Weiter::NaechstesTier);
    EXPECT_EQ(t.grid.currentRow(), 3);
    EXPECT_EQ(n->t[0], "DE 0000000003");
}

TEST_F(Editor, NaechstesNeuesTierMitStandardvorgaben)
{
    t.grid.setContent({"ID"}, {{1}, {2}});
    // In Neu mode, storing with 2 keeps the grid row, sets AktuelleTierzeile to 0 and refills the
    // inputs from the saved defaults, so Anna, typed for this animal, gives way to Berta.
    t.grid.setCurrentRow(2);
    auto n = oeffnen();
    gueltig(*n);
    n->kom[1] = "Jungvieh";
    // Yes confirms writing the default file.
    t.ui.answers.push_back(Ui::Answer::Yes);
    n->standardvorgabespeichern();
    n->t[1] = "Anna";
    EXPECT_EQ(n->tierspeichern(2), NeuesTier::Weiter::NaechstesTier);
    EXPECT_EQ(t.grid.currentRow(), 2);
    EXPECT_EQ(t.ctx.AktuelleTierzeile, 0);
    EXPECT_EQ(n->t[1], "Berta"); // from the default inputs
    EXPECT_EQ(n->kom[1], "Jungvieh");
}

// ---- default inputs ----

TEST_F(Editor, StandardvorgabeWirdGeschriebenUndGelesen)
{
    auto n = oeffnen();
    gueltig(*n);
    n->kom[1] = "Gruppe ä";
    n->tzahl[3] = "  12.00";
    n->kontod = true;
    n->todart = 2;
    n->kom[10] = "276000000009";
    t.ui.answers.push_back(Ui::Answer::Yes);
    n->standardvorgabespeichern();
    QFile f(t.ctx.path(NeuesTier::standarddateiname()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    const QStringList zeilen = decodeCp1252(inhalt).split("\r\n");
    // 28 lines, each ended by CRLF, leave an empty 29th piece after the split.
    ASSERT_EQ(zeilen.size(), 29); // 28 lines and the end
    // The file is written as Windows-1252, so ä is the single byte 0xE4.
    EXPECT_TRUE(inhalt.contains("Gruppe \xe4\r\n"));
    // Positions used: 0 holds the t[0] text, 8 the sex, 21 the sale price as typed, 22 the birth
    // date, 25 and 26 the death box and todart as two-character numbers, and 27 the farm number.
    EXPECT_EQ(zeilen[0], "DE 0123456789");
    EXPECT_EQ(zeilen[8], "W");
    EXPECT_EQ(zeilen[21], "  12.00");
    EXPECT_EQ(zeilen[22], "01.05.2007");
    EXPECT_EQ(zeilen[25], " 1");
    EXPECT_EQ(zeilen[26], " 2");
    EXPECT_EQ(zeilen[27], "276000000009");

    // A second editor reads the file back while loading.
    auto n2 = oeffnen();
    EXPECT_EQ(n2->t[0], "DE 0123456789");
    EXPECT_EQ(n2->kom[1], "Gruppe ä");
    EXPECT_EQ(n2->tdat[0], "01.05.2007");
    EXPECT_TRUE(n2->kontod);
    EXPECT_EQ(n2->todart, 2);
    EXPECT_EQ(n2->kom[10], "276000000009");
}

TEST_F(Editor, StandardvorgabeOhneBetriebsnummernzeileUndKaputteZahlen)
{
    // A 27-line file without the farm-number line. x is not a number, so the death box stays off,
    // and 9 loads as todart 0.
    ListFileWriter w(t.ctx.path(NeuesTier::standarddateiname()));
    for (int i = 0; i < 25; ++i)
        w.line(i == 1 ? "Berta" : "");
    w.line(" x");
    w.line(" 9");
    ASSERT_TRUE(w.close());
    auto n = oeffnen();
    EXPECT_EQ(n->t[1], "Berta");
    EXPECT_FALSE(n->kontod);
    EXPECT_EQ(n->todart, 0);
    EXPECT_TRUE(n->kom[10].isEmpty());

    // A file cut short loads what it has.
    ListFileWriter kurz(t.ctx.path(NeuesTier::standarddateiname()));
    // A one-line file fills t[0] and leaves everything else at its start value, the weight at
    // 0.00.
    kurz.line("DE 5");
    ASSERT_TRUE(kurz.close());
    auto n2 = oeffnen();
    EXPECT_EQ(n2->t[0], "DE 5");
    EXPECT_EQ(n2->tzahl[0], "0.00");
}

TEST_F(Editor, StandardvorgabeLoeschen)
{
    auto n = oeffnen();
    // Without a file, only a notice appears.
    n->standardvorgabeloeschen();
    EXPECT_EQ(t.ui.lastText(), "Es ist keine Standard-Einstellung hinterlegt!");
    t.ui.answers.push_back(Ui::Answer::Yes);
    n->standardvorgabespeichern();
    t.ui.answers.push_back(Ui::Answer::No);
    n->standardvorgabeloeschen();
    // No keeps the file.
    EXPECT_TRUE(QFile::exists(t.ctx.path(NeuesTier::standarddateiname())));
    t.ui.answers.push_back(Ui::Answer::Yes);
    n->standardvorgabeloeschen();
    EXPECT_EQ(t.ui.lastText(), "Soll die Standard-Einstellung wirklich gelöscht werden?");
    // Deleting is asked with No as the default, and Yes removes the file.
    EXPECT_EQ(t.ui.shown.last().defaultAnswer, Ui::Answer::No);
    EXPECT_FALSE(QFile::exists(t.ctx.path(NeuesTier::standarddateiname())));
}

// ---- calf takeover ----

TEST_F(Editor, KalbUebernahme)
{
    hitEinrichten(1);
    const qint64 mutter = tierAnlegen(t.db(), "W", "01.05.2003", "DE 0100000001");
    // The dam's stored breed, Jersey 03, is expected in kom[6].
    t.db().exec("UPDATE Tierdaten SET Rasse = 'Jersey 03' WHERE ID = ?", {mutter});
    // Kesseldaten supplies the sire's breed, looked up by Lebensnummer.
    t.db().insert("Kesseldaten", {{"Lebensnummer", "DE 0900000009"}, {"RasseHit", "Angler 05"}});
    // The defaults are not read for a takeover.
    ListFileWriter w(t.ctx.path(NeuesTier::standarddateiname()));
    w.line("DE 7");
    w.line("Vorgabe");
    ASSERT_TRUE(w.close());

    // The calf number has spaces at both ends; the editor shows it trimmed.
    Kalbdaten k{" DE 0200000002 ", "Kalb", "Bulle", "DE 0900000009", "03.04.2009", "W", "Holstein-Schwarzbunt 01",
                "DE 0100000001", "Mama"};
    auto n = oeffnen(k);
    // A takeover hides ok(1) and ok(2).
    EXPECT_FALSE(n->ok1Sichtbar);
    EXPECT_FALSE(n->ok2Sichtbar);
    EXPECT_EQ(n->t[0], "DE 0200000002");
    EXPECT_EQ(n->t[1], "Kalb");
    EXPECT_EQ(n->t[3], "Mama");
    EXPECT_EQ(n->t[6], "DE 0100000001");
    EXPECT_EQ(n->tdat[0], "03.04.2009");
    // The calf's date becomes both birth date and arrival date, so the store below writes an
    // arrival notice for it.
    EXPECT_EQ(n->tdat[1], "03.04.2009");
    EXPECT_EQ(n->kom[0], "W");
    EXPECT_EQ(n->kom[5], "Eigene Nachzucht");
    // kom[6] takes the Rasse stored for the dam's number, not the breed text in the calf data.
    EXPECT_EQ(n->kom[6], "Jersey 03");
    EXPECT_EQ(n->kom[7], "Angler 05");
    EXPECT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Schliessen);
    EXPECT_EQ(meldezeilen("zugang.in").value(1), "DE 0200000002;276000000001;03.04.2009");

    // A calf without a sire number leaves the sire's breed empty.
    k.LNrVater.clear();
    auto n2 = oeffnen(k);
    EXPECT_TRUE(n2->kom[7].isEmpty());
}

TEST_F(Editor, HilfeBehaeltDieEingaben)
{
    auto n = oeffnen();
    n->t[1] = "Getippt";
    n->hilfe();
    // hilfe records the window name as the help key; the next tierladen clears it and keeps the
    // typed inputs.
    EXPECT_EQ(t.ctx.Hilfeschluessel, "KD_NeuesTier");
    n->tierladen();
    EXPECT_EQ(n->t[1], "Getippt");
    EXPECT_TRUE(t.ctx.Hilfeschluessel.isEmpty());
}

TEST_F(Editor, EingabeRegeln)
{
    EXPECT_EQ(NeuesTier::nameVerlassen("berta maria"), "Berta maria");
    // 12.5 gets two decimals and is right-aligned to 8; empty text gives 0.00 right-aligned to 10.
    EXPECT_EQ(NeuesTier::zahlVerlassen("12.5", 8), "   12.50");
    EXPECT_EQ(NeuesTier::zahlVerlassen("", 10), "      0.00");
    auto n = oeffnen();
    // An impossible date gives empty text, and a short valid date is zero-padded.
    EXPECT_EQ(n->datumVerlassen("31.02.2009"), "");
    EXPECT_EQ(n->datumVerlassen("1.5.2009"), "01.05.2009");
}

TEST_F(Editor, AuswahllistenOhneDoppelteUndMitEinemLeerenEintrag)
{
    const qint64 a = tierAnlegen(t.db(), "W", "01.05.2005", "DE 1");
    tierAnlegen(t.db(), "W", "01.05.2005", "DE 2");
    const qint64 c = tierAnlegen(t.db(), "W", "01.05.2005", "DE 3");
    t.db().exec("UPDATE Tierdaten SET Gruppe = 'Kühe' WHERE ID = ?", {a});
    t.db().exec("UPDATE Tierdaten SET Gruppe = '' WHERE ID = ?", {c});
    auto n = oeffnen();
    // Distinct values with one empty entry: the empty Gruppe and the animal without a group
    // together give only one.
    EXPECT_EQ(n->listen[1], (QStringList{"", "Kühe"}));
    // The sex list holds M and W.
    EXPECT_EQ(n->listen[0], (QStringList{"M", "W"}));
    EXPECT_EQ(n->listen[2].size(), 72);
    n->auswahllisteergaenzen("kühe", 1);
    n->auswahllisteergaenzen("Kühe", 1);
    n->auswahllisteergaenzen("", 1);
    // Adding compares case-sensitively: kühe is new, while a second Kühe and a second empty entry
    // are not added.
    EXPECT_EQ(n->listen[1], (QStringList{"", "Kühe", "kühe"}));
}

// Prices and weights are read in full precision: a float would turn 9999999.99 into 10000000.
TEST_F(Editor, BetraegeBleibenAufDenCentGenau)
{
    // Ten characters already fill the width, so no padding is added.
    EXPECT_EQ(NeuesTier::zahlVerlassen("9999999.99", 10), "9999999.99");
    EXPECT_EQ(NeuesTier::zahlVerlassen("1234567.89", 10), "1234567.89");
    EXPECT_EQ(NeuesTier::zahlVerlassen("12,5", 8), "   12.50");

    auto n = oeffnen();
    gueltig(*n);
    n->tzahl[1] = "1234567.89";
    n->tzahl[3] = "9999999.99";
    // The unit text after the number is ignored, and 654.3 is stored.
    n->tzahl[2] = "  654.3 kg";
    ASSERT_EQ(n->tierspeichern(0), NeuesTier::Weiter::Schliessen);
    const db::Recordset r = zeile(letzteId());
    EXPECT_DOUBLE_EQ(r.value("Einkaufspreis").toDouble(), 1234567.89);
    EXPECT_DOUBLE_EQ(r.value("Verkaufspreis").toDouble(), 9999999.99);
    EXPECT_FLOAT_EQ(r.value("Abgangsgewicht").toFloat(), 654.3f); // SINGLE column
}

// Stepping to an animal that is gone leaves nothing of the animal before: its arrival date does
// not hold back the arrival notice of the next store.
TEST_F(Editor, AendernVergisstDasVorigeTier)
{
    hitEinrichten(1);
    const qint64 a = tierAnlegen(t.db(), "W", "01.05.2005", "DE 0100000001");
    t.db().exec("UPDATE Tierdaten SET Zugangsdatum = ?, L_MLPMessung = ? WHERE ID = ?",
                {QDate(2009, 2, 1), QDate(2009, 3, 1), a});
    gridFuellen();
    t.grid.setCurrentRow(1);
    t.ctx.Eingabemodus = "Ändern";
    auto n = oeffnen();
    // Both values are held from the first animal after loading.
    EXPECT_EQ(n->geladenesZugangsdatum, "01.02.2009");
    EXPECT_EQ(n->lMLPMessung, "01.03.2009");
    t.db().exec("DELETE FROM Tierdaten WHERE ID = ?", {a});
    // Reloading after the row is gone clears all three values instead of keeping the first
    // animal's.
    n->tierladen();
    EXPECT_TRUE(n->geladenesZugangsdatum.isEmpty());
    EXPECT_TRUE(n->geladenesAbgangsdatum.isEmpty());
    EXPECT_TRUE(n->lMLPMessung.isEmpty());
}

} // namespace
