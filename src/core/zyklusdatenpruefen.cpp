#include "zyklusdatenpruefen.h"

#include "appcontext.h"
#include "settings.h"

namespace kerfa {

void zyklusdatenpruefen(const AppContext &, const QString &, const QString &, const QString &,
                        const QString &, const QString &, const QString &, int)
{
}

QStringList zyklusdatenabweichungen(const Settings &, const QString &, const QString &, const QString &,
                                    const QString &, const QString &, const QString &, int)
{
    return {};
}

} // namespace kerfa
