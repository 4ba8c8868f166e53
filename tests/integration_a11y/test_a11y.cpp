// Every window of the program on the offscreen platform: each focusable input control carries its
// control name as objectName and, when it shows no caption of its own, a name a screen reader can
// read (its accessible name or the text of a label it is the buddy of). The item models behind
// the grids pass QAbstractItemModelTester with rows loaded.
#include "hitadis/widgets/ka_adiseinlesen.h"
#include "hitadis/widgets/ka_adisexport.h"
#include "hitadis/widgets/ka_hitmeldungen.h"
#include "hitadis/widgets/kv_hitummeldung.h"
#include "booking/bookingfixture.h"
#include "mainwindow/kerfa/kerfafixture.h"

#include "booking/widgets/kd_bewegungsdaten.h"
#include "core/widgets/ko_datenfeldfolge.h"
#include "core/widgets/ko_einstellungen.h"
#include "feeding/widgets/kb_flaechenberechnung.h"
#include "feeding/widgets/kb_futterrationen.h"
#include "feeding/widgets/ko_futteroptionen.h"
#include "mainwindow/kerfa/herdgridmodel.h"
#include "mainwindow/kerfa/ka_kerfa.h"
#include "mainwindow/kerfa/ka_suchen.h"
#include "mainwindow/output/ergebnisliste.h"
#include "mainwindow/output/ergebnislistemodel.h"
#include "mainwindow/output/hilfefenster.h"
#include "mainwindow/output/textausgabe.h"
#include "mainwindow/output/textdatei.h"
#include "mainwindow/output/zwischenliste.h"
#include "bookkeeping/widgets/kv_betriebsdaten.h"
#include "bookkeeping/widgets/kv_buchungsjournal.h"
#include "bookkeeping/widgets/kb_rentabilitaetsbericht.h"
#include "bookkeeping/widgets/kv_hoftorbilanz.h"
#include "bookkeeping/widgets/kv_tagebuch.h"
#include "handheld/testtransfer.h"
#include "handheld/widgets/fenster.h"
#include "maintenance/widgets/ka_datensicherung.h"
#include "maintenance/widgets/kv_updatemanager.h"
#include "maintenance/widgets/kz_update.h"
#include "mastertables/widgets/ko_medizin.h"
#include "mastertables/widgets/kv_kesselverwaltung.h"
#include "mastertables/widgets/kv_lebensnummern.h"
#include "mastertables/widgets/kv_tierrassen.h"
#include "mastertables/widgets/raster.h"
#include "register/widgets/kd_melktage.h"
#include "register/widgets/kd_neuestier.h"
#include "milkrecording/widgets/kb_mlpdaten.h"
#include "milkrecording/widgets/kb_mlp_index.h"
#include "milkrecording/widgets/kb_mlpgrafik.h"
#include "milkrecording/widgets/kb_milchkontingent.h"
#include "reports/widgets/kb_anzahlbuchungen.h"
#include "reports/widgets/kb_sonstigerbericht.h"
#include "reports/widgets/kb_hitlisten.h"
#include "herdstats/widgets/kb_statusplan.h"
#include "herdstats/widgets/kb_statistiken.h"
#include "herdstats/widgets/kb_bestandspeziell.h"
#include "herdstats/widgets/kb_bestandstandard.h"
#include "herdstats/widgets/ko_bestandsoptionen.h"
#include "herdstats/widgets/kb_gruppierungen.h"
#include "reports/widgets/kb_bewegungsbericht.h"
#include "reports/widgets/kb_gesundheitsbericht.h"
#include "reports/widgets/kb_tierinformationsbericht.h"
#include "workplan/widgets/ka_terminplaner.h"
#include "workplan/widgets/kb_arbeitsplantabellarisch.h"
#include "workplan/widgets/ko_arbeitsplan.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace kerfa::booking;
using namespace kerfa::mainwindow;
using namespace kerfa::tierregister;

using namespace kerfa;
using namespace kerfa::mastertables;

namespace {

// Parts Qt builds inside a composite control (the line edit of a spin box or editable combo, the
// day table and navigation buttons of a calendar, the popup list of a combo, the scroll buttons of
// a tab bar): they are reached and named through the control that owns them.
bool innerPart(const QWidget *w, const QWidget *window)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QCalendarWidget *>(p) || p->inherits("QComboBoxPrivateContainer")
            || p->inherits("QTabBar"))
            return true;
    }
    return false;
}

bool inputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QCalendarWidget *>(w);
}

// The caption a control shows itself; empty for input fields and icon-only buttons.
QString ownCaption(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QToolButton *>(w); b && b->toolButtonStyle() == Qt::ToolButtonIconOnly
                                                              && !b->icon().isNull())
        return {};
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().remove(u'&').trimmed();
    return {};
}

// Whether the window shows the control: pages of a tab or stack count as shown, and so do
// calendars, which pop up on demand.
bool gezeigt(const QWidget *w, const QWidget *window)
{
    if (qobject_cast<const QCalendarWidget *>(w))
        return true;
    for (const QWidget *c = w; c && c != window; c = c->parentWidget()) {
        if (c->isHidden() && !qobject_cast<const QStackedWidget *>(c->parentWidget()))
            return false;
        if (c->isWindow())
            return false;
    }
    return true;
}

QString buddyText(const QWidget *w, const QWidget *window)
{
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() == w && !l->text().trimmed().isEmpty())
            return l->text();
    return {};
}

// What an input control holds (the text of a line edit or spin box, the current item of a
// drop-down); empty for controls without a value of their own.
QString eigenerWert(const QWidget *w)
{
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText().trimmed();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().trimmed();
    if (const auto *b = qobject_cast<const QAbstractSpinBox *>(w))
        return b->text().trimmed();
    return {};
}

// The text of a label that names the control over the accessibility bridge (a QLabel whose buddy
// it is); empty when none.
QString benannterLabel(QAccessibleInterface *iface)
{
    for (const auto &relation : iface->relations(QAccessible::Label))
        if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty())
            return relation.first->text(QAccessible::Name);
    return {};
}

// One line per control that breaks the rules; empty when the window is fine.
QStringList luecken(const QWidget *window)
{
    QStringList out;
    QHash<QString, int> namen;
    const QString fenster = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                           : window->objectName();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Controls a window hides (entry fields a kind does not use) are out of the tab order and
        // of what a screen reader offers; the window names them when it shows them.
        if (!inputControl(w) || w->focusPolicy() == Qt::NoFocus || !gezeigt(w, window) || innerPart(w, window))
            continue;
        const QString art = QString::fromLatin1(w->metaObject()->className());
        // A11Y_LIST=1 lists every control checked with the name a screen reader gets.
        if (qEnvironmentVariableIsSet("A11Y_LIST"))
            qInfo("%s: %s %s \"%s\" acc=\"%s\"", qPrintable(fenster), qPrintable(art), qPrintable(w->objectName()),
                  qPrintable(ownCaption(w)), qPrintable(w->accessibleName().isEmpty() ? buddyText(w, window) : w->accessibleName()));
        if (w->objectName().isEmpty()) {
            QString hint = ownCaption(w);
            if (hint.isEmpty())
                hint = w->accessibleName();
            out << QStringLiteral("%1: %2 \"%3\" has no objectName").arg(fenster, art, hint);
            continue;
        }
        // A control name stands for one control of its window (arrays carry their index).
        if (++namen[w->objectName()] == 2)
            out << QStringLiteral("%1: more than one control is named %2").arg(fenster, w->objectName());
        if (!ownCaption(w).isEmpty())
            continue;
        if (w->accessibleName().trimmed().isEmpty() && buddyText(w, window).isEmpty()) {
            out << QStringLiteral("%1: %2 %3 has no accessible name").arg(fenster, art, w->objectName());
            continue;
        }
        // What a screen reader is handed over the accessibility bridge.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) {
            out << QStringLiteral("%1: %2 %3 reaches no screen reader").arg(fenster, art, w->objectName());
            continue;
        }
        // A name that is only the control's own value (a drop-down announced by its current item)
        // says nothing about the field: such a control needs a label that names it.
        const QString name = iface->text(QAccessible::Name).trimmed();
        const QString wert = eigenerWert(w);
        if (!wert.isEmpty() && name == wert && benannterLabel(iface).isEmpty())
            out << QStringLiteral("%1: %2 %3 is named by its own value \"%4\"").arg(fenster, art, w->objectName(), name);
    }
    // Picture buttons of a toolbar, the one Qt adds for buttons that do not fit included.
    for (const QToolBar *t : window->findChildren<QToolBar *>())
        for (const QToolButton *b : t->findChildren<QToolButton *>())
            if (b->accessibleName().isEmpty() && ownCaption(b).isEmpty())
                out << QStringLiteral("%1: toolbar %2 has an unnamed button %3").arg(fenster, t->objectName(), b->objectName());
    // The month arrows of a calendar are picture buttons Qt leaves unnamed.
    for (const QCalendarWidget *c : window->findChildren<QCalendarWidget *>())
        for (const QToolButton *b : c->findChildren<QToolButton *>())
            if (b->text().isEmpty() && b->accessibleName().isEmpty())
                out << QStringLiteral("%1: calendar %2 has an unnamed button %3").arg(fenster, c->objectName(), b->objectName());
    return out;
}

#define PRUEFE_FENSTER(w)                                                                          \
    do {                                                                                           \
        const QStringList fehler = luecken(w);                                                     \
        for (const QString &meldung : fehler)                                                      \
            qWarning("%s", qPrintable(meldung));                                                   \
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));                                \
    } while (false)

Ergebnisliste zweiZeilen()
{
    Ergebnisliste l;
    l.spalteHinzufuegen("d", "Datum");
    l.spalteHinzufuegen("b", "Betrag", Rechts);
    l.spalteHinzufuegen("n", "Name");
    l.zeileHinzufuegen(QStringLiteral("01.02.2009\t12,5\tKuh 12"));
    l.zeileHinzufuegen(QStringLiteral("15.01.2009\t3,00\tAlma"));
    return l;
}

} // namespace

class A11yTest : public QObject
{
    Q_OBJECT

private slots:

    void hauptfensterSuchenUndSelektieren()
    {
        test::KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.start();
        f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 1")}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
        f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 2")}, {QStringLiteral("Geschlecht"), QStringLiteral("M")}});
        KA_Kerfa w(*f.logic, WindowRegistry());
        f.logic->activate();
        w.show();
        PRUEFE_FENSTER(&w);

        KA_Suchen suchen(f.ctx, {});
        PRUEFE_FENSTER(&suchen);
        KA_Tiereselektieren selektieren(f.ctx, {}, {});
        PRUEFE_FENSTER(&selektieren);
    }

    void herdenrasterModell()
    {
        test::KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.start();
        for (int i = 1; i <= 3; ++i)
            f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE %1").arg(i)}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
        KA_Kerfa w(*f.logic, WindowRegistry());
        f.logic->activate();
        QAbstractItemModel *model = w.datali()->model();
        QVERIFY(qobject_cast<HerdGridModel *>(model));
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.logic->datenkerfalesen();
        QCOMPARE(model->rowCount(), 3);
        QVERIFY(model->columnCount() > 0);
        // Sorting by the user, another display filter and another screen layout all reload.
        f.logic->userSorted(0, 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("DE 3"));
        f.logic->chooseDisplayFilter(2);
        f.logic->chooseScreen(1);
        f.logic->chooseScreen(0);
        QVERIFY(model->columnCount() > 0);
    }

    void optionsfenster()
    {
        test::TestContext t;
        KO_Einstellungen e(t.ctx);
        PRUEFE_FENSTER(&e);
        KO_Datenfeldfolge d(t.ctx);
        PRUEFE_FENSTER(&d);
    }

    void bewegungsdatenJederArt_data()
    {
        QTest::addColumn<int>("art");
        for (int k = 0; k <= 9; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }

    void bewegungsdatenJederArt()
    {
        QFETCH(int, art);
        test::TestContext t;
        test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 1, {}}});
        t.ctx.Eingabemodus = QString::number(art);
        KD_Bewegungsdaten w(t.ctx, {}, nullptr, booking::BookingHooks{},
                            [](AppContext &, qint64, const QString &, const QString &) {});
        w.show();
        PRUEFE_FENSTER(&w);
    }

    void tierdatenUndMelktage()
    {
        test::TestContext t;
        KD_NeuesTier n(t.ctx);
        PRUEFE_FENSTER(&n);
        KD_Melktage m(t.ctx);
        PRUEFE_FENSTER(&m);
    }

    void hitAdisFenster()
    {
        test::TestContext t;
        t.ctx.HitMeldeordner = t.dir.path();
        test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 1, {}}});
        hitadis::KA_Adisexport export_(t.ctx);
        PRUEFE_FENSTER(&export_);
        hitadis::KA_Hitmeldungen meldungen(t.ctx);
        PRUEFE_FENSTER(&meldungen);
        hitadis::KV_Hitummeldung ummeldung(t.ctx);
        PRUEFE_FENSTER(&ummeldung);
    }

    void stammdatenfenster()
    {
        test::TestContext t;
        KV_Kesselverwaltung kessel(t.ctx);
        PRUEFE_FENSTER(&kessel);
        KO_Medizin medizin(t.ctx);
        PRUEFE_FENSTER(&medizin);
        KV_Lebensnummern lebensnummern(t.ctx);
        PRUEFE_FENSTER(&lebensnummern);
        KV_Tierrassen rassen(t.ctx);
        PRUEFE_FENSTER(&rassen);
    }

    void futterfenster()
    {
        test::TestContext t;
        t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr")}, {{1, QStringLiteral("DE 01")}});
        t.grid.setCurrentRow(1);
        t.settings.setWert(61, 5); // "Aktuelles Tier" with its step buttons shown
        feeding::KO_Futteroptionen optionen(t.ctx);
        PRUEFE_FENSTER(&optionen);
        feeding::KB_Futterrationen rationen(t.ctx);
        PRUEFE_FENSTER(&rationen);
        feeding::KB_Flaechenberechnung flaeche(t.ctx);
        PRUEFE_FENSTER(&flaeche);
    }

    void berichtsfenster()
    {
        test::TestContext t;
        test::showHerd(t, {{QStringLiteral("DE 1"), QStringLiteral("W"), 1, {}}});
        t.settings.setWert(152, 5);   // "Aktuelles Tier" with its step buttons shown
        t.settings.setWert(61, 5);
        t.settings.setWert(141, 5);
        reports::KB_Tierinformationsbericht info(t.ctx);
        info.show();
        PRUEFE_FENSTER(&info);
        reports::KB_Gesundheitsbericht gesundheit(t.ctx);
        gesundheit.show();
        PRUEFE_FENSTER(&gesundheit);
        reports::KB_Bewegungsbericht bewegung(t.ctx);
        bewegung.show();
        PRUEFE_FENSTER(&bewegung);
        reports::KB_Anzahlbuchungen anzahl(t.ctx);
        anzahl.show();
        PRUEFE_FENSTER(&anzahl);
    }

    void buchhaltungsfenster()
    {
        test::TestContext t;
        bookkeeping::Buchungsjournal milch(t.ctx, bookkeeping::milchverkaufKonfiguration());
        PRUEFE_FENSTER(&milch);
        bookkeeping::Buchungsjournal einverkauf(t.ctx, bookkeeping::einverkaufKonfiguration());
        PRUEFE_FENSTER(&einverkauf);
        bookkeeping::KV_Betriebsdaten betriebsdaten(t.ctx);
        PRUEFE_FENSTER(&betriebsdaten);
        bookkeeping::KV_Tagebuch tagebuch(t.ctx);
        PRUEFE_FENSTER(&tagebuch);
        bookkeeping::KV_Hoftorbilanz hoftor(t.ctx);
        PRUEFE_FENSTER(&hoftor);
        bookkeeping::KB_Rentabelitaetsbericht rentabilitaet(t.ctx);
        rentabilitaet.show();
        PRUEFE_FENSTER(&rentabilitaet);
    }

    void rasterModell()
    {
        test::TestContext t;
        // The breeds table comes with its default rows.
        mastertables::RecordsetModell model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRecordset(t.db().query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen")));
        QVERIFY(model.rowCount() > 2);
        QStringList gespeichert;
        model.setBearbeitbar(0, [&gespeichert](int, const QString &text) {
            gespeichert << text;
            return true;
        });
        QVERIFY(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("Angus")));
        QCOMPARE(gespeichert, QStringList{QStringLiteral("Angus")});
        model.neueZeile();
        model.entferneNeueZeile();
        model.setRecordset(t.db().query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen WHERE 0 = 1")));
        QCOMPARE(model.rowCount(), 0);
    }

    void ergebnislisteModell()
    {
        ErgebnislisteModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setListe(zweiZeilen());
        QCOMPARE(model.rowCount(), 2);
        model.sort(2);
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("Berta")));
        QVERIFY(model.removeRows(0, 1));
        QCOMPARE(model.rowCount(), 1);
    }

    void ausgabefenster()
    {
        test::TestContext t;
        QVERIFY(ergebnislisteSpeichern(zweiZeilen(), ergebnisdateiPfad(t.ctx.Programmpfad)));
        KA_Zwischenliste z(t.ctx);
        QVERIFY(z.geladen());
        PRUEFE_FENSTER(&z);

        t.ctx.Listendatei = t.ctx.path("LISTE.TXT");
        QVERIFY(listentextSchreiben(t.ctx.Listendatei, QStringLiteral("Zeile 1\r\nZeile 2\r\n")));
        KA_Textausgabe text(t.ctx);
        QVERIFY(text.geladen());
        PRUEFE_FENSTER(&text);
        // The font size shown in the frame "Schriftgröße" is read out with its caption.
        auto *groesse = text.findChild<QLabel *>(QStringLiteral("größe"));
        QVERIFY(groesse);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(groesse);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Schriftgröße ") + groesse->text());
        text.findChild<QPushButton *>(QStringLiteral("plus1(1)"))->click();
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Schriftgröße ") + groesse->text());

        KZ_Hilfe hilfe(t.ctx);
        PRUEFE_FENSTER(&hilfe);
        KV_Systeminformationen version;
        PRUEFE_FENSTER(&version);
    }

    void wartungsfenster()
    {
        test::TestContext t;
        maintenance::KA_Datensicherung datensicherung(t.ctx);
        PRUEFE_FENSTER(&datensicherung);
    }

    void kennzahlenfenster()
    {
        test::TestContext t;
        reports::KB_Sonstigerbericht sonstige(t.ctx);
        sonstige.show();
        PRUEFE_FENSTER(&sonstige);
    }

    void statusplanfenster()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht) values (1, 'DE 1', 'W')"));
        t.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum) values (1, '2009-01-01')"));
        herdstats::KB_Statusplan plan(t.ctx);
        plan.show();
        PRUEFE_FENSTER(&plan);
    }

    void mlpBerichtsfenster()
    {
        test::TestContext t;
        milkrecording::KB_MLPDaten mlp(t.ctx);
        mlp.show();
        PRUEFE_FENSTER(&mlp);
    }

    void hitlistenfenster()
    {
        test::TestContext t;
        reports::KB_Hitlisten hitlisten(t.ctx);
        hitlisten.show();
        PRUEFE_FENSTER(&hitlisten);
    }

    void arbeitsplanfenster()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Arbeitsplanoptionen (Arbeitsart, TageVon, TageBis, Bezugstermin)"
                                   " values ('Besamung', 40, 44, 'Letztes Kalbedatum')"));
        t.db().exec(QStringLiteral("insert into Termine (Terminart, Datum, Wiederholung)"
                                   " values ('Tierarzt', '2009-07-01', 'Monatlich')"));
        workplan::KO_Arbeitsplan regeln(t.ctx);
        regeln.show();
        PRUEFE_FENSTER(&regeln);
        workplan::KB_Arbeitsplantabellarisch plan(t.ctx);
        plan.show();
        PRUEFE_FENSTER(&plan);
        workplan::KA_Terminplaner termine(t.ctx);
        termine.show();
        PRUEFE_FENSTER(&termine);
    }

    void statistikfenster()
    {
        test::TestContext t;
        herdstats::KB_Statistiken statistiken(t.ctx);
        statistiken.show();
        PRUEFE_FENSTER(&statistiken);
    }

    void mlpIndexUndGrafik()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht) values (1, 'DE 1', 'W')"));
        t.db().exec(QStringLiteral("insert into MLPDaten (Kennung, Datum, Menge, Fett, Eiweiss) values (1, '2009-06-01', 30, 4, 3.5)"));
        t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Geschlecht")}, {{1, QStringLiteral("W")}});
        t.grid.setCurrentRow(1);
        milkrecording::KB_MLP_Index index(t.ctx);
        index.show();
        index.grafikZeichnen(0);
        PRUEFE_FENSTER(&index);
        QAbstractItemModelTester modellTester(index.tabelle()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        milkrecording::KB_MLPGrafik grafik(t.ctx);
        grafik.show();
        PRUEFE_FENSTER(&grafik);
    }

    void bestandsfenster()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geburtsdatum, Geschlecht) values (1, 'DE 1', '2008-01-01', 'W')"));
        t.db().exec(QStringLiteral("insert into Bestandsoptionen (Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, "
                                   "Mindestlakt, Mitbesamung) values ('Alle Tiere', 0, 99, 'Jahre', 'E', 0, 0, 'N')"));
        herdstats::KO_Bestandsoptionen optionen(t.ctx);
        optionen.show();
        PRUEFE_FENSTER(&optionen);
        QAbstractItemModelTester tester(optionen.raster()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        herdstats::KB_Bestandstandard standard(t.ctx);
        standard.show();
        PRUEFE_FENSTER(&standard);
        herdstats::KB_Bestandspeziell speziell(t.ctx);
        speziell.show();
        PRUEFE_FENSTER(&speziell);
    }

    void herdimportfenster()
    {
        test::TestContext t;
        hitadis::KA_Adiseinlesen einlesen(t.ctx);
        einlesen.show();
        PRUEFE_FENSTER(&einlesen);
    }

    void gruppierungsfenster()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Gruppe) values (1, 'DE 1', 'A'), (2, 'DE 2', 'b')"));
        t.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, NK) values (1, '2009-01-01', 'K'), (2, '2009-01-02', 'N')"));
        herdstats::KB_Gruppierungen gruppierungen(t.ctx);
        gruppierungen.show();
        QAbstractItemModelTester tester(gruppierungen.modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        gruppierungen.knopf(herdstats::KB_Gruppierungen::Auswertung, 2)->click();
        QCOMPARE(gruppierungen.modell()->rowCount(), 2);
        gruppierungen.raster()->sortByColumn(3, Qt::DescendingOrder);
        PRUEFE_FENSTER(&gruppierungen);
    }

    void handheldfenster()
    {
        test::TestContext t;
        handheld::testhilfe::TestTransfer transfer;
        handheld::KA_Pocketexport pocketexport(t.ctx, transfer);
        pocketexport.show();
        PRUEFE_FENSTER(&pocketexport);
        handheld::KA_Pocketimport pocketimport(t.ctx, transfer);
        pocketimport.show();
        PRUEFE_FENSTER(&pocketimport);
    }

    void updatefenster()
    {
        test::TestContext t;
        // Not shown: showing starts the check.
        maintenance::KV_Updatemanager update(t.ctx, nullptr, maintenance::UpdateAdressen{});
        PRUEFE_FENSTER(&update);
    }

    void milchkontingentfenster()
    {
        test::TestContext t;
        t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr")}, {{1, QStringLiteral("DE 1")}});
        t.grid.setCurrentRow(1);
        t.ctx.settings->setWert(49, 3);
        milkrecording::KB_Milchkontingent kontingent(t.ctx);
        kontingent.show();
        PRUEFE_FENSTER(&kontingent);
    }

    void uebernahmefenster()
    {
        test::TestContext t;
        maintenance::KZ_Update uebernahme(t.ctx);
        uebernahme.show();
        PRUEFE_FENSTER(&uebernahme);
    }
};

QTEST_MAIN(A11yTest)
#include "test_a11y.moc"
