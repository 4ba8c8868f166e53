/*
 * Builds the per-animal booking count report. It reads the chosen animals from Tierdaten in the
 * chosen order and counts each ticked event table with one grouped query. It then writes one table
 * row per animal: the ticked animal columns first, then the ticked counts. Entries 0..2 of
 * anzahlSpalten are animal fields and 3..9 are counted tables, indexed in step with
 * AnzahlOptionen::spalten.
 */
#include "anzahlbuchungen.h"

#include "core/kxsubs.h"

#include <QHash>

namespace kerfa::reports {

const std::array<AnzahlSpalte, 10> &anzahlSpalten()
{
    static const std::array<AnzahlSpalte, 10> s = {{
        {"Lebensnummer", "lebensnr", "Lebensnr", ""},
        {"Name", "tiername", "Tiername", ""},
        {"Stall- / Platznummer", "stallplatz", "StallPlatz", ""},
        {"Anzahl Rindernbuchungen", "rindern", "Rindern", "Rindern"},
        {"Anzahl Besamungen", "besamung", "Besamung", "Besamung"},
        {"Anzahl Trächtigkeitsfeststellungen", "traecht", "Trächtigkeit", "Traechtigkeitsfeststellung"},
        {"Anzahl Trockenstellungen", "trocken", "Trockenstellung", "Trockenstellung"},
        {"Anzahl Kalbungen", "kalbung", "Kalbung", "Geburtenzugang"},
        {"Anzahl Gesundheitsbuchungen", "gesund", "Gesundheit", "Gesundheitsdaten"},
        {"Anzahl MLP-Buchungen", "mlp", "MLP", "MLPDaten"},
    }};
    return s;
}

Berichtsausgang anzahlbuchungen(AnzahlOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    // schritt is set before each query, so a DbError caught below names the step that failed, e.g.
    // "Das Zählen der Buchungen in Besamung".
    QString schritt = QStringLiteral("Das Lesen der Tiere");
    try {
        // The boxes are completed in place, so the caller sees them as the run used them.
        if (!o.spalten[0] && !o.spalten[1] && !o.spalten[2])
            o.spalten[0] = o.spalten[1] = o.spalten[2] = true;
        bool zaehlt = false;
        for (int i = 3; i < 10; ++i)
            zaehlt = zaehlt || o.spalten[size_t(i)];
        if (!zaehlt)
            for (int i = 3; i < 10; ++i)
                o.spalten[size_t(i)] = true;
        // An index out of range falls back to 0, which also keeps the sortfelder lookup in bounds.
        if (o.sortierung < 0 || o.sortierung > 2)
            o.sortierung = 0;

        static const std::array<const char *, 3> sortfelder = {"Lebensnr", "TierName", "StallPlatz"};
        const SqlTeil bedingung = tierauswahlBedingung(o.tierauswahl, Bedingungsform::Allein, 5);
        // ID is the fourth field, used to find the counts, and it breaks ties in the order.
        const QString sql = QStringLiteral("select Lebensnr, TierName, StallPlatz, ID from Tierdaten%1 order by %2 COLLATE DE, ID")
                                .arg(bedingung.sql, QString::fromLatin1(sortfelder[size_t(o.sortierung)]));
        const db::Recordset tiere = db.query(sql, bedingung.werte);
        if (tiere.isEmpty())
            return meldungAusgang(kAnzahlKeineTiere);

        // One grouped count per ticked table instead of one count per animal and table.
        std::array<QHash<qint64, qint64>, 10> zaehlung;
        // Each query gives one (Kennung, count) pair per animal with bookings. An animal with none
        // shows 0 through value(id, 0) below.
        for (int i = 3; i < 10; ++i) {
            if (!o.spalten[size_t(i)])
                continue;
            const QString tabelle = QString::fromLatin1(anzahlSpalten()[size_t(i)].tabelle);
            schritt = QStringLiteral("Das Zählen der Buchungen in %1").arg(tabelle);
            auto &z = zaehlung[size_t(i)];
            db.forEachRow(QStringLiteral("select Kennung, count(*) from %1 where Kennung is not null group by Kennung")
                              .arg(db::quoteIdentifier(tabelle)),
                          {}, [&](const db::RowReader &r) { z.insert(r.integer(0), r.integer(1)); });
        }

        Berichtstabelle t;
        for (int i = 0; i < 10; ++i) {
            if (!o.spalten[size_t(i)])
                continue;
            const AnzahlSpalte &s = anzahlSpalten()[size_t(i)];
            t.spalteHinzufuegen(QString::fromLatin1(s.schluessel), QString::fromUtf8(s.ueberschrift), i < 3 ? output::Links : output::Zentriert);
        }
        const int anzahl = tiere.recordCount();
        for (int a = 0; a < anzahl; ++a) {
            const auto &row = tiere.row(a);
            t.zeileBeginnen();
            for (int i = 0; i < 3; ++i)
                if (o.spalten[size_t(i)])
                    t.zelle(feldtext(row[i]));
            const qint64 id = row[3].toLongLong();
            for (int i = 3; i < 10; ++i)
                if (o.spalten[size_t(i)])
                    t.zelle(zahlMitVorzeichenstelle(zaehlung[size_t(i)].value(id, 0)));
            if (fortschritt)
                fortschritt(a + 1, anzahl);
        }
        return listeOderLeer(std::move(t));
    } catch (const db::DbError &e) {
        return fehlerAusgang(schritt, e);
    }
}

} // namespace kerfa::reports
