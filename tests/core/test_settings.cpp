// The settings store: defaults, loading with its repairs, and the file written back.
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using kerfa::Settings;

namespace {

// Builds a file of the given lines (CR LF, code page 1252).
void writeLines(const QString &path, const QStringList &lines, bool finalLineEnd = true)
{
    // Joins with CR LF and adds a final CR LF only when asked and there is at least one line, so
    // an empty list makes an empty file.
    QString text = lines.join(QStringLiteral("\r\n"));
    if (finalLineEnd && !lines.isEmpty())
        text += QStringLiteral("\r\n");
    QStringEncoder enc("windows-1252");
    QFile f(path);
    // ASSERT in a void helper returns only from the helper; the calling test goes on with whatever
    // file is there.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(enc(text));
}

// Splits at CR LF only, so a lone CR or LF stays inside a line, and drops the empty piece after a
// final CR LF: "a\r\nb\r\n" gives two lines. A missing file gives an empty list, which the
// line-count checks then catch.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec("windows-1252");
    QString text = dec(f.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines of a file as the defaults write it.
QStringList defaultLines()
{
    // The default content ends with CR LF, so the split leaves an empty last piece that removeLast
    // drops; the result holds one entry per file line, 423 for the defaults.
    Settings s;
    QStringDecoder dec("windows-1252");
    QStringList lines = QString(dec(s.toFileContent())).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// Each test gets its own QTemporaryDir, removed with its contents when the fixture goes; path()
// names a file in it that does not exist until the test writes it.
class SettingsFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("EINSTELL.K90")); }
};

} // namespace

TEST(SettingsDefaults, FirstRunAsTheStoreDescribes)
{
    Settings s;
    // 301 integer, 101 text and 21 real slots fix the file at 423 lines: integers first, then
    // texts from entry 301, then reals from entry 402.
    EXPECT_EQ(s.Einstellwerte.size(), 301);
    EXPECT_EQ(s.Einstelltexte.size(), 101);
    EXPECT_EQ(s.Einstellfaktoren.size(), 21);
    EXPECT_EQ(s.meldungTieruebernahme(), 1);
    EXPECT_EQ(s.tageKalbungRindern(), 40);
    EXPECT_EQ(s.tageKalbungBesamung(), 42);
    EXPECT_EQ(s.tageBesamungTraechtigkeit(), 21);
    EXPECT_EQ(s.tageBesamungTrocken(), 245);
    EXPECT_EQ(s.tragezeit(), 285);
    EXPECT_EQ(s.tageGeburtBesamung(), 500);
    EXPECT_EQ(s.ausgabeSchriftgroesse(), 10);
    EXPECT_EQ(s.ausgabeQuerformat(), 0); // 10, reduced by the load-time rule
    EXPECT_EQ(s.sicherungsIntervall(), 14);
    EXPECT_EQ(s.hitMeldemodus(), 2);
    EXPECT_EQ(s.zeilenProSeite(), 60);
    EXPECT_EQ(s.melktageStandard(), 0);
    EXPECT_EQ(s.arbeitsplanZeitraum(), 20);
    EXPECT_EQ(s.unbenutzt6(), 1);
    EXPECT_EQ(s.rasterabfrage(), Settings::standardRasterabfrage());
    EXPECT_EQ(s.datumVon(), QStringLiteral("01.01.2003"));
    EXPECT_EQ(s.datumBis(), QStringLiteral("31.12.2003"));
    EXPECT_EQ(s.spaltentrenner(), QStringLiteral(" | "));
    EXPECT_EQ(s.betriebsanschrift(1), QStringLiteral("Straße"));
    EXPECT_EQ(s.eigeneBetriebsnummer(), QString());
    EXPECT_DOUBLE_EQ(s.milchpreis(), 0.6);
    EXPECT_DOUBLE_EQ(s.mjJeLiter(), 3.17);
    EXPECT_DOUBLE_EQ(s.minRohfaser(), 5000);
    EXPECT_DOUBLE_EQ(s.kostenRindern(), 0);
}

// Integer setters clamp to the 16-bit range, 40000 to 32767 and -70000 to -32768, and indexed
// setters drop writes to a slot outside the store.
TEST(SettingsDefaults, SettersClampToSixteenBitsAndIgnoreOutsideSlots)
{
    Settings s;
    s.setProgrammstarts(40000);
    EXPECT_EQ(s.programmstarts(), 32767);
    s.setAnzeigefilter(-70000);
    EXPECT_EQ(s.anzeigefilter(), -32768);
    // Slot 301 is one past the last integer slot (0 to 300), and -1 lies before the first text
    // slot; neither write may land anywhere.
    s.setWert(301, 5);
    s.setText(-1, QStringLiteral("x"));
    EXPECT_EQ(s.wert(301), 0);
    // Tiergruppe 11 lands in Einstellwerte[44] and Bildschirmabfrage 5 in Einstelltexte[70],
    // pinning the slot each indexed setter writes.
    s.setBestandspeziellTiergruppe(11, 1);
    EXPECT_EQ(s.Einstellwerte[44], 1);
    s.setBildschirmabfrage(5, QStringLiteral("q5"));
    EXPECT_EQ(s.Einstelltexte[70], QStringLiteral("q5"));
}

// A missing file reads 0 lines and still resets every slot, dropping the 7 set before; the whole
// content then equals a fresh store's.
TEST_F(SettingsFile, NoFileGivesTheDefaults)
{
    Settings s;
    s.setAnzeigefilter(7);
    EXPECT_EQ(s.einstellungenladen(path()), 0);
    EXPECT_EQ(s.anzeigefilter(), 0);
    EXPECT_EQ(s.toFileContent(), Settings().toFileContent());
}

TEST_F(SettingsFile, SavedFileHasTheFixedLineForms)
{
    // Integers are written with a leading blank when not negative (" 1", " 40") and with the minus
    // in its place otherwise ("-5"), texts as they are, reals with three decimals ("0.600",
    // "-1.250").
    Settings s;
    s.setAnzeigefilter(-5);
    s.setKostenKalbung(-1.25);
    ASSERT_TRUE(s.einstellungenspeichern(path()));
    const QStringList lines = readLines(path());
    ASSERT_EQ(lines.size(), 423);
    EXPECT_EQ(lines[0], QStringLiteral(" 1"));
    EXPECT_EQ(lines[5], QStringLiteral("-5"));
    EXPECT_EQ(lines[8], QStringLiteral(" 40"));
    EXPECT_EQ(lines[301], QString());                         // Einstelltexte(0)
    EXPECT_EQ(lines[302], QStringLiteral("KERFA 8.0"));
    EXPECT_EQ(lines[306], QStringLiteral("Straße"));
    EXPECT_EQ(lines[361], QStringLiteral(" | "));
    EXPECT_EQ(lines[402], QStringLiteral("0.600"));
    EXPECT_EQ(lines[413], QStringLiteral("5000.000"));
    // kostenKalbung is real slot 17, at entry 402 + 17 = 419.
    EXPECT_EQ(lines[419], QStringLiteral("-1.250"));
    EXPECT_EQ(lines[422], QStringLiteral("0.000"));
    // Code page 1252: "ß" is one byte.
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split after \xdf so the hex escape does not also take the e, which is a hex
    // digit.
    EXPECT_TRUE(f.readAll().contains(QByteArray("Stra\xdf" "e\r\n")));
}

TEST_F(SettingsFile, RealsRoundExactHalvesAwayFromZero)
{
    // 2.0625 and 0.0625 are exact binary values: the "0.000" pattern rounds them up, not to even.
    Settings s;
    // Real slots 12 to 15 sit at entries 414 to 417, 402 plus the slot.
    s.Einstellfaktoren[12] = 2.0625;
    s.Einstellfaktoren[13] = -2.0625;
    s.Einstellfaktoren[14] = 0.0625;
    s.Einstellfaktoren[15] = -0.0001;
    ASSERT_TRUE(s.einstellungenspeichern(path()));
    const QStringList lines = readLines(path());
    ASSERT_EQ(lines.size(), 423);
    EXPECT_EQ(lines[414], QStringLiteral("2.063"));
    EXPECT_EQ(lines[415], QStringLiteral("-2.063"));
    EXPECT_EQ(lines[416], QStringLiteral("0.063"));
    // -0.0001 rounds to zero and is written without a sign.
    EXPECT_EQ(lines[417], QStringLiteral("0.000"));
}

TEST_F(SettingsFile, RoundTripKeepsEverySlot)
{
    Settings a;
    // Odd slots get their own index and even slots its negative, because i * 37 is odd just when i
    // is: slot 3 holds 3, slot 4 holds -4.
    for (int i = 0; i < Settings::WerteCount; ++i)
        a.Einstellwerte[i] = (i * 37) % 2 ? i : -i;
    for (int i = 0; i < Settings::TexteCount; ++i)
        a.Einstelltexte[i] = QStringLiteral("Text %1 äöü ß € ;'\"#").arg(i);
    // Multiples of 1.125 need at most three decimals (e.g. 2.25, 22.5), so the three-decimal form
    // keeps them exactly.
    for (int i = 0; i < Settings::FaktorenCount; ++i)
        a.Einstellfaktoren[i] = i * 1.125;
    // The loop above filled the date and raster slots with text the load would replace, so they
    // get values that pass: a short date and a query naming both N_Traechtigkeit and
    // Betriebsnummer.
    a.setDatumVon(QStringLiteral("1.1.03"));
    a.setDatumBis(QStringLiteral("31.12.2009"));
    a.setRasterabfrage(QStringLiteral("select N_Traechtigkeit, Betriebsnummer, ID from Tierdaten"));
    // Slot 3 now holds 3, which the load turns into 1 (Slot3AboveOneBecomesOne); the comparisons
    // below need a already normalised to the values b will read back.
    a.normalise();
    ASSERT_TRUE(a.einstellungenspeichern(path()));
    Settings b;
    // einstellungenladen returns the number of lines read, here the full 423.
    EXPECT_EQ(b.einstellungenladen(path()), 423);
    EXPECT_EQ(b.Einstellwerte, a.Einstellwerte);
    EXPECT_EQ(b.Einstelltexte, a.Einstelltexte);
    EXPECT_EQ(b.Einstellfaktoren, a.Einstellfaktoren);
    // Saving right after loading reproduces the file.
    EXPECT_EQ(b.toFileContent(), a.toFileContent());
}

TEST_F(SettingsFile, LineBreakInATextDoesNotShiftTheFile)
{
    Settings a;
    // CR LF, LF and CR inside a text each become one blank, so the header text stays on one line
    // and the separator and the real after it stay on theirs.
    a.setKopfzeilentext(QStringLiteral("erste\r\nzweite\ndritte\rvierte"));
    a.setSpaltentrenner(QStringLiteral(";"));
    a.setMinRohfaser(4321);
    ASSERT_TRUE(a.einstellungenspeichern(path()));
    EXPECT_EQ(readLines(path()).size(), 423);
    Settings b;
    b.einstellungenladen(path());
    EXPECT_EQ(b.kopfzeilentext(), QStringLiteral("erste zweite dritte vierte"));
    EXPECT_EQ(b.spaltentrenner(), QStringLiteral(";"));
    EXPECT_DOUBLE_EQ(b.minRohfaser(), 4321);
}

// The writer turns every line break of a text into one blank character by character, also in a
// text that is no valid UTF-16 (a lone surrogate half, where a regular expression finds nothing),
// and leaves out NUL: the file keeps its 423 lines and the next start reads it whole.
struct TextZumSchreiben
{
    // Becomes the test name through the instantiation's name generator.
    const char *name;
    QString text;
    QString gelesen; // the text as the next start reads it
};

void PrintTo(const TextZumSchreiben &t, std::ostream *os) { *os << t.name; }

// Joins SettingsFile's temporary folder with a parameter, since TEST_P needs WithParamInterface on
// its fixture.
class TextLines : public SettingsFile, public ::testing::WithParamInterface<TextZumSchreiben>
{
};

TEST_P(TextLines, WrittenSoTheNextStartReadsItWhole)
{
    Settings a;
    a.setKopfzeilentext(GetParam().text);
    // Slot 100 is the last text slot, the line just before the reals, so a shift there would show
    // at once in minRohfaser.
    a.setText(100, GetParam().text);
    a.setMinRohfaser(4321);
    ASSERT_TRUE(a.einstellungenspeichern(path()));
    EXPECT_EQ(readLines(path()).size(), 423);
    Settings b;
    // laden returns a report; its beschaedigt flag must be false, and grund is printed when it is
    // not.
    const auto bericht = b.laden(path());
    EXPECT_FALSE(bericht.beschaedigt) << bericht.grund.toStdString();
    EXPECT_EQ(b.kopfzeilentext(), GetParam().gelesen);
    EXPECT_EQ(b.text(100), GetParam().gelesen);
    // The separator keeps its default, so none of the text spilled onto the following line.
    EXPECT_EQ(b.spaltentrenner(), QStringLiteral(" | "));
    EXPECT_DOUBLE_EQ(b.minRohfaser(), 4321);
}

// Each lone surrogate half and each character outside the basic plane comes back as one "?", each
// break as one blank and NUL as nothing; CR LF counts as one break but LF CR as two, so "d\n\re"
// reads "d  e" with two blanks.
const TextZumSchreiben textZeilen[] = {
    {"EinzelnesHohesSurrogatUndCrLf", QStringLiteral("Hof") + QChar(0xD800) + QStringLiteral("\r\nWeide"),
     QStringLiteral("Hof? Weide")},
    {"EinzelnesTiefesSurrogatUndLf", QChar(0xDC00) + QStringLiteral("Weide\nStall\rTenne"),
     QStringLiteral("?Weide Stall Tenne")},
    {"SurrogatAmEndeNachCr", QStringLiteral("Weide\r") + QChar(0xD83D), QStringLiteral("Weide ?")},
    {"ZweiZeilenumbruecheHintereinander", QStringLiteral("a\n\nb\r\rc\r\n\r\nd\n\re"),
     QStringLiteral("a  b  c  d  e")},
    {"ZeichenAusserhalbDerEbeneUndLf", QStringLiteral(u"Kuh \U0001F404\nStall"), QStringLiteral("Kuh ? Stall")},
    {"Nullzeichen", QStringLiteral("Hof") + QChar(u'\0') + QStringLiteral("Weide"), QStringLiteral("HofWeide")},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextLines, ::testing::ValuesIn(textZeilen),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(SettingsFile, ShortFileKeepsDefaultsBeyondItsEnd)
{
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral(" %1").arg(i == 5 ? 3 : (i == 8 ? 55 : 0));
    writeLines(path(), lines);
    Settings s;
    // Only the 100 lines present are read: slots 0 to 99 come from the file, the rest keep their
    // defaults.
    EXPECT_EQ(s.einstellungenladen(path()), 100);
    EXPECT_EQ(s.anzeigefilter(), 3);
    EXPECT_EQ(s.tageKalbungRindern(), 55);
    EXPECT_EQ(s.meldungTieruebernahme(), 0);   // from the file
    EXPECT_EQ(s.loeschenNachfrage(), 1);      // default, beyond the file
    EXPECT_EQ(s.kopfzeilentext(), QStringLiteral("KERFA 8.0"));
    EXPECT_DOUBLE_EQ(s.milchpreis(), 0.6);
}

TEST_F(SettingsFile, EmptyFileIsNoFailure)
{
    // A zero-byte file: reading it yields no lines and leaves a store equal to the defaults.
    writeLines(path(), {});
    Settings s;
    EXPECT_EQ(s.einstellungenladen(path()), 0);
    EXPECT_EQ(s.toFileContent(), Settings().toFileContent());
}

struct LoadCase
{
    const char *name;
    int line;             // 0-based line of the file
    QString content;      // what that line holds
    // Runs on the loaded store; its EXPECTs count toward the calling test.
    std::function<void(const Settings &)> check;
};

void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(SettingsLoad, LineIsReadAndRepaired)
{
    // defaultLines gives 423 entries, so any entry up to 422 can be replaced.
    QStringList lines = defaultLines();
    lines[GetParam().line] = GetParam().content;
    // A marker after the line shows that reading went on.
    lines[222] = QStringLiteral(" 77");
    writeLines(path(), lines);
    Settings s;
    s.einstellungenladen(path());
    GetParam().check(s);
    // 77 fits 16 bits and is not the default, so only a read that reached entry 222 yields it.
    EXPECT_EQ(s.programmstarts(), 77) << "reading stopped early";
}

// Integer slots repair only their own ranges (92 above six to 0, 219 zero to 14, 3 and 19 above
// one to 1) and leave negatives; a line that is not a 16-bit integer keeps its default. Decimals
// round half to even: 32.5 gives 32, -32768.5 gives -32768, while 32767.5 would give 32768 and is
// refused. Reals take the leading number, 0 if none; dates that are not valid become empty; a
// raster query missing either name, matched case-sensitively, is replaced.
const LoadCase loadCases[] = {
    {"Slot92AboveSixBecomesZero", 92, QStringLiteral(" 7"), [](const Settings &s) { EXPECT_EQ(s.einstellungenRegister(), 0); }},
    {"Slot92SixStays", 92, QStringLiteral(" 6"), [](const Settings &s) { EXPECT_EQ(s.einstellungenRegister(), 6); }},
    {"Slot219ZeroBecomes14", 219, QStringLiteral(" 0"), [](const Settings &s) { EXPECT_EQ(s.sicherungsIntervall(), 14); }},
    {"Slot219NegativeStays", 219, QStringLiteral("-5"), [](const Settings &s) { EXPECT_EQ(s.sicherungsIntervall(), -5); }},
    {"Slot91NineBecomesThree", 91, QStringLiteral(" 9"), [](const Settings &s) { EXPECT_EQ(s.sonstigerberichtSortierung(), 3); }},
    {"Slot3AboveOneBecomesOne", 3, QStringLiteral(" 4"), [](const Settings &s) { EXPECT_EQ(s.vorherigeSelektierungBelassen(), 1); }},
    {"Slot19AboveOneBecomesOne", 19, QStringLiteral(" 2"), [](const Settings &s) { EXPECT_EQ(s.anzahlLetzteSeite(), 1); }},
    {"Slot50EightBecomesZero", 50, QStringLiteral(" 8"), [](const Settings &s) { EXPECT_EQ(s.mlpAuswertung(), 0); }},
    {"Slot50SevenStays", 50, QStringLiteral(" 7"), [](const Settings &s) { EXPECT_EQ(s.mlpAuswertung(), 7); }},
    {"Slot68FiveBecomesZero", 68, QStringLiteral(" 5"), [](const Settings &s) { EXPECT_EQ(s.einverkaufSortierung(), 0); }},
    {"NegativeOptionStays", 32, QStringLiteral("-3"), [](const Settings &s) { EXPECT_EQ(s.bestandSortierung(), -3); }},
    {"SlotWithoutRuleKeepsLargeValue", 215, QStringLiteral(" 9"), [](const Settings &s) { EXPECT_EQ(s.listenausgabe(), 9); }},
    {"BlanksAroundAnInteger", 8, QStringLiteral("   33   "), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 33); }},
    {"IntegerWithDecimalsRoundsHalfToEven", 8, QStringLiteral(" 32.5"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 32); }},
    // A refused line keeps its default, as the load's message says.
    {"LettersInAnIntegerLineKeepDefault", 8, QStringLiteral("abc"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"IntegerBeyond16BitsKeepsDefault", 8, QStringLiteral(" 40000"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"IntegerBeyondLongLongKeepsDefault", 8, QStringLiteral(" 33333333033330333333"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"NegativeIntegerBeyondLongLongKeepsDefault", 8, QStringLiteral("-99999999999999999999999"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"IntegerHalfBelowTheLowerLimit", 32, QStringLiteral("-32768.5"), [](const Settings &s) { EXPECT_EQ(s.bestandSortierung(), -32768); }},
    {"IntegerHalfAboveTheUpperLimitKeepsDefault", 8, QStringLiteral(" 32767.5"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 40); }},
    {"IntegerAtThe16BitLimit", 8, QStringLiteral(" 32767"), [](const Settings &s) { EXPECT_EQ(s.tageKalbungRindern(), 32767); }},
    {"RealWithCommaReadsUpToIt", 403, QStringLiteral("3,500"), [](const Settings &s) { EXPECT_DOUBLE_EQ(s.fettBasis(), 3.0); }},
    {"RealWithPoint", 403, QStringLiteral("3.5"), [](const Settings &s) { EXPECT_DOUBLE_EQ(s.fettBasis(), 3.5); }},
    {"EmptyRealLineIsZero", 403, QString(), [](const Settings &s) { EXPECT_DOUBLE_EQ(s.fettBasis(), 0.0); }},
    {"RealWithLettersIsZero", 403, QStringLiteral("x1.5"), [](const Settings &s) { EXPECT_DOUBLE_EQ(s.fettBasis(), 0.0); }},
    {"NegativeRealWithBlanks", 403, QStringLiteral("  -2.25 "), [](const Settings &s) { EXPECT_DOUBLE_EQ(s.fettBasis(), -2.25); }},
    {"TextKeptWithBlanks", 301 + 23, QStringLiteral("  Kopf  "), [](const Settings &s) { EXPECT_EQ(s.kopfzeilentext(), QStringLiteral("  Kopf  ")); }},
    {"DatumVonNoDateBecomesEmpty", 301 + 27, QStringLiteral("31.02.2003"), [](const Settings &s) { EXPECT_EQ(s.datumVon(), QString()); }},
    {"DatumVonLettersBecomeEmpty", 301 + 27, QStringLiteral("abc"), [](const Settings &s) { EXPECT_EQ(s.datumVon(), QString()); }},
    {"DatumVonShortDateStays", 301 + 27, QStringLiteral("1.1.03"), [](const Settings &s) { EXPECT_EQ(s.datumVon(), QStringLiteral("1.1.03")); }},
    {"DatumBisNoDateBecomesEmpty", 301 + 28, QStringLiteral("32.12.2003"), [](const Settings &s) { EXPECT_EQ(s.datumBis(), QString()); }},
    {"RasterWithoutBetriebsnummerIsReplaced", 301 + 56, QStringLiteral("select N_Traechtigkeit, ID from Tierdaten"),
     [](const Settings &s) { EXPECT_EQ(s.rasterabfrage(), Settings::standardRasterabfrage()); }},
    {"RasterWithoutNTraechtigkeitIsReplaced", 301 + 56, QStringLiteral("select Betriebsnummer, ID from Tierdaten"),
     [](const Settings &s) { EXPECT_EQ(s.rasterabfrage(), Settings::standardRasterabfrage()); }},
    {"RasterWithBothStays", 301 + 56, QStringLiteral("select N_Traechtigkeit, Lebensnr, Betriebsnummer from Tierdaten"),
     [](const Settings &s) { EXPECT_EQ(s.rasterabfrage(), QStringLiteral("select N_Traechtigkeit, Lebensnr, Betriebsnummer from Tierdaten")); }},
    {"RasterNamesAreCaseSensitive", 301 + 56, QStringLiteral("select n_traechtigkeit, betriebsnummer from Tierdaten"),
     [](const Settings &s) { EXPECT_EQ(s.rasterabfrage(), Settings::standardRasterabfrage()); }},
    {"FoldedTextLineIsTakenWhole", 301 + 4, QStringLiteral("Müller; 'Hof' \"#\""),
     [](const Settings &s) { EXPECT_EQ(s.betriebsanschrift(0), QStringLiteral("Müller; 'Hof' \"#\"")); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, ::testing::ValuesIn(loadCases),
                         [](const auto &p) { return std::string(p.param.name); });

// The file is joined with LF only; the load still reads 423 lines, slot 5 as 4 and the real at
// entry 402 as 0.6, so a bare LF ends a line just like CR LF.
TEST_F(SettingsFile, BareLineFeedsAreReadAsLineEnds)
{
    QStringList lines = defaultLines();
    lines[5] = QStringLiteral(" 4");
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringEncoder enc("windows-1252");
    f.write(enc(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    // Closing flushes the buffered bytes to disk before the load opens the file.
    f.close();
    Settings s;
    EXPECT_EQ(s.einstellungenladen(path()), 423);
    EXPECT_EQ(s.anzeigefilter(), 4);
    EXPECT_DOUBLE_EQ(s.milchpreis(), 0.6);
}

TEST_F(SettingsFile, WriteFailureIsReported)
{
    Settings a;
    QString error;
    // A folder that does not exist.
    EXPECT_FALSE(a.einstellungenspeichern(QDir(dir.path()).filePath(QStringLiteral("fehlt/EINSTELL.K90")), &error));
    // The error text is filled whenever saving returns false.
    EXPECT_FALSE(error.isEmpty());
    // A name taken by a folder: the new content cannot replace it, and nothing is left behind.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("EINSTELL.K90")));
    error.clear();
    EXPECT_FALSE(a.einstellungenspeichern(path(), &error));
    EXPECT_FALSE(error.isEmpty());
    // entryList with QDir::Files leaves out the EINSTELL.K90 folder itself, so a count of 0 means
    // no file of any name was left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

// The file is in code page 1252 as every other file of the program, read and written through the
// program's one table: umlauts, "€" and "ž" are one byte each, and the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of their Latin-1
// value, the same characters every other file reads them as. Saving after the load writes the
// bytes the file had.
TEST_F(SettingsFile, TextLinesInCodePage1252ThroughTheProgramsTable)
{
    // Splitting the default content at LF gives 423 lines plus the empty piece after the final CR
    // LF, each line still ending in CR, hence the \r on the replaced lines.
    QList<QByteArray> zeilen = Settings().toFileContent().split('\n');
    ASSERT_EQ(zeilen.size(), Settings::Zeilenzahl + 1);
    // Text slot 23 is entry 324, read back by kopfzeilentext, and slot 4 is entry 305, read back
    // by betriebsanschrift(0).
    const int kopfzeile = Settings::WerteCount + 23;
    const int inhaber = Settings::WerteCount + 4;
    zeilen[kopfzeile] = QByteArray("Herde \x81\x8D\x8F\x90\x9D Ende\r");
    zeilen[inhaber] = QByteArray("J\xF6rg M\xFCller-\xC4\xDF \x80 \x9E\xE9\r");
    const QByteArray datei = zeilen.join('\n');
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datei);
    }
    Settings s;
    const kerfa::EinstellungenLadebericht bericht = s.laden(path());
    EXPECT_FALSE(bericht.beschaedigt) << bericht.grund.toStdString();
    EXPECT_EQ(s.kopfzeilentext(), QStringLiteral(u"Herde \u0081\u008D\u008F\u0090\u009D Ende"));
    EXPECT_EQ(s.betriebsanschrift(0), QStringLiteral(u"Jörg Müller-Äß € žé"));
    // The content built right after loading already matches byte for byte; the saved file is then
    // checked on disk as well.
    EXPECT_EQ(s.toFileContent(), datei);
    ASSERT_TRUE(s.einstellungenspeichern(path()));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), datei);
}

// A character the code page does not hold is written as "?", one for each character (a character
// outside the basic plane too), as every other file of the program writes it; never the control
// byte SUB (0x1A).
TEST_F(SettingsFile, CharacterOutsideTheCodePageIsWrittenAsQuestionMark)
{
    struct Fall
    {
        QString text;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {QStringLiteral(u"Łódź → Weide"), QByteArray("?\xF3" "d? ? Weide")},
        {QStringLiteral(u"Kuh 🐄 Nr. 5"), QByteArray("Kuh ? Nr. 5")},
        {QStringLiteral(u"Größe 5 €"), QByteArray("Gr\xF6\xDF" "e 5 \x80")},
    };
    // A fresh store each round, so only the header text differs from the defaults; the same path
    // is overwritten each time.
    for (const Fall &fall : faelle) {
        Settings s;
        s.setKopfzeilentext(fall.text);
        ASSERT_TRUE(s.einstellungenspeichern(path()));
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Searches the whole file, not just the header line.
        EXPECT_FALSE(bytes.contains('\x1a')) << fall.text.toStdString();
        // Entry 324 still ends in CR because the file is split at LF only.
        EXPECT_EQ(bytes.split('\n').value(Settings::WerteCount + 23), fall.bytes + '\r') << fall.text.toStdString();
    }
}

TEST(LeadingNumber, Rule)
{
    struct Case { const char *in; double value; bool found; };
    // leadingNumber reads the longest leading decimal number after blanks: a sign and one point
    // are taken, while a comma, a letter or an exponent ends it, so "1e3" gives 1; found tells
    // whether any digit was read, so "-" alone gives 0 and false.
    const Case cases[] = {
        {"3.5", 3.5, true}, {"3,5", 3, true}, {"", 0, false}, {"abc", 0, false}, {"-2.5x", -2.5, true},
        {"+7", 7, true}, {"  12", 12, true}, {".5", 0.5, true}, {"5.", 5, true}, {"1e3", 1, true}, {"-", 0, false},
    };
    for (const Case &c : cases) {
        // found starts true, so a false result shows the function cleared it itself.
        bool found = true;
        EXPECT_DOUBLE_EQ(kerfa::leadingNumber(QString::fromUtf8(c.in), &found), c.value) << c.in;
        EXPECT_EQ(found, c.found) << c.in;
    }
}
