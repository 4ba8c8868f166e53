/*
 * Runs the modal feed-ration window. The constructor builds option groups for animal selection,
 * listed columns, season, sort order and calculation kind, plus two feed-type lists and four
 * number boxes. It fills the lists from m_logik and shows the FutterrationAuswahl stored in the
 * settings. Every dependent edit goes through aendern: the widgets are read into a
 * FutterrationAuswahl, the change is applied to it, and the result is shown again, with m_zeigt
 * muting the signals that showing sets off. listen hands the selection to m_logik.berechnen, and
 * optionenSpeichern writes it back to the settings.
 */
#include "kb_futterrationen.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::feeding {

namespace {

// Returns the index of the first checked button, or 0 when none is checked, so an unset group
// reads as its first option.
template <size_t N> int gewaehlt(const std::array<QRadioButton *, N> &knoepfe)
{
    for (size_t i = 0; i < N; ++i)
        if (knoepfe[i]->isChecked())
            return int(i);
    return 0;
}

} // namespace

KB_Futterrationen::KB_Futterrationen(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx),
      m_logik(*ctx.db, *ctx.settings)
{
    setObjectName(QStringLiteral("KB_Futterrationen"));
    setWindowTitle(QStringLiteral("Futterrationen berechnen"));
    setModal(true);

    auto *tierRahmen = new QGroupBox(QStringLiteral("Tier-Auswahl"), this);
    auto *tierLayout = new QVBoxLayout(tierRahmen);
    // These are plain char literals with umlauts, so each is converted with QString::fromUtf8
    // below.
    const char *const tiertexte[] = {"Alle Tiere im Bestand (ohne Abgangsdatum)", "Selektierte Tiere",
                                     "Alle weiblichen Tiere im Bestand",          "Alle männlichen Tiere im Bestand",
                                     "Alle Kühe im Bestand",                      "Aktuelles Tier"};
    // The group's ids equal the array index. Its idClicked signal only triggers a refresh of the
    // current-animal caption and the step buttons.
    auto *tierGruppe = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        m_optitieraus[size_t(i)] = optionsfeld(QStringLiteral("optitieraus(%1)").arg(i), QString::fromUtf8(tiertexte[i]), tierRahmen);
        tierGruppe->addButton(m_optitieraus[size_t(i)], i);
        tierLayout->addWidget(m_optitieraus[size_t(i)]);
    }
    auto *schritte = new QHBoxLayout;
    m_naechster[0] = knopf(QStringLiteral("nächster(0)"), QStringLiteral("&Vorheriges"), tierRahmen);
    m_naechster[1] = knopf(QStringLiteral("nächster(1)"), QStringLiteral("&Nächstes"), tierRahmen);
    schritte->addWidget(m_naechster[0]);
    schritte->addWidget(m_naechster[1]);
    tierLayout->addLayout(schritte);

    auto *spaltenRahmen = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *spaltenLayout = new QVBoxLayout(spaltenRahmen);
    const char *const spaltentexte[] = {"Lebensnummer", "Name", "Stall- / Platznummer"};
    for (int i = 0; i < 3; ++i) {
        m_kontier[size_t(i)] = ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(spaltentexte[i]), spaltenRahmen);
        spaltenLayout->addWidget(m_kontier[size_t(i)]);
    }

    auto *saisonRahmen = new QGroupBox(QStringLiteral("Die Futterberechnung gilt für..."), this);
    auto *saisonLayout = new QVBoxLayout(saisonRahmen);
    m_optifuart[0] = optionsfeld(QStringLiteral("optifuart(0)"), QStringLiteral("Sommerfutter"), saisonRahmen);
    m_optifuart[1] = optionsfeld(QStringLiteral("optifuart(1)"), QStringLiteral("Winterfutter"), saisonRahmen);
    saisonLayout->addWidget(m_optifuart[0]);
    saisonLayout->addWidget(m_optifuart[1]);

    auto *sortRahmen = new QGroupBox(QStringLiteral("Sortiert nach..."), this);
    auto *sortLayout = new QVBoxLayout(sortRahmen);
    const char *const sorttexte[] = {"Lebensnummer", "Name", "Stall/Platz"};
    for (int i = 0; i < 3; ++i) {
        m_optisort[size_t(i)] = optionsfeld(QStringLiteral("optisort(%1)").arg(i), QString::fromUtf8(sorttexte[i]), sortRahmen);
        sortLayout->addWidget(m_optisort[size_t(i)]);
    }

    auto *artRahmen = new QGroupBox(QStringLiteral("Art der Futterberechnung"), this);
    auto *artLayout = new QVBoxLayout(artRahmen);
    auto *artGruppe = new QButtonGroup(this);
    // Creates number box i. Its leave handler reads m_tzahl[i] when it runs and normalises the
    // text with literfeldVerlassen for the litre boxes 0 and 1, and with prozentfeldVerlassen for
    // the fat and protein boxes 2 and 3.
    auto zahlfeld = [this, artRahmen](int i, const QString &name, bool liter) {
        Eingabeverhalten v;
        v.filter = Tastenfilter::Dezimal;
        v.verlassen = [this, i, liter] {
            QLineEdit *f = m_tzahl[size_t(i)];
            f->setText(liter ? literfeldVerlassen(f->text()) : prozentfeldVerlassen(f->text()));
        };
        m_tzahl[size_t(i)] = eingabefeld(QStringLiteral("tzahl(%1)").arg(i), name, artRahmen, v, 4);
        m_tzahl[size_t(i)]->setMaximumWidth(60);
        return m_tzahl[size_t(i)];
    };
    // Creates feed-type list i empty; the names are added only after the whole layout is built.
    auto liste = [this, artRahmen](int i, const QString &name) {
        m_kom[size_t(i)] = new QComboBox(artRahmen);
        m_kom[size_t(i)]->setObjectName(QStringLiteral("kom(%1)").arg(i));
        m_kom[size_t(i)]->setAccessibleName(name);
        return m_kom[size_t(i)];
    };
    const QString kinds[] = {QStringLiteral("Tabelle über die erhaltenen Futterwerte"),
                             QStringLiteral("Einzelberechnung mit Futterauflistung *1)"),
                             QStringLiteral("Einzelberechnung ohne Futterauflistung *1)"),
                             QStringLiteral("Für wieviele Liter Milch reicht das Futter (Tabelle ohne Futterauflistung) *1)"),
                             QStringLiteral("Welche Futterwerte werden benötigt, um"),
                             QStringLiteral("Zufütterung von"),
                             QStringLiteral("Zufütterung von")};
    // Kind 4 carries litre box 0, kind 5 carries feed list 0, and kind 6 carries feed list 1 with
    // litre box 1. Every other kind is a bare option.
    for (int i = 0; i < 7; ++i) {
        m_optiart[size_t(i)] = optionsfeld(QStringLiteral("optiart(%1)").arg(i), kinds[i], artRahmen);
        artGruppe->addButton(m_optiart[size_t(i)], i);
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(m_optiart[size_t(i)]);
        if (i == 4) {
            zeile->addWidget(zahlfeld(0, QStringLiteral("Liter Milch für die Futterwerte"), true));
            zeile->addWidget(textanzeige({}, QStringLiteral("Liter Milch zu produzieren *1)"), artRahmen));
        } else if (i == 5) {
            zeile->addWidget(liste(0, QStringLiteral("Futterart der Zufütterung zum Halten der Milchleistung")));
            zeile->addWidget(textanzeige({}, QStringLiteral("um die Milchleistung zu halten *2)"), artRahmen));
        } else if (i == 6) {
            zeile->addWidget(liste(1, QStringLiteral("Futterart der Zufütterung für eine Milchleistung")));
            zeile->addWidget(textanzeige({}, QStringLiteral("für"), artRahmen));
            zeile->addWidget(zahlfeld(1, QStringLiteral("Liter Milchleistung der Zufütterung"), true));
            zeile->addWidget(textanzeige({}, QStringLiteral("Liter Milchleistung *1)"), artRahmen));
        }
        zeile->addStretch();
        artLayout->addLayout(zeile);
    }
    m_konwarn = ankreuzfeld(QStringLiteral("konwarn"), QStringLiteral("Warnhinweise bei Einzelberechnung ausgeben"), artRahmen);
    artLayout->addWidget(m_konwarn);
    auto *note1 = new QHBoxLayout;
    note1->addWidget(textanzeige({}, QStringLiteral("*1) Die Berechnung gilt für den Fettgehalt"), artRahmen));
    note1->addWidget(zahlfeld(2, QStringLiteral("Fettgehalt %"), false));
    note1->addWidget(textanzeige({}, QStringLiteral("% und Eiweißgehalt"), artRahmen));
    note1->addWidget(zahlfeld(3, QStringLiteral("Eiweißgehalt %"), false));
    note1->addWidget(textanzeige({}, QStringLiteral("%"), artRahmen));
    note1->addStretch();
    artLayout->addLayout(note1);
    artLayout->addWidget(textanzeige({}, QStringLiteral("*2) Die Berechnung gilt für den letzten Fett- und Eiweißgehalt"), artRahmen));
    artLayout->addWidget(textanzeige({}, QStringLiteral("In der Berechnung nach MJ/NEL wird der Fett- und Eiweißgehalt mitberücksichtigt!"), artRahmen));

    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    auto *ok = knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    const auto [hilfe, beenden] = hilfeUndSchliessen();

    auto *links = new QVBoxLayout;
    links->addWidget(tierRahmen);
    links->addWidget(spaltenRahmen);
    links->addWidget(saisonRahmen);
    links->addWidget(sortRahmen);
    auto *mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addWidget(artRahmen, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_meter, 1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(beenden);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(mitte);
    layout->addLayout(knoepfe);

    // Load: both lists hold every feed type; the stored choices follow, the kind last.
    const QStringList arten = m_logik.futterarten();
    // Both lists get the same names before auswahlZeigen tries to select the stored ones;
    // selecting earlier would find nothing.
    for (QComboBox *k : m_kom)
        k->addItems(arten);
    auswahlZeigen(FutterrationAuswahl::ausEinstellungen(*ctx.settings));

    // The animal choice affects only the caption and the step buttons, so it refreshes directly
    // instead of going through aendern.
    connect(tierGruppe, &QButtonGroup::idClicked, this, [this](int) { tierauswahlAuffrischen(); });
    connect(artGruppe, &QButtonGroup::idClicked, this, &KB_Futterrationen::artGewaehlt);
    // textChanged fires on each keystroke and also when auswahlZeigen sets a text. The second case
    // is dropped by aendern through m_zeigt.
    connect(m_tzahl[0], &QLineEdit::textChanged, this, [this](const QString &t) { aendern([&](FutterrationAuswahl &a) { a.liter4Geaendert(t); }); });
    connect(m_tzahl[1], &QLineEdit::textChanged, this, [this](const QString &t) { aendern([&](FutterrationAuswahl &a) { a.liter6Geaendert(t); }); });
    // activated fires only on a user choice, not on setCurrentIndex, so showing a selection does
    // not come back through here.
    connect(m_kom[0], &QComboBox::activated, this, [this](int) { aendern([&](FutterrationAuswahl &a) { a.futter5Gewaehlt(m_kom[0]->currentText()); }); });
    connect(m_kom[1], &QComboBox::activated, this, [this](int) { aendern([&](FutterrationAuswahl &a) { a.futter6Gewaehlt(m_kom[1]->currentText()); }); });
    connect(m_naechster[0], &QPushButton::clicked, this, [this] { tierWechseln(0); });
    connect(m_naechster[1], &QPushButton::clicked, this, [this] { tierWechseln(1); });
    connect(ok, &QPushButton::clicked, this, &KB_Futterrationen::listen);
    // Evaluated once here; showEvent repeats it each time the window is shown.
    aktivieren();
}

FutterrationAuswahl KB_Futterrationen::auswahl() const
{
    FutterrationAuswahl a;
    a.tierauswahl = gewaehlt(m_optitieraus);
    for (size_t i = 0; i < 3; ++i)
        a.spalten[i] = m_kontier[i]->isChecked();
    a.saison = gewaehlt(m_optifuart);
    a.sortierung = gewaehlt(m_optisort);
    a.art = gewaehlt(m_optiart);
    a.warnungen = m_konwarn->isChecked();
    // An empty string stands for a list with no chosen entry (index -1).
    a.futter5 = m_kom[0]->currentIndex() >= 0 ? m_kom[0]->currentText() : QString();
    a.futter6 = m_kom[1]->currentIndex() >= 0 ? m_kom[1]->currentText() : QString();
    a.liter4 = m_tzahl[0]->text();
    a.liter6 = m_tzahl[1]->text();
    a.fett = m_tzahl[2]->text();
    a.eiweiss = m_tzahl[3]->text();
    return a;
}

void KB_Futterrationen::auswahlZeigen(const FutterrationAuswahl &a)
{
    // Set while the widgets are written, so the signals this triggers do not re-enter aendern. It
    // is cleared before the caption refresh at the end.
    m_zeigt = true;
    // Only an entry equal to the stored name is chosen; none leaves the list without a choice.
    m_kom[0]->setCurrentIndex(m_kom[0]->findText(a.futter5, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_kom[1]->setCurrentIndex(m_kom[1]->findText(a.futter6, Qt::MatchExactly | Qt::MatchCaseSensitive));
    const QString texte[] = {a.liter4, a.liter6, a.fett, a.eiweiss};
    // Only differing texts are set, because setText moves the cursor of the box being typed in to
    // its end.
    for (size_t i = 0; i < 4; ++i)
        if (m_tzahl[i]->text() != texte[i])
            m_tzahl[i]->setText(texte[i]);
    // The stored indices are used directly as array positions, so they must lie within each group:
    // 0..5 animals, 0..1 season, 0..2 sort and 0..6 kind.
    m_optitieraus[size_t(a.tierauswahl)]->setChecked(true);
    for (size_t i = 0; i < 3; ++i)
        m_kontier[i]->setChecked(a.spalten[i]);
    m_optifuart[size_t(a.saison)]->setChecked(true);
    m_optisort[size_t(a.sortierung)]->setChecked(true);
    m_konwarn->setChecked(a.warnungen);
    m_optiart[size_t(a.art)]->setChecked(true);
    m_zeigt = false;
    tierauswahlAuffrischen();
}

template <typename F> void KB_Futterrationen::aendern(F &&aenderung)
{
    // Edits arriving while auswahlZeigen runs are dropped, which keeps one change from setting off
    // a chain of re-reads.
    if (m_zeigt)
        return;
    // Round trip: typing into litre box 0 reads all widgets into a, liter4Geaendert adjusts a, and
    // auswahlZeigen writes the outcome back to every widget.
    FutterrationAuswahl a = auswahl();
    aenderung(a);
    auswahlZeigen(a);
}

void KB_Futterrationen::artGewaehlt(int art)
{
    aendern([art](FutterrationAuswahl &a) { a.artWaehlen(art); });
}

void KB_Futterrationen::tierauswahlAuffrischen()
{
    // The caption of the current-animal option comes from aktuellesTierBeschriftung, given the
    // grid and whether the option is checked. The previous/next buttons are visible only while it
    // is checked.
    const bool aktuelles = m_optitieraus[FutterrationAuswahl::AktuellesTier]->isChecked();
    m_optitieraus[FutterrationAuswahl::AktuellesTier]->setText(aktuellesTierBeschriftung(m_ctx.herdGrid, aktuelles));
    for (QPushButton *b : m_naechster)
        b->setVisible(aktuelles);
}

void KB_Futterrationen::aktivieren()
{
    m_ctx.ui->setBusy(false);
    // The current animal is offered only when a herd grid exists and its current row is above 0.
    // Otherwise the selection is told it is unavailable, and the option is disabled.
    const bool verfuegbar = m_ctx.herdGrid && m_ctx.herdGrid->currentRow() > 0;
    if (!verfuegbar)
        aendern([](FutterrationAuswahl &a) { a.aktuellesTierVerfuegbar(false); });
    m_optitieraus[FutterrationAuswahl::AktuellesTier]->setEnabled(verfuegbar);
    tierauswahlAuffrischen();
}

void KB_Futterrationen::showEvent(QShowEvent *event)
{
    Grundfenster::showEvent(event);
    aktivieren();
}

void KB_Futterrationen::tierWechseln(int richtung)
{
    // Steps the grid to the neighbouring animal (0 from "Vorheriges", 1 from "Nächstes"), then
    // re-evaluates availability and the caption for the new row.
    tierzeilewechseln(m_ctx, richtung);
    aktivieren();
}

void KB_Futterrationen::listen()
{
    // Kept non-const, because berechnen receives it and the selection as changed by the run is
    // shown again below.
    FutterrationAuswahl a = auswahl();
    m_meter->setValue(0);
    m_meter->setVisible(true);
    // An empty optional from leseaktionMitErgebnis skips both the message and the list below. The
    // last argument names what was being read.
    const std::optional<FutterrationLauf> lauf = leseaktionMitErgebnis(
        *m_ctx.ui,
        [&] {
            return m_logik.berechnen(a, aktuellesTierKennung(m_ctx.herdGrid), [this](int n, int max) {
                // The maximum is kept at least 1, so an empty animal set still gives the bar a
                // valid range.
                m_meter->setMaximum(std::max(max, 1));
                m_meter->setValue(n);
            });
        },
        QStringLiteral("Die Futterdaten"));
    m_meter->setValue(0);
    m_meter->setVisible(false);
    // The run ticks the animal columns and writes the fat and protein defaults back.
    auswahlZeigen(a);
    // A run that returns a message shows only that message; otherwise its result list is opened.
    if (lauf && !lauf->meldung.isEmpty())
        m_ctx.ui->message(lauf->meldung, Ui::Icon::Information);
    else if (lauf)
        output::ergebnislisteZeigen(m_ctx, lauf->liste, this);
    // Re-evaluated after each run, as after showing the window or stepping to another animal.
    aktivieren();
}

void KB_Futterrationen::schliessen()
{
    fensterSchliessen();
}

void KB_Futterrationen::optionenSpeichern()
{
    // The widget state at the moment of saving is what gets stored, so the next opening shows the
    // window as it was left.
    auswahl().inEinstellungen(*m_ctx.settings);
}

} // namespace kerfa::feeding
