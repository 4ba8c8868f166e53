/*
 * Provides the parts that the two herd report windows share: the field list, the sort options, the
 * progress bar and the three buttons, plus the run of a report. A subclass places the frames in
 * its own layout and then calls fertigstellen. "&Listen" runs the subclass's bericht through the
 * progress wrapper and shows the outcome. When that outcome is shown, it opens the result and
 * repeats the activation steps. Loading and storing options is left to the subclass.
 */
#include "bestandsfenster.h"

#include "kb_bestandspeziell.h"
#include "kb_bestandstandard.h"
#include "ko_bestandsoptionen.h"

#include "herdstats/bestandstandard.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"
#include "output/widgets/ausgabe.h"
#include "output/widgets/berichtsrahmen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kerfa::herdstats {

Bestandsfenster::Bestandsfenster(AppContext &ctx, const QString &name, const QString &titel, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    // The default opener shows the result file; the public member lets it be replaced.
    ergebnisOeffnen = [](AppContext &c, QWidget *p) { output::ergebnisdateiZeigen(c, p); };
    setObjectName(name);
    setWindowTitle(titel);
    setAccessibleName(titel);
    setModal(true);
    // Closing the window gives the result Rejected.
    setSchliessergebnis(QDialog::Rejected);
    // Centred; the activation after the window is on screen, so that a message stands in front of it.
    setZentrieren(true);
    setAktivierungNachAnzeige(true);

    m_felderBox = new QGroupBox(QStringLiteral("Zu listende Datenfelder"), this);
    auto *felderLayout = new QVBoxLayout(m_felderBox);
    m_litiere = new QListWidget(m_felderBox);
    m_litiere->setObjectName(QStringLiteral("litiere"));
    m_litiere->setAccessibleName(QStringLiteral("Zu listende Datenfelder"));
    m_litiere->setSelectionMode(QAbstractItemView::MultiSelection);
    // The names from tierdatenFelder fill the list inside leseaktion, under the caption "Die
    // Datenfelder".
    leseaktion(*ctx.ui, [&] { m_litiere->addItems(tierdatenFelder(*ctx.db)); }, QStringLiteral("Die Datenfelder"));
    felderLayout->addWidget(m_litiere);
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alletiere(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"),
                        m_felderBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Datenfelder") : QStringLiteral("Keine Datenfelder"));
        // Button 0 ("Alle") selects every field; button 1 ("Keine") clears every selection.
        connect(b, &QPushButton::clicked, this, [this, i] {
            for (int k = 0; k < m_litiere->count(); ++k)
                m_litiere->item(k)->setSelected(i == 0);
        });
        alleZeile->addWidget(b);
    }
    felderLayout->addLayout(alleZeile);

    m_sortBox = new QGroupBox(QStringLiteral("Sortierung nach..."), this);
    auto *sortLayout = new QVBoxLayout(m_sortBox);
    m_sort = new QButtonGroup(this);
    const QStringList sortTexte{QStringLiteral("Lebensnummer"), QStringLiteral("Name"), QStringLiteral("Stall/Platznummer"),
                                QStringLiteral("Geburtsdatum")};
    for (int i = 0; i < 4; ++i) {
        auto *o = new QRadioButton(sortTexte[i], m_sortBox);
        o->setObjectName(QStringLiteral("optisort(%1)").arg(i));
        o->setAccessibleName(sortTexte[i]);
        m_sort->addButton(o, i);
        sortLayout->addWidget(o);
    }
    // Lebensnummer is checked by default until a subclass applies a stored sort with
    // setSortierung.
    m_sort->button(0)->setChecked(true);

    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    m_meter->setValue(0);
    m_hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    m_ok = knopf(QStringLiteral("ok"), QStringLiteral("&Listen"), this);
    m_beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    connect(m_ok, &QPushButton::clicked, this, &Bestandsfenster::listen);
    connect(m_hilfe, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(m_beenden, &QPushButton::clicked, this, &Bestandsfenster::schliessen);
    alsSchliessknopf(m_beenden);
}

// checkedId gives -1 when no button is checked; that case is read as 0 (Lebensnummer).
int Bestandsfenster::sortierung() const
{
    const int id = m_sort->checkedId();
    return id < 0 ? 0 : id;
}

// An index that has no button falls back to Lebensnummer; for example, 7 checks button 0.
void Bestandsfenster::setSortierung(int index)
{
    QAbstractButton *b = m_sort->button(index);
    (b ? b : m_sort->button(0))->setChecked(true);
}

// The size is measured with the bar visible, so the fixed size keeps room for it; the bar is then
// hidden.
void Bestandsfenster::fertigstellen()
{
    m_meter->setVisible(true);
    const QSize groesse = sizeHint();
    m_meter->setVisible(false);
    setFixedSize(groesse);
}

QStringList Bestandsfenster::felder() const
{
    QStringList out;
    for (int i = 0; i < m_litiere->count(); ++i)
        if (m_litiere->item(i)->isSelected())
            out << m_litiere->item(i)->text();
    return out;
}

QStringList Bestandsfenster::alleFelder() const
{
    QStringList out;
    for (int i = 0; i < m_litiere->count(); ++i)
        out << m_litiere->item(i)->text();
    return out;
}

// Matching is by exact item text. Names that are not in the list are ignored; an empty list clears
// the whole selection.
void Bestandsfenster::setFelder(const QStringList &felder)
{
    for (int i = 0; i < m_litiere->count(); ++i)
        m_litiere->item(i)->setSelected(felder.contains(m_litiere->item(i)->text()));
}

void Bestandsfenster::listen()
{
    // The wrapper drives m_meter and hands bericht the progress callback.
    ausgangZeigen(output::berichtMitFortschritt(*m_ctx.ui, m_meter, [this](const Fortschritt &f) { return bericht(f); }));
}

void Bestandsfenster::ausgangZeigen(const reports::Berichtsausgang &ausgang)
{
    // When berichtsausgangZeigen returns false, no result window opens and aktivieren is not
    // called.
    if (!output::berichtsausgangZeigen(m_ctx, ausgang))
        return;
    if (ergebnisOeffnen)
        ergebnisOeffnen(m_ctx, this);
    // This runs after the modal result window has returned.
    aktivieren();
}

void Bestandsfenster::schliessen()
{
    fensterSchliessen();
}

} // namespace kerfa::herdstats
