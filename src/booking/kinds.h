#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kerfa::booking {

// The event window puts every kind's fields into the same numbered controls: the text boxes
// t(0)..t(9) and the drop-down lists kom(0)..kom(11). One control therefore means another field
// in each kind; this table is the only place that knows which.
enum class Control { T, Kom };

// Eingabeart of a text box: 1 decimal number, 2 whole number, anything else free text.
enum class Input { Text = 0, Decimal = 1, Whole = 2, PickOnly = 3 };

// How an entry field is written into its column.
enum class StoreAs {
    Clean,  // feldtext, trimmed, cut to the column width, written back into the field
    Number, // zahllesen
    Flag,   // the (already corrected) one-letter text unchanged
    Code    // the digit that the chosen item of a HIT code list begins with
};

// How the characters of a text field are taken before it is checked and stored
// (core/zeichensatz.h): a tag or a name pasted from a web page carries characters nobody sees.
enum class Zeichenregel {
    Text,      // as typed
    Ohrmarke,  // an ear tag as it looks, without blanks at either end (sichtbareOhrmarke)
    Name       // a name as it looks (sichtbarerText)
};

enum class ListKind { None, Fixed, Pick };

enum class Default {
    Empty,
    Literal,       // defaultText
    Faktor,        // zahl2 of Einstellfaktoren(slot)
    TextItem,      // the item equal to Einstelltexte(slot); nothing chosen when none is equal
    SecondItem,    // "1 = Einling"
    Laktation,     // the herd grid's AnzLakt of the current row plus 1
    Melktage       // MelktageStandard, then the milking-days default from the date
};

struct FieldSpec
{
    int row = 0;            // 1..16; the caption label bezi(row)
    QString caption;        // "Bemerkung:"
    Control control = Control::T;
    int index = 0;          // t(index) or kom(index)
    QString field;          // column of the kind's table
    int width = 0;          // text width of the column (Clean), 0 for numbers
    StoreAs storeAs = StoreAs::Clean;
    Zeichenregel zeichen = Zeichenregel::Text;
    Input input = Input::Text;
    int maxLength = 0;      // text boxes: characters that may be typed
    ListKind list = ListKind::None;
    QStringList fixedItems;
    QString sourceTable;    // pick list source
    QString sourceField;
    bool grows = false;     // a stored text is offered to the pick list
    Default defaultKind = Default::Empty;
    QString defaultText;
    int slot = 0;

    QString controlName() const;   // "t(0)", "kom(3)"
    // The text by the field's character rule; the text itself for a free text.
    QString wieEsAussieht(const QString &text) const;
};

struct ListColumn
{
    QString name;
    int width = 0;          // twips of the earlier versions' list (0: the grid's default); the
                            // event window now opens its columns at widths from its font
};

struct KindSpec
{
    int kind = 0;
    QString option;          // caption of schalterart(kind)
    QString heading;         // bezueber
    QString table;           // empty for kind 9
    QString nextDateField;   // herd-grid due date offered by berechdatum
    QString listenCaption;   // l_listen, empty = hidden
    QString optionenCaption; // o_optionen, empty = hidden
    std::vector<ListColumn> columns;
    std::vector<FieldSpec> fields;
    QStringList growOrder;   // order in which stored texts are offered to their pick lists
    bool mitZeichenregel = false; // a field is an ear tag or a name (Zeichenregel)

    const FieldSpec *byField(const QString &field) const;
    const FieldSpec *byCaption(const QString &caption) const;
    const FieldSpec *byControl(Control control, int index) const;
    // "select Datum, ..., Kennung, ID from <table>"
    QString listSelect() const;
    // Sex check and collective booking rules of the store.
    bool femaleOnly() const { return kind >= 0 && kind <= 5; }
    bool collective() const { return kind <= 3 || (kind >= 6 && kind <= 8); }
};

constexpr int KindCount = 10;     // 0..8 bookings, 9 notes
constexpr int TextBoxCount = 10;
constexpr int ListCount = 12;
constexpr int RowCount = 16;

const KindSpec &kindSpec(int kind);
bool validKind(int kind);

// The three HIT code lists of a calving.
const QStringList &verlaufItems();
const QStringList &verbleibItems();
const QStringList &mehrlingItems();

} // namespace kerfa::booking
