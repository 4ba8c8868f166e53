/*
 * Widget-free helpers for the text window. They hold stored and typed font sizes and margins to
 * their ranges, pick the opening font family and decide on the font hint. They also turn a text
 * into lines and cut lines into printed pages. The window passes the font list and a fixed-pitch
 * test in, so none of them touches a widget.
 */
#include "textausgabelogik.h"

namespace kerfa::output::textausgabe {

const QString kSchrifthinweis = QStringLiteral(
    "Hinweis:\n\nUm die Tabellenausgabe im Vorlix-Editor richtig darstellen zu können, sollten Sie eine "
    "nicht proportionale Schrift, z.B. Courier New oder eine andere Courier-Schrift, auswählten!");

int gespeicherteGroesse(int groesse)
{
    // Example: a stored 6 opens as 10; a stored 40 passes here and groesseBegrenzen then lowers it
    // to 30.
    return (groesse < 8 || groesse > 48) ? 10 : groesse;
}

int groesseBegrenzen(int groesse)
{
    return std::clamp(groesse, 4, 30);
}

int gespeicherterRand(int rand)
{
    // Only the upper end is held here; seitenAufteilen treats a negative margin as none.
    return rand > 20 ? 20 : rand;
}

int eingegebenerRand(int rand)
{
    return std::clamp(rand, 0, 30);
}

QString schriftWaehlen(const QStringList &familien, const std::function<bool(const QString &)> &festeBreite)
{
    for (const QString &f : familien)
        if (f.trimmed() == QLatin1String("Courier New"))
            return f;
    for (const QString &f : familien)
        if (f.trimmed().startsWith(QLatin1String("Courier")))
            return f;
    if (festeBreite)
        for (const QString &f : familien)
            if (festeBreite(f))
                return f;
    return familien.isEmpty() ? QString() : familien.first();
}

bool schrifthinweisNoetig(const QString &familie, bool festeBreite)
{
    return !familie.trimmed().startsWith(QLatin1String("Courier")) && !festeBreite;
}

QList<QStringList> seitenAufteilen(const QStringList &zeilen, Umbruch umbruch, int randZeichen)
{
    const QString rand(std::max(0, randZeichen), QLatin1Char(' '));
    // Later pages start empty, so a break line as the very last line leaves an empty page at the
    // end.
    QList<QStringList> seiten{QStringList{QString()}};
    for (const QString &z : zeilen) {
        const bool seitenumbruch = umbruch == Umbruch::Exakt ? z == QLatin1String("#")
                                                             : z.trimmed() == QLatin1String("#");
        if (seitenumbruch)
            seiten.append(QStringList());
        else
            seiten.last().append(rand + z);
    }
    return seiten;
}

QStringList zeilenDesTextes(const QString &text)
{
    // Example: "a" gives one line, "a\n" gives "a" and an empty line, and "" gives one empty line.
    QString t = text + QLatin1Char('\n');
    // CR LF is replaced first, so a Windows line end does not count as two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    QStringList zeilen = t.split(QLatin1Char('\n'));
    zeilen.removeLast(); // the text always ends with the added line break
    return zeilen;
}

} // namespace kerfa::output::textausgabe
