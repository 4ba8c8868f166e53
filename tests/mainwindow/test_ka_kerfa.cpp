// The main window on the offscreen platform: menus, toolbar, popup, command states, the
// registry of windows and the hand-over around the windows it opens.
#include "kerfafixture.h"

#include "mainwindow/befehle.h"
#include "mainwindow/widgets/ka_kerfa.h"
#include "mainwindow/widgets/ka_suchen.h"
#include "register/widgets/fensterregistrieren.h"
#include "core/widgets/qtui.h"
#include "support/kastenzaehler.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace kerfa::mainwindow;

using namespace kerfa;
using namespace kerfa::test;

// Each slot builds its own main window over a fresh fixture. Window bundles the fixture, a log of
// the windows the registry was asked to open, and the main window itself.
class TestKaKerfa : public QObject
{
    Q_OBJECT

    struct Window
    {
        KerfaFixture f;
        // One "name:Eingabemodus" entry for each opener call, in call order. The mode is read from
        // the context at the moment of opening.
        QStringList opened;
        // Optional hook that runs inside the opener while the opened window counts as open. It
        // stands in for what that window would do to the context.
        std::function<void(AppContext &)> onOpen;
        std::unique_ptr<KA_Kerfa> w;

        // Starts the fixture with TermineBeimStart set to 0 and adds `animals` animals named DE 1
        // to DE n. It then registers a recording opener for each given name, builds the window and
        // only then activates, so the window sees the first load.
        explicit Window(const QStringList &registered, int animals = 0)
        {
            f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
            f.start();
            // Animal 1 is female ("W") and every later one is male ("M").
            for (int i = 1; i <= animals; ++i)
                f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE %1").arg(i)},
                        {QStringLiteral("Geschlecht"), i == 1 ? QStringLiteral("W") : QStringLiteral("M")}});
            WindowRegistry openers;
            for (const QString &name : registered)
                openers.add(name, [this, name](AppContext &ctx, QWidget *) {
                    opened.append(name + u':' + ctx.Eingabemodus);
                    if (onOpen)
                        onOpen(ctx);
                });
            w = std::make_unique<KA_Kerfa>(*f.logic, openers);
            f.logic->activate();
        }
        // Object names hold characters such as "ä", hence fromUtf8. a looks up a menu action and t
        // looks up a toolbar action by its key.
        QAction *a(const char *name) { return w->action(QString::fromUtf8(name)); }
        QAction *t(const char *key) { return w->toolAction(QString::fromUtf8(key)); }
    };

private slots:
    // One marked animal and "Alle markierten Tiere löschen" with the program's own box: the
    // question opens on "Nein", so Enter sent to the widget with the focus deletes nothing.
    void deleteOfOneMarkedAnimalOpensOnNo()
    {
        Window x({}, 2);
        // The real Qt message boxes replace the fixture's scripted answers here. What matters is
        // which button the question box focuses.
        QtUi qtui;
        x.f.ctx.ui = &qtui;
        x.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.w.get()));
        // Giving the grid focus and selecting row 0 marks exactly one animal, which the question
        // text then counts.
        x.w->datali()->setFocus();
        x.w->datali()->selectRow(0);
        const auto tiere = [&x] {
            return x.f.db().scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt();
        };
        QCOMPARE(tiere(), 2);
        QAction *loeschen = x.a("Z_Tier_löschen");
        QVERIFY(loeschen);
        QVERIFY(loeschen->isEnabled());
        {
            // KastenZaehler collects the texts and the focused buttons of the boxes opened while
            // it lives. Its scope closes before the counts are checked.
            KastenZaehler kaesten;
            loeschen->trigger();
            QTRY_COMPARE(kaesten.texte, QStringList{QStringLiteral("Möchten Sie die 1 markierten Tiere wirklich löschen?")});
            QTest::qWait(100); // a further box would open meanwhile
            QCOMPARE(kaesten.fokus, QList<QDialogButtonBox::StandardButton>{QDialogButtonBox::No});
        }
        // Neither the table nor the grid lost an animal, so the question really closed on No.
        QCOMPARE(tiere(), 2);
        QCOMPARE(x.f.logic->grid().rowCount(), 2);
    }

    void startShowsTheWindowAndClosingWritesTheSettings()
    {
        KerfaFixture f;
        // The fixture is only made, not started. starten must bring the program up itself, after
        // which kerfa.mdb exists.
        f.make();
        KA_Kerfa w(*f.logic, WindowRegistry());
        QVERIFY(w.starten());
        QVERIFY(QFileInfo::exists(f.file(QStringLiteral("kerfa.mdb"))));
        // The first activation happens later on the event loop, so the check waits for it.
        QTRY_VERIFY(f.logic->firstActivationDone());
        QCOMPARE(w.windowTitle(), QStringLiteral("Stallora KERFA 9.0.69"));
        QVERIFY(w.isVisible());
        f.ui.answers.push_back(Ui::Answer::No);   // backup reminder
        QVERIFY(w.close());
        // close returns true and shutDownRun reports that the shutdown ran, which wrote
        // EINSTELL.K90.
        QVERIFY(w.shutDownRun());
        QVERIFY(QFileInfo::exists(f.file(QStringLiteral("EINSTELL.K90"))));
    }

    void compactionEndsWithoutTheShutdown()
    {
        Window x({}, 1);
        x.w->show();
        // Yes answers the compaction question. The command hides the window without running the
        // shutdown, and no kerfa.$$$ file is left behind.
        x.f.ui.answers.push_back(Ui::Answer::Yes);
        x.w->runCommand(QStringLiteral("Z_Datenbank_komprimieren"));
        QVERIFY(!x.w->isVisible());
        QVERIFY(!x.w->shutDownRun());
        QVERIFY(!QFileInfo::exists(x.f.file(QStringLiteral("kerfa.$$$"))));
    }

    void menuBarAndCaptions()
    {
        Window x({});
        QStringList titles;
        for (QAction *m : x.w->menuBar()->actions())
            titles.append(m->text());
        // Captions keep their & mnemonic markers, so the comparison uses the raw text.
        QCOMPARE(titles, (QStringList{QStringLiteral("Bewegungs&daten"), QStringLiteral("&Aktionen"),
                                      QStringLiteral("&Berichte"), QStringLiteral("&Verwaltung"),
                                      QStringLiteral("An&zeigen"), QStringLiteral("&Optionen"), QStringLiteral("&Hilfe")}));
        QCOMPARE(x.a("ZB_Traecht")->text(), QStringLiteral("Trächtigkeitsfestellungen"));
        QCOMPARE(x.a("Z_Tiere_suchen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        // A number in parentheses names one entry of a control array, as name(index).
        QCOMPARE(x.a("Z_Anzeigen(2)")->text(), QStringLiteral("Nur Kühe (ohne Abgangsdatum)"));
        QVERIFY(x.a("Z_Anzeigen(0)")->isChecked());
        QCOMPARE(x.w->findChild<QTableView *>(QStringLiteral("datali")), x.w->datali());
        QVERIFY(x.w->findChild<QPlainTextEdit *>(QStringLiteral("text1")));
        QCOMPARE(x.w->label1()->objectName(), QStringLiteral("Label1"));
    }

    void menuTreeFollowsTheCommandTable()
    {
        Window x({});
        // Walk the built menus: per menu its entries (submenu entries included) and separators in order.
        QHash<QString, QStringList> entries;
        QHash<QString, QStringList> separatorAbove;   // menu -> "separator>entry" pairs
        QStringList seen;
        QHash<QString, QString> submenuCaptions;
        // Recursive walk over a menu. For each menu it records its entries' object names. For each
        // entry it records "separator>entry", where the separator part is empty when none stands
        // directly above. Two separators in a row, or one at the end, fail the check. Entries
        // carrying a submenu are walked under their own object name.
        std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &name) {
            QString pendingSeparator;
            for (QAction *a : menu->actions()) {
                if (a->isSeparator()) {
                    QVERIFY2(pendingSeparator.isEmpty(), qPrintable(a->objectName()));
                    pendingSeparator = a->objectName();
                    continue;
                }
                QVERIFY2(!a->objectName().isEmpty(), qPrintable(a->text()));
                entries[name].append(a->objectName());
                separatorAbove[name].append(pendingSeparator + u'>' + a->objectName());
                pendingSeparator.clear();
                seen.append(a->objectName());
                if (a->menu()) {
                    submenuCaptions.insert(a->objectName(), a->text());
                    walk(a->menu(), a->objectName());
                }
            }
            QVERIFY2(pendingSeparator.isEmpty(), qPrintable(pendingSeparator));
        };
        QStringList bar;
        // Every top-level action must carry a menu. The bar list holds the menus' object names,
        // and their captions go into the same table as submenu captions.
        for (QAction *top : x.w->menuBar()->actions()) {
            QVERIFY(top->menu());
            bar.append(top->menu()->objectName());
            submenuCaptions.insert(top->menu()->objectName(), top->text());
            walk(top->menu(), top->menu()->objectName());
        }

        // What the table and the list of menus say.
        QStringList wantBar;
        QHash<QString, QStringList> wantEntries;
        QHash<QString, QStringList> wantSeparators;
        qsizetype plainSubmenus = 0;   // submenus that are no command of their own
        // The expected bar holds the menus without a parent (oberes empty), in menueliste order.
        // Submenus that are not commands themselves are counted, because each adds a menu entry
        // the command table does not list.
        for (const Menue &m : menueliste()) {
            if (m.oberes.isEmpty())
                wantBar.append(m.name);
            else if (!befehl(m.name))
                ++plainSubmenus;
        }
        // Expected entries follow befehlstabelle order. Take a command in submenu S of menu M,
        // where S is no command. S is appended to M's entries, with ">S" and no separator, just
        // before the command joins S. Later commands in S do not add S again.
        for (const Befehl &b : befehlstabelle()) {
            // A submenu that is no command of its own comes in just before its first entry.
            for (const Menue &m : menueliste()) {
                if (m.name == b.menue && !m.oberes.isEmpty() && !befehl(m.name)
                    && !wantEntries[m.oberes].contains(m.name)) {
                    wantEntries[m.oberes].append(m.name);
                    wantSeparators[m.oberes].append(u'>' + m.name);
                }
            }
            wantEntries[b.menue].append(b.steuerelement);
            wantSeparators[b.menue].append(b.strichDavor + u'>' + b.steuerelement);
        }
        QCOMPARE(bar, wantBar);
        // Every menu of the list must match on caption, entry order and the separator above each
        // entry.
        for (const Menue &m : menueliste()) {
            QCOMPARE(submenuCaptions.value(m.name), m.beschriftung);
            QCOMPARE(entries.value(m.name), wantEntries.value(m.name));
            QCOMPARE(separatorAbove.value(m.name), wantSeparators.value(m.name));
        }
        // Every command once, every submenu entry once, nothing else.
        for (const Befehl &b : befehlstabelle()) {
            // Each command appears exactly once in the built menus, and its action shows the
            // table's caption.
            QCOMPARE(seen.count(b.steuerelement), 1);
            QCOMPARE(x.a(b.steuerelement.toUtf8().constData())->text(), b.beschriftung);
        }
        // The total equals the commands plus the plain submenus, so no entry exists outside the
        // table.
        QCOMPARE(seen.size(), qsizetype(befehlstabelle().size()) + plainSubmenus);
    }

    void toolbarHas32Positions()
    {
        Window x({});
        auto *bar = x.w->findChild<QToolBar *>(QStringLiteral("toolbar"));
        QVERIFY(bar);
        // The 32 positions include separators, and position 2 is one of them.
        QCOMPARE(bar->actions().size(), 32);
        QVERIFY(bar->actions()[2]->isSeparator());
        QCOMPARE(bar->actions()[21]->objectName(), QStringLiteral("ML_MLPBericht"));
        QCOMPARE(bar->actions()[21]->toolTip(), QStringLiteral("MLP-Daten listen"));
        QCOMPARE(bar->actions()[31]->objectName(), QStringLiteral("ML_Einstellungen"));
        // The buttons carry no caption: each is named for screen readers by its tooltip.
        for (QAction *a : bar->actions()) {
            if (a->isSeparator())
                continue;
            // widgetForAction yields the button that shows the action. Its object name mirrors the
            // action's.
            QWidget *button = bar->widgetForAction(a);
            QVERIFY(button);
            QCOMPARE(button->objectName(), a->objectName());
            QCOMPARE(button->accessibleName(), a->toolTip());
        }
        // Looking the button up on the bar by its name, which holds an umlaut, checks the same
        // naming a second way.
        auto *duenge = bar->findChild<QToolButton *>(QStringLiteral("ML_DüngeVO"));
        QVERIFY(duenge);
        QCOMPARE(duenge->accessibleName(), QStringLiteral("Düngeverordnung Hoftor"));
    }

    void unregisteredWindowsAreDisabled()
    {
        // Only KV_Tierrassen is registered. Commands whose window is not registered are disabled
        // both in the menu and on the toolbar, while search and compaction stay enabled.
        Window x({QStringLiteral("KV_Tierrassen")}, 2);
        QVERIFY(x.a("Z_Tierrassen")->isEnabled());
        QVERIFY(!x.a("Z_Kesselverwaltung")->isEnabled());
        QVERIFY(!x.t("ML_Kesselverwaltung")->isEnabled());
        QVERIFY(!x.a("Z_Bewegungsdaten")->isEnabled());
        QVERIFY(x.a("Z_Tiere_suchen")->isEnabled());   // the search window is the main window's own
        QVERIFY(x.a("Z_Datenbank_komprimieren")->isEnabled());
        x.w->runCommand(QStringLiteral("Z_Tierrassen"));
        // This command leaves Eingabemodus empty, so the record ends with ':'.
        QCOMPARE(x.opened, QStringList{QStringLiteral("KV_Tierrassen:")});
    }

    void commandStatesFollowTheGrid()
    {
        const QStringList all = {QStringLiteral("KD_NeuesTier"), QStringLiteral("KD_Bewegungsdaten"),
                                 QStringLiteral("KB_Tierinformationsbericht"), QStringLiteral("KV_Hitummeldung")};
        {
            // Empty herd: commands that need an animal, and the toolbar search, are off.
            // New-animal is on in both places.
            Window x(all, 0);
            QVERIFY(!x.a("Z_Tier_ändern")->isEnabled());
            QVERIFY(!x.a("Z_Kuhinformationsbericht")->isEnabled());
            QVERIFY(!x.t("ML_Suchen")->isEnabled());
            QVERIFY(x.a("Z_Neues_Tier")->isEnabled());
            QVERIFY(x.t("ML_Neuestier")->isEnabled());
        }
        Window x(all, 2);
        QVERIFY(x.a("Z_Tier_ändern")->isEnabled());
        QVERIFY(x.a("Z_Bewegungsdaten")->isEnabled());
        QVERIFY(x.t("ML_Besamung")->isEnabled());
        x.f.logic->grid().setCurrentRow(0);   // rows, but no current animal
        QVERIFY(!x.a("Z_Tier_ändern")->isEnabled());
        QVERIFY(!x.a("bakttierhitmeld(0)")->isEnabled());
        QVERIFY(!x.t("ML_Besamung")->isEnabled());
        // Reports and search need no current animal, so they stay enabled with row 0 current.
        QVERIFY(x.a("Z_Kuhinformationsbericht")->isEnabled());
        QVERIFY(x.a("Z_Tiere_suchen")->isEnabled());
        // View row 1 is grid row 2, because grid rows count from 1. A current animal turns the
        // animal commands back on.
        x.w->datali()->setCurrentIndex(x.w->datali()->model()->index(1, 0));
        QCOMPARE(x.f.logic->grid().currentRow(), 2);
        QVERIFY(x.a("Z_Tier_ändern")->isEnabled());
    }

    void bookingReloadsOnlyAfterAChange()
    {
        Window x({QStringLiteral("KD_Bewegungsdaten")}, 2);
        // DE 3 is added after the load. It is in the table but not the grid, which still shows 2
        // rows after a window that reported no change.
        x.f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 3")}});
        x.w->runCommand(QStringLiteral("ZB_Besamung"));
        // ZB_Besamung opens the event window with Eingabemodus 1. The toolbar key ML_Notizen opens
        // it with 9.
        QCOMPARE(x.opened.last(), QStringLiteral("KD_Bewegungsdaten:1"));
        QCOMPARE(x.f.logic->grid().rowCount(), 2);
        // The event window's pass tells its commit of the animals' table.
        x.onOpen = [](AppContext &ctx) { emit ctx.aenderungen.tabellenGeaendert({QStringLiteral("Tierdaten")}); };
        x.w->runToolbarKey(QStringLiteral("ML_Notizen"));
        QCOMPARE(x.opened.last(), QStringLiteral("KD_Bewegungsdaten:9"));
        // Only after the notice for Tierdaten does the return reload the grid and pick up DE 3.
        // ListeNeuLesen stays 0.
        QCOMPARE(x.f.logic->grid().rowCount(), 3);
        QCOMPARE(x.f.ctx.ListeNeuLesen, 0);
    }

    // "Melktage aktualisieren" through the real window: its commit tells the animals' table, and
    // the activation on its return loads the herd grid, once, with what the run wrote.
    void milkingDaysUpdateLoadsTheGridOnce_data()
    {
        // Each row runs the window once, either with the update started or left straight away.
        QTest::addColumn<bool>("mitLauf");
        QTest::newRow("nach einem Lauf") << true;
        // The grid is read again after the window however it was left.
        QTest::newRow("ohne Lauf") << false;
    }

    void milkingDaysUpdateLoadsTheGridOnce()
    {
        QFETCH(bool, mitLauf);
        KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.start();
        for (const char *lebensnr : {"DE 1", "DE 2"})
            f.tier({{QStringLiteral("Lebensnr"), QString::fromLatin1(lebensnr)}, {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                    {QStringLiteral("L_Besamung"), QDate(2009, 5, 2)}});
        WindowRegistry openers;
        // Registers the real windows, so the actual KD_Melktage opens modally.
        tierregister::fensterRegistrieren(openers);
        KA_Kerfa w(*f.logic, openers);
        f.logic->activate();
        const auto besamungen = [&f] {
            QStringList zellen;
            for (int r = 1; r <= f.logic->grid().rowCount(); ++r)
                zellen << f.logic->grid().cell(r, QStringLiteral("L_Besamung")).toString();
            return zellen;
        };
        QCOMPARE(besamungen(), (QStringList{QStringLiteral("02.05.2009"), QStringLiteral("02.05.2009")}));
        QCOMPARE(f.ctx.ListeNeuLesen, 0);
        int ladungen = 0;
        // Counts each onCountsChanged call as one load of the grid. It chains to the previous
        // handler, so the counts line still updates.
        const std::function<void()> zaehlerzeile = f.logic->onCountsChanged;
        f.logic->onCountsChanged = [&] {
            ++ladungen;
            if (zaehlerzeile)
                zaehlerzeile();
        };
        QList<QStringList> meldungen;
        QObject::connect(&f.ctx.aenderungen, &Aenderungsmelder::tabellenGeaendert, &f.ctx.aenderungen,
                         [&meldungen](const QStringList &tabellen) { meldungen << tabellen; });
        bool gelaufen = false;
        // The window runs modally inside runCommand. A zero timer queues these checks into its
        // event loop, and gelaufen proves they ran before runCommand returned.
        QTimer::singleShot(0, [&] {
            QWidget *fenster = QApplication::activeModalWidget();
            QVERIFY(fenster);
            QCOMPARE(fenster->objectName(), QStringLiteral("KD_Melktage"));
            if (mitLauf) {
                // "Alle letzten und nächsten Zyklustermine löschen"
                f.ui.answers.push_back(Ui::Answer::Yes);
                // start(3) starts the update, and the queued Yes answers its deletion question.
                QTest::mouseClick(fenster->findChild<QPushButton *>(QStringLiteral("start(3)")), Qt::LeftButton);
            }
            QCOMPARE(ladungen, 0);   // not while the window is open
            QVERIFY(meldungen.isEmpty());
            gelaufen = true;
            QTest::mouseClick(fenster->findChild<QPushButton *>(QStringLiteral("beenden")), Qt::LeftButton);
        });
        w.runCommand(QStringLiteral("bmelktageaktualisieren"));
        QVERIFY(gelaufen);
        if (mitLauf)
            QCOMPARE(f.ui.lastText(), QStringLiteral("Die Aktualisierung wurde erfolgreich abgeschlossen."));
        // Exactly one notice for Tierdaten and exactly one load, whether the update ran or not.
        QCOMPARE(meldungen, (QList<QStringList>{{QStringLiteral("Tierdaten")}}));
        QCOMPARE(ladungen, 1);
        QCOMPARE(f.ctx.ListeNeuLesen, 0);
        // After a run, both insemination cells are empty. Without a run, they keep the loaded
        // date.
        if (mitLauf)
            QCOMPARE(besamungen(), (QStringList{QString(), QString()}));
        else
            QCOMPARE(besamungen(), (QStringList{QStringLiteral("02.05.2009"), QStringLiteral("02.05.2009")}));
    }

    void changeAnimalHandsOverTheRowAndActivationReselects()
    {
        Window x({QStringLiteral("KD_NeuesTier")}, 3);
        // Grid row 2 is current. The opener must find it handed over as AktuelleTierzeile.
        x.f.logic->grid().setCurrentRow(2);
        x.onOpen = [](AppContext &ctx) {
            QCOMPARE(ctx.AktuelleTierzeile, 2);
            ctx.AktuelleTierzeile = 3;   // the editor stepped on
            // The hook hands back row 3 and sets ListeNeuLesen. After the return, grid row 3 is
            // current, the view shows row 2 (0-based) and ListeNeuLesen is back at 0.
            ctx.ListeNeuLesen = 1;
        };
        x.w->runCommand(QStringLiteral("Z_Tier_ändern"));
        // Z_Tier_ändern opens KD_NeuesTier in mode "Ändern". Z_Neues_Tier opens it in mode "Neu".
        QCOMPARE(x.opened.last(), QStringLiteral("KD_NeuesTier:Ändern"));
        QCOMPARE(x.f.logic->grid().currentRow(), 3);
        QCOMPARE(x.f.ctx.ListeNeuLesen, 0);
        QCOMPARE(x.w->datali()->currentIndex().row(), 2);
    }

    // A window that wrote tells the change notifier; the herd grid shows the change as soon as
    // the window has returned, with the row handed back made current.
    void changeNoticeOfAnOpenedWindowReloadsTheGridOnItsReturn()
    {
        Window x({QStringLiteral("KD_NeuesTier")}, 2);
        x.onOpen = [&x](AppContext &ctx) {
            // The hook writes an animal and sends the notice. The grid must not reload while the
            // window is still open.
            x.f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 3")}});
            emit ctx.aenderungen.tabellenGeaendert({QStringLiteral("Tierdaten")});
            QCOMPARE(x.f.logic->grid().rowCount(), 2);   // not while the window is open
            ctx.AktuelleTierzeile = 3;
        };
        x.w->runCommand(QStringLiteral("Z_Neues_Tier"));
        QCOMPARE(x.opened.last(), QStringLiteral("KD_NeuesTier:Neu"));
        // On return the grid holds the new animal, and the handed-back row 3 is current, which is
        // view row 2.
        QCOMPARE(x.f.logic->grid().rowCount(), 3);
        QCOMPARE(x.f.logic->grid().currentRow(), 3);
        QCOMPARE(x.f.ctx.ListeNeuLesen, 0);
        QCOMPARE(x.w->datali()->currentIndex().row(), 2);
    }

    void popupGuardAndNew()
    {
        Window x({QStringLiteral("KD_NeuesTier"), QStringLiteral("KD_Bewegungsdaten")}, 1);
        x.f.logic->grid().setCurrentRow(0);
        // Popup entry 5 with no current animal opens nothing and asks the user to mark an animal.
        // Entry 0, new animal, needs no current animal.
        x.w->runPopup(5);
        QVERIFY(x.opened.isEmpty());
        QVERIFY(x.f.ui.lastText().startsWith(QStringLiteral("Bitte markieren Sie zuerst das Tier")));
        x.w->runPopup(0);
        QCOMPARE(x.opened, QStringList{QStringLiteral("KD_NeuesTier:Neu")});
        // The popup has 15 actions including a separator at 10. With row 1 current, entry 11 opens
        // the event window in mode 6.
        QCOMPARE(x.w->popupMenu()->actions().size(), 15);
        QVERIFY(x.w->popupMenu()->actions()[10]->isSeparator());
        x.f.logic->grid().setCurrentRow(1);
        x.w->runPopup(11);
        QCOMPARE(x.opened.last(), QStringLiteral("KD_Bewegungsdaten:6"));
    }

    void ctrlFOpensTheSearchWindow()
    {
        Window x({QStringLiteral("KA_Suchen")}, 1);
        x.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.w.get()));
        // Ctrl+F is the shortcut of Z_Tiere_suchen. It opens the registered KA_Suchen.
        QTest::keyClick(x.w.get(), Qt::Key_F, Qt::ControlModifier);
        // Menu commands run one turn of the event loop later.
        QTRY_COMPARE(x.opened, QStringList{QStringLiteral("KA_Suchen:")});
    }

    void filterMenuChecksAndCountsLine()
    {
        Window x({}, 2);
        // The filter entries exclude one another. Triggering (4) checks it and unchecks (0) on a
        // later turn of the event loop. The grid keeps 1 of the 2 animals and the counts line says
        // so.
        x.a("Z_Anzeigen(4)")->trigger();
        QVERIFY(x.a("Z_Anzeigen(4)")->isChecked());
        QTRY_VERIFY(!x.a("Z_Anzeigen(0)")->isChecked());
        QCOMPARE(x.w->datali()->model()->rowCount(), 1);
        QVERIFY(x.w->label1()->text().startsWith(QStringLiteral("Tabellenübersicht:  Anzahl Tiere: 1")));
        // The Z_Bildschirm group keeps its default entry (0) checked.
        QVERIFY(x.a("Z_Bildschirm(0)")->isChecked());
    }

    void deleteKeyDeletesNothing()
    {
        Window x({}, 2);
        x.w->show();
        // selectAll marks grid rows 1 and 2. The Delete key must neither delete an animal nor drop
        // the marks.
        x.w->datali()->selectAll();
        QTest::keyClick(x.w->datali(), Qt::Key_Delete);
        QCOMPARE(x.f.tierzahl(), 2);
        QCOMPARE(x.f.logic->grid().markedRows(), (QList<int>{1, 2}));
    }

    void rightClickKeepsTheMarkedAnimals()
    {
        Window x({}, 3);
        x.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.w.get()));
        QTableView *v = x.w->datali();
        const QModelIndex first = v->model()->index(0, 0);
        const QModelIndex second = v->model()->index(1, 0);
        const QModelIndex third = v->model()->index(2, 0);
        // A click and then a Ctrl+click mark grid rows 1 and 3, which are view rows 0 and 2. The
        // last click makes row 3 current.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(first).center());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, v->visualRect(third).center());
        QCOMPARE(x.f.logic->grid().markedRows(), (QList<int>{1, 3}));
        QCOMPARE(x.f.logic->grid().currentRow(), 3);

        // On a marked animal: it becomes current, the marks stay.
        emit v->customContextMenuRequested(v->visualRect(first).center());
        x.w->popupMenu()->hide();
        QCOMPARE(x.f.logic->grid().currentRow(), 1);
        QCOMPARE(x.f.logic->grid().markedRows(), (QList<int>{1, 3}));

        // On an unmarked animal: that one alone is marked.
        emit v->customContextMenuRequested(v->visualRect(second).center());
        x.w->popupMenu()->hide();
        QCOMPARE(x.f.logic->grid().currentRow(), 2);
        QCOMPARE(x.f.logic->grid().markedRows(), (QList<int>{2}));
    }

    void defaultWidthShowsAWholeEarTag()
    {
        Window x({}, 1);
        QTableView *v = x.w->datali();
        // Keeps the column captioned Lebensnr. A value of -1 fails the next check.
        int spalte = -1;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (v->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Lebensnr"))
                spalte = c;
        QVERIFY(spalte >= 0);
        // A 14-character ear tag and the cell's margins fit into the default width of the grid's font.
        const int text = v->fontMetrics().horizontalAdvance(QStringLiteral("DE 09123456789"));
        // 8 pixels allow for the cell's margins. On failure the message shows the width against
        // the width needed.
        QVERIFY2(v->columnWidth(spalte) >= text + 8,
                 qPrintable(QStringLiteral("%1 < %2").arg(v->columnWidth(spalte)).arg(text + 8)));
        const int datum = v->fontMetrics().horizontalAdvance(QStringLiteral("28.02.2009"));
        // Every column must be at least as wide as a date.
        for (int c = 0; c < v->model()->columnCount(); ++c)
            QVERIFY(v->columnWidth(c) >= datum + 8);
    }

    void narrowColumnIsWidenedTo25()
    {
        Window x({}, 1);
        // Resizing to 10 pixels is raised to the minimum of 25, both in the view and in the grid's
        // stored width.
        x.w->datali()->horizontalHeader()->resizeSection(0, 10);
        QCOMPARE(x.w->datali()->columnWidth(0), 25);
        QCOMPARE(x.f.logic->grid().columnWidth(0), 25);
    }

    void headerClickSortsAndRemembers()
    {
        Window x({}, 3);
        // The load sorted by the first column ascending: a click turns it round.
        emit x.w->datali()->horizontalHeader()->sectionClicked(0);
        QCOMPARE(x.f.settings.sortRichtung(), 2);
        QCOMPARE(x.w->datali()->model()->index(0, 0).data().toString(), QStringLiteral("DE 3"));
        emit x.w->datali()->horizontalHeader()->sectionClicked(1);
        // View column 1 is stored as sortSpalte 2, one more than the view's index. A newly clicked
        // column sorts ascending (1).
        QCOMPARE(x.f.settings.sortSpalte(), 2);
        QCOMPARE(x.f.settings.sortRichtung(), 1);
    }

    void doubleClickFillsThePanel()
    {
        Window x({}, 1);
        // A double click on row 0 writes a TIERDATEN block with padded labels into text1.
        emit x.w->datali()->doubleClicked(x.w->datali()->model()->index(0, 0));
        QVERIFY(x.w->text1()->toPlainText().startsWith(QStringLiteral("TIERDATEN\nLebensnr:                DE 1")));
    }

    void searchWindowMovesTheCurrentRow()
    {
        Window x({}, 3);
        // KA_Suchen is built directly on the fixture's context, not through the registry.
        KA_Suchen s(x.f.ctx, {});
        QCOMPARE(s.kom()->currentText(), QStringLiteral("Tiername"));
        s.kom()->setCurrentText(QStringLiteral("Lebensnr"));
        // The field rejects ', # and ", so of the typed keys only 3 stays.
        QTest::keyClicks(s.t(), QStringLiteral("'3#\""));
        QCOMPARE(s.t()->text(), QStringLiteral("3"));
        // comsuchen(0) finds DE 3, which is grid row 3 and view row 2.
        s.comsuchen(0);
        QCOMPARE(x.f.logic->grid().currentRow(), 3);
        QCOMPARE(x.w->datali()->currentIndex().row(), 2);
        QVERIFY(!s.findChild<QPushButton *>(QStringLiteral("hilfe"))->isEnabled());
    }

    void selectionWindowReloadsTheGrid()
    {
        Window x({}, 2);
        // The callback reloads the grid through datenkerfalesen, so the selection shows in the
        // counts line.
        KA_Tiereselektieren s(x.f.ctx, [&] { x.f.logic->datenkerfalesen(); }, {});
        // Control arrays are named as the other windows name theirs: name(index).
        QCOMPARE(s.findChild<QPushButton *>(QStringLiteral("bedingung(3)"))->text(), QStringLiteral("Kleinergleich <="));
        QCOMPARE(s.findChild<QPushButton *>(QStringLiteral("alleselekt(2)"))->text(),
                 QStringLiteral("Selektion invertieren"));
        KA_Suchen such(x.f.ctx, {});
        QCOMPARE(such.findChild<QPushButton *>(QStringLiteral("comsuchen(1)"))->text(), QStringLiteral("&Nächsten suchen"));
        QCOMPARE(x.w->popupMenu()->findChild<QAction *>(QStringLiteral("popzeile(14)"))->text(), QStringLiteral("Notizen"));
        // alleselekt(0) selects both animals, and the counts line reports 2 selected.
        s.alleselekt(0);
        QVERIFY(x.w->label1()->text().contains(QStringLiteral("Selektierte Tiere: 2")));
        s.selektbelassen()->setChecked(true);
        // beenden stores the checkbox as vorherigeSelektierungBelassen 1. A second window
        // therefore opens with the box checked.
        s.beenden();
        QCOMPARE(x.f.settings.vorherigeSelektierungBelassen(), 1);

        // Escape closes the window as its button does and keeps the box's state as well.
        KA_Tiereselektieren s2(x.f.ctx, [&] { x.f.logic->datenkerfalesen(); }, {});
        QVERIFY(s2.selektbelassen()->isChecked());
        s2.selektbelassen()->setChecked(false);
        s2.show();
        // Escape hides the window and stores the now unchecked box as 0.
        QTest::keyClick(&s2, Qt::Key_Escape);
        QVERIFY(!s2.isVisible());
        QCOMPARE(x.f.settings.vorherigeSelektierungBelassen(), 0);
    }
};

QTEST_MAIN(TestKaKerfa)
#include "test_ka_kerfa.moc"
