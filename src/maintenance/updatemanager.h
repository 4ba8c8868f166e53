#pragma once

#include "core/ui.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::maintenance {

// The program's own version, compared with the one the maker's server names.
inline constexpr char16_t eigeneVersion[] = u"9.0.69";

// Where the version text and the setup lie. Both addresses are settings of the program
// (QSettings keys "Update/Server" and "Update/Webseite"), empty by default; the environment
// variables KERFA_UPDATE_SERVER and KERFA_UPDATE_WEBSEITE take precedence over them.
struct UpdateAdressen
{
    // Base address of the maker's web server, e.g. "http://example.org" (no path).
    QString server;
    // The web site named in the error message.
    QString webseite;

    static UpdateAdressen ausEinstellungen();
    static void speichern(const UpdateAdressen &adressen);

    // The URL of a path on the server ("/Stallora/daten.txt"); invalid when no server is set or
    // its address is no http or https address.
    QUrl url(const QString &pfad) const;
};

// Limits of the one request: the transfer gives up after zeitlimitMs in all, and a body larger
// than hoechstgroesse bytes counts as a failure (the version text is a few lines).
struct Abrufgrenzen
{
    int zeitlimitMs = 20000;
    qint64 hoechstgroesse = 1024 * 1024;
};

// Result of an HTTP GET: the body, or the reason it failed (for the developer, never shown).
struct Abruf
{
    bool ok = false;
    QByteArray daten;
    QString fehler;
};

// One GET that blocks the caller until the answer is complete or the transfer gives up. Input
// of the user is held back meanwhile (the window waits), the network keeps running. Only a
// 2xx answer within the limits counts; redirects to a less safe scheme are not followed.
Abruf httpHolen(const QUrl &url, const Abrufgrenzen &grenzen = {});

// The version text read: every line (split at CR LF) and the version the third line begins with.
struct Versionstext
{
    bool ok = false;
    QStringList zeilen;
    QString version;
};

// Decodes the body from code page 1252 and takes the version from the third line: the part
// before its first ":", or when it has none, before its first blank. Not ok when the text has
// fewer than three lines or the third line holds neither.
Versionstext versionstextLesen(const QByteArray &daten);

// The update check of the window "Update-Manager". Every message goes through ctx.ui; the
// setup's URL is handed to ctx.ui->openExternally, which opens it in the desktop's browser.
// The program itself downloads and starts nothing.
class UpdatemanagerLogik
{
public:
    enum class Ergebnis {
        Uebersprungen,   // the check was done already while the window is open
        Aktuell,         // same version
        NichtAktuellJa,  // other version, the download was offered and accepted
        NichtAktuellNein,
        Fehler,          // error message shown; the check stays not done
    };

    explicit UpdatemanagerLogik(AppContext &ctx, UpdateAdressen adressen = UpdateAdressen::ausEinstellungen(),
                                Abrufgrenzen grenzen = {});

    // Runs the check unless it was done since the window opened.
    Ergebnis pruefen();
    // Closing the window: the next opening checks again.
    void schliessen() { m_erledigt = false; }

    bool erledigt() const { return m_erledigt; }
    // The version the server names (empty until a check read it).
    const QString &serverVersion() const { return m_serverVersion; }
    // The server's text, each line followed by a line break; empty until a check read it.
    const QString &text() const { return m_text; }

    // Called once the server's text is read, before the result is told: the window shows the
    // version and the changes, which the question refers to.
    std::function<void()> gelesen;
    // Called when the check failed, before its message: the window shows fehlertext() in place
    // of the text that said the data are being read.
    std::function<void()> fehlgeschlagen;
    // What failed in the last check; empty after a check that read the server's text.
    const QString &fehlertext() const { return m_fehlertext; }

    // The message of a failed check, naming the web site (the check names the server's address
    // when no web site is set).
    static QString fehlermeldung(const QString &webseite);
    // Shown instead of a check when no server address is set, or one that is no web address:
    // they name the settings file and the environment variable where the address is set.
    static QString keineAdresseMeldung(const QString &einstellungsdatei);
    static QString ungueltigeAdresseMeldung(const QString &server, const QString &einstellungsdatei);
    // The program's settings file (QSettings), in which the key "Update/Server" lies.
    static QString einstellungsdatei();
    static QString hinweisDownload(const QString &zeilenumbruch);

private:
    Ergebnis fehler(const QString &was);
    Ergebnis scheitern(const QString &was, const QString &meldung, Ui::Icon icon);

    AppContext &m_ctx;
    UpdateAdressen m_adressen;
    Abrufgrenzen m_grenzen;
    bool m_erledigt = false;
    QString m_serverVersion;
    QString m_text;
    QString m_fehlertext;
};

} // namespace kerfa::maintenance
