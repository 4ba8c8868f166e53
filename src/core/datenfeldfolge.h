#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kerfa {

struct AppContext;

// The logic of KO_Datenfeldfolge: reorders the columns of the herd grid. The list holds the
// grid's field names as the grid shows them; "&Schließen" writes them, in the new order, into
// the grid's query Rasterabfrage. Fields are never added or removed, except that the two fields
// every stored query must name (Betriebsnummer, N_Traechtigkeit) are put back at the end when the
// grid did not show them, so that the next start does not throw the new order away.
class DatenfeldfolgeLogik
{
public:
    explicit DatenfeldfolgeLogik(AppContext &ctx);

    QStringList li;     // the field names, first column first
    int auswahl = -1;   // selected entry, -1 = none

    // Fills the list from the herd grid and keeps a copy of the stored query.
    void oeffnen();
    // richtung 0 moves the selected entry up, 1 down; the selection follows the field.
    void aufwaerts(int richtung);
    // "&Schließen": stores the new order. Returns true (the window closes).
    bool beenden();
    // "&Abbrechen": asks; true when the window is to close without a change.
    bool abbrechen();
    void hilfe();
    std::function<void()> hilfeAnzeigen;

    // The query text for a list of fields.
    static QString abfrage(const QStringList &felder);
    // Whether the list was reordered since opening.
    bool verschoben() const { return m_verschoben; }

private:
    AppContext &m_ctx;
    QString m_kopie;
    bool m_verschoben = false;
};

} // namespace kerfa
