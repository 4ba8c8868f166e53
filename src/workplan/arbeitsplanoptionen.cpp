/*
 * Restores the work-plan window's options from numbered settings slots, stores them back, and
 * corrects them before a run. ausEinstellungen bounds or defaults what it reads back.
 * inEinstellungen writes every slot, with the chosen rules kept as one semicolon-framed text;
 * regelnAlsText builds that text and regelnAusText reads it back. vorDemLauf edits the options in
 * place, in a fixed order, and returns false after showing a message when no run may happen.
 */
#include "workplan/arbeitsplanoptionen.h"

#include "core/findings.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/tabellenpflege.h"
#include "core/ui.h"

#include <algorithm>

namespace kerfa::workplan {

ArbeitsplanOptionen ArbeitsplanOptionen::ausEinstellungen(const Settings &s)
{
    ArbeitsplanOptionen o;
    // Wochentage.back() is 363, so a stored 400 becomes 363 and a stored -5 becomes 0.
    o.zeitraumlaenge = std::clamp(s.arbeitsplanZeitraum(), 0, Wochentage.back());
    o.milchsperre = s.arbeitsplanMilchverkaufssperre() != 0;
    o.fleischsperre = s.arbeitsplanFleischverkaufssperre() != 0;
    o.tiertermine = s.arbeitsplanZyklusunabhaengig() != 0;
    o.betriebstermine = s.arbeitsplanTerminliste() != 0;
    o.nurWeiblich = s.arbeitsplanNurWeiblich() != 0;
    for (int k = 0; k < 4; ++k)
        o.spalten[size_t(k)] = s.arbeitsplanSpalte(k) != 0;
    const int sortierung = s.arbeitsplanSortierung();
    // Any other stored value, say 7, falls back to sort 0 (Lebensnr).
    o.sortierung = sortierung >= 0 && sortierung <= 3 ? sortierung : 0;
    o.separat = s.arbeitsplanJederTermin() != 0;
    // The marks are boxes of one character.
    const QString faellig = s.text(25).left(1);
    if (!faellig.isEmpty())
        o.markeFaellig = faellig;
    // Unlike the due mark, an empty free mark is kept empty here; vorDemLauf turns it into a blank
    // before a run.
    o.markeFrei = s.text(26).left(1);
    return o;
}

void ArbeitsplanOptionen::inEinstellungen(Settings &s) const
{
    s.setArbeitsplanZeitraum(zeitraumlaenge);
    s.setArbeitsplanMilchverkaufssperre(milchsperre ? 1 : 0);
    s.setArbeitsplanFleischverkaufssperre(fleischsperre ? 1 : 0);
    s.setArbeitsplanZyklusunabhaengig(tiertermine ? 1 : 0);
    s.setArbeitsplanTerminliste(betriebstermine ? 1 : 0);
    s.setArbeitsplanNurWeiblich(nurWeiblich ? 1 : 0);
    for (int k = 0; k < 4; ++k)
        s.setArbeitsplanSpalte(k, spalten[size_t(k)] ? 1 : 0);
    s.setArbeitsplanSortierung(sortierung);
    s.setArbeitsplanJederTermin(separat ? 1 : 0);
    s.setArbeitsplanArbeiten(regelnAlsText(gewaehlt));
    s.setText(25, markeFaellig);
    s.setText(26, markeFrei);
}

QString ArbeitsplanOptionen::regelnAlsText(const QStringList &namen)
{
    // The leading ";" frames the first name too, so {"A", "B"} gives ";A;B;" and every name sits
    // between two semicolons.
    QString text = QStringLiteral(";");
    for (const QString &n : namen)
        text += n + QLatin1Char(';');
    return text;
}

QStringList ArbeitsplanOptionen::regelnAusText(const QStringList &liste, const QString &text)
{
    QStringList gewaehlt;
    for (const QString &n : liste)
        if (text.contains(QLatin1Char(';') + n + QLatin1Char(';')))
            gewaehlt << n;
    return gewaehlt;
}

bool vorDemLauf(ArbeitsplanOptionen &o, int form, const QString &startText, const QStringList &alleRegeln, Ui &ui,
                const QString &zeilenumbruch)
{
    // Empty marks are filled before the equality check, so an empty due mark with a free mark "X"
    // still ends up as two equal marks and is reset below.
    if (o.markeFaellig.trimmed().isEmpty())
        o.markeFaellig = QStringLiteral("X");
    if (o.markeFrei.trimmed().isEmpty())
        o.markeFrei = QStringLiteral(" ");
    if (o.markeFaellig == o.markeFrei) {
        ui.message(QStringLiteral("Sie dürfen keinesfalls für die vorhandenen und freien Termine das gleiche Zeichen "
                                  "verwenden. Kerfa ersetzt deshalb Ihre Angaben durch Standard-Werte."),
                   Ui::Icon::Information);
        o.markeFaellig = QStringLiteral("X");
        o.markeFrei = QStringLiteral(".");
    }

    Findings befunde;
    if (!datumlesen(startText).isValid())
        befunde.add(QStringLiteral("...die Berechnungszeiträume falsche Datumangaben enthalten."));
    // 55 is the eight-week button; the day table accepts 27 (four weeks) and below, and any length
    // from 28 to 54 also passes.
    if (form == 1 && o.zeitraumlaenge >= 55)
        befunde.add(QStringLiteral("...der Tabellarische Arbeitsplan für max. 4 Wochen erstellt werden kann (nicht 8 Wochen)."));
    if (!befunde.isEmpty()) {
        ui.message(befundetext(QStringLiteral("Die Arbeitspläne können nicht berechnet werden, weil..."), befunde,
                               zeilenumbruch),
                   Ui::Icon::Information);
        return false;
    }

    // With no identification column chosen, all three are turned on; the appointment column, index
    // 3, is always on.
    if (!o.spalten[0] && !o.spalten[1] && !o.spalten[2])
        o.spalten[0] = o.spalten[1] = o.spalten[2] = true;
    o.spalten[3] = true;

    // The choice in the order of the list.
    QStringList gewaehlt;
    // Names no longer in alleRegeln are dropped, and the rest take alleRegeln's order.
    for (const QString &n : alleRegeln)
        if (o.gewaehlt.contains(n))
            gewaehlt << n;
    if (gewaehlt.isEmpty())
        gewaehlt = alleRegeln;
    o.gewaehlt = gewaehlt;
    // Only reached when alleRegeln itself is empty, since an empty choice was just replaced by all
    // rules.
    if (gewaehlt.isEmpty()) {
        ui.message(QStringLiteral("Es sind keine Arbeitsplanoptionen vorhanden. Bitte tragen Sie unter Optionen / "
                                  "Arbeitsplanoptionen die erforderlichen Arbeitspläne ein."),
                   Ui::Icon::Information);
        return false;
    }
    // Sort 3 (start date) has no column of its own; sorts 0 to 2 make their key column visible.
    if (o.sortierung >= 0 && o.sortierung <= 2)
        o.spalten[size_t(o.sortierung)] = true;
    return true;
}

} // namespace kerfa::workplan
