#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

namespace kerfa {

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

} // namespace kerfa
