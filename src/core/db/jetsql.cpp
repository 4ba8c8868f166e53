/*
 * Translates a stored Jet SELECT query into SQLite SQL text. tokenize() splits the text into
 * blanks, words, quoted texts, #dates#, [names], comparison operators and single punctuation
 * signs. jetSqlToSqlite() checks that there is a single SELECT, moves "top n" to a trailing LIMIT,
 * and rewrites the tokens one by one: dates become ISO texts, LIKE patterns go through
 * jetLikePattern(), and text comparisons and ORDER BY terms get German collations. Whatever cannot
 * be translated makes it throw the DbError from badQuery(), so no partial translation is returned.
 */
#include "jetsql.h"

#include "database.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace kerfa::db {

namespace {

// Op covers only signs built from <, >, = and !; Punct is one character, including the "(", ")",
// "," and ";" that later steps look for.
enum class Tok { Space, Word, Text, Date, Name, Op, Punct };

struct Token
{
    Tok kind;
    QString text;   // as written; for Text the unquoted value, for Date the content between "#"
};

// Letters of any script, digits and underscore; a Word token starts with one of these and runs on
// while they follow.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Each translation failure in this file comes through here: the reason is appended to a fixed
// German message, and the error has code 0 with no SQLite detail and no statement.
DbError badQuery(const QString &why)
{
    return DbError(QStringLiteral("Die gespeicherte Abfrage kann nicht ausgeführt werden: %1").arg(why));
}

// A quoted text ends at the first unpaired quote of its own kind, and a doubled quote stands for
// one, so 'O''Brien' gives O'Brien. Dates run to the next "#" and names to the next "]", with no
// escape. A text, date or name that never ends throws.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            out.push_back({Tok::Space, sql.mid(i, j - i)});
            i = j;
        } else if (c == u'\'' || c == u'"') {
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    throw badQuery(QStringLiteral("ein Text ist nicht abgeschlossen."));
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += sql[j++];
            }
            out.push_back({Tok::Text, value});
            i = j + 1;
        } else if (c == u'#') {
            const int j = int(sql.indexOf(u'#', i + 1));
            if (j < 0)
                throw badQuery(QStringLiteral("ein Datum ist nicht abgeschlossen."));
            out.push_back({Tok::Date, sql.mid(i + 1, j - i - 1)});
            i = j + 1;
        } else if (c == u'[') {
            const int j = int(sql.indexOf(u']', i + 1));
            if (j < 0)
                throw badQuery(QStringLiteral("ein Feldname ist nicht abgeschlossen."));
            out.push_back({Tok::Name, sql.mid(i, j - i + 1)});
            i = j + 1;
        } else if (isWordChar(c)) {
            int j = i;
            // A dot joins a word only inside a number: the word must start with a digit and the
            // dot must be followed by a digit. So "12.5" stays one token, while "T.Name" gives
            // "T", "." and "Name".
            while (j < n && (isWordChar(sql[j]) || (sql[j] == u'.' && j + 1 < n && sql[j + 1].isDigit() && sql[i].isDigit())))
                ++j;
            out.push_back({Tok::Word, sql.mid(i, j - i)});
            i = j;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            int j = i + 1;
            if (j < n && (sql[j] == u'=' || (c == u'<' && sql[j] == u'>')))
                ++j;
            out.push_back({Tok::Op, sql.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({Tok::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

// Only Word tokens match, so a quoted "select" or a [select] name never counts as the keyword.
bool isWord(const Token &t, const char16_t *word)
{
    return t.kind == Tok::Word && t.text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
}

// Inner single quotes are doubled and the whole is wrapped in single quotes, e.g. It's becomes
// 'It''s'. This also applies to Jet texts that were written in double quotes, which SQLite would
// read as identifiers.
QString quoteText(const QString &value)
{
    QString v = value;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}

// "#m/d/yyyy#", optionally with a time of day, which is dropped: the program stores whole days.
QString dateLiteral(const QString &content)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})(\\s+\\d{1,2}:\\d{2}(:\\d{2})?(\\s*[AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(content);
    QDate d;
    if (m.hasMatch()) {
        // The month comes first: "#3/15/2021 10:30 PM#" gives 2021-03-15 and drops the time. A
        // text that does not match, or an impossible day such as 2/30/2021, leaves the QDate
        // invalid and is refused below.
        int year = m.captured(3).toInt();
        // Two-digit years as Jet reads them: 00..29 in this century, 30..99 in the last.
        if (m.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        // With the two-digit rule above, 1/2/29 gives 2029-01-02 and 1/2/30 gives 1930-01-02.
        d = QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
    }
    if (!d.isValid())
        throw badQuery(QStringLiteral("das Datum #%1# ist ungültig.").arg(content));
    // The result is an SQLite text literal in "yyyy-MM-dd", the form toStorage() writes dates in.
    return u'\'' + d.toString(Qt::ISODate) + u'\'';
}

// Index of the next token that is not blank, or -1.
int nextSignificant(const std::vector<Token> &t, int from)
{
    for (int i = from; i < int(t.size()); ++i)
        if (t[size_t(i)].kind != Tok::Space)
            return i;
    return -1;
}

// This looks at the output written so far, not at the tokens. It therefore also sees a " COLLATE
// DE" inserted by closeOrderTerm, and it skips blanks.
int previousSignificant(const std::vector<QString> &out, const std::vector<Tok> &kinds)
{
    for (int i = int(out.size()) - 1; i >= 0; --i)
        if (kinds[size_t(i)] != Tok::Space)
            return i;
    return -1;
}

} // namespace

// The result uses backslash as its escape, and the caller adds ESCAPE '\'. "*" becomes "%", "?"
// becomes "_", a one-character bracket [c] becomes c, and SQLite's own wildcards and the backslash
// are escaped. For example, "M*[?]_1" gives "M%?\_1". Character lists such as [a-c] or [!x], and
// the digit wildcard #, have no translation here and are refused.
QString jetLikePattern(const QString &jetPattern)
{
    QString out;
    const int n = int(jetPattern.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = jetPattern[i];
        if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else if (c == u'[') {
            // "[c]" is the character c itself; anything longer is a character list.
            if (i + 2 < n && jetPattern[i + 2] == u']' && jetPattern[i + 1] != u'!') {
                const QChar lit = jetPattern[i + 1];
                if (lit == u'%' || lit == u'_' || lit == u'\\')
                    out += u'\\';
                out += lit;
                i += 2;
            } else {
                throw badQuery(QStringLiteral("das Suchmuster \"%1\" enthält eine Zeichenliste in eckigen Klammern.")
                                   .arg(jetPattern));
            }
        } else if (c == u'#') {
            throw badQuery(QStringLiteral("das Suchmuster \"%1\" enthält den Platzhalter # für eine Ziffer.")
                               .arg(jetPattern));
        } else if (c == u'%' || c == u'_' || c == u'\\') {
            // Ordinary characters in Jet patterns.
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// For example, "select top 5 Name from Tiere where Name like 'M*' order by Name desc;" gives
// "select Name from Tiere where Name like 'M%' ESCAPE '\' order by Name COLLATE DE desc LIMIT 5".
QString jetSqlToSqlite(const QString &jetSql)
{
    std::vector<Token> t = tokenize(jetSql);

    const int first = nextSignificant(t, 0);
    if (first < 0 || !isWord(t[size_t(first)], u"select"))
        throw badQuery(QStringLiteral("sie beginnt nicht mit \"select\"."));
    // One statement only; a closing ";" is allowed.
    for (int i = 0; i < int(t.size()); ++i)
        if (t[size_t(i)].kind == Tok::Punct && t[size_t(i)].text == u";") {
            if (nextSignificant(t, i + 1) >= 0)
                throw badQuery(QStringLiteral("sie enthält mehr als eine Anweisung."));
            t.erase(t.begin() + i, t.end());
            break;
        }

    // "top n" right after "select" and an optional "distinct"/"distinctrow"/"all".
    std::optional<QString> limit;
    int k = nextSignificant(t, first + 1);
    // Dropped tokens become empty blanks rather than being erased, so the indexes first, k and num
    // stay valid; the output loop skips empty blanks.
    if (k >= 0 && isWord(t[size_t(k)], u"distinctrow")) {
        // With one table, as in every stored query, DISTINCTROW is no restriction at all.
        t[size_t(k)].text.clear();
        t[size_t(k)].kind = Tok::Space;
        k = nextSignificant(t, k + 1);
    } else if (k >= 0 && (isWord(t[size_t(k)], u"distinct") || isWord(t[size_t(k)], u"all"))) {
        k = nextSignificant(t, k + 1);
    }
    // TOP is looked for only right after "select" and one optional distinct or all. The count must
    // be a Word that parses as an unsigned integer, so "top 5.5" and "top x" are refused.
    if (k >= 0 && isWord(t[size_t(k)], u"top")) {
        const int num = nextSignificant(t, k + 1);
        bool ok = false;
        if (num >= 0 && t[size_t(num)].kind == Tok::Word)
            t[size_t(num)].text.toUInt(&ok);
        if (!ok)
            throw badQuery(QStringLiteral("nach \"top\" steht keine Anzahl."));
        const int after = nextSignificant(t, num + 1);
        if (after >= 0 && isWord(t[size_t(after)], u"percent"))
            throw badQuery(QStringLiteral("\"top ... percent\" wird nicht unterstützt."));
        limit = t[size_t(num)].text;
        // Drop "top", the number and the blank after it.
        for (int i = k; i <= num; ++i) {
            t[size_t(i)].kind = Tok::Space;
            t[size_t(i)].text.clear();
        }
        // The blank before "top" stays, so "select top 3 a" becomes "select a".
        if (num + 1 < int(t.size()) && t[size_t(num + 1)].kind == Tok::Space)
            t[size_t(num + 1)].text.clear();
    }

    std::vector<QString> out;
    std::vector<Tok> kinds;
    // out and kinds grow in step, and kinds[i] is the kind of out[i]. closeOrderTerm inserts into
    // both at the same index to keep them aligned.
    auto put = [&](Tok kind, const QString &text) {
        out.push_back(text);
        kinds.push_back(kind);
    };

    // depth counts parentheses so that commas and keywords inside a function call or subquery do
    // not end an ORDER BY term. It is reset when ORDER BY starts.
    bool inOrderBy = false;
    int depth = 0;
    bool termHasCollate = false;
    // Position in out where the current ORDER BY term's direction word would go (end of term).
    auto closeOrderTerm = [&]() {
        if (!inOrderBy || termHasCollate)
            return;
        // Put COLLATE DE after the expression, before a trailing ASC/DESC.
        int last = previousSignificant(out, kinds);
        if (last < 0)
            return;
        int insertAt = last + 1;
        // With a trailing ASC or DESC, the insert point moves in front of it and its blanks, so
        // "Name desc" becomes "Name COLLATE DE desc". Otherwise " COLLATE DE" follows the last
        // written token.
        if (kinds[size_t(last)] == Tok::Word
            && (out[size_t(last)].compare(u"asc", Qt::CaseInsensitive) == 0
                || out[size_t(last)].compare(u"desc", Qt::CaseInsensitive) == 0)) {
            insertAt = last;
            // Keep the blank before ASC/DESC where it is.
            while (insertAt > 0 && kinds[size_t(insertAt - 1)] == Tok::Space)
                --insertAt;
        }
        out.insert(out.begin() + insertAt, QStringLiteral(" COLLATE DE"));
        kinds.insert(kinds.begin() + insertAt, Tok::Word);
    };

    for (int i = 0; i < int(t.size()); ++i) {
        const Token &tok = t[size_t(i)];
        switch (tok.kind) {
        case Tok::Space:
            if (!tok.text.isEmpty())
                put(Tok::Space, tok.text);
            break;
        case Tok::Date:
            put(Tok::Text, dateLiteral(tok.text));
            break;
        case Tok::Text: {
            const int p = previousSignificant(out, kinds);
            const QString prev = p >= 0 ? out[size_t(p)] : QString();
            const Tok prevKind = p >= 0 ? kinds[size_t(p)] : Tok::Space;
            // The text after LIKE is a pattern and is translated rather than only quoted.
            if (prevKind == Tok::Word && prev.compare(u"like", Qt::CaseInsensitive) == 0) {
                put(Tok::Text, quoteText(jetLikePattern(tok.text)) + QStringLiteral(" ESCAPE '\\'"));
            } else if (prevKind == Tok::Op) {
                const bool equality = prev == u"=" || prev == u"<>" || prev == u"!=";
                put(Tok::Text, quoteText(tok.text) + (equality ? QStringLiteral(" COLLATE NOCASEDE")
                                                                : QStringLiteral(" COLLATE DE")));
            } else {
                put(Tok::Text, quoteText(tok.text));
            }
            break;
        }
        case Tok::Word:
            // LIMIT, UNION or HAVING outside parentheses ends the ORDER BY list. Its last term
            // gets its collation before the keyword is written.
            if (inOrderBy && depth == 0
                && (isWord(tok, u"limit") || isWord(tok, u"union") || isWord(tok, u"having"))) {
                closeOrderTerm();
                inOrderBy = false;
            }
            // "order" counts only when "by" is the next non-blank token. Everything from "order"
            // to "by" is copied, and the loop goes on after "by".
            if (isWord(tok, u"order")) {
                const int by = nextSignificant(t, i + 1);
                if (by >= 0 && isWord(t[size_t(by)], u"by")) {
                    for (int j = i; j <= by; ++j)
                        if (!t[size_t(j)].text.isEmpty())
                            put(t[size_t(j)].kind, t[size_t(j)].text);
                    i = by;
                    inOrderBy = true;
                    termHasCollate = false;
                    depth = 0;
                    break;
                }
            }
            // A term that names its own collation is left as it is.
            if (inOrderBy && isWord(tok, u"collate"))
                termHasCollate = true;
            put(Tok::Word, tok.text);
            break;
        case Tok::Punct:
            if (tok.text == u"(")
                ++depth;
            else if (tok.text == u")")
                --depth;
            // A comma at depth 0 ends an ORDER BY term, so "order by A, B desc" gives "order by A
            // COLLATE DE, B COLLATE DE desc".
            if (inOrderBy && depth == 0 && tok.text == u",") {
                closeOrderTerm();
                termHasCollate = false;
            }
            put(Tok::Punct, tok.text);
            break;
        case Tok::Name:
        // Bracketed names pass unchanged, since SQLite accepts square brackets around identifiers.
        case Tok::Op:
            put(tok.kind, tok.text);
            break;
        }
    }
    // Closes the last term when the query ends inside ORDER BY.
    if (inOrderBy)
        closeOrderTerm();

    QString result;
    for (const QString &s : out)
        result += s;
    // Trimming removes blanks left at the ends, such as the one before an erased ";". LIMIT is
    // appended last, after any ORDER BY, where SQLite expects it.
    result = result.trimmed();
    if (limit)
        result += QStringLiteral(" LIMIT ") + *limit;
    return result;
}

} // namespace kerfa::db
