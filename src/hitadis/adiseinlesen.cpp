#include "adiseinlesen.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/fehlergrenze.h"
#include "core/settings.h"
#include "core/sitzung.h"
#include "core/ui.h"

#include <QDir>

namespace kerfa::hitadis {

AdiseinlesenLogik::AdiseinlesenLogik(AppContext &ctx) : m_ctx(ctx) {}

Einleseformat AdiseinlesenLogik::gespeichertesFormat() const
{
    return m_ctx.settings && m_ctx.settings->adisImportformat() == 1 ? Einleseformat::Hit : Einleseformat::Adis;
}

bool AdiseinlesenLogik::gespeicherteUmwandlung() const
{
    return m_ctx.settings && m_ctx.settings->lebensnrDEFormat() == 1;
}

void AdiseinlesenLogik::einstellungenSpeichern(Einleseformat format, bool deFormat)
{
    if (!m_ctx.settings)
        return;
    m_ctx.settings->setAdisImportformat(format == Einleseformat::Hit ? 1 : 0);
    m_ctx.settings->setLebensnrDEFormat(deFormat ? 1 : 0);
}

AdiseinlesenLogik::Ausgang AdiseinlesenLogik::einlesen(Auswahl &auswahl, HerdimportOptionen &optionen,
                                                       const std::function<void(int)> &beginn,
                                                       const Fortschritt &fortschritt)
{
    Ui &ui = *m_ctx.ui;
    const QString &z = m_ctx.Zeilenumbruch;
    if (auswahl.datei.isEmpty()) {
        ui.message(keineDateiText());
        return Ausgang::Abgebrochen;
    }
    if (!auswahl.datei2.isEmpty() && auswahl.datei2 == auswahl.datei) {
        ui.message(gleicheDateiText());
        auswahl.datei2.clear();
    }
    // Asked whenever the register holds an animal: a display filter may hide every one of them.
    if (m_ctx.db->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tierdaten)")).toInt() != 0
        && ui.ask(bestandVorhandenFrage(z)) != Ui::Answer::Yes)
        return Ausgang::Abgebrochen;

    const QDir ordner(auswahl.ordner);
    QStringList dateien{ordner.filePath(auswahl.datei)};
    if (!auswahl.datei2.isEmpty())
        dateien << ordner.filePath(auswahl.datei2);
    HerdimportDaten daten;
    {
        BusyCursor busy(ui);
        daten = herdimportLesen(dateien, optionen,
                                optionen.format == Einleseformat::Hit ? geburtenlisteSuchen(auswahl.ordner) : QString());
    }
    if (!daten.abbruch.isEmpty()) {
        ui.message(daten.abbruch);
        return Ausgang::Abgebrochen;
    }
    // What the reader noticed (a file read as UTF-8, lines longer or shorter than their
    // definition), before the question, as the milk-recording import shows its notes.
    if (!daten.befunde.isEmpty())
        ui.message(daten.befunde.message(QStringLiteral("Hinweise zur Datei:"), z));
    if (ui.ask(uebernahmeFrage(daten, optionen, z)) != Ui::Answer::Yes)
        return Ausgang::Abgebrochen;
    if (beginn)
        beginn(daten.anzahlTiere());

    bool gespeicherteWandeln = false;
    if (optionen.deFormat) {
        if (ui.yesDefaultNo(umwandlungsFrage(z)))
            gespeicherteWandeln = true;
        else
            optionen.deFormat = false;
    }

    std::optional<HerdimportErgebnis> ergebnis;
    {
        BusyCursor busy(ui);
        ergebnis = schreibaktionMitErgebnis(
            ui, [&] { return herdimportSchreiben(m_ctx, daten, optionen, gespeicherteWandeln, fortschritt); },
            QStringLiteral("Der Datenbestand"));
    }
    if (!ergebnis)
        return Ausgang::Fehlgeschlagen;
    m_ergebnis = *ergebnis;
    // A run that took no animal is no success: it was taken back, the window stays open and the
    // user reads what was passed over and why.
    if (!m_ergebnis.gespeichert) {
        ui.message(nichtsEingelesenText(m_ergebnis, z), Ui::Icon::Warning);
        return Ausgang::Abgebrochen;
    }

    if (m_ergebnis.geburtsdatumErsetzt != 0)
        ui.message(geburtsdatumText(m_ergebnis.geburtsdatumErsetzt, m_ctx.Arbeitsdatum));
    const QString uebergangen = uebergangenText(m_ergebnis, z);
    if (!uebergangen.isEmpty())
        ui.message(uebergangen);
    ui.message(ergebnisText(m_ergebnis, z), Ui::Icon::Information);
    // The end without the shut-down steps: neither the window's slots nor the settings file are
    // written; the next start's recomputation completes the import.
    if (m_ctx.sitzung)
        m_ctx.sitzung->programmBeenden();
    return Ausgang::Beendet;
}

} // namespace kerfa::hitadis
