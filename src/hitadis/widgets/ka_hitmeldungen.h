#pragma once

#include "core/widgets/grundfenster.h"
#include <QVector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::hitadis {

// "Meldungen HIT (Geburtenzugänge, Tierab- und zugänge)": the notices still waiting in the four
// notice files of the reporting program, one list per file, and how they reach HIT. Read only.
class KA_Hitmeldungen : public Grundfenster
{
    Q_OBJECT
public:
    explicit KA_Hitmeldungen(AppContext &ctx, QWidget *parent = nullptr);

    // Reads the four files anew and fills the lists and the text; shows the message for an
    // unknown notice folder or an unreadable file. Runs when the window opens. Not tied to
    // activation: the window is activated again after its own message box, which would
    // repeat the message forever.
    void aktualisieren();

    QListWidget *liste(int i) const { return m_li.value(i); }
    QPlainTextEdit *textfeld() const { return m_t; }

protected:
    void erstesZeigen() override { aktualisieren(); }

private:
    AppContext &m_ctx;
    QPlainTextEdit *m_t = nullptr;
    QVector<QListWidget *> m_li;
    QPushButton *m_beenden = nullptr;
};

} // namespace kerfa::hitadis
