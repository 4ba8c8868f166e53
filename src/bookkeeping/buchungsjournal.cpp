/*
 * Drives three ledgers (milk sales, purchases and sales, operating costs) from one configurable
 * logic class. Each JournalKonfiguration names the table, its grid and amount columns, the entry
 * fields, the amount rule and the settings slots for the list options, and is built once in a
 * function-local static. BuchungsjournalLogik reads the bookings newest first, totals the amounts
 * exactly, loads one booking into entry texts, then checks and normalizes the entered texts before
 * writing the row. It also deletes one or several rows and loads or stores the list options
 * through Settings.
 */
#include "buchungsjournal.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

namespace kerfa::bookkeeping {

namespace {

const QString Einnahmen = QStringLiteral("Einnahmen");
const QString Ausgaben = QStringLiteral("Ausgaben");

// A sum of a CURRENCY column, exact: the stored values hold at most four decimals, so their
// ten-thousandths add up as whole numbers.
QString exakteSumme(const QString &spalte)
{
    // Example: 12.3456 becomes 123456, so the sum adds whole numbers; summen turns the result back
    // with Betrag::ausZehntausendsteln.
    return QStringLiteral("sum(CAST(round(%1 * 10000) AS INTEGER))").arg(db::quoteIdentifier(spalte));
}

JournalKonfiguration milchverkauf()
{
    JournalKonfiguration k;
    k.fenster = QStringLiteral("KV_Milchverkauf");
    k.titel = QStringLiteral("Milchverkauf");
    k.tabEingabe = QStringLiteral("Milchverkauf bearbeiten");
    k.tabListen = QStringLiteral("Milchverkauf  listen");
    k.ueberschrift = QStringLiteral("Milchverkäufe");
    k.tabelle = QStringLiteral("Milchverkauf");
    // This order is the SELECT column order in buchungenlesen, with ID last.
    k.rasterspalten = {QStringLiteral("Datum"), Einnahmen, QStringLiteral("Abnehmer"), QStringLiteral("Bemerkung"),
                       QStringLiteral("ID")};
    k.startbreiten = {{QStringLiteral("Datum"), 1500}, {Einnahmen, 1500}, {QStringLiteral("Abnehmer"), 2500},
                      {QStringLiteral("Bemerkung"), 4000}};
    k.raster = QStringLiteral("limilverk");
    k.betragsspalten = {Einnahmen};
    // Each entry is a widget name, a label and a column. pruefen takes amount i's field from
    // felder at index i + 1, so the amount fields must follow the date field in the order of
    // betragsspalten.
    k.felder = {{QStringLiteral("tdat"), QStringLiteral("Datum:"), QStringLiteral("Datum")},
                {QStringLiteral("t(2)"), QStringLiteral("Einnahmen:"), Einnahmen},
                {QStringLiteral("kom(1)"), QStringLiteral("Abnehmer:"), QStringLiteral("Abnehmer")},
                {QStringLiteral("kom(0)"), QStringLiteral("Bemerkung:"), QStringLiteral("Bemerkung")}};
    // Here each number equals the index of that column's kom field in felder.
    k.textspalten = {{QStringLiteral("Abnehmer"), 1}, {QStringLiteral("Bemerkung"), 0}};
    // With this rule pruefen demands an income above zero; regelGrund is the text of the finding.
    k.regel = Betragsregel::EinnahmenGroesserNull;
    k.regelGrund = QStringLiteral("...die Einnahmen größer als 0 sein müssen.");
    k.sortierRahmen = QStringLiteral("Liste sortieren nach...");
    k.sortierungen = {{QStringLiteral("Buchungsdatum"), QStringLiteral("Datum"), false},
                      {QStringLiteral("Einnahmen"), Einnahmen, true},
                      {QStringLiteral("Abnehmer"), QStringLiteral("Abnehmer"), false},
                      {QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung"), false}};
    // Settings slot for the chosen sort; the zusatzspalten entries carry their own slots, read and
    // written by optionenLaden and optionenSpeichern.
    k.sortierSlot = 82;
    k.zusatzspalten = {{QStringLiteral("Bemerkungen mit auflisten"), QStringLiteral("Bemerkung"), 83}};
    k.festeTextspalte = QStringLiteral("Abnehmer");
    k.gruppierungen = {{QStringLiteral("Liste gruppiert nach &Abnehmer"), QStringLiteral("Abnehmer")},
                       {QStringLiteral("Liste gruppiert nach &Bemerkungen"), QStringLiteral("Bemerkung")}};
    // Set only here, where the table has a single amount column.
    k.monatNurEinnahmen = true;
    // With this flag markierteLoeschen also beeps after the user declines a multi-delete.
    k.piepNachNein = true;
    return k;
}

JournalKonfiguration einverkauf()
{
    JournalKonfiguration k;
    k.fenster = QStringLiteral("KV_Einverkauf");
    k.titel = QStringLiteral("Ein- und Verkäufe");
    k.tabEingabe = QStringLiteral("Ein- und Verkäufe bearbeiten");
    k.tabListen = QStringLiteral("Ein- und Verkäufe listen");
    k.ueberschrift = QStringLiteral("Ein- und Verkäufe");
    k.tabelle = QStringLiteral("Einverkauf");
    k.rasterspalten = {QStringLiteral("Datum"), Einnahmen, Ausgaben, QStringLiteral("Produkt"),
                       QStringLiteral("Handelspartner"), QStringLiteral("ID")};
    k.startbreiten = {{QStringLiteral("Datum"), 1500}, {Einnahmen, 1500}, {Ausgaben, 1500},
                      {QStringLiteral("Produkt"), 3000}, {QStringLiteral("Handelspartner"), 3000}};
    k.raster = QStringLiteral("lieinverk");
    k.betragsspalten = {Einnahmen, Ausgaben};
    k.felder = {{QStringLiteral("tdat"), QStringLiteral("Datum:"), QStringLiteral("Datum")},
                {QStringLiteral("t(2)"), QStringLiteral("Einnahmen:"), Einnahmen},
                {QStringLiteral("t(3)"), QStringLiteral("Ausgaben:"), Ausgaben},
                {QStringLiteral("kom(0)"), QStringLiteral("Produkt:"), QStringLiteral("Produkt")},
                {QStringLiteral("kom(1)"), QStringLiteral("Handelspartner:"), QStringLiteral("Handelspartner")}};
    k.textspalten = {{QStringLiteral("Produkt"), 0}, {QStringLiteral("Handelspartner"), 1}};
    // With this rule a booking is refused only when every amount is zero.
    k.regel = Betragsregel::EinnahmenOderAusgaben;
    k.regelGrund = QStringLiteral("...entweder Einnahmen oder Ausgaben eingetragen werden müssen.");
    k.sortierRahmen = QStringLiteral("Buchungen sortieren nach...");
    k.sortierungen = {{QStringLiteral("Buchungsdatum"), QStringLiteral("Datum"), false},
                      {QStringLiteral("Einnahmen"), Einnahmen, true},
                      {QStringLiteral("Ausgaben"), Ausgaben, true},
                      {QStringLiteral("Produkt"), QStringLiteral("Produkt"), false},
                      {QStringLiteral("Handelspartner"), QStringLiteral("Handelspartner"), false}};
    k.sortierSlot = 68;
    k.zusatzRahmen = QStringLiteral("Zu listende Datenfelder");
    k.zusatzspalten = {{QStringLiteral("Produkt"), QStringLiteral("Produkt"), 69},
                       {QStringLiteral("Handelspartner"), QStringLiteral("Handelspartner"), 70}};
    k.gruppierungen = {{QStringLiteral("Liste gruppiert nach &Handelspartner"), QStringLiteral("Handelspartner")},
                       {QStringLiteral("Liste gruppiert nach &Produkt"), QStringLiteral("Produkt")}};
    k.monatNurEinnahmen = false;
    k.piepNachNein = true;
    return k;
}

JournalKonfiguration betriebskosten()
{
    // Local names: the configuration may be built while other files' statics are not yet set.
    const QString bemerkung = QStringLiteral("Bemerkung");
    const QString einnahmen = QStringLiteral("Einnahmen");
    const QString ausgaben = QStringLiteral("Ausgaben");
    JournalKonfiguration k;
    k.fenster = QStringLiteral("KV_Betriebskosten");
    k.titel = QStringLiteral("Betriebskosten / Betriebseinnahmen");
    k.tabEingabe = QStringLiteral("Betriebskosten eingeben/ändern");
    k.tabListen = QStringLiteral("Betriebskosten listen");
    k.ueberschrift = QStringLiteral("Betriebskosten");
    k.tabelle = QStringLiteral("Betriebskosten");
    k.rasterspalten = {QStringLiteral("Datum"), einnahmen, ausgaben, bemerkung, QStringLiteral("ID")};
    k.startbreiten = {{QStringLiteral("Datum"), 1500}, {einnahmen, 1500}, {ausgaben, 1500}, {bemerkung, 5000}};
    k.raster = QStringLiteral("libetrkost");
    k.betragsspalten = {einnahmen, ausgaben};
    k.felder = {{QStringLiteral("tdat"), QStringLiteral("Datum:"), QStringLiteral("Datum")},
                {QStringLiteral("t(2)"), QStringLiteral("Einnahmen:"), einnahmen},
                {QStringLiteral("t(3)"), QStringLiteral("Ausgaben:"), ausgaben},
                {QStringLiteral("kom(0)"), QStringLiteral("Bemerkung:"), bemerkung}};
    k.textspalten = {{bemerkung, 0}};
    k.regel = Betragsregel::EinnahmenOderAusgaben;
    k.regelGrund = QStringLiteral("...entweder Einnahmen oder Ausgaben eingetragen werden müssen.");
    k.auswahlRahmen = QStringLiteral("Buchungs-Auswahl für Betriebskosten");
    k.sortierRahmen = QStringLiteral("Liste sortieren nach...");
    k.sortierungen = {{QStringLiteral("Buchungsdatum"), QStringLiteral("Datum"), false},
                      {QStringLiteral("Einnahmen"), einnahmen, true},
                      {QStringLiteral("Ausgaben"), ausgaben, true},
                      {QStringLiteral("Bemerkung"), bemerkung, false}};
    k.sortierSlot = 64;
    k.zusatzspalten = {{QStringLiteral("Bemerkungen mit auflisten"), bemerkung, 66}};
    k.gruppierungen = {{QStringLiteral("Liste gruppiert nach &Bemerkungen"), bemerkung}};
    k.monatNurEinnahmen = false;
    // Here the beep follows a deletion only, not a No to the multi-delete question.
    k.piepNachNein = false;
    return k;
}

} // namespace

const JournalKonfiguration &milchverkaufKonfiguration()
{
    // Built on the first call and then shared; the returned reference stays valid until the
    // program ends.
    static const JournalKonfiguration k = milchverkauf();
    return k;
}

const JournalKonfiguration &einverkaufKonfiguration()
{
    static const JournalKonfiguration k = einverkauf();
    return k;
}

const JournalKonfiguration &betriebskostenKonfiguration()
{
    static const JournalKonfiguration k = betriebskosten();
    return k;
}

QString journaltext(const QString &text)
{
    // feldtext trims first, so a cut text may end in a blank, as the stored text did before.
    return feldtext(text).left(BuchungsjournalLogik::MaxTextLaenge);
}

BuchungsjournalLogik::BuchungsjournalLogik(AppContext &ctx, const JournalKonfiguration &konfiguration)
    : m_ctx(ctx), m_k(konfiguration)
{
}

// Bookings on the same date are ordered by descending ID; column names are quoted, so names with
// blanks or umlauts work.
db::Recordset BuchungsjournalLogik::buchungenlesen() const
{
    QStringList spalten;
    for (const QString &s : m_k.rasterspalten)
        spalten << db::quoteIdentifier(s);
    return m_ctx.db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY Datum DESC, ID DESC")
                               .arg(spalten.join(QStringLiteral(", ")), db::quoteIdentifier(m_k.tabelle)));
}

// One aggregate row: the count, then one exact sum per amount column in the order of
// betragsspalten. On an empty table a NULL sum reads as 0 through toLongLong.
JournalSummen BuchungsjournalLogik::summen() const
{
    QStringList teile{QStringLiteral("count(*)")};
    for (const QString &s : m_k.betragsspalten)
        teile << exakteSumme(s);
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT %1 FROM %2").arg(teile.join(QStringLiteral(", ")), db::quoteIdentifier(m_k.tabelle)));
    JournalSummen s;
    // Without a result row, anzahl and summen keep their defaults.
    if (rs.isEmpty())
        return s;
    s.anzahl = rs.valueAt(0, 0).toLongLong();
    for (int i = 0; i < m_k.betragsspalten.size(); ++i)
        s.summen << Betrag::ausZehntausendsteln(rs.valueAt(0, i + 1).toLongLong());
    return s;
}

// Example: sums 1000 and 250.5 give "Summe Einnahmen: 1000,00 ... Summe Ausgaben: 250,50
// Gesamt: 749,50". With one amount column only the income is shown; an empty summen list gives a
// zero Betrag.
QString BuchungsjournalLogik::summenzeile(const JournalKonfiguration &k, const JournalSummen &s)
{
    // zahl2: two decimals, decimal comma, no grouping.
    const auto zahl = [](Betrag b) { return b.deutsch(2, false); };
    const Betrag ein = s.summen.value(0);
    QString text = QStringLiteral("Anzahl Buchungen: %1    Summe Einnahmen: %2").arg(s.anzahl).arg(zahl(ein));
    if (k.betragsspalten.size() > 1) {
        const Betrag aus = s.summen.value(1);
        text += QStringLiteral("    Summe Ausgaben: %1    Gesamt: %2").arg(zahl(aus), zahl(ein - aus));
    }
    return text;
}

QString BuchungsjournalLogik::summenzeile() const
{
    return summenzeile(m_k, summen());
}

// The running index spalte reads the columns in the order they were selected: date, amounts,
// texts. An unknown id gives nullopt, amounts come back rounded to two decimals, and NULL texts
// come back empty.
std::optional<BuchungEingabe> BuchungsjournalLogik::uebernehmen(qint64 id) const
{
    QStringList spalten{QStringLiteral("Datum")};
    spalten += m_k.betragsspalten;
    for (const JournalTextspalte &t : m_k.textspalten)
        spalten << t.spalte;
    QStringList zitiert;
    for (const QString &s : spalten)
        zitiert << db::quoteIdentifier(s);
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?")
                                                 .arg(zitiert.join(QStringLiteral(", ")), db::quoteIdentifier(m_k.tabelle)),
                                             {id});
    if (rs.isEmpty())
        return std::nullopt;
    BuchungEingabe e;
    e.datum = datumtext(rs.valueAt(0, 0).toDate());
    int spalte = 1;
    for (int i = 0; i < m_k.betragsspalten.size(); ++i)
        e.betraege << Betrag::ausWert(rs.valueAt(0, spalte++)).gerundet(2).deutsch(2, false);
    for (int i = 0; i < m_k.textspalten.size(); ++i) {
        const QVariant v = rs.valueAt(0, spalte++);
        e.texte << (v.isNull() ? QString() : v.toString());
    }
    return e;
}

namespace {

// An amount field's value: none for an unreadable or negative text; an empty field is 0.
std::optional<Betrag> betragLesen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Betrag();
    const auto b = Betrag::lesen(text);
    if (!b || *b < Betrag())
        return std::nullopt;
    return b->gerundet(2);
}

} // namespace

// Text that cannot be read comes back unchanged, so the field keeps what was typed.
QString BuchungsjournalLogik::betragstext(const QString &text)
{
    const auto b = betragLesen(text);
    return b ? b->deutsch(2, false) : text;
}

Findings BuchungsjournalLogik::pruefen(const BuchungEingabe &e) const
{
    Findings f;
    // The date must match dd.MM.yyyy exactly after trimming, so a one-digit day or month fails.
    if (!QDate::fromString(e.datum.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid())
        f.add(QStringLiteral("...das Datum nicht korrekt ist."), 0, QStringLiteral("tdat"));
    QList<Betrag> werte;
    // The amount rule is checked only when every amount could be read, so an unreadable field is
    // not reported a second time as a rule violation.
    bool lesbar = true;
    for (int i = 0; i < m_k.betragsspalten.size(); ++i) {
        const auto b = betragLesen(e.betraege.value(i));
        if (!b) {
            // The key filter admits no minus sign and no letter; a pasted one is refused
            // rather than stored as some other amount.
            f.add(QStringLiteral("...die %1 keinen gültigen Betrag enthalten.").arg(m_k.betragsspalten.at(i)), 0,
                  m_k.felder.value(i + 1).name);
            lesbar = false;
        }
        werte << b.value_or(Betrag());
    }
    if (lesbar) {
        const Betrag ein = werte.value(0);
        // Example: for purchases and sales, 0 and 0 is refused while 0 and 5 is accepted; for milk
        // sales an income of 0 is refused.
        const bool verboten = m_k.regel == Betragsregel::EinnahmenGroesserNull
                                  ? !(ein > Betrag())
                                  : std::all_of(werte.begin(), werte.end(), [](Betrag b) { return b.istNull(); });
        if (verboten)
            f.add(m_k.regelGrund);
    }
    return f;
}

// A change without a taken row stops first, then the checks; either case writes nothing and
// returns 0. After that the normalized texts are written back into e so the caller can show what
// was stored.
qint64 BuchungsjournalLogik::speichern(int modus, BuchungEingabe &e, qint64 genommeneId)
{
    if (aenderungOhneZeile(m_ctx, modus, genommeneId))
        return 0;
    const Findings gruende = pruefen(e);
    if (!gruende.isEmpty()) {
        befundeZeigen(m_ctx, gruende);
        return 0;
    }
    db::Fields felder{{QStringLiteral("Datum"), QDate::fromString(e.datum.trimmed(), QStringLiteral("dd.MM.yyyy"))}};
    for (int i = 0; i < m_k.betragsspalten.size(); ++i) {
        // Each amount is read again, stored through alsWert and written back into e with two
        // decimals, so "5" becomes "5,00".
        const Betrag b = betragLesen(e.betraege.value(i)).value_or(Betrag());
        e.betraege[i] = b.deutsch(2, false);
        felder.emplace_back(m_k.betragsspalten.at(i), b.alsWert());
    }
    // Missing texts are padded so the loop below stays in range; a short list stores empty texts.
    while (e.texte.size() < m_k.textspalten.size())
        e.texte << QString();
    for (int i = 0; i < m_k.textspalten.size(); ++i) {
        e.texte[i] = journaltext(e.texte.at(i));
        felder.emplace_back(m_k.textspalten.at(i).spalte, e.texte.at(i));
    }
    return zeileSchreiben(m_ctx, m_k.tabelle, modus, genommeneId, felder);
}

bool BuchungsjournalLogik::loeschen(qint64 genommeneId)
{
    return zeileLoeschen(m_ctx, m_k.tabelle, genommeneId);
}

// With nothing marked the user gets a message and false. One id is deleted without a question, and
// all removals run in one transaction. The result is true even when the user declines.
bool BuchungsjournalLogik::markierteLoeschen(const QList<qint64> &ids)
{
    if (ids.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Bitte wählen Sie erst die zu löschenden Datensätze aus!"), Ui::Icon::Information);
        return false;
    }
    bool loeschen = true;
    // One marked booking goes without a question, as the ledgers always did.
    if (ids.size() > 1)
        loeschen = m_ctx.ui->yesDefaultNo(QStringLiteral("Sollen wirklich alle %1 Datensätze gelöscht werden?").arg(ids.size()));
    if (loeschen) {
        db::Transaction tx(*m_ctx.db);
        for (qint64 id : ids)
            m_ctx.db->remove(m_k.tabelle, id);
        tx.commit();
    }
    // Beeps after a deletion, or after a No when piepNachNein is set.
    if (loeschen || m_k.piepNachNein)
        quittungston(m_ctx);
    return true;
}

QStringList BuchungsjournalLogik::auswahlliste(const QString &spalte) const
{
    const QString s = db::quoteIdentifier(spalte);
    // Distinct non-NULL values sorted with the DE collation; values equal under it are then
    // ordered by the column's default comparison.
    const db::Recordset rs = m_ctx.db->query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1 COLLATE DE, %1")
                                                 .arg(s, db::quoteIdentifier(m_k.tabelle)));
    QStringList liste;
    for (const auto &zeile : rs.rows())
        liste << zeile.value(0).toString();
    return liste;
}

// Exact, case-sensitive match; true only when the text was added, and an empty text is added like
// any other.
bool BuchungsjournalLogik::auswahllisteergaenzen(QStringList &liste, const QString &text)
{
    if (liste.contains(text, Qt::CaseSensitive))
        return false;
    liste << text;
    return true;
}

JournalOptionen BuchungsjournalLogik::optionenLaden() const
{
    const Settings &s = *m_ctx.settings;
    // A stored value outside its range falls back to 0, the first choice; Buchungsauswahl has two
    // choices.
    const auto imBereich = [](int v, int n) { return v >= 0 && v < n ? v : 0; };
    JournalOptionen o;
    o.sortierung = imBereich(s.wert(m_k.sortierSlot), int(m_k.sortierungen.size()));
    o.buchungsauswahl = imBereich(s.wert(journalslots::Buchungsauswahl), 2);
    // Only a stored 1 counts as set.
    o.monatlich = s.wert(journalslots::Monatlich) == 1;
    for (const JournalZusatzspalte &z : m_k.zusatzspalten)
        o.zusatz << (s.wert(z.slot) == 1);
    o.jahrVon = s.text(journalslots::JahrVon);
    o.jahrBis = s.text(journalslots::JahrBis);
    return o;
}

// A negative sort or selection leaves the stored value as it is; the other options are always
// written, and a missing zusatz entry is stored as 0.
void BuchungsjournalLogik::optionenSpeichern(const JournalOptionen &o)
{
    Settings &s = *m_ctx.settings;
    if (o.sortierung >= 0)
        s.setWert(m_k.sortierSlot, o.sortierung);
    if (o.buchungsauswahl >= 0)
        s.setWert(journalslots::Buchungsauswahl, o.buchungsauswahl);
    s.setWert(journalslots::Monatlich, o.monatlich ? 1 : 0);
    for (int i = 0; i < m_k.zusatzspalten.size(); ++i)
        s.setWert(m_k.zusatzspalten.at(i).slot, o.zusatz.value(i) ? 1 : 0);
    s.setText(journalslots::JahrVon, o.jahrVon);
    s.setText(journalslots::JahrBis, o.jahrBis);
}

} // namespace kerfa::bookkeeping
