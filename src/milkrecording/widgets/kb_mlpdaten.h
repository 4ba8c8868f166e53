#pragma once

#include "milkrecording/mlpbericht.h"
#include "output/widgets/berichtsrahmen.h"

#include <array>

class QButtonGroup;
class QCheckBox;

namespace kerfa::milkrecording {

// "MLP-Daten listen": the test days of the chosen animals or their yields.
class KB_MLPDaten : public output::Berichtsrahmen
{
    Q_OBJECT
public:
    explicit KB_MLPDaten(AppContext &ctx, QWidget *parent = nullptr);

    MlpBerichtOptionen optionen() const;
    void optionenZeigen(const MlpBerichtOptionen &o);

protected:
    reports::Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;

private:
    QButtonGroup *m_art;
    QButtonGroup *m_sort;
    std::array<QCheckBox *, 4> m_kontier{};
};

// The options as the settings keep them (slots 49 to 56, DatumVon and DatumBis) and the
// engine's settings (slots 17, 20, 21 and the working year).
MlpBerichtOptionen mlpOptionenLaden(const AppContext &ctx);
void mlpOptionenSpeichern(const MlpBerichtOptionen &o, AppContext &ctx);

} // namespace kerfa::milkrecording
