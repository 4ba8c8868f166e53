/*
 * Finds files and folders by name without regard to case. eintragSuchen searches one folder, and
 * pfadSuchen walks a relative path through it part by part. windowsPfadInPraefix turns a drive
 * letter into a folder of the Wine prefix and passes the rest of the path to pfadSuchen. Once one
 * part is missing, later parts are appended without lookup.
 */
#include "dateisuche.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kerfa {

QString eintragSuchen(const QDir &ordner, const QString &name)
{
    if (name.isEmpty())
        return {};
    // An exact name is tried first, so the folder is listed only when that fails.
    if (ordner.exists(name))
        return ordner.filePath(name);
    // Hidden and system entries are listed too, so dot files can match; the first entry in listing
    // order that differs only by case wins.
    const QStringList entries =
        ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return ordner.filePath(entry);
    return {};
}

QString pfadSuchen(const QString &basis, const QString &relativ, bool *gefunden)
{
    // Both slash and backslash split parts; SkipEmptyParts drops doubled or leading separators.
    static const QRegularExpression trenner(QStringLiteral("[\\\\/]"));
    const QStringList teile = relativ.split(trenner, Qt::SkipEmptyParts);
    QString pfad = basis;
    bool vorhanden = QFileInfo::exists(basis);
    for (const QString &teil : teile) {
        QString treffer;
        if (vorhanden)
            treffer = eintragSuchen(QDir(pfad), teil);
        // From here on vorhanden stays false, so later parts are appended as written.
        if (treffer.isEmpty()) {
            vorhanden = false;
            pfad = QDir(pfad).filePath(teil);
        } else {
            pfad = treffer;
        }
    }
    if (gefunden)
        *gefunden = vorhanden;
    return QDir::cleanPath(pfad);
}

QString unterordnerSuchenOderAnlegen(const QString &eltern, const QString &name)
{
    QDir dir(eltern);
    const QString treffer = eintragSuchen(dir, name);
    if (!treffer.isEmpty())
        return treffer;
    // The result of mkdir is not checked; the path is returned either way.
    dir.mkdir(name);
    return dir.filePath(name);
}

QString windowsPfadInPraefix(QString windowsPfad, const QString &praefix, const QString &laufwerkC)
{
    while (!windowsPfad.isEmpty() && windowsPfad.back().isSpace())
        windowsPfad.chop(1);
    // A leading slash marks a Linux path, which is only cleaned.
    if (windowsPfad.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(windowsPfad);
    static const QRegularExpression laufwerk(QStringLiteral("^([A-Za-z]):(.*)$"));
    const QRegularExpressionMatch m = laufwerk.match(windowsPfad);
    if (!m.hasMatch())
        return QDir::fromNativeSeparators(windowsPfad).replace(QLatin1Char('\\'), QLatin1Char('/'));

    const QString buchstabe = m.captured(1).toLower();
    const QDir prefix(praefix);
    QString basis;
    const QString dosdevice = prefix.filePath(QStringLiteral("dosdevices/") + buchstabe + QLatin1Char(':'));
    // A dosdevices entry wins and is resolved to its canonical path; only drive C has a fallback,
    // and other letters give empty.
    if (QFileInfo(dosdevice).isDir())
        basis = QFileInfo(dosdevice).canonicalFilePath();
    else if (buchstabe == QLatin1String("c"))
        basis = laufwerkC.isEmpty() ? prefix.filePath(QStringLiteral("drive_c")) : laufwerkC;
    else
        return {};
    // captured(2) is everything after the colon: "C:\Users\x" leaves "\Users\x".
    return pfadSuchen(basis, m.captured(2));
}

QString winePraefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::home().filePath(QStringLiteral(".wine")) : prefix;
}

} // namespace kerfa
