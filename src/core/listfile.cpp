#include "listfile.h"

#include "atomicwrite.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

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

QByteArray encodeCp1252(const QString &text)
{
    // Such a text, most of what the program writes, needs no converter.
    if (cp1252WieLatin1(text))
        return text.toLatin1();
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

QString decodeCp1252(QByteArrayView bytes)
{
    // Only the bytes 0x80..0x9F differ from Latin-1. Those code page 1252 defines are put in
    // place after a Latin-1 conversion; a byte it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
    // goes through the converter, which decides what becomes of it.
    static constexpr char16_t kHoch[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    // Most texts hold no such byte: a scan for the first one, eight bytes at a time where none
    // of them is from 0x80 on, settles that before the table is looked at.
    const qsizetype n = bytes.size();
    const char *b = bytes.constData();
    const auto zwischen80und9F = [](uchar u) { return u >= 0x80 && u < 0xA0; };
    qsizetype erstes = 0;
    while (erstes < n) {
        if (erstes + 8 <= n) {
            quint64 acht;
            std::memcpy(&acht, b + erstes, 8);
            if ((acht & 0x8080808080808080ULL) == 0) {
                erstes += 8;
                continue;
            }
        }
        if (zwischen80und9F(uchar(b[erstes])))
            break;
        ++erstes;
    }
    if (erstes == n)
        return QString::fromLatin1(bytes);
    bool hoch = false;
    for (qsizetype i = erstes; i < n; ++i) {
        const uchar u = uchar(b[i]);
        if (zwischen80und9F(u)) {
            if (kHoch[u - 0x80] == 0) {
                QStringDecoder decoder("windows-1252", QStringConverter::Flag::Default);
                return decoder.decode(bytes);
            }
            hoch = true;
        }
    }
    QString text = QString::fromLatin1(bytes);
    if (hoch) {
        char16_t *z = reinterpret_cast<char16_t *>(text.data());
        for (qsizetype i = 0; i < text.size(); ++i)
            if (z[i] >= 0x80 && z[i] < 0xA0)
                z[i] = kHoch[z[i] - 0x80];
    }
    return text;
}

int cp1252UnlesbareZeile(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0)
            return int(bytes.left(i).count('\n')) + 1;
    }
    return 0;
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
