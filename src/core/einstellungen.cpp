#include "einstellungen.h"

#include "appcontext.h"
#include "atomicwrite.h"
#include "db/database.h"
#include "fehlergrenze.h"
#include "hitmeldung.h"
#include "kxsubs.h"
#include "numberformat.h"
#include "settings.h"
#include "ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace kerfa {

namespace {

const QString kBereichHinweis = QStringLiteral(
    "Bitte beachten Sie, dass der zuletzt geänderte Wert außerhalb den theoretischen Grenzen liegt.");

// A real as the dialog first shows it: the shortest text that reads back as the value.
QString kurzeZahl(double v)
{
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// An integer field: its leading number rounded, halves to the even neighbour; empty gives 0.
int ganzzahlfeld(const QString &text)
{
    const double v = leadingNumber(text);
    const double r = std::nearbyint(v);
    return int(qBound(-32768.0, r, 32767.0));
}

float zahlfeld(const QString &text)
{
    QString copy = text; // zahllesen rewrites its argument; the field keeps what was typed
    return zahllesen(copy);
}

QString formatiert(const QString &text, int stellen, int breite)
{
    // The field holds a 32-bit value: 0.0255 is rounded as the 0.0255 it was typed as, not as
    // the 0.02549999... the float holds.
    const double v = roundDecimal(zahlfeld(text), stellen, Rounding::HalfAwayFromZero, Precision::Single);
    QString s = stellen == 1 ? zahl1rechtsbuendig(v, breite)
              : stellen == 2 ? zahl2rechtsbuendig(v, breite)
                             : zahl3rechtsbuendig(v, breite);
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

} // namespace

EinstellungenLogik::EinstellungenLogik(AppContext &ctx) : m_ctx(ctx)
{
}

QStringList EinstellungenLogik::komEintraege()
{
    return {QStringLiteral("_"), QStringLiteral("|"), QStringLiteral(";"),
            QStringLiteral("__"), QStringLiteral("_|_"), QStringLiteral("_;_")};
}

QStringList EinstellungenLogik::geburtsverlaufEintraege()
{
    return {QString(),
            QStringLiteral("0 = keine Angabe"),
            QStringLiteral("1 = ohne Hilfe oder Helfer"),
            QStringLiteral("2 = zwei oder mehr Helfer"),
            QStringLiteral("3 = tierärztliche Geburtshilfe"),
            QStringLiteral("4 = Operation")};
}

QStringList EinstellungenLogik::verbleibEintraege()
{
    return {QString(),
            QStringLiteral("0 = unbekannt"),
            QStringLiteral("1 = zur Zucht im eigenen Betrieb"),
            QStringLiteral("2 = zur Mast im eigenen Betrieb"),
            QStringLiteral("3 = zur Zucht verkauft"),
            QStringLiteral("4 = zur Mast verkauft"),
            QStringLiteral("5 = Verbleib im Verkäuferbetrieb"),
            QStringLiteral("6 = tot geboren"),
            QStringLiteral("7 = verendet innerhalb 48 Stunden"),
            QStringLiteral("8 = verendet ab 3. Tag"),
            QStringLiteral("9 = Missgeburt")};
}

void EinstellungenLogik::oeffnen()
{
    Settings &s = *m_ctx.settings;
    auto option = [](int v, int count) { return v >= 0 && v < count ? v : -1; };

    for (int i = 0; i < 6; ++i)
        t[i] = s.text(3 + i);
    optihit = option(s.hitMeldemodus(), 3);
    const int zyklus[] = {8, 9, 10, 11, 12, 16, 14};
    for (int i = 0; i < 7; ++i)
        tzahl[i] = QString::number(s.wert(zyklus[i]));
    kon[0] = s.zyklusPruefen() == 1;
    kon[1] = s.geburtsdatumPruefen() == 1;
    tzahl[8] = QString::number(s.sicherungsIntervall());
    tzahlmlp[0] = QString::number(s.melktageLeistung305());
    tzahlmlp[1] = QString::number(s.maxMelktage());
    tzahlmlp[2] = QString::number(s.maxPruefabstand());

    // Each real is shown through the leave rule of its tab, which also resets a value out of
    // range; the fields not yet filled are reset on the way and overwritten right after.
    for (int i = 3; i <= 7; ++i) {
        tzahlmlp[i] = kurzeZahl(s.faktor(i - 3));
        tzahlmlpVerlassen(i);
    }
    tzahlmlp[8] = QString::number(s.melktageStandard());
    for (int i = 0; i <= 6; ++i) {
        tzahlfutter[i] = kurzeZahl(s.faktor(5 + i));
        tzahlfutterVerlassen(i);
    }

    konsonst[0] = s.meldungTieruebernahme() == 1;
    konsonst[3] = s.kesselKorrigieren() == 1;
    konsonst[5] = s.buchungenAbsteigend() == 1;
    if (s.kesselHinweis() > 2)
        s.setKesselHinweis(1);
    optix = option(s.kesselHinweis(), 3);

    tdat = m_ctx.Arbeitsdatum;

    konsonst[6] = s.loeschenNachfrage() == 1;
    konsonst[7] = s.quittungston() == 1;
    konsonst[8] = s.termineBeimStart() == 1;
    konsonst[9] = s.termineOhneNachfrage() == 1;
    konsonst[10] = s.filterHinweisAus() == 1;
    opti = option(s.listenausgabe(), 3);
    konsonst[1] = s.datumImKopf() == 1;
    konsonst[2] = s.seitenAngabe() == 1;
    konsonst[4] = s.anzahlLetzteSeite() == 1;
    tsonst0 = s.kopfzeilentext();
    tzahl[7] = QString::number(s.zeilenProSeite());

    kom = s.spaltentrenner();
    if (kom.isEmpty())
        kom = QStringLiteral(" | ");

    const int vorgabe[] = {12, 13, 14, 17, 16, 15};
    for (int i = 0; i < 6; ++i)
        tzahlvorgabe[i] = zahl2rechtsbuendig(s.faktor(vorgabe[i]), tzahlvorgabeLaenge);

    komvorListe[0] = QStringList{QString()};
    if (m_ctx.db) {
        leseaktion(
            *m_ctx.ui,
            [&] {
                const db::Recordset rs = m_ctx.db->query(QStringLiteral("select * from Tierrassen"));
                const int spalte = rs.fieldIndex(QStringLiteral("Tierrasse"));
                for (int r = 0; r < rs.recordCount() && spalte >= 0; ++r)
                    komvorListe[0] << feldtext(rs.valueAt(r, spalte));
            },
            QStringLiteral("Die Tierrassen"));
    }
    komvorListe[1] = geburtsverlaufEintraege();
    komvorListe[2] = verbleibEintraege();
    const QString vorgaben[] = {s.vorgabeRasse(), s.vorgabeGeburtsverlauf(), s.vorgabeVerbleib()};
    for (int i = 0; i < 3; ++i)
        komvor[i] = int(komvorListe[i].indexOf(vorgaben[i]));

    sstab = qBound(0, s.einstellungenRegister(), TabCount - 1);
    calendSichtbar = false;
}

void EinstellungenLogik::speichern()
{
    Settings &s = *m_ctx.settings;

    for (int i = 0; i < 6; ++i)
        s.setText(3 + i, t[i]);
    if (optihit >= 0)
        s.setHitMeldemodus(optihit);

    const int zyklus[] = {8, 9, 10, 11, 12, 16, 14};
    for (int i = 0; i < 7; ++i)
        s.setWert(zyklus[i], ganzzahlfeld(tzahl[i]));
    s.setSicherungsIntervall(ganzzahlfeld(tzahl[8]));
    s.setMelktageLeistung305(ganzzahlfeld(tzahlmlp[0]));
    s.setMaxMelktage(ganzzahlfeld(tzahlmlp[1]));
    s.setMaxPruefabstand(ganzzahlfeld(tzahlmlp[2]));
    s.setMelktageStandard(ganzzahlfeld(tzahlmlp[8]));

    s.setZyklusPruefen(kon[0] ? 1 : 0);
    s.setGeburtsdatumPruefen(kon[1] ? 1 : 0);
    for (int i = 3; i <= 7; ++i)
        s.setFaktor(i - 3, leadingNumber(tzahlmlp[i]));
    for (int i = 0; i <= 6; ++i)
        s.setFaktor(5 + i, leadingNumber(tzahlfutter[i]));

    s.setMeldungTieruebernahme(konsonst[0] ? 1 : 0);
    s.setKesselKorrigieren(konsonst[3] ? 1 : 0);
    s.setBuchungenAbsteigend(konsonst[5] ? 1 : 0);
    if (optix >= 0)
        s.setKesselHinweis(optix);

    // The working date is kept in its full form "dd.mm.yyyy", which the date completion needs.
    const QString datum = datumergaenzen(m_ctx, tdat);
    if (!datum.isEmpty())
        m_ctx.Arbeitsdatum = datum;

    s.setLoeschenNachfrage(konsonst[6] ? 1 : 0);
    s.setQuittungston(konsonst[7] ? 1 : 0);
    s.setTermineBeimStart(konsonst[8] ? 1 : 0);
    s.setTermineOhneNachfrage(konsonst[9] ? 1 : 0);
    s.setFilterHinweisAus(konsonst[10] ? 1 : 0);
    if (opti >= 0)
        s.setListenausgabe(opti);
    s.setDatumImKopf(konsonst[1] ? 1 : 0);
    s.setSeitenAngabe(konsonst[2] ? 1 : 0);
    s.setAnzahlLetzteSeite(konsonst[4] ? 1 : 0);
    s.setKopfzeilentext(tsonst0);

    s.setZeilenProSeite(ganzzahlfeld(tzahl[7]));
    if (s.zeilenProSeite() < 30)
        s.setZeilenProSeite(30);

    // An underscore in the list entries stands for a blank.
    s.setSpaltentrenner(kom.left(3).replace(QLatin1Char('_'), QLatin1Char(' ')));

    const int vorgabe[] = {12, 13, 14, 17, 16, 15};
    for (int i = 0; i < 6; ++i)
        s.setFaktor(vorgabe[i], leadingNumber(tzahlvorgabe[i]));

    s.setVorgabeRasse(komvorListe[0].value(komvor[0]));
    s.setVorgabeGeburtsverlauf(komvorListe[1].value(komvor[1]));
    s.setVorgabeVerbleib(komvorListe[2].value(komvor[2]));

    s.setEinstellungenRegister(sstab);
}

bool EinstellungenLogik::schliessen()
{
    speichern();
    Settings &s = *m_ctx.settings;
    if (s.hitMeldemodus() != 2 && m_ctx.HitMeldeordner.isEmpty()) {
        const QString zu = m_ctx.Zeilenumbruch;
        m_ctx.ui->message(QStringLiteral("Hinweis:") + zu + zu
                              + QStringLiteral("Die Bestandsänderungen können zur Zeit nicht gemeldet werden, weil die "
                                               "Programm Hai-Tier nicht installiert bzw. nicht gefunden wurde. Weiteres "
                                               "siehe unter 'Aktionen/Meldungen zu HIT'"),
                          Ui::Icon::Information);
        s.setHitMeldemodus(2);
    }
    return einstellungenspeichern(m_ctx);
}

void EinstellungenLogik::tzahlVerlassen(int i)
{
    if (i < 0 || i >= int(tzahl.size()))
        return;
    if (i <= 5) {
        static const int grenzen[6][2] = {{15, 150}, {15, 150}, {15, 250}, {100, 300}, {150, 350}, {350, -1}};
        const double v = leadingNumber(tzahl[i]);
        const bool ausserhalb = v < grenzen[i][0] || (grenzen[i][1] >= 0 && v > grenzen[i][1]);
        if (ausserhalb)
            m_ctx.ui->message(kBereichHinweis, Ui::Icon::Information);
    }
    const double toleranz = leadingNumber(tzahl[6]);
    if (toleranz < 0 || toleranz > 30)
        tzahl[6] = QStringLiteral("20");
    if (i == 8 && leadingNumber(tzahl[8]) < 1)
        tzahl[8] = QStringLiteral("14");
}

void EinstellungenLogik::tzahlmlpVerlassen(int i)
{
    if (i == 3 || i == 4 || i == 5)
        tzahlmlp[i] = formatiert(tzahlmlp[i], 2, tzahlmlpLaenge[i]);
    else if (i == 6 || i == 7)
        tzahlmlp[i] = formatiert(tzahlmlp[i], 3, tzahlmlpLaenge[i]);
    zahlfelderMlpPruefen();
}

void EinstellungenLogik::zahlfelderMlpPruefen()
{
    if (leadingNumber(tzahlmlp[8]) < 7)
        tzahlmlp[8] = QStringLiteral("30");
    const double m0 = leadingNumber(tzahlmlp[0]);
    if (m0 < 200 || m0 > 400)
        tzahlmlp[0] = QStringLiteral("305");
    const double m1 = leadingNumber(tzahlmlp[1]);
    if (m1 < 100 || m1 > 4000)
        tzahlmlp[1] = QStringLiteral("365");
    if (leadingNumber(tzahlmlp[2]) < 0)
        tzahlmlp[2] = QStringLiteral("0");
    // The dairy figures are compared as 32-bit floats.
    const float preis = zahlfeld(tzahlmlp[3]);
    if (preis < 0.1f || preis > 9999.99f)
        tzahlmlp[3] = QStringLiteral("0.40");
    for (int i : {4, 5}) {
        const float v = zahlfeld(tzahlmlp[i]);
        if (v < 1.0f || v > 10.0f)
            tzahlmlp[i] = QStringLiteral("3.50");
    }
    for (int i : {6, 7}) {
        const float v = zahlfeld(tzahlmlp[i]);
        if (v < 0.001f || v > 999.0f)
            tzahlmlp[i] = QStringLiteral("0.020");
    }
}

void EinstellungenLogik::tzahlfutterVerlassen(int i)
{
    if (i == 1 || i == 3 || i == 5)
        tzahlfutter[i] = formatiert(tzahlfutter[i], 2, tzahlfutterLaenge[i]);
    else if (i == 4)
        tzahlfutter[i] = formatiert(tzahlfutter[i], 1, tzahlfutterLaenge[i]);
    zahlfelderFutterPruefen();
}

void EinstellungenLogik::zahlfelderFutterPruefen()
{
    struct Grenze { float von, bis; const char *standard; };
    static const Grenze grenzen[7] = {
        {200, 999, "450"}, {10, 99, "35.50"}, {10, 300, "85"}, {1, 20, "3.17"},
        {10, 50, "25.0"}, {2, 40, "11.50"}, {1000, 9999, "3000"},
    };
    for (int i = 0; i < 7; ++i) {
        const float v = zahlfeld(tzahlfutter[i]);
        if (v < grenzen[i].von || v > grenzen[i].bis)
            tzahlfutter[i] = QString::fromLatin1(grenzen[i].standard);
    }
}

void EinstellungenLogik::tzahlvorgabeVerlassen(int i)
{
    if (i >= 0 && i < int(tzahlvorgabe.size()))
        tzahlvorgabe[i] = formatiert(tzahlvorgabe[i], 2, tzahlvorgabeLaenge);
}

void EinstellungenLogik::tdatVerlassen()
{
    tdat = datumergaenzen(m_ctx, tdat);
    if (tdat.isEmpty())
        tdat = m_ctx.Arbeitsdatum;
}

void EinstellungenLogik::calenderKlick()
{
    calendSichtbar = !calendSichtbar;
}

void EinstellungenLogik::calendTagGewaehlt(const QDate &tag)
{
    tdat = datumergaenzen(m_ctx, datumtext(tag));
    if (tdat.isEmpty())
        tdat = m_ctx.Arbeitsdatum;
    calendSichtbar = false;
}

QDate EinstellungenLogik::calendDatum() const
{
    return datumlesen(m_ctx.Arbeitsdatum);
}

bool EinstellungenLogik::standard(int k)
{
    if (k < 0 || k > 3)
        return false;
    if (!m_ctx.ui->yesDefaultNo(QStringLiteral("Sollen die aktuellen Werte wirklich mit den Standard-Werten überschrieben werden?")))
        return false;
    switch (k) {
    case 0: {
        const char *werte[] = {"40", "42", "21", "245", "285", "500", "20"};
        for (int i = 0; i < 7; ++i)
            tzahl[i] = QString::fromLatin1(werte[i]);
        kon = {true, true};
        break;
    }
    case 1: {
        const char *werte[] = {"305", "365", "0", "0.40", "3.50", "3.50", "0.020", "0.020", "30"};
        for (int i = 0; i < 9; ++i)
            tzahlmlp[i] = QString::fromLatin1(werte[i]);
        break;
    }
    case 2: {
        const char *werte[] = {"450", "35.50", "85", "3.17", "25.0", "11.50", "3000"};
        for (int i = 0; i < 7; ++i)
            tzahlfutter[i] = QString::fromLatin1(werte[i]);
        break;
    }
    case 3:
        tsonst0.clear();
        for (int i : {0, 1, 3, 4, 6, 7, 8})
            konsonst[i] = true;
        for (int i : {2, 9, 10})
            konsonst[i] = false;
        opti = 0;
        break;
    }
    return true;
}

void EinstellungenLogik::betriebsnummerZuordnen()
{
    if (!m_ctx.ui->yesDefaultNo(QStringLiteral("Soll die Betriebsnummer wirklich auf alle Tiere übertragen werden?")))
        return;
    Settings &s = *m_ctx.settings;
    s.setEigeneBetriebsnummer(t[0]);
    betriebsnummerpruefen(m_ctx);
    const QString nummer = s.eigeneBetriebsnummer();
    if (nummer.size() != 12) {
        m_ctx.ui->message(QStringLiteral("Die Betriebsnummer muß 12-stellig sein und wird deshalb nicht zugeordnet."),
                          Ui::Icon::Information);
        return;
    }
    if (!schreibaktion(
            *m_ctx.ui,
            [&] {
                db::Transaction tx(*m_ctx.db);
                m_ctx.db->exec(QStringLiteral("update Tierdaten set Betriebsnummer = ? where Selektiert = 'X'"),
                               {nummer});
                tx.commit();
            },
            QStringLiteral("Die Zuordnung der Betriebsnummer zu den selektierten Tieren")))
        return;
    m_ctx.ui->message(QStringLiteral("Die Betriebsnummer ") + nummer
                          + QStringLiteral(" wurde allen selektierten Tieren zugeordnet."),
                      Ui::Icon::Information);
}

void EinstellungenLogik::exportdatenPruefen()
{
    GeburtsdateiErgebnis ergebnis = GeburtsdateiErgebnis::Korrekt;
    QString fehler;
    if (!m_ctx.HitMeldeordner.isEmpty())
        ergebnis = geburtsdateikorrigieren(QDir(m_ctx.HitMeldeordner).filePath(QStringLiteral("geburt.in")), &fehler);
    switch (ergebnis) {
    case GeburtsdateiErgebnis::Korrigiert:
        m_ctx.ui->message(QStringLiteral("Die Exportdaten wurden korrigiert!"), Ui::Icon::Information);
        break;
    case GeburtsdateiErgebnis::Korrekt:
        m_ctx.ui->message(QStringLiteral("Die Exportdaten waren korrekt!"), Ui::Icon::Information);
        break;
    case GeburtsdateiErgebnis::Fehler:
        m_ctx.ui->message(fehler, Ui::Icon::Critical);
        break;
    }
}

void EinstellungenLogik::hilfe()
{
    m_ctx.Hilfeschluessel = QStringLiteral("KO_Einstellungen");
    if (hilfeAnzeigen)
        hilfeAnzeigen();
}

void EinstellungenLogik::leistungsgruppen()
{
    if (!leistungsgruppierungAnzeigen)
        return;
    m_ctx.ui->setBusy(true);
    leistungsgruppierungAnzeigen();
    // The settings window is active again: back to the normal pointer.
    m_ctx.ui->setBusy(false);
}

QByteArray geburtszeilekorrigieren(const QByteArray &zeile, bool *geaendert)
{
    QByteArray z = zeile;
    bool anders = false;
    qsizetype ab = 0;
    for (;;) {
        const qsizetype gleich = z.indexOf(" = ", ab);
        if (gleich < 0)
            break;
        const qsizetype semikolon = z.indexOf(';', gleich);
        if (semikolon < 0)
            break; // no field end after it: not a line of this program, left as it stands
        z.remove(gleich, semikolon - gleich);
        anders = true;
        ab = gleich;
    }
    if (geaendert)
        *geaendert = anders;
    return z;
}

GeburtsdateiErgebnis geburtsdateikorrigieren(const QString &pfad, QString *fehler)
{
    auto fehlschlag = [&](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return GeburtsdateiErgebnis::Fehler;
    };
    const QFileInfo info(pfad);
    if (!info.exists())
        return GeburtsdateiErgebnis::Korrekt;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht gelesen werden (%2). Sie wurde nicht geändert.")
                              .arg(QDir::toNativeSeparators(pfad), datei.errorString()));
    const QByteArray alt = datei.readAll();
    datei.close();

    // Lines end at CR or LF; the line ends are copied as they are.
    QByteArray neu;
    neu.reserve(alt.size());
    bool geaendert = false;
    qsizetype anfang = 0;
    while (anfang <= alt.size()) {
        qsizetype ende = anfang;
        while (ende < alt.size() && alt.at(ende) != '\r' && alt.at(ende) != '\n')
            ++ende;
        bool zeileGeaendert = false;
        neu += geburtszeilekorrigieren(alt.mid(anfang, ende - anfang), &zeileGeaendert);
        geaendert = geaendert || zeileGeaendert;
        if (ende >= alt.size())
            break;
        qsizetype naechste = ende + 1;
        if (alt.at(ende) == '\r' && naechste < alt.size() && alt.at(naechste) == '\n')
            ++naechste;
        neu += alt.mid(ende, naechste - ende);
        anfang = naechste;
    }
    if (!geaendert)
        return GeburtsdateiErgebnis::Korrekt;

    // A write-protected file stays as it is, also for a user whose rights would override it.
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
        return fehlschlag(QStringLiteral("Die Datei %1 ist schreibgeschützt und konnte nicht korrigiert werden.")
                              .arg(QDir::toNativeSeparators(pfad)));
    // Replaced in one step: the old file stays whole until the corrected copy is complete.
    AtomicFile ziel(pfad);
    if (!ziel.open() || !ziel.write(neu) || !ziel.commit())
        return fehlschlag(QStringLiteral("Die Datei %1 konnte nicht korrigiert werden (%2). Sie wurde nicht geändert.")
                              .arg(QDir::toNativeSeparators(pfad), ziel.reason()));
    return GeburtsdateiErgebnis::Korrigiert;
}

} // namespace kerfa
