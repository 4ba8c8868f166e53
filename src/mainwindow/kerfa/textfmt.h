#pragma once

#include <QString>
#include <QVariant>

// Text helpers of the main window's lists and panel (fixed columns, dates as "yyyymmdd").
namespace kerfa::textfmt {

QString feldtext(const QVariant &value);
// "yyyymmdd" of a date or of a text that reads as a date; "" otherwise.
QString datumsortierbar(const QVariant &value);
double zahllesen(const QString &text);
QString zahl2(double value);
QString textlinksbuendig(const QString &text, int n);
QString textrechtsbuendig(const QString &text, int n);
// Reads "dd.mm.yyyy" and the shorter forms d.m.yy / d.m.yyyy; invalid QDate otherwise.
QDate datumlesen(const QString &text);
// The leading number of a text as Basic's Val reads it: blanks skipped, "." as decimal mark.
double val(const QString &text);

} // namespace kerfa::textfmt

namespace kerfa::textfmt {
// Completes a typed date from the working date ("dd.mm.yyyy"); "" when it is no date.
QString datumergaenzen(const QString &text, const QString &arbeitsdatum);
} // namespace kerfa::textfmt
