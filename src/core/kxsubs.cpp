#include "kxsubs.h"

#include "appcontext.h"
#include "clock.h"
#include "herdgrid.h"

namespace kerfa {

int tasteziffer(int taste) { return taste; }
int tastedezimal(int taste) { return taste; }
int tastetext(int taste) { return taste; }
float zahllesen(QString &) { return 0; }
QString kommazupunkt(QString &text) { return text; }
int nurziffern(const QString &) { return 0; }
QString leerzeichenentfernen(const QString &text) { return text; }
QString datumergaenzen(const QString &, const QString &) { return {}; }
QString datumergaenzen(const AppContext &ctx, const QString &text) { return datumergaenzen(text, ctx.Arbeitsdatum); }
QString jahrergaenzen(const QString &, const QString &) { return {}; }
QString jahrergaenzen(const AppContext &ctx, const QString &jahr) { return jahrergaenzen(jahr, ctx.Arbeitsdatum); }
QString datumsortierbar(QVariant &) { return {}; }
QString datumsortierbar(QString &) { return {}; }
QString datumsortierbar(const QVariant &) { return {}; }
QString sqldatum(const QString &, const Clock &) { return {}; }
QString sqldatum(const AppContext &ctx, const QString &datum) { return sqldatum(datum, *ctx.clock); }
QDate datumlesen(const QString &) { return {}; }
QString datumtext(const QDate &) { return {}; }
QString feldtext(const QVariant &) { return {}; }
QString hitrassetext(const QString &) { return {}; }
bool zeilenumbruechekorrigieren(const QString &, QString *) { return false; }
QString feldwertformatieren(QString &text, int) { return text; }
QString zahlformatieren(const QVariant &, int, int) { return {}; }
QString zahl2(double) { return {}; }
QString textrechtsbuendig(const QString &text, int) { return text; }
QString textlinksbuendig(const QString &text, int) { return text; }
QString ganzzahlrechtsbuendig(const QVariant &, int) { return {}; }
QString zahl1rechtsbuendig(double, int) { return {}; }
QString zahl2rechtsbuendig(double, int) { return {}; }
QString zahl3rechtsbuendig(double, int) { return {}; }
ListFileWriter berichtskopfschreiben(const AppContext &ctx) { return ListFileWriter(ctx.Listendatei); }
void tiermarkierenhinweis(const AppContext &) {}
void nurweiblichhinweis(const AppContext &) {}
int loeschenbestaetigen(const AppContext &) { return 1; }
void tierzeilewechseln(HerdGrid &, int) {}
void tierzeilewechseln(const AppContext &ctx, int richtung) { tierzeilewechseln(*ctx.herdGrid, richtung); }

} // namespace kerfa
