#pragma once

#include <QString>

namespace kerfa::db {

// Translates a query in the Jet dialect that the program keeps as text (the herd-grid query
// `Rasterabfrage` and the saved screens of the settings file) into SQLite's dialect:
// - "select [distinct] top n ..." becomes "select [distinct] ... LIMIT n";
// - date literals "#m/d/yyyy#" become 'yyyy-mm-dd' (the stored form of dates);
// - texts in double quotes become texts in single quotes (Jet knows no quoted names);
// - in LIKE patterns "*" and "?" become "%" and "_"; "[c]" stands for the character c itself;
// - a text compared with "=" or "<>" compares without regard to case (COLLATE NOCASEDE), with
//   "<", ">", "<=", ">=" in German order (COLLATE DE), as Jet's general sort order does;
// - every ORDER BY term sorts in German order without regard to case (COLLATE DE).
// Only a single SELECT statement is accepted: anything else throws DbError with a German message,
// so that a changed settings file can never make the program run other statements.
QString jetSqlToSqlite(const QString &jetSql);

// Translates one Jet LIKE pattern ("*", "?", "[c]") into the pattern of the layer's like()
// with "\" as escape character (use "LIKE ? ESCAPE '\'"). Throws DbError for character lists
// ("[a-z]", "[!x]") and the digit place-holder "#", which the layer does not support.
QString jetLikePattern(const QString &jetPattern);

} // namespace kerfa::db
