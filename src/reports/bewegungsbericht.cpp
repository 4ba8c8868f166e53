/*
 * Lists the bookings of one of eleven tables per animal, joined to Tierdaten, for a chosen period,
 * an animal choice and the fields asked for. The options are normalized and written back into o,
 * so the caller sees the fields, animal columns and sort order actually used. The query selects
 * the shown animal columns, the chosen fields and a hidden Tierdaten.ID. Rows stream through
 * forEachRow into a Berichtstabelle, either every row or only each animal's last one, optionally
 * with blank rows between animals. A database error is reported with the step that was running.
 */
#include "bewegungsbericht.h"

#include "gesundheitsbericht.h"

namespace kerfa::reports {

using db::JetType;

const std::array<BewegungsTabelle, 11> &bewegungTabellen()
{
    // Each entry is a caption, the table read and a Sommer value. The two Futterdaten entries
    // differ only in "J"/"N"; an empty value adds no Sommer condition. o.tabelle indexes this
    // array.
    static const std::array<BewegungsTabelle, 11> t = {{
        {"Rindern-Daten", "Rindern", ""},
        {"Besamungen", "Besamung", ""},
        {"Trächtigkeitsfeststellungen", "Traechtigkeitsfeststellung", ""},
        {"Trockenstellungen", "Trockenstellung", ""},
        {"Kalbungen", "Geburtenzugang", ""},
        {"Gesundheitsdaten", "Gesundheitsdaten", ""},
        {"Termine", "Tierbezogenetermine", ""},
        {"Notizen", "Tierdaten", ""},
        {"Futterdaten (Sommerfutter)", "Futterdaten", "J"},
        {"Futterdaten (Winterfutter)", "Futterdaten", "N"},
        {"MLP-Prüfungsdaten", "MLPDaten", ""},
    }};
    return t;
}

QStringList bewegungFelder(db::Database &db, int tabelle)
{
    if (tabelle < 0 || tabelle > 10)
        tabelle = 0;
    // Notes are read from Tierdaten itself, which offers only these two fields.
    if (tabelle == kNotizen)
        return {QStringLiteral("Notizdatum"), QStringLiteral("Notiztext")};
    return db.columns(QString::fromLatin1(bewegungTabellen()[size_t(tabelle)].tabelle));
}

Berichtsausgang bewegungsbericht(BewegungsOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    QStringList hinweise;
    // schritt names the step running when a DbError is thrown; it changes once the fields are
    // read.
    QString schritt = QStringLiteral("Das Lesen der Felder");
    try {
        // Out-of-range choices fall back to 0 and are stored back into o.
        if (o.tabelle < 0 || o.tabelle > 10)
            o.tabelle = 0;
        if (o.buchung < 0 || o.buchung > 2)
            o.buchung = 0;
        if (o.sortierung < 0 || o.sortierung > 2)
            o.sortierung = 0;
        const BewegungsTabelle &bt = bewegungTabellen()[size_t(o.tabelle)];
        const QString tabelle = QString::fromLatin1(bt.tabelle);
        const bool notizen = o.tabelle == kNotizen;
        const QStringList angebot = bewegungFelder(db, o.tabelle);
        const Tabellenfelder tf = tabellenfelder(db, tabelle);

        // 1. No field chooses all; names that the table does not have are dropped.
        QStringList felder;
        // Kept in the order of angebot. o.felder is then replaced, so afterwards it lists exactly
        // the shown columns.
        for (const QString &f : angebot)
            if (o.felder.contains(f))
                felder << f;
        if (felder.isEmpty())
            felder = angebot;
        o.felder = felder;

        // 2. The period.
        const Zeitraum zeitraum{o.buchung == int(Buchungswahl::Zeitraum), o.von, o.bis};
        const Findings befunde = zeitraumPruefen(zeitraum);
        // A bad period returns its findings before any query runs.
        if (!befunde.isEmpty())
            return befundAusgang(befunde);

        // 3./4. Animals are told apart by their ear tag column in the list.
        const bool letzte = o.buchung == int(Buchungswahl::Letzte);
        // The latest-booking mode and blank rows both tell animals apart by the ear tag column, so
        // it is switched on and the hint is given.
        if ((letzte || o.leerzeile) && !o.tierspalten[0]) {
            hinweise << kLebensnummerImmer;
            o.tierspalten[0] = true;
        }
        // The latest-booking mode always sorts by Lebensnr.
        if (letzte)
            o.sortierung = 0;
        // 6.
        if (!o.tierspalten[0] && !o.tierspalten[1] && !o.tierspalten[2])
            o.tierspalten = {true, true, true};

        // The query.
        static const std::array<const char *, 3> tierfelder = {"Lebensnr", "TierName", "StallPlatz"};
        // Only "Tiername" is spelled differently here; it serves as the column alias and the
        // caption.
        static const std::array<const char *, 3> tiernamen = {"Lebensnr", "Tiername", "StallPlatz"};
        QStringList sel, namen;
        std::vector<JetType> typen;
        for (int i = 0; i < 3; ++i) {
            if (!o.tierspalten[size_t(i)])
                continue;
            sel << QStringLiteral("Tierdaten.%1 as \"%2\"").arg(QString::fromLatin1(tierfelder[size_t(i)]),
                                                                  QString::fromLatin1(tiernamen[size_t(i)]));
            namen << QString::fromLatin1(tiernamen[size_t(i)]);
            typen.push_back(JetType::Text);
        }
        for (const QString &f : felder) {
            const QString spalte = feldname(tf, f);
            sel << QStringLiteral("%1.%2").arg(db::quoteIdentifier(tabelle), db::quoteIdentifier(spalte));
            namen << f;
            typen.push_back(tf.typen[size_t(tf.namen.indexOf(spalte))]);
        }
        // sichtbar counts the shown columns; the hidden ID follows at index sichtbar, where
        // r.integer(sichtbar) reads it.
        const int sichtbar = int(namen.size());
        // The animal's ID, not shown: it tells the animals apart, even two with one ear tag.
        sel << QStringLiteral("Tierdaten.ID");

        QString sql = QStringLiteral("select %1 from Tierdaten").arg(sel.join(QStringLiteral(", ")));
        // Notes need no join, so neither this table nor the Kennung condition is added.
        if (!notizen)
            sql += QStringLiteral(", ") + db::quoteIdentifier(tabelle);
        QVariantList werte;
        // With hoechsteOption 5, option 6 falls back to the whole herd.
        const SqlTeil tier = tierauswahlBedingung(o.tierauswahl, Bedingungsform::Qualifiziert, 5);
        sql += tier.sql;
        werte += tier.werte;
        if (!notizen)
            sql += QStringLiteral(" and Tierdaten.ID = %1.Kennung").arg(db::quoteIdentifier(tabelle));
        // An empty sommer string starts with '\0', so no Sommer condition is added.
        if (*bt.sommer) {
            sql += QStringLiteral(" and %1.Sommer = ? COLLATE NOCASEDE").arg(db::quoteIdentifier(tabelle));
            werte << QString::fromLatin1(bt.sommer);
        }
        // Notes carry no Datum, so the period does not filter them.
        if (!notizen && zeitraum.aktiv) {
            const SqlTeil zeit = zeitraumBedingung(zeitraum, db::quoteIdentifier(tabelle) + QStringLiteral(".Datum"));
            sql += QStringLiteral(" and ") + zeit.sql;
            werte += zeit.werte;
        }
        // Sorting by the animal field and then by ID keeps each animal's rows together. Datum and
        // ID then order them within the animal, so the last row read for an animal has the highest
        // Datum.
        sql += QStringLiteral(" order by ")
               + sortierterm(QStringLiteral("Tierdaten.") + QString::fromLatin1(tierfelder[size_t(o.sortierung)]), JetType::Text)
               + QStringLiteral(", Tierdaten.ID");
        if (!notizen)
            sql += QStringLiteral(", %1.Datum, %1.ID").arg(db::quoteIdentifier(tabelle));

        // A test day's value that was not measured is an empty cell, not "0,00".
        const bool leer = ohneWertLeer(tabelle);
        Berichtstabelle t;
        for (int c = 0; c < sichtbar; ++c)
            t.spalteHinzufuegen(QStringLiteral("x%1").arg(c), namen.at(c), rechtsbuendig(typen[size_t(c)]) ? output::Rechts : output::Links);

        schritt = notizen ? QStringLiteral("Das Lesen der Notizen") : QStringLiteral("Das Lesen der Tabelle %1").arg(tabelle);
        // Latest booking: the values of the current animal's last row, formatted only when the
        // animal is complete.
        QVector<QVariant> offen(sichtbar);
        // Writes the held values of one animal as a single row, formatted only at that point.
        auto offenAusgeben = [&] {
            t.zeileBeginnen();
            for (int c = 0; c < sichtbar; ++c)
                t.zelle(zelltextFormatiert(offen[c], typen[size_t(c)], leer));
        };
        bool begonnen = false;
        qint64 vorher = 0;
        int gelesen = 0;
        db.forEachRow(sql, werte, [&](const db::RowReader &r) {
            const qint64 id = r.integer(sichtbar);
            // No animal is new before the first row, so no blank row leads the list.
            const bool neuesTier = begonnen && id != vorher;
            // The previous animal's held row is written before its blank row, so the blank line
            // follows that animal.
            if (letzte && neuesTier)
                offenAusgeben();
            if (o.leerzeile && neuesTier)
                t.leerzeileHinzufuegen();
            if (letzte) {
                // Each row of the same animal overwrites the held values; the last one wins.
                for (int c = 0; c < sichtbar; ++c)
                    offen[c] = zeilenwert(r, c, typen[size_t(c)]);
            } else {
                t.zeileBeginnen();
                for (int c = 0; c < sichtbar; ++c)
                    t.zelle(zelltextFormatiert(zeilenwert(r, c, typen[size_t(c)]), typen[size_t(c)], leer));
            }
            vorher = id;
            begonnen = true;
            ++gelesen;
            // The progress callback gets the rows read so far and 0.
            if (fortschritt)
                fortschritt(gelesen, 0);
        });
        // When no row was read at all, the run returns a message and keeps the hints.
        if (!begonnen)
            return meldungAusgang(kKeineDatenGefunden, hinweise);
        // The last animal's held row is written only after the loop, since no later ID change
        // triggers it.
        if (letzte)
            offenAusgeben();
        return listeOderLeer(std::move(t), hinweise);
    } catch (const db::DbError &e) {
        // The message names whichever step was running when the database failed.
        return fehlerAusgang(schritt, e, hinweise);
    }
}

} // namespace kerfa::reports
