/*
 * Shows the data fields in a single-choice list and lets the user move the chosen one up or down.
 * DatenfeldfolgeLogik holds the order (li) and the chosen row (auswahl). Each move copies the
 * list's current row into the logic, lets the logic move the entry, then rebuilds the whole list
 * from the logic. "&Schließen" and cancelling first ask the logic (beenden, abbrechen), which may
 * keep the window open.
 */
#include "ko_datenfeldfolge.h"

#include "core/appcontext.h"
#include "core/ui.h"

#include "core/widgets/steuerelemente.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa {

KO_Datenfeldfolge::KO_Datenfeldfolge(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KO_Datenfeldfolge"));
    setWindowTitle(QStringLiteral("Datenfelder-Reihenfolge im Hauptmodul festlegen"));
    setModal(true);
    // The menu entry set the hourglass before opening this window.
    setSanduhrBeimZeigenAus(true);

    auto *haupt = new QHBoxLayout(this);
    auto *rahmen = new QGroupBox(QStringLiteral("Datenfelder-Reihenfolge"));
    rahmen->setObjectName(QStringLiteral("Frame1(0)"));
    auto *rl = new QVBoxLayout(rahmen);
    m_li = new QListWidget;
    m_li->setObjectName(QStringLiteral("li"));
    m_li->setAccessibleName(QStringLiteral("Datenfelder-Reihenfolge"));
    m_li->setSelectionMode(QAbstractItemView::SingleSelection);
    rl->addWidget(m_li);
    haupt->addWidget(rahmen);

    auto *knoepfe = new QVBoxLayout;
    auto *auf = knopf(QStringLiteral("aufwaerts(0)"), QStringLiteral("Nach oben verschieben"));
    // Both move buttons share the name stem "aufwaerts". Index 0 moves up and 1 moves down, the
    // same number verschieben passes on to aufwaerts.
    auto *ab = knopf(QStringLiteral("aufwaerts(1)"), QStringLiteral("Nach unten verschieben"));
    m_hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    auto *abbrechen = knopf(QStringLiteral("cmdabbrechen"), QStringLiteral("&Abbrechen"));
    auto *beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    knoepfe->addWidget(auf);
    knoepfe->addWidget(ab);
    knoepfe->addStretch();
    knoepfe->addWidget(m_hilfe);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(beenden);
    haupt->addLayout(knoepfe);

    connect(auf, &QPushButton::clicked, this, [this] { verschieben(0); });
    connect(ab, &QPushButton::clicked, this, [this] { verschieben(1); });
    connect(m_hilfe, &QPushButton::clicked, this, [this] { m_logik.hilfe(); });
    connect(abbrechen, &QPushButton::clicked, this, &KO_Datenfeldfolge::reject);
    // "&Schließen" ends the window with accept() only when the logic's beenden returns true;
    // otherwise the window stays open with the list as it is.
    connect(beenden, &QPushButton::clicked, this, [this] {
        if (m_logik.beenden())
            accept();
    });
    alsSchliessknopf(beenden);

    // The logic loads first, so the list is filled with the loaded order and the chosen row.
    m_logik.oeffnen();
    listeZeigen();
}

void KO_Datenfeldfolge::listeZeigen()
{
    m_li->clear();
    m_li->addItems(m_logik.li);
    // An auswahl of -1 leaves no row current, so the user must pick an entry again.
    if (m_logik.auswahl >= 0)
        m_li->setCurrentRow(m_logik.auswahl);
}

void KO_Datenfeldfolge::verschieben(int richtung)
{
    // A current row with no selected item counts as none (-1). A move made without a chosen entry
    // therefore passes -1 to the logic.
    m_logik.auswahl = m_li->selectedItems().isEmpty() ? -1 : m_li->currentRow();
    m_logik.aufwaerts(richtung);
    listeZeigen();
}

void KO_Datenfeldfolge::showEvent(QShowEvent *event)
{
    // This is checked on every show, so a hook set after construction still enables the button.
    m_hilfe->setEnabled(bool(m_logik.hilfeAnzeigen));
    Grundfenster::showEvent(event);
}

void KO_Datenfeldfolge::reject()
{
    // A true result from abbrechen calls QDialog::reject directly, so Grundfenster's close path
    // and optionenSpeichern do not run when the window is cancelled.
    if (m_logik.abbrechen())
        QDialog::reject();
}

} // namespace kerfa
