#include "entry.h"

namespace kerfa::booking {

QString EntryState::value(int kind, const QString &field) const
{
    const FieldSpec *f = kindSpec(kind).byField(field);
    return f ? text(*f) : QString();
}

void EntryState::setValue(int kind, const QString &field, const QString &value)
{
    if (const FieldSpec *f = kindSpec(kind).byField(field))
        text(*f) = value;
}

} // namespace kerfa::booking
