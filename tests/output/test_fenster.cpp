/*
 * Drives the output windows without a user: the list window KA_Zwischenliste, the text window
 * KA_Textausgabe, the help window and the system information dialog. Each slot builds a
 * TestContext and writes the result file or list file with the helpers before it opens a window,
 * because the windows report geladen() right after construction. Messages and opened files go to
 * the context's ui, which records the last text and every opened path, so the slots check these
 * instead of real dialogs. Where a slot must see that a further window would open, it replaces the
 * textfensterOeffnen or hilfefensterOeffnen callback.
 */
#include "core/settings.h"
#include "output/ergebnislistemodel.h"
#include "output/hilfe.h"
#include "output/textdatei.h"
#include "output/widgets/ausgabe.h"
#include "output/widgets/hilfefenster.h"
#include "output/widgets/textausgabe.h"
#include "output/widgets/zwischenliste.h"
#include "testcontext.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace kerfa::output;

using namespace kerfa;

namespace {

// The first row puts "Kuh" in the date column and "<a>" in the name column, so sorting meets a
// non-date and the HTML output has markup to escape.
Ergebnisliste dreiZeilen()
{
    Ergebnisliste l;
    l.spalteHinzufuegen("d", "Datum");
    l.spalteHinzufuegen("b", "Betrag", Rechts);
    l.spalteHinzufuegen("n", "Name");
    l.zeileHinzufuegen(QStringLiteral("Kuh\t1\t<a>"));
    l.zeileHinzufuegen(QStringLiteral("01.02.2009\t12,5\tKuh 12"));
    l.zeileHinzufuegen(QStringLiteral("15.01.2009\t3,00\tAlma"));
    return l;
}

// Writes the list to the result file path under the context's program folder, where the list
// window looks for it.
void speichern(test::TestContext &t, const Ergebnisliste &l)
{
    QVERIFY(ergebnislisteSpeichern(l, ergebnisdateiPfad(t.ctx.Programmpfad)));
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    // A missing or unreadable file yields an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pdfSeiten(const QString &pfad)
{
    // Counts "/Type /Page" objects; the next character may not be "s", so the "/Pages" tree nodes
    // are not counted.
    static const QRegularExpression re(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(lesen(pfad)).count(re));
}

void listendateiSchreiben(test::TestContext &t, const QString &text)
{
    // Points the context's list file at LISTE.TXT in the context folder before writing it, so the
    // text window reads this file.
    t.ctx.Listendatei = t.ctx.path("LISTE.TXT");
    QVERIFY(listentextSchreiben(t.ctx.Listendatei, text));
}

} // namespace

class FensterTest : public QObject
{
    Q_OBJECT
private slots:

    void zwischenlisteLaedtMitTypen()
    {
        test::TestContext t;
        speichern(t, dreiZeilen());
        KA_Zwischenliste w(t.ctx);
        QVERIFY(w.geladen());
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(w.windowTitle(), QStringLiteral("Daten listen"));
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.model()->spaltentypen(), (QList<int>{Datum, Zahl, Text}));
        QCOMPARE(w.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Betrag"));
        QVERIFY(w.findChild<QPushButton *>("comexcel"));
        QVERIFY(w.findChild<QPushButton *>("roexplorer(1)"));
        QVERIFY(w.findChild<QPushButton *>("cmdschließen"));
        // The popup menu of the grid is expected to offer six actions.
        QCOMPARE(w.popupMenue()->actions().size(), 6);
    }

    void zwischenlisteSortiertLoeschtUndGibtAlsTextAus()
    {
        test::TestContext t;
        // The separator " | " appears between the padded columns of the text checked further down.
        t.settings.setSpaltentrenner(QStringLiteral(" | "));
        speichern(t, dreiZeilen());
        {
            KA_Zwischenliste w(t.ctx);
            int geoeffnet = 0;
            // Stands in for opening the text window: it counts the calls and checks that the list
            // file handed on is LISTE.TXT.
            w.textfensterOeffnen = [&](AppContext &c, QWidget *) {
                ++geoeffnet;
                QCOMPARE(c.Listendatei, t.ctx.path("LISTE.TXT"));
            };
            QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            // Ascending by date puts the non-date "Kuh" before 15.01.2009.
            emit w.grid()->horizontalHeader()->sectionClicked(0); // by date, ascending
            QCOMPARE(w.model()->liste().zeilen().at(0).at(0), QStringLiteral("Kuh"));
            QCOMPARE(w.model()->liste().zeilen().at(1).at(0), QStringLiteral("15.01.2009"));
            w.grid()->selectRow(0);
            // The Delete key removes the selected row, here the "Kuh" row, leaving two.
            QTest::keyClick(w.grid(), Qt::Key_Delete);
            QCOMPARE(w.model()->rowCount(), 2);
            QVERIFY(w.model()->setData(w.model()->index(0, 2), QStringLiteral("Neu\tname")));
            w.findChild<QPushButton *>("comtext")->click();
            QCOMPARE(geoeffnet, 1);
            const QString text = listentextDekodieren(lesen(t.ctx.Listendatei));
            // Columns are padded to a common width and lines end in CR LF, so "Kuh 12" gets two
            // trailing spaces to match "Neu name".
            QVERIFY(text.contains(QStringLiteral("15.01.2009 |   3,00 | Neu name\r\n01.02.2009 |   12,5 | Kuh 12  \r\n")));
            // The deleted row's "<a>" is absent, so the text was made from the edited model.
            QVERIFY(!text.contains(QStringLiteral("<a>")));
        }
        // the result file itself is unchanged
        KA_Zwischenliste wieder(t.ctx);
        QCOMPARE(wieder.model()->rowCount(), 3);
        QCOMPARE(wieder.model()->liste().zeilen().at(0).at(0), QStringLiteral("Kuh"));
    }

    void leereListeMeldet()
    {
        test::TestContext t;
        Ergebnisliste l;
        l.spalteHinzufuegen("a", "A");
        speichern(t, l);
        KA_Zwischenliste w(t.ctx);
        bool textfenster = false;
        w.textfensterOeffnen = [&](AppContext &, QWidget *) { textfenster = true; };
        // With a column but no rows neither output is made: both calls show the same message, no
        // list file is written and nothing is opened.
        w.textAuswertung();
        QCOMPARE(t.ui.lastText(), QStringLiteral("Es sind keine Daten in der Liste."));
        t.ui.clear();
        w.excelAuswertung();
        QCOMPARE(t.ui.lastText(), QStringLiteral("Es sind keine Daten in der Liste."));
        QVERIFY(!textfenster);
        QVERIFY(!QFile::exists(t.ctx.path("LISTE.TXT")));
        QVERIFY(t.ui.opened.isEmpty());
    }

    void berichtOhneZeilenZeigtNichts()
    {
        test::TestContext t;
        Ergebnisliste l;
        l.spalteHinzufuegen("a", "A");
        // A report without rows is refused before any result file is written.
        QVERIFY(!ergebnislisteZeigen(t.ctx, l));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Keine zu listenden Daten gefunden"));
        QVERIFY(!QFile::exists(ergebnisdateiPfad(t.ctx.Programmpfad)));
    }

    void fehlendeErgebnisdateiMeldet()
    {
        test::TestContext t;
        KA_Zwischenliste w(t.ctx);
        // Without a saved result file, loading fails with a message and exec returns Rejected with
        // no close from the test.
        QVERIFY(!w.geladen());
        QVERIFY(t.ui.lastText().contains(QStringLiteral("existiert nicht")));
        QCOMPARE(w.exec(), int(QDialog::Rejected));
    }

    void excelOeffnenUndFehlschlag()
    {
        test::TestContext t;
        speichern(t, dreiZeilen());
        KA_Zwischenliste w(t.ctx);
        // The click is expected to clear this text once the workbook is opened.
        t.ctx.Uebergabetext = QStringLiteral("vorher");
        w.findChild<QPushButton *>("comexcel")->click();
        QCOMPARE(t.ui.opened.size(), 1);
        QVERIFY(t.ui.opened.first().endsWith(QStringLiteral("Excel-Auswertung.xlsx")));
        QVERIFY(QFile::exists(t.ui.opened.first()));
        QCOMPARE(t.ctx.Uebergabetext, QString());

        // Each output is a new workbook; the one opened before stays as it is.
        const QString erste = t.ui.opened.first();
        QFile ersteDatei(erste);
        QVERIFY(ersteDatei.open(QIODevice::ReadOnly));
        const QByteArray ersterInhalt = ersteDatei.readAll();
        ersteDatei.close();
        // The second click must pick "Excel-Auswertung-2.xlsx" and leave the first file's bytes
        // untouched.
        w.findChild<QPushButton *>("comexcel")->click();
        QCOMPARE(t.ui.opened.size(), 2);
        QVERIFY(t.ui.opened.at(1).endsWith(QStringLiteral("Excel-Auswertung-2.xlsx")));
        QVERIFY(QFile::exists(t.ui.opened.at(1)));
        QVERIFY(ersteDatei.open(QIODevice::ReadOnly));
        QCOMPARE(ersteDatei.readAll(), ersterInhalt);

        // Makes the recorded external open fail, so the window reports that the workbook could not
        // be opened.
        t.ui.externalOpenSucceeds = false;
        w.excelAuswertung();
        QCOMPARE(t.ui.lastText(), QStringLiteral("Excel konnte nicht geöffnet werden!"));
        QCOMPARE(t.ctx.Uebergabetext, QStringLiteral("xyz"));
    }

    // Workbooks of an earlier run of the program stay: the next output takes the next free name.
    void excelBehaeltArbeitsmappenFruehererLaeufe()
    {
        test::TestContext t;
        speichern(t, dreiZeilen());
        const QDir ordner(t.ctx.Programmpfad);
        const QByteArray frueher1 = "Arbeitsmappe eines frueheren Laufs";
        const QByteArray frueher2 = "noch eine";
        // Two workbooks with distinct contents, so overwriting either one would show in the
        // comparison below.
        for (const auto &[name, inhalt] : {std::pair{QStringLiteral("Excel-Auswertung.xlsx"), frueher1},
                                           std::pair{QStringLiteral("Excel-Auswertung-2.xlsx"), frueher2}}) {
            QFile f(ordner.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        KA_Zwischenliste w(t.ctx);
        w.findChild<QPushButton *>("comexcel")->click();
        // Both names are taken, so the only opened file is the "-3" workbook.
        QCOMPARE(t.ui.opened, QStringList{ordner.filePath(QStringLiteral("Excel-Auswertung-3.xlsx"))});
        QVERIFY(QFileInfo(t.ui.opened.first()).size() > 0);
        for (const auto &[name, inhalt] : {std::pair{QStringLiteral("Excel-Auswertung.xlsx"), frueher1},
                                           std::pair{QStringLiteral("Excel-Auswertung-2.xlsx"), frueher2}}) {
            QFile f(ordner.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), inhalt);
        }
        // No temporary file of the output is left in the folder.
        QCOMPARE(ordner.entryList({QStringLiteral("*.part"), QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void beideBrowserknoepfeOeffnenReportHtm()
    {
        test::TestContext t;
        t.settings.setZeilenProSeite(60);
        speichern(t, dreiZeilen());
        KA_Zwischenliste w(t.ctx);
        w.findChild<QPushButton *>("roexplorer(0)")->click();
        w.findChild<QPushButton *>("roexplorer(1)")->click();
        // Both browser buttons open the same report.htm, once each.
        QCOMPARE(t.ui.opened, (QStringList{t.ctx.path("report.htm"), t.ctx.path("report.htm")}));
        // The name cell "<a>" appears escaped in the HTML.
        QVERIFY(lesen(t.ctx.path("report.htm")).contains("&lt;a&gt;"));
    }

    void listenausgabeZweiOeffnetTextVorDemFenster()
    {
        test::TestContext t;
        // With list output 2 the window writes the list text and calls the text window before it
        // is shown.
        t.settings.setListenausgabe(2);
        speichern(t, dreiZeilen());
        KA_Zwischenliste w(t.ctx);
        bool warSichtbar = true;
        w.textfensterOeffnen = [&](AppContext &, QWidget *) { warSichtbar = w.isVisible(); };
        // The single shot fires once exec runs its event loop and closes the window, so exec
        // returns.
        QTimer::singleShot(0, &w, &KA_Zwischenliste::schliessen);
        w.exec();
        // The text callback ran while the window was still hidden.
        QVERIFY(!warSichtbar);
        QVERIFY(QFile::exists(t.ctx.path("LISTE.TXT")));
    }

    void listenausgabeEinsOeffnetHtml()
    {
        test::TestContext t;
        // With list output 1 exec opens report.htm in the browser.
        t.settings.setListenausgabe(1);
        speichern(t, dreiZeilen());
        KA_Zwischenliste w(t.ctx);
        QTimer::singleShot(0, &w, &KA_Zwischenliste::schliessen);
        w.exec();
        QCOMPARE(t.ui.opened, QStringList{t.ctx.path("report.htm")});
    }

    void autoSpaltenbreiteUndSchliessen()
    {
        test::TestContext t;
        t.settings.setAutoSpaltenbreite(1);
        Ergebnisliste l;
        // A column with an empty caption still gets at least 27 pixels.
        l.spalteHinzufuegen("a", "");
        l.spalteHinzufuegen("b", "B");
        l.zeileHinzufuegen(QStringLiteral("x\ty"));
        speichern(t, l);
        KA_Zwischenliste w(t.ctx);
        // The stored auto width setting turns the "kon" box on.
        QVERIFY(w.findChild<QCheckBox *>("kon")->isChecked());
        QVERIFY(w.grid()->horizontalHeader()->sectionSize(0) >= 27);
        w.findChild<QCheckBox *>("kon")->setChecked(false);
        w.findChild<QPushButton *>("cmdschließen")->click();
        // Unchecking the box and then closing stores 0 in the settings.
        QCOMPARE(t.settings.Einstellwerte[73], 0);
    }

    void ohneAutoSpaltenbreiteZeigtLebensnummerUndDatumGanz()
    {
        test::TestContext t;
        t.settings.setAutoSpaltenbreite(0);
        Ergebnisliste l;
        // Neither caption gives a width, so only the cell texts can set the column widths checked
        // below.
        l.spalteHinzufuegen("Lebensnr", "");
        l.spalteHinzufuegen("Datum", "");
        l.zeileHinzufuegen(QStringLiteral("DE 09123456789\t28.02.2009"));
        speichern(t, l);
        KA_Zwischenliste w(t.ctx);
        const QFontMetrics fm = w.grid()->fontMetrics();
        // Each column fits its whole value plus 8 pixels of margin.
        QVERIFY(w.grid()->horizontalHeader()->sectionSize(0) >= fm.horizontalAdvance(QStringLiteral("DE 09123456789")) + 8);
        QVERIFY(w.grid()->horizontalHeader()->sectionSize(1) >= fm.horizontalAdvance(QStringLiteral("28.02.2009")) + 8);
        w.findChild<QPushButton *>("cmdschließen")->click();
    }

    void grosseListeMitVielenSpalten()
    {
        test::TestContext t;
        t.settings.setAutoSpaltenbreite(1);
        Ergebnisliste l;
        for (int i = 0; i < 55; ++i)
            l.spalteHinzufuegen(QString::number(i), QStringLiteral("S%1").arg(i), i % 3);
        QStringList zeile;
        for (int i = 0; i < 55; ++i)
            zeile << QStringLiteral("%1,5").arg(i);
        // 100000 equal rows of 55 cells put load on both reading and sorting.
        for (int r = 0; r < 100000; ++r)
            l.zeileHinzufuegen(zeile);
        speichern(t, l);
        QElapsedTimer uhr;
        uhr.start();
        KA_Zwischenliste w(t.ctx);
        QCOMPARE(w.model()->rowCount(), 100000);
        QCOMPARE(w.model()->columnCount(), 55);
        emit w.grid()->horizontalHeader()->sectionClicked(3);
        qInfo() << "100000 x 55 opened and sorted in" << uhr.elapsed() << "ms";
        // Opening plus one sort by column 3 must finish within 30 seconds.
        QVERIFY(uhr.elapsed() < 30000);
    }

    void klickInDieListeOeffnetMenue()
    {
        test::TestContext t;
        speichern(t, dreiZeilen());
        KA_Zwischenliste w(t.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A right click near the top left of the grid's viewport opens the popup menu; QTRY_VERIFY
        // polls until it is shown.
        QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QTRY_VERIFY(w.popupMenue()->isVisible());
        w.popupMenue()->hide();
    }

    void textfensterFehlendeDatei()
    {
        test::TestContext t;
        t.ctx.Listendatei = t.ctx.path("liste.txt");
        KA_Textausgabe w(t.ctx);
        QVERIFY(!w.geladen());
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Die Datei ")));
        QVERIFY(t.ui.lastText().endsWith(QStringLiteral("LISTE.TXT existiert nicht")));
        QCOMPARE(w.exec(), int(QDialog::Rejected));
    }

    void textfensterOeffnetMitGrenzenUndSpeichert()
    {
        test::TestContext t;
        listendateiSchreiben(t, QStringLiteral("Zeile 1\r\nÄrger\r\n"));
        // Margin 25 and size 40 come back as 20 and 30 in the window, so these stored values are
        // not taken unchanged.
        t.settings.setAusgabeLinkerRand(25);
        t.settings.setAusgabeSchriftgroesse(40);
        t.settings.setAusgabeQuerformat(1);
        t.settings.setAusgabeFett(1);
        t.ctx.Uebergabetext = QStringLiteral("xyz");
        KA_Textausgabe w(t.ctx);
        QVERIFY(w.geladen());
        // CR LF pairs in the file show as plain line breaks.
        QCOMPARE(w.textfeld()->toPlainText(), QStringLiteral("Zeile 1\nÄrger\n"));
        QCOMPARE(w.findChild<QLineEdit *>("tz")->text(), QStringLiteral("20"));
        QCOMPARE(w.schriftgroesse(), 30);
        QCOMPARE(w.findChild<QLabel *>("größe")->text(), QStringLiteral("30"));
        QVERIFY(w.findChild<QRadioButton *>("druckformat(1)")->isChecked());
        QVERIFY(w.druckschrift().bold());
        QCOMPARE(t.ctx.Uebergabetext, QString());
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Listen-Ausgabe ")));

        // The button lowers the font size by 5: 30 becomes 25.
        w.findChild<QPushButton *>("plus5(0)")->click();
        QCOMPARE(w.schriftgroesse(), 25);
        w.findChild<QRadioButton *>("druckformat(0)")->click();
        QCOMPARE(t.settings.Einstellwerte[29], 0); // stored at once
        auto *tz = w.findChild<QLineEdit *>("tz");
        tz->clear();
        // The letter is refused, so the field reads "45".
        QTest::keyClicks(tz, QStringLiteral("4a5"));
        QCOMPARE(tz->text(), QStringLiteral("45"));
        w.findChild<QCheckBox *>("kon(1)")->setChecked(true);
        // Closing with abbv stores the values checked below, and the entered 45 comes back as 30.
        w.findChild<QPushButton *>("abbv")->click();
        QCOMPARE(tz->text(), QStringLiteral("30"));
        QCOMPARE(t.settings.Einstellwerte[30], 30);
        QCOMPARE(t.settings.Einstellwerte[28], 25);
        QCOMPARE(t.settings.Einstellwerte[27], 1);
        QCOMPARE(t.settings.Einstellwerte[26], 1);
    }

    void textfensterDrucktSeitenInPdf()
    {
        test::TestContext t;
        // A line holding only "#" starts a new page; " # " with spaces around it stays text.
        listendateiSchreiben(t, QStringLiteral("a\r\n#\r\nb\r\n # \r\nc\r\n"));
        KA_Textausgabe w(t.ctx);
        QVERIFY(w.geladen());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(t.dir.filePath("text.pdf"));
        // Printing the field also writes DRUCKAUF.TXT: the printed text with one more CR LF at the
        // end.
        QVERIFY(w.textDrucken(printer));
        QCOMPARE(pdfSeiten(t.dir.filePath("text.pdf")), 2); // " # " is printed as text
        QVERIFY(QFile::exists(t.ctx.path("DRUCKAUF.TXT")));
        QCOMPARE(lesen(t.ctx.path("DRUCKAUF.TXT")), QByteArray("a\r\n#\r\nb\r\n # \r\nc\r\n\r\n"));

        QPrinter datei(QPrinter::HighResolution);
        datei.setOutputFormat(QPrinter::PdfFormat);
        datei.setOutputFileName(t.dir.filePath("datei.pdf"));
        w.textfeld()->setPlainText(QStringLiteral("edited"));
        // The field now holds one word, yet printing gives three pages, so dateiDrucken prints the
        // list file's content and not the field.
        QVERIFY(w.dateiDrucken(datei));
        QCOMPARE(pdfSeiten(t.dir.filePath("datei.pdf")), 3); // " # " breaks the page here

        // a long text runs on to further pages by itself
        QString lang;
        for (int i = 0; i < 200; ++i)
            lang += QStringLiteral("Zeile %1\n").arg(i);
        // 200 lines exceed one page, so the text must flow onto further pages without any "#"
        // line.
        w.textfeld()->setPlainText(lang);
        QPrinter viele(QPrinter::HighResolution);
        viele.setOutputFormat(QPrinter::PdfFormat);
        viele.setOutputFileName(t.dir.filePath("lang.pdf"));
        QVERIFY(w.textDrucken(viele));
        QVERIFY(pdfSeiten(t.dir.filePath("lang.pdf")) > 1);
    }

    void druckfehlerWirdGemeldet()
    {
        test::TestContext t;
        listendateiSchreiben(t, QStringLiteral("a\r\n"));
        KA_Textausgabe w(t.ctx);
        t.ui.clear();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The PDF target's folder does not exist, so printing fails and shows a message.
        printer.setOutputFileName(t.dir.filePath("gibtesnicht/x.pdf"));
        QVERIFY(!w.textDrucken(printer));
        QVERIFY(t.ui.lastText().startsWith(QStringLiteral("Der Druck konnte nicht")));
    }

    void textfensterNichtblockierend()
    {
        test::TestContext t;
        listendateiSchreiben(t, QStringLiteral("Termine\r\n"));
        // Non-blocking display returns with the window still open, so the test finds it among the
        // visible top-level widgets.
        textausgabeZeigen(t.ctx, nullptr, Anzeige::Nichtblockierend);
        KA_Textausgabe *offen = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<KA_Textausgabe *>(w); f && f->isVisible())
                offen = f;
        QVERIFY(offen);
        // The QPointer turns null once the window is deleted, which QTRY_VERIFY waits for after
        // abbv closes it.
        QPointer<KA_Textausgabe> zeiger(offen);
        offen->findChild<QPushButton *>("abbv")->click();
        QTRY_VERIFY(zeiger.isNull());
    }

    void hilfeOhneDateiUndMitDatei()
    {
        test::TestContext t;
        t.ctx.Hilfeschluessel = QStringLiteral("KA_Textausgabe");
        const QString datenordner = t.ctx.Programmpfad;
        {
            // A folder that cannot take the delivered file: the help file stays missing.
            t.ctx.Programmpfad = t.dir.filePath(QStringLiteral("gibtesnicht"));
            KZ_Hilfe h(t.ctx);
            QCOMPARE(h.exec(), int(QDialog::Rejected));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Die Hilfedatei K_KERFA.HLP existiert nicht!"));
        }
        // The help window only reads: a data folder without the file gives the message too.
        t.ctx.Programmpfad = datenordner;
        // Nothing has put the help file into the data folder yet.
        QVERIFY(!QFile::exists(hilfedateiPfad(datenordner)));
        t.ui.clear();
        {
            KZ_Hilfe ohne(t.ctx);
            // Loading only reads: it fails with the same message and still creates no file.
            QVERIFY(!ohne.laden());
            QCOMPARE(t.ui.lastText(), QStringLiteral("Die Hilfedatei K_KERFA.HLP existiert nicht!"));
            QVERIFY(!QFile::exists(hilfedateiPfad(datenordner)));
        }
        // The start-up puts the delivered help file in place.
        QVERIFY(hilfedateiBereitstellen(datenordner));
        t.ui.clear();
        KZ_Hilfe h(t.ctx);
        QVERIFY(h.laden());
        // A successful load shows no message.
        QVERIFY(t.ui.shown.isEmpty());
        QVERIFY(QFile::exists(hilfedateiPfad(datenordner)));
        QVERIFY(h.textfeld()->toPlainText().contains(QStringLiteral("neue Seite")));
        QCOMPARE(h.windowTitle(), QStringLiteral("Hilfe"));
        // The help window leaves the context's help key as it was.
        QCOMPARE(t.ctx.Hilfeschluessel, QStringLiteral("KA_Textausgabe"));
    }

    void hilfeknoepfeSetzenIhrenSchluessel()
    {
        // The program hands in an opener that shows the help window for the key as it stands.
        test::TestContext t;
        speichern(t, dreiZeilen());
        listendateiSchreiben(t, QStringLiteral("a\r\n"));
        QStringList gezeigt;
        auto oeffner = [&gezeigt](AppContext &c, QWidget *) { gezeigt << c.Hilfeschluessel; };
        // Set before the list window exists, yet its button hands on the window's own key.
        t.ctx.Hilfeschluessel = QStringLiteral("#Wichtige Infos#");
        KA_Zwischenliste liste(t.ctx);
        liste.hilfefensterOeffnen = oeffner;
        liste.findChild<QPushButton *>("hilfe")->click();
        KA_Textausgabe text(t.ctx);
        text.hilfefensterOeffnen = oeffner;
        // Changed after the text window exists, yet its button still hands on "KA_Textausgabe".
        t.ctx.Hilfeschluessel = QStringLiteral("KD_NeuesTier");
        text.findChild<QPushButton *>("hilfe")->click();
        // Each help button set the key to its window's class name before calling the opener.
        QCOMPARE(gezeigt, QStringList({QStringLiteral("KA_Zwischenliste"), QStringLiteral("KA_Textausgabe")}));
    }

    void versionsdialog()
    {
        KV_Systeminformationen v;
        QCOMPARE(v.windowTitle(), QStringLiteral("System-Informationen"));
        QCOMPARE(v.findChild<QLineEdit *>("version")->text(), QStringLiteral("9.0.69"));
        QCOMPARE(v.findChild<QLineEdit *>("programm")->text(), QStringLiteral("KERFA 9.0 für Windows"));
    }
};

// QTEST_MAIN supplies a main with a QApplication; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(FensterTest)
#include "test_fenster.moc"
