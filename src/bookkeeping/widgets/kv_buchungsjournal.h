#pragma once

#include "core/widgets/grundfenster.h"
#include "bookkeeping/buchungsjournal.h"
#include "bookkeeping/buchungsliste.h"

#include "core/widgets/tabelleneditor.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace kerfa {
struct AppContext;
class Datensatzraster;
} // namespace kerfa

namespace kerfa::bookkeeping {

// The ledger window, configured as KV_Milchverkauf, KV_Einverkauf or a further ledger: the
// entry tab with the booking grid, the entry frame and the sums line, and the list tab with
// the options and buttons of the ledger lists.
class Buchungsjournal : public Grundfenster, private Tabellenfenster<BuchungEingabe, KeineListe>
{
    Q_OBJECT

public:
    Buchungsjournal(AppContext &ctx, const JournalKonfiguration &konfiguration, QWidget *parent = nullptr);

    Datensatzraster *raster() const { return m_raster; }
    BuchungsjournalLogik &logik() { return m_logik; }

    void buchungenladen();
    void speichern(int modus);
    void loeschen();
    void markierteLoeschen();
    // listen(index): 0 the booking list, 1 and 2 the grouped lists.
    void buchungslisteerstellen(int index);
    // "&Schließen": stores the options and closes.
    void beenden();

    JournalOptionen optionen() const;

private:
    void optionenSpeichern() override;
    void optionenSetzen(const JournalOptionen &o);
    BuchungEingabe eingabe() const;
    void eingabeSetzen(const BuchungEingabe &e);
    // The table editor's window part.
    BuchungEingabe eingabeAblesen() override { return eingabe(); }
    void eingabeZeigen(const BuchungEingabe &e) override { eingabeSetzen(e); }
    void eingabeGespeichert(int modus, const BuchungEingabe &e, qint64 id) override;
    void nachUebernehmen() override;
    void nachSpeichern() override;
    void nachLaden() override;
    QWidget *eingabeTab();
    QWidget *listenTab();

    AppContext &m_ctx;
    const JournalKonfiguration &m_k;
    BuchungsjournalLogik m_logik;
    BuchungslisteLogik m_liste;
    QTabWidget *m_tabs = nullptr;
    Datensatzraster *m_raster = nullptr;
    Tabelleneditor *m_editor = nullptr;
    QLabel *m_summen = nullptr;
    QLineEdit *m_datum = nullptr;
    QList<QLineEdit *> m_betraege;
    QList<QComboBox *> m_texte;   // in the order of the configuration's text columns
    QList<QRadioButton *> m_buchungsauswahl;
    QLineEdit *m_jahrVon = nullptr;
    QLineEdit *m_jahrBis = nullptr;
    QCheckBox *m_monatlich = nullptr;
    QList<QRadioButton *> m_sortierung;
    QList<QCheckBox *> m_zusatz;
};

} // namespace kerfa::bookkeeping
