#pragma once

#include "core/widgets/windowregistry.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QToolBar;
class QToolButton;

namespace kerfa::mainwindow {

class HerdGridModel;
class KerfaLogik;
class Tierpanel;

// The main window: herd grid `datali`, animal panel `text1`, counts line `Label1`, the seven
// menus, the toolbar and the popup menu of the grid. Every window it opens is looked up in the
// registry of openers; commands whose window is not registered are disabled.
class KA_Kerfa : public QMainWindow
{
    Q_OBJECT
public:
    KA_Kerfa(KerfaLogik &logic, WindowRegistry openers, QWidget *parent = nullptr);
    ~KA_Kerfa() override;

    // The start-up (load); false when the program must end. Shows the window and schedules the
    // first activation.
    bool starten();

    // Runs the command of a menu item, by its control name (also what toolbar and popup run).
    void runCommand(const QString &control);
    // Runs the command of a toolbar key; an unknown key does nothing.
    void runToolbarKey(const QString &key);
    // Runs the popup item of an index (with the popup guard).
    void runPopup(int index);

    // Shows a registered window modally; afterwards the main window's activation steps run.
    // False when no window of that name is registered.
    bool openModal(const QString &window, bool hourglass = true);

    QAction *action(const QString &control) const { return m_actions.value(control); }
    QAction *toolAction(const QString &key) const { return m_tools.value(key); }
    QMenu *popupMenu() const { return m_popup; }
    QTableView *datali() const { return m_datali; }
    QPlainTextEdit *text1() const { return m_text1; }
    QLabel *label1() const { return m_label1; }
    bool shutDownRun() const { return m_shutDown; }
    // Ends the program at once, without the shut-down steps.
    void endWithoutShutdown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildPopup();
    // A menu entry of the command table (befehle.h) that runs run.
    QAction *addCommand(QMenu *menu, const QString &control, std::function<void()> run);
    void buchen(int kind);
    void befehlefreischalten();
    void updateChecks();
    void textfeldbreiteanpassen();
    void gridReset();
    void gridCurrentChanged(int row);
    void viewCurrentChanged();
    void viewSelectionChanged();
    void pushWidths();
    void headerClicked(int section);
    void sectionResized(int section, int oldSize, int newSize);
    void panelFuellen();
    void panelDrucken();
    void showFromLogic(const QString &window, bool modal);
    std::function<void()> helpOpener();

    KerfaLogik &m_logic;
    WindowRegistry m_openers;
    std::unique_ptr<Tierpanel> m_panel;
    HerdGridModel *m_model = nullptr;
    QTableView *m_datali = nullptr;
    QPlainTextEdit *m_text1 = nullptr;
    QLabel *m_label1 = nullptr;
    QSplitter *m_splitter = nullptr;
    QToolButton *m_linksrechts = nullptr;
    QToolBar *m_toolbar = nullptr;
    QMenu *m_popup = nullptr;
    QHash<QString, QAction *> m_actions;      // menu items by control name
    QHash<QString, QString> m_actionWindow;   // control name -> window it needs ("" = none)
    QHash<QString, std::function<void()>> m_commands;
    QHash<QString, QAction *> m_tools;        // toolbar buttons by key
    QHash<QString, QString> m_toolCommand;    // toolbar key -> menu control
    QList<QAction *> m_filterActions;
    QList<QAction *> m_screenActions;
    bool m_syncing = false;
    bool m_applyingWidths = false;
    bool m_shutDown = false;
    bool m_skipShutdown = false;
};

} // namespace kerfa::mainwindow
