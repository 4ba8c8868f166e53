/*
 * Holds the fixed table of the six event sections and the naming rules for the exchange files. The
 * table is built once on the first call and returned by reference, so every caller sees the same
 * objects, and abschnittsindex searches it by section line. The file-name helpers decide which
 * files of a folder belong to an exchange and in which order they are taken.
 */
#include "abschnitte.h"

#include <QDir>

#include <algorithm>

namespace kerfa::handheld {

namespace {

// Short builders so the section table lists each column as a Latin-1 name with its form.
Austauschspalte t(const char *name) { return {QString::fromLatin1(name), Feldform::Text}; }
Austauschspalte g(const char *name) { return {QString::fromLatin1(name), Feldform::Ganzzahl}; }
Austauschspalte b(const char *name) { return {QString::fromLatin1(name), Feldform::Betrag}; }
Austauschspalte k(const char *name) { return {QString::fromLatin1(name), Feldform::Kennzeichen}; }
Austauschspalte datum() { return {QStringLiteral("Datum"), Feldform::Datum}; }

} // namespace

const QList<Ereignisabschnitt> &ereignisabschnitte()
{
    // The art numbers skip 5, so art is not the list index: BEHANDLUNG is index 5 with art 6.
    static const QList<Ereignisabschnitt> liste{
        {QStringLiteral("#RINDERN#"), QStringLiteral("Rindern"), 0, {datum(), t("Bemerkung"), b("Kosten")}},
        {QStringLiteral("#BESAMUNG#"),
         QStringLiteral("Besamung"),
         1,
         {datum(), t("LNrBulle"), t("NameBulle"), k("NK"), g("BesamNr"), k("Embryo"), t("Bemerkung"), b("Kosten")}},
        {QStringLiteral("#TRAECHTIG#"),
         QStringLiteral("Traechtigkeitsfeststellung"),
         2,
         {datum(), k("Erfolgreich"), t("Diagnose"), t("Bemerkung"), b("Kosten")}},
        {QStringLiteral("#TROCKEN#"), QStringLiteral("Trockenstellung"), 3,
         {datum(), t("Diagnose"), t("Bemerkung"), b("Kosten")}},
        {QStringLiteral("#KALBUNG#"),
         QStringLiteral("Geburtenzugang"),
         4,
         {datum(), k("Geschlecht"), t("LNrKalb"), t("NameKalb"), t("LNrVater"), t("NameVater"), g("Laktation"),
          t("RasseHit"), g("VerlaufHit"), g("VerbleibHit"), g("Mehrling"), b("Gewicht"), b("Wert"), t("Diagnose"),
          k("Embryo"), t("Bemerkung"), b("Kosten")}},
        {QStringLiteral("#BEHANDLUNG#"),
         QStringLiteral("Gesundheitsdaten"),
         6,
         {datum(), t("Medikament"), b("Menge"), t("Einheit"), k("Arzt"), t("NameArzt"), t("Beleg_Nr"), t("Diagnose"),
          g("WartezeitMilch"), g("WartezeitFleisch"), t("Bemerkung"), b("Kosten")}},
    };
    return liste;
}

int abschnittsindex(const QString &zeile)
{
    const auto &liste = ereignisabschnitte();
    // Exact, case-sensitive comparison: "#rindern#" gives -1.
    for (int i = 0; i < liste.size(); ++i)
        if (liste.at(i).zeile == zeile)
            return i;
    return -1;
}

bool istAbschnittszeile(const QString &zeile)
{
    // The empty check must come first, since front() and back() need at least one character.
    return !zeile.isEmpty() && zeile.front() == u'#' && zeile.back() == u'#';
}

QString ereignisdateiname(qint64 tierId)
{
    // Tier ID 42 gives "00_42.P90".
    return QStringLiteral("00_%1.P90").arg(tierId);
}

bool istAustauschdateiname(const QString &name)
{
    // Seven is the length of "00_" plus ".P90", so "00_.P90" passes; the prefix must match exactly
    // and the animal file "00__Tiere.P90" passes too.
    return name.size() >= 7 && name.startsWith(QLatin1String("00_"))
        && name.endsWith(QLatin1String(".P90"), Qt::CaseInsensitive);
}

bool istTierdateiname(const QString &name)
{
    return name.compare(QLatin1String(Tierdateiname), Qt::CaseInsensitive) == 0;
}

QStringList austauschdateien(const QString &ordner)
{
    QStringList namen;
    // Hidden and system files are included.
    const QStringList alle = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : alle)
        if (istAustauschdateiname(name))
            namen.append(name);
    // Case-insensitive order, with ties broken by the case-sensitive comparison, so names that
    // differ only in case always come out in the same order.
    std::sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

} // namespace kerfa::handheld
