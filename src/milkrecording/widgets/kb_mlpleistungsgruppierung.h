#pragma once

#include "core/widgets/grundfenster.h"
#include "core/widgets/zellendelegate.h"
#include "milkrecording/leistungsgruppierung.h"

#include <QAbstractTableModel>

#include <array>

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kerfa {
struct AppContext;
class Monatskalender;
}

namespace kerfa::milkrecording {

// The group table as the window edits it: three text columns. A row added in the window
// (neueZeile) counts as a group once it has its name and both bounds.
class GruppenModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GruppenModell(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_gruppen.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Every row as the table shows it.
    const QVector<Leistungsgruppe> &gruppen() const { return m_gruppen; }
    // The groups to keep: every row but one added in the window that lacks its name or a bound
    // (a row whose entry was left before its end), as Escape drops it. A row given to setGruppen
    // is kept as it came.
    QVector<Leistungsgruppe> fertigeGruppen() const;
    void setGruppen(const QVector<Leistungsgruppe> &g);
    // A new empty row at the end; its index.
    int neueZeile();
    void zeileEntfernen(int zeile);
    // Sorts by a column, ascending or descending (stable).
    void sortieren(int spalte, bool absteigend);
    // Names of every row but `ausser`.
    QStringList andereNamen(int ausser) const;

private:
    QVector<Leistungsgruppe> m_gruppen;
    QVector<bool> m_hinzugefuegt; // per row: added in the window
};

// Checks an entry before it is stored: Enter (as every way out of the cell) stores an accepted
// entry, a refused one stays open with its message; Esc abandons it. In the row being added,
// Enter and Tab go on from a cell to the next; its last cell, stored by any way, and every other
// way out of the row end the adding, and the grid is browsing again.
class GruppenDelegate : public Zellendelegate
{
    Q_OBJECT
public:
    GruppenDelegate(AppContext &ctx, GruppenModell &modell, QObject *parent = nullptr);

    // The row being added, -1 when none (also once the table was sorted).
    int neueZeile() const { return m_neueZeile.isValid() ? m_neueZeile.row() : -1; }
    // `zeile`, just added, is the row being added.
    void setNeueZeile(int zeile) { m_neueZeile = m_modell.index(zeile, 0); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void modelldatenSetzen(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool eingabeUebernehmen(QWidget *editor) override;
    bool nachUebernahme(QWidget *editor, const QModelIndex &zelle, Ausweg weg) override;
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    AppContext &m_ctx;
    GruppenModell &m_modell;
    mutable QPersistentModelIndex m_offen;
    QPersistentModelIndex m_neueZeile;
};

// "MLP-Daten nach Leistung gruppiert listen und zuordnen".
class KB_MLPLeistungsgruppierung : public Grundfenster
{
    Q_OBJECT
public:
    explicit KB_MLPLeistungsgruppierung(AppContext &ctx, QWidget *parent = nullptr);

    Gruppierungsoptionen optionen() const;
    GruppenModell &modell() { return m_modell; }
    // The run of "&Listen".
    void listen();

protected:
    // The window asks for no close box and Escape does nothing: it is left through "&Schließen".
    // A window manager that draws a close box all the same sends a close request: it does what
    // "&Schließen" does (a group cell still open is dropped, its text not stored).
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;
    void optionenSpeichern() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void optionenSetzen(const Gruppierungsoptionen &o);
    void neu();
    void aendern();
    void loeschen();

    AppContext &m_ctx;
    GruppenModell m_modell;
    GruppenDelegate *m_delegate = nullptr;
    QTableView *m_lileist = nullptr;
    std::array<QRadioButton *, 3> m_optibuch{};
    std::array<QRadioButton *, 3> m_optisort{};
    std::array<QLineEdit *, 2> m_t{};
    std::array<QCheckBox *, 12> m_kontier{};
    QProgressBar *m_meter = nullptr;
    Monatskalender *m_kalender = nullptr;
    int m_sortSpalte = 0;
    bool m_sortAbsteigend = false;
};

} // namespace kerfa::milkrecording
