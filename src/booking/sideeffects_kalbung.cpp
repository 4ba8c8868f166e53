#include "sideeffects.h"

#include "entry.h"
#include "kinds.h"

#include "core/appcontext.h"
#include "core/findings.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ziffern.h"
#include "mastertables/stock.h"

#include <QHash>

namespace kerfa::booking {

namespace {

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Calving: the calf's number leaves the ear-tag stock with the row; the birth notice is decided
// (questions and refusals) before the commit and appended to geburt.in only after it. The
// notice's date, course and whereabouts are the entry's texts (the write service's entry
// mirrors the booking).
class Kalbung : public KindHook
{
public:
    Kalbung(std::shared_ptr<Rueckfragen> fragen, bool ohrmarken, bool meldung)
        : m_fragen(std::move(fragen)), m_ohrmarken(ohrmarken), m_meldung(meldung)
    {
    }

    void afterRow(BookingStep &step) override
    {
        // A row ID a rolled-back booking left behind must not carry its notice to a later row.
        m_saetze.remove(step.rowId);
        AppContext &app = step.app;
        const QString lnrKalb = text(feldwert(step.fields, QStringLiteral("LNrKalb")));
        if (m_ohrmarken && !lnrKalb.isEmpty())
            mastertables::removeEarTag(step.db, lnrKalb);
        if (!m_meldung || (lnrKalb.isEmpty() && !m_fragen->ohneKalbnummerMelden()))
            return;

        // The farm number counts by its digits; the line carries those 12 digits, so a number
        // typed with separators never gives a malformed notice.
        const QString betriebsnummer = ziffernHerausziehen(app.settings->eigeneBetriebsnummer());
        if (betriebsnummer.size() != 12) {
            m_fragen->betriebsnummerFalsch(app, lnrKalb);
            return;
        }
        const bool gewuenscht = m_fragen->geburtMelden(app);
        const QString rasse = text(feldwert(step.fields, QStringLiteral("RasseHit")));
        if (rasse.isEmpty() || nurziffern(rasse.right(2)) != 1) {
            m_fragen->rasseFalsch(app, lnrKalb);
            return;
        }
        if (!gewuenscht)
            return;
        Geburtsmeldung g;
        g.lnrKalb = lnrKalb;
        g.betriebsnummer = betriebsnummer;
        g.geburtsdatum = step.entry.tdat;
        g.rasse = rasse;
        g.geschlecht = text(feldwert(step.fields, QStringLiteral("Geschlecht")));
        g.lebensnrMutter = step.animalLebensnr;
        g.verlauf = step.entry.value(4, QStringLiteral("VerlaufHit"));
        g.verbleib = step.entry.value(4, QStringLiteral("VerbleibHit"));
        g.embryo = text(feldwert(step.fields, QStringLiteral("Embryo")));
        m_saetze.insert(step.rowId, geburtsmeldesatz(g));
    }

    bool nachDemCommit() const override { return m_meldung; }
    // The notice alone reads the entry's texts.
    bool liestEintrag() const override { return m_meldung; }

    void afterCommit(const BookingStep &step) override
    {
        const QString satz = m_saetze.take(step.rowId);
        if (satz.isEmpty())
            return;
        m_fragen->vorDerMeldung(step.app);
        const QString art = QString::fromLatin1(HitGeburt);
        Findings befunde;
        hitmeldungschreiben(step.app, art, hitmeldefelder(art, satz), befunde);
        m_fragen->meldebefunde(step.app, befunde);
    }

private:
    std::shared_ptr<Rueckfragen> m_fragen;
    bool m_ohrmarken;
    bool m_meldung;
    QHash<qint64, QString> m_saetze; // row ID -> notice line, until the commit
};

} // namespace

std::shared_ptr<KindHook> kalbungHook(std::shared_ptr<Rueckfragen> fragen, bool ohrmarken, bool meldung)
{
    return std::make_shared<Kalbung>(std::move(fragen), ohrmarken, meldung);
}

} // namespace kerfa::booking
