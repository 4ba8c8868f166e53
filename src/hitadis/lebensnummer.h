#pragma once

#include <QString>

namespace kerfa::hitadis {

// An ear tag of an import file in the German form: a 15-digit number "276000987654321" becomes
// "DE 09 876 54321" (digits 1 to 5, the country code and its padding, are dropped). Returned
// unchanged when `umwandeln` is false, or when the text begins with "DE" (in either case),
// holds a blank or is not exactly 15 characters long. The milk-recording import and the herd import share it; an
// animal is met by its tag's key, lebensnummerSchluessel (core/ohrmarkenschluessel.h).
QString lebensnummerindeformat(const QString &text, bool umwandeln);

} // namespace kerfa::hitadis
