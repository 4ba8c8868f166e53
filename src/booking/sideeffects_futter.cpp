/*
 * Offers a feed type that a feed booking names but FutterOptionen does not hold, and inserts it
 * only after the user agrees through the Ui. The check and the insert run in beforeRow on the
 * step's database, before the row is written. futterHook makes a new Futter on each call, and the
 * class keeps no state between rows.
 */
#include "sideeffects.h"

#include "core/appcontext.h"
#include "core/ui.h"

namespace kerfa::booking {

namespace {

// Feed: a feed type that FutterOptionen does not hold is offered for it, with the booked values
// turned into values per kg and the cost into a cost per dt.
class Futter : public KindHook
{
public:
    void beforeRow(BookingStep &step) override
    {
        const QString name = feldwert(step.fields, QStringLiteral("Futterart")).toString().trimmed();
        if (name.isEmpty())
            return;
        // The lookup uses the NOCASEDE collation, so a name that differs only in case counts as
        // present and nothing is offered.
        if (step.db.scalar(QStringLiteral("SELECT count(*) FROM FutterOptionen WHERE Futterart = ? COLLATE NOCASEDE"), {name})
                .toInt() > 0)
            return;
        AppContext &app = step.app;
        const QString z = app.Zeilenumbruch;
        if (!app.ui->yes(QStringLiteral("In den Futterdaten ist die Futterart ") + name
                         + QStringLiteral(" noch nicht eingetragen. Soll diese Futterart in die Futteroptionen aufgenommen werden?")
                         + z + z
                         + QStringLiteral("Beachten Sie, daß die Kosten je dt und die Werte Trockensubstandz, Rohfaser, "
                                          "Rohprotein und MegaJoule je kg umgerechnet werden!")))
            return;
        // Menge is the divisor for every converted value, so a zero, negative or non-numeric
        // amount returns before any insert.
        const float m = float(feldwert(step.fields, QStringLiteral("Menge")).toDouble());
        if (!(m > 0))
            return; // the validation refuses such a booking before this step
        // Each per-kg value is the booked value divided by the booked amount in float: for
        // example, Rohprotein 60 with Menge 400 gives 0.15.
        const auto jeKg = [&](const char *feld) {
            return double(float(feldwert(step.fields, QString::fromLatin1(feld)).toDouble()) / m);
        };
        // Kosten is stored per dt as 100 / Menge × booked cost, so 400 kg costing 80 gives 20.
        // Menge keeps the booked amount, and Sommer keeps only its first letter.
        step.db.insert(QStringLiteral("FutterOptionen"),
                       {{QStringLiteral("Futterart"), name},
                        {QStringLiteral("Kosten"), double(100.0f / m * float(feldwert(step.fields, QStringLiteral("Kosten")).toDouble()))},
                        {QStringLiteral("Menge"), double(m)},
                        {QStringLiteral("Sommerfutter"), feldwert(step.fields, QStringLiteral("Sommer")).toString().left(1)},
                        {QStringLiteral("Trocken"), jeKg("Trocken")},
                        {QStringLiteral("Rohfaser"), jeKg("Rohfaser")},
                        {QStringLiteral("Rohprotein"), jeKg("Rohprotein")},
                        {QStringLiteral("MegaJoule"), jeKg("MegaJoule")}});
        app.ui->message(QStringLiteral("Die Futterart wurde in die Futteroptinen aufgenommen. Bitte prüfen Sie ggf. nochmals "
                                       "nach, ob die Umrechnung der Kosten und Werte korrekt ist!"),
                        Ui::Icon::Information);
    }
};

} // namespace

std::shared_ptr<KindHook> futterHook()
{
    return std::make_shared<Futter>();
}

} // namespace kerfa::booking
