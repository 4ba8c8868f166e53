// A damaged, foreign or incomplete kerfa.mdb is refused and left byte for byte as it was;
// damage found while working stops every further write; failures name SQLite's real reason.
#include "testcontext.h"

#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <random>

using namespace kerfa;
using kerfa::db::DbError;

namespace {

// A file that cannot be opened reads as empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes in place at the offset without truncating the file. The ASSERTs end only this
// helper on failure.
void overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Seeding mt19937 makes the same seed give the same bytes on every run, so a failure can be
// reproduced. Each byte is the low eight bits of one draw.
QByteArray randomBytes(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray b(n, '\0');
    for (char &c : b)
        c = char(gen() & 0xff);
    return b;
}

// What another program's write does to the header: the connection then drops the pages it holds
// in memory and reads the file anew.
void bumpChangeCounter(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Offsets 24 to 27 of an SQLite file header hold the big-endian file change counter, and 27 is
    // its last byte. Adding one wraps 0xFF to 0x00 but still changes the counter.
    ASSERT_TRUE(f.seek(27));
    char c = 0;
    ASSERT_TRUE(f.getChar(&c));
    ASSERT_TRUE(f.seek(27));
    ASSERT_TRUE(f.putChar(char(c + 1)));
}

// Hidden and system entries count too, so any extra file left beside the database is seen.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A kerfa.mdb of several hundred KB: animals and their events.
QString herdDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    datenbankanlegen(path);
    auto d = db::Database::open(path);
    // All 3000 inserts go into one transaction, so they are written in a single commit.
    db::Transaction tx(*d);
    for (int i = 0; i < 1500; ++i) {
        // The number is padded with zeros to ten digits; 42 becomes "DE 0000000042".
        d->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE %1").arg(i, 10, 10, QChar(u'0'))},
                                                {QStringLiteral("Tiername"), QStringLiteral("Kuh %1").arg(i)}});
        d->insert(QStringLiteral("Rindern"), {{QStringLiteral("Kennung"), i}, {QStringLiteral("Bemerkung"), QStringLiteral("Rindern %1").arg(i)}});
    }
    tx.commit();
    return path;
}

} // namespace

// Three seeds put the random block at three different offsets in three fresh databases.
TEST(DamagedDatabase, RandomBytesInTheMiddleAreRefusedAtStartUp)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        QTemporaryDir dir;
        const QString path = herdDatabase(dir);
        const qint64 size = QFileInfo(path).size();
        // Over 100 KB, so the block placed around the middle starts well past the first 4096
        // bytes.
        ASSERT_GT(size, 100 * 1024);
        // The block starts 4096 bytes before the middle, moved on by 517 bytes per seed; seed 1
        // starts 3579 bytes before the middle. Its 8192 bytes span the middle.
        overwrite(path, size / 2 - 4096 + seed * 517, randomBytes(8192, seed));
        const QByteArray damaged = readAll(path);
        try {
            auto d = datenbankoeffnenOderAnlegen(path);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining seeds still run.
            ADD_FAILURE() << "a file with random bytes in its middle was opened (seed " << seed << ")";
        } catch (const DbError &e) {
            // The refusal is exactly damagedMessage, which contains the path in native separators
            // and a request to restore a backup.
            EXPECT_EQ(e.message(), db::Database::damagedMessage(path));
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)));
            EXPECT_TRUE(e.message().contains(QStringLiteral("Bitte spielen Sie eine Datensicherung zurück.")));
        }
        // The damaged file must keep its bytes, and no other file may appear beside it.
        EXPECT_EQ(readAll(path), damaged);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("kerfa.mdb")});
    }
}

TEST(DamagedDatabase, DamageFoundWhileWorkingStopsEveryWrite)
{
    QTemporaryDir dir;
    const QString path = herdDatabase(dir);
    auto d = datenbankoeffnenOderAnlegen(path);
    int handled = 0;
    QString handledText;
    // The handler counts its calls and keeps the last message, so the test can check that damage
    // is reported once and with which text.
    d->setDamageHandler([&](const DbError &e) {
        ++handled;
        handledText = e.message();
    });
    // The herd grid's table was read; then the file is damaged behind the program's back.
    EXPECT_EQ(d->query(QStringLiteral("SELECT * FROM Tierdaten")).recordCount(), 1500);
    const qint64 size = QFileInfo(path).size();
    QByteArray garbage = randomBytes(int(size - 4096), 7);
    // Everything after the first 4096 bytes is replaced with random bytes. The int() narrowing
    // assumes the file is well below 2 GB.
    overwrite(path, 4096, garbage);
    // Changing the counter makes the connection drop its cached pages and meet the damaged ones on
    // its next access.
    bumpChangeCounter(path);
    const QByteArray damaged = readAll(path);

    {
        db::Transaction tx(*d);
        // The first write of the transaction meets the damage: the transaction is taken back.
        EXPECT_THROW(d->exec(QStringLiteral("UPDATE Tierdaten SET Selektiert = 'X'")), DbError);
        EXPECT_EQ(handled, 1);
        EXPECT_TRUE(d->damaged());
        // Once damage is known, reads throw too, and so does the commit.
        EXPECT_THROW(d->query(QStringLiteral("SELECT * FROM Rindern")), DbError);
        EXPECT_THROW(tx.commit(), DbError);
    }
    // The handler received the same damagedMessage that the start-up refusal uses.
    EXPECT_EQ(handledText, db::Database::damagedMessage(path));
    // Nothing more reaches the file, and the handler ran once.
    try {
        d->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
        ADD_FAILURE() << "an insert into a damaged file went through";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), db::Database::damagedMessage(path));
    }
    // Even starting a new transaction is refused on a damaged connection.
    EXPECT_THROW(db::Transaction again(*d), DbError);
    // None of the later refusals called the handler again.
    EXPECT_EQ(handled, 1);
    // The connection is closed before the comparison, so any write it could still make would show
    // in the bytes.
    d.reset();
    EXPECT_EQ(readAll(path), damaged);
}

namespace {

struct ForeignCase
{
    const char *name;
    // Makes the file at the path.
    void (*make)(const QString &path);
    // Text the refusal message must contain.
    const char *finding;   // in the message; empty for none
};

void PrintTo(const ForeignCase &c, std::ostream *os) { *os << c.name; }

// openOrCreate makes an SQLite file with another program's table and none of this program's.
void foreignProgram(const QString &path)
{
    auto d = db::Database::openOrCreate(path);
    d->exec(QStringLiteral("CREATE TABLE Kunden (Name TEXT, Ort TEXT)"));
    d->exec(QStringLiteral("INSERT INTO Kunden VALUES ('Meier', 'Kiel')"));
}

void tableMissing(const QString &path)
{
    datenbankanlegen(path);
    // A complete database with one of its tables dropped.
    db::Database::open(path)->exec(QStringLiteral("DROP TABLE Rindern"));
}

void columnMissing(const QString &path)
{
    datenbankanlegen(path);
    auto d = db::Database::open(path);
    // Besamung is rebuilt with only Datum and ID, so its other fields are missing; the case
    // expects LNrBulle to be named.
    d->exec(QStringLiteral("DROP TABLE Besamung"));
    d->exec(QStringLiteral("CREATE TABLE Besamung (Datum TEXT, ID INTEGER PRIMARY KEY)"));
}

void emptySqlite(const QString &path)
{
    // An SQLite file holding only an unrelated one-column table.
    db::Database::openOrCreate(path)->exec(QStringLiteral("CREATE TABLE t (a)"));
}

const ForeignCase kForeign[] = {
    {"OtherProgramsDatabase", foreignProgram, "Die Tabelle \"Tierdaten\" fehlt."},
    {"TableMissing", tableMissing, "Die Tabelle \"Rindern\" fehlt."},
    {"ColumnMissing", columnMissing, "Das Datenfeld \"LNrBulle\" der Tabelle \"Besamung\" fehlt."},
    {"EmptySqliteDatabase", emptySqlite, "Die Tabelle \"Tierdaten\" fehlt."},
};

class ForeignFile : public ::testing::TestWithParam<ForeignCase>
{
};

} // namespace

// Each foreign or incomplete file is refused with the start-up damage text followed by the
// specific finding, and the file stays unchanged.
TEST_P(ForeignFile, RefusedWithTheStartUpTextAndNothingWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    GetParam().make(path);
    ASSERT_TRUE(QFile::exists(path));
    const QByteArray before = readAll(path);
    try {
        auto d = datenbankoeffnenOderAnlegen(path);
        FAIL() << "a file without this program's tables was opened";
    } catch (const DbError &e) {
        // The damage text comes first, and the finding is added after it.
        EXPECT_TRUE(e.message().startsWith(db::Database::damagedMessage(path))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().finding))) << e.message().toStdString();
        // The error code counts as a damage code, so it is handled like a damaged file.
        EXPECT_TRUE(db::Database::isDamageCode(e.code()));
    }
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("kerfa.mdb")});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignFile, ::testing::ValuesIn(kForeign),
                         [](const auto &c) { return std::string(c.param.name); });

TEST(DatabaseVersion, NewFileIsOfTheCurrentVersionAndOlderFilesReadAsOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    auto d = datenbankoeffnenOderAnlegen(path);
    // A new file carries the current version in SQLite's user_version, and datenbankversion
    // reports the same.
    EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA user_version")).toInt(), Datenbankversion);
    EXPECT_EQ(datenbankversion(*d), Datenbankversion);
    // Setting user_version to 0 stands for a file of the oldest format.
    d->exec(QStringLiteral("PRAGMA user_version = 0"));
    d.reset();
    const QByteArray before = readAll(path);
    d = datenbankoeffnenOderAnlegen(path);
    // A file with user_version 0 is reported as version 1.
    EXPECT_EQ(datenbankversion(*d), 1);
    d.reset();
    // Opening a file of version 0 does not stamp it.
    EXPECT_EQ(readAll(path), before);
}

TEST(DatabaseVersion, FileOfALaterVersionIsRefusedUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    datenbankanlegen(path);
    // user_version is set one above what this program knows.
    db::Database::open(path)->exec(QStringLiteral("PRAGMA user_version = %1").arg(Datenbankversion + 1));
    const QByteArray before = readAll(path);
    try {
        datenbankoeffnenOderAnlegen(path);
        FAIL() << "a file of a later version was opened";
    } catch (const DbError &e) {
        // The refusal says the file comes from a newer version and names the path in native
        // separators.
        EXPECT_TRUE(e.message().contains(QStringLiteral("neueren Version"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)));
    }
    EXPECT_EQ(readAll(path), before);
}

TEST(DatabaseErrors, FailedCommitNamesItsRealReasonAndEndsTheTransaction)
{
    QTemporaryDir dir;
    auto d = db::Database::openOrCreate(dir.filePath(QStringLiteral("t.db")));
    // A deferred check is the one failure SQLite reports at COMMIT itself.
    d->exec(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY)"));
    // DEFERRABLE INITIALLY DEFERRED moves the foreign-key check to COMMIT, and foreign keys must
    // be switched on for the check to run at all.
    d->exec(QStringLiteral("CREATE TABLE c (x REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED)"));
    d->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    try {
        db::Transaction tx(*d);
        d->exec(QStringLiteral("INSERT INTO c VALUES (5)"));
        tx.commit();
        FAIL() << "the commit of a broken reference went through";
    } catch (const DbError &e) {
        // Masking with 0xff strips SQLite's extended result code down to its primary code.
        EXPECT_EQ(e.code() & 0xff, SQLITE_CONSTRAINT);
        EXPECT_EQ(e.detail(), QStringLiteral("FOREIGN KEY constraint failed"));
        // The message must not carry the phrase SQLite uses for a result that is no error, so the
        // reason is taken from the failure itself.
        EXPECT_FALSE(e.message().contains(QStringLiteral("not an error")));
    }
    // The failed transaction was taken back: nothing stored, and the next one starts.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM c")).toInt(), 0);
    // A new transaction can begin, so the failed commit did not leave one open.
    db::Transaction next(*d);
    d->exec(QStringLiteral("INSERT INTO p VALUES (5)"));
    d->exec(QStringLiteral("INSERT INTO c VALUES (5)"));
    next.commit();
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM c")).toInt(), 1);
}

// A fresh file has no table Rindern. detail is SQLite's own text, and message puts
// "Datenbankfehler: " before it.
TEST(DatabaseErrors, ReasonOfAFailedStatementIsSqlitesOwn)
{
    QTemporaryDir dir;
    auto d = db::Database::openOrCreate(dir.filePath(QStringLiteral("t.db")));
    try {
        d->query(QStringLiteral("SELECT * FROM Rindern"));
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.detail(), QStringLiteral("no such table: Rindern"));
        EXPECT_EQ(e.message(), QStringLiteral("Datenbankfehler: no such table: Rindern"));
    }
}
