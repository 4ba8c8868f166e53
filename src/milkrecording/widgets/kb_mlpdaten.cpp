/*
 * Builds the MLP-data report window on the report frame, including the booking choices the frame
 * takes from art, and moves options between the settings, the controls and mlpBericht. Three
 * groups (kind of data, sort order, listed columns) are built from mlpArtTexte, mlpSortierTexte
 * and four fixed field names, then filled through mlpOptionenLaden. optionen starts from the
 * loaded settings, so values with no control of their own come along: the evaluation settings from
 * slots 17, 20 and 21 and the working year. It then overwrites the rest from the controls. Slot
 * 49, the animal selection, is shared with the milk-quota window.
 */
#include "kb_mlpdaten.h"
#include "mlptierauswahl.h"

#include "core/widgets/steuerelemente.h"
#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::milkrecording {

namespace {

// The frame numbers its "Aktuelles Tier" 5; this window offers it as choice 3.
constexpr int kRahmenAktuell = 5;

output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_MLPDaten");
    a.titel = QStringLiteral("MLP-Daten listen");
    a.tierRahmen = QStringLiteral("Tier-Auswahl");
    a.schritt = output::AktuellesTier::Schritt::Maskulin;
    a.buchungsoptionen = mlpBuchungTexte();
    a.buchungsRahmen = QStringLiteral("Buchungs-Auswahl der MLP-Daten");
    return a;
}

// The last four characters of the working date as a number; if they are not a number, toInt gives
// 0.
int arbeitsjahr(const QString &arbeitsdatum)
{
    return arbeitsdatum.right(4).toInt();
}

} // namespace

MlpBerichtOptionen mlpOptionenLaden(const AppContext &ctx)
{
    const Settings &s = *ctx.settings;
    MlpBerichtOptionen o;
    o.tierauswahl = reports::optionsindex(s.wert(49), 3);
    // Each slot goes through reports::optionsindex with its highest index: 7 for the kind, 3 for
    // the sort order and 2 for the booking.
    o.art = reports::optionsindex(s.wert(50), 7);
    o.sortierung = reports::optionsindex(s.wert(51), 3);
    o.buchung = reports::optionsindex(s.wert(52), 2);
    for (int i = 0; i < 4; ++i)
        o.kontier[size_t(i)] = s.wert(53 + i) != 0;
    o.von = s.text(27);
    o.bis = s.text(28);
    // These evaluation settings are only read here; mlpOptionenSpeichern does not write slots 17,
    // 20 or 21.
    o.einstellungen.melktageLeistung305 = s.wert(17);
    o.einstellungen.maxMelktage = s.wert(20);
    o.einstellungen.maxPruefabstand = s.wert(21);
    o.einstellungen.arbeitsjahr = arbeitsjahr(ctx.Arbeitsdatum);
    return o;
}

void mlpOptionenSpeichern(const MlpBerichtOptionen &o, AppContext &ctx)
{
    Settings &s = *ctx.settings;
    s.setWert(49, o.tierauswahl);
    s.setWert(50, o.art);
    s.setWert(51, o.sortierung);
    s.setWert(52, o.buchung);
    for (int i = 0; i < 4; ++i)
        s.setWert(53 + i, o.kontier[size_t(i)] ? 1 : 0);
    s.setText(27, o.von);
    s.setText(28, o.bis);
}

KB_MLPDaten::KB_MLPDaten(AppContext &ctx, QWidget *parent)
    : Berichtsrahmen(ctx, art(), parent)
{
    mlpTierauswahlEinrichten(*this);

    auto *artBox = new QGroupBox(QStringLiteral("Zu listende MLP-Daten"), this);
    auto *artLayout = new QVBoxLayout(artBox);
    m_art = new QButtonGroup(this);
    for (int i = 0; i < mlpArtTexte().size(); ++i) {
        auto *b = optionsfeld(QStringLiteral("optibeweg(%1)").arg(i), mlpArtTexte().at(i), artBox);
        m_art->addButton(b, i);
        artLayout->addWidget(b);
    }

    auto *sortBox = new QGroupBox(QStringLiteral("Listing sortieren nach... (nur MLP-Prüfungsdaten)"), this);
    auto *sortLayout = new QVBoxLayout(sortBox);
    m_sort = new QButtonGroup(this);
    for (int i = 0; i < mlpSortierTexte().size(); ++i) {
        auto *b = optionsfeld(QStringLiteral("optisort(%1)").arg(i), mlpSortierTexte().at(i), sortBox);
        // The accessible name repeats the box caption, since the option text alone does not say
        // what it sorts.
        b->setAccessibleName(QStringLiteral("Sortieren nach ") + mlpSortierTexte().at(i));
        m_sort->addButton(b, i);
        sortLayout->addWidget(b);
    }

    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    static const char *const kFelder[] = {"Lebensnummer", "Name", "Stall- / Platznummer", "Leistungsgruppierung"};
    for (int i = 0; i < 4; ++i) {
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(kFelder[i]), felderBox);
        felderLayout->addWidget(m_kontier[size_t(i)]);
    }

    raster()->addWidget(artBox, 0, 1);
    raster()->addWidget(sortBox, 1, 1);
    raster()->addWidget(felderBox, 2, 1);
    fertigstellen();

    optionenZeigen(mlpOptionenLaden(ctx));
}

MlpBerichtOptionen KB_MLPDaten::optionen() const
{
    // Starting from the settings keeps the evaluation values and the working year, which no
    // control holds.
    MlpBerichtOptionen o = mlpOptionenLaden(m_ctx);
    const reports::Tierauswahl t = tierauswahl();
    o.tierauswahl = t.option == kRahmenAktuell ? 3 : qBound(0, t.option, 2);
    o.aktuellesTier = t.aktuellesTier;
    // checkedId is -1 when nothing is checked, which becomes option 0.
    o.art = qMax(0, m_art->checkedId());
    o.sortierung = qMax(0, m_sort->checkedId());
    o.buchung = buchung();
    o.von = datum(0);
    o.bis = datum(1);
    for (int i = 0; i < 4; ++i)
        o.kontier[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    return o;
}

void KB_MLPDaten::optionenZeigen(const MlpBerichtOptionen &o)
{
    setTierOption(o.tierauswahl == 3 ? kRahmenAktuell : qBound(0, o.tierauswahl, 2));
    m_art->button(reports::optionsindex(o.art, 7))->setChecked(true);
    m_sort->button(reports::optionsindex(o.sortierung, 3))->setChecked(true);
    setBuchung(reports::optionsindex(o.buchung, 2));
    setDatum(0, o.von);
    setDatum(1, o.bis);
    for (int i = 0; i < 4; ++i)
        m_kontier[size_t(i)]->setChecked(o.kontier[size_t(i)]);
}

reports::Berichtsausgang KB_MLPDaten::bericht(const Fortschritt &fortschritt)
{
    MlpBerichtOptionen o = optionen();
    // After the run the end date and the column boxes are refilled from o, so what mlpBericht left
    // there is shown and later stored.
    reports::Berichtsausgang ausgang = mlpBericht(o, *m_ctx.db, fortschritt);
    // The corrections of the run (end date, ticked columns) stay visible.
    setDatum(1, o.bis);
    for (int i = 0; i < 4; ++i)
        m_kontier[size_t(i)]->setChecked(o.kontier[size_t(i)]);
    return ausgang;
}

void KB_MLPDaten::optionenSpeichern()
{
    mlpOptionenSpeichern(optionen(), m_ctx);
}

} // namespace kerfa::milkrecording
