/*
 * Holds the main window's command table and menu list as data and answers lookups on them.
 * baueTabelle fills the table once, in a fixed order, from literal rows and from loops that number
 * feed tables, display filters, screens and help pages. befehlstabelle keeps the result as a
 * function-local static, and every other function reads from that one vector. Two hashes map
 * control names and toolbar keys to pointers into it, and the list helpers filter it by
 * Befehlsgruppe. Rows name their menu by key, and menueliste gives those keys their captions and
 * nesting.
 */
#include "befehle.h"

#include "gridquery.h"

#include <QHash>

#include <algorithm>

namespace kerfa::mainwindow {

using namespace Qt::StringLiterals;

namespace {

// Rows are added in the order the literal lists and loops run. steuerelemente and tasten return
// names in this same order, so moving a row changes their output.
std::vector<Befehl> baueTabelle()
{
    std::vector<Befehl> t;
    // The third value is a window name, such as KA_Datensicherung, under which fensterRegistrieren
    // registers the window. The sixth is the menu key, matching the keys in menueliste. Rows with
    // an ML_ value carry three more values, the last being the number symbolleiste sorts by.
    t.insert(t.end(), {
        {u"Z_Neues_Tier"_s, u"Neues Tier"_s, u"KD_NeuesTier"_s, Befehlsgruppe::Immer, u"ML_Neuestier"_s, u"xdateneingabe"_s, {}, u"Neues Tier eingeben"_s, u"N"_s, 101},
        {u"Z_Tier_ändern"_s, u"Tier ändern"_s, u"KD_NeuesTier"_s, Befehlsgruppe::AktuellesTier, u"ML_Tieraendern"_s, u"xdateneingabe"_s, {}, u"Aktuelles Tier ändern"_s, u"Ä"_s, 102},
        {u"Z_Tier_löschen"_s, u"Alle markierten Tiere löschen"_s, {}, Befehlsgruppe::AktuellesTier, {}, u"xdateneingabe"_s, {}},
        {u"Z_Bewegungsdaten"_s, u"Bewegungsdaten"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, {}, u"xdateneingabe"_s, u"xstrich0"_s},
        {u"ZB_Rindern"_s, u"Rinderndaten"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Rindern"_s, u"Z_Bewegungsdaten"_s, {}, u"Rinderndaten eingeben"_s, u"Ri"_s, 301},
        {u"ZB_Besamung"_s, u"Besamungen"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Besamung"_s, u"Z_Bewegungsdaten"_s, {}, u"Besamung eingeben"_s, u"Be"_s, 302},
        {u"ZB_Traecht"_s, u"Trächtigkeitsfestellungen"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Traecht"_s, u"Z_Bewegungsdaten"_s, {}, u"Trächtigkeitsfeststellung eingeben"_s, u"Tr"_s, 303},
        {u"ZB_Trocken"_s, u"Trockenstellungen"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Trocken"_s, u"Z_Bewegungsdaten"_s, {}, u"Trockenstellung eingeben"_s, u"To"_s, 304},
        {u"ZB_Kalbung"_s, u"Kalbungen"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Kalbung"_s, u"Z_Bewegungsdaten"_s, {}, u"Kalbung eingeben"_s, u"Ka"_s, 305},
        {u"ZB_MLPDaten"_s, u"MLP-Daten"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_MLPEingabe"_s, u"Z_Bewegungsdaten"_s, {}, u"MLP-Daten eingeben"_s, u"ML"_s, 306},
        {u"ZB_Gesundheitsdaten"_s, u"Gesundheitsdaten"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Gesundheitsdaten"_s, u"Z_Bewegungsdaten"_s, {}, u"Gesundheitsdaten eingeben"_s, u"Ge"_s, 307},
        {u"ZB_Tiertermin"_s, u"Tierbezogene Termine"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Tiertermin"_s, u"Z_Bewegungsdaten"_s, {}, u"Tierbezogene Termine eingeben"_s, u"Te"_s, 308},
        {u"ZB_Futterdaten"_s, u"Futterdaten"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Futter"_s, u"Z_Bewegungsdaten"_s, {}, u"Futterdaten eingeben"_s, u"Fu"_s, 309},
        {u"ZB_Notizen"_s, u"Notizen"_s, u"KD_Bewegungsdaten"_s, Befehlsgruppe::AktuellesTier, u"ML_Notizen"_s, u"Z_Bewegungsdaten"_s, {}, u"Notizen eingeben"_s, u"No"_s, 310},
        {u"bakttierhitmeld(0)"_s, u"Aktuelles Tier bei HIT anmelden"_s, {}, Befehlsgruppe::AktuellesTier, {}, u"xdateneingabe"_s, u"xstrich02"_s},
        {u"bakttierhitmeld(1)"_s, u"Aktuelles Tier bei HIT abmelden"_s, {}, Befehlsgruppe::AktuellesTier, {}, u"xdateneingabe"_s, {}},
        {u"bakttierummeld"_s, u"Aktuelles Tier bei HIT ummelden"_s, u"KV_Hitummeldung"_s, Befehlsgruppe::AktuellesTier, {}, u"xdateneingabe"_s, {}},
        {u"bmelktageaktualisieren"_s, u"Melktage/Zyklusdatum aktualisieren"_s, u"KD_Melktage"_s, Befehlsgruppe::Herde, {}, u"xdateneingabe"_s, u"xstrich01"_s},
        {u"Z_Beenden"_s, u"Beenden"_s, {}, Befehlsgruppe::Immer, {}, u"xdateneingabe"_s, u"xstrich1"_s},
        {u"Z_Tiere_selektieren"_s, u"Tiere selektieren"_s, u"KA_Tiereselektieren"_s, Befehlsgruppe::Herde, {}, u"xaktionen"_s, {}},
        {u"Z_MarkSelektieren"_s, u"Markierte Tiere selektieren"_s, {}, Befehlsgruppe::Herde, {}, u"xaktionen"_s, {}},
        {u"Z_Bestandselektieren"_s, u"Aktuell im Bestand befindliche Tiere selektieren"_s, {}, Befehlsgruppe::Herde, {}, u"xaktionen"_s, {}},
        {u"Z_Tiere_suchen"_s, u"Tiere suchen"_s, u"KA_Suchen"_s, Befehlsgruppe::Herde, u"ML_Suchen"_s, u"xaktionen"_s, {}, u"Tiere suchen"_s, u"?"_s, 201},
        {u"Z_Sonst_Platzopti"_s, u"Stall-Platznummern optimieren"_s, {}, Befehlsgruppe::Immer, {}, u"Z_Sonstiges"_s, {}},
        {u"Z_Sonst_Platzlnr"_s, u"Stall-Platznummern aus Lebensnummer erstellen"_s, {}, Befehlsgruppe::Immer, {}, u"Z_Sonstiges"_s, {}},
        {u"Z_Adis_einlesen"_s, u"Bestand im ADIS/HIT-Format einlesen"_s, u"KA_Adiseinlesen"_s, Befehlsgruppe::Immer, {}, u"xaktionen"_s, u"xstrich11"_s},
        {u"Z_MLP_einlesen"_s, u"MLP-Daten einlesen"_s, u"KA_MLPeinlesen"_s, Befehlsgruppe::Herde, {}, u"xaktionen"_s, {}},
        {u"Z_ADIS_Export"_s, u"Bestand im ADIS-Format exportieren"_s, u"KA_Adisexport"_s, Befehlsgruppe::Immer, {}, u"xaktionen"_s, {}},
        {u"Z_Pocket_export"_s, u"Datenexport zu Pocket-Kerfa"_s, u"KA_Pocketexport"_s, Befehlsgruppe::Immer, {}, u"xaktionen"_s, u"xstrich19"_s},
        {u"Z_Pocket_import"_s, u"Datenimport von Pocket-KERFA"_s, u"KA_Pocketimport"_s, Befehlsgruppe::Immer, {}, u"xaktionen"_s, {}},
        {u"Z_Daten_sichern_rückgewinnen"_s, u"Daten sichern/rückgewinnen"_s, u"KA_Datensicherung"_s, Befehlsgruppe::Immer, {}, u"xaktionen"_s, u"xstrich8"_s},
        {u"Z_Datenbank_komprimieren"_s, u"Datenbank komprimieren"_s, {}, Befehlsgruppe::Immer, {}, u"xaktionen"_s, {}},
        {u"datenübernahme_k70"_s, u"Datenübernahme von Kerfa 8.0"_s, u"KZ_Update"_s, Befehlsgruppe::Immer, {}, u"xaktionen"_s, {}},
        {u"Z_Meldungen_nach_HIT"_s, u"Meldungen nach HIT"_s, u"KA_Hitmeldungen"_s, Befehlsgruppe::Immer, u"ML_Hit"_s, u"xaktionen"_s, u"xstrich9"_s, u"Hitmeldungen"_s, u"HIT"_s, 501},
        {u"Z_Kuhinformationsbericht"_s, u"Kuhinformationsbericht"_s, u"KB_Tierinformationsbericht"_s, Befehlsgruppe::Herde, u"ML_Kuhinfoliste"_s, u"xberichte"_s, {}, u"Tier-Infoliste erstellen"_s, u"TI"_s, 401},
        {u"Z_Bewegungsdatenliste"_s, u"Bewegungsdaten"_s, u"KB_Bewegungsbericht"_s, Befehlsgruppe::Herde, u"ML_Bewegungsdatenliste"_s, u"xberichte"_s, {}, u"Bewegungsdaten listen"_s, u"BL"_s, 402},
        {u"Z_Rentabelitätsberechnung"_s, u"Rentabilitätsberechnung"_s, u"KB_Rentabelitätsbericht"_s, Befehlsgruppe::Herde, u"ML_Rentabelitätsbericht"_s, u"xberichte"_s, {}, u"Deckungsbeitrag Tiere erstellen"_s, u"€"_s, 407},
        {u"Z_Gesundheitsdaten"_s, u"Behandlungen"_s, u"KB_Gesundheitsbericht"_s, Befehlsgruppe::Herde, u"ML_Gesundheitsbericht"_s, u"xberichte"_s, {}, u"Gesundheitsdaten listen"_s, u"GL"_s, 405},
        {u"Z_Tabellarischer_Arbeitsplan"_s, u"Arbeitsplan"_s, u"KB_Arbeitsplantabellarisch"_s, Befehlsgruppe::Herde, u"ML_Arbeitspläne"_s, u"xberichte"_s, u"xstrich31"_s, u"Arbeitspläne listen"_s, u"AP"_s, 403},
        {u"Z_Bestandsbericht_Standard"_s, u"Bestandsberichte (Standard)"_s, u"KB_Bestandstandard"_s, Befehlsgruppe::Herde, u"ML_Bestandsbericht"_s, u"xberichte"_s, u"xstrich32"_s, u"Bestandsbericht erstellen"_s, u"BB"_s, 404},
        {u"Z_Bestandsbericht_Speziell"_s, u"Bestandsberichte (Speziell)"_s, u"KB_Bestandspeziell"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, {}},
        {u"Z_MLP_Bericht"_s, u"MLP-Bericht"_s, u"KB_MLPDaten"_s, Befehlsgruppe::Herde, u"ML_MLPBericht"_s, u"xberichte"_s, u"xstrich33"_s, u"MLP-Daten listen"_s, u"MB"_s, 406},
        {u"Z_MLP_Index"_s, u"MLP-Index"_s, u"KB_MLP_Index"_s, Befehlsgruppe::Immer, {}, u"xberichte"_s, {}},
        {u"Z_Grafikübersicht"_s, u"MLP-Grafikübersicht"_s, u"KB_MLPGrafik"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, {}},
        {u"Z_Milchkontigentberechnung"_s, u"Milchkontingent-Berechnung"_s, u"KB_Milchkontingent"_s, Befehlsgruppe::Immer, {}, u"xberichte"_s, {}},
        {u"Z_Futterrationsberechnung"_s, u"Futterrationsberechnung"_s, u"KB_Futterrationen"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, u"xstrich34"_s},
    });
    // The feed tables are written by the feeding subsystem's procedure futtertabelle(i).
    const QStringList futtertabellen = {u"Berechnung für MJ/NEL je Liter Milch"_s, u"Selbsterhaltungsbedarf Milchkühe"_s,
                                        u"Energieversorgung Aufzuchtrinder"_s,
                                        u"Energieversorgung Bullen (Schwarzbunt)"_s,
                                        u"Energieversorgung Bullen (Fleckvieh)"_s, u"Energieversorgung Färsen"_s,
                                        u"Energieversorgung Ochsen"_s, u"Energieversorgung Rinder allgemein"_s,
                                        u"Futterwerte nach RP und MJ/NEL"_s};
    // Control names carry the index in parentheses. For example, i = 2 gives Z_Futtertabellen(2)
    // with the caption Energieversorgung Aufzuchtrinder and the window name futtertabelle2.
    for (int i = 0; i < futtertabellen.size(); ++i)
        t.push_back({u"Z_Futtertabellen(%1)"_s.arg(i), futtertabellen[i], u"futtertabelle"_s + QString::number(i),
                     Befehlsgruppe::Immer, {}, u"xfuttertabellen"_s, {}});
    // These rows come after the generated feed table rows, so in table order Z_Statistiken follows
    // the last Z_Futtertabellen row.
    t.insert(t.end(), {
        {u"Z_Statistiken"_s, u"Statistiken"_s, u"KB_Statistiken"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, u"xstrich35"_s},
        {u"Z_Statuspläne"_s, u"Statuspläne"_s, u"KB_Statusplan"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, {}},
        {u"Z_Gruppierungen"_s, u"Gruppierungen"_s, u"KB_Gruppierungen"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, {}},
        {u"Z_Buchungsübersicht"_s, u"Buchungsübersicht (Anzahl Buchungen)"_s, u"KB_Anzahlbuchungen"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, u"xstrich36"_s},
        {u"Z_Hitlisten"_s, u"Hitlisten"_s, u"KB_Hitlisten"_s, Befehlsgruppe::Immer, {}, u"xberichte"_s, {}},
        {u"Z_Tierbezogene_Flächenberechnung"_s, u"Tierbezogene Flächenberechnung"_s, u"KB_Flaechenberechnung"_s, Befehlsgruppe::Immer, {}, u"xberichte"_s, {}},
        {u"Z_Sonstigeberichte"_s, u"Sonstige Berichte / Listen"_s, u"KB_Sonstigerbericht"_s, Befehlsgruppe::Herde, {}, u"xberichte"_s, {}},
        {u"Z_Betriebskoten_Einnahmen"_s, u"Betriebskosten + Einnahmen"_s, u"KV_Betriebskosten"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, {}},
        {u"Z_Milchverkäufe"_s, u"Milchverkäufe"_s, u"KV_Milchverkauf"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, {}},
        {u"Z_Ein_Verkäufe"_s, u"Ein- und Verkäufe"_s, u"KV_Einverkauf"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, {}},
        {u"Z_DüngeVO_Hoftor"_s, u"DüngeVO - Hoftorbilanz"_s, u"KV_Hoftorbilanz"_s, Befehlsgruppe::Immer, u"ML_DüngeVO"_s, u"Z_Verwaltung"_s, {}, u"Düngeverordnung Hoftor"_s, u"DV"_s, 504},
        {u"Z_Tierrassen"_s, u"Tierrassen"_s, u"KV_Tierrassen"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, u"xstrich17"_s},
        {u"Z_Lebensnummernvorrat"_s, u"Lebensnummern-Vorrat"_s, u"KV_Lebensnummern"_s, Befehlsgruppe::Immer, u"ML_Lebensnummernvorrat"_s, u"Z_Verwaltung"_s, {}, u"Lebensnummernvorrat"_s, u"LV"_s, 502},
        {u"Z_Kesselverwaltung"_s, u"Kesselverwaltung"_s, u"KV_Kesselverwaltung"_s, Befehlsgruppe::Immer, u"ML_Kesselverwaltung"_s, u"Z_Verwaltung"_s, {}, u"Kesselverwaltung"_s, u"KV"_s, 503},
        {u"Z_MLP_Leistungsgruppierung"_s, u"MLP-Leistungsgruppierung"_s, u"KB_MLPLeistungsgruppierung"_s, Befehlsgruppe::Herde, {}, u"Z_Verwaltung"_s, {}},
        {u"Z_Terminplaner"_s, u"Terminplaner"_s, u"KA_Terminplaner"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, u"xstrich2"_s},
        {u"Z_Betriebstagebuch"_s, u"Betriebs-Tagebuch"_s, u"KV_Tagebuch"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, u"xstrich15"_s},
        {u"Z_Betriebsdaten"_s, u"Betriebsdaten"_s, u"KV_Betriebsdaten"_s, Befehlsgruppe::Immer, {}, u"Z_Verwaltung"_s, {}},
    });
    // The count and the captions come from gridquery's display filters, so this menu follows that
    // list without changes here; these rows name no window.
    for (int i = 0; i < displayFilterCount(); ++i)
        t.push_back({u"Z_Anzeigen(%1)"_s.arg(i), displayFilterCaption(i), {}, Befehlsgruppe::Immer, {}, u"Z_Anzeigen1"_s, {}});
    // The last entry, Aktuellen Bildschirm merken, is numbered in the same series as the screens
    // and becomes Z_Bildschirm(6).
    const QStringList bildschirme = {u"Standardbildschirm"_s, u"Bildschirm 1"_s, u"Bildschirm 2"_s, u"Bildschirm 3"_s,
                                     u"Bildschirm 4"_s,       u"Bildschirm 5"_s, u"Aktuellen Bildschirm merken"_s};
    // Only the first screen row, Standardbildschirm, gets the xstrichanz1 key; the others pass an
    // empty string.
    for (int i = 0; i < bildschirme.size(); ++i)
        t.push_back({u"Z_Bildschirm(%1)"_s.arg(i), bildschirme[i], {}, Befehlsgruppe::Immer, {}, u"Z_Anzeigen1"_s,
                     i == 0 ? u"xstrichanz1"_s : QString()});
    // Z_Updatemanager opens KV_Updatemanager, which fensterRegistrieren registers with its own
    // open function instead of the plain add.
    t.insert(t.end(), {
        {u"Z_Tierbestandsoptionen"_s, u"Tierbestandsoptionen"_s, u"KO_Bestandsoptionen"_s, Befehlsgruppe::Immer, u"ML_Bestandsoptionen"_s, u"Z_Optionen"_s, {}, u"Bestandsoptionen ändern"_s, u"BO"_s, 601},
        {u"Z_Arbeitsplanoptionen"_s, u"Arbeitsplanoptionen"_s, u"KO_Arbeitsplan"_s, Befehlsgruppe::Immer, u"ML_Arbeitsplanoptionen"_s, u"Z_Optionen"_s, {}, u"Arbeitsplanoptionen ändern"_s, u"AO"_s, 602},
        {u"Z_Einstellungen"_s, u"Einstellungen"_s, u"KO_Einstellungen"_s, Befehlsgruppe::Immer, u"ML_Einstellungen"_s, u"Z_Optionen"_s, u"xstrich10"_s, u"Einstellungen ändern"_s, u"E"_s, 603},
        {u"Z_Medizin_Wartezeiten"_s, u"Medizin und Wartezeiten"_s, u"KO_Medizin"_s, Befehlsgruppe::Immer, {}, u"Z_Optionen"_s, {}},
        {u"Z_Futteroptionen"_s, u"Futteroptionen"_s, u"KO_Futteroptionen"_s, Befehlsgruppe::Immer, {}, u"Z_Optionen"_s, {}},
        {u"Z_Datenfeldreihenfolge"_s, u"Datenfelder-Reihenfolge"_s, u"KO_Datenfeldfolge"_s, Befehlsgruppe::Immer, {}, u"Z_Optionen"_s, {}},
        {u"Z_Systeminformation"_s, u"Systeminformationen"_s, u"KV_Systeminformationen"_s, Befehlsgruppe::Immer, {}, u"Z_Optionen"_s, u"xstrich12"_s},
        {u"Z_Updatemanager"_s, u"Update-Manager"_s, u"KV_Updatemanager"_s, Befehlsgruppe::Immer, {}, u"Z_Optionen"_s, {}},
    });
    // All four help rows open the same KZ_Hilfe window; only the index in Hauptmodulhilfe(i) tells
    // them apart.
    const QStringList hilfe = {u"Inhalte von Kerfa 9.0"_s, u"Das Startmodul von Kerfa 9.0"_s,
                               u"WICHTIGE globale Informationen"_s, u"Wie fangen Sie an"_s};
    for (int i = 0; i < hilfe.size(); ++i)
        t.push_back({u"Hauptmodulhilfe(%1)"_s.arg(i), hilfe[i], u"KZ_Hilfe"_s, Befehlsgruppe::Immer, {}, u"xhilfe"_s, {}});
    return t;
}

} // namespace

const std::vector<Menue> &menueliste()
{
    // Each entry gives a caption, the key of the enclosing menu (empty for top-level menus) and
    // its own key, which command rows use as their menu. Z_Bewegungsdaten is both a command row
    // and the key of the submenu that holds the ZB_ rows.
    static const std::vector<Menue> liste = {
        {u"Bewegungs&daten"_s, {}, u"xdateneingabe"_s},
        {u"Bewegungsdaten"_s, u"xdateneingabe"_s, u"Z_Bewegungsdaten"_s},
        {u"&Aktionen"_s, {}, u"xaktionen"_s},
        {u"Sonstiges"_s, u"xaktionen"_s, u"Z_Sonstiges"_s},
        {u"&Berichte"_s, {}, u"xberichte"_s},
        {u"Futtertabellen"_s, u"xberichte"_s, u"xfuttertabellen"_s},
        {u"&Verwaltung"_s, {}, u"Z_Verwaltung"_s},
        {u"An&zeigen"_s, {}, u"Z_Anzeigen1"_s},
        {u"&Optionen"_s, {}, u"Z_Optionen"_s},
        {u"&Hilfe"_s, {}, u"xhilfe"_s},
    };
    // The static is built on the first call and lives until program end, so callers may keep the
    // reference.
    return liste;
}

const std::vector<Befehl> &befehlstabelle()
{
    // Built once, on first use, with thread-safe static initialisation. The vector is never
    // changed afterwards, so the Befehl pointers handed out by the other functions stay valid for
    // the program's life.
    static const std::vector<Befehl> tabelle = baueTabelle();
    return tabelle;
}

const Befehl *befehl(const QString &steuerelement)
{
    // The hash is built on the first lookup from the finished table; if a control name appeared
    // twice, QHash::insert would keep the later row.
    static const QHash<QString, const Befehl *> nachSchluessel = [] {
        QHash<QString, const Befehl *> h;
        for (const Befehl &b : befehlstabelle())
            h.insert(b.steuerelement, &b);
        return h;
    }();
    // An unknown name yields nullptr, so callers must check the result.
    return nachSchluessel.value(steuerelement, nullptr);
}

// Returns pointers into the static table, so the returned vector can be copied or dropped freely.
std::vector<const Befehl *> symbolleiste()
{
    std::vector<const Befehl *> tasten;
    // Only rows with a toolbar key become buttons.
    for (const Befehl &b : befehlstabelle())
        if (!b.symbolleiste.isEmpty())
            tasten.push_back(&b);
    // Sorted by tastenplatz: Z_Neues_Tier (101) and Z_Tier_ändern (102) come before Z_Tiere_suchen
    // (201) and ZB_Rindern (301), even though the table lists the ZB_ rows first. std::sort is not
    // stable, so rows with equal places would come out in no fixed order.
    std::sort(tasten.begin(), tasten.end(), [](const Befehl *x, const Befehl *y) { return x->tastenplatz < y->tastenplatz; });
    return tasten;
}

const Befehl *befehlZurTaste(const QString &symbolleiste)
{
    // Same scheme as in befehl, keyed by toolbar key, so ML_Neuestier finds Z_Neues_Tier. Rows
    // without a key are left out.
    static const QHash<QString, const Befehl *> nachSchluessel = [] {
        QHash<QString, const Befehl *> h;
        for (const Befehl &b : befehlstabelle())
            if (!b.symbolleiste.isEmpty())
                h.insert(b.symbolleiste, &b);
        return h;
    }();
    return nachSchluessel.value(symbolleiste, nullptr);
}

QStringList steuerelemente(Befehlsgruppe gruppe)
{
    // Control names of one group in table order; for Befehlsgruppe::AktuellesTier the list starts
    // with Z_Tier_ändern, Z_Tier_löschen, Z_Bewegungsdaten.
    QStringList out;
    for (const Befehl &b : befehlstabelle())
        if (b.gruppe == gruppe)
            out.append(b.steuerelement);
    return out;
}

QStringList tasten(Befehlsgruppe gruppe)
{
    // Like steuerelemente, but returns toolbar keys, and only for rows that have one. The order is
    // the table's, not the tastenplatz order of symbolleiste.
    QStringList out;
    for (const Befehl &b : befehlstabelle())
        if (b.gruppe == gruppe && !b.symbolleiste.isEmpty())
            out.append(b.symbolleiste);
    return out;
}

} // namespace kerfa::mainwindow
