/*
 * Test helpers that insert rows straight into the Tierdaten, Futterdaten and FutterOptionen tables
 * through db.insert and return whatever db.insert returns. Tests call them before building a
 * window or running a calculation, so that the code under test finds prepared animals, booked feed
 * rows and feed types. Empty text options are stored as null columns, and QVariant values pass
 * through unchanged, so a default-constructed QVariant yields a null column.
 */
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kerfa::test {

// Animal data for tierAnlegen. Tests fill it by brace initialisation in member order, for example
// {lnr, name, stall}, so reordering the fields changes what every such call stores.
struct TierAngaben
{
    QString lebensnr;
    QString name;
    QString stall;
    // Defaults to female. An empty string is written as null, not as empty text.
    QString geschlecht = QStringLiteral("W");
    int anzLakt = 1;
    // The three dates stay null unless set, which the area calculation tests use for animals
    // without a birth, entry or leaving date.
    QVariant geburt{};
    QVariant zugang{};
    QVariant abgang{};
    QString selektiert{};
};

inline qint64 tierAnlegen(db::Database &db, const TierAngaben &t)
{
    // Each TierAngaben field maps to one column. geschlecht and selektiert become null when empty;
    // the QVariant dates are passed through unchanged.
    return db.insert(QStringLiteral("Tierdaten"),
                     {{QStringLiteral("Lebensnr"), t.lebensnr},
                      {QStringLiteral("TierName"), t.name},
                      {QStringLiteral("StallPlatz"), t.stall},
                      {QStringLiteral("Geschlecht"), t.geschlecht.isEmpty() ? QVariant() : QVariant(t.geschlecht)},
                      {QStringLiteral("AnzLakt"), t.anzLakt},
                      {QStringLiteral("Geburtsdatum"), t.geburt},
                      {QStringLiteral("Zugangsdatum"), t.zugang},
                      {QStringLiteral("Abgangsdatum"), t.abgang},
                      {QStringLiteral("Selektiert"), t.selektiert.isEmpty() ? QVariant() : QVariant(t.selektiert)}});
}

// A booked feed row; pass a null QVariant for an empty value.
inline qint64 futterzeileAnlegen(db::Database &db, qint64 kennung, const QString &art, QVariant menge, QVariant trocken,
                                 QVariant rohfaser, QVariant rohprotein, QVariant megajoule, QVariant kosten,
                                 const QString &sommer = QStringLiteral("J"))
{
    // Every booked row is dated 1 May 2009, so only the other columns vary between tests. sommer
    // is written as the given text, so a value such as "X" is stored unchanged.
    return db.insert(QStringLiteral("Futterdaten"),
                     {{QStringLiteral("Datum"), QDate(2009, 5, 1)},
                      {QStringLiteral("Futterart"), art},
                      {QStringLiteral("Menge"), menge},
                      {QStringLiteral("Trocken"), trocken},
                      {QStringLiteral("Rohfaser"), rohfaser},
                      {QStringLiteral("Rohprotein"), rohprotein},
                      {QStringLiteral("MegaJoule"), megajoule},
                      {QStringLiteral("Sommer"), sommer},
                      {QStringLiteral("Kosten"), kosten},
                      {QStringLiteral("Kennung"), kennung}});
}

inline qint64 futterartAnlegen(db::Database &db, const QString &name, QVariant kosten, QVariant menge, QVariant trocken,
                               QVariant rohfaser, QVariant rohprotein, QVariant megajoule,
                               QVariant sommer = QStringLiteral("J"))
{
    // The summer flag is a QVariant here and defaults to "J". Callers pass "N" for a winter feed
    // such as Ölkuchen in katalog.
    return db.insert(QStringLiteral("FutterOptionen"),
                     {{QStringLiteral("Futterart"), name},
                      {QStringLiteral("Kosten"), kosten},
                      {QStringLiteral("Menge"), menge},
                      {QStringLiteral("Trocken"), trocken},
                      {QStringLiteral("Rohfaser"), rohfaser},
                      {QStringLiteral("Rohprotein"), rohprotein},
                      {QStringLiteral("MegaJoule"), megajoule},
                      {QStringLiteral("Sommerfutter"), sommer}});
}

} // namespace kerfa::test
