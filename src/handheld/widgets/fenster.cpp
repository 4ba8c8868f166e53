/*
 * Builds two modal dialogs that run a two-step exchange of herd data with a Pocket-PC through a
 * DeviceTransfer. The export dialog collects an animal selection and a sort order. Its step 1
 * creates the export files and drives a progress bar, and its step 2 passes the folder text on.
 * The import dialog copies files from that folder, lists the import files found, and books them,
 * optionally with only one booking per measure, day and animal. Each dialog owns a logic object
 * built over the same context and transfer, passes the user's choices to it, and hands the folder
 * text back through optionenSpeichern.
 */
#include "fenster.h"

#include "handheld/geraetetransfer.h"
#include "handheld/pocketexport.h"
#include "handheld/pocketimport.h"

#include "core/appcontext.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"
#include "output/widgets/ausgabe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kerfa::handheld {

namespace {

// Shared window flags for both dialogs. CustomizeWindowHint with only WindowTitleHint leaves a
// bare title bar with no system-menu or close buttons, so the dialogs close through their own
// buttons. The fixed-size hint keeps the layout from being resized on Windows.
constexpr Qt::WindowFlags Rahmen = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// The framed explanation of a step.
QLabel *erklaerung(const QString &name, const QString &text, QWidget *parent)
{
    // Word wrap and a box frame let the long step texts break to the column width and stand apart
    // from the buttons around them.
    auto *l = textanzeige(name, text, parent);
    l->setWordWrap(true);
    l->setFrameShape(QFrame::Box);
    return l;
}

// One caption shared by both dialogs, used both as the folder field's name and as the text of its
// label.
QString ordnerBeschriftung()
{
    return QStringLiteral("Installationsordner von Pocket-Kerfa");
}

} // namespace

// ---------------------------------------------------------------- KA_Pocketexport

KA_Pocketexport::KA_Pocketexport(AppContext &ctx, DeviceTransfer &transfer, QWidget *parent)
    : Grundfenster(ctx, parent, Rahmen), m_ctx(ctx), m_logik(std::make_unique<PocketexportLogik>(ctx, transfer))
{
    // The object name is the same key under which fensterRegistrieren registers this window.
    setObjectName(QStringLiteral("KA_Pocketexport"));
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Daten an einen Windows-Pocket-PC exportieren"));
    setModal(true);

    auto *auswahl = new QGroupBox(QStringLiteral("Tier-Auswahl"), this);
    auswahl->setObjectName(QStringLiteral("rahmen_tierauswahl"));
    auto *auswahlLayout = new QVBoxLayout(auswahl);
    // The position in this array is the value tierauswahl returns, and the object names carry the
    // same index.
    const QString tiertexte[5] = {QStringLiteral("Alle Tiere im Bestand (ohne Abgangsdatum)"),
                                  QStringLiteral("Selektierte Tiere"),
                                  QStringLiteral("Alle weiblichen Tiere im Bestand"),
                                  QStringLiteral("Alle männlichen Tiere im Bestand"),
                                  QStringLiteral("Alle Kühe im Bestand")};
    for (int i = 0; i < 5; ++i) {
        m_tieraus[i] = optionsfeld(QStringLiteral("optitieraus(%1)").arg(i), tiertexte[i], auswahl);
        auswahlLayout->addWidget(m_tieraus[i]);
    }
    // The buttons share the group box as parent, so Qt makes them mutually exclusive. Checking the
    // first one here means exactly one is checked from the start.
    m_tieraus[0]->setChecked(true);

    auto *sortierung = new QGroupBox(QStringLiteral("Export sortiert nach..."), this);
    sortierung->setObjectName(QStringLiteral("rahmen_sortierung"));
    auto *sortLayout = new QVBoxLayout(sortierung);
    const QString sorttexte[3] = {QStringLiteral("Lebensnummer"), QStringLiteral("Name"), QStringLiteral("Stall/Platz")};
    for (int i = 0; i < 3; ++i) {
        m_sort[i] = optionsfeld(QStringLiteral("optisort(%1)").arg(i), sorttexte[i], sortierung);
        sortLayout->addWidget(m_sort[i]);
    }
    // The logic's default is used directly as an array index, so it must lie in 0..2.
    m_sort[m_logik->sortierungVorgabe()]->setChecked(true);

    auto *schritt1 = knopf(QStringLiteral("ok(0)"), QStringLiteral("Export Schritt 1"), this);
    m_meter = fortschrittsbalken(QStringLiteral("meter"), this, QStringLiteral("Fortschritt des Exports"));
    auto *schritt2 = knopf(QStringLiteral("ok(1)"), QStringLiteral("Export Schritt 2"), this);
    m_t = eingabefeld(QStringLiteral("t"), ordnerBeschriftung(), this);
    // The folder field starts with the logic's stored or default folder, not with the fixed
    // standard folder.
    m_t->setText(m_logik->ordnerVorgabe());
    auto *standard = knopf(QStringLiteral("standard"), QStringLiteral("Standard"), this);
    const auto hilfeSchliessen = hilfeUndSchliessen();

    auto *text1 = erklaerung(
        QStringLiteral("text_schritt1"),
        QStringLiteral("Erstellen der Export-Dateien. Diese enden mit der Dateikennung *.P90 und werden im "
                       "Installationsverzeichnis von Kerfa 9.0 abgelegt. Alte Export- oder Import-Dateien werden "
                       "vorher gelöscht. D.h. der letzte Import muss unbedingt abgeschlossen worden sein!"),
        this);
    auto *text2 = erklaerung(
        QStringLiteral("text_schritt2"),
        QStringLiteral("Kopieren der Export-Daten auf Ihren Pocket-PC. Die Verbindung zum Pocket-PC muß mit "
                       "Active-Sync hergestellt worden sein (dies geschieht in der Regel durch das einstecken des "
                       "Pocket in die USB-Schnittstelle automatisch. Sie können die Daten mit der Endung *.P90 auch "
                       "mit dem Windows-Explorer in das Installationsverzeicbnis auf den Pocket-PC kopieren."),
        this);
    auto *wichtig = erklaerung(
        QStringLiteral("text_wichtig"),
        QStringLiteral("WICHTIG!!! Das Programm Pocket-Kerfa muss auf dem Pocket-PC installiert sein. Das Programm "
                       "Pocket-Kerfa darf auf dem Pocket nicht gestartet sein (also ggf. vor dem Export Pocket-Kerfa "
                       "auf dem Pocket-PC beenden). Falls Sie Pocket-Kerfa auf dem Pocket-PC nicht standardmäßig "
                       "installiert haben, dann tragen Sie in die Ordnerzeile das Installationsverzeichnis ein, in "
                       "dem Pocket-Kerfa installiert wurden. Bei einer Standard-Installation brauchen Sie nichts zu "
                       "ändern."),
        this);
    // A QLabel paints its palette's Window colour only when autoFillBackground is set. Without it,
    // the light red warning background would not show.
    wichtig->setAutoFillBackground(true);
    QPalette rot = wichtig->palette();
    rot.setColor(QPalette::Window, QColor(255, 200, 200));
    rot.setColor(QPalette::WindowText, Qt::black);
    wichtig->setPalette(rot);

    // The grid has two columns. The left one spans rows 0 and 1 with the two option boxes. On the
    // right, row 0 holds the warning and row 1 holds the step buttons, texts and folder row. Row 2
    // holds the button bar across both columns.
    auto *raster = new QGridLayout(this);
    auto *links = new QVBoxLayout;
    links->addWidget(auswahl);
    links->addWidget(sortierung);
    links->addStretch();
    raster->addLayout(links, 0, 0, 2, 1);
    raster->addWidget(wichtig, 0, 1);
    auto *rechts = new QVBoxLayout;
    auto *zeile1 = new QHBoxLayout;
    zeile1->addWidget(schritt1);
    zeile1->addWidget(m_meter, 1);
    rechts->addLayout(zeile1);
    rechts->addWidget(text1);
    rechts->addWidget(schritt2);
    rechts->addWidget(text2);
    rechts->addWidget(beschriftung(ordnerBeschriftung(), m_t, this));
    auto *zeileOrdner = new QHBoxLayout;
    zeileOrdner->addWidget(m_t, 1);
    zeileOrdner->addWidget(standard);
    rechts->addLayout(zeileOrdner);
    raster->addLayout(rechts, 1, 1);
    raster->addLayout(knopfzeile(hilfeSchliessen), 2, 0, 1, 2);

    // Button "ok(0)" runs export step 1 and "ok(1)" runs step 2. The Standard button replaces any
    // typed folder with the logic's fixed standard folder.
    connect(schritt1, &QPushButton::clicked, this, [this] { pocketexportieren(0); });
    connect(schritt2, &QPushButton::clicked, this, [this] { pocketexportieren(1); });
    connect(standard, &QPushButton::clicked, this, [this] { m_t->setText(PocketexportLogik::standardordner()); });
}

KA_Pocketexport::~KA_Pocketexport() = default;

// Returns the index of the checked animal option. The fallback 0 is the same as the initial
// choice.
int KA_Pocketexport::tierauswahl() const
{
    for (int i = 0; i < 5; ++i)
        if (m_tieraus[i]->isChecked())
            return i;
    return 0;
}

// Returns the index of the checked sort option. The fallback 0 applies only if no button is
// checked, and it may differ from the logic's default.
int KA_Pocketexport::sortierung() const
{
    for (int i = 0; i < 3; ++i)
        if (m_sort[i]->isChecked())
            return i;
    return 0;
}

// Only the value 1 runs step 2 with the folder text. Every other value runs step 1.
void KA_Pocketexport::pocketexportieren(int schritt)
{
    if (schritt == 1) {
        m_logik->schritt2(m_t->text());
        return;
    }
    // The bar is reset and shown for the duration of schritt1, then reset and hidden as soon as
    // the call returns.
    m_meter->setValue(0);
    m_meter->setVisible(true);
    // The maximum is set before the value because QProgressBar ignores a value outside its range.
    // For example, with an old maximum of 100, a report of 150 of 200 would be dropped unless the
    // maximum became 200 first.
    m_logik->schritt1(tierauswahl(), sortierung(), [this](int erledigt, int gesamt) {
        m_meter->setMaximum(gesamt);
        m_meter->setValue(erledigt);
    });
    m_meter->setValue(0);
    m_meter->setVisible(false);
}

void KA_Pocketexport::beenden()
{
    fensterSchliessen();
}

void KA_Pocketexport::optionenSpeichern()
{
    // Hands the folder text, as it currently stands, to the logic's schliessen.
    m_logik->schliessen(m_t->text());
}

// ---------------------------------------------------------------- KA_Pocketimport

KA_Pocketimport::KA_Pocketimport(AppContext &ctx, DeviceTransfer &transfer, QWidget *parent)
    : Grundfenster(ctx, parent, Rahmen), m_ctx(ctx), m_logik(std::make_unique<PocketimportLogik>(ctx, transfer))
{
    // The object name matches the key registered for this window in fensterRegistrieren.
    setObjectName(QStringLiteral("KA_Pocketimport"));
    setSchliessergebnis(QDialog::Rejected);
    setWindowTitle(QStringLiteral("Datenimport vom Pocket-PC"));
    setModal(true);

    auto *schritt1 = knopf(QStringLiteral("ok(0)"), QStringLiteral("Import Schritt 1"), this);
    auto *schritt2 = knopf(QStringLiteral("ok(1)"), QStringLiteral("Import Schritt 2"), this);
    const QString listentitel = QStringLiteral("Vorhandene Import-Dateien");
    m_list1 = listenfeld(QStringLiteral("List1"), listentitel, this);
    m_koneindatum = ankreuzfeld(QStringLiteral("koneindatum"),
                                QStringLiteral("Je Maßnahme, Tag und Tier nur eine Buchung zulassen"), this, true);
    m_t = eingabefeld(QStringLiteral("t"), ordnerBeschriftung(), this);
    m_t->setText(m_logik->ordnerVorgabe());
    auto *standard = knopf(QStringLiteral("standard"), QStringLiteral("Standard"), this);
    const auto hilfeSchliessen = hilfeUndSchliessen({QStringLiteral("cmdschließen")});

    auto *text1 = erklaerung(
        QStringLiteral("text_schritt1"),
        QStringLiteral("Kopieren der Import-Daten auf Ihren Home-PC. Die Verbindung zum Pocket-PC muß mit Active-Sync "
                       "hergestellt worden sein (dies geschieht in der Regel durch das einstecken des Pocket in die "
                       "USB-Schnittstelle automatisch). Sie können die Daten mit der Endung *.P90 auch mit dem "
                       "Windows-Explorer in das Installationsverzeicbnis vom Installationsverzeichnis des Pocket-PC in "
                       "das Installationsverzeichnis des Home-PC's kopieren."),
        this);
    auto *text2 = erklaerung(
        QStringLiteral("text_schritt2"),
        QStringLiteral("Importieren der eingelesenen Dateien in die Datenbasis von Kerfa 9.0 - WICHTIG: Sie sollten "
                       "rechts das Feld 'Je Maßnahme, Tag nur Tier und eine Buchung zulassen' aktivieren, um "
                       "versehentliche Doppelimporte zu vermeiden. Der Nachteil ist, daß wenn Sie bei einem Tier an "
                       "einem Tag und einer Maßnahme zwei oder mehr Buchungen vorgenommen haben (kann eigentlich nur "
                       "bei den Behandlunen der Fall sein), dann wird nur eine Buchung akzeptiert."),
        this);

    // The left column holds the two step buttons with their explanations. The right column holds
    // the file list, the checkbox and the folder row, and the button bar spans both columns below.
    auto *raster = new QGridLayout(this);
    auto *links = new QVBoxLayout;
    links->addWidget(schritt1);
    links->addWidget(text1);
    links->addWidget(schritt2);
    links->addWidget(text2);
    raster->addLayout(links, 0, 0);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(beschriftung(listentitel, m_list1, this));
    rechts->addWidget(m_list1, 1);
    rechts->addWidget(m_koneindatum);
    rechts->addWidget(beschriftung(ordnerBeschriftung(), m_t, this));
    auto *zeileOrdner = new QHBoxLayout;
    zeileOrdner->addWidget(m_t, 1);
    zeileOrdner->addWidget(standard);
    rechts->addLayout(zeileOrdner);
    raster->addLayout(rechts, 0, 1);
    raster->addLayout(knopfzeile(hilfeSchliessen), 1, 0, 1, 2);

    connect(schritt1, &QPushButton::clicked, this, [this] { pocketimportieren(0); });
    connect(schritt2, &QPushButton::clicked, this, [this] { pocketimportieren(1); });
    connect(standard, &QPushButton::clicked, this, [this] { m_t->setText(PocketimportLogik::standardordner()); });

    // Fills the list at construction, so import files already present show before any step is run.
    importdateienlisten();
}

KA_Pocketimport::~KA_Pocketimport() = default;

void KA_Pocketimport::importdateienlisten()
{
    // Clearing first keeps repeated refreshes from appending duplicate entries.
    m_list1->clear();
    m_list1->addItems(m_logik->importdateienlisten());
}

void KA_Pocketimport::pocketimportieren(int schritt)
{
    // Step 0 copies from the folder typed in the field. Every other value runs step 2.
    if (schritt == 0) {
        m_logik->schritt1(m_t->text());
        // The copy has ended when the step returns, so the list can show what arrived.
        importdateienlisten();
        return;
    }
    // The checkbox state goes to step 2, and the list is refreshed whatever the result.
    const auto ergebnis = m_logik->schritt2(m_koneindatum->isChecked());
    importdateienlisten();
    // Any result other than Gebucht leaves the dialog open, so the user can correct the situation
    // and try again.
    if (ergebnis != PocketimportLogik::Schritt2::Gebucht)
        return;
    // The protocol is shown, parented to this dialog, only when the logic reports one ready, and
    // before the dialog closes.
    if (m_logik->protokollBereit())
        output::textausgabeZeigen(m_ctx, this);
    schliessen();
}

void KA_Pocketimport::schliessen()
{
    fensterSchliessen();
}

void KA_Pocketimport::optionenSpeichern()
{
    // Hands the folder text to the logic's schliessen, as the export dialog does.
    m_logik->schliessen(m_t->text());
}

// ---------------------------------------------------------------- registration

void pocketexportZeigen(AppContext &ctx, QWidget *parent)
{
    // The transfer lives on the stack, and exec blocks until the dialog closes. The transfer
    // therefore outlives the dialog and the logic object, which take it by reference.
    OrdnerTransfer transfer(ctx);
    KA_Pocketexport w(ctx, transfer, parent);
    w.exec();
}

void pocketimportZeigen(AppContext &ctx, QWidget *parent)
{
    // Same lifetime rule as for the export: the transfer must outlive the blocking exec call.
    OrdnerTransfer transfer(ctx);
    KA_Pocketimport w(ctx, transfer, parent);
    w.exec();
}

} // namespace kerfa::handheld
