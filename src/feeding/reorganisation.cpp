/*
 * Rewrites the stored feed rows of all animals from the current feed types. futterreorganisieren
 * reads FutterOptionen in ID order and builds a booking::Futterart for each named type. It then
 * recomputes every Futterdaten row of that name with booking::futterzeileBerechnen and writes
 * through one of two prepared updates, chosen by whether the amount is reset. The reads and writes
 * run in one db::Transaction that is committed only after the last type, and a DbError becomes a
 * finding instead. reorganisationsfrage and reorganisationErfolgreich supply the texts shown
 * before and after a run.
 */
#include "reorganisation.h"

#include "booking/futterzeile.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"

namespace kerfa::feeding {

QString reorganisationsfrage(bool mitMenge)
{
    // With mitMenge the phrase about the amounts is inserted, giving "Sollen die Futterkosten und
    // die Futtermengen von allen Tieren ..."; without it the question names the costs only.
    return QStringLiteral("Sollen die Futterkosten ") + (mitMenge ? QStringLiteral("und die Futtermengen ") : QString())
           + QStringLiteral("von allen Tieren auf die aktuellen Futteroptionen (obige Liste) abgeglichen werden?");
}

QString reorganisationErfolgreich()
{
    return QStringLiteral("Die Futterreorganisation wurde erfolgreich ausgeführt!");
}

ReorganisationErgebnis futterreorganisieren(db::Database &db, bool mitMenge, const Fortschritt &fortschritt)
{
    ReorganisationErgebnis ergebnis;
    try {
        // Opened before the first read, so all reads and updates share it; commit is reached only
        // when every statement has succeeded.
        db::Transaction tx(db);
        const db::Recordset typen = db.query(QStringLiteral(
            "SELECT Futterart, Kosten, Menge, Trocken, Rohfaser, Rohprotein, MegaJoule, Sommerfutter, ID FROM FutterOptionen ORDER BY ID"));
        const int n = typen.recordCount();
        // The callback is optional. It hears (0, n) first and then (t + 1, n) after each type, so
        // 4 types report 0/4, 1/4, 2/4, 3/4 and 4/4.
        if (fortschritt)
            fortschritt(0, n);
        // Both updates are prepared once and reused for every row. The second one leaves the Menge
        // column untouched.
        db::PreparedStatement mitMengeSchreiben(
            db, QStringLiteral("UPDATE Futterdaten SET Menge = ?, Trocken = ?, Rohfaser = ?, Rohprotein = ?, MegaJoule = ?, "
                               "Sommer = ?, Kosten = ? WHERE ID = ?"));
        db::PreparedStatement ohneMengeSchreiben(
            db, QStringLiteral("UPDATE Futterdaten SET Trocken = ?, Rohfaser = ?, Rohprotein = ?, MegaJoule = ?, "
                               "Sommer = ?, Kosten = ? WHERE ID = ?"));
        for (int t = 0; t < n; ++t) {
            const QString name = feldtext(typen.valueAt(t, 0));
            // A type with an empty name updates nothing but is still counted and reported as
            // progress.
            if (!name.isEmpty()) {
                booking::Futterart typ;
                typ.futterart = name;
                // Reads column c as float, with NULL taken as 0; a NULL Rohfaser becomes 0.0.
                auto einzel = [&](int c) { const QVariant v = typen.valueAt(t, c); return v.isNull() ? 0.0f : float(v.toDouble()); };
                typ.kosten = Betrag::ausWert(typen.valueAt(t, 1));
                typ.menge = einzel(2);
                typ.trocken = einzel(3);
                typ.rohfaser = einzel(4);
                typ.rohprotein = einzel(5);
                typ.megaJoule = einzel(6);
                // The stored season letter, an empty one included.
                const QVariant sommer = typen.valueAt(t, 7).isNull() ? QVariant() : QVariant(feldtext(typen.valueAt(t, 7)));
                const db::Recordset zeilen = db.query(
                    QStringLiteral("SELECT ID, Menge FROM Futterdaten WHERE Futterart = ? COLLATE NOCASEDE"), {name});
                for (int r = 0; r < zeilen.recordCount(); ++r) {
                    const QVariant id = zeilen.valueAt(r, 0);
                    const QVariant gebucht = zeilen.valueAt(r, 1);
                    // With mitMenge every row gets the type's ration. Otherwise the booked amount
                    // is used, and a NULL amount is computed as 0 but stays NULL because the
                    // second update does not write Menge.
                    const float menge = mitMenge ? typ.menge : (gebucht.isNull() ? 0.0f : float(gebucht.toDouble()));
                    const booking::Futterzeile w = booking::futterzeileBerechnen(typ, menge);
                    if (mitMenge)
                        mitMengeSchreiben.exec({double(w.menge), double(w.trocken), double(w.rohfaser), double(w.rohprotein),
                                                double(w.megaJoule), sommer, w.betrag.alsWert(), id});
                    else
                        ohneMengeSchreiben.exec({double(w.trocken), double(w.rohfaser), double(w.rohprotein),
                                                 double(w.megaJoule), sommer, w.betrag.alsWert(), id});
                    ++ergebnis.zeilen;
                }
            }
            ++ergebnis.futterarten;
            if (fortschritt)
                fortschritt(t + 1, n);
        }
        tx.commit();
        ergebnis.ausgefuehrt = true;
    } catch (const db::DbError &err) {
        // Any DbError from a query, a prepare or an exec ends here before commit. The finding puts
        // the note that nothing changed in front of fehlergrund's reason.
        ergebnis.ausgefuehrt = false;
        ergebnis.befunde.add(QStringLiteral("Die Futterreorganisation wurde abgebrochen; es wurde nichts geändert. ")
                              + fehlergrund(err, QStringLiteral("Die Futterreorganisation")));
    }
    return ergebnis;
}

} // namespace kerfa::feeding
