/*
 * Builds the "Sonstige Berichte" window on top of `output::Berichtsrahmen`: a sort choice, three
 * checkboxes for the animal columns, and a grid of key-figure buttons with the lactation field x.
 * Each button records its figure index and starts a run with `listen()`. `bericht` then reads all
 * options from the controls and hands them, with that index, to `sonstigerBericht`. Options are
 * loaded from the settings at the end of the constructor and written back through
 * `sonstigeSpeichern`.
 */
#include "kb_sonstigerbericht.h"


#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::reports {

namespace {

// Describes the window to the base frame. The general list button is switched off because the
// key-figure buttons start the runs.
output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Sonstigerbericht");
    a.titel = QStringLiteral("Sonstige Berichte");
    a.tierRahmen = QStringLiteral("Tier-Auswahl");
    a.schritt = output::AktuellesTier::Schritt::Maskulin;
    a.listenknopf = false;
    return a;
}

// Index i is both the id of the i-th sort radio button and the stored `sortierung` value, so the
// four entries must stay in step with the loops over 0..3.
const char *const kSortierung[] = {"Lebensnummer", "Name", "Stall/Platz", "Berechnetem Wert (absteigend)"};
const char *const kTierspalten[] = {"Lebensnummer", "Name", "Stall/Platz"};

} // namespace

KB_Sonstigerbericht::KB_Sonstigerbericht(AppContext &ctx, QWidget *parent)
    : output::Berichtsrahmen(ctx, art(), parent)
{
    auto *sortBox = new QGroupBox(QStringLiteral("Sortiert nach..."), this);
    auto *sortLayout = new QVBoxLayout(sortBox);
    m_sort = new QButtonGroup(this);
    // The button ids 0..3 are chosen so that `checkedId()` yields the stored sort value directly.
    for (int i = 0; i < 4; ++i) {
        auto *o = optionsfeld(QStringLiteral("optisort(%1)").arg(i), QString::fromUtf8(kSortierung[i]), sortBox);
        o->setAccessibleName(QStringLiteral("Sortiert nach ") + o->text());
        m_sort->addButton(o, i);
        sortLayout->addWidget(o);
    }

    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    for (int i = 0; i < 3; ++i) {
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(kTierspalten[i]), felderBox);
        felderLayout->addWidget(m_kontier[size_t(i)]);
    }

    auto *listenBox = new QGroupBox(QStringLiteral("Auszuführende Listen / Berichte"), this);
    auto *listenLayout = new QGridLayout(listenBox);
    Eingabeverhalten ziffern;
    ziffern.filter = Tastenfilter::Ziffern;
    m_x = eingabefeld(QStringLiteral("t(0)"), QStringLiteral("x ="), listenBox, ziffern, 2);
    m_x->setAccessibleName(QStringLiteral("Laktationen ab x"));
    auto *xZeile = new QHBoxLayout;
    xZeile->addWidget(beschriftung(QStringLiteral("x ="), m_x, listenBox));
    xZeile->addWidget(m_x);
    xZeile->addStretch();
    for (int i = 0; i < kAnzahlKennzahlen; ++i) {
        QPushButton *b = knopf(QStringLiteral("ok(%1)").arg(i), kennzahlKnopf(i), listenBox);
        b->setAccessibleName(kennzahlKnopf(i));
        connect(b, &QPushButton::clicked, this, [this, i] { kennzahlListen(i); });
        m_ok[size_t(i)] = b;
        // Button i goes to row i % 7, column i / 7, giving columns of seven. For example, ok(9)
        // lands in row 2, column 1, and the x field takes column 2.
        listenLayout->addWidget(b, i % 7, i / 7);
    }
    // The box of x sits beside "Tiere ab x Laktationen".
    listenLayout->addLayout(xZeile, TiereAbLaktationen, 2);

    raster()->addWidget(sortBox, 1, 0);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(felderBox);
    rechts->addStretch();
    raster()->addLayout(rechts, 0, 1, 2, 1);
    raster()->addWidget(listenBox, 2, 0, 1, 2);
    fertigstellen();

    // Runs only after `fertigstellen()`, so the stored options are shown in fully built controls.
    optionenZeigen(sonstigeLaden(*ctx.settings));
}

SonstigeOptionen KB_Sonstigerbericht::optionen() const
{
    SonstigeOptionen o;
    o.tierauswahl = tierauswahl();
    for (int i = 0; i < 3; ++i)
        o.tierspalten[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    // `checkedId()` is -1 when no radio button is checked; that case is stored as 0
    // (Lebensnummer).
    o.sortierung = qMax(0, m_sort->checkedId());
    o.laktationen = m_x->text();
    return o;
}

void KB_Sonstigerbericht::optionenZeigen(const SonstigeOptionen &o)
{
    setTierOption(o.tierauswahl.option);
    for (int i = 0; i < 3; ++i)
        m_kontier[size_t(i)]->setChecked(o.tierspalten[size_t(i)]);
    // Clamps a stored value to 0..3 so `button()` always finds a button. A stored 7 checks
    // "Berechnetem Wert", and -2 checks "Lebensnummer".
    m_sort->button(qBound(0, o.sortierung, 3))->setChecked(true);
    m_x->setText(o.laktationen);
}

void KB_Sonstigerbericht::kennzahlListen(int kennzahl)
{
    // The index must be stored before `listen()`, because `bericht` reads `m_kennzahl` to know
    // which figure to compute.
    m_kennzahl = kennzahl;
    listen();
}

Berichtsausgang KB_Sonstigerbericht::bericht(const Fortschritt &fortschritt)
{
    SonstigeOptionen o = optionen();
    // Reads fresh options from the controls and passes the working date, converted by
    // `datumlesen`, along with the chosen figure.
    Berichtsausgang ausgang = sonstigerBericht(m_kennzahl, o, *m_ctx.db, datumlesen(m_ctx.Arbeitsdatum), fortschritt);
    // Puts the options read at the start of the run back into the controls.
    optionenZeigen(o);
    return ausgang;
}

void KB_Sonstigerbericht::optionenSpeichern()
{
    sonstigeSpeichern(optionen(), *m_ctx.settings);
}

} // namespace kerfa::reports
