// A text as it looks (a name) and an ear tag as it looks: the characters nobody sees are decided
// by what Unicode says of them (Default_Ignorable_Code_Point, the class), so every character of a
// kind is read alike, also one outside the basic plane; a name is composed, only an ear tag folds
// the compatibility forms.
#include "core/zeichensatz.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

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
        // The characters Unicode marks Default_Ignorable_Code_Point outside class Cf are dropped
        // too: the variation selectors (U+FE0F after a digit from a phone, U+FE00, U+E0100
        // outside the basic plane), the combining grapheme joiner U+034F, U+17B4, U+180B, the
        // Hangul fillers (U+3164 and U+FFA0 would fold into U+1160 in a tag) and the blank
        // Braille pattern U+2800, which shows nothing either.
        Fall{"variantenwahl_nach_ziffer", QStringLiteral("DE 0911100062\uFE0F"), QStringLiteral("DE 0911100062"),
             QStringLiteral("DE 0911100062")},
        Fall{"variantenwahl_fe00", QStringLiteral("DE\uFE000911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"variantenwahl_ausserhalb_der_ebene", QStringLiteral("DE 09111\U000E010000062"), QStringLiteral("DE 0911100062"),
             QStringLiteral("DE 0911100062")},
        Fall{"graphemverbinder", QStringLiteral("DE\u034F0911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"khmer_vokal", QStringLiteral("DE\u17B40911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"mongolische_variante", QStringLiteral("DE\u180B0911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        Fall{"hangul_fueller", QStringLiteral("\u115FDE\u11600911100062\u3164\uFFA0"), QStringLiteral("DE0911100062"),
             QStringLiteral("DE0911100062")},
        Fall{"braille_leer", QStringLiteral("DE\u28000911100062"), QStringLiteral("DE0911100062"), QStringLiteral("DE0911100062")},
        // Line and paragraph separators (Zl, Zp) are a blank like the space separators.
        Fall{"zeilen_und_absatztrenner", QStringLiteral("DE\u20280911100062\u2029"), QStringLiteral("DE 0911100062 "),
             QStringLiteral("DE 0911100062 ")},
        // A name written decomposed is composed (NFC), as a keyboard writes it: "Mu", U+0308,
        // "ller" is "Müller"; a combining grapheme joiner between them no longer keeps them apart.
        Fall{"zerlegter_name", QStringLiteral("Mu\u0308ller"), QStringLiteral("M\u00FCller"), QStringLiteral("M\u00FCller")},
        Fall{"zerlegte_grossbuchstaben", QStringLiteral("MU\u0308LLER JO\u0308SSI"), QStringLiteral("M\u00DCLLER J\u00D6SSI"),
             QStringLiteral("M\u00DCLLER J\u00D6SSI")},
        Fall{"zerlegt_mit_graphemverbinder", QStringLiteral("Mu\u034F\u0308ller"), QStringLiteral("M\u00FCller"),
             QStringLiteral("M\u00FCller")},
        // Letters, umlauts and a character outside the basic plane that is seen stay.
        Fall{"name", QStringLiteral("J\u00F6\u00DFi\u00A0\u00C4nne"), QStringLiteral("J\u00F6\u00DFi \u00C4nne"),
             QStringLiteral("J\u00F6\u00DFi \u00C4nne")},
        Fall{"bild_ausserhalb_der_ebene", QStringLiteral("Kuh \U0001F42E"), QStringLiteral("Kuh \U0001F42E"), QStringLiteral("Kuh \U0001F42E")}),
    [](const auto &p) { return std::string(p.param.name); });

// Rule: the characters that show nothing are every one Unicode marks Default_Ignorable_Code_Point
// (the table of Unicode 15.0 the program holds, compared here with the ICU it is built with), every
// other format character and U+2800; the blanks are the separators of classes Zs, Zl and Zp and the
// tab. Every code point is asked, so a range of the table cut short or a fast path that passes a
// character over shows.
TEST(Zeichen, UnsichtbarIstWasUnicodeIgnorierbarNennt)
{
    int falsch = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const bool ignorierbar = u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
        const QChar::Category klasse = QChar::category(c);
        const bool unsichtbar = ignorierbar || klasse == QChar::Other_Format || c == 0x2800;
        const bool leer = c == u'\t' || klasse == QChar::Separator_Space || klasse == QChar::Separator_Line
                       || klasse == QChar::Separator_Paragraph;
        if (breitenlos(c) != unsichtbar || leerzeichenart(c) != leer) {
            ADD_FAILURE() << std::hex << "U+" << uint(c) << ": breitenlos " << breitenlos(c) << ", leerzeichenart "
                          << leerzeichenart(c);
            if (++falsch > 10)
                break;
        }
    }
}

// Rule: what a run of bytes was written as is judged on its characters composed. Valid UTF-8 whose
// characters code page 1252 holds, or one of whose sequences holds a byte the code page does not
// define ("Ł" C5 81), is a UTF-8 writer's in any file; valid UTF-8 of letters the code page lacks
// follows the file's way and votes for UTF-8; the characters code page 1252 text forms by chance
// (a letter followed by a no-break space or a quote) vote for code page 1252, as does a mark left
// over after composing.
TEST(Zeichen, WasBytesGeschriebenSind)
{
    struct Fall
    {
        const char *name;
        QByteArray bytes;
        Bytesart art;
    };
    const Fall faelle[] = {
        {"ASCII", "Anna", Bytesart::Ascii},
        {"Umlaute", "J\xC3\xB6\xC3\x9Fi", Bytesart::Utf8},
        {"Nullbreite in der Ohrmarke", "DE\xE2\x80\x8B" "09", Bytesart::Utf8},
        {"Ł mit dem Byte 81", "\xC5\x81ucja", Bytesart::Utf8},
        {"ě", "Kv\xC4\x9Bta", Bytesart::Utf8Fremd},
        {"Ç und ğ", "\xC3\x87i\xC4\x9F" "dem", Bytesart::Utf8Fremd},
        {"ż", "Bo\xC5\xBC" "ena", Bytesart::Utf8Fremd},
        {"griechisch", "\xCE\x91\xCE\xBD\xCE\xBD\xCE\xB1", Bytesart::Utf8Fremd},
        {"Ä und weiches Trennzeichen", "\xC4\xAD" "nne", Bytesart::Utf8Fremd},
        {"É und geschütztes Leerzeichen", "JOS\xC9\xA0II", Bytesart::Utf8Zufall},
        {"É und Apostroph", "ANDR\xC9\x92S", Bytesart::Utf8Zufall},
        {"ß und geschütztes Leerzeichen", "STRAU\xDF\xA0II", Bytesart::Utf8Zufall},
        {"zerlegtes ü", "Mu\xCC\x88ller", Bytesart::Utf8},
        {"Zeichen, das sich nicht zusammensetzt", "q\xCC\x88", Bytesart::Utf8Zufall},
        {"Angström-Zeichen", "\xE2\x84\xAB" "sa", Bytesart::Utf8},
        {"Windows-1252", "J\xF6\xDFi", Bytesart::KeinUtf8},
        {"beides", "\xC3\xA4\xFC", Bytesart::KeinUtf8},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(int(bytesart(f.bytes)), int(f.art)) << f.name;
    EXPECT_TRUE(utf8Stimme(Bytesart::Utf8Fremd));
    EXPECT_FALSE(utf8Stimme(Bytesart::Utf8Zufall));
    EXPECT_TRUE(alsUtf8(Bytesart::Utf8Zufall, true));
    EXPECT_FALSE(alsUtf8(Bytesart::Utf8Fremd, false));
    EXPECT_TRUE(alsUtf8(Bytesart::Utf8, false));
}
