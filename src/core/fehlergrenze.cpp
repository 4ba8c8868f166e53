/*
 * Runs a user action inside a catch-all boundary so an exception becomes a critical message box
 * and a log line instead of ending the program. schreibaktion and leseaktion both go through
 * grenze and differ only in the text function they hand it. fehlergrund decides what the user
 * reads: a db::DbError's own German message, or the fixed unexpected-error sentence for anything
 * else. It writes the technical detail to the log first.
 */
#include "fehlergrenze.h"

#include "core/db/database.h"
#include "core/ui.h"

#include <QtGlobal>

#include <exception>

namespace kerfa {

namespace {

// Runs aktion inside the boundary; text turns the reason into the message shown.
bool grenze(Ui &ui, const std::function<void()> &aktion, const QString &was,
            QString (*text)(const QString &was, const QString &grund))
{
    // std::exception is caught before catch(...) so a typed exception can give its reason through
    // fehlergrund; for anything else only the action's name reaches the log.
    try {
        aktion();
        return true;
    } catch (const std::exception &e) {
        ui.message(text(was, fehlergrund(e, was)), Ui::Icon::Critical);
    } catch (...) {
        qWarning("kerfa: %s failed with an unknown exception", qPrintable(was));
        ui.message(text(was, unerwarteterFehlertext()), Ui::Icon::Critical);
    }
    // Reached only after the message has been shown.
    return false;
}

} // namespace

QString unerwarteterFehlertext()
{
    return QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.");
}

QString fehlergrund(const std::exception &e, const QString &was)
{
    // With an empty was the log line reads "an action" so it still names its subject.
    const QByteArray wer = was.isEmpty() ? QByteArrayLiteral("an action") : was.toLocal8Bit();
    // For a database error the log gets code, SQLite detail and statement text, while the user
    // sees only message().
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e)) {
        qWarning("kerfa: %s failed: %s (code %d; SQLite: %s; statement: %s)", wer.constData(), e.what(),
                 dbError->code(), qPrintable(dbError->detail()), qPrintable(dbError->sql()));
        return dbError->message();
    }
    qWarning("kerfa: %s failed: %s", wer.constData(), e.what());
    return unerwarteterFehlertext();
}

QString schreibfehlertext(const QString &was, const QString &grund)
{
    QString text = was + QStringLiteral(" konnte nicht gespeichert werden.");
    // An empty reason leaves the single sentence with no trailing blank line.
    if (!grund.isEmpty())
        text += QStringLiteral("\n\n") + grund;
    return text;
}

bool schreibaktion(Ui &ui, const std::function<void()> &aktion, const QString &was)
{
    return grenze(ui, aktion, was, schreibfehlertext);
}

QString lesefehlertext(const QString &was, const QString &grund)
{
    QString text = was + QStringLiteral(" konnten nicht gelesen werden.");
    if (!grund.isEmpty())
        text += QStringLiteral("\n\n") + grund;
    return text;
}

bool leseaktion(Ui &ui, const std::function<void()> &aktion, const QString &was)
{
    return grenze(ui, aktion, was, lesefehlertext);
}

} // namespace kerfa
