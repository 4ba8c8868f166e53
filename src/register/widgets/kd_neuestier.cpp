/*
 * Modal editor for one animal: eight text inputs, fifteen date boxes, four number boxes and eleven
 * editable lists, whose values live as strings in m_logik, a NeuesTier with matching arrays.
 * uebernehmen copies the screen into m_logik and zeigen copies m_logik back, so each action that
 * lets the logic work (saving, help, defaults, the sex rule) takes the inputs first. m_eingaben
 * maps every input to its kind and index; the event filter uses it to filter typed keys, move on
 * with Enter and run the leave rules of names, numbers and sex.
 */
#include "kd_neuestier.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/fehlergrenze.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/ohrmarkenfeld.h"
#include "core/ui.h"
#include "output/widgets/ausgabe.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kerfa::tierregister {

namespace {

// Object names of the indexed inputs, e.g. name("tdat", 7) gives "tdat(7)".
QString name(const char *feld, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(feld)).arg(index);
}

} // namespace

KD_NeuesTier::KD_NeuesTier(AppContext &ctx, std::optional<Kalbdaten> kalb, QWidget *parent)
    : Grundfenster(ctx, parent, {}), m_ctx(ctx), m_logik(ctx, std::move(kalb))
{
    setObjectName(QStringLiteral("KD_NeuesTier"));
    setWindowTitle(QStringLiteral("Tiere eingeben und ändern"));
    setModal(true);
    // "&Abbrechen" and Escape reject without storing.
    setSchliessergebnis(QDialog::Rejected);
    // aufbauen only builds and connects the inputs; they get their values from zeigen.
    aufbauen();
}

void KD_NeuesTier::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben);
    auto *links = new QVBoxLayout;
    auto *rechts = new QVBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts);

    // t(0) .. t(7): as placed below, 0, 5, 6 and 7 are ear tags (Lebensnr., Ersatzohrmarke,
    // Lebensnr. Mutter, Lebensnr. Vater), 1, 3 and 4 are names, 2 is the stall place.
    for (int i = 0; i < 8; ++i) {
        m_t[size_t(i)] = new QLineEdit(this);
        m_t[size_t(i)]->setObjectName(name("t", i));
        m_t[size_t(i)]->setMaxLength(NeuesTier::tLimit(i));
        // An ear tag pasted from a web page is taken as it looks before its length counts.
        if (i == 0 || i >= 5)
            m_ohrmarke[size_t(i)] = ohrmarkenfeldEinrichten(m_t[size_t(i)], NeuesTier::tLimit(i));
        m_eingaben.insert(m_t[size_t(i)], {Art::Text, i});
    }
    for (int i = 0; i < 15; ++i) {
        m_tdat[size_t(i)] = new QLineEdit(this);
        m_tdat[size_t(i)]->setObjectName(name("tdat", i));
        m_tdat[size_t(i)]->setMaxLength(10);
        // Only the birth (0), arrival (1) and exit (7) dates are typed; the other twelve boxes
        // show cycle dates, read-only and out of the focus chain.
        const bool editierbar = i == 0 || i == 1 || i == 7;
        m_tdat[size_t(i)]->setReadOnly(!editierbar);
        if (!editierbar)
            m_tdat[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        else
            // Leaving the box runs the animal's date rule (completion against the working date).
            Datumsfeld::einrichten(m_tdat[size_t(i)],
                                   Datumsverhalten{{}, {}, [this, i] {
                                                       QLineEdit *feld = m_tdat[size_t(i)];
                                                       feld->setText(m_logik.datumVerlassen(feld->text()));
                                                   },
                                                   [this] { m_calend->hide(); }});
        // Watched by the window only to hide the calendar when a key is typed.
        m_eingaben.insert(m_tdat[size_t(i)], {Art::Datum, i});
    }
    for (int i = 0; i < 4; ++i) {
        m_tzahl[size_t(i)] = new QLineEdit(this);
        m_tzahl[size_t(i)]->setObjectName(name("tzahl", i));
        m_tzahl[size_t(i)]->setMaxLength(NeuesTier::tzahlLimit(i));
        m_tzahl[size_t(i)]->setAlignment(Qt::AlignRight);
        m_eingaben.insert(m_tzahl[size_t(i)], {Art::Zahl, i});
    }
    for (int i = 0; i < 11; ++i) {
        auto *k = new QComboBox(this);
        k->setObjectName(name("kom", i));
        // Typed text is never added to the list; the items come from m_logik.listen in zeigen.
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        m_kom[size_t(i)] = k;
        m_eingaben.insert(k, {Art::Auswahl, i});
        // The line edit is mapped too, because the keys and focus events of an editable combo box
        // arrive at its line edit.
        m_eingaben.insert(k->lineEdit(), {Art::Auswahl, i});
    }
    // Every mapped input, combo boxes and their line edits included, is watched by this window's
    // eventFilter.
    for (QObject *o : m_eingaben.keys())
        o->installEventFilter(this);

    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(name("calender", i));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setAccessibleName(QStringLiteral("Kalender"));
        // In the tab order, but not the dialog's default: Enter elsewhere opens no calendar.
        b->setAutoDefault(false);
        m_kalenderKnopf[size_t(i)] = b;
    }

    // Puts label, input and an optional third widget (a calendar button) in row r; the label is
    // the input's buddy, and its text, colon included, the input's accessible name.
    auto zeile = [](QGridLayout *g, int r, const QString &beschriftung, QWidget *w, QWidget *extra = nullptr) {
        auto *l = new QLabel(beschriftung);
        l->setBuddy(w);
        w->setAccessibleName(beschriftung);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
    };

    auto *tierdaten = new QGroupBox(QStringLiteral(" Tierdaten"), this);
    auto *g1 = new QGridLayout(tierdaten);
    zeile(g1, 0, QStringLiteral("Lebensnr.:"), m_t[0]);
    zeile(g1, 1, QStringLiteral("Name:"), m_t[1]);
    zeile(g1, 2, QStringLiteral("Stall/Platz-Nr.:"), m_t[2]);
    zeile(g1, 3, QStringLiteral("Geburtsdatum:"), m_tdat[0], m_kalenderKnopf[0]);
    zeile(g1, 4, QStringLiteral("Geschlecht:"), m_kom[0]);
    zeile(g1, 5, QStringLiteral("Gruppe:"), m_kom[1]);
    zeile(g1, 6, QStringLiteral("Rasse:"), m_kom[2]);
    zeile(g1, 7, QStringLiteral("Linie:"), m_kom[3]);
    zeile(g1, 8, QStringLiteral("Tierbeurteilung:"), m_kom[4]);
    zeile(g1, 9, QStringLiteral("Ersatzohrmarke:"), m_t[5]);
    zeile(g1, 10, QStringLiteral("Betriebsnummer:"), m_kom[10]);
    links->addWidget(tierdaten);

    auto *stammbaum = new QGroupBox(QStringLiteral("Stammbaumdaten"), this);
    auto *g2 = new QGridLayout(stammbaum);
    zeile(g2, 0, QStringLiteral("Lebensnr. Mutter:"), m_t[6]);
    zeile(g2, 1, QStringLiteral("Name Mutter:"), m_t[3]);
    zeile(g2, 2, QStringLiteral("Rasse Mutter:"), m_kom[6]);
    zeile(g2, 3, QStringLiteral("Lebensnr. Vater:"), m_t[7]);
    zeile(g2, 4, QStringLiteral("Name Vater:"), m_t[4]);
    zeile(g2, 5, QStringLiteral("Rasse Vater:"), m_kom[7]);
    links->addWidget(stammbaum);

    auto *zugang = new QGroupBox(QStringLiteral("Zugangsdaten"), this);
    auto *g3 = new QGridLayout(zugang);
    zeile(g3, 0, QStringLiteral("Zugangsdatum:"), m_tdat[1], m_kalenderKnopf[1]);
    zeile(g3, 1, QStringLiteral("Zugangsgewicht:"), m_tzahl[0]);
    zeile(g3, 2, QStringLiteral("Einkaufspreis:"), m_tzahl[1]);
    zeile(g3, 3, QStringLiteral("Herkunft:"), m_kom[5]);
    rechts->addWidget(zugang);

    auto *abgang = new QGroupBox(QStringLiteral("Abgangsdaten"), this);
    auto *g4 = new QGridLayout(abgang);
    zeile(g4, 0, QStringLiteral("Abgangsdatum:"), m_tdat[7], m_kalenderKnopf[2]);
    zeile(g4, 1, QStringLiteral("Abgangsgewicht:"), m_tzahl[2]);
    zeile(g4, 2, QStringLiteral("Verkaufspreis:"), m_tzahl[3]);
    zeile(g4, 3, QStringLiteral("Abnehmer:"), m_kom[8]);
    zeile(g4, 4, QStringLiteral("Abgangsursache:"), m_kom[9]);

    // The tab order runs down the animal data, the pedigree, then the arrival and exit data, as
    // the inputs stand on the screen; each date box's calendar button follows its box. Enter moves
    // to the next input in that order, past the calendar buttons.
    const QList<QWidget *> tabfolge = {m_t[0], m_t[1], m_t[2], m_tdat[0], m_kalenderKnopf[0], m_kom[0], m_kom[1],
                                       m_kom[2], m_kom[3], m_kom[4], m_t[5], m_kom[10], m_t[6], m_t[3], m_kom[6],
                                       m_t[7], m_t[4], m_kom[7], m_tdat[1], m_kalenderKnopf[1], m_tzahl[0],
                                       m_tzahl[1], m_kom[5], m_tdat[7], m_kalenderKnopf[2], m_tzahl[2], m_tzahl[3],
                                       m_kom[8], m_kom[9]};
    // Each pair links one input to the next in the list.
    for (qsizetype i = 1; i < tabfolge.size(); ++i)
        setTabOrder(tabfolge[i - 1], tabfolge[i]);
    // Inside the exit group; the four radio buttons share one parent and so exclude each other,
    // and the position of the checked one is what uebernehmen passes on as todart.
    auto *tod = new QGroupBox(QStringLiteral("Angaben bei Tod lt. HIT"), abgang);
    auto *vt = new QVBoxLayout(tod);
    m_kontod = new QCheckBox(QStringLiteral("Das Tier ist aufgrund eines Todes abgegangen"), tod);
    m_kontod->setObjectName(QStringLiteral("kontod"));
    vt->addWidget(m_kontod);
    const QStringList optionen{QStringLiteral("Keine Angaben zur Todesursache"), QStringLiteral("Todesursache: Verendung"),
                               QStringLiteral("Todesursache: Hausschlachtung"), QStringLiteral("Tötung")};
    for (int i = 0; i < 4; ++i) {
        m_todart[size_t(i)] = new QRadioButton(optionen[i], tod);
        m_todart[size_t(i)]->setObjectName(name("optitodart", i));
        vt->addWidget(m_todart[size_t(i)]);
    }
    g4->addWidget(tod, 5, 0, 1, 3);
    rechts->addWidget(abgang);

    auto *zyklus = new QGroupBox(QStringLiteral("Zyklusdaten (nicht änderbar - hier nur zur Info)"), this);
    auto *g5 = new QGridLayout(zyklus);
    const QStringList zeilen{QStringLiteral("Letztes / Nächstes Rindern:"),
                             QStringLiteral("Letztes / Nächstes Besamungsdatum:"),
                             QStringLiteral("Letzte / Nächste Trächtigkeitsfeststellung:"),
                             QStringLiteral("Letzte / Nächste Trockenstellung:"),
                             QStringLiteral("Letzte / Nächste Kalbung:"),
                             QStringLiteral("Milchverkaufssperre / Fleischverkaufssperre")};
    // Row r shows the last date in tdat(letzte[r]) and the next in tdat(naechste[r]), e.g. row 5
    // pairs tdat(8) with tdat(14); with 0, 1 and 7 above, each of the fifteen date boxes is placed
    // once.
    const int letzte[6] = {2, 3, 4, 5, 6, 8};
    const int naechste[6] = {9, 10, 11, 12, 13, 14};
    for (int r = 0; r < 6; ++r) {
        auto *l = new QLabel(zeilen[r]);
        l->setBuddy(m_tdat[size_t(letzte[r])]);
        m_tdat[size_t(letzte[r])]->setAccessibleName(zeilen[r]);
        m_tdat[size_t(naechste[r])]->setAccessibleName(zeilen[r]);
        g5->addWidget(l, r, 0);
        g5->addWidget(m_tdat[size_t(letzte[r])], r, 1);
        g5->addWidget(m_tdat[size_t(naechste[r])], r, 2);
    }
    rechts->addWidget(zyklus);

    // A control of the window that lies over the inputs while shown, as the calendar of the form;
    // a picked day passes the date inputs' leave rule.
    auto *kalender = new Monatskalender(this, true);
    m_calend = kalender->kalender();
    // Button 0 is bound to the birth date, 1 to the arrival date, 2 to the exit date tdat(7).
    static const int ziele[3] = {0, 1, 7};
    for (int i = 0; i < 3; ++i)
        kalender->anbinden(m_kalenderKnopf[size_t(i)], m_tdat[size_t(ziele[i])]);
    connect(kalender, &Monatskalender::gewaehlt, this,
            [this](QLineEdit *feld, QDate tag) { feld->setText(m_logik.datumVerlassen(datumtext(tag))); });

    auto *knoepfe = new QHBoxLayout;
    haupt->addLayout(knoepfe);
    auto *standard = new QPushButton(QStringLiteral("Die aktuellen Eingaben als &Standard hinterlegen"), this);
    standard->setObjectName(QStringLiteral("comübernehmen"));
    auto *papierkorb = new QPushButton(this);
    papierkorb->setObjectName(QStringLiteral("compapierkorb"));
    papierkorb->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    papierkorb->setAccessibleName(QStringLiteral("Standard-Einstellung löschen"));
    papierkorb->setToolTip(papierkorb->accessibleName());
    knoepfe->addWidget(standard);
    knoepfe->addWidget(papierkorb);
    knoepfe->addStretch();
    const QStringList okTexte{QStringLiteral("&OK und Schließen"), QStringLiteral("OK und &Vorheriger"),
                              QStringLiteral("OK und &Nächster")};
    for (int i = 0; i < 3; ++i) {
        m_ok[size_t(i)] = new QPushButton(okTexte[i], this);
        m_ok[size_t(i)]->setObjectName(name("ok", i));
        m_ok[size_t(i)]->setAutoDefault(false);
        knoepfe->addWidget(m_ok[size_t(i)]);
        // speichern gets the button's index and follows the Weiter that tierspeichern returns for
        // it.
        connect(m_ok[size_t(i)], &QPushButton::clicked, this, [this, i] { speichern(i); });
    }
    auto *beenden = new QPushButton(QStringLiteral("&Abbrechen"), this);
    beenden->setObjectName(QStringLiteral("beenden"));
    auto *hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("hilfe"));
    for (auto *b : {beenden, hilfe, standard, papierkorb})
        b->setAutoDefault(false);
    knoepfe->addWidget(beenden);
    knoepfe->addWidget(hilfe);

    connect(beenden, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        // The typed inputs reach the logic before help opens; after the help window returns,
        // tierladen runs and zeigen writes m_logik back onto the screen.
        uebernehmen();
        m_logik.hilfe();
        output::hilfeZeigen(m_ctx, QStringLiteral("KD_NeuesTier"), this);
        // Back from the help window: the inputs stay as typed.
        m_ctx.Hilfeschluessel = QStringLiteral("KD_NeuesTier");
        m_logik.tierladen();
        zeigen();
    });
    connect(standard, &QPushButton::clicked, this, [this] {
        // The screen goes into m_logik first, so the stored default is what is shown; deleting the
        // default needs no inputs.
        uebernehmen();
        m_logik.standardvorgabespeichern();
    });
    connect(papierkorb, &QPushButton::clicked, this, [this] { m_logik.standardvorgabeloeschen(); });
}

void KD_NeuesTier::erstesZeigen()
{
    m_logik.laden();
    // The calendar starts on the working date; zeigen comes last because it writes every input,
    // list items included, from m_logik.
    m_calend->setSelectedDate(datumlesen(m_ctx.Arbeitsdatum));
    m_logik.tierladen();
    zeigen();
    // On a screen of at most 800 pixels the window sits at the top edge.
    if (const QScreen *bildschirm = screen(); bildschirm && bildschirm->geometry().width() <= 800)
        move(x(), bildschirm->availableGeometry().top() + 1);
}

// Copies every input into m_logik. todart changes only when a radio button is checked; with none
// checked m_logik.todart keeps its value.
void KD_NeuesTier::uebernehmen()
{
    for (int i = 0; i < 8; ++i)
        m_logik.t[size_t(i)] = m_t[size_t(i)]->text();
    for (int i = 0; i < 15; ++i)
        m_logik.tdat[size_t(i)] = m_tdat[size_t(i)]->text();
    for (int i = 0; i < 4; ++i)
        m_logik.tzahl[size_t(i)] = m_tzahl[size_t(i)]->text();
    for (int i = 0; i < 11; ++i)
        m_logik.kom[size_t(i)] = m_kom[size_t(i)]->currentText();
    m_logik.kontod = m_kontod->isChecked();
    for (int i = 0; i < 4; ++i)
        if (m_todart[size_t(i)]->isChecked())
            m_logik.todart = i;
}

void KD_NeuesTier::zeigen()
{
    for (int i = 0; i < 8; ++i) {
        // The limit holds for typing only: a stored or taken-over text that is longer (a
        // 16-character Lebensnr) is shown and stored whole, not cut by the input.
        const QString &text = m_logik.t[size_t(i)];
        // grenze is the larger of the limit and the text length: a text three characters over the
        // limit raises it by three, and the next zeigen with a shorter text sets it back to the
        // limit.
        const int grenze = qMax(NeuesTier::tLimit(i), int(text.size()));
        // An ear tag input with a checker gets its length through the checker instead of the line
        // edit.
        if (Ohrmarkenpruefer *pruefer = m_ohrmarke[size_t(i)])
            pruefer->setLaenge(grenze);
        else
            m_t[size_t(i)]->setMaxLength(grenze);
        m_t[size_t(i)]->setText(text);
    }
    for (int i = 0; i < 15; ++i)
        m_tdat[size_t(i)]->setText(m_logik.tdat[size_t(i)]);
    for (int i = 0; i < 4; ++i) {
        const QString &text = m_logik.tzahl[size_t(i)];
        m_tzahl[size_t(i)]->setMaxLength(qMax(NeuesTier::tzahlLimit(i), int(text.size())));
        m_tzahl[size_t(i)]->setText(text);
    }
    for (int i = 0; i < 11; ++i) {
        QComboBox *k = m_kom[size_t(i)];
        // Signals stay blocked while the list is refilled. Index -1 followed by setEditText shows
        // the stored text as it is, whether or not it is a list item.
        const QSignalBlocker block(k);
        k->clear();
        k->addItems(m_logik.listen[size_t(i)]);
        k->setCurrentIndex(-1);
        k->setEditText(m_logik.kom[size_t(i)]);
    }
    m_kontod->setChecked(m_logik.kontod);
    // qBound keeps an index outside 0..3 on the first or last radio button, so after zeigen one is
    // always checked.
    m_todart[size_t(qBound(0, m_logik.todart, 3))]->setChecked(true);
    m_ok[1]->setVisible(m_logik.ok1Sichtbar);
    m_ok[2]->setVisible(m_logik.ok2Sichtbar);
}

// knopf is the index of the OK button pressed: 0 close, 1 previous, 2 next.
void KD_NeuesTier::speichern(int knopf)
{
    uebernehmen();
    // Stays Bleiben when the write action does not set it; the window then neither closes nor
    // moves the focus.
    NeuesTier::Weiter weiter = NeuesTier::Weiter::Bleiben;
    schreibaktion(*m_ctx.ui, [&] { weiter = m_logik.tierspeichern(knopf); }, QStringLiteral("Das Tier"));
    // Shown whatever the outcome, so the inputs reflect what tierspeichern left in m_logik; for a
    // next animal the cursor goes to Lebensnr.
    zeigen();
    if (weiter == NeuesTier::Weiter::Schliessen)
        accept();
    else if (weiter == NeuesTier::Weiter::NaechstesTier)
        m_t[0]->setFocus();
}

// The line edit a replacement character goes into: the watched line edit itself, a combo box's
// line edit, or null for anything else.
QLineEdit *KD_NeuesTier::zeilenfeld(QObject *watched) const
{
    if (auto *le = qobject_cast<QLineEdit *>(watched))
        return le;
    if (auto *k = qobject_cast<QComboBox *>(watched))
        return k->lineEdit();
    return nullptr;
}

void KD_NeuesTier::verlassen(QObject *feld, const Eingabe &e)
{
    switch (e.art) {
    case Art::Text:
        // 1, 3 and 4 are Name, Name Mutter and Name Vater; leaving one applies the name rule to
        // its text.
        if (e.index == 1 || e.index == 3 || e.index == 4)
            m_t[size_t(e.index)]->setText(NeuesTier::nameVerlassen(m_t[size_t(e.index)]->text()));
        break;
    case Art::Datum:
        break; // the date box runs its rule itself
    case Art::Zahl:
        // The number rule gets the box's width from zahlbreite.
        m_tzahl[size_t(e.index)]->setText(
            NeuesTier::zahlVerlassen(m_tzahl[size_t(e.index)]->text(), NeuesTier::zahlbreite(e.index)));
        break;
    case Art::Auswahl:
        // Only the sex field has a rule; the combo box and its line edit both report the loss.
        if (e.index == 0 && feld == m_kom[0]) {
            // uebernehmen comes first because geschlechtpruefen works on m_logik and zeigen
            // rewrites every input from it; without it the other typed values would be lost.
            uebernehmen();
            m_logik.geschlechtpruefen();
            zeigen();
        }
        break;
    }
}

// Walks the focus chain from von until it comes round to von again and focuses the first widget of
// this window that Tab could reach, calendar buttons left out; when none qualifies the focus
// stays.
void KD_NeuesTier::zurNaechstenEingabe(QWidget *von)
{
    for (QWidget *w = von->nextInFocusChain(); w != von; w = w->nextInFocusChain()) {
        const bool erreichbar = w->window() == this && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this)
            && w->isEnabled() && !w->focusProxy();
        if (erreichbar && std::find(m_kalenderKnopf.begin(), m_kalenderKnopf.end(), w) == m_kalenderKnopf.end()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool KD_NeuesTier::eventFilter(QObject *watched, QEvent *event)
{
    // Only inputs in m_eingaben get the handling below; any other watched object goes straight to
    // QDialog.
    const auto it = m_eingaben.constFind(watched);
    if (it == m_eingaben.cend())
        return QDialog::eventFilter(watched, event);
    const Eingabe e = it.value();

    if (e.art == Art::Datum) {
        // Key filter, select-all and the date rule are the date box's own; Enter passes the
        // calendar button that follows the box.
        if (event->type() == QEvent::KeyPress) {
            m_calend->hide();
            const int taste = static_cast<QKeyEvent *>(event)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                zurNaechstenEingabe(static_cast<QWidget *>(watched));
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // From an input that is not a date box the next one in the tab order is never a
            // calendar button, so plain focusNextChild is enough here.
            focusNextChild();
            return true;
        }
        const QString text = k->text();
        // Keys without exactly one printable character (arrows, Backspace, shortcuts) pass
        // unfiltered.
        if (text.size() != 1 || !text.at(0).isPrint())
            return QDialog::eventFilter(watched, event);
        const int taste = text.at(0).unicode();
        int ergebnis = 0;
        if (e.art == Art::Text || e.art == Art::Auswahl) {
            // For kom(10), the Betriebsnummer, the character from tastetext must also pass
            // tasteziffer.
            ergebnis = tastetext(taste);
            if (ergebnis && e.art == Art::Auswahl && e.index == 10)
                ergebnis = tasteziffer(ergebnis);
        } else {
            ergebnis = tastedezimal(taste);
        }
        // 0 drops the key. A different character is inserted in place of the typed one, unless the
        // line edit is read-only, and the key is consumed; an unchanged one goes on to normal
        // handling.
        if (ergebnis == 0)
            return true;
        if (ergebnis != taste) {
            if (QLineEdit *le = zeilenfeld(watched); le && !le->isReadOnly())
                le->insert(QString(QChar(ergebnis)));
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Combo boxes and their line edits keep their selection; other inputs select all, deferred
    // until the line edit has handled the focus itself.
    if (event->type() == QEvent::FocusIn && e.art != Art::Auswahl) {
        if (auto *le = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, le, &QLineEdit::selectAll);
    }
    if (event->type() == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent *>(event)->reason();
        // A dialog or popup of our own taking the focus is not leaving the input.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            verlassen(watched, e);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kerfa::tierregister
