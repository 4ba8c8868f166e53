/*
 * Builds the "Bestandsdaten listen" window on top of Bestandsfenster. It holds a multi-select list
 * of herd group names, a reference-date box with a month calendar and three option check boxes,
 * alongside the base class's field frame, sort frame, meter and buttons. The constructor reads the
 * group names from the database once and then restores every control from the settings store.
 * bericht gathers the controls into BestandStandardOptionen, runs bestandStandardBericht with the
 * full group list, and writes the options back into the controls. optionenSpeichern stores the
 * controls in the same settings that the constructor reads.
 */
#include "kb_bestandstandard.h"

#include "ko_bestandsoptionen.h"

#include "herdstats/bestandstandard.h"
#include "reports/berichtsteile.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/steuerelemente.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::herdstats {

KB_Bestandstandard::KB_Bestandstandard(AppContext &ctx, QWidget *parent)
    : Bestandsfenster(ctx, QStringLiteral("KB_Bestandstandard"), QStringLiteral("Bestandsdaten listen"), parent)
{
    // The default opens KO_Bestandsoptionen modally, and exec blocks until it closes. Replacing
    // the member lets bestandsoptionen run without a modal dialog.
    editorOeffnen = [](AppContext &c, QWidget *p) {
        KO_Bestandsoptionen editor(c, p);
        editor.exec();
    };

    auto *gruppenBox = new QGroupBox(QStringLiteral("Zu listende Tierbestände"), this);
    auto *gruppenLayout = new QVBoxLayout(gruppenBox);
    m_libestand = new QListWidget(gruppenBox);
    m_libestand->setObjectName(QStringLiteral("libestand"));
    m_libestand->setAccessibleName(QStringLiteral("Zu listende Tierbestände"));
    m_libestand->setSelectionMode(QAbstractItemView::MultiSelection);
    gruppenLayout->addWidget(m_libestand);
    auto *alleZeile = new QHBoxLayout;
    // i is 0 for "Alle", which selects every item, and 1 for "Keine", which clears every item.
    // Each lambda captures its own copy of i.
    for (int i = 0; i < 2; ++i) {
        auto *b = knopf(QStringLiteral("alle(%1)").arg(i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"), gruppenBox);
        b->setAccessibleName(i == 0 ? QStringLiteral("Alle Tierbestände") : QStringLiteral("Keine Tierbestände"));
        connect(b, &QPushButton::clicked, this, [this, i] {
            for (int k = 0; k < m_libestand->count(); ++k)
                m_libestand->item(k)->setSelected(i == 0);
        });
        alleZeile->addWidget(b);
    }
    gruppenLayout->addLayout(alleZeile);

    auto *datumZeile = new QHBoxLayout;
    const QString datumText = QStringLiteral("Datum, auf das sich der Altersbereich bezieht:");
    // The lambda holds a reference to m_ctx, so it reads ctx.Arbeitsdatum each time it is called
    // rather than once at construction.
    m_tdat = Datumsfeld::neu(QStringLiteral("tdat"), datumText, this, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
    m_tdat->setMaxLength(10);
    m_kalender = new Monatskalender(this, true);
    datumZeile->addWidget(beschriftung(datumText, m_tdat, this));
    datumZeile->addWidget(m_tdat);
    datumZeile->addWidget(m_kalender->knopf(m_tdat, QStringLiteral("calender(0)"), this));
    datumZeile->addStretch();

    auto *optionenBox = new QGroupBox(this);
    auto *optionenLayout = new QVBoxLayout(optionenBox);
    const QStringList texte{QStringLiteral("Nur Bestände listen, die am Bezugsdatum im Betrieb waren."),
                            QStringLiteral("Nur den Selektierten Tierbestand berücksichtigen"),
                            QStringLiteral("Das Alter der Tiere mit in die Liste aufnehmen")};
    for (int i = 0; i < 3; ++i) {
        auto *c = new QCheckBox(texte[i], optionenBox);
        c->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        c->setAccessibleName(texte[i]);
        m_konlist[size_t(i)] = c;
        optionenLayout->addWidget(c);
    }

    auto *editorKnopf = knopf(QStringLiteral("bestandsoptionen"), QStringLiteral("Bestands-&Optionen bearbeiten"), this);
    connect(editorKnopf, &QPushButton::clicked, this, &KB_Bestandstandard::bestandsoptionen);

    // Rows 0–1 hold the group box on the left and the field frame on the right. Row 2 holds the
    // date row across both columns, row 3 the options and the sort frame, row 4 the meter, and row
    // 5 the buttons.
    auto *raster = new QGridLayout(this);
    raster->addWidget(gruppenBox, 0, 0, 2, 1);
    raster->addWidget(felderRahmen(), 0, 1, 2, 1);
    raster->addLayout(datumZeile, 2, 0, 1, 2);
    raster->addWidget(optionenBox, 3, 0);
    raster->addWidget(sortRahmen(), 3, 1);
    raster->addWidget(meter(), 4, 0, 1, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(editorKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(okKnopf());
    knoepfe->addWidget(hilfeKnopf());
    knoepfe->addWidget(beendenKnopf());
    raster->addLayout(knoepfe, 5, 0, 1, 2);
    fertigstellen();

    // Load: the group names once, then the options.
    leseaktion(*ctx.ui, [&] { m_gruppenGeladen = bestandsgruppenNamen(*ctx.db); }, QStringLiteral("Die Bestandsgruppen"));
    // If the read never assigns, m_gruppenGeladen stays an empty list, so the list box is empty
    // and the hint below is shown.
    m_libestand->addItems(m_gruppenGeladen);
    if (m_gruppenGeladen.isEmpty())
        ctx.ui->message(QStringLiteral("Hinweis!") + ctx.Zeilenumbruch + ctx.Zeilenumbruch + kBestandKeineGruppenLaden,
                        Ui::Icon::Information);
    const Settings &s = *ctx.settings;
    // The settings hold integers. Only the exact value 1 checks a box, and any other value leaves
    // it unchecked; optionenSpeichern writes 1 or 0.
    m_konlist[0]->setChecked(s.bestandNurAmBezugsdatum() == 1);
    m_konlist[1]->setChecked(s.nurSelektierteTiere() == 1);
    m_konlist[2]->setChecked(s.alterInListe() == 1);
    setSortierung(s.bestandSortierung());
    // Each shown group is selected when reports::feldGewaehlt finds its name in the stored text.
    // optionenSpeichern produces that text with feldauswahlText, so the two form a round trip.
    for (int i = 0; i < m_libestand->count(); ++i)
        m_libestand->item(i)->setSelected(reports::feldGewaehlt(s.bestandGruppen(), m_libestand->item(i)->text()));
    setFelder(reports::feldauswahlLesen(s.bestandFelder(), alleFelder()));
    m_tdat->setText(ctx.Arbeitsdatum);
    // The calendar is preselected only when the working date parses. An invalid date leaves the
    // calendar at its own default.
    const QDate arbeitsdatum = datumlesen(ctx.Arbeitsdatum);
    if (arbeitsdatum.isValid())
        m_kalender->kalender()->setSelectedDate(arbeitsdatum);
}

// Returns the selected names in list order, or an empty list when nothing is selected.
QStringList KB_Bestandstandard::gruppen() const
{
    QStringList out;
    for (int i = 0; i < m_libestand->count(); ++i)
        if (m_libestand->item(i)->isSelected())
            out << m_libestand->item(i)->text();
    return out;
}

// Runs on activation and after the group editor. It only informs the user and changes nothing when
// the list holds no groups.
void KB_Bestandstandard::aktivieren()
{
    if (m_libestand->count() == 0)
        m_ctx.ui->message(kBestandKeineGruppenAktivieren, Ui::Icon::Information);
}

// The message is shown even when editorOeffnen is empty. The list is not reloaded here: it keeps
// the names read in the constructor, and aktivieren only re-checks whether it is empty.
void KB_Bestandstandard::bestandsoptionen()
{
    if (editorOeffnen)
        editorOeffnen(m_ctx, this);
    m_ctx.ui->message(kBestandOptionenGeaendert, Ui::Icon::Information);
    aktivieren();
}

reports::Berichtsausgang KB_Bestandstandard::bericht(const Fortschritt &fortschritt)
{
    // The calendar is hidden before the run.
    m_kalender->verbergen();
    // A date still being typed is completed first, as leaving the box would.
    if (m_tdat->hasFocus())
        m_tdat->setText(datumergaenzen(m_tdat->text(), m_ctx.Arbeitsdatum));
    // The options are taken from the controls after the date completion above, so a half-typed
    // date is passed in completed form.
    BestandStandardOptionen o;
    o.gruppen = gruppen();
    o.felder = felder();
    o.bezugsdatum = m_tdat->text();
    o.imBetrieb = m_konlist[0]->isChecked();
    o.nurSelektierte = m_konlist[1]->isChecked();
    o.alter = m_konlist[2]->isChecked();
    o.sortierung = sortierung();
    // liste holds every shown group name, selected or not, as opposed to o.gruppen, which holds
    // only the selection.
    QStringList liste;
    for (int i = 0; i < m_libestand->count(); ++i)
        liste << m_libestand->item(i)->text();
    reports::Berichtsausgang a = bestandStandardBericht(o, liste, *m_ctx.db, m_ctx.Arbeitsdatum, fortschritt);
    // The run's completions stay in the controls, so that closing stores them.
    if (!liste.isEmpty()) {
        for (int i = 0; i < m_libestand->count(); ++i)
            m_libestand->item(i)->setSelected(o.gruppen.contains(m_libestand->item(i)->text()));
        setFelder(o.felder);
        m_tdat->setText(o.bezugsdatum);
    }
    return a;
}

// Each box is stored as 1 or 0 to match the == 1 test in the constructor. Groups and fields are
// stored as feldauswahlText strings.
void KB_Bestandstandard::optionenSpeichern()
{
    Settings &s = *m_ctx.settings;
    s.setBestandNurAmBezugsdatum(m_konlist[0]->isChecked() ? 1 : 0);
    s.setNurSelektierteTiere(m_konlist[1]->isChecked() ? 1 : 0);
    s.setAlterInListe(m_konlist[2]->isChecked() ? 1 : 0);
    s.setBestandSortierung(sortierung());
    s.setBestandGruppen(reports::feldauswahlText(gruppen()));
    s.setBestandFelder(reports::feldauswahlText(felder()));
}

} // namespace kerfa::herdstats
