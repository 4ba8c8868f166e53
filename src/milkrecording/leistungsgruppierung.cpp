/*
 * Performance grouping: reading and writing the settings file, checking typed group-table cells,
 * and the run itself. gruppieren joins tests with animals, averages each animal's values, sorts
 * the animals and lists each one in every band whose half-open milk range holds its average.
 * Alongside the rows it builds two parallel lists, animal IDs and group names, which
 * gruppenSpeichern writes back in one transaction. gruppieren expects options that have passed
 * laufPruefen.
 */
#include "leistungsgruppierung.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/numberformat.h"
#include "core/ziffern.h"

#include <QFile>

#include <algorithm>

namespace kerfa::milkrecording {

namespace {

// A number becomes its text with a trailing blank, plus a leading blank when it is not negative: 2
// gives " 2 ", -1 gives "-1 ".
QString zahlzeile(int n)
{
    // A whole number with its sign place and one blank after it.
    return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + QLatin1Char(' ');
}

// The number of a file line, or -1 when the line holds no whole number.
int zahlLesen(const QString &zeile)
{
    bool ok = false;
    // The line is trimmed before parsing, so " 2 " reads back as 2. A genuine -1 cannot be told
    // from a failure, but callers accept only 0..2 or 0/1 anyway.
    const int n = zeile.trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool hatZeilenumbruchOderTab(const QString &text)
{
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

} // namespace

// ---- Settings file ----

QString einstellungsdateiName()
{
    // Only the file name; callers supply the folder.
    return QStringLiteral("KB_MLPLeistungsgruppierung.K90");
}

QByteArray einstellungenKodieren(const Gruppierungsoptionen &o)
{
    QStringList zeilen;
    // Line order: booking mode, sort order, period start, period end, the 11 box states, then one
    // line per group. Decoding relies on these fixed indexes.
    zeilen << zahlzeile(o.buchungen) << zahlzeile(o.sortierung) << o.von << o.bis;
    for (bool b : o.spalten)
        zeilen << zahlzeile(b ? 1 : 0);
    for (const Leistungsgruppe &g : o.gruppen)
        zeilen << g.name + QLatin1Char('\t') + g.von + QLatin1Char('\t') + g.bis;
    QString text;
    for (const QString &z : std::as_const(zeilen))
        text += z + QStringLiteral("\r\n");
    return encodeCp1252(text);
}

Gruppierungsoptionen einstellungenDekodieren(const QByteArray &bytes)
{
    Gruppierungsoptionen o;
    QString text = decodeCp1252(bytes);
    // CR LF must be replaced before a lone CR. In the other order each CR LF would become two
    // breaks, and the resulting empty lines would shift every later index.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // The final CR LF leaves one empty trailing element, which is dropped here.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    // Only 0..2 is taken; a line reading 5 or holding text keeps the default.
    auto index = [&](int i, int &ziel) {
        if (i < zeilen.size()) {
            const int n = zahlLesen(zeilen.at(i));
            if (n >= 0 && n <= 2)
                ziel = n;
        }
    };
    index(0, o.buchungen);
    index(1, o.sortierung);
    if (zeilen.size() > 2)
        o.von = zeilen.at(2).left(10);
    if (zeilen.size() > 3)
        o.bis = zeilen.at(3).left(10);
    for (int k = 0; k < SpaltenAnzahl; ++k) {
        if (4 + k < zeilen.size()) {
            const int n = zahlLesen(zeilen.at(4 + k));
            if (n == 0 || n == 1)
                o.spalten[size_t(k)] = n == 1;
        }
    }
    // Group lines start at index 15. Extra TAB fields are ignored, the name is cut to 20
    // characters, and rows with an empty name are skipped. Duplicate names are not filtered here.
    for (int i = 4 + SpaltenAnzahl; i < zeilen.size(); ++i) {
        const QStringList teile = zeilen.at(i).split(QLatin1Char('\t'));
        if (teile.size() < 3)
            continue;
        Leistungsgruppe g{teile.at(0).trimmed().left(20), teile.at(1).trimmed(), teile.at(2).trimmed()};
        if (g.name.isEmpty())
            continue;
        o.gruppen.append(g);
    }
    return o;
}

Gruppierungsoptionen einstellungenLesen(const QString &pfad)
{
    QFile f(pfad);
    // Any open failure, not only a missing file, yields the defaults.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return einstellungenDekodieren(f.readAll());
}

bool einstellungenSchreiben(const QString &pfad, const Gruppierungsoptionen &o, QString *fehler)
{
    return writeFileAtomically(pfad, einstellungenKodieren(o), fehler);
}

// ---- Group table ----

QString gruppeneintragPruefen(int spalte, QString &text, const QStringList &andereNamen, const QString &zeilenumbruch)
{
    // Most refusals add the ESC hint; the duplicate-name message does not.
    const QString esc = zeilenumbruch + zeilenumbruch + QStringLiteral("Mit ESC brechen Sie die Eingabe ab!");
    // The text is trimmed in place even when the entry is refused.
    text = text.trimmed();
    // A TAB or a line break would split the row in the settings file.
    if (hatZeilenumbruchOderTab(text))
        return QStringLiteral("Tabulatoren und Zeilenumbrüche sind in den Leistungsgruppen nicht erlaubt!") + esc;
    // Column 1 is the name. The name is cut to 20 characters before the duplicate check, so two
    // names that differ only after the 20th character count as duplicates.
    if (spalte == 1) {
        if (text.isEmpty())
            return QStringLiteral("Die Leistungsgruppe muß eingegeben werden!") + esc;
        text = text.left(20);
        if (andereNamen.contains(text))
            return QStringLiteral("Die Leistungsgruppe wurde bereits einmal eingegeben. Doppeleingaben sind nicht erlaubt!");
        return {};
    }
    // Bounds are checked only for being non-empty and not starting with '-'. A text such as "abc"
    // passes and later reads as 0 in grenzwert.
    if (text.isEmpty() || text.startsWith(QLatin1Char('-')))
        return QStringLiteral("Die Mengen von... bis... müssen größer oder gleich 0 sein!") + esc;
    return {};
}

double grenzwert(const QString &text)
{
    QString t = text;
    // Example: "12,5" becomes "12.5", which reads as 12.5.
    kommazupunkt(t);
    return fuehrendeZahl(t, Zahlform::Dezimal);
}

void gruppenNachNameSortieren(QVector<Leistungsgruppe> &gruppen)
{
    // The sort is stable, so equal names keep their order. QString comparison is by code unit, so
    // "Z" sorts before "a".
    std::stable_sort(gruppen.begin(), gruppen.end(),
                     [](const Leistungsgruppe &a, const Leistungsgruppe &b) { return a.name < b.name; });
}

// ---- The run ----

void standardspaltenSetzen(Gruppierungsoptionen &o)
{
    auto &s = o.spalten;
    // The two box ranges are handled independently: with every box off, boxes 0..2 and 3..10 all
    // become ticked.
    if (!s[0] && !s[1] && !s[2])
        s[0] = s[1] = s[2] = true;
    if (std::none_of(s.begin() + 3, s.end(), [](bool b) { return b; }))
        std::fill(s.begin() + 3, s.end(), true);
}

QString laufPruefen(const Gruppierungsoptionen &o, const QString &zeilenumbruch)
{
    QString gruende;
    // Period dates are checked only in period mode (buchungen 1); an empty group table is refused
    // in any mode.
    if (o.buchungen == 1) {
        const QDate von = datumlesen(o.von);
        const QDate bis = datumlesen(o.bis);
        if (!von.isValid() || !bis.isValid())
            gruende += QStringLiteral("...die Datumeingaben für den Zeitraum nicht korrekt sind.") + zeilenumbruch;
        else if (von > bis)
            gruende += QStringLiteral("...der 'Zeitraum von' größer ist als der 'Zeitraum bis'") + zeilenumbruch;
    }
    if (o.gruppen.isEmpty())
        gruende += QStringLiteral("...noch keine Leistungsgruppen definiert sind.");
    if (gruende.isEmpty())
        return {};
    return QStringLiteral("Die Daten können nicht gelistet werden, weil...") + zeilenumbruch + zeilenumbruch + gruende;
}

void benoetigteSpaltenSetzen(Gruppierungsoptionen &o)
{
    // Write-back forces boxes 0 and 3. Box 3 also brings the "L-Gruppe neu" column into the
    // listing.
    if (o.ersetzen)
        o.spalten[0] = o.spalten[3] = true;
    if (o.sortierung == 0)
        o.spalten[0] = true;
    else if (o.sortierung == 1)
        o.spalten[1] = true;
    else if (o.sortierung == 2)
        o.spalten[3] = true;
}

Gruppierungsergebnis gruppieren(db::Database &db, const Gruppierungsoptionen &o)
{
    Gruppierungsergebnis erg;
    QString sql = QStringLiteral(
        "SELECT Tierdaten.ID, Tierdaten.Lebensnr, Tierdaten.Tiername, Tierdaten.StallPlatz, Tierdaten.Leistungsgruppe, "
        "MLPDaten.Menge, MLPDaten.Fett, MLPDaten.Eiweiss, MLPDaten.Lactose, MLPDaten.Zellzahl, MLPDaten.Harnstoff, "
        "MLPDaten.Bakterienzahl FROM Tierdaten, MLPDaten WHERE Tierdaten.ID = MLPDaten.Kennung");
    QVariantList params;
    if (o.buchungen == 1) {
        // Both period ends are inclusive.
        sql += QStringLiteral(" AND MLPDaten.Datum >= ? AND MLPDaten.Datum <= ?");
        params << datumlesen(o.von) << datumlesen(o.bis);
    }
    // Per animal, not per ear tag: two animals sharing a tag stay two entries.
    sql += QStringLiteral(" ORDER BY Tierdaten.Lebensnr, Tierdaten.ID, MLPDaten.Datum, MLPDaten.ID");

    struct Eintrag
    {
        qint64 id = 0;
        QStringList zellen;   // the eleven cells
        double menge = 0;     // cell 5 read back
        bool mitMenge = false; // the animal has a milk value: one without is in no band
    };
    QVector<Eintrag> arbeitsliste;

    qint64 aktuell = 0;
    QString lnr, name, stall, gruppe;
    // The seven values of query columns 5..11 (milk through bacteria), summed in single precision.
    std::array<float, 7> summen{};
    // Per value the tests that have it: an empty value is missing, not 0, and leaves its average
    // (an average over no value is an empty cell).
    std::array<int, 7> mitWert{};
    // The number of rows gathered for the current animal; abschliessen ignores an animal with
    // none.
    int anzahl = 0;
    auto abschliessen = [&] {
        if (anzahl <= 0)
            return;
        std::array<float, 7> m{};
        for (size_t k = 0; k < m.size(); ++k)
            m[k] = mitWert[k] > 0 ? summen[k] / float(mitWert[k]) : 0.0f;
        const auto zelle = [&](size_t k, const QString &text) { return mitWert[k] > 0 ? text : QString(); };
        Eintrag e;
        e.id = aktuell;
        // Milk is shown with one decimal, cell count with none, and the rest with two.
        const QString menge = zelle(0, formatGerman(m[0], 1, false, Rounding::HalfAwayFromZero, Precision::Single));
        e.zellen = {lnr,   name, stall, gruppe, menge, zelle(1, zahl2(m[1])), zelle(2, zahl2(m[2])), zelle(3, zahl2(m[3])),
                    zelle(4, formatGerman(m[4], 0, false, Rounding::HalfAwayFromZero, Precision::Single)),
                    zelle(5, zahl2(m[5])), zelle(6, zahl2(m[6]))};
        // The band test uses the rounded text, not the raw average. Example: 24.96 shows as
        // "25,0", reads back as 25.0, and lands in a 25–30 band rather than a 20–25 one.
        e.menge = grenzwert(menge);
        e.mitMenge = mitWert[0] > 0;
        arbeitsliste.append(e);
        // The accumulators are reset so the next animal starts from zero.
        summen.fill(0);
        mitWert.fill(0);
        anzahl = 0;
    };
    // Marks that no row has arrived yet, so the first row does not flush an empty animal with ID
    // 0.
    bool erste = true;
    db.forEachRow(sql, params, [&](const db::RowReader &r) {
        const qint64 id = r.integer(0);
        if (!erste && id != aktuell)
            abschliessen();
        erste = false;
        // In latest-test mode the sums are cleared before every row, so only the last row of each
        // animal, its newest test, remains. Example: three tests leave only the third.
        if (o.buchungen == 2) {
            summen.fill(0);
            mitWert.fill(0);
            anzahl = 0;
        }
        aktuell = id;
        lnr = feldtext(r.value(1));
        name = feldtext(r.value(2));
        stall = feldtext(r.value(3));
        gruppe = feldtext(r.value(4));
        for (int k = 0; k < 7; ++k) {
            // A null value is skipped rather than counted as 0.
            if (!r.isNull(5 + k)) {
                summen[size_t(k)] += float(r.value(5 + k).toDouble());
                ++mitWert[size_t(k)];
            }
        }
        ++anzahl;
    });
    // With no rows at all, the result is returned with testsGefunden false and an empty list.
    if (erste)
        return erg;
    // Flushes the last animal, which no ID change closes.
    abschliessen();
    erg.testsGefunden = true;

    // Cells are compared as text and the sort is stable, so ties keep the query's ear-tag and ID
    // order; for example "10" sorts before "9".
    auto nachZelle = [&](int zelle) {
        std::stable_sort(arbeitsliste.begin(), arbeitsliste.end(), [zelle](const Eintrag &a, const Eintrag &b) {
            return a.zellen.at(zelle) < b.zellen.at(zelle);
        });
    };
    if (o.sortierung == 0)
        nachZelle(0);
    else if (o.sortierung == 1)
        nachZelle(1);
    else
        std::stable_sort(arbeitsliste.begin(), arbeitsliste.end(),
                         [](const Eintrag &a, const Eintrag &b) { return a.menge > b.menge; });

    // Both tables are indexed by box 0..10, one entry per box.
    static const char *const schluessel[] = {"lebensnr", "tiername", "stallplatz", "lgr1", "menge", "fett",
                                             "eiw",      "lactose",  "zellzahl",   "harnstoff", "bakterien"};
    static const char *const titel[] = {"Lebensnr", "Tiername", "StallPlatz", "L-Gruppe alt", "Menge(kg)", "Fett%",
                                        "Eiweiss%", "Lactose%", "Zellzahl",   "Harnstoff", "Bakterien"};
    output::Ergebnisliste &liste = erg.liste;
    for (int k = 0; k < SpaltenAnzahl; ++k) {
        if (!o.spalten[size_t(k)])
            continue;
        // Columns from milk onward (box 4 and up) are right-aligned.
        liste.spalteHinzufuegen(QLatin1String(schluessel[k]), QLatin1String(titel[k]), k >= 4 ? output::Rechts : output::Links);
        if (k == 3)
            liste.spalteHinzufuegen(QStringLiteral("lgr2"), QStringLiteral("L-Gruppe neu"));
    }
    // The list runs band by band in group-table order; within a band, animals appear in work-list
    // order.
    for (const Leistungsgruppe &g : o.gruppen) {
        const double unten = grenzwert(g.von);
        const double oben = grenzwert(g.bis);
        int imBand = 0;
        for (const Eintrag &e : std::as_const(arbeitsliste)) {
            // A band is half-open. With bands 0–20 and 20–30, an average of 20.0 goes only to the
            // second. Overlapping bands list an animal in each of them, and a band whose lower
            // bound is not below its upper bound matches nothing.
            if (!e.mitMenge || !(unten <= e.menge && e.menge < oben))
                continue;
            QStringList zeile;
            for (int k = 0; k < SpaltenAnzahl; ++k) {
                if (!o.spalten[size_t(k)])
                    continue;
                // The band name is inserted after cell 3, matching the header's "lgr2" column.
                zeile << e.zellen.at(k);
                if (k == 3)
                    zeile << g.name;
            }
            liste.zeileHinzufuegen(zeile);
            // One entry per listed row keeps tierIds and gruppenNamen aligned with the list rows.
            erg.tierIds << e.id;
            erg.gruppenNamen << g.name;
            ++imBand;
        }
        // An empty band adds neither a count row nor a blank row.
        if (imBand > 0) {
            liste.zeileHinzufuegen(QStringList{QStringLiteral("Anzahl:  ") + QString::number(imBand)});
            liste.zeileHinzufuegen(QStringList{});
            // Two placeholders cover the count row and the blank row, so the indexes stay aligned.
            erg.tierIds << 0 << 0;
            erg.gruppenNamen << QString() << QString();
        }
    }
    return erg;
}

bool gruppenSpeichern(AppContext &app, const Gruppierungsergebnis &ergebnis, QString *fehler)
{
    try {
        // Every update runs inside this transaction, and commit is reached only after the last
        // one; an exception skips it.
        db::Transaction alles(*app.db);
        // Every animal's group is cleared first, so animals in no band end up with an empty group.
        app.db->exec(QStringLiteral("UPDATE Tierdaten SET Leistungsgruppe = ?"), {QString()});
        db::PreparedStatement setzen(*app.db, QStringLiteral("UPDATE Tierdaten SET Leistungsgruppe = ? WHERE ID = ?"));
        for (int i = 0; i < ergebnis.tierIds.size(); ++i) {
            const qint64 id = ergebnis.tierIds.at(i);
            // ID 0 marks count and blank rows, which are skipped.
            if (id <= 0)
                continue;
            // A later row for the same ID overwrites an earlier one, so with overlapping bands the
            // band that comes later in the table wins.
            setzen.exec({ergebnis.gruppenNamen.value(i).left(20).trimmed(), id});
        }
        alles.commit();
    } catch (const std::exception &e) {
        // The message is optional; a null pointer just gets false.
        if (fehler)
            *fehler = QStringLiteral("Die Leistungsgruppen konnten nicht gespeichert werden; die bisherigen Gruppen "
                                     "bleiben unverändert.")
                + app.Zeilenumbruch + app.Zeilenumbruch + fehlergrund(e, QStringLiteral("Die Leistungsgruppen"));
        return false;
    }
    return true;
}

QString keineDatenText()
{
    return QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
}

QString ersetzenFrage()
{
    return QStringLiteral("Sie haben ausgewählt, die bisherige Leistungsgruppen durch die neuen zu ersetzen. Sollen die "
                          "Leistungsgruppen wirklich aktualisiert werden?");
}

} // namespace kerfa::milkrecording
