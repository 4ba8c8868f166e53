/*
 * Dialog that runs the bulk updates of milking days and cycle dates: one framed row per mode of
 * Melktage, each with its explanation and a "Starten" button, and two number boxes in the rows of
 * modes 0 and 1. m_logik is opened at the end of construction and closed in done, so each way out
 * of the window passes its close. A start hands the texts of both boxes to
 * zyklusdatenalleaktualisieren, whatever the mode, and its progress callback drives the bar below
 * the rows.
 */
#include "kd_melktage.h"

#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kerfa::tierregister {

KD_Melktage::KD_Melktage(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent, kOhneSchliessfeld | Qt::MSWindowsFixedSizeDialogHint),
      m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KD_Melktage"));
    setWindowTitle(QStringLiteral("Anzahl Melktage und Zyklusdatum im Hauptmodul aktualisieren"));
    setModal(true);
    // The opener shows the hourglass before it shows the window. Escape rejects, "&Schließen"
    // accepts; nothing is stored.
    setSanduhrBeimZeigenAus(true);
    setSchliessergebnis(QDialog::Rejected);
    auto *haupt = new QVBoxLayout(this);
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    // Only modes 0 and 1 get a number box; the other rows hold the explanation and the button
    // alone.
    for (int modus = 0; modus < Melktage::Modi; ++modus) {
        auto *rahmen = new QGroupBox(Melktage::rahmentext(modus), this);
        auto *zeile = new QHBoxLayout(rahmen);
        auto *erklaerung = new QLabel(Melktage::erklaerung(modus), rahmen);
        erklaerung->setWordWrap(true);
        erklaerung->setMinimumWidth(460);
        erklaerung->setStyleSheet(QStringLiteral("color: #800000;"));
        zeile->addWidget(erklaerung, 1);
        if (modus <= 1) {
            // Prefilled with 30 and at most three characters; the window filters its keys and
            // selects its text on focus.
            auto *box = new QLineEdit(QStringLiteral("30"), rahmen);
            box->setObjectName(QStringLiteral("tzahl(%1)").arg(modus));
            box->setMaxLength(3);
            box->setFixedWidth(48);
            box->setAccessibleName(modus == 0 ? QStringLiteral("Melktage aller Messungen")
                                              : QStringLiteral("Melktage der ersten Messung"));
            box->installEventFilter(this);
            m_tzahl[size_t(modus)] = box;
            zeile->insertWidget(0, box);
        }
        auto *start = new QPushButton(QStringLiteral("Starten"), rahmen);
        start->setObjectName(QStringLiteral("start(%1)").arg(modus));
        start->setAutoDefault(false);
        // modus is captured by value, so each button starts the mode of its own row.
        connect(start, &QPushButton::clicked, this, [this, modus] { starten(modus); });
        zeile->addWidget(start);
        haupt->addWidget(rahmen);
    }
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    haupt->addWidget(m_meter);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto *hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("hilfe"));
    auto *beenden = new QPushButton(QStringLiteral("&Schließen"), this);
    beenden->setObjectName(QStringLiteral("beenden"));
    for (auto *b : {hilfe, beenden}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    haupt->addLayout(knoepfe);
    connect(hilfe, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    alsSchliessknopf(beenden);
    m_logik.oeffnen();
}

// Runs for Escape and "&Schließen" alike, so the logic is closed before the dialog ends with
// either result.
void KD_Melktage::done(int r)
{
    m_logik.schliessen();
    Grundfenster::done(r);
}

bool KD_Melktage::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // A single printable character that tasteziffer maps to 0 is swallowed; keys without
        // printable text (arrows, Backspace) reach the box.
        if (text.size() == 1 && text.at(0).isPrint() && tasteziffer(text.at(0).unicode()) == 0)
            return true;
    }
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void KD_Melktage::starten(int modus)
{
    bool gezeigt = false;
    m_logik.zyklusdatenalleaktualisieren(modus, m_tzahl[0]->text(), m_tzahl[1]->text(), [&](int wert, int maximum) {
        if (!gezeigt) {
            // gezeigt makes this run once per start. qMax keeps the range at least 0..1: with a
            // maximum of 0, a range of 0..0 would show Qt's busy indicator instead of a bar.
            m_meter->setRange(0, qMax(1, maximum));
            m_meter->show();
            gezeigt = true;
        }
        m_meter->setValue(wert);
        // Every hundredth value lets the window repaint; clicks and keys are held back until the
        // run ends.
        if (wert % 100 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The bar is gone before the closing message appears.
        if (wert >= maximum) {
            m_meter->setValue(0);
            m_meter->hide();
        }
    });
    // Also clears the bar when the run ends without a callback reaching the maximum, or without
    // any callback.
    m_meter->setValue(0);
    m_meter->hide();
}

} // namespace kerfa::tierregister
