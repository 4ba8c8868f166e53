/*
 * Formats an import's notes into one text and recognises files with no content. hinweiseText
 * orders the notes by line and prefixes each one that does not name a line itself. leereDatei and
 * leereDateiText together refuse a file holding only whitespace.
 */
#include "einlesehinweise.h"

#include <QRegularExpression>

#include <algorithm>

namespace kerfa::hitadis {

QString hinweiseText(const Findings &hinweise, const QString &ueberschrift, const QString &z)
{
    if (hinweise.isEmpty())
        return {};
    QVector<Finding> geordnet = hinweise.items();
    std::stable_sort(geordnet.begin(), geordnet.end(),
                     [](const Finding &a, const Finding &b) { return a.line < b.line; });
    // Matches "Zeile 5" or "Zeilen 3", so a text that names a line itself gets no prefix.
    static const QRegularExpression nenntZeile(QStringLiteral("\\bZeilen? \\d"));
    QStringList zeilen;
    if (!ueberschrift.isEmpty())
        zeilen << ueberschrift;
    for (const Finding &f : std::as_const(geordnet))
        zeilen << (f.line > 0 && !nenntZeile.match(f.text).hasMatch() ? QStringLiteral("Zeile %1: %2").arg(f.line).arg(f.text)
                                                                      : f.text);
    return zeilen.join(z);
}

bool leereDatei(const QByteArray &bytes)
{
    // A byte-order mark alone counts as empty, as do zero bytes.
    const QByteArrayView inhalt = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    return std::all_of(inhalt.begin(), inhalt.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

QString leereDateiText(const QString &name)
{
    return (name.isEmpty() ? QStringLiteral("Die Datei") : QStringLiteral("Die Datei %1").arg(name))
        + QStringLiteral(" ist leer: Sie enthält keine Zeile. Es wurde nichts eingelesen.");
}

} // namespace kerfa::hitadis
