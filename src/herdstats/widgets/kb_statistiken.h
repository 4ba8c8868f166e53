#pragma once

#include "core/widgets/grundfenster.h"
#include "herdstats/statistiken.h"

#include <array>
#include <functional>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace kerfa {
struct AppContext;
}

namespace kerfa::herdstats {

// "Statistiken": key figures of the cows (tab 0) and of the inseminations per bull (tab 1). The
// two ranges and the two choices are kept in the settings store; closing stores them.
class KB_Statistiken : public Grundfenster
{
    Q_OBJECT

public:
    explicit KB_Statistiken(AppContext &ctx, QWidget *parent = nullptr);

    // The windows this one opens; tests replace them.
    std::function<void(AppContext &, QWidget *)> ergebnisOeffnen;

    // ok(index): 0 "Je Kuh", 1 "Je Jahr", 2 "Je Kalbung", 3 "Je Bulle", 4 "Je Jahr" of the bulls.
    void auswerten(int index);
    // alletier(0) "Alle" / alletier(1) "Keine" on the list of the tab shown.
    void alleWaehlen(bool alle);
    void schliessen();

    StatistikOptionen optionen() const;
    void optionenZeigen(const StatistikOptionen &o);

    QTabWidget *reiter() const { return m_tabs; }
    QListWidget *liste(int i) const { return m_li[size_t(i)]; }
    QLineEdit *bereich(int i) const { return m_t[size_t(i)]; }
    QPushButton *knopf(int i) const { return m_ok[size_t(i)]; }

protected:
    void optionenSpeichern() override;

private:
    AppContext &m_ctx;
    QTabWidget *m_tabs;
    std::array<QListWidget *, 2> m_li{};
    std::array<QListWidget *, 2> m_lix{};
    std::array<QLineEdit *, 4> m_t{};
    std::array<QPushButton *, 5> m_ok{};
    QProgressBar *m_meter;
};

} // namespace kerfa::herdstats
