#pragma once

#include <QObject>
#include <QStringList>

namespace kerfa {

// The session's change notifier (AppContext::aenderungen). An action whose write the herd grid
// has to show tells it here once its commit is done; the session tells it when it has opened
// the database again. The main window listens and reloads its herd grid at its next activation;
// any other long-lived holder of data may listen as well. Writes whose change the grid does not
// pick up at once (the milk-recording and herd imports, whose rows show with the next reload)
// tell nothing.
class Aenderungsmelder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Rows of these tables were written (committed).
    void tabellenGeaendert(const QStringList &tabellen);
    // The session closed its database and opened a file again (Sitzung::datenbankNeuOeffnen,
    // datenbankErsetzen, a restore that put the old file back): every db::Database reference and
    // everything made on the old one (prepared statements, row readers, index pauses) is gone;
    // AppContext::db is the new one.
    void datenbankErsetzt();
};

} // namespace kerfa
