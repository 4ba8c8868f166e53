#include "grundfenster.h"

#include "core/widgets/steuerelemente.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>

namespace kerfa {

namespace {

Grundfenster::Hilfeoeffner &hilfefensterHaken()
{
    static Grundfenster::Hilfeoeffner haken;
    return haken;
}

} // namespace

Grundfenster::Grundfenster(AppContext &ctx, QWidget *parent, Qt::WindowFlags rahmen)
    : QDialog(parent, rahmen), hilfeOeffnen(hilfefensterHaken()), m_kontext(ctx)
{
}

void Grundfenster::hilfefensterSetzen(Hilfeoeffner oeffner)
{
    hilfefensterHaken() = std::move(oeffner);
}

const Grundfenster::Hilfeoeffner &Grundfenster::hilfefenster()
{
    return hilfefensterHaken();
}

QString Grundfenster::hilfeschluessel() const
{
    return m_hilfeschluessel.isEmpty() ? objectName() : m_hilfeschluessel;
}

void Grundfenster::hilfe()
{
    m_kontext.Hilfeschluessel = hilfeschluessel();
    {
        std::optional<BusyCursor> sanduhr;
        if (m_sanduhrBeiHilfe)
            sanduhr.emplace(*m_kontext.ui);
        if (hilfeOeffnen)
            hilfeOeffnen(m_kontext, this);
    }
    nachHilfe();
}

bool Grundfenster::fensterSchliessen()
{
    return fensterSchliessenMit(m_schliessergebnis);
}

bool Grundfenster::fensterSchliessenMit(int ergebnis)
{
    if (m_geschlossen)
        return true;
    if (!abschliessen())
        return false;
    m_geschlossen = true;
    optionenSpeichern();
    done(ergebnis);
    // A window whose done() refuses to end (a transfer still running) stays open for the next try.
    if (isVisible())
        m_geschlossen = false;
    return m_geschlossen;
}

void Grundfenster::reject()
{
    fensterSchliessen();
}

Grundfenster::Knoepfe Grundfenster::hilfeUndSchliessen(const Knopftexte &texte)
{
    Knoepfe k;
    if (texte.schliessenZuerst)
        k.schliessen = knopf(texte.schliessenName, texte.schliessen, this);
    k.hilfe = knopf(QStringLiteral("hilfe"), texte.hilfe, this);
    if (!texte.schliessenZuerst)
        k.schliessen = knopf(texte.schliessenName, texte.schliessen, this);
    connect(k.hilfe, &QPushButton::clicked, this, &Grundfenster::hilfe);
    connect(k.schliessen, &QPushButton::clicked, this, [this] { fensterSchliessen(); });
    return k;
}

QHBoxLayout *Grundfenster::knopfzeile(const Knoepfe &knoepfe, std::initializer_list<QWidget *> links)
{
    auto *zeile = new QHBoxLayout;
    for (QWidget *w : links)
        zeile->addWidget(w);
    zeile->addStretch();
    zeile->addWidget(knoepfe.hilfe);
    zeile->addWidget(knoepfe.schliessen);
    return zeile;
}

void Grundfenster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_sanduhrAus)
        m_kontext.ui->setBusy(false);
    // A show by the window system (restored after a minimise) is no new opening.
    if (event->spontaneous())
        return;
    m_geschlossen = false;
    if (m_zentrieren)
        aufBildschirmZentrieren(this);
    if (!m_gezeigt) {
        m_gezeigt = true;
        erstesZeigen();
    }
    if (m_aktivierungDanach)
        QMetaObject::invokeMethod(this, [this] { beimOeffnen(); }, Qt::QueuedConnection);
    else
        beimOeffnen();
}

} // namespace kerfa
