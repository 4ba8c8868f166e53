/*
 * Builds the window that moves the herd grid's current animal to another farm, with the actual
 * move left to a HitUmmeldungLogik that the window creates and deletes. It shows three selectable
 * labels for the animal, combo boxes for the old and the new farm filled from the logic's farm
 * list, a date field with a month calendar, a stall-place field, a framed note, and help, close
 * and "Tier &ummelden" buttons. tierUebernehmen reads the grid's current row through zelle into
 * the labels, the old farm and the stall place. ummelden collects the fields and the row's ID into
 * an UmmeldungEingabe, passes it to the logic through schreibaktionMitErgebnis and shows the
 * returned message.
 */
#include "kv_hitummeldung.h"

#include "hitadis/hitummeldung.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::hitadis {

namespace {

// A value display the mouse can select.
QLabel *wertLabel(const QString &name, const QString &beschreibung, QWidget *parent)
{
    auto *label = wertfeld(name, beschreibung, parent);
    // The labels can be selected but not edited, so a value such as the Lebensnr can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

KV_Hitummeldung::KV_Hitummeldung(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx),
      m_logik(new HitUmmeldungLogik(ctx))
{
    setObjectName(QStringLiteral("KV_Hitummeldung"));
    setWindowTitle(QStringLiteral("Ummeldungen bei HIT"));
    setAccessibleName(windowTitle());

    auto *tierRahmen = new QGroupBox(QStringLiteral("Die Ummeldung bezieht sich auf das folgende Tier:"), this);
    tierRahmen->setAccessibleName(tierRahmen->title());
    m_lebensnr = wertLabel(QStringLiteral("Label1(5)"), QStringLiteral("Lebensnr"), tierRahmen);
    m_name = wertLabel(QStringLiteral("Label1(6)"), QStringLiteral("Name"), tierRahmen);
    m_stall = wertLabel(QStringLiteral("Label1(7)"), QStringLiteral("Stall/Platz"), tierRahmen);
    auto *tierLayout = new QGridLayout(tierRahmen);
    tierLayout->addWidget(beschriftung(QStringLiteral("Lebensnr:"), m_lebensnr, tierRahmen), 0, 0);
    tierLayout->addWidget(m_lebensnr, 0, 1);
    tierLayout->addWidget(beschriftung(QStringLiteral("Name:"), m_name, tierRahmen), 1, 0);
    tierLayout->addWidget(m_name, 1, 1);
    tierLayout->addWidget(beschriftung(QStringLiteral("Stall/Platz:"), m_stall, tierRahmen), 2, 0);
    tierLayout->addWidget(m_stall, 2, 1);
    tierLayout->setColumnStretch(1, 1);

    Eingabeverhalten ziffern;
    ziffern.filter = Tastenfilter::Ziffern;
    const QString altText = QStringLiteral("Alter Betrieb:");
    const QString neuText = QStringLiteral("Neuer Betrieb:");
    const QString datumText = QStringLiteral("Ummelde-Datum:");
    const QString platzText = QStringLiteral("Neuer Stall/Platz:");
    // Both farm boxes use the digit filter; ummelden sends their currentText, so a typed number
    // counts as well as an entry from the list.
    m_alt = auswahlfeld(QStringLiteral("kom(0)"), altText, this, ziffern);
    m_neu = auswahlfeld(QStringLiteral("kom(1)"), neuText, this, ziffern);
    // The lambda reads the working date through the context each time it is called, not once at
    // construction.
    m_datum = Datumsfeld::neu(QStringLiteral("tdat"), datumText, this, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
    m_datum->setMaxLength(10);
    // The empty Eingabeverhalten gives the stall place no digit filter, unlike the farm boxes.
    m_platz = eingabefeld(QStringLiteral("t"), platzText, this, {}, 10);
    m_kalender = new Monatskalender(this);
    m_kalender->kalender()->setSelectedDate(datumlesen(m_ctx.Arbeitsdatum));
    QPushButton *kalenderKnopf = m_kalender->knopf(m_datum, QStringLiteral("calender"), this);

    const QStringList betriebe = m_logik->betriebsliste();
    m_alt->addItems(betriebe);
    m_neu->addItems(betriebe);
    // The new farm starts with nothing chosen and an empty text, so the user has to pick or type
    // one; the old farm keeps the list's first entry until tierUebernehmen sets its text.
    m_neu->setCurrentIndex(-1);
    m_neu->setEditText(QString());
    // The date box starts at the working date and is not loaded from the settings.
    m_datum->setText(m_ctx.Arbeitsdatum);

    auto *felder = new QGridLayout;
    felder->addWidget(beschriftung(altText, m_alt, this), 0, 0);
    felder->addWidget(m_alt, 0, 1);
    felder->addWidget(beschriftung(neuText, m_neu, this), 1, 0);
    felder->addWidget(m_neu, 1, 1);
    felder->addWidget(beschriftung(datumText, m_datum, this), 2, 0);
    auto *datumZeile = new QHBoxLayout;
    datumZeile->addWidget(m_datum);
    datumZeile->addWidget(kalenderKnopf);
    datumZeile->addStretch();
    felder->addLayout(datumZeile, 2, 1);
    felder->addWidget(beschriftung(platzText, m_platz, this), 3, 0);
    felder->addWidget(m_platz, 3, 1);

    const QString hinweisText = QStringLiteral(
        "Die Ummeldungen bei HIT sind z.B. dann sinnvoll, wenn Sie zwei Betriebe führen und Tiere von einem zum "
        "anderen Betrieb ummeldung. Theoretisch kann die Funktion auch genutzt werden, um Tiere zu Fremdbetrieben "
        "umzumelden. Beachten Sie dann, daß die betroffenen Tiere noch immer mit der neuen Betriebsnummer in der "
        "Datenbasis vorhanden sind.");
    auto *hinweis = wertfeld(QStringLiteral("Label2"), QStringLiteral("Hinweis"), this, hinweisText);
    hinweis->setWordWrap(true);
    hinweis->setFrameShape(QFrame::Box);
    hinweis->setMargin(6);

    m_einfuegen = knopf(QStringLiteral("einfügen(0)"), QStringLiteral("Tier &ummelden"), this);
    // The help and close buttons come as one pair; knopfzeile later places them together with
    // m_einfuegen.
    const auto hilfeSchliessen = hilfeUndSchliessen();
    m_hilfe = hilfeSchliessen.hilfe;
    m_beenden = hilfeSchliessen.schliessen;
    m_einfuegen->setAccessibleName(QStringLiteral("Tier ummelden"));
    m_hilfe->setAccessibleName(QStringLiteral("Hilfe"));
    m_beenden->setAccessibleName(QStringLiteral("Schließen"));
    connect(m_einfuegen, &QPushButton::clicked, this, &KV_Hitummeldung::ummelden);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tierRahmen);
    layout->addLayout(felder);
    layout->addWidget(hinweis);
    auto *knoepfe = knopfzeile(hilfeSchliessen, {m_einfuegen});
    layout->addLayout(knoepfe);
    resize(520, 460);
}

KV_Hitummeldung::~KV_Hitummeldung()
{
    delete m_logik;
}

QString KV_Hitummeldung::zelle(const QString &feld) const
{
    // Without a herd grid every field reads as an empty string, so the labels are cleared and the
    // ID in ummelden becomes 0.
    return m_ctx.herdGrid ? m_ctx.herdGrid->current(feld).toString() : QString();
}

void KV_Hitummeldung::tierUebernehmen()
{
    m_lebensnr->setText(zelle(QStringLiteral("Lebensnr")));
    m_name->setText(zelle(QStringLiteral("Tiername")));
    m_stall->setText(zelle(QStringLiteral("StallPlatz")));
    // The row's Betriebsnummer goes through alterBetrieb before use, and the result is set as edit
    // text rather than chosen by index, so it may be a value that is not in the list.
    m_alt->setEditText(m_logik->alterBetrieb(zelle(QStringLiteral("Betriebsnummer"))));
    // StallPlatz is read twice: once for the label and once as the editable starting value for the
    // new place.
    m_platz->setText(zelle(QStringLiteral("StallPlatz")));
}

void KV_Hitummeldung::ummelden()
{
    // The calendar is closed before the move runs and reports.
    m_kalender->verbergen();
    UmmeldungEingabe e;
    // The ID is read from the grid's current row at the moment of the click, while the labels hold
    // what tierUebernehmen read earlier; text that is not a number becomes 0.
    e.tierId = zelle(QStringLiteral("ID")).toLongLong();
    e.lebensnr = m_lebensnr->text();
    e.alterBetrieb = m_alt->currentText();
    e.neuerBetrieb = m_neu->currentText();
    e.datum = m_datum->text();
    e.stallPlatz = m_platz->text();
    const std::optional<UmmeldungErgebnis> r =
        schreibaktionMitErgebnis(*m_ctx.ui, [&] { return m_logik->ummelden(e); }, QStringLiteral("Die Ummeldung"));
    // An empty optional means no result, and no message is shown from here.
    if (r)
        m_ctx.ui->message(r->meldung, Ui::Icon::Information);
}

} // namespace kerfa::hitadis
