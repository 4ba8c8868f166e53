#include "ordnerbaum.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

namespace kerfa {

namespace {

const QString nachfuehrungName = QStringLiteral("ordnerbaumNachfuehrung");

// Keeps the folder that ordnerbaumOeffnen chose in view while the model fills the folders above
// it (each loaded folder inserts and sorts rows, which pushes the chosen row out of view) and
// when the tree gets its size on showing. It lets go as soon as the user scrolls or moves on.
class Nachfuehrung : public QObject
{
public:
    Nachfuehrung(QTreeView *baum, QFileSystemModel *modell) : QObject(baum), m_baum(baum)
    {
        setObjectName(nachfuehrungName);
        connect(modell, &QFileSystemModel::directoryLoaded, this, &Nachfuehrung::nachfuehren);
        connect(modell, &QAbstractItemModel::layoutChanged, this, &Nachfuehrung::nachfuehren);
        connect(modell, &QAbstractItemModel::rowsInserted, this, &Nachfuehrung::nachfuehren);
        connect(baum->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &Nachfuehrung::loslassen);
        baum->viewport()->installEventFilter(this);
    }

    void setzen(const QModelIndex &ziel)
    {
        m_ziel = ziel;
        nachfuehren();
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Show)
            nachfuehren();
        else if (ereignis->type() == QEvent::Wheel)
            loslassen();
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    void loslassen() { m_ziel = QPersistentModelIndex(); }

    void nachfuehren()
    {
        if (!m_ziel.isValid())
            return;
        if (m_baum->currentIndex() != QModelIndex(m_ziel)) {
            loslassen();
            return;
        }
        const QModelIndex ziel(m_ziel);
        for (QModelIndex p = ziel.parent(); p.isValid(); p = p.parent())
            m_baum->expand(p);
        m_baum->expand(ziel);
        // In the middle, so that the folders inside it show below it; from the left edge, where
        // the names of the deeper folders begin.
        m_baum->scrollTo(ziel, QAbstractItemView::PositionAtCenter);
        m_baum->horizontalScrollBar()->setValue(0);
    }

    QTreeView *m_baum;
    QPersistentModelIndex m_ziel;
};

} // namespace

QTreeView *ordnerbaum(QWidget *parent, QFileSystemModel **modell)
{
    auto *m = new QFileSystemModel(parent);
    m->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m->setRootPath(QDir::rootPath());
    auto *baum = new QTreeView(parent);
    baum->setObjectName(QStringLiteral("verzeichnis"));
    baum->setAccessibleName(QStringLiteral("Verzeichnis"));
    baum->setModel(m);
    for (int c = 1; c < m->columnCount(); ++c)
        baum->hideColumn(c);
    baum->header()->hide();
    // The name column is as wide as the longest name shown: a long name makes the tree scroll
    // sideways instead of cutting every name.
    baum->header()->setStretchLastSection(false);
    baum->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Room for a name of 26 characters five folders below the root (six steps of indentation
    // with the root's own), beside its symbol.
    const QFontMetrics fm(baum->font());
    baum->setMinimumWidth(6 * baum->indentation() + fm.horizontalAdvance(QStringLiteral("Milchleistungsprüfung 2009"))
                          + baum->iconSize().width() + fm.height() + 2 * fm.averageCharWidth()
                          + 2 * baum->frameWidth());
    new Nachfuehrung(baum, m);
    if (modell)
        *modell = m;
    return baum;
}

void ordnerbaumOeffnen(QTreeView *baum, const QString &ordner)
{
    auto *m = qobject_cast<QFileSystemModel *>(baum->model());
    if (!m)
        return;
    const QModelIndex i = m->index(QDir::cleanPath(ordner));
    if (!i.isValid())
        return;
    baum->setCurrentIndex(i);
    if (auto *n = static_cast<Nachfuehrung *>(baum->findChild<QObject *>(nachfuehrungName, Qt::FindDirectChildrenOnly)))
        n->setzen(i);
}

QLineEdit *ordnerpfadfeld(QWidget *parent)
{
    auto *feld = new QLineEdit(parent);
    feld->setObjectName(QStringLiteral("ordnerpfad"));
    feld->setAccessibleName(QStringLiteral("Gewählter Ordner"));
    feld->setReadOnly(true);
    return feld;
}

void ordnerpfadZeigen(QLineEdit *feld, const QString &ordner)
{
    const QString pfad = QDir::toNativeSeparators(ordner);
    feld->setText(pfad);
    feld->setToolTip(pfad);
    // The end of the path names the folder: it stays in view when the path is longer than the field.
    feld->setCursorPosition(int(pfad.size()));
}

void groesseSetzen(QWidget *fenster, const QSize &mindestens)
{
    QSize groesse = fenster->sizeHint().expandedTo(mindestens);
    if (const QScreen *s = fenster->screen())
        groesse = groesse.boundedTo(s->availableGeometry().size());
    fenster->resize(groesse);
}

} // namespace kerfa
