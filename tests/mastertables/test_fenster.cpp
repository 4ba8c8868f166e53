#include "mastertables/widgets/ko_medizin.h"
#include "mastertables/widgets/kv_kesselverwaltung.h"
#include "mastertables/widgets/kv_lebensnummern.h"
#include "mastertables/widgets/kv_tierrassen.h"
#include "core/widgets/aufab.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/qtui.h"

#include "support/fensterhilfen.h"
#include "support/kastenzaehler.h"
#include "support/zellenausweg.h"
#include "testcontext.h"

#include "core/kxsubs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>

using namespace kerfa;
using namespace kerfa::mastertables;
using test::kind;
using test::klick;

class FensterTest : public QObject
{
    Q_OBJECT

private:
    static void setze(QWidget *fenster, const QString &name, const QString &text)
    {
        kind<QLineEdit>(fenster, name)->setText(text);
    }


    // The database made unwritable for the window's connection: another program holding the
    // write lock (a second connection in BEGIN IMMEDIATE), or a read-only connection.
    struct Sperre
    {
        test::TestContext &t;
        std::unique_ptr<db::Database> zweite;

        Sperre(test::TestContext &kontext, bool gesperrt) : t(kontext)
        {
            if (gesperrt) {
                t.db().query(QStringLiteral("PRAGMA busy_timeout = 50"));
                zweite = db::Database::open(t.ctx.Datenbankpfad);
                zweite->exec(QStringLiteral("BEGIN IMMEDIATE"));
            } else {
                t.db().query(QStringLiteral("PRAGMA query_only = 1"));
            }
        }
        ~Sperre() { loesen(); }
        void loesen()
        {
            if (zweite) {
                zweite->exec(QStringLiteral("ROLLBACK"));
                zweite.reset();
            } else {
                t.db().query(QStringLiteral("PRAGMA query_only = 0"));
            }
        }
        QString grund() const
        {
            return zweite ? QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.")
                          : QStringLiteral("Die Datenbank ist schreibgeschützt. Die Daten konnten nicht gespeichert werden.");
        }
    };

    // The ear-tag stock with these numbers, in this order.
    static void vorratAnlegen(test::TestContext &t, std::initializer_list<const char *> nummern)
    {
        for (const char *lnr : nummern)
            t.db().insert(QStringLiteral("Lebensnummern"), {{QStringLiteral("Lebensnummer"), QString::fromLatin1(lnr)}});
    }

    // Shows the window and waits until it is the active one, as the user meets it.
    static bool aktivZeigen(QWidget &f)
    {
        f.show();
        f.activateWindow();
        return QTest::qWaitForWindowActive(&f);
    }

    static QString inhalt(test::TestContext &t, const QString &tabelle)
    {
        const db::Recordset rs = t.db().query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(tabelle));
        QStringList zeilen;
        for (const auto &zeile : rs.rows()) {
            QStringList werte;
            for (const QVariant &v : zeile)
                werte << v.toString();
            zeilen << werte.join(u'|');
        }
        return zeilen.join(u'\n');
    }

    // Store, overwrite and delete of a table-editor window against an unwritable database: each
    // shows "<was> konnte nicht gespeichert werden." with the reason, the table stays as it was,
    // and once the database can be written again the same window stores.
    static void schreibenScheitertSauber(test::TestContext &t, QWidget *f, const QString &tabelle, const QString &was,
                                         const std::function<void()> &ausfuellen)
    {
        for (const bool gesperrt : {true, false}) {
            const QString vorher = inhalt(t, tabelle);
            const int zeilen = t.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabelle)).toInt();
            Sperre sperre(t, gesperrt);
            const QString erwartet = was + QStringLiteral(" konnte nicht gespeichert werden.\n\n") + sperre.grund();
            ausfuellen();
            for (const char *knopfname : {"einfügen(0)", "einfügen(1)", "entfernen"}) {
                t.ui.shown.clear();
                t.ui.answers.push_back(Ui::Answer::Yes);
                klick(f, QString::fromUtf8(knopfname));
                QVERIFY2(!t.ui.shown.isEmpty(), knopfname);
                QCOMPARE(t.ui.lastText(), erwartet);
                t.ui.answers.clear();
            }
            sperre.loesen();
            QCOMPARE(inhalt(t, tabelle), vorher);
            // Still usable: the same store succeeds now.
            ausfuellen();
            t.ui.shown.clear();
            klick(f, QStringLiteral("einfügen(0)"));
            QVERIFY(t.ui.shown.isEmpty() || t.ui.lastText() != erwartet);
            QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabelle)).toInt(), zeilen + 1);
        }
    }

private slots:

    void kesselSpeichernReselectsChangedBullById()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        KV_Kesselverwaltung f(t.ctx);
        QCOMPARE(f.windowTitle(), QStringLiteral("Kesselverwaltung"));
        QVERIFY(kind<QComboBox>(&f, QStringLiteral("kom(0)"))->count() > 70);
        const auto anlegen = [&](const QString &lnr, const QString &name) {
            setze(&f, QStringLiteral("t(0)"), lnr);
            setze(&f, QStringLiteral("t(1)"), name);
            kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setEditText(QStringLiteral("Fleckvieh 11"));
            setze(&f, QStringLiteral("tdat"), QStringLiteral("01.02.2009"));
            klick(&f, QStringLiteral("einfügen(0)"));
        };
        anlegen(QStringLiteral("DE01"), QStringLiteral("Anton"));
        anlegen(QStringLiteral("DE02"), QStringLiteral("Berta"));
        anlegen(QStringLiteral("DE03"), QStringLiteral("Caesar"));
        QCOMPARE(f.raster()->model()->rowCount(), 3);
        QVERIFY(t.ui.shown.isEmpty());

        // Rename DE01 to DE09: it moves to the end and stays selected.
        f.raster()->selectRow(0);
        const qint64 id = f.raster()->aktuelleId();
        f.kesselzeileuebernehmen();
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(4)"))->text(), QStringLiteral("0,00"));
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE09"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(f.raster()->aktuelleId(), id);
        QCOMPARE(f.raster()->currentIndex().row(), 2);

        // The Del key runs the window's own delete with its question.
        t.ui.answers.push_back(Ui::Answer::No);
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(t.ui.lastText(), QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"));
        QCOMPARE(f.raster()->model()->rowCount(), 3);
        t.ui.answers.push_back(Ui::Answer::Yes);
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(f.raster()->model()->rowCount(), 2);
    }

    // The delete question through the program's own box, answered by Enter as a user's Enter
    // goes (to the widget with the focus): "Nein" is its default, nothing is deleted.
    void kesselLoeschfrageMitEnterLoeschtNichts()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        QtUi qtui;
        KV_Kesselverwaltung f(t.ctx);
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE01"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("Anton"));
        kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setEditText(QStringLiteral("Fleckvieh 11"));
        setze(&f, QStringLiteral("tdat"), QStringLiteral("01.02.2009"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(f.raster()->model()->rowCount(), 1);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.raster()->selectRow(0);
        f.kesselzeileuebernehmen();
        t.ctx.ui = &qtui;
        QString frage;
        QString fokus;
        test::naechsterKasten([&](QWidget *box) {
            if (const auto *text = box->findChild<QLabel *>(QStringLiteral("text")))
                frage = text->text();
            QWidget *ziel = QApplication::focusWidget();
            QVERIFY(ziel && ziel->window() == box);
            if (auto *b = qobject_cast<QAbstractButton *>(ziel))
                fokus = b->text().remove(u'&');
            QTest::keyClick(ziel, Qt::Key_Return);
        }, &f);
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        t.ctx.ui = &t.ui;
        QCOMPARE(frage, QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?"));
        QVERIFY(fokus == QStringLiteral("No") || fokus == QStringLiteral("Nein"));
        QCOMPARE(f.raster()->model()->rowCount(), 1);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Kesseldaten")).toInt(), 1);
    }

    void kesselStockChangeRefillsFieldsAndOptionsStoredOnClose()
    {
        test::TestContext t;
        t.settings.setKesselKorrigieren(1);
        {
            KV_Kesselverwaltung f(t.ctx);
            setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE01"));
            setze(&f, QStringLiteral("t(1)"), QStringLiteral("Anton"));
            kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setEditText(QStringLiteral("Fleckvieh 11"));
            setze(&f, QStringLiteral("tdat"), QStringLiteral("01.02.2009"));
            setze(&f, QStringLiteral("t(2)"), QStringLiteral("5"));
            klick(&f, QStringLiteral("einfügen(0)"));
            klick(&f, QStringLiteral("einheiten(0)"));
            QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, um die Einheiten zu ändern!"));
            f.raster()->selectRow(0);
            setze(&f, QStringLiteral("t(0)"), QStringLiteral("getippt"));
            setze(&f, QStringLiteral("tzahl"), QStringLiteral("7"));
            klick(&f, QStringLiteral("einheiten(0)"));
            QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(2)"))->text(), QStringLiteral("12"));
            QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(), QStringLiteral("DE01"));
            QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("tdat"))->text(), QStringLiteral("15.06.2009"));
            kind<QCheckBox>(&f, QStringLiteral("konsonst"))->setChecked(false);
            kind<QCheckBox>(&f, QStringLiteral("konlist(3)"))->setChecked(true);
            QTest::keyClick(&f, Qt::Key_Escape); // runs "&Schließen"
        }
        QCOMPARE(t.settings.kesselKorrigieren(), 0);
        QCOMPARE(t.settings.kesselEinheiten(), 7);
        QCOMPARE(t.settings.kesselSpalte(3), 1);
    }

    void kesselArrowsStepCountBoxes()
    {
        test::TestContext t;
        KV_Kesselverwaltung f(t.ctx);
        auto *pfeile = kind<QWidget>(&f, QStringLiteral("UpDown(0)"));
        const auto knoepfe = pfeile->findChildren<QAbstractButton *>();
        QCOMPARE(knoepfe.size(), 2);
        knoepfe[0]->click();
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(2)"))->text(), QStringLiteral("1"));
        setze(&f, QStringLiteral("t(2)"), QStringLiteral("9999"));
        knoepfe[0]->click();
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(2)"))->text(), QStringLiteral("9999"));
    }

    // A bull's number pasted into the tank's number box is taken as it looks before its length
    // counts: a 16-character number with a byte order mark, a no-break space and a soft hyphen
    // (18 characters) was cut to its first 16 and lost its last digits; one longer than 16
    // characters as it looks is refused whole.
    void kesselNimmtEineEingefuegteNummerWieSieAussieht()
    {
        test::TestContext t;
        KV_Kesselverwaltung f(t.ctx);
        auto *nummer = kind<QLineEdit>(&f, QStringLiteral("t(0)"));
        QGuiApplication::clipboard()->setText(QStringLiteral("\uFEFFDE\u00A009 111 0000\u00AD62"));
        nummer->paste();
        QCOMPARE(nummer->text(), QStringLiteral("DE 09 111 000062"));
        nummer->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("DE 09 111 0000622"));
        nummer->paste();
        QCOMPARE(nummer->text(), QString());
    }

    // A number pasted (Ctrl+V) into the stock's cell or into a box of the range "Sammeleingabe
    // von...bis..." is taken as it looks before its length counts: 15 visible characters with a
    // byte order mark, a no-break space and a soft hyphen (17 characters) were cut to their first
    // 15 and lost their last digits; one longer than 15 characters as it looks is refused whole,
    // not cut into another number; typing at a full box adds nothing. Enter stores the cell's
    // number as it looks.
    void lebensnummerEingefuegtWieSieAussieht_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("text");
        for (const char *feld : {"lilnr_editor", "t(0)", "t(1)"}) {
            QTest::addRow("%s unsichtbar", feld)
                << feld << QStringLiteral("\uFEFFDE\u00A009 111 000\u00AD62") << QStringLiteral("DE 09 111 00062");
            QTest::addRow("%s sichtbar", feld) << feld << QStringLiteral("DE 09 111 00062") << QStringLiteral("DE 09 111 00062");
            QTest::addRow("%s zu lang", feld) << feld << QStringLiteral("DE 09 111 000622") << QString();
            QTest::addRow("%s zu lang unsichtbar", feld)
                << feld << QStringLiteral("\uFEFFDE\u00A009 111 000\u00AD622") << QString();
        }
    }

    void lebensnummerEingefuegtWieSieAussieht()
    {
        QFETCH(QString, feld);
        QFETCH(QString, eingefuegt);
        QFETCH(QString, text);
        test::TestContext t;
        KV_Lebensnummern f(t.ctx);
        QVERIFY(aktivZeigen(f));
        const bool zelle = feld == u"lilnr_editor";
        if (zelle)
            klick(&f, QStringLiteral("neu"));
        else
            kind<QLineEdit>(&f, feld)->setFocus();
        auto *eingabe = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(eingabe);
        QCOMPARE(eingabe->objectName(), feld);
        QGuiApplication::clipboard()->setText(eingefuegt);
        QTest::keyClick(eingabe, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(eingabe->text(), text);
        if (text.isEmpty())
            return;
        QTest::keyClicks(eingabe, QStringLiteral("7"));
        QCOMPARE(eingabe->text(), text);
        if (!zelle)
            return;
        QTest::keyClick(eingabe, Qt::Key_Return);
        QTRY_VERIFY(!f.raster()->modell()->hatNeueZeile());
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT group_concat(Lebensnummer, '|') FROM Lebensnummern")).toString(), text);
    }

    void columnWidthsKeptPerGridAndAtLeast25Twips()
    {
        test::TestContext t;
        {
            KV_Tierrassen f(t.ctx);
            f.raster()->setColumnWidth(0, 1);
            QVERIFY(f.raster()->columnWidth(0) * 15 >= 25);
            f.raster()->setColumnWidth(0, 321);
        }
        KV_Tierrassen wieder(t.ctx);
        QCOMPARE(wieder.raster()->columnWidth(0), 321);
    }

    void listGoesToTheResultListWindow()
    {
        test::TestContext t;
        KV_Tierrassen f(t.ctx);
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        klick(&f, QStringLiteral("listen"));
        QFile gridli(QDir(t.dir.path()).filePath(QStringLiteral("gridli.txt")));
        QVERIFY(gridli.exists());
        QVERIFY(gridli.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(gridli.readAll()).contains(QStringLiteral("Jersey 03")));
    }

    void medizinSaveStockAndKeyFilter()
    {
        test::TestContext t;
        KO_Medizin f(t.ctx);
        QCOMPARE(kind<QComboBox>(&f, QStringLiteral("kom(0)"))->count(), 6);
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("Penicillin"));
        setze(&f, QStringLiteral("t(5)"), QStringLiteral("4"));
        kind<QComboBox>(&f, QStringLiteral("kom(1)"))->setEditText(QStringLiteral("Mastitis"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(f.raster()->model()->rowCount(), 1);
        QVERIFY(kind<QComboBox>(&f, QStringLiteral("kom(1)"))->findText(QStringLiteral("Mastitis")) >= 0);
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\n\n"
                                                 "...das Medikament Penicillin bereits existiert.\n"));
        f.raster()->selectRow(0);
        setze(&f, QStringLiteral("tzahl"), QStringLiteral("1,5"));
        klick(&f, QStringLiteral("einheiten(1)"));
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(5)"))->text(), QStringLiteral("2,50"));

        // The decimal key filter swallows letters and turns "," into ".".
        if (tastedezimal('a') != 0)
            QSKIP("shared key filters not in place");
        QLineEdit *menge = kind<QLineEdit>(&f, QStringLiteral("t(1)"));
        menge->clear();
        menge->setFocus();
        QTest::keyClicks(menge, QStringLiteral("1a,5"));
        QCOMPARE(menge->text(), QStringLiteral("1.5"));
        QTest::keyClick(&f, Qt::Key_Escape);
    }

    void tierrassenChangeAndCheck()
    {
        test::TestContext t;
        KV_Tierrassen f(t.ctx);
        QCOMPARE(f.raster()->model()->rowCount(), 72);
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("Aaa Testrasse"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("98"));
        klick(&f, QStringLiteral("einfügen(0)"));
        QCOMPARE(f.raster()->model()->rowCount(), 73);
        f.raster()->selectRow(0);
        const qint64 id = f.raster()->aktuelleId();
        f.zeileuebernehmen();
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(), QStringLiteral("Aaa Testrasse"));
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("Zzz Testrasse"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(f.raster()->aktuelleId(), id);
        QCOMPARE(f.raster()->currentIndex().row(), 72);
    }

    void tierrassenWritesRefusedOnLockedOrReadOnlyDatabase()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        KV_Tierrassen f(t.ctx);
        f.raster()->selectRow(0);
        f.zeileuebernehmen();
        int n = 0;
        schreibenScheitertSauber(t, &f, QStringLiteral("Tierrassen"), QStringLiteral("Die Tierrasse"), [&] {
            setze(&f, QStringLiteral("t(0)"), QStringLiteral("Testrasse %1").arg(++n));
            setze(&f, QStringLiteral("t(1)"), QStringLiteral("97"));
        });
    }

    void medizinWritesRefusedOnLockedOrReadOnlyDatabase()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        KO_Medizin f(t.ctx);
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("Penicillin"));
        klick(&f, QStringLiteral("einfügen(0)"));
        f.raster()->selectRow(0);
        f.zeileuebernehmen();
        int n = 0;
        schreibenScheitertSauber(t, &f, QStringLiteral("Medizin"), QStringLiteral("Das Medikament"),
                                 [&] { setze(&f, QStringLiteral("t(0)"), QStringLiteral("Mittel %1").arg(++n)); });

        // The stock change of the current row, too.
        const QString vorher = inhalt(t, QStringLiteral("Medizin"));
        Sperre sperre(t, true);
        f.raster()->selectRow(0);
        setze(&f, QStringLiteral("tzahl"), QStringLiteral("3"));
        klick(&f, QStringLiteral("einheiten(0)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Das Medikament konnte nicht gespeichert werden.\n\n") + sperre.grund());
        sperre.loesen();
        QCOMPARE(inhalt(t, QStringLiteral("Medizin")), vorher);
    }

    void kesselWritesRefusedOnLockedOrReadOnlyDatabase()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        KV_Kesselverwaltung f(t.ctx);
        int n = 0;
        const auto ausfuellen = [&] {
            setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE%1").arg(++n));
            setze(&f, QStringLiteral("t(1)"), QStringLiteral("Bulle"));
            kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setEditText(QStringLiteral("Fleckvieh 11"));
            setze(&f, QStringLiteral("tdat"), QStringLiteral("01.02.2009"));
        };
        ausfuellen();
        klick(&f, QStringLiteral("einfügen(0)"));
        f.raster()->selectRow(0);
        f.kesselzeileuebernehmen();
        schreibenScheitertSauber(t, &f, QStringLiteral("Kesseldaten"), QStringLiteral("Der Bulle"), ausfuellen);

        const QString vorher = inhalt(t, QStringLiteral("Kesseldaten"));
        Sperre sperre(t, false);
        f.raster()->selectRow(0);
        setze(&f, QStringLiteral("tzahl"), QStringLiteral("3"));
        klick(&f, QStringLiteral("einheiten(0)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Der Bulle konnte nicht gespeichert werden.\n\n") + sperre.grund());
        sperre.loesen();
        QCOMPARE(inhalt(t, QStringLiteral("Kesseldaten")), vorher);
    }

    void lebensnummernWritesRefusedOnLockedOrReadOnlyDatabase()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        KV_Lebensnummern f(t.ctx);
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0100"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0101"));
        klick(&f, QStringLiteral("einfügen"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);
        for (const bool gesperrt : {true, false}) {
            const QString vorher = inhalt(t, QStringLiteral("Lebensnummern"));
            Sperre sperre(t, gesperrt);
            const QString erwartet = QStringLiteral("Die Lebensnummer konnte nicht gespeichert werden.\n\n") + sperre.grund();
            setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0200"));
            setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0205"));
            klick(&f, QStringLiteral("einfügen"));
            QCOMPARE(t.ui.lastText(), erwartet);
            f.raster()->selectRow(0);
            t.ui.answers.push_back(Ui::Answer::Yes);
            klick(&f, QStringLiteral("löschen"));
            QCOMPARE(t.ui.lastText(), erwartet);
            t.ui.answers.clear();
            sperre.loesen();
            QCOMPARE(inhalt(t, QStringLiteral("Lebensnummern")), vorher);
            QCOMPARE(f.raster()->model()->rowCount(), 2);
        }
        klick(&f, QStringLiteral("einfügen"));
        QCOMPARE(f.raster()->model()->rowCount(), 8);
    }

    void lebensnummernCellStoreRefusedOnLockedOrReadOnlyDatabase()
    {
        test::TestContext t;
        KV_Lebensnummern f(t.ctx);
        f.show();
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0100"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0101"));
        klick(&f, QStringLiteral("einfügen"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);
        for (const bool gesperrt : {true, false}) {
            const QString vorher = inhalt(t, QStringLiteral("Lebensnummern"));
            {
                Sperre sperre(t, gesperrt);
                f.raster()->setCurrentIndex(f.raster()->model()->index(1, 0));
                klick(&f, QStringLiteral("ändern"));
                // The open cell's editor (a closed one waits hidden for its deletion).
                auto *editor = qobject_cast<QLineEdit *>(f.raster()->indexWidget(f.raster()->model()->index(1, 0)));
                QVERIFY(editor);
                editor->setText(QStringLiteral("DE0999"));
                QTest::keyClick(editor, Qt::Key_Return);
                QCOMPARE(t.ui.lastText(), QStringLiteral("Die Lebensnummer konnte nicht gespeichert werden.\n\n") + sperre.grund());
                // The refused store keeps the cell open with the typed number; Escape leaves it.
                QCOMPARE(f.raster()->indexWidget(f.raster()->model()->index(1, 0)), editor);
                QCOMPARE(editor->text(), QStringLiteral("DE0999"));
                QTest::keyClick(editor, Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
            QCOMPARE(inhalt(t, QStringLiteral("Lebensnummern")), vorher);
            QCOMPARE(f.raster()->model()->rowCount(), 2);
        }
        // The window stays usable: the same change now goes through and its row stays current.
        f.raster()->setCurrentIndex(f.raster()->model()->index(1, 0));
        klick(&f, QStringLiteral("ändern"));
        auto *editor = qobject_cast<QLineEdit *>(f.raster()->indexWidget(f.raster()->model()->index(1, 0)));
        QVERIFY(editor);
        editor->setText(QStringLiteral("DE0999"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern WHERE Lebensnummer = 'DE0999'")).toInt(), 1);
        QTRY_COMPARE(f.raster()->modell()->text(f.raster()->currentIndex().row(), QStringLiteral("Lebensnummer")),
                     QStringLiteral("DE0999"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);
    }

    void overwriteActsOnTheClickedRowNotTheCurrentOne()
    {
        test::TestContext t;
        t.settings.setLoeschenNachfrage(1);
        KV_Kesselverwaltung f(t.ctx);
        f.resize(1000, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const char *lnr : {"DE01", "DE02", "DE03"}) {
            setze(&f, QStringLiteral("t(0)"), QString::fromUtf8(lnr));
            setze(&f, QStringLiteral("t(1)"), QStringLiteral("Bulle"));
            kind<QComboBox>(&f, QStringLiteral("kom(0)"))->setEditText(QStringLiteral("Fleckvieh 11"));
            setze(&f, QStringLiteral("tdat"), QStringLiteral("01.02.2009"));
            klick(&f, QStringLiteral("einfügen(0)"));
        }
        const auto name = [&](const char *lnr) {
            return t.db().scalar(QStringLiteral("SELECT Name FROM Kesseldaten WHERE Lebensnummer = ?"),
                                 {QString::fromUtf8(lnr)}).toString();
        };
        Datensatzraster *r = f.raster();
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(0, 1)).center());
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(), QStringLiteral("DE01"));
        const qint64 geklickt = r->aktuelleId();
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Down);
        QCOMPARE(r->currentIndex().row(), 1);
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("Anton"));
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(name("DE01"), QStringLiteral("Anton"));
        QCOMPARE(name("DE02"), QStringLiteral("Bulle"));
        QCOMPARE(r->aktuelleId(), geklickt);

        // A reload that makes another row current changes nothing either; the delete, too,
        // acts on the clicked row.
        r->selectRow(2);
        t.ui.answers.push_back(Ui::Answer::Yes);
        klick(&f, QStringLiteral("entfernen"));
        QCOMPARE(name("DE01"), QString());
        QCOMPARE(name("DE03"), QStringLiteral("Bulle"));

        // With the taken row gone, overwrite asks for a row first.
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        QCOMPARE(name("DE02"), QStringLiteral("Bulle"));

        // A row deleted by another program meanwhile: the same message, nothing written.
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(0, 1)).center());
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(), QStringLiteral("DE02"));
        t.db().exec(QStringLiteral("DELETE FROM Kesseldaten WHERE Lebensnummer = 'DE02'"));
        t.ui.shown.clear();
        klick(&f, QStringLiteral("einfügen(1)"));
        QCOMPARE(t.ui.lastText(), QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Kesseldaten")).toInt(), 1);
    }

    void dateBoxCompletesAndCalendarFillsIt()
    {
        test::TestContext t;
        KV_Kesselverwaltung f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QLineEdit *datum = kind<QLineEdit>(&f, QStringLiteral("tdat"));
        datum->setFocus();
        QTest::keyClicks(datum, QStringLiteral("3,4"));
        QCOMPARE(datum->text(), QStringLiteral("3.4"));
        QTest::keyClick(datum, Qt::Key_Return);
        QCOMPARE(datum->text(), QStringLiteral("03.04.2009"));
        auto *kalender = kind<QCalendarWidget>(&f, QStringLiteral("calend"));
        QVERIFY(!kalender->isVisible());
        klick(&f, QStringLiteral("calender"));
        QVERIFY(kalender->isVisible());
        QCOMPARE(kalender->selectedDate(), QDate(2009, 4, 3));
        emit kalender->clicked(QDate(2009, 5, 7));
        QVERIFY(!kalender->isVisible());
        QCOMPARE(datum->text(), QStringLiteral("07.05.2009"));
    }

    // "Neu", a number already in stock (or nothing) and Enter, as a user meets it with the
    // program's own box: the keys go to the widget with the focus, the box answered by Enter.
    // One box, and after it the cell is open with the typed text and the focus in it; Escape
    // leaves the cell (the new row goes), a second Escape closes the window. Nothing is stored.
    void lebensnummernZelleMeldetEinmalUndBleibtOffen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("schon im Vorrat") << QStringLiteral("DE0100000002")
                                         << QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. "
                                                           "Doppeleingaben sind nicht erlaubt!");
        QTest::newRow("leer") << QString()
                              << QStringLiteral("Die Lebensnummer muß eingegeben werden!\n\nMit ESC brechen Sie die "
                                                "Eingabe ab!");
    }

    void lebensnummernZelleMeldetEinmalUndBleibtOffen()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, meldung);
        test::TestContext t;
        QtUi qtui;
        t.ctx.ui = &qtui;
        vorratAnlegen(t, {"DE0100000001", "DE0100000002", "DE0100000003"});
        const QString vorher = inhalt(t, QStringLiteral("Lebensnummern"));
        KV_Lebensnummern f(t.ctx);
        QVERIFY(aktivZeigen(f));
        QCOMPARE(f.raster()->model()->rowCount(), 3);

        klick(&f, QStringLiteral("neu"));
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lilnr_editor"));
        QTest::keyClicks(QApplication::focusWidget(), getippt);
        {
            test::KastenZaehler kaesten;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(100); // a second box would open meanwhile
            QCOMPARE(kaesten.texte, QStringList{meldung});
        }
        // The window's focus is back in the cell; the window system makes the window active again
        // once the box has closed (the offscreen platform leaves that to the test).
        QTRY_VERIFY(f.focusWidget());
        QCOMPARE(f.focusWidget()->objectName(), QStringLiteral("lilnr_editor"));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget(), f.focusWidget());
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), getippt);
        QCOMPARE(f.raster()->indexWidget(f.raster()->model()->index(3, 0)), QApplication::focusWidget());
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(inhalt(t, QStringLiteral("Lebensnummern")), vorher);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(f.raster()->model()->rowCount(), 3);
        QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget()->objectName() != u"lilnr_editor");
        QVERIFY(f.isVisible());
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(inhalt(t, QStringLiteral("Lebensnummern")), vorher);
    }

    // "Neu" and a number already in stock, then each way out of the cell, as a user meets it
    // with the program's own box (keys to the widget with the focus, the box answered by Enter).
    // Every way goes as Enter does: one box, then the same cell is open with the typed number and
    // the focus, no other row's cell is open, and nothing is stored (the click on the button
    // "Sammeleingabe von...bis..." with a valid run in its boxes stores nothing either). A valid
    // number and Enter then store a new row, and the first row keeps its number.
    void abgelehnteLebensnummerBleibtAufJedemAusweg_data() { test::zellenauswegeAnlegen(); }

    void abgelehnteLebensnummerBleibtAufJedemAusweg()
    {
        QFETCH(int, ausweg);
        test::TestContext t;
        QtUi qtui;
        t.ctx.ui = &qtui;
        vorratAnlegen(t, {"DE0911111112", "DE0922222223", "DE0933333334"});
        const QString vorher = inhalt(t, QStringLiteral("Lebensnummern"));
        const auto ersteNummer = [&t] {
            return t.db().scalar(QStringLiteral("SELECT Lebensnummer FROM Lebensnummern ORDER BY ID LIMIT 1")).toString();
        };
        KV_Lebensnummern f(t.ctx);
        QVERIFY(aktivZeigen(f));
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0950000001"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0950000002"));
        const auto offeneZellen = [&f] {
            int n = 0;
            for (const QLineEdit *e : f.raster()->findChildren<QLineEdit *>(QStringLiteral("lilnr_editor")))
                n += e->isVisible() ? 1 : 0;
            return n;
        };

        klick(&f, QStringLiteral("neu"));
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lilnr_editor"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DE0922222223"));
        {
            test::KastenZaehler kaesten;
            test::zelleVerlassen(test::Zellenausweg(ausweg), f.raster(), 0,
                                 kind<QPushButton>(&f, QStringLiteral("einfügen")));
            QTest::qWait(100); // a second box would open meanwhile
            QCOMPARE(kaesten.texte, QStringList{QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. "
                                                               "Doppeleingaben sind nicht erlaubt!")});
        }
        // The window's focus is back in the cell; the window system makes the window active again
        // once the box has closed (the offscreen platform leaves that to the test).
        QTRY_VERIFY(f.focusWidget());
        QCOMPARE(f.focusWidget()->objectName(), QStringLiteral("lilnr_editor"));
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget(), f.focusWidget());
        QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), QStringLiteral("DE0922222223"));
        QCOMPARE(f.raster()->indexWidget(f.raster()->model()->index(3, 0)), QApplication::focusWidget());
        QCOMPARE(offeneZellen(), 1);
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(inhalt(t, QStringLiteral("Lebensnummern")), vorher);
        QCOMPARE(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text(), QStringLiteral("DE0950000001"));

        // The user types the right number over the refused one and presses Enter.
        {
            test::KastenZaehler kaesten;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DE0944444445"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern")).toInt(), 4);
            QTRY_VERIFY(!f.raster()->modell()->hatNeueZeile());
            QVERIFY(kaesten.texte.isEmpty());
        }
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern WHERE Lebensnummer = 'DE0944444445'")).toInt(),
                 1);
        QCOMPARE(ersteNummer(), QStringLiteral("DE0911111112"));
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(offeneZellen(), 0);
    }

    // A number not yet in stock is taken on every way out of the cell: stored once (no second
    // store, no box), the new row gone into the stock, the first row as it was; the button
    // pressed by that way acts after the number was taken (its run stored as well). The grid is
    // then browsing, as after Enter: no cell is open, so a typed number and Enter store nothing,
    // and "Neu" starts a new row. A number changed through "Ändern" and left the same way is
    // stored in its row and ends the change the same way.
    void neueLebensnummerWirdAufJedemAuswegGenommen_data() { test::zellenauswegeAnlegen(); }

    void neueLebensnummerWirdAufJedemAuswegGenommen()
    {
        QFETCH(int, ausweg);
        test::TestContext t;
        QtUi qtui;
        t.ctx.ui = &qtui;
        vorratAnlegen(t, {"DE0911111112", "DE0922222223", "DE0933333334"});
        KV_Lebensnummern f(t.ctx);
        QVERIFY(aktivZeigen(f));
        const bool knopf = test::erreichtKnopf(test::Zellenausweg(ausweg));
        auto *sammeleingabe = kind<QPushButton>(&f, QStringLiteral("einfügen"));
        const auto nummern = [&t] {
            QStringList n;
            const db::Recordset rs = t.db().query(QStringLiteral("SELECT Lebensnummer FROM Lebensnummern ORDER BY ID"));
            for (const auto &zeile : rs.rows())
                n << zeile.at(0).toString();
            return n;
        };
        const auto offeneZellen = [&f] {
            int n = 0;
            for (const QLineEdit *e : f.raster()->findChildren<QLineEdit *>(QStringLiteral("lilnr_editor")))
                n += e->isVisible() ? 1 : 0;
            return n;
        };
        // Leaves the cell the tested way: taken without a box; then browsing, so a typed number
        // and Enter store nothing.
        const auto verlassen = [&](const QStringList &erwartet) {
            {
                test::KastenZaehler kaesten;
                test::zelleVerlassen(test::Zellenausweg(ausweg), f.raster(), 0, sammeleingabe);
                QTRY_VERIFY(!f.raster()->modell()->hatNeueZeile());
                QTRY_COMPARE(nummern(), erwartet);
                QTest::qWait(50); // a box would open meanwhile
                QCOMPARE(kaesten.texte, QStringList{});
            }
            QCOMPARE(nummern(), erwartet);
            QCOMPARE(f.raster()->model()->rowCount(), erwartet.size());
            QCOMPARE(offeneZellen(), 0);
            {
                test::KastenZaehler kaesten;
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DE0988888889"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::qWait(50); // a box would open meanwhile
                QCOMPARE(kaesten.texte, QStringList{});
            }
            QCOMPARE(nummern(), erwartet);
            QCOMPARE(offeneZellen(), 0);
        };

        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0950000001"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0950000002"));
        klick(&f, QStringLiteral("neu"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DE0944444445"));
        QStringList erwartet{QStringLiteral("DE0911111112"), QStringLiteral("DE0922222223"), QStringLiteral("DE0933333334"),
                             QStringLiteral("DE0944444445")};
        if (knopf)
            erwartet << QStringLiteral("DE0950000001") << QStringLiteral("DE0950000002");
        verlassen(erwartet);
        if (QTest::currentTestFailed())
            return;

        // "Ändern" on the second row, with another run in the boxes.
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0950000003"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0950000004"));
        f.raster()->setCurrentIndex(f.raster()->model()->index(1, 0));
        klick(&f, QStringLiteral("ändern"));
        QCOMPARE(f.raster()->indexWidget(f.raster()->model()->index(1, 0)), QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DE0966666667"));
        erwartet[1] = QStringLiteral("DE0966666667");
        if (knopf)
            erwartet << QStringLiteral("DE0950000003") << QStringLiteral("DE0950000004");
        verlassen(erwartet);
        if (QTest::currentTestFailed())
            return;

        klick(&f, QStringLiteral("neu"));
        QCOMPARE(f.raster()->model()->rowCount(), erwartet.size() + 1);
        QCOMPARE(f.raster()->indexWidget(f.raster()->model()->index(int(erwartet.size()), 0)), QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(f.raster()->model()->rowCount(), erwartet.size());
        QCOMPARE(nummern(), erwartet);
    }

    // A refused number still open: "&Schließen", its Alt+S and the title bar's close close the
    // window without a box and store nothing; the typed number goes with the window.
    void schliessenMitAbgelehnterLebensnummer_data()
    {
        QTest::addColumn<int>("weg");
        QTest::newRow("&Schließen") << 0;
        QTest::newRow("Alt+S") << 1;
        QTest::newRow("Schließfeld der Titelleiste") << 2;
    }

    void schliessenMitAbgelehnterLebensnummer()
    {
        QFETCH(int, weg);
        test::TestContext t;
        QtUi qtui;
        t.ctx.ui = &qtui;
        vorratAnlegen(t, {"DE0911111112", "DE0922222223"});
        const QString vorher = inhalt(t, QStringLiteral("Lebensnummern"));
        KV_Lebensnummern f(t.ctx);
        QVERIFY(aktivZeigen(f));
        klick(&f, QStringLiteral("neu"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DE0922222223"));
        {
            test::KastenZaehler kaesten;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(kaesten.texte.size(), 1);
        }
        QTRY_VERIFY(f.focusWidget());
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lilnr_editor"));

        test::KastenZaehler kaesten;
        auto *schliessen = kind<QPushButton>(&f, QStringLiteral("cmdschließen"));
        if (weg == 0) {
            QTest::mouseClick(schliessen, Qt::LeftButton);
        } else if (weg == 1) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTRY_VERIFY(!schliessen->isDown());
        } else {
            QVERIFY(f.close());
        }
        QTest::qWait(50); // a box would open meanwhile
        QVERIFY(!f.isVisible());
        QCOMPARE(kaesten.texte, QStringList{});
        QCOMPARE(inhalt(t, QStringLiteral("Lebensnummern")), vorher);
    }

    void lebensnummernEditorKeepsCellOpenOnDuplicate()
    {
        test::TestContext t;
        KV_Lebensnummern f(t.ctx);
        f.show();
        setze(&f, QStringLiteral("t(0)"), QStringLiteral("DE0100000001"));
        setze(&f, QStringLiteral("t(1)"), QStringLiteral("DE0100000003"));
        klick(&f, QStringLiteral("einfügen"));
        QCOMPARE(f.raster()->model()->rowCount(), 3);
        QVERIFY(kind<QLineEdit>(&f, QStringLiteral("t(0)"))->text().isEmpty());

        klick(&f, QStringLiteral("neu"));
        QLineEdit *editor = f.raster()->findChild<QLineEdit *>(QStringLiteral("lilnr_editor"));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("DE0100000002"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(t.ui.lastText(), QStringLiteral("Die Lebensnummer wurde bereits einmal eingegeben wurde. Doppeleingaben sind nicht erlaubt!"));
        QVERIFY(f.raster()->findChild<QLineEdit *>(QStringLiteral("lilnr_editor")));
        editor->setText(QStringLiteral("DE'0100000009"));
        QCOMPARE(editor->text(), QStringLiteral("DE'0100000009")); // setText bypasses keys; typing filters
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("DE'01#00000009"));
        if (tastetext('#') == 0)
            QCOMPARE(editor->text(), QStringLiteral("DE0100000009"));
        else
            editor->setText(QStringLiteral("DE0100000009"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern")).toInt(), 4);
        QTRY_VERIFY(!f.raster()->modell()->hatNeueZeile());
        QCOMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(f.raster()->modell()->text(f.raster()->currentIndex().row(), QStringLiteral("Lebensnummer")),
                 QStringLiteral("DE0100000009"));

        // Esc drops a new row.
        klick(&f, QStringLiteral("neu"));
        QCOMPARE(f.raster()->model()->rowCount(), 5);
        editor = f.raster()->findChild<QLineEdit *>(QStringLiteral("lilnr_editor"));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_COMPARE(f.raster()->model()->rowCount(), 4);
        QCOMPARE(t.db().scalar(QStringLiteral("SELECT count(*) FROM Lebensnummern")).toInt(), 4);

        // Del with two marked rows asks with the count.
        f.raster()->selectRow(0);
        f.raster()->selectionModel()->select(f.raster()->model()->index(1, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        t.ui.answers.push_back(Ui::Answer::Yes);
        QTest::keyClick(f.raster(), Qt::Key_Delete);
        QCOMPARE(t.ui.lastText(), QStringLiteral("Sollen wirklich alle 2 Datensätze gelöscht werden?"));
        QCOMPARE(f.raster()->model()->rowCount(), 2);
    }
    // The window opens with the focus on the form's first field "Lebensnr:", where a click on a
    // row puts it. Tab, pressed on the focused widget as a user's keys go, reaches every button
    // and check box of the window from there (in the bull table Tab only moves from cell to cell).
    void kesselTabErreichtJedenKnopf()
    {
        test::TestContext t;
        KV_Kesselverwaltung f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_COMPARE(QApplication::focusWidget(), kind<QLineEdit>(&f, QStringLiteral("t(0)")));

        QSet<QString> offen;
        for (QAbstractButton *b : f.findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                offen.insert(b->objectName());
        QVERIFY(offen.contains(QStringLiteral("einfügen(0)")));
        QVERIFY(offen.contains(QStringLiteral("beenden")));
        QVERIFY(offen.contains(QStringLiteral("calender")));
        QVERIFY(offen.contains(QStringLiteral("konsonst")));
        const qsizetype knoepfe = offen.size();
        int tabs = 0;
        for (; tabs < 100 && !offen.isEmpty(); ++tabs) {
            QWidget *fokus = QApplication::focusWidget();
            QVERIFY(fokus);
            QTest::keyClick(fokus, Qt::Key_Tab);
            if (QWidget *jetzt = QApplication::focusWidget())
                offen.remove(jetzt->objectName());
        }
        QVERIFY2(offen.isEmpty(), qPrintable(QStringLiteral("not reached by Tab: ") + QStringList(offen.values()).join(u' ')));
        qInfo("%d buttons and check boxes reached with %d Tabs", int(knoepfe), tabs);
    }

    // The amount box of "Ändern der Vorräte" takes 7 characters and shows 7 digits whole; on a
    // screen with room for the window's width (this one, 1280 pixels wide) the text before it
    // stands on one line.
    void medizinMengenfeldZeigtSiebenZiffern()
    {
        test::TestContext t;
        KO_Medizin f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto *menge = kind<QLineEdit>(&f, QStringLiteral("tzahl"));
        QCOMPARE(menge->maxLength(), 7);
        const int rahmen = 2 * menge->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, menge);
        const int ziffern = QFontMetrics(menge->font()).horizontalAdvance(QStringLiteral("0000000"));
        qInfo("amount box %d pixels wide (7 digits %d, frame %d), window %d pixels wide", menge->width(), ziffern,
              rahmen, f.width());
        QVERIFY2(menge->width() >= ziffern + rahmen,
                 qPrintable(QStringLiteral("%1 pixels wide, 7 digits need %2 and the frame %3")
                                .arg(menge->width()).arg(ziffern).arg(rahmen)));
        // The text before the box shows whole where it wraps.
        QLabel *davor = nullptr;
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Vom der aktuellen Medizin wurden"))
                davor = l;
        QVERIFY(davor);
        QVERIFY2(!davor->wordWrap() || davor->heightForWidth(davor->width()) <= davor->height(),
                 qPrintable(QStringLiteral("the text needs %1 pixels of height, its label has %2")
                                .arg(davor->heightForWidth(davor->width())).arg(davor->height())));
        const int zeile = QFontMetrics(davor->font()).horizontalAdvance(davor->text());
        QVERIFY2(zeile <= davor->contentsRect().width(),
                 qPrintable(QStringLiteral("the text's line is %1 pixels wide, its label %2 (window %3 pixels wide)")
                                .arg(zeile).arg(davor->contentsRect().width()).arg(f.width())));
        // Seven digits typed are all in view: going from their start to their end does not
        // scroll the box (the cursor moves by the whole text's width).
        menge->setText(QStringLiteral("1234567"));
        menge->setCursorPosition(0);
        const int anfang = menge->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        menge->setCursorPosition(7);
        const int ende = menge->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        QCOMPARE(ende - anfang, QFontMetrics(menge->font()).horizontalAdvance(QStringLiteral("1234567")));
    }

    // Every control without a caption of its own carries its name and an accessible name, so
    // that a screen reader, and a driver from outside, finds each box, grid and calendar.
    void controlsWithoutCaptionHaveAccessibleNames()
    {
        test::TestContext t;
        KV_Kesselverwaltung kessel(t.ctx);
        KO_Medizin medizin(t.ctx);
        KV_Lebensnummern lebensnummern(t.ctx);
        KV_Tierrassen tierrassen(t.ctx);
        const auto innenteil = [](QWidget *w) {
            for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
                if (qobject_cast<QComboBox *>(p) || qobject_cast<QCalendarWidget *>(p))
                    return true;
            return false;
        };
        for (QWidget *fenster : {static_cast<QWidget *>(&kessel), static_cast<QWidget *>(&medizin),
                                 static_cast<QWidget *>(&lebensnummern), static_cast<QWidget *>(&tierrassen)}) {
            int geprueft = 0;
            for (QWidget *w : fenster->findChildren<QWidget *>()) {
                const bool ohneBeschriftung = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                    || qobject_cast<Datensatzraster *>(w) || qobject_cast<QCalendarWidget *>(w) || qobject_cast<AufAb *>(w);
                if (!ohneBeschriftung || innenteil(w))
                    continue;
                ++geprueft;
                QVERIFY2(!w->objectName().isEmpty(), qPrintable(fenster->objectName() + QStringLiteral(": unnamed control")));
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(fenster->objectName() + QStringLiteral(": ")
                                                                    + w->objectName() + QStringLiteral(" has no accessible name")));
            }
            QVERIFY(geprueft >= 3);
        }
    }
};

QTEST_MAIN(FensterTest)
#include "test_fenster.moc"
