/*
 * Builds the ADIS export dialog and leaves the export itself to an AdisExportLogik that it creates
 * in the initializer list and deletes in its destructor. The constructor places a farm-number
 * field with a digit key filter, a start-date field with a pop-up month calendar, five section
 * boxes, two notes and two buttons, and then fills both fields from the stored settings. "&Export
 * starten" turns the boxes into an AdisExportAuswahl and runs the export through
 * schreibaktionMitErgebnis. When a result comes back, the result's own selection is copied into
 * the boxes before its message is shown. optionenSpeichern passes the two field texts back to the
 * same logic object.
 */
#include "ka_adisexport.h"

#include "hitadis/adisexport.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::hitadis {

namespace {

// A framed note.
QLabel *hinweis(const QString &text, QWidget *parent)
{
    // No object name is given here; the constructor sets it afterwards, as Label3 and Label4.
    auto *label = textanzeige({}, text, parent);
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Box);
    label->setMargin(6);
    // Read out whole: the text is the label's name.
    return label;
}

} // namespace

KA_Adisexport::KA_Adisexport(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx),
      m_logik(new AdisExportLogik(ctx))
{
    setObjectName(QStringLiteral("KA_Adisexport"));
    setWindowTitle(QStringLiteral("Bestand im ADIS-Format exportieren"));
    setAccessibleName(windowTitle());

    const QString betriebText = QStringLiteral("Betriebsnummer des Betriebs:");
    const QString datumText = QStringLiteral("Datum, ab dem die Bewegungsdaten exportiert werden sollen:");
    Eingabeverhalten ziffern;
    ziffern.filter = Tastenfilter::Ziffern;
    m_betrieb = eingabefeld(QStringLiteral("t(0)"), betriebText, this, ziffern, 14);
    // The lambda captures the context by reference, so the date field reads the working date each
    // time it calls it, not once at construction.
    m_datum = Datumsfeld::neu(QStringLiteral("t(1)"), datumText, this, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
    m_datum->setMaxLength(10);
    m_kalender = new Monatskalender(this);
    // The calendar opens at the working date, while the date box itself gets the stored start date
    // at the end of the constructor.
    m_kalender->kalender()->setSelectedDate(datumlesen(m_ctx.Arbeitsdatum));
    QPushButton *kalenderKnopf = m_kalender->knopf(m_datum, QStringLiteral("calender(0)"), this);
    // Going to the farm number hides the calendar, as going to the date box does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        // Only the newly focused widget is checked; focus moving to any widget other than the farm
        // number leaves the calendar as it is.
        if (jetzt == m_betrieb)
            m_kalender->verbergen();
    });

    const QStringList kaestchen = {
        QStringLiteral("Abgegangene Tiere, die ab dem obigen Datum abgegangen sind"),
        QStringLiteral("Gesamter Tierbestand (Aktivierung empfohlen, weil viele Softwareprodukte diesen Inhalt "
                       "benötigen)"),
        QStringLiteral("MLP-Daten (Milchleistungsprüfungsergebnisse) ab dem obigen Datum"),
        QStringLiteral("Besamungen ab dem obigen Datum"),
        QStringLiteral("Kalbungen (Geburtenzugänge) ab dem obigen Datum")};
    auto *rahmen = new QGroupBox(QStringLiteral("Folgende Daten sollen im ADIS-Format exportiert werden"), this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    rahmen->setAccessibleName(rahmen->title());
    auto *rahmenLayout = new QVBoxLayout(rahmen);
    for (int i = 0; i < kaestchen.size(); ++i) {
        auto *box = new QCheckBox(kaestchen.at(i), rahmen);
        box->setObjectName(QStringLiteral("kontier(%1)").arg(i));
        box->setAccessibleName(kaestchen.at(i));
        // Box 0 (departed animals) starts unticked and boxes 1 to 4 start ticked; nothing stores
        // these states, so every opening starts the same way.
        box->setChecked(i != 0);
        rahmenLayout->addWidget(box);
        m_kontier.append(box);
    }

    m_ok = knopf(QStringLiteral("ok"), QStringLiteral("&Export starten"), this);
    m_beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    m_ok->setAccessibleName(QStringLiteral("Export starten"));
    m_beenden->setAccessibleName(QStringLiteral("Schließen"));
    connect(m_ok, &QPushButton::clicked, this, &KA_Adisexport::exportStarten);
    connect(m_beenden, &QPushButton::clicked, this, &KA_Adisexport::schliessen);
    alsSchliessknopf(m_beenden);

    auto *felder = new QGridLayout;
    felder->addWidget(beschriftung(betriebText, m_betrieb, this), 0, 0);
    felder->addWidget(m_betrieb, 0, 1);
    felder->addWidget(beschriftung(datumText, m_datum, this), 1, 0);
    auto *datumZeile = new QHBoxLayout;
    datumZeile->addWidget(m_datum);
    datumZeile->addWidget(kalenderKnopf);
    datumZeile->addStretch();
    felder->addLayout(datumZeile, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(rahmen);
    QLabel *hinweis1 = hinweis(adisExportHinweis(m_ctx.Programmpfad), this);
    hinweis1->setObjectName(QStringLiteral("Label3"));
    QLabel *hinweis2 = hinweis(adisExportInhalt(), this);
    hinweis2->setObjectName(QStringLiteral("Label4"));
    layout->addWidget(hinweis1);
    layout->addWidget(hinweis2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_beenden);
    layout->addLayout(knoepfe);
    resize(640, 560);

    // The settings are loaded last, once both fields exist, so the stored start date replaces
    // whatever the date field held before.
    const AdisExportEinstellungen e = m_logik->einstellungenLaden();
    m_betrieb->setText(e.betriebsnummer);
    m_datum->setText(e.startdatum);
}

KA_Adisexport::~KA_Adisexport()
{
    // Hiding the dialog in QDialog's destructor moves the focus once more; by then the members
    // the focus rule reads are gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The member is a plain pointer created with new in the initializer list, so it is deleted by
    // hand.
    delete m_logik;
}

void KA_Adisexport::exportStarten()
{
    // The calendar is closed before the export runs and reports.
    m_kalender->verbergen();
    AdisExportAuswahl auswahl;
    // The indices follow the kaestchen list: 0 departed animals, 1 whole herd, 2 MLP, 3
    // inseminations, 4 calvings.
    auswahl.abgegangene = m_kontier[0]->isChecked();
    auswahl.bestand = m_kontier[1]->isChecked();
    auswahl.mlp = m_kontier[2]->isChecked();
    auswahl.besamungen = m_kontier[3]->isChecked();
    auswahl.kalbungen = m_kontier[4]->isChecked();
    // When the call yields an empty optional, the boxes keep their ticks and no message is shown
    // from here.
    const std::optional<AdisExportErgebnis> r = schreibaktionMitErgebnis(
        *m_ctx.ui, [&] { return m_logik->exportieren(m_betrieb->text(), m_datum->text(), auswahl); },
        QStringLiteral("Die Datei KERFAADS.ADS"));
    if (!r)
        return;
    // No box ticked: the user sees the four sections that were exported.
    m_kontier[0]->setChecked(r->auswahl.abgegangene);
    m_kontier[1]->setChecked(r->auswahl.bestand);
    m_kontier[2]->setChecked(r->auswahl.mlp);
    m_kontier[3]->setChecked(r->auswahl.besamungen);
    m_kontier[4]->setChecked(r->auswahl.kalbungen);
    m_ctx.ui->message(r->meldung, Ui::Icon::Information);
}

void KA_Adisexport::schliessen()
{
    fensterSchliessen();
}

void KA_Adisexport::optionenSpeichern()
{
    // Both texts go to the logic exactly as typed; nothing in this window checks them.
    m_logik->einstellungenSpeichern(m_betrieb->text(), m_datum->text());
}

} // namespace kerfa::hitadis
