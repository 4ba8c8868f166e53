/*
 * Builds and drives the current-animal option and its two step buttons for a report window. The
 * constructor creates the buttons hidden and wires them. Toggling the option calls anzeigen, and
 * each button calls schritt, which moves the grid and emits gewechselt so the window can rerun
 * aktivieren. aktivieren enables the option from the grid's current row, then calls anzeigen for
 * the caption and the buttons' visibility.
 */
#include "aktuellestier.h"

#include "reports/berichtsteile.h"

#include "core/herdgrid.h"
#include "core/widgets/steuerelemente.h"

#include <QPushButton>
#include <QRadioButton>

namespace kerfa::output {

AktuellesTier::AktuellesTier(HerdGrid *grid, Schritt art, QWidget *parent)
    : QObject(parent), m_grid(grid)
{
    m_option = new QRadioButton(QStringLiteral("Aktuelles Tier"), parent);
    m_option->setObjectName(QStringLiteral("optitieraus(5)"));
    m_option->setAccessibleName(QStringLiteral("Aktuelles Tier"));
    // Only the button captions depend on art; the object names stay nächster(0) and nächster(1).
    const bool maskulin = art == Schritt::Maskulin;
    m_vorheriges = knopf(QStringLiteral("nächster(0)"),
                         maskulin ? QStringLiteral("&Vorheriger") : QStringLiteral("&Vorheriges"), parent);
    m_naechstes = knopf(QStringLiteral("nächster(1)"),
                        maskulin ? QStringLiteral("&Nächster") : QStringLiteral("&Nächstes"), parent);
    m_vorheriges->hide();
    m_naechstes->hide();
    connect(m_option, &QRadioButton::toggled, this, [this] { anzeigen(); });
    connect(m_vorheriges, &QPushButton::clicked, this, [this] { schritt(0); });
    connect(m_naechstes, &QPushButton::clicked, this, [this] { schritt(1); });
}

void AktuellesTier::aktivieren(QAbstractButton *ersatz)
{
    // Only a current row above 0 enables the option.
    const bool hatZeile = m_grid && m_grid->currentRow() > 0;
    if (hatZeile) {
        m_option->setEnabled(true);
    } else {
        // When ersatz is given it is checked before the option is disabled, so the disabled option
        // does not stay chosen.
        if (m_option->isChecked() && ersatz)
            ersatz->setChecked(true);
        m_option->setEnabled(false);
    }
    anzeigen();
}

void AktuellesTier::anzeigen()
{
    // The grid's caption is read only while the option is chosen and a grid exists; otherwise the
    // fixed text returns.
    const bool gewaehlt = m_option->isChecked() && m_grid;
    const QString text = gewaehlt ? reports::aktuellesTierBeschriftung(*m_grid) : QStringLiteral("Aktuelles Tier");
    m_option->setText(text);
    m_option->setAccessibleName(text);
    m_vorheriges->setVisible(gewaehlt);
    m_naechstes->setVisible(gewaehlt);
}

std::optional<qint64> AktuellesTier::tierId() const
{
    if (!m_grid)
        return std::nullopt;
    return reports::aktuellesTierId(*m_grid);
}

void AktuellesTier::schritt(int richtung)
{
    if (!m_grid)
        return;
    // richtung is 0 from the back button and 1 from the forward button; gewechselt follows every
    // step.
    reports::tierWechseln(*m_grid, richtung);
    emit gewechselt();
}

} // namespace kerfa::output
