/*
 * A settings window with eight tab pages whose controls mirror the fields of EinstellungenLogik
 * index by index. nachLogik copies every control into the logic and vonLogik copies the logic
 * back. mitLogik wraps each action: controls into the logic, the action, then the logic back into
 * the controls, so values the logic corrected appear at once. Changing the tab and "&Schließen"
 * store everything through schreibaktion. Two helper classes size the pages: form captions that
 * line up with the widest caption in their column, and check boxes whose long text wraps.
 */
#include "ko_einstellungen.h"

#include "core/fehlergrenze.h"

#include "eingabefeld.h"
#include "steuerelemente.h"
#include "datumsfeld.h"

#include "core/appcontext.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kerfa {

namespace {

// Builds the numbered object names the pages use, e.g. feldname("kon", 1) gives "kon(1)".
QString feldname(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The accessible name is the caption, trimmed and with one trailing colon removed: "Straße:"
// becomes "Straße". A maxLaenge of 0 sets no length limit and gives the width of a text field.
QLineEdit *neuesFeld(const QString &objectName, const QString &beschriftung, int maxLaenge = 0)
{
    auto *feld = new QLineEdit;
    feld->setObjectName(objectName);
    QString name = beschriftung.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    feld->setAccessibleName(name);
    if (maxLaenge > 0) {
        // A limit of 4 characters gives a field as wide as seven zeros plus 12 pixels, which
        // leaves room beyond the longest value.
        feld->setMaxLength(maxLaenge);
        // Short number and date fields need no more room than their longest value.
        feld->setMaximumWidth(feld->fontMetrics().horizontalAdvance(QString(maxLaenge + 3, QLatin1Char('0'))) + 12);
    } else {
        // A text field (a name, a street, a header line) is at most as wide as a line of 40
        // characters: the window is as wide as its widest page, and a field as wide as the
        // window's page is wider than anything typed into it.
        feld->setMaximumWidth(feld->fontMetrics().averageCharWidth() * 40 + 12);
    }
    return feld;
}

// The form layout that holds `label` in its caption column, searched in `layout` and the layouts
// inside it; none when the label stands elsewhere.
QFormLayout *formMit(const QWidget *label, QLayout *layout)
{
    // A null layout ends the search. This covers a widget with no layout and an item that holds a
    // widget rather than a layout.
    if (!layout)
        return nullptr;
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        // getWidgetPosition leaves zeile at -1 when the label is not in this form. rolle starts as
        // FieldRole, so a label that was not found is never taken as a caption.
        int zeile = -1;
        QFormLayout::ItemRole rolle = QFormLayout::FieldRole;
        form->getWidgetPosition(const_cast<QWidget *>(label), &zeile, &rolle);
        if (zeile >= 0 && rolle == QFormLayout::LabelRole)
            return form;
    }
    // The nested layouts are searched depth first, and the first form found holding the label
    // wins.
    for (int i = 0; i < layout->count(); ++i)
        if (QFormLayout *form = formMit(label, layout->itemAt(i)->layout()))
            return form;
    return nullptr;
}

// The caption of a form row: its words wrap at the width of the form's caption column, which is
// as wide as the widest caption of the column takes on one line (so each caption stands on one
// line), and it is as high as its lines at that width.
// A form layout places a caption at its own width, but gives its row the height the caption takes
// at the column's width: a caption narrower than the column ("Kosten bei Kalbungen:" beside
// "Geburtsgewicht je Kalb bei Kalbungen:") wrapped into lines its row had no height for. As the
// least size too, the caption keeps its lines' height where the window gives its page less room
// than it asks for (a screen 768 pixels high): the window is at least as high as every page's
// captions need. Outside a form it is a label whose words wrap.
class Spaltenbeschriftung : public QLabel
{
public:
    // Word wrap is on from the start, so heightForWidth returns the height of the wrapped lines at
    // a given width.
    explicit Spaltenbeschriftung(const QString &text) : QLabel(text) { setWordWrap(true); }

    QSize sizeHint() const override
    {
        // Inside a form the hint is the column's width and the text's height at that width.
        // Outside a form it is QLabel's own hint.
        const int breite = spaltenbreite();
        return breite > 0 ? QSize(breite, heightForWidth(breite)) : QLabel::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        // Inside a form the least size equals the hint, so a layout short of room never gives the
        // row less height than the caption's lines.
        return spaltenbreite() > 0 ? sizeHint() : QLabel::minimumSizeHint();
    }

private:
    // The width the label's text takes on one line. (A label whose words wrap asks on its own for
    // a width that balances its lines: a short caption's is a quarter of 80 characters, and
    // "Betriebsnummer lt. HIT:" stood on two lines.)
    int eigeneBreite() const
    {
        // The label is polished first so that its font and margins are final before anything is
        // measured.
        ensurePolished();
        const QMargins raender = contentsMargins();
        // The rectangle has no width limit and no wrap flag, so it measures the text on one line.
        // TextShowMnemonic stops "&" from being counted as a character.
        const QRect zeile = fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                       Qt::TextShowMnemonic, text());
        // The one-line width is widened by the contents margins, the margin on both sides, and the
        // indent when it is positive (a negative indent adds nothing).
        return zeile.width() + raender.left() + raender.right() + 2 * margin() + std::max(0, indent());
    }
    // The width of the caption column of the label's form: the widest caption's; 0 outside a form.
    int spaltenbreite() const
    {
        // The search starts at the parent's top layout because a form may sit inside other
        // layouts, as a form inside a vertical box does.
        QFormLayout *form = parentWidget() ? formMit(this, parentWidget()->layout()) : nullptr;
        if (!form)
            return 0;
        int breite = eigeneBreite();
        // Every caption in the column counts. Spaltenbeschriftung captions count by their one-line
        // width, because their sizeHint would run spaltenbreite over the same form again. Other
        // captions count by their sizeHint unless hidden. A row without a caption item is skipped.
        for (int zeile = 0; zeile < form->rowCount(); ++zeile) {
            QLayoutItem *item = form->itemAt(zeile, QFormLayout::LabelRole);
            QWidget *w = item ? item->widget() : nullptr;
            if (const auto *b = dynamic_cast<const Spaltenbeschriftung *>(w))
                breite = std::max(breite, b->eigeneBreite());
            else if (w && !w->isHidden())
                breite = std::max(breite, w->sizeHint().width());
        }
        return breite;
    }
};

// The buddy lets the caption's Alt+letter move the focus to its field.
QLabel *neueBeschriftung(const QString &text, QWidget *buddy)
{
    auto *label = new Spaltenbeschriftung(text);
    label->setBuddy(buddy);
    return label;
}

QCheckBox *neueBox(const QString &objectName, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(objectName);
    return box;
}

// A check box whose text wraps at its words where its line is wider than the room the window
// has (a text of two hundred characters on a screen 1024 pixels wide); with the room, one line
// as every check box.
class UmbruchKaestchen : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

    // The least width is the box with its spacing plus the widest single word, so the text may
    // wrap down to one word per line. The height is that of the one-line check box.
    QSize minimumSizeHint() const override
    {
        ensurePolished();
        const QFontMetrics fm = fontMetrics();
        int wort = 0;
        for (const QString &w : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            wort = std::max(wort, fm.horizontalAdvance(w));
        return QSize(textLinks() + wort, QCheckBox::minimumSizeHint().height());
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override
    {
        // The text is measured with word wrap in the width left beside the box. max(1, ...) keeps
        // that width positive when the widget is narrower than the box.
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, std::max(1, breite - textLinks()), 100000),
                                                   Qt::TextWordWrap | Qt::TextShowMnemonic, text());
        // The extra 2 pixels match the 1-pixel insets above and below the text in paintEvent. The
        // result is never lower than a one-line check box.
        return std::max(QCheckBox::sizeHint().height(), r.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The text is taken out of the option, so the style draws the box alone. The text is then
        // drawn separately with word wrap by drawItemText.
        const QString text = opt.text;
        opt.text.clear();
        // The box on the first line, the text beside it.
        const int zeile = QCheckBox::sizeHint().height();
        // Clamping the option's height to one line keeps the box within the first line's band,
        // however many lines the text takes.
        opt.rect.setHeight(std::min(opt.rect.height(), zeile));
        p.drawControl(QStyle::CE_CheckBox, opt);
        const QRect textRaum = rect().adjusted(textLinks(), 1, 0, -1);
        p.drawItemText(textRaum, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, opt.palette,
                       isEnabled(), text, QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect fokus;
            fokus.initFrom(this);
            // The focus frame surrounds only the rectangle the wrapped text covers, not the whole
            // widget.
            fokus.rect = style()->itemTextRect(fontMetrics(), textRaum, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                               isEnabled(), text);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fokus);
        }
    }
    // A click anywhere on the widget, including the lower lines of the wrapped text, toggles the
    // box.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    // Returns the x offset where the text starts: the indicator's width plus the spacing between
    // box and text, both taken from the style.
    int textLinks() const
    {
        return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
             + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    }
};

// An option group: radio buttons named name(0), name(1), ... in a layout.
QButtonGroup *neueGruppe(QObject *owner, const char *name, const QStringList &texte, QBoxLayout *layout)
{
    // The group is a child of owner and ends with it. Each button's id equals its index, so
    // checkedId() returns the chosen index, or -1 when none is chosen.
    auto *gruppe = new QButtonGroup(owner);
    gruppe->setObjectName(QLatin1String(name));
    for (int i = 0; i < texte.size(); ++i) {
        auto *knopf = new QRadioButton(texte[i]);
        knopf->setObjectName(feldname(name, i));
        gruppe->addButton(knopf, i);
        layout->addWidget(knopf);
    }
    return gruppe;
}

void gruppeSetzen(QButtonGroup *gruppe, int index)
{
    // The index is used only when it is non-negative and a button with that id exists.
    if (index >= 0 && gruppe->button(index)) {
        gruppe->button(index)->setChecked(true);
        return;
    }
    // A value outside the group: no button is chosen.
    gruppe->setExclusive(false);
    for (QAbstractButton *b : gruppe->buttons())
        b->setChecked(false);
    gruppe->setExclusive(true);
}

void setzeText(QLineEdit *feld, const QString &text)
{
    // An unchanged field is not rewritten. setText would move the cursor to the end, clear the
    // undo history and reset the modified flag of the field the user is in.
    if (feld->text() != text)
        feld->setText(text);
}

} // namespace

KO_Einstellungen::KO_Einstellungen(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KO_Einstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setModal(true);
    // The order matters: the controls are built, the logic loads, and then vonLogik fills the
    // controls, which must already exist.
    aufbauen();
    m_logik.oeffnen();
    vonLogik();
    m_calend->setSelectedDate(m_logik.calendDatum());
    {
        // The blocker keeps the first setCurrentIndex from running the tab-change handler below,
        // which would store the settings before anything changed.
        const QSignalBlocker block(m_sstab);
        m_sstab->setCurrentIndex(m_logik.sstab);
    }
    // Storing at every change of tab keeps the slots as the controls show them.
    connect(m_sstab, &QTabWidget::currentChanged, this, [this](int index) {
        // Controls are copied into the logic before the new index is set. The store then writes
        // what the page just left showed, together with the current tab.
        nachLogik();
        m_logik.sstab = index;
        schreibaktion(*m_ctx.ui, [this] { m_logik.speichern(); }, QStringLiteral("Die Einstellungen"));
    });
    // The window is as wide as its pages with each check box on one line; where the screen has
    // less room, that width gives way (Grundfenster) and the long check boxes wrap.
    ensurePolished();
    // The hint is taken once here, from the pages as built. Later changes to a page do not alter
    // this minimum.
    setMinimumWidth(sizeHint().width());
}

void KO_Einstellungen::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    m_sstab = new QTabWidget;
    m_sstab->setObjectName(QStringLiteral("sstab"));
    // The order of addTab fixes the tab indexes that m_logik.sstab holds and that the constructor
    // restores.
    m_sstab->addTab(betriebsdatenTab(), QStringLiteral("&Betriebsdaten + HIT"));
    m_sstab->addTab(zyklusTab(), QStringLiteral("Zyklusdaten"));
    m_sstab->addTab(mlpTab(), QStringLiteral("Milchdaten MLP"));
    m_sstab->addTab(futterTab(), QStringLiteral("Futterdaten"));
    m_sstab->addTab(sonstigeTab(), QStringLiteral("Sonstige Einst."));
    m_sstab->addTab(leistungsgruppeTab(), QStringLiteral("Leistungsgruppe"));
    m_sstab->addTab(berichteTab(), QStringLiteral("Berichte/Listen"));
    m_sstab->addTab(vorgabenTab(), QStringLiteral("Standard-Vorgaben"));
    haupt->addWidget(m_sstab);

    // The key filters and leave rules of the number fields.
    for (int i = 0; i < 9; ++i)
        eingabefeldEinrichten(m_tzahl[i], Tastenfilter::Ziffern, true,
                              [this, i] { mitLogik([this, i] { m_logik.tzahlVerlassen(i); }); });
    for (int i = 0; i < 9; ++i)
        eingabefeldEinrichten(m_tzahlmlp[i],
                              EinstellungenLogik::tzahlmlpDezimal(i) ? Tastenfilter::Dezimal : Tastenfilter::Ziffern,
                              true, [this, i] { mitLogik([this, i] { m_logik.tzahlmlpVerlassen(i); }); });
    for (int i = 0; i < 7; ++i)
        eingabefeldEinrichten(m_tzahlfutter[i],
                              EinstellungenLogik::tzahlfutterDezimal(i) ? Tastenfilter::Dezimal : Tastenfilter::Ziffern,
                              true, [this, i] { mitLogik([this, i] { m_logik.tzahlfutterVerlassen(i); }); });

    auto *knoepfe = new QHBoxLayout;
    m_hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    // The button is named "ok" but captioned "&Schließen". It runs schliessen, not the base
    // window's close path, and is marked alsSchliessknopf.
    auto *ok = knopf(QStringLiteral("ok"), QStringLiteral("&Schließen"));
    knoepfe->addWidget(m_hilfe);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    haupt->addLayout(knoepfe);
    connect(m_hilfe, &QPushButton::clicked, this, [this] { m_logik.hilfe(); });
    connect(ok, &QPushButton::clicked, this, &KO_Einstellungen::schliessen);
    alsSchliessknopf(ok);
}

template <typename F> void KO_Einstellungen::mitLogik(F handler)
{
    // Once schliessen has set the flag, leave rules fired by focus moving away as the window
    // closes do nothing. The values already copied are therefore not touched again.
    if (m_geschlossen)
        return;
    // The logic first receives what the controls show, then the action runs, then the controls
    // show any values the logic changed.
    nachLogik();
    handler();
    vonLogik();
}

QWidget *KO_Einstellungen::betriebsdatenTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *form = new QFormLayout;
    const QString beschriftungen[] = {
        QStringLiteral("Betriebsnummer lt. HIT:"), QStringLiteral("Betriebsinhaber:"), QStringLiteral("Straße:"),
        QStringLiteral("PLZ + Wohnort:"),          QStringLiteral("Telefon:"),         QStringLiteral("Beliebige Bemerkung:"),
    };
    // The six business-data fields have no length limit and no key filter. Unlike the number
    // fields, they have no leave handler.
    for (int i = 0; i < 6; ++i) {
        m_t[i] = neuesFeld(feldname("t", i), beschriftungen[i]);
        eingabefeldEinrichten(m_t[i], Tastenfilter::Keiner, true);
        form->addRow(neueBeschriftung(beschriftungen[i], m_t[i]), m_t[i]);
    }
    layout->addLayout(form);

    auto *hitLabel = new QLabel(QStringLiteral("Die Meldungen lt. HIT für Geburtenzugang, Zugang, Abgang sind wie folgt "
                                               "in die Meldedateien abzulegen:"));
    hitLabel->setWordWrap(true);
    layout->addWidget(hitLabel);
    auto *hit = new QVBoxLayout;
    // The ids 0, 1 and 2 follow the order of the texts: on prompt, always, never.
    m_optihit = neueGruppe(this, "optihit",
                           {QStringLiteral("Nur nach Sicherheitsabfrage"), QStringLiteral("Immer"), QStringLiteral("Nie")},
                           hit);
    layout->addLayout(hit);

    auto *cominfo = knopf(QStringLiteral("cominfo"), QStringLiteral("Hit-Exportdaten prüfen"));
    auto *zuordnen = knopf(QStringLiteral("betrnummerzuordnen"),
                                QStringLiteral("Betriebsnr. auf alle selektierten Tiere kopieren"));
    // Each button as wide as its text; the page is as wide as the window's widest page.
    layout->addWidget(cominfo, 0, Qt::AlignLeft);
    layout->addWidget(zuordnen, 0, Qt::AlignLeft);
    layout->addStretch();
    // Moving the focus to the button first lets a field left by the button's shortcut run its
    // leave rule before the action, as in schliessen.
    connect(cominfo, &QPushButton::clicked, this, [this] { fokusAufKnopf(); mitLogik([this] { m_logik.exportdatenPruefen(); }); });
    connect(zuordnen, &QPushButton::clicked, this, [this] { fokusAufKnopf(); mitLogik([this] { m_logik.betriebsnummerZuordnen(); }); });
    return seite;
}

QWidget *KO_Einstellungen::zyklusTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *abstaende = new QGroupBox(QStringLiteral("Abstände (Tage) zwischen den verschiedenen Zyklen"));
    auto *form = new QFormLayout(abstaende);
    const QString beschriftungen[] = {
        QStringLiteral("Anzahl Tage zwischen Kalbung und Rindern:"),
        QStringLiteral("Anzahl Tage zwischen Kalbung und Besamung:"),
        QStringLiteral("Anzahl Tage zwischen Besamung und Trächtigkeitsfeststellung:"),
        QStringLiteral("Anzahl Tage zwischen Besamung und Trockenstellung:"),
        QStringLiteral("Anzahl Tage zwischen Besamung und Kalbung (Trächtigkeitsdauer):"),
        QStringLiteral("Anzahl Tage zwischen dem Geburtsdatum und der ersten Besamung:"),
        QStringLiteral("Anzahl der Toleranztage für die Zyklusdatenprüfung:"),
    };
    for (int i = 0; i < 7; ++i) {
        // Only indexes 0 to 6 of m_tzahl are on this page. Each field's length comes from the
        // logic's tzahlLaenge.
        m_tzahl[i] = neuesFeld(feldname("tzahl", i), beschriftungen[i], EinstellungenLogik::tzahlLaenge[i]);
        form->addRow(neueBeschriftung(beschriftungen[i], m_tzahl[i]), m_tzahl[i]);
    }
    layout->addWidget(abstaende);

    auto *sonstige = new QGroupBox(QStringLiteral("Sonstige Zykluseinstellungen"));
    auto *sl = new QVBoxLayout(sonstige);
    m_kon[0] = neueBox(feldname("kon", 0), QStringLiteral("Bei Zyklusdateneingaben die Zyklusabstände gegenseitig prüfen"));
    m_kon[1] = neueBox(feldname("kon", 1), QStringLiteral("Bei Zyklusdateneingaben die Abstände zum Geburtsdatum prüfen"));
    sl->addWidget(m_kon[0]);
    sl->addWidget(m_kon[1]);
    layout->addWidget(sonstige);

    // The standard buttons are numbered 0 to 3 by page, and each passes its page's number to
    // m_logik.standard.
    auto *standard = knopf(feldname("standard", 0), QStringLiteral("Standard-Einstellung"));
    layout->addWidget(standard, 0, Qt::AlignRight);
    layout->addStretch();
    connect(standard, &QPushButton::clicked, this, [this] { fokusAufKnopf(); mitLogik([this] { m_logik.standard(0); }); });
    return seite;
}

QWidget *KO_Einstellungen::mlpTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *pruefung = new QGroupBox(QStringLiteral("MLP-Prüfungsdaten (Tagesabstände)"));
    auto *pform = new QFormLayout(pruefung);
    auto *molkerei = new QGroupBox(QStringLiteral("Qualitäts- und Preisvorgaben der Molkerei"));
    auto *mform = new QFormLayout(molkerei);
    const QString beschriftungen[] = {
        QStringLiteral("Anrechenbare Melktage für die 305-Tage-Leistung:"),
        QStringLiteral("Anzahl der maximalen Melktage je Laktation:"),
        QStringLiteral("Max. zu berücksichtigende Tagesabstände für die MLP-Prüfungen (0=reelle Prüfungsabstände):"),
        QStringLiteral("Durchschnittlicher Wert (Verkaufspreis) je Liter Milch:"),
        QStringLiteral("Durchschnittliche Fett-Qualitätsvorgabe der Molkerei in %:"),
        QStringLiteral("Durchschnittliche Eiweiß-Qualitätsvorgabe der Molkerei in %:"),
        QStringLiteral("Geldunterschied je 0,1 % Fettabweichung:"),
        QStringLiteral("Geldunterschied je 0,1 % Eiweißabweichung:"),
        QStringLiteral("Durchschnittliche Anzahl Melktage bei MLP-Messung:"),
    };
    // All nine MLP fields are built first and then split across two boxes: 0, 1, 2 and 8 for the
    // test intervals, 3 to 7 for the dairy's figures. Each field keeps its logic index whichever
    // box holds it.
    for (int i = 0; i < 9; ++i)
        m_tzahlmlp[i] = neuesFeld(feldname("tzahlmlp", i), beschriftungen[i], EinstellungenLogik::tzahlmlpLaenge[i]);
    for (int i : {0, 1, 2, 8})
        pform->addRow(neueBeschriftung(beschriftungen[i], m_tzahlmlp[i]), m_tzahlmlp[i]);
    for (int i = 3; i <= 7; ++i)
        mform->addRow(neueBeschriftung(beschriftungen[i], m_tzahlmlp[i]), m_tzahlmlp[i]);
    layout->addWidget(pruefung);
    layout->addWidget(molkerei);
    auto *standard = knopf(feldname("standard", 1), QStringLiteral("Standard-Einstellung"));
    layout->addWidget(standard, 0, Qt::AlignRight);
    layout->addStretch();
    connect(standard, &QPushButton::clicked, this, [this] { fokusAufKnopf(); mitLogik([this] { m_logik.standard(1); }); });
    return seite;
}

QWidget *KO_Einstellungen::futterTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *rahmen = new QGroupBox(QStringLiteral("Futter-Voreinstellung zur Futterrationsberechnung"));
    auto *rl = new QVBoxLayout(rahmen);
    auto *form = new QFormLayout;
    const QString beschriftungen[] = {
        QStringLiteral("Rohproteinbedarf (RP bzw. VE) zu Selbsterhaltung des Tieres:"),
        QStringLiteral("MegaJoulebedarf (MJ/NEL) zu Selbsterhaltung des Tieres:"),
        QStringLiteral("Rohproteinbedarf (RP bzw. VE) je Liter Milch:"),
        QStringLiteral("MegaJoulebedarf (MJ/NEL)  je Liter Milch:"),
        QStringLiteral("Maximale Milchmenge für die Futterrationsberechnungen (Liter):"),
        QStringLiteral("Maximal täglich zu verfütternde Trockensubstanz (TS) je Tier (kg):"),
        QStringLiteral("Mindestens täglich zu verfütternder Rohfaseranteil (RF) je Tier (Gramm):"),
    };
    for (int i = 0; i < 7; ++i) {
        m_tzahlfutter[i] = neuesFeld(feldname("tzahlfutter", i), beschriftungen[i],
                                     EinstellungenLogik::tzahlfutterLaenge[i]);
        form->addRow(neueBeschriftung(beschriftungen[i], m_tzahlfutter[i]), m_tzahlfutter[i]);
    }
    rl->addLayout(form);
    auto *standard = knopf(feldname("standard", 2), QStringLiteral("Standard-Einstellung"));
    // On this page the standard button sits inside the frame, under the form.
    rl->addWidget(standard, 0, Qt::AlignRight);
    layout->addWidget(rahmen);
    layout->addStretch();
    connect(standard, &QPushButton::clicked, this, [this] { fokusAufKnopf(); mitLogik([this] { m_logik.standard(2); }); });
    return seite;
}

QWidget *KO_Einstellungen::sonstigeTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    // konsonst indexes are spread over two pages: 0 and 3 here, 1, 2 and 4 in berichteTab, and 5
    // to 10 further down here. nachLogik reads all eleven, so every index from 0 to 10 must be
    // built.
    m_konsonst[0] = neueBox(feldname("konsonst", 0),
                            QStringLiteral("Bei Tiereingaben eine Meldung bei korrekter Tierübernahme ausgeben"));
    m_konsonst[3] = neueBox(feldname("konsonst", 3),
                            QStringLiteral("Bei Besamungs-Änderung Kesselvorräte automatisch korrigieren"));
    layout->addWidget(m_konsonst[0]);
    layout->addWidget(m_konsonst[3]);
    auto *kessel = new QVBoxLayout;
    // The ids 0 to 2 of optix follow the order of the three hint texts.
    m_optix = neueGruppe(this, "optix",
                         {QStringLiteral("Keinen Hinweis über den Kesselstand bei Besamungseingaben"),
                          QStringLiteral("Hinweis, wenn die Mindest-Kesselbestände unterschritten werden"),
                          QStringLiteral("Bei Besamungen immer einen Hinweis über den aktuellen Kesselstand")},
                         kessel);
    layout->addLayout(kessel);

    auto *datum = new QGroupBox(QStringLiteral("Aktuelles Datum"));
    auto *dl = new QVBoxLayout(datum);
    auto *zeile = new QHBoxLayout;
    m_tdat = neuesFeld(QStringLiteral("tdat"), QStringLiteral("Aktuelles Datum"), EinstellungenLogik::tdatLaenge);
    auto *calender = knopf(QStringLiteral("calender"), QStringLiteral("..."));
    calender->setAccessibleName(QStringLiteral("Kalender"));
    zeile->addWidget(m_tdat);
    zeile->addWidget(calender);
    zeile->addStretch();
    dl->addLayout(zeile);
    // The calendar sits in the date frame under the box; a picked day passes the logic's date rule.
    auto *kalender = new Monatskalender(datum, true);
    kalender->setPlatzFest(true);
    // The calendar widget is taken out of the Monatskalender and placed in the date frame. Its
    // visibility is mirrored in m_logik.calendSichtbar.
    m_calend = kalender->kalender();
    dl->addWidget(m_calend);
    layout->addWidget(datum);
    // Leaving the box runs the working-date rule (an empty box falls back to the working date);
    // Enter does not move on here.
    Datumsfeld::einrichten(m_tdat, Datumsverhalten{{}, {}, [this] { mitLogik([this] { m_logik.tdatVerlassen(); }); },
                                                   [this] {
                                                       // This handler hides the calendar and clears
                                                       // calendSichtbar together, so the logic and the
                                                       // screen agree.
                                                       m_calend->setVisible(false);
                                                       m_logik.calendSichtbar = false;
                                                   },
                                                   false});
    // textEdited fires only for the user's typing, not for setText, so filling the box in vonLogik
    // does not hide the calendar.
    connect(m_tdat, &QLineEdit::textEdited, this, [this] {
        m_calend->setVisible(false);
        m_logik.calendSichtbar = false;
    });
    kalender->anbinden(calender, m_tdat);
    // After the click, the calendar's visibility is recorded so that calendSichtbar matches what
    // is shown.
    connect(calender, &QPushButton::clicked, this, [this] { m_logik.calendSichtbar = m_calend->isVisible(); });
    connect(kalender, &Monatskalender::gewaehlt, this, [this](QLineEdit *, QDate tag) {
        // The picked day goes through the logic's rule inside mitLogik. The focus then returns to
        // the date box.
        mitLogik([this, tag] { m_logik.calendTagGewaehlt(tag); });
        m_tdat->setFocus();
    });

    const std::pair<int, QString> boxen[] = {
        {5, QStringLiteral("Die Bewegungsdaten bei der Dateneingabe nach Datum absteigend sortieren (statt nach Datum "
                           "aufsteigend)")},
        {6, QStringLiteral("Löschen von Datensätzen nur nach Sicherheitsabfrage")},
        {7, QStringLiteral("Beim einfügen / ändern und löschen von Datensätzen (egal welcher Art) einen Quittungston "
                           "erzeugen")},
        {8, QStringLiteral("Bei jedem Programmstart die anstehenden Termine für die nächsten 7 Tage berechnen und "
                           "anzeigen (nur Rindern, Besamung, Trächtigkeit, Trockenstellung, Kalbung - unabhängig vom "
                           "Arbeitsplan).")},
        {9, QStringLiteral("Diese Aktion (Termine anzeigen) ohne vorherigen Hinweis automatisch ausführen.")},
        {10, QStringLiteral("Info beim Programmstart bezüglich Tieranzeige nicht einblenden (auch wenn nicht alle Tiere "
                            "ausgewählt sind)")},
    };
    // Boxes 5 to 10 carry long texts and wrap. The vertical Minimum policy lets each box grow to
    // the height of its wrapped lines but never shrink below its hint.
    for (const auto &[i, text] : boxen) {
        auto *box = new UmbruchKaestchen(text);
        box->setObjectName(feldname("konsonst", i));
        box->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));
        m_konsonst[i] = box;
        layout->addWidget(box);
    }
    auto *form = new QFormLayout;
    const QString sicherung = QStringLiteral("Abstand zwischen den Datensicherungen in Tagen:");
    // The last number field, m_tzahl[8], stands on this page in its own form.
    m_tzahl[8] = neuesFeld(feldname("tzahl", 8), sicherung, EinstellungenLogik::tzahlLaenge[8]);
    form->addRow(neueBeschriftung(sicherung, m_tzahl[8]), m_tzahl[8]);
    layout->addLayout(form);
    auto *standard = knopf(feldname("standard", 3), QStringLiteral("Standard-Einstellung"));
    layout->addWidget(standard, 0, Qt::AlignRight);
    layout->addStretch();
    connect(standard, &QPushButton::clicked, this, [this] { fokusAufKnopf(); mitLogik([this] { m_logik.standard(3); }); });
    return seite;
}

QWidget *KO_Einstellungen::leistungsgruppeTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *text = new QLabel(QStringLiteral(
        "In Kerfa 7.0 wurde die Leistungsgruppe anhand einer Zusatzkennung im Namen (HL, NL...) bestimmt. Ab Kerfa 8.0 "
        "können Sie jedem Tier eine beliebige Leistungskennung mit einer Länge von bis zu 20 Zeichen zuordnen. Diese "
        "wird in einer seperaten Spalte (nicht mehr im Namen) mitverwaltet. Sie können mit den folgenden Schalter "
        "direkt in das Modul für die Leistungsgruppierung springen und die Leistungsgruppen festlegen und zuordnen."));
    text->setWordWrap(true);
    layout->addWidget(text);
    m_lgruppe = knopf(QStringLiteral("com_lgruppe"), QStringLiteral("Leistungsgruppen definieren und zuordnen"));
    layout->addWidget(m_lgruppe, 0, Qt::AlignLeft);
    layout->addStretch();
    // Whether this button is enabled is decided in showEvent from the logic's hook.
    connect(m_lgruppe, &QPushButton::clicked, this, [this] { m_logik.leistungsgruppen(); });
    return seite;
}

QWidget *KO_Einstellungen::berichteTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *listen = new QGroupBox(QStringLiteral("Listen darstellen in..."));
    auto *ll = new QVBoxLayout(listen);
    m_opti = neueGruppe(this, "opti",
                        {QStringLiteral("Zwischenliste, umd die Daten nochmals umzusortieren und wahlweise an einen "
                                        "Explorer, an Excel oder an Texteditor weiterzugeben."),
                         QStringLiteral("Direkt an Kerfa-Explorer weiterleiten "),
                         QStringLiteral("Direkt an Kerfa-Texteditor weiterleiten")},
                        ll);
    layout->addWidget(listen);

    auto *kopf = new QGroupBox(QStringLiteral("Folgende Daten im Berichtskopf schreiben"));
    auto *kl = new QVBoxLayout(kopf);
    m_konsonst[1] = neueBox(feldname("konsonst", 1), QStringLiteral("Datum in Berichtskopf schreiben"));
    m_konsonst[2] = neueBox(feldname("konsonst", 2), QStringLiteral("Seite x von x in den Berichten ausgeben"));
    m_konsonst[4] = neueBox(feldname("konsonst", 4),
                            QStringLiteral("Anzahl Datensätze auf der letzten Berichtseite mit ausgeben"));
    kl->addWidget(m_konsonst[1]);
    kl->addWidget(m_konsonst[2]);
    kl->addWidget(m_konsonst[4]);
    const QString zusatz = QStringLiteral("Zusätzlich folgenden Text im Berichtskopf schreiben");
    m_tsonst0 = neuesFeld(feldname("tsonst", 0), zusatz);
    // This caption stands in a vertical box, not a form, so as a Spaltenbeschriftung it acts as a
    // plain word-wrapping label above its field.
    kl->addWidget(neueBeschriftung(zusatz, m_tsonst0));
    kl->addWidget(m_tsonst0);
    layout->addWidget(kopf);

    auto *form = new QFormLayout;
    const QString zeilen = QStringLiteral("Anzahl Datenzeilen je Seite (nur gültig für Explorer):");
    m_tzahl[7] = neuesFeld(feldname("tzahl", 7), zeilen, EinstellungenLogik::tzahlLaenge[7]);
    form->addRow(neueBeschriftung(zeilen, m_tzahl[7]), m_tzahl[7]);
    const QString trenner = QStringLiteral("Tabellentrennzeichen bei Kerfa-Texteditor:");
    m_kom = new QComboBox;
    m_kom->setObjectName(QStringLiteral("kom"));
    // The combo is editable with NoInsert, so a typed separator stays as edit text and is not
    // added to the entries. nachLogik reads currentText, so the typed value is what the logic
    // receives.
    m_kom->setEditable(true);
    m_kom->setInsertPolicy(QComboBox::NoInsert);
    m_kom->addItems(EinstellungenLogik::komEintraege());
    m_kom->setAccessibleName(QStringLiteral("Tabellentrennzeichen bei Kerfa-Texteditor"));
    // The box is as wide as eight zeros plus 40 pixels, which leaves room for the drop-down arrow.
    m_kom->setMaximumWidth(m_kom->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 40);
    form->addRow(neueBeschriftung(trenner, m_kom), m_kom);
    layout->addLayout(form);
    layout->addStretch();
    return seite;
}

QWidget *KO_Einstellungen::vorgabenTab()
{
    auto *seite = new QWidget;
    auto *layout = new QVBoxLayout(seite);
    auto *rahmen = new QGroupBox(QStringLiteral("Standard-Vorgaben für die Eingabemodule (Bewegungsdaten)"));
    auto *form = new QFormLayout(rahmen);
    // Each drop-down as wide as its longest entry, not as the window's widest page.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const QString beschriftungen[] = {
        QStringLiteral("Kosten bei Rindernbuchungen:"),     QStringLiteral("Kosten bei Trächtigkeitsbuchungen:"),
        QStringLiteral("Kosten bei Trockenstellungen:"),    QStringLiteral("Kosten bei Kalbungen:"),
        QStringLiteral("Wert je Kalb bei Kalbungen:"),      QStringLiteral("Geburtsgewicht je Kalb bei Kalbungen:"),
    };
    for (int i = 0; i < 6; ++i) {
        // The six default fields take decimals, and each runs its own leave rule through mitLogik.
        m_tzahlvorgabe[i] = neuesFeld(feldname("tzahlvorgabe", i), beschriftungen[i],
                                      EinstellungenLogik::tzahlvorgabeLaenge);
        eingabefeldEinrichten(m_tzahlvorgabe[i], Tastenfilter::Dezimal, true,
                              [this, i] { mitLogik([this, i] { m_logik.tzahlvorgabeVerlassen(i); }); });
        form->addRow(neueBeschriftung(beschriftungen[i], m_tzahlvorgabe[i]), m_tzahlvorgabe[i]);
    }
    const QString combos[] = {QStringLiteral("Tierrasse bei Kalbungen:"),
                              QStringLiteral("Geburtsverlauf t. HIT bei Kalbungen:"),
                              QStringLiteral("Verbleib lt. HIT bei Kalbungen:")};
    for (int i = 0; i < 3; ++i) {
        // The three drop-downs start empty here. vonLogik fills them from m_logik.komvorListe.
        m_komvor[i] = new QComboBox;
        m_komvor[i]->setObjectName(feldname("komvor", i));
        QString name = combos[i];
        // chop(1) removes the trailing colon that every caption in combos ends with.
        name.chop(1);
        m_komvor[i]->setAccessibleName(name);
        form->addRow(neueBeschriftung(combos[i], m_komvor[i]), m_komvor[i]);
    }
    layout->addWidget(rahmen);
    layout->addStretch();

    return seite;
}

void KO_Einstellungen::nachLogik()
{
    // Every control is copied into the logic field with the same index. A group with nothing
    // chosen gives -1, and an empty drop-down gives index -1.
    for (int i = 0; i < 6; ++i)
        m_logik.t[i] = m_t[i]->text();
    m_logik.optihit = m_optihit->checkedId();
    for (int i = 0; i < 9; ++i) {
        m_logik.tzahl[i] = m_tzahl[i]->text();
        m_logik.tzahlmlp[i] = m_tzahlmlp[i]->text();
    }
    for (int i = 0; i < 2; ++i)
        m_logik.kon[i] = m_kon[i]->isChecked();
    for (int i = 0; i < 7; ++i)
        m_logik.tzahlfutter[i] = m_tzahlfutter[i]->text();
    for (int i = 0; i < 11; ++i)
        m_logik.konsonst[i] = m_konsonst[i]->isChecked();
    m_logik.optix = m_optix->checkedId();
    m_logik.tdat = m_tdat->text();
    // The calendar's visibility is stored as well, so vonLogik can restore it after an action.
    m_logik.calendSichtbar = m_calend->isVisible();
    m_logik.opti = m_opti->checkedId();
    m_logik.tsonst0 = m_tsonst0->text();
    m_logik.kom = m_kom->currentText();
    for (int i = 0; i < 6; ++i)
        m_logik.tzahlvorgabe[i] = m_tzahlvorgabe[i]->text();
    for (int i = 0; i < 3; ++i)
        m_logik.komvor[i] = m_komvor[i]->currentIndex();
}

void KO_Einstellungen::vonLogik()
{
    // This mirrors nachLogik field by field. Text is written only where it differs (setzeText),
    // and groups with an index outside their buttons show nothing chosen.
    for (int i = 0; i < 6; ++i)
        setzeText(m_t[i], m_logik.t[i]);
    gruppeSetzen(m_optihit, m_logik.optihit);
    for (int i = 0; i < 9; ++i) {
        setzeText(m_tzahl[i], m_logik.tzahl[i]);
        setzeText(m_tzahlmlp[i], m_logik.tzahlmlp[i]);
    }
    for (int i = 0; i < 2; ++i)
        m_kon[i]->setChecked(m_logik.kon[i]);
    for (int i = 0; i < 7; ++i)
        setzeText(m_tzahlfutter[i], m_logik.tzahlfutter[i]);
    for (int i = 0; i < 11; ++i)
        m_konsonst[i]->setChecked(m_logik.konsonst[i]);
    gruppeSetzen(m_optix, m_logik.optix);
    setzeText(m_tdat, m_logik.tdat);
    m_calend->setVisible(m_logik.calendSichtbar);
    gruppeSetzen(m_opti, m_logik.opti);
    setzeText(m_tsonst0, m_logik.tsonst0);
    // setEditText runs only when the text differs, so an unchanged separator is left alone while
    // the user edits it.
    if (m_kom->currentText() != m_logik.kom)
        m_kom->setEditText(m_logik.kom);
    for (int i = 0; i < 6; ++i)
        setzeText(m_tzahlvorgabe[i], m_logik.tzahlvorgabe[i]);
    for (int i = 0; i < 3; ++i) {
        // A drop-down is refilled only when its entry count differs from the logic's list. Signals
        // are blocked while it is cleared and refilled, so no index changes are emitted halfway
        // through.
        if (m_komvor[i]->count() != m_logik.komvorListe[i].size()) {
            const QSignalBlocker block(m_komvor[i]);
            m_komvor[i]->clear();
            m_komvor[i]->addItems(m_logik.komvorListe[i]);
        }
        m_komvor[i]->setCurrentIndex(m_logik.komvor[i]);
    }
}

void KO_Einstellungen::fokusAufKnopf()
{
    // sender() is the clicked button only when this runs from a button's signal. Otherwise the
    // cast gives null and the focus stays where it is.
    if (auto *knopf = qobject_cast<QPushButton *>(sender()); knopf && !knopf->hasFocus())
        knopf->setFocus(Qt::OtherFocusReason);
}

void KO_Einstellungen::showEvent(QShowEvent *event)
{
    // Both hooks are checked on every show, so a hook set after construction takes effect.
    m_hilfe->setEnabled(bool(m_logik.hilfeAnzeigen));
    m_lgruppe->setEnabled(bool(m_logik.leistungsgruppierungAnzeigen));
    Grundfenster::showEvent(event);
}

void KO_Einstellungen::reject()
{
    // There is no cancel; the window is left through "&Schließen" only.
}

void KO_Einstellungen::schliessen()
{
    // A field left by a shortcut key still runs its leave rule before everything is stored.
    fokusAufKnopf();
    // From here on, mitLogik ignores leave rules fired by focus moving during the close.
    m_geschlossen = true;
    nachLogik();
    m_logik.sstab = m_sstab->currentIndex();
    // A failed write keeps the window open with everything typed, so nothing is lost.
    if (!schreibaktion(*m_ctx.ui, [this] { m_logik.schliessen(); }, QStringLiteral("Die Einstellungen"))) {
        // Clearing the flag lets the fields' leave rules work again while the window stays open.
        m_geschlossen = false;
        return;
    }
    // The window ends through QDialog's accept, not through the base window's close path.
    accept();
}

} // namespace kerfa
