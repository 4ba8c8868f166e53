/*
 * Runs the program's logic classes the way the windows call them, over a temporary data folder.
 * Programmlauf wires an AppContext to scripted dialogs, a fixed clock and settings. It builds
 * KerfaLogik with services that record requested windows in gezeigteFenster instead of opening
 * them, and that ignore quit. Hof owns the data and column-width folders and holds one
 * Programmlauf at a time. Because the accessors dereference the current run, starten has to come
 * before them and beenden ends the run. The child-window helpers set Eingabemodus, run the editor
 * or event window inside a block so it is destroyed, then call fensterZurueck for the main
 * window's activation.
 */
#include "farmday.h"

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "register/neuestier.h"
#include "register/zyklusdaten.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kerfa::mainwindow;
using namespace kerfa::tierregister;

namespace kerfa::test {

// Offsets from 15.06.2009 in the "dd.MM.yyyy" form; for example, tag(3) gives "18.06.2009" and
// tag(-15) gives "31.05.2009".
QString tag(int tage)
{
    return QDate(2009, 6, 15).addDays(tage).toString(QStringLiteral("dd.MM.yyyy"));
}

Programmlauf::Programmlauf(const QString &datenordner, const QString &breitenordner)
{
    ctx.Programmpfad = datenordner;
    ctx.ui = &ui;
    ctx.clock = &clock;
    ctx.settings = &settings;
    KerfaEnvironment env;
    env.columnWidthsFile = QDir(breitenordner).filePath(QStringLiteral("colwidths.ini"));
    KerfaServices services;
    services.zyklusdatenberechnen = [](AppContext &c) { zyklusdatenberechnen(c); };
    // The window name is only recorded, so a test can check which window the logic asked for
    // without any opening.
    services.showWindow = [this](const QString &w, bool) { gezeigteFenster << w; };
    services.quit = [] {};
    logic = std::make_unique<KerfaLogik>(ctx, env, services);
}

Programmlauf::~Programmlauf()
{
    logic.reset();
}

Hof::Hof() = default;
Hof::~Hof() = default;

KerfaLogik &Hof::starten(std::initializer_list<Ui::Answer> antworten)
{
    m_lauf = std::make_unique<Programmlauf>(m_dir.path(), m_breiten.path());
    // The given answers replace anything still queued from before. If start-up fails, the
    // assertion message lists every dialog text joined by '|'.
    m_lauf->ui.answers.assign(antworten.begin(), antworten.end());
    EXPECT_TRUE(m_lauf->logic->startup()) << m_lauf->ui.texts().join(u'|').toStdString();
    m_lauf->logic->activate();
    return *m_lauf->logic;
}

void Hof::beenden()
{
    m_lauf->logic->shutdown();
    m_lauf.reset();
}

QString Hof::datei(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void Hof::fensterZurueck()
{
    logic().activate();
}

qint64 Hof::neuesTier(const QString &lebensnr, const QString &name, const QString &geschlecht,
                      const QString &geburtsdatum)
{
    // "Neu" puts the editor into new-animal mode. The inner block destroys the editor before the
    // main window's activation reloads the grid.
    ctx().Eingabemodus = QStringLiteral("Neu");
    {
        NeuesTier editor(ctx());
        editor.laden();
        editor.tierladen();
        editor.t[0] = lebensnr;
        editor.t[1] = name;
        editor.kom[0] = geschlecht;
        editor.geschlechtpruefen();
        editor.tdat[0] = geburtsdatum;
        EXPECT_EQ(editor.tierspeichern(0), NeuesTier::Weiter::Schliessen) << ui().texts().join(u'|').toStdString();
    }
    fensterZurueck();
    // The new ID is taken as the highest ID in Tierdaten, which holds when each animal is added
    // through this helper.
    return db().scalar(QStringLiteral("SELECT MAX(ID) FROM Tierdaten")).toLongLong();
}

int Hof::zeile(const QString &lebensnr)
{
    // Grid rows are scanned from 1 to rowCount. Cells are trimmed before comparing, so padded ear
    // tags still match; 0 means not found.
    for (int r = 1; r <= raster().rowCount(); ++r)
        if (raster().cell(r, QStringLiteral("Lebensnr")).toString().trimmed() == lebensnr)
            return r;
    return 0;
}

void Hof::waehlen(const QString &lebensnr)
{
    const int r = zeile(lebensnr);
    ASSERT_NE(r, 0) << lebensnr.toStdString();
    raster().setCurrentRow(r);
}

QString Hof::rasterzelle(const QString &lebensnr, const QString &feld)
{
    const int r = zeile(lebensnr);
    // "<fehlt>" marks a missing animal, kept apart from an empty cell, which is returned as an
    // empty string.
    return r == 0 ? QStringLiteral("<fehlt>") : raster().cell(r, feld).toString();
}

QString Hof::tierfeld(const QString &lebensnr, const QString &feld)
{
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT %1 FROM Tierdaten WHERE Lebensnr = ?").arg(db::quoteIdentifier(feld)), {lebensnr});
    return rs.isEmpty() ? QStringLiteral("<fehlt>") : feldtext(rs.valueAt(0, 0));
}

void Hof::buchen(int kind, const std::function<void(booking::Bewegungsdaten &)> &schritte)
{
    // The booking kind is passed to the event window as its number in Eingabemodus.
    ctx().Eingabemodus = QString::number(kind);
    {
        booking::Bewegungsdaten fenster(ctx());
        fenster.open();
        fenster.activate();
        schritte(fenster);
        fenster.close();
    }
    fensterZurueck();
}

} // namespace kerfa::test
