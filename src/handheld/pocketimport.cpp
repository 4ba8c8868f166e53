/*
 * Reads the returned handheld files of the data folder, books their lines flagged "N" and cleans
 * up after the commit. pocketImportieren runs three stages in order. pocketdateienLesen reads and
 * converts every file of a known animal without writing. pocketdatenBuchen books the lines, the
 * files' digests and the due birth notices in one transaction. pocketimportAbschliessen then
 * deletes the files, drops their entries, writes LISTE.TXT and appends the notices. Entries of
 * name and SHA-256 in Pocketimportdateien carry state between runs: a file matching one is deleted
 * without being booked again. PocketimportLogik wraps this for the import window, with the copy
 * from the device and the messages.
 */
#include "pocketimport.h"

#include "abschnitte.h"
#include "buchungsregeln.h"
#include "geraetetransfer.h"

#include "booking/dienst.h"
#include "core/abbruchpunkt.h"
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/db/notices.h"
#include "core/fehlergrenze.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/settings.h"
#include "core/ui.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kerfa::handheld {

namespace {

// The lines of a file; a line ends at CR LF, CR or LF.
QStringList zeilenLesen(const QByteArray &bytes)
{
    // Splits by hand so that CR LF, a lone CR and a lone LF each end exactly one line. Example:
    // "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a", "", "b". A final break adds no
    // empty line, because anfang then equals n.
    const QString text = decodeCp1252(bytes);
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        zeilen.append(text.mid(anfang, i - anfang));
        // A CR followed by LF is one break: the LF is skipped here so that it does not end a
        // second, empty line.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        anfang = i + 1;
    }
    // Text after the last break, in a file without a trailing newline, is still a line.
    if (anfang < n)
        zeilen.append(text.mid(anfang));
    return zeilen;
}

// The fields of a data line: one TAB appended, then split at every TAB (so the last field is
// always an empty one).
QStringList datenfelder(const QString &zeile)
{
    // Example: "x\ty" gives "x", "y", "". Callers still test the size before reading the flag
    // field.
    QStringList felder = zeile.split(u'\t');
    felder.append(QString());
    return felder;
}

// The animal ID a file name holds (without "00_" and ".P90"), when it is digits only and an
// animal ID can hold it; 0 otherwise.
qint64 tierIdAusName(const QString &name, QString *idText)
{
    // Cuts the 3-character prefix and the 4-character suffix by position only; the name's form is
    // not checked here. Example: "00_0042.P90" gives "0042". idText receives the cut text even
    // when no ID results.
    const QString id = name.mid(3, name.size() - 7);
    if (idText)
        *idText = id;
    if (id.isEmpty())
        return 0;
    for (QChar c : id)
        if (c < u'0' || c > u'9')
            return 0;
    // More digits than a 32-bit ID holds name no animal of the herd.
    QString ohneNullen = id;
    // Leading zeros are stripped, keeping one digit, so that the digit count reflects the value:
    // "0042" becomes "42" and "000" becomes "0", which yields 0 and so no animal.
    while (ohneNullen.size() > 1 && ohneNullen.front() == u'0')
        ohneNullen.remove(0, 1);
    // At most 10 digits always fit a qint64, so toLongLong cannot overflow. The int32 limit is
    // then tested on the value: 2147483648 has 10 digits but gives 0.
    if (ohneNullen.size() > 10)
        return 0;
    const qint64 wert = ohneNullen.toLongLong();
    return wert > std::numeric_limits<qint32>::max() ? 0 : wert;
}

// The animal of an ID, when the herd holds it.
const QString *tierSuchen(const Pockettiere &tiere, qint64 id)
{
    // IDs of 0 or below, which tierIdAusName returns for a name without a usable ID, find no
    // animal.
    if (id <= 0)
        return nullptr;
    const auto it = tiere.constFind(id);
    // Only absence gives nullptr: an animal whose ear tag is empty is still found. The pointer
    // stays valid only while tiere is not modified.
    return it == tiere.constEnd() ? nullptr : &*it;
}


// Animal and day of a row, as one number: the duplicate test's key.
qint64 tagesschluessel(qint64 kennung, const QDate &datum)
{
    // Multiplying the animal by 2^23 leaves the Julian day its own range, so for day numbers below
    // 8388608 two different animals or days never share a key. Example: animal 5 on Julian day
    // 2460000 gives 5 * 8388608 + 2460000 = 44403040.
    return kennung * (qint64(1) << 23) + datum.toJulianDay();
}

// The rows of one section's table: animal and day of every stored row from the run's first day
// on (an earlier row cannot share a day with a line of the run), read once; the rows this run
// books are added, so that they count too.
class Tagesbuchungen
{
public:
    Tagesbuchungen(db::Database &db, const QString &tabelle, const QDate &ab)
    {
        // Reads only rows on or after this table's earliest date in the run. Rows without an
        // animal or with an invalid date give no key.
        db.forEachRow(QStringLiteral("SELECT Kennung, Datum FROM %1 WHERE Kennung IS NOT NULL AND Datum >= ?")
                          .arg(db::quoteIdentifier(tabelle)),
                      {ab}, [this](const db::RowReader &r) {
                          const QDate d = r.date(1);
                          if (d.isValid())
                              m_tage.insert(tagesschluessel(r.integer(0), d));
                      });
    }
    bool enthaelt(qint64 kennung, const QDate &datum) const { return m_tage.contains(tagesschluessel(kennung, datum)); }
    void hinzufuegen(qint64 kennung, const QDate &datum) { m_tage.insert(tagesschluessel(kennung, datum)); }

private:
    // The keys of tagesschluessel, one per animal and day.
    QSet<qint64> m_tage;
};


// The table of the files booked so far: one entry per file, with name, digest and booking day.
const QString dateitabelle = QStringLiteral("Pocketimportdateien");

QString pruefsummeVon(const QByteArray &inhalt)
{
    // The lowercase hex SHA-256 of the raw bytes; together with the name it identifies a file
    // already booked.
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
}


// Deletes a file; empty when it is gone (or was gone already), else the German reason.
QString dateiLoeschen(const QString &pfad)
{
    // errno is read only after unlink failed. ENOENT counts as success, so a file removed by
    // someone else between listing and deleting is not reported.
    if (::unlink(QFile::encodeName(pfad).constData()) == 0 || errno == ENOENT)
        return {};
    // Every other failure returns a non-empty reason, which the caller uses as its test for "not
    // deleted".
    switch (errno) {
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung, im Ordner zu löschen");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EBUSY:
        return QStringLiteral("die Datei ist in Benutzung");
    case EISDIR:
        return QStringLiteral("unter dem Namen liegt ein Ordner");
    default:
        return QStringLiteral("Fehler %1 des Betriebssystems").arg(errno);
    }
}

} // namespace

QStringList importdateienlisten(const QString &ordner)
{
    QStringList namen;
    // Every exchange file except the animal file, which the import does not book.
    for (const QString &name : austauschdateien(ordner))
        if (!istTierdateiname(name))
            namen.append(name);
    return namen;
}

QStringList protokollkopf()
{
    return {QStringLiteral("Inforamtionen zum Datenimport vom Pocket-PC"),
            QString(),
            QStringLiteral("Folgende Daten wurden importiert (Die ID entspricht dabei der"),
            QStringLiteral("ID der Tiere und nicht Lebensnummer)"),
            QString(),
            QStringLiteral("ID      Importart  Dateninhalte"),
            QString(31, u'=')};
}

QString protokollzeile(const QString &tierId, const QString &abschnittsname, const QStringList &felder)
{
    // Reserves exactly the result's size: 10 for the ID, 11 for the section name, and each field
    // plus its ';'. Example: ID " 42 ", section "Kalbung" and fields "a" and "b" give "42" padded
    // to 10, "Kalbung" padded to 11, then "a;b;".
    qsizetype laenge = 21;
    for (const QString &f : felder)
        laenge += f.size() + 1;
    QString z;
    z.reserve(laenge);
    z += tierId.trimmed().left(10).leftJustified(10, u' ');
    z += abschnittsname.leftJustified(11, u' ');
    for (const QString &f : felder) {
        z += f;
        z += u';';
    }
    return z;
}

Pockettiere pockettiere(db::Database &db)
{
    Pockettiere tiere;
    // A null ear tag becomes an empty string; the animal still counts as part of the herd.
    db.forEachRow(QStringLiteral("SELECT ID, Lebensnr FROM Tierdaten"), {}, [&tiere](const db::RowReader &r) {
        tiere.insert(r.integer(0), r.isNull(1) ? QString() : r.value(1).toString());
    });
    return tiere;
}

GebuchteDateien gebuchteDateien(db::Database &db)
{
    GebuchteDateien gebucht;
    // Before the first import the table may not exist; then no file counts as booked.
    if (!db.tableExists(dateitabelle))
        return gebucht;
    db.forEachRow(QStringLiteral("SELECT ID, Dateiname, Pruefsumme FROM Pocketimportdateien"), {},
                  [&gebucht](const db::RowReader &r) {
                      const QString name = r.value(1).toString();
                      // Several entries can share a name and digest, so their IDs are collected in
                      // a list, and all of them are removed when the file is deleted.
                      gebucht.eintraege[name + u'/' + r.value(2).toString()].append(r.integer(0));
                      gebucht.namen.insert(r.integer(0), name);
                  });
    return gebucht;
}

QStringList dateienMitNeuenBuchungen(AppContext &ctx, const QStringList &dateinamen)
{
    QStringList mitBuchungen;
    const QDir ordner(ctx.Programmpfad);
    const Pockettiere tiere = pockettiere(*ctx.db);
    int abschnitt = -1; // the section carries over from one file to the next, as in the import
    for (const QString &name : dateinamen) {
        // Files without an animal of the herd are skipped as in the import. So are files that
        // cannot be opened, without a message.
        if (!tierSuchen(tiere, tierIdAusName(name, nullptr)))
            continue;
        QFile datei(ordner.filePath(name));
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        bool neu = false;
        for (const QString &zeile : zeilenLesen(datei.readAll())) {
            // Unlike the import, no date is checked and files booked earlier are not recognised,
            // so this can name files the import would not book.
            if (istAbschnittszeile(zeile)) {
                abschnitt = abschnittsindex(zeile);
                continue;
            }
            // Lines before the first section line have no flag position and are ignored.
            if (abschnitt < 0)
                continue;
            const QStringList felder = datenfelder(zeile);
            const int flag = ereignisabschnitte().at(abschnitt).flagposition();
            if (felder.size() > flag && felder.at(flag) == QLatin1String("N"))
                neu = true;
        }
        if (neu)
            mitBuchungen.append(name);
    }
    return mitBuchungen;
}

Pocketdaten pocketdateienLesen(const QString &ordnerpfad, const QStringList &dateinamen, const Pockettiere &tiere,
                               const GebuchteDateien &gebucht, const QString &z, const Fortschritt &fortschritt)
{
    // Every line of every file of a known animal is read and converted before anything is
    // booked, so that a file that cannot be read or a number out of range stops the import with
    // nothing booked.
    Pocketdaten daten;
    const QDir ordner(ordnerpfad);
    const auto &abschnitte = ereignisabschnitte();
    const QString nichtsGebucht = QStringLiteral("Es wurde nichts importiert; alle Dateien bleiben erhalten.");
    // The current section carries over from file to file. Files of unknown animals are skipped
    // before their lines are read, so their section lines do not carry over.
    int abschnitt = -1;
    int erledigt = 0;
    for (const QString &name : dateinamen) {
        // Reports the files finished before the next one starts. With three files the calls are
        // (1, 3) and (2, 3), then (3, 3) after the loop.
        if (fortschritt && erledigt > 0)
            fortschritt(erledigt, int(dateinamen.size()));
        ++erledigt;
        QString idText;
        const qint64 tierId = tierIdAusName(name, &idText);
        const QString *lebensnr = tierSuchen(tiere, tierId);
        if (!lebensnr)
            continue; // no valid ID, or the animal is gone: the file stays for later
        QFile datei(ordner.filePath(name));
        const bool offen = datei.open(QIODevice::ReadOnly);
        const QByteArray inhalt = offen ? datei.readAll() : QByteArray();
        // error() is checked after readAll too, so a read that fails midway stops the import
        // instead of booking a cut file.
        if (!offen || datei.error() != QFileDevice::NoError) {
            daten.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden (%2).")
                               .arg(QDir::toNativeSeparators(datei.fileName()), datei.errorString())
                + z + z + nichtsGebucht;
            return daten;
        }
        // The index that this file's lines refer to. It is taken before the push, so it equals the
        // new element's position.
        const int index = int(daten.dateien.size());
        const QString pruefsumme = pruefsummeVon(inhalt);
        // A file counts as booked only when both name and digest match, so a changed file under an
        // old name is read anew.
        const QList<qint64> eintraege = gebucht.eintraege.value(name + u'/' + pruefsumme);
        const bool bereitsGebucht = !eintraege.isEmpty();
        daten.dateien.push_back({name, idText, tierId, *lebensnr, pruefsumme, bereitsGebucht, eintraege});
        const QStringList liste = zeilenLesen(inhalt);
        for (int nr = 0; nr < liste.size(); ++nr) {
            const QString &text = liste.at(nr);
            if (istAbschnittszeile(text)) {
                abschnitt = abschnittsindex(text);
                continue;
            }
            // A booked file's section lines above still set the section, so the next file
            // continues as it did when this one was booked. Its data lines are not taken.
            if (abschnitt < 0 || bereitsGebucht)
                continue;
            QStringList felder = datenfelder(text);
            const int flag = abschnitte.at(abschnitt).flagposition();
            if (felder.size() <= flag || felder.at(flag) != QLatin1String("N"))
                continue;
            // Lines whose first field is no valid date are dropped silently. For the others the
            // date field is rewritten in the stored format.
            const QDate datum = datumlesen(felder.at(0));
            if (!datum.isValid())
                continue;
            felder[0] = datumtext(datum);
            Datenzeile d{index, nr + 1, abschnitt, std::move(felder), datum, {}, {}};
            // The first field out of range stops the whole read. Lines of earlier files are not
            // booked either, because a set daten.fehler makes the caller book nothing.
            if (const auto fehler = zeileUmwandeln(abschnitt, d.felder, d.spalten, &d.protokoll)) {
                daten.fehler = QStringLiteral("In der Datei %1, Zeile %2, steht im %3. Feld (%4) die Zahl \"%5\", "
                                              "die dieses Feld nicht aufnehmen kann (erlaubt sind -32768 bis 32767).")
                                   .arg(name)
                                   .arg(nr + 1)
                                   .arg(fehler->position + 1)
                                   .arg(fehler->spalte, fehler->wert)
                    + z + z + nichtsGebucht;
                return daten;
            }
            daten.zeilen.push_back(std::move(d));
        }
    }
    // The entries of earlier files no longer in the folder are done with. The files of this run
    // stay in the folder until after the commit: only the others are looked for.
    if (!gebucht.namen.isEmpty()) {
        // Only names not read in this run are looked up on disk. Those of this run are still
        // present and keep their entries until the deletion after the commit.
        QSet<QString> dieseDateien;
        dieseDateien.reserve(qsizetype(daten.dateien.size()));
        for (const GeleseneDatei &datei : daten.dateien)
            dieseDateien.insert(datei.name);
        for (auto it = gebucht.namen.cbegin(); it != gebucht.namen.cend(); ++it)
            if (!dieseDateien.contains(*it) && !QFileInfo::exists(ordner.filePath(*it)))
                daten.erledigteEintraege.append(it.key());
    }
    // The final call reports all files done, and gives (0, 0) for an empty list.
    if (fortschritt)
        fortschritt(int(dateinamen.size()), int(dateinamen.size()));
    return daten;
}

Pocketbuchung pocketdatenBuchen(AppContext &ctx, Pocketdaten &daten, bool einBuchungJeTag)
{
    // One transaction for the rows, stock corrections and ear-tag removals, the files read and
    // the notices due.
    db::Database &db = *ctx.db;
    const auto &abschnitte = ereignisabschnitte();
    std::vector<Datenzeile> &zeilen = daten.zeilen;
    Pocketbuchung ergebnis;
    // One flag per read line, in the order of daten.zeilen, so that pocketimportAbschliessen can
    // pick the booked ones for the log.
    ergebnis.gebucht.assign(zeilen.size(), false);
    db::Transaction tx(db);
    db::BulkWrite gross(db, qint64(zeilen.size()));
    std::array<std::unique_ptr<Tagesbuchungen>, 6> tage;
    // Table by table, each in file order: a table's rows and their IDs come out as in file
    // order, and writing one table's indexes at a time is markedly quicker than switching
    // between six tables' with every line. The log keeps the order of the files.
    std::vector<size_t> folge(zeilen.size());
    for (size_t i = 0; i < folge.size(); ++i)
        folge[i] = i;
    // stable_sort compares sections only, so lines keep their file order within a section.
    std::stable_sort(folge.begin(), folge.end(),
                     [&zeilen](size_t x, size_t y) { return zeilen[x].abschnitt < zeilen[y].abschnitt; });
    std::array<QDate, 6> ersterTag;
    // The earliest date per section over all lines read, including those left aside later.
    // Tagesbuchungen loads stored rows only from that day on.
    for (const Datenzeile &d : zeilen) {
        QDate &erster = ersterTag[size_t(d.abschnitt)];
        if (!erster.isValid() || d.datum < erster)
            erster = d.datum;
    }
    // The bookings in that order, each with its line for the follow-up effects.
    QList<booking::Buchung> buchungen;
    buchungen.reserve(qsizetype(zeilen.size()));
    std::vector<size_t> zeileDerBuchung;
    zeileDerBuchung.reserve(zeilen.size());
    Importfolgen folgen;
    folgen.reservieren(zeilen.size());
    for (size_t i : folge) {
        Datenzeile &d = zeilen[i];
        const Ereignisabschnitt &a = abschnitte.at(d.abschnitt);
        const GeleseneDatei &datei = daten.dateien.at(size_t(d.datei));
        const size_t k = size_t(d.abschnitt);
        if (einBuchungJeTag) {
            // Each table's stored rows are loaded at most once, and only when the duplicate test
            // is on and the table has a line in this run.
            if (!tage[k])
                tage[k] = std::make_unique<Tagesbuchungen>(db, a.tabelle, ersterTag[k]);
            // The first line of an animal and day wins. Later lines of that table for the same
            // animal and day, and lines matching a stored row, are left aside, and their gebucht
            // flag stays false.
            if (tage[k]->enthaelt(datei.tierId, d.datum))
                continue;
            tage[k]->hinzufuegen(datei.tierId, d.datum);
        }
        booking::Buchung b;
        b.kind = a.art;
        b.animalId = datei.tierId;
        b.lebensnr = datei.lebensnr;
        b.datum = d.datum;
        // The row's columns are moved into the booking, so d.spalten is empty afterwards; the log
        // uses d.protokoll instead.
        b.felder = std::move(d.spalten);
        buchungen.append(std::move(b));
        zeileDerBuchung.push_back(i);
        // folgen's records line up with buchungen by position, which geburtsmeldung(n) relies on
        // below.
        folgen.buchungMerken(d.felder, datei.lebensnr);
        ++ergebnis.anzahl[k];
        ergebnis.gebucht[i] = true;
    }
    // The rows through the booking service, inside this transaction: a booking that fails
    // takes back the whole import, so the run is the unit.
    const booking::StoreResult gespeichert =
        booking::buchungenSchreiben(ctx, buchungen, folgen.hooks(), nullptr, booking::Einheit::Lauf);
    // Only the Failed outcome stops here. Throwing before commit leaves tx uncommitted, and the
    // caller reports the failure with every file kept.
    if (gespeichert.outcome == booking::StoreResult::Outcome::Failed)
        throw db::DbError(gespeichert.grund);
    ergebnis.betriebsnummerHinweise = folgen.betriebsnummerHinweise();
    // The notices in file order, as the lines were read.
    std::vector<QString> geburtsmeldungen(zeilen.size());
    for (size_t n = 0; n < zeileDerBuchung.size(); ++n)
        geburtsmeldungen[zeileDerBuchung[n]] = folgen.geburtsmeldung(qsizetype(n));
    for (const QString &satz : geburtsmeldungen)
        if (!satz.isEmpty()) {
            hitmeldungVormerken(db, QString::fromLatin1(HitGeburt), satz);
            ++ergebnis.meldungen;
        }
    // The files read, so that a crash before their deletion books none of them twice.
    const QDate heute = ctx.clock ? ctx.clock->today() : QDate::currentDate();
    // Files booked earlier keep their existing entry IDs. Each new file gets one entry whose ID
    // replaces eintraege, so the deletion after the commit knows what to remove.
    for (GeleseneDatei &datei : daten.dateien)
        if (!datei.bereitsGebucht)
            datei.eintraege = {db.insert(dateitabelle, {{QStringLiteral("Dateiname"), datei.name},
                                                        {QStringLiteral("Pruefsumme"), datei.pruefsumme},
                                                        {QStringLiteral("Gebucht"), heute}})};
    // Entries of earlier files that are gone are removed in the same transaction.
    for (qint64 id : std::as_const(daten.erledigteEintraege))
        db.remove(dateitabelle, id);
    // finish() is called before commit, inside the transaction.
    gross.finish();
    tx.commit();
    return ergebnis;
}

void pocketimportAbschliessen(AppContext &ctx, const Pocketdaten &daten, const Pocketbuchung &buchung,
                              Importergebnis &e)
{
    db::Database &db = *ctx.db;
    const QDir ordner(ctx.Programmpfad);
    const auto &abschnitte = ereignisabschnitte();
    const QString z = ctx.Zeilenumbruch;
    e.ausgang = Importergebnis::Ausgang::Gebucht;
    e.anzahl = buchung.anzahl;
    e.betriebsnummerHinweise = buchung.betriebsnummerHinweise;

    QStringList protokoll = protokollkopf();
    protokoll.reserve(protokoll.size() + qsizetype(daten.zeilen.size()));
    // Only booked lines are logged, in file order. A field ending with the cut marker sets
    // gekuerzt, which adds the explanation to the log.
    for (size_t i = 0; i < daten.zeilen.size(); ++i)
        if (buchung.gebucht[i]) {
            const Datenzeile &d = daten.zeilen[i];
            protokoll.append(protokollzeile(daten.dateien.at(size_t(d.datei)).idText,
                                            abschnitte.at(d.abschnitt).kurzname(), d.protokoll));
            for (const QString &feld : d.protokoll)
                e.gekuerzt = e.gekuerzt || feld.endsWith(kuerzungsmarke());
        }

    QList<const GeleseneDatei *> geloescht;
    // Every file read is deleted, including those booked by an earlier run. A file that stays
    // keeps its entries, so the next import still recognises its bytes as booked.
    for (const GeleseneDatei &datei : daten.dateien) {
        const QString pfad = ordner.filePath(datei.name);
        const QString grund = dateiLoeschen(pfad);
        if (!grund.isEmpty())
            e.nichtGeloescht.append({QDir::toNativeSeparators(pfad), grund});
        else
            geloescht.append(&datei);
        // gelesen names every newly read file, whether deleted or not. An earlier-booked file is
        // listed in bereitsGebucht only when it was deleted; otherwise it appears among
        // nichtGeloescht.
        if (!datei.bereitsGebucht)
            e.gelesen.append(datei.name);
        else if (grund.isEmpty())
            e.bereitsGebucht.append(datei.name);
    }
    // A deleted file's entries are done with; they are removed by the IDs the run knows. Should
    // this fail, the next import drops them, as their file is gone.
    try {
        // The removals run in their own transaction; a DbError is swallowed, and the outcome stays
        // Gebucht.
        db::Transaction tx(db);
        for (const GeleseneDatei *datei : std::as_const(geloescht))
            for (qint64 id : datei->eintraege)
                db.remove(dateitabelle, id);
        tx.commit();
    } catch (const db::DbError &) {
    }

    // The appendix needs gekuerzt, bereitsGebucht and nichtGeloescht, all filled above.
    protokoll << protokollanhang(e);
    ListFileWriter log(ctx.path(QStringLiteral("LISTE.TXT")));
    for (const QString &zeile : std::as_const(protokoll))
        log.line(zeile);
    // A failed close sets protokollFehler only. The bookings remain, and e.protokoll still
    // receives the lines.
    if (!log.close())
        e.protokollFehler = log.errorString();
    e.protokoll = protokoll;
    if (buchung.meldungen > 0)
        // Keeps only the digits of the farm number in the settings, as every notice does.
        betriebsnummerpruefen(ctx);
    try {
        // Appends the notices stored in the transaction; a DbError becomes one finding, and the
        // outcome stays Gebucht.
        offeneHitmeldungenSchreiben(ctx, e.meldebefunde);
    } catch (const db::DbError &ex) {
        // The notices stay stored; the next start appends them.
        e.meldebefunde.add(fehlergrund(ex, QStringLiteral("Das Schreiben der HIT-Meldungen")) + z
                               + QStringLiteral("Die Meldungen für HIT bleiben vorgemerkt und werden beim nächsten "
                                                "Programmstart geschrieben."),
                           0, QLatin1String(HitBefundSchreiben));
    }
}

Importergebnis pocketImportieren(AppContext &ctx, const QStringList &dateinamen, bool einBuchungJeTag,
                                 const Fortschritt &fortschritt)
{
    Importergebnis e;
    db::Database &db = *ctx.db;
    // The notices of an earlier import, the bookings and the work after their commit are told as
    // one change.
    const db::NoticeBatch eineMeldung(db);
    const QString z = ctx.Zeilenumbruch;
    // Sets the outcome and the message for a failed write; used both for the earlier notices and
    // for the booking.
    const auto fehlgeschlagen = [&e, &z](const QString &grund) {
        e.ausgang = Importergebnis::Ausgang::Fehlgeschlagen;
        e.fehler = QStringLiteral("Der Import konnte nicht gespeichert werden:") + z + grund + z + z
            + QStringLiteral("Es wurde nichts gebucht; alle Dateien bleiben erhalten.");
    };

    // Notices of an earlier import that ended between its commit and their append.
    try {
        // Runs before reading, so a failure here returns Fehlgeschlagen with nothing read or
        // booked.
        offeneHitmeldungenSchreiben(ctx, e.meldebefunde);
    } catch (const db::DbError &ex) {
        fehlgeschlagen(fehlergrund(ex, QStringLiteral("Das Schreiben der HIT-Meldungen")));
        return e;
    }

    // The herd and the booked files are read once and passed in; the reading itself writes
    // nothing.
    Pocketdaten daten =
        pocketdateienLesen(ctx.Programmpfad, dateinamen, pockettiere(db), gebuchteDateien(db), z, fortschritt);
    // An unreadable file or an out-of-range number gives Abgelehnt, with the reader's own message.
    if (!daten.fehler.isEmpty()) {
        e.ausgang = Importergebnis::Ausgang::Abgelehnt;
        e.fehler = daten.fehler;
        return e;
    }

    Pocketbuchung buchung;
    try {
        // Any std::exception from the booking, not only a DbError, yields Fehlgeschlagen.
        buchung = pocketdatenBuchen(ctx, daten, einBuchungJeTag);
    } catch (const std::exception &ex) {
        fehlgeschlagen(fehlergrund(ex, QStringLiteral("Der Import der Handheld-Buchungen")));
        return e;
    }
    abbruchpunkt("pocketimport-nach-commit");

    // Runs only after the commit, so the deletion, the log and the notices cannot take the
    // bookings back.
    pocketimportAbschliessen(ctx, daten, buchung, e);
    return e;
}

QString importabschlusstext(const Importergebnis &e, const QString &z)
{
    // The six counts follow the order of anzahl, from index 0 (Rindern) to 5 (Behandlung).
    return QStringLiteral("Der Import wurde abgeschlossen. Insgesamt wurden folgende Buchungen eingelesen:") + z
        + QStringLiteral("Rindern: %1").arg(e.anzahl[0]) + z + QStringLiteral("Besamung: %1").arg(e.anzahl[1]) + z
        + QStringLiteral("Trächtigkeit: %1").arg(e.anzahl[2]) + z
        + QStringLiteral("Trockenstellung: %1").arg(e.anzahl[3]) + z + QStringLiteral("Kalbung: %1").arg(e.anzahl[4])
        + z + QStringLiteral("Behandlung: %1").arg(e.anzahl[5]) + z + z
        + QStringLiteral("Bevor die Daten in das Hauptmodul übernommen werden, ist es ggf. erforderlich, Kerfa "
                         "nochmals zu beenden und neu zu starten.")
        + z + z + QStringLiteral("Es wird jetzt eine Datei geöffnet mit Informationen zum Datenimport.");
}

QStringList protokollanhang(const Importergebnis &e)
{
    QStringList anhang;
    // Each part is preceded by an empty line and appears only when it has content. With nothing
    // cut, nothing booked earlier and every file deleted, the appendix is empty.
    if (e.gekuerzt)
        anhang << QString()
               << kuerzungsmarke() + QStringLiteral(": Der Text war länger als sein Datenfeld und wurde "
                                                           "gekürzt gespeichert.");
    if (!e.bereitsGebucht.isEmpty()) {
        anhang << QString()
               << QStringLiteral("Folgende Dateien waren schon bei einem früheren Import gebucht worden, der danach "
                                 "unterbrochen wurde. Sie wurden jetzt gelöscht und nicht noch einmal gebucht:");
        for (const QString &name : std::as_const(e.bereitsGebucht))
            anhang << QStringLiteral("  ") + name;
    }
    if (!e.nichtGeloescht.isEmpty()) {
        anhang << QString()
               << QStringLiteral("Folgende Dateien konnten nicht gelöscht werden (ihre Buchungen sind gespeichert):");
        for (const NichtGeloeschteDatei &d : std::as_const(e.nichtGeloescht))
            anhang << QStringLiteral("  %1 (%2)").arg(d.pfad, d.grund);
    }
    return anhang;
}

QString nichtGeloeschtText(const Importergebnis &e, const QString &ordner, const QString &z)
{
    const qsizetype n = e.nichtGeloescht.size();
    if (n == 0)
        return {};
    QString text = n == 1 ? QStringLiteral("Eine Datei konnte nach dem Import nicht gelöscht werden:")
                          : QStringLiteral("%1 Dateien konnten nach dem Import nicht gelöscht werden:").arg(n);
    // Example: with 7 files, the first 5 are named by file name only, followed by "und 2 weitere".
    for (qsizetype i = 0; i < n && i < NichtGeloeschtGenannt; ++i) {
        const NichtGeloeschteDatei &d = e.nichtGeloescht.at(i);
        text += z + QFileInfo(d.pfad).fileName() + QStringLiteral(" (") + d.grund + u')';
    }
    if (n > NichtGeloeschtGenannt)
        text += z + QStringLiteral("und %1 weitere").arg(n - NichtGeloeschtGenannt);
    // The pointer to the log is given only when the log was written.
    if (e.protokollFehler.isEmpty())
        text += z + z + QStringLiteral("Alle Dateien stehen mit ihrem Grund in der Informationsdatei zum Import.");
    text += z + z
        + QStringLiteral("Ihre Buchungen sind gespeichert. Bitte löschen Sie die Dateien aus dem Ordner %1. Solange "
                         "sie unverändert sind, erkennt der nächste Import sie als gebucht und bucht sie nicht noch "
                         "einmal.")
              .arg(QDir::toNativeSeparators(ordner));
    return text;
}

QString bereitsGebuchtText(const Importergebnis &e, const QString &z)
{
    // Built like nichtGeloeschtText, with singular and plural wording for one file versus several.
    const qsizetype n = e.bereitsGebucht.size();
    if (n == 0)
        return {};
    QString text = n == 1 ? QStringLiteral("Eine Datei war schon bei einem früheren Import gebucht worden, der danach "
                                           "unterbrochen wurde:")
                          : QStringLiteral("%1 Dateien waren schon bei einem früheren Import gebucht worden, der danach "
                                           "unterbrochen wurde:")
                                .arg(n);
    for (qsizetype i = 0; i < n && i < NichtGeloeschtGenannt; ++i)
        text += z + e.bereitsGebucht.at(i);
    if (n > NichtGeloeschtGenannt)
        text += z + QStringLiteral("und %1 weitere").arg(n - NichtGeloeschtGenannt);
    text += z + z + (n == 1 ? QStringLiteral("Sie wurde jetzt gelöscht und nicht noch einmal gebucht.")
                            : QStringLiteral("Sie wurden jetzt gelöscht und nicht noch einmal gebucht."));
    return text;
}

PocketimportLogik::PocketimportLogik(AppContext &ctx, DeviceTransfer &transfer) : m_ctx(ctx), m_transfer(transfer) {}

QString PocketimportLogik::standardordner()
{
    // Used when no folder is stored in the settings.
    return QStringLiteral("Programme\\Pocket_Kerfa");
}

QString PocketimportLogik::ordnerVorgabe() const
{
    const QString ordner = m_ctx.settings->pocketOrdner();
    // An empty stored folder falls back to the standard folder.
    return ordner.isEmpty() ? standardordner() : ordner;
}

QStringList PocketimportLogik::importdateienlisten() const
{
    // Shows the busy cursor while the folder is listed.
    BusyCursor sanduhr(*m_ctx.ui);
    return handheld::importdateienlisten(m_ctx.Programmpfad);
}

void PocketimportLogik::schritt1(const QString &ordnertext)
{
    // A cancelled transfer shows nothing.
    const Transferergebnis r = m_transfer.vomGeraet(ordnertext, m_ctx.Programmpfad);
    if (r.abgebrochen)
        return;
    const QString z = m_ctx.Zeilenumbruch;
    if (!r.ok) {
        m_ctx.ui->message(QStringLiteral("Die Daten konnten nicht vom Pocket-PC kopiert werden.") + z + z + r.fehler,
                          Ui::Icon::Warning);
        return;
    }
    m_ctx.ui->message(QStringLiteral("Es wurden %1 Dateien vom Pocket-PC (%2) in das Installationsverzeichnis %3 "
                                     "kopiert.")
                          .arg(r.dateien)
                          .arg(r.ziel, QDir::toNativeSeparators(m_ctx.Programmpfad))
                      + z + z + QStringLiteral("Sie können jetzt mit dem Import-Schritt 2 fortfahren."));
}

PocketimportLogik::Schritt2 PocketimportLogik::schritt2(bool einBuchungJeTag)
{
    const QString z = m_ctx.Zeilenumbruch;
    const QStringList dateien = importdateienlisten();
    // Without files nothing is imported, and Nichts is returned.
    if (dateien.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Es sind noch keine zu importierende Dateien vorhanden. Bitte kopieren Sie "
                                         "zuerst die Daten vom Pocket-PC auf den Home-PC."));
        return Schritt2::Nichts;
    }
    // Without the duplicate test the user must confirm; declining returns Nichts before anything
    // is read.
    if (!einBuchungJeTag
        && !m_ctx.ui->yes(QStringLiteral("Sie haben ausgewählt, daß je Tag, Maßnahme und Tier mehrere Buchungen "
                                         "möglich sind. Dies hat den Nachteil, daß bei einem versehentlichen "
                                         "doppelten Datenimport die Buchungen auch doppelt in der Datenbasis "
                                         "eingetragen werden.")
                          + z + z + QStringLiteral("Möchten Sie mit dem Import wirklich fortfahren?")))
        return Schritt2::Nichts;

    Importergebnis e;
    {
        // The busy cursor's scope ends before any message is shown.
        BusyCursor sanduhr(*m_ctx.ui);
        e = pocketImportieren(m_ctx, dateien, einBuchungJeTag);
    }
    // Abgelehnt and Fehlgeschlagen both end here as Abgebrochen.
    if (e.ausgang != Importergebnis::Ausgang::Gebucht) {
        // Notices left by an earlier import were written before the refusal.
        if (!e.meldebefunde.isEmpty())
            hitmeldebefundeZeigen(m_ctx, e.meldebefunde);
        m_ctx.ui->message(e.fehler, Ui::Icon::Critical);
        return Schritt2::Abgebrochen;
    }
    // Listendatei points to the log only after a booked import.
    m_ctx.Listendatei = m_ctx.path(QStringLiteral("LISTE.TXT"));
    // One hint message for each calving booked without a 12-digit farm number.
    for (int i = 0; i < e.betriebsnummerHinweise; ++i)
        m_ctx.ui->message(betriebsnummerHinweistext(z));
    if (!e.meldebefunde.isEmpty())
        hitmeldebefundeZeigen(m_ctx, e.meldebefunde);
    if (const QString text = bereitsGebuchtText(e, z); !text.isEmpty())
        m_ctx.ui->message(text, Ui::Icon::Information);
    if (const QString text = nichtGeloeschtText(e, m_ctx.Programmpfad, z); !text.isEmpty())
        m_ctx.ui->message(text, Ui::Icon::Warning);
    if (!e.protokollFehler.isEmpty())
        m_ctx.ui->message(QStringLiteral("Die Buchungen sind gespeichert, aber die Informationsdatei zum Import "
                                         "konnte nicht geschrieben werden:")
                              + z + e.protokollFehler,
                          Ui::Icon::Warning);
    // Tells the window through protokollBereit whether the log can be shown.
    m_protokollBereit = e.protokollFehler.isEmpty();
    m_ctx.ui->message(importabschlusstext(e, z));
    return Schritt2::Gebucht;
}

void PocketimportLogik::schliessen(const QString &ordnertext)
{
    // Stored unchecked, also when empty; ordnerVorgabe then falls back to the standard folder.
    m_ctx.settings->setPocketOrdner(ordnertext);
}

} // namespace kerfa::handheld
