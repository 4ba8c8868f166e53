#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace kerfa {

// One finding of a check, a parser, an importer or a write service: what is wrong, and where.
// Parsers and services return findings as values and never show a dialog; a window shows them
// in the program's one message form (see Findings::message).
struct Finding
{
    enum class Severity { Error, Warning, Note };

    QString text;          // German text, as the user reads it
    int line = 0;          // 1-based line or row of the input; 0 when the finding has no line
    QString field;         // field, column or item the finding is about; may be empty
    Severity severity = Severity::Error;

    bool operator==(const Finding &other) const = default;
};

// An ordered list of findings.
class Findings
{
public:
    Findings() = default;

    Findings &add(const QString &text, int line = 0, const QString &field = {},
                  Finding::Severity severity = Finding::Severity::Error);
    Findings &add(const Finding &finding);
    Findings &warn(const QString &text, int line = 0, const QString &field = {});
    Findings &append(const Findings &other);

    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return int(m_items.size()); }
    bool hasErrors() const;
    const Finding &at(int i) const { return m_items.at(i); }
    const QVector<Finding> &items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The texts in order, without line numbers.
    QStringList texts() const;
    // The message the windows show: the heading (when not empty), then one finding a line,
    // "Zeile N: " before a finding that has a line.
    QString message(const QString &heading = {}, const QString &lineBreak = QStringLiteral("\n")) const;

    bool operator==(const Findings &other) const = default;

private:
    QVector<Finding> m_items;
};

} // namespace kerfa
