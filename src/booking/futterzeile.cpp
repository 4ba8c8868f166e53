#include "futterzeile.h"

#include "entry.h"

#include "core/kxsubs.h"

namespace kerfa::booking {

Futterart futterartAusZeile(const QVariantMap &zeile)
{
    auto zahl = [&zeile](const char *name) { return zahlwert(feldtext(zeile.value(QString::fromLatin1(name)))); };
    Futterart a;
    a.futterart = feldtext(zeile.value(QStringLiteral("Futterart")));
    a.menge = zahl("Menge");
    a.trocken = zahl("Trocken");
    a.rohfaser = zahl("Rohfaser");
    a.rohprotein = zahl("Rohprotein");
    a.megaJoule = zahl("MegaJoule");
    a.kosten = zahl("Kosten");
    a.sommerfutter = feldtext(zeile.value(QStringLiteral("Sommerfutter")));
    return a;
}

Futterzeile futterzeileBerechnen(const Futterart &art, float menge)
{
    Futterzeile z;
    z.futterart = art.futterart;
    z.menge = menge;
    z.trocken = menge * art.trocken;
    z.rohfaser = menge * art.rohfaser;
    z.rohprotein = menge * art.rohprotein;
    z.megaJoule = menge * art.megaJoule;
    z.sommer = art.sommerfutter;
    const float cost = menge * art.kosten;
    z.mitKosten = cost != 0;
    z.kosten = cost / 100.0f;
    return z;
}

} // namespace kerfa::booking
