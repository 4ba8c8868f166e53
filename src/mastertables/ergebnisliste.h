#pragma once

#include "core/db/database.h"
#include "output/ergebnisliste.h"

#include <QString>

namespace kerfa::mastertables {

// One column per field of the record set (field name as key and caption; numbers right-aligned),
// one row per record, each cell through listenzelle.
output::Ergebnisliste ergebnislisteAusRecordset(const db::Recordset &rs);

// A cell of a list: feldtext of the value, through feldwertformatieren for single-precision
// numbers ("#,##0.00") and money (currency format).
QString listenzelle(const QVariant &value, db::JetType type);

} // namespace kerfa::mastertables
