#pragma once

#include "core/widgets/steuerelemente.h"

#include <QObject>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace kerfa::mastertables {

// A button of a master-table window under its control name (the shared factory).
using kerfa::knopf;

// Up/down arrows beside a count box; the box's value is stepped by the owner.
class AufAb : public QWidget
{
    Q_OBJECT

public:
    AufAb(const QString &name, const QString &beschriftung, QWidget *parent = nullptr);

signals:
    void schritt(int richtung);

private:
    QToolButton *m_hoch;
    QToolButton *m_runter;
};

} // namespace kerfa::mastertables
