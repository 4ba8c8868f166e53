#include "mlpimport.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/numberformat.h"
#include "core/ohrmarkenschluessel.h"
#include "core/zeichensatz.h"
#include "hitadis/einlesehinweise.h"
#include "hitadis/lebensnummer.h"
#include "hitadis/pruefungstage.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace kerfa::milkrecording {

namespace hi = kerfa::hitadis;

namespace {

MlpDatei auswerten(const hi::AdisDatei &adis)
{
    MlpDatei d;
    const QString mlp = hi::nummertext(hi::EntitaetMlp);
    // Only findings about entity 880006, or about the file as a whole, concern this import.
    for (const Finding &f : adis.befunde) {
        if (!f.field.isEmpty() && f.field != mlp)
            continue;
        if (f.severity == Finding::Severity::Error)
            d.fehler.add(f);
        else
            d.hinweise.add(f);
    }
    if (d.fehler.hasErrors())
        return d;
    d.saetze = adis.saetze.value(mlp);
    if (d.saetze.isEmpty())
        return d;
    const auto verzeichnis = adis.verzeichnisse.value(mlp);
    if (!verzeichnis) {
        d.fehler.add(QStringLiteral("Die Datei enthält MLP-Datensätze (ab Zeile %1), aber keinen Definitionssatz der "
                                    "Entität 880006. Es wurde nichts eingelesen.")
                         .arg(d.saetze.first().zeilennummer()),
                     d.saetze.first().zeilennummer(), mlp);
        return d;
    }
    const hi::Verzeichniseintrag *tag = verzeichnis->eintrag(hi::ItemLebensnummer);
    if (!tag) {
        const int zeile = adis.definitionszeilen.value(mlp);
        d.fehler.add(QStringLiteral("Der Definitionssatz der Entität 880006 in Zeile %1 enthält keine Lebensnummer "
                                    "(Item 900080). Es wurde nichts eingelesen.")
                         .arg(zeile),
                     zeile, mlp);
        return d;
    }
    d.lebensnummerStart = tag->start;
    // Lines that can never give a test day are counted here, once, whatever animal they name.
    for (const hi::AdisSatz &s : std::as_const(d.saetze)) {
        if (s.hat(hi::ItemLebensnummer) && hi::pruefdatumLesen(s).isValid())
            continue;
        ++d.uebergangen;
        if (d.uebergangeneZeilen.size() < 5)
            d.uebergangeneZeilen.append(s.zeilennummer());
    }
    if (d.uebergangen > 0) {
        QStringList zeilen;
        for (int z : std::as_const(d.uebergangeneZeilen))
            zeilen << QString::number(z);
        d.hinweise.warn(QStringLiteral("%1 MLP-Datensätze werden übergangen, weil sie kein gültiges Prüfdatum oder "
                                       "keine Lebensnummer haben oder vor jedem Definitionssatz stehen (Zeile %2%3).")
                            .arg(d.uebergangen)
                            .arg(zeilen.join(QStringLiteral(", ")), d.uebergangen > zeilen.size() ? QStringLiteral(" …")
                                                                                                  : QString()),
                        d.uebergangeneZeilen.first(), mlp);
    }
    return d;
}

} // namespace

namespace {

MlpDatei lesen(const QByteArray &bytes, const QString &name)
{
    if (hi::leereDatei(bytes)) {
        MlpDatei d;
        d.fehler.add(hi::leereDateiText(name));
        return d;
    }
    return auswerten(hi::adisLesen(bytes));
}

} // namespace

MlpDatei mlpDatenLesen(const QByteArray &bytes)
{
    return lesen(bytes, {});
}

MlpDatei mlpDateiLesen(const QString &pfad)
{
    QByteArray bytes;
    QString fehler;
    if (!hi::dateiLesen(pfad, &bytes, &fehler)) {
        MlpDatei d;
        d.fehler.add(fehler);
        return d;
    }
    return lesen(bytes, QFileInfo(pfad).fileName());
}

MlpImportErgebnis mlpImportieren(AppContext &app, const MlpDatei &datei, bool umwandeln,
                                 const Fortschritt &fortschritt)
{
    MlpImportErgebnis ergebnis;
    if (!datei.importierbar()) {
        ergebnis.fehler = hi::hinweiseText(datei.fehler, {}, app.Zeilenumbruch);
        return ergebnis;
    }
    // The lines of each ear tag in file order, by the key of the tag as it is compared: 15
    // characters from the tag's start, as they look (no character without width, a no-break space
    // a blank), converted when asked. The key is every import's (lebensnummerSchluessel): blanks
    // and letter case do not count; the 15-digit national form meets the German one only when the
    // conversion is asked for.
    QHash<QString, QVector<int>> zeilenJeTag;
    for (int i = 0; i < datei.saetze.size(); ++i) {
        // Each line's ear tag stands where its own definition puts it.
        const hi::AdisSatz &satz = datei.saetze.at(i);
        const hi::Verzeichniseintrag *e = satz.verzeichnis().eintrag(hi::ItemLebensnummer);
        if (!e)
            continue;
        const QString tag = lebensnummerSchluessel(
            hi::lebensnummerindeformat(sichtbareOhrmarke(satz.feste(e->start, 15)).trimmed(), umwandeln), umwandeln);
        zeilenJeTag[tag].append(i);
    }

    struct Tier
    {
        qint64 id;
        QString lebensnr;
        bool weiblich;
    };
    QVector<Tier> tiere;
    app.db->forEachRow(QStringLiteral("SELECT ID, Lebensnr, Geschlecht FROM Tierdaten ORDER BY ID"), {},
                       [&tiere](const db::RowReader &r) {
                           tiere.append({r.integer(0), feldtext(r.value(1)),
                                         feldtext(r.value(2)) == QLatin1String("W")});
                       });

    hi::PruefungstagSpeicher speicher(*app.db);
    QSet<QString> getroffen;
    for (int t = 0; t < tiere.size(); ++t) {
        const Tier &tier = tiere.at(t);
        // A cow stored without an ear tag meets no line: the empty key of a blank line (or of
        // one holding only characters nobody sees) names no animal, and such a line is counted
        // below with the lines no cow took.
        const QString schluessel = tier.weiblich ? lebensnummerSchluessel(tier.lebensnr, umwandeln) : QString();
        if (!schluessel.isEmpty()) {
            const auto it = zeilenJeTag.constFind(schluessel);
            if (it != zeilenJeTag.cend()) {
                getroffen.insert(it.key());
                // A line is decoded where an animal takes it; only animals sharing an ear tag
                // decode one line twice, which costs less than keeping every line's values.
                for (int i : it.value()) {
                    const hi::Pruefwerte w = hi::pruefwerteLesen(datei.saetze.at(i));
                    if (!w.datum.isValid())
                        continue;
                    speicher.hinzufuegen(tier.id, tier.lebensnr, w);
                }
            }
        }
        if (fortschritt)
            fortschritt(t + 1, int(tiere.size()));
    }
    // The lines no female took; those that could never give a test day were counted by the
    // reading already.
    QVector<int> ohneTier;
    for (auto it = zeilenJeTag.cbegin(); it != zeilenJeTag.cend(); ++it)
        if (!getroffen.contains(it.key()))
            for (int i : it.value())
                if (hi::pruefdatumLesen(datei.saetze.at(i)).isValid())
                    ohneTier.append(datei.saetze.at(i).zeilennummer());
    std::sort(ohneTier.begin(), ohneTier.end());
    ergebnis.ohneTier = int(ohneTier.size());
    ergebnis.ohneTierZeilen = ohneTier.mid(0, 5);
    ergebnis.hinzugefuegt = speicher.hinzugefuegt();
    ergebnis.vorhanden = speicher.vorhanden();
    QString fehler;
    ergebnis.gespeichert = speicher.speichern(app, &fehler);
    if (!ergebnis.gespeichert) {
        ergebnis.fehler = fehler;
        ergebnis.hinzugefuegt = 0;
        ergebnis.vorhanden = 0;
    }
    return ergebnis;
}

QString keineMlpDatensaetzeText()
{
    return QStringLiteral("Es wurden keine MLP-Datensätze im ADIS/ADR-Format gefunden!");
}

QString gefundenText(int anzahl)
{
    return QStringLiteral("Es wurden insgesamt %1 MLP-Datensätze gefunden.").arg(anzahl);
}

QString eingelesenText(int hinzugefuegt, int vorhanden)
{
    return QStringLiteral("Es wurden insgesamt %1 Datensätze eingelesen. %2 Datensätze waren bereits vorhanden.")
        .arg(hinzugefuegt)
        .arg(vorhanden);
}

QString ergebnisText(const MlpImportErgebnis &ergebnis, const QString &z)
{
    QString t = eingelesenText(ergebnis.hinzugefuegt, ergebnis.vorhanden);
    if (ergebnis.ohneTier > 0) {
        QStringList zeilen;
        for (int n : ergebnis.ohneTierZeilen)
            zeilen << QString::number(n);
        t += z + z
            + QStringLiteral("%1 MLP-Datensätze passen zu keinem Tier: Keine Kuh des Bestands trägt ihre Lebensnummer "
                             "(Zeile %2%3).")
                  .arg(ergebnis.ohneTier)
                  .arg(zeilen.join(QStringLiteral(", ")),
                       ergebnis.ohneTier > zeilen.size() ? QStringLiteral(" …") : QString());
    }
    return t;
}

} // namespace kerfa::milkrecording
