#pragma once

#include "core/widgets/grundfenster.h"
#include "feeding/futteroptionen.h"

#include "core/widgets/tabelleneditor.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kerfa {
struct AppContext;
class Datensatzraster;
}

namespace kerfa::feeding {

// The feed-types window "Futteroptionen (Futterwerte und Kosten)": the catalogue in the grid
// `lifutter`, the eight entry fields, store, delete, the list report of chosen columns, the
// settings page for feed and the recomputation of every booked feed row.
class KO_Futteroptionen : public Grundfenster, private Tabellenfenster<FutterEingabe, FutteroptionenListe>
{
    Q_OBJECT

public:
    explicit KO_Futteroptionen(AppContext &ctx, QWidget *parent = nullptr);

    Datensatzraster *raster() const { return m_raster; }
    QLineEdit *feld(int i) const { return m_t[size_t(i)]; }
    QComboBox *sommerfutter() const { return m_kom; }
    QCheckBox *listenspalte(int i) const { return m_konlist[size_t(i)]; }
    QCheckBox *mitMenge() const { return m_kon; }
    QProgressBar *fortschritt() const { return m_meter; }

    void futterartenladen();
    void speichern(int modus);
    void loeschen();
    void listen();
    void reorganisieren();
    void einstellungenOeffnen();
    void schliessen();

protected:
    void optionenSpeichern() override;

public:
    // Shows the settings dialog (set on its feed page); main hands in its registered opener.
    std::function<void(AppContext &, QWidget *)> einstellungsfenster;

private:
    FutterEingabe eingabe() const;
    // The table editor's window part.
    FutterEingabe eingabeAblesen() override { return eingabe(); }
    void eingabeZeigen(const FutterEingabe &e) override;
    QList<QCheckBox *> listenKaestchen() const override { return {m_konlist.begin(), m_konlist.end()}; }
    void listeZeigen(const FutteroptionenListe &l) override;
    void nachSpeichern() override;

    AppContext &m_ctx;
    FutteroptionenLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    std::array<QLineEdit *, 7> m_t{};
    QComboBox *m_kom = nullptr;
    std::array<QCheckBox *, 8> m_konlist{};
    QCheckBox *m_kon = nullptr;
    QProgressBar *m_meter = nullptr;
};

} // namespace kerfa::feeding
