/*
 * QtUi answers the Ui calls with Qt dialogs. The widget given at construction or later through
 * setDefaultParent is only a fallback: parent() prefers the active modal widget, then the active
 * window, and uses the default only while it is visible.
 */
#pragma once

#include "core/ui.h"

class QWidget;

namespace kerfa {

// Message boxes, input boxes and file pickers as Qt dialogs, parented to the active window.
class QtUi : public Ui
{
public:
    explicit QtUi(QWidget *defaultParent = nullptr) : m_parent(defaultParent) {}
    void setDefaultParent(QWidget *parent) { m_parent = parent; }

protected:
    void showMessage(const QString &text, Icon icon, const QString &title) override;
    Answer showQuestion(const QString &text, Buttons buttons, Icon icon, const QString &title, Answer defaultAnswer) override;
    QString showInput(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override;

public:
    void beep() override;
    void setBusy(bool busy) override;
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString folderName(const QString &title, const QString &dir) override;
    bool openExternally(const QString &pathOrUrl) override;

private:
    // A null result leaves a dialog without a parent, so it opens in the middle of the screen.
    QWidget *parent() const;
    QWidget *m_parent = nullptr;
};

} // namespace kerfa
