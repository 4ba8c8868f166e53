// Every question whose "Ja" deletes or overwrites stored data for good opens on "Nein": asked
// through the logic as the windows ask it, the question names "Nein" as its default, and the
// default answer (what an unintended Enter gives) leaves the stored data as it was.

#include "bookkeeping/buchungsjournal.h"
#include "core/einstellungen.h"
#include "maintenance/datensicherung.h"
#include "mastertables/lebensnummern.h"
#include "register/melktage.h"
#include "register/neuestier.h"
#include "workplan/terminplaner.h"

#include "testcontext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace kerfa;

namespace {

// One question to check: the stored data it concerns, the step that asks, and how to read back
// what the default answer must leave alone. The suite's parameter is an index into the list below.
struct Loeschfrage
{
    // Readable label for the case. The suite's names are built from it, with every character
    // dropped that is not an ASCII letter or digit.
    const char *name;
    QString frage;                                            // the question's text, or its start
    std::function<void(test::TestContext &)> vorbereiten;     // the stored data the question is about
    std::function<void(test::TestContext &)> fragen;          // the step that asks
    std::function<QString(test::TestContext &)> bestand;      // what must stay as it was
};

// Returns the query's single value as text, so counts and group_concat lists compare as plain
// strings before and after.
QString anzahl(test::TestContext &t, const QString &sql)
{
    return t.db().scalar(sql).toString();
}

// Backup archives in the program folder, sorted by name. Each date-stamped file name sorts in date
// order.
QStringList sicherungen(test::TestContext &t)
{
    return QDir(t.ctx.Programmpfad).entryList({QStringLiteral("kerfa90_backup_*.zip")}, QDir::Files, QDir::Name);
}

// Writes `inhalt` to `pfad`. ASSERT_TRUE returns from this void helper on failure, so a file that
// cannot be opened stops only this helper; gtest still records the failure.
void datei(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A missing file reads as "(fehlt)". A file the question deleted therefore differs from one it
// emptied, and both differ from the content written before.
QString dateiinhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(fehlt)");
}

// Built once, on first use. Both the test and the name generator index the same list, so
// parameters and names stay in step.
const QList<Loeschfrage> &loeschfragen()
{
    static const QList<Loeschfrage> fragen{
        {"Lebensnummernvorrat, zwei markierte Nummern", QStringLiteral("Sollen wirklich alle 2 Datensätze gelöscht werden?"),
         [](test::TestContext &t) {
             // Two numbers, matching the "2" in the question and the two IDs the next step passes.
             for (const char *lnr : {"DE0100000001", "DE0100000002"})
                 t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QString::fromLatin1(lnr)}});
         },
         [](test::TestContext &t) {
             mastertables::LebensnummernLogik logik(t.ctx);
             // The test expects loeschen to report false on the default answer.
             EXPECT_FALSE(logik.loeschen({1, 2}));
         },
         [](test::TestContext &t) { return anzahl(t, QStringLiteral("SELECT count(*) FROM Lebensnummern")); }},
        {"Milchverkauf, zwei markierte Buchungen", QStringLiteral("Sollen wirklich alle 2 Datensätze gelöscht werden?"),
         [](test::TestContext &t) {
             // Two bookings, again matching the "2" in the question text.
             for (const char *abnehmer : {"Molkerei Sonnental", "Hofladen Birkenweg"})
                 t.db().insert(QStringLiteral("Milchverkauf"), {{QStringLiteral("Datum"), QDate(2009, 5, 2)},
                                                                 {QStringLiteral("Einnahmen"), 120.5},
                                                                 {QStringLiteral("Abnehmer"), QString::fromUtf8(abnehmer)}});
         },
         [](test::TestContext &t) {
             bookkeeping::BuchungsjournalLogik logik(t.ctx, bookkeeping::milchverkaufKonfiguration());
             logik.markierteLoeschen({1, 2});
         },
         [](test::TestContext &t) { return anzahl(t, QStringLiteral("SELECT count(*) FROM Milchverkauf")); }},
        {"Terminplaner, abgelaufene Termine",
         QStringLiteral("Sollen wirklich alle Termine ohne Wiederholung (Einmalig) vor dem 15.06.2009 gelöscht werden?"),
         [](test::TestContext &t) {
             // Dated 1 June, before the 15.06.2009 the question names, so a "Ja" would delete this
             // one-time appointment.
             t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), QStringLiteral("Klauenpflege")},
                                                       {QStringLiteral("Datum"), QDate(2009, 6, 1)},
                                                       {QStringLiteral("Wiederholung"), QStringLiteral("Einmalig")}});
         },
         [](test::TestContext &t) {
             workplan::TerminplanerLogik logik(t.ctx);
             // Zero appointments deleted on the default answer.
             EXPECT_EQ(logik.abgelaufeneLoeschen(), 0);
         },
         [](test::TestContext &t) { return anzahl(t, QStringLiteral("SELECT count(*) FROM Termine")); }},
        {"Melktage, alle Zyklusdaten aktualisieren", QStringLiteral("Hinweis!"),
         [](test::TestContext &) {},
         [](test::TestContext &t) {
             tierregister::Melktage melktage(t.ctx);
             EXPECT_FALSE(melktage.zyklusdatenalleaktualisieren(3, QStringLiteral("0"), QStringLiteral("0"), {}));
         },
         [](test::TestContext &t) { return anzahl(t, QStringLiteral("SELECT count(*) FROM Tierdaten")); }},
        {"Einstellungen, Standard-Werte",
         QStringLiteral("Sollen die aktuellen Werte wirklich mit den Standard-Werten überschrieben werden?"),
         [](test::TestContext &) {},
         [](test::TestContext &t) {
             EinstellungenLogik logik(t.ctx);
             // Set before the question so a reset to the standard values would show. The check
             // sits inside this step, which is why bestand returns an empty string for this case.
             logik.tzahl[0] = QStringLiteral("17");
             EXPECT_FALSE(logik.standard(0));
             EXPECT_EQ(logik.tzahl[0], QStringLiteral("17"));
         },
         [](test::TestContext &) { return QString(); }},
        {"Einstellungen, Betriebsnummer auf alle Tiere",
         QStringLiteral("Soll die Betriebsnummer wirklich auf alle Tiere übertragen werden?"),
         [](test::TestContext &t) {
             // The farm's own number and the animal's number differ. Either one being overwritten
             // changes the joined result below.
             t.settings.setEigeneBetriebsnummer(QStringLiteral("276091234567"));
             t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 09 111 11111")},
                                                         {QStringLiteral("Betriebsnummer"), QStringLiteral("276090000001")}});
         },
         [](test::TestContext &t) {
             EinstellungenLogik logik(t.ctx);
             // The new number the user typed. On the default answer neither the setting nor any
             // animal takes it.
             logik.t[0] = QStringLiteral("276099999999");
             logik.betriebsnummerZuordnen();
         },
         [](test::TestContext &t) {
             // Setting and animal numbers are joined with '|' so one string covers both places the
             // transfer writes.
             return t.settings.eigeneBetriebsnummer() + u'|'
                 + anzahl(t, QStringLiteral("SELECT group_concat(Betriebsnummer) FROM Tierdaten"));
         }},
        {"Datensicherung, die heutige überschreiben",
         QStringLiteral("Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben werden?"),
         [](test::TestContext &t) { datei(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_15.zip")), "heute"); },
         [](test::TestContext &t) {
             maintenance::DatensicherungLogik logik(t.ctx);
             EXPECT_FALSE(logik.sicherungErstellen({}));
         },
         [](test::TestContext &t) { return dateiinhalt(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_15.zip"))); }},
        {"Datensicherung, Backup einspielen",
         QStringLiteral("Durch das importieren der Backup-Datei werden die aktuell in Kerfa befindlichen Daten durch die "
                        "Daten in der Backup-Datei ersetzt. Soll das Backup wirklich eingespielt werden?"),
         [](test::TestContext &t) {
             // Yesterday's backup to restore, plus a row that exists only in the current database.
             datei(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_14.zip")), "gestern");
             t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE0100000007")}});
         },
         [](test::TestContext &t) {
             maintenance::DatensicherungLogik logik(t.ctx);
             EXPECT_FALSE(logik.sicherungRueckgewinnen({}));
         },
         [](test::TestContext &t) {
             // Both the row and the database file's size must be unchanged. A missing database
             // file reads as "(fehlt)" and so changes the size too.
             return anzahl(t, QStringLiteral("SELECT group_concat(Lebensnummer) FROM Lebensnummern")) + u'|'
                 + QString::number(dateiinhalt(t.ctx.Datenbankpfad).size());
         }},
        {"Neues Tier, Eingaben als Standard sichern",
         QStringLiteral("Sollen die aktuellen Eingaben wirklich als Standard gesichert werden?"),
         [](test::TestContext &t) {
             datei(t.ctx.path(tierregister::NeuesTier::standarddateiname()), "DE 0100000003\r\nBerta\r\n");
         },
         [](test::TestContext &t) {
             tierregister::NeuesTier tier(t.ctx);
             tier.t[0] = QStringLiteral("DE 0100000009");
             tier.t[1] = QStringLiteral("Clara");
             tier.standardvorgabespeichern();
         },
         [](test::TestContext &t) { return dateiinhalt(t.ctx.path(tierregister::NeuesTier::standarddateiname())); }},
        {"Datensicherung, auf den Datenträger kopieren",
         QStringLiteral("Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die Datensicherung dennoch "
                        "kopiert werden?"),
         [](test::TestContext &t) {
             // Backups of the same name on both sides: "neu" locally and "auf dem Stick" on the
             // medium.
             datei(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_14.zip")), "neu");
             ASSERT_TRUE(QDir(t.ctx.Programmpfad).mkpath(QStringLiteral("stick")));
             datei(t.ctx.path(QStringLiteral("stick/kerfa90_backup_2009_06_14.zip")), "auf dem Stick");
         },
         [](test::TestContext &t) {
             maintenance::DatensicherungLogik logik(t.ctx);
             logik.sicherungKopieren(0, {}, t.ctx.path(QStringLiteral("stick")));
         },
         [](test::TestContext &t) {
             // Lists every file on the medium, hidden ones included, so an extra file left by the
             // copy shows up alongside any change of content.
             return QDir(t.ctx.path(QStringLiteral("stick"))).entryList(QDir::Files | QDir::Hidden).join(u',') + u'|'
                 + dateiinhalt(t.ctx.path(QStringLiteral("stick/kerfa90_backup_2009_06_14.zip")));
         }},
        {"Datensicherung, die ältesten löschen", QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen"),
         [](test::TestContext &t) {
             // Five backups dated 01 to 05 June, more than the three the question mentions. "0%1"
             // pads a single digit only, which holds for 1 to 5.
             for (int tag = 1; tag <= 5; ++tag)
                 datei(t.ctx.path(QStringLiteral("kerfa90_backup_2009_06_0%1.zip").arg(tag)), "alt");
         },
         [](test::TestContext &t) {
             maintenance::DatensicherungLogik logik(t.ctx);
             // The joined, sorted name list changes if any backup is deleted.
             logik.alteSicherungenLoeschen();
         },
         [](test::TestContext &t) { return sicherungen(t).join(u','); }},
    };
    return fragen;
}

} // namespace

class LoeschfrageTest : public ::testing::TestWithParam<int>
{
};

TEST_P(LoeschfrageTest, OeffnetAufNeinUndLaesstDieDatenStehen)
{
    // SCOPED_TRACE prefixes every failure with the case's label.
    const Loeschfrage &f = loeschfragen().at(GetParam());
    SCOPED_TRACE(f.name);
    test::TestContext t;
    t.settings.setLoeschenNachfrage(1);
    f.vorbereiten(t);
    // Snapshot taken after preparation and before the question, compared at the end.
    const QString vorher = f.bestand(t);
    // No queued answer: each question gets its default, as one Enter in the real box does.
    f.fragen(t);
    // The first question shown. Messages shown before it are skipped.
    const auto frage = std::find_if(t.ui.shown.cbegin(), t.ui.shown.cend(),
                                    [](const ScriptedUi::Shown &s) { return s.kind == ScriptedUi::Shown::Question; });
    // On failure, prints every text that was shown, to tell which box appeared instead.
    ASSERT_NE(frage, t.ui.shown.cend()) << qPrintable(t.ui.texts().join(u'\n'));
    // startsWith, because some entries hold only the opening of a longer text.
    EXPECT_TRUE(frage->text.startsWith(f.frage)) << qPrintable(frage->text);
    // The box must name "Nein" as its default, independent of what the logic did with the answer.
    EXPECT_EQ(frage->defaultAnswer, Ui::Answer::No);
    EXPECT_EQ(f.bestand(t), vorher);
}

// One test per list entry. Names keep only ASCII letters and digits, since gtest needs
// identifier-like names: "Datensicherung, die ältesten löschen" becomes
// "Datensicherungdieltestenlschen".
INSTANTIATE_TEST_SUITE_P(Fragen, LoeschfrageTest, ::testing::Range(0, int(loeschfragen().size())),
                         [](const ::testing::TestParamInfo<int> &zeile) {
                             QString n = QString::fromUtf8(loeschfragen().at(zeile.param).name);
                             QString aus;
                             for (const QChar c : n)
                                 if (c.isLetterOrNumber() && c.unicode() < 128)
                                     aus += c;
                             return aus.toStdString();
                         });
