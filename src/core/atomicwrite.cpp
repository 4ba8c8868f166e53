#include "atomicwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kerfa {

QString dateifehlerGrund(int err)
{
    switch (err) {
    case ENOSPC:
        return QStringLiteral("Der Datenträger ist voll");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Der zugeteilte Speicherplatz ist erschöpft");
#endif
    case EFBIG:
        return QStringLiteral("Die Datei wäre größer als erlaubt");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung zum Schreiben");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner existiert nicht");
    default:
        return {};
    }
}

AtomicFile::AtomicFile(const QString &path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::open()
{
    cancel();
    m_error.clear();
    m_reason.clear();
    m_written = 0;
    m_file = std::make_unique<QSaveFile>(m_path);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly)) {
        const int err = errno;
        const QFileInfo ziel(m_path);
        const QFileInfo ordner(ziel.absolutePath());
        if (ziel.isDir())
            fail(QStringLiteral("Unter diesem Namen besteht ein Ordner"));
        else if (!ordner.isDir())
            fail(QStringLiteral("Der Ordner existiert nicht"));
        else if (!ordner.isWritable())
            fail(QStringLiteral("Keine Berechtigung zum Schreiben in den Ordner"));
        else
            failErrno(err, m_file->errorString());
        m_file.reset();
        return false;
    }
    m_open = true;
    return true;
}

bool AtomicFile::isOpen() const
{
    return m_open && m_file;
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (!isOpen() || failed())
        return false;
    if (bytes.isEmpty())
        return true;
    errno = 0;
    const qint64 n = m_file->write(bytes);
    const int err = errno;
    if (n > 0)
        m_written += n;
    if (n != bytes.size() || m_file->error() != QFileDevice::NoError) {
        // A short write without an error state is a full disk or a size limit.
        failErrno(err ? err : ENOSPC, m_file->errorString());
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!isOpen() || failed()) {
        if (!isOpen() && !failed())
            fail(QStringLiteral("Die Datei wurde nicht geöffnet"));
        cancel();
        return false;
    }
    // Push the buffer to the disk while the original is still in place.
    errno = 0;
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        failErrno(errno ? errno : ENOSPC, m_file->errorString());
        cancel();
        return false;
    }
    const int fd = m_file->handle();
    if (fd >= 0) {
        // Some file systems report a full disk only when the data is synced. A file system
        // that cannot sync (EINVAL) is no reason to keep the old file.
        if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
            failErrno(errno, QString());
            cancel();
            return false;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && qint64(st.st_size) != m_written) {
            fail(QStringLiteral("Es wurden nur %1 von %2 Bytes geschrieben").arg(qint64(st.st_size)).arg(m_written));
            cancel();
            return false;
        }
    }
    errno = 0;
    const bool ok = m_file->commit();
    const int err = errno;
    m_open = false;
    if (!ok) {
        failErrno(err, m_file->errorString());
        m_file.reset();
        return false;
    }
    m_file.reset();
    return true;
}

void AtomicFile::cancel()
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset(); // removes the temporary file
    }
    m_open = false;
}

QIODevice *AtomicFile::device() const
{
    return m_file.get();
}

void AtomicFile::failErrno(int err, const QString &fallback)
{
    const QString grund = dateifehlerGrund(err);
    fail(grund.isEmpty() ? fallback : grund);
}

void AtomicFile::fail(const QString &reason)
{
    if (!m_error.isEmpty())
        return;
    m_reason = reason.isEmpty() ? QStringLiteral("unbekannter Fehler") : reason;
    m_error = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2). Die bisherige Datei bleibt unverändert.")
                  .arg(QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath()), m_reason);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *fehler)
{
    AtomicFile file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && fehler)
        *fehler = file.errorString();
    return ok;
}

} // namespace kerfa
