/*
 * Builds the dialog for the herd groups: a record grid on top and, below it, the fields of one
 * group, the check boxes that choose the columns of a list, and the buttons. A Tabelleneditor
 * drives the grid and the buttons. It loads the rows, shows a taken row through eingabeZeigen,
 * reads the fields back through eingabeAblesen when storing, and then calls eingabeGespeichert and
 * nachSpeichern. BestandsoptionenLogik does the data work: the default groups, formatting and
 * stepping values, and the saved list choices. aktivieren runs on opening, after help, and when
 * the list window returns.
 */
#include "ko_bestandsoptionen.h"

#include "core/widgets/aufab.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/tabelleneditor.h"
#include "output/widgets/ausgabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kerfa::herdstats {

KO_Bestandsoptionen::KO_Bestandsoptionen(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("libestand"), this))
{
    // The default list window; listeZeigen does nothing while this function is empty, so a
    // replacement must stay set.
    ergebnisOeffnen = [](AppContext &c, const output::Ergebnisliste &liste, QWidget *p) { output::ergebnislisteZeigen(c, liste, p); };

    setObjectName(QStringLiteral("KO_Bestandsoptionen"));
    setWindowTitle(QStringLiteral("Tierbestands-Optionen"));
    setAccessibleName(windowTitle());
    setModal(true);
    // Centred; the activation after the window is on screen, so that the question stands in front of it.
    setZentrieren(true);
    setAktivierungNachAnzeige(true);
    m_raster->setAccessibleName(QStringLiteral("Tiergruppen"));   // the grid has no caption of its own
    m_raster->setStartbreiten({{QStringLiteral("Tiergruppe"), 2000}, {QStringLiteral("Altervon"), 800},
                               {QStringLiteral("Alterbis"), 800},     {QStringLiteral("Zeit"), 1000},
                               {QStringLiteral("Geschlecht"), 1000},  {QStringLiteral("Wert"), 1500},
                               {QStringLiteral("Mindestlakt"), 1000}, {QStringLiteral("Mitbesamung"), 1000}});

    auto *feldBox = new QGroupBox(this);
    auto *grid = new QGridLayout(feldBox);
    // One behaviour shared by the two age fields and the minimum-lactation field.
    const Eingabeverhalten ziffern{Tastenfilter::Ziffern, true, true};
    m_t[0] = eingabefeld(QStringLiteral("t(0)"), QStringLiteral("Tiergruppe:"), feldBox, Eingabeverhalten{}, 30);
    m_t[1] = eingabefeld(QStringLiteral("t(1)"), QStringLiteral("Alter von:"), feldBox, ziffern, 3);
    m_t[2] = eingabefeld(QStringLiteral("t(2)"), QStringLiteral("Alter bis:"), feldBox, ziffern, 3);
    // The value field takes decimals, and its callback rewrites its own text through
    // BestandsoptionenLogik::wertAnzeigen.
    m_t[3] = eingabefeld(QStringLiteral("t(3)"), QStringLiteral("Wert:"), feldBox,
                         Eingabeverhalten{Tastenfilter::Dezimal, true, true,
                                          [this] { m_t[3]->setText(BestandsoptionenLogik::wertAnzeigen(m_t[3]->text())); }},
                         10);
    m_t[4] = eingabefeld(QStringLiteral("t(4)"), QStringLiteral("Mindestlaktationen:"), feldBox, ziffern, 2);
    const QStringList komTexte{QStringLiteral("Zeiteinheit:"), QStringLiteral("Geschlecht:"), QStringLiteral("Mit Besamung:")};
    const QStringList komListen[3] = {BestandsoptionenLogik::zeiteinheiten(), BestandsoptionenLogik::geschlechter(),
                                      BestandsoptionenLogik::besamungsauswahl()};
    // The three lists, in the order eingabe() reads them: time unit, sex, with insemination. Each
    // starts on its first item.
    for (int i = 0; i < 3; ++i) {
        auto *k = new QComboBox(feldBox);
        k->setObjectName(QStringLiteral("kom(%1)").arg(i));
        k->setAccessibleName(komTexte[i]);
        k->addItems(komListen[i]);
        k->setCurrentIndex(0);
        eingabefeldEinrichten(k, Eingabeverhalten{Tastenfilter::Keiner, true, false});
        m_kom[size_t(i)] = k;
    }
    auto *upDown0 = new AufAb(QStringLiteral("UpDown(0)"), QStringLiteral("Alter von:"), feldBox);
    auto *upDown1 = new AufAb(QStringLiteral("UpDown(1)"), QStringLiteral("Alter bis:"), feldBox);
    auto *upDown2 = new AufAb(QStringLiteral("UpDown(2)"), QStringLiteral("Mindestlaktationen:"), feldBox);
    // Grid row and tab order at once. The value field is row 5 and the lactation field row 6, so
    // the step buttons in rows 1, 2 and 6 stand beside the fields they change.
    const QList<QWidget *> reihe{m_t[0], m_t[1], m_t[2], m_kom[0], m_kom[1], m_t[3], m_t[4], m_kom[2]};
    for (int i = 0; i < reihe.size(); ++i) {
        grid->addWidget(beschriftung(reihe[i]->accessibleName(), reihe[i], feldBox), i, 0);
        grid->addWidget(reihe[i], i, 1);
        if (i > 0)
            setTabOrder(reihe[i - 1], reihe[i]);
    }
    grid->addWidget(upDown0, 1, 2);
    grid->addWidget(upDown1, 2, 2);
    grid->addWidget(upDown2, 6, 2);
    m_t[0]->setMinimumWidth(200);
    // The numbers are indexes into m_t: 1 and 2 are the ages, 4 the minimum lactations.
    connect(upDown0, &AufAb::schritt, this, [this](int s) { schritt(1, s); });
    connect(upDown1, &AufAb::schritt, this, [this](int s) { schritt(2, s); });
    connect(upDown2, &AufAb::schritt, this, [this](int s) { schritt(4, s); });

    // The editor gets this window as its Tabellenfenster part, so its loads and stores come back
    // through the overrides.
    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, QStringLiteral("Die Tiergruppe"));
    auto *einfuegen = m_editor->einfuegenKnopf(this);
    auto *ueberschreiben = m_editor->ueberschreibenKnopf(this);
    auto *entfernen = m_editor->loeschenKnopf(this);
    auto *standard = knopf(QStringLiteral("standardbestaende"), QStringLiteral("Standardbestandsdaten eintragen"), this);
    const auto [hilfeKnopf, schliessen] = hilfeUndSchliessen();

    auto *listenBox = new QGroupBox(QStringLiteral("Bestandsoptionen listen"), this);
    auto *listenLayout = new QGridLayout(listenBox);
    const QStringList texte{QStringLiteral("Tiergruppe"), QStringLiteral("Alter von..."), QStringLiteral("Alter bis..."),
                            QStringLiteral("Zeiteinteilung"), QStringLiteral("Geschlecht"), QStringLiteral("Wert"),
                            QStringLiteral("Anzahl Mindestlaktationen"), QStringLiteral("Besamung erforderlich")};
    // Two boxes per row: index i goes to row i / 2, column i % 2 (i = 5 gives row 2, column 1).
    // The list button takes row 4, below all eight.
    for (int i = 0; i < 8; ++i) {
        auto *c = new QCheckBox(texte[i], listenBox);
        c->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        c->setAccessibleName(texte[i]);
        m_konlist[size_t(i)] = c;
        listenLayout->addWidget(c, i / 2, i % 2);
    }
    listenLayout->addWidget(m_editor->listenKnopf(listenBox), 4, 0);

    auto *knoepfe = new QVBoxLayout;
    for (QPushButton *b : {einfuegen, ueberschreiben, entfernen, standard, hilfeKnopf, schliessen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    auto *unten = new QHBoxLayout;
    unten->addWidget(feldBox);
    unten->addWidget(listenBox);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_raster, 1);
    layout->addLayout(unten);

    connect(standard, &QPushButton::clicked, this, &KO_Bestandsoptionen::standardbestaende);

    // Lets eventFilter see the Delete key before the grid handles it.
    m_raster->installEventFilter(this);

    // Load.
    m_editor->laden();
    const BestandsKonlist k = m_logik.optionenLaden();
    for (size_t i = 0; i < k.size(); ++i)
        m_konlist[i]->setChecked(k[i]);
}

BestandsgruppeEingabe KO_Bestandsoptionen::eingabe() const
{
    // The arguments follow BestandsgruppeEingabe's field order, which mixes the line edits and the
    // lists as the grid columns do.
    return BestandsgruppeEingabe{m_t[0]->text(),          m_t[1]->text(), m_t[2]->text(), m_kom[0]->currentText(),
                                 m_kom[1]->currentText(), m_t[3]->text(), m_t[4]->text(), m_kom[2]->currentText()};
}

void KO_Bestandsoptionen::eingabeSetzen(const BestandsgruppeEingabe &e)
{
    m_t[0]->setText(e.tiergruppe);
    m_t[1]->setText(e.altervon);
    m_t[2]->setText(e.alterbis);
    m_t[3]->setText(e.wert);
    m_t[4]->setText(e.mindestlakt);
    // Where a stored value matches no item, the list keeps its choice.
    const QString werte[3] = {e.zeit, e.geschlecht, e.mitbesamung};
    for (int i = 0; i < 3; ++i) {
        // An empty stored value is not looked up; index -1 leaves the list on its current item.
        const int index = werte[i].isEmpty() ? -1 : m_kom[size_t(i)]->findText(werte[i]);
        if (index >= 0)
            m_kom[size_t(i)]->setCurrentIndex(index);
    }
}

void KO_Bestandsoptionen::schritt(int box, int richtung)
{
    QLineEdit *t = m_t[size_t(box)];
    // The upper bound follows the field's length: 99 for the two-digit lactation field, 999 for
    // the three-digit age fields.
    t->setText(BestandsoptionenLogik::schritt(t->text(), richtung, box == 4 ? 99 : 999));
}

void KO_Bestandsoptionen::aktivieren()
{
    bool geschrieben = false;
    // When the write does not go through, nothing is reloaded. The grid is reloaded only when
    // beimAktivieren reports that it wrote rows.
    if (!m_editor->schreiben([&] { geschrieben = m_logik.beimAktivieren(); }))
        return;
    if (geschrieben)
        m_editor->laden();
}

void KO_Bestandsoptionen::speichern(int modus)
{
    m_editor->speichern(modus);
}

void KO_Bestandsoptionen::loeschen()
{
    m_editor->loeschen();
}

void KO_Bestandsoptionen::standardbestaende()
{
    int geschrieben = 0;
    // The grid is reloaded only when the write succeeded and at least one default group went in.
    if (m_editor->schreiben([&] { geschrieben = m_logik.standardgruppenEintragen(); }) && geschrieben > 0)
        m_editor->laden();
}

void KO_Bestandsoptionen::listen()
{
    m_editor->listen();
}

bool KO_Bestandsoptionen::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key acts on the row the grid highlights, also after a move by the arrow keys:
    // that row is taken first, so the question and the delete never hit a row clicked earlier.
    if (watched == m_raster && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Zero or less means no highlighted row. A row the editor already holds is not taken a
        // second time.
        const qint64 id = m_raster->aktuelleId();
        if (id > 0 && id != m_editor->genommeneId())
            m_editor->zeileUebernehmen();
    }
    // The key is not swallowed here: after the row is taken, the event goes on to the dialog's
    // normal handling.
    return QDialog::eventFilter(watched, event);
}

void KO_Bestandsoptionen::beenden()
{
    fensterSchliessen();
}

void KO_Bestandsoptionen::optionenSpeichern()
{
    // The box states are saved by index, the same order the constructor restores them in.
    BestandsKonlist k{};
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = m_konlist[i]->isChecked();
    m_logik.optionenSpeichern(k);
}

void KO_Bestandsoptionen::eingabeGespeichert(int modus, const BestandsgruppeEingabe &, qint64 id)
{
    // Only a store in mode 0 remembers the new row's ID. Any other mode clears it, so
    // nachSpeichern does not reselect it.
    m_eingefuegt = modus == 0 ? id : 0;
}

void KO_Bestandsoptionen::listeZeigen(const output::Ergebnisliste &ergebnis)
{
    // The window is activated again after the list window returns, so the question about an empty
    // table can come back.
    if (ergebnisOeffnen) {
        ergebnisOeffnen(m_ctx, ergebnis, this);
        aktivieren();
    }
}

void KO_Bestandsoptionen::nachSpeichern()
{
    // A new group is selected by its ID as well, wherever the order put it.
    if (m_eingefuegt > 0 && m_raster->waehleId(m_eingefuegt))
        m_editor->zeileUebernehmen();
    // Cleared in every case, so a later store does not reselect a row that was inserted earlier.
    m_eingefuegt = 0;
}

} // namespace kerfa::herdstats
