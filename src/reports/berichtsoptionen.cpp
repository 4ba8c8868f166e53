/*
 * Loads and stores the report windows' options in numbered settings slots. Each ...Laden builds an
 * options struct from Settings, and each ...Speichern writes it back to the same slots. Stored
 * choice indices pass through optionsindex (or a clamp for the other report's sort), so a value
 * out of range cannot pick a missing button. Booleans are written as 1/0, and most are read as
 * true for any non-zero value. Several windows share slots, so storing one window changes what
 * another loads next.
 */
#include "berichtsoptionen.h"

#include "core/settings.h"

#include <algorithm>

namespace kerfa::reports {

namespace {

constexpr int kDatumVon = 27;
constexpr int kDatumBis = 28;
constexpr int kTierauswahlBericht = 152;
constexpr int kTierkennungSpalten = 154;
constexpr int kSortierungTier = 159;

bool an(const Settings &s, int slot)
{
    return s.wert(slot) != 0;
}

// The three animal identity columns lie in consecutive slots: 154, 155 and 156.
std::array<bool, 3> tierspaltenLaden(const Settings &s)
{
    return {an(s, kTierkennungSpalten), an(s, kTierkennungSpalten + 1), an(s, kTierkennungSpalten + 2)};
}

void tierspaltenSpeichern(const std::array<bool, 3> &sp, Settings &s)
{
    for (int i = 0; i < 3; ++i)
        s.setWert(kTierkennungSpalten + i, sp[size_t(i)] ? 1 : 0);
}

} // namespace

// Examples: gespeichert 7 with hoechster 6 gives 0, -1 gives 0, and 3 stays 3.
int optionsindex(int gespeichert, int hoechster)
{
    return gespeichert < 0 || gespeichert > hoechster ? 0 : gespeichert;
}

TierinfoOptionen tierinfoLaden(const Settings &s, const QStringList &tierdatenFelder)
{
    TierinfoOptionen o;
    o.zeitraum.von = s.text(kDatumVon);
    o.zeitraum.bis = s.text(kDatumBis);
    o.tierauswahl.option = optionsindex(s.wert(141), 6);
    // Slot 140 is read as 0 or 1; any other stored value leaves the period inactive.
    o.zeitraum.aktiv = optionsindex(s.wert(140), 1) == 1;
    for (int i = 0; i < 9; ++i)
        o.tabellen[size_t(i)] = an(s, 142 + i);
    o.ereignisbericht = an(s, 156);
    o.tabellarisch = an(s, 151);
    // The sort field is stored as its index in tierdatenFelder. tierinfoSpeichern writes indexOf,
    // which is -1 for a field not in the list.
    o.sortierfeld = tierinfoSortierfeld(tierdatenFelder, s.wert(160));
    o.felder = feldauswahlLesen(s.text(11), tierdatenFelder);
    // Runs the event report box's click handling on the loaded options, after every field has been
    // set.
    tierinfoEreignisberichtGeklickt(o);
    return o;
}

void tierinfoSpeichern(const TierinfoOptionen &o, Settings &s, const QStringList &tierdatenFelder)
{
    s.setText(kDatumVon, o.zeitraum.von);
    s.setText(kDatumBis, o.zeitraum.bis);
    // Indices are bounded again on storing, so an out-of-range value in the struct is stored as 0.
    s.setWert(141, optionsindex(o.tierauswahl.option, 6));
    s.setWert(140, o.zeitraum.aktiv ? 1 : 0);
    for (int i = 0; i < 9; ++i)
        s.setWert(142 + i, o.tabellen[size_t(i)] ? 1 : 0);
    s.setWert(156, o.ereignisbericht ? 1 : 0);
    s.setWert(151, o.tabellarisch ? 1 : 0);
    s.setWert(160, int(tierdatenFelder.indexOf(o.sortierfeld)));
    s.setText(11, feldauswahlText(o.felder));
}

GesundheitsOptionen gesundheitLaden(const Settings &s, const QStringList &gesundheitFelder)
{
    GesundheitsOptionen o;
    o.zeitraum.von = s.text(kDatumVon);
    o.zeitraum.bis = s.text(kDatumBis);
    o.tierauswahl.option = optionsindex(s.wert(kTierauswahlBericht), 5);
    o.zeitraum.aktiv = optionsindex(s.wert(48), 1) == 1;
    o.tierspalten = tierspaltenLaden(s);
    for (int i = 0; i < 3; ++i)
        o.filterAktiv[size_t(i)] = an(s, 45 + i);
    o.felder = feldauswahlLesen(s.text(15), gesundheitFelder);
    return o;
}

void gesundheitSpeichern(const GesundheitsOptionen &o, Settings &s)
{
    s.setText(kDatumVon, o.zeitraum.von);
    s.setText(kDatumBis, o.zeitraum.bis);
    s.setWert(kTierauswahlBericht, optionsindex(o.tierauswahl.option, 5));
    s.setWert(48, o.zeitraum.aktiv ? 1 : 0);
    tierspaltenSpeichern(o.tierspalten, s);
    for (int i = 0; i < 3; ++i)
        s.setWert(45 + i, o.filterAktiv[size_t(i)] ? 1 : 0);
    s.setText(15, feldauswahlText(o.felder));
}

BewegungsOptionen bewegungLaden(const Settings &s, const QStringList &felderDerTabelle)
{
    BewegungsOptionen o;
    o.von = s.text(kDatumVon);
    o.bis = s.text(kDatumBis);
    o.tierauswahl.option = optionsindex(s.wert(kTierauswahlBericht), 5);
    o.buchung = optionsindex(s.wert(153), 2);
    o.tabelle = optionsindex(s.wert(157), 10);
    o.sortierung = optionsindex(s.wert(kSortierungTier), 2);
    o.leerzeile = an(s, 158);
    o.tierspalten = tierspaltenLaden(s);
    // Each table has its own field choice: table k reads text slot 29 + k, so tables 0..10 use
    // slots 29..39.
    o.felder = feldauswahlLesen(s.text(29 + o.tabelle), felderDerTabelle);
    return o;
}

void bewegungSpeichern(const BewegungsOptionen &o, Settings &s)
{
    s.setText(kDatumVon, o.von);
    s.setText(kDatumBis, o.bis);
    s.setWert(kTierauswahlBericht, optionsindex(o.tierauswahl.option, 5));
    s.setWert(153, optionsindex(o.buchung, 2));
    s.setWert(157, optionsindex(o.tabelle, 10));
    s.setWert(kSortierungTier, optionsindex(o.sortierung, 2));
    s.setWert(158, o.leerzeile ? 1 : 0);
    tierspaltenSpeichern(o.tierspalten, s);
}

void bewegungFeldauswahlSpeichern(const BewegungsOptionen &o, Settings &s)
{
    // Uses the same slot formula as bewegungLaden; an invalid table index writes slot 29.
    s.setText(29 + optionsindex(o.tabelle, 10), feldauswahlText(o.felder));
}

void bewegungTabelleWaehlen(BewegungsOptionen &o, int k, Settings &s, const QStringList &felderDerTabelle)
{
    o.tabelle = optionsindex(k, 10);
    // The table index is stored here at once, apart from bewegungSpeichern, and the new table's
    // field choice replaces o.felder.
    s.setWert(157, o.tabelle);
    o.felder = feldauswahlLesen(s.text(29 + o.tabelle), felderDerTabelle);
}

AnzahlOptionen anzahlLaden(const Settings &s)
{
    AnzahlOptionen o;
    o.tierauswahl.option = optionsindex(s.wert(61), 5);
    // The ten column boxes lie in slots 169..178, in the order of anzahlSpalten.
    for (int i = 0; i < 10; ++i)
        o.spalten[size_t(i)] = an(s, 169 + i);
    o.sortierung = optionsindex(s.wert(kSortierungTier), 2);
    return o;
}

void anzahlSpeichern(const AnzahlOptionen &o, Settings &s)
{
    s.setWert(61, optionsindex(o.tierauswahl.option, 5));
    for (int i = 0; i < 10; ++i)
        s.setWert(169 + i, o.spalten[size_t(i)] ? 1 : 0);
    s.setWert(kSortierungTier, optionsindex(o.sortierung, 2));
}

SonstigeOptionen sonstigeLaden(const Settings &s)
{
    SonstigeOptionen o;
    o.tierauswahl.option = optionsindex(s.wert(kTierauswahlBericht), 5);
    // Unlike optionsindex, the clamp maps a stored sort above 3 to 3 and one below 0 to 0.
    o.sortierung = std::clamp(s.wert(91), 0, 3);
    o.tierspalten = tierspaltenLaden(s);
    return o;
}

void sonstigeSpeichern(const SonstigeOptionen &o, Settings &s)
{
    s.setWert(kTierauswahlBericht, optionsindex(o.tierauswahl.option, 5));
    s.setWert(91, std::clamp(o.sortierung, 0, 3));
    tierspaltenSpeichern(o.tierspalten, s);
}

HitlistenOptionen hitlistenLaden(const Settings &s)
{
    HitlistenOptionen o;
    // A stored 1 means descending; any other value reads as ascending.
    o.absteigend = optionsindex(s.hitlistenRichtung(), 1) == 1;
    o.anzahl = s.hitlistenAnzahl();
    // Only a stored 1 turns this on, unlike an(), which accepts any non-zero value.
    o.nurSelektierte = s.nurSelektierteTiere() == 1;
    return o;
}

void hitlistenSpeichern(const HitlistenOptionen &o, Settings &s)
{
    s.setHitlistenRichtung(o.absteigend ? 1 : 0);
    s.setHitlistenAnzahl(o.anzahl);
    s.setNurSelektierteTiere(o.nurSelektierte ? 1 : 0);
}

} // namespace kerfa::reports
