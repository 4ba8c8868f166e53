/*
 * Writes and reads the list text files. Encoding takes Latin-1 bytes when cp1252WieLatin1 holds.
 * Otherwise it takes code page 1252 bytes if they decode back to the same text, and falls back to
 * UTF-8 behind a byte-order mark. Decoding picks UTF-8 only on that mark. listentextZeilen reads a
 * file back as lines.
 */
#include "textdatei.h"

#include "core/atomicwrite.h"
#include "core/listfile.h"

#include <QDir>
#include <QFile>

namespace kerfa::output {

namespace {
const char kBom[] = "\xEF\xBB\xBF";
}

QByteArray listentextKodieren(const QString &text)
{
    if (cp1252WieLatin1(text))
        return text.toLatin1();
    QByteArray bytes = encodeCp1252(text);
    // If decoding does not give back the text, some character was not carried, so UTF-8 is used
    // instead.
    if (decodeCp1252(bytes) == text)
        return bytes;
    return QByteArray(kBom) + text.toUtf8();
}

QString listentextDekodieren(const QByteArray &bytes)
{
    // The three mark bytes are dropped before the UTF-8 decoding.
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.mid(3));
    return decodeCp1252(bytes);
}

bool listentextSchreiben(const QString &pfad, const QString &text, QString *fehler)
{
    const QByteArray bytes = listentextKodieren(text);
    AtomicFile f(pfad);
    if (!f.open() || !f.write(bytes) || !f.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2")
                          .arg(QDir::toNativeSeparators(pfad), f.reason());
        return false;
    }
    return true;
}

std::optional<QStringList> listentextZeilen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = listentextDekodieren(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // Only one trailing empty piece is dropped, so a final line end adds no empty line and an
    // empty file gives no lines.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

} // namespace kerfa::output
