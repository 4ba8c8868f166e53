/*
 * Builds what a report run hands back (a list, a message, findings or a database error) and the
 * shared pieces a run is made of: SQL conditions for the animal choice and the booking period,
 * ";"-delimited field-choice texts, and cell texts taken from database values by column type. A
 * run reads each value with zeilenwert, turns it into text with zelltextFormatiert and puts it
 * into a Berichtstabelle. It ends with listeOderLeer or one of the other outcome builders. The
 * conditions come back as SqlTeil, whose werte must be bound in the order of the "?" in sql.
 * ergebnisSpeichern writes only list outcomes.
 */
#include "berichtsteile.h"

#include "core/fehlergrenze.h"
#include "core/herdgrid.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"

#include <cmath>

namespace kerfa::reports {

using db::JetType;

// Only a table with at least one row is moved into a list outcome; an empty one yields the
// kKeineDaten message. The hints pass on in both cases.
Berichtsausgang listeOderLeer(Berichtstabelle &&tabelle, QStringList hinweise)
{
    if (tabelle.anzahlZeilen() == 0)
        return meldungAusgang(kKeineDaten, std::move(hinweise));
    Berichtsausgang a;
    a.art = Berichtsausgang::Art::Liste;
    a.tabelle = std::move(tabelle);
    a.hinweise = std::move(hinweise);
    return a;
}

Berichtsausgang meldungAusgang(const QString &meldung, QStringList hinweise)
{
    Berichtsausgang a;
    a.art = Berichtsausgang::Art::Meldung;
    a.meldung = meldung;
    a.hinweise = std::move(hinweise);
    return a;
}

Berichtsausgang befundAusgang(const Findings &befunde, QStringList hinweise)
{
    Berichtsausgang a;
    a.art = Berichtsausgang::Art::Befunde;
    a.befunde = befunde;
    // With no findings the message is the heading followed by "\n\n" alone; otherwise each
    // finding's text follows on its own line.
    a.meldung = kPruefKopf + QStringLiteral("\n\n");
    for (const Finding &f : befunde)
        a.meldung += f.text + QLatin1Char('\n');
    a.hinweise = std::move(hinweise);
    return a;
}

Berichtsausgang fehlerAusgang(const QString &wasFehlschlug, const db::DbError &fehler, QStringList hinweise)
{
    Berichtsausgang a;
    a.art = Berichtsausgang::Art::Fehler;
    // %1 is the step that failed; %2 is the reason, which fehlergrund derives from both the error
    // and that step.
    a.meldung = QStringLiteral("Die Liste konnte nicht erstellt werden: %1 ist fehlgeschlagen.\n\n%2")
                    .arg(wasFehlschlug, fehlergrund(fehler, wasFehlschlug));
    a.hinweise = std::move(hinweise);
    return a;
}

bool ergebnisSpeichern(const Berichtsausgang &ausgang, const QString &programmpfad, QString *fehler)
{
    // An outcome that is not a list returns false without touching the result file, and fehler is
    // left unset here.
    if (!ausgang.istListe())
        return false;
    return ausgang.tabelle.speichern(output::ergebnisdateiPfad(programmpfad), fehler);
}

// ---- Animal choice ----

SqlTeil tierauswahlBedingung(const Tierauswahl &auswahl, Bedingungsform form, int hoechsteOption)
{
    // p qualifies the columns with "Tierdaten." except in the Allein form; anfang is " and " only
    // for Angehaengt and " where " otherwise.
    const QString p = form == Bedingungsform::Allein ? QString() : QStringLiteral("Tierdaten.");
    const QString anfang = form == Bedingungsform::Angehaengt ? QStringLiteral(" and ") : QStringLiteral(" where ");
    const QString imBestand = p + QStringLiteral("Abgangsdatum is null");
    int option = auswahl.option;
    // An out-of-range option falls back to ImBestand. For example, option 7 with hoechsteOption 6
    // becomes 0, and with hoechsteOption 5 option 6 (Abgangsursache) also becomes 0.
    if (option < 0 || option > hoechsteOption)
        option = 0;
    switch (static_cast<Tierwahl>(option)) {
    case Tierwahl::Selektiert:
        // No Abgangsdatum test here, so departed animals that carry the selection mark are listed
        // too.
        return {anfang + p + QStringLiteral("Selektiert = ? COLLATE NOCASEDE"), {QStringLiteral("X")}};
    case Tierwahl::Weiblich:
        return {anfang + p + QStringLiteral("Geschlecht = ? COLLATE NOCASEDE and ") + imBestand, {QStringLiteral("W")}};
    case Tierwahl::Maennlich:
        return {anfang + p + QStringLiteral("Geschlecht = ? COLLATE NOCASEDE and ") + imBestand, {QStringLiteral("M")}};
    case Tierwahl::Kuehe:
        // Only the lactation count is tested and nothing is bound; the sex is not checked.
        return {anfang + p + QStringLiteral("AnzLakt > 0 and ") + imBestand, {}};
    case Tierwahl::AktuellesTier:
        // No current animal binds no value, which no ID equals.
        return {anfang + p + QStringLiteral("ID = ?"),
                {auswahl.aktuellesTier ? QVariant(*auswahl.aktuellesTier) : QVariant()}};
    case Tierwahl::Abgangsursache:
        return {anfang + p + QStringLiteral("Abgangsursache = ? COLLATE NOCASEDE"), {auswahl.abgangsursache}};
    case Tierwahl::ImBestand:
        break;
    }
    // ImBestand and every option without its own case end here with only the Abgangsdatum test.
    return {anfang + imBestand, {}};
}

int tierauswahlBeimAktivieren(int option, const HerdGrid &grid, int hoechsteOption)
{
    if (option < 0 || option > hoechsteOption)
        return 0;
    // A currentRow() of 0 counts as no current row here, as in aktuellesTierBeschriftung and
    // aktuellesTierId.
    if (option == int(Tierwahl::AktuellesTier) && grid.currentRow() == 0)
        return 0;
    return option;
}

QString aktuellesTierBeschriftung(const HerdGrid &grid)
{
    if (grid.currentRow() == 0)
        return QStringLiteral("Aktuelles Tier");
    QStringList teile;
    // The parts keep their order even when empty. For example, Lebensnr "DE 01", a null Tiername
    // and StallPlatz "7" give "DE 01, , 7".
    for (const char *feld : {"Lebensnr", "Tiername", "StallPlatz"}) {
        const QVariant v = grid.current(QString::fromLatin1(feld));
        teile << (v.isNull() ? QString() : v.toString().trimmed());
    }
    return teile.join(QStringLiteral(", "));
}

std::optional<qint64> aktuellesTierId(const HerdGrid &grid)
{
    if (grid.currentRow() == 0)
        return std::nullopt;
    bool ok = false;
    // A value that does not convert to an integer yields no ID rather than 0.
    const qint64 id = grid.current(QStringLiteral("ID")).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

QString tierWechseln(HerdGrid &grid, int richtung)
{
    tierzeilewechseln(grid, richtung);
    // The caption is read after tierzeilewechseln has moved the grid, so it names the new row.
    return aktuellesTierBeschriftung(grid);
}

// ---- Booking period ----

namespace {

// The box holds a date only in its completed form "dd.mm.yyyy" (or what datumlesen reads).
QDate boxdatum(const QString &text)
{
    return datumlesen(text.trimmed());
}

} // namespace

Findings zeitraumPruefen(const Zeitraum &zeitraum)
{
    Findings f;
    if (!zeitraum.aktiv)
        return f;
    const QDate von = boxdatum(zeitraum.von);
    const QDate bis = boxdatum(zeitraum.bis);
    // An invalid date at either end gives kZeitraumFalsch. The order is compared only when both
    // dates are valid, and equal days pass.
    if (!von.isValid() || !bis.isValid())
        f.add(kZeitraumFalsch);
    else if (von > bis)
        f.add(kZeitraumVertauscht);
    return f;
}

SqlTeil zeitraumBedingung(const Zeitraum &zeitraum, const QString &spalte)
{
    if (!zeitraum.aktiv)
        return {};
    // The dates are not checked here; zeitraumPruefen must pass first.
    const QDate von = boxdatum(zeitraum.von);
    const QDate bis = boxdatum(zeitraum.bis);
    // Dates are stored as "yyyy-mm-dd", possibly followed by a time: the end is the next day,
    // exclusive, so a booking late on the last day still counts.
    return {QStringLiteral("%1 >= ? and %1 < ?").arg(spalte),
            {von.toString(Qt::ISODate), bis.addDays(1).toString(Qt::ISODate)}};
}

// ---- Field choice texts ----

QString feldauswahlText(const QStringList &namen)
{
    // The leading ";" lets the first name match the ";name;" pattern too; {"A","B"} gives ";A;B;".
    QString text = QStringLiteral(";");
    for (const QString &n : namen)
        text += n + QLatin1Char(';');
    return text;
}

bool feldGewaehlt(const QString &auswahlText, const QString &name)
{
    // Both delimiters must enclose the name, so "Datum" does not match inside ";Datumvon;".
    return auswahlText.contains(QLatin1Char(';') + name + QLatin1Char(';'), Qt::CaseSensitive);
}

QStringList feldauswahlLesen(const QString &auswahlText, const QStringList &angebot)
{
    QStringList out;
    // The result follows angebot's order. Names in the text that angebot does not offer are
    // dropped.
    for (const QString &n : angebot)
        if (feldGewaehlt(auswahlText, n))
            out << n;
    return out;
}

// ---- Cell texts ----

int feldtypCode(JetType typ)
{
    // Long and Counter share code 4; Text and Unknown fall through to 10.
    switch (typ) {
    case JetType::Boolean: return 1;
    case JetType::Byte: return 2;
    case JetType::Short: return 3;
    case JetType::Long:
    case JetType::Counter: return 4;
    case JetType::Currency: return 5;
    case JetType::Single: return 6;
    case JetType::Double: return 7;
    case JetType::DateTime: return 8;
    case JetType::Memo: return 12;
    case JetType::Text:
    case JetType::Unknown: break;
    }
    return 10;
}

bool rechtsbuendig(JetType typ)
{
    const int c = feldtypCode(typ);
    // Codes 3 to 6 are Short, Long/Counter, Currency and Single. Double (7) and Byte (2) stay
    // left-aligned.
    return c >= 3 && c <= 6;
}

QString zelltextAllgemein(const QVariant &wert, JetType typ)
{
    QString text = feldtext(wert);
    return feldwertformatieren(text, feldtypCode(typ));
}

namespace {

// "dd.mm.yyyy" without a format parser: the sections of a large report hold a date in every row.
QString datumSchnell(const QDate &d)
{
    const int y = d.year(), m = d.month(), t = d.day();
    // The buffer has exactly four year digits, so other years take the general datumtext.
    if (y < 1000 || y > 9999)
        return datumtext(d);
    // Day 5, month 3, year 2024 gives '0','5','.','0','3','.','2','0','2','4', that is
    // "05.03.2024".
    const char16_t buf[10] = {char16_t(u'0' + t / 10), char16_t(u'0' + t % 10), u'.',
                              char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'.',
                              char16_t(u'0' + y / 1000), char16_t(u'0' + (y / 100) % 10),
                              char16_t(u'0' + (y / 10) % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar *>(buf), 10);
}

} // namespace

bool ohneWertLeer(const QString &tabelle)
{
    // Only MLPDaten qualifies, compared without regard to case.
    return tabelle.compare(QLatin1String("MLPDaten"), Qt::CaseInsensitive) == 0;
}

QString zelltextFormatiert(const QVariant &wert, JetType typ, bool ohneWertLeer)
{
    // Short cuts that give exactly what feldtext and feldwertformatieren give (checked against
    // zelltextAllgemein by the tests); anything else takes the general way.
    const int code = feldtypCode(typ);
    if (!wert.isValid() || wert.isNull()) {
        if (ohneWertLeer)
            return {};
        if (code == FeldtypSingle) {
            // Computed once from the general way, so the short cut gives the same text for a
            // missing Single as zelltextAllgemein. Other types of nothing give the empty text.
            static const QString null6 = zelltextAllgemein(QVariant(), JetType::Single);
            return null6;
        }
        if (code == FeldtypCurrency) {
            static const QString null5 = zelltextAllgemein(QVariant(), JetType::Currency);
            return null5;
        }
        return {};
    }
    switch (wert.typeId()) {
    case QMetaType::QDate:
        // Dates in Single or Currency columns, and invalid dates, take the general way below.
        if (code != FeldtypSingle && code != FeldtypCurrency && wert.toDate().isValid())
            return datumSchnell(wert.toDate());
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (code != FeldtypSingle && code != FeldtypCurrency)
            return QString::number(wert.toLongLong());
        break;
    case QMetaType::Double: {
        const double v = wert.toDouble();
        // The value is first narrowed to float, as a Single column holds it. Values that are
        // non-finite or of magnitude 1e12 and above take the general way.
        if (code == FeldtypSingle && std::isfinite(v) && std::fabs(v) < 1e12)
            return formatGerman(double(float(v)), 2, true, Rounding::HalfAwayFromZero, Precision::Single);
        if (code == FeldtypCurrency && std::isfinite(v) && std::fabs(v) < 1e12)
            return formatCurrency(v);
        break;
    }
    default:
        break;
    }
    return zelltextAllgemein(wert, typ);
}

QString zahlMitVorzeichenstelle(qint64 zahl)
{
    // A non-negative number gets a leading blank so its digits line up with negative numbers: 7
    // becomes " 7", -7 stays "-7".
    return zahl < 0 ? QString::number(zahl) : QLatin1Char(' ') + QString::number(zahl);
}

QVariant zeilenwert(const db::RowReader &zeile, int spalte, JetType typ)
{
    // A null column gives an invalid QVariant, which zelltextFormatiert treats as no value.
    if (zeile.isNull(spalte))
        return {};
    // Only the date part of a DateTime is kept; an unreadable date becomes no value.
    if (typ == JetType::DateTime) {
        const QDate d = zeile.date(spalte);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    const QVariant v = zeile.value(spalte);
    switch (v.typeId()) {
    case QMetaType::LongLong:
        // An integer read from a floating or amount column becomes a double, so it takes the
        // double paths of zelltextFormatiert.
        if (typ == JetType::Single || typ == JetType::Double || typ == JetType::Currency)
            return double(v.toLongLong());
        if (typ == JetType::Text || typ == JetType::Memo)
            return QString::number(v.toLongLong());
        return v;
    case QMetaType::Double:
        if (typ == JetType::Single)
            return double(float(v.toDouble()));
        if (typ == JetType::Currency)
            return std::round(v.toDouble() * 10000.0) / 10000.0;
        return v;
    default:
        return v;
    }
}

Tabellenfelder tabellenfelder(db::Database &db, const QString &tabelle)
{
    Tabellenfelder f;
    f.namen = db.columns(tabelle);
    // typen runs parallel to namen, so index i of one belongs to index i of the other.
    for (const QString &n : f.namen)
        f.typen.push_back(db.columnType(tabelle, n));
    return f;
}

QString feldname(const Tabellenfelder &felder, const QString &name)
{
    // The first match without regard to case is returned in the table's own spelling.
    for (const QString &n : felder.namen)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

QString sortierterm(const QString &spalte, JetType typ)
{
    if (typ == JetType::Text || typ == JetType::Memo)
        return spalte + QStringLiteral(" COLLATE DE");
    return spalte;
}

} // namespace kerfa::reports
