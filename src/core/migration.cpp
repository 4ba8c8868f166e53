#include "migration.h"

#include "abbruchpunkt.h"
#include "atomicwrite.h"
#include "db/database.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

#include <sys/stat.h>

namespace kerfa {

namespace {

QString nativ(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// Version 1 -> 2: files made before the number checks were written without an IN list carry
// `typeof(col) IN ('integer', 'real', 'null')`, which SQLite evaluates through a temporary table
// on every row it checks. Both forms admit exactly the same values, so the stored table text is
// rewritten in place (SQLite's documented way for a change that leaves every stored row valid):
// no row is copied, further columns, indexes and the AUTOINCREMENT counters stay as they are.
void zahlpruefungenUmschreiben(db::Database &d)
{
    static const QRegularExpression alteForm(
        QStringLiteral(R"(CHECK \(typeof\(("(?:[^"]|"")+")\) IN \('integer', 'real', 'null'\)\))"));
    struct Aenderung
    {
        QString tabelle;
        QString sql;
    };
    std::vector<Aenderung> aenderungen;
    const db::Recordset tabellen = d.query(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (int i = 0; i < tabellen.recordCount(); ++i) {
        const QString alt = tabellen.valueAt(i, 1).toString();
        QString neu = alt;
        neu.replace(alteForm, QStringLiteral(R"(CHECK (\1 IS NULL OR typeof(\1) = 'integer' OR typeof(\1) = 'real'))"));
        if (neu != alt)
            aenderungen.push_back({tabellen.valueAt(i, 0).toString(), neu});
    }
    if (aenderungen.empty())
        return;
    const int schemaversion = d.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    d.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    for (const Aenderung &a : aenderungen)
        d.exec(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"), {a.sql, a.tabelle});
    // A new schema version makes SQLite read the changed table texts again.
    d.exec(QStringLiteral("PRAGMA schema_version = %1").arg(schemaversion + 1));
    d.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
}

// Version 2 -> 3: the bookkeeping tables of the handheld import and of the pending notices, as
// version 3 defines them, where the file lacks them (a version-2 file may hold one that an action
// of that version made). Written out here, not taken from the living schema: what version 3 is
// does not change when a later version changes these tables.
void verwaltungstabellenVersion3(db::Database &d)
{
    static const char *const tabellen[][2] = {
        {"Pocketimportdateien",
         R"(CREATE TABLE IF NOT EXISTS "Pocketimportdateien" ()"
         R"("Dateiname" TEXT(255) CONSTRAINT "laenge_Dateiname_255" CHECK (length("Dateiname") <= 255), )"
         R"("Pruefsumme" TEXT(64) CONSTRAINT "laenge_Pruefsumme_64" CHECK (length("Pruefsumme") <= 64), )"
         R"("Gebucht" DATETIME TEXT CONSTRAINT "datum_Gebucht" CHECK ("Gebucht" IS NULL OR ("Gebucht" GLOB )"
         R"('[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date("Gebucht", '+0 days') = "Gebucht")), )"
         R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT))"},
        {"Offenemeldungen",
         R"(CREATE TABLE IF NOT EXISTS "Offenemeldungen" ()"
         R"("Art" TEXT(10) CONSTRAINT "laenge_Art_10" CHECK (length("Art") <= 10), )"
         R"("Satz" MEMO TEXT, )"
         R"("Dateilaenge" LONG INTEGER CONSTRAINT "zahl_Dateilaenge" CHECK ("Dateilaenge" IS NULL OR )"
         R"(typeof("Dateilaenge") = 'integer' OR typeof("Dateilaenge") = 'real'), )"
         R"("ID" INTEGER PRIMARY KEY AUTOINCREMENT))"},
    };
    for (const auto &t : tabellen)
        if (!d.tableExists(QString::fromUtf8(t[0])))
            d.exec(QString::fromUtf8(t[1]));
}

// Whether the file is an SQLite database of schema version `von` (its header's user version,
// 0 read as 1): what a copy kept before the migration of a file of that version holds.
bool kopieDerVersion(const QString &pfad, int von)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(100);
    if (kopf.size() < 100 || !kopf.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return false;
    const quint32 version = (quint32(quint8(kopf[60])) << 24) | (quint32(quint8(kopf[61])) << 16)
                            | (quint32(quint8(kopf[62])) << 8) | quint32(quint8(kopf[63]));
    return int(version == 0 ? 1 : version) == von;
}

// Whether two names lead to the same file (a link of either kind).
bool dieselbeDatei(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether two files hold the same bytes, compared in full (only when their sizes agree).
bool gleicherInhalt(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray sa = fa.read(1 << 20);
        if (sa.isEmpty() || sa != fb.read(sa.size()))
            return false;
    }
    return fb.atEnd();
}

// The copy's names: "kerfa.mdb.version1", "kerfa.mdb.version1-2", ...; the first group is the
// version.
QRegularExpression kopiemuster(const QString &datenbankname)
{
    return QRegularExpression(
        QStringLiteral("^%1\\.version([0-9]+)(-[0-9]+)?$").arg(QRegularExpression::escape(datenbankname)));
}

// The temporary file of a copy being written: hidden and marked as unfinished, so that neither
// the file list nor a backup takes it and the start removes nothing a user named
// (".kerfa.mdb.version1.unfertig-Ab12Cd", with the six characters of AtomicFile).
QString unfertigvorlage(const QString &kopiename)
{
    return QLatin1Char('.') + kopiename + QStringLiteral(".unfertig-XXXXXX");
}

QRegularExpression unfertigmuster(const QString &datenbankname)
{
    return QRegularExpression(QStringLiteral("^\\.%1\\.version[0-9]+(-[0-9]+)?\\.unfertig-[A-Za-z0-9]{6}$")
                                  .arg(QRegularExpression::escape(datenbankname)));
}

// Copies the file as it is (no transaction is open) through AtomicFile under a name not taken:
// an unfinished copy, e.g. on a full disk, never appears under its name, and no file of the name
// is replaced.
void kopieSchreiben(const QString &quelle, const QString &ziel)
{
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Die Datenbank %1 konnte für die Sicherungskopie nicht gelesen werden: %2")
                              .arg(nativ(quelle), ein.errorString()));
    AtomicFile aus(ziel);
    aus.setNurNeu(true);
    aus.setTemporaerName(unfertigvorlage(QFileInfo(ziel).fileName()));
    bool gut = aus.open();
    while (gut && !ein.atEnd()) {
        const QByteArray stueck = ein.read(1 << 20);
        if (stueck.isEmpty() && ein.error() != QFileDevice::NoError)
            throw db::DbError(QStringLiteral("Die Datenbank %1 konnte für die Sicherungskopie nicht gelesen werden: %2")
                                  .arg(nativ(quelle), ein.errorString()));
        gut = aus.write(stueck);
        abbruchpunkt("sicherungskopie-halb");
    }
    // The caller names the copy; the writer adds its bare reason.
    if (!gut || !aus.commit())
        throw db::DbError(grundsatz(aus.reason()));
    abbruchpunkt("sicherungskopie-fertig");
}

} // namespace

QString sicherungskopieName(const QString &datenbankpfad, int von)
{
    const QString basis = datenbankpfad + QStringLiteral(".version%1").arg(von);
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? basis : basis + QStringLiteral("-%1").arg(n);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
        // A copy an earlier start made of this very file (it ended between the copy and the
        // commit) serves; a link to the file itself would change with it.
        if (info.isFile() && !info.isSymLink() && !dieselbeDatei(name, datenbankpfad)
            && gleicherInhalt(name, datenbankpfad))
            return name;
    }
}

bool sicherungskopieDatei(const QString &pfad, const QString &datenbankname)
{
    const QRegularExpressionMatch m = kopiemuster(datenbankname).match(QFileInfo(pfad).fileName());
    return m.hasMatch() && kopieDerVersion(pfad, m.captured(1).toInt());
}

bool unfertigeSicherungskopie(const QString &dateiname, const QString &datenbankname)
{
    return unfertigmuster(datenbankname).match(dateiname).hasMatch();
}

void unfertigeSicherungskopienEntfernen(const QString &datenbankpfad)
{
    const QFileInfo db(datenbankpfad);
    const QDir ordner = db.absoluteDir();
    const QStringList namen = ordner.entryList({QLatin1Char('.') + db.fileName() + QStringLiteral(".version*")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : namen)
        if (unfertigeSicherungskopie(name, db.fileName()))
            QFile::remove(ordner.filePath(name));
}

const Schemastand &schemastand()
{
    // Each step brings the file from version N to N+1; the steps add up, so a file of any earlier
    // version runs every later one. A step must not depend on the program's later schema
    // (datenbankschema() is the newest): name what the step changes in the step, and list in its
    // third part every table and field of the herd it adds, e.g.
    //   {3, feldVersion4, {{QStringLiteral("Tierdaten"), QStringLiteral("Neuesfeld")}}},
    // so that a file of version 3 passes the opening check before the step has run. A step writes
    // its statements as the creation of a new file writes them and makes each only where the
    // file lacks it, so that an upgraded file has the schema of a new one (docs/storage.md,
    // Migration, gives the whole recipe).
    static const Schemastand stand{
        Datenbankversion,
        datenbankschema(),
        {
            {1, zahlpruefungenUmschreiben, {}},
            {2, verwaltungstabellenVersion3, {}},
        },
    };
    return stand;
}

void migrationsschritte(db::Database &d, int von, const Schemastand &stand)
{
    for (const Migrationsschritt &schritt : stand.schritte)
        if (von <= schritt.von)
            schritt.ausfuehren(d);
}

int datenbankMigrieren(db::Database &d, const Schemastand &stand)
{
    const int von = datenbankversion(d);
    if (von >= stand.version)
        return von;
    const QString pfad = d.path();
    const QString kopie = sicherungskopieName(pfad, von);
    const QString fehlgeschlagen =
        QStringLiteral("Die Datenbank %1 konnte nicht von der Datenbankversion %2 auf die Version %3 gebracht "
                       "werden. Sie wurde nicht verändert.")
            .arg(nativ(pfad))
            .arg(von)
            .arg(stand.version);
    try {
        // A copy of this file is there when an earlier start ended after the copy and before the
        // commit, which left the file as it was: that copy serves (sicherungskopieName).
        if (!QFileInfo::exists(kopie))
            kopieSchreiben(pfad, kopie);
    } catch (const db::DbError &e) {
        throw db::DbError(fehlgeschlagen + u' ' + QStringLiteral("Die Sicherungskopie %1 konnte nicht geschrieben werden: ")
                              .arg(nativ(kopie))
                              + e.message(),
                          e.code(), e.detail(), e.sql());
    }
    try {
        db::Transaction tx(d);
        migrationsschritte(d, von, stand);
        // Before the steps the file was held against its own version; now it must hold every
        // table and field of the newest schema, or the upgrade is taken back.
        if (const QString fehlt = fehlenderSchemateil(d, stand.tabellen); !fehlt.isEmpty())
            throw db::DbError(fehlt);
        d.exec(QStringLiteral("PRAGMA user_version = %1").arg(stand.version));
        tx.commit();
    } catch (const db::DbError &e) {
        if (db::Database::isDamageCode(e.code()))
            throw;
        throw db::DbError(fehlgeschlagen + u' ' + e.message(), e.code(), e.detail(), e.sql());
    }
    return von;
}

} // namespace kerfa
