#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kerfa {

// The program's date box: a line edit whose keys pass the decimal key filter (tastedezimal:
// digits and the point), Enter moves on as Tab does, the whole text is selected when it gets
// the focus, and leaving it completes the typed date (datumergaenzen against the date that
// bezugsdatum returns, normally the working date: "1.2" becomes "01.02.<year>"). The month
// calendar beside it is a Monatskalender.
//
// A window whose logic has its own date rule for the box (e.g. an empty box taking the working
// date) gives it as `verlassen`: it then runs instead of the completion, each time the box loses
// the focus to another control of the program, and Enter alone does not complete the box.
struct Datumsverhalten
{
    // The date a short entry is completed against (default completion only).
    std::function<QString()> bezugsdatum = {};
    // Runs after the default completion.
    std::function<void()> nachErgaenzen = {};
    // The window's own rule on leaving the box; replaces the default completion.
    std::function<void()> verlassen = {};
    // Runs when the box gets the focus (after its text is selected).
    std::function<void()> betreten = {};
    // Enter moves on as Tab does; off where Enter must stay in the box.
    bool enterWieTab = true;
};

class Datumsfeld : public QObject
{
    Q_OBJECT

public:
    // Sets up feld; the object lives as long as the box. nachErgaenzen runs after a completion.
    static Datumsfeld *einrichten(QLineEdit *feld, std::function<QString()> bezugsdatum,
                                  std::function<void()> nachErgaenzen = {});
    static Datumsfeld *einrichten(QLineEdit *feld, Datumsverhalten verhalten);

    // A new date box under its control name, with its label's text as accessible name.
    static QLineEdit *neu(const QString &name, const QString &beschriftung, QWidget *parent,
                          std::function<QString()> bezugsdatum, std::function<void()> nachErgaenzen = {});

    QLineEdit *feld() const { return m_feld; }
    // Completes the box's text now (as on leaving it).
    void ergaenzen();

private:
    Datumsfeld(QLineEdit *feld, std::function<QString()> bezugsdatum, std::function<void()> nachErgaenzen);

    QLineEdit *m_feld;
    std::function<QString()> m_bezugsdatum;
    std::function<void()> m_nachErgaenzen;
};

// The hidden month calendar of a window's date boxes: a "..." button beside each box shows it
// for that box (pressed again, hides it); a picked day is written into the box as "dd.mm.yyyy",
// the calendar hides and the box gets the focus back. Typing into the box hides it too. The
// calendar is a popup by default; eingebettet makes it a control of the window that lies over
// the inputs while shown (or sits where the window places it, see setPlatzFest).
class Monatskalender : public QObject
{
    Q_OBJECT

public:
    explicit Monatskalender(QWidget *fenster, bool eingebettet = false,
                            const QString &name = QStringLiteral("calend"));

    QCalendarWidget *kalender() const { return m_kalender; }
    // The button of a box, under its control name, accessible name "Kalender".
    QPushButton *knopf(QLineEdit *feld, const QString &name, QWidget *parent);
    // Ties a button the window made itself to a box, as knopf does.
    void anbinden(QPushButton *knopf, QLineEdit *feld);
    // The window places the calendar itself (a fixed place or a layout); showing it does not move it.
    void setPlatzFest(bool fest) { m_platzFest = fest; }
    // Shows the calendar for feld beside the widget neben, or hides it when it is shown.
    void umschalten(QLineEdit *feld, QWidget *neben);
    void verbergen();
    // The box the calendar was last shown for.
    QLineEdit *ziel() const { return m_ziel; }

signals:
    // A day was picked for the box (after it was written into it).
    void gewaehlt(QLineEdit *feld, QDate tag);

private:
    void waehlen(QDate tag);

    QWidget *m_fenster;
    QCalendarWidget *m_kalender;
    bool m_eingebettet;
    bool m_platzFest = false;
    QLineEdit *m_ziel = nullptr;
};

} // namespace kerfa
