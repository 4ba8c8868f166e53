#pragma once

#include "core/findings.h"

#include <QString>
#include <QStringList>

namespace kerfa {
struct AppContext;
}

namespace kerfa::feeding {

// Number of fixed feed reference tables of the report menu "Futtertabellen".
constexpr int FuttertabellenAnzahl = 9;

// Captions of the nine menu entries, index 0..8.
const QStringList &futtertabellenTitel();
// The lines of table n (0..8), without line ends; an empty list for any other n.
const QStringList &futtertabelle(int n);

// Writes table n after the report header into LISTE.TXT of the data folder (ctx.Listendatei is set
// to that file; code page 1252, CR LF) and replaces what the file held. An error finding with a
// German reason when n is no table or the file cannot be written; the old file then stays.
// The caller shows ctx.Listendatei in the text window without blocking.
Findings futtertabelleSchreiben(AppContext &ctx, int n);

} // namespace kerfa::feeding
