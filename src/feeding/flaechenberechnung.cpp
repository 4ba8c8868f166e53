/*
 * Keeps a table of FlaechenKlassen animal classes (age window in months, hectares per animal,
 * label, sex) in a code page 1252 line file, and works out from the animal stock on a reference
 * day how many animals fall into each class and how much green area they need.
 * flaecheneinstellungenAusText and flaecheneinstellungenText read and write the same layout: five
 * lines per class, then one line for the separate listing. gruenflaecheberechnen builds the report
 * lines from given animal rows alone. gruenflaecheListen reads those rows from Tierdaten, runs it,
 * and writes the lines to LISTE.TXT after the report head.
 */
#include "flaechenberechnung.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/numberformat.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace kerfa::feeding {

namespace {

// Five lines per class (von, bis, hektar, bezeichnung, geschlecht) plus the last line for
// einzelnAuflisten.
constexpr int kZeilen = 5 * FlaechenKlassen + 1; // 61
constexpr int kBezeichnungBreite = 20;

const QString kTierkopf =
    QStringLiteral("Lebensnummer      Name        Stall/Pl.   GebDatum    G   Monate  Jahre");

// A value that is not finite counts as 0, so NaN or infinity never reaches the sums or
// comparisons.
float zahl(const QString &text)
{
    QString t = text;
    const float v = zahllesen(t);
    return std::isfinite(v) ? v : 0.0f;
}

// A number right-aligned in n places; a wider number is written in full.
QString anzahlRechts(qint64 n, int breite)
{
    return QString::number(n).rightJustified(breite, QLatin1Char(' '));
}

// Indexes 0, 1 and 2 give the first letter of geschlechtEintraege ("W", "M", "E"); -1 and any
// other value give an empty text.
QString geschlechtBuchstabe(int index)
{
    return index >= 0 && index < 3 ? geschlechtEintraege().at(index).left(1) : QString();
}

QString indexText(int n)
{
    // Written as the number's usual text form: a blank in the sign's place when not negative.
    return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n);
}

// Columns of 18, 12, 12, 12 and 3 characters, then the months and the years, each cut to 6
// characters and right-aligned in 7: 71 characters in all, the width of the 71-dash line under
// kTierkopf.
QString tierzeile(const FlaechenTier &t, const QString &geburtstext, float monate)
{
    auto feld = [](float v) {
        return textrechtsbuendig(formatGerman(double(v), 2, false, Rounding::HalfAwayFromZero, Precision::Single).left(6), 7);
    };
    return textlinksbuendig(feldtext(t.lebensnr), 18) + textlinksbuendig(feldtext(t.tiername), 12)
           + textlinksbuendig(feldtext(t.stallplatz), 12) + textlinksbuendig(geburtstext, 12)
           + textlinksbuendig(feldtext(t.geschlecht), 3) + feld(monate) + feld(monate / 12.0f);
}

// Stable, so lines that compareGerman ranks equal keep their input order, which gruenflaecheListen
// reads by ID.
void sortieren(QStringList &liste)
{
    std::stable_sort(liste.begin(), liste.end(),
                     [](const QString &a, const QString &b) { return db::compareGerman(a, b) < 0; });
}

} // namespace

// The position in this list is the geschlecht value that the file stores and the classes use: 0, 1
// or 2.
const QStringList &geschlechtEintraege()
{
    static const QStringList eintraege{QStringLiteral("Weiblich"), QStringLiteral("Männlich"), QStringLiteral("Egal")};
    return eintraege;
}

// ---------------------------------------------------------------- the file

FlaecheneinstellungenGelesen flaecheneinstellungenAusText(const QByteArray &inhalt)
{
    // vorhanden is set for any content given, even an empty one.
    FlaecheneinstellungenGelesen g;
    g.vorhanden = true;
    QStringList zeilen = decodeCp1252(inhalt).split(QLatin1Char('\n'));
    // A trailing line break leaves an empty last piece, which is not a line. The CR of CRLF
    // endings is then cut so that values are read without it.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    for (QString &z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    const QString datei = Flaecheneinstellungen::dateiname();
    // A short file still loads: zeile() gives an empty text for every missing line.
    if (zeilen.size() < kZeilen)
        g.befunde.warn(QStringLiteral("Die Datei %1 ist unvollständig (%2 von %3 Zeilen); die fehlenden Angaben bleiben leer.")
                            .arg(datei).arg(zeilen.size()).arg(kZeilen));
    auto zeile = [&zeilen](int i) { return i < zeilen.size() ? zeilen.at(i) : QString(); };
    for (int k = 0; k < FlaechenKlassen; ++k) {
        Flaechenklasse &c = g.werte.klassen[size_t(k)];
        const int b = 5 * k;
        c.von = zeile(b);
        c.bis = zeile(b + 1);
        c.hektar = zeile(b + 2);
        c.bezeichnung = zeile(b + 3);
        // The warning gives the 1-based line of the label, whose index is b+3.
        if (c.bezeichnung.size() > kBezeichnungBreite) {
            c.bezeichnung.truncate(kBezeichnungBreite);
            g.befunde.warn(QStringLiteral("Die Bezeichnung ist länger als 20 Zeichen und wurde gekürzt."), b + 4,
                            QStringLiteral("t"));
        }
        // Without a sex line the class keeps the geschlecht it was built with. Values -1 to 2 are
        // taken; anything else becomes -1 (none chosen), and the warning gives 1-based line b+5.
        if (b + 4 < zeilen.size()) {
            bool ok = false;
            // Trimming reads the blank that indexText writes before a non-negative value: " 1" is
            // 1.
            const int n = zeilen.at(b + 4).trimmed().toInt(&ok);
            if (ok && n >= -1 && n <= 2) {
                c.geschlecht = n;
            } else {
                c.geschlecht = -1;
                g.befunde.warn(QStringLiteral("Kein gültiges Geschlecht; es ist keines gewählt."), b + 5, QStringLiteral("kom"));
            }
        }
    }
    if (kZeilen - 1 < zeilen.size()) {
        bool ok = false;
        const int n = zeilen.at(kZeilen - 1).trimmed().toInt(&ok);
        // Only exactly 1 turns the separate listing on. 0 and 1 pass silently; any other number,
        // or a text that is no number, warns and leaves it off.
        g.werte.einzelnAuflisten = ok && n == 1;
        if (!ok || (n != 0 && n != 1))
            g.befunde.warn(QStringLiteral("Keine gültige Angabe für die separate Auflistung; sie ist ausgeschaltet."), kZeilen,
                            QStringLiteral("kon"));
    }
    return g;
}

FlaecheneinstellungenGelesen flaecheneinstellungenLesen(const QString &pfad)
{
    QFile f(pfad);
    // A missing file is no error: the result is default-constructed and has no warnings.
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        FlaecheneinstellungenGelesen g;
        g.befunde.warn(QStringLiteral("Die Datei %1 kann nicht gelesen werden; die Tabelle bleibt leer.").arg(pfad));
        return g;
    }
    return flaecheneinstellungenAusText(f.readAll());
}

QByteArray flaecheneinstellungenText(const Flaecheneinstellungen &e)
{
    QString text;
    // CRLF follows every line, the last included, and the reader drops the empty piece after it.
    // That is 5 lines per class plus one, so the file reads back with kZeilen lines.
    auto zeile = [&text](const QString &z) { text += z + QStringLiteral("\r\n"); };
    for (const Flaechenklasse &c : e.klassen) {
        zeile(c.von);
        zeile(c.bis);
        zeile(c.hektar);
        zeile(c.bezeichnung);
        zeile(indexText(c.geschlecht));
    }
    zeile(indexText(e.einzelnAuflisten ? 1 : 0));
    return encodeCp1252(text);
}

bool flaecheneinstellungenSchreiben(const QString &pfad, const Flaecheneinstellungen &e, QString *fehler)
{
    return writeFileAtomically(pfad, flaecheneinstellungenText(e), fehler);
}

QString hektarfeldVerlassen(const QString &text)
{
    // The typed hectares as zahl reads them, formatted by zahl2rechtsbuendig in 5 places with the
    // padding dropped; a text that is no number gives the form of 0.
    return zahl2rechtsbuendig(double(zahl(text)), 5).trimmed();
}

// ---------------------------------------------------------------- the calculation

int altersmonate(const QDate &geburt, const QDate &stichtag)
{
    // Counts calendar months only and ignores the days: born 31.01.2020 with day 01.02.2020 gives
    // 1; born 15.03.2020 with day 14.03.2022 gives 24. A day before the birth gives a negative
    // count.
    return (stichtag.year() - geburt.year()) * 12 + (stichtag.month() - geburt.month());
}

FlaechenErgebnis gruenflaecheberechnen(const Flaecheneinstellungen &e, const QString &datum, const QString &arbeitsdatum,
                                       const QVector<FlaechenTier> &tiere, const Fortschritt &fortschritt)
{
    FlaechenErgebnis r;
    bool vollstaendig = false;
    // The run needs at least one usable class: a sex chosen, bis above 0, von not negative and
    // hectares above 0.
    for (const Flaechenklasse &c : e.klassen)
        if (c.geschlecht >= 0 && zahl(c.bis) > 0 && zahl(c.von) >= 0 && zahl(c.hektar) > 0)
            vollstaendig = true;
    // A reference day that does not parse is replaced by the working date, and the report uses the
    // day actually taken.
    r.datum = datumlesen(datum).isValid() ? datum : arbeitsdatum;
    if (!vollstaendig) {
        r.befunde.add(QStringLiteral("...keine Bestandsart ausgewählt wurde (Alter von...bis, Geschlecht und Grünfläche)!"));
        r.meldung = QStringLiteral("Die Grünflächenberechnung kann nicht ausgeführt werden, weil...\n\n")
                    + r.befunde.at(0).text + QStringLiteral("\n");
        return r;
    }
    const QDate stichtag = datumlesen(r.datum);
    QString stichtagText = r.datum;
    // Entry date, exit date and reference day are compared as the sortable texts that
    // datumsortierbar makes.
    const QString stichtagSortierbar = datumsortierbar(stichtagText);

    std::array<float, FlaechenKlassen> hektar{};
    std::array<float, FlaechenKlassen> von{};
    std::array<float, FlaechenKlassen> bis{};
    std::array<QStringList, FlaechenKlassen + 3> listen;
    for (int k = 0; k < FlaechenKlassen; ++k) {
        hektar[size_t(k)] = zahl(e.klassen[size_t(k)].hektar);
        von[size_t(k)] = zahl(e.klassen[size_t(k)].von);
        bis[size_t(k)] = zahl(e.klassen[size_t(k)].bis);
    }
    // Indexes 12, 13 and 14 hold the double, unmatched and out-of-stock lines. The class loop
    // fills indexes 0 to FlaechenKlassen-1, so these stay apart while FlaechenKlassen is 12, as
    // kZeilen's 61 implies.
    QStringList &doppelt = listen[12];
    QStringList &keine = listen[13];
    QStringList &ausserhalb = listen[14];

    const int n = int(tiere.size());
    for (int i = 0; i < n; ++i) {
        const FlaechenTier &t = tiere[i];
        const QString geburtstext = feldtext(t.geburtsdatum);
        const QDate geburt = datumlesen(geburtstext);
        // An animal without a readable birth date is left out of every list and every sum, but it
        // still counts for the progress.
        if (geburt.isValid()) {
            QString zugang = feldtext(t.zugangsdatum);
            QString abgang = feldtext(t.abgangsdatum);
            // An empty entry or exit date leaves that end open: 01.01.1900 and 31.12.2099 lie far
            // before and after a current reference day.
            if (zugang.isEmpty())
                zugang = QStringLiteral("01.01.1900");
            if (abgang.isEmpty())
                abgang = QStringLiteral("31.12.2099");
            const float monate = float(altersmonate(geburt, stichtag));
            const QString zeile = tierzeile(t, datumtext(geburt), monate);
            // The animal is in the stock on the reference day, with both ends included.
            if (datumsortierbar(zugang) <= stichtagSortierbar && stichtagSortierbar <= datumsortierbar(abgang)) {
                const QString geschlecht = feldtext(t.geschlecht);
                int treffer = 0;
                for (int k = 0; k < FlaechenKlassen; ++k) {
                    const int g = e.klassen[size_t(k)].geschlecht;
                    // Sex 2 takes every animal. Otherwise the first letter must equal the animal's
                    // Geschlecht text exactly, and a class with -1 gives an empty letter that
                    // matches only an empty Geschlecht. The age must satisfy von < monate <= bis:
                    // with von 0 and bis 6, months 1 to 6 count and a calf in month 0 falls into
                    // no such class.
                    const bool passt = (g == 2 || geschlechtBuchstabe(g) == geschlecht)
                                       && von[size_t(k)] < monate && bis[size_t(k)] >= monate;
                    if (!passt)
                        continue;
                    listen[size_t(k)] << zeile;
                    // Each matching animal adds the class's hectares once, so the area is the
                    // count times the hectares. From the second match on, the line is added to
                    // doppelt once for each further class: an animal in three classes appears
                    // there twice.
                    r.flaeche[size_t(k)] = r.flaeche[size_t(k)] + hektar[size_t(k)];
                    if (++treffer > 1)
                        doppelt << zeile;
                }
                if (treffer == 0)
                    keine << zeile;
            } else {
                ausserhalb << zeile;
            }
        }
        if (fortschritt)
            fortschritt(i + 1, n);
    }
    // Every list is sorted, the warning lists included, so the lines come in the order of
    // compareGerman on the Lebensnummer column that leads each line.
    for (QStringList &l : listen)
        sortieren(l);

    QStringList &z = r.zeilen;
    const QString striche59(59, QLatin1Char('-'));
    const QString striche71(71, QLatin1Char('-'));
    z << QStringLiteral("Flächenübersicht") << QStringLiteral("(Anz=Anzahl   Avon/Abis=Alter von/bis (Monate)   G=Geschlecht)")
      << QStringLiteral("Bezeichnung           Anz  Avon  Abis  G  Fläche  GesFl(ha)") << striche59;
    qint64 summeAnzahl = 0;
    float summeFlaeche = 0;
    for (int k = 0; k < FlaechenKlassen; ++k) {
        const Flaechenklasse &c = e.klassen[size_t(k)];
        const int anzahl = int(listen[size_t(k)].size());
        r.anzahl[size_t(k)] = anzahl;
        summeAnzahl += anzahl;
        summeFlaeche = summeFlaeche + r.flaeche[size_t(k)];
        // A class with no label, no animals and zeros in von, bis and hectares gets no row; its
        // zero count and zero area still go into the totals.
        if (c.bezeichnung.trimmed().isEmpty() && anzahl == 0 && von[size_t(k)] == 0 && bis[size_t(k)] == 0
            && hektar[size_t(k)] == 0)
            continue;
        // Widths 22, 3, 6, 6, 3, 8 and 11 add up to the 59 dashes; a count wider than 3 is written
        // in full and shifts the rest of the row.
        z << textlinksbuendig(c.bezeichnung, 22) + anzahlRechts(anzahl, 3) + textrechtsbuendig(c.von, 6)
                 + textrechtsbuendig(c.bis, 6) + textrechtsbuendig(geschlechtBuchstabe(c.geschlecht), 3)
                 + zahl2rechtsbuendig(double(hektar[size_t(k)]), 8) + zahl2rechtsbuendig(double(r.flaeche[size_t(k)]), 11);
    }
    z << striche59;
    // 20 + 5 + 23 + 11 again makes 59 characters, so the total area lines up under the GesFl
    // column.
    z << QStringLiteral("Gesamt:").leftJustified(20, QLatin1Char(' ')) + anzahlRechts(summeAnzahl, 5) + QString(23, QLatin1Char(' '))
             + zahl2rechtsbuendig(double(summeFlaeche), 11);
    z << QString() << QString();
    auto tierliste = [&z, &striche71](const QStringList &zeilen) {
        z << kTierkopf << striche71;
        z += zeilen;
        z << QString();
    };
    // Double or unmatched animals mean the class table overlaps or leaves gaps, so the totals
    // above are marked as not correct.
    if (!doppelt.isEmpty() || !keine.isEmpty()) {
        z << QStringLiteral("ACHTUNG: Die Berechnung ist nicht korrekt, weil...") << QString();
        if (!doppelt.isEmpty()) {
            z << QStringLiteral("...folgende Tiere (aufgrund einer falschen Tabelle) doppelt erfaßt wurden:");
            tierliste(doppelt);
        }
        if (!keine.isEmpty()) {
            z << QStringLiteral("...folgende Tiere (aufgrund einer falschen Tabelle) nicht erfaßt wurden:");
            tierliste(keine);
        }
    }
    if (!ausserhalb.isEmpty()) {
        z << QStringLiteral("Folgende Tiere wurden nicht berücksichtigt, da diese Tiere")
          << QStringLiteral("zum Berechnungstag noch nicht bzw. nicht mehr im Tierbestand waren.");
        tierliste(ausserhalb);
    }
    z << QString();
    // Each class with at least one animal gets its own listing when einzelnAuflisten is on.
    if (e.einzelnAuflisten)
        for (int k = 0; k < FlaechenKlassen; ++k) {
            if (listen[size_t(k)].isEmpty())
                continue;
            const Flaechenklasse &c = e.klassen[size_t(k)];
            z << c.bezeichnung.trimmed() + QStringLiteral(" von ") + c.von.trimmed() + QStringLiteral(" bis ") + c.bis.trimmed()
                     + QStringLiteral(" Monate alt");
            tierliste(listen[size_t(k)]);
        }
    // Set only here, after every report line is built.
    r.ausgefuehrt = true;
    return r;
}

FlaechenErgebnis gruenflaecheListen(AppContext &ctx, const Flaecheneinstellungen &e, const QString &datum,
                                    const Fortschritt &fortschritt)
{
    QVector<FlaechenTier> tiere;
    FlaechenErgebnis r;
    try {
        // The column order must follow FlaechenTier's member order, because each row is built from
        // z[0] to z[6] in that order.
        const db::Recordset rs = ctx.db->query(QStringLiteral(
            "SELECT Lebensnr, Tiername, StallPlatz, Geschlecht, Geburtsdatum, Zugangsdatum, Abgangsdatum FROM Tierdaten ORDER BY ID"));
        tiere.reserve(rs.recordCount());
        for (const auto &z : rs.rows())
            tiere.append(FlaechenTier{z[0], z[1], z[2], z[3], z[4], z[5], z[6]});
    } catch (const db::DbError &err) {
        // A database error ends the run before any calculation, and the reference day is chosen
        // the same way gruenflaecheberechnen chooses it.
        r.meldung = fehlergrund(err, QStringLiteral("Das Lesen der Tierdaten"));
        r.befunde.add(r.meldung);
        r.datum = datumlesen(datum).isValid() ? datum : ctx.Arbeitsdatum;
        return r;
    }
    r = gruenflaecheberechnen(e, datum, ctx.Arbeitsdatum, tiere, fortschritt);
    // Without a usable class there is nothing to write; meldung is already set.
    if (!r.ausgefuehrt)
        return r;
    // Listendatei names LISTE.TXT before the report head is written; if opening fails without a
    // message of its own, the message names this path.
    ctx.Listendatei = ctx.path(QStringLiteral("LISTE.TXT"));
    ListFileWriter liste = berichtskopfschreiben(ctx);
    if (!liste.isOpen()) {
        r.ausgefuehrt = false;
        r.meldung = liste.errorString().isEmpty()
                        ? QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(ctx.Listendatei)
                        : liste.errorString();
        r.befunde.add(r.meldung);
        return r;
    }
    for (const QString &zeile : r.zeilen)
        liste.line(zeile);
    // A failing close makes the run a failure, although the lines are still kept in r.zeilen.
    if (!liste.close()) {
        r.ausgefuehrt = false;
        r.meldung = liste.errorString();
        r.befunde.add(r.meldung);
    }
    return r;
}

} // namespace kerfa::feeding
