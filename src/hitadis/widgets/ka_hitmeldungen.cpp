/*
 * Builds the read-only window for HIT notices: a text pane for the explanation and four lists in a
 * two-by-two grid, one list per notice file, all using one fixed-pitch font. aktualisieren reads
 * the notice folder through hitmeldungenLesen, refills the lists from each file's lines, sets the
 * explanation text and then reports an unknown folder or any findings through the context's Ui.
 * Nothing is written back.
 */
#include "ka_hitmeldungen.h"

#include "hitadis/hitmeldungen.h"

#include "core/appcontext.h"
#include "core/hitmeldung.h"
#include "core/ui.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::hitadis {

KA_Hitmeldungen::KA_Hitmeldungen(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KA_Hitmeldungen"));
    setWindowTitle(QStringLiteral("Meldungen HIT (Geburtenzugänge, Tierab- und zugänge)"));
    setAccessibleName(windowTitle());
    // Escape rejects; "&Schließen" accepts. Nothing is stored.
    setSchliessergebnis(QDialog::Rejected);

    m_t = new QPlainTextEdit(this);
    m_t->setObjectName(QStringLiteral("t"));
    m_t->setAccessibleName(QStringLiteral("Hinweise"));
    m_t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The notices are fixed-width records; the system's fixed-pitch font keeps their columns.
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // This QFont value is handed to each of the four lists below, so all of them get the same
    // 8.25-point size.
    schrift.setPointSizeF(8.25);
    const QStringList ueberschriften = {QStringLiteral("Geburtenzugänge"), QStringLiteral("Zugänge"),
                                        QStringLiteral("Abgänge"), QStringLiteral("Tod")};
    auto *raster = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(ueberschriften.at(i), this);
        auto *li = new QListWidget(this);
        li->setObjectName(QStringLiteral("li(%1)").arg(i));
        li->setAccessibleName(ueberschriften.at(i));
        li->setFont(schrift);
        label->setBuddy(li);
        // The index gives row and column: i=0 puts the label in row 0 and the list in row 1 of
        // column 0; i=3 puts them in rows 2 and 3 of column 1.
        raster->addWidget(label, (i / 2) * 2, i % 2);
        raster->addWidget(li, (i / 2) * 2 + 1, i % 2);
        m_li.append(li);
    }

    m_beenden = new QPushButton(QStringLiteral("&Schließen"), this);
    m_beenden->setObjectName(QStringLiteral("beenden"));
    m_beenden->setAccessibleName(QStringLiteral("Schließen"));
    connect(m_beenden, &QPushButton::clicked, this, &QDialog::accept);
    alsSchliessknopf(m_beenden);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_t, 1);
    // With stretch 1 against 2, the lists get twice the extra height that the text pane gets.
    layout->addLayout(raster, 2);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_beenden);
    layout->addLayout(knoepfe);
    resize(760, 620);
}

void KA_Hitmeldungen::aktualisieren()
{
    const Meldungsuebersicht u = hitmeldungenLesen(m_ctx.HitMeldeordner);
    const QString &zb = m_ctx.Zeilenumbruch;
    if (u.ordnerBekannt) {
        // The loop is bounded by both counts, so if the result holds fewer files than there are
        // lists, the remaining lists keep their old lines; with an unknown folder all four lists
        // stay as they were.
        for (int i = 0; i < m_li.size() && i < u.dateien.size(); ++i) {
            m_li[i]->clear();
            m_li[i]->addItems(u.dateien.at(i).zeilen);
        }
    }
    // The explanation is set whether or not the folder is known.
    m_t->setPlainText(erklaerungstext(zb));
    // Without a Ui both messages are skipped; with one, the missing-folder notice and the warning
    // can appear one after the other.
    if (!u.ordnerBekannt && m_ctx.ui)
        m_ctx.ui->message(ordnerFehltText(zb, haitierIniPfad()), Ui::Icon::Information);
    if (!u.befunde.isEmpty() && m_ctx.ui)
        m_ctx.ui->message(u.befunde.message({}, zb), Ui::Icon::Warning);
}

} // namespace kerfa::hitadis
