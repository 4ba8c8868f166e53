#pragma once

#include "core/widgets/grundfenster.h"
#include "booking/bewegungsdaten.h"
#include "register/neuestier.h"

#include <QHash>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace kerfa::booking {

// Windows of other subsystems that the event window opens modally, by their names
// ("KB_Bewegungsbericht", "KO_Medizin", ...). A button whose window is not offered stays disabled.
using FensterOeffner = QHash<QString, std::function<void(QWidget *parent)>>;

// Opens the animal editor KD_NeuesTier modally on the calf taken over from the calving list,
// which it gets as its argument. Without one, "Markiertes Kalb in Bestand übernahmen" does nothing.
using Tiereingabe = std::function<void(const tierregister::Kalbdaten &kalb, QWidget *parent)>;

// "Bewegungsdaten eingeben / ändern": books, changes and deletes the events of the ten event
// kinds for the herd grid's current animal. The logic lives in booking::Bewegungsdaten.
class KD_Bewegungsdaten : public Grundfenster
{
    Q_OBJECT
public:
    explicit KD_Bewegungsdaten(AppContext &ctx, FensterOeffner fenster = {}, QWidget *parent = nullptr,
                               booking::BookingHooks hooks = booking::standardHooks(),
                               booking::Bewegungsdaten::Recompute recompute =
                                   booking::Bewegungsdaten::standardRecompute(),
                               Tiereingabe tiereingabe = {});

    booking::Bewegungsdaten &logik() { return m_logik; }

    // A cell of the booking list's current row, and the header labels beztier(0) (dam's
    // Lebensnr) and beztier(1) (dam's name).
    QString aktuelleListenzelle(const QString &spalte) const;
    QString beztier(int index) const;
    // The calf handed to the animal editor: the calving list's current row and the dam.
    tierregister::Kalbdaten markiertesKalb() const;

    // Shows the window's state again (after the logic changed it).
    void anzeigen();

protected:
    void erstesZeigen() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public:
    // Whatever ends the window ("&Schließen", Escape, the title bar, an accept): the entry is
    // taken and the logic closes, once.
    void done(int result) override;

private:
    void aufbauen();
    void artenAufbauen();
    void buchungslisteAufbauen();
    void eingabebereichAufbauen();
    void eingabefelderAufbauen();
    void speicherknoepfeUndKalenderAufbauen();
    void notizseiteAufbauen();
    void tierkopfAufbauen();
    void knoepfeAufbauen();
    // Places the controls for the window's size: the list (and the notes) take what the window
    // has beyond its smallest size in width and height, the entry area and the animal's header
    // move right, the header and the buttons below the list move down.
    void platzieren();
    void uebernehmen();            // widgets -> logic
    void listeAnzeigen();
    void spaltenbreitenLaden();
    void spaltenbreiteGeaendert(int column, int oldSize, int newSize);
    void oeffnen(const QString &name);
    void buchen(int index);
    void loeschen();
    void kalbUebernehmen();
    void listenButton();
    void optionenButton();

    AppContext &m_ctx;
    FensterOeffner m_fenster;
    Tiereingabe m_tiereingabe;
    booking::Bewegungsdaten m_logik;
    bool m_geschlossen = false;
    bool m_umgeschaltet = false; // a kind's button was switched by its toggle, before its click
    bool m_sync = false;

    std::array<QRadioButton *, 10> m_schalterart{};
    QButtonGroup *m_arten = nullptr;
    QGroupBox *m_frame1 = nullptr;
    std::array<QLabel *, 6> m_beztier{};
    std::array<QPushButton *, 2> m_naechstestier{};
    std::array<QPushButton *, 2> m_naechsteweiblich{};
    std::array<QPushButton *, 2> m_naechstekuh{};
    QTableView *m_li = nullptr;
    QStandardItemModel *m_liModel = nullptr;
    QListWidget *m_roListBox = nullptr;
    QFrame *m_frame2 = nullptr;
    QLabel *m_bezueber = nullptr;
    std::array<QLabel *, booking::RowCount + 1> m_bezi{};
    QLineEdit *m_tdat = nullptr;
    QCalendarWidget *m_calend = nullptr;
    QPushButton *m_calender = nullptr;
    QPushButton *m_berechdatum = nullptr;
    std::array<QPushButton *, 2> m_einfuegen{};
    QPushButton *m_entfernen = nullptr;
    std::array<QLineEdit *, booking::TextBoxCount> m_t{};
    std::array<QComboBox *, booking::ListCount> m_kom{};
    std::array<QLabel *, 2> m_bez{};
    QLineEdit *m_tx0 = nullptr;
    QPlainTextEdit *m_tx1 = nullptr;
    QPushButton *m_hilfe = nullptr;
    QPushButton *m_schliessen = nullptr;
    QPushButton *m_listBeweg = nullptr;
    QPushButton *m_kalbung = nullptr;
    QPushButton *m_lListen = nullptr;
    QPushButton *m_oOptionen = nullptr;

    // A control's place at the window's smallest size and how it follows a larger one.
    struct Anker
    {
        QWidget *w;
        QRect basis;
        bool rechts;   // moves right by the extra width
        bool unten;    // moves down by the extra height
        bool breiter;  // grows by the extra width
        bool hoeher;   // grows by the extra height
    };
    std::vector<Anker> m_anker;
};

} // namespace kerfa::booking
