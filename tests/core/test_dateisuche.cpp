/*
 * Checks the helpers that find files and folders without regard to case. They look up single
 * entries and whole paths written with either slash, and create missing subfolders. They also map
 * Windows drive paths into the drive folders of a Wine prefix.
 */
#include "core/dateisuche.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerfa;

TEST(Dateisuche, NamesAndPathPartsAreFoundWithoutRegardToCase)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir basis(tmp.path());
    // The tree uses mixed case, so the all-lowercase queries below succeed only through case-blind
    // matching.
    ASSERT_TRUE(basis.mkpath(QStringLiteral("HaiTier/IMPORT/Kerfa")));
    QFile f(basis.filePath(QStringLiteral("HaiTier/IMPORT/Kerfa/Geburt.IN")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(eintragSuchen(basis, QStringLiteral("haitier")), basis.filePath(QStringLiteral("HaiTier")));
    EXPECT_TRUE(eintragSuchen(basis, QStringLiteral("fehlt")).isEmpty());
    bool gefunden = false;
    // The query mixes backslashes and slashes. Each part is matched to its stored name, and the
    // flag says that every part was found.
    EXPECT_EQ(pfadSuchen(tmp.path(), QStringLiteral("haitier\\import/kerfa\\geburt.in"), &gefunden),
              basis.filePath(QStringLiteral("HaiTier/IMPORT/Kerfa/Geburt.IN")));
    EXPECT_TRUE(gefunden);
    // A missing part is appended as written: the path to create.
    EXPECT_EQ(pfadSuchen(tmp.path(), QStringLiteral("haitier/Export/x.in"), &gefunden),
              basis.filePath(QStringLiteral("HaiTier/Export/x.in")));
    EXPECT_FALSE(gefunden);

    // An existing folder comes back under its stored name "IMPORT". A missing one is created with
    // the name as given.
    EXPECT_EQ(unterordnerSuchenOderAnlegen(basis.filePath(QStringLiteral("HaiTier")), QStringLiteral("import")),
              basis.filePath(QStringLiteral("HaiTier/IMPORT")));
    EXPECT_EQ(unterordnerSuchenOderAnlegen(tmp.path(), QStringLiteral("Neu")), basis.filePath(QStringLiteral("Neu")));
    EXPECT_TRUE(QFileInfo(basis.filePath(QStringLiteral("Neu"))).isDir());
}

TEST(Dateisuche, WindowsPathsLieInTheDrivesOfTheWinePrefix)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir prefix(tmp.path());
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("drive_c/Programme/HaiTier")));
    // "C:" leads to drive_c, the trailing blanks are dropped, and each part is matched without
    // case.
    EXPECT_EQ(windowsPfadInPraefix(QStringLiteral("C:\\PROGRAMME\\haitier  "), tmp.path()),
              prefix.filePath(QStringLiteral("drive_c/Programme/HaiTier")));
    EXPECT_TRUE(windowsPfadInPraefix(QStringLiteral("Q:\\x"), tmp.path()).isEmpty());
    EXPECT_EQ(windowsPfadInPraefix(QStringLiteral("/srv/hai/"), tmp.path()), QStringLiteral("/srv/hai"));

    qputenv("WINEPREFIX", tmp.path().toUtf8());
    EXPECT_EQ(winePraefix(), tmp.path());
    // The variable is removed again, and the fallback then ends in "/.wine".
    qunsetenv("WINEPREFIX");
    EXPECT_TRUE(winePraefix().endsWith(QStringLiteral("/.wine")));
}
