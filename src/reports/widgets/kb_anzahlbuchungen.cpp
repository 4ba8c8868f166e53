/*
 * Builds the booking-count report window: ten column check boxes with Alle/Keine buttons and three
 * sort radio buttons are placed in the base frame's grid. Options come from settings through
 * anzahlLaden into the widgets by optionenZeigen. optionen() reads them back for a run or for
 * saving. After a run they are shown again, because anzahlbuchungen receives them by reference.
 * All widgets are created before the last line of the constructor, since optionenZeigen
 * dereferences every one of them.
 */
#include "kb_anzahlbuchungen.h"


#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::reports {

namespace {

// Besides the name and title, the frame gets its animal-selection caption and the neuter step
// form; no booking choices are given here.
output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Anzahlbuchungen");
    a.titel = QStringLiteral("Buchungsübersicht (Anzahl Buchungen) listen");
    a.tierRahmen = QStringLiteral("Tier-Auswahl");
    a.schritt = output::AktuellesTier::Schritt::Neutrum;
    return a;
}

// The index of a caption is the id of its sort button and the value stored in
// AnzahlOptionen::sortierung, e.g. 2 sorts by Stall/Platz.
const char *const kSortierung[] = {"Lebensnummer", "Name", "Stall/Platz"};

} // namespace

KB_Anzahlbuchungen::KB_Anzahlbuchungen(AppContext &ctx, QWidget *parent)
    : output::Berichtsrahmen(ctx, art(), parent)
{
    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    // Box i takes its caption from anzahlSpalten()[i] and maps to o.spalten[i]; the bound 10 is
    // the size of m_kontier.
    for (int i = 0; i < 10; ++i) {
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i),
                                           QString::fromUtf8(anzahlSpalten()[size_t(i)].box), felderBox);
        felderLayout->addWidget(m_kontier[size_t(i)]);
    }
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alle(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"), felderBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Datenfelder") : QStringLiteral("Keine Datenfelder"));
        // i is captured by value: button 0 ticks every column box, button 1 clears them all.
        connect(b, &QPushButton::clicked, this, [this, i] {
            for (QCheckBox *k : m_kontier)
                k->setChecked(i == 0);
        });
        alleZeile->addWidget(b);
    }
    felderLayout->addLayout(alleZeile);

    auto *sortBox = new QGroupBox(QStringLiteral("Sortiert nach..."), this);
    auto *sortLayout = new QVBoxLayout(sortBox);
    m_sort = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *o = optionsfeld(QStringLiteral("optisort(%1)").arg(i), QString::fromUtf8(kSortierung[i]), sortBox);
        o->setAccessibleName(QStringLiteral("Sortiert nach ") + o->text());
        m_sort->addButton(o, i);
        sortLayout->addWidget(o);
    }

    raster()->addWidget(sortBox, 1, 0);
    // The field box spans rows 0 and 1 of column 1, beside the sort box in row 1 of column 0.
    raster()->addWidget(felderBox, 0, 1, 2, 1);
    fertigstellen();

    optionenZeigen(anzahlLaden(*ctx.settings));
}

AnzahlOptionen KB_Anzahlbuchungen::optionen() const
{
    AnzahlOptionen o;
    o.tierauswahl = tierauswahl();
    for (int i = 0; i < 10; ++i)
        o.spalten[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    // checkedId() is -1 when no sort button is checked; qMax turns that into 0, so the list is
    // sorted by Lebensnummer.
    o.sortierung = qMax(0, m_sort->checkedId());
    return o;
}

void KB_Anzahlbuchungen::optionenZeigen(const AnzahlOptionen &o)
{
    setTierOption(o.tierauswahl.option);
    for (int i = 0; i < 10; ++i)
        m_kontier[size_t(i)]->setChecked(o.spalten[size_t(i)]);
    m_sort->button(optionsindex(o.sortierung, 2))->setChecked(true);
}

Berichtsausgang KB_Anzahlbuchungen::bericht(const Fortschritt &fortschritt)
{
    AnzahlOptionen o = optionen();
    Berichtsausgang ausgang = anzahlbuchungen(o, *m_ctx.db, fortschritt);
    // anzahlbuchungen takes o by reference; showing o again puts any change the run made back into
    // the widgets.
    optionenZeigen(o);
    return ausgang;
}

void KB_Anzahlbuchungen::optionenSpeichern()
{
    anzahlSpeichern(optionen(), *m_ctx.settings);
}

} // namespace kerfa::reports
