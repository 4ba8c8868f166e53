#pragma once

#include "core/kxsubs.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// The number an entry text stands for (zahllesen on a copy, so the entry stays as typed).
float zahl(const QString &text);
// Beeps when Quittungston is 1.
void quittungston(AppContext &ctx);

// Interim bodies of the shared procedures until the shared module has its own; same names and
// signatures, so that removing them here switches every caller over.
QString feldtext(const QVariant &wert);
float zahllesen(QString &text);
QString zahl2(double wert);
int nurziffern(const QString &text);
QString datumergaenzen(const QString &text, const QString &arbeitsdatum);
QDate datumlesen(const QString &text);
int loeschenbestaetigen(const AppContext &ctx);
QString feldwertformatieren(QString &text, int feldtyp);

} // namespace kerfa::mastertables
