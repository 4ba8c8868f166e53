/*
 * Builds the two dialogs of the herd grid, "Suchen" and "Tiere selektieren". Each is a
 * Grundfenster whose widgets only collect input and pass it to a logic object built from the same
 * AppContext. Both fill their field box from the logic's felder(), and each button press hands
 * over the box's current text and the typed text. The help button stores the window's object name
 * in ctx.Hilfeschluessel before calling showHelp, and KA_Suchen clears that key whenever its
 * window is activated. Tiere selektieren passes its check box's state to its logic on each
 * condition and again in optionenSpeichern.
 */
#include "ka_suchen.h"

#include "core/widgets/eingabefeld.h"
#include "core/widgets/steuerelemente.h"

#include "core/appcontext.h"
#include "core/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace kerfa::mainwindow {

namespace {

// Free-text boxes do not take the apostrophe, the double quote and "#", and select their text
// when they get the focus.
void textbox(QLineEdit *edit)
{
    // The validator is parented to the edit, so it is deleted with it. Its pattern must match the
    // whole text, so a single forbidden character anywhere makes the input invalid and the
    // keystroke is refused.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\"#]*")), edit));
    eingabefeldEinrichten(edit, Eingabeverhalten{Tastenfilter::Keiner, false, true});
}

// Adds to an empty box, so Qt makes the first item current. With more than one field the second
// becomes current, so {A, B, C} leaves B selected; with a single field it stays on that field, and
// with none the index stays -1.
void fillFields(QComboBox *kom, const QStringList &fields)
{
    kom->addItems(fields);
    if (kom->count() > 1)
        kom->setCurrentIndex(1);
}

// An empty showHelp disables the button. The lambda captures ctx by reference, so the AppContext
// must outlive the button; window and showHelp are captured by value.
void helpButton(AppContext &ctx, QPushButton *hilfe, const QString &window, const std::function<void()> &showHelp)
{
    hilfe->setEnabled(bool(showHelp));
    QObject::connect(hilfe, &QPushButton::clicked, hilfe, [&ctx, window, showHelp] {
        // The key is set before showHelp runs, so it is already in place when the help is shown.
        ctx.Hilfeschluessel = window;
        if (showHelp)
            showHelp();
    });
}

} // namespace

// m_logic is built from ctx in the initializer list, so felder() can fill the field box here. The
// grid holds the label/field pairs in rows 0 and 1, the wrapping hint across both columns in row 2
// and the four buttons in row 3.
KA_Suchen::KA_Suchen(AppContext &ctx, std::function<void()> showHelp, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx), m_logic(ctx)
{
    setObjectName(QStringLiteral("KA_Suchen"));
    // Escape rejects, "&Schließen" accepts; nothing is stored.
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Suchen"));
    auto *grid = new QGridLayout(this);
    auto *l1 = new QLabel(QStringLiteral("Suchtext:"), this);
    m_t = new QLineEdit(this);
    m_t->setObjectName(QStringLiteral("t"));
    m_t->setAccessibleName(QStringLiteral("Suchtext:"));
    textbox(m_t);
    l1->setBuddy(m_t);
    auto *l2 = new QLabel(QStringLiteral("Suchen in:"), this);
    m_kom = new QComboBox(this);
    m_kom->setObjectName(QStringLiteral("kom"));
    m_kom->setAccessibleName(QStringLiteral("Suchen in:"));
    l2->setBuddy(m_kom);
    fillFields(m_kom, m_logic.felder());
    auto *first = knopf(QStringLiteral("comsuchen(0)"), QStringLiteral("&Ersten suchen"), this);
    auto *next = knopf(QStringLiteral("comsuchen(1)"), QStringLiteral("&Nächsten suchen"), this);
    auto *hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    auto *beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    auto *hint = new QLabel(QStringLiteral("Im Suchtext steht \"*\" für beliebig viele Zeichen; so findet z.B. "
                                           "*mann die Namen Hofmann und Neumann."),
                            this);
    hint->setObjectName(QStringLiteral("Label1"));
    hint->setWordWrap(true);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_t, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_kom, 1, 1);
    grid->addWidget(hint, 2, 0, 1, 2);
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(next);
    row->addWidget(hilfe);
    row->addWidget(beenden);
    grid->addLayout(row, 3, 0, 1, 2);
    // The captions' "first" and "next" reach SuchenLogik::suchen only as k = 0 and k = 1.
    connect(first, &QPushButton::clicked, this, [this] { comsuchen(0); });
    connect(next, &QPushButton::clicked, this, [this] { comsuchen(1); });
    // This button closes through QDialog::accept, unlike Escape, which gives the Rejected result
    // set above.
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    alsSchliessknopf(beenden);
    // objectName() is "KA_Suchen" here, so that is the key the help button stores.
    helpButton(ctx, hilfe, objectName(), showHelp);
}

// Passes the field box's text rather than its index, and the search text exactly as typed; the "*"
// from the hint is not processed in this class.
void KA_Suchen::comsuchen(int k)
{
    m_logic.suchen(k, m_kom->currentText(), m_t->text());
}

// Each WindowActivate clears the help key. The event still goes on to Grundfenster::event, so the
// base handling is unchanged.
bool KA_Suchen::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        m_ctx.Hilfeschluessel.clear();
    return Grundfenster::event(e);
}

KA_Tiereselektieren::KA_Tiereselektieren(AppContext &ctx, std::function<void()> reload, std::function<void()> showHelp,
                                         QWidget *parent)
    : Grundfenster(ctx, parent, {}), m_ctx(ctx), m_logic(ctx, std::move(reload))
{
    setObjectName(QStringLiteral("KA_Tiereselektieren"));
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Tiere selektieren"));
    // CustomizeWindowHint drops the default title-bar hints and only WindowTitleHint is added
    // back, so the window shows a title bar without close, minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Selektier-Bedingung"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *fg = new QGridLayout(frame);
    auto *l1 = new QLabel(QStringLiteral("Selektiertext:"), frame);
    m_t = new QLineEdit(frame);
    m_t->setObjectName(QStringLiteral("t"));
    m_t->setAccessibleName(QStringLiteral("Selektiertext:"));
    textbox(m_t);
    l1->setBuddy(m_t);
    auto *l2 = new QLabel(QStringLiteral("Selektiertext gilt für folgendes Datenfeld:"), frame);
    m_kom = new QComboBox(frame);
    m_kom->setObjectName(QStringLiteral("kom"));
    m_kom->setAccessibleName(l2->text());
    l2->setBuddy(m_kom);
    fillFields(m_kom, m_logic.felder());
    m_selektbelassen = new QCheckBox(QStringLiteral("Vorherige Selektierung belassen"), frame);
    m_selektbelassen->setObjectName(QStringLiteral("selektbelassen"));
    // The check box starts from the state stored by the logic, which optionenSpeichern writes
    // back.
    m_selektbelassen->setChecked(m_logic.selektbelassenGespeichert());
    fg->addWidget(l1, 0, 0);
    fg->addWidget(m_t, 0, 1);
    fg->addWidget(l2, 1, 0);
    fg->addWidget(m_kom, 1, 1);
    fg->addWidget(m_selektbelassen, 2, 0, 1, 2);
    auto *conds = new QHBoxLayout;
    const QStringList condCaptions = {QStringLiteral("Enthält"), QStringLiteral("Ist"),
                                      QStringLiteral("Größergleich >="), QStringLiteral("Kleinergleich <=")};
    // k is captured by value, so button k always sends its own index. The caption order therefore
    // fixes the meaning: 0 Enthält, 1 Ist, 2 Größergleich, 3 Kleinergleich. These buttons sit
    // inside the frame.
    for (int k = 0; k < condCaptions.size(); ++k) {
        auto *b = knopf(QStringLiteral("bedingung(%1)").arg(k), condCaptions[k], frame);
        connect(b, &QPushButton::clicked, this, [this, k] { bedingung(k); });
        conds->addWidget(b);
    }
    fg->addLayout(conds, 3, 0, 1, 2);
    outer->addWidget(frame);
    auto *all = new QHBoxLayout;
    const QStringList allCaptions = {QStringLiteral("Alle selektieren"), QStringLiteral("Keine selektieren"),
                                     QStringLiteral("Selektion invertieren"), QStringLiteral("Ohne Abgangsdatum")};
    // Same scheme for the whole-herd actions, 0 to 3 in caption order, parented to the dialog
    // rather than the frame.
    for (int k = 0; k < allCaptions.size(); ++k) {
        auto *b = knopf(QStringLiteral("alleselekt(%1)").arg(k), allCaptions[k], this);
        connect(b, &QPushButton::clicked, this, [this, k] { alleselekt(k); });
        all->addWidget(b);
    }
    outer->addLayout(all);
    auto *hint = new QLabel(QStringLiteral(
        "Hinweis: Sie können die Tiere auch direkt im Hauptmodul selektieren, indem Sie mit gedrückter "
        "Umschaltetaste einen ganzen Bereich oder mit gedrückter Controltaste einzelne Tiere (jeweils durch "
        "anklicken mit der Maus) selektieren und danach 'Markierte Tiere selektieren' auswählen."),
                            this);
    hint->setObjectName(QStringLiteral("Label1"));
    hint->setWordWrap(true);
    outer->addWidget(hint);
    auto *row = new QHBoxLayout;
    auto *hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    auto *beendenButton = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    // The stretch pushes Hilfe and Schließen to the right edge.
    row->addStretch();
    row->addWidget(hilfe);
    row->addWidget(beendenButton);
    outer->addLayout(row);
    connect(beendenButton, &QPushButton::clicked, this, &KA_Tiereselektieren::beenden);
    alsSchliessknopf(beendenButton);
    helpButton(ctx, hilfe, objectName(), showHelp);
}

// The check box is read at each click, so it can be toggled between two conditions and each click
// uses its current state.
void KA_Tiereselektieren::bedingung(int k)
{
    m_logic.bedingung(k, m_kom->currentText(), m_t->text(), m_selektbelassen->isChecked());
}

// Ignores the field box, the text and the check box; only the index reaches the logic.
void KA_Tiereselektieren::alleselekt(int k)
{
    m_logic.alleselekt(k);
}

void KA_Tiereselektieren::beenden()
{
    // Unlike KA_Suchen's button, this closes through Grundfenster's fensterSchliessenMit with
    // Accepted rather than calling QDialog::accept directly.
    fensterSchliessenMit(QDialog::Accepted);
}

// Hands the check box's state to the logic's schliessen.
void KA_Tiereselektieren::optionenSpeichern()
{
    m_logic.schliessen(m_selektbelassen->isChecked());
}

bool KA_Tiereselektieren::event(QEvent *e)
{
    // Only forwards; unlike KA_Suchen, this window does not clear the help key on activation.
    return Grundfenster::event(e);
}

} // namespace kerfa::mainwindow
