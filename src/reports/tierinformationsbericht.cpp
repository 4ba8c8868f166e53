/*
 * Builds the animal information report and the helpers its dialog uses. The report lists the
 * chosen Tierdaten fields in one of three forms: a table with one row per animal, a section per
 * animal holding its bookings from each chosen event table, or an event report with one dated line
 * per booking. The options are corrected in place first, and any notice about a conflict travels
 * with the result in hinweise. The per-animal forms read the animal IDs once in final order, then
 * handle them in portions. Each portion's animal rows and bookings are read with the IDs bound as
 * parameters and written out animal by animal.
 */
#include "tierinformationsbericht.h"

#include "core/kxsubs.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace kerfa::reports {

using db::JetType;

// The nine event tables in dialog order: title, table name, section heading and event-report
// label. The index is the checkbox index in TierinfoOptionen::tabellen; the feed table has no
// label, and the event report leaves it out.
const std::array<TierinfoTabelle, 9> &tierinfoTabellen()
{
    static const std::array<TierinfoTabelle, 9> t = {{
        {"Rindern-Daten", "Rindern", "Rinderndaten", "Rindern"},
        {"Besamungen", "Besamung", "Besamungen", "Besamung"},
        {"Trächtigkeitsfeststellungen", "Traechtigkeitsfeststellung", "Trächtigkeitsfestst.", "Trächtigkeitsfeststellung"},
        {"Trockenstellungen", "Trockenstellung", "Trockenstellungen", "Trockenstellung"},
        {"Kalbungen", "Geburtenzugang", "Kalbungen", "Kalbung"},
        {"Gesundheitsdaten", "Gesundheitsdaten", "Gesundheitsdaten", "Gesundheitsdatensatz"},
        {"Termine (nur tierbezogene - keine Arbeitsplantermine)", "Tierbezogenetermine", "Termine", "Terbezogener Termin"},
        {"Futterdaten", "Futterdaten", "Futterdaten", ""},
        {"MLP-Prüfungsergebnisse", "MLPDaten", "MLP-Prüfungsdaten", "MLP-Prüfung"},
    }};
    return t;
}

// Notice used when the tabular form meets checked event tables; the report adds it to hinweise and
// clears the tables.
QString tierinfoFormkonflikt()
{
    return QStringLiteral("Die tierbezogenen Daten können nicht tabellarisch gelistet werden, weil Sie auch "
                          "Bewegungsdaten markiert haben! Die Bewegungsdaten werden deshalb wieder deaktiviert.\n\n"
                          "Falls Sie die Bewegungsdaten listen möchten, dann deaktivieren Sie bitte das Feld "
                          "'Die tierbezogenen Daten tabellarisch listen'.");
}

QStringList tierdatenFelder(db::Database &db)
{
    return db.columns(QStringLiteral("Tierdaten"));
}

QStringList abgangsursachen(db::Database &db)
{
    QStringList out;
    const db::Recordset rs = db.query(QStringLiteral(
        "select distinct Abgangsursache COLLATE NOCASEDE from Tierdaten order by 1 COLLATE DE"));
    for (const auto &row : rs.rows()) {
        // A null cause becomes an empty string, so the contains check keeps a single empty entry
        // even when the column holds both null and empty text.
        const QString v = row[0].isNull() ? QString() : row[0].toString();
        if (!out.contains(v))
            out << v;
    }
    return out;
}

QString tierinfoSortierfeld(const QStringList &felder, int index)
{
    // An index outside the field list, such as -1, falls back to Lebensnr.
    if (index < 0 || index >= felder.size())
        return QStringLiteral("Lebensnr");
    return felder.at(index);
}

void tierinfoEreignisberichtGeklickt(TierinfoOptionen &o)
{
    // The event report leaves the feed table out and is a per-animal form, so choosing it clears
    // the feed table and the tabular form.
    if (o.ereignisbericht) {
        o.tabellen[kFutterdatenBox] = false;
        o.tabellarisch = false;
    }
}

// Checks or clears all nine tables and sets the tabular form to the opposite, since the tabular
// form lists no bookings; while the event report is chosen, checking all skips the feed table.
void tierinfoAlleTabellen(TierinfoOptionen &o, bool alle)
{
    for (int i = 0; i < 9; ++i) {
        if (alle && i == kFutterdatenBox && o.ereignisbericht)
            continue;   // disabled while the event report is chosen: keeps its (cleared) value
        o.tabellen[size_t(i)] = alle;
    }
    o.tabellarisch = !alle;
}

namespace {

// A run of consecutive rows of one animal in a Tabellenauszug: the first row index into zeilen or
// datum, and the count.
struct Buchungsbereich
{
    int erste = 0;
    int anzahl = 0;
};

// One event table read once for all animals: its rows grouped by animal, in date order.
struct Tabellenauszug
{
    Tabellenfelder felder;
    Berichtstabelle kopf;                       // the section title and the field names
    // Sections form: formatted cells. Held in memory whatever their size (a portion bounds it):
    // they are read animal by animal in list order, not in the order they were added.
    Berichtstabelle zeilen{std::numeric_limits<std::size_t>::max()};
    std::vector<int> datum;                     // event report: yyyymmdd, 0 without a date
    // Filled while rows arrive ordered by Kennung, so each animal's rows are contiguous.
    QHash<qint64, Buchungsbereich> jeTier;

    // The rows of one animal; nullptr when the table has none of it.
    const Buchungsbereich *vonTier(qint64 id) const
    {
        const auto it = jeTier.constFind(id);
        return it == jeTier.constEnd() ? nullptr : &*it;
    }
};

// One event table read for the animals of a portion (their IDs in tiere, bound as idWerte).
Tabellenauszug tabelleLesen(db::Database &db, const QString &tabelle, const QString &abschnitt, const Zeitraum &zeitraum,
                            const QSet<qint64> &tiere, const QVariantList &idWerte, const QString &idFragen, bool nurDatum)
{
    Tabellenauszug a;
    a.felder = tabellenfelder(db, tabelle);
    // Row 0 of kopf is the section title and row 1 the field names; both are copied above each
    // animal's bookings.
    a.kopf.zeileHinzufuegen({abschnitt});
    a.kopf.zeileHinzufuegen(a.felder.namen);
    // Column positions of Kennung and Datum within select *, found through the table's own
    // spelling of the names.
    const int kennung = int(a.felder.namen.indexOf(feldname(a.felder, QStringLiteral("Kennung"))));
    const int datum = int(a.felder.namen.indexOf(feldname(a.felder, QStringLiteral("Datum"))));
    const SqlTeil zeit = zeitraumBedingung(zeitraum, QStringLiteral("Datum"));
    // The ID placeholders come before the time-range condition, so idWerte must precede zeit.werte
    // in werte below.
    const QString sql = QStringLiteral("select * from %1 where Kennung in (%2)%3 order by Kennung, Datum, ID")
                            .arg(db::quoteIdentifier(tabelle), idFragen,
                                 zeit.sql.isEmpty() ? QString() : QStringLiteral(" and ") + zeit.sql);
    QVariantList werte = idWerte;
    werte.append(zeit.werte);
    const int n = int(a.felder.namen.size());
    // A test day's value that was not measured is an empty cell, not "0,00".
    const bool leer = ohneWertLeer(tabelle);
    qint64 letztes = 0;
    bool begonnen = false;
    int zeile = 0;
    db.forEachRow(sql, werte, [&](const db::RowReader &r) {
        // Rows without an animal, or of an animal outside the portion, are skipped and do not
        // advance zeile.
        if (r.isNull(kennung))
            return;
        const qint64 k = r.integer(kennung);
        if (!tiere.contains(k))
            return;
        // A new Kennung opens a range at the current row count; the order by Kennung means an
        // animal's rows never return later.
        if (!begonnen || k != letztes) {
            a.jeTier.insert(k, {zeile, 0});
            letztes = k;
            begonnen = true;
        }
        ++a.jeTier[k].anzahl;
        // zeile counts the kept rows, so it indexes datum in event mode and zeilen otherwise.
        ++zeile;
        if (nurDatum) {
            const QDate d = r.date(datum);
            // A valid date becomes year * 10000 + month * 100 + day, which as an integer sorts in
            // date order; a missing date is 0 and sorts first.
            a.datum.push_back(d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0);
            return;
        }
        a.zeilen.zeileBeginnen();
        for (int c = 0; c < n; ++c)
            a.zeilen.zelle(zelltextFormatiert(zeilenwert(r, c, a.felder.typen[size_t(c)]), a.felder.typen[size_t(c)], leer));
    });
    return a;
}

QString datumstext(int yyyymmdd)
{
    // Reverses that encoding into zero-padded dd.mm.yyyy; 0 gives an empty cell.
    if (yyyymmdd == 0)
        return {};
    return QStringLiteral("%1.%2.%3")
        .arg(yyyymmdd % 100, 2, 10, QLatin1Char('0'))
        .arg((yyyymmdd / 100) % 100, 2, 10, QLatin1Char('0'))
        .arg(yyyymmdd / 10000, 4, 10, QLatin1Char('0'));
}

} // namespace

Berichtsausgang tierinformationsbericht(TierinfoOptionen &o, db::Database &db, const Fortschritt &fortschritt,
                                        int tiereJePortion)
{
    // Notices collected along the way; they go with every result, an error included.
    QStringList hinweise;
    QString schritt = QStringLiteral("Das Lesen der Felder von Tierdaten");
    try {
        const Tabellenfelder tierfelder = tabellenfelder(db, QStringLiteral("Tierdaten"));

        // 1. Fields: those of Tierdaten that are chosen, in the table's order; none chooses all.
        QStringList felder;
        // Choices match without regard to case, but the table's order and spelling are used; if
        // nothing matches, all fields are taken and written back to the options.
        for (const QString &f : tierfelder.namen)
            if (o.felder.contains(f, Qt::CaseInsensitive))
                felder << f;
        if (felder.isEmpty()) {
            felder = tierfelder.namen;
            o.felder = felder;
        }

        // 2. Checks.
        Findings befunde = zeitraumPruefen(o.zeitraum);
        // Selecting by departure cause with a blank cause is a finding, and any finding stops the
        // report before a query runs.
        if (o.tierauswahl.option == int(Tierwahl::Abgangsursache) && o.tierauswahl.abgangsursache.trimmed().isEmpty())
            befunde.add(kKeineAbgangsursache);
        if (!befunde.isEmpty())
            return befundAusgang(befunde);

        // 3. Form conflicts.
        const bool irgendeineTabelle = std::any_of(o.tabellen.begin(), o.tabellen.end(), [](bool b) { return b; });
        // Tabular form plus checked tables: the tables are cleared, tierinfoAlleTabellen with
        // false keeps the tabular form on, and the notice is kept.
        if (o.tabellarisch && irgendeineTabelle) {
            hinweise << tierinfoFormkonflikt();
            tierinfoAlleTabellen(o, false);
        }
        // The tabular form excludes the event report, and the event report excludes the feed
        // table, whatever the dialog sent.
        if (o.tabellarisch)
            o.ereignisbericht = false;
        if (o.ereignisbericht)
            o.tabellen[kFutterdatenBox] = false;

        // 4. The animal query. The per-animal forms need the ID to find the bookings.
        QStringList spalten = felder;
        const QString idFeld = feldname(tierfelder, QStringLiteral("ID"));
        // The ID column is added only when it was not chosen; the field lines below still hide any
        // column named ID.
        if (!o.tabellarisch && !spalten.contains(idFeld))
            spalten << idFeld;
        // An unknown sort field gives an empty name and falls back to Lebensnr; ID as the second
        // key keeps equal keys in a fixed order.
        QString sortfeld = feldname(tierfelder, o.sortierfeld.trimmed());
        if (sortfeld.isEmpty())
            sortfeld = feldname(tierfelder, QStringLiteral("Lebensnr"));
        QStringList sel;
        for (const QString &s : spalten)
            sel << db::quoteIdentifier(s);
        const SqlTeil bedingung = tierauswahlBedingung(o.tierauswahl, Bedingungsform::Allein);
        const QString sql = QStringLiteral("select %1 from Tierdaten%2 order by %3, ID")
                                .arg(sel.join(QStringLiteral(", ")), bedingung.sql,
                                     sortierterm(db::quoteIdentifier(sortfeld),
                                                 tierfelder.typen[size_t(tierfelder.namen.indexOf(sortfeld))]));
        schritt = QStringLiteral("Das Lesen der Tiere");
        Berichtstabelle t;

        // 7. Tabular form: one row per animal, formatted by field type.
        if (o.tabellarisch) {
            // The tabular form reads everything in one query and formats each cell by its field
            // type.
            const db::Recordset tiere = db.query(sql, bedingung.werte);
            if (tiere.isEmpty())
                return meldungAusgang(kTierinfoKeineTiere, hinweise);
            const int nFelder = tiere.fieldCount();
            for (int c = 0; c < nFelder; ++c)
                t.spalteHinzufuegen(tiere.fieldName(c), tiere.fieldName(c));
            for (const auto &row : tiere.rows()) {
                t.zeileBeginnen();
                for (int c = 0; c < nFelder; ++c)
                    t.zelle(zelltextFormatiert(row[c], tiere.fieldType(c)));
            }
            return listeOderLeer(std::move(t), hinweise);
        }

        // 8. Per-animal forms, in portions: the animals' IDs in the list's order first; then for
        //    each portion its animals' fields and each chosen table's bookings of those animals,
        //    merged animal by animal.
        std::vector<qint64> reihenfolge;
        // Reading only the IDs, in the same order as the full query, fixes the output order before
        // any portion is read.
        db.forEachRow(QStringLiteral("select %1 from Tierdaten%2 order by %3, ID")
                          .arg(db::quoteIdentifier(idFeld), bedingung.sql,
                               sortierterm(db::quoteIdentifier(sortfeld),
                                           tierfelder.typen[size_t(tierfelder.namen.indexOf(sortfeld))])),
                      bedingung.werte, [&](const db::RowReader &r) { reihenfolge.push_back(r.integer(0)); });
        if (reihenfolge.empty())
            return meldungAusgang(kTierinfoKeineTiere, hinweise);

        // An event-report entry: its encoded date and a pointer into arten, which lives until the
        // run ends, so the pointers stay valid.
        struct Ereignis
        {
            int datum;
            const QString *art;
        };
        std::array<QString, 9> arten;
        for (int i = 0; i < 9; ++i)
            arten[size_t(i)] = QString::fromUtf8(tierinfoTabellen()[size_t(i)].art);
        std::vector<Ereignis> ereignisse;

        const int anzahl = int(reihenfolge.size());
        // A portion holds at least one animal: with 50 animals and 20 per portion, the portions
        // are 0-19, 20-39 and 40-49.
        const int portion = std::max(1, tiereJePortion);
        for (int erstes = 0; erstes < anzahl; erstes += portion) {
            const int bis = std::min(anzahl, erstes + portion);
            QVariantList idWerte;
            QStringList fragen;
            QSet<qint64> ids;
            for (int a = erstes; a < bis; ++a) {
                idWerte << reihenfolge[size_t(a)];
                // One placeholder per ID; the same text and values are reused by every table query
                // of the portion.
                fragen << QStringLiteral("?");
                ids.insert(reihenfolge[size_t(a)]);
            }
            const QString idFragen = fragen.join(QLatin1Char(','));
            schritt = QStringLiteral("Das Lesen der Tiere");
            // This query has no order; tierzeile maps each ID to its record so the output follows
            // reihenfolge.
            const db::Recordset tiere = db.query(QStringLiteral("select %1 from Tierdaten where %2 in (%3)")
                                                     .arg(sel.join(QStringLiteral(", ")), db::quoteIdentifier(idFeld), idFragen),
                                                 idWerte);
            const int nFelder = tiere.fieldCount();
            const int idSpalte = tiere.fieldIndex(idFeld);
            QHash<qint64, int> tierzeile;
            for (int z = 0; z < tiere.recordCount(); ++z)
                tierzeile.insert(tiere.row(z)[idSpalte].toLongLong(), z);

            // Only the checked tables are read; an unchecked one stays empty and is skipped below.
            std::array<std::optional<Tabellenauszug>, 9> auszug;
            for (int i = 0; i < 9; ++i) {
                if (!o.tabellen[size_t(i)])
                    continue;
                const QString name = QString::fromLatin1(tierinfoTabellen()[size_t(i)].tabelle);
                schritt = QStringLiteral("Das Lesen der Tabelle %1").arg(name);
                auszug[size_t(i)] = tabelleLesen(db, name, QString::fromUtf8(tierinfoTabellen()[size_t(i)].abschnitt),
                                                 o.zeitraum, ids, idWerte, idFragen, o.ereignisbericht);
            }

            // The field lines: every field but the ID, unformatted (feldtext).
            std::vector<std::pair<int, QByteArray>> zeilenfelder;
            // Fields other than ID become name and value lines in both per-animal forms; the value
            // is the unformatted text.
            for (int c = 0; c < nFelder; ++c)
                if (tiere.fieldName(c).compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
                    zeilenfelder.emplace_back(c, tiere.fieldName(c).toUtf8());
            for (int a = erstes; a < bis; ++a) {
                const qint64 id = reihenfolge[size_t(a)];
                const auto &row = tiere.row(tierzeile.value(id));
                for (const auto &[c, name] : zeilenfelder) {
                    t.zeileBeginnen();
                    t.zelle(name);
                    t.zelle(zelltextFormatiert(row[c], JetType::Text));   // = feldtext
                }
                t.leerzeileHinzufuegen();
                if (o.ereignisbericht) {
                    ereignisse.clear();
                    // Index 7, the feed table, whose label is empty, is left out of the event
                    // report.
                    for (int i : {0, 1, 2, 3, 4, 5, 6, 8}) {
                        const auto &x = auszug[size_t(i)];
                        const Buchungsbereich *b = x ? x->vonTier(id) : nullptr;
                        if (!b)
                            continue;
                        for (int k = 0; k < b->anzahl; ++k)
                            ereignisse.push_back({x->datum[size_t(b->erste + k)], &arten[size_t(i)]});
                    }
                    // By date, then by label in the German order; equal entries keep their order.
                    std::stable_sort(ereignisse.begin(), ereignisse.end(), [](const Ereignis &l, const Ereignis &r) {
                        if (l.datum != r.datum)
                            return l.datum < r.datum;
                        return db::compareGerman(*l.art, *r.art) < 0;
                    });
                    for (const Ereignis &e : ereignisse)
                        t.zeileHinzufuegen({datumstext(e.datum), e.art->left(40)});
                } else {
                    for (int i = 0; i < 9; ++i) {
                        const auto &x = auszug[size_t(i)];
                        const Buchungsbereich *b = x ? x->vonTier(id) : nullptr;
                        if (!b)
                            continue;
                        // A table with no booking of the animal gives no section; otherwise it
                        // writes its title, field names, rows and a blank line.
                        t.zeileKopieren(x->kopf, 0);
                        t.zeileKopieren(x->kopf, 1);
                        for (int k = 0; k < b->anzahl; ++k)
                            t.zeileKopieren(x->zeilen, b->erste + k);
                        t.leerzeileHinzufuegen();
                    }
                }
                // A blank line separates animals; progress counts animals across all portions.
                t.leerzeileHinzufuegen();
                if (fortschritt)
                    fortschritt(a + 1, anzahl);
            }
        }
        // Columns are laid out only after all rows exist, from the cells written, since the
        // per-animal rows carry differing numbers of cells.
        t.spaltenNachBreiteAnlegen();
        return listeOderLeer(std::move(t), hinweise);
    } catch (const db::DbError &e) {
        // A database error reports the step in schritt and keeps the notices gathered so far.
        return fehlerAusgang(schritt, e, hinweise);
    }
}

} // namespace kerfa::reports
