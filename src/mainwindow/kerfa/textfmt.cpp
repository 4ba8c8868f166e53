/*
 * Converts between Qt values and the fixed text forms of the main window's lists: dates as
 * dd.MM.yyyy or sortable yyyyMMdd, numbers with a comma as decimal mark, and blank-padded columns.
 * Number reading goes through val, which zahllesen and datumergaenzen build on, and datumlesen
 * feeds datumsortierbar. The functions keep no state beyond two cached regular expressions.
 */
#include "textfmt.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace kerfa::textfmt {

QString feldtext(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QString s;
    switch (value.typeId()) {
    case QMetaType::QDate: s = value.toDate().toString(QStringLiteral("dd.MM.yyyy")); break;
    case QMetaType::QDateTime: s = value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")); break;
    case QMetaType::Double:
    case QMetaType::Float: s = QString::number(value.toDouble(), 'g', 15).replace(u'.', u','); break;
    default: s = value.toString(); break;
    }
    // Apostrophes become backticks after trimming, so "O'Neil" comes back as "O`Neil".
    return s.trimmed().replace(u'\'', u'`');
}

QDate datumlesen(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 30 ? 2000 : 1900;
    // Out-of-range parts such as 31.02. give an invalid QDate rather than a rolled-over date.
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

QString datumsortierbar(const QVariant &value)
{
    QDate d;
    if (value.typeId() == QMetaType::QDate)
        d = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        d = value.toDateTime().date();
    else if (!value.isNull())
        d = datumlesen(value.toString());
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

double val(const QString &text)
{
    QString s = text;
    s.remove(u' ').remove(u'\t');
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d*\\.?\\d*)"));
    // Only a leading sign, digits and one dot count, so "12.5kg" reads 12.5. A text without digits
    // matches "" or a lone sign, which fails to convert and gives 0.
    const QString m = re.match(s).captured(0);
    bool ok = false;
    const double v = m.toDouble(&ok);
    return ok ? v : 0.0;
}

double zahllesen(const QString &text)
{
    QString s = text;
    const int point = s.indexOf(u'.');
    // When both marks appear, the first dot is taken as a thousands separator and dropped:
    // "1.234,5" becomes "1234,5", then "1234.5".
    if (point >= 0 && s.contains(u','))
        s = s.left(point) + s.mid(point + 1, 20);
    const int comma = s.indexOf(u',');
    if (comma >= 0)
        s[comma] = u'.';
    // The result passes through float, so it keeps only single precision.
    return double(float(val(s)));
}

QString zahl2(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

QString textlinksbuendig(const QString &text, int n)
{
    // Longer text is cut to n characters and shorter text padded with blanks, so the column is
    // exactly n wide.
    return text.trimmed().left(n).leftJustified(n, u' ');
}

QString textrechtsbuendig(const QString &text, int n)
{
    return text.trimmed().left(n).rightJustified(n, u' ');
}

} // namespace kerfa::textfmt

namespace kerfa::textfmt {

QString datumergaenzen(const QString &text, const QString &wd)
{
    QString s = text.trimmed();
    // wd must hold at least the ten characters of dd.mm.yyyy, because the missing parts are cut
    // from it.
    if (s.isEmpty() || wd.size() < 10)
        return {};
    if (s.endsWith(u'.'))
        s.chop(1);
    QString cand;
    if (s.size() == 10) {
        cand = s;
    } else {
        const int points = int(s.count(u'.'));
        if (points == 0) {
            switch (s.size()) {
            // With wd "15.03.2024": "7" becomes "07.03.2024", "12" becomes "12.03.2024", "45"
            // becomes "04.05.2024", "1203" becomes "12.03.2024", and "120324" becomes "12.03.2024"
            // with the century taken from wd.
            case 1: cand = QStringLiteral("0") + s + wd.mid(2, 8); break;
            case 2:
                if (val(s) > 31)
                    cand = QStringLiteral("0") + s[0] + QStringLiteral(".0") + s[1] + wd.mid(5, 5);
                else
                    cand = s + wd.mid(2, 8);
                break;
            case 4: cand = s.left(2) + u'.' + s.mid(2, 2) + wd.mid(5, 5); break;
            case 6: cand = s.left(2) + u'.' + s.mid(2, 2) + u'.' + wd.mid(6, 2) + s.mid(4, 2); break;
            case 8: cand = s.left(2) + u'.' + s.mid(2, 2) + u'.' + s.mid(4, 4); break;
            default: cand = s; break;
            }
        } else if (points == 1) {
            const int p = int(s.indexOf(u'.'));
            // One dot means day and month only, each padded to two digits, so "3.4" becomes
            // "03.04" plus the year of wd.
            cand = (QStringLiteral("00") + s.left(p)).right(2) + u'.' + (QStringLiteral("00") + s.mid(p + 1, 2)).right(2)
                   + wd.mid(5, 5);
        } else {
            if (s.size() > 1 && s[1] == u'.')
                s = QStringLiteral("0") + s;
            if (s.size() > 4 && s[4] == u'.')
                s = s.left(3) + u'0' + s.mid(3, 10);
            // After padding, "3.4.24" becomes "03.04.24", and this eight-character text gets the
            // century of wd inserted.
            cand = s.size() == 8 ? s.left(6) + wd.mid(6, 2) + s.mid(6, 2) : s;
        }
    }
    // Any candidate that does not parse as a real date, such as "31.02.2024", yields "".
    const QDate d = QDate::fromString(cand, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? cand : QString();
}

} // namespace kerfa::textfmt
