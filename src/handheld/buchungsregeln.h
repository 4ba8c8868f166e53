#pragma once
// What the handheld import books for one returned data line: the row of the section's event
// table with its fields converted, and the follow-up effects on the semen tank, the medicine
// stock, the ear-tag stock and the birth notice (hooks of the booking service).
#include "booking/hooks.h"
#include "core/db/database.h"
#include "core/findings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kerfa {
struct AppContext;
}

namespace kerfa::handheld {

// Conversions of a returned field.
// text n: feldtext, then its first n characters.
QString textfeld(const QString &feld, int n);
// number: feldtext, then zahllesen (decimal comma or point, thousands point, 0 for none).
double zahlfeld(const QString &feld);
// whole number: feldtext, then the number the text starts with as a decimal number
// (fuehrendeZahl with Zahlform::Dezimal, core/ziffern.h: 0 for none). A fraction is rounded to the
// even neighbour, as whole-number conversions are everywhere in the program.
double ganzzahlwert(const QString &feld);

// A whole number that its SHORT column cannot hold.
struct Bereichsfehler
{
    int position = 0;   // field number from 0
    QString spalte;
    QString wert;       // the field as read
};

// Follows a text in the import log that was longer than its column and is stored cut.
inline QString kuerzungsmarke()
{
    return QStringLiteral("[gekürzt]");
}

// The converted row of a data line of section `abschnitt` (index 0..5, see ereignisabschnitte):
// the columns of the table without Datum and Kennung. The fields the rules replace (the bull,
// the calf's ear tag, the breed and codes of a calving, the medicine) are written back into
// `felder` in their converted form. `felder` holds at least the fields before the flag. On a
// whole number out of range nothing is replaced and the error is returned.
// With `protokoll`, it receives the line's fields as the log shows them: every text as it is
// stored (trimmed, apostrophes as backticks, cut to its column) and a cut text followed by
// kuerzungsmarke(); numbers and the fields after the flag as read.
std::optional<Bereichsfehler> zeileUmwandeln(int abschnitt, QStringList &felder, db::Fields &spalten,
                                             QStringList *protokoll = nullptr);

// What the birth notice rule of a booked calving leaves to do.
struct Folgen
{
    // A calving booked while the farm number has no 12 digits and notices are not switched off:
    // the caller shows betriebsnummerHinweistext() once for each.
    bool betriebsnummerHinweis = false;
    // The birth notice line to store with the bookings; empty when none is due.
    QString geburtsmeldung;
};

// The birth notice of a booked line of the section KALBUNG, from its converted fields: prepared
// when HitMeldemodus is 1 and the breed ends in its two-digit code; a farm number without 12
// digits gives the hint instead (unless notices are switched off, HitMeldemodus 2).
Folgen geburtsmeldungVorbereiten(AppContext &ctx, const QStringList &felder, const QString &lebensnrMutter);

// The follow-up effects of the import's bookings, as the booking service's hooks
// (booking::buchungenSchreiben) inside the import's transaction: an insemination takes a straw
// from the tank bull (KesselKorrigieren = 1, never below 0), a treatment takes its amount from
// the medicine (never below 0), a calving removes the calf's ear tag from the stock. These are
// the service's quiet rules: their stock hints and the bulls and medicines the registers lack are
// passed over, the import warns of nothing. A calving also prepares its birth notice by
// geburtsmeldungVorbereiten from the fields of its line.
class Importfolgen
{
public:
    Importfolgen();
    ~Importfolgen();
    Importfolgen(const Importfolgen &) = delete;
    Importfolgen &operator=(const Importfolgen &) = delete;

    // The line of the next booking of the list handed to the service: its fields as
    // zeileUmwandeln left them and the dam's ear tag. Both must outlive the bookings.
    void buchungMerken(const QStringList &felder, const QString &lebensnrMutter);
    // Room for n bookings, known before the first is noted.
    void reservieren(size_t n) { m_zeilen.reserve(n); }
    // The hooks; they use this object while the service runs.
    booking::BookingHooks hooks();

    // After the bookings: the calvings booked without a 12-digit farm number, and the birth
    // notice of booking `buchung` (empty when none is due).
    int betriebsnummerHinweise() const { return m_hinweise; }
    const QString &geburtsmeldung(qsizetype buchung) const { return m_zeilen.at(size_t(buchung)).geburtsmeldung; }

private:
    class Kalbung;
    struct Zeile
    {
        const QStringList *felder = nullptr;
        const QString *lebensnrMutter = nullptr;
        QString geburtsmeldung;
    };
    std::vector<Zeile> m_zeilen;
    int m_hinweise = 0;
};

// "Wichtiger Hinweis: ..." about a farm number without 12 digits.
QString betriebsnummerHinweistext(const QString &zeilenumbruch);

} // namespace kerfa::handheld
