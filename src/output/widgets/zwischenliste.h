#pragma once

#include "core/widgets/grundfenster.h"
#include <functional>

class QCheckBox;
class QMenu;
class QPushButton;
class QTableView;

namespace kerfa {
struct AppContext;
}

namespace kerfa::output {

class ErgebnislisteModel;

// "Daten listen": shows the result file gridli.txt and passes the list, as the user sorted and
// edited it, to the text, spreadsheet or HTML output.
class KA_Zwischenliste : public Grundfenster
{
    Q_OBJECT
public:
    explicit KA_Zwischenliste(AppContext &ctx, QWidget *parent = nullptr);

    // Runs the output that Listenausgabe asks for before the window is seen, then shows it.
    int exec() override;

    bool geladen() const { return m_geladen; }
    ErgebnislisteModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QMenu *popupMenue() const { return m_popup; }

    void textAuswertung();
    void excelAuswertung();
    // ziel 0: standard browser, 1: "Internet-Explorer" (here the standard browser as well).
    void htmlAuswertung(int ziel);
    void schliessen();
    void markierteZeilenLoeschen();

    // The windows this one opens; tests replace them.
    std::function<void(AppContext &, QWidget *)> textfensterOeffnen;
    // The help opener of the base window (hilfeOeffnen), under the name its openers use.
    Hilfeoeffner &hilfefensterOeffnen = hilfeOeffnen;

protected:
    void optionenSpeichern() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void spaltenbreitenSetzen();

    AppContext &m_ctx;
    ErgebnislisteModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QCheckBox *m_kon = nullptr;
    QMenu *m_popup = nullptr;
    bool m_geladen = false;
};

} // namespace kerfa::output
