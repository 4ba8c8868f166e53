#include "sitzung.h"

#include "appcontext.h"
#include "atomicwrite.h"
#include "db/database.h"
#include "fehlergrenze.h"
#include "aenderungsmelder.h"
#include "migration.h"
#include "schema.h"
#include "ui.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kerfa {

Sitzung::Sitzung(AppContext &ctx) : m_ctx(ctx)
{
    m_ctx.sitzung = this;
    if (!m_ctx.settings)
        m_ctx.settings = &m_settings;
}

namespace {

// Size, inode, modification time (ns) and SQLite's file change counter (header bytes 24..27,
// raised by every commit that changed the file) of the database file; empty when it cannot be
// read.
QByteArray dateistempel(const QString &pfad)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(pfad);
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray kopf = f.read(28);
    if (kopf.size() != 28)
        return {};
    const quint32 zaehler = (quint32(quint8(kopf[24])) << 24) | (quint32(quint8(kopf[25])) << 16)
                            | (quint32(quint8(kopf[26])) << 8) | quint32(quint8(kopf[27]));
    return QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' '
           + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec))
           + ' ' + QByteArray::number(zaehler) + '\n';
}

} // namespace

QString Sitzung::stempeldatei() const
{
    return m_ctx.Datenbankpfad + QStringLiteral(".stand");
}

Sitzung::~Sitzung()
{
    if (m_db)
        datenbankSchliessen();
    if (m_db && m_ctx.db == m_db.get())
        m_ctx.db = nullptr;
    if (m_ctx.settings == &m_settings)
        m_ctx.settings = nullptr;
    if (m_ctx.sitzung == this)
        m_ctx.sitzung = nullptr;
}

Settings &Sitzung::einstellungen()
{
    return m_ctx.settings ? *m_ctx.settings : m_settings;
}

Sitzung::Sperre Sitzung::sperren()
{
    if (m_lock)
        return Sperre::Erhalten;
    auto lock = std::make_unique<QLockFile>(m_ctx.path(QStringLiteral("kerfa.lock")));
    lock->setStaleLockTime(0);
    bool ok = lock->tryLock(0);
    // A lock left behind by a crashed run belongs to no running process.
    if (!ok && lock->error() == QLockFile::LockFailedError && lock->removeStaleLockFile())
        ok = lock->tryLock(0);
    if (ok) {
        m_lock = std::move(lock);
        return Sperre::Erhalten;
    }
    return lock->error() == QLockFile::LockFailedError ? Sperre::AndereInstanz : Sperre::NichtSchreibbar;
}

void Sitzung::datenbankOeffnen()
{
    datenbankSchliessen();
    // The stamp vouches for the file only until it is opened again: it is removed first, so a run
    // that ends without a clean close (crash, damage) leaves none and the next start checks.
    QFile stempel(stempeldatei());
    QByteArray bekannt;
    if (stempel.open(QIODevice::ReadOnly)) {
        bekannt = stempel.readAll();
        stempel.close();
    }
    QFile::remove(stempeldatei());
    const QByteArray jetzt = dateistempel(m_ctx.Datenbankpfad);
    m_seitenGeprueft = bekannt.isEmpty() || jetzt.isEmpty() || bekannt != jetzt
                       || QFile::exists(m_ctx.Datenbankpfad + QStringLiteral("-journal"));
    // The temporary file of an upgrade's copy that a killed run left (a full copy of the file).
    unfertigeSicherungskopienEntfernen(m_ctx.Datenbankpfad);
    const Schemastand &stand = schemaVorgabe ? *schemaVorgabe : schemastand();
    // Before the upgrade the file is held against what its own version must have ...
    auto db = datenbankoeffnenOderAnlegen(m_ctx.Datenbankpfad, m_seitenGeprueft, stand);
    // ... and a file of an earlier schema version is brought up to date once, after a copy beside
    // it, and then held against the newest schema; when that fails the file stays as it was and
    // is refused like any other.
    datenbankMigrieren(*db, stand);
    m_db = std::move(db);
    m_db->setDamageHandler([this](const db::DbError &e) { beschaedigt(e); });
    m_ctx.db = m_db.get();
    // Every commit that wrote rows tells the session's change notifier which tables, once.
    aenderungenMelden(*m_db, m_ctx.aenderungen);
    if (verbindungEinrichten)
        verbindungEinrichten(*m_db);
    if (m_einmalGeoeffnet)
        emit m_ctx.aenderungen.datenbankErsetzt();
    m_einmalGeoeffnet = true;
}

void Sitzung::datenbankSchliessen()
{
    if (m_ctx.db == m_db.get())
        m_ctx.db = nullptr;
    if (!m_db)
        return;
    m_db.reset();
    // A file left with a journal (a write cut short) or in which damage was met is not stamped.
    // When the stamp cannot be written the next start only checks again.
    if (m_beschaedigtGemeldet || QFile::exists(m_ctx.Datenbankpfad + QStringLiteral("-journal")))
        return;
    const QByteArray stempel = dateistempel(m_ctx.Datenbankpfad);
    if (!stempel.isEmpty())
        writeFileAtomically(stempeldatei(), stempel);
}

void Sitzung::datenbankNeuOeffnen()
{
    datenbankSchliessen();
    datenbankOeffnen();
}

QString Sitzung::datenbankErsetzen(const QString &neueDatei, bool danachOeffnen)
{
    datenbankSchliessen();
    // rename(2) replaces kerfa.mdb in one step: there is no moment without a database file.
    const bool renamed = std::rename(QFile::encodeName(neueDatei).constData(),
                                     QFile::encodeName(m_ctx.Datenbankpfad).constData()) == 0;
    const QString grund = renamed ? QString() : QString::fromLocal8Bit(std::strerror(errno));
    if (!renamed || danachOeffnen)
        datenbankOeffnen();
    return grund;
}

QString Sitzung::abweisungstext(const QString &grund) const
{
    const QString br = m_ctx.Zeilenumbruch;
    return QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(m_ctx.Datenbankpfad)
           + QStringLiteral(" kann nicht geöffnet werden. KERFA wird jetzt beendet.") + br + br + grund;
}

void Sitzung::beschaedigt(const db::DbError &e)
{
    // Damage found while working: the same refusal as at start-up, once, and the end without
    // the shut-down steps (they would write the settings and widths as if all were well).
    if (!m_beschaedigtGemeldet) {
        m_beschaedigtGemeldet = true;
        if (m_ctx.ui)
            m_ctx.ui->message(abweisungstext(fehlergrund(e, QStringLiteral("Die Arbeit mit der Datenbank"))),
                              Ui::Icon::Critical);
    }
    programmBeenden();
}

void Sitzung::programmBeenden()
{
    if (m_beendet)
        return;
    m_beendet = true;
    if (beenden)
        beenden();
}

} // namespace kerfa
