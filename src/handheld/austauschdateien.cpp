/*
 * Writes the handheld export: one event file per chosen animal holding its history grouped by
 * section, then the animal file with the "#TIERE#" rows followed by the pick lists. Each value is
 * formatted by its Feldform, lines end in CR LF and texts go through encodeCp1252. The animal
 * query runs first; its IDs fix both the file names and the slot where each animal's event rows
 * are gathered, and each event table is then read once and its rows routed by Kennung. A failed
 * write removes every file already written in the run, and the animal file comes last.
 */
#include "austauschdateien.h"

#include "abschnitte.h"

#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/listfile.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <vector>

namespace kerfa::handheld {

namespace {

const QString Tab = QStringLiteral("\t");
const QString Zeilenende = QStringLiteral("\r\n");

// Text and one-letter codes share austauschtext, which blanks TABs and line breaks; whole numbers
// go through feldtext unchanged.
QString wertAlsText(const db::RowReader &r, int spalte, Feldform form)
{
    switch (form) {
    case Feldform::Datum:
        return austauschdatum(r.date(spalte));
    case Feldform::Betrag:
        return austauschbetrag(r.value(spalte));
    case Feldform::Ganzzahl:
        return feldtext(r.value(spalte));
    case Feldform::Text:
    case Feldform::Kennzeichen:
        break;
    }
    return austauschtext(r.value(spalte));
}

// One row of a pick list or of "#TIERE#": the fields in their forms, joined by TAB.
QString zeile(const db::RowReader &r, const QList<Feldform> &formen)
{
    // Columns are read by position, so the query must list them in the order of formen; a column
    // after the last form is not written, as Kennung is not in the event rows.
    QString z;
    for (int i = 0; i < formen.size(); ++i) {
        if (i > 0)
            z += Tab;
        z += wertAlsText(r, i, formen.at(i));
    }
    return z;
}

// A section with its rows, or nothing when the query gives none.
void auswahlliste(db::Database &db, QString &text, const QString &abschnitt, const QString &sql,
                  const QList<Feldform> &formen)
{
    // The section line is written only when the query gives at least one row.
    QString zeilen;
    db.forEachRow(sql, {}, [&](const db::RowReader &r) { zeilen += zeile(r, formen) + Zeilenende; });
    if (!zeilen.isEmpty())
        text += abschnitt + Zeilenende + zeilen;
}

void eindeutigeListe(db::Database &db, QString &text, const QString &abschnitt, const QString &tabelle,
                     const QString &spalte)
{
    const QString s = db::quoteIdentifier(spalte);
    // Each value once without regard to case, as the database compares texts; a Null and an
    // empty text are two values, each an empty line before all others.
    auswahlliste(db, text, abschnitt,
                 QStringLiteral("SELECT DISTINCT %1 COLLATE NOCASEDE AS %1 FROM %2 ORDER BY 1 COLLATE DE")
                     .arg(s, db::quoteIdentifier(tabelle)),
                 {Feldform::Text});
}

// Quoted names in section order, matching the formen list built from the same columns.
QString spaltenliste(const Ereignisabschnitt &a)
{
    QStringList namen;
    for (const auto &s : a.spalten)
        namen.append(db::quoteIdentifier(s.name));
    return namen.join(QStringLiteral(", "));
}

} // namespace

QString austauschtext(const QVariant &wert)
{
    QString text = feldtext(wert);
    for (QChar &c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

QString austauschbetrag(const QVariant &wert)
{
    // The value is read back as a number and written with two decimals.
    QString text = feldtext(wert);
    return zahl2(zahllesen(text));
}

QString austauschdatum(const QDate &datum)
{
    return datumtext(datum);
}

QString tierabfrage(int auswahl, int sortierung)
{
    static const char *const bedingungen[] = {
        "Abgangsdatum IS NULL",
        "Selektiert = 'X' COLLATE NOCASEDE",
        "Geschlecht = 'W' COLLATE NOCASEDE AND Abgangsdatum IS NULL",
        "Geschlecht = 'M' COLLATE NOCASEDE AND Abgangsdatum IS NULL",
        "AnzLakt > 0 AND Abgangsdatum IS NULL",
    };
    static const char *const ordnungen[] = {"Lebensnr", "TierName", "StallPlatz"};
    // Out-of-range choices fall back to the first entry: auswahl 7 filters on animals without
    // Abgangsdatum, sortierung 5 sorts by Lebensnr.
    if (auswahl < 0 || auswahl > 4)
        auswahl = 0;
    if (sortierung < 0 || sortierung > 2)
        sortierung = 0;
    // ID breaks ties on the sort column and is column 11, the one the export reads as the animal's
    // ID.
    return QStringLiteral("SELECT Lebensnr, TierName, StallPlatz, AnzLakt, Geschlecht, Geburtsdatum, N_Rindern, "
                          "N_Besamung, N_Traechtigkeit, N_Trocken, N_Kalbung, ID FROM Tierdaten WHERE %1 "
                          "ORDER BY %2 COLLATE DE, ID")
        .arg(QLatin1String(bedingungen[auswahl]), QLatin1String(ordnungen[sortierung]));
}

Exportergebnis austauschdateienSchreiben(db::Database &db, const QString &ordner, int auswahl, int sortierung,
                                         const std::function<void(int, int)> &fortschritt)
{
    // With no animal chosen the result names no file, tiere stays 0 and nothing is written, not
    // even the animal file.
    Exportergebnis ergebnis;

    // The animals and their "#TIERE#" rows.
    const QList<Feldform> tierformen{Feldform::Text,  Feldform::Text,  Feldform::Text,  Feldform::Ganzzahl,
                                     Feldform::Kennzeichen, Feldform::Datum, Feldform::Datum, Feldform::Datum,
                                     Feldform::Datum, Feldform::Datum, Feldform::Datum, Feldform::Ganzzahl};
    // ids keep the query's order and decide the order of the event files; position maps an ID to
    // its slot in verlauf.
    std::vector<qint64> ids;
    QHash<qint64, int> position;
    QString tiertext = QStringLiteral("#TIERE#") + Zeilenende;
    db.forEachRow(tierabfrage(auswahl, sortierung), {}, [&](const db::RowReader &r) {
        const qint64 id = r.integer(11);
        // An ID that comes again adds no second slot or "#TIERE#" row.
        if (position.contains(id))
            return;
        position.insert(id, int(ids.size()));
        ids.push_back(id);
        tiertext += zeile(r, tierformen) + Zeilenende;
    });
    if (ids.empty())
        return ergebnis;

    // The history of every chosen animal: each event table read once, by animal, newest first
    // (rows of one day by ID descending).
    std::vector<QString> verlauf(ids.size());
    for (const Ereignisabschnitt &a : ereignisabschnitte()) {
        QList<Feldform> formen;
        for (const auto &s : a.spalten)
            formen.append(s.form);
        // Rows come sorted by Kennung, so an animal's section line is added once per table, when
        // its first row arrives; rows of animals not chosen find no slot and are skipped.
        qint64 letzte = -1;
        QString *ziel = nullptr;
        db.forEachRow(QStringLiteral("SELECT %1, Kennung FROM %2 WHERE Kennung IS NOT NULL "
                                     "ORDER BY Kennung, Datum DESC, ID DESC")
                          .arg(spaltenliste(a), db::quoteIdentifier(a.tabelle)),
                      {}, [&](const db::RowReader &r) {
                          // Kennung is the column right after the section's own columns.
                          const qint64 kennung = r.integer(int(formen.size()));
                          if (kennung != letzte) {
                              letzte = kennung;
                              const auto it = position.constFind(kennung);
                              ziel = it == position.constEnd() ? nullptr : &verlauf[size_t(*it)];
                              if (ziel)
                                  *ziel += a.zeile + Zeilenende;
                          }
                          if (ziel)
                              *ziel += zeile(r, formen) + Zeilenende;
                      });
    }

    // Removes the event files already written and empties the list, so a failed result names no
    // file.
    auto entfernen = [&] {
        for (const QString &name : std::as_const(ergebnis.dateien))
            QFile::remove(QDir(ordner).filePath(name));
        ergebnis.dateien.clear();
    };
    // A name enters ergebnis.dateien only after commit succeeds; on failure the file's error text
    // becomes the result's fehler.
    auto schreiben = [&](const QString &name, const QString &text, bool sync) {
        AtomicFile datei(QDir(ordner).filePath(name));
        // The event files are a view of the database, written again by every export; only the
        // animal file, written last, waits for the disk.
        datei.setSyncToDisk(sync);
        if (!datei.open() || !datei.write(encodeCp1252(text)) || !datei.commit()) {
            ergebnis.fehler = datei.errorString();
            return false;
        }
        ergebnis.dateien.append(name);
        return true;
    };

    // An animal without events still gets a file, with empty text; each text is cleared once
    // written, and progress counts animals only, from 1 to their number.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!schreiben(ereignisdateiname(ids[i]), verlauf[i], false)) {
            entfernen();
            return ergebnis;
        }
        verlauf[i].clear();
        if (fortschritt)
            fortschritt(int(i) + 1, int(ids.size()));
    }

    // The pick lists, from all rows of their tables.
    using F = Feldform;
    // The pick lists follow the "#TIERE#" rows in the animal file, in this fixed order.
    auswahlliste(db, tiertext, QStringLiteral("#BULLEN#"),
                 QStringLiteral("SELECT Lebensnummer, Name FROM Kesseldaten ORDER BY Lebensnummer COLLATE DE, ID"),
                 {F::Text, F::Text});
    auswahlliste(db, tiertext, QStringLiteral("#LNR#"),
                 QStringLiteral("SELECT Lebensnummer FROM Lebensnummern ORDER BY Lebensnummer COLLATE DE, ID"),
                 {F::Text});
    auswahlliste(db, tiertext, QStringLiteral("#MEDIZIN#"),
                 QStringLiteral("SELECT Medikament, Behandl_Menge, Behandl_Einheit, Behandl_Kosten, Bei_Diagnose, "
                                "WartezeitMilch, WartezeitFleisch FROM Medizin ORDER BY Medikament COLLATE DE, ID"),
                 {F::Text, F::Betrag, F::Text, F::Betrag, F::Text, F::Ganzzahl, F::Ganzzahl});
    eindeutigeListe(db, tiertext, QStringLiteral("#BEM_RIND#"), QStringLiteral("Rindern"), QStringLiteral("Bemerkung"));
    eindeutigeListe(db, tiertext, QStringLiteral("#BEM_BESAM#"), QStringLiteral("Besamung"), QStringLiteral("Bemerkung"));
    eindeutigeListe(db, tiertext, QStringLiteral("#DIA_TRAE#"), QStringLiteral("Traechtigkeitsfeststellung"),
                    QStringLiteral("Diagnose"));
    eindeutigeListe(db, tiertext, QStringLiteral("#BEM_TRAE#"), QStringLiteral("Traechtigkeitsfeststellung"),
                    QStringLiteral("Bemerkung"));
    eindeutigeListe(db, tiertext, QStringLiteral("#DIA_TRO#"), QStringLiteral("Trockenstellung"), QStringLiteral("Diagnose"));
    eindeutigeListe(db, tiertext, QStringLiteral("#BEM_TRO#"), QStringLiteral("Trockenstellung"), QStringLiteral("Bemerkung"));
    // The breeds every row, not made distinct.
    auswahlliste(db, tiertext, QStringLiteral("#RASSEHIT#"),
                 QStringLiteral("SELECT Tierrasse FROM Tierrassen ORDER BY Tierrasse COLLATE DE, ID"), {F::Text});
    eindeutigeListe(db, tiertext, QStringLiteral("#DIA_KALB#"), QStringLiteral("Geburtenzugang"), QStringLiteral("Diagnose"));
    eindeutigeListe(db, tiertext, QStringLiteral("#BEM_KALB#"), QStringLiteral("Geburtenzugang"), QStringLiteral("Bemerkung"));
    eindeutigeListe(db, tiertext, QStringLiteral("#NAMEARZT#"), QStringLiteral("Gesundheitsdaten"), QStringLiteral("NameArzt"));
    eindeutigeListe(db, tiertext, QStringLiteral("#DIA_BEHA#"), QStringLiteral("Gesundheitsdaten"), QStringLiteral("Diagnose"));
    eindeutigeListe(db, tiertext, QStringLiteral("#BEM_BEHA#"), QStringLiteral("Gesundheitsdaten"), QStringLiteral("Bemerkung"));

    // A failure here also removes all event files of the run.
    if (!schreiben(QString::fromLatin1(Tierdateiname), tiertext, true)) {
        entfernen();
        return ergebnis;
    }
    // tiere is set only when every file was written.
    ergebnis.tiere = int(ids.size());
    return ergebnis;
}

} // namespace kerfa::handheld
