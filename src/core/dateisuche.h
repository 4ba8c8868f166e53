#pragma once

// Finding files and folders without regard to case. Names written by Windows programs (the
// reporting program's folders in a Wine prefix, files handed over on a stick) are case-blind
// there and are not on Linux.

#include <QDir>
#include <QString>

namespace kerfa {

// The path of the entry `name` of the folder, found without regard to case (an exact match
// first); empty when the folder holds no such entry.
QString eintragSuchen(const QDir &ordner, const QString &name);

// A relative path ("Import/Kerfa", "import\\KERFA\\geburt.in") below `basis`, each part found
// without regard to case. Parts that do not exist are appended as written, so the result is the
// path to create. `gefunden` (when given) tells whether every part exists.
QString pfadSuchen(const QString &basis, const QString &relativ, bool *gefunden = nullptr);

// A subfolder of `eltern`, found without regard to case, else created as written. When it cannot
// be created its path is still returned: the write into it then fails with its own message.
QString unterordnerSuchenOderAnlegen(const QString &eltern, const QString &name);

// The Linux path a Windows path stands for: "X:\..." lies in drive X of the Wine prefix
// `praefix` (<prefix>/dosdevices/x:, for C: also <prefix>/drive_c), each part found without
// regard to case; a path that already is a Linux path stays (cleaned). Empty for a drive the
// prefix does not know. `laufwerkC` names drive C's folder when it is not <prefix>/drive_c.
QString windowsPfadInPraefix(QString windowsPfad, const QString &praefix, const QString &laufwerkC = {});

// The Wine prefix in use: $WINEPREFIX, else ~/.wine.
QString winePraefix();

} // namespace kerfa
