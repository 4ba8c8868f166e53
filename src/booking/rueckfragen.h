#pragma once

#include <QString>

#include <memory>

namespace kerfa {
struct AppContext;
class Findings;
namespace mastertables {
struct NewMedicine;
}
} // namespace kerfa

namespace kerfa::booking {

// How a booking's side effects ask and tell. The rules of the semen tank, the medicine stock,
// the ear tags and the birth notice are written once (sideeffects_stock.cpp,
// sideeffects_kalbung.cpp); where they would ask or tell, they go through this interface. The
// event window passes fensterRueckfragen() (asks and shows through the context's Ui); the write
// service passes stilleRueckfragen() (asks nothing, records a finding and takes the default).
class Rueckfragen
{
public:
    virtual ~Rueckfragen() = default;

    // Where the stock hints (semen tank, medicine minimum) go: nullptr shows them through the
    // Ui, otherwise they are added there as notes.
    virtual Findings *hinweise() = 0;

    // An insemination of a bull the tank does not hold: the window offers it for the register;
    // the service names it.
    virtual void unbekannterBulle(AppContext &app, const QString &lebensnummer, const QString &name, double kosten) = 0;
    // A changed insemination that keeps its bull: whether the stock hint (and the offer of an
    // unknown bull) is given again. The window gives it, the service stays silent.
    virtual bool unveraendertenBullenMelden() const = 0;
    // A treatment with a medicine not in the register: the window offers it; the service names it.
    virtual void unbekanntesMedikament(AppContext &app, const mastertables::NewMedicine &medikament) = 0;

    // Birth notice. A calving without a calf's number: whether the notice still goes through its
    // checks and question (the window does; the service has nothing to announce).
    virtual bool ohneKalbnummerMelden() const = 0;
    // The farm number of the settings has not 12 digits; the notice is dropped.
    virtual void betriebsnummerFalsch(AppContext &app, const QString &lnrKalb) = 0;
    // Whether the birth is to be announced (the window follows the notice mode and may ask).
    virtual bool geburtMelden(AppContext &app) = 0;
    // The breed lacks its two-digit HIT code; the notice is dropped.
    virtual void rasseFalsch(AppContext &app, const QString &lnrKalb) = 0;
    // After the commit, before a notice is appended.
    virtual void vorDerMeldung(AppContext &app) = 0;
    // The findings of appending a notice.
    virtual void meldebefunde(AppContext &app, const Findings &befunde) = 0;
};

// The event window's form: questions and hints through app.ui.
std::shared_ptr<Rueckfragen> fensterRueckfragen();
// The write service's form: every hint and refusal becomes a finding in befunde (which must
// outlive the hooks); each question takes its default (no bull or medicine is registered, the
// notice is written).
std::shared_ptr<Rueckfragen> stilleRueckfragen(Findings &befunde);
// The same defaults, keeping nothing: the hints and refusals are passed over. For a caller that
// would drop every finding anyway (the handheld import), so that a large run does not build a
// text for each of its bookings.
std::shared_ptr<Rueckfragen> uebergehendeRueckfragen();

} // namespace kerfa::booking
