#pragma once

#include "ergebnisliste.h"

#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// The entry fields of the medicine window, as typed.
struct MedizinEingabe
{
    QString medikament;       // t(0)
    QString behandlMenge;     // t(1)
    QString behandlEinheit;   // kom(0)
    QString behandlKosten;    // t(2)
    QString beiDiagnose;      // kom(1)
    QString wartezeitMilch;   // t(3)
    QString wartezeitFleisch; // t(4)
    QString vorrat;           // t(5)
    QString mindestvorrat;    // t(6)
};

// Check boxes of the medicine list: 0..8 columns, 9 only below the minimum (never kept),
// 10 no hint when a treatment leaves the stock below its minimum.
using MedizinKonlist = std::array<bool, 11>;

// The logic of KO_Medizin: the medicine register with withdrawal periods and stock.
// Every operation takes the ID of the grid's current row (0 = none).
class MedizinLogik : public Tabellenlogik<MedizinEingabe, output::Ergebnisliste>
{
public:
    explicit MedizinLogik(AppContext &ctx);

    // The table editor's steps (core/tabellenlogik.h).
    db::Recordset zeilenLesen() const override { return medizinlesen(); }
    std::optional<MedizinEingabe> zeileHolen(qint64 id) const override { return zeileuebernehmen(id); }
    qint64 eingabeSpeichern(int modus, MedizinEingabe &e, qint64 id) override { return medikamentspeichern(modus, e, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }
    std::optional<output::Ergebnisliste> zeilenListen(bool gridHatZeilen, QList<bool> &kaestchen) override
    {
        return mitKaestchen<MedizinKonlist>(kaestchen, [&](MedizinKonlist &k) { return listen(gridHatZeilen, k); });
    }

    db::Recordset medizinlesen() const;
    static QStringList einheitenliste();
    QStringList diagnoseliste() const;
    MedizinEingabe zeileuebernehmen(qint64 id) const;

    // modus 0 "&Einfügen", 1 "&Überschreiben"; the cleaned texts are written back into eingabe.
    // Returns the stored row's ID, 0 when refused.
    qint64 medikamentspeichern(int modus, MedizinEingabe &eingabe, qint64 aktuelleId);
    bool loeschen(qint64 aktuelleId);
    // modus 0 "Eingekauft", 1 "Aussortiert"; true when the stock change was made.
    bool vorrataendern(int modus, const QString &tzahl, qint64 aktuelleId);
    // "&Listen"; ticks the nine columns when none is ticked. Empty when refused.
    std::optional<output::Ergebnisliste> listen(bool gridHatZeilen, MedizinKonlist &konlist);

    // Up/down arrows of the withdrawal boxes: the value stepped and held within 0..99.
    static QString wartezeitschritt(const QString &text, int schritt);

    MedizinKonlist optionenLaden() const;
    void optionenSpeichern(const MedizinKonlist &konlist);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::mastertables
