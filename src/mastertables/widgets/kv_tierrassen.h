/*
 * A breeds window built on the main window base, with a private table-editor base whose four
 * overridden hooks turn the window's fields into a RasseEingabe, show one entry, show an output
 * list and react after saving. The logic object, the record grid, the editor and the two line
 * edits are held per window.
 */
#pragma once

#include "core/widgets/grundfenster.h"
#include "mastertables/tierrassen.h"

#include "core/widgets/datensatzraster.h"

#include "core/widgets/tabelleneditor.h"


class QLineEdit;

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {


// The breeds window "Tierrassen".
class KV_Tierrassen : public Grundfenster, private Tabellenfenster<RasseEingabe, output::Ergebnisliste>
{
    Q_OBJECT

public:
    explicit KV_Tierrassen(AppContext &ctx, QWidget *parent = nullptr);

    Datensatzraster *raster() const { return m_raster; }

    void tierrassenlesen();
    void zeileuebernehmen();
    void speichern(int modus);
    void loeschen();
    void listen();

private:
    // The table editor's window part.
    RasseEingabe eingabeAblesen() override;
    void eingabeZeigen(const RasseEingabe &e) override;
    void listeZeigen(const output::Ergebnisliste &ergebnis) override;
    void nachSpeichern() override;

    // A reference, so the AppContext must outlive the window.
    AppContext &m_ctx;
    TierrassenLogik m_logik;
    Datensatzraster *m_raster;
    // Null until an editor is assigned.
    Tabelleneditor *m_editor = nullptr;
    QLineEdit *m_name;
    QLineEdit *m_code;
};

} // namespace kerfa::mastertables
