#include "atomicwrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kerfa {

AtomicFile::AtomicFile(const QString &path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    cancel();
}

bool AtomicFile::open()
{
    m_error.clear();
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        fail(m_file->errorString());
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
    const qint64 n = m_file->write(bytes);
    if (n != bytes.size() || m_file->error() != QFileDevice::NoError) {
        fail(m_file->errorString());
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!isOpen() || failed()) {
        cancel();
        return false;
    }
    // Push the buffer to the disk while the original is still in place.
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        fail(m_file->errorString());
        cancel();
        return false;
    }
    const bool ok = m_file->commit();
    m_open = false;
    if (!ok) {
        fail(m_file->errorString());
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
        m_file.reset();
    }
    m_open = false;
}

QIODevice *AtomicFile::device() const
{
    return m_file.get();
}

void AtomicFile::fail(const QString &reason)
{
    if (!m_error.isEmpty())
        return;
    m_error = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2). Die bisherige Datei bleibt unverändert.")
                  .arg(QDir::toNativeSeparators(m_path), reason.isEmpty() ? QStringLiteral("unbekannter Fehler") : reason);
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
