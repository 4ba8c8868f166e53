#pragma once

#include "core/widgets/grundfenster.h"

#include <functional>

class QCheckBox;
class QCloseEvent;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace kerfa {
struct AppContext;
}

namespace kerfa::milkrecording {

// "MLP-Daten einlesen": the choice of an ADIS file of the milk recording (folder list
// `verzeichnis`, file list `datei`, both starting in the current folder, which the tree opens at,
// and the field `ordnerpfad` with the chosen folder's path), the ear-tag conversion
// box `konlnr` (settings slot 220) and the import button `adreinlesen`. A completed import closes
// the window.
class KA_MLPeinlesen : public Grundfenster
{
    Q_OBJECT
public:
    explicit KA_MLPeinlesen(AppContext &ctx, QWidget *parent = nullptr);

    // Opens the bulk update of milking days and cycle dates when the user asks for it at the end.
    std::function<void()> melktageOeffnen;
    // Shows the file's folder and chooses the file, as a click in the lists does.
    void dateiWaehlen(const QString &pfad);
    QString gewaehlteDatei() const { return m_datei; }

protected:
    // The window asks for no close box and Escape does nothing: it is left through "&Schließen"
    // or by an import. A window manager that draws a close box all the same sends a close
    // request: it does what "&Schließen" does, and nothing while an import runs.
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;
    void optionenSpeichern() override;

private:
    void einlesen();

    AppContext &m_ctx;
    QFileSystemModel *m_ordnerModell = nullptr;
    QFileSystemModel *m_dateiModell = nullptr;
    QTreeView *m_verzeichnis = nullptr;
    QListView *m_dateiliste = nullptr;
    QLineEdit *m_ordnerpfad = nullptr;
    QCheckBox *m_konlnr = nullptr;
    QProgressBar *m_meter = nullptr;
    QPushButton *m_einlesen = nullptr;
    QString m_ordner;
    QString m_datei;
    bool m_importLaeuft = false;
};

} // namespace kerfa::milkrecording
