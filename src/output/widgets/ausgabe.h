#pragma once

// The windows in which every report ends. A report calls one of these functions:
//
// - Grid reports build an Ergebnisliste (ergebnisliste.h) and call ergebnislisteZeigen(): with no
//   rows it shows "Keine zu listenden Daten gefunden" and returns false; otherwise it saves
//   gridli.txt and shows KA_Zwischenliste modally (or, by the setting Listenausgabe, goes on to
//   the HTML pages or the text window at once).
// - Reports that save gridli.txt themselves (the per-animal reports) call ergebnisdateiZeigen().
// - Text reports write LISTE.TXT (berichtskopfschreiben, then their lines), set ctx.Listendatei
//   and call textausgabeZeigen(); Anzeige::Nichtblockierend for the due-date list at start and
//   the feed reference tables.
// - Help buttons are the base window's (core/widgets/grundfenster.h); main() hands it
//   hilfeZeigen as the program's help window.

#include "output/ergebnisliste.h"

class QWidget;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

bool ergebnislisteZeigen(AppContext &ctx, const Ergebnisliste &liste, QWidget *parent = nullptr);

// Shows KA_Zwischenliste on the saved result file gridli.txt.
void zwischenlisteZeigen(AppContext &ctx, QWidget *parent = nullptr);

// The hand-over of reports that saved gridli.txt themselves (those that hold their rows in a
// compact table and stream them into the file): shows the saved file as ergebnislisteZeigen
// does after saving, honouring Listenausgabe (the HTML pages or the text window at once).
void ergebnisdateiZeigen(AppContext &ctx, QWidget *parent = nullptr);

enum class Anzeige { Modal, Nichtblockierend };
// Shows ctx.Listendatei in KA_Textausgabe. Modal: returns when the window is closed.
// Nichtblockierend: returns at once; the window deletes itself when closed.
void textausgabeZeigen(AppContext &ctx, QWidget *parent = nullptr, Anzeige anzeige = Anzeige::Modal);

// Sets ctx.Hilfeschluessel and shows KZ_Hilfe modally.
void hilfeZeigen(AppContext &ctx, const QString &schluessel, QWidget *parent = nullptr);

// The version dialog KV_Systeminformationen, modal.
void systeminformationenZeigen(QWidget *parent = nullptr);

} // namespace kerfa::output
