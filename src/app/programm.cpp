/*
 * Builds the program's icon from resource PNG files, one per size subfolder, and registers the
 * application's names and that icon with Qt.
 */
#include "programm.h"

#include <QDir>
#include <QGuiApplication>

namespace kerfa {

QIcon programmsymbol()
{
    QIcon symbol;
    const QDir ordner(QStringLiteral(":/kerfa/symbol"));
    // Each subfolder adds its kerfa.png as one more size; with no subfolders the icon stays empty.
    for (const QString &groesse : ordner.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        symbol.addFile(ordner.filePath(groesse + QStringLiteral("/kerfa.png")));
    return symbol;
}

void programmEinrichten()
{
    QCoreApplication::setApplicationName(QStringLiteral("kerfa"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kerfa90"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kerfa"));
    QGuiApplication::setWindowIcon(programmsymbol());
}

} // namespace kerfa
