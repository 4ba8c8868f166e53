#include "datensicherung.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/migration.h"
#include "core/rueckgewinnung.h"
#include "core/schema.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>
#include <zip.h>

namespace kerfa::maintenance {

namespace {

const QString muster = QStringLiteral("kerfa90_backup_*.zip");

QString br2(const AppContext &ctx)
{
    return ctx.Zeilenumbruch + ctx.Zeilenumbruch;
}

// rename(2) replaces an existing target in one step; QFile::rename refuses to.
bool ersetzen(const QString &von, const QString &nach)
{
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0;
}

QString lesefehlerGrund(int err);

// The German reason for an error of the ZIP library, as dateifehlerGrund gives it for the
// system's errors: its code, and for the codes that carry one the system's error number.
QString zipgrund(int code, int system)
{
    switch (code) {
    case ZIP_ER_CRC:
        return QStringLiteral("die Prüfsumme stimmt nicht, der Inhalt ist beschädigt");
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("der Inhalt ist mit einem Kennwort verschlüsselt");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("der Inhalt ist mit einem unbekannten Verfahren verschlüsselt");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("der Inhalt ist mit einem unbekannten Verfahren gepackt");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("die gepackten Daten sind beschädigt");
    case ZIP_ER_NOZIP:
        return QStringLiteral("die Datei ist kein ZIP-Archiv");
    case ZIP_ER_INCONS:
        return QStringLiteral("das Inhaltsverzeichnis des Archivs ist fehlerhaft");
    case ZIP_ER_EOF:
        return QStringLiteral("das Archiv ist unvollständig");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("das Archiv ist auf mehrere Datenträger verteilt");
    case ZIP_ER_EXISTS:
        // On opening, under its consistency check: two entries of one name.
        return QStringLiteral("zwei Einträge haben denselben Namen");
    case ZIP_ER_NOENT:
        return QStringLiteral("die Datei ist nicht vorhanden");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("es ist keine Datei");
    case ZIP_ER_MEMORY:
        return QStringLiteral("der Arbeitsspeicher reicht nicht");
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return system ? lesefehlerGrund(system) : QStringLiteral("Lesefehler");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE: {
        const QString grund = dateifehlerGrund(system);
        if (!grund.isEmpty())
            return grund;
        return system ? QStringLiteral("Schreibfehler, Fehlernummer %1 des Betriebssystems").arg(system)
                      : QStringLiteral("Schreibfehler");
    }
    default:
        return QStringLiteral("Fehlernummer %1 der ZIP-Bibliothek").arg(code);
    }
}

QString zipgrund(zip_error_t *e)
{
    return zipgrund(zip_error_code_zip(e), zip_error_system_type(e) == ZIP_ET_SYS ? zip_error_code_system(e) : 0);
}

QString zipfehler(zip_t *za)
{
    return zipgrund(zip_get_error(za));
}

QString zipfehler(zip_file_t *zf)
{
    return zipgrund(zip_file_get_error(zf));
}

// The reason zip_open gave. "No such file" is only true of a file that is not there: for a link
// it means a link to a file that is not there, and for a file that is there a damaged central
// directory: libzip reports a part of a directory entry it cannot find (the extra field with the
// offset or sizes of an entry marked as large) as "not found".
QString oeffnungsfehler(int code, const QString &archiv)
{
    if (code == ZIP_ER_NOENT) {
        const QFileInfo datei(archiv);
        if (datei.exists())
            return zipgrund(ZIP_ER_INCONS, 0);
        if (datei.isSymLink())
            return QStringLiteral("die Datei ist eine Verknüpfung zu einer Datei, die nicht vorhanden ist");
    }
    return zipgrund(code, code == ZIP_ER_OPEN || code == ZIP_ER_READ ? errno : 0);
}

// SQLite's side files, the stamp of the last clean close and the single-instance lock belong to
// the running program, not to the data.
bool laufzeitdatei(const QString &name, const QString &datenbankname)
{
    return name.compare(QStringLiteral("kerfa.lock"), Qt::CaseInsensitive) == 0
           || name.compare(datenbankname + QStringLiteral(".stand"), Qt::CaseInsensitive) == 0
           || name.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral("-wal"), Qt::CaseInsensitive)
           || name.endsWith(QStringLiteral("-shm"), Qt::CaseInsensitive);
}

// Whether a backup takes the file: not the program's own files (gehoertInSicherung), not those
// of the running program, and not the copies an upgrade keeps of the database (a full copy each,
// see core/migration.h; one being written has a hidden name, which the file list leaves out).
bool gesichert(const QString &ordner, const QString &name, const QString &datenbankname)
{
    return DatensicherungLogik::gehoertInSicherung(name) && !laufzeitdatei(name, datenbankname)
           && !sicherungskopieDatei(QDir(ordner).filePath(name), datenbankname);
}

// An entry name from an archive is outside input: only a plain file name is taken.
bool sichererName(const QString &name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

// The German reason why a file cannot be read, from the operating system's error number.
QString lesefehlerGrund(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung zum Lesen");
    case ENOENT:
        return QStringLiteral("die Datei ist nicht mehr vorhanden");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EISDIR:
        return QStringLiteral("es ist ein Ordner");
    default:
        return QStringLiteral("Fehlernummer %1 des Betriebssystems").arg(err);
    }
}

// Opens the file as libzip will when it writes the archive; the German reason when it cannot.
QString lesbar(const QString &pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lesefehlerGrund(errno);
    char b;
    const bool gut = ::read(fd, &b, 1) >= 0;
    const int err = errno;
    ::close(fd);
    return gut ? QString() : lesefehlerGrund(err);
}

// Whether something other than a regular file (a folder, a link, a device) has this name.
bool keineDatei(const QString &pfad)
{
    struct stat st;
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

QString groesse(qint64 bytes)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    if (bytes >= 1024LL * 1024 * 1024)
        return de.toString(double(bytes) / (1024.0 * 1024 * 1024), 'f', 1) + QStringLiteral(" GB");
    if (bytes >= 1024LL * 1024)
        return de.toString(double(bytes) / (1024.0 * 1024), 'f', 1) + QStringLiteral(" MB");
    return de.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

} // namespace

DatensicherungLogik::DatensicherungLogik(AppContext &ctx) : m_ctx(ctx) {}

QString DatensicherungLogik::archivname(const QString &arbeitsdatum)
{
    return QStringLiteral("kerfa90_backup_") + arbeitsdatum.mid(6, 4) + QLatin1Char('_') + arbeitsdatum.mid(3, 2)
           + QLatin1Char('_') + arbeitsdatum.mid(0, 2) + QStringLiteral(".zip");
}

bool DatensicherungLogik::gehoertInSicherung(const QString &dateiname)
{
    static const QStringList aus = {QStringLiteral("DLL"), QStringLiteral("EXE"), QStringLiteral("HLP"),
                                    QStringLiteral("TXT"), QStringLiteral("OCX"), QStringLiteral("VBX"),
                                    QStringLiteral("INI"), QStringLiteral("DOC"), QStringLiteral("ZIP")};
    return !aus.contains(dateiname.right(3).toUpper());
}

QStringList DatensicherungLogik::dateien() const
{
    return QDir(m_ctx.Programmpfad).entryList(QDir::Files, QDir::Name);
}

QStringList DatensicherungLogik::sicherungen() const
{
    return QDir(m_ctx.Programmpfad).entryList({muster}, QDir::Files, QDir::Name);
}

bool DatensicherungLogik::sicherungErstellen(const Fortschritt &fortschritt)
{
    Ui &ui = *m_ctx.ui;
    const QString name = archivname(m_ctx.Arbeitsdatum);
    const QString archiv = m_ctx.path(name);
    // With Yes the old archive stays until the new one is complete and renamed over it.
    if (QFileInfo::exists(archiv)
        && !ui.yesDefaultNo(QStringLiteral("Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben werden?")))
        return false;

    const QString dbname = QFileInfo(m_ctx.Datenbankpfad).fileName();
    // Hidden names, so that neither the file list nor a later backup picks them up.
    const QString teil = m_ctx.path(rueckgewinnung::teilarchivname(name));
    const QString abbild = m_ctx.path(rueckgewinnung::abbildname(dbname));
    auto fehlschlag = [&](const QString &grund) {
        QFile::remove(teil);
        QFile::remove(abbild);
        ui.message(QStringLiteral("Die Datensicherung konnte nicht erstellt werden.") + br2(m_ctx) + grund + br2(m_ctx)
                       + QStringLiteral("Die vorhandenen Datensicherungen wurden nicht verändert."),
                   Ui::Icon::Critical);
        return false;
    };

    // The database enters the archive as a consistent snapshot, never as a copy of the live file.
    QFile::remove(abbild);
    if (m_ctx.db) {
        try {
            m_ctx.db->exec(QStringLiteral("VACUUM INTO ?"), {abbild});
        } catch (const db::DbError &e) {
            return fehlschlag(fehlergrund(e, QStringLiteral("Die Datensicherung")));
        }
    } else if (QFileInfo::exists(m_ctx.Datenbankpfad) && !QFile::copy(m_ctx.Datenbankpfad, abbild)) {
        return fehlschlag(QStringLiteral("Die Datenbank %1 konnte nicht gelesen werden.").arg(m_ctx.Datenbankpfad));
    }

    QFile::remove(teil);
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(teil).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht angelegt werden (%2).").arg(teil, zipgrund(err, errno)));

    const QStringList liste = dateien();
    int erledigt = 0;
    for (const QString &datei : liste) {
        ++erledigt;
        if (!gesichert(m_ctx.Programmpfad, datei, dbname)) {
            if (fortschritt)
                fortschritt(erledigt, int(liste.size()));
            continue;
        }
        const QString quelle = datei == dbname ? abbild : m_ctx.path(datei);
        // libzip reads the files only when it writes the archive and then names none of them.
        if (const QString grund = lesbar(quelle); !grund.isEmpty()) {
            zip_discard(za);
            return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2).")
                                  .arg(QDir::toNativeSeparators(m_ctx.path(datei)), grund));
        }
        zip_source_t *src = zip_source_file(za, QFile::encodeName(quelle).constData(), 0, 0);
        zip_int64_t idx = -1;
        if (src) {
            idx = zip_file_add(za, datei.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (idx < 0)
                zip_source_free(src);
        }
        if (idx < 0 || zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6) != 0) {
            const QString grund = zipfehler(za);
            zip_discard(za);
            return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht gesichert werden (%2).").arg(datei, grund));
        }
        if (fortschritt)
            fortschritt(erledigt, int(liste.size()));
    }
    // The files are read and compressed here; a file that cannot be read or a full disk fails now.
    if (zip_close(za) != 0) {
        zip_error_t *ze = zip_get_error(za);
        const int system = zip_error_system_type(ze) == ZIP_ET_SYS ? zip_error_code_system(ze) : 0;
        QString grund = zipfehler(za);
        zip_discard(za);
        // A file that became unreadable meanwhile is named; a full disk is said as everywhere.
        for (const QString &datei : liste) {
            if (!gesichert(m_ctx.Programmpfad, datei, dbname))
                continue;
            const QString pfad = datei == dbname ? abbild : m_ctx.path(datei);
            if (const QString g = lesbar(pfad); !g.isEmpty())
                return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2).")
                                      .arg(QDir::toNativeSeparators(m_ctx.path(datei)), g));
        }
        if (platzErschoepft(system))
            return fehlschlag(festplatteVollText());
        if (const QString g = dateifehlerGrund(system); !g.isEmpty())
            grund = g;
        return fehlschlag(QStringLiteral("Das Archiv %1 konnte nicht geschrieben werden (%2).")
                              .arg(QDir::toNativeSeparators(archiv), grund));
    }
    QFile::remove(abbild);
    if (!ersetzen(teil, archiv))
        return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(archiv));

    ui.message(QStringLiteral("Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im "
                              "Installationsverzeichnis von Kerfa 9.0 unter dem Dateinamen ")
                   + QDir::toNativeSeparators(archiv) + QStringLiteral(" abgelegt!") + br2(m_ctx)
                   + QStringLiteral("Bitte kopieren Sie die Datensicherungsdatei noch auf einen anderen Datenträger!"),
               Ui::Icon::Information);
    m_ctx.settings->setLetzteSicherung(m_ctx.Arbeitsdatum);
    return true;
}

bool DatensicherungLogik::datendatei(const QString &name, const QString &datenbankname)
{
    if (name == datenbankname)
        return true;
    if (name.startsWith(QLatin1Char('.')) || !gehoertInSicherung(name) || laufzeitdatei(name, datenbankname))
        return false;
    static const QStringList endungen = {QStringLiteral("k90"), QStringLiteral("k80"), QStringLiteral("hof"),
                                         QStringLiteral("ho1"), QStringLiteral("tgb"), QStringLiteral("p90"),
                                         QStringLiteral("ads"), QStringLiteral("csv")};
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    return punkt > 0 && endungen.contains(name.mid(punkt + 1).toLower());
}

DatensicherungLogik::Auspackergebnis DatensicherungLogik::archivAuspacken(const Auspackauftrag &auftrag)
{
    Auspackergebnis ergebnis;
    auto nein = [&](const QString &grund) {
        ergebnis.namen.clear();
        ergebnis.fehler = grund;
        return ergebnis;
    };
    const QString &datenbankname = auftrag.datenbankname;
    const QString archivname = QFileInfo(auftrag.archiv).fileName();
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(auftrag.archiv).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        return nein(QStringLiteral("Die Datei ist kein lesbares ZIP-Archiv (%1).").arg(oeffnungsfehler(err, auftrag.archiv)));
    struct Schliessen { zip_t *z; ~Schliessen() { zip_discard(z); } } schliessen{za};

    // Every entry is looked at before anything is unpacked.
    struct Eintrag { zip_uint64_t index; QString name; zip_uint64_t groesse; };
    std::vector<Eintrag> eintraege;
    const zip_int64_t anzahl = zip_get_num_entries(za, 0);
    QSet<QString> klein;
    const QDir daten(auftrag.datenordner);
    qint64 gesamt = 0;
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const char *roh = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = roh ? QString::fromUtf8(roh) : QString();
        if (!sichererName(name))
            return nein(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag \"%1\".").arg(name));
        if (klein.contains(name.toLower()))
            return nein(QStringLiteral("Das Archiv enthält den Eintrag \"%1\" mehrfach.").arg(name));
        klein.insert(name.toLower());
        // A folder (or a link) of the data folder is never replaced by a file.
        if (!auftrag.datenordner.isEmpty() && keineDatei(daten.filePath(name)))
            return nein(QStringLiteral("Das Archiv enthält den Eintrag \"%1\", im Datenordner ist \"%1\" aber "
                                       "keine Datei (zum Beispiel ein Ordner). Er wird nicht ersetzt.")
                            .arg(name));
        if (!datendatei(name, datenbankname)) {
            ergebnis.uebergangen << name;
            continue;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return nein(QStringLiteral("Der Eintrag \"%1\" ist nicht lesbar (%2).").arg(name, zipfehler(za)));
        if (st.size > zip_uint64_t(std::numeric_limits<qint64>::max() - gesamt))
            gesamt = std::numeric_limits<qint64>::max();
        else
            gesamt += qint64(st.size);
        eintraege.push_back({zip_uint64_t(i), name, st.size});
    }
    bool mitDatenbank = false;
    for (const Eintrag &e : eintraege)
        mitDatenbank = mitDatenbank || e.name == datenbankname;
    if (!mitDatenbank)
        return nein(QStringLiteral("Das Archiv enthält keine Datenbank %1.").arg(datenbankname));

    // The sizes the archive declares for its entries; an entry that yields more is refused below.
    const qint64 frei = auftrag.freierPlatz >= 0 ? auftrag.freierPlatz : QStorageInfo(auftrag.ziel).bytesAvailable();
    if (frei >= 0 && gesamt > frei)
        return nein(QStringLiteral("Die Dateien der Backup-Datei %1 brauchen ausgepackt %2, auf dem Datenträger "
                                   "des Datenordners sind aber nur %3 frei.")
                        .arg(archivname, groesse(gesamt), groesse(frei)));

    for (const Eintrag &e : eintraege) {
        zip_file_t *zf = zip_fopen_index(za, e.index, 0);
        if (!zf)
            return nein(QStringLiteral("Der Eintrag \"%1\" ist nicht lesbar (%2).").arg(e.name, zipfehler(za)));
        const QString pfad = QDir(auftrag.ziel).filePath(e.name);
        const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        int schreibfehler = fd < 0 ? errno : 0;
        char puffer[65536];
        zip_int64_t n = 0;
        zip_uint64_t gelesen = 0;
        bool zuLang = false;
        // libzip checks the CRC when the entry is read to its end: a damaged entry ends in -1.
        while (schreibfehler == 0 && !zuLang && (n = zip_fread(zf, puffer, sizeof puffer)) > 0) {
            gelesen += zip_uint64_t(n);
            zuLang = gelesen > e.groesse;
            for (zip_int64_t ab = 0; ab < n && schreibfehler == 0;) {
                const ssize_t w = ::write(fd, puffer + ab, size_t(n - ab));
                if (w < 0 && errno != EINTR)
                    schreibfehler = errno;
                else if (w > 0)
                    ab += w;
            }
        }
        const QString zgrund = zipfehler(zf);
        const bool zok = zip_fclose(zf) == 0 && n == 0 && !zuLang;
        if (fd >= 0) {
            if (schreibfehler == 0 && ::fsync(fd) != 0)
                schreibfehler = errno;
            if (::close(fd) != 0 && schreibfehler == 0)
                schreibfehler = errno;
        }
        // A failed write stops the reading: the write's error is the reason, not the entry.
        if (schreibfehler != 0) {
            const QString grund = dateifehlerGrund(schreibfehler);
            const QString satz = QStringLiteral("Der Eintrag \"%1\" konnte nicht ausgepackt werden (%2).")
                                     .arg(e.name, grund.isEmpty() ? QString::fromLocal8Bit(std::strerror(schreibfehler))
                                                                  : grund);
            return nein(platzErschoepft(schreibfehler) ? festplatteVollText() + QLatin1Char('\n') + satz : satz);
        }
        if (!zok)
            return nein(QStringLiteral("Der Eintrag \"%1\" ist beschädigt (%2).")
                            .arg(e.name, zuLang ? QStringLiteral("er ist länger als angegeben") : zgrund));
        ergebnis.namen << e.name;
    }

    // The archived database must be one of this program's: an SQLite file holding the herd.
    const QString dbdatei = QDir(auftrag.ziel).filePath(datenbankname);
    QFile kopf(dbdatei);
    QByteArray anfang;
    if (kopf.open(QIODevice::ReadOnly))
        anfang = kopf.read(32);
    kopf.close();
    if (anfang.mid(4, 15) == "Standard Jet DB" || anfang.mid(4, 15) == "Standard ACE DB")
        return nein(QStringLiteral("Die Datenbank im Archiv stammt aus der Windows-Version von Kerfa. Bitte übernehmen "
                                   "Sie diese Daten mit \"Datenübernahme von Kerfa 8.0\"."));
    if (!anfang.startsWith(QByteArrayLiteral("SQLite format 3")))
        return nein(QStringLiteral("Die Datei %1 im Archiv ist keine Kerfa-Datenbank.").arg(datenbankname));
    // The start-up's own opening check (tables and fields, version, every page): a file the next
    // start would refuse never replaces the live one.
    try {
        datenbankoeffnenGeprueft(dbdatei, true, QStringLiteral("%1 aus der Backup-Datei %2").arg(datenbankname, archivname));
    } catch (const db::DbError &e) {
        return nein(fehlergrund(e, QStringLiteral("Die Prüfung der gesicherten Datenbank")));
    }
    // Nothing that SQLite left beside the checked file goes into the data folder.
    for (const QString &rest : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(dbdatei + rest);
    return ergebnis;
}

bool DatensicherungLogik::sicherungRueckgewinnen(const QString &markiert)
{
    Ui &ui = *m_ctx.ui;
    const QStringList liste = sicherungen();
    if (liste.isEmpty())
        return false;
    const QString name = markiert.isEmpty() ? liste.last() : markiert;
    const QString br = br2(m_ctx);
    if (name != liste.last()
        && !ui.yes(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!") + br
                   + QStringLiteral("Soll diese Datei wirklich verwendet werden?")))
        return false;
    if (!ui.yesDefaultNo(QStringLiteral("Durch das importieren der Backup-Datei werden die aktuell in Kerfa befindlichen Daten durch "
                               "die Daten in der Backup-Datei ersetzt. Soll das Backup wirklich eingespielt werden?")))
        return false;

    auto abgelehnt = [&](const QString &grund) {
        ui.message(QStringLiteral("Die Backup-Datei %1 kann nicht eingespielt werden.").arg(name) + br + grund + br
                       + QStringLiteral("Es wurden keine Daten verändert."),
                   Ui::Icon::Critical);
        return false;
    };
    Sitzung *sitzung = m_ctx.sitzung;
    if (!sitzung)
        return abgelehnt(QStringLiteral("Die Datenbank kann nicht geschlossen werden."));

    // Unpacked and checked in a working folder beside the data first; the data folder is touched
    // only after that. The folder stays when the swap begins, so that the next start can finish
    // or undo it (core/rueckgewinnung.h).
    QString vorlage = rueckgewinnung::arbeitsordnerMuster();
    vorlage.replace(u'*', QStringLiteral("XXXXXX"));
    QTemporaryDir temp(m_ctx.path(vorlage));
    if (!temp.isValid())
        return abgelehnt(QStringLiteral("Im Datenverzeichnis kann kein Arbeitsordner angelegt werden."));
    const QString dbname = QFileInfo(m_ctx.Datenbankpfad).fileName();
    Auspackauftrag auftrag;
    auftrag.archiv = m_ctx.path(name);
    auftrag.ziel = temp.path();
    auftrag.datenordner = m_ctx.Programmpfad;
    auftrag.datenbankname = dbname;
    if (freierPlatz)
        auftrag.freierPlatz = freierPlatz(temp.path());
    ui.setBusy(true);
    const Auspackergebnis ausgepackt = archivAuspacken(auftrag);
    ui.setBusy(false);
    if (!ausgepackt.fehler.isEmpty())
        return abgelehnt(ausgepackt.fehler);

    rueckgewinnung::Plan plan;
    plan.archiv = name;
    plan.ablage = rueckgewinnung::ablagename(m_ctx.Programmpfad, m_ctx.clock ? m_ctx.clock->now()
                                                                            : QDateTime::currentDateTime());
    // The database last: until it moves, the program's data stay the old ones.
    for (const QString &n : ausgepackt.namen)
        if (n != dbname)
            plan.namen << n;
    plan.namen << dbname;
    for (const QString &n : std::as_const(plan.namen))
        if (QFileInfo::exists(m_ctx.path(n)))
            plan.ersetzt.insert(n);

    const bool warOffen = sitzung->datenbankOffen();
    auto wiederOeffnen = [&] {
        if (!warOffen)
            return true;
        try {
            sitzung->datenbankOeffnen();
        } catch (const db::DbError &e) {
            ui.message(sitzung->abweisungstext(fehlergrund(e, QStringLiteral("Das Öffnen der Datenbank"))),
                       Ui::Icon::Critical);
            sitzung->programmBeenden();
            return false;
        }
        return true;
    };
    if (warOffen)
        sitzung->datenbankSchliessen();
    QString fehler;
    if (!rueckgewinnung::planSchreiben(temp.path(), plan, &fehler)) {
        if (!wiederOeffnen())
            return false;
        return abgelehnt(fehler);
    }
    temp.setAutoRemove(false);
    if (!rueckgewinnung::tauschen(m_ctx.Programmpfad, temp.path(), plan, &fehler)) {
        const bool zurueck = rueckgewinnung::zuruecknehmen(m_ctx.Programmpfad, temp.path(), plan);
        if (zurueck) {
            QDir(temp.path()).removeRecursively();
        } else {
            // The plan stays, marked: the next start puts back what could not be put back now.
            plan.rueckgaengig = true;
            rueckgewinnung::planSchreiben(temp.path(), plan, nullptr);
        }
        if (!wiederOeffnen())
            return false;
        if (!zurueck) {
            ui.message(QStringLiteral("Die Backup-Datei %1 konnte nicht eingespielt werden.").arg(name) + br + fehler + br
                           + QStringLiteral("Nicht alle bisherigen Dateien konnten zurückgelegt werden; sie liegen im "
                                            "Ordner %1 und werden beim nächsten Programmstart zurückgelegt.")
                                 .arg(QDir::toNativeSeparators(m_ctx.path(plan.ablage))),
                       Ui::Icon::Critical);
            return false;
        }
        return abgelehnt(fehler);
    }

    QString text = QStringLiteral("Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten "
                                  "Programmstart werden die Daten endgültig übernommen!");
    if (!plan.ersetzt.isEmpty())
        text += br + QStringLiteral("Die bisherigen Dateien liegen bis dahin im Ordner %1.")
                         .arg(QDir::toNativeSeparators(m_ctx.path(plan.ablage)));
    if (!ausgepackt.uebergangen.isEmpty()) {
        const QStringList erste = ausgepackt.uebergangen.mid(0, 5);
        text += br + (ausgepackt.uebergangen.size() == 1
                          ? QStringLiteral("%1 Eintrag der Backup-Datei gehört nicht zu den Daten von KERFA und wurde "
                                           "nicht eingelesen: %2")
                          : QStringLiteral("%1 Einträge der Backup-Datei gehören nicht zu den Daten von KERFA und "
                                           "wurden nicht eingelesen: %2"))
                         .arg(ausgepackt.uebergangen.size())
                         .arg(erste.join(QStringLiteral(", "))
                              + (ausgepackt.uebergangen.size() > erste.size() ? QStringLiteral(", …") : QString()));
    }
    ui.message(text, Ui::Icon::Information);
    // No shut-down steps: the settings file from the archive stays as it was unpacked.
    sitzung->programmBeenden();
    return true;
}

void DatensicherungLogik::sicherungKopieren(int richtung, const QString &markiert, const QString &zielordner)
{
    Ui &ui = *m_ctx.ui;
    const QString m10 = QStringLiteral("Es ist ein Fehler aufgetreten. Bitte überprüfen Sie den Datenträger. Eine "
                                       "Datensicherung auf CD ist nur mit einem Brennprogramm möglich!");
    const QDir ordner(zielordner);
    if (zielordner.isEmpty() || !ordner.exists()) {
        ui.message(m10);
        return;
    }
    // Copied under a hidden name and renamed when complete, so a full medium leaves no half archive.
    auto kopieren = [](const QString &von, const QString &nach) {
        const QFileInfo fi(nach);
        const QString teil = fi.dir().filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".teil"));
        QFile::remove(teil);
        if (!QFile::copy(von, teil))
            return false;
        if (!ersetzen(teil, nach)) {
            QFile::remove(teil);
            return false;
        }
        return true;
    };
    if (richtung == 0) {
        const QStringList liste = sicherungen();
        if (liste.isEmpty())
            return;
        const QString name = markiert.isEmpty() ? liste.last() : markiert;
        if (name != liste.last()
            && !ui.yes(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!") + br2(m_ctx)
                       + QStringLiteral("Soll diese Datei auf Diskette kopiert werden?")))
            return;
        const QString ziel = ordner.filePath(name);
        if (QFileInfo::exists(ziel)
            && !ui.yesDefaultNo(QStringLiteral("Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die "
                                      "Datensicherung dennoch kopiert werden?")))
            return;
        ui.setBusy(true);
        const bool gut = kopieren(m_ctx.path(name), ziel);
        ui.setBusy(false);
        if (!gut) {
            ui.message(m10);
            return;
        }
        ui.message(QStringLiteral("Die Datensicherung wurde kopiert und ist unter ") + QDir::toNativeSeparators(ziel)
                   + QStringLiteral(" abgelegt."));
        return;
    }
    const QStringList gefunden = ordner.entryList({muster}, QDir::Files, QDir::Name);
    if (gefunden.isEmpty()) {
        ui.message(QStringLiteral("Auf dem Datenträger wurde keine Datensicherung gefunden!"));
        return;
    }
    ui.setBusy(true);
    for (const QString &n : gefunden) {
        if (!kopieren(ordner.filePath(n), m_ctx.path(n))) {
            ui.setBusy(false);
            ui.message(m10);
            return;
        }
    }
    ui.setBusy(false);
}

void DatensicherungLogik::alteSicherungenLoeschen()
{
    QStringList liste = sicherungen();
    if (liste.size() <= 3)
        return;
    if (!m_ctx.ui->yesDefaultNo(QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen auf Ihrem Rechner vorhanden.")
                       + br2(m_ctx)
                       + QStringLiteral("Sollen die ältesden Datensicherungen (bis auf die jünsten 3) gelöscht werden?")))
        return;
    while (liste.size() > 3) {
        if (!QFile::remove(m_ctx.path(liste.first())))
            break;
        liste = sicherungen();
    }
}

} // namespace kerfa::maintenance
