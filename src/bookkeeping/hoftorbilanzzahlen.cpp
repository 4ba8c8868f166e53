/*
 * Formats and reads the nutrient balance's numbers. A value is first rounded to two decimals at
 * single precision, then fitted into a right-aligned column; ganzzahlStellen counts the digits
 * before the point of that same text. zahlAmAnfang reads a number back from the start of a field.
 */
#include "bookkeeping/hoftorbilanzzahlen.h"

#include "core/numberformat.h"

namespace kerfa::bookkeeping {

namespace {

QString zweiStellen(float wert)
{
    // The stored values are single-precision: round them at their own 7 digits (0.35f is 0.35).
    return formatFixed(double(wert), 2, Rounding::HalfAwayFromZero, Precision::Single);
}

} // namespace

QString zahlRechts(float wert, int n)
{
    QString text = zweiStellen(wert);
    if (text.size() > n) {
        const qsizetype punkt = text.indexOf(QLatin1Char('.'));
        // Cuts decimals only down to the point. For example, "1234.56" in a column of 6 has its
        // point at 4, and max(6, 4) gives "1234.5".
        text = text.left(std::max<qsizetype>(n, punkt < 0 ? text.size() : punkt));
    }
    return text.rightJustified(n, QLatin1Char(' '));
}

int ganzzahlStellen(float wert)
{
    const QString text = zweiStellen(wert);
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    // A text without a point is all integer digits.
    return int(punkt < 0 ? text.size() : punkt);
}

float zahlAmAnfang(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype anfang = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool ziffer = false;
    // isDigit alone would also accept digits of other scripts, which toFloat could not read.
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ziffer = true;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            ++i;
            ziffer = true;
        }
    }
    // A lone sign or point, such as "-" or ".", reads as 0.
    if (!ziffer)
        return 0;
    bool ok = false;
    const float wert = text.mid(anfang, i - anfang).toFloat(&ok);
    return ok ? wert : 0;
}

} // namespace kerfa::bookkeeping
