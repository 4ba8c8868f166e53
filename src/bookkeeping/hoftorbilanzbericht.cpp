/*
 * Writes the nutrient balance of a fiscal year to the list file in one of three layouts: totals
 * per booking kind with the nutrient comparison, sums per product within each kind, or every
 * single booking under its kind's heading. hoftorbilanzerstellen checks that bookings exist and
 * that the area is above 0, then keeps the records that have a kind. It opens the file with the
 * report head, writes the year and area lines, and hands the writer to one layout. The result
 * carries a refusal, a file error, or geschrieben after a successful close.
 */
#include "bookkeeping/hoftorbilanzbericht.h"

#include "bookkeeping/hoftorbilanzdateien.h"
#include "bookkeeping/hoftorbilanzzahlen.h"
#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/listfile.h"

#include <array>

namespace kerfa::bookkeeping {

namespace {

using Summen = std::array<std::array<float, 11>, 4>; // nutrient by kind column (10 = comparison)

QString striche(int n)
{
    return QString(n, QLatin1Char('-'));
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Heading text of a kind in the report by product (26 characters).
QString produktberichtArt(int art)
{
    // Kinds 0, 1, 2 and 4 have their own wording; every other kind takes its general text brought
    // to 26 characters by aufLaenge, which keeps the columns after it aligned.
    switch (art) {
    case 0: return QStringLiteral("Abfuhr tier.Produkte      ");
    case 1: return QStringLiteral("Abfuhr pflanzl. Produkte  ");
    case 2: return QStringLiteral("Verkauf Wirtschaftsdünger ");
    case 4: return QStringLiteral("Zufuhr Tiere              ");
    default: return aufLaenge(buchungsartText(art), 26);
    }
}

QString einzelberichtKopf(int art)
{
    // Most kinds end with the eight nutrient columns; kinds 3 and 9 have their own N-only columns
    // instead.
    const QString naehrstoffe = QStringLiteral("    N/dt P2O5/dt  K2O/dt  MgO/dt    GesN GesP2O5  GesK2O  GesMgO");
    switch (art) {
    case 0: return QStringLiteral("Abfuhr tier.Produkte      Datum       AnzTier Gew(dt) Ges(dt)") + naehrstoffe;
    case 1: return QStringLiteral("Abfuhr pflanzl. Produkte  Datum       Anb(ha) Ertr/ha  Ertrag") + naehrstoffe;
    case 2: return QStringLiteral("Verkauf Wirtschaftsdünger Datum      Meng(dt)") + naehrstoffe;
    case 3: return QStringLiteral("N-Verluste (Tierart)      Datum        Anzahl   Lager  Ausbr.   N/Anz    GesN");
    case 4: return QStringLiteral("Zufuhr Tiere              Datum      AnzTiere Gew(dt) Ges(dt)") + naehrstoffe;
    case 9: return QStringLiteral("Zufuhr Leguminosen        Datum       Anb(ha) Ertr/ha  Ertrag    N/dt    GesN");
    default: return aufLaenge(buchungsartText(art), 26) + QStringLiteral("Datum      Meng(dt)") + naehrstoffe;
    }
}

bool nurStickstoff(int art)
{
    // Kinds 3 (N losses) and 9 (legume supply) carry nitrogen only, so their rows have one
    // per-hectare column and one total column.
    return art == 3 || art == 9;
}

// Per hectare and total of the kind's nutrients (N only for kinds 3 and 9), each `breite` wide.
QString werteJeHaUndGesamt(const std::array<float, 4> &werte, float flaeche, bool nurN, int breite)
{
    // Example: N 200 on 20 ha gives 10 per hectare, then 200 as the total. flaeche is above 0
    // because berichtPruefen has passed.
    QString text;
    const int anzahl = nurN ? 1 : 4;
    for (int i = 0; i < anzahl; ++i)
        text += zahlRechts(werte[std::size_t(i)] / flaeche, breite);
    for (int i = 0; i < anzahl; ++i)
        text += zahlRechts(werte[std::size_t(i)], breite);
    return text;
}

std::array<float, 4> spalte(const Summen &s, int k)
{
    return {s[0][std::size_t(k)], s[1][std::size_t(k)], s[2][std::size_t(k)], s[3][std::size_t(k)]};
}

void gesamtuebersicht(ListFileWriter &liste, const QVector<Hoftorbuchung> &buchungen, float flaeche)
{
    // s starts at zero and is indexed by b.art(), so every kind must lie in 0..9.
    Summen s{};
    for (const Hoftorbuchung &b : buchungen)
        for (std::size_t i = 0; i < 4; ++i)
            s[i][std::size_t(b.art())] += b.ges[i];
    // The comparison is supply (kinds 4 to 9) minus removal (kinds 0 to 3), per nutrient: supply N
    // 500 and removal N 320 give 180; a negative value means more was removed than supplied.
    for (std::size_t i = 0; i < 4; ++i) {
        float zufuhr = 0, abfuhr = 0;
        for (std::size_t k = 4; k <= 9; ++k)
            zufuhr += s[i][k];
        for (std::size_t k = 0; k <= 3; ++k)
            abfuhr += s[i][k];
        s[i][10] = zufuhr - abfuhr;
    }
    liste.line(QStringLiteral("Art der Abfuhr/Zufuhr              N     P2O5      K2O      MgO        N     P2O5      K2O      MgO"));
    liste.line(blanks(31) + QStringLiteral("je ha    je ha    je ha    je ha   Gesamt   Gesamt   Gesamt   Gesamt"));
    liste.line(striche(99));
    // Dividers close the removal block after kind 3 and the supply block after kind 9, so the
    // comparison row stands last.
    for (int k = 0; k <= 10; ++k) {
        const QString bezeichnung = k == 10 ? QStringLiteral("Nährstoffvergleich") : buchungsartText(k);
        liste.line(aufLaenge(bezeichnung, 27) + werteJeHaUndGesamt(spalte(s, k), flaeche, false, 9));
        if (k == 3 || k == 9)
            liste.line(striche(99));
    }
}

// Works on runs of consecutive bookings: the input must be ordered by kind and, within a kind, by
// product, or a kind or product that comes back after a break opens a second block or line.
void buchungsuebersicht(ListFileWriter &liste, const QVector<Hoftorbuchung> &buchungen, float flaeche)
{
    std::array<float, 4> artSumme{};
    std::array<float, 4> produktSumme{};
    int aktuelleArt = -1;
    // Closes a kind block: a divider, then "Summe" padded to the 26-character label width with the
    // kind's sums, then three empty lines; artSumme restarts.
    auto summenblock = [&] {
        liste.line(striche(98));
        liste.line(QStringLiteral("Summe") + blanks(21) + werteJeHaUndGesamt(artSumme, flaeche, nurStickstoff(aktuelleArt), 9));
        liste.line().line().line();
        artSumme = {};
    };
    for (qsizetype n = 0; n < buchungen.size(); ++n) {
        const Hoftorbuchung &b = buchungen.at(n);
        const int art = b.art();
        if (art != aktuelleArt) {
            if (n > 0)
                summenblock();
            aktuelleArt = art;
            if (art == 3 || art == 9) {
                liste.line(art == 3 ? QStringLiteral("N-Verluste (Tierart)              N        N")
                                    : QStringLiteral("Zufuhr Leguminosen                N        N"));
                liste.line(blanks(26) + QStringLiteral("    je ha   Gesamt"));
            } else {
                liste.line(produktberichtArt(art) +
                           QStringLiteral("        N     P2O5      K2O      MgO        N     P2O5      K2O      MgO"));
                liste.line(blanks(26) +
                           QStringLiteral("    je ha    je ha    je ha    je ha   Gesamt   Gesamt   Gesamt   Gesamt"));
            }
            liste.line(striche(98));
        }
        for (std::size_t i = 0; i < 4; ++i) {
            artSumme[i] += b.ges[i];
            produktSumme[i] += b.ges[i];
        }
        const bool letzte = n + 1 == buchungen.size();
        // A product line is written at the last booking of a run with the same product and kind.
        // Example: kind 1 with products A, A, B writes A with the sum of two bookings, then B.
        if (letzte || buchungen.at(n + 1).produkt != b.produkt || buchungen.at(n + 1).art() != art) {
            liste.line(aufLaenge(b.produkt, ProduktLaenge) + QLatin1Char(' ') +
                       werteJeHaUndGesamt(produktSumme, flaeche, nurStickstoff(art), 9));
            produktSumme = {};
        }
        if (letzte)
            summenblock();
    }
}

// Every kind gets its heading even without bookings; the whole list is scanned once per kind,
// keeping the input order.
void einzelbuchungen(ListFileWriter &liste, const QVector<Hoftorbuchung> &buchungen)
{
    for (int art = 0; art < Buchungsarten; ++art) {
        const QString kopf = einzelberichtKopf(art);
        liste.line(kopf);
        liste.line(striche(int(kopf.size())));
        for (const Hoftorbuchung &b : buchungen) {
            if (b.art() != art)
                continue;
            QString zeile = aufLaenge(b.produkt, ProduktLaenge) + QLatin1Char(' ') + aufLaenge(b.datum, DatumLaenge) +
                            QLatin1Char(' ');
            // Kinds 0, 1 and 4 print all of wert and then all of ges, as their headings list them.
            if (art == 0 || art == 1 || art == 4) {
                for (float w : b.wert)
                    zeile += zahlRechts(w, 8);
                for (float g : b.ges)
                    zeile += zahlRechts(g, 8);
            } else if (nurStickstoff(art)) {
                for (std::size_t i = 0; i < 4; ++i)
                    zeile += zahlRechts(b.wert[i], 8);
                zeile += zahlRechts(b.ges[0], 8);
            } else {
                // Other kinds print the quantity wert[0], the four per-dt values wert[3] to
                // wert[6], then the four totals; wert[1] and wert[2] are not shown.
                zeile += zahlRechts(b.wert[0], 8);
                for (std::size_t i = 3; i < 7; ++i)
                    zeile += zahlRechts(b.wert[i], 8);
                for (float g : b.ges)
                    zeile += zahlRechts(g, 8);
            }
            liste.line(zeile);
        }
        liste.line().line();
    }
}

} // namespace

QString berichtPruefen(const Jahresdatei &jahr, const QString &flaeche)
{
    // Returns the first failing check as the only message: no bookings, then an area whose leading
    // number is not above 0 (e.g. "0 ha"). An empty result lets the report be written.
    if (jahr.buchungszahl() == 0)
        return QStringLiteral("Im aktuellen Wirtschaftsjahr wurden keine Buchungen gefunden!");
    if (!(zahlAmAnfang(flaeche) > 0))
        return QStringLiteral("Die zu berechnende Größe muß größer als 0 Hektar sein");
    return {};
}

QString produktberichtHinweis()
{
    return QStringLiteral("Vor der Berechnung der Düngeverordnung und Auflistung einer Buchungsübersicht werden die "
                          "Datensätze Produkt-Sortiert");
}

BerichtErgebnis hoftorbilanzerstellen(AppContext &ctx, const Jahresdatei &jahr, const QString &jahrName,
                                      const QString &flaeche, int index)
{
    BerichtErgebnis e;
    // A refusal returns before the list file is touched, with geschrieben left false.
    e.meldung = berichtPruefen(jahr, flaeche);
    if (!e.meldung.isEmpty())
        return e;
    // The area keeps its typed text for the heading, while its leading number divides the
    // per-hectare figures.
    const float ha = zahlAmAnfang(flaeche);
    QVector<Hoftorbuchung> buchungen;
    for (const Hoftorbuchung &b : jahr.alleLesen())
        if (b.art() >= 0) // a damaged or foreign record has no column in the kind sums
            buchungen << b;

    // The path is stored before opening, so e.listendatei names the file even when opening fails.
    ctx.Listendatei = ctx.path(QStringLiteral("LISTE.TXT"));
    e.listendatei = ctx.Listendatei;
    ListFileWriter liste = berichtskopfschreiben(ctx);
    if (!liste.isOpen()) {
        e.fehler = liste.errorString();
        return e;
    }
    liste.line(QStringLiteral("Nährstoffbilanz des Wirtschaftsjahres ") + jahrName);
    liste.line(QStringLiteral("Die bewirtschaftete Fläche beträgt ") + flaeche.trimmed() + QStringLiteral(" ha"));
    liste.line().line();
    // Index 0 gives the overview, 1 the per-product sums, and any other value the single bookings.
    if (index == 0)
        gesamtuebersicht(liste, buchungen, ha);
    else if (index == 1)
        buchungsuebersicht(liste, buchungen, ha);
    else
        einzelbuchungen(liste, buchungen);
    // geschrieben is set only after the writer closed without error; a failed close returns the
    // writer's error text instead.
    if (!liste.close()) {
        e.fehler = liste.errorString();
        return e;
    }
    e.geschrieben = true;
    return e;
}

} // namespace kerfa::bookkeeping
