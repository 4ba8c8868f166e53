/*
 * Builds the movement-data report window. It adds a blank-line option under the animal selection,
 * one radio button per event table, three sort buttons, three animal-column boxes and a field list
 * whose content depends on the chosen table. Clicking a table calls tabelleWaehlen, which reads
 * the options, lets bewegungTabelleWaehlen update them and the settings for that table's fields,
 * and shows them again. A run reads the options from the widgets and calls bewegungsbericht. It
 * keeps the table's field choice unless the outcome is Befunde, then shows the possibly changed
 * options.
 */
#include "kb_bewegungsbericht.h"

#include "output/widgets/fensterteile.h"

#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::reports {

namespace {

// This frame gets three booking choices (all bookings, a date range, or only the newest booking
// per animal) and its own caption for the booking box.
output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Bewegungsbericht");
    a.titel = QStringLiteral("Bewegungsdaten listen");
    a.tierRahmen = QStringLiteral("Tier-Auswahl");
    a.schritt = output::AktuellesTier::Schritt::Neutrum;
    a.buchungsoptionen = {QStringLiteral("Alle Buchungen"), QStringLiteral("Datum von"),
                          QStringLiteral("Nur die letzte (aktuellste) Buchung je Tier")};
    a.buchungsRahmen = QStringLiteral("Buchungsauswahl der Bewegungsdaten");
    return a;
}

// Each caption serves twice: as sort button i and as animal column box i, so sortierung and
// tierspalten share this index order.
const char *const kTierspalten[] = {"Lebensnummer", "Name", "Stall/Platz"};

} // namespace

KB_Bewegungsbericht::KB_Bewegungsbericht(AppContext &ctx, QWidget *parent)
    : output::Berichtsrahmen(ctx, art(), parent)
{
    m_tierleer = ankreuzfeld(QStringLiteral("tierleer"), QStringLiteral("Zwischen den Tieren eine Leerzeile einfügen"), this);
    tierauswahlLayout()->addWidget(m_tierleer);

    auto *bewegBox = new QGroupBox(QStringLiteral("Zu listende Bewegungsdaten"), this);
    auto *bewegLayout = new QVBoxLayout(bewegBox);
    m_beweg = new QButtonGroup(this);
    // The button id is the index into bewegungTabellen(), stored as BewegungsOptionen::tabelle and
    // passed to bewegungFelder.
    for (int i = 0; i < int(bewegungTabellen().size()); ++i) {
        auto *o = optionsfeld(QStringLiteral("optibeweg(%1)").arg(i),
                              QString::fromUtf8(bewegungTabellen()[size_t(i)].beschriftung), bewegBox);
        m_beweg->addButton(o, i);
        bewegLayout->addWidget(o);
    }
    // idClicked is emitted on clicks, not on setChecked, so optionenZeigen checking a table button
    // does not re-enter tabelleWaehlen.
    connect(m_beweg, &QButtonGroup::idClicked, this, &KB_Bewegungsbericht::tabelleWaehlen);

    auto *sortBox = new QGroupBox(QStringLiteral("Sortiert nach..."), this);
    auto *sortLayout = new QVBoxLayout(sortBox);
    m_sort = new QButtonGroup(this);
    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    for (int i = 0; i < 3; ++i) {
        auto *o = optionsfeld(QStringLiteral("optisort(%1)").arg(i), QString::fromUtf8(kTierspalten[i]), sortBox);
        o->setAccessibleName(QStringLiteral("Sortiert nach ") + o->text());
        m_sort->addButton(o, i);
        sortLayout->addWidget(o);
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(kTierspalten[i]), felderBox);
        felderLayout->addWidget(m_kontier[size_t(i)]);
    }
    m_liste = output::feldliste(QStringLiteral("Zu listende Datenfelder"), felderBox);
    felderLayout->addWidget(m_liste);
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alletier(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"),
                        felderBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Datenfelder") : QStringLiteral("Keine Datenfelder"));
        // Alle/Keine act on the field list only; the three animal column boxes keep their state.
        connect(b, &QPushButton::clicked, this, [this, i] { output::feldlisteAlle(m_liste, i == 0); });
        alleZeile->addWidget(b);
    }
    felderLayout->addLayout(alleZeile);

    auto *mitte = new QVBoxLayout;
    mitte->addWidget(bewegBox);
    mitte->addWidget(sortBox);
    raster()->addLayout(mitte, 0, 1, 2, 1);
    raster()->addWidget(felderBox, 0, 2, 2, 1);
    fertigstellen();

    // The table stored under setting 157 decides which fields bewegungFelder offers, so it is read
    // before bewegungLaden builds the options against that field list.
    const int tabelle = optionsindex(ctx.settings->wert(157), 10);
    optionenZeigen(bewegungLaden(*ctx.settings, bewegungFelder(*ctx.db, tabelle)));
}

BewegungsOptionen KB_Bewegungsbericht::optionen() const
{
    BewegungsOptionen o;
    o.tierauswahl = tierauswahl();
    o.leerzeile = m_tierleer->isChecked();
    // -1, when no table button is checked, becomes table 0.
    o.tabelle = qMax(0, m_beweg->checkedId());
    o.buchung = buchung();
    o.von = datum(0);
    o.bis = datum(1);
    o.sortierung = qMax(0, m_sort->checkedId());
    for (int i = 0; i < 3; ++i)
        o.tierspalten[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    o.felder = output::feldlisteGewaehlt(m_liste);
    return o;
}

void KB_Bewegungsbericht::optionenZeigen(const BewegungsOptionen &o)
{
    setTierOption(o.tierauswahl.option);
    m_tierleer->setChecked(o.leerzeile);
    m_beweg->button(optionsindex(o.tabelle, 10))->setChecked(true);
    setBuchung(o.buchung);
    setDatum(0, o.von);
    setDatum(1, o.bis);
    m_sort->button(optionsindex(o.sortierung, 2))->setChecked(true);
    for (int i = 0; i < 3; ++i)
        m_kontier[size_t(i)]->setChecked(o.tierspalten[size_t(i)]);
    // The list is refilled for o.tabelle on every show, because each table offers different
    // fields; feldlisteFuellen gets both the offer and the chosen fields.
    const QStringList angebot = bewegungFelder(*m_ctx.db, o.tabelle);
    output::feldlisteFuellen(m_liste, angebot, o.felder);
}

void KB_Bewegungsbericht::tabelleWaehlen(int k)
{
    // Reading the options first keeps every other choice in the window across the table switch;
    // only what bewegungTabelleWaehlen changes for table k differs when they are shown again.
    BewegungsOptionen o = optionen();
    bewegungTabelleWaehlen(o, k, *m_ctx.settings, bewegungFelder(*m_ctx.db, k));
    optionenZeigen(o);
}

Berichtsausgang KB_Bewegungsbericht::bericht(const Fortschritt &fortschritt)
{
    BewegungsOptionen o = optionen();
    Berichtsausgang ausgang = bewegungsbericht(o, *m_ctx.db, fortschritt);
    // The field choice of the table is kept by every run that passed its checks.
    if (ausgang.art != Berichtsausgang::Art::Befunde)
        bewegungFeldauswahlSpeichern(o, *m_ctx.settings);
    // bewegungsbericht may have changed o, and the field list is rebuilt for o.tabelle, so the
    // window shows what the run used.
    optionenZeigen(o);
    return ausgang;
}

void KB_Bewegungsbericht::optionenSpeichern()
{
    bewegungSpeichern(optionen(), *m_ctx.settings);
}

} // namespace kerfa::reports
