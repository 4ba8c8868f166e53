// The booking write service without a window: typed bookings, the side effects asked for, findings.
#include "bookingfixture.h"

#include "booking/dienst.h"
#include "booking/futterzeile.h"
#include "booking/hooks.h"
#include "booking/kinds.h"

#include "core/fehlergrenze.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "register/tierdienst.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kerfa;
using namespace kerfa::booking;
using namespace kerfa::tierregister;
using kerfa::test::countRows;

namespace {

// Fixture for the write service: two cows, settings that would make a window ask or hint, an own
// holding number for notices, and a temporary folder the birth notice is written into.
class Dienst : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kerfa::test::showHerd(t, {{QStringLiteral("DE 0100000001"), QStringLiteral("W"), 2, {}},
                                  {QStringLiteral("DE 0100000002"), QStringLiteral("W"), 1, {}}});
        // Settings a window would answer with questions and hints: the service asks and shows nothing.
        t.settings.setKesselKorrigieren(1);
        t.settings.setKesselHinweis(2);
        t.settings.setMedizinKeinHinweis(0);
        t.settings.setHitMeldemodus(0);
        t.settings.setEigeneBetriebsnummer(QStringLiteral("276091234567"));
        // The notice folder must exist before any calving is booked; QTemporaryDir removes it when
        // the fixture ends.
        ASSERT_TRUE(ordner.isValid());
        t.ctx.HitMeldeordner = ordner.path();
    }

    // Animal ID of a grid row, counting from 1.
    qint64 tier(int row) { return t.grid.cell(row, QStringLiteral("ID")).toLongLong(); }

    // Builds a new booking (no changeId set) for a grid row's animal. The booking carries that
    // animal's ear tag from the grid, so findings and failures can name it.
    Buchung buchung(int kind, int row, const QDate &datum, db::Fields felder)
    {
        Buchung b;
        b.kind = kind;
        b.animalId = tier(row);
        b.lebensnr = t.grid.cell(row, QStringLiteral("Lebensnr")).toString();
        b.datum = datum;
        b.felder = std::move(felder);
        return b;
    }

    // Raw bytes of the birth notice file, or empty when none was written, so tests can compare
    // exact line endings.
    QByteArray geburtIn() const
    {
        QFile f(QDir(ordner.path()).filePath(QStringLiteral("geburt.in")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    kerfa::test::TestContext t;
    QTemporaryDir ordner;
};

} // namespace

// Two inseminations with one bull lower the tank stock from 3 to 1, below Mindestbestand 5. The
// service returns a Note finding and the stock hint instead of showing them, and the lower-case
// name still matches the tank entry.
TEST_F(Dienst, InseminationLowersTheTankAndReturnsTheHintInsteadOfShowingIt)
{
    const qint64 bulle = t.db().insert(QStringLiteral("Kesseldaten"),
                                       {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0900000001")},
                                        {QStringLiteral("Name"), QStringLiteral("Romel")},
                                        {QStringLiteral("Anzahl"), 3},
                                        {QStringLiteral("Mindestbestand"), 5}});
    const db::Fields felder{{QStringLiteral("LNrBulle"), QStringLiteral("DE 0900000001")},
                            {QStringLiteral("NameBulle"), QStringLiteral("romel")},
                            {QStringLiteral("BesamNr"), 1},
                            {QStringLiteral("NK"), QStringLiteral("K")}};
    Nebenwirkungen was;
    was.samenkessel = true;
    const StoreResult r = buchungenSpeichern(
        t.ctx, {buchung(1, 1, QDate(2009, 6, 15), felder), buchung(1, 2, QDate(2009, 6, 15), felder)}, was);

    EXPECT_EQ(r.outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(r.rowIds.size(), 2);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Besamung")), 2);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Anzahl from Kesseldaten where ID = ?"), {bulle}).toInt(), 1);
    ASSERT_EQ(r.befunde.size(), 2);
    EXPECT_EQ(r.befunde.at(0).severity, Finding::Severity::Note);
    EXPECT_TRUE(r.befunde.at(1).text.contains(QStringLiteral("liegt bei 1.")));
    EXPECT_FALSE(r.befunde.hasErrors());
    EXPECT_TRUE(t.ui.texts().isEmpty());

    // Without the side effect asked for the tank stays; an unknown bull is named, not registered.
    const StoreResult ohne = buchungenSpeichern(t.ctx, {buchung(1, 1, QDate(2009, 7, 1), felder)}, Nebenwirkungen{});
    EXPECT_EQ(ohne.outcome, StoreResult::Outcome::Stored);
    EXPECT_EQ(t.db().scalar(QStringLiteral("select Anzahl from Kesseldaten where ID = ?"), {bulle}).toInt(), 1);
    db::Fields fremd = felder;
    // Index 1 is NameBulle: the ear tag stays that of the tank's bull, and only the name differs.
    // The test expects a finding naming it and no added tank row.
    fremd[1].second = QStringLiteral("Unbekannt");
    const StoreResult unbekannt = buchungenSpeichern(t.ctx, {buchung(1, 1, QDate(2009, 7, 2), fremd)}, was);
    ASSERT_EQ(unbekannt.befunde.size(), 1);
    EXPECT_TRUE(unbekannt.befunde.at(0).text.contains(QStringLiteral("Unbekannt")));
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Kesseldaten")), 1);
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

// The calf's ear tag is taken out of the stock, and the birth notice gets its header and one
// record, both ending in CR LF. The dam's lactation count and last calving date follow the
// calving.
TEST_F(Dienst, CalvingWithAnEarTagTakesItFromTheStockAndWritesTheBirthNotice)
{
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0100000099")}});
    const db::Fields felder{{QStringLiteral("LNrKalb"), QStringLiteral("DE 0100000099")},
                            {QStringLiteral("Geschlecht"), QStringLiteral("M")},
                            {QStringLiteral("Laktation"), 3},
                            {QStringLiteral("RasseHit"), QStringLiteral("Holstein-Schwarzbunt 01")},
                            {QStringLiteral("VerlaufHit"), 2},
                            {QStringLiteral("VerbleibHit"), 1},
                            {QStringLiteral("Embryo"), QStringLiteral("J")}};
    Nebenwirkungen was;
    was.ohrmarken = true;
    was.geburtsmeldung = true;
    was.zyklusdaten = true;
    const StoreResult r = buchungenSpeichern(t.ctx, {buchung(4, 1, QDate(2009, 6, 15), felder)}, was);

    EXPECT_EQ(r.outcome, StoreResult::Outcome::Stored) << r.befunde.message().toStdString();
    EXPECT_TRUE(r.befunde.isEmpty()) << r.befunde.message().toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Lebensnummern")), 0);
    // The record carries the holding number set in SetUp and row 1's ear tag as the dam; 01 is the
    // trailing code of the breed text.
    EXPECT_EQ(geburtIn(), QByteArray("LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB\r\n"
                                     "DE 0100000099;276091234567;15.06.2009;01;1;DE 0100000001;2;1;1;\r\n"));
    // The cycle dates of the dam follow the calving.
    EXPECT_EQ(t.db().scalar(QStringLiteral("select AnzLakt from Tierdaten where ID = ?"), {tier(1)}).toInt(), 3);
    EXPECT_EQ(datumtext(t.db().scalar(QStringLiteral("select L_Kalbung from Tierdaten where ID = ?"), {tier(1)}).toDate()),
              QStringLiteral("15.06.2009"));
    EXPECT_TRUE(t.ui.texts().isEmpty());

    // A breed without its code: the calving is stored, the notice refused as a finding.
    db::Fields ohneCode = felder;
    // Index 3 is RasseHit and index 0 is LNrKalb: a breed text with no trailing code, and a calf
    // tag that sets this finding apart from the first booking.
    ohneCode[3].second = QStringLiteral("Holstein");
    ohneCode[0].second = QStringLiteral("DE 0100000098");
    const StoreResult r2 = buchungenSpeichern(t.ctx, {buchung(4, 2, QDate(2009, 6, 16), ohneCode)}, was);
    EXPECT_EQ(r2.outcome, StoreResult::Outcome::Stored);
    ASSERT_EQ(r2.befunde.size(), 1);
    EXPECT_TRUE(r2.befunde.at(0).text.contains(QStringLiteral("DE 0100000098")));
    // Still only the header and the first record: nothing was appended for the refused notice.
    EXPECT_EQ(geburtIn().count('\n'), 2);
}

// Two bookings, the second failing on its 200-character remark. The first stays stored and appears
// in rowIds, and the error finding names the second animal's ear tag.
TEST_F(Dienst, AFailingBookingIsUndoneAloneAndNamedInTheFindings)
{
    db::Fields zuLang{{QStringLiteral("Bemerkung"), QString(200, u'x')}};
    const StoreResult r = buchungenSpeichern(
        t.ctx, {buchung(0, 1, QDate(2009, 6, 15), {}), buchung(0, 2, QDate(2009, 6, 15), zuLang)}, Nebenwirkungen{});
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Failed);
    EXPECT_EQ(r.rowIds.size(), 1);
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern")), 1);
    ASSERT_TRUE(r.befunde.hasErrors());
    EXPECT_TRUE(r.befunde.at(0).text.contains(QStringLiteral("DE 0100000002")));
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

namespace {

// A side effect that fails with an error the program does not expect.
class WerfenderHook : public KindHook
{
public:
    // Throws before its kind's row is written, with a text the test then checks reaches no
    // finding.
    void beforeRow(BookingStep &) override { throw std::runtime_error("x"); }
};

} // namespace

// The hook's own text goes to the log; the user reads the one sentence for an unexpected error,
// named by the animal. The booking before it is committed by the service's own transaction, and
// the failure says so.
TEST_F(Dienst, AHookThatThrowsGivesTheFixedSentenceAndNotItsText)
{
    // Hooks are indexed by kind: kind 3 gets the throwing hook, and kind 0 runs with none.
    BookingHooks hooks;
    hooks.kinds[3] = std::make_shared<WerfenderHook>();
    const StoreResult r = buchungenSchreiben(
        t.ctx, {buchung(0, 1, QDate(2009, 6, 15), {}), buchung(3, 2, QDate(2009, 6, 15), {})}, hooks);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Failed);
    // grund is the fixed unexpected-error sentence. failure puts the animal line before it and the
    // sentence about earlier bookings after it.
    EXPECT_EQ(r.grund, unerwarteterFehlertext());
    EXPECT_EQ(r.failure, QStringLiteral("Die Buchung beim Tier DE 0100000002 konnte nicht gespeichert werden.\n\n"
                                        "Ein unerwarteter Fehler ist aufgetreten.\n\n"
                                        "Die Buchungen der Tiere davor sind gespeichert; die übrigen Tiere wurden nicht "
                                        "gebucht."));
    // The thrown text "x" must appear in no finding.
    for (const QString &text : r.befunde.texts())
        EXPECT_FALSE(text.contains(u'x')) << text.toStdString();
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern")), 1);
    // The throw comes before the kind 3 row is written, so nothing of the second booking exists.
    EXPECT_EQ(countRows(t.db(), QStringLiteral("Trockenstellung")), 0);
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

// Inside a caller's transaction the service commits nothing itself: the caller's commit or
// rollback decides what stays, so the failure names the animal and the reason and says nothing
// of the bookings before it. Rolled back, nothing stays; committed, the one before it does.
TEST_F(Dienst, InsideACallersTransactionAFailureClaimsNoStoredBookings)
{
    // Same refused remark as in the test above.
    const db::Fields zuLang{{QStringLiteral("Bemerkung"), QString(200, u'x')}};
    // false: the caller's transaction ends without commit, and the test expects nothing to stay.
    // true: it is committed.
    for (const bool festschreiben : {false, true}) {
        SCOPED_TRACE(festschreiben);
        StoreResult r;
        {
            db::Transaction aufrufer(t.db());
            r = buchungenSpeichern(t.ctx,
                                   {buchung(0, 1, QDate(2009, 6, 15), {}), buchung(0, 2, QDate(2009, 6, 15), zuLang)},
                                   Nebenwirkungen{});
            if (festschreiben)
                aufrufer.commit();
        }
        EXPECT_EQ(r.outcome, StoreResult::Outcome::Failed);
        // failure is exactly the animal line followed by grund, with no sentence about earlier
        // bookings.
        EXPECT_EQ(r.failure, QStringLiteral("Die Buchung beim Tier DE 0100000002 konnte nicht gespeichert werden.\n\n")
                                 + r.grund);
        EXPECT_FALSE(r.grund.isEmpty());
        EXPECT_FALSE(r.failure.contains(QStringLiteral("davor sind gespeichert")));
        // Only a committed caller keeps the first booking.
        EXPECT_EQ(countRows(t.db(), QStringLiteral("Rindern")), festschreiben ? 1 : 0);
    }
}

// One booking through the question forms of the side effects: the window's (asking through the
// Ui, answered as the test scripts), the write service's (recording findings, taking the
// default) and the one that passes over what the service records. Where the window's answer is
// the default, the stored result is the same.
struct Beidseitig
{
    // Used as the test name.
    const char *name;
    int kind;
    std::vector<db::Fields> erste;      // new bookings of the first animal, in this order
    std::vector<db::Fields> aenderung;  // changes of the first of them, in this order
    std::vector<Ui::Answer> antworten;  // the window's answers to its questions
    // Own holding number for this case; the last two cases pass a short one and one with spaces.
    QString betriebsnummer = QStringLiteral("276091234567");
};

class BeideFormen : public ::testing::TestWithParam<Beidseitig>
{
protected:
    // The tables and the notice file as they stand after the bookings.
    static QStringList stand(kerfa::test::TestContext &t, const QString &ordner)
    {
        // Each row becomes "table;column=value;..." in ID order, so the three forms compare as
        // text. The notice file, if written, is appended as one more entry.
        QStringList zeilen;
        for (const char *tabelle : {"Besamung", "Geburtenzugang", "Gesundheitsdaten", "Kesseldaten", "Medizin",
                                    "Lebensnummern"}) {
            const db::Recordset rs = t.db().query(QStringLiteral("select * from %1 order by ID").arg(QLatin1String(tabelle)));
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList werte{QLatin1String(tabelle)};
                for (int c = 0; c < rs.fieldCount(); ++c)
                    werte << rs.fieldName(c) + u'=' + rs.valueAt(r, c).toString();
                zeilen << werte.join(u';');
            }
        }
        QFile f(QDir(ordner).filePath(QStringLiteral("geburt.in")));
        if (f.open(QIODevice::ReadOnly))
            zeilen << QString::fromLatin1(f.readAll());
        return zeilen;
    }

    // Fenster runs the window's hooks against the scripted Ui answers. Dienst runs the quiet hooks
    // that record into befunde. Uebergehend runs the quiet hooks that pass over the recorded
    // questions.
    enum class Form { Fenster, Dienst, Uebergehend };

    // Each call builds its own context and temporary folder, so every form starts from the same
    // herd, tanks, medicines and ear-tag stock. It returns the state left after all of the case's
    // bookings.
    static QStringList buchen(Form form)
    {
        const bool fenster = form == Form::Fenster;
        const Beidseitig &c = GetParam();
        kerfa::test::TestContext t;
        kerfa::test::showHerd(t, {{QStringLiteral("DE 0100000001"), QStringLiteral("W"), 2, {}}});
        t.settings.setKesselKorrigieren(1);
        t.settings.setKesselHinweis(2);
        t.settings.setMedizinKeinHinweis(0);
        t.settings.setHitMeldemodus(0);
        t.settings.setEigeneBetriebsnummer(c.betriebsnummer);
        QTemporaryDir ordner;
        EXPECT_TRUE(ordner.isValid());
        t.ctx.HitMeldeordner = ordner.path();
        // Romel starts at 3 with minimum 5 and Falko at 10 with minimum 2. Probesalbe starts at 4
        // with minimum 3 and Testtropfen at 20 with minimum 1, so bookings can fall below a
        // minimum or go beyond the stock.
        t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0900000001")},
                                                      {QStringLiteral("Name"), QStringLiteral("Romel")},
                                                      {QStringLiteral("Anzahl"), 3},
                                                      {QStringLiteral("Mindestbestand"), 5}});
        t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0900000002")},
                                                      {QStringLiteral("Name"), QStringLiteral("Falko")},
                                                      {QStringLiteral("Anzahl"), 10},
                                                      {QStringLiteral("Mindestbestand"), 2}});
        t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), QStringLiteral("Probesalbe")},
                                                  {QStringLiteral("Vorrat"), 4.0},
                                                  {QStringLiteral("Mindestvorrat"), 3.0}});
        t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), QStringLiteral("Testtropfen")},
                                                  {QStringLiteral("Vorrat"), 20.0},
                                                  {QStringLiteral("Mindestvorrat"), 1.0}});
        t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0100000099")}});
        // Queued in case order; the window's questions take them in turn.
        for (Ui::Answer a : c.antworten)
            t.ui.answers.push_back(a);

        Findings befunde;
        // Only the window form reads the Ui; both quiet forms take Nebenwirkungen::alle().
        const BookingHooks hooks = fenster                   ? standardHooks()
            : form == Form::Dienst ? stilleHooks(Nebenwirkungen::alle(), befunde)
                                   : stilleHooks(Nebenwirkungen::alle(), uebergehendeRueckfragen());
        const qint64 tier = t.grid.cell(1, QStringLiteral("ID")).toLongLong();
        qint64 ersteZeile = 0;
        QDate datum(2009, 6, 15);
        // Writes one booking per call, each dated a day after the last, starting 15.06.2009.
        // changeId 0 makes a new row; otherwise the row with that ID is changed. Returns the row
        // ID, or 0 when none came back.
        const auto schreiben = [&](const db::Fields &felder, qint64 changeId) {
            Buchung b;
            b.kind = c.kind;
            b.animalId = tier;
            b.lebensnr = QStringLiteral("DE 0100000001");
            b.datum = datum;
            b.felder = felder;
            b.changeId = changeId;
            datum = datum.addDays(1);
            const StoreResult r = buchungenSchreiben(t.ctx, {b}, hooks);
            EXPECT_EQ(r.outcome, StoreResult::Outcome::Stored) << r.befunde.message().toStdString();
            return r.rowIds.value(0);
        };
        for (const db::Fields &felder : c.erste) {
            const qint64 id = schreiben(felder, 0);
            // Every change later goes to the first new row.
            if (ersteZeile == 0)
                ersteZeile = id;
        }
        for (const db::Fields &felder : c.aenderung)
            schreiben(felder, ersteZeile);
        // The window must have used up every scripted answer, so each case lists exactly the
        // questions it raises. The quiet forms must show no text at all.
        if (fenster)
            EXPECT_TRUE(t.ui.answers.empty()) << "every scripted answer was asked for";
        else
            EXPECT_TRUE(t.ui.texts().isEmpty());
        return stand(t, ordner.path());
    }
};

// Window and service must store the same, and the form that passes over questions must match the
// service too.
TEST_P(BeideFormen, StoreTheSame)
{
    const QStringList fenster = buchen(Form::Fenster);
    const QStringList dienst = buchen(Form::Dienst);
    EXPECT_EQ(fenster.join(u'\n').toStdString(), dienst.join(u'\n').toStdString());
    EXPECT_EQ(buchen(Form::Uebergehend).join(u'\n').toStdString(), dienst.join(u'\n').toStdString());
}

namespace {

// Insemination fields with a bull tag and name, plus fixed Kosten 12.5 and NK K.
db::Fields besamung(const char *lnr, const char *name)
{
    return {{QStringLiteral("LNrBulle"), QString::fromUtf8(lnr)},
            {QStringLiteral("NameBulle"), QString::fromUtf8(name)},
            {QStringLiteral("BesamNr"), 1},
            {QStringLiteral("Kosten"), 12.5},
            {QStringLiteral("NK"), QStringLiteral("K")}};
}

// Treatment fields with a medicine, an amount in ml and a fixed diagnosis.
db::Fields behandlung(const char *medikament, double menge)
{
    return {{QStringLiteral("Medikament"), QString::fromUtf8(medikament)},
            {QStringLiteral("Menge"), menge},
            {QStringLiteral("Einheit"), QStringLiteral("ml")},
            {QStringLiteral("Diagnose"), QStringLiteral("Mastitis")}};
}

// Calving fields for a female calf, with Embryo N.
db::Fields kalbung(const char *lnrKalb, const char *rasse)
{
    return {{QStringLiteral("LNrKalb"), QString::fromUtf8(lnrKalb)},
            {QStringLiteral("Geschlecht"), QStringLiteral("W")},
            {QStringLiteral("Laktation"), 3},
            {QStringLiteral("RasseHit"), QString::fromUtf8(rasse)},
            {QStringLiteral("VerlaufHit"), 2},
            {QStringLiteral("VerbleibHit"), 1},
            {QStringLiteral("Embryo"), QStringLiteral("N")}};
}

// Short names for the window's answers in the case table.
const auto nein = Ui::Answer::No;
const auto ja = Ui::Answer::Yes;

} // namespace

// Cases by side effect: bulls and medicines that are known, unknown (answered No) or changed,
// including a change to no bull and to an empty medicine. Calvings come with and without a breed
// code, and with holding numbers in other forms. The Testtropfen amount of 25 goes beyond its
// stock of 20.
INSTANTIATE_TEST_SUITE_P(
    SideEffects, BeideFormen,
    ::testing::Values(
        Beidseitig{"BullenDesKessels", 1, {besamung("DE 0900000001", "romel"), besamung("DE 0900000002", "Falko")}, {}, {}},
        Beidseitig{"UnbekannterBulle", 1, {besamung("DE 0900000003", "Anton")}, {}, {nein}},
        Beidseitig{"AenderungZumAnderenBullen", 1, {besamung("DE 0900000001", "Romel")},
                   {besamung("DE 0900000002", "Falko"), besamung("DE 0900000002", "FALKO")}, {}},
        Beidseitig{"AenderungZumUnbekanntenBullen", 1, {besamung("DE 0900000001", "Romel")},
                   {besamung("DE 0900000003", "Anton")}, {nein}},
        Beidseitig{"AenderungOhneBullen", 1, {besamung("DE 0900000001", "Romel")}, {besamung("", "")}, {}},
        Beidseitig{"Medikamente", 6, {behandlung("Probesalbe", 2), behandlung("testtropfen", 25)}, {}, {}},
        Beidseitig{"UnbekanntesMedikament", 6, {behandlung("Musterpaste", 1)}, {}, {nein}},
        Beidseitig{"AenderungDerMenge", 6, {behandlung("Probesalbe", 2)}, {behandlung("Probesalbe", 3.5)}, {}},
        Beidseitig{"AenderungZumAnderenMedikament", 6, {behandlung("Probesalbe", 2)},
                   {behandlung("Testtropfen", 1), behandlung("", 0)}, {}},
        Beidseitig{"KalbungMitMeldung", 4, {kalbung("DE 0100000099", "Holstein-Schwarzbunt 01")}, {}, {ja}},
        Beidseitig{"KalbungRasseOhneCode", 4, {kalbung("DE 0100000099", "Holstein")}, {}, {ja}},
        Beidseitig{"KalbungOhneBetriebsnummer", 4, {kalbung("DE 0100000099", "Fleckvieh 11")}, {}, {},
                   QStringLiteral("27609")},
        Beidseitig{"KalbungMitGetrennterBetriebsnummer", 4, {kalbung("DE 0100000098", "Fleckvieh 11")}, {}, {ja},
                   QStringLiteral("27 609 123 4567")}),
    [](const ::testing::TestParamInfo<Beidseitig> &fall) { return std::string(fall.param.name); });

// The bulk path (a new booking without a hook: one prepared INSERT per table and field list,
// reused for the run) writes what the per-booking path writes. One mixed batch goes through the
// service twice: with the quiet hooks of the semen tank, the medicine and the ear tags only, so
// that every other booking takes the bulk path; and with a hook that does nothing on every other
// kind, so that every booking takes the per-booking path. Rows, IDs and the failure that ends the
// batch are the same.
namespace {

// Outcome of one mixed batch: the table contents as text, plus what the service returned.
struct Massenlauf
{
    QStringList stand;         // every row of the tables the batch touches, each value quoted with its type
    QList<qint64> rowIds;
    QList<qint64> animalIds;
    QString failure;
    QString grund;
};

// jedeEinzeln gives a do-nothing KindHook to every kind without one, forcing the per-booking path.
// einheit Lauf makes the whole batch one unit; the default Buchung keeps the bookings before a
// failure.
Massenlauf massenbuchen(bool jedeEinzeln, Einheit einheit = Einheit::Buchung)
{
    kerfa::test::TestContext t;
    kerfa::test::showHerd(t, {{QStringLiteral("DE 0100000001"), QStringLiteral("W"), 2, {}},
                              {QStringLiteral("DE 0100000002"), QStringLiteral("W"), 1, {}}});
    t.settings.setKesselKorrigieren(1);
    t.settings.setHitMeldemodus(0);
    t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0900000001")},
                                                  {QStringLiteral("Name"), QStringLiteral("Romel")},
                                                  {QStringLiteral("Anzahl"), 10}});
    t.db().insert(QStringLiteral("Medizin"), {{QStringLiteral("Medikament"), QStringLiteral("Probesalbe")},
                                              {QStringLiteral("Vorrat"), 20.0}});
    t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE 0100000099")}});
    // An existing Rindern row with Kennung 1 and the remark alt, later changed by its ID; in the
    // expected rows its ID is 1.
    const qint64 alt = t.db().insert(QStringLiteral("Rindern"), {{QStringLiteral("Datum"), QDate(2009, 1, 5)},
                                                                 {QStringLiteral("Kennung"), 1},
                                                                 {QStringLiteral("Bemerkung"), QStringLiteral("alt")}});
    const qint64 tier1 = t.grid.cell(1, QStringLiteral("ID")).toLongLong();
    const qint64 tier2 = t.grid.cell(2, QStringLiteral("ID")).toLongLong();

    QList<Buchung> buchungen;
    QDate tag(2009, 6, 1);
    // Appends one booking, each dated a day later than the last from 2009-06-01, so the seventh,
    // the change, is dated 2009-06-07.
    const auto dazu = [&](int kind, qint64 tier, db::Fields felder, qint64 changeId = 0) {
        Buchung b;
        b.kind = kind;
        b.animalId = tier;
        b.lebensnr = tier == tier1 ? QStringLiteral("DE 0100000001") : QStringLiteral("DE 0100000002");
        b.datum = tag;
        tag = tag.addDays(1);
        b.felder = std::move(felder);
        b.changeId = changeId;
        buchungen << b;
    };
    // Kinds in turn, two field lists of one kind, values the columns convert (a currency rounded
    // to four decimals, a blank in a number column, no date), and a change in between.
    dazu(0, tier1, {{QStringLiteral("Bemerkung"), QStringLiteral("Brunst")}, {QStringLiteral("Kosten"), 12.345678}});
    dazu(1, tier1, {{QStringLiteral("LNrBulle"), QStringLiteral("DE 0900000001")},
                    {QStringLiteral("NameBulle"), QStringLiteral("Romel")},
                    {QStringLiteral("NK"), QStringLiteral("K")},
                    {QStringLiteral("BesamNr"), 1}});
    dazu(0, tier2, {{QStringLiteral("Bemerkung"), QStringLiteral("still")}});
    dazu(2, tier2, {{QStringLiteral("Erfolgreich"), QStringLiteral("J")}, {QStringLiteral("Kosten"), QStringLiteral(" ")}});
    dazu(0, tier2, {{QStringLiteral("Bemerkung"), QStringLiteral("nachgetragen")}, {QStringLiteral("Kosten"), 0.5}});
    dazu(3, tier1, {{QStringLiteral("Diagnose"), QStringLiteral("Trocken")}});
    // Animal 0 with changeId alt: the changed row keeps its Kennung 1, as the expected Rindern row
    // shows.
    dazu(0, 0, {{QStringLiteral("Bemerkung"), QStringLiteral("geändert")}}, alt);
    dazu(4, tier1, {{QStringLiteral("LNrKalb"), QStringLiteral("DE 0100000099")},
                    {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                    {QStringLiteral("Laktation"), 3}});
    dazu(6, tier2, {{QStringLiteral("Medikament"), QStringLiteral("Probesalbe")}, {QStringLiteral("Menge"), 2.5}});
    dazu(3, tier2, {{QStringLiteral("Diagnose"), QString()}});
    // Clears the date of the Trockenstellung just added, which is then stored with a NULL date.
    buchungen[buchungen.size() - 1].datum = QDate();
    dazu(2, tier1, {{QStringLiteral("Erfolgreich"), QStringLiteral("N")}, {QStringLiteral("Kosten"), 7.25}});
    // The last one is refused: the batch ends there, the bookings before it stay.
    dazu(0, tier1, {{QStringLiteral("Bemerkung"), QString(200, u'x')}});
    // Never written, because the batch stops at the booking before it.
    dazu(0, tier2, {{QStringLiteral("Bemerkung"), QStringLiteral("danach")}});

    Findings befunde;
    Nebenwirkungen was;
    was.samenkessel = true;
    was.medizin = true;
    was.ohrmarken = true;
    // Only the tank, medicine and ear-tag kinds get quiet hooks; the other kinds keep empty slots
    // and take the bulk path.
    BookingHooks hooks = stilleHooks(was, befunde);
    if (jedeEinzeln)
        for (auto &hook : hooks.kinds)
            if (!hook)
                hook = std::make_shared<KindHook>();
    const StoreResult r = buchungenSchreiben(t.ctx, buchungen, hooks, nullptr, einheit);
    EXPECT_EQ(r.outcome, StoreResult::Outcome::Failed);

    Massenlauf lauf{{}, r.rowIds, r.animalIds, r.failure, r.grund};
    // quote() renders each value as an SQL literal, so text, numbers and NULL stay apart in the
    // text comparison.
    for (const char *name : {"Rindern", "Besamung", "Traechtigkeitsfeststellung", "Trockenstellung", "Geburtenzugang",
                             "Gesundheitsdaten", "Kesseldaten", "Medizin", "Lebensnummern"}) {
        const QString tabelle = QLatin1String(name);
        QStringList spalten;
        for (const QString &spalte : t.db().columns(tabelle))
            spalten << QStringLiteral("quote(%1)").arg(db::quoteIdentifier(spalte));
        const db::Recordset rs =
            t.db().query(QStringLiteral("select %1 from %2 order by ID").arg(spalten.join(u','), tabelle));
        for (int z = 0; z < rs.recordCount(); ++z) {
            QStringList werte{tabelle};
            for (int c = 0; c < rs.fieldCount(); ++c)
                werte << rs.valueAt(z, c).toString();
            lauf.stand << werte.join(u';');
        }
    }
    return lauf;
}

} // namespace

// Both paths must leave identical tables and return identical IDs and failure texts.
TEST(Massenpfad, WritesTheRowsOfThePerBookingPathForAMixedBatch)
{
    const Massenlauf masse = massenbuchen(false);
    const Massenlauf einzeln = massenbuchen(true);
    EXPECT_EQ(masse.stand.join(u'\n').toStdString(), einzeln.stand.join(u'\n').toStdString());
    EXPECT_EQ(masse.rowIds, einzeln.rowIds);
    EXPECT_EQ(masse.animalIds, einzeln.animalIds);
    EXPECT_EQ(masse.failure, einzeln.failure);
    EXPECT_EQ(masse.grund, einzeln.grund);

    // What the batch wrote: the eleven bookings before the refused one, the change among them,
    // the values converted for their columns; the stocks followed.
    EXPECT_EQ(masse.rowIds.size(), 11);
    EXPECT_TRUE(masse.failure.contains(QStringLiteral("DE 0100000001")));
    EXPECT_FALSE(masse.grund.isEmpty());
    EXPECT_FALSE(masse.grund.contains(QStringLiteral("DE 0100000001")));
    // Worked values: Kosten 12.345678 is kept as 12.3457, and the blank Kosten of the pregnancy
    // check becomes NULL. The tank falls from 10 to 9 after one insemination, and the medicine to
    // 20 − 2.5 = 17.5.
    for (const char *zeile : {"Rindern;'2009-06-07';'geändert';NULL;1;1", "Rindern;'2009-06-01';'Brunst';12.3457;1;2",
                              "Rindern;'2009-06-05';'nachgetragen';0.5;2;4",
                              "Traechtigkeitsfeststellung;'2009-06-04';'J';NULL;NULL;NULL;2;1",
                              "Trockenstellung;NULL;'';NULL;NULL;2;2",
                              "Kesseldaten;'DE 0900000001';'Romel';NULL;NULL;9;NULL;NULL;1",
                              "Medizin;'Probesalbe';NULL;NULL;NULL;NULL;NULL;NULL;17.5;NULL;1"})
        EXPECT_TRUE(masse.stand.contains(QString::fromUtf8(zeile))) << zeile;
    // The calving used the only ear tag in stock.
    EXPECT_TRUE(masse.stand.filter(QStringLiteral("Lebensnummern;")).isEmpty());
    // The old row changed in place, plus Brunst, still and nachgetragen.
    EXPECT_EQ(masse.stand.filter(QStringLiteral("Rindern;")).size(), 4);
}

// With Einheit::Lauf the refused booking undoes the whole batch. There are no IDs and no sentence
// about stored bookings, and only the rows and stocks from before the run remain.
TEST(Massenpfad, UnderTheRunAsUnitAFailingBookingKeepsNothing)
{
    const Massenlauf lauf = massenbuchen(false, Einheit::Lauf);
    EXPECT_TRUE(lauf.rowIds.isEmpty());
    EXPECT_TRUE(lauf.animalIds.isEmpty());
    EXPECT_FALSE(lauf.grund.isEmpty());
    EXPECT_TRUE(lauf.failure.contains(QStringLiteral("DE 0100000001")));
    EXPECT_FALSE(lauf.failure.contains(QStringLiteral("davor sind gespeichert")));
    // Only what was there before the run.
    EXPECT_EQ(lauf.stand.join(u'\n').toStdString(),
              std::string("Rindern;'2009-01-05';'alt';NULL;1;1\n"
                          "Kesseldaten;'DE 0900000001';'Romel';NULL;NULL;10;NULL;NULL;1\n"
                          "Medizin;'Probesalbe';NULL;NULL;NULL;NULL;NULL;NULL;20.0;NULL;1\n"
                          "Lebensnummern;'DE 0100000099';1"));
}

// A new female: sex w is stored as W and her lactation count is 0. Next insemination is birth +
// tageGeburtBesamung, and next Rindern is that plus tageKalbungRindern − tageKalbungBesamung. A
// name with an apostrophe is stored unchanged.
TEST(Tierdienst, ANewFemaleGetsHerHeiferDatesAndAMaleNone)
{
    kerfa::test::TestContext t;
    Tier kuh;
    kuh.lebensnr = QStringLiteral("DE 0100000010");
    kuh.tierName = QStringLiteral("O'Brien");
    kuh.geburtsdatum = QDate(2008, 5, 1);
    kuh.geschlecht = QStringLiteral("w");
    kuh.weitere = {{QStringLiteral("Rasse"), QStringLiteral("Fleckvieh 11")}};
    const TierErgebnis r = tierSpeichern(t.db(), t.settings, kuh);
    ASSERT_TRUE(r.gespeichert()) << r.befunde.message().toStdString();
    const db::Recordset rs = t.db().query(
        QStringLiteral("select Geschlecht, AnzLakt, N_Besamung, N_Rindern, TierName, Rasse from Tierdaten where ID = ?"), {r.id});
    EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("W"));
    EXPECT_EQ(rs.valueAt(0, 1).toInt(), 0);
    EXPECT_EQ(rs.valueAt(0, 2).toDate(), QDate(2008, 5, 1).addDays(t.settings.tageGeburtBesamung()));
    EXPECT_EQ(rs.valueAt(0, 3).toDate(), QDate(2008, 5, 1).addDays(t.settings.tageGeburtBesamung()
                                                                 + t.settings.tageKalbungRindern()
                                                                 - t.settings.tageKalbungBesamung()));
    EXPECT_EQ(rs.valueAt(0, 4).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.valueAt(0, 5).toString(), QStringLiteral("Fleckvieh 11"));

    // The same ear tag again is a warning of the checks, not a refusal of the store.
    const Findings pruefung = tierPruefen(t.db(), kuh);
    // Checking the stored animal again gives two findings and no error; the first is the existing
    // ear tag.
    ASSERT_EQ(pruefung.size(), 2);
    EXPECT_FALSE(pruefung.hasErrors());
    EXPECT_EQ(pruefung.at(0).text, QStringLiteral("...die Lebensnummer existiert bereits."));

    Tier bulle;
    bulle.lebensnr = QStringLiteral("DE 0100000011");
    bulle.geburtsdatum = QDate(2008, 5, 1);
    bulle.geschlecht = QStringLiteral("M");
    // A male's supplied N_Besamung is not stored.
    bulle.weitere = {{QStringLiteral("N_Besamung"), QDate(2010, 1, 1)}};
    const TierErgebnis b = tierSpeichern(t.db(), t.settings, bulle);
    ASSERT_TRUE(b.gespeichert());
    EXPECT_TRUE(t.db().scalar(QStringLiteral("select N_Besamung from Tierdaten where ID = ?"), {b.id}).isNull());

    Tier weg = kuh;
    // An ID with no row behind it is not stored, gives an error finding and shows nothing.
    weg.id = 999999;
    const TierErgebnis w = tierSpeichern(t.db(), t.settings, weg);
    EXPECT_FALSE(w.gespeichert());
    EXPECT_TRUE(w.befunde.hasErrors());
    EXPECT_TRUE(t.ui.texts().isEmpty());
}

// Per-kg values are multiplied by the amount: 12.5 × 0.86 = 10.75 dry matter and 12.5 × 5.2 = 65
// MJ. Cost is per dt: 12.5 × 14 / 100 = 1.75. A cost of zero turns mitKosten off.
TEST(Futterzeile, ValuesPerKgTimesTheAmountAndTheCostPerDt)
{
    QVariantMap zeile{{QStringLiteral("Futterart"), QStringLiteral("Heu")},  {QStringLiteral("Menge"), 12.5},
                      {QStringLiteral("Trocken"), 0.86},                     {QStringLiteral("Rohfaser"), 0.28},
                      {QStringLiteral("Rohprotein"), 0.1},                   {QStringLiteral("MegaJoule"), 5.2},
                      {QStringLiteral("Kosten"), 14.0},                      {QStringLiteral("Sommerfutter"), QStringLiteral("N")}};
    const Futterart art = futterartAusZeile(zeile);
    const Futterzeile z = futterzeileBerechnen(art, art.menge);
    EXPECT_EQ(z.futterart, QStringLiteral("Heu"));
    EXPECT_EQ(zahl2(z.menge), QStringLiteral("12,50"));
    EXPECT_EQ(zahl2(z.trocken), QStringLiteral("10,75"));
    EXPECT_EQ(zahl2(z.megaJoule), QStringLiteral("65,00"));
    EXPECT_TRUE(z.mitKosten);
    EXPECT_EQ(zahl2(z.kosten), QStringLiteral("1,75"));
    EXPECT_EQ(z.sommer, QStringLiteral("N"));
    zeile.insert(QStringLiteral("Kosten"), 0);
    EXPECT_FALSE(futterzeileBerechnen(futterartAusZeile(zeile), 3).mitKosten);
}
