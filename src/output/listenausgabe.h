#pragma once

#include "ergebnisliste.h"

#include <QString>

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

// Head lines of an output of the result list, from the settings DatumImKopf (slot 18) and
// Kopfzeilentext (text slot 23).
struct Listenkopf
{
    bool datumImKopf = false;
    QString arbeitsdatum;
    QString kopfzeilentext;

    static Listenkopf ausEinstellungen(const AppContext &ctx);
};

// The result list as column-aligned text: at most 52 columns, each as wide as its caption or its
// longest cell; left-aligned columns padded behind, right and centred ones in front; cells joined
// by trenner; a dash line under the captions and for each break row, two empty lines for a pair
// of break rows or a break row at the end. Every line ends with CR LF.
QString listeAlsText(const Ergebnisliste &liste, const Listenkopf &kopf, const QString &trenner);

// The text output of the result-list window: writes Programmpfad/LISTE.TXT and sets Listendatei.
// An empty Spaltentrenner is set to " | " first (the setting keeps it). False with a German
// message in *fehler when the file could not be written.
bool listeTextSchreiben(AppContext &ctx, const Ergebnisliste &liste, QString *fehler = nullptr);

// The list file every text report writes: Programmpfad/LISTE.TXT.
QString listendateiPfad(const QString &programmpfad);

} // namespace kerfa::output
