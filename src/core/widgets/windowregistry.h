#pragma once

#include "grundfenster.h"

#include <QHash>
#include <QStringList>
#include <QString>
#include <any>
#include <functional>

class QWidget;

namespace kerfa {

struct AppContext;

// The windows that the main window opens, by window name ("KD_Bewegungsdaten", "KV_Tierrassen",
// ...). Each subsystem's window library registers its own windows through its
// fensterRegistrieren (app/allefenster.h lists them all); a menu entry whose window is not
// registered stays disabled. An opener shows its window modally (the text window
// may also open without blocking) and returns when it is closed. A window library opens another
// subsystem's windows only through the registry, never by linking that subsystem's windows.
//
// A window that opens other windows by name gets the registry it is opened through and looks
// them up then, so the order of the registrations does not matter.
class WindowRegistry
{
public:
    using Opener = std::function<void(AppContext &ctx, QWidget *parent)>;
    // The opener of a window that opens others by name: it gets the registry it is opened
    // through (the complete one, with the windows registered after it), which stays alive until
    // the opener returns.
    using RegistryOpener = std::function<void(const WindowRegistry &registry, AppContext &ctx, QWidget *parent)>;
    // An opener for a window that takes what the opening window hands over (the animal editor
    // takes the calf the event window chose); it takes out the type it expects.
    using ArgumentOpener = std::function<void(AppContext &ctx, QWidget *parent, const std::any &argument)>;

    // The usual opener: builds Fenster(ctx, args..., parent) under the hourglass and shows it
    // modally (modalZeigen). The arguments are copied into the opener.
    template <typename Fenster, typename... Args>
    void add(const QString &window, Args... args)
    {
        add(window, Opener([args...](AppContext &ctx, QWidget *parent) { modalZeigen<Fenster>(ctx, args..., parent); }));
    }
    // A window opened in its own way (without the hourglass, with more set-up than its
    // constructor, or one that opens further windows).
    void add(const QString &window, Opener opener);
    void add(const QString &window, RegistryOpener opener) { m_openers.insert(window, std::move(opener)); }
    // A second way to show a window, without blocking (the text window with the due-date list).
    void addModeless(const QString &window, Opener opener) { m_modeless.insert(window, std::move(opener)); }
    void addWithArgument(const QString &window, ArgumentOpener opener)
    {
        m_withArgument.insert(window, std::move(opener));
    }
    bool has(const QString &window) const { return m_openers.contains(window); }
    bool takesArgument(const QString &window) const { return m_withArgument.contains(window); }
    // False when no opener is registered for the window.
    bool open(const QString &window, AppContext &ctx, QWidget *parent) const;
    // Shows the window without blocking when it can, else modally.
    bool openModeless(const QString &window, AppContext &ctx, QWidget *parent) const;
    // Opens the window with what the opening window hands over; false when the window takes
    // no argument.
    bool open(const QString &window, AppContext &ctx, QWidget *parent, const std::any &argument) const;
    // What a window's button calls to open the registered window over it; empty when the window
    // is not registered. It refers to this registry, which must outlive it.
    Opener openerFor(const QString &window) const;
    QStringList windows() const { return m_openers.keys(); }

private:
    QHash<QString, RegistryOpener> m_openers;
    QHash<QString, Opener> m_modeless;
    QHash<QString, ArgumentOpener> m_withArgument;
};

} // namespace kerfa
