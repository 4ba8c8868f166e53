/*
 * Checks an animal's newest event dates against each other and against its birth date, using day
 * counts from Settings and a tolerance, and collects the labels of the pairs that do not fit.
 * zyklusdatenabweichungen needs only Settings and the date texts and returns the list.
 * zyklusdatenpruefen calls it and turns a non-empty list into one information message.
 */
#include "zyklusdatenpruefen.h"

#include "appcontext.h"
#include "kxsubs.h"
#include "settings.h"
#include "ui.h"

#include <QDate>

namespace kerfa {

namespace {

// Expected intervals and bounds are 16-bit integers, as they always were.
int int16(int value)
{
    // Keeps the low 16 bits as a signed number: 40000 becomes -25536, so every expected value and
    // bound compared below lies within -32768..32767.
    return int(qint16(value));
}

} // namespace

QStringList zyklusdatenabweichungen(const Settings &settings, const QString &lRindern, const QString &lBesamung,
                                    const QString &lTraechtigkeit, const QString &lTrocken, const QString &lKalbung,
                                    const QString &geburtsdatum, int toleranz)
{
    const int tageKalbungRindern = settings.tageKalbungRindern();
    const int tageKalbungBesamung = settings.tageKalbungBesamung();
    const int tageBesamungTraechtigkeit = settings.tageBesamungTraechtigkeit();
    const int tageBesamungTrocken = settings.tageBesamungTrocken();
    const int tragezeit = settings.tragezeit();
    const int tageGeburtBesamung = settings.tageGeburtBesamung();
    // Only the setting value 1 turns a check on; any other value skips that whole group.
    const bool zyklusPruefen = settings.zyklusPruefen() == 1;
    const bool geburtsdatumPruefen = settings.geburtsdatumPruefen() == 1;

    // An empty or unreadable text gives an invalid date, and every pair or minimum that uses it is
    // skipped.
    const QDate rindern = datumlesen(lRindern);
    const QDate besamung = datumlesen(lBesamung);
    const QDate traechtigkeit = datumlesen(lTraechtigkeit);
    const QDate trocken = datumlesen(lTrocken);
    const QDate kalbung = datumlesen(lKalbung);
    const QDate geburt = datumlesen(geburtsdatum);

    QStringList flagged;
    if (zyklusPruefen) {
        // d runs from the first date of the pair to the second; e depends on its sign.
        const auto pair = [&](const char *label, const QDate &first, const QDate &second, int ePositive, int eOther) {
            if (!first.isValid() || !second.isValid())
                return;
            const qint64 d = first.daysTo(second);
            // When d is zero or negative (the second date is not after the first), eOther is the
            // expectation. Example: e 21 and toleranz 5 accept d from 16 to 26; d 27 flags the
            // label.
            const int e = int16(d > 0 ? ePositive : eOther);
            if (d < int16(e - toleranz) || d > int16(e + toleranz))
                flagged << QString::fromUtf8(label);
        };
        // For d ≤ 0 the expectation is minus (tragezeit + tageKalbungBesamung -
        // tageKalbungRindern): with 280, 60 and 21 that is -319 days, so a Rindern date before the
        // Kalbung is judged against that.
        pair("Rindern - Kalbung", kalbung, rindern, tageKalbungRindern,
             -(tragezeit + tageKalbungBesamung - tageKalbungRindern));
        pair("Besamung - Kalbung", kalbung, besamung, tageKalbungBesamung, -tragezeit);
        pair("Besamung - Trächtigkeitsfeststellung", besamung, traechtigkeit, tageBesamungTraechtigkeit,
             -(tragezeit - tageBesamungTraechtigkeit));
        pair("Besamung - Trockenstellung", besamung, trocken, tageBesamungTrocken, -(tragezeit - tageBesamungTrocken));
    }
    if (geburtsdatumPruefen && geburt.isValid()) {
        const auto minimum = [&](const char *label, const QDate &x, int minTage) {
            // Flags a date that lies fewer than minTage days after the birth date; there is no
            // upper bound.
            if (x.isValid() && geburt.daysTo(x) < int16(minTage))
                flagged << QString::fromUtf8(label);
        };
        minimum("Geburtsdatum - Rindern", rindern, tageGeburtBesamung - tageKalbungRindern + tageKalbungBesamung);
        minimum("Geburtsdatum - Besamung", besamung, tageGeburtBesamung);
        minimum("Geburtsdatum - Trächtigkeitsfeststellung", traechtigkeit,
                tageGeburtBesamung + tageBesamungTraechtigkeit);
        minimum("Geburtsdatum - Trockenstellung", trocken, tageGeburtBesamung + tageBesamungTrocken);
        minimum("Geburtsdatum - Kalbung", kalbung, tageGeburtBesamung + tragezeit);
    }
    return flagged;
}

void zyklusdatenpruefen(const AppContext &ctx, const QString &lRindern, const QString &lBesamung,
                        const QString &lTraechtigkeit, const QString &lTrocken, const QString &lKalbung,
                        const QString &geburtsdatum, int toleranz)
{
    // Without settings or a ui nothing is checked or shown.
    if (!ctx.settings || !ctx.ui)
        return;
    const QStringList flagged = zyklusdatenabweichungen(*ctx.settings, lRindern, lBesamung, lTraechtigkeit, lTrocken,
                                                        lKalbung, geburtsdatum, toleranz);
    if (flagged.isEmpty())
        return;
    const QString &zb = ctx.Zeilenumbruch;
    // The heading, a blank line, then one label a line in the order the pairs were tested, all in
    // a single message.
    QString text = QStringLiteral("HINWEIS: Folgende Datumangaben liegen gegenseitig außerhalb der Toleranzen") + zb + zb;
    for (const QString &label : flagged)
        text += label + zb;
    ctx.ui->message(text, Ui::Icon::Information);
}

} // namespace kerfa
