/*
 * Builds and runs the modal forage-area window. The constructor lays out one row of five inputs
 * per animal class, the reference date with its calendar button, the separate-listing box and the
 * buttons. It then fills the rows from the class file and the date from ctx.Arbeitsdatum.
 * einstellungen and einstellungenZeigen translate between the widgets and a Flaecheneinstellungen.
 * listen passes that, with the typed date, to gruenflaecheListen. optionenSpeichern writes the
 * classes back to the class file, and m_gespeichert carries a failed write out of schliessen.
 */
#include "kb_flaechenberechnung.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::feeding {

KB_Flaechenberechnung::KB_Flaechenberechnung(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KB_Flaechenberechnung"));
    setWindowTitle(QStringLiteral("Grünflächenberechnung in Abhängigkeit des Tierbestandes"));
    setModal(true);
    setSanduhrBeimZeigenAus(true);

    auto *rahmen = new QGroupBox(QStringLiteral("Berechnungsgrundlagen für die Grünflächenberechnung"), this);
    rahmen->setObjectName(QStringLiteral("rahmenGrundlagen"));
    auto *grid = new QGridLayout(rahmen);
    const QString koepfe[] = {QStringLiteral("Alter von (>Monate)"), QStringLiteral("Alter bis (<=Monate)"),
                              QStringLiteral("Geschlecht"), QStringLiteral("Grünfläche in Hektar"),
                              QStringLiteral("Bezeichnung (Art) der Tiere, z.B. Kühe")};
    // Grid row 0 holds the five headings, so class i sits in grid row i + 1.
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(koepfe[c], rahmen), 0, c);
    for (int i = 0; i < FlaechenKlassen; ++i) {
        Zeile &z = m_zeilen[size_t(i)];
        // Suffix for the accessible names: class index 0 gives " (Zeile 1)", so every box is named
        // by its heading and its row.
        const QString nr = QStringLiteral(" (Zeile %1)").arg(i + 1);
        z.von = eingabefeld(QStringLiteral("tzvon(%1)").arg(i), koepfe[0] + nr, rahmen,
                            Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 3);
        z.bis = eingabefeld(QStringLiteral("tzbis(%1)").arg(i), koepfe[1] + nr, rahmen,
                            Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 3);
        z.geschlecht = new QComboBox(rahmen);
        z.geschlecht->setObjectName(QStringLiteral("kom(%1)").arg(i));
        z.geschlecht->setAccessibleName(koepfe[2] + nr);
        z.geschlecht->addItems(geschlechtEintraege());
        // No sex is preselected. Index -1 is what einstellungen stores for a class without one.
        z.geschlecht->setCurrentIndex(-1);
        eingabefeldEinrichten(z.geschlecht, Eingabeverhalten{});
        Eingabeverhalten fl{Tastenfilter::Dezimal, true, true};
        // The leave handler captures the address of the row's pointer, because z.hektar is
        // assigned only by the next call, after the handler is built. The element lives in the
        // fixed array member, so the address stays valid for the window's lifetime.
        QLineEdit **hektar = &z.hektar;
        fl.verlassen = [hektar] { (*hektar)->setText(hektarfeldVerlassen((*hektar)->text())); };
        z.hektar = eingabefeld(QStringLiteral("tzfl(%1)").arg(i), koepfe[3] + nr, rahmen, fl, 5);
        z.bezeichnung = eingabefeld(QStringLiteral("t(%1)").arg(i), koepfe[4] + nr, rahmen, {}, 20);
        grid->addWidget(z.von, i + 1, 0);
        grid->addWidget(z.bis, i + 1, 1);
        grid->addWidget(z.geschlecht, i + 1, 2);
        grid->addWidget(z.hektar, i + 1, 3);
        grid->addWidget(z.bezeichnung, i + 1, 4);
    }

    const QString datumText = QStringLiteral("Datum, für die Berechnung der Grünfläche (Tierbestandsabhängig): ");
    // The lambda holds the context by reference, so it yields the working date as it is at the
    // moment of the call.
    m_tdat = Datumsfeld::neu(QStringLiteral("tdat"), datumText, this, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
    m_tdat->setMaxLength(10);
    m_kalender = new Monatskalender(this);
    auto *kalenderKnopf = m_kalender->knopf(m_tdat, QStringLiteral("calender"), this);
    auto *datumZeile = new QHBoxLayout;
    datumZeile->addWidget(beschriftung(datumText, m_tdat, this));
    datumZeile->addWidget(m_tdat);
    datumZeile->addWidget(kalenderKnopf);
    datumZeile->addStretch();

    m_kon = new QCheckBox(QStringLiteral("Die Tierbestände für die Altersgruppierungen seperat auflisten"), this);
    m_kon->setObjectName(QStringLiteral("kon"));
    m_kon->setAccessibleName(m_kon->text());

    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    auto *ok = knopf(QStringLiteral("ok"), QStringLiteral("Listen"), this);
    const auto [hilfe, beenden] = hilfeUndSchliessen({QStringLiteral("beenden"), QStringLiteral("Schließen"), QStringLiteral("Hilfe"), true});
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_meter, 1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(hilfe);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rahmen);
    layout->addLayout(datumZeile);
    layout->addWidget(m_kon);
    layout->addLayout(knoepfe);

    // Load: the class file when there is one (a short or garbled file keeps what was read), the
    // working date in the date box and the calendar.
    const FlaecheneinstellungenGelesen gelesen = flaecheneinstellungenLesen(dateipfad());
    einstellungenZeigen(gelesen.werte);
    m_tdat->setText(ctx.Arbeitsdatum);
    // The calendar is moved only when the working date parses as dd.MM.yyyy; otherwise it keeps
    // its own selection.
    const QDate tag = QDate::fromString(ctx.Arbeitsdatum, QStringLiteral("dd.MM.yyyy"));
    if (tag.isValid())
        m_kalender->kalender()->setSelectedDate(tag);

    connect(ok, &QPushButton::clicked, this, &KB_Flaechenberechnung::listen);
}

QString KB_Flaechenberechnung::dateipfad() const
{
    return m_ctx.path(Flaecheneinstellungen::dateiname());
}

Flaecheneinstellungen KB_Flaechenberechnung::einstellungen() const
{
    Flaecheneinstellungen e;
    // Rows are read in table order. The combo index goes into the class as is, including -1 when
    // no entry is chosen.
    for (size_t i = 0; i < e.klassen.size(); ++i) {
        const Zeile &z = m_zeilen[i];
        e.klassen[i] = {z.von->text(), z.bis->text(), z.hektar->text(), z.bezeichnung->text(), z.geschlecht->currentIndex()};
    }
    e.einzelnAuflisten = m_kon->isChecked();
    return e;
}

void KB_Flaechenberechnung::einstellungenZeigen(const Flaecheneinstellungen &e)
{
    for (size_t i = 0; i < e.klassen.size(); ++i) {
        const Flaechenklasse &k = e.klassen[i];
        Zeile &z = m_zeilen[i];
        z.von->setText(k.von);
        z.bis->setText(k.bis);
        z.hektar->setText(k.hektar);
        // A designation longer than its box is cut to the box (as typing it would be).
        z.bezeichnung->setText(k.bezeichnung.left(20));
        // Only stored indices 0 to 2 are accepted. Any other value, such as 7 from a damaged file,
        // leaves the combo without a choice.
        z.geschlecht->setCurrentIndex(k.geschlecht >= 0 && k.geschlecht <= 2 ? k.geschlecht : -1);
    }
    m_kon->setChecked(e.einzelnAuflisten);
}

void KB_Flaechenberechnung::listen()
{
    // The bar is visible only while the run lasts and is reset to 0 before and after it.
    m_meter->setValue(0);
    m_meter->setVisible(true);
    const FlaechenErgebnis r = gruenflaecheListen(m_ctx, einstellungen(), m_tdat->text(), [this](int n, int max) {
        // The maximum is kept at least 1, so a run reporting 0 items still gives the bar a
        // non-empty range.
        m_meter->setMaximum(std::max(max, 1));
        m_meter->setValue(n);
    });
    m_meter->setValue(0);
    m_meter->setVisible(false);
    // A date returned by the run replaces the text in the date box; an empty one leaves the box as
    // it is.
    if (!r.datum.isEmpty())
        m_tdat->setText(r.datum);
    if (!r.meldung.isEmpty()) {
        // The refusal is information; a database or list-file error is an error.
        const bool verweigert = r.meldung.startsWith(QStringLiteral("Die Grünflächenberechnung kann nicht ausgeführt werden"));
        m_ctx.ui->message(r.meldung, verweigert ? Ui::Icon::Information : Ui::Icon::Critical);
        return;
    }
    if (r.befunde.hasErrors()) {
        m_ctx.ui->message(r.befunde.message(), Ui::Icon::Critical);
        return;
    }
    // The report opens modally only when no message or error came back and the run says it was
    // carried out; the busy state is cleared afterwards.
    if (r.ausgefuehrt)
        output::textausgabeZeigen(m_ctx, this, output::Anzeige::Modal);
    m_ctx.ui->setBusy(false);
}

bool KB_Flaechenberechnung::schliessen()
{
    // Reset before closing. optionenSpeichern sets it to false on a failed write, so the result
    // describes this close alone.
    m_gespeichert = true;
    fensterSchliessen();
    return m_gespeichert;
}

void KB_Flaechenberechnung::optionenSpeichern()
{
    QString fehler;
    // The writer's reason is appended to the message after a blank line.
    if (!flaecheneinstellungenSchreiben(dateipfad(), einstellungen(), &fehler)) {
        // The file as it was stays; the window still closes, as it has no other way out.
        m_ctx.ui->message(QStringLiteral("Die Tabelle der Grünflächenberechnung konnte nicht gespeichert werden.\n\n") + fehler,
                          Ui::Icon::Critical);
        // This flag is what schliessen returns after fensterSchliessen.
        m_gespeichert = false;
    }
}

} // namespace kerfa::feeding
