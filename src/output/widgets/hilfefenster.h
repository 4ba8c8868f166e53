#pragma once

#include "core/widgets/grundfenster.h"

#include <QDialog>

class QPlainTextEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

// "Hilfe": the sections of K_KERFA.HLP for ctx.Hilfeschluessel. Closes itself when another window
// of the program becomes active. Never changes Hilfeschluessel.
class KZ_Hilfe : public Grundfenster
{
    Q_OBJECT
public:
    explicit KZ_Hilfe(AppContext &ctx, QWidget *parent = nullptr);

    // Reads the help text; false when the help file is missing (the message was shown).
    bool laden();
    // Loads, then shows the window; returns at once when the help file is missing.
    int exec() override;
    QPlainTextEdit *textfeld() const { return m_ht; }

protected:
    void changeEvent(QEvent *event) override;

private:
    AppContext &m_ctx;
    QPlainTextEdit *m_ht = nullptr;
};

// "System-Informationen": program name and version. A plain dialog: it has no help and stores
// nothing, and it is built without the program's context.
class KV_Systeminformationen : public QDialog
{
    Q_OBJECT
public:
    explicit KV_Systeminformationen(QWidget *parent = nullptr);
    static const QString kVersion; // "9.0.69"
};

} // namespace kerfa::output
