// The takeover window offscreen: the folder check, the question, the log and the close.
#include "maintenance/widgets/kz_update.h"

#include "testcontext.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kerfa;
using kerfa::maintenance::AltTabelle;
using kerfa::maintenance::KZ_Update;
using kerfa::maintenance::LegacySource;
using kerfa::maintenance::SpeicherLegacySource;

// When the window is shown it looks for an old installation through WINEPREFIX. init points that
// at an empty temporary folder before each case, and a case that needs a find sets its own prefix.
class KzUpdateTest : public QObject
{
    Q_OBJECT

    static void datei(const QString &pfad)
    {
        // One byte per file is enough, since the folder check in these cases looks only for the
        // two files.
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // An old installation with one animal.
    static void altInstallation(const QString &ordner)
    {
        // mkpath creates the nested folder first; without it the two files could not be written
        // there.
        QDir().mkpath(ordner);
        datei(QDir(ordner).filePath(QStringLiteral("KERFA8.exe")));
        datei(QDir(ordner).filePath(QStringLiteral("Kerfa.mdb")));
    }

    // fake swaps the logic's opener, so the takeover reads a SpeicherLegacySource in memory
    // instead of the one-byte Kerfa.mdb.
    static void fake(KZ_Update &w)
    {
        w.logik().setOeffner([](const QString &) {
            // Each call builds a fresh source with one Tierdaten table (counter ID, Lebensnr of
            // width 16) and the single row 4 / DE 04, which later shows up in the log and in the
            // database.
            auto q = std::make_unique<SpeicherLegacySource>();
            q->tabelleSetzen(AltTabelle{QStringLiteral("Tierdaten"),
                                        {{QStringLiteral("ID"), db::JetType::Counter, 0},
                                         {QStringLiteral("Lebensnr"), db::JetType::Text, 16}},
                                        {{qint64(4), QStringLiteral("DE 04")}}});
            return q;
        });
    }

    // m_wine lives as long as the test object, so the prefix that init sets stays valid through
    // every case.
    QTemporaryDir m_wine;

private slots:
    void init()
    {
        // An empty Wine prefix: no installation in the usual place.
        qputenv("WINEPREFIX", QFile::encodeName(m_wine.path()));
    }

    // The installation sits under drive_c/Programme/KERFA8 inside this prefix. By the time show()
    // returns, the find has been reported as the last message and in the Label1(2) label.
    void findetDieAlteInstallationBeimOeffnen()
    {
        QTemporaryDir wine;
        altInstallation(QDir(wine.path()).filePath(QStringLiteral("drive_c/Programme/KERFA8")));
        qputenv("WINEPREFIX", QFile::encodeName(wine.path()));
        test::TestContext t;
        KZ_Update w(t.ctx);
        QCOMPARE(w.windowTitle(), QStringLiteral("Datenübernahme von Kerfa 8.0 nach Kerfa 9.0"));
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("hilfe")));
        w.show();
        QCOMPARE(t.ui.lastText(), QStringLiteral("Kerfa 8.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!"));
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("start"))->isVisible());
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1(2)"))->text(),
                 QStringLiteral("Kerfa 8.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!"));
        QVERIFY(w.altordner().endsWith(QStringLiteral("drive_c/Programme/KERFA8")));
    }

    // With the empty prefix from init nothing is found: no message, an empty label and a hidden
    // Start button.
    void prueftJedenGewaehltenOrdner()
    {
        test::TestContext t;
        QTemporaryDir alt;
        KZ_Update w(t.ctx);
        w.show();
        QVERIFY(t.ui.texts().isEmpty());
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("Label1(2)"))->text().isEmpty());
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("start"))->isVisible());

        // A chosen folder without the two files only changes the label text; no message box
        // appears and Start stays hidden.
        t.ui.files.push_back(alt.path());
        w.findChild<QPushButton *>(QStringLiteral("lw"))->click();
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1(2)"))->text(),
                 QStringLiteral("Im aktuellen Ordner ist Kerfa 8.0 nicht installiert!"));
        QVERIFY(t.ui.texts().isEmpty()); // no message box for a folder without the old version
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("start"))->isVisible());

        altInstallation(alt.path());
        // ordnerWaehlen runs the same check without the dialog. Once the folder holds both files,
        // it brings exactly one message and shows Start.
        w.ordnerWaehlen(alt.path());
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("start"))->isVisible());
        QCOMPARE(t.ui.texts().size(), 1);

        // A folder that cannot be read: the message, and the box keeps its folder.
        w.ordnerWaehlen(QDir(alt.path()).filePath(QStringLiteral("gibtsnicht")));
        // A folder that does not exist gives the drive message, while altordner keeps the earlier
        // folder in cleanPath form and Start stays visible.
        QCOMPARE(t.ui.lastText(), QStringLiteral("Das Laufwerk ist nicht ansprechbar! Bitte wählen Sie ein korrektes Laufwerk aus!"));
        QCOMPARE(w.altordner(), QDir::cleanPath(alt.path()));
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("start"))->isVisible());
    }

    void fragtUebernimmtUndSchliesst()
    {
        test::TestContext t;
        // This Termine row stands for existing data. It must survive every refused question and be
        // gone after the takeover.
        t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), QStringLiteral("Alt")}});
        QTemporaryDir alt;
        altInstallation(alt.path());
        KZ_Update w(t.ctx);
        fake(w);
        w.show();
        w.ordnerWaehlen(alt.path());
        auto *start = w.findChild<QPushButton *>(QStringLiteral("start"));
        auto *log = w.findChild<QPlainTextEdit *>(QStringLiteral("t"));

        // The question opens on "Nein": its default answer (one Enter) takes nothing over.
        start->click();
        // No answer is queued, so the question takes its default No: nothing is logged, and
        // neither table changes.
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Durch die Datenübernahme von Kerfa 8.0 wird die Datenbasis")));
        // The record of shown boxes tells a question from a plain message and keeps its default
        // answer, which must be No.
        QCOMPARE(t.ui.shown.last().kind, ScriptedUi::Shown::Question);
        QCOMPARE(t.ui.shown.last().defaultAnswer, Ui::Answer::No);
        QVERIFY(log->toPlainText().isEmpty());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Termine")).toInt(), 1);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Tierdaten")).toInt(), 0);
        QVERIFY(w.isVisible());

        // An explicit No acts like the default: the log stays empty and the window stays open.
        t.ui.answers.push_back(Ui::Answer::No);
        start->click();
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Durch die Datenübernahme von Kerfa 8.0 wird die Datenbasis")));
        QVERIFY(log->toPlainText().isEmpty());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Termine")).toInt(), 1);
        QVERIFY(w.isVisible());

        t.ui.answers.push_back(Ui::Answer::Yes);
        // Clearing drops what the fixture reported, so the comparison below sees only the
        // takeover's own report.
        t.gemeldeteTabellen.clear();   // the row of the fixture
        start->click();
        QCOMPARE(t.ui.lastText(), QStringLiteral("Die Daten wurden erforgreich von Kerfa 8.0 nach Kerfa 9.0 übernommen."));
        // After a successful takeover the dialog closes with the result Accepted.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The emptied tables are reported once, as a single list equal to geleerteTabellen().
        QCOMPARE(t.gemeldeteTabellen, QList<QStringList>{maintenance::UebernahmeLogik::geleerteTabellen()});
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten")).toString(), QStringLiteral("DE 04"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Termine")).toInt(), 0);
        // The log opens with the start line, names the animal from the fake source and closes with
        // the success line.
        const QStringList zeilen = log->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(zeilen.first(), QStringLiteral("Die Datenübernahme wurde angestartet."));
        QVERIFY(zeilen.contains(QStringLiteral("DE 04")));
        QCOMPARE(zeilen.last(), QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen."));
        // busyDepth back at 0 means every busy state entered during the run was left again.
        QCOMPARE(t.ui.busyDepth, 0);
    }

    void zeigtEinenFehlerUndBleibtOffen()
    {
        test::TestContext t;
        QTemporaryDir alt;
        altInstallation(alt.path());
        KZ_Update w(t.ctx);
        // The opener throws AltDatenFehler. Its text reaches the message together with the note
        // that the data is unchanged, and the log marks the run as aborted.
        w.logik().setOeffner([](const QString &) -> std::unique_ptr<LegacySource> {
            throw kerfa::maintenance::AltDatenFehler(QStringLiteral("Die Datenbank ist beschädigt."));
        });
        w.show();
        w.ordnerWaehlen(alt.path());
        t.ui.answers.push_back(Ui::Answer::Yes);
        w.findChild<QPushButton *>(QStringLiteral("start"))->click();
        QVERIFY(t.ui.lastText().contains(QStringLiteral("Die Datenbank ist beschädigt.")));
        QVERIFY(t.ui.lastText().contains(QStringLiteral("unverändert")));
        // A failed run leaves the window open with Start visible for another try; only beenden
        // closes it.
        QVERIFY(w.isVisible());
        QVERIFY(w.findChild<QPushButton *>(QStringLiteral("start"))->isVisible());
        QVERIFY(w.findChild<QPlainTextEdit *>(QStringLiteral("t"))->toPlainText().contains(QStringLiteral("abgebrochen")));
        w.findChild<QPushButton *>(QStringLiteral("beenden"))->click();
        QVERIFY(!w.isVisible());
    }

    // An old kerfa.mdb that is no Jet file is refused before anything is deleted: the log says
    // nothing of a deletion, and the tables keep their rows.
    void eineFremdeAlteDatenbankLoeschtNichts()
    {
        test::TestContext t;
        t.db().insert(QStringLiteral("Termine"), {{QStringLiteral("Terminart"), QStringLiteral("Alt")}});
        QTemporaryDir alt;
        altInstallation(alt.path());
        {
            // The real opener is used here, not fake. Kerfa.mdb becomes 200 copies of a 31-byte
            // text line, 6200 bytes that are no Jet file.
            QFile f(QDir(alt.path()).filePath(QStringLiteral("Kerfa.mdb")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("Dies ist keine Jet-Datenbank.\r\n").repeated(200));
        }
        KZ_Update w(t.ctx);
        w.show();
        w.ordnerWaehlen(alt.path());
        t.ui.answers.push_back(Ui::Answer::Yes);
        w.findChild<QPushButton *>(QStringLiteral("start"))->click();
        // QVERIFY2 prints the actual message if the check fails.
        QVERIFY2(t.ui.lastText().contains(QStringLiteral("keine Datenbank von Kerfa 8.0")), qPrintable(t.ui.lastText()));
        const QString log = w.findChild<QPlainTextEdit *>(QStringLiteral("t"))->toPlainText();
        QVERIFY2(!log.contains(QStringLiteral("gelöscht")), qPrintable(log));
        // The abort reason follows the start line directly, with no deletion line in between, and
        // Termine keeps its row.
        QVERIFY2(log.startsWith(QStringLiteral("Die Datenübernahme wurde angestartet.\nDie Datenübernahme wurde abgebrochen: ")),
                 qPrintable(log));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Termine")).toInt(), 1);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(KzUpdateTest)
#include "test_kz_update.moc"
