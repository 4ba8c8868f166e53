// Backup of the data folder into ZIP archives and restore from them.
#include "maintenance/datensicherung.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/rueckgewinnung.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "support/abbruchimkind.h"
#include "support/dateigrenze.h"
#include "support/scriptedui.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <zip.h>

using namespace kerfa;
using kerfa::maintenance::DatensicherungLogik;

namespace {

struct Ordner
{
    Ordner()
    {
        ctx.Programmpfad = dir.path();
        ctx.Datenbankpfad = ctx.path(QStringLiteral("kerfa.mdb"));
        ctx.Arbeitsdatum = QStringLiteral("15.06.2009");
        ctx.ui = &ui;
        ctx.settings = &settings;
        ctx.clock = &uhr;
        sitzung = std::make_unique<Sitzung>(ctx);
        sitzung->beenden = [this] { ++beendet; };
        sitzung->datenbankOeffnen();
        tier(QStringLiteral("DE 0101"));
    }
    void tier(const QString &nr)
    {
        ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), nr}});
    }
    int tiere() const { return ctx.db->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(); }
    void schreiben(const QString &name, const QByteArray &inhalt)
    {
        QFile f(ctx.path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray lesen(const QString &name) const
    {
        QFile f(ctx.path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the start-up does around the opening of the database (Startpruefung::datenbankoeffnen).
    void naechsterStart()
    {
        sitzung.reset();
        sitzung = std::make_unique<Sitzung>(ctx);
        sitzung->beenden = [this] { ++beendet; };
        rueckgewinnung::beimStartAufraeumen(ctx);
        sitzung->datenbankOeffnen();
        rueckgewinnung::nachDemOeffnenAufraeumen(ctx);
    }
    QStringList ordner() const
    {
        return QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;
    ScriptedUi ui;
    Settings settings;
    FixedClock uhr{QDateTime(QDate(2009, 6, 15), QTime(10, 0))};
    AppContext ctx;
    std::unique_ptr<Sitzung> sitzung;
    int beendet = 0;
};

QStringList eintraege(const QString &archiv)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    QStringList namen;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        namen << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_discard(za);
    namen.sort();
    return namen;
}

// Writes an archive with the given entries (name, bytes) as an outside program would; with
// ungepackt the entries are stored as they are.
void archivSchreiben(const QString &pfad, const QList<QPair<QByteArray, QByteArray>> &eintraege, bool ungepackt = false)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto &e : eintraege) {
        // libzip reads the bytes at zip_close and frees its copy then
        void *kopie = std::malloc(size_t(e.second.size()) + 1);
        std::memcpy(kopie, e.second.constData(), size_t(e.second.size()));
        zip_source_t *src = zip_source_buffer(za, kopie, zip_uint64_t(e.second.size()), 1);
        const zip_int64_t index = zip_file_add(za, e.first.constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        if (ungepackt) {
            ASSERT_EQ(zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0), 0);
        }
    }
    ASSERT_EQ(zip_close(za), 0);
}

QString zipname(const Ordner &o)
{
    return o.ctx.path(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
}

// The bytes an upgrade's copy of a file of the given schema version begins with: SQLite's header
// with the version at byte 60 (a whole page, as small as such a file gets).
QByteArray kopieDerVersion(int version)
{
    QByteArray b("SQLite format 3\0", 16);
    b.append(4096 - 16, '\0');
    b[63] = char(version);
    return b;
}

} // namespace

TEST(Datensicherung, ArchiveNameFollowsTheWorkingDate)
{
    EXPECT_EQ(DatensicherungLogik::archivname(QStringLiteral("15.06.2009")), QStringLiteral("kerfa90_backup_2009_06_15.zip"));
    EXPECT_EQ(DatensicherungLogik::archivname(QStringLiteral("01.12.2031")), QStringLiteral("kerfa90_backup_2031_12_01.zip"));
}

struct Inhalt { const char *name; bool drin; };
class Inhaltsregel : public testing::TestWithParam<Inhalt> {};
TEST_P(Inhaltsregel, LastThreeCharactersDecide)
{
    EXPECT_EQ(DatensicherungLogik::gehoertInSicherung(QString::fromUtf8(GetParam().name)), GetParam().drin);
}
INSTANTIATE_TEST_SUITE_P(Namen, Inhaltsregel,
                         testing::Values(Inhalt{"kerfa.mdb", true}, Inhalt{"EINSTELL.K90", true}, Inhalt{"1.hof", true},
                                         Inhalt{"2009.tgb", true}, Inhalt{"LISTE.TXT", false}, Inhalt{"gridli.txt", false},
                                         Inhalt{"KD_NeuesTier_Standard.txt", false}, Inhalt{"kerfa8.exe", false},
                                         Inhalt{"K_KERFA.HLP", false}, Inhalt{"x.Dll", false}, Inhalt{"a.ini", false},
                                         Inhalt{"kerfa90_backup_2009_06_15.zip", false}, Inhalt{"Notizbuchzip", false},
                                         Inhalt{"brief.doc", false}, Inhalt{"st.ocx", false}, Inhalt{"st.vbx", false}));

TEST(Datensicherung, BackupHoldsTheDataFilesAndASnapshotOfTheDatabase)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "einstellungen");
    o.schreiben(QStringLiteral("1.hof"), "katalog");
    o.schreiben(QStringLiteral("LISTE.TXT"), "liste");
    o.schreiben(QStringLiteral("kerfa.mdb-journal"), "x");
    o.schreiben(QStringLiteral("kerfa.lock"), "1");
    o.schreiben(QStringLiteral(".versteckt"), "x");
    // copies an upgrade kept of the database, and the temporary file of one a killed start left
    o.schreiben(QStringLiteral("kerfa.mdb.version1"), kopieDerVersion(1));
    o.schreiben(QStringLiteral("kerfa.mdb.version1-2"), kopieDerVersion(1));
    o.schreiben(QStringLiteral(".kerfa.mdb.version2.unfertig-Ab12Cd"), kopieDerVersion(2));
    // a name of the user's that only looks alike
    o.schreiben(QStringLiteral("Notizen.version1"), "notiz");
    QDir(o.dir.path()).mkdir(QStringLiteral("unterordner"));
    DatensicherungLogik logik(o.ctx);
    int zuletzt = 0;
    ASSERT_TRUE(logik.sicherungErstellen([&](int erledigt, int) { zuletzt = erledigt; }));
    EXPECT_EQ(eintraege(zipname(o)), (QStringList{QStringLiteral("1.hof"), QStringLiteral("EINSTELL.K90"),
                                                  QStringLiteral("Notizen.version1"), QStringLiteral("kerfa.mdb")}));
    EXPECT_EQ(zuletzt, logik.dateien().size() - 1); // the archive itself was not there yet
    EXPECT_EQ(o.settings.letzteSicherung(), QStringLiteral("15.06.2009"));
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Die Datensicherung wurde erfolgreich beendet.")));
    EXPECT_TRUE(o.ui.lastText().contains(QDir::toNativeSeparators(zipname(o))));
    EXPECT_EQ(logik.sicherungen(), QStringList{QStringLiteral("kerfa90_backup_2009_06_15.zip")});
    // no working files are left behind
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".teil")).size(), 0);
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".sicherung")).size(), 0);
}

// Files of the user's named like an upgrade's copy or its temporary file outlive the start and
// are backed up like any other file; the start removes only the temporary file of a copy (a
// hidden name only the upgrade makes) and the backup leaves out only the copies themselves.
TEST(Datensicherung, AUsersFilesNamedLikeACopySurviveTheStartAndAreBackedUp)
{
    Ordner o;
    const QList<QPair<QString, QByteArray>> eigene{
        {QStringLiteral("kerfa.mdb.version1.backup"), kopieDerVersion(1)},
        {QStringLiteral("kerfa.mdb.version1.Kopie1"), "meine Kopie"},
        {QStringLiteral("kerfa.mdb.version2-2.Ab12Cd"), kopieDerVersion(2)},
        // under the copy's name, but no database of that version: not a copy the upgrade made
        {QStringLiteral("kerfa.mdb.version2"), "eine Notiz"},
    };
    for (const auto &[name, inhalt] : eigene)
        o.schreiben(name, inhalt);
    o.schreiben(QStringLiteral("kerfa.mdb.version1"), kopieDerVersion(1));
    o.schreiben(QStringLiteral(".kerfa.mdb.version1.unfertig-Qw34Er"), kopieDerVersion(1));

    o.naechsterStart();
    for (const auto &[name, inhalt] : eigene)
        EXPECT_EQ(o.lesen(name), inhalt) << name.toStdString();
    EXPECT_EQ(o.lesen(QStringLiteral("kerfa.mdb.version1")), kopieDerVersion(1));
    EXPECT_FALSE(QFile::exists(o.ctx.path(QStringLiteral(".kerfa.mdb.version1.unfertig-Qw34Er"))));

    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    EXPECT_EQ(eintraege(zipname(o)),
              (QStringList{QStringLiteral("kerfa.mdb"), QStringLiteral("kerfa.mdb.version1.Kopie1"),
                           QStringLiteral("kerfa.mdb.version1.backup"), QStringLiteral("kerfa.mdb.version2"),
                           QStringLiteral("kerfa.mdb.version2-2.Ab12Cd")}));
}

TEST(Datensicherung, SecondBackupOnTheSameDayAsksAndNoKeepsTheOldArchive)
{
    Ordner o;
    o.schreiben(QStringLiteral("alt.k90"), "alt");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    const QByteArray vorher = o.lesen(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
    QFile::remove(o.ctx.path(QStringLiteral("alt.k90")));
    o.settings.setLetzteSicherung(QStringLiteral("01.01.2009"));
    o.ui.clear();
    o.ui.answers.push_back(Ui::Answer::No);
    EXPECT_FALSE(logik.sicherungErstellen());
    EXPECT_EQ(o.ui.texts(), QStringList{QStringLiteral(
                                "Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben werden?")});
    EXPECT_EQ(o.lesen(QStringLiteral("kerfa90_backup_2009_06_15.zip")), vorher);
    EXPECT_EQ(o.settings.letzteSicherung(), QStringLiteral("01.01.2009"));

    o.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_TRUE(logik.sicherungErstellen());
    EXPECT_EQ(eintraege(zipname(o)), QStringList{QStringLiteral("kerfa.mdb")});
}

TEST(Datensicherung, FailedArchiveKeepsTheOldOneAndTheBackupDate)
{
    Ordner o;
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    const QByteArray vorher = o.lesen(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
    o.settings.setLetzteSicherung(QStringLiteral("01.01.2009"));
    // A folder where the unfinished archive goes: libzip cannot write the archive there.
    ASSERT_TRUE(QDir(o.dir.path()).mkdir(QStringLiteral(".kerfa90_backup_2009_06_15.zip.teil")));
    o.ui.clear();
    o.ui.answers.push_back(Ui::Answer::Yes);
    EXPECT_FALSE(logik.sicherungErstellen());
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Die Datensicherung konnte nicht erstellt werden.")));
    EXPECT_EQ(o.lesen(QStringLiteral("kerfa90_backup_2009_06_15.zip")), vorher);
    EXPECT_EQ(o.settings.letzteSicherung(), QStringLiteral("01.01.2009"));
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".teil")).size(), 0);
}

TEST(Datensicherung, RestoreReplacesTheFilesAndEndsTheProgram)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    o.tier(QStringLiteral("DE 0202"));
    o.schreiben(QStringLiteral("EINSTELL.K90"), "spaeter");
    o.schreiben(QStringLiteral("neu.k90"), "bleibt");
    o.ui.clear();
    o.ui.answers = {Ui::Answer::Yes};
    EXPECT_TRUE(logik.sicherungRueckgewinnen(QString()));
    EXPECT_EQ(o.beendet, 1);
    EXPECT_TRUE(o.sitzung->beendet());
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Die Daten wurden eingelesen.")));
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("aus der sicherung"));
    EXPECT_EQ(o.lesen(QStringLiteral("neu.k90")), QByteArray("bleibt"));
    auto d = db::Database::open(o.ctx.Datenbankpfad);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(), 1);
    d.reset();
    // The replaced files wait in the dated folder named in the message until the next start has
    // opened the restored database.
    const QString ablage = o.ctx.path(QStringLiteral("Vor_Rueckgewinnung_2009-06-15_10-00-00"));
    EXPECT_TRUE(o.ui.lastText().contains(QDir::toNativeSeparators(ablage))) << o.ui.lastText().toStdString();
    EXPECT_EQ(QDir(ablage).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("EINSTELL.K90"), QStringLiteral("kerfa.mdb")}));
    EXPECT_EQ(o.lesen(QStringLiteral("Vor_Rueckgewinnung_2009-06-15_10-00-00/EINSTELL.K90")), QByteArray("spaeter"));
    o.naechsterStart();
    EXPECT_EQ(o.tiere(), 1);
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
}

TEST(Datensicherung, RestoreOfAnOlderArchiveAsksFirstAndNoChangesNothing)
{
    Ordner o;
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    o.ctx.Arbeitsdatum = QStringLiteral("16.06.2009");
    ASSERT_TRUE(logik.sicherungErstellen());
    o.ui.clear();
    o.ui.answers = {Ui::Answer::No};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QStringLiteral("kerfa90_backup_2009_06_15.zip")));
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!")));
    o.ui.answers = {Ui::Answer::Yes, Ui::Answer::No};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QStringLiteral("kerfa90_backup_2009_06_15.zip")));
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Durch das importieren der Backup-Datei")));
    EXPECT_EQ(o.beendet, 0);
    EXPECT_TRUE(o.sitzung->datenbankOffen());
}

struct Schlecht
{
    const char *name;
    QList<QPair<QByteArray, QByteArray>> eintraege;
    const char *grund;
    const char *ordner = nullptr; // a folder of this name (holding a file) in the data folder
    qint64 frei = -1;             // the free bytes the restore is told of; -1: the real ones
};
class Unzulaessig : public testing::TestWithParam<Schlecht> {};

// The database file of the folder with random bytes over a block in its middle: the header and
// the first pages are sound, so only the page check finds it.
QByteArray beschaedigt(QByteArray db)
{
    QRandomGenerator zufall(34);
    const qsizetype mitte = db.size() / 2;
    for (qsizetype i = 0; i < 4096 && mitte + i < db.size(); ++i)
        db[mitte + i] = char(zufall.bounded(256));
    return db;
}

// An SQLite file of another program that happens to have a table "Tierdaten".
QByteArray fremdeDatenbank(const QString &ordner)
{
    const QString pfad = QDir(ordner).filePath(QStringLiteral("fremd.sqlite"));
    {
        auto d = db::Database::openOrCreate(pfad);
        d->exec(QStringLiteral("CREATE TABLE Tierdaten (ID INTEGER PRIMARY KEY, Lebensnr TEXT, Name TEXT)"));
        d->exec(QStringLiteral("INSERT INTO Tierdaten (Lebensnr, Name) VALUES ('DE 0909', 'Berta')"));
    }
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(Unzulaessig, ArchiveIsRefusedAndNothingChanges)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    QByteArray db = o.lesen(QStringLiteral("kerfa.mdb"));
    ASSERT_FALSE(db.isEmpty());
    QTemporaryDir werkstatt;
    QList<QPair<QByteArray, QByteArray>> eintraege = GetParam().eintraege;
    for (auto &e : eintraege) {
        if (e.second == "<db>")
            e.second = db;
        else if (e.second == "<db-beschaedigt>")
            e.second = beschaedigt(db);
        else if (e.second == "<fremd>")
            e.second = fremdeDatenbank(werkstatt.path());
    }
    archivSchreiben(zipname(o), eintraege);
    QStringList ordnerVorher;
    if (GetParam().ordner) {
        const QString name = QString::fromUtf8(GetParam().ordner);
        ASSERT_TRUE(QDir(o.dir.path()).mkdir(name));
        o.schreiben(name + QStringLiteral("/liste1.txt"), "eigene liste");
        ordnerVorher << name;
    }
    o.tier(QStringLiteral("DE 0202"));
    DatensicherungLogik logik(o.ctx);
    if (GetParam().frei >= 0)
        logik.freierPlatz = [](const QString &) { return GetParam().frei; };
    o.ui.answers = {Ui::Answer::Yes};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QString()));
    EXPECT_TRUE(o.ui.lastText().contains(QString::fromUtf8(GetParam().grund))) << o.ui.lastText().toStdString();
    EXPECT_TRUE(o.ui.lastText().endsWith(QStringLiteral("Es wurden keine Daten verändert.")));
    EXPECT_EQ(o.beendet, 0);
    ASSERT_TRUE(o.sitzung->datenbankOffen());
    EXPECT_EQ(o.tiere(), 2);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
    EXPECT_FALSE(QFileInfo::exists(o.ctx.path(QStringLiteral("x.hof"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(o.dir.path()).filePath(QStringLiteral("../x.hof"))));
    EXPECT_EQ(o.ordner(), ordnerVorher);
    for (const QString &n : ordnerVorher)
        EXPECT_EQ(o.lesen(n + QStringLiteral("/liste1.txt")), QByteArray("eigene liste"));
}

INSTANTIATE_TEST_SUITE_P(
    Archive, Unzulaessig,
    testing::Values(
        Schlecht{"Elternordner", {{"kerfa.mdb", "<db>"}, {"EINSTELL.K90", "alt"}, {"../x.hof", "x"}}, "unzulässigen Eintrag \"../x.hof\""},
        Schlecht{"Absolut", {{"kerfa.mdb", "<db>"}, {"/etc/x", "x"}}, "unzulässigen Eintrag \"/etc/x\""},
        Schlecht{"Unterordner", {{"kerfa.mdb", "<db>"}, {"sub/x.hof", "x"}}, "unzulässigen Eintrag \"sub/x.hof\""},
        Schlecht{"OhneDatenbank", {{"EINSTELL.K90", "alt"}, {"x.hof", "x"}}, "keine Datenbank kerfa.mdb"},
        Schlecht{"Jet", {{"kerfa.mdb", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, 'j')}, {"x.hof", "x"}},
                 "Datenübernahme von Kerfa 8.0"},
        Schlecht{"KeineDatenbank", {{"kerfa.mdb", "nur text"}, {"x.hof", "x"}}, "keine Kerfa-Datenbank"},
        // The start-up's own check of the database, naming the archive.
        Schlecht{"DatenbankInDerMitteBeschaedigt", {{"EINSTELL.K90", "alt"}, {"kerfa.mdb", "<db-beschaedigt>"}},
                 "Die Datenbank kerfa.mdb aus der Backup-Datei kerfa90_backup_2009_06_15.zip ist beschädigt"},
        Schlecht{"FremdeDatenbankMitTierdaten", {{"kerfa.mdb", "<fremd>"}, {"x.hof", "x"}},
                 "Das Datenfeld \"TierName\" der Tabelle \"Tierdaten\" fehlt."},
        // A folder of the data folder is never replaced, whether the entry is a data file or not.
        Schlecht{"OrdnerListen", {{"kerfa.mdb", "<db>"}, {"Listen", "x"}}, "Eintrag \"Listen\", im Datenordner ist", "Listen"},
        Schlecht{"OrdnerMitDatennamen", {{"kerfa.mdb", "<db>"}, {"2009.tgb", "x"}}, "\"2009.tgb\" aber keine Datei",
                 "2009.tgb"},
        // More than the disk holds: refused from the sizes the archive declares, before unpacking.
        Schlecht{"ZuWenigPlatz", {{"kerfa.mdb", "<db>"}, {"x.hof", QByteArray(300000, 'h')}},
                 "Die Dateien der Backup-Datei kerfa90_backup_2009_06_15.zip brauchen ausgepackt", nullptr, 100000}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(Datensicherung, ForeignSqliteDatabaseIsRefused)
{
    Ordner o;
    const QString fremd = o.ctx.path(QStringLiteral(".fremd.db"));
    {
        auto d = db::Database::openOrCreate(fremd);
        d->exec(QStringLiteral("CREATE TABLE t (a)"));
    }
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    archivSchreiben(zipname(o), {{"kerfa.mdb", f.readAll()}});
    f.close();
    QFile::remove(fremd);
    DatensicherungLogik logik(o.ctx);
    o.ui.answers = {Ui::Answer::Yes};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QString()));
    // The start-up's refusal, naming the archive.
    EXPECT_TRUE(o.ui.lastText().contains(
        QStringLiteral("Die Datenbank kerfa.mdb aus der Backup-Datei kerfa90_backup_2009_06_15.zip ist beschädigt oder "
                       "keine Datenbank dieses Programms.")))
        << o.ui.lastText().toStdString();
    EXPECT_TRUE(o.ui.lastText().contains(QStringLiteral("Die Tabelle \"Tierdaten\" fehlt.")));
    EXPECT_EQ(o.tiere(), 1);
}

TEST(Datensicherung, DamagedOrEmptyArchivesAreRefused)
{
    Ordner o;
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    QByteArray zip = o.lesen(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
    // flip a byte inside the compressed data of the first entry: a CRC error on reading
    zip[200] = char(zip[200] ^ 0x55);
    o.schreiben(QStringLiteral("kerfa90_backup_2009_06_15.zip"), zip);
    o.ui.clear();
    o.ui.answers = {Ui::Answer::Yes};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QString()));
    EXPECT_TRUE(o.ui.lastText().endsWith(QStringLiteral("Es wurden keine Daten verändert.")));
    for (const QByteArray &inhalt : {QByteArray(), QByteArray("kein zip")}) {
        o.schreiben(QStringLiteral("kerfa90_backup_2009_06_15.zip"), inhalt);
        o.ui.clear();
        o.ui.answers = {Ui::Answer::Yes};
        EXPECT_FALSE(logik.sicherungRueckgewinnen(QString()));
        EXPECT_TRUE(o.ui.lastText().contains(QStringLiteral("kein lesbares ZIP-Archiv")));
    }
    EXPECT_EQ(o.beendet, 0);
    EXPECT_EQ(o.tiere(), 1);
}

TEST(Datensicherung, CopyToAndFromAnotherFolder)
{
    Ordner o;
    QTemporaryDir laufwerk;
    DatensicherungLogik logik(o.ctx);
    logik.sicherungKopieren(0, QString(), laufwerk.path()); // no archive: nothing, no message
    EXPECT_TRUE(o.ui.shown.isEmpty());
    ASSERT_TRUE(logik.sicherungErstellen());
    o.ui.clear();
    logik.sicherungKopieren(0, QString(), laufwerk.path());
    const QString ziel = QDir(laufwerk.path()).filePath(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
    EXPECT_EQ(o.ui.lastText(), QStringLiteral("Die Datensicherung wurde kopiert und ist unter ")
                                   + QDir::toNativeSeparators(ziel) + QStringLiteral(" abgelegt."));
    EXPECT_TRUE(QFileInfo::exists(ziel));
    o.ui.clear();
    o.ui.answers = {Ui::Answer::No};
    logik.sicherungKopieren(0, QString(), laufwerk.path());
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Auf dem Datenträger befindet sich bereits")));

    QTemporaryDir leer;
    o.ui.clear();
    logik.sicherungKopieren(1, QString(), leer.path());
    EXPECT_EQ(o.ui.lastText(), QStringLiteral("Auf dem Datenträger wurde keine Datensicherung gefunden!"));

    QFile::copy(ziel, QDir(laufwerk.path()).filePath(QStringLiteral("kerfa90_backup_2008_01_02.zip")));
    o.ui.clear();
    logik.sicherungKopieren(1, QString(), laufwerk.path());
    EXPECT_TRUE(o.ui.shown.isEmpty());
    EXPECT_EQ(logik.sicherungen(), (QStringList{QStringLiteral("kerfa90_backup_2008_01_02.zip"),
                                                QStringLiteral("kerfa90_backup_2009_06_15.zip")}));

    o.ui.clear();
    logik.sicherungKopieren(0, QString(), QDir(laufwerk.path()).filePath(QStringLiteral("fehlt")));
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Es ist ein Fehler aufgetreten.")));
}

TEST(Datensicherung, ClosingPrunesDownToTheNewestThree)
{
    Ordner o;
    for (int tag = 1; tag <= 5; ++tag)
        o.schreiben(QStringLiteral("kerfa90_backup_2009_06_0%1.zip").arg(tag), "z");
    DatensicherungLogik logik(o.ctx);
    o.ui.answers = {Ui::Answer::No};
    logik.alteSicherungenLoeschen();
    EXPECT_EQ(logik.sicherungen().size(), 5);
    o.ui.answers = {Ui::Answer::Yes};
    logik.alteSicherungenLoeschen();
    EXPECT_EQ(logik.sicherungen(), (QStringList{QStringLiteral("kerfa90_backup_2009_06_03.zip"),
                                                QStringLiteral("kerfa90_backup_2009_06_04.zip"),
                                                QStringLiteral("kerfa90_backup_2009_06_05.zip")}));
    o.ui.clear();
    logik.alteSicherungenLoeschen();
    EXPECT_TRUE(o.ui.shown.isEmpty());
}

struct Datenname { const char *name; bool genommen; };
class Datennamen : public testing::TestWithParam<Datenname> {};
TEST_P(Datennamen, RestoreTakesOnlyTheProgramsDataFiles)
{
    EXPECT_EQ(DatensicherungLogik::datendatei(QString::fromUtf8(GetParam().name), QStringLiteral("kerfa.mdb")),
              GetParam().genommen);
}
INSTANTIATE_TEST_SUITE_P(
    Namen, Datennamen,
    testing::Values(Datenname{"kerfa.mdb", true}, Datenname{"EINSTELL.K90", true}, Datenname{"KV_Betriebsdaten.K90", true},
                    Datenname{"A_Terminplaner.K80", true}, Datenname{"2.hof", true}, Datenname{"2003-04.ho1", true},
                    Datenname{"2009.tgb", true}, Datenname{"00_17.P90", true}, Datenname{"KERFAADS.ADS", true},
                    Datenname{"HITgeb.csv", true}, Datenname{"KERFA.MDB", false}, Datenname{"kerfa.mdb-journal", false},
                    Datenname{"kerfa.mdb.stand", false}, Datenname{"kerfa.lock", false}, Datenname{".EINSTELL.K90", false},
                    Datenname{"LISTE.TXT", false}, Datenname{"muell0001.dat", false}, Datenname{"Listen", false},
                    Datenname{"K90", false}, Datenname{"kerfa90_backup_2009_06_15.zip", false}));

TEST(Datensicherung, JunkEntriesAreNotUnpackedAndTheMessageNamesThem)
{
    Ordner o;
    QByteArray db = o.lesen(QStringLiteral("kerfa.mdb"));
    ASSERT_FALSE(db.isEmpty());
    QList<QPair<QByteArray, QByteArray>> eintraege{{"kerfa.mdb", db}, {"EINSTELL.K90", "aus der sicherung"}};
    for (int i = 1; i <= 2000; ++i)
        eintraege.append({QByteArray("muell") + QByteArray::number(i).rightJustified(5, '0') + ".dat", "junk"});
    archivSchreiben(zipname(o), eintraege);
    DatensicherungLogik logik(o.ctx);
    o.ui.answers = {Ui::Answer::Yes};
    ASSERT_TRUE(logik.sicherungRueckgewinnen(QString())) << o.ui.lastText().toStdString();
    EXPECT_TRUE(o.ui.lastText().contains(QStringLiteral("2000 Einträge der Backup-Datei gehören nicht zu den Daten von "
                                                        "KERFA und wurden nicht eingelesen: muell00001.dat, muell00002.dat")))
        << o.ui.lastText().toStdString();
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("aus der sicherung"));
    EXPECT_TRUE(QDir(o.dir.path()).entryList({QStringLiteral("muell*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A full disk while unpacking (a child whose files may not grow beyond 16 KB) is reported as a
// full disk, not as a damaged entry, and leaves everything as it was.
TEST(Datensicherung, FullDiskWhileUnpackingSaysSo)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    o.tier(QStringLiteral("DE 0202"));
    const test::BegrenzterLauf lauf = test::mitDateigroessengrenze(16 * 1024, [&](QString *meldung) {
        o.ui.clear();
        o.ui.answers = {Ui::Answer::Yes};
        const bool ok = logik.sicherungRueckgewinnen(QString());
        *meldung = o.ui.lastText();
        return ok;
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_TRUE(lauf.meldung.startsWith(QStringLiteral("Die Backup-Datei kerfa90_backup_2009_06_15.zip kann nicht "
                                                       "eingespielt werden.\n\nDie Festplatte ist voll.")))
        << lauf.meldung.toStdString();
    EXPECT_TRUE(lauf.meldung.contains(QStringLiteral("Der Eintrag \"kerfa.mdb\" konnte nicht ausgepackt werden")));
    EXPECT_FALSE(lauf.meldung.contains(QStringLiteral("beschädigt")));
    EXPECT_TRUE(lauf.meldung.endsWith(QStringLiteral("Es wurden keine Daten verändert.")));
    EXPECT_EQ(o.tiere(), 2);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
    EXPECT_TRUE(o.ordner().isEmpty()) << o.ordner().join(u' ').toStdString();
}

namespace {

// Runs the restore of the newest archive in a child process that ends (as if killed) right after
// `nach` files were moved into place. The database is closed first, as the program does.
bool rueckgewinnungAbgebrochen(Ordner &o, int nach)
{
    o.sitzung->datenbankSchliessen();
    const pid_t kind = ::fork();
    if (kind == 0) {
        rueckgewinnung::nachTauschschritt = [nach](int getauscht) {
            if (getauscht == nach)
                ::_exit(42);
        };
        DatensicherungLogik logik(o.ctx);
        o.ui.answers = {Ui::Answer::Yes};
        logik.sicherungRueckgewinnen(QString());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 42;
}

int tiereIn(const QString &pfad)
{
    auto d = db::Database::open(pfad);
    return d->scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt();
}

} // namespace

struct Abbruch { const char *name; int nach; bool dateiVerloren; };
class Unterbrochen : public testing::TestWithParam<Abbruch> {};

// A restore killed between two renames is finished at the next start, or undone when it cannot
// be finished (here: a file of the working folder lost), with a message saying which.
TEST_P(Unterbrochen, NextStartFinishesOrUndoesTheRestore)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    o.schreiben(QStringLiteral("1.hof"), "katalog der sicherung");
    o.schreiben(QStringLiteral("2.hof"), "nur in der sicherung");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    QFile::remove(o.ctx.path(QStringLiteral("2.hof")));
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    o.schreiben(QStringLiteral("1.hof"), "katalog jetzt");
    o.tier(QStringLiteral("DE 0202"));
    o.tier(QStringLiteral("DE 0303"));

    ASSERT_TRUE(rueckgewinnungAbgebrochen(o, GetParam().nach));
    // Half swapped: the database (moved last) is still the old one.
    EXPECT_EQ(tiereIn(o.ctx.Datenbankpfad), 3);
    const QStringList arbeit = QDir(o.dir.path()).entryList({QStringLiteral(".rueckgewinnung-*")},
                                                           QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(arbeit.size(), 1);
    if (GetParam().dateiVerloren) {
        ASSERT_TRUE(QFile::remove(QDir(o.dir.path()).filePath(arbeit.first() + QStringLiteral("/kerfa.mdb"))));
    }

    o.ui.clear();
    o.naechsterStart();
    ASSERT_EQ(o.ui.shown.size(), 1);
    if (GetParam().dateiVerloren) {
        EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Das Einspielen der Backup-Datei "
                                                              "kerfa90_backup_2009_06_15.zip wurde beim letzten "
                                                              "Programmlauf unterbrochen und konnte nicht abgeschlossen werden.")))
            << o.ui.lastText().toStdString();
        EXPECT_TRUE(o.ui.lastText().endsWith(QStringLiteral("Es wurde rückgängig gemacht: die bisherigen Dateien sind "
                                                            "wieder an ihrem Platz.")));
        EXPECT_EQ(o.tiere(), 3);
        EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
        EXPECT_EQ(o.lesen(QStringLiteral("1.hof")), QByteArray("katalog jetzt"));
        EXPECT_FALSE(QFileInfo::exists(o.ctx.path(QStringLiteral("2.hof"))));
    } else {
        EXPECT_EQ(o.ui.lastText(), QStringLiteral("Das Einspielen der Backup-Datei kerfa90_backup_2009_06_15.zip wurde "
                                                  "beim letzten Programmlauf unterbrochen und ist jetzt abgeschlossen: "
                                                  "alle Dateien der Backup-Datei sind eingelesen, die Datenbank ist "
                                                  "geprüft."));
        EXPECT_EQ(o.tiere(), 1);
        EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("aus der sicherung"));
        EXPECT_EQ(o.lesen(QStringLiteral("1.hof")), QByteArray("katalog der sicherung"));
        EXPECT_EQ(o.lesen(QStringLiteral("2.hof")), QByteArray("nur in der sicherung"));
    }
    // Neither the working folder nor the replaced files stay once the database opened.
    EXPECT_TRUE(o.ordner().isEmpty()) << o.ordner().join(u' ').toStdString();
}
INSTANTIATE_TEST_SUITE_P(Tausch, Unterbrochen,
                         testing::Values(Abbruch{"NachDerErstenDatei", 1, false}, Abbruch{"NachZweiDateien", 2, false},
                                         Abbruch{"ErsteDateiUndDatenbankVerloren", 1, true},
                                         Abbruch{"ZweiDateienUndDatenbankVerloren", 2, true}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(Datensicherung, RestoreKilledAfterTheLastRenameIsFinishedAtTheNextStart)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    o.tier(QStringLiteral("DE 0202"));
    ASSERT_TRUE(rueckgewinnungAbgebrochen(o, 2)); // both files moved, the plan not yet marked
    EXPECT_EQ(tiereIn(o.ctx.Datenbankpfad), 1);
    o.ui.clear();
    o.naechsterStart();
    EXPECT_TRUE(o.ui.lastText().contains(QStringLiteral("ist jetzt abgeschlossen")));
    EXPECT_EQ(o.tiere(), 1);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("aus der sicherung"));
    EXPECT_TRUE(o.ordner().isEmpty());
}

TEST(Datensicherung, StartRemovesWhatAKilledBackupOrUnpackingLeft)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    // a backup killed while libzip wrote its temporary archive, and the database snapshot
    o.schreiben(QStringLiteral(".kerfa90_backup_2009_06_15.zip.teil"), "halb");
    o.schreiben(QStringLiteral(".kerfa90_backup_2009_06_15.zip.teil.Xa3bQ9"), "halb");
    o.schreiben(QStringLiteral(".kerfa.mdb.sicherung"), "abbild");
    o.schreiben(QStringLiteral(".kerfa.mdb.sicherung-journal"), "journal");
    // a compaction killed while it wrote its copy
    o.schreiben(QStringLiteral("kerfa.$$$"), "kopie");
    o.schreiben(QStringLiteral("kerfa.$$$-journal"), "journal");
    // a restore killed while unpacking: no plan, nothing of the data touched
    ASSERT_TRUE(QDir(o.dir.path()).mkdir(QStringLiteral(".rueckgewinnung-Qw12Er")));
    o.schreiben(QStringLiteral(".rueckgewinnung-Qw12Er/kerfa.mdb"), "halb ausgepackt");
    // not the program's: kept
    o.schreiben(QStringLiteral("kerfa90_backup_2009_06_14.zip"), "sicherung");
    o.schreiben(QStringLiteral(".kerfa90_backup_2009_06_15.zip.teil.zu-lang"), "fremd");
    o.tier(QStringLiteral("DE 0202"));
    o.ui.clear();
    o.naechsterStart();
    EXPECT_EQ(o.ui.texts(), QStringList{QStringLiteral("Das Einspielen einer Datensicherung wurde beim letzten "
                                                       "Programmlauf abgebrochen, bevor Dateien ersetzt wurden. Es "
                                                       "wurden keine Daten verändert.")});
    EXPECT_EQ(o.tiere(), 2);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
    EXPECT_TRUE(o.ordner().isEmpty());
    const QStringList versteckt = QDir(o.dir.path()).entryList({QStringLiteral(".kerfa*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(versteckt, QStringList{QStringLiteral(".kerfa90_backup_2009_06_15.zip.teil.zu-lang")});
    EXPECT_TRUE(QDir(o.dir.path()).entryList({QStringLiteral("*$$$*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(o.ctx.path(QStringLiteral("kerfa90_backup_2009_06_14.zip"))));
}

// A backup killed while SQLite writes the database snapshot leaves the snapshot and its journal;
// the next start removes both and says nothing, the data stay as they were, and no archive is
// made. The backup runs in a child process with a connection of its own.
TEST(Datensicherung, StartRemovesTheSnapshotOfABackupKilledWhileItCopies)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    const QString abbild = o.ctx.path(QStringLiteral(".kerfa.mdb.sicherung"));
    const QString journal = abbild + QStringLiteral("-journal");
    o.sitzung->datenbankSchliessen();
    const int status = test::imKind([&] {
        o.sitzung->datenbankOeffnen();
        test::abbrechenBeimSchreibenVon(o.ctx.db->handle(), abbild);
        DatensicherungLogik(o.ctx).sicherungErstellen();
    });
    ASSERT_EQ(status, AbbruchpunktStatus);
    EXPECT_GT(QFileInfo(abbild).size(), 0);
    EXPECT_TRUE(QFileInfo(journal).isFile());

    o.ui.clear();
    o.naechsterStart();
    EXPECT_TRUE(o.ui.texts().isEmpty()) << o.ui.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(abbild));
    EXPECT_FALSE(QFileInfo::exists(journal));
    const QStringList dateien = QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(dateien.filter(QStringLiteral(".sicherung")).isEmpty()) << dateien.join(u' ').toStdString();
    EXPECT_TRUE(dateien.filter(QStringLiteral(".zip")).isEmpty()) << dateien.join(u' ').toStdString();
    EXPECT_EQ(o.tiere(), 1);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
}

// The start removes the leftovers of a killed backup or compaction only where they are regular
// files: a folder of such a name is the user's and stays with what it holds, and a symbolic link
// of such a name stays as it is, and so does the file it points to.
TEST(Datensicherung, StartLeavesAFolderOrALinkUnderALeftoversName)
{
    const QStringList namen{QStringLiteral(".kerfa.mdb.sicherung"), QStringLiteral(".kerfa.mdb.sicherung-journal"),
                            QStringLiteral("kerfa.$$$"), QStringLiteral("kerfa.$$$-journal"),
                            QStringLiteral(".kerfa90_backup_2009_06_15.zip.teil")};
    for (const bool ordner : {true, false}) {
        SCOPED_TRACE(ordner ? "Ordner" : "Verknuepfung");
        Ordner o;
        o.schreiben(QStringLiteral("notiz.txt"), "meins");
        for (const QString &n : namen) {
            if (ordner) {
                ASSERT_TRUE(QDir(o.dir.path()).mkdir(n));
                o.schreiben(n + QStringLiteral("/drin.txt"), "meins");
            } else {
                ASSERT_TRUE(QFile::link(QStringLiteral("notiz.txt"), o.ctx.path(n)));
            }
        }
        // The same names in other letter cases are no leftovers of the program's.
        o.schreiben(QStringLiteral("KERFA.$$$"), "meins");
        o.schreiben(QStringLiteral(".Kerfa.mdb.Sicherung-Journal"), "meins");
        o.naechsterStart();
        for (const QString &n : namen) {
            const QFileInfo fi(o.ctx.path(n));
            if (ordner) {
                EXPECT_TRUE(fi.isDir() && !fi.isSymLink()) << n.toStdString();
                EXPECT_EQ(o.lesen(n + QStringLiteral("/drin.txt")), QByteArray("meins")) << n.toStdString();
            } else {
                EXPECT_TRUE(fi.isSymLink()) << n.toStdString();
            }
        }
        EXPECT_EQ(o.lesen(QStringLiteral("notiz.txt")), QByteArray("meins"));
        EXPECT_EQ(o.lesen(QStringLiteral("KERFA.$$$")), QByteArray("meins"));
        EXPECT_EQ(o.lesen(QStringLiteral(".Kerfa.mdb.Sicherung-Journal")), QByteArray("meins"));
    }
}

// A data file the backup cannot read is named with a German reason. Run as another user when
// the tests run as root (root reads every file).
TEST(Datensicherung, UnreadableDataFileIsNamedInGerman)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "geheim");
    ASSERT_TRUE(QFile::setPermissions(o.ctx.path(QStringLiteral("EINSTELL.K90")), QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(o.dir.path(), QFileDevice::Permissions(0x7777)));
    const test::BegrenzterLauf lauf = test::mitDateigroessengrenze(RLIM_INFINITY, [&](QString *meldung) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return false;
        DatensicherungLogik logik(o.ctx);
        o.ui.clear();
        const bool ok = logik.sicherungErstellen();
        *meldung = o.ui.lastText();
        return ok;
    });
    ASSERT_TRUE(lauf.beendet);
    EXPECT_FALSE(lauf.ok);
    EXPECT_EQ(lauf.meldung, QStringLiteral("Die Datensicherung konnte nicht erstellt werden.\n\nDie Datei ")
                                + QDir::toNativeSeparators(o.ctx.path(QStringLiteral("EINSTELL.K90")))
                                + QStringLiteral(" konnte nicht gelesen werden (keine Berechtigung zum Lesen).\n\n"
                                                 "Die vorhandenen Datensicherungen wurden nicht verändert."));
    EXPECT_FALSE(QFileInfo::exists(zipname(o)));
}

// A rename that fails in the middle of the swap (here: a file of the working folder vanishes)
// puts every file back at once, opens the old database again and says that nothing changed.
TEST(Datensicherung, FailedSwapIsUndoneAtOnce)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    o.schreiben(QStringLiteral("2.hof"), "nur in der sicherung");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    QFile::remove(o.ctx.path(QStringLiteral("2.hof")));
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    o.tier(QStringLiteral("DE 0202"));
    rueckgewinnung::nachTauschschritt = [&](int getauscht) {
        if (getauscht != 1)
            return;
        for (const QString &a : QDir(o.dir.path()).entryList({QStringLiteral(".rueckgewinnung-*")}, QDir::Dirs | QDir::Hidden))
            QFile::remove(QDir(o.dir.path()).filePath(a + QStringLiteral("/kerfa.mdb")));
    };
    o.ui.clear();
    o.ui.answers = {Ui::Answer::Yes};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QString()));
    rueckgewinnung::nachTauschschritt = nullptr;
    EXPECT_TRUE(o.ui.lastText().contains(QStringLiteral("Die Datei kerfa.mdb aus der Backup-Datei fehlt.")))
        << o.ui.lastText().toStdString();
    EXPECT_TRUE(o.ui.lastText().endsWith(QStringLiteral("Es wurden keine Daten verändert.")));
    EXPECT_EQ(o.beendet, 0);
    ASSERT_TRUE(o.sitzung->datenbankOffen());
    EXPECT_EQ(o.tiere(), 2);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
    EXPECT_FALSE(QFileInfo::exists(o.ctx.path(QStringLiteral("2.hof"))));
    EXPECT_TRUE(o.ordner().isEmpty()) << o.ordner().join(u' ').toStdString();
}

// A swap that could not be undone in full at once is marked; the next start undoes it even though
// every file for finishing it is still there.
TEST(Datensicherung, SwapMarkedForUndoingIsUndoneAtTheNextStart)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    o.tier(QStringLiteral("DE 0202"));
    ASSERT_TRUE(rueckgewinnungAbgebrochen(o, 1));
    const QStringList arbeit = QDir(o.dir.path()).entryList({QStringLiteral(".rueckgewinnung-*")}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(arbeit.size(), 1);
    const QString ordner = QDir(o.dir.path()).filePath(arbeit.first());
    std::optional<rueckgewinnung::Plan> plan = rueckgewinnung::planLesen(ordner);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->namen, (QStringList{QStringLiteral("EINSTELL.K90"), QStringLiteral("kerfa.mdb")}));
    EXPECT_EQ(plan->ersetzt, (QSet<QString>{QStringLiteral("EINSTELL.K90"), QStringLiteral("kerfa.mdb")}));
    plan->rueckgaengig = true;
    ASSERT_TRUE(rueckgewinnung::planSchreiben(ordner, *plan, nullptr));
    o.ui.clear();
    o.naechsterStart();
    EXPECT_TRUE(o.ui.lastText().endsWith(QStringLiteral("Es wurde rückgängig gemacht: die bisherigen Dateien sind wieder "
                                                        "an ihrem Platz.")))
        << o.ui.lastText().toStdString();
    EXPECT_EQ(o.tiere(), 2);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
    EXPECT_TRUE(o.ordner().isEmpty());
}

namespace {

// The offset of the first local header's data and of the first central header in an archive.
qsizetype lokaleDaten(const QByteArray &zip)
{
    const auto u16 = [&](qsizetype i) { return qsizetype(quint8(zip[i])) | (qsizetype(quint8(zip[i + 1])) << 8); };
    return 30 + u16(26) + u16(28);
}

} // namespace

struct Zipfehler
{
    const char *name;
    const char *grund; // the German reason in brackets at the end of the refusal
};
class Zipgruende : public testing::TestWithParam<Zipfehler> {};

// An archive the ZIP library refuses is refused with a German reason, never the library's own
// English text.
TEST_P(Zipgruende, RefusedArchiveGivesAGermanReason)
{
    Ordner o;
    QByteArray db = o.lesen(QStringLiteral("kerfa.mdb"));
    ASSERT_FALSE(db.isEmpty());
    const std::string fall = GetParam().name;
    QByteArray zip;
    if (fall == "KeinZip") {
        zip = "kein zip, nur text";
    } else if (fall == "InhaltsverzeichnisBeschaedigt") {
        // A central directory whose second entry is garbled: no name, and its header's offset
        // 0xFFFFFFFF (the mark of a large archive) without the extra field that would hold the
        // offset. libzip reports "not found" for it.
        QFile f(QStringLiteral(MAINTENANCE_TESTDATA "/inhaltsverzeichnis_beschaedigt.zip"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        zip = f.readAll();
        ASSERT_EQ(zip.size(), 489);
    } else {
        const bool doppelt = fall == "ZweiEintraegeEinesNamens";
        archivSchreiben(zipname(o), {{"kerfa.mdb", db}, {doppelt ? "kerfa.mdX" : "x.hof", "x"}}, true);
        zip = o.lesen(QFileInfo(zipname(o)).fileName());
        ASSERT_TRUE(zip.startsWith("PK\3\4"));
        if (doppelt) {
            ASSERT_EQ(zip.count("kerfa.mdX"), 2);
            zip.replace("kerfa.mdX", "kerfa.mdb");
        } else if (fall == "PruefsummeFalsch") {
            const qsizetype i = lokaleDaten(zip) + 2000;
            zip[i] = char(zip[i] ^ 0x55);
        } else if (fall == "MitKennwort") {
            // the entry marked as encrypted, in its local and its central header
            zip[6] = char(zip[6] | 1);
            const qsizetype zentral = zip.indexOf(QByteArray("PK\1\2", 4));
            ASSERT_GT(zentral, 0);
            zip[zentral + 8] = char(zip[zentral + 8] | 1);
        }
    }
    o.schreiben(QFileInfo(zipname(o)).fileName(), zip);
    DatensicherungLogik logik(o.ctx);
    o.ui.clear();
    o.ui.answers = {Ui::Answer::Yes};
    EXPECT_FALSE(logik.sicherungRueckgewinnen(QString()));
    const QString text = o.ui.lastText();
    EXPECT_TRUE(text.contains(QStringLiteral("(%1).").arg(QString::fromUtf8(GetParam().grund)))) << text.toStdString();
    for (const char *englisch : {"error", "rror", "provided", "exists", "No such", "Not a zip", "inconsistent"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(englisch))) << text.toStdString();
    // Every archive here is there: none is refused as missing.
    EXPECT_FALSE(text.contains(QStringLiteral("nicht vorhanden"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Es wurden keine Daten verändert.")));
    EXPECT_EQ(o.tiere(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, Zipgruende,
    testing::Values(Zipfehler{"PruefsummeFalsch", "die Prüfsumme stimmt nicht, der Inhalt ist beschädigt"},
                    Zipfehler{"MitKennwort", "der Inhalt ist mit einem Kennwort verschlüsselt"},
                    Zipfehler{"ZweiEintraegeEinesNamens", "zwei Einträge haben denselben Namen"},
                    Zipfehler{"KeinZip", "die Datei ist kein ZIP-Archiv"},
                    // An archive that is there with a damaged central directory: the damage, not a
                    // missing file.
                    Zipfehler{"InhaltsverzeichnisBeschaedigt", "das Inhaltsverzeichnis des Archivs ist fehlerhaft"}),
    [](const auto &p) { return std::string(p.param.name); });

// An archive that is a link to a file no longer there: said so, not "no such file" alone.
TEST(Datensicherung, ArchiveLinkToAMissingFileIsNamedSo)
{
    QTemporaryDir ordner;
    const QString archiv = QDir(ordner.path()).filePath(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
    ASSERT_TRUE(QFile::link(QDir(ordner.path()).filePath(QStringLiteral("verschoben.zip")), archiv));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ziel")));
    DatensicherungLogik::Auspackauftrag auftrag;
    auftrag.archiv = archiv;
    auftrag.ziel = QDir(ordner.path()).filePath(QStringLiteral("ziel"));
    auftrag.datenbankname = QStringLiteral("kerfa.mdb");
    const DatensicherungLogik::Auspackergebnis e = DatensicherungLogik::archivAuspacken(auftrag);
    EXPECT_EQ(e.fehler, QStringLiteral("Die Datei ist kein lesbares ZIP-Archiv (die Datei ist eine Verknüpfung zu "
                                       "einer Datei, die nicht vorhanden ist)."));
}

// A restore killed in its swap whose database no longer passes the check (damaged in the working
// folder meanwhile) is undone at the next start; the message names the archive's database, not the
// live one, which is sound and back, and gives no advice to restore a backup.
TEST(Datensicherung, UndoneRestoreNamesTheArchivesDatabase)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "aus der sicherung");
    for (int i = 0; i < 300; ++i)
        o.tier(QStringLiteral("DE %1").arg(1000 + i));
    DatensicherungLogik logik(o.ctx);
    ASSERT_TRUE(logik.sicherungErstellen());
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    o.tier(QStringLiteral("DE 0202"));
    ASSERT_TRUE(rueckgewinnungAbgebrochen(o, 1));
    const QStringList arbeit = QDir(o.dir.path()).entryList({QStringLiteral(".rueckgewinnung-*")}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(arbeit.size(), 1);
    const QString entpackt = arbeit.first() + QStringLiteral("/kerfa.mdb");
    o.schreiben(entpackt, beschaedigt(o.lesen(entpackt)));

    o.ui.clear();
    o.naechsterStart();
    ASSERT_EQ(o.ui.shown.size(), 1);
    EXPECT_EQ(o.ui.lastText(),
              QStringLiteral("Das Einspielen der Backup-Datei kerfa90_backup_2009_06_15.zip wurde beim letzten "
                             "Programmlauf unterbrochen und konnte nicht abgeschlossen werden.\n\n"
                             "Die Datenbank kerfa.mdb aus der Backup-Datei kerfa90_backup_2009_06_15.zip ist beschädigt "
                             "oder keine Datenbank dieses Programms.\n\n"
                             "Es wurde rückgängig gemacht: die bisherigen Dateien sind wieder an ihrem Platz."));
    EXPECT_EQ(o.tiere(), 302);
    EXPECT_EQ(o.lesen(QStringLiteral("EINSTELL.K90")), QByteArray("jetzt"));
    EXPECT_TRUE(o.ordner().isEmpty()) << o.ordner().join(u' ').toStdString();
}
