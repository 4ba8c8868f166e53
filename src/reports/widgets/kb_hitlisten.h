#pragma once

#include "output/widgets/berichtsrahmen.h"

#include "reports/hitlisten.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kerfa::reports {

// "Hitlisten erstellen": 35 buttons in five frames, each running one top-N list at once with
// the window's three options (direction, count, only selected animals). No animal choice and no
// "&Listen": the list buttons take its place.
class KB_Hitlisten : public output::Berichtsrahmen
{
    Q_OBJECT

public:
    explicit KB_Hitlisten(AppContext &ctx, QWidget *parent = nullptr);

    HitlistenOptionen optionen() const;
    void optionenZeigen(const HitlistenOptionen &o);
    // The click of a list button: one complete run of that kind.
    void hitlisteListen(Hitgruppe gruppe, int index);
    // tzahl losing the focus: a count below 1 becomes "1" with its message.
    void anzahlPruefen();

    QPushButton *listenknopf(Hitgruppe gruppe, int index) const;

protected:
    Berichtsausgang bericht(const Fortschritt &fortschritt) override;
    void optionenSpeichern() override;
    void beimAktivieren() override;

private:
    QButtonGroup *m_sort;
    QLineEdit *m_tzahl;
    QCheckBox *m_konlist;
    QList<QList<QPushButton *>> m_knoepfe;   // by group, then index
    Hitgruppe m_gruppe = Hitgruppe::Mlp;
    int m_index = 0;
};

} // namespace kerfa::reports
