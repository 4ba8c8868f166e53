// The window KA_Adiseinlesen on the offscreen platform, answered through scripted dialogs.
#include "hitadis/widgets/ka_adiseinlesen.h"

#include "hitadis/adis.h"
#include "hitadis/herdimport.h"

#include "testcontext.h"

#include "core/sitzung.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kerfa;
using namespace kerfa::hitadis;
using kerfa::test::TestContext;

namespace {

// Finds a child control by type and object name. If it is missing, qFatal stops the whole run and
// names the control, instead of handing back a null pointer.
template <typename T>
T *kind(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qFatal("control %s missing", qPrintable(name));
    return c;
}

// Aborts the run if the file cannot be written, so a test never goes on with missing input.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(pfad));
    f.write(inhalt);
}

// Builds one definition record from the animal layout and one data record whose fields are joined
// at fixed widths. The name is padded to 10 characters, so each field's start depends on the
// widths before it. Every line ends with "\r\n", the last one included.
QByteArray adisDatei()
{
    QStringList z;
    z << exportLayout(EntitaetTier).definitionssatz()
      << QStringLiteral("VN880005") + QStringLiteral("276000100000001") + QStringLiteral("ANNA      ") + QStringLiteral("01")
             + QStringLiteral("20050101") + QString(30, QLatin1Char(' ')) + QStringLiteral("A2");
    return adisBytes(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The file model fills its rows asynchronously, so callers poll with QTRY_COMPARE. The names are
// sorted so the comparison does not depend on the model's row order.
QStringList sichtbareDateien(QListView *liste)
{
    QStringList namen;
    const QAbstractItemModel *m = liste->model();
    for (int r = 0; r < m->rowCount(liste->rootIndex()); ++r)
        namen << m->index(r, 0, liste->rootIndex()).data().toString();
    namen.sort();
    return namen;
}

} // namespace

class KaAdiseinlesen : public QObject
{
    Q_OBJECT

private slots:
    void steuerelementeUndGespeicherteEinstellungen()
    {
        TestContext tc;
        // Stored format 1 and conversion 1 must show up as optiadis(1) selected and konlnr ticked.
        tc.settings.setAdisImportformat(1);
        tc.settings.setLebensnrDEFormat(1);
        KA_Adiseinlesen w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tiere aus den ADIS / HIT einlesen"));
        // Without a chosen folder, the window starts in the process's current directory.
        QCOMPARE(w.ordner(), QDir::currentPath());
        for (int i = 0; i < 4; ++i)
            QVERIFY(kind<QCheckBox>(w, QStringLiteral("stammauswahl(%1)").arg(i))->isChecked());
        QVERIFY(kind<QRadioButton>(w, QStringLiteral("optiadis(1)"))->isChecked());
        QVERIFY(kind<QCheckBox>(w, QStringLiteral("konlnr"))->isChecked());
        QVERIFY(!kind<QCheckBox>(w, QStringLiteral("konabgang"))->isChecked());
        QVERIFY(kind<QCheckBox>(w, QStringLiteral("konbetrieb"))->isChecked());
        QVERIFY(!kind<QCheckBox>(w, QStringLiteral("konnurendungads"))->isChecked());
        QVERIFY(!kind<QProgressBar>(w, QStringLiteral("meter"))->isVisible());
        QCOMPARE(kind<QPushButton>(w, QStringLiteral("adreinlesen"))->text(), QStringLiteral("Datenbestand einlesen"));
        QLabel *hinweis = kind<QLabel>(w, QStringLiteral("Label1"));
        QVERIFY(hinweis->text().startsWith(
            QStringLiteral("Hinweis: Alle Daten, die Sie einlesen, werden lediglich zum bestehenden Datenbestand dazuaddiert.")));
        // A screen reader reads the hint once, not "Hinweis Hinweis: ...".
        QCOMPARE(QAccessible::queryAccessibleInterface(hinweis)->text(QAccessible::Name), hinweis->text().simplified());
        QVERIFY(kind<QListView>(w, QStringLiteral("datei")));
        QVERIFY(kind<QListView>(w, QStringLiteral("datei2")));
        // Every named check box, push button, radio button and item view must have a non-empty
        // accessible name. Children named qt_ are Qt's own internal widgets and are skipped.
        for (QWidget *c : w.findChildren<QWidget *>())
            if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_"))
                && (qobject_cast<QCheckBox *>(c) || qobject_cast<QPushButton *>(c) || qobject_cast<QRadioButton *>(c)
                    || qobject_cast<QAbstractItemView *>(c)))
                QVERIFY2(!QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name).isEmpty(),
                         qPrintable(c->objectName()));

        // "Stammdaten der Tiere" stays ticked; each other box ticks it again.
        auto *stamm = kind<QCheckBox>(w, QStringLiteral("stammauswahl(0)"));
        QTest::mouseClick(stamm, Qt::LeftButton);
        QVERIFY(stamm->isChecked());
        auto *mlp = kind<QCheckBox>(w, QStringLiteral("stammauswahl(1)"));
        QTest::mouseClick(mlp, Qt::LeftButton);
        QVERIFY(!mlp->isChecked());
        QVERIFY(stamm->isChecked());

        // "&Schließen" stores the format and the conversion.
        kind<QRadioButton>(w, QStringLiteral("optiadis(0)"))->setChecked(true);
        kind<QCheckBox>(w, QStringLiteral("konlnr"))->setChecked(false);
        // Closing with this button writes the selected format and the konlnr state back to the
        // settings, both 0 here.
        QTest::mouseClick(kind<QPushButton>(w, QStringLiteral("beenden")), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(tc.settings.adisImportformat(), 0);
        QCOMPARE(tc.settings.lebensnrDEFormat(), 0);
    }

    void adsFilterOhneRuecksichtAufGrossschreibung()
    {
        TestContext tc;
        const QString ordner = tc.dir.filePath(QStringLiteral("import"));
        QDir().mkpath(ordner);
        schreiben(QDir(ordner).filePath(QStringLiteral("ADR.ADS")), adisDatei());
        schreiben(QDir(ordner).filePath(QStringLiteral("notiz.txt")), "x");
        KA_Adiseinlesen w(tc.ctx);
        w.show();
        // An empty file argument selects the folder with no file chosen.
        w.dateienWaehlen(ordner, {});
        auto *liste = kind<QListView>(w, QStringLiteral("datei"));
        QTRY_COMPARE(sichtbareDateien(liste), (QStringList{QStringLiteral("ADR.ADS"), QStringLiteral("notiz.txt")}));
        // Ticking the filter limits both lists, datei and datei2, to the .ADS file.
        kind<QCheckBox>(w, QStringLiteral("konnurendungads"))->setChecked(true);
        QTRY_COMPARE(sichtbareDateien(liste), QStringList{QStringLiteral("ADR.ADS")});
        QTRY_COMPARE(sichtbareDateien(kind<QListView>(w, QStringLiteral("datei2"))), QStringList{QStringLiteral("ADR.ADS")});
    }

    void einlesenBeendetDasProgrammOhneEinstellungenZuSpeichern()
    {
        TestContext tc;
        Sitzung sitzung(tc.ctx);
        int beendet = 0;
        // The end hook only counts its calls, so reading a file in does not end the test process.
        sitzung.beenden = [&beendet] { ++beendet; };
        const QString ordner = tc.dir.filePath(QStringLiteral("import"));
        QDir().mkpath(ordner);
        const QString pfad = QDir(ordner).filePath(QStringLiteral("ADR.ADS"));
        schreiben(pfad, adisDatei());
        // A fresh build of the same content, kept to check later that the file on disk was left
        // unchanged.
        const QByteArray vorher = adisDatei();
        tc.settings.setLebensnrDEFormat(0);

        KA_Adiseinlesen w(tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Choosing the same file for both lists triggers the same-file question, which the first
        // scripted answer accepts.
        w.dateienWaehlen(ordner, QStringLiteral("ADR.ADS"), QStringLiteral("ADR.ADS"));
        kind<QCheckBox>(w, QStringLiteral("konlnr"))->setChecked(true);
        // the same file twice, the count question Yes, the conversion question Yes
        tc.ui.answers = {Ui::Answer::Yes, Ui::Answer::Yes};
        QTest::mouseClick(kind<QPushButton>(w, QStringLiteral("adreinlesen")), Qt::LeftButton);
        // The same-file warning is the first text shown, and the success message is the last.
        QCOMPARE(tc.ui.texts().first(), gleicheDateiText());
        QVERIFY(tc.ui.lastText().startsWith(QStringLiteral("Die Dateneinlesung war erfolgreich.")));
        // A successful read-in calls the end hook once, hides the window and accepts it.
        QCOMPARE(beendet, 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Because konlnr is ticked, the stored Lebensnr is in the converted DE form.
        QCOMPARE(tc.db().scalar(QStringLiteral("SELECT Lebensnr FROM Tierdaten")).toString(), QStringLiteral("DE 01 000 00001"));
        // the window's slots are not stored at this end, and the user's file is unchanged
        QCOMPARE(tc.settings.lebensnrDEFormat(), 0);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vorher);
    }

    void keineDateiGewaehlt()
    {
        TestContext tc;
        KA_Adiseinlesen w(tc.ctx);
        w.show();
        // The folder is set but no file is chosen. Pressing the button then only shows a message
        // and leaves the window open.
        w.dateienWaehlen(tc.dir.path(), {});
        QTest::mouseClick(kind<QPushButton>(w, QStringLiteral("adreinlesen")), Qt::LeftButton);
        QCOMPARE(tc.ui.lastText(), keineDateiText());
        QVERIFY(w.isVisible());
        // Escape does not close the window: it has no close box
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(KaAdiseinlesen)
#include "test_ka_adiseinlesen.moc"
