#pragma once

#include "core/db/database.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kerfa::maintenance {

// One column of a table of the previous version's database, with its Jet type. breite is the
// width of a TEXT column in characters (0 for other types).
struct AltSpalte
{
    QString name;
    db::JetType typ = db::JetType::Unknown;
    int breite = 0;
};

// A table of the previous version's database, read completely. Values per row in column order:
// a null QVariant for Null; QString for TEXT and MEMO (a zero-length text is an empty, not a null
// QString); qint64 for BYTE, SHORT, LONG and COUNTER; float for SINGLE; double for DOUBLE;
// kerfa::Betrag for CURRENCY; QDate for DATETIME; bool for YES/NO.
struct AltTabelle
{
    QString name;
    std::vector<AltSpalte> spalten;
    std::vector<QVector<QVariant>> zeilen;

    // Position of a column, found without regard to case; -1 when the table has none.
    int spalte(const QString &name) const;
};

// The old database cannot be read (not a Jet file, damaged, a value that cannot be read). what()
// and meldung() carry the German reason.
class AltDatenFehler : public std::runtime_error
{
public:
    explicit AltDatenFehler(const QString &meldung);
    QString meldung() const { return m_meldung; }

private:
    QString m_meldung;
};

// The previous version's database as the takeover reads it: tables by name (without regard to
// case), their columns with Jet types and all their rows. Implemented over libmdb for the real
// file and in memory for tests and the benchmark.
class LegacySource
{
public:
    virtual ~LegacySource() = default;
    // The whole table; no value when the old database has no table of that name. Throws
    // AltDatenFehler when the table exists but cannot be read.
    virtual std::optional<AltTabelle> tabelleLesen(const QString &name) = 0;
};

// A LegacySource held in memory.
class SpeicherLegacySource : public LegacySource
{
public:
    void tabelleSetzen(AltTabelle tabelle);
    std::optional<AltTabelle> tabelleLesen(const QString &name) override;
    // Names of the tables read so far, in order; for tests.
    QStringList gelesen;

private:
    QHash<QString, AltTabelle> m_tabellen; // by lower-case name
};

} // namespace kerfa::maintenance
