/*
 * Builds the modal "Statistiken" dialog. Two tabs each hold a selectable list of key figures, a
 * key list scrolled in step with it, and evaluation buttons; below them are "Alle"/"Keine", the
 * year and calving range boxes, a hint and a progress bar. optionen and optionenZeigen convert
 * between the controls and StatistikOptionen. The constructor fills the controls from
 * statistikLaden, and optionenSpeichern hands them to statistikSpeichern. auswerten completes a
 * pending year, runs statistik under the progress bar, writes the options back, shows the outcome
 * and may open the result file.
 */
#include "kb_statistiken.h"

#include "output/widgets/ausgabe.h"
#include "output/widgets/berichtsrahmen.h"
#include "output/widgets/fensterteile.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kerfa::herdstats {

namespace {

const QString kName = QStringLiteral("KB_Statistiken");

// The captions are indexed by button number: 0–2 sit on the cow tab and 3–4 on the bull tab. "Je
// Jahr" occurs twice, so button 4 gets its own accessible name below.
const char *const kKnoepfe[5] = {"Je Kuh", "Je Jahr", "Je Kalbung", "Je Bulle", "Je Jahr"};

} // namespace

KB_Statistiken::KB_Statistiken(AppContext &ctx, QWidget *parent) : Grundfenster(ctx, parent), m_ctx(ctx)
{
    ergebnisOeffnen = [](AppContext &c, QWidget *p) { output::ergebnisdateiZeigen(c, p); };

    setObjectName(kName);
    setSchliessergebnis(QDialog::Rejected);
    setZentrieren(true);
    setWindowTitle(QStringLiteral("Statistiken"));
    setAccessibleName(windowTitle());
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("sstab"));
    m_tabs->setAccessibleName(QStringLiteral("Statistiken"));

    const QStringList reiterTitel{QStringLiteral("Kühe mit mind. einer Kalbung"), QStringLiteral("Bullen (aus Kesselverwaltung)")};
    for (int r = 0; r < 2; ++r) {
        auto *seite = new QWidget(m_tabs);
        auto *gl = new QGridLayout(seite);
        // The cow tab is filled from kuhEintraege and kuhKennzahlen, and the bull tab from
        // bullenEintraege and bullenKennzahlen.
        const QStringList eintraege = r == 0 ? kuhEintraege() : bullenEintraege();
        QStringList schluessel;
        if (r == 0)
            for (const Kennzahl &k : kuhKennzahlen())
                schluessel << QString::fromUtf8(k.schluessel);
        else
            for (const Kennzahl &k : bullenKennzahlen())
                schluessel << QString::fromUtf8(k.schluessel);

        m_li[size_t(r)] = output::feldliste(QStringLiteral("Zu berechnende Daten"), seite);
        m_li[size_t(r)]->setObjectName(QStringLiteral("li%1").arg(r + 1));
        m_li[size_t(r)]->addItems(eintraege);
        m_lix[size_t(r)] = new QListWidget(seite);
        m_lix[size_t(r)]->setObjectName(QStringLiteral("li%1x").arg(r + 1));
        m_lix[size_t(r)]->setAccessibleName(QStringLiteral("Feldname"));
        // The key list is display only: it takes no selection and no keyboard focus.
        m_lix[size_t(r)]->setSelectionMode(QAbstractItemView::NoSelection);
        m_lix[size_t(r)]->setFocusPolicy(Qt::NoFocus);
        m_lix[size_t(r)]->addItems(schluessel);
        // The key list shows, line by line, the key of the entry beside it.
        QListWidget *li = m_li[size_t(r)];
        QListWidget *lix = m_lix[size_t(r)];
        // The link runs one way: scrolling the figure list moves the key list to the same scroll
        // value.
        connect(li->verticalScrollBar(), &QScrollBar::valueChanged, lix->verticalScrollBar(), &QScrollBar::setValue);

        gl->addWidget(beschriftung(QStringLiteral("Zu berechnende Daten"), li, seite), 0, 0);
        gl->addWidget(beschriftung(QStringLiteral("Feldname"), lix, seite), 0, 1);
        gl->addWidget(li, 1, 0);
        gl->addWidget(lix, 1, 1);
        auto *knoepfe = new QVBoxLayout;
        // The cow tab gets buttons 0–2 and the bull tab buttons 3–4. The number is passed to
        // auswerten as the statistic's index.
        for (int i = r == 0 ? 0 : 3; i < (r == 0 ? 3 : 5); ++i) {
            m_ok[size_t(i)] = kerfa::knopf(QStringLiteral("ok(%1)").arg(i), QString::fromUtf8(kKnoepfe[i]), seite);
            if (i == 4)
                m_ok[size_t(i)]->setAccessibleName(QStringLiteral("Je Jahr (Bullen)"));
            connect(m_ok[size_t(i)], &QPushButton::clicked, this, [this, i] { auswerten(i); });
            knoepfe->addWidget(m_ok[size_t(i)]);
        }
        knoepfe->addStretch();
        gl->addLayout(knoepfe, 1, 2);
        gl->setColumnStretch(0, 3);
        gl->setColumnStretch(1, 2);
        m_tabs->addTab(seite, reiterTitel.at(r));
    }
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);

    // "Alle" / "Keine" act on the list of the tab shown.
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = kerfa::knopf(QStringLiteral("alletier(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"), this);
        // Acts on whichever tab is current when the button is clicked, not on the tab it was built
        // for.
        connect(b, &QPushButton::clicked, this, [this, i] { alleWaehlen(i == 0); });
        alleZeile->addWidget(b);
    }
    alleZeile->addStretch();
    layout->addLayout(alleZeile);

    // The ranges.
    auto *bereiche = new QHBoxLayout;
    const char *const rahmen[2] = {"Bei Auswertung je Jahr", "Bei Auswertung je Kalbung"};
    const char *const texte[4] = {"Von Jahr...:", "Bis Jahr...:", "Von Kalbung...:", "Bis Kalbung...:"};
    for (int b = 0; b < 2; ++b) {
        auto *box = new QGroupBox(QString::fromUtf8(rahmen[b]), this);
        box->setObjectName(b == 0 ? QStringLiteral("frajahr") : QStringLiteral("frakalbung"));
        auto *bl = new QGridLayout(box);
        for (int k = 0; k < 2; ++k) {
            // i numbers the boxes across both frames: 0 is the start year, 1 the end year, 2 the
            // first calving and 3 the last calving.
            const int i = b * 2 + k;
            Eingabeverhalten v{Tastenfilter::Ziffern, true, true};
            // Only the year boxes complete their text with jahrergaenzen when left. The calving
            // boxes keep what was typed.
            if (b == 0)
                v.verlassen = [this, i] { m_t[size_t(i)]->setText(jahrergaenzen(m_ctx, m_t[size_t(i)]->text())); };
            m_t[size_t(i)] = eingabefeld(QStringLiteral("t(%1)").arg(i), QString::fromUtf8(texte[i]), box, v, b == 0 ? 4 : 2);
            bl->addWidget(beschriftung(QString::fromUtf8(texte[i]), m_t[size_t(i)], box), k, 0);
            bl->addWidget(m_t[size_t(i)], k, 1);
        }
        bereiche->addWidget(box);
    }
    layout->addLayout(bereiche);

    auto *hinweis = new QLabel(QStringLiteral("Hinweis: Bei der Auswertung nach Jahr werden nicht alle Datenfelder aufgelistet. "
                                              "Bei der Auswertung nach Kalbung werden lediglich die kalbungbezogenen Daten "
                                              "statistisch ausgewertet."),
                               this);
    hinweis->setObjectName(QStringLiteral("label3"));
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);

    // The meter starts at 0 before any run.
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    m_meter->setValue(0);
    layout->addWidget(m_meter);

    layout->addLayout(knopfzeile(hilfeUndSchliessen()));

    // The kept options, with the replacements written into the store.
    optionenZeigen(statistikLaden(*ctx.settings));

    // The dialog keeps 760 by 560 and cannot be resized.
    resize(760, 560);
    setFixedSize(size());
}

// Expects the cow list to hold at least kAnzahlKuhKennzahlen items and the bull list at least
// kAnzahlBullenKennzahlen items, because item(i) is read without a check.
StatistikOptionen KB_Statistiken::optionen() const
{
    StatistikOptionen o;
    for (int i = 0; i < 4; ++i)
        o.bereich[size_t(i)] = m_t[size_t(i)]->text();
    for (int i = 0; i < kAnzahlKuhKennzahlen; ++i)
        o.kuh[size_t(i)] = m_li[0]->item(i)->isSelected();
    for (int i = 0; i < kAnzahlBullenKennzahlen; ++i)
        o.bulle[size_t(i)] = m_li[1]->item(i)->isSelected();
    return o;
}

void KB_Statistiken::optionenZeigen(const StatistikOptionen &o)
{
    for (int i = 0; i < 4; ++i)
        m_t[size_t(i)]->setText(o.bereich[size_t(i)]);
    for (int i = 0; i < kAnzahlKuhKennzahlen; ++i)
        m_li[0]->item(i)->setSelected(o.kuh[size_t(i)]);
    for (int i = 0; i < kAnzahlBullenKennzahlen; ++i)
        m_li[1]->item(i)->setSelected(o.bulle[size_t(i)]);
}

// A current index of 1 picks the bull list, and any other index, including -1, picks the cow list.
void KB_Statistiken::alleWaehlen(bool alle)
{
    output::feldlisteAlle(m_li[m_tabs->currentIndex() == 1 ? 1 : 0], alle);
}

void KB_Statistiken::auswerten(int index)
{
    // Indexes outside 0–4 do nothing.
    if (index < 0 || index > 4)
        return;
    // A year box still being edited is completed first, as leaving it would.
    for (int i = 0; i < 2; ++i)
        if (m_t[size_t(i)]->hasFocus())
            m_t[size_t(i)]->setText(jahrergaenzen(m_ctx, m_t[size_t(i)]->text()));

    // The options are read after the year completion, so they hold the completed years.
    StatistikOptionen o = optionen();
    Ui &ui = *m_ctx.ui;
    // The hint of "Je Jahr" of the bulls comes at every run that passes the checks, before the
    // rows are built.
    QStringList gezeigt;
    // The bull hint is shown only for index 4 and only when bereichePruefen returns no complaints
    // for the ranges. It is also added to gezeigt, which is passed to berichtsausgangZeigen.
    if (index == int(Statistikart::BullenJeJahr) && bereichePruefen(Statistikart::BullenJeJahr, o.bereich).isEmpty()) {
        ui.message(kBullenJahrHinweis, Ui::Icon::Information);
        gezeigt << kBullenJahrHinweis;
    }
    // o is captured by reference, so the options that statistik works on are the ones
    // optionenZeigen later writes back. That happens on every outcome except Befunde.
    const reports::Berichtsausgang ausgang = output::berichtMitFortschritt(
        ui, m_meter, [&](const Fortschritt &f) { return statistik(static_cast<Statistikart>(index), o, *m_ctx.db, f); });
    // A completed choice shows in the list (and is what closing keeps).
    if (ausgang.art != reports::Berichtsausgang::Art::Befunde)
        optionenZeigen(o);

    // The viewer opens only when berichtsausgangZeigen returns true and a callback is set.
    if (output::berichtsausgangZeigen(m_ctx, ausgang, gezeigt) && ergebnisOeffnen)
        ergebnisOeffnen(m_ctx, this);
}

void KB_Statistiken::schliessen()
{
    fensterSchliessen();
}

// Stores the current state of the controls, whatever was last run.
void KB_Statistiken::optionenSpeichern()
{
    statistikSpeichern(optionen(), *m_ctx.settings);
}

} // namespace kerfa::herdstats
