#pragma once

#include "kinds.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kerfa::booking {

// zahllesen of a copy: the entry text itself stays as typed.
float zahlwert(QString text);

// What the entry area of the event window holds: the texts, items and visibility of its
// numbered controls. The window mirrors it; the logic and the store work on it alone.
struct EntryState
{
    QString tdat;
    std::array<QString, TextBoxCount> t;
    std::array<int, TextBoxCount> eingabeart{};
    std::array<int, TextBoxCount> maxLength{};
    std::array<bool, TextBoxCount> tVisible{};
    std::array<QString, ListCount> kom;
    std::array<QStringList, ListCount> komItems;
    std::array<bool, ListCount> komVisible{};
    std::array<bool, ListCount> komPickOnly{};
    std::array<QString, RowCount + 1> bezi;
    std::array<bool, RowCount + 1> beziVisible{};
    QString bezueber;

    QString &text(const FieldSpec &f) { return f.control == Control::T ? t[size_t(f.index)] : kom[size_t(f.index)]; }
    const QString &text(const FieldSpec &f) const
    {
        return f.control == Control::T ? t[size_t(f.index)] : kom[size_t(f.index)];
    }
    // The entry field of a column of the kind's table; empty when the kind has no such field.
    QString value(int kind, const QString &field) const;
    void setValue(int kind, const QString &field, const QString &text);
};

} // namespace kerfa::booking
