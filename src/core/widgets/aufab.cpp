/*
 * Stacks two arrow buttons without margins or spacing and turns their clicks into schritt(1) or
 * schritt(-1); the owner changes the count box's value.
 */
#include "aufab.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kerfa {

AufAb::AufAb(const QString &name, const QString &beschriftung, QWidget *parent)
    : QWidget(parent), m_hoch(new QToolButton(this)), m_runter(new QToolButton(this))
{
    setObjectName(name);
    setAccessibleName(beschriftung);
    m_hoch->setArrowType(Qt::UpArrow);
    m_runter->setArrowType(Qt::DownArrow);
    m_hoch->setAccessibleName(beschriftung + QStringLiteral(" +1"));
    m_runter->setAccessibleName(beschriftung + QStringLiteral(" -1"));
    // With no focus, clicking an arrow leaves the keyboard focus in the count box.
    m_hoch->setFocusPolicy(Qt::NoFocus);
    m_runter->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_hoch);
    layout->addWidget(m_runter);
    connect(m_hoch, &QToolButton::clicked, this, [this] { emit schritt(1); });
    connect(m_runter, &QToolButton::clicked, this, [this] { emit schritt(-1); });
}

} // namespace kerfa
