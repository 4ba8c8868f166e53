#pragma once

#include "bestandsfenster.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace kerfa {
class Monatskalender;
}

namespace kerfa::herdstats {

// "Bestandsdaten listen": the animals of the user's herd groups at a reference date. The group
// list is read once when the window loads; changes made in the group editor reach it only when
// the window is opened again (the window says so after the editor).
class KB_Bestandstandard : public Bestandsfenster
{
    Q_OBJECT

public:
    explicit KB_Bestandstandard(AppContext &ctx, QWidget *parent = nullptr);

    // The group editor; tests replace it.
    std::function<void(AppContext &, QWidget *)> editorOeffnen;

    void bestandsoptionen();

    QListWidget *gruppenliste() const { return m_libestand; }
    QLineEdit *bezugsdatum() const { return m_tdat; }
    Monatskalender *kalender() const { return m_kalender; }

protected:
    reports::Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;
    void aktivieren() override;

private:
    QStringList gruppen() const;

    QListWidget *m_libestand;
    QStringList m_gruppenGeladen;
    QLineEdit *m_tdat;
    Monatskalender *m_kalender;
    std::array<QCheckBox *, 3> m_konlist{};
};

} // namespace kerfa::herdstats
