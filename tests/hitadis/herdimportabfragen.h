#pragma once

// What the herd-import tests read back from the database: one value of a query, a number of a
// query, an animal's field by its ear tag.

#include "core/kxsubs.h"
#include "testcontext.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace kerfa::test {

inline QVariant wert(TestContext &t, const QString &sql, const QVariantList &p = {})
{
    return t.db().scalar(sql, p);
}

inline int zahl(TestContext &t, const QString &sql, const QVariantList &p = {})
{
    return wert(t, sql, p).toInt();
}

inline QString tierFeld(TestContext &t, const QString &lnr, const QString &spalte)
{
    return feldtext(wert(t, QStringLiteral("SELECT %1 FROM Tierdaten WHERE Lebensnr = ?").arg(spalte), {lnr}));
}

} // namespace kerfa::test
