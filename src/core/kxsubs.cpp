/*
 * Shared helpers that every window uses: key-press filters, lenient German number and date
 * reading, date completion from the working date, value-to-text conversion for fields and
 * fixed-column reports, line-end repair of text files, the report header, standard dialogs and
 * herd-grid stepping. Typed dates take one path: datumergaenzen builds a "dd.mm.yyyy" candidate
 * from the working date, and datumlesen decides whether the candidate is a date. Value formatting
 * first tries numericValue and patternText, and anyText is the fallback for values that are no
 * number. feldtext and the column helpers trim only blanks through trimBlanks.
 */
#include "kxsubs.h"

#include "atomicwrite.h"
#include "schema.h"

#include "appcontext.h"
#include "clock.h"
#include "herdgrid.h"
#include "numberformat.h"
#include "settings.h"
#include "ziffern.h"
#include "ui.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kerfa {

namespace {

// Blanks only, as the date and field rules mean it (tabs and line feeds stay).
QString trimBlanks(const QString &text)
{
    // Only the space character counts. "  a b  " gives "a b", and a leading tab is kept.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlank(const QString &text)
{
    // True for the empty text and for text made only of spaces. A tab or line feed makes the text
    // non-blank.
    return trimBlanks(text).isEmpty();
}

// The number at the start of the text as BASIC's Val reads it (core/ziffern.h).
double valNumber(const QString &text)
{
    return fuehrendeZahl(text, Zahlform::WieVal);
}

// Steps 1 and 2 of zahllesen: thousands point away, decimal comma to point.
void normaliseNumberText(QString &text)
{
    // The first point is dropped only when a comma is also present, so "1.234,5" becomes "1234,5"
    // and then "1234.5". "1.26" stays as it is. At most 20 characters after the removed point are
    // kept.
    if (text.contains(QLatin1Char('.')) && text.contains(QLatin1Char(','))) {
        const qsizetype p = text.indexOf(QLatin1Char('.'));
        text = text.left(p) + text.mid(p + 1, 20);
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
}

const QLocale &germanLocale()
{
    // A function-local static, so it is built once on first use.
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

// A value as a number, when it is one: numbers as they are, texts in the German form
// ("1.234,5") or with a decimal point ("1.26"). *single tells whether it was a 32-bit float.
bool numericValue(const QVariant &value, double &number, bool &single)
{
    // Reset first, so that every path except Float reports false.
    single = false;
    switch (value.typeId()) {
    case QMetaType::Float:
        single = true;
        number = double(value.toFloat());
        // The float is widened before the finiteness check, so NaN and infinity are rejected as no
        // number.
        return std::isfinite(number);
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        number = value.toDouble();
        return std::isfinite(number);
    case QMetaType::Bool:
        // True is -1, as the engine stores it.
        number = value.toBool() ? -1.0 : 0.0;
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // The German reading is tried first ("1.234,5" gives 1234.5). A text it rejects is tried
        // with the C locale, which reads a decimal point.
        number = germanLocale().toDouble(text, &ok);
        if (!ok)
            number = QLocale::c().toDouble(text, &ok);
        return ok && std::isfinite(number);
    }
    default:
        return false;
    }
}

QString anyText(const QVariant &value)
{
    // Invalid and null values both give the empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return datumtext(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        // A date-time at exactly midnight shows only the date.
        if (at.time() == QTime(0, 0))
            return datumtext(at.date());
        return datumtext(at.date()) + QLatin1Char(' ') + at.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        const bool single = value.typeId() == QMetaType::Float;
        const double v = single ? double(value.toFloat()) : value.toDouble();
        if (!std::isfinite(v))
            return {};
        // Floats use 7 significant digits and doubles 15. An exponent is written with a capital E
        // and the decimal point becomes a comma, so 1234.5 gives "1234,5" and 1e20 gives "1E+20".
        QString text = QString::number(v, 'g', single ? 7 : 15);
        text.replace(QLatin1Char('e'), QLatin1Char('E'));
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    default:
        break;
    }
    // Other types fall back to QVariant's own text conversion. A value with no text form gives the
    // empty text.
    if (!value.canConvert<QString>())
        return {};
    return value.toString();
}

// Text of a value formatted with "0" followed by `stellen` decimals; false when it is no number.
bool patternText(const QVariant &value, int stellen, QString &text)
{
    double number = 0;
    bool single = false;
    if (!numericValue(value, number, single))
        return false;
    // Rounding is half away from zero, so 2.5 with 0 decimals gives "3" and -2.5 gives "-3". A
    // float value is rounded at single precision.
    text = formatFixed(number, stellen, Rounding::HalfAwayFromZero, single ? Precision::Single : Precision::Double);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return true;
}

QString rightAligned(const QString &text, int n)
{
    // A negative width counts as 0. Longer text keeps its left part and shorter text is padded on
    // the left: "12345" in 3 gives "123", and "7" in 3 gives "  7".
    n = qMax(0, n);
    return text.left(n).rightJustified(n, QLatin1Char(' '));
}

QString pointNumberRightAligned(double wert, int decimals, int n, bool cut)
{
    // With cut the text is cut to n like rightAligned. Without it, rightJustified pads only, so a
    // text longer than n comes back whole.
    const QString text = formatFixed(wert, decimals);
    if (cut)
        return rightAligned(text, n);
    return text.rightJustified(qMax(0, n), QLatin1Char(' '));
}

} // namespace

// ---------------------------------------------------------------- key filters

int tasteziffer(int taste)
{
    if ((taste >= '0' && taste <= '9') || taste == 8 || taste == 9 || taste == 10 || taste == 13 || taste == '*')
        return taste;
    return 0;
}

int tastedezimal(int taste)
{
    // The comma is mapped to a point before the digit check, so both separators get through as
    // ".".
    if (taste == ',')
        return '.';
    if (taste == '.')
        return taste;
    return tasteziffer(taste);
}

int tastetext(int taste)
{
    if (taste == '\'' || taste == '"' || taste == '#')
        return 0;
    return taste;
}

// ---------------------------------------------------------------- numbers

float zahllesen(QString &text)
{
    // The caller's text keeps the normalised form. "1.234,5" leaves "1234.5" in the text and
    // returns 1234.5f.
    normaliseNumberText(text);
    return float(valNumber(text));
}

double dezimalzahllesen(const QString &text)
{
    // Works on a copy, so the argument is left unchanged.
    QString s = text;
    normaliseNumberText(s);
    return valNumber(s);
}

QString kommazupunkt(QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

int nurziffern(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return 1;
}

QString leerzeichenentfernen(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

// ---------------------------------------------------------------- dates

QDate datumlesen(const QString &text)
{
    // The form the program writes, "dd.mm.yyyy", read without the patterns: imports read tens
    // of thousands of dates.
    if (text.size() == 10 && text.at(2) == u'.' && text.at(5) == u'.') {
        // Fast path for exactly "dd.mm.yyyy": "05.03.2024" gives day 5, month 3, year 2024. A
        // non-digit stops the loops, and the text then falls through to the regular expressions.
        int teile[3] = {0, 0, 0};
        const int von[3] = {0, 3, 6};
        const int laenge[3] = {2, 2, 4};
        bool ziffern = true;
        for (int t = 0; t < 3 && ziffern; ++t)
            for (int k = von[t]; k < von[t] + laenge[t] && ziffern; ++k) {
                const char16_t c = text.at(k).unicode();
                ziffern = c >= u'0' && c <= u'9';
                teile[t] = teile[t] * 10 + (c - u'0');
            }
        if (ziffern) {
            // A year below 100 is rejected ("01.01.0099" gives an invalid date) instead of
            // becoming a year of the first century. A fast-path text with an impossible day such
            // as "31.02.2024" also returns invalid here and is not passed to the expressions.
            if (teile[2] < 100)
                return {};
            const QDate date(teile[2], teile[1], teile[0]);
            return date.isValid() ? date : QDate();
        }
    }
    // The separator is captured and back-referenced, so "1.2.2024" and "1-2-2024" match but
    // "1.2-2024" does not. A trailing time is matched and ignored. Both expressions are compiled
    // once.
    static const QRegularExpression german(
        QStringLiteral("^\\s*(\\d{1,2})([./-])(\\d{1,2})\\2(\\d{4}|\\d{2})(?:[ T]+\\d{1,2}:\\d{2}(?::\\d{2})?)?\\s*$"));
    static const QRegularExpression iso(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]+\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?\\s*$"));
    int day = 0, month = 0, year = 0;
    QRegularExpressionMatch m = german.match(text);
    if (m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        const QString y = m.captured(4);
        year = y.toInt();
        // "1.2.29" gives 2029 and "1.2.30" gives 1930. A four-digit year below 100 ("1.1.0050") is
        // rejected.
        if (y.size() == 2)
            year += year < 30 ? 2000 : 1900;
        else if (year < 100)
            return {};
    } else {
        // The ISO form may carry a time with fractional seconds, and that time is ignored.
        m = iso.match(text);
        if (!m.hasMatch())
            return {};
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
        if (year < 100)
            return {};
    }
    // QDate rejects impossible combinations, so "31.04.2024" gives an invalid date.
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

QString datumtext(const QDate &datum)
{
    if (!datum.isValid())
        return {};
    int jahr = 0, monat = 0, tag = 0;
    datum.getDate(&jahr, &monat, &tag);
    // The hand-built text holds exactly four year digits, so years outside 1..9999 use Qt's own
    // formatting.
    if (jahr < 1 || jahr > 9999)
        return datum.toString(QStringLiteral("dd.MM.yyyy"));
    // Written by hand: lists and imports write tens of thousands of dates.
    char16_t t[10] = {char16_t(u'0' + tag / 10), char16_t(u'0' + tag % 10), u'.',
                      char16_t(u'0' + monat / 10), char16_t(u'0' + monat % 10), u'.',
                      char16_t(u'0' + jahr / 1000), char16_t(u'0' + jahr / 100 % 10),
                      char16_t(u'0' + jahr / 10 % 10), char16_t(u'0' + jahr % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

QString datumergaenzen(const QString &text, const QString &arbeitsdatum)
{
    // The working date is read by position as "dd.mm.yyyy". With "15.06.2024", wdMonatJahr is
    // ".06.2024", wdJahr is ".2024" and wdJahrhundert is "20".
    const QString &wd = arbeitsdatum;
    const QString wdMonatJahr = wd.mid(2, 8); // ".mm.yyyy"
    const QString wdJahr = wd.mid(5, 5);      // ".yyyy"
    const QString wdJahrhundert = wd.mid(6, 2);

    QString s = trimBlanks(text);
    if (s.isEmpty())
        return {};
    // A trailing point is dropped, so "5." is handled like "5".
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);

    QString candidate;
    // A ten-character input is kept as typed and is returned as typed if datumlesen accepts it,
    // even in the ISO form.
    if (s.size() == 10) {
        candidate = s;
    } else {
        const qsizetype points = s.count(QLatin1Char('.'));
        if (points == 0) {
            // With working date 15.06.2024: "5" gives "05.06.2024", "12" gives "12.06.2024", and
            // "45" (above 31) is read as day 4 of month 5, giving "04.05.2024". "0305" gives
            // "03.05.2024", "030524" gives "03.05.2024" and "03052024" gives "03.05.2024". Other
            // lengths stay as typed and usually fail the final check.
            switch (s.size()) {
            case 1:
                candidate = QLatin1Char('0') + s + wdMonatJahr;
                break;
            case 2:
                if (valNumber(s) > 31)
                    candidate = QLatin1Char('0') + s.at(0) + QStringLiteral(".0") + s.at(1) + wdJahr;
                else
                    candidate = s + wdMonatJahr;
                break;
            case 4:
                candidate = s.left(2) + QLatin1Char('.') + s.mid(2, 2) + wdJahr;
                break;
            case 6:
                candidate = s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QLatin1Char('.') + wdJahrhundert + s.mid(4, 2);
                break;
            case 8:
                candidate = s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4, 4);
                break;
            default:
                candidate = s;
                break;
            }
        } else if (points == 1) {
            // One point means day and month, each padded to two digits. "3.5" gives "03.05.2024",
            // and only two characters after the point are taken.
            const qsizetype p = s.indexOf(QLatin1Char('.'));
            const QString day = (QStringLiteral("00") + s.left(p)).right(2);
            const QString month = (QStringLiteral("00") + s.mid(p + 1, 2)).right(2);
            candidate = day + QLatin1Char('.') + month + wdJahr;
        } else {
            // "3.5.24" becomes "03.5.24", then "03.05.24", and at eight characters the century is
            // inserted: "03.05.2024".
            if (s.size() > 1 && s.at(1) == QLatin1Char('.'))
                s.prepend(QLatin1Char('0'));
            if (s.size() > 4 && s.at(4) == QLatin1Char('.'))
                s = s.left(3) + QLatin1Char('0') + s.mid(3, 10);
            if (s.size() == 8)
                candidate = s.left(6) + wdJahrhundert + s.mid(6, 2);
            else
                candidate = s;
        }
    }
    // Any candidate that datumlesen does not read as a date gives the empty text.
    return datumlesen(candidate).isValid() ? candidate : QString();
}

QString datumergaenzen(const AppContext &ctx, const QString &text)
{
    return datumergaenzen(text, ctx.Arbeitsdatum);
}

QString jahrergaenzen(const QString &jahr, const QString &arbeitsdatum)
{
    // The missing leading digits come from the working year. With "15.06.2024", "24" gives "2024"
    // and "5" gives "2025". More than four characters gives the empty text.
    const QString s = trimBlanks(jahr);
    if (s.isEmpty() || s.size() > 4)
        return {};
    if (s.size() == 4)
        return s;
    return arbeitsdatum.mid(6, 4).left(4 - s.size()) + s;
}

QString jahrergaenzen(const AppContext &ctx, const QString &jahr)
{
    return jahrergaenzen(jahr, ctx.Arbeitsdatum);
}

namespace {

QDate dateOf(const QVariant &value)
{
    // Only dates, date-times and texts can give a date. Numbers and other types give an invalid
    // QDate.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return datumlesen(value.toString());
    default:
        return {};
    }
}

} // namespace

QString datumsortierbar(QVariant &datum)
{
    // The variant is replaced by "dd.mm.yyyy" only when it holds a date, and is left alone
    // otherwise. "3.5.24" turns the variant into "03.05.2024" and returns "20240503".
    const QDate date = dateOf(datum);
    if (!date.isValid())
        return {};
    datum = datumtext(date);
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString datumsortierbar(QString &datum)
{
    const QDate date = datumlesen(datum);
    if (!date.isValid())
        return {};
    datum = datumtext(date);
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString datumsortierbar(const QVariant &datum)
{
    const QDate date = dateOf(datum);
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString sqldatum(const QString &datum, const Clock &clock)
{
    // A text that is no date falls back to the clock's today. 03.05.2024 is written month first as
    // "#05/03/2024#".
    QDate date = datumlesen(datum);
    if (!date.isValid())
        date = clock.today();
    return QLatin1Char('#') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

QString sqldatum(const AppContext &ctx, const QString &datum)
{
    // When the context has no clock, the system clock is used.
    if (ctx.clock)
        return sqldatum(datum, *ctx.clock);
    return sqldatum(datum, SystemClock());
}

// ---------------------------------------------------------------- field values and texts

QString feldtext(const QVariant &wert)
{
    // A double 1.5 gives "1,5", a QDate gives "03.05.2024", and "O'Neil " gives "O`Neil".
    QString text = trimBlanks(anyText(wert));
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    return text;
}

QString hitrassetext(const QString &code)
{
    // The HIT breed codes are the last two characters of the default breed texts; codes are
    // written without a leading zero ("1" finds "Holstein-Schwarzbunt 01").
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> h;
        for (const QString &rasse : standardrassen())
            h.insert(QString::number(rasse.right(2).toInt()), rasse);
        return h;
    }();
    return texts.value(code);
}

bool zeilenumbruechekorrigieren(const QString &pfad, QString *fehler)
{
    // The reason is stored only when the caller passed a pointer for it.
    auto fail = [&](const QString &why) {
        if (fehler)
            *fehler = why;
        return false;
    };
    QFile in(pfad);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    const QByteArray content = in.readAll();
    // A read error after a successful open is also reported, before anything is written.
    if (in.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    in.close();

    // Lines end at CR or CR LF; a bare LF stays inside its line and is split here.
    QByteArray out;
    // Extra room for the CR LF pairs added at split line feeds.
    out.reserve(content.size() + content.size() / 8);
    // Each LF inside a line ends a piece and writes CR LF, even when the piece is empty, so "a\nb"
    // gives "a\r\nb\r\n". An empty remainder writes nothing, which is how an empty line between
    // two CRs disappears.
    auto emitLine = [&](const QByteArray &line) {
        QByteArray piece;
        for (char c : line) {
            if (c == '\n') {
                out += piece + "\r\n";
                piece.clear();
            } else {
                piece.append(c);
            }
        }
        if (!piece.isEmpty())
            out += piece + "\r\n";
    };
    qsizetype start = 0;
    const qsizetype n = content.size();
    qsizetype i = 0;
    while (i < n) {
        // CR LF counts as one line end. A lone CR also ends a line.
        if (content.at(i) == '\r') {
            emitLine(content.mid(start, i - start));
            i += (i + 1 < n && content.at(i + 1) == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A last line without a CR is still written and gets its own CR LF. An empty file writes an
    // empty copy.
    if (start < n)
        emitLine(content.mid(start));

    // The file is replaced only once the whole copy is on disk.
    AtomicFile save(pfad);
    if (!save.open())
        return fail(save.errorString());
    // A failed write or commit is reported with the writer's error text.
    if (!save.write(out) || !save.commit())
        return fail(save.errorString());
    return true;
}

// ---------------------------------------------------------------- formatting

QString feldwertformatieren(QString &text, int feldtyp)
{
    // The caller's text is changed by zahllesen, and the value is formatted at single precision
    // with two decimals.
    if (feldtyp == FeldtypSingle) {
        const float value = zahllesen(text);
        return formatGerman(double(value), 2, true, Rounding::HalfAwayFromZero, Precision::Single);
    }
    if (feldtyp == FeldtypCurrency) {
        // Amounts are read at full precision: a 32-bit float would lose the cents above 100.000.
        normaliseNumberText(text);
        return formatCurrency(valNumber(text));
    }
    return text;
}

QString zahlformatieren(const QVariant &wert, int stellen, int punkt)
{
    // A negative count of decimals is treated as 0.
    stellen = qMax(0, stellen);
    QString text;
    // A null value gives zero in the requested form: with 2 decimals, "0,00".
    if (!wert.isValid() || wert.isNull()) {
        text = QStringLiteral("0");
        if (stellen > 0)
            text += QLatin1Char(',') + QString(stellen, QLatin1Char('0'));
    } else if (!patternText(wert, stellen, text)) {
        text = anyText(wert);
    }
    // Only the first separator is swapped. 3.456 with 2 decimals and punkt 1 goes "3,46" to
    // "3.46".
    if (punkt == 1) {
        const qsizetype i = text.indexOf(QLatin1Char(','));
        if (i >= 0)
            text[i] = QLatin1Char('.');
    } else {
        const qsizetype i = text.indexOf(QLatin1Char('.'));
        if (i >= 0)
            text[i] = QLatin1Char(',');
    }
    return text;
}

QString zahl2(double wert)
{
    return formatGerman(wert, 2);
}

QString textrechtsbuendig(const QString &text, int n)
{
    return rightAligned(trimBlanks(text), n);
}

QString textlinksbuendig(const QString &text, int n)
{
    n = qMax(0, n);
    return trimBlanks(text).left(n).leftJustified(n, QLatin1Char(' '));
}

QString ganzzahlrechtsbuendig(const QVariant &wert, int n)
{
    QString text;
    // A null value pads the empty text to n blanks. A value that is no number is shown as its own
    // text, cut to n.
    if (wert.isValid() && !wert.isNull() && !patternText(wert, 0, text))
        text = anyText(wert);
    return rightAligned(text, n);
}

QString zahl1rechtsbuendig(double wert, int n)
{
    return pointNumberRightAligned(wert, 1, n, false);
}

QString zahl2rechtsbuendig(double wert, int n)
{
    return pointNumberRightAligned(wert, 2, n, true);
}

QString zahl3rechtsbuendig(double wert, int n)
{
    return pointNumberRightAligned(wert, 3, n, true);
}

ListFileWriter berichtskopfschreiben(const AppContext &ctx)
{
    // LISTE.TXT in the program's path is used when no list file has been set.
    const QString pfad = ctx.Listendatei.isEmpty() ? ctx.path(QStringLiteral("LISTE.TXT")) : ctx.Listendatei;
    ListFileWriter liste(pfad);
    // Without settings, the open writer is returned without header lines.
    if (!liste.isOpen() || !ctx.settings)
        return liste;
    const Settings &s = *ctx.settings;
    const bool datumImKopf = s.datumImKopf() == 1;
    const QString kopfzeilentext = s.kopfzeilentext();
    const bool seitenAngabe = s.seitenAngabe() == 1;
    if (datumImKopf)
        liste.line(QStringLiteral("Datum: ") + ctx.Arbeitsdatum);
    if (!isBlank(kopfzeilentext))
        liste.line(kopfzeilentext);
    if (seitenAngabe) {
        // The farm number comes first, then five address lines, and blank lines are skipped.
        QStringList zeilen{s.eigeneBetriebsnummer()};
        for (int k = 0; k < 5; ++k)
            zeilen << s.betriebsanschrift(k);
        for (const QString &zeile : zeilen)
            if (!isBlank(zeile))
                liste.line(zeile);
    }
    // Three empty lines follow whenever any header option is on, even if all address lines were
    // blank.
    if (datumImKopf || seitenAngabe || !isBlank(kopfzeilentext))
        liste.line().line().line();
    return liste;
}

// ---------------------------------------------------------------- standard dialogs

void tiermarkierenhinweis(const AppContext &ctx)
{
    ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst das gewünschte Tier!"), Ui::Icon::Information);
}

void nurweiblichhinweis(const AppContext &ctx)
{
    ctx.ui->message(QStringLiteral("Die Funktion ist nur bei weiblichen Tieren erlaubt!"), Ui::Icon::Information);
}

int loeschenbestaetigen(const AppContext &ctx)
{
    // Without settings, or when the setting is not 1, the answer is 1 (delete) without asking.
    if (!ctx.settings || ctx.settings->loeschenNachfrage() != 1)
        return 1;
    // "Nein" is the default button: an unintended Enter must not delete.
    return ctx.ui->yesDefaultNo(QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"))
               ? 1
               : 0;
}

// ---------------------------------------------------------------- herd grid

void tierzeilewechseln(HerdGrid &grid, int richtung)
{
    // Rows count from 1 to c. With c = 5, going back from row 1 (or from an out-of-range row) goes
    // to 5 and from row 3 goes to 2. Going forward from row 5, or from row 0, goes to 1. Any other
    // direction value does nothing.
    const int c = grid.rowCount();
    if (c <= 0)
        return;
    const int r = grid.currentRow();
    if (richtung == 0)
        grid.setCurrentRow(r <= 1 || r > c ? c : r - 1);
    else if (richtung == 1)
        grid.setCurrentRow(r >= c || r < 1 ? 1 : r + 1);
}

void tierzeilewechseln(const AppContext &ctx, int richtung)
{
    // Without a herd grid in the context, nothing happens.
    if (ctx.herdGrid)
        tierzeilewechseln(*ctx.herdGrid, richtung);
}

} // namespace kerfa
