#pragma once

#include "core/widgets/grundfenster.h"
#include "bookkeeping/betriebsdaten.h"

#include <QList>

class QLineEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

// The farm master data window "Betriebsdaten": 34 label and value boxes, kept in
// KV_Betriebsdaten.K90, written whole on "Schließen".
class KV_Betriebsdaten : public Grundfenster
{
    Q_OBJECT

public:
    explicit KV_Betriebsdaten(AppContext &ctx, QWidget *parent = nullptr);

    Betriebsdaten daten() const;
    void setDaten(const Betriebsdaten &d);
    // "Schließen": writes the file; on a write error the window stays open with the message.
    bool schliessen();
    void listen();

private:
    bool abschliessen() override;
    void doppeltPruefen(int k);

    AppContext &m_ctx;
    QList<QLineEdit *> m_bezeichnung;
    QList<QLineEdit *> m_wert;
};

} // namespace kerfa::bookkeeping
