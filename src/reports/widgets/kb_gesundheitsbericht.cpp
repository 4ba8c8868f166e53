/*
 * Builds the treatment report window. It holds three animal column boxes, a field list filled from
 * gesundheitFelder, and three optional filters, each a check box with a value list. A fixed sort
 * list completes it. The field names are read once in the constructor and serve both the list and
 * gesundheitLaden, so the stored choice is matched against the same names. After a run,
 * optionenZeigen writes back the animal option, period, column and filter ticks and the field
 * choice. It does not write back the filter texts or the sort entry.
 */
#include "kb_gesundheitsbericht.h"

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
#include <QVBoxLayout>

namespace kerfa::reports {

namespace {

output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Gesundheitsbericht");
    a.titel = QStringLiteral("Gesundheitsdaten (Behandlungen) listen");
    a.tierRahmen = QStringLiteral("Tier-Auswahl");
    a.schritt = output::AktuellesTier::Schritt::Neutrum;
    // Only two booking choices here, all bookings or a date range, read back through zeitraum().
    a.buchungsoptionen = {QStringLiteral("Alle Buchungen"), QStringLiteral("Datum von")};
    a.buchungsRahmen = QStringLiteral("Buchungs-Auswahl der Gesundheitsdaten");
    return a;
}

const char *const kTierspalten[] = {"Lebensnummer", "Name", "Stall/Platz"};
// Filter i uses kFilter[i] as the caption of its check box and its value list, and
// gesundheitAuswahlwerte(db, i) supplies its values: 0 diagnosis, 1 vet, 2 medicine.
const char *const kFilter[] = {"Nur Tiere listen mit der Diagnose:", "Nur Tiere listen mit dem behandelndem Arzt:",
                               "Nur Tiere listen mit der Medizinart:"};

} // namespace

KB_Gesundheitsbericht::KB_Gesundheitsbericht(AppContext &ctx, QWidget *parent)
    : output::Berichtsrahmen(ctx, art(), parent)
{
    db::Database &db = *ctx.db;
    const QStringList felder = gesundheitFelder(db);

    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    for (int i = 0; i < 3; ++i) {
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(kTierspalten[i]), felderBox);
        felderLayout->addWidget(m_kontier[size_t(i)]);
    }
    m_liste = output::feldliste(QStringLiteral("Zu listende Datenfelder"), felderBox);
    m_liste->addItems(felder);
    felderLayout->addWidget(m_liste);
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alle(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"), felderBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Datenfelder") : QStringLiteral("Keine Datenfelder"));
        connect(b, &QPushButton::clicked, this, [this, i] { output::feldlisteAlle(m_liste, i == 0); });
        alleZeile->addWidget(b);
    }
    felderLayout->addLayout(alleZeile);

    auto *filterLayout = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_konsonst[size_t(i)] = ankreuzfeld(QStringLiteral("konsonst(%1)").arg(i), QString::fromUtf8(kFilter[i]), this);
        m_kom[size_t(i)] = auswahlfeld(QStringLiteral("kom(%1)").arg(i), QString::fromUtf8(kFilter[i]), this,
                                       Eingabeverhalten{Tastenfilter::Text, true, true});
        m_kom[size_t(i)]->addItems(gesundheitAuswahlwerte(db, i));
        // No entry is preselected, so an untouched filter's text is empty.
        m_kom[size_t(i)]->setCurrentIndex(-1);
        // Picking a value ticks its filter.
        connect(m_kom[size_t(i)], &QComboBox::activated, this, [this, i] { m_konsonst[size_t(i)]->setChecked(true); });
        filterLayout->addWidget(m_konsonst[size_t(i)]);
        filterLayout->addWidget(m_kom[size_t(i)]);
    }
    // The fixed sort list.
    m_kom[3] = new QComboBox(this);
    m_kom[3]->setObjectName(QStringLiteral("kom(3)"));
    m_kom[3]->setAccessibleName(QStringLiteral("Sortierung nach:"));
    m_kom[3]->addItems(gesundheitSortierliste(db));
    // The sort list starts at its first entry; its current text, not its index, becomes
    // o.sortierung.
    m_kom[3]->setCurrentIndex(0);
    filterLayout->addWidget(beschriftung(QStringLiteral("Sortierung nach:"), m_kom[3], this));
    filterLayout->addWidget(m_kom[3]);
    filterLayout->addStretch();

    raster()->addWidget(felderBox, 0, 1, 2, 1);
    raster()->addLayout(filterLayout, 0, 2, 2, 1);
    fertigstellen();

    optionenZeigen(gesundheitLaden(*ctx.settings, felder));
}

GesundheitsOptionen KB_Gesundheitsbericht::optionen() const
{
    GesundheitsOptionen o;
    o.tierauswahl = tierauswahl();
    o.zeitraum = zeitraum();
    for (int i = 0; i < 3; ++i) {
        o.tierspalten[size_t(i)] = m_kontier[size_t(i)]->isChecked();
        o.filterAktiv[size_t(i)] = m_konsonst[size_t(i)]->isChecked();
        // The text is read whether or not the box is ticked; the tick travels separately in
        // filterAktiv.
        o.filterText[size_t(i)] = m_kom[size_t(i)]->currentText();
    }
    o.felder = output::feldlisteGewaehlt(m_liste);
    o.sortierung = m_kom[3]->currentText();
    return o;
}

// Filter texts and the sort choice are not written back, so after a run those lists keep what the
// user left in them.
void KB_Gesundheitsbericht::optionenZeigen(const GesundheitsOptionen &o)
{
    setTierOption(o.tierauswahl.option);
    setZeitraum(o.zeitraum);
    for (int i = 0; i < 3; ++i) {
        m_kontier[size_t(i)]->setChecked(o.tierspalten[size_t(i)]);
        m_konsonst[size_t(i)]->setChecked(o.filterAktiv[size_t(i)]);
    }
    output::feldlisteWaehlen(m_liste, o.felder);
}

Berichtsausgang KB_Gesundheitsbericht::bericht(const Fortschritt &fortschritt)
{
    GesundheitsOptionen o = optionen();
    // gesundheitsbericht gets o by reference; the next line restores into the widgets any change
    // it made to the parts optionenZeigen covers.
    Berichtsausgang ausgang = gesundheitsbericht(o, *m_ctx.db, fortschritt);
    optionenZeigen(o);
    return ausgang;
}

void KB_Gesundheitsbericht::optionenSpeichern()
{
    gesundheitSpeichern(optionen(), *m_ctx.settings);
}

} // namespace kerfa::reports
