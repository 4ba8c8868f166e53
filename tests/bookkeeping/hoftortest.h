/*
 * Helpers for bookkeeping tests: read a whole file as bytes, write bytes back, and build a
 * Hoftorbuchung from plain values. A file that can't be opened reads as an empty array, so a
 * missing file and an empty one look the same.
 */
#pragma once

#include "bookkeeping/hoftorbilanzdateien.h"
#include "core/listfile.h"

#include <QDir>
#include <QFile>

namespace kerfa::bookkeeping::test {

inline QByteArray dateiBytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool dateiSchreiben(const QString &pfad, const QByteArray &bytes)
{
    QFile f(pfad);
    // A write that stores fewer bytes than given counts as a failure, just like a failed open.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A booking of the kind with product, date and values Wert1..Wert7 and the four totals.
inline Hoftorbuchung buchung(int art, const QString &produkt, const QString &datum, std::array<float, 7> wert = {},
                             std::array<float, 4> ges = {})
{
    Hoftorbuchung b;
    // buchungsart is held as a float, so the int kind is converted here.
    b.buchungsart = float(art);
    b.produkt = aufLaenge(produkt, ProduktLaenge);
    b.datum = aufLaenge(datum, DatumLaenge);
    b.wert = wert;
    b.ges = ges;
    return b;
}

} // namespace kerfa::bookkeeping::test
