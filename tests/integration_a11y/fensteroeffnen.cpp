/*
 * Helpers for the tests that open every registered window. fensterFixture fills a test context
 * with the data each window opens on. perNamenOeffnen opens a window through the registry while a
 * 10 ms timer checks and closes each modal window that appears; windows still shown afterwards are
 * checked once the opening returns. Each checked window's faults come from a caller-supplied
 * check, for which bildschirmLuecken provides the on-screen geometry part. jedesFensterAlsZeile
 * turns the registry into data rows.
 */
#include "fensteroeffnen.h"

#include "booking/bookingfixture.h"
#include "output/ergebnislistemodel.h"
#include "output/hilfe.h"
#include "output/textdatei.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>

namespace kerfa::a11y {

using namespace kerfa::output;

// Already in name order, so it compares directly with a sorted file list.
const QStringList kImportdateien{QStringLiteral("ABGAENGE.ADS"), QStringLiteral("KUEHE.ADS"),
                                 QStringLiteral("MLP2009.ADS"), QStringLiteral("ZUGAENGE.ADS")};

// Creates the folder if needed and gives each file a bare CRLF. A file that cannot be opened is
// skipped without notice.
QString importordner(test::TestContext &t)
{
    const QString ordner = t.ctx.path(QStringLiteral("Import"));
    QDir().mkpath(ordner);
    for (const QString &name : kImportdateien) {
        QFile f(QDir(ordner).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("\r\n");
    }
    return ordner;
}

// Rows are tab-separated in column order. As text, "01.02.2009" sorts before "15.01.2009", the
// reverse of their order as dates.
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

void fensterFixture(test::TestContext &t)
{
    test::showHerd(t, {{QStringLiteral("DE0700001234561"), QStringLiteral("W"), 1, {}}});
    // The herd holds one animal, so the single-value query yields its ID.
    const qint64 kuh = t.db().scalar(QStringLiteral("SELECT ID FROM Tierdaten")).toLongLong();
    t.db().exec(QStringLiteral("UPDATE Tierdaten SET Geburtsdatum = '2006-01-01', Gruppe = 'A' WHERE ID = ?"), {kuh});
    t.db().exec(QStringLiteral("insert into MLPDaten (Kennung, Datum, Menge, Fett, Eiweiss) values (?, '2009-06-01', 30, 4, 3.5)"), {kuh});
    t.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum) values (?, '2009-01-01')"), {kuh});
    t.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, NK) values (?, '2009-03-01', 'K')"), {kuh});
    t.db().exec(QStringLiteral("insert into Arbeitsplanoptionen (Arbeitsart, TageVon, TageBis, Bezugstermin)"
                               " values ('Besamung', 40, 44, 'Letztes Kalbedatum')"));
    t.db().exec(QStringLiteral("insert into Termine (Terminart, Datum, Wiederholung) values ('Tierarzt', '2009-07-01', 'Monatlich')"));
    t.db().exec(QStringLiteral("insert into Bestandsoptionen (Tiergruppe, Altervon, Alterbis, Zeit, Geschlecht, Wert, "
                               "Mindestlakt, Mitbesamung) values ('Alle Tiere', 0, 99, 'Jahre', 'E', 0, 0, 'N')"));
    t.settings.setTierauswahlBericht(5);
    t.settings.setFutterrationenTierauswahl(5);
    t.settings.setTierinformationTierauswahl(5);
    t.settings.setMlpTierauswahl(3);
    t.ctx.HitMeldeordner = t.dir.path();
    t.ctx.Listendatei = t.ctx.path(QStringLiteral("LISTE.TXT"));
    // QVERIFY returns from this void function on failure. The caller checks
    // QTest::currentTestFailed before going on.
    QVERIFY(listentextSchreiben(t.ctx.Listendatei, QStringLiteral("Zeile 1\r\nZeile 2\r\n")));
    QVERIFY(ergebnislisteSpeichern(zweiZeilen(), ergebnisdateiPfad(t.ctx.Programmpfad)));
    QVERIFY(hilfedateiBereitstellen(t.ctx.Programmpfad));
    // The returned path is not needed here; only the folder's existence matters.
    importordner(t);
}


QString eingabemodus(const QString &fenster)
{
    if (fenster == u"KD_NeuesTier")
        return QStringLiteral("Neu");
    if (fenster == u"KD_Bewegungsdaten")
        return QStringLiteral("0");
    return {};
}


QString gezeigtesFenster(const QString &name)
{
    return name.startsWith(u"futtertabelle") ? QStringLiteral("KA_Textausgabe") : name;
}

// Windows already visible are recorded first, so only those this opening shows are checked
// afterwards.
PerNamen perNamenOeffnen(const WindowRegistry &registry, const QString &name, AppContext &ctx, const Fensterpruefung &pruefen)
{
    PerNamen ergebnis;
    const auto fensterPruefen = [&pruefen](QWidget *w, PerNamen &e) {
        e.fenster << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        e.luecken << pruefen(w, e.fenster.last());
    };
    QSet<QWidget *> vorher;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            vorher.insert(w);
    QPointer<QWidget> geprueft;
    int schliessversuche = 0;
    // Guards the timer slot against re-entry: closing or checking a window can run the event loop
    // and fire the timer again inside the slot.
    bool beschaeftigt = false;
    QTimer wache;
    wache.setInterval(10);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || beschaeftigt)
            return;
        beschaeftigt = true;
        // Each modal window is checked once. The QPointer goes null if the window is deleted, so a
        // new window at the same address still counts as new.
        if (m != geprueft) {
            geprueft = m;
            schliessversuche = 0;
            fensterPruefen(m, ergebnis);
        }
        // Closed as by its close box; a window that keeps itself open is hidden, which ends it.
        if (schliessversuche++ == 0)
            m->close();
        else
            m->hide();
        beschaeftigt = false;
    });
    wache.start();
    // A modal window blocks here in its own event loop, which is where the timer above does its
    // work.
    if (!registry.open(name, ctx, nullptr))
        ergebnis.luecken << QStringLiteral("%1 is not registered").arg(name);
    wache.stop();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !vorher.contains(w) && !w->inherits("QMenu")) {
            fensterPruefen(w, ergebnis);
            w->close();
        }
    // Flushes deferred deletes so windows deleted on close are gone before the next row opens its
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ergebnis;
}


QStringList bildschirmLuecken(QWidget *window, const QString &fenster, const QMargins &mindestrahmen)
{
    QStringList out;
    if (!window->isVisible())
        return out;
    const QRect frei = window->screen()->availableGeometry();
    // A window the system has not framed reports zero margins; `mindestrahmen` raises each side to
    // at least that value.
    const QMargins gemeldet = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QMargins rahmen(std::max(gemeldet.left(), mindestrahmen.left()), std::max(gemeldet.top(), mindestrahmen.top()),
                          std::max(gemeldet.right(), mindestrahmen.right()), std::max(gemeldet.bottom(), mindestrahmen.bottom()));
    // The frame stands at the window's frame position: where the window system put it, or, for a
    // window it has not framed, where Qt asks it to put it.
    const QRect aussen(window->frameGeometry().topLeft(), window->size().grownBy(rahmen));
    if (!frei.contains(aussen))
        out << QStringLiteral("%1: opens at %2,%3 with %4 x %5 pixels, outside the screen's %6 x %7")
                   .arg(fenster).arg(aussen.x()).arg(aussen.y()).arg(aussen.width()).arg(aussen.height())
                   .arg(frei.width()).arg(frei.height());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // Buttons in child windows are checked with their own window.
        if (!b->isVisible() || b->window() != window)
            continue;
        const QRect ganz(b->mapTo(window, QPoint(0, 0)), b->size());
        if (qobject_cast<QPushButton *>(b)) {
            // What of the button shows: every widget clips its children to its own rect, a scroll
            // area's viewport included, so the part outside any ancestor is not on the screen.
            QRect sichtbar = ganz & window->rect();
            for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
                sichtbar &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
            if (sichtbar != ganz)
                out << QStringLiteral("%1: button %2 \"%3\" at %4,%5 (%6 x %7) shows %8 x %9 pixels of it")
                           .arg(fenster, b->objectName(), b->text()).arg(ganz.x()).arg(ganz.y()).arg(ganz.width())
                           .arg(ganz.height()).arg(std::max(0, sichtbar.width())).arg(std::max(0, sichtbar.height()));
            continue;
        }
        QWidget *erreichbar = b;
        // The outermost scroll area around the button stands in for it, since scrolling that area
        // can bring the button into view.
        for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(p))
                erreichbar = p;
        const QRect ort(erreichbar->mapTo(window, QPoint(0, 0)), erreichbar->size());
        if (!window->rect().contains(ort))
            out << QStringLiteral("%1: button %2 \"%3\" stands outside the window")
                       .arg(fenster, b->objectName(), b->text());
    }
    return out;
}

// Sorted so row order and data tags do not depend on the registry's own order.
void jedesFensterAlsZeile(const WindowRegistry &registry)
{
    QTest::addColumn<QString>("fenster");
    QStringList namen = registry.windows();
    namen.sort();
    for (const QString &name : std::as_const(namen))
        QTest::newRow(qPrintable(name)) << name;
}

} // namespace kerfa::a11y
