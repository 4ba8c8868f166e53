#pragma once

#include "core/widgets/grundfenster.h"
#include "mastertables/lebensnummern.h"

#include "core/widgets/datensatzraster.h"

#include "core/widgets/tabelleneditor.h"


class QLineEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {


// The ear-tag stock window "Lebensnummernvorrat", on the table-editor skeleton. Numbers are typed
// straight into the grid; its editor keeps the cell check and its messages, and stays open while
// the check refuses. "&Löschen" and the Del key delete the marked rows.
class KV_Lebensnummern : public Grundfenster, private Tabellenfenster<QString, output::Ergebnisliste>
{
    Q_OBJECT

public:
    explicit KV_Lebensnummern(AppContext &ctx, QWidget *parent = nullptr);

    LebensnummernLogik &logik() { return m_logik; }
    Datensatzraster *raster() const { return m_raster; }

    void lebensnummernlesen(qint64 waehlen = 0);
    void neu();
    void aendern();
    void loeschen();
    void sammeleingabe();
    void listen();

private:
    bool zellespeichern(int zeile, const QString &text);
    // The table editor's window part.
    QString eingabeAblesen() override { return m_zellentext; }
    void eingabeZeigen(const QString &) override {} // no entry fields: the rows are edited in the grid
    void listeZeigen(const output::Ergebnisliste &ergebnis) override;
    void nachLaden() override;

    AppContext &m_ctx;
    LebensnummernLogik m_logik;
    Datensatzraster *m_raster;
    Tabelleneditor *m_editor = nullptr;
    QString m_zellentext; // the text of the cell being stored
    QLineEdit *m_von;
    QLineEdit *m_bis;
};

} // namespace kerfa::mastertables
