/*
 * Moves an animal from one farm to another and writes the HIT notices for it. HitUmmeldungLogik
 * first checks the input, then has the notice writer check an arrival notice for the new farm and
 * a departure notice for the old one. It appends both through one Hitmeldeanhang and finally
 * stores the new farm number and stall place in a transaction. A failure after the first append
 * takes the appends back, and the message says so when taking back fails. Every outcome returns
 * its findings together with a finished message built with the context's line break.
 */
#include "hitummeldung.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"

#include <QDir>

namespace kerfa::hitadis {

namespace {

bool zwoelfZiffern(const QString &nummer)
{
    // True only for exactly 12 characters for which nurziffern returns 1.
    return nummer.size() == 12 && nurziffern(nummer) == 1;
}

// The texts of a refusal or failure, one line each, for the message.
QString gruendeText(const Findings &befunde, const QString &zb)
{
    QString text;
    // Each text is followed by one break, so an empty list gives an empty string.
    for (const Finding &f : befunde)
        text += f.text + zb;
    return text;
}

} // namespace

HitUmmeldungLogik::HitUmmeldungLogik(AppContext &ctx) : m_ctx(ctx) {}

// The distinct farm numbers of all animals, without NULL, sorted by the DE collation. The farm's
// own number is appended after them, even when it is already listed or empty.
QStringList HitUmmeldungLogik::betriebsliste() const
{
    QStringList liste;
    const db::Recordset rs = m_ctx.db->query(
        QStringLiteral("SELECT DISTINCT Betriebsnummer COLLATE NOCASEDE AS Betriebsnummer FROM Tierdaten "
                       "WHERE Betriebsnummer IS NOT NULL ORDER BY 1 COLLATE DE"));
    for (const auto &row : rs.rows())
        liste.append(row.at(0).toString());
    liste.append(m_ctx.settings->eigeneBetriebsnummer());
    return liste;
}

// The farm's own number wins whenever it has 12 characters; otherwise the animal's number is used,
// for example when the own number is empty.
QString HitUmmeldungLogik::alterBetrieb(const QString &eigene, const QString &betriebsnummerDesTiers)
{
    return eigene.size() == 12 ? eigene : betriebsnummerDesTiers;
}

QString HitUmmeldungLogik::alterBetrieb(const QString &betriebsnummerDesTiers) const
{
    return alterBetrieb(m_ctx.settings->eigeneBetriebsnummer(), betriebsnummerDesTiers);
}

// Collects every reason instead of stopping at the first. The field tags tdat, kom(0) and kom(1)
// point at the inputs, and each text starts with "..." to continue the "weil..." heading in
// ummelden.
Findings HitUmmeldungLogik::pruefen(const UmmeldungEingabe &e) const
{
    Findings f;
    if (!datumlesen(e.datum).isValid())
        f.add(QStringLiteral("...das Datum nicht korrekt ist."), 0, QStringLiteral("tdat"));
    // A farm number is twelve digits; one holding anything else fails with the length reason.
    const bool altOk = zwoelfZiffern(e.alterBetrieb);
    const bool neuOk = zwoelfZiffern(e.neuerBetrieb);
    if (!altOk)
        f.add(QStringLiteral("...die Betriebsnummer alt nicht korrekt ist (12 Zeichen lang)."), 0, QStringLiteral("kom(0)"));
    if (!neuOk)
        f.add(QStringLiteral("...die Betriebsnummer neu nicht korrekt ist (12 Zeichen lang)."), 0, QStringLiteral("kom(1)"));
    // Equality is tested only when both numbers are valid, so two equal invalid numbers give just
    // the length reasons.
    if (altOk && neuOk && e.alterBetrieb == e.neuerBetrieb)
        f.add(QStringLiteral("...die alte und neue Betriebsnummer nicht identisch sein dürfen."), 0, QStringLiteral("kom(1)"));
    return f;
}

UmmeldungErgebnis HitUmmeldungLogik::ummelden(const UmmeldungEingabe &e)
{
    const QString &zb = m_ctx.Zeilenumbruch;
    UmmeldungErgebnis r;
    r.befunde = pruefen(e);
    // On refusal nothing is checked further or written: the message is the heading plus one reason
    // a line.
    if (!r.befunde.isEmpty()) {
        r.meldung = QStringLiteral("Die Ummeldung kann nicht ausgeführt werden, weil...") + zb + zb;
        for (const Finding &f : r.befunde)
            r.meldung += f.text + zb;
        return r;
    }

    // Both notices carry ear tag, farm and date: the arrival names the new farm, the departure the
    // old one.
    const QStringList zugang{e.lebensnr, e.neuerBetrieb, e.datum};
    const QStringList abgang{e.lebensnr, e.alterBetrieb, e.datum};
    const QString zugangArt = QLatin1String(HitZugang);
    const QString abgangArt = QLatin1String(HitAbgang);

    // The notice writer's own checks for both notices first: both are written or none. What
    // both notices share (the folder, the ear tag, the date) is named once; a reason of one
    // notice alone names that notice.
    const Findings pruefungZugang = hitmeldungpruefen(m_ctx, zugangArt, zugang);
    const Findings pruefungAbgang = hitmeldungpruefen(m_ctx, abgangArt, abgang);
    // Findings not tied to the notice field go to sonstige. Notice findings found in both checks
    // go to beide, the rest to the notice they came from. A departure finding equal to an arrival
    // finding is skipped, so every finding reaches r.befunde once.
    if (!pruefungZugang.isEmpty() || !pruefungAbgang.isEmpty()) {
        const auto enthaelt = [](const Findings &befunde, const Finding &f) {
            for (const Finding &b : befunde)
                if (b.field == f.field && b.text == f.text)
                    return true;
            return false;
        };
        Findings beide, nurZugang, nurAbgang, sonstige;
        for (const Finding &f : pruefungZugang) {
            const bool gemeinsam = enthaelt(pruefungAbgang, f);
            if (f.field != QLatin1String(HitBefundMeldung))
                sonstige.add(f);
            else
                (gemeinsam ? beide : nurZugang).add(f);
            r.befunde.add(f);
        }
        for (const Finding &f : pruefungAbgang) {
            if (enthaelt(pruefungZugang, f))
                continue;
            (f.field == QLatin1String(HitBefundMeldung) ? nurAbgang : sonstige).add(f);
            r.befunde.add(f);
        }
        // General reasons lead without a heading; each non-empty section follows after one break.
        QString text = gruendeText(sonstige, zb);
        const auto abschnitt = [&](const QString &kopf, const Findings &gruende) {
            if (gruende.isEmpty())
                return;
            if (!text.isEmpty())
                text += zb;
            text += kopf + zb + zb + gruendeText(gruende, zb);
        };
        abschnitt(QStringLiteral("Die Zugangs- und die Abgangsmeldung konnten nicht für HIT übernommen werden, weil..."),
                  beide);
        abschnitt(QStringLiteral("Die Zugangsmeldung (Betrieb %1) konnte nicht für HIT übernommen werden, weil...")
                      .arg(e.neuerBetrieb),
                  nurZugang);
        abschnitt(QStringLiteral("Die Abgangsmeldung (Betrieb %1) konnte nicht für HIT übernommen werden, weil...")
                      .arg(e.alterBetrieb),
                  nurAbgang);
        r.meldung = text + zb + QStringLiteral("Die Ummeldung wurde nicht ausgeführt.");
        return r;
    }

    // abbruch is used when nothing remains written, and nichtZurueck when a written notice could
    // not be taken back.
    const QString abbruch = QStringLiteral("Die Ummeldung wurde nicht ausgeführt; die Meldedateien und das Tier sind "
                                           "unverändert.");
    const QString nichtZurueck = QStringLiteral("Die bereits geschriebene Meldung konnte nicht zurückgenommen werden; "
                                                "bitte prüfen Sie die Meldedateien im Ordner %1.")
                                     .arg(QDir::toNativeSeparators(m_ctx.HitMeldeordner));

    // The arrival first, then the departure; the appends can be taken back together.
    Hitmeldeanhang anhang(m_ctx);
    Findings schreibbefunde;
    // When the arrival fails, no take-back is attempted, and the message carries the writer's
    // reasons.
    if (!anhang.anhaengen(zugangArt, zugang, schreibbefunde)) {
        r.befunde.add(QStringLiteral("Die Zugangsmeldung konnte nicht geschrieben werden."));
        r.befunde.append(schreibbefunde);
        r.meldung = gruendeText(schreibbefunde, zb) + zb + abbruch;
        return r;
    }
    if (!anhang.anhaengen(abgangArt, abgang, schreibbefunde)) {
        // The user learns from the writer why the departure could not be written.
        hitmeldebefundeZeigen(m_ctx, schreibbefunde);
        // The arrival already written is taken back; the message depends on whether that worked.
        const bool zurueck = anhang.zuruecknehmen();
        r.befunde.add(zurueck ? QStringLiteral("Die Abgangsmeldung konnte nicht geschrieben werden; die Zugangsmeldung "
                                                "wurde zurückgenommen.")
                               : QStringLiteral("Die Abgangsmeldung konnte nicht geschrieben werden."));
        r.befunde.append(schreibbefunde);
        if (!zurueck)
            r.befunde.add(nichtZurueck);
        r.meldung = zurueck ? abbruch
                            : QStringLiteral("Die Ummeldung wurde nicht ausgeführt.") + zb + zb + nichtZurueck;
        return r;
    }

    QString dbFehler;
    try {
        // The record is committed only when exactly one row changed. A count other than 1 means
        // the animal is gone and leaves the transaction uncommitted.
        db::Transaction tx(*m_ctx.db);
        const int geaendert = m_ctx.db->update(QStringLiteral("Tierdaten"), e.tierId,
                                               {{QStringLiteral("Betriebsnummer"), e.neuerBetrieb},
                                                {QStringLiteral("StallPlatz"), e.stallPlatz}});
        if (geaendert != 1)
            dbFehler = QStringLiteral("Das Tier %1 ist nicht mehr in der Datenbank vorhanden.").arg(e.lebensnr);
        else
            tx.commit();
    } catch (const db::DbError &fehler) {
        // A database error is turned into a reason text by fehlergrund, just like a missing
        // animal.
        dbFehler = fehlergrund(fehler, QStringLiteral("Die Ummeldung"));
    }
    if (!dbFehler.isEmpty()) {
        r.befunde.add(QStringLiteral("Das Tier konnte nicht gespeichert werden: %1").arg(dbFehler));
        // A failed save takes back both appended notices, so notices and record stay in step
        // unless the take-back fails.
        const bool zurueck = anhang.zuruecknehmen();
        if (!zurueck)
            r.befunde.add(nichtZurueck);
        r.meldung = QStringLiteral("Das Tier konnte nicht gespeichert werden:") + zb + dbFehler + zb + zb +
                    (zurueck ? abbruch : nichtZurueck);
        return r;
    }

    // Only this path sets ausgefuehrt; every earlier return leaves it at its default.
    r.ausgefuehrt = true;
    r.meldung = QStringLiteral("Die Ummeldung wurde (sofern Sie keine Fehlerhinweise erhalten haben) vorbereitet und "
                               "wird nach dem Start des HIT-Programmes übertragen.") +
                zb + zb + QStringLiteral("Die neue Betriebsnummer und Stall-Platznummer wurde dem Tier zugeordnet.");
    return r;
}

} // namespace kerfa::hitadis
