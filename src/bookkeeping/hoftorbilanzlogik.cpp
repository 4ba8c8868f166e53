/*
 * Holds the state of the farm-gate balance input window and turns its actions into changes of the
 * year file and the product catalogue. The mask lives in m_tz (seven value texts), m_ges (four
 * totals), m_datum and m_produkt. The list of the chosen kind lives in three parallel lists:
 * m_zeilen holds the shown lines, m_nummern each line's booking number in the year file, and
 * m_zeilenwerte the totals the sum line adds. laden must run first, because it creates missing
 * catalogues, enables jahrWaehlen and restores kind, year and area from the settings. Every change
 * of kind, year or sort order first writes the in-memory catalogue back to its file and then
 * rebuilds the list from the year file.
 */
#include "bookkeeping/hoftorbilanzlogik.h"

#include "bookkeeping/hoftorbilanzzahlen.h"
#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/listfile.h"
#include "core/settings.h"

#include <QFileInfo>

namespace kerfa::bookkeeping {

namespace {

// Turns this file's UTF-8 literals into QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Labels of the value fields by kind; an empty text is a hidden field.
std::array<QString, 7> feldbezeichnungen(int art)
{
    // Seven labels for fields 0..6. Kinds 3 and 9 have no P2O5, K2O or MgO field, and the default
    // group shows only the quantity and the four per-dt values.
    switch (art) {
    case 0:
        return {s("Anzahl (Tiere/Prod.):"), s("Gewicht je Tier (dt):"), s("Gesamtgewicht (dt):"), s("N (kg/dt LG):"),
                s("P2O5 (kg/dt LG):"), s("K2O (kg/dt LG):"), s("MgO (kg/dt LG):")};
    case 1:
        return {s("Anbau (ha):"), s("Ertrag (dt/ha):"), s("Gesamtertrag (dt):"), s("N (kg/dt):"), s("P2O5 (kg/dt):"),
                s("K2O (kg/dt):"), s("MgO (kg/dt):")};
    case 3:
        return {s("Anzahl Tiere:"), s("Lagerverlust (%):"), s("Ausbringverl. (%):"), s("N (kg/Tier):"), {}, {}, {}};
    case 4:
        return {s("Anzahl Tiere:"), s("Gewicht je Tier (dt):"), s("Gesamtgewicht (dt):"), s("N (kg/dt):"),
                s("P2O5 (kg/dt):"), s("K2O (kg/dt):"), s("MgO (kg/dt):")};
    case 9:
        return {s("Anbau (ha):"), s("Ertrag (dt/ha):"), s("Gesamtertrag (dt):"), s("N (kg/dt):"), {}, {}, {}};
    default: // 2, 5 to 8
        return {s("Menge (dt):"), {}, {}, s("N (kg/dt):"), s("P2O5 (kg/dt):"), s("K2O (kg/dt):"), s("MgO (kg/dt):")};
    }
}

bool nurStickstoff(int art)
{
    // Kinds whose list, sum line and catalogue values use only the nitrogen column.
    return art == 3 || art == 9;
}

bool mitGewicht(int art)
{
    // Kinds whose fields 1 and 2 are shown as two list columns; for the others those columns are
    // 16 blanks.
    return art == 0 || art == 1 || art == 4 || art == 3 || art == 9;
}

// The value of a field text (the number at its start).
float wertVon(const QString &text)
{
    return zahlAmAnfang(text);
}

} // namespace

HoftorbilanzLogik::HoftorbilanzLogik(AppContext &ctx) : m_ctx(ctx)
{
    // All seven fields start as "0.00", the text schliessenFrageNoetig treats as empty.
    m_tz.fill(QStringLiteral("0.00"));
}

QString HoftorbilanzLogik::jahrName() const
{
    // value() gives the empty text for position -1 or any other position outside the list.
    return wirtschaftsjahre().value(m_jahrPosition);
}

QString HoftorbilanzLogik::listenueberschrift(int art)
{
    switch (art) {
    case 0: return s("Abfuhr tier. Produkte     Datum       AnzTier Gew(dt) Ges(dt)     GesN  GesP2O5   GesK2O   GesMgO");
    case 1: return s("Abfuhr pflanzl. Produkte  Datum         Anbau Ertr/ha  Ertrag     GesN  GesP2O5   GesK2O   GesMgO");
    case 2: return s("Verkauf Wirtschaftsdünger Datum         Menge                     GesN  GesP2O5   GesK2O   GesMgO");
    case 3: return s("Tierart                   Datum        Anzahl   Lager  Ausbr.     GesN");
    case 4: return s("Zufuhr Tiere              Datum       AnzTier Gew(dt) Ges(dt)     GesN  GesP2O5   GesK2O   GesMgO");
    case 9: return s("Leguminosen               Datum         Anbau Ertr/ha  Ertrag     GesN");
    default:
        // Kinds 5 to 8: the caption, cut or padded to 24 characters, followed by the shared column
        // heads.
        return aufLaenge(buchungsartText(art), 24) +
               s("  Datum         Menge                     GesN  GesP2O5   GesK2O   GesMgO");
    }
}

QString HoftorbilanzLogik::buchungszeile(const Hoftorbuchung &b, int n, int art)
{
    // Columns: product 25, a blank, date 10, field 0 in 9, fields 1 and 2 in 8 each or 16 blanks,
    // then the totals in 9 each or N plus 27 blanks. That makes 97 characters before the number.
    QString z = aufLaenge(b.produkt, ProduktLaenge) + QLatin1Char(' ') + aufLaenge(b.datum, DatumLaenge) +
                zahlRechts(b.wert[0], 9);
    z += mitGewicht(art) ? zahlRechts(b.wert[1], 8) + zahlRechts(b.wert[2], 8) : QString(16, QLatin1Char(' '));
    z += zahlRechts(b.ges[0], 9);
    if (nurStickstoff(art))
        z += QString(27, QLatin1Char(' '));
    else
        z += zahlRechts(b.ges[1], 9) + zahlRechts(b.ges[2], 9) + zahlRechts(b.ges[3], 9);
    // The booking number stands at the very end after four blanks; loeschen relies on this when it
    // rewrites the number.
    return z + QStringLiteral("    ") + QString::number(n);
}

Ergebnis HoftorbilanzLogik::laden()
{
    Ergebnis e;
    // Mask and selection are reset before anything is loaded; m_art = -1 makes the first
    // artWaehlen load its catalogue.
    maskeLeeren();
    m_art = -1;
    m_jahr = Jahresdatei();
    QStringList fehler = standardkatalogeAnlegen(m_ctx.Programmpfad);
    // Set before jahrWaehlen, which does nothing until it is true.
    m_jahreGefuellt = true;
    Settings *st = m_ctx.settings;
    int art = st ? st->hoftorbilanzPosten() : 0;
    if (art < 0 || art >= Buchungsarten)
        art = 0; // the window stores no other values; a damaged slot counts as 0
    int position = st ? st->hoftorbilanzJahr() : 0;
    if (position < 0 || position >= int(wirtschaftsjahre().size()))
        position = 0;
    // The first call fixes the kind while no year is open. jahrWaehlen then reloads this kind for
    // the opened year. The second call with the same kind only saves the catalogue and clears mask
    // and selection.
    if (Ergebnis a = artWaehlen(art); a.fehler)
        fehler << a.meldung;
    if (Ergebnis j = jahrWaehlen(position); j.fehler)
        fehler << j.meldung;
    m_flaeche = st ? st->hoftorbilanzText() : QString();
    if (Ergebnis a = artWaehlen(art); a.fehler)
        fehler << a.meldung;
    // Several of the calls can report the same unwritable catalogue; the message appears only
    // once.
    fehler.removeDuplicates();
    // The stored position is 0 for the first year "1990-91" and also when the setting is missing
    // or damaged, so the hint shows in that case too.
    if (m_flaeche.isEmpty() || m_jahrPosition == 0) {
        e.meldung = s("Bitte stellen Sie das Kombinationsfeld rechts auf das korrekte Wirtschaftsjahr ein und legen "
                      "Sie die Größe Ihres Betriebes (ha) fest, bevor Sie Daten eingeben.") +
                    m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch +
                    s("Ab dem nächsten Programmstart wird automatisch das zuletzt aktivierte Wirtschaftsjahr geöffnet!");
    }
    if (!fehler.isEmpty()) {
        // A catalogue that could not be written is said first; the hint follows.
        e.fehler = true;
        const QString hinweis = e.meldung;
        e.meldung = fehler.join(m_ctx.Zeilenumbruch);
        if (!hinweis.isEmpty())
            e.meldung += m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch + hinweis;
    }
    return e;
}

Ergebnis HoftorbilanzLogik::katalogSichern()
{
    Ergebnis e;
    // Without a chosen kind there is no catalogue to save, and the result is empty.
    if (m_art < 0)
        return e;
    // m_produkte goes to the kind's file; for kind 6 that file is 2.hof.
    e.meldung = katalogSpeichern(m_ctx.Programmpfad, m_art, m_produkte);
    e.fehler = !e.meldung.isEmpty();
    return e;
}

Ergebnis HoftorbilanzLogik::artWaehlen(int art)
{
    if (art < 0 || art >= Buchungsarten)
        return {};
    // zeileWaehlen is ignored while the list is being rebuilt.
    m_listeBereit = false;
    // The previous kind's catalogue is written before it is replaced.
    Ergebnis e = katalogSichern();
    // Choosing the same kind again keeps catalogue and list; only mask and selection are reset
    // below.
    if (art != m_art) {
        m_summe.clear();
        m_art = art;
        m_produkte = katalogLaden(m_ctx.Programmpfad, art);
        m_produktIndex = -1;
        layoutSetzen();
        listeAufbauen();
    }
    m_listeBereit = true;
    maskeLeeren();
    zeileWaehlen(-1);
    return e;
}

void HoftorbilanzLogik::layoutSetzen()
{
    // m_bez[0] is the product label: kind 3 uses "Tierart:", every other kind its caption.
    m_bez[0] = m_art == 3 ? s("Tierart:") : buchungsartText(m_art);
    const std::array<QString, 7> felder = feldbezeichnungen(m_art);
    for (std::size_t i = 0; i < 7; ++i) {
        // Field 0 is always visible; a hidden field keeps its previous label in m_bez.
        m_sichtbar[i] = i == 0 || !felder[i].isEmpty();
        if (!felder[i].isEmpty())
            m_bez[i + 1] = felder[i];
    }
    m_ueberschrift = listenueberschrift(m_art);
}

void HoftorbilanzLogik::listeAufbauen()
{
    m_zeilen.clear();
    m_nummern.clear();
    m_zeilenwerte.clear();
    m_gewaehlt = -1;
    // With no year, or no booking file yet, the list stays empty and no sum line is built.
    if (!m_jahr.gueltig() || !QFileInfo::exists(m_jahr.pfad()))
        return;
    const QVector<Hoftorbuchung> buchungen = m_jahr.alleLesen();
    // Bookings of other kinds and damaged records (art() gives -1) are skipped; each kept line has
    // its file position i + 1 as booking number.
    for (qsizetype i = 0; i < buchungen.size(); ++i)
        if (buchungen.at(i).art() == m_art)
            zeileAnfuegen(buchungen.at(i), int(i + 1));
    summenzeileZeigen();
}

void HoftorbilanzLogik::zeileAnfuegen(const Hoftorbuchung &b, int n)
{
    m_zeilen << buchungszeile(b, n, m_art);
    m_nummern << n;
    std::array<float, 4> werte{};
    for (std::size_t i = 0; i < 4; ++i)
        werte[i] = zahlAmAnfang(zahlRechts(b.ges[i], 9));
    m_zeilenwerte << werte;
}

void HoftorbilanzLogik::summenzeileZeigen()
{
    std::array<float, 4> summe{};
    for (const auto &w : m_zeilenwerte)
        for (std::size_t i = 0; i < 4; ++i)
            summe[i] += w[i];
    // The 61 characters cover product, date and the three value columns (25 + 1 + 10 + 9 + 16), so
    // the sums stand under the list's total columns.
    m_summe = aufLaenge(QStringLiteral("Summe (%1 Buchungen)").arg(m_zeilen.size()), 61) + zahlRechts(summe[0], 9);
    if (!nurStickstoff(m_art))
        m_summe += zahlRechts(summe[1], 9) + zahlRechts(summe[2], 9) + zahlRechts(summe[3], 9);
}

Ergebnis HoftorbilanzLogik::jahrWaehlen(int position)
{
    Ergebnis e;
    // Ignored until laden has run.
    if (!m_jahreGefuellt)
        return e;
    // A position outside 0..109 closes the year: the position becomes -1 and the Jahresdatei
    // invalid.
    if (position < 0 || position >= int(wirtschaftsjahre().size())) {
        m_jahrPosition = -1;
        m_jahr = Jahresdatei();
    } else {
        m_jahrPosition = position;
        m_jahr = Jahresdatei(m_ctx.Programmpfad, wirtschaftsjahre().at(position));
    }
    // The catalogue is saved before the list is rebuilt; m_art = -1 forces artWaehlen to reload
    // catalogue and list for the new year.
    e = katalogSichern();
    const int art = m_art;
    m_art = -1;
    if (art >= 0) {
        const Ergebnis a = artWaehlen(art);
        // A failed catalogue save is reported in preference to the result of choosing the kind
        // again.
        if (!e.fehler)
            e = a;
    }
    return e;
}

void HoftorbilanzLogik::produktWaehlen(int index)
{
    if (index < 0 || index >= m_produkte.size())
        return;
    const QString zeile = m_produkte.at(index);
    m_produkt = zeile;
    m_produktIndex = index;
    // The mask takes the field texts exactly as they stand in the catalogue line, blanks included.
    // Kinds 3 and 9 take only N and leave fields 4..6 as they were.
    m_tz[3] = katalogfeld(zeile, 0);
    if (!nurStickstoff(m_art))
        for (int i = 1; i < 4; ++i)
            m_tz[std::size_t(3 + i)] = katalogfeld(zeile, i);
}

void HoftorbilanzLogik::setProduktText(const QString &text)
{
    // A typed name no longer points at a catalogue line, so produktEntfernen refuses until a
    // product is chosen again.
    m_produkt = text;
    m_produktIndex = -1;
}

QString HoftorbilanzLogik::entfernenFrage() const
{
    const QString br = m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch;
    return s("Soll das Ausgewählte Produkt") + br + m_produkt + br + s("wirklich entfernt werden?");
}

Ergebnis HoftorbilanzLogik::produktEntfernen()
{
    // Only a product chosen from the catalogue can be removed.
    if (m_produktIndex < 0 || m_produktIndex >= m_produkte.size())
        return {false, s("Bitte wählen Sie zuerst das zu löschende Produkt aus")};
    // The product is removed in memory and the catalogue written at once; ausgefuehrt is set only
    // when that write worked.
    m_produkte.removeAt(m_produktIndex);
    m_produktIndex = -1;
    Ergebnis e = katalogSichern();
    e.ausgefuehrt = !e.fehler;
    return e;
}

void HoftorbilanzLogik::datumVerlassen()
{
    // The typed date is completed by datumergaenzen against the working date.
    m_datum = datumergaenzen(m_datum, m_ctx.Arbeitsdatum);
}

void HoftorbilanzLogik::kalenderTag(const QDate &tag)
{
    // An invalid day leaves the date as it was.
    if (tag.isValid())
        m_datum = datumergaenzen(tag.toString(QStringLiteral("dd.MM.yyyy")), m_ctx.Arbeitsdatum);
}

void HoftorbilanzLogik::naehrstoffeberechnen(int i)
{
    if (i < 0 || i > 6)
        return;
    const std::size_t fi = std::size_t(i);
    // Field i is first rewritten as its number formatted to width 7 and trimmed, so the later
    // steps read the cleaned value.
    m_tz[fi] = zahlRechts(wertVon(m_tz[fi]), 7).trimmed();
    // For kind 3, the storage and spreading losses are capped at 30.
    if (m_art == 3 && (i == 1 || i == 2) && wertVon(m_tz[fi]) > 30)
        m_tz[fi] = QStringLiteral("30");
    std::array<float, 7> w{};
    for (std::size_t j = 0; j < 7; ++j)
        w[j] = wertVon(m_tz[j]);
    auto setzeGes = [&](std::size_t j, float v) { m_ges[j] = zahlRechts(v, 8); };
    switch (m_art) {
    case 0:
    case 1:
    case 4:
    case 9:
        // Field 2 is recomputed only when field 0 or 1 changed and one of them is non-zero. 2 ha
        // at 70 dt/ha gives 140 dt, and with N at 2.40 kg/dt the N total is 336 kg.
        if ((i == 0 || i == 1) && (w[0] != 0 || w[1] != 0)) {
            w[2] = w[0] * w[1];
            m_tz[2] = zahlRechts(w[2], 7).trimmed();
        }
        // Kind 9 sets only the N total; the other three totals keep their texts.
        if (m_art == 9) {
            setzeGes(0, w[3] * w[2]);
        } else {
            for (std::size_t j = 0; j < 4; ++j)
                setzeGes(j, w[3 + j] * w[2]);
        }
        break;
    case 3:
        // Kind 3: the two loss percentages are added and multiplied by the animal count and each
        // per-animal value. 10 animals with 10 + 20 and N at 100 give 0.3 × 10 × 100 = 300.
        for (std::size_t j = 0; j < 4; ++j)
            setzeGes(j, (w[2] + w[1]) / 100 * w[0] * w[3 + j]);
        break;
    default:
        // Remaining kinds multiply the quantity in field 0 by the per-dt values; with no kind
        // nothing is computed.
        if (m_art >= 0)
            for (std::size_t j = 0; j < 4; ++j)
                setzeGes(j, w[3 + j] * w[0]);
        break;
    }
}

void HoftorbilanzLogik::maskeLeeren()
{
    m_tz.fill(QStringLiteral("0.00"));
    // A date already in the mask is kept between bookings; only an empty one takes the working
    // date.
    if (m_datum.isEmpty())
        m_datum = m_ctx.Arbeitsdatum;
    m_ges.fill(QString());
    m_produkt.clear();
    m_produktIndex = -1;
    // Kind 3 starts with 10 storage and 20 spreading loss, the two fields schliessenFrageNoetig
    // discounts.
    if (m_art == 3) {
        m_tz[1] = QStringLiteral("  10.00");
        m_tz[2] = QStringLiteral("  20.00");
    }
}

void HoftorbilanzLogik::zeileWaehlen(int zeile)
{
    // Ignored while artWaehlen rebuilds the list.
    if (!m_listeBereit)
        return;
    if (zeile < 0 || zeile >= m_zeilen.size()) {
        m_gewaehlt = -1;
    } else {
        m_gewaehlt = zeile;
        // The mask is filled from the year file, using the line's booking number rather than the
        // shown text.
        const Hoftorbuchung b = m_jahr.lesen(m_nummern.at(zeile));
        m_produkt = b.produkt.trimmed();
        m_produktIndex = -1;
        m_datum = b.datum;
        for (std::size_t i = 0; i < 7; ++i)
            m_tz[i] = zahlRechts(b.wert[i], 7).trimmed();
        for (std::size_t i = 0; i < 4; ++i)
            m_ges[i] = zahlRechts(b.ges[i], 10).trimmed();
    }
    // Reports are possible as soon as the year holds any booking, whatever kind is selected.
    m_berichteMoeglich = m_jahr.buchungszahl() != 0;
}

QString HoftorbilanzLogik::pruefeStellen() const
{
    // A number that shows more integer digits than its field holds would be stored cut into
    // another number; such a booking is refused instead.
    for (std::size_t i = 0; i < 7; ++i) {
        const float w = wertVon(m_tz[i]);
        // The input fields may have at most 7 integer digits and the totals 8. The message names
        // the field by its label or, if it has none, by its number.
        if (ganzzahlStellen(w) > 7)
            return s("Der Wert \"%1\" im Feld \"%2\" hat mehr Vorkommastellen, als das Feld fassen kann (höchstens 7). "
                     "Die Buchung wurde nicht gespeichert.")
                .arg(m_tz[i].trimmed(), m_bez[i + 1].isEmpty() ? QString::number(i + 1) : m_bez[i + 1]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const float w = wertVon(m_ges[i].trimmed());
        if (ganzzahlStellen(w) > 8)
            return s("Die Gesamtmenge \"%1\" hat mehr Vorkommastellen, als das Feld fassen kann (höchstens 8). "
                     "Die Buchung wurde nicht gespeichert.")
                .arg(m_ges[i].trimmed());
    }
    return {};
}

Ergebnis HoftorbilanzLogik::speichern(bool alsNeu)
{
    Ergebnis e;
    float summe = 0;
    // Each field is read from its first 7 trimmed characters; when all seven add up to 0, the
    // booking counts as having no values.
    for (const QString &t : m_tz)
        summe += wertVon(t.trimmed().left(7));
    if (summe == 0 || m_produkt.trimmed().isEmpty()) {
        e.meldung = s("Bitte geben Sie vor der Datenübergabe das Buchungsprodukt und die Nährstoffwerte ein.");
        return e;
    }
    // Overwriting without a selected line does nothing and returns no message.
    if (!alsNeu && m_gewaehlt < 0)
        return e;
    if (m_art < 0 || !m_jahr.gueltig()) {
        e.meldung = s("Bitte wählen Sie zuerst ein Wirtschaftsjahr und eine Art der Abfuhr/Zufuhr aus.");
        return e;
    }
    const QString name = produktname(m_produkt);
    // A name that does not survive encoding to code page 1252 and back is refused rather than
    // stored in altered form.
    if (decodeCp1252(encodeCp1252(name)) != name) {
        e.meldung = s("Der Produktname \"%1\" enthält Zeichen, die in der Datei nicht gespeichert werden können. "
                      "Die Buchung wurde nicht gespeichert.")
                        .arg(name.trimmed());
        return e;
    }
    if (QString f = pruefeStellen(); !f.isEmpty()) {
        e.meldung = f;
        return e;
    }

    Hoftorbuchung b;
    b.buchungsart = float(m_art);
    b.produkt = name;
    b.datum = aufLaenge(m_datum, DatumLaenge);
    for (std::size_t i = 0; i < 7; ++i)
        b.wert[i] = wertVon(m_tz[i]);
    for (std::size_t i = 0; i < 4; ++i)
        b.ges[i] = wertVon(m_ges[i].trimmed());

    // An appended booking gets the new count as its number, and its line is added at the end of
    // the list.
    int n = 0;
    if (alsNeu) {
        if (QString f = m_jahr.anhaengen(b); !f.isEmpty())
            return {false, f, true};
        n = m_jahr.buchungszahl();
        zeileAnfuegen(b, n);
    } else {
        // Overwriting keeps the booking's number and its place in the list; the line and its sum
        // values are rebuilt from the new record.
        n = m_nummern.at(m_gewaehlt);
        if (QString f = m_jahr.ueberschreiben(n, b); !f.isEmpty())
            return {false, f, true};
        m_zeilen[m_gewaehlt] = buchungszeile(b, n, m_art);
        std::array<float, 4> werte{};
        for (std::size_t i = 0; i < 4; ++i)
            werte[i] = zahlAmAnfang(zahlRechts(b.ges[i], 9));
        m_zeilenwerte[m_gewaehlt] = werte;
    }
    // The per-unit values from fields 3..6 go into the in-memory catalogue, replacing an entry of
    // the same name; the file is written at the next katalogSichern.
    katalogzeileEintragen(m_produkte, katalogzeile(name, b.wert[3], b.wert[4], b.wert[5], b.wert[6]));
    m_gewaehlt = -1;
    maskeLeeren();
    zeileWaehlen(-1);
    e.ausgefuehrt = true;
    // A beep is requested only when the acknowledgement setting is 1.
    e.piepen = m_ctx.settings && m_ctx.settings->quittungston() == 1;
    summenzeileZeigen();
    return e;
}

QString HoftorbilanzLogik::loeschenFrage()
{
    return s("Soll die markierte Buchung wirklich gelöscht werden?");
}

Ergebnis HoftorbilanzLogik::loeschen()
{
    if (m_gewaehlt < 0)
        return {};
    // n is the booking's number in the year file, not its list line.
    const int n = m_nummern.at(m_gewaehlt);
    if (QString f = m_jahr.loeschen(n); !f.isEmpty())
        return {false, f, true};
    m_zeilen.removeAt(m_gewaehlt);
    m_nummern.removeAt(m_gewaehlt);
    m_zeilenwerte.removeAt(m_gewaehlt);
    // Every remaining line keeps naming its booking: the numbers above n move down by one.
    for (qsizetype z = 0; z < m_nummern.size(); ++z) {
        if (m_nummern.at(z) > n) {
            const int alteNummer = m_nummern.at(z);
            const QString &zeile = m_zeilen.at(z);
            m_nummern[z] = alteNummer - 1;
            // The old number is cut off the end by its digit count and the new one is put there,
            // so a line ending in "    12" then ends in "    11".
            m_zeilen[z] = zeile.left(zeile.size() - QString::number(alteNummer).size()) + QString::number(alteNummer - 1);
        }
    }
    zeileWaehlen(-1);
    summenzeileZeigen();
    maskeLeeren();
    Ergebnis e;
    e.ausgefuehrt = true;
    e.piepen = m_ctx.settings && m_ctx.settings->quittungston() == 1;
    return e;
}

Ergebnis HoftorbilanzLogik::sortieren(int schluessel)
{
    Ergebnis e;
    // With fewer than two bookings, nothing is sorted and nothing is reported.
    if (m_jahr.buchungszahl() < 2)
        return e;
    if (QString f = m_jahr.sortieren(schluessel); !f.isEmpty())
        return {false, f, true};
    e = katalogSichern();
    const int art = m_art;
    // m_art = -1 makes artWaehlen rebuild the list, because the sort has changed the booking
    // numbers.
    m_art = -1;
    if (art >= 0)
        artWaehlen(art);
    e.ausgefuehrt = !e.fehler;
    return e;
}

BerichtErgebnis HoftorbilanzLogik::bericht(int index)
{
    BerichtErgebnis b;
    // A refused report writes nothing and carries only the message.
    b.meldung = berichtPruefen(m_jahr, m_flaeche);
    if (!b.meldung.isEmpty())
        return b;
    // Report 1 needs the year sorted by kind and product, so the year file is sorted first; a
    // failure stops the report.
    if (index == 1) {
        if (Ergebnis e = sortieren(1); e.fehler) {
            b.fehler = e.meldung;
            return b;
        }
    }
    return hoftorbilanzerstellen(m_ctx, m_jahr, jahrName(), m_flaeche, index);
}

bool HoftorbilanzLogik::schliessenFrageNoetig() const
{
    int belegt = 0;
    for (const QString &t : m_tz)
        if (t.trimmed() != QStringLiteral("0.00"))
            ++belegt;
    // Kind 3's two preset loss fields differ from "0.00" and are not counted as input.
    if (m_art == 3)
        belegt -= 2;
    return belegt != 0;
}

QString HoftorbilanzLogik::schliessenFrage()
{
    return s("In der Eingabemaske sind noch Daten vorhanden! Trotzdem beenden?");
}

void HoftorbilanzLogik::einstellungenMerken()
{
    if (!m_ctx.settings)
        return;
    // No kind or no year is stored as 0.
    m_ctx.settings->setHoftorbilanzPosten(m_art < 0 ? 0 : m_art);
    m_ctx.settings->setHoftorbilanzJahr(m_jahrPosition < 0 ? 0 : m_jahrPosition);
    m_ctx.settings->setHoftorbilanzText(m_flaeche);
}

} // namespace kerfa::bookkeeping
