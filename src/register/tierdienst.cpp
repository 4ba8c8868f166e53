#include "tierdienst.h"

#include "core/fehlergrenze.h"
#include "core/ohrmarkenschluessel.h"
#include "core/settings.h"
#include "core/zeichensatz.h"

#include <algorithm>

namespace kerfa::tierregister {

namespace {

// The cycle columns a male does not have.
const char *const Zyklusspalten[11] = {"L_Rindern", "L_Besamung", "L_Traechtigkeit", "L_Trocken", "L_Kalbung",
                                       "N_Rindern", "N_Besamung", "N_Traechtigkeit", "N_Trocken", "N_Kalbung",
                                       "L_MLPMessung"};
const char *const Zyklustabellen[6] = {"Rindern", "Besamung", "Traechtigkeitsfeststellung",
                                       "Trockenstellung", "Geburtenzugang", "MLPDaten"};

void setze(db::Fields &f, const QString &feld, const QVariant &wert)
{
    for (auto &p : f) {
        if (p.first.compare(feld, Qt::CaseInsensitive) == 0) {
            p.second = wert;
            return;
        }
    }
    f.emplace_back(feld, wert);
}

QVariant wertVon(const db::Fields &f, const QString &feld)
{
    for (const auto &p : f)
        if (p.first.compare(feld, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

QDate datumVon(const db::Fields &f, const QString &feld)
{
    const QVariant v = wertVon(f, feld);
    return v.isNull() ? QDate() : v.toDate();
}

// The ear-tag and name columns of Tierdaten besides the animal's own tag and name.
const char *const Ohrmarkenspalten[3] = {"LNrMutter", "LNrVater", "Ersatzohrmarke"};
const char *const Namensspalten[2] = {"NameMutter", "NameVater"};

// The animal as it looks: a tag or a name typed, pasted from a web page or read from a file can
// carry characters nobody sees (core/zeichensatz.h). Its ear tags are taken as they look
// (sichtbareOhrmarke), its names by the name's rule (sichtbarerText); blanks stay where they are
// (the editor stores the tag as typed and the parents' right-aligned). The checks compare and the
// store writes the animal so.
Tier wieEsAussieht(Tier tier)
{
    tier.lebensnr = sichtbareOhrmarke(tier.lebensnr);
    tier.tierName = sichtbarerText(tier.tierName);
    for (auto &[feld, wert] : tier.weitere) {
        if (wert.typeId() != QMetaType::QString)
            continue;
        const auto ist = [&feld](const char *spalte) { return feld.compare(QLatin1String(spalte), Qt::CaseInsensitive) == 0; };
        if (std::any_of(std::begin(Ohrmarkenspalten), std::end(Ohrmarkenspalten), ist))
            wert = sichtbareOhrmarke(wert.toString());
        else if (std::any_of(std::begin(Namensspalten), std::end(Namensspalten), ist))
            wert = sichtbarerText(wert.toString());
    }
    return tier;
}

} // namespace

QDate faerseNaechsteBesamung(const Settings &s, const QDate &geburtsdatum)
{
    return geburtsdatum.isValid() ? geburtsdatum.addDays(s.tageGeburtBesamung()) : QDate();
}

QDate faerseNaechstesRindern(const Settings &s, const QDate &geburtsdatum)
{
    return geburtsdatum.isValid()
        ? geburtsdatum.addDays(s.tageGeburtBesamung() + s.tageKalbungRindern() - s.tageKalbungBesamung())
        : QDate();
}

Findings tierPruefen(db::Database &db, const Tier &eingabe)
{
    const Tier tier = wieEsAussieht(eingabe);
    Findings befunde;
    if (tier.lebensnr.trimmed().isEmpty() && tier.tierName.trimmed().isEmpty())
        befunde.add(QStringLiteral("...die Lebensnr. oder der Name muß eingegeben werden."), 0, QStringLiteral("Lebensnr"));
    // The name and the stall place are compared trimmed and without regard to case, as bound
    // values; the ear tag by its key (core/ohrmarkenschluessel.h), as the imports meet an animal:
    // "DE 09 111 00062" and "de0911100062" name the animal stored "DE0911100062". A blank tag
    // meets the animals stored without one.
    auto existiert = [&](const QString &ausdruck, const QString &wert) {
        QString sql = QStringLiteral("SELECT 1 FROM Tierdaten WHERE %1 = ?").arg(ausdruck);
        QVariantList p{wert};
        if (tier.id > 0) {
            sql += QStringLiteral(" AND ID <> ?");
            p << tier.id;
        }
        return !db.query(sql + QStringLiteral(" LIMIT 1"), p).isEmpty();
    };
    const auto text = [](const char *feld) { return QStringLiteral("TRIM(%1) COLLATE NOCASEDE").arg(QLatin1String(feld)); };
    const QString schluessel = lebensnummerSchluessel(tier.lebensnr);
    if (existiert(QStringLiteral("lebensnummerschluessel(Lebensnr)"), schluessel.isNull() ? QStringLiteral("") : schluessel))
        befunde.warn(QStringLiteral("...die Lebensnummer existiert bereits."), 0, QStringLiteral("Lebensnr"));
    if (existiert(text("TierName"), tier.tierName.trimmed()))
        befunde.warn(QStringLiteral("...der Name existiert bereits."), 0, QStringLiteral("TierName"));
    const QString stall = wertVon(tier.weitere, QStringLiteral("StallPlatz")).toString();
    if (!stall.trimmed().isEmpty() && existiert(text("StallPlatz"), stall.trimmed()))
        befunde.warn(QStringLiteral("...die Stall-/Platznr. existiert bereits."), 0, QStringLiteral("StallPlatz"));
    const QDate zugang = datumVon(tier.weitere, QStringLiteral("Zugangsdatum"));
    const QDate abgang = datumVon(tier.weitere, QStringLiteral("Abgangsdatum"));
    if (zugang.isValid() && tier.geburtsdatum.isValid() && zugang < tier.geburtsdatum)
        befunde.warn(QStringLiteral("...das Zugangsdatum liegt vor dem Geburtsdatum."), 0, QStringLiteral("Zugangsdatum"));
    if (abgang.isValid() && tier.geburtsdatum.isValid() && abgang < tier.geburtsdatum)
        befunde.warn(QStringLiteral("...das Abgangsdatum liegt vor dem Geburtsdatum."), 0, QStringLiteral("Abgangsdatum"));
    if (abgang.isValid() && zugang.isValid() && abgang < zugang)
        befunde.warn(QStringLiteral("...das Abgangsdatum liegt vor dem Zugangsdatum."), 0, QStringLiteral("Abgangsdatum"));
    return befunde;
}

TierErgebnis tierSpeichern(db::Database &db, const Settings &settings, const Tier &eingabe)
{
    const Tier tier = wieEsAussieht(eingabe);
    TierErgebnis ergebnis;
    const bool aendern = tier.id > 0;
    try {
        QVariant anzLakt;
        if (aendern) {
            const db::Recordset alt = db.query(QStringLiteral("SELECT AnzLakt FROM Tierdaten WHERE ID = ?"), {tier.id});
            if (alt.isEmpty()) {
                ergebnis.befunde.add(
                    QStringLiteral("Das Tier ist nicht mehr in der Datenbank vorhanden und wurde nicht gespeichert."));
                return ergebnis;
            }
            anzLakt = alt.valueAt(0, 0);
        }
        db::Transaction tx(db);

        db::Fields f;
        setze(f, QStringLiteral("Lebensnr"), tier.lebensnr);
        setze(f, QStringLiteral("TierName"), tier.tierName);
        setze(f, QStringLiteral("Geburtsdatum"), tier.geburtsdatum.isValid() ? QVariant(tier.geburtsdatum) : QVariant());
        for (const auto &p : tier.weitere)
            setze(f, p.first, p.second);

        const QString geschlecht =
            tier.geschlecht.trimmed().toUpper() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("W");
        setze(f, QStringLiteral("Geschlecht"), geschlecht);
        if (geschlecht == QLatin1String("M")) {
            anzLakt = 0;
            for (const char *spalte : Zyklusspalten)
                setze(f, QLatin1String(spalte), QVariant());
        }
        if (anzLakt.isNull())
            anzLakt = 0;
        setze(f, QStringLiteral("AnzLakt"), anzLakt);

        // Heifer rule: a female with a birth date and no lactation gets her first due dates.
        if (geschlecht == QLatin1String("W") && tier.geburtsdatum.isValid() && anzLakt.toInt() == 0) {
            setze(f, QStringLiteral("N_Besamung"), faerseNaechsteBesamung(settings, tier.geburtsdatum));
            setze(f, QStringLiteral("N_Rindern"), faerseNaechstesRindern(settings, tier.geburtsdatum));
        }

        qint64 id = tier.id;
        if (aendern) {
            db.update(QStringLiteral("Tierdaten"), id, f);
            if (tier.zyklusereignisseLoeschen && geschlecht == QLatin1String("M"))
                for (const char *tabelle : Zyklustabellen)
                    db.exec(QStringLiteral("DELETE FROM %1 WHERE Kennung = ?").arg(QLatin1String(tabelle)), {id});
        } else {
            id = db.insert(QStringLiteral("Tierdaten"), f);
        }
        tx.commit();
        ergebnis.id = id;
    } catch (const db::DbError &e) {
        ergebnis.befunde.add(fehlergrund(e, QStringLiteral("Das Tier")));
    }
    return ergebnis;
}

} // namespace kerfa::tierregister
