/*
 * Resolves file names against the data folder and picks that folder at startup.
 */
#include "appcontext.h"

#include <QDir>
#include <QStandardPaths>

namespace kerfa {

QString AppContext::path(const QString &fileName) const
{
    return QDir(Programmpfad).filePath(fileName);
}

QString defaultProgrammpfad()
{
    // A set KERFA_HOME wins; the result is made absolute, so a relative value resolves against the
    // working directory.
    QString dir = qEnvironmentVariable("KERFA_HOME");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace kerfa
