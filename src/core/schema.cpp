/*
 * Describes the database's tables in Jet terms and turns them into SQLite. baueSchema and
 * verwaltungstabellen list the tables; deklarierterTyp and createTableStatement map each field to
 * a declared type with a named check. datenbankanlegen builds a new file under a reserved
 * temporary name in one transaction and renames it into place. datenbankoeffnenGeprueft reads the
 * file's user_version and holds its tables against the schema of that version (schemaDerVersion,
 * fehlenderSchemateil). It can also run quick_check, and it rewords damage errors into one
 * message. The checks made while opening only read.
 */
#include "schema.h"

#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kerfa {

namespace {

// A text field carries its width, which becomes TEXT(n) and a length check. An empty index name
// means no index is created for the field.
FeldDefinition text(const char *name, int breite, const char *index = "")
{
    return {QString::fromUtf8(name), QStringLiteral("TEXT"), breite, QString::fromUtf8(index)};
}

// Width 0 for every non-text type: the width is read only for TEXT.
FeldDefinition feld(const char *name, const char *typ, const char *index = "")
{
    return {QString::fromUtf8(name), QString::fromUtf8(typ), 0, QString::fromUtf8(index)};
}

// Jet's INTEGER is its LONG; both are 32-bit.
std::vector<TabellenDefinition> baueSchema()
{
    // schemaAnlegen creates the tables in this order and reports one step per table to its
    // observer.
    std::vector<TabellenDefinition> s;
    s.push_back({QStringLiteral("Tierdaten"), {
        text("Lebensnr", 16, "lebensnr"),
        text("TierName", 10, "tiername"),
        text("StallPlatz", 10, "stallplatz"),
        text("Selektiert", 1, "selektiert"),
        feld("AnzLakt", "SHORT"),
        text("Geschlecht", 1),
        feld("Geburtsdatum", "DATETIME", "geburtsdatum"),
        text("Kennzeichen", 2),
        feld("L_Rindern", "DATETIME"),
        feld("L_Besamung", "DATETIME"),
        feld("L_Traechtigkeit", "DATETIME"),
        feld("L_Trocken", "DATETIME"),
        feld("L_Kalbung", "DATETIME"),
        feld("L_MLPMessung", "DATETIME"),
        feld("N_Rindern", "DATETIME"),
        feld("N_Besamung", "DATETIME"),
        feld("N_Traechtigkeit", "DATETIME"),
        feld("N_Trocken", "DATETIME"),
        feld("N_Kalbung", "DATETIME"),
        text("Gruppe", 20, "gruppe"),
        text("Rasse", 30),
        text("Linie", 20, "linie"),
        text("Tierbeurteilung", 20, "tierbeurteilung"),
        text("Betriebsnummer", 12, "betriebsnummer"),
        text("LNrMutter", 16),
        text("NameMutter", 10),
        text("RasseMutter", 30),
        text("LNrVater", 16),
        text("NameVater", 10),
        text("RasseVater", 30),
        feld("Zugangsdatum", "DATETIME"),
        feld("Zugangsgewicht", "SINGLE"),
        feld("Einkaufspreis", "CURRENCY"),
        text("Herkunft", 20, "herkunft"),
        feld("Abgangsdatum", "DATETIME"),
        feld("Abgangsgewicht", "SINGLE"),
        feld("Verkaufspreis", "CURRENCY"),
        text("Abnehmer", 20, "abnehmer"),
        text("Abgangsursache", 20, "abgangsursache"),
        text("Ersatzohrmarke", 16),
        feld("Milchverkaufssperre", "DATETIME"),
        feld("Fleischverkaufssperre", "DATETIME"),
        text("Abgangsart_bei_Tod", 2),
        feld("Notizdatum", "DATETIME"),
        feld("NotizText", "MEMO"),
        text("Leistungsgruppe", 20),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Rindern"), {
        feld("Datum", "DATETIME", "datum"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Besamung"), {
        feld("Datum", "DATETIME", "datum"),
        text("LNrBulle", 16, "lnrbulle"),
        text("NameBulle", 10, "namebulle"),
        text("NK", 1, "nk"),
        feld("BesamNr", "SHORT"),
        text("Embryo", 1, "embryo"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Traechtigkeitsfeststellung"), {
        feld("Datum", "DATETIME", "datum"),
        text("Erfolgreich", 1, "erfolgreich"),
        text("Diagnose", 30, "diagnose"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Trockenstellung"), {
        feld("Datum", "DATETIME", "datum"),
        text("Diagnose", 30, "diagnose"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Geburtenzugang"), {
        feld("Datum", "DATETIME", "datum"),
        text("Geschlecht", 1, "geschlecht"),
        text("LNrKalb", 16, "lnrkalb"),
        text("NameKalb", 10, "namekalb"),
        text("LNrVater", 16, "lnrvater"),
        text("NameVater", 10, "namevater"),
        feld("Laktation", "SHORT", "laktation"),
        text("RasseHit", 30, "rassehit"),
        feld("VerlaufHit", "SHORT", "verlaufhit"),
        feld("VerbleibHit", "SHORT", "verbleibhit"),
        feld("Mehrling", "SHORT", "mehrling"),
        feld("Gewicht", "SINGLE", "gewicht"),
        feld("Wert", "CURRENCY", "wert"),
        text("Diagnose", 30, "diagnose"),
        text("Embryo", 1, "embryo"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Gesundheitsdaten"), {
        feld("Datum", "DATETIME", "datum"),
        text("Medikament", 20, "medikament"),
        feld("Menge", "SINGLE", "menge"),
        text("Einheit", 5),
        text("Arzt", 1, "arzt"),
        text("NameArzt", 20, "namearzt"),
        text("Beleg_Nr", 20, "belegnr"),
        text("Diagnose", 30, "diagnose"),
        text("Behandlungsort", 30, "behandlungsort"),
        feld("WartezeitMilch", "SHORT", "wartezeitmilch"),
        feld("WartezeitFleisch", "SHORT", "wartezeitfleisch"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("MLPDaten"), {
        feld("Datum", "DATETIME", "datum"),
        feld("Menge", "SINGLE", "menge"),
        feld("Fett", "SINGLE", "fett"),
        feld("Eiweiss", "SINGLE", "eiweiss"),
        feld("Lactose", "SINGLE", "lactose"),
        feld("Zellzahl", "LONG", "zellzahl"),
        feld("Harnstoff", "LONG", "harnstoff"),
        feld("Bakterienzahl", "LONG", "baktierienzahl"),   // the index name is spelled so
        feld("Melktage", "LONG", "melktage"),
        feld("Sonst1", "SINGLE"),
        feld("Sonst2", "SINGLE"),
        text("Bemerkung", 50, "bemerkung"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    // The index name is used as written, so SQLite gets the index "FutterOptionen_Futterart", with
    // the capital letter.
    s.push_back({QStringLiteral("FutterOptionen"), {
        text("Futterart", 20, "Futterart"),
        feld("Kosten", "CURRENCY"),
        feld("Menge", "SINGLE"),
        feld("Trocken", "SINGLE"),
        feld("Rohfaser", "SINGLE"),
        feld("Rohprotein", "SINGLE"),
        feld("MegaJoule", "SINGLE"),
        text("Sommerfutter", 1),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Futterdaten"), {
        feld("Datum", "DATETIME", "datum"),
        text("Futterart", 20, "futterart"),
        feld("Menge", "SINGLE"),
        feld("Trocken", "SINGLE"),
        feld("Rohfaser", "SINGLE"),
        feld("Rohprotein", "SINGLE"),
        feld("MegaJoule", "SINGLE"),
        text("Sommer", 1),
        feld("Kosten", "CURRENCY", "kosten"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    // Only Datum has an index here. No index entry is given for Terminart or ID.
    s.push_back({QStringLiteral("Termine"), {
        text("Terminart", 30),
        feld("Datum", "DATETIME", "datum"),
        text("Wiederholung", 15),
        feld("ID", "COUNTER"),
    }});
    s.push_back({QStringLiteral("Tierbezogenetermine"), {
        feld("Datum", "DATETIME", "datum"),
        text("Art", 30, "art"),
        feld("Kennung", "LONG", "kennung"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Kesseldaten"), {
        text("Lebensnummer", 16, "lebensnummer"),
        text("Name", 10, "name"),
        text("RasseHit", 30),
        feld("Datum", "DATETIME"),
        feld("Anzahl", "LONG"),
        feld("Mindestbestand", "LONG"),
        feld("Kosten", "CURRENCY"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Bestandsoptionen"), {
        text("Tiergruppe", 30, "tiergruppe"),
        feld("Altervon", "LONG"),
        feld("Alterbis", "LONG"),
        text("Zeit", 6),
        text("Geschlecht", 1),
        feld("Wert", "CURRENCY"),
        feld("Mindestlakt", "SHORT"),
        text("Mitbesamung", 1),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Arbeitsplanoptionen"), {
        text("Arbeitsart", 30, "arbeitsart"),
        feld("TageVon", "LONG"),
        feld("TageBis", "LONG"),
        text("Bezugstermin", 30),
        text("Aktiv_klein", 30),
        text("Aktiv_gross", 30),
        text("Erledigt_klein", 30),
        text("Erledigt_gross", 30),
        feld("ID", "COUNTER", "id"),
    }});
    // The width is 15 here, unlike the 16 of the numbers in Tierdaten and Kesseldaten. The length
    // check of this table refuses a 16-character text.
    s.push_back({QStringLiteral("Lebensnummern"), {
        text("Lebensnummer", 15, "lebensnummer"),
        feld("ID", "COUNTER"),
    }});
    s.push_back({QStringLiteral("Tierrassen"), {
        text("Tierrasse", 30, "tierrasse"),
        feld("ID", "COUNTER"),
    }});
    s.push_back({QStringLiteral("Medizin"), {
        text("Medikament", 20, "medikament"),
        feld("Behandl_Menge", "SINGLE"),
        text("Behandl_Einheit", 5),
        feld("Behandl_Kosten", "CURRENCY"),
        text("Bei_Diagnose", 30),
        feld("WartezeitMilch", "SHORT"),
        feld("WartezeitFleisch", "SHORT"),
        feld("Vorrat", "SINGLE"),
        feld("Mindestvorrat", "SINGLE"),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Milchverkauf"), {
        feld("Datum", "DATETIME", "datum"),
        feld("Einnahmen", "CURRENCY", "einnahmen"),
        text("Abnehmer", 50, "abnehmer"),
        text("Bemerkung", 50),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Betriebskosten"), {
        feld("Datum", "DATETIME", "datum"),
        feld("Einnahmen", "CURRENCY", "einnahmen"),
        feld("Ausgaben", "CURRENCY", "ausgaben"),
        text("Bemerkung", 50),
        feld("ID", "COUNTER", "id"),
    }});
    s.push_back({QStringLiteral("Einverkauf"), {
        feld("Datum", "DATETIME", "datum"),
        feld("Einnahmen", "CURRENCY", "einnahmen"),
        feld("Ausgaben", "CURRENCY", "ausgaben"),
        text("Produkt", 50, "produkt"),
        text("Handelspartner", 50, "handelspartner"),
        feld("ID", "COUNTER", "id"),
    }});
    return s;
}

// Every table, field and index name in the generated SQL goes through this quoting.
QString dq(const QString &identifier)
{
    return db::quoteIdentifier(identifier);
}

// Makes the folder entry of a rename durable; a failure here loses nothing, so it is not reported.
void syncFolder(const QString &folder)
{
    // With O_DIRECTORY, open fails on anything that is not a folder. Any failure skips the sync
    // without an error.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes the file together with SQLite's rollback journal and its WAL and shared-memory files.
// QFile::remove on a missing name only returns false, so all four can be tried.
void removeDatabaseFiles(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

} // namespace

const std::vector<TabellenDefinition> &datenbankschema()
{
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<TabellenDefinition> schema = baueSchema();
    return schema;
}

// schemaAnlegen inserts these names into Tierrassen, one row each in this order, when it builds a
// new database.
const QStringList &standardrassen()
{
    // "Blonde d`Aquitaine" is written with a backtick so that the text can stand between single
    // quotes in SQL; "Holstein-Rotbund" and "Kruez." are the names the HIT code table uses.
    static const QStringList rassen = {
        QStringLiteral("Holstein-Schwarzbunt 01"), QStringLiteral("Holstein-Rotbund 02"),
        QStringLiteral("Jersey 03"), QStringLiteral("Braunvieh 04"), QStringLiteral("Angler 05"),
        QStringLiteral("Rotvieh alter Anglerzucht 06"), QStringLiteral("Doppelnutzung Rotbunt 09"),
        QStringLiteral("Dt. Schwarzb. alter Zucht 10"), QStringLiteral("Fleckvieh 11"),
        QStringLiteral("Gelbvieh / Franken 12"), QStringLiteral("Pinzgauer alter Zucht 13"),
        QStringLiteral("Hinterwälder 14"), QStringLiteral("Murnau-Werdenfelser 15"),
        QStringLiteral("Vorderwälder 16"), QStringLiteral("Limpurger 17"),
        QStringLiteral("Dt. Braunvieh alter Zucht 18"), QStringLiteral("Charolais 21"),
        QStringLiteral("Limousin 22"), QStringLiteral("Blauweiße Belgier 23"),
        QStringLiteral("Blonde d`Aquitaine 24"), QStringLiteral("Maine Anjou 25"), QStringLiteral("Salers 26"),
        QStringLiteral("Montbeliard 27"), QStringLiteral("Aubrac 28"), QStringLiteral("Piemonteser 31"),
        QStringLiteral("Chianina 32"), QStringLiteral("Romagnola 33"), QStringLiteral("Marchigiana 34"),
        QStringLiteral("Deutsch Angus 41"), QStringLiteral("Aberdeen Angus 42"), QStringLiteral("Hereford 43"),
        QStringLiteral("Deutsches Shorthorn 44"), QStringLiteral("Highland 45"), QStringLiteral("Welsh-Black 46"),
        QStringLiteral("Galloway 47"), QStringLiteral("Lincoln Red 48"), QStringLiteral("Belted Galloway 49"),
        QStringLiteral("Luing 50"), QStringLiteral("Brangus 51"), QStringLiteral("Normanne 52"),
        QStringLiteral("Ungar. Steppenrind 53"), QStringLiteral("Zwerg-Zebus 54"), QStringLiteral("Grauvieh 55"),
        QStringLiteral("Dexter 56"), QStringLiteral("White Park 57"), QStringLiteral("Longhorn 58"),
        QStringLiteral("South Devon 59"), QStringLiteral("Fleisch Fleckvieh 66"), QStringLiteral("Uckermärker 67"),
        QStringLiteral("Blaarkop 68"), QStringLiteral("Witrug 69"), QStringLiteral("Lakenfelder 70"),
        QStringLiteral("Rothvieh Zucht Höhenvieh 71"), QStringLiteral("Ansbach-Triesdorfer 72"),
        QStringLiteral("Glanrind 73"), QStringLiteral("Pinzgauer Fleischnutzung 74"),
        QStringLiteral("Pustertaler Schecken 75"), QStringLiteral("Gelbvieh Fleischnutzung 76"),
        QStringLiteral("Braunvieh Fleischnutzung 77"), QStringLiteral("Rotbunt Fleischnutzung 78"),
        QStringLiteral("Hinterwälder Fleischnutz. 79"), QStringLiteral("Murnau-Werdenfelser Fnutz 80"),
        QStringLiteral("Vorderwälder Fleischnutz. 81"), QStringLiteral("Limpurger Fleischnutzung 82"),
        QStringLiteral("Brahman 83"), QStringLiteral("Bazadaise 84"), QStringLiteral("Auerochse 85"),
        QStringLiteral("Beefalo 86"), QStringLiteral("Sonstige Kreuzungen 90"),
        QStringLiteral("Kreuz. Fleisch-Fleisch 97"), QStringLiteral("Kreuz. Fleisch-Milch 98"),
        QStringLiteral("Kruez. Milch-Milch 99"),
    };
    return rassen;
}

// The index name is prefixed with its table. For example, MLPDaten with "baktierienzahl" gives
// "MLPDaten_baktierienzahl". SQLite index names are shared by the whole database, so the many
// tables that use "datum" or "id" need the prefix to avoid clashing.
QString sqliteIndexName(const QString &table, const QString &jetIndexName)
{
    return table + u'_' + jetIndexName;
}

// The Jet name comes first, and the rest follows SQLite's affinity rules. "SHORT INTEGER" and
// "LONG INTEGER" contain INT and so get integer affinity; "SINGLE REAL" and "CURRENCY REAL" get
// real affinity; "TEXT(n)", "MEMO TEXT" and "DATETIME TEXT" get text affinity.
QString deklarierterTyp(const FeldDefinition &feld)
{
    const QString &t = feld.typ;
    if (t == u"TEXT")
        return QStringLiteral("TEXT(%1)").arg(feld.breite);
    if (t == u"MEMO")
        return QStringLiteral("MEMO TEXT");
    if (t == u"SHORT")
        return QStringLiteral("SHORT INTEGER");
    if (t == u"LONG" || t == u"INTEGER")
        return QStringLiteral("LONG INTEGER");
    if (t == u"SINGLE")
        return QStringLiteral("SINGLE REAL");
    if (t == u"CURRENCY")
        return QStringLiteral("CURRENCY REAL");
    if (t == u"DATETIME")
        return QStringLiteral("DATETIME TEXT");
    // COUNTER becomes the rowid itself. AUTOINCREMENT keeps the ID of a deleted row from being
    // handed out again.
    if (t == u"COUNTER")
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // An unknown type stops the statement from being built at all, so no column is created without
    // its declared type.
    throw db::DbError(QStringLiteral("Interner Fehler: unbekannter Feldtyp \"%1\".").arg(t));
}

QString createTableStatement(const TabellenDefinition &tabelle, bool wennFehlend)
{
    QStringList cols;
    for (const FeldDefinition &f : tabelle.felder) {
        // Each check gets a name built from its kind and the field. For example, Lebensnr of width
        // 16 gives "laenge_Lebensnr_16" CHECK (length("Lebensnr") <= 16). length(NULL) is NULL and
        // a NULL check passes, so an empty field is allowed. A date must match the GLOB pattern
        // exactly, so a time part fails. It must also come back unchanged from date(x, '+0 days'),
        // which rolls an impossible day over (30 February becomes a March day), so such a day is
        // refused.
        QString c = dq(f.name) + u' ' + deklarierterTyp(f);
        // Named checks, so that the layer can tell the user which field refused the value.
        if (f.typ == u"TEXT")
            c += QStringLiteral(" CONSTRAINT \"laenge_%1_%2\" CHECK (length(%3) <= %2)")
                     .arg(f.name).arg(f.breite).arg(dq(f.name));
        else if (f.typ == u"DATETIME")
            c += QStringLiteral(" CONSTRAINT \"datum_%1\" CHECK (%2 IS NULL OR (%2 GLOB "
                                "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(%2, '+0 days') = %2))")
                     .arg(f.name, dq(f.name));
        else if (f.typ != u"MEMO" && f.typ != u"COUNTER")
            // Written without an IN list: SQLite builds a temporary table for such a list on every
            // row it checks, which made a bulk import of test days several times slower.
            c += QStringLiteral(" CONSTRAINT \"zahl_%1\" CHECK (%2 IS NULL OR typeof(%2) = 'integer' OR "
                                "typeof(%2) = 'real')")
                     .arg(f.name, dq(f.name));
        cols << c;
    }
    // wennFehlend adds IF NOT EXISTS. schemaAnlegen calls without it on a new file, and
    // verwaltungstabellenAnlegen passes true.
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(wennFehlend ? QStringLiteral("IF NOT EXISTS ") : QString(), dq(tabelle.name), cols.join(QStringLiteral(", ")));
}

const std::vector<TabellenDefinition> &verwaltungstabellen()
{
    // Built once. These tables are not part of datenbankschema, so fehlenderSchemateil(d) never
    // asks for them.
    static const std::vector<TabellenDefinition> tabellen = [] {
        std::vector<TabellenDefinition> t;
        t.push_back({QStringLiteral("Pocketimportdateien"), {
            text("Dateiname", 255),
            text("Pruefsumme", 64),
            feld("Gebucht", "DATETIME"),
            feld("ID", "COUNTER"),
        }});
        t.push_back({QStringLiteral("Offenemeldungen"), {
            text("Art", 10),
            feld("Satz", "MEMO"),
            feld("Dateilaenge", "LONG"),
            feld("ID", "COUNTER"),
        }});
        return t;
    }();
    return tabellen;
}

// A table that already exists is left as it is, whatever its fields. No indexes are created for
// these tables.
void verwaltungstabellenAnlegen(db::Database &d)
{
    // Asked first: a CREATE statement, even one that finds its table, makes the database layer
    // forget its prepared statements.
    for (const TabellenDefinition &t : verwaltungstabellen())
        if (!d.tableExists(t.name))
            d.exec(createTableStatement(t, true));
}

namespace {

void schemaAnlegen(db::Database &d, const AnlegenBeobachter &beobachter)
{
    // The observer gets one step per table and then one final step after the breeds and the
    // administration tables. With the 21 tables of baueSchema, that is steps 1 to 21, then 22.
    int schritt = 0;
    for (const TabellenDefinition &t : datenbankschema()) {
        d.exec(createTableStatement(t));
        for (const FeldDefinition &f : t.felder)
            if (!f.index.isEmpty())
                d.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                           .arg(dq(sqliteIndexName(t.name, f.index)), dq(t.name), dq(f.name)));
        if (beobachter)
            beobachter(++schritt);
    }
    // Each breed is bound as a parameter, one statement per row. In the fresh table, AUTOINCREMENT
    // gives the rows IDs from 1 upward in list order.
    for (const QString &rasse : standardrassen())
        d.exec(QStringLiteral("INSERT INTO Tierrassen (Tierrasse) VALUES (?)"), {rasse});
    verwaltungstabellenAnlegen(d);
    if (beobachter)
        beobachter(++schritt);
}

} // namespace

void datenbankanlegen(const QString &datenbankpfad, const AnlegenBeobachter &beobachter)
{
    const QFileInfo ziel(datenbankpfad);
    // An existing file is never overwritten or rebuilt. The caller gets the error instead.
    if (ziel.exists())
        throw db::DbError(QStringLiteral("Die Datenbank %1 ist bereits vorhanden und wird nicht neu angelegt.")
                              .arg(QDir::toNativeSeparators(datenbankpfad)));
    const QString ordner = ziel.absolutePath();
    const QString fehlgeschlagen = QStringLiteral("Die Datenbank %1 konnte nicht angelegt werden.")
                                       .arg(QDir::toNativeSeparators(datenbankpfad));

    // Reserve a unique name beside the target, so that the final rename stays within one file system.
    QString temp;
    {
        // QTemporaryFile replaces the XXXXXX with unique characters, giving something like
        // "kerfa.mdb.anlegen-" and six characters. setAutoRemove(false) keeps the file when the
        // object is destroyed at the end of the block, so the name stays reserved while SQLite
        // opens it by path.
        QTemporaryFile reserve(QDir(ordner).filePath(ziel.fileName() + QStringLiteral(".anlegen-XXXXXX")));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw db::DbError(fehlgeschlagen + QStringLiteral(" Der Ordner %1 ist nicht beschreibbar.")
                                                   .arg(QDir::toNativeSeparators(ordner)));
        temp = reserve.fileName();
    }

    try {
        // The reserved file has 0 bytes. SQLite takes an empty file for an empty database and
        // writes the schema into it.
        auto d = db::Database::openOrCreate(temp);
        // Built in one transaction: the file is not yet visible, and this is many times faster.
        db::Transaction tx(*d);
        schemaAnlegen(*d, beobachter);
        // The schema's version, for a later program that has to migrate the file.
        d->exec(QStringLiteral("PRAGMA user_version = %1").arg(Datenbankversion));
        tx.commit();
        // The connection is closed before the chmod and the rename, so nothing holds the temporary
        // name open when it moves.
        d.reset();
    } catch (const db::DbError &e) {
        // The temporary file and its side files go. The error keeps its code, detail and SQL, with
        // the general sentence put in front of its message.
        removeDatabaseFiles(temp);
        throw db::DbError(fehlgeschlagen + u' ' + e.message(), e.code(), e.detail(), e.sql());
    } catch (...) {
        removeDatabaseFiles(temp);
        throw;
    }

    // The reserved name was made private (0600); the database gets the rights of any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temp).constData(), 0666 & ~mask);

    // QFile::rename never overwrites: a kerfa.mdb that appeared meanwhile stays as it is.
    if (!QFile::rename(temp, datenbankpfad)) {
        // The rename also fails when a file appeared at the target meanwhile. The finished
        // temporary copy is then removed, and the error gives only the general sentence.
        removeDatabaseFiles(temp);
        throw db::DbError(fehlgeschlagen);
    }
    // Syncs the folder so that the new entry for the database survives a crash that comes right
    // after the rename.
    syncFolder(ordner);
}

int datenbankversion(db::Database &d)
{
    // For example, 0 gives 1, and 3 stays 3.
    const int v = d.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    // Files made before the version was recorded carry 0; their schema is that of version 1.
    return v == 0 ? 1 : v;
}

std::vector<TabellenDefinition> schemaDerVersion(int version, const Schemastand &stand)
{
    // What the steps from this version on add is what a file of this version may still lack.
    QSet<QString> neueTabellen, neueFelder;
    // A step whose von is at least the file's version is taken as not yet applied to it. For a
    // file of version 2, the steps from 2 and from 3 count, and a step from 1 does not. A
    // Schemazusatz with an empty feld stands for a whole table. Names are lowercased, because
    // SQLite matches names without regard to case.
    for (const Migrationsschritt &schritt : stand.schritte)
        if (schritt.von >= version)
            for (const Schemazusatz &z : schritt.neu) {
                if (z.feld.isEmpty())
                    neueTabellen.insert(z.tabelle.toLower());
                else
                    neueFelder.insert(z.tabelle.toLower() + u'.' + z.feld.toLower());
            }
    std::vector<TabellenDefinition> tabellen;
    // A table that a pending step adds is left out entirely. Any other table keeps every field
    // except the added ones. The order of stand.tabellen is kept.
    for (const TabellenDefinition &t : stand.tabellen) {
        if (neueTabellen.contains(t.name.toLower()))
            continue;
        TabellenDefinition alt{t.name, {}};
        for (const FeldDefinition &f : t.felder)
            if (!neueFelder.contains(t.name.toLower() + u'.' + f.name.toLower()))
                alt.felder.push_back(f);
        tabellen.push_back(std::move(alt));
    }
    return tabellen;
}

QString fehlenderSchemateil(db::Database &d)
{
    // Checks against the newest schema, as after every migration step.
    return fehlenderSchemateil(d, datenbankschema());
}

QString fehlenderSchemateil(db::Database &d, const std::vector<TabellenDefinition> &tabellen)
{
    // Only the first lack found is reported, table by table in schema order. A table whose column
    // list comes back empty is reported as missing.
    for (const TabellenDefinition &t : tabellen) {
        QSet<QString> vorhanden;
        for (const QString &c : d.columns(t.name))
            vorhanden.insert(c.toLower());
        if (vorhanden.isEmpty())
            return QStringLiteral("Die Tabelle \"%1\" fehlt.").arg(t.name);
        for (const FeldDefinition &f : t.felder)
            if (!vorhanden.contains(f.name.toLower()))
                return QStringLiteral("Das Datenfeld \"%1\" der Tabelle \"%2\" fehlt.").arg(f.name, t.name);
    }
    return {};
}

bool datenbankpruefen(db::Database &d, QString *befund)
{
    // quick_check(1) returns at most one row: "ok" when the file is sound, or else the first
    // problem found. An empty result gives an empty finding and false.
    const db::Recordset rs = d.query(QStringLiteral("PRAGMA quick_check(1)"));
    const QString ergebnis = rs.isEmpty() ? QString() : rs.valueAt(0, 0).toString();
    if (befund)
        *befund = ergebnis;
    return ergebnis == QStringLiteral("ok");
}

std::unique_ptr<db::Database> datenbankoeffnenOderAnlegen(const QString &datenbankpfad, bool seitenpruefung,
                                                          const Schemastand &stand)
{
    // Creates the file only when nothing exists at the path, and without an observer. Both a new
    // and an existing file then go through the same checked open.
    if (!QFileInfo::exists(datenbankpfad))
        datenbankanlegen(datenbankpfad);
    return datenbankoeffnenGeprueft(datenbankpfad, seitenpruefung, {}, stand);
}

std::unique_ptr<db::Database> datenbankoeffnenGeprueft(const QString &datenbankpfad, bool seitenpruefung,
                                                       const QString &anzeigename, const Schemastand &stand)
{
    // A given display name replaces the path in every message.
    const QString name = anzeigename.isEmpty() ? QDir::toNativeSeparators(datenbankpfad) : anzeigename;
    const QFileInfo info(datenbankpfad);
    if (!info.exists())
        throw db::DbError(QStringLiteral("Die Datenbank %1 ist nicht vorhanden.").arg(name));
    // Only a regular file of 0 bytes is caught here. Any other kind of entry goes on to the open
    // and its checks.
    if (info.isFile() && info.size() == 0)
        // SQLite would take an empty file for an empty database; this program never writes one.
        throw db::DbError(QStringLiteral("Die Datenbank %1 ist leer (0 Bytes) und damit beschädigt.").arg(name)
                          + (anzeigename.isEmpty()
                                 ? QStringLiteral(" Sie wurde nicht verändert. Bitte spielen Sie eine Datensicherung zurück.")
                                 : QString()));
    // A file named by its origin is not the live database: the advice to restore a backup is
    // for the live one.
    const QString beschaedigt =
        anzeigename.isEmpty()
            ? db::Database::damagedMessage(name)
            : QStringLiteral("Die Datenbank %1 ist beschädigt oder keine Datenbank dieses Programms.").arg(name);
    std::unique_ptr<db::Database> d;
    try {
        // The version is read before the schema check, so a file from a newer program is refused
        // as newer and not judged against an older schema.
        d = db::Database::open(datenbankpfad);
        // Only reads until every check passed: a refused file is left exactly as it was.
        const int version = datenbankversion(*d);
        // For example, with stand.version 3, a file carrying 4 is refused, and a file carrying 3
        // or less goes on.
        if (version > stand.version)
            throw db::DbError(QStringLiteral("Die Datenbank %1 stammt von einer neueren Version von KERFA "
                                             "(Datenbankversion %2) und kann mit dieser Version nicht bearbeitet "
                                             "werden. Sie wurde nicht verändert.")
                                  .arg(name)
                                  .arg(version));
        // A foreign SQLite file, or one that lost a table or a field, is no database of this
        // program. The file is held against what its own version must have: what the upgrade's
        // steps add is not there yet (datenbankMigrieren checks the newest schema after them).
        if (const QString fehlt = fehlenderSchemateil(*d, schemaDerVersion(version, stand)); !fehlt.isEmpty())
            throw db::DbError(beschaedigt + u' ' + fehlt, SQLITE_NOTADB);
        // Every page of every table and index (see docs/storage.md for its cost).
        QString befund;
        if (seitenpruefung && !datenbankpruefen(*d, &befund))
            throw db::DbError(beschaedigt, SQLITE_CORRUPT);
    } catch (const db::DbError &e) {
        // An error with a damage code from any step (for example a corrupt page met while reading
        // user_version) is reworded to the damage message, keeping its code, detail and SQL. The
        // two errors thrown above already start with that message, so they pass unchanged and the
        // text is not doubled.
        if (db::Database::isDamageCode(e.code()) && !e.message().startsWith(beschaedigt))
            throw db::DbError(beschaedigt, e.code(), e.detail(), e.sql());
        throw;
    }
    // On every throw above, the unique_ptr closes the connection. Only a file that passed all
    // checks is returned open.
    return d;
}

} // namespace kerfa
