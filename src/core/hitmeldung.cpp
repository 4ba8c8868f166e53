/*
 * Builds, checks and appends HIT notice lines to one file per kind in ctx.HitMeldeordner, and
 * finds that folder from the Hai-Tier ini file inside a Wine prefix. layoutOf maps a kind word to
 * its file name, header line and field count. hitmeldungpruefen checks the fields against that
 * layout, and appendNotice writes the header and the line in one write, undoing a failed write.
 * Hitmeldeanhang records each file's length before its first append so that zuruecknehmen can cut
 * the file back or remove it. offeneHitmeldungenSchreiben replays the notices stored in
 * Offenemeldungen, storing the file length before each append and looking for the line there
 * first, so a crash never doubles a notice.
 */
#include "hitmeldung.h"

#include "abbruchpunkt.h"
#include "atomicwrite.h"
#include "appcontext.h"
#include "dateisuche.h"
#include "db/database.h"
#include "schema.h"
#include "listfile.h"
#include "settings.h"
#include "ui.h"
#include "ziffern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace kerfa {

namespace {

// The shape of one kind's notice file: its file name, its header line, the expected field count
// and whether each line is closed by ";". A default Layout with an empty datei marks an unknown
// kind.
struct Layout
{
    QString datei;
    QString kopf;
    int felder = 0;
    bool semikolonAmEnde = false;
};

// Kind words are compared exactly and with case. Anything else gives the empty Layout, which
// callers detect through datei.isEmpty(). Example: "GEBURT" gives geburt.in, 9 fields and a
// closing ";".
Layout layoutOf(const QString &art)
{
    if (art == QLatin1String(HitGeburt))
        return {QStringLiteral("geburt.in"),
                QStringLiteral("LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB"), 9, true};
    if (art == QLatin1String(HitZugang))
        return {QStringLiteral("zugang.in"), QStringLiteral("LOM;BNR15;ZUGA_DAT"), 3, false};
    if (art == QLatin1String(HitAbgang))
        return {QStringLiteral("abgang.in"), QStringLiteral("LOM;BNR15;ABGA_DAT"), 3, false};
    if (art == QLatin1String(HitTod))
        return {QStringLiteral("tod.in"), QStringLiteral("LOM;BNR15;TOD_DAT"), 3, false};
    return {};
}

// Appends the line (and the header first when the file is new) with one write, so the
// reporting program, which takes the files at its start, never sees half a notice. A failed
// write is undone.
bool appendNotice(const QString &pfad, const QString &kopf, const QString &zeile, QString &fehler,
                  bool *angelegt = nullptr, qint64 *laengeVorher = nullptr)
{
    const QFileInfo info(pfad);
    // Checked first so that a missing folder gets its own message instead of a failed open.
    if (!info.absoluteDir().exists()) {
        fehler = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // Opened by the system's calls, so that a refusal is told by its own reason (a folder of the
    // file's name, no right to write, a full disk), not by a guess.
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    auto grund = [](int err, const QString &sonst) {
        const QString text = dateifehlerGrund(err);
        return text.isEmpty() ? sonst : text;
    };
    bool neu = true;
    // O_EXCL tells whether this call created the file: success means the file is new and gets the
    // header first. On EEXIST a second open without O_CREAT appends to the existing file.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        neu = false;
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0) {
        const int err = errno;
        fehler = QStringLiteral("Die Datei %1 kann nicht geöffnet werden (%2).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                          grund(err, QStringLiteral("Fehler %1 des Betriebssystems").arg(err)));
        return false;
    }
    QFile file;
    // With AutoCloseHandle the QFile owns fd once opened. If it cannot open the descriptor, the
    // descriptor is closed by hand here, and a file this call created is removed so no empty file
    // without a header remains.
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (neu)
            QFile::remove(info.absoluteFilePath());
        fehler = QStringLiteral("Die Datei %1 kann nicht geöffnet werden (%2).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()), file.errorString());
        return false;
    }
    // The length before the write is used to cut back a failed write. It is also handed back as
    // laengeVorher for the take-back and for finding the line after a crash.
    const qint64 sizeBefore = file.size();
    // Lines end in CRLF and are encoded as Cp1252; the header is prepended only for a new file, so
    // both go out in the same write.
    QString text = zeile + QStringLiteral("\r\n");
    if (neu)
        text.prepend(kopf + QStringLiteral("\r\n"));
    const QByteArray bytes = encodeCp1252(text);
    // Cleared so that an error number seen after the write belongs to this write.
    errno = 0;
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    if (!ok) {
        // A short write without an error number is a full disk.
        const int err = errno ? errno : ENOSPC;
        // The file is cut back to its old length so no partial line stays, and a file created here
        // is then removed entirely.
        file.resize(sizeBefore);
        file.close();
        if (neu)
            QFile::remove(info.absoluteFilePath());
        fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()), grund(err, file.errorString()));
        return false;
    }
    file.close();
    // The out parameters are set only on success.
    if (angelegt)
        *angelegt = neu;
    if (laengeVorher)
        *laengeVorher = sizeBefore;
    return true;
}

// The line a notice gives in its file.
QString meldezeile(const Layout &layout, const QStringList &felder)
{
    // Must give exactly what anhaengen writes, or schonAngehaengt would not recognise an appended
    // line. Example: 9 birth fields give 8 joining semicolons plus the closing one.
    QString zeile = felder.join(QLatin1Char(';'));
    if (layout.semikolonAmEnde)
        zeile += QLatin1Char(';');
    return zeile;
}

// Whether the file holds the notice where an append that began at length `laenge` (-1: the
// file did not exist, so the header came first) put it.
bool schonAngehaengt(const QString &pfad, const Layout &layout, const QString &zeile, qint64 laenge)
{
    // A file that is missing or cannot be read counts as not appended, so the notice is written
    // again.
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // With laenge -1 the expected bytes include the header and the search starts at 0. Example:
    // laenge 120 and a line of 30 bytes plus CRLF need a file of at least 152 bytes, and bytes 120
    // to 151 must match.
    const QByteArray erwartet =
        encodeCp1252((laenge < 0 ? layout.kopf + QStringLiteral("\r\n") : QString()) + zeile + QStringLiteral("\r\n"));
    const qint64 ab = std::max<qint64>(laenge, 0);
    if (file.size() < ab + erwartet.size() || !file.seek(ab))
        return false;
    return file.read(erwartet.size()) == erwartet;
}

// The appended notice on the disk before its stored copy is removed.
void aufPlatteBringen(const QString &pfad)
{
    // fsync puts the line on the disk before its stored row is removed. Without it, a crash could
    // lose the line after the row is gone. An open failure simply returns.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

const QString offeneMeldungen = QStringLiteral("Offenemeldungen");

// Fields are counted from 0; an index past the header gives an empty name through value().
QString headerName(const Layout &layout, int index)
{
    return layout.kopf.split(QLatin1Char(';')).value(index);
}

const char *const iniKey = "HaiTier/IniPfad";

} // namespace

// The digits are stored back even when they are not 12, so the setting is cleaned on every call.
int betriebsnummerpruefen(AppContext &ctx)
{
    const QString ziffern = ziffernHerausziehen(ctx.settings->eigeneBetriebsnummer());
    ctx.settings->setEigeneBetriebsnummer(ziffern);
    if (ziffern.size() == 12)
        return 1;
    if (ctx.settings->hitMeldemodus() != 2) { // 2 = never
        const QString &zb = ctx.Zeilenumbruch;
        ctx.ui->message(QStringLiteral("Wichtiger Hinweis:") + zb + zb +
                            QStringLiteral("Die Bestandsänderung kann nicht für den Export nach HI-Tier vorbereitet "
                                           "werden, weil die Betriebsnummer nicht existiert oder nicht korrekt ist. Die "
                                           "Betriebsnummer muß genau 12 Zeichen (nur Zahlen 0-9) beinhalten!") +
                            zb + zb + QStringLiteral("Bitte tragen Sie in den Einstellungen die Betriebsnummer ein."),
                        Ui::Icon::Information);
    }
    return 0;
}

// Findings are gathered rather than stopping at the first. Only an unknown kind returns early,
// since the later checks need its layout; a missing folder does not stop the checks.
Findings hitmeldungpruefen(const AppContext &ctx, const QString &art, const QStringList &felder)
{
    Findings befunde;
    if (ctx.HitMeldeordner.isEmpty())
        befunde.add(QStringLiteral("Die Daten können zur Zeit nicht in die Meldedatei für HIT geschrieben werden, "
                                   "weil das dafür notwendige Programm HAI-TIER nicht gefunden wurde. Näheres "
                                   "siehe unter 'Aktionen/Meldungen nach HIT'."),
                    0, QLatin1String(HitBefundOrdner));
    const Layout layout = layoutOf(art);
    if (layout.datei.isEmpty()) {
        befunde.add(QStringLiteral("...die Meldeart %1 unbekannt ist.").arg(art), 0, QLatin1String(HitBefundArt));
        return befunde;
    }

    // felder.value(3) is also empty when there are fewer than four fields, so a short birth notice
    // gets this finding too.
    if (art == QLatin1String(HitGeburt) && felder.value(3).isEmpty())
        befunde.add(QStringLiteral("Die Geburt konnte nicht für HIT übernommen werden, weil die Rassenzahl fehlt. "
                                   "Bitte hängen Sie die Rassenzahl 2-stellig an den Rassen-Namen an oder "
                                   "importieren Sie die Standard-Tierrassen aus den Stammdaten!"),
                    0, QLatin1String(HitBefundRasse));

    const QString melden = QLatin1String(HitBefundMeldung);
    const QString lom = felder.value(0);
    const QString bnr = felder.value(1);
    // The lengths are counted in characters as given, not in digits. Example: a seven-character
    // ear tag is refused, an eight-character one passes.
    if (lom.size() <= 7)
        befunde.add(QStringLiteral("...die Lebensnummer ") + lom + QStringLiteral(" zu kurz ist."), 0, melden);
    if (bnr.size() < 12)
        befunde.add(QStringLiteral("...die Betriebsnummer ") + bnr + QStringLiteral(" nicht 12-stellig ist."), 0, melden);
    // A ";" or a line break inside a field would shift the fields of the reporting program.
    for (int i = 0; i < felder.size() && i < layout.felder; ++i) {
        const QString &feld = felder.at(i);
        if (feld.contains(QLatin1Char(';')))
            befunde.add(QStringLiteral("...das Feld ") + headerName(layout, i) + QStringLiteral(" (") + feld
                            + QStringLiteral(") ein Semikolon enthält."),
                        0, melden);
        else if (feld.contains(QLatin1Char('\n')) || feld.contains(QLatin1Char('\r')))
            befunde.add(QStringLiteral("...das Feld ") + headerName(layout, i)
                            + QStringLiteral(" einen Zeilenumbruch enthält."),
                        0, melden);
    }
    // The per-field loop stops at the smaller count, so fields beyond the kind's count are not
    // searched for ";"; this count check refuses them instead.
    if (felder.size() != layout.felder)
        befunde.add(QStringLiteral("...die Meldung %1 statt %2 Felder hat.").arg(felder.size()).arg(layout.felder), 0,
                    melden);
    return befunde;
}

Hitmeldeanhang::Hitmeldeanhang(const AppContext &ctx) : m_ctx(ctx)
{
}

// The checks come first, and any finding, including a missing folder, stops the call before a file
// is touched. The findings are added to the caller's list in every case.
bool Hitmeldeanhang::anhaengen(const QString &art, const QStringList &felder, Findings &befunde)
{
    const Findings pruefung = hitmeldungpruefen(m_ctx, art, felder);
    befunde.append(pruefung);
    if (!pruefung.isEmpty())
        return false;
    const Layout layout = layoutOf(art);
    // Joined the same way as meldezeile.
    QString zeile = felder.join(QLatin1Char(';'));
    if (layout.semikolonAmEnde)
        zeile += QLatin1Char(';');
    const QString pfad = QDir(m_ctx.HitMeldeordner).filePath(layout.datei);
    QString fehler;
    bool angelegt = false;
    qint64 laenge = 0;
    if (!appendNotice(pfad, layout.kopf, zeile, fehler, &angelegt, &laenge)) {
        befunde.add(fehler, 0, QLatin1String(HitBefundSchreiben));
        return false;
    }
    // Only the state before the first append counts for the take-back.
    bool bekannt = false;
    for (const Datei &d : std::as_const(m_dateien))
        bekannt = bekannt || d.pfad == pfad;
    if (!bekannt)
        m_dateien.append({pfad, laenge, angelegt});
    return true;
}

bool Hitmeldeanhang::zuruecknehmen()
{
    bool ok = true;
    // Files are handled in reverse order of their first append. Because "&& ok" follows each call,
    // every file is still tried after a failure.
    for (auto it = m_dateien.crbegin(); it != m_dateien.crend(); ++it) {
        QFile file(it->pfad);
        if (it->angelegt)
            ok = file.remove() && ok;
        else
            ok = file.resize(it->laengeVorher) && ok;
    }
    // The list is cleared even after a failure, so a second call does nothing.
    m_dateien.clear();
    return ok;
}

// The Hitmeldeanhang is used once here, so this append is never taken back.
bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder, Findings &befunde)
{
    Hitmeldeanhang anhang(ctx);
    return anhang.anhaengen(art, felder, befunde);
}

void hitmeldungVormerken(db::Database &d, const QString &art, const QString &satz)
{
    // Dateilaenge stays unset here, which later reads as "no append begun".
    d.insert(offeneMeldungen, {{QStringLiteral("Art"), art}, {QStringLiteral("Satz"), satz}});
}

// All rows are read before any is handled, because each row is updated or removed inside the loop.
// ORDER BY ID gives the oldest first.
int offeneHitmeldungenSchreiben(const AppContext &ctx, Findings &befunde)
{
    db::Database &d = *ctx.db;
    if (!d.tableExists(offeneMeldungen))
        return 0;
    struct Offen
    {
        qint64 id;
        QString art, satz;
        std::optional<qint64> laenge;
    };
    std::vector<Offen> offen;
    d.forEachRow(QStringLiteral("SELECT ID, Art, Satz, Dateilaenge FROM Offenemeldungen ORDER BY ID"), {},
                 [&offen](const db::RowReader &r) {
                     // Null columns become empty text; a null Dateilaenge becomes nullopt.
                     offen.push_back({r.integer(0), r.isNull(1) ? QString() : r.value(1).toString(),
                                      r.isNull(2) ? QString() : r.value(2).toString(),
                                      r.isNull(3) ? std::nullopt : std::optional<qint64>(r.integer(3))});
                 });
    const QString laengeFeld = QStringLiteral("Dateilaenge");
    int geschrieben = 0;
    for (const Offen &o : offen) {
        const Layout layout = layoutOf(o.art);
        const QStringList felder = hitmeldefelder(o.art, o.satz);
        // pfad is empty when the kind or the folder is unknown. Then no length is stored, and
        // hitmeldungschreiben refuses the notice with findings.
        const QString pfad = layout.datei.isEmpty() || ctx.HitMeldeordner.isEmpty()
                                 ? QString()
                                 : QDir(ctx.HitMeldeordner).filePath(layout.datei);
        // An append begun before a crash: the notice is in the file when it stands where the
        // append put it.
        if (o.laenge && !pfad.isEmpty() && schonAngehaengt(pfad, layout, meldezeile(layout, felder), *o.laenge)) {
            // The line is already in the file: the row is removed and counted without a second
            // write.
            d.remove(offeneMeldungen, o.id);
            ++geschrieben;
            continue;
        }
        if (!pfad.isEmpty()) {
            const QFileInfo info(pfad);
            // -1 stands for a file that does not exist yet, which matches the header case of
            // schonAngehaengt. The length is stored before the append, so a crash after it leaves
            // a row that locates the line.
            d.update(offeneMeldungen, o.id, {{laengeFeld, info.exists() ? info.size() : qint64(-1)}});
        }
        Findings f;
        const bool ok = hitmeldungschreiben(ctx, o.art, felder, f);
        if (ok) {
            aufPlatteBringen(pfad);
            abbruchpunkt("hitmeldung-nach-anhaengen");
            d.remove(offeneMeldungen, o.id);
            ++geschrieben;
        } else {
            // A file that could not take the notice keeps it stored; a refused notice is dropped.
            bool schreibfehler = false;
            Findings gemeldet;
            for (const Finding &b : std::as_const(f)) {
                if (b.field != QLatin1String(HitBefundSchreiben)) {
                    gemeldet.add(b);
                    continue;
                }
                // Only write failures keep the row and get the hint. The length is reset to null,
                // because appendNotice has undone the failed append and the next run must write
                // anew without looking.
                schreibfehler = true;
                Finding mitHinweis = b;
                mitHinweis.text += ctx.Zeilenumbruch
                    + QStringLiteral("Die Meldung \"%1\" bleibt vorgemerkt und wird beim nächsten Programmstart "
                                     "erneut geschrieben.")
                          .arg(meldezeile(layout, felder));
                gemeldet.add(mitHinweis);
            }
            if (schreibfehler)
                d.update(offeneMeldungen, o.id, {{laengeFeld, QVariant()}});
            else
                d.remove(offeneMeldungen, o.id);
            f = gemeldet;
        }
        befunde.append(f);
    }
    return geschrieben;
}

// Consecutive HitBefundMeldung findings are gathered into one message. Any other finding first
// shows the gathered reasons, so the order is kept. HitBefundArt findings are not shown at all.
// Example: Ordner, Meldung, Meldung, Schreiben give one folder message, one message with two
// reasons, then a warning.
void hitmeldebefundeZeigen(const AppContext &ctx, const Findings &befunde)
{
    const QString &zb = ctx.Zeilenumbruch;
    QString gruende;
    auto gruendeZeigen = [&] {
        if (gruende.isEmpty())
            return;
        ctx.ui->message(QStringLiteral("Die Meldung konnte nicht für HIT übernommen werden, weil...") + zb + zb + gruende,
                        Ui::Icon::Information);
        gruende.clear();
    };
    for (const Finding &b : befunde) {
        if (b.field == QLatin1String(HitBefundMeldung)) {
            gruende += b.text + zb;
            continue;
        }
        gruendeZeigen();
        if (b.field == QLatin1String(HitBefundSchreiben))
            ctx.ui->message(QStringLiteral("Die Meldung für HIT konnte nicht gespeichert werden.") + zb + zb + b.text,
                            Ui::Icon::Warning);
        else if (b.field != QLatin1String(HitBefundArt))
            ctx.ui->message(b.text, Ui::Icon::Information);
    }
    gruendeZeigen();
}

bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder)
{
    Findings befunde;
    const bool geschrieben = hitmeldungschreiben(ctx, art, felder, befunde);
    hitmeldebefundeZeigen(ctx, befunde);
    return geschrieben;
}

QStringList hitmeldefelder(const QString &art, const QString &satz)
{
    // Example: "A;B;C;D;E;F;G;H;I;" splits into 10 parts with an empty last part, which is dropped
    // to leave 9. Other kinds keep an empty last part, so a Zugang with a closing ";" has 4 fields
    // and fails the count check.
    QStringList felder = satz.split(QLatin1Char(';'));
    // A birth notice ends in ";": the empty part after it is no field.
    if (art == QLatin1String(HitGeburt) && felder.size() == 10 && felder.last().isEmpty())
        felder.removeLast();
    return felder;
}

QString geburtsmeldesatz(const Geburtsmeldung &g)
{
    // Any sex other than "M" gives 2, and any embryo value other than "J" gives 0. The farm number
    // is not trimmed, and an empty course or whereabouts gives an empty field.
    const QStringList felder{g.lnrKalb.trimmed(),
                             g.betriebsnummer,
                             g.geburtsdatum.trimmed(),
                             g.rasse.right(2),
                             g.geschlecht.trimmed() == QLatin1String("M") ? QStringLiteral("1") : QStringLiteral("2"),
                             g.lebensnrMutter.trimmed(),
                             g.verlauf.left(1),
                             g.verbleib.left(1),
                             g.embryo.trimmed() == QLatin1String("J") ? QStringLiteral("1") : QStringLiteral("0")};
    return felder.join(QLatin1Char(';')) + QLatin1Char(';');
}

bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QString &satz)
{
    return hitmeldungschreiben(ctx, art, hitmeldefelder(art, satz));
}

QString hitmeldedateiname(const QString &art)
{
    return layoutOf(art).datei;
}

QString hitmeldekopfzeile(const QString &art)
{
    return layoutOf(art).kopf;
}

QString verzeichnishaitier(const QString &iniPfad)
{
    QString ort;
    QFile ini(iniPfad);
    if (!ini.exists() || !ini.open(QIODevice::ReadOnly))
        return {};
    // The file is read as Cp1252 and split at any line end.
    const QString text = decodeCp1252(ini.readAll());
    ini.close();
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // The section line is compared after trimming, with case. "Ort=" must start the next line,
        // and at most 100 characters after it are taken.
        if (zeilen.at(i).trimmed() != QLatin1String("[Hai-Tier]"))
            continue;
        // The line after the section line is taken in any case; a later match wins.
        ++i;
        if (i < zeilen.size() && zeilen.at(i).startsWith(QLatin1String("Ort=")))
            ort = zeilen.at(i).mid(4, 100);
    }
    // An Ort that is blank or missing gives no folder.
    if (ort.trimmed().isEmpty())
        return {};

    const QString ordner = haitierLinuxPfad(ort, iniPfad);
    if (ordner.isEmpty())
        return {};
    // Only when HaiTier.exe is found in the folder are the Import and then Kerfa subfolders looked
    // up or created beneath it.
    if (eintragSuchen(QDir(ordner), QStringLiteral("HaiTier.exe")).isEmpty())
        return ordner;
    return unterordnerSuchenOderAnlegen(unterordnerSuchenOderAnlegen(ordner, QStringLiteral("Import")),
                                        QStringLiteral("Kerfa"));
}

QString haitierLinuxPfad(const QString &windowsPfad, const QString &iniPfad)
{
    // The ini file lies in <prefix>/drive_c/windows; the folders are taken by their names, as
    // they need not exist (the message for a missing ini file names them).
    const QString driveC = QFileInfo(QFileInfo(iniPfad).absolutePath()).absolutePath();
    const QString prefix = QFileInfo(driveC).absolutePath();
    return windowsPfadInPraefix(windowsPfad, prefix, driveC);
}

void verzeichnishaitier(AppContext &ctx)
{
    // Set even when empty, so a missing or unreadable ini file clears the folder.
    ctx.HitMeldeordner = verzeichnishaitier(haitierIniPfad());
}

QString haitierIniStandardpfad()
{
    return QDir(winePraefix()).filePath(QStringLiteral("drive_c/windows/wvonline.ini"));
}

QString haitierIniPfad()
{
    const QString pfad = QSettings().value(QLatin1String(iniKey)).toString();
    // An empty stored value falls back to the default path.
    return pfad.isEmpty() ? haitierIniStandardpfad() : pfad;
}

void setHaitierIniPfad(const QString &pfad)
{
    QSettings settings;
    // An empty path removes the key, so the default applies again.
    if (pfad.isEmpty())
        settings.remove(QLatin1String(iniKey));
    else
        settings.setValue(QLatin1String(iniKey), pfad);
}

} // namespace kerfa
