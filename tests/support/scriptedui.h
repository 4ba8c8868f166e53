#pragma once

#include "core/ui.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace kerfa {

// Ui for tests: records everything shown and answers from queues filled by the test.
// A question without a queued answer gets its default answer; an input box without a
// queued text is cancelled; a file picker without a queued path is cancelled.
class ScriptedUi : public Ui
{
public:
    struct Shown
    {
        enum Kind { Message, Question, Input, OpenFile, SaveFile, Folder, External } kind;
        QString text;
        QString title;
        Icon icon = Icon::None;
        Answer defaultAnswer = Answer::Ok; // the button a question opens on (Ok for all else)
    };

protected:
    void showMessage(const QString &text, Icon icon, const QString &title) override;
    Answer showQuestion(const QString &text, Buttons buttons, Icon icon, const QString &title, Answer defaultAnswer) override;
    QString showInput(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled) override;

public:
    void beep() override { ++beeps; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    QString openFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &dir, const QString &filter) override;
    QString folderName(const QString &title, const QString &dir) override;
    bool openExternally(const QString &pathOrUrl) override;

    // Texts of all message boxes and questions, in order.
    QStringList texts() const;
    // Text of the last message box or question, empty when none.
    QString lastText() const;
    void clear();

    QList<Shown> shown;
    std::deque<Answer> answers;
    std::deque<QString> inputs;      // a null QString means "Abbrechen"
    std::deque<QString> files;       // answers of the file and folder pickers
    bool externalOpenSucceeds = true;
    QStringList opened;              // files and URLs handed to openExternally
    int beeps = 0;
    int busyDepth = 0;
};

} // namespace kerfa
