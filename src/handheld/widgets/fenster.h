#pragma once
// The handheld windows: KA_Pocketexport and KA_Pocketimport.

#include "core/widgets/grundfenster.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace kerfa {
struct AppContext;
}

namespace kerfa::handheld {

class DeviceTransfer;
class PocketexportLogik;
class PocketimportLogik;

// "Daten an einen Windows-Pocket-PC exportieren".
class KA_Pocketexport : public Grundfenster
{
    Q_OBJECT

public:
    KA_Pocketexport(AppContext &ctx, DeviceTransfer &transfer, QWidget *parent = nullptr);
    ~KA_Pocketexport() override;

    // "Export Schritt 1" (0) and "Export Schritt 2" (1).
    void pocketexportieren(int schritt);
    // "&Schließen": stores the folder text and closes.
    void beenden();

    int tierauswahl() const;
    int sortierung() const;
    QLineEdit *ordner() const { return m_t; }
    QProgressBar *meter() const { return m_meter; }

protected:
    void optionenSpeichern() override;

private:
    AppContext &m_ctx;
    std::unique_ptr<PocketexportLogik> m_logik;
    QRadioButton *m_tieraus[5] = {};
    QRadioButton *m_sort[3] = {};
    QProgressBar *m_meter;
    QLineEdit *m_t;
};

// "Datenimport vom Pocket-PC".
class KA_Pocketimport : public Grundfenster
{
    Q_OBJECT

public:
    KA_Pocketimport(AppContext &ctx, DeviceTransfer &transfer, QWidget *parent = nullptr);
    ~KA_Pocketimport() override;

    void importdateienlisten();
    // "Import Schritt 1" (0) and "Import Schritt 2" (1).
    void pocketimportieren(int schritt);
    // "&Schließen": stores the folder text and closes.
    void schliessen();

    QListWidget *liste() const { return m_list1; }
    QCheckBox *einBuchungJeTag() const { return m_koneindatum; }
    QLineEdit *ordner() const { return m_t; }

protected:
    void optionenSpeichern() override;

private:
    AppContext &m_ctx;
    std::unique_ptr<PocketimportLogik> m_logik;
    QListWidget *m_list1;
    QCheckBox *m_koneindatum;
    QLineEdit *m_t;
};

// Show the windows modally over the exchange folder (OrdnerTransfer) that they work through and
// that lives as long as the window.
void pocketexportZeigen(AppContext &ctx, QWidget *parent);
void pocketimportZeigen(AppContext &ctx, QWidget *parent);

} // namespace kerfa::handheld
