#pragma once

#include <QString>

namespace kerfa {

// Every message box, question, input box, file picker, beep and hourglass of the program goes
// through this interface, so that windows and their logic can be driven by tests.
class Ui
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };

    virtual ~Ui() = default;

    // A message box with only an OK button.
    void message(const QString &text, Icon icon = Icon::Information, const QString &title = {})
    {
        showMessage(text, icon, title);
    }
    // A message box with a choice of buttons; returns the button pressed.
    Answer ask(const QString &text, Buttons buttons = Buttons::YesNo, Icon icon = Icon::Question,
               const QString &title = {}, Answer defaultAnswer = Answer::Yes)
    {
        return showQuestion(text, buttons, icon, title, defaultAnswer);
    }
    // An input box; returns the typed text, or the empty text and *cancelled = true on "Abbrechen".
    QString input(const QString &prompt, const QString &title = {}, const QString &defaultText = {},
                  bool *cancelled = nullptr)
    {
        return showInput(prompt, title, defaultText, cancelled);
    }
    // Short beep (1000 Hz, 15 ms) after a successful store.
    virtual void beep() = 0;
    // Hourglass cursor on (true) or back to normal (false).
    virtual void setBusy(bool busy) = 0;
    // File pickers; the empty text means the user cancelled.
    virtual QString openFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString folderName(const QString &title, const QString &dir) = 0;
    // Opens a file or URL with the desktop's default application; false when that failed.
    virtual bool openExternally(const QString &pathOrUrl) = 0;

    bool yes(const QString &text, const QString &title = {}, Icon icon = Icon::Question)
    {
        return ask(text, Buttons::YesNo, icon, title) == Answer::Yes;
    }
    // A question whose "Ja" deletes or overwrites stored data for good: it opens on "Nein", so an
    // unintended Enter changes nothing.
    bool yesDefaultNo(const QString &text, const QString &title = {}, Icon icon = Icon::Question)
    {
        return ask(text, Buttons::YesNo, icon, title, Answer::No) == Answer::Yes;
    }

protected:
    virtual void showMessage(const QString &text, Icon icon, const QString &title) = 0;
    virtual Answer showQuestion(const QString &text, Buttons buttons, Icon icon, const QString &title,
                                Answer defaultAnswer) = 0;
    virtual QString showInput(const QString &prompt, const QString &title, const QString &defaultText,
                              bool *cancelled) = 0;
};

// Sets the hourglass for the lifetime of the object.
class BusyCursor
{
public:
    explicit BusyCursor(Ui &ui) : m_ui(ui) { m_ui.setBusy(true); }
    ~BusyCursor() { m_ui.setBusy(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    Ui &m_ui;
};

} // namespace kerfa
