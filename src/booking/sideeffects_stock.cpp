#include "sideeffects.h"

#include "entry.h"
#include "kinds.h"

#include "core/appcontext.h"
#include "core/findings.h"
#include "core/kxsubs.h"
#include "mastertables/stock.h"

namespace kerfa::booking {

namespace ms = kerfa::mastertables;

QVariant feldwert(const db::Fields &fields, const QString &field)
{
    for (const auto &[name, value] : fields)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

namespace {

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Two names of one master row, compared as the database compares them.
bool gleich(const QString &a, const QString &b)
{
    return a.trimmed().toCaseFolded() == b.trimmed().toCaseFolded();
}

// Insemination: one straw per new booking from the tank bull named in the booking; a change
// moves the straw only when the bull changed, from the bull the stored row named. A bull the tank
// does not hold goes to the questions (the window offers it for the register).
class Besamung : public KindHook
{
public:
    explicit Besamung(std::shared_ptr<Rueckfragen> fragen) : m_fragen(std::move(fragen)) {}

    void beforeRow(BookingStep &step) override
    {
        const QString lnr = text(feldwert(step.fields, QStringLiteral("LNrBulle")));
        const QString name = text(feldwert(step.fields, QStringLiteral("NameBulle")));
        const double kosten = feldwert(step.fields, QStringLiteral("Kosten")).toDouble();
        if (step.change) {
            const QString alteLnr = text(step.storedRow.value(QStringLiteral("LNrBulle")));
            const QString alterName = text(step.storedRow.value(QStringLiteral("NameBulle")));
            if (gleich(lnr, alteLnr) && gleich(name, alterName)) {
                // Same bull: its straw left the tank with the first store, so the count stays; the
                // window gives the stock hint as for any insemination of a tank bull, and still
                // offers a bull the tank does not hold.
                if (!m_fragen->unveraendertenBullenMelden() || lnr.isEmpty() || name.isEmpty())
                    return;
                if (const qint64 id = ms::findBull(step.db, lnr, name); id > 0)
                    ms::showStrawHint(step.app, id);
                else
                    m_fragen->unbekannterBulle(step.app, lnr, name, kosten);
                return;
            }
            if (!alteLnr.isEmpty() && !alterName.isEmpty())
                ms::giveBackStraw(step.app, ms::findBull(step.db, alteLnr, alterName));
        }
        if (lnr.isEmpty() || name.isEmpty())
            return;
        const qint64 id = ms::findBull(step.db, lnr, name);
        if (id == 0) {
            m_fragen->unbekannterBulle(step.app, lnr, name, kosten);
            return;
        }
        if (Findings *hinweise = m_fragen->hinweise())
            ms::takeStraw(step.app, id, *hinweise);
        else
            ms::takeStraw(step.app, id);
    }

    bool nachDemCommit() const override { return false; }
    bool liestEintrag() const override { return false; }

    void beforeDelete(DeleteStep &step) override
    {
        // The straw goes back to the bull of the deleted row, whatever the entry fields name.
        const QString lnr = text(step.storedRow.value(QStringLiteral("LNrBulle")));
        const QString name = text(step.storedRow.value(QStringLiteral("NameBulle")));
        if (!lnr.isEmpty() && !name.isEmpty())
            ms::giveBackStraw(step.app, ms::findBull(step.db, lnr, name));
    }

private:
    std::shared_ptr<Rueckfragen> m_fragen;
};

// Treatment: the booked amount leaves the medicine's stock; a change gives the stored row's
// amount back to the stored row's medicine and takes the new amount from the medicine named now.
// A medicine not in the register goes to the questions (the window offers it).
class Behandlung : public KindHook
{
public:
    explicit Behandlung(std::shared_ptr<Rueckfragen> fragen) : m_fragen(std::move(fragen)) {}

    void beforeRow(BookingStep &step) override
    {
        const QString name = text(feldwert(step.fields, QStringLiteral("Medikament")));
        const double menge = feldwert(step.fields, QStringLiteral("Menge")).toDouble();
        double gutschrift = 0;
        if (step.change) {
            const QString alt = text(step.storedRow.value(QStringLiteral("Medikament")));
            const double alteMenge = step.storedRow.value(QStringLiteral("Menge")).toDouble();
            if (!name.isEmpty() && gleich(alt, name))
                gutschrift = alteMenge;
            else if (!alt.isEmpty())
                ms::giveBackMedicine(step.app, ms::findMedicine(step.db, alt), alteMenge);
        }
        if (name.isEmpty())
            return;
        const qint64 id = ms::findMedicine(step.db, name);
        if (id > 0) {
            if (Findings *hinweise = m_fragen->hinweise())
                ms::takeMedicine(step.app, id, menge, gutschrift, name, *hinweise);
            else
                ms::takeMedicine(step.app, id, menge, gutschrift, name);
            return;
        }
        ms::NewMedicine neu;
        neu.medikament = name;
        neu.behandlMenge = menge;
        neu.behandlEinheit = text(feldwert(step.fields, QStringLiteral("Einheit")));
        neu.behandlKosten = feldwert(step.fields, QStringLiteral("Kosten")).toDouble();
        neu.beiDiagnose = text(feldwert(step.fields, QStringLiteral("Diagnose")));
        neu.wartezeitMilch = feldwert(step.fields, QStringLiteral("WartezeitMilch")).toInt();
        neu.wartezeitFleisch = feldwert(step.fields, QStringLiteral("WartezeitFleisch")).toInt();
        m_fragen->unbekanntesMedikament(step.app, neu);
    }

    bool nachDemCommit() const override { return false; }
    bool liestEintrag() const override { return false; }

    void beforeDelete(DeleteStep &step) override
    {
        // The amount goes back to the medicine of the deleted row.
        const QString name = text(step.storedRow.value(QStringLiteral("Medikament")));
        if (name.isEmpty())
            return;
        ms::giveBackMedicine(step.app, ms::findMedicine(step.db, name), step.storedRow.value(QStringLiteral("Menge")).toDouble());
    }

private:
    std::shared_ptr<Rueckfragen> m_fragen;
};

} // namespace

std::shared_ptr<KindHook> besamungHook(std::shared_ptr<Rueckfragen> fragen)
{
    return std::make_shared<Besamung>(std::move(fragen));
}

std::shared_ptr<KindHook> behandlungHook(std::shared_ptr<Rueckfragen> fragen)
{
    return std::make_shared<Behandlung>(std::move(fragen));
}

} // namespace kerfa::booking
