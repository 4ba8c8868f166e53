/*
 * Carries out the bulk updates of the milking-day and cycle-date panel for all animals at once.
 * Modes 0 to 2 rewrite the Melktage of the MLPDaten rows, mode 3 clears the cycle dates in
 * Tierdaten, and the other modes have zyklusdatenAlleBerechnen fill in the last, or the last and
 * next, dates. zyklusdatenalleaktualisieren asks for confirmation, runs ausfuehren inside
 * schreibaktion in one transaction and then reports the animals listed in m_abgelehnt. oeffnen and
 * schliessen bracket the work with a NoticeBatch, and schliessen posts one change notice for
 * Tierdaten.
 */
#include "melktage.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/db/notices.h"
#include "core/fehlergrenze.h"
#include "core/settings.h"
#include "core/ui.h"
#include "zyklusdaten.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace kerfa::tierregister {

// An unknown mode gives an empty caption.
QString Melktage::rahmentext(int modus)
{
    switch (modus) {
    case 0: return QStringLiteral("Melktage einstellen (alles auf ? Tage)");
    case 1: return QStringLiteral("Melktage einstellen (erste Messung ? Tage, Rest lt. Datumabstand)");
    case 2: return QStringLiteral("Melktage einstellen (erste Messung unverändert, Rest lt. Datumabstand)");
    case 3: return QStringLiteral("Zyklusdaten (Datum) einstellen (Alle letzten und nächsten Termine entfernen)");
    case 4: return QStringLiteral("Zyklusdaten (Datum) einstellen (Alle letzten Termine eintragen)");
    case 5: return QStringLiteral("Empfehlung: Zyklusdaten (Datum) einstellen (Alle letzten und nächsten Termine eintragen)");
    default: return {};
    }
}

QString Melktage::erklaerung(int modus)
{
    switch (modus) {
    case 0:
        return QStringLiteral("Klicken Sie auf diesen Schalter, um alle Melktage auf                    Tage einzustellen.");
    case 1:
        return QStringLiteral("Klicken Sie auf diesen Schalter, um den ersten Melktag auf                    Tage "
                              "einzustellen und den Rest berechnet lt. dem Datumabstand der MLP-Messungen");
    case 2:
        return QStringLiteral("Klicken Sie auf diesen Schalter, um die Melktage der ersten MLP-Messung unverändert zu "
                              "lassen und den Rest berechnet lt. dem Datumabstand der MLP-Messungen");
    case 3:
        return QStringLiteral("Klicken Sie diesen Schalter, um die Datumangaben für Rindern, Besamung, "
                              "Trächtigkeitsfeststellung, Trockenstellung, Kalbung und MLP-Messung im Hauptmodul zu löschen");
    case 4:
        return QStringLiteral("Klicken Sie diesen Schalter, um alle letzten Termine für Rindern, Besamung, "
                              "Trächtigkeitsfeststellung, Trockenstellung, Kalbung und MLP-Messung einzutragen. Die "
                              "nächsten Termine werden nicht berechnet.");
    case 5:
        return QStringLiteral("Klicken Sie diesen Schalter, um alle letzten und nächsten Termine für Rindern, Besamung, "
                              "Trächtigkeitsfeststellung, Trockenstellung und Kalbung einzutragen. Die nächsten Termine "
                              "werden anhand den Zyklusabständen in den Einstellungen berechnet.");
    default:
        return {};
    }
}

// Without a database of its own the context's database is used; only a reference is kept, so that
// database must outlive this object.
Melktage::Melktage(AppContext &ctx, db::Database *db) : m_ctx(ctx), m_db(db ? *db : *ctx.db)
{
}

Melktage::~Melktage() = default;

void Melktage::oeffnen()
{
    // A second call keeps the batch that already exists.
    if (!m_eineMeldung)
        m_eineMeldung = std::make_unique<db::NoticeBatch>(m_db);
}

void Melktage::schliessen()
{
    // Without a previous oeffnen no change notice is posted.
    if (!m_eineMeldung)
        return;
    // The notice is posted while the batch still exists; only then is the batch released.
    db::noteChanged(m_db, QStringLiteral("Tierdaten"));
    m_eineMeldung.reset();
}

// Reads the digits at the start of the trimmed text, at most 9 so the result always fits an int: "
// 14 Tage" gives 14, and "abc" or an empty text gives 0.
int Melktage::zahlAmAnfang(const QString &text)
{
    const QString s = text.trimmed();
    int n = 0;
    int i = 0;
    while (i < s.size() && s.at(i).isDigit() && i < 9)
        n = n * 10 + s.at(i++).digitValue();
    return n;
}

bool Melktage::zyklusdatenalleaktualisieren(int modus, const QString &tzahl0, const QString &tzahl1,
                                            const Fortschritt &fortschritt)
{
    // Out-of-range modes are refused before the user is asked anything.
    if (modus < 0 || modus >= Modi)
        return false;
    Ui &ui = *m_ctx.ui;
    const QString &z = m_ctx.Zeilenumbruch;
    QString frage = QStringLiteral("Hinweis!") + z + z
                    + QStringLiteral("Die Aktualisierung läßt sich nicht abbrechen und nicht mehr rückgängig machen. "
                                     "Soll die Aktualisierung trotzdem durchgeführt werden?");
    if (modus == 3)
        frage += z + z + QStringLiteral("WICHTIG!!!") + z
                 + QStringLiteral("Sie haben den Schalter zur Löschung aller letzten und nächsten Zyklustermine "
                                  "betätigt. Wenn Sie die letzten Zyklustermine löschen, kann Ihnen Kerfa keinen "
                                  "Arbeitsplan mehr berechnen!");
    // The question defaults to "No"; declining changes nothing and returns false.
    if (!ui.yesDefaultNo(frage))
        return false;
    if (!schreibaktion(
            ui,
            [&] {
                // The busy cursor is restored when the work ends, before any of the messages
                // below.
                BusyCursor busy(ui);
                ausfuehren(modus, zahlAmAnfang(tzahl0), zahlAmAnfang(tzahl1), fortschritt);
            },
            QStringLiteral("Die Aktualisierung der Zyklusdaten")))
        return false;
    // The remaining animals are stored; the success message follows in either case.
    if (!m_abgelehnt.isEmpty())
        ui.message(QStringLiteral("Die Zyklusdaten folgender Tiere konnten nicht gespeichert werden:") + z + z
                       + m_abgelehnt.join(QStringLiteral(", ")) + z + z
                       + QStringLiteral("Bitte prüfen Sie die Daten dieser Tiere. Die Zyklusdaten der übrigen Tiere "
                                        "sind gespeichert."),
                   Ui::Icon::Warning);
    ui.message(QStringLiteral("Die Aktualisierung wurde erfolgreich abgeschlossen."));
    return true;
}

void Melktage::ausfuehren(int modus, int a, int b, const Fortschritt &fortschritt)
{
    // Every change of this run goes into one transaction, and commit is reached only after all
    // steps have returned.
    db::Transaction tx(m_db);
    // Cleared so that animals refused in an earlier run are not reported again.
    m_abgelehnt.clear();
    if (modus <= 2) {
        melktageEinstellen(modus, a, b, fortschritt);
    } else {
        // For modes 3 and above progress is reported only at the start and the end, counted in
        // Tierdaten rows.
        const int anzahl = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Tierdaten")).toInt();
        if (fortschritt)
            fortschritt(0, anzahl);
        if (modus == 3) {
            m_db.exec(QStringLiteral(
                "UPDATE Tierdaten SET L_Rindern = NULL, L_Besamung = NULL, L_Traechtigkeit = NULL, L_Trocken = NULL, "
                "L_Kalbung = NULL, L_MLPMessung = NULL, N_Rindern = NULL, N_Besamung = NULL, N_Traechtigkeit = NULL, "
                "N_Trocken = NULL, N_Kalbung = NULL"));
        } else {
            // Mode 4 enters only the last dates; the remaining modes enter the last and the next
            // dates.
            m_abgelehnt = zyklusdatenAlleBerechnen(m_db, Zyklusintervalle::aus(*m_ctx.settings),
                                                   modus == 4 ? Zykluslauf::NurLetzte : Zykluslauf::LetzteUndNaechste);
        }
        if (fortschritt)
            fortschritt(anzahl, anzahl);
    }
    tx.commit();
}

// Mode 0 sets every test to a days; mode 1 sets the first test to b and mode 2 leaves it alone,
// and both fill the rest with the day gap to the previous dated test. Every animal's L_MLPMessung
// is rewritten with its latest test date.
void Melktage::melktageEinstellen(int modus, int a, int b, const Fortschritt &fortschritt)
{
    struct Messung
    {
        qint64 id;
        QDate datum;
        QVariant melktage;
    };
    // Every animal's test rows, oldest first; rows without a date come first, as the engine
    // sorts them, and rows of the same day in the order they were entered.
    QHash<qint64, std::vector<Messung>> messungen;
    m_db.forEachRow(QStringLiteral("SELECT Kennung, ID, Datum, Melktage FROM MLPDaten WHERE Kennung IS NOT NULL "
                                   "ORDER BY Kennung, Datum, ID"),
                    {}, [&](const db::RowReader &row) {
                        messungen[row.integer(0)].push_back({row.integer(1), row.date(2), row.value(3)});
                    });
    std::vector<qint64> tiere;
    m_db.forEachRow(QStringLiteral("SELECT ID FROM Tierdaten"), {},
                    [&](const db::RowReader &row) { tiere.push_back(row.integer(0)); });

    // Both statements are prepared once and reused for every animal.
    db::PreparedStatement melktage(m_db, QStringLiteral("UPDATE MLPDaten SET Melktage = ? WHERE ID = ?"));
    db::PreparedStatement letzte(m_db, QStringLiteral("UPDATE Tierdaten SET L_MLPMessung = ? WHERE ID = ?"));
    const int anzahl = int(tiere.size());
    if (fortschritt)
        fortschritt(0, anzahl);
    int fertig = 0;
    for (const qint64 tier : tiere) {
        const auto it = messungen.constFind(tier);
        QDate neueste;
        if (it != messungen.cend() && !it->empty()) {
            const auto &reihe = *it;
            auto setze = [&](const Messung &m, int tage) {
                // A row is written only when its value is empty or differs, so unchanged rows
                // cause no update.
                if (m.melktage.isNull() || m.melktage.toLongLong() != tage)
                    melktage.exec({tage, m.id});
            };
            if (modus == 0)
                setze(reihe.front(), a);
            else if (modus == 1)
                setze(reihe.front(), b);
            QDate vorher = reihe.front().datum;
            // Tests on 1 March, 5 April and 10 May get 35 and 35 days; a row without a date is
            // skipped and does not move the previous date.
            for (size_t i = 1; i < reihe.size(); ++i) {
                const Messung &m = reihe[i];
                if (modus == 0) {
                    setze(m, a);
                } else if (vorher.isValid() && m.datum.isValid()) {
                    setze(m, int(vorher.daysTo(m.datum)));
                    vorher = m.datum;
                }
            }
            // Rows without a date sort first, so the last row carries the newest date unless no
            // row has one.
            neueste = reihe.back().datum;
        }
        // Animals without tests, or whose tests all lack a date, get an empty L_MLPMessung.
        letzte.exec({neueste.isValid() ? QVariant(neueste) : QVariant(), tier});
        if (fortschritt)
            fortschritt(++fertig, anzahl);
    }
}

} // namespace kerfa::tierregister
