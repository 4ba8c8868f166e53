#pragma once

// The test-day store: adds a milk-recording test day to an animal unless it already has one of
// that date, and raises the animal's last test date. The milk-recording import and the herd
// import write their test days through it.

#include "core/db/database.h"
#include "hitadis/adis.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include <utility>
#include <vector>

namespace kerfa {
struct AppContext;
}

namespace kerfa::hitadis {

// The values of one test day as read. A value the file marks as unknown or not delivered ("?"
// or "|"), or an item its definition does not hold, is none: it is stored as an empty field,
// never as 0.
struct Pruefwerte
{
    QDate datum;
    std::optional<double> menge = 0;      // kg
    std::optional<double> fett = 0;       // %
    std::optional<double> eiweiss = 0;    // %
    std::optional<double> lactose = 0;    // %
    std::optional<qint64> zellzahl = 0;   // thousands
    std::optional<qint64> harnstoff = 0;
};

// The values of a test-day value line (entity 880006): the date from the 8 characters at the
// start of item 900032 whatever width the definition gives; milk, fat, protein, lactose and urea
// with their declared decimals; the cell count as a whole number, its decimals not applied.
// An item the line's definition does not hold is no value (the file does not deliver it), as is
// a field of "?" or "|"; a blank field of a defined item reads 0; a date that is none is an
// invalid date.
Pruefwerte pruefwerteLesen(const AdisSatz &satz);
// The test date alone, as pruefwerteLesen reads it (for a pass that only asks whether a line
// gives a test day).
QDate pruefdatumLesen(const AdisSatz &satz);

enum class Pruefungstag { Hinzugefuegt, Vorhanden };

// Collects test days in memory and writes them all at once. The stored (animal, date) pairs and
// the animals' last test dates are read once when it is built, so each test costs one lookup.
class PruefungstagSpeicher
{
public:
    explicit PruefungstagSpeicher(db::Database &db);

    // Added, unless the animal has a test of that date already (stored, or added before in this
    // run). Either way a date after the animal's last test date raises it.
    Pruefungstag hinzufuegen(qint64 tierId, const QString &lebensnr, const Pruefwerte &werte);

    int hinzugefuegt() const { return int(m_neu.size()); }
    int vorhanden() const { return m_vorhanden; }

    // Writes the new rows (30 milking days; the bacteria count and the two other values, which
    // no test-day layout carries, empty, as is the remark) and the raised last
    // test dates in one transaction (the caller's, when one is open). False with a German
    // message in *fehler when anything failed: then nothing of it is stored. With a transaction
    // of its own the message says that nothing was read in; inside a caller's, the caller says
    // what was stored.
    bool speichern(AppContext &app, QString *fehler = nullptr);

private:
    struct Neu
    {
        qint64 tierId;
        QString lebensnr;
        Pruefwerte werte;
    };

    // (Kennung, Julian day) of the stored tests, sorted, and of the tests added in this run.
    std::vector<std::pair<qint64, qint64>> m_gespeicherteTage;
    QSet<std::pair<qint64, qint64>> m_neueTage;
    QHash<qint64, QDate> m_letzteMessung;           // as stored
    QHash<qint64, QDate> m_angehoben;               // raised in this run
    QList<Neu> m_neu;
    int m_vorhanden = 0;
};

} // namespace kerfa::hitadis
