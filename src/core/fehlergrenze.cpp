#include "fehlergrenze.h"

#include "core/db/database.h"
#include "core/ui.h"

#include <QtGlobal>

#include <exception>

namespace kerfa {

namespace {

const QString &unerwartet()
{
    static const QString text = QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.");
    return text;
}

} // namespace

QString schreibfehlertext(const QString &was, const QString &grund)
{
    QString text = was + QStringLiteral(" konnte nicht gespeichert werden.");
    if (!grund.isEmpty())
        text += QStringLiteral("\n\n") + grund;
    return text;
}

bool schreibaktion(Ui &ui, const std::function<void()> &aktion, const QString &was)
{
    try {
        aktion();
        return true;
    } catch (const db::DbError &e) {
        qWarning("kerfa: %s failed: %s (code %d)", qPrintable(was), e.what(), e.code());
        ui.message(schreibfehlertext(was, e.message()), Ui::Icon::Critical);
    } catch (const std::exception &e) {
        qWarning("kerfa: %s failed: %s", qPrintable(was), e.what());
        ui.message(schreibfehlertext(was, unerwartet()), Ui::Icon::Critical);
    } catch (...) {
        qWarning("kerfa: %s failed with an unknown exception", qPrintable(was));
        ui.message(schreibfehlertext(was, unerwartet()), Ui::Icon::Critical);
    }
    return false;
}

} // namespace kerfa
