#pragma once

#include "core/widgets/grundfenster.h"
#include "maintenance/updatemanager.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::maintenance {

// "Update-Manager": the own version beside the one on the maker's server, and the server's list
// of recent changes. The check runs by itself each time the window is shown.
class KV_Updatemanager : public Grundfenster
{
    Q_OBJECT

public:
    explicit KV_Updatemanager(AppContext &ctx, QWidget *parent = nullptr,
                              UpdateAdressen adressen = UpdateAdressen::ausEinstellungen(), Abrufgrenzen grenzen = {});

    // The check of the window's activation; fills the version and the text from its result.
    UpdatemanagerLogik::Ergebnis pruefen();
    const UpdatemanagerLogik &logik() const { return m_logik; }

    QLabel *eigeneVersionsanzeige() const { return m_labelakt0; }
    QLabel *serverVersionsanzeige() const { return m_labelakt1; }
    QPlainTextEdit *text1() const { return m_text1; }

    // "Schließen" and the close box: the next opening checks again.
    void done(int r) override;

protected:
    // Once the window is on screen, so the farmer sees what is being waited for. Later
    // activations (after the messages of a failed check) do not start it again: the window
    // would otherwise reopen its error message each time the message closes.
    void beimOeffnen() override { pruefen(); }
    void closeEvent(QCloseEvent *event) override;

private:
    AppContext &m_ctx;
    UpdatemanagerLogik m_logik;
    QLabel *m_labelakt0;
    QLabel *m_labelakt1;
    QPlainTextEdit *m_text1;
    bool m_laeuft = false;
};

} // namespace kerfa::maintenance
