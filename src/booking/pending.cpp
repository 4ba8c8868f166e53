/*
 * Helpers that turn stored values into field text, read and format numbers in the German comma
 * style, complete short date entries against a working date, filter key codes for number boxes and
 * ask before a delete. Only zahllesen changes its argument, and datumergaenzen relies on it to
 * tell a day from a day and month.
 */
#include "pending.h"

#include <QLocale>

namespace kerfa::booking::pending {

QString feldtext(const QVariant &value)
{
    // Null or invalid values give an empty text; a date-time keeps only its date, and 2.5 becomes
    // "2,5". The result is trimmed and each apostrophe becomes a backtick.
    if (!value.isValid() || value.isNull())
        return {};
    QString s;
    switch (value.typeId()) {
    case QMetaType::QDate:
        s = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case QMetaType::QDateTime:
        s = value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        s = QString::number(value.toDouble(), 'g', 15);
        s.replace(u'.', u',');
        break;
    }
    default:
        s = value.toString();
    }
    s = s.trimmed();
    s.replace(u'\'', u'`');
    return s;
}

float zahllesen(QString &text)
{
    // With both marks present, the first point is dropped as a thousands mark: "1.234,5" becomes
    // "1234,5", then the comma below makes it "1234.5". The caller's text keeps these changes.
    if (text.contains(u'.') && text.contains(u',')) {
        const qsizetype p = text.indexOf(u'.');
        text = text.left(p) + text.mid(p + 1, 20);
    }
    const qsizetype c = text.indexOf(u',');
    if (c >= 0)
        text[c] = u'.';
    // Read the longest leading number: blanks skipped, sign, digits, point, exponent.
    QString n;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    bool digits = false, point = false, exp = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Blanks inside are skipped, so "1 234" reads as 1234; any other unexpected character ends
        // the number, so "3,5 kg" gives 3.5.
        if (ch == u' ')
            continue;
        if (ch.isDigit() && ch.unicode() < 128) {
            n += ch;
            digits = true;
        } else if ((ch == u'+' || ch == u'-') && (n.isEmpty() || n.endsWith(u'E'))) {
            n += ch;
        } else if (ch == u'.' && !point && !exp) {
            n += ch;
            point = true;
        } else if ((ch == u'E' || ch == u'e' || ch == u'D' || ch == u'd') && digits && !exp) {
            n += u'E';
            exp = true;
        } else {
            break;
        }
    }
    while (!n.isEmpty() && !n.back().isDigit() && n.back() != u'.')
        n.chop(1);
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? float(v) : 0.0f;
}

QString zahl2(double value)
{
    // 1234.5 gives "1.234,50" and then "1234,50".
    return QLocale(QLocale::German, QLocale::Germany).toString(value, 'f', 2).remove(u'.');
}

QString zahl2rechtsbuendig(double value, int width)
{
    // Uses a point, not a comma; a longer text is cut from the right, so 12345.67 at width 5 gives
    // "12345", while 3.5 at width 7 gives "   3.50".
    QString s = QString::number(value, 'f', 2).left(width);
    return s.rightJustified(width, u' ');
}

bool nurziffern(const QString &text)
{
    // An empty text counts as digits only.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QDate germanDate(const QString &text)
{
    const QString s = text.trimmed();
    QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
    return d;
}

QString datumergaenzen(const QString &text, const QString &wd)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    if (s.endsWith(u'.'))
        s.chop(1);
    QString cand;
    // The working date is read as "dd.MM.yyyy": ".MM.yyyy", ".yyyy" and the first two digits of
    // its year.
    const QString wdMonthYear = wd.mid(2, 8);
    const QString wdYear = wd.mid(5, 5);
    const QString century = wd.mid(6, 2);
    if (s.size() == 10) {
        cand = s;
    } else {
        const qsizetype points = s.count(u'.');
        if (points == 0) {
            switch (s.size()) {
            case 1: cand = u'0' + s + wdMonthYear; break;
            case 2: {
                QString copy = s;
                // A two-digit entry above 31 cannot be a day, so "35" is read as day 3, month 5 of
                // the working year.
                if (zahllesen(copy) > 31)
                    cand = u'0' + s.left(1) + QStringLiteral(".0") + s.mid(1, 1) + wdYear;
                else
                    cand = s + wdMonthYear;
                break;
            }
            case 4: cand = s.left(2) + u'.' + s.mid(2, 2) + wdYear; break;
            case 6: cand = s.left(2) + u'.' + s.mid(2, 2) + u'.' + century + s.mid(4, 2); break;
            case 8: cand = s.left(2) + u'.' + s.mid(2, 2) + u'.' + s.mid(4, 4); break;
            default: cand = s;
            }
        } else if (points == 1) {
            const qsizetype p = s.indexOf(u'.');
            const QString day = (QStringLiteral("00") + s.left(p)).right(2);
            const QString month = (QStringLiteral("00") + s.mid(p + 1, 2)).right(2);
            cand = day + u'.' + month + wdYear;
        } else {
            // Single-digit day and month are padded: "3.5.24" becomes "03.05.24", and an
            // eight-character result gets the working date's century.
            if (s.size() > 1 && s[1] == u'.')
                s = u'0' + s;
            if (s.size() > 4 && s[4] == u'.')
                s = s.left(3) + u'0' + s.mid(3, 10);
            cand = s.size() == 8 ? s.left(6) + century + s.mid(6, 2) : s;
        }
    }
    // A candidate that is no real date, such as "31.02" or an entry of odd length, yields an empty
    // text.
    const QDate d = QDate::fromString(cand, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? cand : QString();
}

int tastedezimal(int key)
{
    // 44 and 46 are the ASCII comma and point; both come back as a point.
    if (key == 44)
        return 46;
    if (key == 46)
        return 46;
    return tasteziffer(key);
}

int tasteziffer(int key)
{
    // Passes ASCII digits, backspace, tab, line feed, carriage return and the asterisk; every
    // other key gives 0.
    if ((key >= 48 && key <= 57) || key == 8 || key == 9 || key == 10 || key == 13 || key == 42)
        return key;
    return 0;
}

} // namespace kerfa::booking::pending

#include "core/settings.h"
#include "core/ui.h"

namespace kerfa::booking::pending {

bool loeschenbestaetigen(Ui &ui, const Settings *settings)
{
    // Without settings, or when value 203 is not 1, the delete goes ahead unasked.
    if (!settings || settings->Einstellwerte.value(203) != 1)
        return true;
    return ui.ask(QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"),
                  Ui::Buttons::YesNo, Ui::Icon::Question)
        == Ui::Answer::Yes;
}

} // namespace kerfa::booking::pending
