// The handheld windows offscreen: their controls and presets, the steps behind the buttons, and
// what the closing stores.
#include "handheld/widgets/fenster.h"
#include "testtransfer.h"

#include "core/db/database.h"
#include "core/settings.h"
#include "testcontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace kerfa;
using namespace kerfa::handheld;
using kerfa::handheld::testhilfe::TestTransfer;

namespace {

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QPushButton *knopf(QWidget &w, const char *name)
{
    return w.findChild<QPushButton *>(QString::fromUtf8(name));
}

} // namespace

class HandheldFenster : public QObject
{
    Q_OBJECT

private slots:
    void exportZeigtSeineSteuerelementeUndVorgaben()
    {
        test::TestContext t;
        t.settings.setSortierungTier(2);
        QTemporaryDir geraet;
        TestTransfer transfer(geraet.path());
        KA_Pocketexport w(t.ctx, transfer);
        QCOMPARE(w.windowTitle(), QStringLiteral("Daten an einen Windows-Pocket-PC exportieren"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optitieraus(0)"))->isChecked());
        QCOMPARE(w.findChild<QRadioButton *>(QStringLiteral("optitieraus(4)"))->text(), QStringLiteral("Alle Kühe im Bestand"));
        QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("optisort(2)"))->isChecked());
        QCOMPARE(w.ordner()->text(), QStringLiteral("Programme\\Pocket_Kerfa"));
        QVERIFY(!w.meter()->isVisibleTo(&w));
        QCOMPARE(knopf(w, "ok(0)")->text(), QStringLiteral("Export Schritt 1"));
        QCOMPARE(knopf(w, "ok(1)")->text(), QStringLiteral("Export Schritt 2"));
        QCOMPARE(knopf(w, "beenden")->text(), QStringLiteral("&Schließen"));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("text_wichtig"))->text().startsWith(QStringLiteral("WICHTIG!!!")));

        // Changing the order here stores nothing; a value outside 0..2 presets Lebensnummer.
        w.findChild<QRadioButton *>(QStringLiteral("optisort(1)"))->setChecked(true);
        t.settings.setSortierungTier(5);
        KA_Pocketexport w2(t.ctx, transfer);
        QVERIFY(w2.findChild<QRadioButton *>(QStringLiteral("optisort(0)"))->isChecked());
        QCOMPARE(t.settings.sortierungTier(), 5);
    }

    void exportSchrittEinsUndZweiUndSchliessen()
    {
        test::TestContext t;
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")},
                                                    {QStringLiteral("Geschlecht"), QStringLiteral("M")}});
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), QStringLiteral("DE 2")},
                                                    {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
        t.settings.setPocketOrdner(QStringLiteral("Eigener\\Ordner"));
        QTemporaryDir geraet;
        TestTransfer transfer(geraet.path());
        KA_Pocketexport w(t.ctx, transfer);
        QCOMPARE(w.ordner()->text(), QStringLiteral("Eigener\\Ordner"));
        w.findChild<QRadioButton *>(QStringLiteral("optitieraus(3)"))->setChecked(true);
        knopf(w, "ok(0)")->click();
        QVERIFY(QFile::exists(t.ctx.path(QStringLiteral("00_1.P90"))));
        QVERIFY(!QFile::exists(t.ctx.path(QStringLiteral("00_2.P90"))));
        QVERIFY(!w.meter()->isVisibleTo(&w));
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Die Exportdaten wurden vorbereitet.")));

        knopf(w, "standard")->click();
        QCOMPARE(w.ordner()->text(), QStringLiteral("Programme\\Pocket_Kerfa"));
        knopf(w, "ok(1)")->click();
        QCOMPARE(transfer.aufrufe, QStringList{QStringLiteral("auf:Programme\\Pocket_Kerfa")});
        QVERIFY(QFile::exists(QDir(geraet.path()).filePath(QStringLiteral("00__Tiere.P90"))));
        QCOMPARE(t.settings.pocketOrdner(), QStringLiteral("Eigener\\Ordner"));

        w.ordner()->setText(QStringLiteral(" Neu\\Ordner "));
        knopf(w, "beenden")->click();
        QCOMPARE(t.settings.pocketOrdner(), QStringLiteral(" Neu\\Ordner "));
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void importListetDieDateienOhneTierdatei()
    {
        test::TestContext t;
        schreiben(t.ctx.path(QStringLiteral("00_9.P90")), "");
        schreiben(t.ctx.path(QStringLiteral("00_10.P90")), "");
        schreiben(t.ctx.path(QStringLiteral("00__tiere.P90")), "");
        schreiben(t.ctx.path(QStringLiteral("andere.txt")), "");
        QTemporaryDir geraet;
        TestTransfer transfer(geraet.path());
        KA_Pocketimport w(t.ctx, transfer);
        QCOMPARE(w.windowTitle(), QStringLiteral("Datenimport vom Pocket-PC"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w.einBuchungJeTag()->isChecked());
        QCOMPARE(w.einBuchungJeTag()->text(), QStringLiteral("Je Maßnahme, Tag und Tier nur eine Buchung zulassen"));
        QCOMPARE(w.ordner()->text(), QStringLiteral("Programme\\Pocket_Kerfa"));
        QStringList namen;
        for (int i = 0; i < w.liste()->count(); ++i)
            namen.append(w.liste()->item(i)->text());
        QCOMPARE(namen, (QStringList{QStringLiteral("00_10.P90"), QStringLiteral("00_9.P90")}));
        QVERIFY(knopf(w, "cmdschließen") != nullptr);
    }

    void importSchritteBuchenZeigenDasProtokollUndSchliessen()
    {
        test::TestContext t;
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("ID"), 7}, {QStringLiteral("Lebensnr"), QStringLiteral("DE 7")}});
        t.gemeldeteTabellen.clear();   // the animal above
        QTemporaryDir geraet;
        schreiben(QDir(geraet.path()).filePath(QStringLiteral("00_7.P90")), "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n");
        TestTransfer transfer(geraet.path());
        KA_Pocketimport w(t.ctx, transfer);
        QCOMPARE(w.liste()->count(), 0);
        w.ordner()->setText(QStringLiteral("Anders"));
        knopf(w, "ok(0)")->click();
        QCOMPARE(transfer.aufrufe, QStringList{QStringLiteral("von:Anders")});
        QCOMPARE(w.liste()->count(), 1);

        QStringList modal;
        QTimer::singleShot(0, this, [&modal] {
            if (QWidget *f = QApplication::activeModalWidget()) {
                modal.append(f->objectName());
                f->close();
            }
        });
        knopf(w, "ok(1)")->click();
        QCOMPARE(modal, QStringList{QStringLiteral("KA_Textausgabe")});
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Rindern")).toInt(), 1);
        QVERIFY(!QFile::exists(t.ctx.path(QStringLiteral("00_7.P90"))));
        QCOMPARE(t.gemeldeteTabellen.size(), 1);
        QVERIFY(t.gemeldeteTabellen[0].contains(QStringLiteral("Rindern")));
        QCOMPARE(t.settings.pocketOrdner(), QStringLiteral("Anders"));
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Der Import wurde abgeschlossen.")));
    }

    void importOhneDoppeltestFragtUndNeinAendertNichts()
    {
        test::TestContext t;
        t.db().insert(QStringLiteral("Tierdaten"), {{QStringLiteral("ID"), 7}, {QStringLiteral("Lebensnr"), QStringLiteral("DE 7")}});
        schreiben(t.ctx.path(QStringLiteral("00_7.P90")), "#RINDERN#\r\n03.05.2004\tBrunst\t0,00\tN\r\n");
        TestTransfer transfer;
        KA_Pocketimport w(t.ctx, transfer);
        w.einBuchungJeTag()->setChecked(false);
        t.ui.answers.push_back(Ui::Answer::No);
        knopf(w, "ok(1)")->click();
        QVERIFY(t.ui.lastText().endsWith(QStringLiteral("Möchten Sie mit dem Import wirklich fortfahren?")));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Rindern")).toInt(), 0);
        QCOMPARE(w.liste()->count(), 1);
        QCOMPARE(t.settings.pocketOrdner(), QString());
    }
};

QTEST_MAIN(HandheldFenster)
#include "test_fenster.moc"
