#pragma once

#include <QString>
#include <QStringList>

namespace kerfa {

struct AppContext;
class Settings;

// Tests an animal's newest event dates against each other and against its birth date (texts
// "dd.mm.yyyy" or empty) and shows one hint listing the pairs that do not fit. Changes nothing.
void zyklusdatenpruefen(const AppContext &ctx, const QString &lRindern, const QString &lBesamung,
                        const QString &lTraechtigkeit, const QString &lTrocken, const QString &lKalbung,
                        const QString &geburtsdatum, int toleranz);

// The labels of the pairs that do not fit, in the order they are tested.
QStringList zyklusdatenabweichungen(const Settings &settings, const QString &lRindern,
                                    const QString &lBesamung, const QString &lTraechtigkeit,
                                    const QString &lTrocken, const QString &lKalbung,
                                    const QString &geburtsdatum, int toleranz);

} // namespace kerfa
