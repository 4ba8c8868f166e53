#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/db/database.h"

namespace kerfa::mastertables {

// A result list as the master-table windows build it for the shared result-list window:
// columns with key, caption and alignment (0 left, 1 right, 2 centred), rows of text cells.
struct Ergebnisliste
{
    struct Spalte
    {
        QString key;
        QString caption;
        int alignment = 0;
    };
    QList<Spalte> spalten;
    QList<QStringList> zeilen;

    bool isEmpty() const { return zeilen.isEmpty(); }
};

// One column per field of the record set (field name as key and caption), one row per record;
// each cell through feldwertformatieren by the field's type.
Ergebnisliste ergebnislisteAusRecordset(const db::Recordset &rs);

// A cell of a list: feldtext of the value, through feldwertformatieren for single-precision
// numbers ("#,##0.00") and money (currency format).
QString listenzelle(const QVariant &value, db::JetType type);

} // namespace kerfa::mastertables
