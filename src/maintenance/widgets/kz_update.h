#pragma once

#include "core/widgets/grundfenster.h"
#include "maintenance/uebernahme.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::maintenance {

// "Datenübernahme von Kerfa 8.0 nach Kerfa 9.0": the folder of the previous version, its check,
// the start of the takeover and its log. The drive and folder lists of old are one folder box
// with a chooser.
class KZ_Update : public Grundfenster
{
    Q_OBJECT

public:
    explicit KZ_Update(AppContext &ctx, QWidget *parent = nullptr);

    UebernahmeLogik &logik() { return m_logik; }
    // A new old folder (chosen or typed): a folder that cannot be read is refused with a message
    // and the box keeps its folder; otherwise the folder check runs.
    void ordnerWaehlen(const QString &ordner);
    // The takeover after the question; closes the window when everything was taken over.
    void starten();
    QString altordner() const { return m_altordner; }

protected:
    void erstesZeigen() override;

private:
    void ordnerpruefen();
    void protokollieren(const QString &zeile);

    AppContext &m_ctx;
    UebernahmeLogik m_logik;
    QString m_altordner;
    QLineEdit *m_verzeichnis;
    QPushButton *m_lw;
    QLabel *m_status;
    QPlainTextEdit *m_t;
    QPushButton *m_start;
    QPushButton *m_beenden;
};

} // namespace kerfa::maintenance
