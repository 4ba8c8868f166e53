// The key of an ear tag, in the program and in the queries of the keyboard's doors
// (lebensnummerschluessel(x) on the connection): one key for every spelling of a tag, the same
// whether the tag is read as a text or as the bytes of a stored value.
#include "core/db/database.h"
#include "core/ohrmarkenschluessel.h"
#include "testcontext.h"

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

struct Fall
{
    const char *name;
    QString marke;
    QString schluessel;
};

std::ostream &operator<<(std::ostream &o, const Fall &f)
{
    return o << f.name;
}

class Ohrmarkenschluessel : public ::testing::TestWithParam<Fall>
{
protected:
    test::TestContext t;
};

} // namespace

TEST_P(Ohrmarkenschluessel, InDerAbfrageWieImProgramm)
{
    const Fall &f = GetParam();
    EXPECT_EQ(lebensnummerSchluessel(f.marke), f.schluessel);
    const QVarLengthArray<char, 32> bytes = lebensnummerSchluesselUtf8(f.marke.toUtf8());
    EXPECT_EQ(QString::fromUtf8(bytes.constData(), bytes.size()), f.schluessel);
    const QVariant abfrage = t.db().scalar(QStringLiteral("SELECT lebensnummerschluessel(?)"), {f.marke});
    EXPECT_EQ(abfrage.toString(), f.schluessel);
    EXPECT_FALSE(abfrage.isNull());
    // A stored tag is met by the key of a spelling of it.
    if (f.schluessel.isEmpty())
        return;
    t.db().exec(QStringLiteral("CREATE TEMP TABLE Marken (Marke TEXT)"));
    t.db().exec(QStringLiteral("INSERT INTO Marken VALUES (?), ('DE 09 111 00063')"), {f.marke});
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT group_concat(rowid) FROM Marken WHERE lebensnummerschluessel(Marke) = ?"),
                            {lebensnummerSchluessel(QStringLiteral(" ") + f.marke.toLower())}).toString(),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Schreibweisen, Ohrmarkenschluessel,
    ::testing::Values(Fall{"ohne_leerzeichen", QStringLiteral("DE0911100062"), QStringLiteral("N0911100062")},
                      Fall{"mit_leerzeichen", QStringLiteral("DE 09 111 00062"), QStringLiteral("N0911100062")},
                      Fall{"kleinbuchstaben", QStringLiteral(" de 09 111 00062 "), QStringLiteral("N0911100062")},
                      Fall{"national_15", QStringLiteral("276000911100062"), QStringLiteral("N0911100062")},
                      Fall{"zu_kurz", QStringLiteral("de 09 111 0006"), QStringLiteral("TDE091110006")},
                      Fall{"ausland", QStringLiteral("at 123 456"), QStringLiteral("TAT123456")},
                      Fall{"ausland_umlaut", QStringLiteral("Ö 12 ß"), QStringLiteral("TÖ12SS")},
                      Fall{"geschuetztes_leerzeichen", QStringLiteral("DE\u00A009 111 00062"), QStringLiteral("N0911100062")},
                      Fall{"weiches_trennzeichen", QStringLiteral("\uFEFFDE 09 111 000\u00AD62"), QStringLiteral("N0911100062")},
                      Fall{"vollbreit", QStringLiteral("\uFF24\uFF25\uFF10\uFF19\uFF11\uFF11\uFF11\uFF10\uFF10\uFF10\uFF16\uFF12"),
                           QStringLiteral("N0911100062")},
                      Fall{"tabulator", QStringLiteral("DE\t0911100062"), QStringLiteral("N0911100062")},
                      Fall{"leer", QStringLiteral("   "), QString()}),
    [](const auto &p) { return std::string(p.param.name); });

// A NULL has no key; a number is read as its text.
TEST(OhrmarkenschluesselAbfrage, NullUndZahl)
{
    test::TestContext t;
    EXPECT_TRUE(t.db().scalar(QStringLiteral("SELECT lebensnummerschluessel(NULL)")).isNull());
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT lebensnummerschluessel(276000911100062)")).toString(),
              QStringLiteral("N0911100062"));
}
