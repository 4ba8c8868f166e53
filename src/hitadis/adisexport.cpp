#include "adisexport.h"

#include "adis.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/settings.h"

#include <QDir>

namespace kerfa::hitadis {

namespace {

constexpr int SlotBetriebsnummer = 18;
constexpr int SlotStartdatum = 19;
const char *const Dateiname = "KERFAADS.ADS";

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
    Abschnitt(AdisSchreiber &schreiber, AdisExportDaten &daten, int entitaet)
        : m_schreiber(schreiber), m_daten(daten), m_layout(exportLayout(entitaet))
    {
        m_schreiber.entitaet(m_layout);
    }

    // Starts a line for the animal with this ear tag; false (and the animal noted as left
    // out) when the ear tag does not fit its 15 characters.
    bool beginne(const QString &lebensnr)
    {
        m_werte.clear();
        m_lebensnr = lebensnr;
        const Kodiert k = textRechts(lebensnr, 15);
        if (!k.passt) {
            if (!m_daten.ausgelasseneTiere.contains(lebensnr))
                m_daten.ausgelasseneTiere.append(lebensnr);
            m_daten.findings.warn(QStringLiteral("Das Tier %1 wurde nicht exportiert: Seine Lebensnummer ist länger als "
                                                 "15 Zeichen.")
                                      .arg(lebensnr),
                                  0, nummertext(ItemLebensnummer));
            return false;
        }
        m_werte.append(k.text);
        return true;
    }

    void wert(const Kodiert &k, const QString &quelle)
    {
        const ItemDefinition &def = m_layout.items.at(m_werte.size());
        if (!k.passt) {
            ++m_daten.leereWerte;
            m_daten.findings.warn(QStringLiteral("Tier %1: Der Wert \"%2\" (%3) passt nicht in %4 Zeichen und wurde "
                                                 "leer gelassen.")
                                      .arg(m_lebensnr, quelle, nummertext(def.item))
                                      .arg(def.breite),
                                  m_schreiber.zeilen() + (m_schreiber.werteDerEntitaet() == 0 ? 2 : 1),
                                  nummertext(def.item));
        }
        m_werte.append(k.text);
    }

    void schreiben() { m_schreiber.wertesatz(m_werte); }

private:
    AdisSchreiber &m_schreiber;
    AdisExportDaten &m_daten;
    const EntitaetLayout &m_layout;
    QStringList m_werte;
    QString m_lebensnr;
};

QString quelltext(const QVariant &wert)
{
    return feldtext(wert);
}

// Breed code: the last two characters of the breed text when both are digits.
QString rassecode(const QString &rasse)
{
    const QString code = rasse.right(2);
    return rasse.size() >= 2 && nurziffern(code) ? code : QStringLiteral("  ");
}

void tierzeilen(db::Database &db, AdisSchreiber &schreiber, AdisExportDaten &daten, bool abgegangen,
                const QString &betriebsnummer, const QDate &arbeitsdatum)
{
    // Rows in the order of their ID, the order in which the animals were stored.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT Lebensnr, TierName, Rasse, Geschlecht, Geburtsdatum, LNrVater, LNrMutter, Zugangsdatum, "
                       "Abgangsdatum, L_Besamung, L_Kalbung FROM Tierdaten WHERE Abgangsdatum IS %1 ORDER BY ID")
            .arg(abgegangen ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")));
    Abschnitt abschnitt(schreiber, daten, abgegangen ? EntitaetAbgang : EntitaetTier);
    const Kodiert betrieb = textRechts(betriebsnummer, 14);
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
            abschnitt.wert({QString(status), true}, QString(status));
            abschnitt.wert(datumKodieren(row.at(7)), quelltext(row.at(7)));
            abschnitt.wert(datumKodieren(row.at(8)), quelltext(row.at(8)));
            // A name keeps its first ten characters, as the stored name has at most ten.
            abschnitt.wert({name.text, true}, feldtext(row.at(1)));
        } else {
            abschnitt.wert({name.text, true}, feldtext(row.at(1)));
            abschnitt.wert({rassecode(feldtext(row.at(2))), true}, feldtext(row.at(2)));
            abschnitt.wert(datumKodieren(row.at(4)), quelltext(row.at(4)));
            abschnitt.wert(textRechts(feldtext(row.at(5)), 15), feldtext(row.at(5)));
            abschnitt.wert(textRechts(feldtext(row.at(6)), 15), feldtext(row.at(6)));
            abschnitt.wert({QString(status), true}, QString(status));
            abschnitt.wert({geschlecht == QLatin1String("M") ? QStringLiteral("1") : QStringLiteral("2"), true},
                           geschlecht);
        }
        abschnitt.schreiben();
        ++anzahl;
    }
}

void mlpzeilen(db::Database &db, AdisSchreiber &schreiber, AdisExportDaten &daten, const QDate &start)
{
    // German order of the ear tags as everywhere in the program; tests of one day by their ID.
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT t.Lebensnr, m.Datum, m.Menge, m.Fett, m.Eiweiss, m.Zellzahl, m.Harnstoff "
                       "FROM Tierdaten t, MLPDaten m WHERE m.Kennung = t.ID AND m.Datum >= ? "
                       "ORDER BY t.Lebensnr COLLATE DE, m.Datum, m.ID"),
        {start});
    Abschnitt abschnitt(schreiber, daten, EntitaetMlp);
    // Each animal's tests are numbered 1, 2, 3 ... in date order.
    int nummer = 0;
    QString vorher;
    for (const auto &row : rs.rows()) {
        const QString lebensnr = feldtext(row.at(0));
        ++nummer;
        if (lebensnr != vorher)
            nummer = 1;
        vorher = lebensnr;
        if (!abschnitt.beginne(lebensnr))
            continue;
        abschnitt.wert(datumKodieren(row.at(1)), quelltext(row.at(1)));
        abschnitt.wert(ganzzahlKodieren(nummer, 2), QString::number(nummer));
        abschnitt.wert(dezimalKodieren(row.at(2), 3, 1), quelltext(row.at(2)));
        abschnitt.wert(dezimalKodieren(row.at(3), 3, 2), quelltext(row.at(3)));
        abschnitt.wert(dezimalKodieren(row.at(4), 3, 2), quelltext(row.at(4)));
        abschnitt.wert(ganzzahlKodieren(row.at(5), 4), quelltext(row.at(5)));
        abschnitt.wert(ganzzahlKodieren(row.at(6), 3), quelltext(row.at(6)));
        abschnitt.schreiben();
        ++daten.pruefungen;
    }
}

void kalbezeilen(db::Database &db, AdisSchreiber &schreiber, AdisExportDaten &daten, const QDate &start)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT t.Lebensnr, g.Datum, g.Laktation, g.VerlaufHit, g.Mehrling "
                       "FROM Tierdaten t, Geburtenzugang g WHERE g.Kennung = t.ID AND g.Datum >= ? "
                       "ORDER BY t.Lebensnr COLLATE DE, g.Datum, g.ID"),
        {start});
    Abschnitt abschnitt(schreiber, daten, EntitaetKalbung);
    for (const auto &row : rs.rows()) {
        if (!abschnitt.beginne(feldtext(row.at(0))))
            continue;
        abschnitt.wert(datumKodieren(row.at(1)), quelltext(row.at(1)));
        abschnitt.wert(ganzzahlKodieren(row.at(2), 2), quelltext(row.at(2)));
        abschnitt.wert(ganzzahlKodieren(row.at(3), 2), quelltext(row.at(3)));
        abschnitt.wert(ganzzahlKodieren(row.at(4), 1), quelltext(row.at(4)));
        abschnitt.schreiben();
        ++daten.kalbungen;
    }
}

void besamungszeilen(db::Database &db, AdisSchreiber &schreiber, AdisExportDaten &daten, const QDate &start)
{
    const db::Recordset rs = db.query(
        QStringLiteral("SELECT t.Lebensnr, b.Datum, b.BesamNr, b.LNrBulle, b.NameBulle "
                       "FROM Tierdaten t, Besamung b WHERE b.Kennung = t.ID AND b.Datum >= ? "
                       "ORDER BY t.Lebensnr COLLATE DE, b.Datum, b.ID"),
        {start});
    Abschnitt abschnitt(schreiber, daten, EntitaetBesamung);
    for (const auto &row : rs.rows()) {
        if (!abschnitt.beginne(feldtext(row.at(0))))
            continue;
        abschnitt.wert(datumKodieren(row.at(1)), quelltext(row.at(1)));
        abschnitt.wert(ganzzahlKodieren(row.at(2), 2), quelltext(row.at(2)));
        abschnitt.wert(textRechts(feldtext(row.at(3)), 15), feldtext(row.at(3)));
        abschnitt.wert({nameKodieren(feldtext(row.at(4)), 10).text, true}, feldtext(row.at(4)));
        abschnitt.schreiben();
        ++daten.besamungen;
    }
}

} // namespace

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
        daten.findings.warn(QStringLiteral("Die Betriebsnummer %1 passt nicht in 14 Zeichen und wurde leer gelassen.")
                                .arg(betriebsnummer.trimmed()),
                            2, nummertext(ItemBetriebsnummer));
    }
    schreiber.wertesatz({betrieb.text});
    if (auswahl.abgegangene)
        tierzeilen(db, schreiber, daten, true, betriebsnummer, arbeitsdatum);
    if (auswahl.bestand)
        tierzeilen(db, schreiber, daten, false, betriebsnummer, arbeitsdatum);
    if (auswahl.mlp)
        mlpzeilen(db, schreiber, daten, startdatum);
    if (auswahl.kalbungen)
        kalbezeilen(db, schreiber, daten, startdatum);
    if (auswahl.besamungen)
        besamungszeilen(db, schreiber, daten, startdatum);
    daten.findings.append(schreiber.findings());
    daten.bytes = schreiber.bytes();
    return daten;
}

AdisExportLogik::AdisExportLogik(AppContext &ctx) : m_ctx(ctx) {}

QString AdisExportLogik::dateipfad() const
{
    return m_ctx.path(QLatin1String(Dateiname));
}

AdisExportEinstellungen AdisExportLogik::einstellungenLaden() const
{
    AdisExportEinstellungen e;
    e.betriebsnummer = m_ctx.settings->text(SlotBetriebsnummer);
    const QString datum = m_ctx.settings->text(SlotStartdatum);
    if (datumlesen(datum).isValid())
        e.startdatum = datum;
    return e;
}

void AdisExportLogik::einstellungenSpeichern(const QString &betriebsnummer, const QString &startdatum)
{
    m_ctx.settings->setText(SlotBetriebsnummer, betriebsnummer);
    m_ctx.settings->setText(SlotStartdatum, startdatum);
}

AdisExportErgebnis AdisExportLogik::exportieren(const QString &betriebsnummer, const QString &startdatum,
                                                AdisExportAuswahl auswahl)
{
    const QString &zb = m_ctx.Zeilenumbruch;
    AdisExportErgebnis e;
    e.pfad = dateipfad();
    if (auswahl.keine()) {
        auswahl.bestand = auswahl.mlp = auswahl.besamungen = auswahl.kalbungen = true;
        e.auswahlErgaenzt = true;
    }
    e.auswahl = auswahl;

    const QDate start = datumlesen(startdatum);
    if (betriebsnummer.trimmed().isEmpty())
        e.findings.add(QStringLiteral("...die Betriebsnummer fehlt."), 0, QStringLiteral("t(0)"));
    if (!start.isValid())
        e.findings.add(QStringLiteral("...das Datum nicht korrekt ist, ab dem die Daten gelistet werden sollen."), 0,
                       QStringLiteral("t(1)"));
    if (!e.findings.isEmpty()) {
        e.meldung = QStringLiteral("Die Daten können nicht exportiert werden, weil...") + zb + zb;
        for (const Finding &f : e.findings)
            e.meldung += f.text + zb;
        return e;
    }

    try {
        e.daten = adisExportErstellen(*m_ctx.db, betriebsnummer, start, auswahl, datumlesen(m_ctx.Arbeitsdatum));
    } catch (const db::DbError &fehler) {
        e.findings.add(QStringLiteral("Die Datenbank konnte nicht gelesen werden: %1").arg(fehler.message()));
        e.meldung = QStringLiteral("Die Daten können nicht exportiert werden, weil die Datenbank nicht gelesen werden "
                                   "konnte. Eine vorhandene Datei KERFAADS.ADS bleibt unverändert.") +
                    zb + zb + fehler.message();
        return e;
    }

    QString fehler;
    if (!writeFileAtomically(e.pfad, e.daten.bytes, &fehler)) {
        e.findings.add(fehler);
        e.meldung = QStringLiteral("Die Daten konnten nicht exportiert werden. Eine vorhandene Datei KERFAADS.ADS bleibt "
                                   "unverändert.") +
                    zb + zb + fehler;
        return e;
    }
    e.geschrieben = true;
    e.findings.append(e.daten.findings);
    e.meldung = QStringLiteral("Die Daten wurden im ADIS-Format exportiert. Die Datei ist im Ordner ") +
                QDir::toNativeSeparators(m_ctx.Programmpfad) +
                QStringLiteral(" abgelegt und hat den Dateinamen KERFAADS.ADS");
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
