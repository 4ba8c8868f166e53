#pragma once

// The options of the four report windows and their slots in the settings store: a window loads
// its options when it opens and stores them on "&Schließen" (closing writes no file). Slots
// shared by several windows: 152 animal choice, 154..156 animal columns (156 also the event
// report box of the animal information report), 159 animal sort, 27/28 the period texts.

#include "anzahlbuchungen.h"
#include "bewegungsbericht.h"
#include "gesundheitsbericht.h"
#include "hitlisten.h"
#include "sonstigerbericht.h"
#include "tierinformationsbericht.h"

namespace kerfa {
class Settings;
}

namespace kerfa::reports {

// A stored option index outside 0..hoechster (a hand-edited file) chooses the first button.
int optionsindex(int gespeichert, int hoechster);

// KB_Tierinformationsbericht. tierdatenFelder: the fields of Tierdaten in order (the list and
// the sort choice); the sort field is stored as its index there.
TierinfoOptionen tierinfoLaden(const Settings &s, const QStringList &tierdatenFelder);
void tierinfoSpeichern(const TierinfoOptionen &o, Settings &s, const QStringList &tierdatenFelder);

// KB_Gesundheitsbericht (the pick-list texts and the sort entry are not kept).
GesundheitsOptionen gesundheitLaden(const Settings &s, const QStringList &gesundheitFelder);
void gesundheitSpeichern(const GesundheitsOptionen &o, Settings &s);

// KB_Bewegungsbericht. felder are read for the stored table; the field choice of a table is
// written by bewegungFeldauswahlSpeichern (after a run that passed its checks), the table
// index as soon as a table is chosen (bewegungTabelleWaehlen).
BewegungsOptionen bewegungLaden(const Settings &s, const QStringList &felderDerTabelle);
void bewegungSpeichern(const BewegungsOptionen &o, Settings &s);
void bewegungFeldauswahlSpeichern(const BewegungsOptionen &o, Settings &s);
// Choosing table k: stores k at once and reads that table's field choice from its slot.
void bewegungTabelleWaehlen(BewegungsOptionen &o, int k, Settings &s, const QStringList &felderDerTabelle);

// KB_Anzahlbuchungen.
AnzahlOptionen anzahlLaden(const Settings &s);
void anzahlSpeichern(const AnzahlOptionen &o, Settings &s);

// KB_Sonstigerbericht (t(0) is not kept). A stored sort above 3 reads as 3.
SonstigeOptionen sonstigeLaden(const Settings &s);
void sonstigeSpeichern(const SonstigeOptionen &o, Settings &s);

// KB_Hitlisten: the direction (84), the count text (text slot 50) and only selected animals
// (NurSelektierteTiere, shared with the herd reports). A stored direction other than 0 or 1
// reads as ascending.
HitlistenOptionen hitlistenLaden(const Settings &s);
void hitlistenSpeichern(const HitlistenOptionen &o, Settings &s);

} // namespace kerfa::reports
