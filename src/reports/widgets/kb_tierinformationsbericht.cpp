/*
 * Builds the "Tierinformationen listen" window. It adds a seventh animal choice, "Tiere der
 * Abgangsursache", with its reason list, a sort field, two checkboxes for the output form, nine
 * checkboxes for the event tables and a list of the Tierdaten fields. The field names are read
 * once into `m_felder`. They fill both the sort combobox and the field list, and are passed to
 * loading and saving so stored names match list entries. Reactive clicks take a round trip:
 * `optionen()` reads the controls, a `tierinfo*` helper changes the `TierinfoOptionen`, and
 * `optionenZeigen` writes them back. That keeps the rules in those helpers and the controls only a
 * mirror of the options.
 */
#include "kb_tierinformationsbericht.h"

#include "output/widgets/fensterteile.h"

#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/widgets/steuerelemente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::reports {

namespace {

// Unlike the other report windows, this one also asks the base frame for a booking frame with two
// choices: all bookings, or from a date.
output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Tierinformationsbericht");
    a.titel = QStringLiteral("Tierinformationen listen");
    a.tierRahmen = QStringLiteral("Tierauswahl");
    a.schritt = output::AktuellesTier::Schritt::Maskulin;
    a.buchungsoptionen = {QStringLiteral("Alle Buchungen"), QStringLiteral("Datum von")};
    a.buchungsRahmen = QStringLiteral("Buchungs-Auswahl der Bewegungsdaten");
    return a;
}

} // namespace

// `m_felder` is filled in the initializer list because the sort combobox and the field list are
// populated from it further down the body.
KB_Tierinformationsbericht::KB_Tierinformationsbericht(AppContext &ctx, QWidget *parent)
    : output::Berichtsrahmen(ctx, art(), parent), m_felder(tierdatenFelder(*ctx.db))
{
    // Choice 6 with the departure reasons below it.
    m_option6 = optionsfeld(QStringLiteral("optitieraus(6)"), QStringLiteral("Tiere der Abgangsursache"), this);
    // Registers the radio button as choice 6, so `setTierOption(6)` and `tierauswahl()` can refer
    // to it by number.
    tierOptionHinzufuegen(6, m_option6);
    m_kom = auswahlfeld(QStringLiteral("kom"), QStringLiteral("Abgangsursache"), this,
                        Eingabeverhalten{Tastenfilter::Text, true, true});
    m_kom->addItems(abgangsursachen(*ctx.db));
    // Starts with no reason selected, so `currentText()` stays empty until the user picks one.
    m_kom->setCurrentIndex(-1);
    tierauswahlLayout()->addWidget(m_kom);
    // `activated` is emitted only on a user choice, so choosing a reason checks choice 6 without
    // reacting to the programmatic `setCurrentIndex` above.
    connect(m_kom, &QComboBox::activated, this, [this] {
        m_option6->setChecked(true);
        aktivieren();
    });

    // Sort field and the two forms.
    auto *rechts = new QVBoxLayout;
    m_komsort = new QComboBox(this);
    m_komsort->setObjectName(QStringLiteral("komsort"));
    m_komsort->setAccessibleName(QStringLiteral("Sortiert nach:"));
    // Uses the same list as `m_liste`, so a combobox index equals an index into `m_felder`, which
    // `optionenZeigen` relies on with `indexOf`.
    m_komsort->addItems(m_felder);
    auto *sortZeile = new QHBoxLayout;
    sortZeile->addWidget(beschriftung(QStringLiteral("Sortiert nach:"), m_komsort, this));
    sortZeile->addWidget(m_komsort, 1);
    rechts->addLayout(sortZeile);
    m_kontabelle = ankreuzfeld(QStringLiteral("kontabelle"), QStringLiteral("Die tierbezogenen Daten tabelarisch listen?"), this);
    m_konereignis = ankreuzfeld(QStringLiteral("konereignis"),
                                QStringLiteral("Die Bewegungsdaten als Ereignisbericht (Datumsortiert) listen?"), this);
    rechts->addWidget(m_kontabelle);
    rechts->addWidget(m_konereignis);
    // Reacts only to user clicks, so setting the checkbox in `optionenZeigen` does not re-enter
    // this handler.
    connect(m_konereignis, &QCheckBox::clicked, this, &KB_Tierinformationsbericht::ereignisberichtGeklickt);

    // The event tables.
    auto *tabellenBox = new QGroupBox(QStringLiteral("Zu listende Bewegungsdaten"), this);
    auto *tabellenLayout = new QVBoxLayout(tabellenBox);
    // Checkbox i is labelled from `tierinfoTabellen()[i]` and mirrors `o.tabellen[i]`, so both
    // arrays must keep the same nine-entry order.
    for (int i = 0; i < 9; ++i) {
        m_konlist[size_t(i)] = ankreuzfeld(QStringLiteral("konlist(%1)").arg(i),
                                           QString::fromUtf8(tierinfoTabellen()[size_t(i)].box), tabellenBox);
        tabellenLayout->addWidget(m_konlist[size_t(i)]);
    }
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("allelist(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"),
                        tabellenBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Bewegungsdaten") : QStringLiteral("Keine Bewegungsdaten"));
        // Button 0 checks every event table and button 1 clears them. Both go through the options
        // round trip so `tierinfoAlleTabellen` can apply its rules.
        connect(b, &QPushButton::clicked, this, [this, i] { alleTabellen(i == 0); });
        alleZeile->addWidget(b);
    }
    tabellenLayout->addLayout(alleZeile);
    rechts->addWidget(tabellenBox);

    // The fields of Tierdaten.
    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    m_liste = output::feldliste(QStringLiteral("Zu listende Datenfelder"), felderBox);
    m_liste->addItems(m_felder);
    felderLayout->addWidget(m_liste);
    auto *felderZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alletier(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"),
                        felderBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Datenfelder") : QStringLiteral("Keine Datenfelder"));
        // These buttons act on the field list directly, without the options round trip.
        connect(b, &QPushButton::clicked, this, [this, i] { output::feldlisteAlle(m_liste, i == 0); });
        felderZeile->addWidget(b);
    }
    felderLayout->addLayout(felderZeile);

    raster()->addLayout(rechts, 0, 1, 2, 1);
    raster()->addWidget(felderBox, 0, 2, 2, 1);
    fertigstellen();

    optionenZeigen(tierinfoLaden(*ctx.settings, m_felder));
}

TierinfoOptionen KB_Tierinformationsbericht::optionen() const
{
    TierinfoOptionen o;
    o.tierauswahl = tierauswahl();
    // The reason is taken from the combobox whichever animal choice is checked; it is empty if
    // none was ever picked.
    o.tierauswahl.abgangsursache = m_kom->currentText();
    o.zeitraum = zeitraum();
    for (int i = 0; i < 9; ++i)
        o.tabellen[size_t(i)] = m_konlist[size_t(i)]->isChecked();
    o.ereignisbericht = m_konereignis->isChecked();
    o.tabellarisch = m_kontabelle->isChecked();
    // With no sort field selected (index -1), the choice falls back to
    // `tierinfoSortierfeld(m_felder, -1)`.
    o.sortierfeld = m_komsort->currentIndex() >= 0 ? m_komsort->currentText() : tierinfoSortierfeld(m_felder, -1);
    o.felder = output::feldlisteGewaehlt(m_liste);
    return o;
}

void KB_Tierinformationsbericht::optionenZeigen(const TierinfoOptionen &o)
{
    setTierOption(o.tierauswahl.option);
    setZeitraum(o.zeitraum);
    for (int i = 0; i < 9; ++i)
        m_konlist[size_t(i)]->setChecked(o.tabellen[size_t(i)]);
    // The Futterdaten table is disabled while the event report is on. Its checked state is still
    // taken from the options.
    m_konlist[kFutterdatenBox]->setEnabled(!o.ereignisbericht);
    m_konereignis->setChecked(o.ereignisbericht);
    m_kontabelle->setChecked(o.tabellarisch);
    // A stored field name missing from `m_felder` gives -1, which leaves the combobox empty, so
    // the next `optionen()` uses the fallback sort field.
    m_komsort->setCurrentIndex(int(m_felder.indexOf(o.sortierfeld)));
    output::feldlisteWaehlen(m_liste, o.felder);
}

void KB_Tierinformationsbericht::ereignisberichtGeklickt()
{
    // Reads the current controls, lets `tierinfoEreignisberichtGeklickt` adjust dependent options,
    // and shows the result, which also re-evaluates the Futterdaten box.
    TierinfoOptionen o = optionen();
    tierinfoEreignisberichtGeklickt(o);
    optionenZeigen(o);
}

void KB_Tierinformationsbericht::alleTabellen(bool alle)
{
    TierinfoOptionen o = optionen();
    tierinfoAlleTabellen(o, alle);
    optionenZeigen(o);
}

Berichtsausgang KB_Tierinformationsbericht::bericht(const Fortschritt &fortschritt)
{
    TierinfoOptionen o = optionen();
    // The report works on the options as read here; the controls are refreshed from the same value
    // afterwards.
    Berichtsausgang ausgang = tierinformationsbericht(o, *m_ctx.db, fortschritt);
    optionenZeigen(o);
    return ausgang;
}

void KB_Tierinformationsbericht::optionenSpeichern()
{
    // `m_felder` is passed so the chosen fields can be stored against the table's field names.
    tierinfoSpeichern(optionen(), *m_ctx.settings, m_felder);
}

} // namespace kerfa::reports
