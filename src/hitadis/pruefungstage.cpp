/*
 * Reads a test day's values from an ADIS value line and keeps a store that drops tests an animal
 * already has and writes the rest. The constructor loads the stored (animal, date) keys and last
 * test dates once. hinzufuegen then checks each line against them in memory, and speichern writes
 * the collected rows and the raised dates in one transaction. After a successful speichern the new
 * rows are cleared, but the keys added in the run are kept, so the same store can take more lines
 * without writing a day twice.
 */
#include "pruefungstage.h"

#include "booking/dienst.h"
#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/numberformat.h"

#include <algorithm>

namespace kerfa::hitadis {

namespace {

// MLPDaten keeps milk and the percentages in single precision; no value is an empty field.
QVariant einfach(const std::optional<double> &wert)
{
    // Passing through float rounds the value to what a single-precision column holds before it is
    // widened back, so 3.1 is stored as about 3.0999999 and not as a double a float column could
    // not keep.
    return wert ? QVariant(double(float(*wert))) : QVariant();
}

QVariant ganz(const std::optional<qint64> &wert)
{
    // A missing count becomes a null QVariant and is stored as an empty field, never as 0.
    return wert ? QVariant(*wert) : QVariant();
}

} // namespace

QDate pruefdatumLesen(const AdisSatz &s)
{
    // Only the first 8 characters from the item's start are decoded, whatever its declared width;
    // an item the definition lacks gives an invalid date.
    if (const Verzeichniseintrag *e = s.verzeichnis().eintrag(ItemPruefdatum))
        return datumDekodierenAlsDatum(s.feste(e->start, 8));
    return {};
}

Pruefwerte pruefwerteLesen(const AdisSatz &s)
{
    Pruefwerte w;
    w.datum = pruefdatumLesen(s);
    w.menge = s.zahlWert(ItemMilchmenge);
    w.fett = s.zahlWert(ItemFett);
    w.eiweiss = s.zahlWert(ItemEiweiss);
    w.lactose = s.zahlWert(ItemLactose);
    w.zellzahl = s.ganzzahlWert(ItemZellzahl);
    // Pruefwerte starts every value at 0, so a missing urea must be reset explicitly to read as
    // none; a present one is rounded to a whole number.
    if (const auto harnstoff = s.zahlWert(ItemHarnstoff))
        w.harnstoff = roundToInteger(*harnstoff);
    else
        w.harnstoff.reset();
    return w;
}

PruefungstagSpeicher::PruefungstagSpeicher(db::Database &db)
{
    // Keys are (Kennung, Julian day); a row whose date does not read as valid is left out, so it
    // never marks a day as present.
    db.forEachRow(QStringLiteral("SELECT Kennung, Datum FROM MLPDaten WHERE Kennung IS NOT NULL AND Datum IS NOT NULL"),
                  {}, [this](const db::RowReader &r) {
                      const QDate d = r.date(1);
                      if (d.isValid())
                          m_gespeicherteTage.push_back({r.integer(0), d.toJulianDay()});
                  });
    // Sorted so that hinzufuegen can look up a stored day with binary_search; repeated pairs do no
    // harm there.
    std::sort(m_gespeicherteTage.begin(), m_gespeicherteTage.end());
    // A date that reads invalid is kept as an invalid QDate, which hinzufuegen treats like no last
    // test date at all.
    db.forEachRow(QStringLiteral("SELECT ID, L_MLPMessung FROM Tierdaten WHERE L_MLPMessung IS NOT NULL"), {},
                  [this](const db::RowReader &r) { m_letzteMessung.insert(r.integer(0), r.date(1)); });
}

Pruefungstag PruefungstagSpeicher::hinzufuegen(qint64 tierId, const QString &lebensnr, const Pruefwerte &werte)
{
    // An empty last test date is older than every test.
    const QDate letzte = m_angehoben.contains(tierId) ? m_angehoben.value(tierId) : m_letzteMessung.value(tierId);
    // The date is raised before the duplicate check, so a test day already stored can still raise
    // the last date.
    if (!letzte.isValid() || werte.datum > letzte)
        m_angehoben.insert(tierId, werte.datum);

    const std::pair<qint64, qint64> schluessel{tierId, werte.datum.toJulianDay()};
    // A stored day or one added earlier in this run only counts in m_vorhanden; nothing is queued.
    if (std::binary_search(m_gespeicherteTage.cbegin(), m_gespeicherteTage.cend(), schluessel)
        || m_neueTage.contains(schluessel)) {
        ++m_vorhanden;
        return Pruefungstag::Vorhanden;
    }
    // Remembered so that a second line with the same animal and day in this run counts as present.
    m_neueTage.insert(schluessel);
    m_neu.append({tierId, lebensnr, werte});
    return Pruefungstag::Hinzugefuegt;
}

bool PruefungstagSpeicher::speichern(AppContext &app, QString *fehler)
{
    // The bookings are built and written a block at a time inside the one transaction, so a
    // large file never holds a second copy of all its rows in memory.
    constexpr qsizetype block = 1000;
    QList<booking::Buchung> buchungen;
    buchungen.reserve(qMin(block, m_neu.size()));
    const QString &z = app.Zeilenumbruch;
    // Inside a caller's transaction (the herd import) the caller says what was stored.
    const bool eigeneTransaktion = !app.db->inTransaction();
    try {
        db::Transaction alles(*app.db);
        db::BulkWrite gross(*app.db, m_neu.size());
        db::IndexPause pause(*app.db, QStringLiteral("MLPDaten"), m_neu.size());
        // With 2500 new rows the blocks are 0–999, 1000–1999 and 2000–2499; each block's bookings
        // replace the previous block's.
        for (qsizetype von = 0; von < m_neu.size(); von += block) {
            buchungen.clear();
            for (qsizetype i = von; i < qMin(von + block, m_neu.size()); ++i) {
                const Neu &n = m_neu.at(i);
                booking::Buchung &b = buchungen.emplaceBack();
                b.kind = 5;   // MLP-Daten
                b.animalId = n.tierId;
                b.lebensnr = n.lebensnr;
                b.datum = n.werte.datum;
                b.felder = {{QStringLiteral("Menge"), einfach(n.werte.menge)},
                            {QStringLiteral("Fett"), einfach(n.werte.fett)},
                            {QStringLiteral("Eiweiss"), einfach(n.werte.eiweiss)},
                            {QStringLiteral("Lactose"), einfach(n.werte.lactose)},
                            {QStringLiteral("Zellzahl"), ganz(n.werte.zellzahl)},
                            {QStringLiteral("Harnstoff"), ganz(n.werte.harnstoff)},
                            // No layout of a test day carries these: no value, not 0.
                            {QStringLiteral("Bakterienzahl"), QVariant()},
                            {QStringLiteral("Melktage"), 30},
                            {QStringLiteral("Sonst1"), QVariant()},
                            {QStringLiteral("Sonst2"), QVariant()},
                            {QStringLiteral("Bemerkung"), QString()}};
            }
            // Rows only: a test day has no side effect of its own.
            const booking::StoreResult r = booking::buchungenSpeichern(app, buchungen, booking::Nebenwirkungen{});
            if (r.outcome != booking::StoreResult::Outcome::Stored)
                throw db::DbError(r.failure);
        }
        // The index pause ends before Tierdaten is updated; the bulk write ends only after those
        // updates, just before the commit.
        pause.finish();
        db::PreparedStatement letzte(*app.db, QStringLiteral("UPDATE Tierdaten SET L_MLPMessung = ? WHERE ID = ?"));
        for (auto it = m_angehoben.cbegin(); it != m_angehoben.cend(); ++it) {
            const QDate gespeichert = m_letzteMessung.value(it.key());
            // Only a date later than the stored one is written, so an animal without a newer test
            // keeps its row untouched.
            if (gespeichert.isValid() && it.value() <= gespeichert)
                continue;
            letzte.exec({it.value(), it.key()});
        }
        gross.finish();
        alles.commit();
    } catch (const std::exception &e) {
        // With its own transaction the message states that nothing was read in; inside a caller's
        // it leaves that to the caller. Either way the reason from fehlergrund follows after a
        // blank line.
        if (fehler)
            *fehler = (eigeneTransaktion
                           ? QStringLiteral("Die MLP-Daten konnten nicht gespeichert werden; es wurde nichts eingelesen.")
                           : QStringLiteral("Die MLP-Daten konnten nicht gespeichert werden."))
                + z + z + fehlergrund(e, QStringLiteral("Die MLP-Daten"));
        return false;
    }
    // The cache is updated only after the commit, so later calls compare against the dates now
    // stored. m_vorhanden is not reset, while hinzugefuegt() reads 0 again.
    for (auto it = m_angehoben.cbegin(); it != m_angehoben.cend(); ++it)
        m_letzteMessung.insert(it.key(), it.value());
    m_angehoben.clear();
    m_neu.clear();
    return true;
}

} // namespace kerfa::hitadis
