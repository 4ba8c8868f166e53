/*
 * Reads the number an entry text stands for, leaving the caller's text unchanged.
 */
#include "eingabe.h"

#include "core/kxsubs.h"

namespace kerfa::mastertables {

float zahl(const QString &text)
{
    QString kopie = text;
    return zahllesen(kopie);
}

} // namespace kerfa::mastertables
