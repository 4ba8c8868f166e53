#include "windowregistry.h"

namespace kerfa {

bool WindowRegistry::open(const QString &window, AppContext &ctx, QWidget *parent) const
{
    const auto it = m_openers.constFind(window);
    if (it == m_openers.constEnd())
        return false;
    (*it)(ctx, parent);
    return true;
}

bool WindowRegistry::openModeless(const QString &window, AppContext &ctx, QWidget *parent) const
{
    const auto it = m_modeless.constFind(window);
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

} // namespace kerfa
