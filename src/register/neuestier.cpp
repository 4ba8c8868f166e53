/*
 * The logic behind the animal editor: it holds the window's inputs as text arrays (t, kom, tdat,
 * tzahl) and fills them from the default file, a calf takeover or the animal on the current row of
 * the herd grid. The window calls laden once for the pick lists, then tierladen for each way in.
 * tierspeichern runs the register's checks (tierPruefen) and store (tierSpeichern) inside the
 * write boundary. After a store it writes HIT notices, extends the pick lists, empties the inputs,
 * and either closes, starts the next new animal or moves along the grid and reloads.
 */
#include "neuestier.h"
#include "tierdienst.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/ohrmarkenschluessel.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/zeichensatz.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace kerfa::tierregister {

namespace {

// Column names in the order of the window's arrays: t[i] is stored in Tfelder[i], so reordering
// one table without the other swaps columns in tierfuellen.
const char *const Tfelder[8] = {"Lebensnr", "TierName", "StallPlatz", "NameMutter",
                                "NameVater", "Ersatzohrmarke", "LNrMutter", "LNrVater"};
// kom[i] is read from Komfelder[i]; index 0 is the sex, 10 the farm number.
const char *const Komfelder[11] = {"Geschlecht", "Gruppe", "Rasse", "Linie", "Tierbeurteilung", "Herkunft",
                                   "RasseMutter", "RasseVater", "Abnehmer", "Abgangsursache", "Betriebsnummer"};
// Width to which a pick field is cut before it is trimmed and stored (kom(0) takes one character).
const int Komschnitt[11] = {1, 20, 25, 20, 20, 20, 25, 25, 20, 20, 12};
// tdat[2..6] and tdat[9..13] are the cycle dates the sex rule clears; 0, 1 and 7 are birth,
// arrival and exit.
const char *const Tdatfelder[15] = {"Geburtsdatum", "Zugangsdatum", "L_Rindern", "L_Besamung", "L_Traechtigkeit",
                                    "L_Trocken", "L_Kalbung", "Abgangsdatum", "Milchverkaufssperre", "N_Rindern",
                                    "N_Besamung", "N_Traechtigkeit", "N_Trocken", "N_Kalbung",
                                    "Fleischverkaufssperre"};
// Read into tzahl[0..3] in this order.
const char *const Tzahlfelder[4] = {"Zugangsgewicht", "Einkaufspreis", "Abgangsgewicht", "Verkaufspreis"};
// Column widths of the texts the editor stores as typed.
const int Tbreite[8] = {16, 10, 10, 10, 10, 16, 16, 16};

// The cycle events a male must not have; deleted by the sex rule's "Ja".
const char *const Zyklustabellen[6] = {"Rindern", "Besamung", "Traechtigkeitsfeststellung",
                                       "Trockenstellung", "Geburtenzugang", "MLPDaten"};

// A text that istDatum rejects, empty included, gives a null QDate, which the checks in
// tierPruefen then skip.
QDate datumAus(const QString &text)
{
    return NeuesTier::istDatum(text) ? datumlesen(text) : QDate();
}

// An invalid or empty date becomes a null value, so the column is stored empty instead of holding
// a bad date.
QVariant datumWert(const QString &text)
{
    const QDate d = datumAus(text);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Blanks are removed first, such as those that zahlVerlassen puts in front of a right-aligned
// number, so the text parses.
double zahlwert(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    return dezimalzahllesen(s);
}

// Right-aligned to 15 with blanks in front; a longer text (a 16-character Lebensnr of the
// mother from a calf takeover) is kept whole within the column width.
QString rechtsbuendig15(const QString &text)
{
    // Example: a 12-character tag gets 3 blanks in front to make 15. A 16-character text stays
    // whole, and left(16) cuts anything longer to its first 16.
    return text.rightJustified(15, QLatin1Char(' ')).left(16);
}

} // namespace

// The inputs start emptied, so tzahl already holds "0.00" before laden or tierladen run.
NeuesTier::NeuesTier(AppContext &ctx, std::optional<Kalbdaten> kalb) : m_ctx(ctx), m_kalb(std::move(kalb))
{
    eingabenleeren();
}

bool NeuesTier::neu() const
{
    // Any Eingabemodus other than "Neu" counts as changing an animal in tierspeichern (aendern =
    // !neu()).
    return m_ctx.Eingabemodus == QLatin1String("Neu");
}

bool NeuesTier::kalbUebernahme() const
{
    return m_kalb.has_value();
}

int NeuesTier::tLimit(int index)
{
    // Indexes 1 to 4 (name, stall place, mother's and father's name) take 10 characters; the tags
    // take 15.
    return index == 1 || index == 2 || index == 3 || index == 4 ? 10 : 15;
}

bool NeuesTier::istDatum(const QString &text)
{
    // Invalid texts and years outside 1900..2099 both count as no date.
    const QDate d = datumlesen(text);
    // Dates before 1900 or after 2099 are typing errors on a dairy farm.
    return d.isValid() && d.year() >= 1900 && d.year() <= 2099;
}

void NeuesTier::laden()
{
    // Moving to the previous animal only makes sense when changing, so that button is hidden for a
    // new animal.
    ok1Sichtbar = !neu();
    ok2Sichtbar = true;
    // Emptied first so that a second call does not append the same items again.
    for (auto &l : listen)
        l.clear();
    listen[0] = QStringList{QStringLiteral("M"), QStringLiteral("W")};
    db::Database &db = *m_ctx.db;
    auto fuellen = [&](int index, const QString &feld) {
        // The column name goes through quoteIdentifier because it is inserted into the SQL text
        // and cannot be bound.
        const db::Recordset rs = db.query(QStringLiteral("SELECT DISTINCT %1 COLLATE NOCASEDE AS %1 FROM Tierdaten ORDER BY %1 COLLATE DE")
                                              .arg(db::quoteIdentifier(feld)));
        for (const auto &row : rs.rows()) {
            const QString text = feldtext(row[0]);
            // A field without value and one with the empty text give one empty item.
            if (!listen[size_t(index)].contains(text))
                listen[size_t(index)] << text;
        }
    };
    fuellen(1, QStringLiteral("Gruppe"));
    // The same breed table feeds three lists: the animal's breed (2), the mother's (6) and the
    // father's (7). No duplicate check is needed here, unlike fuellen.
    const db::Recordset rassen = db.query(QStringLiteral("SELECT Tierrasse FROM Tierrassen ORDER BY Tierrasse COLLATE DE"));
    for (const auto &row : rassen.rows())
        for (int i : {2, 6, 7})
            listen[size_t(i)] << feldtext(row[0]);
    fuellen(3, QStringLiteral("Linie"));
    fuellen(4, QStringLiteral("Tierbeurteilung"));
    fuellen(5, QStringLiteral("Herkunft"));
    fuellen(8, QStringLiteral("Abnehmer"));
    fuellen(9, QStringLiteral("Abgangsursache"));
    fuellen(10, QStringLiteral("Betriebsnummer"));
}

void NeuesTier::tierladen()
{
    // A non-empty Hilfeschluessel means the window is coming back from the help window; then the
    // inputs are kept as they were and only the key is cleared.
    if (m_ctx.Hilfeschluessel.isEmpty()) {
        eingabenleeren();
        // The default file applies only to a plain new animal; a calf takeover brings its own
        // values.
        if (neu() && !kalbUebernahme() && QFile::exists(m_ctx.path(standarddateiname())))
            standardvorgabelesen();
        // Runs on the emptied or default inputs, so an empty sex becomes "W". The calf's sex and a
        // changed animal's stored sex are set after it.
        geschlechtpruefen();
        if (kalbUebernahme())
            kalbuebernehmen();
        if (m_ctx.Eingabemodus == QStringLiteral("Ändern"))
            tierfuellen();
    }
    m_ctx.Hilfeschluessel.clear();
    // Clears the busy state on every way through, including the return from help.
    m_ctx.ui->setBusy(false);
}

void NeuesTier::eingabenleeren()
{
    // Only the inputs are reset. lMLPMessung and the loaded dates stay until tierfuellen clears
    // them.
    for (auto &s : t)
        s.clear();
    for (auto &s : kom)
        s.clear();
    for (auto &s : tdat)
        s.clear();
    for (auto &s : tzahl)
        s = QStringLiteral("0.00");
    kontod = false;
    todart = 0;
}

void NeuesTier::standardvorgabelesen()
{
    // The file holds 28 CRLF lines in CP1252, in the order standardvorgabespeichern writes them: 8
    // t, kom 0..9, 4 tzahl, tdat 0/1/7, the death flag, the death kind, kom[10].
    QFile f(m_ctx.path(standarddateiname()));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QStringList zeilen = decodeCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    // The last line end leaves an empty piece behind it.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    // Line numbers are 1-based. A line past the end gives an empty text, so a shorter file simply
    // leaves the later inputs empty.
    auto zeile = [&](int nr) { return nr <= zeilen.size() ? zeilen[nr - 1] : QString(); };
    for (int i = 0; i < 8; ++i)
        t[size_t(i)] = zeile(1 + i);
    for (int i = 0; i < 10; ++i)
        kom[size_t(i)] = zeile(9 + i);
    // A missing number line falls back to "0.00", the same value eingabenleeren sets.
    for (int i = 0; i < 4; ++i)
        tzahl[size_t(i)] = zeilen.size() >= 19 + i ? zeile(19 + i) : QStringLiteral("0.00");
    tdat[0] = zeile(23);
    tdat[1] = zeile(24);
    tdat[7] = zeile(25);
    // Any non-zero integer counts as set; a text that does not parse gives 0.
    kontod = zeile(26).trimmed().toInt() != 0;
    const int option = zeile(27).trimmed().toInt();
    // A value outside 0..3 becomes 0.
    todart = option >= 0 && option <= 3 ? option : 0;
    if (zeilen.size() >= 28)
        kom[10] = zeile(28);
}

void NeuesTier::standardvorgabespeichern()
{
    // The question defaults to No, because saving replaces the defaults for every new animal.
    const QString &z = m_ctx.Zeilenumbruch;
    const QString frage =
        QStringLiteral("Sollen die aktuellen Eingaben wirklich als Standard gesichert werden? Wenn Sie jetzt 'Ja' "
                       "auswählen, dann werden Ihnen diese Eingaben als Standard bei neuen Tieren vorgegeben. Die "
                       "Eingaben sollten also wirklich auch Sinn machen!")
        + z + z
        + QStringLiteral("Hinweis: Sie können die Standardvorgabe wieder entfernen, indem Sie den Löschen-Schalter "
                         "rechts vom Standardvorgabenschalter drücken");
    if (!m_ctx.ui->yesDefaultNo(frage))
        return;
    ListFileWriter w(m_ctx.path(standarddateiname()));
    for (const auto &s : t)
        w.line(s);
    for (int i = 0; i < 10; ++i)
        w.line(kom[size_t(i)]);
    for (const auto &s : tzahl)
        w.line(s);
    w.line(tdat[0]);
    w.line(tdat[1]);
    w.line(tdat[7]);
    // Written with a leading blank; the reader trims before parsing, so both lines read back as
    // 0/1 and 0..3.
    w.line(QLatin1Char(' ') + QString::number(kontod ? 1 : 0));
    w.line(QLatin1Char(' ') + QString::number(todart));
    w.line(kom[10]);
    // A failed write is reported; the question already gave the user a way out, so there is no
    // retry.
    if (!w.close())
        m_ctx.ui->message(w.errorString(), Ui::Icon::Critical);
}

void NeuesTier::standardvorgabeloeschen()
{
    // Without a file there is nothing to delete, so only a message is shown. With "Ja", a failed
    // remove is reported as an error.
    const QString pfad = m_ctx.path(standarddateiname());
    if (!QFile::exists(pfad)) {
        m_ctx.ui->message(QStringLiteral("Es ist keine Standard-Einstellung hinterlegt!"));
        return;
    }
    if (m_ctx.ui->yesDefaultNo(QStringLiteral("Soll die Standard-Einstellung wirklich gelöscht werden?")) && !QFile::remove(pfad))
        m_ctx.ui->message(QStringLiteral("Die Standard-Einstellung konnte nicht gelöscht werden."), Ui::Icon::Critical);
}

void NeuesTier::kalbuebernehmen()
{
    // Both visibility flags are cleared, hiding the buttons that ok1Sichtbar and ok2Sichtbar stand
    // for during a takeover.
    ok1Sichtbar = false;
    ok2Sichtbar = false;
    const Kalbdaten &k = *m_kalb;
    t[0] = k.LNrKalb;
    t[1] = k.NameKalb;
    t[3] = k.NameMutter;
    t[4] = k.NameVater;
    t[6] = k.LebensnrMutter;
    t[7] = k.LNrVater;
    // The tags and names are cleaned before t[0] is trimmed, so characters nobody sees do not stay
    // at the tag's ends.
    wieEsAussieht();
    t[0] = t[0].trimmed();
    tdat[0] = k.Datum;
    // A calf born on the farm arrives on its birth date.
    tdat[1] = tdat[0];
    kom[0] = k.Geschlecht;
    kom[2] = k.RasseHit;
    kom[5] = QStringLiteral("Eigene Nachzucht");

    // The sire in the tank and the dam in the herd are met by their tags' key
    // (core/ohrmarkenschluessel.h): "DE 09 111 00062" is the bull stored "DE0911100062"; of two
    // tank rows of one key the one spelt as the tag, as the straw's booking finds it. A tag
    // without a key (blank, or only characters nobody sees) meets no bull and no animal.
    db::Database &db = *m_ctx.db;
    // The father's breed comes from the tank row with the father's tag key. The first row of the
    // ordered result wins, and kom[7] keeps its old value when no row matches.
    if (const QString vater = lebensnummerSchluessel(t[7]); !vater.isEmpty()) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT RasseHit FROM Kesseldaten WHERE "
                                                         "lebensnummerschluessel(Lebensnummer) = ?")
                                              + schreibweiseZuerstSql(),
                                          QVariantList{vater} + schreibweiseZuerstWerte(t[7]));
        if (!rs.isEmpty())
            kom[7] = feldtext(rs.valueAt(0, 0));
    }
    // The mother's breed comes from the herd row with the lowest ID among those with her tag's
    // key.
    if (const QString mutter = lebensnummerSchluessel(t[6]); !mutter.isEmpty()) {
        const db::Recordset rs = db.query(QStringLiteral("SELECT Rasse FROM Tierdaten WHERE "
                                                         "lebensnummerschluessel(Lebensnr) = ? ORDER BY ID LIMIT 1"),
                                          {mutter});
        if (!rs.isEmpty())
            kom[6] = feldtext(rs.valueAt(0, 0));
    }
}

qint64 NeuesTier::aktuelleTierId() const
{
    // Grid rows are counted from 1. No grid, a row of 0 or below, or an ID that is not a number
    // all give -1, and -1 matches no row in tierfuellen.
    if (!m_ctx.herdGrid || m_ctx.herdGrid->currentRow() <= 0)
        return -1;
    bool ok = false;
    const qint64 id = m_ctx.herdGrid->current(QStringLiteral("ID")).toLongLong(&ok);
    return ok ? id : -1;
}

void NeuesTier::tierfuellen()
{
    // Nothing of the animal shown before may count for this one (arrival and departure notices).
    lMLPMessung.clear();
    geladenesZugangsdatum.clear();
    geladenesAbgangsdatum.clear();
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT * FROM Tierdaten WHERE ID = ?"), {aktuelleTierId()});
    // No row found: the inputs stay as tierladen emptied them.
    if (rs.isEmpty())
        return;
    for (int i = 0; i < 8; ++i)
        t[size_t(i)] = feldtext(rs.value(QLatin1String(Tfelder[i])));
    for (int i = 0; i < 15; ++i)
        tdat[size_t(i)] = feldtext(rs.value(QLatin1String(Tdatfelder[i])));
    for (int i = 0; i < 11; ++i)
        kom[size_t(i)] = feldtext(rs.value(QLatin1String(Komfelder[i])));
    lMLPMessung = feldtext(rs.value(QStringLiteral("L_MLPMessung")));
    for (int i = 0; i < 4; ++i)
        tzahl[size_t(i)] = zahlformatieren(rs.value(QLatin1String(Tzahlfelder[i])), 2, 1);
    // Remembered so that hitmeldungen writes an arrival or exit notice only when the date was
    // changed.
    geladenesZugangsdatum = tdat[1];
    geladenesAbgangsdatum = tdat[7];
    // Two characters: the first is '0' for not dead and anything else for dead, the second the
    // kind 0..3. Example: "12" gives kontod true and todart 2; "15" gives todart 0. The same
    // format is written back in tierspeichern.
    const QString tod = feldtext(rs.value(QStringLiteral("Abgangsart_bei_Tod")));
    kontod = false;
    todart = 0;
    if (!tod.isEmpty()) {
        kontod = tod.at(0) != QLatin1Char('0');
        const int option = tod.mid(1, 1).toInt();
        todart = option >= 0 && option <= 3 ? option : 0;
    }
}

void NeuesTier::geschlechtpruefen()
{
    // Any text but "M" (for example "", "w" or "X") becomes "W"; "m" is taken as male.
    kom[0] = kom[0].toUpper();
    if (kom[0] != QLatin1String("M")) {
        kom[0] = QStringLiteral("W");
        return;
    }
    // Only the stored MLP date and the last-event dates tdat[2..6] count as cycle data, but on
    // "Ja" the next-event dates tdat[9..13] are cleared as well.
    bool zyklusdaten = !lMLPMessung.trimmed().isEmpty();
    for (int i = 2; i <= 6; ++i)
        zyklusdaten = zyklusdaten || !tdat[size_t(i)].trimmed().isEmpty();
    if (!zyklusdaten)
        return;
    const QString &z = m_ctx.Zeilenumbruch;
    const QString frage = QStringLiteral("Sie haben bei einem männlichen Tier Zyklusdaten eingegeben!") + z + z
                          + QStringLiteral("Mit 'Ja' werden alle Zyklusdaten gelöscht.") + z
                          + QStringLiteral("Mit 'Nein' schalten Sie das Geschlecht wieder zurück auf weiblich!");
    // "Nein" keeps the data and sets the sex back to female.
    if (!m_ctx.ui->yesDefaultNo(frage)) {
        kom[0] = QStringLiteral("W");
        return;
    }
    for (int i : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13})
        tdat[size_t(i)].clear();
    lMLPMessung.clear();
    // For a changed animal, the event rows themselves are deleted only when tierspeichern stores
    // it, through this flag.
    if (m_ctx.Eingabemodus == QStringLiteral("Ändern"))
        zyklusereignisseLoeschen = true;
}

void NeuesTier::auswahllisteergaenzen(const QString &text, int index)
{
    // An index outside the lists, an empty text or a text already present changes nothing.
    if (index < 0 || index >= int(listen.size()) || text.isEmpty())
        return;
    if (!listen[size_t(index)].contains(text))
        listen[size_t(index)] << text;
}

void NeuesTier::hilfe()
{
    // tierladen sees this key on the next activation and keeps the inputs.
    m_ctx.Hilfeschluessel = QStringLiteral("KD_NeuesTier");
}

QString NeuesTier::nameVerlassen(const QString &text)
{
    // Example: "berta" becomes "Berta". The rest of the text is not changed.
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString NeuesTier::datumVerlassen(const QString &text) const
{
    // The typed text is completed first (datumergaenzen); a result outside the editor's date range
    // empties the input.
    const QString d = datumergaenzen(m_ctx, text);
    return istDatum(d) ? d : QString();
}

QString NeuesTier::zahlVerlassen(const QString &text, int breite)
{
    // Blanks are removed before parsing, so leaving an input twice gives the same right-aligned
    // text.
    return zahl2rechtsbuendig(zahlwert(text), breite);
}

void NeuesTier::wieEsAussieht()
{
    for (int i : {0, 5, 6, 7})
        t[size_t(i)] = sichtbareOhrmarke(t[size_t(i)]);
    for (int i : {1, 3, 4})
        t[size_t(i)] = sichtbarerText(t[size_t(i)]);
}

NeuesTier::Weiter NeuesTier::tierspeichern(int knopf)
{
    Ui &ui = *m_ctx.ui;
    const QString &z = m_ctx.Zeilenumbruch;
    const bool aendern = !neu();

    // The checks and the store see the tags and names as they look; the window shows them so.
    wieEsAussieht();

    const qint64 id = aendern ? aktuelleTierId() : -1;
    db::Database &db = *m_ctx.db;
    // The checks and the store inside the write boundary: a value means the store ended there.
    const auto abbruch = schreibaktionMitErgebnis(ui, [&]() -> std::optional<Weiter> {
        // The animal as the register's service checks and stores it.
        Tier tier;
        // Id 0 makes tierSpeichern insert a new row; a positive id updates that row.
        tier.id = aendern ? id : 0;
        // Each text is cut to its column width; Lebensnr takes 16.
        tier.lebensnr = t[0].left(Tbreite[0]);
        tier.tierName = t[1].left(Tbreite[1]);
        tier.geburtsdatum = datumAus(tdat[0]);
        tier.geschlecht = kom[0].left(1);
        tier.zyklusereignisseLoeschen = zyklusereignisseLoeschen;
        db::Fields &f = tier.weitere;
        auto setze = [&f](const QString &feld, const QVariant &wert) { f.emplace_back(feld, wert); };
        // Stall place and the two dates go into weitere before the checks, because tierPruefen
        // reads them from there for its duplicate and date-order warnings.
        setze(QLatin1String(Tfelder[2]), t[2].left(Tbreite[2]));
        setze(QStringLiteral("Zugangsdatum"), datumWert(tdat[1]));
        setze(QStringLiteral("Abgangsdatum"), datumWert(tdat[7]));
        // The register's checks (tierPruefen) are the editor's: its error (neither ear tag nor
        // name) and its warnings (ear tag by its key, name or stall place already used by another
        // animal; arrival or exit before birth, exit before arrival).
        const Findings pruefung = tierPruefen(db, tier);

        // 1. Errors: the register's and the editor's own date inputs.
        QString fehler;
        for (const Finding &b : pruefung)
            if (b.severity == Finding::Severity::Error)
                fehler += b.text + z;
        // The birth date is required; an empty text fails istDatum.
        if (!istDatum(tdat[0]))
            fehler += QStringLiteral("...das Geburtsdatum ist nicht korrekt.") + z;
        // The other dates may be empty but must be valid when given. One message covers all of
        // them, so the loop stops at the first bad one.
        for (int i = 1; i < 15; ++i) {
            if (!tdat[size_t(i)].trimmed().isEmpty() && !istDatum(tdat[size_t(i)])) {
                fehler += QStringLiteral("...verschiedene Datumangaben nicht stimmen.") + z;
                break;
            }
        }
        if (!fehler.isEmpty()) {
            ui.message(QStringLiteral("Bitte korrigieren Sie folgende Fehleingaben:") + z + z + fehler);
            return Weiter::Bleiben;
        }

        // 2. Warnings.
        QString warnungen;
        bool lebensnrDoppelt = false;
        for (const Finding &b : pruefung) {
            if (b.severity != Finding::Severity::Warning)
                continue;
            warnungen += b.text + z;
            // The register also tags its missing-tag error with field "Lebensnr", but errors never
            // reach this loop, so only the duplicate-tag warning sets the flag.
            lebensnrDoppelt = lebensnrDoppelt || b.field == QLatin1String("Lebensnr");
        }
        if (!warnungen.isEmpty()) {
            QString frage = QStringLiteral("Hinweis:") + z + warnungen + z
                            + QStringLiteral("Sollen die Daten trotzdem übernommen werden?");
            if (lebensnrDoppelt)
                frage += z + z
                         + QStringLiteral("WICHTIG: Da die Lebensnummer bereits existiert, kann es beim Datenimporten "
                                          "zu Fehlbuchungen kommen!");
            // Unlike the default question, this one is a plain yes/no, and "Nein" keeps the window
            // open with the inputs.
            if (!ui.yes(frage))
                return Weiter::Bleiben;
        }

        // 3. The row: the inputs as values, written by the register's service.
        for (int i = 2; i <= 6; ++i)
            if (tdat[size_t(i)].trimmed().isEmpty())
                setze(QLatin1String(Tdatfelder[i]), QVariant());
        for (int i = 9; i <= 13; ++i)
            if (tdat[size_t(i)].trimmed().isEmpty())
                setze(QLatin1String(Tdatfelder[i]), QVariant());
        if (lMLPMessung.trimmed().isEmpty())
            setze(QStringLiteral("L_MLPMessung"), QVariant());

        // Example: a Gruppe text is cut to 20 characters and then trimmed. kom[0] is not cut here;
        // the sex is taken with left(1) above.
        for (int i = 1; i <= 10; ++i) {
            kom[size_t(i)] = kom[size_t(i)].left(Komschnitt[i]).trimmed();
        }
        // The farm number must have its 12 digits or is not taken.
        if (!kom[10].isEmpty() && (kom[10].size() != 12 || !nurziffern(kom[10]))) {
            ui.message(QStringLiteral("Die Betriebsnummer muß 12-stellig sein. Da dies nicht der Fall ist, wird die "
                                      "Betriebsnummer nicht angenommen."));
            kom[10].clear();
        }
        for (int i : {1, 2, 3, 4})
            setze(QLatin1String(Komfelder[i]), kom[size_t(i)]);
        setze(QStringLiteral("NameMutter"), t[3].left(Tbreite[3]));
        setze(QStringLiteral("RasseMutter"), kom[6]);
        setze(QStringLiteral("NameVater"), t[4].left(Tbreite[4]));
        setze(QStringLiteral("RasseVater"), kom[7]);
        setze(QStringLiteral("Zugangsgewicht"), zahlwert(tzahl[0]));
        setze(QStringLiteral("Einkaufspreis"), zahlwert(tzahl[1]));
        setze(QStringLiteral("Herkunft"), kom[5]);
        setze(QStringLiteral("Abgangsgewicht"), zahlwert(tzahl[2]));
        setze(QStringLiteral("Verkaufspreis"), zahlwert(tzahl[3]));
        setze(QStringLiteral("Abnehmer"), kom[8]);
        setze(QStringLiteral("Abgangsursache"), kom[9]);
        setze(QStringLiteral("Betriebsnummer"), kom[10]);
        // The parents' tags and the replacement tag are stored right-aligned; the animal's own tag
        // is stored as typed.
        setze(QStringLiteral("LNrMutter"), rechtsbuendig15(t[6]));
        setze(QStringLiteral("LNrVater"), rechtsbuendig15(t[7]));
        setze(QStringLiteral("Abgangsart_bei_Tod"),
              QString(kontod ? QLatin1Char('1') : QLatin1Char('0')) + QString::number(todart));
        setze(QStringLiteral("Ersatzohrmarke"), rechtsbuendig15(t[5]));

        // A failed store shows the register's findings and keeps the inputs.
        const TierErgebnis ergebnis = tierSpeichern(db, *m_ctx.settings, tier);
        if (!ergebnis.gespeichert()) {
            ui.message(ergebnis.befunde.texts().join(z), Ui::Icon::Critical);
            return Weiter::Bleiben;
        }
        // Reset only after a successful store, so the event deletion is not repeated for the next
        // animal.
        zyklusereignisseLoeschen = false;
        return std::nullopt;
    }, QStringLiteral("Das Tier"));
    // No result at all means the write boundary ended the action itself; the inputs stay.
    if (!abbruch)
        return Weiter::Bleiben;
    if (*abbruch)
        return **abbruch;

    // 4. After the write.
    if (neu() && m_ctx.settings->meldungTieruebernahme() == 1)
        ui.message(QStringLiteral("Das Tier wurde erfolgreich gespeichert."));
    betriebsnummerpruefen(m_ctx);
    // The notices read the inputs of the stored animal, so they must run before eingabenleeren
    // below.
    if (m_ctx.settings->eigeneBetriebsnummer().size() == 12)
        hitmeldungen();

    // The stored texts join the pick lists; kom[0] is left out because its list is fixed to M and
    // W.
    for (int i : {1, 7, 6, 2, 3, 4, 5, 8, 9, 10})
        auswahllisteergaenzen(kom[size_t(i)], i);
    eingabenleeren();
    // On the emptied inputs this only sets the sex to "W"; with no cycle data it asks nothing.
    geschlechtpruefen();
    if (m_ctx.settings->quittungston() == 1)
        ui.beep();

    if (knopf == 0)
        return Weiter::Schliessen;
    // Next in new mode means an empty form for another new animal, not a move in the grid.
    if (knopf == 2 && neu()) {
        tierladen();
        return Weiter::NaechstesTier;
    }
    HerdGrid *grid = m_ctx.herdGrid;
    if (grid && grid->rowCount() > 0) {
        // Button 1 goes back and any other button goes forward, wrapping round. Example: with 5
        // rows, back from row 1 gives 0, which becomes 5; forward from row 5 gives 6, which
        // becomes 1.
        int zeile = grid->currentRow() + (knopf == 1 ? -1 : 1);
        if (zeile > grid->rowCount())
            zeile = 1;
        if (zeile < 1)
            zeile = grid->rowCount();
        grid->setCurrentRow(zeile);
        m_ctx.AktuelleTierzeile = zeile;
    }
    // Loads the animal on the new row.
    tierladen();
    return Weiter::NaechstesTier;
}

bool NeuesTier::hitMelden(const QString &frage) const
{
    // Mode 1 notifies without asking, mode 0 asks, and any other mode never notifies.
    const int modus = m_ctx.settings->hitMeldemodus();
    if (modus == 1)
        return true;
    if (modus == 0)
        return m_ctx.ui->yes(frage);
    return false;
}

void NeuesTier::hitmeldungen()
{
    const QString lebensnr = t[0].trimmed();
    // The animal's own farm number if it has 12 characters after trimming, otherwise the farm's
    // own.
    const QString betrieb =
        kom[10].trimmed().size() == 12 ? kom[10].trimmed() : m_ctx.settings->eigeneBetriebsnummer().trimmed();

    // An arrival notice needs a date; a new animal without an arrival date is not notified.
    const QString zugang = tdat[1].trimmed();
    // A new animal is always a candidate; a changed one only when its arrival date differs from
    // the loaded one. The date is written in the standard date format.
    if ((zugang != geladenesZugangsdatum || neu()) && istDatum(zugang)
        && hitMelden(QStringLiteral("Soll der Neuzugang in die Exportdatei für HIT-Meldungen geschrieben werden?"))) {
        Findings befunde;
        hitmeldungschreiben(m_ctx, QLatin1String(HitZugang), QStringList{lebensnr, betrieb, datumtext(datumlesen(zugang))},
                            befunde);
        hitmeldebefundeZeigen(m_ctx, befunde);
    }

    const QString abgang = tdat[7].trimmed();
    // An exit is notified when it differs from the loaded date. The death flag chooses between the
    // death notice and the plain exit notice, and the question's text.
    if (!abgang.isEmpty() && abgang != geladenesAbgangsdatum) {
        const bool tod = kontod;
        const QString frage =
            tod ? QStringLiteral("Soll der Abgang (durch Tod/Schlachtung) in die Exportdatei für HIT-Meldungen geschrieben werden?")
                : QStringLiteral("Soll der Abgang in die Exportdatei für HIT-Meldungen geschrieben werden?");
        if (hitMelden(frage)) {
            Findings befunde;
            hitmeldungschreiben(m_ctx, QLatin1String(tod ? HitTod : HitAbgang),
                                QStringList{lebensnr, betrieb, datumtext(datumlesen(abgang))}, befunde);
            hitmeldebefundeZeigen(m_ctx, befunde);
        }
    }
}

} // namespace kerfa::tierregister
