#pragma once

#include "core/widgets/grundfenster.h"
#include "hitadis/adiseinlesen.h"

#include <array>
#include <functional>

class QCheckBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace kerfa {
struct AppContext;
}

namespace kerfa::hitadis {

// "Tiere aus den ADIS / HIT einlesen": the choice of one or two files in a folder (folder list
// `verzeichnis`, file lists `datei` and `datei2`, all starting in the process's current folder,
// which the tree opens at, and the field `ordnerpfad` with the chosen folder's path; Linux has no
// drives, so there is no drive list), the ADS filter `konnurendungads`, the kinds
// to read (`stammauswahl`), the format (`optiadis`, settings slot 201), the boxes `konabgang`,
// `konbetrieb` and `konlnr` (slot 220), the progress bar `meter` and the import button
// `adreinlesen`. A completed import ends the program; the slots are stored only by "&Schließen".
class KA_Adiseinlesen : public Grundfenster
{
    Q_OBJECT
public:
    explicit KA_Adiseinlesen(AppContext &ctx, QWidget *parent = nullptr);

    // Shows the folder and chooses the files, as clicks in the lists do (empty: no choice).
    void dateienWaehlen(const QString &ordner, const QString &datei, const QString &datei2 = {});
    QString ordner() const { return m_ordner; }
    QString gewaehlteDatei() const { return m_datei; }
    QString gewaehlteDatei2() const { return m_datei2; }

protected:
    // There is no close box and Escape does nothing: the window is left through "&Schließen" or
    // by an import.
    void reject() override {}
    void optionenSpeichern() override;

private:
    void einlesen();
    void filterSetzen();
    void ordnerZeigen(const QString &ordner);

    AppContext &m_ctx;
    AdiseinlesenLogik m_logik;
    QFileSystemModel *m_ordnerModell = nullptr;
    QFileSystemModel *m_dateiModell = nullptr;
    QTreeView *m_verzeichnis = nullptr;
    QListView *m_dateiliste = nullptr;
    QListView *m_dateiliste2 = nullptr;
    QLineEdit *m_ordnerpfad = nullptr;
    QCheckBox *m_nurAds = nullptr;
    std::array<QCheckBox *, 4> m_stammauswahl{};
    std::array<QRadioButton *, 2> m_optiadis{};
    QCheckBox *m_konabgang = nullptr;
    QCheckBox *m_konbetrieb = nullptr;
    QCheckBox *m_konlnr = nullptr;
    QProgressBar *m_meter = nullptr;
    QString m_ordner;
    QString m_datei;
    QString m_datei2;
};

} // namespace kerfa::hitadis
