// A farmer's day on one data folder: the main window's start-up and herd grid, the animal
// editor, the master tables, the event window with its side effects, the cycle-date
// recomputation, the settings dialog and the list output, each step through the logic the
// windows sit on.
#include "farmday.h"

#include "booking/kinds.h"
#include "core/db/database.h"
#include "core/einstellungen.h"
#include "core/listfile.h"
#include "mastertables/kesselverwaltung.h"
#include "mastertables/lebensnummern.h"
#include "mastertables/medizin.h"
#include "output/ergebnisliste.h"
#include "output/ergebnislistemodel.h"
#include "output/listenausgabe.h"
#include "output/widgets/ausgabe.h"
#include "output/widgets/textausgabe.h"
#include "output/widgets/zwischenliste.h"
#include "register/neuestier.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kerfa::mainwindow;
using namespace kerfa::output;
using namespace kerfa::tierregister;

using namespace kerfa;
using namespace kerfa::test;
using booking::Bewegungsdaten;
using booking::StoreResult;

namespace {

const QString kuh = QStringLiteral("DE 0100000001");
const QString kuh2 = QStringLiteral("DE 0100000002");
const QString bulle = QStringLiteral("DE 0100000003");
const QString kalb = QStringLiteral("DE 0200000009");
const QString vater = QStringLiteral("DE 0900000001");

int zahl(db::Database &db, const QString &sql, const QVariantList &p = {})
{
    return db.scalar(sql, p).toInt();
}

// A bull in the semen tank, as typed into KV_Kesselverwaltung, with the tank correction on.
qint64 tankbulle(Hof &hof, const QString &anzahl)
{
    mastertables::KesselverwaltungLogik tank(hof.ctx());
    mastertables::KesselOptionen optionen = tank.optionenLaden();
    optionen.konsonst = true;   // "Kesselvorräte bei Besamungen korrigieren"
    tank.optionenSpeichern(optionen);
    mastertables::KesselEingabe e{vater, QStringLiteral("Ronek"), QStringLiteral("Fleckvieh 11"), tag(-30), anzahl,
                                  QStringLiteral("1"), QStringLiteral("18,50")};
    const qint64 id = tank.kesselspeichern(0, e, 0);
    EXPECT_NE(id, 0) << hof.ui().texts().join(u'|').toStdString();
    return id;
}

// A medicine as typed into KO_Medizin: 2 ml per treatment, 5 days for milk and 10 for meat, 20 ml
// in stock.
qint64 euterklar(Hof &hof)
{
    mastertables::MedizinLogik medizin(hof.ctx());
    mastertables::MedizinEingabe m{QStringLiteral("Beispielspray"), QStringLiteral("2"), QStringLiteral("ml"),
                                   QStringLiteral("3,50"), QStringLiteral("Mastitis"), QStringLiteral("5"),
                                   QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("0")};
    const qint64 id = medizin.medikamentspeichern(0, m, 0);
    EXPECT_NE(id, 0) << hof.ui().texts().join(u'|').toStdString();
    return id;
}

int straws(Hof &hof, qint64 id)
{
    return zahl(hof.db(), QStringLiteral("SELECT Anzahl FROM Kesseldaten WHERE ID = ?"), {id});
}

void besamen(Bewegungsdaten &w)
{
    w.entry().setValue(1, QStringLiteral("LNrBulle"), vater);
    w.entry().setValue(1, QStringLiteral("NameBulle"), QStringLiteral("Ronek"));
    w.entry().setValue(1, QStringLiteral("BesamNr"), QStringLiteral("1"));
}

} // namespace

// 1. First start on an empty data folder; a cow typed into the animal editor shows in the grid
//    once the editor returned to the main window.
TEST(Hoftag, ErsterStartUndNeueKuhImRaster)
{
    Hof hof;
    hof.starten();
    EXPECT_TRUE(QFileInfo::exists(hof.datei(QStringLiteral("kerfa.mdb"))));
    EXPECT_EQ(hof.ctx().Arbeitsdatum, QStringLiteral("15.06.2009"));
    EXPECT_EQ(hof.settings().tragezeit(), 285);
    EXPECT_EQ(hof.raster().rowCount(), 0);

    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    ASSERT_EQ(hof.raster().rowCount(), 1);
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("Tiername")), QStringLiteral("Berta"));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("Geburtsdatum")), QStringLiteral("01.05.2006"));
    EXPECT_TRUE(hof.logic().countsLine().contains(QStringLiteral("Anzahl Tiere: 1")));

    hof.beenden();
    ASSERT_TRUE(QFileInfo::exists(hof.datei(Settings::dateiname())));
    Settings zurueck;
    EXPECT_EQ(zurueck.einstellungenladen(hof.datei(Settings::dateiname())), Settings::Zeilenzahl);
    EXPECT_EQ(zurueck.tragezeit(), 285);
    EXPECT_EQ(zurueck.programmstarts(), 1);

    // The next start finds the cow.
    hof.starten();
    EXPECT_EQ(hof.raster().rowCount(), 1);
}

// 2. An insemination with a tank bull: the tank loses a straw, and the cow's cycle dates follow
//    in Tierdaten and in the herd grid once the event window is closed.
TEST(Hoftag, BesamungMitKesselbulle)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    const qint64 ronek = tankbulle(hof, QStringLiteral("5"));
    ASSERT_EQ(straws(hof, ronek), 5);

    hof.waehlen(kuh);
    // What the change notifier hears and how often the herd grid is loaded.
    QList<QStringList> meldungen;
    QObject::connect(&hof.ctx().aenderungen, &Aenderungsmelder::tabellenGeaendert, &hof.ctx().aenderungen,
                     [&meldungen](const QStringList &tabellen) { meldungen << tabellen; });
    int ladungen = 0;
    hof.logic().onCountsChanged = [&ladungen] { ++ladungen; };
    hof.buchen(1, [&](Bewegungsdaten &w) {
        besamen(w);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        EXPECT_EQ(straws(hof, ronek), 4);
        ASSERT_EQ(w.listRows().size(), 1u);
        EXPECT_TRUE(meldungen.isEmpty()) << "told when the window closes";
    });
    // The booking, the straw taken from the tank and the pass: one notice, one reload.
    ASSERT_EQ(meldungen.size(), 1);
    for (const char *tabelle : {"Besamung", "Kesseldaten", "Tierdaten"})
        EXPECT_TRUE(meldungen[0].contains(QLatin1String(tabelle))) << meldungen[0].join(u',').toStdString();
    EXPECT_EQ(ladungen, 1);
    EXPECT_EQ(hof.ctx().ListeNeuLesen, 0);
    hof.logic().onCountsChanged = nullptr;

    EXPECT_EQ(straws(hof, ronek), 4);
    for (const QString &feld : {QStringLiteral("L_Besamung"), QStringLiteral("N_Traechtigkeit"), QStringLiteral("N_Kalbung")}) {
        const QString erwartet = feld == u"L_Besamung" ? tag(0) : feld == u"N_Traechtigkeit" ? tag(21) : tag(285);
        EXPECT_EQ(hof.tierfeld(kuh, feld), erwartet) << feld.toStdString();
        EXPECT_EQ(hof.rasterzelle(kuh, feld), erwartet) << feld.toStdString();
    }
    EXPECT_EQ(hof.raster().cell(hof.raster().currentRow(), QStringLiteral("Lebensnr")).toString(), kuh);
}

// 3. A calving takes the calf's number out of the ear-tag stock and reports the birth after the
//    commit; the cow's lactation count goes up, and the calf is taken over into the herd.
TEST(Hoftag, KalbungMitOhrmarkeMeldungUndKalbuebernahme)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    // Her first calving, a year ago, without a calf kept.
    hof.waehlen(kuh);
    hof.buchen(4, [&](Bewegungsdaten &w) {
        w.entry().tdat = tag(-365);
        w.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("M"));
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
    });
    ASSERT_EQ(hof.rasterzelle(kuh, QStringLiteral("AnzLakt")), QStringLiteral("1"));

    tankbulle(hof, QStringLiteral("5"));   // the sire, with his breed
    mastertables::LebensnummernLogik marken(hof.ctx());
    ASSERT_NE(marken.zellespeichern(kalb, 0), 0);
    ASSERT_NE(marken.zellespeichern(QStringLiteral("DE 0200000010"), 0), 0);

    QTemporaryDir meldeordner;
    hof.ctx().HitMeldeordner = meldeordner.path();
    // HIT set up in the settings dialog: farm number typed with blanks, notices always, and the
    //  calving defaults for breed, course of birth and whereabouts.
    {
        EinstellungenLogik einstellungen(hof.ctx());
        einstellungen.oeffnen();
        einstellungen.t[0] = QStringLiteral("27609 1234567");
        einstellungen.optihit = 1;
        einstellungen.komvor[0] = int(einstellungen.komvorListe[0].indexOf(QStringLiteral("Fleckvieh 11")));
        ASSERT_GT(einstellungen.komvor[0], 0);
        einstellungen.komvor[1] = 2;   // "1 = ohne Hilfe oder Helfer"
        einstellungen.komvor[2] = 2;   // "1 = zur Zucht im eigenen Betrieb"
        ASSERT_TRUE(einstellungen.schliessen()) << hof.ui().texts().join(u'|').toStdString();
    }
    hof.fensterZurueck();
    const QString geburtIn = QDir(meldeordner.path()).filePath(QStringLiteral("geburt.in"));

    hof.waehlen(kuh);
    hof.buchen(4, [&](Bewegungsdaten &w) {
        EXPECT_EQ(w.entry().value(4, QStringLiteral("Laktation")), QStringLiteral("2"));
        w.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
        w.entry().setValue(4, QStringLiteral("LNrKalb"), kalb);
        w.entry().setValue(4, QStringLiteral("NameKalb"), QStringLiteral("Lotte"));
        w.entry().setValue(4, QStringLiteral("LNrVater"), vater);
        w.entry().setValue(4, QStringLiteral("NameVater"), QStringLiteral("Ronek"));
        EXPECT_EQ(w.entry().value(4, QStringLiteral("RasseHit")), QStringLiteral("Fleckvieh 11"));
        EXPECT_EQ(w.entry().value(4, QStringLiteral("VerlaufHit")), QStringLiteral("1 = ohne Hilfe oder Helfer"));
        EXPECT_EQ(w.entry().value(4, QStringLiteral("VerbleibHit")), QStringLiteral("1 = zur Zucht im eigenen Betrieb"));
        EXPECT_FALSE(QFileInfo::exists(geburtIn));
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();

        EXPECT_EQ(zahl(hof.db(), QStringLiteral("SELECT count(*) FROM Lebensnummern WHERE Lebensnummer = ?"), {kalb}), 0);
        EXPECT_EQ(zahl(hof.db(), QStringLiteral("SELECT count(*) FROM Lebensnummern")), 1);
        QFile meldung(geburtIn);
        ASSERT_TRUE(meldung.open(QIODevice::ReadOnly));
        const QStringList zeilen = QString::fromLatin1(meldung.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(zeilen.size(), 2) << zeilen.join(u'|').toStdString();
        EXPECT_EQ(zeilen[0], QStringLiteral("LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB"));
        EXPECT_EQ(zeilen[1], kalb + QStringLiteral(";276091234567;") + tag(0) + QStringLiteral(";11;2;") + kuh
                                 + QStringLiteral(";1;1;0;"));

        // "Kalb in Bestand übernehmen": the animal editor opens on the calf of the list's row.
        ASSERT_EQ(w.listRows().size(), 2u);
        const int neueste = w.listCell(1, QStringLiteral("LNrKalb")) == kalb ? 1 : 2;
        w.setCurrentListRow(neueste);
        ASSERT_TRUE(w.canTakeOverCalf());
        hof.ctx().Eingabemodus = QStringLiteral("Neu");
        Kalbdaten k;
        for (auto [ziel, spalte] : {std::pair{&k.LNrKalb, "LNrKalb"}, {&k.NameKalb, "NameKalb"},
                                    {&k.NameVater, "NameVater"}, {&k.LNrVater, "LNrVater"}, {&k.Datum, "Datum"},
                                    {&k.Geschlecht, "Geschlecht"}, {&k.RasseHit, "RasseHit"}})
            *ziel = w.listCell(neueste, QString::fromLatin1(spalte));
        k.LebensnrMutter = w.beztier()[0];
        k.NameMutter = w.beztier()[1];
        {
            NeuesTier editor(hof.ctx(), k);
            editor.laden();
            editor.tierladen();
            EXPECT_EQ(editor.t[0], kalb);
            EXPECT_EQ(editor.t[1], QStringLiteral("Lotte"));
            EXPECT_EQ(editor.t[6], kuh);
            EXPECT_EQ(editor.tdat[0], tag(0));
            EXPECT_EQ(editor.kom[0], QStringLiteral("W"));
            EXPECT_EQ(editor.t[7], vater);
            EXPECT_EQ(editor.kom[7], QStringLiteral("Fleckvieh 11"));
            EXPECT_EQ(editor.tierspeichern(0), NeuesTier::Weiter::Schliessen) << hof.ui().texts().join(u'|').toStdString();
        }
        w.activate();
    });

    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("AnzLakt")), QStringLiteral("2"));
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("L_Kalbung")), tag(0));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("AnzLakt")), QStringLiteral("2"));
    ASSERT_EQ(hof.raster().rowCount(), 2);
    EXPECT_EQ(hof.ui().texts().filter(QStringLiteral("Fehler")).size(), 0) << hof.ui().texts().join(u'|').toStdString();
    EXPECT_EQ(hof.rasterzelle(kalb, QStringLiteral("Tiername")), QStringLiteral("Lotte"));
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("LNrMutter")), kuh);
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("Geburtsdatum")), tag(0));
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("Geschlecht")), QStringLiteral("W"));
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("Rasse")), QStringLiteral("Fleckvieh 11"));
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("LNrVater")), vater);
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("NameVater")), QStringLiteral("Ronek"));
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("RasseVater")), QStringLiteral("Fleckvieh 11"));   // from the tank
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("Herkunft")), QStringLiteral("Eigene Nachzucht"));
    EXPECT_EQ(hof.tierfeld(kalb, QStringLiteral("Zugangsdatum")), tag(0));
}

// 4. A treatment takes its amount from the medicine stock and sets the sale locks; deleting it
//    gives the amount back and lifts the locks.
TEST(Hoftag, BehandlungVorratUndVerkaufssperren)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    const qint64 id = euterklar(hof);
    ASSERT_NE(id, 0);
    auto vorrat = [&] { return hof.db().scalar(QStringLiteral("SELECT Vorrat FROM Medizin WHERE ID = ?"), {id}).toDouble(); };

    hof.waehlen(kuh);
    hof.buchen(6, [&](Bewegungsdaten &w) {
        w.entry().setValue(6, QStringLiteral("Medikament"), QStringLiteral("Beispielspray"));
        w.pickItem(0);   // picked from the register: amount, unit and withdrawal days follow
        EXPECT_EQ(w.entry().value(6, QStringLiteral("WartezeitMilch")), QStringLiteral("5"));
        w.entry().setValue(6, QStringLiteral("Menge"), QStringLiteral("3"));
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
    });
    EXPECT_DOUBLE_EQ(vorrat(), 17.0);
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("Milchverkaufssperre")), tag(5));
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("Fleischverkaufssperre")), tag(10));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("Milchverkaufssperre")), tag(5));

    hof.settings().setLoeschenNachfrage(1);
    hof.ui().answers.push_back(Ui::Answer::Yes);
    hof.waehlen(kuh);
    hof.buchen(6, [&](Bewegungsdaten &w) {
        ASSERT_EQ(w.listRows().size(), 1u);
        ASSERT_TRUE(w.deleteKey(1));
    });
    EXPECT_DOUBLE_EQ(vorrat(), 20.0);
    EXPECT_EQ(zahl(hof.db(), QStringLiteral("SELECT count(*) FROM Gesundheitsdaten")), 0);
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("Milchverkaufssperre")), QString());
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("Fleischverkaufssperre")), QString());
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("Milchverkaufssperre")), QString());
}

// 5. A collective insemination over marked animals with a bull among them is refused as a whole.
TEST(Hoftag, SammelbesamungMitBulleWirdAbgelehnt)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(kuh2, QStringLiteral("Carla"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(bulle, QStringLiteral("Max"), QStringLiteral("M"), QStringLiteral("01.05.2007"));
    const qint64 ronek = tankbulle(hof, QStringLiteral("5"));
    ASSERT_EQ(hof.raster().rowCount(), 3);

    hof.waehlen(kuh);
    hof.raster().setMarked({hof.zeile(kuh), hof.zeile(kuh2), hof.zeile(bulle)});
    hof.ui().clear();
    hof.buchen(1, [&](Bewegungsdaten &w) {
        besamen(w);
        hof.ui().answers.push_back(Ui::Answer::Yes);   // "bei allen 3 Tieren"
        EXPECT_EQ(w.store(0).outcome, StoreResult::Outcome::Refused);
        EXPECT_TRUE(w.listRows().empty());
    });
    EXPECT_TRUE(hof.ui().lastText().contains(bulle)) << hof.ui().texts().join(u'|').toStdString();
    EXPECT_EQ(zahl(hof.db(), QStringLiteral("SELECT count(*) FROM Besamung")), 0);
    EXPECT_EQ(straws(hof, ronek), 5);
    for (const QString &lnr : {kuh, kuh2, bulle})
        EXPECT_EQ(hof.tierfeld(lnr, QStringLiteral("L_Besamung")), QString()) << lnr.toStdString();
}

// 6. A changed gestation period in the settings dialog is kept in EINSTELL.K90 and used by the
//    start-up recomputation of the next run.
TEST(Hoftag, GeaenderteTragezeitGiltNachNeustart)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    tankbulle(hof, QStringLiteral("5"));
    hof.waehlen(kuh);
    hof.buchen(1, [&](Bewegungsdaten &w) {
        besamen(w);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored);
    });
    ASSERT_EQ(hof.tierfeld(kuh, QStringLiteral("N_Kalbung")), tag(285));

    {
        EinstellungenLogik einstellungen(hof.ctx());
        einstellungen.oeffnen();
        EXPECT_EQ(einstellungen.tzahl[4], QStringLiteral("285"));
        einstellungen.tzahl[4] = QStringLiteral("280");
        einstellungen.tzahlVerlassen(4);
        ASSERT_TRUE(einstellungen.schliessen()) << hof.ui().texts().join(u'|').toStdString();
    }
    hof.fensterZurueck();
    hof.beenden();

    hof.starten();
    EXPECT_EQ(hof.settings().tragezeit(), 280);
    EXPECT_EQ(hof.settings().kesselKorrigieren(), 1);   // ticked in the tank window of the run before
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("N_Kalbung")), tag(280));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("N_Kalbung")), tag(280));
}

// 7. The semen-tank list goes through gridli.txt into the result-list window; its text output
//    writes LISTE.TXT for the text window.
TEST(Hoftag, KessellisteUeberZwischenlisteInListeTxt)
{
    Hof hof;
    hof.starten();
    tankbulle(hof, QStringLiteral("5"));
    mastertables::KesselverwaltungLogik tank(hof.ctx());
    mastertables::KesselEingabe e{QStringLiteral("DE 0900000002"), QStringLiteral("Jürgen"), QStringLiteral("Braunvieh 02"),
                                  tag(0), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("20")};
    ASSERT_NE(tank.kesselspeichern(0, e, 0), 0) << hof.ui().texts().join(u'|').toStdString();
    std::array<bool, 7> spalten{};
    const std::optional<Ergebnisliste> liste = tank.kesselbestandlisten(true, spalten, false);
    ASSERT_TRUE(liste.has_value()) << hof.ui().texts().join(u'|').toStdString();
    ASSERT_EQ(liste->anzahlZeilen(), 2);

    // Finds the shown dialog of a type: the modal one, else any visible top-level one.
    auto gezeigt = []<typename W>(W *) -> W * {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget()))
            return w;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<W *>(w); d && d->isVisible())
                return d;
        return nullptr;
    };
    bool zwischenliste = false;
    QString zwischenzelle;
    QString textfenster;
    QTimer::singleShot(0, [&] {
        auto *fenster = gezeigt(static_cast<KA_Zwischenliste *>(nullptr));
        if (!fenster)
            return;
        zwischenliste = true;
        for (int r = 0; r < fenster->model()->rowCount(); ++r)
            for (int c = 0; c < fenster->model()->columnCount(); ++c)
                zwischenzelle += fenster->model()->index(r, c).data().toString() + u'|';
        // "Text": LISTE.TXT is written and shown in the text window, which is read and closed.
        QTimer::singleShot(0, [&] {
            if (auto *text = gezeigt(static_cast<KA_Textausgabe *>(nullptr))) {
                textfenster = text->textfeld()->toPlainText();
                text->reject();
            }
        });
        fenster->textAuswertung();
        fenster->schliessen();
    });
    ASSERT_TRUE(ergebnislisteZeigen(hof.ctx(), *liste));
    ASSERT_TRUE(zwischenliste);
    EXPECT_TRUE(zwischenzelle.contains(QStringLiteral("|Jürgen|"))) << zwischenzelle.toStdString();

    const ErgebnislisteGeladen gridli = ergebnislisteLaden(ergebnisdateiPfad(hof.ctx().Programmpfad));
    ASSERT_TRUE(gridli.gelesen) << gridli.meldung.toStdString();
    EXPECT_EQ(gridli.liste.zeilen(), liste->zeilen());

    EXPECT_EQ(QFileInfo(hof.ctx().Listendatei).absoluteFilePath(),
              QFileInfo(listendateiPfad(hof.ctx().Programmpfad)).absoluteFilePath());
    QFile f(listendateiPfad(hof.ctx().Programmpfad));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray roh = f.readAll();
    EXPECT_TRUE(roh.contains("J\xFCrgen"));   // code page 1252 on disk
    EXPECT_TRUE(roh.contains(vater.toLatin1()));
    EXPECT_TRUE(textfenster.contains(QStringLiteral("Jürgen"))) << textfenster.toStdString();
    EXPECT_TRUE(textfenster.contains(QStringLiteral("Ronek"))) << textfenster.toStdString();
}

// A day at the stable: several cows booked in one visit of the event window, the working date
// moved in the settings, the animal editor changing a booked cow, and what the main window's
// due-date list and the tank's assignment list make of it.
TEST(Hoftag, MehrereKueheEinBesuchUndArbeitsdatum)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(kuh2, QStringLiteral("Carla"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    const qint64 ronek = tankbulle(hof, QStringLiteral("5"));

    // The working date goes back two weeks in the settings dialog.
    {
        EinstellungenLogik einstellungen(hof.ctx());
        einstellungen.oeffnen();
        einstellungen.tdat = tag(-15);
        einstellungen.tdatVerlassen();
        ASSERT_TRUE(einstellungen.schliessen());
    }
    hof.fensterZurueck();
    ASSERT_EQ(hof.ctx().Arbeitsdatum, tag(-15));

    hof.waehlen(kuh);
    hof.buchen(1, [&](Bewegungsdaten &w) {
        EXPECT_EQ(w.entry().tdat, tag(-15));
        w.entry().tdat = tag(-15);
        besamen(w);
        // The bull typed in other case is still the tank's bull.
        w.entry().setValue(1, QStringLiteral("LNrBulle"), vater.toLower());
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.moveAnimal(true);
        ASSERT_EQ(w.beztier()[0], kuh2);
        besamen(w);
        w.entry().tdat = tag(-10);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
    });
    EXPECT_EQ(straws(hof, ronek), 3);
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("N_Traechtigkeit")), tag(6));
    EXPECT_EQ(hof.rasterzelle(kuh2, QStringLiteral("N_Traechtigkeit")), tag(11));

    // Back to today: the due-date list of the next seven days names the first cow only.
    hof.ctx().Arbeitsdatum = tag(0);
    const QStringList termine = hof.logic().terminzeilen();
    ASSERT_EQ(termine.size(), 1) << termine.join(u'|').toStdString();
    EXPECT_TRUE(termine.first().contains(kuh)) << termine.first().toStdString();

    // The animal editor changes the first cow's name; her cycle dates stay.
    hof.waehlen(kuh);
    hof.ctx().Eingabemodus = QStringLiteral("Ändern");
    hof.ctx().AktuelleTierzeile = hof.raster().currentRow();
    {
        NeuesTier editor(hof.ctx());
        editor.laden();
        editor.tierladen();
        ASSERT_EQ(editor.t[0], kuh);
        editor.t[1] = QStringLiteral("Bertha");
        EXPECT_EQ(editor.tierspeichern(0), NeuesTier::Weiter::Schliessen) << hof.ui().texts().join(u'|').toStdString();
    }
    hof.fensterZurueck();
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("Tiername")), QStringLiteral("Bertha"));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("L_Besamung")), tag(-15));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("N_Kalbung")), tag(-15 + 285));

    // The tank's assignment list names both cows under the bull.
    mastertables::KesselverwaltungLogik tank(hof.ctx());
    const std::optional<Ergebnisliste> zuordnung = tank.kesselzuordnunglisten();
    ASSERT_TRUE(zuordnung.has_value());
    ASSERT_EQ(zuordnung->anzahlZeilen(), 2);
    EXPECT_EQ(zuordnung->zeilen().at(0).at(3), kuh2);
    EXPECT_EQ(zuordnung->zeilen().at(1).at(3), kuh);
    EXPECT_EQ(zuordnung->zeilen().at(1).at(4), QStringLiteral("Bertha"));
}

// What the event window derived for a cow is what the next start-up's pass over the herd derives
// again: the cycle dates, the lactation count and the sale locks survive a restart unchanged.
TEST(Hoftag, NeustartBerechnetDasselbe)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(kuh2, QStringLiteral("Carla"), QStringLiteral("W"), QStringLiteral("01.05.2007"));
    tankbulle(hof, QStringLiteral("5"));
    ASSERT_NE(euterklar(hof), 0);

    hof.waehlen(kuh);
    hof.buchen(4, [&](Bewegungsdaten &w) {
        w.entry().tdat = tag(-120);
        w.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("M"));
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.switchKind(0);
        w.entry().tdat = tag(-60);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.switchKind(1);
        w.entry().tdat = tag(-40);
        besamen(w);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.switchKind(2);
        w.entry().tdat = tag(-5);
        w.entry().setValue(2, QStringLiteral("Erfolgreich"), QStringLiteral("J"));
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.switchKind(6);
        w.entry().tdat = tag(-2);
        w.entry().setValue(6, QStringLiteral("Medikament"), QStringLiteral("Beispielspray"));
        w.pickItem(0);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.switchKind(9);
        w.noteText() = QStringLiteral("Klauen prüfen");
        w.noteDate() = tag(3);
        w.notesEdited();
    });

    const QStringList felder = {QStringLiteral("AnzLakt"),          QStringLiteral("L_Rindern"),
                                QStringLiteral("L_Besamung"),       QStringLiteral("L_Traechtigkeit"),
                                QStringLiteral("L_Kalbung"),        QStringLiteral("N_Rindern"),
                                QStringLiteral("N_Besamung"),       QStringLiteral("N_Traechtigkeit"),
                                QStringLiteral("N_Trocken"),        QStringLiteral("N_Kalbung"),
                                QStringLiteral("Milchverkaufssperre"), QStringLiteral("Fleischverkaufssperre"),
                                QStringLiteral("Notizdatum"),       QStringLiteral("NotizText")};
    auto stand = [&] {
        QStringList werte;
        for (const QString &lnr : {kuh, kuh2})
            for (const QString &f : felder)
                werte << lnr + u' ' + f + u'=' + hof.tierfeld(lnr, f);
        return werte;
    };
    const QStringList vorher = stand();
    EXPECT_TRUE(vorher.contains(kuh + QStringLiteral(" AnzLakt=1")));
    EXPECT_TRUE(vorher.contains(kuh + QStringLiteral(" L_Besamung=") + tag(-40)));
    EXPECT_TRUE(vorher.contains(kuh + QStringLiteral(" N_Trocken=") + tag(-40 + 245)));
    EXPECT_TRUE(vorher.contains(kuh + QStringLiteral(" Milchverkaufssperre=") + tag(3)));
    EXPECT_TRUE(vorher.contains(kuh + QStringLiteral(" NotizText=Klauen prüfen")));
    EXPECT_TRUE(vorher.contains(kuh + QStringLiteral(" Notizdatum=") + tag(3)));
    // The heifer nobody booked: only the start-up pass has touched her (first insemination due).
    EXPECT_TRUE(vorher.contains(kuh2 + QStringLiteral(" L_Besamung=")));

    hof.beenden();
    hof.starten();
    EXPECT_EQ(stand(), vorher);
}

// A field list from an older settings file that lacks the sex column: the main window shows it as
// stored, and the event window still refuses cycle events for a bull and a collective booking
// with a bull among the marked animals.
TEST(Hoftag, BulleBleibtBulleOhneGeschlechtsspalte)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(bulle, QStringLiteral("Max"), QStringLiteral("M"), QStringLiteral("01.05.2007"));
    hof.settings().setRasterabfrage(
        QStringLiteral("select Lebensnr, Tiername, AnzLakt, Betriebsnummer, N_Traechtigkeit, ID from Tierdaten"));
    hof.logic().datenkerfalesen();
    ASSERT_EQ(hof.raster().columnOf(QStringLiteral("Geschlecht")), -1);
    ASSERT_EQ(hof.raster().rowCount(), 2);

    hof.waehlen(bulle);
    hof.buchen(1, [&](Bewegungsdaten &w) {
        besamen(w);
        EXPECT_EQ(w.store(0).outcome, StoreResult::Outcome::Refused);
        hof.ui().answers.push_back(Ui::Answer::Yes);   // a tank question, should one come
        w.moveAnimal(false);
        ASSERT_EQ(w.beztier()[0], kuh);
        hof.raster().setMarked({hof.zeile(kuh), hof.zeile(bulle)});
        besamen(w);
        hof.ui().answers.push_front(Ui::Answer::Yes);  // "bei allen 2 Tieren"
        EXPECT_EQ(w.store(0).outcome, StoreResult::Outcome::Refused);
    });
    EXPECT_EQ(zahl(hof.db(), QStringLiteral("SELECT count(*) FROM Besamung")), 0)
        << hof.ui().texts().join(u'|').toStdString();
}

// The next morning's start-up lists what the event window made due: the pregnancy check three
// days ahead reaches the due-date list in LISTE.TXT and the text window.
TEST(Hoftag, TerminlisteBeimNaechstenStart)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(kuh2, QStringLiteral("Carla"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    tankbulle(hof, QStringLiteral("5"));
    hof.waehlen(kuh2);
    hof.buchen(1, [&](Bewegungsdaten &w) {
        w.entry().tdat = tag(-18);
        besamen(w);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored);
    });
    hof.beenden();

    hof.starten({Ui::Answer::Yes});   // "Sollen diese jetzt angezeigt werden?"
    EXPECT_EQ(hof.ui().texts().filter(QStringLiteral("anstehende Termine")).size(), 1)
        << hof.ui().texts().join(u'|').toStdString();
    EXPECT_TRUE(hof.lauf().gezeigteFenster.contains(QStringLiteral("KA_Textausgabe")));
    ASSERT_EQ(QFileInfo(hof.ctx().Listendatei).fileName(), QStringLiteral("LISTE.TXT"));
    QFile liste(hof.ctx().Listendatei);
    ASSERT_TRUE(liste.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromLatin1(liste.readAll()).split(QStringLiteral("\r\n"));
    const QStringList kuhzeilen = zeilen.filter(kuh2);
    ASSERT_EQ(kuhzeilen.size(), 1) << zeilen.join(u'|').toStdString();
    EXPECT_TRUE(kuhzeilen.first().contains(tag(3))) << kuhzeilen.first().toStdString();
    EXPECT_TRUE(zeilen.filter(kuh).isEmpty());
}

// A cow entered by mistake as female is changed to male in the animal editor: her cycle events
// go, her derived dates go in Tierdaten and in the grid, and the next start-up keeps it so.
TEST(Hoftag, KuhWirdImEditorZumBullen)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Max"), QStringLiteral("W"), QStringLiteral("01.05.2008"));
    tankbulle(hof, QStringLiteral("5"));
    hof.waehlen(kuh);
    hof.buchen(1, [&](Bewegungsdaten &w) {
        besamen(w);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored);
    });
    ASSERT_EQ(hof.rasterzelle(kuh, QStringLiteral("N_Kalbung")), tag(285));

    hof.waehlen(kuh);
    hof.ctx().Eingabemodus = QStringLiteral("Ändern");
    hof.ctx().AktuelleTierzeile = hof.raster().currentRow();
    {
        NeuesTier editor(hof.ctx());
        editor.laden();
        editor.tierladen();
        editor.kom[0] = QStringLiteral("M");
        hof.ui().answers.push_back(Ui::Answer::Yes);   // "Mit 'Ja' werden alle Zyklusdaten gelöscht."
        editor.geschlechtpruefen();
        ASSERT_EQ(editor.kom[0], QStringLiteral("M"));
        EXPECT_EQ(editor.tierspeichern(0), NeuesTier::Weiter::Schliessen) << hof.ui().texts().join(u'|').toStdString();
    }
    hof.fensterZurueck();
    EXPECT_EQ(zahl(hof.db(), QStringLiteral("SELECT count(*) FROM Besamung")), 0);
    for (const QString &f : {QStringLiteral("L_Besamung"), QStringLiteral("N_Traechtigkeit"), QStringLiteral("N_Kalbung")}) {
        EXPECT_EQ(hof.tierfeld(kuh, f), QString()) << f.toStdString();
        EXPECT_EQ(hof.rasterzelle(kuh, f), QString()) << f.toStdString();
    }
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("Geschlecht")), QStringLiteral("M"));

    hof.beenden();
    hof.starten();
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("N_Kalbung")), QString());
    EXPECT_EQ(hof.tierfeld(kuh, QStringLiteral("N_Besamung")), QString());
}

// A collective treatment over two marked cows: the stock loses both amounts, and both cows get
// their sale locks in Tierdaten and in the grid once the event window is closed.
TEST(Hoftag, SammelbehandlungSperrtBeideKuehe)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    hof.neuesTier(kuh2, QStringLiteral("Carla"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    const qint64 id = euterklar(hof);
    ASSERT_NE(id, 0);

    hof.waehlen(kuh2);
    hof.raster().setMarked({hof.zeile(kuh), hof.zeile(kuh2)});
    hof.buchen(6, [&](Bewegungsdaten &w) {
        w.entry().setValue(6, QStringLiteral("Medikament"), QStringLiteral("Beispielspray"));
        w.pickItem(0);
        hof.ui().answers.push_back(Ui::Answer::Yes);   // "bei allen 2 Tieren"
        const StoreResult r = w.store(0);
        ASSERT_EQ(r.outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        EXPECT_EQ(r.rowIds.size(), 2);
    });
    EXPECT_DOUBLE_EQ(hof.db().scalar(QStringLiteral("SELECT Vorrat FROM Medizin WHERE ID = ?"), {id}).toDouble(), 16.0);
    for (const QString &lnr : {kuh, kuh2}) {
        EXPECT_EQ(hof.tierfeld(lnr, QStringLiteral("Milchverkaufssperre")), tag(5)) << lnr.toStdString();
        EXPECT_EQ(hof.rasterzelle(lnr, QStringLiteral("Fleischverkaufssperre")), tag(10)) << lnr.toStdString();
    }
}

// Ear tags bought as a run ("Sammeleingabe von...bis...") are the numbers the calving list offers,
// and the one booked leaves the stock while the others stay.
TEST(Hoftag, OhrmarkenlaufUndKalbung)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    mastertables::LebensnummernLogik marken(hof.ctx());
    QString von = QStringLiteral("DE 0200000008");
    QString bis = QStringLiteral("DE 0200000011");
    ASSERT_EQ(marken.sammeleingabe(von, bis), 4) << hof.ui().texts().join(u'|').toStdString();

    hof.waehlen(kuh);
    hof.buchen(4, [&](Bewegungsdaten &w) {
        const auto &angebot = w.entry().komItems[1];   // "Lebensnr. Kalb:"
        ASSERT_TRUE(angebot.contains(kalb)) << angebot.join(u'|').toStdString();
        w.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
        w.entry().setValue(4, QStringLiteral("LNrKalb"), kalb);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
    });
    const db::Recordset rest = marken.lebensnummernlesen();
    QStringList nummern;
    for (int r = 0; r < rest.recordCount(); ++r)
        nummern << rest.valueAt(r, 0).toString();
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("DE 0200000008"), QStringLiteral("DE 0200000010"),
                                    QStringLiteral("DE 0200000011")}));
    EXPECT_EQ(hof.rasterzelle(kuh, QStringLiteral("AnzLakt")), QStringLiteral("1"));
}

// The settings dialog's cycle check and calving defaults reach the event window: an insemination
// ten days after a calving draws the plausibility hint when the window is closed, and the calf's
// weight and value start from the defaults.
TEST(Hoftag, EinstellungenWirkenImEreignisfenster)
{
    Hof hof;
    hof.starten();
    hof.neuesTier(kuh, QStringLiteral("Berta"), QStringLiteral("W"), QStringLiteral("01.05.2006"));
    tankbulle(hof, QStringLiteral("5"));
    {
        EinstellungenLogik einstellungen(hof.ctx());
        einstellungen.oeffnen();
        einstellungen.kon[0] = true;                  // check the cycle dates against each other
        einstellungen.tzahl[6] = QStringLiteral("5"); // tolerance days
        einstellungen.tzahlVerlassen(6);
        einstellungen.tzahlvorgabe[5] = QStringLiteral("42");   // calf's weight
        einstellungen.tzahlvorgabeVerlassen(5);
        einstellungen.tzahlvorgabe[4] = QStringLiteral("150");  // calf's value
        einstellungen.tzahlvorgabeVerlassen(4);
        ASSERT_TRUE(einstellungen.schliessen()) << hof.ui().texts().join(u'|').toStdString();
    }
    hof.fensterZurueck();
    hof.ui().clear();

    hof.waehlen(kuh);
    hof.buchen(4, [&](Bewegungsdaten &w) {
        EXPECT_EQ(booking::zahlwert(w.entry().value(4, QStringLiteral("Gewicht"))), 42.0);
        EXPECT_EQ(booking::zahlwert(w.entry().value(4, QStringLiteral("Wert"))), 150.0);
        w.entry().tdat = tag(-10);
        w.entry().setValue(4, QStringLiteral("Geschlecht"), QStringLiteral("W"));
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
        w.switchKind(1);
        besamen(w);
        ASSERT_EQ(w.store(0).outcome, StoreResult::Outcome::Stored) << hof.ui().texts().join(u'|').toStdString();
    });
    const QStringList hinweise = hof.ui().texts().filter(QStringLiteral("HINWEIS: Folgende Datumangaben"));
    EXPECT_EQ(hinweise.size(), 1) << hof.ui().texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(hof.db().scalar(QStringLiteral("SELECT Gewicht FROM Geburtenzugang")).toDouble(), 42.0);
}
