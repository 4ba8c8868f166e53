#pragma once

#include <QObject>
#include <QStringList>

namespace kerfa {

namespace db { class Database; }

// The session's change notifier (AppContext::aenderungen). The database's commit tells it the
// tables each committed transaction wrote, once (the commit listener aenderungenMelden sets,
// db/notices.h; a bulk run or a window that holds its notices with db::NoticeBatch tells them
// once when it ends); no action tells it itself. The session tells it when it has opened the database again.
// The main window listens and reloads its herd grid at its next activation when the animals'
// table changed; any other long-lived holder of data may listen as well.
class Aenderungsmelder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Rows of these tables were written (committed), in the order first written.
    void tabellenGeaendert(const QStringList &tabellen);
    // The session closed its database and opened a file again (Sitzung::datenbankNeuOeffnen,
    // datenbankErsetzen, a restore that put the old file back): every db::Database reference and
    // everything made on the old one (prepared statements, row readers, index pauses) is gone;
    // AppContext::db is the new one.
    void datenbankErsetzt();
};

// Binds a connection to the change notifier: every commit of db that wrote rows emits
// melder.tabellenGeaendert with their tables, once (db::setCommitListener). The session binds
// every connection it opens, and the tests' context its own, through this one function. The
// listener is the connection's own: it ends with the connection; the notifier must outlive the
// connection's commits.
void aenderungenMelden(db::Database &db, Aenderungsmelder &melder);

} // namespace kerfa
