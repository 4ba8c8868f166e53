/*
 * Manages the stock of ear numbers, which are edited directly in the grid instead of in a form. A
 * double click, "Neu" or "Ändern" opens the NummernDelegate editor. On commit, the delegate writes
 * the text into column 0 of the model. The model's column-0 hook, registered in the constructor,
 * calls zellespeichern. That method keeps the text in m_zellentext for eingabeAblesen and asks the
 * Tabelleneditor to store the row's id. Deleting removes every marked id, and the range fields add
 * numbers in bulk through sammeleingabe.
 */
#include "kv_lebensnummern.h"

#include "core/widgets/steuerelemente.h"

#include "core/widgets/datensatzraster.h"
#include "core/widgets/eingabefeld.h"
#include "core/widgets/ohrmarkenfeld.h"
#include "core/widgets/zellendelegate.h"

#include "core/appcontext.h"
#include "output/widgets/ausgabe.h"
#include "core/kxsubs.h"
#include "core/fehlergrenze.h"
#include "core/ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::mastertables {

namespace {

// The cell editor of the stock: at most 15 characters of the number as it looks (a pasted number
// loses its invisible characters before its length counts), the text key filter, and Enter (as
// every way out of the cell) stores the number through the window's cell store, whose check shows
// its message once; refused, the cell stays open with the typed number (Esc cancels).
class NummernDelegate : public Zellendelegate
{
public:
    // Holds a reference to the grid's model. The delegate's parent is the grid, so the delegate
    // lives alongside the grid that owns that model.
    NummernDelegate(RecordsetModell &modell, QObject *parent) : Zellendelegate(parent), m_modell(modell) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("lilnr_editor"));
        e->setAccessibleName(QStringLiteral("Lebensnummer"));
        ohrmarkenfeldEinrichten(e, LebensnummernLogik::MaxLaenge);
        // The row is kept on the editor itself, because eingabeUebernehmen receives only the
        // editor widget.
        e->setProperty("zeile", index.row());
        eingabefeldEinrichten(e, Eingabeverhalten{Tastenfilter::Text, false, false});
        return e;
    }

protected:
    // Returns false when the editor is not a QLineEdit or when the model refuses the text. The
    // model's refusal comes from the column-0 hook, that is, from zellespeichern.
    bool eingabeUebernehmen(QWidget *editor) override
    {
        auto *e = qobject_cast<QLineEdit *>(editor);
        return e && m_modell.setData(m_modell.index(e->property("zeile").toInt(), 0), e->text(), Qt::EditRole);
    }

private:
    RecordsetModell &m_modell;
};

} // namespace

KV_Lebensnummern::KV_Lebensnummern(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("lilnr"), this)),
      m_von(eingabefeld(QStringLiteral("t(0)"), QStringLiteral("Lebensnummer von:"), this,
                        Eingabeverhalten{Tastenfilter::Keiner, false, true})),
      m_bis(eingabefeld(QStringLiteral("t(1)"), QStringLiteral("Lebensnummer bis:"), this,
                        Eingabeverhalten{Tastenfilter::Keiner, false, true}))
{
    // The range's numbers pasted from a web page are taken as they look before their length counts.
    ohrmarkenfeldEinrichten(m_von, LebensnummernLogik::MaxLaenge);
    ohrmarkenfeldEinrichten(m_bis, LebensnummernLogik::MaxLaenge);
    setObjectName(QStringLiteral("KV_Lebensnummern"));
    setWindowTitle(QStringLiteral("Lebensnummernvorrat"));
    setModal(true);
    m_raster->setAccessibleName(QStringLiteral("Lebensnummernvorrat")); // the grid has no caption of its own
    m_raster->setStartbreiten({{QStringLiteral("Lebensnummer"), 4000}});
    // Only a double click opens a cell; "Neu" and "Ändern" open one by calling edit directly.
    m_raster->setEditTriggers(QAbstractItemView::DoubleClicked);
    // Column 0 becomes editable; whether the model accepts a text is decided by zellespeichern's
    // result.
    m_raster->modell()->setBearbeitbar(0, [this](int zeile, const QString &text) { return zellespeichern(zeile, text); });
    auto *delegate = new NummernDelegate(*m_raster->modell(), m_raster);
    m_raster->setItemDelegate(delegate);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
        // Esc drops a new row that was never stored.
        if (hint == QAbstractItemDelegate::RevertModelCache && m_raster->modell()->hatNeueZeile())
            m_raster->modell()->entferneNeueZeile();
    });

    // The default actions for this grid, logic and window are kept, and only the delete action is
    // replaced.
    auto aktionen = Tabelleneditor::aktionenAus(m_raster, m_logik, *this);
    // The marked rows, not only the clicked one; the logic asks for more than one.
    aktionen.loeschen = [this](qint64) { return m_logik.loeschen(m_raster->markierteIds()); };
    m_editor = new Tabelleneditor(ctx, m_raster, std::move(aktionen), this, QStringLiteral("Die Lebensnummer"));

    auto *neuKnopf = knopf(QStringLiteral("neu"), QStringLiteral("&Neu"), this);
    auto *aendernKnopf = knopf(QStringLiteral("ändern"), QStringLiteral("&Ändern"), this);
    auto *loeschenKnopf = knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"), this);
    auto *hinweis = new QLabel(QStringLiteral(
        "Mit [Neu] tragen Sie eine neue Lebensnr direkt in die Tabelle ein. [Ändern] ermöglicht das Ändern der aktuell "
        "markierten Lebensnummer. Mit [Löschen] werden alle markierten Lebensnummern gelöscht. Sie können bei gedrückter "
        "STRG-Taste auch mehrere Lebensnummern markieren. Jede Eingabe bzw. Änderung wird mit der Eingabetaste gespeichert "
        "und kann mit ESC abgebrochen werden."), this);
    hinweis->setWordWrap(true);

    auto *box = new QGroupBox(QStringLiteral("Dateneingabe"), this);
    auto *grid = new QGridLayout(box);
    auto *lv = new QLabel(QStringLiteral("Lebensnummer von:"), box);
    lv->setBuddy(m_von);
    auto *lb = new QLabel(QStringLiteral("Lebensnummer bis:"), box);
    lb->setBuddy(m_bis);
    auto *einfuegen = knopf(QStringLiteral("einfügen"), QStringLiteral("Sammeleingabe von...bis..."), box);
    grid->addWidget(lv, 0, 0);
    grid->addWidget(m_von, 0, 1);
    grid->addWidget(lb, 1, 0);
    grid->addWidget(m_bis, 1, 1);
    grid->addWidget(einfuegen, 2, 0, 1, 2);

    auto *listenKnopf = m_editor->listenKnopf(this);
    // Esc inside a cell only cancels the typing; the grid's editor handles it before the close path.
    const auto [hilfe, schliessen] = hilfeUndSchliessen({QStringLiteral("cmdschließen")});

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(neuKnopf);
    rechts->addWidget(aendernKnopf);
    rechts->addWidget(loeschenKnopf);
    rechts->addWidget(hinweis);
    rechts->addWidget(box);
    rechts->addWidget(listenKnopf);
    rechts->addStretch();
    rechts->addWidget(hilfe);
    rechts->addWidget(schliessen);
    auto *layout = new QHBoxLayout(this);
    // The grid and the button column share the width 3:2.
    layout->addWidget(m_raster, 3);
    layout->addLayout(rechts, 2);

    // The first load happens once the editor exists.
    lebensnummernlesen();

    connect(neuKnopf, &QPushButton::clicked, this, &KV_Lebensnummern::neu);
    connect(aendernKnopf, &QPushButton::clicked, this, &KV_Lebensnummern::aendern);
    connect(loeschenKnopf, &QPushButton::clicked, this, &KV_Lebensnummern::loeschen);
    connect(einfuegen, &QPushButton::clicked, this, &KV_Lebensnummern::sammeleingabe);
}

// After reloading, selects the row with that id when waehlen is positive; the default 0 selects
// nothing.
void KV_Lebensnummern::lebensnummernlesen(qint64 waehlen)
{
    m_editor->laden();
    if (waehlen > 0)
        m_raster->waehleId(waehlen);
}

bool KV_Lebensnummern::zellespeichern(int zeile, const QString &text)
{
    // Set first, so the text is there for eingabeAblesen while the editor stores the row.
    m_zellentext = text;
    return m_editor->zelleSpeichern(m_raster->modell()->id(zeile));
}

void KV_Lebensnummern::neu()
{
    // Adds a row, makes it current and opens its editor at once. Esc on that editor removes the
    // row again through the closeEditor handler.
    const int r = m_raster->modell()->neueZeile();
    const QModelIndex i = m_raster->modell()->index(r, 0);
    m_raster->setCurrentIndex(i);
    m_raster->edit(i);
}

void KV_Lebensnummern::aendern()
{
    const QModelIndex i = m_raster->currentIndex();
    // A row without a positive id cannot be edited this way; the message points to the double
    // click instead.
    if (!i.isValid() || m_raster->aktuelleId() <= 0) {
        m_ctx.ui->message(QStringLiteral("Bitte klicken Sie erst die zu editierende Zeile an. Mit einem Doppelklick kommen Sie "
                                         "direkt in den Editiermodus!"),
                          Ui::Icon::Information);
        return;
    }
    m_raster->edit(m_raster->modell()->index(i.row(), 0));
}

void KV_Lebensnummern::loeschen()
{
    m_editor->loeschen();
}

void KV_Lebensnummern::sammeleingabe()
{
    // Copies of the range texts are passed to the logic inside the editor's schreiben call.
    // Afterwards they are written back, so the fields show whatever the logic left in them.
    QString von = m_von->text();
    QString bis = m_bis->text();
    int n = 0;
    m_editor->schreiben([&] { n = m_logik.sammeleingabe(von, bis); });
    m_von->setText(von);
    m_bis->setText(bis);
    // Only a positive result reloads the grid.
    if (n > 0)
        lebensnummernlesen();
}

void KV_Lebensnummern::listen()
{
    m_editor->listen();
}

void KV_Lebensnummern::listeZeigen(const output::Ergebnisliste &ergebnis)
{
    output::ergebnislisteZeigen(m_ctx, ergebnis, this);
}

void KV_Lebensnummern::nachLaden()
{
    // Runs after every load, because each load fills the columns again.
    m_raster->setColumnHidden(1, true); // the ID only ties the rows to the table
}

} // namespace kerfa::mastertables
