#include "hitummeldung.h"

#include "core/appcontext.h"
#include "core/atomicwrite.h"
#include "core/db/database.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kerfa::hitadis {

namespace {

bool zwoelfZiffern(const QString &nummer)
{
    return nummer.size() == 12 && nurziffern(nummer) == 1;
}

// A notice file as it was before the move, so a move that fails half-way can be taken back.
struct Dateistand
{
    QString pfad;
    bool vorhanden = false;
    bool gelesen = false;   // a file that cannot be read could not be put back
    QByteArray inhalt;

    explicit Dateistand(const QString &p) : pfad(p)
    {
        QFile file(pfad);
        vorhanden = file.exists();
        if (vorhanden && !QFileInfo(pfad).isDir() && file.open(QIODevice::ReadOnly)) {
            inhalt = file.readAll();
            gelesen = file.error() == QFileDevice::NoError;
        }
    }

    // Puts the file back as it was; false with a German reason when that fails.
    bool zuruecksetzen(QString &fehler) const
    {
        if (!vorhanden) {
            if (QFile::exists(pfad) && !QFile::remove(pfad)) {
                fehler = QStringLiteral("Die Datei %1 konnte nicht wieder entfernt werden.").arg(QDir::toNativeSeparators(pfad));
                return false;
            }
            return true;
        }
        return writeFileAtomically(pfad, inhalt, &fehler);
    }
};

// The tests the notice writer applies to an arrival or departure notice, done before anything
// is written, so that both notices are written or none.
void meldungPruefen(const QString &art, const QStringList &felder, const QString &zb, QString &gruende)
{
    const QString kopf = hitmeldekopfzeile(art);
    const QString lom = felder.value(0);
    const QString bnr = felder.value(1);
    if (lom.size() <= 7)
        gruende += QStringLiteral("...die Lebensnummer ") + lom + QStringLiteral(" zu kurz ist.") + zb;
    if (bnr.size() < 12)
        gruende += QStringLiteral("...die Betriebsnummer ") + bnr + QStringLiteral(" nicht 12-stellig ist.") + zb;
    for (int i = 0; i < felder.size(); ++i) {
        const QString &feld = felder.at(i);
        const QString name = kopf.section(QLatin1Char(';'), i, i);
        if (feld.contains(QLatin1Char(';')))
            gruende += QStringLiteral("...das Feld ") + name + QStringLiteral(" (") + feld +
                       QStringLiteral(") ein Semikolon enthält.") + zb;
        else if (feld.contains(QLatin1Char('\n')) || feld.contains(QLatin1Char('\r')))
            gruende += QStringLiteral("...das Feld ") + name + QStringLiteral(" einen Zeilenumbruch enthält.") + zb;
    }
}

// The one place that hands a notice to the notice writer. The writer shows its own message when
// it fails to write.
bool meldungSchreiben(const AppContext &ctx, const char *art, const QStringList &felder)
{
    return hitmeldungschreiben(ctx, QLatin1String(art), felder);
}

} // namespace

HitUmmeldungLogik::HitUmmeldungLogik(AppContext &ctx) : m_ctx(ctx) {}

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

QString HitUmmeldungLogik::alterBetrieb(const QString &eigene, const QString &betriebsnummerDesTiers)
{
    return eigene.size() == 12 ? eigene : betriebsnummerDesTiers;
}

QString HitUmmeldungLogik::alterBetrieb(const QString &betriebsnummerDesTiers) const
{
    return alterBetrieb(m_ctx.settings->eigeneBetriebsnummer(), betriebsnummerDesTiers);
}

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
    if (altOk && neuOk && e.alterBetrieb == e.neuerBetrieb)
        f.add(QStringLiteral("...die alte und neue Betriebsnummer nicht identisch sein dürfen."), 0, QStringLiteral("kom(1)"));
    return f;
}

UmmeldungErgebnis HitUmmeldungLogik::ummelden(const UmmeldungEingabe &e)
{
    const QString &zb = m_ctx.Zeilenumbruch;
    UmmeldungErgebnis r;
    r.findings = pruefen(e);
    if (!r.findings.isEmpty()) {
        r.meldung = QStringLiteral("Die Ummeldung kann nicht ausgeführt werden, weil...") + zb + zb;
        for (const Finding &f : r.findings)
            r.meldung += f.text + zb;
        return r;
    }

    const QStringList zugang{e.lebensnr, e.neuerBetrieb, e.datum};
    const QStringList abgang{e.lebensnr, e.alterBetrieb, e.datum};

    // The notice writer's own tests for both notices first: both are written or none.
    if (m_ctx.HitMeldeordner.isEmpty() || !QFileInfo(m_ctx.HitMeldeordner).isDir()) {
        const QString text =
            m_ctx.HitMeldeordner.isEmpty()
                ? QStringLiteral("Die Daten können zur Zeit nicht in die Meldedatei für HIT geschrieben werden, weil das "
                                 "dafür notwendige Programm HAI-TIER nicht gefunden wurde. Näheres siehe unter "
                                 "'Aktionen/Meldungen nach HIT'.")
                : QStringLiteral("Die Daten können zur Zeit nicht in die Meldedatei für HIT geschrieben werden, weil der "
                                 "Ordner %1 nicht vorhanden ist.")
                      .arg(QDir::toNativeSeparators(m_ctx.HitMeldeordner));
        r.findings.add(text);
        r.meldung = text + zb + zb + QStringLiteral("Die Ummeldung wurde nicht ausgeführt.");
        return r;
    }
    QString gruende;
    meldungPruefen(QLatin1String(HitZugang), zugang, zb, gruende);
    meldungPruefen(QLatin1String(HitAbgang), abgang, zb, gruende);
    if (!gruende.isEmpty()) {
        for (const QString &g : gruende.split(zb, Qt::SkipEmptyParts))
            r.findings.add(g);
        r.meldung = QStringLiteral("Die Meldung konnte nicht für HIT übernommen werden, weil...") + zb + zb + gruende + zb +
                    QStringLiteral("Die Ummeldung wurde nicht ausgeführt.");
        return r;
    }

    const QDir ordner(m_ctx.HitMeldeordner);
    const Dateistand zugangVorher(ordner.filePath(hitmeldedateiname(QLatin1String(HitZugang))));
    const Dateistand abgangVorher(ordner.filePath(hitmeldedateiname(QLatin1String(HitAbgang))));
    for (const Dateistand *stand : {&zugangVorher, &abgangVorher}) {
        if (stand->vorhanden && !stand->gelesen) {
            const QString text = QStringLiteral("Die Meldedatei %1 kann nicht gelesen werden; die Ummeldung wurde nicht "
                                                "ausgeführt.")
                                     .arg(QDir::toNativeSeparators(stand->pfad));
            r.findings.add(text);
            r.meldung = text;
            return r;
        }
    }
    auto zuruecknehmen = [&](bool auchAbgang) {
        QString fehler;
        QStringList fehlerliste;
        if (!zugangVorher.zuruecksetzen(fehler))
            fehlerliste << fehler;
        if (auchAbgang && !abgangVorher.zuruecksetzen(fehler))
            fehlerliste << fehler;
        return fehlerliste;
    };
    const QString abbruch = QStringLiteral("Die Ummeldung wurde nicht ausgeführt; die Meldedateien und das Tier sind "
                                           "unverändert.");

    // The arrival first, then the departure, through the one notice writer (it reports its own
    // write failures).
    if (!meldungSchreiben(m_ctx, HitZugang, zugang)) {
        r.findings.add(QStringLiteral("Die Zugangsmeldung konnte nicht geschrieben werden."));
        const QStringList rest = zuruecknehmen(false);
        r.meldung = abbruch;
        for (const QString &f : rest)
            r.findings.add(f);
        return r;
    }
    if (!meldungSchreiben(m_ctx, HitAbgang, abgang)) {
        r.findings.add(QStringLiteral("Die Abgangsmeldung konnte nicht geschrieben werden; die Zugangsmeldung wurde "
                                      "zurückgenommen."));
        // The writer itself undoes a departure it could not write completely.
        const QStringList rest = zuruecknehmen(false);
        for (const QString &f : rest)
            r.findings.add(f);
        r.meldung = rest.isEmpty() ? abbruch
                                   : QStringLiteral("Die Ummeldung wurde nicht ausgeführt. Die Zugangsmeldung konnte "
                                                    "nicht zurückgenommen werden:") +
                                         zb + zb + rest.join(zb);
        return r;
    }

    QString dbFehler;
    try {
        db::Transaction tx(*m_ctx.db);
        const int geaendert = m_ctx.db->update(QStringLiteral("Tierdaten"), e.tierId,
                                               {{QStringLiteral("Betriebsnummer"), e.neuerBetrieb},
                                                {QStringLiteral("StallPlatz"), e.stallPlatz}});
        if (geaendert != 1)
            dbFehler = QStringLiteral("Das Tier %1 ist nicht mehr in der Datenbank vorhanden.").arg(e.lebensnr);
        else
            tx.commit();
    } catch (const db::DbError &fehler) {
        dbFehler = fehler.message();
    }
    if (!dbFehler.isEmpty()) {
        r.findings.add(QStringLiteral("Das Tier konnte nicht gespeichert werden: %1").arg(dbFehler));
        const QStringList rest = zuruecknehmen(true);
        for (const QString &f : rest)
            r.findings.add(f);
        r.meldung = QStringLiteral("Das Tier konnte nicht gespeichert werden:") + zb + dbFehler + zb + zb +
                    (rest.isEmpty() ? abbruch
                                    : QStringLiteral("Die Meldungen konnten nicht zurückgenommen werden:") + zb +
                                          rest.join(zb));
        return r;
    }

    r.ausgefuehrt = true;
    r.meldung = QStringLiteral("Die Ummeldung wurde (sofern Sie keine Fehlerhinweise erhalten haben) vorbereitet und "
                               "wird nach dem Start des HIT-Programmes übertragen.") +
                zb + zb + QStringLiteral("Die neue Betriebsnummer und Stall-Platznummer wurde dem Tier zugeordnet.");
    m_ctx.ListeNeuLesen = 1;
    return r;
}

} // namespace kerfa::hitadis
