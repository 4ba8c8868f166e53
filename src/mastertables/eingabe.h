#pragma once

#include "core/db/database.h"
#include "core/kxsubs.h"
#include "core/tabellenpflege.h"

#include <QString>

// Steps that the master-table windows share; the table-editor steps themselves live in
// core/tabellenpflege.h, shared with every other table-editor window.
namespace kerfa::mastertables {

// The number an entry text stands for (zahllesen on a copy, so the entry stays as typed).
float zahl(const QString &text);

using kerfa::aenderungOhneZeile;
using kerfa::befundeZeigen;
using kerfa::quittungston;
using kerfa::schonVorhanden;
using kerfa::zeileLoeschen;
using kerfa::zeileSchreiben;

} // namespace kerfa::mastertables
