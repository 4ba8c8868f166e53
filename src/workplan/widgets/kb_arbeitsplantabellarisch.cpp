/*
 * A modal dialog that computes work plans. The user picks rules from a multi-select list, a start
 * date and period, listing columns, sort order, filters and two marks, then runs either an
 * appointment list (form 0) or a day table (form 1). The rule data is read once into m_daten at
 * construction. Each run hands m_daten and an ArbeitsplanEingaben, built from the current options,
 * to arbeitsplanBerechnen; progress shows in m_meter and the result in ergebnislisteZeigen.
 * Options pass between widgets and settings as ArbeitsplanOptionen: optionenZeigen writes one into
 * the widgets, optionen reads the widgets back and optionenSpeichern stores that. endeSetzen
 * derives m_zeitraumende from the start text plus m_zeitraumlaenge whenever either changes.
 */
#include "kb_arbeitsplantabellarisch.h"

#include "ko_arbeitsplan.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::workplan {

namespace {

// Button k calls woche(k), which takes the day count from ArbeitsplanOptionen::Wochentage at the
// same index, not from this label.
const char *const kWochen[] = {"1 Woche", "2 Wochen", "3 Wochen", "4 Wochen", "8 Wochen", "52 W."};
// The index is the position in o.spalten. Only the first three are copied into the run inputs in
// berechnen.
const char *const kSpalten[] = {"Lebensnummer", "Name", "Stall/Platznummer", "Termininformationen"};
// The index is the button id in the group and the value of o.sortierung.
const char *const kSortierung[] = {"Lebensnummer", "Name", "Stall/Platznummer", "Starttermin (nur Terminliste)"};
// The order fixes the mapping in optionen and optionenZeigen: 0 milk block, 1 meat block, 2 animal
// appointments, 3 farm appointments.
const char *const kSperren[] = {"Milchverkaufssperre listen", "Fleischverkaufssperre listen",
                                "Zyklusunabhängige Termine listen", "Termine aus tierunabhängiger Terminliste listen"};

} // namespace

KB_Arbeitsplantabellarisch::KB_Arbeitsplantabellarisch(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KB_Arbeitsplantabellarisch"));
    setWindowTitle(QStringLiteral("Arbeitspläne erstellen/berechnen"));
    setModal(true);
    // The opener set the hourglass; the window waits for input once it stands.
    setSanduhrBeimZeigenAus(true);

    // Rules.
    auto *regelRahmen = new QGroupBox(QStringLiteral("Arbeitspläne"), this);
    regelRahmen->setObjectName(QStringLiteral("rahmenArbeitsplaene"));
    auto *regelLayout = new QVBoxLayout(regelRahmen);
    m_liarplan = new QListWidget(regelRahmen);
    m_liarplan->setObjectName(QStringLiteral("liarplan"));
    m_liarplan->setAccessibleName(QStringLiteral("Arbeitspläne"));
    // MultiSelection toggles an item on each click without a modifier key, so several rules can be
    // picked by plain clicks.
    m_liarplan->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *alle = knopf(QStringLiteral("allearplan(0)"), QStringLiteral("Alle"), regelRahmen);
    auto *keine = knopf(QStringLiteral("allearplan(1)"), QStringLiteral("Keine"), regelRahmen);
    regelLayout->addWidget(m_liarplan, 1);
    auto *alleKeine = new QHBoxLayout;
    alleKeine->addWidget(alle);
    alleKeine->addWidget(keine);
    regelLayout->addLayout(alleKeine);

    auto *termine = new QGroupBox(QStringLiteral("Termine berechnen"), this);
    termine->setObjectName(QStringLiteral("rahmenTermineBerechnen"));
    auto *termineLayout = new QVBoxLayout(termine);

    // Period.
    auto *zeitraum = new QGroupBox(QStringLiteral("Berechnungszeitraum ab..."), termine);
    zeitraum->setObjectName(QStringLiteral("rahmenZeitraum"));
    auto *zeitraumLayout = new QGridLayout(zeitraum);
    m_kalender = new Monatskalender(this);
    Datumsverhalten verhalten;
    verhalten.bezugsdatum = [&ctx = m_ctx] { return ctx.Arbeitsdatum; };
    // Runs once the date field has completed a typed date. The period end is recomputed only if
    // the text now parses as a date, so a partial entry keeps the old end.
    verhalten.nachErgaenzen = [this] {
        if (datumlesen(m_tdat->text()).isValid())
            endeSetzen();
    };
    m_tdat = Datumsfeld::neu(QStringLiteral("tdat(0)"), QStringLiteral("Berechnungszeitraum ab..."), zeitraum,
                             verhalten.bezugsdatum, verhalten.nachErgaenzen);
    m_tdat->setMaxLength(10);
    auto *calender = m_kalender->knopf(m_tdat, QStringLiteral("calender(0)"), zeitraum);
    m_bezeichnung1 = new QLabel(zeitraum);
    m_bezeichnung1->setObjectName(QStringLiteral("Bezeichnung1"));
    zeitraumLayout->addWidget(m_tdat, 0, 0, 1, 2);
    zeitraumLayout->addWidget(calender, 0, 2);
    zeitraumLayout->addWidget(m_bezeichnung1, 0, 3, 1, 3);
    // k is captured by value, so each button calls woche with its own index.
    for (int k = 0; k < 6; ++k) {
        auto *b = knopf(QStringLiteral("woche(%1)").arg(k), QString::fromUtf8(kWochen[k]), zeitraum);
        connect(b, &QPushButton::clicked, this, [this, k] { woche(k); });
        zeitraumLayout->addWidget(b, 1, k);
    }
    termineLayout->addWidget(zeitraum);

    // Columns and sort.
    auto *spaltenRahmen = new QGroupBox(QStringLiteral("Zu Listende Datenfelder"), termine);
    spaltenRahmen->setObjectName(QStringLiteral("rahmenDatenfelder"));
    auto *spaltenLayout = new QVBoxLayout(spaltenRahmen);
    for (int k = 0; k < 4; ++k) {
        auto *b = new QCheckBox(QString::fromUtf8(kSpalten[k]), spaltenRahmen);
        b->setObjectName(QStringLiteral("kon(%1)").arg(k));
        b->setAccessibleName(b->text());
        m_kon[size_t(k)] = b;
        spaltenLayout->addWidget(b);
    }
    auto *sortRahmen = new QGroupBox(QStringLiteral("Sortierung nach..."), termine);
    sortRahmen->setObjectName(QStringLiteral("rahmenSortierung"));
    auto *sortLayout = new QVBoxLayout(sortRahmen);
    // The group is exclusive, so checking one sort button unchecks the others and optionen finds
    // at most one checked.
    auto *sortGruppe = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        auto *b = new QRadioButton(QString::fromUtf8(kSortierung[k]), sortRahmen);
        b->setObjectName(QStringLiteral("optisort(%1)").arg(k));
        b->setAccessibleName(QStringLiteral("Sortierung nach ") + b->text());
        sortGruppe->addButton(b, k);
        m_optisort[size_t(k)] = b;
        sortLayout->addWidget(b);
    }
    auto *spaltenUndSort = new QHBoxLayout;
    spaltenUndSort->addWidget(spaltenRahmen);
    spaltenUndSort->addWidget(sortRahmen);
    termineLayout->addLayout(spaltenUndSort);

    m_konnurweiblich = new QCheckBox(QStringLiteral("Nur weibliche Tiere berücksichtigen"), termine);
    m_konnurweiblich->setObjectName(QStringLiteral("konnurweiblich"));
    m_konjederterminseperat = new QCheckBox(QStringLiteral("Jeden Termin jedes Tieres seperat listen"), termine);
    m_konjederterminseperat->setObjectName(QStringLiteral("konjederterminseperat"));
    for (QCheckBox *b : {m_konnurweiblich, m_konjederterminseperat}) {
        b->setAccessibleName(b->text());
        termineLayout->addWidget(b);
    }
    for (int k = 0; k < 4; ++k) {
        auto *b = new QCheckBox(QString::fromUtf8(kSperren[k]), termine);
        b->setObjectName(QStringLiteral("verkaufssperre(%1)").arg(k));
        b->setAccessibleName(b->text());
        m_verkaufssperre[size_t(k)] = b;
        termineLayout->addWidget(b);
    }

    // Marks of the day table.
    auto *marken = new QGridLayout;
    const char *const kMarken[] = {"= Anzeige bei vorhandenem Termin (nur tabellarisch)",
                                   "= Anzeige bei freiem Termin (nur tabellarisch)"};
    for (int k = 0; k < 2; ++k) {
        const QString text = QString::fromUtf8(kMarken[k]);
        m_t[size_t(k)] = eingabefeld(QStringLiteral("t(%1)").arg(k), text, termine, Eingabeverhalten{}, 1);
        m_t[size_t(k)]->setMaximumWidth(40);
        marken->addWidget(m_t[size_t(k)], k, 0);
        marken->addWidget(beschriftung(text, m_t[size_t(k)], termine), k, 1);
    }
    termineLayout->addLayout(marken);

    auto *liste = knopf(QStringLiteral("ok(0)"), QStringLiteral("Termin&liste"), termine);
    auto *tabelle = knopf(QStringLiteral("ok(1)"), QStringLiteral("&Tabellarischer Arbeitsplan"), termine);
    auto *laeufe = new QHBoxLayout;
    laeufe->addWidget(liste);
    laeufe->addWidget(tabelle);
    termineLayout->addLayout(laeufe);
    // The bar is shown only while a run is in progress (see berechnen).
    m_meter = fortschrittsbalken(QStringLiteral("meter"), termine);
    termineLayout->addWidget(m_meter);

    auto *optionenKnopf = knopf(QStringLiteral("comarbplanoptionen"), QStringLiteral("Arbeitsplan-&Optionen"), this);
    const auto hilfeSchliessen = hilfeUndSchliessen();

    auto *oben = new QHBoxLayout;
    oben->addWidget(regelRahmen);
    oben->addWidget(termine, 1);
    auto *unten = knopfzeile(hilfeSchliessen, {optionenKnopf});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(unten);

    // Default opener for the rules editor, run modally on the stack; an opener assigned later by
    // its owner replaces it.
    regelfenster = [](AppContext &c, QWidget *p) {
        KO_Arbeitsplan w(c, p);
        w.exec();
    };

    // The Alle and Keine buttons act on the list directly and do not touch the stored options.
    connect(alle, &QPushButton::clicked, m_liarplan, &QListWidget::selectAll);
    connect(keine, &QPushButton::clicked, m_liarplan, &QListWidget::clearSelection);
    connect(liste, &QPushButton::clicked, this, [this] { berechnen(0); });
    connect(tabelle, &QPushButton::clicked, this, [this] { berechnen(1); });
    connect(optionenKnopf, &QPushButton::clicked, this, &KB_Arbeitsplantabellarisch::optionenOeffnen);

    // Load: the tables once, the rule list in German order, the options, the period.
    QStringList namen;
    // namen is filled inside the read action. If nothing is read, the list stays empty and the
    // hint below appears.
    leseaktion(
        *m_ctx.ui,
        [&] {
            m_daten = arbeitsplanDatenLesen(*m_ctx.db);
            namen = arbeitsplanRegelnamen(*m_ctx.db);
        },
        QStringLiteral("Die Arbeitspläne"));
    // The items must exist before optionenZeigen runs, because it can only select items already in
    // the list.
    m_liarplan->addItems(namen);
    ArbeitsplanOptionen o = ArbeitsplanOptionen::ausEinstellungen(*m_ctx.settings);
    // The chosen rules are rebuilt from the stored text, matched against the names just read.
    o.gewaehlt = ArbeitsplanOptionen::regelnAusText(namen, m_ctx.settings->arbeitsplanArbeiten());
    optionenZeigen(o);
    // The start is the working date, and the end follows from the length that optionenZeigen
    // restored. For example, a start on 1 March with length 20 gives an end on 21 March.
    m_tdat->setText(m_ctx.Arbeitsdatum);
    endeSetzen();
    if (namen.isEmpty())
        m_ctx.ui->message(QStringLiteral("Hinweis:") + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch
                              + QStringLiteral("Legen Sie in den Optionen die Arbeitspläne fest (sonst können keine "
                                               "Arbeitspläne erstellt werden)!"),
                          Ui::Icon::Information);
    const QDate arbeitsdatum = datumlesen(m_ctx.Arbeitsdatum);
    if (arbeitsdatum.isValid())
        m_kalender->kalender()->setSelectedDate(arbeitsdatum);
}

// If no sort button is checked, the sort stays 0. The chosen rules are collected in list order.
ArbeitsplanOptionen KB_Arbeitsplantabellarisch::optionen() const
{
    ArbeitsplanOptionen o;
    o.zeitraumlaenge = m_zeitraumlaenge;
    o.milchsperre = m_verkaufssperre[0]->isChecked();
    o.fleischsperre = m_verkaufssperre[1]->isChecked();
    o.tiertermine = m_verkaufssperre[2]->isChecked();
    o.betriebstermine = m_verkaufssperre[3]->isChecked();
    o.nurWeiblich = m_konnurweiblich->isChecked();
    for (size_t k = 0; k < 4; ++k)
        o.spalten[k] = m_kon[k]->isChecked();
    o.sortierung = 0;
    for (int k = 0; k < 4; ++k)
        if (m_optisort[size_t(k)]->isChecked())
            o.sortierung = k;
    o.separat = m_konjederterminseperat->isChecked();
    for (int i = 0; i < m_liarplan->count(); ++i)
        if (m_liarplan->item(i)->isSelected())
            o.gewaehlt << m_liarplan->item(i)->text();
    o.markeFaellig = m_t[0]->text();
    o.markeFrei = m_t[1]->text();
    return o;
}

// Every list item is set selected or cleared, so a rule missing from o.gewaehlt ends up
// unselected. Checking a sort button clears the other one through the exclusive group.
void KB_Arbeitsplantabellarisch::optionenZeigen(const ArbeitsplanOptionen &o)
{
    m_zeitraumlaenge = o.zeitraumlaenge;
    m_verkaufssperre[0]->setChecked(o.milchsperre);
    m_verkaufssperre[1]->setChecked(o.fleischsperre);
    m_verkaufssperre[2]->setChecked(o.tiertermine);
    m_verkaufssperre[3]->setChecked(o.betriebstermine);
    m_konnurweiblich->setChecked(o.nurWeiblich);
    for (size_t k = 0; k < 4; ++k)
        m_kon[k]->setChecked(o.spalten[k]);
    m_optisort[size_t(o.sortierung)]->setChecked(true);
    m_konjederterminseperat->setChecked(o.separat);
    for (int i = 0; i < m_liarplan->count(); ++i)
        m_liarplan->item(i)->setSelected(o.gewaehlt.contains(m_liarplan->item(i)->text()));
    m_t[0]->setText(o.markeFaellig);
    m_t[1]->setText(o.markeFrei);
}

// An unreadable start leaves both the previous end and its label unchanged.
void KB_Arbeitsplantabellarisch::endeSetzen()
{
    const QDate start = datumlesen(m_tdat->text());
    if (!start.isValid())
        return;
    m_zeitraumende = datumtext(start.addDays(m_zeitraumlaenge));
    m_bezeichnung1->setText(QStringLiteral("bis ") + m_zeitraumende);
}

// An index outside Wochentage is ignored, and the period keeps its length.
void KB_Arbeitsplantabellarisch::woche(int k)
{
    if (k < 0 || k >= int(ArbeitsplanOptionen::Wochentage.size()))
        return;
    m_zeitraumlaenge = ArbeitsplanOptionen::Wochentage[size_t(k)];
    endeSetzen();
}

// vorDemLauf receives the options, the form, the start text and every rule name. Its result
// decides whether the run goes ahead. Either way, o is shown again, so whatever it holds after the
// check appears in the widgets.
void KB_Arbeitsplantabellarisch::berechnen(int form)
{
    ArbeitsplanOptionen o = optionen();
    QStringList alleRegeln;
    for (int i = 0; i < m_liarplan->count(); ++i)
        alleRegeln << m_liarplan->item(i)->text();
    const bool weiter = vorDemLauf(o, form, m_tdat->text(), alleRegeln, *m_ctx.ui, m_ctx.Zeilenumbruch);
    // The corrections stay visible and are stored on closing.
    optionenZeigen(o);
    if (!weiter)
        return;
    // The start is parsed again and written back in the form datumtext gives, so the field and the
    // end label match what the run uses.
    const QDate start = datumlesen(m_tdat->text());
    m_tdat->setText(datumtext(start));
    endeSetzen();

    ArbeitsplanEingaben e;
    e.form = form;
    e.zeitraumStart = start;
    // The end comes from the text that endeSetzen has just recomputed from this start.
    e.zeitraumEnde = datumlesen(m_zeitraumende);
    e.regeln = o.gewaehlt;
    e.nurWeiblich = o.nurWeiblich;
    e.separat = o.separat;
    e.zeigeLebensnr = o.spalten[0];
    e.zeigeName = o.spalten[1];
    e.zeigeStallplatz = o.spalten[2];
    e.sortierung = o.sortierung;
    e.milchsperre = o.milchsperre;
    e.fleischsperre = o.fleischsperre;
    e.tiertermine = o.tiertermine;
    e.betriebstermine = o.betriebstermine;
    e.markeFaellig = o.markeFaellig;
    e.markeFrei = o.markeFrei;
    // The gestation length is taken from the settings at each run, not from the options.
    e.tragezeit = m_ctx.settings->tragezeit();

    // The bar is reset before each run so no value from an earlier run shows.
    m_ctx.ui->setBusy(true);
    m_meter->setValue(0);
    m_meter->setVisible(true);
    // The maximum is kept at 1 or more. For example, gesamt 0 with erledigt 0 gives maximum 1 and
    // value 0; gesamt 50 with erledigt 60 gives value 50.
    const output::Ergebnisliste liste = arbeitsplanBerechnen(e, m_daten, [this](int erledigt, int gesamt) {
        // A run without rule or animal has nothing to count.
        m_meter->setMaximum(std::max(gesamt, 1));
        m_meter->setValue(std::min(erledigt, std::max(gesamt, 1)));
    });
    m_meter->setVisible(false);
    m_ctx.ui->setBusy(false);
    output::ergebnislisteZeigen(m_ctx, liste, this);
}

// m_daten was read only at construction, so rule changes made in the editor do not reach this
// window's runs. The message tells the user to reopen the window.
void KB_Arbeitsplantabellarisch::optionenOeffnen()
{
    m_ctx.ui->setBusy(true);
    if (regelfenster)
        regelfenster(m_ctx, this);
    m_ctx.ui->setBusy(false);
    m_ctx.ui->message(QStringLiteral("Falls Sie Änderungen in den Arbeitsplanoptionen vorgenommen haben, dann schließen "
                                     "Sie bitte dieses Modul und öffnen Sie es wieder, damit der Datenbestand wieder "
                                     "geladen wird!"),
                      Ui::Icon::Information);
}

void KB_Arbeitsplantabellarisch::schliessen()
{
    fensterSchliessen();
}

// Stores whatever the widgets show at closing, including corrections shown after a run.
void KB_Arbeitsplantabellarisch::optionenSpeichern()
{
    optionen().inEinstellungen(*m_ctx.settings);
}

} // namespace kerfa::workplan
