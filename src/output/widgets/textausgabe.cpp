/*
 * Shows the list file named in Listendatei in an unwrapped text field, with controls for font,
 * size and printing whose values come from and go back to Settings. The constructor builds the
 * controls, brings the stored values into their limits and applies them. It connects the handlers
 * only after that, and loads the file last; exec shows the window only when that load succeeded.
 * Both print buttons take the orientation from the settings, let druckerWaehlen pick the printer
 * and paint pages in seitenDrucken: "Text drucken" prints the field's current text by way of
 * DRUCKAUF.TXT, while "Datei drucken" rereads the list file. optionenSpeichern writes all choices
 * back.
 */
#include "textausgabe.h"

#include "core/widgets/bedienhilfen.h"
#include "ausgabe.h"
#include "core/appcontext.h"
#include "core/kxsubs.h"
#include "core/settings.h"
#include "core/ui.h"
#include "output/textdatei.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace kerfa::output {

using namespace textausgabe;

namespace {
const QString kDruckfehler = QStringLiteral("Der Druck konnte nicht ausgeführt werden. Bitte prüfen Sie den Drucker.");

QString dateiFehlt(const QString &pfad)
{
    // The path is shown with native separators and in upper case.
    return QStringLiteral("Die Datei ") + QDir::toNativeSeparators(pfad).toUpper() + QStringLiteral(" existiert nicht");
}
} // namespace

KA_Textausgabe::KA_Textausgabe(AppContext &ctx, QWidget *parent)
    : Grundfenster(ctx, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("KA_Textausgabe"));
    setSchliessergebnis(QDialog::Rejected);
    // Default printer choice: a print dialog that counts only acceptance as success. The print
    // handlers skip printing when this is empty or returns false.
    druckerWaehlen = [](QPrinter &printer, QWidget *p) {
        QPrintDialog dialog(&printer, p);
        return dialog.exec() == QDialog::Accepted;
    };
    Settings &einst = *ctx.settings;

    m_t = new QPlainTextEdit(this);
    m_t->setObjectName(QStringLiteral("t"));
    m_t->setAccessibleName(QStringLiteral("Text"));
    m_t->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Frame "Schriftart"
    auto *schriftart = new QGroupBox(QStringLiteral("Schriftart"), this);
    m_kom = new QComboBox(schriftart);
    m_kom->setObjectName(QStringLiteral("kom"));
    m_kom->setAccessibleName(QStringLiteral("Schriftart"));
    QStringList familien = QFontDatabase::families();
    // Sorting ignores case, so families that differ only in case stay next to each other.
    familien.sort(Qt::CaseInsensitive);
    m_kom->addItems(familien);
    m_fett = new QCheckBox(QStringLiteral("Fett"), schriftart);
    m_fett->setObjectName(QStringLiteral("kon(0)"));
    m_kursiv = new QCheckBox(QStringLiteral("Kursiv"), schriftart);
    m_kursiv->setObjectName(QStringLiteral("kon(1)"));
    auto *label1 = new QLabel(QStringLiteral("# = Seitenumbruch"), schriftart);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *sa = new QGridLayout(schriftart);
    sa->addWidget(m_kom, 0, 0, 1, 3);
    sa->addWidget(m_fett, 1, 0);
    sa->addWidget(m_kursiv, 1, 1);
    sa->addWidget(label1, 1, 2);

    // Frame "Schriftgröße"
    auto *groesse = new QGroupBox(QStringLiteral("Schriftgröße"), this);
    auto *gl = new QHBoxLayout(groesse);
    auto groessenknopf = [&](const QString &name, const QString &text, const QString &tipp, int schritt) {
        auto *b = new QPushButton(text, groesse);
        b->setObjectName(name);
        b->setToolTip(tipp);
        b->setAccessibleName(tipp);
        b->setAutoDefault(false);
        // Each button moves the size by its step from the current m_groesse. schriftgroesseSetzen
        // clamps the result.
        connect(b, &QPushButton::clicked, this, [this, schritt] { schriftgroesseSetzen(m_groesse + schritt); });
        return b;
    };
    gl->addWidget(groessenknopf(QStringLiteral("plus5(0)"), QStringLiteral("<<"), QStringLiteral("Schriftgröße -5"), -5));
    gl->addWidget(groessenknopf(QStringLiteral("plus1(0)"), QStringLiteral("<"), QStringLiteral("Schriftgröße -1"), -1));
    m_groesseLabel = new QLabel(groesse);
    m_groesseLabel->setObjectName(QStringLiteral("größe"));
    // The size is read out with its caption, and each new size is announced.
    wertanzeige(m_groesseLabel, QStringLiteral("Schriftgröße"));
    m_groesseLabel->setAlignment(Qt::AlignCenter);
    m_groesseLabel->setMinimumWidth(30);
    gl->addWidget(m_groesseLabel);
    gl->addWidget(groessenknopf(QStringLiteral("plus1(1)"), QStringLiteral(">"), QStringLiteral("Schriftgröße +1"), 1));
    gl->addWidget(groessenknopf(QStringLiteral("plus5(1)"), QStringLiteral(">>"), QStringLiteral("Schriftgröße +5"), 5));

    // Frame "Drucken"
    auto *druck = new QGroupBox(QStringLiteral("Drucken"), this);
    auto *drucken = new QPushButton(QStringLiteral("&Text drucken"), druck);
    drucken->setObjectName(QStringLiteral("drucken"));
    drucken->setAutoDefault(false);
    auto *dateidrucken = new QPushButton(QStringLiteral("&Datei drucken"), druck);
    dateidrucken->setObjectName(QStringLiteral("dateidrucken"));
    dateidrucken->setAutoDefault(false);
    m_hoch = new QRadioButton(QStringLiteral("Hochformat"), druck);
    m_hoch->setObjectName(QStringLiteral("druckformat(0)"));
    m_quer = new QRadioButton(QStringLiteral("Querformat"), druck);
    m_quer->setObjectName(QStringLiteral("druckformat(1)"));
    auto *format = new QButtonGroup(this);
    format->addButton(m_hoch, 0);
    format->addButton(m_quer, 1);
    m_tz = new QLineEdit(druck);
    m_tz->setObjectName(QStringLiteral("tz"));
    m_tz->setAccessibleName(QStringLiteral("Linker Rand ="));
    // At most two characters, so the margin can be entered as 0 to 99 characters.
    m_tz->setMaxLength(2);
    m_tz->setMaximumWidth(40);
    // Typed keys go through the shared digit filter; the validator keeps pasted text to digits.
    m_tz->installEventFilter(this);
    m_tz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_tz));
    auto *dl = new QGridLayout(druck);
    dl->addWidget(drucken, 0, 0);
    dl->addWidget(dateidrucken, 1, 0);
    dl->addWidget(m_hoch, 0, 1);
    dl->addWidget(m_quer, 1, 1);
    auto *randzeile = new QHBoxLayout;
    randzeile->addWidget(new QLabel(QStringLiteral("Linker Rand ="), druck));
    randzeile->addWidget(m_tz);
    randzeile->addWidget(new QLabel(QStringLiteral("Zeichen"), druck));
    dl->addLayout(randzeile, 2, 0, 1, 2);

    const auto [hilfeKnopf, abbv] = hilfeUndSchliessen({QStringLiteral("abbv")});

    auto *unten = new QHBoxLayout;
    unten->addWidget(schriftart);
    unten->addWidget(groesse);
    unten->addWidget(druck);
    unten->addStretch();
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(hilfeKnopf);
    knoepfe->addWidget(abbv);
    unten->addLayout(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_t, 1);
    layout->addLayout(unten);

    // Opening: the stored choices, brought into their limits.
    einst.setAusgabeLinkerRand(gespeicherterRand(einst.ausgabeLinkerRand()));
    m_tz->setText(QString::number(einst.ausgabeLinkerRand()));
    einst.setAusgabeSchriftgroesse(gespeicherteGroesse(einst.ausgabeSchriftgroesse()));
    m_fett->setChecked(einst.ausgabeFett() == 1);
    m_kursiv->setChecked(einst.ausgabeKursiv() == 1);
    (einst.ausgabeQuerformat() != 0 ? m_quer : m_hoch)->setChecked(true);
    const QString schrift = schriftWaehlen(familien, [](const QString &f) { return QFontDatabase::isFixedPitch(f); });
    // findText returns -1 for an unknown family, which max turns into the first entry.
    m_kom->setCurrentIndex(std::max(0, m_kom->findText(schrift)));
    ctx.Uebergabetext.clear();
    if (!schrift.isEmpty() && schrifthinweisNoetig(schrift, QFontDatabase::isFixedPitch(schrift)))
        ctx.ui->message(kSchrifthinweis, Ui::Icon::Information);
    // The size is clamped once more with groesseBegrenzen before it is shown and applied.
    m_groesse = groesseBegrenzen(einst.ausgabeSchriftgroesse());
    m_groesseLabel->setText(QString::number(m_groesse));
    schriftAnwenden();

    // The connections are made only now, so setting the initial values above neither wrote
    // settings nor reapplied the font for each control.
    connect(m_kom, &QComboBox::currentTextChanged, this, &KA_Textausgabe::schriftAnwenden);
    connect(m_fett, &QCheckBox::toggled, this, &KA_Textausgabe::schriftAnwenden);
    connect(m_kursiv, &QCheckBox::toggled, this, &KA_Textausgabe::schriftAnwenden);
    // Each orientation button writes the setting as soon as it is checked, and druckerEinrichten
    // reads it from there.
    connect(m_hoch, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_ctx.settings->setAusgabeQuerformat(0);
    });
    connect(m_quer, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            m_ctx.settings->setAusgabeQuerformat(1);
    });
    connect(m_tz, &QLineEdit::editingFinished, this, &KA_Textausgabe::randVerlassen);
    // Return moves the focus on. Leaving the box also ends the edit, so randVerlassen normalises
    // the value.
    connect(m_tz, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(drucken, &QPushButton::clicked, this, [this] {
        // The printer gets the stored orientation before the dialog, so the dialog opens with that
        // orientation.
        QPrinter printer(QPrinter::HighResolution);
        druckerEinrichten(printer);
        if (druckerWaehlen && druckerWaehlen(printer, this))
            textDrucken(printer);
    });
    connect(dateidrucken, &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        druckerEinrichten(printer);
        if (druckerWaehlen && druckerWaehlen(printer, this))
            dateiDrucken(printer);
    });

    if (QScreen *screen = QApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // The window takes the full available width and that height less 40, at least 300: e.g.
        // 1040 available gives 1000, and 320 gives 300.
        setGeometry(r.x(), r.y(), r.width(), std::max(300, r.height() - 40));
    }

    // Loading comes last, so a missing file only leaves m_geladen false, which exec and the window
    // registry check.
    dateiLaden();
}

bool KA_Textausgabe::dateiLaden()
{
    // The title names the file even when it is missing.
    setWindowTitle(QStringLiteral("Listen-Ausgabe ") + QDir::toNativeSeparators(m_ctx.Listendatei));
    const auto zeilen = QFile::exists(m_ctx.Listendatei) ? listentextZeilen(m_ctx.Listendatei) : std::nullopt;
    if (!zeilen) {
        m_ctx.ui->message(dateiFehlt(m_ctx.Listendatei), Ui::Icon::Information);
        return false;
    }
    QString text;
    // Every line, the last included, ends in a newline.
    for (const QString &z : *zeilen)
        text += z + QLatin1Char('\n');
    m_t->setPlainText(text);
    m_geladen = true;
    return true;
}

int KA_Textausgabe::exec()
{
    // The missing-file message came from dateiLaden, so an unloaded window is never shown.
    if (!m_geladen)
        return QDialog::Rejected;
    return QDialog::exec();
}

void KA_Textausgabe::schriftgroesseSetzen(int groesse)
{
    m_groesse = groesseBegrenzen(groesse);
    m_groesseLabel->setText(QString::number(m_groesse));
    schriftAnwenden();
}

int KA_Textausgabe::linkerRand() const
{
    // An empty or non-numeric text reads as 0.
    return m_tz->text().toInt();
}

QFont KA_Textausgabe::druckschrift() const
{
    // An empty family name falls back to the system's fixed-width font. The size and the bold and
    // italic boxes apply either way.
    QFont f = m_kom->currentText().trimmed().isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                                       : QFont(m_kom->currentText().trimmed());
    f.setPointSize(m_groesse);
    f.setBold(m_fett->isChecked());
    f.setItalic(m_kursiv->isChecked());
    return f;
}

bool KA_Textausgabe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tz && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only printable keys (code 32 and up) are checked, and they are swallowed when
        // tasteziffer returns 0. Backspace, Delete and arrow keys pass through.
        if (!text.isEmpty() && text.at(0).unicode() >= 32 && tasteziffer(text.at(0).unicode()) == 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void KA_Textausgabe::schriftAnwenden()
{
    m_t->setFont(druckschrift());
}

void KA_Textausgabe::randVerlassen()
{
    // The typed value is rewritten through eingegebenerRand, e.g. an empty box becomes
    // eingegebenerRand(0).
    m_tz->setText(QString::number(eingegebenerRand(m_tz->text().toInt())));
}

void KA_Textausgabe::druckerEinrichten(QPrinter &printer) const
{
    // Any non-zero stored value means landscape.
    printer.setPageOrientation(m_ctx.settings->ausgabeQuerformat() != 0 ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait);
}

bool KA_Textausgabe::textDrucken(QPrinter &printer)
{
    BusyCursor busy(*m_ctx.ui);
    // The orientation is set again from the settings, so the pages follow the
    // Hochformat/Querformat choice.
    druckerEinrichten(printer);
    // The printed text goes through the scratch file DRUCKAUF.TXT in the data folder, so that
    // what was printed last can be looked at afterwards.
    QString text = m_t->toPlainText() + QLatin1Char('\n');
    // The scratch file gets CRLF line ends, and the trailing newline ends its last line.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QString druckdatei = m_ctx.path(QStringLiteral("DRUCKAUF.TXT"));
    QString fehler;
    QStringList zeilen;
    if (listentextSchreiben(druckdatei, text, &fehler)) {
        // The lines are read back from the written file. If that read fails, they come from the
        // field's text instead.
        zeilen = listentextZeilen(druckdatei).value_or(zeilenDesTextes(m_t->toPlainText()));
    } else {
        // A write failure only warns. Printing goes on from the field's text.
        m_ctx.ui->message(fehler + QStringLiteral("\nDer Text wird trotzdem gedruckt."), Ui::Icon::Warning);
        zeilen = zeilenDesTextes(m_t->toPlainText());
    }
    // The margin comes from the box as it reads now, and the pages use Umbruch::Exakt.
    return seitenDrucken(printer, seitenAufteilen(zeilen, Umbruch::Exakt, linkerRand()));
}

bool KA_Textausgabe::dateiDrucken(QPrinter &printer)
{
    BusyCursor busy(*m_ctx.ui);
    // The file is reread from disk, so edits made in the text field are not printed here.
    const auto zeilen = listentextZeilen(m_ctx.Listendatei);
    if (!zeilen) {
        m_ctx.ui->message(dateiFehlt(m_ctx.Listendatei), Ui::Icon::Information);
        return false;
    }
    druckerEinrichten(printer);
    return seitenDrucken(printer, seitenAufteilen(*zeilen, Umbruch::Getrimmt, linkerRand()));
}

bool KA_Textausgabe::seitenDrucken(QPrinter &printer, const QList<QStringList> &seiten)
{
    QPainter p;
    if (!p.begin(&printer)) {
        m_ctx.ui->message(kDruckfehler, Ui::Icon::Warning);
        return false;
    }
    // Building the font against the printer maps its point size to the printer's resolution
    // instead of the screen's.
    p.setFont(QFont(druckschrift(), &printer));
    const QFontMetrics fm = p.fontMetrics();
    const int hoehe = p.viewport().height();
    bool ok = true;
    for (qsizetype s = 0; s < seiten.size() && ok; ++s) {
        if (s > 0)
            ok = printer.newPage();
        // y is the baseline, so the first line of a page starts one ascent below the top.
        int y = fm.ascent();
        for (const QString &zeile : seiten.at(s)) {
            // A new page starts when a line's descent would pass the bottom, e.g. with height 1000
            // and descent 10 once y is 991. The y > ascent test keeps the first line of a page
            // from forcing another page.
            if (y + fm.descent() > hoehe && y > fm.ascent()) {
                if (!(ok = printer.newPage()))
                    break;
                y = fm.ascent();
            }
            p.drawText(0, y, zeile);
            y += fm.lineSpacing();
        }
    }
    // A failed end() also counts as a failed print. Failures are reported once, after the loop.
    if (!p.end())
        ok = false;
    if (!ok)
        m_ctx.ui->message(kDruckfehler, Ui::Icon::Warning);
    return ok;
}

void KA_Textausgabe::schliessen()
{
    fensterSchliessen();
}

void KA_Textausgabe::optionenSpeichern()
{
    // A margin still being edited is normalised first, so the stored value is the same as the
    // shown one.
    randVerlassen();
    Settings &einst = *m_ctx.settings;
    einst.setAusgabeFett(m_fett->isChecked() ? 1 : 0);
    einst.setAusgabeKursiv(m_kursiv->isChecked() ? 1 : 0);
    einst.setAusgabeSchriftgroesse(m_groesse);
    // The orientation is stored from the radio buttons, which the toggle handlers have normally
    // written already.
    einst.setAusgabeQuerformat(m_hoch->isChecked() ? 0 : 1);
    einst.setAusgabeLinkerRand(linkerRand());
}

} // namespace kerfa::output
