/*
 * Supplies "now" through a virtual call, and today() derives its date from it; SystemClock reads
 * the real time, while FixedClock returns a stored moment that set() can change.
 */
#pragma once

#include <QDate>
#include <QDateTime>

namespace kerfa {

// Source of "today" and "now"; tests inject a fixed clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    // A bare date becomes noon of that day, twelve hours after its start.
    explicit FixedClock(QDate day) : m_at(day.startOfDay().addSecs(12 * 3600)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

} // namespace kerfa
