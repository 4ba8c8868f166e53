#pragma once

#include "core/db/database.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <functional>

namespace kerfa::mastertables {

// The rows of a query as a grid model: one column per field, headed by the field name; dates
// as "dd.mm.yyyy", money and single-precision numbers with two decimals. Read-only unless an
// editable column and a store function are given (the ear-tag stock edits its numbers in place).
class RecordsetModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Speichern = std::function<bool(int zeile, const QString &text)>;

    explicit RecordsetModell(QObject *parent = nullptr);

    void setRecordset(db::Recordset rs);
    const db::Recordset &recordset() const { return m_rs; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The ID of a row (the field "ID"), 0 when there is none.
    qint64 id(int zeile) const;
    // The row of an ID, -1 when it is not shown.
    int zeileVon(qint64 id) const;
    // A cell's text by field name.
    QString text(int zeile, const QString &feld) const;

    void setBearbeitbar(int spalte, Speichern speichern);
    // Appends an empty row (ID 0) to be typed into; removed again by entferneNeueZeile.
    int neueZeile();
    void entferneNeueZeile();
    bool hatNeueZeile() const { return m_neu; }

private:
    db::Recordset m_rs;
    std::vector<QVector<QVariant>> m_zeilen;
    int m_idSpalte = -1;
    int m_bearbeitbar = -1;
    Speichern m_speichern;
    bool m_neu = false;
};

// The grid of a master-table window: whole rows selected, no in-place editing unless the model
// allows it, the Del key raises loeschenGedrueckt (the window's own delete), and column widths
// kept per section in the settings of "Kerfa90" / "ColWidths".
class Raster : public QTableView
{
    Q_OBJECT

public:
    Raster(const QString &abschnitt, QWidget *parent = nullptr);

    RecordsetModell *modell() const { return m_modell; }
    // Refills from rs; widths first from startbreiten (twips by field name), then the saved ones.
    void laden(const db::Recordset &rs);
    void setStartbreiten(const QList<QPair<QString, int>> &twips) { m_startbreiten = twips; }

    // ID of the current row, 0 when none.
    qint64 aktuelleId() const;
    // Makes the row with this ID current; false (and no current row) when it is not shown.
    bool waehleId(qint64 id);
    // IDs of the marked rows, in row order.
    QList<qint64> markierteIds() const;
    bool hatZeilen() const { return m_modell->rowCount() > 0; }

    void spaltenbreitenSpeichern() const;
    void spaltenbreitenLaden();

signals:
    void loeschenGedrueckt();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void spaltenbreiteGeaendert(int spalte, int alt, int neu);

    QString m_abschnitt;
    RecordsetModell *m_modell;
    QList<QPair<QString, int>> m_startbreiten;
    bool m_laedt = false;
};

} // namespace kerfa::mastertables
