// The milk-recording windows on the offscreen platform, answered through scripted dialogs.
#include "milkrecording/widgets/ka_mlpeinlesen.h"
#include "milkrecording/widgets/kb_milchkontingent.h"
#include "milkrecording/widgets/kb_mlpdaten.h"
#include "milkrecording/widgets/kb_mlpleistungsgruppierung.h"

#include "support/kastenzaehler.h"
#include "support/zellenausweg.h"
#include "testcontext.h"

#include "core/widgets/qtui.h"

#include "core/kxsubs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace kerfa;
using namespace kerfa::milkrecording;
using kerfa::test::TestContext;
using Answer = kerfa::Ui::Answer;

namespace {

QString daten(const char *name)
{
    return QDir(QStringLiteral(MLP_TESTDATA)).filePath(QString::fromLatin1(name));
}

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 tier(TestContext &tc, const QString &lnr, const QString &gruppe = {})
{
    return tc.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lnr},
                                                         {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                                         {QStringLiteral("Leistungsgruppe"), gruppe}});
}

int mlpZeilen(TestContext &tc)
{
    return tc.db().scalar(QStringLiteral("select count(*) from MLPDaten")).toInt();
}

// The cells of the group table open for typing (a closed one is hidden until it is deleted).
int offeneZellen(const QTableView *tabelle)
{
    int n = 0;
    for (const QLineEdit *e : tabelle->findChildren<QLineEdit *>())
        n += e->isVisible() ? 1 : 0;
    return n;
}

// Closes the modal window that opens next (the result list).
void naechstesModalesFensterSchliessen()
{
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace

class MlpFenster : public QObject
{
    Q_OBJECT

private slots:
    void einlesenPrueftInDerReihenfolge()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 09 876 54321"));
        KA_MLPeinlesen w(tc.ctx);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("MLP-Daten einlesen"));
        auto *einlesen = w.findChild<QPushButton *>(QStringLiteral("adreinlesen"));
        QVERIFY(einlesen && w.findChild<QCheckBox *>(QStringLiteral("konlnr")));
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("verzeichnis")) && w.findChild<QWidget *>(QStringLiteral("datei")));

        tc.settings.setAnzeigefilter(2);
        einlesen->click();
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Der Datenimport ist nur möglich, wenn alle Tiere angezeigt")));
        tc.settings.setAnzeigefilter(0);
        einlesen->click();
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Bitte wählen Sie die einzulesende MLP-Datei aus!"));
        w.dateiWaehlen(daten("mlp_klein.ads"));
        tc.ui.answers.push_back(Answer::No);
        einlesen->click();
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Sollen wirklich alle MLP-Daten")));
        QCOMPARE(mlpZeilen(tc), 0);
        QVERIFY(w.isVisible());
    }

    void einlesenSpeichertZaehltUndSchliesst()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 09 876 54321"));
        tc.settings.setLebensnrDEFormat(0);
        const QByteArray vorher = inhalt(daten("mlp_klein.ads"));
        KA_MLPeinlesen w(tc.ctx);
        int melktage = 0;
        w.melktageOeffnen = [&melktage] { ++melktage; };
        w.show();
        w.findChild<QCheckBox *>(QStringLiteral("konlnr"))->setChecked(true);
        w.dateiWaehlen(daten("mlp_klein.ads"));
        tc.ui.answers = {Answer::Yes, Answer::Yes};
        w.findChild<QPushButton *>(QStringLiteral("adreinlesen"))->click();
        const QStringList texte = tc.ui.texts();
        QVERIFY(texte.contains(QStringLiteral("Es wurden insgesamt 5 MLP-Datensätze gefunden.")));
        // The counts, then the lines that match no cow (an ear tag of no animal, and one of no animal
        // once converted).
        QVERIFY(texte.contains(
            QStringLiteral("Es wurden insgesamt 2 Datensätze eingelesen. 0 Datensätze waren bereits vorhanden.")
            + tc.ctx.Zeilenumbruch + tc.ctx.Zeilenumbruch
            + QStringLiteral("2 MLP-Datensätze passen zu keinem Tier: Keine Kuh des Bestands trägt ihre Lebensnummer "
                             "(Zeile 6, 7).")));
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Sie können jetzt noch die letzten und nächsten Zyklustermine")));
        QCOMPARE(melktage, 1);
        QCOMPARE(mlpZeilen(tc), 2);
        QCOMPARE(tc.settings.lebensnrDEFormat(), 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(inhalt(daten("mlp_klein.ads")), vorher);
    }

    // The window asks for no close box; where the window manager draws one all the same, its close
    // request does what "&Schließen" does (the options stored), Escape does nothing, and a close
    // request while the import runs is refused.
    void schliessanfrageWieSchliessen()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 09 876 54321"));
        tc.settings.setLebensnrDEFormat(0);
        {
            KA_MLPeinlesen w(tc.ctx);
            QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
            w.show();
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
            w.findChild<QCheckBox *>(QStringLiteral("konlnr"))->setChecked(true);
            QVERIFY(w.close());
            QVERIFY(!w.isVisible());
            QCOMPARE(tc.settings.lebensnrDEFormat(), 1);
        }
        KA_MLPeinlesen w(tc.ctx);
        w.show();
        w.dateiWaehlen(daten("mlp_klein.ads"));
        int abgelehnt = 0;
        int anfragen = 0;
        connect(w.findChild<QProgressBar *>(QStringLiteral("meter")), &QProgressBar::valueChanged, &w, [&](int wert) {
            // A step of the import itself (the bar is set back to 0 before and after it).
            if (wert <= 0 || anfragen++ > 0)
                return;
            QCloseEvent anfrage;
            QApplication::sendEvent(&w, &anfrage);
            abgelehnt += anfrage.isAccepted() ? 0 : 1;
            QVERIFY(w.isVisible());
        });
        tc.ui.answers = {Answer::Yes, Answer::No};
        w.findChild<QPushButton *>(QStringLiteral("adreinlesen"))->click();
        QVERIFY(anfragen > 0);
        QCOMPARE(abgelehnt, 1);
        QCOMPARE(mlpZeilen(tc), 2);
        QVERIFY(!w.isVisible());
    }

    void kaputteDateiMeldetUndBleibtOffen()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 09 876 54321"));
        KA_MLPeinlesen w(tc.ctx);
        w.show();
        auto *einlesen = w.findChild<QPushButton *>(QStringLiteral("adreinlesen"));
        for (const char *name : {"mlp_ohne_definition.ads", "mlp_fremd.ads", "gibt_es_nicht.ads", "mlp_leer.ads"}) {
            w.dateiWaehlen(daten(name));
            tc.ui.answers = {Answer::Yes};
            einlesen->click();
            QVERIFY(w.isVisible());
        }
        const QStringList texte = tc.ui.texts();
        // The refusal names its line once, in its text, without "Zeile 1: " in front.
        QVERIFY(texte.filter(QStringLiteral("(ab Zeile 1)")).size() == 1);
        QVERIFY(texte.filter(QStringLiteral("Zeile 1:")).isEmpty());
        QVERIFY(texte.contains(
            QStringLiteral("Die Datei mlp_leer.ads ist leer: Sie enthält keine Zeile. Es wurde nichts eingelesen.")));
        QVERIFY(texte.contains(QStringLiteral("Es wurden keine MLP-Datensätze im ADIS/ADR-Format gefunden!")));
        QVERIFY(texte.filter(QStringLiteral("kann nicht gelesen werden")).size() == 1);
        QCOMPARE(mlpZeilen(tc), 0);
    }

    void gruppierungLaedtSortiertUndSchreibtDieDatei()
    {
        TestContext tc;
        const QString pfad = tc.ctx.path(einstellungsdateiName());
        Gruppierungsoptionen o;
        o.sortierung = 1;
        o.gruppen = {{QStringLiteral("Zeta"), QStringLiteral("30"), QStringLiteral("99")},
                     {QStringLiteral("Alpha"), QStringLiteral("0"), QStringLiteral("30")}};
        QVERIFY(einstellungenSchreiben(pfad, o));
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        QCOMPARE(w.modell().gruppen().at(0).name, QStringLiteral("Alpha"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optisort(1)"))->isChecked());
        QVERIFY(!w.findChild<QCheckBox *>(QStringLiteral("kontier(11)"))->isChecked());

        // typing into a date box chooses the period
        auto *von = w.findChild<QLineEdit *>(QStringLiteral("t(0)"));
        QTest::keyClicks(von, QStringLiteral("1"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optibuch(1)"))->isChecked());

        // Delete key: confirmed deletion
        auto *tabelle = w.findChild<QTableView *>(QStringLiteral("lileist"));
        tabelle->setCurrentIndex(w.modell().index(1, 0));
        tc.settings.setLoeschenNachfrage(1);
        tc.ui.answers = {Answer::No};
        QTest::keyClick(tabelle, Qt::Key_Delete);
        QCOMPARE(w.modell().rowCount(), 2);
        tc.ui.answers = {Answer::Yes};
        QTest::keyClick(tabelle, Qt::Key_Delete);
        QCOMPARE(w.modell().rowCount(), 1);

        w.findChild<QPushButton *>(QStringLiteral("alletier(1)"))->click();
        w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        QVERIFY(!w.isVisible());
        const Gruppierungsoptionen gelesen = einstellungenLesen(pfad);
        QCOMPARE(gelesen.gruppen.size(), 1);
        QCOMPARE(gelesen.gruppen.at(0).name, QStringLiteral("Alpha"));
        for (bool b : gelesen.spalten)
            QVERIFY(!b);
    }

    void neueGruppeWirdGeprueft()
    {
        TestContext tc;
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        // the open editor; a closed one is hidden until it is deleted
        auto editor = [&w]() -> QLineEdit * {
            for (QLineEdit *e : w.findChild<QTableView *>(QStringLiteral("lileist"))->findChildren<QLineEdit *>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        QVERIFY(editor());
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Die Leistungsgruppe muß eingegeben werden!")));
        QTest::keyClicks(editor(), QStringLiteral("Hoch"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), QStringLiteral("-1"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Die Mengen von... bis... müssen größer oder gleich 0 sein!")));
        editor()->clear();
        QTest::keyClicks(editor(), QStringLiteral("30"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), QStringLiteral("99"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(w.modell().gruppen().size(), 1);
        QCOMPARE(w.modell().gruppen().at(0),
                 (Leistungsgruppe{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")}));
        // a second new row with the same name is refused; Esc abandons it
        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        QTest::keyClicks(editor(), QStringLiteral("Hoch"));
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Die Leistungsgruppe wurde bereits einmal eingegeben.")));
        QTest::keyClick(editor(), Qt::Key_Escape);
        QCOMPARE(w.modell().gruppen().size(), 1);
    }

    // Enter on a refused group cell with the program's own box, keys to the widget with the
    // focus: one box, then the cell is open with the typed text and the focus in it; Escape
    // drops the new row and leaves the window open.
    void gruppenzelleMeldetEinmalUndBleibtOffen()
    {
        TestContext tc;
        QtUi qtui;
        tc.ctx.ui = &qtui;
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        QCOMPARE(w.modell().rowCount(), 1);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("   "));
        {
            test::KastenZaehler kaesten;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(100); // a second box would open meanwhile
            QCOMPARE(kaesten.texte.size(), 1);
            QVERIFY(kaesten.texte.at(0).startsWith(QStringLiteral("Die Leistungsgruppe muß eingegeben werden!")));
        }
        // The window's focus is back in the cell; the window system makes the window active again
        // once the box has closed (the offscreen platform leaves that to the test).
        QTRY_VERIFY(qobject_cast<QLineEdit *>(w.focusWidget()));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.focusWidget());
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("   "));
        QCOMPARE(w.findChild<QTableView *>(QStringLiteral("lileist"))->indexWidget(w.modell().index(0, 0)),
                 QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.modell().rowCount(), 0);
        QVERIFY(w.isVisible());
    }

    // A new group named like a stored one, then each way out of the cell, with the program's own
    // box and the keys to the widget with the focus: one box, then the same cell is open with the
    // typed name and the focus, no other cell is open, the groups are as they were, and the click
    // on "Alle" ticks nothing. A valid group typed over it and Enter add a row; the first group
    // keeps its values.
    void abgelehnteGruppeBleibtAufJedemAusweg_data() { test::zellenauswegeAnlegen(); }

    void abgelehnteGruppeBleibtAufJedemAusweg()
    {
        QFETCH(int, ausweg);
        TestContext tc;
        QtUi qtui;
        tc.ctx.ui = &qtui;
        const Leistungsgruppe hoch{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")};
        const Leistungsgruppe mittel{QStringLiteral("Mittel"), QStringLiteral("10"), QStringLiteral("29")};
        Gruppierungsoptionen o;
        o.gruppen = {mittel, hoch};
        QVERIFY(einstellungenSchreiben(tc.ctx.path(einstellungsdateiName()), o));
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *tabelle = w.findChild<QTableView *>(QStringLiteral("lileist"));
        const QVector<Leistungsgruppe> vorher{hoch, mittel};
        QCOMPARE(w.modell().gruppen(), vorher);
        w.findChild<QPushButton *>(QStringLiteral("alletier(1)"))->click();
        auto *lebensnummer = w.findChild<QCheckBox *>(QStringLiteral("kontier(0)"));
        QVERIFY(!lebensnummer->isChecked());

        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        QCOMPARE(w.modell().rowCount(), 3);
        QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mittel"));
        {
            test::KastenZaehler kaesten;
            test::zelleVerlassen(test::Zellenausweg(ausweg), tabelle, 0,
                                 w.findChild<QPushButton *>(QStringLiteral("alletier(0)")));
            QTest::qWait(100); // a second box would open meanwhile
            QCOMPARE(kaesten.texte.size(), 1);
            QVERIFY2(kaesten.texte.at(0).startsWith(QStringLiteral("Die Leistungsgruppe wurde bereits einmal eingegeben.")),
                     qPrintable(kaesten.texte.at(0)));
        }
        QTRY_VERIFY(qobject_cast<QLineEdit *>(w.focusWidget()));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.focusWidget());
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("Mittel"));
        QCOMPARE(tabelle->indexWidget(w.modell().index(2, 0)), QApplication::focusWidget());
        QCOMPARE(offeneZellen(tabelle), 1);
        QCOMPARE(w.modell().gruppen(), (QVector<Leistungsgruppe>{hoch, mittel, Leistungsgruppe{}}));
        QVERIFY(!lebensnummer->isChecked());

        // The user types a new name over the refused one, then its bounds, each with Enter.
        {
            test::KastenZaehler kaesten;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            for (const char *text : {"Tief", "0", "9"}) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QVERIFY(kaesten.texte.isEmpty());
        }
        const Leistungsgruppe tief{QStringLiteral("Tief"), QStringLiteral("0"), QStringLiteral("9")};
        QCOMPARE(w.modell().gruppen(), (QVector<Leistungsgruppe>{hoch, mittel, tief}));
        QCOMPARE(offeneZellen(tabelle), 0);
    }

    // A refused new group still open: the title bar's close does what "&Schließen" does. The
    // window closes without a box, and the settings file keeps the stored groups only.
    void schliessfeldMitAbgelehnterGruppeWieSchliessen_data()
    {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("&Schließen") << false;
        QTest::newRow("Schließfeld der Titelleiste") << true;
    }

    void schliessfeldMitAbgelehnterGruppeWieSchliessen()
    {
        QFETCH(bool, schliessfeld);
        TestContext tc;
        QtUi qtui;
        tc.ctx.ui = &qtui;
        const QString pfad = tc.ctx.path(einstellungsdateiName());
        const Leistungsgruppe hoch{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")};
        Gruppierungsoptionen o;
        o.gruppen = {hoch};
        QVERIFY(einstellungenSchreiben(pfad, o));
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hoch"));
        {
            test::KastenZaehler kaesten;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(kaesten.texte.size(), 1);
        }
        QTRY_VERIFY(qobject_cast<QLineEdit *>(w.focusWidget()));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("Hoch"));
        // Changed so that the file shows it was written on the way out.
        w.findChild<QRadioButton *>(QStringLiteral("optisort(2)"))->setChecked(true);

        test::KastenZaehler kaesten;
        if (schliessfeld)
            QVERIFY(w.close());
        else
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("beenden")), Qt::LeftButton);
        QTest::qWait(50); // a box would open meanwhile
        QVERIFY(!w.isVisible());
        QVERIFY(kaesten.texte.isEmpty());
        const Gruppierungsoptionen gelesen = einstellungenLesen(pfad);
        QCOMPARE(gelesen.sortierung, 2);
        QCOMPARE(gelesen.gruppen, QVector<Leistungsgruppe>{hoch});
    }

    // The groups "Frischmelker 30 40", "Hochleistung", "Mittel" and "Niedrig". "Neu", "Spitze"
    // Tab "40" Tab "50", then each way out of the last cell: the group is stored and the window
    // is back to browsing, as after Enter; no cell is open, so "Zorro" and Enter change no group,
    // and "Neu" starts a new row with its name's cell open (Escape drops it). "Ändern" on the
    // first group, Tab, Tab, "45" and the same way out store "Frischmelker 30 45" and end the
    // change the same way. The groups file after the close holds the five groups as stored.
    void angenommeneGruppeEndetWieDieEingabetaste_data() { test::zellenauswegeAnlegen(); }

    void angenommeneGruppeEndetWieDieEingabetaste()
    {
        QFETCH(int, ausweg);
        TestContext tc;
        QtUi qtui;
        tc.ctx.ui = &qtui;
        const QString pfad = tc.ctx.path(einstellungsdateiName());
        Gruppierungsoptionen o;
        o.gruppen = {{QStringLiteral("Frischmelker"), QStringLiteral("30"), QStringLiteral("40")},
                     {QStringLiteral("Hochleistung"), {}, {}},
                     {QStringLiteral("Mittel"), {}, {}},
                     {QStringLiteral("Niedrig"), {}, {}}};
        QVERIFY(einstellungenSchreiben(pfad, o));
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *tabelle = w.findChild<QTableView *>(QStringLiteral("lileist"));
        auto *alle = w.findChild<QPushButton *>(QStringLiteral("alletier(0)"));
        auto *lebensnummer = w.findChild<QCheckBox *>(QStringLiteral("kontier(0)"));
        QVector<Leistungsgruppe> erwartet = o.gruppen;
        QCOMPARE(w.modell().gruppen(), erwartet);

        // Leaves the last cell the tested way; the entry is taken without a box, the button
        // pressed by that way acts, and the grid is browsing: typed text and Enter change nothing.
        const auto letzteZelleVerlassen = [&] {
            {
                test::KastenZaehler kaesten;
                test::zelleVerlassen(test::Zellenausweg(ausweg), tabelle, 1, alle);
                QTest::qWait(50); // a box would open meanwhile
                QCOMPARE(kaesten.texte, QStringList{});
            }
            QCOMPARE(lebensnummer->isChecked(), test::erreichtKnopf(test::Zellenausweg(ausweg)));
            QCOMPARE(offeneZellen(tabelle), 0);
            QCOMPARE(w.modell().gruppen(), erwartet);
            {
                test::KastenZaehler kaesten;
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zorro"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::qWait(50); // a box would open meanwhile
                QCOMPARE(kaesten.texte, QStringList{});
            }
            QCOMPARE(offeneZellen(tabelle), 0);
            QCOMPARE(w.modell().gruppen(), erwartet);
        };

        auto *keine = w.findChild<QPushButton *>(QStringLiteral("alletier(1)"));
        keine->click();
        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        for (const char *text : {"Spitze", "40"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
        erwartet.append({QStringLiteral("Spitze"), QStringLiteral("40"), QStringLiteral("50")});
        letzteZelleVerlassen();
        if (QTest::currentTestFailed())
            return;

        keine->click();
        tabelle->setCurrentIndex(w.modell().index(0, 0));
        w.findChild<QPushButton *>(QStringLiteral("ändern"))->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(tabelle->indexWidget(w.modell().index(0, 2)), QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        erwartet[0].bis = QStringLiteral("45");
        letzteZelleVerlassen();
        if (QTest::currentTestFailed())
            return;

        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        QCOMPARE(w.modell().rowCount(), 6);
        QCOMPARE(tabelle->indexWidget(w.modell().index(5, 0)), QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.modell().gruppen(), erwartet);

        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("beenden")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        gruppenNachNameSortieren(erwartet);
        QCOMPARE(einstellungenLesen(pfad).gruppen, erwartet);
    }

    // A new group whose name a way out stored and whose bounds were never stored (the bound's
    // cell open with a valid number, or the grid browsing), closed by "&Schließen", the title
    // bar's close or Alt+S: the window closes without a box and drops the half group as Escape
    // drops it; the groups file holds the stored groups only.
    void halbeGruppeWirdBeimSchliessenVerworfen_data()
    {
        QTest::addColumn<int>("ausweg");
        QTest::addColumn<int>("schliessen");
        const std::pair<const char *, test::Zellenausweg> wege[] = {
            {"Eingabetaste", test::Zellenausweg::Eingabetaste},
            {"Tab", test::Zellenausweg::Tab},
            {"Pfeil runter", test::Zellenausweg::PfeilRunter},
            {"Klick auf Zeile 1", test::Zellenausweg::KlickAufZeile},
            {"Alt-Kürzel eines Knopfs", test::Zellenausweg::KuerzelDesKnopfs}};
        const char *const schliesswege[] = {"&Schließen", "Schließfeld der Titelleiste", "Alt+S"};
        for (const auto &[weg, ausweg] : wege)
            for (int s = 0; s < 3; ++s)
                QTest::addRow("%s, %s", weg, schliesswege[s]) << int(ausweg) << s;
    }

    void halbeGruppeWirdBeimSchliessenVerworfen()
    {
        QFETCH(int, ausweg);
        QFETCH(int, schliessen);
        TestContext tc;
        QtUi qtui;
        tc.ctx.ui = &qtui;
        const QString pfad = tc.ctx.path(einstellungsdateiName());
        const Leistungsgruppe hoch{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")};
        Gruppierungsoptionen o;
        o.gruppen = {hoch};
        QVERIFY(einstellungenSchreiben(pfad, o));
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *tabelle = w.findChild<QTableView *>(QStringLiteral("lileist"));
        w.findChild<QPushButton *>(QStringLiteral("neu"))->click();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Neu 00"));
        test::zelleVerlassen(test::Zellenausweg(ausweg), tabelle, 0,
                             w.findChild<QPushButton *>(QStringLiteral("alletier(0)")));
        QCOMPARE(w.modell().gruppen(), (QVector<Leistungsgruppe>{hoch, Leistungsgruppe{QStringLiteral("Neu 00"), {}, {}}}));
        if (auto *offen = qobject_cast<QLineEdit *>(QApplication::focusWidget()); offen && offeneZellen(tabelle) == 1)
            QTest::keyClicks(offen, QStringLiteral("12"));

        test::KastenZaehler kaesten;
        auto *beenden = w.findChild<QPushButton *>(QStringLiteral("beenden"));
        if (schliessen == 0) {
            QTest::mouseClick(beenden, Qt::LeftButton);
        } else if (schliessen == 1) {
            QVERIFY(w.close());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!beenden->isDown());
        }
        QTest::qWait(50); // a box would open meanwhile
        QVERIFY(!w.isVisible());
        QCOMPARE(kaesten.texte, QStringList{});
        QCOMPARE(einstellungenLesen(pfad).gruppen, QVector<Leistungsgruppe>{hoch});
        QVERIFY2(!inhalt(pfad).contains("Neu 00"), inhalt(pfad).constData());
    }

    void aendernUndLoeschenOhneZeileMelden()
    {
        TestContext tc;
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.findChild<QPushButton *>(QStringLiteral("ändern"))->click();
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Bitte klicken Sie erst die zu editierende Zeile an. Mit einem "
                                                  "Doppelklick kommen Sie direkt in den Editiermodus!"));
        w.findChild<QPushButton *>(QStringLiteral("löschen"))->click();
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der "
                                                  "ENTF-Taste kann der ausgewählte Datensatz ebenfalls gelöscht werden!"));
    }

    void listenOhneGruppenUndMitRueckschreiben()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 01"), QStringLiteral("Alt"));
        tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2004, 1, 1)},
                                                    {QStringLiteral("Menge"), 35.0},
                                                    {QStringLiteral("Kennung"), a}});
        KB_MLPLeistungsgruppierung w(tc.ctx);
        w.show();
        w.findChild<QPushButton *>(QStringLiteral("alletier(1)"))->click();
        auto *ok = w.findChild<QPushButton *>(QStringLiteral("ok"));
        ok->click();
        QVERIFY(tc.ui.lastText().endsWith(QStringLiteral("...noch keine Leistungsgruppen definiert sind.")));
        // the default ticks stay visible
        QVERIFY(w.findChild<QCheckBox *>(QStringLiteral("kontier(10)"))->isChecked());

        w.modell().setGruppen({{QStringLiteral("Hoch"), QStringLiteral("30"), QStringLiteral("99")}});
        w.findChild<QCheckBox *>(QStringLiteral("kontier(11)"))->setChecked(true);
        // The replace question opens on "Nein": its default answer (one Enter) keeps the old
        // groups; the list is shown all the same.
        tc.ui.clear();
        tc.gemeldeteTabellen.clear();
        naechstesModalesFensterSchliessen();
        ok->click();
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Sie haben ausgewählt, die bisherige Leistungsgruppen durch die neuen zu "
                                                  "ersetzen. Sollen die Leistungsgruppen wirklich aktualisiert werden?"));
        QCOMPARE(tc.ui.shown.last().kind, ScriptedUi::Shown::Question);
        QCOMPARE(tc.ui.shown.last().defaultAnswer, Answer::No);
        QCOMPARE(feldtext(tc.db().scalar(QStringLiteral("select Leistungsgruppe from Tierdaten where ID = ?"), {a})),
                 QStringLiteral("Alt"));
        QVERIFY(tc.gemeldeteTabellen.isEmpty());
        QVERIFY(QFile::exists(tc.ctx.path(QStringLiteral("gridli.txt"))));

        tc.ui.answers = {Answer::Yes};
        naechstesModalesFensterSchliessen();
        tc.gemeldeteTabellen.clear();   // the animals and test days of the fixture
        ok->click();
        QCOMPARE(feldtext(tc.db().scalar(QStringLiteral("select Leistungsgruppe from Tierdaten where ID = ?"), {a})),
                 QStringLiteral("Hoch"));
        QCOMPARE(tc.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
        QVERIFY(QFile::exists(tc.ctx.path(QStringLiteral("gridli.txt"))));
    }

    // Options come from slots 49 to 56 and the period texts; a run shows the list and stores
    // nothing; "&Schließen" stores them. "Aktuelles Tier" without a current row gives way.
    void mlpDatenLaedtListetUndSpeichert()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 01"));
        tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2020, 2, 1)},
                                                    {QStringLiteral("Menge"), 30},
                                                    {QStringLiteral("Kennung"), a}});
        tc.ctx.settings->setMlpTierauswahl(3);
        tc.ctx.settings->setMlpAuswertung(0);
        tc.ctx.settings->setMlpBuchungen(1);
        tc.ctx.settings->setMlpSpalte(0, 1);
        tc.ctx.settings->setDatumVon(QStringLiteral("01.02.2020"));
        tc.ctx.settings->setDatumBis(QString());
        KB_MLPDaten w(tc.ctx);
        int gezeigt = 0;
        w.ergebnisOeffnen = [&gezeigt](AppContext &, QWidget *) { ++gezeigt; };
        w.show();
        w.aktivieren();
        auto *aktuell = w.findChild<QRadioButton *>(QStringLiteral("optitieraus(3)"));
        QVERIFY(aktuell);
        QVERIFY(!aktuell->isChecked());
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optitieraus(0)"))->isChecked());
        QCOMPARE(w.findChild<QRadioButton *>(QStringLiteral("optitieraus(0)"))->text(),
                 QStringLiteral("Alle (weiblichen) Tiere im Bestand"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optibuch(1)"))->isChecked());
        QVERIFY(w.findChild<QCheckBox *>(QStringLiteral("kontier(0)"))->isChecked());

        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(gezeigt, 1);
        QVERIFY(inhalt(tc.ctx.path(QStringLiteral("gridli.txt"))).contains("30,00"));
        // The run took the start as the end and showed it; the slots are unchanged until closing.
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("t(1)"))->text(), QStringLiteral("01.02.2020"));
        QCOMPARE(tc.ctx.settings->text(28), QString());
        QCOMPARE(tc.ctx.settings->wert(49), 3);

        w.findChild<QRadioButton *>(QStringLiteral("optibeweg(7)"))->setChecked(true);
        w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        QCOMPARE(tc.ctx.settings->wert(49), 0);
        QCOMPARE(tc.ctx.settings->wert(50), 7);
        QCOMPARE(tc.ctx.settings->wert(52), 1);
        QCOMPARE(tc.ctx.settings->text(28), QStringLiteral("01.02.2020"));
    }

    // "Aktuelles Tier" with a current row: its caption, "&Vorheriger" stepping back with
    // wrap-around, a run over the animal then current; a reversed period stops the run with its
    // one reason; Escape runs the close and stores the options.
    void mlpDatenAktuellesTierUndPruefung()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 01"));
        const qint64 b = tier(tc, QStringLiteral("DE 02"));
        for (const auto &[id, menge] : {std::pair{a, 21.0}, std::pair{b, 32.0}})
            tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2020, 2, 1)},
                                                        {QStringLiteral("Menge"), menge},
                                                        {QStringLiteral("Kennung"), id}});
        tc.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("Tiername"),
                            QStringLiteral("StallPlatz")},
                           {{a, QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("3")},
                            {b, QStringLiteral("DE 02"), QStringLiteral("Berta"), QStringLiteral("7")}});
        tc.grid.setCurrentRow(1);
        tc.ctx.settings->setMlpTierauswahl(3);
        tc.ctx.settings->setMlpSpalte(0, 1);
        KB_MLPDaten w(tc.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("MLP-Daten listen"));
        w.ergebnisOeffnen = [](AppContext &, QWidget *) {};
        w.show();
        w.aktivieren();
        auto *aktuell = w.findChild<QRadioButton *>(QStringLiteral("optitieraus(3)"));
        QVERIFY(aktuell && aktuell->isEnabled() && aktuell->isChecked());
        QCOMPARE(aktuell->text(), QStringLiteral("DE 01, Anna, 3"));
        auto *vorheriger = w.findChild<QPushButton *>(QString::fromUtf8("n\xC3\xA4" "chster(0)"));
        QVERIFY(vorheriger && vorheriger->isVisible());
        QCOMPARE(vorheriger->text(), QStringLiteral("&Vorheriger"));
        QCOMPARE(w.findChild<QPushButton *>(QString::fromUtf8("n\xC3\xA4" "chster(1)"))->text(),
                 QString::fromUtf8("&N\xC3\xA4" "chster"));
        vorheriger->click(); // from the first row to the last
        QCOMPARE(aktuell->text(), QStringLiteral("DE 02, Berta, 7"));
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QByteArray liste = inhalt(tc.ctx.path(QStringLiteral("gridli.txt")));
        QVERIFY(liste.contains("DE 02"));
        QVERIFY(!liste.contains("DE 01"));
        QVERIFY(liste.contains("32,00"));

        QFile::remove(tc.ctx.path(QStringLiteral("gridli.txt")));
        w.findChild<QRadioButton *>(QStringLiteral("optibuch(1)"))->setChecked(true);
        w.findChild<QLineEdit *>(QStringLiteral("t(0)"))->setText(QStringLiteral("02.02.2020"));
        w.findChild<QLineEdit *>(QStringLiteral("t(1)"))->setText(QStringLiteral("01.02.2020"));
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(tc.ui.lastText(), QString::fromUtf8("Die Daten k\xC3\xB6nnen nicht gelistet werden, weil...\n\n"
                                                     "...das 'Datum von' gr\xC3\xB6\xC3\x9F" "er ist als das 'Datum bis'!\n"));
        QVERIFY(!QFile::exists(tc.ctx.path(QStringLiteral("gridli.txt"))));

        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(tc.ctx.settings->wert(52), 1);
        QCOMPARE(tc.ctx.settings->text(27), QStringLiteral("02.02.2020"));
        QCOMPARE(tc.ctx.settings->wert(49), 3);
    }

    // The quota window: options from slots 49, 59, 60, 154 to 156 and the texts 40 and 41; a run
    // corrects x and the ticks, lists and stores nothing; "&Schließen" stores. "Aktuelles Tier"
    // without a current row gives way to the first choice.
    void milchkontingentLaedtListetUndSpeichert()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 01"));
        for (const auto &[tag, menge] : {std::pair{1, 30.0}, std::pair{2, 20.0}})
            tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2002, tag, 1)},
                                                        {QStringLiteral("Menge"), menge},
                                                        {QStringLiteral("Fett"), 4.0},
                                                        {QStringLiteral("Kennung"), a}});
        tc.ctx.settings->setMlpTierauswahl(3);
        tc.ctx.settings->setMilchkontingentLeistungsbasis(1);
        tc.ctx.settings->setMilchkontingentAnzahlPruefungen(0);
        tc.ctx.settings->setText(40, QStringLiteral("01.01.2003"));
        tc.ctx.settings->setText(41, QStringLiteral("31.12.2003"));
        KB_Milchkontingent w(tc.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("Milchkontingent berechnen"));
        int gezeigt = 0;
        w.ergebnisOeffnen = [&gezeigt](AppContext &, QWidget *) { ++gezeigt; };
        w.show();
        auto *aktuell = w.findChild<QRadioButton *>(QStringLiteral("optitieraus(3)"));
        QVERIFY(aktuell);
        QVERIFY(!aktuell->isEnabled());
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optitieraus(0)"))->isChecked());
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optibeweg(1)"))->isChecked());
        auto *t = w.findChild<QLineEdit *>(QStringLiteral("t"));
        QCOMPARE(t->text(), QStringLiteral("0"));

        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(gezeigt, 1);
        const QByteArray liste = inhalt(tc.ctx.path(QStringLiteral("gridli.txt")));
        QVERIFY(liste.contains("Kontingent f\xC3\xBCr 364 Tage"));
        QVERIFY(liste.contains("Bei Milch (kg):  9100,00"));
        // x below 1 became 5 and the three columns were ticked; nothing is stored yet.
        QCOMPARE(t->text(), QStringLiteral("5"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(w.findChild<QCheckBox *>(QStringLiteral("kontier(%1)").arg(i))->isChecked());
        QCOMPARE(tc.ctx.settings->wert(60), 0);
        QCOMPARE(tc.ctx.settings->wert(154), 0);

        w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        QCOMPARE(tc.ctx.settings->wert(49), 0);
        QCOMPARE(tc.ctx.settings->wert(59), 1);
        QCOMPARE(tc.ctx.settings->wert(60), 5);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tc.ctx.settings->wert(154 + i), 1);
        QCOMPARE(tc.ctx.settings->text(41), QStringLiteral("31.12.2003"));
    }

    // Any key typed into x chooses the average of x tests, a swallowed one too; a reversed period
    // stops the run with its message and writes no list.
    void milchkontingentTastenUndZeitraum()
    {
        TestContext tc;
        tier(tc, QStringLiteral("DE 01"));
        tc.ctx.settings->setText(40, QStringLiteral("02.01.2003"));
        tc.ctx.settings->setText(41, QStringLiteral("01.01.2003"));
        KB_Milchkontingent w(tc.ctx);
        int gezeigt = 0;
        w.ergebnisOeffnen = [&gezeigt](AppContext &, QWidget *) { ++gezeigt; };
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *t = w.findChild<QLineEdit *>(QStringLiteral("t"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optibeweg(0)"))->isChecked());
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::NoModifier);
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optibeweg(1)"))->isChecked());
        QCOMPARE(t->text(), QStringLiteral("0"));
        w.findChild<QRadioButton *>(QStringLiteral("optibeweg(0)"))->setChecked(true);
        t->selectAll();
        QTest::keyClicks(t, QStringLiteral("12"));
        QCOMPARE(t->text(), QStringLiteral("12"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optibeweg(1)"))->isChecked());

        // A date typed short is completed when the box is left.
        auto *von = w.findChild<QLineEdit *>(QStringLiteral("tdat(0)"));
        von->setFocus();
        von->selectAll();
        QTest::keyClicks(von, QStringLiteral("3.1.2003"));
        t->setFocus();
        QCOMPARE(von->text(), QStringLiteral("03.01.2003"));

        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        QCOMPARE(gezeigt, 0);
        QCOMPARE(tc.ui.lastText(), QStringLiteral("Die Daten k\u00f6nnen nicht gelistet werden, weil...\n\n"
                                                  "...das 'Datum bis' kleiner ist als das 'Datum von'\n"));
        QVERIFY(!QFile::exists(tc.ctx.path(QStringLiteral("gridli.txt"))));

        // The calendar button shows the calendar for its box; a picked day goes into that box.
        auto *kalender = w.findChild<QCalendarWidget *>();
        QVERIFY(kalender);
        w.findChild<QPushButton *>(QStringLiteral("calender(1)"))->click();
        QVERIFY(kalender->isVisible());
        emit kalender->clicked(QDate(2003, 1, 5));
        QVERIFY(!kalender->isVisible());
        auto *bis = w.findChild<QLineEdit *>(QStringLiteral("tdat(1)"));
        QCOMPARE(bis->text(), QStringLiteral("05.01.2003"));
        // Typing into a box hides a shown calendar.
        w.findChild<QPushButton *>(QStringLiteral("calender(0)"))->click();
        QVERIFY(kalender->isVisible());
        QTest::keyClick(von, Qt::Key_1);
        QVERIFY(!kalender->isVisible());
    }

    // "Aktuelles Tier": caption from the current row, "&Vorheriges" and "&Nächstes" step through
    // any animal and the run lists the animal then current.
    void milchkontingentAktuellesTier()
    {
        TestContext tc;
        const qint64 a = tier(tc, QStringLiteral("DE 01"));
        const qint64 b = tier(tc, QStringLiteral("DE 02"));
        tc.db().insert(QStringLiteral("MLPDaten"), {{QStringLiteral("Datum"), QDate(2002, 1, 1)},
                                                    {QStringLiteral("Menge"), 18.0},
                                                    {QStringLiteral("Fett"), 5.0},
                                                    {QStringLiteral("Kennung"), b}});
        tc.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("Tiername"),
                            QStringLiteral("StallPlatz")},
                           {{a, QStringLiteral("DE 01"), QStringLiteral("Anna"), QStringLiteral("3")},
                            {b, QStringLiteral("DE 02"), QStringLiteral("Berta"), QStringLiteral("7")}});
        tc.grid.setCurrentRow(1);
        tc.ctx.settings->setMlpTierauswahl(3);
        tc.ctx.settings->setText(40, QStringLiteral("01.01.2003"));
        tc.ctx.settings->setText(41, QStringLiteral("02.01.2003"));
        KB_Milchkontingent w(tc.ctx);
        w.ergebnisOeffnen = [](AppContext &, QWidget *) {};
        w.show();
        auto *aktuell = w.findChild<QRadioButton *>(QStringLiteral("optitieraus(3)"));
        QVERIFY(aktuell->isChecked());
        QCOMPARE(aktuell->text(), QStringLiteral("DE 01, Anna, 3"));
        auto *naechstes = w.findChild<QPushButton *>(QString::fromUtf8("n\xC3\xA4" "chster(1)"));
        QVERIFY(naechstes && naechstes->isVisible());
        QCOMPARE(naechstes->text(), QString::fromUtf8("&N\xC3\xA4" "chstes"));
        naechstes->click();
        QCOMPARE(aktuell->text(), QStringLiteral("DE 02, Berta, 7"));
        w.findChild<QPushButton *>(QStringLiteral("ok"))->click();
        const QByteArray liste = inhalt(tc.ctx.path(QStringLiteral("gridli.txt")));
        QVERIFY(liste.contains("DE 02"));
        QVERIFY(!liste.contains("DE 01"));
        QVERIFY(liste.contains("Bei Fett (kg):  0,90"));
        // Another choice hides the step buttons.
        w.findChild<QRadioButton *>(QStringLiteral("optitieraus(1)"))->setChecked(true);
        QVERIFY(!naechstes->isVisible());
        QCOMPARE(aktuell->text(), QStringLiteral("Aktuelles Tier"));
    }
};

QTEST_MAIN(MlpFenster)
#include "test_milkrecording_fenster.moc"
