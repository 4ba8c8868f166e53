#pragma once

#include "core/widgets/grundfenster.h"
#include "core/datenfeldfolge.h"

class QListWidget;
class QPushButton;

namespace kerfa {

struct AppContext;

// "Datenfelder-Reihenfolge im Hauptmodul festlegen": reorders the columns of the herd grid.
// "&Hilfe" works through the hook logik().hilfeAnzeigen, which the main window sets; without it
// the button is disabled.
class KO_Datenfeldfolge : public Grundfenster
{
    Q_OBJECT

public:
    explicit KO_Datenfeldfolge(AppContext &ctx, QWidget *parent = nullptr);

    DatenfeldfolgeLogik &logik() { return m_logik; }

    // Escape and the window manager's close act as "&Abbrechen".
    void reject() override;

protected:
    // Enables "&Hilfe" when the hook is set.
    void showEvent(QShowEvent *event) override;

private:
    void listeZeigen();
    void verschieben(int richtung);

    AppContext &m_ctx;
    DatenfeldfolgeLogik m_logik;
    QListWidget *m_li = nullptr;
    QPushButton *m_hilfe = nullptr;
};

} // namespace kerfa
