#pragma once
// A device transfer for tests: a plain folder stands for the handheld's folder, every call is
// recorded, and a failure can be set up.
#include "handheld/geraetetransfer.h"

#include <QStringList>

namespace kerfa::handheld::testhilfe {

class TestTransfer : public DeviceTransfer
{
public:
    explicit TestTransfer(QString geraet = {}) : geraetOrdner(std::move(geraet)) {}

    Transferergebnis aufsGeraet(const QString &datenordner, const QString &ordnertext) override
    {
        aufrufe.append(QStringLiteral("auf:") + ordnertext);
        if (!fehler.isEmpty())
            return Transferergebnis{false, false, 0, geraetOrdner, fehler};
        return austauschdateienKopieren(datenordner, geraetOrdner);
    }
    Transferergebnis vomGeraet(const QString &ordnertext, const QString &datenordner) override
    {
        aufrufe.append(QStringLiteral("von:") + ordnertext);
        if (!fehler.isEmpty())
            return Transferergebnis{false, false, 0, datenordner, fehler};
        return austauschdateienKopieren(geraetOrdner, datenordner);
    }

    QString geraetOrdner;
    QString fehler;      // when set, every call fails with this reason
    QStringList aufrufe; // "auf:<folder text>" / "von:<folder text>"
};

} // namespace kerfa::handheld::testhilfe
