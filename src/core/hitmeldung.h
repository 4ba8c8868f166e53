#pragma once

// HIT notice files of the reporting program Hai-Tier: geburt.in, zugang.in, abgang.in, tod.in.

#include <QString>
#include <QStringList>

namespace kerfa {

struct AppContext;

// Kind words of hitmeldungschreiben.
inline constexpr char HitGeburt[] = "GEBURT";
inline constexpr char HitZugang[] = "ZUGANG";
inline constexpr char HitAbgang[] = "ABGANG";
inline constexpr char HitTod[] = "TOD";

// Keeps only the digits of the farm's own number (text setting 3) and stores them back; when
// they are not 12 digits, hints so unless HitMeldemodus is 2. Returns 1 when the number now
// has 12 digits, else 0.
int betriebsnummerpruefen(AppContext &ctx);

// Checks one notice and appends it to its file in ctx.HitMeldeordner (header line first when
// the file is new). The fields are given one by one and are joined with ";" here; a field
// holding ";" or a line break is refused, so fields never shift. Every refusal and every
// write failure is shown to the user. Returns true only when the line was written.
bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QStringList &felder);
// The same for a notice already joined with ";" (a birth notice may end in ";"). A notice
// whose field count does not fit its kind is refused.
bool hitmeldungschreiben(const AppContext &ctx, const QString &art, const QString &satz);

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

} // namespace kerfa
