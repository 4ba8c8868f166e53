/*
 * Tests the HIT notice code: the check of the stored farm number, appending notices to one file
 * per kind with a header on first creation and CRLF line ends, refusals shown as message boxes or
 * collected quietly in Findings, finding the notice folder from a Wine ini file, undoing a batch
 * of appends, and notices stored in the Offenemeldungen table until they are appended exactly
 * once. Fixture tests use a TestContext whose ui records each shown box and whose ctx carries the
 * notice folder and the line break. Checks read the written files back byte for byte.
 */
#include "core/hitmeldung.h"

#include "core/db/database.h"
#include "core/migration.h"
#include "support/testcontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using namespace kerfa;

namespace {

// Returns the marker "<missing>" when the file cannot be opened, so comparing with expected
// content fails visibly instead of matching an empty file; the Wiederaufnahme cases use the same
// marker for a file that must not exist beforehand.
QByteArray readAll(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Parent folders are created first so files can sit deep inside the temporary Wine prefix; a
// failed ASSERT_TRUE returns only from this helper, not from the calling test.
void writeFile(const QString &pfad, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Lead-in of the reason for a too-short life number; tests match it with contains because the box
// wraps it in more text.
const QString kurzeLomText = QStringLiteral("...die Lebensnummer ");

// ---------------------------------------------------------------- betriebsnummerpruefen

struct NummerCase
{
    const char *name;
    const char *input;
    // Value for setHitMeldemodus; with 2 the eleven-digit number shows no hint, while modes 0 and
    // 1 do.
    int meldemodus;
    // Number expected in the settings afterwards: blanks and dashes are stripped, any other
    // invalid input is kept as typed.
    const char *stored;
    // Expected return of betriebsnummerpruefen: 1 for the valid twelve-digit cases, 0 for the
    // others.
    int result;
    // Whether exactly one hint box is expected.
    bool hint;
};

class BetriebsnummerTest : public ::testing::TestWithParam<NummerCase> {};

// Checks the return, the cleaned number written back to the settings, and the hint box whose text
// is built around ctx.Zeilenumbruch.
TEST_P(BetriebsnummerTest, CleansAndHints)
{
    const NummerCase &c = GetParam();
    test::TestContext t;
    t.settings.setEigeneBetriebsnummer(QString::fromUtf8(c.input));
    t.settings.setHitMeldemodus(c.meldemodus);
    EXPECT_EQ(betriebsnummerpruefen(t.ctx), c.result) << c.name;
    EXPECT_EQ(t.settings.eigeneBetriebsnummer().toStdString(), c.stored) << c.name;
    EXPECT_EQ(t.ui.shown.size(), c.hint ? 1 : 0) << c.name;
    if (c.hint) {
        const QString &zb = t.ctx.Zeilenumbruch;
        EXPECT_EQ(t.ui.lastText(),
                  QStringLiteral("Wichtiger Hinweis:") + zb + zb +
                      QStringLiteral("Die Bestandsänderung kann nicht für den Export nach HI-Tier vorbereitet werden, "
                                     "weil die Betriebsnummer nicht existiert oder nicht korrekt ist. Die "
                                     "Betriebsnummer muß genau 12 Zeichen (nur Zahlen 0-9) beinhalten!") +
                      zb + zb + QStringLiteral("Bitte tragen Sie in den Einstellungen die Betriebsnummer ein."));
    }
}

// The lambda turns each case name into the test name. Eleven and thirteen digits both fail, so
// only exactly twelve digits pass; an empty number fails and, in mode 0, shows the hint.
INSTANTIATE_TEST_SUITE_P(
    Cases, BetriebsnummerTest,
    ::testing::Values(NummerCase{"blanks_between_digits", "27 6000 000 001", 1, "276000000001", 1, false},
                      NummerCase{"dashes", "276-000-000-001", 0, "276000000001", 1, false},
                      NummerCase{"eleven_digits", "27600000001", 1, "27600000001", 0, true},
                      NummerCase{"eleven_digits_never_mode", "27600000001", 2, "27600000001", 0, false},
                      NummerCase{"empty", "", 0, "", 0, true},
                      NummerCase{"thirteen_digits", "2760000000012", 1, "2760000000012", 0, true}),
    [](const auto &p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- hitmeldungschreiben

class HitmeldungTest : public ::testing::Test
{
protected:
    // Points HitMeldeordner at a Hai/Import/Kerfa folder inside the context's data path, so every
    // notice file lands in a known place; tests that clear or redirect the folder do it after
    // this.
    void SetUp() override
    {
        ordner = t.ctx.path(QStringLiteral("Hai/Import/Kerfa"));
        QDir().mkpath(ordner);
        t.ctx.HitMeldeordner = ordner;
    }
    QString datei(const char *name) const { return QDir(ordner).filePath(QString::fromLatin1(name)); }
    // Nine birth fields in the order of the GEBURT header; the life number and the breed code can
    // be replaced so a test can make either one invalid, and an empty breed triggers the separate
    // breed box.
    static QStringList geburt(const QString &lom = QStringLiteral("DE0123456789"),
                              const QString &rasse = QStringLiteral("01"))
    {
        return {lom,
                QStringLiteral("276000000001"),
                QStringLiteral("01.02.2009"),
                rasse,
                QStringLiteral("2"),
                QStringLiteral("DE0987654321"),
                QStringLiteral("1"),
                QStringLiteral("1"),
                QStringLiteral("0")};
    }
    test::TestContext t;
    QString ordner;
};

// The first notice of a kind creates zugang.in with its header; the second is appended below
// without a second header. A field list and an already joined line give the same format, and
// blanks inside the life number are kept.
TEST_F(HitmeldungTest, FirstArrivalCreatesFileWithHeaderSecondAppends)
{
    EXPECT_TRUE(hitmeldungschreiben(t.ctx, QStringLiteral("ZUGANG"),
                                    QStringList{QStringLiteral("DE 01 234 56789"), QStringLiteral("276000000001"),
                                                QStringLiteral("01.02.2009")}));
    EXPECT_EQ(readAll(datei("zugang.in")), QByteArray("LOM;BNR15;ZUGA_DAT\r\nDE 01 234 56789;276000000001;01.02.2009\r\n"));
    EXPECT_TRUE(hitmeldungschreiben(t.ctx, QStringLiteral("ZUGANG"),
                                    QStringLiteral("DE0000000002;276000000001;02.02.2009")));
    EXPECT_EQ(readAll(datei("zugang.in")), QByteArray("LOM;BNR15;ZUGA_DAT\r\nDE 01 234 56789;276000000001;01.02.2009\r\n"
                                                      "DE0000000002;276000000001;02.02.2009\r\n"));
    EXPECT_TRUE(t.ui.shown.isEmpty());
}

struct KindCase
{
    const char *art;
    const char *datei;
    const char *kopf;
};

class HitKindTest : public HitmeldungTest, public ::testing::WithParamInterface<KindCase> {};

// For each simple kind, the file name and header come from hitmeldedateiname and
// hitmeldekopfzeile, and the new file holds exactly that header plus the one notice line.
TEST_P(HitKindTest, EachKindHasItsFileAndHeader)
{
    const KindCase &c = GetParam();
    const QString art = QString::fromLatin1(c.art);
    EXPECT_EQ(hitmeldedateiname(art), QString::fromLatin1(c.datei));
    EXPECT_EQ(hitmeldekopfzeile(art), QString::fromLatin1(c.kopf));
    EXPECT_TRUE(hitmeldungschreiben(t.ctx, art, QStringLiteral("DE0000000001;276000000001;03.03.2009")));
    EXPECT_EQ(readAll(datei(c.datei)), QByteArray(c.kopf) + "\r\nDE0000000001;276000000001;03.03.2009\r\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, HitKindTest,
                         ::testing::Values(KindCase{"ZUGANG", "zugang.in", "LOM;BNR15;ZUGA_DAT"},
                                           KindCase{"ABGANG", "abgang.in", "LOM;BNR15;ABGA_DAT"},
                                           KindCase{"TOD", "tod.in", "LOM;BNR15;TOD_DAT"}));

// Birth lines end with a ';' after the last field while the header does not; a caller joining the
// fields itself must add that ';', as the second append shows.
TEST_F(HitmeldungTest, BirthLineEndsInSemicolonHeaderDoesNot)
{
    EXPECT_TRUE(hitmeldungschreiben(t.ctx, QStringLiteral("GEBURT"), geburt()));
    const QByteArray expected = "LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB\r\n"
                                "DE0123456789;276000000001;01.02.2009;01;2;DE0987654321;1;1;0;\r\n";
    EXPECT_EQ(readAll(datei("geburt.in")), expected);
    // The same notice joined by the caller, with its closing ";".
    EXPECT_TRUE(hitmeldungschreiben(t.ctx, QStringLiteral("GEBURT"),
                                    QStringLiteral("DE0123456780;276000000001;01.02.2009;01;1;DE0987654321;1;1;0;")));
    EXPECT_TRUE(readAll(datei("geburt.in")).endsWith("DE0123456780;276000000001;01.02.2009;01;1;DE0987654321;1;1;0;\r\n"));
}

struct RefusalCase
{
    const char *name;
    const char *lom;
    const char *bnr;
    bool written;
    const char *reasons; // expected reasons, empty when written
};

class HitRefusalTest : public HitmeldungTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each reason is one line closed by the line break (the '|' in reasons) below a fixed lead-in; a
// refused notice does not even create the file.
TEST_P(HitRefusalTest, LengthsOfLifeNumberAndFarmNumber)
{
    const RefusalCase &c = GetParam();
    const bool ok = hitmeldungschreiben(
        t.ctx, QStringLiteral("ABGANG"),
        QStringList{QString::fromLatin1(c.lom), QString::fromLatin1(c.bnr), QStringLiteral("01.02.2009")});
    EXPECT_EQ(ok, c.written) << c.name;
    EXPECT_EQ(QFile::exists(datei("abgang.in")), c.written) << c.name;
    if (c.written) {
        EXPECT_TRUE(t.ui.shown.isEmpty()) << c.name;
    } else {
        const QString &zb = t.ctx.Zeilenumbruch;
        QString reasons = QString::fromUtf8(c.reasons);
        reasons.replace(QLatin1Char('|'), zb);
        ASSERT_EQ(t.ui.shown.size(), 1) << c.name;
        EXPECT_EQ(t.ui.lastText().toStdString(),
                  (QStringLiteral("Die Meldung konnte nicht für HIT übernommen werden, weil...") + zb + zb + reasons)
                      .toStdString())
            << c.name;
    }
}

// Seven characters of life number are refused and eight written; eleven farm-number digits are
// refused while twelve and thirteen are written, unlike betriebsnummerpruefen, which rejects
// thirteen. Both faults share one box, life number first; an empty farm number leaves two blanks
// in its reason. A ';' or line break inside a field is refused by naming the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitRefusalTest,
    ::testing::Values(
        RefusalCase{"lom_7_refused", "DE12345", "276000000001", false, "...die Lebensnummer DE12345 zu kurz ist.|"},
        RefusalCase{"lom_8_written", "DE123456", "276000000001", true, ""},
        RefusalCase{"bnr_11_refused", "DE0123456789", "27600000000", false,
                    "...die Betriebsnummer 27600000000 nicht 12-stellig ist.|"},
        RefusalCase{"bnr_12_written", "DE0123456789", "276000000001", true, ""},
        RefusalCase{"bnr_13_written", "DE0123456789", "2760000000012", true, ""},
        RefusalCase{"both_short", "DE1", "", false,
                    "...die Lebensnummer DE1 zu kurz ist.|...die Betriebsnummer  nicht 12-stellig ist.|"},
        RefusalCase{"semicolon_in_lom", "DE0123;456789", "276000000001", false,
                    "...das Feld LOM (DE0123;456789) ein Semikolon enthält.|"},
        RefusalCase{"line_break_in_bnr", "DE0123456789", "27600000\n0001", false,
                    "...das Feld BNR15 einen Zeilenumbruch enthält.|"}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(HitmeldungTest, JoinedNoticeWithShiftedFieldsIsRefused)
{
    // A ";" inside the life number would make four fields out of three.
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("TOD"),
                                     QStringLiteral("DE0123;456789;276000000001;01.02.2009")));
    EXPECT_FALSE(QFile::exists(datei("tod.in")));
    ASSERT_EQ(t.ui.shown.size(), 1);
    // The field count is checked against the kind's header, three for TOD, and reported as its own
    // reason.
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("...die Meldung 4 statt 3 Felder hat.")));
}

// A missing breed code gets its own box ahead of the general refusal box, so a short life number
// as well gives two boxes; nothing is written.
TEST_F(HitmeldungTest, BirthWithoutBreedAndShortLifeNumberGivesTwoBoxes)
{
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("GEBURT"), geburt(QStringLiteral("DE1"), QString())));
    ASSERT_EQ(t.ui.shown.size(), 2);
    EXPECT_EQ(t.ui.shown[0].text,
              QStringLiteral("Die Geburt konnte nicht für HIT übernommen werden, weil die Rassenzahl fehlt. Bitte "
                             "hängen Sie die Rassenzahl 2-stellig an den Rassen-Namen an oder importieren Sie die "
                             "Standard-Tierrassen aus den Stammdaten!"));
    EXPECT_TRUE(t.ui.shown[1].text.contains(kurzeLomText + QStringLiteral("DE1 zu kurz ist.")));
    EXPECT_FALSE(QFile::exists(datei("geburt.in")));
}

// With no other fault the breed box alone is shown and the notice is still refused.
TEST_F(HitmeldungTest, BirthWithoutBreedAloneIsRefused)
{
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("GEBURT"), geburt(QStringLiteral("DE0123456789"), QString())));
    EXPECT_EQ(t.ui.shown.size(), 1);
    EXPECT_FALSE(QFile::exists(datei("geburt.in")));
}

// With an empty HitMeldeordner the folder box comes first, yet the field checks still run and add
// their own box. No file appears in the data path or the working folder, so an empty folder is not
// taken as the current directory.
TEST_F(HitmeldungTest, NoKnownFolderShowsFolderMessageThenChecksAndWritesNothing)
{
    t.ctx.HitMeldeordner.clear();
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("ZUGANG"),
                                     QStringList{QStringLiteral("DE1"), QStringLiteral("276000000001"),
                                                 QStringLiteral("01.02.2009")}));
    ASSERT_EQ(t.ui.shown.size(), 2);
    EXPECT_EQ(t.ui.shown[0].text,
              QStringLiteral("Die Daten können zur Zeit nicht in die Meldedatei für HIT geschrieben werden, weil das "
                             "dafür notwendige Programm HAI-TIER nicht gefunden wurde. Näheres siehe unter "
                             "'Aktionen/Meldungen nach HIT'."));
    EXPECT_TRUE(t.ui.shown[1].text.contains(kurzeLomText));
    // Nothing anywhere: neither in the data folder nor in the working folder.
    EXPECT_FALSE(QFile::exists(t.ctx.path(QStringLiteral("zugang.in"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("zugang.in")));

    // Once the recorded boxes are cleared, a valid notice without a folder yields only the folder
    // box.
    t.ui.clear();
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("ZUGANG"),
                                     QStringLiteral("DE0123456789;276000000001;01.02.2009")));
    EXPECT_EQ(t.ui.shown.size(), 1);
}

// Kinds match only in exact case: lower-case "zugang" writes nothing, and an unknown kind has an
// empty file name.
TEST_F(HitmeldungTest, UnknownKindWritesNothing)
{
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("zugang"),
                                     QStringLiteral("DE0123456789;276000000001;01.02.2009")));
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(hitmeldedateiname(QStringLiteral("KAUF")), QString());
}

// A HitMeldeordner that does not exist is reported as missing and is not created.
TEST_F(HitmeldungTest, MissingFolderIsReportedAndNothingCreated)
{
    t.ctx.HitMeldeordner = t.ctx.path(QStringLiteral("gibtesnicht"));
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("ZUGANG"),
                                     QStringLiteral("DE0123456789;276000000001;01.02.2009")));
    EXPECT_FALSE(QDir(t.ctx.HitMeldeordner).exists());
    ASSERT_EQ(t.ui.shown.size(), 1);
    EXPECT_TRUE(t.ui.lastText().startsWith(QStringLiteral("Die Meldung für HIT konnte nicht gespeichert werden.")));
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("nicht vorhanden")));
}

TEST_F(HitmeldungTest, UnwritableFileIsReportedAndExistingNoticesStay)
{
    // A folder in place of the notice file cannot be opened for appending, whoever runs the test.
    QDir(ordner).mkdir(QStringLiteral("abgang.in"));
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("ABGANG"),
                                     QStringLiteral("DE0123456789;276000000001;01.02.2009")));
    ASSERT_EQ(t.ui.shown.size(), 1);
    // The message names the cause the system gives, not a guess at another one.
    EXPECT_TRUE(t.ui.lastText().contains(QStringLiteral("abgang.in kann nicht geöffnet werden (Unter diesem Namen besteht "
                                                        "ein Ordner).")))
        << t.ui.lastText().toStdString();
    // The text names the cause the system reports and adds none about read-only files or files in
    // use.
    EXPECT_FALSE(t.ui.lastText().contains(QStringLiteral("schreibgeschützt"))) << t.ui.lastText().toStdString();
    EXPECT_FALSE(t.ui.lastText().contains(QStringLiteral("Benutzung"))) << t.ui.lastText().toStdString();

    // A failure on one kind's file leaves the others usable: tod.in, already filled, gets the new
    // line after its old content with no second header.
    const QByteArray before = "LOM;BNR15;TOD_DAT\r\nDE0000000009;276000000001;01.01.2009\r\n";
    writeFile(datei("tod.in"), before);
    EXPECT_TRUE(hitmeldungschreiben(t.ctx, QStringLiteral("TOD"),
                                    QStringLiteral("DE0123456789;276000000001;01.02.2009")));
    EXPECT_EQ(readAll(datei("tod.in")), before + "DE0123456789;276000000001;01.02.2009\r\n");
}

// ---------------------------------------------------------------- verzeichnishaitier

class VerzeichnishaitierTest : public ::testing::Test
{
protected:
    // A Wine prefix: <tmp>/wine/drive_c/windows/wvonline.ini
    QString prefix() const { return QDir(dir.path()).filePath(QStringLiteral("wine")); }
    // Wine maps drive C: to this folder of the prefix.
    QString driveC() const { return QDir(prefix()).filePath(QStringLiteral("drive_c")); }
    QString ini() const { return QDir(driveC()).filePath(QStringLiteral("windows/wvonline.ini")); }
    // Creates a small file under the program's name; whether the folder holds it decides if
    // Import/Kerfa is appended, as the following tests show.
    void program(const QString &folder, const QString &exe = QStringLiteral("HaiTier.exe"))
    {
        writeFile(QDir(folder).filePath(exe), "MZ");
    }
    // Removed with its contents when the fixture ends, taking the Wine prefix with it.
    QTemporaryDir dir;
};

// An ini file that does not exist gives an empty folder.
TEST_F(VerzeichnishaitierTest, MissingIniGivesNothing)
{
    EXPECT_EQ(verzeichnishaitier(ini()), QString());
}

TEST_F(VerzeichnishaitierTest, FolderWithProgramGetsImportKerfa)
{
    const QString hai = QDir(driveC()).filePath(QStringLiteral("Programme/HaiTier"));
    program(hai);
    writeFile(ini(), "[Allgemein]\r\nX=1\r\n[Hai-Tier]\r\nOrt=C:\\Programme\\HaiTier\r\n");
    const QString expected = QDir(hai).filePath(QStringLiteral("Import/Kerfa"));
    EXPECT_EQ(verzeichnishaitier(ini()), expected);
    EXPECT_TRUE(QDir(expected).exists());
    // A second start finds the folders already there.
    EXPECT_EQ(verzeichnishaitier(ini()), expected);
}

// Without the program file the configured folder itself is returned and no Import folder is made.
TEST_F(VerzeichnishaitierTest, FolderWithoutProgramIsTakenAsItIs)
{
    const QString hai = QDir(driveC()).filePath(QStringLiteral("HIT"));
    QDir().mkpath(hai);
    writeFile(ini(), "[Hai-Tier]\r\nOrt=c:\\HIT\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), hai);
    EXPECT_FALSE(QDir(hai).exists(QStringLiteral("Import")));
}

// Ort must be the line right after the section header; a key in between hides it.
TEST_F(VerzeichnishaitierTest, OrtTwoLinesDownIsNotFound)
{
    writeFile(ini(), "[Hai-Tier]\r\nVersion=3\r\nOrt=C:\\HIT\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QString());
}

// Blanks around the section line are trimmed and bare LF line ends work, but the section name and
// the key Ort must match in case.
TEST_F(VerzeichnishaitierTest, SectionLineIsTrimmedButCaseMatters)
{
    QDir().mkpath(QDir(driveC()).filePath(QStringLiteral("A")));
    writeFile(ini(), "  [Hai-Tier]  \nOrt=C:\\A\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QDir(driveC()).filePath(QStringLiteral("A")));
    writeFile(ini(), "[hai-tier]\r\nOrt=C:\\A\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QString());
    writeFile(ini(), "[Hai-Tier]\r\nort=C:\\A\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QString());
}

// When the section appears twice, the Ort of the later one is used.
TEST_F(VerzeichnishaitierTest, LaterMatchWins)
{
    QDir().mkpath(QDir(driveC()).filePath(QStringLiteral("Zwei")));
    writeFile(ini(), "[Hai-Tier]\r\nOrt=C:\\Eins\r\n[Other]\r\n[Hai-Tier]\r\nOrt=C:\\Zwei\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QDir(driveC()).filePath(QStringLiteral("Zwei")));
}

// Path parts are matched against existing folders ignoring case (PROGRAM FILES, HAITIER.EXE, an
// existing IMPORT), blanks after the path are dropped, and Kerfa is created inside the existing
// IMPORT folder.
TEST_F(VerzeichnishaitierTest, WindowsNamesAreFoundWithoutRegardToCase)
{
    const QString hai = QDir(driveC()).filePath(QStringLiteral("Program Files/HAITIER"));
    program(hai, QStringLiteral("HAITIER.EXE"));
    QDir().mkpath(QDir(hai).filePath(QStringLiteral("IMPORT")));
    writeFile(ini(), "[Hai-Tier]\r\nOrt=C:\\PROGRAM FILES\\HaiTier  \r\n");
    const QString expected = QDir(hai).filePath(QStringLiteral("IMPORT/Kerfa"));
    EXPECT_EQ(verzeichnishaitier(ini()), expected);
    EXPECT_TRUE(QDir(expected).exists());
}

// Other drive letters resolve through the prefix's dosdevices links such as d:, and the result is
// built on the link target's canonical path.
TEST_F(VerzeichnishaitierTest, OtherDrivesThroughDosdevices)
{
    const QString target = QDir(dir.path()).filePath(QStringLiteral("daten"));
    program(QDir(target).filePath(QStringLiteral("Hai")));
    QDir().mkpath(QDir(prefix()).filePath(QStringLiteral("dosdevices")));
    ASSERT_TRUE(QFile::link(target, QDir(prefix()).filePath(QStringLiteral("dosdevices/d:"))));
    writeFile(ini(), "[Hai-Tier]\r\nOrt=D:\\Hai\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()),
              QDir(QFileInfo(target).canonicalFilePath()).filePath(QStringLiteral("Hai/Import/Kerfa")));
}

// A drive letter with no link gives an empty result, while an absolute Linux path in Ort is used
// as it stands.
TEST_F(VerzeichnishaitierTest, UnknownDriveGivesNothingLinuxPathIsKept)
{
    writeFile(ini(), "[Hai-Tier]\r\nOrt=Q:\\Hai\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QString());
    const QString hai = QDir(dir.path()).filePath(QStringLiteral("linux/hai"));
    program(hai);
    writeFile(ini(), QByteArray("[Hai-Tier]\r\nOrt=") + hai.toUtf8() + "\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QDir(hai).filePath(QStringLiteral("Import/Kerfa")));
}

// An empty Ort gives an empty result.
TEST_F(VerzeichnishaitierTest, EmptyOrtGivesNothing)
{
    writeFile(ini(), "[Hai-Tier]\r\nOrt=\r\n");
    EXPECT_EQ(verzeichnishaitier(ini()), QString());
}

// The ini path is kept in QSettings, redirected here to a temporary folder under a test
// organization and application name; the context overload reads that ini and sets HitMeldeordner.
// Setting an empty path makes haitierIniPfad fall back to the default.
TEST_F(VerzeichnishaitierTest, SetsContextFromConfiguredIni)
{
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("kerfa-test"));
    QCoreApplication::setApplicationName(QStringLiteral("hitmeldung"));
    QDir().mkpath(QDir(driveC()).filePath(QStringLiteral("HIT")));
    writeFile(ini(), "[Hai-Tier]\r\nOrt=C:\\HIT\r\n");
    setHaitierIniPfad(ini());
    EXPECT_EQ(haitierIniPfad(), ini());
    test::TestContext t;
    verzeichnishaitier(t.ctx);
    EXPECT_EQ(t.ctx.HitMeldeordner, QDir(driveC()).filePath(QStringLiteral("HIT")));
    setHaitierIniPfad(QString());
    EXPECT_EQ(haitierIniPfad(), haitierIniStandardpfad());
}

// The default follows WINEPREFIX, or ~/.wine when it is unset; the variable's former state is
// restored afterwards.
TEST(HaitierIni, DefaultIsTheWinePrefixWindowsFolder)
{
    const QByteArray saved = qgetenv("WINEPREFIX");
    qunsetenv("WINEPREFIX");
    EXPECT_EQ(haitierIniStandardpfad(), QDir::home().filePath(QStringLiteral(".wine/drive_c/windows/wvonline.ini")));
    qputenv("WINEPREFIX", "/srv/wine");
    EXPECT_EQ(haitierIniStandardpfad(), QStringLiteral("/srv/wine/drive_c/windows/wvonline.ini"));
    // qgetenv gives a null array for an unset variable, which keeps an unset variable apart from
    // an empty one when restoring.
    if (saved.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", saved);
}

} // namespace

// ---------------------------------------------------------------- writer without messages, take-back

TEST_F(HitmeldungTest, QuietWriterReturnsFindingsAndShowsNothing)
{
    // The overload taking Findings collects the reasons instead of showing boxes: one entry per
    // box, the breed entry tagged with HitBefundRasse, and reason texts without the lead-in.
    Findings befunde;
    EXPECT_FALSE(hitmeldungschreiben(t.ctx, QStringLiteral("GEBURT"), geburt(QStringLiteral("DE1"), QString()), befunde));
    ASSERT_EQ(befunde.size(), 2);
    EXPECT_EQ(befunde.at(0).field, QLatin1String(HitBefundRasse));
    EXPECT_EQ(befunde.at(1).text, QStringLiteral("...die Lebensnummer DE1 zu kurz ist."));
    EXPECT_TRUE(t.ui.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(datei("geburt.in")));

    // The window form shows the same findings as the messages the user knows.
    hitmeldebefundeZeigen(t.ctx, befunde);
    ASSERT_EQ(t.ui.texts().size(), 2);
    EXPECT_TRUE(t.ui.texts().at(0).startsWith(QStringLiteral("Die Geburt konnte nicht für HIT übernommen werden")));
    EXPECT_TRUE(t.ui.texts().at(1).startsWith(QStringLiteral("Die Meldung konnte nicht für HIT übernommen werden, weil...")));
    EXPECT_TRUE(t.ui.texts().at(1).contains(QStringLiteral("...die Lebensnummer DE1 zu kurz ist.")));
}

// Hitmeldeanhang appends a batch; zuruecknehmen cuts zugang.in back to its length before the batch
// and removes abgang.in, which the batch created, so one refused notice lets the whole batch be
// undone.
TEST_F(HitmeldungTest, TwoNoticesOrNoneTheTakeBackCutsEveryFileToItsFormerLength)
{
    const QStringList zugang{QStringLiteral("DE0000000001"), QStringLiteral("276000000001"), QStringLiteral("01.02.2009")};
    ASSERT_TRUE(hitmeldungschreiben(t.ctx, QStringLiteral("ZUGANG"), zugang));
    const QByteArray vorher = readAll(datei("zugang.in"));

    Hitmeldeanhang anhang(t.ctx);
    Findings befunde;
    EXPECT_TRUE(anhang.anhaengen(QStringLiteral("ZUGANG"), zugang, befunde));
    EXPECT_TRUE(anhang.anhaengen(QStringLiteral("ABGANG"), zugang, befunde));
    EXPECT_TRUE(anhang.anhaengen(QStringLiteral("ZUGANG"), zugang, befunde));
    // The ';' inside the single field gives the wrong field count, so this append is refused, adds
    // to befunde and never creates tod.in.
    EXPECT_FALSE(anhang.anhaengen(QStringLiteral("TOD"), {QStringLiteral("DE0000000001;x")}, befunde));
    EXPECT_FALSE(befunde.isEmpty());
    EXPECT_TRUE(QFile::exists(datei("abgang.in")));
    EXPECT_TRUE(anhang.zuruecknehmen());
    EXPECT_EQ(readAll(datei("zugang.in")), vorher);
    EXPECT_FALSE(QFile::exists(datei("abgang.in")));
    EXPECT_FALSE(QFile::exists(datei("tod.in")));
    EXPECT_TRUE(t.ui.shown.isEmpty());
}

// ---------------------------------------------------------------- notices stored until their append

namespace {

// Two joined birth notices with their closing ';', differing in life number, date and sex code.
const QString satzA = QStringLiteral("DE0123456789;276000000001;01.02.2009;01;2;DE0987654321;1;1;0;");
const QString satzB = QStringLiteral("DE0123456780;276000000001;02.02.2009;01;1;DE0987654321;1;1;0;");
const QByteArray kopfGeburt = "LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB\r\n";

} // namespace

// hitmeldungVormerken only stores notices in Offenemeldungen within the caller's transaction;
// offeneHitmeldungenSchreiben later appends them in storing order, returns how many it wrote and
// deletes the rows, so a second run writes nothing.
TEST_F(HitmeldungTest, StoredNoticesAreAppendedOnceInOrderAndRemoved)
{
    {
        db::Transaction tx(t.db());
        hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), satzA);
        hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), satzB);
        tx.commit();
    }
    EXPECT_FALSE(QFile::exists(datei("geburt.in"))) << "nothing is appended before the commit's caller asks";
    Findings befunde;
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 2);
    EXPECT_TRUE(befunde.isEmpty()) << befunde.message().toStdString();
    EXPECT_EQ(readAll(datei("geburt.in")), kopfGeburt + satzA.toLatin1() + "\r\n" + satzB.toLatin1() + "\r\n");
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Offenemeldungen")).toInt(), 0);
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 0);
    EXPECT_EQ(readAll(datei("geburt.in")), kopfGeburt + satzA.toLatin1() + "\r\n" + satzB.toLatin1() + "\r\n");
}

// A crash between storing the file's length and the append, or between the append and the
// removal: the notice is found where the append put it, or written when it is not there.
struct Wiederaufnahme
{
    const char *name;
    QByteArray dateiVorher;     // geburt.in before; "<missing>" for none
    qint64 laenge;              // Dateilaenge stored with the notice
    QByteArray dateiNachher;
};

// Lets gtest print a failing case by its name rather than its raw bytes.
void PrintTo(const Wiederaufnahme &w, std::ostream *os) { *os << w.name; }

class Wiederaufnahmen : public HitmeldungTest, public ::testing::WithParamInterface<Wiederaufnahme>
{
};

// Stores one notice and overwrites its Dateilaenge as a crash could have left it, then checks that
// the next run leaves the notice in the file exactly once and empties the table.
TEST_P(Wiederaufnahmen, WriteTheNoticeExactlyOnce)
{
    const Wiederaufnahme &w = GetParam();
    if (w.dateiVorher != "<missing>")
        writeFile(datei("geburt.in"), w.dateiVorher);
    hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), satzA);
    t.db().exec(QStringLiteral("UPDATE Offenemeldungen SET Dateilaenge = ?"), {w.laenge});
    Findings befunde;
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 1);
    EXPECT_EQ(readAll(datei("geburt.in")), w.dateiNachher);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Offenemeldungen")).toInt(), 0);
}

// An older notice already in the file before the stored length.
const QByteArray alteZeile = "DE0000000001;276000000001;01.01.2009;01;2;DE0987654321;1;1;0;\r\n";

// When the bytes at the stored length are this notice, it counts as appended; when the file ends
// at that length or is missing, it is written. The -1 length appears in the cases whose file did
// not exist before the append.
INSTANTIATE_TEST_SUITE_P(
    Absturz, Wiederaufnahmen,
    ::testing::Values(
        Wiederaufnahme{"angehaengt_an_neue_datei", kopfGeburt + satzA.toLatin1() + "\r\n", -1,
                       kopfGeburt + satzA.toLatin1() + "\r\n"},
        Wiederaufnahme{"angehaengt_an_alte_datei", kopfGeburt + alteZeile + satzA.toLatin1() + "\r\n",
                       qint64(kopfGeburt.size() + alteZeile.size()), kopfGeburt + alteZeile + satzA.toLatin1() + "\r\n"},
        Wiederaufnahme{"nicht_angehaengt_datei_fehlt", "<missing>", -1, kopfGeburt + satzA.toLatin1() + "\r\n"},
        Wiederaufnahme{"nicht_angehaengt_alte_datei", kopfGeburt + alteZeile,
                       qint64(kopfGeburt.size() + alteZeile.size()), kopfGeburt + alteZeile + satzA.toLatin1() + "\r\n"},
        // The same notice stands earlier in the file: only the place of this append counts.
        Wiederaufnahme{"gleiche_zeile_weiter_vorn", kopfGeburt + satzA.toLatin1() + "\r\n",
                       qint64(kopfGeburt.size() + satzA.size() + 2),
                       kopfGeburt + satzA.toLatin1() + "\r\n" + satzA.toLatin1() + "\r\n"}),
    [](const auto &p) { return std::string(p.param.name); });

// A file that cannot be opened keeps the notice stored with Dateilaenge NULL and adds a
// HitBefundSchreiben finding; once the folder is removed, the next run writes it and reports
// nothing.
TEST_F(HitmeldungTest, AStoredNoticeTheFileCannotTakeStaysForTheNextStart)
{
    // A folder in place of the notice file cannot be opened for appending, whoever runs the test.
    QDir(ordner).mkdir(QStringLiteral("geburt.in"));
    hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), satzA);
    Findings befunde;
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 0);
    ASSERT_EQ(befunde.size(), 1);
    EXPECT_EQ(befunde.at(0).field, QString::fromLatin1(HitBefundSchreiben));
    EXPECT_TRUE(befunde.at(0).text.contains(QStringLiteral("bleibt vorgemerkt und wird beim nächsten Programmstart")))
        << befunde.at(0).text.toStdString();
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Offenemeldungen WHERE Dateilaenge IS NULL")).toInt(), 1);

    QDir(ordner).rmdir(QStringLiteral("geburt.in"));
    Findings danach;
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, danach), 1);
    EXPECT_TRUE(danach.isEmpty());
    EXPECT_EQ(readAll(datei("geburt.in")), kopfGeburt + satzA.toLatin1() + "\r\n");
}

// A stored notice that fails the checks is deleted instead of retried, and its reason is reported.
TEST_F(HitmeldungTest, ARefusedStoredNoticeIsDroppedWithItsReason)
{
    hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), QStringLiteral("DE1;276000000001;01.02.2009;01;2;DE0987654321;1;1;0;"));
    Findings befunde;
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 0);
    EXPECT_TRUE(befunde.texts().join(u'|').contains(QStringLiteral("...die Lebensnummer DE1 zu kurz ist.")));
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT count(*) FROM Offenemeldungen")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(datei("geburt.in")));
}

// Without the tables offeneHitmeldungenSchreiben reports no notices and creates nothing, while
// hitmeldungVormerken throws db::DbError. Only datenbankMigrieren, run from user_version 2, adds
// the tables, after which storing and writing work again.
TEST_F(HitmeldungTest, AFileMadeBeforeTheTableHasNoStoredNotices)
{
    t.db().execScript(QStringLiteral("DROP TABLE Offenemeldungen; DROP TABLE Pocketimportdateien;"));
    Findings befunde;
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 0);
    EXPECT_FALSE(t.db().tableExists(QStringLiteral("Offenemeldungen"))) << "the start changes no structure";
    // The notice store creates no table: the migration is the one creator for such a file.
    EXPECT_THROW(hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), satzA), db::DbError);
    EXPECT_FALSE(t.db().tableExists(QStringLiteral("Offenemeldungen")));
    // A file without the tables is one of version 2 or lower; its migration adds them.
    t.db().exec(QStringLiteral("PRAGMA user_version = 2"));
    ASSERT_EQ(datenbankMigrieren(t.db()), 2);
    hitmeldungVormerken(t.db(), QStringLiteral("GEBURT"), satzA);
    EXPECT_EQ(offeneHitmeldungenSchreiben(t.ctx, befunde), 1);
    EXPECT_EQ(readAll(datei("geburt.in")), kopfGeburt + satzA.toLatin1() + "\r\n");
}

// geburtsmeldesatz trims the calf number at its ends but keeps inner blanks, takes 11 from
// "Fleckvieh 11", turns W into 2 and M into 1, takes 2 from "2 leicht", turns N into 0 and J into
// 1, and closes with ';'; hitmeldefelder splits the line back into nine GEBURT fields.
TEST(Geburtsmeldesatz, OneLineForTheCalvingAndTheHandheldImport)
{
    Geburtsmeldung g;
    g.lnrKalb = QStringLiteral(" DE 0100000099 ");
    g.betriebsnummer = QStringLiteral("276091234567");
    g.geburtsdatum = QStringLiteral("15.06.2009");
    g.rasse = QStringLiteral("Fleckvieh 11");
    g.geschlecht = QStringLiteral("W");
    g.lebensnrMutter = QStringLiteral("DE 0100000001");
    g.verlauf = QStringLiteral("2 leicht");
    g.verbleib = QStringLiteral("1");
    g.embryo = QStringLiteral("N");
    EXPECT_EQ(geburtsmeldesatz(g), QStringLiteral("DE 0100000099;276091234567;15.06.2009;11;2;DE 0100000001;2;1;0;"));
    g.geschlecht = QStringLiteral("M");
    g.embryo = QStringLiteral("J");
    EXPECT_TRUE(geburtsmeldesatz(g).endsWith(QStringLiteral(";11;1;DE 0100000001;2;1;1;")));
    EXPECT_EQ(hitmeldefelder(QStringLiteral("GEBURT"), geburtsmeldesatz(g)).size(), 9);
}
