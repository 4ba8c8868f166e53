/*
 * Shared helpers for the register tests: d and text convert between dd.MM.yyyy strings and stored
 * dates in both directions, and tierAnlegen inserts a Tierdaten row holding only Lebensnr, sex and
 * birth date, returning what db.insert returns.
 */
#include "registertest.h"

#include "core/db/database.h"
#include "core/settings.h"

namespace kerfa::test {

QDate d(const QString &text)
{
    // Empty text gives a null QDate without any parsing.
    return text.isEmpty() ? QDate() : QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

QString text(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

qint64 tierAnlegen(db::Database &db, const QString &geschlecht, const QString &geburtsdatum, const QString &lebensnr)
{
    return db.insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lebensnr},
                                                   {QStringLiteral("Geschlecht"), geschlecht},
                                                   {QStringLiteral("Geburtsdatum"), d(geburtsdatum)}});
}

} // namespace kerfa::test
