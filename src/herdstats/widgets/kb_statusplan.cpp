/*
 * Builds the modal "Statusplan (Kühe)" dialog. It reads kAnzahlReiter status lists once, using the
 * working date and three cycle day counts from the settings, and shows each in its own tab as a
 * sortable table above a caption. Column widths are restored per tab from a Spaltenbreiten section
 * and written back in optionenSpeichern. An event filter on each table turns the Delete key into
 * removal of the selected rows from that tab's model. listen writes the current tab's list to the
 * result file, and aktivieren closes the dialog through a queued call once every list is empty.
 */
#include "kb_statusplan.h"

#include "bestandsfenster.h"
#include "kb_statistiken.h"
#include "kb_gruppierungen.h"

#include "output/ergebnislistemodel.h"
#include "output/widgets/ausgabe.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/spaltenbreiten.h"
#include "core/ui.h"
#include "core/widgets/rasterspalten.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace kerfa::herdstats {

namespace {

const QString kName = QStringLiteral("KB_Statusplan");

// One section per tab; tab 2 gives "kb_statusplan2". Loading and saving use the same name, so the
// widths round-trip per tab.
QString breitenAbschnitt(int reiter)
{
    return QStringLiteral("kb_statusplan%1").arg(reiter);
}

} // namespace

KB_Statusplan::KB_Statusplan(AppContext &ctx, QWidget *parent) : Grundfenster(ctx, parent), m_ctx(ctx)
{
    ergebnisOeffnen = [](AppContext &c, QWidget *p) { output::ergebnisdateiZeigen(c, p); };

    setObjectName(kName);
    setSchliessergebnis(QDialog::Rejected);
    setZentrieren(true);
    setWindowTitle(QStringLiteral("Statusplan (Kühe)"));
    setAccessibleName(windowTitle());
    setModal(true);

    // Starting from empty lists leaves every tab with a valid, empty table when the read fails.
    std::array<Statusliste, kAnzahlReiter> listen = statuslistenLeer();
    // On a failed read the window stays usable with empty lists (and closes at activation).
    leseaktion(
        *ctx.ui,
        [&] {
            Zyklustage tage;
            tage.tragezeit = ctx.settings->tragezeit();
            tage.besamungTrocken = ctx.settings->tageBesamungTrocken();
            tage.kalbungBesamung = ctx.settings->tageKalbungBesamung();
            // listen is replaced only when statusplaeneLaden returns.
            listen = statusplaeneLaden(*ctx.db, datumlesen(ctx.Arbeitsdatum), tage);
        },
        QStringLiteral("Die Statuspläne"));

    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("register"));
    m_tabs->setAccessibleName(QStringLiteral("Statuspläne"));
    for (int r = 0; r < kAnzahlReiter; ++r) {
        Statusliste &l = listen[size_t(r)];
        auto *seite = new QWidget(m_tabs);
        auto *sl = new QVBoxLayout(seite);
        auto *view = new QTableView(seite);
        view->setObjectName(l.name);
        view->setAccessibleName(l.reiter);
        auto *modell = new ErgebnislisteModel(view);
        // The rows are moved out of l, leaving l.liste empty, while the column types are passed as
        // l.typen.
        modell->setListe(std::move(l.liste), l.typen);
        view->setModel(modell);
        // A header click sorts; opening keeps the order the lists were built in.
        view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        view->setSortingEnabled(true);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        // Installing the filter routes this table's key presses through eventFilter, where Delete
        // is handled.
        view->installEventFilter(this);
        // Saved widths, else as wide as the caption; ear tags and dates whole.
        const Spaltenbreiten breiten(breitenAbschnitt(r));
        QSet<int> gespeichert;
        for (int c = 0; c < modell->columnCount(); ++c) {
            // Widths are looked up by column key, not by position. A stored width above 0 is used
            // as it stands; otherwise the width is the header hint, but at least 80 pixels.
            const int px = breiten.pixel(modell->liste().spalten().at(c).schluessel);
            if (px > 0)
                gespeichert.insert(c);
            view->horizontalHeader()->resizeSection(c, px > 0 ? px : std::max(80, view->horizontalHeader()->sectionSizeHint(c)));
        }
        ohrmarkenUndDatenZeigen(view, gespeichert);
        auto *label = new QLabel(l.beschriftung, seite);
        label->setObjectName(QStringLiteral("label%1").arg(r));
        label->setWordWrap(true);
        sl->addWidget(view);
        sl->addWidget(label);
        m_tabs->addTab(seite, l.reiter);
        m_raster[size_t(r)] = view;
        m_modelle[size_t(r)] = modell;
    }
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto *ok = knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    // hilfeUndSchliessen returns the help and close buttons as a pair. The row then shows ok,
    // close and help in that order.
    const auto [hilfeKnopf, beenden] = hilfeUndSchliessen({QStringLiteral("beenden"), QStringLiteral("&Schließen"), QStringLiteral("&Hilfe"), true});
    connect(ok, &QPushButton::clicked, this, &KB_Statusplan::listen);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(hilfeKnopf);
    layout->addLayout(knoepfe);
    // The opening size is the smallest; a larger window gives the tables the extra space.
    resize(900, 520);
    setMinimumSize(size());
}

void KB_Statusplan::aktivieren()
{
    // A dialog that has already been closed is left alone.
    if (geschlossen())
        return;
    // Returns at the first list that still has rows, so the message appears only when all lists
    // are empty.
    for (const ErgebnislisteModel *m : m_modelle)
        if (m->rowCount() > 0)
            return;
    m_ctx.ui->message(kStatusplanLeer, Ui::Icon::Information);
    // The close is queued, so it runs after aktivieren and its caller have returned rather than
    // inside them.
    QMetaObject::invokeMethod(this, &KB_Statusplan::schliessen, Qt::QueuedConnection);
}

void KB_Statusplan::listen()
{
    // A current index of -1 is clamped to tab 0.
    const output::Ergebnisliste &liste = m_modelle[size_t(std::max(0, m_tabs->currentIndex()))]->liste();
    if (liste.anzahlZeilen() == 0) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return;
    }
    QString fehler;
    if (!output::ergebnislisteSpeichern(liste, output::ergebnisdateiPfad(m_ctx.Programmpfad), &fehler)) {
        m_ctx.ui->message(fehler, Ui::Icon::Critical);
        return;
    }
    if (ergebnisOeffnen)
        ergebnisOeffnen(m_ctx, this);
    // Reached only after a successful save. It re-checks whether deletions have emptied every list
    // and, if so, closes the dialog.
    aktivieren();
}

void KB_Statusplan::schliessen()
{
    fensterSchliessen();
}

void KB_Statusplan::optionenSpeichern()
{
    // Every tab's widths are written under each column's key, so a later change in column order
    // still finds them.
    for (int r = 0; r < kAnzahlReiter; ++r) {
        Spaltenbreiten breiten(breitenAbschnitt(r));
        const ErgebnislisteModel *m = m_modelle[size_t(r)];
        for (int c = 0; c < m->columnCount(); ++c)
            breiten.setzePixel(m->liste().spalten().at(c).schluessel, m_raster[size_t(r)]->horizontalHeader()->sectionSize(c));
    }
}

void KB_Statusplan::zeilenLoeschen(int reiter)
{
    QTableView *view = m_raster[size_t(reiter)];
    // selectedIndexes yields one index per selected cell, so a row appears once per selected cell;
    // the set removes those duplicates. Descending order keeps the lower row numbers valid during
    // removal: for selected rows 2 and 5, row 5 goes first and then row 2.
    std::set<int, std::greater<int>> zeilen;
    for (const QModelIndex &i : view->selectionModel()->selectedIndexes())
        zeilen.insert(i.row());
    for (int z : zeilen)
        m_modelle[size_t(reiter)]->removeRows(z, 1);
}

bool KB_Statusplan::eventFilter(QObject *watched, QEvent *event)
{
    // Only a Delete key press is handled here. Every other event falls through.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        for (int r = 0; r < kAnzahlReiter; ++r)
            if (watched == m_raster[size_t(r)]) {
                // While a cell is edited the key goes to its editor, not to the grid.
                zeilenLoeschen(r);
                // Returning true consumes the key once the rows are removed.
                return true;
            }
    }
    // Events for any other object, and all other keys, go to the base handler.
    return QDialog::eventFilter(watched, event);
}

} // namespace kerfa::herdstats
