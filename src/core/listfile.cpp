#include "listfile.h"

#include "atomicwrite.h"

#include <QFileInfo>
#include <QStringEncoder>

namespace kerfa {

bool cp1252WieLatin1(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0xFF || (u >= 0x80 && u < 0xA0))
            return false;
    }
    return true;
}

QByteArray encodeCp1252(const QString &eingabe)
{
    // Such a text, most of what the program writes, needs no converter.
    if (cp1252WieLatin1(eingabe))
        return eingabe.toLatin1();
    // A surrogate half without its partner is no character: "?" like every other character the
    // code page cannot hold (the converter would keep a lone high half back, waiting for its
    // partner, and write nothing for it).
    QString text = eingabe;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QLatin1Char('?');
    }
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(text);
    // The converter writes the control character SUB (0x1A) for a character the code page cannot
    // hold; the files of the program get "?" there instead, one for each character.
    if (!bytes.contains('\x1a') || text.contains(QChar(0x1A)))
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QByteArray one = encoder.encode(QStringView(text).mid(i, n));
        out += one == "\x1a" ? QByteArray("?") : one;
        i += n - 1;
    }
    return out;
}

ListFileWriter::ListFileWriter() = default;

ListFileWriter::ListFileWriter(const QString &path) : m_path(path)
{
    auto file = std::make_unique<AtomicFile>(path);
    if (!file->open()) {
        fail(QStringLiteral("Die Datei %1 kann nicht zum Schreiben geöffnet werden (%2).")
                 .arg(QFileInfo(path).absoluteFilePath(), file->reason()));
        return;
    }
    m_file = std::move(file);
}

ListFileWriter::ListFileWriter(ListFileWriter &&other) noexcept = default;

ListFileWriter &ListFileWriter::operator=(ListFileWriter &&other) noexcept
{
    if (this != &other) {
        cancel(); // a writer that was not closed is dropped, never committed
        m_path = std::move(other.m_path);
        m_file = std::move(other.m_file);
        m_error = std::move(other.m_error);
    }
    return *this;
}

ListFileWriter::~ListFileWriter()
{
    cancel();
}

bool ListFileWriter::isOpen() const
{
    return m_file != nullptr;
}

ListFileWriter &ListFileWriter::write(const QString &text)
{
    if (!m_file || failed())
        return *this;
    if (!m_file->write(encodeCp1252(text)))
        fail(m_file->errorString());
    return *this;
}

ListFileWriter &ListFileWriter::line(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalised.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return write(normalised + QStringLiteral("\r\n"));
}

bool ListFileWriter::close()
{
    if (!m_file)
        return !failed();
    std::unique_ptr<AtomicFile> file = std::move(m_file);
    if (failed()) {
        file->cancel();
        return false;
    }
    if (!file->commit()) {
        fail(file->errorString());
        return false;
    }
    return true;
}

void ListFileWriter::cancel()
{
    if (!m_file)
        return;
    std::unique_ptr<AtomicFile> file = std::move(m_file);
    file->cancel();
}

void ListFileWriter::fail(const QString &what)
{
    if (m_error.isEmpty())
        m_error = what;
}

} // namespace kerfa
