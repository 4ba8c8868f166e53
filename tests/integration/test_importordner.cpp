// The folder tree of the two import windows offscreen: it opens at the process's current folder,
// expanded, selected and in view even when many folders sort before it, shows the folder's whole
// name, and the path field names the chosen folder.
#include "hitadis/widgets/ka_adiseinlesen.h"
#include "milkrecording/widgets/ka_mlpeinlesen.h"

#include "testcontext.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using kerfa::test::TestContext;

namespace {

const QString betrieb = QStringLiteral("Betrieb Sonnenhof");
const QString ordnername = QStringLiteral("MLP-Daten Oktober 2009");

std::unique_ptr<QDialog> fensterOeffnen(const QString &art, kerfa::AppContext &ctx)
{
    if (art == QLatin1String("KA_Adiseinlesen"))
        return std::make_unique<kerfa::hitadis::KA_Adiseinlesen>(ctx);
    return std::make_unique<kerfa::milkrecording::KA_MLPeinlesen>(ctx);
}

// The current folder for one test: set on construction, the earlier one restored at the end.
class AktuellerOrdner
{
public:
    explicit AktuellerOrdner(const QString &ordner) : m_vorher(QDir::currentPath()) { QDir::setCurrent(ordner); }
    ~AktuellerOrdner() { QDir::setCurrent(m_vorher); }

private:
    QString m_vorher;
};

} // namespace

class Importordner : public QObject
{
    Q_OBJECT

    // A farm folder with 80 archive folders that sort before the folder of the files, which
    // holds one folder of its own.
    static QString ordnerAnlegen(const QTemporaryDir &dir)
    {
        QDir wurzel(dir.path());
        for (int i = 1; i <= 80; ++i)
            wurzel.mkpath(betrieb + QStringLiteral("/Archiv %1").arg(i, 3, 10, QLatin1Char('0')));
        wurzel.mkpath(betrieb + u'/' + ordnername + QStringLiteral("/Zuchtbuch"));
        return QDir(wurzel.filePath(betrieb + u'/' + ordnername)).canonicalPath();
    }

private slots:
    void oeffnetAmAktuellenOrdner_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("KA_Adiseinlesen") << QStringLiteral("KA_Adiseinlesen");
        QTest::newRow("KA_MLPeinlesen") << QStringLiteral("KA_MLPeinlesen");
    }

    void oeffnetAmAktuellenOrdner()
    {
        QFETCH(QString, fenster);
        TestContext tc;
        QTemporaryDir dir;
        const QString ziel = ordnerAnlegen(dir);
        AktuellerOrdner aktuell(ziel);
        const std::unique_ptr<QDialog> w = fensterOeffnen(fenster, tc.ctx);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        auto *baum = w->findChild<QTreeView *>(QStringLiteral("verzeichnis"));
        QVERIFY(baum);
        auto *modell = qobject_cast<QFileSystemModel *>(baum->model());
        QVERIFY(modell);
        // Persistent: the rows move while the folders load and sort.
        const QPersistentModelIndex aktuellerIndex = modell->index(ziel);
        QVERIFY(aktuellerIndex.isValid());
        QCOMPARE(baum->currentIndex(), QModelIndex(aktuellerIndex));
        QVERIFY(baum->selectionModel()->isSelected(aktuellerIndex));
        // The folder and all above it are open; its own folder shows once loaded.
        for (QModelIndex i = aktuellerIndex; i.isValid(); i = i.parent())
            QVERIFY2(baum->isExpanded(i), qPrintable(modell->filePath(i)));
        QTRY_COMPARE(modell->rowCount(aktuellerIndex), 1);
        QTRY_COMPARE(modell->rowCount(aktuellerIndex.parent()), 81);
        // Sorted by name, it is the last of its 81 folders.
        QTRY_COMPARE(aktuellerIndex.row(), 80);

        // Scrolled into view after the 80 folders before it loaded, its whole name readable.
        const QRect sicht = baum->viewport()->rect();
        const int textbreite = baum->fontMetrics().horizontalAdvance(ordnername) + baum->iconSize().width();
        QTRY_VERIFY2(sicht.contains(baum->visualRect(aktuellerIndex).topLeft())
                         && baum->visualRect(aktuellerIndex).bottom() <= sicht.bottom(),
                     qPrintable(QStringLiteral("Zeile bei %1, sichtbar %2").arg(baum->visualRect(aktuellerIndex).y())
                                    .arg(sicht.height())));
        QVERIFY(baum->verticalScrollBar()->value() > 0);
        const QRect zeile = baum->visualRect(aktuellerIndex);
        QVERIFY2(zeile.left() >= 0 && zeile.left() + textbreite <= sicht.right(),
                 qPrintable(QStringLiteral("Name von %1 bis %2, Baum %3 breit").arg(zeile.left())
                                .arg(zeile.left() + textbreite).arg(sicht.width())));
        QVERIFY(baum->columnWidth(0) >= baum->indentation() + textbreite);

        // The path of the folder, whole, in the read-only path field.
        auto *pfad = w->findChild<QLineEdit *>(QStringLiteral("ordnerpfad"));
        QVERIFY(pfad);
        QCOMPARE(pfad->text(), QDir::toNativeSeparators(ziel));
        QVERIFY(pfad->isReadOnly());
        QVERIFY(!pfad->accessibleName().isEmpty());
        QVERIFY(pfad->isVisible());

        // Another folder chosen in the tree: the field follows, and the list shows that folder.
        const QString anderer = QDir(ziel).filePath(QStringLiteral("../Archiv 007"));
        baum->setCurrentIndex(modell->index(QDir::cleanPath(anderer)));
        QCOMPARE(pfad->text(), QDir::toNativeSeparators(QDir::cleanPath(anderer)));
        auto *liste = w->findChild<QListView *>(QStringLiteral("datei"));
        QVERIFY(liste);
        auto *dateien = qobject_cast<QFileSystemModel *>(liste->model());
        QVERIFY(dateien);
        QCOMPARE(dateien->filePath(liste->rootIndex()), QDir::cleanPath(anderer));
    }
};

QTEST_MAIN(Importordner)
#include "test_importordner.moc"
