/*
 * Loads the report fixture SQL into each new test context's database, throwing if the file cannot
 * be opened, and flattens a report table into lists of rows for comparison.
 */
#include "berichtsherde.h"

#include <QFile>

#include <stdexcept>

namespace kerfa::test {

Berichtsherde::Berichtsherde()
{
    QFile f(QStringLiteral(KERFA_TESTDATEN "/berichtsherde.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("berichtsherde.sql fehlt");
    db().execScript(QString::fromUtf8(f.readAll()));
}

QList<QStringList> zeilen(const reports::Berichtstabelle &t)
{
    QList<QStringList> out;
    for (int z = 0; z < t.anzahlZeilen(); ++z)
        out << t.zeile(z);
    return out;
}

} // namespace kerfa::test
