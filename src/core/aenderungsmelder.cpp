// The binding of a connection's commits to the session's change notifier.
#include "aenderungsmelder.h"

#include "db/notices.h"

namespace kerfa {

void aenderungenMelden(db::Database &db, Aenderungsmelder &melder)
{
    db::setCommitListener(db, [&melder](const QStringList &tabellen) { emit melder.tabellenGeaendert(tabellen); });
}

} // namespace kerfa
