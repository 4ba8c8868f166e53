#pragma once

// The ADIS exchange format (agricultural data interchange syntax, ISO 11787) as this program
// writes and reads it: the one reader and the one writer of the system.
//
// A file is text in code page 1252, one record a line (the readers also take UTF-8, with widths
// in characters or in bytes, see adisTextLesen). A line's kind is its first two
// characters ("DN" definition line, "VN" value line), its entity characters 3 to 8 (six digits).
// A definition line declares, from character 9 on, one group of 11 characters per item: the
// item number in 8 digits ("00" and six digits), the width in 2 digits and the decimals in 1.
// A value line carries the values one after the other, each exactly as wide as declared.
// A definition line applies to the value lines of its entity that follow it, up to the entity's
// next definition or the end of the logical file ("EN"); "ZN" ends the physical file. A field of
// only "?" (value unknown) or only "|" (item not delivered), blanks around them allowed, holds no
// value.

#include "core/findings.h"
#include "core/zeichensatz.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace kerfa::hitadis {

// ---- Entities and items the program writes or reads ----

inline constexpr int EntitaetBetrieb = 880001;      // the farm
inline constexpr int EntitaetAbgang = 880003;       // herd membership: arrival and departure
inline constexpr int EntitaetTier = 880005;         // animal master data
inline constexpr int EntitaetMlp = 880006;          // milk-recording test day
inline constexpr int EntitaetKalbung = 880012;      // calving
inline constexpr int EntitaetBesamung = 880013;     // insemination
inline constexpr int EntitaetBulle = 880014;        // bull (read only)

inline constexpr int ItemLebensnummer = 900080;     // ear tag (animal, dam, cow, bull)
inline constexpr int ItemBetriebsnummer = 800004;   // farm number
inline constexpr int ItemStatus = 800042;           // status letter
inline constexpr int ItemZugangsdatum = 900034;
inline constexpr int ItemAbgangsdatum = 900038;
inline constexpr int ItemName = 800029;             // animal's name
inline constexpr int ItemRasse = 800030;            // national breed code
inline constexpr int ItemGeburtsdatum = 900053;
inline constexpr int ItemLnrVater = 800032;
inline constexpr int ItemLnrMutter = 800035;
inline constexpr int ItemGeschlecht = 800111;       // "1" male, "2" female
inline constexpr int ItemStallPlatz = 900070;       // read only
inline constexpr int ItemPruefdatum = 900032;
inline constexpr int ItemPruefnummer = 800017;
inline constexpr int ItemMilchmenge = 800044;       // kg
inline constexpr int ItemFett = 900077;             // %
inline constexpr int ItemEiweiss = 800046;          // %
inline constexpr int ItemZellzahl = 900047;
inline constexpr int ItemHarnstoff = 900026;
inline constexpr int ItemLactose = 800047;          // %, read only
inline constexpr int ItemKalbedatum = 900028;
inline constexpr int ItemKalbenummer = 800105;
inline constexpr int ItemKalbeverlauf = 800106;     // HIT code
inline constexpr int ItemMehrling = 800109;         // number of calves
inline constexpr int ItemBesamungsdatum = 900030;
inline constexpr int ItemBesamungsnummer = 800116;
inline constexpr int ItemLnrBulle = 800117;
inline constexpr int ItemNameBulle = 800118;
inline constexpr int ItemBullenname = 900045;       // bull's name in 880013 and 880014, read only

// Six-digit text of an entity or item number ("880001").
QString nummertext(int nummer);

// ---- Item directory ----

// One entry of an item directory: the item's six-character number as written, the 1-based
// start of its value in the value line, its width and decimals.
struct Verzeichniseintrag
{
    QString item;
    int start = 9;
    int breite = 0;
    int dezimalen = 0;

    bool operator==(const Verzeichniseintrag &) const = default;
};

// The item directory built from one definition line. Start positions are plain integers, so
// value lines of any length are cut right.
class Satzverzeichnis
{
public:
    Satzverzeichnis() = default;

    // Builds the directory of a definition line ("DN" + entity + groups). A group cut short
    // at the end of the line still counts with what it holds. Blanks in a width or in the
    // decimals are passed over (" 8", "08" and "8 " are 8; blank decimals are 0). A width that
    // is still no number counts 0; decimals that are no digit count 0, decimals above the width
    // count as the width. Each such repair is noted in *findings (line `zeile`) when given. A
    // complete group whose width holds no digit at all would shift every later item: it is
    // kept as unreadable (see `unlesbareBreite`) and, with findings given, noted as an error.
    static Satzverzeichnis ausDefinitionssatz(const QString &zeile, Findings *findings = nullptr, int zeilennummer = 0);

    const QVector<Verzeichniseintrag> &eintraege() const { return m_eintraege; }
    bool isEmpty() const { return m_eintraege.isEmpty(); }
    // The entry of an item; when the item occurs twice the later one counts. nullptr when
    // the directory does not hold it.
    const Verzeichniseintrag *eintrag(int item) const;
    const Verzeichniseintrag *eintrag(const QString &item) const;
    bool hat(int item) const { return eintrag(item) != nullptr; }
    // 8 plus the sum of the widths: the length of a complete value line.
    int zeilenlaenge() const;
    // The first entry whose width holds no digit; nullptr when every width could be read.
    const Verzeichniseintrag *unlesbareBreite() const;

    bool operator==(const Satzverzeichnis &) const = default;

private:
    QVector<Verzeichniseintrag> m_eintraege;
    int m_unlesbar = -1;
};

// ---- Decoding one field ----

// The characters of a line from a 1-based start, `breite` of them; characters beyond the end
// of the line are missing (a short line gives a shorter or empty text).
QString ausschnitt(const QString &zeile, int start, int breite);
// "yyyymmdd" (8 digits) as "dd.mm.yyyy"; the empty text when it is no calendar date.
QString datumDekodieren(const QString &feld);
// The same as a date; invalid when none.
QDate datumDekodierenAlsDatum(QStringView feld);
// A number with `dezimalen` decimals: the first width - decimals characters, a point, the
// last decimals characters, blanks ignored ("253", 1 decimal: 25.3). Only digits and one
// point are read, up to the first other character: no sign, no exponent, no "&H". A field
// without digits reads 0. *sauber (when given) is false when the field holds anything other
// than digits and blanks.
double zahlDekodieren(const QString &feld, int dezimalen, bool *sauber = nullptr);
// True when the field holds no value: only "?" (unknown) or only "|" (item not delivered), with
// blanks around them allowed. A blank field is not such a mark; it reads as its kind says.
bool keinWert(QStringView feld);
// The field's characters, or the empty text when it holds no value (see keinWert).
QString feldOderLeer(const QString &feld);

// ---- Records ----

// One value line with the directory of its entity. The values are found through the
// directory; an item the directory does not hold reads as empty (text ""), 0 and no date.
class AdisSatz
{
public:
    AdisSatz() = default;
    AdisSatz(int zeilennummer, QString entitaet, QString text, std::shared_ptr<const Satzverzeichnis> verzeichnis);

    int zeilennummer() const { return m_zeile; }           // 1-based line of the file
    QString entitaet() const { return m_entitaet; }         // six characters
    const QString &text() const { return m_text; }          // the whole line as read
    const Satzverzeichnis &verzeichnis() const;

    bool hat(int item) const;
    // The field's characters, untrimmed.
    QString wert(int item) const;
    // The field's characters, trimmed; empty when the field holds "?" or "|" only.
    QString textWert(int item) const;
    // True when the item is defined and its field holds "?" or "|" only: the value is unknown
    // or not delivered, as opposed to blank or missing.
    bool keinWert(int item) const;
    // The date in the field's first 8 characters ("dd.mm.yyyy"), or the empty text (also for
    // a field narrower than 8: a date is never read out of the next field).
    QString datum(int item) const;
    QDate datumWert(int item) const;
    // The number with the item's declared decimals ("253" with 1 decimal: 25.3).
    double zahl(int item, bool *sauber = nullptr) const;
    // The number read without inserting a decimal point, whatever the directory declares.
    qint64 ganzzahl(int item, bool *sauber = nullptr) const;
    // The same, but nothing when the directory does not hold the item (the file does not
    // deliver it) or the field holds "?" or "|" only; a blank field still reads 0.
    std::optional<double> zahlWert(int item) const;
    std::optional<qint64> ganzzahlWert(int item) const;
    // Characters at a fixed 1-based position, without the directory.
    QString feste(int start, int breite) const { return ausschnitt(m_text, start, breite); }

private:
    int m_zeile = 0;
    QString m_entitaet;
    QString m_text;
    std::shared_ptr<const Satzverzeichnis> m_verzeichnis;
};

// The reading ways, their notes and the count of characters live with the character sets of the
// program (core/zeichensatz.h); the ADIS reader chooses among them line by line.
using kerfa::Lesart;
using kerfa::lesartText;
using kerfa::utf8GelesenText;
using kerfa::zeichenzahl;
using kerfa::alsUtf8Lesen;

// What the reader found in one file.
struct AdisDatei
{
    // Entities in the order of their first line.
    QStringList entitaeten;
    // The value lines of each entity, in file order, each bound to the definition of its entity
    // that stands before it in the same logical file; a line before any such definition has
    // none (it reads as empty and every reader passes it over).
    QHash<QString, QVector<AdisSatz>> saetze;
    // The last definition of each entity in the file.
    QHash<QString, std::shared_ptr<const Satzverzeichnis>> verzeichnisse;
    // Line of that definition, per entity.
    QHash<QString, int> definitionszeilen;
    // Repairs and problems, with line numbers. Errors when the file could not be read or must
    // not be read (a width without a digit, which shifts every later value).
    Findings befunde;
    int zeilen = 0;           // lines read, empty lines included
    Lesart lesart = Lesart::Cp1252;   // how the bytes were read (see adisTextLesen); a note names it
    bool utf8 = false;                // read as UTF-8, by characters or by bytes

    QVector<AdisSatz> werte(int entitaet) const { return saetze.value(nummertext(entitaet)); }
    bool hatDefinition(int entitaet) const { return verzeichnisse.contains(nummertext(entitaet)); }
    Satzverzeichnis verzeichnis(int entitaet) const;
};

// One line of a text file as the readers see it: its 1-based number in the file and its text.
struct Textzeile
{
    int nummer = 0;
    QString text;
};

// The lines of an ADIS file as characters, and the way they were read.
struct AdisText
{
    QVector<Textzeile> zeilen;
    // The file's way: that of most lines that tell (see adisTextLesen).
    Lesart lesart = Lesart::Cp1252;
    // Notes: the file's way, unless the file is code page 1252 and nothing in it pointed to UTF-8
    // (then there is none, as for our export); each value line read another way than the file,
    // and each whose fields were read both ways;
    // in a line read as UTF-8, bytes that belong to no UTF-8 sequence, with the characters of code
    // page 1252 they were read as; in a line read in code page 1252, a byte the code page does not
    // define (a warning). Of each kind the first five lines by themselves, the others counted.
    Findings befunde;
};

// Reads the lines of an ADIS file, each value line in the way under which it has the length of
// its definition: code page 1252 (one character a byte), UTF-8 with widths in characters, or UTF-8
// with widths in bytes (a writer that pads by bytes; its fields are cut from the bytes and each
// filled with blanks to its width in characters, so every field stands at its declared position).
// What the file is, code page 1252 or UTF-8, its lines with bytes from 0x80 on say by their bytes:
// UTF-8 when at least as many of them are UTF-8 as are not, a line being UTF-8 when it holds more
// well-formed UTF-8 sequences than bytes outside them, or, where it fits by bytes and its fields
// all say one thing, as they say (well-formed UTF-8 of a writer's letters is UTF-8, also "Ł" or
// "ě", which code page 1252 lacks; see kerfa::bytesart). Only a line holding a UTF-8 sequence
// tells the ways apart by its length (see kerfa::zeilenLesart): one that has its definition's
// length in characters is UTF-8 by characters; one that has it in bytes fits code page 1252 and
// UTF-8 by bytes alike, so its length decides nothing and the bytes of each of its fields do
// (kerfa::felderNachBytes): a field is UTF-8 in any file when its bytes are a UTF-8 writer's (valid
// UTF-8 whose characters, composed, code page 1252 holds, or whose sequences hold a byte the code
// page does not define, as "Ł" C5 81 does), any other valid UTF-8 field in a file named UTF-8
// only, and the rest in code page 1252 (the UTF-8 part of a file joined from a larger code page
// 1252 part and a smaller UTF-8 part reads as UTF-8, each of its lines named; a code page 1252
// name whose bytes happen to be valid UTF-8, "JOSÉ" A0 "II", stays "JOSÉ II" in a file named code
// page 1252; a UTF-8 name beside a code page 1252 stall place reads right in both, the line
// named). A file
// joined from two writers so reads each line right. A code page 1252 file is named so; a UTF-8
// file takes the way of most of its lines that tell, by characters at a tie or where no line
// tells. A UTF-8 byte order mark is dropped, before the first line and at the head of any
// other (a file joined from two marked files), before the line's kind is read; a code page 1252
// file can stand behind it. A file of ASCII only is code page 1252 (UTF-8 behind a mark). The
// file's way serves every line that does not tell: definition lines, lines without a UTF-8
// sequence (in a UTF-8 file its bytes outside every sequence are read as their characters of code
// page 1252 and named in a note, never replaced) and lines that fit no way. Line ends and empty
// lines as textzeilenLesen.
AdisText adisTextLesen(const QByteArray &bytes);

// The line reader of the HIT lists. The file's way is code page 1252, one character a byte, or
// UTF-8 (see alsUtf8Lesen; *utf8, when given, says which), where a byte outside every sequence
// is read as its character of code page 1252 and named in *befunde (when given; as
// AdisText::befunde). Each line then tells by its own bytes: in a code page 1252 file a line whose
// bytes are a UTF-8 writer's (kerfa::bytesart, the ADIS reader's test of a field: valid UTF-8
// whose characters, composed, code page 1252 holds, or whose sequences hold a byte the code page
// does not define) reads as UTF-8, named in *befunde ("Die Zeile wurde
// als UTF-8 gelesen, anders als die Datei: ..."); in a UTF-8 file a line of bytes outside UTF-8
// reads as their characters of code page 1252 with the stray-byte note. Lines of ASCII only, and
// any other line, go the file's way. A line ends at CR LF, a lone CR or a lone LF, so files with bare line feeds
// read like files with CR LF. Empty lines are left out (the numbers of the others stay those of
// the file). A UTF-8 byte order mark before the first line, and one at the head of any other line
// (a list joined from two marked files), is dropped before the line is read, and tells nothing of
// the file's way.
// `spalten` names the columns of the header (the first line) whose cells the caller reads: in a
// code page 1252 file those of a line decide its way where they hold bytes from 0x80 on, so a
// UTF-8 writer's ear tag reads as such whatever a name beside it holds.
QVector<Textzeile> textzeilenLesen(const QByteArray &bytes, bool *utf8 = nullptr, Findings *befunde = nullptr,
                                   const QStringList &spalten = {});
// Reads a whole file into *bytes without changing it. False with a German message naming the
// file in *fehler when it cannot be read.
bool dateiLesen(const QString &pfad, QByteArray *bytes, QString *fehler = nullptr);

// Reads ADIS text. Bytes are decoded as adisTextLesen decides (code page 1252, UTF-8 with widths in
// characters or in bytes; its notes come first); a line ends at CR LF, CR or LF; empty
// lines are passed over; "EN" ends a logical file (the definitions before it no longer apply),
// other lines that are neither "DN" nor "VN" with a six-digit entity are passed over without a
// finding. A repeated definition that differs from the one before gets a note naming the line
// from which it applies. Never fails: broken input gives findings.
AdisDatei adisLesen(const QByteArray &bytes);
// Reads a file (only reads it; the file is never changed). A file that cannot be read gives
// an error finding and an empty result.
AdisDatei adisDateiLesen(const QString &pfad);

// ---- Encoding ----

// An encoded value: the text in exactly the item's width, and whether the value fitted. A value
// that does not fit is never cut into its neighbour: numbers and ear tags become blanks,
// names keep their first characters.
struct Kodiert
{
    QString text;
    bool passt = true;
};

// Ear tag, farm number, code: trimmed, right-aligned; longer than the width: blanks, not fitting.
Kodiert textRechts(const QString &text, int breite);
// Name: trimmed, composed (NFC: "U" and U+0308 are "Ü"), apostrophe as backtick, upper case as
// code page 1252 has it ("ß" stays), characters that code page 1252 cannot hold as "?",
// left-aligned; longer: cut, not fitting.
Kodiert nameKodieren(const QString &text, int breite);
// Whole number, right-aligned. No value gives "?" over the width, the mark of an unknown value;
// negative, not whole or too long: "?" over the width, not fitting.
Kodiert ganzzahlKodieren(const QVariant &wert, int breite);
// Number formatted with `dezimalen` decimals (halves away from zero), every non-digit dropped,
// right-aligned (25.3, 3, 1: "253"). `einfach` for values of single-precision columns. No
// value gives "?" over the width; negative or too long: "?" over the width, not fitting. (A
// reader that follows the standard refuses a blank field with decimals.)
Kodiert dezimalKodieren(const QVariant &wert, int breite, int dezimalen, bool einfach = true);
// Date as "yyyymmdd" (QDate or a text that reads as a date); otherwise 8 blanks.
Kodiert datumKodieren(const QVariant &wert);
// Upper case character by character as code page 1252 has it: a character whose upper case
// is not in the code page, or is longer ("ß"), stays.
QString grossCp1252(const QString &text);

// ---- Writer ----

struct ItemDefinition
{
    int item = 0;
    int breite = 0;
    int dezimalen = 0;
};

// The items of one entity in their order.
struct EntitaetLayout
{
    int entitaet = 0;
    QVector<ItemDefinition> items;

    // "DN", entity, and per item "00", the item, the width in 2 and the decimals in 1 digit.
    QString definitionssatz() const;
    int zeilenlaenge() const;
};

// The layouts the export writes (880001, 880003, 880005, 880006, 880012, 880013).
const EntitaetLayout &exportLayout(int entitaet);

// Collects an ADIS file. Each entity's definition line is written just before its first value
// line, so an entity without values leaves no trace. `dateiende` writes the physical end line
// "ZN", without which a reader that follows the standard closes no logical file. Lines end with
// CR LF; the bytes are code page 1252.
// Text of an ADIS file as its bytes in code page 1252 (a character the code page cannot hold
// becomes "?").
QByteArray adisBytes(const QString &text);

class AdisSchreiber
{
public:
    // Starts an entity; its definition line follows with the first value line. `erwarteteZeilen`
    // only reserves room for that many value lines.
    void entitaet(const EntitaetLayout &layout, qsizetype erwarteteZeilen = 0);
    // One value line of the current entity: one text per item. A text not exactly as wide
    // as its item is padded or cut to the width (and noted), so no value ever shifts.
    void wertesatz(const QStringList &werte);
    // The end line "ZN" after the last value line.
    void dateiende();
    // Number of value lines of the current entity so far.
    int werteDerEntitaet() const { return m_werteDerEntitaet; }
    QString text() const { return m_text; }
    QByteArray bytes() const;
    int zeilen() const { return m_zeilen; }
    const Findings &befunde() const { return m_befunde; }

private:
    EntitaetLayout m_layout;
    QString m_kennung;   // "VN" and the entity
    QString m_text;
    int m_werteDerEntitaet = 0;
    int m_zeilen = 0;
    Findings m_befunde;
};

} // namespace kerfa::hitadis
