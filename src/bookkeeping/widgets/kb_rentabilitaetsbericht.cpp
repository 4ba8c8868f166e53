/*
 * Builds the profitability report window on the shared report frame, keeps its choices in numbered
 * settings slots, and runs the report. Check boxes sit in m_kontier by index: 0..15 value columns,
 * 16 the sum row, 17..19 animal columns, 20..24 farm rows; m_t holds the two year boxes and
 * m_tzahl the two feed shares and two flat amounts. A run first completes any box still in focus,
 * then completes and checks the choices with rentabilitaetVervollstaendigen and writes the
 * completed values back. It then builds a Rentabilitaetslauf and computes the list with
 * RentabilitaetLogik, turning a database error into an error outcome.
 */
#include "kb_rentabilitaetsbericht.h"

#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace kerfa::bookkeeping {

namespace {


// Runs its action on every key pressed in the box it watches, also on a key the digit filter
// drops: any key in a year box chooses the period, any key in a number box ticks its column.
class JedeTaste : public QObject
{
public:
    // The filter is a child of the box it watches, so it is deleted with that box.
    JedeTaste(QObject *parent, std::function<void()> aktion) : QObject(parent), m_aktion(std::move(aktion)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The base call returns false, so the key still reaches the box and its digit filter after
        // the action has run.
        if (e->type() == QEvent::KeyPress)
            m_aktion();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_aktion;
};

output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Rentabelitätsbericht");
    a.titel = QStringLiteral("Rentabilitätsberechnung");
    a.tierRahmen = QStringLiteral("Tierauswahl");
    a.schritt = output::AktuellesTier::Schritt::Maskulin;
    return a;
}

// The check box texts of the value columns 0..15 and of the sum row (16).
const char *const kWertTexte[] = {"Rinderndaten-Kosten",
                                  "Besamungskosten",
                                  "Trächtigkeitsfeststellungkosten",
                                  "Trockenstellungskosten",
                                  "Geburtenzugangskosten",
                                  "Gesundheitsdaten-Kosten",
                                  "Futterkosten",
                                  "Tiereinkaufskosten bei Tierzugängen",
                                  "Kostenpauschale von",
                                  "Milcheinnahmen (aus Durchschn.-MLP-Daten)",
                                  "Kälberwerte aus den Geburtenzugängen",
                                  "Tierverkaufseinnahmen bei Tierabgängen",
                                  "Einnahmenpauschale von",
                                  "Summe der Ausgaben",
                                  "Summe der Einnahmen",
                                  "Differenz aus Einnahmen/Ausgaben",
                                  "Summe der Kosten / Einnahmen addieren"};
// Texts of the animal column boxes 17..19 and, below, of the farm boxes 20..24, in the order of
// Betriebsbetraege.
const char *const kTierTexte[] = {"Lebensnummer", "Name", "Stall/Platz"};
const char *const kBetriebTexte[] = {"Einnahmen aus Verkäufen", "Ausgaben aus Einkäufen",
                                     "Einnahmen aus Betriebseinnahmen", "Ausgaben aus Betriebskosten",
                                     "Einnahmen aus Milchverkäufen"};

// Settings slots of the window's choices; each range holds one slot per box in index order, so the
// 17 value boxes 0..16 take 179 to 195.
constexpr int kSlotTierauswahl = 152;
constexpr int kSlotBuchung = 88;
constexpr int kSlotMilch = 87;
constexpr int kSlotWerte = 179;      // ..195
constexpr int kSlotBetrieb = 196;    // ..200
constexpr int kSlotTierspalten = 154; // ..156
constexpr int kTextJahr = 58;        // 58, 59
constexpr int kTextZahlen = 52;      // ..55

// A sunken horizontal line separating the animal columns from the value columns, and the value
// columns from the buttons.
QFrame *linie(QWidget *parent)
{
    auto *l = new QFrame(parent);
    l->setObjectName(QStringLiteral("Linie1"));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

RentabilitaetsOptionen rentabilitaetsoptionenLaden(const Settings &s)
{
    RentabilitaetsOptionen o;
    // optionsindex gets the group's highest index: animal choices 0..5, and 0..1 for the period
    // and milk options.
    o.tierauswahl = reports::optionsindex(s.wert(kSlotTierauswahl), 5);
    o.buchung = reports::optionsindex(s.wert(kSlotBuchung), 1);
    o.milchkorrektur = reports::optionsindex(s.wert(kSlotMilch), 1);
    // The 17 value slots include the sum row 16; any nonzero stored value counts as ticked.
    for (int i = 0; i < 17; ++i)
        o.werte[size_t(i)] = s.wert(kSlotWerte + i) != 0;
    for (int i = 0; i < 5; ++i)
        o.betrieb[size_t(i)] = s.wert(kSlotBetrieb + i) != 0;
    for (int i = 0; i < 3; ++i)
        o.tierspalten[size_t(i)] = s.wert(kSlotTierspalten + i) != 0;
    o.jahrVon = s.text(kTextJahr);
    o.jahrBis = s.text(kTextJahr + 1);
    for (int i = 0; i < 4; ++i)
        o.zahlen[size_t(i)] = s.text(kTextZahlen + i);
    return o;
}

// Writes the same slots loading reads; each box as 1 or 0, so loading reads it back unchanged.
void rentabilitaetsoptionenSpeichern(const RentabilitaetsOptionen &o, Settings &s)
{
    s.setWert(kSlotTierauswahl, o.tierauswahl);
    s.setWert(kSlotBuchung, o.buchung);
    s.setWert(kSlotMilch, o.milchkorrektur);
    for (int i = 0; i < 17; ++i)
        s.setWert(kSlotWerte + i, o.werte[size_t(i)] ? 1 : 0);
    for (int i = 0; i < 5; ++i)
        s.setWert(kSlotBetrieb + i, o.betrieb[size_t(i)] ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        s.setWert(kSlotTierspalten + i, o.tierspalten[size_t(i)] ? 1 : 0);
    s.setText(kTextJahr, o.jahrVon);
    s.setText(kTextJahr + 1, o.jahrBis);
    for (int i = 0; i < 4; ++i)
        s.setText(kTextZahlen + i, o.zahlen[size_t(i)]);
}

KB_Rentabelitaetsbericht::KB_Rentabelitaetsbericht(AppContext &ctx, QWidget *parent)
    : Berichtsrahmen(ctx, art(), parent)
{
    // Period: "Alle Buchungen" or "Wirtschaftsjahr von" t(0) "bis" t(1).
    auto *buchungBox = new QGroupBox(QStringLiteral("Buchungs-Auswahl"), this);
    buchungBox->setObjectName(QStringLiteral("Frame1(1)"));
    auto *buchungLayout = new QVBoxLayout(buchungBox);
    m_buchung = new QButtonGroup(this);
    auto *alle = optionsfeld(QStringLiteral("optibuch(0)"), QStringLiteral("Alle Buchungen"), buchungBox);
    auto *jahre = optionsfeld(QStringLiteral("optibuch(1)"), QStringLiteral("Wirtschaftsjahr von"), buchungBox);
    // The button ids 0 and 1 are what checkedId returns and the period option stores; "Alle
    // Buchungen" holds only until the stored options are shown at the end of the constructor.
    m_buchung->addButton(alle, 0);
    m_buchung->addButton(jahre, 1);
    alle->setChecked(true);
    buchungLayout->addWidget(alle);
    auto *jahrZeile = new QHBoxLayout;
    jahrZeile->addWidget(jahre);
    for (int i = 0; i < 2; ++i) {
        Eingabeverhalten v;
        v.filter = Tastenfilter::Ziffern;
        // Leaving a year box completes its text through jahrVerlassen.
        v.verlassen = [this, i] { jahrVerlassen(i); };
        m_t[size_t(i)] = eingabefeld(QStringLiteral("t(%1)").arg(i),
                                     i == 0 ? QStringLiteral("Wirtschaftsjahr von") : QStringLiteral("Wirtschaftsjahr bis"),
                                     buchungBox, v, 4);
        // Typing into a year box chooses the period.
        m_t[size_t(i)]->installEventFilter(new JedeTaste(m_t[size_t(i)], [this] { m_buchung->button(1)->setChecked(true); }));
        if (i == 1) {
            auto *bis = new QLabel(QStringLiteral("bis"), buchungBox);
            // The label "bis" is tied to the second year box as its buddy.
            bis->setBuddy(m_t[1]);
            jahrZeile->addWidget(bis);
        }
        jahrZeile->addWidget(m_t[size_t(i)]);
    }
    jahrZeile->addStretch();
    buchungLayout->addLayout(jahrZeile);

    // The farm rows of the three ledgers.
    auto *betriebBox = new QGroupBox(QStringLiteral("Kostenauswahl (betriebliche Kosten)"), this);
    betriebBox->setObjectName(QStringLiteral("Frame1(2)"));
    auto *betriebLayout = new QVBoxLayout(betriebBox);
    for (int i = 0; i < 5; ++i) {
        // The farm boxes take indices 20..24, the same numbers Betriebsbetraege uses for its rows.
        m_kontier[size_t(20 + i)] =
            ankreuzfeld(QStringLiteral("kontier(%1)").arg(20 + i), QString::fromUtf8(kBetriebTexte[i]), betriebBox);
        betriebLayout->addWidget(m_kontier[size_t(20 + i)]);
    }
    auto *betriebKnoepfe = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = knopf(QStringLiteral("allebetrkost(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"),
                               betriebBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle betrieblichen Kosten") : QStringLiteral("Keine betrieblichen Kosten"));
        // Button 0 ("Alle") ticks all five farm boxes, button 1 ("Keine") clears them.
        connect(b, &QPushButton::clicked, this, [this, i] { betriebSetzen(i == 0); });
        betriebKnoepfe->addWidget(b);
    }
    betriebKnoepfe->addStretch();
    betriebLayout->addLayout(betriebKnoepfe);

    // The columns to list.
    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    felderBox->setObjectName(QStringLiteral("Frame1(0)"));
    auto *felder = new QVBoxLayout(felderBox);
    for (int i = 0; i < 3; ++i) {
        // The animal column boxes are placed above the line; the value boxes below are only
        // created here and laid out later among the number boxes.
        m_kontier[size_t(17 + i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(17 + i), QString::fromUtf8(kTierTexte[i]), felderBox);
        felder->addWidget(m_kontier[size_t(17 + i)]);
    }
    felder->addWidget(linie(felderBox));
    for (int i = 0; i <= 16; ++i)
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(kWertTexte[i]), felderBox);

    // Boxes 0 and 1 are feed shares (digits, at most 3 characters), boxes 2 and 3 flat amounts
    // (decimal, up to 9); leaving a share box also rewrites the other share, leaving an amount box
    // reformats it.
    const auto zahlfeld = [this, felderBox](int i, const QString &name) {
        Eingabeverhalten v;
        v.filter = i < 2 ? Tastenfilter::Ziffern : Tastenfilter::Dezimal;
        if (i < 2)
            v.verlassen = [this, i] { futterVerlassen(i); };
        else
            v.verlassen = [this, i] { pauschaleVerlassen(i); };
        QLineEdit *e = eingabefeld(QStringLiteral("tzahl(%1)").arg(i), name, felderBox, v, i < 2 ? 3 : 9);
        // Typing into a box ticks the column it belongs to.
        const int spalte = i < 2 ? 6 : (i == 2 ? 8 : 12);
        e->installEventFilter(new JedeTaste(e, [this, spalte] { m_kontier[size_t(spalte)]->setChecked(true); }));
        m_tzahl[size_t(i)] = e;
        return e;
    };
    // One row: the leading widget (a label or a check box), the number box, then the unit text,
    // pushed to the left by a stretch.
    const auto zeile = [felderBox](QWidget *links, QWidget *feld, const QString &danach) {
        auto *z = new QHBoxLayout;
        z->addWidget(links);
        z->addWidget(feld);
        auto *l = new QLabel(danach, felderBox);
        l->setObjectName(QStringLiteral("Bezeichnung1"));
        z->addWidget(l);
        z->addStretch();
        return z;
    };
    const auto label = [felderBox](const QString &text, QWidget *feld) {
        QLabel *l = beschriftung(text, feld, felderBox);
        l->setObjectName(QStringLiteral("Bezeichnung1"));
        return l;
    };
    for (int i = 0; i <= 6; ++i)
        felder->addWidget(m_kontier[size_t(i)]);
    QLineEdit *sommer = zahlfeld(0, QStringLiteral("Sommerfutter zu"));
    felder->addLayout(zeile(label(QStringLiteral("Sommerfutter zu"), sommer), sommer, QStringLiteral("%")));
    QLineEdit *winter = zahlfeld(1, QStringLiteral("Winterfutter zu"));
    felder->addLayout(zeile(label(QStringLiteral("Winterfutter zu"), winter), winter, QStringLiteral("%")));
    // The value boxes follow the order of kWertTexte, with each number row placed after the column
    // it belongs to.
    felder->addWidget(m_kontier[7]);
    felder->addLayout(zeile(m_kontier[8], zahlfeld(2, QStringLiteral("Kostenpauschale je Tier")), QStringLiteral("je Tier")));
    felder->addWidget(m_kontier[9]);
    m_milch = new QButtonGroup(this);
    const char *const milchTexte[] = {"Ohne Milchkorrekturbeträgen", "Mit Milchkorrekturbeträgen"};
    for (int i = 0; i < 2; ++i) {
        QRadioButton *o = optionsfeld(QStringLiteral("optimilchkorrektur(%1)").arg(i), QString::fromUtf8(milchTexte[i]), felderBox);
        m_milch->addButton(o, i);
        // Choosing how the milk is priced ticks the milk income.
        connect(o, &QRadioButton::clicked, this, [this] { m_kontier[9]->setChecked(true); });
        auto *z = new QHBoxLayout;
        z->addSpacing(20);
        z->addWidget(o);
        felder->addLayout(z);
    }
    // Without premiums is the default until stored options are shown.
    m_milch->button(0)->setChecked(true);
    felder->addWidget(m_kontier[10]);
    felder->addWidget(m_kontier[11]);
    felder->addLayout(zeile(m_kontier[12], zahlfeld(3, QStringLiteral("Einnahmenpauschale je Tier")), QStringLiteral("je Tier")));
    for (int i = 13; i <= 15; ++i)
        felder->addWidget(m_kontier[size_t(i)]);
    felder->addWidget(linie(felderBox));
    // "Alle" and "Keine" beside the last field: the column of fields fits a screen 768 pixels high.
    auto *felderKnoepfe = new QHBoxLayout;
    // The sum row box 16 shares its line with the "Alle" and "Keine" buttons.
    felderKnoepfe->addWidget(m_kontier[16]);
    felderKnoepfe->addStretch();
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = knopf(QStringLiteral("alletier(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"), felderBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Datenfelder") : QStringLiteral("Keine Datenfelder"));
        // wertspaltenSetzen sets boxes 0..19: value columns, sum row and animal columns, but no
        // farm rows.
        connect(b, &QPushButton::clicked, this, [this, i] { wertspaltenSetzen(i == 0); });
        felderKnoepfe->addWidget(b);
    }
    felder->addLayout(felderKnoepfe);
    felder->addStretch();

    // The period and farm boxes take rows 1 and 2 of the first column, row 3 takes the spare
    // height, and the field box spans rows 0 to 3 of the second column.
    raster()->addWidget(buchungBox, 1, 0);
    raster()->addWidget(betriebBox, 2, 0);
    raster()->setRowStretch(3, 1);
    raster()->addWidget(felderBox, 0, 1, 4, 1);
    fertigstellen();

    // Run last, so the stored choices replace every default set above.
    optionenZeigen(rentabilitaetsoptionenLaden(*ctx.settings));
}

RentabilitaetsOptionen KB_Rentabelitaetsbericht::optionen() const
{
    RentabilitaetsOptionen o;
    o.tierauswahl = tierOption();
    // checkedId is -1 when no button is checked; qMax stores that as 0.
    o.buchung = qMax(0, m_buchung->checkedId());
    o.milchkorrektur = qMax(0, m_milch->checkedId());
    for (int i = 0; i < 17; ++i)
        o.werte[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    for (int i = 0; i < 5; ++i)
        o.betrieb[size_t(i)] = m_kontier[size_t(20 + i)]->isChecked();
    for (int i = 0; i < 3; ++i)
        o.tierspalten[size_t(i)] = m_kontier[size_t(17 + i)]->isChecked();
    o.jahrVon = m_t[0]->text();
    o.jahrBis = m_t[1]->text();
    for (int i = 0; i < 4; ++i)
        o.zahlen[size_t(i)] = m_tzahl[size_t(i)]->text();
    return o;
}

void KB_Rentabelitaetsbericht::optionenZeigen(const RentabilitaetsOptionen &o)
{
    // The option groups first, the check boxes after them: a stored box state stands even where
    // choosing an option ticks a box.
    setTierOption(o.tierauswahl);
    // qBound keeps a stored value outside 0..1 from asking for a button id the group does not
    // have, for which button() returns null.
    m_buchung->button(qBound(0, o.buchung, 1))->setChecked(true);
    m_milch->button(qBound(0, o.milchkorrektur, 1))->setChecked(true);
    for (int i = 0; i < 17; ++i)
        m_kontier[size_t(i)]->setChecked(o.werte[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        m_kontier[size_t(20 + i)]->setChecked(o.betrieb[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        m_kontier[size_t(17 + i)]->setChecked(o.tierspalten[size_t(i)]);
    // The stored texts are shown as they are; they are completed only when a box is left or a run
    // starts.
    m_t[0]->setText(o.jahrVon);
    m_t[1]->setText(o.jahrBis);
    for (int i = 0; i < 4; ++i)
        m_tzahl[size_t(i)]->setText(o.zahlen[size_t(i)]);
}

void KB_Rentabelitaetsbericht::jahrVerlassen(int i)
{
    // The box text is replaced by what jahrergaenzen makes of it with the window's context.
    m_t[size_t(i)]->setText(jahrergaenzen(m_ctx, m_t[size_t(i)]->text()));
}

void KB_Rentabelitaetsbericht::futterVerlassen(int i)
{
    // 1 - i is the other share box: 70 left in the summer box gives the winter box the rest, 30.
    const auto [eigen, andere] = futteranteile(m_tzahl[size_t(i)]->text());
    m_tzahl[size_t(i)]->setText(eigen);
    m_tzahl[size_t(1 - i)]->setText(andere);
}

void KB_Rentabelitaetsbericht::pauschaleVerlassen(int i)
{
    m_tzahl[size_t(i)]->setText(pauschaltext(m_tzahl[size_t(i)]->text()));
}

void KB_Rentabelitaetsbericht::wertspaltenSetzen(bool an)
{
    for (int i = 0; i <= 19; ++i)
        m_kontier[size_t(i)]->setChecked(an);
}

void KB_Rentabelitaetsbericht::betriebSetzen(bool an)
{
    for (int i = 20; i <= 24; ++i)
        m_kontier[size_t(i)]->setChecked(an);
}

reports::Berichtsausgang KB_Rentabelitaetsbericht::bericht(const Fortschritt &fortschritt)
{
    // A box still being edited is completed first, as leaving it would.
    for (int i = 0; i < 2; ++i)
        if (m_t[size_t(i)]->hasFocus())
            jahrVerlassen(i);
    for (int i = 0; i < 4; ++i)
        if (m_tzahl[size_t(i)]->hasFocus())
            i < 2 ? futterVerlassen(i) : pauschaleVerlassen(i);

    // The input holds only what the completion may change or check; the period option decides
    // whether the year boxes are checked at all.
    RentabilitaetsEingabe e;
    e.nachZeitraum = m_buchung->checkedId() == 1;
    e.jahrVon = m_t[0]->text();
    e.jahrBis = m_t[1]->text();
    // Only boxes 0..15 are value columns; the sum row 16 is read on its own further down.
    for (int i = 0; i < AnzahlTierwerte; ++i)
        e.werte[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    for (int i = 0; i < 3; ++i)
        e.tierspalten[size_t(i)] = m_kontier[size_t(17 + i)]->isChecked();
    e.sommer = m_tzahl[0]->text();
    e.winter = m_tzahl[1]->text();
    const QDate arbeitsdatum = datumlesen(m_ctx.Arbeitsdatum);
    // Completes e in place: empty choices are filled, and the reasons against the period come
    // back.
    const Findings gruende = rentabilitaetVervollstaendigen(e, arbeitsdatum);
    // The completed choices stay visible.
    for (int i = 0; i < AnzahlTierwerte; ++i)
        m_kontier[size_t(i)]->setChecked(e.werte[size_t(i)]);
    for (int i = 0; i < 3; ++i)
        m_kontier[size_t(17 + i)]->setChecked(e.tierspalten[size_t(i)]);
    m_t[0]->setText(e.jahrVon);
    m_t[1]->setText(e.jahrBis);
    m_tzahl[0]->setText(e.sommer);
    m_tzahl[1]->setText(e.winter);
    // Period findings end the run after the completed choices have been shown.
    if (!gruende.isEmpty())
        return reports::befundAusgang(gruende);

    Rentabilitaetslauf lauf;
    const reports::Tierauswahl tiere = tierauswahl();
    lauf.auswahl.tierauswahl = tiere.option;
    lauf.auswahl.aktuellesTier = tiere.aktuellesTier.value_or(0);
    lauf.auswahl.nachZeitraum = e.nachZeitraum;
    // toInt gives 0 for a year box that does not hold a number.
    lauf.auswahl.jahrVon = e.jahrVon.toInt();
    lauf.auswahl.jahrBis = e.jahrBis.toInt();
    lauf.auswahl.gewuenscht = e.werte;
    // The share boxes already hold the completed texts written back above; kastenzahl reads their
    // leading number, or 0.
    lauf.auswahl.sommeranteil = kastenzahl(m_tzahl[0]->text());
    lauf.auswahl.winteranteil = kastenzahl(m_tzahl[1]->text());
    // Each flat amount is rounded once to cents before the calculation uses it.
    lauf.auswahl.pauschaleKosten = RentabilitaetLogik::cent(kastenzahl(m_tzahl[2]->text()));
    lauf.auswahl.pauschaleEinnahmen = RentabilitaetLogik::cent(kastenzahl(m_tzahl[3]->text()));
    lauf.auswahl.milchzuschlaege = m_milch->checkedId() == 1;
    lauf.tierspalten = e.tierspalten;
    lauf.summenzeile = m_kontier[16]->isChecked();
    for (int i = 0; i < 5; ++i)
        lauf.betrieb[size_t(i)] = m_kontier[size_t(20 + i)]->isChecked();

    const Settings &s = *m_ctx.settings;
    // The milk price and the fat and protein bases and premiums come from the settings, in the
    // field order of Milchpreise.
    const Milchpreise preise{s.milchpreis(), s.fettBasis(), s.eiweissBasis(), s.fettZuschlag(), s.eiweissZuschlag()};
    output::Ergebnisliste liste;
    try {
        // Progress is reported only as 0 of 1 before and 1 of 1 after the whole calculation.
        fortschritt(0, 1);
        // Building the logic and the list both stay inside the try, so a DbError thrown by either
        // becomes the error outcome.
        const RentabilitaetLogik logik(*m_ctx.db, arbeitsdatum, preise);
        liste = rentabilitaetsliste(logik, lauf);
        fortschritt(1, 1);
    } catch (const db::DbError &fehler) {
        return reports::fehlerAusgang(QStringLiteral("das Lesen der Buchungen"), fehler);
    }
    reports::Berichtstabelle tabelle;
    // Each list column is handed on with its key, caption and alignment, then each row in order.
    for (const output::ErgebnisSpalte &sp : liste.spalten())
        tabelle.spalteHinzufuegen(sp.schluessel, sp.beschriftung, sp.ausrichtung);
    for (const QStringList &z : liste.zeilen())
        tabelle.zeileHinzufuegen(z);
    return reports::listeOderLeer(std::move(tabelle));
}

void KB_Rentabelitaetsbericht::optionenSpeichern()
{
    // Stores the boxes as they stand, including texts not yet completed.
    rentabilitaetsoptionenSpeichern(optionen(), *m_ctx.settings);
}

} // namespace kerfa::bookkeeping
