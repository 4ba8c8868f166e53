/*
 * Finds the help file K_KERFA.HLP in the program folder, cuts one key's section out of its lines,
 * and keeps the file matching the copy built into the program's resources. hilfetextLesen combines
 * the path, the read and hilfetext. hilfedateiBereitstellen rewrites the file only when its
 * encoded bytes differ.
 */
#include "hilfe.h"

#include "textdatei.h"

#include <QDir>
#include <QFile>

namespace kerfa {

const QString kHilfedateiFehlt = QStringLiteral("Die Hilfedatei K_KERFA.HLP existiert nicht!");

QString hilfedateiPfad(const QString &programmpfad)
{
    return QDir(programmpfad).filePath(QStringLiteral("K_KERFA.HLP"));
}

// The order of the checks matters. "#ende#" ends a section before that line could be added, and
// the key line is tested only after the add, so neither marker line appears in the text. For
// example, lines A, x, #ende#, A, y with key A give "x\ny\n".
QString hilfetext(const QStringList &zeilen, const QString &schluessel)
{
    QString text;
    bool an = false;
    for (const QString &z : zeilen) {
        if (z == QLatin1String("#ende#"))
            an = false;
        if (an)
            text += z + QLatin1Char('\n');
        if (z == schluessel)
            an = true;
    }
    return text;
}

std::optional<QString> hilfetextLesen(const QString &programmpfad, const QString &schluessel)
{
    const QString pfad = hilfedateiPfad(programmpfad);
    if (!QFile::exists(pfad))
        return std::nullopt;
    const auto zeilen = listentextZeilen(pfad);
    if (!zeilen)
        return std::nullopt;
    return hilfetext(*zeilen, schluessel);
}

bool hilfedateiBereitstellen(const QString &programmpfad)
{
    QFile quelle(QStringLiteral(":/kerfa/K_KERFA_HLP.txt"));
    if (!quelle.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(quelle.readAll());
    // Line ends are first made LF and then all CRLF, so the byte comparison with the file on disk
    // is the same whatever line ends the resource has.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray soll = listentextKodieren(text);

    const QString pfad = hilfedateiPfad(programmpfad);
    QFile ist(pfad);
    if (ist.open(QIODevice::ReadOnly) && ist.readAll() == soll)
        return true;
    ist.close();
    return listentextSchreiben(pfad, text);
}

} // namespace kerfa
