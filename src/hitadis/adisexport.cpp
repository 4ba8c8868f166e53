/*
 * Builds an ADIS file from the herd database and writes it to disk. adisExportErstellen writes the
 * farm record first, then the chosen sections, each through an Abschnitt that feeds value lines to
 * one shared AdisSchreiber. The event sections share one Tierordnung, built once, which ranks
 * animals by German ear-tag order. ereignisse sorts event rows by that rank, then date, then ID.
 * Every value that does not fit its item is counted and reported as a finding with its file line.
 * AdisExportLogik checks the farm number and start date, runs the build, and hands the bytes to
 * writeFileAtomically only after the build succeeded.
 */
#include "adisexport.h"

#include "adis.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/settings.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace kerfa::hitadis {

namespace {

// Settings slots that einstellungenLaden reads and einstellungenSpeichern writes, one for the farm
// number and one for the start date.
constexpr int SlotBetriebsnummer = 18;
constexpr int SlotStartdatum = 19;
const char *const Dateiname = "KERFAADS.ADS";

// A null or invalid value gives an invalid QDate, which tierstatus treats as no date; a text is
// read by datumlesen.
QDate alsDatum(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate();
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().date();
    return datumlesen(wert.toString());
}

// Collects the value lines of one section and counts what did not fit.
class Abschnitt
{
public:
    // The section is announced to the writer, with its layout and the expected row count, before
    // any value line of it is written.
    Abschnitt(AdisSchreiber &schreiber, AdisExportDaten &daten, int entitaet, qsizetype zeilen)
        : m_schreiber(schreiber), m_daten(daten), m_layout(exportLayout(entitaet))
    {
        m_schreiber.entitaet(m_layout, zeilen);
    }

    // Starts a line for the animal with this ear tag; false (and the animal noted as left
    // out) when the ear tag does not fit its 15 characters.
    bool beginne(const QString &lebensnr)
    {
        m_werte.clear();
        m_lebensnr = lebensnr;
        // The ear tag is always the first value of a line and is coded for 15 characters.
        const Kodiert k = textRechts(lebensnr, 15);
        if (!k.passt) {
            // An animal is listed once even when several of its lines, such as several tests, are
            // refused.
            if (!m_daten.ausgelasseneTiere.contains(lebensnr))
                m_daten.ausgelasseneTiere.append(lebensnr);
            m_daten.befunde.warn(QStringLiteral("Das Tier %1 wurde nicht exportiert: Seine Lebensnummer ist länger als "
                                                 "15 Zeichen.")
                                      .arg(lebensnr),
                                  0, nummertext(ItemLebensnummer));
            return false;
        }
        m_werte.append(k.text);
        return true;
    }

    // The source value is turned into text only for a finding.
    void wert(const Kodiert &k, const QVariant &quelle)
    {
        // The item is found by position: m_werte already holds the ear tag and the earlier values,
        // so its size indexes the next item. Callers must therefore pass values in the layout's
        // item order.
        const ItemDefinition &def = m_layout.items.at(m_werte.size());
        if (!k.passt) {
            // A number that does not fit is written as unknown, a text as blanks: the finding
            // says which.
            const bool unbekannt = !k.text.isEmpty() && k.text.count(QLatin1Char('?')) == k.text.size();
            ++(unbekannt ? m_daten.unbekannteWerte : m_daten.leereWerte);
            m_daten.befunde.warn(QStringLiteral("Tier %1: Der Wert \"%2\" (%3) passt nicht in %4 Zeichen und wurde %5.")
                                      .arg(m_lebensnr, feldtext(quelle), nummertext(def.item))
                                      .arg(def.breite)
                                      .arg(unbekannt ? QStringLiteral("als unbekannt (?) exportiert")
                                                     : QStringLiteral("leer gelassen")),
                                  m_schreiber.zeilen() + (m_schreiber.werteDerEntitaet() == 0 ? 2 : 1),
                                  nummertext(def.item));
        }
        // A value that does not fit is still appended, so each item keeps its place and later
        // values stay at their positions.
        m_werte.append(k.text);
    }

    // Only lines started by a successful beginne may be written; callers skip the rest with
    // continue.
    void schreiben() { m_schreiber.wertesatz(m_werte); }

private:
    AdisSchreiber &m_schreiber;
    AdisExportDaten &m_daten;
    const EntitaetLayout &m_layout;
    QStringList m_werte;
    QString m_lebensnr;
};

// Breed code: the last two characters of the breed text when both are digits.
QString rassecode(const QString &rasse)
{
    // Example: "Holstein 01" gives "01", while "HF" gives two blanks. The size check matters
    // because right(2) of a one-digit text such as "5" would be all digits.
    const QString code = rasse.right(2);
    return rasse.size() >= 2 && nurziffern(code) ? code : QStringLiteral("  ");
}

// Writes one section from Tierdaten: departed animals (departure date set) or animals in stock
// (none set), one line per row. Each animal's status comes from its last insemination and calving
// dates, measured against the working date.
void tierzeilen(db::Database &db, AdisSchreiber &schreiber, AdisExportDaten &daten, bool abgegangen,
                const QString &betriebsnummer, const QDate &arbeitsdatum)
{
    // Rows in the order of their ID, the order in which the animals were stored.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Lebensnr, TierName, Rasse, Geschlecht, Geburtsdatum, LNrVater, LNrMutter, Zugangsdatum, "
                       "Abgangsdatum, L_Besamung, L_Kalbung FROM Tierdaten WHERE Abgangsdatum IS %1 ORDER BY ID")
            .arg(abgegangen ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")));
    Abschnitt abschnitt(schreiber, daten, abgegangen ? EntitaetAbgang : EntitaetTier, rs.recordCount());
    // The farm number is coded once for every departure line; if it does not fit, each of those
    // lines reports it again through wert.
    const Kodiert betrieb = textRechts(betriebsnummer, 14);
    // Points to the counter of the section being written, so only lines actually written are
    // counted, not refused animals.
    int &anzahl = abgegangen ? daten.abgaenge : daten.tiere;
    for (const auto &row : rs.rows()) {
        const QString lebensnr = feldtext(row.at(0));
        if (!abschnitt.beginne(lebensnr))
            continue;
        const QString geschlecht = feldtext(row.at(3));
        const QDate geburt = alsDatum(row.at(4));
        const QChar status = tierstatus(geschlecht, geburt, alsDatum(row.at(9)), alsDatum(row.at(10)), arbeitsdatum);
        const Kodiert name = nameKodieren(feldtext(row.at(1)), 10);
        if (abgegangen) {
            abschnitt.wert(betrieb, betriebsnummer);
            // Pairing a text with true marks it as fitting, so wert never warns for it. This is
            // used for the status letter, the name cut to ten characters, the breed code and the
            // sex code.
            abschnitt.wert({QString(status), true}, QString(status));
            abschnitt.wert(datumKodieren(row.at(7)), row.at(7));
            abschnitt.wert(datumKodieren(row.at(8)), row.at(8));
            // A name keeps its first ten characters, as the stored name has at most ten.
            abschnitt.wert({name.text, true}, feldtext(row.at(1)));
        } else {
            abschnitt.wert({name.text, true}, feldtext(row.at(1)));
            abschnitt.wert({rassecode(feldtext(row.at(2))), true}, feldtext(row.at(2)));
            abschnitt.wert(datumKodieren(row.at(4)), row.at(4));
            abschnitt.wert(textRechts(feldtext(row.at(5)), 15), feldtext(row.at(5)));
            abschnitt.wert(textRechts(feldtext(row.at(6)), 15), feldtext(row.at(6)));
            abschnitt.wert({QString(status), true}, QString(status));
            // Sex "M" is coded 1; any other value, an empty one included, is coded 2.
            abschnitt.wert({geschlecht == QLatin1String("M") ? QStringLiteral("1") : QStringLiteral("2"), true},
                           geschlecht);
        }
        abschnitt.schreiben();
        ++anzahl;
    }
}

// The German order of the ear tags, found once per animal: sorting every event row by the
// German comparison would cost far more than the export itself. Animals whose ear tags compare
// equal share their rank, so their rows mix by date as in one sorted query.
struct Tierordnung
{
    struct Tier
    {
        int rang = 0;
        QString lebensnr;
    };
    // Keyed by the animal's ID, which ereignisse matches against the Kennung column of the event
    // tables.
    QHash<qint64, Tier> tiere;

    explicit Tierordnung(db::Database &db)
    {
        QString vorher;
        int rang = -1;
        // Equal ear tags share a rank, so ranks count distinct tags in collation order. For
        // example, tags A, A, B get ranks 0, 0 and 1.
        db.forEachRow(QStringLiteral("SELECT ID, Lebensnr FROM Tierdaten ORDER BY Lebensnr COLLATE DE, ID"), {},
                      [&](const db::RowReader &row) {
                          const QString lebensnr = feldtext(row.value(1));
                          // rang starts at -1, so the first row always gets rank 0 without
                          // comparing against an empty previous tag.
                          if (rang < 0 || db::compareGerman(lebensnr, vorher) != 0)
                              ++rang;
                          vorher = lebensnr;
                          tiere.insert(row.integer(0), {rang, lebensnr});
                      });
    }
};

// One event row of an animal, with up to five values.
struct Ereignis
{
    int rang = 0;
    QDate datum;
    qint64 id = 0;
    // Points into the Tierordnung's hash entry, so the Tierordnung must stay alive and unchanged
    // while the rows are in use.
    const QString *lebensnr = nullptr;
    // Holds at most five columns; further names in spalten are not read.
    std::array<QVariant, 5> werte;
};

// The rows of an event table on or after the start date, in the order of the ear tags, then
// by date, then by ID. Rows of no animal are passed over.
std::vector<Ereignis> ereignisse(db::Database &db, const Tierordnung &ordnung, const QString &tabelle,
                                 const QStringList &spalten, const QDate &start)
{
    std::vector<Ereignis> zeilen;
    const QString tabellenname = db::quoteIdentifier(tabelle);
    // Reserves room for every row of the table, not only those from the start date on. qMax keeps
    // a negative count from reaching reserve.
    zeilen.reserve(size_t(qMax<qint64>(0, db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabellenname)).toLongLong())));
    // "+Datum": a scan of the table is faster than fetching each row through the date index
    // when the start date lies early, and costs little when it lies late.
    db.forEachRow(QStringLiteral("SELECT Kennung, Datum, ID, %1 FROM %2 WHERE +Datum >= ?")
                      .arg(spalten.join(QStringLiteral(", ")), tabellenname),
                  {start}, [&](const db::RowReader &row) {
                      const auto it = ordnung.tiere.constFind(row.integer(0));
                      if (it == ordnung.tiere.constEnd())
                          return;
                      Ereignis e;
                      e.rang = it->rang;
                      e.lebensnr = &it->lebensnr;
                      e.datum = row.date(1);
                      e.id = row.integer(2);
                      for (int i = 0; i < int(spalten.size()) && i < int(e.werte.size()); ++i)
                          e.werte[size_t(i)] = row.value(3 + i);
                      zeilen.push_back(std::move(e));
                  });
    // Sorted by small keys; the rows themselves are moved once.
    struct Schluessel
    {
        int rang;
        qint64 tag;
        qint64 id;
        qsizetype zeile;
    };
    std::vector<Schluessel> schluessel;
    schluessel.reserve(zeilen.size());
    // A row without a valid date gets a day key far below real dates, so within its animal it
    // sorts before dated rows.
    for (size_t i = 0; i < zeilen.size(); ++i)
        schluessel.push_back({zeilen[i].rang, zeilen[i].datum.isValid() ? zeilen[i].datum.toJulianDay() : qint64(-1) << 40,
                              zeilen[i].id, qsizetype(i)});
    // IDs make the order total, so the result does not depend on whether std::sort is stable.
    std::sort(schluessel.begin(), schluessel.end(), [](const Schluessel &a, const Schluessel &b) {
        if (a.rang != b.rang)
            return a.rang < b.rang;
        if (a.tag != b.tag)
            return a.tag < b.tag;
        return a.id < b.id;
    });
    std::vector<Ereignis> sortiert;
    sortiert.reserve(zeilen.size());
    for (const Schluessel &k : schluessel)
        sortiert.push_back(std::move(zeilen[size_t(k.zeile)]));
    return sortiert;
}

void mlpzeilen(db::Database &db, const Tierordnung &ordnung, AdisSchreiber &schreiber, AdisExportDaten &daten,
               const QDate &start)
{
    const std::vector<Ereignis> zeilen =
        ereignisse(db, ordnung, QStringLiteral("MLPDaten"),
                   {QStringLiteral("Menge"), QStringLiteral("Fett"), QStringLiteral("Eiweiss"), QStringLiteral("Zellzahl"),
                    QStringLiteral("Harnstoff")},
                   start);
    Abschnitt abschnitt(schreiber, daten, EntitaetMlp, qsizetype(zeilen.size()));
    // Each animal's tests are numbered 1, 2, 3 ... in date order.
    int nummer = 0;
    QString vorher;
    for (const Ereignis &z : zeilen) {
        const QString &lebensnr = *z.lebensnr;
        // The counter is raised first and reset on a new ear tag. For example, tags A, A, B number
        // 1, 2, 1.
        ++nummer;
        if (lebensnr != vorher)
            nummer = 1;
        vorher = lebensnr;
        if (!abschnitt.beginne(lebensnr))
            continue;
        abschnitt.wert(datumKodieren(z.datum), z.datum);
        // A test number above 99 does not fit two digits and is reported by wert.
        abschnitt.wert(ganzzahlKodieren(nummer, 2), nummer);
        abschnitt.wert(dezimalKodieren(z.werte[0], 3, 1), z.werte[0]);
        abschnitt.wert(dezimalKodieren(z.werte[1], 3, 2), z.werte[1]);
        abschnitt.wert(dezimalKodieren(z.werte[2], 3, 2), z.werte[2]);
        abschnitt.wert(ganzzahlKodieren(z.werte[3], 4), z.werte[3]);
        abschnitt.wert(ganzzahlKodieren(z.werte[4], 3), z.werte[4]);
        abschnitt.schreiben();
        ++daten.pruefungen;
    }
}

void kalbezeilen(db::Database &db, const Tierordnung &ordnung, AdisSchreiber &schreiber, AdisExportDaten &daten,
                 const QDate &start)
{
    const std::vector<Ereignis> zeilen =
        ereignisse(db, ordnung, QStringLiteral("Geburtenzugang"),
                   {QStringLiteral("Laktation"), QStringLiteral("VerlaufHit"), QStringLiteral("Mehrling")}, start);
    Abschnitt abschnitt(schreiber, daten, EntitaetKalbung, qsizetype(zeilen.size()));
    for (const Ereignis &z : zeilen) {
        if (!abschnitt.beginne(*z.lebensnr))
            continue;
        abschnitt.wert(datumKodieren(z.datum), z.datum);
        abschnitt.wert(ganzzahlKodieren(z.werte[0], 2), z.werte[0]);
        abschnitt.wert(ganzzahlKodieren(z.werte[1], 2), z.werte[1]);
        abschnitt.wert(ganzzahlKodieren(z.werte[2], 1), z.werte[2]);
        abschnitt.schreiben();
        ++daten.kalbungen;
    }
}

void besamungszeilen(db::Database &db, const Tierordnung &ordnung, AdisSchreiber &schreiber, AdisExportDaten &daten,
                     const QDate &start)
{
    const std::vector<Ereignis> zeilen =
        ereignisse(db, ordnung, QStringLiteral("Besamung"),
                   {QStringLiteral("BesamNr"), QStringLiteral("LNrBulle"), QStringLiteral("NameBulle")}, start);
    Abschnitt abschnitt(schreiber, daten, EntitaetBesamung, qsizetype(zeilen.size()));
    for (const Ereignis &z : zeilen) {
        if (!abschnitt.beginne(*z.lebensnr))
            continue;
        abschnitt.wert(datumKodieren(z.datum), z.datum);
        abschnitt.wert(ganzzahlKodieren(z.werte[0], 2), z.werte[0]);
        abschnitt.wert(textRechts(feldtext(z.werte[1]), 15), z.werte[1]);
        // The bull's name, like the animal's name, is written cut and never reported as not
        // fitting.
        abschnitt.wert({nameKodieren(feldtext(z.werte[2]), 10).text, true}, z.werte[2]);
        abschnitt.schreiben();
        ++daten.besamungen;
    }
}

} // namespace

// For a male: "K" when younger than 365 days on the working date, else "B". For a female: "F" when
// inseminated but never calved, "A" once calved, else "K" when young and "A" otherwise. Example: a
// female 400 days old with an insemination and no calving gives "F"; at 364 days with neither,
// "K". A missing birth or working date never gives "K".
QChar tierstatus(const QString &geschlecht, const QDate &geburtsdatum, const QDate &letzteBesamung,
                 const QDate &letzteKalbung, const QDate &arbeitsdatum)
{
    const bool kalb = geburtsdatum.isValid() && arbeitsdatum.isValid() && geburtsdatum.daysTo(arbeitsdatum) < 365;
    if (geschlecht == QLatin1String("M"))
        return kalb ? QLatin1Char('K') : QLatin1Char('B');
    if (letzteBesamung.isValid() && !letzteKalbung.isValid())
        return QLatin1Char('F');
    if (letzteKalbung.isValid())
        return QLatin1Char('A');
    return kalb ? QLatin1Char('K') : QLatin1Char('A');
}

// Sections always go out in this order, whatever boxes were ticked, and each writes its header
// even when it has no rows.
AdisExportDaten adisExportErstellen(db::Database &db, const QString &betriebsnummer, const QDate &startdatum,
                                    const AdisExportAuswahl &auswahl, const QDate &arbeitsdatum)
{
    AdisExportDaten daten;
    AdisSchreiber schreiber;
    // The farm record is always written; the farm number goes in as typed.
    schreiber.entitaet(exportLayout(EntitaetBetrieb));
    const Kodiert betrieb = textRechts(betriebsnummer, 14);
    if (!betrieb.passt) {
        ++daten.leereWerte;
        daten.befunde.warn(QStringLiteral("Die Betriebsnummer %1 passt nicht in 14 Zeichen und wurde leer gelassen.")
                                .arg(betriebsnummer.trimmed()),
                            2, nummertext(ItemBetriebsnummer));
    }
    // The farm record's value line is written even when the number did not fit, then with the
    // blank text.
    schreiber.wertesatz({betrieb.text});
    if (auswahl.abgegangene)
        tierzeilen(db, schreiber, daten, true, betriebsnummer, arbeitsdatum);
    if (auswahl.bestand)
        tierzeilen(db, schreiber, daten, false, betriebsnummer, arbeitsdatum);
    if (auswahl.mlp || auswahl.kalbungen || auswahl.besamungen) {
        // Built only when an event section is chosen, since it reads every animal once. All chosen
        // event sections share it.
        const Tierordnung ordnung(db);
        if (auswahl.mlp)
            mlpzeilen(db, ordnung, schreiber, daten, startdatum);
        if (auswahl.kalbungen)
            kalbezeilen(db, ordnung, schreiber, daten, startdatum);
        if (auswahl.besamungen)
            besamungszeilen(db, ordnung, schreiber, daten, startdatum);
    }
    // Called before the writer's findings and bytes are taken; its findings follow those of the
    // sections.
    schreiber.dateiende();
    daten.befunde.append(schreiber.befunde());
    daten.bytes = schreiber.bytes();
    return daten;
}

QString adisExportHinweis(const QString &datenordner)
{
    return QStringLiteral("WICHTIGE INFORMATION!!! Der ADIS-Export kann für Sie interessant sein, wenn Sie Daten im "
                          "ADIS-Format an Ihren LKV weitergeben. Beim Export werden die Dateninhalte in der Datei "
                          "KERFAADS.ADS exportiert. Sie finden diese Datei im Datenordner von Kerfa (") +
           QDir::toNativeSeparators(datenordner) + QLatin1Char(')');
}

QString adisExportInhalt()
{
    return QStringLiteral("Folgende Daten werden wahlweise exportiert: Abgegangene Tiere (Lebensnr, Betriebsnr, Status, "
                          "Zugangsdatum, Abgangsdatum, Name), Bestand (Lebensnr, Name, Rasse, Geburtsdatum, Lebensnr "
                          "Vater, Lebensnr Mutter, Status, Geschlecht), MLP-Daten (Lebensnr, Prüfungsdatum, Prüfungsnr, "
                          "Menge, Fettgehalt, Eiweißgehalt, Zellzahl, Harnstoff), Besamungen (Lebensnr, Besamungsdatum, "
                          "Besamungsnr, Lebensnr Bulle, Name Bulle), Kalbung (Lebensnr, Kalbedatum, Kalbenr, Verlauf der "
                          "Kalbung, Anzahl Kälber)");
}

AdisExportLogik::AdisExportLogik(AppContext &ctx) : m_ctx(ctx) {}

QString AdisExportLogik::dateipfad() const
{
    // The file always has the fixed name, placed under the context's path.
    return m_ctx.path(QLatin1String(Dateiname));
}

AdisExportEinstellungen AdisExportLogik::einstellungenLaden() const
{
    AdisExportEinstellungen e;
    e.betriebsnummer = m_ctx.settings->text(SlotBetriebsnummer);
    const QString datum = m_ctx.settings->text(SlotStartdatum);
    // A stored start date that datumlesen cannot read leaves startdatum empty.
    if (datumlesen(datum).isValid())
        e.startdatum = datum;
    return e;
}

void AdisExportLogik::einstellungenSpeichern(const QString &betriebsnummer, const QString &startdatum)
{
    // Both texts are stored unchecked; exportieren is where they are validated.
    m_ctx.settings->setText(SlotBetriebsnummer, betriebsnummer);
    m_ctx.settings->setText(SlotStartdatum, startdatum);
}

AdisExportErgebnis AdisExportLogik::exportieren(const QString &betriebsnummer, const QString &startdatum,
                                                AdisExportAuswahl auswahl)
{
    const QString &zb = m_ctx.Zeilenumbruch;
    AdisExportErgebnis e;
    e.pfad = dateipfad();
    // With no box ticked, everything except the departed animals is exported, and auswahlErgaenzt
    // reports it.
    if (auswahl.keine()) {
        auswahl.bestand = auswahl.mlp = auswahl.besamungen = auswahl.kalbungen = true;
        e.auswahlErgaenzt = true;
    }
    e.auswahl = auswahl;

    const QDate start = datumlesen(startdatum);
    // Both checks run before anything is read, so one message can give both reasons.
    if (betriebsnummer.trimmed().isEmpty())
        e.befunde.add(QStringLiteral("...die Betriebsnummer fehlt."), 0, QStringLiteral("t(0)"));
    if (!start.isValid())
        e.befunde.add(QStringLiteral("...das Datum nicht korrekt ist, ab dem die Daten gelistet werden sollen."), 0,
                       QStringLiteral("t(1)"));
    // With a refusal nothing is built or written, so an existing file stays as it was.
    if (!e.befunde.isEmpty()) {
        e.meldung = QStringLiteral("Die Daten können nicht exportiert werden, weil...") + zb + zb;
        for (const Finding &f : e.befunde)
            e.meldung += f.text + zb;
        return e;
    }

    try {
        // An unreadable working date gives an invalid date, which tierstatus never rates as a
        // calf.
        e.daten = adisExportErstellen(*m_ctx.db, betriebsnummer, start, auswahl, datumlesen(m_ctx.Arbeitsdatum));
    } catch (const db::DbError &fehler) {
        const QString grund = fehlergrund(fehler, QStringLiteral("Der ADIS-Export"));
        e.befunde.add(QStringLiteral("Die Datenbank konnte nicht gelesen werden: %1").arg(grund));
        e.meldung = QStringLiteral("Die Daten können nicht exportiert werden, weil die Datenbank nicht gelesen werden "
                                   "konnte. Eine vorhandene Datei KERFAADS.ADS bleibt unverändert.") +
                    zb + zb + grund;
        return e;
    }

    QString fehler;
    QString grund;
    // The bytes are already complete in memory, so a failed write cannot leave a partly written
    // export.
    if (!writeFileAtomically(e.pfad, e.daten.bytes, &fehler, &grund)) {
        e.befunde.add(fehler);
        // The message says once that an existing file stays; the writer adds only the path and reason.
        e.meldung = QStringLiteral("Die Daten konnten nicht exportiert werden. Eine vorhandene Datei KERFAADS.ADS bleibt "
                                   "unverändert.") +
                    zb + zb +
                    QStringLiteral("Die Datei %1 konnte nicht geschrieben werden (%2).")
                        .arg(QDir::toNativeSeparators(e.pfad), grund);
        return e;
    }
    e.geschrieben = true;
    // The build's warnings join the result only after a successful write.
    e.befunde.append(e.daten.befunde);
    e.meldung = QStringLiteral("Die Daten wurden im ADIS-Format exportiert. Die Datei ist im Ordner ") +
                QDir::toNativeSeparators(m_ctx.Programmpfad) +
                QStringLiteral(" abgelegt und hat den Dateinamen KERFAADS.ADS");
    if (e.daten.unbekannteWerte > 0)
        e.meldung += zb + zb +
                     QStringLiteral("Werte, die nicht in ihr Feld passten und deshalb als unbekannt (?) exportiert "
                                    "wurden:") +
                     QStringLiteral(" %1").arg(e.daten.unbekannteWerte);
    if (e.daten.leereWerte > 0)
        e.meldung += zb + zb + QStringLiteral("Werte, die nicht in ihr Feld passten und deshalb leer exportiert wurden:") +
                     QStringLiteral(" %1").arg(e.daten.leereWerte);
    if (!e.daten.ausgelasseneTiere.isEmpty())
        e.meldung += zb + zb +
                     QStringLiteral("Nicht exportiert wurden die Daten dieser Tiere, weil ihre Lebensnummer länger als 15 "
                                    "Zeichen ist: ") +
                     e.daten.ausgelasseneTiere.join(QStringLiteral(", "));
    return e;
}

} // namespace kerfa::hitadis
