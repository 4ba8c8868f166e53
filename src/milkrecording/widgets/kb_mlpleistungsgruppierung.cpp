/*
 * A modal window that edits a table of performance groups (a name and two quantity bounds, all
 * kept as text), collects the listing options, runs the grouping over the database and shows the
 * result list, optionally writing the new groups back. GruppenModell holds the rows and a parallel
 * vector of flags that marks rows added in the window, and it keeps both vectors aligned through
 * every insert, removal and sort. GruppenDelegate checks each cell entry with
 * gruppeneintragPruefen before it reaches the model and tracks the row being added, so that Escape
 * removes it. The window loads its options from a settings file when built and reads them back
 * through optionen() for listen() and optionenSpeichern().
 */
#include "kb_mlpleistungsgruppierung.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace kerfa::milkrecording {

// ---- Model ----

QVariant GruppenModell::data(const QModelIndex &index, int role) const
{
    // Only the display, edit and alignment roles answer; any other role gets an invalid variant.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const Leistungsgruppe &g = m_gruppen.at(index.row());
    // Column 0 is the name, 1 the lower bound, any other the upper bound; all three are returned
    // as strings.
    return index.column() == 0 ? g.name : index.column() == 1 ? g.von : g.bis;
}

QVariant GruppenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titel[] = {"Leistungsgruppe", "Menge von (kg)", "Menge bis (kg)"};
    // A section outside 0 to 2 gets an invalid variant.
    return section >= 0 && section < 3 ? QString::fromUtf8(titel[section]) : QVariant();
}

Qt::ItemFlags GruppenModell::flags(const QModelIndex &index) const
{
    // Cells are editable; the root (an invalid index) is no cell.
    if (!index.isValid())
        return QAbstractTableModel::flags(index);
    // Every cell is editable here; the entry check lives in GruppenDelegate, not in the model.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool GruppenModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    Leistungsgruppe &g = m_gruppen[index.row()];
    (index.column() == 0 ? g.name : index.column() == 1 ? g.von : g.bis) = value.toString();
    // Signalling the single cell lets the view repaint only it.
    emit dataChanged(index, index);
    return true;
}

QVector<Leistungsgruppe> GruppenModell::fertigeGruppen() const
{
    QVector<Leistungsgruppe> fertig;
    for (int i = 0; i < m_gruppen.size(); ++i) {
        const Leistungsgruppe &g = m_gruppen.at(i);
        // A row from setGruppen (flag false) is always kept, even if empty. A row from neueZeile
        // with name "A", lower bound "10" and an empty upper bound is dropped.
        if (!m_hinzugefuegt.at(i) || (!g.name.isEmpty() && !g.von.isEmpty() && !g.bis.isEmpty()))
            fertig.append(g);
    }
    return fertig;
}

void GruppenModell::setGruppen(const QVector<Leistungsgruppe> &g)
{
    beginResetModel();
    m_gruppen = g;
    // Loaded rows count as complete, so all flags start false.
    m_hinzugefuegt = QVector<bool>(g.size(), false);
    endResetModel();
}

int GruppenModell::neueZeile()
{
    const int z = int(m_gruppen.size());
    // The new row goes at the end, so its index is the old size: with 3 rows it is 3.
    beginInsertRows({}, z, z);
    m_gruppen.append(Leistungsgruppe{});
    m_hinzugefuegt.append(true);
    endInsertRows();
    return z;
}

void GruppenModell::zeileEntfernen(int zeile)
{
    // An out-of-range row, such as -1, is ignored.
    if (zeile < 0 || zeile >= m_gruppen.size())
        return;
    beginRemoveRows({}, zeile, zeile);
    // Both vectors lose the same index, so each flag stays with its row.
    m_gruppen.removeAt(zeile);
    m_hinzugefuegt.removeAt(zeile);
    endRemoveRows();
}

void GruppenModell::sortieren(int spalte, bool absteigend)
{
    // A reset invalidates every persistent index, so the delegate's row being added reads -1 after
    // a sort.
    beginResetModel();
    // Comparison is by text, so the bounds sort as strings: "100" comes before "20".
    auto feld = [this, spalte](int i) -> const QString & {
        const Leistungsgruppe &g = m_gruppen.at(i);
        return spalte == 0 ? g.name : spalte == 1 ? g.von : g.bis;
    };
    // An index permutation is sorted and both vectors are rebuilt from it, so each flag moves with
    // its row.
    QVector<int> folge(m_gruppen.size());
    std::iota(folge.begin(), folge.end(), 0);
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their former order in both directions.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](int a, int b) { return absteigend ? feld(b) < feld(a) : feld(a) < feld(b); });
    QVector<Leistungsgruppe> gruppen;
    QVector<bool> hinzugefuegt;
    for (int i : std::as_const(folge)) {
        gruppen.append(m_gruppen.at(i));
        hinzugefuegt.append(m_hinzugefuegt.at(i));
    }
    m_gruppen = gruppen;
    m_hinzugefuegt = hinzugefuegt;
    endResetModel();
}

QStringList GruppenModell::andereNamen(int ausser) const
{
    QStringList namen;
    for (int i = 0; i < m_gruppen.size(); ++i)
        if (i != ausser)
            namen << m_gruppen.at(i).name;
    return namen;
}

// ---- Entry check ----

GruppenDelegate::GruppenDelegate(AppContext &ctx, GruppenModell &modell, QObject *parent)
    : Zellendelegate(parent), m_ctx(ctx), m_modell(modell)
{
}

QWidget *GruppenDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // m_offen is mutable because createEditor is const; it records which cell the open editor
    // belongs to for eingabeUebernehmen and eventFilter.
    m_offen = index;
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a line-edit editor is adjusted: it is named after its column header, and the name
    // column takes at most 40 characters.
    if (auto *feld = qobject_cast<QLineEdit *>(editor)) {
        feld->setAccessibleName(m_modell.headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
        if (index.column() == 0)
            feld->setMaxLength(40);
    }
    return editor;
}

void GruppenDelegate::modelldatenSetzen(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *feld = qobject_cast<QLineEdit *>(editor);
    if (!feld)
        return;
    QString text = feld->text();
    // Only an accepted entry is ever stored.
    if (!gruppeneintragPruefen(index.column() + 1, text, m_modell.andereNamen(index.row()), m_ctx.Zeilenumbruch).isEmpty())
        return;
    model->setData(index, text, Qt::EditRole);
}

bool GruppenDelegate::eingabeUebernehmen(QWidget *editor)
{
    auto *feld = qobject_cast<QLineEdit *>(editor);
    // Without a line edit or an open cell nothing is stored.
    if (!feld || !m_offen.isValid())
        return false;
    QString text = feld->text();
    const QString fehler =
        gruppeneintragPruefen(m_offen.column() + 1, text, m_modell.andereNamen(m_offen.row()), m_ctx.Zeilenumbruch);
    // A refused entry shows the check's message and returns false; nothing reaches the model.
    if (!fehler.isEmpty()) {
        m_ctx.ui->message(fehler);
        return false;
    }
    // Stored through m_modell directly, at the cell that opened the editor.
    m_modell.setData(m_offen, text, Qt::EditRole);
    return true;
}

bool GruppenDelegate::nachUebernahme(QWidget *editor, const QModelIndex &zelle, Ausweg weg)
{
    // neue Zeile() is -1 when no row is being added, which no valid row matches.
    const bool neu = zelle.isValid() && zelle.row() == neueZeile();
    bool weiter = false;
    if (weg == Ausweg::Eingabetaste)
        // Enter goes on to the next cell of the row being added; in a changed row it ends the change.
        weiter = neu && zelle.column() < 2 && zelleOeffnen(editor, zelle.siblingAtColumn(zelle.column() + 1));
    else
        weiter = Zellendelegate::nachUebernahme(editor, zelle, weg);
    // The row's last cell, or a way out of the row, ends the adding: "Neu" starts the next row.
    // The row keeps what was stored; without its bounds it is no group (fertigeGruppen).
    if (neu && !weiter)
        m_neueZeile = QPersistentModelIndex();
    return weiter;
}

bool GruppenDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *feld = qobject_cast<QLineEdit *>(object);
    // Only Escape in a line edit, with a cell open and no check running, is handled here;
    // everything else goes to the base filter.
    if (feld && event->type() == QEvent::KeyPress && m_offen.isValid() && !prueftGerade()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        const int zeile = m_offen.row();
        // RevertModelCache closes the editor without storing its text. The row is removed only
        // after the editor is closed, so no editor stays on a removed row.
        emit closeEditor(feld, QAbstractItemDelegate::RevertModelCache);
        // Esc abandons the new row.
        if (zeile == neueZeile()) {
            m_neueZeile = QPersistentModelIndex();
            m_modell.zeileEntfernen(zeile);
        }
        // Escape is consumed, so the base filter does not handle it again.
        return true;
    }
    return Zellendelegate::eventFilter(object, event);
}

// ---- Window ----

namespace {

// Labels of the column checkboxes, in the order of m_kontier; m_kontier[11] is the replace option
// instead.
const char *const spaltenBoxen[] = {"Lebensnummer", "Name", "Stall- / Platznummer", "Leistungsgruppe alt und neu",
                                    "Menge kg", "Fett %", "Eiweiss %", "Lactose %", "Zellzahl in TSD", "Harnstoff",
                                    "Bakterienzahl"};

} // namespace

KB_MLPLeistungsgruppierung::KB_MLPLeistungsgruppierung(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent, {}), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KB_MLPLeistungsgruppierung"));
    setWindowTitle(QStringLiteral("MLP-Daten nach Leistung gruppiert listen und zuordnen"));
    // No close or help box in the title bar; with the empty reject() in the header, Escape does
    // nothing.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    auto *haupt = new QVBoxLayout(this);

    // Group table
    auto *gruppenRahmen = new QGroupBox(QStringLiteral("Leistungsgruppen"), this);
    auto *gruppenLayout = new QHBoxLayout(gruppenRahmen);
    m_lileist = new QTableView(gruppenRahmen);
    m_lileist->setObjectName(QStringLiteral("lileist"));
    m_lileist->setAccessibleName(QStringLiteral("Leistungsgruppen"));
    m_lileist->setModel(&m_modell);
    m_lileist->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lileist->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing opens on a double click, or through edit() from neu and aendern.
    m_lileist->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_lileist->verticalHeader()->hide();
    // No column narrower than 25 twips (two pixels).
    m_lileist->horizontalHeader()->setMinimumSectionSize(2);
    m_lileist->setColumnWidth(0, 267);
    m_lileist->setColumnWidth(1, 80);
    m_lileist->setColumnWidth(2, 80);
    // The window filters the table's keys so that Delete runs loeschen.
    m_lileist->installEventFilter(this);
    m_delegate = new GruppenDelegate(m_ctx, m_modell, this);
    m_lileist->setItemDelegate(m_delegate);
    gruppenLayout->addWidget(m_lileist, 1);
    auto *tabKnoepfe = new QVBoxLayout;
    auto *neuKnopf = knopf(QStringLiteral("neu"), QStringLiteral("&Neu"), gruppenRahmen);
    auto *aendernKnopf = knopf(QStringLiteral("ändern"), QStringLiteral("&Ändern"), gruppenRahmen);
    auto *loeschenKnopf = knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"), gruppenRahmen);
    tabKnoepfe->addWidget(neuKnopf);
    tabKnoepfe->addWidget(aendernKnopf);
    tabKnoepfe->addWidget(loeschenKnopf);
    tabKnoepfe->addStretch();
    gruppenLayout->addLayout(tabKnoepfe);
    haupt->addWidget(gruppenRahmen, 1);

    auto *hinweis = new QLabel(
        QStringLiteral("Mit [Neu] tragen Sie eine neue Leistungsgruppen direkt in die Tabelle ein. [Ändern] ermöglicht "
                       "das Ändern der aktuell markierten Leistungsgruppe. Mit [Löschen] wird die markierte "
                       "Leistungsgruppe gelöscht. Sie können bei gedrückter STRG-Taste auch mehrere Lebensnummern "
                       "markieren. Jede Eingabe bzw. Änderung wird mit der Eingabetaste gespeichert und kann mit ESC "
                       "abgebrochen werden."),
        this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);

    // Options
    auto *mitte = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    auto *buchRahmen = new QGroupBox(QStringLiteral("Durchschnittliche Buchungsdaten von..."), this);
    auto *buchLayout = new QGridLayout(buchRahmen);
    static const char *const buchTexte[] = {"Alle Buchungen", "Zeitraum von", "Nur die letzte (aktuellste) Buchung"};
    m_kalender = new Monatskalender(this);
    // The calendar starts on the working date.
    m_kalender->kalender()->setSelectedDate(datumlesen(m_ctx.Arbeitsdatum));
    for (int i = 0; i < 3; ++i) {
        m_optibuch[size_t(i)] = new QRadioButton(QString::fromUtf8(buchTexte[i]), buchRahmen);
        m_optibuch[size_t(i)]->setObjectName(QStringLiteral("optibuch(%1)").arg(i));
        m_optibuch[size_t(i)]->setAccessibleName(m_optibuch[size_t(i)]->text());
    }
    buchLayout->addWidget(m_optibuch[0], 0, 0, 1, 6);
    buchLayout->addWidget(m_optibuch[1], 1, 0);
    for (int i = 0; i < 2; ++i) {
        m_t[size_t(i)] = Datumsfeld::neu(QStringLiteral("t(%1)").arg(i),
                                         i == 0 ? QStringLiteral("Zeitraum von") : QStringLiteral("bis"), buchRahmen,
                                         [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
        m_t[size_t(i)]->setMaxLength(10);
        // Typing chooses the period; a date picked in the calendar does not.
        connect(m_t[size_t(i)], &QLineEdit::textEdited, this, [this] { m_optibuch[1]->setChecked(true); });
        QPushButton *kal = m_kalender->knopf(m_t[size_t(i)], QStringLiteral("calender(%1)").arg(i), buchRahmen);
        if (i == 1)
            buchLayout->addWidget(new QLabel(QStringLiteral("bis"), buchRahmen), 1, 3);
        // Grid columns: the field at 1 or 4, its calendar button at 2 or 5, and the "bis" label at
        // 3 between them.
        buchLayout->addWidget(m_t[size_t(i)], 1, 1 + 3 * i);
        buchLayout->addWidget(kal, 1, 2 + 3 * i);
    }
    buchLayout->addWidget(m_optibuch[2], 2, 0, 1, 6);
    links->addWidget(buchRahmen);

    auto *sortRahmen = new QGroupBox(QStringLiteral("Listing sortieren nach (innerhalb einer Leistungsgruppe)"), this);
    auto *sortLayout = new QVBoxLayout(sortRahmen);
    static const char *const sortTexte[] = {"Lebensnummer", "Name", "Leistung (Durchschnittliche Milchmenge)"};
    for (int i = 0; i < 3; ++i) {
        m_optisort[size_t(i)] = new QRadioButton(QString::fromUtf8(sortTexte[i]), sortRahmen);
        m_optisort[size_t(i)]->setObjectName(QStringLiteral("optisort(%1)").arg(i));
        m_optisort[size_t(i)]->setAccessibleName(m_optisort[size_t(i)]->text());
        sortLayout->addWidget(m_optisort[size_t(i)]);
    }
    links->addWidget(sortRahmen);
    // The replace option sits after the column boxes at index 11 and is handled apart from them in
    // optionen and optionenSetzen.
    m_kontier[11] = new QCheckBox(QStringLiteral("Bisherige Leistungsgruppe nach dem Listen durch die neu berechnete "
                                                 "Leistungsgruppe ersetzen"),
                                  this);
    m_kontier[11]->setObjectName(QStringLiteral("kontier(11)"));
    m_kontier[11]->setAccessibleName(m_kontier[11]->text());
    links->addWidget(m_kontier[11]);
    mitte->addLayout(links, 1);

    auto *spaltenRahmen = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *spaltenLayout = new QGridLayout(spaltenRahmen);
    for (int i = 0; i < SpaltenAnzahl; ++i) {
        m_kontier[size_t(i)] = new QCheckBox(QString::fromUtf8(spaltenBoxen[i]), spaltenRahmen);
        m_kontier[size_t(i)]->setObjectName(QStringLiteral("kontier(%1)").arg(i));
        m_kontier[size_t(i)]->setAccessibleName(m_kontier[size_t(i)]->text());
        // Each column box spans both grid columns, one per row; "Alle" and "Keine" take the row
        // below the last one.
        spaltenLayout->addWidget(m_kontier[size_t(i)], i, 0, 1, 2);
    }
    auto *alle = knopf(QStringLiteral("alletier(0)"), QStringLiteral("Alle"), spaltenRahmen);
    auto *keine = knopf(QStringLiteral("alletier(1)"), QStringLiteral("Keine"), spaltenRahmen);
    spaltenLayout->addWidget(alle, SpaltenAnzahl, 0);
    spaltenLayout->addWidget(keine, SpaltenAnzahl, 1);
    mitte->addWidget(spaltenRahmen);
    haupt->addLayout(mitte);

    auto *unten = new QHBoxLayout;
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    unten->addWidget(m_meter, 1);
    auto *hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    auto *ok = knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    auto *beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    unten->addWidget(hilfe);
    unten->addWidget(ok);
    unten->addWidget(beenden);
    haupt->addLayout(unten);

    connect(neuKnopf, &QPushButton::clicked, this, &KB_MLPLeistungsgruppierung::neu);
    connect(aendernKnopf, &QPushButton::clicked, this, &KB_MLPLeistungsgruppierung::aendern);
    connect(loeschenKnopf, &QPushButton::clicked, this, &KB_MLPLeistungsgruppierung::loeschen);
    connect(alle, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < SpaltenAnzahl; ++i)
            m_kontier[size_t(i)]->setChecked(true);
    });
    connect(keine, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < SpaltenAnzahl; ++i)
            m_kontier[size_t(i)]->setChecked(false);
    });
    connect(ok, &QPushButton::clicked, this, &KB_MLPLeistungsgruppierung::listen);
    connect(beenden, &QPushButton::clicked, this, [this] { fensterSchliessen(); });
    alsSchliessknopf(beenden);
    connect(hilfe, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(m_lileist->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // Clicking the same header again reverses the direction; another column starts ascending.
        // Because the start is column 0 ascending, a first click on column 0 sorts descending.
        m_sortAbsteigend = spalte == m_sortSpalte ? !m_sortAbsteigend : false;
        m_sortSpalte = spalte;
        m_modell.sortieren(spalte, m_sortAbsteigend);
    });
    // The groups are loaded sorted by name, and the replace option always starts off, whatever was
    // stored.
    Gruppierungsoptionen o = einstellungenLesen(m_ctx.path(einstellungsdateiName()));
    gruppenNachNameSortieren(o.gruppen);
    o.ersetzen = false;
    optionenSetzen(o);
    resize(640, 600);
}

void KB_MLPLeistungsgruppierung::optionenSetzen(const Gruppierungsoptionen &o)
{
    // qBound clamps a stored index into 0 to 2, so a stored 5 checks the third button.
    m_optibuch[size_t(qBound(0, o.buchungen, 2))]->setChecked(true);
    m_optisort[size_t(qBound(0, o.sortierung, 2))]->setChecked(true);
    m_t[0]->setText(o.von);
    m_t[1]->setText(o.bis);
    for (int i = 0; i < SpaltenAnzahl; ++i)
        m_kontier[size_t(i)]->setChecked(o.spalten[size_t(i)]);
    m_kontier[11]->setChecked(o.ersetzen);
    // The model is reset only when the groups differ, so calls from listen() leave an unchanged
    // table and its selection alone.
    if (m_modell.gruppen() != o.gruppen)
        m_modell.setGruppen(o.gruppen);
}

Gruppierungsoptionen KB_MLPLeistungsgruppierung::optionen() const
{
    Gruppierungsoptionen o;
    // When no button of a group is checked, that field keeps its Gruppierungsoptionen default.
    for (int i = 0; i < 3; ++i) {
        if (m_optibuch[size_t(i)]->isChecked())
            o.buchungen = i;
        if (m_optisort[size_t(i)]->isChecked())
            o.sortierung = i;
    }
    o.von = m_t[0]->text();
    o.bis = m_t[1]->text();
    for (int i = 0; i < SpaltenAnzahl; ++i)
        o.spalten[size_t(i)] = m_kontier[size_t(i)]->isChecked();
    o.ersetzen = m_kontier[11]->isChecked();
    // A row added without its name or a bound is no group.
    o.gruppen = m_modell.fertigeGruppen();
    return o;
}

void KB_MLPLeistungsgruppierung::neu()
{
    const int z = m_modell.neueZeile();
    // The delegate learns of the row before the editor opens, so Enter and Tab move across it and
    // Escape removes it.
    m_delegate->setNeueZeile(z);
    const QModelIndex i = m_modell.index(z, 0);
    m_lileist->setCurrentIndex(i);
    m_lileist->edit(i);
}

void KB_MLPLeistungsgruppierung::aendern()
{
    const QModelIndex i = m_lileist->currentIndex();
    if (!i.isValid()) {
        m_ctx.ui->message(QStringLiteral("Bitte klicken Sie erst die zu editierende Zeile an. Mit einem Doppelklick "
                                         "kommen Sie direkt in den Editiermodus!"));
        return;
    }
    // Editing always starts in the name column, whichever cell of the row is current.
    const QModelIndex name = m_modell.index(i.row(), 0);
    m_lileist->setCurrentIndex(name);
    m_lileist->edit(name);
}

void KB_MLPLeistungsgruppierung::loeschen()
{
    const QModelIndex i = m_lileist->currentIndex();
    if (!i.isValid()) {
        m_ctx.ui->message(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste kann "
                                         "der ausgewählte Datensatz ebenfalls gelöscht werden!"));
        return;
    }
    // A refused confirmation leaves the row.
    if (!loeschenbestaetigen(m_ctx))
        return;
    m_modell.zeileEntfernen(i.row());
}

bool KB_MLPLeistungsgruppierung::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lileist && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        loeschen();
        return true;
    }
    return Grundfenster::eventFilter(watched, event);
}

void KB_MLPLeistungsgruppierung::listen()
{
    Ui &ui = *m_ctx.ui;
    const QString &z = m_ctx.Zeilenumbruch;
    Gruppierungsoptionen o = optionen();
    // Each adjustment of the options is written back to the controls at once, so the window shows
    // the options the run uses.
    standardspaltenSetzen(o);
    optionenSetzen(o);
    // A non-empty text from laufPruefen lists why the run is refused; nothing runs then.
    const QString gruende = laufPruefen(o, z);
    if (!gruende.isEmpty()) {
        ui.message(gruende);
        return;
    }
    benoetigteSpaltenSetzen(o);
    optionenSetzen(o);

    Gruppierungsergebnis ergebnis;
    {
        // The busy cursor lasts for the block; the progress bar shows only while gruppieren runs.
        BusyCursor busy(ui);
        m_meter->setVisible(true);
        ergebnis = gruppieren(*m_ctx.db, o);
        m_meter->setVisible(false);
    }
    // Without any tests found, nothing is written and no list is shown.
    if (!ergebnis.testsGefunden) {
        ui.message(keineDatenText());
        return;
    }
    // Writing needs the option checked and a yes to the question, whose default is no.
    if (o.ersetzen && ui.yesDefaultNo(ersetzenFrage())) {
        QString fehler;
        const bool ok = schreibaktion(
            ui,
            [&] {
                // A failed save is reported inside the write action; the list below is shown
                // regardless.
                if (!gruppenSpeichern(m_ctx, ergebnis, &fehler))
                    ui.message(fehler, Ui::Icon::Critical);
            },
            QStringLiteral("Die Leistungsgruppen"));
        Q_UNUSED(ok);
    }
    output::ergebnislisteZeigen(m_ctx, ergebnis.liste, this);
}

void KB_MLPLeistungsgruppierung::closeEvent(QCloseEvent *event)
{
    // fensterSchliessen may keep the window open; the close event is accepted only if the window
    // is hidden afterwards.
    if (isVisible())
        fensterSchliessen();
    event->setAccepted(!isVisible());
}

void KB_MLPLeistungsgruppierung::optionenSpeichern()
{
    // What optionen() reports is saved, so rows added without a name or a bound are not saved. On
    // failure the message adds two line breaks and the error text.
    Gruppierungsoptionen o = optionen();
    QString fehler;
    if (!einstellungenSchreiben(m_ctx.path(einstellungsdateiName()), o, &fehler))
        m_ctx.ui->message(QStringLiteral("Die Einstellungen der Leistungsgruppierung konnten nicht gespeichert werden.")
                              + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch + fehler,
                          Ui::Icon::Warning);
}

} // namespace kerfa::milkrecording
