// Herd import, writing: the animals with their events in one transaction, the conversion of the
// stored ear tags and the renumbering of inseminations and calvings. Reading is in
// herdimportlesen.cpp, the window's texts in herdimporttexte.cpp.

#include "herdimport.h"

#include "lebensnummer.h"
#include "pruefungstage.h"

#include "booking/dienst.h"
#include "booking/kinds.h"
#include "core/appcontext.h"
#include "core/clock.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/kxsubs.h"
#include "core/ohrmarkenschluessel.h"
#include "core/settings.h"
#include "core/zeichensatz.h"
#include "register/tierdienst.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace kerfa::hitadis {

namespace {

// Column widths of the stored texts.
constexpr int BreiteLebensnr = 16;
constexpr int BreiteName = 10;
constexpr int BreiteStallPlatz = 10;

QString feld(const QStringList &felder, int spalte)
{
    return spalte >= 0 && spalte < felder.size() ? felder.at(spalte) : QString();
}

// The first `anzahl` units of a text for a column of that width; a character outside the basic
// plane (two units) is never cut in two.
QString links(const QString &text, int anzahl)
{
    QString t = text.left(anzahl);
    if (!t.isEmpty() && t.size() == anzahl && t.back().isHighSurrogate())
        t.chop(1);
    return t;
}

// An ear tag of the file as it is stored and compared: as it looks (sichtbareOhrmarke: a format
// character such as a U+FEFF or a soft hyphen, which a tag copied from a web page or a spreadsheet
// can carry, is dropped, a no-break space or a tab is a blank, full-width digits are digits),
// without blanks at either end, cut to `laenge` characters when given, in the German form when the
// run converts, in capitals.
QString ohrmarke(const QString &text, bool de, int laenge = -1)
{
    QString marke = sichtbareOhrmarke(text).trimmed();
    if (laenge >= 0)
        marke.truncate(laenge);
    return grossCp1252(lebensnummerindeformat(marke, de));
}

// The date of a HIT field ("TT.MM.JJJJ"); invalid when it is none.
QDate hitDatum(const QString &text)
{
    return datumlesen(text.trimmed());
}

// The date in the 8 characters at an item's start, whatever width the definition gives it.
QDate adisDatum(const AdisSatz &s, const Verzeichniseintrag &e)
{
    return datumDekodierenAlsDatum(s.feste(e.start, 8));
}

// A whole value: blanks ignored, digits up to the first other character; false when it does not
// fit a 16-bit column.
bool kurzeGanzzahl(const QString &text, qint64 *wert)
{
    qint64 n = 0;
    bool ziffern = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        ziffern = true;
        n = n * 10 + (c.unicode() - '0');
        if (n > std::numeric_limits<qint16>::max())
            return false;
    }
    *wert = ziffern ? n : 0;
    return true;
}

using Tageschluessel = QPair<qint64, qint64>;   // (Kennung, Julian day)

// What the run knows of one animal of Tierdaten.
struct TierStand
{
    qint64 id = 0;
    QString lebensnr;
    QString tierName;
    QDate geburtsdatum;
    QString geschlecht;
    QDate lBesamung, lKalbung;        // as stored
    QDate neuBesamung, neuKalbung;    // raised in this run
};

// One insemination of the database or of this run.
struct Besamungsstand
{
    qint64 reihenfolge = 0;   // its ID, or for a new row the ID it will get after the stored ones
    QDate datum;
    QString lnrBulle, nameBulle;
    qint64 besamNr = -1;      // as stored; -1 for none
    qint64 gespeichertId = 0; // stored row; 0 for a new one
    int buchung = -1;         // index of its booking in this run, -1 when none yet
};

class Import
{
public:
    Import(AppContext &ctx, const HerdimportDaten &daten, const HerdimportOptionen &optionen,
           const Fortschritt &fortschritt)
        : m_ctx(ctx), m_db(*ctx.db), m_daten(daten), m_opt(optionen), m_fortschritt(fortschritt),
          m_pruefungstage(*ctx.db)
    {
        m_arbeitsdatum = datumlesen(ctx.Arbeitsdatum);
        if (!m_arbeitsdatum.isValid() && ctx.clock)
            m_arbeitsdatum = ctx.clock->today();
        const QString eigene = ctx.settings ? ctx.settings->eigeneBetriebsnummer() : QString();
        m_betriebsnummer = eigene.size() == 12 ? eigene : QString();
        tiereLaden();
        besamungenLaden();
        kalbungenLaden();
    }

    HerdimportErgebnis ausfuehren()
    {
        if (m_daten.format == Einleseformat::Adis)
            adis();
        else
            hit();
        schreiben();
        return m_e;
    }

private:
    // ---- what is stored ----

    void tiereLaden()
    {
        m_db.forEachRow(QStringLiteral("SELECT ID, Lebensnr, TierName, Geburtsdatum, Geschlecht, L_Besamung, L_Kalbung "
                                       "FROM Tierdaten ORDER BY ID"),
                        {}, [this](const db::RowReader &r) {
                            TierStand t;
                            t.id = r.integer(0);
                            t.lebensnr = r.value(1).toString();
                            t.tierName = r.value(2).toString();
                            t.geburtsdatum = r.date(3);
                            t.geschlecht = r.value(4).toString();
                            t.lBesamung = r.date(5);
                            t.lKalbung = r.date(6);
                            const QString schluessel = lebensnummerSchluessel(t.lebensnr);
                            m_tiere.append(t);
                            // The lowest ID of a key wins.
                            if (!schluessel.isEmpty() && !m_tierJeSchluessel.contains(schluessel))
                                m_tierJeSchluessel.insert(schluessel, int(m_tiere.size()) - 1);
                        });
    }

    void besamungenLaden()
    {
        qint64 hoechste = 0;
        m_db.forEachRow(QStringLiteral("SELECT ID, Kennung, Datum, LNrBulle, NameBulle, BesamNr FROM Besamung "
                                       "WHERE Kennung IS NOT NULL ORDER BY ID"),
                        {}, [&](const db::RowReader &r) {
                            Besamungsstand b;
                            b.gespeichertId = b.reihenfolge = r.integer(0);
                            hoechste = qMax(hoechste, b.gespeichertId);
                            b.datum = r.date(2);
                            b.lnrBulle = r.value(3).toString();
                            b.nameBulle = r.value(4).toString();
                            b.besamNr = r.isNull(5) ? -1 : r.integer(5);
                            const qint64 kennung = r.integer(1);
                            m_besamungen.append(b);
                            const int i = int(m_besamungen.size()) - 1;
                            m_besamungenJeTier[kennung].append(i);
                            if (b.datum.isValid()) {
                                const Tageschluessel k{kennung, b.datum.toJulianDay()};
                                if (!m_besamungJeTag.contains(k))
                                    m_besamungJeTag.insert(k, i);
                            }
                        });
        m_naechsteReihenfolge = qMax<qint64>(hoechste, m_db.scalar(QStringLiteral(
                                                              "SELECT seq FROM sqlite_sequence WHERE name = 'Besamung'"))
                                                              .toLongLong())
            + 1;
    }

    void kalbungenLaden()
    {
        m_db.forEachRow(QStringLiteral("SELECT Kennung, Datum, LNrKalb FROM Geburtenzugang "
                                       "WHERE Kennung IS NOT NULL AND Datum IS NOT NULL"),
                        {}, [this](const db::RowReader &r) {
                            const QDate d = r.date(1);
                            if (d.isValid())
                                m_kaelberJeTag[{r.integer(0), d.toJulianDay()}].append(
                                    ohrmarke(r.value(2).toString(), false));
                        });
    }

    // ---- animals ----

    // The stored animal of a key, or -1.
    int tierSuchen(const QString &lebensnr) const { return m_tierJeSchluessel.value(lebensnummerSchluessel(lebensnr), -1); }

    // Stores the animal through the register's service; the heifer dates follow its rule.
    qint64 tierSpeichernOderWerfen(const Tier &tier)
    {
        const TierErgebnis r = tierSpeichern(m_db, *m_ctx.settings, tier);
        if (!r.gespeichert())
            throw db::DbError(QStringLiteral("Das Tier %1 konnte nicht gespeichert werden.").arg(tier.lebensnr)
                              + m_ctx.Zeilenumbruch + r.befunde.texts().join(m_ctx.Zeilenumbruch));
        return r.id;
    }

    static db::Fields neueTierfelder()
    {
        db::Fields f;
        for (const char *spalte : {"StallPlatz", "Selektiert", "Gruppe", "Rasse", "Linie", "Tierbeurteilung", "LNrMutter",
                                   "NameMutter", "RasseMutter", "LNrVater", "NameVater", "RasseVater", "Herkunft",
                                   "Abnehmer", "Abgangsursache", "Ersatzohrmarke", "Abgangsart_bei_Tod", "NotizText",
                                   "Kennzeichen"})
            f.emplace_back(QLatin1String(spalte), QString());
        for (const char *spalte : {"Zugangsgewicht", "Einkaufspreis", "Abgangsgewicht", "Verkaufspreis"})
            f.emplace_back(QLatin1String(spalte), 0);
        return f;
    }

    static void setzen(db::Fields &f, const QString &spalte, const QVariant &wert)
    {
        for (auto &p : f)
            if (p.first == spalte) {
                p.second = wert;
                return;
            }
        f.emplace_back(spalte, wert);
    }

    // Index into m_tiere of the animal stored for this ear tag.
    int tierMerken(int index, const Tier &tier, qint64 id)
    {
        if (index < 0) {
            TierStand t;
            t.id = id;
            m_tiere.append(t);
            index = int(m_tiere.size()) - 1;
            // As in tiereLaden: a tag without a key names no animal.
            if (const QString schluessel = lebensnummerSchluessel(tier.lebensnr); !schluessel.isEmpty())
                m_tierJeSchluessel.insert(schluessel, index);
        }
        TierStand &t = m_tiere[index];
        t.lebensnr = tier.lebensnr;
        t.tierName = tier.tierName;
        t.geburtsdatum = tier.geburtsdatum;
        t.geschlecht = tier.geschlecht;
        // The register's rule empties a male's cycle dates: his last-event dates start afresh.
        if (tier.geschlecht.trimmed().toUpper() == QLatin1String("M"))
            t.lBesamung = t.lKalbung = QDate();
        return index;
    }

    Tier tierwert(int index) const
    {
        Tier tier;
        if (index >= 0) {
            const TierStand &t = m_tiere.at(index);
            tier.id = t.id;
            tier.tierName = t.tierName;
            tier.geburtsdatum = t.geburtsdatum;
            tier.geschlecht = t.geschlecht;
        } else {
            tier.geschlecht = QStringLiteral("W");
            tier.weitere = neueTierfelder();
            setzen(tier.weitere, QStringLiteral("Betriebsnummer"), m_betriebsnummer);
        }
        return tier;
    }

    void adis()
    {
        const bool de = m_opt.deFormat;
        // The lines of a file meet its animals by the key under which the register matches ear
        // tags (lebensnummerSchluessel): "DE0911100061", "276000911100061" and "de 09 111 00061"
        // name the animal "DE 09 111 00061", whatever the spelling of each line.
        const auto schluessel = [de](const QString &tag) { return lebensnummerSchluessel(ohrmarke(tag, de)); };
        // The departure date of each ear tag: the last 880003 line of the tag decides.
        QHash<QString, QDate> abgang;
        for (const AdisSatz &s : m_daten.abgaenge) {
            QDate d;
            if (const Verzeichniseintrag *e = s.verzeichnis().eintrag(ItemAbgangsdatum))
                d = datumDekodierenAlsDatum(ausschnitt(s.text(), e->start, e->breite).left(8));
            abgang.insert(schluessel(s.wert(ItemLebensnummer)), d);
        }
        // The event lines of each ear tag, grouped once by the key of the 15 characters at the
        // tag's start.
        auto gruppieren = [&schluessel](const QVector<AdisSatz> &saetze) {
            QHash<QString, QVector<int>> jeTag;
            for (int i = 0; i < saetze.size(); ++i) {
                const AdisSatz &s = saetze.at(i);
                const Verzeichniseintrag *e = s.verzeichnis().eintrag(ItemLebensnummer);
                jeTag[schluessel(s.feste(e->start, 15))].append(i);
            }
            return jeTag;
        };
        const auto besamungenJeTag = gruppieren(m_daten.besamungen);
        const auto kalbungenJeTag = gruppieren(m_daten.kalbungen);
        const auto mlpJeTag = gruppieren(m_daten.mlp);
        // The keys of the ear tags whose events are passed over with their animal.
        QSet<QString> abgegangeneTiere;
        QSet<QString> betriebsfremdeTiere;
        for (const QString &t : m_daten.betriebsfremdeTiere)
            betriebsfremdeTiere.insert(schluessel(t));
        // Bull names of the bull entity by their ear tag as it looks (its blanks as written, a
        // no-break space one of them); the last line counts.
        QHash<QString, QString> bullen;
        for (const AdisSatz &s : m_daten.bullen)
            if (s.hat(ItemBullenname) && !s.textWert(ItemBullenname).isEmpty())
                bullen.insert(grossCp1252(sichtbareOhrmarke(s.wert(ItemLebensnummer))), s.textWert(ItemBullenname));

        // The event lines that an imported animal took, whatever became of them.
        std::vector<bool> besamungGenommen(m_daten.besamungen.size()), kalbungGenommen(m_daten.kalbungen.size()),
            mlpGenommen(m_daten.mlp.size());
        for (qsizetype n = 0; n < m_daten.stammdaten.size(); ++n) {
            const AdisSatz &s = m_daten.stammdaten.at(n);
            const Zeilenort ort = m_daten.ort(m_daten.stammdaten, n);
            ++m_e.tierzeilen;
            const QString roh = s.wert(ItemLebensnummer);
            const QString tierschluessel = schluessel(roh);
            const QDate abgangsdatum = abgang.value(tierschluessel);
            const bool ohneNummer = keinWert(roh);
            if (abgangsdatum.isValid() && !m_opt.abgegangene) {
                m_e.abgegangen.merken(ort);
                abgegangeneTiere.insert(tierschluessel);
                continue;
            }
            const QString lebensnr = ohneNummer ? QString() : ohrmarke(roh, de);
            if (lebensnr.isEmpty()) {
                m_e.ohneLebensnummer.merken(ort);
                continue;
            }
            if (lebensnr.size() > BreiteLebensnr) {
                m_e.lebensnummerZuLang.merken(ort);
                continue;
            }
            int index = tierSuchen(lebensnr);
            Tier tier = tierwert(index);
            if (index < 0)
                ++m_e.neueTiere;
            else
                ++m_e.vorhandeneTiere;
            tier.lebensnr = lebensnr;
            if (abgangsdatum.isValid())
                setzen(tier.weitere, QStringLiteral("Abgangsdatum"), abgangsdatum);

            // The items in the order of the definition; a blank value, and one the file marks as
            // unknown ("?") or not delivered ("|"), keeps what is stored.
            for (const Verzeichniseintrag &e : s.verzeichnis().eintraege()) {
                const QString wert = feldOderLeer(ausschnitt(s.text(), e.start, e.breite));
                const int item = e.item.toInt();
                if (item == ItemName) {
                    // A U+FEFF the reader keeps in the line as a position is no letter of the name.
                    const QString name = links(sichtbarerText(wert).trimmed(), BreiteName);
                    if (!name.isEmpty())
                        tier.tierName = name;
                } else if (item == ItemStallPlatz) {
                    const QString platz = wert.trimmed().right(BreiteStallPlatz);
                    if (!platz.isEmpty())
                        setzen(tier.weitere, QStringLiteral("StallPlatz"), platz);
                } else if (item == ItemGeburtsdatum) {
                    const QDate d = datumDekodierenAlsDatum(wert.left(8));
                    if (d.isValid()) {
                        tier.geburtsdatum = d;
                    } else if (!tier.geburtsdatum.isValid()) {
                        tier.geburtsdatum = m_arbeitsdatum;
                        ++m_e.geburtsdatumErsetzt;
                    }
                } else if (item == ItemGeschlecht) {
                    if (!wert.trimmed().isEmpty())
                        tier.geschlecht = wert.startsWith(QLatin1Char('2')) ? QStringLiteral("W") : QStringLiteral("M");
                } else if (item == ItemRasse) {
                    QString code = wert;
                    if (code.startsWith(QLatin1Char(' ')) || code.startsWith(QLatin1Char('0')))
                        code = code.right(1);
                    if (!code.trimmed().isEmpty())
                        setzen(tier.weitere, QStringLiteral("Rasse"), hitrassetext(code));
                } else if (item == ItemLnrMutter || item == ItemLnrVater) {
                    // Stored in capitals, as the animal's own ear tag is.
                    const QString nummer = ohrmarke(wert, de);
                    if (!nummer.isEmpty() && nummer.size() <= BreiteLebensnr)
                        setzen(tier.weitere, item == ItemLnrMutter ? QStringLiteral("LNrMutter") : QStringLiteral("LNrVater"),
                               nummer);
                }
            }
            const qint64 id = tierSpeichernOderWerfen(tier);
            index = tierMerken(index, tier, id);

            if (m_opt.besamungen)
                for (int i : besamungenJeTag.value(tierschluessel)) {
                    besamungGenommen[i] = true;
                    besamung(index, m_daten.besamungen.at(i), m_daten.ort(m_daten.besamungen, i), bullen);
                }
            if (m_opt.kalbungen)
                for (int i : kalbungenJeTag.value(tierschluessel)) {
                    kalbungGenommen[i] = true;
                    adisKalbung(index, m_daten.kalbungen.at(i), m_daten.ort(m_daten.kalbungen, i));
                }
            if (m_opt.mlp)
                for (int i : mlpJeTag.value(tierschluessel)) {
                    mlpGenommen[i] = true;
                    pruefung(index, m_daten.mlp.at(i), m_daten.ort(m_daten.mlp, i));
                }
            fortschritt();
        }

        // Every event line of a chosen kind that no imported animal took is counted: with its
        // departed animal, with its animal refused by the farm test, or for want of an animal.
        auto nichtGenommen = [&](const QVector<AdisSatz> &saetze, const QHash<QString, QVector<int>> &jeTag,
                                 const std::vector<bool> &genommen) {
            for (auto it = jeTag.cbegin(); it != jeTag.cend(); ++it)
                for (int i : it.value()) {
                    if (genommen[i])
                        continue;
                    Uebergangen &grund = abgegangeneTiere.contains(it.key())     ? m_e.abgegangeneEreignisse
                                         : betriebsfremdeTiere.contains(it.key()) ? m_e.betriebsfremdeEreignisse
                                                                                  : m_e.ohneTier;
                    grund.merken(m_daten.ort(saetze, i));
                }
        };
        if (m_opt.besamungen)
            nichtGenommen(m_daten.besamungen, besamungenJeTag, besamungGenommen);
        if (m_opt.kalbungen)
            nichtGenommen(m_daten.kalbungen, kalbungenJeTag, kalbungGenommen);
        if (m_opt.mlp)
            nichtGenommen(m_daten.mlp, mlpJeTag, mlpGenommen);
    }

    void besamung(int index, const AdisSatz &s, const Zeilenort &ort, const QHash<QString, QString> &bullen)
    {
        TierStand &tier = m_tiere[index];
        QDate datum;
        QString bulle, nummer, name;
        for (const Verzeichniseintrag &e : s.verzeichnis().eintraege()) {
            const int item = e.item.toInt();
            // "?" and "|" are no value: an unknown bull's name is taken from entity 880014.
            const QString wert = feldOderLeer(ausschnitt(s.text(), e.start, e.breite));
            if (item == ItemBesamungsdatum)
                datum = adisDatum(s, e);
            else if (item == ItemLnrBulle)
                bulle = wert;
            else if (item == ItemBesamungsnummer)
                nummer = wert;
            else if (item == ItemNameBulle)
                name = wert;
            else if (item == ItemBullenname)
                name = wert.left(10).trimmed();
        }
        if (name.trimmed().isEmpty() && !bulle.trimmed().isEmpty())
            name = bullen.value(grossCp1252(sichtbareOhrmarke(bulle)), name);
        if (!datum.isValid()) {
            m_e.ohneDatum.merken(ort);
            return;
        }
        qint64 besamNr = 0;
        if (!kurzeGanzzahl(nummer, &besamNr)) {
            m_e.ungueltigeZahlen.merken(ort);
            return;
        }
        // Stored in capitals, as the animals' ear tags are.
        const QString lnrBulle = ohrmarke(bulle, m_opt.deFormat);
        if (lnrBulle.size() > BreiteLebensnr) {
            m_e.bullennummerZuLang.merken(ort);
            return;
        }
        const QString nameBulle = links(name.trimmed(), BreiteName);
        anheben(tier.neuBesamung, tier.lBesamung, datum);

        const Tageschluessel k{tier.id, datum.toJulianDay()};
        auto vorhanden = m_besamungJeTag.constFind(k);
        if (vorhanden == m_besamungJeTag.cend()) {
            ++m_e.neueBesamungen;
            Besamungsstand b;
            b.reihenfolge = m_naechsteReihenfolge++;
            b.datum = datum;
            b.lnrBulle = lnrBulle;
            b.nameBulle = nameBulle;
            booking::Buchung buchung;
            buchung.kind = 1;
            buchung.animalId = tier.id;
            buchung.lebensnr = tier.lebensnr;
            buchung.datum = datum;
            buchung.felder = {{QStringLiteral("LNrBulle"), lnrBulle},      {QStringLiteral("NameBulle"), nameBulle},
                              {QStringLiteral("BesamNr"), besamNr},        {QStringLiteral("NK"), QStringLiteral("K")},
                              {QStringLiteral("Embryo"), QStringLiteral("N")}, {QStringLiteral("Bemerkung"), QString()},
                              {QStringLiteral("Kosten"), 0}};
            b.buchung = int(m_besamungsbuchungen.size());
            m_besamungsbuchungen.append(buchung);
            m_besamungen.append(b);
            const int i = int(m_besamungen.size()) - 1;
            m_besamungenJeTier[tier.id].append(i);
            m_besamungJeTag.insert(k, i);
            return;
        }
        ++m_e.vorhandeneBesamungen;
        Besamungsstand &b = m_besamungen[vorhanden.value()];
        // The file's bull never blanks out the one stored.
        const QString neuLnr = lnrBulle.isEmpty() ? b.lnrBulle : lnrBulle;
        const QString neuName = nameBulle.isEmpty() ? b.nameBulle : nameBulle;
        // A stored row the file does not change is left alone.
        if (b.buchung < 0 && neuLnr == b.lnrBulle && neuName == b.nameBulle && besamNr == b.besamNr)
            return;
        b.lnrBulle = neuLnr;
        b.nameBulle = neuName;
        b.besamNr = besamNr;
        if (b.buchung < 0) {
            booking::Buchung buchung;
            buchung.kind = 1;
            buchung.animalId = tier.id;
            buchung.lebensnr = tier.lebensnr;
            buchung.datum = datum;
            buchung.changeId = b.gespeichertId;
            b.buchung = int(m_besamungsbuchungen.size());
            m_besamungsbuchungen.append(buchung);
        }
        booking::Buchung &buchung = m_besamungsbuchungen[b.buchung];
        setzen(buchung.felder, QStringLiteral("LNrBulle"), b.lnrBulle);
        setzen(buchung.felder, QStringLiteral("NameBulle"), b.nameBulle);
        setzen(buchung.felder, QStringLiteral("BesamNr"), besamNr);
    }

    // The sire of a calving: the last insemination strictly before it, by date and then ID.
    const Besamungsstand *vaterSuchen(qint64 tierId, const QDate &kalbung) const
    {
        const Besamungsstand *letzte = nullptr;
        for (int i : m_besamungenJeTier.value(tierId)) {
            const Besamungsstand &b = m_besamungen.at(i);
            if (!b.datum.isValid() || b.datum >= kalbung)
                continue;
            if (!letzte || b.datum > letzte->datum || (b.datum == letzte->datum && b.reihenfolge > letzte->reihenfolge))
                letzte = &b;
        }
        return letzte;
    }

    void adisKalbung(int index, const AdisSatz &s, const Zeilenort &ort)
    {
        TierStand &tier = m_tiere[index];
        QDate datum;
        for (const Verzeichniseintrag &e : s.verzeichnis().eintraege())
            if (e.item.toInt() == ItemKalbedatum)
                datum = adisDatum(s, e);
        if (!datum.isValid()) {
            m_e.ohneDatum.merken(ort);
            return;
        }
        anheben(tier.neuKalbung, tier.lKalbung, datum);
        QStringList &kaelber = m_kaelberJeTag[{tier.id, datum.toJulianDay()}];
        if (!kaelber.isEmpty()) {
            ++m_e.vorhandeneKalbungen;
            return;
        }
        ++m_e.neueKalbungen;
        kaelber.append(QString());
        const Besamungsstand *vater = vaterSuchen(tier.id, datum);
        kalbungBuchen(tier, datum, {{QStringLiteral("Geschlecht"), QStringLiteral("W")},
                                    {QStringLiteral("LNrKalb"), QString()},
                                    {QStringLiteral("NameKalb"), QString()},
                                    {QStringLiteral("LNrVater"), vater ? vater->lnrBulle : QString()},
                                    {QStringLiteral("NameVater"), vater ? vater->nameBulle : QString()},
                                    {QStringLiteral("Laktation"), 1},
                                    {QStringLiteral("RasseHit"), QString()},
                                    {QStringLiteral("VerlaufHit"), 0},
                                    {QStringLiteral("VerbleibHit"), 0},
                                    {QStringLiteral("Mehrling"), 1},
                                    {QStringLiteral("Gewicht"), 0},
                                    {QStringLiteral("Wert"), 0},
                                    {QStringLiteral("Kosten"), 0},
                                    {QStringLiteral("Embryo"), QStringLiteral("N")},
                                    {QStringLiteral("Bemerkung"), QString()}});
    }

    void kalbungBuchen(const TierStand &tier, const QDate &datum, db::Fields felder)
    {
        booking::Buchung b;
        b.kind = 4;
        b.animalId = tier.id;
        b.lebensnr = tier.lebensnr;
        b.datum = datum;
        b.felder = std::move(felder);
        m_kalbungsbuchungen.append(std::move(b));
    }

    void pruefung(int index, const AdisSatz &s, const Zeilenort &ort)
    {
        const Pruefwerte w = pruefwerteLesen(s);
        if (!w.datum.isValid()) {
            m_e.ohneDatum.merken(ort);
            return;
        }
        // Zellzahl and Harnstoff are LONG columns.
        if (w.zellzahl.value_or(0) > std::numeric_limits<qint32>::max()
            || w.harnstoff.value_or(0) > std::numeric_limits<qint32>::max()) {
            m_e.ungueltigeZahlen.merken(ort);
            return;
        }
        const TierStand &tier = m_tiere.at(index);
        m_pruefungstage.hinzufuegen(tier.id, tier.lebensnr, w);
    }

    // ---- HIT ----

    void hit()
    {
        const bool de = m_opt.deFormat;
        const HitSpalten &sp = m_daten.bestandSpalten;
        const int bestandBreite = std::max({sp.lom, sp.geburt, sp.rasse, sp.geschl, sp.lommutter, sp.zugadat, sp.abgadat}) + 1;

        // The births of each dam, grouped once by the key of the dam's converted ear tag, as every
        // import meets an animal (lebensnummerSchluessel: "DE0911100072" names the animal
        // "DE 09 111 00072"): the line's fields and its place in the list.
        QHash<QString, QVector<QPair<QStringList, int>>> geburtenJeMutter;
        const HitSpalten &gs = m_daten.geburtenSpalten;
        const bool geburten = m_opt.kalbungen && m_daten.geburtenlisteGelesen && gs.geburtenVollstaendig();
        if (geburten) {
            const int breite = std::max({gs.lom, gs.datum, gs.lommutt, gs.rasse, gs.mehrling, gs.geschl}) + 1;
            for (int i = 0; i < m_daten.hitGeburten.size(); ++i) {
                const Eingabezeile &z = m_daten.hitGeburten.at(i);
                const QStringList felder = z.text.split(QLatin1Char(';'));
                if (felder.size() < breite) {
                    m_e.kurzeZeilen.merken({z.datei, z.zeile});
                    continue;
                }
                geburtenJeMutter[lebensnummerSchluessel(ohrmarke(feld(felder, gs.lommutt), de))]
                    .append({felder, i});
            }
        } else if (m_opt.kalbungen) {
            for (const Eingabezeile &z : m_daten.hitGeburten)
                m_e.geburtenOhneSpalten.merken({z.datei, z.zeile});
        }
        // The keys of the dams whose births were taken, and of those passed over as departed.
        QSet<QString> mitGeburten;
        QSet<QString> abgegangeneTiere;

        for (const Eingabezeile &z : m_daten.hitTiere) {
            ++m_e.tierzeilen;
            const Zeilenort ort{z.datei, z.zeile};
            const QStringList felder = z.text.split(QLatin1Char(';'));
            if (felder.size() < bestandBreite) {
                m_e.kurzeZeilen.merken(ort);
                continue;
            }
            const QDate abgangsdatum = hitDatum(feld(felder, sp.abgadat));
            if (abgangsdatum.isValid() && !m_opt.abgegangene) {
                m_e.abgegangen.merken(ort);
                abgegangeneTiere.insert(lebensnummerSchluessel(ohrmarke(feld(felder, sp.lom), de, BreiteLebensnr)));
                continue;
            }
            const QString lebensnr = ohrmarke(feld(felder, sp.lom), de, BreiteLebensnr);
            if (lebensnr.isEmpty()) {
                m_e.ohneLebensnummer.merken(ort);
                continue;
            }
            int index = tierSuchen(lebensnr);
            Tier tier = tierwert(index);
            tier.lebensnr = lebensnr;
            if (index < 0) {
                ++m_e.neueTiere;
                tier.tierName.clear();
                tier.geschlecht = feld(felder, sp.geschl).trimmed() == QLatin1String("1") ? QStringLiteral("M")
                                                                                         : QStringLiteral("W");
                setzen(tier.weitere, QStringLiteral("Rasse"), hitrassetext(feld(felder, sp.rasse).trimmed()));
                const QDate geburt = hitDatum(feld(felder, sp.geburt));
                tier.geburtsdatum = geburt.isValid() ? geburt : QDate(1996, 1, 1);
                setzen(tier.weitere, QStringLiteral("LNrMutter"), ohrmarke(feld(felder, sp.lommutter), de, BreiteLebensnr));
                const QDate zugang = hitDatum(feld(felder, sp.zugadat));
                if (zugang.isValid())
                    setzen(tier.weitere, QStringLiteral("Zugangsdatum"), zugang);
            } else {
                ++m_e.vorhandeneTiere;
            }
            if (abgangsdatum.isValid())
                setzen(tier.weitere, QStringLiteral("Abgangsdatum"), abgangsdatum);
            const qint64 id = tierSpeichernOderWerfen(tier);
            index = tierMerken(index, tier, id);
            if (geburten) {
                const QString schluessel = lebensnummerSchluessel(lebensnr);
                mitGeburten.insert(schluessel);
                for (const auto &g : geburtenJeMutter.value(schluessel)) {
                    const Eingabezeile &geburt = m_daten.hitGeburten.at(g.second);
                    hitGeburt(index, g.first, {geburt.datei, geburt.zeile});
                }
            }
            fortschritt();
        }
        // Births whose dam was not imported: with their departed dam, or for want of one.
        for (auto it = geburtenJeMutter.cbegin(); it != geburtenJeMutter.cend(); ++it) {
            if (mitGeburten.contains(it.key()))
                continue;
            Uebergangen &grund = abgegangeneTiere.contains(it.key()) ? m_e.abgegangeneEreignisse : m_e.ohneTier;
            for (const auto &g : it.value()) {
                const Eingabezeile &z = m_daten.hitGeburten.at(g.second);
                grund.merken({z.datei, z.zeile});
            }
        }
    }

    void hitGeburt(int index, const QStringList &felder, const Zeilenort &ort)
    {
        const HitSpalten &gs = m_daten.geburtenSpalten;
        const bool de = m_opt.deFormat;
        TierStand &tier = m_tiere[index];
        const QDate datum = hitDatum(feld(felder, gs.datum));
        if (!datum.isValid()) {
            m_e.ohneDatum.merken(ort);
            return;
        }
        anheben(tier.neuKalbung, tier.lKalbung, datum);
        const QString kalb = ohrmarke(feld(felder, gs.lom), de, BreiteLebensnr);
        // One calving per calf: a calving of that day with this calf, or without a calf's number
        // (booked by hand), is the same; a second calf of the day is a twin. The calf's ear tag is
        // stored as it looks, in capitals, and meets the stored ones so (also one an earlier
        // import stored with a no-break space).
        QStringList &kaelber = m_kaelberJeTag[{tier.id, datum.toJulianDay()}];
        if (kaelber.contains(kalb) || kaelber.contains(QString())) {
            ++m_e.vorhandeneKalbungen;
            return;
        }
        ++m_e.neueKalbungen;
        kaelber.append(kalb);
        const QString mehrling = feld(felder, gs.mehrling).left(1);
        const int anzahlKaelber = mehrling.size() == 1 && mehrling.at(0).isDigit() ? mehrling.at(0).digitValue() : 0;
        kalbungBuchen(tier, datum,
                      {{QStringLiteral("Geschlecht"),
                        gs.geschl >= 0 && feld(felder, gs.geschl).trimmed() == QLatin1String("1") ? QStringLiteral("M")
                                                                                                  : QStringLiteral("W")},
                       {QStringLiteral("LNrKalb"), kalb},
                       {QStringLiteral("NameKalb"), QString()},
                       {QStringLiteral("Laktation"), 1},
                       {QStringLiteral("RasseHit"), gs.rasse >= 0 ? hitrassetext(feld(felder, gs.rasse).trimmed()) : QString()},
                       {QStringLiteral("VerlaufHit"), 0},
                       {QStringLiteral("Mehrling"), anzahlKaelber},
                       {QStringLiteral("Kosten"), 0},
                       {QStringLiteral("Gewicht"), 0},
                       {QStringLiteral("Wert"), 0},
                       {QStringLiteral("Bemerkung"), QString()},
                       {QStringLiteral("VerbleibHit"), 0},
                       {QStringLiteral("Embryo"), QStringLiteral("N")},
                       {QStringLiteral("LNrVater"), QString()},
                       {QStringLiteral("NameVater"), QString()}});
    }

    // ---- common ----

    // A last-event date is only ever raised.
    static void anheben(QDate &neu, const QDate &gespeichert, const QDate &datum)
    {
        const QDate bisher = neu.isValid() ? neu : gespeichert;
        if (!bisher.isValid() || datum > bisher)
            neu = datum;
    }

    void fortschritt()
    {
        ++m_fertig;
        if (m_fortschritt)
            m_fortschritt(m_fertig, m_daten.anzahlTiere());
    }

    void schreiben()
    {
        // Into a herd that holds few of them yet, the events are written with their tables'
        // indexes set aside and made again once.
        db::IndexPause besamungen(m_db, booking::kindSpec(1).table, m_besamungsbuchungen.size());
        db::IndexPause kalbungen(m_db, booking::kindSpec(4).table, m_kalbungsbuchungen.size());
        for (const QList<booking::Buchung> *buchungen : {&m_besamungsbuchungen, &m_kalbungsbuchungen}) {
            if (buchungen->isEmpty())
                continue;
            // Rows only: the herd import books no straw, no ear tag and no birth notice.
            const booking::StoreResult r = booking::buchungenSpeichern(m_ctx, *buchungen, booking::Nebenwirkungen{});
            if (r.outcome != booking::StoreResult::Outcome::Stored)
                throw db::DbError(r.failure);
        }
        besamungen.finish();
        kalbungen.finish();
        m_e.neueMlp = m_pruefungstage.hinzugefuegt();
        m_e.vorhandeneMlp = m_pruefungstage.vorhanden();
        QString fehler;
        if (!m_pruefungstage.speichern(m_ctx, &fehler))
            throw db::DbError(fehler);

        db::PreparedStatement besamung(m_db, QStringLiteral("UPDATE Tierdaten SET L_Besamung = ? WHERE ID = ?"));
        db::PreparedStatement kalbung(m_db, QStringLiteral("UPDATE Tierdaten SET L_Kalbung = ? WHERE ID = ?"));
        for (const TierStand &t : std::as_const(m_tiere)) {
            if (t.neuBesamung.isValid())
                besamung.exec({t.neuBesamung, t.id});
            if (t.neuKalbung.isValid())
                kalbung.exec({t.neuKalbung, t.id});
        }
    }

    AppContext &m_ctx;
    db::Database &m_db;
    const HerdimportDaten &m_daten;
    const HerdimportOptionen &m_opt;
    Fortschritt m_fortschritt;
    HerdimportErgebnis m_e;
    int m_fertig = 0;
    QDate m_arbeitsdatum;
    QString m_betriebsnummer;

    QVector<TierStand> m_tiere;
    QHash<QString, int> m_tierJeSchluessel;
    QVector<Besamungsstand> m_besamungen;
    QHash<qint64, QVector<int>> m_besamungenJeTier;
    QHash<Tageschluessel, int> m_besamungJeTag;
    qint64 m_naechsteReihenfolge = 1;
    QHash<Tageschluessel, QStringList> m_kaelberJeTag;
    QList<booking::Buchung> m_besamungsbuchungen;
    QList<booking::Buchung> m_kalbungsbuchungen;
    PruefungstagSpeicher m_pruefungstage;
};

} // namespace

int gespeicherteLebensnummernWandeln(db::Database &db)
{
    int geaendert = 0;
    auto wandeln = [](const QVariant &v) { return lebensnummerindeformat(feldtext(v), true); };
    struct Zeile
    {
        qint64 id;
        QVariantList werte;
    };
    // Reads the rows first, then writes those that change: each row whole, with every named
    // number converted (an empty one as the empty text).
    auto tabelle = [&](const QString &name, const QStringList &spalten) {
        QVector<Zeile> aenderungen;
        db.forEachRow(QStringLiteral("SELECT ID, %1 FROM %2").arg(spalten.join(QStringLiteral(", ")), name), {},
                      [&](const db::RowReader &r) {
                          Zeile z{r.integer(0), {}};
                          bool anders = false;
                          for (int c = 0; c < spalten.size(); ++c) {
                              const QVariant alt = r.value(c + 1);
                              const QString neu = wandeln(alt);
                              anders = anders || neu != feldtext(alt);
                              z.werte.append(neu);
                          }
                          if (anders)
                              aenderungen.append(z);
                      });
        QStringList setze;
        for (const QString &s : spalten)
            setze << s + QStringLiteral(" = ?");
        db::PreparedStatement update(
            db, QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(name, setze.join(QStringLiteral(", "))));
        for (Zeile &z : aenderungen) {
            z.werte.append(z.id);
            update.exec(z.werte);
            ++geaendert;
        }
    };
    tabelle(QStringLiteral("Tierdaten"), {QStringLiteral("Lebensnr"), QStringLiteral("LNrMutter"), QStringLiteral("LNrVater")});
    tabelle(QStringLiteral("Besamung"), {QStringLiteral("LNrBulle")});
    tabelle(QStringLiteral("Geburtenzugang"), {QStringLiteral("LNrKalb"), QStringLiteral("LNrVater")});
    tabelle(QStringLiteral("Kesseldaten"), {QStringLiteral("Lebensnummer")});
    tabelle(QStringLiteral("Lebensnummern"), {QStringLiteral("Lebensnummer")});
    return geaendert;
}

void besamungenUndKalbungenNummerieren(db::Database &db)
{
    // Inseminations: a new count for each animal, after 100 days or more, and at a row without
    // a date (it cannot be measured against its neighbour).
    {
        db::PreparedStatement update(db, QStringLiteral("UPDATE Besamung SET BesamNr = ? WHERE ID = ?"));
        QVector<QPair<qint64, int>> aenderungen;
        bool erste = true;
        qint64 vorher = 0;
        QDate vorherDatum;
        int nummer = 0;
        db.forEachRow(QStringLiteral("SELECT ID, Kennung, Datum, BesamNr FROM Besamung ORDER BY Kennung, Datum, ID"), {},
                      [&](const db::RowReader &r) {
                          const qint64 kennung = r.isNull(1) ? -1 : r.integer(1);
                          const QDate datum = r.date(2);
                          if (erste || kennung != vorher || kennung < 0 || !datum.isValid() || !vorherDatum.isValid())
                              nummer = 1;
                          else
                              nummer = vorherDatum.daysTo(datum) < 100 ? nummer + 1 : 1;
                          erste = false;
                          vorher = kennung;
                          vorherDatum = datum;
                          if (r.isNull(3) || r.integer(3) != nummer)
                              aenderungen.append({r.integer(0), nummer});
                      });
        for (const auto &a : std::as_const(aenderungen))
            update.exec({a.second, a.first});
    }
    // Calvings: 1, 2, 3 ... by distinct date; twins share their number. AnzLakt becomes the
    // animal's highest number.
    {
        QHash<qint64, int> anzLakt;
        db.forEachRow(QStringLiteral("SELECT ID, AnzLakt FROM Tierdaten"), {}, [&](const db::RowReader &r) {
            anzLakt.insert(r.integer(0), r.isNull(1) ? -1 : int(r.integer(1)));
        });
        db::PreparedStatement update(db, QStringLiteral("UPDATE Geburtenzugang SET Laktation = ? WHERE ID = ?"));
        db::PreparedStatement tier(db, QStringLiteral("UPDATE Tierdaten SET AnzLakt = ? WHERE ID = ?"));
        QVector<QPair<qint64, int>> aenderungen;
        QHash<qint64, int> hoechste;
        bool erste = true;
        qint64 vorher = 0;
        QDate vorherDatum;
        int nummer = 0;
        db.forEachRow(QStringLiteral("SELECT ID, Kennung, Datum, Laktation FROM Geburtenzugang ORDER BY Kennung, Datum, ID"),
                      {}, [&](const db::RowReader &r) {
                          const qint64 kennung = r.isNull(1) ? -1 : r.integer(1);
                          const QDate datum = r.date(2);
                          if (erste || kennung != vorher || kennung < 0 || !datum.isValid())
                              nummer = 1;
                          else if (datum != vorherDatum)
                              ++nummer;
                          erste = false;
                          vorher = kennung;
                          vorherDatum = datum;
                          if (r.isNull(3) || r.integer(3) != nummer)
                              aenderungen.append({r.integer(0), nummer});
                          if (kennung >= 0)
                              hoechste.insert(kennung, nummer);
                      });
        for (const auto &a : std::as_const(aenderungen))
            update.exec({a.second, a.first});
        for (auto it = hoechste.cbegin(); it != hoechste.cend(); ++it) {
            const auto gespeichert = anzLakt.constFind(it.key());
            if (gespeichert != anzLakt.cend() && gespeichert.value() != it.value())
                tier.exec({it.value(), it.key()});
        }
    }
}

namespace {

HerdimportErgebnis herdimportLauf(AppContext &ctx, const HerdimportDaten &daten, const HerdimportOptionen &optionen,
                                  bool gespeicherteWandeln, const Fortschritt &fortschritt)
{
    db::Transaction alles(*ctx.db);
    db::BulkWrite gross(*ctx.db, qint64(daten.anzahlTiere()) + daten.anzahlMlp() + daten.anzahlKalbungen()
                                     + daten.anzahlBesamungen());
    if (gespeicherteWandeln && optionen.deFormat)
        gespeicherteLebensnummernWandeln(*ctx.db);
    // Into an empty or small register the animals are written with the register's indexes set
    // aside: the import finds animals in memory and reaches stored rows by ID only.
    db::IndexPause tiere(*ctx.db, QStringLiteral("Tierdaten"), daten.anzahlTiere());
    Import import(ctx, daten, optionen, fortschritt);
    HerdimportErgebnis e = import.ausfuehren();
    e.dateien = daten.dateien;
    e.hinweise = daten.befunde;
    e.ohneDefinition.hinzu(daten.ohneDefinition);
    e.betriebsfremd.hinzu(daten.betriebsfremd);
    // A run that took no animal wrote nothing worth keeping: it is taken back whole (the
    // conversion of the stored numbers too), and the caller says why.
    if (e.neueTiere + e.vorhandeneTiere == 0)
        return e;
    tiere.finish();
    besamungenUndKalbungenNummerieren(*ctx.db);
    gross.finish();
    alles.commit();
    e.gespeichert = true;
    return e;
}

} // namespace

HerdimportErgebnis herdimportSchreiben(AppContext &ctx, const HerdimportDaten &daten, const HerdimportOptionen &optionen,
                                       bool gespeicherteWandeln, const Fortschritt &fortschritt)
{
    try {
        return herdimportLauf(ctx, daten, optionen, gespeicherteWandeln, fortschritt);
    } catch (const std::exception &ex) {
        // The run's one transaction is taken back: whatever part failed (an animal, a booking,
        // the test days, the commit), the failure names it and its reason, and says once that
        // nothing was stored. A database error keeps its code, SQLite's text and the statement
        // for the log.
        const auto *dbFehler = dynamic_cast<const db::DbError *>(&ex);
        const QString grund = fehlergrund(ex, QStringLiteral("Der Bestandsimport"));
        const QString &z = ctx.Zeilenumbruch;
        throw db::DbError(grund + z + z + nichtsGespeichertText(), dbFehler ? dbFehler->code() : 0,
                          dbFehler ? dbFehler->detail() : QString(), dbFehler ? dbFehler->sql() : QString());
    }
}

} // namespace kerfa::hitadis
