/*
 * The window for the reports on fixed herd groups. It adds the group boxes konbest and three
 * option boxes konlist to the shared frames, lays everything out in one grid and then loads the
 * stored options. bericht copies the controls into BestandSpeziellOptionen, runs
 * bestandSpeziellBericht with the working date and line break from the context, and writes the
 * run's group and field choice back into the controls. optionenSpeichern writes the controls to
 * the settings in the same form that loading reads.
 */
#include "kb_bestandspeziell.h"

#include "herdstats/bestandstandard.h"
#include "reports/berichtsteile.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/widgets/steuerelemente.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::herdstats {

KB_Bestandspeziell::KB_Bestandspeziell(AppContext &ctx, QWidget *parent)
    : Bestandsfenster(ctx, QStringLiteral("KB_Bestandspeziell"), QStringLiteral("Bestände (fest definierte) listen"), parent)
{
    auto *gruppenBox = new QGroupBox(QStringLiteral("Zu listende Tierbestände"), this);
    auto *gruppenLayout = new QVBoxLayout(gruppenBox);
    // Box i matches settings slot i and o.gruppen[i].
    for (int i = 0; i < kFesteGruppen; ++i) {
        auto *c = new QCheckBox(festeGruppeBeschriftung(i), gruppenBox);
        c->setObjectName(QStringLiteral("konbest(%1)").arg(i));
        c->setAccessibleName(festeGruppeBeschriftung(i));
        m_konbest[size_t(i)] = c;
        gruppenLayout->addWidget(c);
    }
    auto *alleZeile = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alle(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"), gruppenBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Tierbestände") : QStringLiteral("Keine Tierbestände"));
        // "Alle" checks every group box; "Keine" clears them all.
        connect(b, &QPushButton::clicked, this, [this, i] {
            for (QCheckBox *c : m_konbest)
                c->setChecked(i == 0);
        });
        alleZeile->addWidget(b);
    }
    alleZeile->addStretch();
    gruppenLayout->addLayout(alleZeile);

    auto *optionenBox = new QGroupBox(QStringLiteral("Sonstige Auswahloptionen"), this);
    auto *optionenLayout = new QVBoxLayout(optionenBox);
    const QStringList texte{QStringLiteral("Nur den Selektierten Tierbestand berücksichtigen"),
                            QStringLiteral("Das Alter der Tiere mit in die Liste aufnehmen"),
                            QStringLiteral("Nur Tiere ohne Abgangsdatum berücksichtigen")};
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(texte[i], optionenBox);
        c->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        c->setAccessibleName(texte[i]);
        m_konlist[size_t(i)] = c;
        optionenLayout->addWidget(c);
    }

    // The groups span the two left columns at the top, and the field list fills the right column
    // over two rows. The sort frame and the other options sit under the groups; the bar and the
    // button row span the full width.
    auto *raster = new QGridLayout(this);
    raster->addWidget(gruppenBox, 0, 0, 1, 2);
    raster->addWidget(felderRahmen(), 0, 2, 2, 1);
    raster->addWidget(sortRahmen(), 1, 0);
    raster->addWidget(optionenBox, 1, 1);
    raster->addWidget(meter(), 2, 0, 1, 3);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(hilfeKnopf());
    knoepfe->addWidget(okKnopf());
    knoepfe->addWidget(beendenKnopf());
    raster->addLayout(knoepfe, 3, 0, 1, 3);
    // Called once every frame is in the grid, so the fixed size covers them all.
    fertigstellen();

    // Load the options.
    const Settings &s = *ctx.settings;
    // Only a stored 1 checks a box; any other value leaves it unchecked.
    m_konlist[0]->setChecked(s.nurSelektierteTiere() == 1);
    m_konlist[1]->setChecked(s.alterInListe() == 1);
    m_konlist[2]->setChecked(s.bestandspeziellNurOhneAbgang() == 1);
    setSortierung(s.bestandSortierung());
    // The stored field text is read against the full list, and the names it returns are selected.
    setFelder(reports::feldauswahlLesen(s.bestandFelder(), alleFelder()));
    for (int i = 0; i < kFesteGruppen; ++i)
        m_konbest[size_t(i)]->setChecked(s.bestandspeziellTiergruppe(i) == 1);
}

reports::Berichtsausgang KB_Bestandspeziell::bericht(const Fortschritt &fortschritt)
{
    // The options are built fresh from the controls on each run, so a run uses exactly what is on
    // screen.
    BestandSpeziellOptionen o;
    for (int i = 0; i < kFesteGruppen; ++i)
        o.gruppen[size_t(i)] = m_konbest[size_t(i)]->isChecked();
    o.felder = felder();
    o.nurSelektierte = m_konlist[0]->isChecked();
    o.alter = m_konlist[1]->isChecked();
    o.nurOhneAbgang = m_konlist[2]->isChecked();
    o.sortierung = sortierung();
    reports::Berichtsausgang a = bestandSpeziellBericht(o, *m_ctx.db, m_ctx.Arbeitsdatum, m_ctx.Zeilenumbruch, fortschritt);
    // The run's completions stay in the controls, so that closing stores them.
    for (int i = 0; i < kFesteGruppen; ++i)
        m_konbest[size_t(i)]->setChecked(o.gruppen[size_t(i)]);
    setFelder(o.felder);
    return a;
}

void KB_Bestandspeziell::optionenSpeichern()
{
    Settings &s = *m_ctx.settings;
    // Stored as 1 or 0, which matches the == 1 test used when loading.
    s.setNurSelektierteTiere(m_konlist[0]->isChecked() ? 1 : 0);
    s.setAlterInListe(m_konlist[1]->isChecked() ? 1 : 0);
    s.setBestandspeziellNurOhneAbgang(m_konlist[2]->isChecked() ? 1 : 0);
    s.setBestandSortierung(sortierung());
    s.setBestandFelder(reports::feldauswahlText(felder()));
    for (int i = 0; i < kFesteGruppen; ++i)
        s.setBestandspeziellTiergruppe(i, m_konbest[size_t(i)]->isChecked() ? 1 : 0);
}

} // namespace kerfa::herdstats
