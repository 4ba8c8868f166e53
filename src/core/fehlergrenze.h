#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace kerfa {

class Ui;

// The error boundary of a user action that writes. A window runs each such action (store,
// delete, stock change, settings save) through it: what the action throws never ends the
// program; the user reads "<was> konnte nicht gespeichert werden." and the layer's German
// reason (a locked or read-only database, a full disk, a broken row). SQLite's own text and the
// statement that failed (its text, not the bound values) stay in the exception and go to the log
// (through fehlergrund). The action itself keeps what it wrote all or nothing (one transaction),
// so after a message nothing is half-written and the window stays usable.

// The one sentence for an error the program did not expect (any exception that is not a
// database error): "Ein unerwarteter Fehler ist aufgetreten." Its own text (what()) goes to
// the log only.
QString unerwarteterFehlertext();

// The reason a caught exception gives the user: the German message of a database error
// (db::DbError), else the fixed sentence of unerwarteterFehlertext(). Its own text (what()), and
// for a database error SQLite's text and the statement, go to the log, headed by was when given.
// Every catch that puts an exception's reason in front of the user takes it from here: both
// boundaries below, the reports' failure output (reports::fehlerAusgang), the services that return
// a failure as a finding or message, the session's refusal of a file and the application's last
// catch (KerfaAnwendung::notify). A catch that hands the reason on in a finding or a message of
// its own takes it from here too, so the log has the statement of every failure the user reads
// about.
QString fehlergrund(const std::exception &e, const QString &was = QString());

// The message shown for a failed action: "<was> konnte nicht gespeichert werden." and, after a
// blank line, the reason.
QString schreibfehlertext(const QString &was, const QString &grund);

// Runs aktion; true when it returned normally. On an exception: the message through ui, the
// detail to the log, and false.
bool schreibaktion(Ui &ui, const std::function<void()> &aktion, const QString &was = QStringLiteral("Die Eingabe"));

// The same for an action with a result: the result, or nothing when it threw.
template <typename F>
auto schreibaktionMitErgebnis(Ui &ui, F &&aktion, const QString &was = QStringLiteral("Die Eingabe"))
    -> std::optional<std::invoke_result_t<F>>
{
    std::optional<std::invoke_result_t<F>> ergebnis;
    schreibaktion(ui, [&] { ergebnis.emplace(aktion()); }, was);
    return ergebnis;
}

// The error boundary of a user action that only reads (a list, a report, a window filling its
// grid): "<was> konnten nicht gelesen werden." and the layer's German reason; any other exception
// shows the fixed text for an unexpected error. The statement that failed and SQLite's own text
// go to the log, as at the write boundary.
QString lesefehlertext(const QString &was, const QString &grund);

// Runs aktion; true when it returned normally. On an exception: the message through ui, the
// statement and the detail to the log, and false.
bool leseaktion(Ui &ui, const std::function<void()> &aktion, const QString &was = QStringLiteral("Die Daten"));

// The same for an action with a result: the result, or nothing when it threw.
template <typename F>
auto leseaktionMitErgebnis(Ui &ui, F &&aktion, const QString &was = QStringLiteral("Die Daten"))
    -> std::optional<std::invoke_result_t<F>>
{
    std::optional<std::invoke_result_t<F>> ergebnis;
    leseaktion(ui, [&] { ergebnis.emplace(aktion()); }, was);
    return ergebnis;
}

} // namespace kerfa
