#pragma once

#include "core/fortschritt.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kerfa {
struct AppContext;
namespace db { class Database; class NoticeBatch; }
}

namespace kerfa::tierregister {

// The logic of KD_Melktage: repairs the milking days of the test rows and the cycle dates of the
// whole herd, in six modes, each run in one transaction over every animal of Tierdaten.
class Melktage
{
public:
    static constexpr int Modi = 6;
    static QString rahmentext(int modus);
    static QString erklaerung(int modus);

    // db: the window's own connection (ctx.db when null).
    explicit Melktage(AppContext &ctx, db::Database *db = nullptr);
    ~Melktage();

    // The window's time on screen, from oeffnen to schliessen: the change notices of its runs are
    // held and told once when it closes, and the close always names Tierdaten, so its opener
    // reloads the herd grid once after the window, also when no run was made.
    void oeffnen();
    void schliessen();

    // Progress (kerfa::Fortschritt): the number of animals done and the number of animals.

    // zyklusdatenalleaktualisieren: asks, then runs the mode with the texts of the two number
    // boxes. False when the user declined or the run failed (then nothing was changed).
    bool zyklusdatenalleaktualisieren(int modus, const QString &tzahl0, const QString &tzahl1,
                                      const Fortschritt &fortschritt = {});

    // The run itself, without question and messages. Throws db::DbError.
    void ausfuehren(int modus, int a, int b, const Fortschritt &fortschritt = {});
    // Ear tags of the animals whose row the last run of modes 4 and 5 could not write (the others
    // were written).
    const QStringList &abgelehnteTiere() const { return m_abgelehnt; }

    // The number at the start of a box's text; 0 for none.
    static int zahlAmAnfang(const QString &text);

private:
    void melktageEinstellen(int modus, int a, int b, const Fortschritt &fortschritt);

    AppContext &m_ctx;
    db::Database &m_db;
    QStringList m_abgelehnt;
    std::unique_ptr<db::NoticeBatch> m_eineMeldung;
};

} // namespace kerfa::tierregister
