/*
 * Keeps findings in the order they were added. add, warn and append return the list itself so
 * calls can be chained. The read side either checks severities or flattens the findings into texts
 * or one message.
 */
#include "findings.h"

#include <algorithm>

namespace kerfa {

Findings &Findings::add(const QString &text, int line, const QString &field, Finding::Severity severity)
{
    m_items.append(Finding{text, line, field, severity});
    return *this;
}

Findings &Findings::add(const Finding &finding)
{
    m_items.append(finding);
    return *this;
}

Findings &Findings::warn(const QString &text, int line, const QString &field)
{
    return add(text, line, field, Finding::Severity::Warning);
}

Findings &Findings::append(const Findings &other)
{
    m_items += other.m_items;
    return *this;
}

bool Findings::hasErrors() const
{
    // Only Error counts; a list holding just warnings or notes has no errors.
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const Finding &f) { return f.severity == Finding::Severity::Error; });
}

QStringList Findings::texts() const
{
    QStringList out;
    out.reserve(m_items.size());
    for (const Finding &f : m_items)
        out << f.text;
    return out;
}

QString Findings::message(const QString &heading, const QString &lineBreak) const
{
    QStringList lines;
    // An empty heading adds no line, so the message does not start with a line break.
    if (!heading.isEmpty())
        lines << heading;
    for (const Finding &f : m_items)
        lines << (f.line > 0 ? QStringLiteral("Zeile %1: %2").arg(f.line).arg(f.text) : f.text);
    return lines.join(lineBreak);
}

} // namespace kerfa
