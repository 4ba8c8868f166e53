/*
 * Finds the update server's address, fetches a short version text from it with one blocking HTTP
 * GET, and compares the version named there with eigeneVersion. UpdateAdressen turns the
 * configured server into URLs, httpHolen performs a single bounded request, and versionstextLesen
 * takes the version from the third line. UpdatemanagerLogik::pruefen ties these together, shows
 * every message through ctx.ui and hands the setup's URL to the browser. m_erledigt is set only
 * after the server's text was read and compared, so later calls are skipped until schliessen
 * resets it; failures leave it unset.
 */
#include "updatemanager.h"

#include "core/appcontext.h"
#include "core/listfile.h"
#include "core/ui.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

#include <memory>

namespace kerfa::maintenance {

namespace {

// QSettings keys read by ausEinstellungen and written by speichern; the environment variables
// checked in ausEinstellungen override them on every read.
constexpr char serverSchluessel[] = "Update/Server";
constexpr char webseiteSchluessel[] = "Update/Webseite";

// Only whether the variable is set decides, so a variable set to an empty value hides the stored
// setting.
QString umgebungOder(const char *variable, const QString &sonst)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : sonst;
}

} // namespace

UpdateAdressen UpdateAdressen::ausEinstellungen()
{
    const QSettings s;
    UpdateAdressen a;
    a.server = umgebungOder("KERFA_UPDATE_SERVER", s.value(QLatin1String(serverSchluessel)).toString());
    a.webseite = umgebungOder("KERFA_UPDATE_WEBSEITE", s.value(QLatin1String(webseiteSchluessel)).toString());
    return a;
}

// Writes both keys. A set environment variable still wins on the next ausEinstellungen.
void UpdateAdressen::speichern(const UpdateAdressen &adressen)
{
    QSettings s;
    s.setValue(QLatin1String(serverSchluessel), adressen.server);
    s.setValue(QLatin1String(webseiteSchluessel), adressen.webseite);
}

QUrl UpdateAdressen::url(const QString &pfad) const
{
    QString basis = server.trimmed();
    if (basis.isEmpty())
        return {};
    if (!basis.contains(u"://"))
        basis.prepend(u"http://");
    // pfad starts with "/", so a trailing slash here would produce "//" in the URL.
    while (basis.endsWith(u'/'))
        basis.chop(1);
    QUrl url(basis + pfad, QUrl::StrictMode);
    // Only the web: a file or other scheme in the setting would open something else entirely.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"http" && url.scheme() != u"https"))
        return {};
    return url;
}

Abruf httpHolen(const QUrl &url, const Abrufgrenzen &grenzen)
{
    Abruf abruf;
    // An invalid URL, including the empty one url returns, fails before any network access.
    if (!url.isValid()) {
        abruf.fehler = QStringLiteral("keine gültige Adresse");
        return abruf;
    }
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setTransferTimeout(grenzen.zeitlimitMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Declared after nam, so the reply is destroyed before the manager that created it.
    std::unique_ptr<QNetworkReply> reply(nam.get(request));

    bool zuGross = false;
    bool abgelaufen = false;
    QEventLoop loop;
    // Rejects an announced oversize body from its Content-Length header before any of it arrives.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant laenge = reply->header(QNetworkRequest::ContentLengthHeader);
        if (laenge.isValid() && laenge.toLongLong() > grenzen.hoechstgroesse) {
            zuGross = true;
            reply->abort();
        }
    });
    // Also covers answers without Content-Length or with a false one: the running total is checked
    // on each chunk.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        abruf.daten += reply->readAll();
        if (abruf.daten.size() > grenzen.hoechstgroesse) {
            zuGross = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out only counts silence; a server that trickles is stopped by this one.
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &loop, [&] {
        abgelaufen = true;
        reply->abort();
    });
    frist.start(grenzen.zeitlimitMs);
    // ExcludeUserInputEvents keeps the window from reacting to clicks or keys while network events
    // are still processed.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    frist.stop();
    // Collects bytes still buffered at the end. After an abort nothing is read, since the body is
    // discarded anyway.
    if (!zuGross && !abgelaufen)
        abruf.daten += reply->readAll();

    // 0 when the answer carried no HTTP status, which then fails the 2xx test.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The two abort reasons are tested before reply->error(), which after abort() only reports a
    // cancelled operation.
    if (zuGross)
        abruf.fehler = QStringLiteral("Antwort größer als %1 Bytes").arg(grenzen.hoechstgroesse);
    else if (abgelaufen)
        abruf.fehler = QStringLiteral("Zeitüberschreitung");
    else if (reply->error() != QNetworkReply::NoError)
        abruf.fehler = reply->errorString();
    else if (status < 200 || status > 299)
        abruf.fehler = QStringLiteral("HTTP-Status %1").arg(status);
    else
        abruf.ok = true;
    // A caller never gets a partial body together with ok == false.
    if (!abruf.ok)
        abruf.daten.clear();
    return abruf;
}

Versionstext versionstextLesen(const QByteArray &daten)
{
    Versionstext v;
    // Only CR LF separates lines. A text with bare LF line ends stays one line and so gives no
    // version.
    v.zeilen = decodeCp1252(daten).split(QStringLiteral("\r\n"));
    if (v.zeilen.size() < 3)
        return v;
    const QString &dritte = v.zeilen.at(2);
    // A colon wins even after a blank: "9.0 beta: neu" gives "9.0 beta", while "9.0.70 neu" gives
    // "9.0.70".
    qsizetype ende = dritte.indexOf(u':');
    if (ende < 0)
        ende = dritte.indexOf(u' ');
    if (ende < 0)
        return v;
    v.version = dritte.left(ende);
    v.ok = true;
    return v;
}

UpdatemanagerLogik::UpdatemanagerLogik(AppContext &ctx, UpdateAdressen adressen, Abrufgrenzen grenzen)
    : m_ctx(ctx), m_adressen(std::move(adressen)), m_grenzen(grenzen)
{
}

QString UpdatemanagerLogik::einstellungsdatei()
{
    return QDir::toNativeSeparators(QSettings().fileName());
}

QString UpdatemanagerLogik::keineAdresseMeldung(const QString &einstellungsdatei)
{
    return QStringLiteral("Es ist keine Update-Adresse eingestellt, daher kann nicht nach einem Update gesucht werden. "
                          "Bitte tragen Sie die Adresse des Update-Servers (z.B. http://www.example.org) in der Datei ")
        + einstellungsdatei
        + QStringLiteral(" unter dem Schlüssel \"Update/Server\" ein (Abschnitt [Update], Zeile Server=...) oder setzen "
                         "Sie die Umgebungsvariable KERFA_UPDATE_SERVER.");
}

QString UpdatemanagerLogik::ungueltigeAdresseMeldung(const QString &server, const QString &einstellungsdatei)
{
    return QStringLiteral("Die eingestellte Update-Adresse \"") + server
        + QStringLiteral("\" ist keine http- oder https-Adresse, daher kann nicht nach einem Update gesucht werden. "
                         "Bitte korrigieren Sie den Schlüssel \"Update/Server\" in der Datei ")
        + einstellungsdatei + QStringLiteral(" oder die Umgebungsvariable KERFA_UPDATE_SERVER.");
}

QString UpdatemanagerLogik::fehlermeldung(const QString &webseite)
{
    return QStringLiteral("Es ist ein Fehler aufgetreten! Bitte sehen Sie im Internet unter ") + webseite
        + QStringLiteral(" nach, ob ein Update Verfügbar ist.");
}

QString UpdatemanagerLogik::hinweisDownload(const QString &zeilenumbruch)
{
    return QStringList{
        QStringLiteral("Hinweis zum Download! Bitte gehen Sie wie folgt vor (nach betätigen von [OK]):"),
        QString(),
        QStringLiteral("1. Legen Sie fest, wohin die Download-Datei gespeichert werden soll."),
        QStringLiteral("2. Beenden Sie UNBEDINGT!!! das aktuelle Programm, bevor Sie die heruntergeladene "
                       "Update-Datei starten."),
        QStringLiteral("3. Starten Sie die heruntergeladene Update-Datei nach dem Download"),
        QStringLiteral("4. Starten Sie das aktuelle Programm wieder."),
    }.join(zeilenumbruch);
}

// The text is stored and the callback runs before the message, so the window already shows
// fehlertext while the message is open. m_erledigt stays unchanged, so the next pruefen tries
// again.
UpdatemanagerLogik::Ergebnis UpdatemanagerLogik::scheitern(const QString &was, const QString &meldung, Ui::Icon icon)
{
    m_fehlertext = was;
    if (fehlgeschlagen)
        fehlgeschlagen();
    m_ctx.ui->message(meldung, icon);
    return Ergebnis::Fehler;
}

UpdatemanagerLogik::Ergebnis UpdatemanagerLogik::fehler(const QString &was)
{
    // Without a web site of its own the message names the server, never an empty address.
    QString webseite = m_adressen.webseite.trimmed();
    if (webseite.isEmpty())
        webseite = m_adressen.url(QString()).toString();
    return scheitern(was, fehlermeldung(webseite), Ui::Icon::None);
}

UpdatemanagerLogik::Ergebnis UpdatemanagerLogik::pruefen()
{
    if (m_erledigt)
        return Ergebnis::Uebersprungen;
    // Cleared so that a check that succeeds leaves no text from an earlier failure.
    m_fehlertext.clear();
    // Without a usable address there is nothing to ask: the user learns where the address is set.
    const QString server = m_adressen.server.trimmed();
    if (server.isEmpty())
        return scheitern(QStringLiteral("Es wurde nicht nach einem Update gesucht: Es ist keine Update-Adresse "
                                        "eingestellt."),
                         keineAdresseMeldung(einstellungsdatei()), Ui::Icon::Information);
    if (!m_adressen.url(QString()).isValid())
        return scheitern(QStringLiteral("Es wurde nicht nach einem Update gesucht: Die eingestellte Update-Adresse ist "
                                        "keine http- oder https-Adresse."),
                         ungueltigeAdresseMeldung(server, einstellungsdatei()), Ui::Icon::Information);

    Abruf abruf;
    {
        BusyCursor sanduhr(*m_ctx.ui);
        abruf = httpHolen(m_adressen.url(QStringLiteral("/Stallora/daten.txt")), m_grenzen);
    }
    if (!abruf.ok)
        return fehler(QStringLiteral("Die Suche nach einem Update ist fehlgeschlagen: Die Daten konnten nicht aus dem "
                                     "Internet eingelesen werden (keine Verbindung, oder der Server hat nicht "
                                     "geantwortet)."));
    const Versionstext v = versionstextLesen(abruf.daten);
    if (!v.ok)
        return fehler(QStringLiteral("Die Suche nach einem Update ist fehlgeschlagen: Die aus dem Internet gelesenen "
                                     "Daten nennen keine Version."));
    m_serverVersion = v.version;
    // Rebuilt from scratch on each read, each line followed by ctx.Zeilenumbruch.
    m_text.clear();
    for (const QString &zeile : v.zeilen)
        m_text += zeile + m_ctx.Zeilenumbruch;
    // Runs before the comparison, so the text is visible before the question that refers to it.
    if (gelesen)
        gelesen();

    // Plain texts, every character counting: there is no order of versions, so an older
    // version on the server is offered as well.
    if (m_serverVersion == QStringView(eigeneVersion)) {
        m_ctx.ui->message(QStringLiteral("Ihre Version ist auf dem aktuellen Stand. Sie brauchen nichts weiter zu "
                                         "unternehmen."),
                          Ui::Icon::Information);
        m_erledigt = true;
        return Ergebnis::Aktuell;
    }
    const bool ja = m_ctx.ui->yes(QStringLiteral("Ihre Version ist nicht mehr aktuell. Was sich alles geändert hat, "
                                                 "wird Ihnen hier beschrieben. Möchten Sie jetzt das Update "
                                                 "herunterladen?"));
    // Set for both answers: the question is not asked again while the window stays open.
    m_erledigt = true;
    if (!ja)
        return Ergebnis::NichtAktuellNein;
    // The download hint comes first, and the browser is opened only after the user closes it.
    m_ctx.ui->message(hinweisDownload(m_ctx.Zeilenumbruch), Ui::Icon::Information);
    // The browser offers the download; the program neither fetches nor starts the setup.
    const QString setup = m_adressen.url(QStringLiteral("/Stallora/kerfa9_setup.exe")).toString();
    // If no browser opens, the address is shown so it can be copied. The result is still
    // NichtAktuellJa, since the user accepted.
    if (!m_ctx.ui->openExternally(setup))
        m_ctx.ui->message(QStringLiteral("Der Browser konnte nicht geöffnet werden. Bitte laden Sie das Update "
                                         "von dieser Adresse herunter:")
                              + m_ctx.Zeilenumbruch + setup,
                          Ui::Icon::Warning);
    return Ergebnis::NichtAktuellJa;
}

} // namespace kerfa::maintenance
