#include "eingabe.h"

#include "core/appcontext.h"
#include "core/settings.h"
#include "core/ui.h"

namespace kerfa::mastertables {

float zahl(const QString &text)
{
    QString kopie = text;
    return zahllesen(kopie);
}

void quittungston(AppContext &ctx)
{
    if (ctx.settings->quittungston() == 1)
        ctx.ui->beep();
}

} // namespace kerfa::mastertables
