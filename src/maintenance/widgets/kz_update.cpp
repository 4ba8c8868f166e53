/*
 * Builds the takeover dialog for the data of an older Kerfa 8.0 installation and drives it in a
 * fixed order. A folder is chosen or typed, ordnerWaehlen checks it and stores it in m_altordner,
 * and ordnerpruefen asks UebernahmeLogik whether the old version is there and only then shows
 * Start. starten then runs the takeover with a log callback. Besides message boxes, the status
 * label and the log box are the only outputs. m_altordner supplies the folder for the check, the
 * chooser's start folder and the takeover.
 */
#include "kz_update.h"

#include "core/widgets/bedienhilfen.h"
#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kerfa::maintenance {

KZ_Update::KZ_Update(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KZ_Update"));
    setWindowTitle(QStringLiteral("Datenübernahme von Kerfa 8.0 nach Kerfa 9.0"));
    setModal(true);
    setSchliessergebnis(QDialog::Rejected);

    const QString auswahl = QStringLiteral("Auswahl (In welchem Ordner ist Kerfa 8.0 installiert?)");
    m_verzeichnis = eingabefeld(QStringLiteral("verzeichnis"), auswahl, this);
    auto *kopf = beschriftung(auswahl, m_verzeichnis, this);
    kopf->setObjectName(QStringLiteral("Label1(1)"));
    m_lw = knopf(QStringLiteral("lw"), QStringLiteral("&Ordner wählen ..."), this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label1(2)"));
    wertanzeige(m_status, QStringLiteral("Ergebnis der Ordnerprüfung"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setFrameShape(QFrame::Box);
    m_status->setMinimumHeight(50);
    // Without autoFillBackground a QLabel does not paint its Window colour, so the background set
    // below would not show.
    m_status->setAutoFillBackground(true);
    {
        QPalette p = m_status->palette();
        // The background comes from the dialog's own palette highlight, with white text on it.
        p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
        p.setColor(QPalette::WindowText, Qt::white);
        m_status->setPalette(p);
    }

    const QString info = QStringLiteral("Info über den Verlauf der Datenübernahme aus Kerfa 8.0");
    m_t = new QPlainTextEdit(this);
    m_t->setObjectName(QStringLiteral("t"));
    m_t->setAccessibleName(info);
    m_t->setReadOnly(true);
    m_t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette p = m_t->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
        p.setColor(QPalette::Text, Qt::black);
        m_t->setPalette(p);
    }
    auto *logkopf = beschriftung(info, m_t, this);
    logkopf->setObjectName(QStringLiteral("Label1(0)"));

    m_start = knopf(QStringLiteral("start"), QStringLiteral("Start"), this);
    // Start stays hidden until ordnerpruefen finds the old version in the accepted folder.
    m_start->setVisible(false);
    m_beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);

    auto *raster = new QGridLayout(this);
    auto *links = new QVBoxLayout;
    links->addWidget(kopf);
    auto *ordner = new QHBoxLayout;
    ordner->addWidget(m_verzeichnis, 1);
    ordner->addWidget(m_lw);
    links->addLayout(ordner);
    links->addStretch(1);
    links->addWidget(m_status);
    raster->addLayout(links, 0, 0);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(logkopf);
    rechts->addWidget(m_t, 1);
    raster->addLayout(rechts, 0, 1);
    // Stretches 1 and 2 give the log column two thirds of any extra width.
    raster->setColumnStretch(1, 2);
    raster->setColumnStretch(0, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(m_start);
    unten->addWidget(m_beenden);
    raster->addLayout(unten, 1, 0, 1, 2);
    resize(760, 450);

    connect(m_lw, &QPushButton::clicked, this, [this] {
        // The chooser opens in the last accepted folder, or in the home folder while none has been
        // accepted.
        const QString d = m_ctx.ui->folderName(QStringLiteral("In welchem Ordner ist Kerfa 8.0 installiert?"),
                                               m_altordner.isEmpty() ? QDir::homePath() : m_altordner);
        if (!d.isEmpty())
            ordnerWaehlen(d);
    });
    connect(m_verzeichnis, &QLineEdit::editingFinished, this, [this] {
        const QString d = m_verzeichnis->text().trimmed();
        // The box shows native separators while m_altordner uses '/'. cleanPath brings both to one
        // form, so leaving the box at C:\Kerfa8 against a stored C:/Kerfa8 does not run the check
        // and its message again. An emptied box is ignored.
        if (!d.isEmpty() && QDir::cleanPath(d) != QDir::cleanPath(m_altordner))
            ordnerWaehlen(d);
    });
    connect(m_start, &QPushButton::clicked, this, [this] { starten(); });
    connect(m_beenden, &QPushButton::clicked, this, [this] { reject(); });
    alsSchliessknopf(m_beenden);

    // Clearing Hilfeschluessel here means erstesZeigen searches the standard folder, unless
    // something sets the key between construction and the first showing.
    m_ctx.Hilfeschluessel.clear();
}

void KZ_Update::erstesZeigen()
{
    if (m_ctx.Hilfeschluessel.isEmpty()) {
        // An old installation in the usual place is found as soon as the window opens.
        const QString ordner = UebernahmeLogik::standardordner();
        if (!ordner.isEmpty())
            ordnerWaehlen(ordner);
    }
    // Cleared whether or not the search ran.
    m_ctx.Hilfeschluessel.clear();
}

void KZ_Update::ordnerWaehlen(const QString &ordner)
{
    const QFileInfo fi(ordner);
    // A directory needs both read and execute permission to be listed and entered; if either is
    // missing, the folder is refused as an unreachable drive.
    if (!fi.isDir() || !fi.isReadable() || !fi.isExecutable()) {
        m_ctx.ui->message(QStringLiteral("Das Laufwerk ist nicht ansprechbar! Bitte wählen Sie ein korrektes Laufwerk aus!"),
                          Ui::Icon::Information);
        // The box goes back to the last accepted folder, or becomes empty when none has been
        // accepted yet.
        m_verzeichnis->setText(QDir::toNativeSeparators(m_altordner));
        return;
    }
    // absoluteFilePath resolves a typed relative path against the working directory, and cleanPath
    // drops '.', '..' and trailing separators, so 'C:/Alt/../Kerfa8/' becomes 'C:/Kerfa8'.
    m_altordner = QDir::cleanPath(fi.absoluteFilePath());
    m_verzeichnis->setText(QDir::toNativeSeparators(m_altordner));
    ordnerpruefen();
}

void KZ_Update::ordnerpruefen()
{
    // Only a found installation raises a message box; a miss just changes the status text and
    // hides Start.
    if (UebernahmeLogik::kerfa8Vorhanden(m_altordner)) {
        m_status->setText(QStringLiteral("Kerfa 8.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!"));
        m_ctx.ui->message(QStringLiteral("Kerfa 8.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!"),
                          Ui::Icon::Information);
        m_start->setVisible(true);
    } else {
        m_status->setText(QStringLiteral("Im aktuellen Ordner ist Kerfa 8.0 nicht installiert!"));
        m_start->setVisible(false);
    }
}

void KZ_Update::protokollieren(const QString &zeile)
{
    m_t->appendPlainText(zeile);
    // Jumping to the scroll bar's maximum after each line keeps the newest entry in view.
    m_t->verticalScrollBar()->setValue(m_t->verticalScrollBar()->maximum());
    m_t->repaint(); // the log grows visibly while the takeover runs
}

void KZ_Update::starten()
{
    // Declining the question leaves the log, the folder and Start as they are.
    if (!m_ctx.ui->yesDefaultNo(QStringLiteral("Durch die Datenübernahme von Kerfa 8.0 wird die Datenbasis in Kerfa 9.0 komplett "
                                      "gelöscht und von Kerfa 8.0 übernommen. Soll die Datenübernahme wirklich ausgeführt "
                                      "werden?")))
        return;
    m_t->clear();
    UebernahmeErgebnis erg;
    {
        // The busy cursor lives only in this block, so it is restored before any result message
        // appears.
        BusyCursor sanduhr(*m_ctx.ui);
        // ausfuehren gets protokollieren as its log callback, so lines reach the log box while the
        // takeover runs.
        erg = m_logik.ausfuehren(m_altordner, [this](const QString &zeile) { protokollieren(zeile); });
    }
    if (erg.erfolgreich()) {
        m_ctx.ui->message(QStringLiteral("Die Daten wurden erforgreich von Kerfa 8.0 nach Kerfa 9.0 übernommen."),
                          Ui::Icon::Information);
        // Success closes the dialog with Accepted, unlike the Rejected result of Schließen.
        accept();
        return;
    }
    m_ctx.ui->message(erg.fehler, Ui::Icon::Critical);
    // When nothing was taken over, Start stays visible so the run can be started again.
    if (erg.uebernommen)
        m_start->setVisible(false); // the herd is taken over; the log stays to be read
}

} // namespace kerfa::maintenance
