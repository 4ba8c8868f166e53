/*
 * Builds the shared frame of the report windows from an Art description and runs their reports.
 * The constructor fills column 0 of a grid. The animal choice gets five fixed options plus
 * AktuellesTier as id 5. When the Art lists booking options, a period group follows, whose option
 * 1 carries the two date boxes and a shared calendar. A derived window adds its own controls and
 * then calls fertigstellen, which appends the meter and the buttons and fixes the size. listen
 * runs the derived bericht through berichtMitFortschritt and passes the outcome to
 * berichtsausgangZeigen; when a list was saved, it opens the result and runs aktivieren again.
 */
#include "berichtsrahmen.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace kerfa::output {

namespace {

// Entry i becomes button id i in m_tierGruppe, so the five captions here match the loop bound of 5
// in the constructor and the option numbers 0..4 read by tierOption.
const char *const kTierOptionen[] = {
    "Alle Tiere im Bestand (ohne Abgangsdatum)", "Selektierte Tiere", "Alle weiblichen Tiere im Bestand",
    "Alle männlichen Tiere im Bestand", "Alle Kühe im Bestand",
};

} // namespace

Berichtsrahmen::Berichtsrahmen(AppContext &ctx, Art art, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx), m_art(std::move(art))
{
    // Default result viewer. ausgangZeigen calls it only after a list was saved, and only while it
    // is non-empty.
    ergebnisOeffnen = [](AppContext &c, QWidget *p) { ergebnisdateiZeigen(c, p); };

    setObjectName(m_art.name);
    setWindowTitle(m_art.titel);
    setAccessibleName(m_art.titel);
    setModal(true);
    setSchliessergebnis(QDialog::Rejected);
    setZentrieren(true);

    // Parented to the dialog, so it becomes the window's layout. Column 0 receives the animal box
    // in row 0 and the period box in row 1.
    m_raster = new QGridLayout(this);

    if (m_art.tierauswahl) {
        m_tierBox = new QGroupBox(m_art.tierRahmen, this);
        m_tierBox->setObjectName(QStringLiteral("rahmenTierauswahl"));
        m_tierLayout = new QVBoxLayout(m_tierBox);
        m_tierGruppe = new QButtonGroup(this);
        // optionsfeld names each button optitieraus(i). tierOptionHinzufuegen places it in the
        // group under id i and in the box's layout.
        for (int i = 0; i < 5; ++i)
            tierOptionHinzufuegen(i, optionsfeld(QStringLiteral("optitieraus(%1)").arg(i),
                                                 QString::fromUtf8(kTierOptionen[i]), m_tierBox));
        m_aktuell = new AktuellesTier(ctx.herdGrid, m_art.schritt, m_tierBox);
        // Added after the five fixed options so that "Aktuelles Tier" gets id 5 and sits below
        // them, with the step buttons in the row after it.
        tierOptionHinzufuegen(5, m_aktuell->option());
        auto *schritte = new QHBoxLayout;
        schritte->addWidget(m_aktuell->vorheriges());
        schritte->addWidget(m_aktuell->naechstes());
        schritte->addStretch();
        m_tierLayout->addLayout(schritte);
        // Option 0 is the starting choice. It is checked only once m_aktuell exists, because the
        // toggled handlers of options 0..4 call m_aktuell->anzeigen().
        m_tierGruppe->button(0)->setChecked(true);
        // A step to another animal reruns the activation steps, which refresh the current-animal
        // option and the window's own state.
        connect(m_aktuell, &AktuellesTier::gewechselt, this, &Berichtsrahmen::aktivieren);
        m_raster->addWidget(m_tierBox, 0, 0);
    }

    if (!m_art.buchungsoptionen.isEmpty()) {
        m_buchungBox = new QGroupBox(m_art.buchungsRahmen, this);
        m_buchungBox->setObjectName(QStringLiteral("rahmenBuchungsauswahl"));
        m_buchungLayout = new QVBoxLayout(m_buchungBox);
        m_buchungGruppe = new QButtonGroup(this);
        for (int i = 0; i < m_art.buchungsoptionen.size(); ++i) {
            auto *b = optionsfeld(QStringLiteral("optibuch(%1)").arg(i), m_art.buchungsoptionen.at(i), m_buchungBox);
            m_buchungGruppe->addButton(b, i);
            // Only the second booking option gets the row with the date boxes. zeitraum() treats
            // exactly this index as an active period.
            if (i == 1) {
                // "Datum von" with the two boxes beside it.
                auto *zeile = new QHBoxLayout;
                zeile->addWidget(b);
                m_kalender = new Monatskalender(this, true);
                // The reference date is read when the box asks for it, not copied now, so a later
                // change of Arbeitsdatum is used.
                auto bezug = [&ctx = m_ctx] { return ctx.Arbeitsdatum; };
                for (int k = 0; k < 2; ++k) {
                    m_t[k] = Datumsfeld::neu(QStringLiteral("t(%1)").arg(k),
                                             k == 0 ? QStringLiteral("Datum von") : QStringLiteral("bis"), m_buchungBox,
                                             bezug);
                    m_t[k]->setMaxLength(10);
                    // The filter catches the box's FocusIn so that eventFilter can hide the
                    // calendar.
                    m_t[k]->installEventFilter(this);
                    // Typing chooses "Datum von".
                    connect(m_t[k], &QLineEdit::textEdited, this, [this] {
                        m_buchungGruppe->button(1)->setChecked(true);
                        m_kalender->verbergen();
                    });
                    if (k == 1)
                        zeile->addWidget(new QLabel(QStringLiteral("bis"), m_buchungBox));
                    zeile->addWidget(m_t[k]);
                    // Each date box gets its own calendar button from the shared Monatskalender.
                    // Its minimum width is the text advance plus one margin on each side, e.g. 40
                    // px of text and a 6 px margin give 52 px.
                    QPushButton *kalenderknopf = m_kalender->knopf(m_t[k], QStringLiteral("calender(%1)").arg(k), m_buchungBox);
                    // Where the window has less room than it was laid out for (a screen 1024
                    // pixels wide), the calendar buttons give up room down to their text before
                    // the date boxes hide part of a date.
                    kalenderknopf->setMinimumWidth(kalenderknopf->fontMetrics().horizontalAdvance(kalenderknopf->text())
                                                   + 2 * kalenderknopf->style()->pixelMetric(QStyle::PM_ButtonMargin));
                    zeile->addWidget(kalenderknopf);
                }
                m_buchungLayout->addLayout(zeile);
            } else {
                m_buchungLayout->addWidget(b);
            }
        }
        // Option 0 starts checked, so buchung() returns 0 and zeitraum().aktiv is false until the
        // user picks the period.
        m_buchungGruppe->button(0)->setChecked(true);
        // The calendar starts on the working date.
        const QDate arbeitsdatum = datumlesen(ctx.Arbeitsdatum);
        // An unreadable working date leaves the calendar's own default selection in place.
        if (arbeitsdatum.isValid())
            m_kalender->kalender()->setSelectedDate(arbeitsdatum);
        m_raster->addWidget(m_buchungBox, 1, 0);
    }

    // Starts at 0. berichtMitFortschritt shows it only during a run, and fertigstellen hides it
    // after measuring.
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    m_meter->setValue(0);
    m_ok = knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    const auto hilfeSchliessen = hilfeUndSchliessen({QStringLiteral("beenden"), QStringLiteral("&Schließen"), QStringLiteral("&Hilfe"), true});
    m_beenden = hilfeSchliessen.schliessen;
    m_hilfe = hilfeSchliessen.hilfe;
    connect(m_ok, &QPushButton::clicked, this, &Berichtsrahmen::listen);
    // Windows with their own report buttons hide ok, but it is still laid out by fertigstellen.
    if (!m_art.listenknopf)
        m_ok->hide();
}

void Berichtsrahmen::tierOptionHinzufuegen(int index, QRadioButton *knopf)
{
    // Without an animal choice there is no group. Calls from a derived window then do nothing.
    if (!m_tierGruppe)
        return;
    m_tierGruppe->addButton(knopf, index);
    m_tierLayout->addWidget(knopf);
    // Choices other than "Aktuelles Tier" refresh its display when toggled. Option 5 itself is
    // refreshed by AktuellesTier.
    if (index != 5)
        connect(knopf, &QRadioButton::toggled, this, [this] {
            if (m_aktuell)
                m_aktuell->anzeigen();
        });
}

void Berichtsrahmen::fertigstellen()
{
    // The meter and the buttons go below every row used so far, including rows a derived window
    // added, and span both columns.
    const int zeile = m_raster->rowCount();
    m_raster->addWidget(m_meter, zeile, 0, 1, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_beenden);
    knoepfe->addWidget(m_hilfe);
    m_raster->addLayout(knoepfe, zeile + 1, 0, 1, 2);
    // Fixed size: the size the controls need, the progress bar's place included.
    m_meter->setVisible(true);
    const QSize groesse = sizeHint();
    m_meter->setVisible(false);
    setFixedSize(groesse);
}

int Berichtsrahmen::tierOption() const
{
    if (!m_tierGruppe)
        return 0;
    // checkedId() is -1 when no button is checked. That case, like a window without animal choice,
    // reads as option 0.
    const int id = m_tierGruppe->checkedId();
    return id < 0 ? 0 : id;
}

void Berichtsrahmen::setTierOption(int index)
{
    if (!m_tierGruppe)
        return;
    // An index with no button falls back to option 0, e.g. setTierOption(6) in a window that never
    // added a sixth choice.
    QAbstractButton *b = m_tierGruppe->button(index);
    if (!b)
        b = m_tierGruppe->button(0);
    b->setChecked(true);
    m_aktuell->anzeigen();
}

reports::Tierauswahl Berichtsrahmen::tierauswahl() const
{
    reports::Tierauswahl a;
    a.option = tierOption();
    // The animal's ID is filled only for option 5. For every other option aktuellesTier stays at
    // its default.
    if (a.option == 5 && m_aktuell)
        a.aktuellesTier = m_aktuell->tierId();
    return a;
}

int Berichtsrahmen::buchung() const
{
    if (!m_buchungGruppe)
        return 0;
    const int id = m_buchungGruppe->checkedId();
    return id < 0 ? 0 : id;
}

void Berichtsrahmen::setBuchung(int index)
{
    if (!m_buchungGruppe)
        return;
    QAbstractButton *b = m_buchungGruppe->button(index);
    (b ? b : m_buchungGruppe->button(0))->setChecked(true);
}

reports::Zeitraum Berichtsrahmen::zeitraum() const
{
    reports::Zeitraum z;
    // The period counts as active only when the second booking option (index 1) is checked. The
    // two date texts are returned either way.
    z.aktiv = buchung() == 1;
    z.von = datum(0);
    z.bis = datum(1);
    return z;
}

void Berichtsrahmen::setZeitraum(const reports::Zeitraum &z)
{
    setBuchung(z.aktiv ? 1 : 0);
    setDatum(0, z.von);
    setDatum(1, z.bis);
}

QString Berichtsrahmen::datum(int i) const
{
    // i must be 0 or 1. A window without a period returns an empty text.
    return m_t[i] ? m_t[i]->text() : QString();
}

void Berichtsrahmen::setDatum(int i, const QString &text)
{
    if (m_t[i])
        m_t[i]->setText(text);
}

void Berichtsrahmen::aktivieren()
{
    if (m_aktuell)
        m_aktuell->aktivieren(m_tierGruppe->button(0));
    beimAktivieren();
}

bool Berichtsrahmen::eventFilter(QObject *watched, QEvent *event)
{
    // A period box that gets the focus hides the calendar (the box selects its text itself).
    if (event->type() == QEvent::FocusIn && m_kalender && (watched == m_t[0] || watched == m_t[1]))
        m_kalender->verbergen();
    // The event is always passed on, so the box still receives its focus.
    return Grundfenster::eventFilter(watched, event);
}

void Berichtsrahmen::listen()
{
    // The calendar would otherwise stay open over the window during the run.
    if (m_kalender)
        m_kalender->verbergen();
    // A box still being edited is completed first, as leaving it would.
    for (QLineEdit *t : m_t) {
        // Only the box holding the focus is completed. Its text is rewritten by datumergaenzen
        // against the working date before bericht reads it.
        if (t && t->hasFocus())
            t->setText(datumergaenzen(t->text(), m_ctx.Arbeitsdatum));
    }
    // The derived bericht receives the progress callback, which drives m_meter. Its outcome goes
    // straight to ausgangZeigen.
    ausgangZeigen(berichtMitFortschritt(*m_ctx.ui, m_meter, [this](const Fortschritt &f) { return bericht(f); }));
}

void Berichtsrahmen::ausgangZeigen(const reports::Berichtsausgang &ausgang)
{
    // Messages, failures and unsaved lists end here. Only a saved list opens the result window.
    if (!berichtsausgangZeigen(m_ctx, ausgang))
        return;
    if (ergebnisOeffnen)
        ergebnisOeffnen(m_ctx, this);
    // The result window was modal, so the activation steps run again once it returns.
    aktivieren();
}

void Berichtsrahmen::schliessen()
{
    fensterSchliessen();
}

reports::Berichtsausgang berichtMitFortschritt(Ui &ui, QProgressBar *meter,
                                               const std::function<reports::Berichtsausgang(const Fortschritt &)> &lauf)
{
    BusyCursor sanduhr(ui);
    meter->setValue(0);
    meter->show();
    reports::Berichtsausgang ausgang = lauf([meter](int erledigt, int gesamt) {
        // A total of 0 sets the maximum to 1, so the bar keeps a range. The maximum is only reset
        // when the total changes.
        if (meter->maximum() != gesamt)
            meter->setMaximum(qMax(gesamt, 1));
        // Values are clamped to the maximum: e.g. 7 of a total of 5 shows 5 of 5.
        meter->setValue(qMin(erledigt, meter->maximum()));
    });
    meter->setValue(0);
    meter->hide();
    return ausgang;
}

bool berichtsausgangZeigen(AppContext &ctx, const reports::Berichtsausgang &ausgang, const QStringList &schonGezeigt)
{
    Ui &ui = *ctx.ui;
    // Hints come first, in their order, each shown once unless it already appears in schonGezeigt.
    for (const QString &hinweis : ausgang.hinweise)
        if (!schonGezeigt.contains(hinweis))
            ui.message(hinweis, Ui::Icon::Information);
    switch (ausgang.art) {
    case reports::Berichtsausgang::Art::Liste: {
        QString fehler;
        // Only a list that was written to a file under Programmpfad returns true. A save failure
        // shows its text as critical.
        if (!reports::ergebnisSpeichern(ausgang, ctx.Programmpfad, &fehler)) {
            ui.message(fehler, Ui::Icon::Critical);
            return false;
        }
        return true;
    }
    // A message and findings both end as an information box, and no result window follows.
    case reports::Berichtsausgang::Art::Meldung:
    case reports::Berichtsausgang::Art::Befunde:
        ui.message(ausgang.meldung, Ui::Icon::Information);
        return false;
    case reports::Berichtsausgang::Art::Fehler:
        ui.message(ausgang.meldung, Ui::Icon::Critical);
        return false;
    }
    // Reached only for an art value outside the cases above.
    return false;
}

} // namespace kerfa::output
