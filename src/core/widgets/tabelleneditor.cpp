/*
 * Drives a record-set grid and a window's entry fields through a set of action callbacks. A row
 * click takes a row and remembers its ID, the buttons store or delete against that remembered ID,
 * and each successful write reloads the grid. Reads go through leseaktion and writes through
 * schreibaktion or schreibaktionMitErgebnis, so a failure returns early and leaves the remembered
 * ID and the grid as they were. m_genommeneId is the only state the methods share: a successful
 * take or an overwrite sets it, and a delete clears it.
 */
#include "tabelleneditor.h"

#include "datensatzraster.h"
#include "steuerelemente.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/ui.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace kerfa {

Tabelleneditor::Tabelleneditor(AppContext &ctx, Datensatzraster *raster, Aktionen aktionen, QWidget *fenster,
                               const QString &was)
    : QObject(fenster), m_ctx(ctx), m_raster(raster), m_aktionen(std::move(aktionen)), m_was(was)
{
    // Clicks take a row; a keyboard move changes the current row but leaves m_genommeneId alone.
    connect(m_raster, &QAbstractItemView::clicked, this, &Tabelleneditor::zeileUebernehmen);
    connect(m_raster, &Datensatzraster::loeschenGedrueckt, this, &Tabelleneditor::loeschen);
}

QPushButton *Tabelleneditor::einfuegenKnopf(QWidget *parent)
{
    auto *b = knopf(QStringLiteral("einfügen(0)"), QStringLiteral("&Einfügen"), parent);
    connect(b, &QPushButton::clicked, this, [this] { speichern(0); });
    return b;
}

QPushButton *Tabelleneditor::ueberschreibenKnopf(QWidget *parent)
{
    auto *b = knopf(QStringLiteral("einfügen(1)"), QStringLiteral("&Überschreiben"), parent);
    connect(b, &QPushButton::clicked, this, [this] { speichern(1); });
    return b;
}

QPushButton *Tabelleneditor::loeschenKnopf(QWidget *parent)
{
    auto *b = knopf(QStringLiteral("entfernen"), QStringLiteral("&Löschen"), parent);
    connect(b, &QPushButton::clicked, this, &Tabelleneditor::loeschen);
    return b;
}

QPushButton *Tabelleneditor::listenKnopf(QWidget *parent, const QString &text)
{
    auto *b = knopf(QStringLiteral("listen"), text, parent);
    connect(b, &QPushButton::clicked, this, &Tabelleneditor::listen);
    return b;
}

void Tabelleneditor::laden()
{
    // A failed read leaves the grid as it was; the message names the reason.
    if (!leseaktion(*m_ctx.ui, [&] { m_raster->laden(m_aktionen.lesen()); }))
        return;
    if (m_aktionen.nachLaden)
        m_aktionen.nachLaden();
}

void Tabelleneditor::zeileUebernehmen()
{
    const qint64 id = m_raster->aktuelleId();
    // With no current row there is nothing to take, and the previously taken row stays taken.
    if (id <= 0)
        return;
    if (!leseaktion(*m_ctx.ui, [&] { m_aktionen.uebernehmen(id); }))
        return;
    // Set only after the fields were filled without error, so a failed read keeps the old taken
    // row.
    m_genommeneId = id;
}

void Tabelleneditor::speichern(int modus)
{
    // The taken row counts only while the grid still shows it.
    qint64 genommen = m_genommeneId;
    // Example: row 17 was taken, then a reload dropped it; zeileVon gives a negative row, so the
    // store receives 0, as if nothing had been taken.
    if (genommen > 0 && m_raster->modell()->zeileVon(genommen) < 0)
        genommen = 0;
    const auto id = schreibaktionMitErgebnis(*m_ctx.ui, [&] { return m_aktionen.speichern(modus, genommen); }, m_was);
    // Null means the write failed and its message was shown; 0 or less means the logic refused; in
    // both cases nothing is reloaded.
    if (!id || *id <= 0)
        return;
    // The grid is reloaded first, so the selection by ID finds the row in its fresh position.
    laden();
    if (modus == 1) {
        // After an overwrite the stored row becomes the taken one, even when its ID differs from
        // the one taken before.
        m_genommeneId = *id;
        // The changed row stays selected even when its new key sorts it elsewhere.
        m_raster->waehleId(*id);
    }
    if (m_aktionen.nachSpeichern)
        m_aktionen.nachSpeichern();
}

bool Tabelleneditor::zelleSpeichern(qint64 id)
{
    // An open cell of an existing row overwrites that row; ID 0 inserts a new one.
    const int modus = id > 0 ? 1 : 0;
    const auto gespeichert = schreibaktionMitErgebnis(*m_ctx.ui, [&] { return m_aktionen.speichern(modus, id); }, m_was);
    if (!gespeichert || *gespeichert <= 0)
        return false;
    // Deferred to the event loop so the reload runs after the cell editor has closed; the stored
    // ID is captured by value because the local is gone by then.
    QTimer::singleShot(0, this, [this, neu = *gespeichert] {
        laden();
        m_raster->waehleId(neu);
        if (m_aktionen.nachSpeichern)
            m_aktionen.nachSpeichern();
    });
    // Returns true at once, before the deferred reload has run.
    return true;
}

void Tabelleneditor::loeschen()
{
    qint64 genommen = m_genommeneId;
    // Same rule as in speichern: a taken row the grid no longer shows counts as none.
    if (genommen > 0 && m_raster->modell()->zeileVon(genommen) < 0)
        genommen = 0;
    const auto geloescht = schreibaktionMitErgebnis(*m_ctx.ui, [&] { return m_aktionen.loeschen(genommen); }, m_was);
    if (!geloescht || !*geloescht)
        return;
    // Cleared before the reload, since the deleted row can no longer be taken.
    m_genommeneId = 0;
    laden();
}

void Tabelleneditor::listen()
{
    if (!m_aktionen.listen)
        return;
    // The result is ignored; a failed list only shows its message.
    leseaktion(*m_ctx.ui, m_aktionen.listen);
}

QList<bool> Tabelleneditor::kaestchenLesen(const QList<QCheckBox *> &kaestchen)
{
    QList<bool> werte;
    // One value per check box, in the order of the list.
    werte.reserve(kaestchen.size());
    for (const QCheckBox *k : kaestchen)
        werte.append(k->isChecked());
    return werte;
}

void Tabelleneditor::kaestchenSetzen(const QList<QCheckBox *> &kaestchen, const QList<bool> &werte)
{
    // Stops at the shorter list; with three boxes and two values, the third box keeps its state.
    for (qsizetype i = 0; i < kaestchen.size() && i < werte.size(); ++i)
        kaestchen.at(i)->setChecked(werte.at(i));
}

bool Tabelleneditor::rasterHatZeilen(const Datensatzraster *raster)
{
    // The header's template calls this instead of the grid, which the header knows only by forward
    // declaration.
    return raster->hatZeilen();
}

bool Tabelleneditor::schreiben(const std::function<void()> &aktion)
{
    return schreibaktion(*m_ctx.ui, aktion, m_was);
}

void Tabelleneditor::aktuelleZeileAendern(const std::function<bool(qint64 id)> &aendern)
{
    // The change acts on the grid's current row, as the logic's own message says, not on the
    // row taken into the fields last.
    const qint64 id = m_raster->aktuelleId();
    // Only a write that succeeds and reports a change reloads the grid.
    bool geaendert = false;
    if (!schreiben([&] { geaendert = aendern(id); }) || !geaendert)
        return;
    laden();
    // The row is taken into the fields only if the reloaded grid still has it.
    if (m_raster->waehleId(id))
        zeileUebernehmen();
}

} // namespace kerfa
