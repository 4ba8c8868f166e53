#pragma once

#include "core/widgets/grundfenster.h"
#include "register/melktage.h"

#include <array>

class QLineEdit;
class QProgressBar;

namespace kerfa {
struct AppContext;
}

namespace kerfa::tierregister {

// "Anzahl Melktage und Zyklusdatum im Hauptmodul aktualisieren": six framed modes, each with its
// "Starten" button start(0) .. start(5); the two number boxes tzahl(0) and tzahl(1).
class KD_Melktage : public Grundfenster
{
    Q_OBJECT

public:
    explicit KD_Melktage(AppContext &ctx, QWidget *parent = nullptr);

protected:
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void starten(int modus);

    AppContext &m_ctx;
    Melktage m_logik;
    std::array<QLineEdit *, 2> m_tzahl{};
    QProgressBar *m_meter = nullptr;
};

} // namespace kerfa::tierregister
