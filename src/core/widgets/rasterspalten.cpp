#include "rasterspalten.h"


#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace kerfa {

Spaltenart spaltenart(const QString &name)
{
    const QString n = name.simplified().toLower();
    if (n.isEmpty())
        return Spaltenart::Sonstige;
    if (n.contains(QLatin1String("lebensn")) || n.contains(QLatin1String("ohrmarke"))
        || n.startsWith(QLatin1String("lnr")) || n.endsWith(QLatin1String("lnr"))
        || n.contains(QLatin1String("-lnr")) || n.contains(QLatin1String("_lnr")))
        return Spaltenart::Ohrmarke;
    if (n.contains(QLatin1String("datum")) || n.contains(QLatin1String("termin")))
        return Spaltenart::Datum;
    return Spaltenart::Sonstige;
}

int spaltenbreiteFuer(const QTableView *tabelle, Spaltenart art)
{
    // The longest texts of each kind: an ear-tag field holds 15 characters, with the spaces of the
    // German form or without (digits are wider than spaces); a date is written with a four-digit
    // year.
    static const QStringList ohrmarken{QStringLiteral("DE 01 234 56789"), QStringLiteral("DE0123456789012")};
    static const QStringList daten{QStringLiteral("00.00.0000")};
    if (art == Spaltenart::Sonstige || !tabelle->itemDelegate())
        return 0;
    // The table's cells measured as they show a row of that text (the delegate lays a cell out
    // from its index).
    QStandardItemModel probe(1, 1);
    const QModelIndex zelle = probe.index(0, 0);
    QStyleOptionViewItem option;
    option.initFrom(tabelle);
    option.font = tabelle->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.rect = QRect();
    int breite = 0;
    for (const QString &text : art == Spaltenart::Ohrmarke ? ohrmarken : daten) {
        probe.setData(zelle, text);
        breite = std::max(breite, tabelle->itemDelegate()->sizeHint(option, zelle).width());
    }
    return breite + (tabelle->showGrid() ? 1 : 0);
}

void ohrmarkenUndDatenZeigen(QTableView *tabelle, const QSet<int> &gespeichert)
{
    const QAbstractItemModel *m = tabelle->model();
    if (!m)
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (gespeichert.contains(c))
            continue;
        const int breite =
            spaltenbreiteFuer(tabelle, spaltenart(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
        if (tabelle->columnWidth(c) < breite)
            tabelle->setColumnWidth(c, breite);
    }
}

namespace {

// Follows the window's size: the table grows or shrinks by each change of the window's size; the
// window's other controls right of the table move right with it, those below it move down.
class Zuwachs : public QObject
{
public:
    Zuwachs(QWidget *fenster, QWidget *tabelle, Qt::Orientations richtungen)
        : QObject(fenster), m_fenster(fenster), m_tabelle(tabelle), m_richtungen(richtungen),
          m_groesse(fenster->size())
    {
        fenster->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_fenster || e->type() != QEvent::Resize || !m_tabelle)
            return QObject::eventFilter(o, e);
        const QSize neu = m_fenster->size();
        const int dw = m_richtungen & Qt::Horizontal ? neu.width() - m_groesse.width() : 0;
        const int dh = m_richtungen & Qt::Vertical ? neu.height() - m_groesse.height() : 0;
        m_groesse = neu;
        if (dw == 0 && dh == 0)
            return QObject::eventFilter(o, e);
        const QRect platz = m_tabelle->geometry();
        for (QWidget *w : m_fenster->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w == m_tabelle || w->isWindow())
                continue;
            // Right of the table: from the table's top down (a row above it stays as it is).
            const QRect g = w->geometry();
            const bool rechts = g.left() > platz.right() && g.top() >= platz.top();
            const bool unten = g.top() > platz.bottom() && g.left() >= platz.left();
            w->move(g.x() + (rechts ? dw : 0), g.y() + (unten ? dh : 0));
        }
        m_tabelle->setGeometry(platz.adjusted(0, 0, dw, dh));
        return QObject::eventFilter(o, e);
    }

private:
    QWidget *m_fenster;
    QPointer<QWidget> m_tabelle;
    Qt::Orientations m_richtungen;
    QSize m_groesse;
};

} // namespace

void tabelleNimmtZuwachs(QWidget *fenster, QWidget *tabelle, Qt::Orientations richtungen)
{
    fenster->setMinimumSize(fenster->size());
    fenster->setMaximumSize(richtungen & Qt::Horizontal ? QWIDGETSIZE_MAX : fenster->width(),
                            richtungen & Qt::Vertical ? QWIDGETSIZE_MAX : fenster->height());
    new Zuwachs(fenster, tabelle, richtungen);
}

} // namespace kerfa
