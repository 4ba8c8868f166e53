/*
 * A fixed-size dialog that draws a chart of the MLP tests of the herd grid's current animal, steps
 * to the previous or next female animal and prints itself. The constructor places the chart
 * surface, a checkbox and five buttons in twips and draws once. Each redraw reads the current
 * row's ID from the herd grid, fetches the data with mlpGrafikLesen, keeps it in m_daten and hands
 * the drawing to the surface. Printing asks the replaceable druckerWaehlen function for a printer
 * and paints a grab of the window onto one page.
 */
#include "kb_mlpgrafik.h"

#include "twipsflaeche.h"

#include "milkrecording/mlpgrafik.h"

#include "core/appcontext.h"
#include "core/db/database.h"
#include "core/herdgrid.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QCheckBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace kerfa::milkrecording {

namespace {

// Sizes in twips; twipsInPixelBei converts them to pixels. kKnopfOben is the shared top of the
// checkbox and the button row.
constexpr int kBreite = 9390;
constexpr int kHoehe = 6450;
constexpr int kKnopfOben = 5835;

} // namespace

// A null result makes druckenGeklickt show its message instead of printing.
std::unique_ptr<QPrinter> standarddrucker()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

KB_MLPGrafik::KB_MLPGrafik(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("KB_MLPGrafik"));
    setWindowTitle(QStringLiteral("Grafische Auswertung der MLP-Messungen"));
    // Escape rejects, "&Schließen" accepts; nothing is stored.
    setSchliessergebnis(QDialog::Rejected);
    // Fixed frame without minimise, maximise or close box: "&Schließen" ends it.
    setFixedSize(twipsInPixelBei(this, kBreite), twipsInPixelBei(this, kHoehe));

    m_bild = new Twipsflaeche(kChartBreite, kChartHoehe, this);
    m_bild->setObjectName(QStringLiteral("bild"));
    m_bild->setAccessibleName(QStringLiteral("Grafik der MLP-Messungen"));
    // Only the top left corner is used, so the zero width and height do not matter.
    m_bild->move(twipsRechteck(this, 90, 60, 0, 0).topLeft());

    m_kon = new QCheckBox(QStringLiteral("Nur Milchmengen > 0 kg"), this);
    m_kon->setObjectName(QStringLiteral("kon"));
    m_kon->setAccessibleName(m_kon->text());
    m_kon->setChecked(true);
    m_kon->setGeometry(twipsRechteck(this, 90, kKnopfOben, 2700, 330));
    // Toggling the filter redraws at once, with the new state passed to mlpGrafikLesen.
    connect(m_kon, &QCheckBox::clicked, this, &KB_MLPGrafik::zeichnen);

    const struct { const char *name; const char *text; } knoepfe[] = {
        {"nächster(0)", "&Vorheriger"}, {"nächster(1)", "&Nächster"}, {"hilfe", "&Hilfe"},
        {"comdrucken", "&Drucken"},     {"beenden", "&Schließen"}};
    // Each button is 1180 twips wide and the next starts 1270 later, which leaves a 90-twip gap.
    // The fifth starts at 2850 + 4 × 1270 = 7930 and ends at 9110, inside the 9390-twip width.
    int links = 2850;
    QList<QPushButton *> b;
    for (const auto &k : knoepfe) {
        QPushButton *p = knopf(QString::fromUtf8(k.name), QString::fromUtf8(k.text), this);
        p->setGeometry(twipsRechteck(this, links, kKnopfOben, 1180, 330));
        links += 1270;
        b << p;
    }
    // Indexes into b follow the order of knoepfe: 0 previous, 1 next, 2 help, 3 print, 4 close.
    connect(b.at(0), &QPushButton::clicked, this, [this] { schritt(0); });
    connect(b.at(1), &QPushButton::clicked, this, [this] { schritt(1); });
    connect(b.at(2), &QPushButton::clicked, this, [this] {
        if (hilfeAnzeigen)
            hilfeAnzeigen();
        else
            output::hilfeZeigen(m_ctx, QStringLiteral("KB_MLPGrafik"), this);
        zeichnen();
    });
    connect(b.at(3), &QPushButton::clicked, this, &KB_MLPGrafik::druckenGeklickt);
    connect(b.at(4), &QPushButton::clicked, this, &QDialog::accept);
    alsSchliessknopf(b.at(4));

    // The default printer is the default; a later assignment by the opener replaces it.
    druckerWaehlen = standarddrucker;
    zeichnen();
}

KB_MLPGrafik::~KB_MLPGrafik() = default;

void KB_MLPGrafik::zeichnen()
{
    MlpGrafikDaten daten;
    // Without a herd grid or a database, or with an ID that does not convert, daten stays
    // default-constructed and an empty chart is drawn.
    if (m_ctx.herdGrid && m_ctx.db) {
        bool ok = false;
        const qint64 id = m_ctx.herdGrid->current(QStringLiteral("ID")).toLongLong(&ok);
        // A failed read leaves the frame without curves; the chart never reports an error.
        if (ok) {
            try {
                daten = mlpGrafikLesen(*m_ctx.db, id, m_kon->isChecked());
            } catch (const db::DbError &) {
                daten = {};
            }
        }
    }
    // Stored before drawing, so daten() reports exactly what the surface shows.
    m_daten = daten;
    m_bild->zeichnen(mlpGrafikZeichnung(m_daten));
}

void KB_MLPGrafik::schritt(int richtung)
{
    // The redraw below runs even without a herd grid, on the same animal.
    if (m_ctx.herdGrid)
        weiblichesTierWechseln(*m_ctx.herdGrid, richtung);
    zeichnen();
}

bool KB_MLPGrafik::drucken(QPrinter &drucker)
{
    // Grabbed before the painter opens the printer, so the image is the window as shown.
    const QPixmap bild = grab();
    QPainter p;
    if (!p.begin(&drucker)) {
        m_ctx.ui->message(QStringLiteral("Die Grafik konnte nicht gedruckt werden: der Drucker lässt sich nicht öffnen."),
                          Ui::Icon::Warning);
        return false;
    }
    // One page: the image as large as the page allows, its proportions kept, top left.
    const QRect seite = p.viewport();
    QSize groesse = bild.size();
    // Example: an 800×600 grab on a 4800×7000 viewport becomes 4800×3600.
    groesse.scale(seite.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(seite.topLeft(), groesse), bild);
    return p.end();
}

void KB_MLPGrafik::druckenGeklickt()
{
    // An empty druckerWaehlen counts as no printer.
    std::unique_ptr<QPrinter> drucker = druckerWaehlen ? druckerWaehlen() : nullptr;
    if (!drucker) {
        m_ctx.ui->message(QStringLiteral("Es ist kein Drucker eingerichtet. Die Grafik kann nicht gedruckt werden."),
                          Ui::Icon::Information);
        return;
    }
    drucken(*drucker);
}

} // namespace kerfa::milkrecording
