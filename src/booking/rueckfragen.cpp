/*
 * Two ways of answering the questions the booking rules put while storing: FensterRueckfragen asks
 * the user through dialogs and messages, StilleRueckfragen writes the same situations as findings
 * into a caller's Findings, or drops them when it has none. The three factory functions each
 * return a new shared object, so a caller picks interactive, collecting or silent handling once
 * and passes it on. The HIT report mode from the settings decides whether FensterRueckfragen warns
 * about a farm number and whether it asks before reporting a birth.
 */
#include "rueckfragen.h"

#include "core/appcontext.h"
#include "core/findings.h"
#include "core/hitmeldung.h"
#include "core/settings.h"
#include "core/ui.h"
#include "mastertables/stock.h"

namespace kerfa::booking {

namespace ms = kerfa::mastertables;

namespace {

// Interactive handling: unknown bulls and medicines are offered for entry through the master-table
// dialogs, and wrong farm numbers or breeds are shown as messages.
class FensterRueckfragen : public Rueckfragen
{
public:
    // Gives no place for hints, unlike StilleRueckfragen.
    Findings *hinweise() override { return nullptr; }

    void unbekannterBulle(AppContext &app, const QString &lebensnummer, const QString &name, double kosten) override
    {
        ms::offerNewBull(app, lebensnummer, name, kosten);
    }
    bool unveraendertenBullenMelden() const override { return true; }
    void unbekanntesMedikament(AppContext &app, const ms::NewMedicine &medikament) override
    {
        ms::offerNewMedicine(app, medikament);
    }

    bool ohneKalbnummerMelden() const override { return true; }
    void betriebsnummerFalsch(AppContext &app, const QString &) override
    {
        // Report mode 2 suppresses this message.
        if (app.settings->hitMeldemodus() == 2)
            return;
        const QString z = app.Zeilenumbruch;
        app.ui->message(QStringLiteral("Wichtiger Hinweis:") + z + z
                            + QStringLiteral("Die Bestandsänderung kann nicht für den Export nach HI-Tier vorbereitet "
                                             "werden, weil die Betriebsnummer nicht existiert oder nicht korrekt ist. "
                                             "Die Betriebsnummer muß genau 12 Zeichen (nur Zahlen 0-9) beinhalten!"),
                        Ui::Icon::Information);
    }
    bool geburtMelden(AppContext &app) override
    {
        const int modus = app.settings->hitMeldemodus();
        // Mode 0 asks each time, mode 1 reports without asking, and any other mode never reports
        // the birth.
        if (modus == 0)
            return app.ui->yes(
                QStringLiteral("Soll der Geburtenzugang in die Exportdatei für HIT-Meldungen geschrieben werden?"));
        return modus == 1;
    }
    void rasseFalsch(AppContext &app, const QString &) override
    {
        app.ui->message(QStringLiteral("Die Daten können nicht für HIT vorbereitet werden, weil die Rassenangabe nicht "
                                       "korrekt ist. Am besten übernehmen Sie in den Optionen/Einstellungen die "
                                       "Hit-Tierrassen. Sie können die Tierrasse auch von Hand eintragen. Am Ende der "
                                       "Rasse muß dann aber eine zweistellige Nummer (Tierrasse lt. HIT) stehen."),
                        Ui::Icon::Information);
    }
    void vorDerMeldung(AppContext &app) override
    {
        // The setting keeps the farm number's digits alone from now on.
        betriebsnummerpruefen(app);
    }
    void meldebefunde(AppContext &app, const Findings &befunde) override { hitmeldebefundeZeigen(app, befunde); }
};

// Dialog-free handling: each situation becomes a Note or Warning in m_befunde, or is ignored when
// m_befunde is null; the unchanged bull and the missing calf number are not reported.
class StilleRueckfragen : public Rueckfragen
{
public:
    // Without befunde, nothing is kept.
    explicit StilleRueckfragen(Findings *befunde) : m_befunde(befunde) {}

    Findings *hinweise() override
    {
        if (m_befunde)
            return m_befunde;
        // The stock rules still take a place for their hints; what they leave there is dropped.
        m_verworfen = Findings();
        // m_verworfen is emptied on every call, so hints from an earlier call never pile up.
        return &m_verworfen;
    }

    void unbekannterBulle(AppContext &, const QString &lebensnummer, const QString &name, double) override
    {
        if (m_befunde)
            m_befunde->add(QStringLiteral("Der Bulle %1 (%2) ist nicht in der Kesselverwaltung eingetragen.").arg(name, lebensnummer),
                      0, QStringLiteral("LNrBulle"), Finding::Severity::Note);
    }
    bool unveraendertenBullenMelden() const override { return false; }
    void unbekanntesMedikament(AppContext &, const ms::NewMedicine &medikament) override
    {
        if (m_befunde)
            m_befunde->add(QStringLiteral("Das Medikament %1 ist nicht in den Medizindaten eingetragen.").arg(medikament.medikament),
                      0, QStringLiteral("Medikament"), Finding::Severity::Note);
    }

    bool ohneKalbnummerMelden() const override { return false; }
    void betriebsnummerFalsch(AppContext &, const QString &lnrKalb) override
    {
        if (m_befunde)
            m_befunde->add(QStringLiteral("Die Geburt von %1 kann nicht für HIT vorbereitet werden, weil die "
                                     "Betriebsnummer nicht 12 Ziffern hat.")
                          .arg(lnrKalb),
                      0, QStringLiteral("Betriebsnummer"), Finding::Severity::Warning);
    }
    // Births are reported without a question, whatever the report mode.
    bool geburtMelden(AppContext &) override { return true; }
    void rasseFalsch(AppContext &, const QString &lnrKalb) override
    {
        if (m_befunde)
            m_befunde->add(QStringLiteral("Die Geburt von %1 kann nicht für HIT vorbereitet werden, weil die "
                                     "Rassenangabe nicht korrekt ist.")
                          .arg(lnrKalb),
                      0, QStringLiteral("RasseHit"), Finding::Severity::Warning);
    }
    void vorDerMeldung(AppContext &) override {}
    void meldebefunde(AppContext &, const Findings &befunde) override
    {
        // The HIT report's own findings are added to the caller's list.
        if (m_befunde)
            m_befunde->append(befunde);
    }

private:
    // Not owned: the Findings passed to stilleRueckfragen must outlive this object.
    Findings *m_befunde;
    Findings m_verworfen;
};

} // namespace

std::shared_ptr<Rueckfragen> fensterRueckfragen()
{
    return std::make_shared<FensterRueckfragen>();
}

std::shared_ptr<Rueckfragen> stilleRueckfragen(Findings &befunde)
{
    // Keeps the address of befunde, so it must stay alive as long as the returned object is used.
    return std::make_shared<StilleRueckfragen>(&befunde);
}

std::shared_ptr<Rueckfragen> uebergehendeRueckfragen()
{
    // Same rules as stilleRueckfragen, but every note and warning is dropped.
    return std::make_shared<StilleRueckfragen>(nullptr);
}

} // namespace kerfa::booking
