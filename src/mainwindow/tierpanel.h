#pragma once

#include <QString>
#include <functional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mainwindow {

// The animal panel `text1`: everything the system holds about the herd grid's current animal
// as fixed-width text (animal block, events of the last two years, one section per event table).
class Tierpanel
{
public:
    explicit Tierpanel(AppContext &ctx) : m_ctx(ctx) {}

    // Fills the panel; false (after the message) when there is no current animal.
    bool fuellen();
    // Fills the panel, writes it to LISTE.TXT and shows the text window.
    bool drucken(const std::function<void(const QString &window)> &showModal);

    QString text() const { return m_text; }

private:
    bool build();

    AppContext &m_ctx;
    QString m_text;
};

// The panel text of an animal row of the herd grid (row from 1); exposed for tests.
QString tierpaneltext(AppContext &ctx, int row);

} // namespace kerfa::mainwindow
