/*
 * Tests how datenbankanlegen builds a new kerfa.mdb and how datenbankoeffnenOderAnlegen treats a
 * missing, existing or damaged file at start-up. Creation can be given a step hook that may throw,
 * and each failure is checked to leave the folder as it was, with neither the database nor any
 * other file in it. Errors arrive as DbError with German text. Damaged files are made from the
 * bytes of a sound database, must be refused at start-up, and must be left byte for byte as they
 * were.
 */
#include "testcontext.h"

#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

using namespace kerfa;
using kerfa::db::DbError;

namespace {

// Hidden and system entries are listed too, so a leftover file whose name starts with a dot still
// makes the folder count as not empty.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// alike.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT returns only from this helper, not from the calling test, so a failed open shows up
// as a failure while the test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The parameter is the step number at which the creation hook throws.
class CreationFailsAtStep : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(CreationFailsAtStep, LeavesNoDatabaseAndNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    const int failAt = GetParam();
    // The hook is called with each step number during creation. Throwing at failAt aborts it, and
    // the same std::runtime_error must come out of datenbankanlegen.
    EXPECT_THROW(datenbankanlegen(path, [failAt](int step) {
                     if (step == failAt)
                         throw std::runtime_error("simulated failure");
                 }),
                 std::runtime_error);
    // Neither the database nor any temporary file of the failed creation may remain in the folder.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(u',').toStdString();
    // The next start creates the file as if nothing had happened.
    auto d = datenbankoeffnenOderAnlegen(path);
    // The start-up call makes a complete database; its 72 rows in Tierrassen show that creation
    // ran past the breeds this time.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Tierrassen")).toInt(), 72);
}

// After the first table, in the middle, after the last table, after the breeds.
INSTANTIATE_TEST_SUITE_P(Steps, CreationFailsAtStep, ::testing::Values(1, 11, 21, 22));

// Here the hook throws a DbError in the middle of creation. The error that comes out is a new
// German message that still contains the original reason.
TEST(Creation, DatabaseErrorMidWayIsReportedInGerman)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    try {
        datenbankanlegen(path, [](int step) {
            if (step == 5)
                throw DbError(QStringLiteral("Die Festplatte ist voll."));
        });
        // Reached only when creation did not throw, so the test fails instead of silently passing.
        FAIL() << "no error";
    } catch (const DbError &e) {
        // The message begins with "Die Datenbank " and carries both the failed-creation sentence
        // and the hook's own text.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Die Datenbank "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("konnte nicht angelegt werden")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Festplatte ist voll")));
    }
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

// Creation into a folder that does not exist must fail with a German message and leave nothing
// behind.
TEST(Creation, UnwritableFolderGivesGermanMessageAndNoFile)
{
    QTemporaryDir dir;
    // A folder that does not exist cannot take the file, whatever rights the tests run with.
    const QString path = dir.filePath(QStringLiteral("fehlt/kerfa.mdb"));
    try {
        datenbankanlegen(path);
        FAIL() << "no error";
    } catch (const DbError &e) {
        // The message names both that creation failed and that the place is not writable.
        EXPECT_TRUE(e.message().contains(QStringLiteral("konnte nicht angelegt werden"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nicht beschreibbar"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

// A sound file with a stored row and one index dropped must be neither replaced by creation nor
// repaired by the start-up open.
TEST(Creation, ExistingFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    datenbankanlegen(path);
    const QString indexzahl = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index'");
    int indexe = 0;
    {
        auto d = db::Database::open(path);
        d->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
        indexe = d->scalar(indexzahl).toInt();
        // Dropping one index gives start-up something it could repair, so the test can see that it
        // does not.
        d->exec(QStringLiteral("DROP INDEX Tierdaten_tiername"));
    }
    const QByteArray before = readAll(path);
    // Creating over an existing file is refused with a DbError rather than overwriting it.
    EXPECT_THROW(datenbankanlegen(path), DbError);
    // Opening at start-up neither creates nor repairs anything, even with an index missing.
    auto d = datenbankoeffnenOderAnlegen(path);
    // The index count stays one below the count taken before the drop.
    EXPECT_EQ(d->scalar(indexzahl).toInt(), indexe - 1);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'Tierdaten_tiername'")).toInt(), 0);
    // The connection is closed before the last comparison, so the bytes are read after the program
    // has let go of the file.
    d.reset();
    EXPECT_EQ(readAll(path), before);
}

namespace {

struct DamagedCase
{
    // The case name also serves as the test's suffix and as its printed form.
    const char *name;
    // Turns a sound database file into the damaged one.
    QByteArray (*damage)(const QByteArray &sound);
};

// PrintTo lets GoogleTest show the case by its name instead of raw bytes.
void PrintTo(const DamagedCase &c, std::ostream *os) { *os << c.name; }

// Each case builds damaged bytes from a sound file or from nothing. The header-only case is 20
// bytes followed by 4076 zero bytes, 4096 in all. Truncation keeps the first 100 bytes or half the
// file.
const DamagedCase kDamaged[] = {
    {"Empty", [](const QByteArray &) { return QByteArray(); }},
    {"TextFile", [](const QByteArray &) { return QByteArray("Lebensnr;TierName\r\nDE 1;Berta\r\n"); }},
    {"JetFileHeader",
     [](const QByteArray &) { return QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'); }},
    {"TruncatedToHeader", [](const QByteArray &s) { return s.left(100); }},
    {"TruncatedInTheMiddle", [](const QByteArray &s) { return s.left(s.size() / 2); }},
    {"PagesOverwritten",
     [](const QByteArray &s) {
         QByteArray d = s;
         // From byte 4096 on, every seventh byte is set to 0xA5. The first 4096 bytes stay as they
         // were, so only the data further in is hit.
         for (qsizetype i = 4096; i < d.size(); i += 7)
             d[i] = char(0xA5);
         return d;
     }},
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase>
{
};

} // namespace

TEST_P(DamagedFile, RefusedWithGermanMessageAndLeftUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    // A sound database is made first; its bytes are the input to the damage function.
    datenbankanlegen(path);
    {
        auto d = db::Database::open(path);
        db::Transaction tx(*d);
        // 300 rows in one transaction make the file long enough for truncation and overwriting to
        // reach stored data.
        for (int i = 0; i < 300; ++i)
            d->insert(QStringLiteral("Rindern"), {{QStringLiteral("Bemerkung"), QStringLiteral("Zeile %1").arg(i)},
                                                  {QStringLiteral("Kennung"), i}});
        tx.commit();
    }
    const QByteArray damaged = GetParam().damage(readAll(path));
    // The sound file is removed and the damaged bytes are written in its place under the same
    // name.
    QFile::remove(path);
    writeFile(path, damaged);
    try {
        auto d = datenbankoeffnenOderAnlegen(path);
        FAIL() << "damaged file was opened";
    } catch (const DbError &e) {
        // The refusal names the file and says it was left unchanged ("nicht verändert").
        EXPECT_TRUE(e.message().contains(QStringLiteral("kerfa.mdb"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nicht verändert"))) << e.message().toStdString();
    }
    // The refused file keeps exactly the damaged bytes, and it is still the only file in the
    // folder.
    EXPECT_EQ(readAll(path), damaged);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("kerfa.mdb")});
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(kDamaged),
                         [](const auto &p) { return std::string(p.param.name); });

// With no file present, start-up creates one that holds every table of the schema.
TEST(Creation, MissingFileIsCreatedAtStartUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kerfa.mdb"));
    auto d = datenbankoeffnenOderAnlegen(path);
    EXPECT_TRUE(QFile::exists(path));
    // Tables whose names begin with sqlite are SQLite's own and are left out. The count must equal
    // the program's schema tables plus its administration tables.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'")).toInt(),
              int(datenbankschema().size() + verwaltungstabellen().size()));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("kerfa.mdb")});
    // The file gets the rights of any new file, not those of the private temporary name.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Only the permission bits are compared, so the file type bits in st_mode do not matter.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}
