/*
 * Builds the backup dialog: a list of the data folder's files, a list of existing backup archives,
 * a progress bar, four action buttons and a folder box for copies. Every action is handed to the
 * DatensicherungLogik member. Each button runs its logic call synchronously and then refills both
 * lists from the logic, so the lists show the state after the last action. Restore and copy act on
 * the entry that is both current and selected in the backup list. Pruning of old backups happens
 * in abschliessen, not in schliessen.
 */
#include "ka_datensicherung.h"
#include "kv_updatemanager.h"
#include "kz_update.h"

#include "core/appcontext.h"
#include "core/sitzung.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"
#include "output/widgets/ausgabe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::maintenance {

KA_Datensicherung::KA_Datensicherung(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KA_Datensicherung"));
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Datensicherung"));
    setModal(true);

    // Each caption text is used twice, once as the list's description in listenfeld and once for
    // its visible label in the layout, so both stay worded alike.
    const QString t1 = QStringLiteral("Dateien Festplatte:");
    const QString t2 = QStringLiteral("Vorhandene Backupdateien:");
    m_datei1 = listenfeld(QStringLiteral("datei1"), t1, this);
    // Single selection on the file list lets the progress callback's setCurrentRow show one
    // highlighted row at a time.
    m_datei1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_datei2 = listenfeld(QStringLiteral("datei2"), t2, this);
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this, QStringLiteral("Fortschritt der Datensicherung"));

    auto *erstellen = knopf(QStringLiteral("sichern(0)"), QStringLiteral("Backupdatei &erstellen"), this);
    auto *rueck = knopf(QStringLiteral("sichern(1)"), QStringLiteral("Markierte Backupdatei &rückgewinnen"), this);
    auto *nach = knopf(QStringLiteral("lwakopie(0)"), QStringLiteral("Backupdatei &nach Laufwerk"), this);
    auto *von = knopf(QStringLiteral("lwakopie(1)"), QStringLiteral("Backupdatei &von Laufwerk"), this);
    // The drive list of old became a folder: a memory stick or another disk is mounted as one.
    m_drive = eingabefeld(QStringLiteral("drive"), QStringLiteral("Laufwerk (Ordner) für die Kopie:"), this);
    auto *waehlen = knopf(QStringLiteral("drivewahl"), QStringLiteral("&Ordner wählen ..."), this);
    const auto hilfeSchliessen = hilfeUndSchliessen({QStringLiteral("abbv")});

    auto *hinweis = new QLabel(
        QStringLiteral("Achtung: Das Erstellen einer Backupdatei allein ist noch keine sichere Datensicherung! "
                       "Kopieren Sie die Backupdatei mit \"Backupdatei nach Laufwerk\" auf eine Diskette, eine andere "
                       "Festplatte oder einen Speicherstick, denn ein Defekt der Festplatte würde die Backupdateien "
                       "mit zerstören. Noch sicherer ist es, die Backupdateien oder das ganze Programmverzeichnis "
                       "auf eine CD zu brennen."),
        this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    hinweis->setFrameShape(QFrame::Box);

    auto *raster = new QGridLayout(this);
    auto *links = new QVBoxLayout;
    links->addWidget(beschriftung(t1, m_datei1, this));
    links->addWidget(m_datei1, 1);
    // The file list spans rows 0 to 2 on the left, and the button row sits in row 3 under both
    // columns.
    raster->addLayout(links, 0, 0, 3, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(beschriftung(t2, m_datei2, this));
    rechts->addWidget(m_datei2, 1);
    rechts->addWidget(hinweis);
    rechts->addWidget(m_meter);
    rechts->addWidget(erstellen);
    rechts->addWidget(rueck);
    rechts->addWidget(nach);
    rechts->addWidget(von);
    auto *ordner = new QHBoxLayout;
    ordner->addWidget(beschriftung(QStringLiteral("Laufwerk (Ordner) für die Kopie:"), m_drive, this));
    ordner->addWidget(m_drive, 1);
    ordner->addWidget(waehlen);
    rechts->addLayout(ordner);
    raster->addLayout(rechts, 0, 1);
    raster->addLayout(knopfzeile(hilfeSchliessen), 3, 0, 1, 2);

    connect(erstellen, &QPushButton::clicked, this, [this] { sicherungerstellen(); });
    connect(rueck, &QPushButton::clicked, this, [this] { sicherungrueckgewinnen(); });
    // The two copy buttons share one method: richtung 0 copies to the folder in the box, 1 copies
    // from it.
    connect(nach, &QPushButton::clicked, this, [this] { sicherungkopieren(0); });
    connect(von, &QPushButton::clicked, this, [this] { sicherungkopieren(1); });
    connect(waehlen, &QPushButton::clicked, this, [this] {
        const QString d = m_ctx.ui->folderName(QStringLiteral("Laufwerk wählen"), m_drive->text());
        // An empty answer from the folder chooser leaves the folder box as it was.
        if (!d.isEmpty())
            m_drive->setText(d);
    });

    // Fills both lists once so the window opens with current contents.
    listenAktualisieren();
}

void KA_Datensicherung::listenAktualisieren()
{
    // Each list is cleared before adding, because addItems appends; without the clear every
    // refresh would duplicate the entries.
    m_datei1->clear();
    m_datei1->addItems(m_logik.dateien());
    m_datei2->clear();
    m_datei2->addItems(m_logik.sicherungen());
}

QString KA_Datensicherung::markiert() const
{
    const auto *item = m_datei2->currentItem();
    // An item that is current but not selected counts as no mark and yields an empty string, which
    // the restore and copy calls then receive.
    return item && item->isSelected() ? item->text() : QString();
}

void KA_Datensicherung::sicherungerstellen()
{
    m_meter->setValue(0);
    m_meter->setVisible(true);
    // The callback gets files done and the total. For (3, 5) it sets the maximum to 5 and the
    // value to 3, and when the file list has at least 3 rows it highlights row 2, the third file.
    m_logik.sicherungErstellen([this](int erledigt, int gesamt) {
        m_meter->setMaximum(gesamt);
        m_meter->setValue(erledigt);
        if (erledigt - 1 < m_datei1->count())
            m_datei1->setCurrentRow(erledigt - 1);
    });
    // The bar is hidden and reset only after sicherungErstellen returns, so it stays visible for
    // the whole run.
    m_meter->setVisible(false);
    m_meter->setValue(0);
    listenAktualisieren();
}

void KA_Datensicherung::sicherungrueckgewinnen()
{
    m_logik.sicherungRueckgewinnen(markiert());
    // When the restore has ended the session, the dialog is rejected at once and the lists are not
    // refilled.
    if (m_ctx.sitzung && m_ctx.sitzung->beendet()) {
        QDialog::reject();
        return;
    }
    listenAktualisieren();
}

void KA_Datensicherung::sicherungkopieren(int richtung)
{
    // The folder text is trimmed so stray spaces from typing do not become part of the path.
    m_logik.sicherungKopieren(richtung, markiert(), m_drive->text().trimmed());
    listenAktualisieren();
}

void KA_Datensicherung::schliessen()
{
    fensterSchliessen();
}

bool KA_Datensicherung::abschliessen()
{
    // Prunes old backups through the logic, then always reports true.
    m_logik.alteSicherungenLoeschen();
    return true;
}

} // namespace kerfa::maintenance
