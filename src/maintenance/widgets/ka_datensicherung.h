#pragma once

#include "core/widgets/grundfenster.h"
#include "maintenance/datensicherung.h"

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::maintenance {

// "Datensicherung": the data folder's files, the backup archives, and the buttons that create,
// restore, copy and prune them.
class KA_Datensicherung : public Grundfenster
{
    Q_OBJECT

public:
    explicit KA_Datensicherung(AppContext &ctx, QWidget *parent = nullptr);

    void listenAktualisieren();
    void sicherungerstellen();
    void sicherungrueckgewinnen();
    void sicherungkopieren(int richtung);
    // "&Schließen": offers the pruning, then closes.
    void schliessen();

    QListWidget *dateiliste() const { return m_datei1; }
    QListWidget *sicherungsliste() const { return m_datei2; }
    QLineEdit *laufwerk() const { return m_drive; }

protected:
    bool abschliessen() override;

private:
    QString markiert() const;

    AppContext &m_ctx;
    DatensicherungLogik m_logik;
    QListWidget *m_datei1;
    QListWidget *m_datei2;
    QProgressBar *m_meter;
    QLineEdit *m_drive;
};

} // namespace kerfa::maintenance
