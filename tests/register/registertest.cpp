#include "registertest.h"

#include "core/db/database.h"
#include "core/settings.h"

namespace kerfa::test {

void standardIntervalle(Settings &settings)
{
    auto &w = settings.Einstellwerte;
    w[8] = 40;
    w[9] = 42;
    w[10] = 21;
    w[11] = 245;
    w[12] = 285;
    w[13] = 1;
    w[14] = 20;
    w[15] = 1;
    w[16] = 500;
}

QDate d(const QString &text)
{
    return text.isEmpty() ? QDate() : QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

QString text(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

qint64 tierAnlegen(db::Database &db, const QString &geschlecht, const QString &geburtsdatum, const QString &lebensnr)
{
    return db.insert(QStringLiteral("Tierdaten"), {{QStringLiteral("Lebensnr"), lebensnr},
                                                   {QStringLiteral("Geschlecht"), geschlecht},
                                                   {QStringLiteral("Geburtsdatum"), d(geburtsdatum)}});
}

void schemaSicherstellen(db::Database &db)
{
    if (db.tableExists(QStringLiteral("Tierdaten")))
        return;
    db.execScript(QStringLiteral(R"(
CREATE TABLE Tierdaten (Lebensnr TEXT(16), TierName TEXT(10), StallPlatz TEXT(10), Selektiert TEXT(1),
 AnzLakt SHORT, Geschlecht TEXT(1), Geburtsdatum DATETIME, Kennzeichen TEXT(2), L_Rindern DATETIME,
 L_Besamung DATETIME, L_Traechtigkeit DATETIME, L_Trocken DATETIME, L_Kalbung DATETIME, L_MLPMessung DATETIME,
 N_Rindern DATETIME, N_Besamung DATETIME, N_Traechtigkeit DATETIME, N_Trocken DATETIME, N_Kalbung DATETIME,
 Gruppe TEXT(20), Rasse TEXT(30), Linie TEXT(20), Tierbeurteilung TEXT(20), Betriebsnummer TEXT(12),
 LNrMutter TEXT(16), NameMutter TEXT(10), RasseMutter TEXT(30), LNrVater TEXT(16), NameVater TEXT(10),
 RasseVater TEXT(30), Zugangsdatum DATETIME, Zugangsgewicht SINGLE, Einkaufspreis CURRENCY, Herkunft TEXT(20),
 Abgangsdatum DATETIME, Abgangsgewicht SINGLE, Verkaufspreis CURRENCY, Abnehmer TEXT(20), Abgangsursache TEXT(20),
 Ersatzohrmarke TEXT(16), Milchverkaufssperre DATETIME, Fleischverkaufssperre DATETIME, Abgangsart_bei_Tod TEXT(2),
 Notizdatum DATETIME, NotizText MEMO, Leistungsgruppe TEXT(20), ID INTEGER PRIMARY KEY AUTOINCREMENT);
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
CREATE TABLE Gesundheitsdaten (Datum DATETIME, Medikament TEXT(20), Menge SINGLE, Einheit TEXT(5), Arzt TEXT(1),
 NameArzt TEXT(20), Beleg_Nr TEXT(20), Diagnose TEXT(30), Behandlungsort TEXT(30), WartezeitMilch SHORT,
 WartezeitFleisch SHORT, Bemerkung TEXT(50), Kosten CURRENCY, Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE MLPDaten (Datum DATETIME, Menge SINGLE, Fett SINGLE, Eiweiss SINGLE, Lactose SINGLE, Zellzahl INTEGER,
 Harnstoff INTEGER, Bakterienzahl LONG, Melktage INTEGER, Sonst1 SINGLE, Sonst2 SINGLE, Bemerkung TEXT(50),
 Kennung LONG, ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Tierrassen (Tierrasse TEXT(30), ID INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE Lebensnummern (Lebensnummer TEXT(15), ID INTEGER PRIMARY KEY AUTOINCREMENT);
)"));
}

} // namespace kerfa::test
