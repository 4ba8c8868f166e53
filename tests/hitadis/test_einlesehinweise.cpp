// The notes box of the imports: notes in the order of their lines, each line named once.
#include "hitadis/adis.h"
#include "hitadis/einlesehinweise.h"

#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::hitadis;

// Rule: notes stand in line order (notes without a line first); "Zeile N: " stands only before a
// note whose text names no line itself, so a count over several lines has no single line in front.
TEST(Einlesehinweise, ZeilenInReihenfolgeUndNurEinmalGenannt)
{
    Findings f;
    f.warn(QStringLiteral("3 MLP-Datensätze werden übergangen, weil sie kein gültiges Prüfdatum haben (Zeile 4, 5, 14)."), 4);
    f.add(QStringLiteral("Die Entität 880006 wird in Zeile 8 anders definiert als zuvor in Zeile 3; die neue Definition "
                         "gilt für ihre Wertesätze ab Zeile 8."),
          8, QStringLiteral("880006"), Finding::Severity::Note);
    f.add(QStringLiteral("Der Wertesatz ist 30 statt 41 Zeichen lang; die fehlenden Werte bleiben leer."), 2,
          QStringLiteral("880006"), Finding::Severity::Note);
    f.warn(QStringLiteral("Die Datei enthält Sätze, die keine Entität nennen."));
    EXPECT_EQ(hinweiseText(f, QStringLiteral("Hinweise zur MLP-Datei:"), QStringLiteral("\n")),
              QStringLiteral("Hinweise zur MLP-Datei:\n"
                             "Die Datei enthält Sätze, die keine Entität nennen.\n"
                             "Zeile 2: Der Wertesatz ist 30 statt 41 Zeichen lang; die fehlenden Werte bleiben leer.\n"
                             "3 MLP-Datensätze werden übergangen, weil sie kein gültiges Prüfdatum haben (Zeile 4, 5, 14).\n"
                             "Die Entität 880006 wird in Zeile 8 anders definiert als zuvor in Zeile 3; die neue "
                             "Definition gilt für ihre Wertesätze ab Zeile 8."));
    EXPECT_TRUE(hinweiseText({}, QStringLiteral("Hinweise:"), QStringLiteral("\n")).isEmpty());
}

// Rule: a file of nothing but blanks, tabs and line ends (after a byte-order mark) is empty.
TEST(Einlesehinweise, LeereDatei)
{
    for (const char *leer : {"", "\r\n", " \t\n\n", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n"})
        EXPECT_TRUE(leereDatei(QByteArray(leer))) << leer;
    for (const char *voll : {"ZN", "\r\nEN\r\n", "\xEF\xBB\xBFx", "\xEF\xBB"})
        EXPECT_FALSE(leereDatei(QByteArray(voll))) << voll;
    EXPECT_EQ(leereDateiText(QStringLiteral("ADR.ADS")),
              QStringLiteral("Die Datei ADR.ADS ist leer: Sie enthält keine Zeile. Es wurde nichts eingelesen."));
    EXPECT_EQ(leereDateiText({}), QStringLiteral("Die Datei ist leer: Sie enthält keine Zeile. Es wurde nichts eingelesen."));
}
