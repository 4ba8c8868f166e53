/*
 * Turns a FutterOptionen row into a Futterart, then scales it into a feed row for a given amount:
 * each per-kg value times the amount, and the cost through Betrag.
 */
#include "futterzeile.h"

#include "entry.h"

#include "core/kxsubs.h"

namespace kerfa::booking {

Futterart futterartAusZeile(const QVariantMap &zeile)
{
    // Each number is read from the cell's text with zahlwert, the way a typed entry is read.
    auto zahl = [&zeile](const char *name) { return zahlwert(feldtext(zeile.value(QString::fromLatin1(name)))); };
    Futterart a;
    a.futterart = feldtext(zeile.value(QStringLiteral("Futterart")));
    a.menge = zahl("Menge");
    a.trocken = zahl("Trocken");
    a.rohfaser = zahl("Rohfaser");
    a.rohprotein = zahl("Rohprotein");
    a.megaJoule = zahl("MegaJoule");
    // An empty or unreadable price counts 0.
    a.kosten = Betrag::ausWert(zeile.value(QStringLiteral("Kosten")));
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
    // "Amount x price is not 0", without a product that could underflow.
    z.mitKosten = menge != 0 && !art.kosten.istNull();
    // Example: 250 kg gives the factor 2.5 for kosten.mal; kosten then holds the same Betrag as a
    // float.
    z.betrag = art.kosten.mal(double(menge) / 100.0);
    z.kosten = float(z.betrag.alsDouble());
    return z;
}

} // namespace kerfa::booking
