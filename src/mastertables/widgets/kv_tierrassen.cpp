/*
 * Maintains the breed table: a record grid over "lirasse", a form with the breed's name and its
 * two-digit HIT code, and the editor's buttons. The Tabelleneditor, built from the grid, the logic
 * and this window, does the loading, storing, deleting and listing. It reads the form through
 * eingabeAblesen, fills it through eingabeZeigen, shows lists through listeZeigen and returns the
 * focus through nachSpeichern. The public methods only forward to it.
 */
#include "kv_tierrassen.h"

#include "core/widgets/steuerelemente.h"

#include "core/widgets/datensatzraster.h"
#include "core/widgets/eingabefeld.h"

#include "core/appcontext.h"
#include "output/widgets/ausgabe.h"
#include "core/kxsubs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::mastertables {

KV_Tierrassen::KV_Tierrassen(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("lirasse"), this)),
      m_name(eingabefeld(QStringLiteral("t(0)"), QStringLiteral("Tierrasse:"), this, {}, TierrassenLogik::MaxNameLaenge)),
      m_code(eingabefeld(QStringLiteral("t(1)"), QStringLiteral("Kennummer lt. HIT:"), this,
                         Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 2))
{
    setObjectName(QStringLiteral("KV_Tierrassen"));
    setWindowTitle(QStringLiteral("Tierrassen"));
    setModal(true);
    m_raster->setAccessibleName(QStringLiteral("Tierrassen")); // the grid has no caption of its own
    m_raster->setStartbreiten({{QStringLiteral("Tierrasse"), 3000}});

    auto *panel = new QGroupBox(QStringLiteral("Tierrassen"), this);
    auto *grid = new QGridLayout(panel);
    auto *l0 = beschriftung(QStringLiteral("Tierrasse:"), m_name, panel);
    auto *l1 = beschriftung(QStringLiteral("Kennummer lt. HIT:"), m_code, panel);
    grid->addWidget(l0, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(l1, 1, 0);
    grid->addWidget(m_code, 1, 1);
    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, QStringLiteral("Die Tierrasse"));
    auto *einfuegen = m_editor->einfuegenKnopf(panel);
    auto *ueberschreiben = m_editor->ueberschreibenKnopf(panel);
    auto *entfernen = m_editor->loeschenKnopf(panel);
    auto *knoepfePanel = new QHBoxLayout;
    knoepfePanel->addWidget(einfuegen);
    knoepfePanel->addWidget(ueberschreiben);
    knoepfePanel->addWidget(entfernen);
    grid->addLayout(knoepfePanel, 2, 0, 1, 2);
    // The list button gets its own caption instead of the editor's default.
    auto *listen = m_editor->listenKnopf(this, QStringLiteral("Tierrassen &Listen"));
    const auto [hilfe, schliessen] = hilfeUndSchliessen();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(listen);
    knoepfe->addStretch();
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_raster, 1);
    layout->addWidget(panel);
    layout->addLayout(knoepfe);

    // Loaded last, after m_editor exists, because tierrassenlesen goes through it.
    tierrassenlesen();
}

void KV_Tierrassen::tierrassenlesen()
{
    m_editor->laden();
}

void KV_Tierrassen::zeileuebernehmen()
{
    m_editor->zeileUebernehmen();
}

void KV_Tierrassen::speichern(int modus)
{
    m_editor->speichern(modus);
}

void KV_Tierrassen::loeschen()
{
    m_editor->loeschen();
}

void KV_Tierrassen::listen()
{
    m_editor->listen();
}

RasseEingabe KV_Tierrassen::eingabeAblesen()
{
    // Name first, then code, in the order of RasseEingabe.
    return {m_name->text(), m_code->text()};
}

void KV_Tierrassen::eingabeZeigen(const RasseEingabe &e)
{
    m_name->setText(e.name);
    m_code->setText(e.code);
    // The focus goes to the name so a taken-over row can be edited at once; nachSpeichern does the
    // same after a store.
    m_name->setFocus();
}

void KV_Tierrassen::listeZeigen(const output::Ergebnisliste &ergebnis)
{
    output::ergebnislisteZeigen(m_ctx, ergebnis, this);
}

void KV_Tierrassen::nachSpeichern()
{
    m_name->setFocus();
}

} // namespace kerfa::mastertables
