#pragma once

#include "ergebnisliste.h"

#include "core/db/database.h"
#include "core/tabellenlogik.h"

#include <QString>
#include <optional>

namespace kerfa {
struct AppContext;
}

namespace kerfa::mastertables {

// The two boxes of the breeds window: the breed's name and its two-digit HIT code.
struct RasseEingabe
{
    QString name; // t(0)
    QString code; // t(1)
};

// The logic of KV_Tierrassen: the breed table, each text the name, a blank and the HIT code.
class TierrassenLogik : public Tabellenlogik<RasseEingabe, output::Ergebnisliste>
{
public:
    static constexpr int MaxNameLaenge = 27;

    explicit TierrassenLogik(AppContext &ctx);

    // The table editor's steps (core/tabellenlogik.h).
    db::Recordset zeilenLesen() const override { return tierrassenlesen(); }
    std::optional<RasseEingabe> zeileHolen(qint64 id) const override { return zeileuebernehmen(id); }
    qint64 eingabeSpeichern(int modus, RasseEingabe &e, qint64 id) override { return speichern(modus, e, id); }
    bool zeileEntfernen(qint64 id) override { return loeschen(id); }
    std::optional<output::Ergebnisliste> zeilenListen(bool gridHatZeilen, QList<bool> &) override { return listen(gridHatZeilen); }

    db::Recordset tierrassenlesen() const;
    RasseEingabe zeileuebernehmen(qint64 id) const;
    static RasseEingabe zerlegen(const QString &tierrasse);

    // modus 0 "&Einfügen", 1 "&Überschreiben"; returns the stored row's ID, 0 when refused.
    qint64 speichern(int modus, RasseEingabe &eingabe, qint64 aktuelleId);
    bool loeschen(qint64 aktuelleId);
    std::optional<output::Ergebnisliste> listen(bool gridHatZeilen);

private:
    AppContext &m_ctx;
};

} // namespace kerfa::mastertables
