/*
 * Builds the modal medicine window and connects it to its logic. The window holds a record grid, a
 * group of seven text boxes and two combo boxes for one medicine, a box for changing the stock,
 * eleven list-option checkboxes and the command buttons. Loading, inserting, overwriting,
 * deleting, listing and stock changes are handed to a Tabelleneditor built on m_raster and
 * m_logik. The editor calls back into this window to read the boxes (eingabe), fill them
 * (eingabeZeigen), react after saving and show lists. The checkbox states are read from and
 * written back through m_logik in index order.
 */
#include "ko_medizin.h"

#include "core/widgets/aufab.h"
#include "core/widgets/steuerelemente.h"

#include "core/widgets/datensatzraster.h"
#include "core/widgets/eingabefeld.h"

#include "core/appcontext.h"
#include "output/widgets/ausgabe.h"
#include "core/kxsubs.h"
#include "mastertables/eingabe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::mastertables {

KO_Medizin::KO_Medizin(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("limedizin"), this))
{
    setObjectName(QStringLiteral("KO_Medizin"));
    setWindowTitle(QStringLiteral("Medizinverwaltung mit Milch- und Fleischverkaufssperren"));
    setModal(true);
    m_raster->setAccessibleName(QStringLiteral("Medikamente")); // the grid has no caption of its own
    // Start widths are in twips by field name; 2000 twips are about 134 pixels on a 96-dpi screen.
    m_raster->setStartbreiten({{QStringLiteral("Medikament"), 2000}, {QStringLiteral("Behandl_Menge"), 1000},
                               {QStringLiteral("Behandl_Einheit"), 1000}, {QStringLiteral("Behandl_Kosten"), 1000},
                               {QStringLiteral("Bei_Diagnose"), 2000}, {QStringLiteral("WartezeitMilch"), 1000},
                               {QStringLiteral("WartezeitFleisch"), 1000}, {QStringLiteral("Vorrat"), 1000},
                               {QStringLiteral("Mindestvorrat"), 1000}});

    auto *box = new QGroupBox(QStringLiteral("Medizindaten"), this);
    auto *grid = new QGridLayout(box);
    // Each entry gives the box's object name, its label, its maximum length and whether it takes
    // decimals.
    struct Feld { const char *name; const char *label; int max; bool dezimal; };
    const Feld textfelder[7] = {{"t(0)", "Medikament:", 20, false},      {"t(1)", "Menge je Behandl:", 8, true},
                                {"t(2)", "Kosten je Behandl:", 8, true},  {"t(3)", "Milchverkaufssperre:", 2, false},
                                {"t(4)", "Fleischverkaufssperre:", 2, false}, {"t(5)", "Vorrat (Einheiten):", 7, true},
                                {"t(6)", "Mindestvorrat (Einh.):", 7, true}};
    for (int i = 0; i < 7; ++i) {
        // The medicine name (t(0)) has no key filter. The waiting times t(3) and t(4) take digits
        // only, and the quantity, cost and stock boxes take decimals.
        const Eingabeverhalten verhalten =
            i == 0 ? Eingabeverhalten{}
                   : Eingabeverhalten{textfelder[i].dezimal ? Tastenfilter::Dezimal : Tastenfilter::Ziffern, true, true};
        m_t[size_t(i)] = eingabefeld(QString::fromUtf8(textfelder[i].name), QString::fromUtf8(textfelder[i].label), box,
                                     verhalten, textfelder[i].max);
    }
    for (int i = 0; i < 2; ++i) {
        m_kom[size_t(i)] = auswahlfeld(QStringLiteral("kom(%1)").arg(i),
                                       i == 0 ? QStringLiteral("Mengen-Einheit:") : QStringLiteral("Einsatz bei Diagnose:"),
                                       box, Eingabeverhalten{Tastenfilter::Keiner, true, false});
    }
    auto *upDown0 = new AufAb(QStringLiteral("UpDown(0)"), QStringLiteral("Milchverkaufssperre:"), box);
    auto *upDown1 = new AufAb(QStringLiteral("UpDown(1)"), QStringLiteral("Fleischverkaufssperre:"), box);
    // This list sets the grid rows and the tab order together, placing kom(0) after the quantity
    // and kom(1) after the costs. The labels take their text from each control's accessible name.
    const QList<QWidget *> reihe{m_t[0], m_t[1], m_kom[0], m_t[2], m_kom[1], m_t[3], m_t[4], m_t[5], m_t[6]};
    for (int i = 0; i < reihe.size(); ++i) {
        auto *l = new QLabel(reihe[i]->accessibleName(), box);
        l->setBuddy(reihe[i]);
        grid->addWidget(l, i, 0);
        reihe[i]->setMinimumWidth(160);
        grid->addWidget(reihe[i], i, 1);
        if (i > 0)
            setTabOrder(reihe[i - 1], reihe[i]);
    }
    // The waiting-time boxes t(3) and t(4) sit in rows 5 and 6 of the list above, so the arrow
    // pairs go beside them.
    grid->addWidget(upDown0, 5, 2);
    grid->addWidget(upDown1, 6, 2);

    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, QStringLiteral("Das Medikament"));
    auto *einfuegen = m_editor->einfuegenKnopf(this);
    auto *ueberschreiben = m_editor->ueberschreibenKnopf(this);
    auto *entfernen = m_editor->loeschenKnopf(this);
    const auto [hilfe, schliessen] = hilfeUndSchliessen();

    auto *vorratBox = new QGroupBox(QStringLiteral("Ändern der Vorräte"), this);
    auto *vorratLayout = new QHBoxLayout(vorratBox);
    m_tzahl = eingabefeld(QStringLiteral("tzahl"), QStringLiteral("Einheiten"), vorratBox,
                          Eingabeverhalten{Tastenfilter::Dezimal, false, true}, 7);
    // The box shows the 7 characters it takes whole (the row's layout squeezed it to a few).
    const int mengenbreite = ziffernbreite(m_tzahl, 7);
    auto *eingekauft = knopf(QStringLiteral("einheiten(0)"), QStringLiteral("Eingekauft"), vorratBox);
    auto *aussortiert = knopf(QStringLiteral("einheiten(1)"), QStringLiteral("Aussortiert"), vorratBox);
    // The text wraps only where the screen leaves the window less room than its line (a screen
    // 1024 pixels wide).
    auto *vomMedizin = new QLabel(QStringLiteral("Vom der aktuellen Medizin wurden"), vorratBox);
    umbrechenWoNoetig(vomMedizin);
    m_tzahl->setMinimumWidth(mengenbreite);
    vorratLayout->addWidget(vomMedizin);
    vorratLayout->addWidget(m_tzahl);
    vorratLayout->addWidget(new QLabel(QStringLiteral("Einheiten"), vorratBox));
    vorratLayout->addWidget(eingekauft);
    vorratLayout->addWidget(aussortiert);

    auto *listenBox = new QGroupBox(QStringLiteral("Medizinoptionen listen"), this);
    auto *listenLayout = new QGridLayout(listenBox);
    const QStringList texte{QStringLiteral("Medikament"), QStringLiteral("Behandlungsmenge"), QStringLiteral("Behandlungseinheit"),
                            QStringLiteral("Behandlungskosten"), QStringLiteral("Einsatz bei Diagnose"),
                            QStringLiteral("Wartezeit Milch (Tage)"), QStringLiteral("Wartezeit Fleisch (Tage)"),
                            QStringLiteral("Vorrat (Einheiten)"), QStringLiteral("Mindestvorrat (Einheiten)"),
                            QStringLiteral("Nur listen, wenn Mindestvorrat unterschritten wurde"),
                            QStringLiteral("Kein Hinweis, wenn Mindestvorrat unterschritten wird")};
    for (int i = 0; i < 11; ++i) {
        // Checkbox 10 belongs to the window itself and is placed below the list group. Checkboxes
        // 0 to 8 fill two columns (row i/2, column i%2, so 7 goes to row 3, column 1), and 9 spans
        // row 5.
        auto *c = new QCheckBox(texte[i], i == 10 ? static_cast<QWidget *>(this) : listenBox);
        c->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        m_konlist[size_t(i)] = c;
        if (i < 9)
            listenLayout->addWidget(c, i / 2, i % 2);
        else if (i == 9)
            listenLayout->addWidget(c, 5, 0, 1, 2);
    }
    auto *listenKnopf = m_editor->listenKnopf(listenBox);
    listenLayout->addWidget(listenKnopf, 6, 0);

    auto *knoepfe = new QVBoxLayout;
    for (QPushButton *b : {einfuegen, ueberschreiben, entfernen, hilfe, schliessen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(vorratBox);
    rechts->addWidget(listenBox);
    rechts->addWidget(m_konlist[10]);
    auto *unten = new QHBoxLayout;
    unten->addWidget(box);
    unten->addLayout(rechts);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_raster, 1);
    layout->addLayout(unten);

    // Load.
    medizinlesen();
    const MedizinKonlist k = m_logik.optionenLaden();
    for (size_t i = 0; i < k.size(); ++i)
        m_konlist[i]->setChecked(k[i]);
    m_kom[0]->addItems(MedizinLogik::einheitenliste());
    m_kom[1]->addItems(m_logik.diagnoseliste());
    for (QComboBox *c : m_kom) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }

    // Stock mode 0 is "Eingekauft" (bought) and 1 is "Aussortiert" (sorted out).
    connect(eingekauft, &QPushButton::clicked, this, [this] { vorrataendern(0); });
    connect(aussortiert, &QPushButton::clicked, this, [this] { vorrataendern(1); });
    // Each arrow pair steps its waiting-time text by +1 or -1 through wartezeitschritt.
    connect(upDown0, &AufAb::schritt, this, [this](int s) { m_t[3]->setText(MedizinLogik::wartezeitschritt(m_t[3]->text(), s)); });
    connect(upDown1, &AufAb::schritt, this, [this](int s) { m_t[4]->setText(MedizinLogik::wartezeitschritt(m_t[4]->text(), s)); });
    // The decimal boxes are read as numbers and rewritten with two decimals each time they are
    // left.
    for (int i : {1, 2, 5, 6}) {
        QLineEdit *e = m_t[size_t(i)];
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(zahl2(zahl(e->text()))); });
    }
    // An emptied count box becomes "0".
    connect(m_tzahl, &QLineEdit::editingFinished, this, [this] {
        if (m_tzahl->text().isEmpty())
            m_tzahl->setText(QStringLiteral("0"));
    });
}

MedizinEingabe KO_Medizin::eingabe() const
{
    // The fields are filled in the same order that eingabeSetzen writes them back.
    return MedizinEingabe{m_t[0]->text(), m_t[1]->text(), m_kom[0]->currentText(), m_t[2]->text(), m_kom[1]->currentText(),
                          m_t[3]->text(), m_t[4]->text(),  m_t[5]->text(),          m_t[6]->text()};
}

void KO_Medizin::eingabeSetzen(const MedizinEingabe &e)
{
    m_t[0]->setText(e.medikament);
    m_t[1]->setText(e.behandlMenge);
    // setEditText is used for the combo boxes so that values missing from their lists still show.
    m_kom[0]->setEditText(e.behandlEinheit);
    m_t[2]->setText(e.behandlKosten);
    m_kom[1]->setEditText(e.beiDiagnose);
    m_t[3]->setText(e.wartezeitMilch);
    m_t[4]->setText(e.wartezeitFleisch);
    m_t[5]->setText(e.vorrat);
    m_t[6]->setText(e.mindestvorrat);
}

void KO_Medizin::medizinlesen()
{
    m_editor->laden();
}

void KO_Medizin::zeileuebernehmen()
{
    m_editor->zeileUebernehmen();
}

void KO_Medizin::medikamentspeichern(int modus)
{
    m_editor->speichern(modus);
}

void KO_Medizin::loeschen()
{
    m_editor->loeschen();
}

void KO_Medizin::vorrataendern(int modus)
{
    // The editor is given a function that it calls with the current row's ID; the function passes
    // the mode and the typed count to the logic.
    m_editor->aktuelleZeileAendern([&](qint64 id) { return m_logik.vorrataendern(modus, m_tzahl->text(), id); });
}

void KO_Medizin::listen()
{
    m_editor->listen();
}

void KO_Medizin::beenden()
{
    fensterSchliessen();
}

void KO_Medizin::optionenSpeichern()
{
    // The options start all false and take each checkbox's state in index order.
    MedizinKonlist k{};
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = m_konlist[i]->isChecked();
    m_logik.optionenSpeichern(k);
}

void KO_Medizin::eingabeZeigen(const MedizinEingabe &e)
{
    eingabeSetzen(e);
    m_t[0]->setFocus();
}

void KO_Medizin::eingabeGespeichert(int, const MedizinEingabe &, qint64 id)
{
    const QString diagnose = m_kom[1]->currentText();
    // After a successful save (ID above 0), a diagnosis typed in that has no exact, case-sensitive
    // match in the list is added to it, so it can be picked next time.
    if (id > 0 && !diagnose.isEmpty() && m_kom[1]->findText(diagnose, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        m_kom[1]->addItem(diagnose);
        m_kom[1]->setEditText(diagnose);
    }
}

void KO_Medizin::listeZeigen(const output::Ergebnisliste &ergebnis)
{
    // This window is passed as the parent of the result list.
    output::ergebnislisteZeigen(m_ctx, ergebnis, this);
}

void KO_Medizin::nachSpeichern()
{
    // After saving, focus returns to the medicine name box.
    m_t[0]->setFocus();
}

} // namespace kerfa::mastertables
