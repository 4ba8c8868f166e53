#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace kerfa {

struct AppContext;

// The three blocks of lines of the settings file.
enum class Einstellungsblock { Werte, Texte, Faktoren };

// What the start-up learned when it read the settings file. The file is "damaged" when it
// exists but could not be read whole: it cannot be opened, is empty, ends before the last of
// its 423 lines or has more lines (after line 423, empty lines, lines of blanks and the DOS
// end-of-file mark 0x1A are no lines of the file), ends without the line end of its last line
// (a cut: that line is not taken), holds a line no reader can take (an integer line without a
// number or beyond 16 bits, a line with NUL bytes). A file of 423 lines is read line by line
// into the slots. In any other file a block of lines (integers, texts, factors) is taken only
// where its place is certain; a block that cannot be placed keeps its defaults and
// is named in the message. Such a file is kept beside the settings file under another name
// before the close writes a new one, and the start-up says so once.
struct EinstellungenLadebericht
{
    QString datei;           // the settings file read
    bool vorhanden = false;  // the file existed
    bool beschaedigt = false;
    int zeilenGelesen = 0;   // lines taken from the file
    QString grund;           // German: the first thing that could not be read
    bool standardwerte = false;   // a refused or missing line left its setting at the default
    bool zeichenEntfernt = false; // unreadable characters were dropped from a text line
    QString aufbewahrtAls;   // where the damaged file was kept; empty when not (yet) kept
    QString aufbewahrFehler; // German: why it could not be kept
    QVector<Einstellungsblock> zurueckgesetzt; // blocks that could not be placed: all their defaults
    bool zeilenDanach = false;    // lines after line 423 that were not read (every block in place)

    // The message for the user; empty when there is nothing to say (no file, or read whole).
    QString meldung(const QString &zeilenumbruch = QStringLiteral("\n")) const;
};

// The settings store: three arrays, indexed from 0 as the program numbers its slots
// (Einstellwerte 0..300, Einstelltexte 0..100, Einstellfaktoren 0..20), kept in the file
// EINSTELL.K90 of the data folder (423 lines, code page 1252, CR LF).
//
// Every slot that a window uses has a named accessor below; the slot number stands next to it.
// Windows that share a slot share its value. Integer slots hold 16-bit values: setters clamp to
// -32768..32767, so that the file never gets a line the next start could not read.
class Settings
{
public:
    static constexpr int WerteCount = 301;
    static constexpr int TexteCount = 101;
    static constexpr int FaktorenCount = 21;
    static constexpr int Zeilenzahl = WerteCount + TexteCount + FaktorenCount; // 423

    // The state of a first run: defaults, normalised as after loading without a file.
    Settings();

    // Every slot to its first-run default (not yet normalised).
    void setDefaults();
    // The load-time repairs: upper bounds of option slots, the herd grid's query and the report period.
    void normalise();

    // Defaults, then the file over them (when it exists), then normalise(). Never fails: lines
    // that cannot be read keep their defaults. Returns the number of lines taken from the file.
    int einstellungenladen(const QString &filePath);
    // The same load, telling whether the file was read whole and, if not, why. Reads only.
    EinstellungenLadebericht laden(const QString &filePath);
    // The load from the file's bytes (nothing: no file).
    EinstellungenLadebericht ausInhalt(const std::optional<QByteArray> &datei);
    // Writes all 423 lines atomically. Line breaks inside a text become blanks and NUL
    // characters are left out, so the next start reads the file whole. The unfinished file
    // lies beside the file under temporaerVorlage() until the rename.
    // On failure returns false with the bare German reason in
    // *error ("Der Datenträger ist voll", AtomicFile::reason()); the old file is then left as it was.
    bool einstellungenspeichern(const QString &filePath, QString *error = nullptr) const;
    // The file's content as written by einstellungenspeichern.
    QByteArray toFileContent() const;

    // The herd grid's query that replaces a missing or broken one at load.
    static QString standardRasterabfrage();
    static QString dateiname() { return QStringLiteral("EINSTELL.K90"); }
    // The name of the writer's unfinished file (hidden; "XXXXXX" stands for six letters or
    // digits): ".EINSTELL.K90.unfertig-XXXXXX".
    static QString temporaerVorlage();

    // Checked access by slot number; an index outside the array reads 0 / empty and writes nothing.
    int wert(int slot) const { return slot >= 0 && slot < WerteCount ? Einstellwerte[slot] : 0; }
    void setWert(int slot, int v);
    QString text(int slot) const { return slot >= 0 && slot < TexteCount ? Einstelltexte[slot] : QString(); }
    void setText(int slot, const QString &v) { if (slot >= 0 && slot < TexteCount) Einstelltexte[slot] = v; }
    double faktor(int slot) const { return slot >= 0 && slot < FaktorenCount ? Einstellfaktoren[slot] : 0.0; }
    void setFaktor(int slot, double v) { if (slot >= 0 && slot < FaktorenCount) Einstellfaktoren[slot] = v; }

    QVector<int> Einstellwerte;
    QVector<QString> Einstelltexte;
    QVector<double> Einstellfaktoren;

    // Named slots. Indexed accessors take k from 0 (or n from 1 where noted).

    // ---- Integer slots (Einstellwerte) ----
    // Einstellwerte(0): box: message after an animal was stored correctly
    int meldungTieruebernahme() const { return wert(0); }
    void setMeldungTieruebernahme(int v) { setWert(0, v); }
    // Einstellwerte(1): KB_Bestandstandard box "Nur Bestände listen, die am Bezugsdatum im Betrieb waren."
    int bestandNurAmBezugsdatum() const { return wert(1); }
    void setBestandNurAmBezugsdatum(int v) { setWert(1, v); }
    // Einstellwerte(2): box: only selected animals (KB_Bestandstandard, KB_Bestandspeziell, KB_Hitlisten)
    int nurSelektierteTiere() const { return wert(2); }
    void setNurSelektierteTiere(int v) { setWert(2, v); }
    // Einstellwerte(3): KA_Tiereselektieren box "Vorherige Selektierung belassen"
    int vorherigeSelektierungBelassen() const { return wert(3); }
    void setVorherigeSelektierungBelassen(int v) { setWert(3, v); }
    // Einstellwerte(4): KB_Bestandstandard/-speziell box "Das Alter der Tiere mit in die Liste aufnehmen"
    int alterInListe() const { return wert(4); }
    void setAlterInListe(int v) { setWert(4, v); }
    // Einstellwerte(5): herd-grid filter 0..10
    int anzeigefilter() const { return wert(5); }
    void setAnzeigefilter(int v) { setWert(5, v); }
    // Einstellwerte(6): no window reads it (default 1)
    int unbenutzt6() const { return wert(6); }
    void setUnbenutzt6(int v) { setWert(6, v); }
    // Einstellwerte(7): no window reads it (default 1)
    int unbenutzt7() const { return wert(7); }
    void setUnbenutzt7(int v) { setWert(7, v); }
    // Einstellwerte(8): days from calving to the next heat
    int tageKalbungRindern() const { return wert(8); }
    void setTageKalbungRindern(int v) { setWert(8, v); }
    // Einstellwerte(9): days from calving to the next insemination
    int tageKalbungBesamung() const { return wert(9); }
    void setTageKalbungBesamung(int v) { setWert(9, v); }
    // Einstellwerte(10): days from insemination to the pregnancy check
    int tageBesamungTraechtigkeit() const { return wert(10); }
    void setTageBesamungTraechtigkeit(int v) { setWert(10, v); }
    // Einstellwerte(11): days from insemination to dry-off
    int tageBesamungTrocken() const { return wert(11); }
    void setTageBesamungTrocken(int v) { setWert(11, v); }
    // Einstellwerte(12): gestation days, insemination to calving
    int tragezeit() const { return wert(12); }
    void setTragezeit(int v) { setWert(12, v); }
    // Einstellwerte(13): box: check the cycle dates of an entry against each other
    int zyklusPruefen() const { return wert(13); }
    void setZyklusPruefen(int v) { setWert(13, v); }
    // Einstellwerte(14): tolerance days of the cycle-date check, 0 to 30
    int toleranztage() const { return wert(14); }
    void setToleranztage(int v) { setWert(14, v); }
    // Einstellwerte(15): box: check the cycle dates against the birth date
    int geburtsdatumPruefen() const { return wert(15); }
    void setGeburtsdatumPruefen(int v) { setWert(15, v); }
    // Einstellwerte(16): days from birth to the first insemination
    int tageGeburtBesamung() const { return wert(16); }
    void setTageGeburtBesamung(int v) { setWert(16, v); }
    // Einstellwerte(17): creditable milking days of the 305-day yield
    int melktageLeistung305() const { return wert(17); }
    void setMelktageLeistung305(int v) { setWert(17, v); }
    // Einstellwerte(18): box: working date in the report header
    int datumImKopf() const { return wert(18); }
    void setDatumImKopf(int v) { setWert(18, v); }
    // Einstellwerte(19): box: record count on the last report page
    int anzahlLetzteSeite() const { return wert(19); }
    void setAnzahlLetzteSeite(int v) { setWert(19, v); }
    // Einstellwerte(20): maximum milking days per lactation
    int maxMelktage() const { return wert(20); }
    void setMaxMelktage(int v) { setWert(20, v); }
    // Einstellwerte(21): maximum test interval in days (0 = the real interval)
    int maxPruefabstand() const { return wert(21); }
    void setMaxPruefabstand(int v) { setWert(21, v); }
    // Einstellwerte(22): semen-tank hint: 0 none, 1 below minimum stock, 2 always
    int kesselHinweis() const { return wert(22); }
    void setKesselHinweis(int v) { setWert(22, v); }
    // Einstellwerte(23): box: correct the semen-tank stock on insemination changes
    int kesselKorrigieren() const { return wert(23); }
    void setKesselKorrigieren(int v) { setWert(23, v); }
    // Einstellwerte(24): box: "Seite x von x" in reports (and farm address in the header)
    int seitenAngabe() const { return wert(24); }
    void setSeitenAngabe(int v) { setWert(24, v); }
    // Einstellwerte(25): KB_Arbeitsplantabellarisch: days from start to end date (6, 13, 20, 27, 55, 363)
    int arbeitsplanZeitraum() const { return wert(25); }
    void setArbeitsplanZeitraum(int v) { setWert(25, v); }
    // Einstellwerte(26): text window bold
    int ausgabeFett() const { return wert(26); }
    void setAusgabeFett(int v) { setWert(26, v); }
    // Einstellwerte(27): text window italic
    int ausgabeKursiv() const { return wert(27); }
    void setAusgabeKursiv(int v) { setWert(27, v); }
    // Einstellwerte(28): text window font size in points
    int ausgabeSchriftgroesse() const { return wert(28); }
    void setAusgabeSchriftgroesse(int v) { setWert(28, v); }
    // Einstellwerte(29): text window orientation: 0 portrait, 1 landscape
    int ausgabeQuerformat() const { return wert(29); }
    void setAusgabeQuerformat(int v) { setWert(29, v); }
    // Einstellwerte(30): text window left margin in characters, 0 to 20
    int ausgabeLinkerRand() const { return wert(30); }
    void setAusgabeLinkerRand(int v) { setWert(30, v); }
    // Einstellwerte(32): option: sort of the stock reports (0 Lebensnummer, 1 Name, 2 Stall/Platz, 3 Geburtsdatum)
    int bestandSortierung() const { return wert(32); }
    void setBestandSortierung(int v) { setWert(32, v); }
    // Einstellwerte(33..44), slot 33 + k for k 0..11: boxes 0..11 of the animal groups of KB_Bestandspeziell
    int bestandspeziellTiergruppe(int k) const { return wert(33 + k); }
    void setBestandspeziellTiergruppe(int k, int v) { setWert(33 + k, v); }
    // Einstellwerte(45..47), slot 45 + k for k 0..2: boxes 0..2 of KB_Gesundheitsbericht (diagnosis, vet, medicine kind)
    int gesundheitsberichtAuswahl(int k) const { return wert(45 + k); }
    void setGesundheitsberichtAuswahl(int k, int v) { setWert(45 + k, v); }
    // Einstellwerte(48): option: KB_Gesundheitsbericht 0 "Alle Buchungen", 1 "Datum von"
    int gesundheitsberichtBuchungen() const { return wert(48); }
    void setGesundheitsberichtBuchungen(int v) { setWert(48, v); }
    // Einstellwerte(49): option: animal choice of KB_Milchkontingent, KB_MLPDaten (0..3)
    int mlpTierauswahl() const { return wert(49); }
    void setMlpTierauswahl(int v) { setWert(49, v); }
    // Einstellwerte(50): option: evaluation of KB_MLPDaten (0..7)
    int mlpAuswertung() const { return wert(50); }
    void setMlpAuswertung(int v) { setWert(50, v); }
    // Einstellwerte(51): option: sort of KB_MLPDaten (0..3)
    int mlpSortierung() const { return wert(51); }
    void setMlpSortierung(int v) { setWert(51, v); }
    // Einstellwerte(52): option: which bookings of KB_MLPDaten (0..2)
    int mlpBuchungen() const { return wert(52); }
    void setMlpBuchungen(int v) { setWert(52, v); }
    // Einstellwerte(53..56), slot 53 + k for k 0..3: boxes 0..3 of the columns of KB_MLPDaten
    int mlpSpalte(int k) const { return wert(53 + k); }
    void setMlpSpalte(int k, int v) { setWert(53 + k, v); }
    // Einstellwerte(57): option: 0 "Sommerfutter", 1 "Winterfutter" (KB_Futterrationen)
    int futterrationenFutterart() const { return wert(57); }
    void setFutterrationenFutterart(int v) { setWert(57, v); }
    // Einstellwerte(58): box "Warnhinweise bei Einzelberechnung ausgeben"
    int futterrationenWarnhinweise() const { return wert(58); }
    void setFutterrationenWarnhinweise(int v) { setWert(58, v); }
    // Einstellwerte(59): option: 0 the last test, 1 the average of the last x tests
    int milchkontingentLeistungsbasis() const { return wert(59); }
    void setMilchkontingentLeistungsbasis(int v) { setWert(59, v); }
    // Einstellwerte(60): field: the number x of tests averaged
    int milchkontingentAnzahlPruefungen() const { return wert(60); }
    void setMilchkontingentAnzahlPruefungen(int v) { setWert(60, v); }
    // Einstellwerte(61): option: animal choice 0..5 (KB_Futterrationen, KB_Anzahlbuchungen)
    int futterrationenTierauswahl() const { return wert(61); }
    void setFutterrationenTierauswahl(int v) { setWert(61, v); }
    // Einstellwerte(62): option: calculation kind 0..6 (KB_Futterrationen)
    int futterrationenBerechnungsart() const { return wert(62); }
    void setFutterrationenBerechnungsart(int v) { setWert(62, v); }
    // Einstellwerte(63): no window uses it
    int unbenutzt63() const { return wert(63); }
    void setUnbenutzt63(int v) { setWert(63, v); }
    // Einstellwerte(64): option: sort of KV_Betriebskosten (0..3)
    int betriebskostenSortierung() const { return wert(64); }
    void setBetriebskostenSortierung(int v) { setWert(64, v); }
    // Einstellwerte(65): option: 0 "Alle Buchungen", 1 "Wirtschaftsjahr von" (the three ledgers)
    int buchhaltungZeitraum() const { return wert(65); }
    void setBuchhaltungZeitraum(int v) { setWert(65, v); }
    // Einstellwerte(66): box "Bemerkungen mit auflisten" (KV_Betriebskosten)
    int betriebskostenBemerkungen() const { return wert(66); }
    void setBetriebskostenBemerkungen(int v) { setWert(66, v); }
    // Einstellwerte(67): box "Buchungen monatlich abrechnen" (the three ledgers)
    int buchhaltungMonatlich() const { return wert(67); }
    void setBuchhaltungMonatlich(int v) { setWert(67, v); }
    // Einstellwerte(68): option: sort of KV_Einverkauf (0..4)
    int einverkaufSortierung() const { return wert(68); }
    void setEinverkaufSortierung(int v) { setWert(68, v); }
    // Einstellwerte(69): box "Produkt" (KV_Einverkauf)
    int einverkaufProdukt() const { return wert(69); }
    void setEinverkaufProdukt(int v) { setWert(69, v); }
    // Einstellwerte(70): box "Handelspartner" (KV_Einverkauf)
    int einverkaufHandelspartner() const { return wert(70); }
    void setEinverkaufHandelspartner(int v) { setWert(70, v); }
    // Einstellwerte(73): box "Automatische Spaltenbreite" (result list)
    int autoSpaltenbreite() const { return wert(73); }
    void setAutoSpaltenbreite(int v) { setWert(73, v); }
    // Einstellwerte(75): box "Milchverkaufssperre listen" (KB_Arbeitsplantabellarisch)
    int arbeitsplanMilchverkaufssperre() const { return wert(75); }
    void setArbeitsplanMilchverkaufssperre(int v) { setWert(75, v); }
    // Einstellwerte(76): box "Fleischverkaufssperre listen" (KB_Arbeitsplantabellarisch)
    int arbeitsplanFleischverkaufssperre() const { return wert(76); }
    void setArbeitsplanFleischverkaufssperre(int v) { setWert(76, v); }
    // Einstellwerte(77): box "Zyklusunabhängige Termine listen" (KB_Arbeitsplantabellarisch)
    int arbeitsplanZyklusunabhaengig() const { return wert(77); }
    void setArbeitsplanZyklusunabhaengig(int v) { setWert(77, v); }
    // Einstellwerte(80): HIT notice lines: 0 after a question, 1 always, 2 never
    int hitMeldemodus() const { return wert(80); }
    void setHitMeldemodus(int v) { setWert(80, v); }
    // Einstellwerte(81): data rows per HTML page of a result list, at least 30
    int zeilenProSeite() const { return wert(81); }
    void setZeilenProSeite(int v) { setWert(81, v); }
    // Einstellwerte(82): option: sort of KV_Milchverkauf (0..3)
    int milchverkaufSortierung() const { return wert(82); }
    void setMilchverkaufSortierung(int v) { setWert(82, v); }
    // Einstellwerte(83): box "Bemerkungen mit auflisten" (KV_Milchverkauf)
    int milchverkaufBemerkungen() const { return wert(83); }
    void setMilchverkaufBemerkungen(int v) { setWert(83, v); }
    // Einstellwerte(84): option: 0 "Aufsteigend", 1 "Absteigend" (KB_Hitlisten)
    int hitlistenRichtung() const { return wert(84); }
    void setHitlistenRichtung(int v) { setWert(84, v); }
    // Einstellwerte(85): list index of the chosen year (KV_Hoftorbilanz)
    int hoftorbilanzJahr() const { return wert(85); }
    void setHoftorbilanzJahr(int v) { setWert(85, v); }
    // Einstellwerte(86): option: balance item 0..9 (KV_Hoftorbilanz)
    int hoftorbilanzPosten() const { return wert(86); }
    void setHoftorbilanzPosten(int v) { setWert(86, v); }
    // Einstellwerte(87): option: "Alle Buchungen" / "Wirtschaftsjahr von" (KB_Rentabelitätsbericht)
    int rentabilitaetBuchungen() const { return wert(87); }
    void setRentabilitaetBuchungen(int v) { setWert(87, v); }
    // Einstellwerte(88): option: without / with milk correction amounts (KB_Rentabelitätsbericht)
    int rentabilitaetMilchkorrektur() const { return wert(88); }
    void setRentabilitaetMilchkorrektur(int v) { setWert(88, v); }
    // Einstellwerte(89): herd-grid sort column number (from 1)
    int sortSpalte() const { return wert(89); }
    void setSortSpalte(int v) { setWert(89, v); }
    // Einstellwerte(90): herd-grid sort direction: 1 ascending, 2 descending, 0 none
    int sortRichtung() const { return wert(90); }
    void setSortRichtung(int v) { setWert(90, v); }
    // Einstellwerte(91): option: sort of KB_Sonstigerbericht (0..3)
    int sonstigerberichtSortierung() const { return wert(91); }
    void setSonstigerberichtSortierung(int v) { setWert(91, v); }
    // Einstellwerte(92): tab of the settings dialog to open (0..7)
    int einstellungenRegister() const { return wert(92); }
    void setEinstellungenRegister(int v) { setWert(92, v); }
    // Einstellwerte(93..100), slot 93 + k for k 0..7: slots 93..100: no window uses them
    int unbenutzt93(int k) const { return wert(93 + k); }
    void setUnbenutzt93(int k, int v) { setWert(93 + k, v); }
    // Einstellwerte(101): field: unit count typed in KV_Kesselverwaltung
    int kesselEinheiten() const { return wert(101); }
    void setKesselEinheiten(int v) { setWert(101, v); }
    // Einstellwerte(102..108), slot 102 + k for k 0..6: boxes 0..6 of the semen-tank list columns
    int kesselSpalte(int k) const { return wert(102 + k); }
    void setKesselSpalte(int k, int v) { setWert(102 + k, v); }
    // Einstellwerte(109..115), slot 109 + k for k 0..6: boxes 0..6 of the medicine list columns
    int medizinSpalte(int k) const { return wert(109 + k); }
    void setMedizinSpalte(int k, int v) { setWert(109 + k, v); }
    // Einstellwerte(116): box "Mit übl. Futterration" (KO_Futteroptionen)
    int futteroptionenMitFutterration() const { return wert(116); }
    void setFutteroptionenMitFutterration(int v) { setWert(116, v); }
    // Einstellwerte(117..124), slot 117 + k for k 0..7: boxes 0..7 of the feed list columns
    int futteroptionenSpalte(int k) const { return wert(117 + k); }
    void setFutteroptionenSpalte(int k, int v) { setWert(117 + k, v); }
    // Einstellwerte(125..132), slot 125 + k for k 0..7: boxes 0..7 of the work-plan rule list columns (KO_Arbeitsplan; box 7 is slot 132)
    int arbeitsplanregelSpalte(int k) const { return wert(125 + k); }
    void setArbeitsplanregelSpalte(int k, int v) { setWert(125 + k, v); }
    // Einstellwerte(132..139), slot 132 + k for k 0..7: boxes 0..7 of the herd-group list columns (KO_Bestandsoptionen; box 0 is slot 132)
    int bestandsoptionenSpalte(int k) const { return wert(132 + k); }
    void setBestandsoptionenSpalte(int k, int v) { setWert(132 + k, v); }
    // Einstellwerte(140): option: 0 "Alle Buchungen", 1 "Datum von" (KB_Tierinformationsbericht)
    int tierinformationBuchungen() const { return wert(140); }
    void setTierinformationBuchungen(int v) { setWert(140, v); }
    // Einstellwerte(141): option: animal choice 0..5 as slot 152, 6 "Tiere der Abgangsursache"
    int tierinformationTierauswahl() const { return wert(141); }
    void setTierinformationTierauswahl(int v) { setWert(141, v); }
    // Einstellwerte(142..150), slot 142 + k for k 0..8: boxes 0..8: which data to list (KB_Tierinformationsbericht)
    int tierinformationDaten(int k) const { return wert(142 + k); }
    void setTierinformationDaten(int k, int v) { setWert(142 + k, v); }
    // Einstellwerte(151): box "Die tierbezogenen Daten tabelarisch listen?"
    int tierinformationTabellarisch() const { return wert(151); }
    void setTierinformationTabellarisch(int v) { setWert(151, v); }
    // Einstellwerte(152): option: animal choice 0..5 of the reports
    int tierauswahlBericht() const { return wert(152); }
    void setTierauswahlBericht(int v) { setWert(152, v); }
    // Einstellwerte(153): option: which bookings 0..2 (KB_Bewegungsbericht)
    int bewegungsberichtBuchungen() const { return wert(153); }
    void setBewegungsberichtBuchungen(int v) { setWert(153, v); }
    // Einstellwerte(154..156), slot 154 + k for k 0..2: boxes of the three animal columns (Lebensnummer, Name, Stall/Platz)
    int tierkennungSpalten(int k) const { return wert(154 + k); }
    void setTierkennungSpalten(int k, int v) { setWert(154 + k, v); }
    // Einstellwerte(157): option: the data listed 0..10 (KB_Bewegungsbericht)
    int bewegungsberichtDaten() const { return wert(157); }
    void setBewegungsberichtDaten(int v) { setWert(157, v); }
    // Einstellwerte(158): box "Zwischen den Tieren eine Leerzeile einfügen"
    int bewegungsberichtLeerzeile() const { return wert(158); }
    void setBewegungsberichtLeerzeile(int v) { setWert(158, v); }
    // Einstellwerte(159): option: sort 0 Lebensnummer, 1 Name, 2 Stall/Platz
    int sortierungTier() const { return wert(159); }
    void setSortierungTier(int v) { setWert(159, v); }
    // Einstellwerte(160): list index of the sort choice (KB_Tierinformationsbericht)
    int tierinformationSortierung() const { return wert(160); }
    void setTierinformationSortierung(int v) { setWert(160, v); }
    // Einstellwerte(162): box "Nur weibliche Tiere berücksichtigen" (KB_Arbeitsplantabellarisch)
    int arbeitsplanNurWeiblich() const { return wert(162); }
    void setArbeitsplanNurWeiblich(int v) { setWert(162, v); }
    // Einstellwerte(163..166), slot 163 + k for k 0..3: boxes 0..3 of the columns of KB_Arbeitsplantabellarisch
    int arbeitsplanSpalte(int k) const { return wert(163 + k); }
    void setArbeitsplanSpalte(int k, int v) { setWert(163 + k, v); }
    // Einstellwerte(167): option: sort 0..3 (KB_Arbeitsplantabellarisch)
    int arbeitsplanSortierung() const { return wert(167); }
    void setArbeitsplanSortierung(int v) { setWert(167, v); }
    // Einstellwerte(168): box "Jeden Termin jedes Tieres seperat listen"
    int arbeitsplanJederTermin() const { return wert(168); }
    void setArbeitsplanJederTermin(int v) { setWert(168, v); }
    // Einstellwerte(169..178), slot 169 + k for k 0..9: boxes 0..9 of the columns of KB_Anzahlbuchungen
    int anzahlbuchungenSpalte(int k) const { return wert(169 + k); }
    void setAnzahlbuchungenSpalte(int k, int v) { setWert(169 + k, v); }
    // Einstellwerte(179..195), slot 179 + k for k 0..16: boxes 0..16 of the fields of KB_Rentabelitätsbericht
    int rentabilitaetFeld(int k) const { return wert(179 + k); }
    void setRentabilitaetFeld(int k, int v) { setWert(179 + k, v); }
    // Einstellwerte(196..200), slot 196 + k for k 0..4: boxes 20..24 of KB_Rentabelitätsbericht (the farm ledgers taken in)
    int rentabilitaetBuchhaltung(int k) const { return wert(196 + k); }
    void setRentabilitaetBuchhaltung(int k, int v) { setWert(196 + k, v); }
    // Einstellwerte(201): option: 0 "ADIS-Format", 1 "HIT-Format" (KA_Adiseinlesen)
    int adisImportformat() const { return wert(201); }
    void setAdisImportformat(int v) { setWert(201, v); }
    // Einstellwerte(202): box: event lists of the event window by date descending
    int buchungenAbsteigend() const { return wert(202); }
    void setBuchungenAbsteigend(int v) { setWert(202, v); }
    // Einstellwerte(203): box: ask before deleting a record
    int loeschenNachfrage() const { return wert(203); }
    void setLoeschenNachfrage(int v) { setWert(203, v); }
    // Einstellwerte(204): average milking days at a milk test
    int melktageStandard() const { return wert(204); }
    void setMelktageStandard(int v) { setWert(204, v); }
    // Einstellwerte(205): box "Termine aus tierunabhängiger Terminliste listen"
    int arbeitsplanTerminliste() const { return wert(205); }
    void setArbeitsplanTerminliste(int v) { setWert(205, v); }
    // Einstellwerte(206): box "Nur Tiere ohne Abgangsdatum berücksichtigen"
    int bestandspeziellNurOhneAbgang() const { return wert(206); }
    void setBestandspeziellNurOhneAbgang(int v) { setWert(206, v); }
    // Einstellwerte(207): animal panel layout: 0 narrow, otherwise wide
    int textfeldBreit() const { return wert(207); }
    void setTextfeldBreit(int v) { setWert(207, v); }
    // Einstellwerte(208): KB_Statistiken field: year from
    int statistikJahrVon() const { return wert(208); }
    void setStatistikJahrVon(int v) { setWert(208, v); }
    // Einstellwerte(209): KB_Statistiken field: year to
    int statistikJahrBis() const { return wert(209); }
    void setStatistikJahrBis(int v) { setWert(209, v); }
    // Einstellwerte(210): KB_Statistiken field: calving from
    int statistikKalbungVon() const { return wert(210); }
    void setStatistikKalbungVon(int v) { setWert(210, v); }
    // Einstellwerte(211): KB_Statistiken field: calving to
    int statistikKalbungBis() const { return wert(211); }
    void setStatistikKalbungBis(int v) { setWert(211, v); }
    // Einstellwerte(212): box "Vorrat (Einheiten)" of the medicine list
    int medizinVorrat() const { return wert(212); }
    void setMedizinVorrat(int v) { setWert(212, v); }
    // Einstellwerte(213): box "Mindestvorrat (Einheiten)" of the medicine list
    int medizinMindestvorrat() const { return wert(213); }
    void setMedizinMindestvorrat(int v) { setWert(213, v); }
    // Einstellwerte(214): box "Kein Hinweis, wenn Mindestvorrat unterschritten wird"
    int medizinKeinHinweis() const { return wert(214); }
    void setMedizinKeinHinweis(int v) { setWert(214, v); }
    // Einstellwerte(215): result lists go to 0 the result-list window, 1 HTML pages, 2 the text window
    int listenausgabe() const { return wert(215); }
    void setListenausgabe(int v) { setWert(215, v); }
    // Einstellwerte(216): box: beep after a record is inserted, changed or deleted
    int quittungston() const { return wert(216); }
    void setQuittungston(int v) { setWert(216, v); }
    // Einstellwerte(217): box: list the due dates of the next 7 days at start-up
    int termineBeimStart() const { return wert(217); }
    void setTermineBeimStart(int v) { setWert(217, v); }
    // Einstellwerte(218): box: show that list without asking
    int termineOhneNachfrage() const { return wert(218); }
    void setTermineOhneNachfrage(int v) { setWert(218, v); }
    // Einstellwerte(219): backup reminder after this many days
    int sicherungsIntervall() const { return wert(219); }
    void setSicherungsIntervall(int v) { setWert(219, v); }
    // Einstellwerte(220): box: convert ear-tag numbers to the "DE" form on import
    int lebensnrDEFormat() const { return wert(220); }
    void setLebensnrDEFormat(int v) { setWert(220, v); }
    // Einstellwerte(221): box: no start-up hint when the grid filter hides animals
    int filterHinweisAus() const { return wert(221); }
    void setFilterHinweisAus(int v) { setWert(221, v); }
    // Einstellwerte(222): start counter (update check every 20th start)
    int programmstarts() const { return wert(222); }
    void setProgrammstarts(int v) { setWert(222, v); }

    // ---- Text slots (Einstelltexte) ----
    // Einstelltexte(1): "KERFA 8.0"; no window reads it
    QString versionstext() const { return text(1); }
    void setVersionstext(const QString &v) { setText(1, v); }
    // Einstelltexte(3): the farm's own 12-digit farm number
    QString eigeneBetriebsnummer() const { return text(3); }
    void setEigeneBetriebsnummer(const QString &v) { setText(3, v); }
    // Einstelltexte(4..8), slot 4 + k for k 0..4: owner, street, zip and town, phone, remark
    QString betriebsanschrift(int k) const { return text(4 + k); }
    void setBetriebsanschrift(int k, const QString &v) { setText(4 + k, v); }
    // Einstelltexte(9): "Courier New"; no window reads it
    QString schriftartFest() const { return text(9); }
    void setSchriftartFest(const QString &v) { setText(9, v); }
    // Einstelltexte(10): "Arial"; no window reads it
    QString schriftartProportional() const { return text(10); }
    void setSchriftartProportional(const QString &v) { setText(10, v); }
    // Einstelltexte(11): list slot: chosen fields (KB_Tierinformationsbericht)
    QString tierinformationFelder() const { return text(11); }
    void setTierinformationFelder(const QString &v) { setText(11, v); }
    // Einstelltexte(12): list slot: chosen work kinds (KB_Arbeitsplantabellarisch)
    QString arbeitsplanArbeiten() const { return text(12); }
    void setArbeitsplanArbeiten(const QString &v) { setText(12, v); }
    // Einstelltexte(13): list slot: chosen herd groups (KB_Bestandstandard)
    QString bestandGruppen() const { return text(13); }
    void setBestandGruppen(const QString &v) { setText(13, v); }
    // Einstelltexte(14): list slot: chosen fields of the stock reports
    QString bestandFelder() const { return text(14); }
    void setBestandFelder(const QString &v) { setText(14, v); }
    // Einstelltexte(15): list slot: chosen fields (KB_Gesundheitsbericht)
    QString gesundheitsberichtFelder() const { return text(15); }
    void setGesundheitsberichtFelder(const QString &v) { setText(15, v); }
    // Einstelltexte(16..17), slot 16 + k for k 0..1: list slots of the two lists of KB_Statistiken
    QString statistikListe(int k) const { return text(16 + k); }
    void setStatistikListe(int k, const QString &v) { setText(16 + k, v); }
    // Einstelltexte(18..19), slot 18 + k for k 0..1: the two input fields of the ADIS export
    QString adisexportFeld(int k) const { return text(18 + k); }
    void setAdisexportFeld(int k, const QString &v) { setText(18 + k, v); }
    // Einstelltexte(22): date of the last backup
    QString letzteSicherung() const { return text(22); }
    void setLetzteSicherung(const QString &v) { setText(22, v); }
    // Einstelltexte(23): extra line of the report header
    QString kopfzeilentext() const { return text(23); }
    void setKopfzeilentext(const QString &v) { setText(23, v); }
    // Einstelltexte(25..26), slot 25 + k for k 0..1: the two marks of the tabular work plan ("X", ".")
    QString arbeitsplanZeichen(int k) const { return text(25 + k); }
    void setArbeitsplanZeichen(int k, const QString &v) { setText(25 + k, v); }
    // Einstelltexte(27): report period start
    QString datumVon() const { return text(27); }
    void setDatumVon(const QString &v) { setText(27, v); }
    // Einstelltexte(28): report period end
    QString datumBis() const { return text(28); }
    void setDatumBis(const QString &v) { setText(28, v); }
    // Einstelltexte(29..39), slot 29 + k for k 0..10: list slot of the chosen fields for data choice k (0..10) of KB_Bewegungsbericht
    QString bewegungsberichtFelder(int k) const { return text(29 + k); }
    void setBewegungsberichtFelder(int k, const QString &v) { setText(29 + k, v); }
    // Einstelltexte(40..41), slot 40 + k for k 0..1: the two date fields of KB_Milchkontingent
    QString milchkontingentDatum(int k) const { return text(40 + k); }
    void setMilchkontingentDatum(int k, const QString &v) { setText(40 + k, v); }
    // Einstelltexte(42..43), slot 42 + k for k 0..1: the texts of the two feed choices (KB_Futterrationen)
    QString futterrationenFutterwahl(int k) const { return text(42 + k); }
    void setFutterrationenFutterwahl(int k, const QString &v) { setText(42 + k, v); }
    // Einstelltexte(44..47), slot 44 + k for k 0..3: the four number fields of KB_Futterrationen
    QString futterrationenZahl(int k) const { return text(44 + k); }
    void setFutterrationenZahl(int k, const QString &v) { setText(44 + k, v); }
    // Einstelltexte(48): fiscal-year start of the ledgers
    QString wirtschaftsjahrVon() const { return text(48); }
    void setWirtschaftsjahrVon(const QString &v) { setText(48, v); }
    // Einstelltexte(49): fiscal-year end of the ledgers
    QString wirtschaftsjahrBis() const { return text(49); }
    void setWirtschaftsjahrBis(const QString &v) { setText(49, v); }
    // Einstelltexte(50): the text of the number field of KB_Hitlisten
    QString hitlistenAnzahl() const { return text(50); }
    void setHitlistenAnzahl(const QString &v) { setText(50, v); }
    // Einstelltexte(51): the text field of KV_Hoftorbilanz
    QString hoftorbilanzText() const { return text(51); }
    void setHoftorbilanzText(const QString &v) { setText(51, v); }
    // Einstelltexte(52..55), slot 52 + k for k 0..3: the four number fields of KB_Rentabelitätsbericht
    QString rentabilitaetZahl(int k) const { return text(52 + k); }
    void setRentabilitaetZahl(int k, const QString &v) { setText(52 + k, v); }
    // Einstelltexte(56): the herd grid's query
    QString rasterabfrage() const { return text(56); }
    void setRasterabfrage(const QString &v) { setText(56, v); }
    // Einstelltexte(58): fiscal year from of KB_Rentabelitätsbericht
    QString rentabilitaetJahrVon() const { return text(58); }
    void setRentabilitaetJahrVon(const QString &v) { setText(58, v); }
    // Einstelltexte(59): fiscal year to of KB_Rentabelitätsbericht
    QString rentabilitaetJahrBis() const { return text(59); }
    void setRentabilitaetJahrBis(const QString &v) { setText(59, v); }
    // Einstelltexte(60): column separator of lists sent to the text window (at most 3 characters)
    QString spaltentrenner() const { return text(60); }
    void setSpaltentrenner(const QString &v) { setText(60, v); }
    // Einstelltexte(61): default breed of a calving entry
    QString vorgabeRasse() const { return text(61); }
    void setVorgabeRasse(const QString &v) { setText(61, v); }
    // Einstelltexte(62): default course of birth of a calving entry (whole list text)
    QString vorgabeGeburtsverlauf() const { return text(62); }
    void setVorgabeGeburtsverlauf(const QString &v) { setText(62, v); }
    // Einstelltexte(63): default whereabouts of a calf (whole list text)
    QString vorgabeVerbleib() const { return text(63); }
    void setVorgabeVerbleib(const QString &v) { setText(63, v); }
    // Einstelltexte(64): folder of the handheld exchange
    QString pocketOrdner() const { return text(64); }
    void setPocketOrdner(const QString &v) { setText(64, v); }
    // Einstelltexte(66..70), slot 65 + n for n 1..5: saved screens of the herd grid (whole query; empty = none)
    QString bildschirmabfrage(int n) const { return text(65 + n); }
    void setBildschirmabfrage(int n, const QString &v) { setText(65 + n, v); }

    // ---- Real slots (Einstellfaktoren) ----
    // Einstellfaktoren(0): average value (sale price) per litre of milk
    double milchpreis() const { return faktor(0); }
    void setMilchpreis(double v) { setFaktor(0, v); }
    // Einstellfaktoren(1): the dairy's base fat %
    double fettBasis() const { return faktor(1); }
    void setFettBasis(double v) { setFaktor(1, v); }
    // Einstellfaktoren(2): the dairy's base protein %
    double eiweissBasis() const { return faktor(2); }
    void setEiweissBasis(double v) { setFaktor(2, v); }
    // Einstellfaktoren(3): money per 0.1 % of fat above or below the base
    double fettZuschlag() const { return faktor(3); }
    void setFettZuschlag(double v) { setFaktor(3, v); }
    // Einstellfaktoren(4): money per 0.1 % of protein above or below the base
    double eiweissZuschlag() const { return faktor(4); }
    void setEiweissZuschlag(double v) { setFaktor(4, v); }
    // Einstellfaktoren(5): crude protein for maintenance
    double rpErhaltung() const { return faktor(5); }
    void setRpErhaltung(double v) { setFaktor(5, v); }
    // Einstellfaktoren(6): MJ NEL for maintenance
    double mjErhaltung() const { return faktor(6); }
    void setMjErhaltung(double v) { setFaktor(6, v); }
    // Einstellfaktoren(7): crude protein per litre of milk
    double rpJeLiter() const { return faktor(7); }
    void setRpJeLiter(double v) { setFaktor(7, v); }
    // Einstellfaktoren(8): MJ NEL per litre of milk
    double mjJeLiter() const { return faktor(8); }
    void setMjJeLiter(double v) { setFaktor(8, v); }
    // Einstellfaktoren(9): maximum milk litres of the ration calculation
    double maxMilchmenge() const { return faktor(9); }
    void setMaxMilchmenge(double v) { setFaktor(9, v); }
    // Einstellfaktoren(10): maximum dry matter per animal and day (kg)
    double maxTrockensubstanz() const { return faktor(10); }
    void setMaxTrockensubstanz(double v) { setFaktor(10, v); }
    // Einstellfaktoren(11): minimum crude fibre per animal and day (g)
    double minRohfaser() const { return faktor(11); }
    void setMinRohfaser(double v) { setFaktor(11, v); }
    // Einstellfaktoren(12): default cost of a heat entry
    double kostenRindern() const { return faktor(12); }
    void setKostenRindern(double v) { setFaktor(12, v); }
    // Einstellfaktoren(13): default cost of a pregnancy-check entry
    double kostenTraechtigkeit() const { return faktor(13); }
    void setKostenTraechtigkeit(double v) { setFaktor(13, v); }
    // Einstellfaktoren(14): default cost of a dry-off entry
    double kostenTrocken() const { return faktor(14); }
    void setKostenTrocken(double v) { setFaktor(14, v); }
    // Einstellfaktoren(15): default birth weight per calf
    double gewichtKalb() const { return faktor(15); }
    void setGewichtKalb(double v) { setFaktor(15, v); }
    // Einstellfaktoren(16): default value per calf
    double wertKalb() const { return faktor(16); }
    void setWertKalb(double v) { setFaktor(16, v); }
    // Einstellfaktoren(17): default cost of a calving entry
    double kostenKalbung() const { return faktor(17); }
    void setKostenKalbung(double v) { setFaktor(17, v); }
};

// The leading-number rule of the settings file and the settings dialog: an optional sign, digits,
// an optional point and digits; reading stops at the first other character (leading blanks and
// tabs are skipped). The decimal mark is always the point. No number gives 0 and *found = false.
double leadingNumber(const QString &text, bool *found = nullptr);

// The settings file of a data folder.
QString einstellungsdatei(const AppContext &ctx);
// Loads ctx.settings from the data folder's EINSTELL.K90. A damaged file is copied beside it
// (EINSTELL.K90.defekt, then .defekt-2, ...; never over an earlier copy) so that the save at the
// close cannot lose it; the caller shows the report's message. Shows no dialog itself.
EinstellungenLadebericht einstellungenladen(AppContext &ctx);
// Keeps a damaged settings file beside it; fills aufbewahrtAls or aufbewahrFehler of the report.
void beschaedigteEinstellungenAufbewahren(EinstellungenLadebericht &bericht);
// Start-up, before the settings are read: removes from the data folder what earlier saves left
// beside the settings file: the unfinished file of a save killed before its rename
// (temporaerVorlage()) and the hidden line record ".EINSTELL.K90.zeilen" that earlier versions
// wrote at each save. Names are matched exactly, letter case included, and only regular files
// are removed: a folder, a link (not followed; its target is untouched) or a FIFO of such a
// name stays, and so does a file of the user's that merely looks alike.
void einstellungsresteEntfernen(const QString &datenordner);
// Writes ctx.settings to EINSTELL.K90; a failure is shown to the user. Returns whether it wrote.
bool einstellungenspeichern(AppContext &ctx);

} // namespace kerfa
