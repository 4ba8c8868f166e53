/*
 * Shows and edits one year's farm diary in a plain-text editor under a large year heading.
 * tagebuchladen reads the year's file through TagebuchLogik and clears the document's modified
 * mark; tagebuchspeichern writes only when that mark is set. Changing the year and closing both
 * save first, and a failed save keeps the current text shown. listen hands heading and text to the
 * logic and opens the text output when it wrote one.
 */
#include "kv_tagebuch.h"

#include "core/appcontext.h"
#include "core/ui.h"
#include "core/widgets/steuerelemente.h"
#include "output/widgets/ausgabe.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kerfa::bookkeeping {

// The start year is fixed before any widget, so the heading and the first load both use it.
KV_Tagebuch::KV_Tagebuch(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent),
      m_ctx(ctx), m_jahr(TagebuchLogik::startjahr(ctx)), m_ueberschrift(new QLabel(this)), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("KV_Tagebuch"));
    setWindowTitle(QStringLiteral("Betriebs-Tagebuch"));
    setModal(true);

    m_ueberschrift->setObjectName(QStringLiteral("jahr"));
    m_ueberschrift->setAlignment(Qt::AlignCenter);
    QFont gross = m_ueberschrift->font();
    // The heading's font is enlarged 1.6 times and set bold.
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    m_ueberschrift->setFont(gross);
    m_text->setObjectName(QStringLiteral("t"));
    m_text->setAccessibleName(QStringLiteral("Tagebuchtext"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // No wrapping, so lines in the fixed-pitch font keep their columns.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *vorher = knopf(QStringLiteral("nächster(0)"), QStringLiteral("Vorheriges Jahr"), this);
    auto *naechst = knopf(QStringLiteral("nächster(1)"), QStringLiteral("Nächstes Jahr"), this);
    auto *listenKnopf = knopf(QStringLiteral("listen"), QStringLiteral("Listen"), this);
    const auto [hilfe, ok] = hilfeUndSchliessen({QStringLiteral("ok"), QStringLiteral("Schließen"), QStringLiteral("Hilfe"), true});
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(vorher);
    knoepfe->addWidget(naechst);
    knoepfe->addStretch();
    knoepfe->addWidget(listenKnopf);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(hilfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_ueberschrift);
    layout->addWidget(m_text, 1);
    layout->addLayout(knoepfe);
    connect(vorher, &QPushButton::clicked, this, [this] { tagebuchjahrwechseln(0); });
    connect(naechst, &QPushButton::clicked, this, [this] { tagebuchjahrwechseln(1); });
    connect(listenKnopf, &QPushButton::clicked, this, &KV_Tagebuch::listen);

    // The heading is set before the load, so a load warning appears under the right year.
    m_ueberschrift->setText(TagebuchLogik::ueberschrift(m_jahr));
    tagebuchladen();
    resize(760, 560);
}

bool KV_Tagebuch::geaendert() const
{
    // The document's own mark: typing, pasting, cutting, dropping and undo all set it.
    return m_text->document()->isModified();
}

void KV_Tagebuch::tagebuchladen()
{
    // The text read is shown even when part was unreadable; befunde lists the problems and, when
    // not empty, is shown as a warning afterwards.
    const TagebuchGelesen g = TagebuchLogik::laden(TagebuchLogik::dateipfad(m_ctx, m_jahr));
    m_text->setPlainText(g.text);
    // Cleared so a freshly loaded text counts as unchanged and is not written back on the next
    // year change or close.
    m_text->document()->setModified(false);
    if (!g.befunde.isEmpty())
        m_ctx.ui->message(g.befunde.message(QStringLiteral("Das Tagebuch %1 ist nicht vollständig lesbar:").arg(m_jahr),
                                            m_ctx.Zeilenumbruch),
                          Ui::Icon::Warning);
}

bool KV_Tagebuch::tagebuchspeichern()
{
    // Unchanged text counts as saved, with no write.
    if (!geaendert())
        return true;
    const QString text = m_text->toPlainText();
    // The user is told which characters will turn into "?", and the save goes on.
    const QString fremd = TagebuchLogik::nichtDarstellbar(text);
    if (!fremd.isEmpty())
        m_ctx.ui->message(QStringLiteral("Diese Zeichen können im Tagebuch nicht gespeichert werden und werden durch "
                                         "\"?\" ersetzt: ")
                              + fremd,
                          Ui::Icon::Information);
    QString fehler;
    if (!TagebuchLogik::speichern(TagebuchLogik::dateipfad(m_ctx, m_jahr), text, &fehler)) {
        m_ctx.ui->message(QStringLiteral("Das Tagebuch %1 konnte nicht gespeichert werden.").arg(m_jahr)
                              + m_ctx.Zeilenumbruch + m_ctx.Zeilenumbruch + fehler,
                          Ui::Icon::Critical);
        // The modified mark stays set, so the next year change or close tries again.
        return false;
    }
    m_text->document()->setModified(false);
    return true;
}

void KV_Tagebuch::tagebuchjahrwechseln(int richtung)
{
    // A text that could not be saved stays shown, so that nothing typed is lost.
    if (!tagebuchspeichern())
        return;
    // An empty result leaves year and text as they are.
    const auto neu = TagebuchLogik::jahrWechseln(m_jahr, richtung);
    if (!neu)
        return;
    m_jahr = *neu;
    m_ueberschrift->setText(TagebuchLogik::ueberschrift(m_jahr));
    tagebuchladen();
}

void KV_Tagebuch::listen()
{
    // The text output opens only when the logic reports that it wrote the list.
    if (TagebuchLogik::listen(m_ctx, m_ueberschrift->text(), m_text->toPlainText()))
        output::textausgabeZeigen(m_ctx, this);
}

bool KV_Tagebuch::schliessen()
{
    return fensterSchliessen();
}

} // namespace kerfa::bookkeeping
