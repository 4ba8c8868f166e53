/*
 * Reads and writes the farm-gate balance's plain files: product catalogues as code page 1252 text
 * lines ending in CR LF, and per fiscal year a booking file of fixed 83-byte records beside a
 * count file. satzKodieren and satzDekodieren fix the record layout (kind float at byte 0, product
 * at 4, date at 29, seven values from 39, four totals from 67), and every Jahresdatei read and
 * write goes through them. Jahresdatei keeps only the two paths and the count. Each change reads
 * the whole booking file, alters it in memory and writes it back with writeFileAtomically. The
 * count decides how many records are valid, so bytes behind them are ignored. Catalogue lines are
 * sorted in German order whenever they are loaded or an entry is added.
 */
#include "bookkeeping/hoftorbilanzdateien.h"

#include "bookkeeping/hoftorbilanzzahlen.h"
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/listfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace kerfa::bookkeeping {

namespace {

// Indexed by kind 0..9; buchungsartText checks the range before indexing.
const char *const ArtTexte[Buchungsarten] = {
    "Abfuhr Tierische Produkte", "Abfuhr Pflanzl. Produkte", "Verkauf Wirtschaftsdünger",
    "N-Verluste (Lager, Haltung)", "Zufuhr Tiere", "Zufuhr Futtermittel", "Zufuhr Wirtschaftsdünger",
    "Zufuhr Mineraldünger", "Zufuhr Sonderdünger", "Zufuhr Leguminosen"};

// One default catalogue entry; katalogzeile prints each of its four values into an 8-character
// field.
struct Standardzeile
{
    const char *produkt;
    float n, p, k, mg;
};

// Default catalogues in file order, N, P2O5, K2O, MgO per unit of the kind.
const Standardzeile Katalog0[] = {
    {"Schweine", 2.56f, 1.17f, 0.24f, 0}, {"Bullen", 2.45f, 1.37f, 0.24f, 0}, {"Eber", 2.56f, 1.17f, 0.24f, 0},
    {"Eier", 1.90f, 0.41f, 0.15f, 0}, {"Ferkel", 2.56f, 1.17f, 0.24f, 0}, {"Kälber", 2.45f, 1.37f, 0.24f, 0},
    {"Kühe", 2.45f, 1.37f, 0.24f, 0}, {"Legehennen", 3.50f, 1.44f, 0.23f, 0}, {"Hähnchen", 3.43f, 1.09f, 0.16f, 0},
    {"Milch", 0.53f, 0.21f, 0.17f, 0}, {"Pferde", 3.00f, 1.71f, 0.24f, 0}, {"Puten", 3.50f, 1.58f, 0.24f, 0},
    {"Rinder", 2.45f, 1.37f, 0.24f, 0}, {"Schafe", 2.62f, 1.37f, 0.22f, 0}};
const Standardzeile Katalog1[] = {
    {"Ackerbohnen", 4.10f, 1.20f, 1.40f, 0}, {"Blumenkohl", 0.35f, 0.12f, 0.40f, 0},
    {"Braugerste", 1.40f, 0.80f, 0.60f, 0}, {"Brokoli", 0.35f, 0.18f, 0.50f, 0},
    {"Buschbohnen", 0.40f, 0.15f, 0.30f, 0}, {"Erbsen", 3.60f, 1.10f, 1.30f, 0},
    {"Erdbeeren", 0.17f, 0.05f, 0.28f, 0}, {"Feldsalat", 0.33f, 0.12f, 0.45f, 0},
    {"Grünkohl", 0.50f, 0.16f, 0.55f, 0}, {"Hafer", 1.50f, 0.80f, 0.60f, 0}, {"Hopfen", 3.00f, 1.40f, 3.80f, 0},
    {"Kartoffeln", 0.35f, 0.14f, 0.60f, 0}, {"Kernobst", 0.11f, 0.03f, 0.19f, 0},
    {"Kleegras", 2.60f, 0.70f, 3.10f, 0}, {"Kohlrabi", 0.30f, 0.10f, 0.45f, 0},
    {"Kopfsalat", 0.20f, 0.10f, 0.40f, 0}, {"Körnermais", 1.50f, 0.80f, 0.50f, 0},
    {"Möhren", 0.20f, 0.10f, 0.45f, 0}, {"Raps", 3.30f, 1.80f, 1.00f, 0}, {"Reben", 0.25f, 0.10f, 0.40f, 0},
    {"Rettich", 0.15f, 0.15f, 0.07f, 0}, {"Rosenkohl", 0.33f, 0.24f, 0.80f, 0},
    {"Rotkohl", 0.25f, 0.08f, 0.35f, 0}, {"Sellerie", 0.20f, 0.30f, 0.60f, 0},
    {"Silomais", 1.40f, 0.59f, 1.67f, 0}, {"Sonnenblumen", 2.80f, 1.60f, 2.40f, 0},
    {"Spargel", 0.35f, 0.15f, 0.35f, 0}, {"Spinat", 0.40f, 0.14f, 0.70f, 0},
    {"Stangenbohnen", 0.30f, 0.08f, 0.27f, 0}, {"Steinobst", 0.18f, 0.06f, 0.03f, 0},
    {"Tomaten", 0.18f, 0.07f, 0.35f, 0}, {"Weizen", 2.40f, 0.80f, 3.25f, 0},
    {"Weißkohl", 0.30f, 0.10f, 0.32f, 0}, {"Wintergerste", 1.70f, 0.80f, 0.60f, 0},
    {"Zuckerrüben", 0.18f, 0.10f, 0.25f, 0}, {"Zwiebeln", 0.20f, 0.10f, 0.20f, 0}};
const Standardzeile Katalog2[] = {
    {"Hühnergülle", 9.20f, 7.00f, 5.00f, 0}, {"Hühnermist", 28.00f, 24.00f, 23.00f, 0},
    {"Rindergülle", 4.00f, 1.60f, 5.50f, 0}, {"Pferdemist", 6.50f, 3.00f, 6.00f, 0},
    {"Rinderjauche", 3.00f, 0.00f, 8.00f, 0}, {"Rindermist", 5.00f, 3.00f, 7.00f, 0},
    {"Schweinegülle", 3.40f, 1.90f, 2.00f, 0}, {"Schweinemist", 6.00f, 4.00f, 3.00f, 0}};
const Standardzeile Katalog3[] = {
    {"Hähnchen (100 Plätze)", 28, 16, 18, 0}, {"Jungvieh 1/2 bis 1 Jahr", 28, 16, 32, 0},
    {"Jungvieh 1 bis 2 Jahre", 42, 19, 60, 0}, {"Kälber", 22, 8, 16, 0},
    {"Legehennen (100 Plätze)", 74, 41, 33, 0}, {"Mastbullen", 50, 20, 50, 0},
    {"Mastgänse (100 Plätze)", 80, 20, 100, 0}, {"Mastschweine", 10, 5, 5.80f, 0},
    {"Milchkühe", 100, 30, 130, 0}, {"Pferde", 68, 32, 61, 0}, {"Puten (100 Plätze)", 160, 80, 71, 0},
    {"Rinder über 2 Jahre", 59, 24, 80, 0}, {"Zuchtsauen", 35, 20, 15, 0}};
const Standardzeile Katalog4[] = {
    {"Ferkel", 2.56f, 1.17f, 0.24f, 0}, {"Kälber", 2.45f, 1.37f, 0.24f, 0}, {"Kühe", 2.45f, 1.37f, 0.24f, 0},
    {"Hähnchen", 3.43f, 1.09f, 0.16f, 0}, {"Pferde", 3.00f, 1.71f, 0.24f, 0}, {"Puten", 3.50f, 1.58f, 0.24f, 0},
    {"Rinder", 2.45f, 1.37f, 0.24f, 0}};
const Standardzeile Katalog5[] = {
    {"Gerste", 1.70f, 0.80f, 0.60f, 0}, {"Grassilage", 2.56f, 0.87f, 3.49f, 0}, {"Hafer", 1.50f, 0.80f, 0.60f, 0},
    {"Heu", 1.76f, 0.69f, 2.41f, 0}, {"Kartoffeln", 0.35f, 0.14f, 0.60f, 0}, {"Kleegras", 2.60f, 0.70f, 3.10f, 0},
    {"Körnermais", 1.50f, 0.80f, 0.50f, 0}, {"Maissilage", 1.36f, 0.55f, 1.69f, 0},
    {"Milch", 0.59f, 0.23f, 0.17f, 0}, {"Mineralfutter", 0.00f, 13.74f, 0.00f, 0},
    {"Raps", 3.30f, 1.80f, 1.00f, 0}, {"Silomais", 1.40f, 0.59f, 1.67f, 0},
    {"Sojabohnen", 5.68f, 1.19f, 2.11f, 0}, {"Sojaschrot", 7.22f, 1.47f, 2.59f, 0},
    {"Weizen", 1.80f, 0.80f, 0.60f, 0}};
const Standardzeile Katalog7[] = {
    {"Carolan 13+13+5", 0, 13, 13, 5}, {"Kalkamonsalpeter 27", 27, 0, 0, 0}, {"NPK 10+15+20", 10, 15, 20, 0},
    {"Phosphatkali 16+16", 0, 16, 16, 0}, {"Thomaskali 11+11+4", 0, 11, 11, 4}, {"Thomasmehl 15", 0, 15, 0, 0}};
const Standardzeile Katalog8[] = {
    {"Kompost", 4.90f, 2.60f, 4.50f, 0}, {"Klärschlamm (fest)", 9.50f, 15.80f, 0.80f, 0},
    {"Klärschlamm (flüssig)", 2.70f, 2.50f, 0.30f, 0}};
const Standardzeile Katalog9[] = {
    {"Ackerbohnen", 5.00f, 0, 0, 0}, {"Buschbohnen", 1.00f, 0, 0, 0}, {"Erbsen", 4.40f, 0, 0, 0},
    {"Kleegras", 1.40f, 0, 0, 0}, {"Luzerne", 1.90f, 0, 0, 0}, {"Rotklee", 2.40f, 0, 0, 0}};

// Turns a default table into catalogue lines in table order; sorting happens only when a catalogue
// is loaded.
template <std::size_t N>
QStringList zeilenVon(const Standardzeile (&tabelle)[N])
{
    QStringList zeilen;
    for (const Standardzeile &z : tabelle)
        zeilen << katalogzeile(QString::fromUtf8(z.produkt), z.n, z.p, z.k, z.mg);
    return zeilen;
}

// Reads four bytes as a little-endian float whatever the host byte order; memcpy moves the bits
// without reading the integer as a float through a cast.
float floatLesen(const char *p)
{
    quint32 bits = qFromLittleEndian<quint32>(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Counterpart of floatLesen: the float's bits are written little-endian into the four bytes at p.
void floatSchreiben(char *p, float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    qToLittleEndian<quint32>(bits, p);
}

// Every line, the last one included, is encoded in code page 1252 and ends in CR LF, so an empty
// list gives an empty file.
QByteArray zeilenBytes(const QStringList &zeilen)
{
    QByteArray bytes;
    for (const QString &z : zeilen) {
        bytes += encodeCp1252(z);
        bytes += "\r\n";
    }
    return bytes;
}

// The file and the old data's fate once each; grund is the writer's bare reason.
QString schreibfehler(const QString &pfad, const QString &grund)
{
    // An empty reason leaves out the parenthesis entirely; the path is shown with the platform's
    // native separators.
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden%2. Die bisherigen Daten bleiben unverändert.")
        .arg(QDir::toNativeSeparators(pfad), grund.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(grund));
}

} // namespace

QString buchungsartText(int art)
{
    if (art < 0 || art >= Buchungsarten)
        return {};
    return QString::fromUtf8(ArtTexte[art]);
}

QString katalogdateiname(int art)
{
    // Kind 6 maps to "2.hof", so both kinds share one product list; any other number, out-of-range
    // ones too, simply becomes its own file name.
    return QString::number(art == 6 ? 2 : art) + QStringLiteral(".hof");
}

const QStringList &wirtschaftsjahre()
{
    // Built once on first use; the second part is (j + 1) % 100 padded to two digits, so 1999
    // gives "1999-00" and 2099 gives "2099-00".
    static const QStringList jahre = [] {
        QStringList l;
        for (int j = 1990; j <= 2099; ++j)
            l << QStringLiteral("%1-%2").arg(j).arg((j + 1) % 100, 2, 10, QLatin1Char('0'));
        return l;
    }();
    return jahre;
}

int Hoftorbuchung::art() const
{
    // Exact float comparison: 3.0f is kind 3, while 3.5f, NaN or any value outside 0..9 matches no
    // k and gives -1.
    for (int k = 0; k < Buchungsarten; ++k)
        if (buchungsart == float(k))
            return k;
    return -1;
}

// Cut first, then padded: "Hafer" with n = 8 gives "Hafer" plus three blanks, and a 30-character
// text with n = 25 keeps its first 25.
QString aufLaenge(const QString &text, int n)
{
    return text.left(n).leftJustified(n, QLatin1Char(' '));
}

QString produktname(const QString &feldtext)
{
    // Trimming after the cut means the same name typed with or without outer blanks gives the same
    // 25-character text.
    return aufLaenge(feldtext.left(ProduktLaenge).trimmed(), ProduktLaenge);
}

QByteArray satzKodieren(const Hoftorbuchung &b)
{
    // The fields below fill all 83 bytes: 4 + 25 + 10 + 7 × 4 + 4 × 4.
    QByteArray satz(SatzLaenge, ' ');
    char *p = satz.data();
    floatSchreiben(p, b.buchungsart);
    // aufLaenge yields exactly 25 characters, and code page 1252 uses one byte per character, so
    // the 25 copied bytes hold the whole name.
    const QByteArray produkt = encodeCp1252(aufLaenge(b.produkt, ProduktLaenge));
    std::memcpy(p + 4, produkt.constData(), ProduktLaenge);
    const QByteArray datum = encodeCp1252(aufLaenge(b.datum, DatumLaenge));
    std::memcpy(p + 29, datum.constData(), DatumLaenge);
    for (int i = 0; i < 7; ++i)
        floatSchreiben(p + 39 + 4 * i, b.wert[i]);
    for (int i = 0; i < 4; ++i)
        floatSchreiben(p + 67 + 4 * i, b.ges[i]);
    return satz;
}

// The caller must supply at least 83 readable bytes; texts keep their blanks, and the kind float
// is taken as stored, with only art() checking it.
Hoftorbuchung satzDekodieren(const char *p)
{
    Hoftorbuchung b;
    b.buchungsart = floatLesen(p);
    b.produkt = decodeCp1252(QByteArray(p + 4, ProduktLaenge));
    b.datum = decodeCp1252(QByteArray(p + 29, DatumLaenge));
    for (int i = 0; i < 7; ++i)
        b.wert[i] = floatLesen(p + 39 + 4 * i);
    for (int i = 0; i < 4; ++i)
        b.ges[i] = floatLesen(p + 67 + 4 * i);
    return b;
}

// ---------------------------------------------------------------- catalogues

QString katalogzeile(const QString &produkt, float n, float p2o5, float k2o, float mgo)
{
    // 25 + 1 + 4 × 8 = 58 characters, which is KatalogzeilenLaenge; katalogfeld reads the values
    // back from column 26 onward.
    return aufLaenge(produkt, ProduktLaenge) + QLatin1Char(' ') + zahlRechts(n, 8) + zahlRechts(p2o5, 8) +
           zahlRechts(k2o, 8) + zahlRechts(mgo, 8);
}

QString katalogfeld(const QString &zeile, int index)
{
    // Field index starts at 26 + 8 × index: N occupies 26..33 and MgO 50..57. mid returns a
    // shorter or empty text when the line ends earlier.
    return zeile.mid(26 + 8 * index, 8);
}

float katalogwert(const QString &zeile, int index)
{
    // Only the field's own 8 characters are parsed, so digits of the neighbouring field can never
    // join the number.
    return zahlAmAnfang(katalogfeld(zeile, index));
}

// Kind 6 and any unknown number have no defaults; kind 6 reads 2.hof, which receives kind 2's
// table.
QStringList standardkatalog(int art)
{
    switch (art) {
    case 0: return zeilenVon(Katalog0);
    case 1: return zeilenVon(Katalog1);
    case 2: return zeilenVon(Katalog2);
    case 3: return zeilenVon(Katalog3);
    case 4: return zeilenVon(Katalog4);
    case 5: return zeilenVon(Katalog5);
    case 7: return zeilenVon(Katalog7);
    case 8: return zeilenVon(Katalog8);
    case 9: return zeilenVon(Katalog9);
    default: return {};
    }
}

QStringList standardkatalogeAnlegen(const QString &ordner)
{
    QStringList fehler;
    // Kind 6 is skipped because its file is the one of kind 2; a write failure for one file does
    // not stop the others.
    for (int art = 0; art < Buchungsarten; ++art) {
        if (art == 6)
            continue;
        const QString pfad = QDir(ordner).filePath(katalogdateiname(art));
        // An existing file is never replaced, so catalogue edits survive every start.
        if (QFileInfo::exists(pfad))
            continue;
        QString grund;
        if (!writeFileAtomically(pfad, zeilenBytes(standardkatalog(art)), nullptr, &grund))
            fehler << schreibfehler(pfad, grund);
    }
    return fehler;
}

void katalogSortieren(QStringList &zeilen)
{
    // German order without regard to case; equal names by their code so the order is total.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QString &a, const QString &b) {
        // compareGerman decides first. Only names it calls equal, such as two that differ only in
        // case, fall back to the UTF-16 comparison, so the result does not depend on the input
        // order.
        const int c = db::compareGerman(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}

QStringList katalogLaden(const QString &ordner, int art)
{
    QFile datei(QDir(ordner).filePath(katalogdateiname(art)));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    // Every line ending is turned into \n first, so CR LF, lone CR and lone LF files split alike.
    QString text = decodeCp1252(datei.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen;
    if (!text.isEmpty()) {
        // Only one final line break is dropped: "a\r\nb\r\n" gives two lines, while "a\r\n\r\n"
        // keeps an empty second line.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        zeilen = text.split(QLatin1Char('\n'));
    }
    // Sorted on every load, so the file's own line order never reaches the product list.
    katalogSortieren(zeilen);
    return zeilen;
}

QString katalogSpeichern(const QString &ordner, int art, const QStringList &zeilen)
{
    // An out-of-range kind writes nothing and still returns the empty text.
    if (art < 0 || art >= Buchungsarten)
        return {};
    const QString pfad = QDir(ordner).filePath(katalogdateiname(art));
    QString grund;
    if (!writeFileAtomically(pfad, zeilenBytes(zeilen), nullptr, &grund))
        return schreibfehler(pfad, grund);
    return {};
}

void katalogzeileEintragen(QStringList &zeilen, const QString &zeile)
{
    // Names are compared on their first 25 characters exactly, so "Raps" and "raps" remain two
    // entries.
    const QString name = zeile.left(ProduktLaenge);
    // The search runs from the end, so when a name occurs twice only its last line is replaced.
    for (int i = int(zeilen.size()) - 1; i >= 0; --i) {
        if (zeilen.at(i).left(ProduktLaenge) == name) {
            zeilen[i] = zeile;
            katalogSortieren(zeilen);
            return;
        }
    }
    zeilen << zeile;
    katalogSortieren(zeilen);
}

// ---------------------------------------------------------------- year files

QByteArray zaehlerText(int n)
{
    // Non-negative counts get a leading blank: 12 gives " 12\r\n", while -1 gives "-1\r\n".
    return (n >= 0 ? QByteArray(" ") : QByteArray()) + QByteArray::number(n) + "\r\n";
}

Jahresdatei::Jahresdatei(const QString &ordner, const QString &jahr)
    : m_pfad(QDir(ordner).filePath(jahr + QStringLiteral(".hof")))
    , m_zaehlerPfad(QDir(ordner).filePath(jahr + QStringLiteral(".ho1")))
{
    // The count is read from disk at construction; a default-constructed object has empty paths,
    // and gueltig() is false for it.
    zaehlerLesen();
}

void Jahresdatei::zaehlerLesen()
{
    // Reset first so that every early return leaves the count at 0.
    m_buchungszahl = 0;
    const QFileInfo info(m_pfad);
    if (m_pfad.isEmpty() || !info.exists())
        return;
    // Only whole 83-byte records count: a 200-byte file holds 2, and its last 34 bytes are no
    // record.
    const int ganze = int(std::min<qint64>(info.size() / SatzLaenge, std::numeric_limits<int>::max()));
    QFile zaehler(m_zaehlerPfad);
    if (!zaehler.open(QIODevice::ReadOnly)) {
        // No count file: every whole record of the booking file counts.
        m_buchungszahl = ganze;
        return;
    }
    // At most 64 bytes are read, which is plenty for any count text.
    const QByteArray text = zaehler.read(64).trimmed();
    // The number at the start of the file; letters or no number give 0.
    qsizetype i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negativ = text[i++] == '-';
    qint64 zahl = 0;
    // Digits stop being read once the value passes ganze, which also keeps the 64-bit value from
    // overflowing. With 3 whole records, "12" stops at 12 and is then limited to 3.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && zahl <= ganze)
        zahl = zahl * 10 + (text[i++] - '0');
    // A negative count such as "-1" gives 0.
    if (negativ)
        zahl = 0;
    // Never more than the whole records: a count written before its record cannot name a gap.
    m_buchungszahl = int(std::min<qint64>(zahl, ganze));
}

QString Jahresdatei::dateiLesen(QByteArray &inhalt) const
{
    // A missing booking file is no error: the content stays empty and the empty text is returned.
    inhalt.clear();
    QFile datei(m_pfad);
    if (!datei.exists())
        return {};
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(QDir::toNativeSeparators(m_pfad));
    inhalt = datei.readAll();
    return {};
}

Hoftorbuchung Jahresdatei::lesen(int n) const
{
    // Out-of-range numbers and short reads give a default record (blank texts, zero values)
    // instead of an error.
    if (n < 1 || n > m_buchungszahl)
        return {};
    QFile datei(m_pfad);
    // The file is opened on each call; record n starts at (n - 1) × 83, so booking 3 starts at
    // byte 166.
    if (!datei.open(QIODevice::ReadOnly) || !datei.seek(qint64(n - 1) * SatzLaenge))
        return {};
    const QByteArray satz = datei.read(SatzLaenge);
    if (satz.size() != SatzLaenge)
        return {};
    return satzDekodieren(satz.constData());
}

QVector<Hoftorbuchung> Jahresdatei::alleLesen() const
{
    QVector<Hoftorbuchung> liste;
    QByteArray inhalt;
    // A read error is not reported here; the content, and so the list, is then empty.
    dateiLesen(inhalt);
    // Bounded by the bytes actually read as well as by the count, so a file that shrank since
    // zaehlerLesen is never read past its end.
    const int zahl = std::min<int>(m_buchungszahl, int(inhalt.size() / SatzLaenge));
    liste.reserve(zahl);
    for (int n = 0; n < zahl; ++n)
        liste << satzDekodieren(inhalt.constData() + qint64(n) * SatzLaenge);
    return liste;
}

QString Jahresdatei::zaehlerSchreiben(int n)
{
    QString grund;
    if (!writeFileAtomically(m_zaehlerPfad, zaehlerText(n), nullptr, &grund))
        return schreibfehler(m_zaehlerPfad, grund);
    return {};
}

QString Jahresdatei::anhaengen(const Hoftorbuchung &b)
{
    // A default Jahresdatei has no path and refuses with the year hint.
    if (!gueltig())
        return QStringLiteral("Bitte wählen Sie zuerst ein Wirtschaftsjahr aus.");
    QByteArray inhalt;
    if (QString f = dateiLesen(inhalt); !f.isEmpty())
        return f;
    // The new record goes right behind the valid ones, over any leftover record that loeschen left
    // there. With 2 bookings it lands at byte 166.
    const qint64 position = qint64(m_buchungszahl) * SatzLaenge;
    // A file shorter than that is padded with blanks up to the new record's end.
    if (inhalt.size() < position + SatzLaenge)
        inhalt.resize(std::max<qint64>(inhalt.size(), position + SatzLaenge), ' ');
    const QByteArray satz = satzKodieren(b);
    std::memcpy(inhalt.data() + position, satz.constData(), SatzLaenge);
    // The record before the count: the count never names a record that is not there.
    QString grund;
    if (!writeFileAtomically(m_pfad, inhalt, nullptr, &grund))
        return schreibfehler(m_pfad, grund);
    // The count is raised in the count file only after the booking file was written, and in memory
    // only after both writes.
    if (QString f = zaehlerSchreiben(m_buchungszahl + 1); !f.isEmpty())
        return f; // the new record lies behind the valid ones and is ignored
    ++m_buchungszahl;
    return {};
}

QString Jahresdatei::ueberschreiben(int n, const Hoftorbuchung &b)
{
    if (n < 1 || n > m_buchungszahl)
        return QStringLiteral("Die Buchung %1 gibt es im Wirtschaftsjahr nicht.").arg(n);
    QByteArray inhalt;
    if (QString f = dateiLesen(inhalt); !f.isEmpty())
        return f;
    const QByteArray satz = satzKodieren(b);
    // Only the 83 bytes of record n change; the rest of the file is written back as it was read.
    std::memcpy(inhalt.data() + qint64(n - 1) * SatzLaenge, satz.constData(), SatzLaenge);
    QString grund;
    if (!writeFileAtomically(m_pfad, inhalt, nullptr, &grund))
        return schreibfehler(m_pfad, grund);
    return {};
}

QString Jahresdatei::loeschen(int n)
{
    if (n < 1 || n > m_buchungszahl)
        return QStringLiteral("Die Buchung %1 gibt es im Wirtschaftsjahr nicht.").arg(n);
    QByteArray alt;
    if (QString f = dateiLesen(alt); !f.isEmpty())
        return f;
    // Later records move down by one; the former last record stays in place behind the valid
    // ones and the file keeps its length.
    QByteArray neu = alt;
    // Deleting booking 2 of 3: von = 166 and bis = 249, so record 3 moves to bytes 83..165, and
    // its old copy stays at byte 166.
    const qint64 von = qint64(n) * SatzLaenge;
    const qint64 bis = qint64(m_buchungszahl) * SatzLaenge;
    // Deleting the last valid booking moves nothing; the content then stays unchanged and only the
    // count drops.
    if (bis > von)
        std::memmove(neu.data() + von - SatzLaenge, alt.constData() + von, std::size_t(bis - von));
    QString grund;
    // Content that did not change is not rewritten.
    if (neu != alt && !writeFileAtomically(m_pfad, neu, nullptr, &grund))
        return schreibfehler(m_pfad, grund);
    if (QString f = zaehlerSchreiben(m_buchungszahl - 1); !f.isEmpty()) {
        // Put the old bookings back so that file and count agree again.
        if (neu != alt)
            writeFileAtomically(m_pfad, alt);
        return f;
    }
    // The in-memory count drops only after both files were written.
    --m_buchungszahl;
    return {};
}

QByteArray Jahresdatei::sortierschluessel(const Hoftorbuchung &b, int schluessel)
{
    // The date "dd.mm.yyyy" is rearranged to "yyyymmdd", so "24.12.2003" becomes "20031224". A
    // blank date gives 8 blanks, which sort before every digit.
    if (schluessel == 0) {
        const QByteArray d = encodeCp1252(aufLaenge(b.datum, DatumLaenge));
        return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
    }
    // The checked kind: a damaged record (a kind that is no whole number of the kinds, NaN,
    // 4.4e21) is -1 and sorts after every sound one, without turning its float into an integer.
    const int kind = b.art();
    // Sound kinds give " 0" .. " 9". The blank (0x20) sorts before the '-' (0x2D) of "-1", and for
    // equal kinds the product's code page 1252 bytes decide.
    QByteArray art = QByteArray::number(kind);
    if (kind >= 0)
        art.prepend(' ');
    return art + encodeCp1252(aufLaenge(b.produkt, ProduktLaenge));
}

QString Jahresdatei::sortieren(int schluessel)
{
    // Zero or one booking is already in order, and the file is not touched.
    if (m_buchungszahl < 2)
        return {};
    QByteArray inhalt;
    if (QString f = dateiLesen(inhalt); !f.isEmpty())
        return f;
    const int zahl = std::min<int>(m_buchungszahl, int(inhalt.size() / SatzLaenge));
    // Each record's key is built once; index is the record's place before sorting.
    struct Eintrag { QByteArray schluessel; int index; };
    std::vector<Eintrag> eintraege;
    eintraege.reserve(std::size_t(zahl));
    for (int i = 0; i < zahl; ++i)
        eintraege.push_back({sortierschluessel(satzDekodieren(inhalt.constData() + qint64(i) * SatzLaenge), schluessel), i});
    // stable_sort keeps bookings with equal keys in their previous order.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const Eintrag &a, const Eintrag &b) { return a.schluessel < b.schluessel; });
    // Starting from a copy keeps every byte behind the valid records as it was.
    QByteArray neu = inhalt;
    for (int i = 0; i < zahl; ++i)
        std::memcpy(neu.data() + qint64(i) * SatzLaenge, inhalt.constData() + qint64(eintraege[std::size_t(i)].index) * SatzLaenge,
                    SatzLaenge);
    // If the order is unchanged, nothing is written.
    if (neu == inhalt)
        return {};
    QString grund;
    if (!writeFileAtomically(m_pfad, neu, nullptr, &grund))
        return schreibfehler(m_pfad, grund);
    return {};
}

} // namespace kerfa::bookkeeping
