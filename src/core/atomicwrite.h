#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace kerfa {

// Every file the program rewrites (settings, list files, result lists, exports, notice files)
// goes through this writer: the bytes go into a temporary file beside the target, which
// replaces the target only when every byte reached the disk. A full disk, a size limit or any
// other write error keeps the old file byte for byte and gives a German reason.
//
// QSaveFile is not enough: its write() may only fill a buffer, and a failure of the final flush
// inside commit() can still rename a short file over the old one. This writer flushes, syncs
// and checks the temporary file (error state, and its size on the disk against the bytes handed
// over) before it renames it over the target. The target's permissions are kept; a symbolic
// link is written through to the file it points to.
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
    // Whether commit() waits until the data is on the disk (default). Files that are only a
    // view of other data (the HTML pages, hundreds at a time) may skip the wait; every check of
    // a full disk still runs.
    void setSyncToDisk(bool sync) { m_sync = sync; }
    // The file is to be new (a workbook of its own): commit() never replaces a file of the name,
    // also not one that appeared after open(); it fails then with zielVorhanden() true.
    void setNurNeu(bool nurNeu) { m_nurNeu = nurNeu; }
    // The last open() or commit() failed because a file of the name exists (under setNurNeu).
    bool zielVorhanden() const { return m_zielVorhanden; }
    // The name of the temporary file in the target's folder, with "XXXXXX" for the six characters
    // that make it unique (before open()). Default: the target's name, a dot and six characters.
    // A writer whose unfinished file the next start removes gives it a name only it makes.
    void setTemporaerName(const QString &vorlage) { m_vorlage = vorlage; }

    QString path() const { return m_path; }
    bool failed() const { return !m_error.isEmpty(); }
    // German reason of the first failure, naming the file; empty when none.
    QString errorString() const { return m_error; }
    // The bare German reason of the first failure ("Der Datenträger ist voll"), for callers that
    // word their own sentence; empty when none.
    QString reason() const { return m_reason; }
    // Bytes handed over by write() so far.
    qint64 bytesWritten() const { return m_written; }

    // For tests: the device the bytes go to.
    QIODevice *device() const;

private:
    void fail(const QString &reason);
    void failErrno(int err, const QString &fallback);

    QString m_path;
    QString m_ziel; // the file really replaced (the target of a symbolic link)
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_error;
    QString m_reason;
    qint64 m_written = 0;
    bool m_open = false;
    bool m_sync = true;
    bool m_nurNeu = false;
    bool m_zielVorhanden = false;
    QString m_vorlage;
};

// Writes the whole file at once through AtomicFile. True when written; otherwise the old file
// is unchanged, *fehler (when given) holds the German message that names the file and says that
// the old one stays (errorString()), and *grund (when given) the bare reason (reason()), for a
// caller that names the file and the old one's fate in its own sentence.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *fehler = nullptr,
                         QString *grund = nullptr);

// A bare reason ("Der Datenträger ist voll") as a sentence of its own: first letter capital,
// ending in a full stop.
QString grundsatz(const QString &grund);

// The German wording of an operating-system error number (full disk, size limit, no right to
// write, ...); empty for numbers without a wording of their own.
QString dateifehlerGrund(int err);

// Whether an operating-system error number means that no more bytes fit: a full disk, an
// exhausted quota or the size limit of the process.
bool platzErschoepft(int err);

// The sentence every writer of the program shows for a full disk.
QString festplatteVollText();

} // namespace kerfa
