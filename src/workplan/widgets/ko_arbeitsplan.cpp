/*
 * A modal editor for the work-plan rules. Each rule has a work kind, a day range and five
 * date-name choices: reference, active small and large, done small and large. The rules are
 * stored, deleted and listed through a Tabelleneditor over m_logik, with m_raster as the grid. The
 * window acts as the editor's window part: eingabe reads the fields, eingabeZeigen fills them from
 * a taken row and listeZeigen shows a listing. optionenSpeichern stores the eight listing-column
 * checkboxes and the grid widths in the settings. erstesZeigen queues aktivieren, which offers to
 * enter standard rules when the table is empty.
 */
#include "ko_arbeitsplan.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/tabelleneditor.h"
#include "output/widgets/ausgabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kerfa::workplan {

namespace {

const QString kWas = QStringLiteral("Der Arbeitsplan");

// The reference list offers all eight names; the four other lists offer only the first seven, so
// "Nächstes Kalbedatum" can only be chosen as the reference.
const char *const kDatumsnamen[] = {"Geburtsdatum",           "Zugangsdatum",           "Letztes Rinderndatum",
                                    "Letztes Besamungsdatum", "Letztes Trächtigkeitsdatum", "Letzte Trockenstellung",
                                    "Letztes Kalbedatum",     "Nächstes Kalbedatum"};
// The index is the position in m_kom, which eingabe and eingabeZeigen map to the five rule fields
// in this order.
const char *const kListentexte[] = {"Bezugstermin:", "Aktivtermin klein:", "Aktivtermin groß:", "Erledigttermin klein:",
                                    "Erledigttermin groß:"};
// Checkbox i reads and writes settings slot i of arbeitsplanregelSpalte.
const char *const kSpalten[] = {"Arbeitsart",   "Tage von...",   "Tage bis...",      "Bezugstermin",
                                "Aktiv (klein)", "Aktiv (groß)", "Erledigt (klein)", "Erledigt (groß)"};

// Shows the entry equal to text (exact, case counts); no such entry keeps what the list shows.
void eintragZeigen(QComboBox *liste, const QString &text)
{
    const int i = liste->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        liste->setCurrentIndex(i);
}

} // namespace

KO_Arbeitsplan::KO_Arbeitsplan(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("liarplan"), this))
{
    setObjectName(QStringLiteral("KO_Arbeitsplan"));
    setWindowTitle(QStringLiteral("Arbeitsplan-Optionen"));
    setModal(true);
    setSanduhrBeimZeigenAus(true);
    m_raster->setAccessibleName(QStringLiteral("Arbeitspläne"));
    m_raster->setStartbreiten({{QStringLiteral("Arbeitsart"), 2000},
                               {QStringLiteral("TageVon"), 800},
                               {QStringLiteral("TageBis"), 800},
                               {QStringLiteral("Bezugstermin"), 2000},
                               {QStringLiteral("Aktiv_klein"), 2000},
                               {QStringLiteral("Aktiv_gross"), 2000},
                               {QStringLiteral("Erledigt_klein"), 2000},
                               {QStringLiteral("Erledigt_gross"), 2000}});

    auto *daten = new QGroupBox(QStringLiteral("Arbeitsplandaten"), this);
    daten->setObjectName(QStringLiteral("rahmenArbeitsplandaten"));
    auto *grid = new QGridLayout(daten);
    m_t[0] = eingabefeld(QStringLiteral("t(0)"), QStringLiteral("Arbeitsart:"), daten, Eingabeverhalten{}, 30);
    // The day fields take digits only and up to three characters, which matches the 0 to 999 range
    // that tageVerstellen keeps.
    m_t[1] = eingabefeld(QStringLiteral("t(1)"), QStringLiteral("Tage von:"), daten,
                         Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 3);
    m_t[2] = eingabefeld(QStringLiteral("t(2)"), QStringLiteral("Tage bis:"), daten,
                         Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 3);
    const char *const kFeldtexte[] = {"Arbeitsart:", "Tage von:", "Tage bis:"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(beschriftung(QString::fromUtf8(kFeldtexte[i]), m_t[size_t(i)], daten), i, 0);
        grid->addWidget(m_t[size_t(i)], i, 1);
    }
    // Spinner 0 steps "Tage von", spinner 1 steps "Tage bis". The buttons take no focus, so the
    // day field keeps the keyboard.
    for (int f = 0; f < 2; ++f) {
        // The spinner of a day box: one step down or up.
        auto *updown = new QWidget(daten);
        updown->setObjectName(QStringLiteral("UpDown(%1)").arg(f));
        auto *ul = new QHBoxLayout(updown);
        ul->setContentsMargins(0, 0, 0, 0);
        const QString feldtext = QString::fromUtf8(kFeldtexte[f + 1]);
        for (int s : {-1, 1}) {
            auto *b = new QToolButton(updown);
            b->setObjectName(QStringLiteral("UpDown(%1)%2").arg(f).arg(s < 0 ? QStringLiteral("runter") : QStringLiteral("hoch")));
            b->setArrowType(s < 0 ? Qt::DownArrow : Qt::UpArrow);
            b->setAccessibleName(feldtext + (s < 0 ? QStringLiteral(" einen Tag weniger") : QStringLiteral(" einen Tag mehr")));
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QToolButton::clicked, this, [this, f, s] { tageVerstellen(f, s); });
            ul->addWidget(b);
        }
        grid->addWidget(updown, f + 1, 2);
    }
    for (int i = 0; i < 5; ++i) {
        auto *kom = new QComboBox(daten);
        kom->setObjectName(QStringLiteral("kom(%1)").arg(i));
        const QString text = QString::fromUtf8(kListentexte[i]);
        kom->setAccessibleName(text);
        // Filled while hidden, then shown with its first entry: the reference date offers all
        // eight names, the pair lists an empty entry and the first seven.
        kom->setVisible(false);
        if (i > 0)
            kom->addItem(QString());
        for (int n = 0; n < (i == 0 ? 8 : 7); ++n)
            kom->addItem(QString::fromUtf8(kDatumsnamen[n]));
        // The reference list starts at index 3, "Letztes Besamungsdatum". The pair lists start on
        // their empty entry.
        kom->setCurrentIndex(i == 0 ? 3 : 0);
        kom->setVisible(true);
        eingabefeldEinrichten(kom, Eingabeverhalten{});
        m_kom[size_t(i)] = kom;
        grid->addWidget(beschriftung(text, kom, daten), 3 + i, 0);
        grid->addWidget(kom, 3 + i, 1, 1, 2);
    }

    // The window passes itself as the editor's window part; the editor calls eingabeZeigen,
    // listeZeigen and nachSpeichern on it.
    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, kWas);
    auto *knoepfeDaten = new QHBoxLayout;
    knoepfeDaten->addWidget(m_editor->einfuegenKnopf(daten));
    knoepfeDaten->addWidget(m_editor->ueberschreibenKnopf(daten));
    knoepfeDaten->addWidget(m_editor->loeschenKnopf(daten));
    grid->addLayout(knoepfeDaten, 8, 0, 1, 3);

    auto *listenRahmen = new QGroupBox(QStringLiteral("Arbeitsplanoptionen listen"), this);
    listenRahmen->setObjectName(QStringLiteral("rahmenListen"));
    auto *listenGrid = new QGridLayout(listenRahmen);
    for (int i = 0; i < 8; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kSpalten[i]), listenRahmen);
        box->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        box->setAccessibleName(box->text());
        // Any nonzero value in the settings slot means the column is checked.
        box->setChecked(m_ctx.settings->arbeitsplanregelSpalte(i) != 0);
        m_konlist[size_t(i)] = box;
        // The boxes form two columns of four: row i/2, column i%2. For example, box 5 sits in row
        // 2, column 1, and the listing button goes below in row 4.
        listenGrid->addWidget(box, i / 2, i % 2);
    }
    listenGrid->addWidget(m_editor->listenKnopf(listenRahmen), 4, 0, 1, 2);

    auto *standard = knopf(QStringLiteral("standardarbeitsplaene"), QStringLiteral("Standardarbeitspläne eintragen"), this);
    const auto hilfeSchliessen = hilfeUndSchliessen();

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(listenRahmen);
    rechts->addWidget(standard);
    rechts->addStretch();
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(daten);
    mitte->addLayout(rechts);
    auto *knoepfe = knopfzeile(hilfeSchliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_raster, 1);
    layout->addLayout(mitte);
    layout->addLayout(knoepfe);

    connect(standard, &QPushButton::clicked, this, &KO_Arbeitsplan::standardplaene);

    // The grid is loaded last, after every field the editor may fill already exists.
    m_editor->laden();
}

RegelEingabe KO_Arbeitsplan::eingabe() const
{
    RegelEingabe e;
    e.arbeitsart = m_t[0]->text();
    e.tageVon = m_t[1]->text();
    e.tageBis = m_t[2]->text();
    e.bezugstermin = m_kom[0]->currentText();
    e.aktivKlein = m_kom[1]->currentText();
    e.aktivGross = m_kom[2]->currentText();
    e.erledigtKlein = m_kom[3]->currentText();
    e.erledigtGross = m_kom[4]->currentText();
    return e;
}

// The busy state left by the opener is cleared first. A failed read gives no value, and then no
// question is asked, just as when the table holds rules.
void KO_Arbeitsplan::aktivieren()
{
    m_ctx.ui->setBusy(false);
    const std::optional<bool> leer =
        leseaktionMitErgebnis(*m_ctx.ui, [&] { return m_logik.leer(); }, QStringLiteral("Die Arbeitspläne"));
    if (!leer || !*leer)
        return;
    if (m_ctx.ui->ask(QStringLiteral("Es sind noch keine Arbeitspläne vorhanden. Sollen nun einige Standard-Arbeitspläne "
                                     "eingetragen werden?"))
        == Ui::Answer::Yes)
        standardplaene();
}

void KO_Arbeitsplan::speichern(int modus)
{
    m_editor->speichern(modus);
}

void KO_Arbeitsplan::loeschen()
{
    m_editor->loeschen();
}

void KO_Arbeitsplan::listen()
{
    m_editor->listen();
}

// The grid is reloaded after the write whatever its outcome.
void KO_Arbeitsplan::standardplaene()
{
    schreibaktion(*m_ctx.ui, [this] { m_logik.standardplaeneEintragen(); }, QStringLiteral("Die Standardarbeitspläne"));
    m_editor->laden();
}

// Field 0 steps m_t[1] and field 1 steps m_t[2]. The value is rounded, stepped and kept in 0 to
// 999: "12" down gives 11, "999" up stays 999 and "0" down stays 0.
void KO_Arbeitsplan::tageVerstellen(int feld, int schritt)
{
    QLineEdit *box = m_t[size_t(feld == 0 ? 1 : 2)];
    QString text = box->text();
    const int wert = std::clamp(int(std::lround(zahllesen(text))) + schritt, 0, 999);
    box->setText(QString::number(wert));
}

// The zero-delay timer runs aktivieren only after the current event has been handled, so the
// question appears over the window once it is shown.
void KO_Arbeitsplan::erstesZeigen()
{
    // Asked once the window stands, as its first activation.
    QTimer::singleShot(0, this, &KO_Arbeitsplan::aktivieren);
}

void KO_Arbeitsplan::schliessen()
{
    fensterSchliessen();
}

// Each checkbox is stored as 1 or 0 in its slot, along with the grid's column widths.
void KO_Arbeitsplan::optionenSpeichern()
{
    for (int i = 0; i < 8; ++i)
        m_ctx.settings->setArbeitsplanregelSpalte(i, m_konlist[size_t(i)]->isChecked() ? 1 : 0);
    m_raster->spaltenbreitenSpeichern();
}

void KO_Arbeitsplan::eingabeZeigen(const RegelEingabe &r)
{
    m_t[0]->setText(r.arbeitsart);
    m_t[1]->setText(r.tageVon);
    m_t[2]->setText(r.tageBis);
    eintragZeigen(m_kom[0], r.bezugstermin);
    eintragZeigen(m_kom[1], r.aktivKlein);
    eintragZeigen(m_kom[2], r.aktivGross);
    eintragZeigen(m_kom[3], r.erledigtKlein);
    eintragZeigen(m_kom[4], r.erledigtGross);
    m_t[0]->setFocus();
}

// Once the listing window returns, aktivieren runs again, which repeats the empty-table check.
void KO_Arbeitsplan::listeZeigen(const output::Ergebnisliste &ergebnis)
{
    output::ergebnislisteZeigen(m_ctx, ergebnis, this);
    aktivieren();
}

void KO_Arbeitsplan::nachSpeichern()
{
    m_t[0]->setFocus();
}

} // namespace kerfa::workplan
