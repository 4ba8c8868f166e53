/*
 * Reads and writes an entry control's text by the table column that the control stores into.
 */
#include "entry.h"

#include "core/kxsubs.h"

namespace kerfa::booking {

float zahlwert(QString text)
{
    return zahllesen(text);
}

QString EntryState::value(int kind, const QString &field) const
{
    const FieldSpec *f = kindSpec(kind).byField(field);
    // An unknown column reads as empty, and setValue then writes nothing.
    return f ? text(*f) : QString();
}

void EntryState::setValue(int kind, const QString &field, const QString &value)
{
    if (const FieldSpec *f = kindSpec(kind).byField(field))
        text(*f) = value;
}

} // namespace kerfa::booking
