#pragma once

#include "core/widgets/grundfenster.h"
#include "mainwindow/suchen.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::mainwindow {

// `KA_Suchen` ("Suchen"): moves the herd grid's current row to an animal whose chosen field
// contains the search text.
class KA_Suchen : public Grundfenster
{
    Q_OBJECT
public:
    // showHelp shows the help window (empty: no help window built).
    KA_Suchen(AppContext &ctx, std::function<void()> showHelp, QWidget *parent = nullptr);

    QLineEdit *t() const { return m_t; }
    QComboBox *kom() const { return m_kom; }
    void comsuchen(int k);

protected:
    bool event(QEvent *e) override;

private:
    AppContext &m_ctx;
    SuchenLogik m_logic;
    QLineEdit *m_t = nullptr;
    QComboBox *m_kom = nullptr;
};

// `KA_Tiereselektieren` ("Tiere selektieren"): sets the selection mark of the animals by a
// condition on one field or all at once, then reloads the herd grid.
class KA_Tiereselektieren : public Grundfenster
{
    Q_OBJECT
public:
    KA_Tiereselektieren(AppContext &ctx, std::function<void()> reload, std::function<void()> showHelp,
                        QWidget *parent = nullptr);

    QLineEdit *t() const { return m_t; }
    QComboBox *kom() const { return m_kom; }
    QCheckBox *selektbelassen() const { return m_selektbelassen; }
    void bedingung(int k);
    void alleselekt(int k);
    // "&Schließen" accepts; Escape closes the window the same way but rejects. Both keep the
    // check box's state.
    void beenden();

protected:
    void optionenSpeichern() override;
    bool event(QEvent *e) override;

private:
    AppContext &m_ctx;
    TiereselektierenLogik m_logic;
    QLineEdit *m_t = nullptr;
    QComboBox *m_kom = nullptr;
    QCheckBox *m_selektbelassen = nullptr;
};

} // namespace kerfa::mainwindow
