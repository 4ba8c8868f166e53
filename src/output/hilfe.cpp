#include "hilfe.h"

#include "textdatei.h"

#include "core/atomicwrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace kerfa::output {

const QString kHilfedateiFehlt = QStringLiteral("Die Hilfedatei K_KERFA.HLP existiert nicht!");

QString hilfedateiPfad(const QString &programmpfad)
{
    return QDir(programmpfad).filePath(QStringLiteral("K_KERFA.HLP"));
}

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

QString hilfedateiVermerkPfad(const QString &programmpfad)
{
    return QDir(programmpfad).filePath(QStringLiteral("K_KERFA.HLP.abgelegt"));
}

namespace {

QByteArray pruefsumme(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Checksums (SHA-256 of the file as placed) of the help files that earlier versions of the
// program placed without noting it. A data folder holding one of them unchanged gets the new
// help sections. When the shipped help text changes, add the checksum of the version it replaces.
bool frueherMitgeliefert(const QByteArray &summe)
{
    static const QByteArray fruehere[] = {
        QByteArrayLiteral("562bed3b49858f62af4ccc7cf903789e651173b81b6901050b7d8d8d767f2d4f"),
        QByteArrayLiteral("14a84e1634aa377668d9dcc65c23d4222b3cfaec924421a1dbf50d36d883667e"),
    };
    return std::find(std::begin(fruehere), std::end(fruehere), summe) != std::end(fruehere);
}

// The help file as the program ships it: code page 1252 (UTF-8 with BOM only when a character
// does not fit), CR LF.
std::optional<QByteArray> mitgelieferteHilfe()
{
    QFile quelle(QStringLiteral(":/kerfa/K_KERFA_HLP.txt"));
    if (!quelle.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(quelle.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return listentextKodieren(text);
}

// Writes the shipped copy and then the note of its checksum, which marks it as the program's own.
HilfedateiStand ablegen(const QString &pfad, const QString &vermerk, const QByteArray &soll, HilfedateiStand stand)
{
    if (!writeFileAtomically(pfad, soll))
        return HilfedateiStand::Fehler;
    if (!writeFileAtomically(vermerk, pruefsumme(soll) + "\r\n"))
        return HilfedateiStand::Fehler;
    return stand;
}

} // namespace

HilfedateiStand hilfedateiAbgleichen(const QString &programmpfad)
{
    const auto soll = mitgelieferteHilfe();
    if (!soll)
        return HilfedateiStand::Fehler;
    const QString pfad = hilfedateiPfad(programmpfad);
    const QString vermerk = hilfedateiVermerkPfad(programmpfad);
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink())
        return ablegen(pfad, vermerk, *soll, HilfedateiStand::Abgelegt);

    QFile ist(pfad);
    if (!ist.open(QIODevice::ReadOnly))
        return HilfedateiStand::Belassen; // not ours to judge: left as it is
    const QByteArray istBytes = ist.readAll();
    if (ist.error() != QFileDevice::NoError)
        return HilfedateiStand::Belassen;
    ist.close();
    QFile notiz(vermerk);
    QByteArray abgelegt;
    if (notiz.open(QIODevice::ReadOnly))
        abgelegt = notiz.readAll().trimmed();
    notiz.close();
    const QByteArray istSumme = pruefsumme(istBytes);
    if (istBytes == *soll) {
        // The shipped copy: noted as the program's own, so a later version may bring it up to date.
        if (abgelegt != istSumme)
            writeFileAtomically(vermerk, istSumme + "\r\n");
        return HilfedateiStand::Aktuell;
    }
    // Replaced only when it is a copy the program placed and nobody changed since.
    if (istSumme != abgelegt && !frueherMitgeliefert(istSumme))
        return HilfedateiStand::Belassen;
    return ablegen(pfad, vermerk, *soll, HilfedateiStand::Erneuert);
}

bool hilfedateiBereitstellen(const QString &programmpfad)
{
    return hilfedateiAbgleichen(programmpfad) != HilfedateiStand::Fehler;
}

} // namespace kerfa::output
