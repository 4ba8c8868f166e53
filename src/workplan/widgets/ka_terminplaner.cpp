/*
 * A modal dialog for farm-wide appointments, not tied to any animal. It shows the stored
 * appointments in a grid beside an entry group for kind, date and repeat word. A Tabelleneditor,
 * built over the grid and m_logik, supplies the insert, overwrite and delete buttons and drives
 * loading and storing. The window acts as the editor's window part: the editor reads the fields
 * through eingabeAblesen, fills them from a taken row through eingabeZeigen, and reports stores
 * and reloads through eingabeGespeichert, nachSpeichern and nachLaden. aktivieren reloads the grid
 * at the end of construction, after the purge, after the work-plan window returns and after help.
 * m_arten holds the kinds offered in the pick list; it is read once here and grows as kinds are
 * stored.
 */
#include "ka_terminplaner.h"

#include "kb_arbeitsplantabellarisch.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/tabelleneditor.h"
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

namespace kerfa::workplan {

namespace {

const QString kWas = QStringLiteral("Der Termin");

} // namespace

// The grid is created in the initializer list under its settings section name, so it already
// exists when the editor is built over it further down.
KA_Terminplaner::KA_Terminplaner(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("ka_terminplaner"), this))
{
    setObjectName(QStringLiteral("KA_Terminplaner"));
    setWindowTitle(QStringLiteral("Termine (für tierunabhängige Termine)"));
    setModal(true);
    // The opener set the hourglass; the window waits for input once it stands.
    setSanduhrBeimZeigenAus(true);
    setSanduhrBeiHilfe(true);
    // Widths are kept under the grid's section; the control keeps its own name.
    m_raster->setObjectName(QStringLiteral("li"));
    m_raster->setAccessibleName(QStringLiteral("Termine"));

    auto *eingabe = new QGroupBox(QStringLiteral("Termineingabe"), this);
    eingabe->setObjectName(QStringLiteral("rahmenTermineingabe"));
    auto *grid = new QGridLayout(eingabe);
    // NoInsert keeps a typed kind out of the item list when Enter is pressed; the list only
    // changes through artenZeigen.
    m_kom0 = auswahlfeld(QStringLiteral("kom(0)"), QStringLiteral("Art des Termins:"), eingabe);
    m_kom0->setInsertPolicy(QComboBox::NoInsert);
    // A kind is stored as typed: no completion from the pick list (it ignores letter case and
    // would turn "Tier" into "Tierarzt").
    m_kom0->setCompleter(nullptr);
    // The lambda holds a reference to the context, so each call reads the working date current at
    // that moment rather than the one at construction.
    m_tdat = Datumsfeld::neu(QStringLiteral("tdat"), QStringLiteral("Datum:"), eingabe, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
    m_tdat->setMaxLength(10);
    m_kalender = new Monatskalender(this);
    auto *calender = m_kalender->knopf(m_tdat, QStringLiteral("calender"), eingabe);
    m_kom1 = new QComboBox(eingabe);
    m_kom1->setObjectName(QStringLiteral("kom(1)"));
    m_kom1->setAccessibleName(QStringLiteral("Wiederholung:"));
    // The repeat words fill the list in the order wiederholungen returns them; eingabeZeigen finds
    // a stored word again by its index in that same list.
    m_kom1->addItems(TerminplanerLogik::wiederholungen());
    eingabefeldEinrichten(m_kom1, Eingabeverhalten{});
    grid->addWidget(beschriftung(QStringLiteral("Art des Termins:"), m_kom0, eingabe), 0, 0);
    grid->addWidget(m_kom0, 0, 1, 1, 2);
    grid->addWidget(beschriftung(QStringLiteral("Datum:"), m_tdat, eingabe), 1, 0);
    grid->addWidget(m_tdat, 1, 1);
    grid->addWidget(calender, 1, 2);
    grid->addWidget(beschriftung(QStringLiteral("Wiederholung:"), m_kom1, eingabe), 2, 0);
    grid->addWidget(m_kom1, 2, 1, 1, 2);

    // The window passes itself as the editor's window part, so the editor's loads and stores call
    // back into the overrides below. m_editor stays null until this line, which
    // aktuelleZeileSetzen checks.
    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, kWas);

    auto *knoepfeEingabe = new QHBoxLayout;
    knoepfeEingabe->addWidget(m_editor->einfuegenKnopf(eingabe));
    knoepfeEingabe->addWidget(m_editor->ueberschreibenKnopf(eingabe));
    knoepfeEingabe->addWidget(m_editor->loeschenKnopf(eingabe));
    grid->addLayout(knoepfeEingabe, 3, 0, 1, 3);

    auto *berechnen = knopf(QStringLiteral("termineberechnen"), QStringLiteral("Termine berechnen (Arbeitsplan)"), this);
    auto *abgelaufen = knopf(QStringLiteral("abgelaufterminlösch"), QStringLiteral("Abgelaufene (einmalige) Termine löschen"), this);
    const auto [hilfe, beenden] = hilfeUndSchliessen();

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(eingabe);
    rechts->addWidget(berechnen);
    rechts->addWidget(abgelaufen);
    rechts->addStretch();
    rechts->addLayout(knopfzeile({hilfe, beenden}));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_raster, 1);
    layout->addLayout(rechts);

    // Default opener: it builds the work-plan window on the stack and runs it modally. An opener
    // assigned later by its owner replaces it.
    arbeitsplanfenster = [](AppContext &c, QWidget *p) {
        KB_Arbeitsplantabellarisch w(c, p);
        w.exec();
    };

    connect(berechnen, &QPushButton::clicked, this, &KA_Terminplaner::arbeitsplanOeffnen);
    connect(abgelaufen, &QPushButton::clicked, this, &KA_Terminplaner::abgelaufeneLoeschen);

    // Load: the kinds in use, the repeat word "Einmalig", the calendar on the working date.
    leseaktion(*m_ctx.ui, [&] { m_arten = m_logik.terminarten(); }, QStringLiteral("Die Terminarten"));
    // The pick list is filled with the kinds just read.
    artenZeigen();
    // Starts with an empty kind rather than the first listed one.
    m_kom0->setEditText(QString());
    m_kom1->setCurrentIndex(0);
    // An unreadable working date leaves the calendar's selection as it is.
    const QDate arbeitsdatum = datumlesen(m_ctx.Arbeitsdatum);
    if (arbeitsdatum.isValid())
        m_kalender->kalender()->setSelectedDate(arbeitsdatum);
    aktivieren();
}

// Clearing and refilling an editable combo moves its current item and emits signals. Signals stay
// blocked until the list is rebuilt, and the typed text is saved first and restored afterwards, so
// a half-entered kind survives the rebuild.
void KA_Terminplaner::artenZeigen()
{
    const QString text = m_kom0->currentText();
    m_kom0->blockSignals(true);
    m_kom0->clear();
    m_kom0->addItems(m_arten);
    m_kom0->setEditText(text);
    m_kom0->blockSignals(false);
}

// If the editor holds no taken id (0 or less), or the id is no longer in the grid (waehleId
// returns false), the last row becomes current. An empty grid leaves no row current.
void KA_Terminplaner::aktuelleZeileSetzen()
{
    // The row taken into the editor stays current; without one the last row is.
    const qint64 genommen = m_editor ? m_editor->genommeneId() : 0;
    if (genommen > 0 && m_raster->waehleId(genommen))
        return;
    const int zeilen = m_raster->model()->rowCount();
    if (zeilen > 0)
        m_raster->setCurrentIndex(m_raster->model()->index(zeilen - 1, 0));
}

// The busy state brackets only the grid load; nachLaden then picks the current row.
void KA_Terminplaner::aktivieren()
{
    m_ctx.ui->setBusy(true);
    m_editor->laden();
    m_ctx.ui->setBusy(false);
}

void KA_Terminplaner::speichern(int modus)
{
    m_editor->speichern(modus);
}

void KA_Terminplaner::loeschen()
{
    m_editor->loeschen();
}

// The grid is reloaded after the purge whatever its outcome, so removed rows disappear from view.
void KA_Terminplaner::abgelaufeneLoeschen()
{
    schreibaktion(*m_ctx.ui, [this] { m_logik.abgelaufeneLoeschen(); }, QStringLiteral("Das Löschen der Termine"));
    aktivieren();
}

// The opener runs modally and returns only when its window closes. With no opener set, nothing
// opens, but the grid is still reloaded.
void KA_Terminplaner::arbeitsplanOeffnen()
{
    m_ctx.ui->setBusy(true);
    if (arbeitsplanfenster)
        arbeitsplanfenster(m_ctx, this);
    m_ctx.ui->setBusy(false);
    aktivieren();
}

void KA_Terminplaner::schliessen()
{
    fensterSchliessen();
}

void KA_Terminplaner::optionenSpeichern()
{
    m_raster->spaltenbreitenSpeichern();
}

// Returns the raw texts without any checks; the editor and the logic validate them.
TerminEingabe KA_Terminplaner::eingabeAblesen()
{
    TerminEingabe e;
    e.terminart = m_kom0->currentText();
    e.datum = m_tdat->text();
    e.wiederholung = m_kom1->currentText();
    return e;
}

void KA_Terminplaner::eingabeZeigen(const TerminEingabe &e)
{
    m_tdat->setText(e.datum);
    m_kom0->setEditText(e.terminart);
    // A repeat word not found in the list gives index -1, which leaves the combo with no
    // selection.
    m_kom1->setCurrentIndex(int(TerminplanerLogik::wiederholungen().indexOf(e.wiederholung)));
    m_kom0->setFocus();
}

// An id above 0 marks a stored row. Only then is the kind handed to terminartErgaenzen together
// with m_arten, and the pick list rebuilt. The edit text is set again after the rebuild so the box
// shows the stored kind.
void KA_Terminplaner::eingabeGespeichert(int, const TerminEingabe &e, qint64 id)
{
    // The box shows the kind as it was checked, stored or not.
    m_kom0->setEditText(e.terminart);
    if (id > 0) {
        TerminplanerLogik::terminartErgaenzen(e.terminart, m_arten);
        artenZeigen();
        m_kom0->setEditText(e.terminart);
    }
}

void KA_Terminplaner::nachSpeichern()
{
    m_kom0->setFocus();
}

} // namespace kerfa::workplan
