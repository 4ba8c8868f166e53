#include "fensterteile.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace kerfa::output {

QCheckBox *ankreuzfeld(const QString &name, const QString &text, QWidget *parent)
{
    auto *k = new QCheckBox(text, parent);
    k->setObjectName(name);
    k->setAccessibleName(text);
    return k;
}

QRadioButton *optionsfeld(const QString &name, const QString &text, QWidget *parent)
{
    auto *o = new QRadioButton(text, parent);
    o->setObjectName(name);
    o->setAccessibleName(text);
    return o;
}

QListWidget *feldliste(const QString &beschriftung, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QStringLiteral("liste"));
    l->setAccessibleName(beschriftung);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    return l;
}

void feldlisteFuellen(QListWidget *liste, const QStringList &eintraege, const QStringList &gewaehlt)
{
    liste->clear();
    liste->addItems(eintraege);
    feldlisteWaehlen(liste, gewaehlt);
}

QStringList feldlisteGewaehlt(const QListWidget *liste)
{
    QStringList out;
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->isSelected())
            out << liste->item(i)->text();
    }
    return out;
}

void feldlisteWaehlen(QListWidget *liste, const QStringList &gewaehlt)
{
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setSelected(gewaehlt.contains(liste->item(i)->text()));
}

void feldlisteAlle(QListWidget *liste, bool alle)
{
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setSelected(alle);
}

} // namespace kerfa::output
