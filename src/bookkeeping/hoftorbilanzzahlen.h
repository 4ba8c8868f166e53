#pragma once

#include <QString>

namespace kerfa::bookkeeping {

// Numbers of the nutrient balance: two decimals with "." as the decimal mark, right-aligned in
// a column of n characters. A text longer than the column loses decimals from the right, but
// never an integer digit: such a number is written whole and the column grows (100000 in 8
// characters is "100000.0", 1234567890 in 9 stays "1234567890.").
QString zahlRechts(float wert, int n);
// Integer digits (with a minus sign) of the value as zahlRechts writes it.
int ganzzahlStellen(float wert);
// The number at the start of the text after leading blanks, "." as decimal mark; 0 when the
// text does not begin with a number.
float zahlAmAnfang(const QString &text);

} // namespace kerfa::bookkeeping
