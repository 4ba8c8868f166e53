/*
 * Prepares the database and herd grid that booking-window tests start from: it creates the event
 * tables on first use, stores animals in Tierdaten and shows them in the test grid, and counts
 * rows for the checks. showHerd calls ensureBookingTables itself, so a test can add a herd without
 * creating tables first. Each grid row carries the ID the insert returned, so a row picked in the
 * grid leads to its database record.
 */
#include "bookingfixture.h"

namespace kerfa::test {

// Each ID column is INTEGER PRIMARY KEY AUTOINCREMENT, so every insert gets a new key that
// showHerd reads back.
void ensureBookingTables(db::Database &db)
{
    // The Tierdaten table alone decides: when it exists, none of the script runs, so a second call
    // creates nothing twice.
    if (db.tableExists(QStringLiteral("Tierdaten")))
        return;
    db.execScript(QStringLiteral(R"(
CREATE TABLE Tierdaten (ID INTEGER PRIMARY KEY AUTOINCREMENT, Lebensnr TEXT(16), TierName TEXT(10), StallPlatz TEXT(10),
  Geschlecht TEXT(1), Geburtsdatum DATETIME, AnzLakt SHORT, L_Rindern DATETIME, L_Besamung DATETIME,
  L_Traechtigkeit DATETIME, L_Trocken DATETIME, L_Kalbung DATETIME, L_MLPMessung DATETIME, N_Rindern DATETIME,
  N_Besamung DATETIME, N_Traechtigkeit DATETIME, N_Trocken DATETIME, N_Kalbung DATETIME,
  Milchverkaufssperre DATETIME, Fleischverkaufssperre DATETIME, Notizdatum DATETIME, NotizText MEMO, Selektiert TEXT(1));
CREATE TABLE Rindern (Datum DATETIME, Bemerkung TEXT(50), Kosten CURRENCY, Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Besamung (Datum DATETIME, LNrBulle TEXT(16), NameBulle TEXT(10), NK TEXT(1), BesamNr SHORT, Embryo TEXT(1),
  Bemerkung TEXT(50), Kosten CURRENCY, Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Traechtigkeitsfeststellung (Datum DATETIME, Erfolgreich TEXT(1), Diagnose TEXT(30), Bemerkung TEXT(50),
  Kosten CURRENCY, Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Trockenstellung (Datum DATETIME, Diagnose TEXT(30), Bemerkung TEXT(50), Kosten CURRENCY, Kennung LONG,
  ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Geburtenzugang (Datum DATETIME, Geschlecht TEXT(1), LNrKalb TEXT(16), NameKalb TEXT(10), LNrVater TEXT(16),
  NameVater TEXT(10), Laktation SHORT, RasseHit TEXT(30), VerlaufHit SHORT, VerbleibHit SHORT, Mehrling SHORT,
  Gewicht SINGLE, Wert CURRENCY, Diagnose TEXT(30), Embryo TEXT(1), Bemerkung TEXT(50), Kosten CURRENCY, Kennung LONG,
  ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE MLPDaten (Datum DATETIME, Menge SINGLE, Fett SINGLE, Eiweiss SINGLE, Lactose SINGLE, Zellzahl SHORT,
  Harnstoff SHORT, Bakterienzahl LONG, Melktage SHORT, Sonst1 SINGLE, Sonst2 SINGLE, Bemerkung TEXT(50), Kennung LONG,
  ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Gesundheitsdaten (Datum DATETIME, Medikament TEXT(20), Menge SINGLE, Einheit TEXT(5), Arzt TEXT(1),
  NameArzt TEXT(20), Beleg_Nr TEXT(20), Diagnose TEXT(30), Behandlungsort TEXT(30), WartezeitMilch SHORT,
  WartezeitFleisch SHORT, Bemerkung TEXT(50), Kosten CURRENCY, Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Tierbezogenetermine (Datum DATETIME, Art TEXT(30), Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Futterdaten (Datum DATETIME, Futterart TEXT(20), Menge SINGLE, Trocken SINGLE, Rohfaser SINGLE,
  Rohprotein SINGLE, MegaJoule SINGLE, Sommer TEXT(1), Kosten CURRENCY, Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Kesseldaten (Lebensnummer TEXT(16), Name TEXT(10), RasseHit TEXT(30), Datum DATETIME, Anzahl LONG,
  Mindestbestand LONG, Kosten CURRENCY, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Medizin (Medikament TEXT(20), Behandl_Menge SINGLE, Behandl_Einheit TEXT(5), Behandl_Kosten CURRENCY,
  Bei_Diagnose TEXT(30), WartezeitMilch SHORT, WartezeitFleisch SHORT, Vorrat SINGLE, Mindestvorrat SINGLE,
  ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE FutterOptionen (Futterart TEXT(20), Kosten CURRENCY, Menge SINGLE, Trocken SINGLE, Rohfaser SINGLE,
  Rohprotein SINGLE, MegaJoule SINGLE, Sommerfutter TEXT(1), ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Lebensnummern (Lebensnummer TEXT(15), ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Tierrassen (Tierrasse TEXT(30), ID INTEGER PRIMARY KEY AUTOINCREMENT);
)"));
}

// Animals are inserted in the order of the list, so the first of them becomes grid row 1.
void showHerd(TestContext &t, const QList<Animal> &animals)
{
    ensureBookingTables(t.db());
    // One row per animal for the grid, filled alongside the inserts so that each row holds its
    // animal's key.
    QList<QVariantList> rows;
    for (const Animal &a : animals) {
        // The name is built from the last two characters of the number, e.g. "DE0700001234561"
        // gives "Name 61"; the place is always "1".
        const qint64 id = t.db().insert(QStringLiteral("Tierdaten"),
                                        {{QStringLiteral("Lebensnr"), a.lebensnr},
                                         {QStringLiteral("TierName"), QStringLiteral("Name ") + a.lebensnr.right(2)},
                                         {QStringLiteral("StallPlatz"), QStringLiteral("1")},
                                         {QStringLiteral("Geschlecht"), a.geschlecht},
                                         {QStringLiteral("AnzLakt"), a.anzLakt}});
        // Nine values in the order of the nine column names below; of the due dates only
        // N_Besamung comes from the animal, the others stay empty.
        rows << QVariantList{id, a.lebensnr, a.geschlecht, a.anzLakt, QString(), a.nBesamung, QString(), QString(),
                             QString()};
    }
    t.grid.setContent({QStringLiteral("ID"), QStringLiteral("Lebensnr"), QStringLiteral("Geschlecht"),
                       QStringLiteral("AnzLakt"), QStringLiteral("N_Rindern"), QStringLiteral("N_Besamung"),
                       QStringLiteral("N_Traechtigkeit"), QStringLiteral("N_Trocken"), QStringLiteral("N_Kalbung")},
                      rows);
    // Rows count from 1 here, so a herd makes its first animal current; an empty list sets 0.
    t.grid.setCurrentRow(animals.isEmpty() ? 0 : 1);
}

// The where text is appended only when it is not empty, and params are bound to its placeholders.
// For example, table "Rindern", where "Kennung = ?" and params {5} count the rows of animal 5.
int countRows(db::Database &db, const QString &table, const QString &where, const QVariantList &params)
{
    // The table name passes through quoteIdentifier; the where clause is inserted as given, so it
    // must be valid SQL on its own.
    return db.scalar(QStringLiteral("select count(*) from %1%2")
                         .arg(db::quoteIdentifier(table), where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                     params)
        .toInt();
}

} // namespace kerfa::test
