/*
 * Reads tables of the previous version's Jet database through libmdb into AltTabelle values. The
 * constructor checks the file, fixes libmdb's code pages, date formats and bind size, and reads
 * the catalog. tabelleLesen then binds each column to its own buffer and fetches row by row. It
 * cracks each row a second time to learn its null flags, and turns each bound text into the
 * QVariant type that the column's Jet type calls for. A value that cannot be parsed, or a text
 * that fills its buffer, ends the read with AltDatenFehler rather than a cut or guessed value.
 */
#include "legacysource_mdb.h"

#include "core/betrag.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <cstring>
#include <limits>
#include <vector>

namespace kerfa::maintenance {

namespace {

// Size of every bind buffer. libmdb cuts a value at its bind size (16,384 bytes by default), which
// would shorten a long MEMO such as an animal's notes; a value that fills the buffer is refused
// rather than taken over cut.
constexpr size_t Bindgroesse = 256 * 1024;

// libmdb's row offsets carry flags in their upper bits (deleted row, lookup row).
constexpr int Zeilenoffsetmaske = 0x1fff;

// Path in the platform's separator style, for the messages only.
QString dateiname(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// NUMERIC is reported as Double but has no raw double bytes, so tabelleLesen parses it from its
// text. A LONG that is an auto-number becomes Counter.
db::JetType jetTyp(const MdbColumn *col)
{
    switch (col->col_type) {
    case MDB_BOOL: return db::JetType::Boolean;
    case MDB_BYTE: return db::JetType::Byte;
    case MDB_INT: return db::JetType::Short;
    case MDB_LONGINT: return col->is_long_auto ? db::JetType::Counter : db::JetType::Long;
    case MDB_MONEY: return db::JetType::Currency;
    case MDB_FLOAT: return db::JetType::Single;
    case MDB_DOUBLE: return db::JetType::Double;
    case MDB_NUMERIC: return db::JetType::Double;
    case MDB_DATETIME: return db::JetType::DateTime;
    case MDB_TEXT: return db::JetType::Text;
    case MDB_MEMO: return db::JetType::Memo;
    default: return db::JetType::Unknown; // binary, OLE, replication id: not taken over
    }
}

} // namespace

// Owns the libmdb handle. m_h is built before the constructor body runs, so a throw after mdb_open
// still closes the file.
struct MdbLegacySource::Handle
{
    MdbHandle *mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

// The cheap checks (a file, readable, not empty) come first, so that each failure gets its own
// message before libmdb is asked to open the file.
MdbLegacySource::MdbLegacySource(const QString &pfad) : m_h(std::make_unique<Handle>()), m_pfad(pfad)
{
    const QString name = dateiname(pfad);
    const QFileInfo info(pfad);
    if (!info.isFile())
        throw AltDatenFehler(QStringLiteral("Die Datenbank %1 wurde nicht gefunden.").arg(name));
    QFile probe(pfad);
    if (!probe.open(QIODevice::ReadOnly))
        throw AltDatenFehler(QStringLiteral("Die Datenbank %1 kann nicht gelesen werden.").arg(name));
    if (probe.size() == 0)
        throw AltDatenFehler(QStringLiteral("Die Datenbank %1 ist leer.").arg(name));
    probe.close();

    // libmdb takes the source and target code pages of its text conversion from these two
    // variables when it opens a file: fixed here, a user's environment cannot change the texts.
    qputenv("MDB_JET3_CHARSET", "CP1252");
    qputenv("MDBICONV", "UTF-8");

    const QByteArray datei = QFile::encodeName(pfad);
    m_h->mdb = mdb_open(datei.constData(), MDB_NOFLAGS); // MDB_NOFLAGS: read-only
    if (!m_h->mdb)
        throw AltDatenFehler(
            QStringLiteral("Die Datei %1 ist keine Datenbank von Kerfa 8.0 (keine Access-Datenbank).").arg(name));
    // The default formats print two-digit years.
    mdb_set_date_fmt(m_h->mdb, "%Y-%m-%d");
    mdb_set_shortdate_fmt(m_h->mdb, "%Y-%m-%d");
    // Raises the cut-off from libmdb's default; see Bindgroesse.
    mdb_set_bind_size(m_h->mdb, Bindgroesse);
    // Without the table catalog, mdb_read_table_by_name finds nothing, so a failure here is
    // refused at once instead of showing up later as missing tables.
    if (!mdb_read_catalog(m_h->mdb, MDB_TABLE))
        throw AltDatenFehler(
            QStringLiteral("Die Datenbank %1 ist beschädigt oder unvollständig und kann nicht gelesen werden.").arg(name));
}

MdbLegacySource::~MdbLegacySource() = default;

// Parses libmdb's decimal text of a CURRENCY value into ten-thousandths. For example, "-12.5"
// gives negativ, ganz 12, bruch 5 with one place, padded to 5000, so n = 12 × Skala + 5000,
// negated. No value is returned for garbage, for more than four places, or for an integer part
// that is too large.
std::optional<Betrag> MdbLegacySource::betragAusText(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    int i = 0;
    bool negativ = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negativ = t[i++] == '-';
    qint64 ganz = 0;
    int ziffern = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++ziffern) {
        // Refuses before the integer part grows past what ganz × Skala can hold.
        if (ganz > (std::numeric_limits<qint64>::max() / Betrag::Skala) / 10)
            return std::nullopt;
        ganz = ganz * 10 + (t[i] - '0');
    }
    qint64 bruch = 0;
    int stellen = 0;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (stellen == 4)
                return std::nullopt; // CURRENCY has four places; more would be no amount
            bruch = bruch * 10 + (t[i] - '0');
            ++stellen;
        }
    }
    // Trailing characters, or no digit at all ("", "-", "."), are refused. "5." and ".5" are
    // accepted.
    if (i != t.size() || (ziffern == 0 && stellen == 0))
        return std::nullopt;
    for (; stellen < 4; ++stellen)
        bruch *= 10;
    const qint64 n = ganz * Betrag::Skala + bruch;
    return Betrag::ausZehntausendsteln(negativ ? -n : n);
}

// No value when the catalog has no table of that name. Every other failure throws.
std::optional<AltTabelle> MdbLegacySource::tabelleLesen(const QString &name)
{
    MdbHandle *mdb = m_h->mdb;
    QByteArray tabName = name.toUtf8();
    MdbTableDef *t = mdb_read_table_by_name(mdb, tabName.data(), MDB_TABLE);
    if (!t)
        return std::nullopt;
    // Frees the table definition on every exit, the throws included.
    std::unique_ptr<MdbTableDef, void (*)(MdbTableDef *)> freigabe(t, mdb_free_tabledef);

    const auto fehler = [&](const QString &was) {
        return AltDatenFehler(QStringLiteral("Die Tabelle %1 der Datenbank %2 kann nicht gelesen werden: %3")
                                  .arg(name, dateiname(m_pfad), was));
    };
    if (!mdb_read_columns(t))
        throw fehler(QStringLiteral("ihre Spalten sind unlesbar."));
    mdb_rewind_table(t);

    AltTabelle tab;
    tab.name = QString::fromUtf8(t->name);
    const int n = int(t->num_cols);
    // felder has room for MDB_MAX_COLS fields, so a larger count could not be cracked into it.
    if (n <= 0 || n > MDB_MAX_COLS)
        throw fehler(QStringLiteral("ihre Spalten sind unlesbar."));
    std::vector<MdbColumn *> spalten(size_t(n), nullptr);
    for (int i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        spalten[size_t(i)] = col;
        AltSpalte s;
        s.name = QString::fromUtf8(col->name);
        s.typ = jetTyp(col);
        if (s.typ == db::JetType::Text)
            s.breite = IS_JET3(mdb) ? col->col_size : col->col_size / 2; // Jet 4 counts UCS-2 bytes
        tab.spalten.push_back(s);
    }

    // One Bindgroesse buffer per column. A table of 10 columns therefore takes 2.5 MiB for its row
    // buffer.
    std::vector<char> puffer(size_t(n) * Bindgroesse, 0);
    std::vector<int> laengen(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        mdb_bind_column(t, i + 1, puffer.data() + size_t(i) * Bindgroesse, &laengen[size_t(i)]);

    std::vector<MdbField> felder(MDB_MAX_COLS);
    std::vector<char> istNull(size_t(n), 0);
    while (mdb_fetch_row(t)) {
        // The null flags of the row just read: libmdb binds a Null and a zero-length text alike.
        std::fill(istNull.begin(), istNull.end(), 0);
        int start = 0;
        size_t groesse = 0;
        bool flaggen = false;
        // After mdb_fetch_row, cur_row already points past the row just read, so the row is found
        // again at cur_row − 1. If it cannot be found or is empty, flaggen stays false and the
        // bound texts alone decide.
        if (t->cur_row > 0 && mdb_find_row(mdb, int(t->cur_row) - 1, &start, &groesse) == 0 && groesse > 0) {
            const int gelesen = mdb_crack_row(t, start & Zeilenoffsetmaske, groesse, felder.data());
            // The flags are used only when every column came back. colnum places each field at its
            // column, whatever the order of the fields.
            if (gelesen >= n) {
                flaggen = true;
                for (int k = 0; k < n; ++k) {
                    const int c = felder[size_t(k)].colnum;
                    if (c >= 0 && c < n)
                        istNull[size_t(c)] = felder[size_t(k)].is_null ? 1 : 0;
                }
            }
        }

        QVector<QVariant> zeile(n);
        for (int i = 0; i < n; ++i) {
            const MdbColumn *col = spalten[size_t(i)];
            const char *text = puffer.data() + size_t(i) * Bindgroesse;
            // Bounded so that a buffer without a terminator is not read past its end.
            const size_t laenge = strnlen(text, Bindgroesse);
            const AltSpalte &s = tab.spalten[size_t(i)];
            const bool leer = col->cur_value_len == 0;
            QVariant &wert = zeile[i];
            const auto unlesbar = [&] {
                return fehler(QStringLiteral("der Wert \"%1\" der Spalte %2 ist unlesbar.")
                                  .arg(QString::fromUtf8(text, qsizetype(laenge)), s.name));
            };
            switch (s.typ) {
            case db::JetType::Boolean:
                // A YES/NO value lives in the row's null flags: set is Yes.
                wert = flaggen ? QVariant(istNull[size_t(i)] == 0)
                               : QVariant(laenge > 0 && QByteArray(text) != "0");
                break;
            case db::JetType::Text:
            case db::JetType::Memo:
                // A text that reaches the last byte of its buffer may have been cut by libmdb.
                if (laenge >= Bindgroesse - 1)
                    throw fehler(QStringLiteral("ein Text der Spalte %1 ist zu lang.").arg(s.name));
                // A Null is set only when the value is empty and, where flags exist, marked null.
                // An empty text not marked null stays an empty, non-null QString.
                if (leer && laenge == 0 && (!flaggen || istNull[size_t(i)]))
                    wert = QVariant();
                else
                    wert = QString::fromUtf8(text, qsizetype(laenge));
                break;
            default:
                // Numbers and dates have no zero-length form, so an empty value or a null flag
                // gives Null.
                if (leer || (flaggen && istNull[size_t(i)])) {
                    wert = QVariant(); // a Null number or date
                    break;
                }
                switch (s.typ) {
                case db::JetType::Byte:
                case db::JetType::Short:
                case db::JetType::Long:
                case db::JetType::Counter: {
                    bool ok = false;
                    // Surrounding blanks are trimmed. Text that is not an integer throws rather
                    // than turning into 0.
                    const qint64 v = QByteArray(text, qsizetype(laenge)).trimmed().toLongLong(&ok);
                    if (!ok)
                        throw unlesbar();
                    wert = v;
                    break;
                }
                case db::JetType::Currency: {
                    const auto b = betragAusText(QByteArray(text, qsizetype(laenge)));
                    if (!b)
                        throw unlesbar();
                    wert = QVariant::fromValue(*b);
                    break;
                }
                case db::JetType::Single:
                    // Printed with 8 significant digits a SINGLE does not always read back as the
                    // same float: take its four stored bytes.
                    wert = mdb_get_single(mdb->pg_buf, col->cur_value_start);
                    break;
                case db::JetType::Double:
                    // MDB_DOUBLE is read from its eight stored bytes. NUMERIC is parsed from its
                    // text.
                    if (col->col_type == MDB_DOUBLE) {
                        wert = mdb_get_double(mdb->pg_buf, col->cur_value_start);
                    } else {
                        bool ok = false;
                        const double v = QByteArray(text, qsizetype(laenge)).trimmed().toDouble(&ok);
                        if (!ok)
                            throw unlesbar();
                        wert = v;
                    }
                    break;
                case db::JetType::DateTime: {
                    // The constructor fixed the format to "%Y-%m-%d", so the first ten characters
                    // hold the full date. Any time of day is dropped.
                    const QDate d = QDate::fromString(QString::fromLatin1(text, qsizetype(laenge)).left(10), Qt::ISODate);
                    if (!d.isValid())
                        throw unlesbar();
                    wert = d;
                    break;
                }
                default:
                    wert = QVariant(); // binary and OLE data are not taken over
                    break;
                }
            }
        }
        // Rows are kept in the order libmdb fetches them.
        tab.zeilen.push_back(std::move(zeile));
    }
    return tab;
}

} // namespace kerfa::maintenance
