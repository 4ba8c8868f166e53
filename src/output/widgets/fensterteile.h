#pragma once

// The multi-select field list shared by the report windows (their check boxes and option buttons
// come from the control factory, core/widgets/steuerelemente.h).

#include <QStringList>

class QListWidget;
class QWidget;

namespace kerfa::output {

// The field list `liste`: entries in order, several chosen at a time.
QListWidget *feldliste(const QString &beschriftung, QWidget *parent);
void feldlisteFuellen(QListWidget *liste, const QStringList &eintraege, const QStringList &gewaehlt);
QStringList feldlisteGewaehlt(const QListWidget *liste);
void feldlisteWaehlen(QListWidget *liste, const QStringList &gewaehlt);
void feldlisteAlle(QListWidget *liste, bool alle);

} // namespace kerfa::output
