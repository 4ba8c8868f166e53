/*
 * Builds the main window and keeps it in step with the herd logic (`KerfaLogik`) and its grid. The
 * grid view `datali` shows `m_logic.grid()` through `HerdGridModel`. View rows count from 0 and
 * grid rows from 1, and `m_syncing` keeps each side's change of the current row from echoing back
 * to the other. Menus, toolbar and popup are built from the command table; each command's function
 * is stored once in `m_commands` under its control name, and all three run it from there through
 * queued signals. The logic reaches back into the window only through callbacks installed in the
 * constructor and cleared in the destructor. Every window is opened through the registry
 * `m_openers`, and a modal window is followed by `m_logic.activate()`.
 */
#include "ka_kerfa.h"

#include "ka_suchen.h"
#include "mainwindow/befehle.h"
#include "mainwindow/herdgridmodel.h"
#include "mainwindow/kerfalogik.h"
#include "mainwindow/tierpanel.h"

#include "core/appcontext.h"
#include "core/spaltenbreiten.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/grundfenster.h"
#include "core/ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kerfa::mainwindow {

namespace {

// Toolbar pictures: a small tile with a short sign of the command.
QIcon tileIcon(const QString &sign)
{
    // Draws a 24×24 transparent tile with a rounded rectangle inset by one pixel, then centres the
    // sign in a bold 10-pixel font over the whole tile.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xE8, 0xF0, 0xE0));
    p.setPen(QColor(0x55, 0x70, 0x40));
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, sign);
    return QIcon(pm);
}

// The position of each name is the kind that `buchen` receives, so the order matters: "ZB_Kalbung"
// at index 4 sets `Eingabemodus` to "4". `buildMenus` relies on exactly ten entries.
const char *const kBookControls[] = {"ZB_Rindern", "ZB_Besamung", "ZB_Traecht", "ZB_Trocken", "ZB_Kalbung",
                                     "ZB_MLPDaten", "ZB_Gesundheitsdaten", "ZB_Tiertermin", "ZB_Futterdaten",
                                     "ZB_Notizen"};

} // namespace

// `m_panel` is built from the logic's context. `m_openers` is moved in, so the window owns its own
// copy of the registry.
KA_Kerfa::KA_Kerfa(KerfaLogik &logic, WindowRegistry openers, QWidget *parent)
    : QMainWindow(parent), m_logic(logic), m_openers(std::move(openers)),
      m_panel(std::make_unique<Tierpanel>(logic.context()))
{
    setObjectName(QStringLiteral("KA_Kerfa"));
    setWindowTitle(m_logic.caption());

    // The search and selection windows belong to the main window itself.
    if (!m_openers.has(QStringLiteral("KA_Suchen")))
        m_openers.add(QStringLiteral("KA_Suchen"), [this](AppContext &ctx, QWidget *over) {
            // These windows are registered only when the registry passed in lacks them, so a
            // caller's own opener takes precedence. `helpOpener()` is evaluated each time the
            // window opens, not at registration.
            KA_Suchen w(ctx, helpOpener(), over);
            w.exec();
        });
    if (!m_openers.has(QStringLiteral("KA_Tiereselektieren")))
        m_openers.add(QStringLiteral("KA_Tiereselektieren"), [this](AppContext &ctx, QWidget *over) {
            // The callback given to the selection window rereads the herd data through
            // `m_logic.datenkerfalesen()`.
            KA_Tiereselektieren w(ctx, [this] { m_logic.datenkerfalesen(); }, helpOpener(), over);
            w.exec();
        });

    // The layout is a horizontal splitter, with the grid on the left and the button column plus
    // the text panel on the right, and the counts label below both.
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    m_splitter = new QSplitter(Qt::Horizontal, central);

    m_datali = new QTableView(m_splitter);
    m_datali->setObjectName(QStringLiteral("datali"));
    m_datali->setAccessibleName(QStringLiteral("Tierliste"));
    // The model is parented to the window and reads the logic's grid directly. The view never
    // edits, so all changes flow through the logic.
    m_model = new HerdGridModel(m_logic.grid(), this);
    m_datali->setModel(m_model);
    m_datali->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_datali->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_datali->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_datali->setContextMenuPolicy(Qt::CustomContextMenu);
    m_datali->verticalHeader()->setDefaultSectionSize(20);
    m_datali->horizontalHeader()->setSectionsClickable(true);
    m_datali->horizontalHeader()->setSortIndicatorShown(true);
    // Narrower columns are set back to 25 pixels by the main window itself.
    m_datali->horizontalHeader()->setMinimumSectionSize(5);
    // A list of animals by rows: the arrows choose the animal, Tab goes on to the panel beside it.
    m_datali->setTabKeyNavigation(false);

    auto *side = new QWidget(m_splitter);
    auto *sideLayout = new QHBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QVBoxLayout;
    auto *laden = new QToolButton(side);
    laden->setObjectName(QStringLiteral("comtext1feldladen"));
    laden->setToolTip(QStringLiteral("Daten des aktuellen Tiers auflisten"));
    laden->setAccessibleName(laden->toolTip());
    laden->setIcon(tileIcon(QStringLiteral("i")));
    auto *drucken = new QToolButton(side);
    drucken->setObjectName(QStringLiteral("comdrucken"));
    drucken->setToolTip(QStringLiteral("Tierdaten drucken"));
    drucken->setAccessibleName(drucken->toolTip());
    drucken->setIcon(tileIcon(QStringLiteral("Dr")));
    m_linksrechts = new QToolButton(side);
    m_linksrechts->setObjectName(QStringLiteral("linksrechts"));
    m_linksrechts->setToolTip(QStringLiteral("Textfeldbreite ändern"));
    m_linksrechts->setAccessibleName(m_linksrechts->toolTip());
    buttons->addWidget(laden);
    buttons->addWidget(drucken);
    buttons->addWidget(m_linksrechts);
    buttons->addStretch();
    sideLayout->addLayout(buttons);
    m_text1 = new QPlainTextEdit(side);
    m_text1->setObjectName(QStringLiteral("text1"));
    m_text1->setAccessibleName(QStringLiteral("Tierdaten"));
    m_text1->setReadOnly(true);
    m_text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The panel text is laid out in fixed-width columns, so a fixed-pitch font is requested with a
    // typewriter style hint as fallback.
    QFont mono(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    m_text1->setFont(mono);
    sideLayout->addWidget(m_text1, 1);
    // The grid must be the splitter's first widget and the side panel its second, because
    // `textfeldbreiteanpassen` sets their sizes by position.
    m_splitter->addWidget(m_datali);
    m_splitter->addWidget(side);
    outer->addWidget(m_splitter, 1);
    m_label1 = new QLabel(central);
    m_label1->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(m_label1);
    setCentralWidget(central);

    // `buildMenus` fills `m_commands` and `m_actions`, which the toolbar and popup commands and
    // `befehlefreischalten` below depend on. `buildPopup` must run before the context-menu handler
    // can be triggered.
    buildMenus();
    buildToolbar();
    buildPopup();

    connect(laden, &QToolButton::clicked, this, &KA_Kerfa::panelFuellen);
    connect(drucken, &QToolButton::clicked, this, &KA_Kerfa::panelDrucken);
    connect(m_linksrechts, &QToolButton::clicked, this, [this] { m_logic.linksrechts(); });
    connect(m_datali, &QTableView::doubleClicked, this, &KA_Kerfa::panelFuellen);
    connect(m_datali, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex idx = m_datali->indexAt(pos);
        // Compares the clicked 0-based view row with the 1-based grid row. Setting the current
        // index fires `viewCurrentChanged`, so the grid's current animal is the clicked one before
        // the popup's command runs.
        if (idx.isValid() && m_logic.grid().currentRow() != idx.row() + 1) {
            // A click on one of several marked animals keeps the marks, so that "Löschen" acts
            // on all of them; a click on an unmarked animal marks that one alone.
            if (m_datali->selectionModel()->isRowSelected(idx.row(), QModelIndex()))
                m_datali->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
            else
                m_datali->selectionModel()->setCurrentIndex(
                    idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        m_popup->popup(m_datali->viewport()->mapToGlobal(pos));
    });
    // Header clicks ask the logic to sort, and resized sections are reported to the logic, which
    // may correct the width.
    connect(m_datali->horizontalHeader(), &QHeaderView::sectionClicked, this, &KA_Kerfa::headerClicked);
    connect(m_datali->horizontalHeader(), &QHeaderView::sectionResized, this, &KA_Kerfa::sectionResized);
    // Keyboard and mouse moves in the view update the grid's current row. A selection change
    // updates the grid's marked rows.
    connect(m_datali->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &KA_Kerfa::viewCurrentChanged);
    connect(m_datali->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KA_Kerfa::viewSelectionChanged);

    // Each callback captures `this`, which is why the destructor clears every one of them.
    m_logic.grid().onReset = [this] { gridReset(); };
    m_logic.grid().onCurrentRowChanged = [this](int row) { gridCurrentChanged(row); };
    m_logic.onCommandsChanged = [this] { befehlefreischalten(); };
    m_logic.onChecksChanged = [this] { updateChecks(); };
    m_logic.onCountsChanged = [this] { m_label1->setText(m_logic.countsLine()); };
    m_logic.onLayoutChanged = [this] { textfeldbreiteanpassen(); };
    m_logic.onCaptionChanged = [this] { setWindowTitle(m_logic.caption()); };
    m_logic.onSaveWidths = [this] { pushWidths(); };
    // These let the logic open windows and end the program through this window.
    m_logic.services().showWindow = [this](const QString &window, bool modal) { showFromLogic(window, modal); };
    m_logic.services().quit = [this] { endWithoutShutdown(); };
    // Sets the initial enabled state of all commands and the splitter sizes before the window is
    // shown.
    befehlefreischalten();
    textfeldbreiteanpassen();
    // The program's windows' keyboard rules: Ctrl+Tab and Ctrl+Shift+Tab take the focus out of
    // the herd list to the next and previous control.
    Grundfenster::tastaturregelnSetzen(this);
}

KA_Kerfa::~KA_Kerfa()
{
    // Clears every callback the constructor installed, so the logic cannot call into a destroyed
    // window.
    m_logic.grid().onReset = nullptr;
    m_logic.grid().onCurrentRowChanged = nullptr;
    m_logic.onCommandsChanged = nullptr;
    m_logic.onChecksChanged = nullptr;
    m_logic.onCountsChanged = nullptr;
    m_logic.onLayoutChanged = nullptr;
    m_logic.onCaptionChanged = nullptr;
    m_logic.onSaveWidths = nullptr;
    m_logic.services().showWindow = nullptr;
    m_logic.services().quit = nullptr;
}

std::function<void()> KA_Kerfa::helpOpener()
{
    // An empty function tells the opened window that no help is available.
    if (!m_openers.has(QStringLiteral("KZ_Hilfe")))
        return {};
    return [this] {
        // Help opens over the modal dialog that is active at that moment, so it is not hidden
        // behind it; with no modal dialog it opens over the main window.
        QWidget *parent = QApplication::activeModalWidget();
        m_openers.open(QStringLiteral("KZ_Hilfe"), m_logic.context(), parent ? parent : this);
    };
}

bool KA_Kerfa::starten()
{
    // When the start-up fails, the window is never shown and the caller must end the program.
    if (!m_logic.startup())
        return false;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Uses the available screen area with 40 pixels less height, but never below 400. For
        // example, an available height of 1040 gives 1000. This becomes the size the window
        // returns to when un-maximised.
        setGeometry(r.x(), r.y(), r.width(), std::max(400, r.height() - 40));
    }
    showMaximized();
    // The first activation runs once the window is on the screen.
    QTimer::singleShot(0, this, [this] { m_logic.activate(); });
    return true;
}

// ---------------------------------------------------------------- menus

QAction *KA_Kerfa::addCommand(QMenu *menu, const QString &control, std::function<void()> run)
{
    // Caption and window come from the one command table.
    const Befehl *b = befehl(control);
    // A control missing from the table stops debug builds. Otherwise its caption falls back to the
    // control name and its window to empty, which `befehlefreischalten` treats as needing no
    // window.
    Q_ASSERT_X(b, "KA_Kerfa::addCommand", qPrintable(control));
    QAction *a = menu->addAction(b ? b->beschriftung : control);
    a->setObjectName(control);
    // The three hashes share the control name as key: the action, the window it needs and the
    // function `runCommand` calls.
    m_actions.insert(control, a);
    m_actionWindow.insert(control, b ? b->fenster : QString());
    m_commands.insert(control, std::move(run));
    // Queued: a command that opens a modal window must not hold up its caller, such as a screen
    // reader or a remote control that pressed the entry over the accessibility bus.
    connect(a, &QAction::triggered, this, [this, control] { runCommand(control); }, Qt::QueuedConnection);
    return a;
}

void KA_Kerfa::buildMenus()
{
    AppContext &ctx = m_logic.context();

    // The entries that do more than open their window modally.
    QHash<QString, std::function<void()>> sonder;
    // Commands listed in `sonder` replace the default action of opening the table's window
    // modally.
    sonder.insert(QStringLiteral("Z_Neues_Tier"), [this, &ctx] {
        // The entry window reads `Eingabemodus` to tell a new animal from an edit. For an edit, it
        // also gets the grid's 1-based current row.
        ctx.Eingabemodus = QStringLiteral("Neu");
        openModal(QStringLiteral("KD_NeuesTier"));
    });
    sonder.insert(QStringLiteral("Z_Tier_ändern"), [this, &ctx] {
        ctx.Eingabemodus = QStringLiteral("Ändern");
        ctx.AktuelleTierzeile = m_logic.grid().currentRow();
        openModal(QStringLiteral("KD_NeuesTier"));
    });
    sonder.insert(QStringLiteral("Z_Tier_löschen"), [this] { m_logic.markierteTiereLoeschen(); });
    // Indices 0 to 9 match the ten entries of `kBookControls`.
    for (int k = 0; k < 10; ++k)
        sonder.insert(QString::fromLatin1(kBookControls[k]), [this, k] { buchen(k); });
    sonder.insert(QStringLiteral("bakttierhitmeld(0)"), [this] { m_logic.hitMeldung(0); });
    sonder.insert(QStringLiteral("bakttierhitmeld(1)"), [this] { m_logic.hitMeldung(1); });
    sonder.insert(QStringLiteral("Z_Beenden"), [this] { close(); });
    sonder.insert(QStringLiteral("Z_MarkSelektieren"), [this] { m_logic.markierteSelektieren(); });
    sonder.insert(QStringLiteral("Z_Bestandselektieren"), [this] { m_logic.bestandSelektieren(); });
    sonder.insert(QStringLiteral("Z_Sonst_Platzopti"), [this] { m_logic.stallplaetzeOptimieren(); });
    sonder.insert(QStringLiteral("Z_Sonst_Platzlnr"), [this] { m_logic.stallplaetzeAusLebensnummer(); });
    sonder.insert(QStringLiteral("Z_Datenbank_komprimieren"), [this] { m_logic.datenbankKomprimieren(); });
    // When the logic refuses, nothing opens and no activation runs.
    sonder.insert(QStringLiteral("datenübernahme_k70"), [this] {
        if (m_logic.takeoverAllowed())
            openModal(QStringLiteral("KZ_Update"));
    });
    sonder.insert(QStringLiteral("Z_Grafikübersicht"), [this] {
        if (m_logic.chartAllowed())
            openModal(QStringLiteral("KB_MLPGrafik"));
    });
    // The feed tables open side by side with the main window, not modally.
    for (int i = 0; const Befehl *b = befehl(QStringLiteral("Z_Futtertabellen(%1)").arg(i)); ++i) {
        const QString window = b->fenster;
        sonder.insert(b->steuerelement, [this, window] {
            m_logic.context().ui->setBusy(true);
            QTimer::singleShot(0, this, [this] { m_logic.context().ui->setBusy(false); });
            m_openers.openModeless(window, m_logic.context(), this);
        });
    }
    for (int i = 0; i < displayFilterCount(); ++i)
        sonder.insert(QStringLiteral("Z_Anzeigen(%1)").arg(i), [this, i] { m_logic.chooseDisplayFilter(i); });
    // Same first-gap rule as for the feed tables: screens are counted until `befehl` finds no
    // entry.
    for (int i = 0; befehl(QStringLiteral("Z_Bildschirm(%1)").arg(i)); ++i)
        sonder.insert(QStringLiteral("Z_Bildschirm(%1)").arg(i), [this, i] { m_logic.chooseScreen(i); });
    // Opened without the hourglass; `showFromLogic` treats this window the same way.
    sonder.insert(QStringLiteral("Z_Updatemanager"), [this] { openModal(QStringLiteral("KV_Updatemanager"), false); });
    const QStringList helpKeys = {QStringLiteral("#Inhalte von Kerfa#"), QStringLiteral("#Das Startmodul#"),
                                  QStringLiteral("#Wichtige Infos#"), QStringLiteral("#Wie fangen Sie an#")};
    for (int i = 0; i < helpKeys.size(); ++i) {
        const QString key = helpKeys[i];
        // Each help entry stores its topic key in the context before `KZ_Hilfe` opens, so the help
        // window starts at that topic.
        sonder.insert(QStringLiteral("Hauptmodulhilfe(%1)").arg(i), [this, key] {
            m_logic.context().Hilfeschluessel = key;
            openModal(QStringLiteral("KZ_Hilfe"), false);
        });
    }

    // The menus of the menu bar in their order; a submenu comes in when the table reaches it.
    QHash<QString, QMenu *> menues;
    // All top-level menus are added first in `menueliste` order, so the menu bar's order follows
    // that list and not the order in which commands reach a menu.
    QHash<QString, const Menue *> menueNachName;
    for (const Menue &me : menueliste()) {
        menueNachName.insert(me.name, &me);
        if (me.oberes.isEmpty()) {
            QMenu *m = menuBar()->addMenu(me.beschriftung);
            m->setObjectName(me.name);
            menues.insert(me.name, m);
        }
    }
    // Creates a submenu on first use, creating its parent chain first through recursion. A submenu
    // under another submenu creates the outer one and then the inner one. Created menus are cached
    // in `menues`.
    std::function<QMenu *(const QString &)> menuFor = [&](const QString &name) -> QMenu * {
        if (QMenu *m = menues.value(name))
            return m;
        const Menue *me = menueNachName.value(name);
        Q_ASSERT_X(me, "KA_Kerfa::buildMenus", qPrintable(name));
        QMenu *parentMenu = menuFor(me->oberes);
        QMenu *m = parentMenu->addMenu(me->beschriftung);
        m->menuAction()->setObjectName(name);
        menues.insert(name, m);
        return m;
    };

    for (const Befehl &b : befehlstabelle()) {
        QMenu *m = menuFor(b.menue);
        if (!b.strichDavor.isEmpty())
            m->addSeparator()->setObjectName(b.strichDavor);
        // When a command's control name is also a menu's name, it becomes a submenu. Its menu
        // action goes into `m_actions` so the command groups can enable it. No function is stored
        // for it, so `runCommand` ignores it.
        if (const Menue *sub = menueNachName.value(b.steuerelement)) {
            // A submenu that is a command of its own: enabled by the command's group.
            QMenu *bew = m->addMenu(sub->beschriftung);
            bew->setObjectName(b.steuerelement + QStringLiteral("_menu"));
            bew->menuAction()->setObjectName(b.steuerelement);
            menues.insert(b.steuerelement, bew);
            m_actions.insert(b.steuerelement, bew->menuAction());
            m_actionWindow.insert(b.steuerelement, b.fenster);
            continue;
        }
        // `value` yields an empty function for controls without a special entry, which then get
        // the default modal opener.
        std::function<void()> run = sonder.value(b.steuerelement);
        if (!run) {
            const QString window = b.fenster;
            run = [this, window] { openModal(window); };
        }
        addCommand(m, b.steuerelement, std::move(run));
    }

    m_actions.value(QStringLiteral("Z_Tiere_suchen"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    for (int i = 0; i < displayFilterCount(); ++i) {
        QAction *a = m_actions.value(QStringLiteral("Z_Anzeigen(%1)").arg(i));
        a->setCheckable(true);
        // Filter 0 starts checked; `updateChecks` later follows the logic's current filter.
        a->setChecked(i == 0);
        m_filterActions.append(a);
    }
    // Screens 0 to 5 carry a check mark; "Aktuellen Bildschirm merken" does not.
    for (int i = 0; i < 6; ++i) {
        QAction *a = m_actions.value(QStringLiteral("Z_Bildschirm(%1)").arg(i));
        a->setCheckable(true);
        m_screenActions.append(a);
    }
}

void KA_Kerfa::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("toolbar"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each button is a row of the command table with a toolbar key: its tooltip, sign and place
    // come from there; a separator stands between two groups of places.
    int gruppe = 0;
    for (const Befehl *b : symbolleiste()) {
        // Places are grouped by hundreds. Places 101, 102 and 201 give a separator before 201
        // only. No separator comes before the first button.
        if (gruppe != 0 && b->tastenplatz / 100 != gruppe)
            m_toolbar->addSeparator();
        gruppe = b->tastenplatz / 100;
        const QString key = b->symbolleiste;
        QAction *a = m_toolbar->addAction(tileIcon(b->tastenzeichen), b->tastentext);
        a->setObjectName(key);
        a->setToolTip(b->tastentext);
        // The buttons show only a picture: screen readers and tests find them by their tooltip.
        if (QWidget *button = m_toolbar->widgetForAction(a)) {
            button->setObjectName(key);
            button->setAccessibleName(a->toolTip());
        }
        // A toolbar key runs the function stored for its menu control, so a key whose control has
        // no stored command does nothing.
        m_tools.insert(key, a);
        m_toolCommand.insert(key, b->steuerelement);
        connect(a, &QAction::triggered, this, [this, key] { runToolbarKey(key); }, Qt::QueuedConnection);
    }
    // The button Qt adds when the window is too narrow for all of them has no name of its own.
    if (auto *mehr = m_toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        mehr->setAccessibleName(QStringLiteral("Weitere Schaltflächen"));
}

void KA_Kerfa::buildPopup()
{
    m_popup = new QMenu(QStringLiteral("Hieb"), this);
    m_popup->setObjectName(QStringLiteral("popupliste"));
    const QStringList captions = {QStringLiteral("Neu"),          QStringLiteral("Ändern"),
                                  QStringLiteral("Löschen"),      QStringLiteral("-"),
                                  QStringLiteral("Rindern"),      QStringLiteral("Besamung"),
                                  QStringLiteral("Trächtigkeit"), QStringLiteral("Trockenstellung"),
                                  QStringLiteral("Kalbung"),      QStringLiteral("MLP-Daten"),
                                  QStringLiteral("-"),            QStringLiteral("Behandlung"),
                                  QStringLiteral("Termine"),      QStringLiteral("Futterdaten"),
                                  QStringLiteral("Notizen")};
    for (int i = 0; i < captions.size(); ++i) {
        // Separators also get a `popzeile(i)` name, so the indices stay aligned with the
        // `commands` array in `runPopup`. "Besamung" at index 5 runs `ZB_Besamung`, and indices 3
        // and 10 are separators.
        QAction *a = captions[i] == u"-" ? m_popup->addSeparator() : m_popup->addAction(captions[i]);
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(i));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { runPopup(i); }, Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------- commands

void KA_Kerfa::runCommand(const QString &control)
{
    // An unknown control does nothing.
    const auto it = m_commands.constFind(control);
    if (it == m_commands.constEnd())
        return;
    // A disabled entry does nothing. This drops queued triggers that arrive after the state
    // changed, and direct calls obey the same rule.
    QAction *a = m_actions.value(control);
    if (a && !a->isEnabled())
        return;
    (*it)();
}

void KA_Kerfa::runToolbarKey(const QString &key)
{
    // Only the toolbar button's own enabled state is checked, not that of the menu entry.
    QAction *a = m_tools.value(key);
    if (!a || !a->isEnabled())
        return;
    const QString control = m_toolCommand.value(key);
    const auto it = m_commands.constFind(control);
    if (it != m_commands.constEnd())
        (*it)();
}

void KA_Kerfa::runPopup(int index)
{
    static const char *const commands[] = {"Z_Neues_Tier", "Z_Tier_ändern", "Z_Tier_löschen", nullptr,
                                           "ZB_Rindern", "ZB_Besamung", "ZB_Traecht", "ZB_Trocken", "ZB_Kalbung",
                                           "ZB_MLPDaten", nullptr, "ZB_Gesundheitsdaten", "ZB_Tiertermin",
                                           "ZB_Futterdaten", "ZB_Notizen"};
    // Out-of-range indices and the separator slots (null entries) do nothing.
    if (index < 0 || index >= int(std::size(commands)) || !commands[index])
        return;
    // The logic decides per popup index whether the command may run at this moment.
    if (!m_logic.popupAllowed(index))
        return;
    // The popup's items are never disabled; they run their command directly.
    const auto it = m_commands.constFind(QString::fromUtf8(commands[index]));
    if (it != m_commands.constEnd())
        (*it)();
}

bool KA_Kerfa::openModal(const QString &window, bool hourglass)
{
    // An unregistered window returns false without the hourglass and without activation.
    if (!m_openers.has(window))
        return false;
    Ui &ui = *m_logic.context().ui;
    if (hourglass) {
        // The hourglass stays while the window builds itself and goes once it waits for input.
        ui.setBusy(true);
        // The zero-delay timer fires in the first event-loop turn, which runs inside the opened
        // modal window's loop.
        QTimer::singleShot(0, this, [&ui] { ui.setBusy(false); });
    }
    m_openers.open(window, m_logic.context(), this);
    // The window returned: the main window's activation steps (reload, row to reselect).
    if (!m_skipShutdown)
        m_logic.activate();
    return true;
}

void KA_Kerfa::buchen(int kind)
{
    AppContext &ctx = m_logic.context();
    // The event window receives the kind as a number in text, for example "2" for `ZB_Traecht`.
    ctx.Eingabemodus = QString::number(kind);
    // The event window's pass tells its commit; the activation on its return reloads the grid.
    openModal(QStringLiteral("KD_Bewegungsdaten"));
}

void KA_Kerfa::showFromLogic(const QString &window, bool modal)
{
    // Modal windows from the logic get the hourglass, except the update manager, matching its menu
    // entry.
    if (modal)
        openModal(window, window != u"KV_Updatemanager");
    else
        m_openers.openModeless(window, m_logic.context(), this);
}

void KA_Kerfa::endWithoutShutdown()
{
    // Must be set before `close()`: `closeEvent` then skips the shut-down steps, and `openModal`
    // skips the activation. The exit is scheduled on the application object, so it runs on the
    // next loop turn even though the window closes first.
    m_skipShutdown = true;
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    close();
}

void KA_Kerfa::closeEvent(QCloseEvent *event)
{
    // `m_shutDown` makes the shut-down steps run at most once across repeated close events. The
    // close is always accepted.
    if (!m_skipShutdown && !m_shutDown) {
        m_shutDown = true;
        m_logic.shutdown();
    }
    event->accept();
}

// ---------------------------------------------------------------- states

void KA_Kerfa::befehlefreischalten()
{
    // An entry is enabled when its window is registered, or it needs none, and its group allows
    // it. An `AktuellesTier` command with a registered window stays disabled while there is no
    // current animal. Commands without a table entry or group depend only on their window.
    const bool animal = m_logic.animalGroupEnabled();
    const bool herd = m_logic.herdGroupEnabled();
    auto available = [this](const QString &control) {
        const QString window = m_actionWindow.value(control);
        return window.isEmpty() || m_openers.has(window);
    };
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        bool want = available(it.key());
        if (const Befehl *b = befehl(it.key()); b && b->gruppe == Befehlsgruppe::AktuellesTier)
            want = want && animal;
        else if (b && b->gruppe == Befehlsgruppe::Herde)
            want = want && herd;
        // Only differing states are written, which avoids needless change signals from the
        // actions.
        if (it.value()->isEnabled() != want)
            it.value()->setEnabled(want);
    }
    for (auto it = m_tools.constBegin(); it != m_tools.constEnd(); ++it) {
        // A toolbar button needs the window of its menu control; its group is looked up by the key
        // itself.
        bool want = available(m_toolCommand.value(it.key()));
        if (const Befehl *b = befehlZurTaste(it.key()); b && b->gruppe == Befehlsgruppe::AktuellesTier)
            want = want && animal;
        else if (b && b->gruppe == Befehlsgruppe::Herde)
            want = want && herd;
        if (it.value()->isEnabled() != want)
            it.value()->setEnabled(want);
    }
}

void KA_Kerfa::updateChecks()
{
    // Exactly one filter and one screen entry carry a check mark. An index outside the lists
    // checks none.
    const int filter = m_logic.anzeigefilter();
    for (int i = 0; i < m_filterActions.size(); ++i)
        m_filterActions[i]->setChecked(i == filter);
    for (int i = 0; i < m_screenActions.size(); ++i)
        m_screenActions[i]->setChecked(i == m_logic.aktuellerBildschirm());
}

void KA_Kerfa::textfeldbreiteanpassen()
{
    // The width is at least 300. When `textfeldBreit()` is 0, the grid gets two thirds: w = 900
    // gives 600/300, and otherwise 300/600. The arrow icon follows the same choice.
    const int w = std::max(width(), 300);
    const bool narrow = m_logic.textfeldBreit() == 0;
    m_splitter->setSizes(narrow ? QList<int>{2 * w / 3, w / 3} : QList<int>{w / 3, 2 * w / 3});
    m_linksrechts->setIcon(tileIcon(narrow ? QStringLiteral("◀") : QStringLiteral("▶")));
}

void KA_Kerfa::resizeEvent(QResizeEvent *event)
{
    // The base class resizes first. Every resize then restores the splitter proportions,
    // discarding any manual drag.
    QMainWindow::resizeEvent(event);
    textfeldbreiteanpassen();
}

// ---------------------------------------------------------------- grid and view

void KA_Kerfa::gridReset()
{
    // While the model resets and the current row is restored, `m_syncing` stops
    // `viewCurrentChanged` from writing back into the grid. `m_applyingWidths` keeps the width
    // changes from being reported as user resizes.
    m_syncing = true;
    m_model->reset();
    KerfaHerdGrid &grid = m_logic.grid();
    m_applyingWidths = true;
    for (int c = 0; c < grid.columnCount(); ++c)
        m_datali->setColumnWidth(c, grid.columnWidth(c) > 0 ? grid.columnWidth(c)
                                                            : standardbreite(m_datali, Spaltenbreiten::StandardTwips));
    m_applyingWidths = false;
    // The last column with a nonzero sort state wins. State 2 shows descending and any other
    // nonzero state ascending; with none sorted, the indicator is cleared with -1.
    int sorted = -1;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.sortState(c) != 0)
            sorted = c;
    if (sorted >= 0)
        m_datali->horizontalHeader()->setSortIndicator(
            sorted, grid.sortState(sorted) == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        m_datali->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Grid row r becomes view row r − 1; row 0 leaves the view without a current index.
    if (grid.currentRow() > 0)
        m_datali->setCurrentIndex(m_model->index(grid.currentRow() - 1, 0));
    m_syncing = false;
    befehlefreischalten();
}

void KA_Kerfa::gridCurrentChanged(int row)
{
    if (!m_syncing) {
        m_syncing = true;
        if (row > 0) {
            // Keeps the view's current column and falls back to 0 when none is current. Grid row 5
            // becomes view row 4 and is scrolled into sight.
            const QModelIndex idx = m_model->index(row - 1, std::max(0, m_datali->currentIndex().column()));
            m_datali->setCurrentIndex(idx);
            m_datali->scrollTo(idx);
        } else {
            m_datali->selectionModel()->clearCurrentIndex();
        }
        m_syncing = false;
    }
    // Commands are re-enabled even when the change came from the view itself.
    befehlefreischalten();
}

void KA_Kerfa::viewCurrentChanged()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const QModelIndex idx = m_datali->currentIndex();
    // An invalid index means no current animal (row 0); otherwise view row 3 becomes grid row 4.
    m_logic.grid().setCurrentRow(idx.isValid() ? idx.row() + 1 : 0);
    m_syncing = false;
    befehlefreischalten();
}

void KA_Kerfa::viewSelectionChanged()
{
    QList<int> rows;
    // Only fully selected rows count. They are turned into sorted 1-based rows, so view rows {4,
    // 1} become {2, 5}.
    for (const QModelIndex &idx : m_datali->selectionModel()->selectedRows())
        rows.append(idx.row() + 1);
    std::sort(rows.begin(), rows.end());
    m_logic.grid().setMarked(rows);
}

void KA_Kerfa::pushWidths()
{
    // Copies the view's current widths into the grid whenever the logic asks for them to be saved.
    KerfaHerdGrid &grid = m_logic.grid();
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setColumnWidth(c, m_datali->columnWidth(c));
}

void KA_Kerfa::headerClicked(int section)
{
    // State 1 (ascending) turns into 2; any other state turns into 1. Repeated clicks therefore
    // alternate, and a new column starts ascending.
    const int direction = m_logic.grid().sortState(section) == 1 ? 2 : 1;
    m_logic.userSorted(section, direction);
}

void KA_Kerfa::sectionResized(int section, int, int newSize)
{
    // Changes made by the window itself are not reported to the logic.
    if (m_applyingWidths || m_syncing)
        return;
    const int w = m_logic.columnResized(section, newSize);
    // When the logic corrects the width, the view adopts it. The flag keeps that change from being
    // reported back again.
    if (w != newSize) {
        m_applyingWidths = true;
        m_datali->setColumnWidth(section, w);
        m_applyingWidths = false;
    }
}

void KA_Kerfa::panelFuellen()
{
    // The panel text is replaced only when filling succeeded; otherwise the previous text stays.
    if (m_panel->fuellen())
        m_text1->setPlainText(m_panel->text());
}

void KA_Kerfa::panelDrucken()
{
    // The text window of the print is opened without the hourglass. On success the panel shows the
    // same text that was printed.
    const bool ok = m_panel->drucken([this](const QString &window) { openModal(window, false); });
    if (ok)
        m_text1->setPlainText(m_panel->text());
}

} // namespace kerfa::mainwindow
