#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

namespace kerfa {

// Every file the program rewrites (settings, list files, result lists, exports, notice files)
// goes through this writer: the bytes go into a temporary file beside the target, which
// replaces the target only when every byte reached the disk. A full disk, a size limit or any
// other write error keeps the old file byte for byte and gives a German reason.
//
// QSaveFile alone is not enough: its write() may only fill a buffer, and a failure of the
// final flush inside commit() can still rename a short file over the original. This writer
// flushes and checks the device before it commits.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile(); // an unfinished file is discarded; the target stays as it was
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Opens the temporary file; false (with errorString) when that fails.
    bool open();
    bool isOpen() const;
    // Appends bytes; after the first failure every further call is a no-op returning false.
    bool write(const QByteArray &bytes);
    // Flushes, checks and renames over the target; false (old file kept) on any failure.
    bool commit();
    // Drops what was written.
    void cancel();

    QString path() const { return m_path; }
    bool failed() const { return !m_error.isEmpty(); }
    // German reason of the first failure, naming the file; empty when none.
    QString errorString() const { return m_error; }

    // For tests: the device the bytes go to, so a failing device can be injected.
    QIODevice *device() const;

private:
    void fail(const QString &reason);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
    bool m_open = false;
};

// Writes the whole file at once through AtomicFile. True when written; otherwise the old file
// is unchanged and *fehler (when given) holds the German reason.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *fehler = nullptr);

} // namespace kerfa
