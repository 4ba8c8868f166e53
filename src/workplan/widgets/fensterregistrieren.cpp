#include "fensterregistrieren.h"

#include "ka_terminplaner.h"
#include "kb_arbeitsplantabellarisch.h"
#include "ko_arbeitsplan.h"

#include "core/widgets/windowregistry.h"

namespace kerfa::workplan {

void fensterRegistrieren(WindowRegistry &registry)
{
    registry.add(QStringLiteral("KO_Arbeitsplan"), [](AppContext &ctx, QWidget *parent) {
        KO_Arbeitsplan w(ctx, parent);
        w.exec();
    });
    registry.add(QStringLiteral("KB_Arbeitsplantabellarisch"), [](AppContext &ctx, QWidget *parent) {
        KB_Arbeitsplantabellarisch w(ctx, parent);
        w.exec();
    });
    registry.add(QStringLiteral("KA_Terminplaner"), [](AppContext &ctx, QWidget *parent) {
        KA_Terminplaner w(ctx, parent);
        w.exec();
    });
}

} // namespace kerfa::workplan
