#include "atomicwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
    case EISDIR:
        return QStringLiteral("Unter diesem Namen besteht ein Ordner");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei ist in Benutzung");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name der Datei ist zu lang");
    case ELOOP:
        return QStringLiteral("Der Pfad enthält eine Schleife von Verknüpfungen");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet");
    default:
        return {};
    }
}

bool platzErschoepft(int err)
{
#ifdef EDQUOT
    if (err == EDQUOT)
        return true;
#endif
    return err == ENOSPC || err == EFBIG;
}

QString festplatteVollText()
{
    return QStringLiteral("Die Festplatte ist voll. Die Daten konnten nicht gespeichert werden.");
}

namespace {

// Renames von to nach unless nach exists (errno EEXIST then), in one step of the file system.
// A file system without that rename takes a hard link (which also fails on an existing name);
// one without links (FAT on a stick) takes a check before a plain rename.
bool ohneErsetzenUmbenennen(const QByteArray &von, const QByteArray &nach)
{
    if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::link(von.constData(), nach.constData()) == 0) {
        ::unlink(von.constData());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    struct stat st {};
    if (::lstat(nach.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(von.constData(), nach.constData()) == 0;
}

} // namespace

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
    m_zielVorhanden = false;
    const QFileInfo pfad(m_path);
    if (m_nurNeu && (pfad.exists() || pfad.isSymLink())) {
        m_zielVorhanden = true;
        fail(QStringLiteral("Eine Datei dieses Namens besteht bereits"));
        return false;
    }
    m_ziel = pfad.isSymLink() ? pfad.symLinkTarget() : pfad.absoluteFilePath();
    const QFileInfo ziel(m_ziel);
    const QFileInfo ordner(ziel.absolutePath());
    if (ziel.isDir()) {
        fail(dateifehlerGrund(EISDIR));
        return false;
    }
    if (!ordner.isDir()) {
        fail(QStringLiteral("Der Ordner existiert nicht"));
        return false;
    }
    // A write-protected file stays as it is, also for a user whose rights would override it.
    if (ziel.exists() && (!ziel.isWritable() || !(ziel.permissions() & QFileDevice::WriteOwner))) {
        fail(QStringLiteral("Die Datei ist schreibgeschützt"));
        return false;
    }
    // The temporary file lies beside the target, so the final rename stays on one file system.
    m_file = std::make_unique<QTemporaryFile>(m_vorlage.isEmpty() ? ziel.absoluteFilePath() + QStringLiteral(".XXXXXX")
                                                                  : ziel.absolutePath() + u'/' + m_vorlage);
    errno = 0;
    if (!m_file->open()) {
        const int err = errno;
        if (!ordner.isWritable())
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
    auto abbrechen = [this](int err, const QString &fallback) {
        failErrno(err, fallback);
        cancel();
        return false;
    };
    // Push the buffer to the disk while the old file is still in place.
    errno = 0;
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        return abbrechen(errno ? errno : ENOSPC, m_file->errorString());
    const int fd = m_file->handle();
    if (fd < 0)
        return abbrechen(0, QStringLiteral("Die temporäre Datei ist nicht geöffnet"));
    // Some file systems report a full disk only when the data is synced. A file system that
    // cannot sync (EINVAL) is no reason to keep the old file.
    if (m_sync && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return abbrechen(errno, QString());
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return abbrechen(errno, QString());
    if (qint64(st.st_size) != m_written) {
        fail(QStringLiteral("Es wurden nur %1 von %2 Bytes geschrieben").arg(qint64(st.st_size)).arg(m_written));
        cancel();
        return false;
    }
    // The new file gets the permissions of the one it replaces (a new one: read for all, write
    // for the owner).
    struct stat alt {};
    const QByteArray zielName = QFile::encodeName(m_ziel);
    const mode_t modus = ::stat(zielName.constData(), &alt) == 0 ? (alt.st_mode & 07777) : mode_t(0644);
    ::fchmod(fd, modus);

    const QByteArray tempName = QFile::encodeName(m_file->fileName());
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        return abbrechen(errno, m_file->errorString());
    if (m_nurNeu) {
        if (!ohneErsetzenUmbenennen(tempName, zielName)) {
            const int err = errno;
            if (err == EEXIST) {
                m_zielVorhanden = true;
                fail(QStringLiteral("Eine Datei dieses Namens besteht bereits"));
                cancel();
                return false;
            }
            return abbrechen(err, QStringLiteral("Die Datei kann nicht angelegt werden"));
        }
    } else if (::rename(tempName.constData(), zielName.constData()) != 0) {
        return abbrechen(errno, QStringLiteral("Die Datei kann nicht ersetzt werden"));
    }
    m_file->setAutoRemove(false);
    m_file.reset();
    m_open = false;
    if (m_sync) {
        // The rename itself reaches the disk with the folder.
        const QByteArray ordner = QFile::encodeName(QFileInfo(m_ziel).absolutePath());
        const int dfd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

void AtomicFile::cancel()
{
    m_file.reset(); // removes the temporary file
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

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *fehler, QString *grund)
{
    AtomicFile file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && fehler)
        *fehler = file.errorString();
    if (!ok && grund)
        *grund = file.reason();
    return ok;
}

QString grundsatz(const QString &grund)
{
    QString satz = grund.trimmed();
    if (satz.isEmpty())
        return satz;
    satz[0] = satz.at(0).toUpper();
    const QChar letztes = satz.back();
    if (letztes != u'.' && letztes != u'!' && letztes != u'?')
        satz += u'.';
    return satz;
}

} // namespace kerfa
