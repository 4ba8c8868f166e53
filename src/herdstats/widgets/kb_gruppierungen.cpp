/*
 * Builds the modal "Gruppierungen" dialog from the kRahmen table: four frames of buttons on the
 * left, three of them with a combo box of fields, and a result grid on the right backed by an
 * ErgebnislisteModel. A button click calls ausfuehren with its family and index. ausfuehren runs
 * the matching GruppierungenLogik query inside leseaktion and, only on success, replaces the
 * model's list, relabels the grid and sizes its columns. listen writes the model's current list to
 * the result file and then calls the replaceable ergebnisOeffnen callback.
 */
#include "kb_gruppierungen.h"

#include "herdstats/gruppierungen.h"

#include "output/ergebnislistemodel.h"
#include "output/widgets/ausgabe.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/rasterspalten.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kerfa::herdstats {

namespace {

// The dialog's object name.
const QString kName = QStringLiteral("KB_Gruppierungen");

// Describes one frame. The button count is the size of the list that knoepfe returns, and buttons
// are laid out three to a row.
struct Rahmen
{
    const char16_t *titel;
    // Each button's object name is this prefix with its index, for example gruppeok(0).
    const char16_t *knopfname;
    const QStringList &(*knoepfe)();
    // kom is also the index into m_kom and the number in the combo's object name kom(n). The value
    // 1 fills the combo with pivotfelder, and 0 and 2 fill it with gruppierfelder.
    int kom;                      // the frame's list, -1 for none
    const char16_t *listentext;   // the label of the list
    const char16_t *listenname;   // the list's name for a screen reader
    // The label's name for a screen reader where two frames' labels read alike: a screen reader
    // announces a list by the label it is labelled by, so each names its frame in front of the
    // shown text. Empty: the shown text.
    const char16_t *beschriftungsname;
};

// In the order of the frames from top to bottom, indexed by KB_Gruppierungen::Familie.
const Rahmen kRahmen[] = {
    {u"Tierbezogene Gruppierungen (aktueller Bestand)", u"gruppeok", kopfzahlKnoepfe, -1, u"", u"", u""},
    {u"Kosten je Kostenart und Tier (aktueller Bestand)", u"gruppekostenjetier", kostenKnoepfe, 0, u"Gruppiert nach:",
     u"Kosten gruppiert nach", u"Kosten Gruppiert nach:"},
    {u"Pivot Auswertungen (aktueller Bestand)", u"sonstigeok", bestandsalterKnoepfe, 1, u"Pivot nach:",
     u"Bestandsalter pivot nach", u""},
    {u"Sonstige Auswertungen (aktueller Bestand)", u"auswertungok", auswertungKnoepfe, 2, u"Gruppiert nach:",
     u"Sonstige Auswertungen gruppiert nach", u"Sonstige Auswertungen Gruppiert nach:"},
};

// Converts a null-terminated UTF-16 literal from kRahmen into a QString.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

// m_ctx is kept as a reference, so the context must outlive the dialog.
KB_Gruppierungen::KB_Gruppierungen(AppContext &ctx, QWidget *parent) : Grundfenster(ctx, parent), m_ctx(ctx)
{
    // The default result viewer. Tests may replace it, and listen skips the call when it is empty.
    ergebnisOeffnen = [](AppContext &c, QWidget *p) { output::ergebnisdateiZeigen(c, p); };

    setObjectName(kName);
    setSchliessergebnis(QDialog::Rejected);
    setZentrieren(true);
    setWindowTitle(QStringLiteral("Gruppierungen"));
    setAccessibleName(windowTitle());
    setModal(true);

    auto *haupt = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    // f is both the kRahmen index and the Familie value, so the table order must match the enum's
    // order.
    for (int f = 0; f < 4; ++f) {
        const Rahmen &r = kRahmen[f];
        auto *box = new QGroupBox(s(r.titel), this);
        box->setObjectName(QStringLiteral("rahmen(%1)").arg(f));
        auto *gitter = new QGridLayout(box);
        gitter->setSpacing(3);
        const QStringList &texte = r.knoepfe();
        for (int i = 0; i < texte.size(); ++i) {
            QPushButton *b = kerfa::knopf(QStringLiteral("%1(%2)").arg(s(r.knopfname)).arg(i), texte.at(i), box);
            b->setAccessibleName(texte.at(i));
            const auto familie = Familie(f);
            // familie and i are captured by value, so every button calls ausfuehren with its own
            // pair.
            connect(b, &QPushButton::clicked, this, [this, familie, i] { ausfuehren(familie, i); });
            // Button i goes to row i / 3 and column i % 3. For example, with seven buttons the
            // seventh lands at row 2, column 0.
            gitter->addWidget(b, i / 3, i % 3);
            m_knoepfe[size_t(f)].append(b);
        }
        if (r.kom >= 0) {
            auto *liste = new QComboBox(box);
            liste->setObjectName(QStringLiteral("kom(%1)").arg(r.kom));
            liste->setEditable(false);
            liste->addItems(r.kom == 1 ? pivotfelder() : gruppierfelder());
            liste->setCurrentIndex(0);
            liste->setAccessibleName(s(r.listenname));
            auto *zeile = new QHBoxLayout;
            QLabel *label = beschriftung(s(r.listentext), liste, box);
            label->setAccessibleName(s(r.beschriftungsname));
            zeile->addWidget(label);
            zeile->addWidget(liste, 1);
            // (n + 2) / 3 is the first row below the buttons. Seven buttons fill rows 0–2, giving
            // (7 + 2) / 3 = 3; six fill rows 0–1, giving (6 + 2) / 3 = 2.
            gitter->addLayout(zeile, int((texte.size() + 2) / 3), 0, 1, 3);
            m_kom[size_t(r.kom)] = liste;
        }
        links->addWidget(box);
    }
    links->addStretch();
    haupt->addLayout(links);

    auto *rechts = new QVBoxLayout;
    m_label = new QLabel(QStringLiteral("Ergebnis"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    rechts->addWidget(m_label);
    m_raster = new QTableView(this);
    m_raster->setObjectName(QStringLiteral("datali"));
    m_raster->setAccessibleName(QStringLiteral("Ergebnis"));
    // The model is parented to the grid and is deleted with it.
    m_modell = new ErgebnislisteModel(m_raster);
    m_raster->setModel(m_modell);
    m_label->setBuddy(m_raster);
    // A header click sorts; a new result keeps the order it was built in.
    m_raster->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_raster->setSortingEnabled(true);
    m_raster->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_raster->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_raster->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    rechts->addWidget(m_raster, 1);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto *hilfeKnopf = kerfa::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    auto *ok = kerfa::knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    auto *beenden = kerfa::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    connect(hilfeKnopf, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(ok, &QPushButton::clicked, this, &KB_Gruppierungen::listen);
    connect(beenden, &QPushButton::clicked, this, &KB_Gruppierungen::schliessen);
    alsSchliessknopf(beenden);
    knoepfe->addWidget(hilfeKnopf);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(beenden);
    rechts->addLayout(knoepfe);
    haupt->addLayout(rechts, 1);

    // The left column as wide as its buttons need, the grid takes the rest.
    // That size is the smallest; a larger window gives the grid the extra space.
    resize(std::max(1000, haupt->sizeHint().width() + 400), std::max(640, haupt->sizeHint().height()));
    // With a layout hint of 700 by 500, the dialog opens at 1100 by 640, and that size also
    // becomes the minimum.
    setMinimumSize(size());
}

// QList::value returns nullptr for an index outside the family's buttons. familie itself must be
// 0–3, because the array index is not checked.
QPushButton *KB_Gruppierungen::knopf(Familie familie, int index) const
{
    return m_knoepfe[size_t(familie)].value(index);
}

void KB_Gruppierungen::ausfuehren(Familie familie, int knopf)
{
    // The busy cursor lasts until ausfuehren returns, on every path.
    const BusyCursor sanduhr(*m_ctx.ui);
    Gruppierung g;
    // On a failure the result shown before stays.
    const bool gelesen = leseaktion(*m_ctx.ui, [&] {
        // A new logic object is built on each click from the database and the clock.
        GruppierungenLogik logik(*m_ctx.db, *m_ctx.clock);
        // The three combos serve the families that have a list: Kosten reads m_kom[0],
        // Bestandsalter m_kom[1] and Auswertung m_kom[2]. Kopfzahl takes no field.
        switch (familie) {
        case Kopfzahl:
            g = logik.kopfzahl(knopf);
            break;
        case Kosten:
            g = logik.kosten(knopf, m_kom[0]->currentText());
            break;
        case Bestandsalter:
            g = logik.bestandsalter(knopf, m_kom[1]->currentText());
            break;
        case Auswertung:
            g = logik.auswertung(knopf, m_kom[2]->currentText());
            break;
        }
    }, QStringLiteral("Die Daten der Auswertung"));
    // When leseaktion reports failure, the label, the model and the sort state stay as they were.
    if (!gelesen)
        return;
    // The label names the clicked button, for example "Ergebnis (" plus its caption plus ")".
    // knopf must index that family's caption list.
    m_label->setText(QStringLiteral("Ergebnis (") + kRahmen[familie].knoepfe().at(knopf) + QLatin1Char(')'));
    // The indicator is cleared before the new list arrives, so the new rows are not re-sorted by
    // the previously clicked column.
    m_raster->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The lists in g are moved into the model, and g is not used afterwards.
    m_modell->setListe(std::move(g.liste), std::move(g.typen));
    // Each column as wide as its caption; the cells are not measured, a crosstab has thousands.
    QHeaderView *kopf = m_raster->horizontalHeader();
    // Each column is at least 60 pixels wide, even when its caption's hint is narrower.
    for (int c = 0; c < m_modell->columnCount(); ++c)
        kopf->resizeSection(c, std::max(60, kopf->sectionSizeHint(c)));
    ohrmarkenUndDatenZeigen(m_raster);
    m_raster->scrollToTop();
}

void KB_Gruppierungen::listen()
{
    // An empty result writes no file and opens nothing.
    const output::Ergebnisliste &liste = m_modell->liste();
    if (liste.anzahlZeilen() == 0) {
        m_ctx.ui->message(QStringLiteral("Keine zu listenden Daten gefunden"), Ui::Icon::Information);
        return;
    }
    QString fehler;
    // On a failed save, the error text from ergebnislisteSpeichern is shown as critical and the
    // viewer is not opened.
    if (!output::ergebnislisteSpeichern(liste, output::ergebnisdateiPfad(m_ctx.Programmpfad), &fehler)) {
        m_ctx.ui->message(fehler, Ui::Icon::Critical);
        return;
    }
    if (ergebnisOeffnen)
        ergebnisOeffnen(m_ctx, this);
}

void KB_Gruppierungen::schliessen()
{
    fensterSchliessen();
}

} // namespace kerfa::herdstats
