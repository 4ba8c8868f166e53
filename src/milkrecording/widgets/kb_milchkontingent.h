#pragma once

#include "milkrecording/milchkontingent.h"
#include "output/widgets/berichtsrahmen.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kerfa::milkrecording {

// "Milchkontingent berechnen": milk and milk fat of a period from the chosen animals' newest tests.
class KB_Milchkontingent : public output::Berichtsrahmen
{
    Q_OBJECT
public:
    explicit KB_Milchkontingent(AppContext &ctx, QWidget *parent = nullptr);

    KontingentOptionen optionen() const;
    void optionenZeigen(const KontingentOptionen &o);

protected:
    reports::Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *m_basis;
    QLineEdit *m_anzahl;
    std::array<QLineEdit *, 2> m_tdat{};
    Monatskalender *m_kalend;
    std::array<QCheckBox *, 3> m_kontier{};
};

// The options as the settings keep them: slot 49 (shared with KB_MLPDaten), 154 to 156 (shared
// with the other report windows), 59, 60 and the texts 40 and 41.
KontingentOptionen kontingentOptionenLaden(const AppContext &ctx);
void kontingentOptionenSpeichern(const KontingentOptionen &o, AppContext &ctx);

} // namespace kerfa::milkrecording
