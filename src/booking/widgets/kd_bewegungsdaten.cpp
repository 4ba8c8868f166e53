#include "kd_bewegungsdaten.h"

#include "core/spaltenbreiten.h"

#include "core/kxsubs.h"
#include "core/fehlergrenze.h"
#include "core/widgets/bedienhilfen.h"
#include "core/widgets/datensatzraster.h"
#include "core/widgets/datumsfeld.h"
#include "core/widgets/ohrmarkenfeld.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/rasterspalten.h"
#include "output/widgets/hilfefenster.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace kerfa::booking {

using namespace booking;

namespace {

// Sizes of the window are kept in twips, as the layout was drawn. The layout was drawn for a
// smaller screen font than the desktop's, so a pixel is taken as 12 twips (not 15) to give the
// captions room.
constexpr int TwipsJePixel = 12;
constexpr int tw(int twips)
{
    return twips / TwipsJePixel;
}

QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(index);
}

} // namespace

KD_Bewegungsdaten::KD_Bewegungsdaten(AppContext &ctx, FensterOeffner fenster, QWidget *parent, BookingHooks hooks,
                                     Bewegungsdaten::Recompute recompute, Tiereingabe tiereingabe)
    : Grundfenster(ctx, parent, {}), m_ctx(ctx), m_fenster(std::move(fenster)), m_tiereingabe(std::move(tiereingabe)),
      m_logik(ctx, std::move(hooks), std::move(recompute))
{
    setObjectName(QStringLiteral("KD_Bewegungsdaten"));
    setWindowTitle(QStringLiteral("Bewegungsdaten eingeben / ändern"));
    setSchliessergebnis(QDialog::Rejected);
    // The lists of most kinds have more columns than the window's width shows: the window can be
    // made larger, and the list takes the extra width and height.
    setMinimumSize(tw(12000), tw(8250));
    resize(minimumSize());
    aufbauen();
    const auto anker = [this](QWidget *w, bool rechts, bool unten, bool breiter, bool hoeher) {
        m_anker.push_back({w, w->geometry(), rechts, unten, breiter, hoeher});
    };
    anker(m_roListBox, false, true, true, false);
    anker(m_frame2, true, false, false, false);
    anker(m_frame1, true, true, false, false);
    for (QWidget *w : std::initializer_list<QWidget *>{m_kalbung, m_lListen, m_oOptionen, m_listBeweg, m_hilfe, m_schliessen})
        anker(w, false, true, false, false);
    anker(m_tx1, false, false, true, true);
    m_logik.open();
}

void KD_Bewegungsdaten::aufbauen()
{
    artenAufbauen();
    buchungslisteAufbauen();
    eingabebereichAufbauen();
    eingabefelderAufbauen();
    speicherknoepfeUndKalenderAufbauen();
    notizseiteAufbauen();
    tierkopfAufbauen();
    knoepfeAufbauen();
    // Enter moves on in the entry fields and does nothing elsewhere: no button is the dialog's
    // default, so Enter in the list or the notes never stores, moves or opens anything.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// The buttons of the event kinds.
void KD_Bewegungsdaten::artenAufbauen()
{
    m_arten = new QButtonGroup(this);
    for (int k = 0; k < KindCount; ++k) {
        auto *r = new QRadioButton(kindSpec(k).option, this);
        r->setObjectName(arrayName("schalterart", k));
        r->setGeometry(3 + k * 99, 8, 98, 20);
        m_arten->addButton(r, k);
        m_schalterart[size_t(k)] = r;
    }
    // A kind's button checked by any means switches the page: a click, the keyboard, or the
    // toggle action of a screen reader (which checks the button without a click). A click that
    // follows its own toggle switches once.
    connect(m_arten, &QButtonGroup::idToggled, this, [this](int k, bool checked) {
        if (!checked || m_sync || k == m_logik.bewegungsart())
            return;
        m_umgeschaltet = true;
        QTimer::singleShot(0, this, [this] { m_umgeschaltet = false; });
        uebernehmen();
        m_logik.switchKind(k);
        anzeigen();
    });
    connect(m_arten, &QButtonGroup::idClicked, this, [this](int k) {
        if (std::exchange(m_umgeschaltet, false))
            return;
        uebernehmen();
        m_logik.switchKind(k);
        anzeigen();
    });
}

// The booking list and the feed totals below it.
void KD_Bewegungsdaten::buchungslisteAufbauen()
{
    m_li = new QTableView(this);
    m_li->setObjectName(QStringLiteral("li"));
    m_li->setAccessibleName(QStringLiteral("Buchungen"));
    m_liModel = new QStandardItemModel(this);
    m_li->setModel(m_liModel);
    m_li->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_li->setSelectionMode(QAbstractItemView::SingleSelection);
    m_li->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list of bookings by rows: the arrows choose the booking, Tab goes on to the next control.
    m_li->setTabKeyNavigation(false);
    m_li->verticalHeader()->hide();
    m_li->installEventFilter(this);
    connect(m_li, &QTableView::clicked, this, [this](const QModelIndex &index) {
        uebernehmen();
        m_logik.takeRow(index.row() + 1);
        anzeigen();
        m_tdat->setFocus();
    });
    connect(m_li->horizontalHeader(), &QHeaderView::sectionResized, this, &KD_Bewegungsdaten::spaltenbreiteGeaendert);
    m_roListBox = new QListWidget(this);
    m_roListBox->setObjectName(QStringLiteral("roListBox"));
    m_roListBox->setAccessibleName(QStringLiteral("Futtersummen"));
    m_roListBox->setGeometry(tw(45), tw(5850), tw(7035), tw(780));
}

// The entry area with its captions, the date box and its buttons.
void KD_Bewegungsdaten::eingabebereichAufbauen()
{
    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setFrameShape(QFrame::StyledPanel);
    m_frame2->setGeometry(tw(7140), tw(540), tw(4815), tw(6000));
    m_bezueber = new QLabel(m_frame2);
    m_bezueber->setObjectName(QStringLiteral("bezueber"));
    m_bezueber->setGeometry(3, 1, 300, 14);
    for (int r = 0; r <= RowCount; ++r) {
        auto *l = new QLabel(m_frame2);
        l->setObjectName(arrayName("bezi", r));
        const int top = r == 16 ? 5355 : 270 + 315 * r;
        l->setGeometry(tw(45), tw(top), tw(1860), tw(195) + 2);
        m_bezi[size_t(r)] = l;
    }
    m_bezi[0]->setText(QStringLiteral("Datum:"));
    m_tdat = new QLineEdit(m_frame2);
    m_tdat->setObjectName(QStringLiteral("tdat"));
    m_tdat->setAccessibleName(QStringLiteral("Datum:"));
    m_tdat->setGeometry(tw(1980), tw(225), tw(1230), tw(315));
    // Leaving the date box runs the booking's date rule; the window's own filter (installed
    // after it, so it sees each key first) only hides the calendar.
    Datumsfeld::einrichten(m_tdat, Datumsverhalten{{}, {}, [this] {
                                                       if (m_sync)
                                                           return;
                                                       uebernehmen();
                                                       m_logik.leaveDate();
                                                       m_sync = true;
                                                       m_tdat->setText(m_logik.entry().tdat);
                                                       if (m_logik.bewegungsart() == 5)
                                                           m_t[7]->setText(m_logik.entry().t[7]);
                                                       m_sync = false;
                                                   },
                                                   [this] {
                                                       if (m_calend)
                                                           m_calend->hide();
                                                   }});
    m_tdat->installEventFilter(this);
    m_calender = new QPushButton(QStringLiteral("..."), m_frame2);
    m_calender->setObjectName(QStringLiteral("calender"));
    m_calender->setAccessibleName(QStringLiteral("Kalender"));
    m_calender->setGeometry(tw(1980) + tw(1230) + 2, tw(225), 24, tw(315));
    m_berechdatum = new QPushButton(QStringLiteral("Termin"), m_frame2);
    m_berechdatum->setObjectName(QStringLiteral("berechdatum"));
    m_berechdatum->setGeometry(tw(1980) + tw(1230) + 28, tw(225), 60, tw(315));
    connect(m_berechdatum, &QPushButton::clicked, this, [this] {
        m_logik.nextDate();
        m_tdat->setText(m_logik.entry().tdat);
    });
}

// The text boxes and lists of the entry area, hidden until a kind shows them.
void KD_Bewegungsdaten::eingabefelderAufbauen()
{
    for (int i = 0; i < TextBoxCount; ++i) {
        auto *e = new QLineEdit(m_frame2);
        e->setObjectName(arrayName("t", i));
        e->installEventFilter(this);
        e->hide();
        m_t[size_t(i)] = e;
    }
    for (int i = 0; i < ListCount; ++i) {
        auto *c = new QComboBox(m_frame2);
        c->setObjectName(arrayName("kom", i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // What is typed stays as typed: no completion from the list's items (a new ear-tag or
        // bull number must not turn into a longer one that begins the same).
        c->setCompleter(nullptr);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        c->hide();
        connect(c, &QComboBox::activated, this, [this, i](int) {
            uebernehmen();
            m_logik.pickItem(i);
            anzeigen();
        });
        m_kom[size_t(i)] = c;
    }
}

// Storing and deleting, and the calendar of the date box.
void KD_Bewegungsdaten::speicherknoepfeUndKalenderAufbauen()
{
    const char *storeCaptions[] = {"&Einfügen", "&Überschreiben"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(storeCaptions[i]), m_frame2);
        b->setObjectName(arrayName("einfügen", i));
        b->setGeometry(3 + i * 104, tw(5700), 100, 24);
        connect(b, &QPushButton::clicked, this, [this, i] { buchen(i); });
        m_einfuegen[size_t(i)] = b;
    }
    m_entfernen = new QPushButton(QStringLiteral("&Löschen"), m_frame2);
    m_entfernen->setObjectName(QStringLiteral("entfernen"));
    m_entfernen->setGeometry(211, tw(5700), 100, 24);
    connect(m_entfernen, &QPushButton::clicked, this, &KD_Bewegungsdaten::loeschen);
    // The calendar lies at its fixed place in the entry frame; a picked day goes through the
    // booking logic as the date box's own.
    auto *kalender = new Monatskalender(m_frame2, true);
    kalender->setPlatzFest(true);
    kalender->anbinden(m_calender, m_tdat);
    m_calend = kalender->kalender();
    m_calend->setGeometry(20, tw(540), 280, 190);
    if (const QDate d = datumlesen(m_ctx.Arbeitsdatum); d.isValid())
        m_calend->setSelectedDate(d);
    connect(kalender, &Monatskalender::gewaehlt, this, [this](QLineEdit *, QDate date) {
        uebernehmen();
        m_logik.calendarPicked(date);
        anzeigen();
        m_tdat->setFocus();
    });
}

// The notes page of kind 9.
void KD_Bewegungsdaten::notizseiteAufbauen()
{
    const char *bezTexts[] = {"Datum", "Notizen"};
    for (int i = 0; i < 2; ++i) {
        m_bez[size_t(i)] = new QLabel(QString::fromUtf8(bezTexts[i]), this);
        m_bez[size_t(i)]->setObjectName(arrayName("bez", i));
        m_bez[size_t(i)]->setGeometry(5, 44 + i * 30, 80, 16);
    }
    m_tx0 = new QLineEdit(this);
    m_tx0->setObjectName(QStringLiteral("tx(0)"));
    m_tx0->setAccessibleName(QStringLiteral("Datum"));
    m_tx0->setGeometry(90, 40, 100, 22);
    // The note's date: Enter stays in the box (the notes page has no next entry to move to).
    Datumsfeld::einrichten(m_tx0, Datumsverhalten{{}, {}, [this] {
                                                      if (m_sync)
                                                          return;
                                                      m_tx0->setText(datumergaenzen(m_tx0->text(), m_ctx.Arbeitsdatum));
                                                      m_logik.noteDate() = m_tx0->text();
                                                  },
                                                  {}, false});
    connect(m_tx0, &QLineEdit::textEdited, this, [this] { m_logik.notesEdited(); });
    m_tx1 = new QPlainTextEdit(this);
    m_tx1->setObjectName(QStringLiteral("tx(1)"));
    m_tx1->setAccessibleName(QStringLiteral("Notizen"));
    m_tx1->setGeometry(5, 94, 790, 340);
    connect(m_tx1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_sync)
            m_logik.notesEdited();
    });
}

// The header of the current animal with the move buttons.
void KD_Bewegungsdaten::tierkopfAufbauen()
{
    m_frame1 = new QGroupBox(QStringLiteral("Aktelles Tier"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1(0)"));
    m_frame1->setGeometry(tw(7140), tw(6570), tw(4815), tw(8250) - tw(6570) - 3);
    // The animal's ear tag, name and place on lines of the frame's whole width, so that the
    // longest ear tag and name show whole; the move buttons below them.
    const int zeile = std::max(16, fontMetrics().height() + 1);
    const int wertLinks = 5 + 68 + 2;
    const char *captions[] = {"Lebensnr:", "Name:", "Stall/Platz:"};
    for (int i = 0; i < 3; ++i) {
        auto *value = new QLabel(QStringLiteral("-"), m_frame1);
        value->setObjectName(arrayName("beztier", i));
        value->setGeometry(wertLinks, 18 + i * zeile, m_frame1->width() - wertLinks - 5, zeile);
        auto *caption = new QLabel(QString::fromUtf8(captions[i]), m_frame1);
        caption->setObjectName(arrayName("beztier", i + 3));
        caption->setGeometry(5, 18 + i * zeile, 68, zeile);
        m_beztier[size_t(i)] = value;
        m_beztier[size_t(i + 3)] = caption;
    }
    const int knopfOben = 18 + 3 * zeile + 2;
    const int knopfBreite = (m_frame1->width() - 10 - 2 * 3) / 3;
    struct Move
    {
        std::array<QPushButton *, 2> *buttons;
        const char *name;
        const char *captions[2];
        void (Bewegungsdaten::*step)(bool);
    };
    const Move moves[] = {
        {&m_naechstestier, "nächstestier", {"Nächstes Tier", "Vorheriges Tier"}, &Bewegungsdaten::moveAnimal},
        {&m_naechsteweiblich, "nächsteweiblich", {"Nächstes Weibl.", "Vorheriges Weibl."},
         &Bewegungsdaten::moveFemale},
        {&m_naechstekuh, "nächstekuh", {"Nächste Kuh", "Vorherige Kuh"}, &Bewegungsdaten::moveCow},
    };
    // One column for each pair, "next" above "previous"; the pair shown in some kinds only (the
    // animals) stands at the right.
    int line = 0;
    for (const Move &m : moves) {
        const int spalte = (line + 2) % 3;
        for (int i = 0; i < 2; ++i) {
            auto *b = new QPushButton(QString::fromUtf8(m.captions[i]), m_frame1);
            b->setObjectName(arrayName(m.name, i));
            b->setGeometry(5 + spalte * (knopfBreite + 3), knopfOben + i * 23, knopfBreite, 22);
            const auto step = m.step;
            const bool next = i == 0;
            connect(b, &QPushButton::clicked, this, [this, step, next] {
                uebernehmen();
                (m_logik.*step)(next);
                anzeigen();
            });
            (*m.buttons)[size_t(i)] = b;
        }
        ++line;
    }
}

// The buttons below the list.
void KD_Bewegungsdaten::knoepfeAufbauen()
{
    auto button = [this](const char *name, const char *caption, int left, int top, int width) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(tw(left), tw(top), width, 24);
        return b;
    };
    m_kalbung = button("kalbung_an_tiereingabe", "Markiertes Kalb in Bestand übernahmen", 45, 7020, 300);
    m_lListen = button("l_listen", "Listen", 45, 7425, 180);
    m_oOptionen = button("o_optionen", "Optionen", 45 + 2850, 7425, 180);
    m_listBeweg = button("list_beweg", "Bewegungsdaten", 45, 7830, 120);
    m_hilfe = button("hilfe", "&Hilfe", 45 + 1950, 7830, 120);
    m_schliessen = button("cmdschließen", "&Schließen", 45 + 3900, 7830, 120);
    connect(m_kalbung, &QPushButton::clicked, this, &KD_Bewegungsdaten::kalbUebernehmen);
    connect(m_lListen, &QPushButton::clicked, this, &KD_Bewegungsdaten::listenButton);
    connect(m_oOptionen, &QPushButton::clicked, this, &KD_Bewegungsdaten::optionenButton);
    connect(m_listBeweg, &QPushButton::clicked, this, [this] { oeffnen(QStringLiteral("KB_Bewegungsbericht")); });
    connect(m_hilfe, &QPushButton::clicked, this, [this] {
        uebernehmen();
        m_logik.setReturnMark();
        m_ctx.Hilfeschluessel = QStringLiteral("KD_Bewegungsdaten");
        if (m_fenster.contains(QStringLiteral("KZ_Hilfe"))) {
            m_fenster.value(QStringLiteral("KZ_Hilfe"))(this);
        } else {
            output::KZ_Hilfe hilfe(m_ctx, this);
            hilfe.exec();
        }
        m_logik.activate();
    });
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::close);
    alsSchliessknopf(m_schliessen);
    m_listBeweg->setEnabled(m_fenster.contains(QStringLiteral("KB_Bewegungsbericht")));
}

void KD_Bewegungsdaten::platzieren()
{
    const int dw = std::max(0, width() - minimumWidth());
    const int dh = std::max(0, height() - minimumHeight());
    m_li->setGeometry(tw(45), tw(540), tw(7035) + dw, tw(m_logik.listHeight()) + dh);
    for (const Anker &a : m_anker)
        a.w->setGeometry(a.basis.x() + (a.rechts ? dw : 0), a.basis.y() + (a.unten ? dh : 0),
                         a.basis.width() + (a.breiter ? dw : 0), a.basis.height() + (a.hoeher ? dh : 0));
}

void KD_Bewegungsdaten::resizeEvent(QResizeEvent *event)
{
    Grundfenster::resizeEvent(event);
    if (!m_anker.empty())
        platzieren();
}

void KD_Bewegungsdaten::erstesZeigen()
{
    if (const QScreen *s = screen(); s && s->geometry().width() <= tw(12000))
        move(x(), tw(20) + 1);
    m_ctx.ui->setBusy(false);
    m_logik.activate();
    anzeigen();
}

void KD_Bewegungsdaten::done(int result)
{
    if (!m_geschlossen) {
        m_geschlossen = true;
        uebernehmen();
        m_logik.close();
    }
    QDialog::done(result);
}

void KD_Bewegungsdaten::uebernehmen()
{
    EntryState &e = m_logik.entry();
    e.tdat = m_tdat->text();
    for (int i = 0; i < TextBoxCount; ++i)
        e.t[size_t(i)] = m_t[size_t(i)]->text();
    for (int i = 0; i < ListCount; ++i)
        e.kom[size_t(i)] = m_kom[size_t(i)]->currentText();
    m_logik.noteDate() = m_tx0->text();
    m_logik.noteText() = m_tx1->toPlainText();
    // The list's current row as the user left it (also by the arrow keys): the calf takeover
    // reads it. The booking taken into the fields for a change stays the one clicked.
    if (!m_logik.notesPage())
        m_logik.setCurrentListRow(m_li->currentIndex().isValid() ? m_li->currentIndex().row() + 1 : 0);
}

void KD_Bewegungsdaten::anzeigen()
{
    // The boxes and lists without the focus take their new texts without a word to a screen
    // reader, which stays with the control the user works at (core/widgets/bedienhilfen.h).
    const StilleNeuanzeige neuanzeige;
    m_sync = true;
    const int kind = m_logik.bewegungsart();
    const EntryState &e = m_logik.entry();
    if (m_arten->button(kind) && !m_arten->button(kind)->isChecked())
        m_arten->button(kind)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        m_beztier[size_t(i)]->setText(m_logik.beztier()[size_t(i)]);

    const bool notes = m_logik.notesPage();
    for (QWidget *w : std::initializer_list<QWidget *>{m_bez[0], m_bez[1], m_tx0, m_tx1})
        w->setVisible(notes);
    m_li->setVisible(!notes);
    m_frame2->setVisible(!notes);
    // The feed totals belong to the feed kind: in another kind the list lies over them, and
    // shown, they would take the focus where nobody sees it.
    m_roListBox->setVisible(!notes && kind == 8);
    if (m_tx0->text() != m_logik.noteDate())
        m_tx0->setText(m_logik.noteDate());
    if (m_tx1->toPlainText() != m_logik.noteText())
        m_tx1->setPlainText(m_logik.noteText());

    m_kalbung->setVisible(m_logik.calfButtonVisible());
    m_lListen->setVisible(!m_logik.listenCaption().isEmpty());
    m_lListen->setText(m_logik.listenCaption().isEmpty() ? QStringLiteral("Listen") : m_logik.listenCaption());
    m_oOptionen->setVisible(!m_logik.optionenCaption().isEmpty());
    m_oOptionen->setText(m_logik.optionenCaption().isEmpty() ? QStringLiteral("Optionen") : m_logik.optionenCaption());
    static const char *listenFenster[] = {"", "", "", "", "", "KB_MLPDaten", "KB_Gesundheitsbericht",
                                          "KB_Arbeitsplantabellarisch", "KB_Futterrationen", ""};
    m_lListen->setEnabled(m_fenster.contains(QString::fromUtf8(listenFenster[kind])));
    m_oOptionen->setEnabled(m_fenster.contains(kind == 6 ? QStringLiteral("KO_Medizin")
                                                         : QStringLiteral("KO_Futteroptionen")));
    for (QPushButton *b : m_naechstestier)
        b->setVisible(m_logik.animalButtonsVisible());

    // Entry area.
    m_bezueber->setText(e.bezueber);
    for (int r = 1; r <= RowCount; ++r) {
        m_bezi[size_t(r)]->setText(e.bezi[size_t(r)]);
        m_bezi[size_t(r)]->setVisible(e.beziVisible[size_t(r)]);
    }
    m_tdat->setText(e.tdat);
    for (int i = 0; i < TextBoxCount; ++i) {
        QLineEdit *t = m_t[size_t(i)];
        t->setVisible(e.tVisible[size_t(i)] && !notes);
        if (t->text() != e.t[size_t(i)])
            t->setText(e.t[size_t(i)]);
    }
    for (int i = 0; i < ListCount; ++i) {
        QComboBox *c = m_kom[size_t(i)];
        QStringList items;
        for (int n = 0; n < c->count(); ++n)
            items << c->itemText(n);
        if (items != e.komItems[size_t(i)]) {
            c->clear();
            c->addItems(e.komItems[size_t(i)]);
        }
        c->setVisible(e.komVisible[size_t(i)] && !notes);
        // The calving's code lists take no typing at all, Backspace and pasting included.
        c->lineEdit()->setReadOnly(e.komPickOnly[size_t(i)]);
        // The entry is set only where it changes: a screen reader reads every text a drop-down's
        // line is given, so the entry the user just picked would be read a second time.
        const int found = int(e.komItems[size_t(i)].indexOf(e.kom[size_t(i)]));
        c->setCurrentIndex(found);
        eintragSetzen(c, e.kom[size_t(i)]);
    }
    // A list box of an ear tag takes a typed or pasted tag as it looks (core/widgets/ohrmarkenfeld.h).
    for (int i = 0; i < ListCount; ++i) {
        const FieldSpec *f = kindSpec(kind).byControl(Control::Kom, i);
        ohrmarkenlisteEinrichten(m_kom[size_t(i)], f && f->zeichen == Zeichenregel::Ohrmarke);
    }
    if (!notes) {
        const KindSpec &art = kindSpec(kind);
        QList<QWidget *> order{m_tdat};
        for (const FieldSpec &f : art.fields) {
            QWidget *w = f.control == Control::T ? static_cast<QWidget *>(m_t[size_t(f.index)])
                                                 : static_cast<QWidget *>(m_kom[size_t(f.index)]);
            const int top = 225 + 315 * f.row;
            w->setGeometry(tw(1980), tw(top), f.control == Control::T ? tw(2220) : tw(2625), tw(315));
            w->setAccessibleName(f.caption);
            // The row's label names the field for a screen reader (a drop-down is otherwise
            // announced by its value).
            m_bezi[size_t(f.row)]->setBuddy(w);
            order << w;
        }
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }
    m_berechdatum->setToolTip(m_logik.nextDateTip());
    m_berechdatum->setVisible(!m_logik.nextDateTip().isEmpty());

    listeAnzeigen();
    m_roListBox->clear();
    if (kind == 8)
        m_roListBox->addItems(m_logik.feedTotals());
    if (m_logik.takeFocusRequest() && !notes)
        m_tdat->setFocus();
    m_sync = false;
}

void KD_Bewegungsdaten::listeAnzeigen()
{
    const int kind = m_logik.bewegungsart();
    platzieren();
    // Outside the feed kind the taller list lies over the feed totals.
    if (kind == 8)
        m_roListBox->raise();
    else
        m_li->raise();
    if (kind == 9)
        return;
    m_liModel->clear();
    m_liModel->setHorizontalHeaderLabels(m_logik.listColumns());
    for (const Bewegungsdaten::ListRow &row : m_logik.listRows()) {
        QList<QStandardItem *> items;
        for (const QString &cell : row.cells)
            items << new QStandardItem(cell);
        m_liModel->appendRow(items);
    }
    spaltenbreitenLaden();
    if (m_logik.currentListRow() > 0)
        m_li->selectRow(m_logik.currentListRow() - 1);
}

namespace {

// The widths of a kind's list. Earlier versions stored them in twips at the window's layout
// scale of 12 per pixel; they are read so and saved in the one unit of the width store.
Spaltenbreiten listenbreiten(int kind)
{
    return Spaltenbreiten(QStringLiteral("KD_Bewegungsdaten%1").arg(kind), {}, Spaltenbreiten::AlteEinheit::Twips12);
}

int mindestbreite()
{
    return twipsInPixel(Spaltenbreiten::MindestTwips);
}

} // namespace

void KD_Bewegungsdaten::spaltenbreitenLaden()
{
    const KindSpec &art = kindSpec(m_logik.bewegungsart());
    const bool sync = m_sync;
    m_sync = true;
    const Spaltenbreiten breiten = listenbreiten(art.kind);
    for (int c = 0; c < int(art.columns.size()); ++c) {
        // A saved width stays as saved; else the width comes from the grid's font, as the status
        // plan's columns do: an ear tag or a date as wide as the longest one (narrower or wider
        // than the kind's width in twips, which was made for another font), any other column as
        // wide as its caption, at least 80 pixels.
        const QString &name = art.columns[size_t(c)].name;
        if (const int gespeichert = breiten.pixel(name); gespeichert > 0) {
            m_li->setColumnWidth(c, std::max(gespeichert, mindestbreite()));
            continue;
        }
        const int kopf = m_li->horizontalHeader()->sectionSizeHint(c);
        const int schrift = spaltenbreiteFuer(m_li, spaltenart(name));
        m_li->setColumnWidth(c, std::max({schrift > 0 ? schrift : 80, kopf, mindestbreite()}));
    }
    m_sync = sync;
}

void KD_Bewegungsdaten::spaltenbreiteGeaendert(int column, int, int newSize)
{
    if (m_sync)
        return;
    const KindSpec &art = kindSpec(m_logik.bewegungsart());
    if (newSize < mindestbreite()) {
        m_sync = true;
        m_li->setColumnWidth(column, mindestbreite());
        m_sync = false;
    }
    Spaltenbreiten breiten = listenbreiten(art.kind);
    for (int c = 0; c < int(art.columns.size()); ++c)
        breiten.setzePixel(art.columns[size_t(c)].name, m_li->columnWidth(c));
}

void KD_Bewegungsdaten::buchen(int index)
{
    uebernehmen();
    schreibaktion(*m_ctx.ui, [&] { m_logik.store(index); }, QStringLiteral("Die Buchung"));
    anzeigen();
}

void KD_Bewegungsdaten::loeschen()
{
    uebernehmen();
    schreibaktion(*m_ctx.ui, [&] { m_logik.entfernen(); }, QStringLiteral("Die Buchung"));
    anzeigen();
}

void KD_Bewegungsdaten::oeffnen(const QString &name)
{
    const auto it = m_fenster.constFind(name);
    if (it == m_fenster.cend())
        return;
    uebernehmen();
    m_ctx.ui->setBusy(true);
    (*it)(this);
    m_ctx.ui->setBusy(false);
    // Coming back from a report or option window keeps the entry as it was.
    m_logik.setReturnMark();
    m_logik.activate();
}

void KD_Bewegungsdaten::listenButton()
{
    static const char *fenster[] = {"", "", "", "", "", "KB_MLPDaten", "KB_Gesundheitsbericht",
                                    "KB_Arbeitsplantabellarisch", "KB_Futterrationen", ""};
    oeffnen(QString::fromUtf8(fenster[m_logik.bewegungsart()]));
}

void KD_Bewegungsdaten::optionenButton()
{
    const int kind = m_logik.bewegungsart();
    if (kind == 6)
        oeffnen(QStringLiteral("KO_Medizin"));
    else if (kind == 8)
        oeffnen(QStringLiteral("KO_Futteroptionen"));
}

void KD_Bewegungsdaten::kalbUebernehmen()
{
    uebernehmen();
    if (!m_logik.canTakeOverCalf())
        return;
    if (!m_tiereingabe)
        return;
    m_ctx.Eingabemodus = QStringLiteral("Neu");
    m_tiereingabe(markiertesKalb(), this);
    // No return mark: the full set-up runs again.
    m_logik.activate();
    anzeigen();
}

tierregister::Kalbdaten KD_Bewegungsdaten::markiertesKalb() const
{
    tierregister::Kalbdaten k;
    k.LNrKalb = aktuelleListenzelle(QStringLiteral("LNrKalb"));
    k.NameKalb = aktuelleListenzelle(QStringLiteral("NameKalb"));
    k.NameVater = aktuelleListenzelle(QStringLiteral("NameVater"));
    k.LNrVater = aktuelleListenzelle(QStringLiteral("LNrVater"));
    k.Datum = aktuelleListenzelle(QStringLiteral("Datum"));
    k.Geschlecht = aktuelleListenzelle(QStringLiteral("Geschlecht"));
    k.RasseHit = aktuelleListenzelle(QStringLiteral("RasseHit"));
    k.LebensnrMutter = beztier(0);
    k.NameMutter = beztier(1);
    return k;
}

QString KD_Bewegungsdaten::aktuelleListenzelle(const QString &spalte) const
{
    const QModelIndex current = m_li->currentIndex();
    return m_logik.listCell(current.isValid() ? current.row() + 1 : 0, spalte);
}

QString KD_Bewegungsdaten::beztier(int index) const
{
    return index >= 0 && index < 6 ? m_beztier[size_t(index)]->text() : QString();
}

bool KD_Bewegungsdaten::eventFilter(QObject *watched, QEvent *event)
{
    const auto textBox = [this](QObject *o) {
        for (int i = 0; i < TextBoxCount; ++i)
            if (m_t[size_t(i)] == o)
                return i;
        return -1;
    };
    const auto list = [this](QObject *o) {
        for (int i = 0; i < ListCount; ++i)
            if (m_kom[size_t(i)] && (m_kom[size_t(i)] == o || m_kom[size_t(i)]->lineEdit() == o))
                return i;
        return -1;
    };
    if (!m_tx0)
        return QDialog::eventFilter(watched, event);   // still being built
    if (watched == m_tdat) {
        // Key filter, select-all and the date rule are the date box's own.
        if (event->type() == QEvent::KeyPress)
            m_calend->hide();
        return QDialog::eventFilter(watched, event);
    }
    const int t = textBox(watched);
    const int k = list(watched);

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_li && key->key() == Qt::Key_Delete) {
            // The Del key deletes through the same steps as "&Löschen".
            uebernehmen();
            const int zeile = m_li->currentIndex().row() + 1;
            schreibaktion(*m_ctx.ui, [&] { m_logik.deleteKey(zeile); }, QStringLiteral("Die Buchung"));
            anzeigen();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (t >= 0 || k >= 0)) {
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).unicode() >= 32) {
            const int code = text.at(0).unicode();
            int result = code;
            if (k >= 0 && m_logik.entry().komPickOnly[size_t(k)])
                return true;
            if (t >= 0 && m_logik.entry().eingabeart[size_t(t)] == int(Input::Decimal))
                result = tastedezimal(code);
            else if (t >= 0 && m_logik.entry().eingabeart[size_t(t)] == int(Input::Whole))
                result = tasteziffer(code);
            if (result == 0)
                return true;
            // The length limit holds for typing only: a booking taken from the list shows its
            // value in full, so that storing it again does not cut it.
            if (t >= 0) {
                const QLineEdit *edit = m_t[size_t(t)];
                const int limit = m_logik.entry().maxLength[size_t(t)];
                if (limit > 0 && edit->text().size() - edit->selectedText().size() >= limit)
                    return true;
            }
            if (result != code) {
                if (auto *edit = qobject_cast<QLineEdit *>(watched))
                    edit->insert(QString(QChar(result)));
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && t >= 0)
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut && !m_sync) {
        if (t >= 0) {
            uebernehmen();
            m_logik.leaveTextBox(t);
            m_t[size_t(t)]->setText(m_logik.entry().t[size_t(t)]);
        } else if (k >= 0 && m_kom[size_t(k)]->currentText() != m_logik.entry().kom[size_t(k)]
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // A box whose text the user changed since the window last showed the entry (typed,
            // pasted): an ear tag is shown as it looks, a bull's name filled from the tank (not
            // while the box's own list is open).
            uebernehmen();
            if (m_logik.leaveList(k))
                anzeigen();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kerfa::booking
