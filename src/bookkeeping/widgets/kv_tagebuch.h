#pragma once

#include "core/widgets/grundfenster.h"
#include "bookkeeping/tagebuch.h"

class QLabel;
class QPlainTextEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::bookkeeping {

// The farm diary "Betriebs-Tagebuch": one text per year, paged with the two year buttons.
class KV_Tagebuch : public Grundfenster
{
    Q_OBJECT

public:
    explicit KV_Tagebuch(AppContext &ctx, QWidget *parent = nullptr);

    int jahr() const { return m_jahr; }
    QPlainTextEdit *textfeld() const { return m_text; }
    bool geaendert() const;

    void tagebuchladen();
    // Saves when changed; false when the file could not be written (the text stays changed).
    bool tagebuchspeichern();
    // richtung 0 "Vorheriges Jahr", 1 "Nächstes Jahr".
    void tagebuchjahrwechseln(int richtung);
    void listen();
    bool schliessen();

private:
    bool abschliessen() override { return tagebuchspeichern(); }

    AppContext &m_ctx;
    int m_jahr;
    QLabel *m_ueberschrift;
    QPlainTextEdit *m_text;
};

} // namespace kerfa::bookkeeping
