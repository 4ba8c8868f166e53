#pragma once

// Small builders shared by the report windows: named check boxes, option buttons and the
// multi-select field list.

#include <QStringList>

class QCheckBox;
class QListWidget;
class QRadioButton;
class QWidget;

namespace kerfa::output {

QCheckBox *ankreuzfeld(const QString &name, const QString &text, QWidget *parent);
QRadioButton *optionsfeld(const QString &name, const QString &text, QWidget *parent);

// The field list `liste`: entries in order, several chosen at a time.
QListWidget *feldliste(const QString &beschriftung, QWidget *parent);
void feldlisteFuellen(QListWidget *liste, const QStringList &eintraege, const QStringList &gewaehlt);
QStringList feldlisteGewaehlt(const QListWidget *liste);
void feldlisteWaehlen(QListWidget *liste, const QStringList &gewaehlt);
void feldlisteAlle(QListWidget *liste, bool alle);

} // namespace kerfa::output
