#include "settings.h"

#include "abbruchpunkt.h"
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

#include <sys/stat.h>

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

namespace {

// The program's own forms of a line: an integer " 40" or "-5", a real with three decimals "0.600".
// An edit outside the program that breaks a line or joins two rarely leaves both parts in them.
bool ganzzahlForm(const QString &zeile)
{
    static const QRegularExpression form(QStringLiteral("^(?: [0-9]+|-[0-9]+) *$"));
    return form.match(zeile).hasMatch() && kurzzahlAusZeile(leadingNumber(zeile.trimmed())).has_value();
}

bool faktorForm(const QString &zeile)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+\\.[0-9]{3} *$"));
    return form.match(zeile).hasMatch();
}

// A line of nothing but blanks (or none at all).
bool leereZeile(const QString &zeile)
{
    for (QChar c : zeile)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// The lines of the file as the reader sees them: the complete lines (each ended by CR LF, LF or
// CR) and what stands after the last line end (empty when the last line is complete). After the
// 423rd line, the DOS end-of-file mark 0x1A ends the file (COPY /A and old editors append it)
// and empty lines and lines of blanks are no lines of the file (an Enter at the end in an
// editor): a file the program wrote keeps its 423 lines with either.
struct Dateizeilen
{
    QStringList zeilen;
    QString rest;
};

Dateizeilen dateizeilen(const QString &inhalt)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = inhalt;
    // Where the 423rd line ends.
    qsizetype pos = 0;
    for (int n = 0; n < Settings::Zeilenzahl && pos < text.size(); ++n) {
        while (pos < text.size() && text.at(pos) != QLatin1Char('\r') && text.at(pos) != QLatin1Char('\n'))
            ++pos;
        if (pos < text.size() && text.at(pos) == QLatin1Char('\r') && pos + 1 < text.size()
            && text.at(pos + 1) == QLatin1Char('\n'))
            ++pos;
        if (pos < text.size())
            ++pos;
    }
    const qsizetype marke = text.indexOf(QChar(0x1A), pos);
    if (marke >= 0)
        text.truncate(marke);
    Dateizeilen d;
    d.zeilen = text.split(lineEnd);
    d.rest = d.zeilen.takeLast();
    if (d.zeilen.size() >= Settings::Zeilenzahl && leereZeile(d.rest))
        d.rest.clear();
    while (d.zeilen.size() > Settings::Zeilenzahl && leereZeile(d.zeilen.last()))
        d.zeilen.removeLast();
    return d;
}

} // namespace

EinstellungenLadebericht Settings::laden(const QString &filePath)
{
    QFile file(filePath);
    std::optional<QByteArray> inhalt;
    bool lesefehler = false;
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) {
            inhalt = file.readAll();
            lesefehler = file.error() != QFileDevice::NoError;
            file.close();
        } else {
            lesefehler = true;
        }
    }
    EinstellungenLadebericht bericht = ausInhalt(lesefehler && !inhalt ? std::nullopt : inhalt);
    bericht.datei = filePath;
    if (lesefehler) {
        bericht.vorhanden = true;
        bericht.beschaedigt = true;
        bericht.grund = QStringLiteral("Die Datei kann nicht gelesen werden.");
    }
    return bericht;
}

EinstellungenLadebericht Settings::ausInhalt(const std::optional<QByteArray> &datei)
{
    EinstellungenLadebericht bericht;
    setDefaults();
    bericht.vorhanden = datei.has_value();
    if (!datei) {
        normalise();
        return bericht;
    }
    auto beschaedigt = [&bericht](const QString &grund) {
        if (!bericht.beschaedigt)
            bericht.grund = grund;
        bericht.beschaedigt = true;
    };
    const QByteArray &raw = *datei;
    // Code page 1252 through the program's one table, as every other file of the program: the
    // five bytes the code page leaves undefined read as their Latin-1 control characters and
    // are written back as the same bytes. Lines end in CR LF; a file edited elsewhere may carry
    // bare LF or CR.
    const Dateizeilen d = dateizeilen(decodeCp1252(raw));
    const QStringList &lines = d.zeilen;
    // The program ends every line, the last one too: after the last line end comes nothing.
    // Text there is a last line that lost its end (a file cut while it was written: a factor
    // 1234.567 cut after three bytes would read as 123), and it is never taken.
    const bool letzteOffen = !d.rest.isEmpty();
    const int m = int(lines.size());       // complete lines
    const int n = m + (letzteOffen ? 1 : 0);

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
        beschaedigt(QStringLiteral("Die Datei endet nach %1 von %2 Zeilen.").arg(m).arg(Zeilenzahl));
    else if (n > Zeilenzahl)
        beschaedigt(QStringLiteral("Die Datei hat mehr als %1 Zeilen.").arg(Zeilenzahl));
    else if (letzteOffen)
        beschaedigt(QStringLiteral("Die letzte Zeile der Datei ist nicht vollständig."));

    constexpr int W = WerteCount;
    constexpr int T = TexteCount;
    constexpr int F = FaktorenCount;

    if (m == Zeilenzahl && !letzteOffen) {
        // As many lines as the program writes: each is read into its slot, and a line that
        // cannot be read keeps its default. A value edited in its own line is read as edited.
        // Two edits whose line counts cancel (an Enter inside one text, another text's line
        // deleted) cannot be told from values written so, and are read in place as well.
        for (int i = 0; i < m; ++i)
            zeileLesen(i, lines.at(i));
    } else if (m < W) {
        // The file ends among the integer lines: it was cut, and the lines before the cut stand
        // where the program wrote them.
        for (int i = 0; i < m; ++i)
            zeileLesen(i, lines.at(i));
        if (bericht.vorhanden)
            bericht.standardwerte = true;
    } else {
        // Lines were added, removed or cut. A block is taken only where its place is certain;
        // a block that cannot be placed keeps its defaults, and the message names it.
        //  - The integers are the first 301 lines when every one of them has the form the
        //    program writes (" 40", "-5") and no line could have been added or removed among
        //    them: a line break inside one of them leaves a line that has not (" 4" and "0"),
        //    and a line removed before line 302 brings the first text line among them (text
        //    slot 0, which the program leaves empty). A line of that form added among them
        //    (" 7") keeps the form of the first 301 lines but pushes the last integer into line
        //    302; so unless exactly 402 lines stand before the factors (then the lines are as
        //    many as the program writes, as in a file of 423 lines), line 302 must not have the
        //    form of an integer.
        //  - The factors are a run of exactly 21 lines of the form "0.600": one such run that
        //    stands after the integers places them, however many lines stand before or after
        //    it. A run of 20 (a factor line removed) or of 22 cannot tell which line is missing
        //    or extra. Only a file cut inside its last line shows where it ends: the factor
        //    lines before the cut are in their places.
        //  - The texts are the 101 lines between the two, when both are placed and exactly
        //    101 lines stand between them: a line break inside a text or a text line removed
        //    moves the factors.
        const bool werteInForm = [&] {
            for (int i = 0; i < W; ++i)
                if (!ganzzahlForm(lines.at(i)))
                    return false;
            return true;
        }();
        QVector<int> laeufe; // start of every run of exactly F factor lines after the integers
        int laufAb = -1;
        for (int i = W; i <= m; ++i) {
            const bool faktor = i < m && faktorForm(lines.at(i));
            if (faktor && laufAb < 0)
                laufAb = i;
            if (!faktor && laufAb >= 0) {
                if (i - laufAb == F)
                    laeufe << laufAb;
                laufAb = -1;
            }
        }
        // The run that ends the file, and where it starts.
        int letzterLaufAb = m;
        while (letzterLaufAb > W && faktorForm(lines.at(letzterLaufAb - 1)))
            --letzterLaufAb;

        int faktorAb = -1;      // first factor line, when the factors are placed
        int faktorZeilen = 0;   // how many of them the file holds
        int textEnde = -1;      // line after the last text line, when known
        if (laeufe.size() == 1) {
            faktorAb = laeufe.first();
            faktorZeilen = F;
            textEnde = faktorAb;
        } else if (m <= W + T) {
            // No factor line was reached: the file ends among the texts, cut there.
            textEnde = m;
        } else if (letzterLaufAb == W + T) {
            // The factor lines start where the program writes them; one of them is missing.
            textEnde = W + T;
            if (letzteOffen && m < Zeilenzahl) {
                // Cut inside a factor line: the ones before it are whole and in place.
                faktorAb = W + T;
                faktorZeilen = m - faktorAb;
            }
        }
        // Line 302 as the file holds it: the rest of a cut line when the file ends after line 301.
        const QString &zeile302 = m > W ? lines.at(W) : d.rest;
        const bool werteSicher = werteInForm && (textEnde == W + T || !ganzzahlForm(zeile302));
        const bool texteSicher = werteSicher && (textEnde == W + T || (textEnde == m && m <= W + T));

        if (werteSicher)
            for (int i = 0; i < W; ++i)
                zeileLesen(i, lines.at(i));
        else
            bericht.zurueckgesetzt << Einstellungsblock::Werte;
        if (texteSicher) {
            for (int i = W; i < textEnde; ++i)
                zeileLesen(i, lines.at(i));
        } else {
            bericht.zurueckgesetzt << Einstellungsblock::Texte;
        }
        if (faktorAb >= 0) {
            for (int j = 0; j < faktorZeilen; ++j)
                zeileLesen(W + T + j, lines.at(faktorAb + j));
        } else if (m > W + T) {
            bericht.zurueckgesetzt << Einstellungsblock::Faktoren;
        }
        // Only lines appended after line 423: its first 423 lines are the file as it was.
        if (bericht.zurueckgesetzt.isEmpty() && faktorAb == W + T && faktorZeilen == F)
            bericht.zeilenDanach = n > Zeilenzahl;
        // Lines missing at the end (a cut) keep their defaults too.
        if (bericht.zeilenGelesen + (bericht.zurueckgesetzt.contains(Einstellungsblock::Werte) ? W : 0)
                + (bericht.zurueckgesetzt.contains(Einstellungsblock::Texte) ? T : 0)
                + (bericht.zurueckgesetzt.contains(Einstellungsblock::Faktoren) ? F : 0)
            < Zeilenzahl)
            bericht.standardwerte = true;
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
    if (standardwerte || !vorhanden || (zeilenGelesen == 0 && zurueckgesetzt.isEmpty()))
        saetze << QStringLiteral("Für alle Einstellungen, die nicht gelesen werden konnten, gelten die Standardwerte.");
    if (!zurueckgesetzt.isEmpty()) {
        // Which values were reset because their lines could not be placed.
        QStringList bloecke;
        if (zurueckgesetzt.contains(Einstellungsblock::Werte))
            bloecke << QStringLiteral("die 301 Zahlenwerte (Zeilen 1 bis 301)");
        if (zurueckgesetzt.contains(Einstellungsblock::Texte))
            bloecke << QStringLiteral("die 101 Texte (Zeilen 302 bis 402)");
        if (zurueckgesetzt.contains(Einstellungsblock::Faktoren))
            bloecke << QStringLiteral("die 21 Faktoren (Zeilen 403 bis 423)");
        const QString liste = bloecke.size() == 1 ? bloecke.first()
                                                  : QStringList(bloecke.mid(0, bloecke.size() - 1)).join(QStringLiteral(", "))
                                                        + QStringLiteral(" und ") + bloecke.last();
        saetze << QStringLiteral("Weil ihre Zeilen nicht sicher an ihrem Platz stehen, gelten die Standardwerte für %1.")
                      .arg(liste);
    }
    if (zeilenDanach && zurueckgesetzt.isEmpty())
        saetze << QStringLiteral("Die Zeilen 1 bis 423 wurden gelesen, die Zeilen danach nicht.");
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
    QString out;
    out.reserve(Zeilenzahl * 8 + 1024);
    const QString crlf = QStringLiteral("\r\n");
    for (int v : Einstellwerte) {
        v = qBound(kInt16Min, v, kInt16Max);
        out += (v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v)) + crlf;
    }
    for (const QString &t : Einstelltexte) {
        // A line break inside a text would shift every later line of the file: each CR, LF and
        // CR LF becomes one blank. A NUL character would make the line unreadable at the next
        // start and is left out. Character by character, so a text that is no valid UTF-16 (a
        // lone surrogate half) is treated like any other.
        QString line;
        line.reserve(t.size());
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                line += QLatin1Char(' ');
                if (c == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n'))
                    ++i;
            } else if (c != QChar(u'\0')) {
                line += c;
            }
        }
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
    const QByteArray inhalt = toFileContent();
    // Nothing is written that the next start could not read whole.
    Settings probe;
    if (probe.ausInhalt(inhalt).beschaedigt) {
        if (error)
            *error = QStringLiteral("Die Datei könnte beim nächsten Start nicht vollständig gelesen werden");
        return false;
    }
    // Through the shared atomic writer: a full disk keeps the old file byte for byte. Its
    // unfinished file has a name only this writer makes, so that the next start can remove
    // what a kill before the rename left, and nothing else.
    AtomicFile datei(filePath);
    datei.setTemporaerName(temporaerVorlage());
    bool ok = datei.open() && datei.write(inhalt);
    abbruchpunkt("einstellungen-vor-umbenennen");
    ok = ok && datei.commit();
    if (!ok && error)
        *error = datei.reason();
    return ok;
}

QString Settings::temporaerVorlage()
{
    return QLatin1Char('.') + dateiname() + QStringLiteral(".unfertig-XXXXXX");
}

namespace {

// A regular file (lstat: a link is not followed, a FIFO not opened) is removed; anything else
// under the name stays as it is.
void regulaereDateiEntfernen(const QString &pfad)
{
    struct stat st;
    if (::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode))
        QFile::remove(pfad);
}

} // namespace

void einstellungsresteEntfernen(const QString &datenordner)
{
    const QDir ordner(datenordner);
    const QString name = QRegularExpression::escape(Settings::dateiname());
    // The unfinished file of a save killed before its rename (six letters or digits where the
    // template has "XXXXXX"), and the line record the earlier versions kept beside the file.
    // Letter case included.
    const QRegularExpression reste(QStringLiteral("^\\.%1\\.(unfertig-[A-Za-z0-9]{6}|zeilen)$").arg(name));
    const QStringList namen = ordner.entryList({QLatin1Char('.') + Settings::dateiname() + QLatin1Char('*')},
                                               QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive);
    for (const QString &n : namen)
        if (reste.match(n).hasMatch())
            regulaereDateiEntfernen(ordner.filePath(n));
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
