/*
 * Builds the milk-quota report window on the report frame and moves its options between the
 * settings, the controls and the calculation. The constructor lays out three boxes: the basis of
 * the averages with the count x, the period with two date fields sharing one month calendar, and
 * three listed columns. It then fills them through kontingentOptionenLaden. optionen reads the
 * controls back into a KontingentOptionen, which bericht hands to milchkontingent and
 * optionenSpeichern writes through kontingentOptionenSpeichern. The event filter lets typing into
 * x choose the second basis option, and hides the calendar whenever a date field is used.
 */
#include "kb_milchkontingent.h"
#include "mlptierauswahl.h"

#include "milkrecording/mlpbericht.h"
#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::milkrecording {

namespace {

// The frame numbers its "Aktuelles Tier" 5; this window offers it as choice 3.
constexpr int kRahmenAktuell = 5;

// The frame's description of this window: its name, title, the caption of the animal-selection box
// and the Neutrum step form.
output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Milchkontingent");
    a.titel = QStringLiteral("Milchkontingent berechnen");
    a.tierRahmen = QStringLiteral("Tier-Auswahl");
    a.schritt = output::AktuellesTier::Schritt::Neutrum;
    return a;
}

} // namespace

KontingentOptionen kontingentOptionenLaden(const AppContext &ctx)
{
    const Settings &s = *ctx.settings;
    KontingentOptionen o;
    // Slot 49 goes through reports::optionsindex with 3, the highest choice here, where 3 stands
    // for the current animal.
    o.tierauswahl = reports::optionsindex(s.wert(49), 3);
    o.basis = reports::optionsindex(s.wert(59), 1);
    // x is kept as a number in slot 60 but edited as text, so it is turned back into a string
    // here.
    o.anzahl = QString::number(s.wert(60));
    for (int i = 0; i < 3; ++i)
        o.kontier[size_t(i)] = s.wert(154 + i) != 0;
    o.von = s.text(40);
    o.bis = s.text(41);
    return o;
}

void kontingentOptionenSpeichern(const KontingentOptionen &o, AppContext &ctx)
{
    Settings &s = *ctx.settings;
    s.setWert(49, o.tierauswahl);
    s.setWert(59, o.basis);
    // Only the number kontingentAnzahl makes of the typed text is stored, not the text itself.
    s.setWert(60, kontingentAnzahl(o.anzahl));
    for (int i = 0; i < 3; ++i)
        s.setWert(154 + i, o.kontier[size_t(i)] ? 1 : 0);
    s.setText(40, o.von);
    s.setText(41, o.bis);
}

KB_Milchkontingent::KB_Milchkontingent(AppContext &ctx, QWidget *parent)
    : Berichtsrahmen(ctx, art(), parent)
{
    mlpTierauswahlEinrichten(*this);

    // The basis of the averages, with x beside the second option.
    auto *basisBox = new QGroupBox(QStringLiteral("Das Milchkontingent berechnen anhand..."), this);
    auto *basisLayout = new QVBoxLayout(basisBox);
    m_basis = new QButtonGroup(this);
    auto *letzte = optionsfeld(QStringLiteral("optibeweg(0)"), QStringLiteral("...der letzten MLP-Messung"), basisBox);
    auto *mehrere = optionsfeld(QStringLiteral("optibeweg(1)"),
                                QStringLiteral("...dem Durchschnitt der letzten max. bis zu x MLP-Messungen"), basisBox);
    m_basis->addButton(letzte, 0);
    m_basis->addButton(mehrere, 1);
    basisLayout->addWidget(letzte);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(mehrere);
    m_anzahl = eingabefeld(QStringLiteral("t"), QStringLiteral("x (Anzahl der MLP-Messungen)"), basisBox,
                           Eingabeverhalten{Tastenfilter::Ziffern}, 3);
    // The field is as wide as five zeros plus 8 pixels, although it takes at most 3 digits.
    m_anzahl->setFixedWidth(m_anzahl->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    // Any key typed into x chooses the second option, even one the filter swallows.
    m_anzahl->installEventFilter(this);
    zeile->addWidget(m_anzahl);
    zeile->addStretch();
    basisLayout->addLayout(zeile);
    // A default only: optionenZeigen at the end of the constructor sets the stored basis.
    letzte->setChecked(true);

    // The period with its calendar.
    auto *zeitBox = new QGroupBox(QStringLiteral("Berechnungszeitraum"), this);
    auto *zeitLayout = new QHBoxLayout(zeitBox);
    m_kalend = new Monatskalender(this, true);
    // The date fields call this each time they complete a date, so they use the working date
    // current at that moment, not the one at construction.
    auto bezug = [&ctx = m_ctx] { return ctx.Arbeitsdatum; };
    static const char *const kBeschriftung[2] = {"Von", "bis"};
    for (int k = 0; k < 2; ++k) {
        const QString text = QString::fromLatin1(kBeschriftung[k]);
        m_tdat[size_t(k)] = Datumsfeld::neu(QStringLiteral("tdat(%1)").arg(k), text, zeitBox, bezug);
        QLineEdit *feld = m_tdat[size_t(k)];
        feld->setMaxLength(10);
        feld->installEventFilter(this);
        // Typing into a date field hides any open calendar at once.
        connect(feld, &QLineEdit::textEdited, m_kalend, &Monatskalender::verbergen);
        zeitLayout->addWidget(beschriftung(text, feld, zeitBox));
        zeitLayout->addWidget(feld);
        zeitLayout->addWidget(m_kalend->knopf(feld, QStringLiteral("calender(%1)").arg(k), zeitBox));
    }
    // The calendar opens at the working date only when that date is readable; otherwise its own
    // default stays.
    const QDate arbeitsdatum = datumlesen(ctx.Arbeitsdatum);
    if (arbeitsdatum.isValid())
        m_kalend->kalender()->setSelectedDate(arbeitsdatum);

    auto *felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(felderBox);
    static const char *const kFelder[] = {"Lebensnummer", "Name", "Stall- / Platznummer"};
    for (int i = 0; i < 3; ++i) {
        m_kontier[size_t(i)] =
            ankreuzfeld(QStringLiteral("kontier(%1)").arg(i), QString::fromUtf8(kFelder[i]), felderBox);
        felderLayout->addWidget(m_kontier[size_t(i)]);
    }

    raster()->addWidget(basisBox, 1, 0);
    raster()->addWidget(zeitBox, 0, 1);
    raster()->addWidget(felderBox, 1, 1);
    // fertigstellen is called only after all three boxes are in the grid.
    fertigstellen();

    optionenZeigen(kontingentOptionenLaden(ctx));
}

KontingentOptionen KB_Milchkontingent::optionen() const
{
    KontingentOptionen o;
    const reports::Tierauswahl t = tierauswahl();
    // Maps the frame's option to this window's numbering: frame 5 becomes 3, and any other value
    // is clamped to 0..2 (frame 1 stays 1, frame 7 would become 2).
    o.tierauswahl = t.option == kRahmenAktuell ? 3 : qBound(0, t.option, 2);
    o.aktuellesTier = t.aktuellesTier;
    // checkedId is -1 when no button is checked, which is stored as 0.
    o.basis = qMax(0, m_basis->checkedId());
    o.anzahl = m_anzahl->text();
    o.von = m_tdat[0]->text();
    o.bis = m_tdat[1]->text();
    for (int i = 0; i < 3; ++i)
        o.kontier[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    return o;
}

void KB_Milchkontingent::optionenZeigen(const KontingentOptionen &o)
{
    // The reverse mapping of optionen: stored 3 selects the frame's option 5.
    setTierOption(o.tierauswahl == 3 ? kRahmenAktuell : qBound(0, o.tierauswahl, 2));
    m_basis->button(reports::optionsindex(o.basis, 1))->setChecked(true);
    m_anzahl->setText(o.anzahl.trimmed());
    m_tdat[0]->setText(o.von);
    m_tdat[1]->setText(o.bis);
    for (int i = 0; i < 3; ++i)
        m_kontier[size_t(i)]->setChecked(o.kontier[size_t(i)]);
}

reports::Berichtsausgang KB_Milchkontingent::bericht(const Fortschritt &fortschritt)
{
    m_kalend->verbergen();
    // A date box still being edited is completed first, as leaving it would.
    for (QLineEdit *feld : m_tdat)
        if (feld->hasFocus())
            feld->setText(datumergaenzen(feld->text(), m_ctx.Arbeitsdatum));
    KontingentOptionen o = optionen();
    reports::Berichtsausgang ausgang = milchkontingent(o, *m_ctx.db, fortschritt);
    // The corrections of the run (ticked columns, x) stay visible and are stored at closing.
    m_anzahl->setText(o.anzahl);
    for (int i = 0; i < 3; ++i)
        m_kontier[size_t(i)]->setChecked(o.kontier[size_t(i)]);
    return ausgang;
}

void KB_Milchkontingent::optionenSpeichern()
{
    kontingentOptionenSpeichern(optionen(), m_ctx);
}

bool KB_Milchkontingent::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses that produce text count, so arrows, Tab and modifier keys leave the basis
    // choice alone.
    if (watched == m_anzahl && event->type() == QEvent::KeyPress
        && !static_cast<QKeyEvent *>(event)->text().isEmpty())
        m_basis->button(1)->setChecked(true);
    // A date box hides the calendar when it gets the focus and at every key typed into it.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress)
        && (watched == m_tdat[0] || watched == m_tdat[1]))
        m_kalend->verbergen();
    // The filter never consumes an event; every event is passed on to the frame's filter.
    return Berichtsrahmen::eventFilter(watched, event);
}

} // namespace kerfa::milkrecording
