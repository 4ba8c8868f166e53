#pragma once

#include <QString>

namespace kerfa::hitadis {

// An ear tag of an import file in the German form: a 15-digit number "276000987654321" becomes
// "DE 09 876 54321" (digits 1 to 5, the country code and its padding, are dropped). Returned
// unchanged when `umwandeln` is false, or when the text begins with "DE" (in either case),
// holds a blank or is not exactly 15 characters long. The milk-recording import and the herd import share it.
QString lebensnummerindeformat(const QString &text, bool umwandeln);

// The one key under which an ear tag names an animal, for every import that looks an animal up
// by its tag: the herd import (animals and their events, the HIT births' dams) and the
// milk-recording import. A tag that begins with "DE" and holds ten digits besides blanks gives
// those ten digits ("DE 09 876 54321", "DE0987654321"); with `nationaleForm`, a 15-digit tag
// beginning "27600" gives its last ten digits ("276000987654321"): each gives the same key.
// Any other tag is its own key without its blanks ("AT 123 456" is "AT123456") and never meets
// a national number. Letter case does not count ("de 09 876 54321" is "DE 09 876 54321"), nor do
// the characters nobody sees: the tag is read as it looks (kerfa::sichtbareOhrmarke: a format
// character such as U+FEFF or a soft hyphen is passed over, a space separator such as U+00A0 or
// U+2009 and a tab are a blank, full-width digits are digits), so "DE", U+00A0, "0911100062" is
// "DE 0911100062". The empty text for a blank tag. The milk-recording import
// passes `nationaleForm` as its check box "Dabenabgleich nach DE-Lebensnummern" says; the herd
// import always meets the 15-digit form.
QString lebensnummerSchluessel(const QString &text, bool nationaleForm = true);

} // namespace kerfa::hitadis
