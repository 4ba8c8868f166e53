// Every window of the program on the offscreen platform, each registered window opened by its name
// through the window registry as the main window opens it: each focusable input control carries its
// control name as objectName and, when it shows no caption of its own, a name a screen reader can
// read (its accessible name or the text of a label it is the buddy of); every drop-down, spin box
// and text box with a caption beside it is read by a name, not by the value it holds; every shown
// label exposes the text it shows; every drop-down beside a caption is labelled by it and its
// entry is read, also after the program set another; every list and table exposes each of its
// rows with its text; no two frames share a name unless their captions do; no ear tag or date in a
// table is cut, and a table that does not fit its window can be shown whole by enlarging the
// window. The item models behind the
// grids pass QAbstractItemModelTester with rows loaded. On a 1280 x 800 screen every registered
// window, the longest input box and messages longer than any screen open inside the screen
// with all their buttons.
#include "app/allefenster.h"
#include "hitadis/widgets/ka_adiseinlesen.h"
#include "hitadis/widgets/ka_adisexport.h"
#include "hitadis/widgets/ka_hitmeldungen.h"
#include "hitadis/widgets/kv_hitummeldung.h"
#include "booking/bookingfixture.h"
#include "mainwindow/kerfafixture.h"
#include "fensteroeffnen.h"
#include "support/fensterhilfen.h"

#include "booking/kinds.h"
#include "booking/widgets/kd_bewegungsdaten.h"
#include "bookkeeping/widgets/kv_hoftorbilanz.h"
#include "core/findings.h"
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/grundfenster.h"
#include "core/widgets/qtui.h"
#include "core/widgets/rasterspalten.h"
#include "core/widgets/steuerelemente.h"
#include "mainwindow/herdgridmodel.h"
#include "mainwindow/widgets/ka_kerfa.h"
#include "mainwindow/widgets/ka_suchen.h"
#include "output/ergebnisliste.h"
#include "output/ergebnislistemodel.h"
#include "output/hilfe.h"
#include "output/widgets/hilfefenster.h"
#include "output/widgets/textausgabe.h"
#include "output/textdatei.h"
#include "output/widgets/zwischenliste.h"
#include "handheld/testtransfer.h"
#include "handheld/widgets/fenster.h"
#include "core/recordsetmodell.h"
#include "core/widgets/datensatzraster.h"
#include "milkrecording/widgets/ka_mlpeinlesen.h"
#include "milkrecording/widgets/kb_mlp_index.h"
#include "milkrecording/widgets/kb_mlpgrafik.h"
#include "herdstats/widgets/kb_gruppierungen.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScopeGuard>
#include <QTranslator>
#include <QLibraryInfo>
#include <QClipboard>
#include <QPointer>
#include <QTimer>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace kerfa::booking;
using namespace kerfa::mainwindow;
using namespace kerfa::output;

using namespace kerfa;
using namespace kerfa::a11y;

namespace {

// Parts Qt builds inside a composite control (the line edit of a spin box or editable combo, the
// day table and navigation buttons of a calendar, the popup list of a combo, the scroll buttons of
// a tab bar): they are reached and named through the control that owns them.
bool innerPart(const QWidget *w, const QWidget *window)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QCalendarWidget *>(p) || p->inherits("QComboBoxPrivateContainer")
            || p->inherits("QTabBar"))
            return true;
    }
    return false;
}

bool inputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QCalendarWidget *>(w);
}

// The caption a control shows itself; empty for input fields and icon-only buttons.
QString ownCaption(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QToolButton *>(w); b && b->toolButtonStyle() == Qt::ToolButtonIconOnly
                                                              && !b->icon().isNull())
        return {};
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().remove(u'&').trimmed();
    return {};
}

// Whether the window shows the control: pages of a tab or stack count as shown, and so do
// calendars, which pop up on demand.
bool gezeigt(const QWidget *w, const QWidget *window)
{
    if (qobject_cast<const QCalendarWidget *>(w))
        return true;
    for (const QWidget *c = w; c && c != window; c = c->parentWidget()) {
        if (c->isHidden() && !qobject_cast<const QStackedWidget *>(c->parentWidget()))
            return false;
        if (c->isWindow())
            return false;
    }
    return true;
}

QString buddyText(const QWidget *w, const QWidget *window)
{
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() == w && !l->text().trimmed().isEmpty())
            return l->text();
    return {};
}

// What an input control holds (the text of a line edit or spin box, the current item of a
// drop-down); empty for controls without a value of their own.
QString eigenerWert(const QWidget *w)
{
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText().trimmed();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().trimmed();
    if (const auto *b = qobject_cast<const QAbstractSpinBox *>(w))
        return b->text().trimmed();
    return {};
}

// The text of a label that names the control over the accessibility bridge (a QLabel whose buddy
// it is); empty when none.
QString benannterLabel(QAccessibleInterface *iface)
{
    for (const auto &relation : iface->relations(QAccessible::Label))
        if (relation.first && !relation.first->text(QAccessible::Name).trimmed().isEmpty())
            return relation.first->text(QAccessible::Name);
    return {};
}

// ---------------------------------------------------------------- what labels, lists, tables and
// frames hand a screen reader; each returns one line per fault.

QString ohneKuerzel(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.simplified();
}

// The text a label shows, without markup and shortcut marks.
QString labeltext(const QLabel *l)
{
    QString text = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    return l->buddy() ? ohneKuerzel(text) : text.simplified();
}

// Every shown label with a text exposes that text in its accessible name or description.
QStringList labelLuecken(const QWidget *window, const QString &fenster)
{
    QStringList out;
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        if (!gezeigt(l, window) || innerPart(l, window))
            continue;
        const QString text = labeltext(l);
        // An empty label the program fills later: a fixed accessible name would hide what it
        // shows then; a value display (wertanzeige) announces caption and text.
        if (text.isEmpty() && l->pixmap().isNull() && !l->accessibleName().isEmpty()) {
            out << QStringLiteral("%1: label %2 is named \"%3\"; the text it will show would not reach a screen reader")
                       .arg(fenster, l->objectName(), l->accessibleName());
            continue;
        }
        if (text.isEmpty())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(l));
        const QString name = iface ? iface->text(QAccessible::Name).simplified() : QString();
        const QString beschreibung = iface ? iface->text(QAccessible::Description).simplified() : QString();
        if (!name.contains(text) && !beschreibung.contains(text))
            out << QStringLiteral("%1: label %2 shows \"%3\" but a screen reader gets \"%4\"")
                       .arg(fenster, l->objectName(), text.left(60), name);
    }
    return out;
}

// What a cell of a model hands a screen reader: its accessible text, else what it shows.
QString zellentext(const QModelIndex &i)
{
    const QString text = i.data(Qt::AccessibleTextRole).toString();
    return text.isEmpty() ? i.data(Qt::DisplayRole).toString() : text;
}

// Rows checked per list or table (the windows here hold few).
constexpr int kPruefzeilen = 200;

// Every row of a list exposed as its own item with its text; every cell of a table with its text.
QStringList listenLuecken(const QWidget *window, const QString &fenster)
{
    QStringList out;
    for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>()) {
        // Folder trees are exposed by Qt's tree interface, one level at a time.
        if (!v->model() || qobject_cast<QTreeView *>(v) || !gezeigt(v, window) || innerPart(v, window))
            continue;
        const QAbstractItemModel *m = v->model();
        const QModelIndex wurzel = v->rootIndex();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(v);
        if (!iface) {
            out << QStringLiteral("%1: %2 reaches no screen reader").arg(fenster, v->objectName());
            continue;
        }
        if (auto *liste = qobject_cast<QListView *>(v)) {
            QStringList erwartet;
            for (int r = 0; r < m->rowCount(wurzel) && erwartet.size() < kPruefzeilen; ++r)
                if (!liste->isRowHidden(r))
                    erwartet << zellentext(m->index(r, liste->modelColumn(), wurzel));
            if (iface->childCount() < erwartet.size()) {
                out << QStringLiteral("%1: list %2 exposes %3 of its %4 rows")
                           .arg(fenster, v->objectName()).arg(iface->childCount()).arg(erwartet.size());
                continue;
            }
            for (int r = 0; r < erwartet.size(); ++r) {
                QAccessibleInterface *kind = iface->child(r);
                const QString name = kind ? kind->text(QAccessible::Name) : QString();
                if (name != erwartet.at(r))
                    out << QStringLiteral("%1: list %2 exposes row %3 \"%4\" as \"%5\"")
                               .arg(fenster, v->objectName()).arg(r).arg(erwartet.at(r), name);
            }
            continue;
        }
        auto *tabelle = qobject_cast<QTableView *>(v);
        QAccessibleTableInterface *ti = iface->tableInterface();
        if (!tabelle || !ti)
            continue;
        const int zeilen = std::min(m->rowCount(wurzel), kPruefzeilen);
        if (ti->rowCount() < zeilen) {
            out << QStringLiteral("%1: table %2 exposes %3 of its %4 rows")
                       .arg(fenster, v->objectName()).arg(ti->rowCount()).arg(m->rowCount(wurzel));
            continue;
        }
        for (int r = 0; r < zeilen; ++r)
            for (int c = 0; c < m->columnCount(wurzel); ++c) {
                if (tabelle->isColumnHidden(c))
                    continue;
                QAccessibleInterface *zelle = ti->cellAt(r, c);
                const QString name = zelle ? zelle->text(QAccessible::Name) : QString();
                const QString text = zellentext(m->index(r, c, wurzel));
                if (name != text)
                    out << QStringLiteral("%1: table %2 exposes cell %3/%4 \"%5\" as \"%6\"")
                               .arg(fenster, v->objectName()).arg(r).arg(c).arg(text, name);
            }
    }
    return out;
}

// A frame is named by its caption: two frames of a window share a name only when they share
// their caption too.
QStringList rahmenLuecken(const QWidget *window, const QString &fenster)
{
    QStringList out;
    QHash<QString, QString> beschriftungJeName;
    for (QGroupBox *g : window->findChildren<QGroupBox *>()) {
        if (!gezeigt(g, window))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(g);
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            continue;
        const QString beschriftung = ohneKuerzel(g->title());
        const auto it = beschriftungJeName.constFind(name);
        if (it == beschriftungJeName.constEnd())
            beschriftungJeName.insert(name, beschriftung);
        else if (*it != beschriftung)
            out << QStringLiteral("%1: frames \"%2\" and \"%3\" are both announced as \"%4\"")
                       .arg(fenster, *it, beschriftung, name);
    }
    return out;
}

// ---------------------------------------------------------------- inputs named by their caption

// Whether a label can be an input's caption: it shows a text and is no value display (a label
// the program fills with a value, announced with a caption of its own).
bool kannBeschriftungSein(const QLabel *l, const QWidget *window)
{
    return l && gezeigt(l, window) && !innerPart(l, window) && !labeltext(l).isEmpty()
        && wertanzeigeBeschriftung(l).isEmpty();
}

// The layout holding w directly, searched from `layout` down, and w's place in it.
QLayout *layoutVon(QLayout *layout, const QWidget *w, int *stelle)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w) {
            *stelle = i;
            return layout;
        }
        if (QLayout *innen = layoutVon(item->layout(), w, stelle))
            return innen;
    }
    return nullptr;
}

// The label standing beside an input in its layout: in a form, the row's label; in a grid, the
// nearest widget left of it in its row when that is a label, else the label right above it in its
// column; in a row or column of widgets, the widget before it when that is a label.
QLabel *labelImLayout(const QWidget *w, const QWidget *window)
{
    int stelle = -1;
    QLayout *layout = w->parentWidget() ? layoutVon(w->parentWidget()->layout(), w, &stelle) : nullptr;
    if (!layout)
        return nullptr;
    const auto alsLabel = [window](QLayoutItem *item) -> QLabel * {
        auto *l = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        return kannBeschriftungSein(l, window) ? l : nullptr;
    };
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        auto *l = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(w)));
        return kannBeschriftungSein(l, window) ? l : nullptr;
    }
    if (auto *gitter = qobject_cast<QGridLayout *>(layout)) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        gitter->getItemPosition(stelle, &zeile, &spalte, &zeilen, &spalten);
        QLayoutItem *links = nullptr;
        int linksEnde = -1;
        QLayoutItem *oben = nullptr;
        for (int i = 0; i < gitter->count(); ++i) {
            int z = 0, s = 0, zn = 0, sn = 0;
            gitter->getItemPosition(i, &z, &s, &zn, &sn);
            QLayoutItem *item = gitter->itemAt(i);
            if (i == stelle || !item->widget() || item->widget()->isHidden())
                continue;
            if (z <= zeile && zeile < z + zn && s + sn - 1 < spalte && s + sn - 1 > linksEnde) {
                links = item;
                linksEnde = s + sn - 1;
            }
            if (z + zn == zeile && s == spalte)
                oben = item;
        }
        if (links)
            return alsLabel(links);
        return alsLabel(oben);
    }
    for (int i = stelle - 1; i >= 0; --i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->spacerItem() || (item->widget() && item->widget()->isHidden()))
            continue;
        return alsLabel(item);
    }
    return nullptr;
}

// For an input placed by its coordinates: a label of the same parent that ends at most 40 pixels
// left of it on its line, the nearest; else one that stands at most 10 pixels above its left part.
QLabel *labelDaneben(const QWidget *w, const QWidget *window)
{
    const QRect feld = w->geometry();
    QLabel *links = nullptr;
    QLabel *oben = nullptr;
    int linksAbstand = 41;
    int obenAbstand = 11;
    for (QLabel *l : w->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!kannBeschriftungSein(l, window) || l->isHidden())
            continue;
        const QRect g = l->geometry();
        const int mitte = g.center().y();
        if (g.right() < feld.left() && feld.left() - g.right() < linksAbstand && feld.top() <= mitte
            && mitte <= feld.bottom()) {
            links = l;
            linksAbstand = feld.left() - g.right();
        } else if (g.bottom() < feld.top() && feld.top() - g.bottom() < obenAbstand && g.right() >= feld.left()
                   && g.left() <= feld.left() + feld.width() / 2) {
            oben = l;
            obenAbstand = feld.top() - g.bottom();
        }
    }
    return links ? links : oben;
}

// The caption beside an input: a label it is the buddy of; else the label beside it in its layout;
// for an input outside any layout, the label beside it by its place.
QLabel *beschriftungDaneben(const QWidget *w, const QWidget *window)
{
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() == w && kannBeschriftungSein(l, window))
            return l;
    int stelle = -1;
    if (w->parentWidget() && layoutVon(w->parentWidget()->layout(), w, &stelle))
        return labelImLayout(w, window);
    return w->parentWidget() ? labelDaneben(w, window) : nullptr;
}

// Two captions alike but for shortcut marks, spaces and a closing colon ("&Straße:" and "Straße").
bool alsBeschriftungGleich(const QString &a, const QString &b)
{
    const auto rein = [](const QString &text) {
        QString t = ohneKuerzel(text);
        while (t.endsWith(u':'))
            t = t.chopped(1).trimmed();
        return t;
    };
    return !rein(a).isEmpty() && rein(a) == rein(b);
}

// Every shown drop-down, spin box and text box with a caption beside it is named: a screen reader
// reads a name that is neither empty nor the value the control holds (unless that value is the
// caption itself: a box still holding its own caption as text).
QStringList beschriftungsLuecken(const QWidget *window, const QString &fenster)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!(qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QLineEdit *>(w))
            || !gezeigt(w, window) || innerPart(w, window))
            continue;
        const QLabel *beschriftung = beschriftungDaneben(w, window);
        if (!beschriftung)
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        const QString wert = eigenerWert(w);
        const QString art = QString::fromLatin1(w->metaObject()->className());
        if (qEnvironmentVariableIsSet("A11Y_BESCHRIFTUNG"))
            qInfo("%s: %s %s beside \"%s\" is read as \"%s\" (value \"%s\")", qPrintable(fenster), qPrintable(art),
                  qPrintable(w->objectName()), qPrintable(labeltext(beschriftung)), qPrintable(name), qPrintable(wert));
        if (name.isEmpty())
            out << QStringLiteral("%1: %2 %3 beside \"%4\" reaches a screen reader without a name")
                       .arg(fenster, art, w->objectName(), labeltext(beschriftung));
        else if (name == wert && !alsBeschriftungGleich(name, labeltext(beschriftung))
                 && !alsBeschriftungGleich(name, w->accessibleName()))
            out << QStringLiteral("%1: %2 %3 beside \"%4\" is read as its value \"%5\"")
                       .arg(fenster, art, w->objectName(), labeltext(beschriftung), name);
    }
    return out;
}

// ---------------------------------------------------------------- drop-downs as a screen reader reads them

// The entry of a drop-down as a screen reader reads it over the accessibility bus: the text of its
// text line (the child an editable one types into); else the one selected item of the drop-down or
// of its list, where the bus offers a selection (Qt 6.4 offers none there); else the drop-down's
// own text.
QString gelesenerEintrag(QAccessibleInterface *auswahl)
{
    const auto ganzerText = [](QAccessibleInterface *iface) -> std::optional<QString> {
        QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
        if (!text)
            return std::nullopt;
        return text->text(0, text->characterCount());
    };
    for (int i = 0; i < auswahl->childCount(); ++i)
        if (QAccessibleInterface *kind = auswahl->child(i); kind && kind->role() == QAccessible::EditableText)
            if (const auto text = ganzerText(kind))
                return *text;
    return ganzerText(auswahl).value_or(QStringLiteral("(nothing)"));
}

// Every shown drop-down with a caption beside it: the caption's label is its Label relation, and a
// screen reader reads its current entry, also after the program has set another one. The
// drop-down is set back.
QStringList auswahlLuecken(const QWidget *window, const QString &fenster)
{
    QStringList out;
    for (QComboBox *c : window->findChildren<QComboBox *>()) {
        if (!gezeigt(c, window) || innerPart(c, window))
            continue;
        const QLabel *beschriftung = beschriftungDaneben(c, window);
        if (!beschriftung)
            continue;
        const QString wo = QStringLiteral("%1: drop-down %2 beside \"%3\"").arg(fenster, c->objectName(), labeltext(beschriftung));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
        if (!iface) {
            out << wo + QStringLiteral(" reaches no screen reader");
            continue;
        }
        bool beschriftet = false;
        for (const auto &relation : iface->relations(QAccessible::Label))
            beschriftet = beschriftet || (relation.first && relation.first->object() == beschriftung);
        if (!beschriftet)
            out << wo + QStringLiteral(" has no Label relation to its caption");
        const auto eintrag = [c] { return c->isEditable() && c->lineEdit() ? c->lineEdit()->text() : c->currentText(); };
        // A11Y_AUSWAHL=1 lists every drop-down checked with the entry a screen reader reads.
        if (qEnvironmentVariableIsSet("A11Y_AUSWAHL"))
            qInfo("%s, %s: reads \"%s\"", qPrintable(wo), c->isEditable() ? "editable" : "pick-only",
                  qPrintable(gelesenerEintrag(iface)));
        if (const QString gelesen = gelesenerEintrag(iface); gelesen != eintrag())
            out << wo + QStringLiteral(" holds \"%1\", a screen reader reads \"%2\"").arg(eintrag(), gelesen);
        const int vorher = c->currentIndex();
        const int anders = c->count() > 1 ? (vorher + 1) % c->count() : (vorher < 0 && c->count() == 1 ? 0 : -1);
        if (anders < 0 || c->itemText(anders) == c->currentText())
            continue;
        const QString vorherText = eintrag();
        c->setCurrentIndex(anders);
        const QString neu = eintrag();
        if (const QString gelesen = gelesenerEintrag(iface); gelesen != neu)
            out << wo + QStringLiteral(" set to \"%1\", a screen reader reads \"%2\"").arg(neu, gelesen);
        c->setCurrentIndex(vorher);
        if (c->isEditable())
            c->setEditText(vorherText);
    }
    return out;
}

// What a screen reader announces a drop-down by when it takes the focus: the names of the labels in
// its Label relation, the frames around it left out (they are announced as the focus enters them),
// else its own name.
QString angesagterName(QAccessibleInterface *auswahl)
{
    QStringList labels;
    for (const auto &relation : auswahl->relations(QAccessible::Label)) {
        if (!relation.first)
            continue;
        bool vorfahr = false;
        for (QAccessibleInterface *p = auswahl->parent(); p && !vorfahr; p = p->parent())
            vorfahr = p->object() && p->object() == relation.first->object();
        if (!vorfahr)
            labels << relation.first->text(QAccessible::Name).simplified();
    }
    labels.removeAll(QString());
    return labels.isEmpty() ? auswahl->text(QAccessible::Name).simplified() : labels.join(u' ');
}

// No two shown drop-downs of a window are announced alike: each is read with what tells it from
// the others.
QStringList gleichAngesagt(const QWidget *window, const QString &fenster)
{
    QStringList out;
    QHash<QString, QString> auswahlJeName;
    for (QComboBox *c : window->findChildren<QComboBox *>()) {
        if (!gezeigt(c, window) || innerPart(c, window))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c);
        const QString name = iface ? angesagterName(iface) : QString();
        if (name.isEmpty())
            continue;
        const auto it = auswahlJeName.constFind(name);
        if (it == auswahlJeName.constEnd())
            auswahlJeName.insert(name, c->objectName());
        else
            out << QStringLiteral("%1: drop-downs %2 and %3 are both announced as \"%4\"").arg(fenster, *it, c->objectName(), name);
    }
    return out;
}

// An ear tag ("DE0123456789012", "DE 01 234 56789") or a date as the tables show them.
bool ohrmarkeOderDatum(const QString &text)
{
    static const QRegularExpression muster(
        QStringLiteral("^(?:[A-Z]{2} ?[0-9][0-9 ]{6,14}|[0-9]{2}\\.[0-9]{2}\\.(?:[0-9]{2}|[0-9]{4}))$"));
    return muster.match(text.trimmed()).hasMatch();
}

// Brings the tab or stack pages holding w to the front; returns what puts the former pages back.
std::function<void()> seiteVorholen(QWidget *w, const QWidget *window)
{
    std::vector<std::function<void()>> zurueck;
    for (QWidget *c = w; c && c != window; c = c->parentWidget()) {
        auto *stapel = qobject_cast<QStackedWidget *>(c->parentWidget());
        if (!stapel || stapel->currentWidget() == c)
            continue;
        if (auto *reiter = qobject_cast<QTabWidget *>(stapel->parentWidget())) {
            const int vorher = reiter->currentIndex();
            reiter->setCurrentWidget(c);
            zurueck.push_back([reiter, vorher] { reiter->setCurrentIndex(vorher); });
        } else {
            QWidget *vorher = stapel->currentWidget();
            stapel->setCurrentWidget(c);
            zurueck.push_back([stapel, vorher] { stapel->setCurrentWidget(vorher); });
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return [zurueck] {
        for (auto it = zurueck.rbegin(); it != zurueck.rend(); ++it)
            (*it)();
    };
}

// Every ear tag and date a table shows fits its column; a table wider than its place can be
// shown whole by enlarging its window, and then takes the extra space. A window not shown yet is
// shown for this (its tables get their places only then).
QStringList spaltenLuecken(QWidget *window, const QString &fenster)
{
    QStringList out;
    const QList<QTableView *> tabellen = window->findChildren<QTableView *>();
    const bool warVerborgen = !window->isVisible();
    if (warVerborgen && !tabellen.isEmpty()) {
        window->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    for (QTableView *v : tabellen) {
        if (!v->model() || !gezeigt(v, window) || innerPart(v, window))
            continue;
        const auto zurueck = seiteVorholen(v, window);
        if (qEnvironmentVariableIsSet("A11Y_LIST")) {
            QStringList koepfe;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                koepfe << v->model()->headerData(c, Qt::Horizontal).toString() + QLatin1Char('=') + QString::number(v->columnWidth(c));
            qInfo("%s: table %s, %d rows: %s", qPrintable(fenster), qPrintable(v->objectName()), v->model()->rowCount(),
                  qPrintable(koepfe.join(u' ')));
        }
        const QAbstractItemModel *m = v->model();
        const QString tabelle = v->objectName().isEmpty() ? v->accessibleName() : v->objectName();
        QStyleOptionViewItem option;
        option.initFrom(v);
        option.font = v->font();
        option.features = QStyleOptionViewItem::HasDisplay;
        const int gitter = v->showGrid() ? 1 : 0;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) == 0)
                continue;
            // An ear-tag or date column shows a 15-character ear tag or a date whole, rows or not.
            const QString kopf = m->headerData(c, Qt::Horizontal).toString();
            if (const Spaltenart art = spaltenart(kopf); art != Spaltenart::Sonstige) {
                // Measured as a cell of that text (the delegate lays a cell out from its index).
                QStandardItemModel probe(1, 1);
                option.text = art == Spaltenart::Ohrmarke ? QStringLiteral("DE0700001234567") : QStringLiteral("28.08.2009");
                probe.setData(probe.index(0, 0), option.text);
                QStyleOptionViewItem zelle = option;
                zelle.rect = QRect();
                const int noetig = v->itemDelegate()->sizeHint(zelle, probe.index(0, 0)).width();
                if (noetig > v->columnWidth(c) - gitter)
                    out << QStringLiteral("%1: table %2 opens column \"%3\" too narrow for \"%4\" (%5 of %6 pixels)")
                               .arg(fenster, tabelle, kopf, option.text).arg(v->columnWidth(c) - gitter).arg(noetig);
            }
            for (int r = 0; r < std::min(m->rowCount(), kPruefzeilen); ++r) {
                const QModelIndex i = m->index(r, c);
                const QString text = i.data().toString();
                if (!ohrmarkeOderDatum(text))
                    continue;
                option.text = text;
                option.rect = QRect(0, 0, v->columnWidth(c), v->rowHeight(r));
                const int noetig = v->itemDelegateForIndex(i)->sizeHint(option, i).width();
                if (noetig > v->columnWidth(c) - gitter) {
                    out << QStringLiteral("%1: table %2 cuts \"%3\" in column \"%4\" (%5 of %6 pixels)")
                               .arg(fenster, tabelle, text, m->headerData(c, Qt::Horizontal).toString())
                               .arg(v->columnWidth(c) - gitter).arg(noetig);
                    break;
                }
            }
        }
        // Width the table needs to show every column.
        int breite = v->verticalHeader()->isVisible() ? v->verticalHeader()->width() : 0;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!v->isColumnHidden(c))
                breite += v->columnWidth(c);
        const int fehlt = breite - v->viewport()->width();
        if (fehlt > 0 && window->maximumWidth() < window->width() + fehlt) {
            out << QStringLiteral("%1: table %2 needs %3 more pixels, but the window cannot be made wider")
                       .arg(fenster, tabelle).arg(fehlt);
        } else if (fehlt > 0) {
            // Enlarged, the window gives the table the extra width (where the window shares it
            // with other parts, enlarged further): all its columns show.
            const QSize vorher = window->size();
            bool ganz = false;
            for (int faktor = 1; faktor <= 4 && !ganz; faktor *= 2) {
                window->resize(std::min(window->maximumWidth(), vorher.width() + faktor * fehlt), vorher.height());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                ganz = v->viewport()->width() >= breite;
            }
            if (!ganz)
                out << QStringLiteral("%1: table %2 does not grow with its window").arg(fenster, tabelle);
            window->resize(vorher);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        zurueck();
    }
    if (warVerborgen && !tabellen.isEmpty())
        window->hide();
    return out;
}

// The screen the windows are checked on: the smallest the program is made for.
const QSize kBildschirm(1280, 800);

// One line per control that breaks the rules; empty when the window is fine.
QStringList luecken(QWidget *window)
{
    QStringList out;
    QHash<QString, int> namen;
    const QString fenster = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                           : window->objectName();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Controls a window hides (entry fields a kind does not use) are out of the tab order and
        // of what a screen reader offers; the window names them when it shows them.
        if (!inputControl(w) || w->focusPolicy() == Qt::NoFocus || !gezeigt(w, window) || innerPart(w, window))
            continue;
        const QString art = QString::fromLatin1(w->metaObject()->className());
        // A11Y_LIST=1 lists every control checked with the name a screen reader gets.
        if (qEnvironmentVariableIsSet("A11Y_LIST"))
            qInfo("%s: %s %s \"%s\" acc=\"%s\"", qPrintable(fenster), qPrintable(art), qPrintable(w->objectName()),
                  qPrintable(ownCaption(w)), qPrintable(w->accessibleName().isEmpty() ? buddyText(w, window) : w->accessibleName()));
        if (w->objectName().isEmpty()) {
            QString hint = ownCaption(w);
            if (hint.isEmpty())
                hint = w->accessibleName();
            out << QStringLiteral("%1: %2 \"%3\" has no objectName").arg(fenster, art, hint);
            continue;
        }
        // A control name stands for one control of its window (arrays carry their index).
        if (++namen[w->objectName()] == 2)
            out << QStringLiteral("%1: more than one control is named %2").arg(fenster, w->objectName());
        if (!ownCaption(w).isEmpty())
            continue;
        if (w->accessibleName().trimmed().isEmpty() && buddyText(w, window).isEmpty()) {
            out << QStringLiteral("%1: %2 %3 has no accessible name").arg(fenster, art, w->objectName());
            continue;
        }
        // What a screen reader is handed over the accessibility bridge.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) {
            out << QStringLiteral("%1: %2 %3 reaches no screen reader").arg(fenster, art, w->objectName());
            continue;
        }
        // A name that is only the control's own value (a drop-down announced by its current item)
        // says nothing about the field: such a control needs a label that names it.
        const QString name = iface->text(QAccessible::Name).trimmed();
        const QString wert = eigenerWert(w);
        if (!wert.isEmpty() && name == wert && benannterLabel(iface).isEmpty())
            out << QStringLiteral("%1: %2 %3 is named by its own value \"%4\"").arg(fenster, art, w->objectName(), name);
    }
    // A "Schließen" the window builds itself is marked as its close control, as the one of
    // hilfeUndSchliessen: a grid cell being typed into is not checked when the focus or the
    // button's Alt+S goes to it, since the close drops the cell with the window.
    for (const QPushButton *b : window->findChildren<QPushButton *>())
        if (b->window() == window && QString(b->text()).remove(u'&') == u"Schließen" && !Grundfenster::istSchliessknopf(b))
            out << QStringLiteral("%1: its \"Schließen\" %2 is not marked as its close control").arg(fenster, b->objectName());
    // Picture buttons of a toolbar, the one Qt adds for buttons that do not fit included.
    for (const QToolBar *t : window->findChildren<QToolBar *>())
        for (const QToolButton *b : t->findChildren<QToolButton *>())
            if (b->accessibleName().isEmpty() && ownCaption(b).isEmpty())
                out << QStringLiteral("%1: toolbar %2 has an unnamed button %3").arg(fenster, t->objectName(), b->objectName());
    // The month arrows of a calendar are picture buttons Qt leaves unnamed.
    for (const QCalendarWidget *c : window->findChildren<QCalendarWidget *>())
        for (const QToolButton *b : c->findChildren<QToolButton *>())
            if (b->text().isEmpty() && b->accessibleName().isEmpty())
                out << QStringLiteral("%1: calendar %2 has an unnamed button %3").arg(fenster, c->objectName(), b->objectName());
    out << labelLuecken(window, fenster) << beschriftungsLuecken(window, fenster) << auswahlLuecken(window, fenster)
        << gleichAngesagt(window, fenster) << listenLuecken(window, fenster)
        << rahmenLuecken(window, fenster) << spaltenLuecken(window, fenster);
    return out;
}

#define PRUEFE_FENSTER(w)                                                                          \
    do {                                                                                           \
        const QStringList fehler = luecken(w);                                                     \
        for (const QString &meldung : fehler)                                                      \
            qWarning("%s", qPrintable(meldung));                                                   \
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));                                \
    } while (false)

// ---------------------------------------------------------------- file lists from the keyboard

// A file list over a folder: every file an item of its own; typing a file's first letters and
// the arrow keys choose a file, and the chosen file is announced.
void dateilisteMitTastatur(QWidget *fenster, QListView *liste, const std::function<QString()> &gewaehlt)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(liste);
    QVERIFY(iface);
    const auto namen = [iface] {
        QStringList out;
        for (int i = 0; i < iface->childCount(); ++i)
            out << iface->child(i)->text(QAccessible::Name);
        return out;
    };
    // The folder's model sorts its rows after it has read them.
    QTRY_COMPARE(namen(), kImportdateien);

    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster));
    liste->setFocus();
    QTRY_VERIFY(liste->hasFocus());
    // The item with the focus is what a screen reader announces when the current row changes
    // (Qt reports the change with the row's number, which is the item's index here).
    const auto angesagt = [iface] {
        QAccessibleInterface *fokus = iface->focusChild();
        return fokus ? fokus->text(QAccessible::Name) : QString();
    };
    QTest::keyClicks(liste, QStringLiteral("ku"));
    QVERIFY(gewaehlt().endsWith(QStringLiteral("KUEHE.ADS")));
    QCOMPARE(angesagt(), QStringLiteral("KUEHE.ADS"));
    QCOMPARE(iface->indexOfChild(iface->focusChild()), 1);
    QTest::keyClick(liste, Qt::Key_Down);
    QVERIFY(gewaehlt().endsWith(QStringLiteral("MLP2009.ADS")));
    QCOMPARE(angesagt(), QStringLiteral("MLP2009.ADS"));
    QVERIFY(iface->child(2)->state().selected);
    QVERIFY(iface->child(2)->state().focused);
    QVERIFY(!iface->child(1)->state().focused);

    // Over the accessibility bus: the item's action chooses it.
    QAccessibleActionInterface *aktion = iface->child(0)->actionInterface();
    QVERIFY(aktion);
    aktion->doAction(QAccessibleActionInterface::setFocusAction());
    QVERIFY(gewaehlt().endsWith(QStringLiteral("ABGAENGE.ADS")));
    QCOMPARE(angesagt(), QStringLiteral("ABGAENGE.ADS"));
}

// ---------------------------------------------------------------- the keyboard's ways

// The control that has the focus, by name, for a message.
QString fokusName()
{
    const QWidget *f = QApplication::focusWidget();
    if (!f)
        return QStringLiteral("(none)");
    for (const QWidget *w = f; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString::fromLatin1(f->metaObject()->className());
}

// The item view whose Tab goes from cell to cell that holds the focus widget `f`, else null.
QAbstractItemView *tabTabelle(QWidget *f, const QWidget *window)
{
    for (QWidget *w = f; w && w != window; w = w->parentWidget())
        if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->tabKeyNavigation())
            return v;
    return nullptr;
}

// A control by its name for a message: its object name, else its name for a screen reader, else
// its class.
QString steuerelementName(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (!w->accessibleName().isEmpty())
        return QStringLiteral("\"%1\"").arg(w->accessibleName());
    return QString::fromLatin1(w->metaObject()->className());
}

// Why the user does not see the control `f` of the window; empty where it shows. A control shows
// where it is visible; where its centre lies inside its window and inside each of its parents
// (each widget clips its children to its rect: a part scrolled away in a scroll area is not on
// the screen); and where no sibling drawn above it covers its centre, nor one of an ancestor's.
// Qt paints a parent's children in their order, so a sibling made or raised after the control
// is drawn over it. The centre: a sibling over an edge leaves the control readable, one over its
// middle hides it (the list "Futtersummen" lay whole under the bookings).
QString unsichtbar(const QWidget *f, const QWidget *window)
{
    if (!f->isVisible())
        return QStringLiteral("is hidden");
    QPoint mitte = f->rect().center();
    for (const QWidget *c = f; c != window; c = c->parentWidget()) {
        const QWidget *eltern = c->parentWidget();
        if (!eltern || c->isWindow())
            return QStringLiteral("stands in another window");
        const QPoint imEltern = c->mapToParent(mitte);
        if (!eltern->rect().contains(imEltern))
            return QStringLiteral("lies outside %1").arg(eltern == window ? QStringLiteral("the window") : steuerelementName(eltern));
        const QObjectList &geschwister = eltern->children();
        for (qsizetype i = geschwister.indexOf(c) + 1; i < geschwister.size(); ++i) {
            const QWidget *s = geschwister[i]->isWidgetType() ? static_cast<const QWidget *>(geschwister[i]) : nullptr;
            if (s && !s->isWindow() && s->isVisible() && s->geometry().contains(imEltern))
                return QStringLiteral("lies under %1").arg(steuerelementName(s));
        }
        mitte = imEltern;
    }
    return {};
}

// The control Qt's Shift+Tab takes the focus to from `v` (QWidget::focusNextPrevChild): the last
// one before it in the window's focus chain that takes the focus by Tab, is shown and enabled;
// one whose focus goes to its focus proxy gives it to the proxy, unless the proxy is `v` or one
// of the control's own children (the way back out of a compound control).
QWidget *steuerelementDavor(QWidget *v, const QWidget *window)
{
    for (QWidget *w = v->previousInFocusChain(); w && w != v; w = w->previousInFocusChain()) {
        QWidget *ziel = w;
        while (ziel->focusProxy())
            ziel = ziel->focusProxy();
        if (w->window() == window && ziel->isEnabled() && (ziel->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !(ziel != w && w->isAncestorOf(ziel)) && w->isVisibleTo(window) && w->isEnabled() && ziel != v)
            return ziel;
    }
    return nullptr;
}

// The window from the keyboard, as a user without a mouse works it: from a cell of each shown
// table with rows (its page of a tab widget brought to the front), Ctrl+Tab and Ctrl+Shift+Tab
// take the focus out of the table, Ctrl+Shift+Tab to the control before it (in both forms the key
// comes in: Key_Backtab and Key_Tab with Shift); and Tab, with Ctrl+Tab where the focus is in a
// table whose Tab goes from cell to cell, reaches each shown, enabled push button of the window
// once round its controls (with `jedesSteuerelement`, each shown, enabled control Tab may take).
// Each control the focus lands on shows on the screen (unsichtbar). One line per fault.
QStringList tastaturLuecken(QWidget *window, const QString &fenster, bool jedesSteuerelement = false)
{
    QStringList out;
    if (!window->isVisible())
        return out;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return out << QStringLiteral("%1: the window does not become active").arg(fenster);
    const auto drin = [](const QWidget *f, const QWidget *v) { return f && (f == v || v->isAncestorOf(f)); };
    const auto gesehen = [&out, &fenster, window](const QString &weg) {
        const QWidget *f = QApplication::focusWidget();
        if (!f || f->window() != window)
            return;
        const QString warum = unsichtbar(f, window);
        if (!warum.isEmpty())
            out << QStringLiteral("%1: %2 gives the focus to %3, which %4").arg(fenster, weg, steuerelementName(f), warum);
    };
    struct Taste
    {
        Qt::Key key;
        Qt::KeyboardModifiers mit;
        const char *name;
    };
    static const Taste kWegeHinaus[] = {{Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
                                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab"},
                                        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Tab (as Tab)"}};
    for (QTableView *v : window->findChildren<QTableView *>()) {
        if (!v->model() || v->model()->rowCount() == 0 || v->window() != window || innerPart(v, window)
            || !gezeigt(v, window))
            continue;
        const auto zurueck = seiteVorholen(v, window);
        const QString tabelle = v->objectName().isEmpty() ? v->accessibleName() : v->objectName();
        if (v->isVisible() && v->isEnabled() && (v->focusPolicy() & Qt::TabFocus)) {
            int spalte = 0;
            while (spalte < v->model()->columnCount() - 1 && v->isColumnHidden(spalte))
                ++spalte;
            for (const Taste &taste : kWegeHinaus) {
                const bool vor = taste.key == Qt::Key_Tab && !(taste.mit & Qt::ShiftModifier);
                v->setFocus(Qt::TabFocusReason);
                v->setCurrentIndex(v->model()->index(0, spalte));
                if (!drin(QApplication::focusWidget(), v)) {
                    out << QStringLiteral("%1: table %2 takes no focus").arg(fenster, tabelle);
                    break;
                }
                QWidget *davor = vor ? nullptr : steuerelementDavor(v, window);
                QTest::keyClick(QApplication::focusWidget(), taste.key, taste.mit);
                if (drin(QApplication::focusWidget(), v) || !QApplication::focusWidget()) {
                    out << QStringLiteral("%1: %2 from a cell of table %3 leaves the focus on %4")
                               .arg(fenster, QLatin1String(taste.name), tabelle, fokusName());
                    continue;
                }
                if (!vor && QApplication::focusWidget() != davor)
                    out << QStringLiteral("%1: %2 from a cell of table %3 goes to %4, not to %5 before it")
                               .arg(fenster, QLatin1String(taste.name), tabelle, fokusName(),
                                    davor ? steuerelementName(davor) : QStringLiteral("(none)"));
                gesehen(QStringLiteral("%1 from table %2").arg(QLatin1String(taste.name), tabelle));
            }
        }
        zurueck();
    }

    QList<QWidget *> knoepfe;
    if (jedesSteuerelement) {
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
                && !w->focusProxy() && !innerPart(w, window))
                knoepfe << w;
    } else {
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (qobject_cast<QPushButton *>(b) && b->window() == window && b->isVisible() && b->isEnabled()
                && (b->focusPolicy() & Qt::TabFocus) && !innerPart(b, window))
                knoepfe << b;
    }
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != window) {
        window->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
        start = QApplication::focusWidget();
    }
    QSet<QWidget *> erreicht;
    QWidget *vorher = nullptr;
    int gleich = 0;
    for (int schritt = 0; schritt < 800; ++schritt) {
        QWidget *f = QApplication::focusWidget();
        if (!f || f->window() != window) {
            out << QStringLiteral("%1: Tab takes the focus out of the window").arg(fenster);
            break;
        }
        if (schritt > 0 && f == start)
            break;
        if (!erreicht.contains(f) && schritt > 0)
            gesehen(QStringLiteral("Tab"));
        erreicht.insert(f);
        // A date box goes through its sections with Tab first.
        gleich = f == vorher ? gleich + 1 : 0;
        if (gleich > 8) {
            out << QStringLiteral("%1: Tab stays on %2").arg(fenster, fokusName());
            break;
        }
        vorher = f;
        QTest::keyClick(f, Qt::Key_Tab, tabTabelle(f, window) ? Qt::ControlModifier : Qt::NoModifier);
    }
    for (QWidget *b : std::as_const(knoepfe))
        if (!erreicht.contains(b)) {
            const auto *knopf = qobject_cast<QAbstractButton *>(b);
            out << QStringLiteral("%1: Tab never reaches the %2 %3 \"%4\"")
                       .arg(fenster, knopf ? QStringLiteral("button") : QStringLiteral("control"), b->objectName(),
                            knopf ? knopf->text() : b->accessibleName());
        }
    return out;
}

// ---------------------------------------------------------------- every window by its name

// The checks of one window, with the item models of its lists and tables under
// QAbstractItemModelTester while they run. Qt's file-system model of the folder trees and file
// lists is left out: the tester would walk the whole disk through it.
QStringList fensterPruefen(QWidget *w, const QString &name)
{
    std::vector<std::unique_ptr<QAbstractItemModelTester>> tester;
    QSet<QAbstractItemModel *> modelle;
    for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>())
        if (v->model() && !innerPart(v, w) && !modelle.contains(v->model())
            && !qobject_cast<QFileSystemModel *>(v->model())) {
            modelle.insert(v->model());
            tester.push_back(std::make_unique<QAbstractItemModelTester>(
                v->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
        }
    return bildschirmLuecken(w, name) + luecken(w) + tastaturLuecken(w, name);
}

// ---------------------------------------------------------------- the program's boxes

// What a shown box of the program (message, question, input) breaks: a text that fits on the
// screen shows whole, without a scroll bar; a text taller than the screen's room scrolls in its
// area, which the keyboard reaches; the box and its buttons stand on the screen; a screen reader
// reads the whole text.
QStringList kastenLuecken(QWidget *m, const QString &name, const QString &geschrieben, bool rollt)
{
    QStringList out = bildschirmLuecken(m, name);
    auto *bereich = m->findChild<QScrollArea *>(QStringLiteral("textbereich"));
    auto *text = m->findChild<QLabel *>(QStringLiteral("text"));
    if (!bereich || !text)
        return out << QStringLiteral("%1: no text area").arg(name);
    const int noetig = text->heightForWidth(text->width());
    const int sichtbar = bereich->viewport()->height();
    const bool leiste = bereich->verticalScrollBar()->isVisible();
    if (!rollt) {
        if (noetig > sichtbar)
            out << QStringLiteral("%1: its text needs %2 pixels at %3 wide, its area shows %4")
                       .arg(name).arg(noetig).arg(text->width()).arg(sichtbar);
        if (leiste)
            out << QStringLiteral("%1: a scroll bar beside its text").arg(name);
    } else {
        if (!leiste)
            out << QStringLiteral("%1: no scroll bar beside a text taller than the screen").arg(name);
        if (!(bereich->focusPolicy() & Qt::TabFocus))
            out << QStringLiteral("%1: its scrolling text is out of the keyboard's reach").arg(name);
    }
    if (text->width() > bereich->viewport()->width())
        out << QStringLiteral("%1: its text is %2 pixels wide in an area of %3")
                   .arg(name).arg(text->width()).arg(bereich->viewport()->width());
    const QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(text);
    if (!zugang || zugang->text(QAccessible::Name) != geschrieben)
        out << QStringLiteral("%1: a screen reader does not read its whole text").arg(name);
    // A screen reader reads an alert's labels and then its description: a description that
    // repeats the text has it read twice.
    const QAccessibleInterface *kasten = QAccessible::queryAccessibleInterface(m);
    const QString beschreibung = kasten ? kasten->text(QAccessible::Description).simplified() : QString();
    if (!beschreibung.isEmpty() && geschrieben.simplified().contains(beschreibung))
        out << QStringLiteral("%1: its description repeats its text").arg(name);
    return out;
}

// The first n words of a line of the program's kind of text.
QString woerter(int n)
{
    static const QStringList alle =
        QStringLiteral("Soll die markierte Buchung wirklich unwiederbringlich gelöscht werden? Die zu listenden "
                       "Datensätze dürfen 1 nicht unterschreiten! Es wurden keine Daten verändert.")
            .split(u' ');
    QStringList zeile;
    for (int i = 0; i < n; ++i)
        zeile << alle[i % alle.size()];
    return zeile.join(u' ');
}

// A line of words at least `pixel` wide at the font of the boxes' text (with `unter`, the longest
// line of those words narrower than that).
QString zeileVon(int pixel, bool unter = false)
{
    const QFontMetrics fm(QApplication::font("QLabel"));
    int n = 1;
    while (fm.horizontalAdvance(woerter(n)) < pixel)
        ++n;
    return woerter(unter ? n - 1 : n);
}

// Shows `text` in the program's box of the kind (message, question, input) and returns what the
// shown box breaks; the box is closed by Escape.
QStringList kastenZeigen(QtUi &qtui, const QString &art, const QString &text, bool rollt, const QString &name)
{
    QStringList fehler;
    bool gezeigt = false;
    test::naechsterKasten([&](QWidget *m) {
        gezeigt = true;
        fehler << kastenLuecken(m, name, text, rollt);
        QTest::keyClick(m, Qt::Key_Escape);
    });
    if (art == u"meldung")
        qtui.message(text, Ui::Icon::Information);
    else if (art == u"frage")
        qtui.ask(text, Ui::Buttons::YesNo, Ui::Icon::Question, {}, Ui::Answer::No);
    else
        qtui.input(text, {}, QStringLiteral("15.06.2009"));
    if (!gezeigt)
        fehler << QStringLiteral("%1: no box").arg(name);
    return fehler;
}

// Once the next box shows, sends the key to the widget with the keyboard focus, as a user's key
// goes, and keeps the focus widget's text in `fokus`; a box the key leaves open is closed after a
// second (and `offen` set).
void tasteAnDenFokus(Qt::Key taste, Qt::KeyboardModifiers mit, QString &fokus, bool &offen)
{
    fokus.clear();
    offen = false;
    test::naechsterKasten([taste, mit, &fokus, &offen](QWidget *m) {
        QWidget *f = QApplication::focusWidget();
        if (!f || f->window() != m) {
            fokus = QStringLiteral("(none in the box)");
            f = m;
        } else if (auto *b = qobject_cast<QAbstractButton *>(f)) {
            fokus = b->text();
        } else {
            fokus = f->objectName();
        }
        QTest::keyClick(f, taste, mit);
        QPointer<QWidget> box(m);
        QTimer::singleShot(1000, [box, &offen] {
            if (box && box->isVisible()) {
                offen = true;
                box->hide();
            }
        });
    });
}
} // namespace

class A11yTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program does at start (KerfaAnwendung).
        bedienhilfenEinrichten();
    }

    void wertanzeigeFolgtJederAenderung()
    {
        QWidget fenster;
        auto *summen = new QLabel(&fenster);
        wertanzeige(summen, QStringLiteral("Summen"));
        summen->setText(QStringLiteral("12,50 kg"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(summen);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Summen 12,50 kg"));
        // Qt announces each new text of a label without an accessible name as a change of its name.
        QVERIFY(summen->accessibleName().isEmpty());
        summen->setText(QStringLiteral("<b>13,00</b> kg"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Summen 13,00 kg"));
        summen->clear();
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Summen"));
    }

    void listenZeigenJedeZeile()
    {
        // The list of a drop-down and a list of items: one item per row, with its text.
        QWidget fenster;
        auto *auswahl = new QComboBox(&fenster);
        auswahl->addItems({QStringLiteral("Besamung"), QStringLiteral("Kalbung"), QStringLiteral("Trockenstellen")});
        QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(auswahl->view());
        QVERIFY(popup);
        QCOMPARE(popup->childCount(), 3);
        QCOMPARE(popup->child(2)->text(QAccessible::Name), QStringLiteral("Trockenstellen"));
        QCOMPARE(popup->indexOfChild(popup->child(1)), 1);
        auto *liste = new QListWidget(&fenster);
        liste->addItems({QStringLiteral("Alma"), QStringLiteral("Berta")});
        liste->item(0)->setHidden(true);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(liste);
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("Berta"));
        QCOMPARE(iface->child(0)->parent(), iface);
        liste->clear();
        QCOMPARE(iface->childCount(), 0);
    }

    void rahmenTragenIhreBeschriftung()
    {
        QWidget fenster;
        auto *aussen = new QGroupBox(QStringLiteral("Termine berechnen"), &fenster);
        auto *innen = new QGroupBox(QStringLiteral("&Sortierung nach..."), aussen);
        auto *ohne = new QGroupBox(aussen);
        QCOMPARE(QAccessible::queryAccessibleInterface(innen)->text(QAccessible::Name), QStringLiteral("Sortierung nach..."));
        QCOMPARE(QAccessible::queryAccessibleInterface(aussen)->text(QAccessible::Name), QStringLiteral("Termine berechnen"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ohne)->text(QAccessible::Name), QString());
        // The outer caption labels the controls in the frame, not the frames in it.
        auto *feld = new QLineEdit(aussen);
        QVERIFY(QAccessible::queryAccessibleInterface(innen)->relations(QAccessible::Label).isEmpty());
        bool beschriftet = false;
        for (const auto &r : QAccessible::queryAccessibleInterface(aussen)->relations(QAccessible::Labelled)) {
            QVERIFY(r.first->object() != innen);
            beschriftet = beschriftet || r.first->object() == feld;
        }
        QVERIFY(beschriftet);
        QVERIFY(rahmenLuecken(&fenster, QStringLiteral("Probe")).isEmpty());
    }


    // A drop-down is read by its caption (its accessible name, else the label it is the buddy of)
    // with its current text as its value; its list, text line, actions and expanded state stay as
    // the toolkit gives them. One without any caption is read by its value, as before.
    void auswahlfeldHeisstWieSeineBeschriftung()
    {
        QWidget fenster;
        auto *layout = new QGridLayout(&fenster);
        auto *geschlecht = new QComboBox(&fenster);
        geschlecht->setObjectName(QStringLiteral("kom(0)"));
        geschlecht->addItems({QStringLiteral("W"), QStringLiteral("M")});
        auto *beschriftung = new QLabel(QStringLiteral("&Geschlecht:"), &fenster);
        beschriftung->setBuddy(geschlecht);
        layout->addWidget(beschriftung, 0, 0);
        layout->addWidget(geschlecht, 0, 1);
        auto *beurteilung = auswahlfeld(QStringLiteral("kom(4)"), QStringLiteral("Tierbeurteilung:"), &fenster);
        beurteilung->addItems({QStringLiteral("Mast"), QStringLiteral("Zucht")});
        beurteilung->setCurrentIndex(0);
        layout->addWidget(beurteilung, 1, 1);
        auto *ohne = new QComboBox(&fenster);
        ohne->addItem(QStringLiteral("Alle Tiere"));
        layout->addWidget(ohne, 2, 1);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QAccessibleInterface *g = QAccessible::queryAccessibleInterface(geschlecht);
        QAccessibleInterface *b = QAccessible::queryAccessibleInterface(beurteilung);
        QVERIFY(g && b);
        QCOMPARE(g->role(), QAccessible::ComboBox);
        QCOMPARE(g->text(QAccessible::Name), QStringLiteral("Geschlecht:"));
        QCOMPARE(g->text(QAccessible::Value), QStringLiteral("W"));
        geschlecht->setCurrentIndex(1);
        QCOMPARE(g->text(QAccessible::Name), QStringLiteral("Geschlecht:"));
        QCOMPARE(g->text(QAccessible::Value), QStringLiteral("M"));
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("Tierbeurteilung:"));
        QCOMPARE(b->text(QAccessible::Value), QStringLiteral("Mast"));
        beurteilung->setEditText(QStringLiteral("Zuc"));
        QCOMPARE(b->text(QAccessible::Value), QStringLiteral("Zuc"));
        QCOMPARE(QAccessible::queryAccessibleInterface(ohne)->text(QAccessible::Name), QStringLiteral("Alle Tiere"));

        // The list of items, and the text line of the editable one, which stands for its focus.
        QCOMPARE(g->childCount(), 1);
        QCOMPARE(g->child(0)->object(), geschlecht->view());
        QCOMPARE(b->childCount(), 2);
        QCOMPARE(b->child(1)->object(), beurteilung->lineEdit());
        QCOMPARE(b->indexOfChild(b->child(1)), 1);
        QCOMPARE(b->indexOfChild(b->child(0)), 0);
        QCOMPARE(b->focusChild(), b->child(1));
        QCOMPARE(g->focusChild(), nullptr);
        QCOMPARE(g->text(QAccessible::Accelerator), QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText));

        // Its actions open and close the list.
        QAccessibleActionInterface *aktion = g->actionInterface();
        QVERIFY(aktion);
        QCOMPARE(aktion->actionNames(),
                 (QStringList{QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}));
        QVERIFY(g->state().expandable);
        QVERIFY(!g->state().expanded);
        aktion->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(geschlecht->view()->isVisible());
        QVERIFY(g->state().expanded);
        aktion->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!geschlecht->view()->isVisible());
        QVERIFY(!g->state().expanded);

        // The walk over a window's inputs: a drop-down left of which a caption stands, but which
        // the caption does not name, is read by its value and reported; once named, it is not.
        QVERIFY2(beschriftungsLuecken(&fenster, QStringLiteral("Probe")).isEmpty(),
                 qPrintable(beschriftungsLuecken(&fenster, QStringLiteral("Probe")).join(u'\n')));
        auto *zeit = new QComboBox(&fenster);
        zeit->setObjectName(QStringLiteral("kom(5)"));
        zeit->addItem(QStringLiteral("Tage"));
        auto *zeiteinheit = new QLabel(QStringLiteral("Zeiteinheit:"), &fenster);
        layout->addWidget(zeiteinheit, 3, 0);
        layout->addWidget(zeit, 3, 1);
        zeiteinheit->show();
        zeit->show();
        QCOMPARE(beschriftungsLuecken(&fenster, QStringLiteral("Probe")),
                 QStringList{QStringLiteral("Probe: QComboBox kom(5) beside \"Zeiteinheit:\" is read as its value \"Tage\"")});
        zeit->setAccessibleName(QStringLiteral("Zeiteinheit:"));
        QVERIFY(beschriftungsLuecken(&fenster, QStringLiteral("Probe")).isEmpty());
    }

    // A drop-down's entry as a screen reader reads it: an editable one through its text line, one
    // the user only picks from through a text of its own that follows every change of its entry,
    // by the user or the program, each announced as a change of that text.
    void auswahlfeldSagtSeinenEintrag()
    {
        QWidget fenster;
        auto *layout = new QGridLayout(&fenster);
        auto *sommer = new QComboBox(&fenster);
        sommer->setObjectName(QStringLiteral("kom(0)"));
        sommer->addItems({QStringLiteral("Ja"), QStringLiteral("Nein")});
        auto *sommername = new QLabel(QStringLiteral("Sommerfutter (J/N):"), &fenster);
        sommername->setBuddy(sommer);
        layout->addWidget(sommername, 0, 0);
        layout->addWidget(sommer, 0, 1);
        auto *rasse = auswahlfeld(QStringLiteral("kom(1)"), QStringLiteral("Rasse:"), &fenster);
        rasse->addItems({QStringLiteral("SBT"), QStringLiteral("FV")});
        auto *rassenname = beschriftung(QStringLiteral("Rasse:"), rasse, &fenster);
        layout->addWidget(rassenname, 1, 0);
        layout->addWidget(rasse, 1, 1);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QAccessibleInterface *s = QAccessible::queryAccessibleInterface(sommer);
        QAccessibleInterface *r = QAccessible::queryAccessibleInterface(rasse);
        QVERIFY(s && r);
        QAccessibleTextInterface *text = s->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 2);
        QCOMPARE(text->text(0, 2), QStringLiteral("Ja"));
        QCOMPARE(text->text(1, -1), QStringLiteral("a"));
        QCOMPARE(gelesenerEintrag(s), QStringLiteral("Ja"));
        const QRect zeichen = text->characterRect(0);
        QVERIFY(QRect(sommer->mapToGlobal(QPoint(0, 0)), sommer->size()).contains(zeichen));
        QCOMPARE(text->offsetAtPoint(zeichen.center()), 0);
        // The editable one is read through its text line; it has no text of its own.
        QVERIFY(!r->textInterface());
        QCOMPARE(gelesenerEintrag(r), QStringLiteral("SBT"));
        rasse->setEditText(QStringLiteral("Rotbunt"));
        QCOMPARE(gelesenerEintrag(r), QStringLiteral("Rotbunt"));

        // Each change of the entry, by the program or the user, is read at once. (The notice of
        // the change reaches only a client of the platform's bridge: the offscreen platform has
        // none, so the toolkit hands no notice on here.)
        struct Fall
        {
            const char *was;
            std::function<void()> aendern;
            QString danach;
        };
        const QList<Fall> faelle{
            {"the program sets an index", [&] { sommer->setCurrentIndex(1); }, QStringLiteral("Nein")},
            {"the program sets a text", [&] { sommer->setCurrentText(QStringLiteral("Ja")); }, QStringLiteral("Ja")},
            {"the user picks by key", [&] { QTest::keyClick(sommer, Qt::Key_Down); }, QStringLiteral("Nein")},
            {"the entry's text changes", [&] { sommer->setItemText(1, QStringLiteral("Nein!")); }, QStringLiteral("Nein!")},
            {"the items are cleared", [&] { sommer->clear(); }, QString()},
            {"items are added", [&] { sommer->addItems({QStringLiteral("Ja"), QStringLiteral("Nein")}); }, QStringLiteral("Ja")},
        };
        for (const Fall &fall : faelle) {
            fall.aendern();
            QVERIFY2(sommer->currentText() == fall.danach, fall.was);
            QVERIFY2(gelesenerEintrag(s) == fall.danach, fall.was);
            QVERIFY2(s->textInterface()->characterCount() == fall.danach.size(), fall.was);
        }
        // With the focus, the entry stands selected as a whole: what the user has chosen.
        int anfang = -1, ende = -1;
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        rasse->setFocus();
        QCOMPARE(s->textInterface()->selectionCount(), 0);
        sommer->setFocus();
        QCOMPARE(s->textInterface()->selectionCount(), 1);
        s->textInterface()->selection(0, &anfang, &ende);
        QCOMPARE(std::pair(anfang, ende), std::pair(0, 2));

        // The walk over a window's drop-downs: one whose caption stands beside it without naming
        // it is reported; named by its label, it is not.
        QVERIFY2(auswahlLuecken(&fenster, QStringLiteral("Probe")).isEmpty(),
                 qPrintable(auswahlLuecken(&fenster, QStringLiteral("Probe")).join(u'\n')));
        sommername->setBuddy(nullptr);
        QCOMPARE(auswahlLuecken(&fenster, QStringLiteral("Probe")),
                 QStringList{QStringLiteral("Probe: drop-down kom(0) beside \"Sommerfutter (J/N):\" has no Label relation to its caption")});
        QCOMPARE(sommer->currentIndex(), 0);
    }

    // Each window of the program's list of all windows, opened by its name through the registry
    // on the fixture, passes the checks of every window.
    void jedesRegistrierteFenster_data()
    {
        jedesFensterAlsZeile(alleFenster());
    }

    void jedesRegistrierteFenster()
    {
        QFETCH(QString, fenster);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kBildschirm);
        test::TestContext t;
        fensterFixture(t);
        if (QTest::currentTestFailed())
            return;
        t.ctx.Eingabemodus = eingabemodus(fenster);
        const PerNamen geoeffnet = perNamenOeffnen(alleFenster(), fenster, t.ctx, fensterPruefen);
        for (const QString &meldung : geoeffnet.luecken)
            qWarning("%s", qPrintable(meldung));
        QCOMPARE(geoeffnet.fenster, QStringList{gezeigtesFenster(fenster)});
        QVERIFY2(geoeffnet.luecken.isEmpty(), qPrintable(geoeffnet.luecken.join(u'\n')));
    }

    // The program's message and input boxes on the screen: the longest input box (the date of a
    // HIT departure with its "WICHTIG!!!" paragraph), the message after it, a message of more
    // lines than the screen has room for, a paragraph without breaks and a word longer than a
    // line. Each wraps its text, is at most about two thirds of the screen wide and shows its
    // buttons on the screen; each ends by its buttons' keys as before.
    void meldungenUndEingabenAufDemBildschirm()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kBildschirm);
        test::KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.start();
        f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 09 123 45602")}, {QStringLiteral("Geschlecht"), QStringLiteral("W")},
                {QStringLiteral("Betriebsnummer"), QStringLiteral("276000000001")}});
        f.logic->activate();
        f.logic->grid().setCurrentRow(1);

        QtUi qtui;
        f.ctx.ui = &qtui;
        QStringList gesehen;
        QStringList fehler;
        QTimer wache;
        wache.setInterval(10);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (!m || !m->isVisible())
                return;
            const QString name = QStringLiteral("%1 %2").arg(m->objectName()).arg(gesehen.size());
            gesehen << m->objectName();
            fehler << bildschirmLuecken(m, name);
            const QMargins rahmen = m->windowHandle() ? m->windowHandle()->frameMargins() : QMargins();
            const int breite = m->geometry().marginsAdded(rahmen).width();
            if (breite > kBildschirm.width() * 2 / 3 + 40)
                fehler << QStringLiteral("%1: %2 pixels wide").arg(name).arg(breite);
            auto *text = m->findChild<QLabel *>(QStringLiteral("text"));
            if (!text || !text->wordWrap())
                fehler << QStringLiteral("%1: its text does not wrap").arg(name);
            if (m->objectName() == u"eingabe" && !m->findChild<QLineEdit *>(QStringLiteral("wert")))
                fehler << QStringLiteral("%1: no entry box").arg(name);
            // A message and a question read as alerts, as the toolkit's message box does; the
            // input box is a dialog.
            const QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(m);
            const QAccessible::Role rolle = m->objectName() == u"eingabe" ? QAccessible::Dialog : QAccessible::AlertMessage;
            if (!zugang || zugang->role() != rolle)
                fehler << QStringLiteral("%1: role %2").arg(name).arg(zugang ? int(zugang->role()) : -1);
            // Escape: the input box is cancelled, a message acknowledged.
            QTest::keyClick(m, Qt::Key_Escape);
        });
        wache.start();
        f.logic->hitMeldung(1);
        QCOMPARE(gesehen, (QStringList{QStringLiteral("eingabe"), QStringLiteral("meldung")}));

        Findings viele;
        for (int i = 1; i <= 300; ++i)
            viele.add(QStringLiteral("Die Lebensnummer DE 09 123 %1 ist keinem Tier zugeordnet.").arg(45600 + i), i);
        qtui.message(viele.message(QStringLiteral("Hinweise zur MLP-Datei:")), Ui::Icon::Warning);
        QString absatz;
        for (int i = 0; i < 40; ++i)
            absatz += QStringLiteral("Achten Sie deshalb darauf, daß es nicht zu einer Doppelmeldung kommt. ");
        QCOMPARE(qtui.ask(absatz, Ui::Buttons::YesNoCancel), Ui::Answer::Cancel);
        QCOMPARE(qtui.ask(QStringLiteral("Die Datei ") + QString(400, u'x') + QStringLiteral(" fehlt."), Ui::Buttons::YesNo),
                 Ui::Answer::No);
        bool abgebrochen = false;
        QCOMPARE(qtui.input(absatz, {}, QStringLiteral("15.06.2009"), &abgebrochen), QString());
        QVERIFY(abgebrochen);
        wache.stop();
        f.ctx.ui = &f.ui;
        QCOMPARE(gesehen.size(), 6);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));

        // Enter takes the entry and the default answer.
        QTimer::singleShot(0, [] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                QTest::keyClicks(m->findChild<QLineEdit *>(QStringLiteral("wert")), QStringLiteral("1.7.9"));
                QTest::keyClick(m, Qt::Key_Return);
            }
        });
        abgebrochen = true;
        QCOMPARE(qtui.input(absatz, {}, {}, &abgebrochen), QStringLiteral("1.7.9"));
        QVERIFY(!abgebrochen);
        QTimer::singleShot(0, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                QTest::keyClick(m, Qt::Key_Return);
        });
        QCOMPARE(qtui.ask(absatz, Ui::Buttons::YesNo, Ui::Icon::Question, {}, Ui::Answer::No), Ui::Answer::No);
    }

    // Texts of every length through the program's box, as a message, a question and an input:
    // each shown whole without a scroll bar, except the 300 lines, which scroll beside the buttons
    // on the screen.
    void kastenZeigtDenGanzenText_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rollt");
        const int grenze = kBildschirm.width() * 2 / 3;
        QString dreihundert;
        for (int i = 1; i <= 300; ++i)
            dreihundert += QStringLiteral("Die Lebensnummer DE 09 123 %1 ist keinem Tier zugeordnet.\n").arg(45600 + i);
        const QList<std::pair<const char *, QString>> texte{
            {"eine kurze Zeile", QStringLiteral("Soll die markierte Buchung wirklich gelöscht werden?")},
            {"zwei Zeilen", QStringLiteral("Sie haben noch nie ein Backup (Datensicherung) gemacht.\nSoll jetzt eine "
                                           "Datensicherung gemacht werden?")},
            {"knapp unter der Grenze", zeileVon(grenze - 80, true)},
            {"knapp unter der Grenze mit Zeilenende", zeileVon(grenze - 80, true) + u'\n'},
            {"zwei Absätze", zeileVon(grenze / 2) + QStringLiteral("\n\n") + zeileVon(grenze * 3 / 4, true)},
            {"knapp über der Grenze", zeileVon(grenze + 10)},
            {"ein Wort länger als eine Zeile", QStringLiteral("Die Datei ") + QString(400, u'x') + QStringLiteral(" fehlt.")},
            {"300 Zeilen", dreihundert},
        };
        for (const char *art : {"meldung", "frage", "eingabe"})
            for (const auto &[name, text] : texte)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(art), QString::fromUtf8(name))))
                    << QString::fromLatin1(art) << text << text.startsWith(dreihundert.left(20));
    }

    void kastenZeigtDenGanzenText()
    {
        QFETCH(QString, art);
        QFETCH(QString, text);
        QFETCH(bool, rollt);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kBildschirm);
        QtUi qtui;
        const QStringList fehler = kastenZeigen(qtui, art, text, rollt, QString::fromUtf8(QTest::currentDataTag()));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    // Lines of every length, one word longer each, alone, with a line break at the end and over
    // a second line: each box shows its text whole.
    void kastenZeigtJedeZeilenlaengeGanz()
    {
        QtUi qtui;
        QStringList fehler;
        const QFontMetrics fm(QApplication::font("QLabel"));
        for (int n = 1; fm.horizontalAdvance(woerter(n - 1)) <= kBildschirm.width() * 5 / 6; ++n) {
            const QString zeile = woerter(n);
            for (const QString &text : {zeile, zeile + u'\n', zeile + QStringLiteral("\nNoch eine Zeile.")})
                for (const char *art : {"meldung", "frage", "eingabe"})
                    fehler << kastenZeigen(qtui, QString::fromLatin1(art), text, false,
                                           QStringLiteral("%1, %2 Wörter").arg(QString::fromLatin1(art)).arg(n));
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    // Keys sent to the widget with the focus, as a user's keys go: the box opens with the focus
    // on its default button, so Enter and Space answer the default ("Nein" for the delete
    // question, "Ja" where Yes is the default, "OK" for a message); Escape answers as before; in
    // a question "j" and "n" answer without Alt; Ctrl+C copies the text; the input box's entry is
    // named by its prompt.
    void kastenAntwortetMitDerVorgabe()
    {
        // The program's button texts, as main() loads them ("&Ja", "&Nein").
        QTranslator deutsch;
        QVERIFY(deutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&deutsch);
        const auto aufraeumen = qScopeGuard([&deutsch] { QCoreApplication::removeTranslator(&deutsch); });
        QtUi qtui;
        QString fokus;
        bool offen = false;
        const QString loeschen = QStringLiteral("Soll der markierte Datensatz wirklich unwiederbringlich gelöscht werden?");
        const auto loeschfrage = [&] {
            return qtui.ask(loeschen, Ui::Buttons::YesNo, Ui::Icon::Question, QString(), Ui::Answer::No);
        };
        for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            tasteAnDenFokus(taste, Qt::NoModifier, fokus, offen);
            QCOMPARE(loeschfrage(), Ui::Answer::No);
            QCOMPARE(fokus, QStringLiteral("&Nein"));
            QVERIFY(!offen);
            tasteAnDenFokus(taste, Qt::NoModifier, fokus, offen);
            QCOMPARE(qtui.ask(QStringLiteral("Soll jetzt eine Datensicherung gemacht werden?")), Ui::Answer::Yes);
            QCOMPARE(fokus, QStringLiteral("&Ja"));
            tasteAnDenFokus(taste, Qt::NoModifier, fokus, offen);
            QCOMPARE(qtui.ask(QStringLiteral("Speichern?"), Ui::Buttons::YesNoCancel), Ui::Answer::Yes);
            tasteAnDenFokus(taste, Qt::NoModifier, fokus, offen);
            qtui.message(QStringLiteral("Die Buchung wurde gespeichert."));
            QCOMPARE(fokus, QStringLiteral("OK"));
            QVERIFY(!offen);
        }
        // Escape as before.
        tasteAnDenFokus(Qt::Key_Escape, Qt::NoModifier, fokus, offen);
        QCOMPARE(qtui.ask(QStringLiteral("Speichern?"), Ui::Buttons::YesNoCancel), Ui::Answer::Cancel);
        tasteAnDenFokus(Qt::Key_Escape, Qt::NoModifier, fokus, offen);
        QCOMPARE(qtui.ask(QStringLiteral("Speichern?"), Ui::Buttons::YesNo), Ui::Answer::No);
        tasteAnDenFokus(Qt::Key_Escape, Qt::NoModifier, fokus, offen);
        qtui.message(QStringLiteral("Die Buchung wurde gespeichert."));
        QVERIFY(!offen);
        // The plain letters of the buttons' mnemonics, and the same with Alt.
        for (const Qt::KeyboardModifiers mit : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            tasteAnDenFokus(Qt::Key_J, mit, fokus, offen);
            QCOMPARE(loeschfrage(), Ui::Answer::Yes);
            tasteAnDenFokus(Qt::Key_N, mit, fokus, offen);
            QCOMPARE(qtui.ask(QStringLiteral("Soll jetzt eine Datensicherung gemacht werden?")), Ui::Answer::No);
        }
        // Ctrl+C copies the text and leaves the box open.
        QGuiApplication::clipboard()->clear();
        tasteAnDenFokus(Qt::Key_C, Qt::ControlModifier, fokus, offen);
        QCOMPARE(loeschfrage(), Ui::Answer::Cancel);
        QVERIFY(offen);
        QCOMPARE(QGuiApplication::clipboard()->text(), loeschen);
        // The input box: its entry named by the prompt; Enter takes the entry.
        QString name;
        test::naechsterKasten([&name](QWidget *m) {
            auto *feld = m->findChild<QLineEdit *>(QStringLiteral("wert"));
            QCOMPARE(QApplication::focusWidget(), feld);
            name = QAccessible::queryAccessibleInterface(feld)->text(QAccessible::Name);
            QTest::keyClicks(feld, QStringLiteral("1.7.9"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        bool abgebrochen = true;
        QCOMPARE(qtui.input(QStringLiteral("Bitte geben Sie das Abgangsdatum ein:"), {}, {}, &abgebrochen), QStringLiteral("1.7.9"));
        QVERIFY(!abgebrochen);
        QCOMPARE(name, QStringLiteral("Bitte geben Sie das Abgangsdatum ein:"));
        // "j" in an input box is a letter of the entry.
        test::naechsterKasten([](QWidget *) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_J);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(qtui.input(QStringLiteral("Name:")), QStringLiteral("j"));
    }

    // A text that scrolls (an import's 301 notes), keys sent to the widget with the focus: End
    // and Ctrl+End scroll to the end, Home and Ctrl+Home back to the start, from the button and
    // from the text area alike; the area is named by the text, not by the title, and its lines
    // keep a margin to the scroll bar.
    void langerKastenRolltMitPos1UndEnde()
    {
        QString text;
        for (int i = 1; i <= 301; ++i)
            text += QStringLiteral("Die Lebensnummer DE 09 123 %1 ist keinem Tier zugeordnet.\n").arg(45600 + i);
        QtUi qtui;
        QStringList fehler;
        bool gezeigt = false;
        test::naechsterKasten([&](QWidget *m) {
            gezeigt = true;
            auto *bereich = m->findChild<QScrollArea *>(QStringLiteral("textbereich"));
            auto *label = m->findChild<QLabel *>(QStringLiteral("text"));
            if (!bereich || !label) {
                fehler << QStringLiteral("no text area");
                QTest::keyClick(m, Qt::Key_Escape);
                return;
            }
            QScrollBar *leiste = bereich->verticalScrollBar();
            if (leiste->maximum() <= 0)
                fehler << QStringLiteral("the text does not scroll");
            const auto taste = [&](Qt::Key k, Qt::KeyboardModifiers mit, int erwartet, const QString &wo) {
                QTest::keyClick(QApplication::focusWidget(), k, mit);
                if (leiste->value() != erwartet)
                    fehler << QStringLiteral("%1 (%2, %3): scroll bar at %4 of %5")
                                  .arg(QKeySequence(int(mit) | k).toString(), wo)
                                  .arg(erwartet)
                                  .arg(leiste->value())
                                  .arg(leiste->maximum());
            };
            for (const QString &wo : {QStringLiteral("button"), QStringLiteral("text area")}) {
                if (wo == u"text area")
                    bereich->setFocus(Qt::TabFocusReason);
                if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != m)
                    fehler << QStringLiteral("no focus in the box (%1)").arg(wo);
                taste(Qt::Key_End, Qt::NoModifier, leiste->maximum(), wo);
                taste(Qt::Key_Home, Qt::NoModifier, 0, wo);
                taste(Qt::Key_End, Qt::ControlModifier, leiste->maximum(), wo);
                taste(Qt::Key_Home, Qt::ControlModifier, 0, wo);
                taste(Qt::Key_PageDown, Qt::NoModifier, leiste->pageStep(), wo);
            }
            QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(bereich);
            if (!zugang || zugang->text(QAccessible::Name) != text)
                fehler << QStringLiteral("the text area is named \"%1\"")
                              .arg(zugang ? zugang->text(QAccessible::Name).left(40) : QString());
            const int rand = bereich->viewport()->width() - 1 - label->contentsRect().right();
            if (rand < 4)
                fehler << QStringLiteral("the lines end %1 px before the scroll bar").arg(rand);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        qtui.message(text, Ui::Icon::Warning);
        QVERIFY(gezeigt);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    // The input box of the HIT date: its entry is named by the prompt's first sentence, the
    // rest of the prompt is its description, so a screen reader coming back to the field hears
    // the question, not three paragraphs.
    void eingabefeldHeisstWieDerErsteSatz()
    {
        QtUi qtui;
        const QString satz =
            QStringLiteral("Bitte tragen Sie das Datum ein, zu dem das Tier bei HIT angemeldet werden soll!");
        const QString rest =
            QStringLiteral("WICHTIG!!! Durch die Neueingabe eines Tieres wird dieses automatisch angemeldet. Achten Sie "
                           "deshalb darauf, daß es nicht zu einer Doppelmeldung kommt.\n\nDie Meldung bezieht sich "
                           "auf die Betriebsnummer 276091234567");
        struct Fall { QString prompt; QString name; QString beschreibung; };
        const QList<Fall> faelle{
            {satz + QStringLiteral("\n\n") + rest, satz, rest},
            {QStringLiteral("Bitte geben Sie das Abgangsdatum ein:"), QStringLiteral("Bitte geben Sie das Abgangsdatum ein:"), {}},
            {QStringLiteral("Es wird z.B. der 1. Tag genommen. Bitte prüfen Sie ihn."),
             QStringLiteral("Es wird z.B. der 1. Tag genommen."), QStringLiteral("Bitte prüfen Sie ihn.")},
            {QStringLiteral("Sie haben mehr als ein Tier (2 Tiere) markiert. Die Löschung wird nur ausgeführt, wenn Sie "
                            "jetzt JA eingeben!"),
             QStringLiteral("Sie haben mehr als ein Tier (2 Tiere) markiert."),
             QStringLiteral("Die Löschung wird nur ausgeführt, wenn Sie jetzt JA eingeben!")},
        };
        for (const Fall &f : faelle) {
            QString name;
            QString beschreibung;
            test::naechsterKasten([&](QWidget *m) {
                QWidget *feld = QApplication::focusWidget();
                QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(feld);
                name = zugang ? zugang->text(QAccessible::Name) : QString();
                beschreibung = zugang ? zugang->text(QAccessible::Description) : QString();
                QTest::keyClick(feld ? feld : m, Qt::Key_Escape);
            });
            qtui.input(f.prompt, QStringLiteral("HIT-Meldung"));
            QCOMPARE(name, f.name);
            QCOMPARE(beschreibung, f.beschreibung);
        }
    }

    // A message is read once: the box is an alert named by its title whose description is empty,
    // so a screen reader reads the text from the one label that shows it (a label in no relation,
    // which a screen reader reads as an alert's text) and nothing after it. The input box's text
    // stays its entry box's label, which is named by the first sentence and described by the rest.
    void kastenSagtSeinenTextEinmal()
    {
        QtUi qtui;
        const QString text = QStringLiteral("Es sind noch keine Arbeitspläne vorhanden. Sollen nun einige "
                                            "Standard-Arbeitspläne eingetragen werden?");
        for (const char *art : {"meldung", "frage", "eingabe"}) {
            QString titel, beschreibung, gelesen;
            int beziehungen = -1;
            test::naechsterKasten([&](QWidget *m) {
                const QAccessibleInterface *kasten = QAccessible::queryAccessibleInterface(m);
                titel = kasten ? kasten->text(QAccessible::Name) : QString();
                beschreibung = kasten ? kasten->text(QAccessible::Description) : QString();
                if (QAccessibleInterface *label = QAccessible::queryAccessibleInterface(m->findChild<QLabel *>(QStringLiteral("text")))) {
                    gelesen = label->text(QAccessible::Name);
                    beziehungen = int(label->relations().size());
                }
                QTest::keyClick(m, Qt::Key_Escape);
            });
            const QString kind = QString::fromLatin1(art);
            if (kind == u"meldung")
                qtui.message(text, Ui::Icon::Information);
            else if (kind == u"frage")
                qtui.ask(text, Ui::Buttons::YesNo, Ui::Icon::Question, {}, Ui::Answer::Yes);
            else
                qtui.input(text, {});
            QVERIFY2(titel == u"KERFA", art);
            QVERIFY2(beschreibung.isEmpty(), qPrintable(kind + QStringLiteral(": ") + beschreibung));
            QVERIFY2(gelesen == text, art);
            QVERIFY2(beziehungen == (kind == u"eingabe" ? 1 : 0), qPrintable(kind + QStringLiteral(": ") + QString::number(beziehungen)));
        }
    }

    // A box shown before the main window (the printer hint at start) stands in the middle of the
    // screen, not over the place of the main window that is not shown yet.
    void kastenVorDemHauptfensterInDerMitte()
    {
        QWidget hauptfenster;
        hauptfenster.resize(1000, 700);
        QtUi qtui(&hauptfenster);
        QRect ort;
        test::naechsterKasten([&ort](QWidget *m) {
            ort = m->frameGeometry();
            QTest::keyClick(m, Qt::Key_Escape);
        });
        qtui.message(QStringLiteral("Es ist kein Drucker installiert bzw. eingerichtet."), Ui::Icon::Critical);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        // Centred as Qt centres a box without a parent: with the frame of the windows shown, or
        // with its guess of one (10 pixels aside, 40 above) while none is known (as under Xvfb).
        QVERIFY2(std::abs(ort.center().x() - frei.center().x()) <= 15 && std::abs(ort.center().y() - frei.center().y()) <= 50,
                 qPrintable(QStringLiteral("box at %1,%2 %3 x %4").arg(ort.x()).arg(ort.y()).arg(ort.width()).arg(ort.height())));
    }

    void hauptfensterSuchenUndSelektieren()
    {
        test::KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.start();
        f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE0700001234561")}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
        f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE0700001234562")}, {QStringLiteral("Geschlecht"), QStringLiteral("M")}});
        KA_Kerfa w(*f.logic, WindowRegistry());
        f.logic->activate();
        w.show();
        PRUEFE_FENSTER(&w);

        KA_Suchen suchen(f.ctx, {});
        PRUEFE_FENSTER(&suchen);
        KA_Tiereselektieren selektieren(f.ctx, {}, {});
        PRUEFE_FENSTER(&selektieren);
    }

    // The main window as the program starts it, by keyboard: Ctrl+Tab and Ctrl+Shift+Tab leave
    // the herd list, Tab leaves it too and reaches each control of the window (the panel's three
    // buttons and its text), and the focus goes only to what shows; the arrows still choose the
    // animal.
    void hauptfensterPerTastatur()
    {
        test::KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.make();
        KA_Kerfa w(*f.logic, alleFenster());
        QVERIFY(w.starten());
        QTRY_VERIFY(f.logic->firstActivationDone());
        for (int i = 1; i <= 3; ++i)
            f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE 0%1").arg(i)}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
        f.logic->datenkerfalesen();
        QTableView *liste = w.datali();
        QCOMPARE(liste->model()->rowCount(), 3);
        const QStringList tasten = tastaturLuecken(&w, QStringLiteral("KA_Kerfa"), true);
        QVERIFY2(tasten.isEmpty(), qPrintable(tasten.join(u'\n')));

        const auto fokus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        liste->setFocus(Qt::TabFocusReason);
        liste->setCurrentIndex(liste->model()->index(0, 0));
        QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex().row(), 1);
        QCOMPARE(f.logic->grid().currentRow(), 2);
        QTest::keyClick(liste, Qt::Key_Tab);
        QCOMPARE(fokus(), QStringLiteral("comtext1feldladen"));
        liste->setFocus(Qt::TabFocusReason);
        QTest::keyClick(liste, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(fokus(), QStringLiteral("comtext1feldladen"));
        liste->setFocus(Qt::TabFocusReason);
        QTest::keyClick(liste, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(fokus(), QStringLiteral("text1"));
        QCOMPARE(liste->currentIndex().row(), 1);
        f.ui.answers.push_back(Ui::Answer::No);   // backup reminder
        w.close();
    }

    void herdenrasterModell()
    {
        test::KerfaFixture f;
        f.einstellungen([](Settings &s) { s.setTermineBeimStart(0); });
        f.start();
        for (int i = 1; i <= 3; ++i)
            f.tier({{QStringLiteral("Lebensnr"), QStringLiteral("DE %1").arg(i)}, {QStringLiteral("Geschlecht"), QStringLiteral("W")}});
        KA_Kerfa w(*f.logic, WindowRegistry());
        f.logic->activate();
        QAbstractItemModel *model = w.datali()->model();
        QVERIFY(qobject_cast<HerdGridModel *>(model));
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.logic->datenkerfalesen();
        QCOMPARE(model->rowCount(), 3);
        QVERIFY(model->columnCount() > 0);
        // Sorting by the user, another display filter and another screen layout all reload.
        f.logic->userSorted(0, 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("DE 3"));
        f.logic->chooseDisplayFilter(2);
        f.logic->chooseScreen(1);
        f.logic->chooseScreen(0);
        QVERIFY(model->columnCount() > 0);
    }

    void bewegungsdatenJederArt_data()
    {
        QTest::addColumn<int>("art");
        for (int k = 0; k <= 9; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }

    // The event window in each kind, with a booking in its list: the checks of every window, and
    // by keyboard the focus goes only to what shows (a control of another kind lies hidden).
    void bewegungsdatenJederArt()
    {
        QFETCH(int, art);
        test::TestContext t;
        test::showHerd(t, {{QStringLiteral("DE0700001234561"), QStringLiteral("W"), 1, {}}});
        if (const QString tabelle = booking::kindSpec(art).table; !tabelle.isEmpty()) {
            const qint64 kuh = t.db().scalar(QStringLiteral("SELECT ID FROM Tierdaten")).toLongLong();
            t.db().insert(tabelle, {{QStringLiteral("Kennung"), kuh}, {QStringLiteral("Datum"), QDate(2009, 3, 1)}});
        }
        t.ctx.Eingabemodus = QString::number(art);
        KD_Bewegungsdaten w(t.ctx, {}, nullptr, booking::BookingHooks{},
                            [](AppContext &, qint64, const QString &, const QString &) {});
        w.show();
        PRUEFE_FENSTER(&w);
        auto *buchungen = w.findChild<QTableView *>(QStringLiteral("li"));
        QVERIFY(buchungen);
        QCOMPARE(buchungen->model()->rowCount() > 0, art != 9);
        const QStringList tasten = tastaturLuecken(&w, QStringLiteral("KD_Bewegungsdaten %1").arg(art));
        QVERIFY2(tasten.isEmpty(), qPrintable(tasten.join(u'\n')));
    }

    // An entry picked by key in an editable drop-down of the event window is announced once: the
    // window shows its values anew after the pick, and a drop-down whose entry stays is given no
    // text then (a text line announces every text it is given, the one it holds too, and a screen
    // reader read the entry twice). The offscreen platform hands no notice on, so the line is
    // marked as edited once the pick has put its entry in: a text given to it afterwards would
    // clear the mark.
    void eintragNachDemNeuladenEinmalGesagt()
    {
        test::TestContext t;
        test::showHerd(t, {{QStringLiteral("DE0700001234561"), QStringLiteral("W"), 1, {}}});
        int nummer = 62;
        for (const QString &name : {QStringLiteral("Anton"), QStringLiteral("Bert"), QStringLiteral("Zeus")})
            t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE09111000%1").arg(nummer++)},
                                                         {QStringLiteral("Name"), name},
                                                         {QStringLiteral("Anzahl"), 5}});
        t.ctx.Eingabemodus = QStringLiteral("1");   // "Besamungen"
        KD_Bewegungsdaten w(t.ctx, {}, nullptr, booking::BookingHooks{},
                            [](AppContext &, qint64, const QString &, const QString &) {});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto auswahl = [&w](const QString &beschriftung) -> QComboBox * {
            for (QComboBox *c : w.findChildren<QComboBox *>())
                if (c->isVisible() && c->accessibleName() == beschriftung)
                    return c;
            return nullptr;
        };
        struct Fall { QString feld; QList<Qt::Key> tasten; QStringList danach; };
        const QList<Fall> faelle{
            {QStringLiteral("Name Bulle:"), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
             {QStringLiteral("Anton"), QStringLiteral("Bert"), QStringLiteral("Anton")}},
            {QStringLiteral("Besamungsart N/K:"), {Qt::Key_Down, Qt::Key_Up}, {QStringLiteral("N"), QStringLiteral("K")}},
        };
        for (const Fall &fall : faelle) {
            QComboBox *c = auswahl(fall.feld);
            QVERIFY2(c && c->isEditable(), qPrintable(fall.feld));
            const QMetaObject::Connection markieren = connect(c, &QComboBox::currentIndexChanged, c, [c] {
                c->lineEdit()->setModified(true);
            });
            c->setFocus();
            for (int i = 0; i < fall.tasten.size(); ++i) {
                c->lineEdit()->setModified(false);
                QTest::keyClick(c, fall.tasten[i]);
                QCOMPARE(c->currentText(), fall.danach[i]);
                QVERIFY2(c->lineEdit()->isModified(),
                         qPrintable(QStringLiteral("%1 %2: the reload gave the line its entry again").arg(fall.feld).arg(i)));
            }
            disconnect(markieren);
        }
    }

    // "DüngeVO - Hoftorbilanz": the year picked by key is announced once the form has been reloaded
    // for it (the reload sends dozens of notices of its own, and a screen reader that got them after
    // the year's dropped the year among them), Down and Up alike; the product picked by key in the
    // editable list is given to its line once, not again by the reload.
    void hoftorbilanzSagtDieWahlNachDemNeuladen()
    {
        test::TestContext t;
        bookkeeping::KV_Hoftorbilanz f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *jahr = f.findChild<QComboBox *>(QStringLiteral("komwj"));
        QVERIFY(jahr && !jahr->isEditable());
        // The interface a screen reader asks for first.
        QVERIFY(QAccessible::queryAccessibleInterface(jahr));
        QStringList ablauf;
        const Bedienhilfenmeldung vorher = bedienhilfenmeldungSetzen([&ablauf, jahr](QAccessibleEvent *e) {
            if (e->object() == jahr && e->type() == QAccessible::TextInserted)
                ablauf << QStringLiteral("angesagt ") + static_cast<QAccessibleTextInsertEvent *>(e)->textInserted();
        });
        const auto zurueck = qScopeGuard([&vorher] { bedienhilfenmeldungSetzen(vorher); });
        // Connected after the window's own: runs once the window has reloaded its form.
        connect(jahr, &QComboBox::activated, &f, [&ablauf] { ablauf << QStringLiteral("neu geladen"); });
        jahr->setFocus();
        // The mask's boxes whose values stay from year to year (the date, the empty values) are
        // given no text by the reload: marked as edited before, they keep the mark.
        QList<QLineEdit *> maske{f.findChild<QLineEdit *>(QStringLiteral("tdat"))};
        for (int i = 0; i < 7; ++i)
            maske << f.findChild<QLineEdit *>(QStringLiteral("tz(%1)").arg(i));
        for (const auto &[taste, eintrag] : {std::pair(Qt::Key_Down, QStringLiteral("1991-92")), std::pair(Qt::Key_Up, QStringLiteral("1990-91")),
                                            std::pair(Qt::Key_Down, QStringLiteral("1991-92"))}) {
            ablauf.clear();
            QStringList werte;
            for (QLineEdit *feld : std::as_const(maske)) {
                QVERIFY(feld);
                feld->setModified(true);
                werte << feld->text();
            }
            QTest::keyClick(jahr, taste);
            QCOMPARE(f.logik().jahrPosition(), jahr->currentIndex());
            QTRY_COMPARE(ablauf, (QStringList{QStringLiteral("neu geladen"), QStringLiteral("angesagt ") + eintrag}));
            int geblieben = 0;
            for (int i = 0; i < maske.size(); ++i) {
                if (maske[i]->text() != werte[i])
                    continue;
                ++geblieben;
                QVERIFY2(maske[i]->isModified(), qPrintable(maske[i]->objectName() + QStringLiteral(" was given its text again")));
            }
            QVERIFY(geblieben > 0);
        }

        auto *produkt = f.findChild<QComboBox *>(QStringLiteral("kom"));
        QVERIFY(produkt && produkt->isEditable() && produkt->count() > 2);
        connect(produkt, &QComboBox::currentIndexChanged, produkt, [produkt] { produkt->lineEdit()->setModified(true); });
        produkt->setFocus();
        for (const Qt::Key taste : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            const int soll = produkt->currentIndex() + (taste == Qt::Key_Down ? 1 : -1);
            produkt->lineEdit()->setModified(false);
            QTest::keyClick(produkt, taste);
            QCOMPARE(produkt->currentText(), produkt->itemText(soll));
            QCOMPARE(f.logik().produktText(), produkt->itemText(soll));
            QVERIFY2(produkt->lineEdit()->isModified(), "the reload gave the product's line its entry again");
        }
    }

private:
    // The text notices a window's text lines send, as the handler in force receives them. Qt sends
    // notices only while an accessibility client is active, which the offscreen platform never is:
    // each text line of the window hands the notices Qt's text line sends (the caret moved, the text
    // inserted, removed or replaced) to the handler in force at that moment, and the drop-downs'
    // own notices go there too. Each notice is kept with whether its control had the focus then.
    struct Textmeldung { QObject *objekt; int art; bool fokus; QString text; };
    static QList<Textmeldung> &textmeldungen()
    {
        static QList<Textmeldung> liste;
        return liste;
    }
    static void anHandlerInKraft(QAccessibleEvent *e)
    {
        const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(handler);
        if (handler)
            handler(e);
    }
    class Textmeldungsaufnahme
    {
    public:
        explicit Textmeldungsaufnahme(QWidget *fenster)
            : m_vorher(QAccessible::installUpdateHandler(&aufnehmen)), m_wegVorher(bedienhilfenmeldungSetzen(&anHandlerInKraft))
        {
            textmeldungen().clear();
            for (QLineEdit *zeile : fenster->findChildren<QLineEdit *>()) {
                m_erzaehlt.insert(zeile, zeile->text());
                m_verbindungen << QObject::connect(zeile, &QLineEdit::cursorPositionChanged, zeile, [zeile](int, int neu) {
                    QAccessibleTextCursorEvent e(zeile, neu);
                    anHandlerInKraft(&e);
                });
                m_verbindungen << QObject::connect(zeile, &QLineEdit::textChanged, zeile, [this, zeile](const QString &neu) {
                    const QString vorher = m_erzaehlt.value(zeile);
                    m_erzaehlt.insert(zeile, neu);
                    if (vorher.isEmpty()) {
                        QAccessibleTextInsertEvent e(zeile, 0, neu);
                        anHandlerInKraft(&e);
                    } else if (neu.isEmpty()) {
                        QAccessibleTextRemoveEvent e(zeile, 0, vorher);
                        anHandlerInKraft(&e);
                    } else {
                        QAccessibleTextUpdateEvent e(zeile, 0, vorher, neu);
                        anHandlerInKraft(&e);
                    }
                });
            }
        }
        ~Textmeldungsaufnahme()
        {
            for (const QMetaObject::Connection &v : std::as_const(m_verbindungen))
                QObject::disconnect(v);
            QAccessible::installUpdateHandler(m_vorher);
            bedienhilfenmeldungSetzen(m_wegVorher);
        }
        Textmeldungsaufnahme(const Textmeldungsaufnahme &) = delete;
        Textmeldungsaufnahme &operator=(const Textmeldungsaufnahme &) = delete;

        // The first text notice of a control without the focus since the last clear, as a text.
        static QString fremdeTextmeldung()
        {
            static const QList<int> textarten{int(QAccessible::TextCaretMoved), int(QAccessible::TextInserted),
                                              int(QAccessible::TextRemoved), int(QAccessible::TextUpdated),
                                              int(QAccessible::TextSelectionChanged)};
            for (const Textmeldung &m : std::as_const(textmeldungen()))
                if (textarten.contains(m.art) && !m.fokus)
                    return QStringLiteral("text notice 0x%1 of %2 %3, which has not the focus")
                        .arg(m.art, 0, 16)
                        .arg(m.objekt ? QString::fromLatin1(m.objekt->metaObject()->className()) : QStringLiteral("?"))
                        .arg(m.objekt && m.objekt->parent() ? m.objekt->parent()->objectName() : QString());
            return {};
        }

        // Whether the drop-down announced `eintrag` as its new entry since the last clear.
        static bool angesagt(const QComboBox *auswahl, const QString &eintrag)
        {
            return std::any_of(textmeldungen().cbegin(), textmeldungen().cend(), [auswahl, eintrag](const Textmeldung &m) {
                return m.objekt == auswahl && m.art == int(QAccessible::TextInserted) && m.text == eintrag;
            });
        }

    private:
        static void aufnehmen(QAccessibleEvent *e)
        {
            QObject *o = e->object();
            const bool fokus = o && o->isWidgetType() && static_cast<QWidget *>(o)->hasFocus();
            const QString text = e->type() == QAccessible::TextInserted ? static_cast<QAccessibleTextInsertEvent *>(e)->textInserted() : QString();
            textmeldungen().append({o, int(e->type()), fokus, text});
        }

        QAccessible::UpdateHandler m_vorher;
        Bedienhilfenmeldung m_wegVorher;
        QHash<QLineEdit *, QString> m_erzaehlt;
        QList<QMetaObject::Connection> m_verbindungen;
    };

private slots:
    // "DüngeVO - Hoftorbilanz": Down and Up on the year reload the form, which clears the product
    // picked before in the editable list beside it, and no control without the focus sends a text
    // notice meanwhile (a screen reader takes a caret that moves as the place the user works at, and
    // the year, announced after the reload, went unread); the year's own entry is announced.
    void jahrwechselOhneTextmeldungAnderer()
    {
        test::TestContext t;
        bookkeeping::KV_Hoftorbilanz f(t.ctx);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *jahr = f.findChild<QComboBox *>(QStringLiteral("komwj"));
        QVERIFY(jahr && !jahr->isEditable());
        QVERIFY(QAccessible::queryAccessibleInterface(jahr));
        auto *produkt = f.findChild<QComboBox *>(QStringLiteral("kom"));
        QVERIFY(produkt && produkt->isEditable() && produkt->lineEdit());
        const Textmeldungsaufnahme aufnahme(&f);
        for (const auto &[taste, eintrag] : {std::pair(Qt::Key_Down, QStringLiteral("1991-92")), std::pair(Qt::Key_Up, QStringLiteral("1990-91")),
                                            std::pair(Qt::Key_Down, QStringLiteral("1991-92")), std::pair(Qt::Key_Up, QStringLiteral("1990-91"))}) {
            // A product picked first: its line holds text, which the year's reload clears.
            produkt->setFocus();
            QTRY_VERIFY(produkt->hasFocus());
            QTest::keyClick(produkt, Qt::Key_Down);
            QVERIFY(!produkt->lineEdit()->text().isEmpty());
            jahr->setFocus();
            QTRY_VERIFY(jahr->hasFocus());
            QCoreApplication::processEvents();
            textmeldungen().clear();
            QTest::keyClick(jahr, taste);
            QCOMPARE(jahr->currentText(), eintrag);
            QVERIFY2(produkt->lineEdit()->text().isEmpty(), "the reload for the year left the product's line as it was");
            QTRY_VERIFY2(Textmeldungsaufnahme::angesagt(jahr, eintrag), qPrintable(eintrag + QStringLiteral(" was not announced")));
            QVERIFY(jahr->hasFocus());
            const QString fremd = Textmeldungsaufnahme::fremdeTextmeldung();
            QVERIFY2(fremd.isEmpty(), qPrintable(eintrag + QStringLiteral(": ") + fremd));
        }
    }

    // The event window ("Besamungen"): the bull picked by its name fills the bull's ear tag in the
    // list below it, with the focus staying on the name; the reload sends no text notice of the
    // list without the focus.
    void bullenwahlOhneTextmeldungAnderer()
    {
        test::TestContext t;
        test::showHerd(t, {{QStringLiteral("DE0700001234561"), QStringLiteral("W"), 1, {}}});
        int nummer = 62;
        for (const QString &name : {QStringLiteral("Anton"), QStringLiteral("Bert")})
            t.db().insert(QStringLiteral("Kesseldaten"), {{QStringLiteral("Lebensnummer"), QStringLiteral("DE09111000%1").arg(nummer++)},
                                                         {QStringLiteral("Name"), name},
                                                         {QStringLiteral("Anzahl"), 5}});
        t.ctx.Eingabemodus = QStringLiteral("1");   // "Besamungen"
        KD_Bewegungsdaten w(t.ctx, {}, nullptr, booking::BookingHooks{},
                            [](AppContext &, qint64, const QString &, const QString &) {});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QComboBox *name = nullptr;
        for (QComboBox *c : w.findChildren<QComboBox *>())
            if (c->isVisible() && c->accessibleName() == QStringLiteral("Name Bulle:"))
                name = c;
        QVERIFY(name && name->isEditable());
        const Textmeldungsaufnahme aufnahme(&w);
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        for (const QString &bulle : {QStringLiteral("Anton"), QStringLiteral("Bert")}) {
            QHash<QLineEdit *, QString> vorher;
            for (QLineEdit *zeile : w.findChildren<QLineEdit *>())
                vorher.insert(zeile, zeile->text());
            textmeldungen().clear();
            QTest::keyClick(name, Qt::Key_Down);
            QCOMPARE(name->currentText(), bulle);
            QVERIFY(name->hasFocus());
            int anderswoGeaendert = 0;
            for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
                if (it.key() != name->lineEdit() && it.key()->text() != it.value())
                    ++anderswoGeaendert;
            QVERIFY2(anderswoGeaendert > 0, "the pick changed no other line");
            const QString fremd = Textmeldungsaufnahme::fremdeTextmeldung();
            QVERIFY2(fremd.isEmpty(), qPrintable(bulle + QStringLiteral(": ") + fremd));
        }
    }

    void hitAdisFenster()
    {
        test::TestContext t;
        t.ctx.HitMeldeordner = t.dir.path();
        test::showHerd(t, {{QStringLiteral("DE0700001234561"), QStringLiteral("W"), 1, {}}});
        hitadis::KA_Adisexport export_(t.ctx);
        PRUEFE_FENSTER(&export_);
        hitadis::KA_Hitmeldungen meldungen(t.ctx);
        PRUEFE_FENSTER(&meldungen);
        hitadis::KV_Hitummeldung ummeldung(t.ctx);
        PRUEFE_FENSTER(&ummeldung);
        // The animal's labels are read out with their captions.
        auto *lebensnr = ummeldung.findChild<QLabel *>(QStringLiteral("Label1(5)"));
        QVERIFY(lebensnr);
        QCOMPARE(QAccessible::queryAccessibleInterface(lebensnr)->text(QAccessible::Name),
                 QStringLiteral("Lebensnr DE0700001234561"));
    }

    void rasterModell()
    {
        test::TestContext t;
        // The breeds table comes with its default rows.
        RecordsetModell model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRecordset(t.db().query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen")));
        QVERIFY(model.rowCount() > 2);
        QStringList gespeichert;
        model.setBearbeitbar(0, [&gespeichert](int, const QString &text) {
            gespeichert << text;
            return true;
        });
        QVERIFY(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("Angus")));
        QCOMPARE(gespeichert, QStringList{QStringLiteral("Angus")});
        model.neueZeile();
        model.entferneNeueZeile();
        model.setRecordset(t.db().query(QStringLiteral("SELECT Tierrasse, ID FROM Tierrassen WHERE 0 = 1")));
        QCOMPARE(model.rowCount(), 0);
    }

    void ergebnislisteModell()
    {
        ErgebnislisteModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setListe(zweiZeilen());
        QCOMPARE(model.rowCount(), 2);
        model.sort(2);
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("Berta")));
        QVERIFY(model.removeRows(0, 1));
        QCOMPARE(model.rowCount(), 1);
    }

    void ausgabefenster()
    {
        test::TestContext t;
        QVERIFY(ergebnislisteSpeichern(zweiZeilen(), ergebnisdateiPfad(t.ctx.Programmpfad)));
        KA_Zwischenliste z(t.ctx);
        QVERIFY(z.geladen());
        PRUEFE_FENSTER(&z);
        // From the keyboard (its own filter on the list ends in QDialog::eventFilter): Ctrl+Tab
        // leaves the list, Tab reaches each button.
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        const QStringList tasten = tastaturLuecken(&z, QStringLiteral("KA_Zwischenliste"));
        z.hide();
        QVERIFY2(tasten.isEmpty(), qPrintable(tasten.join(u'\n')));

        t.ctx.Listendatei = t.ctx.path("LISTE.TXT");
        QVERIFY(listentextSchreiben(t.ctx.Listendatei, QStringLiteral("Zeile 1\r\nZeile 2\r\n")));
        KA_Textausgabe text(t.ctx);
        QVERIFY(text.geladen());
        PRUEFE_FENSTER(&text);
        // The font size shown in the frame "Schriftgröße" is read out with its caption.
        auto *groesse = text.findChild<QLabel *>(QStringLiteral("größe"));
        QVERIFY(groesse);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(groesse);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Schriftgröße ") + groesse->text());
        text.findChild<QPushButton *>(QStringLiteral("plus1(1)"))->click();
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Schriftgröße ") + groesse->text());

        KZ_Hilfe hilfe(t.ctx);
        PRUEFE_FENSTER(&hilfe);
        KV_Systeminformationen version;
        PRUEFE_FENSTER(&version);
    }

    void mlpIndexUndGrafik()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Geschlecht) values (1, 'DE0700001234561', 'W')"));
        t.db().exec(QStringLiteral("insert into MLPDaten (Kennung, Datum, Menge, Fett, Eiweiss) values (1, '2009-06-01', 30, 4, 3.5)"));
        t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Geschlecht")}, {{1, QStringLiteral("W")}});
        t.grid.setCurrentRow(1);
        milkrecording::KB_MLP_Index index(t.ctx);
        index.show();
        index.grafikZeichnen(0);
        PRUEFE_FENSTER(&index);
        QAbstractItemModelTester modellTester(index.tabelle()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        milkrecording::KB_MLPGrafik grafik(t.ctx);
        grafik.show();
        PRUEFE_FENSTER(&grafik);
    }

    void herdimportfenster()
    {
        test::TestContext t;
        const QString ordner = importordner(t);
        hitadis::KA_Adiseinlesen einlesen(t.ctx);
        einlesen.show();
        einlesen.dateienWaehlen(ordner, {});
        auto *liste = einlesen.findChild<QListView *>(QStringLiteral("datei"));
        QVERIFY(liste);
        QTRY_COMPARE(liste->model()->rowCount(liste->rootIndex()), int(kImportdateien.size()));
        PRUEFE_FENSTER(&einlesen);
        dateilisteMitTastatur(&einlesen, liste, [&einlesen] { return einlesen.gewaehlteDatei(); });
    }

    void mlpimportfenster()
    {
        test::TestContext t;
        const QString ordner = importordner(t);
        milkrecording::KA_MLPeinlesen einlesen(t.ctx);
        einlesen.show();
        einlesen.dateiWaehlen(QDir(ordner).filePath(kImportdateien.first()));
        auto *liste = einlesen.findChild<QListView *>(QStringLiteral("datei"));
        QVERIFY(liste);
        QTRY_COMPARE(liste->model()->rowCount(liste->rootIndex()), int(kImportdateien.size()));
        PRUEFE_FENSTER(&einlesen);
        dateilisteMitTastatur(&einlesen, liste, [&einlesen] { return einlesen.gewaehlteDatei(); });
    }

    void gruppierungsfenster()
    {
        test::TestContext t;
        t.db().exec(QStringLiteral("insert into Tierdaten (ID, Lebensnr, Gruppe) values (1, 'DE0700001234561', 'A'), (2, 'DE0700001234562', 'b')"));
        t.db().exec(QStringLiteral("insert into Besamung (Kennung, Datum, NK) values (1, '2009-01-01', 'K'), (2, '2009-01-02', 'N')"));
        herdstats::KB_Gruppierungen gruppierungen(t.ctx);
        gruppierungen.show();
        QAbstractItemModelTester tester(gruppierungen.modell(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        gruppierungen.knopf(herdstats::KB_Gruppierungen::Auswertung, 2)->click();
        QCOMPARE(gruppierungen.modell()->rowCount(), 2);
        gruppierungen.raster()->sortByColumn(3, Qt::DescendingOrder);
        PRUEFE_FENSTER(&gruppierungen);

        // The two lists under the caption "Gruppiert nach:" are announced with their frame's
        // subject in front; names and shown captions stay.
        const QList<std::pair<QString, QString>> erwartet{
            {QStringLiteral("Kosten gruppiert nach"), QStringLiteral("Kosten Gruppiert nach:")},
            {QStringLiteral("Bestandsalter pivot nach"), QStringLiteral("Pivot nach:")},
            {QStringLiteral("Sonstige Auswertungen gruppiert nach"), QStringLiteral("Sonstige Auswertungen Gruppiert nach:")},
        };
        for (int i = 0; i < 3; ++i) {
            auto *liste = gruppierungen.findChild<QComboBox *>(QStringLiteral("kom(%1)").arg(i));
            QVERIFY(liste);
            QCOMPARE(liste->accessibleName(), erwartet[i].first);
            QCOMPARE(angesagterName(QAccessible::queryAccessibleInterface(liste)), erwartet[i].second);
            QCOMPARE(labeltext(beschriftungDaneben(liste, &gruppierungen)),
                     i == 1 ? QStringLiteral("Pivot nach:") : QStringLiteral("Gruppiert nach:"));
        }
    }

    // Two drop-downs in two frames under the same caption are announced alike (the frames are
    // announced only as the focus enters them) and the walk reports them; named apart, they are not.
    void gleicheBeschriftungenWerdenGemeldet()
    {
        QWidget fenster;
        auto *layout = new QVBoxLayout(&fenster);
        QList<QLabel *> labels;
        for (const QString &titel : {QStringLiteral("Kosten"), QStringLiteral("Sonstige Auswertungen")}) {
            auto *rahmen = new QGroupBox(titel, &fenster);
            auto *zeile = new QHBoxLayout(rahmen);
            auto *liste = new QComboBox(rahmen);
            liste->setObjectName(titel == u"Kosten" ? QStringLiteral("kom(0)") : QStringLiteral("kom(2)"));
            liste->addItems({QStringLiteral("Lebensnr"), QStringLiteral("Gruppe")});
            labels << beschriftung(QStringLiteral("Gruppiert nach:"), liste, rahmen);
            zeile->addWidget(labels.last());
            zeile->addWidget(liste);
            layout->addWidget(rahmen);
        }
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(gleichAngesagt(&fenster, QStringLiteral("Probe")),
                 QStringList{QStringLiteral("Probe: drop-downs kom(0) and kom(2) are both announced as \"Gruppiert nach:\"")});
        labels[0]->setAccessibleName(QStringLiteral("Kosten Gruppiert nach:"));
        QVERIFY(gleichAngesagt(&fenster, QStringLiteral("Probe")).isEmpty());
        QVERIFY(labelLuecken(&fenster, QStringLiteral("Probe")).isEmpty());
    }

    void handheldfenster()
    {
        test::TestContext t;
        handheld::testhilfe::TestTransfer transfer;
        handheld::KA_Pocketexport pocketexport(t.ctx, transfer);
        pocketexport.show();
        PRUEFE_FENSTER(&pocketexport);
        handheld::KA_Pocketimport pocketimport(t.ctx, transfer);
        pocketimport.show();
        PRUEFE_FENSTER(&pocketimport);
    }
};

QTEST_MAIN(A11yTest)
#include "test_a11y.moc"
