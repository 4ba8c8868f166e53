#pragma once

#include "core/zeichensatz.h"

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace kerfa {

class AtomicFile;

// Writer of a text file in code page 1252 with CR LF line ends (list file LISTE.TXT and the
// other line files of the program). The file is written to a temporary file beside the target
// (through AtomicFile) and replaces the target only when close() succeeds, so a full disk never
// leaves half a file. A writer that is dropped without close() - a report that threw half-way -
// is discarded and the target stays as it was. Characters outside code page 1252 become "?".
class ListFileWriter
{
public:
    ListFileWriter();                            // not open
    explicit ListFileWriter(const QString &path); // opens (an existing file is replaced on close)
    ListFileWriter(ListFileWriter &&other) noexcept;
    ListFileWriter &operator=(ListFileWriter &&other) noexcept;
    ListFileWriter(const ListFileWriter &) = delete;
    ListFileWriter &operator=(const ListFileWriter &) = delete;
    ~ListFileWriter(); // an unfinished writer is discarded; only close() replaces the target

    bool isOpen() const;
    QString path() const { return m_path; }

    // Writes the text and CR LF. A line break inside the text is written as CR LF too.
    ListFileWriter &line(const QString &text = {});
    // Writes the text without a line end.
    ListFileWriter &write(const QString &text);

    // Finishes the file; true when every byte reached the disk. Afterwards the writer is closed.
    bool close();
    // Drops what was written; the target stays as it was.
    void cancel();

    // German description of the first failure, empty when none.
    QString errorString() const { return m_error; }
    bool failed() const { return !m_error.isEmpty(); }

private:
    void fail(const QString &what);

    QString m_path;
    std::unique_ptr<AtomicFile> m_file;
    QString m_error;
};

// Code page 1252 conversions ("?" for characters outside the code page).
QByteArray encodeCp1252(const QString &text);
// Whether every character is plain ASCII or a Latin-1 letter from U+00A0 on: those have the same
// byte in the code page, and the bytes read back as the same text.
bool cp1252WieLatin1(QStringView text);
// Reading code page 1252: decodeCp1252 and cp1252UnlesbareZeile in core/zeichensatz.h.

} // namespace kerfa
