#include "steuerelemente.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kerfa {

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
    if (modell)
        *modell = m;
    return baum;
}

void aufBildschirmZentrieren(QWidget *fenster)
{
    if (QScreen *s = fenster->screen())
        fenster->move(s->availableGeometry().center() - fenster->rect().center());
}

QPushButton *knopf(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *eingabefeld(const QString &name, const QString &beschriftung, QWidget *parent, Eingabeverhalten verhalten,
                       int maxLaenge)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(beschriftung);
    if (maxLaenge > 0)
        e->setMaxLength(maxLaenge);
    eingabefeldEinrichten(e, std::move(verhalten));
    return e;
}

QComboBox *auswahlfeld(const QString &name, const QString &beschriftung, QWidget *parent, Eingabeverhalten verhalten)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(beschriftung);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    eingabefeldEinrichten(c, std::move(verhalten));
    return c;
}

QLabel *beschriftung(const QString &text, QWidget *feld, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(feld);
    return l;
}

} // namespace kerfa
