/*
 * Helpers for a multi-select list of field names: fill it, read the chosen texts back and set or
 * clear the choice. Selection is matched by item text.
 */
#include "fensterteile.h"

#include "core/widgets/steuerelemente.h"

#include <QListWidget>

namespace kerfa::output {

QListWidget *feldliste(const QString &beschriftung, QWidget *parent)
{
    auto *l = listenfeld(QStringLiteral("liste"), beschriftung, parent);
    // MultiSelection lets each click toggle one entry without holding a modifier key.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    return l;
}

void feldlisteFuellen(QListWidget *liste, const QStringList &eintraege, const QStringList &gewaehlt)
{
    // clear() removes the old items along with their selection, so only the names in gewaehlt end
    // up chosen.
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
