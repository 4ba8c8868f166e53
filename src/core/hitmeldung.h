#pragma once

// HIT notice files of the reporting program Hai-Tier: geburt.in, zugang.in, abgang.in, tod.in.

#include "findings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kerfa {

struct AppContext;
namespace db { class Database; }

// Kind words of hitmeldungschreiben.
inline constexpr char HitGeburt[] = "GEBURT";
inline constexpr char HitZugang[] = "ZUGANG";
inline constexpr char HitAbgang[] = "ABGANG";
inline constexpr char HitTod[] = "TOD";

// Keeps only the digits of the farm's own number (text setting 3) and stores them back; when
// they are not 12 digits, hints so unless HitMeldemodus is 2. Returns 1 when the number now
// has 12 digits, else 0.
int betriebsnummerpruefen(AppContext &ctx);

// What a finding of the notice writer is about (Finding::field).
inline constexpr char HitBefundOrdner[] = "Ordner";       // no notice folder known
inline constexpr char HitBefundArt[] = "Art";             // unknown kind word
inline constexpr char HitBefundRasse[] = "Rasse";         // a birth without breed number
inline constexpr char HitBefundMeldung[] = "Meldung";     // a reason the notice is refused ("...")
inline constexpr char HitBefundSchreiben[] = "Schreiben"; // the file could not be written

// The checks of one notice, shown nothing: the folder, the breed number of a birth, the ear
// tag and farm number lengths, ";" or a line break inside a field (the reporting program would
// shift the fields), the field count of the kind. Empty when the notice can be written.
Findings hitmeldungpruefen(const AppContext &ctx, const QString &art, const QStringList &felder);

// Appends notices to their files in ctx.HitMeldeordner (header line first when a file is new)
// and can take them back: every file touched is cut back to the length it had before the first
// append, a file the appends created is removed. So a caller that must write two notices or
// none appends both and takes them back when the second is refused.
class Hitmeldeanhang
{
public:
    explicit Hitmeldeanhang(const AppContext &ctx);

    // Checks the notice and appends it; on refusal or a write failure nothing is appended and
    // the findings say why. True when the line was written.
    bool anhaengen(const QString &art, const QStringList &felder, Findings &befunde);
    // Takes back every append of this object. False when a file could not be cut back.
    bool zuruecknehmen();

private:
    struct Datei
    {
        QString pfad;
        qint64 laengeVorher = 0;
        bool angelegt = false;
    };
    const AppContext &m_ctx;
    QList<Datei> m_dateien;
};

// Checks one notice and appends it (fields given one by one, joined with ";" here). Shows
// nothing: refusals and a write failure are returned as findings. True only when written.
bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder, Findings &befunde);

// Notices of a booking that may still be rolled back: they are stored with the booking's rows
// (table Offenemeldungen, see verwaltungstabellen) and appended to their files after the
// commit, so that a crash between the commit and the append loses none.
// Stores one notice (joined with ";", as geburtsmeldesatz gives it) in the caller's transaction.
// The table is there in every file the session opens (the creation or migration step 2 made it);
// it is not created here.
void hitmeldungVormerken(db::Database &d, const QString &art, const QString &satz);
// Appends every stored notice to its file, oldest first, and removes it. Before an append the
// file's length is stored with the notice, and a notice found with a length is first looked for
// at that place: so a crash between an append and the removal writes no notice twice. A notice
// the checks refuse is dropped with its findings; one the file could not take (a full disk, a
// file in use) stays stored for the next run and is named in the findings. Call outside a
// transaction (after the commit of the booking, at the start of the program). Returns the number
// of notices appended; a file without the table has none.
int offeneHitmeldungenSchreiben(const AppContext &ctx, Findings &befunde);

// The notice writer's findings as the messages the user knows (the reasons in one message
// beginning "Die Meldung konnte nicht für HIT übernommen werden, weil...").
void hitmeldebefundeZeigen(const AppContext &ctx, const Findings &befunde);

// Window form: writes the notice and shows its findings (hitmeldebefundeZeigen).
bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder);
// The same for a notice already joined with ";" (a birth notice may end in ";"). A notice
// whose field count does not fit its kind is refused.
bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QString &satz);
// A joined notice taken apart into its fields (the ";" closing a birth notice is no field).
QStringList hitmeldefelder(const QString &art, const QString &satz);

// A birth notice as the calving booking and the handheld import write it.
struct Geburtsmeldung
{
    QString lnrKalb;         // the calf's ear tag
    QString betriebsnummer;  // the farm's 12 digits
    QString geburtsdatum;    // "dd.mm.yyyy"
    QString rasse;           // breed text ending in its two-digit HIT code
    QString geschlecht;      // "M" or "W"
    QString lebensnrMutter;  // the dam's ear tag
    QString verlauf;         // calving course code (first character taken)
    QString verbleib;        // whereabouts code (first character taken)
    QString embryo;          // "J" for an embryo transfer
};
// The notice line of geburt.in: LOM;BNR15;GEB_DATR;RASSE;GESCHL_R;LOM_MUT;GEB_VERL;VERBLEIB;ET_KALB;
// (breed as its last two characters, sex 1 male / 2 female, embryo transfer 1 / 0).
QString geburtsmeldesatz(const Geburtsmeldung &meldung);

// File name of a kind's notice file ("geburt.in", ...); empty for an unknown kind.
QString hitmeldedateiname(const QString &art);
// Header line of a kind's notice file; empty for an unknown kind.
QString hitmeldekopfzeile(const QString &art);

// The folder of the notice files, from the reporting program's settings file wvonline.ini
// (line "[Hai-Tier]" followed by "Ort=<folder>"): the program folder & "\Import\Kerfa" (created)
// when it holds HaiTier.exe, the folder itself when it does not, empty when none is named.
// The folder is a Windows path inside the Wine prefix of the ini file and is returned as the
// Linux path it stands for.
QString verzeichnishaitier(const QString &iniPfad);
// Sets ctx.HitMeldeordner from the ini file at haitierIniPfad().
void verzeichnishaitier(AppContext &ctx);

// Where wvonline.ini lies: the user's choice (QSettings key "HaiTier/IniPfad"), by default
// the Windows folder of the Wine prefix ($WINEPREFIX, else ~/.wine).
QString haitierIniPfad();
QString haitierIniStandardpfad();
void setHaitierIniPfad(const QString &pfad);
// The Linux path a Windows path of the ini file ("c:\\hai-tier") stands for, in the Wine prefix
// that holds the ini file at iniPfad.
QString haitierLinuxPfad(const QString &windowsPfad, const QString &iniPfad);

} // namespace kerfa
