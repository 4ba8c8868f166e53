#include "sideeffects.h"

#include "entry.h"
#include "kinds.h"

#include "core/appcontext.h"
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
// moves the straw only when the bull changed, from the bull the stored row named.
class Besamung : public KindHook
{
public:
    void beforeRow(BookingStep &step) override
    {
        const QString lnr = text(feldwert(step.fields, QStringLiteral("LNrBulle")));
        const QString name = text(feldwert(step.fields, QStringLiteral("NameBulle")));
        const double kosten = feldwert(step.fields, QStringLiteral("Kosten")).toDouble();
        if (!step.change) {
            ms::bookInseminationStraw(step.app, lnr, name, kosten);
            return;
        }
        const QString alteLnr = text(step.storedRow.value(QStringLiteral("LNrBulle")));
        const QString alterName = text(step.storedRow.value(QStringLiteral("NameBulle")));
        if (gleich(lnr, alteLnr) && gleich(name, alterName)) {
            // Same bull: its straw left the tank with the first store, so the count stays; the
            // stock hint is given as for any insemination of a tank bull, and a bull the tank does
            // not hold is still offered for the register.
            if (lnr.isEmpty() || name.isEmpty())
                return;
            if (const qint64 id = ms::findBull(step.db, lnr, name); id > 0)
                ms::showStrawHint(step.app, id);
            else
                ms::offerNewBull(step.app, lnr, name, kosten);
            return;
        }
        if (!alteLnr.isEmpty() && !alterName.isEmpty())
            ms::giveBackStraw(step.app, ms::findBull(step.db, alteLnr, alterName));
        ms::bookInseminationStraw(step.app, lnr, name, kosten);
    }

    void beforeDelete(DeleteStep &step) override
    {
        // The straw goes back to the bull of the deleted row, whatever the entry fields name.
        const QString lnr = text(step.storedRow.value(QStringLiteral("LNrBulle")));
        const QString name = text(step.storedRow.value(QStringLiteral("NameBulle")));
        if (!lnr.isEmpty() && !name.isEmpty())
            ms::giveBackStraw(step.app, ms::findBull(step.db, lnr, name));
    }
};

// Treatment: the booked amount leaves the medicine's stock; a change gives the stored row's
// amount back to the stored row's medicine and takes the new amount from the medicine named now.
class Behandlung : public KindHook
{
public:
    void beforeRow(BookingStep &step) override
    {
        const QString name = text(feldwert(step.fields, QStringLiteral("Medikament")));
        if (name.isEmpty()) {
            giveBackOld(step, QString());
            return;
        }
        const double menge = feldwert(step.fields, QStringLiteral("Menge")).toDouble();
        double gutschrift = 0;
        if (step.change) {
            const QString alt = text(step.storedRow.value(QStringLiteral("Medikament")));
            if (gleich(alt, name))
                gutschrift = step.storedRow.value(QStringLiteral("Menge")).toDouble();
            else
                giveBackOld(step, alt);
        }
        const qint64 id = ms::findMedicine(step.db, name);
        if (id > 0) {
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
        ms::offerNewMedicine(step.app, neu);
    }

    void beforeDelete(DeleteStep &step) override
    {
        // The amount goes back to the medicine of the deleted row.
        const QString name = text(step.storedRow.value(QStringLiteral("Medikament")));
        if (name.isEmpty())
            return;
        ms::giveBackMedicine(step.app, ms::findMedicine(step.db, name), step.storedRow.value(QStringLiteral("Menge")).toDouble());
    }

private:
    // A change away from a medicine gives the stored amount back to it.
    static void giveBackOld(BookingStep &step, const QString &alt)
    {
        if (!step.change)
            return;
        const QString name = alt.isEmpty() ? text(step.storedRow.value(QStringLiteral("Medikament"))) : alt;
        if (name.isEmpty())
            return;
        ms::giveBackMedicine(step.app, ms::findMedicine(step.db, name), step.storedRow.value(QStringLiteral("Menge")).toDouble());
    }
};

} // namespace

std::shared_ptr<KindHook> besamungHook()
{
    return std::make_shared<Besamung>();
}

std::shared_ptr<KindHook> behandlungHook()
{
    return std::make_shared<Behandlung>();
}

} // namespace kerfa::booking
