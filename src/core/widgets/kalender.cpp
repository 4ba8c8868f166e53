/*
 * Gives the previous-month and next-month arrow buttons of a month calendar accessible names; each
 * button is found by Qt's internal object name, and one not found is left as it is.
 */
#include "kalender.h"

#include <QCalendarWidget>
#include <QToolButton>

namespace kerfa {

void kalenderpfeileBenennen(QCalendarWidget *calend)
{
    if (auto *b = calend->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        b->setAccessibleName(QStringLiteral("Vorheriger Monat"));
    if (auto *b = calend->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        b->setAccessibleName(QStringLiteral("Nächster Monat"));
}

} // namespace kerfa
