/*
 * Backs a dialog that reorders the herd grid's columns and stores that order as the grid query in
 * the settings. oeffnen must run first: it keeps a copy of the stored query and fills li with the
 * grid's field names. aufwaerts moves the marked entry one step. beenden writes a new query only
 * after a move and makes sure two required fields are in it. abbrechen only asks whether to close.
 */
#include "datenfeldfolge.h"

#include "appcontext.h"
#include "herdgrid.h"
#include "settings.h"
#include "ui.h"

namespace kerfa {

DatenfeldfolgeLogik::DatenfeldfolgeLogik(AppContext &ctx) : m_ctx(ctx)
{
}

QString DatenfeldfolgeLogik::abfrage(const QStringList &felder)
{
    // {"A", "B"} gives "select A, B from Tierdaten"; names are joined as given, unquoted.
    return QStringLiteral("select ") + felder.join(QStringLiteral(", ")) + QStringLiteral(" from Tierdaten");
}

void DatenfeldfolgeLogik::oeffnen()
{
    m_kopie = m_ctx.settings->rasterabfrage();
    li.clear();
    // -1 means that no field is marked.
    auswahl = -1;
    m_verschoben = false;
    // Without a grid li stays empty, and beenden then reports that and keeps the order.
    if (m_ctx.herdGrid)
        for (int c = 0; c < m_ctx.herdGrid->columnCount(); ++c)
            li << m_ctx.herdGrid->fieldName(c);
}

void DatenfeldfolgeLogik::aufwaerts(int richtung)
{
    if (auswahl < 0 || auswahl >= li.size()) {
        m_ctx.ui->message(QStringLiteral("Bitte markieren Sie zuerst das zu verschiebende Datenfeld!"),
                          Ui::Icon::Information);
        return;
    }
    // Richtung 0 moves up and any other value down; a step past either end does nothing and shows
    // no message.
    const int ziel = richtung == 0 ? auswahl - 1 : auswahl + 1;
    if (ziel < 0 || ziel >= li.size())
        return;
    li.swapItemsAt(auswahl, ziel);
    auswahl = ziel;
    m_verschoben = true;
}

bool DatenfeldfolgeLogik::beenden()
{
    if (li.isEmpty()) {
        m_ctx.ui->message(QStringLiteral("Die Herdenliste zeigt keine Datenfelder. Die Reihenfolge der Datenfelder "
                                         "bleibt unverändert."),
                          Ui::Icon::Information);
        return true;
    }
    // Without a move the stored query stays as it is, also when the grid shows a saved screen.
    if (!m_verschoben)
        return true;

    QStringList felder = li;
    // Any spelling of a required field is replaced by the fixed one; a missing required field is
    // appended at the end.
    for (const QString &pflicht : {QStringLiteral("Betriebsnummer"), QStringLiteral("N_Traechtigkeit")}) {
        bool da = false;
        for (QString &feld : felder)
            if (feld.compare(pflicht, Qt::CaseInsensitive) == 0) {
                feld = pflicht; // the stored query is checked in this spelling at start
                da = true;
            }
        if (!da)
            felder << pflicht;
    }
    const QString neu = abfrage(felder);
    m_ctx.settings->setRasterabfrage(neu);
    // The notice and the reload flag follow only when the query text really changed.
    if (neu != m_kopie) {
        m_ctx.ui->message(QStringLiteral("Bitte passen Sie im Hauptmodul ggf. noch die Spaltenbreite an. Sie können "
                                         "die Spaltenbreite ändern, indem Sie die Spaltenbreite bei gedrückter "
                                         "Maustaste im Listenkopf verschieben!"),
                          Ui::Icon::Information);
        m_ctx.ListeNeuLesen = 1;
    }
    return true;
}

bool DatenfeldfolgeLogik::abbrechen()
{
    const QString zu = m_ctx.Zeilenumbruch;
    return m_ctx.ui->yes(QStringLiteral("Hinweis!") + zu + zu
                         + QStringLiteral("Wenn Sie dieses Modul mit [Abbrechen] schließen, werden alle ggf. "
                                          "vorgenommenen Änderungen nicht übernommen.")
                         + zu + zu + QStringLiteral("Soll das Modul wirklich geschlossen werden?"));
}

void DatenfeldfolgeLogik::hilfe()
{
    m_ctx.Hilfeschluessel = QStringLiteral("KO_Datenfeldfolge");
    // The help key is set even when no hilfeAnzeigen callback is present.
    if (hilfeAnzeigen)
        hilfeAnzeigen();
}

} // namespace kerfa
