/*
 * Builds the modal feed-types dialog: the record grid, seven entry fields with a summer-feed
 * choice, the list-column checkboxes and the reorganisation group. Loading, storing, deleting and
 * listing go to a Tabelleneditor built over the grid and FutteroptionenLogik, and the editor calls
 * back into this window through the Tabellenfenster overrides to read the fields, fill them, get
 * the column checkboxes and show a list. The list checkboxes and "Mit übl. Futterration" start
 * from the saved settings, and optionenSpeichern writes them back together with the grid's column
 * widths.
 */
#include "ko_futteroptionen.h"

#include "feeding/reorganisation.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/ko_einstellungen.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/tabelleneditor.h"
#include "output/widgets/ausgabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::feeding {

namespace {

// Labels of the seven entry fields in the order of m_t: index 0 is the feed name, 1 to 6 are
// numeric values.
const char *const kFeldtexte[] = {"Futterart:",          "Kosten je dt:",     "Futterration (kg):", "Trockensubst. g/kg:",
                                  "Rohfaser g/kg:",      "Rohprot. VE je kg:", "MegaJ. NEL je kg:"};
// Captions of the eight list-column checkboxes, in the order of FutteroptionenZustand::spalten and
// m_konlist; the eighth belongs to the summer-feed combo box.
const char *const kListentexte[] = {"Futterart",     "Kosten je dt",           "Üblliche Menge kg",      "Trockensubst. g/kg",
                                    "Rohfaser g/kg", "Rohprotein VE je kg TS", "MegaJoule NEL je kg TS", "Sommerfutter (J/N)"};

// Handed to the Tabelleneditor as the name of the record kind.
const QString kWas = QStringLiteral("Die Futterart");

} // namespace

// m_raster is created in the initializer list, so the grid exists before the editor that is built
// over it further down.
KO_Futteroptionen::KO_Futteroptionen(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("lifutter"), this))
{
    setObjectName(QStringLiteral("KO_Futteroptionen"));
    setWindowTitle(QStringLiteral("Futteroptionen (Futterwerte und Kosten)"));
    // The opener set the hourglass; the window waits for input once it stands.
    setSanduhrBeimZeigenAus(true);
    setModal(true);
    m_raster->setAccessibleName(QStringLiteral("Futterarten"));
    m_raster->setStartbreiten({{QStringLiteral("Futterart"), 2500}});

    auto *daten = new QGroupBox(this);
    daten->setObjectName(QStringLiteral("rahmenFutterdaten"));
    daten->setAccessibleName(QStringLiteral("Futterdaten"));
    auto *grid = new QGridLayout(daten);
    auto *bezueber = new QLabel(QStringLiteral("Futterdaten"), daten);
    bezueber->setObjectName(QStringLiteral("bezueber"));
    grid->addWidget(bezueber, 0, 0, 1, 2);
    // Row 0 holds the heading, so field i sits in grid row i+1 and the seven fields fill rows 1 to
    // 7; field 0 takes text and is 20 wide, the others take decimals and are 8 wide.
    for (int i = 0; i < 7; ++i) {
        const QString text = QString::fromUtf8(kFeldtexte[i]);
        Eingabeverhalten v;
        v.filter = i == 0 ? Tastenfilter::Text : Tastenfilter::Dezimal;
        if (i > 0)
            v.verlassen = [this, i] {
                QLineEdit *f = m_t[size_t(i)];
                f->setText(FutteroptionenLogik::wertfeldVerlassen(f->text()));
            };
        m_t[size_t(i)] = eingabefeld(QStringLiteral("t(%1)").arg(i), text, daten, v, i == 0 ? 20 : 8);
        auto *l = beschriftung(text, m_t[size_t(i)], daten);
        l->setObjectName(QStringLiteral("bezi(%1)").arg(i));
        grid->addWidget(l, i + 1, 0);
        grid->addWidget(m_t[size_t(i)], i + 1, 1);
    }
    m_kom = new QComboBox(daten);
    m_kom->setObjectName(QStringLiteral("kom(0)"));
    m_kom->setAccessibleName(QStringLiteral("Sommerfutter (J/N):"));
    // "Ja" is index 0 and "Nein" index 1; eingabeZeigen relies on this order.
    m_kom->addItems({QStringLiteral("Ja"), QStringLiteral("Nein")});
    eingabefeldEinrichten(m_kom, Eingabeverhalten{});
    auto *l7 = beschriftung(QStringLiteral("Sommerfutter (J/N):"), m_kom, daten);
    l7->setObjectName(QStringLiteral("bezi(7)"));
    // Row 8 is the first row below the seven fields.
    grid->addWidget(l7, 8, 0);
    grid->addWidget(m_kom, 8, 1);

    // The editor gets the grid, the logic and this window as its Tabellenfenster; the store,
    // overwrite, delete and list buttons come from it.
    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, kWas);
    auto *knoepfeDaten = new QHBoxLayout;
    knoepfeDaten->addWidget(m_editor->einfuegenKnopf(daten));
    knoepfeDaten->addWidget(m_editor->ueberschreibenKnopf(daten));
    knoepfeDaten->addWidget(m_editor->loeschenKnopf(daten));
    grid->addLayout(knoepfeDaten, 9, 0, 1, 2);

    auto *listenRahmen = new QGroupBox(QStringLiteral("Futteroptionen listen"), this);
    listenRahmen->setObjectName(QStringLiteral("rahmenListen"));
    auto *listenGrid = new QGridLayout(listenRahmen);
    // One saved state supplies both the eight column flags and the mitMenge flag.
    const FutteroptionenZustand zustand = FutteroptionenZustand::ausEinstellungen(*ctx.settings);
    for (int i = 0; i < 8; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kListentexte[i]), listenRahmen);
        box->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        box->setAccessibleName(box->text());
        box->setChecked(zustand.spalten[size_t(i)]);
        m_konlist[size_t(i)] = box;
        // Two checkboxes per row, so i = 5 lands in row 2, column 1; rows 0 to 3 are used and the
        // list button goes to row 4.
        listenGrid->addWidget(box, i / 2, i % 2);
    }
    listenGrid->addWidget(m_editor->listenKnopf(listenRahmen), 4, 0, 1, 2);

    auto *reorgRahmen = new QGroupBox(QStringLiteral("Futterdaten reorganisieren"), this);
    reorgRahmen->setObjectName(QStringLiteral("rahmenReorganisation"));
    auto *reorgLayout = new QVBoxLayout(reorgRahmen);
    m_kon = new QCheckBox(QStringLiteral("Mit übl. Futterration"), reorgRahmen);
    m_kon->setObjectName(QStringLiteral("kon"));
    m_kon->setAccessibleName(m_kon->text());
    m_kon->setChecked(zustand.mitMenge);
    m_meter = fortschrittsbalken(QStringLiteral("meter1"), reorgRahmen);
    auto *reorg = knopf(QStringLiteral("futterreorganisieren"), QStringLiteral("Futterdaten reorganisieren"), reorgRahmen);
    reorgLayout->addWidget(m_kon);
    reorgLayout->addWidget(reorg);
    reorgLayout->addWidget(m_meter);

    auto *einstellfutter = knopf(QStringLiteral("einstellfutter"), QStringLiteral("Einstellungen (Futter) öffnen"), this);
    const auto hilfeSchliessen = hilfeUndSchliessen();

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(listenRahmen);
    rechts->addWidget(reorgRahmen);
    rechts->addStretch();
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(daten);
    mitte->addLayout(rechts);
    auto *knoepfe = knopfzeile(hilfeSchliessen, {einstellfutter});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_raster, 1);
    layout->addLayout(mitte);
    layout->addLayout(knoepfe);

    // The default opener runs KO_Einstellungen as a modal dialog; the public member may be
    // replaced by the caller.
    einstellungsfenster = [](AppContext &c, QWidget *p) {
        KO_Einstellungen w(c, p);
        w.exec();
    };

    connect(reorg, &QPushButton::clicked, this, &KO_Futteroptionen::reorganisieren);
    connect(einstellfutter, &QPushButton::clicked, this, &KO_Futteroptionen::einstellungenOeffnen);

    // Needs m_editor, so it must stay after the editor is created.
    futterartenladen();
}

// Hands over the raw field texts unconverted; the summer-feed value is the combo's text, "Ja" or
// "Nein".
FutterEingabe KO_Futteroptionen::eingabe() const
{
    FutterEingabe e;
    e.futterart = m_t[0]->text();
    e.kosten = m_t[1]->text();
    e.menge = m_t[2]->text();
    e.trocken = m_t[3]->text();
    e.rohfaser = m_t[4]->text();
    e.rohprotein = m_t[5]->text();
    e.megajoule = m_t[6]->text();
    e.sommerfutter = m_kom->currentText();
    return e;
}

void KO_Futteroptionen::eingabeZeigen(const FutterEingabe &e)
{
    m_t[0]->setText(e.futterart);
    m_t[1]->setText(e.kosten);
    m_t[2]->setText(e.menge);
    m_t[3]->setText(e.trocken);
    m_t[4]->setText(e.rohfaser);
    m_t[5]->setText(e.rohprotein);
    m_t[6]->setText(e.megajoule);
    // Any value other than exactly "Nein", an empty text included, selects "Ja".
    m_kom->setCurrentIndex(e.sommerfutter == u"Nein" ? 1 : 0);
}

void KO_Futteroptionen::listeZeigen(const FutteroptionenListe &l)
{
    // A non-empty message takes the place of the list: it is shown as information and no list
    // window opens.
    if (!l.meldung.isEmpty())
        m_ctx.ui->message(l.meldung, Ui::Icon::Information);
    else
        output::ergebnislisteZeigen(m_ctx, l.liste, this);
}

void KO_Futteroptionen::nachSpeichern()
{
    // After a store the cursor goes back to the feed-name field for the next entry.
    m_t[0]->setFocus();
}

void KO_Futteroptionen::futterartenladen()
{
    m_editor->laden();
}

void KO_Futteroptionen::speichern(int modus)
{
    // The mode is passed through unchanged; its meaning belongs to the editor.
    m_editor->speichern(modus);
}

void KO_Futteroptionen::loeschen()
{
    m_editor->loeschen();
}

void KO_Futteroptionen::listen()
{
    m_editor->listen();
}

void KO_Futteroptionen::reorganisieren()
{
    // The question's text depends on the checkbox, and its default answer is No.
    if (m_ctx.ui->yesDefaultNo(reorganisationsfrage(m_kon->isChecked()))) {
        m_meter->setValue(0);
        m_meter->setVisible(true);
        // The run is one transaction and reports its own failure; the boundary catches the rest.
        const auto r = schreibaktionMitErgebnis(
            *m_ctx.ui,
            [&] {
                return futterreorganisieren(*m_ctx.db, m_kon->isChecked(), [this](int n, int max) {
                    // A QProgressBar with maximum 0 shows a busy indicator instead of a bar, so a
                    // run reporting max 0 still gets a range of 1.
                    m_meter->setMaximum(std::max(max, 1));
                    m_meter->setValue(n);
                });
            },
            QStringLiteral("Die Futterreorganisation"));
        // An empty r gets no message here; a run that was not carried out shows the text of its
        // first finding as critical, or an empty text when there is none.
        if (r && r->ausgefuehrt)
            m_ctx.ui->message(reorganisationErfolgreich(), Ui::Icon::Information);
        else if (r)
            m_ctx.ui->message(r->befunde.isEmpty() ? QString() : r->befunde.at(0).text, Ui::Icon::Critical);
    }
    // Also runs after a No, so the bar is always zeroed and hidden when the method returns.
    m_meter->setValue(0);
    m_meter->setVisible(false);
}

void KO_Futteroptionen::einstellungenOeffnen()
{
    // The settings are set to open on the feed page before the dialog is shown.
    FutteroptionenLogik::einstellungsseiteFutter(*m_ctx.settings);
    // The busy state is set and cleared even when no opener is set.
    m_ctx.ui->setBusy(true);
    if (einstellungsfenster)
        einstellungsfenster(m_ctx, this);
    m_ctx.ui->setBusy(false);
}

void KO_Futteroptionen::schliessen()
{
    fensterSchliessen();
}

void KO_Futteroptionen::optionenSpeichern()
{
    // The flags are collected in checkbox order, so spalten[i] matches kListentexte[i].
    FutteroptionenZustand z;
    z.mitMenge = m_kon->isChecked();
    for (size_t i = 0; i < z.spalten.size(); ++i)
        z.spalten[i] = m_konlist[i]->isChecked();
    z.inEinstellungen(*m_ctx.settings);
    m_raster->spaltenbreitenSpeichern();
}

} // namespace kerfa::feeding
