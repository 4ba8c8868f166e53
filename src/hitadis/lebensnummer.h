#pragma once

#include <QString>

namespace kerfa::hitadis {

// An ear tag of an import file in the German form: a 15-digit number "276000987654321" becomes
// "DE 09 876 54321" (digits 1 to 5, the country code and its padding, are dropped). Returned
// unchanged when `umwandeln` is false, or when the text begins with "DE" (in either case),
// holds a blank or is not exactly 15 characters long. The milk-recording import and the herd import share it.
QString lebensnummerindeformat(const QString &text, bool umwandeln);

// The key under which two ear tags name the same animal: its national number (the two-digit
// state code and eight digits). A tag that begins with "DE" and holds ten digits gives those ten
// digits ("DE 09 876 54321"), a 15-digit tag beginning "27600" its last ten digits
// ("276000987654321"): both give the same key. Any other tag is its own key, trimmed, and
// never meets a national number. Letter case does not count ("de 09 876 54321" is
// "DE 09 876 54321"). The empty text for a blank tag.
QString lebensnummerSchluessel(const QString &text);

} // namespace kerfa::hitadis
