#include "hitmeldung.h"

#include "appcontext.h"

namespace kerfa {

int betriebsnummerpruefen(AppContext &) { return 0; }
bool hitmeldungschreiben(const AppContext &, const QString &, const QStringList &) { return false; }
bool hitmeldungschreiben(const AppContext &, const QString &, const QString &) { return false; }
QString hitmeldedateiname(const QString &) { return {}; }
QString hitmeldekopfzeile(const QString &) { return {}; }
QString verzeichnishaitier(const QString &) { return {}; }
void verzeichnishaitier(AppContext &ctx) { ctx.HitMeldeordner = verzeichnishaitier(haitierIniPfad()); }
QString haitierIniPfad() { return haitierIniStandardpfad(); }
QString haitierIniStandardpfad() { return {}; }
void setHaitierIniPfad(const QString &) {}

} // namespace kerfa
