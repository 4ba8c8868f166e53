/*
 * Builds a modal window with one label box and one value box for each of the Betriebsdaten::Zeilen
 * rows, fills them from the file that BetriebsdatenLogik reads, and writes them back whole through
 * BetriebsdatenLogik in abschliessen. The boxes are the only copy of the data: daten() collects
 * their current text into a fresh Betriebsdaten, and doppeltPruefen, abschliessen and listen all
 * go through it. The constructor has to create every box before setDaten fills them. A read that
 * reports findings keeps a copy of the old file and shows one warning.
 */
#include "kv_betriebsdaten.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/eingabefeld.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kerfa::bookkeeping {

KV_Betriebsdaten::KV_Betriebsdaten(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KV_Betriebsdaten"));
    setWindowTitle(QStringLiteral("Betriebsdaten"));
    setModal(true);

    auto *innen = new QWidget;
    auto *grid = new QGridLayout(innen);
    grid->addWidget(new QLabel(QStringLiteral("Betriebsdatenart"), innen), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Wert"), innen), 0, 1);
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i) {
        Eingabeverhalten bez{Tastenfilter::Keiner, true, true};
        // The row index is captured by value, so each label box checks its own row against the
        // others when it is left.
        bez.verlassen = [this, i] { doppeltPruefen(i); };
        auto *t = eingabefeld(QStringLiteral("t(%1)").arg(i), QStringLiteral("Betriebsdatenart %1").arg(i + 1), innen,
                              bez, Betriebsdaten::MaxBezeichnung);
        auto *ta = eingabefeld(QStringLiteral("ta(%1)").arg(i), QStringLiteral("Wert %1").arg(i + 1), innen,
                               {Tastenfilter::Keiner, true, true}, Betriebsdaten::MaxWert);
        // Grid row 0 holds the headings, so data row i goes into grid row i + 1.
        grid->addWidget(t, i + 1, 0);
        grid->addWidget(ta, i + 1, 1);
        // Both lists are filled in row order, and daten and setDaten index them by the same i, so
        // each list must end up with exactly Zeilen entries.
        m_bezeichnung << t;
        m_wert << ta;
    }
    grid->setColumnStretch(1, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(innen);
    scroll->setWidgetResizable(true);

    auto *listen = knopf(QStringLiteral("listen"), QStringLiteral("Listen"), this);
    auto *knoepfe = knopfzeile(hilfeUndSchliessen({QStringLiteral("ok"), QStringLiteral("Schließen"), QStringLiteral("Hilfe")}), {listen});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(knoepfe);
    connect(listen, &QPushButton::clicked, this, &KV_Betriebsdaten::listen);

    // The file is read only after all boxes exist, because setDaten indexes m_bezeichnung and
    // m_wert.
    const QString pfad = m_ctx.path(BetriebsdatenLogik::dateiname());
    const BetriebsdatenGelesen g = BetriebsdatenLogik::lesen(pfad);
    setDaten(g.daten);
    if (!g.befunde.isEmpty()) {
        // The damaged file is kept beside the new one before "Schließen" rewrites it.
        const QString kopie = pfad + QStringLiteral(".alt");
        // QFile::copy does not overwrite an existing target, so an older copy is removed first;
        // otherwise the copy would fail and gesichert would stay false.
        QFile::remove(kopie);
        const bool gesichert = QFile::copy(pfad, kopie);
        QString text = g.befunde.message(QStringLiteral("Die Datei %1 ist nicht vollständig lesbar:").arg(pfad),
                                         m_ctx.Zeilenumbruch);
        if (gesichert)
            text += m_ctx.Zeilenumbruch + QStringLiteral("Die bisherige Datei wurde als %1 aufbewahrt.").arg(kopie);
        m_ctx.ui->message(text, Ui::Icon::Warning);
    }
    resize(700, 600);
}

Betriebsdaten KV_Betriebsdaten::daten() const
{
    Betriebsdaten d;
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i) {
        d.bezeichnung[size_t(i)] = m_bezeichnung.at(i)->text();
        d.wert[size_t(i)] = m_wert.at(i)->text();
    }
    return d;
}

void KV_Betriebsdaten::setDaten(const Betriebsdaten &d)
{
    // A box keeps what the file holds, also beyond its typing limit, so that nothing read is cut.
    for (int i = 0; i < Betriebsdaten::Zeilen; ++i) {
        const QString &b = d.bezeichnung[size_t(i)];
        const QString &w = d.wert[size_t(i)];
        // The limit is raised before setText, because QLineEdit cuts text to its maximum length. A
        // stored text longer than the limit raises the limit to that length, and a shorter one
        // leaves it unchanged.
        m_bezeichnung.at(i)->setMaxLength(qMax(int(Betriebsdaten::MaxBezeichnung), int(b.size())));
        m_wert.at(i)->setMaxLength(qMax(int(Betriebsdaten::MaxWert), int(w.size())));
        m_bezeichnung.at(i)->setText(b);
        m_wert.at(i)->setText(w);
    }
}

void KV_Betriebsdaten::doppeltPruefen(int k)
{
    // daten() is read fresh, so the text of the box just left is compared. The message only
    // informs and leaves the duplicate text in place.
    if (BetriebsdatenLogik::doppelteBezeichnung(daten(), k))
        m_ctx.ui->message(QStringLiteral("ACHTUNG!!!") + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch
                              + QStringLiteral("Die Betriebsdatenart, die Sie soeben eingegeben haben, existiert bereits. "
                                               "Bitte ändern Sie die Betriebsdatenart ab!"),
                          Ui::Icon::Information);
}

bool KV_Betriebsdaten::schliessen()
{
    return fensterSchliessen();
}

bool KV_Betriebsdaten::abschliessen()
{
    QString fehler;
    // Every row is written, empty ones included; on failure schreiben fills fehler with the reason
    // shown below.
    if (!BetriebsdatenLogik::schreiben(m_ctx.path(BetriebsdatenLogik::dateiname()), daten(), &fehler)) {
        m_ctx.ui->message(QStringLiteral("Die Betriebsdaten konnten nicht gespeichert werden.") + m_ctx.Zeilenumbruch
                              + m_ctx.Zeilenumbruch + fehler,
                          Ui::Icon::Critical);
        // After the error message it returns false, so the caller learns that nothing was saved.
        return false;
    }
    return true;
}

void KV_Betriebsdaten::listen()
{
    // The text output is shown only when listen reports success.
    if (BetriebsdatenLogik::listen(m_ctx, daten()))
        output::textausgabeZeigen(m_ctx, this);
}

} // namespace kerfa::bookkeeping
