#include "sideeffects.h"

#include "entry.h"
#include "kinds.h"

#include "core/appcontext.h"
#include "core/hitmeldung.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "mastertables/stock.h"

namespace kerfa::booking {

namespace {

QString nurZiffern(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// Calving: the calf's number leaves the ear-tag stock with the row; the birth notice is decided
// (questions and refusals) before the commit and appended to geburt.in only after it.
class Kalbung : public KindHook
{
public:
    void afterRow(BookingStep &step) override
    {
        m_meldesatz.clear();
        AppContext &app = step.app;
        const QString lnrKalb = feldwert(step.fields, QStringLiteral("LNrKalb")).toString().trimmed();
        if (!lnrKalb.isEmpty())
            mastertables::removeEarTag(step.db, lnrKalb);

        // The farm number counts by its digits; the line carries those 12 digits, so a number
        // typed with separators never gives a malformed notice.
        const QString z = app.Zeilenumbruch;
        const int modus = app.settings->hitMeldemodus();
        const QString betriebsnummer = nurZiffern(app.settings->eigeneBetriebsnummer());
        if (betriebsnummer.size() != 12) {
            if (modus != 2)
                app.ui->message(QStringLiteral("Wichtiger Hinweis:") + z + z
                                    + QStringLiteral("Die Bestandsänderung kann nicht für den Export nach HI-Tier vorbereitet "
                                                     "werden, weil die Betriebsnummer nicht existiert oder nicht korrekt ist. "
                                                     "Die Betriebsnummer muß genau 12 Zeichen (nur Zahlen 0-9) beinhalten!"),
                                Ui::Icon::Information);
            return;
        }
        bool gewuenscht = modus == 1;
        if (modus == 0)
            gewuenscht = app.ui->yes(QStringLiteral("Soll der Geburtenzugang in die Exportdatei für HIT-Meldungen geschrieben werden?"));
        const QString rasse = feldwert(step.fields, QStringLiteral("RasseHit")).toString();
        if (rasse.isEmpty() || nurziffern(rasse.right(2)) != 1) {
            app.ui->message(QStringLiteral("Die Daten können nicht für HIT vorbereitet werden, weil die Rassenangabe nicht "
                                           "korrekt ist. Am besten übernehmen Sie in den Optionen/Einstellungen die "
                                           "Hit-Tierrassen. Sie können die Tierrasse auch von Hand eintragen. Am Ende der "
                                           "Rasse muß dann aber eine zweistellige Nummer (Tierrasse lt. HIT) stehen."),
                            Ui::Icon::Information);
            gewuenscht = false;
        }
        if (!gewuenscht)
            return;
        Geburtsmeldung g;
        g.lnrKalb = lnrKalb;
        g.betriebsnummer = betriebsnummer;
        g.geburtsdatum = step.entry.tdat;
        g.rasse = rasse;
        g.geschlecht = feldwert(step.fields, QStringLiteral("Geschlecht")).toString();
        g.lebensnrMutter = step.animalLebensnr;
        g.verlauf = step.entry.value(4, QStringLiteral("VerlaufHit"));
        g.verbleib = step.entry.value(4, QStringLiteral("VerbleibHit"));
        g.embryo = feldwert(step.fields, QStringLiteral("Embryo")).toString();
        m_meldesatz = geburtsmeldesatz(g);
    }

    void afterCommit(const BookingStep &step) override
    {
        if (m_meldesatz.isEmpty())
            return;
        const QString satz = m_meldesatz;
        m_meldesatz.clear();
        // The setting keeps the farm number's digits alone from now on.
        betriebsnummerpruefen(step.app);
        const QString art = QString::fromLatin1(HitGeburt);
        Findings befunde;
        hitmeldungschreiben(step.app, art, hitmeldefelder(art, satz), befunde);
        hitmeldebefundeZeigen(step.app, befunde);
    }

private:
    QString m_meldesatz;
};

} // namespace

std::shared_ptr<KindHook> kalbungHook()
{
    return std::make_shared<Kalbung>();
}

} // namespace kerfa::booking
