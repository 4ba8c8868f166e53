#include "hitmeldung.h"

#include "appcontext.h"
#include "dateisuche.h"
#include "listfile.h"
#include "settings.h"
#include "ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace kerfa {

namespace {

struct Layout
{
    QString datei;
    QString kopf;
    int felder = 0;
    bool semikolonAmEnde = false;
};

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
    if (!info.absoluteDir().exists()) {
        fehler = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QFile file(pfad);
    bool neu = false;
    if (!file.exists()) {
        neu = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!neu && !file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fehler = QStringLiteral("Die Datei %1 kann nicht geöffnet werden (Ordner schreibgeschützt oder Datei in "
                                "Benutzung).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    const qint64 sizeBefore = file.size();
    QString text = zeile + QStringLiteral("\r\n");
    if (neu)
        text.prepend(kopf + QStringLiteral("\r\n"));
    const QByteArray bytes = encodeCp1252(text);
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    if (!ok) {
        file.resize(sizeBefore);
        file.close();
        if (neu)
            file.remove();
        fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (Datenträger voll oder "
                                "schreibgeschützt).")
                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    file.close();
    if (angelegt)
        *angelegt = neu;
    if (laengeVorher)
        *laengeVorher = sizeBefore;
    return true;
}

QString headerName(const Layout &layout, int index)
{
    return layout.kopf.split(QLatin1Char(';')).value(index);
}

// The Linux path a Windows path of the reporting program stands for, in the Wine prefix that
// holds the ini file (<prefix>/drive_c/windows/wvonline.ini).
QString linuxPathOf(const QString &winPath, const QString &iniPfad)
{
    QDir driveC = QFileInfo(iniPfad).absoluteDir(); // <prefix>/drive_c/windows
    driveC.cdUp();
    QDir prefix = driveC;
    prefix.cdUp();
    return windowsPfadInPraefix(winPath, prefix.absolutePath(), driveC.absolutePath());
}

const char *const iniKey = "HaiTier/IniPfad";

} // namespace

int betriebsnummerpruefen(AppContext &ctx)
{
    QString ziffern;
    for (QChar c : ctx.settings->eigeneBetriebsnummer())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffern.append(c);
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

    if (art == QLatin1String(HitGeburt) && felder.value(3).isEmpty())
        befunde.add(QStringLiteral("Die Geburt konnte nicht für HIT übernommen werden, weil die Rassenzahl fehlt. "
                                   "Bitte hängen Sie die Rassenzahl 2-stellig an den Rassen-Namen an oder "
                                   "importieren Sie die Standard-Tierrassen aus den Stammdaten!"),
                    0, QLatin1String(HitBefundRasse));

    const QString melden = QLatin1String(HitBefundMeldung);
    const QString lom = felder.value(0);
    const QString bnr = felder.value(1);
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
    if (felder.size() != layout.felder)
        befunde.add(QStringLiteral("...die Meldung %1 statt %2 Felder hat.").arg(felder.size()).arg(layout.felder), 0,
                    melden);
    return befunde;
}

Hitmeldeanhang::Hitmeldeanhang(const AppContext &ctx) : m_ctx(ctx)
{
}

bool Hitmeldeanhang::anhaengen(const QString &art, const QStringList &felder, Findings &befunde)
{
    const Findings pruefung = hitmeldungpruefen(m_ctx, art, felder);
    befunde.append(pruefung);
    if (!pruefung.isEmpty())
        return false;
    const Layout layout = layoutOf(art);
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
    for (auto it = m_dateien.crbegin(); it != m_dateien.crend(); ++it) {
        QFile file(it->pfad);
        if (it->angelegt)
            ok = file.remove() && ok;
        else
            ok = file.resize(it->laengeVorher) && ok;
    }
    m_dateien.clear();
    return ok;
}

bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder, Findings &befunde)
{
    Hitmeldeanhang anhang(ctx);
    return anhang.anhaengen(art, felder, befunde);
}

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
    QStringList felder = satz.split(QLatin1Char(';'));
    // A birth notice ends in ";": the empty part after it is no field.
    if (art == QLatin1String(HitGeburt) && felder.size() == 10 && felder.last().isEmpty())
        felder.removeLast();
    return felder;
}

QString geburtsmeldesatz(const Geburtsmeldung &g)
{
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
    const QString text = decodeCp1252(ini.readAll());
    ini.close();
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (zeilen.at(i).trimmed() != QLatin1String("[Hai-Tier]"))
            continue;
        // The line after the section line is taken in any case; a later match wins.
        ++i;
        if (i < zeilen.size() && zeilen.at(i).startsWith(QLatin1String("Ort=")))
            ort = zeilen.at(i).mid(4, 100);
    }
    if (ort.trimmed().isEmpty())
        return {};

    const QString ordner = linuxPathOf(ort, iniPfad);
    if (ordner.isEmpty())
        return {};
    if (eintragSuchen(QDir(ordner), QStringLiteral("HaiTier.exe")).isEmpty())
        return ordner;
    return unterordnerSuchenOderAnlegen(unterordnerSuchenOderAnlegen(ordner, QStringLiteral("Import")),
                                        QStringLiteral("Kerfa"));
}

void verzeichnishaitier(AppContext &ctx)
{
    ctx.HitMeldeordner = verzeichnishaitier(haitierIniPfad());
}

QString haitierIniStandardpfad()
{
    return QDir(winePraefix()).filePath(QStringLiteral("drive_c/windows/wvonline.ini"));
}

QString haitierIniPfad()
{
    const QString pfad = QSettings().value(QLatin1String(iniKey)).toString();
    return pfad.isEmpty() ? haitierIniStandardpfad() : pfad;
}

void setHaitierIniPfad(const QString &pfad)
{
    QSettings settings;
    if (pfad.isEmpty())
        settings.remove(QLatin1String(iniKey));
    else
        settings.setValue(QLatin1String(iniKey), pfad);
}

} // namespace kerfa
