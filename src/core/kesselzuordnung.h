#pragma once

// The tank bull an insemination names, for the lists that sort many inseminations to their bulls
// in one pass (the tank's list of inseminations, the herd statistics per bull): the same row the
// insemination's straw was taken from (mastertables::findBull), so that the straws and the lists
// agree.

#include <QHash>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <vector>

namespace kerfa {
namespace db { class Database; }

// The rows of the semen tank (Kesseldaten), read once. An insemination belongs to the row that
// findBull gives for its bull: among the rows of its tag's key (lebensnummerSchluessel) whose name
// is the insemination's (without regard to case), the row whose number is spelt as the tag
// (ohrmarkenSchreibweisen, core/ohrmarkenschluessel.h), else the one with the lowest ID. When no row of the key has that name
// (a bull renamed in the tank after the insemination), the number alone decides by the same rule.
// A tag without a key (blank, or only characters nobody sees) belongs to no row. Numbers and
// names are compared as the lists show them (feldtext: trimmed, an apostrophe the backtick the
// bookings store).
class Kesselzuordnung
{
public:
    explicit Kesselzuordnung(db::Database &db);

    // The ID of the tank row; 0 when the tank holds no row of the tag's key.
    qint64 bulle(const QString &lebensnummer, const QString &name) const;

private:
    struct Zeile
    {
        qint64 id;
        QString lebensnummer;
        QString name; // case-folded
    };
    std::vector<Zeile> m_zeilen;            // by ID
    QHash<QString, QVector<int>> m_jeSchluessel; // key -> indexes of m_zeilen, ascending ID
};

} // namespace kerfa
