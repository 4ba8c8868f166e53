// Backup of the data folder into ZIP archives and restore from them.
#include "maintenance/datensicherung.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "support/scriptedui.h"

#include <QDir>
#include <QFile>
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
    QTemporaryDir dir;
    ScriptedUi ui;
    Settings settings;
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

// Writes an archive with the given entries (name, bytes) as an outside program would.
void archivSchreiben(const QString &pfad, const QList<QPair<QByteArray, QByteArray>> &eintraege)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto &e : eintraege) {
        // libzip reads the bytes at zip_close and frees its copy then
        void *kopie = std::malloc(size_t(e.second.size()) + 1);
        std::memcpy(kopie, e.second.constData(), size_t(e.second.size()));
        zip_source_t *src = zip_source_buffer(za, kopie, zip_uint64_t(e.second.size()), 1);
        ASSERT_GE(zip_file_add(za, e.first.constData(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

QString zipname(const Ordner &o)
{
    return o.ctx.path(QStringLiteral("kerfa90_backup_2009_06_15.zip"));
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
    QDir(o.dir.path()).mkdir(QStringLiteral("unterordner"));
    DatensicherungLogik logik(o.ctx);
    int zuletzt = 0;
    ASSERT_TRUE(logik.sicherungErstellen([&](int erledigt, int) { zuletzt = erledigt; }));
    EXPECT_EQ(eintraege(zipname(o)),
              (QStringList{QStringLiteral("1.hof"), QStringLiteral("EINSTELL.K90"), QStringLiteral("kerfa.mdb")}));
    EXPECT_EQ(zuletzt, logik.dateien().size() - 1); // the archive itself was not there yet
    EXPECT_EQ(o.settings.letzteSicherung(), QStringLiteral("15.06.2009"));
    EXPECT_TRUE(o.ui.lastText().startsWith(QStringLiteral("Die Datensicherung wurde erfolgreich beendet.")));
    EXPECT_TRUE(o.ui.lastText().contains(QDir::toNativeSeparators(zipname(o))));
    EXPECT_EQ(logik.sicherungen(), QStringList{QStringLiteral("kerfa90_backup_2009_06_15.zip")});
    // no working files are left behind
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".teil")).size(), 0);
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".sicherung")).size(), 0);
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

struct Schlecht { const char *name; QList<QPair<QByteArray, QByteArray>> eintraege; const char *grund; };
class Unzulaessig : public testing::TestWithParam<Schlecht> {};

TEST_P(Unzulaessig, ArchiveIsRefusedAndNothingChanges)
{
    Ordner o;
    o.schreiben(QStringLiteral("EINSTELL.K90"), "jetzt");
    QByteArray db;
    {
        QFile f(o.ctx.Datenbankpfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db = f.readAll();
    }
    QList<QPair<QByteArray, QByteArray>> eintraege = GetParam().eintraege;
    for (auto &e : eintraege)
        if (e.second == "<db>")
            e.second = db;
    archivSchreiben(zipname(o), eintraege);
    o.tier(QStringLiteral("DE 0202"));
    DatensicherungLogik logik(o.ctx);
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
    EXPECT_EQ(QDir(o.dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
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
        Schlecht{"KeineDatenbank", {{"kerfa.mdb", "nur text"}, {"x.hof", "x"}}, "keine Kerfa-Datenbank"}),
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
    EXPECT_TRUE(o.ui.lastText().contains(QStringLiteral("keine Kerfa-Datenbank")));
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
