/*
 * Keeps three tables of window openers keyed by window name (blocking, non-blocking, and taking an
 * argument) and dispatches open requests to them. Plain openers are wrapped to ignore the registry
 * parameter, so one table serves both opener kinds. An unknown name yields false or an empty
 * opener rather than an error.
 */
#include "windowregistry.h"

namespace kerfa {

void WindowRegistry::add(const QString &window, Opener opener)
{
    // QHash::insert replaces an earlier opener registered under the same name.
    m_openers.insert(window, [opener = std::move(opener)](const WindowRegistry &, AppContext &ctx, QWidget *parent) {
        opener(ctx, parent);
    });
}

bool WindowRegistry::open(const QString &window, AppContext &ctx, QWidget *parent) const
{
    const auto it = m_openers.constFind(window);
    if (it == m_openers.constEnd())
        return false;
    (*it)(*this, ctx, parent);
    return true;
}

bool WindowRegistry::openModeless(const QString &window, AppContext &ctx, QWidget *parent) const
{
    const auto it = m_modeless.constFind(window);
    // Falls back to the blocking table, so the result is false only when neither table has the
    // name.
    if (it == m_modeless.constEnd())
        return open(window, ctx, parent);
    (*it)(ctx, parent);
    return true;
}

bool WindowRegistry::open(const QString &window, AppContext &ctx, QWidget *parent, const std::any &argument) const
{
    const auto it = m_withArgument.constFind(window);
    if (it == m_withArgument.constEnd())
        return false;
    (*it)(ctx, parent, argument);
    return true;
}

WindowRegistry::Opener WindowRegistry::openerFor(const QString &window) const
{
    if (!has(window))
        return {};
    // Captures this and the name; the name is looked up again on each call.
    return [this, window](AppContext &ctx, QWidget *parent) { open(window, ctx, parent); };
}

} // namespace kerfa
