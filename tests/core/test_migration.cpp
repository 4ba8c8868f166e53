// The migration chain of kerfa.mdb: a file of each earlier version (as the program of that version
// left it, kept under tests/data/core) opens through the session, is copied beside itself,
// migrates once to the current version and then has exactly the schema of a new file, with every
// row as it was. Each file is held against the schema of its own version (schemaDerVersion) and
// its rows are read by the tables and fields of that version, so the tests hold for every later
// version as they hold now. A start killed while or after the copy is written leaves no second
// copy and no unfinished one; a file that is not this file's copy is never taken for it, and a
// file of the user's is never removed.
#include "core/abbruchpunkt.h"
#include "core/db/database.h"
#include "core/migration.h"
#include "core/schema.h"
#include "core/sitzung.h"

#include "dateigrenze.h"
#include "testcontext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of the schema (tables, indexes) by name, with its stored text.
QStringList schema(db::Database &d)
{
    QStringList zeilen;
    const db::Recordset rs =
        d.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (int i = 0; i < rs.recordCount(); ++i)
        zeilen << QStringList{rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString(), rs.valueAt(i, 2).toString(),
                              rs.valueAt(i, 3).toString()}
                      .join(u'|');
    return zeilen;
}

// Every row of the herd's tables as a file of the given version holds them, read by the tables
// and fields of that version (schemaDerVersion), with the AUTOINCREMENT counters, as text. The
// file upgraded since keeps exactly these rows; what later versions added is not read.
QStringList inhalt(db::Database &d, int version)
{
    QStringList zeilen;
    for (const TabellenDefinition &t : schemaDerVersion(version)) {
        QStringList felder;
        for (const FeldDefinition &f : t.felder)
            felder << db::quoteIdentifier(f.name);
        const db::Recordset rs = d.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID")
                                             .arg(felder.join(QStringLiteral(", ")), db::quoteIdentifier(t.name)));
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList werte{t.name};
            for (int c = 0; c < rs.fields().size(); ++c) {
                const QVariant v = rs.valueAt(i, c);
                werte << (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + u':' + v.toString());
            }
            zeilen << werte.join(u'|');
        }
    }
    const db::Recordset seq = d.query(QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
    for (int i = 0; i < seq.recordCount(); ++i)
        zeilen << seq.valueAt(i, 0).toString() + u'=' + seq.valueAt(i, 1).toString();
    return zeilen;
}

// The file tests/data/core keeps of a version: a dump (sqlite3 .dump) of a file as the program of
// that version left it, made by that version's build before the next version was begun.
QString vorlage(int version)
{
    return QStringLiteral(KERFA_TESTDATA "/core/kerfa_version%1.sql").arg(version);
}

// The versions of which such a file is kept: every earlier version (the recipe of a new version in
// docs/storage.md freezes the current one before the change) and the current one when it is
// frozen already.
std::vector<int> eingefroreneVersionen()
{
    std::vector<int> versionen;
    for (int version = 1; version < Datenbankversion; ++version)
        versionen.push_back(version);
    if (QFile::exists(vorlage(Datenbankversion)))
        versionen.push_back(Datenbankversion);
    return versionen;
}

// The tables of the herd and their fields as a file holds them, each table of the program's
// newest schema that the file has.
QStringList tabellenUndFelder(db::Database &d)
{
    QStringList zeilen;
    for (const TabellenDefinition &t : datenbankschema())
        if (d.tableExists(t.name))
            zeilen << t.name + u':' + d.columns(t.name).join(u' ');
    return zeilen;
}
QStringList tabellenUndFelder(const std::vector<TabellenDefinition> &tabellen)
{
    QStringList zeilen;
    for (const TabellenDefinition &t : tabellen) {
        QStringList felder;
        for (const FeldDefinition &f : t.felder)
            felder << f.name;
        zeilen << t.name + u':' + felder.join(u' ');
    }
    return zeilen;
}

class Migration : public ::testing::Test
{
protected:
    QString pfad(const QString &name) const { return QDir(ordner.path()).filePath(name); }
    QString datenbank() const { return pfad(QStringLiteral("kerfa.mdb")); }

    // A file of a version from its dump under tests/data/core: version 1 with the number checks in
    // the earlier, slower form; version 2 without the handheld import's table; version 3 with
    // both bookkeeping tables.
    void versionAnlegen(const QString &datei, int version)
    {
        QFile skript(vorlage(version));
        ASSERT_TRUE(skript.open(QIODevice::ReadOnly))
            << skript.fileName().toStdString()
            << " is missing: the file of each earlier version is frozen before the version is raised "
               "(docs/storage.md, Migration)";
        auto d = db::Database::openOrCreate(datei);
        d->execScript(QString::fromUtf8(skript.readAll()));
    }
    void version1Anlegen(const QString &datei) { versionAnlegen(datei, 1); }

    // The files of the data folder (the stamp of a clean close aside).
    QStringList dateien() const
    {
        QStringList namen = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        namen.removeAll(QStringLiteral("kerfa.mdb.stand"));
        namen.removeAll(QStringLiteral("neu.mdb")); // neuesSchema()
        return namen;
    }

    // The schema of a file as this program makes it anew.
    QStringList neuesSchema()
    {
        const QString neu = pfad(QStringLiteral("neu.mdb"));
        datenbankanlegen(neu);
        auto d = db::Database::open(neu);
        return schema(*d);
    }

    // A start-up's context on the file: its session holds the file against stand (null: this
    // program's schema).
    struct Start
    {
        Start(const QString &programmpfad, const QString &datenbankpfad, const Schemastand *stand)
            : sitzung(ctx)
        {
            ctx.settings = &settings;
            ctx.ui = &ui;
            ctx.Programmpfad = programmpfad;
            ctx.Datenbankpfad = datenbankpfad;
            sitzung.schemaVorgabe = stand;
        }
        AppContext ctx;
        ScriptedUi ui;
        Settings settings;
        Sitzung sitzung;
    };

    // Opens the file as the program does at start-up (with stand: as a program of that schema).
    void sitzungOeffnen(const std::function<void(db::Database &)> &pruefen, const Schemastand *stand = nullptr)
    {
        Start s(ordner.path(), datenbank(), stand);
        s.sitzung.datenbankOeffnen();
        ASSERT_NE(s.ctx.db, nullptr);
        pruefen(*s.ctx.db);
    }

    // The message with which the start-up refuses the file; empty when it opened.
    QString sitzungVerweigert(const Schemastand *stand)
    {
        Start s(ordner.path(), datenbank(), stand);
        try {
            s.sitzung.datenbankOeffnen();
        } catch (const db::DbError &e) {
            EXPECT_EQ(s.ctx.db, nullptr);
            return e.message();
        }
        return {};
    }

    QTemporaryDir ordner;
};

TEST_F(Migration, DieVorlageIstVersion1MitDerFruherenPruefform)
{
    version1Anlegen(datenbank());
    auto d = db::Database::open(datenbank());
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    EXPECT_TRUE(d->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'MLPDaten'"))
                    .toString()
                    .contains(QStringLiteral("typeof(\"Menge\") IN ('integer', 'real', 'null')")));
    EXPECT_EQ(fehlenderSchemateil(*d, schemaDerVersion(1)), QString());
    EXPECT_NE(schema(*d), neuesSchema());
}

TEST_F(Migration, Version1WirdBeimOeffnenEinmalMigriertUndBehaeltJedeZeile)
{
    version1Anlegen(datenbank());
    const QByteArray vorher = lesen(datenbank());
    QStringList zeilen;
    {
        auto d = db::Database::open(datenbank());
        zeilen = inhalt(*d, 1);
    }
    ASSERT_GT(zeilen.size(), 72);
    const QStringList erwartet = neuesSchema();

    sitzungOeffnen([&](db::Database &d) {
        EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Datenbankversion);
        EXPECT_EQ(datenbankversion(d), Datenbankversion);
        EXPECT_EQ(schema(d), erwartet);
        EXPECT_EQ(inhalt(d, 1), zeilen);
        EXPECT_TRUE(datenbankpruefen(d));
        // The rewritten check still refuses a text that is no number, with its name.
        try {
            d.exec(QStringLiteral("INSERT INTO MLPDaten (Menge) VALUES ('viel')"));
            ADD_FAILURE() << "text stored in a number column";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Menge"))) << e.message().toStdString();
        }
    });
    // The file as it was is kept beside it, byte for byte.
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), vorher);

    // A second opening finds nothing to do: no second copy.
    sitzungOeffnen([&](db::Database &d) {
        EXPECT_EQ(schema(d), erwartet);
        EXPECT_EQ(inhalt(d, 1), zeilen);
    });
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("kerfa.mdb.version1-2"))));
}

// A file of an earlier version that already holds what the steps from its version on add (a file
// may hold further tables and fields): each step changes only what the file lacks, so the file is
// brought to the current version with nothing changed but its number. Version 1 here is a file as
// the program made it before the version rose, with the checks already in the faster form; 0 is
// one made before the version was recorded (read as 1).
class FruehereVersion : public Migration, public ::testing::WithParamInterface<int>
{
};

TEST_P(FruehereVersion, WirdAufDieAktuelleVersionGebracht)
{
    datenbankanlegen(datenbank());
    {
        auto d = db::Database::open(datenbank());
        d->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 09 123 45678")}});
        d->exec(QStringLiteral("PRAGMA user_version = %1").arg(GetParam()));
    }
    const QStringList erwartet = neuesSchema();
    sitzungOeffnen([&](db::Database &d) {
        EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Datenbankversion);
        EXPECT_EQ(schema(d), erwartet);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten")).toString(), QStringLiteral("DE 09 123 45678"));
    });
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("kerfa.mdb.version%1").arg(std::max(GetParam(), 1)))));
}

INSTANTIATE_TEST_SUITE_P(Versionen, FruehereVersion, ::testing::Range(0, Datenbankversion));

TEST_F(Migration, EineFruehereKopieWirdNichtUeberschrieben)
{
    QFile alt(pfad(QStringLiteral("kerfa.mdb.version1")));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("eine frühere Kopie");
    alt.close();
    version1Anlegen(datenbank());
    const QByteArray vorher = lesen(datenbank());
    sitzungOeffnen([](db::Database &d) { EXPECT_EQ(datenbankversion(d), Datenbankversion); });
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), QByteArray("eine frühere Kopie"));
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1-2"))), vorher);
}

TEST_F(Migration, OhnePlatzFuerDieKopieBleibtDieDateiUnveraendert)
{
    version1Anlegen(datenbank());
    const QByteArray vorher = lesen(datenbank());
    ASSERT_GT(vorher.size(), 64 * 1024);
    const test::BegrenzterLauf lauf = test::mitDateigroessengrenze(64 * 1024, [&](QString *meldung) {
        try {
            auto d = db::Database::open(datenbank());
            datenbankMigrieren(*d);
            return true;
        } catch (const db::DbError &e) {
            *meldung = e.message();
            return false;
        }
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_TRUE(lauf.meldung.contains(QDir::toNativeSeparators(datenbank()))) << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Sicherungskopie"))) << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("nicht verändert"))) << lauf.meldung.toStdString();
    // The copy is named once, with the writer's reason.
    EXPECT_EQ(lauf.meldung, QStringLiteral("Die Datenbank %1 konnte nicht von der Datenbankversion 1 auf die Version %2 "
                                           "gebracht werden. Sie wurde nicht verändert. Die Sicherungskopie %3 konnte "
                                           "nicht geschrieben werden: Die Datei wäre größer als erlaubt.")
                                .arg(QDir::toNativeSeparators(datenbank()))
                                .arg(Datenbankversion)
                                .arg(QDir::toNativeSeparators(pfad(QStringLiteral("kerfa.mdb.version1")))));
    EXPECT_EQ(lesen(datenbank()), vorher);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("kerfa.mdb")});
}

TEST_F(Migration, Version2BekommtDieFehlendeTabelleUndBehaeltDieVorhandene)
{
    versionAnlegen(datenbank(), 2);
    const QByteArray vorher = lesen(datenbank());
    QStringList zeilen;
    {
        auto d = db::Database::open(datenbank());
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
        EXPECT_EQ(fehlenderSchemateil(*d, schemaDerVersion(2)), QString());
        EXPECT_FALSE(d->tableExists(QStringLiteral("Pocketimportdateien")));
        EXPECT_TRUE(d->tableExists(QStringLiteral("Offenemeldungen")));
        zeilen = inhalt(*d, 2);
    }
    ASSERT_GT(zeilen.size(), 72);
    const QStringList erwartet = neuesSchema();

    sitzungOeffnen([&](db::Database &d) {
        EXPECT_EQ(datenbankversion(d), Datenbankversion);
        EXPECT_EQ(schema(d), erwartet);
        EXPECT_EQ(inhalt(d, 2), zeilen);
        // The notice still due stays for its append.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT Art || '|' || Satz FROM Offenemeldungen WHERE ID = 1")).toString(),
                  QStringLiteral("GEBURT|DE 09 876 54330;276091234567;20.10.2023;01;2;DE 09 876 54321;1;1;0;"));
        d.insert(QStringLiteral("Pocketimportdateien"),
                 {{QStringLiteral("Dateiname"), QStringLiteral("00_7.P90")}, {QStringLiteral("Gebucht"), QDate(2024, 1, 5)}});
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Pocketimportdateien")).toInt(), 1);
    });
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version2"))), vorher);
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version2")}));
}

// The file kept of each version (tests/data/core/kerfa_version<N>.sql).
class EingefroreneVersion : public Migration, public ::testing::WithParamInterface<int>
{
};

// It holds exactly the tables and fields of the herd its version must have (schemaDerVersion):
// none missing, or the opening check would refuse it, and none that a later step adds, which
// that step names in its list of additions (Migrationsschritt::neu) because a file of this
// version lacks it.
TEST_P(EingefroreneVersion, HatGenauDasSchemaSeinerVersion)
{
    const int version = GetParam();
    versionAnlegen(datenbank(), version);
    auto d = db::Database::open(datenbank());
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA user_version")).toInt(), version);
    EXPECT_EQ(fehlenderSchemateil(*d, schemaDerVersion(version)), QString());
    EXPECT_EQ(tabellenUndFelder(*d), tabellenUndFelder(schemaDerVersion(version)));
    EXPECT_TRUE(datenbankpruefen(*d));
}

// Opened by this program, it is upgraded once (a file of the current version is left as it is),
// its copy kept byte for byte, and then has exactly the schema of a new file, with every row it
// had.
TEST_P(EingefroreneVersion, WirdBeimOeffnenZurDateiDerAktuellenVersion)
{
    const int version = GetParam();
    versionAnlegen(datenbank(), version);
    const QByteArray vorher = lesen(datenbank());
    QStringList zeilen;
    {
        auto d = db::Database::open(datenbank());
        zeilen = inhalt(*d, version);
    }
    ASSERT_GT(zeilen.size(), 72);
    const QStringList erwartet = neuesSchema();
    const auto pruefen = [&](db::Database &d) {
        EXPECT_EQ(d.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Datenbankversion);
        EXPECT_EQ(schema(d), erwartet);
        EXPECT_EQ(inhalt(d, version), zeilen);
        EXPECT_TRUE(datenbankpruefen(d));
    };
    sitzungOeffnen(pruefen);
    const QString kopie = QStringLiteral("kerfa.mdb.version%1").arg(version);
    if (version < Datenbankversion) {
        EXPECT_EQ(lesen(pfad(kopie)), vorher);
        EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), kopie}));
    } else {
        EXPECT_EQ(lesen(datenbank()), vorher);
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("kerfa.mdb")});
    }
    // A second opening finds nothing to do.
    sitzungOeffnen(pruefen);
    EXPECT_EQ(dateien().size(), version < Datenbankversion ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Versionen, EingefroreneVersion, ::testing::ValuesIn(eingefroreneVersionen()),
                         [](const auto &p) { return "Version" + std::to_string(p.param); });

// A copy of another version-1 file under the copy's name is not this file's copy: it stays as it
// was, and this file gets its own under the next free name.
TEST_F(Migration, EineKopieEinerAnderenDateiDerselbenVersionIstNichtDieKopie)
{
    version1Anlegen(pfad(QStringLiteral("kerfa.mdb.version1")));
    {
        auto d = db::Database::open(pfad(QStringLiteral("kerfa.mdb.version1")));
        d->exec(QStringLiteral("DELETE FROM Tierdaten"));
    }
    const QByteArray frueher = lesen(pfad(QStringLiteral("kerfa.mdb.version1")));
    version1Anlegen(datenbank());
    const QByteArray vorher = lesen(datenbank());
    ASSERT_NE(vorher, frueher);
    sitzungOeffnen([](db::Database &d) { EXPECT_EQ(datenbankversion(d), Datenbankversion); });
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), frueher);
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1-2"))), vorher);
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1"),
                                      QStringLiteral("kerfa.mdb.version1-2")}));
}

// A version-1 file is upgraded with its copy; then a restore of an older backup puts another
// version-1 file in place (backups hold no copies). Its upgrade keeps a copy of it, and the first
// copy stays the copy of the first file.
TEST_F(Migration, NachDemEinspielenEinerAnderenDateiDerVersion1WirdAuchDieseKopiert)
{
    version1Anlegen(datenbank());
    const QByteArray erste = lesen(datenbank());
    sitzungOeffnen([](db::Database &d) { EXPECT_EQ(datenbankversion(d), Datenbankversion); });
    ASSERT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), erste);

    // The restored file: the same herd some days earlier, one animal fewer.
    ASSERT_TRUE(QFile::remove(datenbank()));
    version1Anlegen(datenbank());
    {
        auto d = db::Database::open(datenbank());
        d->exec(QStringLiteral("DELETE FROM Tierdaten WHERE ID = (SELECT max(ID) FROM Tierdaten)"));
    }
    const QByteArray zweite = lesen(datenbank());
    ASSERT_NE(zweite, erste);
    sitzungOeffnen([](db::Database &d) { EXPECT_EQ(datenbankversion(d), Datenbankversion); });
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), erste);
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1-2"))), zweite);
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1"),
                                      QStringLiteral("kerfa.mdb.version1-2")}));
}

// What stands under the copy's name decides by its bytes: the same bytes as the file are its copy
// (no second one), anything else keeps its name and the copy takes the next free one.
struct VorhandeneDatei
{
    const char *name;
    std::function<QByteArray(const QByteArray &)> inhalt; // from the bytes of the file to upgrade
    bool dieKopie;
};
void PrintTo(const VorhandeneDatei &v, std::ostream *os) { *os << v.name; }
class UnterDemNamenDerKopie : public Migration, public ::testing::WithParamInterface<VorhandeneDatei>
{
};

TEST_P(UnterDemNamenDerKopie, NurDieselbenBytesSindDieKopie)
{
    version1Anlegen(datenbank());
    const QByteArray vorher = lesen(datenbank());
    const QByteArray da = GetParam().inhalt(vorher);
    {
        QFile f(pfad(QStringLiteral("kerfa.mdb.version1")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(da);
    }
    EXPECT_EQ(sicherungskopieName(datenbank(), 1),
              pfad(GetParam().dieKopie ? QStringLiteral("kerfa.mdb.version1") : QStringLiteral("kerfa.mdb.version1-2")));
    sitzungOeffnen([](db::Database &d) { EXPECT_EQ(datenbankversion(d), Datenbankversion); });
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), da);
    if (GetParam().dieKopie) {
        EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1")}));
    } else {
        EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1-2"))), vorher);
        EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1"),
                                          QStringLiteral("kerfa.mdb.version1-2")}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inhalte, UnterDemNamenDerKopie,
    ::testing::Values(
        VorhandeneDatei{"DieselbenBytes", [](const QByteArray &b) { return b; }, true},
        // Same size and header (version, change counter), one byte of a page further back differs.
        VorhandeneDatei{"EinByteAnders",
                        [](const QByteArray &b) {
                            QByteArray x = b;
                            x[x.size() - 100] = char(x[x.size() - 100] ^ 0x01);
                            return x;
                        },
                        false},
        VorhandeneDatei{"EinTeilDerBytes", [](const QByteArray &b) { return b.left(b.size() / 2); }, false},
        VorhandeneDatei{"DieBytesUndMehr", [](const QByteArray &b) { return b + QByteArray(4096, '\0'); }, false}),
    [](const auto &p) { return std::string(p.param.name); });

struct Abbruchstelle
{
    const char *name;
    const char *punkt;
    bool kopieFertig; // the copy is in place when the start ends
};
class AbgebrochenerStart : public Migration, public ::testing::WithParamInterface<Abbruchstelle>
{
};

// A start killed while the copy is written leaves its temporary file (a full copy); one killed
// after the copy leaves the file of version 1 and its copy. The next start removes the unfinished
// copy, makes no second one and migrates.
TEST_P(AbgebrochenerStart, DerNaechsteStartHinterlaesstEineKopie)
{
    version1Anlegen(datenbank());
    const QByteArray vorher = lesen(datenbank());
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::setenv("KERFA_ABBRUCHPUNKT", GetParam().punkt, 1);
        try {
            auto d = db::Database::open(datenbank());
            datenbankMigrieren(*d);
        } catch (...) {
        }
        ::_exit(0); // the point was not reached
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), AbbruchpunktStatus);

    EXPECT_EQ(lesen(datenbank()), vorher);
    const QStringList nachAbbruch = dateien();
    ASSERT_FALSE(nachAbbruch.isEmpty());
    EXPECT_EQ(nachAbbruch.first(), QStringLiteral("kerfa.mdb"));
    if (GetParam().kopieFertig) {
        EXPECT_EQ(nachAbbruch, (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1")}));
    } else {
        // No finished copy. Where the file system gives the temporary file its name only at the
        // end, the kill leaves nothing; elsewhere it leaves a named one, which the next start
        // must remove (written here as such a file system leaves it: a whole copy).
        // The temporary file is hidden, under a name only the migration makes.
        for (const QString &n : nachAbbruch.mid(1))
            EXPECT_TRUE(n.startsWith(QStringLiteral(".kerfa.mdb.version1.unfertig-"))
                        && unfertigeSicherungskopie(n, QStringLiteral("kerfa.mdb")))
                << n.toStdString();
        QFile rest(pfad(QStringLiteral(".kerfa.mdb.version1.unfertig-Qw34Er")));
        ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
        rest.write(vorher);
    }
    // Files of the user's whose names look like a copy's temporary file ("kerfa.mdb.version1." and
    // six characters) stay.
    const QStringList eigene{QStringLiteral("kerfa.mdb.version1.Kopie1"), QStringLiteral("kerfa.mdb.version1.Qw34Er"),
                             QStringLiteral("kerfa.mdb.version1.backup")}; // in the order of dateien()
    for (const QString &n : eigene) {
        QFile f(pfad(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vorher);
    }

    sitzungOeffnen([](db::Database &d) { EXPECT_EQ(datenbankversion(d), Datenbankversion); });
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1")} + eigene));
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version1"))), vorher);
    for (const QString &n : eigene)
        EXPECT_EQ(lesen(pfad(n)), vorher) << n.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Abbruch, AbgebrochenerStart,
                         ::testing::Values(Abbruchstelle{"BeimSchreibenDerKopie", "sicherungskopie-halb", false},
                                           Abbruchstelle{"NachDerKopie", "sicherungskopie-fertig", true}),
                         [](const auto &p) { return std::string(p.param.name); });

// The copies a backup leaves out: a name of the copy's form holding an SQLite file of the version
// the name gives. Each file is written with the header of the version its name gives (version 1
// where the name gives none); "fremd" files hold text.
struct Kopiename
{
    const char *name;
    bool kopie;
    bool fremd = false;
};
void PrintTo(const Kopiename &k, std::ostream *os) { *os << k.name; }
class Kopienamen : public ::testing::TestWithParam<Kopiename>
{
};
TEST_P(Kopienamen, NurDieKopienDerDatenbank)
{
    QTemporaryDir ordner;
    const QString name = QString::fromUtf8(GetParam().name);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("version([0-9]+)")).match(name);
    QByteArray kopf("SQLite format 3\0", 16);
    kopf.append(84, '\0');
    kopf[63] = char(m.hasMatch() ? m.captured(1).toInt() : 1);
    QFile f(QDir(ordner.path()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().fremd ? QByteArray("eine Notiz des Benutzers") : kopf + QByteArray(4096 - 100, '\0'));
    f.close();
    EXPECT_EQ(sicherungskopieDatei(f.fileName(), QStringLiteral("kerfa.mdb")), GetParam().kopie);
}
INSTANTIATE_TEST_SUITE_P(
    Namen, Kopienamen,
    ::testing::Values(Kopiename{"kerfa.mdb.version1", true}, Kopiename{"kerfa.mdb.version2-3", true},
                      Kopiename{"kerfa.mdb.version1", false, true}, Kopiename{"kerfa.mdb.version1-2", false, true},
                      Kopiename{"kerfa.mdb.version1.Ab12Cd", false}, Kopiename{"kerfa.mdb.version1-2.x9Y8z7", false},
                      Kopiename{"kerfa.mdb.version1.backup", false}, Kopiename{"kerfa.mdb.version1.Kopie1", false},
                      Kopiename{".kerfa.mdb.version1.unfertig-Ab12Cd", false}, Kopiename{"kerfa.mdb", false},
                      Kopiename{"kerfa.mdb.stand", false}, Kopiename{"kerfa.mdb.version", false},
                      Kopiename{"kerfa.mdb.versionX", false}, Kopiename{"kerfa.mdb.version1.txt", false},
                      Kopiename{"alt.mdb.version1", false}, Kopiename{"kerfaXmdb.version1", false},
                      Kopiename{"kerfa.mdb.anlegen-Ab12Cd", false}));

// The temporary file of a copy being written, the only names the start removes.
struct Teilname
{
    const char *name;
    bool teil;
};
class Teilnamen : public ::testing::TestWithParam<Teilname>
{
};
TEST_P(Teilnamen, NurDieVerstecktenTeileDerKopien)
{
    EXPECT_EQ(unfertigeSicherungskopie(QString::fromUtf8(GetParam().name), QStringLiteral("kerfa.mdb")), GetParam().teil);
}
INSTANTIATE_TEST_SUITE_P(
    Namen, Teilnamen,
    ::testing::Values(Teilname{".kerfa.mdb.version1.unfertig-Ab12Cd", true}, Teilname{".kerfa.mdb.version2-3.unfertig-x9Y8z7", true},
                      Teilname{"kerfa.mdb.version1.unfertig-Ab12Cd", false}, Teilname{"kerfa.mdb.version1.Ab12Cd", false},
                      Teilname{"kerfa.mdb.version1.backup", false}, Teilname{"kerfa.mdb.version1.Kopie1", false},
                      Teilname{".kerfa.mdb.version1.Ab12Cd", false}, Teilname{".kerfa.mdb.version1.unfertig-Ab12", false},
                      Teilname{".kerfa.mdb.version1", false}, Teilname{".kerfa.mdb.sicherung", false},
                      Teilname{".alt.mdb.version1.unfertig-Ab12Cd", false}));

// The next version as a test makes it: the program's schema one version ahead, with the field
// "Weidegang" at the end of Tierdaten and the table "Weidebuch", both added by a step from the
// current version that names them. With nennt false the step names neither (a step written
// against the recipe); with fuegtHinzu false it names both and adds neither (a faulty step).
Schemastand einSchrittVoraus(bool nennt = true, bool fuegtHinzu = true)
{
    Schemastand stand = schemastand();
    stand.version = Datenbankversion + 1;
    for (TabellenDefinition &t : stand.tabellen)
        if (t.name == QStringLiteral("Tierdaten"))
            t.felder.push_back({QStringLiteral("Weidegang"), QStringLiteral("TEXT"), 20, {}});
    stand.tabellen.push_back({QStringLiteral("Weidebuch"),
                              {{QStringLiteral("Kennung"), QStringLiteral("LONG"), 0, {}},
                               {QStringLiteral("ID"), QStringLiteral("COUNTER"), 0, {}}}});
    Migrationsschritt schritt{Datenbankversion, [](db::Database &) {}, {}};
    if (fuegtHinzu)
        schritt.ausfuehren = [](db::Database &d) {
            d.exec(QStringLiteral(R"(ALTER TABLE "Tierdaten" ADD COLUMN "Weidegang" TEXT(20) )"
                                  R"(CONSTRAINT "laenge_Weidegang_20" CHECK (length("Weidegang") <= 20))"));
            d.exec(QStringLiteral(R"(CREATE TABLE "Weidebuch" ("Kennung" LONG INTEGER, "ID" INTEGER PRIMARY KEY AUTOINCREMENT))"));
        };
    if (nennt)
        schritt.neu = {{QStringLiteral("Tierdaten"), QStringLiteral("Weidegang")}, {QStringLiteral("Weidebuch"), {}}};
    stand.schritte.push_back(schritt);
    return stand;
}

// Before its step ran, a file holds what its own version must have: for the files of this
// program, the newest schema without the next step's field and table.
TEST(Schemastand, DieDateiEinerVersionHatDasSchemaOhneDieSpaeterenZusaetze)
{
    const Schemastand voraus = einSchrittVoraus();
    const auto felder = [](const std::vector<TabellenDefinition> &tabellen, const QString &tabelle) {
        QStringList namen;
        for (const TabellenDefinition &t : tabellen)
            if (t.name == tabelle)
                for (const FeldDefinition &f : t.felder)
                    namen << f.name;
        return namen;
    };
    const std::vector<TabellenDefinition> jetzt = schemaDerVersion(Datenbankversion, voraus);
    ASSERT_EQ(jetzt.size(), datenbankschema().size());
    for (size_t i = 0; i < jetzt.size(); ++i) {
        EXPECT_EQ(jetzt[i].name, datenbankschema()[i].name);
        EXPECT_EQ(felder(jetzt, jetzt[i].name), felder(datenbankschema(), jetzt[i].name)) << jetzt[i].name.toStdString();
    }
    // What the next step adds is no part of any earlier version either: each version must have
    // what it must have under this program.
    for (int version = 1; version <= Datenbankversion; ++version)
        EXPECT_EQ(tabellenUndFelder(schemaDerVersion(version, voraus)), tabellenUndFelder(schemaDerVersion(version)))
            << version;
    const std::vector<TabellenDefinition> neueste = schemaDerVersion(Datenbankversion + 1, voraus);
    EXPECT_EQ(neueste.size(), datenbankschema().size() + 1);
    EXPECT_EQ(felder(neueste, QStringLiteral("Tierdaten")).last(), QStringLiteral("Weidegang"));
    EXPECT_EQ(tabellenUndFelder(neueste), tabellenUndFelder(voraus.tabellen));
}

// A file of the newest version must have the whole schema of this program.
TEST(Schemastand, DieNeuesteVersionHatDasGanzeSchema)
{
    EXPECT_EQ(tabellenUndFelder(schemaDerVersion(Datenbankversion)), tabellenUndFelder(datenbankschema()));
}

// A file of each version this program opens, met by the next version's program: it passes the
// opening check (it lacks only what the next step adds), is upgraded with its copy and then has
// the new field and table, with every row as it was. The files: the one kept of each version
// (tests/data/core) and a new file of this program.
struct Ausgangsdatei
{
    int version;
    bool neu; // made by this program's creation, not kept
};
void PrintTo(const Ausgangsdatei &a, std::ostream *os) { *os << (a.neu ? "new file" : "kept file") << ' ' << a.version; }
std::vector<Ausgangsdatei> ausgangsdateien()
{
    std::vector<Ausgangsdatei> dateien;
    for (int version : eingefroreneVersionen())
        dateien.push_back({version, false});
    dateien.push_back({Datenbankversion, true});
    return dateien;
}
class NaechsteVersion : public Migration, public ::testing::WithParamInterface<Ausgangsdatei>
{
};

TEST_P(NaechsteVersion, OeffnetDieDateiUndGibtIhrDasNeueFeld)
{
    const int version = GetParam().version;
    if (GetParam().neu) {
        datenbankanlegen(datenbank());
        auto d = db::Database::open(datenbank());
        d->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 09 123 45678")}});
    } else {
        versionAnlegen(datenbank(), version);
    }
    const QByteArray vorher = lesen(datenbank());
    QStringList zeilen;
    {
        auto d = db::Database::open(datenbank());
        zeilen = inhalt(*d, version);
    }
    const Schemastand voraus = einSchrittVoraus();
    sitzungOeffnen(
        [&](db::Database &d) {
            EXPECT_EQ(datenbankversion(d), Datenbankversion + 1);
            EXPECT_TRUE(fehlenderSchemateil(d, voraus.tabellen).isEmpty()) << fehlenderSchemateil(d, voraus.tabellen).toStdString();
            EXPECT_EQ(inhalt(d, version), zeilen);
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Tierdaten WHERE Weidegang IS NOT NULL")).toInt(), 0);
            d.exec(QStringLiteral("UPDATE Tierdaten SET Weidegang = ?"), {QStringLiteral("Sommerweide")});
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT Weidegang FROM Tierdaten WHERE ID = 1")).toString(),
                      QStringLiteral("Sommerweide"));
            d.insert(QStringLiteral("Weidebuch"), {{QStringLiteral("Kennung"), 1}});
        },
        &voraus);
    EXPECT_EQ(lesen(pfad(QStringLiteral("kerfa.mdb.version%1").arg(version))), vorher);
    // Opened again by the same program: nothing left to do, the value stays.
    sitzungOeffnen(
        [](db::Database &d) {
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT Weidegang FROM Tierdaten WHERE ID = 1")).toString(),
                      QStringLiteral("Sommerweide"));
            EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM Weidebuch")).toInt(), 1);
        },
        &voraus);
}

INSTANTIATE_TEST_SUITE_P(Versionen, NaechsteVersion, ::testing::ValuesIn(ausgangsdateien()),
                         [](const auto &p) {
                             return (p.param.neu ? "NeueDateiVersion" : "Version") + std::to_string(p.param.version);
                         });

// What the next version's program still refuses, each time with the file left byte for byte: a
// file of this version without a field every version has, a file of the next version without the
// new field, and the upgrade when its step does not add what it names (checked after the step)
// or adds it without naming it (the file is held against the newest schema before the step).
struct Verweigerung
{
    const char *name;
    int version; // the file's version
    std::function<void(db::Database &)> aendern;
    bool nennt;
    bool fuegtHinzu;
    const char *grund;
    bool kopie; // the upgrade's copy was made before the refusal
};
void PrintTo(const Verweigerung &v, std::ostream *os) { *os << v.name; }
class NaechsteVersionVerweigert : public Migration, public ::testing::WithParamInterface<Verweigerung>
{
};

TEST_P(NaechsteVersionVerweigert, UndLaesstDieDateiWieSieWar)
{
    const Verweigerung &v = GetParam();
    datenbankanlegen(datenbank());
    {
        auto d = db::Database::open(datenbank());
        d->exec(QStringLiteral("PRAGMA user_version = %1").arg(v.version));
        if (v.aendern)
            v.aendern(*d);
    }
    const QByteArray vorher = lesen(datenbank());
    const Schemastand voraus = einSchrittVoraus(v.nennt, v.fuegtHinzu);
    const QString meldung = sitzungVerweigert(&voraus);
    EXPECT_TRUE(meldung.contains(QString::fromUtf8(v.grund))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("nicht verändert"))
                || meldung.contains(QStringLiteral("beschädigt")))
        << meldung.toStdString();
    EXPECT_EQ(lesen(datenbank()), vorher);
    EXPECT_EQ(QFile::exists(pfad(QStringLiteral("kerfa.mdb.version%1").arg(v.version))), v.kopie);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NaechsteVersionVerweigert,
    ::testing::Values(
        Verweigerung{"EinFeldJederVersionFehlt", Datenbankversion,
                     [](db::Database &d) {
                         d.exec(QStringLiteral("DROP INDEX Besamung_lnrbulle"));
                         d.exec(QStringLiteral("ALTER TABLE Besamung DROP COLUMN LNrBulle"));
                     },
                     true,
                     true, "Das Datenfeld \"LNrBulle\" der Tabelle \"Besamung\" fehlt.", false},
        Verweigerung{"DerNaechstenVersionFehltDasNeueFeld", Datenbankversion + 1,
                     [](db::Database &d) {
                         d.exec(QStringLiteral(R"(CREATE TABLE "Weidebuch" ("Kennung" LONG INTEGER, "ID" INTEGER PRIMARY KEY AUTOINCREMENT))"));
                     },
                     true, true, "Das Datenfeld \"Weidegang\" der Tabelle \"Tierdaten\" fehlt.", false},
        Verweigerung{"DerSchrittFuegtNichtHinzuWasErNennt", Datenbankversion, {}, true, false,
                     "gebracht werden. Sie wurde nicht verändert. Das Datenfeld \"Weidegang\" der Tabelle "
                     "\"Tierdaten\" fehlt.",
                     true},
        Verweigerung{"DerSchrittNenntNichtWasErHinzufuegt", Datenbankversion, {}, false, true,
                     "Das Datenfeld \"Weidegang\" der Tabelle \"Tierdaten\" fehlt.", false}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
