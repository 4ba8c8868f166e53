#pragma once

#include "core/kxsubs.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// The number an entry text stands for (zahllesen on a copy, so the entry stays as typed).
float zahl(const QString &text);
// Beeps when Quittungston is 1.
void quittungston(AppContext &ctx);

} // namespace kerfa::mastertables
