// The update window offscreen: the check runs when the window is shown, once per opening, and
// fills the versions and the text against a version server on loopback.
#include "maintenance/widgets/fensterregistrieren.h"
#include "maintenance/widgets/kv_updatemanager.h"

#include "core/appcontext.h"
#include "core/widgets/windowregistry.h"
#include "support/scriptedui.h"
#include "versionsserver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <functional>

using namespace kerfa;
using kerfa::maintenance::Abrufgrenzen;
using kerfa::maintenance::KV_Updatemanager;
using kerfa::maintenance::UpdateAdressen;

// Each slot builds its own Umgebung, so servers, scripted answers and recorded dialogs never carry
// over between tests.
class UpdatefensterTest : public QObject
{
    Q_OBJECT

    // Notes what the window shows when a question comes up.
    struct BeobachtendeUi : ScriptedUi
    {
        // Called just before each question is answered, and its result is appended to beiDerFrage,
        // so a test sees what the window showed while the question was up.
        std::function<QString()> beobachten;
        QStringList beiDerFrage;
        // Works like beobachten, but for plain messages, and its result goes to beiDerMeldung.
        std::function<QString()> beobachtenBeiMeldung;
        QStringList beiDerMeldung;

    protected:
        // Records first and then delegates, so the recorded state is the window's state at the
        // moment the message is raised.
        void showMessage(const QString &text, Icon icon, const QString &title) override
        {
            if (beobachtenBeiMeldung)
                beiDerMeldung << beobachtenBeiMeldung();
            ScriptedUi::showMessage(text, icon, title);
        }

        Answer showQuestion(const QString &text, Buttons buttons, Icon icon, const QString &title,
                            Answer defaultAnswer) override
        {
            if (beobachten)
                beiDerFrage << beobachten();
            return ScriptedUi::showQuestion(text, buttons, icon, title, defaultAnswer);
        }
    };

    // ui is declared before ctx, so it is built first and destroyed last, and ctx.ui stays valid
    // for ctx's whole lifetime.
    struct Umgebung
    {
        BeobachtendeUi ui;
        AppContext ctx;
        test::Versionsserver server;
        // All dialogs of the window under test go through the scripted ui, which both answers them
        // and records them.
        Umgebung() { ctx.ui = &ui; }
    };

    // The second address appears in the failure message, as einFehlerErsetztDenEntwurfstext
    // checks.
    static UpdateAdressen adressen(const Umgebung &u) { return {u.server.basis(), QStringLiteral("www.kerfa.example")}; }

private slots:
    void istAlsFensterAngemeldet()
    {
        WindowRegistry registry;
        maintenance::fensterRegistrieren(registry);
        QVERIFY(registry.has(QStringLiteral("KV_Updatemanager")));
    }

    // The own version is 9.0.69 and the served version line also starts with 9.0.69, so the
    // outcome is the up-to-date message rather than a question.
    void zeigtDieVersionenUndDenText()
    {
        Umgebung u;
        u.server.versionstext("KERFA 9.0\r\n\xc4nderungen:\r\n9.0.69: Kalbeliste\r\n");
        KV_Updatemanager w(u.ctx, nullptr, adressen(u), Abrufgrenzen{5000, 1 << 20});
        QCOMPARE(w.windowTitle(), QStringLiteral("Update-Manager"));
        QCOMPARE(w.eigeneVersionsanzeige()->text(), QStringLiteral("9.0.69"));
        // Nothing is fetched before show, so the server field is empty and the text shows the
        // loading notice.
        QVERIFY(w.serverVersionsanzeige()->text().isEmpty());
        QVERIFY(w.text1()->toPlainText().startsWith(QStringLiteral("Daten werden aus dem Internet eingelesen")));
        QVERIFY(w.text1()->isReadOnly());
        QVERIFY(w.text1()->font().fixedPitch());
        w.show();
        // The fetch is asynchronous, so QTRY keeps spinning the event loop until the field is
        // filled.
        QTRY_COMPARE(w.serverVersionsanzeige()->text(), QStringLiteral("9.0.69"));
        // The server's CRLF line ends arrive as plain newlines, and one extra newline ends the
        // text.
        QCOMPARE(w.text1()->toPlainText(), QStringLiteral("KERFA 9.0\nÄnderungen:\n9.0.69: Kalbeliste\n\n"));
        QCOMPARE(u.ui.texts(), QStringList{QStringLiteral("Ihre Version ist auf dem aktuellen Stand. Sie brauchen "
                                                          "nichts weiter zu unternehmen.")});
        QVERIFY(w.logik().erledigt());

        // Closed by "Schließen" and shown anew: one more check.
        w.findChild<QPushButton *>(QStringLiteral("cmdschliessen"))->click();
        QVERIFY(!w.isVisible());
        // Closing resets the finished state, which is what lets the next show check again.
        QVERIFY(!w.logik().erledigt());
        w.show();
        // Two entries in abgerufen prove a second request went out, not a cached result.
        QTRY_COMPARE(u.server.abgerufen.size(), 2);
        QTRY_VERIFY(w.logik().erledigt());
    }

    void jaOeffnetDieSetupAdresseImBrowser()
    {
        Umgebung u;
        u.server.versionstext("a\r\nb\r\n9.1.0 14.03.2010\r\n");
        // The served version 9.1.0 is newer than 9.0.69, so a question is asked, and Yes is its
        // scripted answer.
        u.ui.answers = {Ui::Answer::Yes};
        KV_Updatemanager w(u.ctx, nullptr, adressen(u), Abrufgrenzen{5000, 1 << 20});
        // The question refers to the changes: they are on screen before it.
        u.ui.beobachten = [&w] { return w.serverVersionsanzeige()->text() + u'|' + w.text1()->toPlainText(); };
        w.show();
        QTRY_COMPARE(u.ui.opened.size(), 1);
        QCOMPARE(u.ui.beiDerFrage, QStringList{QStringLiteral("9.1.0|a\nb\n9.1.0 14.03.2010\n\n")});
        // The setup address is built from the server base plus a fixed path and handed to the ui
        // to open, never downloaded.
        QCOMPARE(u.ui.opened.first(), u.server.basis() + QStringLiteral("/Stallora/kerfa9_setup.exe"));
        QCOMPARE(w.serverVersionsanzeige()->text(), QStringLiteral("9.1.0"));
        QVERIFY(w.text1()->toPlainText().contains(QStringLiteral("9.1.0 14.03.2010")));
        // The setup itself is never requested.
        QCOMPARE(u.server.abgerufen, QStringList{QStringLiteral("/Stallora/daten.txt")});
    }

    // A failed check no longer says that the data are being read: the text says what failed, already
    // while the message is up, and a new opening reads again.
    void einFehlerErsetztDenEntwurfstext()
    {
        Umgebung u;
        // A bare "9.0.69" line is rejected as naming no version, while "9.0.69: x" later and
        // "9.1.0 14.03.2010" above are accepted.
        u.server.versionstext("a\r\nb\r\n9.0.69\r\n");
        KV_Updatemanager w(u.ctx, nullptr, adressen(u), Abrufgrenzen{5000, 1 << 20});
        u.ui.beobachtenBeiMeldung = [&w] { return w.text1()->toPlainText(); };
        w.show();
        QTRY_COMPARE(u.ui.texts().size(), 1);
        QCOMPARE(u.ui.lastText(), QStringLiteral("Es ist ein Fehler aufgetreten! Bitte sehen Sie im Internet unter "
                                                 "www.kerfa.example nach, ob ein Update Verfügbar ist."));
        // The failure message carries no icon.
        QCOMPARE(u.ui.shown.last().icon, Ui::Icon::None);
        QVERIFY(w.serverVersionsanzeige()->text().isEmpty());
        const QString gescheitert = QStringLiteral("Die Suche nach einem Update ist fehlgeschlagen: Die aus dem Internet "
                                                   "gelesenen Daten nennen keine Version.");
        QCOMPARE(w.text1()->toPlainText(), gescheitert);
        // The failure text was already in place when the message was shown, not written after it
        // closed.
        QCOMPARE(u.ui.beiDerMeldung, QStringList{gescheitert});
        QVERIFY(!w.logik().erledigt());
        // The busy indicator is balanced again after a failed check.
        QCOMPARE(u.ui.busyDepth, 0);

        // No server that answers: the text says that nothing could be read.
        u.server.versionstext("a\r\nb\r\n9.0.69: x\r\n");
        // Port 1 on loopback is expected to have no listener, so the fetch fails before any data
        // arrive.
        KV_Updatemanager ohneServer(u.ctx, nullptr, {QStringLiteral("http://127.0.0.1:1"), QStringLiteral("www.kerfa.example")},
                                    Abrufgrenzen{5000, 1 << 20});
        ohneServer.show();
        // The count is 2 because both windows share u.ui.
        QTRY_COMPARE(u.ui.texts().size(), 2);
        QVERIFY2(ohneServer.text1()->toPlainText().startsWith(
                     QStringLiteral("Die Suche nach einem Update ist fehlgeschlagen: Die Daten konnten nicht aus dem "
                                    "Internet eingelesen werden")),
                 qPrintable(ohneServer.text1()->toPlainText()));

        // Closed and shown again, the window reads anew and shows the server's text.
        w.findChild<QPushButton *>(QStringLiteral("cmdschliessen"))->click();
        w.show();
        // The reopening reads the changed server text and succeeds where the first read failed.
        QTRY_COMPARE(w.serverVersionsanzeige()->text(), QStringLiteral("9.0.69"));
        QVERIFY(w.text1()->toPlainText().startsWith(QStringLiteral("a\nb\n9.0.69: x")));
    }

    // With no server address set the window says so and where the address is set; it names no
    // empty web address.
    void ohneAdresseNenntDasFensterDenSchluessel()
    {
        Umgebung u;
        // Empty addresses make the window skip the fetch entirely and report the missing setting
        // instead.
        KV_Updatemanager w(u.ctx, nullptr, UpdateAdressen{}, Abrufgrenzen{5000, 1 << 20});
        w.show();
        QTRY_COMPARE(u.ui.texts().size(), 1);
        const QString text = u.ui.lastText();
        QVERIFY2(text.startsWith(QStringLiteral("Es ist keine Update-Adresse eingestellt")), qPrintable(text));
        // The message names the settings key, the environment variable and the settings file, so
        // the user can find where to set the address.
        QVERIFY2(text.contains(QStringLiteral("\"Update/Server\"")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("KERFA_UPDATE_SERVER")), qPrintable(text));
        QVERIFY2(text.contains(QSettings().fileName()), qPrintable(text));
        // Guards against the empty web address being inserted into the usual failure sentence.
        QVERIFY2(!text.contains(QStringLiteral("unter  nach")), qPrintable(text));
        QVERIFY(u.server.abgerufen.isEmpty());
        QVERIFY(w.serverVersionsanzeige()->text().isEmpty());
        QCOMPARE(w.text1()->toPlainText(), QStringLiteral("Es wurde nicht nach einem Update gesucht: Es ist keine "
                                                          "Update-Adresse eingestellt."));
        QVERIFY(!w.logik().erledigt());
        QCOMPARE(u.ui.busyDepth, 0);
    }
};

// Creates the application object that the widgets and QTRY waits need, then runs every private
// slot as a test.
QTEST_MAIN(UpdatefensterTest)
#include "test_updatefenster.moc"
