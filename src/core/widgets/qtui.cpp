#include "qtui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace kerfa {

namespace {

QMessageBox::Icon qtIcon(Ui::Icon icon)
{
    switch (icon) {
    case Ui::Icon::Information: return QMessageBox::Information;
    case Ui::Icon::Warning: return QMessageBox::Warning;
    case Ui::Icon::Critical: return QMessageBox::Critical;
    case Ui::Icon::Question: return QMessageBox::Question;
    case Ui::Icon::None: break;
    }
    return QMessageBox::NoIcon;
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
    QMessageBox box(qtIcon(icon), titleOr(title), text, QMessageBox::Ok, parent());
    box.setObjectName(QStringLiteral("meldung"));
    box.exec();
}

Ui::Answer QtUi::showQuestion(const QString &text, Buttons buttons, Icon icon, const QString &title, Answer defaultAnswer)
{
    QMessageBox::StandardButtons sb;
    switch (buttons) {
    case Buttons::Ok: sb = QMessageBox::Ok; break;
    case Buttons::OkCancel: sb = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: sb = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: sb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(qtIcon(icon), titleOr(title), text, sb, parent());
    box.setObjectName(QStringLiteral("frage"));
    switch (defaultAnswer) {
    case Answer::Ok: box.setDefaultButton(QMessageBox::Ok); break;
    case Answer::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case Answer::No: box.setDefaultButton(QMessageBox::No); break;
    case Answer::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

QString QtUi::showInput(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent(), titleOr(title), prompt, QLineEdit::Normal, defaultText, &ok);
    if (cancelled)
        *cancelled = !ok;
    return ok ? text : QString();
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
