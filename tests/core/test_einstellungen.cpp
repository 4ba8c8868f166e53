// The settings dialog's logic: binding of every field to its slot, the leave rules, the standard
// buttons, the farm-number copy and the repair of the birth notice file.
#include "core/einstellungen.h"
#include "core/settings.h"
#include "testcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using kerfa::EinstellungenLogik;
using kerfa::Settings;
using kerfa::Ui;
using kerfa::test::TestContext;

namespace {

// Each test gets a fresh context with its own temporary folder. The dialog logic reads and writes
// tc.settings through tc.ctx.
class Einstellungen : public ::testing::Test
{
protected:
    TestContext tc;
    EinstellungenLogik logik{tc.ctx};

    // Reads EINSTELL.K90 from the test folder into a new Settings, so checks see what reached the
    // disk rather than the slots in memory.
    Settings vonDatei()
    {
        Settings s;
        s.einstellungenladen(QDir(tc.dir.path()).filePath(QStringLiteral("EINSTELL.K90")));
        return s;
    }
    // Inserts one animal with its Selektiert mark and an optional farm number, and returns the new
    // ID for later read-back.
    qint64 tier(const QString &lebensnr, const QString &selektiert, const QString &betrieb = QString())
    {
        return tc.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lebensnr},
                                                            {QStringLiteral("Selektiert"), selektiert},
                                                            {QStringLiteral("Betriebsnummer"), betrieb}});
    }
    QString betriebsnummerVon(qint64 id)
    {
        return tc.db().scalar(QStringLiteral("select Betriebsnummer from Tierdaten where ID = ?"), {id}).toString();
    }
};

} // namespace

TEST_F(Einstellungen, OpeningShowsTheSlots)
{
    tc.settings.setEigeneBetriebsnummer(QStringLiteral("276090000001"));
    tc.settings.setBetriebsanschrift(4, QStringLiteral("Hofweg"));
    tc.settings.setHitMeldemodus(1);
    tc.settings.setKesselHinweis(2);
    tc.settings.setListenausgabe(2);
    tc.settings.setKostenKalbung(12.5);
    tc.settings.setVorgabeRasse(QStringLiteral("Jersey 03"));
    tc.settings.setVorgabeVerbleib(QStringLiteral("2 = zur Mast im eigenen Betrieb"));
    tc.settings.setEinstellungenRegister(3);
    logik.oeffnen();
    EXPECT_EQ(logik.t[0], QStringLiteral("276090000001"));
    EXPECT_EQ(logik.t[5], QStringLiteral("Hofweg"));
    EXPECT_EQ(logik.optihit, 1);
    // Fields that were not set show their default values, each in its own format: whole days, two
    // decimals for the price, three for the bonuses, one for the milk limit.
    EXPECT_EQ(logik.tzahl[0], QStringLiteral("40"));
    EXPECT_EQ(logik.tzahl[4], QStringLiteral("285"));
    EXPECT_EQ(logik.tzahl[5], QStringLiteral("500"));
    EXPECT_EQ(logik.tzahl[6], QStringLiteral("20"));
    EXPECT_EQ(logik.tzahl[7], QStringLiteral("60"));
    EXPECT_EQ(logik.tzahl[8], QStringLiteral("14"));
    EXPECT_TRUE(logik.kon[0]);
    EXPECT_EQ(logik.tzahlmlp[0], QStringLiteral("305"));
    EXPECT_EQ(logik.tzahlmlp[3], QStringLiteral("0.60"));
    EXPECT_EQ(logik.tzahlmlp[6], QStringLiteral("0.020"));
    // The first-run 0 stands until a field of the tab is left.
    EXPECT_EQ(logik.tzahlmlp[8], QStringLiteral("0"));
    EXPECT_EQ(logik.tzahlfutter[0], QStringLiteral("450"));
    EXPECT_EQ(logik.tzahlfutter[1], QStringLiteral("35.50"));
    EXPECT_EQ(logik.tzahlfutter[3], QStringLiteral("3.17"));
    EXPECT_EQ(logik.tzahlfutter[4], QStringLiteral("25.0"));
    EXPECT_EQ(logik.tzahlfutter[6], QStringLiteral("5000"));
    EXPECT_EQ(logik.optix, 2);
    EXPECT_EQ(logik.opti, 2);
    EXPECT_EQ(logik.tdat, QStringLiteral("15.06.2009"));
    EXPECT_EQ(logik.kom, QStringLiteral(" | "));
    // Default costs are right-aligned to seven characters with two decimals, so 12.5 shows as "
    // 12.50".
    EXPECT_EQ(logik.tzahlvorgabe[0], QStringLiteral("   0.00"));
    EXPECT_EQ(logik.tzahlvorgabe[3], QStringLiteral("  12.50")); // Kalbung is the fourth field
    // Index 0 of each list is the empty entry. "Jersey 03" sits at index 3, so komvor[0] is 3.
    ASSERT_EQ(logik.komvorListe[0].size(), 73);                    // empty entry and 72 breeds
    EXPECT_EQ(logik.komvorListe[0][3], QStringLiteral("Jersey 03"));
    EXPECT_EQ(logik.komvor[0], 3);
    EXPECT_EQ(logik.komvor[1], 0); // the empty text is the list's first, empty entry
    EXPECT_EQ(logik.komvor[2], 3);
    EXPECT_EQ(logik.sstab, 3);
}

// A tank hint of 7 is rewritten in the slot itself as soon as the dialog opens. Unknown codes for
// the notice mode and the list output select no button (-1).
TEST_F(Einstellungen, OpeningRepairsAHintAboveTwoAndKeepsUnknownOptions)
{
    tc.settings.setKesselHinweis(7);
    tc.settings.setHitMeldemodus(5);
    tc.settings.setListenausgabe(-1);
    logik.oeffnen();
    EXPECT_EQ(tc.settings.kesselHinweis(), 1);
    EXPECT_EQ(logik.optix, 1);
    EXPECT_EQ(logik.optihit, -1);
    EXPECT_EQ(logik.opti, -1);
    // Setting the notice folder keeps closing from switching notices off, as
    // ClosingWithoutHaiTierTurnsNoticesOff shows.
    tc.ctx.HitMeldeordner = tc.dir.path();
    logik.schliessen();
    // No chosen button: the slots keep their values.
    EXPECT_EQ(tc.settings.hitMeldemodus(), 5);
    EXPECT_EQ(tc.settings.listenausgabe(), -1);
}

TEST_F(Einstellungen, EveryFieldReachesItsSlotAndTheFile)
{
    tc.ctx.HitMeldeordner = tc.dir.path();
    logik.oeffnen();
    // Every field gets a distinct value, so a field bound to the wrong slot shows up below.
    const char *t[] = {"DE 27609 0000 001", "Hofbauer", "Dorfstr. 1", "12345 Feld", "0123/456", "Bemerkung X"};
    for (int i = 0; i < 6; ++i)
        logik.t[i] = QString::fromUtf8(t[i]);
    logik.optihit = 0;
    const char *tzahl[] = {"41", "43", "22", "246", "286", "501", "21", "45", "9"};
    for (int i = 0; i < 9; ++i)
        logik.tzahl[i] = QString::fromLatin1(tzahl[i]);
    // kon[0] and kon[1] become the cycle check and the birth-date check, stored as 0 and 1.
    logik.kon = {false, true};
    const char *mlp[] = {"300", "400", "30", "0.45", "4.10", "3.40", "0.030", "0.025", "35"};
    for (int i = 0; i < 9; ++i)
        logik.tzahlmlp[i] = QString::fromLatin1(mlp[i]);
    const char *futter[] = {"460", "36.00", "90", "3.20", "30.0", "12.00", "4000"};
    for (int i = 0; i < 7; ++i)
        logik.tzahlfutter[i] = QString::fromLatin1(futter[i]);
    // The eleven check boxes are stored in order, from meldungTieruebernahme through
    // filterHinweisAus, as the checks below show entry by entry.
    logik.konsonst = {false, false, true, false, true, true, false, false, false, true, true};
    logik.optix = 0;
    logik.tdat = QStringLiteral("01.02.2010");
    logik.opti = 1;
    logik.tsonst0 = QStringLiteral("Mein Kopf");
    // Underscores stand for blanks, so "_;_" is stored as " ; ".
    logik.kom = QStringLiteral("_;_");
    const char *vorgabe[] = {"1.10", "2.20", "3.30", "4.40", "5.50", "6.60"};
    for (int i = 0; i < 6; ++i)
        logik.tzahlvorgabe[i] = QString::fromLatin1(vorgabe[i]);
    // Each index picks an entry from its own list. Index 2 of the birth list gives "1 = ohne Hilfe
    // oder Helfer", and index 10 of the whereabouts list gives "9 = Missgeburt".
    logik.komvor = {5, 2, 10};
    logik.sstab = 7;
    ASSERT_TRUE(logik.schliessen());

    const Settings s = vonDatei();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.text(3 + i), QString::fromUtf8(t[i])) << i;
    EXPECT_EQ(s.hitMeldemodus(), 0);
    EXPECT_EQ(s.tageKalbungRindern(), 41);
    EXPECT_EQ(s.tageKalbungBesamung(), 43);
    EXPECT_EQ(s.tageBesamungTraechtigkeit(), 22);
    EXPECT_EQ(s.tageBesamungTrocken(), 246);
    EXPECT_EQ(s.tragezeit(), 286);
    EXPECT_EQ(s.tageGeburtBesamung(), 501);
    EXPECT_EQ(s.toleranztage(), 21);
    EXPECT_EQ(s.zeilenProSeite(), 45);
    EXPECT_EQ(s.sicherungsIntervall(), 9);
    EXPECT_EQ(s.zyklusPruefen(), 0);
    EXPECT_EQ(s.geburtsdatumPruefen(), 1);
    EXPECT_EQ(s.melktageLeistung305(), 300);
    EXPECT_EQ(s.maxMelktage(), 400);
    EXPECT_EQ(s.maxPruefabstand(), 30);
    EXPECT_EQ(s.melktageStandard(), 35);
    EXPECT_DOUBLE_EQ(s.milchpreis(), 0.45);
    EXPECT_DOUBLE_EQ(s.fettBasis(), 4.1);
    EXPECT_DOUBLE_EQ(s.eiweissBasis(), 3.4);
    EXPECT_DOUBLE_EQ(s.fettZuschlag(), 0.03);
    EXPECT_DOUBLE_EQ(s.eiweissZuschlag(), 0.025);
    EXPECT_DOUBLE_EQ(s.rpErhaltung(), 460);
    EXPECT_DOUBLE_EQ(s.mjErhaltung(), 36);
    EXPECT_DOUBLE_EQ(s.rpJeLiter(), 90);
    EXPECT_DOUBLE_EQ(s.mjJeLiter(), 3.2);
    EXPECT_DOUBLE_EQ(s.maxMilchmenge(), 30);
    EXPECT_DOUBLE_EQ(s.maxTrockensubstanz(), 12);
    EXPECT_DOUBLE_EQ(s.minRohfaser(), 4000);
    EXPECT_EQ(s.meldungTieruebernahme(), 0);
    EXPECT_EQ(s.datumImKopf(), 0);
    EXPECT_EQ(s.seitenAngabe(), 1);
    EXPECT_EQ(s.kesselKorrigieren(), 0);
    EXPECT_EQ(s.anzahlLetzteSeite(), 1);
    EXPECT_EQ(s.buchungenAbsteigend(), 1);
    EXPECT_EQ(s.loeschenNachfrage(), 0);
    EXPECT_EQ(s.quittungston(), 0);
    EXPECT_EQ(s.termineBeimStart(), 0);
    EXPECT_EQ(s.termineOhneNachfrage(), 1);
    EXPECT_EQ(s.filterHinweisAus(), 1);
    EXPECT_EQ(s.kesselHinweis(), 0);
    EXPECT_EQ(s.listenausgabe(), 1);
    EXPECT_EQ(s.kopfzeilentext(), QStringLiteral("Mein Kopf"));
    EXPECT_EQ(s.spaltentrenner(), QStringLiteral(" ; "));
    EXPECT_DOUBLE_EQ(s.kostenRindern(), 1.1);
    EXPECT_DOUBLE_EQ(s.kostenTraechtigkeit(), 2.2);
    EXPECT_DOUBLE_EQ(s.kostenTrocken(), 3.3);
    EXPECT_DOUBLE_EQ(s.kostenKalbung(), 4.4);
    EXPECT_DOUBLE_EQ(s.wertKalb(), 5.5);
    EXPECT_DOUBLE_EQ(s.gewichtKalb(), 6.6);
    EXPECT_EQ(s.vorgabeRasse(), logik.komvorListe[0][5]);
    EXPECT_EQ(s.vorgabeGeburtsverlauf(), QStringLiteral("1 = ohne Hilfe oder Helfer"));
    EXPECT_EQ(s.vorgabeVerbleib(), QStringLiteral("9 = Missgeburt"));
    // The slot in memory keeps tab 7, but the file gets 0, so only the next start falls back to
    // the first tab.
    EXPECT_EQ(tc.settings.einstellungenRegister(), 7);
    EXPECT_EQ(s.einstellungenRegister(), 0); // 7 is above 6: the next start opens tab 0
    // A valid working date also becomes the context's working date.
    EXPECT_EQ(tc.ctx.Arbeitsdatum, QStringLiteral("01.02.2010"));
    EXPECT_TRUE(tc.ui.shown.isEmpty());

    // Opened again in the same run, the dialog shows what was stored.
    EinstellungenLogik wieder(tc.ctx);
    wieder.oeffnen();
    EXPECT_EQ(wieder.sstab, 7);
    EXPECT_EQ(wieder.tzahlmlp[3], QStringLiteral("0.45"));
    EXPECT_EQ(wieder.kom, QStringLiteral(" ; "));
    EXPECT_EQ(wieder.komvor[1], 2);
}

// 40.5 rounds to 40 and 41.5 to 42, because halves go to the even number. An empty field stores 0,
// and "12ab" stores its leading number, 12.
TEST_F(Einstellungen, IntegerFieldsRoundHalfToEvenAndEmptyIsZero)
{
    logik.oeffnen();
    logik.tzahl[0] = QStringLiteral("40.5");
    logik.tzahl[1] = QStringLiteral("41.5");
    logik.tzahl[2] = QString();
    logik.tzahl[3] = QStringLiteral("12ab");
    logik.speichern();
    EXPECT_EQ(tc.settings.tageKalbungRindern(), 40);
    EXPECT_EQ(tc.settings.tageKalbungBesamung(), 42);
    EXPECT_EQ(tc.settings.tageBesamungTraechtigkeit(), 0);
    EXPECT_EQ(tc.settings.tageBesamungTrocken(), 12);
}

// One storing case: the name for the test title, the change made to the dialog, and the check run
// on the slots and the context.
struct SpeicherFall
{
    const char *name;
    std::function<void(EinstellungenLogik &)> eingabe;
    std::function<void(const Settings &, const TestContext &)> pruefen;
};

class EinstellungenSpeichern : public Einstellungen, public ::testing::WithParamInterface<SpeicherFall>
{
};

// Lets GoogleTest print a parameter by its name rather than by its raw bytes.
void PrintTo(const SpeicherFall &f, std::ostream *os) { *os << f.name; }

// Each case opens the dialog, changes one field, stores, and checks only the affected slot.
TEST_P(EinstellungenSpeichern, Storing)
{
    tc.ctx.HitMeldeordner = tc.dir.path();
    logik.oeffnen();
    GetParam().eingabe(logik);
    logik.speichern();
    GetParam().pruefen(tc.settings, tc);
}

// Fewer than 30 rows per page are raised to 30 only on storing, because leaving that field does no
// check. The separator turns underscores into blanks and is cut to three characters. On storing, "
// 12,5" is read up to the comma and becomes 12. 99999 is capped at 32767, the largest 16-bit
// signed value, so it does not wrap.
const SpeicherFall speicherFaelle[] = {
    {"RowsPerPageBelow30Becomes30", [](EinstellungenLogik &l) { l.tzahl[7] = QStringLiteral("5"); },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.zeilenProSeite(), 30); }},
    {"RowsPerPage30Stays", [](EinstellungenLogik &l) { l.tzahl[7] = QStringLiteral("30"); },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.zeilenProSeite(), 30); }},
    {"SeparatorEntryWithBlanks", [](EinstellungenLogik &l) { l.kom = QStringLiteral("_|_"); },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.spaltentrenner(), QStringLiteral(" | ")); }},
    {"SeparatorTwoBlanks", [](EinstellungenLogik &l) { l.kom = QStringLiteral("__"); },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.spaltentrenner(), QStringLiteral("  ")); }},
    {"SeparatorCutToThree", [](EinstellungenLogik &l) { l.kom = QStringLiteral("abcd"); },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.spaltentrenner(), QStringLiteral("abc")); }},
    {"InvalidWorkingDateIsNotTaken", [](EinstellungenLogik &l) { l.tdat = QStringLiteral("31.02.2010"); },
     [](const Settings &, const TestContext &c) { EXPECT_EQ(c.ctx.Arbeitsdatum, QStringLiteral("15.06.2009")); }},
    {"ShortWorkingDateIsKeptComplete", [](EinstellungenLogik &l) { l.tdat = QStringLiteral("1.2.10"); },
     [](const Settings &, const TestContext &c) { EXPECT_EQ(c.ctx.Arbeitsdatum, QStringLiteral("01.02.2010")); }},
    {"RealsReadByLeadingNumber", [](EinstellungenLogik &l) { l.tzahlvorgabe[0] = QStringLiteral("  12,5"); },
     [](const Settings &s, const TestContext &) { EXPECT_DOUBLE_EQ(s.kostenRindern(), 12); }},
    {"NoBreedChosenStoresEmpty", [](EinstellungenLogik &l) { l.komvor[0] = -1; },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.vorgabeRasse(), QString()); }},
    {"HugeNumberIsClampedNotWrapped", [](EinstellungenLogik &l) { l.tzahl[0] = QStringLiteral("99999"); },
     [](const Settings &s, const TestContext &) { EXPECT_EQ(s.tageKalbungRindern(), 32767); }},
};

// The parameter's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, EinstellungenSpeichern, ::testing::ValuesIn(speicherFaelle),
                         [](const auto &p) { return std::string(p.param.name); });

// ---- Leave rules ----

struct VerlassenFall
{
    const char *name;
    int tab;             // 1 tzahl, 2 tzahlmlp, 3 tzahlfutter, 7 tzahlvorgabe
    // The index, within the chosen tab's array, of the field that gets the input and is left.
    int feld;
    const char *eingabe;
    int geprueft;        // field whose text is checked afterwards (in the same array)
    const char *erwartet;
    bool hinweis;        // the out-of-range information is shown
};

void PrintTo(const VerlassenFall &f, std::ostream *os) { *os << f.name; }

class EinstellungenVerlassen : public Einstellungen, public ::testing::WithParamInterface<VerlassenFall>
{
};

TEST_P(EinstellungenVerlassen, LeaveRule)
{
    const VerlassenFall &f = GetParam();
    logik.oeffnen();
    // The milk-tab default is set first, so resetting the first-run zero on leave cannot change
    // the outcome of the cases for that tab.
    logik.tzahlmlp[8] = QStringLiteral("30");
    // feld receives the input and ziel is the field checked afterwards. Both point into the arrays
    // of logik.
    QString *feld = nullptr;
    QString *ziel = nullptr;
    switch (f.tab) {
    case 1: feld = &logik.tzahl[f.feld]; ziel = &logik.tzahl[f.geprueft]; break;
    case 2: feld = &logik.tzahlmlp[f.feld]; ziel = &logik.tzahlmlp[f.geprueft]; break;
    case 3: feld = &logik.tzahlfutter[f.feld]; ziel = &logik.tzahlfutter[f.geprueft]; break;
    default: feld = &logik.tzahlvorgabe[f.feld]; ziel = &logik.tzahlvorgabe[f.geprueft]; break;
    }
    *feld = QString::fromLatin1(f.eingabe);
    switch (f.tab) {
    case 1: logik.tzahlVerlassen(f.feld); break;
    case 2: logik.tzahlmlpVerlassen(f.feld); break;
    case 3: logik.tzahlfutterVerlassen(f.feld); break;
    default: logik.tzahlvorgabeVerlassen(f.feld); break;
    }
    EXPECT_EQ(*ziel, QString::fromLatin1(f.erwartet));
    // Only the cycle fields on tab 1 warn and keep the value. The other tabs replace a bad value
    // without a message.
    if (f.hinweis) {
        ASSERT_EQ(tc.ui.shown.size(), 1);
        EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Bitte beachten Sie, dass der zuletzt geänderte Wert außerhalb den "
                                                   "theoretischen Grenzen liegt."));
    } else {
        EXPECT_TRUE(tc.ui.shown.isEmpty()) << tc.ui.lastText().toStdString();
    }
}

// Calving to heat warns outside 15 to 150. Birth to insemination warns only below 350 and has no
// upper bound. Tolerance above 30 or below 0 silently becomes 20, and a backup interval of 0
// becomes 14. Bad milk and feed values fall back to fixed defaults and are rewritten with a point
// and a set number of decimals, so 0.0255 becomes "0.026". Default costs have no bounds.
const VerlassenFall verlassenFaelle[] = {
    {"CalvingHeatTooShortWarnsAndKeeps", 1, 0, "10", 0, "10", true},
    {"CalvingHeatLowerBoundInside", 1, 0, "15", 0, "15", false},
    {"CalvingHeatUpperBoundInside", 1, 0, "150", 0, "150", false},
    {"CalvingHeatAboveWarns", 1, 0, "151", 0, "151", true},
    {"CalvingInseminationBelowWarns", 1, 1, "14", 1, "14", true},
    {"PregnancyCheck250Inside", 1, 2, "250", 2, "250", false},
    {"DryOff99Warns", 1, 3, "99", 3, "99", true},
    {"Gestation351Warns", 1, 4, "351", 4, "351", true},
    {"BirthToInsemination350Inside", 1, 5, "350", 5, "350", false},
    {"BirthToInsemination349Warns", 1, 5, "349", 5, "349", true},
    {"BirthToInseminationHasNoUpperBound", 1, 5, "999", 5, "999", false},
    {"ToleranceAbove30BecomesSilently20", 1, 6, "45", 6, "20", false},
    {"Tolerance30Stays", 1, 6, "30", 6, "30", false},
    {"ToleranceLeftItselfAbove30", 1, 6, "31", 6, "20", false},
    {"ToleranceNegativeBecomes20", 1, 6, "-1", 6, "20", false},
    {"BackupIntervalZeroBecomes14", 1, 8, "0", 8, "14", false},
    {"BackupIntervalOneStays", 1, 8, "1", 8, "1", false},
    {"RowsPerPageHasNoLeaveCheck", 1, 7, "5", 7, "5", false},
    {"MilkDays305OutsideBecomes305", 2, 0, "199", 0, "305", false},
    {"MilkDays305Inside", 2, 0, "400", 0, "400", false},
    {"MaxMilkDaysOutsideBecomes365", 2, 1, "4001", 1, "365", false},
    {"AverageMilkDaysBelow7Becomes30", 2, 8, "6", 8, "30", false},
    {"AverageMilkDays7Stays", 2, 8, "7", 8, "7", false},
    {"PriceReformattedWithPoint", 2, 3, "0,5", 3, "0.50", false},
    {"PriceTooLowBecomes040", 2, 3, "0.05", 3, "0.40", false},
    {"PriceLowerBoundInside", 2, 3, "0.1", 3, "0.10", false},
    {"FatOutsideBecomes350", 2, 4, "11", 4, "3.50", false},
    {"FatBonusThreeDecimals", 2, 6, "0.0255", 6, "0.026", false},
    {"FatBonusTooSmallBecomes0020", 2, 6, "0.0004", 6, "0.020", false},
    {"ProteinBonusLettersBecome0020", 2, 7, "abc", 7, "0.020", false},
    {"FeedProteinOutsideBecomes450", 3, 0, "1000", 0, "450", false},
    {"FeedEnergyTwoDecimals", 3, 1, "36", 1, "36.00", false},
    {"FeedEnergyOutsideBecomes3550", 3, 1, "9", 1, "35.50", false},
    {"FeedMilkLimitOneDecimal", 3, 4, "30", 4, "30.0", false},
    {"FeedFibreBelowBecomes3000", 3, 6, "999", 6, "3000", false},
    {"FeedFibre1000Inside", 3, 6, "1000", 6, "1000", false},
    {"DefaultCostTwoDecimals", 7, 0, "12,5", 0, "12.50", false},
    {"DefaultCostNotChecked", 7, 2, "99999", 2, "99999.0", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, EinstellungenVerlassen, ::testing::ValuesIn(verlassenFaelle),
                         [](const auto &p) { return std::string(p.param.name); });

// The tolerance is checked whenever any cycle field is left. Leaving field 0 or field 8 resets
// field 6 to 20.
TEST_F(Einstellungen, ToleranceIsResetWhenAnyCycleFieldIsLeft)
{
    logik.oeffnen();
    logik.tzahl[6] = QStringLiteral("45");
    logik.tzahlVerlassen(0);
    EXPECT_EQ(logik.tzahl[6], QStringLiteral("20"));
    logik.tzahl[6] = QStringLiteral("-1");
    logik.tzahlVerlassen(8);
    EXPECT_EQ(logik.tzahl[6], QStringLiteral("20"));
}

// The first-run 0 of the average milk days becomes 30 when any field of the milk tab is left, even
// a different field.
TEST_F(Einstellungen, LeavingAMilkFieldResetsTheFirstRunZero)
{
    logik.oeffnen();
    ASSERT_EQ(logik.tzahlmlp[8], QStringLiteral("0"));
    logik.tzahlmlpVerlassen(0);
    EXPECT_EQ(logik.tzahlmlp[8], QStringLiteral("30"));
}

// Out-of-range values read from the slots are reset on opening: a price of 0.05 becomes 0.40, and
// a minimum fibre of 20000 becomes 3000.
TEST_F(Einstellungen, OpeningResetsRealsOutOfRange)
{
    tc.settings.setMilchpreis(0.05);
    tc.settings.setMinRohfaser(20000);
    logik.oeffnen();
    EXPECT_EQ(logik.tzahlmlp[3], QStringLiteral("0.40"));
    EXPECT_EQ(logik.tzahlfutter[6], QStringLiteral("3000"));
}

TEST_F(Einstellungen, WorkingDateFieldIsCompletedOrRestored)
{
    logik.oeffnen();
    // A lone day is completed with the month and year of the current date, 15.06.2009. Unreadable
    // text brings that date back.
    logik.tdat = QStringLiteral("7");
    logik.tdatVerlassen();
    EXPECT_EQ(logik.tdat, QStringLiteral("07.06.2009"));
    logik.tdat = QStringLiteral("abc");
    logik.tdatVerlassen();
    EXPECT_EQ(logik.tdat, QStringLiteral("15.06.2009"));
    // Clicking shows the calendar. Picking a day writes it to the field and hides the calendar.
    // calendDatum still gives 15 June 2009 afterwards.
    logik.calenderKlick();
    EXPECT_TRUE(logik.calendSichtbar);
    logik.calendTagGewaehlt(QDate(2010, 3, 4));
    EXPECT_EQ(logik.tdat, QStringLiteral("04.03.2010"));
    EXPECT_FALSE(logik.calendSichtbar);
    EXPECT_EQ(logik.calendDatum(), QDate(2009, 6, 15));
}

// ---- Standard buttons ----

TEST_F(Einstellungen, StandardButtonsSetTheirOwnValues)
{
    // Every field gets a non-standard value first, so the effect of each standard button can be
    // seen.
    logik.oeffnen();
    for (QString &f : logik.tzahl)
        f = QStringLiteral("1");
    logik.kon = {false, false};
    for (QString &f : logik.tzahlmlp)
        f = QStringLiteral("1");
    for (QString &f : logik.tzahlfutter)
        f = QStringLiteral("1");
    logik.konsonst.fill(false);
    logik.konsonst[2] = logik.konsonst[5] = logik.konsonst[9] = logik.konsonst[10] = true;
    logik.tsonst0 = QStringLiteral("x");
    logik.opti = 2;
    logik.optix = 2;
    logik.kom = QStringLiteral(";");

    // One Yes for each of the four buttons, 0 to 3. Each button asks before it overwrites
    // anything.
    tc.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::Yes};
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(logik.standard(k));
    ASSERT_EQ(tc.ui.shown.size(), 4);
    EXPECT_EQ(tc.ui.shown[0].text,
              QStringLiteral("Sollen die aktuellen Werte wirklich mit den Standard-Werten überschrieben werden?"));
    EXPECT_EQ(tc.ui.shown[0].kind, kerfa::ScriptedUi::Shown::Question);

    const QStringList zyklus = {"40", "42", "21", "245", "285", "500", "20"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(logik.tzahl[i], zyklus[i]);
    EXPECT_EQ(logik.tzahl[7], QStringLiteral("1")); // not part of any standard button
    EXPECT_EQ(logik.tzahl[8], QStringLiteral("1"));
    EXPECT_TRUE(logik.kon[0] && logik.kon[1]);
    const QStringList mlp = {"305", "365", "0", "0.40", "3.50", "3.50", "0.020", "0.020", "30"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(logik.tzahlmlp[i], mlp[i]);
    const QStringList futter = {"450", "35.50", "85", "3.17", "25.0", "11.50", "3000"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(logik.tzahlfutter[i], futter[i]);
    // The check boxes get their standard pattern. The header text is cleared and the list output
    // is set to 0, while the tank hint and the separator stay as they were.
    const bool konsonst[] = {true, true, false, true, true, true, true, true, true, false, false};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(logik.konsonst[i], konsonst[i]) << i;
    EXPECT_EQ(logik.tsonst0, QString());
    EXPECT_EQ(logik.opti, 0);
    EXPECT_EQ(logik.optix, 2);
    EXPECT_EQ(logik.kom, QStringLiteral(";"));

    // Only the controls changed; the slots follow at the next storing.
    EXPECT_DOUBLE_EQ(tc.settings.milchpreis(), 0.6);
    // Storing writes the standard values into the slots: price 0.40, fibre 3000, average milk days
    // 30.
    logik.speichern();
    EXPECT_DOUBLE_EQ(tc.settings.milchpreis(), 0.4);
    EXPECT_DOUBLE_EQ(tc.settings.minRohfaser(), 3000);
    EXPECT_EQ(tc.settings.melktageStandard(), 30);
}

TEST_F(Einstellungen, StandardButtonAnsweredNoChangesNothing)
{
    logik.oeffnen();
    logik.tzahl[0] = QStringLiteral("99");
    tc.ui.answers = {Ui::Answer::No};
    // Answering No makes standard return false and leaves the typed 99 in place.
    EXPECT_FALSE(logik.standard(0));
    EXPECT_EQ(logik.tzahl[0], QStringLiteral("99"));
}

// ---- Closing ----

TEST_F(Einstellungen, ClosingWithoutHaiTierTurnsNoticesOff)
{
    tc.settings.setHitMeldemodus(0);
    // An empty notice folder means the notice program was not found. Closing then forces notice
    // mode 2, both in memory and in the file.
    tc.ctx.HitMeldeordner.clear();
    logik.oeffnen();
    ASSERT_TRUE(logik.schliessen());
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Hinweis:\n\nDie Bestandsänderungen können zur Zeit nicht gemeldet "
                                               "werden, weil die Programm Hai-Tier nicht installiert bzw. nicht "
                                               "gefunden wurde. Weiteres siehe unter 'Aktionen/Meldungen zu HIT'"));
    EXPECT_EQ(tc.settings.hitMeldemodus(), 2);
    EXPECT_EQ(vonDatei().hitMeldemodus(), 2);
}

TEST_F(Einstellungen, ClosingReportsAWriteFailure)
{
    tc.ctx.HitMeldeordner = tc.dir.path();
    // A folder with the name of the settings file makes writing it fail. schliessen returns false
    // and shows a critical message.
    ASSERT_TRUE(QDir(tc.dir.path()).mkdir(QStringLiteral("EINSTELL.K90")));
    logik.oeffnen();
    EXPECT_FALSE(logik.schliessen());
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_TRUE(tc.ui.lastText().startsWith(QStringLiteral("Die Einstellungen konnten nicht in die Datei")));
    EXPECT_EQ(tc.ui.shown[0].icon, Ui::Icon::Critical);
}

TEST_F(Einstellungen, HelpSetsTheKey)
{
    int gezeigt = 0;
    // The callback stands in for showing help, so the test can count that hilfe calls it exactly
    // once.
    logik.hilfeAnzeigen = [&] { ++gezeigt; };
    logik.hilfe();
    EXPECT_EQ(tc.ctx.Hilfeschluessel, QStringLiteral("KO_Einstellungen"));
    EXPECT_EQ(gezeigt, 1);
}

// ---- Farm number into the selected animals ----

TEST_F(Einstellungen, FarmNumberIsCleanedAndCopiedToSelectedAnimals)
{
    tc.settings.setHitMeldemodus(0);
    // Animal a has no farm number, b is unselected, and c is selected with a different farm
    // number.
    const qint64 a = tier(QStringLiteral("DE 01 111"), QStringLiteral("X"));
    const qint64 b = tier(QStringLiteral("DE 01 222"), QString(), QStringLiteral("999999999999"));
    const qint64 c = tier(QStringLiteral("DE 01 333"), QStringLiteral("X"), QStringLiteral("111111111111"));
    logik.oeffnen();
    // The inserts above report their table too, so they are cleared first and only the copy's
    // report is checked.
    tc.gemeldeteTabellen.clear();   // the animals written above
    // Only the digits are kept: blanks, dashes, letters and the apostrophe are removed, leaving
    // "276090000001", which has 12 digits.
    logik.t[0] = QStringLiteral("DE 27-609-0000 001'");
    tc.ui.answers = {Ui::Answer::Yes};
    logik.betriebsnummerZuordnen();
    EXPECT_EQ(betriebsnummerVon(a), QStringLiteral("276090000001"));
    // Unselected animals keep their farm number. Selected ones take the new one, even over an
    // existing number.
    EXPECT_EQ(betriebsnummerVon(b), QStringLiteral("999999999999"));
    EXPECT_EQ(betriebsnummerVon(c), QStringLiteral("276090000001"));
    EXPECT_EQ(tc.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
    EXPECT_EQ(tc.ui.lastText(),
              QStringLiteral("Die Betriebsnummer 276090000001 wurde allen selektierten Tieren zugeordnet."));
    EXPECT_EQ(tc.settings.eigeneBetriebsnummer(), QStringLiteral("276090000001"));
    EXPECT_EQ(logik.t[0], QStringLiteral("DE 27-609-0000 001'")); // the field keeps what was typed
}

TEST_F(Einstellungen, FarmNumberOfElevenDigitsChangesNoAnimal)
{
    tc.settings.setHitMeldemodus(2);
    const qint64 a = tier(QStringLiteral("DE 01 111"), QStringLiteral("X"), QStringLiteral("111111111111"));
    logik.oeffnen();
    tc.gemeldeteTabellen.clear();   // the animal written above
    // Eleven digits are refused. No animal is changed and no table is reported.
    logik.t[0] = QStringLiteral("27609000000");
    tc.ui.answers = {Ui::Answer::Yes};
    logik.betriebsnummerZuordnen();
    EXPECT_EQ(betriebsnummerVon(a), QStringLiteral("111111111111"));
    EXPECT_TRUE(tc.gemeldeteTabellen.isEmpty());
    ASSERT_EQ(tc.ui.shown.size(), 2); // the question and the refusal; no hint with notices off
    EXPECT_EQ(tc.ui.lastText(),
              QStringLiteral("Die Betriebsnummer muß 12-stellig sein und wird deshalb nicht zugeordnet."));
}

TEST_F(Einstellungen, FarmNumberCopyAnsweredNoDoesNothing)
{
    const qint64 a = tier(QStringLiteral("DE 01 111"), QStringLiteral("X"), QStringLiteral("111111111111"));
    logik.oeffnen();
    logik.t[0] = QStringLiteral("276090000001");
    tc.ui.answers = {Ui::Answer::No};
    logik.betriebsnummerZuordnen();
    EXPECT_EQ(betriebsnummerVon(a), QStringLiteral("111111111111"));
    // With No, even the farm-number slot stays empty and only the question is shown.
    EXPECT_EQ(tc.settings.eigeneBetriebsnummer(), QString());
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Soll die Betriebsnummer wirklich auf alle Tiere übertragen werden?"));
}

// ---- Repair of geburt.in ----

struct ZeilenFall
{
    const char *name;
    QByteArray ein;
    QByteArray aus;
    bool geaendert;
};

void PrintTo(const ZeilenFall &f, std::ostream *os) { *os << f.name; }

class Geburtszeile : public ::testing::TestWithParam<ZeilenFall>
{
};

// Checks the cut on a single line in memory, without any dialog or file.
TEST_P(Geburtszeile, Cut)
{
    bool geaendert = false;
    EXPECT_EQ(kerfa::geburtszeilekorrigieren(GetParam().ein, &geaendert), GetParam().aus);
    EXPECT_EQ(geaendert, GetParam().geaendert);
}

// Text from " = " up to the next ';' is cut, and the code before it stays. "1 = x;2 = y" gives
// "1;2 = y", because the second marker has no ';' after it. "a=b" has no blanks around '=' and
// stays as it is. The flag is set only when the text changed.
const ZeilenFall zeilenFaelle[] = {
    {"TwoListTexts", "276090000001;DE0123;01.02.2009;01;W;;1 = ohne Hilfe oder Helfer;2 = zur Mast im eigenen Betrieb;",
     "276090000001;DE0123;01.02.2009;01;W;;1;2;", true},
    {"CodesOnly", "276090000001;DE0123;01.02.2009;01;W;;1;2;", "276090000001;DE0123;01.02.2009;01;W;;1;2;", false},
    {"HeaderUnchanged", "BNR15;LOM;GEB_DATR;RASSE;GESCHL;LOM_MUTTER;KALBVERL;VERBLEIB;",
     "BNR15;LOM;GEB_DATR;RASSE;GESCHL;LOM_MUTTER;KALBVERL;VERBLEIB;", false},
    {"NoSemicolonAfterIsLeft", "a;1 = ohne Hilfe", "a;1 = ohne Hilfe", false},
    {"CutThenTrailingWithoutSemicolon", "1 = x;2 = y", "1;2 = y", true},
    {"EqualsWithoutBlanksStays", "a=b;c", "a=b;c", false},
    {"EqualsRightBeforeSemicolon", "1 = ;x;", "1;x;", true},
    {"EmptyLine", "", "", false},
    {"OnlyMarker", " = ;", ";", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Geburtszeile, ::testing::ValuesIn(zeilenFaelle),
                         [](const auto &p) { return std::string(p.param.name); });

class Geburtsdatei : public Einstellungen
{
protected:
    // geburt.in lies directly in the test folder, which the tests make the notice folder.
    QString pfad() const { return QDir(tc.dir.path()).filePath(QStringLiteral("geburt.in")); }
    void schreiben(const QByteArray &inhalt)
    {
        QFile f(pfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray lesen()
    {
        QFile f(pfad());
        // A file that cannot be opened reads as "<fehlt>", so a missing file differs from an empty
        // one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
};

struct DateiFall
{
    const char *name;
    QByteArray ein;
    QByteArray aus;
    const char *meldung;
};

void PrintTo(const DateiFall &f, std::ostream *os) { *os << f.name; }

class GeburtsdateiFaelle : public Geburtsdatei, public ::testing::WithParamInterface<DateiFall>
{
};

TEST_P(GeburtsdateiFaelle, Repair)
{
    // exportdatenPruefen looks for geburt.in in the notice folder. Every case ends with exactly
    // one message.
    tc.ctx.HitMeldeordner = tc.dir.path();
    schreiben(GetParam().ein);
    logik.exportdatenPruefen();
    EXPECT_EQ(lesen(), GetParam().aus);
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_EQ(tc.ui.lastText(), QString::fromUtf8(GetParam().meldung));
    // No work file is left behind.
    EXPECT_EQ(QDir(tc.dir.path()).entryList({QStringLiteral("geburt.in*")}, QDir::Files),
              QStringList{QStringLiteral("geburt.in")});
}

// CRLF and bare LF endings are both kept. A marker without ';' stops at the end of its line and
// does not reach into the next line. Bytes of another encoding pass through unchanged, so the file
// is handled as bytes.
const DateiFall dateiFaelle[] = {
    {"HeaderAndTwoLines",
     "KOPF;A;B;\r\n276090000001;DE1;01.02.2009;01;W;;1 = ohne Hilfe oder Helfer;2 = zur Mast im eigenen Betrieb;\r\n"
     "276090000001;DE2;02.02.2009;01;M;;0;1;\r\n",
     "KOPF;A;B;\r\n276090000001;DE1;01.02.2009;01;W;;1;2;\r\n276090000001;DE2;02.02.2009;01;M;;0;1;\r\n",
     "Die Exportdaten wurden korrigiert!"},
    {"AlreadyCorrect", "KOPF;\r\n1;2;\r\n", "KOPF;\r\n1;2;\r\n", "Die Exportdaten waren korrekt!"},
    {"Empty", "", "", "Die Exportdaten waren korrekt!"},
    {"LastLineWithoutLineEnd", "a;3 = x;", "a;3;", "Die Exportdaten wurden korrigiert!"},
    {"BareLineFeedsKept", "a;1 = x;\nb;2 = y;\n", "a;1;\nb;2;\n", "Die Exportdaten wurden korrigiert!"},
    {"MarkerWithoutSemicolonTerminates", "a;1 = x\r\nb;2 = y;\r\n", "a;1 = x\r\nb;2;\r\n",
     "Die Exportdaten wurden korrigiert!"},
    {"ForeignEncodingBytesKept", "M\xc3\xbcller;\x81\x8d;1 = \xe4;\r\n", "M\xc3\xbcller;\x81\x8d;1;\r\n",
     "Die Exportdaten wurden korrigiert!"},
};

INSTANTIATE_TEST_SUITE_P(Cases, GeburtsdateiFaelle, ::testing::ValuesIn(dateiFaelle),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(Geburtsdatei, MissingFileOrFolderIsCorrect)
{
    tc.ctx.HitMeldeordner = tc.dir.path();
    // A missing file counts as correct.
    logik.exportdatenPruefen();
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Die Exportdaten waren korrekt!"));
    // With no notice folder, the file is not looked at, so even a line with a marker is reported
    // as correct and stays unchanged.
    tc.ctx.HitMeldeordner.clear();
    schreiben("a;1 = x;\r\n");
    logik.exportdatenPruefen();
    EXPECT_EQ(tc.ui.lastText(), QStringLiteral("Die Exportdaten waren korrekt!"));
    EXPECT_EQ(lesen(), QByteArray("a;1 = x;\r\n"));
}

TEST_F(Geburtsdatei, ReadOnlyFileIsLeftAndReported)
{
    tc.ctx.HitMeldeordner = tc.dir.path();
    schreiben("a;1 = x;\r\n");
    // The file is made read-only for its owner.
    QFile::setPermissions(pfad(), QFileDevice::ReadOwner);
    logik.exportdatenPruefen();
    // Write permission is restored right after the call and before any assertion, so an early
    // assertion exit cannot leave the file locked.
    QFile::setPermissions(pfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lesen(), QByteArray("a;1 = x;\r\n"));
    ASSERT_EQ(tc.ui.shown.size(), 1);
    EXPECT_TRUE(tc.ui.lastText().contains(QStringLiteral("schreibgeschützt")));
}

TEST_F(Geburtsdatei, UnwritableFolderLeavesTheFileWhole)
{
    // The folder is a file's name: replacing fails, the old file stays as it was.
    const QString ordner = QDir(tc.dir.path()).filePath(QStringLiteral("haitier"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString datei = QDir(ordner).filePath(QStringLiteral("geburt.in"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a;1 = x;\r\n");
    }
    // The folder loses its write permission, so no file can be created or replaced in it.
    // geburt.in itself stays writable.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString fehler;
    const auto ergebnis = kerfa::geburtsdateikorrigieren(datei, &fehler);
    // The folder's permissions are restored before any check, so the temporary folder can still be
    // removed.
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // If the repair still succeeds, the process ignores folder permissions, and the test is
    // skipped instead of failing.
    if (ergebnis == kerfa::GeburtsdateiErgebnis::Korrigiert)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(ergebnis, kerfa::GeburtsdateiErgebnis::Fehler);
    EXPECT_FALSE(fehler.isEmpty());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a;1 = x;\r\n"));
}
