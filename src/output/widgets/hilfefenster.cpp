/*
 * Provides two dialogs. KZ_Hilfe shows the help text for the current help key in a read-only
 * field. exec loads the text first and does not show the window when the file cannot be read;
 * changeEvent closes the window when another window of the program becomes active.
 * KV_Systeminformationen is a plain QDialog with fixed text fields and no program context.
 */
#include "hilfefenster.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "output/hilfe.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::output {

KZ_Hilfe::KZ_Hilfe(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KZ_Hilfe"));
    // Escape and another window's activation reject, "&Schließen" accepts.
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Hilfe"));
    m_ht = new QPlainTextEdit(this);
    m_ht->setObjectName(QStringLiteral("ht"));
    m_ht->setAccessibleName(QStringLiteral("Hilfetext"));
    m_ht->setReadOnly(true);
    m_ht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The background and text colours are set explicitly, so the help reads the same under any
    // palette or theme.
    QPalette pal = m_ht->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 225));
    pal.setColor(QPalette::Text, Qt::black);
    m_ht->setPalette(pal);
    auto *beenden = new QPushButton(QStringLiteral("&Schließen"), this);
    beenden->setObjectName(QStringLiteral("beenden"));
    // Only this button accepts. Escape and the activation check below reject.
    connect(beenden, &QPushButton::clicked, this, &QDialog::accept);
    alsSchliessknopf(beenden);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_ht, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(beenden);
    layout->addLayout(unten);
    resize(640, 480);
}

bool KZ_Hilfe::laden()
{
    // The help window only reads K_KERFA.HLP: the start-up places the shipped copy where none is,
    // and a file missing now (deleted or moved by the user) gives the message.
    const auto text = hilfetextLesen(m_ctx.Programmpfad, m_ctx.Hilfeschluessel);
    if (!text) {
        m_ctx.ui->message(kHilfedateiFehlt, Ui::Icon::Information);
        return false;
    }
    m_ht->setPlainText(*text);
    return true;
}

int KZ_Hilfe::exec()
{
    // When laden fails, the message has already been shown and the dialog is never opened.
    if (!laden())
        return QDialog::Rejected;
    return QDialog::exec();
}

void KZ_Hilfe::changeEvent(QEvent *event)
{
    // Another window of the program became active: the help window goes away.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        // activeWindow() is null while another application is in front, so switching away from the
        // program leaves the help open. Only a different window of this program rejects it.
        QWidget *aktiv = QApplication::activeWindow();
        if (aktiv && aktiv != this)
            reject();
    }
    QDialog::changeEvent(event);
}

const QString KV_Systeminformationen::kVersion = QStringLiteral("9.0.69");

KV_Systeminformationen::KV_Systeminformationen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("KV_Systeminformationen"));
    setWindowTitle(QStringLiteral("System-Informationen"));
    auto *rahmen = new QGroupBox(QStringLiteral("Die aktuelle Version"), this);
    // Each value is a read-only line edit whose accessible name repeats its label, so screen
    // readers announce the label with the value.
    auto feld = [rahmen](const QString &name, const QString &text, const QString &label) {
        auto *e = new QLineEdit(text, rahmen);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAccessibleName(label);
        return e;
    };
    auto *gl = new QGridLayout(rahmen);
    gl->addWidget(new QLabel(QStringLiteral("KERFA-Version:"), rahmen), 0, 0);
    gl->addWidget(feld(QStringLiteral("programm"), QStringLiteral("KERFA 9.0 für Windows"), QStringLiteral("KERFA-Version:")), 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Versions-Nummer:"), rahmen), 1, 0);
    gl->addWidget(feld(QStringLiteral("version"), kVersion, QStringLiteral("Versions-Nummer:")), 1, 1);
    auto *hinweis = new QPlainTextEdit(this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setAccessibleName(QStringLiteral("Hinweis des Herstellers"));
    hinweis->setReadOnly(true);
    hinweis->setPlainText(QStringLiteral(
        "KERFA - der Herdenmanager für Milchviehbetriebe.\n"
        "Dieses Programm ist urheberrechtlich geschützt. Für Schäden durch fehlerhafte Eingaben "
        "oder Auswertungen wird keine Haftung übernommen. Sichern Sie Ihre Daten regelmäßig."));
    auto *ok = new QPushButton(QStringLiteral("&Schließen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The static helper is used without deriving from Grundfenster.
    Grundfenster::alsSchliessknopf(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rahmen);
    layout->addWidget(hinweis);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(ok);
    layout->addLayout(unten);
    resize(460, 300);
}

} // namespace kerfa::output
