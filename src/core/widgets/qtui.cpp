#include "qtui.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

#include <algorithm>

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

// The box of a message, a question and an input: the text wraps at about two thirds of the
// screen's width; a text taller than the screen allows scrolls in its place, so the entry box
// and the buttons below it always stand on the screen.
class Meldungsfenster : public QDialog
{
public:
    Meldungsfenster(QWidget *parent, const QString &titel, const QString &text, Ui::Icon icon, bool eingabe)
        : QDialog(mitZugang(parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(titel);
        setModal(true);
        QString anzeige = text;
        anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        m_text = new QLabel(anzeige);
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
            m_feld->setAccessibleName(titel);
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
        setAccessibleName(titel);
        setAccessibleDescription(anzeige);

    }

    QPushButton *knopf(QDialogButtonBox::StandardButton art) { return m_knoepfe->addButton(art); }
    QLineEdit *feld() const { return m_feld; }
    // The button Escape and the title bar's close stand for.
    void setAbbruch(QDialogButtonBox::StandardButton art) { m_abbruch = art; }
    QDialogButtonBox::StandardButton gedrueckt() const { return m_gedrueckt; }

    void reject() override
    {
        if (m_abbruch == QDialogButtonBox::NoButton)
            return;
        m_gedrueckt = m_abbruch;
        QDialog::reject();
    }

    // Sizes the box for its screen: as wide as the text wants, at most two thirds of the screen;
    // the text as high as it wants within what the screen leaves beside the rest of the box.
    void einpassen()
    {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
        int rest = 0;   // width of the icon, margins and spacing beside the text
        if (auto *raster = static_cast<QGridLayout *>(layout())) {
            const QMargins m = raster->contentsMargins();
            rest = m.left() + m.right();
            if (QLayoutItem *bild = raster->itemAtPosition(0, 0))
                rest += bild->sizeHint().width() + raster->horizontalSpacing();
        }
        const int hoechstens = std::max(200, frei.width() * 2 / 3 - rest);
        const QFontMetrics fm(m_text->font());
        int breite = 0;
        for (const QString &zeile : m_text->text().split(u'\n'))
            breite = std::max(breite, fm.horizontalAdvance(zeile));
        breite = std::clamp(breite + 2, std::min(300, hoechstens), hoechstens);
        breite = std::max(breite, m_knoepfe->sizeHint().width() - rest);
        const int hoehe = m_text->heightForWidth(breite);
        // What the box needs besides the text: the window's frame, the entry box and the buttons.
        int daneben = 80 + m_knoepfe->sizeHint().height() + (m_feld ? m_feld->sizeHint().height() + 12 : 0);
        const int platz = std::max(fm.height() * 3, frei.height() - daneben);
        if (hoehe > platz) {
            m_bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            breite += m_bereich->verticalScrollBar()->sizeHint().width();
        }
        m_bereich->setFixedSize(breite, std::min(hoehe, platz));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QAccessibleEvent alarm(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alarm);
    }

private:
    QLabel *m_text = nullptr;
    QScrollArea *m_bereich = nullptr;
    QLineEdit *m_feld = nullptr;
    QDialogButtonBox *m_knoepfe = nullptr;
    QDialogButtonBox::StandardButton m_abbruch = QDialogButtonBox::NoButton;
    QDialogButtonBox::StandardButton m_gedrueckt = QDialogButtonBox::NoButton;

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
    return m_parent;
}

void QtUi::showMessage(const QString &text, Icon icon, const QString &title)
{
    Meldungsfenster box(parent(), titleOr(title), text, icon, false);
    box.setObjectName(QStringLiteral("meldung"));
    box.knopf(QDialogButtonBox::Ok)->setDefault(true);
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
    for (K::StandardButton art : std::as_const(arten))
        if (QPushButton *b = box.knopf(art); art == vorgabe)
            b->setDefault(true);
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
    box.knopf(QDialogButtonBox::Ok)->setDefault(true);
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
