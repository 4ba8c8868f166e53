#pragma once

#include <QHash>
#include <QStringList>
#include <QString>
#include <functional>

class QWidget;

namespace kerfa {

struct AppContext;

// The windows that the main window opens, by window name ("KD_Bewegungsdaten", "KV_Tierrassen",
// ...). Each subsystem's window library registers its own windows through one function
// (registerMastertablesWindows, ...) that main() calls; a menu entry whose window is not
// registered stays disabled. An opener shows its window modally (the text window
// may also open without blocking) and returns when it is closed.
class WindowRegistry
{
public:
    using Opener = std::function<void(AppContext &ctx, QWidget *parent)>;

    void add(const QString &window, Opener opener) { m_openers.insert(window, std::move(opener)); }
    // A second way to show a window, without blocking (the text window with the due-date list).
    void addModeless(const QString &window, Opener opener) { m_modeless.insert(window, std::move(opener)); }
    bool has(const QString &window) const { return m_openers.contains(window); }
    // False when no opener is registered for the window.
    bool open(const QString &window, AppContext &ctx, QWidget *parent) const;
    // Shows the window without blocking when it can, else modally.
    bool openModeless(const QString &window, AppContext &ctx, QWidget *parent) const;
    QStringList windows() const { return m_openers.keys(); }

private:
    QHash<QString, Opener> m_openers;
    QHash<QString, Opener> m_modeless;
};

} // namespace kerfa
