#pragma once

#include "core/appcontext.h"
#include "core/ui.h"

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QTableView;

namespace kerfa {

// The base of the program's dialogs. It owns what every window does the same way:
// - "&Hilfe": puts the window's help key into ctx.Hilfeschluessel and opens the help window;
// - the close path: "&Schließen", Escape and the title bar's close all run fensterSchliessen(),
//   which stores the window's options (optionenSpeichern) once and ends the window;
// - opening: the opener's busy cursor off, centring on the screen and the window's activation
//   when the program shows it (not when the window system shows it again after a minimise);
// - the Hilfe/Schließen buttons and the button row at the window's foot.
// A window sets what it uses in its constructor and overrides the hooks it needs.
class Grundfenster : public QDialog
{
    Q_OBJECT

public:
    using Hilfeoeffner = std::function<void(AppContext &, QWidget *)>;

    // The frame of most windows: a title bar with the caption and no close box.
    static constexpr Qt::WindowFlags kOhneSchliessfeld = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

    explicit Grundfenster(AppContext &ctx, QWidget *parent = nullptr, Qt::WindowFlags rahmen = kOhneSchliessfeld);

    // The help window of the program, opened for ctx.Hilfeschluessel; set once by the program's
    // wiring (main). Each window starts with it as its hilfeOeffnen.
    static void hilfefensterSetzen(Hilfeoeffner oeffner);
    static const Hilfeoeffner &hilfefenster();

    // "&Hilfe": ctx.Hilfeschluessel becomes the window's help key, hilfeOeffnen shows the help,
    // then nachHilfe() runs.
    void hilfe();
    // Opens the help; tests replace it.
    Hilfeoeffner hilfeOeffnen;
    // The key of the window's help section: its object name unless set.
    QString hilfeschluessel() const;
    void setHilfeschluessel(const QString &schluessel) { m_hilfeschluessel = schluessel; }

    // The close path of "&Schließen", Escape and the title bar's close: abschliessen() may keep the
    // window open (false); otherwise the options are stored and the window ends with its close
    // result. Runs once for each time the window is shown; false when the window stays open.
    bool fensterSchliessen();
    // Escape and the title bar's close take the way of "&Schließen".
    void reject() override;
    // Before the program shows the window, it is fitted into its screen (bildschirmEinpassen) and
    // its keyboard rules are put on its controls (Tastaturregeln): Ctrl+Tab and Ctrl+Shift+Tab
    // leave each of its tables and lists (one whose Tab leaves it keeps them for a tab widget
    // around it, its pages' keys), and Tab and Shift+Tab leave each
    // of its multi-line text boxes (tabChangesFocus) instead of typing a tab character. The rules
    // are a filter of the base window's own, put on each control after the window's own filters,
    // so they hold whatever a window's eventFilter does with those keys.
    void setVisible(bool visible) override;
    // The same keyboard rules on the controls of a window that is no base window (the main
    // window): Ctrl+Tab and Ctrl+Shift+Tab take the focus from its tables to its next or previous
    // control, Tab and Shift+Tab leave its multi-line text boxes. Called once the window has put
    // its own filters on its controls; a call again puts the rules before filters put on since.
    static void tastaturregelnSetzen(QWidget *fenster);

    // A control whose click runs the close path ("&Schließen"; a window that builds its own marks
    // it): the focus or its Alt+letter going to it does not check a grid cell being typed into
    // (Zellendelegate), since the window's close drops the cell's text with the window.
    static void alsSchliessknopf(QWidget *knopf);
    static bool istSchliessknopf(const QWidget *steuerelement);

    // "&Hilfe" (object name "hilfe") and "&Schließen", wired to hilfe() and fensterSchliessen();
    // "&Schließen" is marked alsSchliessknopf.
    struct Knoepfe
    {
        QPushButton *hilfe = nullptr;
        QPushButton *schliessen = nullptr;
    };
    struct Knopftexte
    {
        QString schliessenName = QStringLiteral("beenden");
        QString schliessen = QStringLiteral("&Schließen");
        QString hilfe = QStringLiteral("&Hilfe");
        // "&Schließen" made first, so it comes before "&Hilfe" in the tab order.
        bool schliessenZuerst = false;
    };
    Knoepfe hilfeUndSchliessen(const Knopftexte &texte);
    Knoepfe hilfeUndSchliessen() { return hilfeUndSchliessen(Knopftexte{}); }
    // The row at the window's foot: the widgets given on the left, a stretch, then "&Hilfe" and
    // "&Schließen".
    static QHBoxLayout *knopfzeile(const Knoepfe &knoepfe, std::initializer_list<QWidget *> links = {});

protected:
    // What the window stores when it closes (its options, its column widths).
    virtual void optionenSpeichern() {}
    // The window's steps before it may close (writing its file, a question); false keeps it open
    // and nothing is stored.
    virtual bool abschliessen() { return true; }
    // Runs after the help window has closed.
    virtual void nachHilfe() {}
    // The window's activation each time the program shows it, after centring; with
    // setAktivierungNachAnzeige it runs once the window stands on the screen (from the event loop),
    // so that a message it shows stands in front of the window.
    virtual void beimOeffnen() {}
    // Runs after the first time the program shows the window only (loading what it shows).
    virtual void erstesZeigen() {}

    // The result of exec() after the close path: Accepted unless set.
    void setSchliessergebnis(int ergebnis) { m_schliessergebnis = ergebnis; }
    // Each time the program shows the window: the opener's busy cursor goes off.
    void setSanduhrBeimZeigenAus(bool an) { m_sanduhrAus = an; }
    // The help window opens under the hourglass.
    void setSanduhrBeiHilfe(bool an) { m_sanduhrBeiHilfe = an; }
    // Each time the program shows the window: it is centred on its screen.
    void setZentrieren(bool an) { m_zentrieren = an; }
    void setAktivierungNachAnzeige(bool an) { m_aktivierungDanach = an; }
    // The close path ends the window with the given result, bypassing the close result.
    bool fensterSchliessenMit(int ergebnis);

    void showEvent(QShowEvent *event) override;
    // On the first activation after a show, when the window system reports another frame than
    // the one the window was fitted with (a frame not yet drawn was estimated), the window is
    // fitted again with it. A size the window system reports late (one the program gave the shown
    // window before its latest, or one below the window's least size) is not taken: the window
    // asks for the size it had again.
    bool event(QEvent *event) override;
    // The window fits the screen's free area with its frame: a size larger than the area shrinks
    // to it; a window whose content cannot shrink that far shows its content in a scroll area of
    // the area's size. Runs each time the program shows the window.
    void bildschirmEinpassen();

    // The label's text stands on one line while the window has room for it; where the screen
    // leaves the window less width than that line needs, the text wraps at its words
    // (bildschirmEinpassen) and the label is as high as its lines.
    void umbrechenWoNoetig(QLabel *label);

    // True from the close path's end until the program shows the window again.
    bool geschlossen() const { return m_geschlossen; }
    AppContext &grundKontext() const { return m_kontext; }

private:
    class Tastaturregeln;

    // The focus goes to the window's next (vor) or previous control, as Tab and Shift+Tab take it
    // there; a control in the scroll area of a window too large for its screen is scrolled into
    // view.
    void zumNaechstenSteuerelement(bool vor);

    AppContext &m_kontext;
    QString m_hilfeschluessel;
    int m_schliessergebnis = QDialog::Accepted;
    bool m_sanduhrAus = false;
    bool m_sanduhrBeiHilfe = false;
    bool m_zentrieren = false;
    bool m_aktivierungDanach = false;
    bool m_geschlossen = false;
    bool m_gezeigt = false;
    // Sizes a window whose content stands in the scroll area "bildlauf" for the room its screen
    // leaves.
    void bereichEinpassen(QScrollArea *bereich, QSize platz);
    // A shown window whose tables' columns (each at least as wide as its caption) need more width
    // than they have grows to them, at most to the room its screen leaves; the parts of its layout
    // that hold no table (its form, its buttons) keep the width they have before it grows, so the
    // tables take the width it gains. Where a table then has room beside its columns, the sections
    // narrower than their captions widen to them. Runs when the program shows the window (its
    // controls laid out) and when it is fitted again.
    void spaltenPlatzGeben();
    // The labels of umbrechenWoNoetig wrap at their words.
    void zeilenUmbrechen();
    // The most height any shown label whose text wraps lacks of its lines at its width.
    int zeilenFehlen() const;
    // A shown window whose labels that wrap lack height grows until they have the height of their
    // lines (at most to the room its screen leaves). Runs when the program shows the window and
    // from the event loop after its layout changed (a label's new text, another page shown).
    void zeilenHalten();
    QList<QPointer<QLabel>> m_umbrechbar;
    bool m_zeilenPruefen = false;
    // The window's size and what its labels lacked after the last try of zeilenHalten that gave
    // them no height.
    std::optional<std::pair<QSize, int>> m_vergeblich;
    // The frame the last fitting counted, until the first activation after the show checked it.
    std::optional<QMargins> m_eingepassterRahmen;
    // The size the window last took other than from a late report (event), the sizes the program
    // gave it while shown, oldest first, and the reported size it last asked to be kept from.
    std::optional<QSize> m_gegeben;
    QList<QSize> m_verlangt;
    std::optional<QSize> m_zurueckgewiesen;
};

// The frame the window system draws around a top-level window: the one it reports for the window;
// before it has framed the window (a window not yet shown), the frame of a window it has framed
// already; while there is none, the style's title bar (QStyle::PM_TitleBarHeight) over the
// window and its border (PM_MdiSubWindowFrameWidth, at least 1 pixel) on every side.
QMargins fensterrahmen(const QWidget *fenster);

// Moves the window, with that frame, into the free area of its screen where it stands out of it.
void imBildschirmHalten(QWidget *fenster);

// The width a table needs for its shown columns, each at least as wide as its caption (a section
// the header sizes to the table, stretched or the stretched last one, at its caption's width): what
// a window grows to where its screen has room.
int spaltenbedarf(const QTableView *tabelle);

// Builds the window with the busy cursor on (building may read much), turns it off and shows the
// window modally; returns what exec() returned. Fenster is built as Fenster(ctx, args...).
template <typename Fenster, typename... Args>
int modalZeigen(AppContext &ctx, Args &&...args)
{
    std::optional<BusyCursor> sanduhr(std::in_place, *ctx.ui);
    Fenster fenster(ctx, std::forward<Args>(args)...);
    sanduhr.reset();
    return fenster.exec();
}

} // namespace kerfa
