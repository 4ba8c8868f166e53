// The ear-tag conversion of the imports.
#include "hitadis/lebensnummer.h"

#include <gtest/gtest.h>

using kerfa::hitadis::lebensnummerindeformat;

namespace {

// One conversion case: the input, whether conversion is requested, and the expected result.
struct Fall
{
    const char *eingabe;
    bool umwandeln;
    const char *erwartet;
};

class Lebensnummer : public ::testing::TestWithParam<Fall>
{
};

// Only a string of exactly 15 characters without a blank is converted, and only when requested.
TEST_P(Lebensnummer, WirdNurAlsFuenfzehnstelligeZahlUmgewandelt)
{
    const Fall f = GetParam();
    EXPECT_EQ(lebensnummerindeformat(QString::fromUtf8(f.eingabe), f.umwandeln), QString::fromUtf8(f.erwartet));
}

// Worked example: "276000987654321" drops its first five characters; characters 6–7 become "09",
// 8–10 "876" and 11–15 "54321", behind "DE ".
INSTANTIATE_TEST_SUITE_P(Faelle, Lebensnummer,
                         ::testing::Values(Fall{"276000987654321", true, "DE 09 876 54321"},
                                           Fall{"276000987654321", false, "276000987654321"},
                                           // already German, with a blank, or not 15 characters: unchanged
                                           Fall{"DE0987654321123", true, "DE0987654321123"},
                                           Fall{"27600098765 321", true, "27600098765 321"},
                                           Fall{"27600098765432", true, "27600098765432"},
                                           Fall{"2760009876543210", true, "2760009876543210"},
                                           Fall{"", true, ""},
                                           // letters are not refused: the position rule alone counts
                                           Fall{"040000AB1234567", true, "DE 0A B12 34567"}));

} // namespace
