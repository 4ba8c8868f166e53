#pragma once

// Character sets of the files the program reads: code page 1252 (one character a byte, the
// program's own files) and UTF-8 as partners write it, read leniently so that no byte is ever
// lost or replaced. The ADIS reader (hitadis/adis.h) chooses among the reading ways line by line;
// the HIT lists and the other line files use the same decoding.

#include "core/findings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <optional>

namespace kerfa {

// ---- Code page 1252 ----

// The character of code page 1252 for a byte. The five places the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep the byte's Latin-1 character (an invisible control
// character), so one byte stays one position and nothing is lost.
QChar cp1252Zeichen(unsigned char b);
// True for the five bytes code page 1252 does not define.
bool cp1252Unbelegt(unsigned char b);
// True when code page 1252 holds the character (ASCII, U+00A0..U+00FF and the 27 characters of
// its range 0x80..0x9F).
bool inCp1252(QChar c);
// Bytes in code page 1252, one character a byte (see cp1252Zeichen).
QString decodeCp1252(QByteArrayView bytes);
// The same for one line of a file.
inline QString cp1252Zeile(QByteArrayView bytes) { return decodeCp1252(bytes); }
// The 1-based line of the first byte that code page 1252 leaves undefined (or a NUL byte);
// 0 when every byte can be read.
int cp1252UnlesbareZeile(const QByteArray &bytes);

// ---- Characters that cannot be seen ----

// A text copied from a web page, a spreadsheet, a phone or a pasted text carries characters where
// nobody sees them: format characters (a soft hyphen, a byte order mark, the zero-width
// characters, the marks and embeddings of the writing direction), variation selectors (U+FE0F
// after a digit from a phone), the Hangul fillers, blanks of other widths (a no-break space, a
// thin space), line and paragraph separators, a tab, and for digits and letters their full-width
// forms. What they are is decided by what Unicode says of the character, not by a list of the
// ones met so far, so a character of the same kind is read the same.

// True for a character that shows nothing and stands for nothing in a number, a code or a name:
// every character Unicode marks Default_Ignorable_Code_Point (the table of Unicode 15.0's
// DerivedCoreProperties.txt: U+00AD, U+034F, U+061C, U+115F/U+1160, U+17B4/U+17B5, U+180B to
// U+180F, U+200B to U+200F, U+202A to U+202E, U+2060 to U+206F, U+3164, U+FE00 to U+FE0F,
// U+FEFF, U+FFA0, U+FFF0 to U+FFF8, U+1BCA0 to U+1BCA3, U+1D173 to U+1D17A, U+E0000 to
// U+E0FFF), every other format character (general category Cf), and the blank Braille pattern
// U+2800, which shows nothing either.
bool breitenlos(char32_t c);
// True for a character that is a blank to the eye: a separator (general category Zs: the blank,
// U+00A0, U+2009, U+202F, U+3000 and the others; Zl and Zp: U+2028, U+2029) and a tab.
bool leerzeichenart(char32_t c);
// The text as it looks: without the characters that show nothing (breitenlos), each separator and
// tab a blank, composed (NFC: "u" and U+0308 are "ü", as a keyboard writes it) (a name, a note).
// The text itself when it is ASCII without a tab.
QString sichtbarerText(const QString &text);
// An ear tag as it looks: the same, and its compatibility forms folded (NFKC: full-width digits
// and letters are the digits and letters they look like). Every door of the program takes a
// tag so before it checks, compares or stores it: the imports, the animal editor, the event
// window, the ear-tag stock and the semen tank. Blanks at either end stay; each caller trims or
// pads the tag as its column asks.
QString sichtbareOhrmarke(const QString &text);

// ---- Reading ways ----

// How the bytes of a line became characters.
enum class Lesart {
    Cp1252,        // code page 1252, one character a byte, widths in bytes (our export)
    Utf8Zeichen,   // UTF-8, widths in characters
    Utf8Bytes,     // UTF-8, widths in bytes: each field cut from the bytes and decoded by itself
};
// The note that names the way a file was read: utf8GelesenText() for UTF-8 by characters; for code
// page 1252 the note of a file that pointed to UTF-8 (a byte order mark when `bom`, else UTF-8
// sequences: cp1252TrotzUtf8Text(false)).
QString lesartText(Lesart lesart, bool bom);
// The note of a file read as UTF-8 with widths in characters.
QString utf8GelesenText();
// The note of a code page 1252 file that holds UTF-8 sequences: most of its lines with bytes from
// 0x80 on are no valid UTF-8, or, with `fremdeZeichen`, are no valid UTF-8 or would give as UTF-8
// characters code page 1252 does not hold (see Bytesart).
QString cp1252TrotzUtf8Text(bool fremdeZeichen);
// The way as the notes name it in a sentence ("im Zeichensatz Windows-1252", "als UTF-8", ...).
QString lesartWorte(Lesart lesart);

// The number of characters (code points) of a text: a character outside the basic plane, two
// UTF-16 units, counts once. Positions and lengths of ADIS lines count so.
qsizetype zeichenzahl(QStringView text);

// The length of the well-formed UTF-8 sequence at b[i] (no overlong form, no surrogate, nothing
// above U+10FFFF): 1 for a byte below 0x80, 2 to 4 for a multi-byte sequence, 0 when the byte
// begins none.
int utf8Folge(const unsigned char *b, qsizetype i, qsizetype n);

// What the bytes from 0x80 on of a text are: how many multi-byte sequences are well-formed UTF-8
// and how many bytes belong to none.
struct Utf8Bild
{
    qsizetype folgen = 0;      // well-formed multi-byte sequences
    qsizetype ungueltig = 0;   // bytes from 0x80 on outside them
    qsizetype zeichen = 0;     // characters when read leniently (see utf8Nachsichtig)
    bool hoch() const { return folgen + ungueltig > 0; }
    // More well-formed sequences than bytes outside them: the bytes are a UTF-8 writer's.
    bool utf8() const { return folgen > ungueltig; }
};
Utf8Bild utf8Bild(QByteArrayView bytes);

// The UTF-8 byte order mark. A writer puts it before its text; a file joined from two such files
// holds the second one at the head of a line, where the readers drop it like the first.
inline constexpr QByteArrayView Utf8Marke("\xEF\xBB\xBF");

// A run of bytes that is no UTF-8 in a line read as UTF-8: where it stands (1-based, in
// characters), its bytes and the characters of code page 1252 it was read as.
struct Fehlfolge
{
    qsizetype position = 0;
    QByteArray bytes;
    QString zeichen;
};

// Decodes UTF-8 without replacing or dropping anything: a well-formed sequence gives its
// character (also U+FEFF, which takes no width but is a position of the line), each byte of a
// run that is none the character of code page 1252 (one byte, one position, as it was in the
// file a code page 1252 writer joined to this one). Appends to `text` and *fehler; `zeichen`
// counts the characters (code points) appended.
void utf8Nachsichtig(QByteArrayView bytes, QString &text, QVector<Fehlfolge> *fehler, qsizetype &zeichen);

// The characters of a line as a UTF-8 writer that pads by bytes wrote it: after the first `kopf`
// bytes, each field is cut from the bytes by its width and decoded by itself, then filled with
// blanks to as many characters as it had bytes, so every later field starts at its declared
// position. The bytes after the last field are decoded as they stand.
QString utf8NachBytes(QByteArrayView bytes, qsizetype kopf, const QVector<int> &breiten, QVector<Fehlfolge> *fehler);

// What a run of bytes that code page 1252 and UTF-8 give the same width (a field of a line that
// fits its definition by bytes, a cell of a line of a HIT list) was written as, by its bytes
// alone. Valid UTF-8 is judged by its characters composed (NFC: "u" and U+0308 are "ü").
enum class Bytesart {
    Ascii,       // no byte from 0x80 on: every way reads it alike
    Utf8,        // a UTF-8 writer's in any file (see bytesart)
    KeinUtf8,    // a byte from 0x80 on outside every well-formed UTF-8 sequence
    Utf8Fremd,   // valid UTF-8 that gives letters code page 1252 does not hold ("ě", "ğ", "ż")
    Utf8Zufall,  // valid UTF-8 that gives a character no name holds, as code page 1252 text forms by chance
};
// A UTF-8 writer's bytes in any file (Utf8) are valid UTF-8 with a multi-byte sequence that either
// give only characters code page 1252 holds ("ö", "ß", "Ä", "’"), show nothing or are separators
// (breitenlos, leerzeichenart: a U+FEFF or U+200B in a tag), or hold in a sequence a byte code
// page 1252 does not define (81, 8D, 8F, 90, 9D: "Ł" is C5 81), which no code page 1252 text holds.
// Other valid UTF-8 is Utf8Fremd or Utf8Zufall: read as UTF-8 in a file named UTF-8, in code page
// 1252 in a file named so, where text of code page 1252 forms valid UTF-8 by chance: "É" and a
// no-break space (C9 A0) are U+0260 "ɠ", "É’" U+0252 "ɒ", "ß" and a no-break space U+07E0. Such
// sequences (a letter "À" to "ß" followed by a sign of 0x80 to 0xBF) give characters no name holds
// (Utf8Zufall: the controls U+0080 to U+009F, the phonetic letters, modifiers and combining marks
// U+0250 to U+036F, the scripts U+0530 to U+07FF from Armenian to NKo); the letters of the Latin,
// Greek and Cyrillic alphabets they could form as well ("Ä" and a soft hyphen is U+012D "ĭ") are
// letters a UTF-8 writer's names hold (Utf8Fremd).
Bytesart bytesart(QByteArrayView bytes);
// True when the bytes, valid UTF-8, hold a UTF-8 writer's letters: Utf8 or Utf8Fremd. How a line
// of such bytes votes for the file's way.
inline bool utf8Stimme(Bytesart art) { return art == Bytesart::Utf8 || art == Bytesart::Utf8Fremd; }
// Whether bytes of that kind are read as UTF-8 in a file of the given way (`utf8Datei`): a UTF-8
// writer's always, other valid UTF-8 in a file named UTF-8 only.
inline bool alsUtf8(Bytesart art, bool utf8Datei)
{
    return art == Bytesart::Utf8 || (utf8Datei && (art == Bytesart::Utf8Fremd || art == Bytesart::Utf8Zufall));
}

// A line that fits its definition by bytes, read field by field: after the first `kopf` bytes,
// each field is cut from the bytes by its width and read by its own bytes (bytesart) and the
// file's way (`utf8Datei`, see alsUtf8): a field read as UTF-8 is filled with blanks to as many
// characters as it had bytes, any other is read in code page 1252, one character a byte. So every
// field starts at its declared position, and a UTF-8 name beside a code page 1252 stall place
// reads right in both. The head and the bytes after the last field are read the same way.
struct FelderNachBytes
{
    QString text;
    QVarLengthArray<int, 8> utf8;     // the fields (0-based) read as UTF-8
    QVarLengthArray<int, 8> cp1252;   // the fields with bytes from 0x80 on read in code page 1252
    bool keinUtf8 = false; // one of those holds a byte outside every UTF-8 sequence (else each
                           // would give as UTF-8 a character code page 1252 does not hold)
    bool dateiAbhaengig = false; // a part is valid UTF-8 that only a file named UTF-8 reads so
    // What the line says of the file's way: Utf8 when every part with bytes from 0x80 on holds a
    // UTF-8 writer's letters (utf8Stimme), KeinUtf8 or Utf8Zufall when none does (KeinUtf8 when
    // one holds a byte outside UTF-8), Ascii when the parts are of both kinds (their bytes decide).
    Bytesart stimme = Bytesart::Ascii;
};
FelderNachBytes felderNachBytes(QByteArrayView bytes, qsizetype kopf, const QVector<int> &breiten, bool utf8Datei);

// Whether a line that holds a UTF-8 sequence has `soll` characters by one of the ways, given the
// picture of its bytes (`bild`, of `bytes` bytes): UTF-8 by characters when its characters (read
// leniently) are `soll`; UTF-8 by bytes when its bytes are. A line with a sequence has fewer
// characters than bytes, so it fits one way at most. Where its bytes fit, code page 1252 gives it
// its length too, so its length decides nothing and each field's bytes do (felderNachBytes).
// Nothing for a line without a UTF-8 sequence (every way reads it alike) and for one that fits no
// way.
std::optional<Lesart> zeilenLesart(const Utf8Bild &bild, qsizetype bytes, qsizetype soll);

// Whether the line reader of the HIT lists decodes a file as UTF-8: when it holds more well-formed
// UTF-8 multi-byte sequences than bytes from 0x80 on outside them (valid UTF-8 with a multi-byte
// sequence always), or when it begins with the UTF-8 byte order mark (which is then cut off
// *bytes) and holds no byte from 0x80 on. Any other file is code page 1252, also behind the mark.
bool alsUtf8Lesen(QByteArrayView *bytes);
// The same decision from the picture of a file's bytes (without its marks) and whether it begins
// with the mark.
bool alsUtf8Lesen(const Utf8Bild &bild, bool marke);

// ---- Notes about characters ----

// The notes of a file's characters, each with its line: runs of bytes that are no UTF-8 in a line
// read as UTF-8 (their bytes in hex and the characters of code page 1252 they were read as, never
// an invisible one: a byte code page 1252 does not define is named "kein Zeichen in
// Windows-1252"), bytes code page 1252 does not define in a line read in it, and lines read
// another way than the file (value lines by their length or their bytes, field by field where
// they fit by bytes; lines without widths by their bytes). Of each kind the first five lines get a
// note of their own, the others are counted in one more.
class Zeichenhinweise
{
public:
    // A line read as UTF-8 with runs that are no UTF-8 (nothing when there are none).
    void fehlfolgen(int zeile, const QString &feld, const QVector<Fehlfolge> &folgen, Findings &befunde);
    // A line read in code page 1252: its bytes that the code page does not define, and with
    // `nullzeichen` its NUL bytes.
    void cp1252Zeile(int zeile, const QString &feld, QByteArrayView bytes, Findings &befunde, bool nullzeichen = false);
    // A value line read another way (`lesart`) than its file (`datei`): by characters because
    // only so it has its definition's length; as UTF-8 by bytes in a file read by characters
    // because only so it has it as UTF-8; else, where code page 1252 and UTF-8 by bytes give it
    // its length alike, because its bytes from 0x80 on are a UTF-8 writer's or are not: no valid
    // UTF-8 (`keinUtf8`), or as UTF-8 characters code page 1252 does not hold.
    void andereLesart(int zeile, const QString &feld, Lesart lesart, Lesart datei, Findings &befunde, bool keinUtf8 = true);
    // A value line that fits by bytes whose fields were read both ways, each as its bytes are: the
    // items of the fields read as UTF-8 and of those read in code page 1252.
    void felderGemischt(int zeile, const QString &feld, const QStringList &utf8, const QStringList &cp1252,
                        Findings &befunde);
    // A line of a file without widths (the HIT lists) read another way than the file, because its
    // bytes from 0x80 on tell so by themselves.
    void andereZeile(int zeile, const QString &feld, Lesart lesart, Findings &befunde);
    // The counts of the lines beyond the first five of each kind.
    void abschliessen(Findings &befunde) const;

private:
    struct Art
    {
        int zeilen = 0;
        QStringList weitere;
    };
    bool merken(Art &art, int zeile);

    Art m_gemischt;   // lines read field by field, both ways
    Art m_fehlfolgen, m_unbelegt, m_anders, m_andersNachBytes, m_andereZeilen;
};

} // namespace kerfa
