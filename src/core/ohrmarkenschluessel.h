#pragma once

// The one key under which an ear tag names an animal, a bull or a number of the ear-tag stock,
// wherever a tag is looked up: the imports and the keyboard's doors alike.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVarLengthArray>

namespace kerfa {

// The key of an ear tag. A tag that begins with "DE" and holds ten digits besides blanks gives
// those ten digits ("DE 09 876 54321", "DE0987654321"); with `nationaleForm`, a 15-digit tag
// beginning "27600" gives its last ten digits ("276000987654321"): each gives the same key.
// Any other tag is its own key without its blanks ("AT 123 456" is "AT123456") and never meets
// a national number. Letter case does not count ("de 09 876 54321" is "DE 09 876 54321"), nor do
// the characters nobody sees: the tag is read as it looks (sichtbareOhrmarke, core/zeichensatz.h:
// a format character such as U+FEFF or a soft hyphen is passed over, a space separator such as
// U+00A0 or U+2009 and a tab are a blank, full-width digits are digits), so "DE", U+00A0,
// "0911100062" is "DE 0911100062". The empty text for a blank tag.
//
// The herd import (its animals and events, the HIT births' dams) and the milk-recording import
// meet an animal by it (the milk-recording import passes `nationaleForm` as its check box
// "Dabenabgleich nach DE-Lebensnummern" says; the herd import always meets the 15-digit form).
// The keyboard's doors compare by it with the national form: the duplicate checks of the animal
// editor (tierPruefen), the semen tank and the ear-tag stock, the tank's bull lookup (findBull)
// and the calving's calf and sire. In SQL the connection offers it as lebensnummerschluessel(x)
// (core/db/collation.cpp).
QString lebensnummerSchluessel(const QString &text, bool nationaleForm = true);

// The same key, with the national form, of a tag given as its UTF-8 bytes (a value of the
// database): a tag of printable ASCII alone, as nearly every stored one is, is read without
// building a text, nor a block of memory for a key of up to 32 bytes. Returns the key's UTF-8 bytes.
QVarLengthArray<char, 32> lebensnummerSchluesselUtf8(QByteArrayView utf8);

// Where several stored rows share one key (a semen tank or an ear-tag stock written before it
// refused a second number), a tag typed exactly as a row's number is that row's: the same text,
// or the same once it is read as it looks (sichtbareOhrmarke, trimmed). The spellings a stored
// number is compared with, in this order; the lookups take the first row of the key only when no
// row is spelt so.
QStringList ohrmarkenSchreibweisen(const QString &tag);
// The end of a lookup among the rows whose Lebensnummer has one key: the row spelt as the tag
// first (ohrmarkenSchreibweisen), else the lowest ID, one row (" ORDER BY … LIMIT 1"), and the
// two values it binds, after the values of the statement before it.
QString schreibweiseZuerstSql();
QVariantList schreibweiseZuerstWerte(const QString &tag);

} // namespace kerfa
