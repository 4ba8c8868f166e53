// German text order for queries: the collations DE and NOCASEDE, LIKE without regard to case
// (umlauts included), and the folding they compare by; the key of an ear tag.
#include "database.h"

#include "core/ohrmarkenschluessel.h"

#include <sqlite3.h>

#include <algorithm>

namespace kerfa::db {

namespace {

int collateDe(void *, int lenA, const void *a, int lenB, const void *b)
{
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    return compareGerman(sa, sb);
}

// Case-insensitive compare that ignores umlaut case only (for "=" and DISTINCT):
// "Müller" equals "MÜLLER", but not "Muller".
int collateNoCaseDe(void *, int lenA, const void *a, int lenB, const void *b)
{
    // Plain ASCII (ear tags, most names) is compared byte by byte with A-Z folded; that gives
    // the order of the folded texts below without building them. The first byte outside ASCII
    // on either side hands the rest to the full comparison.
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    const int gemeinsam = std::min(lenA, lenB);
    int i = 0;
    for (; i < gemeinsam; ++i) {
        unsigned char ca = pa[i];
        unsigned char cb = pb[i];
        if ((ca | cb) & 0x80)
            break;
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca + ('a' - 'A'));
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb + ('a' - 'A'));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == gemeinsam)
        return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), lenA);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lenB);
    const int r = QString::compare(sa.toCaseFolded(), sb.toCaseFolded());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// LIKE with "%" and "_" (translated from Jet's "*" and "?" where stored SQL holds them),
// without regard to case, umlauts included.
bool likeMatch(const QString &pattern, int pi, const QString &text, int ti, QChar escape = QChar())
{
    while (pi < pattern.size()) {
        const QChar p = pattern[pi];
        if (p == u'%') {
            while (pi < pattern.size() && pattern[pi] == u'%')
                ++pi;
            if (pi == pattern.size())
                return true;
            for (int k = ti; k <= text.size(); ++k)
                if (likeMatch(pattern, pi, text, k, escape))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        if (!escape.isNull() && p == escape && pi + 1 < pattern.size()) {
            // "LIKE ... ESCAPE": the character after the escape stands for itself.
            if (pattern[pi + 1].toCaseFolded() != text[ti].toCaseFolded())
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p != u'_' && p.toCaseFolded() != text[ti].toCaseFolded())
            return false;
        ++pi;
        ++ti;
    }
    return ti == text.size();
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

// lebensnummerschluessel(x): the key under which an ear tag names an animal
// (core/ohrmarkenschluessel.h), NULL for NULL. The doors of the keyboard compare stored tags by
// it; a stored tag of printable ASCII gives its key without a text being built.
void lebensnummerSchluesselFunktion(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int laenge = sqlite3_value_bytes(argv[0]);
    const QVarLengthArray<char, 32> schluessel = lebensnummerSchluesselUtf8(QByteArrayView(text, laenge));
    sqlite3_result_text(ctx, schluessel.constData(), int(schluessel.size()), SQLITE_TRANSIENT);
}

} // namespace

// Folds a text for comparing without case in German: umlauts sort with their base letter,
// "ß" as "ss". Ties are broken by the exact text so that the order is total.
QString foldGerman(const QString &s)
{
    QString out;
    out.reserve(s.size() + 4);
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'ä': case u'Ä': out += u'a'; break;
        case u'ö': case u'Ö': out += u'o'; break;
        case u'ü': case u'Ü': out += u'u'; break;
        case u'ß': out += QStringLiteral("ss"); break;
        default: out += c.toLower(); break;
        }
    }
    return out;
}

int compareGerman(const QString &a, const QString &b)
{
    const int r = QString::compare(foldGerman(a), foldGerman(b));
    if (r != 0)
        return r < 0 ? -1 : 1;
    const int e = QString::compare(a, b);
    return e < 0 ? -1 : (e > 0 ? 1 : 0);
}

void Database::registerFunctions()
{
    int rc = sqlite3_create_collation(m_db, "DE", SQLITE_UTF8, nullptr, collateDe);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(m_db, "NOCASEDE", SQLITE_UTF8, nullptr, collateNoCaseDe);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                     nullptr, nullptr);
    // "LIKE ... ESCAPE '\\'" calls the three-argument form; without it SQLite's own, ASCII-only one would run.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(m_db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                     nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(m_db, "lebensnummerschluessel", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     lebensnummerSchluesselFunktion, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("sqlite3_create_function"), rc);
}

} // namespace kerfa::db
