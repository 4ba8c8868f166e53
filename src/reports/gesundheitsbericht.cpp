/*
 * Builds the health report and the lists its window offers: the fields of Gesundheitsdaten, the
 * sort list and the distinct values for the three filters. A run first normalises the options: it
 * unticks empty filters, adds filter and sort fields as columns, and falls back to all fields and
 * all animal columns. It then checks the period and builds one query joining Tierdaten to
 * Gesundheitsdaten, with every value bound. Each row becomes a Berichtstabelle row whose column
 * types decide alignment and formatting. A DbError at any point becomes an error outcome naming
 * the step that was running.
 */
#include "gesundheitsbericht.h"

namespace kerfa::reports {

using db::JetType;

namespace {

// Index i matches filterAktiv[i] and filterText[i]. These names are the only text interpolated
// into the filter SQL.
const std::array<const char *, 3> kFilterfelder = {"Diagnose", "NameArzt", "Medikament"};
// Column headings and SQL aliases. They line up with kTierfelder, which holds the Tierdaten column
// names in the same order.
const std::array<const char *, 3> kTierspalten = {"Lebensnr", "Tiername", "StallPlatz"};
const std::array<const char *, 3> kTierfelder = {"Lebensnr", "TierName", "StallPlatz"};

} // namespace

QStringList gesundheitFelder(db::Database &db)
{
    return db.columns(QStringLiteral("Gesundheitsdaten"));
}

QStringList gesundheitSortierliste(db::Database &db)
{
    // The empty first entry means no sort. Entries 1..3 map to kTierfelder[0..2], and entry 4
    // onward to the Gesundheitsdaten fields, which the run reads back as gf.typen[pos - 4].
    QStringList l{QString(), QStringLiteral("Lebensnr"), QStringLiteral("Tiername"), QStringLiteral("StallPlatz")};
    l += gesundheitFelder(db);
    return l;
}

QStringList gesundheitAuswahlwerte(db::Database &db, int filter)
{
    // An index outside 0..2 yields an empty pick list.
    if (filter < 0 || filter > 2)
        return {};
    const QString feld = QString::fromLatin1(kFilterfelder[size_t(filter)]);
    const db::Recordset rs = db.query(QStringLiteral("select distinct %1 COLLATE NOCASEDE from Gesundheitsdaten order by 1 COLLATE DE").arg(feld));
    QStringList out;
    for (const auto &row : rs.rows()) {
        // A NULL becomes an empty entry. The contains check removes duplicates that appear only
        // after conversion, for example a NULL row and an empty-text row, which both become "".
        const QString v = row[0].isNull() ? QString() : row[0].toString();
        if (!out.contains(v))
            out << v;
    }
    return out;
}

Berichtsausgang gesundheitsbericht(GesundheitsOptionen &o, db::Database &db, const Fortschritt &fortschritt)
{
    // Names the step reported by fehlerAusgang; it is reassigned before reading rows.
    QString schritt = QStringLiteral("Das Lesen der Felder von Gesundheitsdaten");
    try {
        const Tabellenfelder gf = tabellenfelder(db, QStringLiteral("Gesundheitsdaten"));
        const QStringList sortliste = gesundheitSortierliste(db);

        // 1. A filter without a text is unticked.
        for (int i = 0; i < 3; ++i)
            if (o.filterAktiv[size_t(i)] && o.filterText[size_t(i)].trimmed().isEmpty())
                o.filterAktiv[size_t(i)] = false;

        // 2. The fields of active filters and a sort field of Gesundheitsdaten become columns.
        QStringList felder;
        // Keeps only chosen fields that really exist in Gesundheitsdaten, so unknown names from
        // stored settings are dropped.
        for (const QString &f : gf.namen)
            if (o.felder.contains(f))
                felder << f;
        // Slots 0..2 are the filters and slot 3 is the sort. An active filter contributes its
        // fixed field name. A text is added only if it is a Gesundheitsdaten field not already
        // present.
        for (int i = 0; i < 4; ++i) {
            QString text = i < 3 ? o.filterText[size_t(i)].trimmed() : o.sortierung.trimmed();
            if (i < 3 && o.filterAktiv[size_t(i)])
                text = QString::fromLatin1(kFilterfelder[size_t(i)]);
            if (text.isEmpty() || !gf.namen.contains(text) || felder.contains(text))
                continue;
            felder << text;
        }
        // 3. No field chooses all.
        if (felder.isEmpty())
            felder = gf.namen;
        // Reorders the columns into table order, whatever order they were added in.
        QStringList geordnet;   // the list's order
        for (const QString &f : gf.namen)
            if (felder.contains(f))
                geordnet << f;
        o.felder = geordnet;

        // 4./5. The period.
        const Findings befunde = zeitraumPruefen(o.zeitraum);
        if (!befunde.isEmpty())
            return befundAusgang(befunde);

        // 6. No animal column chooses all three.
        if (!o.tierspalten[0] && !o.tierspalten[1] && !o.tierspalten[2])
            o.tierspalten = {true, true, true};

        // The query; every value bound.
        QStringList sel;
        std::vector<JetType> typen;
        QStringList namen;
        for (int i = 0; i < 3; ++i) {
            if (!o.tierspalten[size_t(i)])
                continue;
            sel << QStringLiteral("Tierdaten.%1 as \"%2\"").arg(QString::fromLatin1(kTierfelder[size_t(i)]),
                                                                  QString::fromLatin1(kTierspalten[size_t(i)]));
            namen << QString::fromLatin1(kTierspalten[size_t(i)]);
            typen.push_back(JetType::Text);
        }
        for (const QString &f : o.felder) {
            sel << QStringLiteral("Gesundheitsdaten.%1").arg(db::quoteIdentifier(f));
            namen << f;
            // indexOf cannot return -1 here, because o.felder was rebuilt from gf.namen only.
            typen.push_back(gf.typen[size_t(gf.namen.indexOf(f))]);
        }
        QString sql = QStringLiteral("select %1 from Tierdaten, Gesundheitsdaten where Tierdaten.ID = Gesundheitsdaten.Kennung")
                          .arg(sel.join(QStringLiteral(", ")));
        QVariantList werte;
        // The animal condition is appended right after the join condition. Its values must be
        // added to werte before those of later placeholders, in the same order as the ? marks.
        const SqlTeil tier = tierauswahlBedingung(o.tierauswahl, Bedingungsform::Angehaengt, 5);
        sql += tier.sql;
        werte += tier.werte;
        // An empty sql means no period, so nothing is added.
        const SqlTeil zeit = zeitraumBedingung(o.zeitraum, QStringLiteral("Gesundheitsdaten.Datum"));
        if (!zeit.sql.isEmpty()) {
            sql += QStringLiteral(" and ") + zeit.sql;
            werte += zeit.werte;
        }
        for (int i = 0; i < 3; ++i) {
            if (!o.filterAktiv[size_t(i)])
                continue;
            sql += QStringLiteral(" and Gesundheitsdaten.%1 = ? COLLATE NOCASEDE").arg(QString::fromLatin1(kFilterfelder[size_t(i)]));
            werte << o.filterText[size_t(i)];
        }
        // The sort comes only from the fixed list; its first three entries are animal fields.
        const int pos = o.sortierung.isEmpty() ? -1 : int(sortliste.indexOf(o.sortierung));
        QStringList ordnung;
        if (pos >= 1 && pos <= 3)
            ordnung << sortierterm(QStringLiteral("Tierdaten.") + QString::fromLatin1(kTierfelder[size_t(pos - 1)]), JetType::Text);
        else if (pos > 3)
            ordnung << sortierterm(QStringLiteral("Gesundheitsdaten.") + db::quoteIdentifier(sortliste.at(pos)),
                                   gf.typen[size_t(pos - 4)]);
        // Rows of equal sort value (and without a sort) in the order they were entered.
        ordnung << QStringLiteral("Gesundheitsdaten.ID");
        sql += QStringLiteral(" order by ") + ordnung.join(QStringLiteral(", "));

        Berichtstabelle t;
        for (int c = 0; c < namen.size(); ++c)
            t.spalteHinzufuegen(namen.at(c), namen.at(c), rechtsbuendig(typen[size_t(c)]) ? output::Rechts : output::Links);
        schritt = QStringLiteral("Das Lesen der Behandlungen");
        const int n = int(namen.size());
        int gelesen = 0;
        // The total is unknown while streaming, so progress reports 0 as the total.
        db.forEachRow(sql, werte, [&](const db::RowReader &r) {
            t.zeileBeginnen();
            for (int c = 0; c < n; ++c)
                t.zelle(zelltextFormatiert(zeilenwert(r, c, typen[size_t(c)]), typen[size_t(c)]));
            ++gelesen;
            if (fortschritt)
                fortschritt(gelesen, 0);
        });
        // No rows gives the "no data" message rather than an empty list.
        if (t.anzahlZeilen() == 0)
            return meldungAusgang(kKeineDatenGefunden);
        return listeOderLeer(std::move(t));
    } catch (const db::DbError &e) {
        return fehlerAusgang(schritt, e);
    }
}

} // namespace kerfa::reports
