// The update check against a version server on loopback: the version line, the three answers,
// and every way the transfer can fail ending in the one error message.
#include "maintenance/updatemanager.h"

#include "core/appcontext.h"
#include "support/scriptedui.h"
#include "versionsserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <gtest/gtest.h>

using namespace kerfa;
using namespace kerfa::maintenance;
using Ergebnis = UpdatemanagerLogik::Ergebnis;

namespace {

// The web site address the logic names in its error message. fehlertext below spells out the same
// host, so both change together; OhneWebseiteNenntDerFehlerDenServer shows what the message names
// when this is empty.
const QString webseite = QStringLiteral("www.kerfa.example");
// The single message that every failed fetch and every unreadable version text ends in, whatever
// the cause. The tests compare it whole, so a change to its wording in UpdatemanagerLogik must be
// repeated here.
const QString fehlertext = QStringLiteral("Es ist ein Fehler aufgetreten! Bitte sehen Sie im Internet unter "
                                          "www.kerfa.example nach, ob ein Update Verfügbar ist.");
// Shown when the version from the server's third line equals the program's own; after it the check
// counts as done.
const QString aktuelltext = QStringLiteral("Ihre Version ist auf dem aktuellen Stand. Sie brauchen nichts weiter "
                                           "zu unternehmen.");
// Asked when the versions differ in any way. The answer is taken from the scripted UI's queue, so
// every case that reaches this question must queue one.
const QString fragetext = QStringLiteral("Ihre Version ist nicht mehr aktuell. Was sich alles geändert hat, wird "
                                         "Ihnen hier beschrieben. Möchten Sie jetzt das Update herunterladen?");

// Each test builds its own Umgebung, so it gets a fresh scripted UI, context and loopback server
// on a newly chosen port. The context points at the ui member, so an Umgebung must outlive any
// logic made from it.
struct Umgebung
{
    ScriptedUi ui;
    AppContext ctx;
    test::Versionsserver server;
    Umgebung()
    {
        ctx.ui = &ui;
        // Messages are built with this line break, and the HoeherJa case passes the same CRLF to
        // hinweisDownload, so the two must stay in step.
        ctx.Zeilenumbruch = QStringLiteral("\r\n");
    }
    // The defaults of 5000 ms and 1 MiB suit a server that answers. The transfer tests pass 1500
    // ms so that a silent server ends the check well inside their 10 s bound.
    UpdatemanagerLogik logik(int zeitlimitMs = 5000, qint64 hoechstgroesse = 1024 * 1024)
    {
        return UpdatemanagerLogik(ctx, UpdateAdressen{server.basis(), webseite}, Abrufgrenzen{zeitlimitMs, hoechstgroesse});
    }
};

// ---------------------------------------------------------------- the version line

struct Zeilenfall
{
    const char *name;
    QByteArray text;
    bool ok;
    QString version;
    // Expected number of parts after splitting at CRLF, counting a trailing empty part. For
    // example, the Doppelpunkt text has three CRLF breaks and gives 4.
    int zeilen;
};

class UpdateVersionszeile : public ::testing::TestWithParam<Zeilenfall>
{
};

// From the cases, the text is split at CRLF only, and fewer than three lines fails. The version is
// the third line's text before its first colon or, with no colon, before its first blank. A third
// line with neither, as in NurDieVersion, fails, while a leading colon succeeds with an empty
// version.
TEST_P(UpdateVersionszeile, NimmtDieDritteZeileBisZumDoppelpunktOderLeerzeichen)
{
    const Zeilenfall &f = GetParam();
    const Versionstext v = versionstextLesen(f.text);
    EXPECT_EQ(v.ok, f.ok);
    EXPECT_EQ(v.version, f.version);
    EXPECT_EQ(v.zeilen.size(), f.zeilen);
}

// Leer gives one empty line rather than zero, since splitting empty text still yields one part.
// NurLF stays a single line because a bare LF is not a break.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UpdateVersionszeile,
    ::testing::Values(
        Zeilenfall{"Doppelpunkt", "KERFA\r\nStand\r\n9.0.69: Fehler behoben\r\n", true, QStringLiteral("9.0.69"), 4},
        Zeilenfall{"LeerzeichenUndDatum", "a\r\nb\r\n9.0.69 12.12.2009", true, QStringLiteral("9.0.69"), 3},
        // The colon wins over an earlier blank.
        Zeilenfall{"DoppelpunktVorLeerzeichen", "a\r\nb\r\n9.1 neu: x", true, QStringLiteral("9.1 neu"), 3},
        Zeilenfall{"DoppelpunktAmAnfang", "a\r\nb\r\n:9.0.69", true, QString(), 3},
        Zeilenfall{"NurDieVersion", "a\r\nb\r\n9.0.69\r\nd", false, QString(), 4},
        Zeilenfall{"NurLF", "a\nb\n9.0.69: x\n", false, QString(), 1},
        Zeilenfall{"ZweiZeilen", "a\r\n9.0.69: x", false, QString(), 2},
        Zeilenfall{"Leer", "", false, QString(), 1},
        // A lone LF stays inside its line.
        Zeilenfall{"LFInnerhalb", "a\nx\r\nb\r\n9.0.70 y\r\n", true, QStringLiteral("9.0.70"), 4}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(UpdateVersionstext, WirdAusCodepage1252Gelesen)
{
    // Bytes above the ASCII range are read as code page 1252, not as UTF-8; the expected strings
    // give the characters they must become.
    const Versionstext v = versionstextLesen("\x80 Preis\r\n\xc4nderungen\r\n9.0.70 \x84neu\x93\r\n");
    ASSERT_TRUE(v.ok);
    EXPECT_EQ(v.zeilen.at(0), QStringLiteral("€ Preis"));
    EXPECT_EQ(v.zeilen.at(1), QStringLiteral("Änderungen"));
    EXPECT_EQ(v.zeilen.at(2), QStringLiteral("9.0.70 „neu“"));
}

// ---------------------------------------------------------------- the check

struct Pruefall
{
    const char *name;
    QByteArray text;
    // Answers handed to the scripted UI in order; empty where the case asks nothing.
    std::deque<Ui::Answer> antworten;
    Ergebnis ergebnis;
    QString serverVersion;
    // Every message text the UI must have shown, in order.
    QStringList meldungen;
    // Whether the setup address must have been passed to the browser.
    bool setupGeoeffnet;
};

class UpdatePruefung : public ::testing::TestWithParam<Pruefall>
{
};

// The comparison is plain text equality with the program's own version, so a lower server version
// asks just as a higher one does. Every case fetches exactly one path. A failed case leaves text()
// empty and the check not done, so the next activation tries again.
TEST_P(UpdatePruefung, VergleichtAlsTextUndFragtNachDemDownload)
{
    const Pruefall &f = GetParam();
    Umgebung u;
    u.server.versionstext(f.text);
    u.ui.answers = f.antworten;
    auto logik = u.logik();
    EXPECT_EQ(logik.pruefen(), f.ergebnis);
    EXPECT_EQ(u.ui.texts(), f.meldungen);
    EXPECT_EQ(logik.serverVersion(), f.serverVersion);
    EXPECT_EQ(u.server.abgerufen, QStringList{QStringLiteral("/Stallora/daten.txt")});
    // The program only hands the setup's address to the browser; it never fetches it.
    EXPECT_EQ(u.ui.opened, f.setupGeoeffnet ? QStringList{u.server.basis() + QStringLiteral("/Stallora/kerfa9_setup.exe")}
                                            : QStringList{});
    EXPECT_EQ(logik.erledigt(), f.ergebnis != Ergebnis::Fehler);
    if (f.ergebnis == Ergebnis::Fehler) {
        // The generic error carries no icon; the address errors further down use Information
        // instead.
        EXPECT_EQ(u.ui.shown.last().icon, Ui::Icon::None);
        EXPECT_TRUE(logik.text().isEmpty());
    } else {
        EXPECT_FALSE(logik.text().isEmpty());
    }
}

// Traced through the cases: 9.0.69 matches and gives Aktuell, while 9.0.5 and 9.0.69A differ as
// text and ask. A leading colon gives an empty version, which differs too. A third line without
// colon or blank, a text without CRLF, or too few lines all end in Fehler.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UpdatePruefung,
    ::testing::Values(
        Pruefall{"GleichMitDoppelpunkt", "KERFA 9\r\nNeu:\r\n9.0.69: Kalbungen\r\n", {}, Ergebnis::Aktuell,
                 QStringLiteral("9.0.69"), {aktuelltext}, false},
        Pruefall{"GleichMitDatum", "a\r\nb\r\n9.0.69 01.02.2010", {}, Ergebnis::Aktuell, QStringLiteral("9.0.69"),
                 {aktuelltext}, false},
        Pruefall{"HoeherJa", "a\r\nb\r\n9.1.2 neu", {Ui::Answer::Yes}, Ergebnis::NichtAktuellJa,
                 QStringLiteral("9.1.2"), {fragetext, UpdatemanagerLogik::hinweisDownload(QStringLiteral("\r\n"))}, true},
        Pruefall{"NiedrigerNein", "a\r\nb\r\n9.0.5 alt", {Ui::Answer::No}, Ergebnis::NichtAktuellNein,
                 QStringLiteral("9.0.5"), {fragetext}, false},
        Pruefall{"GrossKleinZaehlt", "a\r\nb\r\n9.0.69A x", {Ui::Answer::No}, Ergebnis::NichtAktuellNein,
                 QStringLiteral("9.0.69A"), {fragetext}, false},
        Pruefall{"DoppelpunktAmAnfang", "a\r\nb\r\n: 9.0.69", {Ui::Answer::No}, Ergebnis::NichtAktuellNein, QString(),
                 {fragetext}, false},
        Pruefall{"NurDieVersion", "a\r\nb\r\n9.0.69", {}, Ergebnis::Fehler, QString(), {fehlertext}, false},
        Pruefall{"NurLF", "a\nb\n9.0.69: x\n", {}, Ergebnis::Fehler, QString(), {fehlertext}, false},
        Pruefall{"ZweiZeilen", "a\r\n9.0.69: x\r\n", {}, Ergebnis::Fehler, QString(), {fehlertext}, false},
        Pruefall{"LeererText", "", {}, Ergebnis::Fehler, QString(), {fehlertext}, false}),
    [](const auto &p) { return std::string(p.param.name); });

// text() holds each split line followed by the break. The body's three CRLFs give four parts, the
// last one empty, so the text ends in two CRLFs.
TEST(UpdatePruefung, ZeigtJedeZeileMitZeilenumbruch)
{
    Umgebung u;
    u.server.versionstext("KERFA 9\r\n\xc4nderungen:\r\n9.0.69: Kalbungen\r\n");
    auto logik = u.logik();
    EXPECT_EQ(logik.pruefen(), Ergebnis::Aktuell);
    EXPECT_EQ(logik.text(), QStringLiteral("KERFA 9\r\nÄnderungen:\r\n9.0.69: Kalbungen\r\n\r\n"));
}

TEST(UpdatePruefung, DerTextStehtVorDerFrageBereit)
{
    Umgebung u;
    u.server.versionstext("a\r\nb\r\n9.2 neu\r\n");
    u.ui.answers = {Ui::Answer::No};
    auto logik = u.logik();
    // Starts at -1 so that a callback which never fires fails the comparison with 0.
    qsizetype gezeigtVorher = -1;
    QString versionVorher;
    // gelesen fires after the version text is read and before any message is shown, and by then
    // serverVersion() must already hold the parsed value.
    logik.gelesen = [&] {
        gezeigtVorher = u.ui.shown.size();
        versionVorher = logik.serverVersion();
    };
    EXPECT_EQ(logik.pruefen(), Ergebnis::NichtAktuellNein);
    EXPECT_EQ(gezeigtVorher, 0);
    EXPECT_EQ(versionVorher, QStringLiteral("9.2"));
}

// A successful check marks the window done. Further pruefen calls return Uebersprungen without a
// request until schliessen clears that state.
TEST(UpdatePruefung, EinmalJeOeffnungDesFensters)
{
    Umgebung u;
    u.server.versionstext("a\r\nb\r\n9.0.70 x");
    u.ui.answers = {Ui::Answer::No};
    auto logik = u.logik();
    EXPECT_EQ(logik.pruefen(), Ergebnis::NichtAktuellNein);
    // A later activation of the open window asks nothing and fetches nothing.
    EXPECT_EQ(logik.pruefen(), Ergebnis::Uebersprungen);
    EXPECT_EQ(u.server.abgerufen.size(), 1);
    EXPECT_EQ(u.ui.texts(), QStringList{fragetext});
    // Closed and opened anew: the check runs again.
    logik.schliessen();
    // The first answer was used up, so the second question needs a new one in the queue.
    u.ui.answers = {Ui::Answer::No};
    EXPECT_EQ(logik.pruefen(), Ergebnis::NichtAktuellNein);
    EXPECT_EQ(u.server.abgerufen.size(), 2);
}

// A failure leaves the check open, so the next call fetches again and this time finds a valid
// third line.
TEST(UpdatePruefung, EinFehlschlagLaesstDiePruefungOffen)
{
    Umgebung u;
    u.server.versionstext("a\r\nb\r\n9.0.69");
    auto logik = u.logik();
    EXPECT_EQ(logik.pruefen(), Ergebnis::Fehler);
    u.server.versionstext("a\r\nb\r\n9.0.69 x");
    EXPECT_EQ(logik.pruefen(), Ergebnis::Aktuell);
    EXPECT_EQ(u.ui.texts(), (QStringList{fehlertext, aktuelltext}));
}

// When the browser cannot be opened, a third message follows the question and the download hint.
// It ends in the setup address so the user can enter it by hand, and the setup file itself is
// still never fetched.
TEST(UpdatePruefung, OhneBrowserWirdDieAdresseGenannt)
{
    Umgebung u;
    u.server.versionstext("a\r\nb\r\n9.1 x");
    u.ui.answers = {Ui::Answer::Yes};
    u.ui.externalOpenSucceeds = false;
    auto logik = u.logik();
    EXPECT_EQ(logik.pruefen(), Ergebnis::NichtAktuellJa);
    ASSERT_EQ(u.ui.texts().size(), 3);
    EXPECT_TRUE(u.ui.lastText().endsWith(u.server.basis() + QStringLiteral("/Stallora/kerfa9_setup.exe")));
    EXPECT_EQ(u.server.abgerufen.size(), 1);
}

// ---------------------------------------------------------------- failed transfers

struct Transferfall
{
    const char *name;
    test::Versionsserver::Antwort antwort;
    // Size limit in bytes passed to Abrufgrenzen for this case.
    qint64 hoechstgroesse;
};

class UpdateTransfer : public ::testing::TestWithParam<Transferfall>
{
};

// Every transfer failure must end in the same generic message, leave no server version and leave
// the check open. It must also bring the scripted UI's busy depth back to 0, so a busy state begun
// for the fetch is ended on every path. The 10 s bound catches a wait that ignores the 1500 ms
// limit.
TEST_P(UpdateTransfer, EndetMitDerFehlermeldung)
{
    const Transferfall &f = GetParam();
    Umgebung u;
    u.server.setze("/Stallora/daten.txt", f.antwort);
    auto logik = u.logik(1500, f.hoechstgroesse);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(logik.pruefen(), Ergebnis::Fehler);
    EXPECT_LT(uhr.elapsed(), 10000);
    EXPECT_EQ(u.ui.texts(), QStringList{fehlertext});
    EXPECT_EQ(u.ui.shown.last().icon, Ui::Icon::None);
    EXPECT_TRUE(logik.serverVersion().isEmpty());
    EXPECT_FALSE(logik.erledigt());
    EXPECT_EQ(u.ui.busyDepth, 0);
}

// A text the logic accepts when the transfer succeeds, so any Fehler in these cases comes from the
// transfer alone.
const QByteArray gueltig = "a\r\nb\r\n9.0.69 x\r\n";
// More than 4 MiB against a 1 MiB limit. It must be refused both with and without Content-Length,
// so the limit has to apply to the bytes actually read and not only to the announced length.
const QByteArray riesig = gueltig + QByteArray(4 * 1024 * 1024, 'x');

INSTANTIATE_TEST_SUITE_P(
    Faelle, UpdateTransfer,
    ::testing::Values(
        Transferfall{"NichtGefunden404", {test::Versionsserver::Antwort::Normal, 404, gueltig}, 1 << 20},
        Transferfall{"Serverfehler500", {test::Versionsserver::Antwort::Normal, 500, gueltig}, 1 << 20},
        Transferfall{"Zeitueberschreitung", {test::Versionsserver::Antwort::Schweigen, 200, {}}, 1 << 20},
        Transferfall{"Aufgelegt", {test::Versionsserver::Antwort::Auflegen, 200, {}}, 1 << 20},
        Transferfall{"RiesigMitLaenge", {test::Versionsserver::Antwort::Normal, 200, riesig}, 1 << 20},
        Transferfall{"RiesigOhneLaenge", {test::Versionsserver::Antwort::OhneLaenge, 200, riesig}, 1 << 20}),
    [](const auto &p) { return std::string(p.param.name); });

// basis() is read before anhalten because QTcpServer::serverPort() returns 0 once the server stops
// listening. The saved address keeps the real port, which is now closed, so the connection is
// refused.
TEST(UpdateTransfer, ServerNichtErreichbar)
{
    Umgebung u;
    const QString basis = u.server.basis();
    u.server.anhalten();
    UpdatemanagerLogik logik(u.ctx, UpdateAdressen{basis, webseite}, Abrufgrenzen{3000, 1 << 20});
    EXPECT_EQ(logik.pruefen(), Ergebnis::Fehler);
    EXPECT_EQ(u.ui.texts(), QStringList{fehlertext});
}

// A body sent without Content-Length ends when the server closes; the logic must read up to that
// close and take the text as complete.
TEST(UpdateTransfer, TextOhneLaengeKommtGanzAn)
{
    Umgebung u;
    u.server.setze("/Stallora/daten.txt", {test::Versionsserver::Antwort::OhneLaenge, 200, gueltig});
    auto logik = u.logik();
    EXPECT_EQ(logik.pruefen(), Ergebnis::Aktuell);
}

// ---------------------------------------------------------------- addresses

// Without a usable server address nothing is fetched, and the message says where the address is
// set instead of naming an empty one.
struct Adressfall
{
    const char *name;
    QString server;
    // Message fragments the error must contain, besides the settings file, key and variable that
    // every case checks.
    QStringList enthaelt;
};

class UpdateOhneAdresse : public ::testing::TestWithParam<Adressfall>
{
};

// A fresh UI and context with no server, so nothing can be fetched. A missing or non-http address
// gives one Information message naming the settings file, the "Update/Server" key and
// KERFA_UPDATE_SERVER, and never the generic wording.
TEST_P(UpdateOhneAdresse, NenntDenSchluesselUndDieDatei)
{
    const Adressfall &f = GetParam();
    ScriptedUi ui;
    AppContext ctx;
    ctx.ui = &ui;
    UpdatemanagerLogik logik(ctx, UpdateAdressen{f.server, QString()}, Abrufgrenzen{1000, 1024});
    EXPECT_EQ(logik.pruefen(), Ergebnis::Fehler);
    EXPECT_FALSE(logik.erledigt());
    ASSERT_EQ(ui.texts().size(), 1);
    const QString text = ui.lastText();
    const QString datei = UpdatemanagerLogik::einstellungsdatei();
    // The path follows the organization and application names that main() sets, so this check
    // holds only while those names stay as they are.
    EXPECT_TRUE(datei.endsWith(QStringLiteral("/Kerfa90/kerfa.conf"))) << datei.toStdString();
    for (const QString &teil : f.enthaelt + QStringList{datei, QStringLiteral("\"Update/Server\""),
                                                        QStringLiteral("KERFA_UPDATE_SERVER")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << " fehlt in: " << text.toStdString();
    // A double blank would show that an empty part, such as an empty address, was joined into the
    // message.
    EXPECT_FALSE(text.contains(QStringLiteral("  "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bitte sehen Sie im Internet unter")));
    EXPECT_EQ(ui.shown.last().icon, Ui::Icon::Information);
}

// A blank-only address counts as empty, so the address is trimmed before use. ftp and file
// addresses are quoted back in the message exactly as given.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UpdateOhneAdresse,
    ::testing::Values(
        Adressfall{"Leer", QString(), {QStringLiteral("Es ist keine Update-Adresse eingestellt")}},
        Adressfall{"NurLeerzeichen", QStringLiteral("   "), {QStringLiteral("Es ist keine Update-Adresse eingestellt")}},
        Adressfall{"Ftp", QStringLiteral("ftp://kerfa.example"),
                   {QStringLiteral("\"ftp://kerfa.example\" ist keine http- oder https-Adresse")}},
        Adressfall{"Datei", QStringLiteral("file:///etc"),
                   {QStringLiteral("\"file:///etc\" ist keine http- oder https-Adresse")}}),
    [](const auto &p) { return std::string(p.param.name); });

// With no web site set, fehlermeldung names the server's address where the site would otherwise
// go.
TEST(UpdateAdressen, OhneWebseiteNenntDerFehlerDenServer)
{
    Umgebung u;
    u.server.versionstext("a\r\nb\r\n9.0.69");
    UpdatemanagerLogik logik(u.ctx, UpdateAdressen{u.server.basis(), QString()}, Abrufgrenzen{5000, 1 << 20});
    EXPECT_EQ(logik.pruefen(), Ergebnis::Fehler);
    EXPECT_EQ(u.ui.texts(), QStringList{UpdatemanagerLogik::fehlermeldung(u.server.basis())});
    EXPECT_TRUE(u.ui.lastText().contains(QStringLiteral("unter ") + u.server.basis() + QStringLiteral(" nach")));
}

TEST(UpdateAdressen, NurHttpUndHttps)
{
    const auto url = [](const char *server, const char *pfad) {
        return UpdateAdressen{QString::fromUtf8(server), QString()}.url(QString::fromUtf8(pfad));
    };
    EXPECT_EQ(url("kerfa.example/", "/Stallora/daten.txt"), QUrl(QStringLiteral("http://kerfa.example/Stallora/daten.txt")));
    EXPECT_EQ(url("https://kerfa.example", "/a"), QUrl(QStringLiteral("https://kerfa.example/a")));
    EXPECT_FALSE(url("file:///etc", "/a").isValid());
    EXPECT_FALSE(url("ftp://kerfa.example", "/a").isValid());
    EXPECT_FALSE(url("  ", "/a").isValid());
}

// This writes to the real settings file of the Kerfa90/kerfa names, so both variables are unset
// first and the stored addresses are emptied at the end. KERFA_UPDATE_SERVER overrides only the
// stored server; the stored web site stays.
TEST(UpdateAdressen, EinstellungUndUmgebung)
{
    qunsetenv("KERFA_UPDATE_SERVER");
    qunsetenv("KERFA_UPDATE_WEBSEITE");
    UpdateAdressen::speichern({QStringLiteral("http://gespeichert.example"), QStringLiteral("www.gespeichert.example")});
    UpdateAdressen a = UpdateAdressen::ausEinstellungen();
    EXPECT_EQ(a.server, QStringLiteral("http://gespeichert.example"));
    EXPECT_EQ(a.webseite, QStringLiteral("www.gespeichert.example"));
    qputenv("KERFA_UPDATE_SERVER", "http://127.0.0.1:9");
    a = UpdateAdressen::ausEinstellungen();
    EXPECT_EQ(a.server, QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(a.webseite, QStringLiteral("www.gespeichert.example"));
    qunsetenv("KERFA_UPDATE_SERVER");
    UpdateAdressen::speichern({});
}

} // namespace

// QCoreApplication provides the event loop the loopback server answers in. The organization and
// application names fix where QSettings and einstellungsdatei() put the settings file, so both
// must be set before any test runs.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kerfa90"));
    QCoreApplication::setApplicationName(QStringLiteral("kerfa"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
