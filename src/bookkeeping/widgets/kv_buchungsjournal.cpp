/*
 * Builds a ledger window entirely from a JournalKonfiguration. The entry tab takes its date,
 * amount and text fields from the configuration's field list, and the list tab offers the period,
 * sort and extra-column choices. Loading, saving and deleting rows go through a Tabelleneditor,
 * which calls back through the Tabellenfenster overrides to read or show the entry, to react after
 * saving and to refresh the sums line after loading. BuchungsjournalLogik supplies rows, sums,
 * choice lists and stored options, and BuchungslisteLogik builds the lists. Both tabs are built
 * before the constructor loads rows and options, since both steps use their widgets.
 */
#include "kv_buchungsjournal.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/eingabefeld.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/tabelleneditor.h"
#include "output/widgets/ausgabe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kerfa::bookkeeping {

namespace {

// Any key in a year box chooses "Wirtschaftsjahr von", also a key the filter drops.
class JahrTasten : public QObject
{
public:
    JahrTasten(QObject *parent, QRadioButton *wirtschaftsjahr) : QObject(parent), m_wj(wirtschaftsjahr) {}

protected:
    // The filter always passes the event on through the base class, so the year box still gets the
    // key after the choice is set.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only key presses count; focus and mouse events leave the choice as it is.
        if (e->type() == QEvent::KeyPress)
            m_wj->setChecked(true);
        return QObject::eventFilter(o, e);
    }

private:
    QRadioButton *m_wj;
};

} // namespace

// m_k keeps only a reference, so the configuration must outlive the window.
Buchungsjournal::Buchungsjournal(AppContext &ctx, const JournalKonfiguration &konfiguration, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_k(konfiguration), m_logik(ctx, konfiguration), m_liste(ctx, konfiguration)
{
    setObjectName(m_k.fenster);
    setWindowTitle(m_k.titel);
    setModal(true);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("sstab"));
    m_tabs->setAccessibleName(m_k.titel);
    m_tabs->addTab(eingabeTab(), m_k.tabEingabe);
    m_tabs->addTab(listenTab(), m_k.tabListen);

    auto *knoepfe = knopfzeile(hilfeUndSchliessen());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(knoepfe);

    m_tabs->setCurrentIndex(0);
    // Loading uses m_editor, which eingabeTab creates, and optionenSetzen uses the list-tab
    // buttons, so both calls must follow addTab.
    buchungenladen();
    optionenSetzen(m_logik.optionenLaden());
    // Amounts start at "0,00". Each text box gets its choice list and then an empty edit text, so
    // it starts blank and does not show the first item.
    for (QLineEdit *b : m_betraege)
        b->setText(QStringLiteral("0,00"));
    for (int i = 0; i < m_k.textspalten.size(); ++i) {
        QComboBox *kom = m_texte.at(i);
        kom->addItems(m_logik.auswahlliste(m_k.textspalten.at(i).spalte));
        kom->setEditText(QString());
    }
    resize(900, 560);
}

QWidget *Buchungsjournal::eingabeTab()
{
    auto *tab = new QWidget;
    m_raster = new Datensatzraster(m_k.raster, tab);
    m_raster->setAccessibleName(m_k.ueberschrift);
    m_raster->setStartbreiten(m_k.startbreiten);

    auto *rahmen = new QGroupBox(tab);
    rahmen->setObjectName(QStringLiteral("rahmen"));
    rahmen->setAccessibleName(m_k.ueberschrift);
    rahmen->setAutoFillBackground(true);
    QPalette p = rahmen->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    rahmen->setPalette(p);
    auto *grid = new QGridLayout(rahmen);
    auto *ueber = new QLabel(m_k.ueberschrift, rahmen);
    ueber->setObjectName(QStringLiteral("bezueber"));
    QFont f = ueber->font();
    f.setBold(true);
    ueber->setFont(f);
    grid->addWidget(ueber, 0, 0, 1, 3);

    auto *kalender = new Monatskalender(this);
    // The text boxes are placed by the index of their text column, not in field order. To allow
    // this, the list is sized to the column count beforehand.
    m_texte.resize(m_k.textspalten.size());
    int zeile = 1;
    for (int i = 0; i < m_k.felder.size(); ++i) {
        const JournalFeld &feld = m_k.felder.at(i);
        QWidget *w = nullptr;
        if (feld.name == QStringLiteral("tdat")) {
            // The default date reads ctx.Arbeitsdatum through a reference each time it is asked,
            // so it follows later changes of the working date.
            m_datum = Datumsfeld::neu(feld.name, feld.beschriftung, rahmen, [&ctx = m_ctx] { return ctx.Arbeitsdatum; });
            w = m_datum;
            grid->addWidget(kalender->knopf(m_datum, QStringLiteral("calender"), rahmen), zeile, 2);
        } else if (feld.name.startsWith(QStringLiteral("t("))) {
            // Longer than the ten characters of an amount, so that a pasted "1.234.567,89" is
            // read whole and not cut to another amount.
            QLineEdit *betrag = eingabefeld(feld.name, feld.beschriftung, rahmen, {Tastenfilter::Dezimal, true, true}, 20);
            // On leaving, the typed text is replaced by the normalised amount text from
            // betragstext.
            connect(betrag, &QLineEdit::editingFinished, this,
                    [betrag] { betrag->setText(BuchungsjournalLogik::betragstext(betrag->text())); });
            m_betraege << betrag;
            w = betrag;
        } else {
            auto *kom = auswahlfeld(feld.name, feld.beschriftung, rahmen);
            kom->setInsertPolicy(QComboBox::NoInsert);
            kom->setMaxVisibleItems(20);
            // One combo box takes every text column whose spalte matches the field.
            for (int t = 0; t < m_k.textspalten.size(); ++t)
                if (m_k.textspalten.at(t).spalte == feld.spalte)
                    m_texte[t] = kom;
            w = kom;
        }
        grid->addWidget(beschriftung(feld.beschriftung, w, rahmen), zeile, 0);
        grid->addWidget(w, zeile, 1);
        ++zeile;
    }

    // The editor works on the grid and the logic and calls back into this window through the
    // Tabellenfenster interface. Its three buttons go into the entry frame.
    m_editor = new Tabelleneditor(m_ctx, m_raster, m_logik, *this, this, QStringLiteral("Die Buchung"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_editor->einfuegenKnopf(rahmen));
    knoepfe->addWidget(m_editor->ueberschreibenKnopf(rahmen));
    knoepfe->addWidget(m_editor->loeschenKnopf(rahmen));
    grid->addLayout(knoepfe, zeile, 0, 1, 3);
    // The stretch row below the buttons keeps the fields and buttons at the top of the frame.
    grid->setRowStretch(zeile + 1, 1);

    auto *alle = knopf(QStringLiteral("lscheinverk"), QStringLiteral("Alle markierten Buchungen löschen"), tab);
    connect(alle, &QPushButton::clicked, this, &Buchungsjournal::markierteLoeschen);

    m_summen = new QLabel(tab);
    m_summen->setObjectName(QStringLiteral("bezli"));
    wertanzeige(m_summen, QStringLiteral("Summen"));
    m_summen->setFrameShape(QFrame::Box);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(rahmen);
    rechts->addWidget(alle);
    rechts->addStretch();
    auto *oben = new QHBoxLayout;
    oben->addWidget(m_raster, 1);
    oben->addLayout(rechts);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(oben, 1);
    layout->addWidget(m_summen);
    return tab;
}

QWidget *Buchungsjournal::listenTab()
{
    auto *tab = new QWidget;
    auto *zeitraum = new QGroupBox(m_k.auswahlRahmen, tab);
    zeitraum->setObjectName(QStringLiteral("rahmenBuchungsauswahl"));
    // Without a configured frame title, the accessible name falls back to a fixed one.
    zeitraum->setAccessibleName(m_k.auswahlRahmen.isEmpty() ? QStringLiteral("Buchungsauswahl") : m_k.auswahlRahmen);
    auto *zl = new QGridLayout(zeitraum);
    auto *gruppe = new QButtonGroup(this);
    const QStringList auswahl{QStringLiteral("Alle Buchungen"), QStringLiteral("Wirtschaftsjahr von")};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(auswahl.at(i), zeitraum);
        r->setObjectName(QStringLiteral("optibuch(%1)").arg(i));
        r->setAccessibleName(auswahl.at(i));
        gruppe->addButton(r, i);
        m_buchungsauswahl << r;
    }
    // One filter object serves both year boxes, and each key in either box checks "Wirtschaftsjahr
    // von".
    auto *jahrTasten = new JahrTasten(this, m_buchungsauswahl.at(1));
    const auto jahrfeld = [&](int i, const QString &name) {
        QLineEdit *feld = nullptr;
        Eingabeverhalten v{Tastenfilter::Ziffern, true, true};
        feld = eingabefeld(QStringLiteral("t(%1)").arg(i), name, zeitraum, v, 4);
        connect(feld, &QLineEdit::editingFinished, this,
                [&ctx = m_ctx, feld] { feld->setText(jahrergaenzen(ctx, feld->text())); });
        feld->installEventFilter(jahrTasten);
        return feld;
    };
    m_jahrVon = jahrfeld(0, QStringLiteral("Wirtschaftsjahr von"));
    m_jahrBis = jahrfeld(1, QStringLiteral("Wirtschaftsjahr bis"));
    zl->addWidget(m_buchungsauswahl.at(0), 0, 0, 1, 4);
    zl->addWidget(m_buchungsauswahl.at(1), 1, 0);
    zl->addWidget(m_jahrVon, 1, 1);
    zl->addWidget(beschriftung(QStringLiteral("bis"), m_jahrBis, zeitraum), 1, 2);
    zl->addWidget(m_jahrBis, 1, 3);

    m_monatlich = new QCheckBox(QStringLiteral("Buchungen monatlich abrechnen"), tab);
    m_monatlich->setObjectName(QStringLiteral("konmonat"));
    m_monatlich->setAccessibleName(m_monatlich->text());

    auto *sortRahmen = new QGroupBox(m_k.sortierRahmen, tab);
    sortRahmen->setAccessibleName(m_k.sortierRahmen);
    auto *sl = new QVBoxLayout(sortRahmen);
    auto *sortGruppe = new QButtonGroup(this);
    for (int i = 0; i < m_k.sortierungen.size(); ++i) {
        auto *r = new QRadioButton(m_k.sortierungen.at(i).beschriftung, sortRahmen);
        r->setObjectName(QStringLiteral("optisort(%1)").arg(i));
        r->setAccessibleName(r->text());
        sortGruppe->addButton(r, i);
        sl->addWidget(r);
        m_sortierung << r;
    }

    auto *zusatzRahmen = new QGroupBox(m_k.zusatzRahmen, tab);
    zusatzRahmen->setAccessibleName(m_k.zusatzRahmen.isEmpty() ? QStringLiteral("Zu listende Datenfelder") : m_k.zusatzRahmen);
    auto *zr = new QVBoxLayout(zusatzRahmen);
    for (int i = 0; i < m_k.zusatzspalten.size(); ++i) {
        auto *c = new QCheckBox(m_k.zusatzspalten.at(i).beschriftung, zusatzRahmen);
        c->setObjectName(QStringLiteral("kontier(%1)").arg(i));
        c->setAccessibleName(c->text());
        zr->addWidget(c);
        m_zusatz << c;
    }

    auto *knoepfe = new QVBoxLayout;
    // Button 0 makes the plain list, and each grouping adds one button. Its index is the argument
    // of buchungslisteerstellen.
    QStringList titel{QStringLiteral("&Listen")};
    for (const JournalGruppierung &g : m_k.gruppierungen)
        titel << g.beschriftung;
    for (int i = 0; i < titel.size(); ++i) {
        auto *b = knopf(QStringLiteral("listen(%1)").arg(i), titel.at(i), tab);
        connect(b, &QPushButton::clicked, this, [this, i] { buchungslisteerstellen(i); });
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch();

    auto *links = new QVBoxLayout;
    links->addWidget(zeitraum);
    links->addWidget(m_monatlich);
    links->addWidget(sortRahmen);
    links->addWidget(zusatzRahmen);
    links->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(links, 1);
    layout->addLayout(knoepfe);
    return tab;
}

void Buchungsjournal::buchungenladen()
{
    m_editor->laden();
}

void Buchungsjournal::speichern(int modus)
{
    m_editor->speichern(modus);
}

void Buchungsjournal::loeschen()
{
    m_editor->loeschen();
}

void Buchungsjournal::markierteLoeschen()
{
    // The marked ids are taken before the question, so the deletion acts on what was marked at the
    // click.
    const QList<qint64> ids = m_raster->markierteIds();
    // The boundary returns nothing when the action failed; the grid is read again only when it
    // returns true.
    const auto neuLesen =
        schreibaktionMitErgebnis(*m_ctx.ui, [&] { return m_logik.markierteLoeschen(ids); }, QStringLiteral("Die Buchung"));
    // After a No the grid is read again too, as after every deletion question.
    if (neuLesen && *neuLesen)
        buchungenladen();
}

BuchungEingabe Buchungsjournal::eingabe() const
{
    BuchungEingabe e;
    e.datum = m_datum->text();
    for (QLineEdit *b : m_betraege)
        e.betraege << b->text();
    for (QComboBox *k : m_texte)
        e.texte << k->currentText();
    return e;
}

void Buchungsjournal::eingabeSetzen(const BuchungEingabe &e)
{
    m_datum->setText(e.datum);
    for (int i = 0; i < m_betraege.size(); ++i)
        m_betraege.at(i)->setText(e.betraege.value(i));
    for (int i = 0; i < m_texte.size(); ++i)
        m_texte.at(i)->setEditText(e.texte.value(i));
}

JournalOptionen Buchungsjournal::optionen() const
{
    JournalOptionen o;
    // -1 marks that no sort button is checked, and likewise for buchungsauswahl when neither radio
    // button is.
    o.sortierung = -1;
    for (int i = 0; i < m_sortierung.size(); ++i)
        if (m_sortierung.at(i)->isChecked())
            o.sortierung = i;
    o.buchungsauswahl = m_buchungsauswahl.at(1)->isChecked() ? 1 : (m_buchungsauswahl.at(0)->isChecked() ? 0 : -1);
    o.monatlich = m_monatlich->isChecked();
    for (QCheckBox *c : m_zusatz)
        o.zusatz << c->isChecked();
    o.jahrVon = m_jahrVon->text();
    o.jahrBis = m_jahrBis->text();
    return o;
}

void Buchungsjournal::optionenSetzen(const JournalOptionen &o)
{
    // Out-of-range stored values leave the buttons as they are instead of indexing past the lists.
    if (o.sortierung >= 0 && o.sortierung < m_sortierung.size())
        m_sortierung.at(o.sortierung)->setChecked(true);
    if (o.buchungsauswahl >= 0 && o.buchungsauswahl < 2)
        m_buchungsauswahl.at(o.buchungsauswahl)->setChecked(true);
    m_monatlich->setChecked(o.monatlich);
    for (int i = 0; i < m_zusatz.size(); ++i)
        m_zusatz.at(i)->setChecked(o.zusatz.value(i));
    m_jahrVon->setText(o.jahrVon);
    m_jahrBis->setText(o.jahrBis);
}

void Buchungsjournal::buchungslisteerstellen(int index)
{
    JournalOptionen o = optionen();
    if (o.sortierung < 0)
        o.sortierung = 0;
    if (o.buchungsauswahl < 0)
        o.buchungsauswahl = 0;
    // Nothing when the read failed (the boundary said why) or there is nothing to list.
    const std::optional<output::Ergebnisliste> liste =
        leseaktionMitErgebnis(
            *m_ctx.ui, [&] { return m_liste.buchungslisteerstellen(index, m_raster->modell()->recordset(), o); },
            QStringLiteral("Die Buchungen"))
            .value_or(std::nullopt);
    // What the click changed stays in the window: the filled to-year and the forced date order.
    m_jahrBis->setText(o.jahrBis);
    if (o.sortierung >= 0 && o.sortierung < m_sortierung.size())
        m_sortierung.at(o.sortierung)->setChecked(true);
    if (liste)
        output::ergebnislisteZeigen(m_ctx, *liste, this);
}

void Buchungsjournal::beenden()
{
    fensterSchliessen();
}

void Buchungsjournal::optionenSpeichern()
{
    m_logik.optionenSpeichern(optionen());
}

void Buchungsjournal::eingabeGespeichert(int, const BuchungEingabe &e, qint64 id)
{
    // An id of 0 or below means nothing was stored, so the entry stays as typed.
    if (id <= 0)
        return;
    eingabeSetzen(e);
    for (int i = 0; i < m_texte.size(); ++i)
        if (m_texte.at(i)->findText(e.texte.at(i), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_texte.at(i)->addItem(e.texte.at(i));
}

void Buchungsjournal::nachUebernehmen()
{
    // Focus goes back to the date field, ready for the next entry.
    m_datum->setFocus();
}

void Buchungsjournal::nachSpeichern()
{
    m_datum->setFocus();
}

void Buchungsjournal::nachLaden()
{
    // m_summen is created after the editor in eingabeTab; a load before that finds it null and
    // skips the sums.
    if (m_summen)
        m_summen->setText(m_logik.summenzeile());
}

} // namespace kerfa::bookkeeping
