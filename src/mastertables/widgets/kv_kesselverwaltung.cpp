/*
 * Builds the semen-tank dialog: a record grid over "likessel", an entry form for one bull, a box
 * for changing the stock of straws, list options and a button column. A Tabelleneditor, built from
 * the grid, the logic and this window as Tabellenfenster, supplies the insert, overwrite, delete
 * and list buttons. It calls back eingabeAblesen, eingabeZeigen, eingabeGespeichert,
 * listenKaestchen, listeZeigen and nachSpeichern. Most public commands only forward to that
 * editor. The saved options (unit count, list columns, automatic correction) are loaded at the end
 * of the constructor and written back by optionenSpeichern.
 */
#include "kv_kesselverwaltung.h"

#include "core/widgets/aufab.h"
#include "core/widgets/steuerelemente.h"

#include "core/widgets/datensatzraster.h"
#include "core/widgets/eingabefeld.h"
#include "core/widgets/ohrmarkenfeld.h"

#include "core/appcontext.h"
#include "output/widgets/ausgabe.h"
#include "core/kxsubs.h"
#include "core/widgets/datumsfeld.h"
#include "mastertables/eingabe.h"

#include <QCalendarWidget>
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

// m_raster is created in the initialiser list because the editor built further down needs it.
KV_Kesselverwaltung::KV_Kesselverwaltung(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_logik(ctx), m_raster(new Datensatzraster(QStringLiteral("likessel"), this))
{
    setObjectName(QStringLiteral("KV_Kesselverwaltung"));
    setWindowTitle(QStringLiteral("Kesselverwaltung"));
    setModal(true);
    // The grid and the calendar have no caption of their own.
    m_raster->setAccessibleName(QStringLiteral("Kesseldaten"));

    // Start widths are keyed by column name, one entry for each of the seven grid columns.
    m_raster->setStartbreiten({{QStringLiteral("Lebensnummer"), 1500}, {QStringLiteral("Name"), 1500},
                               {QStringLiteral("RasseHit"), 2000}, {QStringLiteral("Datum"), 1000},
                               {QStringLiteral("Anzahl"), 1000}, {QStringLiteral("Mindestbestand"), 1000},
                               {QStringLiteral("Kosten"), 1500}});

    // Entry fields.
    auto *eingabeBox = new QGroupBox(QStringLiteral("Kesseldaten eingeben/ändern"), this);
    auto *grid = new QGridLayout(eingabeBox);
    const QStringList labels{QStringLiteral("Lebensnr:"), QStringLiteral("Name:"), QStringLiteral("Rasse lt. Hit:"),
                             QStringLiteral("Letzte Änderung:"), QStringLiteral("Anzahl Vorräte:"),
                             QStringLiteral("Mindestvorrat:"), QStringLiteral("Kosten je Einheit:")};
    // The bull's number allows at most 16 characters; ohrmarkenfeldEinrichten gets the same limit.
    m_t[0] = eingabefeld(QStringLiteral("t(0)"), labels[0], eingabeBox, {}, 16);
    // A bull's number pasted from a web page is taken as it looks before its length counts.
    ohrmarkenfeldEinrichten(m_t[0], 16);
    m_t[1] = eingabefeld(QStringLiteral("t(1)"), labels[1], eingabeBox, {}, 10);
    m_rasse = auswahlfeld(QStringLiteral("kom(0)"), labels[2], eingabeBox, Eingabeverhalten{Tastenfilter::Keiner, true, false});
    // The lambda holds a reference to the context, so the fallback date is the working date at the
    // moment it is asked for, not the date when the window was built.
    m_tdat = Datumsfeld::neu(QStringLiteral("tdat"), labels[3], eingabeBox, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
    m_t[2] = eingabefeld(QStringLiteral("t(2)"), labels[4], eingabeBox, Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 4);
    m_t[3] = eingabefeld(QStringLiteral("t(3)"), labels[5], eingabeBox, Eingabeverhalten{Tastenfilter::Ziffern, true, true}, 4);
    m_t[4] = eingabefeld(QStringLiteral("t(4)"), labels[6], eingabeBox, Eingabeverhalten{Tastenfilter::Dezimal, true, true}, 8);
    // The calendar widget is kept in m_calend so the constructor can preselect the working date;
    // its button is tied to the date field.
    auto *kalender = new Monatskalender(this);
    m_calend = kalender->kalender();
    auto *calender = kalender->knopf(m_tdat, QStringLiteral("calender"), eingabeBox);
    // The two step controls are wired further down to the count field and the minimum field
    // through anzahlschritt.
    auto *upDown0 = new AufAb(QStringLiteral("UpDown(0)"), labels[4], eingabeBox);
    auto *upDown1 = new AufAb(QStringLiteral("UpDown(1)"), labels[5], eingabeBox);

    // The order here must match labels, because the loop pairs label i with field i in grid row i.
    // The date lands in row 3 and the two counts in rows 4 and 5, where column 2 receives the
    // calendar button and the step controls.
    QList<QWidget *> felder{m_t[0], m_t[1], m_rasse, m_tdat, m_t[2], m_t[3], m_t[4]};
    for (int i = 0; i < felder.size(); ++i) {
        auto *l = new QLabel(labels[i], eingabeBox);
        l->setBuddy(felder[i]);
        grid->addWidget(l, i, 0);
        grid->addWidget(felder[i], i, 1);
    }
    grid->addWidget(calender, 3, 2);
    grid->addWidget(upDown0, 4, 2);
    grid->addWidget(upDown1, 5, 2);


    // Buttons.
    m_editor = new Tabelleneditor(ctx, m_raster, m_logik, *this, this, QStringLiteral("Der Bulle"));
    auto *einfuegen = m_editor->einfuegenKnopf(this);
    auto *ueberschreiben = m_editor->ueberschreibenKnopf(this);
    auto *entfernen = m_editor->loeschenKnopf(this);
    const auto [hilfe, schliessen] = hilfeUndSchliessen();
    m_konsonst = new QCheckBox(QStringLiteral("Bei Besamungen Kesselvorräte automatisch korrigieren"), this);
    m_konsonst->setObjectName(QStringLiteral("konsonst"));

    // Stock change.
    auto *einheitenBox = new QGroupBox(QStringLiteral("Ändern der Besamungseinheiten"), this);
    auto *einheitenLayout = new QHBoxLayout(einheitenBox);
    // At most three digits.
    m_tzahl = eingabefeld(QStringLiteral("tzahl"), QStringLiteral("Einheiten"), einheitenBox,
                          Eingabeverhalten{Tastenfilter::Ziffern, false, true}, 3);
    auto *eingekauft = knopf(QStringLiteral("einheiten(0)"), QStringLiteral("Eingekauft"), einheitenBox);
    auto *aussortiert = knopf(QStringLiteral("einheiten(1)"), QStringLiteral("Aussortiert"), einheitenBox);
    // The text wraps only where the screen leaves the window less room than its line (a screen
    // 1024 pixels wide).
    auto *vomBullen = new QLabel(QStringLiteral("Vom aktuellen Bullen wurden"), einheitenBox);
    umbrechenWoNoetig(vomBullen);
    einheitenLayout->addWidget(vomBullen);
    einheitenLayout->addWidget(m_tzahl);
    einheitenLayout->addWidget(new QLabel(QStringLiteral("Einheiten"), einheitenBox));
    einheitenLayout->addWidget(eingekauft);
    einheitenLayout->addWidget(aussortiert);

    // Lists.
    auto *listenBox = new QGroupBox(QStringLiteral("Kesseldaten listen"), this);
    auto *listenLayout = new QGridLayout(listenBox);
    const QStringList spalten{QStringLiteral("Lebensnummer"), QStringLiteral("Name Bulle"), QStringLiteral("Rasse"),
                              QStringLiteral("Letzte Änderung"), QStringLiteral("Anzahl Einheiten"),
                              QStringLiteral("Mindest-Einheiten"), QStringLiteral("Kosten je Einheit")};
    // Two columns per row: i/2 gives the row and i%2 the column. For example, i=5 goes to row 2,
    // column 1, and i=6 sits alone in row 3. That is why the filter box takes row 4 across both
    // columns and the list button takes row 5.
    for (int i = 0; i < 7; ++i) {
        m_konlist[size_t(i)] = new QCheckBox(spalten[i], listenBox);
        m_konlist[size_t(i)]->setObjectName(QStringLiteral("konlist(%1)").arg(i));
        listenLayout->addWidget(m_konlist[size_t(i)], i / 2, i % 2);
    }
    m_konunterschritten = new QCheckBox(QStringLiteral("Nur listen, wenn der Mindestvorrat unterschritten ist"), listenBox);
    m_konunterschritten->setObjectName(QStringLiteral("konunterschritten"));
    listenLayout->addWidget(m_konunterschritten, 4, 0, 1, 2);
    auto *listen = m_editor->listenKnopf(listenBox);
    listenLayout->addWidget(listen, 5, 0);
    auto *zuordnen = knopf(QStringLiteral("kesselzuordnen"), QStringLiteral("Kesseldaten-Zuordnungsliste"), this);

    auto *knoepfe = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(einfuegen), static_cast<QWidget *>(ueberschreiben),
                       static_cast<QWidget *>(entfernen), static_cast<QWidget *>(zuordnen),
                       static_cast<QWidget *>(hilfe), static_cast<QWidget *>(schliessen)})
        knoepfe->addWidget(w);
    knoepfe->addStretch();

    auto *unten = new QHBoxLayout;
    unten->addWidget(eingabeBox);
    auto *mitte = new QVBoxLayout;
    mitte->addWidget(einheitenBox);
    mitte->addWidget(listenBox);
    mitte->addWidget(m_konsonst);
    unten->addLayout(mitte);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    // The stretch factor 1 gives the grid all the extra height when the dialog grows.
    layout->addWidget(m_raster, 1);
    layout->addLayout(unten);
    // Tab follows the form in label order, from the number down to the cost.
    setTabOrder(m_t[0], m_t[1]);
    setTabOrder(m_t[1], m_rasse);
    setTabOrder(m_rasse, m_tdat);
    setTabOrder(m_tdat, m_t[2]);
    setTabOrder(m_t[2], m_t[3]);
    setTabOrder(m_t[3], m_t[4]);

    // Load.
    kesseldatenladen();
    const KesselOptionen o = m_logik.optionenLaden();
    m_tzahl->setText(QString::number(o.tzahl));
    // One saved flag per list column, applied by index.
    for (size_t i = 0; i < m_konlist.size(); ++i)
        m_konlist[i]->setChecked(o.konlist[i]);
    m_konsonst->setChecked(o.konsonst);
    m_calend->setSelectedDate(datumlesen(m_ctx.Arbeitsdatum));
    // The breeds are loaded, then the selection and text are cleared, so the form shows no breed
    // until a row is taken over or one is typed.
    m_rasse->addItems(m_logik.rassenliste());
    m_rasse->setCurrentIndex(-1);
    m_rasse->setEditText(QString());

    // Mode 0 books straws bought and mode 1 straws discarded, both with the count in m_tzahl.
    connect(eingekauft, &QPushButton::clicked, this, [this] { kesselvorrataendern(0); });
    connect(aussortiert, &QPushButton::clicked, this, [this] { kesselvorrataendern(1); });
    connect(zuordnen, &QPushButton::clicked, this, &KV_Kesselverwaltung::kesselzuordnunglisten);
    connect(upDown0, &AufAb::schritt, this, [this](int s) { anzahlschritt(m_t[2], s); });
    connect(upDown1, &AufAb::schritt, this, [this](int s) { anzahlschritt(m_t[3], s); });
    // When editing ends, the cost text is parsed by zahl and rewritten by zahl2, so the field
    // keeps the normalised number form.
    connect(m_t[4], &QLineEdit::editingFinished, this, [this] { m_t[4]->setText(zahl2(zahl(m_t[4]->text()))); });
    // Blank text becomes "0" once editing ends, so the later parse in optionenSpeichern and the
    // stock change see a number.
    connect(m_tzahl, &QLineEdit::editingFinished, this, [this] {
        if (m_tzahl->text().isEmpty())
            m_tzahl->setText(QStringLiteral("0"));
    });
}

void KV_Kesselverwaltung::beimOeffnen()
{
    // The window opens with the focus on the form's first field, where taking over a row and
    // each store put it: from there Tab reaches every field and button (in the bull table, Tab
    // moves from cell to cell). Set once the window is fitted into its screen, which may have
    // moved the content into a scroll area.
    m_t[0]->setFocus();
}

// Reads the seven values in KesselEingabe field order. For the breed, currentText returns whatever
// the combo's line shows.
KesselEingabe KV_Kesselverwaltung::eingabe() const
{
    return KesselEingabe{m_t[0]->text(), m_t[1]->text(), m_rasse->currentText(), m_tdat->text(),
                         m_t[2]->text(),  m_t[3]->text(), m_t[4]->text()};
}

// The inverse of eingabe. The breed is set as edit text rather than by choosing an item from the
// list.
void KV_Kesselverwaltung::eingabeSetzen(const KesselEingabe &e)
{
    m_t[0]->setText(e.lebensnummer);
    m_t[1]->setText(e.name);
    m_rasse->setEditText(e.rasse);
    m_tdat->setText(e.datum);
    m_t[2]->setText(e.anzahl);
    m_t[3]->setText(e.mindestbestand);
    m_t[4]->setText(e.kosten);
}

// Loading, taking over a row, storing, deleting and listing are all forwarded to the table editor,
// which reads and fills the form through the Tabellenfenster overrides below.
void KV_Kesselverwaltung::kesseldatenladen()
{
    m_editor->laden();
}

void KV_Kesselverwaltung::kesselzeileuebernehmen()
{
    m_editor->zeileUebernehmen();
}

void KV_Kesselverwaltung::kesselspeichern(int modus)
{
    m_editor->speichern(modus);
}

void KV_Kesselverwaltung::loeschen()
{
    m_editor->loeschen();
}

void KV_Kesselverwaltung::kesselvorrataendern(int modus)
{
    // The editor supplies the id of the current row. The logic receives the mode, the current unit
    // text and that id.
    m_editor->aktuelleZeileAendern([&](qint64 id) { return m_logik.kesselvorrataendern(modus, m_tzahl->text(), id); });
}

void KV_Kesselverwaltung::kesselbestandlisten()
{
    m_editor->listen();
}

void KV_Kesselverwaltung::kesselzuordnunglisten()
{
    // Nothing is shown when the logic returns an empty result.
    if (const auto liste = m_logik.kesselzuordnunglisten())
        output::ergebnislisteZeigen(m_ctx, *liste, this);
}

void KV_Kesselverwaltung::anzahlschritt(QLineEdit *feld, int schritt)
{
    // The logic's static helper computes the new text from the old text and the step, so the field
    // never parses the count itself.
    feld->setText(KesselverwaltungLogik::anzahlschritt(feld->text(), schritt));
}

void KV_Kesselverwaltung::beenden()
{
    fensterSchliessen();
}

void KV_Kesselverwaltung::optionenSpeichern()
{
    KesselOptionen o;
    // The unit text is parsed by zahl and rounded to the nearest integer; for example, "12" is
    // stored as 12.
    o.tzahl = int(std::lround(zahl(m_tzahl->text())));
    for (size_t i = 0; i < o.konlist.size(); ++i)
        o.konlist[i] = m_konlist[i]->isChecked();
    o.konsonst = m_konsonst->isChecked();
    m_logik.optionenSpeichern(o);
}

void KV_Kesselverwaltung::eingabeZeigen(const KesselEingabe &e)
{
    eingabeSetzen(e);
    m_t[0]->setFocus();
}

// The mode is ignored. Only a store that produced a positive id puts the stored breed back into
// the combo's text; otherwise the combo is left as it is.
void KV_Kesselverwaltung::eingabeGespeichert(int, const KesselEingabe &e, qint64 id)
{
    if (id > 0)
        m_rasse->setEditText(e.rasse);
}

QList<QCheckBox *> KV_Kesselverwaltung::listenKaestchen() const
{
    // Eight boxes: the seven column boxes in order, then the "below minimum" filter last.
    QList<QCheckBox *> kaestchen(m_konlist.begin(), m_konlist.end());
    kaestchen.append(m_konunterschritten);
    return kaestchen;
}

void KV_Kesselverwaltung::listeZeigen(const output::Ergebnisliste &ergebnis)
{
    output::ergebnislisteZeigen(m_ctx, ergebnis, this);
}

void KV_Kesselverwaltung::nachSpeichern()
{
    // After every store the focus returns to the bull's number, ready for the next entry.
    m_t[0]->setFocus();
}

} // namespace kerfa::mastertables
