/*
 * Shows the installed version beside the server's version and the server's change text, and leaves
 * all fetching to the UpdatemanagerLogik member. The constructor wires two callbacks into the
 * logic, gelesen and fehlgeschlagen, which write the results into the labels and the text box.
 * pruefen starts the logic's check and brackets it with the m_laeuft flag. While that flag is set,
 * pruefen refuses a second run, and closeEvent and done drop any close request. Otherwise done
 * tells the logic to close before the dialog ends.
 */
#include "kv_updatemanager.h"

#include "core/appcontext.h"
#include "core/widgets/steuerelemente.h"
#include "core/widgets/windowregistry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kerfa::maintenance {

namespace {

// A version number: a value display in bold blue that the mouse can select.
QLabel *versionsanzeige(const QString &name, const QString &beschreibung, QWidget *parent)
{
    // Starts from the shared value field and changes only the font weight, the text colour and
    // mouse selection, so the version can be copied.
    auto *l = wertfeld(name, beschreibung, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Placeholder shown before the first result, and again at each new check the logic has not yet
// finished.
const QString entwurfstext = QStringLiteral("Daten werden aus dem Internet eingelesen (sofern eine Verbindung besteht)...");

} // namespace

KV_Updatemanager::KV_Updatemanager(AppContext &ctx, QWidget *parent, UpdateAdressen adressen, Abrufgrenzen grenzen)
    : Grundfenster(ctx, parent, {}), m_ctx(ctx), m_logik(ctx, std::move(adressen), grenzen)
{
    setObjectName(QStringLiteral("KV_Updatemanager"));
    setWindowTitle(QStringLiteral("Update-Manager"));
    setModal(true);
    setSchliessergebnis(QDialog::Rejected);
    setAktivierungNachAnzeige(true);

    auto *label0 = bezeichnungsfeld(QStringLiteral("Label1(0)"), QStringLiteral("Ihre Version:"), this);
    auto *label1 = bezeichnungsfeld(QStringLiteral("Label1(1)"), QStringLiteral("Aktuell verfügbare Version:"), this);
    auto *label2 = bezeichnungsfeld(QStringLiteral("Label1(2)"), QStringLiteral("Die letzten Änderungen:"), this);
    label0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelakt0 = versionsanzeige(QStringLiteral("labelakt(0)"), QStringLiteral("Ihre Version"), this);
    m_labelakt1 = versionsanzeige(QStringLiteral("labelakt(1)"), QStringLiteral("Aktuell verfügbare Version"), this);
    // The own version comes from the eigeneVersion constant, not from the server, so it is set
    // once here.
    m_labelakt0->setText(QString::fromUtf16(eigeneVersion));

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAccessibleName(QStringLiteral("Die letzten Änderungen"));
    m_text1->setReadOnly(true);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A fixed-pitch font for the change text; the TypeWriter hint lets Qt fall back to another
    // monospace font when Courier New is missing.
    QFont schrift(QStringLiteral("Courier New"), 9);
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    m_text1->setFont(schrift);
    m_text1->setPlainText(entwurfstext + m_ctx.Zeilenumbruch);
    label2->setBuddy(m_text1);

    auto *schliessen = knopf(QStringLiteral("cmdschliessen"), QStringLiteral("Schließen"), this);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    alsSchliessknopf(schliessen);

    auto *raster = new QGridLayout(this);
    raster->addWidget(label0, 0, 0);
    raster->addWidget(m_labelakt0, 0, 1);
    raster->addWidget(label1, 1, 0);
    raster->addWidget(m_labelakt1, 1, 1);
    raster->setColumnStretch(1, 1);
    raster->addWidget(label2, 2, 0, 1, 2);
    raster->addWidget(m_text1, 3, 0, 1, 2);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(schliessen);
    raster->addLayout(unten, 4, 0, 1, 2);
    resize(560, 380);

    // Both callbacks read their results back from the logic. They are set only after all widgets
    // exist, because they write into m_labelakt1 and m_text1.
    m_logik.gelesen = [this] {
        m_labelakt1->setText(m_logik.serverVersion());
        m_text1->setPlainText(m_logik.text());
    };
    // A failed check says so where the window said that the data are being read.
    m_logik.fehlgeschlagen = [this] { m_text1->setPlainText(m_logik.fehlertext()); };
}

UpdatemanagerLogik::Ergebnis KV_Updatemanager::pruefen()
{
    // A second call while a check runs returns Uebersprungen without touching the logic.
    if (m_laeuft)
        return UpdatemanagerLogik::Ergebnis::Uebersprungen;
    m_laeuft = true;
    // When erledigt() is true, the text box keeps what it shows instead of going back to the
    // placeholder.
    if (!m_logik.erledigt())
        m_text1->setPlainText(entwurfstext + m_ctx.Zeilenumbruch);
    const auto ergebnis = m_logik.pruefen();
    // The flag is cleared after the synchronous check returns, which makes closing possible again.
    m_laeuft = false;
    return ergebnis;
}

void KV_Updatemanager::closeEvent(QCloseEvent *event)
{
    // The transfer blocks the window: it cannot be closed before the answer or the time-out.
    if (m_laeuft) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void KV_Updatemanager::done(int r)
{
    if (m_laeuft)
        return;
    // Reached only when no check is running; the logic is closed before QDialog::done ends the
    // dialog.
    m_logik.schliessen();
    QDialog::done(r);
}

} // namespace kerfa::maintenance
