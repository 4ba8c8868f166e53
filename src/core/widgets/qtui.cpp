#include "qtui.h"

#include "core/widgets/grundfenster.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>

namespace kerfa {

namespace {

QStyle::StandardPixmap zeichen(Ui::Icon icon)
{
    switch (icon) {
    case Ui::Icon::Information: return QStyle::SP_MessageBoxInformation;
    case Ui::Icon::Warning: return QStyle::SP_MessageBoxWarning;
    case Ui::Icon::Critical: return QStyle::SP_MessageBoxCritical;
    case Ui::Icon::Question: return QStyle::SP_MessageBoxQuestion;
    case Ui::Icon::None: break;
    }
    return QStyle::SP_CustomBase;
}

// The first sentence of a prompt and the rest of it, both trimmed: the sentence ends at ".", "!",
// "?" or ":" before a space or the end, or at the first line break; the full stop of an
// abbreviation ("z.B.", "bzw.") or of an ordinal number ("1.") ends none.
std::pair<QString, QString> ersterSatz(const QString &text)
{
    static const QStringList abkuerzungen{QStringLiteral("bzw"), QStringLiteral("ca"), QStringLiteral("evtl"),
                                          QStringLiteral("ggf"), QStringLiteral("inkl"), QStringLiteral("lt"),
                                          QStringLiteral("Nr"), QStringLiteral("usw"), QStringLiteral("vgl")};
    const QString t = text.trimmed();
    qsizetype ende = t.size();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'\n') {
            ende = i;
            break;
        }
        if (c != u'.' && c != u'!' && c != u'?' && c != u':')
            continue;
        if (i + 1 < t.size() && !t.at(i + 1).isSpace())
            continue;
        if (c == u'.') {
            qsizetype von = i;
            while (von > 0 && !t.at(von - 1).isSpace())
                --von;
            const QString wort = t.mid(von, i - von);
            bool ziffern = !wort.isEmpty();
            for (const QChar z : wort)
                ziffern = ziffern && z.isDigit();
            if (wort.contains(u'.') || ziffern || abkuerzungen.contains(wort))
                continue;
        }
        ende = i + 1;
        break;
    }
    return {t.left(ende).simplified(), t.mid(ende).trimmed()};
}

class Meldungsfenster;
QAccessibleInterface *meldungsfensterZugang(const QString &klasse, QObject *objekt);

// A message or a question reads as an alert, as the toolkit's message box does, so a screen
// reader (and whatever drives the program from outside) knows it waits for an answer. The
// factory is in place before the first box is built: the accessibility layer keeps the
// interface it made for a box at its first notice.
QWidget *mitZugang(QWidget *parent)
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(meldungsfensterZugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    return parent;
}

// The box of a message, a question and an input. Its text wraps at about two thirds of the
// screen's width and shows whole: the text's area is as high as the text at the width it gets
// (QLabel::heightForWidth at that width, checked again once the box is shown). Only a text
// taller than the screen's room scrolls in its place, so the entry box and the buttons below it
// always stand on the screen; that area then takes the keyboard focus in the tab order, Page Up /
// Page Down, Home / End and Ctrl+Home / Ctrl+End scroll it from anywhere in the box, and its
// lines keep a margin to the scroll bar. The box opens with the focus on its
// default button (on the entry box of an input), so Enter and Space answer the default; in a
// question the plain letter of a button's mnemonic answers as Alt+letter does; Ctrl+C copies
// the text; Escape and the title bar's close answer the button the caller named for them.
class Meldungsfenster : public QDialog
{
public:
    Meldungsfenster(QWidget *parent, const QString &titel, const QString &text, Ui::Icon icon, bool eingabe)
        : QDialog(mitZugang(parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(titel);
        setModal(true);
        m_anzeige = text;
        m_anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        m_text = new QLabel(m_anzeige);
        m_text->setObjectName(QStringLiteral("text"));
        m_text->setWordWrap(true);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_bereich = new QScrollArea(this);
        m_bereich->setObjectName(QStringLiteral("textbereich"));
        m_bereich->setFrameShape(QFrame::NoFrame);
        m_bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_bereich->setWidgetResizable(true);
        m_bereich->setWidget(m_text);
        m_bereich->setFocusPolicy(Qt::NoFocus);
        // Named by its text: a screen reader on the scrolling area reads the message, not the
        // title "KERFA" of every box.
        m_bereich->setAccessibleName(m_anzeige);
        auto *raster = new QGridLayout(this);
        raster->setSizeConstraint(QLayout::SetFixedSize);
        if (const auto sp = zeichen(icon); sp != QStyle::SP_CustomBase) {
            auto *bild = new QLabel(this);
            bild->setObjectName(QStringLiteral("zeichen"));
            const int groesse = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            bild->setPixmap(style()->standardIcon(sp, nullptr, this).pixmap(groesse, groesse));
            raster->addWidget(bild, 0, 0, Qt::AlignTop);
        }
        raster->addWidget(m_bereich, 0, 1);
        if (eingabe) {
            m_feld = new QLineEdit(this);
            m_feld->setObjectName(QStringLiteral("wert"));
            // Named by the prompt's first sentence, the rest of the prompt its description: a
            // screen reader coming back to the field hears the question, not every paragraph
            // around it.
            const auto [name, rest] = ersterSatz(m_anzeige);
            m_feld->setAccessibleName(name);
            m_feld->setAccessibleDescription(rest);
            raster->addWidget(m_feld, 1, 1);
            m_text->setBuddy(m_feld);
        }
        m_knoepfe = new QDialogButtonBox(this);
        m_knoepfe->setObjectName(QStringLiteral("knoepfe"));
        raster->addWidget(m_knoepfe, 2, 0, 1, 2);
        connect(m_knoepfe, &QDialogButtonBox::clicked, this, [this](QAbstractButton *b) {
            m_gedrueckt = m_knoepfe->standardButton(b);
            done(QDialog::Accepted);
        });
        // Named by the title; no description: a screen reader reads an alert's text from the
        // labels in it and then its description, so a description holding the text again would
        // have every message read twice.
        setAccessibleName(titel);
    }

    QPushButton *knopf(QDialogButtonBox::StandardButton art) { return m_knoepfe->addButton(art); }
    QLineEdit *feld() const { return m_feld; }
    // The button Escape and the title bar's close stand for.
    void setAbbruch(QDialogButtonBox::StandardButton art) { m_abbruch = art; }
    // The button Enter and Space answer: the default button, with the keyboard focus when the box
    // opens (an input keeps the focus in its entry box, where Enter answers the default).
    void setVorgabe(QPushButton *knopf)
    {
        knopf->setDefault(true);
        if (!m_feld)
            knopf->setFocus();
    }
    QDialogButtonBox::StandardButton gedrueckt() const { return m_gedrueckt; }

    void reject() override
    {
        if (m_abbruch == QDialogButtonBox::NoButton)
            return;
        m_gedrueckt = m_abbruch;
        QDialog::reject();
    }

    // Sizes the box for its screen: as wide as the text wants, at most two thirds of the screen;
    // the text's area as high as the text at that width, within what the screen leaves beside
    // the rest of the box and the window's frame.
    void einpassen()
    {
        ensurePolished();
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
        const QMargins rahmen = fensterrahmen(this);
        m_eingepassterRahmen = rahmen;
        auto *raster = static_cast<QGridLayout *>(layout());
        const QMargins raender = raster->contentsMargins();
        const int abstand = std::max(0, raster->verticalSpacing());
        int rest = raender.left() + raender.right();   // width of the icon, margins and spacing beside the text
        if (QLayoutItem *bild = raster->itemAtPosition(0, 0); bild && bild->widget() != m_bereich)
            rest += bild->sizeHint().width() + std::max(0, raster->horizontalSpacing());
        const int hoechstens = std::max(200, frei.width() * 2 / 3 - rest - rahmen.left() - rahmen.right());
        textUmbrechen(hoechstens);
        // The narrowest width at which the text takes no more lines than at the widest: the
        // text's own width when it fits on its lines unwrapped.
        const int zeilenhoehe = m_text->heightForWidth(hoechstens);
        int schmal = 1;
        int breit = hoechstens;
        while (schmal < breit) {
            const int mitte = (schmal + breit) / 2;
            if (m_text->heightForWidth(mitte) <= zeilenhoehe)
                breit = mitte;
            else
                schmal = mitte + 1;
        }
        int breite = std::max(breit, std::min(300, hoechstens));
        breite = std::max(breite, m_knoepfe->sizeHint().width() - rest);
        const int hoehe = m_text->heightForWidth(breite);
        // What the box needs besides the text: the window's frame, the margins, the entry box and
        // the buttons.
        const int daneben = rahmen.top() + rahmen.bottom() + raender.top() + raender.bottom()
            + m_knoepfe->sizeHint().height() + abstand + (m_feld ? m_feld->sizeHint().height() + abstand : 0);
        const int platz = std::max(m_text->fontMetrics().lineSpacing() * 3, frei.height() - daneben);
        m_rollt = hoehe > platz;
        if (m_rollt) {
            m_bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_bereich->setFocusPolicy(Qt::StrongFocus);
            // The lines keep a margin to the scroll bar; the text keeps the width it was
            // measured at.
            const int rand = std::max(6, raster->horizontalSpacing());
            m_text->setContentsMargins(0, 0, rand, 0);
            breite += rand + m_bereich->verticalScrollBar()->sizeHint().width();
        } else {
            // No scroll bar at all: one shown for a moment (while the box is laid out) would
            // narrow the text, make it wrap and so keep itself shown.
            m_bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_bereich->setFocusPolicy(Qt::NoFocus);
            m_text->setContentsMargins(0, 0, 0, 0);
        }
        m_bereich->setFixedSize(breite, std::min(hoehe, platz));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // Shown, the box has its final font and style: the text's area is checked against the
        // text at the width the area gives it, and the box is kept on the screen.
        if (!m_rollt && m_text->heightForWidth(m_bereich->viewport()->width()) != m_bereich->viewport()->height()) {
            einpassen();
            layout()->activate();
        }
        imBildschirmHalten(this);
        QAccessibleEvent alarm(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alarm);
    }

    // The window system reports the frame once it has framed the box; another frame than the one
    // counted is fitted again at the first activation.
    bool event(QEvent *event) override
    {
        const bool ergebnis = QDialog::event(event);
        if (event->type() == QEvent::WindowActivate && m_eingepassterRahmen) {
            const QMargins gezaehlt = *std::exchange(m_eingepassterRahmen, std::nullopt);
            if (fensterrahmen(this) != gezaehlt) {
                einpassen();
                layout()->activate();
                imBildschirmHalten(this);
                m_eingepassterRahmen.reset();
            }
        }
        return ergebnis;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(m_anzeige);
            return;
        }
        // Page Up / Page Down, Home / End and Ctrl+Home / Ctrl+End scroll the text from anywhere
        // in the box (the entry box of an input keeps Home and End for its own line).
        const auto rollen = [this](QAbstractSlider::SliderAction aktion) {
            m_bereich->verticalScrollBar()->triggerAction(aktion);
        };
        const Qt::KeyboardModifiers mit = event->modifiers() & ~Qt::KeypadModifier;
        const bool pos1Ende = mit == Qt::NoModifier || mit == Qt::ControlModifier;
        switch (event->key()) {
        case Qt::Key_PageUp: return rollen(QAbstractSlider::SliderPageStepSub);
        case Qt::Key_PageDown: return rollen(QAbstractSlider::SliderPageStepAdd);
        case Qt::Key_Home:
            if (pos1Ende)
                return rollen(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            if (pos1Ende)
                return rollen(QAbstractSlider::SliderToMaximum);
            break;
        default: break;
        }
        // A question: the plain letter of a button's mnemonic ("j" for "&Ja") answers as
        // Alt+letter does, as the toolkit's message box takes it.
        if (!m_feld && !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            for (QAbstractButton *b : m_knoepfe->buttons()) {
                const QKeySequence kuerzel = b->shortcut();
                if (!kuerzel.isEmpty() && kuerzel[0].key() == Qt::Key(event->key()) && b->isEnabled()) {
                    b->click();
                    return;
                }
            }
        }
        QDialog::keyPressEvent(event);
    }

private:
    // A word wider than the widest line breaks anywhere (a zero-width space after each of its
    // characters), so no part of it stands beyond the box's edge.
    void textUmbrechen(int hoechstens)
    {
        const QFontMetrics fm(m_text->font());
        QString angezeigt;
        bool umbrochen = false;
        static const QRegularExpression woerter(QStringLiteral("(\\s+)"));
        qsizetype von = 0;
        const auto wortAnfuegen = [&](QStringView wort) {
            if (fm.horizontalAdvance(wort.toString()) <= hoechstens) {
                angezeigt += wort;
                return;
            }
            umbrochen = true;
            for (const QChar c : wort) {
                angezeigt += c;
                if (!c.isHighSurrogate())
                    angezeigt += QChar(0x200B);
            }
        };
        for (auto treffer = woerter.globalMatch(m_anzeige); treffer.hasNext();) {
            const QRegularExpressionMatch m = treffer.next();
            wortAnfuegen(QStringView(m_anzeige).mid(von, m.capturedStart() - von));
            angezeigt += m.captured();
            von = m.capturedEnd();
        }
        wortAnfuegen(QStringView(m_anzeige).mid(von));
        if (m_text->text() != angezeigt)
            m_text->setText(angezeigt);
        // A screen reader reads the text as written.
        m_text->setAccessibleName(umbrochen ? m_anzeige : QString());
    }

    QString m_anzeige;
    QLabel *m_text = nullptr;
    QScrollArea *m_bereich = nullptr;
    QLineEdit *m_feld = nullptr;
    QDialogButtonBox *m_knoepfe = nullptr;
    QDialogButtonBox::StandardButton m_abbruch = QDialogButtonBox::NoButton;
    QDialogButtonBox::StandardButton m_gedrueckt = QDialogButtonBox::NoButton;
    bool m_rollt = false;
    std::optional<QMargins> m_eingepassterRahmen;

public:
    bool hatEingabefeld() const { return m_feld != nullptr; }
};

QAccessibleInterface *meldungsfensterZugang(const QString &klasse, QObject *objekt)
{
    Q_UNUSED(klasse);
    const auto *box = dynamic_cast<Meldungsfenster *>(objekt);
    if (!box || box->hatEingabefeld())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(objekt), QAccessible::AlertMessage);
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("KERFA") : title;
}

} // namespace

QWidget *QtUi::parent() const
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    if (QWidget *w = QApplication::activeWindow())
        return w;
    // Before the main window is shown (the printer hint at start) a box stands in the middle of
    // the screen, not over the main window's place to be.
    return m_parent && m_parent->isVisible() ? m_parent : nullptr;
}

void QtUi::showMessage(const QString &text, Icon icon, const QString &title)
{
    Meldungsfenster box(parent(), titleOr(title), text, icon, false);
    box.setObjectName(QStringLiteral("meldung"));
    box.setVorgabe(box.knopf(QDialogButtonBox::Ok));
    box.setAbbruch(QDialogButtonBox::Ok);
    box.einpassen();
    box.exec();
}

Ui::Answer QtUi::showQuestion(const QString &text, Buttons buttons, Icon icon, const QString &title, Answer defaultAnswer)
{
    using K = QDialogButtonBox;
    Meldungsfenster box(parent(), titleOr(title), text, icon, false);
    box.setObjectName(QStringLiteral("frage"));
    QList<K::StandardButton> arten;
    switch (buttons) {
    case Buttons::Ok: arten = {K::Ok}; box.setAbbruch(K::Ok); break;
    case Buttons::OkCancel: arten = {K::Ok, K::Cancel}; box.setAbbruch(K::Cancel); break;
    case Buttons::YesNo: arten = {K::Yes, K::No}; box.setAbbruch(K::No); break;
    case Buttons::YesNoCancel: arten = {K::Yes, K::No, K::Cancel}; box.setAbbruch(K::Cancel); break;
    }
    K::StandardButton vorgabe = K::NoButton;
    switch (defaultAnswer) {
    case Answer::Ok: vorgabe = K::Ok; break;
    case Answer::Yes: vorgabe = K::Yes; break;
    case Answer::No: vorgabe = K::No; break;
    case Answer::Cancel: vorgabe = K::Cancel; break;
    }
    // A default the buttons do not offer: the first button.
    if (!arten.contains(vorgabe))
        vorgabe = arten.first();
    for (K::StandardButton art : std::as_const(arten))
        if (QPushButton *b = box.knopf(art); art == vorgabe)
            box.setVorgabe(b);
    box.einpassen();
    box.exec();
    switch (box.gedrueckt()) {
    case K::Ok: return Answer::Ok;
    case K::Yes: return Answer::Yes;
    case K::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

QString QtUi::showInput(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    Meldungsfenster box(parent(), titleOr(title), prompt, Icon::None, true);
    box.setObjectName(QStringLiteral("eingabe"));
    box.setVorgabe(box.knopf(QDialogButtonBox::Ok));
    box.knopf(QDialogButtonBox::Cancel);
    box.setAbbruch(QDialogButtonBox::Cancel);
    box.feld()->setText(defaultText);
    box.feld()->selectAll();
    box.feld()->setFocus();
    box.einpassen();
    box.exec();
    const bool ok = box.gedrueckt() == QDialogButtonBox::Ok;
    if (cancelled)
        *cancelled = !ok;
    return ok ? box.feld()->text() : QString();
}

void QtUi::beep()
{
    QApplication::beep();
}

void QtUi::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString QtUi::openFileName(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent(), title, dir, filter);
}

QString QtUi::saveFileName(const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent(), title, dir, filter);
}

QString QtUi::folderName(const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent(), title, dir);
}

bool QtUi::openExternally(const QString &pathOrUrl)
{
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace kerfa
