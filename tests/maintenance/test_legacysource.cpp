// The previous version's Jet database read through libmdb: the freely licensed Jet 3 sample,
// read where it lies, and files that are no Jet database.
#include "maintenance/legacysource_mdb.h"

#include "core/betrag.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::maintenance;

namespace {

// probe returns the path compiled in as KERFA_JET3_SAMPLE. probeDa is false when that path is
// empty or the file is absent; the tests that need the sample then skip, and the rejection test
// leaves out its truncated case.
QString probe()
{
    return QStringLiteral(KERFA_JET3_SAMPLE);
}

bool probeDa()
{
    return !probe().isEmpty() && QFile::exists(probe());
}

} // namespace

TEST(MdbLegacySource, LiestDieTabelleMitJedemTypGenau)
{
    if (!probeDa())
        GTEST_SKIP() << "Jet 3 sample testV1997.mdb not found (set KERFA_JET3_SAMPLE)";
    // MDB_JET3_CHARSET is set to a value that must not change the texts read, and it is removed
    // again at the end of the test.
    qputenv("MDB_JET3_CHARSET", "UTF-16"); // a user's setting must not change the texts
    MdbLegacySource quelle(probe());
    // The name is asked in upper case, yet the table comes back under its stored spelling, Table1.
    const auto t = quelle.tabelleLesen(QStringLiteral("TABLE1")); // names without regard to case
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->name, QStringLiteral("Table1"));
    ASSERT_EQ(t->spalten.size(), 9u);
    const std::vector<db::JetType> typen{db::JetType::Text,   db::JetType::Text,     db::JetType::Byte,
                                         db::JetType::Short,  db::JetType::Long,     db::JetType::Double,
                                         db::JetType::DateTime, db::JetType::Currency, db::JetType::Boolean};
    // The nine columns come back in stored order, each with its Jet type. A mismatch prints the
    // index.
    for (size_t i = 0; i < typen.size(); ++i)
        EXPECT_EQ(t->spalten[i].typ, typen[i]) << i;
    EXPECT_EQ(t->spalten[0].breite, 50);
    EXPECT_EQ(t->spalten[1].breite, 100);
    // spalte finds a column by name and returns its index: h is the eighth column, index 7, the
    // Currency one.
    EXPECT_EQ(t->spalte(QStringLiteral("h")), 7);

    ASSERT_EQ(t->zeilen.size(), 2u);
    const auto &z = t->zeilen[1];
    EXPECT_EQ(z[0].toString(), QStringLiteral("abcdefg"));
    EXPECT_EQ(z[1].toString(), QStringLiteral("hijklmnop"));
    EXPECT_EQ(z[2].toLongLong(), 2);
    EXPECT_EQ(z[3].toLongLong(), 222);
    EXPECT_EQ(z[4].toLongLong(), 333333333);
    EXPECT_EQ(z[5].metaType(), QMetaType::fromType<double>());
    // The double is compared exactly, so it must come from the stored bytes; a detour through text
    // could round it.
    EXPECT_EQ(z[5].toDouble(), 444.555); // the stored bytes, not a printed text
    EXPECT_EQ(z[6].toDate(), QDate(1974, 9, 21)); // four-digit year
    ASSERT_EQ(z[7].metaType(), QMetaType::fromType<Betrag>());
    // Currency arrives as a Betrag in ten-thousandths, so 35000 is 3.5.
    EXPECT_EQ(z[7].value<Betrag>(), Betrag::ausZehntausendsteln(35000));
    EXPECT_EQ(z[8].toBool(), true);

    const auto &erste = t->zeilen[0];
    EXPECT_EQ(erste[0].toString(), QStringLiteral("a"));
    EXPECT_EQ(erste[6].toDate(), QDate(1981, 12, 12));
    // The Byte column of the first row holds 0, which must read as a number, not as Null.
    EXPECT_FALSE(erste[2].isNull()); // a stored 0 is no Null
    EXPECT_EQ(erste[2].toLongLong(), 0);
    EXPECT_EQ(erste[7].value<Betrag>(), Betrag());
    EXPECT_EQ(erste[8].toBool(), false);
    qunsetenv("MDB_JET3_CHARSET");
}

TEST(MdbLegacySource, KennzeichnetZaehlerUndFehlendeTabellen)
{
    if (!probeDa())
        GTEST_SKIP() << "Jet 3 sample testV1997.mdb not found (set KERFA_JET3_SAMPLE)";
    // The modification time is taken before opening and compared after reading, so the reader must
    // not write to the sample.
    const QDateTime vorher = QFileInfo(probe()).lastModified();
    MdbLegacySource quelle(probe());
    const auto t3 = quelle.tabelleLesen(QStringLiteral("table3"));
    ASSERT_TRUE(t3.has_value());
    EXPECT_EQ(t3->spalten[0].typ, db::JetType::Counter);
    EXPECT_TRUE(t3->zeilen.empty());
    // A table the file does not hold gives an empty optional rather than an exception.
    EXPECT_FALSE(quelle.tabelleLesen(QStringLiteral("Tierdaten")).has_value());
    EXPECT_EQ(QFileInfo(probe()).lastModified(), vorher); // only read
}

TEST(MdbLegacySource, WeistDateienAbDieKeineJetDatenbankSind)
{
    QTemporaryDir dir;
    const auto datei = [&](const QString &name, const QByteArray &inhalt) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return dir.filePath(name);
    };
    struct Fall
    {
        QString pfad;
        QString meldung;
    };
    // Each case is a file the constructor must refuse by throwing AltDatenFehler: a missing file,
    // an empty one, 5000 bytes of text, and a 16-byte SQLite header padded to 4112 bytes. The
    // message must contain the given part.
    std::vector<Fall> faelle{
        {dir.filePath(QStringLiteral("fehlt.mdb")), QStringLiteral("wurde nicht gefunden")},
        {datei(QStringLiteral("leer.mdb"), {}), QStringLiteral("ist leer")},
        {datei(QStringLiteral("text.mdb"), QByteArray(5000, 'x')), QStringLiteral("keine Datenbank von Kerfa 8.0")},
        {datei(QStringLiteral("sqlite.mdb"), QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\0')),
         QStringLiteral("keine Datenbank von Kerfa 8.0")},
    };
    if (probeDa()) {
        QFile f(probe());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The first 3000 bytes of the real sample begin like a Jet file but end too soon, which
        // must give the damaged-or-incomplete message.
        faelle.push_back({datei(QStringLiteral("kurz.mdb"), f.read(3000)), QStringLiteral("beschädigt oder unvollständig")});
    }
    for (const auto &fall : faelle) {
        try {
            MdbLegacySource quelle(fall.pfad);
            // Reaching this line means the constructor did not throw, which counts as a failure.
            ADD_FAILURE() << qPrintable(fall.pfad) << " was opened";
        } catch (const AltDatenFehler &e) {
            EXPECT_TRUE(e.meldung().contains(fall.meldung)) << qPrintable(e.meldung());
        }
    }
}

TEST(MdbLegacySource, LiestBetraegeGenau)
{
    struct Fall
    {
        QByteArray text;
        std::optional<qint64> zehntausendstel;
    };
    // betragAusText turns currency text into ten-thousandths: "12" gives 120000, "0.1" gives 1000,
    // blanks around the value are dropped, and the largest value gives the qint64 maximum. Empty
    // text, five decimals, a comma, letters or a lone minus give no value.
    const std::vector<Fall> faelle{
        {"3.5000", 35000},          {"-0.0001", -1},     {"922337203685477.5807", 9223372036854775807LL},
        {"12", 120000},             {"0.1", 1000},       {" 7.2500 ", 72500},
        {"", std::nullopt},         {"1.23456", std::nullopt}, {"1,5", std::nullopt},
        {"abc", std::nullopt},      {"-", std::nullopt},
    };
    for (const auto &f : faelle) {
        const auto b = MdbLegacySource::betragAusText(f.text);
        ASSERT_EQ(b.has_value(), f.zehntausendstel.has_value()) << f.text.constData();
        if (b) {
            EXPECT_EQ(b->zehntausendstel(), *f.zehntausendstel) << f.text.constData();
        }
    }
}
