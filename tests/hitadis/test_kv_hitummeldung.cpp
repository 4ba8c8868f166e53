// The window KV_Hitummeldung on the offscreen platform.
#include "hitadis/widgets/kv_hitummeldung.h"

#include "testcontext.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using kerfa::hitadis::KV_Hitummeldung;
using kerfa::test::TestContext;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file simply
// fails the byte comparison.
QByteArray lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Looks a child up by type and object name. qFatal stops the whole run when it is missing, so
// callers never dereference a null pointer.
template <typename T>
T *kind(QWidget &w, const QString &name)
{
    T *c = w.findChild<T *>(name);
    if (!c)
        qFatal("control %s missing", qPrintable(name));
    return c;
}

// One animal that exists both in Tierdaten and as the grid's only row. The own farm number comes
// from the settings, and the notice folder is a "Kerfa" subfolder of the temporary directory.
struct Umgebung
{
    TestContext tc;
    qint64 id = 0;

    // The default own number has 12 digits; one slot passes a 10-digit number instead.
    explicit Umgebung(const QString &eigene = QStringLiteral("276091234567"))
    {
        tc.ctx.HitMeldeordner = QDir(tc.dir.path()).filePath(QStringLiteral("Kerfa"));
        QDir(tc.dir.path()).mkdir(QStringLiteral("Kerfa"));
        tc.settings.setEigeneBetriebsnummer(eigene);
        // The animal's farm number differs from the own number, so the old-farm box can show which
        // of the two it took.
        id = tc.db().insert(QStringLiteral("Tierdaten"), {{"Lebensnr", "DE 01 234 56789"},
                                                         {"TierName", "Berta"},
                                                         {"StallPlatz", "A1"},
                                                         {"Betriebsnummer", "276000000001"}});
        tc.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("TierName"),
                            QStringLiteral("StallPlatz"), QStringLiteral("Betriebsnummer")},
                           {{id, QStringLiteral("DE 01 234 56789"), QStringLiteral("Berta"), QStringLiteral("A1"),
                             QStringLiteral("276000000001")}});
        // Grid rows count from 1.
        tc.grid.setCurrentRow(1);
        // Clears the notices produced during setup, so later checks see only those sent by the
        // window.
        tc.gemeldeteTabellen.clear();   // the animal above
    }

    QString datei(const char *name) const { return QDir(tc.ctx.HitMeldeordner).filePath(QLatin1String(name)); }

    // Reads farm number and stall place from the database, not from the grid, so the checks see
    // what was actually stored.
    QStringList zeile()
    {
        const auto rs = tc.db().query(QStringLiteral("SELECT Betriebsnummer, StallPlatz FROM Tierdaten WHERE ID = ?"), {id});
        return {rs.value(0).toString(), rs.value(1).toString()};
    }
};

} // namespace

class KvHitummeldung : public QObject
{
    Q_OBJECT

private slots:
    // The labels show ear tag, name and stall place. The new-farm box offers the row's number and
    // the own number. The date field starts at 15.06.2009, and the stall field starts at the row's
    // stall place.
    void fieldsFromTheCurrentRowAndAMove()
    {
        Umgebung u;
        KV_Hitummeldung w(u.tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Ummeldungen bei HIT"));
        QCOMPARE(kind<QLabel>(w, QStringLiteral("Label1(5)"))->text(), QStringLiteral("DE 01 234 56789"));
        QCOMPARE(kind<QLabel>(w, QStringLiteral("Label1(6)"))->text(), QStringLiteral("Berta"));
        QCOMPARE(kind<QLabel>(w, QStringLiteral("Label1(7)"))->text(), QStringLiteral("A1"));
        QComboBox *alt = kind<QComboBox>(w, QStringLiteral("kom(0)"));
        QComboBox *neu = kind<QComboBox>(w, QStringLiteral("kom(1)"));
        // The own 12-digit farm number is the old farm, whatever the row holds.
        QCOMPARE(alt->currentText(), QStringLiteral("276091234567"));
        QCOMPARE(neu->count(), 2);
        QCOMPARE(neu->itemText(0), QStringLiteral("276000000001"));
        QCOMPARE(neu->itemText(1), QStringLiteral("276091234567"));
        QCOMPARE(kind<QLineEdit>(w, QStringLiteral("tdat"))->text(), QStringLiteral("15.06.2009"));
        QCOMPARE(kind<QLineEdit>(w, QStringLiteral("t"))->text(), QStringLiteral("A1"));
        for (const QString &name : {QStringLiteral("kom(0)"), QStringLiteral("kom(1)"), QStringLiteral("tdat"),
                                    QStringLiteral("t"), QStringLiteral("einfügen(0)"), QStringLiteral("hilfe"),
                                    QStringLiteral("beenden"), QStringLiteral("calender")})
            QVERIFY2(!kind<QWidget>(w, name)->accessibleName().isEmpty(), qPrintable(name));

        // Digits only in the farm boxes.
        neu->lineEdit()->clear();
        neu->lineEdit()->setFocus();
        // Typing "2760x99876543" leaves "276099876543": the letter is dropped and the 12 digits
        // remain.
        QTest::keyClicks(neu->lineEdit(), QStringLiteral("2760x99876543"));
        QCOMPARE(neu->currentText(), QStringLiteral("276099876543"));
        // A stall place containing an apostrophe is stored unchanged, as zeile() later returns
        // "B'7".
        kind<QLineEdit>(w, QStringLiteral("t"))->setText(QStringLiteral("B'7"));
        kind<QPushButton>(w, QStringLiteral("einfügen(0)"))->click();

        QCOMPARE(u.tc.ui.shown.size(), 1);
        QCOMPARE(u.tc.ui.lastText(),
                 QStringLiteral("Die Ummeldung wurde (sofern Sie keine Fehlerhinweise erhalten haben) vorbereitet und "
                                "wird nach dem Start des HIT-Programmes übertragen.\n\nDie neue Betriebsnummer und "
                                "Stall-Platznummer wurde dem Tier zugeordnet."));
        // The arrival goes to the new farm number and the departure from the old one, both dated
        // 15.06.2009. Each file holds a header plus one record, with CRLF line ends.
        QCOMPARE(lies(u.datei("zugang.in")),
                 QByteArray("LOM;BNR15;ZUGA_DAT\r\nDE 01 234 56789;276099876543;15.06.2009\r\n"));
        QCOMPARE(lies(u.datei("abgang.in")),
                 QByteArray("LOM;BNR15;ABGA_DAT\r\nDE 01 234 56789;276091234567;15.06.2009\r\n"));
        QCOMPARE(u.zeile(), (QStringList{QStringLiteral("276099876543"), QStringLiteral("B'7")}));
        // Updating the animal gives exactly one change notice, and it names Tierdaten alone.
        QCOMPARE(u.tc.gemeldeteTabellen, QList<QStringList>{{QStringLiteral("Tierdaten")}});
        // A successful move leaves the window open for the next animal.
        QVERIFY(w.isVisible());
        kind<QPushButton>(w, QStringLiteral("beenden"))->click();
        QVERIFY(!w.isVisible());
    }

    void anOwnNumberOfAnotherLengthGivesTheRowsFarm()
    {
        // A 10-digit own number is not taken as the old farm; the box falls back to the row's farm
        // number.
        Umgebung u(QStringLiteral("2760912345"));
        KV_Hitummeldung w(u.tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(kind<QComboBox>(w, QStringLiteral("kom(0)"))->currentText(), QStringLiteral("276000000001"));
    }

    // Cases: empty date, an 11-digit new number, and a new number equal to the old one (the own
    // 276091234567). Each case gets a fresh Umgebung and window, so files and messages cannot leak
    // between cases.
    void refusalsShowTheReasonsAndWriteNothing()
    {
        struct Fall
        {
            QString datum, neu, text;
        };
        const QString kopf = QStringLiteral("Die Ummeldung kann nicht ausgeführt werden, weil...\n\n");
        const QList<Fall> faelle = {
            {QString(), QStringLiteral("276099876543"), kopf + QStringLiteral("...das Datum nicht korrekt ist.\n")},
            {QStringLiteral("15.06.2009"), QStringLiteral("27609987654"),
             kopf + QStringLiteral("...die Betriebsnummer neu nicht korrekt ist (12 Zeichen lang).\n")},
            {QStringLiteral("15.06.2009"), QStringLiteral("276091234567"),
             kopf + QStringLiteral("...die alte und neue Betriebsnummer nicht identisch sein dürfen.\n")},
        };
        for (const Fall &f : faelle) {
            Umgebung u;
            KV_Hitummeldung w(u.tc.ctx);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            kind<QLineEdit>(w, QStringLiteral("tdat"))->setText(f.datum);
            kind<QComboBox>(w, QStringLiteral("kom(1)"))->setEditText(f.neu);
            kind<QPushButton>(w, QStringLiteral("einfügen(0)"))->click();
            QCOMPARE(u.tc.ui.shown.size(), 1);
            QCOMPARE(u.tc.ui.lastText(), f.text);
            // A refusal writes neither notice file, leaves the stored row untouched and sends no
            // change notice.
            QVERIFY(!QFile::exists(u.datei("zugang.in")));
            QVERIFY(!QFile::exists(u.datei("abgang.in")));
            QCOMPARE(u.zeile(), (QStringList{QStringLiteral("276000000001"), QStringLiteral("A1")}));
            QVERIFY(u.tc.gemeldeteTabellen.isEmpty());
        }
    }

    void aNoticeTheWriterRefusesWritesNeither()
    {
        Umgebung u;
        // An empty notice folder makes the writer refuse; the message opens with the
        // missing-program text and closes by saying the move was not done.
        u.tc.ctx.HitMeldeordner.clear();
        KV_Hitummeldung w(u.tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        kind<QComboBox>(w, QStringLiteral("kom(1)"))->setEditText(QStringLiteral("276099876543"));
        kind<QPushButton>(w, QStringLiteral("einfügen(0)"))->click();
        QCOMPARE(u.tc.ui.shown.size(), 1);
        QVERIFY(u.tc.ui.lastText().startsWith(
            QStringLiteral("Die Daten können zur Zeit nicht in die Meldedatei für HIT geschrieben werden, weil das dafür "
                           "notwendige Programm HAI-TIER nicht gefunden wurde.")));
        QVERIFY(u.tc.ui.lastText().endsWith(QStringLiteral("Die Ummeldung wurde nicht ausgeführt.")));
        QCOMPARE(u.zeile(), (QStringList{QStringLiteral("276000000001"), QStringLiteral("A1")}));
    }

    // An ear tag too short for either notice: the reason stands once, under a heading that names
    // the arrival and the departure notice.
    void aShortEarTagIsNamedOnceForBothNotices()
    {
        Umgebung u;
        // The grid row is replaced by one with the 7-character tag "DE12345" but keeps u.id, so it
        // still refers to the same database record.
        u.tc.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("TierName"),
                              QStringLiteral("StallPlatz"), QStringLiteral("Betriebsnummer")},
                             {{u.id, QStringLiteral("DE12345"), QStringLiteral("Berta"), QStringLiteral("A1"),
                               QStringLiteral("276000000001")}});
        u.tc.grid.setCurrentRow(1);
        KV_Hitummeldung w(u.tc.ctx);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        kind<QComboBox>(w, QStringLiteral("kom(1)"))->setEditText(QStringLiteral("276099876543"));
        kind<QPushButton>(w, QStringLiteral("einfügen(0)"))->click();
        QCOMPARE(u.tc.ui.shown.size(), 1);
        QCOMPARE(u.tc.ui.lastText(),
                 QStringLiteral("Die Zugangs- und die Abgangsmeldung konnten nicht für HIT übernommen werden, weil...\n\n"
                                "...die Lebensnummer DE12345 zu kurz ist.\n\nDie Ummeldung wurde nicht ausgeführt."));
        QVERIFY(!QFile::exists(u.datei("zugang.in")));
        QVERIFY(!QFile::exists(u.datei("abgang.in")));
        QCOMPARE(u.zeile(), (QStringList{QStringLiteral("276000000001"), QStringLiteral("A1")}));
    }
};

QTEST_MAIN(KvHitummeldung)
#include "test_kv_hitummeldung.moc"
