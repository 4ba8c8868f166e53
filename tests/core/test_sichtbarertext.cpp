// A text as it looks (a name) and an ear tag as it looks: the characters nobody sees are decided
// by their Unicode class, so every character of a kind is read alike, also one outside the basic
// plane; only an ear tag folds the compatibility forms.
#include "core/zeichensatz.h"

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

struct Fall
{
    const char *name;
    QString text;
    QString sichtbar;   // sichtbarerText: the name's rule
    QString marke;      // sichtbareOhrmarke: the ear tag's rule
};

std::ostream &operator<<(std::ostream &o, const Fall &f)
{
    return o << f.name;
}

class SichtbarerText : public ::testing::TestWithParam<Fall>
{
};

} // namespace

TEST_P(SichtbarerText, NachDerKlasseDerZeichen)
{
    const Fall &f = GetParam();
    EXPECT_EQ(sichtbarerText(f.text), f.sichtbar);
    EXPECT_EQ(sichtbareOhrmarke(f.text), f.marke);
    // What looks so stays so.
    EXPECT_EQ(sichtbarerText(f.sichtbar), f.sichtbar);
    EXPECT_EQ(sichtbareOhrmarke(f.marke), f.marke);
}

INSTANTIATE_TEST_SUITE_P(
    Zeichen, SichtbarerText,
    ::testing::Values(
        Fall{"ascii", QStringLiteral("DE 09 111 00062"), QStringLiteral("DE 09 111 00062"), QStringLiteral("DE 09 111 00062")},
        // Format characters (Cf) are dropped: a soft hyphen, the marks and embeddings of the writing
        // direction, an invisible operator, a byte order mark, a tag character outside the basic
        // plane.
        Fall{"weiches_trennzeichen", QStringLiteral("DE\u00AD0911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"richtungsmarken", QStringLiteral("\u200FDE\u200E0911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"einbettung", QStringLiteral("\u202ADE 0911100062\u202C"), QStringLiteral("DE 0911100062"), QStringLiteral("DE 0911100062")},
        Fall{"unsichtbares_mal", QStringLiteral("DE\u20620911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"bom_und_nullbreite", QStringLiteral("\uFEFFDE\u200B0911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"sprachmarke_ausserhalb_der_ebene", QStringLiteral("DE\U000E00010911100062"), QStringLiteral("DE0911100062"),
             QStringLiteral("DE0911100062")},
        // Space separators (Zs) and a tab are a blank, where they stand (also at either end).
        Fall{"tab", QStringLiteral("DE\t0911100062"), QStringLiteral("DE 0911100062"), QStringLiteral("DE 0911100062")},
        Fall{"schmales_leerzeichen", QStringLiteral("DE\u20090911100062"), QStringLiteral("DE 0911100062"), QStringLiteral("DE 0911100062")},
        Fall{"geschuetzte_leerzeichen", QStringLiteral("\u00A0DE\u202F0911100062\u3000"), QStringLiteral(" DE 0911100062 "),
             QStringLiteral(" DE 0911100062 ")},
        // Only the ear tag folds full-width digits and letters into the ones they look like.
        Fall{"vollbreite_ziffern", QStringLiteral("DE \uFF10\uFF19\uFF11"), QStringLiteral("DE \uFF10\uFF19\uFF11"), QStringLiteral("DE 091")},
        Fall{"vollbreite_buchstaben", QStringLiteral("\uFF24\uFF25 091"), QStringLiteral("\uFF24\uFF25 091"), QStringLiteral("DE 091")},
        // Letters, umlauts and a character outside the basic plane that is seen stay.
        Fall{"name", QStringLiteral("J\u00F6\u00DFi\u00A0\u00C4nne"), QStringLiteral("J\u00F6\u00DFi \u00C4nne"),
             QStringLiteral("J\u00F6\u00DFi \u00C4nne")},
        Fall{"bild_ausserhalb_der_ebene", QStringLiteral("Kuh \U0001F42E"), QStringLiteral("Kuh \U0001F42E"), QStringLiteral("Kuh \U0001F42E")}),
    [](const auto &p) { return std::string(p.param.name); });
