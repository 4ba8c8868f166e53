/*
 * Builds the farm-gate nutrient balance booking window as a view over HoftorbilanzLogik, which
 * holds all state and does all work. The constructor builds the controls in steps and shows the
 * loaded state. Only then does verbinden tie the user's signals to the logic, so the window's own
 * fills are not sent back. Each action calls one logic method, shows its Ergebnis through meldung
 * and redraws with anzeigen (whole form), listeAnzeigen (bookings and sums) or maskeAnzeigen (mask
 * fields and button states). Redraws run under StilleNeuanzeige and QSignalBlocker, and set texts
 * only where they changed.
 */
#include "bookkeeping/widgets/kv_hoftorbilanz.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/eingabefeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kerfa::bookkeeping {

namespace {

// Turns a UTF-8 literal, such as a caption with umlauts, into a QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// "Courier New" where installed, else the system's fixed-pitch font: the list columns line up
// under their heading.
QFont listenschrift()
{
    // Matched by exact family name; size 9 applies only to Courier New, the fallback keeps the
    // system font's own size.
    if (QFontDatabase::families().contains(QStringLiteral("Courier New")))
        return QFont(QStringLiteral("Courier New"), 9);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// A box, a name and a list are given a new text only where it changes: each text a control is
// given reaches a screen reader as a notice, and the form shown anew for the year or the kind the
// user picked sent dozens of notices of values that stayed.
void textSetzen(QLineEdit *feld, const QString &text)
{
    if (feld->text() != text)
        feld->setText(text);
}

// Same rule for the accessible name, which anzeigen sets on every redraw for the product box and
// each value field.
void nameSetzen(QWidget *feld, const QString &name)
{
    if (feld->accessibleName() != name)
        feld->setAccessibleName(name);
}

// The box's items are compared with the new list in order and text.
void eintraegeSetzen(QComboBox *liste, const QStringList &eintraege)
{
    QStringList jetzt;
    for (int i = 0; i < liste->count(); ++i)
        jetzt << liste->itemText(i);
    // Equal lists leave the box untouched, so its current item and edit text stay; ["A","B"]
    // against ["B","A"] differs and the box is refilled.
    if (jetzt == eintraege)
        return;
    // Refilled with signals blocked, so clearing and adding items never reach the logic as a
    // user's choice.
    const QSignalBlocker sperre(liste);
    liste->clear();
    liste->addItems(eintraege);
}

} // namespace

// Grundfenster gets an empty third argument, and the logic is built on the same context as the
// window.
KV_Hoftorbilanz::KV_Hoftorbilanz(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent, {}), m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KV_Hoftorbilanz"));
    setWindowTitle(s("Dünge-Verordnung (Hoftor-Bilanz)"));
    setModal(true);

    // The steps run in this order because maskeAufbauen creates m_calend through kalenderAufbauen,
    // and listeAufbauen creates the three list widgets, before the layouts below add them.
    auto *oben = jahrUndFlaecheAufbauen();
    auto *artRahmen = artenAufbauen();
    auto *maske = maskeAufbauen();
    listeAufbauen();
    auto *unten = knoepfeAufbauen();

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(artRahmen);
    mitte->addWidget(maske, 1);
    mitte->addWidget(m_calend);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(mitte);
    layout->addWidget(m_bezli);
    layout->addWidget(m_li, 1);
    layout->addWidget(m_bezsummeli);
    layout->addLayout(unten);

    // The form is filled before verbinden, so the start values do not reach the logic as user
    // edits.
    startwerteAnzeigen();
    verbinden();
}

// The year and the area above the mask.
QHBoxLayout *KV_Hoftorbilanz::jahrUndFlaecheAufbauen()
{
    m_komwj = new QComboBox(this);
    m_komwj->setObjectName(QStringLiteral("komwj"));
    m_komwj->setAccessibleName(QStringLiteral("Wirtschaftsjahr:"));
    // The area field's action trims its text, hands it to the logic and selects it; the trim's
    // setText also fires the textChanged connection made in verbinden.
    m_t = eingabefeld(QStringLiteral("t"), s("Fläche (ha):"), this,
                      Eingabeverhalten{Tastenfilter::Dezimal, false, true, {}, [this] {
                                           m_t->setText(m_t->text().trimmed());
                                           m_logik.setFlaeche(m_t->text());
                                           m_t->selectAll();
                                       }});
    auto *jahrLabel = beschriftung(QStringLiteral("Wirtschaftsjahr:"), m_komwj, this);
    auto *flaecheLabel = beschriftung(s("Fläche (ha):"), m_t, this);

    auto *oben = new QHBoxLayout;
    oben->addWidget(jahrLabel);
    oben->addWidget(m_komwj);
    oben->addWidget(flaecheLabel);
    oben->addWidget(m_t);
    oben->addStretch();
    return oben;
}

// The ten kinds of removal and supply.
QGroupBox *KV_Hoftorbilanz::artenAufbauen()
{
    auto *artRahmen = new QGroupBox(QStringLiteral("Art der Abfuhr/Zufuhr"), this);
    auto *artLayout = new QGridLayout(artRahmen);
    // Kind k sits in row k % 5 and column k / 5: kinds 0 to 4 form the first column, and kind 7
    // lands in row 2 of the second.
    for (int k = 0; k < 10; ++k) {
        m_opti[std::size_t(k)] = optionsfeld(QStringLiteral("opti(%1)").arg(k), buchungsartText(k), artRahmen);
        artLayout->addWidget(m_opti[std::size_t(k)], k % 5, k / 5);
    }
    return artRahmen;
}

// The booking mask: product, date with its calendar, the seven value fields, the nutrient totals
// and the mask's buttons.
QGroupBox *KV_Hoftorbilanz::maskeAufbauen()
{
    auto *maske = new QGroupBox(QStringLiteral("Datensatz-Bearbeitung"), this);
    auto *ml = new QGridLayout(maske);
    // bez(0) captions the product box, bez(1) the date, and bez(2) to bez(8) the seven value
    // fields.
    for (int i = 0; i < 9; ++i)
        m_bez[std::size_t(i)] = textanzeige(QStringLiteral("bez(%1)").arg(i), {}, maske);
    m_bez[1]->setText(QStringLiteral("Datum:"));
    // The caption of the kind chosen wraps only where the screen leaves the window less room than
    // its line (a screen 1024 pixels wide).
    umbrechenWoNoetig(m_bez[0]);
    m_kom = auswahlfeld(QStringLiteral("kom"), {}, maske, Eingabeverhalten{Tastenfilter::Keiner, true, false});
    m_bez[0]->setBuddy(m_kom);
    m_tdat = new QLineEdit(maske);
    m_tdat->setObjectName(QStringLiteral("tdat"));
    m_tdat->setAccessibleName(QStringLiteral("Datum:"));
    m_bez[1]->setBuddy(m_tdat);
    // The logic completes the date on leaving the box.
    Datumsverhalten datum;
    // Leaving the date box lets the logic complete the date and writes the completed text back;
    // entering it hides the calendar.
    datum.verlassen = [this] {
        m_logik.datumVerlassen();
        m_tdat->setText(m_logik.datumText());
    };
    datum.betreten = [this] { m_calend->hide(); };
    Datumsfeld::einrichten(m_tdat, std::move(datum));
    kalenderAufbauen(maske);
    auto *komlsch = knopf(QStringLiteral("komlsch"), QStringLiteral("Entfernen-->"), maske);
    connect(komlsch, &QPushButton::clicked, this, &KV_Hoftorbilanz::entfernen);
    ml->addWidget(m_bez[0], 0, 0);
    ml->addWidget(m_kom, 0, 1, 1, 2);
    ml->addWidget(komlsch, 0, 3);
    ml->addWidget(m_bez[1], 1, 0);
    ml->addWidget(m_tdat, 1, 1);
    ml->addWidget(m_calender, 1, 2);
    // Field i takes caption bez(i + 2) and grid row 2 + i, so field 0 sits directly under the date
    // row.
    for (int i = 0; i < 7; ++i) {
        auto *feld = new QLineEdit(maske);
        feld->setObjectName(QStringLiteral("tz(%1)").arg(i));
        m_tz[std::size_t(i)] = feld;
        m_bez[std::size_t(i + 2)]->setBuddy(feld);
        ml->addWidget(m_bez[std::size_t(i + 2)], 2 + i, 0);
        ml->addWidget(feld, 2 + i, 1);
        // The field's action has the logic recompute the nutrients from field i, then redraws the
        // mask so the totals follow.
        eingabefeldEinrichten(feld, Eingabeverhalten{Tastenfilter::Dezimal, true, true, [this, i] {
                                                         m_logik.naehrstoffeberechnen(i);
                                                         maskeAnzeigen();
                                                     }});
        // textEdited fires only on user typing, not on the setText of a redraw, so the redraw does
        // not loop back into setFeld.
        connect(feld, &QLineEdit::textEdited, this, [this, i](const QString &t) { m_logik.setFeld(i, t); });
    }
    // The totals box spans rows 2 to 8 in columns 2 and 3, beside the value fields; the mask
    // buttons take row 9 across all four columns.
    ml->addWidget(gesamtAufbauen(maske), 2, 2, 7, 2);
    ml->addLayout(maskenknoepfeAufbauen(maske), 9, 0, 1, 4);
    return maske;
}

// The month calendar beside the mask: its button toggles it, a picked day goes through the logic.
void KV_Hoftorbilanz::kalenderAufbauen(QGroupBox *maske)
{
    m_calender = knopf(QStringLiteral("calender"), QStringLiteral("..."), maske);
    m_calender->setAccessibleName(QStringLiteral("Kalender"));
    m_kalender = new Monatskalender(this, true);
    m_kalender->setPlatzFest(true);
    m_kalender->anbinden(m_calender, m_tdat);
    // This calendar widget is the one placed in the middle row; entering or typing in the date box
    // hides it.
    m_calend = m_kalender->kalender();
    // A picked day goes through the logic, and the box shows the logic's date text, not the raw
    // day.
    connect(m_kalender, &Monatskalender::gewaehlt, this, [this](QLineEdit *, QDate tag) {
        m_logik.kalenderTag(tag);
        m_tdat->setText(m_logik.datumText());
    });
}

// The nutrient totals of the mask.
QGroupBox *KV_Hoftorbilanz::gesamtAufbauen(QGroupBox *maske)
{
    auto *gesRahmen = new QGroupBox(s("Gesamt-Nährstoffe"), maske);
    auto *gl = new QGridLayout(gesRahmen);
    // Each caption is used twice: as the visible label and as the accessible name of its value
    // label.
    const char *gesTexte[] = {"N (kg):", "P2O5 (kg):", "K2O (kg):", "MgO (kg):"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(gesTexte[i]), gesRahmen);
        m_bezges[std::size_t(i)] =
            wertfeld(QStringLiteral("bezges(%1)").arg(i), QString::fromLatin1(gesTexte[i]), gesRahmen);
        gl->addWidget(label, i, 0);
        gl->addWidget(m_bezges[std::size_t(i)], i, 1);
    }
    return gesRahmen;
}

// New, change, delete and clear under the mask.
QHBoxLayout *KV_Hoftorbilanz::maskenknoepfeAufbauen(QGroupBox *maske)
{
    m_neu0 = knopf(QStringLiteral("neu(0)"), QStringLiteral("&Neu"), maske);
    m_neu1 = knopf(QStringLiteral("neu(1)"), s("&Ändern"), maske);
    m_loeschen = knopf(s("löschen"), s("&Löschen"), maske);
    auto *maskeleeren = knopf(QStringLiteral("maskeleeren"), QStringLiteral("Maske leeren"), maske);
    auto *mk = new QHBoxLayout;
    for (QPushButton *b : {m_neu0, m_neu1, m_loeschen, maskeleeren})
        mk->addWidget(b);
    // "Neu" and "Ändern" share speichern: true adds a booking, false changes the chosen one.
    connect(m_neu0, &QPushButton::clicked, this, [this] { speichern(true); });
    connect(m_neu1, &QPushButton::clicked, this, [this] { speichern(false); });
    connect(m_loeschen, &QPushButton::clicked, this, &KV_Hoftorbilanz::loeschen);
    connect(maskeleeren, &QPushButton::clicked, this, [this] {
        m_logik.maskeLeeren();
        maskeAnzeigen();
        // After clearing, focus moves to the product box only while the logic still reports a
        // chosen row.
        if (m_logik.gewaehlteZeile() >= 0)
            m_kom->setFocus();
    });
    return mk;
}

// The list of the year's bookings under its heading, with the sums line; in a fixed-pitch font.
void KV_Hoftorbilanz::listeAufbauen()
{
    m_bezli = textanzeige(QStringLiteral("bezli"), {}, this);
    m_li = listenfeld(QStringLiteral("li"), QStringLiteral("Buchungen"), this);
    m_bezsummeli = textanzeige(QStringLiteral("bezsummeli"), {}, this);
    // All three share the fixed-pitch font so heading, rows and sums line stay in columns.
    for (QWidget *w : std::initializer_list<QWidget *>{m_bezli, m_li, m_bezsummeli})
        w->setFont(listenschrift());
}

// Sorting, the three reports, the progress bar, help and close.
QHBoxLayout *KV_Hoftorbilanz::knoepfeAufbauen()
{
    auto *sort0 = knopf(QStringLiteral("sortieren(0)"), QStringLiteral("Datum-Sortieren"), this);
    auto *sort1 = knopf(QStringLiteral("sortieren(1)"), QStringLiteral("Produkt-Sortieren"), this);
    const char *bilanzTexte[] = {"Hoftorbilanz Gesamtübersicht", "Hoftorbilanz Buchungsübersicht",
                                 "Hoftorbilanz Einzelbuchungen"};
    // Button i passes index i to bericht; index 1, the booking overview, gets an extra notice and
    // a full redraw there.
    for (int i = 0; i < 3; ++i)
        m_bilanz[std::size_t(i)] = knopf(QStringLiteral("bilanz(%1)").arg(i), s(bilanzTexte[i]), this);
    // Shown with range 0..0, a busy indicator, only while a sort or report runs.
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    const auto [hilfe, beenden] = hilfeUndSchliessen();

    auto *unten = new QHBoxLayout;
    unten->addWidget(sort0);
    unten->addWidget(sort1);
    for (QPushButton *b : m_bilanz)
        unten->addWidget(b);
    unten->addWidget(m_meter);
    unten->addStretch();
    unten->addWidget(hilfe);
    unten->addWidget(beenden);

    connect(sort0, &QPushButton::clicked, this, [this] { sortieren(0); });
    connect(sort1, &QPushButton::clicked, this, [this] { sortieren(1); });
    for (int i = 0; i < 3; ++i)
        connect(m_bilanz[std::size_t(i)], &QPushButton::clicked, this, [this, i] { bericht(i); });
    return unten;
}

// The load: the years, the stored kind and year, the area text.
void KV_Hoftorbilanz::startwerteAnzeigen()
{
    // The logic loads first, so that the year box and anzeigen can read the loaded year, kind and
    // bookings.
    const Ergebnis geladen = m_logik.laden();
    {
        // Blocked, so adding the years does not count as a user's choice of year.
        const QSignalBlocker sperre(m_komwj);
        m_komwj->addItems(wirtschaftsjahre());
    }
    m_t->setText(m_logik.flaeche());
    anzeigen();
    // A load message is shown after the form is drawn, and only when there is one.
    if (!geladen.meldung.isEmpty())
        meldung(geladen);
    // The calendar starts on the working date held in the context.
    m_calend->setSelectedDate(datumlesen(m_ctx.Arbeitsdatum));
}

// What the user changes in the year, area, kind, product, date and list goes to the logic; tied
// after the load, so the load's own changes do not.
void KV_Hoftorbilanz::verbinden()
{
    // activated fires only on a user's choice, never on anzeigen's setCurrentIndex, so a year
    // change runs once.
    connect(m_komwj, &QComboBox::activated, this, [this](int i) {
        meldung(m_logik.jahrWaehlen(i));
        anzeigen();
    });
    // Every change, typed or set by the area field's trim, reaches the logic.
    connect(m_t, &QLineEdit::textChanged, this, [this](const QString &t) { m_logik.setFlaeche(t); });
    for (int k = 0; k < 10; ++k)
        connect(m_opti[std::size_t(k)], &QRadioButton::clicked, this, [this, k] { artGeklickt(k); });
    connect(m_kom, &QComboBox::activated, this, [this](int i) {
        m_logik.produktWaehlen(i);
        maskeAnzeigen();
    });
    // A text equal to the logic's is not stored again.
    connect(m_kom, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t != m_logik.produktText())
            m_logik.setProduktText(t);
    });
    // Only typed text reaches the logic; the calendar hides so it does not show a stale day.
    connect(m_tdat, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_logik.setDatumText(t);
        m_calend->hide();
    });
    // listeAnzeigen sets the row under a signal blocker, and a row the logic already holds returns
    // early, so a redraw never loops.
    connect(m_li, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile == m_logik.gewaehlteZeile())
            return;
        m_logik.zeileWaehlen(zeile);
        maskeAnzeigen();
        // A row of -1, as after clearing the list, is passed to the logic but leaves the focus
        // where it is.
        if (zeile >= 0)
            m_kom->setFocus();
    });
}

// Nothing is shown for an empty message or without a Ui; the fehler flag picks the critical icon
// over the information icon.
void KV_Hoftorbilanz::meldung(const Ergebnis &e)
{
    if (!e.meldung.isEmpty() && m_ctx.ui)
        m_ctx.ui->message(e.meldung, e.fehler ? Ui::Icon::Critical : Ui::Icon::Information);
}

// The form shown anew (for the year or the kind picked, after a sort or a report): the boxes and
// lines without the focus take their new texts without a word to a screen reader, which stays with
// the control the user works at (core/widgets/bedienhilfen.h).
void KV_Hoftorbilanz::anzeigen()
{
    // Holds back screen-reader notices for the whole redraw, including the nested maskeAnzeigen.
    const StilleNeuanzeige neuanzeige;
    {
        const QSignalBlocker sperre(m_komwj);
        m_komwj->setCurrentIndex(m_logik.jahrPosition());
    }
    const int art = m_logik.art();
    // setChecked emits no clicked, so marking the logic's kind does not call artGeklickt again.
    for (int k = 0; k < 10; ++k)
        m_opti[std::size_t(k)]->setChecked(k == art);
    m_bez[0]->setText(m_logik.bezeichnung(0));
    nameSetzen(m_kom, m_logik.bezeichnung(0));
    // Field i takes bezeichnung(i + 1) because bezeichnung(0) names the product; a field the logic
    // hides for the kind hides its caption as well.
    for (int i = 0; i < 7; ++i) {
        const bool sichtbar = m_logik.feldSichtbar(i);
        m_bez[std::size_t(i + 2)]->setText(m_logik.bezeichnung(i + 1));
        nameSetzen(m_tz[std::size_t(i)], m_logik.bezeichnung(i + 1));
        m_bez[std::size_t(i + 2)]->setVisible(sichtbar);
        m_tz[std::size_t(i)]->setVisible(sichtbar);
    }
    m_bezli->setText(m_logik.ueberschrift());
    eintraegeSetzen(m_kom, m_logik.produkte());
    listeAnzeigen();
    maskeAnzeigen();
}

void KV_Hoftorbilanz::listeAnzeigen()
{
    // Rebuilt under a blocker, so currentRowChanged does not reach the logic; the logic's chosen
    // row, which can be -1, is selected again.
    const QSignalBlocker sperre(m_li);
    m_li->clear();
    m_li->addItems(m_logik.zeilen());
    m_li->setCurrentRow(m_logik.gewaehlteZeile());
    m_bezsummeli->setText(m_logik.summenzeile());
}

void KV_Hoftorbilanz::maskeAnzeigen()
{
    const StilleNeuanzeige neuanzeige;
    {
        // eintraegeSetzen blocks signals on its own; the blocker after it covers setting the
        // product text.
        eintraegeSetzen(m_kom, m_logik.produkte());
        const QSignalBlocker sperre(m_kom);
        eintragSetzen(m_kom, m_logik.produktText());
    }
    textSetzen(m_tdat, m_logik.datumText());
    for (int i = 0; i < 7; ++i)
        textSetzen(m_tz[std::size_t(i)], m_logik.feld(i));
    for (int i = 0; i < 4; ++i)
        m_bezges[std::size_t(i)]->setText(m_logik.gesamt(i));
    // Change and delete are enabled only when the logic allows a change; the three report buttons
    // follow berichteMoeglich.
    m_neu1->setEnabled(m_logik.aendernMoeglich());
    m_loeschen->setEnabled(m_logik.aendernMoeglich());
    for (QPushButton *b : m_bilanz)
        b->setEnabled(m_logik.berichteMoeglich());
}

void KV_Hoftorbilanz::artGeklickt(int art)
{
    // Shows a busy cursor while the logic switches to the new kind; the whole form follows because
    // captions, visible fields and list depend on the kind.
    const BusyCursor sanduhr(*m_ctx.ui);
    meldung(m_logik.artWaehlen(art));
    anzeigen();
}

void KV_Hoftorbilanz::speichern(bool neu)
{
    // A save that was not carried out leaves the mask as typed, after any message.
    const Ergebnis e = neu ? m_logik.neu() : m_logik.aendern();
    meldung(e);
    if (!e.ausgefuehrt)
        return;
    if (e.piepen)
        m_ctx.ui->beep();
    // After a save the product box is always rebuilt, not compared, then list and mask are redrawn
    // and focus returns to the product for the next booking.
    const StilleNeuanzeige neuanzeige;
    {
        const QSignalBlocker sperre(m_kom);
        m_kom->clear();
        m_kom->addItems(m_logik.produkte());
    }
    listeAnzeigen();
    maskeAnzeigen();
    m_kom->setFocus();
}

void KV_Hoftorbilanz::loeschen()
{
    // Without a chosen booking the button does nothing.
    if (m_logik.gewaehlteZeile() < 0)
        return;
    // Asked every time, whatever the general deletion setting says.
    if (m_ctx.ui->yesDefaultNo(HoftorbilanzLogik::loeschenFrage())) {
        const Ergebnis e = m_logik.loeschen();
        meldung(e);
        if (e.piepen)
            m_ctx.ui->beep();
        // List and mask are redrawn only when the user answered yes; focus returns to the product
        // box either way.
        listeAnzeigen();
        maskeAnzeigen();
    }
    m_kom->setFocus();
}

void KV_Hoftorbilanz::entfernen()
{
    // With no product chosen the logic is called without a question, and only its message is
    // shown.
    if (!m_logik.produktGewaehlt()) {
        meldung(m_logik.produktEntfernen());
        return;
    }
    if (!m_ctx.ui->yesDefaultNo(m_logik.entfernenFrage()))
        return;
    meldung(m_logik.produktEntfernen());
    // After a confirmed removal the product box is rebuilt from the logic's list before the mask
    // is redrawn.
    const StilleNeuanzeige neuanzeige;
    {
        const QSignalBlocker sperre(m_kom);
        m_kom->clear();
        m_kom->addItems(m_logik.produkte());
    }
    maskeAnzeigen();
}

void KV_Hoftorbilanz::sortieren(int schluessel)
{
    // With fewer than two bookings there is nothing to sort: no cursor, no bar, no redraw.
    if (m_logik.buchungszahl() < 2)
        return;
    const BusyCursor sanduhr(*m_ctx.ui);
    m_meter->setRange(0, 0);
    m_meter->show();
    meldung(m_logik.sortieren(schluessel));
    m_meter->hide();
    // Whole form redrawn, since the list order and the chosen row come from the logic.
    anzeigen();
}

void KV_Hoftorbilanz::bericht(int index)
{
    // berichtPruefen returns the reason a report cannot run, from year and area; an empty text
    // lets it go on.
    if (const QString nein = berichtPruefen(m_logik.jahr(), m_logik.flaeche()); !nein.isEmpty()) {
        m_ctx.ui->message(nein, Ui::Icon::Information);
        return;
    }
    if (index == 1)
        m_ctx.ui->message(produktberichtHinweis(), Ui::Icon::Information);
    BerichtErgebnis e;
    {
        const BusyCursor sanduhr(*m_ctx.ui);
        m_meter->setRange(0, 0);
        m_meter->show();
        e = m_logik.bericht(index);
        m_meter->hide();
    }
    // After the booking overview the whole form is redrawn, before any error is shown.
    if (index == 1)
        anzeigen();
    if (!e.fehler.isEmpty()) {
        m_ctx.ui->message(e.fehler, Ui::Icon::Critical);
        return;
    }
    if (!e.meldung.isEmpty())
        m_ctx.ui->message(e.meldung, Ui::Icon::Information);
    // The text output window opens only when the report wrote something.
    if (e.geschrieben)
        output::textausgabeZeigen(m_ctx, this);
}

bool KV_Hoftorbilanz::schliessen()
{
    return fensterSchliessen();
}

bool KV_Hoftorbilanz::abschliessen()
{
    // The katalogSichern message comes first; the close then goes on unless the logic needs the
    // question and the user answers no.
    meldung(m_logik.katalogSichern());
    return !m_logik.schliessenFrageNoetig() || m_ctx.ui->yes(HoftorbilanzLogik::schliessenFrage());
}

void KV_Hoftorbilanz::optionenSpeichern()
{
    // The area box's current text goes to the logic before the settings are stored.
    m_logik.setFlaeche(m_t->text());
    m_logik.einstellungenMerken();
}

void KV_Hoftorbilanz::changeEvent(QEvent *event)
{
    // The base handler runs first; only an activation of this window goes further.
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // On a screen of at most 800 pixels the window starts at the top, except when it comes back
    // from its help window.
    const QScreen *bildschirm = screen();
    // A non-empty Hilfeschluessel marks the return from help and is cleared on every activation;
    // on a screen 800 pixels wide the window's top moves to one pixel below the screen's top.
    if (m_ctx.Hilfeschluessel.isEmpty() && bildschirm && bildschirm->geometry().width() <= 800)
        move(x(), bildschirm->geometry().top() + 1);
    m_ctx.Hilfeschluessel.clear();
}

} // namespace kerfa::bookkeeping
