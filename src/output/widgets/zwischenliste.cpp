/*
 * Shows the rows of the result file in a table the user can sort, edit and thin out, and hands the
 * model's current list to the text, spreadsheet or HTML output, so every change made in the grid
 * carries over. The constructor builds the grid, the buttons and the popup menu, then opens the
 * file through ErgebnislisteModel and records in m_geladen whether rows were read; exec refuses to
 * show the window without them. An event filter on the grid and its viewport opens the menu on a
 * click and deletes the marked rows on Delete. The column-width mode comes from the settings and
 * is written back by optionenSpeichern.
 */
#include "zwischenliste.h"

#include "ausgabe.h"
#include "core/appcontext.h"
#include "core/settings.h"
#include "core/ui.h"
#include "output/ergebnislistemodel.h"
#include "output/excelausgabe.h"
#include "output/htmlausgabe.h"
#include "output/listenausgabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "core/spaltenbreiten.h"
#include "core/widgets/datensatzraster.h"
#include <QVBoxLayout>

namespace kerfa::output {

namespace {
// 400 twips at 15 twips per pixel.
constexpr int kMindestbreite = 27;
// Shown by the text and spreadsheet outputs instead of writing anything when the model has no
// rows.
const QString kKeineDaten = QStringLiteral("Es sind keine Daten in der Liste.");
} // namespace

KA_Zwischenliste::KA_Zwischenliste(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KA_Zwischenliste"));
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Daten listen"));
    // Default opener for the text window; textAuswertung calls it only after the list file was
    // written successfully.
    textfensterOeffnen = [](AppContext &c, QWidget *p) { textausgabeZeigen(c, p); };

    m_model = new ErgebnislisteModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridli"));
    m_grid->setAccessibleName(QStringLiteral("Liste"));
    m_grid->setModel(m_model);
    // The view must not sort by itself; header clicks are handled by the lambda below, which sorts
    // the model directly.
    m_grid->setSortingEnabled(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any key starts editing a cell, except Delete, which the event filter on the grid takes
    // first.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // Rows are the font height plus 6 pixels, so the text does not touch the grid lines.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // Each click on the same caption turns the order round.
        const QHeaderView *h = m_grid->horizontalHeader();
        Qt::SortOrder order = Qt::AscendingOrder;
        // The property "sortiert" is false until the first click, so the first click on any column
        // sorts ascending even if the indicator already rests there; then clicks on column 2, 2
        // and 3 give ascending, descending, ascending.
        if (h->sortIndicatorSection() == spalte && property("sortiert").toBool())
            order = h->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        setProperty("sortiert", true);
        m_grid->horizontalHeader()->setSortIndicator(spalte, order);
        m_model->sort(spalte, order);
    });
    // Mouse events arrive at the viewport and key events at the grid itself, so the filter must
    // watch both.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);

    auto knopf = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        // No button becomes the dialog's default when it gets focus, so Enter in the grid does not
        // press one.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *comexcel = knopf(QStringLiteral("comexcel"), QStringLiteral("&Excel-Auswertung"));
    QPushButton *comtext = knopf(QStringLiteral("comtext"), QStringLiteral("&Text-Auswertung"));
    QPushButton *standard = knopf(QStringLiteral("roexplorer(0)"), QStringLiteral("Stan&dard-Explorer"));
    QPushButton *ie = knopf(QStringLiteral("roexplorer(1)"), QStringLiteral("&Internet-Explorer"));
    QPushButton *hilfeKnopf = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    QPushButton *schliessenKnopf = knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"));
    m_kon = new QCheckBox(QStringLiteral("Automatische Spaltenbreite"), this);
    m_kon->setObjectName(QStringLiteral("kon"));

    connect(comexcel, &QPushButton::clicked, this, &KA_Zwischenliste::excelAuswertung);
    connect(comtext, &QPushButton::clicked, this, &KA_Zwischenliste::textAuswertung);
    connect(standard, &QPushButton::clicked, this, [this] { htmlAuswertung(0); });
    connect(ie, &QPushButton::clicked, this, [this] { htmlAuswertung(1); });
    connect(hilfeKnopf, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(schliessenKnopf, &QPushButton::clicked, this, &KA_Zwischenliste::schliessen);
    alsSchliessknopf(schliessenKnopf);

    m_popup = new QMenu(QStringLiteral("Liste"), this);
    m_popup->setObjectName(QStringLiteral("popupliste"));
    // The empty entry becomes a separator, so the actions keep the list's indexes 0 to 5 and
    // "Schließen" is action 5, as the connections below expect.
    const QStringList eintraege{QStringLiteral("Übergabe an &Texteditor"), QStringLiteral("Übergabe an &Excel"),
                                QStringLiteral("Übergabe an &Standard-Explorer"),
                                QStringLiteral("Übergabe an &Internet-Explorer"), QString(),
                                QStringLiteral("&Schließen")};
    for (int i = 0; i < eintraege.size(); ++i) {
        QAction *a = eintraege.at(i).isEmpty() ? m_popup->addSeparator() : m_popup->addAction(eintraege.at(i));
        // Separators get a name as well, so popzeile(i) always matches position i in the list.
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(i));
    }
    const QList<QAction *> aktionen = m_popup->actions();
    connect(aktionen.at(0), &QAction::triggered, this, &KA_Zwischenliste::textAuswertung);
    connect(aktionen.at(1), &QAction::triggered, this, &KA_Zwischenliste::excelAuswertung);
    connect(aktionen.at(2), &QAction::triggered, this, [this] { htmlAuswertung(0); });
    connect(aktionen.at(3), &QAction::triggered, this, [this] { htmlAuswertung(1); });
    connect(aktionen.at(5), &QAction::triggered, this, &KA_Zwischenliste::schliessen);

    auto *unten = new QHBoxLayout;
    unten->addWidget(m_kon);
    unten->addStretch();
    for (QPushButton *b : {comexcel, comtext, standard, ie})
        unten->addWidget(b);
    unten->addSpacing(24);
    unten->addWidget(hilfeKnopf);
    unten->addWidget(schliessenKnopf);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(unten);

    // Top left corner of the screen, full width, a little less than the full height.
    if (QScreen *screen = QApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // The height never drops below 200 pixels, even on a very small screen.
        setGeometry(r.x(), r.y(), r.width(), std::max(200, r.height() - 40));
    }

    // The rows stay in the file; the grid reads those it shows.
    const Ergebnisdatei::Geoeffnet geladen = m_model->dateiOeffnen(ergebnisdateiPfad(ctx.Programmpfad));
    // A message with rows read is a warning; a message without rows is only information, and the
    // window then stays closed.
    if (!geladen.meldung.isEmpty())
        ctx.ui->message(geladen.meldung, geladen.gelesen ? Ui::Icon::Warning : Ui::Icon::Information);
    m_geladen = geladen.gelesen;
    // Any nonzero setting means the columns are fitted to their contents.
    m_kon->setChecked(ctx.settings->autoSpaltenbreite() != 0);
    spaltenbreitenSetzen();
}

void KA_Zwischenliste::spaltenbreitenSetzen()
{
    QHeaderView *h = m_grid->horizontalHeader();
    if (m_kon->isChecked()) {
        // Repainting is held back while every column is measured and resized, and switched on
        // again afterwards.
        m_grid->setUpdatesEnabled(false);
        // Only a sample of the rows is measured, so that long lists open quickly.
        h->setResizeContentsPrecision(500);
        m_grid->resizeColumnsToContents();
        for (int i = 0; i < m_model->columnCount(); ++i)
            if (h->sectionSize(i) < kMindestbreite)
                h->resizeSection(i, kMindestbreite);
        m_grid->setUpdatesEnabled(true);
    } else {
        // Without fitting, a column opens as wide as its caption, at least the default width
        // converted by the grid's font (a 14-character ear tag and a date show whole).
        const int standard = standardbreite(m_grid, Spaltenbreiten::StandardTwips);
        for (int i = 0; i < m_model->columnCount(); ++i)
            h->resizeSection(i, std::max(standard, h->sectionSizeHint(i)));
    }
}

int KA_Zwischenliste::exec()
{
    // Nothing was read, so the window is not shown at all.
    if (!m_geladen)
        return QDialog::Rejected;
    // Listenausgabe 1 opens the HTML pages in the standard browser and 2 the text window before
    // the list appears; any other value only shows the list.
    switch (m_ctx.settings->listenausgabe()) {
    case 1: htmlAuswertung(0); break;
    case 2: textAuswertung(); break;
    default: break;
    }
    return QDialog::exec();
}

void KA_Zwischenliste::schliessen()
{
    fensterSchliessen();
}

void KA_Zwischenliste::optionenSpeichern()
{
    // Stored as 1 or 0, the form the constructor reads back.
    m_ctx.settings->setAutoSpaltenbreite(m_kon->isChecked() ? 1 : 0);
}

void KA_Zwischenliste::textAuswertung()
{
    // An empty list writes nothing and opens no window.
    if (m_model->rowCount() == 0) {
        m_ctx.ui->message(kKeineDaten, Ui::Icon::Information);
        return;
    }
    QString fehler;
    bool ok = false;
    {
        // The busy cursor lives only in this block, so it is gone before an error message or the
        // text window appears.
        BusyCursor busy(*m_ctx.ui);
        ok = listeTextSchreiben(m_ctx, m_model->liste(), &fehler);
    }
    if (!ok) {
        m_ctx.ui->message(fehler, Ui::Icon::Critical);
        return;
    }
    // The text window opens only after the list was written without error.
    if (textfensterOeffnen)
        textfensterOeffnen(m_ctx, this);
}

void KA_Zwischenliste::excelAuswertung()
{
    if (m_model->rowCount() == 0) {
        m_ctx.ui->message(kKeineDaten, Ui::Icon::Information);
        return;
    }
    // Cleared first, so Uebergabetext stays empty unless opening the written file fails below.
    m_ctx.Uebergabetext.clear();
    QString pfad;
    QString fehler;
    bool ok = false;
    {
        BusyCursor busy(*m_ctx.ui);
        // The writer returns the path of the file it created in pfad, which is then handed to the
        // system to open.
        ok = excelAuswertungSchreiben(m_model->liste(), Listenkopf::ausEinstellungen(m_ctx), m_ctx.Programmpfad, &pfad,
                                      &fehler);
    }
    if (!ok) {
        m_ctx.ui->message(fehler, Ui::Icon::Critical);
        return;
    }
    if (!m_ctx.ui->openExternally(pfad)) {
        m_ctx.ui->message(QStringLiteral("Excel konnte nicht geöffnet werden!"), Ui::Icon::Information);
        // A fixed text is left in Uebergabetext when the file could not be opened.
        m_ctx.Uebergabetext = QStringLiteral("xyz");
    }
}

void KA_Zwischenliste::htmlAuswertung(int /*ziel*/)
{
    // There is no Internet Explorer here: both targets open the standard browser.
    bool ok = false;
    {
        BusyCursor busy(*m_ctx.ui);
        ok = htmlSeitenSchreiben(m_model->liste(), HtmlOptionen::ausEinstellungen(m_ctx), m_ctx.Programmpfad);
    }
    if (ok)
        m_ctx.ui->openExternally(QDir(m_ctx.Programmpfad).filePath(htmlSeitenname(1)));
}

void KA_Zwischenliste::markierteZeilenLoeschen()
{
    QList<int> zeilen;
    for (const QModelIndex &i : m_grid->selectionModel()->selectedRows())
        zeilen.append(i.row());
    // Rows are removed from the highest index down, so each removal leaves the indexes still to
    // come unchanged: with rows 2 and 5 marked, 5 goes first and then 2, whereas removing 2 first
    // would shift the old row 6 to index 5.
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
    for (int r : zeilen)
        m_model->removeRows(r, 1);
}

bool KA_Zwischenliste::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Every click into the list, with any button, opens the menu "Liste".
        m_popup->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        // The release is passed on, so the grid still updates its selection under the menu.
        return false;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // While a cell is edited the key goes to its editor, not to the grid.
        markierteZeilenLoeschen();
        // Consumed, so the grid does not also start editing the current cell with this key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kerfa::output
