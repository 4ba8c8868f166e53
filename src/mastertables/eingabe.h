#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace kerfa {
struct AppContext;
}

// Input and format helpers of the master tables.
namespace kerfa::mastertables {

// Trimmed text with every apostrophe turned into a backtick; empty for null.
QString feldtext(const QVariant &value);
// Lenient number reading with comma or point as decimal mark; 0 for no number.
float zahllesen(QString text);
// Two decimals with the decimal comma: 12.5 gives "12,50".
QString zahlZweiStellen(double value);
// 1 when every character is a digit 0..9 (also for the empty text), else 0.
int nurziffern(const QString &text);
// A leniently typed date completed to "dd.mm.yyyy" from the working date; empty when no date.
QString datumergaenzen(const QString &text, const QString &arbeitsdatum);
// "dd.mm.yyyy" as a date; an invalid date for anything else.
QDate datumAusText(const QString &text);
// A stored date as "dd.mm.yyyy"; empty for none.
QString datumText(const QVariant &value);
// Asks the deletion question when LoeschenNachfrage is 1; true when the deletion may go on.
bool loeschenbestaetigen(AppContext &ctx);
// Beeps when Quittungston is 1.
void quittungston(AppContext &ctx);

} // namespace kerfa::mastertables
