#include "bedienhilfen.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace kerfa {

namespace {

// The dynamic property that carries a value display's caption (set by wertanzeige).
constexpr char kBeschriftung[] = "kerfaBeschriftung";

// The text a label shows, without markup.
QString angezeigterText(const QLabel *label)
{
    const QString text = label->text();
    const bool reich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!reich)
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QString ohneKuerzel(QString text)
{
    // "&&" stands for a shown "&"; a single "&" marks the shortcut letter.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// A value display: the caption, then the text shown. Qt announces every setText of a label
// without an accessible name as a change of its name, so the name follows the value.
class WertanzeigeZugang : public QAccessibleWidget
{
public:
    explicit WertanzeigeZugang(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(object());
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!label->accessibleName().isEmpty())
            return label->accessibleName();
        const QString beschriftung = wertanzeigeBeschriftung(label);
        const QString wert = angezeigterText(label).simplified();
        if (beschriftung.isEmpty() || beginntMitBeschriftung(wert, beschriftung))
            return wert;
        return wert.isEmpty() ? beschriftung : beschriftung + u' ' + wert;
    }

private:
    // A text that names its caption itself ("Hinweis: ..." under the caption "Hinweis") is read
    // once: the caption in front would be read as a repeated word.
    static bool beginntMitBeschriftung(const QString &wert, QString beschriftung)
    {
        beschriftung = beschriftung.simplified();
        while (beschriftung.endsWith(u':'))
            beschriftung.chop(1);
        if (beschriftung.isEmpty() || !wert.startsWith(beschriftung, Qt::CaseInsensitive))
            return false;
        return wert.size() == beschriftung.size() || !wert.at(beschriftung.size()).isLetterOrNumber();
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto out = QAccessibleWidget::relations(match);
        const auto *label = static_cast<const QLabel *>(object());
        if ((match & QAccessible::Labelled) && label->buddy())
            if (QAccessibleInterface *buddy = QAccessible::queryAccessibleInterface(label->buddy()))
                out.append({buddy, QAccessible::Labelled});
        return out;
    }
};

// A frame is named by its own caption; Qt's interface would name a frame without an accessible
// name by the caption of the frame it stands in.
class RahmenZugang : public QAccessibleWidget
{
public:
    explicit RahmenZugang(QGroupBox *rahmen) : QAccessibleWidget(rahmen, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *rahmen = static_cast<const QGroupBox *>(object());
        if (t == QAccessible::Name)
            return rahmen->accessibleName().isEmpty() ? ohneKuerzel(rahmen->title()) : rahmen->accessibleName();
        return QAccessibleWidget::text(t);
    }

    // A caption labels the controls in the frame, but not the frames in it (they carry their own);
    // the frame itself is not labelled by the frame around it.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> out;
        for (const auto &r : QAccessibleWidget::relations(match))
            if (!(r.second & QAccessible::Label) || !qobject_cast<QGroupBox *>(r.first->object()))
                out.append(r);
        const auto *rahmen = static_cast<const QGroupBox *>(object());
        if ((match & QAccessible::Labelled) && !rahmen->title().isEmpty())
            for (QWidget *kind : rahmen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!kind->isWindow() && !qobject_cast<QGroupBox *>(kind))
                    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(kind))
                        out.append({iface, QAccessible::Labelled});
        return out;
    }
};

// Where the notices of the helpers below go: to the platform's bridge, or to a test.
Bedienhilfenmeldung &meldungsweg()
{
    static Bedienhilfenmeldung weg = [](QAccessibleEvent *meldung) { QAccessible::updateAccessibility(meldung); };
    return weg;
}

// A drop-down, named as every other input: by its accessible name, else by the label it is the
// buddy of (else the caption of the frame it stands in); its value is the text it holds. Qt's own
// interface names a drop-down on Linux by its current text (the caption only in a labelled-by
// relation), so a screen reader announced "W" for "Geschlecht:". Children, actions and states are
// those of Qt's interface: the list of items, the text line of an editable one (which also stands
// for its focus), "ShowMenu" and "Press" opening or closing the list, expanded while it is open.
//
// A screen reader reads a drop-down's entry from the text line of an editable one, else from the
// one selected item of its list, else from the drop-down's own text. Over the AT-SPI bus of Qt 6.4
// a list offers no selection, so a drop-down that is only picked from offers its entry as a text
// of its own (the Text interface), and every change of its entry, by the user or the program, is
// announced as a change of that text: the new entry inserted in front, then the old one removed
// behind it, so a client that follows the text holds the new entry after each notice. While the
// drop-down has the focus its entry stands selected as a whole (it is what the user has chosen),
// so a screen reader reads a new entry as the selected text it is; the old one, no longer
// selected, goes without a word. An editable one leaves all this to its text line.
//
// The notice goes out once the change's own handling is done (the events then queued run first):
// a window that reloads its form for the user's pick (a year, a kind) sends the notices of that
// reload at once, and a screen reader that gets them after the entry's notice dropped the entry
// among them. Several changes in one go are told as one, from the entry told last to the entry held.
class AuswahlZugang : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AuswahlZugang(QComboBox *auswahl)
        : QAccessibleWidget(auswahl, QAccessible::ComboBox), m_angesagt(auswahl->currentText())
    {
        m_verbindung = QObject::connect(auswahl, &QComboBox::currentTextChanged, &m_kontext,
                                        [this](const QString &) { eintragGeaendert(); });
    }
    ~AuswahlZugang() override { QObject::disconnect(m_verbindung); }

    QComboBox *auswahl() const { return static_cast<QComboBox *>(object()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return nurAuswahl() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            // Without any caption, the value is all there is to read.
            return name.isEmpty() ? wert() : name;
        }
        case QAccessible::Value:
            return wert();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return auswahl()->isEditable() && auswahl()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(auswahl()->view());
        if (index == 1 && childCount() == 2)
            return QAccessible::queryAccessibleInterface(auswahl()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *kind) const override
    {
        if (!kind)
            return -1;
        if (kind->object() == auswahl()->view())
            return 0;
        if (childCount() == 2 && kind->object() == auswahl()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (childCount() == 2) {
            const QLineEdit *zeile = auswahl()->lineEdit();
            if (QRect(zeile->mapToGlobal(QPoint(0, 0)), zeile->size()).contains(x, y))
                return child(1);
        }
        return nullptr;
    }

    // The text line of an editable drop-down never takes the focus itself (the drop-down is its
    // focus proxy); it is what the focus stands on.
    QAccessibleInterface *focusChild() const override { return childCount() == 2 ? child(1) : nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = auswahl()->view() && auswahl()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString &aktion) const override
    {
        if (aktion == showMenuAction() || aktion == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }

    void doAction(const QString &aktion) override
    {
        if (aktion != showMenuAction() && aktion != pressAction())
            return;
        if (auswahl()->view()->isVisible())
            auswahl()->hidePopup();
        else
            auswahl()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The entry as text: read only, selected as a whole while the drop-down has the focus.
    void selection(int nummer, int *anfang, int *ende) const override
    {
        *anfang = 0;
        *ende = nummer == 0 && selectionCount() == 1 ? characterCount() : 0;
    }
    int selectionCount() const override { return auswahl()->hasFocus() && characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int anfang, int ende) const override
    {
        const QString eintrag = auswahl()->currentText();
        anfang = std::clamp(anfang, 0, int(eintrag.size()));
        ende = ende < 0 ? int(eintrag.size()) : std::clamp(ende, anfang, int(eintrag.size()));
        return eintrag.mid(anfang, ende - anfang);
    }

    int characterCount() const override { return int(auswahl()->currentText().size()); }

    QRect characterRect(int stelle) const override
    {
        const QString eintrag = auswahl()->currentText();
        if (stelle < 0 || stelle >= eintrag.size())
            return {};
        const QFontMetrics fm(auswahl()->font());
        const QRect feld = textfeld();
        const int x = feld.left() + fm.horizontalAdvance(eintrag.left(stelle));
        const QRect zeichen(x, feld.top() + (feld.height() - fm.height()) / 2, fm.horizontalAdvance(eintrag.at(stelle)),
                            fm.height());
        return QRect(auswahl()->mapToGlobal(zeichen.topLeft()), zeichen.size());
    }

    int offsetAtPoint(const QPoint &punkt) const override
    {
        const QString eintrag = auswahl()->currentText();
        const QPoint innen = auswahl()->mapFromGlobal(punkt);
        const QRect feld = textfeld();
        if (!feld.contains(innen))
            return -1;
        const QFontMetrics fm(auswahl()->font());
        for (int i = 0; i < eintrag.size(); ++i)
            if (innen.x() < feld.left() + fm.horizontalAdvance(eintrag.left(i + 1)))
                return i;
        return -1;
    }

    void scrollToSubstring(int, int) override {}

    QString attributes(int, int *anfang, int *ende) const override
    {
        *anfang = 0;
        *ende = characterCount();
        return {};
    }

private:
    // A drop-down the user only picks from (no text line to type into).
    bool nurAuswahl() const { return !auswahl()->isEditable() || !auswahl()->lineEdit(); }

    QString wert() const
    {
        const QComboBox *c = auswahl();
        return c->isEditable() && c->lineEdit() ? c->lineEdit()->text() : c->currentText();
    }

    // Where the drop-down shows its entry, in its own coordinates.
    QRect textfeld() const
    {
        QStyleOptionComboBox option;
        option.initFrom(auswahl());
        option.editable = false;
        option.frame = auswahl()->hasFrame();
        option.currentText = auswahl()->currentText();
        return auswahl()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                  auswahl());
    }

    // Told once the handling of the change is done (see above).
    void eintragGeaendert()
    {
        if (m_angesagtWird)
            return;
        m_angesagtWird = true;
        QTimer::singleShot(0, &m_kontext, [this] {
            m_angesagtWird = false;
            ansagen();
        });
    }

    // The new entry replaces the whole text a screen reader was told of: inserted in front of
    // it, then the old text removed behind it.
    void ansagen()
    {
        const QString text = auswahl()->currentText();
        const QString vorher = std::exchange(m_angesagt, text);
        if (!nurAuswahl() || vorher == text)
            return;
        if (!text.isEmpty()) {
            QAccessibleTextInsertEvent eingefuegt(auswahl(), 0, text);
            meldungsweg()(&eingefuegt);
        }
        if (!vorher.isEmpty()) {
            QAccessibleTextRemoveEvent entfernt(auswahl(), int(text.size()), vorher);
            meldungsweg()(&entfernt);
        }
    }

    QString m_angesagt;
    bool m_angesagtWird = false;
    // Ties the connection and the pending notice to this interface's life.
    QObject m_kontext;
    QMetaObject::Connection m_verbindung;
};

// One row of a list view (its shown column): name, state, place on screen, and the action that
// makes it the current and selected row, as a click or the arrow keys would.
class ListeneintragZugang : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ListeneintragZugang(QListView *liste, const QModelIndex &index) : m_liste(liste), m_index(index) {}

    QListView *liste() const { return m_liste; }
    QModelIndex index() const { return m_index; }

    bool isValid() const override
    {
        return m_liste && m_index.isValid() && m_index.model() == m_liste->model()
            && m_index.parent() == m_liste->rootIndex() && m_index.column() == m_liste->modelColumn();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_liste ? m_liste->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_liste.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString text = m_index.data(Qt::AccessibleTextRole).toString();
            return text.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : text;
        }
        case QAccessible::Description: {
            const QString text = m_index.data(Qt::AccessibleDescriptionRole).toString();
            return text.isEmpty() ? m_index.data(Qt::ToolTipRole).toString() : text;
        }
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = m_liste->visualRect(m_index);
        r.translate(m_liste->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = m_liste->selectionMode() != QAbstractItemView::NoSelection;
        s.focusable = true;
        if (m_liste->selectionModel()) {
            s.selected = m_liste->selectionModel()->isSelected(m_index);
            s.focused = m_liste->hasFocus() && m_liste->currentIndex() == m_index;
        }
        if (!m_liste->viewport()->rect().intersects(m_liste->visualRect(m_index)))
            s.invisible = s.offscreen = true;
        if (!(m_index.flags() & Qt::ItemIsEnabled))
            s.disabled = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {setFocusAction(), pressAction()}; }
    void doAction(const QString &name) override
    {
        if (!isValid() || (name != setFocusAction() && name != pressAction()))
            return;
        m_liste->setFocus(Qt::OtherFocusReason);
        m_liste->setCurrentIndex(m_index);
        m_liste->scrollTo(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QListView> m_liste;
    QPersistentModelIndex m_index;
};

// A list view with one item per row under its root (rows the view hides left out), numbered as
// the view numbers them in its focus and selection events.
class ListenZugang : public QAccessibleWidget
{
public:
    explicit ListenZugang(QListView *liste) : QAccessibleWidget(liste, QAccessible::List) {}
    ~ListenZugang() override
    {
        for (QAccessible::Id id : std::as_const(m_eintraege))
            QAccessible::deleteAccessibleInterface(id);
    }

    QListView *liste() const { return static_cast<QListView *>(object()); }

    QList<QModelIndex> zeilen() const
    {
        QList<QModelIndex> out;
        const QAbstractItemModel *m = liste()->model();
        if (!m)
            return out;
        const QModelIndex wurzel = liste()->rootIndex();
        const int n = m->rowCount(wurzel);
        for (int r = 0; r < n; ++r)
            if (!liste()->isRowHidden(r))
                out.append(m->index(r, liste()->modelColumn(), wurzel));
        return out;
    }

    int childCount() const override { return int(zeilen().size()); }

    QAccessibleInterface *child(int i) const override
    {
        const QList<QModelIndex> z = zeilen();
        if (i < 0 || i >= z.size())
            return nullptr;
        return eintrag(z.at(i));
    }

    int indexOfChild(const QAccessibleInterface *kind) const override
    {
        if (!kind || kind->role() != QAccessible::ListItem)
            return -1;
        const auto *e = dynamic_cast<const ListeneintragZugang *>(kind);
        if (!e || e->liste() != liste() || !e->isValid())
            return -1;
        return int(zeilen().indexOf(e->index()));
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex i = liste()->indexAt(liste()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() && i.parent() == liste()->rootIndex() ? eintrag(i) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex i = liste()->currentIndex();
        if (liste()->hasFocus() && i.isValid() && i.parent() == liste()->rootIndex())
            return eintrag(i);
        return QAccessibleWidget::focusChild();
    }

private:
    // The one interface of a row, made on first use; those of rows gone are dropped.
    QAccessibleInterface *eintrag(const QModelIndex &index) const
    {
        for (auto it = m_eintraege.begin(); it != m_eintraege.end();) {
            auto *e = static_cast<ListeneintragZugang *>(QAccessible::accessibleInterface(*it));
            if (!e || !e->isValid()) {
                if (e)
                    QAccessible::deleteAccessibleInterface(*it);
                it = m_eintraege.erase(it);
                continue;
            }
            if (e->index() == index)
                return e;
            ++it;
        }
        auto *e = new ListeneintragZugang(liste(), index);
        m_eintraege.append(QAccessible::registerAccessibleInterface(e));
        return e;
    }

    mutable QList<QAccessible::Id> m_eintraege;
};

// The reloads running (StilleNeuanzeige), and the accessibility handler in force before the first.
int g_neuanzeigen = 0;
QAccessible::UpdateHandler g_vorNeuanzeige = nullptr;

bool textmeldung(QAccessible::Event art)
{
    switch (art) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

// A control without the focus. A control's inner part counts as the control it stands for: the
// text line of an editable drop-down has the drop-down as its focus proxy, and hasFocus follows it.
bool ohneFokus(const QObject *objekt)
{
    return objekt && objekt->isWidgetType() && !static_cast<const QWidget *>(objekt)->hasFocus();
}

// The handler in force while a reload runs: a text notice of a control without the focus goes
// nowhere, every other notice to the handler in force before (none: the platform's bridge, reached
// through QAccessible with no handler in force). A table's model change was applied to the table's
// interface before any handler is called, and the bridge sends nothing for it: it is not passed
// through QAccessible a second time, which would apply it twice.
void neuanzeigeFiltern(QAccessibleEvent *meldung)
{
    if (textmeldung(meldung->type()) && ohneFokus(meldung->object()))
        return;
    if (g_vorNeuanzeige) {
        g_vorNeuanzeige(meldung);
        return;
    }
    if (meldung->type() == QAccessible::TableModelChanged)
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(meldung);
    QAccessible::installUpdateHandler(neuanzeigeFiltern);
}

QAccessibleInterface *fabrik(const QString &klasse, QObject *objekt)
{
    if (!objekt || !objekt->isWidgetType())
        return nullptr;
    if (klasse == QLatin1String("QLabel")) {
        auto *label = static_cast<QLabel *>(objekt);
        if (label->property(kBeschriftung).isValid())
            return new WertanzeigeZugang(label);
    } else if (klasse == QLatin1String("QComboBox")) {
        return new AuswahlZugang(static_cast<QComboBox *>(objekt));
    } else if (klasse == QLatin1String("QListView")) {
        return new ListenZugang(static_cast<QListView *>(objekt));
    } else if (klasse == QLatin1String("QGroupBox")) {
        // A frame with a check box keeps Qt's interface, which carries the check state.
        auto *rahmen = static_cast<QGroupBox *>(objekt);
        if (!rahmen->isCheckable())
            return new RahmenZugang(rahmen);
    }
    return nullptr;
}

} // namespace

void bedienhilfenEinrichten()
{
    static bool eingerichtet = false;
    if (eingerichtet)
        return;
    eingerichtet = true;
    QAccessible::installFactory(&fabrik);
}

void wertanzeige(QLabel *label, const QString &beschriftung)
{
    bedienhilfenEinrichten();
    label->setProperty(kBeschriftung, beschriftung);
    label->setAccessibleName(QString());
}

QString wertanzeigeBeschriftung(const QLabel *label)
{
    return label->property(kBeschriftung).toString();
}

Bedienhilfenmeldung bedienhilfenmeldungSetzen(Bedienhilfenmeldung weg)
{
    return std::exchange(meldungsweg(), std::move(weg));
}

StilleNeuanzeige::StilleNeuanzeige()
{
    if (g_neuanzeigen++ == 0)
        g_vorNeuanzeige = QAccessible::installUpdateHandler(neuanzeigeFiltern);
}

StilleNeuanzeige::~StilleNeuanzeige()
{
    if (--g_neuanzeigen == 0) {
        QAccessible::installUpdateHandler(g_vorNeuanzeige);
        g_vorNeuanzeige = nullptr;
    }
}

void eintragSetzen(QComboBox *auswahl, const QString &text)
{
    if (auswahl->currentText() != text)
        auswahl->setCurrentText(text);
}

} // namespace kerfa
