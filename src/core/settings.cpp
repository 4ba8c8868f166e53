#include "settings.h"

#include "appcontext.h"
#include "atomicwrite.h"
#include "kxsubs.h"
#include "listfile.h"
#include "numberformat.h"
#include "ui.h"
#include "zeichensatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace kerfa {

namespace {

constexpr int kInt16Min = -32768;
constexpr int kInt16Max = 32767;

// The 16-bit value of an integer line: its number rounded half to even, as the whole-number
// conversion of the settings does; nothing when it lies outside -32768..32767. The range is
// tested on the rounded double, before any conversion to an integer type: a line of twenty
// digits is no long long.
std::optional<int> kurzzahlAusZeile(double v)
{
    const double gerundet = std::nearbyint(v);
    if (!std::isfinite(gerundet) || gerundet < kInt16Min || gerundet > kInt16Max)
        return std::nullopt;
    return int(gerundet);
}

} // namespace

double leadingNumber(const QString &text, bool *found)
{
    // Optional sign, digits, optional point and digits; stops at the first other character.
    static const QRegularExpression re(QStringLiteral("^[ \\t]*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const auto m = re.match(text);
    if (found)
        *found = m.hasMatch();
    if (!m.hasMatch())
        return 0.0;
    return m.captured(1).toDouble();
}

Settings::Settings()
    : Einstellwerte(WerteCount, 0), Einstelltexte(TexteCount), Einstellfaktoren(FaktorenCount, 0.0)
{
    setDefaults();
    normalise();
}

void Settings::setWert(int slot, int v)
{
    if (slot >= 0 && slot < WerteCount)
        Einstellwerte[slot] = qBound(kInt16Min, v, kInt16Max);
}

QString Settings::standardRasterabfrage()
{
    return QStringLiteral(
        "select Lebensnr, Tiername, StallPlatz, Selektiert, AnzLakt, Geburtsdatum, Geschlecht, "
        "L_Rindern, L_Besamung, L_Traechtigkeit, L_Trocken, L_Kalbung, L_MLPMessung, N_Rindern, "
        "N_Besamung, N_Traechtigkeit, N_Trocken, N_Kalbung, Gruppe, Rasse, Linie, Tierbeurteilung, "
        "Betriebsnummer, LNrMutter, NameMutter, RasseMutter, LNrVater, NameVater, RasseVater, "
        "Zugangsdatum, Zugangsgewicht, Einkaufspreis, Herkunft, Abgangsdatum, Abgangsgewicht, "
        "Verkaufspreis, Abnehmer, Abgangsursache, Ersatzohrmarke, Milchverkaufssperre, "
        "Fleischverkaufssperre, Abgangsart_bei_Tod, Leistungsgruppe, ID from Tierdaten");
}

void Settings::setDefaults()
{
    Einstellwerte.fill(0, WerteCount);
    Einstelltexte.fill(QString(), TexteCount);
    Einstellfaktoren.fill(0.0, FaktorenCount);

    const std::pair<int, int> werte[] = {
        {0, 1},    {6, 1},    {7, 1},   {8, 40},   {9, 42},   {10, 21},  {11, 245}, {12, 285},
        {13, 1},   {14, 20},  {15, 1},  {16, 500}, {17, 305}, {18, 1},   {19, 1},   {20, 365},
        {22, 1},   {23, 1},   {25, 20}, {28, 10},  {29, 10},  {80, 2},   {81, 60},  {203, 1},
        {216, 1},  {217, 1},
    };
    for (const auto &[slot, v] : werte)
        Einstellwerte[slot] = v;

    const double faktoren[] = {0.6, 3.5, 3.5, 0.02, 0.02, 450, 35.5, 85, 3.17, 25, 11.5, 5000};
    for (int i = 0; i < int(std::size(faktoren)); ++i)
        Einstellfaktoren[i] = faktoren[i];

    Einstelltexte[1] = QStringLiteral("KERFA 8.0");
    Einstelltexte[4] = QStringLiteral("Betriebsinhaber");
    Einstelltexte[5] = QStringLiteral("Straße");
    Einstelltexte[6] = QStringLiteral("PLZ + Wohnort");
    Einstelltexte[7] = QStringLiteral("Telefon");
    Einstelltexte[8] = QStringLiteral("Bemerkung");
    Einstelltexte[9] = QStringLiteral("Courier New");
    Einstelltexte[10] = QStringLiteral("Arial");
    Einstelltexte[23] = QStringLiteral("KERFA 8.0");
    Einstelltexte[25] = QStringLiteral("X");
    Einstelltexte[26] = QStringLiteral(".");
    Einstelltexte[27] = QStringLiteral("01.01.2003");
    Einstelltexte[28] = QStringLiteral("31.12.2003");
    Einstelltexte[60] = QStringLiteral(" | ");
}

void Settings::normalise()
{
    // Only upper bounds are tested; a negative value stays as it is.
    struct Rule { int from, to, above, becomes; };
    static const Rule rules[] = {
        {1, 2, 1, 0},  {4, 4, 1, 0},   {3, 3, 1, 1},   {19, 19, 1, 1}, {29, 29, 1, 0},
        {32, 32, 3, 0}, {33, 48, 1, 0}, {49, 49, 3, 0}, {50, 50, 7, 0}, {51, 51, 3, 0},
        {52, 52, 2, 0}, {53, 59, 1, 0}, {61, 61, 5, 0}, {62, 62, 6, 0}, {63, 63, 5, 0},
        {64, 64, 3, 0}, {65, 67, 1, 0}, {68, 68, 4, 0}, {69, 70, 1, 0}, {91, 91, 3, 3},
        {92, 92, 6, 0}, {93, 100, 1, 0},
    };
    for (const Rule &r : rules)
        for (int slot = r.from; slot <= r.to; ++slot)
            if (Einstellwerte[slot] > r.above)
                Einstellwerte[slot] = r.becomes;
    if (Einstellwerte[219] == 0)
        Einstellwerte[219] = 14;

    // The herd grid needs both fields; a query without them is replaced by the standard one.
    QString &raster = Einstelltexte[56];
    if (!raster.contains(QLatin1String("Betriebsnummer")))
        raster.clear();
    if (raster.trimmed().isEmpty() || !raster.contains(QLatin1String("N_Traechtigkeit")))
        raster = standardRasterabfrage();

    for (int slot : {27, 28})
        if (!datumlesen(Einstelltexte[slot]).isValid())
            Einstelltexte[slot].clear();
}

int Settings::einstellungenladen(const QString &filePath)
{
    return laden(filePath).zeilenGelesen;
}

EinstellungenLadebericht Settings::laden(const QString &filePath)
{
    EinstellungenLadebericht bericht;
    bericht.datei = filePath;
    setDefaults();
    auto beschaedigt = [&bericht](const QString &grund) {
        if (!bericht.beschaedigt)
            bericht.grund = grund;
        bericht.beschaedigt = true;
    };
    QFile file(filePath);
    bericht.vorhanden = file.exists();
    if (bericht.vorhanden && !file.open(QIODevice::ReadOnly))
        beschaedigt(QStringLiteral("Die Datei kann nicht gelesen werden."));
    if (file.isOpen()) {
        const QByteArray raw = file.readAll();
        if (file.error() != QFileDevice::NoError)
            beschaedigt(QStringLiteral("Die Datei kann nicht gelesen werden."));
        file.close();
        // Code page 1252 through the program's one table, as every other file of the program: the
        // five bytes the code page leaves undefined read as their Latin-1 control characters and
        // are written back as the same bytes.
        const QString content = decodeCp1252(raw);
        // Lines end in CR LF; a file edited elsewhere may carry bare LF or CR.
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        QStringList lines = content.split(lineEnd);
        // The program ends every line, the last one too: after the last line end comes nothing.
        // Text there is a last line that lost its end (a file cut while it was written: a factor
        // 1234.567 cut after three bytes would read as 123), and it is never taken.
        const bool letzteOffen = !lines.last().isEmpty();
        if (!letzteOffen)
            lines.removeLast();
        const int n = int(lines.size());
        const int ganzeZeilen = letzteOffen ? n - 1 : n;

        // One line of the file into its slot (zeile counts from 0 over the three arrays).
        auto zeileLesen = [&](int zeile, QString line) {
            // Unreadable characters (blocks of NUL bytes after a crash while the disk wrote):
            // a number line is refused and keeps its default, a text line keeps its other
            // characters. Either way the close writes a sound line and the next start is silent.
            const bool unlesbar = line.contains(QChar(u'\0'));
            if (unlesbar)
                beschaedigt(QStringLiteral("Zeile %1 enthält unlesbare Zeichen.").arg(zeile + 1));
            if (zeile < WerteCount) {
                // A line that holds no number or a number outside the 16-bit range leaves the
                // slot at its default. Reading goes on either way, so one bad line of a
                // hand-edited file does not throw away every later setting.
                if (unlesbar) {
                    bericht.standardwerte = true;
                    return;
                }
                bool found = false;
                const double v = leadingNumber(line.trimmed(), &found);
                if (!found) {
                    beschaedigt(QStringLiteral("Zeile %1 enthält keine Zahl.").arg(zeile + 1));
                    bericht.standardwerte = true;
                    return;
                }
                const std::optional<int> wert = kurzzahlAusZeile(v);
                if (!wert) {
                    beschaedigt(QStringLiteral("Zeile %1 enthält eine zu große Zahl.").arg(zeile + 1));
                    bericht.standardwerte = true;
                    return;
                }
                Einstellwerte[zeile] = *wert;
            } else if (zeile < WerteCount + TexteCount) {
                if (unlesbar) {
                    line.remove(QChar(u'\0'));
                    bericht.zeichenEntfernt = true;
                }
                Einstelltexte[zeile - WerteCount] = line;
            } else {
                if (unlesbar) {
                    bericht.standardwerte = true;
                    return;
                }
                // The decimal mark is always the point: "3,500" reads as 3.
                Einstellfaktoren[zeile - WerteCount - TexteCount] = leadingNumber(line.trimmed());
            }
            ++bericht.zeilenGelesen;
        };

        if (raw.isEmpty())
            beschaedigt(QStringLiteral("Die Datei ist leer."));
        else if (n < Zeilenzahl)
            beschaedigt(QStringLiteral("Die Datei endet nach %1 von %2 Zeilen.").arg(ganzeZeilen).arg(Zeilenzahl));
        else if (n > Zeilenzahl)
            beschaedigt(QStringLiteral("Die Datei hat mehr als %1 Zeilen.").arg(Zeilenzahl));
        else if (letzteOffen)
            beschaedigt(QStringLiteral("Die letzte Zeile der Datei ist nicht vollständig."));

        if (n <= Zeilenzahl) {
            // Every line in its place; lines missing or cut at the end keep their defaults.
            for (int i = 0; i < ganzeZeilen; ++i)
                zeileLesen(i, lines.at(i));
            if (bericht.vorhanden && ganzeZeilen < Zeilenzahl)
                bericht.standardwerte = true;
        } else {
            // More lines than the program writes: a line break inside a text line (the file
            // edited or damaged outside the program) moves every later line one slot down. Which
            // text broke cannot be told, so the texts keep their defaults. The integer lines come
            // before every text and the factors are the file's last lines: each block is taken
            // when every one of its lines has the form the program writes (" 40", "-5"; "0.600"),
            // which a break inside one of them would not leave (" 4" and "0", "0.6" and "00").
            bericht.standardwerte = true;
            static const QRegularExpression ganzzahlForm(QStringLiteral("^(?: [0-9]+|-[0-9]+) *$"));
            static const QRegularExpression faktorForm(QStringLiteral("^-?[0-9]+\\.[0-9]{3} *$"));
            bool werteGanz = true;
            for (int i = 0; i < WerteCount && werteGanz; ++i)
                werteGanz = ganzzahlForm.match(lines.at(i)).hasMatch()
                            && kurzzahlAusZeile(leadingNumber(lines.at(i).trimmed())).has_value();
            if (werteGanz)
                for (int i = 0; i < WerteCount; ++i)
                    zeileLesen(i, lines.at(i));
            const int faktorenAb = n - FaktorenCount;
            bool faktorenGanz = !letzteOffen;
            for (int j = 0; j < FaktorenCount && faktorenGanz; ++j)
                faktorenGanz = faktorForm.match(lines.at(faktorenAb + j)).hasMatch();
            if (faktorenGanz)
                for (int j = 0; j < FaktorenCount; ++j)
                    zeileLesen(WerteCount + TexteCount + j, lines.at(faktorenAb + j));
        }
    }
    normalise();
    return bericht;
}

QString EinstellungenLadebericht::meldung(const QString &zeilenumbruch) const
{
    if (!beschaedigt)
        return {};
    const QString br = zeilenumbruch;
    QString text = QStringLiteral("Die Einstellungsdatei %1 ist beschädigt und konnte nicht vollständig gelesen "
                                  "werden.")
                       .arg(QDir::toNativeSeparators(datei))
                   + br + grund + br;
    // Only what the load really did.
    QStringList saetze;
    if (standardwerte || !vorhanden || zeilenGelesen == 0)
        saetze << QStringLiteral("Für alle Einstellungen, die nicht gelesen werden konnten, gelten die Standardwerte.");
    if (zeichenEntfernt)
        saetze << QStringLiteral("Aus Textzeilen wurden die unlesbaren Zeichen entfernt; der übrige Text der Zeile "
                                 "gilt weiter.");
    saetze << QStringLiteral("Bitte prüfen Sie Ihre Einstellungen.");
    text += br + saetze.join(u' ');
    if (!aufbewahrtAls.isEmpty())
        text += br + br
                + QStringLiteral("Die beschädigte Datei wurde unter dem Namen %1 aufbewahrt. Beim Beenden des "
                                 "Programms wird eine neue Einstellungsdatei geschrieben.")
                      .arg(QDir::toNativeSeparators(aufbewahrtAls));
    else if (!aufbewahrFehler.isEmpty())
        text += br + br + QStringLiteral("Die beschädigte Datei konnte nicht aufbewahrt werden: ") + aufbewahrFehler;
    return text;
}

void beschaedigteEinstellungenAufbewahren(EinstellungenLadebericht &bericht)
{
    if (!bericht.beschaedigt || !bericht.vorhanden || !bericht.aufbewahrtAls.isEmpty())
        return;
    // A free name beside the file: an earlier kept copy is never replaced.
    QString ziel;
    for (int i = 1; i < 1000 && ziel.isEmpty(); ++i) {
        const QString name = bericht.datei + (i == 1 ? QStringLiteral(".defekt") : QStringLiteral(".defekt-%1").arg(i));
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            ziel = name;
    }
    if (ziel.isEmpty()) {
        bericht.aufbewahrFehler = QStringLiteral("Es ist kein freier Dateiname vorhanden.");
        return;
    }
    QFile quelle(bericht.datei);
    if (quelle.open(QIODevice::ReadOnly)) {
        // A copy: the damaged file itself stays in place until the close writes a new one.
        const QByteArray bytes = quelle.readAll();
        const bool gelesen = quelle.error() == QFileDevice::NoError;
        quelle.close();
        QString fehler;
        if (gelesen && writeFileAtomically(ziel, bytes, &fehler)) {
            bericht.aufbewahrtAls = ziel;
            return;
        }
        if (!gelesen)
            fehler = QStringLiteral("Die Datei kann nicht gelesen werden.");
        // Bytes that cannot be read can still be moved aside whole.
        if (QFile::rename(bericht.datei, ziel)) {
            bericht.aufbewahrtAls = ziel;
            return;
        }
        bericht.aufbewahrFehler = fehler;
        return;
    }
    if (QFile::rename(bericht.datei, ziel)) {
        bericht.aufbewahrtAls = ziel;
        return;
    }
    bericht.aufbewahrFehler = QStringLiteral("Die Datei kann weder gelesen noch umbenannt werden.");
}

QByteArray Settings::toFileContent() const
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString out;
    out.reserve(Zeilenzahl * 8 + 1024);
    const QString crlf = QStringLiteral("\r\n");
    for (int v : Einstellwerte) {
        v = qBound(kInt16Min, v, kInt16Max);
        out += (v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v)) + crlf;
    }
    for (const QString &t : Einstelltexte) {
        // A line break inside a text would shift every later line of the file.
        QString line = t;
        line.replace(lineBreak, QStringLiteral(" "));
        out += line + crlf;
    }
    for (double f : Einstellfaktoren) {
        // Three decimals through the program's one rounding helper: halves away from zero, as
        // the "0.000" pattern rounds, and never "-0.000".
        out += formatFixed(f, 3) + crlf;
    }
    // A character outside the code page is written as "?", as in every other file of the program.
    return encodeCp1252(out);
}

bool Settings::einstellungenspeichern(const QString &filePath, QString *error) const
{
    // Through the shared atomic writer: a full disk keeps the old file byte for byte.
    return writeFileAtomically(filePath, toFileContent(), nullptr, error);
}

QString einstellungsdatei(const AppContext &ctx)
{
    return ctx.path(Settings::dateiname());
}

EinstellungenLadebericht einstellungenladen(AppContext &ctx)
{
    if (!ctx.settings)
        return {};
    EinstellungenLadebericht bericht = ctx.settings->laden(einstellungsdatei(ctx));
    beschaedigteEinstellungenAufbewahren(bericht);
    return bericht;
}

bool einstellungenspeichern(AppContext &ctx)
{
    if (!ctx.settings)
        return false;
    QString error;
    const QString path = einstellungsdatei(ctx);
    if (ctx.settings->einstellungenspeichern(path, &error))
        return true;
    // The file and the old file's fate are said once each: the writer gives the bare reason.
    if (ctx.ui)
        ctx.ui->message(QStringLiteral("Die Einstellungen konnten nicht in die Datei %1 geschrieben werden.")
                                .arg(QDir::toNativeSeparators(path))
                            + ctx.Zeilenumbruch + ctx.Zeilenumbruch + QStringLiteral("Grund: ") + grundsatz(error)
                            + ctx.Zeilenumbruch + QStringLiteral("Die bisherige Datei bleibt unverändert."),
                        Ui::Icon::Critical);
    return false;
}

} // namespace kerfa
