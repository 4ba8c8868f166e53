#pragma once

#include "support/testcontext.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kerfa::test {

// "dd.mm.yyyy" or empty text to a date; the other way round for stored values.
QDate d(const QString &text);
QString text(const QVariant &value);

// Adds an animal and returns its ID.
qint64 tierAnlegen(db::Database &db, const QString &geschlecht, const QString &geburtsdatum,
                   const QString &lebensnr = {});

} // namespace kerfa::test
