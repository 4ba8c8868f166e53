/*
 * Builds the MLP index window. On opening, the herd index is computed once through
 * mlpIndexBerechnen, or mlpIndexLeer when reading fails. Its rows go into an ErgebnislisteModel,
 * shown through IndexTabellenModell, a sorting proxy that adds row colours. The four graph buttons
 * call grafikZeichnen, which passes the rows in displayed order to grafikBerechnen and writes each
 * judgement back to its source row, so colours follow their rows after re-sorting. Double click,
 * "&Listen" and the critical-values box all work from the displayed order given by
 * quellzeilenWieGezeigt, and the drawing area returns to the empty frame after the chart or list
 * windows.
 */
#include "kb_mlp_index.h"

#include "twipsflaeche.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/rasterspalten.h"
#include "core/widgets/steuerelemente.h"
#include "output/ergebnislistemodel.h"
#include "output/widgets/ausgabe.h"

#include <QCheckBox>
#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace kerfa::milkrecording {

namespace {

// Window and table sizes in twips (1440 per inch, as the screen conversion in the constructor
// uses).
constexpr int kBreite = 11820;
constexpr int kHoehe = 7515;
constexpr int kTabelleOben = 5760;
constexpr int kTabelleHoehe = 1680;

QColor farbeVon(Urteil u)
{
    const quint32 rgb = urteilFarbe(u);
    // urteilFarbe packs the colour as 0xRRGGBB; for example 0xFFA500 splits into red 255, green
    // 165, blue 0.
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

} // namespace

// The index table as the window shows it: sorted by a header click (numbers by value, texts in
// German order) and each row in its judgement colour, which stays with the row when re-sorted.
class IndexTabellenModell : public QSortFilterProxyModel
{
public:
    explicit IndexTabellenModell(QObject *parent)
        : QSortFilterProxyModel(parent)
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode is off, so in text columns "10" sorts before "9" by character.
        m_collator.setNumericMode(false);
    }

    // One type per source column; a column with no entry is not output::Zahl and so sorts as text.
    void setTypen(QList<int> typen) { m_typen = std::move(typen); }
    void setFarben(QList<Urteil> farben)
    {
        m_farben = std::move(farben);
        // Colours are indexed by source row; a single dataChanged over the whole table repaints
        // every background. It is skipped when the table is empty, where index(-1, …) would be
        // invalid.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }
    // Source rows with no colour entry show the default look.
    Urteil farbe(int quellzeile) const { return m_farben.value(quellzeile, Urteil::Keins); }

    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role == Qt::BackgroundRole && i.isValid()) {
            // The colour is looked up by source row, so it moves with the row when the table is
            // re-sorted.
            const Urteil u = farbe(mapToSource(i).row());
            if (u != Urteil::Keins)
                return farbeVon(u);
            return {};
        }
        // Requests for the edit role get the display text.
        if (role == Qt::EditRole)
            role = Qt::DisplayRole;
        return QSortFilterProxyModel::data(i, role);
    }

    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        // Together with NoEditTriggers on the view, no cell can be edited.
        return QSortFilterProxyModel::flags(i) & ~Qt::ItemIsEditable;
    }

protected:
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override
    {
        const QString x = sourceModel()->data(a).toString();
        const QString y = sourceModel()->data(b).toString();
        if (m_typen.value(a.column()) == output::Zahl) {
            // Empty cells sort before every number.
            if (x.isEmpty() || y.isEmpty())
                return x.isEmpty() && !y.isEmpty();
            // Compared by the values dezimalzahllesen reads, so "9" sorts before "10", which text
            // order would put the other way round.
            return dezimalzahllesen(x) < dezimalzahllesen(y);
        }
        return m_collator.compare(x, y) < 0;
    }

private:
    QList<int> m_typen;
    QList<Urteil> m_farben;
    QCollator m_collator{QLocale(QLocale::German, QLocale::Germany)};
};

KB_MLP_Index::KB_MLP_Index(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("KB_MLP_Index"));
    setWindowTitle(QStringLiteral("MLP-Index"));
    // Escape rejects, "&Schließen" accepts; nothing is stored.
    setSchliessergebnis(QDialog::Rejected);
    // No title-bar close button: "&Schließen" closes the window.
    QFont f = font();
    // The whole window is bold; children inherit it unless they reset it, as the explanation label
    // does.
    f.setBold(true);
    setFont(f);

    // The table takes all the height a taller screen offers beyond the window's own.
    int hoehe = kHoehe;
    int tabellenHoehe = kTabelleHoehe;
    if (const QScreen *s = screen()) {
        // Converts the available screen height from pixels to twips; qMax guards against a zero
        // DPI. For example 1040 pixels at 96 DPI gives 15600 twips, and since 7515 + 1000 < 15600
        // the window becomes 14600 high and the table 14600 − 5835 = 8765.
        const int schirm = s->availableGeometry().height() * 1440 / qMax(1, logicalDpiY());
        if (hoehe + 1000 < schirm) {
            hoehe = schirm - 1000;
            tabellenHoehe = hoehe - (kHoehe - kTabelleHoehe);
        }
    }
    setFixedSize(twipsInPixelBei(this, kBreite), twipsInPixelBei(this, hoehe));

    m_bild = new Twipsflaeche(kGrafikBreite, kGrafikHoehe, this);
    m_bild->setObjectName(QStringLiteral("bild"));
    m_bild->setAccessibleName(QStringLiteral("Grafik"));
    m_bild->move(twipsRechteck(this, 90, 90, 0, 0).topLeft());

    for (int n = 0; n < 4; ++n) {
        QPushButton *b = knopf(QStringLiteral("grafiklist(%1)").arg(n), grafikKnopftext(Indexgrafik(n)), this);
        // The buttons start at 90 twips and are 315 twips apart (90, 405, 720, 1035); each is 330
        // high, so neighbours overlap by 15.
        b->setGeometry(twipsRechteck(this, 8280, 90 + 315 * n, 3435, 330));
        // n is captured by value, so each button draws its own graph.
        connect(b, &QPushButton::clicked, this, [this, n] { grafikZeichnen(n); });
        m_grafiklist[size_t(n)] = b;
    }
    m_labelbild = new QLabel(this);
    m_labelbild->setObjectName(QStringLiteral("labelbild"));
    wertanzeige(m_labelbild, QStringLiteral("Erklärung der Grafik"));
    m_labelbild->setWordWrap(true);
    // The long explanations fit the panel only in the regular weight.
    QFont normal = m_labelbild->font();
    normal.setBold(false);
    m_labelbild->setFont(normal);
    m_labelbild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelbild->setAutoFillBackground(true);
    QPalette gelb = m_labelbild->palette();
    gelb.setColor(QPalette::Window, QColor(255, 255, 192));
    m_labelbild->setPalette(gelb);
    m_labelbild->setGeometry(twipsRechteck(this, 8280, 1395, 3435, 3255));

    m_kontier = new QCheckBox(QStringLiteral("Nur kritische Werte anzeigen"), this);
    m_kontier->setObjectName(QStringLiteral("kontier"));
    m_kontier->setAccessibleName(m_kontier->text());
    m_kontier->setGeometry(twipsRechteck(this, 8280, 4725, 3435, 240));
    // Ticking or unticking redraws the graph last drawn, which is graph 0 before any button has
    // been used.
    connect(m_kontier, &QCheckBox::clicked, this, [this] { grafikZeichnen(m_letzteGrafik); });

    const struct { int nr; int links; int breite; Urteil u; } legende[] = {
        {201, 8280, 1050, Urteil::Rot}, {202, 9360, 1185, Urteil::Orange}, {203, 10575, 1140, Urteil::Gruen}};
    for (const auto &l : legende) {
        auto *label = new QLabel(urteilText(l.u), this);
        label->setObjectName(QStringLiteral("kuhpoint(%1)").arg(l.nr));
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, farbeVon(l.u));
        // Only the red label gets white text; the others keep black.
        pal.setColor(QPalette::WindowText, l.u == Urteil::Rot ? Qt::white : Qt::black);
        label->setPalette(pal);
        label->setGeometry(twipsRechteck(this, l.links, 4995, l.breite, 240));
    }

    QPushButton *ok = knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    ok->setGeometry(twipsRechteck(this, 9045, 5355, 1320, 330));
    connect(ok, &QPushButton::clicked, this, &KB_MLP_Index::listen);
    QPushButton *beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    beenden->setGeometry(twipsRechteck(this, 10395, 5355, 1320, 330));
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    alsSchliessknopf(beenden);

    m_quelle = new ErgebnislisteModel(this);
    m_modell = new IndexTabellenModell(this);
    m_modell->setSourceModel(m_quelle);
    m_gridli = new QTableView(this);
    m_gridli->setObjectName(QStringLiteral("gridli"));
    m_gridli->setAccessibleName(QStringLiteral("MLP-Index"));
    m_gridli->setToolTip(QStringLiteral("Mit Doppelklick wird die MLP-Grafik angezeigt"));
    m_gridli->setModel(m_modell);
    m_gridli->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridli->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_gridli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridli->setShowGrid(true);
    m_gridli->setSortingEnabled(true);
    m_gridli->horizontalHeader()->setSortIndicatorShown(false);
    m_gridli->verticalHeader()->setDefaultSectionSize(m_gridli->fontMetrics().height() + 4);
    m_gridli->setGeometry(twipsRechteck(this, 90, kTabelleOben, 11625, tabellenHoehe));
    // The view reports the displayed row; zeileOeffnen maps it to the source row itself.
    connect(m_gridli, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { zeileOeffnen(i.row()); });

    // The table is built once per opening.
    {
        BusyCursor busy(*m_ctx.ui);
        QDate arbeitsdatum = datumlesen(m_ctx.Arbeitsdatum);
        // When the working date is unreadable, the clock's today is used, if a clock is set.
        if (!arbeitsdatum.isValid() && m_ctx.clock)
            arbeitsdatum = m_ctx.clock->today();
        // An unreadable herd database leaves the table empty, with the reason.
        const auto index = leseaktionMitErgebnis(
            *m_ctx.ui, [&] { return mlpIndexBerechnen(*m_ctx.db, arbeitsdatum); },
            QStringLiteral("Die Daten des MLP-Index"));
        // On a failed read m_index still holds a valid, empty index, so the rest of the window can
        // use it without checks.
        m_index = index ? *index : mlpIndexLeer();
    }
    // The rows stay in ear-tag order until a header is clicked.
    m_gridli->sortByColumn(-1, Qt::AscendingOrder);
    // The column types are given to the proxy before the rows arrive, so the first header click
    // already sorts numbers by value.
    m_modell->setTypen(m_index.spaltentypen);
    m_quelle->setListe(m_index.liste, m_index.spaltentypen);
    ohrmarkenUndDatenZeigen(m_gridli);
    // Its columns are wider than the table's place: the window can be enlarged for them.
    tabelleNimmtZuwachs(this, m_gridli);
    // The first view is the empty frame with no markers.
    flaecheZuruecksetzen();
}

KB_MLP_Index::~KB_MLP_Index() = default;

QList<int> KB_MLP_Index::quellzeilenWieGezeigt() const
{
    QList<int> zeilen;
    zeilen.reserve(m_modell->rowCount());
    for (int r = 0; r < m_modell->rowCount(); ++r)
        zeilen.append(m_modell->mapToSource(m_modell->index(r, 0)).row());
    return zeilen;
}

Urteil KB_MLP_Index::zeilenfarbe(int zeile) const
{
    return m_modell->farbe(m_modell->mapToSource(m_modell->index(zeile, 0)).row());
}

void KB_MLP_Index::flaecheZuruecksetzen()
{
    m_bild->setMarker({});
    m_bild->zeichnen(achsenZeichnung(Indexgrafik::Persistenz));
}

void KB_MLP_Index::grafikZeichnen(int grafik)
{
    // Out-of-range numbers are clamped, e.g. 7 draws graph 3; the number is kept for the check box
    // to redraw.
    grafik = qBound(0, grafik, 3);
    m_letzteGrafik = grafik;
    const Indexgrafik g = Indexgrafik(grafik);
    m_labelbild->setText(grafikErklaerung(g));
    m_bild->setMarker({});
    m_bild->zeichnen(achsenZeichnung(g));

    const QList<int> quelle = quellzeilenWieGezeigt();
    QList<QStringList> zeilen;
    zeilen.reserve(quelle.size());
    for (int q : quelle)
        zeilen.append(m_index.liste.zeilen().at(q));
    const Grafikergebnis e = grafikBerechnen(g, zeilen, m_kontier->isChecked());
    // One entry per source row, starting with the default look.
    QList<Urteil> farben(m_index.liste.anzahlZeilen(), Urteil::Keins);
    for (int i = 0; i < quelle.size(); ++i)
        farben[quelle.at(i)] = e.zeilen.at(i);
    m_modell->setFarben(farben);
    m_bild->setMarker(e.marker);
}

void KB_MLP_Index::zeileOeffnen(int zeile)
{
    // Rows outside the table, or no herd grid to move, leave everything unchanged.
    if (zeile < 0 || zeile >= m_modell->rowCount() || !m_ctx.herdGrid)
        return;
    const int q = m_modell->mapToSource(m_modell->index(zeile, 0)).row();
    // -1 when the row has no animal ID, which ends the call like an ID the grid cannot find.
    const qint64 id = m_index.tierIds.value(q, -1);
    // By the animal's ID: an ear tag may be held by two animals.
    if (id < 0 || !m_ctx.herdGrid->findFirst(QStringLiteral("ID = %1").arg(id)))
        return;
    // The chart opens only when the opener has set grafikOeffnen; the frame is reset either way.
    if (grafikOeffnen)
        grafikOeffnen();
    flaecheZuruecksetzen();
}

void KB_MLP_Index::listen()
{
    output::Ergebnisliste liste;
    // The list gets the same columns as the index (key, caption, alignment), with rows in the
    // order currently shown.
    for (const output::ErgebnisSpalte &s : m_index.liste.spalten())
        liste.spalteHinzufuegen(s.schluessel, s.beschriftung, s.ausrichtung);
    for (int q : quellzeilenWieGezeigt())
        liste.zeileHinzufuegen(m_index.liste.zeilen().at(q));
    output::ergebnislisteZeigen(m_ctx, liste, this);
    // The drawing area returns to the empty frame once the list window has been shown.
    flaecheZuruecksetzen();
}

} // namespace kerfa::milkrecording
