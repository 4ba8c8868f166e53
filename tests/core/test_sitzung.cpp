// The session: owner of the open database, the single-instance lock and the settings.
#include "testcontext.h"

#include "core/schema.h"
#include "core/sitzung.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kerfa;
using kerfa::db::DbError;

namespace {

struct SessionFolder
{
    SessionFolder()
    {
        ctx.Programmpfad = dir.path();
        ctx.Datenbankpfad = ctx.path(QStringLiteral("kerfa.mdb"));
        ctx.ui = &ui;
    }
    QTemporaryDir dir;
    ScriptedUi ui;
    AppContext ctx;
};

int animals(db::Database &d)
{
    return d.scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt();
}

} // namespace

TEST(Sitzung, OwnsTheSettingsUnlessTheContextBroughtItsOwn)
{
    SessionFolder f;
    {
        Sitzung s(f.ctx);
        EXPECT_EQ(f.ctx.sitzung, &s);
        EXPECT_EQ(f.ctx.settings, &s.einstellungen());
    }
    EXPECT_EQ(f.ctx.sitzung, nullptr);
    EXPECT_EQ(f.ctx.settings, nullptr);
    Settings own;
    f.ctx.settings = &own;
    Sitzung s(f.ctx);
    EXPECT_EQ(&s.einstellungen(), &own);
}

TEST(Sitzung, ReopensTheDatabaseAndKeepsWhatWasStored)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    s.datenbankOeffnen();
    ASSERT_NE(f.ctx.db, nullptr);
    f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 0101")}});
    s.datenbankSchliessen();
    EXPECT_EQ(f.ctx.db, nullptr);
    EXPECT_FALSE(s.datenbankOffen());
    s.datenbankNeuOeffnen();
    ASSERT_NE(f.ctx.db, nullptr);
    EXPECT_EQ(f.ctx.db, s.datenbank());
    EXPECT_EQ(animals(*f.ctx.db), 1);
    EXPECT_EQ(datenbankversion(*f.ctx.db), Datenbankversion);
}

TEST(Sitzung, ReplacesTheFileByACompactedCopyAndWorksOnIt)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    s.datenbankOeffnen();
    f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
    const QString copy = f.ctx.path(QStringLiteral("kerfa.$$$"));
    f.ctx.db->exec(QStringLiteral("VACUUM INTO ?"), {copy});
    // Stored after the copy was made: gone once the copy is in place.
    f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 2")}});
    EXPECT_EQ(s.datenbankErsetzen(copy), QString());
    EXPECT_FALSE(QFile::exists(copy));
    ASSERT_NE(f.ctx.db, nullptr);
    EXPECT_EQ(animals(*f.ctx.db), 1);
    f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 3")}});
    EXPECT_EQ(animals(*f.ctx.db), 2);
}

// Every connection the session opens is bound to the change notifier and set up by
// verbindungEinrichten (the program registers its bulk-write hooks there); what one connection
// got goes with it.
TEST(Sitzung, BindetJedeVerbindungAnDenMelderUndRichtetSieEin)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    QList<db::Database *> eingerichtet;
    int hakenLaeufe = 0;
    s.verbindungEinrichten = [&](db::Database &d) {
        EXPECT_EQ(f.ctx.db, &d);
        eingerichtet << &d;
        db::BulkWrite::registerHook(d, QStringLiteral("Probe"), [&hakenLaeufe](db::Database &, qint64) {
            ++hakenLaeufe;
            return db::BulkWrite::Finish();
        });
    };
    QList<QStringList> meldungen;
    QObject::connect(&f.ctx.aenderungen, &Aenderungsmelder::tabellenGeaendert, &f.ctx.aenderungen,
                     [&meldungen](const QStringList &tabellen) { meldungen << tabellen; });
    const auto schreiben = [&f] {
        db::Transaction tx(*f.ctx.db);
        db::BulkWrite gross(*f.ctx.db, 1);
        f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
        gross.finish();
        tx.commit();
    };
    s.datenbankOeffnen();
    schreiben();
    s.datenbankNeuOeffnen();
    schreiben();
    ASSERT_EQ(eingerichtet.size(), 2);
    EXPECT_EQ(eingerichtet.last(), s.datenbank());
    EXPECT_EQ(hakenLaeufe, 2);
    EXPECT_EQ(meldungen, (QList<QStringList>{{QStringLiteral("Tierdaten")}, {QStringLiteral("Tierdaten")}}));

    // A connection opened beside the session has neither.
    auto daneben = db::Database::open(f.ctx.Datenbankpfad);
    s.datenbankSchliessen();
    {
        db::Transaction tx(*daneben);
        db::BulkWrite gross(*daneben, 1);
        daneben->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 2")}});
        gross.finish();
        tx.commit();
    }
    EXPECT_EQ(hakenLaeufe, 2);
    EXPECT_EQ(meldungen.size(), 2);
}

// Every opening after the first tells the notifier, once the context holds the new database: a
// holder takes it from there again.
TEST(Sitzung, EveryReopeningTellsTheNewDatabase)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    QList<db::Database *> gemeldet;
    QObject::connect(&f.ctx.aenderungen, &Aenderungsmelder::datenbankErsetzt, &f.ctx.aenderungen,
                     [&] { gemeldet << f.ctx.db; });
    s.datenbankOeffnen();
    EXPECT_TRUE(gemeldet.isEmpty());
    s.datenbankNeuOeffnen();
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(gemeldet.last(), s.datenbank());
    ASSERT_NE(gemeldet.last(), nullptr);

    const QString copy = f.ctx.path(QStringLiteral("kerfa.$$$"));
    f.ctx.db->exec(QStringLiteral("VACUUM INTO ?"), {copy});
    EXPECT_EQ(s.datenbankErsetzen(copy), QString());
    ASSERT_EQ(gemeldet.size(), 2);
    EXPECT_EQ(gemeldet.last(), s.datenbank());
    // A failed rename opens the old file again: told as well.
    EXPECT_FALSE(s.datenbankErsetzen(f.ctx.path(QStringLiteral("fehlt.$$$"))).isEmpty());
    ASSERT_EQ(gemeldet.size(), 3);
    EXPECT_EQ(gemeldet.last(), s.datenbank());
    // Replaced and left closed (the program ends next): nothing is opened, nothing told.
    f.ctx.db->exec(QStringLiteral("VACUUM INTO ?"), {copy});
    EXPECT_EQ(s.datenbankErsetzen(copy, false), QString());
    EXPECT_EQ(gemeldet.size(), 3);
    EXPECT_EQ(f.ctx.db, nullptr);
}

TEST(Sitzung, FailedReplacementKeepsWorkingOnTheOldFile)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    s.datenbankOeffnen();
    f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}});
    EXPECT_FALSE(s.datenbankErsetzen(f.ctx.path(QStringLiteral("fehlt.$$$"))).isEmpty());
    ASSERT_NE(f.ctx.db, nullptr);
    EXPECT_EQ(animals(*f.ctx.db), 1);
}

TEST(Sitzung, DamageFoundLaterShowsTheStartUpTextOnceAndEndsTheProgram)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    int ends = 0;
    s.beenden = [&ends] { ++ends; };
    s.datenbankOeffnen();
    {
        db::Transaction tx(*f.ctx.db);
        for (int i = 0; i < 2000; ++i)
            f.ctx.db->insert(QStringLiteral("Rindern"), {{QStringLiteral("Kennung"), i},
                                                          {QStringLiteral("Bemerkung"), QStringLiteral("Zeile %1").arg(i)}});
        tx.commit();
    }
    s.datenbankNeuOeffnen();
    // Every page after the first overwritten behind the program's back.
    QFile file(f.ctx.Datenbankpfad);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.seek(4096);
    file.write(QByteArray(int(size - 4096), char(0x5A)));
    // As another program's write would: the connection drops the pages it holds in memory.
    file.seek(27);
    file.putChar(char(0x7F));
    file.close();
    const QByteArray damaged = [&] {
        QFile r(f.ctx.Datenbankpfad);
        r.open(QIODevice::ReadOnly);
        return r.readAll();
    }();

    EXPECT_THROW(f.ctx.db->query(QStringLiteral("SELECT * FROM Rindern")), DbError);
    EXPECT_THROW(f.ctx.db->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 9")}}),
                 DbError);
    ASSERT_EQ(f.ui.shown.size(), 1);
    EXPECT_EQ(f.ui.lastText(), QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(f.ctx.Datenbankpfad)
                                   + QStringLiteral(" kann nicht geöffnet werden. KERFA wird jetzt beendet.\n\n")
                                   + db::Database::damagedMessage(f.ctx.Datenbankpfad));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.beendet());
    s.datenbankSchliessen();
    QFile r(f.ctx.Datenbankpfad);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), damaged);
}

TEST(Sitzung, EndsTheProgramOnce)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    int ends = 0;
    s.beenden = [&ends] { ++ends; };
    EXPECT_FALSE(s.beendet());
    s.programmBeenden();
    s.programmBeenden();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.beendet());
}

TEST(Sitzung, SecondSessionOnTheSameFolderIsRefused)
{
    SessionFolder f;
    Sitzung first(f.ctx);
    EXPECT_EQ(first.sperren(), Sitzung::Sperre::Erhalten);
    AppContext other;
    other.Programmpfad = f.dir.path();
    Sitzung second(other);
    EXPECT_EQ(second.sperren(), Sitzung::Sperre::AndereInstanz);
    EXPECT_FALSE(second.gesperrt());
}

namespace {

// A kerfa.mdb of several hundred KB, written through the session and closed cleanly.
void herdeSchreiben(Sitzung &s)
{
    s.datenbankOeffnen();
    db::Database &d = *s.datenbank();
    db::Transaction tx(d);
    for (int i = 0; i < 1500; ++i) {
        d.insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE %1").arg(i, 10, 10, QChar(u'0'))},
                                               {QStringLiteral("Tiername"), QStringLiteral("Kuh %1").arg(i)}});
        d.insert(QStringLiteral("Rindern"), {{QStringLiteral("Kennung"), i}, {QStringLiteral("Bemerkung"), QStringLiteral("Rindern %1").arg(i)}});
    }
    tx.commit();
    s.datenbankSchliessen();
}

} // namespace

TEST(Sitzung, PageCheckRunsOnlyWhenTheFileIsNotAsTheProgramClosedIt)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    herdeSchreiben(s);
    // The first opening had no stamp: it checked.
    EXPECT_TRUE(s.seitenGeprueft());
    ASSERT_TRUE(QFile::exists(s.stempeldatei()));

    // Unchanged since the clean close: no check, and the stamp is gone while the file is open.
    s.datenbankOeffnen();
    EXPECT_FALSE(s.seitenGeprueft());
    EXPECT_FALSE(QFile::exists(s.stempeldatei()));
    EXPECT_EQ(animals(*f.ctx.db), 1500);
    s.datenbankSchliessen();
    s.datenbankOeffnen();
    EXPECT_FALSE(s.seitenGeprueft());

    // A run that ends without a clean close (a crash) leaves no stamp: the next start checks.
    s.datenbankSchliessen();
    QFile::remove(s.stempeldatei());
    s.datenbankOeffnen();
    EXPECT_TRUE(s.seitenGeprueft());
    s.datenbankSchliessen();

    // Another program wrote to the file: the next start checks.
    {
        auto fremd = db::Database::open(f.ctx.Datenbankpfad);
        fremd->insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 9")}});
    }
    s.datenbankOeffnen();
    EXPECT_TRUE(s.seitenGeprueft());
    EXPECT_EQ(animals(*f.ctx.db), 1501);
    s.datenbankSchliessen();
}

TEST(Sitzung, AFileDamagedAfterTheCleanCloseIsCheckedAndRefused)
{
    SessionFolder f;
    Sitzung s(f.ctx);
    herdeSchreiben(s);
    ASSERT_TRUE(QFile::exists(s.stempeldatei()));
    const qint64 size = QFileInfo(f.ctx.Datenbankpfad).size();
    ASSERT_GT(size, 100 * 1024);
    {
        // Bytes changed in the middle of the file, the size kept.
        QFile file(f.ctx.Datenbankpfad);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(size / 2 - 4096));
        QByteArray muell(8192, '\0');
        for (int i = 0; i < muell.size(); ++i)
            muell[i] = char((i * 131 + 7) & 0xff);
        ASSERT_EQ(file.write(muell), muell.size());
    }
    try {
        s.datenbankOeffnen();
        ADD_FAILURE() << "a file damaged after the clean close was opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), db::Database::damagedMessage(f.ctx.Datenbankpfad));
    }
    EXPECT_TRUE(s.seitenGeprueft());
    EXPECT_FALSE(s.datenbankOffen());
    // Still refused at the next start: a refusal leaves no stamp behind.
    EXPECT_FALSE(QFile::exists(s.stempeldatei()));
    EXPECT_THROW(s.datenbankOeffnen(), DbError);
    EXPECT_TRUE(s.seitenGeprueft());
}
