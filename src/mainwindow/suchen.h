#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mainwindow {

// True when a text matches a pattern of the search window: "*" stands for any number of
// characters, "?" for one; every other character stands for itself; upper and lower case are
// the same. The pattern is only compared, never handed to the database.
bool sucheTrifft(const QString &text, const QString &pattern);

// Logic of `KA_Suchen`: moves the herd grid's current row to an animal whose chosen field
// contains the search text.
class SuchenLogik
{
public:
    explicit SuchenLogik(AppContext &ctx) : m_ctx(ctx) {}

    // The herd grid's field names, in the grid's order.
    QStringList felder() const;
    // comsuchen(k): k = 0 first match, k = 1 next match after the current row. True when found.
    bool suchen(int k, const QString &feld, const QString &suchtext);

private:
    AppContext &m_ctx;
};

// Logic of `KA_Tiereselektieren`: sets or clears `Tierdaten.Selektiert` of every animal.
class TiereselektierenLogik
{
public:
    // reload: the herd grid's load (datenkerfalesen).
    TiereselektierenLogik(AppContext &ctx, std::function<void()> reload);

    QStringList felder() const;
    // Integer setting 3, the check box "Vorherige Selektierung belassen".
    bool selektbelassenGespeichert() const;
    void schliessen(bool selektbelassen);

    enum class Vergleich { Zahl, Datum, Text };
    static Vergleich vergleichsart(const QString &feld);

    // bedingung(k): 0 "Enthält", 1 "Ist", 2 "Größergleich >=", 3 "Kleinergleich <=".
    // False when refused (message shown) or when the database failed.
    bool bedingung(int k, const QString &feld, const QString &text, bool selektbelassen);
    // alleselekt(k): 0 all, 1 none, 2 invert, 3 those without exit date.
    bool alleselekt(int k);

private:
    AppContext &m_ctx;
    std::function<void()> m_reload;
};

} // namespace kerfa::mainwindow
