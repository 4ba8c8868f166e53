#include "eingabe.h"


#include "core/appcontext.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QLocale>

#include <QStringList>

namespace kerfa::mastertables {

QString feldtext(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    QString text;
    if (value.typeId() == QMetaType::QDate)
        text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        text = QString::number(value.toDouble()).replace(u'.', u',');
    else if (value.canConvert<QString>())
        text = value.toString();
    text = text.trimmed();
    text.replace(u'\'', u'`');
    return text;
}

float zahllesen(QString &text)
{
    if (text.contains(u'.') && text.contains(u',')) {
        const int p = text.indexOf(u'.');
        text = text.left(p) + text.mid(p + 1, 20);
    }
    const int c = text.indexOf(u',');
    if (c >= 0)
        text[c] = u'.';
    text.remove(u' ');
    // Longest leading piece that reads as a number.
    int end = 0;
    bool digits = false, point = false;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size()) {
        const QChar ch = text[end];
        if (ch.isDigit() && ch.unicode() < 128) {
            digits = true;
        } else if (ch == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++end;
    }
    if (!digits)
        return 0;
    return text.left(end).toFloat();
}

QString zahl2(double value)
{
    QString s = QString::number(value, 'f', 2);
    s.replace(u'.', u',');
    if (s == QStringLiteral("-0,00"))
        s = QStringLiteral("0,00");
    return s;
}

int nurziffern(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return 0;
    return 1;
}

QDate datumlesen(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QString datumergaenzen(const QString &text, const QString &arbeitsdatum)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate basis = datumlesen(arbeitsdatum);
    if (!basis.isValid())
        basis = QDate::currentDate();
    QStringList parts = t.split(u'.');
    if (parts.size() == 1 && nurziffern(t) && (t.size() == 4 || t.size() == 6 || t.size() == 8))
        parts = QStringList{t.left(2), t.mid(2, 2), t.mid(4)};
    if (parts.size() > 3)
        return {};
    bool ok = true;
    const int day = parts.value(0).toInt(&ok);
    if (!ok)
        return {};
    int month = basis.month();
    int year = basis.year();
    if (parts.size() >= 2 && !parts[1].isEmpty()) {
        month = parts[1].toInt(&ok);
        if (!ok)
            return {};
    }
    if (parts.size() == 3 && !parts[2].isEmpty()) {
        year = parts[2].toInt(&ok);
        if (!ok)
            return {};
        if (parts[2].size() <= 2)
            year += year < 30 ? 2000 : 1900;
    }
    const QDate d(year, month, day);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int loeschenbestaetigen(const AppContext &ctx)
{
    if (ctx.settings->loeschenNachfrage() != 1)
        return 1;
    return ctx.ui->yes(QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?")) ? 1 : 0;
}

QString feldwertformatieren(QString &text, int feldtyp)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    if (feldtyp == FeldtypSingle)
        return german.toString(double(zahllesen(text)), 'f', 2);
    if (feldtyp == FeldtypCurrency)
        return german.toString(double(zahllesen(text)), 'f', 2) + QStringLiteral(" €");
    return text;
}

float zahl(const QString &text)
{
    QString kopie = text;
    return zahllesen(kopie);
}

void quittungston(AppContext &ctx)
{
    if (ctx.settings->quittungston() == 1)
        ctx.ui->beep();
}

} // namespace kerfa::mastertables
