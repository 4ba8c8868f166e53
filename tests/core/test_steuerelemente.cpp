// The control factory of the windows: each control carries its control name as object name, and a
// screen reader receives the name the windows give it (its caption, its text, or a value display's
// caption followed by its value).
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/steuerelemente.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

using namespace kerfa;

// Makes one control under a parent window.
using Fabrik = std::function<QWidget *(QWidget *)>;
// Registers the std::function type with Qt's meta-type system, so that QTest::addColumn<Fabrik>
// and QFETCH below can store a factory in a data row and read it back out.
Q_DECLARE_METATYPE(Fabrik)

namespace {

// The name an accessibility client reads for a control.
QString vorgelesenerName(QWidget *w)
{
    // When Qt has no accessible interface for the widget, the result is an empty string rather
    // than a null dereference, so a row that expects a name fails its comparison instead of
    // crashing.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

class SteuerelementeTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before the first test function, so bedienhilfenEinrichten is
    // in effect for every control that any row or later test makes.
    void initTestCase() { bedienhilfenEinrichten(); }

    // Each factory function: the object name, the accessible name it sets, the name read out,
    // its parent and the text it shows.
    void benanntUndVorgelesen_data()
    {
        // The five columns must be added in the same order as the values are streamed into each
        // newRow below, and QFETCH later reads each one by this name and type.
        QTest::addColumn<Fabrik>("fabrik");
        QTest::addColumn<QString>("objektname");
        QTest::addColumn<QString>("zugangsname");
        QTest::addColumn<QString>("vorgelesen");
        QTest::addColumn<QString>("text");

        // The accessible name property stays empty, yet the name read out is "Listen" while the
        // button text keeps "&Listen": the mnemonic ampersand is shown in the text but is not part
        // of the name a screen reader hears.
        QTest::newRow("knopf") << Fabrik([](QWidget *p) { return knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), p); })
                               << QStringLiteral("ok") << QString() << QStringLiteral("Listen") << QStringLiteral("&Listen");
        QTest::newRow("optionsfeld")
            << Fabrik([](QWidget *p) { return optionsfeld(QStringLiteral("optisort(1)"), QStringLiteral("Nach Namen"), p); })
            << QStringLiteral("optisort(1)") << QStringLiteral("Nach Namen") << QStringLiteral("Nach Namen")
            << QStringLiteral("Nach Namen");
        QTest::newRow("ankreuzfeld")
            << Fabrik([](QWidget *p) { return ankreuzfeld(QStringLiteral("konwarn"), QStringLiteral("Warnhinweise ausgeben"), p); })
            << QStringLiteral("konwarn") << QStringLiteral("Warnhinweise ausgeben") << QStringLiteral("Warnhinweise ausgeben")
            << QStringLiteral("Warnhinweise ausgeben");
        QTest::newRow("textanzeige")
            << Fabrik([](QWidget *p) { return textanzeige(QStringLiteral("text1"), QStringLiteral("Bitte erst sichern."), p); })
            << QStringLiteral("text1") << QString() << QStringLiteral("Bitte erst sichern.")
            << QStringLiteral("Bitte erst sichern.");
        // With an empty control name the object name stays empty, while the label is still read as
        // the text it shows.
        QTest::newRow("textanzeige ohne Namen")
            << Fabrik([](QWidget *p) { return textanzeige(QString(), QStringLiteral("Liter Milch"), p); })
            << QString() << QString() << QStringLiteral("Liter Milch") << QStringLiteral("Liter Milch");
        QTest::newRow("bezeichnungsfeld")
            << Fabrik([](QWidget *p) { return bezeichnungsfeld(QStringLiteral("Label1(0)"), QStringLiteral("Ihre Version:"), p); })
            << QStringLiteral("Label1(0)") << QStringLiteral("Ihre Version:") << QStringLiteral("Ihre Version:")
            << QStringLiteral("Ihre Version:");
        // A value display without a value shows an empty text, so the name read out is only its
        // caption, "N (kg):", and the accessible name property stays empty.
        QTest::newRow("wertfeld")
            << Fabrik([](QWidget *p) { return wertfeld(QStringLiteral("bezges(0)"), QStringLiteral("N (kg):"), p); })
            << QStringLiteral("bezges(0)") << QString() << QStringLiteral("N (kg):") << QString();
        // The name read out is built as caption, one blank, text: "Hinweis" + " " + "Erst
        // sichern." gives "Hinweis Erst sichern.".
        QTest::newRow("wertfeld mit Text")
            << Fabrik([](QWidget *p) {
                   return wertfeld(QStringLiteral("Label1"), QStringLiteral("Hinweis"), p, QStringLiteral("Erst sichern."));
               })
            << QStringLiteral("Label1") << QString() << QStringLiteral("Hinweis Erst sichern.") << QStringLiteral("Erst sichern.");
        // A text that begins with its caption is read once, not as "Hinweis Hinweis: ...".
        QTest::newRow("wertfeld mit Text, der die Beschriftung nennt")
            << Fabrik([](QWidget *p) {
                   return wertfeld(QStringLiteral("Label1"), QStringLiteral("Hinweis"), p, QStringLiteral("Hinweis: Erst sichern."));
               })
            << QStringLiteral("Label1") << QString() << QStringLiteral("Hinweis: Erst sichern.")
            << QStringLiteral("Hinweis: Erst sichern.");
        // "Hinweise folgen." begins with the letters "Hinweis" but not with the caption as its own
        // word, so the caption is still put in front: "Hinweis Hinweise folgen.".
        QTest::newRow("wertfeld mit Text, der mit dem Wort der Beschriftung nur beginnt")
            << Fabrik([](QWidget *p) {
                   return wertfeld(QStringLiteral("Label1"), QStringLiteral("Hinweis"), p, QStringLiteral("Hinweise folgen."));
               })
            << QStringLiteral("Label1") << QString() << QStringLiteral("Hinweis Hinweise folgen.")
            << QStringLiteral("Hinweise folgen.");
        QTest::newRow("listenfeld")
            << Fabrik([](QWidget *p) { return listenfeld(QStringLiteral("datei1"), QStringLiteral("Sicherungen"), p); })
            << QStringLiteral("datei1") << QStringLiteral("Sicherungen") << QStringLiteral("Sicherungen") << QString();
        // Without a caption argument the progress bar gets "Fortschritt" both as its accessible
        // name and as the name read out.
        QTest::newRow("fortschrittsbalken")
            << Fabrik([](QWidget *p) { return fortschrittsbalken(QStringLiteral("meter"), p); }) << QStringLiteral("meter")
            << QStringLiteral("Fortschritt") << QStringLiteral("Fortschritt") << QString();
        QTest::newRow("fortschrittsbalken mit Beschriftung")
            << Fabrik([](QWidget *p) {
                   return fortschrittsbalken(QStringLiteral("meter"), p, QStringLiteral("Fortschritt der Datensicherung"));
               })
            << QStringLiteral("meter") << QStringLiteral("Fortschritt der Datensicherung")
            << QStringLiteral("Fortschritt der Datensicherung") << QString();
        QTest::newRow("eingabefeld")
            << Fabrik([](QWidget *p) { return eingabefeld(QStringLiteral("t"), QStringLiteral("Fläche (ha):"), p); })
            << QStringLiteral("t") << QStringLiteral("Fläche (ha):") << QStringLiteral("Fläche (ha):") << QString();
        QTest::newRow("auswahlfeld")
            << Fabrik([](QWidget *p) { return auswahlfeld(QStringLiteral("kom"), QStringLiteral("Produkt:"), p); })
            << QStringLiteral("kom") << QStringLiteral("Produkt:") << QStringLiteral("Produkt:") << QString();
    }

    void benanntUndVorgelesen()
    {
        QFETCH(Fabrik, fabrik);
        QFETCH(QString, objektname);
        QFETCH(QString, zugangsname);
        QFETCH(QString, vorgelesen);
        QFETCH(QString, text);

        // The window lives on the stack; the control made with it as parent is deleted along with
        // it when the function returns.
        QWidget fenster;
        QWidget *w = fabrik(&fenster);
        QVERIFY(w);
        // Each factory must attach its control to the given parent, not merely create it.
        QCOMPARE(w->parentWidget(), &fenster);
        QCOMPARE(w->objectName(), objektname);
        QCOMPARE(w->accessibleName(), zugangsname);
        QCOMPARE(vorgelesenerName(w), vorgelesen);
        // The text column is checked only for buttons and labels; for the list, progress bar, line
        // edit and combo box rows it holds an empty string that goes unchecked.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(b->text(), text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            QCOMPARE(l->text(), text);
    }

    void knopfDrueckenNieMitEnter()
    {
        QWidget fenster;
        // autoDefault is false, so pressing Enter in a dialog does not press this button.
        QVERIFY(!knopf(QStringLiteral("ok"), QStringLiteral("OK"), &fenster)->autoDefault());
    }

    void ankreuzfeldAngekreuzt()
    {
        QWidget fenster;
        QVERIFY(!ankreuzfeld(QStringLiteral("a"), QStringLiteral("Aus"), &fenster)->isChecked());
        // A fourth argument of true makes the box start checked; without it the box starts
        // unchecked, as the line before shows.
        QVERIFY(ankreuzfeld(QStringLiteral("b"), QStringLiteral("An"), &fenster, true)->isChecked());
    }

    // A value display follows its text; its caption is kept apart from the accessible name.
    void wertfeldFolgtSeinemWert()
    {
        QWidget fenster;
        QLabel *l = wertfeld(QStringLiteral("labelakt(1)"), QStringLiteral("Aktuell verfügbare Version"), &fenster);
        QCOMPARE(wertanzeigeBeschriftung(l), QStringLiteral("Aktuell verfügbare Version"));
        // After the value changes, the name read out becomes caption, blank, value: "Aktuell
        // verfügbare Version" + " " + "2.4".
        l->setText(QStringLiteral("2.4"));
        QCOMPARE(vorgelesenerName(l), QStringLiteral("Aktuell verfügbare Version 2.4"));
        // The accessible name property stays empty, so the name read at 656 is composed from the
        // caption and the current text rather than stored on the widget.
        QVERIFY(l->accessibleName().isEmpty());
    }

    // A plain text label is read as the text it shows now; a caption keeps its fixed name.
    void textanzeigeFolgtIhremText()
    {
        QWidget fenster;
        QLabel *t = textanzeige(QStringLiteral("text2"), QStringLiteral("Erst"), &fenster);
        // A plain text label is read as its current text, so "Dann" replaces "Erst" in the name
        // read out.
        t->setText(QStringLiteral("Dann"));
        QCOMPARE(vorgelesenerName(t), QStringLiteral("Dann"));
        QLabel *b = bezeichnungsfeld(QStringLiteral("Label1(1)"), QStringLiteral("Fest:"), &fenster);
        // A caption label keeps reading "Fest:" after its text changes, unlike the text label
        // above.
        b->setText(QStringLiteral("Anders"));
        QCOMPARE(vorgelesenerName(b), QStringLiteral("Fest:"));
    }

    void fortschrittsbalkenVerborgen()
    {
        QWidget fenster;
        // The parent is shown first, so the checks below prove that the bar stays hidden even when
        // the window around it is visible.
        fenster.show();
        QProgressBar *m = fortschrittsbalken(QStringLiteral("meter"), &fenster);
        // isHidden is true only when the widget was hidden explicitly; isVisible being false then
        // follows for a shown parent.
        QVERIFY(m->isHidden());
        QVERIFY(!m->isVisible());
    }

    void listenfeldZeigtSeineZeilen()
    {
        QWidget fenster;
        QListWidget *l = listenfeld(QStringLiteral("datei2"), QStringLiteral("Dateien"), &fenster);
        l->addItems({QStringLiteral("A.ZIP"), QStringLiteral("B.ZIP")});
        // The list is read by its accessible name "Dateien", and its interface exposes at least
        // the two rows added as children.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(l);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Dateien"));
        QVERIFY(iface->childCount() >= 2);
    }
};

// QTEST_MAIN supplies main for this test object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SteuerelementeTest)
#include "test_steuerelemente.moc"
