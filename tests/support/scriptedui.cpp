/*
 * Implements the test Ui by recording and answering from queues: each dialog call first appends a
 * Shown record to `shown`, then, where it must return something, takes the front of the queue the
 * test filled. Questions read `answers`, input boxes read `inputs`, and the open, save and folder
 * pickers all share `files` in call order. texts() and lastText() read back only messages and
 * questions, and clear() empties the records and queues between steps of a test.
 */
#include "scriptedui.h"

namespace kerfa {

void ScriptedUi::showMessage(const QString &text, Icon icon, const QString &title)
{
    shown.append({Shown::Message, text, title, icon});
}

Ui::Answer ScriptedUi::showQuestion(const QString &text, Buttons, Icon icon, const QString &title, Answer defaultAnswer)
{
    shown.append({Shown::Question, text, title, icon, defaultAnswer});
    // With no queued answer the question returns the button it was opened on, which is also what
    // the record stores.
    if (answers.empty())
        return defaultAnswer;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedUi::showInput(const QString &prompt, const QString &title, const QString &, bool *cancelled)
{
    shown.append({Shown::Input, prompt, title, Icon::None});
    QString answer;
    if (!inputs.empty()) {
        answer = inputs.front();
        inputs.pop_front();
    }
    // A null queued text and an empty queue both report cancellation; an empty but non-null queued
    // text is a confirmed empty entry.
    if (cancelled)
        *cancelled = answer.isNull();
    return answer.isNull() ? QString() : answer;
}

// One queue serves all three pickers, so a test queues paths in the order the pickers are called;
// an empty queue gives a null QString.
static QString takeFile(std::deque<QString> &files)
{
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedUi::openFileName(const QString &title, const QString &, const QString &)
{
    // The title is stored as both text and title, so a test can check which picker opened, while
    // texts() skips it by kind.
    shown.append({Shown::OpenFile, title, title, Icon::None});
    return takeFile(files);
}

QString ScriptedUi::saveFileName(const QString &title, const QString &, const QString &)
{
    shown.append({Shown::SaveFile, title, title, Icon::None});
    return takeFile(files);
}

QString ScriptedUi::folderName(const QString &title, const QString &)
{
    shown.append({Shown::Folder, title, title, Icon::None});
    return takeFile(files);
}

bool ScriptedUi::openExternally(const QString &pathOrUrl)
{
    shown.append({Shown::External, pathOrUrl, {}, Icon::None});
    opened.append(pathOrUrl);
    return externalOpenSucceeds;
}

QStringList ScriptedUi::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        if (s.kind == Shown::Message || s.kind == Shown::Question)
            out.append(s.text);
    return out;
}

QString ScriptedUi::lastText() const
{
    const QStringList t = texts();
    return t.isEmpty() ? QString() : t.last();
}

void ScriptedUi::clear()
{
    shown.clear();
    answers.clear();
    inputs.clear();
    files.clear();
    opened.clear();
    // busyDepth is left as it is.
    beeps = 0;
}

} // namespace kerfa
