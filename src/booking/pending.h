#pragma once

// Input and text helpers that the event window needs from the shared procedures; kept here only
// until the shared module offers them, then these forward to it.

#include <QDate>
#include <QString>
#include <QVariant>

namespace kerfa::booking::pending {

QString feldtext(const QVariant &value);
// The lenient number reader; changes its argument as the shared procedure does.
float zahllesen(QString &text);
inline float zahl(QString text) { return zahllesen(text); }
QString zahl2(double value);
QString zahl2rechtsbuendig(double value, int width);
bool nurziffern(const QString &text);
QString datumergaenzen(const QString &text, const QString &arbeitsdatum);
int tastedezimal(int key);
int tasteziffer(int key);
// A "dd.mm.yyyy" text as a date; invalid when it is none.
QDate germanDate(const QString &text);

} // namespace kerfa::booking::pending

namespace kerfa {
class Ui;
class Settings;
}

namespace kerfa::booking::pending {
// Yes at once unless LoeschenNachfrage is 1; otherwise the delete question.
bool loeschenbestaetigen(Ui &ui, const Settings *settings);
}
