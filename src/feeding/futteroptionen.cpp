/*
 * Implements the feed-types window's logic over the FutterOptionen table. It reads rows into
 * Futterart values, turns them into the window's text fields and back, checks and stores or
 * deletes a type, and builds the list report with selectable columns. The table-editor steps
 * (zeileHolen, eingabeSpeichern, zeileEntfernen, zeilenListen) wrap the database-only steps
 * speichern, loeschen and listen, adding the session's dialogs and beep. Those wrappers
 * dereference m_ctx, so they rely on the AppContext constructor. Stores and deletes each run in
 * one transaction and turn db::DbError into a message, while the list report lets read errors
 * propagate.
 */
#include "futteroptionen.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"
#include "core/settings.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

#include <cmath>

namespace kerfa::feeding {

namespace {

// Table name used by update, insert, remove and the column-type lookup.
const QString kTabelle = QStringLiteral("FutterOptionen");
const QString kWas = QStringLiteral("Die Futterart"); // subject of the failure message
constexpr int kNameBreite = 20; // FutterOptionen.Futterart is TEXT(20)
constexpr int kWertBreite = 8;  // the value boxes take at most 8 characters

// Entry i names the column for box i of the list report, so this order must match the boxes' order
// in `spalten`.
const std::array<const char *, 8> kListenspalten{"Futterart", "Kosten", "Menge", "Trocken",
                                                 "Rohfaser", "Rohprotein", "MegaJoule", "Sommerfutter"};

// A value box read as the program stores it: at most the box's width, read leniently.
// Anything that is no finite single value reads 0, so a pasted monster number is refused
// by the checks instead of reaching the table.
float wertLesen(const QString &feld)
{
    // Only the first eight characters are parsed, so "123456789" is read from "12345678".
    QString text = feldtext(feld.left(kWertBreite));
    const float v = zahllesen(text);
    return std::isfinite(v) ? v : 0.0f;
}

Betrag preisLesen(const QString &feld)
{
    // Read in double precision: a float would move the cents of larger prices.
    const double v = dezimalzahllesen(feldtext(feld.left(kWertBreite)));
    // A non-finite result gives an empty Betrag; otherwise the price keeps four decimal places.
    return std::isfinite(v) ? Betrag::ausDouble(v).gerundet(4) : Betrag();
}

QString nameAus(const QString &feld)
{
    // The cut to 20 happens before trimming, so leading blanks use up part of the 20 characters:
    // two leading blanks leave at most 18 characters of name.
    return feldtext(feld).left(kNameBreite).trimmed();
}

float einzel(const QVariant &v)
{
    // A null column reads 0, so old rows with empty values still load.
    return v.isNull() ? 0.0f : float(v.toDouble());
}

// Column positions follow the select list of kArtenSql, with the ID last at index 8.
Futterart artAus(const db::Recordset &rs, int r)
{
    Futterart a;
    a.futterart = feldtext(rs.valueAt(r, 0));
    a.kosten = Betrag::ausWert(rs.valueAt(r, 1));
    a.menge = einzel(rs.valueAt(r, 2));
    a.trocken = einzel(rs.valueAt(r, 3));
    a.rohfaser = einzel(rs.valueAt(r, 4));
    a.rohprotein = einzel(rs.valueAt(r, 5));
    a.megajoule = einzel(rs.valueAt(r, 6));
    a.sommerfutter = feldtext(rs.valueAt(r, 7));
    a.id = rs.valueAt(r, 8).toLongLong();
    return a;
}

// The column order here must stay in step with artAus.
const QString kArtenSql = QStringLiteral(
    "SELECT Futterart, Kosten, Menge, Trocken, Rohfaser, Rohprotein, MegaJoule, Sommerfutter, ID FROM FutterOptionen");

} // namespace

// With no reasons the result is the heading followed by two line breaks.
QString meldungstext(const QString &ueberschrift, const Findings &gruende, const QString &zeilenumbruch)
{
    QString text = ueberschrift + zeilenumbruch + zeilenumbruch;
    for (const Finding &f : gruende)
        text += f.text + zeilenumbruch;
    return text;
}

FutteroptionenZustand FutteroptionenZustand::ausEinstellungen(const Settings &s)
{
    FutteroptionenZustand z;
    // Only a stored 1 counts as ticked; any other value reads false.
    z.mitMenge = s.wert(116) == 1;
    for (int i = 0; i < 8; ++i)
        z.spalten[size_t(i)] = s.wert(117 + i) == 1;
    return z;
}

void FutteroptionenZustand::inEinstellungen(Settings &s) const
{
    // Writes 1 or 0 so that ausEinstellungen reads the same state back.
    s.setWert(116, mitMenge ? 1 : 0);
    for (int i = 0; i < 8; ++i)
        s.setWert(117 + i, spalten[size_t(i)] ? 1 : 0);
}

// Without a session m_ctx stays null, so only the steps that use no dialogs may be called.
FutteroptionenLogik::FutteroptionenLogik(db::Database &db) : m_db(db) {}

FutteroptionenLogik::FutteroptionenLogik(AppContext &ctx) : m_db(*ctx.db), m_ctx(&ctx) {}

std::optional<FutterEingabe> FutteroptionenLogik::zeileHolen(qint64 id) const
{
    const auto art = futterart(id);
    if (!art)
        return std::nullopt;
    // eingabeAus maps an empty sommerfutter from old data to "Nein"; the next line overrides that
    // so such rows show "Ja" here.
    FutterEingabe e = eingabeAus(*art);
    // The drop-down shows "Nein" only for a stored "N".
    e.sommerfutter = art->sommerfutter == u"N" ? QStringLiteral("Nein") : QStringLiteral("Ja");
    return e;
}

qint64 FutteroptionenLogik::eingabeSpeichern(int modus, FutterEingabe &e, qint64 id)
{
    // Mode 1 overwrites row `id`; any other mode stores a new type.
    const FutterSpeicherErgebnis r = speichern(modus == 1, e, id);
    if (r.gespeichert) {
        quittungston(*m_ctx);
        return r.id;
    }
    // The refusal kind is told by the text's start: check failures begin with the heading from
    // meldungstext, marking refusals with "Bitte", and anything else is a database reason wrapped
    // by schreibfehlertext.
    if (r.meldung.startsWith(ueberschrift()))
        m_ctx->ui->message(r.meldung, Ui::Icon::None);
    else if (r.meldung.startsWith(QStringLiteral("Bitte")))
        m_ctx->ui->message(r.meldung, Ui::Icon::Information);
    else
        m_ctx->ui->message(schreibfehlertext(kWas, r.meldung), Ui::Icon::Critical);
    // 0 tells the editor that nothing was stored.
    return 0;
}

bool FutteroptionenLogik::zeileEntfernen(qint64 id)
{
    // With no row chosen, loeschen's choosing message is shown without asking first.
    if (id <= 0) {
        m_ctx->ui->message(loeschen(0).meldung, Ui::Icon::Information);
        return false;
    }
    // Only the answer 1 goes on to delete.
    if (loeschenbestaetigen(*m_ctx) != 1)
        return false;
    const FutterSpeicherErgebnis r = loeschen(id);
    // A non-empty message means a database error; a row that was already gone gives gespeichert
    // false with no message and returns false silently.
    if (!r.meldung.isEmpty()) {
        m_ctx->ui->message(schreibfehlertext(kWas, r.meldung), Ui::Icon::Critical);
        return false;
    }
    if (r.gespeichert)
        quittungston(*m_ctx);
    return r.gespeichert;
}

std::optional<FutteroptionenListe> FutteroptionenLogik::zeilenListen(bool, QList<bool> &kaestchen)
{
    return mitKaestchen<std::array<bool, 8>>(kaestchen, [this](std::array<bool, 8> &k) { return listen(k); });
}

const QString &FutteroptionenLogik::ueberschrift()
{
    static const QString text = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...");
    return text;
}

QVector<Futterart> FutteroptionenLogik::futterartenladen() const
{
    // The ID as second key keeps rows with equal names in a fixed order.
    const db::Recordset rs = m_db.query(kArtenSql + QStringLiteral(" ORDER BY Futterart COLLATE DE, ID"));
    QVector<Futterart> arten;
    arten.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        arten.append(artAus(rs, r));
    return arten;
}

db::Recordset FutteroptionenLogik::zeilenLesen() const
{
    return m_db.query(QStringLiteral("SELECT Futterart, Kosten, Menge, Trocken, Rohfaser, Rohprotein, MegaJoule, "
                                     "Sommerfutter, ID FROM FutterOptionen ORDER BY Futterart COLLATE DE, ID"));
}

std::optional<Futterart> FutteroptionenLogik::futterart(qint64 id) const
{
    // The ID is bound as a parameter; an empty result means the row no longer exists.
    const db::Recordset rs = m_db.query(kArtenSql + QStringLiteral(" WHERE ID = ?"), {id});
    if (rs.isEmpty())
        return std::nullopt;
    return artAus(rs, 0);
}

FutterEingabe FutteroptionenLogik::eingabeAus(const Futterart &art)
{
    FutterEingabe e;
    e.futterart = art.futterart;
    // The price goes through double so that zahl2 formats its stored value.
    e.kosten = zahl2(art.kosten.alsDouble());
    e.menge = zahl2(art.menge);
    e.trocken = zahl2(art.trocken);
    e.rohfaser = zahl2(art.rohfaser);
    e.rohprotein = zahl2(art.rohprotein);
    e.megajoule = zahl2(art.megajoule);
    e.sommerfutter = art.sommerfutter == u"J" ? QStringLiteral("Ja") : QStringLiteral("Nein");
    return e;
}

QString FutteroptionenLogik::wertfeldVerlassen(const QString &text)
{
    // Uses the same eight-character read as the store, so the box shows the number that would be
    // saved, and a non-finite entry shows as 0.
    return zahl2(wertLesen(text));
}

Findings FutteroptionenLogik::pruefen(const FutterEingabe &e, qint64 ausserId) const
{
    Findings gruende;
    const QString name = nameAus(e.futterart);
    if (name.isEmpty()) {
        gruende.add(QStringLiteral("...die Futterart eingegeben werden muß."), 0, QStringLiteral("Futterart"));
    } else {
        // The layer's German collation ignores case, umlauts included ("ölkuchen" = "Ölkuchen").
        const QVariant vorhanden = m_db.scalar(
            QStringLiteral("SELECT ID FROM FutterOptionen WHERE Futterart = ? COLLATE NOCASEDE AND ID <> ? LIMIT 1"),
            {name, ausserId});
        if (!vorhanden.isNull())
            gruende.add(QStringLiteral("...die Futterart ") + name + QStringLiteral(" bereits existiert."), 0,
                        QStringLiteral("Futterart"));
    }
    // The negated test refuses zero and negative rations alike.
    if (!(wertLesen(e.menge) > 0))
        gruende.add(QStringLiteral("...die übliche Futterration größer als 0 sein muß."), 0, QStringLiteral("Menge"));
    // One joined reason with no field name covers all four nutrient values.
    if (!(wertLesen(e.trocken) > 0) || !(wertLesen(e.rohfaser) > 0) || !(wertLesen(e.rohprotein) > 0)
        || !(wertLesen(e.megajoule) > 0))
        gruende.add(QStringLiteral("...die Werte für Rohfaser, Trockensubstanz, Rohprotein und MegaJoule dürfen nicht 0 sein."));
    return gruende;
}

FutterSpeicherErgebnis FutteroptionenLogik::speichern(bool ueberschreiben, const FutterEingabe &e, qint64 id)
{
    FutterSpeicherErgebnis ergebnis;
    // Checked before any database access, so no transaction is opened for this refusal.
    if (ueberschreiben && id <= 0) {
        ergebnis.meldung = QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!");
        ergebnis.befunde.add(ergebnis.meldung);
        return ergebnis;
    }
    try {
        db::Transaction tx(m_db);
        // The existence check runs inside the transaction that also writes, so the row cannot
        // vanish between check and update.
        if (ueberschreiben && m_db.scalar(QStringLiteral("SELECT ID FROM FutterOptionen WHERE ID = ?"), {id}).isNull()) {
            // The row was deleted meanwhile: overwriting would store nothing.
            ergebnis.meldung = QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!");
            ergebnis.befunde.add(ergebnis.meldung);
            return ergebnis;
        }
        // The checks run inside the same transaction, so the duplicate-name test and the write see
        // the same table.
        ergebnis.befunde = pruefen(e, ueberschreiben ? id : 0);
        if (!ergebnis.befunde.isEmpty()) {
            ergebnis.meldung = meldungstext(ueberschrift(), ergebnis.befunde);
            return ergebnis;
        }
        // The values are read again with the same helpers as pruefen, so what is stored is what
        // was checked. Sommerfutter takes the first non-blank character without regard to case:
        // "ja" stores "J", while "Nein" or an empty text stores "N".
        const db::Fields felder{
            {QStringLiteral("Futterart"), nameAus(e.futterart)},
            {QStringLiteral("Kosten"), preisLesen(e.kosten).alsWert()},
            {QStringLiteral("Menge"), double(wertLesen(e.menge))},
            {QStringLiteral("Trocken"), double(wertLesen(e.trocken))},
            {QStringLiteral("Rohfaser"), double(wertLesen(e.rohfaser))},
            {QStringLiteral("Rohprotein"), double(wertLesen(e.rohprotein))},
            {QStringLiteral("MegaJoule"), double(wertLesen(e.megajoule))},
            {QStringLiteral("Sommerfutter"), e.sommerfutter.trimmed().left(1).toUpper() == u"J" ? QStringLiteral("J")
                                                                                           : QStringLiteral("N")},
        };
        if (ueberschreiben) {
            m_db.update(kTabelle, id, felder);
            ergebnis.id = id;
        } else {
            ergebnis.id = m_db.insert(kTabelle, felder);
        }
        // The early returns above leave the transaction uncommitted, so no refusal writes
        // anything.
        tx.commit();
        ergebnis.gespeichert = true;
    } catch (const db::DbError &err) {
        ergebnis.gespeichert = false;
        // Resets the ID that a failed insert or update might have set, so callers never see an ID
        // for an unsaved row.
        ergebnis.id = 0;
        ergebnis.meldung = fehlergrund(err, QStringLiteral("Das Futtermittel"));
        ergebnis.befunde = Findings().add(ergebnis.meldung);
    }
    return ergebnis;
}

FutterSpeicherErgebnis FutteroptionenLogik::loeschen(qint64 id)
{
    FutterSpeicherErgebnis ergebnis;
    if (id <= 0) {
        ergebnis.meldung = QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus. Mit der ENTF-Taste "
                                          "kann der ausgewählte Datensatz ebenfalls gelöscht werden!");
        ergebnis.befunde.add(ergebnis.meldung);
        return ergebnis;
    }
    try {
        db::Transaction tx(m_db);
        // n is 0 when the row was already gone; the result is then not stored, with an empty
        // message.
        const int n = m_db.remove(kTabelle, id);
        tx.commit();
        ergebnis.gespeichert = n > 0;
        ergebnis.id = id;
    } catch (const db::DbError &err) {
        ergebnis.meldung = fehlergrund(err, QStringLiteral("Das Löschen des Futtermittels"));
        ergebnis.befunde.add(ergebnis.meldung);
    }
    return ergebnis;
}

FutteroptionenLogik::Liste FutteroptionenLogik::listen(std::array<bool, 8> &spalten) const
{
    return listeBauen(spalten);
}

FutteroptionenLogik::Liste FutteroptionenLogik::listeBauen(std::array<bool, 8> &spalten) const
{
    Liste ergebnis;
    // An empty table gives the entry hint instead of an empty report.
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM FutterOptionen")).toLongLong() == 0) {
        ergebnis.meldung = QStringLiteral("Bitte geben Sie zuerst Futterarten ein!");
        return ergebnis;
    }
    // With no box ticked, all eight are set in the caller's array too, so the window can show them
    // ticked.
    if (std::none_of(spalten.begin(), spalten.end(), [](bool b) { return b; }))
        spalten.fill(true);
    QStringList felder;
    for (size_t i = 0; i < spalten.size(); ++i)
        if (spalten[i])
            felder << QString::fromLatin1(kListenspalten[i]);
    // Column names come only from kListenspalten, in box order.
    const db::Recordset rs = m_db.query(QStringLiteral("SELECT ") + felder.join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM FutterOptionen ORDER BY Futterart COLLATE DE, ID"));
    // Covers a table emptied between the count and this query.
    if (rs.isEmpty()) {
        ergebnis.meldung = QStringLiteral("Keine zu listenden Daten gefunden");
        return ergebnis;
    }
    QVector<int> typen;
    for (const QString &feld : felder) {
        const db::JetType t = m_db.columnType(kTabelle, feld);
        // Currency and Single columns get their number formats; every other type gets 0.
        typen << (t == db::JetType::Currency ? FeldtypCurrency : t == db::JetType::Single ? FeldtypSingle : 0);
        // Text columns are left-aligned and all others right-aligned.
        ergebnis.liste.spalteHinzufuegen(feld, feld, t == db::JetType::Text ? output::Links : output::Rechts);
    }
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList zellen;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            QString text = feldtext(rs.valueAt(r, c));
            // typen[c] relies on the result columns coming back in the order of `felder`.
            zellen << feldwertformatieren(text, typen[c]);
        }
        ergebnis.liste.zeileHinzufuegen(zellen);
    }
    return ergebnis;
}

void FutteroptionenLogik::einstellungsseiteFutter(Settings &s)
{
    s.setWert(92, 3);
}

} // namespace kerfa::feeding
