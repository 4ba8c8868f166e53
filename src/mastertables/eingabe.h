#pragma once

#include <QString>

namespace kerfa::mastertables {

// The number an entry text stands for (zahllesen on a copy, so the entry stays as typed).
float zahl(const QString &text);

} // namespace kerfa::mastertables
