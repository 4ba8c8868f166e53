/*
 * Builds the hit-list window: a sort direction, a maximum record count, an only-selected-animals
 * box, and five frames of list buttons drawn from four groups. The frame has no common list button
 * and no animal selection. Each list button stores its group and index in m_gruppe and m_index,
 * then calls listen(). bericht() builds the list from those two fields, so they must be set before
 * listen(). The count box is checked when the focus leaves it, and again before a list if it still
 * has the focus. It is also adjusted on each activation.
 */
#include "kb_hitlisten.h"


#include "reports/berichtsoptionen.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::reports {

namespace {

output::Berichtsrahmen::Art art()
{
    output::Berichtsrahmen::Art a;
    a.name = QStringLiteral("KB_Hitlisten");
    a.titel = QStringLiteral("Hitlisten erstellen");
    // Both flags are off, so the frame gets no common list button and no animal selection; lists
    // start only from the buttons built below.
    a.listenknopf = false;
    a.tierauswahl = false;
    return a;
}

// Object-name prefixes indexed by the Hitgruppe value 0..3, so a button is named like "kosten(8)".
const char *const kGruppenname[] = {"mlp", "kosten", "einaus", "tage"};

// One button frame: its caption, the group and the indices of the group it shows.
struct Rahmen
{
    const char *name;
    const char *titel;
    Hitgruppe gruppe;
    int von;
    int bis;   // inclusive
};

// Group Kosten is split over two frames, indices 0..7 under "Kosten aus..." and 8..9 under
// "Sonstiges"; the layout loop recognises the second by von > 0.
const Rahmen kRahmen[] = {
    {"rahmenMlp", "MLP-Werte", Hitgruppe::Mlp, 0, 8},
    {"rahmenKosten", "Kosten aus...", Hitgruppe::Kosten, 0, 7},
    {"rahmenSonstiges", "Sonstiges", Hitgruppe::Kosten, 8, 9},
    {"rahmenEinaus", "Einnahmen/Ausgaben", Hitgruppe::Einaus, 0, 4},
    {"rahmenTage", "Zeit-Abstände", Hitgruppe::Tage, 0, 10},
};

} // namespace

KB_Hitlisten::KB_Hitlisten(AppContext &ctx, QWidget *parent)
    : output::Berichtsrahmen(ctx, art(), parent)
{
    // Options: direction, count, only selected animals.
    auto *sortBox = new QGroupBox(QStringLiteral("Sortierung"), this);
    sortBox->setObjectName(QStringLiteral("rahmenSortierung"));
    auto *sortLayout = new QVBoxLayout(sortBox);
    m_sort = new QButtonGroup(this);
    const char *const richtungen[] = {"Aufsteigend", "Absteigend"};
    for (int i = 0; i < 2; ++i) {
        auto *o = optionsfeld(QStringLiteral("optisort(%1)").arg(i), QString::fromUtf8(richtungen[i]), sortBox);
        o->setAccessibleName(QStringLiteral("Sortierung ") + o->text());
        m_sort->addButton(o, i);
        sortLayout->addWidget(o);
    }
    // Ascending is checked until the values from hitlistenLaden are shown.
    m_sort->button(0)->setChecked(true);

    Eingabeverhalten ziffern;
    ziffern.filter = Tastenfilter::Ziffern;
    // The count check runs when the focus leaves the box.
    ziffern.verlassen = [this] { anzahlPruefen(); };
    const QString anzahlText = QStringLiteral("Max. zu listende Datensätze:");
    m_tzahl = eingabefeld(QStringLiteral("tzahl"), anzahlText, this, ziffern, 5);
    m_tzahl->setMaximumWidth(m_tzahl->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_konlist = ankreuzfeld(QStringLiteral("konlist"), QStringLiteral("Nur selektierte Tiere berücksichtigen"), this);

    auto *optionen = new QVBoxLayout;
    auto *zahlZeile = new QHBoxLayout;
    zahlZeile->addWidget(beschriftung(anzahlText, m_tzahl, this));
    zahlZeile->addWidget(m_tzahl);
    zahlZeile->addStretch();
    optionen->addLayout(zahlZeile);
    optionen->addWidget(m_konlist);
    optionen->addStretch();
    raster()->addWidget(sortBox, 0, 0);
    raster()->addLayout(optionen, 0, 1);

    // The five frames of list buttons.
    for (int g = 0; g < 4; ++g)
        m_knoepfe.append(QList<QPushButton *>(hitlistenAnzahlKnoepfe(static_cast<Hitgruppe>(g)), nullptr));
    // Each group's list in m_knoepfe was sized by hitlistenAnzahlKnoepfe and padded with null, so
    // m_knoepfe[g][i] can be assigned by index below.
    auto *knopfRaster = new QGridLayout;
    int spalte = 0;
    for (const Rahmen &r : kRahmen) {
        auto *box = new QGroupBox(QString::fromUtf8(r.titel), this);
        box->setObjectName(QString::fromLatin1(r.name));
        auto *layout = new QVBoxLayout(box);
        const int g = int(r.gruppe);
        // bis is inclusive, so the Tage frame makes 11 buttons, 0..10.
        for (int i = r.von; i <= r.bis; ++i) {
            const QString text = hitlistenKnopf(r.gruppe, i);
            QPushButton *b = knopf(QStringLiteral("%1(%2)").arg(QString::fromLatin1(kGruppenname[g])).arg(i), text, box);
            b->setAccessibleName(QString::fromUtf8(r.titel) + QLatin1Char(' ') + text);
            const Hitgruppe gruppe = r.gruppe;
            // gruppe and i are copied into the lambda, so each button lists its own entry.
            connect(b, &QPushButton::clicked, this, [this, gruppe, i] { hitlisteListen(gruppe, i); });
            m_knoepfe[g][i] = b;
            layout->addWidget(b);
        }
        layout->addStretch();
        // "Sonstiges" stands below "Kosten aus...".
        if (r.gruppe == Hitgruppe::Kosten && r.von > 0) {
            knopfRaster->addWidget(box, 1, spalte - 1);
        } else {
            knopfRaster->addWidget(box, 0, spalte, r.gruppe == Hitgruppe::Kosten ? 1 : 2, 1);
            ++spalte;
        }
    }
    raster()->addLayout(knopfRaster, 1, 0, 1, 2);
    fertigstellen();

    optionenZeigen(hitlistenLaden(*ctx.settings));
}

QPushButton *KB_Hitlisten::listenknopf(Hitgruppe gruppe, int index) const
{
    // value() yields an empty list for an unknown group, so an out-of-range group or index returns
    // nullptr.
    const auto &liste = m_knoepfe.value(int(gruppe));
    return index >= 0 && index < liste.size() ? liste.at(index) : nullptr;
}

HitlistenOptionen KB_Hitlisten::optionen() const
{
    HitlistenOptionen o;
    // Only id 1 counts as descending; no checked button (-1) means ascending.
    o.absteigend = m_sort->checkedId() == 1;
    o.anzahl = m_tzahl->text();
    o.nurSelektierte = m_konlist->isChecked();
    return o;
}

void KB_Hitlisten::optionenZeigen(const HitlistenOptionen &o)
{
    m_sort->button(o.absteigend ? 1 : 0)->setChecked(true);
    m_tzahl->setText(o.anzahl);
    m_konlist->setChecked(o.nurSelektierte);
}

void KB_Hitlisten::anzahlPruefen()
{
    QString text = m_tzahl->text();
    // Only when tzahlPruefen returns true is the message shown and the box set to the text as
    // tzahlPruefen left it.
    if (!tzahlPruefen(text))
        return;
    m_ctx.ui->message(kMindestensEinDatensatz, Ui::Icon::Information);
    m_tzahl->setText(text);
}

void KB_Hitlisten::hitlisteListen(Hitgruppe gruppe, int index)
{
    // A click moves the focus off the count box, so its check runs before the list.
    if (m_tzahl->hasFocus())
        anzahlPruefen();
    m_gruppe = gruppe;
    m_index = index;
    listen();
}

Berichtsausgang KB_Hitlisten::bericht(const Fortschritt &fortschritt)
{
    // The list is built for the group and index of the last clicked button, with the working date
    // as read by datumlesen.
    return hitliste(m_gruppe, m_index, optionen(), *m_ctx.db, datumlesen(m_ctx.Arbeitsdatum), fortschritt);
}

void KB_Hitlisten::optionenSpeichern()
{
    hitlistenSpeichern(optionen(), *m_ctx.settings);
}

void KB_Hitlisten::beimAktivieren()
{
    // On each activation the count box gets the text that tzahlBeimAktivieren makes of its current
    // text.
    m_tzahl->setText(tzahlBeimAktivieren(m_tzahl->text()));
}

} // namespace kerfa::reports
