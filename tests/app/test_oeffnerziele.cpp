// Every window that opens other windows by name reaches them through the list of all windows,
// whatever order the subsystems register in: the registrations run in the list's order, reversed
// and shuffled, and each such window is opened through the registry and made to open its
// targets (the event window's list, option, help and calf buttons; the settings dialog's help
// and performance grouping; the field order's help; the feed types' settings; the milk-recording
// import's milking days).
#include "app/allefenster.h"
#include "booking/bookingfixture.h"

#include "milkrecording/widgets/ka_mlpeinlesen.h"
#include "output/hilfe.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <random>

#include "support/fensterhilfen.h"

using namespace kerfa;
using namespace kerfa::test;

namespace {

struct Reihenfolge
{
    const char *name;
    std::vector<Fensterregistrierung> registrierungen;
};

// The list's order, the reverse and three fixed shuffles.
std::vector<Reihenfolge> reihenfolgen()
{
    std::vector<Reihenfolge> out;
    const std::vector<Fensterregistrierung> liste = alleRegistrierungen();
    out.push_back({"Liste", liste});
    out.push_back({"umgekehrt", {liste.rbegin(), liste.rend()}});
    for (const unsigned saat : {1u, 2u, 3u}) {
        std::vector<Fensterregistrierung> gemischt = liste;
        std::mt19937 zufall(saat);
        std::shuffle(gemischt.begin(), gemischt.end(), zufall);
        static const char *namen[] = {"gemischt 1", "gemischt 2", "gemischt 3"};
        out.push_back({namen[saat - 1], gemischt});
    }
    return out;
}

WindowRegistry registrieren(const std::vector<Fensterregistrierung> &registrierungen)
{
    WindowRegistry fenster;
    for (const Fensterregistrierung r : registrierungen)
        r(fenster);
    return fenster;
}

// Watches every dialog the program shows: keeps their names in order; the first gets `drinnen`
// once it stands and is closed after it, every later one is closed as soon as it stands (as by
// its close box; a window that keeps itself open is hidden, which ends it).
class Aufpasser : public QObject
{
public:
    explicit Aufpasser(std::function<void(QDialog *)> drinnen) : m_drinnen(std::move(drinnen))
    {
        qApp->installEventFilter(this);
    }
    ~Aufpasser() override { qApp->removeEventFilter(this); }

    QStringList gezeigt;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *d = qobject_cast<QDialog *>(o);
        if (e->type() != QEvent::Show || !d || !d->isWindow())
            return false;
        // A window shown again is not counted twice; a later window may take the place in
        // memory of one that has gone.
        for (const QPointer<QDialog> &g : m_gesehen)
            if (g == d)
                return false;
        m_gesehen << d;
        gezeigt << d->objectName();
        const bool erstes = gezeigt.size() == 1;
        QTimer::singleShot(0, this, [this, p = QPointer<QDialog>(d), erstes] {
            if (p && erstes && m_drinnen)
                m_drinnen(p);
            if (p)
                p->close();
            if (p && p->isVisible())
                p->hide();
        });
        return false;
    }

private:
    std::function<void(QDialog *)> m_drinnen;
    QList<QPointer<QDialog>> m_gesehen;
};

// Opens the window through the registry, runs `drinnen` on it and returns the names of the
// windows it opened meanwhile, in order (the window itself not counted).
QStringList zieleVon(const WindowRegistry &fenster, const QString &name, AppContext &ctx,
                     const std::function<void(QDialog *)> &drinnen)
{
    Aufpasser aufpasser(drinnen);
    if (!fenster.open(name, ctx, nullptr))
        return {QStringLiteral("(%1 nicht registriert)").arg(name)};
    if (aufpasser.gezeigt.value(0) != name)
        return {QStringLiteral("(%1 nicht gezeigt)").arg(name)};
    return aufpasser.gezeigt.mid(1);
}

// Clicks the button when it is enabled; a disabled one is recorded as the target "(gesperrt)".
void klickWennFrei(QDialog *w, const QString &knopf, QStringList &gesperrt)
{
    auto *b = kind<QPushButton>(w, knopf);
    if (b->isEnabled())
        b->click();
    else
        gesperrt << knopf;
}

} // namespace

class OeffnerzieleTest : public QObject
{
    Q_OBJECT

private slots:
    void jedeReihenfolgeGibtDieselbenFenster_data()
    {
        QTest::addColumn<int>("reihenfolge");
        const auto alle = reihenfolgen();
        for (int i = 0; i < int(alle.size()); ++i)
            QTest::newRow(alle[size_t(i)].name) << i;
    }

    void jedeReihenfolgeGibtDieselbenFenster()
    {
        QFETCH(int, reihenfolge);
        QStringList erwartet = alleFenster().windows();
        erwartet.sort();
        const WindowRegistry fenster = registrieren(reihenfolgen()[size_t(reihenfolge)].registrierungen);
        QStringList namen = fenster.windows();
        namen.sort();
        QCOMPARE(namen, erwartet);
        QVERIFY(fenster.takesArgument(QStringLiteral("KD_NeuesTier")));
    }

    // The event window of each kind, opened through the registry: the buttons that open other
    // windows are enabled and open their window.
    void ereignisfensterOeffnetSeineZiele_data()
    {
        QTest::addColumn<int>("reihenfolge");
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("ziele");
        const auto alle = reihenfolgen();
        const QString hilfe = QStringLiteral("KZ_Hilfe"), bericht = QStringLiteral("KB_Bewegungsbericht");
        for (int i = 0; i < int(alle.size()); ++i) {
            const char *r = alle[size_t(i)].name;
            QTest::addRow("%s, Rindern", r) << i << 0 << QStringList{bericht, hilfe};
            QTest::addRow("%s, Kalbung", r) << i << 4 << QStringList{bericht, hilfe, QStringLiteral("KD_NeuesTier")};
            QTest::addRow("%s, MLP", r) << i << 5 << QStringList{bericht, hilfe, QStringLiteral("KB_MLPDaten")};
            QTest::addRow("%s, Gesundheit", r)
                << i << 6 << QStringList{bericht, hilfe, QStringLiteral("KB_Gesundheitsbericht"), QStringLiteral("KO_Medizin")};
            QTest::addRow("%s, Termine", r) << i << 7 << QStringList{bericht, hilfe, QStringLiteral("KB_Arbeitsplantabellarisch")};
            QTest::addRow("%s, Futter", r)
                << i << 8 << QStringList{bericht, hilfe, QStringLiteral("KB_Futterrationen"), QStringLiteral("KO_Futteroptionen")};
        }
    }

    void ereignisfensterOeffnetSeineZiele()
    {
        QFETCH(int, reihenfolge);
        QFETCH(int, art);
        QFETCH(QStringList, ziele);
        TestContext t;
        QVERIFY(output::hilfedateiBereitstellen(t.ctx.Programmpfad));
        showHerd(t, {{QStringLiteral("DE0700001234561"), QStringLiteral("W"), 1, {}}});
        const qint64 kuh = t.db().scalar(QStringLiteral("SELECT ID FROM Tierdaten")).toLongLong();
        t.db().exec(QStringLiteral("insert into Geburtenzugang (Kennung, Datum, LNrKalb, Geschlecht) values (?, '2009-05-01', 'DE0700001234562', 'W')"),
                    {kuh});
        t.ctx.Eingabemodus = QString::number(art);
        const WindowRegistry fenster = registrieren(reihenfolgen()[size_t(reihenfolge)].registrierungen);
        QStringList gesperrt;
        const QStringList geoeffnet = zieleVon(fenster, QStringLiteral("KD_Bewegungsdaten"), t.ctx, [&](QDialog *w) {
            klickWennFrei(w, QStringLiteral("list_beweg"), gesperrt);
            klickWennFrei(w, QStringLiteral("hilfe"), gesperrt);
            if (art == 4) {
                auto *li = kind<QTableView>(w, QStringLiteral("li"));
                QTest::mouseClick(li->viewport(), Qt::LeftButton, {}, li->visualRect(li->model()->index(0, 0)).center());
                klickWennFrei(w, QStringLiteral("kalbung_an_tiereingabe"), gesperrt);
            }
            if (art >= 5 && art <= 8)
                klickWennFrei(w, QStringLiteral("l_listen"), gesperrt);
            if (art == 6 || art == 8)
                klickWennFrei(w, QStringLiteral("o_optionen"), gesperrt);
        });
        QCOMPARE(gesperrt, QStringList());
        QCOMPARE(geoeffnet, ziele);
    }

    // The other windows that open windows by name, opened through the registry, reach them.
    void weitereOeffnerErreichenIhreZiele_data()
    {
        QTest::addColumn<int>("reihenfolge");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<QStringList>("ziele");
        const auto alle = reihenfolgen();
        for (int i = 0; i < int(alle.size()); ++i) {
            const char *r = alle[size_t(i)].name;
            QTest::addRow("%s, KO_Einstellungen", r)
                << i << QStringLiteral("KO_Einstellungen") << QStringList{QStringLiteral("hilfe"), QStringLiteral("com_lgruppe")}
                << QStringList{QStringLiteral("KZ_Hilfe"), QStringLiteral("KB_MLPLeistungsgruppierung")};
            QTest::addRow("%s, KO_Datenfeldfolge", r) << i << QStringLiteral("KO_Datenfeldfolge")
                                                       << QStringList{QStringLiteral("hilfe")} << QStringList{QStringLiteral("KZ_Hilfe")};
            QTest::addRow("%s, KO_Futteroptionen", r) << i << QStringLiteral("KO_Futteroptionen")
                                                       << QStringList{QStringLiteral("einstellfutter")}
                                                       << QStringList{QStringLiteral("KO_Einstellungen")};
            // The import offers the milking days when it has read a file; the offer's step is
            // taken here directly.
            QTest::addRow("%s, KA_MLPeinlesen", r) << i << QStringLiteral("KA_MLPeinlesen") << QStringList()
                                                    << QStringList{QStringLiteral("KD_Melktage")};
        }
    }

    void weitereOeffnerErreichenIhreZiele()
    {
        QFETCH(int, reihenfolge);
        QFETCH(QString, fenster);
        QFETCH(QStringList, knoepfe);
        QFETCH(QStringList, ziele);
        TestContext t;
        QVERIFY(output::hilfedateiBereitstellen(t.ctx.Programmpfad));
        const WindowRegistry registry = registrieren(reihenfolgen()[size_t(reihenfolge)].registrierungen);
        QStringList gesperrt;
        const QStringList geoeffnet = zieleVon(registry, fenster, t.ctx, [&](QDialog *w) {
            for (const QString &knopf : knoepfe)
                klickWennFrei(w, knopf, gesperrt);
            if (auto *einlesen = qobject_cast<milkrecording::KA_MLPeinlesen *>(w)) {
                QVERIFY(einlesen->melktageOeffnen);
                einlesen->melktageOeffnen();
            }
        });
        QCOMPARE(gesperrt, QStringList());
        QCOMPARE(geoeffnet, ziele);
    }
};

QTEST_MAIN(OeffnerzieleTest)
#include "test_oeffnerziele.moc"
