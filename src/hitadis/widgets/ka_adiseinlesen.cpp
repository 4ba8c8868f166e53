/*
 * Builds the modal dialog that reads a herd file: a folder tree picks the folder, two lists of
 * that folder pick a first and an optional second file, and check and radio boxes pick the data
 * kinds and options. The members m_ordner, m_datei and m_datei2 hold the choice. The selection
 * handlers, ordnerZeigen and dateienWaehlen keep them in step with the lists. einlesen packs them
 * with the boxes' states into AdiseinlesenLogik::Auswahl and HerdimportOptionen, runs the import
 * with progress callbacks and closes the dialog when the import reports that the program ends.
 * optionenSpeichern stores only the format and the ear-tag conversion.
 */
#include "ka_adiseinlesen.h"

#include "core/appcontext.h"
#include "core/widgets/ordnerbaum.h"
#include "core/widgets/steuerelemente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kerfa::hitadis {

KA_Adiseinlesen::KA_Adiseinlesen(AppContext &ctx, QWidget *parent) : Grundfenster(ctx, parent, {}), m_ctx(ctx), m_logik(ctx)
{
    setObjectName(QStringLiteral("KA_Adiseinlesen"));
    setWindowTitle(QStringLiteral("Tiere aus den ADIS / HIT einlesen"));
    // Without close, help and min/max buttons in the title bar, the dialog is left through its own
    // buttons.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint
                   & ~Qt::WindowMinMaxButtonsHint);
    setModal(true);

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;

    // Files: one folder tree (removable media appear as folders, so there is no drive list) and
    // two lists of the same folder.
    auto *rahmenDateien = new QGroupBox(QStringLiteral("Dateiauswahl"), this);
    rahmenDateien->setObjectName(QStringLiteral("Frame1"));
    auto *dateien = new QGridLayout(rahmenDateien);
    // ordnerbaum also hands back the tree's model, which the currentChanged handler uses to turn a
    // tree index into a path.
    m_verzeichnis = ordnerbaum(rahmenDateien, &m_ordnerModell);

    // Both file lists show the same folder through one model; the filter applies to both.
    m_dateiModell = new QFileSystemModel(this);
    // Only files, hidden ones included, are listed; folders are chosen in the tree alone.
    m_dateiModell->setFilter(QDir::Files | QDir::Hidden);
    // Files that fail the name filter are hidden instead of being shown greyed out.
    m_dateiModell->setNameFilterDisables(false);
    m_dateiliste = new QListView(rahmenDateien);
    m_dateiliste->setObjectName(QStringLiteral("datei"));
    m_dateiliste->setAccessibleName(QStringLiteral("1. Dateiauswahl"));
    m_dateiliste->setModel(m_dateiModell);
    m_dateiliste2 = new QListView(rahmenDateien);
    m_dateiliste2->setObjectName(QStringLiteral("datei2"));
    m_dateiliste2->setAccessibleName(QStringLiteral("Optional 2. Dateiauswahl"));
    m_dateiliste2->setModel(m_dateiModell);
    m_nurAds = ankreuzfeld(QStringLiteral("konnurendungads"), QStringLiteral("Nur Dateien mit der Endung ADS anzeigen"),
                           rahmenDateien);
    dateien->addWidget(new QLabel(QStringLiteral("Verzeichnis"), rahmenDateien), 0, 0);
    dateien->addWidget(beschriftung(QStringLiteral("1. Dateiauswahl"), m_dateiliste, rahmenDateien), 0, 1);
    dateien->addWidget(beschriftung(QStringLiteral("Optional 2. Dateiauswahl"), m_dateiliste2, rahmenDateien), 0, 2);
    dateien->addWidget(m_verzeichnis, 1, 0);
    dateien->addWidget(m_dateiliste, 1, 1);
    dateien->addWidget(m_dateiliste2, 1, 2);
    // The folder the lists show, by its whole path.
    m_ordnerpfad = ordnerpfadfeld(rahmenDateien);
    auto *pfadzeile = new QHBoxLayout;
    pfadzeile->addWidget(beschriftung(QStringLiteral("Gewählter Ordner:"), m_ordnerpfad, rahmenDateien));
    pfadzeile->addWidget(m_ordnerpfad, 1);
    dateien->addLayout(pfadzeile, 2, 0, 1, 3);
    dateien->addWidget(m_nurAds, 3, 0, 1, 3);
    oben->addWidget(rahmenDateien, 1);

    auto *rechts = new QVBoxLayout;
    auto *rahmenAuswahl = new QGroupBox(QStringLiteral("Folgende Datensätze einlesen"), this);
    rahmenAuswahl->setObjectName(QStringLiteral("Frame2"));
    auto *auswahl = new QVBoxLayout(rahmenAuswahl);
    const QStringList arten{QStringLiteral("Stammdaten der Tiere"), QStringLiteral("MLP-Prüfungsergebnisse"),
                            QStringLiteral("Geburtenzugänge / Kälber"), QStringLiteral("Besamungen")};
    for (int i = 0; i < 4; ++i) {
        // The last argument ticks the box, so all four kinds start selected.
        m_stammauswahl[size_t(i)] = ankreuzfeld(QStringLiteral("stammauswahl(%1)").arg(i), arten.at(i), rahmenAuswahl, true);
        auswahl->addWidget(m_stammauswahl[size_t(i)]);
        // The animals are always read: any click ticks the first box again.
        connect(m_stammauswahl[size_t(i)], &QCheckBox::clicked, this, [this] { m_stammauswahl[0]->setChecked(true); });
    }
    rechts->addWidget(rahmenAuswahl);

    auto *format = new QButtonGroup(this);
    const QStringList formate{QStringLiteral("ADIS-Format"), QStringLiteral("HIT-Format")};
    for (int i = 0; i < 2; ++i) {
        auto *r = optionsfeld(QStringLiteral("optiadis(%1)").arg(i), formate.at(i), this);
        // Button ids follow formate: 0 is ADIS and 1 is HIT, which einlesen and optionenSpeichern
        // test through m_optiadis[1].
        format->addButton(r, i);
        m_optiadis[size_t(i)] = r;
        rechts->addWidget(r);
    }
    // The stored format is restored; any value other than Hit selects ADIS.
    m_optiadis[m_logik.gespeichertesFormat() == Einleseformat::Hit ? 1 : 0]->setChecked(true);
    m_konabgang = ankreuzfeld(QStringLiteral("konabgang"), QStringLiteral("Abgegangene Tiere auch miteinlesen"), this);
    // Ohne Betriebsprüfung starts ticked every time, while the ear-tag conversion starts from the
    // stored setting.
    m_konbetrieb = ankreuzfeld(QStringLiteral("konbetrieb"), QStringLiteral("Ohne Betriebsprüfung"), this, true);
    m_konlnr = ankreuzfeld(QStringLiteral("konlnr"), QStringLiteral("Lebensnummern der LKV in das DE-Format wandeln"),
                           this, m_logik.gespeicherteUmwandlung());
    rechts->addWidget(m_konabgang);
    rechts->addWidget(m_konbetrieb);
    rechts->addWidget(m_konlnr);
    rechts->addStretch();
    // The file lists take the width the options do not need.
    oben->addLayout(rechts);
    haupt->addLayout(oben);

    auto *hinweis = wertfeld(
        QStringLiteral("Label1"), QStringLiteral("Hinweis"), this,
        QStringLiteral("Hinweis: Alle Daten, die Sie einlesen, werden lediglich zum bestehenden Datenbestand dazuaddiert. "
                       "Ihre bisherigen Eintragungen (z.B. Bestandsbuch, Notizen, Trächtigkeitsprüfungen etc. bleiben alle "
                       "erhalten. Falls Sie den Bestand komplett neu einlesen möchten (und die alten Daten löschen "
                       "möchten), dann löschen Sie zuerst im Hauptmodul alle Tiere und lesen Sie danach die ADIS/ADR-Daten "
                       "ein."));
    hinweis->setFrameShape(QFrame::Box);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);

    m_meter = fortschrittsbalken(QStringLiteral("meter"), this);
    haupt->addWidget(m_meter);

    auto *einlesenKnopf = knopf(QStringLiteral("adreinlesen"), QStringLiteral("Datenbestand einlesen"), this);
    haupt->addLayout(knopfzeile(hilfeUndSchliessen(), {einlesenKnopf}));

    // Reacts only to a real change of folder, so selecting the shown folder again keeps the chosen
    // files.
    connect(m_verzeichnis->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        const QString ordner = m_ordnerModell->filePath(i);
        if (!ordner.isEmpty() && ordner != m_ordner)
            ordnerZeigen(ordner);
    });
    // Only the file name is kept; einlesen pairs it with m_ordner. Losing the current index
    // empties the choice.
    connect(m_dateiliste->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { m_datei = i.isValid() ? m_dateiModell->fileName(i) : QString(); });
    connect(m_dateiliste2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { m_datei2 = i.isValid() ? m_dateiModell->fileName(i) : QString(); });
    connect(m_nurAds, &QCheckBox::toggled, this, &KA_Adiseinlesen::filterSetzen);
    connect(einlesenKnopf, &QPushButton::clicked, this, &KA_Adiseinlesen::einlesen);

    // The filter is set before the first folder is shown, so the first listing already applies it.
    filterSetzen();
    // The dialog starts in the process's current directory.
    const QString start = QDir::currentPath();
    ordnerbaumOeffnen(m_verzeichnis, start);
    ordnerZeigen(start);
    // As large as the controls want (the folder tree wide enough for its names), within the screen.
    groesseSetzen(this, QSize(760, 420));
}

void KA_Adiseinlesen::filterSetzen()
{
    // QFileSystemModel matches name filters without regard to case: "ADR.ADS" passes "*.ads".
    m_dateiModell->setNameFilters(m_nurAds->isChecked() ? QStringList{QStringLiteral("*.ads")}
                                                        : QStringList{QStringLiteral("*")});
}

void KA_Adiseinlesen::ordnerZeigen(const QString &ordner)
{
    m_ordner = ordner;
    // Both file choices are cleared because they name files of the previous folder.
    m_datei.clear();
    m_datei2.clear();
    ordnerpfadZeigen(m_ordnerpfad, ordner);
    // setRootPath returns the folder's index, which both lists take as root because they share the
    // model.
    const QModelIndex wurzel = m_dateiModell->setRootPath(ordner);
    m_dateiliste->setRootIndex(wurzel);
    m_dateiliste2->setRootIndex(wurzel);
}

void KA_Adiseinlesen::dateienWaehlen(const QString &ordner, const QString &datei, const QString &datei2)
{
    const QString pfad = QFileInfo(ordner).absoluteFilePath();
    {
        // Blocked so the tree's currentChanged does not run ordnerZeigen a second time for the
        // same path.
        const QSignalBlocker block(m_verzeichnis->selectionModel());
        ordnerbaumOeffnen(m_verzeichnis, pfad);
    }
    ordnerZeigen(pfad);
    const QDir d(pfad);
    // Set after ordnerZeigen, which would otherwise clear them again.
    m_datei = datei;
    m_datei2 = datei2;
    if (!datei.isEmpty()) {
        // With the list's signals blocked, the given name stays in m_datei even when the model
        // yields no valid index for the path.
        const QSignalBlocker block(m_dateiliste->selectionModel());
        m_dateiliste->setCurrentIndex(m_dateiModell->index(d.filePath(datei)));
    }
    if (!datei2.isEmpty()) {
        const QSignalBlocker block(m_dateiliste2->selectionModel());
        m_dateiliste2->setCurrentIndex(m_dateiModell->index(d.filePath(datei2)));
    }
}

void KA_Adiseinlesen::einlesen()
{
    // The file names are relative to m_ordner; an empty m_datei2 means no second file.
    AdiseinlesenLogik::Auswahl auswahl{m_ordner, m_datei, m_datei2};
    HerdimportOptionen optionen;
    optionen.format = m_optiadis[1]->isChecked() ? Einleseformat::Hit : Einleseformat::Adis;
    optionen.mlp = m_stammauswahl[1]->isChecked();
    optionen.kalbungen = m_stammauswahl[2]->isChecked();
    optionen.besamungen = m_stammauswahl[3]->isChecked();
    optionen.abgegangene = m_konabgang->isChecked();
    optionen.ohneBetriebspruefung = m_konbetrieb->isChecked();
    optionen.deFormat = m_konlnr->isChecked();

    // The import runs without the event loop, so no input reaches the window meanwhile; the
    // progress bar paints itself at each step.
    const auto ausgang = m_logik.einlesen(
        auswahl, optionen,
        [this](int tiere) {
            // A maximum of at least 1 keeps the bar out of Qt's busy mode, which a range of 0 to 0
            // would start when no animal is counted.
            m_meter->setMaximum(qMax(1, tiere));
            m_meter->setValue(0);
            m_meter->setVisible(true);
            m_meter->repaint();
        },
        [this](int fertig, int) {
            // Clamped so a count beyond the announced total leaves the bar full instead of out of
            // range.
            m_meter->setValue(qMin(fertig, m_meter->maximum()));
            m_meter->repaint();
        });
    m_meter->setVisible(false);
    // When auswahl.datei2 comes back empty after the import while a second file was chosen, the
    // list selection is dropped too, so the list and m_datei2 agree.
    if (auswahl.datei2.isEmpty() && !m_datei2.isEmpty()) {
        m_datei2.clear();
        m_dateiliste2->selectionModel()->clear();
    }
    // The box shows the conversion setting as optionen holds it after the import.
    m_konlnr->setChecked(optionen.deFormat);
    if (ausgang == AdiseinlesenLogik::Ausgang::Beendet)
        // The program ends: the window closes without storing its slots.
        QDialog::done(QDialog::Accepted);
}

void KA_Adiseinlesen::optionenSpeichern()
{
    m_logik.einstellungenSpeichern(m_optiadis[1]->isChecked() ? Einleseformat::Hit : Einleseformat::Adis,
                                   m_konlnr->isChecked());
}

} // namespace kerfa::hitadis
