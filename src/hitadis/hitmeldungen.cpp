/*
 * Reads the notice files that wait for the Hai-Tier reporting program so a viewer can show them,
 * and writes nothing. hitmeldungenLesen builds one Meldedatei per notice kind, in a fixed order.
 * It reads each existing file as code page 1252 text split into lines and collects a missing
 * folder or an unreadable file as findings. ordnerFehltText and erklaerungstext build the window's
 * two fixed messages with the caller's line break.
 */
#include "hitmeldungen.h"

#include "core/hitmeldung.h"
#include "core/listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kerfa::hitadis {

namespace {

// Each of \r\n, a lone \r or a lone \n ends one line. A break at the very end adds no empty last
// line, while empty lines in between are kept. "a\r\nb\n\nc\r" gives "a", "b", "", "c", and an
// empty file gives an empty list.
QStringList zeilenDerDatei(const QByteArray &bytes)
{
    QStringList zeilen;
    const QString text = decodeCp1252(bytes);
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype ende = pos;
        while (ende < n && text.at(ende) != QLatin1Char('\r') && text.at(ende) != QLatin1Char('\n'))
            ++ende;
        zeilen.append(text.mid(pos, ende - pos));
        pos = ende;
        if (pos < n)
            pos += (text.at(pos) == QLatin1Char('\r') && pos + 1 < n && text.at(pos + 1) == QLatin1Char('\n')) ? 2 : 1;
    }
    return zeilen;
}

} // namespace

Meldungsuebersicht hitmeldungenLesen(const QString &hitMeldeordner)
{
    Meldungsuebersicht u;
    // This table fixes the order of dateien. Each entry is appended whatever happens, so there are
    // always four.
    const struct
    {
        const char *art;
        QString ueberschrift;
    } arten[] = {{HitGeburt, QStringLiteral("Geburtenzugänge")},
                 {HitZugang, QStringLiteral("Zugänge")},
                 {HitAbgang, QStringLiteral("Abgänge")},
                 {HitTod, QStringLiteral("Tod")}};
    // An empty setting leaves every path empty, every vorhanden false and adds no finding.
    u.ordnerBekannt = !hitMeldeordner.isEmpty();
    const QDir ordner(hitMeldeordner);
    // A folder that is set but absent gives one finding; the four entries still get their paths,
    // but none is opened.
    const bool ordnerDa = u.ordnerBekannt && ordner.exists();
    if (u.ordnerBekannt && !ordnerDa)
        u.befunde.add(QStringLiteral("Der Ordner der Meldedateien %1 ist nicht vorhanden.")
                           .arg(QDir::toNativeSeparators(hitMeldeordner)));
    for (const auto &a : arten) {
        Meldedatei d;
        d.art = QLatin1String(a.art);
        d.ueberschrift = a.ueberschrift;
        // The path is set even when the folder is absent, so the viewer can name the file.
        if (u.ordnerBekannt)
            d.pfad = ordner.filePath(hitmeldedateiname(d.art));
        if (ordnerDa) {
            QFile file(d.pfad);
            d.vorhanden = file.exists();
            if (d.vorhanden) {
                // lesbar starts true, so a missing file is not counted as unreadable. A failed
                // open, or a directory standing at the file's path, marks it unreadable.
                if (!file.open(QIODevice::ReadOnly) || QFileInfo(d.pfad).isDir()) {
                    d.lesbar = false;
                } else {
                    const QByteArray bytes = file.readAll();
                    // A read error after a successful open also counts as unreadable, and zeilen
                    // then stays empty.
                    d.lesbar = file.error() == QFileDevice::NoError;
                    if (d.lesbar)
                        d.zeilen = zeilenDerDatei(bytes);
                }
                // The finding is tagged with the file name of that notice kind.
                if (!d.lesbar)
                    u.befunde.add(QStringLiteral("Die Meldedatei %1 kann nicht gelesen werden.")
                                       .arg(QDir::toNativeSeparators(d.pfad)),
                                   0, hitmeldedateiname(d.art));
            }
        }
        u.dateien.append(d);
    }
    return u;
}

// The fixed location c:\hai-tier serves as the example. arg(ort, …) fills every %1 with it and %2
// with the folder that haitierLinuxPfad gives for it next to iniPfad.
QString ordnerFehltText(const QString &zb, const QString &iniPfad)
{
    // The ini file and the folder it names are Windows paths of the reporting program, which
    // runs under Wine: the text names the files where this program looks for them.
    const QString ort = QStringLiteral("c:\\hai-tier");
    return QStringLiteral("ACHTUNG!!!") + zb + zb +
           QStringLiteral("Die Daten können nicht exportiert werden, weil das Hai-Tier-Programm nicht installiert bzw. "
                          "gefunden wurde.") +
           zb + zb +
           QStringLiteral("Wenn Sie Hai-Tier installiert haben und dennoch diese Meldung erscheint, dann beachten Sie bitte "
                          "folgendes:") +
           zb + QStringLiteral("1. Es muß die Datei %1 mit einem Texteditor angelegt werden.").arg(QDir::toNativeSeparators(iniPfad)) + zb +
           QStringLiteral("2. Es muß in diesem Textfile der Text  [Hai-Tier]  vorhanden sein.") + zb +
           QStringLiteral("3. Direkt nach diesem Text muß das Verzeichnis von Haitier stehen. Wenn z.B. Haitier unter "
                          "%1 installiert wurde (hier der Ordner %2), dann muß hier  Ort=%1  stehen.")
               .arg(ort, QDir::toNativeSeparators(haitierLinuxPfad(ort, iniPfad)));
}

QString erklaerungstext(const QString &zb)
{
    // Paragraphs are separated by a blank line; the text ends with a single break.
    const QString absatz = zb + zb;
    return QStringLiteral("Hinweise für den Bestandsmeldungen zu HI-Tier:") + absatz +
           QStringLiteral("Kerfa überträgt die Bestandsänderungen nicht selbst an HI-Tier. Es legt sie in Meldedateien ab; "
                          "das Programm Hai-Tier liest sie dort ein und überträgt sie an den HIT-Server.") +
           absatz +
           QStringLiteral("Anwender, die bereits mit dem Hai-Tier-Programm arbeiten, brauchen lediglich das Update ab "
                          "Version 1.5. Alle anderen erhalten Hai-Tier bei der für ihr Bundesland zuständigen "
                          "Regionalstelle der HIT-Datenbank.") +
           absatz + QStringLiteral("Der Datenexport läuft immer nach folgendem Schema ab:") + absatz +
           QStringLiteral("1. Die Bestandsänderungen werden (falls gewünscht) von Kerfa in Export-Dateien geschrieben. Die "
                          "Inhalte dieser Export-Dateien sind in den untenstehenden Listenfeldern ersichtlich.") +
           absatz +
           QStringLiteral("2. Jedesmal, wenn das Programm Hai-Tier gestartet wird, werden diese Dateien in Hai-Tier "
                          "importiert und fortan von Hai-Tier verwaltet. Die Daten sind dann in den Export-Dateien nicht "
                          "mehr enthalten.") +
           absatz +
           QStringLiteral("3. Nun können Sie die Daten mit Hai-Tier zum HI-Server übertragen. Die vorgenommenen "
                          "Bestandsänderungen werden in Hai-Tier weiter verwaltet.") +
           absatz + QStringLiteral("Wichtiger Hinweis zum Demo:") + zb +
           QStringLiteral("Sie können mit dem Demo von Hai-Tier die Datenübertragung testen. Diese Daten werden bei HI-Tier "
                          "jedoch auf einen Testserver geschrieben. D.h. zum richtigen Melden der Bestandsänderungen "
                          "benötigen Sie unbedingt die Vollversion von Hai-Tier.") +
           absatz +
           QStringLiteral("Fragen zu Kerfa beantwortet Ihr Kerfa-Händler, Fragen zu Hai-Tier die Regionalstelle der "
                          "HIT-Datenbank.") +
           zb;
}

} // namespace kerfa::hitadis
