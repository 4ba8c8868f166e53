/*
 * Dialog that picks a milk-recording file from a folder tree and a file list, then imports it. The
 * tree's current folder sets the file list's root and the path field. The file list's current item
 * sets m_datei, which einlesen reads. einlesen checks, reads and imports in that order, shows
 * progress in m_meter, then offers the melktageOeffnen callback and closes. m_importLaeuft, set
 * only during the import, makes closeEvent refuse to close.
 */
#include "ka_mlpeinlesen.h"

#include "milkrecording/mlpimport.h"

#include "hitadis/einlesehinweise.h"

#include "core/appcontext.h"
#include "core/fehlergrenze.h"
#include "core/settings.h"
#include "core/ui.h"
#include "core/widgets/ordnerbaum.h"
#include "core/widgets/steuerelemente.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeView>
#include <QVBoxLayout>

namespace kerfa::milkrecording {

KA_MLPeinlesen::KA_MLPeinlesen(AppContext &ctx, QWidget *parent) : Grundfenster(ctx, parent, {}), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KA_MLPeinlesen"));
    setWindowTitle(QStringLiteral("MLP-Daten einlesen"));
    // The title bar has no close or help button; close requests that arrive anyway go through
    // closeEvent below.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto *haupt = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Dateiauswahl der einzulesenden MLP-Datei"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *rahmen = new QVBoxLayout(frame);
    auto *listen = new QHBoxLayout;
    rahmen->addLayout(listen);

    // One file tree: removable media appear as folders, so there is no drive list.
    m_verzeichnis = ordnerbaum(frame, &m_ordnerModell);

    m_dateiModell = new QFileSystemModel(this);
    // The list shows files only, hidden ones included; folders are reached through the tree.
    m_dateiModell->setFilter(QDir::Files | QDir::Hidden);
    m_dateiliste = new QListView(frame);
    m_dateiliste->setObjectName(QStringLiteral("datei"));
    m_dateiliste->setAccessibleName(QStringLiteral("Datei"));
    m_dateiliste->setModel(m_dateiModell);
    listen->addWidget(m_verzeichnis, 1);
    listen->addWidget(m_dateiliste, 1);
    // The folder the list shows, by its whole path.
    m_ordnerpfad = ordnerpfadfeld(frame);
    auto *pfadzeile = new QHBoxLayout;
    pfadzeile->addWidget(beschriftung(QStringLiteral("Gewählter Ordner:"), m_ordnerpfad, frame));
    pfadzeile->addWidget(m_ordnerpfad, 1);
    rahmen->addLayout(pfadzeile);
    haupt->addWidget(frame);

    m_konlnr = new QCheckBox(QStringLiteral("Dabenabgleich nach DE-Lebensnummern"), this);
    m_konlnr->setObjectName(QStringLiteral("konlnr"));
    m_konlnr->setAccessibleName(m_konlnr->text());
    // The box starts checked only when settings exist and the stored format is 1;
    // optionenSpeichern writes it back.
    m_konlnr->setChecked(m_ctx.settings && m_ctx.settings->lebensnrDEFormat() == 1);
    haupt->addWidget(m_konlnr);

    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    haupt->addWidget(m_meter);

    m_einlesen = knopf(QStringLiteral("adreinlesen"), QStringLiteral("MLP-Datensätze einlesen"), this);
    haupt->addLayout(knopfzeile(hilfeUndSchliessen(), {m_einlesen}));

    connect(m_verzeichnis->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) {
                const QString ordner = m_ordnerModell->filePath(i);
                // Reselecting the shown folder returns early so the chosen file is kept; a new
                // folder clears m_datei, because the old file is no longer in the list.
                if (ordner.isEmpty() || ordner == m_ordner)
                    return;
                m_ordner = ordner;
                m_datei.clear();
                ordnerpfadZeigen(m_ordnerpfad, ordner);
                m_dateiliste->setRootIndex(m_dateiModell->setRootPath(ordner));
            });
    connect(m_dateiliste->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { m_datei = i.isValid() ? m_dateiModell->filePath(i) : QString(); });
    connect(m_einlesen, &QPushButton::clicked, this, &KA_MLPeinlesen::einlesen);

    // Both lists start in the process's current folder, which the tree opens at.
    const QString start = QDir::currentPath();
    m_ordner = start;
    {
        // Signals are blocked while the tree opens at the start folder, so the folder handler does
        // not run; m_ordner and the file list are set directly instead.
        const QSignalBlocker block(m_verzeichnis->selectionModel());
        ordnerbaumOeffnen(m_verzeichnis, start);
    }
    ordnerpfadZeigen(m_ordnerpfad, start);
    m_dateiliste->setRootIndex(m_dateiModell->setRootPath(start));
    // As large as the controls want (the folder tree wide enough for its names), within the screen.
    groesseSetzen(this, QSize(480, 280));
}

void KA_MLPeinlesen::dateiWaehlen(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString ordner = info.absolutePath();
    // If opening the tree changes its current folder, the handler clears m_datei; m_datei is
    // assigned after that step, so the chosen file survives.
    ordnerbaumOeffnen(m_verzeichnis, ordner);
    m_ordner = ordner;
    ordnerpfadZeigen(m_ordnerpfad, ordner);
    m_dateiliste->setRootIndex(m_dateiModell->setRootPath(ordner));
    m_datei = info.absoluteFilePath();
    // The list selection is set with its signals blocked, since m_datei already holds the absolute
    // path; a file the model does not yet index stays chosen but unselected.
    const QModelIndex i = m_dateiModell->index(m_datei);
    if (i.isValid()) {
        const QSignalBlocker block(m_dateiliste->selectionModel());
        m_dateiliste->setCurrentIndex(i);
    }
}

void KA_MLPeinlesen::einlesen()
{
    Ui &ui = *m_ctx.ui;
    const QString &z = m_ctx.Zeilenumbruch;
    // Import is refused while any display filter other than 0 is active.
    if (m_ctx.settings->anzeigefilter() != 0) {
        ui.message(QStringLiteral("Der Datenimport ist nur möglich, wenn alle Tiere angezeigt werden. Bitte stellen Sie "
                                  "die Anzeige im Hauptmodul von Kerfa unter 'Ansicht' auf 'Alle Tiere' ein."));
        return;
    }
    if (m_datei.isEmpty()) {
        ui.message(QStringLiteral("Bitte wählen Sie die einzulesende MLP-Datei aus!"));
        return;
    }
    if (ui.ask(QStringLiteral("Sollen wirklich alle MLP-Daten aus der ausgewählten Datei in Kerfa importiert werden?") + z
               + z
               + QStringLiteral("Es werden nur die Daten importiert, von denen bereits eine Kuh in Kerfa eingetragen ist "
                                "und die Lebensnummer mit der in den MLP-Datensätzen übereinstimmt!"))
        != Ui::Answer::Yes)
        return;

    MlpDatei datei;
    {
        BusyCursor busy(ui);
        datei = mlpDateiLesen(m_datei);
    }
    // Read errors are shown without a heading and end the import.
    if (!datei.importierbar()) {
        ui.message(hitadis::hinweiseText(datei.fehler, {}, z), Ui::Icon::Warning);
        return;
    }
    if (datei.saetze.isEmpty()) {
        ui.message(keineMlpDatensaetzeText());
        return;
    }
    // Hints are shown but do not stop the import.
    if (!datei.hinweise.isEmpty())
        ui.message(hitadis::hinweiseText(datei.hinweise, QStringLiteral("Hinweise zur MLP-Datei:"), z));
    ui.message(gefundenText(int(datei.saetze.size())));

    m_meter->setValue(0);
    m_meter->setVisible(true);
    std::optional<MlpImportErgebnis> ergebnis;
    {
        BusyCursor busy(ui);
        // m_importLaeuft is true only for this block and is restored when it is left, even if the
        // import throws.
        const QScopedValueRollback<bool> laeuft(m_importLaeuft, true);
        ergebnis = schreibaktionMitErgebnis(
            ui,
            [&] {
                // The maximum changes only when the total differs, and qMax keeps it at least 1,
                // so a total of 0 does not give a minimum and maximum of 0, which QProgressBar
                // shows as a busy indicator.
                return mlpImportieren(m_ctx, datei, m_konlnr->isChecked(), [this](int fertig, int gesamt) {
                    if (m_meter->maximum() != gesamt)
                        m_meter->setMaximum(qMax(1, gesamt));
                    m_meter->setValue(fertig);
                });
            },
            QStringLiteral("Die MLP-Daten"));
    }
    m_meter->setValue(0);
    m_meter->setVisible(false);
    // An empty result ends here without any further message.
    if (!ergebnis)
        return;
    if (!ergebnis->gespeichert) {
        ui.message(ergebnis->fehler, Ui::Icon::Critical);
        return;
    }
    ui.message(ergebnisText(*ergebnis, z));
    if (ui.ask(QStringLiteral("Sie können jetzt noch die letzten und nächsten Zyklustermine im Hauptmodul automatisch "
                              "aktualisieren. Soll das Modul für diese Funktion jetzt geöffnet werden?"))
            == Ui::Answer::Yes
        && melktageOeffnen)
        melktageOeffnen();
    // The window closes after a saved import, whether or not the milking-days window was opened.
    fensterSchliessen();
}

void KA_MLPeinlesen::closeEvent(QCloseEvent *event)
{
    // A window that is already hidden accepts the close at once.
    if (!isVisible()) {
        event->accept();
        return;
    }
    // During an import the window stays visible, so the event is ignored. Otherwise the close is
    // accepted only if fensterSchliessen hid the window.
    if (!m_importLaeuft)
        fensterSchliessen();
    event->setAccepted(!isVisible());
}

void KA_MLPeinlesen::optionenSpeichern()
{
    // The setting is written only when settings exist: 1 when the box is checked, 0 when it is
    // not.
    if (m_ctx.settings)
        m_ctx.settings->setLebensnrDEFormat(m_konlnr->isChecked() ? 1 : 0);
}

} // namespace kerfa::milkrecording
